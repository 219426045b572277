#pragma once

#include "core/datos/conexiones.h"
#include "core/datos/recordset.h"

#include <QAbstractTableModel>
#include <functional>

class LectorAparte;
class QTableView;
class QWidget;

// A grid's view of a Recordset snapshot (the program's data grids). Columns are the result's, or the
// ones chosen with their captions; amounts can be formatted per column.
class ModeloRecordset : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Columna {
        QString campo; // column of the result
        QString titulo; // caption in the grid header
        std::function<QString(const QVariant &)> formato = {}; // display text; none shows the value as is
        Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    };

    // Reads rows [desde, desde + cuantas) of a query (its SQL ends in LIMIT/OFFSET).
    using Lector = std::function<Recordset(int desde, int cuantas)>;

    explicit ModeloRecordset(QObject *padre = nullptr);
    void fijar(const Recordset &rs); // every column, captioned by name
    void fijar(const Recordset &rs, const QList<Columna> &columnas);
    // A list read a page at a time as the grid scrolls: showing a search over a large catalogue costs
    // one page. The first page is read here; a failure throws and leaves the previous rows shown.
    void fijarPaginado(const Lector &lector, const QList<Columna> &columnas, int pagina = 200);
    // The same with the first page read apart, through `aparte`: the window keeps answering and the rows
    // shown stay until the page comes; a page that a later request to `aparte` overtook is not shown.
    // alMostrar runs once the new list shows; a failure goes to the error boundary. The further pages
    // are read as the grid scrolls.
    using LectorConsulta = std::function<Recordset(const Consulta &consulta, int desde, int cuantas)>;
    void fijarPaginadoAparte(LectorAparte *aparte, const LectorConsulta &lector, const QList<Columna> &columnas,
                             std::function<void()> alMostrar = {}, int pagina = 200);
    bool hayMas() const { return bool(m_lector) && m_hayMas; }
    // The value of a column in a row of the grid (grid picks read the row's key, not the current cell).
    QVariant valor(int fila, const QString &campo) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    bool canFetchMore(const QModelIndex &padre) const override;
    void fetchMore(const QModelIndex &padre) override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    void fijarPaginado(const Lector &lector, const QList<Columna> &columnas, int pagina, const Recordset &primera);
    QVariant valorEn(int fila, const QString &campo) const;

    QList<Recordset> m_paginas; // every page but the last holds m_tamPagina rows
    int m_tamPagina = 0;
    int m_filas = 0;
    Lector m_lector;
    bool m_hayMas = false;
    QList<Columna> m_columnas;
};

// Formats for grid columns. textoGrid is what a column without a format of its own shows.
QString textoGrid(const QVariant &v);
QString formatoMontoGrid(const QVariant &v); // 1.234,50
QString formatoFechaGrid(const QVariant &v); // the program's short date

// A data grid as the sales windows show one: whole rows picked one at a time, read-only, alternating
// row colours, no row numbers, rows of the given height in pixels.
QTableView *grillaDatos(QWidget *padre, const QString &nombre, int altoFila = 24);
