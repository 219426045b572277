/*
 * Runs the job on a worker thread while the caller waits in a local event loop, which receives the
 * job's progress texts as queued calls and paints them. Off the GUI thread, or without a
 * QApplication, the job runs directly and its texts are dropped.
 */
#include "core/fiscal/trabajo_fiscal.h"

#include "core/dialogos.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <memory>

void EjecutarTrabajoFiscal(const QString &titulo, int pasos, const std::function<void(const AvisoFiscal &)> &trabajo)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || QThread::currentThread() != qApp->thread()) {
        trabajo([](const QString &) {});
        return;
    }
    dialogos::Progreso progreso(titulo, pasos);
    progreso.paso(titulo);
    // the steps reach the window through this thread's event loop; once it is gone, so are they
    QObject contexto;
    QEventLoop bucle;
    std::unique_ptr<QThread> hilo(QThread::create([&] {
        trabajo([&](const QString &paso) {
            QMetaObject::invokeMethod(
                &contexto, [&progreso, paso] { progreso.paso(paso); }, Qt::QueuedConnection);
        });
    }));
    // Connected before the thread starts, and queued: a job that ends before exec() leaves its
    // quit waiting in the event queue, so the loop still ends.
    QObject::connect(hilo.get(), &QThread::finished, &bucle, &QEventLoop::quit, Qt::QueuedConnection);
    hilo->start();
    bucle.exec(QEventLoop::ExcludeUserInputEvents);
    hilo->wait();
}
