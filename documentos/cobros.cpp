#include "documentos/cobros.h"
#include "documentos/recuperados.h"

#include "core/codigos.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "core/datos/conexiones.h"

#include <QHash>

namespace cobros {

std::optional<int> BancoDelModo(int idModoPago, const QString &con)
{
    const Recordset b = ConsultarEn(
        con, QStringLiteral("SELECT id_banco FROM bancos WHERE id_modopago = ? ORDER BY id_banco LIMIT 1"), {idModoPago});
    if (b.eof())
        return std::nullopt;
    return int(b.entero(QStringLiteral("id_banco")));
}

void BorrarDeposito(const QVariant &monto, const QVariant &fecha, const QVariant &banco, const QString &realizado,
                    const QVariant &numero, const QString &con, const QString &clave)
{
    // a deposit stored before deposits carried the key has none: it is found as before
    if (!clave.isEmpty()
        && EjecutarEn(
               con,
               QStringLiteral("DELETE FROM depositos WHERE clave = ? AND monto = ? AND id_banco = ? ORDER BY id DESC LIMIT 1"),
               {clave, monto, banco})
                .filasAfectadas()
            > 0)
        return;
    EjecutarEn(con,
               QStringLiteral("DELETE FROM depositos WHERE monto = ? AND fecha = ? AND id_banco = ? AND realizado = ? "
                              "AND nu_factura = ? AND clave IS NULL ORDER BY id DESC LIMIT 1"),
               {monto, fecha, banco, realizado, numero});
}

void GuardarDeposito(double monto, const QDate &fecha, int banco, const QString &realizado, int numero, const QString &con)
{
    EjecutarEn(con,
               QStringLiteral("INSERT INTO depositos (monto, fecha, id_banco, realizado, nu_factura) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {Centimos(monto), fecha, banco, realizado, numero});
}

Pago PagoDe(const PagoVenta &p)
{
    return {p.idModoPago, p.divisa,      p.monto,        p.referencia, p.idBanco, p.correo,
            p.envia,      p.montoDivisa, p.bancoDelModo, p.anticipo,   p.igtf,    p.igtfDivisa};
}

QString ModoDeLosPagos(const QVector<PagoVenta> &pagos, const QString &con)
{
    if (pagos.isEmpty())
        return {};
    if (!pagos.last().nombreModo.isEmpty())
        return pagos.last().nombreModo;
    const Recordset modo =
        ConsultarEn(con, QStringLiteral("SELECT modo FROM modospagos WHERE id_modopago = ?"), {pagos.last().idModoPago});
    return modo.eof() ? QString() : modo.texto(QStringLiteral("modo"));
}

void GuardarPagos(const QVector<Pago> &pagos, const Destino &d, const QString &con)
{
    // the bank of every local-currency mode not read with its payment, at once: the lowest id linked to
    // it, as BancoDelModo finds it
    QVariantList modos;
    for (const Pago &p : pagos)
        if (p.divisa != codigos::divisa::Extranjera && !p.bancoDelModo && !modos.contains(p.idModoPago))
            modos << p.idModoPago;
    QHash<int, int> bancoDelModo;
    if (!modos.isEmpty())
        for (Recordset b = ConsultarEn(con,
                                       QStringLiteral("SELECT id_modopago, MIN(id_banco) AS id_banco FROM bancos "
                                                      "WHERE id_modopago IN (%1) GROUP BY id_modopago")
                                           .arg(conexiones::signos(modos.size())),
                                       modos);
             !b.eof(); b.MoveNext())
            bancoDelModo.insert(int(b.entero(QStringLiteral("id_modopago"))), int(b.entero(QStringLiteral("id_banco"))));

    QVariantList depositos, filas;
    for (const Pago &p : pagos) {
        // money another document already stored, and the day it was taken counted
        if (p.anticipo)
            continue;
        double monto = p.monto;
        // what it counted for in local money, as the checkout took it
        const double local = Centimos(p.monto);
        int banco = p.banco;
        // money is kept in cents of its own currency, and a payment that comes to no cent is no payment:
        // a recalled note with nothing paid brings a 0 along, which would show as money taken
        if (p.divisa == codigos::divisa::Extranjera) {
            monto = DivisaDelPago(monto, p.montoDivisa, d.tasa);
            if (monto == 0)
                continue;
        } else {
            if (Centimos(monto) == 0)
                continue;
            // money in local currency goes to the bank linked to its payment mode, when there is one
            const int delModo = p.bancoDelModo ? *p.bancoDelModo : bancoDelModo.value(p.idModoPago, 0);
            if (delModo != 0)
                banco = delModo;
            monto = Centimos(monto);
            depositos << Centimos(monto) << d.fecha << banco << d.realizado << d.numero
                      << (d.clave.isEmpty() ? QVariant() : QVariant(d.clave));
        }
        filas << d.numero << monto << d.cedula << d.idUsuario << p.idModoPago << d.fecha << p.referencia << banco << p.correo
              << p.envia << d.tipo << d.turno;
        // the IGTF as the checkout charged it, and the money kept for it in the payment's currency
        filas << Centimos(p.igtf) << Centimos(p.igtfDivisa) << local << (d.clave.isEmpty() ? QVariant() : QVariant(d.clave));
    }
    conexiones::insertarFilas(con, QStringLiteral("INSERT INTO depositos (monto, fecha, id_banco, realizado, nu_factura, clave)"),
                              6, depositos);
    conexiones::insertarFilas(con,
                              QStringLiteral("INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, "
                                             "nu_referencia, id_banco, correo, envia, tipo, turno, igtf, igtf_divisa, "
                                             "monto_local, clave)"),
                              16, filas);
}

namespace {
// A document's payments: those carrying its head's key (`origen`: the document whose key it is), or for
// a document stored before payments carried it, those of its number, kind and customer (and user).
QVector<PagoGuardado> pagosGuardados(const QString &tabla, recuperados::Origen::Tipo origen, qint64 numero, const QString &cedula,
                                     int tipo, const QString &con, const std::optional<QString> &idUsuario = std::nullopt)
{
    QVector<PagoGuardado> r;
    QVariantList valores{numero, tipo, cedula};
    if (idUsuario)
        valores << *idUsuario;
    recuperados::Lineas donde{QStringLiteral("p.nu_factura = ? AND p.tipo = ? AND p.cedula = ?")
                                  + (idUsuario ? QStringLiteral(" AND p.id_usuario = ?") : QString()),
                              valores};
    donde = recuperados::PorClave(recuperados::ClaveDe({origen, numero}, con), tabla, QStringLiteral("p"), donde, con);
    for (Recordset p =
             ConsultarEn(con,
                         QStringLiteral("SELECT p.id_pago, p.id_modopago, COALESCE(m.divisa, 0) AS divisa, "
                                        "COALESCE(m.modo, '') AS modo, p.monto, p.fecha, p.nu_referencia, p.id_banco, "
                                        "p.correo, p.envia, p.monto_local, p.igtf, p.igtf_divisa, p.clave FROM %1 p LEFT JOIN "
                                        "modospagos m ON m.id_modopago = p.id_modopago WHERE %2 ORDER BY p.id_pago")
                             .arg(tabla, donde.condicion),
                         donde.valores);
         !p.eof(); p.MoveNext())
        r.append({p.entero(QStringLiteral("id_pago")), int(p.entero(QStringLiteral("id_modopago"))),
                  int(p.entero(QStringLiteral("divisa"))), p.texto(QStringLiteral("modo")), p.numero(QStringLiteral("monto")),
                  p.valor(QStringLiteral("fecha")).toDate(), p.texto(QStringLiteral("nu_referencia")),
                  int(p.entero(QStringLiteral("id_banco"))), p.texto(QStringLiteral("correo")), p.texto(QStringLiteral("envia")),
                  p.numero(QStringLiteral("igtf")), p.numero(QStringLiteral("igtf_divisa")),
                  p.numero(QStringLiteral("monto_local")), p.texto(QStringLiteral("clave"))});
    return r;
}
} // namespace

double DivisaDelPago(double monto, double montoDivisa, double tasa)
{
    return montoDivisa > 0 ? Centimos(montoDivisa) : dinero::Local(monto).ConvertirO0(tasa).valor();
}

DineroNota DineroDeNota(qint64 numero, const QString &cedula, const QString &con)
{
    DineroNota d;
    d.anticipo = pagosGuardados(QStringLiteral("pagos"), recuperados::Origen::NotaEntrega, numero, cedula,
                                codigos::documentoPago::NotaEntrega, con);
    d.abonos = pagosGuardados(QStringLiteral("pagos_abonos"), recuperados::Origen::NotaEntrega, numero, cedula,
                              codigos::documentoPago::Recibo, con);
    // the note wrote its sum only when something was paid, in the same transaction, so before any
    // instalment could be taken
    if (!d.anticipo.isEmpty() && !d.abonos.isEmpty() && d.abonos.first().idModoPago == kModoAbonoNota)
        d.abonos.removeFirst();
    return d;
}
QVector<PagoGuardado> AbonosDeFacturaPorCobrar(qint64 numero, const QString &cedula, const QString &con)
{
    return pagosGuardados(QStringLiteral("pagos_abonos"), recuperados::Origen::FacturaPorCobrar, numero, cedula,
                          codigos::documentoPago::FacturaPorCobrar, con);
}

QVector<PagoGuardado> PagosDePedido(qint64 numero, const QString &cedula, const QString &idUsuario, const QString &con)
{
    return pagosGuardados(QStringLiteral("pagos"), recuperados::Origen::Pedido, numero, cedula, codigos::documentoPago::Factura,
                          con, idUsuario);
}
} // namespace cobros
