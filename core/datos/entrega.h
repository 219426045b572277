#pragma once

#include <QMetaObject>
#include <QObject>
#include <future>
#include <mutex>
#include <utility>

// Calls handed from one thread to another through Qt's event queue. Qt orders the two sides with a lock
// of its own that a thread checker cannot see; every hand-off here is also built while a lock it sees is
// held, and starts by taking that lock, so that it can check everything else the two threads share.
namespace entrega {

std::mutex &cerrojo();

// Runs llamada in the thread of destino, later; returns at once.
template <class F> void EnSuHilo(QObject *destino, F &&llamada)
{
    std::lock_guard<std::mutex> entregada(cerrojo());
    QMetaObject::invokeMethod(
        destino,
        [llamada = std::forward<F>(llamada)]() mutable {
            {
                std::lock_guard<std::mutex> recibida(cerrojo());
            }
            llamada();
        },
        Qt::QueuedConnection);
}

// The same, and waits until it has run.
template <class F> void EnSuHiloYEsperar(QObject *destino, F &&llamada)
{
    std::promise<void> hecha;
    std::future<void> espera = hecha.get_future();
    EnSuHilo(destino, [&llamada, &hecha] {
        llamada();
        hecha.set_value();
    });
    espera.wait();
}
} // namespace entrega
