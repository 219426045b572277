// A dish added to a table in the restaurant window: Procesar onto a table of 30 lines, with the line
// grid and the totals refreshed, over a catalogue of TARVQUEN_PRODUCTOS products (100,000 unless set:
// run it at 100000 and 1000000), a sales history of 1,000,000 rows and 2,000 open lines on other
// tables. Each repetition is one dish, measured by hand with its reference right after it in the same
// loop: the product read by its id plus the line written, as bare statements, on a table of their own.
// The dishes stay on the table, as in service, and every kLote of them are taken off at once outside the
// timing, as a bill takes a table's lines, with the server let purge them before the next dish: taken
// off one by one right after each dish, their purge backlog sat in the key ranges that both the dish's
// answer and the reference's line walk, which no table in service has. Reported: the median Procesar,
// the median reference, their ratio, and the round trips of Procesar (core/datos counts every
// statement, transaction start, commit and link check); beside them, the median pick of the product by
// its code (ProcesarCodigo: the read Procesar then prices from), and the whole dish (pick and Procesar)
// with its ratio to the same floor; and the part of the whole dish spent in its statements, from the
// driver's call to the rows read (sentencias_plato_ms, razon_sentencias), and its two parts apart, the
// pick's and Procesar's (sentencias_elegir_ms, sentencias_procesar_ms): the rest is the window's own
// work on its fields, focus, grid and totals.
// BM_ProcesarPlato adds a plain product, BM_ProcesarCompuesto a composite of two components (its
// component rows and the components' stock written with it).
//
// BM_CerrarMesa closes a table of 30 lines paid in two payments (printing mode 0) into an invoice: the
// whole document, from the table's lock and its lines read to the table freed, in one transaction. The
// table and its payments are put back outside the timing.
//
// BM_BusquedaDosLetras* measure apart the search a waiter's first two letters run: the grid's first
// rows, and those with the photo slots.
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/configuracion.h"
#include "core/datos/errorbd.h"
#include "core/dinero.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "documentos/totales.h"
#include "restaurant/cuenta_mesa.h"
#include "support/bd_pruebas.h"
#include "tests/restaurant/conductor_restaurante.h"
#include "support/controles_entrada.h"
#include "support/guion_dialogos.h"
#include "banco.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <iostream>
#include <vector>

