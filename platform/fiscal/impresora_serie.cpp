#include "platform/fiscal/impresora_serie.h"

#include "platform/fiscal/comando_fiscal.h"
#include "platform/fiscal/palabras_fiscales.h"
#include "platform/fiscal/rollo_fiscal.h"
#include "platform/impresion/texto_impresora.h"

#include <QDeadlineTimer>
#include <QSaveFile>

namespace fiscal {

namespace {
// How many more times a state report that shows a command not taken is read before the command goes again.
constexpr int kRelecturasEstado = 2;

using Tipo = trama::Evento::Tipo;

std::int32_t palabraDe(VistoEnlace visto)
{
    switch (visto) {
    case VistoEnlace::Lista: return error::Ninguno;
    case VistoEnlace::SinRespuesta: return error::SinRespuesta;
    case VistoEnlace::TramaDanada: return error::Comunicacion;
    case VistoEnlace::Rechazado: return error::Fiscal;
    case VistoEnlace::Incierto: return error::Comunicacion;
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
    case VistoEnlace::Incierto: return QStringLiteral("sin saber si tomó el comando");
    }
    return {};
}

ImpresoraSerie::ImpresoraSerie(const LineaSerie &linea) : linea_(linea) {}

bool ImpresoraSerie::abrir()
{
    if (puerto_.isOpen())
        puerto_.close();
    lector_.vaciar();
    seguimiento_ = {};
    ajusteRechazado_.clear();
    puerto_.setPortName(linea_.dispositivo);
    if (!puerto_.open(QIODevice::ReadWrite))
        return false;
    // A pseudo-terminal, and a USB adapter without parity, refuse any parity but "ninguna".
    const std::pair<const char *, bool> ajustes[] = {
        {"velocidad", puerto_.setBaudRate(linea_.velocidad)},
        {"bits_datos", puerto_.setDataBits(QSerialPort::DataBits(linea_.bitsDatos))},
        {"paridad", puerto_.setParity(paridad(linea_.paridad))},
        {"bits_parada", puerto_.setStopBits(linea_.bitsParada == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)},
        {"control_flujo", puerto_.setFlowControl(QSerialPort::NoFlowControl)}};
    for (const auto &[ajuste, aceptado] : ajustes)
        if (!aceptado && ajusteRechazado_.isEmpty())
            ajusteRechazado_ = QLatin1String(ajuste);
    if (!ajusteRechazado_.isEmpty())
        puerto_.close();
    return ajusteRechazado_.isEmpty();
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
    informe_ = {e.visto, e.envios, {}};
    if (!e.palabras)
        return {false, status::Desconocido, palabraDe(e.visto)};
    return {false, e.palabras->status, palabra};
}

namespace {

bool esLinea(QByteArrayView t) { return t.startsWith(" ") || t.startsWith("!") || t.startsWith("d0") || t.startsWith("d1"); }

// The kind of document a line goes on, or opens.
TipoDocumento tipoDeLinea(QByteArrayView t)
{
    if (t.startsWith("800"))
        return TipoDocumento::NoFiscal;
    return t.startsWith("d") ? TipoDocumento::NotaCredito : TipoDocumento::Factura;
}

std::int32_t statusAbierto(TipoDocumento tipo)
{
    switch (tipo) {
    case TipoDocumento::Factura: return status::FacturaAbierta;
    case TipoDocumento::NotaCredito: return status::NotaCreditoAbierta;
    case TipoDocumento::NoFiscal: return status::NoFiscalAbierto;
    }
    return status::Desconocido;
}

// The 12-digit amount of a partial payment ("2" + code + amount), in cents.
qint64 montoPagoParcial(QByteArrayView t) { return t.sliced(3).toByteArray().toLongLong(); }
int codigoPagoParcial(QByteArrayView t) { return t.sliced(1, 2).toByteArray().toInt(); }

bool abierto(std::int32_t s)
{
    return s == status::FacturaAbierta || s == status::NotaCreditoAbierta || s == status::NoFiscalAbierto;
}

}

void ImpresoraSerie::Seguimiento::tomar(const ReporteEstado &r)
{
    status = r.status;
    lineas = r.lineas;
    pagado = r.pagado;
    ultimoZ = r.ultimoZ;
    ultimaFactura = r.ultimaFactura;
    ultimaNotaCredito = r.ultimaNotaCredito;
    ultimoNoFiscal = r.ultimoNoFiscal;
}

std::optional<qint64> &ImpresoraSerie::Seguimiento::ultimo(TipoDocumento tipo)
{
    switch (tipo) {
    case TipoDocumento::NotaCredito: return ultimaNotaCredito;
    case TipoDocumento::NoFiscal: return ultimoNoFiscal;
    case TipoDocumento::Factura: break;
    }
    return ultimaFactura;
}

// Sends the frame until the printer takes it or refuses it every time; an answer that is not an ACK is
// settled by the printer's state (verificar) before anything is sent again.
ImpresoraSerie::Transmision ImpresoraSerie::transmitir(const QByteArray &texto, Clase clase)
{
    const QByteArray t = trama::armar(texto);
    Transmision r;
    for (int intento = 0; intento <= linea_.reintentos; ++intento) {
        if (!escribir(t, true)) {
            r.visto = VistoEnlace::SinRespuesta;
            if (!puerto_.isOpen())
                break; // the device is gone: no resend reaches it
            continue;
        }
        ++r.envios;
        bool ruido = false;
        const auto e = esperarUno(ruido, Tipo::Ack, Tipo::Nak);
        if (e && e->tipo == Tipo::Ack) {
            r.fin = Transmision::Tomado;
            return r;
        }
        if (e) {
            r.visto = VistoEnlace::Rechazado;
            r.fin = Transmision::Rechazado;
        } else {
            r.visto = ruido ? VistoEnlace::TramaDanada : VistoEnlace::SinRespuesta;
            r.fin = Transmision::SinRespuesta;
        }
        // A NAK is no proof either: a printer may print the command and then refuse it. Whatever the
        // answer was, a command that leaves its mark goes again only once the printer's state shows
        // it did not take it.
        if (clase == Clase::Repetible)
            continue;
        const Decision d = verificar(clase, texto, r);
        if (d == Decision::Tomado) {
            r.fin = Transmision::Tomado;
            return r;
        }
        if (d == Decision::Incierto) {
            r.fin = Transmision::Incierto;
            r.visto = VistoEnlace::Incierto;
            return r;
        }
        // the state read holds the printer without this command: the try that follows may add it
        r.seguimientoLeido = false;
    }
    return r;
}

// The lines of an upload that follow its ACK, each acknowledged, up to EOT.
std::int32_t ImpresoraSerie::recibirSubida(QStringList &lineas)
{
    int danadas = 0;
    for (;;) {
        bool ruido = false;
        const auto e = esperar(ruido, QDeadlineTimer(linea_.esperaMs));
        if (!e)
            return ruido ? error::Comunicacion : error::SinRespuesta;
        if (e->tipo == Tipo::Eot)
            return error::Ninguno;
        if (e->tipo == Tipo::Trama) {
            lineas.append(impresion::desdeCodigo1252(e->texto));
            if (!escribir(QByteArray(1, trama::ACK), false))
                return error::SinRespuesta;
        } else if (e->tipo == Tipo::TramaDanada) {
            if (++danadas > linea_.reintentos || !escribir(QByteArray(1, trama::NAK), false))
                return error::Comunicacion;
        }
    }
}

std::optional<ReporteEstado> ImpresoraSerie::consultarEstado()
{
    if (transmitir("S1", Clase::Repetible).fin != Transmision::Tomado)
        return std::nullopt;
    QStringList lineas;
    if (recibirSubida(lineas) != error::Ninguno)
        return std::nullopt;
    const auto r = leerReporteEstado(lineas);
    if (r)
        seguimiento_.tomar(*r);
    return r;
}

// What a lost answer will be weighed against is read before the command goes, where it is not known.
void ImpresoraSerie::asegurarBase(Clase clase, const QByteArray &texto)
{
    if (clase == Clase::Repetible || clase == Clase::Otra)
        return;
    const Seguimiento &s = seguimiento_;
    bool falta = false;
    if (clase == Clase::ReporteZ)
        falta = !s.ultimoZ;
    else if (!s.status)
        falta = true;
    else if (abierto(*s.status))
        falta = (clase == Clase::Linea && !s.lineas) || (clase == Clase::PagoParcial && !s.pagado)
            || (clase == Clase::CierreNoFiscal && !s.ultimoNoFiscal);
    else if (clase == Clase::Linea || clase == Clase::LineaNoFiscal)
        falta = !seguimiento_.ultimo(tipoDeLinea(texto)); // the line opens a document: its number tells
    if (falta)
        consultarEstado();
}

ImpresoraSerie::Decision ImpresoraSerie::verificar(Clase clase, const QByteArray &texto, Transmision &t)
{
    t.seguimientoLeido = false;
    Seguimiento antes = seguimiento_;
    // The status request only tells the printer still answers: it may answer while it prints the
    // command, with the state from before it. The state report is read after the printing.
    const Estado e = pedirEstado();
    if (!e.palabras) {
        t.duda = QStringLiteral("después no respondió a la consulta de su estado");
        return Decision::Incierto;
    }
    t.status = e.palabras->status;
    const auto sinSaber = [&t](const QString &por) {
        t.duda = por;
        return Decision::Incierto;
    };
    // The state report, read now; it also holds what is known from here on.
    const auto reporte = [&]() {
        auto r = consultarEstado();
        t.seguimientoLeido = r.has_value();
        if (r)
            t.status = r->status;
        return r;
    };
    const QString sinReporte = QStringLiteral("no se pudo leer su reporte de estado");
    const QString sinEstadoAntes = QStringLiteral("no se sabía su estado antes del comando");
    const QString anulado = QStringLiteral("el documento que tenía abierto ya no lo está y no consta como cerrado");
    const QString inesperado = QStringLiteral("su reporte de estado no es el esperado");
    const auto decidir = [&]() -> Decision {
        switch (clase) {
        case Clase::Linea:
        case Clase::LineaNoFiscal: {
            if (!antes.status)
                return sinSaber(sinEstadoAntes);
            const auto r = reporte();
            if (!r)
                return sinSaber(sinReporte);
            const TipoDocumento tipo = tipoDeLinea(texto);
            if (!abierto(*antes.status)) {
                // the line opens a document: the kind's last number tells whether it did
                const std::optional<qint64> ultimo = antes.ultimo(tipo);
                if (!ultimo)
                    return sinSaber(QStringLiteral("no se sabía el número de su último documento"));
                if (r->abierto == tipo && r->numeroAbierto == *ultimo + 1 && (clase == Clase::LineaNoFiscal || r->lineas == 1))
                    return Decision::Tomado;
                if (!r->abierto && r->ultimo(tipo) == *ultimo)
                    return Decision::NoTomado;
                if (!r->abierto && r->anterior && r->anterior->tipo == tipo && r->anterior->numero == *ultimo + 1
                    && r->anterior->anulado)
                    return sinSaber(QStringLiteral("abrió el documento con esa línea y lo anuló"));
                return sinSaber(inesperado);
            }
            if (!r->abierto)
                return sinSaber(anulado);
            if (clase == Clase::LineaNoFiscal)
                return sinSaber(QStringLiteral("su estado no cuenta las líneas de un documento no fiscal"));
            if (!antes.lineas)
                return sinSaber(QStringLiteral("no se sabía cuántas líneas tenía el documento"));
            // a power cut annuls the open document, and the line opens another: its lines are not the
            // ones counted before
            if (const std::optional<qint64> abiertoAntes = antes.ultimo(tipo);
                !abiertoAntes || r->abierto != tipo || r->numeroAbierto != *abiertoAntes)
                return sinSaber(QStringLiteral("el documento abierto ya no es el que recibía las líneas"));
            if (r->lineas == *antes.lineas)
                return Decision::NoTomado;
            if (r->lineas == *antes.lineas + 1)
                return Decision::Tomado;
            return sinSaber(QStringLiteral("el documento tiene %1 líneas y se esperaban %2 o %3")
                                .arg(r->lineas)
                                .arg(*antes.lineas)
                                .arg(*antes.lineas + 1));
        }
        case Clase::PagoDirecto:
        case Clase::PagoParcial:
        case Clase::Cierre:
        case Clase::CierreNoFiscal: {
            if (!antes.status)
                return sinSaber(sinEstadoAntes);
            // Without a document the printer refuses it: sending it again changes nothing.
            if (!abierto(*antes.status))
                return Decision::NoTomado;
            const auto r = reporte();
            if (!r)
                return sinSaber(sinReporte);
            if (clase == Clase::CierreNoFiscal) {
                if (r->abierto == TipoDocumento::NoFiscal)
                    return Decision::NoTomado;
                if (!r->abierto && r->anterior && r->anterior->tipo == TipoDocumento::NoFiscal && !r->anterior->anulado
                    && (!antes.ultimoNoFiscal || r->anterior->numero == *antes.ultimoNoFiscal))
                    return Decision::Tomado;
                return sinSaber(r->abierto ? inesperado : anulado);
            }
            if (!r->abierto) {
                // Only a payment or the close ends a document as issued.
                if (r->anterior && !r->anterior->anulado)
                    return Decision::Tomado;
                return sinSaber(anulado);
            }
            if (clase == Clase::Cierre)
                return Decision::NoTomado;
            if (clase == Clase::PagoDirecto)
                // it pays whatever is owed: with something still owed it did not take; with nothing
                // owed, taken or not, sending it again changes nothing
                return r->pagado < r->total ? Decision::NoTomado : Decision::Tomado;
            if (!antes.pagado)
                return sinSaber(QStringLiteral("no se sabía cuánto se había pagado del documento"));
            if (r->pagado == *antes.pagado)
                return Decision::NoTomado;
            if (r->pagado == *antes.pagado + montoPagoParcial(texto))
                return Decision::Tomado;
            return sinSaber(QStringLiteral("lo pagado del documento no cuadra con el pago"));
        }
        case Clase::ReporteZ: {
            const auto r = reporte();
            if (!r)
                return sinSaber(sinReporte);
            if (!antes.ultimoZ)
                return sinSaber(QStringLiteral("no se sabía el número del último reporte Z"));
            if (r->ultimoZ == *antes.ultimoZ)
                return Decision::NoTomado;
            if (r->ultimoZ == *antes.ultimoZ + 1)
                return Decision::Tomado;
            return sinSaber(QStringLiteral("el último reporte Z no es el esperado"));
        }
        case Clase::Repetible: return Decision::NoTomado;
        case Clase::Otra: break;
        }
        return sinSaber(QStringLiteral("lo que imprime no queda en su estado"));
    };
    // A printer may upload its state from before the command it is still printing: a report that shows
    // the command not taken is read again, a few times, before the command goes a second time.
    Decision d = decidir();
    for (int i = 0; i < kRelecturasEstado && d == Decision::NoTomado && t.seguimientoLeido; ++i)
        d = decidir();
    return d;
}

// What a taken command did to what is known of the printer.
void ImpresoraSerie::anotarTomado(Clase clase, const QByteArray &texto)
{
    Seguimiento &s = seguimiento_;
    switch (clase) {
    case Clase::Linea:
    case Clase::LineaNoFiscal:
        if (!s.status)
            break;
        if (!abierto(*s.status)) {
            // it opened a document of its kind, with the next number
            const TipoDocumento tipo = tipoDeLinea(texto);
            std::optional<qint64> &ultimo = s.ultimo(tipo);
            if (!ultimo) {
                s.status.reset();
                break;
            }
            ++*ultimo;
            s.status = statusAbierto(tipo);
            s.lineas = clase == Clase::Linea ? 1 : 0;
            s.pagado = 0;
        } else if (clase == Clase::Linea && s.lineas) {
            ++*s.lineas;
        }
        break;
    case Clase::PagoParcial:
        if (s.pagado)
            *s.pagado += montoPagoParcial(texto);
        // paid off in local money the document closes; in foreign currency it waits for "199"
        if (codigoPagoParcial(texto) < kPrimerCodigoDivisa)
            s.status.reset();
        break;
    case Clase::PagoDirecto:
        // it closes the document, or leaves it waiting for "199"
        s.status.reset();
        s.pagado.reset();
        break;
    case Clase::Cierre:
    case Clase::CierreNoFiscal:
        s.status = status::EnEspera;
        s.lineas = 0;
        s.pagado = 0;
        break;
    case Clase::ReporteZ:
        if (s.ultimoZ)
            ++*s.ultimoZ;
        break;
    default: break;
    }
}

Respuesta ImpresoraSerie::enviar(const QByteArray &texto, QStringList *subida, const QString &archivo)
{
    if (!trama::cabe(texto))
        return rechazar(error::Fiscal);
    Clase clase = Clase::Otra;
    if (subida || texto.startsWith("i") || texto == "S1")
        clase = Clase::Repetible;
    else if (esLinea(texto))
        clase = Clase::Linea;
    else if (texto.startsWith("800"))
        clase = Clase::LineaNoFiscal;
    else if (texto.startsWith("810"))
        clase = Clase::CierreNoFiscal;
    else if (texto == "199")
        clase = Clase::Cierre;
    else if (texto.size() == 3 && texto.startsWith("1"))
        clase = Clase::PagoDirecto;
    else if (texto.size() == 15 && texto.startsWith("2"))
        clase = Clase::PagoParcial;
    else if (texto == "I0Z")
        clase = Clase::ReporteZ;

    asegurarBase(clase, texto);
    informe_ = {VistoEnlace::SinRespuesta, 0, {}};
    const Transmision tx = transmitir(texto, clase);
    const int envios = tx.envios;
    if (tx.fin == Transmision::Incierto) {
        // Nothing is known of the printer any more: what follows is weighed afresh.
        seguimiento_ = {};
        informe_ = {VistoEnlace::Incierto, envios, tx.duda};
        return {false, tx.status.value_or(status::Desconocido), tx.status ? error::Comunicacion : error::SinRespuesta};
    }
    if (tx.fin == Transmision::SinRespuesta) {
        seguimiento_ = {};
        informe_ = {tx.visto, envios, {}};
        return {false, status::Desconocido, palabraDe(tx.visto)};
    }
    if (tx.fin == Transmision::Rechazado) {
        // The printer refused it: its status tells why, and a refusal it has no word for is a fiscal one.
        const Estado e = pedirEstado();
        informe_ = {VistoEnlace::Rechazado, envios, {}};
        if (!e.palabras)
            return {false, status::Desconocido, palabraDe(e.visto)};
        return {false, e.palabras->status, e.palabras->error != error::Ninguno ? e.palabras->error : error::Fiscal};
    }
    if (!tx.seguimientoLeido)
        anotarTomado(clase, texto);

    // An upload: the report's lines follow the ACK, each acknowledged, up to EOT.
    std::int32_t fallo = error::Ninguno;
    if (subida) {
        fallo = recibirSubida(*subida);
        if (fallo == error::Ninguno) {
            QSaveFile f(archivo);
            const QByteArray datos = rollo::textoArchivo(*subida);
            if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
                fallo = error::Comunicacion;
        }
        if (fallo == error::Ninguno && texto == "S1")
            if (const auto r = leerReporteEstado(*subida))
                seguimiento_.tomar(*r);
    }

    // Taken: the command is never sent again. Its words come from the status request.
    const Estado e = pedirEstado();
    informe_ = {e.palabras ? VistoEnlace::Lista : e.visto, envios, {}};
    if (fallo != error::Ninguno)
        return {false, e.palabras ? e.palabras->status : status::Desconocido, fallo};
    if (!e.palabras)
        return {true, status::Desconocido, palabraDe(e.visto)};
    // An upload is done when its lines came: an error word the printer still shows is an earlier command's.
    return {subida || e.palabras->error == error::Ninguno, e.palabras->status, e.palabras->error};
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
    informe_ = {e.visto, e.envios, {}};
    if (!e.palabras)
        return {false, status::Desconocido, palabraDe(e.visto)};
    return {true, e.palabras->status, e.palabras->error};
}

bool ImpresoraSerie::responde() { return leerEstado().aceptado; }

}
