// The sales queries against a shop's year: 1,000,000 sale lines (100,000 in the month asked for),
// 300,000 payments, 100,000 products and 5,000 customers. Each run below is one user's click, staging
// included.
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "reports/Form_Consulta_VentaDiaria.h"
#include "reports/corridas.h"
#include "reports/resumen_ventas.h"
#include "support/bd_pruebas.h"
#include "banco.h"

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

namespace {

const QDate kDesde(2024, 5, 1);
const QDate kHasta(2024, 5, 31);

void preparar()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    soporte::iniciarBaseDatos();
    // rows made by the server from its number sequences: a million INSERTs from here would take longer
    // than everything measured
    Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, cantidad, costo, cod_categoria, foto, id_tipoproducto) "
             "SELECT CONCAT('P', seq), CONCAT('PRODUCTO ', seq), CONCAT('DESCRIPCION ', seq), 100, 2, 1 + seq % 20, '', 1 "
             "FROM seq_1_to_100000");
    Ejecutar("INSERT INTO clientes (cedulapk, nombre) SELECT CONCAT('V-', seq), CONCAT('CLIENTE ', seq) FROM seq_1_to_5000");
    // ten months before the month asked for, 90,000 lines each, and 100,000 in it
    Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno) "
             "SELECT CONCAT('V-', 1 + seq % 5500), CONCAT('P', 1 + (seq * 7919) % 100000), 1 + seq % 3, 14 + seq % 2, seq, "
             "10 + seq % 50, DATE_SUB('2024-04-30', INTERVAL seq % 300 DAY), 0.25, 1 FROM seq_1_to_900000");
    Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno) "
             "SELECT CONCAT('V-', 1 + seq % 5500), CONCAT('P', 1 + (seq * 7919) % 100000), 1 + seq % 3, 14 + seq % 2, seq, "
             "10 + seq % 50, DATE_ADD('2024-05-01', INTERVAL seq % 31 DAY), 0.25, 1 + seq % 2 FROM seq_1_to_100000");
    Ejecutar("INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, nu_referencia, id_banco, correo, envia, turno) "
             "SELECT seq, 10 + seq % 90, 'V-1', 14 + seq % 2, 1 + seq % 8, DATE_SUB('2024-05-31', INTERVAL seq % 300 DAY), '', 1, '', '', "
             "1 + seq % 2 FROM seq_1_to_300000");
    Ejecutar("INSERT INTO compras (nu_factura, cod_proveedor, fecha, nu_controli, total) "
             "SELECT seq, 'PR1', DATE_ADD('2024-05-01', INTERVAL seq % 31 DAY), CONCAT(seq, '-PR1'), 100 FROM seq_1_to_2000");
    Ejecutar("INSERT INTO compras_productos (cod_producto, costo, cantidad, exento, subtotal, nu_controli, tipo_inventario) "
             "SELECT CONCAT('P', 1 + (seq * 31) % 100000), 2, 5, 0, 10, CONCAT(1 + seq % 2000, '-PR1'), 1 FROM seq_1_to_10000");
    Ejecutar("INSERT INTO gastos (fecha, pagina, totalnacional, totaldolares, tasadeldia) "
             "SELECT DATE_ADD('2024-05-01', INTERVAL seq DAY), 1, 50, 1.25, 40 FROM seq_0_to_30");
    Ejecutar("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, id_usuario) "
             "VALUES ('2024-05-15', '08:00:00', '2024-05-15', '08:00:00', 1, 100, 14)");
    Ejecutar("UPDATE configuracion SET por_iva = 16, igtf = 1, por_igtf = 3, valor_divisa = 40, dato1 = '1', por_m = 10");
    reloj::fijar(QDateTime(QDate(2024, 5, 15), QTime(18, 0)));
    Sesion &s = sesion();
    s.IdUsuario = QStringLiteral("14");
    s.NombreUsuario = QStringLiteral("caja1");
    s.NivelUsuario = QStringLiteral("Administrador");
    s.TurnoActual = 1;
}

// A run as the user sees it: staged, and the grid's first screen read.
int primeraPantalla(const resumen_ventas::Resultado &r) { return r.escenificadas + r.filas(0, 200).RecordCount(); }

void BM_CargaVentaDiaria(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        auto *w = new Form_Consulta_VentaDiaria;
        benchmark::DoNotOptimize(w);
        delete w;
    }
}

void BM_VentasComprasGastos(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        BloqueoServidor b(QStringLiteral("rpt_vcg"));
        benchmark::DoNotOptimize(corridas::ventasComprasGastos({kDesde, kHasta}, 16));
    }
}

void BM_PorProductos(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        BloqueoServidor b(QStringLiteral("rpt_grafico"));
        benchmark::DoNotOptimize(primeraPantalla(resumen_ventas::productos({kDesde, kHasta}, {}, 16)));
    }
}

void BM_PorClientes(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        BloqueoServidor b(QStringLiteral("rpt_productosclientes"));
        benchmark::DoNotOptimize(primeraPantalla(resumen_ventas::clientes({kDesde, kHasta}, 0, 16)));
    }
}

void BM_MovimientoInventario(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        BloqueoServidor b(QStringLiteral("rpt_invporperiodo"));
        benchmark::DoNotOptimize(primeraPantalla(resumen_ventas::movimiento({kDesde, kHasta}, 0, {})));
    }
}

}

BENCHMARK(BM_CargaVentaDiaria)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VentasComprasGastos)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PorProductos)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PorClientes)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovimientoInventario)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return CorrerBancosConVentanas(argc, argv); }