namespace {
const int kProductos = banco::filas("TARVQUEN_PRODUCTOS", 100000);
const int kVentas = banco::filas(1000000);
constexpr int kLineas = 30;
constexpr int kLote = 20; // dishes a table takes in the benchmark before its timed dishes are taken off

Form_Ventas_Restaurant *g_ventana = nullptr;
Mesero g_mesero;
qint64 g_ultimaLinea = 0; // the table's own lines, laid before the timing, end at this id

QString codigo(int i) { return QStringLiteral("75900%1").arg(i, 8, 10, QLatin1Char('0')); }

void llenar()
{
    const banco::Llenado llenado;
    soporte::iniciarBaseDatos();
    Ejecutar(QStringLiteral("INSERT INTO categoria (cod_categoria, categoria) VALUES (1,'ENTRADAS'),(2,'BEBIDAS'),(3,'PARRILLA'),"
                            "(4,'POSTRES'),(5,'VARIOS')"));
    banco::llenarPorTramos(
        QStringLiteral(
            "INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, precio1, exento, "
            "id_tipoproducto, cantidad, cod_categoria, foto, cantdesca1, cantdesca2, pordes1) "
            "SELECT CONCAT('75900', LPAD(seq, 8, '0')), CONCAT('PLATO ', seq), "
            "CONCAT('PLATO DE PRUEBA NUMERO ', seq), 1 + (seq MOD 50) / 10, 1 + (seq MOD 50) / 12, "
            "IF(seq MOD 7 = 0, 'SI', 'NO'), IF(seq MOD 1000 = 999, 3, IF(seq MOD 4 = 3, 2, 1)), 1000000, 1 + seq MOD 5, '', "
            "IF(seq MOD 3 = 0, 10, 0), IF(seq MOD 3 = 0, 20, 0), IF(seq MOD 3 = 0, 5, 0) "
            "FROM seq_%1_to_%2"),
        kProductos);
    banco::historiaDeVentas(kProductos, kVentas);
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO promociones (cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, "
                       "lunes, martes, miercoles, jueves, viernes, sabado, domingo, precio, activo) "
                       "SELECT CONCAT('75900', LPAD(seq * 97, 8, '0')), '2020-01-01', '2030-12-31', '08:00', '18:00', "
                       "1, 1, 1, 1, 1, 1, 1, 2, 1 FROM seq_1_to_1000"));
    // every thousandth product a composite of two others
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) "
                       "SELECT CONCAT('75900', LPAD(seq * 1000 - 1, 8, '0')), 2, CONCAT('75900', LPAD(seq * 1000 - 2, 8, '0')) "
                       "FROM seq_1_to_%1 UNION ALL "
                       "SELECT CONCAT('75900', LPAD(seq * 1000 - 1, 8, '0')), 0.5, CONCAT('75900', LPAD(seq * 1000 - 5, 8, '0')) "
                       "FROM seq_1_to_%1")
            .arg(kProductos / 1000));
    // other waiters' open tables, in both halls
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO ventasmesas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                       "id_sala) SELECT '', CONCAT('75900', LPAD(seq * 13, 8, '0')), 1, 13 + seq MOD 3, 1 + seq MOD 80, "
                       "3, 3, 1 + seq MOD 2 FROM seq_1_to_2000"));
    Ejecutar(QStringLiteral("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, "
                            "id_usuario) VALUES (?, '08:00:00', ?, '08:00:00', 1, 0, 14)"),
             {reloj::hoy(), reloj::hoy()});
    soporte::comoPropietario(QStringLiteral("ANALYZE TABLE productos, ventas, ventasmesas, promociones"));

    ExplicarConsulta(
        "lineas de la mesa",
        QStringLiteral("SELECT t.id_tempventa, p.descripcion FROM ventasmesas t JOIN productos p ON p.cod_producto = "
                       "t.cod_producto WHERE t.id_usuario = ? AND t.nu_factura = ? AND t.id_sala = ?"),
        {QStringLiteral("14"), 90, 1});
    ExplicarConsulta(
        "busqueda de dos letras",
        QStringLiteral(
            "SELECT STRAIGHT_JOIN p.cod_producto FROM productos p JOIN categoria f FORCE INDEX (PRIMARY) ON f.cod_categoria = "
            "p.cod_categoria WHERE (p.descripcion LIKE ? OR p.cod_producto LIKE ? OR f.categoria LIKE ?) "
            "ORDER BY p.descripcion, p.cod_producto LIMIT 100 OFFSET 0"),
        {QStringLiteral("%PL%"), QStringLiteral("%PL%"), QStringLiteral("%PL%")});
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
    static GuionDialogos guion;
    g_ventana = Form_Ventas_Restaurant::abrir();
    g_mesero = Mesero(g_ventana);
    g_ventana->show();
    // active, as on the waiter's screen: the focus moves as it does there
    QApplication::setActiveWindow(g_ventana);
    if (!QTest::qWaitForWindowActive(g_ventana))
        qWarning("la ventana del restaurante no quedó activa");
    g_mesero.abrirMesa(7); // table 8 of hall 1
    for (int i = 1; i <= kLineas; ++i) {
        g_mesero.codigo()->setText(codigo(i * (kProductos / 100)));
        g_mesero.leerCodigo();
        Mesero::enter(g_mesero.cantidad());
        Mesero::enter(g_mesero.descuento());
        g_mesero.procesar();
    }
    const qint64 n = Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM ventasmesas WHERE id_usuario = 14 AND nu_factura = 8 "
                                              "AND id_sala = 1"))
                         .entero(QStringLiteral("n"));
    if (n != kLineas || !guion.llamadas().isEmpty())
        qFatal("la mesa no quedó con %d líneas", kLineas);
    g_ultimaLinea = Consultar(QStringLiteral("SELECT MAX(id_tempventa) AS n FROM ventasmesas")).entero(QStringLiteral("n"));
}

