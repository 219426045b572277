#include "documentos/modelo_busqueda.h"
#include "core/dinero.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "documentos/totales.h"

ModeloBusqueda::ModeloBusqueda(QObject *padre) : QAbstractTableModel(padre) {}

QVector<ModeloBusqueda::Fila> ModeloBusqueda::leer(const Recordset &rs, bool conMarca)
{
    QVector<Fila> filas;
    filas.reserve(rs.RecordCount());
    for (Recordset r = rs; !r.eof(); r.MoveNext()) {
        Fila f;
        f.codigo = r.texto(QStringLiteral("cod_producto"));
        f.descripcion = r.texto(QStringLiteral("descripcion"));
        if (conMarca)
            f.marca = r.texto(QStringLiteral("marca"));
        f.exento = r.texto(QStringLiteral("exento"));
        f.precio = r.numero(QStringLiteral("precio"));
        f.cantidad = r.numero(QStringLiteral("cantidad"));
        filas.append(f);
    }
    return filas;
}

void ModeloBusqueda::buscar(const busqueda_productos::Busqueda &b, const Precios &precios)
{
    Recordset r = busqueda_productos::Pagina(b, 0, kPagina);
    beginResetModel();
    m_busqueda = b;
    m_precios = precios;
    m_filas = leer(r, b.conMarca);
    m_hayMas = m_filas.size() == kPagina;
    endResetModel();
}

QString ModeloBusqueda::codigo(int fila) const { return fila >= 0 && fila < m_filas.size() ? m_filas.at(fila).codigo : QString(); }
QString ModeloBusqueda::descripcion(int fila) const
{
    return fila >= 0 && fila < m_filas.size() ? m_filas.at(fila).descripcion : QString();
}

int ModeloBusqueda::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : m_filas.size(); }
int ModeloBusqueda::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : (m_busqueda.conMarca ? 6 : 5); }

bool ModeloBusqueda::canFetchMore(const QModelIndex &p) const { return !p.isValid() && m_hayMas; }

void ModeloBusqueda::fetchMore(const QModelIndex &p)
{
    if (p.isValid() || !m_hayMas)
        return;
    // called by the view while it paints: a failure is shown and the list simply ends here
    m_hayMas = false;
    protegido([&] {
        const QVector<Fila> mas = leer(busqueda_productos::Pagina(m_busqueda, m_filas.size(), kPagina), m_busqueda.conMarca);
        if (mas.isEmpty())
            return;
        beginInsertRows({}, m_filas.size(), m_filas.size() + mas.size() - 1);
        m_filas += mas;
        endInsertRows();
        m_hayMas = mas.size() == kPagina;
    });
}

QVariant ModeloBusqueda::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= m_filas.size())
        return {};
    int c = i.column();
    if (!m_busqueda.conMarca && c >= 2)
        ++c; // the same column numbers with and without the brand
    if (rol == Qt::TextAlignmentRole)
        return int(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (rol != Qt::DisplayRole)
        return {};
    const Fila &f = m_filas.at(i.row());
    const double conIva = f.precio * dinero::FactorIva(dinero::Gravado(f.exento), m_precios.porcentajeIva);
    switch (c) {
    case 0: return f.codigo;
    case 1: return f.descripcion;
    case 2: return f.marca;
    case 3: { // " PRECIO $": foreign currency
        const auto v = m_precios.catalogoEnDivisa ? std::optional<double>(conIva) : dinero::ADivisa(conIva, m_precios.tasa);
        return v ? FormatoMonto(*v) : QString();
    }
    case 4: { // " PRECIO ": local currency
        const auto v = m_precios.catalogoEnDivisa ? dinero::ALocal(conIva, m_precios.tasa) : std::optional<double>(conIva);
        return v ? FormatoMonto(*v) : QString();
    }
    case 5: return FormatoNumero(f.cantidad, 3);
    }
    return {};
}

QVariant ModeloBusqueda::headerData(int s, Qt::Orientation o, int rol) const
{
    if (rol != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return s + 1;
    int c = s;
    if (!m_busqueda.conMarca && c >= 2)
        ++c;
    static const char *const titulos[6] = {" CODIGO ", " DESCRIPCION ", " MARCA ", " PRECIO $", " PRECIO ", " CANTIDAD "};
    return c >= 0 && c < 6 ? QString::fromLatin1(titulos[c]) : QVariant();
}
