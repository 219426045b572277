#pragma once

#include "core/datos/recordset.h"

#include <QAbstractTableModel>
#include <functional>

class QTableView;
class QWidget;

// A grid's view of a Recordset snapshot (the program's data grids). Columns are the result's, or the
// ones chosen with their captions; amounts can be formatted per column.
class ModeloRecordset : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Columna {
        QString campo;     // column of the result
        QString titulo;    // caption in the grid header
        std::function<QString(const QVariant &)> formato = {}; // display text; none shows the value as is
        Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit ModeloRecordset(QObject *padre = nullptr);
    void fijar(const Recordset &rs);                               // every column, captioned by name
    void fijar(const Recordset &rs, const QList<Columna> &columnas);
    const Recordset &recordset() const { return m_rs; }
    // The value of a column in a row of the grid (grid picks read the row's key, not the current cell).
    QVariant valor(int fila, const QString &campo) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    Recordset m_rs;
    QList<Columna> m_columnas;
};

// Formats for grid columns. textoGrid is what a column without a format of its own shows.
QString textoGrid(const QVariant &v);
QString formatoMontoGrid(const QVariant &v);   // 1.234,50
QString formatoFechaGrid(const QVariant &v);   // the program's short date

// A data grid as the sales windows show one: whole rows picked one at a time, read-only, alternating
// row colours, no row numbers, rows of the given height in pixels.
QTableView *grillaDatos(QWidget *padre, const QString &nombre, int altoFila = 24);
