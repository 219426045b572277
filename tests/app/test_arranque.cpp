// The program as the installation and a cashier start it: `tarvquen --actualizar-base` again and again on
// one database (every ./run.sh after the first runs it), and the whole program started and ended.
#include "support/bd_pruebas.h"
#include "support/principal.h"
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/ventanas.h"

#include <QApplication>
#include <QTest>
#include <QProcess>
#include <QTimer>
#include <QWidget>

class TestArranque : public QObject
{
    Q_OBJECT

    // The installation's step, as run.sh runs it: the program's own binary, this process's database and
    // settings (the environment it inherits).
    static QProcess *actualizar(QObject *padre)
    {
        auto *p = new QProcess(padre);
        p->setProgram(QStringLiteral(TARVQUEN_PROGRAMA));
        p->setArguments({QStringLiteral("--actualizar-base")});
        return p;
    }

private slots:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    // Each run brings the database up to date and ends cleanly: exit 0 every time, so run.sh goes on to
    // open the program. The fault it mends came at most exits, not all: several runs.
    void actualizarCadaVez()
    {
        for (int vez = 1; vez <= 5; ++vez) {
            QProcess *p = actualizar(this);
            p->start();
            QVERIFY(p->waitForFinished(180000));
            const QByteArray salida = p->readAllStandardOutput() + p->readAllStandardError();
            QVERIFY2(
                p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                qPrintable(QStringLiteral("vez %1, salida %2: %3").arg(vez).arg(p->exitCode()).arg(QString::fromUtf8(salida))));
            QVERIFY2(salida.contains("actualizada"), salida.constData());
            delete p;
        }
    }

    // The program as a cashier opens and closes it: the splash, a key to go on, the login, and the login
    // closed, the last window, which ends the program; its windows and connections let go of while Qt is
    // whole, then Qt's own teardown at this process's exit.
    void abrirYCerrarElPrograma()
    {
        QWidget *splash = ventanas::mostrar(QStringLiteral("frmSplash"));
        QVERIFY(splash);
        QTimer::singleShot(0, splash, [splash] { QTest::keyClick(splash, Qt::Key_Return); });
        bool cerrado = false;
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, this, [&] {
            QWidget *login = ventanas::abierta(QStringLiteral("Form_Login"));
            if (login && login->isVisible() && !cerrado) {
                cerrado = true;
                login->close();
            }
        });
        vigia.start(50);
        QTimer::singleShot(60000, qApp, &QCoreApplication::quit); // never a test that waits for ever
        QCOMPARE(ejecutarHastaSalir(*qApp), 0);
        QVERIFY(cerrado);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        // a second start after the exit in the same process, as a tool's would, reaches the database again
        AbrirConexion();
        QCOMPARE(Consultar(QStringLiteral("SELECT 1 AS uno")).entero(QStringLiteral("uno")), 1);
    }
};

TQ_TEST_MAIN(TestArranque)
#include "test_arranque.moc"
