#include "core/datos/conexiones.h"
#include "core/reportes/Form_Reportes.h"
#include "core/reportes/datos_reporte.h"
#include "core/reportes/rpt_facturas.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "platform/informes/visor_informe.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QFile>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

namespace {

// An invoice of two lines staged as its completion leaves it, under the session's user.
void escenificarFactura(const QString &numero, const QString &cliente)
{
    FilaRptFacturas f;
    f.nu_factura = numero;
    f.nombre = cliente;
    f.direccion = QStringLiteral("Av. Bolívar\nPiso 3");
    f.telefono = QStringLiteral("0212-5551234");
    f.cedula = QStringLiteral("V-12345678");
    f.cpago = QStringLiteral("Contado");
    f.empresa = QStringLiteral("Bodega La Esquina");
    f.direccion_empresa = QStringLiteral("Calle 5, Maracay");
    f.rif_empresa = QStringLiteral("J-12345678-9");
    f.dato1 = QStringLiteral("FACTURA");
    f.vendedor = sesion().NombreUsuario;
    f.fecha = QStringLiteral("5/3/24");
    f.dato = 36.5;
    f.iva_final = 4.96;
    f.sub_final = 41;
    f.exento = 10;
    f.base = 31;
    f.total = 45.96;
    f.cod_producto = QStringLiteral("001");
    f.descripcion = QStringLiteral("HARINA");
    f.unidad = QStringLiteral("KG");
    f.precio = 15.5;
    f.cantidad = 2;
    f.subtotal = 31;
    f.iva = 16;
    AgregarRptFacturas(f);
    f.cod_producto = QStringLiteral("002");
    f.descripcion = QStringLiteral("PAN");
    f.precio = 10;
    f.cantidad = 1;
    f.subtotal = 10;
    f.iva = 0;
    AgregarRptFacturas(f);
}

void comoUsuario(const QString &id, const QString &nombre)
{
    sesion().IdUsuario = id;
    sesion().NombreUsuario = nombre;
}

// Closed windows go at the next turn of the event loop; the registry forgets them then.
void cerrarVentanas()
{
    ventanas::cerrarTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString textoMostrado(Form_Reportes *w)
{
    return w && w->crViewer->documento() ? w->crViewer->documento()->toPlainText() : QString();
}

}

class TestReportes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    void init()
    {
        reiniciarSesion();
        comoUsuario(QStringLiteral("1"), QStringLiteral("caja1"));
        EjecutarAux(QStringLiteral("DELETE FROM rpt_facturas"));
    }

    void cleanup() { cerrarVentanas(); }

