#include "core/fiscal/reportes_fiscales.h"
#include "core/dialogos.h"
#include "core/fiscal/trabajo_fiscal.h"
#include "core/sesion.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/palabras_fiscales.h"

ComandoEnviado EnviarReporteFiscal(ReporteFiscal reporte)
{
    const bool x = reporte == ReporteFiscal::X;
    const QString puerto = sesion().PuertoFiscal;
    ComandoEnviado e;
    EjecutarTrabajoFiscal(
        x ? QStringLiteral("Imprimiendo el reporte X") : QStringLiteral("Imprimiendo el reporte Z"), 1, [&](const AvisoFiscal &) {
            AbrirPuertoFiscal(puerto);
            e = EnviarComandoFiscal(x ? QStringLiteral("I0X") : QStringLiteral("I0Z"));
            AgregarLog((x ? QStringLiteral("Reporte X = ") : QStringLiteral("Reporte Z = ")) + TextoLogico(e.resultado));
            CerrarPuertoFiscal();
        });
    return e;
}

std::optional<ComandoEnviado> ImprimirReporteFiscal(ReporteFiscal reporte)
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
    const ComandoEnviado e = EnviarReporteFiscal(reporte);
    // A Z the printer refused leaves the fiscal day open: the user must know it did not print.
    if (e.incierto) {
        dialogos::mensaje((reporte == ReporteFiscal::X ? QStringLiteral("No se sabe si se imprimió el reporte X: ")
                                                       : QStringLiteral("No se sabe si se imprimió el reporte Z: "))
                              + QStringLiteral("la impresora fiscal no confirmó que lo recibió y ") + e.duda
                              + QStringLiteral(". No se le envió de nuevo; revise el papel de la impresora fiscal."),
                          QString(), dialogos::Icono::Error);
    } else if (!e.resultado) {
        const QString texto = fiscal::textoError(e.error);
        dialogos::mensaje(noImpreso + (texto.isEmpty() ? QStringLiteral("Error %1").arg(e.error) : texto), QString(),
                          dialogos::Icono::Error);
    }
    return e;
}

bool VerificarConexionFiscal()
{
    const QString puerto = sesion().PuertoFiscal;
    bool conectada = false;
    EjecutarTrabajoFiscal(QStringLiteral("Verificando la impresora fiscal"), 1, [&](const AvisoFiscal &) {
        AbrirPuertoFiscal(puerto);
        conectada = CheckFprinter() != 0;
        // The port is let go before the box waits for the user.
        CerrarPuertoFiscal();
    });
    dialogos::mensaje(conectada ? QStringLiteral("Impresora Conectada") : QStringLiteral("Impresora No Conectada"),
                      QStringLiteral("Verificación de la Impresora Fiscal"),
                      conectada ? dialogos::Icono::Informacion : dialogos::Icono::Error);
    return conectada;
}
