#pragma once

// What the restaurant window's tests reach besides its controls: the open sale of the table in hand and
// the line grid as the waiter reads it.
#include "support/controles_cobro.h"
#include "support/controles_entrada.h"
#include "documentos/venta_abierta.h"
#include "restaurant/Form_Ventas_Restaurant.h"

#include <QAbstractItemModel>
#include <QTableView>

class ConductorRestaurante
{
public:
    explicit ConductorRestaurante(Form_Ventas_Restaurant *w) : m_w(w) {}

    const VentaAbierta &venta() const { return m_w->venta(); }
    // The rows the line grid shows (the table's lines, grouped or not, or a dish's components).
    int filas() const { return m_w->DataGrid1->model()->rowCount(); }
    // A cell of the grid as a value: prices and amounts as numbers.
    QVariant celda(int fila, int columna) const
    {
        const QAbstractItemModel *m = m_w->DataGrid1->model();
        return m->data(m->index(fila, columna), Qt::EditRole);
    }

private:
    Form_Ventas_Restaurant *m_w;
};