// The server's undo logs not purged yet; -1 when it does not tell.
qint64 porPurgar()
{
    try {
        const Recordset r = Consultar(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Innodb_history_list_length'"));
        return r.eof() ? -1 : r.entero(QStringLiteral("Value"));
    } catch (const ErrorBD &) {
        return -1;
    }
}

// The timed dishes and reference lines taken off at once, then up to a second for the server to purge
// them, as it has between a table's bill and the next order.
void quitarPlatos()
{
    Ejecutar(QStringLiteral("DELETE FROM ventasmesas WHERE nu_factura = 8 AND id_sala = 1 AND id_tempventa > ?"),
             {g_ultimaLinea});
    Ejecutar(QStringLiteral("DELETE FROM ventasmesas WHERE nu_factura = 50 AND id_sala = 1 AND id_usuario = 99"));
    Ejecutar(QStringLiteral("DELETE FROM pc_mesas WHERE mesa = 8 AND sala = 1"));
    g_mesero.refrescarLineas();
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    qint64 n = porPurgar();
    if (n < 0)
        QTest::qWait(200);
    while (n > 0 && std::chrono::steady_clock::now() < hasta) {
        QTest::qWait(10);
        n = porPurgar();
    }
}

// What a dish at least costs: the product read by its id and the line written, bare.
const QString kLeerProducto = QStringLiteral("SELECT id_producto, cod_producto, descripcion, exento, precio, cantidad, "
                                             "id_tipoproducto FROM productos WHERE id_producto = ?");

// Each dish's times: the pick, Procesar, the floor, and the part of the pick and Procesar spent in their
// statements (the rest is the window's own work: fields, focus, grid, totals).
struct Medidas {
    std::vector<double> eleccion, procesar, referencia, idas, sentencias;
    std::vector<double> sentenciasEleccion; // the pick's statements alone
};

// Procesar of the product `c` (put in hand before, timed apart), then the reference; every kLote dishes
// the table is cleared outside the timing.
void medirPlato(benchmark::State &estado, const QString &c, Medidas &m)
{
    std::vector<double> &eleccion = m.eleccion, &procesar = m.procesar, &referencia = m.referencia, &idas = m.idas;
    if (!procesar.empty() && procesar.size() % kLote == 0)
        quitarPlatos();
    g_mesero.codigo()->setText(c);
    const quint64 ns = conexiones::nsEnSentenciasDelHilo();
    auto t = std::chrono::steady_clock::now();
    g_mesero.leerCodigo();
    eleccion.push_back(banco::msDesde(t));
    m.sentenciasEleccion.push_back(double(conexiones::nsEnSentenciasDelHilo() - ns) / 1e6);
    // quantity and discount as they stand, as the waiter's Enter takes them
    Mesero::enter(g_mesero.cantidad());
    Mesero::enter(g_mesero.descuento());
    const quint64 antes = conexiones::idasYVueltas();
    t = std::chrono::steady_clock::now();
    g_mesero.procesar();
    procesar.push_back(banco::msDesde(t));
    m.sentencias.push_back(double(conexiones::nsEnSentenciasDelHilo() - ns) / 1e6);
    idas.push_back(double(conexiones::idasYVueltas() - antes));
    const qint64 id = Consultar(QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto = ?"), {c})
                          .entero(QStringLiteral("id_producto"));
    t = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Consultar(kLeerProducto, {id}).eof());
    Ejecutar(QStringLiteral("INSERT INTO ventasmesas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                            "id_sala) VALUES ('', ?, 1, '99', 50, 3, 3, 1)"),
             {c});
    referencia.push_back(banco::msDesde(t));
    estado.SetIterationTime(procesar.back() / 1000);
}

void informar(benchmark::State &estado, const Medidas &m)
{
    const std::vector<double> &eleccion = m.eleccion, &procesar = m.procesar, &referencia = m.referencia, &idas = m.idas;
    estado.counters["elegir_ms"] = banco::mediana(eleccion);
    estado.counters["procesar_ms"] = banco::mediana(procesar);
    estado.counters["referencia_ms"] = banco::mediana(referencia);
    estado.counters["razon"] = banco::mediana(procesar) / banco::mediana(referencia);
    // the whole dish: the pick of its product and Procesar, against the same floor
    std::vector<double> plato(procesar.size());
    for (size_t i = 0; i < plato.size(); ++i)
        plato[i] = eleccion[i] + procesar[i];
    estado.counters["plato_ms"] = banco::mediana(plato);
    estado.counters["razon_plato"] = banco::mediana(plato) / banco::mediana(referencia);
    // the whole dish's statements alone, against the floor (which is statements alone)
    estado.counters["sentencias_plato_ms"] = banco::mediana(m.sentencias);
    estado.counters["razon_sentencias"] = banco::mediana(m.sentencias) / banco::mediana(referencia);
    // of which the pick's, and Procesar's
    std::vector<double> sentenciasProcesar(m.sentencias.size());
    for (size_t i = 0; i < sentenciasProcesar.size(); ++i)
        sentenciasProcesar[i] = m.sentencias[i] - m.sentenciasEleccion[i];
    estado.counters["sentencias_elegir_ms"] = banco::mediana(m.sentenciasEleccion);
    estado.counters["sentencias_procesar_ms"] = banco::mediana(sentenciasProcesar);
    estado.counters["idas_y_vueltas"] = banco::mediana(idas);
    estado.counters["idas_max"] = idas.empty() ? 0 : *std::max_element(idas.begin(), idas.end());
}

void BM_ProcesarPlato(benchmark::State &estado)
{
    preparar();
    Medidas m;
    static int i = 0;
    for (auto _ : estado) {
        // plain products only: every thousandth is a composite
        int n = kProductos / 2 + (i++ % (kProductos / 3));
        if (n % 1000 == 999)
            ++n;
        medirPlato(estado, codigo(n), m);
    }
    quitarPlatos();
    informar(estado, m);
}

void BM_ProcesarCompuesto(benchmark::State &estado)
{
    preparar();
    Medidas m;
    static int i = 0;
    for (auto _ : estado) {
        const int n = 1000 * (1 + (i++ % (kProductos / 1000))) - 1;
        medirPlato(estado, codigo(n), m);
    }
    quitarPlatos();
    informar(estado, m);
}

// The grid's first rows alone (photos off), then with the 33 photo slots filled as well.
void buscarDosLetras(benchmark::State &estado, int fotos)
{
    preparar();
    g_mesero.verFotos(fotos);
    g_mesero.busqueda()->blockSignals(true);
    g_mesero.busqueda()->setText(QStringLiteral("PL"));
    for (auto _ : estado)
        g_mesero.buscar();
    g_mesero.busqueda()->blockSignals(false);
    g_mesero.verFotos(1);
}

// Table 9 of hall 1 with 30 lines of the waiter, each a product of its own, and a payment in local
// money and one in foreign currency.
void mesaPorCerrar()
{
    // what the other tables' fill left on this one goes with the first invoice (the rows made by the
    // server's sequence, through the owner's connection: before this one's transaction, which would hold
    // the rows it waits for)
    soporte::comoPropietario(QStringLiteral("DELETE FROM ventasmesas WHERE nu_factura = 9 AND id_sala = 1"));
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO ventasmesas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                       "id_sala) SELECT '', CONCAT('75900', LPAD(seq * %2, 8, '0')), 2, 14, 9, 3, 6, 1 FROM seq_1_to_%1")
            .arg(kLineas)
            .arg(std::min(211, kProductos / (kLineas + 1))));
    // the bill as the table's checkout adds it up (which dishes are exempt depends on the catalogue's
    // size): 80 of it in dollars, the rest in local money
    const Recordset suma = Consultar(
        QStringLiteral("SELECT SUM(IF(p.exento = 'SI', 0, m.subtotal)) AS gravada, SUM(IF(p.exento = 'SI', m.subtotal, 0)) "
                       "AS exenta FROM ventasmesas m JOIN productos p ON p.cod_producto = m.cod_producto "
                       "WHERE m.nu_factura = 9 AND m.id_sala = 1"));
    const DatosConfiguracion config = LeerConfiguracion();
    const double cuenta = totales::Calcular(dinero::Local(suma.numero(QStringLiteral("gravada"))),
                                            dinero::Local(suma.numero(QStringLiteral("exenta"))), config.porIva, config.tasa)
                              .total.valor();
    Transaccion t;
    Ejecutar(QStringLiteral("UPDATE mesas SET estatus = 1 WHERE numero = 9 AND id_sala = 1"));
    Ejecutar(
        QStringLiteral("INSERT INTO temp_pagos (nu_factura, monto, cedula, id_usuario, id_modopago, nu_referencia, id_banco, "
                       "correo, envia, sesion, id_sala) VALUES (9, ?, 'V-1', 14, 2, '0', 0, '', '', 5, 1), "
                       "(9, 80, 'V-1', 14, 5, '0', 0, '', '', 5, 1)"),
        {cuenta - 80});
    t.confirmar();
}

