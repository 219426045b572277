/*
 * Pages a list through a reader that is asked for rows by position, either directly on Consultar
 * or apart through a LectorAparte. mostrar() installs a new list, fetchMore() adds pages to it
 * with anexar(), and releer() swaps its rows with reemplazar(). The number of rows held is the
 * position of the next page. Further pages and re-reads made apart remember the m_lista they were
 * asked under, and their result is dropped if another list has been shown since.
 */
#include "core/modelo_por_paginas.h"
#include "core/datos/lector_aparte.h"
#include "core/frontera.h"

#include <QPointer>
#include <algorithm>

ModeloPorPaginas::ModeloPorPaginas(QObject *padre) : QAbstractTableModel(padre) {}

void ModeloPorPaginas::agregar(const Recordset &rs)
{
    for (Recordset r = rs; !r.eof(); r.MoveNext()) {
        QVector<QVariant> fila;
        fila.reserve(m_columnas.size());
        // Values are taken by position, so m_columnas must already be set from this result, and
        // further pages must bring the same columns in the same order.
        for (int c = 0; c < m_columnas.size(); ++c)
            fila.append(r.valor(c));
        m_filas.append(fila);
    }
}

void ModeloPorPaginas::leer(Lector lector, const std::function<void()> &alCambiar)
{
    // The read comes before mostrar() touches any member, which is what keeps the old list intact
    // when it throws.
    const Recordset r = lector(Consultar, 0, kPagina);
    mostrar(std::move(lector), r, alCambiar);
}

void ModeloPorPaginas::mostrar(Lector lector, const Recordset &primera, const std::function<void()> &alCambiar)
{
    beginResetModel();
    // Runs inside the reset, so the view does not ask for the subclass's new columns while the old
    // rows are still in place.
    if (alCambiar)
        alCambiar();
    ++m_lista;
    m_lector = std::move(lector);
    m_columnas = primera.columnas();
    m_filas.clear();
    agregar(primera);
    m_hayMas = m_filas.size() == kPagina;
    endResetModel();
}

void ModeloPorPaginas::leerAparte(LectorAparte *aparte, Lector lector, std::function<void()> alCambiar,
                                  std::function<void()> alMostrar, std::function<void(std::exception_ptr)> fallo)
{
    // The reader is captured twice: one copy reads this page, the other becomes m_lector for the
    // pages after it. The QPointer turns null if the model is destroyed before the answer comes.
    aparte->pedir<Recordset>([lector](const Consulta &c) { return lector(c, 0, kPagina); },
                             [yo = QPointer<ModeloPorPaginas>(this), lector, alCambiar = std::move(alCambiar),
                              alMostrar = std::move(alMostrar)](Recordset r) {
                                 if (!yo)
                                     return;
                                 yo->mostrar(lector, r, alCambiar);
                                 if (alMostrar)
                                     alMostrar();
                             },
                             [fallo = std::move(fallo)](std::exception_ptr e) {
                                 if (fallo)
                                     fallo(e);
                                 else
                                     mostrarError(e);
                             });
}

void ModeloPorPaginas::reemplazar(const Recordset &r, int cuantas)
{
    // the same rows and columns change in place: the grid keeps its scroll and its current row
    const int antes = m_filas.size();
    const bool enSuSitio = r.RecordCount() == antes && r.columnas() == m_columnas;
    if (!enSuSitio)
        beginResetModel();
    m_columnas = r.columnas();
    m_filas.clear();
    agregar(r);
    // Compared with the rows asked for, not with kPagina: a list of 300 rows read again stays open
    // if 300 come back and ends if 299 do.
    m_hayMas = m_filas.size() == cuantas;
    if (!enSuSitio)
        endResetModel();
    else if (antes > 0)
        emit dataChanged(index(0, 0), index(antes - 1, columnCount() - 1));
    emit releida();
}

void ModeloPorPaginas::releer()
{
    if (!m_lector)
        return;
    // A list showing 40 rows asks for 100, one showing 300 asks for 300.
    const int cuantas = std::max(int(kPagina), int(m_filas.size()));
    if (!m_aparte) {
        reemplazar(m_lector(Consultar, 0, cuantas), cuantas);
        return;
    }
    if (m_aparte->esperando())
        return;
    m_aparte->pedir<Recordset>([lector = m_lector, cuantas](const Consulta &c) { return lector(c, 0, cuantas); },
                               [yo = QPointer<ModeloPorPaginas>(this), lista = m_lista, cuantas](Recordset r) {
                                   if (yo && yo->m_lista == lista)
                                       yo->reemplazar(r, cuantas);
                               },
                               [](std::exception_ptr e) { mostrarError(e); });
}

QVariant ModeloPorPaginas::valor(int fila, const QString &columna) const
{
    // The name must match exactly, case included, unlike in ModeloPaginado::valor().
    const int c = m_columnas.indexOf(columna);
    if (fila < 0 || fila >= m_filas.size() || c < 0)
        return {};
    return m_filas.at(fila).at(c);
}

int ModeloPorPaginas::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : m_filas.size(); }

bool ModeloPorPaginas::canFetchMore(const QModelIndex &p) const { return !p.isValid() && m_hayMas; }

void ModeloPorPaginas::anexar(const Recordset &r)
{
    // An empty page would give beginInsertRows a last row before its first. m_hayMas stays false
    // as fetchMore() left it, so the list ends.
    if (r.RecordCount() == 0)
        return;
    const int antes = m_filas.size();
    beginInsertRows({}, antes, antes + r.RecordCount() - 1);
    agregar(r);
    endInsertRows();
    m_hayMas = r.RecordCount() == kPagina;
}

void ModeloPorPaginas::fetchMore(const QModelIndex &p)
{
    if (p.isValid() || !m_hayMas)
        return;
    // called by the view while it paints: a failure is shown and the list simply ends here
    m_hayMas = false;
    // While the page is on its way m_hayMas is false, so the view cannot ask for the same rows
    // twice; anexar() sets it again if a full page arrives.
    if (m_aparte) {
        const int desde = m_filas.size();
        m_aparte->pedir<Recordset>([lector = m_lector, desde](const Consulta &c) { return lector(c, desde, kPagina); },
                                   [yo = QPointer<ModeloPorPaginas>(this), lista = m_lista](Recordset r) {
                                       if (yo && yo->m_lista == lista) {
                                           yo->anexar(r);
                                           emit yo->paginaLeida();
                                       }
                                   },
                                   [](std::exception_ptr e) { mostrarError(e); });
        return;
    }
    protegido([&] { anexar(m_lector(Consultar, m_filas.size(), kPagina)); });
}
