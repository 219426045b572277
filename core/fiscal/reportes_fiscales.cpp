#include "core/fiscal/reportes_fiscales.h"
#include "core/dialogos.h"
#include "core/fiscal/secuencia_fiscal.h"
#include "core/fiscal/trabajo_fiscal.h"
#include "core/sesion.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/palabras_fiscales.h"
#include "platform/fiscal/puerto_fiscal.h"

namespace {

bool documentoAbierto(std::int32_t status)
{
    return status == fiscal::status::FacturaAbierta || status == fiscal::status::NotaCreditoAbierta
        || status == fiscal::status::NoFiscalAbierto;
}

// Why the report did not print, by what the printer's answer and state showed.
QString porQueNoSeImprimio(const ReporteEnviado &e)
{
    if (e.estado && e.estado->abierto)
        return QStringLiteral("la impresora fiscal tiene abierto %1 (%2 líneas). Anule o termine aquel en la impresora "
                              "fiscal y pida el reporte de nuevo.")
            .arg(fiscal::nombreConNumero(*e.estado->abierto, e.estado->numeroAbierto))
            .arg(e.estado->lineas);
    if (e.error == fiscal::error::Comunicacion && !e.motivoPuerto.isEmpty())
        return fiscal::textoError(e.error) + QStringLiteral(".\r\n") + e.motivoPuerto;
    if (e.error == fiscal::error::SinRespuesta)
        return QStringLiteral("la impresora fiscal no respondió.")
            + (e.revisarLinea.isEmpty() ? QString() : QStringLiteral("\r\n") + e.revisarLinea);
    const QString texto = fiscal::textoError(e.error);
    return texto.isEmpty() ? QStringLiteral("Error %1").arg(e.error) : texto;
}

}

ReporteEnviado EnviarReporteFiscal(ReporteFiscal reporte)
{
    const bool x = reporte == ReporteFiscal::X;
    const QString puerto = sesion().PuertoFiscal;
    ReporteEnviado e;
    EjecutarTrabajoFiscal(
        x ? QStringLiteral("Imprimiendo el reporte X") : QStringLiteral("Imprimiendo el reporte Z"), 1, [&](const AvisoFiscal &) {
            AbrirPuertoFiscal(puerto);
            e.motivoPuerto = fiscal::motivoApertura();
            e.revisarLinea = fiscal::revisarSinRespuesta(puerto);
            static_cast<ComandoEnviado &>(e) = EnviarComandoFiscal(x ? QStringLiteral("I0X") : QStringLiteral("I0Z"));
            AgregarLog((x ? QStringLiteral("Reporte X = ") : QStringLiteral("Reporte Z = ")) + TextoLogico(e.resultado));
            // a report refused over an open document: which one it is, for the user to deal with
            if (!e.resultado && !e.incierto && documentoAbierto(e.status))
                e.estado = LeerReporteEstadoFiscal();
            CerrarPuertoFiscal();
        });
    return e;
}

std::optional<ReporteEnviado> ImprimirReporteFiscal(ReporteFiscal reporte)
{
    const QString pregunta = reporte == ReporteFiscal::X ? QStringLiteral(" ¿Esta usted seguro de imprimir un reporte X ?")
                                                         : QStringLiteral(" ¿Esta usted seguro de imprimir un reporte Z ?");
    if (!dialogos::pregunta(pregunta, QStringLiteral("confirmar"), dialogos::Icono::Pregunta))
        return std::nullopt;
    const QString noImpreso = reporte == ReporteFiscal::X ? QStringLiteral("No se imprimió el reporte X: ")
                                                          : QStringLiteral("No se imprimió el reporte Z: ");
    // A user who does not print on the fiscal printer asked for a report that only it prints: the
    // user must know the day was not read (nor, for a Z, closed).
    if (sesion().ModoFiscalUsuario != 1) {
        dialogos::mensaje(noImpreso + QStringLiteral("el usuario no imprime en la impresora fiscal."), QString(),
                          dialogos::Icono::Error);
        return std::nullopt;
    }
    const ReporteEnviado e = EnviarReporteFiscal(reporte);
    // A Z the printer refused leaves the fiscal day open: the user must know it did not print.
    if (e.incierto) {
        dialogos::mensaje((reporte == ReporteFiscal::X ? QStringLiteral("No se sabe si se imprimió el reporte X: ")
                                                       : QStringLiteral("No se sabe si se imprimió el reporte Z: "))
                              + QStringLiteral("la impresora fiscal no confirmó que lo recibió y ") + e.duda
                              + QStringLiteral(". No se le envió de nuevo; revise el papel de la impresora fiscal."),
                          QString(), dialogos::Icono::Error);
    } else if (!e.resultado) {
        dialogos::mensaje(noImpreso + porQueNoSeImprimio(e), QString(), dialogos::Icono::Error);
    }
    return e;
}

bool VerificarConexionFiscal()
{
    const QString puerto = sesion().PuertoFiscal;
    bool conectada = false;
    QString revisar;
    EjecutarTrabajoFiscal(QStringLiteral("Verificando la impresora fiscal"), 1, [&](const AvisoFiscal &) {
        AbrirPuertoFiscal(puerto);
        conectada = CheckFprinter() != 0;
        // a port that did not open says which setting is at fault; a silent line, what to check
        revisar = fiscal::motivoApertura();
        if (revisar.isEmpty())
            revisar = fiscal::revisarSinRespuesta(puerto);
        // The port is let go before the box waits for the user.
        CerrarPuertoFiscal();
    });
    dialogos::mensaje(
        conectada ? QStringLiteral("Impresora Conectada")
                  : QStringLiteral("Impresora No Conectada") + (revisar.isEmpty() ? QString() : QStringLiteral("\r\n") + revisar),
        QStringLiteral("Verificación de la Impresora Fiscal"), conectada ? dialogos::Icono::Informacion : dialogos::Icono::Error);
    return conectada;
}
