/*
 * Shows Recordset pages in a grid without copying their cells into a table of its own: valorEn()
 * turns a grid row into a page and a row within it. fijar() shows one complete result as a single
 * page, while fijarPaginado() keeps a reader that fetchMore() calls for each next page. data()
 * looks a value up by the column's field name and then formats it. The grid text formats and the
 * builder of the standard grid are at the end.
 */
#include "core/modelo_recordset.h"
#include "core/datos/lector_aparte.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/regional.h"

#include <QDate>
#include <QPointer>
#include <QHeaderView>
#include <QTableView>

ModeloRecordset::ModeloRecordset(QObject *padre) : QAbstractTableModel(padre) {}

void ModeloRecordset::fijar(const Recordset &rs)
{
    QList<Columna> cols;
    for (const QString &c : rs.columnas())
        cols.append({c, c});
    fijar(rs, cols);
}

void ModeloRecordset::fijar(const Recordset &rs, const QList<Columna> &columnas)
{
    beginResetModel();
    m_paginas = {rs};
    m_filas = rs.RecordCount();
    // With the page as large as the result, every row falls on page 0. An empty result makes this
    // 0, which valorEn() checks before dividing.
    m_tamPagina = m_filas;
    // Drops the reader of an earlier paged list, so the view cannot add that list's rows to this
    // one.
    m_lector = nullptr;
    m_hayMas = false;
    m_columnas = columnas;
    endResetModel();
}

void ModeloRecordset::fijarPaginado(const Lector &lector, const QList<Columna> &columnas, int pagina)
{
    // The first page is read while the arguments are evaluated, before the other overload changes
    // anything, so a throw leaves the model as it was.
    fijarPaginado(lector, columnas, pagina, lector(0, pagina));
}

void ModeloRecordset::fijarPaginado(const Lector &lector, const QList<Columna> &columnas, int pagina, const Recordset &primera)
{
    beginResetModel();
    m_paginas = {primera};
    m_filas = primera.RecordCount();
    m_tamPagina = pagina;
    m_lector = lector;
    // Only a full page keeps the list open. Since reading stops at the first short page, no short
    // page can have another after it, and the division in valorEn() depends on that.
    m_hayMas = m_filas == pagina;
    m_columnas = columnas;
    endResetModel();
}

void ModeloRecordset::fijarPaginadoAparte(LectorAparte *aparte, const LectorConsulta &lector, const QList<Columna> &columnas,
                                          std::function<void()> alMostrar, int pagina)
{
    aparte->pedir<Recordset>(
        [lector, pagina](const Consulta &c) { return lector(c, 0, pagina); },
        [yo = QPointer<ModeloRecordset>(this), lector, columnas, alMostrar = std::move(alMostrar), pagina](Recordset primera) {
            if (!yo)
                return;
            // the further pages are read on the program's connection as the grid scrolls
            yo->fijarPaginado([lector](int d, int c) { return lector(Consultar, d, c); }, columnas, pagina, primera);
            if (alMostrar)
                alMostrar();
        },
        [](std::exception_ptr e) { mostrarError(e); });
}

bool ModeloRecordset::canFetchMore(const QModelIndex &padre) const { return !padre.isValid() && hayMas(); }

void ModeloRecordset::fetchMore(const QModelIndex &padre)
{
    if (!canFetchMore(padre))
        return;
    const Recordset siguiente = m_lector(m_filas, m_tamPagina);
    const int n = siguiente.RecordCount();
    // Set before the empty check, so an empty page also ends the list.
    m_hayMas = n == m_tamPagina;
    if (n == 0)
        return;
    beginInsertRows({}, m_filas, m_filas + n - 1);
    m_paginas.append(siguiente);
    m_filas += n;
    endInsertRows();
}

QVariant ModeloRecordset::valorEn(int fila, const QString &campo) const
{
    if (fila < 0 || fila >= m_filas || m_tamPagina <= 0)
        return {};
    // With pages of 200, row 450 is row 50 of page 2, counting from 0.
    return m_paginas.at(fila / m_tamPagina).valorEn(fila % m_tamPagina, campo);
}

QVariant ModeloRecordset::valor(int fila, const QString &campo) const { return valorEn(fila, campo); }

int ModeloRecordset::rowCount(const QModelIndex &padre) const { return padre.isValid() ? 0 : m_filas; }
int ModeloRecordset::columnCount(const QModelIndex &padre) const { return padre.isValid() ? 0 : m_columnas.size(); }

QVariant ModeloRecordset::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.column() >= m_columnas.size())
        return {};
    const Columna &c = m_columnas.at(i.column());
    if (rol == Qt::TextAlignmentRole)
        return int(c.alineacion);
    if (rol != Qt::DisplayRole && rol != Qt::EditRole)
        return {};
    const QVariant v = valorEn(i.row(), c.campo);
    // The edit role gives the value as read, so code can work with it rather than with the
    // formatted text.
    if (rol == Qt::EditRole)
        return v;
    // The format also receives null values and has to deal with them, as formatoMontoGrid() does
    // by returning an empty text.
    if (c.formato)
        return c.formato(v);
    return textoGrid(v);
}

QVariant ModeloRecordset::headerData(int s, Qt::Orientation o, int rol) const
{
    if (rol != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return s < m_columnas.size() ? m_columnas.at(s).titulo : QVariant();
    return s + 1;
}

QString textoGrid(const QVariant &v)
{
    // Tested before the type, because a null double would otherwise show as 0.
    if (v.isNull())
        return QString();
    // At most four decimals, without grouping or trailing zeros: where the comma is the decimal
    // mark, 1234.5 shows as 1234,5.
    if (v.typeId() == QMetaType::Double)
        return FormatoNumero(v.toDouble(), 4);
    if (v.typeId() == QMetaType::QDate)
        return formatoFechaGrid(v);
    return v.toString();
}

QString formatoMontoGrid(const QVariant &v) { return v.isNull() ? QString() : FormatoMonto(v.toDouble()); }
// Whatever does not convert to a valid date, null included, shows as blank.
QString formatoFechaGrid(const QVariant &v) { return v.toDate().isValid() ? regional::fechaCorta(v.toDate()) : QString(); }

QTableView *grillaDatos(QWidget *padre, const QString &nombre, int altoFila)
{
    // The parent owns the grid and deletes it.
    auto *g = new QTableView(padre);
    g->setObjectName(nombre);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(altoFila);
    g->horizontalHeader()->setHighlightSections(false);
    g->setWordWrap(false);
    return g;
}
