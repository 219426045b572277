#pragma once

#include "core/aplicacion.h"
#include "app/registro_ventanas.h"
#include "core/ventanas.h"

#include <QTest>

// main() of a test executable: widgets on the offscreen platform, the program's own regional format
// (whatever LANG the test runs under), and every window registered.
#define TQ_TEST_MAIN(Clase) TQ_TEST_MAIN_TERMINAL(Clase, nullptr)

// The same for a test that races other terminals: started with "--terminal ..." the executable is one
// of them and runs terminal(arguments) instead of the tests.
#define TQ_TEST_MAIN_TERMINAL(Clase, terminal)                                                                                   \
    int main(int argc, char **argv)                                                                                              \
    {                                                                                                                            \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))                                                                       \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                             \
        QApplication app(argc, argv);                                                                                            \
        configurarAplicacion();                                                                                                  \
        if (int (*otra)(const QStringList &) = terminal; otra && app.arguments().value(1) == QStringLiteral("--terminal"))       \
            return otra(app.arguments());                                                                                        \
        registrarTodasLasVentanas();                                                                                             \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                                 \
        Clase prueba;                                                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                               \
        return QTest::qExec(&prueba, argc, argv);                                                                                \
    }

// The same for a test whose terminals soporte::carrera starts: run as "--carrera ..." the executable is one
// of them, without a window, and runs terminal(the arguments after the flag) instead of the tests.
#define TQ_TEST_MAIN_CARRERA(Clase, terminal)                                                                                    \
    int main(int argc, char **argv)                                                                                              \
    {                                                                                                                            \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))                                                                       \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                             \
        if (argc > 2 && qstrcmp(argv[1], "--carrera") == 0) {                                                                    \
            QCoreApplication app(argc, argv);                                                                                    \
            configurarAplicacion();                                                                                              \
            return terminal(app.arguments().mid(2));                                                                             \
        }                                                                                                                        \
        QApplication app(argc, argv);                                                                                            \
        configurarAplicacion();                                                                                                  \
        registrarTodasLasVentanas();                                                                                             \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                                 \
        Clase prueba;                                                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                               \
        return QTest::qExec(&prueba, argc, argv);                                                                                \
    }
