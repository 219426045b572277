#include "platform/fiscal/impresora_serie.h"

#include "platform/fiscal/palabras_fiscales.h"
#include "platform/fiscal/rollo_fiscal.h"
#include "platform/impresion/texto_impresora.h"

#include <QDeadlineTimer>
#include <QSaveFile>

namespace fiscal {

namespace {

using Tipo = trama::Evento::Tipo;

std::int32_t palabraDe(VistoEnlace visto)
{
    switch (visto) {
    case VistoEnlace::Lista: return error::Ninguno;
    case VistoEnlace::SinRespuesta: return error::SinRespuesta;
    case VistoEnlace::TramaDanada: return error::Comunicacion;
    case VistoEnlace::Rechazado: return error::Fiscal;
    }
    return error::Comunicacion;
}

QSerialPort::Parity paridad(const QString &texto)
{
    if (texto == u"impar")
        return QSerialPort::OddParity;
    if (texto == u"ninguna")
        return QSerialPort::NoParity;
    return QSerialPort::EvenParity;
}

bool esSubidaDeReporte(QByteArrayView texto) { return texto.startsWith("U2A") || texto.startsWith("U3A"); }

}

QString textoVisto(VistoEnlace visto)
{
    switch (visto) {
    case VistoEnlace::Lista: return QStringLiteral("lista");
    case VistoEnlace::SinRespuesta: return QStringLiteral("sin respuesta");
    case VistoEnlace::TramaDanada: return QStringLiteral("trama dañada");
    case VistoEnlace::Rechazado: return QStringLiteral("comando rechazado");
    }
    return {};
}

ImpresoraSerie::ImpresoraSerie(const LineaSerie &linea) : linea_(linea) {}

bool ImpresoraSerie::abrir()
{
    if (puerto_.isOpen())
        puerto_.close();
    lector_.vaciar();
    puerto_.setPortName(linea_.dispositivo);
    if (!puerto_.open(QIODevice::ReadWrite))
        return false;
    // A pseudo-terminal carries no parity: its line is set up with "ninguna".
    const bool configurado = puerto_.setBaudRate(linea_.velocidad) && puerto_.setDataBits(QSerialPort::DataBits(linea_.bitsDatos))
        && puerto_.setParity(paridad(linea_.paridad))
        && puerto_.setStopBits(linea_.bitsParada == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
        && puerto_.setFlowControl(QSerialPort::NoFlowControl);
    if (!configurado)
        puerto_.close();
    return configurado;
}

// A device that failed (a USB adapter pulled out, the far end gone) is opened again before giving up:
// a printer plugged back in answers the next call.
bool ImpresoraSerie::disponible()
{
    if (puerto_.isOpen() && puerto_.error() != QSerialPort::ResourceError)
        return true;
    return abrir();
}

bool ImpresoraSerie::escribir(const QByteArray &bytes, bool descartarEntrada)
{
    if (!disponible())
        return false;
    if (descartarEntrada) {
        // A late answer to an earlier try must not be read as the answer to this one.
        puerto_.clear(QSerialPort::Input);
        puerto_.readAll();
        lector_.vaciar();
    }
    if (puerto_.write(bytes) != bytes.size())
        return false;
    return puerto_.waitForBytesWritten(linea_.esperaMs) || puerto_.bytesToWrite() == 0;
}

// The next event the printer sends before the deadline; noise is skipped, and told through ruido.
std::optional<trama::Evento> ImpresoraSerie::esperar(bool &ruido, const QDeadlineTimer &plazo)
{
    for (;;) {
        while (auto e = lector_.siguiente()) {
            if (e->tipo != Tipo::Ruido)
                return e;
            ruido = true;
        }
        if (!puerto_.isOpen())
            return std::nullopt;
        if (puerto_.bytesAvailable() > 0) {
            lector_.agregar(puerto_.readAll());
            continue;
        }
        const qint64 resta = plazo.remainingTime();
        if (resta <= 0 || !puerto_.waitForReadyRead(int(resta))) {
            if (puerto_.bytesAvailable() > 0)
                continue;
            if (puerto_.error() == QSerialPort::ResourceError)
                puerto_.close();
            return std::nullopt;
        }
    }
}

// The next event of one of the two kinds within one wait; anything else in its place is noise.
std::optional<trama::Evento> ImpresoraSerie::esperarUno(bool &ruido, trama::Evento::Tipo uno, trama::Evento::Tipo otro)
{
    const QDeadlineTimer plazo(linea_.esperaMs);
    for (;;) {
        auto e = esperar(ruido, plazo);
        if (!e || e->tipo == uno || e->tipo == otro)
            return e;
        ruido = true;
    }
}

ImpresoraSerie::Estado ImpresoraSerie::pedirEstado()
{
    Estado r;
    for (int intento = 0; intento <= linea_.reintentos; ++intento) {
        if (!escribir(QByteArray(1, trama::ENQ), true)) {
            r.visto = VistoEnlace::SinRespuesta;
            if (!puerto_.isOpen())
                break;
            continue;
        }
        ++r.envios;
        bool ruido = false;
        // A stray ACK or EOT is not the status: the frame is waited for.
        const auto e = esperarUno(ruido, Tipo::Trama, Tipo::TramaDanada);
        if (!e) {
            r.visto = ruido ? VistoEnlace::TramaDanada : VistoEnlace::SinRespuesta;
            continue;
        }
        r.palabras = e->tipo == Tipo::Trama ? trama::leerEstado(e->texto) : std::nullopt;
        if (r.palabras) {
            r.visto = VistoEnlace::Lista;
            return r;
        }
        r.visto = VistoEnlace::TramaDanada;
    }
    return r;
}

Respuesta ImpresoraSerie::rechazar(std::int32_t palabra)
{
    const Estado e = pedirEstado();
    informe_ = {e.visto, e.envios};
    if (!e.palabras)
        return {false, status::Desconocido, palabraDe(e.visto)};
    return {false, e.palabras->status, palabra};
}

Respuesta ImpresoraSerie::enviar(const QByteArray &texto, QStringList *subida, const QString &archivo)
{
    if (!trama::cabe(texto))
        return rechazar(error::Fiscal);
    const QByteArray t = trama::armar(texto);
    informe_ = {VistoEnlace::SinRespuesta, 0};
    bool tomado = false;
    for (int intento = 0; intento <= linea_.reintentos && !tomado; ++intento) {
        if (!escribir(t, true)) {
            if (!puerto_.isOpen())
                break; // the device is gone: no resend reaches it
            continue;
        }
        ++informe_.envios;
        bool ruido = false;
        const auto e = esperarUno(ruido, Tipo::Ack, Tipo::Nak);
        if (!e)
            informe_.visto = ruido ? VistoEnlace::TramaDanada : VistoEnlace::SinRespuesta;
        else if (e->tipo == Tipo::Nak)
            informe_.visto = VistoEnlace::Rechazado;
        else
            tomado = true;
    }
    const int envios = informe_.envios;
    if (!tomado) {
        if (informe_.visto != VistoEnlace::Rechazado)
            return {false, status::Desconocido, palabraDe(informe_.visto)};
        // The printer refused it: its status tells why, and a refusal it has no word for is a fiscal one.
        const Estado e = pedirEstado();
        informe_ = {VistoEnlace::Rechazado, envios};
        if (!e.palabras)
            return {false, status::Desconocido, palabraDe(e.visto)};
        return {false, e.palabras->status, e.palabras->error != error::Ninguno ? e.palabras->error : error::Fiscal};
    }

    // An upload: the report's lines follow the ACK, each acknowledged, up to EOT.
    std::int32_t fallo = error::Ninguno;
    if (subida) {
        int danadas = 0;
        for (bool fin = false; !fin && fallo == error::Ninguno;) {
            bool ruido = false;
            const auto e = esperar(ruido, QDeadlineTimer(linea_.esperaMs));
            if (!e) {
                fallo = ruido ? error::Comunicacion : error::SinRespuesta;
            } else if (e->tipo == Tipo::Eot) {
                fin = true;
            } else if (e->tipo == Tipo::Trama) {
                subida->append(impresion::desdeCodigo1252(e->texto));
                if (!escribir(QByteArray(1, trama::ACK), false))
                    fallo = error::SinRespuesta;
            } else if (e->tipo == Tipo::TramaDanada) {
                if (++danadas > linea_.reintentos || !escribir(QByteArray(1, trama::NAK), false))
                    fallo = error::Comunicacion;
            }
        }
        if (fallo == error::Ninguno) {
            QSaveFile f(archivo);
            const QByteArray datos = rollo::textoArchivo(*subida);
            if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
                fallo = error::Comunicacion;
        }
    }

    // Taken: the command is never sent again. Its words come from the status request.
    const Estado e = pedirEstado();
    informe_ = {e.palabras ? VistoEnlace::Lista : e.visto, envios};
    if (fallo != error::Ninguno)
        return {false, e.palabras ? e.palabras->status : status::Desconocido, fallo};
    if (!e.palabras)
        return {true, status::Desconocido, palabraDe(e.visto)};
    return {e.palabras->error == error::Ninguno, e.palabras->status, e.palabras->error};
}

// The waits are read at every call, so a changed setting holds from the next command on.
void ImpresoraSerie::leerEsperas()
{
    const LineaSerie ajustes = leerLinea(QString());
    linea_.esperaMs = ajustes.esperaMs;
    linea_.reintentos = ajustes.reintentos;
}

Respuesta ImpresoraSerie::ejecutar(const QString &comando)
{
    leerEsperas();
    const QByteArray texto = impresion::aCodigo1252(comando);
    // An upload sends its report back, which only UploadReportCmd and UploadStatusCmd read.
    if (esSubidaDeReporte(texto) || texto == "S1")
        return rechazar(error::Fiscal);
    return enviar(texto, nullptr, {});
}

Respuesta ImpresoraSerie::subirReporte(const QString &comando, const QString &archivo)
{
    leerEsperas();
    const QByteArray texto = impresion::aCodigo1252(comando);
    if (!esSubidaDeReporte(texto))
        return rechazar(error::Fiscal);
    QStringList lineas;
    return enviar(texto, &lineas, archivo);
}

Respuesta ImpresoraSerie::subirEstado(const QString &comando, const QString &archivo)
{
    leerEsperas();
    const QByteArray texto = impresion::aCodigo1252(comando);
    if (texto != "S1")
        return rechazar(error::Fiscal);
    QStringList lineas;
    return enviar(texto, &lineas, archivo);
}

Respuesta ImpresoraSerie::leerEstado()
{
    leerEsperas();
    const Estado e = pedirEstado();
    informe_ = {e.visto, e.envios};
    if (!e.palabras)
        return {false, status::Desconocido, palabraDe(e.visto)};
    return {true, e.palabras->status, e.palabras->error};
}

bool ImpresoraSerie::responde() { return leerEstado().aceptado; }

}
