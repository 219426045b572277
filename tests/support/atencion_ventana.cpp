/*
 * Measures how long the event loop goes unserved while a job runs, and sets up a silent fiscal
 * printer. The job is timed first, then an idle loop of the same length gives the baseline for the
 * verdict. The printer's settings are process-wide environment variables that last as long as its
 * object.
 */
#include "support/atencion_ventana.h"

#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/simulador.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace {

// The longest gap between the ticks of a 5 ms timer while f runs, and how long f took.
std::pair<qint64, qint64> huecos(const std::function<void()> &f)
{
    QElapsedTimer reloj, total;
    qint64 mayor = 0;
    QTimer latido;
    latido.setTimerType(Qt::PreciseTimer);
    QObject::connect(&latido, &QTimer::timeout, [&] { mayor = std::max(mayor, reloj.restart()); });
    latido.start(5);
    reloj.start();
    total.start();
    f();
    const qint64 duro = total.elapsed();
    latido.stop();
    // The stretch since the last tick counts too: a job that never enters the event loop gets no
    // tick, so mayor stays 0 and only this shows the block.
    return {std::max(mayor, reloj.elapsed()), duro};
}

}

// With an idle gap of 8 ms, a 900 ms job counts as blocked above 300 ms, a 30 ms job above 16 ms.
bool AtencionVentana::bloqueada() const { return mayorHueco > std::max(duro / 3, 2 * huecoEnReposo); }

QString AtencionVentana::texto() const
{
    return QStringLiteral("%1 ms sin atender la ventana en un trabajo de %2 ms (en reposo, %3 ms)")
        .arg(mayorHueco)
        .arg(duro)
        .arg(huecoEnReposo);
}

AtencionVentana MedirAtencion(const std::function<void()> &trabajo)
{
    AtencionVentana a;
    std::tie(a.mayorHueco, a.duro) = huecos(trabajo);
    a.huecoEnReposo = huecos([&] {
                          QEventLoop bucle;
                          QTimer::singleShot(int(a.duro), &bucle, &QEventLoop::quit);
                          bucle.exec();
                      }).first;
    return a;
}

ImpresoraCallada::ImpresoraCallada()
{
    const QString lejana = QStringLiteral("COM3:");
    fiscal::simulador::reiniciar(lejana);
    m_linea = std::make_unique<fiscal::LineaSimulada>(fiscal::simulador::carpeta(lejana));
    m_linea->con([](fiscal::ExtremoFiscal &e) { e.callarTras(0); });
    qputenv("TARVQUEN_FISCAL_COM2_DISPOSITIVO", m_linea->dispositivo().toLocal8Bit());
    qputenv("TARVQUEN_FISCAL_COM2_PARIDAD", "ninguna"); // a pseudo-terminal carries no parity
    qputenv("TARVQUEN_FISCAL_ESPERA_MS", "200");
}

ImpresoraCallada::~ImpresoraCallada()
{
    // Runs while m_linea still exists, since members are destroyed after this body.
    CloseFpctrl();
    qunsetenv("TARVQUEN_FISCAL_COM2_DISPOSITIVO");
    qunsetenv("TARVQUEN_FISCAL_COM2_PARIDAD");
    qunsetenv("TARVQUEN_FISCAL_ESPERA_MS");
}
