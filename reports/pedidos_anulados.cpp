/*
 * Empties the report table and refills it with one user's cancelled orders in a single INSERT.
 */
#include "reports/pedidos_anulados.h"
#include "core/datos/conexiones.h"

int escenificarPedidosAnulados(const QString &usuario, const escenario::Rango &r)
{
    // Rows of an earlier run would otherwise print along.
    escenario::vaciar(QStringLiteral("rpt_pedidos_anulados"));
    // The first two values fill the range columns of each row, the last two filter, both ends
    // included.
    return int(EjecutarAux(QStringLiteral("INSERT INTO rpt_pedidos_anulados (nu_pedido, fecha, motivo, usuario, fecha_desde, "
                                          "fecha_hasta) SELECT p.nu_pedido, p.fecha, p.motivo, LEFT(u.nombre_usuario, 25), ?, ? "
                                          "FROM pedidos_anulados p JOIN usuarios u ON p.id_usuario = u.id_usuario "
                                          "WHERE u.nombre_usuario = ? AND p.fecha BETWEEN ? AND ? ORDER BY p.fecha, p.id_peda"),
                           {r.desde, r.hasta, usuario, r.desde, r.hasta})
                   .filasAfectadas());
}
