/*
 * Hands out document numbers in two ways. Invoices, delivery notes and receipts advance a counter
 * row with an UPDATE that leaves the number in LAST_INSERT_ID, which is then read back on the same
 * connection; a missing row is created on the way. Orders and sales-book operations have no
 * counter and take the greatest stored number plus 1, so their callers must hold a
 * BloqueoNumeracion. The proposal functions work out the same number without advancing anything.
 */
#include "sales/contadores.h"

namespace contadores {
namespace {
Recordset sql(const QString &con, const QString &texto, const QVariantList &valores = {})
{
    return conexiones::ejecutar(con, texto, valores, false);
}

// Must run on the connection of the UPDATE, since the server keeps LAST_INSERT_ID per connection.
int ultimo(const QString &con) { return conexiones::ultimoId(con).toInt(); }
} // namespace

int TomarFactura(const QString &idUsuario, bool variasImpresoras, const QString &con)
{
    if (variasImpresoras) {
        sql(con, QStringLiteral("UPDATE nu_factura SET numero = LAST_INSERT_ID(numero + 1) WHERE id_usuario = ?"),
            {idUsuario});
        // No row touched means the user has no counter yet: it starts at 1, which is also the
        // number returned.
        if (conexiones::filasAfectadas(con) > 0)
            return ultimo(con);
        sql(con, QStringLiteral("INSERT INTO nu_factura (numero, id_usuario) VALUES (1, ?)"), {idUsuario});
        return 1;
    }
    sql(con, QStringLiteral("UPDATE nu_factura SET numero = LAST_INSERT_ID(numero + 1) ORDER BY id_numero LIMIT 1"));
    if (conexiones::filasAfectadas(con) == 0) {
        sql(con, QStringLiteral("INSERT INTO nu_factura (numero, id_usuario) VALUES (1, ?)"), {idUsuario});
        return 1;
    }
    const int n = ultimo(con);
    // rows left from a time with one printer per user follow the shared number
    sql(con, QStringLiteral("UPDATE nu_factura SET numero = ? WHERE numero <> ?"), {n, n});
    return n;
}

// Answers the stored number plus 1: with 41 stored it gives 42. With no row it inserts one holding
// 0, so this call can write; the next TomarFactura raises that 0 to the 1 proposed here.
int FacturaPropuesta(const QString &idUsuario, bool variasImpresoras, const QString &con)
{
    Recordset r = variasImpresoras
        ? sql(con, QStringLiteral("SELECT numero FROM nu_factura WHERE id_usuario = ? ORDER BY id_numero LIMIT 1"),
              {idUsuario})
        : sql(con, QStringLiteral("SELECT numero FROM nu_factura ORDER BY id_numero LIMIT 1"));
    if (r.eof()) {
        sql(con, QStringLiteral("INSERT INTO nu_factura (numero, id_usuario) VALUES (0, ?)"), {idUsuario});
        return 1;
    }
    return int(r.entero(QStringLiteral("numero"))) + 1;
}

int TomarEntrega(const QString &con)
{
    sql(con, QStringLiteral("UPDATE nu_entrega SET numero = LAST_INSERT_ID(numero + 1) ORDER BY id_nu_entrega LIMIT 1"));
    if (conexiones::filasAfectadas(con) == 0) {
        sql(con, QStringLiteral("INSERT INTO nu_entrega (numero) VALUES (1)"));
        return 1;
    }
    return ultimo(con);
}

int EntregaPropuesta(const QString &con)
{
    Recordset r = sql(con, QStringLiteral("SELECT numero FROM nu_entrega ORDER BY id_nu_entrega LIMIT 1"));
    return r.eof() ? 1 : int(r.entero(QStringLiteral("numero"))) + 1;
}

// The +1 stands outside LAST_INSERT_ID, so the old value is returned while the row moves on: 7
// stored gives receipt 7 and leaves 8. That is why a new row starts at 2 when receipt 1 is handed
// out.
int TomarRecibo(const QString &con)
{
    sql(con, QStringLiteral("UPDATE nu_recibo SET numero = LAST_INSERT_ID(numero) + 1 ORDER BY id_numero LIMIT 1"));
    if (conexiones::filasAfectadas(con) == 0) {
        sql(con, QStringLiteral("INSERT INTO nu_recibo (numero) VALUES (2)"));
        return 1;
    }
    return ultimo(con);
}

int ReciboPropuesto(const QString &con)
{
    Recordset r = sql(con, QStringLiteral("SELECT numero FROM nu_recibo ORDER BY id_numero LIMIT 1"));
    // No +1 here, unlike invoices and delivery notes: the row already holds the next number.
    return r.eof() ? 1 : int(r.entero(QStringLiteral("numero")));
}

int SiguientePedido(const QString &con)
{
    return int(sql(con, QStringLiteral("SELECT COALESCE(MAX(id_pedido), 0) + 1 AS n FROM pedidos")).entero(QStringLiteral("n")));
}

int PedidoPropuesto(const QString &con) { return SiguientePedido(con); }

// The month is compared as two-digit text, so 3 is sought as "03"; a month without operations
// gives 1.
int SiguienteOperacionLibro(int anio, int mes, const QString &con)
{
    // the same month of another year starts again at 1
    return int(sql(con,
                   QStringLiteral("SELECT COALESCE(MAX(nu_operacion), 0) + 1 AS n FROM libro_ventas "
                                  "WHERE mes = ? AND YEAR(fecha) = ?"),
                   {QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')), anio})
                   .entero(QStringLiteral("n")));
}

// The series is part of the lock's name, as in "numeracion.pedidos", so orders and the sales book
// don't wait for each other.
BloqueoNumeracion::BloqueoNumeracion(const QString &serie, const QString &con)
    : BloqueoServidor(QStringLiteral("numeracion.") + serie, con, 10,
                      QStringLiteral("Otro usuario está guardando un documento; intente de nuevo."))
{
}
} // namespace contadores
