// The quotation window driven as a user drives it: numbering, lines priced and totalled, the customer
// captured, the quotation staged for report 2 in one piece.
#include "core/reportes/rpt_facturas.h"
#include "core/ajustes.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/reloj.h"
#include "core/reportes/Form_Reportes.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "documentos/totales.h"
#include "quotations/Form_cotizacion.h"
#include "quotations/cotizacion.h"
#include "platform/impresion/impresora.h"
#include "support/bd_pruebas.h"
#include "support/editor_prueba.h"
#include "support/guion_dialogos.h"
#include "support/enlace_con_fallas.h"
#include "support/principal.h"
#include "support/teclado.h"

#include <QComboBox>
#include <QProcess>
#include <QSet>
#include <memory>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// Another terminal, in a process of its own, accepting quotations one after another; prints the numbers.
int trabajar(const QStringList &args)
{
    // Runs in the child process that dosTerminales starts, so it opens a connection of its own
    // instead of sharing one with the test. The parent passes "--terminal", the user and the count
    // in that order, which puts the user at index 2 and the count at 3; a missing count would read
    // as 0 and the loop would not run.
    AbrirConexion();
    const QString usuario = args.value(2);
    const int veces = args.value(3).toInt();
    // The product was inserted by init() in the parent process, so its id is looked up by code
    // instead of being assumed.
    const qint64 id = Consultar(QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto = 'A1'"))
                          .entero(QStringLiteral("id_producto"));
    QTextStream salida(stdout);
    // The parent blocks on this line to know the terminal is connected, so it must be the first
    // thing written. Qt::endl flushes it; left in the buffer, the parent's waitForReadyRead would
    // run out.
    salida << "listo" << Qt::endl;
    // A starting gate. The parent holds this named lock while the terminals start, so GET_LOCK
    // blocks here for up to 60 seconds until the parent lets go. Database() is part of the name
    // because the server's named locks are shared by all its databases, and two test runs side by
    // side must not hold each other back.
    Consultar(QStringLiteral("SELECT GET_LOCK(concat(database(), '.carrera'), 60)"));
    // Given back at once: the lock is only a gate, and keeping it through the loop would make the
    // terminals run one after the other, with no race left to test.
    Consultar(QStringLiteral("SELECT RELEASE_LOCK(concat(database(), '.carrera'))"));
    QStringList numeros;
    for (int i = 0; i < veces; ++i) {
        // Each pass needs a line of its own, because accepting a quotation empties the user's open
        // lines. The pair is the unit price and the line's subtotal: 1 x 10 is 10.
        cotizacion::AgregarLinea(usuario, id, 1, {10, 10}, 0);
        cotizacion::Aceptacion a;
        a.idUsuario = usuario;
        a.letra = QStringLiteral("V");
        a.numeroCedula = QStringLiteral("1");
        a.fecha = QDate(2024, 5, 6);
        // The lock object lives until the end of this pass, so it stands across the whole of
        // Aceptar and is gone before the next line is added. It has to be a named variable: a
        // temporary would be destroyed before the acceptance began.
        BloqueoServidor bloqueo(BloqueoRptFacturas(usuario), QString::fromLatin1(conexiones::cnLocal));
        numeros << QString::number(cotizacion::Aceptar(a).numero);
    }
    // One line with the numbers separated by spaces; dosTerminales splits on the space, so nothing
    // else may be printed after "listo".
    salida << numeros.join(u' ') << Qt::endl;
    conexiones::cerrarTodas();
    return 0;
}
}

// Each test opens a real Form_cotizacion against the test database, drives it through its public
// widgets or calls its methods directly, and then checks the tables as well as the screen. init()
// rebuilds the same small catalogue, counter, clock and session before every test and every data
// row, so the figures expected below depend on the values set there. The message boxes are
// answered by m_guion, which also records what they said.
class PruebaCotizaciones : public QObject
{
    Q_OBJECT

    GuionDialogos *m_guion = nullptr;

