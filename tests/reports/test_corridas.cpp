#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/reportes/Form_Reportes.h"
#include "core/reportes/datos_reporte.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "documentos/totales.h"
#include "platform/informes/composicion_informe.h"
#include "platform/informes/visor_informe.h"
#include "reports/Form_Consulta_VentaDiaria.h"
#include "reports/Form_PedidosAnulados.h"
#include "reports/corridas.h"
#include "reports/form_Resumen.h"
#include "reports/resumen_ventas.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"
#include "filas_prueba.h"

#include <QHeaderView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QScopeGuard>
#include <QTimer>
#include <cstdlib>
#include <memory>

// The staged report runs of a range: payments, sales against purchases and expenses, production and
// waste, products sold and the main-product breakdown, the sales summaries, the inventory movement and
// the annulled orders; what each stages and what its report prints.
using namespace filas_prueba;

namespace {

const QDate kDia1(2024, 6, 3);
const QDate kDia2(2024, 6, 4);
const QDate kDia3(2024, 6, 5);

// The value under a grid cell (its edit role is the value as read, not as shown).
QVariant celda(QTableView *g, int fila, int columna) { return g->model()->index(fila, columna).data(Qt::EditRole); }

// The report shown, every page of it: laid out whole, or a page at a time (a summary read as it goes).
QString textoReporte()
{
    auto *w = ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes"));
    if (!w)
        return {};
    if (informes::Paginado *paginado = w->crViewer->paginado()) {
        QString texto;
        for (int i = 0; const informes::Hoja *hoja = paginado->hoja(i); ++i)
            texto += hoja->texto() + u'\n';
        return texto;
    }
    return w->crViewer->documento() ? w->crViewer->documento()->toPlainText() : QString();
}

Recordset staged(const QString &sql) { return ConsultarAux(sql); }

// Report rows as the staged ones read back (those columns): doubles to six decimals.
QStringList impresas(const QList<informes::Fila> &filas, const QStringList &columnas)
{
    QStringList l;
    for (const informes::Fila &f : filas) {
        QStringList c;
        for (const QString &col : columnas) {
            const QVariant v = f.value(col);
            c << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 6) : v.toString());
        }
        l << c.join(u'|');
    }
    return l;
}

// The second process of the concurrency test: stages the payments of its own range again and again
// and reads them back as the report engine does; any row of another range is a failure.
[[noreturn]] void escenificarComoOtroProceso()
{
    const QStringList partes = qEnvironmentVariable("TQ_ESCENIFICAR").split(u',');
    const corridas::Rango r{QDate::fromString(partes[0], Qt::ISODate), QDate::fromString(partes[1], Qt::ISODate)};
    const int esperadas = partes[2].toInt();
    int codigo = 0;
    try {
        AbrirConexion();
        AbrirConexion2();
        const informes::Definicion *d = informes::definicion(QStringLiteral("RP_Pagos"));
        for (int i = 0; i < 40 && codigo == 0; ++i) {
            BloqueoServidor bloqueo(QStringLiteral("rpt_pagos"));
            corridas::pagos(r, {});
            const auto filas = LeerDatosReporte(*d).tablas.value(QStringLiteral("rpt_pagos"));
            if (filas.size() != esperadas)
                codigo = 2;
            for (const informes::Fila &f : filas)
                if (f.value(QStringLiteral("fecha")).toDate() < r.desde || f.value(QStringLiteral("fecha")).toDate() > r.hasta)
                    codigo = 3;
        }
    } catch (...) {
        codigo = 4;
    }
    // the connections go before the program does: the ODBC library is gone by the time static
    // objects are destroyed
    conexiones::cerrarTodas();
    std::_Exit(codigo);
}

// `clientes` customers on file, `prefijo` and a number, named by the number in five digits; and day 3's
// `lineas` lines sold by cashier 1 of `producto` to the customer of number `numero` (of `seq`, the
// line's number). The customers go with the guard.
[[nodiscard]] auto clientesDeUnDia(const QString &prefijo, int clientes, const QString &numero, const QString &producto,
                                   int lineas)
{
    soporte::comoPropietario(QStringLiteral("INSERT INTO clientes (cedulapk, nombre) SELECT CONCAT(?, seq), "
                                            "CONCAT('CLIENTE ', LPAD(seq, 5, '0')) FROM seq_1_to_%1")
                                 .arg(clientes),
                             {prefijo});
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, "
                       "montodivisa, turno) SELECT CONCAT(?, %1), ?, 1, ?, seq, 10, ?, 0.25, 1 FROM seq_1_to_%2")
            .arg(numero)
            .arg(lineas),
        {prefijo, producto, kCaja1, kDia3});
    soporte::comoPropietario("ANALYZE TABLE clientes, ventas");
    return qScopeGuard([prefijo] { Ejecutar("DELETE FROM clientes WHERE cedulapk LIKE ?", {QString(prefijo + u'%')}); });
}

}