void BM_CerrarMesa(benchmark::State &estado)
{
    preparar();
    cuenta_mesa::DatosMesa d;
    static_cast<completar::DatosCompletar &>(d) = completar::DatosCompletar::deLaSesion();
    d.idUsuario = QStringLiteral("14");
    d.tipoDocumentoUsuario = 1;
    d.puedeCobrar = 1;
    d.modoImpresion = 0;
    d.letraCedula = QStringLiteral("V");
    d.numeroCedula = QStringLiteral("12345");
    d.nombre = QStringLiteral("CLIENTE");
    d.retirarProducto = false;
    d.mesa = 9;
    d.sala = 1;
    d.sesionVenta = 5;
    for (auto _ : estado) {
        estado.PauseTiming();
        mesaPorCerrar();
        estado.ResumeTiming();
        completar::DocumentoCompletado doc;
        try {
            doc = cuenta_mesa::Controlador(d).guardar(d, {});
        } catch (const ErrorBD &e) {
            qFatal("%s", qPrintable(e.mensaje()));
        }
        benchmark::DoNotOptimize(doc.numero);
        estado.PauseTiming();
        if (doc.lineas.size() != kLineas)
            qFatal("la factura no quedó con %d líneas", kLineas);
        estado.ResumeTiming();
    }
}

void BM_BusquedaDosLetras(benchmark::State &estado) { buscarDosLetras(estado, 0); }
void BM_BusquedaDosLetrasConFotos(benchmark::State &estado) { buscarDosLetras(estado, 1); }
}

BENCHMARK(BM_ProcesarPlato)->UseManualTime()->Iterations(banco::veces(300))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcesarCompuesto)->UseManualTime()->Iterations(banco::veces(100))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CerrarMesa)->Iterations(1)->Repetitions(banco::veces(200))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaDosLetras)
    ->Iterations(1)
    ->Repetitions(banco::veces(20))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaDosLetrasConFotos)
    ->Iterations(1)
    ->Repetitions(banco::veces(20))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return CorrerBancosConVentanas(argc, argv, [] {
        if (g_ventana)
            g_ventana->close();
    });
}
