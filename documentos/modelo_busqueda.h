#pragma once

#include "core/modelo_por_paginas.h"
#include "documentos/busqueda_productos.h"

#include <QImage>
#include <QSize>
#include <QVector>

// The product search grid of the shop sales window, read a page at a time as the grid scrolls.
// Columns: " CODIGO ", " DESCRIPCION ", [" MARCA ",] " PRECIO $", " PRECIO ", " CANTIDAD ".
class ModeloBusqueda : public ModeloPorPaginas
{
    Q_OBJECT
public:
    // How the prices are shown: with IVA for taxed products, in the catalogue's currency and converted.
    struct Precios {
        double porcentajeIva = 0;
        bool catalogoEnDivisa = false; // modo_venta 1
        double tasa = 0;
    };

    using ModeloPorPaginas::ModeloPorPaginas;

    // Reads the first page of a new search. A failure throws and leaves the previous list shown.
    void buscar(const busqueda_productos::Busqueda &b, const Precios &precios);
    // Shows a search whose first page was read already (busqueda_productos::Pagina from row 0).
    void mostrarLeida(const busqueda_productos::Busqueda &b, const Precios &precios, const Recordset &primera);
    // Shows no list, as before the first search: what was found for another sale is not offered to this one.
    void vaciar();
    const busqueda_productos::Busqueda &busqueda() const { return m_busqueda; }
    // The code of a listed row (grid picks hand over the row's code, whatever cell was clicked).
    QString codigo(int fila) const;
    QString descripcion(int fila) const;

    int columnaPrecioDivisa() const { return m_busqueda.conMarca ? 3 : 2; }

    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    static Lector lector(const busqueda_productos::Busqueda &b);

    busqueda_productos::Busqueda m_busqueda;
    Precios m_precios;
};

namespace busqueda_productos {
// A first page read with its pictures already made the slots' icons of `tamano` (fotos::icono), where it is
// read: apart from the window for a list read apart. In order, up to and including the first that is no
// picture, a null icon; the pictures' bytes are let go.
struct PrimeraPaginaConIconos {
    PrimeraPagina primera;
    QVector<QImage> iconos;
};
PrimeraPaginaConIconos LeerPrimeraPaginaConIconos(const Busqueda &b, int cuantas, int fotos, const QSize &tamano,
                                                  const Consulta &consulta = Consultar);
}
