// The instalments window over 100,000 open delivery notes, 100,000 credit invoices and 500,000
// instalments: opening the window, one keystroke in a search box, a pick and a registration. Each
// repetition is one of them, so the median reported is the median action.
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "money/Form_Abonos.h"
#include "money/abonos.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "banco.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>
#include <iostream>

namespace {
// A measuring run has 100,000 notes and 500,000 instalments; a short one is capped at 5,000 notes
// and so has 25,000 instalments, because kAbonos follows the capped figure.
const int kNotas = banco::filas(100000);
const int kFacturas = banco::filas(100000);
const int kAbonos = 5 * kNotas;

// Both are made once by preparar and shared by the benchmarks, so each one starts from the state
// the previous one left in the window. main deletes them.
Form_Abonos *g_ventana = nullptr;
GuionDialogos *g_guion = nullptr;

void llenar()
{
    // Declared first, so the longer wait covers everything below. When llenar returns, its
    // destructor puts the usual wait back and reopens the connections, before anything is timed.
    const banco::Llenado llenado;
    soporte::iniciarBaseDatos();
    Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = 36.5"));
    // Each date gets 150 notes, and id_cobrado 0 leaves them all open. The foreign amount of
    // 100000000 is far above what the instalments add up to, so neither the fill nor BM_Registro
    // pays a note off.
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO notasentrega (fecha, cedula, subtotal, iva, total, id_usuario, montodivisa, id_cobrado, "
                       "numero, abono) SELECT '2024-01-01' + INTERVAL (seq DIV 150) DAY, CONCAT('V-', 1000000 + seq MOD 20000), "
                       "86.21, 13.79, 100, '1', 100000000, 0, seq, 0 FROM seq_%1_to_%2"),
        kNotas);
    // Customers have another prefix and number range than the notes' ones, so no customer id is
    // shared between the two kinds of document.
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc) "
                       "SELECT '2024-01-01' + INTERVAL (seq DIV 150) DAY, CONCAT('J-', 2000000 + seq MOD 20000), 86.21, 13.79, "
                       "100, '1', 100000000, seq FROM seq_%1_to_%2"),
        kFacturas);
    // five instalments a document on average, in local and foreign modes
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO pagos_abonos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, tipo) "
                       "SELECT 1 + (seq DIV 2) MOD %1, 1 + seq MOD 7, IF(seq MOD 2 = 0, CONCAT('V-', 1000000 + (1 + (seq DIV 2) "
                       "MOD %1) MOD 20000), "
                       "CONCAT('J-', 2000000 + (1 + (seq DIV 2) MOD %1) MOD 20000)), 1, IF(seq MOD 3 = 0, 5, 2), '2024-06-01', "
                       "IF(seq MOD 2 = 0, 4, 3) FROM seq_%2_to_%3")
            .arg(kNotas),
        kAbonos);
    // Refreshes the index statistics after the bulk fill, so that the plans printed below and the
    // timed queries are chosen from the real row counts.
    soporte::comoPropietario(QStringLiteral("ANALYZE TABLE notasentrega, facturas_fpc, pagos_abonos"));

    // The plans explain the timings only as long as these texts match the statements the window
    // sends, so a query changed there has to be changed here too.
    ExplicarConsulta(
        "notas abiertas",
        QStringLiteral(
            "SELECT numero, fecha, cedula FROM notasentrega WHERE (id_cobrado=0) ORDER BY numero desc LIMIT 200 OFFSET 0"),
        {});
    ExplicarConsulta("facturas a credito",
                     QStringLiteral("SELECT nu_fpc, fecha FROM facturas_fpc ORDER BY nu_fpc desc LIMIT 200 OFFSET 0"), {});
    ExplicarConsulta("busqueda por numero",
                     QStringLiteral("SELECT numero, fecha FROM notasentrega WHERE (id_cobrado=0 and numero like ?) "
                                    "ORDER BY fecha desc, numero desc LIMIT 200 OFFSET 0"),
                     {QStringLiteral("%4242%")});
    ExplicarConsulta(
        "documento",
        QStringLiteral("SELECT cedula, montodivisa AS deuda FROM notasentrega WHERE numero = ? ORDER BY id_nef LIMIT 1"), {4242});
    ExplicarConsulta(
        "abonos del documento",
        QStringLiteral("SELECT t.id_pago, t.monto, m.modo FROM pagos_abonos t, modospagos m"
                       " WHERE t.id_modopago = m.id_modopago AND t.nu_factura = ? AND t.tipo = ? ORDER BY t.id_pago"),
        {4242, 4});
    ExplicarConsulta("bloqueo del documento", QStringLiteral("SELECT id_cobrado FROM notasentrega WHERE numero = ? FOR UPDATE"),
                     {4242});
}

// Every benchmark calls this before its timed loop, so the fill stays out of the figures. Only the
// first call does the work; the later repetitions return at once.
void preparar()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    llenar();
    // The session and the dialog script come before the window, so that both are in place from its
    // constructor on.
    sesion().IdUsuario = QStringLiteral("1");
    sesion().NivelUsuario = QStringLiteral("Administrador");
    g_guion = new GuionDialogos;
    g_ventana = new Form_Abonos;
    g_ventana->resize(1200, 800);
    g_ventana->show();
    if (!QTest::qWaitForWindowExposed(g_ventana))
        qWarning("la ventana de abonos no llegó a mostrarse");
}

