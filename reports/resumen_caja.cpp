#include "reports/resumen_caja.h"
#include "core/caja/cierre_caja.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "core/utilidades.h"
#include "documentos/totales.h"

#include <QHash>

namespace resumen_caja {

namespace {

// The seller, days and, for the day and shift variants, the shift of a statement over `alias`.
QString filtro(const Consulta &c, const QString &alias, const QString &columnaFecha = QStringLiteral("fecha"))
{
    QString f = alias + QStringLiteral(".id_usuario = ? AND ") + alias + u'.' + columnaFecha + QStringLiteral(" BETWEEN ? AND ?");
    if (c.porTurno())
        f += QStringLiteral(" AND ") + alias + QStringLiteral(".turno = ?");
    return f;
}

QVariantList valores(const Consulta &c)
{
    QVariantList v{c.usuario, c.desde, c.hasta};
    if (c.porTurno())
        v.append(c.turno);
    return v;
}

double fondo(const Consulta &c)
{
    if (c.variante == Variante::Turno) {
        const Recordset r = Consultar(QStringLiteral("SELECT SUM(a.fondo) AS fondo FROM aperturas a WHERE ")
                                          + filtro(c, QStringLiteral("a"), QStringLiteral("fecha_apertura")),
                                      valores(c));
        return r.eof() ? 0 : r.numero(QStringLiteral("fondo"));
    }
    // the day's shift, or the first shift of the period
    const Recordset r = Consultar(QStringLiteral("SELECT a.fondo FROM aperturas a WHERE ")
                                      + filtro(c, QStringLiteral("a"), QStringLiteral("fecha_apertura"))
                                      + QStringLiteral(" ORDER BY a.fecha_apertura, a.turno, a.id_aperturas LIMIT 1"),
                                  valores(c));
    return r.eof() ? 0 : r.numero(QStringLiteral("fondo"));
}

// The rows of the modes whose sum is above zero, in the modes' order.
QList<Fila> filasDeModos(const QHash<qint64, double> &porModo)
{
    QList<Fila> filas;
    const Recordset modos = Consultar(QStringLiteral("SELECT id_modopago, modo, divisa FROM modospagos ORDER BY divisa, modo"));
    for (int i = 0; i < modos.RecordCount(); ++i) {
        const double monto = porModo.value(modos.valorEn(i, QStringLiteral("id_modopago")).toLongLong());
        if (monto > 0)
            filas.append({TipoFila::Modo, modos.valorEn(i, QStringLiteral("modo")).toString(), monto,
                          modos.valorEn(i, QStringLiteral("divisa")).toInt() == codigos::divisa::Extranjera});
    }
    return filas;
}

// The seller's sales with the IVA each line was sold at.
double baseMesonero(const Consulta &c, double porIva)
{
    QVariantList v{porIva};
    v += valores(c);
    const Recordset r = Consultar(
        QStringLiteral("SELECT SUM(") + dinero::SqlMontoVendido()
            + QStringLiteral(") AS totalventa FROM ventas v LEFT JOIN productos p ON p.cod_producto = v.cod_producto WHERE ")
            + filtro(c, QStringLiteral("v")),
        v);
    return r.eof() ? 0 : r.numero(QStringLiteral("totalventa"));
}

}

QString Fila::texto() const { return enDivisa ? totales::FormatoDivisa(monto) : totales::FormatoMoneda(monto); }

Configuracion leerConfiguracion()
{
    const DatosConfiguracion d = LeerConfiguracion();
    Configuracion c;
    c.porIva = d.porIva;
    c.igtf = d.igtf == 1;
    c.porIgtf = d.porIgtf;
    c.valorDivisa = d.tasa;
    c.mostrarDivisa = d.mostrarDivisa == 1;
    c.mesoneroActivo = LeerEntero(d.dato1) == 1;
    c.porcentajeMesonero = d.porMesonero;
    return c;
}

QList<Fila> calcular(const Consulta &c, const Configuracion &conf)
{
    QList<Fila> filas;
    // the fund is counted into the drawer in local money, and the waiter's share is of local sales
    filas.append(
        {TipoFila::Fondo, c.variante == Variante::Turno ? QStringLiteral("FONDOS") : QStringLiteral("FONDO"), fondo(c), false});
    if (conf.mesoneroActivo)
        filas.append({TipoFila::Mesonero, QStringLiteral("% MESONERO"),
                      baseMesonero(c, conf.porIva) * conf.porcentajeMesonero / 100, false});

    // The seller's takings per mode are the drawer's, as the shift closing counts them: the documents'
    // payments and the instalments collected (a foreign-currency payment with the money it kept for its
    // IGTF). The IGTF charged, as it was charged, counts every seller's payments except in the shift
    // summary.
    filas += sumasPorModo(c.usuario, c.desde, c.hasta, c.porTurno() ? std::optional<int>(c.turno) : std::nullopt);
    QVariantList v;
    QString igtf = QStringLiteral("1 = 1");
    if (c.variante == Variante::Turno) {
        igtf = QStringLiteral("p.id_usuario = ? AND p.turno = ?");
        v << c.usuario << c.turno;
    }
    v << c.desde << c.hasta;
    v += v;
    // the documents' payments and the instalments the till collected
    const Recordset cobrado =
        Consultar(QStringLiteral("SELECT SUM(igtf) AS igtf FROM (SELECT p.igtf FROM pagos p WHERE %1 AND p.fecha BETWEEN ? AND ? "
                                 "UNION ALL SELECT p.igtf FROM pagos_abonos p WHERE %1 AND p.fecha BETWEEN ? AND ? AND "
                                 "p.turno > 0) t")
                      .arg(igtf),
                  v);
    const double igtfCobrado = cobrado.eof() ? 0 : cobrado.numero(QStringLiteral("igtf"));

    // what was given back left the drawer: the takings less it are what the drawer holds
    const caja::NotasCredito notas =
        caja::notasCredito(c.usuario, c.desde, c.hasta, c.porTurno() ? std::optional<int>(c.turno) : std::nullopt, conf.porIva);
    if (notas.cantidad > 0)
        filas.append({TipoFila::NotasCredito, caja::textoNotasCredito(notas.cantidad), notas.total, false});

    if (conf.igtf)
        filas.append({TipoFila::Igtf, QStringLiteral("Pago IGTF"), Centimos(igtfCobrado), false});

    if (c.variante == Variante::Dia) {
        // notasentrega keeps its user id as text
        const Recordset r =
            Consultar(QStringLiteral("SELECT SUM(abono) AS abonos FROM notasentrega WHERE id_usuario = ? AND fecha = ?"),
                      {QString::number(c.usuario), c.desde});
        const double abonos = r.eof() ? 0 : r.numero(QStringLiteral("abonos"));
        // a delivery note's amounts, and what was paid on it, are in foreign currency
        if (abonos > 0)
            filas.append({TipoFila::Abonos, QStringLiteral("Abonos"), abonos, true});
    }
    return filas;
}

QList<Fila> sumasPorModo(qint64 usuario, const QDate &desde, const QDate &hasta, std::optional<int> turno)
{
    // the documents' payments and the instalments the till collected (those with a shift: a note's
    // record of what it was paid when issued has none, its payments count it), each in its mode's currency
    QVariantList v{usuario, desde, hasta};
    const QString delTurno = turno ? QStringLiteral(" AND turno = ?") : QString();
    if (turno)
        v.append(*turno);
    v << usuario << desde << hasta;
    if (turno)
        v.append(*turno);
    const QString sql =
        QStringLiteral("SELECT id_modopago, SUM(monto) AS monto FROM (SELECT p.id_modopago, %2 AS monto FROM pagos p "
                       "WHERE p.id_usuario = ? AND p.fecha BETWEEN ? AND ?%1 UNION ALL SELECT a.id_modopago, %3 "
                       "FROM pagos_abonos a WHERE a.id_usuario = ? AND a.fecha BETWEEN ? AND ?%1 AND a.turno > 0) t")
            .arg(delTurno, dinero::SqlEnCaja(), dinero::SqlEnCaja(QStringLiteral("a")));
    const Recordset sumas = Consultar(sql + QStringLiteral(" GROUP BY id_modopago"), v);
    QHash<qint64, double> porModo;
    for (int i = 0; i < sumas.RecordCount(); ++i)
        porModo.insert(sumas.valorEn(i, QStringLiteral("id_modopago")).toLongLong(),
                       sumas.valorEn(i, QStringLiteral("monto")).toDouble());
    return filasDeModos(porModo);
}

IgtfCobrado igtfCobrado(qint64 usuario, const QDate &desde, const QDate &hasta, std::optional<int> turno)
{
    QVariantList v{usuario, desde, hasta};
    if (turno)
        v.append(*turno);
    v += v;
    // the documents' payments and the instalments the till collected
    const QString delTurno = turno ? QStringLiteral(" AND turno = ?") : QString();
    const Recordset r = Consultar(QStringLiteral("SELECT COALESCE(SUM(igtf), 0) AS igtf, COALESCE(SUM(igtf_divisa), 0) AS divisa "
                                                 "FROM (SELECT igtf, igtf_divisa FROM pagos WHERE id_usuario = ? AND fecha "
                                                 "BETWEEN ? AND ?%1 UNION ALL SELECT igtf, igtf_divisa FROM pagos_abonos WHERE "
                                                 "id_usuario = ? AND fecha BETWEEN ? AND ?%1 AND turno > 0) t")
                                      .arg(delTurno),
                                  v);
    return {Centimos(r.numero(QStringLiteral("igtf"))), Centimos(r.numero(QStringLiteral("divisa")))};
}

Recordset productosVendidos(const Consulta &c, double porIva)
{
    QVariantList v{porIva, porIva};
    v += valores(c);
    return Consultar(QStringLiteral("SELECT p.nombre_producto AS PRODUCTO, SUM(v.cantidad) AS cantidad, ")
                         + SqlCentimos(QStringLiteral("SUM(") + dinero::SqlMontoVendido() + u')') + QStringLiteral(" AS MONTO, ")
                         + SqlCentimos(QStringLiteral("SUM(") + dinero::SqlDivisaVendida() + u')')
                         + QStringLiteral(" AS DIVISA FROM ventas v JOIN productos p ON p.cod_producto = v.cod_producto WHERE ")
                         + filtro(c, QStringLiteral("v")) + QStringLiteral(" GROUP BY p.nombre_producto"),
                     v);
}

Recordset eliminados(const Consulta &c)
{
    // the hour and table of one of the group's rows
    return Consultar(QStringLiteral("SELECT p.nombre_producto AS PRODUCTO, SUM(v.cantidad) AS cantidad, MIN(v.hora) AS hora, "
                                    "MIN(v.mesa) AS mesa FROM productos_eliminados v "
                                    "JOIN productos p ON p.cod_producto = v.cod_producto WHERE ")
                         + filtro(c, QStringLiteral("v")) + QStringLiteral(" GROUP BY p.nombre_producto"),
                     valores(c));
}

Recordset pagosDeModo(const QString &modo, const Consulta &c)
{
    QVariantList v{modo};
    v += valores(c);
    if (modo == kTransferencia)
        return Consultar(QStringLiteral("SELECT p.nu_factura, ") + dinero::SqlEnCaja()
                             + QStringLiteral(" AS monto, p.nu_referencia, b.banco FROM pagos p "
                                              "JOIN modospagos m ON p.id_modopago = m.id_modopago "
                                              "JOIN bancos b ON b.id_banco = p.id_banco WHERE m.modo = ? AND ")
                             + filtro(c, QStringLiteral("p")) + QStringLiteral(" ORDER BY p.fecha, p.id_pago"),
                         v);
    return Consultar(QStringLiteral("SELECT p.nu_factura, ") + dinero::SqlEnCaja()
                         + QStringLiteral(" AS monto FROM pagos p "
                                          "JOIN modospagos m ON p.id_modopago = m.id_modopago WHERE m.modo = ? AND ")
                         + filtro(c, QStringLiteral("p")) + QStringLiteral(" ORDER BY p.fecha, p.id_pago"),
                     v);
}

qint64 buscarVendedor(const QString &nombre)
{
    const Recordset r = Consultar(
        QStringLiteral("SELECT id_usuario FROM usuarios WHERE nombre_usuario = ? ORDER BY id_usuario LIMIT 1"), {nombre});
    return r.eof() ? 0 : r.entero(QStringLiteral("id_usuario"));
}

QStringList nombresUsuarios()
{
    return ListaDe(QStringLiteral("SELECT nombre_usuario FROM usuarios ORDER BY id_usuario"), QStringLiteral("nombre_usuario"));
}

}