    void numeros_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("muestra");
        QTest::newRow("5") << 5 << "Factura" << true;
        QTest::newRow("7, el mismo que 5") << 7 << "Factura" << true;
        QTest::newRow("16") << 16 << "Copia Factura" << true;
        QTest::newRow("8") << 8 << "NOTA DE ENTREGA" << true;
        QTest::newRow("29") << 29 << "Recibo de Pago" << true;
        QTest::newRow("6 sin definicion") << 6 << "Inventario" << false;
        QTest::newRow("0") << 0 << "Reporte" << false;
        QTest::newRow("30") << 30 << "Reporte" << false;
    }

    // The caption comes from the report table; a number the engine has no report for says so with the
    // error icon and leaves the window open and empty.
    void numeros()
    {
        QFETCH(int, numero);
        QFETCH(QString, titulo);
        QFETCH(bool, muestra);
        GuionDialogos guion;
        escenificarFactura(QStringLiteral("00000123"), QStringLiteral("Ana Rojas"));
        sesion().NumeroReporte = numero;
        auto *w = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->reporteMostrado(), muestra ? numero : 0);
        QCOMPARE(w->crViewer->documento() != nullptr, muestra);
        QVERIFY(!QApplication::overrideCursor());
        if (muestra) {
            QVERIFY(guion.llamadas().isEmpty());
            QVERIFY(textoMostrado(w).contains(QStringLiteral("Ana Rojas")));
            return;
        }
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().texto, QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de instalación"));
        QCOMPARE(guion.ultima().titulo, dialogos::tituloAplicacion());
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(w->isVisible());
    }

    // Two cashiers stage their invoices at once: each sees only their own, and clearing one's rows
    // leaves the other's.
    void porUsuario()
    {
        GuionDialogos guion;
        escenificarFactura(QStringLiteral("00000123"), QStringLiteral("Ana Rojas"));
        comoUsuario(QStringLiteral("2"), QStringLiteral("caja2"));
        escenificarFactura(QStringLiteral("00000124"), QStringLiteral("O'Brien \\ \"Beto\"; --"));

        sesion().NumeroReporte = 5;
        QString texto = textoMostrado(ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes")));
        QVERIFY(texto.contains(QStringLiteral("O'Brien \\ \"Beto\"; --")));
        QVERIFY(texto.contains(QStringLiteral("00000124")));
        QVERIFY(!texto.contains(QStringLiteral("Ana Rojas")));
        cerrarVentanas();

        comoUsuario(QStringLiteral("1"), QStringLiteral("caja1"));
        VaciarRptFacturas();
        QCOMPARE(ConsultarAux(QStringLiteral("SELECT COUNT(*) AS n FROM rpt_facturas WHERE id_usuario = 2")).entero(QStringLiteral("n")), 2);
        QCOMPARE(ConsultarAux(QStringLiteral("SELECT COUNT(*) AS n FROM rpt_facturas WHERE id_usuario = 1")).entero(QStringLiteral("n")), 0);
        texto = textoMostrado(ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes")));
        QVERIFY(texto.contains(QStringLiteral("No hay datos para mostrar.")));
        QVERIFY(!texto.contains(QStringLiteral("Beto")));
    }

    // The window exists once: asking for another report while it is open shows the new one in it, read
    // from the rows staged now.
    void unaSolaVentana()
    {
        GuionDialogos guion;
        escenificarFactura(QStringLiteral("00000123"), QStringLiteral("Ana Rojas"));
        sesion().NumeroReporte = 5;
        auto *primera = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
        QVERIFY(textoMostrado(primera).contains(QStringLiteral("Ana Rojas")));
        VaciarRptFacturas();
        escenificarFactura(QStringLiteral("00000124"), QStringLiteral("Beto Lara"));
        sesion().NumeroReporte = 16;
        auto *segunda = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
        QCOMPARE(segunda, primera);
        QCOMPARE(segunda->windowTitle(), QStringLiteral("Copia Factura"));
        QCOMPARE(segunda->reporteMostrado(), 16);
        QVERIFY(textoMostrado(segunda).contains(QStringLiteral("Beto Lara")));
        QVERIFY(!textoMostrado(segunda).contains(QStringLiteral("Ana Rojas")));
        QVERIFY(segunda->isMaximized() || segunda->windowState().testFlag(Qt::WindowMaximized));
    }

    // A report of several pages opens at its first page, also when it replaces one already shown.
    void abreEnLaPrimeraPagina()
    {
        GuionDialogos guion;
        for (int i = 0; i < 30; ++i)
            escenificarFactura(QStringLiteral("00000123"), QStringLiteral("Ana Rojas"));
        sesion().NumeroReporte = 5;
        for (int vez = 0; vez < 2; ++vez) {
            auto *w = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
            QVERIFY(w);
            QTest::qWait(50);
            auto *vista = w->crViewer->vista->findChild<QGraphicsView *>();
            QVERIFY(vista);
            QVERIFY(w->crViewer->vista->pageCount() > 2);
            QScrollBar *barra = vista->verticalScrollBar();
            QVERIFY(barra->maximum() > 0);
            QCOMPARE(barra->value(), barra->minimum());
            QCOMPARE(w->crViewer->vista->currentPage(), 1);
            barra->setValue(barra->maximum());
        }
    }

    // A failing read shows the server's description with the error icon; the window stays open, empty.
    void errorDeLectura()
    {
        GuionDialogos guion;
        EjecutarAux(QStringLiteral("RENAME TABLE rpt_facturas TO rpt_facturas_aparte"));
        sesion().NumeroReporte = 5;
        auto *w = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
        EjecutarAux(QStringLiteral("RENAME TABLE rpt_facturas_aparte TO rpt_facturas"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Factura"));
        QVERIFY(!w->crViewer->documento());
        QCOMPARE(w->reporteMostrado(), 0);
        QCOMPARE(guion.llamadas().size(), 1);
        QVERIFY2(guion.ultima().texto.contains(QStringLiteral("rpt_facturas")), qPrintable(guion.ultima().texto));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(!QApplication::overrideCursor());
    }

    void parametros()
    {
        GuionDialogos guion;
        escenificarFactura(QStringLiteral("1"), QStringLiteral("Ana Rojas"));
        sesion().NumeroReporte = 5;
        const auto datos = LeerDatosReporte(*informes::definicion(QStringLiteral("factura")),
                                            {{QStringLiteral("Parametro1"), QStringLiteral("x")}});
        QCOMPARE(datos.parametros.value(QStringLiteral("Parametro1")).toString(), QStringLiteral("x"));
        QCOMPARE(datos.tablas.value(QStringLiteral("rpt_facturas")).size(), 2);
        QCOMPARE(datos.tablas.value(QStringLiteral("rpt_facturas")).first().value(QStringLiteral("descripcion")).toString(),
                 QStringLiteral("HARINA"));
    }

    // Report 5 from staged rows straight into a PDF.
    void pdf()
    {
        escenificarFactura(QStringLiteral("00000123"), QStringLiteral("Ana Rojas"));
        const QString ruta = soporte::carpetaTemporal() + QStringLiteral("/factura.pdf");
        QString error;
        QVERIFY2(GuardarReportePdf(5, ruta, &error), qPrintable(error));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
        QVERIFY(f.size() > 1000);

        QVERIFY(!GuardarReportePdf(6, soporte::carpetaTemporal() + QStringLiteral("/inventario.pdf"), &error));
        QCOMPARE(error, kReporteNoEncontrado);
        QVERIFY(!QFile::exists(soporte::carpetaTemporal() + QStringLiteral("/inventario.pdf")));
    }
};

TQ_TEST_MAIN(TestReportes)
#include "test_reportes.moc"