    // Inserts one catalogue row, with the description doubling as the name. The defaults make a
    // taxed product with 100 in stock and a second price of 0, so a test that sells by the second
    // price has to pass precio2 itself.
    static void producto(const QString &codigo, const QString &descripcion, double precio,
                         const QString &exento = QStringLiteral("NO"), double existencia = 100, int tipo = 1, double precio2 = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, precio2, "
                                "exento, id_tipoproducto, cantidad, cod_categoria, foto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, '')"),
                 {codigo, descripcion, descripcion, precio, precio2, exento, tipo, existencia});
    }
    // Sets the sale mode (0 prices in local money, 1 multiplies by the rate) and the exchange
    // rate, with IVA fixed at 16. There is no WHERE, so it covers whatever configuration rows
    // exist. The tests that need another mode or rate call it before they open the window.
    static void configurar(int modoVenta, double tasa)
    {
        Ejecutar(QStringLiteral("UPDATE configuracion SET modo_venta = ?, valor_divisa = ?, por_iva = 16"), {modoVenta, tasa});
    }
    // The last quotation number given out, not the next one: after one acceptance it reads 1,
    // while the window offers 2.
    static int contador()
    {
        return int(Consultar(QStringLiteral("SELECT numero FROM nu_cotizacion")).entero(QStringLiteral("numero")));
    }
    // Reads a single figure from the column called "n", so each query passed in must name its
    // result that way.
    static int filas(const QString &sql, const QVariantList &v = {})
    {
        return int(Consultar(sql, v).entero(QStringLiteral("n")));
    }

    // Opens the window and waits until it is active, since keyboard focus, which many checks
    // depend on, belongs to the active window. If it does not become active there is a warning and
    // the test goes on. The caller does not delete the window; cleanup() closes it.
    static Form_cotizacion *abrir()
    {
        auto *w = new Form_cotizacion;
        w->show();
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            qWarning("la ventana de cotización no quedó activa");
        return w;
    }
    static void teclear(QLineEdit *c, const QString &t) { teclado::teclear(c, t); }
    static void enter(QWidget *w) { teclado::enter(w); }
    // Enters one line as a user does: the code and Enter to bring up the product, then quantity,
    // discount and the Procesar button. The code goes first because its Enter loads the price the
    // discount is taken from. Empty quantity and discount mean one unit at full price. A question
    // about stock must have its answer set in m_guion before this is called.
    static void linea(Form_cotizacion *w, const QString &codigo, const QString &cantidad = {}, const QString &descuento = {})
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
        // The session is reset before the fields below are filled, so nothing a former test
        // changed, such as the user level set in montosDeLinea, carries over.
        reiniciarSesion();
        sesion().IdUsuario = QStringLiteral("14");
        sesion().NivelUsuario = QStringLiteral("Vendedor");
        sesion().TipoDocumentoUsuario = 1;
        sesion().ModoFiscalUsuario = 1;
        sesion().NombreEmpresa = QStringLiteral("BODEGA LA ESQUINA, C.A.");
        // The clock is fixed so that dates written by the program can be compared:
        // facturaPorCobrar expects 2024-05-06 in the head of the invoice.
        reloj::fijar(QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
        // The tables are emptied before the products go in below. Tests that count the rows of
        // temp_venta, temp_pagos or clientes without a filter rely on starting from nothing here.
        // Tables used by a single test are emptied by that test.
        soporte::vaciar({QStringLiteral("temp_venta"), QStringLiteral("temp_pagos"), QStringLiteral("productos"),
                         QStringLiteral("clientes"), QStringLiteral("rpt_facturas")});
        // With the last number at 0 the first quotation of a test is number 1.
        Ejecutar(QStringLiteral("UPDATE nu_cotizacion SET numero = 0"));
        Ejecutar(QStringLiteral("UPDATE precios SET opcion = 0"));
        configurar(0, 40);
        // The three products cover the cases the totals and the stock check tell apart: A1 is
        // taxed at 10 with 100 in stock, E1 is exempt at 50, and ABC has only 2 in stock and a
        // second price of 4. Changing a figure here changes the expected sums in most tests.
        producto(QStringLiteral("A1"), QStringLiteral("ARROZ"), 10);
        producto(QStringLiteral("E1"), QStringLiteral("AGUA"), 50, QStringLiteral("SI"));
        producto(QStringLiteral("ABC"), QStringLiteral("CAFE"), 5, QStringLiteral("NO"), 2, 1, 4);
        m_guion = new GuionDialogos;
    }
    void cleanup()
    {
        // Windows opened by the program, such as the report viewer, are closed first, then any
        // quotation window still open. The loop walks a copy of the list of top-level widgets, so
        // closing one does not disturb it.
        ventanas::cerrarTodas();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Form_cotizacion *>(w))
                w->close();
        // Deletions asked for with deleteLater wait for the event loop, so they are carried out
        // here; otherwise a closed window could live on into the next test and still show up among
        // the top-level widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleted after the windows, so that a message box raised while one of them closes still
        // finds its script.
        delete m_guion;
        m_guion = nullptr;
    }

    void nuevoNumeraYBorraSoloLasLineasDeLaCotizacion()
    {
        // the user's open shop sale (session 0) and another user's quotation rows must survive
        Ejecutar(QStringLiteral("INSERT INTO temp_venta (id_producto, cantidad, id_usuario, sesion) VALUES ('A1', 1, '14', 0)"));
        // The other rows differ in one field each: this one has the quotation's session, -1, but
        // another user, and the one above has the same user but session 0. Only the next row
        // matches on both, so a deletion that filtered by just one of the two would leave fewer
        // than the 2 rows expected below.
        Ejecutar(QStringLiteral("INSERT INTO temp_venta (id_producto, cantidad, id_usuario, sesion) VALUES ('1', 1, '15', -1)"));
        Ejecutar(QStringLiteral("INSERT INTO temp_venta (id_producto, cantidad, id_usuario, sesion) VALUES ('1', 1, '14', -1)"));
        Ejecutar(QStringLiteral("INSERT INTO temp_pagos (monto, id_usuario, sesion) VALUES (5, 14, 0), (5, 14, -1)"));
        Form_cotizacion *w = abrir();
        QVERIFY(w->Label_NuFactura->text().isEmpty());
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        QCOMPARE(w->Label_NuFactura->text(), QStringLiteral("1"));
        // Pressing New again still shows 1, because the button shows the counter plus one without
        // moving it; the counter moves when a quotation is accepted.
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        QCOMPARE(w->Label_NuFactura->text(), QStringLiteral("1"));
        // Stands in for other terminals having accepted quotations meanwhile. New reads the
        // counter again on each press, so 41 becomes 42 on the label.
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
        // "opcion" is what the table holds and "imagen" the index, from 0, of the picture that
        // gets the frame. Options 1 to 3 frame Image_p2 to Image_p4; NULL and the out-of-range 5
        // fall back to the first.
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
        // Checks the four pictures, so a second frame left on fails as surely as a missing one.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(imagenes[i]->frameShape() == QFrame::Box, i == imagen);
        // the framed default does not change the level the lines are priced at
        QCOMPARE(w->NivelPrecio, 0);
    }

    void procesar_data()
    {
        // The discount is an amount taken off each unit, before the rate and the quantity. In
        // local mode (10 - 2) x 3 = 24; in the other mode (10 - 2) x 35 = 280 a unit and 840 for
        // three. Empty boxes give one unit with no discount, and a comma is read as the decimal
        // sign, so 2,5 x 10 = 25.
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("subtotal");
        QTest::newRow("local") << 0 << "3"
                               << "2" << 8.0 << 24.0;
        QTest::newRow("divisa a 35") << 1 << "3"
                                     << "2" << 280.0 << 840.0;
        QTest::newRow("cajas vacias") << 0 << ""
                                      << "" << 10.0 << 10.0;
        QTest::newRow("cantidad con coma") << 0 << "2,5"
                                           << "" << 10.0 << 25.0;
    }
    void procesar()
    {
        QFETCH(int, modo);
        QFETCH(QString, cantidad);
        QFETCH(QString, descuento);
        QFETCH(double, precio);
        QFETCH(double, subtotal);
        // The rate is 35, not the 40 of init(), so a price built from the wrong rate would show.
        // It is set before the window opens.
        configurar(modo, 35);
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        linea(w, QStringLiteral("A1"), cantidad, descuento);
        Recordset r = Consultar(QStringLiteral("SELECT * FROM temp_venta"));
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.numero(QStringLiteral("precio")), precio);
        QCOMPARE(r.numero(QStringLiteral("subtotal")), subtotal);
        // Session -1 is what separates quotation lines from the user's shop sale in the same
        // table, which uses 0. The line also carries the number shown on the label, though the
        // counter has not moved yet.
        QCOMPARE(r.entero(QStringLiteral("sesion")), qint64(-1));
        QCOMPARE(r.entero(QStringLiteral("nu_factura")), qint64(1));
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        QVERIFY(!w->Command2->isEnabled());
        QVERIFY(w->Text_Busqueda->text().isEmpty());
    }

    // The quantity reads the whole text when the line is processed, typed key by key or pasted alike,
    // as the shop window reads it: a negative, garbled, infinite or out-of-range quantity, one of nothing
    // or finer than a hundredth is refused naming the box and no line is added; no key is dropped to make
    // a quantity of it. An empty box is one unit.
    void cantidadTecleadaYPegada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<double>("cantidad"); // -1: refused
        // The rows that are accepted show how the text is read: a dot before three digits groups
        // thousands, so 1.500 is 1500, while a comma marks decimals, so 1,235 is stored as 1.235.
        // 1e309 is there because it does not fit in a double.
        const struct {
            const char *texto;
            double cantidad;
        } casos[] = {
            {"-5", -1},   {"12abc", -1},   {"1e309", -1},    {"NaN", -1},    {"inf", -1}, {"", 1}, {"99999999999999999999", -1},
            {"2,5", 2.5}, {"1.500", 1500}, {"1,235", 1.235}, {"0,0005", -1}, {"0", -1}};
        // Every text is run twice, typed and pasted, because typing passes key by key and pasting
        // arrives whole; both must end in the same quantity or the same refusal.
        for (const auto &c : casos)
            for (bool pegado : {false, true})
                QTest::addRow("%s %s", c.texto, pegado ? "pegado" : "tecleado") << c.texto << pegado << c.cantidad;
    }
    void cantidadTecleadaYPegada()
    {
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(double, cantidad);
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        teclear(w->Text_codigo, QStringLiteral("A1"));
        enter(w->Text_codigo);
        // The focus is given first because the helper may type key by key, and the Enter that
        // follows has to act on this same box.
        w->Text_cantidad->setFocus();
        soporte::poner(w->Text_cantidad, texto, pegado);
        enter(w->Text_cantidad);
        enter(w->Text_descuento);
        // Forgets any box the Enter keys above raised, so the message checked below is the one
        // Procesar itself gives. The answer comes after the clearing, ready for 1.500, which asks
        // for 1500 units with 100 in stock.
        m_guion->limpiar();
        m_guion->responder(true); // more than the stock: go on
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
        // Negative is the mark for "refused", not a quantity to compare. The message must name the
        // box and temp_venta must stay empty, which holds because init() emptied it.
        if (cantidad < 0) {
            QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
            QVERIFY2(m_guion->ultima().texto.contains(QString::fromUtf8("«CANTIDAD»")), qPrintable(m_guion->ultima().texto));
            QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 0);
            return;
        }
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 1);
        QCOMPARE(Consultar(QStringLiteral("SELECT cantidad FROM temp_venta")).numero(QStringLiteral("cantidad")), cantidad);
    }

    // The price (open to a privileged user) and the discount are read whole when the line is processed,
    // as the program wrote them or as typed or pasted over them, in cents: a negative, garbled or
    // infinite amount, one finer than a cent, or a discount above the price, is refused and no line is
    // added. Price 10.
    void montosDeLinea_data()
    {
        // Each text has two expected results, one for each box it may go into, and both are the
        // price stored for a product of 10. As a price, 2,5 is stored as it is; as a discount it
        // leaves 10 - 2,5 = 7,5. Likewise 1.500 is a valid price but a discount above 10, so it is
        // refused. An empty price is 0 and an empty discount leaves 10.
        QTest::addColumn<bool>("precio"); // the text goes in the price box, else in the discount box
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("guardado"); // the line's price; -1: refused
        const struct {
            const char *texto;
            double precio, descuento;
        } casos[] = {{"-5", -1, -1}, {"12abc", -1, -1}, {"1e309", -1, -1},   {"NaN", -1, -1},   {"inf", -1, -1},
                     {"", 0, 10},    {"2,5", 2.5, 7.5}, {"1.500", 1500, -1}, {"0,005", -1, -1}, {"99999999999999999999", -1, -1}};
        // The expected value is chosen here by the box the row targets, so the test body compares
        // a single figure.
        for (bool precio : {true, false})
            for (const auto &c : casos)
                QTest::addRow("%s %s", precio ? "precio" : "descuento", c.texto)
                    << precio << c.texto << (precio ? c.precio : c.descuento);
    }
    void montosDeLinea()
    {
        QFETCH(bool, precio);
        QFETCH(QString, texto);
        QFETCH(double, guardado);
        // The level is set before the window opens; init() leaves the user as "Vendedor", and
        // these rows write into the price box.
        sesion().NivelUsuario = QStringLiteral("Privilegiado");
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        teclear(w->Text_codigo, QStringLiteral("A1"));
        enter(w->Text_codigo);
        enter(w->Text_cantidad);
        enter(w->Text_descuento);
        // pasted after Enter: read again when the line is processed
        soporte::poner(precio ? w->Text_Precio : w->Text_descuento, texto, true);
        m_guion->limpiar();
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
        if (guardado < 0) {
            // Exactly one message: the refusal may not be followed by a second box or preceded by
            // a question.
            QCOMPARE(m_guion->llamadas().size(), 1);
            QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
            QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 0);
            return;
        }
        QVERIFY2(m_guion->llamadas().isEmpty(), qPrintable(m_guion->ultima().texto));
        QCOMPARE(Consultar(QStringLiteral("SELECT precio FROM temp_venta")).numero(QStringLiteral("precio")), guardado);

        // typed and Enter: refused there, the box keeps the text and the focus
        if (!precio) {
            // After a line goes in, the same window starts a second one. Here the bad discount is
            // caught by its own Enter, without Procesar, and the text stays so the user can
            // correct it instead of typing it again.
            teclear(w->Text_codigo, QStringLiteral("A1"));
            enter(w->Text_codigo);
            enter(w->Text_cantidad);
            teclear(w->Text_descuento, QStringLiteral("12abc"));
            enter(w->Text_descuento);
            QVERIFY(m_guion->ultima().texto.contains(QStringLiteral("«DESCUENTO»")));
            QCOMPARE(w->Text_descuento->text(), QStringLiteral("12abc"));
            QCOMPARE(QApplication::focusWidget(), w->Text_descuento);
        }
    }

    void totalizarYBusquedaPorCodigo()
    {
        // Two lines that must not reach the totals: RARO has an "exento" value that is neither SI
        // nor NO, and IDO is deleted from the catalogue after it is quoted. The totals take A1, 10
        // x 10 = 100 with 16 of IVA, and E1, 50 exempt: 150 + 16 = 166. Counting RARO would make
        // the subtotal 157.
        producto(QStringLiteral("RARO"), QStringLiteral("RARO"), 7, QStringLiteral("X"));
        producto(QStringLiteral("IDO"), QStringLiteral("BORRADO"), 9);
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        linea(w, QStringLiteral("A1"), QStringLiteral("10"));
        linea(w, QStringLiteral("E1"));
        linea(w, QStringLiteral("RARO"));
        linea(w, QStringLiteral("IDO"));
        // The row in temp_venta stays behind when its product goes, which is why the grid shows 3
        // lines while the table counts 4 further down.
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
        // The answer has to be waiting before Procesar is pressed, since the question is raised
        // inside that click. Three units against a stock of 2 bring it up.
        m_guion->responder(false);
        teclear(w->Text_cantidad, QStringLiteral("3"));
        enter(w->Text_cantidad);
        enter(w->Text_descuento);
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
        QVERIFY(
            m_guion->vio(QStringLiteral("Esta solicitando una cantidad mayor a la existente en inventario, desea continuar")));
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 4);
        m_guion->responder(true);
        linea(w, QStringLiteral("ABC"), QStringLiteral("3"));
        // The stored price of 4 tells the new line from the earlier ones, none of which was sold
        // at that price.
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta WHERE precio = 4")), 1);
        // stock 2, quantity 2: no question
        m_guion->limpiar();
        // Equal to the stock is allowed, and the three units of ABC already quoted are not counted
        // against it: the question compares this line's quantity alone with the stock.
        linea(w, QStringLiteral("ABC"), QStringLiteral("2"));
        QVERIFY(m_guion->llamadas().isEmpty());
    }

    // The two boxes take the focus colour while they hold the focus; entering the code box brings the
    // totals up to date (a line added elsewhere shows).
    void focoDeLasCajas()
    {
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        const auto fondo = [](QWidget *c) { return c->palette().color(QPalette::Base); };
        w->Text_Busqueda->setFocus(Qt::TabFocusReason);
        QCOMPARE(fondo(w->Text_Busqueda), kColorFoco);
        QCOMPARE(fondo(w->Text_codigo), QColor(Qt::white));
        // Written straight to the table, without the window knowing, so the total stays at 0 until
        // something reads it again. The line is 2 x 10 = 20 plus 3,20 of IVA, the 23,20 expected
        // once the code box takes the focus.
        cotizacion::AgregarLinea(QStringLiteral("14"),
                                 Consultar(QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto = 'A1'"))
                                     .entero(QStringLiteral("id_producto")),
                                 2, {10, 20}, 1);
        QCOMPARE(w->Label_total->text(), totales::FormatoMoneda(0));
        w->Text_codigo->setFocus(Qt::TabFocusReason);
        QCOMPARE(fondo(w->Text_codigo), kColorFoco);
        QCOMPARE(fondo(w->Text_Busqueda), QColor(Qt::white));
        QCOMPARE(w->Label_total->text(), totales::FormatoMoneda(23.2));
        // Moving to a third box shows that the colour is taken off on leaving, not merely passed
        // from one of the two boxes to the other.
        w->Text_cantidad->setFocus(Qt::TabFocusReason);
        QCOMPARE(fondo(w->Text_codigo), QColor(Qt::white));
    }

    // The search grid hands the code of its current row to the code box when it is reached and when
    // its row moves, by arrow key or by a click on any column; the code box then has the focus.
    void rejillaDeBusqueda()
    {
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        w->Text_Busqueda->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w->Text_Busqueda, QStringLiteral("A"));
        // The list is read apart from the window's own work, so the check retries until the rows
        // arrive. The order is by description, which is why the first code is E1 (AGUA) and not
        // A1.
        QTRY_COMPARE(w->DataGrid2->model()->rowCount(), 3); // AGUA, ARROZ, CAFE
        // Tab reaches the grid, which passes the code of its current row on and gives the focus
        // away at once. The arrow key below is therefore sent to the grid directly, as it no
        // longer has the focus.
        QTest::keyClick(w->Text_Busqueda, Qt::Key_Tab);
        QCOMPARE(w->Text_codigo->text(), QStringLiteral("E1"));
        QVERIFY(w->Text_codigo->hasFocus());
        QTest::keyClick(w->DataGrid2, Qt::Key_Down);
        QCOMPARE(w->Text_codigo->text(), QStringLiteral("A1"));
        QVERIFY(w->Text_codigo->hasFocus());
        // Clicks the third row on its second column, so the code must come from the row and not
        // from the cell under the pointer.
        QTest::mouseClick(w->DataGrid2->viewport(), Qt::LeftButton, {},
                          w->DataGrid2->visualRect(w->DataGrid2->model()->index(2, 1)).center());
        QCOMPARE(w->Text_codigo->text(), QStringLiteral("ABC"));
        QVERIFY(w->Text_codigo->hasFocus());
        // an empty grid leaves the box alone
        w->Text_Busqueda->clear();
        QTest::keyClicks(w->Text_Busqueda, QStringLiteral("NADA"));
        QTRY_COMPARE(w->DataGrid2->model()->rowCount(), 0);
        w->DataGrid2->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->Text_codigo->text(), QStringLiteral("ABC"));
    }

    void busquedaDeProductos()
    {
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        // The text is looked for inside the description, not just at its start: RRO finds ARROZ.
        QTest::keyClicks(w->Text_Busqueda, QStringLiteral("RRO"));
        QTRY_COMPARE(w->DataGrid2->model()->rowCount(), 1);
        QCOMPARE(w->m_enterLista.lista().ultimoCodigo, QStringLiteral("A1"));
        // the product and its picture read apart: the window never waits for Enter
        const quint64 idas = conexiones::idasYVueltasDelHilo();
        enter(w->Text_Busqueda);
        QCOMPARE(conexiones::idasYVueltasDelHilo(), idas);
        QTRY_COMPARE(w->Text_codigo->text(), QStringLiteral("A1"));
        // but for the totals the code box brings up to date as it takes the focus
        QCOMPARE(conexiones::idasYVueltasDelHilo(), idas + 1);
        // An empty search lists the whole catalogue again. Waiting for its 3 rows also makes sure
        // that no earlier read is pending when the next part starts recording.
        w->Text_Busqueda->clear();
        QTRY_COMPARE(w->DataGrid2->model()->rowCount(), 3);

        // Enter before the list typed is read waits for it, without stopping the window, and takes
        // that list's first product; a list read for an older text is never shown
        QStringList mostradas;
        connect(w->DataGrid2->model(), &QAbstractItemModel::modelReset, w,
                [&] { mostradas << w->DataGrid2->model()->index(0, 0).data().toString(); });
        w->Text_Busqueda->setFocus();
        // Enter comes right behind the typing, before the list for CA can have been shown. The
        // code box therefore still holds A1 on the next line and changes to ABC when the list
        // arrives. The single entry in "mostradas" shows that the list for the first letter alone
        // was not put on screen in between.
        QTest::keyClicks(w->Text_Busqueda, QStringLiteral("CA"));
        enter(w->Text_Busqueda);
        QCOMPARE(w->Text_codigo->text(), QStringLiteral("A1"));
        QTRY_COMPARE(w->Text_codigo->text(), QStringLiteral("ABC"));
        QCOMPARE(mostradas, QStringList{QStringLiteral("ABC")});
    }

    void aceptarRegistraNumeraYEscenifica()
    {
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        // Typed with a dot this time: before one digit it is a decimal sign, so this is 2.5 x 10 =
        // 25 with 4 of IVA. With the exempt 50 the quotation comes to 79.
        linea(w, QStringLiteral("A1"), QStringLiteral("2.5"));
        linea(w, QStringLiteral("E1"));
        // another user's staged rows are left alone
        Ejecutar(QStringLiteral("INSERT INTO rpt_facturas (nu_factura, id_usuario) VALUES ('9', 15)"));
        QTest::mouseClick(w->boton_cobrar, Qt::LeftButton);
        QVERIFY(w->Frame5->isVisible());
        QCOMPARE(w->Tex_mt->text(), totales::FormatoMoneda(79));
        // The letter is given in lower case and the number with spaces, and the customer must
        // still be stored as V-12345678: the key has to come out in one form or the same person
        // would be registered twice. The apostrophe in the name checks that it reaches the table
        // intact.
        w->Combo_CI->setCurrentText(QStringLiteral("v"));
        teclear(w->Text_Datos[0], QStringLiteral("12345678"));
        w->Text_Datos[0]->setText(QStringLiteral("12 345 678"));
        w->Text_Datos[1]->setText(QStringLiteral("O'Hara"));
        QTest::mouseClick(w->boton_aceptar, Qt::LeftButton);

        // The counter moves on acceptance, from 0 to 1, and the label keeps the number that was
        // printed.
        QCOMPARE(contador(), 1);
        QCOMPARE(w->Label_NuFactura->text(), QStringLiteral("1"));
        Recordset c = Consultar(QStringLiteral("SELECT * FROM clientes"));
        QCOMPARE(c.RecordCount(), 1);
        QCOMPARE(c.texto(QStringLiteral("cedulapk")), QStringLiteral("V-12345678"));
        QCOMPARE(c.texto(QStringLiteral("nombre")), QStringLiteral("O'Hara"));
        // Rows come in the order they were staged. In each, "iva" is the line's rate, 16 for A1
        // and 0 for the exempt E1, while "iva_final" and "total" are figures of the whole
        // quotation, which is why the second row still carries 4 and 79.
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
        // The open lines are used up by the acceptance, while the grid below goes on showing them;
        // the two checks together keep the screen and the table from being confused.
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 0);
        QCOMPARE(sesion().ModoFiscalUsuario, 1);
        QCOMPARE(w->DataGrid1->model()->rowCount(), 2); // the printed lines stay in view
        QVERIFY(!w->Frame5->isVisible());
        // The report viewer is looked up among the open windows, and its absence is checked before
        // it is asked which report it shows.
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
        // The total of 166 is local money whatever the mode, so it is divided by the rate in both:
        // 166 / 40 = 4,15. With a rate of 0 there is nothing to divide by and the box stays empty.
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
        // New goes before the lines are added, because it deletes the user's quotation lines. They
        // are written directly so that both modes start from the same local amounts; entered
        // through the window, mode 1 would multiply them by the rate.
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        // 100 taxed and 50 exempt, written as local money
        cotizacion::AgregarLinea(QStringLiteral("14"),
                                 Consultar(QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto='A1'"))
                                     .entero(QStringLiteral("id_producto")),
                                 10, {10, 100}, 1);
        cotizacion::AgregarLinea(QStringLiteral("14"),
                                 Consultar(QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto='E1'"))
                                     .entero(QStringLiteral("id_producto")),
                                 1, {50, 50}, 1);
        QTest::mouseClick(w->boton_cobrar, Qt::LeftButton);
        QVERIFY(w->Frame5->isVisible());
        QCOMPARE(w->Tex_mt->text(), totales::FormatoMoneda(166));
        QCOMPARE(w->Text_ValorF->text(), esperado);
    }

    // A failure half-way keeps nothing: no customer, the counter as it was, the lines still there. The
    // cashier is told what failed in the program's words, or in those a trigger wrote for the user.
    void aceptarFallidoNoGuardaNada_data()
    {
        QTest::addColumn<QString>("falla"); // what the trigger does
        QTest::addColumn<QString>("dicho"); // part of the box's text
        // SQLSTATE 45000 is the state set aside for conditions raised by a trigger's own author,
        // so its text is shown to the cashier as written. The other row uses a table that does not
        // exist; the server accepts such a trigger and fails when it runs, and its error must be
        // reworded.
        QTest::newRow("escrito para el usuario") << "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'"
                                                 << "no se guardó nada: falla";
        QTest::newRow("el servidor rechaza") << "INSERT INTO tq_no_existe VALUES (1)"
                                             << "no se guardó nada: A la base de datos le falta una tabla";
    }
    void aceptarFallidoNoGuardaNada()
    {
        QFETCH(QString, falla);
        QFETCH(QString, dicho);
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        linea(w, QStringLiteral("A1"));
        // a staging row the table refuses: the trigger stands in for a failure after the counter moved
        soporte::comoPropietario(QStringLiteral("CREATE TRIGGER falla_rpt BEFORE INSERT ON rpt_facturas FOR EACH ROW ") + falla);
        QTest::mouseClick(w->boton_cobrar, Qt::LeftButton);
        w->Text_Datos[0]->setText(QStringLiteral("1"));
        QTest::mouseClick(w->boton_aceptar, Qt::LeftButton);
        // Dropped before the first check, because a check that fails leaves the method at once,
        // and a trigger left behind would make later tests that stage a report fail too.
        soporte::comoPropietario(QStringLiteral("DROP TRIGGER falla_rpt"));
        QVERIFY2(m_guion->ultima().texto.contains(dicho), qPrintable(m_guion->ultima().texto));
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        QCOMPARE(contador(), 0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM clientes")), 0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta WHERE sesion = -1")), 1);
        // The panel stays open with what was typed, so the cashier can try again without entering
        // the customer anew.
        QVERIFY(w->Frame5->isVisible());
        QCOMPARE(w->Text_Datos[0]->text(), QStringLiteral("1"));
    }

    // ---- the panels no control opens, and the procedures nothing runs ----

    void pasarPorCobrar_data()
    {
        // "contadores" fills the invoice counter's table: with no row the first number is 1, and
        // with several the highest counts, so 3 and 7 give 8. Answering No leaves the panel closed
        // and the number box empty.
        QTest::addColumn<QList<int>>("contadores");
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("numero");
        QTest::newRow("sin contador") << QList<int>{} << true << "1";
        QTest::newRow("3 y 7") << QList<int>{3, 7} << true << "8";
        QTest::newRow("no") << QList<int>{3} << false << "";
    }
    void pasarPorCobrar()
    {
        QFETCH(QList<int>, contadores);
        QFETCH(bool, si);
        QFETCH(QString, numero);
        soporte::vaciar({QStringLiteral("nu_facturaporcobrar")});
        for (int n : contadores)
            Ejecutar(QStringLiteral("INSERT INTO nu_facturaporcobrar (numero) VALUES (?)"), {n});
        Form_cotizacion *w = abrir();
        m_guion->responder(si);
        // Called directly, as no control leads to it. The leading space in the question checked
        // below is part of the text.
        w->PasarPorCobrar();
        QCOMPARE(m_guion->ultima().texto, QStringLiteral(" Esta usted seguro de pasar esta cuenta a Facturas por Cobrar"));
        QCOMPARE(m_guion->ultima().titulo, QStringLiteral("FACTURAS POR COBRAR"));
        QCOMPARE(w->Frame_porcobrar->isVisible(), si);
        QCOMPARE(w->Text_nfacporcobrar->text(), numero);
    }

    // The open lines become an invoice on credit, the same document the shop stores: new from the
    // counter, or added to one owed already. Its head is in dollars, as every head of an invoice on
    // credit: 2 x 10 taxed and 1 x 50 exempt at 40 are 0,50 + 1,25, IVA 0,08 -> $1,83. The flat copies
    // keep the quotation's figures in local money (70 + 3,20).
    void facturaPorCobrar_data()
    {
        // "anexar" is what goes in the box for adding to an existing invoice. Empty or 0 means a
        // new one, so 5 becomes 6. With 4 the lines join that invoice, the counter stays at 5, and
        // the head grows from 100 to 101,83.
        QTest::addColumn<QString>("anexar");
        QTest::addColumn<bool>("cabeceraPrevia");
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("contadorFinal");
        QTest::addColumn<double>("total");
        QTest::newRow("nueva") << "" << false << 6 << 6 << 1.83;
        QTest::newRow("anexar con cero") << "0" << false << 6 << 6 << 1.83;
        QTest::newRow("anexar a una existente") << "4" << true << 4 << 5 << 101.83;
    }
    void facturaPorCobrar()
    {
        QFETCH(QString, anexar);
        QFETCH(bool, cabeceraPrevia);
        QFETCH(int, numero);
        QFETCH(int, contadorFinal);
        QFETCH(double, total);
        soporte::vaciar({QStringLiteral("nu_facturaporcobrar"), QStringLiteral("facturasporcobrar"),
                         QStringLiteral("facturas_fpc"), QStringLiteral("ventas")});
        Ejecutar(QStringLiteral("INSERT INTO nu_facturaporcobrar (numero) VALUES (5)"));
        // The stored head starts with 100 in "total" but 2,5 in "totaldivisa", so the two sums can
        // be told apart: each must grow by 1,83, to 101,83 and 4,33.
        if (cabeceraPrevia)
            Ejecutar(
                QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc) "
                               "VALUES ('2024-05-01', 'V-123', 90, 10, 100, '14', 2.5, 4)"));
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        linea(w, QStringLiteral("A1"), QStringLiteral("2"));
        linea(w, QStringLiteral("E1"));
        m_guion->responder(true);
        w->PasarPorCobrar();
        // Typed in lower case with spaces around and inside; the lines, the head, the sales and
        // the customer must all carry V-123.
        w->Text_Datos_PorCobrar[0]->setText(QStringLiteral(" v-12 3"));
        w->Text_Datos_PorCobrar[1]->setText(QStringLiteral("O'Hara"));
        w->Text_fpc->setText(anexar);
        QTest::mouseClick(w->botonctaporcobrar, Qt::LeftButton);

        QCOMPARE(m_guion->llamadas().size(), 1); // only the question
        QCOMPARE(contador(), 0); // the quotation counter is not the invoice's
        QCOMPARE(filas(QStringLiteral("SELECT MAX(numero) AS n FROM nu_facturaporcobrar")), contadorFinal);
        // Ordered by code, so A1 is read first and E1 after MoveNext. "subtotal" and "iva_ind2"
        // belong to the line (20 and 3,20), while "sub_final" and "iva_final" repeat the whole
        // document (70 and 3,20).
        Recordset l = Consultar(QStringLiteral("SELECT * FROM facturasporcobrar ORDER BY cod_producto"));
        QCOMPARE(l.RecordCount(), 2);
        QCOMPARE(int(l.entero(QStringLiteral("nu_factura"))), numero);
        QCOMPARE(l.texto(QStringLiteral("cedula")), QStringLiteral("V-123"));
        QCOMPARE(l.texto(QStringLiteral("nombre")), QStringLiteral("O'Hara"));
        QCOMPARE(l.texto(QStringLiteral("cod_producto")), QStringLiteral("A1"));
        QCOMPARE(l.numero(QStringLiteral("subtotal")), 20.0);
        QCOMPARE(l.numero(QStringLiteral("iva_ind2")), 3.2);
        QCOMPARE(l.numero(QStringLiteral("sub_final")), 70.0);
        QCOMPARE(l.numero(QStringLiteral("iva_final")), 3.2);
        l.MoveNext();
        QCOMPARE(l.numero(QStringLiteral("exento")), 50.0);
        QCOMPARE(l.numero(QStringLiteral("iva_ind2")), 0.0);
        Recordset c = Consultar(QStringLiteral("SELECT * FROM facturas_fpc WHERE nu_fpc = ?"), {numero});
        QCOMPARE(c.RecordCount(), 1);
        QCOMPARE(c.numero(QStringLiteral("total")), total);
        QCOMPARE(c.texto(QStringLiteral("cedula")), QStringLiteral("V-123"));
        QCOMPARE(c.numero(QStringLiteral("totaldivisa")), cabeceraPrevia ? 4.33 : total);
        // The date and subtotal are checked for a new head only: one that was there already has
        // its own date and a subtotal that was not zero.
        if (!cabeceraPrevia) {
            QCOMPARE(c.valor(QStringLiteral("fecha")).toDate(), QDate(2024, 5, 6));
            QCOMPARE(c.numero(QStringLiteral("subtotal")), 1.75);
        }
        // its lines are the document's, as the shop's: what the instalments, the recall and the
        // summaries read, each with the rate it was sold at
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM ventas WHERE id_tpv = 2 AND nu_factura = ? AND por_iva = 16 "
                                      "AND cedula = 'V-123'"),
                       {numero}),
                 2);
        // Unlike a quotation, an invoice on credit takes goods out of stock: 100 - 2 for A1 and,
        // below, 100 - 1 for E1.
        QCOMPARE(Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = 'A1'"))
                     .numero(QStringLiteral("cantidad")),
                 98.0);
        QCOMPARE(Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = 'E1'"))
                     .numero(QStringLiteral("cantidad")),
                 99.0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE cedulapk = 'V-123'")), 1);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 0);
        // The window ends closed to further entry, with the panel hidden and the quantity box
        // disabled, while the grid keeps the two lines in view although temp_venta is already
        // empty.
        QVERIFY(!w->Frame_porcobrar->isVisible());
        QVERIFY(w->Command2->isEnabled());
        QVERIFY(!w->Text_cantidad->isEnabled());
        QCOMPARE(w->DataGrid1->model()->rowCount(), 2);
    }

    // The invoice on credit is stored in cents of dollars: its head's figures when new (507,03 at 40 is
    // $12,68; the total the window showed, 588,15, is $14,70, so the IVA is $2,02) and when its lines are
    // added to a head already stored.
    void porCobrarEnCentimos()
    {
        soporte::vaciar(
            {QStringLiteral("nu_facturaporcobrar"), QStringLiteral("facturasporcobrar"), QStringLiteral("facturas_fpc")});
        Ejecutar(QStringLiteral("INSERT INTO nu_facturaporcobrar (numero) VALUES (5)"));
        // The small amounts are chosen because 0.1 and 0.2 have no exact form in a double: adding
        // to them without rounding leaves a tail that the comparison below would catch.
        Ejecutar(QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc) "
                                "VALUES ('2024-05-01', 'V-123', 0.1, 0.2, 0.3, '14', 0.1, 4)"));
        producto(QStringLiteral("X1"), QStringLiteral("MESA"), 507.03);
        // Stores one invoice from a window of its own, closed at the end so that the next call
        // starts afresh. An empty argument makes a new invoice; a number adds the line to that
        // one.
        const auto guardar = [&](const QString &anexar) {
            Form_cotizacion *w = abrir();
            QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
            linea(w, QStringLiteral("X1"));
            m_guion->responder(true);
            w->PasarPorCobrar();
            w->Text_Datos_PorCobrar[0]->setText(QStringLiteral("V-123"));
            w->Text_fpc->setText(anexar);
            QTest::mouseClick(w->botonctaporcobrar, Qt::LeftButton);
            w->close();
        };
        guardar(QString());
        guardar(QStringLiteral("4"));
        const struct {
            // The IVA is the rounded total less the rounded subtotal, 14,70 - 12,68 = 2,02, so the
            // three figures always add up; converting 81,12 by itself would give 2,03. Invoice 4
            // adds the same amounts to its own: 0,10 + 12,68, 0,20 + 2,02 and 0,30 + 14,70.
            int numero;
            double subtotal, iva, total;
        } esperadas[] = {{6, 12.68, 2.02, 14.70}, {4, 12.78, 2.22, 15.00}};
        for (const auto &e : esperadas) {
            const Recordset c = Consultar(QStringLiteral("SELECT * FROM facturas_fpc WHERE nu_fpc = ?"), {e.numero});
            QCOMPARE(c.RecordCount(), 1);
            const std::pair<const char *, double> cifras[] = {{"subtotal", e.subtotal}, {"iva", e.iva}, {"total", e.total}};
            for (const auto &[columna, valor] : cifras) {
                const double guardado = c.numero(QLatin1String(columna));
                // Compared with == on purpose: QCOMPARE allows doubles a small difference and
                // would let 0.30000000000000004 pass for 0.3. The message prints 17 digits so that
                // such a tail can be seen.
                QVERIFY2(guardado == valor,
                         qPrintable(QStringLiteral("%1 %2: %3").arg(e.numero).arg(columna).arg(guardado, 0, 'g', 17)));
            }
        }
    }

    // A failure keeps nothing and leaves the panel open with the lines: the server refusing the
    // invoice, or a number to add the lines to that does not read whole as one an invoice could carry
    // (refused naming the box, so no line goes to another invoice).
    void facturaPorCobrarFallida_data()
    {
        QTest::addColumn<QString>("anexar");
        QTest::addColumn<bool>("servidor"); // the server refuses the invoice's head
        QTest::newRow("el servidor rechaza") << "" << true;
        // Each text would yield a number to a reader that stopped early, dropped the sign or the
        // decimals, or accepted an exponent, and the last one does not fit in 32 bits. Reading
        // 12abc as 12, for instance, would send the lines to invoice 12.
        for (const char *t : {"12abc", "-5", "2,5", "1e3", "99999999999"})
            QTest::newRow(t) << QString::fromLatin1(t) << false;
    }
    void facturaPorCobrarFallida()
    {
        QFETCH(QString, anexar);
        QFETCH(bool, servidor);
        soporte::vaciar(
            {QStringLiteral("nu_facturaporcobrar"), QStringLiteral("facturasporcobrar"), QStringLiteral("facturas_fpc")});
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        linea(w, QStringLiteral("A1"));
        m_guion->responder(true);
        w->PasarPorCobrar();
        w->Text_Datos_PorCobrar[0]->setText(QStringLiteral("V-9"));
        w->Text_fpc->setText(anexar);
        // The failure is placed on the head of the invoice, after the window has accepted the
        // data, so whatever was written before it has to be undone by the server.
        if (servidor)
            soporte::comoPropietario(QStringLiteral("CREATE TRIGGER falla_fpc BEFORE INSERT ON facturas_fpc FOR EACH ROW "
                                                    "INSERT INTO tq_no_existe VALUES (1)"));
        QTest::mouseClick(w->botonctaporcobrar, Qt::LeftButton);
        // Removed before any check can end the test, so the trigger does not outlive it.
        if (servidor)
            soporte::comoPropietario(QStringLiteral("DROP TRIGGER falla_fpc"));
        // Two boxes: the question PasarPorCobrar asks, then the error.
        QCOMPARE(m_guion->llamadas().size(), 2);
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        // the server's refusal in the program's words: its own name the table that is missing
        const QString dicho =
            servidor ? QStringLiteral("A la base de datos le falta una tabla") : QStringLiteral("«Anexar a Factura»");
        QVERIFY2(m_guion->ultima().texto.contains(dicho), qPrintable(m_guion->ultima().texto));
        QVERIFY(w->Frame_porcobrar->isVisible());
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM facturasporcobrar")), 0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM facturas_fpc")), 0);
        // The counter's table was emptied at the start, so a number taken for the failed invoice
        // would appear here as a row.
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM nu_facturaporcobrar")), 0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM clientes")), 0);
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta WHERE sesion = -1")), 1);
        // The stock is back at, or never left, the 100 that init() set.
        QCOMPARE(Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = 'A1'"))
                     .numero(QStringLiteral("cantidad")),
                 100.0);
    }

    void clientePorCobrar()
    {
        Ejecutar(QStringLiteral(
            "INSERT INTO clientes (cedulapk, nombre, direccionh, tlfcasa) VALUES ('V-55', 'ANA', 'CALLE 1', '0212')"));
        Form_cotizacion *w = abrir();
        m_guion->responder(true);
        w->PasarPorCobrar();
        // Enter in the first box looks the customer up; an unknown one moves on
        teclear(w->Text_Datos_PorCobrar[0], QStringLiteral("V-9"));
        enter(w->Text_Datos_PorCobrar[0]);
        QVERIFY(w->Text_Datos_PorCobrar[1]->hasFocus());
        teclear(w->Text_Datos_PorCobrar[0], QStringLiteral("V-55"));
        enter(w->Text_Datos_PorCobrar[0]);
        QCOMPARE(w->Text_Datos_PorCobrar[2]->text(), QStringLiteral("CALLE 1"));
        QVERIFY(w->botonctaporcobrar->hasFocus());
        // the search frame: by cédula, the pick reads the cédula column
        for (QLineEdit *c : w->Text_Datos_PorCobrar)
            c->clear();
        QTest::mouseClick(w->Image3, Qt::LeftButton);
        QVERIFY(w->Frame_BusquedaCliente2->isVisible());
        QCOMPARE(w->BuscarPor2->currentText(), QStringLiteral("Cédula"));
        // Two digits are enough: the text is looked for inside V-55. This list is checked without
        // retrying, so it has to be filled by the time the typing ends.
        QTest::keyClicks(w->Palabra2, QStringLiteral("55"));
        QCOMPARE(w->RejaConsulta2->model()->rowCount(), 1);
        // The second column is made current and then clicked, although the cédula is what has to
        // reach the box; taking the cell under the pointer would put something else there.
        w->RejaConsulta2->setCurrentIndex(w->RejaConsulta2->model()->index(0, 1));
        QTest::mouseClick(w->RejaConsulta2->viewport(), Qt::LeftButton, {},
                          w->RejaConsulta2->visualRect(w->RejaConsulta2->model()->index(0, 1)).center());
        QCOMPARE(w->Text_Datos_PorCobrar[0]->text(), QStringLiteral("V-55"));
        QCOMPARE(w->Text_Datos_PorCobrar[1]->text(), QStringLiteral("ANA"));
        QVERIFY(!w->Frame_BusquedaCliente2->isVisible());
        QVERIFY(w->Text_fpc->hasFocus());
    }

    // Stored quotations are listed by customer or number, highest first; a pick brings code, price and
    // quantity of its lines into the quotation (a product gone from the catalogue is left out).
    void recuperarCotizacion()
    {
        soporte::vaciar({QStringLiteral("cotizaciones"), QStringLiteral("cotizaciones_pc")});
        // Numbers 3, 12 and 13 let the order and both filters be checked: customer V-1 has 12 and
        // 3, highest first, and the text 1 in the number box finds 13 and 12 but not 3. Quotation
        // 13 has a head and no lines.
        Ejecutar(QStringLiteral("INSERT INTO cotizaciones_pc (nu_cotizacion, fecha, cedula, subtotal, iva, total) VALUES "
                                "(3, '2024-01-02', 'V-1', 10, 1.6, 11.6), (12, '2024-01-03', 'V-1', 27, 4.32, 31.32), "
                                "(13, '2024-01-04', 'V-2', 0, 0, 0)"));
        // The price in quotation 12 is 9, while the catalogue says 10: the line brought back must
        // keep 9, for 3 x 9 = 27. GONE is not in the catalogue.
        Ejecutar(QStringLiteral("INSERT INTO cotizaciones (nu_cotizacion, cod_producto, precio, cantidad) VALUES "
                                "(12, 'A1', 9, 3), (12, 'GONE', 5, 1), (3, 'A1', 10, 1)"));
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        w->Frame_cotizaciones->show();
        QTest::keyClicks(w->Text_ccotizacion, QStringLiteral("V-1"));
        // Kept across the searches below, so the window has to refill this same model and not put
        // another in its place.
        auto *m = w->DataGrid_cotizaciones->model();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("12"));
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NºCotización"));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("CI/RIF"));
        QTest::keyClicks(w->Text_nu_cotizacion, QStringLiteral("1"));
        QCOMPARE(m->rowCount(), 2); // 13, 12
        // Row 1 of the list 13, 12 is quotation 12. The click lands on the fourth column, and the
        // number still has to be taken from the row.
        QTest::mouseClick(w->DataGrid_cotizaciones->viewport(), Qt::LeftButton, {},
                          w->DataGrid_cotizaciones->visualRect(m->index(1, 3)).center());
        QVERIFY(!w->Frame_cotizaciones->isVisible());
        Recordset t = Consultar(QStringLiteral("SELECT * FROM temp_venta"));
        QCOMPARE(t.RecordCount(), 1);
        QCOMPARE(t.numero(QStringLiteral("precio")), 9.0);
        QCOMPARE(t.numero(QStringLiteral("cantidad")), 3.0);
        QCOMPARE(t.numero(QStringLiteral("subtotal")), 27.0);
        QCOMPARE(int(t.entero(QStringLiteral("sesion"))), -1);
        QCOMPARE(t.texto(QStringLiteral("id_usuario")), QStringLiteral("14"));
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        QCOMPARE(w->label_subtotal->text(), totales::FormatoMoneda(27));
        // a quotation with no lines adds nothing, and the panel still closes
        w->Frame_cotizaciones->show();
        w->Text_nu_cotizacion->setText(QStringLiteral("13"));
        QTest::mouseClick(w->DataGrid_cotizaciones->viewport(), Qt::LeftButton, {},
                          w->DataGrid_cotizaciones->visualRect(m->index(0, 0)).center());
        // Still the one line from quotation 12: an empty quotation neither adds to the open lines
        // nor takes them away.
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 1);
        QVERIFY(!w->Frame_cotizaciones->isVisible());
    }

    // A quotation's line and payment are written outside any transaction: when the link drops after the
    // server stored one and before its answer came, it is never sent again; the window says it may be
    // stored and shows what the server holds.
    void escrituraConRespuestaPerdida_data()
    {
        // The mark is the beginning of the statement whose answer is to be lost; the link watches
        // the traffic for these bytes.
        QTest::addColumn<QByteArray>("marca");
        QTest::newRow("linea") << QByteArray("INSERT INTO temp_venta");
        QTest::newRow("pago") << QByteArray("INSERT INTO temp_pagos");
    }
    void escrituraConRespuestaPerdida()
    {
        QFETCH(QByteArray, marca);
        const bool pago = marca.contains("temp_pagos");
        // The program is connected through this link, which stands in front of the server's real
        // port. The link is declared before the connection that uses it, and is therefore
        // destroyed after it.
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(enlace);
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        m_guion->limpiar();
        // Armed only once the window is open and New has run, so that none of their statements can
        // set it off; what comes next is the one write under test.
        enlace.armar(marca, soporte::EnlaceConFallas::Falla::Cortar);
        if (pago) {
            w->Tex_mt->setText(totales::FormatoMoneda(100));
            w->LlenarModosPago();
            w->Combo_ModoPago->setCurrentText(QStringLiteral("Efectivo"));
            w->Text_Monto->setText(QStringLiteral("40"));
            // AgregarPago takes the key by reference, so it needs a variable; 13 is Enter, the one
            // key that registers a payment.
            int enter = 13;
            protegido([&] { w->AgregarPago(enter); }); // as the box's Enter runs it
        } else {
            m_guion->responder(true); // more than the stock: go on
            linea(w, QStringLiteral("A1"), QStringLiteral("2"));
        }
        // Without this the test could pass with the link never cut, and would prove nothing.
        QVERIFY(enlace.disparada());
        // One row and no other count will do: 0 would mean the write never reached the server, and
        // 2 that it was sent again after the cut.
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(pago ? "temp_pagos" : "temp_venta")), 1);
        QVERIFY2(m_guion->ultima().texto.contains(QStringLiteral("no se sabe si quedó guardado")),
                 qPrintable(m_guion->textos().join(u'|')));
    }

    // Payments against the quotation's total of 100,00 at a rate of 40; steps "mode|amount".
    void agregarPago_data()
    {
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<QString>("montos"); // stored, in order
        QTest::addColumn<QString>("vuelto");
        QTest::addColumn<QString>("pagado");
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QString>("mensaje");
        // What is stored is limited to what is still owed. 150 against 100 stores 100 and gives 50
        // in change; 3 in "Divisa" at 40 are 120, stored as 100 with 20 in change. While something
        // is owed the change box stays empty and the accept button disabled.
        const QString cero = totales::FormatoMoneda(0), cien = totales::FormatoMoneda(100);
        QTest::newRow("exacto") << QStringList{"Efectivo|100"} << "100" << cero << cien << true << "";
        QTest::newRow("de mas") << QStringList{"Efectivo|150"} << "100" << totales::FormatoMoneda(50) << cien << true << "";
        QTest::newRow("en partes") << QStringList{"Efectivo|60", "Débito|40"} << "60,40" << cero << cien << true << "";
        QTest::newRow("falta") << QStringList{"Efectivo|60"} << "60"
                               << "" << totales::FormatoMoneda(60) << false << "";
        QTest::newRow("divisa a la tasa") << QStringList{"Divisa|2"} << "80"
                                          << "" << totales::FormatoMoneda(80) << false << "";
        QTest::newRow("divisa de mas") << QStringList{"Divisa|3"} << "100" << totales::FormatoMoneda(20) << cien << true << "";
        QTest::newRow("con coma") << QStringList{"Efectivo|0,5"} << "0.5"
                                  << "" << totales::FormatoMoneda(0.5) << false << "";
        QTest::newRow("modo desconocido") << QStringList{"Nada|10"} << ""
                                          << ""
                                          << "" << false << "Debe seleccionar un modo de pago";
        QTest::newRow("negativo") << QStringList{"Efectivo|-5"} << ""
                                  << ""
                                  << "" << false << QString::fromUtf8("El valor de «Monto» no puede ser negativo.");
        QTest::newRow("de nada") << QStringList{"Efectivo|0"} << ""
                                 << ""
                                 << "" << false << QString::fromUtf8("El valor de «Monto» debe ser mayor que cero.");
        QTest::newRow("milesimas") << QStringList{"Efectivo|0,001"} << ""
                                   << ""
                                   << "" << false << QString::fromUtf8("El valor de «Monto» admite a lo sumo 2 decimales.");
        // A third part in a step stands for a key other than Enter: nothing is stored and nothing
        // is said.
        QTest::newRow("otra tecla") << QStringList{"Efectivo|10|tab"} << ""
                                    << ""
                                    << "" << false << "";
    }
    void agregarPago()
    {
        QFETCH(QStringList, pasos);
        QFETCH(QString, montos);
        QFETCH(QString, vuelto);
        QFETCH(QString, pagado);
        QFETCH(bool, aceptar);
        QFETCH(QString, mensaje);
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        // a payment of the user's open sale is neither counted nor touched
        Ejecutar(QStringLiteral(
            "INSERT INTO temp_pagos (nu_factura, monto, id_usuario, id_modopago, sesion) VALUES (1, 70, 14, 2, 0)"));
        // The total is written by hand because no line is entered here; the payments are measured
        // against the figure in this box.
        w->Tex_mt->setText(totales::FormatoMoneda(100));
        w->Text_Datos[0]->setText(QStringLiteral("123"));
        // Disabled beforehand, so that finding it enabled at the end can only be the work of the
        // payments.
        w->boton_aceptar->setEnabled(false);
        w->LlenarModosPago();
        QCOMPARE(w->Combo_ModoPago->count(), 8);
        for (const QString &p : pasos) {
            const QStringList partes = p.split(u'|');
            w->Combo_ModoPago->setCurrentText(partes.at(0));
            w->Text_Monto->setText(partes.at(1));
            // Int, and not Qt::Key_Return, because the method compares with character code 13 and
            // takes its argument by reference.
            int tecla = partes.size() > 2 ? int(Qt::Key_Tab) : 13;
            w->AgregarPago(tecla);
        }
        QStringList guardados;
        // Session -1 leaves out the payment planted above, and id_pago gives the order of entry,
        // so "60,40" also checks the sequence. Each payment must carry the cédula, built as V-123
        // from the letter and the number box.
        for (Recordset r = Consultar(QStringLiteral("SELECT monto, cedula FROM temp_pagos WHERE sesion = -1 ORDER BY id_pago"));
             !r.eof(); r.MoveNext()) {
            guardados << QString::number(r.numero(QStringLiteral("monto")));
            QCOMPARE(r.texto(QStringLiteral("cedula")), QStringLiteral("V-123"));
        }
        QCOMPARE(guardados.join(u','), montos);
        QCOMPARE(w->Text_Vuelto->text(), vuelto);
        QCOMPARE(w->Text_Pagado->text(), pagado);
        QCOMPARE(w->boton_aceptar->isEnabled(), aceptar);
        QCOMPARE(m_guion->textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (!mensaje.isEmpty())
            QCOMPARE(m_guion->ultima().titulo, QStringLiteral("Falta Datos"));
        // BorrarPagos takes the quotation's payments only
        w->BorrarPagos();
        // The one left is the payment of the open sale. With the quotation's payments gone the
        // total is owed again, so the accept button goes off.
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) AS n FROM temp_pagos")), 1);
        QVERIFY(!w->boton_aceptar->isEnabled());
    }

    // Lines of a procedure or of an invoice on credit brought in; the invoice also listed in the grid.
    void cargarLineas()
    {
        soporte::vaciar(
            {QStringLiteral("procedimientos"), QStringLiteral("procedimientos_pc"), QStringLiteral("facturasporcobrar")});
        // Procedure 7 prices A1 at 8 against 10 in the catalogue, and the credit invoice below
        // prices E1 at 45 against 50, so the totals tell whether the stored prices were the ones
        // brought in.
        Ejecutar(QStringLiteral("INSERT INTO procedimientos (nu_procedimiento, cod_producto, precio, cantidad) VALUES (7, 'A1', "
                                "8, 2), (8, 'E1', 50, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO procedimientos_pc (nu_procedimiento, procedimiento, total) VALUES (7, 'LIMPIEZA', "
                                "16), (8, 'PINTURA', 50)"));
        Ejecutar(QStringLiteral("INSERT INTO facturasporcobrar (nu_factura, cod_producto, descripcion, precio, cantidad) VALUES "
                                "(4, 'E1', 'AGUA', 45, 2)"));
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        // The two searches read the same box: one looks for the text in the name, the other takes
        // it as the number.
        w->Text_BuscarProcedimiento->setText(QStringLiteral("PINT"));
        w->BuscarProcedimientoNombre();
        QCOMPARE(w->Grid_Procedimientos->model()->rowCount(), 1);
        QCOMPARE(w->Grid_Procedimientos->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NºProcedimiento"));
        w->Text_BuscarProcedimiento->setText(QStringLiteral("7"));
        w->BuscarProcedimientoNumero();
        QCOMPARE(w->Grid_Procedimientos->model()->index(0, 1).data().toString(), QStringLiteral("LIMPIEZA"));

        w->Frame_Procedimientos->show();
        w->Text_NuProcedimiento->setText(QStringLiteral("7"));
        w->CargarProcedimiento();
        QVERIFY(!w->Frame_Procedimientos->isVisible());
        QCOMPARE(w->label_subtotal->text(), totales::FormatoMoneda(16));

        // the credit-invoice grid names the invoice; mode 1 lists it, any other copies it
        Recordset numeros = Consultar(QStringLiteral("SELECT 4 AS numero"));
        auto *modelo = new ModeloRecordset(w);
        modelo->fijar(numeros);
        w->Grid_PorCobrar->setModel(modelo);
        w->Grid_PorCobrar->setCurrentIndex(modelo->index(0, 0));
        // Mode 1 only shows the invoice: the grid has its single line, the one loaded from the
        // procedure drops out of view, and FacturaCargada stays 0.
        w->Text_ModoBusqueda->setText(QStringLiteral("1"));
        w->CargarPorCobrar();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        QCOMPARE(w->DataGrid1->model()->index(0, 0).data().toString(), QStringLiteral("AGUA"));
        QCOMPARE(w->FacturaCargada, 0);
        w->Text_ModoBusqueda->clear();
        // Now the line is copied into the quotation and joins the one from procedure 7. A1 gives
        // 16 x 1,16 = 18,56 and the exempt E1 2 x 45 = 90, so the total is 108,56.
        w->CargarPorCobrar();
        QCOMPARE(w->FacturaCargada, 1);
        QCOMPARE(w->DataGrid1->model()->rowCount(), 2);
        QCOMPARE(w->Label_total->text(), totales::FormatoMoneda(16 * 1.16 + 90));
    }

    void procedimientosSueltos()
    {
        Form_cotizacion *w = abrir();
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        // credit-note mode: No by default; Yes arms it, a new quotation disarms it
        m_guion->responder(false);
        w->ActivarNotaCredito();
        QCOMPARE(w->ModoNotaCredito, 0);
        QVERIFY(m_guion->ultima().noPorDefecto);
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        QCOMPARE(m_guion->ultima().titulo, QStringLiteral("VERIFIQUE EL PROCESO"));
        m_guion->responder(true);
        w->ActivarNotaCredito();
        QCOMPARE(w->ModoNotaCredito, 1);
        QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
        QCOMPARE(w->ModoNotaCredito, 0);

        // commission: an unknown provider changes nothing; a known one takes the discount off the price
        teclear(w->Text_codigo, QStringLiteral("A1"));
        enter(w->Text_codigo);
        w->Text_descuento->setText(QStringLiteral("2"));
        w->Text_Proveedor->setText(QStringLiteral("nadie"));
        // The provider is not in usuarios, so the price in hand stays at 10 although a discount is
        // written; once LUIS exists the same call gives 10 - 2 = 8.
        w->RegistrarComision();
        QCOMPARE(w->PrecioLinea, 10.0);
        soporte::comoPropietario(QStringLiteral("INSERT INTO usuarios (nombre_usuario) VALUES ('LUIS')"));
        w->Text_Proveedor->setText(QStringLiteral("LUIS"));
        w->RegistrarComision();
        QCOMPARE(w->PrecioLinea, 8.0);
        QVERIFY(w->Boton_Procesar->isEnabled());
        // Found by the middle of the name: UI is inside LUIS. The provider box is then cleared, so
        // the name in it afterwards comes from the row chosen in the grid.
        w->Text_BuscarProveedor->setText(QStringLiteral("UI"));
        w->BuscarProveedor();
        QCOMPARE(w->Grid_Proveedores->model()->rowCount(), 1);
        w->Grid_Proveedores->setCurrentIndex(w->Grid_Proveedores->model()->index(0, 0));
        w->Text_Proveedor->clear();
        w->ElegirProveedor();
        QCOMPARE(w->Text_Proveedor->text(), QStringLiteral("LUIS"));
        // The user is taken out by hand because init() does not empty this table, and he would
        // otherwise remain for the tests that follow.
        soporte::comoPropietario(QStringLiteral("DELETE FROM usuarios WHERE nombre_usuario = 'LUIS'"));

        // the amount tooltip and the mark box
        w->Text_Monto->setText(QStringLiteral("1234,5"));
        w->MostrarMonto();
        QCOMPARE(w->Label_Monto->text(), totales::FormatoMoneda(1234.5));
        w->Text_Monto->clear();
        w->MostrarMonto();
        // Asks whether the label was hidden itself; isVisible would also say no when merely the
        // panel around it is closed. The mark box below is checked the same way for that reason.
        QVERIFY(w->Label_Monto->isHidden());
        w->MarcarModificar();
        w->ResaltarMarca();
        QVERIFY(!w->Text_Marca->isHidden());

        // lines printed on the window's printer, the second one centred
        QString texto = QStringLiteral("COTIZACION\r\nGRACIAS");
        qint32 izquierda = 10, arriba = 10;
        qint16 columna = 0;
        w->ImprimirLineas(texto, izquierda, arriba, columna);
        QVERIFY(w->impresoraLineas());
        QCOMPARE(w->impresoraLineas()->lineas(), QStringList({"COTIZACION", "GRACIAS"}));
    }

    void impresora_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("nombre");
        // The setting holds the name, driver and port separated by commas. The name is what comes
        // before the first comma, in capitals, so "hp laser,winspool,Ne01:" gives HP LASER;
        // without commas the whole text is the name, and an empty one stays empty.
        QTest::newRow("nombre, controlador, puerto") << "hp laser,winspool,Ne01:"
                                                     << "HP LASER";
        QTest::newRow("ninguna") << ""
                                 << "";
        QTest::newRow("solo nombre") << "Epson"
                                     << "EPSON";
    }
    void impresora()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, nombre);
        // Set before the window opens, so the value is there whenever the window reads it, and
        // removed at the end so the other tests run without it.
        qputenv("TARVQUEN_DISPOSITIVO", entrada.toUtf8());
        Form_cotizacion *w = abrir();
        QCOMPARE(w->Impresora(), nombre);
        qunsetenv("TARVQUEN_DISPOSITIVO");
    }

    // Two terminals accepting 100 quotations each never print the same number.
    void dosTerminales()
    {
        // Taken before any terminal starts, so that the first one up cannot run through its
        // quotations while the second is still loading. The two must overlap for the test to mean
        // anything.
        Consultar(QStringLiteral("SELECT GET_LOCK(concat(database(), '.carrera'), 10)"));
        QList<std::shared_ptr<QProcess>> terminales;
        // The users differ, so each terminal has its own open lines and staged rows, and what they
        // compete for is the shared counter.
        for (const char *usuario : {"21", "22"}) {
            // A QProcess cannot be copied, so the list holds shared pointers. If a check ends the
            // test early they destroy the processes, which also stops a terminal still running.
            auto p = std::make_shared<QProcess>();
            // What a terminal writes to its error output goes to the test's own, so the reason for
            // a failure is seen, while its standard output stays free for the numbers.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Starts this same executable; the first argument makes it run trabajar instead of the
            // tests, and the other two are the user and the count it reads.
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--terminal"), QString::fromLatin1(usuario), QStringLiteral("100")});
            QVERIFY(p->waitForStarted());
            terminales << p;
        }
        // Both must have reported before the gate opens.
        for (auto &p : terminales) {
            QVERIFY(p->waitForReadyRead(30000));
            QCOMPARE(p->readLine().trimmed(), QByteArray("listo"));
        }
        // From here the two run together.
        Consultar(QStringLiteral("SELECT RELEASE_LOCK(concat(database(), '.carrera'))"));
        QSet<int> numeros;
        int total = 0;
        for (auto &p : terminales) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, "a terminal failed");
            // "listo" was read above, so what remains is the line of numbers. An empty answer
            // would split into one empty piece and count as a single number, and the total of 200
            // would not be met.
            for (const QByteArray &n : p->readAll().trimmed().split(' ')) {
                numeros.insert(n.toInt());
                ++total;
            }
        }
        // The total catches a number that never came and the set one that came twice. With the
        // counter going from 0 to 200 and both ends among the numbers, none was skipped either.
        QCOMPARE(total, 200);
        QCOMPARE(numeros.size(), 200);
        QCOMPARE(contador(), 200);
        QVERIFY(numeros.contains(1) && numeros.contains(200));
    }
};

// Gives the program its two roles: the tests, or, with the argument that dosTerminales passes, one
// terminal running trabajar. The moc file is included below because the class with Q_OBJECT is
// declared in this source file and not in a header.
TQ_TEST_MAIN_TERMINAL(PruebaCotizaciones, trabajar)
#include "test_cotizaciones.moc"
