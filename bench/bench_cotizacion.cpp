// The quotation window over a catalogue of 100,000 products (each with a picture): a search to the
// first screen (the empty text too, as the box is cleared) and the look-up of a typed code. Each
// repetition is one action, so the median reported is the median action.
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "quotations/Form_cotizacion.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "banco.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>
#include <iostream>

namespace {
const int kProductos = banco::filas(100000);

Form_cotizacion *g_ventana = nullptr;
GuionDialogos *g_guion = nullptr;

void preparar()
{
    const banco::Llenado llenado;
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    soporte::iniciarBaseDatos();
    // with their pictures, in slices of 20,000 (40 MB)
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, precio1, precio2, precio3, "
                       "exento, cantidad, cod_categoria, foto) "
                       "SELECT CONCAT('75900', LPAD(seq, 8, '0')), CONCAT('PRODUCTO ', seq), "
                       "CONCAT('PRODUCTO DE PRUEBA NUMERO ', seq), 1 + seq MOD 50, 2, 3, 4, "
                       "IF(seq MOD 7 = 0, 'SI', 'NO'), 100, 1 + seq MOD 5, REPEAT('F', 2000) FROM seq_%1_to_%2"),
        kProductos, 1, 20000);
    soporte::comoPropietario(QStringLiteral("ANALYZE TABLE productos"));
    ExplicarConsulta(
        "busqueda vacia",
        QStringLiteral("SELECT cod_producto, descripcion, precio FROM productos WHERE descripcion LIKE ? OR cod_producto LIKE ? "
                       "ORDER BY descripcion, id_producto LIMIT 101 OFFSET 0"),
        {QStringLiteral("%%"), QStringLiteral("%%")});
    ExplicarConsulta("codigo",
                     QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto = ? AND cod_producto = BINARY ?"),
                     {QStringLiteral("7590000004242"), QStringLiteral("7590000004242")});
    sesion().IdUsuario = QStringLiteral("1");
    sesion().NivelUsuario = QStringLiteral("Administrador");
    sesion().TipoDocumentoUsuario = 1;
    reloj::fijar(QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
    g_guion = new GuionDialogos;
    g_ventana = new Form_cotizacion;
    g_ventana->resize(1200, 800);
    g_ventana->show();
    if (!QTest::qWaitForWindowExposed(g_ventana))
        qWarning("la ventana de cotización no llegó a mostrarse");
    QTest::mouseClick(g_ventana->boton_nuevo, Qt::LeftButton);
}

// One keystroke in the product search, the cleared box among them: the first screen of matches.
void BM_Busqueda(benchmark::State &estado)
{
    preparar();
    // each text differs from the one before it, the last from the first: every repetition is a search
    const QStringList textos{QStringLiteral("P"), QStringLiteral("NUMERO 4"), QStringLiteral("4242"), QStringLiteral("NADA"),
                             QString()};
    static int i = 0;
    for (auto _ : estado) {
        const QString texto = textos.at(i++ % textos.size());
        banco::esperarLista(
            g_ventana->DataGrid2, [&] { g_ventana->Text_Busqueda->setText(texto); }, qPrintable(texto),
            texto == QStringLiteral("NADA"));
    }
}

// The empty search alone: the whole catalogue in description order, first screen only.
void BM_BusquedaVacia(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        estado.PauseTiming();
        banco::esperarLista(
            g_ventana->DataGrid2, [] { g_ventana->Text_Busqueda->setText(QStringLiteral("X")); }, "X", true);
        estado.ResumeTiming();
        banco::esperarLista(
            g_ventana->DataGrid2, [] { g_ventana->Text_Busqueda->clear(); }, "búsqueda vacía");
    }
}

// Enter on a typed code: the product read by its exact code and priced at the level.
void BM_Codigo(benchmark::State &estado)
{
    preparar();
    int i = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        g_ventana->Text_codigo->setEnabled(true);
        g_ventana->Text_codigo->setText(QStringLiteral("75900%1").arg(1 + (i++ * 7919) % kProductos, 8, 10, QLatin1Char('0')));
        estado.ResumeTiming();
        QTest::keyClick(g_ventana->Text_codigo, Qt::Key_Return);
    }
    if (g_ventana->Text_Producto->toPlainText().isEmpty())
        qFatal("el código no encontró el producto");
}
}

BENCHMARK(BM_Busqueda)->Iterations(1)->Repetitions(banco::veces(40))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaVacia)->Iterations(1)->Repetitions(banco::veces(20))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codigo)->Iterations(1)->Repetitions(banco::veces(100))->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return CorrerBancosConVentanas(argc, argv, [] {
        delete g_ventana;
        delete g_guion;
    });
}
