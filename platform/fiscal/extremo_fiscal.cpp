#include "platform/fiscal/extremo_fiscal.h"

#include "platform/fiscal/palabras_fiscales.h"
#include "platform/fiscal/reporte_estado.h"
#include "platform/impresion/texto_impresora.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace fiscal {

namespace {
using Tipo = trama::Evento::Tipo;
constexpr int kReenviosLinea = 3;
}

ExtremoFiscal::ExtremoFiscal(const QString &carpeta) : impresora_(carpeta) {}

void ExtremoFiscal::callarTras(int n)
{
    hastaCallar_ = n;
    callado_ = n == 0;
}

QByteArray ExtremoFiscal::salida(const QByteArray &texto)
{
    QByteArray t = trama::armar(texto);
    if (danarSalida_ > 0) {
        --danarSalida_;
        t.back() = char(t.back() ^ 0x5a);
    }
    return t;
}

QByteArray ExtremoFiscal::siguienteLinea()
{
    reenviosLinea_ = 0;
    if (porSubir_.isEmpty())
        return QByteArray(1, trama::EOT);
    return salida(impresion::aCodigo1252(porSubir_.front()));
}

QByteArray ExtremoFiscal::acuse(char c)
{
    if (fallasAcuse_ <= 0)
        return QByteArray(1, c);
    if (acusesSanos_ > 0) {
        --acusesSanos_;
        return QByteArray(1, c);
    }
    --fallasAcuse_;
    switch (fallaAcuse_) {
    case Acuse::Danado: return QByteArray(1, char(c ^ 0x01));
    case Acuse::Perdido: return {};
    case Acuse::Tarde: retenido_ += c; return {};
    case Acuse::Nak: return QByteArray(1, trama::NAK);
    }
    return {};
}

QByteArray ExtremoFiscal::recibir(QByteArrayView bytes)
{
    lector_.agregar(bytes);
    // an answer held back goes out before the answer to what just came in
    QByteArray r = std::exchange(retenido_, QByteArray());
    while (const auto e = lector_.siguiente()) {
        if (e->tipo == Tipo::Trama || e->tipo == Tipo::TramaDanada)
            ++tramas_;
        // Switched off, or stopped: nothing comes back.
        if (callado_ || impresora_.estado().apagada)
            continue;
        // busy printing: what comes in is not heard, but for a status request where it answers those
        if (ocupada_ > 0 && e->tipo == Tipo::Enq && ocupadaResponde_ && estadoOcupada_) {
            r += salida(trama::textoEstado(estadoOcupada_->status, estadoOcupada_->error));
            continue;
        }
        if (ocupada_ > 0 && e->tipo != Tipo::Ruido) {
            --ocupada_;
            continue;
        }
        switch (e->tipo) {
        case Tipo::Enq: {
            porSubir_.clear();
            const Respuesta estado = std::exchange(estadoAtrasado_, std::nullopt).value_or(impresora_.leerEstado());
            r += salida(trama::textoEstado(estado.status, tramaDanada_ ? error::Comunicacion : estado.error));
            break;
        }
        case Tipo::Ack:
            if (!porSubir_.isEmpty()) {
                porSubir_.removeFirst();
                r += siguienteLinea();
            }
            break;
        case Tipo::Nak:
            if (!porSubir_.isEmpty()) {
                if (++reenviosLinea_ > kReenviosLinea)
                    porSubir_.clear(); // the program cannot read it: the upload is given up
                else
                    r += salida(impresion::aCodigo1252(porSubir_.front()));
            }
            break;
        case Tipo::Trama:
        case Tipo::TramaDanada:
            porSubir_.clear();
            estadoAtrasado_.reset(); // the printing is over before a command is read
            r += atenderTrama(*e);
            break;
        case Tipo::Eot:
        case Tipo::Ruido: break;
        }
    }
    return r;
}

