/*
 * The two sides meet over standard streams: each terminal prints "listo" and blocks on its input,
 * and the test writes a newline to them only after reading that line from both, so a slower launch
 * gives neither a head start.
 */
#include "support/carrera.h"

#include "core/datos/conexiones.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <memory>

namespace soporte {

void carrera(const QStringList &a, const QStringList &b)
{
    // A failed check below returns at once; destroying the QProcess objects then kills the
    // terminals still running.
    std::vector<std::unique_ptr<QProcess>> terminales;
    for (const QStringList &args : {a, b}) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--carrera")} + args);
        QVERIFY(p->waitForStarted());
        terminales.push_back(std::move(p));
    }
    for (auto &p : terminales) {
        // Output may arrive in pieces, so this waits for a whole line; the 60 seconds apply to
        // each wait.
        while (!p->canReadLine())
            QVERIFY(p->waitForReadyRead(60000));
        QCOMPARE(p->readLine().trimmed(), QByteArray("listo"));
    }
    for (auto &p : terminales) {
        p->write("\n");
        QVERIFY(p->waitForBytesWritten());
    }
    for (auto &p : terminales) {
        QVERIFY(p->waitForFinished(300000));
        const QString salida = QString::fromLocal8Bit(p->readAllStandardError()).trimmed();
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                 qPrintable(QStringLiteral("salida %1: %2").arg(p->exitCode()).arg(salida)));
    }
}

ConexionDeTerminal::ConexionDeTerminal()
{
    try {
        AbrirConexion();
        m_abierta = true;
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
    }
}

ConexionDeTerminal::~ConexionDeTerminal() { conexiones::cerrar(QString::fromLatin1(conexiones::cnLocal)); }

bool esperarSalida()
{
    std::printf("listo\n");
    // Standard output is a pipe here and so buffered: unflushed, the line would stay here while
    // both sides wait.
    std::fflush(stdout);
    char salida[8];
    return std::fgets(salida, sizeof salida, stdin) != nullptr;
}
}
