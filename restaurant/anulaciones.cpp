/*
 * Takes dishes off a restaurant table by deleting their ventasmesas rows, and either gives the
 * stock back or writes them to productos_eliminados as waste. The operations on one line go
 * through conLinea, which locks the table, opens the transaction, deletes the row and then runs
 * the action it was handed: devolver returns stock, registrar records waste. The two that work on
 * several lines read them first with FOR UPDATE, in id order. Of these, AnularMesa takes its own
 * lock and transaction, while RetirarPlatosDe relies on its caller's.
 */
#include "restaurant/anulaciones.h"
#include "core/codigos.h"
#include "documentos/deshacer.h"
#include "documentos/existencias.h"
#include "core/datos/conexiones.h"
#include "documentos/transacciones.h"
#include "restaurant/bloqueo_mesa.h"
#include "restaurant/mesas.h"

#include <optional>

namespace anulaciones {
namespace {

// A copy of the stored row, so the action can still use its product, quantity and table after the
// row itself is deleted.
struct Linea {
    qint64 id = 0;
    QString codigo;
    double cantidad = 0;
    int mesa = 0;
};

// The query behind r must select these four columns, as the three line queries below do.
Linea leerLinea(const Recordset &r)
{
    return {r.entero(QStringLiteral("id_tempventa")), r.texto(QStringLiteral("cod_producto")),
            r.numero(QStringLiteral("cantidad")), int(r.entero(QStringLiteral("nu_factura")))};
}

// 0 when the product is gone.
int tipoDe(const QString &codigo, const QString &con)
{
    return int(ConsultarEn(con, QStringLiteral("SELECT id_tipoproducto FROM productos WHERE cod_producto = ? LIMIT 1"), {codigo})
                   .entero(QStringLiteral("id_tipoproducto")));
}

// Deletes the line by its id; true when this transaction is the one that took it off.
bool borrarLinea(qint64 id, const QString &con)
{
    EjecutarEn(con, QStringLiteral("DELETE FROM ventasmesas WHERE id_tempventa = ? LIMIT 1"), {id});
    // LIMIT 1 makes the count 1 or 0. On 0 the callers skip the stock or waste step, so one dish
    // is not given back twice.
    return conexiones::filasAfectadas(con) == 1;
}

// The line is found by its id whichever waiter it belongs to; its table is locked, then the line is read
// again under the lock: a line another terminal moved meanwhile is followed to its new table.
template <class F> bool conLinea(qint64 idLinea, int sala, const QString &con, F accion)
{
    for (;;) {
        const Recordset donde = ConsultarEn(
            con, QStringLiteral("SELECT nu_factura FROM ventasmesas WHERE id_tempventa = ? AND id_sala = ?"), {idLinea, sala});
        if (donde.eof())
            return false;
        const int mesa = int(donde.entero(QStringLiteral("nu_factura")));
        // Taken outside the retried block, so the table stays held while the transaction is
        // repeated.
        const BloqueoMesa bloqueo(sala, mesa, con);
        const std::optional<bool> hecho = transacciones::ConReintentos([&]() -> std::optional<bool> {
            Transaccion tx(con);
            const Recordset r =
                EjecutarEn(con,
                           QStringLiteral("SELECT id_tempventa, cod_producto, cantidad, nu_factura FROM ventasmesas "
                                          "WHERE id_tempventa = ? AND id_sala = ? FOR UPDATE"),
                           {idLinea, sala});
            if (r.eof())
                return false;
            const Linea l = leerLinea(r);
            // The lock held is for the old table, so nothing may be written: the empty result
            // leaves the transaction unconfirmed and sends the loop round again.
            if (l.mesa != mesa)
                return std::nullopt;
            if (!borrarLinea(l.id, con))
                return false;
            // Runs after the delete and before the confirm: an exception here leaves the deletion
            // unconfirmed too, and RetirarPlato's search for remaining lines no longer finds this
            // one.
            accion(l);
            tx.confirmar();
            return true;
        });
        if (hecho)
            return *hecho;
    }
}

// Writes one waste row per product, or per recipe component for a composite: a line of 2 whose
// recipe takes 0.25 of a component records 0.5 of it. It opens no transaction, so it must run
// inside the caller's.
void registrar(const Linea &l, int mesa, const Registro &r, const QString &con)
{
    QVector<existencias::Movimiento> filas;
    if (tipoDe(l.codigo, con) == codigos::tipoProducto::Compuesto) {
        // a recipe without rows records nothing for its line
        for (const existencias::Componente &c : existencias::Componentes(l.codigo, con))
            filas.append({c.codigo, l.cantidad * c.cantidad});
    } else {
        filas.append({l.codigo, l.cantidad});
    }
    for (const existencias::Movimiento &f : filas)
        EjecutarEn(
            con,
            QStringLiteral("INSERT INTO productos_eliminados (cod_producto, cantidad, fecha, hora, id_usuario, mesa, turno, rif, "
                           "id_usuarioe) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {f.codigo, f.cantidad, r.momento.date(), r.momento.time().toString(QStringLiteral("hh:mm:ss")), r.idUsuario,
             QString::number(mesa), r.turno, r.rif, r.idUsuario});
}
}

namespace {
// What adding the deleted line took goes back, as the table recorded it, and its component rows go: a
// composite's own component rows (as swaps left them, whatever its recipe says now), a product its
// quantity, anything else nothing.
void devolver(const Linea &l, const QString &con)
{
    // The pc_mesas quantities are returned as stored, without multiplying by the line's quantity,
    // unlike the recipe quantities in registrar. They have to be read before the DELETE below
    // removes them.
    deshacer::Registro tomado;
    bool conComponentes = false;
    for (Recordset c = EjecutarEn(
             con, QStringLiteral("SELECT cod_producto, cantidad FROM pc_mesas WHERE id_tempventa = ? FOR UPDATE"), {l.id});
         !c.eof(); c.MoveNext()) {
        tomado.movidos.append({c.texto(QStringLiteral("cod_producto")), c.numero(QStringLiteral("cantidad"))});
        conComponentes = true;
    }
    // The product's own quantity goes back only when no component rows were found, so a line is
    // never returned both as itself and as its components. A composite without rows gives back
    // nothing.
    if (!conComponentes && tipoDe(l.codigo, con) == codigos::tipoProducto::Producto)
        tomado.movidos.append({l.codigo, l.cantidad});
    EjecutarEn(con, QStringLiteral("DELETE FROM pc_mesas WHERE id_tempventa = ?"), {l.id});
    deshacer::Deshacer(tomado, con);
}
}

bool AnularItem(qint64 idLinea, int sala, const QString &con)
{
    return conLinea(idLinea, sala, con, [&](const Linea &l) { devolver(l, con); });
}

bool RetirarPlato(qint64 idLinea, int sala, const QString &con)
{
    return conLinea(idLinea, sala, con, [&](const Linea &l) {
        devolver(l, con);
        // The search covers the lines of every waiter, so the table is set free only when the dish
        // just deleted was its last.
        if (ConsultarEn(con, QStringLiteral("SELECT 1 FROM ventasmesas WHERE nu_factura = ? AND id_sala = ? LIMIT 1"),
                        {l.mesa, sala})
                .eof())
            EjecutarEn(con, QStringLiteral("UPDATE mesas SET estatus = 0 WHERE numero = ? AND id_sala = ?"), {l.mesa, sala});
    });
}

int RetirarPlatosDe(const QString &idUsuario, int mesa, int sala, const QString &con)
{
    // The rows are copied out before any is deleted, so the loop that changes the table does not
    // run over an open reading of it.
    QVector<Linea> lineas;
    for (Recordset l = EjecutarEn(con,
                                  QStringLiteral("SELECT id_tempventa, cod_producto, cantidad, nu_factura FROM ventasmesas "
                                                 "WHERE id_usuario = ? AND nu_factura = ? AND id_sala = ? "
                                                 "ORDER BY id_tempventa FOR UPDATE"),
                                  {idUsuario, mesa, sala});
         !l.eof(); l.MoveNext())
        lineas.append(leerLinea(l));
    for (const Linea &l : lineas)
        if (borrarLinea(l.id, con))
            devolver(l, con);
    // Lines of another waiter keep the table occupied. With no lines found for this waiter the
    // check still runs, and an empty table is set free.
    if (ConsultarEn(con, QStringLiteral("SELECT 1 FROM ventasmesas WHERE nu_factura = ? AND id_sala = ? LIMIT 1"), {mesa, sala})
            .eof())
        EjecutarEn(con, QStringLiteral("UPDATE mesas SET estatus = 0 WHERE numero = ? AND id_sala = ?"), {mesa, sala});
    return int(lineas.size());
}

bool Merma(qint64 idLinea, int sala, const Registro &r, const QString &con)
{
    // Uses the table read under the lock, so the waste is booked to the table where the line
    // really was.
    return conLinea(idLinea, sala, con, [&](const Linea &l) { registrar(l, l.mesa, r, con); });
}

int AnularMesa(int mesa, int sala, const Registro &r, const QString &con)
{
    // Held across all the retries, so between two attempts no other terminal that takes this lock
    // can change the table.
    const BloqueoMesa bloqueo(sala, mesa, con);
    return transacciones::ConReintentos([&] {
        Transaccion tx(con);
        // Declared inside the retried block: a repeated attempt starts from an empty list and
        // neither records nor counts a line twice.
        QVector<Linea> lineas;
        for (Recordset l = EjecutarEn(con,
                                      QStringLiteral("SELECT id_tempventa, cod_producto, cantidad, nu_factura FROM ventasmesas "
                                                     "WHERE nu_factura = ? AND id_sala = ? ORDER BY id_tempventa FOR UPDATE"),
                                      {mesa, sala});
             !l.eof(); l.MoveNext())
            lineas.append(leerLinea(l));
        // the lines are this transaction's since they were read: each is recorded, then the table goes
        // whole, with the payments taken for it
        for (const Linea &l : lineas)
            registrar(l, mesa, r, con);
        mesas::Liberar(mesa, sala, con);
        tx.confirmar();
        return int(lineas.size());
    });
}
}
