/*
 * Presents the open sale's lines as a flat five-column table, reading values from the sale on
 * demand and keeping only a row count. The sale changes first and the matching notification
 * follows; until then the view works with the old count.
 */
#include "sales/modelo_lineas.h"
#include "core/dinero.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"

// Only a reference is kept, so the sale must outlive the model. The table stays empty until the
// first notification.
ModeloLineasVenta::ModeloLineasVenta(const VentaAbierta &venta, QObject *padre) : QAbstractTableModel(padre), m_venta(venta) {}

void ModeloLineasVenta::reiniciar()
{
    beginResetModel();
    m_filas = int(m_venta.lineas().size());
    endResetModel();
}

void ModeloLineasVenta::lineaCambiada(int i) { emit dataChanged(index(i, 0), index(i, columnCount() - 1)); }

// Call once per line, after the sale holds it: the old count is the new row's index, so with 3
// rows shown the line enters at row 3.
void ModeloLineasVenta::lineaAgregada()
{
    beginInsertRows({}, m_filas, m_filas);
    m_filas = int(m_venta.lineas().size());
    endInsertRows();
}

// Gives 0 for a row outside the table, such as -1 when nothing is selected.
qint64 ModeloLineasVenta::idLinea(int fila) const
{
    return fila >= 0 && fila < m_filas ? m_venta.lineas().at(fila).id : 0;
}

int ModeloLineasVenta::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : m_filas; }
int ModeloLineasVenta::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : 5; }

QVariant ModeloLineasVenta::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= m_filas)
        return {};
    if (rol == Qt::TextAlignmentRole)
        return int(i.column() >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (rol != Qt::DisplayRole && rol != Qt::EditRole)
        return {};
    const LineaVenta &l = m_venta.lineas().at(i.row());
    // Recomputed from quantity and price on each request: 2 at 10.00 with a factor of 1.16 shows
    // 23.20.
    const double total = l.cantidad * l.precio * dinero::FactorIva(l.gravado(), m_venta.porcentajeIva());
    // The edit role gives raw numbers, the display role formatted text.
    if (rol == Qt::EditRole) {
        switch (i.column()) {
        case 0: return l.id;
        case 1: return l.descripcion;
        case 2: return l.precio;
        case 3: return l.cantidad;
        default: return total;
        }
    }
    switch (i.column()) {
    case 0: return QString::number(l.id);
    case 1: return l.descripcion;
    case 2: return formatoMontoGrid(l.precio);
    case 3: return FormatoNumero(l.cantidad, 3);
    default: return formatoMontoGrid(total);
    }
}

QVariant ModeloLineasVenta::headerData(int s, Qt::Orientation o, int rol) const
{
    if (rol != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return s + 1;
    static const char *const titulos[5] = {"", " PRODUCTO ", " PRECIO ", " CANT ", " TOTAL "};
    return s >= 0 && s < 5 ? QString::fromLatin1(titulos[s]) : QVariant();
}
