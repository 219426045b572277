#pragma once

#include "core/modelo_por_paginas.h"
#include "documentos/busqueda_productos.h"

// The product search grid of the promotions window, read a page at a time. Columns: " CODIGO ",
// " DESCRIPCION " (the name), [" MARCA ",] " PRECIO $" (the catalogue price, net), " PRECIO " (with
// IVA, converted by the rate), " PRECIO T " (with IVA), " CANTIDAD ". IVA is added to taxed products only.
class ModeloProductosPromocion : public ModeloPorPaginas
{
    Q_OBJECT
public:
    struct Precios {
        double porIva = 0;
        double tasa = 0;
    };
    using ModeloPorPaginas::ModeloPorPaginas;

    void buscar(const busqueda_productos::Busqueda &b, const Precios &precios);
    // The same search read apart (ModeloPorPaginas::leerAparte).
    void buscarAparte(LectorAparte *aparte, const busqueda_productos::Busqueda &b, const Precios &precios,
                      std::function<void()> alMostrar, std::function<void(std::exception_ptr)> fallo);
    bool conMarca() const { return m_busqueda.conMarca; }
    int columnaPrecioDivisa() const { return m_busqueda.conMarca ? 3 : 2; }

    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    int columnaLogica(int c) const { return !m_busqueda.conMarca && c >= 2 ? c + 1 : c; }

    busqueda_productos::Busqueda m_busqueda;
    Precios m_precios;
};
