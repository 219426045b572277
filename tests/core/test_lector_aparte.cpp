#include "core/datos/lector_aparte.h"
#include "support/bd_pruebas.h"
#include "support/principal.h"

#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <memory>
#include <optional>

// The reader apart from the window: the window asks whether an answer is due as often as it likes while
// the reader's thread works (the state it reads is its own thread's), and only the newest request is
// answered. Run under ThreadSanitizer too: the polls below meet the reader's thread before, during and
// after its read. The flags that pace the read are relaxed on purpose: they order nothing, so a state the
// window reads and the reader's thread writes shows as the race it is.
class PruebaLectorAparte : public QObject
{
    Q_OBJECT

    static constexpr auto kRelajado = std::memory_order_relaxed;
    static inline volatile bool s_visto = false;

    // A read that holds the reader's thread until it is let go, then reads one number on its connection.
    static std::function<int(const Consulta &)> lectura(std::atomic<bool> &empezo, std::atomic<bool> &soltar, int valor)
    {
        return [&empezo, &soltar, valor](const Consulta &c) {
            empezo.store(true, kRelajado);
            while (!soltar.load(kRelajado))
                QThread::yieldCurrentThread();
            return int(c(QStringLiteral("SELECT ? AS v"), {valor}).entero(QStringLiteral("v")));
        };
    }

    // The window's loop while `hasta` is false: it asks whether an answer is due and serves its events.
    template <class F> static bool sondear(const LectorAparte &lector, F hasta)
    {
        QElapsedTimer reloj;
        reloj.start();
        while (!hasta()) {
            if (reloj.elapsed() > 10000)
                return false;
            s_visto = lector.esperando(); // kept, so the read is not optimised away
            QCoreApplication::processEvents();
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    void esperandoMientrasLee()
    {
        LectorAparte lector;
        std::atomic<bool> empezo{false}, soltar{false};
        std::optional<int> respuesta;
        QVERIFY(!lector.esperando());
        lector.pedir<int>(
            lectura(empezo, soltar, 7), [&](int v) { respuesta = v; }, [](std::exception_ptr) {});
        QVERIFY(sondear(lector, [&] { return empezo.load(kRelajado); }));
        // the reader's thread is inside the read
        for (int i = 0; i < 20000; ++i)
            QVERIFY(lector.esperando());
        soltar.store(true, kRelajado);
        QVERIFY(sondear(lector, [&] { return respuesta.has_value(); }));
        QCOMPARE(*respuesta, 7);
        QVERIFY(!lector.esperando());
    }

    // A request made while another is being read overtakes it: the first answer is dropped, the window
    // keeps waiting until the newest comes back; descartar drops the answer due.
    void soloLaUltima()
    {
        LectorAparte lector;
        std::atomic<bool> empezo{false}, soltar{false}, empezoOtra{false}, soltarOtra{true};
        QList<int> respuestas;
        lector.pedir<int>(
            lectura(empezo, soltar, 1), [&](int v) { respuestas << v; }, [](std::exception_ptr) {});
        QVERIFY(sondear(lector, [&] { return empezo.load(kRelajado); }));
        lector.pedir<int>(
            lectura(empezoOtra, soltarOtra, 2), [&](int v) { respuestas << v; }, [](std::exception_ptr) {});
        QVERIFY(lector.esperando());
        soltar.store(true, kRelajado);
        QVERIFY(sondear(lector, [&] { return !respuestas.isEmpty(); }));
        QCOMPARE(respuestas, QList<int>{2});
        QVERIFY(!lector.esperando());

        std::atomic<bool> empezoTercera{false}, soltarTercera{false};
        lector.pedir<int>(
            lectura(empezoTercera, soltarTercera, 3), [&](int v) { respuestas << v; }, [](std::exception_ptr) {});
        QVERIFY(sondear(lector, [&] { return empezoTercera.load(kRelajado); }));
        lector.descartar();
        QVERIFY(!lector.esperando());
        soltarTercera.store(true, kRelajado);
        QTest::qWait(200);
        QCOMPARE(respuestas, QList<int>{2});
    }

    // A long read overtaken by a newer request, dropped, or left behind by a closing window is stopped
    // on the server: the newer answer does not queue behind it, the window closes at once, and nothing
    // of it is left running.
    void lecturaLargaAbandonada_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("otra peticion") << QStringLiteral("otra");
        QTest::newRow("descartada") << QStringLiteral("descartar");
        QTest::newRow("lector cerrado") << QStringLiteral("cerrar");
    }
    void lecturaLargaAbandonada()
    {
        QFETCH(QString, como);
        const auto enServidor = [] {
            return ConsultarAux(QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE INFO LIKE ? "
                                               "AND ID <> CONNECTION_ID()"),
                                {QStringLiteral("SELECT SLEEP(20)%")})
                .entero(QStringLiteral("n"));
        };
        auto lector = std::make_unique<LectorAparte>();
        std::optional<int> respuesta;
        lector->pedir<int>(
            [](const Consulta &c) { return int(c(QStringLiteral("SELECT SLEEP(20) AS v"), {}).entero(QStringLiteral("v"))); },
            [&](int v) { respuesta = v; }, [](std::exception_ptr) {});
        QVERIFY(QTest::qWaitFor([&] { return enServidor() == 1; }, 5000));
        QTest::qWait(300);
        QElapsedTimer reloj;
        reloj.start();
        if (como == u"otra") {
            lector->pedir<int>(
                [](const Consulta &c) { return int(c(QStringLiteral("SELECT 2 AS v"), {}).entero(QStringLiteral("v"))); },
                [&](int v) { respuesta = v; }, [](std::exception_ptr) {});
            QVERIFY(sondear(*lector, [&] { return respuesta.has_value(); }));
            QCOMPARE(*respuesta, 2);
        } else if (como == u"descartar") {
            lector->descartar();
        } else {
            lector.reset();
        }
        QVERIFY(QTest::qWaitFor([&] { return enServidor() == 0; }, 2000));
        QVERIFY2(reloj.elapsed() < 2000, qPrintable(QString::number(reloj.elapsed())));
        if (como != u"otra")
            QVERIFY(!respuesta);
    }
};

TQ_TEST_MAIN(PruebaLectorAparte)
#include "test_lector_aparte.moc"
