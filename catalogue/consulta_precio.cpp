/*
 * Answers price lookups with read-only queries. Buscar builds the full card of one product,
 * working out its price with IVA in both currencies from the configuration it reads on each call.
 * The three list functions share one column set and one paging clause and return stored net
 * prices, so a list figure can differ from the card's.
 */
#include "catalogue/consulta_precio.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "core/textos.h"
#include "documentos/precios_venta.h"

namespace consulta_precio {
namespace {
// The trailing blank matters: each list appends its JOIN, WHERE or ORDER BY straight after it.
const QString kColumnas =
    QStringLiteral("SELECT p.cod_producto, p.nombre_producto, p.descripcion, p.precio, p.cantidad FROM productos p ");
// Binds the page size first and the offset second, so callers pass cuantas before desde: the third
// page of 50 is {50, 100}.
const QString kPagina = QStringLiteral(" LIMIT ? OFFSET ?");

}

std::optional<Ficha> Buscar(const QString &codigo)
{
    const DatosConfiguracion conf = LeerConfiguracion();
    const Recordset rs = Consultar(QStringLiteral("SELECT cod_producto, nombre_producto, descripcion, precio, cantidad, foto, "
                                                  "exento, ubicacion FROM productos WHERE cod_producto = ? LIMIT 1"),
                                   {codigo});
    if (rs.eof())
        return std::nullopt;
    Ficha f;
    f.codigo = rs.texto(QStringLiteral("cod_producto"));
    f.nombre = rs.texto(QStringLiteral("nombre_producto"));
    f.descripcion = rs.texto(QStringLiteral("descripcion"));
    f.ubicacion = rs.texto(QStringLiteral("ubicacion"));
    f.cantidad = rs.numero(QStringLiteral("cantidad"));
    f.foto = rs.valor(QStringLiteral("foto")).toByteArray();
    const bool gravado = dinero::Gravado(rs.texto(QStringLiteral("exento")));
    // in local money, what the sale charges for one unit of it, read in the catalogue's own currency
    const bool enDivisa = conf.modoVenta == 1;
    f.precioLocal = precios_venta::PrecioCobrado(rs.numero(QStringLiteral("precio")), gravado, conf.porIva, enDivisa, conf.tasa);
    // With modoVenta 1 the stored price is already in the foreign currency and only takes IVA: a
    // taxed net of 10 at 16 % gives 11.6. Otherwise the charged local price is converted at the
    // rate, and 0 stands for a price that can't be converted.
    if (enDivisa)
        f.precio = rs.numero(QStringLiteral("precio")) * dinero::FactorIva(gravado, conf.porIva);
    else
        f.precio = f.precioLocal ? dinero::ADivisa(*f.precioLocal, conf.tasa).value_or(0.0) : 0.0;
    return f;
}

Recordset Todos(int desde, int cuantas)
{
    // A unique key ends the order, here and in the other lists, so products that tie can't be
    // repeated or skipped between pages.
    return Consultar(kColumnas + QStringLiteral("ORDER BY p.id_producto") + kPagina, {cuantas, desde});
}

Recordset PorPalabra(const QString &texto, int desde, int cuantas)
{
    const QString patron = PatronLike(texto);
    return Consultar(kColumnas
                         + QStringLiteral("WHERE p.descripcion LIKE ? OR p.descripcion LIKE UPPER(?) "
                                          "ORDER BY p.descripcion, p.id_producto")
                         + kPagina,
                     {patron, patron, cuantas, desde});
}

Recordset PorFamilia(const QString &familia, int desde, int cuantas)
{
    return Consultar(kColumnas
                         + QStringLiteral("JOIN categoria c ON c.cod_categoria = p.cod_categoria "
                                          "WHERE c.categoria = ? ORDER BY p.nombre_producto, p.id_producto")
                         + kPagina,
                     {familia, cuantas, desde});
}

QStringList Familias()
{
    QStringList r;
    for (Recordset rs = Consultar(QStringLiteral("SELECT categoria FROM categoria ORDER BY cod_categoria")); !rs.eof();
         rs.MoveNext())
        r << rs.texto(QStringLiteral("categoria"));
    return r;
}
}
