// Scan to line in the shop sales window: a code scanned into the search box in quick-scan mode becomes a
// line of an open sale of 20 lines, with the grid and the totals refreshed; over a catalogue of 100,000
// products and a sales history of 1,000,000 rows. Each repetition is one scan, so the median reported is
// the median scan.
//
// The word search the window runs once the search box has been still for a moment is measured apart
// (BM_Busqueda*): it is not part of the scan.
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "sales/Form_venta.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "banco.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <benchmark/benchmark.h>
#include <iostream>

namespace {
constexpr int kProductos = 100000;
constexpr int kVentas = 1000000;
constexpr int kLineas = 20;

Form_venta *g_ventana = nullptr;

QString codigo(int i) { return QStringLiteral("75900%1").arg(i, 8, 10, QLatin1Char('0')); }

// How the server answers a statement: the access type and key of each table it reads.
void explicar(const char *nombre, const QString &sql, const QVariantList &valores)
{
    std::cerr << "EXPLAIN " << nombre << ":\n";
    for (Recordset r = Consultar(QStringLiteral("EXPLAIN ") + sql, valores); !r.eof(); r.MoveNext())
        std::cerr << "  " << r.texto(QStringLiteral("table")).toStdString() << " type=" << r.texto(QStringLiteral("type")).toStdString()
                  << " key=" << r.texto(QStringLiteral("key")).toStdString() << " rows=" << r.texto(QStringLiteral("rows")).toStdString()
                  << " " << r.texto(QStringLiteral("Extra")).toStdString() << "\n";
}

void llenar()
{
    soporte::iniciarBaseDatos();
    // the big tables, filled on the server from a number sequence
    Ejecutar(QStringLiteral("INSERT INTO categoria (cod_categoria, categoria) VALUES (1,'VIVERES'),(2,'BEBIDAS'),(3,'LIMPIEZA'),"
                            "(4,'CHARCUTERIA'),(5,'VARIOS')"));
    Ejecutar(QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, precio1, exento, "
                            "id_tipoproducto, cantidad, cod_categoria, foto, cantdesca1, cantdesca2, pordes1) "
                            "SELECT CONCAT('75900', LPAD(seq, 8, '0')), CONCAT('PRODUCTO ', seq), "
                            "CONCAT('PRODUCTO DE PRUEBA NUMERO ', seq), 1 + (seq MOD 50) / 10, 1 + (seq MOD 50) / 12, "
                            "IF(seq MOD 7 = 0, 'SI', 'NO'), 1 + seq MOD 4, 1000000, 1 + seq MOD 5, '', "
                            "IF(seq MOD 3 = 0, 10, 0), IF(seq MOD 3 = 0, 20, 0), IF(seq MOD 3 = 0, 5, 0) "
                            "FROM seq_1_to_%1").arg(kProductos));
    Ejecutar(QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, "
                            "montodivisa, nu_pedido, tipo, id_tpv, desci, turno) "
                            "SELECT 'V-12345678', CONCAT('75900', LPAD(1 + seq MOD %1, 8, '0')), 1 + seq MOD 3, 14, seq DIV 5, "
                            "10, '2023-01-01' + INTERVAL (seq MOD 700) DAY, 0.27, 0, 1, 1, 0, 1 FROM seq_1_to_%2")
                 .arg(kProductos)
                 .arg(kVentas));
    // a year of promotions, and other cashiers' open sales
    Ejecutar(QStringLiteral("INSERT INTO promociones (cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, "
                            "lunes, martes, miercoles, jueves, viernes, sabado, domingo, precio, activo) "
                            "SELECT CONCAT('75900', LPAD(seq * 97, 8, '0')), '2020-01-01', '2030-12-31', '08:00', '18:00', "
                            "1, 1, 1, 1, 1, 1, 1, 2, 1 FROM seq_1_to_1000"));
    Ejecutar(QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                            "sesion) SELECT '', CONCAT('75900', LPAD(seq * 13, 8, '0')), 1, 15, 1, 30, 30, seq MOD 3 "
                            "FROM seq_1_to_200"));
    Ejecutar(QStringLiteral("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, "
                            "id_usuario) VALUES (?, '08:00:00', ?, '08:00:00', 1, 0, 14)"),
             {reloj::hoy(), reloj::hoy()});
    Ejecutar(QStringLiteral("ANALYZE TABLE productos, ventas, temp_venta, promociones"));

    const QString c = codigo(4242);
    explicar("producto por codigo", QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto = ?"), {c});
    explicar("promocion del dia",
             QStringLiteral("SELECT precio FROM promociones WHERE ? BETWEEN fecha_inicio AND fecha_final AND cod_producto = ? "
                            "AND activo = 1 ORDER BY id_promocion LIMIT 1"),
             {reloj::hoy(), c});
    explicar("lineas de la venta",
             QStringLiteral("SELECT t.id_tempventa, p.descripcion FROM temp_venta t JOIN productos p ON t.id_producto = "
                            "p.cod_producto WHERE t.id_usuario = ? AND t.sesion = ?"),
             {QStringLiteral("14"), 0});
    explicar("busqueda vacia",
             QStringLiteral("SELECT STRAIGHT_JOIN p.cod_producto FROM productos p JOIN categoria f ON f.cod_categoria = "
                            "p.cod_categoria ORDER BY p.descripcion, p.cod_producto LIMIT 100 OFFSET 0"),
             {});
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
    g_ventana->Check_EscaneoRapido->setChecked(true);
    for (int i = 1; i <= kLineas; ++i) {
        g_ventana->Text_Busqueda->setText(codigo(i * 1000));
        QTest::keyClick(g_ventana->Text_Busqueda, Qt::Key_Return);
    }
    const qint64 n = Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta WHERE id_usuario = '14'")).entero(QStringLiteral("n"));
    if (n != kLineas || !guion.llamadas().isEmpty())
        qFatal("la venta abierta no quedó con %d líneas", kLineas);
}

