/*
 * Exposes the open fiscal device through plain functions that return 1 or 0 and, where they take
 * them, fill status and error by reference. OpenFpctrl must succeed first: later calls get the
 * device from dispositivoAbierto and answer kSinPuerto when there is none. Incoming texts are
 * converted from code page 1252. SendNCmd and SendFileCmd share enviarVarios, which runs a text
 * line by line.
 */
#include "platform/fiscal/control_fiscal.h"

#include "platform/fiscal/palabras_fiscales.h"
#include "platform/fiscal/puerto_fiscal.h"
#include "platform/impresion/texto_impresora.h"

#include <QFile>

using namespace fiscal;

namespace {

QString desdeAnsi(QByteArrayView texto) { return impresion::desdeCodigo1252(texto); }

// A null pointer becomes an empty string.
QString desdeAnsi(const char *texto) { return texto ? desdeAnsi(QByteArrayView(texto)) : QString(); }

std::int32_t entregar(const Respuesta &r, std::int32_t &status, std::int32_t &error)
{
    status = r.status;
    error = r.error;
    return r.aceptado ? 1 : 0;
}

// With no port open nothing reaches a printer.
const Respuesta kSinPuerto{false, status::Desconocido, error::Comunicacion};

std::int32_t enviarVarios(std::int32_t &status, std::int32_t &error, const QString &comandos)
{
    DispositivoFiscal *impresora = dispositivoAbierto();
    if (!impresora)
        return entregar(kSinPuerto, status, error);
    // This reading is the answer when the text holds no lines; otherwise the last command run
    // replaces it.
    Respuesta r = impresora->leerEstado();
    for (const QString &linea : comandos.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Drops the CR left by splitting CRLF text at LF, so both line endings give the same
        // commands.
        r = impresora->ejecutar(linea.endsWith(u'\r') ? linea.chopped(1) : linea);
        // Lines already run are not undone: if the second of three is refused, the first stands,
        // the third is not sent, and the caller gets the second's status and error.
        if (!r.aceptado)
            break;
    }
    return entregar(r, status, error);
}

}

std::int32_t OpenFpctrl(const char *puerto) { return abrirPuerto(desdeAnsi(puerto)) ? 1 : 0; }

std::int32_t CloseFpctrl() { return cerrarPuerto() ? 1 : 0; }

std::int32_t CheckFprinter()
{
    DispositivoFiscal *impresora = dispositivoAbierto();
    return impresora && impresora->responde() ? 1 : 0;
}

std::int32_t ReadFpStatus(std::int32_t &status, std::int32_t &error)
{
    DispositivoFiscal *impresora = dispositivoAbierto();
    return entregar(impresora ? impresora->leerEstado() : kSinPuerto, status, error);
}

std::int32_t SendCmd(std::int32_t &status, std::int32_t &error, const char *comando)
{
    DispositivoFiscal *impresora = dispositivoAbierto();
    return entregar(impresora ? impresora->ejecutar(desdeAnsi(comando)) : kSinPuerto, status, error);
}

std::int32_t SendNCmd(std::int32_t &status, std::int32_t &error, const char *comandos)
{
    return enviarVarios(status, error, desdeAnsi(comandos));
}

std::int32_t SendFileCmd(std::int32_t &status, std::int32_t &error, const char *archivo)
{
    // The port is checked before the file, so with both missing the caller gets the no-port
    // answer.
    DispositivoFiscal *impresora = dispositivoAbierto();
    if (!impresora)
        return entregar(kSinPuerto, status, error);
    QFile f(desdeAnsi(archivo));
    // An unreadable file is reported as a communication error, but with the status the printer
    // really has.
    if (!f.open(QIODevice::ReadOnly))
        return entregar({false, impresora->leerEstado().status, error::Comunicacion}, status, error);
    // The view points into the temporary returned by readAll, which lives until the end of this
    // statement, after the conversion has copied it.
    return enviarVarios(status, error, desdeAnsi(QByteArrayView(f.readAll())));
}

std::int32_t UploadReportCmd(std::int32_t &status, std::int32_t &error, const char *comando, const char *archivo)
{
    DispositivoFiscal *impresora = dispositivoAbierto();
    // The file name goes through the same 1252 conversion as the command.
    return entregar(impresora ? impresora->subirReporte(desdeAnsi(comando), desdeAnsi(archivo)) : kSinPuerto, status, error);
}

std::int32_t UploadStatusCmd(std::int32_t &status, std::int32_t &error, const char *comando, const char *archivo)
{
    DispositivoFiscal *impresora = dispositivoAbierto();
    // As above, the texts are converted only when a port is open.
    return entregar(impresora ? impresora->subirEstado(desdeAnsi(comando), desdeAnsi(archivo)) : kSinPuerto, status, error);
}
