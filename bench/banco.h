#pragma once

#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "app/registro_ventanas.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <functional>
#include <iostream>

// main() of a benchmark that drives windows: offscreen widgets, the program's regional format and every
// window registered. `alTerminar` lets go of what the benchmark kept (windows, scripted dialogs) before
// the test database goes.
inline int CorrerBancosConVentanas(int argc, char **argv, const std::function<void()> &alTerminar = {})
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
    QApplication app(argc, argv);
    configurarAplicacion();
    registrarTodasLasVentanas();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (alTerminar)
        alTerminar();
    soporte::terminarBaseDatos();
    return 0;
}

// The server's plan of a statement, on the error output beside the timings: a changed plan explains a
// changed figure.
inline void ExplicarConsulta(const char *nombre, const QString &sql, const QVariantList &valores)
{
    std::cerr << "EXPLAIN " << nombre << ":\n";
    for (Recordset r = Consultar(QStringLiteral("EXPLAIN ") + sql, valores); !r.eof(); r.MoveNext())
        std::cerr << "  " << r.texto(QStringLiteral("table")).toStdString() << " type=" << r.texto(QStringLiteral("type")).toStdString()
                  << " key=" << r.texto(QStringLiteral("key")).toStdString() << " rows=" << r.texto(QStringLiteral("rows")).toStdString()
                  << " " << r.texto(QStringLiteral("Extra")).toStdString() << "\n";
}