void escanear(const QString &c)
{
    g_ventana->Text_Busqueda->setText(c);
    QTest::keyClick(g_ventana->Text_Busqueda, Qt::Key_Return);
}

// A product the sale already has: its line takes one unit more.
void BM_EscaneoLineaExistente(benchmark::State &estado)
{
    preparar();
    int i = 0;
    for (auto _ : estado) {
        escanear(codigo((i % kLineas + 1) * 1000));
        ++i;
    }
}

// A product the sale does not have: a 21st line, taken away again outside the timing.
void BM_EscaneoLineaNueva(benchmark::State &estado)
{
    preparar();
    static int i = 0;
    for (auto _ : estado) {
        const QString c = codigo(50000 + (i++ % 40000));
        escanear(c);
        estado.PauseTiming();
        Ejecutar(QStringLiteral("DELETE FROM temp_venta WHERE id_usuario = '14' AND id_producto = ?"), {c});
        estado.ResumeTiming();
    }
}

// The list the window shows once the box is empty again, and a word search.
void BM_BusquedaVacia(benchmark::State &estado)
{
    preparar();
    g_ventana->Text_Busqueda->blockSignals(true);
    g_ventana->Text_Busqueda->clear();
    for (auto _ : estado)
        g_ventana->BusP();
    g_ventana->Text_Busqueda->blockSignals(false);
}

void BM_BusquedaPalabra(benchmark::State &estado)
{
    preparar();
    g_ventana->Text_Busqueda->blockSignals(true);
    g_ventana->Text_Busqueda->setText(QStringLiteral("NUMERO 4242"));
    for (auto _ : estado)
        g_ventana->BusP();
    g_ventana->Text_Busqueda->blockSignals(false);
}
}

BENCHMARK(BM_EscaneoLineaExistente)->Iterations(1)->Repetitions(300)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EscaneoLineaNueva)->Iterations(1)->Repetitions(300)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaVacia)->Iterations(1)->Repetitions(20)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusquedaPalabra)->Iterations(1)->Repetitions(20)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return CorrerBancosConVentanas(argc, argv, [] {
        if (g_ventana)
            g_ventana->close();
    });
}
