// Production over a catalogue of 100,000 products and 1,000 raw materials with 1,000 stored recipes:
// one production recorded in the recipe window (the quantity asked, the stock moved and the production
// order shown) and one in the product window's frame, and the focus reaching the final-product name box
// of the recipe save frame. Each path must read what it touches by index: a repetition that read the
// catalogue through stops the benchmark.
#include "catalogue/Form_EProductosfinales.h"
#include "catalogue/Form_Productos.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/sesion.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/ventanas_prueba.h"
#include "banco.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <functional>

namespace {
const int kProductos = banco::filas(100000);
constexpr int kMaterias = 1000;
constexpr int kRecetas = 1000;
// PRODUCTO 42420 of the full catalogue, the same share of a short run's
const QString kFinal = QStringLiteral("PRODUCTO %1").arg(qint64(kProductos) * 42420 / 100000);

Form_EProductosfinales *g_recetas = nullptr;
Form_Productos *g_productos = nullptr;
GuionDialogos *g_guion = nullptr;

void preparar()
{
    const banco::Llenado llenado;
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    soporte::iniciarBaseDatos();
    // every product has a picture, so a query that read them would show in the timings
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, preciofinal, exento, "
                       "cantidad, foto) SELECT CONCAT('75900', LPAD(seq, 8, '0')), CONCAT('PRODUCTO ', seq), "
                       "CONCAT('PRODUCTO DE PRUEBA NUMERO ', seq), 1, 1.16, 'NO', 100, REPEAT('F', 2000) "
                       "FROM seq_%1_to_%2"),
        kProductos, 1, 20000);
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion, cantidad) "
                       "SELECT CONCAT('MP', LPAD(seq, 5, '0')), CONCAT('MATERIA ', seq), CONCAT('MATERIA PRIMA ', seq), "
                       "1000000 FROM seq_1_to_%1")
            .arg(kMaterias));
    // recipe n makes 10 units of product 42.42 x n from five raw materials
    soporte::comoPropietario(
        QStringLiteral(
            "INSERT INTO productos_terminados (id_productot, nombre, id_productof, cantidad, numero, cantidadfinal) "
            "SELECT 0, CONCAT('PRODUCTO ', r.seq * 42 MOD %1 + 1), CONCAT('MP', LPAD((r.seq * 7 + m.seq) MOD %2 + 1, 5, '0')), "
            "m.seq, r.seq, 10 FROM seq_1_to_%3 r JOIN seq_1_to_5 m")
            .arg(kProductos)
            .arg(kMaterias)
            .arg(kRecetas));
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO productos_terminados (id_productot, nombre, id_productof, cantidad, numero, cantidadfinal) "
                       "SELECT 0, ?, CONCAT('MP', LPAD(seq * 97 MOD %1 + 1, 5, '0')), seq, %2 + 1, 10 FROM seq_1_to_8")
            .arg(kMaterias)
            .arg(kRecetas),
        {kFinal});
    Ejecutar(QStringLiteral("UPDATE nu_procedimiento SET numero = %1").arg(kRecetas + 1));
    for (const char *t : {"productos", "productos_fabrica", "productos_terminados"})
        soporte::comoPropietario(QStringLiteral("ANALYZE TABLE %1").arg(QString::fromLatin1(t)));
    sesion().IdUsuario = QStringLiteral("1");
    sesion().NombreUsuario = QStringLiteral("admin");
    sesion().NivelUsuario = codigos::nivel::Administrador;
    g_guion = new GuionDialogos;

    // the recipe window with the final product's recipe picked, its save frame open over it
    g_recetas = new Form_EProductosfinales;
    g_recetas->resize(1280, 860);
    g_recetas->show();
    g_recetas->boton_vista_previa->click();
    g_recetas->Text_NProcedimiento->setText(kFinal);
    soporte::elegirFila(g_recetas->DataGrid_Procedimientos, 0);
    if (g_recetas->Label_Procedimiento->text() != kFinal)
        qFatal("la receta no se eligió");

    // the product window with the final product picked in its production frame
    g_productos = new Form_Productos;
    g_productos->show();
    g_productos->ag_menu->trigger();
    g_productos->Text1->setText(kFinal);
    QTest::keyClick(g_productos->Text1, Qt::Key_Return);
    if (g_productos->Label_PF->text() != kFinal)
        qFatal("el producto final no se eligió");
}

