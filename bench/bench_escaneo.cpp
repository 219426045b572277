// Scan to line in the shop sales window: a code scanned into the search box in quick-scan mode becomes a
// line of an open sale of 20 lines, with the grid and the totals refreshed; over a catalogue of
// TARVQUEN_PRODUCTOS products (100,000 unless set: run it at 1000, 100000 and 1000000) and a sales history
// of 1,000,000 rows. Each repetition is one scan, measured by hand with its reference right after it in
// the same loop: one indexed product look-up plus one write of the line, as bare statements. Reported:
// the median scan without and with the grid's repaint, the median reference, their ratio, and the
// round trips of the scan (core/datos counts every statement, transaction start and commit).
//
// The word search the window runs once the cashier has typed into the search box is measured apart
// (BM_Busqueda*): BusP reads it while the window waits; BM_BusquedaTecleada* types into the box, as the
// cashier does, where the list is read apart, and reports the longest the window stopped answering.
// BM_DiaDeVentas drives 5,000 whole sales (three scans, cash, FACTURAR) through the window and reports
// the program's resident memory after sales 1, 100, 1,000 and 5,000, and the median round trips of a
// whole sale.
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "core/datos/lector_aparte.h"
#include "documentos/modelo_busqueda.h"
#include "support/controles_cobro.h"
#include "support/controles_entrada.h"
#include "sales/Form_venta.h"
#include "sales/conductor_venta.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "banco.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <iostream>
#include <vector>

namespace {
const int kProductos = banco::filas("TARVQUEN_PRODUCTOS", 100000);
const int kVentas = banco::filas(1000000);
constexpr int kLineas = 20;

Form_venta *g_ventana = nullptr;
// its search box, found once: a lookup by name inside a timed step would be timed with it
QLineEdit *g_busqueda = nullptr;

QString codigo(int i) { return QStringLiteral("75900%1").arg(i, 8, 10, QLatin1Char('0')); }

// How the server answers a statement: the access type and key of each table it reads.
void llenar()
{
    const banco::Llenado llenado;
    soporte::iniciarBaseDatos();
    // the big tables, filled on the server from a number sequence
    Ejecutar(QStringLiteral("INSERT INTO categoria (cod_categoria, categoria) VALUES (1,'VIVERES'),(2,'BEBIDAS'),(3,'LIMPIEZA'),"
                            "(4,'CHARCUTERIA'),(5,'VARIOS')"));
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, precio1, exento, "
                       "id_tipoproducto, cantidad, cod_categoria, foto, cantdesca1, cantdesca2, pordes1) "
                       "SELECT CONCAT('75900', LPAD(seq, 8, '0')), CONCAT('PRODUCTO ', seq), "
                       "CONCAT('PRODUCTO DE PRUEBA NUMERO ', seq), 1 + (seq MOD 50) / 10, 1 + (seq MOD 50) / 12, "
                       "IF(seq MOD 7 = 0, 'SI', 'NO'), 1 + seq MOD 4, 1000000, 1 + seq MOD 5, '', "
                       "IF(seq MOD 3 = 0, 10, 0), IF(seq MOD 3 = 0, 20, 0), IF(seq MOD 3 = 0, 5, 0) "
                       "FROM seq_%1_to_%2"),
        kProductos);
    banco::historiaDeVentas(kProductos, kVentas);
    // a year of promotions, and other cashiers' open sales
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO promociones (cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, "
                       "lunes, martes, miercoles, jueves, viernes, sabado, domingo, precio, activo) "
                       "SELECT CONCAT('75900', LPAD(seq * 97, 8, '0')), '2020-01-01', '2030-12-31', '08:00', '18:00', "
                       "1, 1, 1, 1, 1, 1, 1, 2, 1 FROM seq_1_to_1000"));
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                       "sesion) SELECT '', CONCAT('75900', LPAD(seq * 13, 8, '0')), 1, 15, 1, 30, 30, seq MOD 3 "
                       "FROM seq_1_to_200"));
    Ejecutar(QStringLiteral("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, "
                            "id_usuario) VALUES (?, '08:00:00', ?, '08:00:00', 1, 0, 14)"),
             {reloj::hoy(), reloj::hoy()});
    soporte::comoPropietario(QStringLiteral("ANALYZE TABLE productos, ventas, temp_venta, promociones"));

    const QString c = codigo(4242);
    ExplicarConsulta("producto por codigo", QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto = ?"), {c});
    ExplicarConsulta(
        "promocion del dia",
        QStringLiteral("SELECT precio FROM promociones WHERE ? BETWEEN fecha_inicio AND fecha_final AND cod_producto = ? "
                       "AND activo = 1 ORDER BY id_promocion LIMIT 1"),
        {reloj::hoy(), c});
    ExplicarConsulta("lineas de la venta",
                     QStringLiteral("SELECT t.id_tempventa, p.descripcion FROM temp_venta t JOIN productos p ON t.id_producto = "
                                    "p.cod_producto WHERE t.id_usuario = ? AND t.sesion = ?"),
                     {QStringLiteral("14"), 0});
    ExplicarConsulta("busqueda vacia",
                     QStringLiteral("SELECT STRAIGHT_JOIN p.cod_producto FROM productos p JOIN categoria f ON f.cod_categoria = "
                                    "p.cod_categoria ORDER BY p.descripcion, p.cod_producto LIMIT 100 OFFSET 0"),
                     {});
}

