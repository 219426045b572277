/*
 * Feeds the product search grid from pages of rows and works out its two prices as each cell is
 * asked for. A search goes to the base class as a page reader plus a callback that stores the
 * search and its prices; data and headerData then take the column layout and the amounts from
 * these. The last function reads a first page and makes its icons.
 */
#include "documentos/modelo_busqueda.h"
#include "documentos/precios_venta.h"
#include "core/dinero.h"
#include "core/fotos.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "documentos/totales.h"

ModeloPorPaginas::Lector ModeloBusqueda::lector(const busqueda_productos::Busqueda &b)
{
    // The search is captured by value, so later pages come from the same search whatever the
    // caller does with its own object.
    return [b](const Consulta &c, int desde, int cuantas) { return busqueda_productos::Pagina(b, desde, cuantas, c); };
}

void ModeloBusqueda::buscar(const busqueda_productos::Busqueda &b, const Precios &precios)
{
    // Search and prices are set in the callback, not before the call: a failed read would
    // otherwise leave the old rows under new columns and a new rate.
    leer(lector(b), [&] {
        m_busqueda = b;
        m_precios = precios;
    });
}

void ModeloBusqueda::mostrarLeida(const busqueda_productos::Busqueda &b, const Precios &precios, const Recordset &primera)
{
    mostrar(lector(b), primera, [&] {
        m_busqueda = b;
        m_precios = precios;
    });
}

void ModeloBusqueda::vaciar()
{
    // an open result with no rows: a never-opened one cannot be read, not even for its columns
    mostrar({}, Recordset::crear({}, {}, {}, false), [this] { m_busqueda = {}; });
}

QString ModeloBusqueda::codigo(int fila) const { return valor(fila, QStringLiteral("cod_producto")).toString(); }
QString ModeloBusqueda::descripcion(int fila) const { return valor(fila, QStringLiteral("descripcion")).toString(); }

int ModeloBusqueda::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : (m_busqueda.conMarca ? 6 : 5); }

QVariant ModeloBusqueda::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= rowCount())
        return {};
    int c = i.column();
    // Without the brand, grid column 2 is handled as 3 and column 4 as 5, so case 2 is not
    // reached.
    if (!m_busqueda.conMarca && c >= 2)
        ++c; // the same column numbers with and without the brand
    if (rol == Qt::TextAlignmentRole)
        return int(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (rol != Qt::DisplayRole)
        return {};
    const auto campo = [&](const char *nombre) { return valor(i.row(), QString::fromLatin1(nombre)); };
    const double conIva =
        campo("precio").toDouble() * dinero::FactorIva(dinero::Gravado(campo("exento").toString()), m_precios.porcentajeIva);
    switch (c) {
    case 0: return campo("cod_producto");
    case 1: return campo("descripcion");
    case 2: return campo("marca");
    case 3: { // " PRECIO $": foreign currency
        // A catalogue in foreign currency needs no conversion; otherwise the rate is applied, and
        // no result gives a blank cell, not a zero.
        const auto v = m_precios.catalogoEnDivisa ? std::optional<double>(conIva) : dinero::ADivisa(conIva, m_precios.tasa);
        return v ? FormatoMonto(*v) : QString();
    }
    case 4: { // " PRECIO ": local currency, what one unit is charged
        // The net price goes in, not conIva: the percentage is passed too, and the tax must not
        // count twice.
        const auto v = precios_venta::PrecioCobrado(campo("precio").toDouble(), dinero::Gravado(campo("exento").toString()),
                                                    m_precios.porcentajeIva, m_precios.catalogoEnDivisa, m_precios.tasa);
        return v ? FormatoMonto(*v) : QString();
    }
    case 5: return FormatoNumero(campo("cantidad").toDouble(), 3);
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
    // Must shift as data does, or titles would stand over the wrong cells.
    if (!m_busqueda.conMarca && c >= 2)
        ++c;
    static const char *const titulos[6] = {" CODIGO ", " DESCRIPCION ", " MARCA ", " PRECIO $", " PRECIO ", " CANTIDAD "};
    return c >= 0 && c < 6 ? QString::fromLatin1(titulos[c]) : QVariant();
}

namespace busqueda_productos {
PrimeraPaginaConIconos LeerPrimeraPaginaConIconos(const Busqueda &b, int cuantas, int fotos, const QSize &tamano,
                                                  const Consulta &consulta)
{
    PrimeraPaginaConIconos l{LeerPrimeraPagina(b, cuantas, fotos, consulta), {}};
    for (Foto &f : l.primera.fotos) {
        l.iconos << fotos::icono(f.bytes, tamano);
        f.bytes.clear(); // the icon is what the window shows
        // The null icon is already in the list: if the third of five pictures fails, iconos holds
        // three entries, the last one null.
        if (l.iconos.last().isNull())
            break; // the pass ends there
    }
    return l;
}
}