// Rows the server read of this benchmark's own tables, by every connection: the server's statistics of
// each table (userstat), which other databases on the server do not move.
double filasLeidas()
{
    return Consultar(QStringLiteral("SELECT COALESCE(SUM(ROWS_READ), 0) AS n FROM information_schema.TABLE_STATISTICS "
                                    "WHERE TABLE_SCHEMA = DATABASE()"))
        .numero(QStringLiteral("n"));
}

// Runs `paso` once outside the timing and stops the benchmark when it read a good part of the catalogue
// (one production reads about 40 rows, the name list about 200). The server keeps table statistics only
// while asked to (userstat), and is left as it was.
void sinLecturasEnteras(const char *que, const std::function<void()> &paso)
{
    const bool contaba = Consultar(QStringLiteral("SELECT @@GLOBAL.userstat AS u")).entero(QStringLiteral("u")) != 0;
    if (!contaba)
        soporte::comoPropietario(QStringLiteral("SET GLOBAL userstat = 1"));
    const double antes = filasLeidas();
    paso();
    const double leidas = filasLeidas() - antes;
    if (!contaba)
        soporte::comoPropietario(QStringLiteral("SET GLOBAL userstat = 0"));
    if (leidas > std::max(kProductos / 10, 1000))
        qFatal("%s leyó %.0f filas", que, leidas);
}

void corrida()
{
    g_guion->escribir(QStringLiteral("2"));
    g_guion->responder(true);
    g_recetas->Command5->click();
    if (g_guion->ultima().texto != QStringLiteral("El producto ha sido agregado con éxito"))
        qFatal("la corrida no produjo: %s", qPrintable(g_guion->ultima().texto));
}

void BM_ProduccionCorrida(benchmark::State &estado)
{
    preparar();
    sinLecturasEnteras("la corrida", corrida);
    for (auto _ : estado)
        corrida();
}

void agregar()
{
    g_productos->Text_Cantidad->setText(QStringLiteral("5"));
    g_guion->responder(true);
    g_productos->Bton_AgregarProduccion->click();
    if (g_guion->ultima().texto != QStringLiteral("la producción fue creada con exito"))
        qFatal("la ventana de productos no produjo: %s", qPrintable(g_guion->ultima().texto));
}

void BM_ProduccionVentanaProductos(benchmark::State &estado)
{
    preparar();
    sinLecturasEnteras("la producción de la ventana de productos", agregar);
    for (auto _ : estado)
        agregar();
}

// The focus entering the final-product name box fills its list of product names.
void enfocarNombre()
{
    g_recetas->Text_fpc->setFocus(Qt::OtherFocusReason);
    g_recetas->Combo_np->clear();
    g_recetas->Combo_np->setFocus(Qt::OtherFocusReason);
    if (g_recetas->Combo_np->count() == 0)
        qFatal("la lista de nombres quedó vacía");
}

void BM_FocoNombreProductoFinal(benchmark::State &estado)
{
    preparar();
    QApplication::setActiveWindow(g_recetas);
    g_recetas->Frame_porcobrar->show();
    sinLecturasEnteras("el foco en el nombre", enfocarNombre);
    for (auto _ : estado) {
        estado.PauseTiming();
        g_recetas->Text_fpc->setFocus(Qt::OtherFocusReason);
        g_recetas->Combo_np->clear();
        estado.ResumeTiming();
        g_recetas->Combo_np->setFocus(Qt::OtherFocusReason);
        if (g_recetas->Combo_np->count() == 0)
            qFatal("la lista de nombres quedó vacía");
    }
}
}

BENCHMARK(BM_ProduccionCorrida)
    ->Iterations(1)
    ->Repetitions(banco::veces(30))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProduccionVentanaProductos)
    ->Iterations(1)
    ->Repetitions(banco::veces(30))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FocoNombreProductoFinal)
    ->Iterations(1)
    ->Repetitions(banco::veces(30))
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return CorrerBancosConVentanas(argc, argv, [] {
        delete g_recetas;
        delete g_productos;
        delete g_guion;
    });
}