// A code scanned, ended by Enter, until its line is written: Enter reads the product apart, and the
// line goes apart too when the answer comes, written after it. Only those answers are delivered here:
// the grid's layout and paint the line posts are the repaint's, timed apart.
void escanear(const QString &c)
{
    g_busqueda->setText(c);
    QTest::keyClick(g_busqueda, Qt::Key_Return);
    LectorAparte *lector = cajero(g_ventana).lectorEnter();
    while (cajero(g_ventana).esperandoEnter()) {
        QCoreApplication::sendPostedEvents(lector, QEvent::MetaCall);
        lector->asentarEncargos();
        if (cajero(g_ventana).esperandoEnter())
            QThread::usleep(20);
    }
}

void preparar()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    llenar();
    Sesion &s = sesion();
    s.IdUsuario = QStringLiteral("14");
    s.NivelUsuario = QStringLiteral("Vendedor");
    s.TipoDocumentoUsuario = 1;
    s.NombreEmpresa = QStringLiteral("BODEGA LA ESQUINA, C.A.");
    static GuionDialogos guion; // answers Yes to nothing and records what would have been shown
    g_ventana = Form_venta::abrirPrimera();
    g_ventana->show();
    g_busqueda = cajero(g_ventana).busqueda();
    cajero(g_ventana).escaneoRapido()->setChecked(true);
    for (int i = 1; i <= kLineas; ++i)
        escanear(codigo(i * (kProductos / 25)));
    const qint64 n =
        Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta WHERE id_usuario = '14'")).entero(QStringLiteral("n"));
    if (n != kLineas || !guion.llamadas().isEmpty())
        qFatal("la venta abierta no quedó con %d líneas", kLineas);
}

// What a scan at least costs: the product read by its unique code and the line written, bare.
const QString kLeerProducto = QStringLiteral("SELECT id_producto, cod_producto, descripcion, exento, precio, cantidad, "
                                             "id_tipoproducto FROM productos WHERE cod_producto = ?");

struct Medidas {
    std::vector<double> escaneo, pintado, referencia, idas, idasVentana;
    void informar(benchmark::State &estado) const
    {
        estado.counters["escaneo_ms"] = banco::mediana(escaneo);
        estado.counters["con_pintado_ms"] = banco::mediana(pintado);
        estado.counters["referencia_ms"] = banco::mediana(referencia);
        estado.counters["razon"] = banco::mediana(escaneo) / banco::mediana(referencia);
        estado.counters["idas_y_vueltas"] = banco::mediana(idas);
        estado.counters["idas_max"] = idas.empty() ? 0 : *std::max_element(idas.begin(), idas.end());
        // those the window's own thread waited on: the look-up and the line go apart
        estado.counters["idas_ventana_max"] = idasVentana.empty() ? 0 : *std::max_element(idasVentana.begin(), idasVentana.end());
    }
};

// One scan with its repaint, timed apart.
void medirEscaneo(const QString &c, Medidas &m)
{
    const quint64 antes = conexiones::idasYVueltas();
    const quint64 antesVentana = conexiones::idasYVueltasDelHilo();
    auto t = std::chrono::steady_clock::now();
    escanear(c);
    const double escaneo = banco::msDesde(t);
    m.idas.push_back(double(conexiones::idasYVueltas() - antes));
    m.idasVentana.push_back(double(conexiones::idasYVueltasDelHilo() - antesVentana));
    cajero(g_ventana).tablaLineas()->viewport()->repaint();
    m.escaneo.push_back(escaneo);
    m.pintado.push_back(banco::msDesde(t));
}

