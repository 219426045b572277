/*
 * Gathers one seller's takings into a Reporte and prints them as a ticket or through the fiscal
 * printer. leer fills the report from the shift row and the sums; imprimir then picks the output
 * from the session, so the mode in force at printing time counts. Both outputs take their payment
 * lines from lineasDeModos, which keeps names, order and currencies alike on the two; only the
 * ticket adds the shift header and the totals.
 */
#include "reports/reporte_caja.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/fiscal/secuencia_fiscal.h"
#include "core/fiscal/trabajo_fiscal.h"
#include "core/regional.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "platform/impresion/impresora.h"
#include "platform/impresion/renglones.h"
#include "documentos/totales.h"

namespace reporte_caja {

namespace {

// Also a marker: renglonesTicket turns a line equal to it into a rule, and its 56 characters set
// the width handed to ImprimirRenglones.
const QString kRaya = QString(56, u'-');
const QString kPuertoTicketWindows = QStringLiteral("WINDOWS2:");

// No shift, or one whose date is not valid, gives an empty text, so the label prints with nothing
// after it.
QString fecha(const std::optional<caja::Turno> &t, bool cierre)
{
    if (!t)
        return {};
    const QDate f = cierre ? t->fechaCierre : t->fechaApertura;
    return f.isValid() ? regional::fechaCorta(f) : QString();
}

QString titulo(Tipo tipo)
{
    return tipo == Tipo::Dia ? QStringLiteral("      REPORTE DE DIA") : QStringLiteral("      REPORTE DE CUADRATURA");
}

void imprimirTicket(const Reporte &r)
{
    impresion::Impresora impresora;
    impresora.fijarFuente(QStringLiteral("MS Sans Serif"));
    impresora.fijarTamanoFuente(r.tipo == Tipo::Dia ? sesion().TamanoLetra : 7);
    impresora.fijarOrigen(10, 10);
    impresion::ImprimirRenglones(impresora, renglonesTicket(r, reloj::hoy()), int(kRaya.size()));
    impresora.terminarDocumento();
}

bool imprimirFiscal(const Reporte &r)
{
    QList<PasoFiscal> pasos;
    for (const QString &c : comandosFiscales(r)) {
        PasoFiscal p;
        p.comando = c;
        pasos.append(p);
    }
    // first() needs a non-empty list, which holds because comandosFiscales puts in its heading
    // commands even for a report without payments.
    pasos.first().trazaAntes.append(QStringLiteral("**Impresión de Un Documento No Fiscal...**"));
    // the printer is talked to off the window's thread: a silent one keeps the job waiting, not the window
    const QString puerto = sesion().PuertoFiscal;
    // Filled by reference inside the job and read after it: the code below relies on
    // EjecutarTrabajoFiscal returning once the job is over.
    EnvioFiscal envio;
    EjecutarTrabajoFiscal(QStringLiteral("Imprimiendo el reporte"), int(pasos.size()), [&](const AvisoFiscal &avisar) {
        envio = EnviarSecuenciaFiscal(
            pasos, [&](int i, int n) { avisar(QStringLiteral("Imprimiendo el reporte: comando %1 de %2").arg(i + 1).arg(n)); },
            puerto);
    });
    if (envio.impreso) {
        // A printed document may still carry a notice; it is shown, and the result stays true.
        if (const QString aviso = envio.aviso(); !aviso.isEmpty())
            dialogos::mensaje(aviso, QStringLiteral("Impresora Fiscal"), dialogos::Icono::Informacion);
        return true;
    }
    dialogos::mensaje(envio.motivo(), QStringLiteral("Impresora Fiscal"), dialogos::Icono::Error);
    return false;
}

}

QList<QPair<QString, QString>> lineasDeModos(const Reporte &r)
{
    QList<QPair<QString, QString>> l;
    for (const resumen_caja::Fila &m : r.modos)
        l.append({m.nombre, m.texto()});
    if (r.notasCredito.cantidad > 0)
        l.append({caja::textoNotasCredito(r.notasCredito.cantidad), totales::FormatoMoneda(r.notasCredito.total)});
    if (r.igtf) {
        // Listed even at zero, while the foreign line below needs an amount above zero.
        l.append({QStringLiteral("Pago IGTF"), totales::FormatoMoneda(r.igtf->local)});
        if (r.igtf->divisa > 0)
            l.append({QStringLiteral("IGTF en las divisas"), totales::FormatoDivisa(r.igtf->divisa)});
    }
    return l;
}

Salida salidaPara(int modo, const QString &puertoTicket)
{
    if (modo == codigos::modoImpresion::Fiscal)
        return Salida::Fiscal;
    // The port must match exactly: Tiquera with "WINDOWS2:" gives Ticket, with another text
    // Ninguna.
    if ((modo == codigos::modoImpresion::FormaLibre || modo == codigos::modoImpresion::Tiquera)
        && puertoTicket == kPuertoTicketWindows)
        return Salida::Ticket;
    return Salida::Ninguna;
}

double Reporte::totalLocal() const
{
    // The credit-note total is added with its own sign, so it must be negative to lower the sum:
    // -20 with local payments of 100 and 50 gives 130.
    double t = notasCredito.total;
    for (const resumen_caja::Fila &m : modos)
        if (!m.enDivisa)
            t += m.monto;
    return t;
}

double Reporte::totalDivisa() const
{
    double t = 0;
    for (const resumen_caja::Fila &m : modos)
        if (m.enDivisa)
            t += m.monto;
    return t;
}

bool Reporte::hayDivisas() const
{
    return std::any_of(modos.cbegin(), modos.cend(), [](const resumen_caja::Fila &m) { return m.enDivisa; });
}

std::optional<caja::Turno> turnoDelReporte(qint64 usuario, const QDate &fecha, std::optional<int> turno)
{
    // A given number is looked up as it is, with no fallback here to the first shift.
    if (turno)
        return caja::buscarTurno(usuario, fecha, *turno);
    const int primero =
        Consultar(QStringLiteral("SELECT MIN(turno) AS turno FROM aperturas WHERE id_usuario = ? AND fecha_apertura = ?"),
                  {usuario, fecha})
            .entero(QStringLiteral("turno"));
    // MIN over no rows still yields one row, holding NULL, so the test is on the number and not on
    // the end of the rows.
    if (primero <= 0)
        return std::nullopt;
    return caja::buscarTurno(usuario, fecha, primero);
}

Reporte leer(Tipo tipo, qint64 usuario, const QDate &desde, const QDate &hasta, std::optional<int> turno)
{
    Reporte r;
    r.tipo = tipo;
    r.usuario = sesion().NombreUsuario;
    // The header row comes from the first day alone: for a range of five days it shows the first
    // day's shift while the sums cover all five.
    r.turno = turnoDelReporte(usuario, desde, turno);
    r.turnoElegido = turno.value_or(0);
    // by seller and day every shift of the range counts, not only the shift of the header's row
    r.modos = resumen_caja::sumasPorModo(usuario, desde, hasta, turno);
    const DatosConfiguracion config = LeerConfiguracion();
    r.notasCredito = caja::notasCredito(usuario, desde, hasta, turno, config.porIva);
    if (config.igtf == 1)
        r.igtf = resumen_caja::igtfCobrado(usuario, desde, hasta, turno);
    return r;
}

QStringList cabeceraTicket(const Reporte &r, const QDate &hoy)
{
    QString caja = QStringLiteral("Caja: ") + r.usuario;
    // PorDia gets no shift number because it spans them all; PorTurno prints the number asked for
    // even when the first day has no such row.
    if (r.tipo == Tipo::Dia)
        caja += QStringLiteral("   Turno: ") + (r.turno ? QString::number(r.turno->turno) : QString());
    else if (r.tipo == Tipo::PorTurno)
        caja += QStringLiteral("   Turno: ") + QString::number(r.turnoElegido);
    return {titulo(r.tipo),
            QStringLiteral(" "),
            QStringLiteral("Fecha Impresion: ") + regional::fechaCorta(hoy),
            caja,
            QStringLiteral(" "),
            QStringLiteral("Apertura: ") + fecha(r.turno, false) + QStringLiteral("  ")
                + (r.turno ? r.turno->horaApertura : QString()),
            QStringLiteral(" "),
            QStringLiteral("Inicio de Caja: ") + (r.turno ? totales::FormatoMoneda(r.turno->fondo) : QString()),
            QStringLiteral(" "),
            QStringLiteral("Cierre: ") + fecha(r.turno, true) + QStringLiteral("  ")
                + (r.turno ? r.turno->horaCierre : QString()),
            QStringLiteral(" "),
            kRaya,
            QStringLiteral("FORMAS DE PAGO         MONTO   "),
            kRaya};
}

QList<impresion::Renglon> renglonesTicket(const Reporte &r, const QDate &hoy)
{
    using impresion::Renglon;
    const auto lineas = [](const QStringList &l) {
        QList<Renglon> r;
        for (const QString &t : l)
            r << (t == kRaya ? Renglon::regla() : Renglon::linea(t));
        return r;
    };
    // each mode's name from column 2, its amount at the rule's end: a long name wraps, the amount stays
    QList<Renglon> t = lineas(cabeceraTicket(r, hoy));
    const QList<QPair<QString, QString>> modos = lineasDeModos(r);
    for (const auto &[nombre, monto] : modos)
        t << Renglon{nombre, monto, {}, 0, 1};
    QList<Renglon> pie = lineas(pieTicket(r));
    // the footer's first blank closed the last mode line, which now closes itself
    if (!modos.isEmpty())
        pie.removeFirst();
    return t + pie;
}

QStringList pieTicket(const Reporte &r)
{
    // The blank must stay first: renglonesTicket removes the first footer line whenever mode lines
    // come before it.
    QStringList l{QStringLiteral(" "), kRaya, QStringLiteral("VENTA TOTAL: ") + totales::FormatoMoneda(r.totalLocal())};
    if (r.hayDivisas())
        l.append(QStringLiteral("VENTA TOTAL DIVISAS: ") + totales::FormatoDivisa(r.totalDivisa()));
    l << kRaya << QStringLiteral(" ");
    return l;
}

QStringList comandosFiscales(const Reporte &r)
{
    // Each text line carries the prefix 800, so a mode "Efectivo" with amount "10" goes out as
    // "800Efectivo 10"; the closing command has to come last.
    QStringList c{QStringLiteral("800Documento No Fical"), QStringLiteral("800RESUMEN DE VENTAS"),
                  QStringLiteral("800Usuario: ") + r.usuario, QStringLiteral("800") + QString(37, u'-'),
                  QStringLiteral("800MODO DE PAGO     MONTO")};
    for (const auto &[nombre, monto] : lineasDeModos(r))
        c.append(QStringLiteral("800") + nombre + u' ' + monto);
    c.append(ComandoFinNoFiscal());
    return c;
}

// Ninguna counts as success, since a session set up for neither output has nothing to print; false
// comes only from the fiscal path, which has already told the user why.
bool imprimir(const Reporte &r)
{
    switch (salidaPara(sesion().ModoFiscalUsuario, sesion().PuertoTicket)) {
    case Salida::Ticket: imprimirTicket(r); return true;
    case Salida::Fiscal: return imprimirFiscal(r);
    case Salida::Ninguna: return true;
    }
    return true;
}

}