class TestCorridas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("TQ_ESCENIFICAR"))
            escenificarComoOtroProceso();
        soporte::iniciarBaseDatos();
        Ejecutar("INSERT INTO categoria (cod_categoria, categoria) VALUES (1, 'BEBIDAS'), (2, 'COMIDA')");
        // taxed products, and AGUA, exempt
        Ejecutar(
            "INSERT INTO productos (cod_producto, nombre_producto, descripcion, cantidad, costo, cod_categoria, foto, "
            "id_tipoproducto, "
            "exento) VALUES ('P1', 'PIZZA', 'PIZZA CON QUESO', 50, 4, 2, '', 3, 'NO'), "
            "('P2', 'REFRESCO', 'REFRESCO', 20, 1, 1, '', 1, 'NO'), ('Q1', 'QUESO BLANCO', 'QUESO', 100, 2, 2, '', 1, 'NO'), "
            "('T1', 'TEQUEÑOS', 'TEQUEÑOS DE QUESO', 30, 3, 2, '', 3, 'NO'), ('E1', 'AGUA', 'AGUA MINERAL', 40, 1, 1, '', 1, "
            "'SI')");
        Ejecutar("INSERT INTO bancos (id_banco, banco) VALUES (1, 'Banesco'), (2, 'Mercantil')");
        Ejecutar("INSERT INTO clientes (cedulapk, nombre) VALUES ('V-1', 'Ana Rojas'), ('V-2', 'Beto Lara')");
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    void init()
    {
        reiniciarSesion();
        reloj::fijar(QDateTime(kDia3, QTime(18, 0)));
        Sesion &s = sesion();
        s.IdUsuario = QString::number(kCaja1);
        s.NombreUsuario = QStringLiteral("caja1");
        s.NivelUsuario = QStringLiteral("Administrador");
        soporte::vaciar({"ventas", "pagos", "ventas_productos", "gastos", "compras", "compras_productos", "produccion",
                         "productos_eliminados", "pedidos_anulados"});
        configurar(QStringLiteral("0"), 0, 16, 0, 0, 40);
    }
    void cleanup()
    {
        soporte::cerrarVentanas();
        reloj::liberar();
    }

    // "Vendedor II" lists only their own payments whatever seller, mode or bank they pick; others
    // list by the pick. Foreign amounts keep their currency and the report totals each currency apart.
    void pagosPorNivel()
    {
        GuionDialogos guion;
        pago(kCaja1, kDia1, 1, 2, 100, QStringLiteral("R1"), 1, 11);
        pago(kCaja1, kDia2, 1, 5, 10, QStringLiteral("R2"), 2, 12);
        pago(kCaja2, kDia2, 1, 2, 300, QStringLiteral("R3"), 1, 13);
        pago(kCaja2, kDia3.addDays(1), 1, 2, 999, {}, 1, 14);
        auto *w = ventanas::mostrar<Form_Consulta_VentaDiaria>(QStringLiteral("Form_Consulta_VentaDiaria"));
        w->DTPicker5->setDate(kDia1);
        w->Combo2->setEditText(QStringLiteral("caja2"));
        w->Command4->click();
        QCOMPARE(w->DataGrid2->model()->rowCount(), 1);
        QCOMPARE(celda(w->DataGrid2, 0, 0).toString(), QStringLiteral("13"));
        QCOMPARE(w->TipoReporte, 1);

        sesion().NivelUsuario = QStringLiteral("Vendedor II");
        for (QPushButton *b : {w->Command3, w->Command4, w->Command6, w->Command7}) {
            w->Combo3->setEditText(QStringLiteral("Efectivo"));
            w->Combo4->setEditText(QStringLiteral("Banesco"));
            b->click();
            const int filas = w->DataGrid2->model()->rowCount();
            QCOMPARE(filas, 2);
            for (int i = 0; i < filas; ++i)
                QCOMPARE(celda(w->DataGrid2, i, w->DataGrid2->model()->columnCount() - 2).toString(), QStringLiteral("caja1"));
        }
        w->Command3->click();
        w->Command5->click();
        const QString texto = textoReporte();
        QVERIFY2(texto.contains(QStringLiteral("Total moneda local:\n100,00")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Total divisas ($):\n10,00")));
        QVERIFY(!texto.contains(QStringLiteral("110,00")));
        QVERIFY(guion.llamadas().isEmpty());

        // nothing found: the print button says so
        sesion().NivelUsuario = QStringLiteral("Administrador");
        w->Combo2->setEditText(QStringLiteral("nadie"));
        w->Command4->click();
        QCOMPARE(w->TipoReporte, 0);
        w->Command5->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("No se encontro Ningun registro")});
    }

    // Every sale, expense sheet and purchase of a day counts; a day of foreign expenses only is left
    // out; a range of more than 1001 days is no problem.
    void ventasComprasGastos()
    {
        venta(kCaja1, kDia1, 1, QStringLiteral("P2"), 3, 10, 0.25);
        Ejecutar("INSERT INTO gastos (fecha, pagina, totalnacional, totaldolares, tasadeldia) VALUES (?, 1, 30, 0.75, 40), "
                 "(?, 2, 20, 0.5, 40), (?, 1, 0, 20, 41)",
                 {kDia1, kDia1, kDia3});
        venta(kCaja1, kDia2, 1, QStringLiteral("P2"), 1, 100);
        Ejecutar(
            "INSERT INTO compras (nu_factura, fecha, nu_controli, total) VALUES ('A1', ?, 'A1-X', 100), ('A2', ?, 'A2-X', 50)",
            {kDia2, kDia2});
        BloqueoServidor bloqueo(QStringLiteral("rpt_vcg"));
        QCOMPARE(corridas::ventasComprasGastos({kDia1.addDays(-1500), kDia3}, 16), 2);
        Recordset r = staged("SELECT fecha, venta, divisa, totalnacional, totaldolares, compras, compras2, tasadeldia, desde "
                             "FROM rpt_vcg ORDER BY fecha");
        QCOMPARE(r.RecordCount(), 2);
        QCOMPARE(r.valor("fecha").toDate(), kDia1);
        QCOMPARE(r.numero("venta"), 34.8);
        QCOMPARE(r.numero("divisa"), 0.87);
        QCOMPARE(r.numero("totalnacional"), 50.0);
        QCOMPARE(r.numero("totaldolares"), 1.25);
        QCOMPARE(r.numero("tasadeldia"), 40.0);
        QCOMPARE(r.valor("desde").toDate(), kDia1.addDays(-1500));
        r.MoveNext();
        QCOMPARE(r.numero("venta"), 116.0);
        QCOMPARE(r.numero("compras"), 150.0);
        QCOMPARE(r.numero("compras2"), 150.0);
    }

    // A run that finds nothing shows an empty grid, never the rows of the run before it.
    void ventasComprasGastosVacia()
    {
        venta(kCaja1, kDia1, 1, QStringLiteral("P2"), 3, 10);
        auto *w = ventanas::mostrar<Form_Consulta_VentaDiaria>(QStringLiteral("Form_Consulta_VentaDiaria"));
        w->DTPicker5->setDate(kDia1);
        w->DTPicker6->setDate(kDia1);
        w->Bton_VCG->click();
        QCOMPARE(w->DataGrid2->model()->rowCount(), 1);
        w->DTPicker5->setDate(kDia2);
        w->DTPicker6->setDate(kDia2);
        w->Bton_VCG->click();
        QCOMPARE(w->DataGrid2->model()->rowCount(), 0);
    }

    // IVA only on taxed products: an exempt line counts at its price in the sales by day, the main
    // product breakdown and the five summaries; and every figure is in cents by the program's own
    // rounding (an exempt 0,125 is 0,13, where the server's rounding of a double gives 0,12).
    void exentosSinIva()
    {
        venta(kCaja1, kDia1, 1, QStringLiteral("P2"), 1, 10, 0.25);
        venta(kCaja1, kDia1, 1, QStringLiteral("E1"), 1, 100, 2.5);
        venta(kCaja1, kDia2, 1, QStringLiteral("E1"), 1, 0.125);
        {
            BloqueoServidor bloqueo(QStringLiteral("rpt_vcg"));
            QCOMPARE(corridas::ventasComprasGastos({kDia1, kDia2}, 16), 2);
            Recordset r = staged("SELECT venta, divisa FROM rpt_vcg ORDER BY fecha");
            QCOMPARE(r.numero("venta"), 111.6);
            QCOMPARE(r.numero("divisa"), 2.79);
            r.MoveNext();
            QCOMPARE(r.numero("venta"), 0.13);
        }
        {
            BloqueoServidor bloqueo(QStringLiteral("rpt_venta_productos"));
            const auto d = corridas::desglose({kDia1, kDia2}, QStringLiteral("AGUA"), 16);
            QCOMPARE(d.total, 111.73);
            QCOMPARE(staged("SELECT venta FROM rpt_venta_productos").numero("venta"), 111.73);
        }
        const auto agua = [](const resumen_ventas::Resultado &r) {
            const Recordset filas = r.filas(0, 100);
            for (int i = 0; i < filas.RecordCount(); ++i)
                if (filas.valorEn(i, QStringLiteral("PRODUCTO")).toString() == QStringLiteral("AGUA"))
                    return filas.valorEn(i, QStringLiteral("INGRESO")).toDouble();
            return -1.0;
        };
        const corridas::Rango rango{kDia1, kDia2};
        using resumen_ventas::PorProducto;
        for (const double porIva : {16.0, 12.0}) {
            BloqueoServidor grafico(QStringLiteral("rpt_grafico"));
            for (const resumen_ventas::FiltroProductos &f :
                 {resumen_ventas::FiltroProductos{PorProducto::Todos, 0, {}, {}},
                  resumen_ventas::FiltroProductos{PorProducto::Familia, 1, QStringLiteral("BEBIDAS"), {}},
                  resumen_ventas::FiltroProductos{PorProducto::Producto, 0, {}, QStringLiteral("E1")}}) {
                const auto r = resumen_ventas::productos(rango, f, porIva);
                QCOMPARE(agua(r), 100.13);
                QCOMPARE(staged("SELECT precio FROM rpt_grafico WHERE producto = 'AGUA'").numero("precio"), 100.13);
                const double iva = f.tipo == PorProducto::Producto ? 0 : 10 * porIva / 100;
                QCOMPARE(Centimos(r.totales.local), Centimos(100.125 + (f.tipo == PorProducto::Producto ? 0 : 10) + iva));
            }
        }
        BloqueoServidor clientes(QStringLiteral("rpt_productosclientes"));
        for (const qint64 vendedor : {qint64(0), kCaja1}) {
            const auto r = resumen_ventas::clientes(rango, vendedor, 16);
            QCOMPARE(Centimos(r.totales.local), 111.73);
            QCOMPARE(staged("SELECT montobs FROM rpt_productosclientes WHERE producto = 'AGUA'").numero("montobs"), 100.13);
            QCOMPARE(staged("SELECT montobs FROM rpt_productosclientes WHERE producto = 'REFRESCO'").numero("montobs"), 11.6);
        }
    }

    // A product sold on three days gives three rows with today's stock; the day's production entries
    // are summed; waste without sales is not listed.
    void produccionVenta()
    {
        movimiento(kDia1, "10:00", "P2", 2, "P2");
        movimiento(kDia2, "10:00", "P2", 3, "P2");
        movimiento(kDia3, "10:00", "P2", 4, "P2");
        Ejecutar("INSERT INTO produccion (cod_producto, cantidad, fecha) VALUES ('P2', 5, ?), ('P2', 3, ?)", {kDia2, kDia2});
        Ejecutar("INSERT INTO productos_eliminados (cod_producto, cantidad, fecha) VALUES ('P2', 1, ?), ('Q1', 9, ?)",
                 {kDia3, kDia3});
        BloqueoServidor bloqueo(QStringLiteral("rpt_produccionventa"));
        QCOMPARE(corridas::produccionVenta({kDia1, kDia3}), 3);
        Recordset r =
            staged("SELECT nombre_producto, pvendidos, restante, produccion, eliminados FROM rpt_produccionventa ORDER BY fecha");
        QStringList filas;
        for (; !r.eof(); r.MoveNext())
            filas << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(r.texto("nombre_producto"))
                         .arg(r.numero("pvendidos"))
                         .arg(r.numero("restante"))
                         .arg(r.numero("produccion"))
                         .arg(r.numero("eliminados"));
        QCOMPARE(filas, (QStringList{"REFRESCO 2 20 0 0", "REFRESCO 3 20 8 0", "REFRESCO 4 20 0 1"}));
    }

    // Quantities sold by weight keep their decimals in the staged rows; one day prints report 26, a
    // longer range 25; the detail lists each movement with its type and time.
    void productosVendidos()
    {
        movimiento(kDia1, "09:30", "Q1", 1.5, "Q1");
        movimiento(kDia1, "08:15", "Q1", 0.75, "P1", 3);
        GuionDialogos guion;
        auto *w = ventanas::mostrar<Form_Consulta_VentaDiaria>(QStringLiteral("Form_Consulta_VentaDiaria"));
        w->DTPicker5->setDate(kDia1);
        w->DTPicker6->setDate(kDia1);
        w->Command10->click();
        QCOMPARE(w->TipoReporte, 5);
        QCOMPARE(celda(w->DataGrid2, 0, 3).toDouble(), 2.25);
        w->DTPicker6->setDate(kDia2);
        w->Command10->click();
        QCOMPARE(w->TipoReporte, 4);
        w->Command11->click();
        QCOMPARE(w->TipoReporte, 6);
        QCOMPARE(w->DataGrid2->model()->rowCount(), 2);
        QCOMPARE(celda(w->DataGrid2, 0, 1).toString(), QStringLiteral("08:15"));
        QCOMPARE(celda(w->DataGrid2, 0, 5).toString(), QStringLiteral("COMPUESTO"));
        QCOMPARE(celda(w->DataGrid2, 1, 4).toDouble(), 1.5);
        // every column's name and values show whole
        for (int i = 0; i < w->DataGrid2->model()->columnCount(); ++i) {
            const QString nombre = w->DataGrid2->model()->headerData(i, Qt::Horizontal).toString();
            QVERIFY2(w->DataGrid2->columnWidth(i) > w->DataGrid2->horizontalHeader()->fontMetrics().horizontalAdvance(nombre),
                     qPrintable(nombre));
            for (int f = 0; f < w->DataGrid2->model()->rowCount(); ++f)
                QVERIFY2(w->DataGrid2->columnWidth(i)
                             > w->DataGrid2->fontMetrics().horizontalAdvance(celda(w->DataGrid2, f, i).toString()),
                         qPrintable(nombre));
        }
        w->Command5->click();
        QVERIFY(textoReporte().contains(QStringLiteral("Resumen de Venta de Productos Detallado")));
        QVERIFY(guion.llamadas().isEmpty());
    }

    void desglose_data()
    {
        QTest::addColumn<double>("unidades");
        QTest::addColumn<double>("neto");
        QTest::addColumn<double>("proporcion");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("cociente");
        QTest::newRow("36 unidades") << 36.0 << 1000.0 << 2.0 << 1160.0 << 580.0;
        QTest::newRow("40 unidades, hacia abajo") << 40.0 << 1000.0 << 2.22 << 1160.0 << 522.52; // 1160 / 2,22 in cents
        QTest::newRow("sin ventas") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    // The products whose description holds the text, with the main product's units their sales
    // consumed; every row carries the range's sales with IVA and the quotient (0, printed empty, when
    // there is none).
    void desglose()
    {
        QFETCH(double, unidades);
        QFETCH(double, neto);
        QFETCH(double, proporcion);
        QFETCH(double, total);
        QFETCH(double, cociente);
        if (neto > 0) {
            venta(kCaja1, kDia1, 1, QStringLiteral("P1"), 4, 200);
            venta(kCaja1, kDia1, 1, QStringLiteral("T1"), 2, 50);
            venta(kCaja1, kDia1, 1, QStringLiteral("P2"), 1, 100);
            movimiento(kDia1, "10:00", "Q1", unidades - 6, "P1");
            movimiento(kDia1, "10:00", "Q1", 6, "T1");
        }
        GuionDialogos guion;
        auto *w = ventanas::mostrar<Form_Consulta_VentaDiaria>(QStringLiteral("Form_Consulta_VentaDiaria"));
        w->DTPicker5->setDate(kDia1);
        QTest::keyClicks(w->Text_Busqueda, QStringLiteral("QUESO"));
        QVERIFY(w->Timer_Busqueda->isActive());
        QCOMPARE(w->Timer_Busqueda->interval(), 300);
        w->procesarBusqueda();
        const auto d = corridas::desglose({kDia1, kDia1}, QStringLiteral("QUESO"), 16);
        QCOMPARE(d.proporcion, proporcion);
        QCOMPARE(d.total, total);
        QVERIFY(qAbs(d.cociente - cociente) < 1e-9);
        Recordset r =
            staged("SELECT nombre_producto, cantidad, cantreal, venta, dato FROM rpt_venta_productos ORDER BY nombre_producto");
        if (neto == 0) {
            QCOMPARE(r.RecordCount(), 0);
            return;
        }
        QCOMPARE(r.RecordCount(), 2);
        QCOMPARE(r.texto("nombre_producto"), QStringLiteral("PIZZA"));
        QCOMPARE(r.numero("cantreal"), unidades - 6);
        QCOMPARE(r.numero("venta"), total);
        r.MoveNext();
        QCOMPARE(r.numero("cantreal"), 6.0);
        QCOMPARE(w->TipoReporte, 7);
        w->Command5->click();
        QVERIFY(textoReporte().contains(QStringLiteral("Cociente")));
    }

    // The summaries by product and by customer: rows by name, totals of the whole range in local and
    // foreign money (sales of an unregistered customer and of a product no longer in the catalogue
    // included; the latter has no "NO" to show it taxed, and counts without IVA).
    void resumenes()
    {
        GuionDialogos guion;
        venta(kCaja1, kDia1, 1, QStringLiteral("P2"), 2, 10, 0.25, QStringLiteral("V-1"));
        venta(kCaja2, kDia1, 1, QStringLiteral("P1"), 1, 100, 2.5, QStringLiteral("V-2"));
        venta(kCaja2, kDia1, 1, QStringLiteral("P2"), 1, 10, 0.25, QStringLiteral("V-9"));
        venta(kCaja2, kDia1, 1, QStringLiteral("ZZ"), 1, 50, 1.25, QStringLiteral("V-1"));
        Ejecutar("UPDATE configuracion SET mostrardivisa = 1");
        auto *w = ventanas::mostrar<form_Resumen>(QStringLiteral("form_Resumen"));
        w->DTPicker1->setDate(kDia1);
        w->Boton_Procesar->click();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 2);
        // the totals of every product's or customer's summary come apart, after the first page
        QTRY_COMPARE(w->Label_montos[0]->text(), QLocale().toCurrencyString(Redondear(130 * 1.16 + 50)));
        QVERIFY(!w->Label_montos[1]->isHidden());
        QCOMPARE(w->Label_montos[1]->text(), totales::FormatoDivisa(3.25 * 1.16 + 1.25));
        QCOMPARE(sesion().NumeroReporte, 17);
        QVERIFY(textoReporte().contains(QStringLiteral("REFRESCO")));

        w->Command2->click();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 2);
        QCOMPARE(celda(w->DataGrid1, 0, 0).toString(), QStringLiteral("Ana Rojas"));
        QTRY_COMPARE(w->Label_montos[0]->text(), QLocale().toCurrencyString(Redondear(130 * 1.16 + 50)));
        QCOMPARE(w->Label_montos[1]->text(), totales::FormatoDivisa(3.25 * 1.16 + 1.25));
        QCOMPARE(sesion().NumeroReporte, 13);
        QVERIFY(textoReporte().contains(QStringLiteral("Beto Lara")));

        // by seller: that seller's rows and totals
        w->Combo1->setEditText(QStringLiteral("caja2"));
        w->Command1->click();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        QCOMPARE(celda(w->DataGrid1, 0, 0).toString(), QStringLiteral("Beto Lara"));
        QTRY_COMPARE(w->Label_montos[0]->text(), QLocale().toCurrencyString(Redondear(110 * 1.16 + 50)));
        QCOMPARE(w->Label_montos[1]->text(), totales::FormatoDivisa(2.75 * 1.16 + 1.25));

        w->Combo_Familia->setEditText(QStringLiteral("NO EXISTE"));
        w->Command3->click();
        QCOMPARE(guion.ultima().texto, QStringLiteral("DEBE SELECCIONAR UN FAMILIA"));
        w->Combo_Familia->setEditText(QStringLiteral("BEBIDAS"));
        w->Command3->click();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        QCOMPARE(staged("SELECT categoria FROM rpt_grafico").texto("categoria"), QStringLiteral("BEBIDAS"));
        Ejecutar("UPDATE configuracion SET mostrardivisa = 0");
    }

    // A start date typed into "DESDE" as the owner types it (a click on its day, the date) is the one
    // the first "Por Productos" summarises.
    void desdeTecleado()
    {
        GuionDialogos guion;
        venta(kCaja1, kDia1, 1, QStringLiteral("P2"), 2, 10, 0.25, QStringLiteral("V-1"));
        auto *w = ventanas::mostrar<form_Resumen>(QStringLiteral("form_Resumen"));
        QVERIFY(QTest::qWaitForWindowExposed(w->window()));
        QCOMPARE(w->DTPicker1->date(), kDia3);
        auto *texto = w->DTPicker1->findChild<QLineEdit *>();
        QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(texto->contentsRect().left() + 6, texto->height() / 2));
        QTest::keyClicks(w->DTPicker1, kDia1.toString(QStringLiteral("dd/MM/yyyy")));
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
        QVERIFY2(guion.llamadas().isEmpty(), qPrintable(guion.ultima().texto));
        QCOMPARE(w->DTPicker1->date(), kDia1);
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        QCOMPARE(staged("SELECT fecha_inicio FROM rpt_grafico").texto("fecha_inicio"),
                 kDia1.toString(QStringLiteral("dd-MM-yyyy")));
    }

    // The products sold, on screen and printed, say the currency of each amount: the income in local
    // currency, the costs in the catalogue's, whichever it is kept in now.
    void productosVendidosConSuMoneda_data()
    {
        QTest::addColumn<int>("modoVenta");
        QTest::addColumn<QString>("costo");
        QTest::newRow("catalogo en divisas") << 1 << "$";
        QTest::newRow("catalogo en bolivares") << 0 << "Bs.";
    }
    void productosVendidosConSuMoneda()
    {
        QFETCH(int, modoVenta);
        QFETCH(QString, costo);
        GuionDialogos guion;
        const QString carpeta = qEnvironmentVariableIsSet("TARVQUEN_CAPTURAS") ? qEnvironmentVariable("TARVQUEN_CAPTURAS")
                                                                               : soporte::carpetaTemporal();
        venta(kCaja1, kDia1, 1, QStringLiteral("P2"), 2, 10, 0.25, QStringLiteral("V-1"));
        const int antes = LeerConfiguracion().modoVenta;
        Ejecutar("UPDATE configuracion SET modo_venta = ?", {modoVenta});
        AbrirConfiguracion();
        const auto volver = qScopeGuard([antes] {
            Ejecutar("UPDATE configuracion SET modo_venta = ?", {antes});
            AbrirConfiguracion();
        });
        auto *w = ventanas::mostrar<form_Resumen>(QStringLiteral("form_Resumen"));
        w->resize(1024, 700);
        w->DTPicker1->setDate(kDia1);
        w->Boton_Procesar->click();
        QVERIFY(w->grab().save(carpeta + "/productos_vendidos_" + QString::number(modoVenta) + ".png"));
        QStringList titulos;
        for (int i = 0; i < w->DataGrid1->model()->columnCount(); ++i)
            if (!w->DataGrid1->isColumnHidden(i))
                titulos << w->DataGrid1->model()->headerData(i, Qt::Horizontal).toString().trimmed();
        QCOMPARE(titulos, (QStringList{"NOMBRE DEL PRODUCTO", "CANTIDAD", "INGRESO Bs.", "COSTO TOTAL " + costo, "PRECIO Bs."}));
        QCOMPARE(sesion().NumeroReporte, 17);
        auto *visor = ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes"));
        QVERIFY(visor && visor->crViewer->paginado());
        QVERIFY(
            visor->crViewer->vista->grab().save(carpeta + "/productos_vendidos_reporte_" + QString::number(modoVenta) + ".png"));
        // a heading broken over lines on the page reads as one
        const QString texto = textoReporte().replace(u'\n', u' ');
        for (const QString &t : QStringList{"Ingreso Bs.", "Costo unitario " + costo, "Costo total " + costo})
            QVERIFY2(texto.contains(t), qPrintable(t));
        QVERIFY(guion.llamadas().isEmpty());
    }

    // Every list the report windows read afresh when entered keeps a row picked with the mouse.
    void listasElegidasConElRaton()
    {
        GuionDialogos guion;
        auto *diaria = ventanas::mostrar<Form_Consulta_VentaDiaria>(QStringLiteral("Form_Consulta_VentaDiaria"));
        auto *resumen = ventanas::mostrar<form_Resumen>(QStringLiteral("form_Resumen"));
        auto *anulados = ventanas::mostrar<Form_PedidosAnulados>(QStringLiteral("Form_PedidosAnulados"));
        const std::pair<QWidget *, QComboBox *> listas[] = {
            {diaria, diaria->Combo_Usuarios},  {diaria, diaria->Combo1},
            {diaria, diaria->Combo2},          {diaria, diaria->Combo3},
            {diaria, diaria->Combo4},          {resumen, resumen->Combo1},
            {resumen, resumen->Combo_Familia}, {resumen, resumen->Combo_Productos},
            {anulados, anulados->Combo1}};
        for (const auto &[ventana, lista] : listas) {
            ventana->raise();
            ventana->activateWindow();
            const QString elegido = soporte::elegirConRaton(lista);
            QVERIFY2(!elegido.isEmpty(), qPrintable(lista->objectName()));
            QCOMPARE(lista->currentText(), elegido);
        }
        QCOMPARE(diaria->Combo4->currentText(), QStringLiteral("Mercantil"));
        QCOMPARE(resumen->Combo_Familia->currentText(), QStringLiteral("COMIDA"));
        QVERIFY(guion.llamadas().isEmpty());
    }

    // "Vendedor" cannot open the summaries, nor run one from a window opened before.
    void resumenesNivel()
    {
        GuionDialogos guion;
        auto *w = ventanas::mostrar<form_Resumen>(QStringLiteral("form_Resumen"));
        sesion().NivelUsuario = QStringLiteral("Vendedor");
        w->Boton_Procesar->click();
        QCOMPARE(guion.llamadas().size(), 1);
        soporte::cerrarVentanas();
        QVERIFY(!ventanas::mostrar(QStringLiteral("form_Resumen")));
        QCOMPARE(guion.llamadas().size(), 2);
    }

    // Bought 12 + 8, sold 10 + 5: 20 / 15 / 5; raw-material lines and other days do not count; the
    // family run records the family and the stock.
    void movimientoInventario()
    {
        Ejecutar("INSERT INTO compras (nu_factura, fecha, nu_controli, total) VALUES ('A1', ?, 'A1-X', 1), ('A2', ?, 'A2-X', 1), "
                 "('A3', ?, 'A3-X', 1)",
                 {kDia1, kDia2, kDia3.addDays(5)});
        Ejecutar("INSERT INTO compras_productos (cod_producto, costo, cantidad, exento, subtotal, nu_controli, tipo_inventario) "
                 "VALUES "
                 "('P2', 1, 12, 0, 12, 'A1-X', 1), ('P2', 1, 8, 0, 8, 'A2-X', 1), ('P2', 1, 99, 0, 99, 'A2-X', 0), "
                 "('P2', 1, 50, 0, 50, 'A3-X', 1), ('Q1', 1, 4, 0, 4, 'A1-X', 1)");
        venta(kCaja1, kDia1, 1, QStringLiteral("P2"), 10, 1);
        venta(kCaja1, kDia2, 1, QStringLiteral("P2"), 5, 1);
        GuionDialogos guion;
        auto *w = ventanas::mostrar<form_Resumen>(QStringLiteral("form_Resumen"));
        w->DTPicker1->setDate(kDia1);
        w->Command6->click();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 2);
        QCOMPARE(celda(w->DataGrid1, 1, 0).toString(), QStringLiteral("P2"));
        QCOMPARE(celda(w->DataGrid1, 1, 2).toDouble(), 20.0);
        QCOMPARE(celda(w->DataGrid1, 1, 3).toDouble(), 15.0);
        QCOMPARE(celda(w->DataGrid1, 1, 4).toDouble(), 5.0);
        QCOMPARE(sesion().NumeroReporte, 19);
        w->Combo_Familia->setEditText(QStringLiteral("BEBIDAS"));
        w->Command7->click();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        Recordset r = staged("SELECT categoria, cantreal FROM rpt_invporperiodo");
        QCOMPARE(r.texto("categoria"), QStringLiteral("BEBIDAS"));
        QCOMPARE(r.numero("cantreal"), 20.0);
        QVERIFY(guion.llamadas().isEmpty());
    }

    // The chosen user's cancellations of the range, the reason kept as typed (a quote included).
    void pedidosAnulados()
    {
        Ejecutar("INSERT INTO pedidos_anulados (nu_pedido, fecha, motivo, id_usuario) VALUES (7, ?, 'O''Brien; --', 14), "
                 "(8, ?, 'tarde', 14), (9, ?, 'otro usuario', 15), (10, ?, 'fuera', 14)",
                 {kDia1, kDia2, kDia2, kDia3});
        GuionDialogos guion;
        auto *w = ventanas::mostrar<Form_PedidosAnulados>(QStringLiteral("Form_PedidosAnulados"));
        w->DTPicker1->setDate(kDia1);
        w->DTPicker2->setDate(kDia2);
        w->Combo1->setEditText(QStringLiteral("caja1"));
        w->boton_vista_previa->click();
        QCOMPARE(sesion().NumeroReporte, 11);
        const QString texto = textoReporte();
        QVERIFY2(texto.contains(QStringLiteral("O'Brien; --")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("tarde")));
        QVERIFY(!texto.contains(QStringLiteral("otro usuario")));
        QVERIFY(!texto.contains(QStringLiteral("fuera")));
        w->Combo1->setEditText(QString());
        w->boton_vista_previa->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Pedidos anulados no encontrados")});
    }

    // Two processes stage the payments report at once, each for its own range, again and again: each
    // reads back only its own rows.
    void dosProcesos()
    {
        for (int i = 0; i < 5; ++i)
            pago(kCaja1, kDia1, 1, 2, 10 + i);
        for (int i = 0; i < 7; ++i)
            pago(kCaja2, kDia3, 1, 2, 20 + i);
        QList<QProcess *> hijos;
        for (const QString &rango : {QStringLiteral("2024-06-03,2024-06-03,5"), QStringLiteral("2024-06-05,2024-06-05,7")}) {
            auto *p = new QProcess(this);
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("TQ_ESCENIFICAR"), rango);
            p->setProcessEnvironment(e);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {});
            hijos << p;
        }
        for (QProcess *p : hijos) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitCode(), 0);
        }
    }

    // The summaries stage, list and total exactly what a plain reading of every sale line gives: one
    // grouped statement over the lines themselves, joined line by line. Names shared by two customers,
    // by two products (one of them exempt) and by one document held twice, lines of the days before and after and of
    // the other seller, a customer never registered and a product gone from the catalogue, codes and
    // documents written in other case or with a trailing blank, and amounts that end in half a cent.
    // The customers sold to and the names sold read a run at a time, or the range's few lines read whole: any slice,
    // before or after others, holds the rows the whole summary holds there; the end is found, and a range
    // with no sales reads empty.
    void resumenesPorPartes_data()
    {
        QTest::addColumn<int>("deUnaVez");
        QTest::newRow("por tramos de lo vendido") << 0;
        QTest::newRow("las lineas de una vez") << 1000000;
    }
    void resumenesPorPartes()
    {
        QFETCH(int, deUnaVez);
        soporte::comoPropietario(
            "INSERT INTO clientes (cedulapk, nombre) SELECT CONCAT('W-', seq), CONCAT('CLIENTE ', seq % 41) FROM seq_1_to_60");
        soporte::comoPropietario(
            "INSERT INTO productos (cod_producto, nombre_producto, descripcion, cantidad, costo, cod_categoria, foto, "
            "id_tipoproducto, exento) SELECT CONCAT('W', seq), CONCAT('ARTICULO ', seq % 37), '', 1, seq, 1, '', 1, "
            "IF(seq % 5 = 0, 'SI', 'NO') FROM seq_1_to_50");
        const auto quitar = qScopeGuard([] {
            Ejecutar("DELETE FROM clientes WHERE cedulapk LIKE 'W-%'");
            Ejecutar("DELETE FROM productos WHERE cod_producto LIKE 'W%'");
        });
        // every third customer buys nothing, the others one to four products; a few products sell nothing
        soporte::comoPropietario(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno) "
            "SELECT CONCAT('W-', seq DIV 4), CONCAT('W', 1 + seq * 7 % 47), 1 + seq % 3, ?, 1, 10.005 + seq, ?, "
            "0.25, 1 FROM seq_4_to_243 WHERE (seq DIV 4) % 3 <> 0 AND seq % 4 < 1 + (seq DIV 4) % 4",
            {kCaja1, kDia1});
        // the day before, other customers and products, and some of the same: outside the range, in no line
        soporte::comoPropietario(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno) "
            "SELECT CONCAT('W-', seq), CONCAT('W', seq), 2, ?, 2, 7, ?, 0.25, 1 FROM seq_1_to_50",
            {kCaja1, kDia1.addDays(-1)});
        // and the day after, the same again: a range ends where it says
        soporte::comoPropietario(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno) "
            "SELECT CONCAT('W-', seq), CONCAT('W', seq), 3, ?, 3, 9, ?, 0.25, 1 FROM seq_1_to_50",
            {kCaja1, kDia1.addDays(1)});
        const corridas::Rango rango{kDia1, kDia1};
        const auto texto = [](const Recordset &r) {
            QStringList l;
            for (int i = 0; i < r.RecordCount(); ++i) {
                QStringList c;
                for (const QString &col : r.columnas())
                    c << r.valorEn(i, col).toString();
                l << c.join(u'|');
            }
            return l;
        };
        const auto porPartes = [&](const resumen_ventas::PorPaginas &p, const QStringList &todas) {
            QVERIFY(!p.vacio);
            for (const auto &[desde, cuantas] : {std::pair{50, 7}, {0, 5}, {3, 90}, {int(todas.size()) - 2, 10}, {20, 1}})
                QCOMPARE(texto(p.filas(desde, cuantas)), todas.mid(desde, cuantas));
            QCOMPARE(p.reporte->hasta(100000), qsizetype(todas.size()));
            QCOMPARE(p.reporte->leer(todas.size(), 5).size(), 0);
        };
        {
            BloqueoServidor b(QStringLiteral("rpt_productosclientes"));
            const QStringList todas = texto(resumen_ventas::clientes(rango, 0, 16).filas(0, 10000));
            QVERIFY(todas.size() > 60);
            porPartes(resumen_ventas::clientesPorPaginas(rango, 0, 16, deUnaVez), todas);
        }
        {
            BloqueoServidor b(QStringLiteral("rpt_grafico"));
            const QStringList todas = texto(resumen_ventas::productos(rango, {}, 16).filas(0, 10000));
            QVERIFY(todas.size() > 30);
            porPartes(resumen_ventas::productosPorPaginas(rango, 16, deUnaVez), todas);
        }
        QVERIFY(resumen_ventas::clientesPorPaginas({kDia3, kDia3}, 0, 16, deUnaVez).vacio);
        QVERIFY(resumen_ventas::productosPorPaginas({kDia3, kDia3}, 16, deUnaVez).vacio);
    }

    // A quiet day among a large catalogue and many customers shows its summaries' first page, and the
    // report's, without walking every product name or customer to find the few sold: a handful of
    // statements, as many as for a busy day. The rows are those of the summary staged whole.
    void diaTranquiloSinRecorrerElCatalogo()
    {
        soporte::comoPropietario(
            "INSERT INTO clientes (cedulapk, nombre) SELECT CONCAT('ZT-', seq), CONCAT('CLIENTE ', seq) FROM seq_1_to_3000");
        soporte::comoPropietario(
            "INSERT INTO productos (cod_producto, nombre_producto, descripcion, cantidad, costo, cod_categoria, foto, "
            "id_tipoproducto, exento) SELECT CONCAT('ZT', seq), CONCAT('ARTICULO ', seq), '', 1, 2, 1, '', 1, 'NO' "
            "FROM seq_1_to_3000");
        const auto quitar = qScopeGuard([] {
            Ejecutar("DELETE FROM clientes WHERE cedulapk LIKE 'ZT-%'");
            Ejecutar("DELETE FROM productos WHERE cod_producto LIKE 'ZT%'");
        });
        // three lines, of customers and products late in name order
        soporte::comoPropietario(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno) "
            "SELECT CONCAT('ZT-', 2990 + seq), CONCAT('ZT', 2990 + seq), 1, ?, 1, 10, ?, 0.25, 1 FROM seq_1_to_3",
            {kCaja1, kDia3});
        const corridas::Rango dia{kDia3, kDia3};
        const auto lineas = [](const QList<informes::Fila> &filas, const char *columna) {
            QStringList l;
            for (const informes::Fila &f : filas)
                l << f.value(QString::fromLatin1(columna)).toString();
            return l;
        };
        for (int tipo = 0; tipo < 2; ++tipo) {
            const quint64 antes = conexiones::idasYVueltas();
            const resumen_ventas::PorPaginas p =
                tipo == 0 ? resumen_ventas::clientesPorPaginas(dia, 0, 16) : resumen_ventas::productosPorPaginas(dia, 16);
            QVERIFY(!p.vacio);
            const int filas = p.filas(0, 100).RecordCount();
            // the widths' sample, and every row of the report
            const QList<informes::Fila> muestra = p.reporte->muestra();
            const qsizetype enElReporte = p.reporte->hasta(2001);
            const QList<informes::Fila> impresas = p.reporte->leer(0, enElReporte);
            const quint64 idas = conexiones::idasYVueltas() - antes;
            QVERIFY2(idas <= 20, qPrintable(QStringLiteral("%1 idas y vueltas").arg(idas)));
            QCOMPARE(filas, 3);
            QCOMPARE(enElReporte, qsizetype(3));
            QVERIFY(!muestra.isEmpty());
            QCOMPARE(lineas(impresas, tipo == 0 ? "cliente" : "producto"),
                     tipo == 0 ? QStringList({"CLIENTE 2991", "CLIENTE 2992", "CLIENTE 2993"})
                               : QStringList({"ARTICULO 2991", "ARTICULO 2992", "ARTICULO 2993"}));
        }
    }

    // Rows the server read on the summaries' connection since the last call (their handler reads, less
    // what asking costs).
    static qint64 leidasEnElServidor()
    {
        const auto leer = [] {
            qint64 n = 0;
            for (Recordset r = ConsultarAux("SHOW SESSION STATUS WHERE Variable_name LIKE 'Handler_read%'"); !r.eof();
                 r.MoveNext())
                n += r.valorEn(r.posicion(), r.columnas().at(1)).toLongLong();
            return n;
        };
        static qint64 ultimo = 0;
        const qint64 antes = ultimo;
        const qint64 ahora = leer();
        const qint64 pregunta = leer() - ahora; // what one look costs
        ultimo = leer();
        return ahora - antes - pregunta;
    }

    // A quiet day's summary by customer, paged or whole, numbers the customers its lines name, not the
    // whole customer file: with 20,000 customers, three lines read far fewer rows than there are customers.
    void diaTranquiloSinNumerarLosClientes_data()
    {
        QTest::addColumn<bool>("porPaginas");
        QTest::addColumn<qint64>("vendedor");
        QTest::newRow("por clientes, por páginas") << true << qint64(0);
        QTest::newRow("por vendedor, por páginas") << true << kCaja1;
        QTest::newRow("por clientes, el reporte entero") << false << qint64(0);
    }
    void diaTranquiloSinNumerarLosClientes()
    {
        QFETCH(bool, porPaginas);
        QFETCH(qint64, vendedor);
        const auto quitar = clientesDeUnDia(QStringLiteral("ZN-"), 20000, QStringLiteral("19990 + seq"), QStringLiteral("E1"), 3);
        const corridas::Rango dia{kDia3, kDia3};
        leidasEnElServidor();
        QStringList nombres;
        if (porPaginas) {
            const resumen_ventas::PorPaginas p = resumen_ventas::clientesPorPaginas(dia, vendedor, 16);
            const Recordset r = p.filas(0, 100);
            for (int i = 0; i < r.RecordCount(); ++i)
                nombres << r.valorEn(i, QStringLiteral("cliente")).toString();
        } else {
            BloqueoServidor b(QStringLiteral("rpt_productosclientes"));
            const Recordset r = resumen_ventas::clientes(dia, vendedor, 16).filas(0, 100);
            for (int i = 0; i < r.RecordCount(); ++i)
                nombres << r.valorEn(i, QStringLiteral("cliente")).toString();
        }
        const qint64 leidas = leidasEnElServidor();
        QCOMPARE(nombres, QStringList({"CLIENTE 19991", "CLIENTE 19992", "CLIENTE 19993"}));
        QVERIFY2(leidas > 0 && leidas < 5000, qPrintable(QStringLiteral("%1 filas leídas").arg(leidas)));
    }

    // A busy day among a large customer file (one seller's too) is walked from its first customers, not
    // read whole: its first screen reads far fewer rows on the server than the whole day does.
    void diaOcupadoSinLeerloEntero_data()
    {
        QTest::addColumn<qint64>("vendedor");
        QTest::newRow("por clientes") << qint64(0);
        QTest::newRow("por vendedor") << kCaja1;
    }
    void diaOcupadoSinLeerloEntero()
    {
        QFETCH(qint64, vendedor);
        const auto quitar = clientesDeUnDia(QStringLiteral("ZO-"), 30000, QStringLiteral("seq * 5"), QStringLiteral("P1"), 5000);
        const corridas::Rango dia{kDia3, kDia3};
        const auto primeraPantalla = [&](int lineasDeUnaVez) {
            leidasEnElServidor();
            const resumen_ventas::PorPaginas p = resumen_ventas::clientesPorPaginas(dia, vendedor, 16, lineasDeUnaVez);
            const Recordset r = p.filas(0, 100);
            const qint64 leidas = leidasEnElServidor();
            const QString primera = r.valorEn(0, QStringLiteral("cliente")).toString() + u'|' + QString::number(r.RecordCount());
            return std::pair(primera, leidas);
        };
        const auto [recorrida, alRecorrer] = primeraPantalla(resumen_ventas::kLineasDeUnaVez);
        const auto [entera, alLeerEntera] = primeraPantalla(1000000);
        QCOMPARE(recorrida, QStringLiteral("CLIENTE 00005|100"));
        QCOMPARE(entera, recorrida);
        // both number the day's buyers first (most of what either reads); the whole day's rows come on top
        QVERIFY2(alRecorrer < alLeerEntera * 3 / 4,
                 qPrintable(QStringLiteral("%1 filas leídas, %2 leyéndolo entero").arg(alRecorrer).arg(alLeerEntera)));
    }

    // A range of too many lines to read whole that sold few of a large catalogue's products, to few of
    // many customers, walks the names it sold and the customers it sold to, not the catalogue nor the
    // customer list: a handful of statements for its first page, as for a quiet day.
    void pocosVendidosSinRecorrerElCatalogo_data()
    {
        QTest::addColumn<bool>("clientes");
        QTest::newRow("por productos") << false;
        QTest::newRow("por clientes") << true;
    }
    void pocosVendidosSinRecorrerElCatalogo()
    {
        QFETCH(bool, clientes);
        soporte::comoPropietario(
            "INSERT INTO productos (cod_producto, nombre_producto, descripcion, cantidad, costo, cod_categoria, foto, "
            "id_tipoproducto, exento) SELECT CONCAT('ZP', seq), CONCAT('ARTICULO ', seq), '', 1, 2, 1, '', 1, 'NO' "
            "FROM seq_1_to_30000");
        soporte::comoPropietario(
            "INSERT INTO clientes (cedulapk, nombre) SELECT CONCAT('ZP-', seq), CONCAT('CLIENTE ', seq) FROM seq_1_to_30000");
        const auto quitar = qScopeGuard([] {
            Ejecutar("DELETE FROM productos WHERE cod_producto LIKE 'ZP%'");
            Ejecutar("DELETE FROM clientes WHERE cedulapk LIKE 'ZP-%'");
        });
        soporte::comoPropietario(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno) "
            "SELECT CONCAT('ZP-', 29990 + seq % 3), CONCAT('ZP', 29990 + seq % 3), 1, ?, seq, 10, ?, 0.25, 1 "
            "FROM seq_1_to_30",
            {kCaja1, kDia3});
        soporte::comoPropietario("ANALYZE TABLE productos, clientes");
        const quint64 antes = conexiones::idasYVueltas();
        // never read whole, as a busy range is not
        const resumen_ventas::PorPaginas p = clientes ? resumen_ventas::clientesPorPaginas({kDia3, kDia3}, 0, 16, 0)
                                                      : resumen_ventas::productosPorPaginas({kDia3, kDia3}, 16, 0);
        QVERIFY(!p.vacio);
        const Recordset r = p.filas(0, 100);
        const quint64 idas = conexiones::idasYVueltas() - antes;
        QVERIFY2(idas <= 20, qPrintable(QStringLiteral("%1 idas y vueltas").arg(idas)));
        const QString nombre = clientes ? QStringLiteral("cliente") : QStringLiteral("PRODUCTO");
        const QString cantidad = clientes ? QStringLiteral("cantidad") : QStringLiteral("CANTIDAD");
        QStringList filas;
        for (int i = 0; i < r.RecordCount(); ++i)
            filas << r.valorEn(i, nombre).toString() + u'|' + r.valorEn(i, cantidad).toString();
        QCOMPARE(filas,
                 clientes ? QStringList({"CLIENTE 29990|10", "CLIENTE 29991|10", "CLIENTE 29992|10"})
                          : QStringList({"ARTICULO 29990|10", "ARTICULO 29991|10", "ARTICULO 29992|10"}));
    }

    // A busy range that sold 1,500 of 30,000 products (to 1,500 of 30,000 customers), all of them last in
    // name order: its first page walks what it sold, not the names before them.
    void vendidosAlFinalDelCatalogo_data()
    {
        QTest::addColumn<bool>("clientes");
        // what reading those sold costs, far under what the names before them would: numbering 1,500
        // customers reads some fifteen rows each, walking 28,500 product names one each
        QTest::addColumn<qint64>("hasta");
        QTest::newRow("por productos") << false << qint64(20000);
        QTest::newRow("por clientes") << true << qint64(60000);
    }
    void vendidosAlFinalDelCatalogo()
    {
        QFETCH(bool, clientes);
        QFETCH(qint64, hasta);
        soporte::comoPropietario(
            "INSERT INTO productos (cod_producto, nombre_producto, descripcion, cantidad, costo, cod_categoria, foto, "
            "id_tipoproducto, exento) SELECT CONCAT('ZF', seq), CONCAT('ARTICULO ', LPAD(seq, 5, '0')), '', 1, 2, 1, '', 1, "
            "'NO' FROM seq_1_to_30000");
        soporte::comoPropietario("INSERT INTO clientes (cedulapk, nombre) SELECT CONCAT('ZF-', seq), CONCAT('CLIENTE ', "
                                 "LPAD(seq, 5, '0')) FROM seq_1_to_30000");
        const auto quitar = qScopeGuard([] {
            Ejecutar("DELETE FROM productos WHERE cod_producto LIKE 'ZF%'");
            Ejecutar("DELETE FROM clientes WHERE cedulapk LIKE 'ZF-%'");
        });
        soporte::comoPropietario(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno) "
            "SELECT CONCAT('ZF-', 28500 + seq), CONCAT('ZF', 28500 + seq), 1, ?, seq, 10, ?, 0.25, 1 FROM seq_1_to_1500",
            {kCaja1, kDia3});
        soporte::comoPropietario("ANALYZE TABLE productos, clientes");
        leidasEnElServidor();
        // never read whole, as a busy range is not
        const resumen_ventas::PorPaginas p = clientes ? resumen_ventas::clientesPorPaginas({kDia3, kDia3}, 0, 16, 0)
                                                      : resumen_ventas::productosPorPaginas({kDia3, kDia3}, 16, 0);
        const Recordset r = p.filas(0, 100);
        const qint64 leidas = leidasEnElServidor();
        QCOMPARE(r.RecordCount(), 100);
        QCOMPARE(r.valorEn(0, clientes ? QStringLiteral("cliente") : QStringLiteral("PRODUCTO")).toString(),
                 clientes ? QStringLiteral("CLIENTE 28501") : QStringLiteral("ARTICULO 28501"));
        QVERIFY2(leidas > 0 && leidas < hasta, qPrintable(QStringLiteral("%1 filas leídas").arg(leidas)));
    }

    void resumenesComoLineaPorLinea_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<qint64>("vendedor");
        QTest::newRow("por productos") << 0 << qint64(0);
        QTest::newRow("por familia") << 1 << qint64(0);
        QTest::newRow("por producto") << 2 << qint64(0);
        QTest::newRow("por clientes") << 3 << qint64(0);
        QTest::newRow("por vendedor") << 3 << kCaja2;
    }
    void resumenesComoLineaPorLinea()
    {
        QFETCH(int, tipo);
        QFETCH(qint64, vendedor);
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, cantidad, costo, cod_categoria, foto, "
                 "id_tipoproducto, "
                 "exento) VALUES ('R2', 'REFRESCO', 'REFRESCO DE LATA', 9, 1.5, 1, '', 1, 'SI'), "
                 "('B1', 'BOMBA', 'BOMBA', 9, 0.5, 2, '', 1, 'NO')");
        Ejecutar("INSERT INTO clientes (cedulapk, nombre) VALUES ('V-3', 'Ana Rojas'), ('V-4', 'Zoe Paz'), ('V-4', 'Carla Paz')");
        const auto quitar = qScopeGuard([] {
            Ejecutar("DELETE FROM productos WHERE cod_producto IN ('R2', 'B1')");
            Ejecutar("DELETE FROM clientes WHERE cedulapk IN ('V-3', 'V-4')");
        });
        const struct {
            qint64 usuario;
            QDate dia;
            const char *codigo;
            double cantidad, precio, divisa;
            const char *cedula;
        } lineas[] = {
            {kCaja1, kDia1, "P2", 2, 10.125, 0.25, "V-1"}, {kCaja2, kDia1, "R2", 1, 0.125, 0.005, "V-3"},
            {kCaja2, kDia2, "P2", 3, 10, 0.25, "V-3"},     {kCaja1, kDia2, "P1", 1.5, 100, 2.5, "V-4"},
            {kCaja2, kDia2, "E1", 1, 0.125, 0.003, "V-4"}, {kCaja2, kDia2, "P1", 1, 99.99, 2.49, "V-9"},
            {kCaja2, kDia2, "ZZ", 1, 50, 1.25, "V-1"},     {kCaja1, kDia2, "B1", 4, 0.375, 0.01, "V-2"},
            {kCaja2, kDia3, "P2", 7, 10, 0.25, "V-1"},     {kCaja1, kDia1.addDays(-1), "P1", 1, 100, 2.5, "V-2"},
            {kCaja2, kDia2, "p2", 1, 10, 0.25, "v-1"},     {kCaja2, kDia2, "P2 ", 2, 10, 0.25, "V-3 "},
        };
        for (const auto &l : lineas)
            venta(l.usuario, l.dia, 1, QString::fromLatin1(l.codigo), l.cantidad, l.precio, l.divisa,
                  QString::fromLatin1(l.cedula));
        const corridas::Rango rango{kDia1, kDia2};
        const QString iva = QStringLiteral("IF(p.exento = BINARY 'NO', 1.16, 1)");
        const auto centimos = [&](const QString &monto) { return SqlCentimos(QStringLiteral("SUM(%1 * %2)").arg(monto, iva)); };
        const auto filas = [](const Recordset &r) {
            QStringList l;
            for (int i = 0; i < r.RecordCount(); ++i) {
                QStringList c;
                for (const QString &col : r.columnas()) {
                    const QVariant v = r.valorEn(i, col);
                    c << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                              ? QString::number(v.toDouble(), 'f', 6)
                              : v.toString());
                }
                l << c.join(u'|');
            }
            return l;
        };
        QVariantList v{rango.desde, rango.hasta};
        QString donde = QStringLiteral(" WHERE v.fecha BETWEEN ? AND ?");
        resumen_ventas::Resultado r;
        if (tipo < 3) {
            using resumen_ventas::PorProducto;
            const resumen_ventas::FiltroProductos f{PorProducto(tipo), tipo == 1 ? 1 : 0, QStringLiteral("BEBIDAS"),
                                                    QStringLiteral("P2")};
            if (tipo == 1) {
                donde += QStringLiteral(" AND p.cod_categoria = 1");
            } else if (tipo == 2) {
                donde += QStringLiteral(" AND v.cod_producto = 'P2'");
            }
            BloqueoServidor b(QStringLiteral("rpt_grafico"));
            r = resumen_ventas::productos(rango, f, 16);
            const QString grupos = QStringLiteral(" FROM ventas v JOIN productos p ON p.cod_producto = v.cod_producto") + donde
                + QStringLiteral(" GROUP BY p.nombre_producto ORDER BY p.nombre_producto");
            const QString bs = centimos(QStringLiteral("v.precio * v.cantidad"));
            QCOMPARE(
                filas(staged(QStringLiteral("SELECT cantidad, producto, fecha_inicio, fecha_final, categoria, costo, costototal, "
                                            "precio FROM rpt_grafico ORDER BY id_rpt_grafico"))),
                filas(Consultar(
                    QStringLiteral("SELECT SUM(v.cantidad), LEFT(p.nombre_producto, 45), '03-06-2024', '04-06-2024', ?, "
                                   "MIN(p.costo), MIN(p.costo) * SUM(v.cantidad), ")
                        + bs + grupos,
                    QVariantList{tipo == 1 ? QStringLiteral("BEBIDAS") : QString()} + v)));
            QStringList vistas = filas(r.filas(0, 100));
            for (QString &c : vistas)
                c = c.section(u'|', 0, 5);
            QCOMPARE(vistas,
                     filas(Consultar(QStringLiteral("SELECT p.nombre_producto, SUM(v.cantidad), ") + bs + u','
                                         + centimos(QStringLiteral("v.montodivisa * v.cantidad"))
                                         + QStringLiteral(", MIN(p.costo), MIN(p.costo) * SUM(v.cantidad)") + grupos,
                                     v)));
            if (tipo == 0) {
                // every product's, read as shown, a few rows at a time, and as printed: the same rows and totals
                const resumen_ventas::PorPaginas p = resumen_ventas::productosPorPaginas(rango, 16);
                QStringList leidas;
                for (int desde = 0; desde < 20; desde += 3)
                    leidas += filas(p.filas(desde, 3));
                QCOMPARE(leidas, filas(r.filas(0, 100)));
                QCOMPARE(impresas(p.reporte->leer(0, 100),
                                  {"cantidad", "producto", "fecha_inicio", "fecha_final", "categoria", "costo", "costototal",
                                   "precio"}),
                         filas(staged(
                             QStringLiteral("SELECT cantidad, producto, fecha_inicio, fecha_final, categoria, costo, costototal, "
                                            "precio FROM rpt_grafico ORDER BY id_rpt_grafico"))));
                const resumen_ventas::Totales t = resumen_ventas::totalesDeVentas(rango, 0, 16, Consultar);
                QCOMPARE(Centimos(t.local), Centimos(r.totales.local));
                QCOMPARE(Centimos(t.divisa), Centimos(r.totales.divisa));
            }
        } else {
            if (vendedor > 0) {
                donde += QStringLiteral(" AND v.id_usuario = ?");
                v.append(vendedor);
            }
            BloqueoServidor b(QStringLiteral("rpt_productosclientes"));
            r = resumen_ventas::clientes(rango, vendedor, 16);
            const QString esperado =
                QStringLiteral(
                    "SELECT c.nombre, p.nombre_producto, SUM(v.cantidad), %1, %2, DATE('2024-06-03'), DATE('2024-06-04') FROM "
                    "ventas v "
                    "JOIN (SELECT cedulapk, MIN(nombre) AS nombre FROM clientes GROUP BY cedulapk) c ON c.cedulapk = v.cedula "
                    "JOIN productos p ON p.cod_producto = v.cod_producto")
                    .arg(centimos(QStringLiteral("v.precio * v.cantidad")),
                         centimos(QStringLiteral("v.montodivisa * v.cantidad")))
                + donde + QStringLiteral(" GROUP BY p.nombre_producto, c.nombre ORDER BY c.nombre, p.nombre_producto");
            QCOMPARE(
                filas(staged(QStringLiteral("SELECT cliente, producto, cantidad, montobs, montods, fecha_inicio, fecha_final "
                                            "FROM rpt_productosclientes ORDER BY id_rp"))),
                filas(Consultar(esperado, v)));
            QStringList vistas = filas(r.filas(0, 100));
            QStringList calculadas = filas(Consultar(esperado, v));
            for (QString &c : calculadas)
                c = c.section(u'|', 0, 4);
            QCOMPARE(vistas, calculadas);

            // read as shown, a few rows at a time, and as printed: the same rows to the cent, and totals
            const resumen_ventas::PorPaginas p = resumen_ventas::clientesPorPaginas(rango, vendedor, 16);
            QStringList leidas;
            for (int desde = 0; desde < 20; desde += 3)
                leidas += filas(p.filas(desde, 3));
            QCOMPARE(leidas, calculadas);
            QCOMPARE(p.reporte->hasta(100), qsizetype(calculadas.size()));
            QCOMPARE(impresas(p.reporte->leer(0, 100),
                              {"cliente", "producto", "cantidad", "montobs", "montods", "fecha_inicio", "fecha_final"}),
                     filas(Consultar(esperado, v)));
            const resumen_ventas::Totales t = resumen_ventas::totalesDeVentas(rango, vendedor, 16, Consultar);
            QCOMPARE(Centimos(t.local), Centimos(r.totales.local));
            QCOMPARE(Centimos(t.divisa), Centimos(r.totales.divisa));
        }
        QVERIFY(r.escenificadas > 0);
        // the totals count every line of the range: unregistered customers and products gone included
        const Recordset t = Consultar(
            QStringLiteral("SELECT SUM(v.precio * v.cantidad * %1) AS bs, SUM(v.montodivisa * v.cantidad * %1) AS ds "
                           "FROM ventas v LEFT JOIN productos p ON p.cod_producto = v.cod_producto")
                    .arg(QStringLiteral("IF(p.exento <=> BINARY 'NO', 1.16, 1)"))
                + donde.replace(QStringLiteral(" AND p.cod_categoria = 1"), QStringLiteral(" AND p.cod_categoria <=> 1")),
            v);
        QCOMPARE(Centimos(r.totales.local), Centimos(t.numero("bs")));
        QCOMPARE(Centimos(r.totales.divisa), Centimos(t.numero("ds")));
    }
};

TQ_TEST_MAIN(TestCorridas)
#include "test_corridas.moc"
