#pragma once

#include "purchases/libros.h"

#include <QAbstractTableModel>

// The sales book's grid, read a page at a time as it scrolls: a month of a busy shop costs one page
// to show. The book's key stays hidden; the other columns are captioned by their names.
class ModeloLibroVentas : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kPagina = 200;

    explicit ModeloLibroVentas(QObject *padre = nullptr);
    // Reads the first page of the range. A failure throws and leaves the previous rows shown.
    void buscar(const libros::FiltroVentas &filtro);
    void vaciar();
    QVariant valor(int fila, const QString &columna) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    bool canFetchMore(const QModelIndex &padre) const override;
    void fetchMore(const QModelIndex &padre) override;

private:
    libros::FiltroVentas m_filtro;
    libros::Tramo m_tramo;
    QStringList m_columnas;
    QVector<QVector<QVariant>> m_filas;
    bool m_hayMas = false;
};
