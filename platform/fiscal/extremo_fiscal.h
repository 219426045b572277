#pragma once

#include "platform/fiscal/impresora_fiscal.h"
#include "platform/fiscal/trama_fiscal.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace fiscal {

// The simulated printer at the far end of a serial line: it reads what the program sends, framed as in
// trama_fiscal.h, and answers with the simulated printer's own state machine. A printer switched off
// answers nothing. The faults of a line can be brought about, for tests and for trying the link.
class ExtremoFiscal
{
public:
    explicit ExtremoFiscal(const QString &carpeta);

    // The bytes read from the line; the result is what the printer sends back.
    QByteArray recibir(QByteArrayView bytes);

    ImpresoraFiscal &impresora() { return impresora_; }

    // NAK to the next n commands, taking none of them.
    void rechazarSiguientes(int n) { rechazar_ = n; }
    // The next n commands arrive with a broken LRC.
    void danarSiguientes(int n) { danarEntrada_ = n; }
    // The next n status answers and report lines go out with a broken LRC.
    void danarRespuestas(int n) { danarSalida_ = n; }
    // Takes n more commands, then answers nothing at all.
    void callarTras(int n);
    // A power cut after n more commands: the printer takes them and goes off before the last one's
    // answer (with n 0 the next command is lost in the cut), and comes back annulling its open document.
    void cortarLuzTras(int n) { hastaCorte_ = n; }
    // The next n commands go on printing after their answer: a status request in the meantime is
    // answered at once with the state from before the command. A command frame waits for the printing.
    void atrasarEstados(int n) { atrasarEstados_ = n; }
    // The next command keeps the printer busy printing it: it is taken, and neither its answer nor
    // anything else comes back until n more things (status requests, frames) have come in unheard.
    // With `respondeEstado`, only frames go unheard (and count towards n): a status request is answered
    // at once, with the state from before the command, as a printer that keeps its status line free.
    void ocuparTras(int n, bool respondeEstado = false)
    {
        ocupar_ = n;
        ocupadaResponde_ = respondeEstado;
    }
    // The next n state reports ("S1") upload the state from before the last command taken, as a printer
    // whose report lags behind its printing.
    void atrasarReportes(int n) { reportesAtrasados_ = n; }
    // What happens to the ACK or NAK of the next n commands (after `tras` more answered well): a bit
    // flipped on the way, lost, sent late (only once the program sends something more: its next status
    // request or command), or a NAK in its place, as a printer that prints the command and then says it
    // refused it.
    enum class Acuse { Danado, Perdido, Tarde, Nak };
    void fallarAcuses(Acuse falla, int n, int tras = 0)
    {
        fallaAcuse_ = falla;
        fallasAcuse_ = n;
        acusesSanos_ = tras;
    }

    // Every command taken, in order (the state uploads "S1" aside, which only read), and every command
    // frame read, good or broken.
    const QByteArrayList &tomados() const { return tomados_; }
    int tramasRecibidas() const { return tramas_; }
    int estadosSubidos() const { return estadosSubidos_; }

private:
    QByteArray atenderTrama(const trama::Evento &e);
    QByteArray salida(const QByteArray &texto);
    QByteArray siguienteLinea();
    QByteArray acuse(char c);

    trama::Lector lector_;
    ImpresoraFiscal impresora_;
    bool tramaDanada_ = false; // the last command arrived broken: the status says so
    QStringList porSubir_; // report lines not yet acknowledged, the first one sent
    int reenviosLinea_ = 0;
    int rechazar_ = 0, danarEntrada_ = 0, danarSalida_ = 0, hastaCallar_ = -1, hastaCorte_ = -1, atrasarEstados_ = 0;
    int ocupar_ = 0, ocupada_ = 0; // busy: what comes in unheard while it prints
    bool ocupadaResponde_ = false; // busy, it still answers status requests
    std::optional<Respuesta> estadoOcupada_; // what it answers them meanwhile
    int reportesAtrasados_ = 0;
    QStringList reporteAnterior_; // the state report from before the last command taken
    std::optional<Respuesta> estadoAtrasado_; // the state a status request gets while a command prints
    bool callado_ = false;
    Acuse fallaAcuse_ = Acuse::Perdido;
    int fallasAcuse_ = 0;
    int acusesSanos_ = 0;
    QByteArray retenido_; // a late answer, out with the next one
    QByteArrayList tomados_;
    int tramas_ = 0;
    int estadosSubidos_ = 0;
};

// A pseudo-terminal with the simulated printer on its far end, answering in a thread of its own: the
// program opens dispositivo() as a serial port.
class LineaSimulada
{
public:
    explicit LineaSimulada(const QString &carpeta);
    ~LineaSimulada();
    LineaSimulada(const LineaSimulada &) = delete;
    LineaSimulada &operator=(const LineaSimulada &) = delete;

    bool valida() const { return maestro_ >= 0; }
    QString dispositivo() const { return dispositivo_; }
    // The cable pulled out: the far end is gone and answers nothing again.
    void desenchufar();

    // f(ExtremoFiscal &) while the line is quiet.
    template <typename F> auto con(F &&f)
    {
        std::lock_guard<std::mutex> l(mutex_);
        return f(extremo_);
    }

private:
    void atender();

    int maestro_ = -1;
    int esclavo_ = -1;
    QString dispositivo_;
    std::mutex mutex_;
    std::atomic<bool> fin_{false};
    std::thread hilo_;
    ExtremoFiscal extremo_;
};

}
