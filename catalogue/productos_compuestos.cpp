/*
 * Keeps the component rows of composite products and answers lookups over them with plain SQL,
 * holding no state between calls. A row links two product codes, the composite's and the
 * component's, and the composite needs no product row of its own for that. Codes passed in are
 * trimmed before they reach a query, so adding, listing and deleting meet on the same key. Bad
 * input to agregar comes back as a Resultado, and nothing is written then.
 */
#include "catalogue/productos_compuestos.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"

namespace compuestos {
namespace {
const QString kCajaCantidad = QStringLiteral("Cantidad");
const QString kCajaCodigo = QStringLiteral("Código del Producto");
}

Agregado agregar(const QString &codigoCompuesto, const QString &cantidadTexto, const QString &nombreComponente)
{
    // A negative component would put stock back at every sale, and rows with no composite code belong
    // to no product (or to the next one saved without a code).
    const NumeroTecleado cantidad = LeerTecleado(cantidadTexto, rango::NoNegativo);
    // An empty box reads as 0, so it ends here together with "0" and "abc", without a message.
    // "-2" is a number outside the range: it passes this test and gets the message below.
    if (cantidad.fallo == FalloNumero::NoEsNumero || (cantidad.ok() && cantidad.valor == 0))
        return {Resultado::SinCantidad, {}};
    if (!cantidad.ok())
        return {Resultado::Rechazado, MensajeNumero(cantidad, kCajaCantidad, rango::NoNegativo)};
    if (codigoCompuesto.trimmed().isEmpty())
        return {Resultado::Rechazado,
                QStringLiteral("Escriba el código del producto compuesto en «%1» antes de agregar sus componentes.")
                    .arg(kCajaCodigo)};
    Recordset rs = Consultar(QStringLiteral("SELECT cod_producto FROM productos WHERE nombre_producto = ?"), {nombreComponente});
    if (rs.eof() || rs.texto(QStringLiteral("cod_producto")).isEmpty())
        return {Resultado::SinProducto, {}};
    // the product is stored under its trimmed code; its components must carry the same key or the
    // sales would never find them
    Ejecutar(QStringLiteral("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES (?, ?, ?)"),
             {codigoCompuesto.trimmed(), cantidad.valor, rs.texto(QStringLiteral("cod_producto"))});
    return {Resultado::Agregado, {}};
}

// The left join keeps composites whose product is not saved yet, which appear under their code.
// DISTINCT folds a composite that holds the component in two rows into one name.
QStringList compuestosCon(const QString &codigo)
{
    QStringList nombres;
    for (Recordset rs =
             Consultar(QStringLiteral("SELECT DISTINCT COALESCE(p.nombre_producto, c.cod_producto_ma) AS nombre "
                                      "FROM productos_compuestos c LEFT JOIN productos p ON p.cod_producto = c.cod_producto_ma "
                                      "WHERE c.cod_producto = ? AND c.cod_producto_ma <> ? ORDER BY nombre"),
                       {codigo.trimmed(), codigo.trimmed()});
         !rs.eof(); rs.MoveNext())
        nombres << rs.texto(QStringLiteral("nombre"));
    return nombres;
}

// Rows that list this code as a component of other composites stay.
void borrar(const QString &codigoCompuesto)
{
    Ejecutar(QStringLiteral("DELETE FROM productos_compuestos WHERE cod_producto_ma = ?"), {codigoCompuesto.trimmed()});
}

// A component entered twice shows as two lines, each with its own quantity.
Recordset lista(const QString &codigoCompuesto)
{
    return Consultar(QStringLiteral("SELECT p.nombre_producto AS PRODUCTO, c.cantidad AS CANTIDAD "
                                    "FROM productos_compuestos c, productos p "
                                    "WHERE c.cod_producto_ma = ? AND c.cod_producto = p.cod_producto"),
                     {codigoCompuesto.trimmed()});
}

QStringList nombresProductos()
{
    QStringList nombres;
    for (Recordset rs = Consultar(QStringLiteral("SELECT nombre_producto FROM productos ORDER BY nombre_producto")); !rs.eof();
         rs.MoveNext())
        nombres << rs.texto(QStringLiteral("nombre_producto"));
    return nombres;
}
}
