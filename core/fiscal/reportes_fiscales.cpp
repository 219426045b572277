#include "core/fiscal/reportes_fiscales.h"
#include "core/dialogos.h"
#include "core/fiscal/secuencia_fiscal.h"
#include "core/fiscal/trabajo_fiscal.h"
#include "core/sesion.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/palabras_fiscales.h"
#include "platform/fiscal/puerto_fiscal.h"

namespace {

// How many more times a state report that does not show the Z is read before deciding.
constexpr int kRelecturasZ = 2;

bool documentoAbierto(std::int32_t status)
{
    return status == fiscal::status::FacturaAbierta || status == fiscal::status::NotaCreditoAbierta
        || status == fiscal::status::NoFiscalAbierto;
}

// Why the report did not print, by what the printer's answer and state showed.
QString porQueNoSeImprimio(const ReporteEnviado &e)
{
    if (e.estado && e.estado->abierto)
        return QStringLiteral("la impresora fiscal tiene abierto %1. Anule o termine aquel en la impresora "
                              "fiscal y pida el reporte de nuevo.")
            .arg(DocumentoAbierto(*e.estado));
    // the port did not open: no word passed on the line, so none is told as the printer's
    if (!e.motivoPuerto.isEmpty())
        return QStringLiteral("no se pudo abrir el puerto de la impresora fiscal; no se le envió el reporte.\r\n")
            + e.motivoPuerto;
    const QString linea = e.revisarLinea.isEmpty() ? QString() : QStringLiteral("\r\n") + e.revisarLinea;
    if (e.error == fiscal::error::SinRespuesta)
        return QStringLiteral("la impresora fiscal no respondió; no se le envió el reporte.") + linea;
    if (e.sinEstado)
        return QStringLiteral("la impresora fiscal no envió un reporte de estado legible; no se le envió el reporte.") + linea;
    const QString texto = fiscal::textoError(e.error);
    return texto.isEmpty() ? QStringLiteral("Error %1").arg(e.error) : texto;
}

}

ReporteEnviado EnviarReporteFiscal(ReporteFiscal reporte)
{
    const bool x = reporte == ReporteFiscal::X;
    const QString puerto = sesion().PuertoFiscal;
    const QString comando = x ? QStringLiteral("I0X") : QStringLiteral("I0Z");
    const QString traza = x ? QStringLiteral("Reporte X = ") : QStringLiteral("Reporte Z = ");
    ReporteEnviado e;
    EjecutarTrabajoFiscal(x ? QStringLiteral("Imprimiendo el reporte X") : QStringLiteral("Imprimiendo el reporte Z"), 1,
                          [&](const AvisoFiscal &) {
                              AbrirPuertoFiscal(puerto);
                              e.motivoPuerto = fiscal::motivoApertura();
                              e.revisarLinea = fiscal::revisarSinRespuesta(puerto);
                              e.comando = comando;
                              // A report the printer may or may not have taken could not be told apart without its state
                              // before it (a Z sent again closes two days): a printer that uploads none gets nothing.
                              std::optional<fiscal::ReporteEstado> antes = LeerReporteEstadoFiscal();
                              std::int32_t status = 0, error = 0;
                              if (!antes) {
                                  const bool responde = ReadFpStatus(status, error) != 0;
                                  e.status = status;
                                  e.error = responde || error != fiscal::error::Ninguno ? error : fiscal::error::SinRespuesta;
                                  e.sinEstado = true;
                              } else {
                                  status = antes->status;
                                  TerminarNoFiscalPendiente(antes, status);
                                  if (!antes || antes->abierto) {
                                      // which document it holds, for the user to deal with
                                      e.status = status;
                                      e.error = fiscal::error::Fiscal;
                                      e.estado = antes;
                                      e.sinEstado = !antes;
                                  }
                              }
                              if (e.error == fiscal::error::Ninguno) {
                                  static_cast<ComandoEnviado &>(e) = EnviarComandoFiscal(comando);
                                  if (!x) {
                                      // the Z counter tells whether the day was closed, whatever came back; a
                                      // printer may upload its state from before the Z it is still printing: a
                                      // report without it is read again, a few times, before deciding
                                      auto despues = LeerReporteEstadoFiscal();
                                      for (int i = 0; i < kRelecturasZ && despues && despues->ultimoZ <= antes->ultimoZ; ++i)
                                          despues = LeerReporteEstadoFiscal();
                                      if (despues) {
                                          const bool impreso = despues->ultimoZ > antes->ultimoZ;
                                          if (impreso && !e.resultado && !e.incierto && e.error != fiscal::error::Ninguno)
                                              e.aviso = e.error;
                                          if (impreso || e.incierto)
                                              e.resultado = impreso;
                                          e.incierto = false;
                                      }
                                  } else if (!e.resultado && !e.incierto && documentoAbierto(e.status)) {
                                      e.estado = LeerReporteEstadoFiscal();
                                  }
                              }
                              AgregarLog(traza + TextoLogico(e.resultado));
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
                              + QStringLiteral(". No se le envió de nuevo; revise el papel de la impresora fiscal.")
                              // the cable and the line's settings only where the printer said nothing at all
                              + (e.revisarLinea.isEmpty() || e.error != fiscal::error::SinRespuesta
                                     ? QString()
                                     : QStringLiteral("\r\n") + e.revisarLinea),
                          QString(), dialogos::Icono::Error);
    } else if (!e.resultado) {
        dialogos::mensaje(noImpreso + porQueNoSeImprimio(e), QString(), dialogos::Icono::Error);
    } else if (e.aviso) {
        const QString texto = fiscal::textoError(*e.aviso);
        dialogos::mensaje(QStringLiteral("Se imprimió el reporte Z. La impresora fiscal avisa: %1.")
                              .arg(texto.isEmpty() ? QStringLiteral("Error %1").arg(*e.aviso) : texto),
                          QString(), dialogos::Icono::Advertencia);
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
