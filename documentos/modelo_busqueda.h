#pragma once

#include "documentos/busqueda_productos.h"

#include <QAbstractTableModel>
#include <QVector>

// The product search grid of the shop sales window. The list is read a page at a time as the grid
// scrolls, so an empty search over a large catalogue costs one page, not the catalogue.
// Columns: " CODIGO ", " DESCRIPCION ", [" MARCA ",] " PRECIO $", " PRECIO ", " CANTIDAD ".
class ModeloBusqueda : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kPagina = 100;

    // How the prices are shown: with IVA for taxed products, in the catalogue's currency and converted.
    struct Precios {
        double porcentajeIva = 0;
        bool catalogoEnDivisa = false; // modo_venta 1
        double tasa = 0;
    };

    explicit ModeloBusqueda(QObject *padre = nullptr);

    // Reads the first page of a new search. A failure throws and leaves the previous list shown.
    void buscar(const busqueda_productos::Busqueda &b, const Precios &precios);
    const busqueda_productos::Busqueda &busqueda() const { return m_busqueda; }
    // Whether the list continues past the rows read so far.
    bool hayMas() const { return m_hayMas; }
    // The code of a listed row (grid picks hand over the row's code, whatever cell was clicked).
    QString codigo(int fila) const;
    QString descripcion(int fila) const;

    int columnaPrecioDivisa() const { return m_busqueda.conMarca ? 3 : 2; }

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    bool canFetchMore(const QModelIndex &padre) const override;
    void fetchMore(const QModelIndex &padre) override;

private:
    struct Fila {
        QString codigo, descripcion, marca, exento;
        double precio = 0, cantidad = 0;
    };
    static QVector<Fila> leer(const Recordset &r, bool conMarca);

    busqueda_productos::Busqueda m_busqueda;
    Precios m_precios;
    QVector<Fila> m_filas;
    bool m_hayMas = false;
};
