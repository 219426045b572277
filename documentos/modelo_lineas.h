#pragma once

#include "documentos/venta_abierta.h"

#include <QAbstractTableModel>
#include <QVector>

// The line grid of a sales window, shown straight from the open sale: a line written changes its one
// row, and only a sale read back from its store redraws them all.
// Columns: the line's id (hidden), " PRODUCTO ", " PRECIO ", " CANT " and the line's amount with IVA
// for taxed products only, at the sale's percentage. The shop shows the unit price net of IVA under
// " TOTAL "; a table shows it with IVA, both in cents, under " SUBT. ", and may show its dishes grouped
// by product and unit price (the first line's id, the quantities summed) so the rows add up to the bill.
class ModeloLineasVenta : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Vista {
        bool precioConIva = false;
        const char *tituloImporte = " TOTAL ";
    };
    ModeloLineasVenta(const VentaAbierta &venta, QObject *padre = nullptr);
    ModeloLineasVenta(const VentaAbierta &venta, const Vista &vista, QObject *padre = nullptr);

    // The sale's lines were replaced: every row again, one per line or grouped.
    void reiniciar(bool agrupadas = false);
    bool agrupadas() const { return m_agrupadas; }
    // Line i changed, or was added at the end (one row per line only).
    void lineaCambiada(int i);
    void lineaAgregada();
    qint64 idLinea(int fila) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    const LineaVenta *fila(int i) const;

    const VentaAbierta &m_venta;
    Vista m_vista;
    int m_filas = 0;
    bool m_agrupadas = false;
    QVector<LineaVenta> m_grupos;
};
