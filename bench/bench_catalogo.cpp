// The promotions window's product search and the IVA rate change over a catalogue of 100,000
// products. A search repetition is one keystroke in the search box: the first page read and shown.
// An IVA repetition is one save of the rate, alternating 16 and 12.5 so every repetition rewrites
// the net prices of every taxed product.
#include "catalogue/Form_Promociones.h"
#include "catalogue/cambio_iva.h"
#include "core/configuracion.h"
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "banco.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {
const int kProductos = banco::filas(100000);
Form_Promociones *g_ventana = nullptr;

void preparar()
{
    const banco::Llenado llenado;
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    soporte::iniciarBaseDatos();
    Ejecutar(QStringLiteral("INSERT INTO categoria (cod_categoria, categoria) VALUES (1,'VIVERES'),(2,'BEBIDAS'),(3,'LIMPIEZA'),"
                            "(4,'CHARCUTERIA'),(5,'VARIOS')"));
    // every product has a picture, so a query that read them would show in the timings
    // with their pictures, in slices of 20,000 (40 MB)
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, precio1, precio2, precio3, "
                       "preciofinal, preciofinal2, preciofinal3, preciofinal4, exento, cantidad, cod_categoria, id_marca, foto) "
                       "SELECT CONCAT('75900', LPAD(seq, 8, '0')), CONCAT('PRODUCTO ', seq), "
                       "CONCAT('PRODUCTO DE PRUEBA NUMERO ', seq), 1, 2, 3, 4, 1.16 * (1 + seq MOD 50), 2.32, 3.48, 4.64, "
                       "IF(seq MOD 7 = 0, 'SI', 'NO'), 100, 1 + seq MOD 5, seq MOD 3, REPEAT('F', 2000) FROM seq_%1_to_%2"),
        kProductos, 1, 20000);
    Ejecutar(QStringLiteral("UPDATE configuracion SET mostrarmarca = 1, mostrardivisa = 1"));
    soporte::comoPropietario(QStringLiteral("ANALYZE TABLE productos"));
    AbrirConfiguracion();
    static GuionDialogos guion;
    g_ventana = new Form_Promociones;
    g_ventana->show();
    g_ventana->Nuevo();
}

// One keystroke to the list shown: the text but its last character set quietly, then the last one typed.
void teclear(const QString &texto)
{
    g_ventana->Text_Busqueda->blockSignals(true);
    g_ventana->Text_Busqueda->setText(texto.chopped(1));
    g_ventana->Text_Busqueda->blockSignals(false);
    banco::esperarLista(
        g_ventana->DataGrid2, [&] { QTest::keyClicks(g_ventana->Text_Busqueda, texto.right(1)); }, "promociones");
}

void BM_PromocionBusquedaPalabra(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado)
        teclear(QStringLiteral("NUMERO 4242"));
}

// The list shown when the box is emptied: every product, one page read.
void BM_PromocionBusquedaVacia(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        estado.PauseTiming();
        g_ventana->Text_Busqueda->blockSignals(true);
        g_ventana->Text_Busqueda->setText(QStringLiteral("x"));
        g_ventana->Text_Busqueda->blockSignals(false);
        estado.ResumeTiming();
        banco::esperarLista(
            g_ventana->DataGrid2, [] { QTest::keyClick(g_ventana->Text_Busqueda, Qt::Key_Backspace); }, "promociones vacía");
    }
}

void BM_CambioIva(benchmark::State &estado)
{
    preparar();
    int i = 0;
    for (auto _ : estado)
        cambioIva::aplicar(i++ % 2 ? 12.5 : 16);
}
}

BENCHMARK(BM_PromocionBusquedaPalabra)
    ->Iterations(1)
    ->Repetitions(banco::veces(30))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromocionBusquedaVacia)
    ->Iterations(1)
    ->Repetitions(banco::veces(30))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CambioIva)->Iterations(1)->Repetitions(banco::veces(10))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return CorrerBancosConVentanas(argc, argv, [] { delete g_ventana; });
}
