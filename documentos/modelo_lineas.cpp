/*
 * Shows the lines of an open sale as table rows, read from the sale itself or, when grouped, from
 * merged copies in m_grupos. The sale is held by reference and must outlive the model. m_filas is
 * the row count the views have been told; it starts at 0, so lines already in the sale appear only
 * after reiniciar, and later changes must be announced through the matching method.
 */
#include "documentos/modelo_lineas.h"
#include "core/dinero.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"

#include <algorithm>

ModeloLineasVenta::ModeloLineasVenta(const VentaAbierta &venta, QObject *padre) : ModeloLineasVenta(venta, Vista{}, padre) {}

ModeloLineasVenta::ModeloLineasVenta(const VentaAbierta &venta, const Vista &vista, QObject *padre)
    : QAbstractTableModel(padre), m_venta(venta), m_vista(vista)
{}

void ModeloLineasVenta::reiniciar(bool agrupadas)
{
    beginResetModel();
    m_agrupadas = agrupadas;
    m_grupos.clear();
    if (agrupadas) {
        for (const LineaVenta &l : m_venta.lineas()) {
            // Prices must match exactly to merge: 2 and 1 of a product at 5 give one row of 3,
            // while 1 more at 6 gets its own row.
            auto g = std::find_if(m_grupos.begin(), m_grupos.end(),
                                  [&l](const LineaVenta &x) { return x.codigo == l.codigo && x.precio == l.precio; });
            if (g == m_grupos.end())
                m_grupos.append(l);
            else
                g->cantidad += l.cantidad;
        }
    }
    m_filas = int(agrupadas ? m_grupos.size() : m_venta.lineas().size());
    endResetModel();
}

void ModeloLineasVenta::lineaCambiada(int i) { emit dataChanged(index(i, 0), index(i, columnCount() - 1)); }

void ModeloLineasVenta::lineaAgregada()
{
    // Call this after the sale has the new line, once per line. m_filas still holds the old count,
    // which is the new row's index: 3 with three rows shown.
    beginInsertRows({}, m_filas, m_filas);
    m_filas = int(m_venta.lineas().size());
    endInsertRows();
}

const LineaVenta *ModeloLineasVenta::fila(int i) const
{
    // The limit is m_filas, not the sale's size, so a line not yet announced to the views is not
    // served.
    if (i < 0 || i >= m_filas)
        return nullptr;
    return m_agrupadas ? &m_grupos.at(i) : &m_venta.lineas().at(i);
}

qint64 ModeloLineasVenta::idLinea(int i) const
{
    const LineaVenta *l = fila(i);
    return l ? l->id : 0;
}

int ModeloLineasVenta::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : m_filas; }
int ModeloLineasVenta::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : 5; }

QVariant ModeloLineasVenta::data(const QModelIndex &i, int rol) const
{
    const LineaVenta *l = i.isValid() ? fila(i.row()) : nullptr;
    if (!l)
        return {};
    if (rol == Qt::TextAlignmentRole)
        return int(i.column() >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    if (rol != Qt::DisplayRole && rol != Qt::EditRole)
        return {};
    const double factor = dinero::FactorIva(l->gravado(), m_venta.porcentajeIva());
    const double precio = m_vista.precioConIva ? Centimos(l->precio * factor) : l->precio;
    // The amount starts from the unrounded price: 3 units at 1.05 with 16 % give 3.654, shown as
    // 3.65, not three times the rounded 1.22.
    const double importe = m_vista.precioConIva ? Centimos(l->cantidad * l->precio * factor) : l->cantidad * l->precio * factor;
    if (rol == Qt::EditRole) {
        switch (i.column()) {
        case 0: return l->id;
        case 1: return l->descripcion;
        case 2: return precio;
        case 3: return l->cantidad;
        default: return importe;
        }
    }
    switch (i.column()) {
    case 0: return QString::number(l->id);
    case 1: return l->descripcion;
    case 2: return formatoMontoGrid(precio);
    case 3: return FormatoNumero(l->cantidad, 3);
    default: return formatoMontoGrid(importe);
    }
}

QVariant ModeloLineasVenta::headerData(int s, Qt::Orientation o, int rol) const
{
    if (rol != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return s + 1;
    switch (s) {
    case 0: return QString();
    case 1: return QStringLiteral(" PRODUCTO ");
    case 2: return QStringLiteral(" PRECIO ");
    case 3: return QStringLiteral(" CANT ");
    // Vista is copied but its title is only a pointer, so the text must live as long as the model,
    // as a literal does.
    case 4: return QString::fromLatin1(m_vista.tituloImporte);
    default: return {};
    }
}
