#include "catalogue/productos_compuestos.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"

namespace compuestos {

Resultado agregar(const QString &codigoCompuesto, const QString &cantidadTexto, const QString &nombreComponente)
{
    const double cantidad = LeerNumero(cantidadTexto);
    if (cantidad == 0)
        return Resultado::SinCantidad;
    Recordset rs = Consultar3(QStringLiteral("SELECT cod_producto FROM productos WHERE nombre_producto = ?"),
                              {nombreComponente});
    if (rs.eof() || rs.texto(QStringLiteral("cod_producto")).isEmpty())
        return Resultado::SinProducto;
    // the product is stored under its trimmed code; its components must carry the same key or the
    // sales would never find them
    Ejecutar(QStringLiteral("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES (?, ?, ?)"),
             {codigoCompuesto.trimmed(), cantidad, rs.texto(QStringLiteral("cod_producto"))});
    return Resultado::Agregado;
}

void borrar(const QString &codigoCompuesto)
{
    Ejecutar(QStringLiteral("DELETE FROM productos_compuestos WHERE cod_producto_ma = ?"), {codigoCompuesto.trimmed()});
}

Recordset lista(const QString &codigoCompuesto)
{
    return Consultar4(QStringLiteral("SELECT p.nombre_producto AS PRODUCTO, c.cantidad AS CANTIDAD "
                                     "FROM productos_compuestos c, productos p "
                                     "WHERE c.cod_producto_ma = ? AND c.cod_producto = p.cod_producto"),
                      {codigoCompuesto.trimmed()});
}

QStringList nombresProductos()
{
    QStringList nombres;
    for (Recordset rs = Consultar(QStringLiteral("SELECT nombre_producto FROM productos ORDER BY nombre_producto"));
         !rs.eof(); rs.MoveNext())
        nombres << rs.texto(QStringLiteral("nombre_producto"));
    return nombres;
}
}
