// The product window's "LISTA" tab and the price lookup over a catalogue of 100,000 products: a word
// search keystroke to the first screen in each, a code looked up in the price lookup, and the whole
// inventory report staged.
#include "catalogue/Form_Productos.h"
#include "catalogue/Form_consultaprecio.h"
#include "catalogue/inventario.h"
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "banco.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {
const int kProductos = banco::filas(100000);
Form_Productos *g_productos = nullptr;
Form_consultaprecio *g_consulta = nullptr;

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
        QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, preciofinal, costo, exento, "
                       "cantidad, cod_categoria, id_marca, foto) "
                       "SELECT CONCAT('75900', LPAD(seq, 8, '0')), CONCAT('PRODUCTO ', seq), "
                       "CONCAT('PRODUCTO DE PRUEBA NUMERO ', seq), 1 + seq MOD 50, 1.16 * (1 + seq MOD 50), 0.5, "
                       "IF(seq MOD 7 = 0, 'SI', 'NO'), 100, 1 + seq MOD 5, seq MOD 3, REPEAT('F', 2000) FROM seq_%1_to_%2"),
        kProductos, 1, 20000);
    soporte::comoPropietario(QStringLiteral("ANALYZE TABLE productos"));
    static GuionDialogos guion;
    g_productos = new Form_Productos;
    g_productos->show();
    g_consulta = new Form_consultaprecio;
    g_consulta->show();
}

// One keystroke to the list shown: the text but its last character set quietly, then the last one typed.
void teclear(QLineEdit *caja, QTableView *grid, const QString &texto)
{
    caja->blockSignals(true);
    caja->setText(texto.chopped(1));
    caja->blockSignals(false);
    banco::esperarLista(
        grid, [&] { QTest::keyClicks(caja, texto.right(1)); }, qPrintable(caja->objectName()));
}

void BM_ListaPalabra(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado)
        teclear(g_productos->Text2, g_productos->DataGrid1, QStringLiteral("NUMERO 4242"));
}

// A short word that most products hold: the first screen is found among many.
void BM_ListaPalabraCorta(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado)
        teclear(g_productos->Text2, g_productos->DataGrid1, QStringLiteral("PR"));
}

void BM_ConsultaPalabra(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado)
        teclear(g_consulta->Text2, g_consulta->DataGrid1, QStringLiteral("NUMERO 4242"));
}

void BM_ConsultaCodigo(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        g_consulta->Text_codigo->setText(QStringLiteral("75900%1").arg(std::min(42424, kProductos), 8, 10, QLatin1Char('0')));
        QTest::keyClick(g_consulta->Text_codigo, Qt::Key_Return);
        if (g_consulta->text_producto->text().isEmpty())
            qFatal("el código no se encontró");
    }
}

void BM_EscenificarInventario(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        BloqueoServidor bloqueo(inventario::kTablaReporte);
        if (inventario::EscenificarInventario(16) != kProductos)
            qFatal("no se escenificó el catálogo entero");
    }
}
}

BENCHMARK(BM_ListaPalabra)->Iterations(1)->Repetitions(banco::veces(30))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListaPalabraCorta)
    ->Iterations(1)
    ->Repetitions(banco::veces(30))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaPalabra)
    ->Iterations(1)
    ->Repetitions(banco::veces(30))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaCodigo)->Iterations(1)->Repetitions(banco::veces(30))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscenificarInventario)
    ->Iterations(1)
    ->Repetitions(banco::veces(5))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return CorrerBancosConVentanas(argc, argv, [] {
        delete g_productos;
        delete g_consulta;
    });
}
