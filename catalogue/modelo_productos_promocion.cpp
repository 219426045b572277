/*
 * Fills a paged product grid whose brand column comes and goes with the search. Both search
 * methods hand the base class a page reader and a callback that stores the search and its prices.
 * data and headerData work on seven logical columns reached through columnaLogica, so the stored
 * search has to be the one the shown rows came from.
 */
#include "catalogue/modelo_productos_promocion.h"
#include "documentos/precios_venta.h"
#include "core/dinero.h"
#include "core/numeros.h"

void ModeloProductosPromocion::buscar(const busqueda_productos::Busqueda &b, const Precios &precios)
{
    // The reader copies b because further pages may be read after this call; the storing callback
    // holds references, so it has to run before buscar returns.
    leer([b](const Consulta &c, int desde, int cuantas) { return busqueda_productos::Pagina(b, desde, cuantas, c); },
         [&] {
             m_busqueda = b;
             m_precios = precios;
         });
}

void ModeloProductosPromocion::buscarAparte(LectorAparte *aparte, const busqueda_productos::Busqueda &b, const Precios &precios,
                                            std::function<void()> alMostrar, std::function<void(std::exception_ptr)> fallo)
{
    // The reading may outlast this call, so both callbacks copy what they need, unlike in buscar.
    leerAparte(
        aparte, [b](const Consulta &c, int desde, int cuantas) { return busqueda_productos::Pagina(b, desde, cuantas, c); },
        [this, b, precios] {
            m_busqueda = b;
            m_precios = precios;
        },
        std::move(alMostrar), std::move(fallo));
}

int ModeloProductosPromocion::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : (m_busqueda.conMarca ? 7 : 6); }

QVariant ModeloProductosPromocion::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= rowCount())
        return {};
    // Without a brand column, visible column 2 is logical column 3, so the switch below serves
    // both layouts.
    const int c = columnaLogica(i.column());
    if (rol == Qt::TextAlignmentRole)
        return int(c <= 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (rol != Qt::DisplayRole)
        return {};
    const auto campo = [&](const char *nombre) { return valor(i.row(), QString::fromLatin1(nombre)); };
    const double precio = campo("precio").toDouble();
    // With IVA at 16 %, a taxed price of 10 shows as 11.60 in column 5; an exempt one stays 10.
    const double factor = dinero::FactorIva(dinero::Gravado(campo("exento").toString()), m_precios.porIva);
    switch (c) {
    case 0: return campo("cod_producto");
    case 1: return campo("nombre_producto");
    case 2: return campo("marca");
    case 3: return FormatoMonto(precio);
    case 4: { // local money: what the sale charges for one unit
        const auto local = precios_venta::PrecioCobrado(precio, dinero::Gravado(campo("exento").toString()), m_precios.porIva,
                                                        true, m_precios.tasa);
        // A price with no converted value leaves the cell blank rather than showing 0.
        return local ? FormatoMonto(*local) : QString();
    }
    case 5: return FormatoMonto(precio * factor);
    case 6: return FormatoNumero(campo("cantidad").toDouble(), 3);
    }
    return {};
}

QVariant ModeloProductosPromocion::headerData(int s, Qt::Orientation o, int rol) const
{
    if (rol != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return s + 1;
    static const char *const titulos[7] = {" CODIGO ", " DESCRIPCION ", " MARCA ",   " PRECIO $",
                                           " PRECIO ", " PRECIO T ",    " CANTIDAD "};
    const int c = columnaLogica(s);
    return c >= 0 && c < 7 ? QString::fromLatin1(titulos[c]) : QVariant();
}