// A product the sale already has: its line takes one unit more.
void BM_EscaneoLineaExistente(benchmark::State &estado)
{
    preparar();
    const qint64 idLinea = Consultar(QStringLiteral("SELECT MIN(id_tempventa) AS id FROM temp_venta WHERE id_usuario = '14'"))
                               .entero(QStringLiteral("id"));
    Medidas m;
    int i = 0;
    for (auto _ : estado) {
        const QString c = codigo((i % kLineas + 1) * (kProductos / 25));
        medirEscaneo(c, m);
        auto t = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Consultar(kLeerProducto, {c}).eof());
        Ejecutar(
            QStringLiteral("UPDATE temp_venta SET cantidad = cantidad + 1, subtotal = cantidad * precio WHERE id_tempventa = ?"),
            {idLinea});
        m.referencia.push_back(banco::msDesde(t));
        estado.SetIterationTime(m.escaneo.back() / 1000);
        ++i;
    }
    m.informar(estado);
}

// A product the sale does not have: a 21st line, taken away again outside the timing.
void BM_EscaneoLineaNueva(benchmark::State &estado)
{
    preparar();
    Medidas m;
    static int i = 0;
    for (auto _ : estado) {
        // odd codes: the sale's lines are at even ones
        const QString c = codigo(1 + 2 * (i++ % (kProductos / 2 - 1)));
        medirEscaneo(c, m);
        auto t = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Consultar(kLeerProducto, {c}).eof());
        Ejecutar(
            QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                           "sesion) VALUES ('', ?, 1, '99', 1, 10, 10, 0)"),
            {c});
        m.referencia.push_back(banco::msDesde(t));
        estado.SetIterationTime(m.escaneo.back() / 1000);
        Ejecutar(QStringLiteral("DELETE FROM temp_venta WHERE id_usuario IN ('14', '99') AND id_producto = ?"), {c});
        cajero(g_ventana).llenarLineas();
    }
    m.informar(estado);
}

// The list the window shows once the box is empty again, and a word search.
void BM_BusquedaVacia(benchmark::State &estado)
{
    preparar();
    g_busqueda->blockSignals(true);
    g_busqueda->clear();
    for (auto _ : estado)
        cajero(g_ventana).listar();
    g_busqueda->blockSignals(false);
}

void BM_BusquedaPalabra(benchmark::State &estado)
{
    preparar();
    g_busqueda->blockSignals(true);
    g_busqueda->setText(QStringLiteral("NUMERO 4242"));
    for (auto _ : estado)
        cajero(g_ventana).listar();
    g_busqueda->blockSignals(false);
}

// What the cashier meets typing into the search box: the keystroke, the wait for the box to be still
// and the list read apart. Each repetition types the last letter of `texto` (the empty text: a letter
// rubbed out) and reports the longest the window's event loop went without answering (the largest gap
// between the ticks of a 1 ms timer, painting included) and how long the list took to show. The
// reference, right after in the same repetition: the same list read while the window waits (BusP),
// which is how long the window would stop answering if the list were read in its thread.
void teclearYEsperarLista(benchmark::State &estado, const QString &texto)
{
    preparar();
    std::vector<double> paradas, listas, referencias;
    bool mostrada = false;
    const QMetaObject::Connection c =
        QObject::connect(cajero(g_ventana).modeloBusqueda(), &QAbstractItemModel::modelReset, [&] { mostrada = true; });
    QElapsedTimer reloj;
    qint64 ultimoTic = 0, mayorHueco = 0;
    QTimer tic;
    tic.setTimerType(Qt::PreciseTimer);
    tic.setInterval(1);
    QObject::connect(&tic, &QTimer::timeout, [&] {
        const qint64 ahora = reloj.nsecsElapsed();
        mayorHueco = std::max(mayorHueco, ahora - ultimoTic);
        ultimoTic = ahora;
    });
    for (auto _ : estado) {
        // another list is shown first, so each keystroke lists anew
        g_busqueda->setText(QStringLiteral("NUMERO 77"));
        cajero(g_ventana).listar();
        g_busqueda->blockSignals(true);
        g_busqueda->setText(texto.isEmpty() ? QStringLiteral("x") : texto.chopped(1));
        g_busqueda->blockSignals(false);
        mostrada = false;
        reloj.start();
        ultimoTic = 0;
        mayorHueco = 0;
        tic.start();
        const auto t = std::chrono::steady_clock::now();
        if (texto.isEmpty())
            QTest::keyClick(g_busqueda, Qt::Key_Backspace);
        else
            QTest::keyClicks(g_busqueda, texto.right(1));
        while (!mostrada)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        listas.push_back(banco::msDesde(t));
        // the grid paints the new list
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
        while (std::chrono::steady_clock::now() < fin)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        tic.stop();
        paradas.push_back(double(mayorHueco) / 1e6);
        estado.SetIterationTime(paradas.back() / 1000);
        if (cajero(g_ventana).modeloBusqueda()->busqueda().texto != texto
            || cajero(g_ventana).listaProductos()->model()->rowCount() == 0)
            qFatal("la lista tecleada no se mostró");

        const auto r = std::chrono::steady_clock::now();
        cajero(g_ventana).listar();
        referencias.push_back(banco::msDesde(r));
    }
    QObject::disconnect(c);
    estado.counters["parada_max_ms"] = banco::mediana(paradas);
    estado.counters["peor_parada_ms"] = paradas.empty() ? 0 : *std::max_element(paradas.begin(), paradas.end());
    estado.counters["lista_ms"] = banco::mediana(listas);
    estado.counters["referencia_ms"] = banco::mediana(referencias);
}

