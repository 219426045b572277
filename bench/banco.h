#pragma once

#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/datos/errorbd.h"
#include "app/registro_ventanas.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <time.h>
#include <vector>

namespace banco {
// A short run (TARVQUEN_BANCO_CORTO set, as the test suite runs every benchmark): a few thousand rows and
// two repetitions, enough to prove that the benchmark still runs to its end and cleans up after itself.
// Its figures mean nothing.
inline bool corto()
{
    static const bool c = qEnvironmentVariableIsSet("TARVQUEN_BANCO_CORTO");
    return c;
}
constexpr int kFilasCorto = 5000;
// n rows in a measuring run; in a short one no more than kFilasCorto.
inline int filas(int n) { return corto() ? std::min(n, kFilasCorto) : n; }
// n rows, or the value of the environment variable `variable` when it is set; capped in a short run.
inline int filas(const char *variable, int n)
{
    return filas(qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : n);
}
// n repetitions or iterations in a measuring run; two in a short one.
inline int veces(int n) { return corto() ? std::min(n, 2) : n; }

// Rows made by the server from a number sequence, `desde` to `hasta`, a slice a statement: `sql` is an
// INSERT ... SELECT ... FROM seq_%1_to_%2 whose two lowest placeholders left are the slice's first and
// last number. One statement of a million rows outlasts the link's wait for an answer (plazo_red, 30 s)
// on a loaded machine; a slice of 50,000 short rows takes a few seconds at the worst (rows with pictures
// go in smaller slices: `tramo`).
inline void llenarPorTramos(const QString &sql, qint64 hasta, qint64 desde = 1, qint64 tramo = 50000)
{
    for (qint64 i = desde; i <= hasta; i += tramo)
        soporte::comoPropietario(sql.arg(i).arg(std::min(hasta, i + tramo - 1)));
}

// A sales history of `lineas` lines over two years, of the products coded 75900 and their number (1 to
// `productos`), five lines to a document, as the counter's benchmarks keep it.
inline void historiaDeVentas(int productos, int lineas)
{
    llenarPorTramos(QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, "
                                   "montodivisa, nu_pedido, tipo, id_tpv, desci, turno) "
                                   "SELECT 'V-12345678', CONCAT('75900', LPAD(1 + seq MOD %1, 8, '0')), 1 + seq MOD 3, 14, "
                                   "seq DIV 5, 10, '2023-01-01' + INTERVAL (seq MOD 700) DAY, 0.27, 0, 1, 1, 0, 1 "
                                   "FROM seq_%2_to_%3")
                        .arg(productos),
                    lineas);
}

// What a benchmark measures waits for the server as long as a till does (plazo_red): a statement that
// outlasts a till's wait fails here as it would there. Its fills alone wait longer, while a Llenado
// lives: what they cannot slice (a key built over a million rows, ANALYZE) may take minutes on a machine
// at load 30, and a fill that slow is no figure. TARVQUEN_PLAZO_RED given holds for both.
inline const bool g_plazoDado = qEnvironmentVariableIsSet("TARVQUEN_PLAZO_RED");
class Llenado
{
public:
    Llenado()
    {
        if (s_abiertos++ == 0)
            fijar("600");
    }
    ~Llenado()
    {
        if (--s_abiertos == 0)
            fijar({});
    }
    Llenado(const Llenado &) = delete;
    Llenado &operator=(const Llenado &) = delete;

private:
    // the wait in force, the open connections reopened with it
    static void fijar(const QByteArray &segundos)
    {
        if (g_plazoDado)
            return;
        if (segundos.isEmpty())
            qunsetenv("TARVQUEN_PLAZO_RED");
        else
            qputenv("TARVQUEN_PLAZO_RED", segundos);
        if (conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal))) {
            conexiones::cerrar(QString::fromLatin1(conexiones::cnLocal));
            AbrirConexion();
        }
        if (conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal2))) {
            conexiones::cerrar(QString::fromLatin1(conexiones::cnLocal2));
            AbrirConexion2();
        }
    }
    static inline int s_abiertos = 0;
};

// A benchmark that stops on a failure (qFatal, or an exception nothing caught) still drops its test
// database and its temporary folder, which would otherwise stay on the test server and in /tmp.
inline void limpiarUnaVez()
{
    static bool limpiando = false;
    if (limpiando)
        return;
    limpiando = true;
    soporte::terminarBaseDatos();
}
inline QtMessageHandler g_manejadorAnterior = nullptr;
inline std::terminate_handler g_terminarAnterior = nullptr;
inline void limpiarAlFallar(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtFatalMsg)
        limpiarUnaVez();
    g_manejadorAnterior(tipo, contexto, texto);
}
inline void limpiarAlTerminar()
{
    limpiarUnaVez();
    if (g_terminarAnterior)
        g_terminarAnterior();
    std::abort();
}
inline const bool g_limpiezaInstalada = (g_manejadorAnterior = qInstallMessageHandler(limpiarAlFallar),
                                         g_terminarAnterior = std::set_terminate(limpiarAlTerminar), true);

// Runs a benchmark's work: 0, or 1 when a database error (or any other exception) ended it, told with its
// statement and the server's words. The caller then drops its test database as after a run to the end.
inline int correr(const char *programa, const std::function<void()> &trabajo)
{
    try {
        trabajo();
        return 0;
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s: error de la base de datos %s: %s\n  en: %s\n", programa, qPrintable(e.codigo()),
                     qPrintable(e.mensaje()), qPrintable(e.sentencia().left(600)));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", programa, e.what());
    }
    std::fflush(stderr);
    return 1;
}

