#include "documentos/contadores.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"

namespace contadores {
namespace {

void exigirSerie(const BloqueoNumeracion &b, const QString &serie)
{
    if (b.serie() != serie)
        throw ErrorBD(QStringLiteral("La numeración de %1 se tomó sin su bloqueo.").arg(serie), QStringLiteral("TQ"));
}

// A number taken in one round trip, inside the document's transaction: `cuerpo` raises the counter
// row with LAST_INSERT_ID(numero + 1) and sets tq_n to the number taken; where it finds no row it
// creates one, and the number is 1 (tq_n's start). Two terminals that find no row at once do not
// both create it: the session's REPEATABLE READ (see conexiones) makes the second wait for the
// first's new row, or die of a deadlock that the completion presses again. At READ COMMITTED both
// would create a row and both take the first number.
int enUnaIda(const QString &con, const QString &cuerpo, const QVariantList &valores = {})
{
    return int(EjecutarEn(con,
                          QStringLiteral("BEGIN NOT ATOMIC DECLARE tq_n BIGINT DEFAULT 1; ") + cuerpo
                              + QStringLiteral(" SELECT tq_n AS n; END"),
                          valores)
                   .entero(QStringLiteral("n")));
}

const char *tabla(Serie s)
{
    switch (s) {
    case Serie::Cotizacion: return "nu_cotizacion";
    case Serie::Procedimiento: return "nu_procedimiento";
    case Serie::FacturaPorCobrar: return "nu_facturaporcobrar";
    }
    return "nu_cotizacion";
}
} // namespace

int TomarFactura(const QString &idUsuario, bool variasImpresoras, const QString &con, const QString &claveFilas)
{
    // the rows written before under the invoice's key, numbered in the same round trip, each table through
    // its key on the document's key: a scan of a small table would lock the other tills' rows too
    QString filas;
    QVariantList deLasFilas;
    if (!claveFilas.isEmpty())
        for (const char *t : {"ventas", "ventas_productos", "pagos", "depositos"}) {
            filas +=
                QStringLiteral(" UPDATE %1 FORCE INDEX (clave) SET nu_factura = tq_n WHERE clave = ?;").arg(QLatin1String(t));
            deLasFilas << claveFilas;
        }
    if (variasImpresoras)
        // A user's first invoice creates the user's row. A second terminal creating the same row at once
        // waits for this one's commit and then finds the row, or dies of a deadlock and is pressed again by
        // the completion: never two rows, never two 1s. The session's REPEATABLE READ (see conexiones)
        // gives the gap locks that make two creations wait for each other; the existence test is a
        // locking read of its own, so a terminal that comes while another holds the user's new row waits
        // for that commit and raises the row it finds, even in a session at READ COMMITTED.
        return enUnaIda(
            con,
            QStringLiteral("UPDATE nu_factura SET numero = LAST_INSERT_ID(numero + 1) WHERE id_usuario = ?; "
                           "IF ROW_COUNT() > 0 THEN SET tq_n = LAST_INSERT_ID(); "
                           "ELSE SELECT COALESCE(MAX(nu_factura), 0) + 1 INTO tq_n FROM facturas WHERE id_usuario = ?; "
                           "INSERT INTO nu_factura (numero, id_usuario) SELECT tq_n, ? FROM DUAL WHERE NOT EXISTS "
                           "(SELECT 1 FROM nu_factura WHERE id_usuario = ? LOCK IN SHARE MODE); "
                           "IF ROW_COUNT() = 0 THEN "
                           "UPDATE nu_factura SET numero = LAST_INSERT_ID(numero + 1) WHERE id_usuario = ?; "
                           "SET tq_n = LAST_INSERT_ID(); END IF; END IF;")
                + filas,
            QVariantList{idUsuario, idUsuario, idUsuario, idUsuario, idUsuario} + deLasFilas);
    // the first row's number serves everybody; rows left from a time with one printer per user follow it,
    // and the first invoice after that time goes on above the highest of them (every row locked first, in
    // one order, as the rows' update below locks them anyway)
    return enUnaIda(con,
                    QStringLiteral("SELECT COALESCE(MAX(numero), 0) INTO tq_n FROM nu_factura FOR UPDATE; "
                                   "UPDATE nu_factura SET numero = LAST_INSERT_ID(GREATEST(numero, tq_n) + 1) "
                                   "ORDER BY id_numero LIMIT 1; "
                                   "IF ROW_COUNT() > 0 THEN SET tq_n = LAST_INSERT_ID(); "
                                   "UPDATE nu_factura SET numero = tq_n WHERE numero <> tq_n; "
                                   "ELSE INSERT INTO nu_factura (numero, id_usuario) VALUES (1, ?); SET tq_n = 1; END IF;")
                        + filas,
                    QVariantList{idUsuario} + deLasFilas);
}

int FacturaPropuesta(const QString &idUsuario, bool variasImpresoras, const QString &con)
{
    Recordset r = variasImpresoras
        ? ConsultarEn(con, QStringLiteral("SELECT numero FROM nu_factura WHERE id_usuario = ? ORDER BY id_numero LIMIT 1"),
                      {idUsuario})
        : ConsultarEn(con, QStringLiteral("SELECT MAX(numero) AS numero FROM nu_factura HAVING COUNT(*) > 0"));
    if (!r.eof())
        return int(r.entero(QStringLiteral("numero"))) + 1;
    // a missing counter is created at the last number used, so the number shown is the next one taken; a
    // window of another terminal loading at the same moment must not create a second row
    if (variasImpresoras) {
        const qint64 ultimo =
            ConsultarEn(con, QStringLiteral("SELECT COALESCE(MAX(nu_factura), 0) AS n FROM facturas WHERE id_usuario = ?"),
                        {idUsuario})
                .entero(QStringLiteral("n"));
        EjecutarEn(con,
                   QStringLiteral("INSERT INTO nu_factura (numero, id_usuario) SELECT ?, ? FROM DUAL "
                                  "WHERE NOT EXISTS (SELECT 1 FROM nu_factura WHERE id_usuario = ?)"),
                   {ultimo, idUsuario, idUsuario});
        return int(ultimo) + 1;
    }
    EjecutarEn(con,
               QStringLiteral("INSERT INTO nu_factura (numero, id_usuario) SELECT 0, ? FROM DUAL "
                              "WHERE NOT EXISTS (SELECT 1 FROM nu_factura)"),
               {idUsuario});
    return 1;
}

int TomarEntrega(const QString &con)
{
    return enUnaIda(con,
                    QStringLiteral("UPDATE nu_entrega SET numero = LAST_INSERT_ID(numero + 1) ORDER BY id_nu_entrega LIMIT 1; "
                                   "IF ROW_COUNT() > 0 THEN SET tq_n = LAST_INSERT_ID(); "
                                   "ELSE INSERT INTO nu_entrega (numero) VALUES (1); END IF;"));
}

int TomarRecibo(const QString &con)
{
    // the row holds the number the next receipt carries
    return enUnaIda(con,
                    QStringLiteral("UPDATE nu_recibo SET numero = LAST_INSERT_ID(numero) + 1 ORDER BY id_numero LIMIT 1; "
                                   "IF ROW_COUNT() > 0 THEN SET tq_n = LAST_INSERT_ID(); "
                                   "ELSE INSERT INTO nu_recibo (numero) VALUES (2); END IF;"));
}

EntregaYRecibo EntregaYReciboPropuestos(const QString &con)
{
    // without a counter row, the first of each: a note's row holds the last number used, a receipt's
    // the next
    const Recordset r = ConsultarEn(
        con,
        QStringLiteral("SELECT COALESCE((SELECT numero + 1 FROM nu_entrega ORDER BY id_nu_entrega LIMIT 1), 1) "
                       "AS entrega, COALESCE((SELECT numero FROM nu_recibo ORDER BY id_numero LIMIT 1), 1) AS recibo"));
    return {int(r.entero(QStringLiteral("entrega"))), int(r.entero(QStringLiteral("recibo")))};
}

int Tomar(Serie serie, const QString &con)
{
    // the table names are the program's own constants
    return enUnaIda(con,
                    QStringLiteral("UPDATE %1 SET numero = LAST_INSERT_ID(numero + 1) ORDER BY numero DESC LIMIT 1; "
                                   "IF ROW_COUNT() > 0 THEN SET tq_n = LAST_INSERT_ID(); "
                                   "ELSE INSERT INTO %1 (numero) VALUES (1); END IF;")
                        .arg(QString::fromLatin1(tabla(serie))));
}

int Propuesto(Serie serie, const QString &con)
{
    Recordset r = ConsultarEn(con, QStringLiteral("SELECT MAX(numero) AS n FROM %1").arg(QString::fromLatin1(tabla(serie))));
    return int(r.entero(QStringLiteral("n"))) + 1;
}

int SiguientePedido(const BloqueoNumeracion &b)
{
    exigirSerie(b, SeriePedidos);
    return PedidoPropuesto(b.conexion());
}

int PedidoPropuesto(const QString &con)
{
    return int(
        ConsultarEn(con, QStringLiteral("SELECT COALESCE(MAX(id_pedido), 0) + 1 AS n FROM pedidos")).entero(QStringLiteral("n")));
}

int SiguienteNotaCredito(const BloqueoNumeracion &b)
{
    exigirSerie(b, SerieNotasCredito);
    return int(ConsultarEn(b.conexion(),
                           QStringLiteral("SELECT GREATEST(COALESCE((SELECT MAX(nu_factura) FROM ventas WHERE id_tpv = ?), 0), "
                                          "COALESCE((SELECT MAX(CAST(nu_nota_credito AS UNSIGNED)) FROM libro_ventas "
                                          "WHERE id_tipo_transaccion = ?), 0)) + 1 AS n"),
                           {codigos::documento::NotaCredito, codigos::transaccionLibro::NotaCredito})
                   .entero(QStringLiteral("n")));
}

namespace {
QString mesDelLibro(int mes) { return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')); }
} // namespace

int SiguienteOperacionLibro(int anio, int mes, const QString &con)
{
    // The month's counter row raised; a month with none yet starts it from the book's rows, read as
    // committed (a locking read, whatever this transaction saw before). Two terminals starting one month
    // at once: the second waits for the first's row, finds it there, and raises it.
    return enUnaIda(con,
                    QStringLiteral("UPDATE nu_libro_ventas SET numero = LAST_INSERT_ID(numero + 1) WHERE anio = ? AND mes = ?; "
                                   "IF ROW_COUNT() > 0 THEN SET tq_n = LAST_INSERT_ID(); "
                                   "ELSE SET tq_n = 1 + (SELECT COALESCE(MAX(nu_operacion), 0) FROM libro_ventas "
                                   "WHERE mes = ? AND YEAR(fecha) = ? LOCK IN SHARE MODE); "
                                   "INSERT INTO nu_libro_ventas (anio, mes, numero) VALUES (?, ?, tq_n) "
                                   "ON DUPLICATE KEY UPDATE numero = numero; "
                                   "IF ROW_COUNT() = 0 THEN "
                                   "UPDATE nu_libro_ventas SET numero = LAST_INSERT_ID(numero + 1) WHERE anio = ? AND mes = ?; "
                                   "SET tq_n = LAST_INSERT_ID(); END IF; END IF;"),
                    {anio, mes, mesDelLibro(mes), anio, anio, mes, anio, mes});
}

int OperacionLibroPropuesta(int anio, int mes, const QString &con)
{
    // the same month of another year starts again at 1
    return int(
        ConsultarEn(con,
                    QStringLiteral("SELECT GREATEST(COALESCE((SELECT numero FROM nu_libro_ventas WHERE anio = ? AND mes = ?), "
                                   "0), COALESCE((SELECT MAX(nu_operacion) FROM libro_ventas WHERE mes = ? AND "
                                   "YEAR(fecha) = ?), 0)) + 1 AS n"),
                    {anio, mes, mesDelLibro(mes), anio})
            .entero(QStringLiteral("n")));
}

void DevolverOperacionLibro(int anio, int mes, int numero, const QString &con)
{
    EjecutarEn(con, QStringLiteral("UPDATE nu_libro_ventas SET numero = numero - 1 WHERE anio = ? AND mes = ? AND numero = ?"),
               {anio, mes, numero});
}

BloqueoNumeracion::BloqueoNumeracion(const QString &serie, const QString &con)
    : BloqueoServidor(QStringLiteral("numeracion.") + serie, con, 10,
                      QStringLiteral("Otro usuario está guardando un documento; intente de nuevo.")),
      m_serie(serie), m_conexion(con)
{}
} // namespace contadores
