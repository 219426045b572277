/*
 * Reads the tables of a hall, and clears, closes or moves what is open on them. An open table is
 * spread over mesas.estatus, the lines in ventasmesas, their components in pc_mesas and the
 * payments in temp_pagos, and each change here has to keep these in step. Mover takes the locks
 * and opens its own transaction. Liberar and CerrarCuenta do neither: their statements stand or
 * fall together only inside a transaction of the caller.
 */
#include "restaurant/mesas.h"
#include "core/datos/conexiones.h"
#include "documentos/pagos.h"
#include "documentos/sesion_venta.h"
#include "documentos/transacciones.h"
#include "restaurant/bloqueo_mesa.h"

#include <memory>

namespace mesas {

// In id_mesa order, which need not be the order of the table numbers. estatus is 0 for a free
// table and 1 for an occupied one.
QVector<Mesa> DeSala(int sala)
{
    QVector<Mesa> r;
    for (Recordset m = Consultar(QStringLiteral("SELECT numero, estatus FROM mesas WHERE id_sala = ? ORDER BY id_mesa"), {sala});
         !m.eof(); m.MoveNext())
        r.append({int(m.entero(QStringLiteral("numero"))), int(m.entero(QStringLiteral("estatus")))});
    return r;
}

void Liberar(int mesa, int sala, const QString &con)
{
    // the payments each waiter of the table took for it, in the sale session the waiter's window keeps
    EjecutarEn(con,
               QStringLiteral("DELETE p FROM temp_pagos p JOIN usuarios u ON u.id_usuario = p.id_usuario AND u.sesion = p.sesion "
                              "WHERE p.nu_factura = ? AND p.id_sala = ? AND p.id_usuario IN (SELECT id_usuario FROM ventasmesas "
                              "WHERE nu_factura = ? AND id_sala = ?)"),
               {mesa, sala, mesa, sala});
    // Has to follow the payments: their deletion finds the table's waiters through these lines and
    // would match nothing once they are gone.
    EjecutarEn(con, QStringLiteral("DELETE FROM ventasmesas WHERE nu_factura = ? AND id_sala = ?"), {mesa, sala});
    EjecutarEn(con, QStringLiteral("DELETE FROM pc_mesas WHERE mesa = ? AND sala = ?"), {mesa, sala});
    EjecutarEn(con, QStringLiteral("UPDATE mesas SET estatus = 0 WHERE numero = ? AND id_sala = ?"), {mesa, sala});
}

// Closes one waiter's account, where Liberar empties the table for everyone. Dropping the
// component rows gives no stock back.
void CerrarCuenta(const QString &idUsuario, int mesa, int sala, int sesion, const QString &con)
{
    pagos::VentaEnCobro cuenta{idUsuario, sesion, mesa};
    cuenta.sala = sala;
    pagos::BorrarPagosDelNumero(cuenta, con);
    // Components go before their lines, because the join reaches them through ventasmesas; the
    // other way round they would stay behind with no line.
    EjecutarEn(con,
               QStringLiteral("DELETE c FROM pc_mesas c JOIN ventasmesas t ON t.id_tempventa = c.id_tempventa "
                              "WHERE t.id_usuario = ? AND t.nu_factura = ? AND t.id_sala = ?"),
               {idUsuario, mesa, sala});
    EjecutarEn(con, QStringLiteral("DELETE FROM ventasmesas WHERE id_usuario = ? AND nu_factura = ? AND id_sala = ?"),
               {idUsuario, mesa, sala});
    // Asked without the waiter, so a line of anyone else keeps the table occupied.
    if (ConsultarEn(con, QStringLiteral("SELECT 1 FROM ventasmesas WHERE nu_factura = ? AND id_sala = ? LIMIT 1"), {mesa, sala})
            .eof())
        EjecutarEn(con, QStringLiteral("UPDATE mesas SET estatus = 0 WHERE numero = ? AND id_sala = ?"), {mesa, sala});
}

ResultadoTraslado Mover(const Traslado &t, int *movidas, const QString &con)
{
    // Both tables are locked in ascending hall and number order, whichever way the move goes. From
    // hall 2 table 5 to hall 1 table 9, (1, 9) is locked first, and so it is for the opposite
    // move: two terminals crossing cannot each hold the table the other waits for.
    std::pair<int, int> a{t.sala, t.origen}, b{t.salaDestino, t.destino};
    if (b < a)
        std::swap(a, b);
    const BloqueoMesa primero(a.first, a.second, con);
    std::unique_ptr<BloqueoMesa> segundo;
    // A move that only changes the waiter has the same table at both ends and needs one lock.
    if (b != a)
        segundo = std::make_unique<BloqueoMesa>(b.first, b.second, con);

    return transacciones::ConReintentos([&] {
        Transaccion tx(con);
        // Checked before the first write, so leaving here without confirming changes nothing.
        if (ConsultarEn(con, QStringLiteral("SELECT 1 FROM mesas WHERE numero = ? AND id_sala = ? LIMIT 1"),
                        {t.destino, t.salaDestino})
                .eof())
            return ResultadoTraslado::SinDestino;
        QVariantList ids;
        // Only this waiter's lines are taken. Their ids are fixed now because the updates change
        // the very columns that select them, and lines already on the destination must not be
        // mixed in.
        for (Recordset r = EjecutarEn(con,
                                      QStringLiteral("SELECT id_tempventa FROM ventasmesas WHERE nu_factura = ? AND id_sala = ? "
                                                     "AND id_usuario = ? FOR UPDATE"),
                                      {t.origen, t.sala, t.idUsuario});
             !r.eof(); r.MoveNext())
            ids << r.entero(QStringLiteral("id_tempventa"));
        // With no lines the IN list would be empty, which is not valid SQL; the payments then stay
        // where they are too.
        if (!ids.isEmpty()) {
            const QString lista = conexiones::signos(ids.size());
            EjecutarEn(
                con,
                QStringLiteral("UPDATE ventasmesas SET nu_factura = ?, id_usuario = ?, id_sala = ? WHERE id_tempventa IN (%1)")
                    .arg(lista),
                QVariantList{t.destino, t.usuarioDestino, t.salaDestino} + ids);
            // id_tempventa is unchanged by the move, so the components still point at their lines;
            // only their copy of table and hall needs updating.
            EjecutarEn(con, QStringLiteral("UPDATE pc_mesas SET mesa = ?, sala = ? WHERE id_tempventa IN (%1)").arg(lista),
                       QVariantList{t.destino, t.salaDestino} + ids);
            // the money taken for the lines follows them, to the session the new owner's window keeps
            const int sesionDestino = t.usuarioDestino == t.idUsuario ? t.sesion : sesion_venta::Contador(t.usuarioDestino);
            EjecutarEn(con,
                       QStringLiteral("UPDATE temp_pagos SET nu_factura = ?, id_usuario = ?, sesion = ?, id_sala = ? "
                                      "WHERE id_usuario = ? AND sesion = ? AND nu_factura = ? AND id_sala = ?"),
                       {t.destino, t.usuarioDestino, sesionDestino, t.salaDestino, t.idUsuario, t.sesion, t.origen, t.sala});
        }
        // Looked up after the update, so it sees what is really left, from any waiter. When only
        // the waiter changed, the moved lines themselves keep the table occupied.
        const bool quedan =
            !ConsultarEn(con, QStringLiteral("SELECT 1 FROM ventasmesas WHERE nu_factura = ? AND id_sala = ? LIMIT 1"),
                         {t.origen, t.sala})
                 .eof();
        if (!quedan)
            EjecutarEn(con, QStringLiteral("UPDATE mesas SET estatus = 0 WHERE numero = ? AND id_sala = ?"), {t.origen, t.sala});
        if (!ids.isEmpty())
            EjecutarEn(con, QStringLiteral("UPDATE mesas SET estatus = 1 WHERE numero = ? AND id_sala = ?"),
                       {t.destino, t.salaDestino});
        tx.confirmar();
        // Written only after the commit, and left untouched when the destination does not exist.
        // Hecho with 0 means the waiter had no lines there.
        if (movidas)
            *movidas = int(ids.size());
        return ResultadoTraslado::Hecho;
    });
}
}
