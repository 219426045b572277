#pragma once

#include "documentos/venta_abierta.h"

#include <QAbstractTableModel>

// The line grid of the shop sales window, shown straight from the open sale: a line written changes its
// one row, and only a sale read back from the work rows redraws them all.
// Columns: the line's id (hidden), " PRODUCTO ", " PRECIO ", " CANT ", " TOTAL " (with IVA for taxed
// products only, at the sale's percentage).
class ModeloLineasVenta : public QAbstractTableModel
{
    Q_OBJECT
public:
    ModeloLineasVenta(const VentaAbierta &venta, QObject *padre = nullptr);

    // The sale's lines were replaced: every row again.
    void reiniciar();
    // Line i changed, or was added at the end.
    void lineaCambiada(int i);
    void lineaAgregada();
    qint64 idLinea(int fila) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    const VentaAbierta &m_venta;
    int m_filas = 0;
};
