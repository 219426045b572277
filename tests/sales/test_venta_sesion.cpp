// The shop sales window's life: its load, the numbers it shows, its sale session, and a user's several
// windows keeping their sales apart.
#include "core/caja/Form_AperturaCaja.h"
#include "core/configuracion.h"
#include "core/ventanas.h"
#include "documentos/totales.h"
#include "support/bd_pruebas.h"
#include "support/principal.h"
#include "conductor_venta.h"
#include "venta_prueba.h"
#include "support/controles_cobro.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QTableView>

using namespace venta_prueba;

// Each test opens real sales windows on the test database and reads them through the helpers
// cajero, cobro and ConductorVenta. What the tests share is the database, the session data and
// m_guion, so init sets these up before each test or data row and cleanup closes every window
// after it. A setting that a window must see on loading, such as the access level or a counter, is
// therefore changed before abrirVentana.
class PruebaVentaSesion : public QObject
{
    Q_OBJECT

    GuionDialogos *m_guion = nullptr;

    // The stored count for user 14 leaves out the first window: it is 0 with one window open, 1
    // after the first F5 and 2 after the second. Closing a window lowers it.
    static int contador()
    {
        // The cast is there because QCOMPARE wants both sides of one type, and entero yields a
        // 64-bit value.
        return int(
            Consultar(QStringLiteral("SELECT sesion FROM usuarios WHERE id_usuario = 14")).entero(QStringLiteral("sesion")));
    }
    // Gives the newest window, so call it right after opening one. The list must not be empty,
    // since last() requires an element.
    static Form_venta *ultima() { return Form_venta::instancias().last(); }

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        iniciarSesion();
        reiniciarDatos();
        // Prices are in foreign currency: at the day's rate of 36.53 this product sells at 365.30
        // and the next at 200.92, before tax.
        agregarProducto({QStringLiteral("7591001"), QStringLiteral("ARROZ BLANCO 1KG"), 10});
        agregarProducto({QStringLiteral("7591002"), QStringLiteral("HARINA DE MAIZ"), 5.5});
        m_guion = new GuionDialogos;
    }
    // Qt Test runs this even when the test function has failed, so an early return from a check
    // leaves no window open for the next test.
    void cleanup()
    {
        // The windows go before m_guion is deleted, so the dialog script still exists while they
        // close.
        cerrarVentanas();
        ventanas::cerrarTodas();
        // Objects released with deleteLater die only when their deferred delete event is handled.
        // Sending those events here destroys them now instead of during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_guion;
        m_guion = nullptr;
    }

    void carga()
    {
        Form_venta *w = abrirVentana();
        QCOMPARE(cajero(w).sesion(), 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Gestion de Ventas"));
        QCOMPARE(cajero(w).nombreEmpresa(), QStringLiteral("BODEGA LA ESQUINA, C.A."));
        // The expected text is built with the program's own money format, so the check covers the
        // rate and not the choice of separators.
        QCOMPARE(cajero(w).tasaDelDia(), QStringLiteral("Tasa del Día: ") + totales::FormatoMoneda(36.53));
        QCOMPARE(ConductorVenta(w).venta().tasa(), 36.53);
        QCOMPARE(ConductorVenta(w).venta().porcentajeIva(), 16.0);
        QVERIFY(ConductorVenta(w).venta().catalogoEnDivisa());
        QCOMPARE(cajero(w).tituloFactura(), QStringLiteral("N° de Factura"));
        QCOMPARE(cobro(w).botonFacturar->text(), QStringLiteral("FACTURAR"));
        QCOMPARE(cobro(w).botonNotaEntrega->text(), QStringLiteral("NOTA DE ENTREGA"));
        QCOMPARE(cajero(w).botonBuscarNotas()->toolTip(), QStringLiteral("Buscar NOTA DE ENTREGA"));
        // the seeded counters: invoice 0, delivery note 0, receipt 1
        QCOMPARE(cajero(w).numeroFactura(), QStringLiteral("1"));
        QCOMPARE(cajero(w).numeroNE(), QStringLiteral("1"));
        // The receipt shows its stored number as it is, while the invoice and the delivery note
        // show theirs plus 1.
        QCOMPARE(cajero(w).numeroRecibo(), QStringLiteral("1"));
        QCOMPARE(cajero(w).total(), totales::FormatoMoneda(0));
        // tiles: eight payment modes, six denominations and two blank tiles
        QCOMPARE(cobro(w).medioPago[0]->text(), QStringLiteral("Débito"));
        QCOMPARE(cobro(w).medioPago[7]->text(), QStringLiteral("Zelle"));
        QCOMPARE(cobro(w).billete[0]->text(), QStringLiteral("1"));
        QCOMPARE(cobro(w).billete[5]->text(), QStringLiteral("100"));
        QVERIFY(cobro(w).billete[6]->text().isEmpty());
        // switches of the configuration: no fiscal printer, no dollar total
        for (QAction *a : {cajero(w).menu("rptx"), cajero(w).menu("rptz"), cajero(w).menu("vrp"), cajero(w).menu("fsi_menu"),
                           cajero(w).menu("fno_menu")})
            QVERIFY(!a->isVisible());
        QVERIFY(!cajero(w).recuadroDivisa()->isVisible());
        QVERIFY(!cajero(w).totalDivisaVisible());
        // ready for a sale
        QVERIFY(cajero(w).busqueda()->isEnabled());
        QVERIFY(cajero(w).codigo()->isEnabled());
        QVERIFY(!cajero(w).botonProcesar()->isEnabled());
        QVERIFY(!cajero(w).panelCobro()->isVisible());
        // With a cash shift open the load raises no dialog; turnoCerrado covers the other case.
        QVERIFY(m_guion->llamadas().isEmpty());
    }

    // Only the exact level "Administrador" gets the administrator's controls. The "Administrador
    // Oculto" row guards against a match on the beginning of the text.
    void nivelDeAcceso_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("administrador");
        QTest::newRow("administrador") << "Administrador" << true;
        QTest::newRow("administrador oculto") << "Administrador Oculto" << false;
        QTest::newRow("vendedor") << "Vendedor" << false;
    }
    void nivelDeAcceso()
    {
        QFETCH(QString, nivel);
        QFETCH(bool, administrador);
        sesion().NivelUsuario = nivel;
        Form_venta *w = abrirVentana();
        // Without that level the discount can still be read but not edited, whereas the search
        // buttons and tp_menu disappear.
        QCOMPARE(cajero(w).descuento()->isReadOnly(), !administrador);
        QCOMPARE(cajero(w).botonBuscarFactura()->isVisible(), administrador);
        QCOMPARE(cajero(w).botonBuscarNotas()->isVisible(), administrador);
        QCOMPARE(cajero(w).menu("tp_menu")->isVisible(), administrador);
        // The price frame and mt_menu stay visible at all three levels.
        QVERIFY(cajero(w).marcoPrecios()->isVisible());
        QVERIFY(cajero(w).menu("mt_menu")->isVisible());
    }

    // The fiscal switch saved while the window is open (the maintenance window's parameters) shows or
    // hides X, Z, the memory audit and the credit note at once, not at the window's next opening.
    void interruptorFiscal_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::newRow("administrador") << "Administrador";
        QTest::newRow("vendedor") << "Vendedor";
    }
    void interruptorFiscal()
    {
        QFETCH(QString, nivel);
        sesion().NivelUsuario = nivel;
        Form_venta *w = abrirVentana();
        const auto fiscales = [w](bool visibles) {
            for (const char *nombre : {"rptx", "rptz", "vrp"})
                QVERIFY2(cajero(w).menu(nombre)->isVisible() == visibles, nombre);
            // isHidden looks at the image's own state. isVisible would also be false whenever a
            // parent is hidden, whatever the switch says.
            QCOMPARE(!cobro(w).imagenNotaCredito->isHidden(), visibles);
        };
        fiscales(false);
        // The same window goes through both changes, on and then off, which also leaves the switch
        // off at the end.
        for (int activar : {1, 0}) {
            QVERIFY(soporte::guardarInterruptorFiscal(activar));
            fiscales(activar == 1);
        }
    }

    void numerosDeDocumento_data()
    {
        QTest::addColumn<int>("tipoDocumento");
        // Holds an SQL statement that sets the counter or the orders for the row, run just before
        // the window opens.
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("factura") << 1 << "UPDATE nu_factura SET numero = 41"
                                 << "42"
                                 << "N° de Factura";
        QTest::newRow("factura sin contador") << 1 << "DELETE FROM nu_factura"
                                              << "1"
                                              << "N° de Factura";
        QTest::newRow("pedido 57") << 0 << "INSERT INTO pedidos (id_pedido) VALUES (57)"
                                   << "58"
                                   << "N° de Pedido";
        QTest::newRow("primer pedido") << 0 << "DELETE FROM pedidos"
                                       << "1"
                                       << "N° de Pedido";
    }
    // One field and one title serve two kinds of document: type 1 shows the next invoice, type 0
    // the next order. With order 57 stored the window shows 58, and with no orders it shows 1.
    void numerosDeDocumento()
    {
        QFETCH(int, tipoDocumento);
        QFETCH(QString, preparar);
        // The table is rebuilt with a single row at 0, so the row's UPDATE has exactly one counter
        // to change and its DELETE leaves none.
        Ejecutar(QStringLiteral("DELETE FROM nu_factura"));
        Ejecutar(QStringLiteral("INSERT INTO nu_factura (id_numero, numero, id_usuario) VALUES (1, 0, 13)"));
        Ejecutar(preparar);
        Ejecutar(QStringLiteral("UPDATE nu_entrega SET numero = 7"));
        Ejecutar(QStringLiteral("UPDATE nu_recibo SET numero = 3"));
        sesion().TipoDocumentoUsuario = tipoDocumento;
        Form_venta *w = abrirVentana();
        // QTEST compares with the named column of the current data row, so these two columns need
        // no QFETCH.
        QTEST(cajero(w).numeroFactura(), "numero");
        QTEST(cajero(w).tituloFactura(), "titulo");
        QCOMPARE(cajero(w).numeroNE(), QStringLiteral("8"));
        QCOMPARE(cajero(w).numeroRecibo(), QStringLiteral("3"));
        // a missing invoice counter is created at 0, so the number shown is the next one taken
        const Recordset f = Consultar(QStringLiteral("SELECT numero FROM nu_factura"));
        // In the row that deletes the counter, this one record can only come from the window's
        // load.
        QCOMPARE(f.RecordCount(), 1);
    }

    // With no cash opening stored, the sales window still appears, gives one message and brings up
    // the cash opening form at shift 1.
    void turnoCerrado()
    {
        soporte::vaciar({QStringLiteral("aperturas")});
        Form_venta *w = abrirVentana();
        QVERIFY(w->isVisible());
        QCOMPARE(m_guion->llamadas().size(), 1);
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Debe primero aperturar la caja"));
        QCOMPARE(m_guion->ultima().titulo, QStringLiteral("INICIO DE CAJA"));
        auto *caja = ventanas::abierta<Form_AperturaCaja>(QStringLiteral("Form_AperturaCaja"));
        QVERIFY(caja);
        QCOMPARE(caja->Combo_Turno->currentText(), QStringLiteral("1"));
    }

    void bloqueoYNuevaFactura()
    {
        Form_venta *w = abrirVentana();
        // A line is added first, so that the empty list checked after the new sale proves
        // something was removed.
        cajero(w).agregar(QStringLiteral("7591001"));
        cajero(w).bloquear();
        for (QWidget *c : std::initializer_list<QWidget *>{cajero(w).busqueda(), cajero(w).codigo(), cajero(w).listaProductos(),
                                                           cajero(w).descuento(), cajero(w).cantidad()})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        // only "Nueva Factura" leads back: a new sale, the old lines gone
        cajero(w).nuevo();
        QVERIFY(cajero(w).busqueda()->isEnabled());
        QVERIFY(cajero(w).codigo()->isEnabled());
        QVERIFY(cajero(w).botonSalir()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), cajero(w).busqueda());
        // lineas() covers the stored lines of all windows and the table model only this window's
        // view, so both are checked.
        QVERIFY(lineas().isEmpty());
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 0);
    }

    // The staging rows of other users survive a window's load.
    void staging()
    {
        // Leaves one row for the current user, 14, and one for user 15; the load must remove just
        // the first.
        Ejecutar(QStringLiteral("DELETE FROM rpt_facturas"));
        Ejecutar(QStringLiteral("INSERT INTO rpt_facturas (nu_factura, id_usuario) VALUES ('1', 14), ('2', 15)"));
        abrirVentana();
        const Recordset r = Consultar(QStringLiteral("SELECT id_usuario FROM rpt_facturas"));
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.entero(QStringLiteral("id_usuario")), qint64(15));
    }

    void ventanasDeUnUsuario()
    {
        Form_venta *w0 = abrirVentana();
        cajero(w0).menu("nvva")->trigger(); // F5
        Form_venta *w1 = ultima();
        QVERIFY(w1 != w0);
        QCOMPARE(contador(), 1);
        QCOMPARE(cajero(w1).sesion(), 1);
        QCOMPARE(w1->windowTitle(), QStringLiteral("Gestion de Ventas (1)"));
        // F5 again in the first window: the caption carries the calling window's number plus 1
        cajero(w0).menu("nvva")->trigger();
        Form_venta *w2 = ultima();
        QCOMPARE(contador(), 2);
        QCOMPARE(cajero(w2).sesion(), 2);
        // Two windows can share a caption, so the session number is what tells them apart.
        QCOMPARE(w2->windowTitle(), QStringLiteral("Gestion de Ventas (1)"));

        // the same product in two windows: one line in each
        cajero(w0).agregar(QStringLiteral("7591001"));
        cajero(w1).agregar(QStringLiteral("7591001"), QStringLiteral("2"));
        cajero(w2).agregar(QStringLiteral("7591002"));
        QList<Linea> l = lineas();
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].sesion, 0);
        QCOMPARE(l[0].cantidad, 1.0);
        QCOMPARE(l[1].sesion, 1);
        QCOMPARE(l[1].cantidad, 2.0);
        QCOMPARE(cajero(w0).tablaLineas()->model()->rowCount(), 1);
        // and each window's totals are its own: 1 x 365.30 + 16 % = 423.75; 2 x 365.30 = 730.60 + 116.90 =
        // 847.50; 5.50 x 36.53 = 200.915 priced at 200.92 + 32.15 = 233.07
        for (Form_venta *w : {w0, w1, w2})
            cajero(w).totalizar();
        // Tax is rounded to cents before it is added: 16 % of 365.30 is 58.448, taken as 58.45,
        // which gives 423.75.
        QCOMPARE(cajero(w0).total(), totales::FormatoMoneda(423.75));
        QCOMPARE(cajero(w1).total(), totales::FormatoMoneda(847.5));
        QCOMPARE(cajero(w2).total(), totales::FormatoMoneda(233.07));

        // a new sale in one window leaves the others' lines alone
        cajero(w1).nuevo();
        l = lineas();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].sesion, 0);
        QCOMPARE(l[1].sesion, 2);

        // window 1 closes, F5 in window 0: the counter gives 2 again, which window 2 still holds
        w1->close();
        QCOMPARE(contador(), 1);
        cajero(w0).menu("nvva")->trigger();
        Form_venta *w3 = ultima();
        QCOMPARE(contador(), 2);
        // The test fixes only that the number is free, not which one it is. Sharing number 2 would
        // mix this window's sale with window 2's.
        QVERIFY(cajero(w3).sesion() != 0 && cajero(w3).sesion() != 2);
        // and its load cleared nothing of window 2's sale
        QCOMPARE(lineas().size(), 2);
        QCOMPARE(cajero(w2).tablaLineas()->model()->rowCount(), 1);

        // closing lowers the counter one by one, never below 0
        cerrarVentanas();
        // Three windows close from a counter of 2, so it goes 2, 1, 0 and the last close must
        // leave it at 0.
        QCOMPARE(contador(), 0);
        QVERIFY(Form_venta::instancias().isEmpty());
    }

    // Another terminal of the same user holds its window's number: this program's window passes it by.
    void sesionTomadaEnOtraTerminal()
    {
        AbrirConexion2(); // a second connection stands for the other terminal
        // A MySQL named lock belongs to its connection, and the same connection could take it
        // again, hence the second one. The name joins database, user and session number, and the
        // timeout of 0 returns without waiting.
        ConsultarAux(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.venta.', '14', '.', 0), 0)"));
        Form_venta *w = abrirVentana();
        QCOMPARE(cajero(w).sesion(), 1);
        // The lock would otherwise last as long as the second connection, and later tests expect
        // their first window to get session 0.
        ConsultarAux(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.venta.', '14', '.', 0))"));
    }

    // Asking for the plain name again returns the window already open, while the "#nueva" suffix
    // opens another each time.
    void registro()
    {
        QWidget *a = ventanas::mostrar(QStringLiteral("Form_venta"));
        QVERIFY(qobject_cast<Form_venta *>(a));
        QCOMPARE(ventanas::mostrar(QStringLiteral("Form_venta")), a);
        ventanas::mostrar(QStringLiteral("Form_venta#nueva"));
        ventanas::mostrar(QStringLiteral("Form_venta#nueva"));
        const QList<Form_venta *> todas = Form_venta::instancias();
        QCOMPARE(todas.size(), 3);
        // A set drops duplicates, so a size of 3 proves that no two windows share a session
        // number.
        QSet<int> sesiones;
        for (Form_venta *w : todas)
            sesiones.insert(cajero(w).sesion());
        QCOMPARE(sesiones.size(), 3);
        QCOMPARE(contador(), 2);
    }
};

TQ_TEST_MAIN(PruebaVentaSesion)
#include "test_venta_sesion.moc"
