// The quotation window driven as a user drives it: numbering, lines priced and totalled, the customer
// captured, the quotation staged for report 2 in one piece.
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/reportes/Form_Reportes.h"
#include "core/sesion.h"
#include "documentos/totales.h"
#include "quotations/Form_cotizacion.h"
#include "quotations/cotizacion.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

class PruebaCotizaciones : public QObject
{
    Q_OBJECT

    GuionDialogos *m_guion = nullptr;

    static void producto(const QString &codigo, const QString &descripcion, double precio,
                         const QString &exento = QStringLiteral("NO"), double existencia = 100, int tipo = 1,
                         double precio2 = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, precio2, "
                                "exento, id_tipoproducto, cantidad, cod_categoria, foto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, '')"),
                 {codigo, descripcion, descripcion, precio, precio2, exento, tipo, existencia});
    }
    static void configurar(int modoVenta, double tasa)
    {
        Ejecutar(QStringLiteral("UPDATE configuracion SET modo_venta = ?, valor_divisa = ?, por_iva = 16"), {modoVenta, tasa});
    }
    static int contador() { return int(Consultar(QStringLiteral("SELECT numero FROM nu_cotizacion")).entero(QStringLiteral("numero"))); }
    static int filas(const QString &sql, const QVariantList &v = {}) { return int(Consultar(sql, v).entero(QStringLiteral("n"))); }

    static Form_cotizacion *abrir()
    {
        auto *w = new Form_cotizacion;
        w->show();
        QApplication::setActiveWindow(w);
        QTest::qWaitForWindowActive(w);
        return w;
    }
    static void teclear(QLineEdit *c, const QString &t)
    {
        c->setFocus();
        c->selectAll();
        if (t.isEmpty())
            c->clear();
        else
            QTest::keyClicks(c, t);
    }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    static void linea(Form_cotizacion *w, const QString &codigo, const QString &cantidad = {},
                      const QString &descuento = {})
    {
        teclear(w->Text_codigo, codigo);
        enter(w->Text_codigo);
        teclear(w->Text_cantidad, cantidad);
        enter(w->Text_cantidad);
        teclear(w->Text_descuento, descuento);
        enter(w->Text_descuento);
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        reiniciarSesion();
        sesion().IdUsuario = QStringLiteral("14");
        sesion().NivelUsuario = QStringLiteral("Vendedor");
        sesion().TipoDocumentoUsuario = 1;
        sesion().ModoFiscalUsuario = 1;
        sesion().NombreEmpresa = QStringLiteral("BODEGA LA ESQUINA, C.A.");
        reloj::fijar(QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
        soporte::vaciar({QStringLiteral("temp_venta"), QStringLiteral("temp_pagos"), QStringLiteral("productos"),
                         QStringLiteral("clientes"), QStringLiteral("rpt_facturas")});
        Ejecutar(QStringLiteral("UPDATE nu_cotizacion SET numero = 0"));
        Ejecutar(QStringLiteral("UPDATE precios SET opcion = 0"));
        configurar(0, 40);
        producto(QStringLiteral("A1"), QStringLiteral("ARROZ"), 10);
        producto(QStringLiteral("E1"), QStringLiteral("AGUA"), 50, QStringLiteral("SI"));
        producto(QStringLiteral("ABC"), QStringLiteral("CAFE"), 5, QStringLiteral("NO"), 2, 1, 4);
        m_guion = new GuionDialogos;
    }
    void cleanup()
    {
        ventanas::cerrarTodas();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Form_cotizacion *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_guion;
        m_guion = nullptr;
    }

    void nuevoNumeraYBorraSoloLasLineasDeLaCotizacion()
    {
        // the user's open shop sale (session 0) and another user's quotation rows must survive
        Ejecutar(QStringLiteral("INSERT INTO temp_venta (id_producto, cantidad, id_usuario, sesion) VALUES ('A1', 1, '14', 0)"));
        Ejecutar(QStringLiteral("INSERT INTO temp_venta (id_producto, cantidad, id_usuario, sesion) VALUES ('1', 1, '15', -1)"));
        Ejecutar(QStringLiteral("INSERT INTO temp_venta (id_producto, cantidad, id_usuario, sesion) VALUES ('1', 1, '14', -1)"));
        Ejecutar(QStringLiteral("INSERT INTO temp_pagos (monto, id_usuario, sesion) VALUES (5, 14, 0), (5, 14, -1)"));
        Form_cotizacion *w = abrir();
        QVERIFY(w->Label_NuFactura->text().isEmpty());
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        QCOMPARE(w->Label_NuFactura->text(), QStringLiteral("1"));
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        QCOMPARE(w->Label_NuFactura->text(), QStringLiteral("1"));
        Ejecutar(QStringLiteral("UPDATE nu_cotizacion SET numero = 41"));
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        QCOMPARE(w->Label_NuFactura->text(), QStringLiteral("42"));
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta WHERE sesion = -1 AND id_usuario = '14'")), 0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 2);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_pagos")), 1);
        QVERIFY(w->Text_Busqueda->isEnabled());
        QVERIFY(w->boton_cobrar->isEnabled());
    }

    void nivelDePrecioPorDefecto_data()
    {
        QTest::addColumn<QVariant>("opcion");
        QTest::addColumn<int>("imagen");
        QTest::newRow("1") << QVariant(1) << 1;
        QTest::newRow("2") << QVariant(2) << 2;
        QTest::newRow("3") << QVariant(3) << 3;
        QTest::newRow("NULL") << QVariant() << 0;
        QTest::newRow("5") << QVariant(5) << 0;
    }
    void nivelDePrecioPorDefecto()
    {
        QFETCH(QVariant, opcion);
        QFETCH(int, imagen);
        Ejecutar(QStringLiteral("UPDATE precios SET opcion = ?"), {opcion});
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        QLabel *imagenes[] = {w->Image_p1, w->Image_p2, w->Image_p3, w->Image_p4};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(imagenes[i]->frameShape() == QFrame::Box, i == imagen);
        // the framed default does not change the level the lines are priced at
        QCOMPARE(w->NivelPrecio, 0);
    }

    void procesar_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("subtotal");
        QTest::newRow("local") << 0 << "3" << "2" << 8.0 << 24.0;
        QTest::newRow("divisa a 35") << 1 << "3" << "2" << 280.0 << 840.0;
        QTest::newRow("cajas vacias") << 0 << "" << "" << 10.0 << 10.0;
        QTest::newRow("descuento negativo") << 0 << "" << "-2" << 12.0 << 12.0;
        QTest::newRow("cantidad con coma") << 0 << "2,5" << "" << 10.0 << 25.0;
    }
    void procesar()
    {
        QFETCH(int, modo);
        QFETCH(QString, cantidad);
        QFETCH(QString, descuento);
        QFETCH(double, precio);
        QFETCH(double, subtotal);
        configurar(modo, 35);
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        linea(w, QStringLiteral("A1"), cantidad, descuento);
        Recordset r = Consultar(QStringLiteral("SELECT * FROM temp_venta"));
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.numero(QStringLiteral("precio")), precio);
        QCOMPARE(r.numero(QStringLiteral("subtotal")), subtotal);
        QCOMPARE(r.entero(QStringLiteral("sesion")), qint64(-1));
        QCOMPARE(r.entero(QStringLiteral("nu_factura")), qint64(1));
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        QVERIFY(!w->Command2->isEnabled());
        QVERIFY(w->Text_Busqueda->text().isEmpty());
    }

    void totalizarYBusquedaPorCodigo()
    {
        producto(QStringLiteral("RARO"), QStringLiteral("RARO"), 7, QStringLiteral("X"));
        producto(QStringLiteral("IDO"), QStringLiteral("BORRADO"), 9);
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        linea(w, QStringLiteral("A1"), QStringLiteral("10"));
        linea(w, QStringLiteral("E1"));
        linea(w, QStringLiteral("RARO"));
        linea(w, QStringLiteral("IDO"));
        Ejecutar(QStringLiteral("DELETE FROM productos WHERE cod_producto = 'IDO'"));
        w->TOTALIZAR();
        QCOMPARE(w->label_subtotal->text(), totales::FormatoMoneda(150));
        QCOMPARE(w->Label_iva->text(), totales::FormatoMoneda(16));
        QCOMPARE(w->Label_total->text(), totales::FormatoMoneda(166));
        w->Llenar_datagrip();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 3); // listed, the odd "exento" too; the deleted one not

        // exact code, and a miss clears the product in hand so Procesar adds nothing
        teclear(w->Text_codigo, QStringLiteral("abc"));
        enter(w->Text_codigo);
        QVERIFY(w->Text_Producto->toPlainText().isEmpty());
        enter(w->Text_cantidad);
        enter(w->Text_descuento);
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 4);

        // level 2 prices from precio2; the stock question: No writes nothing, Yes adds
        QTest::mouseClick(w->Image_p3, Qt::LeftButton);
        QCOMPARE(w->NivelPrecio, 2);
        QCOMPARE(w->Image_p3->frameShape(), QFrame::Box);
        QCOMPARE(w->Image_p1->frameShape(), QFrame::NoFrame);
        teclear(w->Text_codigo, QStringLiteral("ABC"));
        enter(w->Text_codigo);
        QCOMPARE(w->Text_Precio->text(), totales::FormatoMoneda(4));
        m_guion->responder(false);
        teclear(w->Text_cantidad, QStringLiteral("3"));
        enter(w->Text_cantidad);
        enter(w->Text_descuento);
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
        QVERIFY(m_guion->vio(QStringLiteral("Esta solicitando una cantidad mayor a la existente en inventario, desea continuar")));
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 4);
        m_guion->responder(true);
        linea(w, QStringLiteral("ABC"), QStringLiteral("3"));
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta WHERE precio = 4")), 1);
        // stock 2, quantity 2: no question
        m_guion->limpiar();
        linea(w, QStringLiteral("ABC"), QStringLiteral("2"));
        QVERIFY(m_guion->llamadas().isEmpty());
    }

    void busquedaDeProductos()
    {
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        QTest::keyClicks(w->Text_Busqueda, QStringLiteral("RRO"));
        QCOMPARE(w->DataGrid2->model()->rowCount(), 1);
        QCOMPARE(w->UltimoCodigoBusqueda, QStringLiteral("A1"));
        enter(w->Text_Busqueda);
        QCOMPARE(w->Text_codigo->text(), QStringLiteral("A1"));
        w->Text_Busqueda->clear();
        QCOMPARE(w->DataGrid2->model()->rowCount(), 3);
    }

    void aceptarRegistraNumeraYEscenifica()
    {
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        linea(w, QStringLiteral("A1"), QStringLiteral("2.5"));
        linea(w, QStringLiteral("E1"));
        // another user's staged rows are left alone
        Ejecutar(QStringLiteral("INSERT INTO rpt_facturas (nu_factura, id_usuario) VALUES ('9', 15)"));
        QTest::mouseClick(w->boton_cobrar, Qt::LeftButton);
        QVERIFY(w->Frame5->isVisible());
        QCOMPARE(w->Tex_mt->text(), totales::FormatoMoneda(79));
        w->Combo_CI->setCurrentText(QStringLiteral("v"));
        teclear(w->Text_Datos[0], QStringLiteral("12345678"));
        w->Text_Datos[0]->setText(QStringLiteral("12 345 678"));
        w->Text_Datos[1]->setText(QStringLiteral("O'Hara"));
        QTest::mouseClick(w->boton_aceptar, Qt::LeftButton);

        QCOMPARE(contador(), 1);
        QCOMPARE(w->Label_NuFactura->text(), QStringLiteral("1"));
        Recordset c = Consultar(QStringLiteral("SELECT * FROM clientes"));
        QCOMPARE(c.RecordCount(), 1);
        QCOMPARE(c.texto(QStringLiteral("cedulapk")), QStringLiteral("V-12345678"));
        QCOMPARE(c.texto(QStringLiteral("nombre")), QStringLiteral("O'Hara"));
        Recordset r = Consultar(QStringLiteral("SELECT * FROM rpt_facturas WHERE id_usuario = 14 ORDER BY id"));
        QCOMPARE(r.RecordCount(), 2);
        QCOMPARE(r.numero(QStringLiteral("subtotal")), 25.0);
        QCOMPARE(r.numero(QStringLiteral("cantidad")), 2.5);
        QCOMPARE(r.numero(QStringLiteral("iva")), 16.0);
        QCOMPARE(r.texto(QStringLiteral("cpago")), QStringLiteral("Contado"));
        QCOMPARE(r.texto(QStringLiteral("dato1")), QStringLiteral("NOTA DE ENTREGA"));
        QCOMPARE(r.texto(QStringLiteral("nu_factura")), QStringLiteral("1"));
        r.MoveNext();
        QCOMPARE(r.numero(QStringLiteral("iva")), 0.0);
        QCOMPARE(r.numero(QStringLiteral("iva_final")), 4.0);
        QCOMPARE(r.numero(QStringLiteral("total")), 79.0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM rpt_facturas WHERE id_usuario = 15")), 1);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 0);
        QCOMPARE(sesion().ModoFiscalUsuario, 1);
        QCOMPARE(w->DataGrid1->model()->rowCount(), 2); // the printed lines stay in view
        QVERIFY(!w->Frame5->isVisible());
        auto *visor = ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes"));
        QVERIFY(visor);
        QCOMPARE(visor->reporteMostrado(), 2);

        // again: the next number, no second customer
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        QCOMPARE(w->Label_NuFactura->text(), QStringLiteral("2"));
        linea(w, QStringLiteral("A1"));
        QTest::mouseClick(w->boton_cobrar, Qt::LeftButton);
        w->Text_Datos[0]->setText(QStringLiteral("12345678"));
        QTest::mouseClick(w->boton_aceptar, Qt::LeftButton);
        QCOMPARE(contador(), 2);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM clientes")), 1);
    }

    void montoEnDivisas_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<double>("tasa");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("local") << 0 << 40.0 << "4,15";
        QTest::newRow("divisa") << 1 << 40.0 << "4,15";
        QTest::newRow("sin tasa") << 0 << 0.0 << "";
    }
    void montoEnDivisas()
    {
        QFETCH(int, modo);
        QFETCH(double, tasa);
        QFETCH(QString, esperado);
        configurar(modo, tasa);
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        // 100 taxed and 50 exempt, written as local money
        cotizacion::AgregarLinea(QStringLiteral("14"), Consultar(QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto='A1'")).entero(QStringLiteral("id_producto")), 10, {10, 100}, 1);
        cotizacion::AgregarLinea(QStringLiteral("14"), Consultar(QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto='E1'")).entero(QStringLiteral("id_producto")), 1, {50, 50}, 1);
        QTest::mouseClick(w->boton_cobrar, Qt::LeftButton);
        QVERIFY(w->Frame5->isVisible());
        QCOMPARE(w->Tex_mt->text(), totales::FormatoMoneda(166));
        QCOMPARE(w->Text_ValorF->text(), esperado);
    }

    // A failure half-way keeps nothing: no customer, the counter as it was, the lines still there.
    void aceptarFallidoNoGuardaNada()
    {
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        linea(w, QStringLiteral("A1"));
        // a staging row the table refuses: the trigger stands in for a failure after the counter moved
        Ejecutar(QStringLiteral("CREATE TRIGGER falla_rpt BEFORE INSERT ON rpt_facturas FOR EACH ROW "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'"));
        QTest::mouseClick(w->boton_cobrar, Qt::LeftButton);
        w->Text_Datos[0]->setText(QStringLiteral("1"));
        QTest::mouseClick(w->boton_aceptar, Qt::LeftButton);
        Ejecutar(QStringLiteral("DROP TRIGGER falla_rpt"));
        QVERIFY(!m_guion->llamadas().isEmpty());
        QCOMPARE(contador(), 0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM clientes")), 0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta WHERE sesion = -1")), 1);
        QVERIFY(w->Frame5->isVisible());
        QCOMPARE(w->Text_Datos[0]->text(), QStringLiteral("1"));
    }
};

TQ_TEST_MAIN(PruebaCotizaciones)
#include "test_cotizaciones.moc"