void elegirPrimera()
{
    QTableView *g = g_ventana->DataGrid_facturas;
    // Item views take their clicks on the viewport, in its coordinates, hence visualRect. The list
    // must have a row: on an empty one the index is invalid and nothing is picked.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 1)).center());
}

// The window opening on the credit invoices: the payment modes and the first page of the list.
void BM_AbrirVentana(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        auto *w = new Form_Abonos;
        benchmark::DoNotOptimize(w);
        // Tearing the window down is not part of opening it, so the clock is stopped meanwhile.
        estado.PauseTiming();
        delete w;
        estado.ResumeTiming();
    }
}

// The switch to the delivery notes: the first page of the open ones.
void BM_ListaNotas(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado)
        QTest::mouseClick(g_ventana->Labb_Fact1, Qt::LeftButton);
}

// One keystroke in the number search: the first page of the matches, newest first.
void BM_TeclaBusqueda(benchmark::State &estado)
{
    preparar();
    const QStringList textos{QStringLiteral("4"), QStringLiteral("42"), QStringLiteral("424"), QStringLiteral("4242")};
    int i = 0;
    for (auto _ : estado)
        g_ventana->Text_NFPC->setText(textos.at(i++ % textos.size()));
    // A line edit signals a change only when its text differs. Without this, the next repetition
    // would set the same text again and time a search that never started.
    g_ventana->Text_NFPC->clear();
}

// A customer-id text that matches no document: the whole index is walked before the list is empty.
void BM_BusquedaSinResultado(benchmark::State &estado)
{
    preparar();
    const QStringList textos{QStringLiteral("X-1"), QStringLiteral("X-12")};
    int i = 0;
    for (auto _ : estado)
        g_ventana->Text_CFPC->setText(textos.at(i++ % textos.size()));
    g_ventana->Text_CFPC->clear();
}

// A pick: the document, its instalments and the paid totals.
void BM_Eleccion(benchmark::State &estado)
{
    preparar();
    // Narrowed before the clock starts. With the order explained in llenar, the first row of a
    // full run is note 94242, the newest number holding 4242; a short run has only 4242 itself.
    g_ventana->Text_NFPC->setText(QStringLiteral("4242"));
    for (auto _ : estado)
        elegirPrimera();
    // A click that picked nothing would be quick and give a false figure, so the result is checked
    // once the loop is over.
    if (g_ventana->NumeroDocumento <= 0 || g_ventana->DataGrid1->model()->rowCount() == 0)
        qFatal("la elección no mostró un documento con sus abonos");
}

// A registration of 0,01 in cash: the locked row, the sums, the row and the abono, then the
// instalments grid and the totals again.
void BM_Registro(benchmark::State &estado)
{
    preparar();
    g_ventana->Text_NFPC->setText(QStringLiteral("4242"));
    elegirPrimera();
    g_ventana->Combo_modo_de_pago->setEditText(QStringLiteral("Efectivo"));
    // The comma is the decimal mark of the regional format that CorrerConVentanas sets.
    g_ventana->Text_efectivo->setText(QStringLiteral("0,01"));
    const qint64 antes = Consultar(QStringLiteral("SELECT count(*) AS n FROM pagos_abonos")).entero(QStringLiteral("n"));
    for (auto _ : estado)
        g_ventana->AgregarPago();
    const qint64 despues = Consultar(QStringLiteral("SELECT count(*) AS n FROM pagos_abonos")).entero(QStringLiteral("n"));
    // Each timed call must have added exactly one row; a registration turned down would otherwise
    // count as a fast one.
    if (despues - antes != estado.iterations())
        qFatal("se guardaron %lld abonos en %lld registros", despues - antes, qint64(estado.iterations()));
    if (!g_guion->llamadas().isEmpty())
        qFatal("la registración mostró un mensaje: %s", qPrintable(g_guion->ultima().texto));
}
}

// Unless filtered or shuffled, they run in this order: the searches and picks work on the notes
// BM_ListaNotas switched to, and BM_Registro, which adds rows, comes last. Run alone, a search or
// pick meets the invoices the window opens on.
BENCHMARK(BM_AbrirVentana)->Iterations(1)->Repetitions(banco::veces(30))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaNotas)->Iterations(1)->Repetitions(banco::veces(30))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeclaBusqueda)->Iterations(1)->Repetitions(banco::veces(40))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaSinResultado)
    ->Iterations(1)
    ->Repetitions(banco::veces(20))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eleccion)->Iterations(1)->Repetitions(banco::veces(100))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Registro)->Iterations(1)->Repetitions(banco::veces(100))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Runs before the test database is dropped. The window goes before the script, which thus
    // outlives any dialog raised on closing; both pointers are still null, and deleting them does
    // nothing, when no benchmark ran.
    return CorrerBancosConVentanas(argc, argv, [] {
        delete g_ventana;
        delete g_guion;
    });
}
