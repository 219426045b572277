// The sales book of a busy month and the purchase window's word search over a large catalogue:
// 360,000 sales-book rows (30,000 in the month searched), 100,000 customers, 100,000 products.
#include "core/aplicacion.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "purchases/Form_FCompras.h"
#include "purchases/Form_LibroVentas.h"
#include "purchases/libros.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "banco.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {
// Row counts at full size. banco::filas cuts them down in a short run, so the fills below take
// their bounds from these constants instead of literals.
const int kClientes = banco::filas(100000);
const int kLibro = banco::filas(360000);
const int kProductos = banco::filas(100000);
GuionDialogos *g_guion = nullptr;

// Fills the database once per process. Both benchmarks call it on entry, and the static flag makes
// later calls, repetitions included, return before any insert.
void preparar()
{
    const banco::Llenado llenado;
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    soporte::iniciarBaseDatos();
    g_guion = new GuionDialogos;
    sesion().NivelUsuario = codigos::nivel::Administrador;
    // twelve months of 30,000 invoices each; the customers a sale names, a few of them gone
    banco::llenarPorTramos(
        QStringLiteral(
            "INSERT INTO clientes (cedulapk, nombre) SELECT CONCAT('V-', seq), CONCAT('CLIENTE ', seq) FROM seq_%1_to_%2"),
        kClientes);
    // seq % 12 picks the month and (seq DIV 12) % 28 the day, so no date passes the 28th and the
    // months share the rows evenly. Row 100 falls on 2024-05-09 (100 % 12 = 4, 8 % 28 = 8) for
    // customer V-101. At full size the customer numbers run to 100,500, 500 past the last one
    // inserted, which gives the sales whose customer is gone. This arg() fills only %1; %2 and %3
    // stay for the slice bounds.
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO libro_ventas (nu_operacion, fecha, cedulapk, nu_factura, nu_control, id_tipo_transaccion, "
                       "monto, base_imponible, alicuota, impuesto_iva, mes) "
                       "SELECT 1 + seq DIV 12, DATE_ADD('2024-01-01', INTERVAL seq % 12 MONTH) + INTERVAL (seq DIV 12) % 28 DAY, "
                       "CONCAT('V-', 1 + seq % %1), seq, seq, 1, 116, 100, 16, 16, '01' FROM seq_%2_to_%3")
            .arg(kClientes + kClientes / 200),
        kLibro - 1, 0);
    // The modulus repeats the first number of the name: products 99 and 1096 are both PRODUCTO 99,
    // told apart by their LOTE, so one text can match many rows.
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, costo, cantidad, "
                       "id_tipoproducto, cod_tipounidad, garantia, foto) "
                       "SELECT CONCAT('P', seq), CONCAT('PRODUCTO ', seq % 997, ' LOTE ', seq), CONCAT('DESCRIPCION ', seq), "
                       "'NO', 10, 5, 100, 1, 0, '', '' FROM seq_%1_to_%2"),
        kProductos);
}

// The window is built and its dates set before the loop, so only the click and the row count are
// timed.
void BM_LibroVentasDelMes(benchmark::State &estado)
{
    preparar();
    Form_LibroVentas w;
    w.resize(1280, 800);
    w.show();
    w.DTPicker2->setDate(QDate(2024, 5, 1));
    w.DTPicker3->setDate(QDate(2024, 5, 31));
    for (auto _ : estado) {
        QTest::mouseClick(w.Command_Buscar, Qt::LeftButton);
        benchmark::DoNotOptimize(w.DataGrid1->model()->rowCount());
    }
    // Both counters are read after the loop, which keeps this COUNT query out of the timing.
    estado.counters["preparadas"] = double(Consultar("SELECT COUNT(*) AS n FROM rpt_libro_compras").entero("n"));
    estado.counters["leidas"] = w.DataGrid1->model()->rowCount();
}

// setText replaces the whole text at once, so the box signals one change per pass and not one per
// letter.
void BM_PalabraCompras(benchmark::State &estado)
{
    preparar();
    Form_FCompras w;
    w.resize(1280, 800);
    w.show();
    const char *palabras[] = {"LOTE 5", "PRODUCTO 99", "DESCRIPCION 4", "NADA"};
    int i = 0;
    for (auto _ : estado) {
        w.Text2->setText(QString::fromLatin1(palabras[i++ % 4]));
        benchmark::DoNotOptimize(w.DataGrid2->model()->rowCount());
    }
    estado.counters["leidas"] = w.DataGrid2->model()->rowCount();
}
}

BENCHMARK(BM_LibroVentasDelMes)
    ->Iterations(1)
    ->Repetitions(banco::veces(5))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PalabraCompras)->Iterations(1)->Repetitions(banco::veces(20))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // g_guion is still null when a filter leaves no benchmark to call preparar, and deleting null
    // does nothing.
    return CorrerBancosConVentanas(argc, argv, [] { delete g_guion; });
}
