#pragma once

#include "core/datos/recordset.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// A grid over one table read a page at a time as the grid scrolls. Rows come in the order of a
// whole-number key and each page starts after the last key read, so opening a grid over a table of a
// million rows costs one page, and scrolling far down costs no more than scrolling near the top.
class ModeloPaginado : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kPagina = 200;

    struct Consulta {
        QString tabla; // chosen by the program, never typed
        QString columnas = QStringLiteral("*"); // select list
        QString clave; // the ordering key (unique, whole numbers)
        QString condicion; // optional WHERE condition with '?' placeholders
        QVariantList valores; // bound to the condition's placeholders
        QString conexion; // empty: the main local connection
        // An order of the list's own (say newest first): pages then follow by position, and the key
        // is not needed. Empty: the key's order, each page after the last key read.
        QString orden;
    };

    explicit ModeloPaginado(QObject *padre = nullptr);

    // Reads the first page of the query; the captions are the column names until fijarTitulo() changes
    // one. A failure throws and leaves the previous rows shown.
    void fijar(const Consulta &consulta);
    // Reads the first page again (rows written or deleted since show up).
    void refrescar();
    void fijarTitulo(int columna, const QString &titulo);
    const QStringList &columnas() const { return m_columnas; }
    QVariant valor(int fila, const QString &campo) const;
    bool hayMas() const { return m_hayMas; }

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    bool canFetchMore(const QModelIndex &padre) const override;
    void fetchMore(const QModelIndex &padre) override;

private:
    Recordset pagina(const QVariant &despuesDe, int desde) const;

    Consulta m_consulta;
    QStringList m_columnas;
    QStringList m_titulos;
    int m_columnaClave = -1;
    QVector<QVector<QVariant>> m_filas;
    bool m_hayMas = false;
};
