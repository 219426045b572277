// The maintenance window over a large shop: its load with a million sale lines and 300,000 invoices
// (goal under 1,000 ms), and the template exchange of 5,000 products with 20 KB pictures up to the
// remote server and back down (goal under 30 s each).
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/sesion.h"
#include "maintenance/Form_mantenimiento.h"
#include "maintenance/plantillas.h"
#include "support/bd_pruebas.h"
#include "banco.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {
// Sales outnumber invoices, so at full size only the first 300,000 sale lines have an invoice of
// their number.
const int kVentas = banco::filas(1000000);
const int kFacturas = banco::filas(300000);
// the pictures make a short run's products few
const int kProductos = banco::corto() ? 200 : 5000;

// Builds both databases once per process; later calls stop at the static flag. The remote database
// has to be created before its connection is opened, and the business type inserted before tipo()
// can return its id. Each picture is an MD5 text of 32 characters repeated 640 times, 20,480
// bytes, and differs by product.
void preparar()
{
    const banco::Llenado llenado;
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    soporte::iniciarBaseDatos();
    soporte::crearBaseRemota();
    sesion().IdUsuario = QStringLiteral("13");
    banco::llenarPorTramos(QStringLiteral("INSERT INTO ventas (cod_producto, cantidad, id_usuario, nu_factura, id_tpv, fecha) "
                                          "SELECT CONCAT('P', seq % %1), 1, 13 + seq % 3, seq, 1, '2024-05-02' FROM seq_%2_to_%3")
                               .arg(kProductos),
                           kVentas);
    banco::llenarPorTramos(QStringLiteral("INSERT INTO facturas (nu_factura, fecha, total, id_usuario) "
                                          "SELECT seq, '2024-05-02', seq * 1.5, 13 + seq % 3 FROM seq_%1_to_%2"),
                           kFacturas);
    // 20 KB pictures: 1,000 products a statement
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, precio, cod_categoria, foto) "
                       "SELECT CONCAT('P', seq), CONCAT('Producto ', seq), seq * 0.5, 1, REPEAT(MD5(seq), 640) "
                       "FROM seq_%1_to_%2"),
        kProductos, 1, 1000);
    AbrirConexionRemota();
    EjecutarRemoto(QStringLiteral("INSERT INTO tiponegocio (tipo) VALUES ('Bodega')"));
}

// Asks the remote server on each call and takes the first row, so this small query counts in the
// timings below.
qint64 tipo() { return ConsultarRemoto(QStringLiteral("SELECT id_tn FROM tiponegocio")).entero(QStringLiteral("id_tn")); }

// Times the constructor and the destructor together; the window is never shown.
void BM_CargaVentana(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        auto *w = new Form_mantenimiento;
        benchmark::DoNotOptimize(w);
        delete w;
    }
}

// Reads the local products, so it has to run before the download benchmark empties that table. Its
// second pass uploads over what the first one left.
void BM_SubirProductos(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado)
        plantillas::subirProductos(tipo());
}

void BM_DescargarProductos(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        estado.PauseTiming();
        // Emptied with the clock stopped, so each pass downloads into an empty table and the
        // deletion is not counted.
        soporte::vaciar({QStringLiteral("productos")});
        estado.ResumeTiming();
        plantillas::descargarProductos(tipo());
    }
}
}

// Benchmarks run in the order registered here, and the download relies on it: the upload before it
// is what sends the products to the remote server.
BENCHMARK(BM_CargaVentana)->Unit(benchmark::kMillisecond)->Iterations(banco::veces(5));
BENCHMARK(BM_SubirProductos)->Unit(benchmark::kMillisecond)->Iterations(banco::veces(2));
BENCHMARK(BM_DescargarProductos)->Unit(benchmark::kMillisecond)->Iterations(banco::veces(2));

int main(int argc, char **argv)
{
    // The platform is read when QApplication is constructed, so the default must be set first; a
    // value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configurarAplicacion();
    const int codigo = banco::correr(argv[0], [&] {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    });
    // The result is held in codigo so that the database is shut down before main returns it, with
    // the application object still alive.
    soporte::terminarBaseDatos();
    return codigo;
}