// Timings taken by hand, for benchmarks that interleave a reference in their own loop.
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

// Does `accion` (a keystroke) and waits until `grid` shows the list it asked for: searches read their
// first page apart and show it when it comes. A list that never comes, or comes empty when `vacia`
// is false, ends the benchmark.
inline void esperarLista(QAbstractItemView *grid, const std::function<void()> &accion, const char *que, bool vacia = false)
{
    bool mostrada = false, vencida = false;
    const QMetaObject::Connection c = QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&] { mostrada = true; });
    QTimer plazo;
    plazo.setSingleShot(true);
    QObject::connect(&plazo, &QTimer::timeout, [&] { vencida = true; });
    plazo.start(60000);
    accion();
    while (!mostrada && !vencida)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(c);
    if (!mostrada)
        qFatal("%s: la lista no se mostró en 60 s", que);
    if (!vacia && grid->model()->rowCount() == 0)
        qFatal("%s: la búsqueda no listó nada", que);
}

inline double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace banco

// The application of the benchmarks that drive windows. It can time every event the program's thread
// delivers, to tell what a stall of a window was made of: only the outermost ones (what an event sends on
// while it is handled belongs to it).
class AplicacionBanco : public QApplication
{
public:
    using QApplication::QApplication;
    struct Entrega {
        QString que; // the event's type and who took it
        qint64 inicio, fin; // ns on reloj()
        qint64 cpu; // ns of the thread's processor time it took
        quint64 idas; // round trips the program's thread sent in it
    };
    // When set, called after each outermost event.
    std::function<void(const Entrega &)> observador;
    static AplicacionBanco *instancia() { return static_cast<AplicacionBanco *>(QCoreApplication::instance()); }
    static const QElapsedTimer &reloj()
    {
        static const QElapsedTimer r = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return r;
    }
    bool notify(QObject *o, QEvent *e) override
    {
        // the reader threads deliver their own events through here too
        if (!observador || m_profundidad > 0 || QThread::currentThread() != thread())
            return QApplication::notify(o, e);
        const QString que = nombre(o, e->type());
        const qint64 inicio = reloj().nsecsElapsed(), cpu = cpuHilo();
        const quint64 idas = conexiones::idasYVueltasDelHilo();
        ++m_profundidad;
        bool hecho = false;
        try {
            hecho = QApplication::notify(o, e);
        } catch (...) {
            --m_profundidad;
            throw;
        }
        --m_profundidad;
        // named before: the receiver may be gone by now
        observador({que, inicio, reloj().nsecsElapsed(), cpuHilo() - cpu, conexiones::idasYVueltasDelHilo() - idas});
        return hecho;
    }

    // ns of processor time the calling thread has had
    static qint64 cpuHilo()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

private:
    static QString nombre(QObject *o, QEvent::Type tipo)
    {
        QString n = QString::number(int(tipo)) + u' ' + QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty())
            n += u'"' + o->objectName() + u'"';
        if (o->parent() && qobject_cast<QTimer *>(o))
            n += QStringLiteral(" de ") + QString::fromLatin1(o->parent()->metaObject()->className());
        return n;
    }
    int m_profundidad = 0;
};

// main() of a benchmark that drives windows: offscreen widgets, the program's regional format and every
// window registered; `trabajo` measures. `alTerminar` lets go of what the benchmark kept (windows,
// scripted dialogs) before the test database goes.
inline int CorrerConVentanas(int argc, char **argv, const std::function<void(int &, char **)> &trabajo,
                             const std::function<void()> &alTerminar = {})
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
    AplicacionBanco app(argc, argv);
    configurarAplicacion();
    registrarTodasLasVentanas();
    const int codigo = banco::correr(argv[0], [&] { trabajo(argc, argv); });
    if (alTerminar)
        alTerminar();
    // windows closed above are deleted now, joining their background readers, and no pooled task is
    // left running: a reader still holding its lock while the statics go down aborts the process at exit
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThreadPool::globalInstance()->waitForDone();
    soporte::terminarBaseDatos();
    return codigo;
}

// main() of a benchmark without windows: `trabajo` measures, and the test database goes however it ends.
inline int CorrerSinVentanas(int argc, char **argv, const std::function<void(int &, char **)> &trabajo)
{
    QCoreApplication app(argc, argv);
    configurarAplicacion();
    const int codigo = banco::correr(argv[0], [&] { trabajo(argc, argv); });
    soporte::terminarBaseDatos();
    return codigo;
}

// The registered Google benchmarks, without windows.
inline int CorrerBancos(int argc, char **argv)
{
    return CorrerSinVentanas(argc, argv, [](int &n, char **v) {
        benchmark::Initialize(&n, v);
        benchmark::RunSpecifiedBenchmarks();
    });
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
        std::cerr << "  " << r.texto(QStringLiteral("table")).toStdString()
                  << " type=" << r.texto(QStringLiteral("type")).toStdString()
                  << " key=" << r.texto(QStringLiteral("key")).toStdString()
                  << " rows=" << r.texto(QStringLiteral("rows")).toStdString() << " "
                  << r.texto(QStringLiteral("Extra")).toStdString() << "\n";
}
