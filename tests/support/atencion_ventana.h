#pragma once

#include "platform/fiscal/extremo_fiscal.h"

#include <QString>
#include <functional>

// How well the window's event loop was served while a job ran: the longest gap between the ticks of a
// 5 ms timer during the job, against its longest gap over an idle stretch of the same length right
// after, on the same machine in the same run. A job that blocks the window leaves it unserved for
// about the whole job; a loaded machine only stretches the gaps as it stretches the idle ones.
struct AtencionVentana {
    qint64 duro = 0; // ms the job took
    qint64 mayorHueco = 0; // ms, the longest the window went unserved during the job
    qint64 huecoEnReposo = 0; // ms, the same over the idle stretch
    bool bloqueada() const;
    QString texto() const;
};
AtencionVentana MedirAtencion(const std::function<void()> &trabajo);

// The fiscal port COM2: leads to a pseudo-terminal whose printer (the simulated one of COM3:'s folder)
// takes nothing and answers nothing; each answer is waited for 200 ms. The settings go when it does.
class ImpresoraCallada
{
public:
    ImpresoraCallada();
    ~ImpresoraCallada();
    ImpresoraCallada(const ImpresoraCallada &) = delete;
    ImpresoraCallada &operator=(const ImpresoraCallada &) = delete;
    static QString puerto() { return QStringLiteral("COM2:"); }
    fiscal::LineaSimulada &linea() { return *m_linea; }

private:
    std::unique_ptr<fiscal::LineaSimulada> m_linea;
};