void BM_BusquedaTecleadaVacia(benchmark::State &estado) { teclearYEsperarLista(estado, QString()); }
void BM_BusquedaTecleadaPalabra(benchmark::State &estado) { teclearYEsperarLista(estado, QStringLiteral("NUMERO 42")); }

// Resident memory of the program now and at its peak, in kB.
std::pair<double, double> memoria()
{
    QFile f(QStringLiteral("/proc/self/status"));
    double rss = 0, pico = 0;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &l : f.readAll().split('\n')) {
            if (l.startsWith("VmRSS:"))
                rss = l.mid(6).trimmed().split(' ').first().toDouble();
            else if (l.startsWith("VmHWM:"))
                pico = l.mid(6).trimmed().split(' ').first().toDouble();
        }
    return {rss, pico};
}

// A day at the counter: each sale three scans, the checkout, cash over the total, FACTURAR and the next
// sale ready.
void BM_DiaDeVentas(benchmark::State &estado)
{
    preparar();
    const int ventas = banco::corto() ? 2 : banco::filas("TARVQUEN_VENTAS_DIA", 5000);
    Ejecutar(QStringLiteral("UPDATE configuracion SET cobrarfacturas = 1"));
    std::vector<double> tiempos, idas, idasTodas;
    for (auto _ : estado) {
        for (int v = 1; v <= ventas; ++v) {
            const quint64 antes = conexiones::idasYVueltasDelHilo(), antesTodas = conexiones::idasYVueltas();
            const auto t = std::chrono::steady_clock::now();
            for (int k = 0; k < 3; ++k)
                escanear(codigo(1 + (v * 7 + k * 131) % kProductos));
            cajero(g_ventana).cobrar();
            const ControlesCobro c = cobro(g_ventana);
            QTest::mouseClick(c.medioPago[1], Qt::LeftButton); // Efectivo
            c.monto->setText(QStringLiteral("1000000"));
            QTest::keyClick(c.monto, Qt::Key_Return);
            if (!c.botonFacturar->isEnabled())
                qFatal("la venta %d no quedó cobrada", v);
            cajero(g_ventana).facturarSinBoton();
            // what the program's event loop does between two sales: the posted paints and shows are handled
            QApplication::processEvents();
            tiempos.push_back(banco::msDesde(t));
            idas.push_back(double(conexiones::idasYVueltasDelHilo() - antes));
            idasTodas.push_back(double(conexiones::idasYVueltas() - antesTodas));
            if (v == 1 || v == 100 || v == 1000 || v == 5000 || v == ventas) {
                const auto [rss, pico] = memoria();
                estado.counters["rss_kb_" + std::to_string(v)] = rss;
                estado.counters["pico_kb_" + std::to_string(v)] = pico;
            }
        }
    }
    estado.counters["venta_ms"] = banco::mediana(tiempos);
    // the window's own, from the first scan to the next sale ready; and with its readers' (a scan's
    // product, the list shown again), what a whole sale costs the server
    estado.counters["idas_por_venta"] = banco::mediana(idas);
    estado.counters["idas_servidor_por_venta"] = banco::mediana(idasTodas);
    estado.counters["facturas"] =
        double(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM facturas")).entero(QStringLiteral("n")));
}
}

BENCHMARK(BM_EscaneoLineaExistente)->UseManualTime()->Iterations(banco::veces(300))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscaneoLineaNueva)->UseManualTime()->Iterations(banco::veces(300))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaVacia)->Iterations(1)->Repetitions(banco::veces(20))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaPalabra)
    ->Iterations(1)
    ->Repetitions(banco::veces(20))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaTecleadaVacia)->Iterations(banco::veces(10))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaTecleadaPalabra)->Iterations(banco::veces(10))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiaDeVentas)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    return CorrerBancosConVentanas(argc, argv, [] {
        if (g_ventana)
            g_ventana->close();
    });
}
