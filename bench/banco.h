#pragma once

#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "app/registro_ventanas.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"

#include <QApplication>
#include <QLocale>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <iostream>
#include <vector>

// Timings taken by hand, for benchmarks that interleave a reference in their own loop.
namespace banco {
// Milliseconds that f takes.
inline double ms(const std::function<void()> &f)
{
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

// Milliseconds since `desde`, for a step timed in place.
inline double msDesde(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - desde).count();
}

inline double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace banco

// main() of a benchmark that drives windows: offscreen widgets, the program's regional format and every
// window registered; `trabajo` measures. `alTerminar` lets go of what the benchmark kept (windows,
// scripted dialogs) before the test database goes.
inline int CorrerConVentanas(int argc, char **argv, const std::function<void(int &, char **)> &trabajo,
                             const std::function<void()> &alTerminar = {})
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
    QApplication app(argc, argv);
    configurarAplicacion();
    registrarTodasLasVentanas();
    trabajo(argc, argv);
    if (alTerminar)
        alTerminar();
    soporte::terminarBaseDatos();
    return 0;
}

// The same for the registered Google benchmarks.
inline int CorrerBancosConVentanas(int argc, char **argv, const std::function<void()> &alTerminar = {})
{
    return CorrerConVentanas(
        argc, argv,
        [](int &n, char **v) {
            benchmark::Initialize(&n, v);
            benchmark::RunSpecifiedBenchmarks();
        },
        alTerminar);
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
