#include "restaurant/lineas_mesa.h"
#include "core/codigos.h"
#include "core/dinero.h"
#include "documentos/existencias.h"
#include "documentos/transacciones.h"
#include "restaurant/bloqueo_mesa.h"

namespace lineas_mesa {
namespace {
// The IVA factor of a line, in SQL: taxed products only.
QString factor()
{
    return QStringLiteral("IF(%1, 1 + ? / 100, 1)").arg(QLatin1String(dinero::kSqlGravado));
}

// Lines of the table: the waiter, the table number and the hall, as every statement on a table names it.
const char *const kDeLaMesa = " WHERE t.id_usuario = ? AND t.nu_factura = ? AND t.id_sala = ?";
}

Recordset Lineas(const Mesa &m, double porcentajeIva)
{
    const QString f = factor();
    return Consultar(QStringLiteral("SELECT t.id_tempventa, p.descripcion, ROUND(t.precio * %1, 2) AS precio, t.cantidad, "
                                    "ROUND(t.cantidad * t.precio * %1, 2) AS subtotal "
                                    "FROM ventasmesas t JOIN productos p ON p.cod_producto = t.cod_producto")
                             .arg(f)
                         + QLatin1String(kDeLaMesa) + QStringLiteral(" ORDER BY t.id_tempventa"),
                     {porcentajeIva, porcentajeIva, m.idUsuario, m.numero, m.sala});
}

Recordset Agrupadas(const Mesa &m, double porcentajeIva)
{
    const QString f = factor();
    return Consultar(QStringLiteral("SELECT MIN(t.id_tempventa) AS id_tempventa, p.descripcion, ROUND(t.precio * %1, 2) AS precio, "
                                    "SUM(t.cantidad) AS cantidad, ROUND(SUM(t.cantidad * t.precio) * %1, 2) AS subtotal "
                                    "FROM ventasmesas t JOIN productos p ON p.cod_producto = t.cod_producto")
                             .arg(f)
                         + QLatin1String(kDeLaMesa)
                         + QStringLiteral(" GROUP BY t.cod_producto, t.precio, p.descripcion, p.exento ORDER BY MIN(t.id_tempventa)"),
                     {porcentajeIva, porcentajeIva, m.idUsuario, m.numero, m.sala});
}

Sumas Sumar(const Mesa &m)
{
    const Recordset r = Consultar(QStringLiteral("SELECT SUM(IF(%1, t.subtotal, 0)) AS gravada, SUM(IF(%1, 0, t.subtotal)) AS exenta "
                                                 "FROM ventasmesas t JOIN productos p ON p.cod_producto = t.cod_producto")
                                          .arg(QLatin1String(dinero::kSqlGravado))
                                      + QLatin1String(kDeLaMesa),
                                  {m.idUsuario, m.numero, m.sala});
    return {r.numero(QStringLiteral("gravada")), r.numero(QStringLiteral("exenta"))};
}

std::optional<LineaElegida> Linea(qint64 idLinea, int sala)
{
    const Recordset r = Consultar(QStringLiteral("SELECT t.cod_producto, p.id_tipoproducto FROM ventasmesas t "
                                                 "LEFT JOIN productos p ON p.cod_producto = t.cod_producto "
                                                 "WHERE t.id_tempventa = ? AND t.id_sala = ?"),
                                  {idLinea, sala});
    if (r.eof())
        return std::nullopt;
    return LineaElegida{r.texto(QStringLiteral("cod_producto")), int(r.entero(QStringLiteral("id_tipoproducto")))};
}

Recordset Componentes(qint64 idLinea)
{
    return Consultar(QStringLiteral("SELECT p.nombre_producto, c.cantidad FROM pc_mesas c "
                                    "JOIN productos p ON p.cod_producto = c.cod_producto WHERE c.id_tempventa = ? ORDER BY c.id_pc"),
                     {idLinea});
}

Recordset LineasCorteCuenta(const Mesa &m, const QString &cedula)
{
    Ejecutar(QStringLiteral("UPDATE ventasmesas SET cedula = ? WHERE id_usuario = ? AND nu_factura = ? AND id_sala = ?"),
             {cedula, m.idUsuario, m.numero, m.sala});
    return Consultar(QStringLiteral("SELECT t.cantidad, p.descripcion, t.precio FROM ventasmesas t "
                                    "JOIN productos p ON p.cod_producto = t.cod_producto "
                                    "WHERE t.id_usuario = ? AND t.nu_factura = ? AND t.id_sala = ? ORDER BY t.id_tempventa"),
                     {m.idUsuario, m.numero, m.sala});
}

Recordset Pagos(const Mesa &m, int sesion)
{
    return Consultar(QStringLiteral("SELECT t.id_pago, t.monto, m.modo FROM temp_pagos t "
                                    "JOIN modospagos m ON m.id_modopago = t.id_modopago "
                                    "WHERE t.id_usuario = ? AND t.nu_factura = ? AND t.sesion = ? ORDER BY t.id_pago"),
                     {m.idUsuario, m.numero, sesion});
}

qint64 AgregarPlato(const Mesa &m, const Plato &p, const QString &con)
{
    const BloqueoMesa bloqueo(m.sala, m.numero, con);
    return transacciones::ConReintentos([&] {
        Transaccion tx(con);
        conexiones::ejecutar(con,
                             QStringLiteral("INSERT INTO ventasmesas (cedula, cod_producto, cantidad, id_usuario, nu_factura, "
                                            "precio, subtotal, id_sala) VALUES ('', ?, ?, ?, ?, ?, ?, ?)"),
                             {p.codigo, p.cantidad, m.idUsuario, m.numero, p.precio, p.cantidad * p.precio, m.sala}, false);
        // the line just written, whatever other terminals add to the table meanwhile
        const qint64 id = conexiones::ultimoId(con).toLongLong();
        // a table number the hall's map does not list still takes its lines
        conexiones::ejecutar(con, QStringLiteral("UPDATE mesas SET estatus = 1 WHERE numero = ? AND id_sala = ?"),
                             {m.numero, m.sala}, false);

        QVector<existencias::Movimiento> moves;
        if (p.tipo == codigos::tipoProducto::Producto) {
            moves.append({p.codigo, p.cantidad, 0, false});
        } else if (p.tipo == codigos::tipoProducto::Compuesto) {
            // one level only: a component moves its own quantity whatever its type
            for (const existencias::Componente &c : existencias::Componentes(p.codigo, con)) {
                const double cantidad = p.cantidad * c.cantidad;
                moves.append({c.codigo, cantidad, 0, false});
                conexiones::ejecutar(con,
                                     QStringLiteral("INSERT INTO pc_mesas (cantidad, cod_producto, mesa, sala, id_tempventa) "
                                                    "VALUES (?, ?, ?, ?, ?)"),
                                     {cantidad, c.codigo, m.numero, m.sala, id}, false);
            }
        }
        existencias::Mover(moves, existencias::Sentido::Salida, con);
        tx.confirmar();
        return id;
    });
}
}