QByteArray ExtremoFiscal::atenderTrama(const trama::Evento &e)
{
    bool danada = e.tipo == Tipo::TramaDanada;
    if (!danada && danarEntrada_ > 0) {
        --danarEntrada_;
        danada = true;
    }
    tramaDanada_ = danada;
    const QString comando = impresion::desdeCodigo1252(e.texto);
    const bool subida = comando.startsWith(u'U') || comando == u"S1";
    const auto responder = [&](char c) { return subida ? QByteArray(1, c) : acuse(c); };
    if (danada)
        return responder(trama::NAK);
    if (rechazar_ > 0) {
        --rechazar_;
        return responder(trama::NAK);
    }
    // the cut comes as the command arrives: nothing of it is read
    if (!subida && hastaCorte_ == 0) {
        hastaCorte_ = -1;
        impresora_.anularDocumento();
        return {};
    }
    const Respuesta previo = impresora_.leerEstado();
    const QStringList reportePrevio = lineasReporteEstado(previo.status, impresora_.estado());
    const auto zAntes = impresora_.estado().ultimoZ;
    Respuesta r;
    QStringList lineas;
    if (comando.startsWith(u'U'))
        r = impresora_.extraerReporte(comando, lineas);
    else if (comando == u"S1")
        r = impresora_.extraerEstado(comando, lineas);
    else
        r = impresora_.ejecutar(comando);
    // a Z that closed the day with a warning (its memory filling) is taken: the warning is in its status
    const bool zConAviso = comando == u"I0Z" && !r.aceptado && impresora_.estado().ultimoZ > zAntes;
    if (zConAviso)
        r.aceptado = true;
    if (comando == u"S1" && r.aceptado && reportesAtrasados_ > 0 && !reporteAnterior_.isEmpty()) {
        --reportesAtrasados_;
        lineas = reporteAnterior_;
    } else if (!subida && r.aceptado) {
        reporteAnterior_ = reportePrevio;
    }
    if (!r.aceptado)
        return responder(trama::NAK);
    if (comando == u"S1")
        ++estadosSubidos_;
    else
        tomados_.append(e.texto);
    if (!subida && hastaCorte_ > 0 && --hastaCorte_ == 0) {
        // taken, and the power goes before its answer
        hastaCorte_ = -1;
        impresora_.anularDocumento();
        return {};
    }
    if (!subida && atrasarEstados_ > 0) {
        --atrasarEstados_;
        estadoAtrasado_ = previo;
    }
    if (hastaCallar_ > 0 && --hastaCallar_ == 0)
        callado_ = true; // this one is answered, nothing after it
    if (!subida && ocupar_ > 0) {
        ocupada_ = std::exchange(ocupar_, 0);
        estadoOcupada_ = previo;
        return {};
    }
    QByteArray respuesta = responder(trama::ACK);
    if (subida) {
        porSubir_ = lineas;
        respuesta += siguienteLinea();
    }
    return respuesta;
}

LineaSimulada::LineaSimulada(const QString &carpeta) : extremo_(carpeta)
{
    char nombre[256] = {};
    if (::openpty(&maestro_, &esclavo_, nombre, nullptr, nullptr) != 0) {
        maestro_ = esclavo_ = -1;
        return;
    }
    // Raw bytes both ways: no echo, no line editing, no translation of CR and LF.
    termios t{};
    if (::tcgetattr(esclavo_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(esclavo_, TCSANOW, &t);
    }
    ::fcntl(maestro_, F_SETFL, ::fcntl(maestro_, F_GETFL) | O_NONBLOCK);
    dispositivo_ = QString::fromLocal8Bit(nombre);
    hilo_ = std::thread([this] { atender(); });
}

LineaSimulada::~LineaSimulada()
{
    desenchufar();
    if (esclavo_ >= 0)
        ::close(esclavo_);
    esclavo_ = -1;
}

// The far end lets go of its side only: its own hold on the terminal stays until it is destroyed, so
// the number of the terminal is not given to another pseudo-terminal (another test's, in another
// process) that the program, opening the device again by its name, would then talk to.
void LineaSimulada::desenchufar()
{
    fin_ = true;
    if (hilo_.joinable())
        hilo_.join();
    std::lock_guard<std::mutex> l(mutex_);
    if (maestro_ >= 0)
        ::close(maestro_);
    maestro_ = -1;
}

void LineaSimulada::atender()
{
    char buffer[512];
    while (!fin_) {
        pollfd p{maestro_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        const ssize_t n = ::read(maestro_, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        QByteArray respuesta;
        {
            std::lock_guard<std::mutex> l(mutex_);
            respuesta = extremo_.recibir(QByteArrayView(buffer, n));
        }
        for (qsizetype escrito = 0; escrito < respuesta.size() && !fin_;) {
            const ssize_t w = ::write(maestro_, respuesta.constData() + escrito, size_t(respuesta.size() - escrito));
            if (w > 0)
                escrito += w;
            else
                ::poll(nullptr, 0, 1);
        }
    }
}

}
