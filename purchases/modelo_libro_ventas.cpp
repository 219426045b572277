#include "purchases/modelo_libro_ventas.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"

namespace {
bool esMonto(const QString &c)
{
    return c == u"monto" || c == u"base_imponible" || c == u"impuesto_iva";
}
}

ModeloLibroVentas::ModeloLibroVentas(QObject *padre) : QAbstractTableModel(padre), m_columnas(libros::ColumnasVentas()) {}

void ModeloLibroVentas::buscar(const libros::FiltroVentas &filtro)
{
    const libros::Tramo tramo = libros::TramoVentas(filtro);
    auto filas = libros::PaginaVentas(filtro, tramo, 0, kPagina);
    beginResetModel();
    m_filtro = filtro;
    m_tramo = tramo;
    m_filas = std::move(filas);
    m_hayMas = m_filas.size() == kPagina;
    endResetModel();
}

void ModeloLibroVentas::vaciar()
{
    beginResetModel();
    m_filas.clear();
    m_hayMas = false;
    endResetModel();
}

QVariant ModeloLibroVentas::valor(int fila, const QString &columna) const
{
    const int c = int(m_columnas.indexOf(columna));
    return fila >= 0 && fila < m_filas.size() && c >= 0 ? m_filas[fila][c] : QVariant();
}

// the first column, the book's key, is not shown
int ModeloLibroVentas::rowCount(const QModelIndex &padre) const { return padre.isValid() ? 0 : int(m_filas.size()); }
int ModeloLibroVentas::columnCount(const QModelIndex &padre) const { return padre.isValid() ? 0 : int(m_columnas.size()) - 1; }

QVariant ModeloLibroVentas::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= m_filas.size())
        return {};
    const int c = i.column() + 1;
    const QString &col = m_columnas.at(c);
    if (rol == Qt::DisplayRole) {
        const QVariant &v = m_filas[i.row()][c];
        if (esMonto(col))
            return formatoMontoGrid(v);
        if (col == u"fecha")
            return formatoFechaGrid(v);
        return textoGrid(v);
    }
    if (rol == Qt::TextAlignmentRole && esMonto(col))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeloLibroVentas::headerData(int s, Qt::Orientation o, int rol) const
{
    if (rol != Qt::DisplayRole || o != Qt::Horizontal || s + 1 >= m_columnas.size())
        return QAbstractTableModel::headerData(s, o, rol);
    return m_columnas.at(s + 1);
}

bool ModeloLibroVentas::canFetchMore(const QModelIndex &padre) const { return !padre.isValid() && m_hayMas; }

void ModeloLibroVentas::fetchMore(const QModelIndex &)
{
    if (!m_hayMas || m_filas.isEmpty())
        return;
    protegido([this] {
        const qint64 ultimo = m_filas.last().first().toLongLong();
        auto mas = libros::PaginaVentas(m_filtro, m_tramo, ultimo, kPagina);
        m_hayMas = mas.size() == kPagina;
        if (mas.isEmpty())
            return;
        beginInsertRows({}, int(m_filas.size()), int(m_filas.size() + mas.size()) - 1);
        m_filas += mas;
        endInsertRows();
    });
}
