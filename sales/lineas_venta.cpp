#include "sales/lineas_venta.h"
#include "core/dinero.h"
#include "core/datos/conexiones.h"
#include "documentos/totales.h"

namespace lineas_venta {

Agregado Agregar(const Venta &v, const QString &codigo, double cantidad, double precio, double subtotal,
                 int nuFactura)
{
    const Recordset existe = Consultar(QStringLiteral("SELECT id_tempventa FROM temp_venta "
                                                      "WHERE id_producto = ? AND id_usuario = ? AND sesion = ? LIMIT 1"),
                                       {codigo, v.idUsuario, v.sesion});
    if (existe.eof()) {
        Ejecutar(QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, "
                                "subtotal, sesion) VALUES ('', ?, ?, ?, ?, ?, ?, ?)"),
                 {codigo, cantidad, v.idUsuario, nuFactura, precio, subtotal, v.sesion});
        return Agregado::Nueva;
    }
    // assignments run left to right: the subtotal takes the new quantity and the stored price
    Ejecutar(QStringLiteral("UPDATE temp_venta SET cantidad = cantidad + ?, subtotal = cantidad * precio "
                            "WHERE id_producto = ? AND id_usuario = ? AND sesion = ?"),
             {cantidad, codigo, v.idUsuario, v.sesion});
    return Agregado::Sumada;
}

namespace {
Recordset linea(const Venta &v, qint64 id)
{
    return Consultar(QStringLiteral("SELECT cantidad FROM temp_venta WHERE id_tempventa = ? AND id_usuario = ? AND sesion = ?"),
                     {id, v.idUsuario, v.sesion});
}
}

bool SumarUnidad(const Venta &v, qint64 id)
{
    if (linea(v, id).eof())
        return false;
    Ejecutar(QStringLiteral("UPDATE temp_venta SET cantidad = cantidad + 1, subtotal = cantidad * precio "
                            "WHERE id_tempventa = ? AND id_usuario = ? AND sesion = ?"),
             {id, v.idUsuario, v.sesion});
    return FilasAfectadas() > 0;
}

bool RestarUnidad(const Venta &v, qint64 id)
{
    const Recordset l = linea(v, id);
    if (l.eof())
        return false;
    if (l.numero(QStringLiteral("cantidad")) > 1)
        Ejecutar(QStringLiteral("UPDATE temp_venta SET cantidad = cantidad - 1, subtotal = cantidad * precio "
                                "WHERE id_tempventa = ? AND id_usuario = ? AND sesion = ?"),
                 {id, v.idUsuario, v.sesion});
    else
        Ejecutar(QStringLiteral("DELETE FROM temp_venta WHERE id_tempventa = ? AND id_usuario = ? AND sesion = ? LIMIT 1"),
                 {id, v.idUsuario, v.sesion});
    return FilasAfectadas() > 0;
}

Recordset Lineas(const Venta &v, double porcentajeIva)
{
    return Consultar(QStringLiteral("SELECT t.id_tempventa, p.descripcion, t.precio, t.cantidad, "
                                    "t.cantidad * t.precio * IF(%1, 1 + ? / 100, 1) AS total "
                                    "FROM temp_venta t JOIN productos p ON t.id_producto = p.cod_producto "
                                    "WHERE t.id_usuario = ? AND t.sesion = ? ORDER BY t.id_tempventa")
                         .arg(QLatin1String(dinero::kSqlGravado)),
                     {porcentajeIva, v.idUsuario, v.sesion});
}

Sumas Sumar(const Venta &v)
{
    const Recordset r = Consultar(QStringLiteral("SELECT SUM(IF(%1, t.subtotal, 0)) AS gravada, "
                                                 "SUM(IF(%1, 0, t.subtotal)) AS exenta "
                                                 "FROM temp_venta t JOIN productos p ON t.id_producto = p.cod_producto "
                                                 "WHERE t.id_usuario = ? AND t.sesion = ?")
                                      .arg(QLatin1String(dinero::kSqlGravado)),
                                  {v.idUsuario, v.sesion});
    if (r.eof())
        return {};
    return {r.numero(QStringLiteral("gravada")), r.numero(QStringLiteral("exenta"))};
}

void Borrar(const Venta &v)
{
    Ejecutar(QStringLiteral("DELETE FROM temp_venta WHERE id_usuario = ? AND sesion = ?"), {v.idUsuario, v.sesion});
    Ejecutar(QStringLiteral("DELETE FROM temp_pagos WHERE id_usuario = ? AND sesion = ?"), {v.idUsuario, v.sesion});
}
}
