/*
 * Holds row locks from a second connection on its own thread, so that a test can make its main
 * connection wait for them. The constructor starts the thread and blocks until it reports whether
 * the rows were locked. The thread then polls the server's process list, counting waits, and rolls
 * back. Reading the count or destroying the object joins the thread first, so the counter needs no
 * lock.
 */
#include "support/retencion.h"

#include "core/datos/conexiones.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

namespace soporte {

FilasRetenidas::FilasRetenidas(const QString &seleccion, const QVariantList &valores, qint64 quien, int esperas)
    : m_cadena(conexiones::cadenaLocal())
{
    std::promise<bool> listo;
    std::future<bool> retenidas = listo.get_future();
    m_hilo =
        std::thread([this, seleccion, valores, quien, esperas, &listo] { retener(seleccion, valores, quien, esperas, listo); });
    m_retenidas = retenidas.get();
}

FilasRetenidas::~FilasRetenidas() { terminar(); }

int FilasRetenidas::esperas()
{
    terminar();
    return m_esperas;
}

void FilasRetenidas::terminar()
{
    if (m_hilo.joinable())
        m_hilo.join();
}

void FilasRetenidas::retener(const QString &seleccion, const QVariantList &valores, qint64 quien, int esperas,
                             std::promise<bool> &listo)
{
    // The name is fixed, so one object's thread must finish before another's starts.
    const QString nombre = QStringLiteral("filas_retenidas");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombre);
        db.setDatabaseName(m_cadena);
        QSqlQuery q(db);
        bool ok = db.open() && q.exec(QStringLiteral("SET autocommit = 0")) && q.prepare(seleccion);
        if (ok) {
            for (const QVariant &v : valores)
                q.addBindValue(v);
            // No matching row also counts as failure: nothing is locked and the polling loop is
            // skipped.
            ok = q.exec() && q.next();
        }
        // the promise lives in the constructor, which returns as soon as it has the answer
        listo.set_value(ok);

        // A statement of `quien` that has run for longer than anything but a wait for these rows is one
        // wait; the next attempt is a statement of its own.
        QSqlQuery espera(db);
        ok = ok
            && espera.prepare(QStringLiteral("SELECT query_id FROM information_schema.processlist WHERE id = ? AND time_ms > 300 "
                                             "AND info IS NOT NULL"));
        QVariant anterior;
        QElapsedTimer plazo;
        plazo.start();
        while (ok && m_esperas < esperas && plazo.elapsed() < 20000) {
            espera.bindValue(0, quien);
            if (espera.exec() && espera.next()) {
                // With `esperas` at 2, query_id 50 seen on many polls counts once; a retry as 51
                // makes two and ends the loop, so the rollback lets that second statement through.
                if (espera.value(0) != anterior)
                    ++m_esperas;
                anterior = espera.value(0);
            }
            espera.finish();
            QThread::msleep(10);
        }
        q.exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    // Qt wants no query or database object left on a connection being removed, hence the inner
    // block.
    QSqlDatabase::removeDatabase(nombre);
}
}
