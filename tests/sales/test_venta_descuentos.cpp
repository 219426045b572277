// The shop sales window's discounts, change of seller, day's rate and credit-note switch, driven as the
// cashier drives them, with a fixed clock.
#include "support/bd_pruebas.h"
#include "core/cifrado.h"
#include "core/inicio/ingreso.h"
#include "sales/vendedor_venta.h"
#include "core/numeros.h"
#include "documentos/totales.h"
#include "support/principal.h"
#include "conductor_venta.h"
#include "venta_prueba.h"
#include "support/controles_cobro.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>
#include <optional>

#include "core/al_evento.h"

using namespace venta_prueba;

namespace {
// The discount password typed in the tests. Tests that need a wrong one use a near miss or its
// first three digits, so a comparison that stopped early or ignored the last digit would be
// caught.
const QString kClave = QStringLiteral("3857");
// Only the beginning of the message: the permitted maximum follows the colon with no space, so a
// row expects kMayor + "10" when max_desc is 10. The check on the box's title uses startsWith for
// the same reason.
const QString kMayor = QStringLiteral("El descuento es mayor al permitido, maximo permitido:");
const QString kSoloAdmin = QStringLiteral("los descuento solo puede aplicarlo el administrador");
const QString kClaveIncorrecta = QStringLiteral("Clave Incorrecta para el descuento");
}

// Drives the sales window through its own controls and then checks three places: the widgets, the
// dialogues recorded by the script in m_guion, and the rows left in the database. Each test, and
// each data row, starts from the session, configuration and two products that init() sets, so a
// test that needs other settings changes them before it opens the window. Answers to dialogues
// must be queued before the action that raises them, because the box is answered inside that
// action. Discounts are followed from the typed value through the password to the price in
// temp_venta, and seller changes from the checkout to the stored document.
class PruebaVentaDescuentos : public QObject
{
    Q_OBJECT

    GuionDialogos *m_guion = nullptr;
    QString m_hash; // kClave as the configuration keeps it

    // Types code and quantity but does not add the line: the cursor is left in the discount box,
    // and the caller decides the discount and calls procesar(). Tests that need a finished line
    // use cajero(w).agregar() instead.
    static void lineaDe(Form_venta *w, const QString &codigo, const QString &cantidad)
    {
        teclear(cajero(w).codigo(), codigo);
        enter(cajero(w).codigo());
        teclear(cajero(w).cantidad(), cantidad);
        enter(cajero(w).cantidad());
    }

    static void usuarioMaria()
    {
        // The rows from id 20 up belong to the tests. Removing them first lets the fixed id 20 be
        // inserted again after another test has used it.
        soporte::comoPropietario(QStringLiteral("DELETE FROM usuarios WHERE id_usuario >= 20"));
        soporte::comoPropietario(
            QStringLiteral("INSERT INTO usuarios (id_usuario, nombre_usuario, login, clave, nivel, estatus, id_tipo, pcobrar) "
                           "VALUES (20, 'Maria', 'maria', ?, 'Vendedor', 'Activo', 1, 1)"),
            {hashClave(QStringLiteral("m1"))});
    }

    // "Cambiar al Vendedor" at the open checkout, with the seller's password.
    void cambiarVendedor(Form_venta *w, const QString &nombre, const QString &clave)
    {
        // The checkout has to be open already, since this clicks its picture of the seller to show
        // the frame with the list.
        QTest::mouseClick(cobro(w).imagenVendedor, Qt::LeftButton);
        cobro(w).vendedores->setFocus();
        cobro(w).vendedores->setEditText(nombre);
        // Queued before the click on accept: that click opens the password box and waits for it,
        // so an answer given afterwards would come too late.
        m_guion->escribir(clave);
        QTest::mouseClick(cobro(w).aceptarVendedor, Qt::LeftButton);
    }

    // A whole-sale discount typed after the password: the label's question answered No.
    void descuentoGlobal(Form_venta *w, bool porcentaje, const QString &clave)
    {
        // The No must be waiting before the label is used. Answering Yes applies the quantity tier
        // at once, as tramosDeLaVenta does; answering No leads to the frame where a password is
        // asked and the discount is typed.
        m_guion->responder(false);
        cajero(w).abrirDescuentoGlobal();
        (porcentaje ? cajero(w).enPorcentaje() : cajero(w).enMonto())->setChecked(true);
        teclear(cajero(w).clave(), clave);
        // With the right password this call also opens the box that asks for the discount, so the
        // caller must have queued its text or a cancel beforehand. With a wrong one it ends in an
        // error and the frame stays.
        cajero(w).aceptarDescuento();
    }

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        // Hashed once for the whole run; init() writes this same value into the configuration
        // before each test, and clavesConLimite() lends it to two users.
        m_hash = hashClave(kClave);
        // the click on the credit-note switch waits this long to be told from a double click
        QApplication::setDoubleClickInterval(30);
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        // The administrator is the starting level because the discount box is locked for the
        // others. A test about another level calls iniciarSesion() again before it opens its
        // window.
        iniciarSesion(QStringLiteral("Administrador"));
        reiniciarDatos();
        // These figures carry the expected prices below: an item discount of up to 10, and sale
        // tiers of 5, 10 and 15 % from 50, 100 and 500 units. The rate of 40 is what tasa()
        // expects to find when nothing is saved.
        soporte::comoPropietario(
            QStringLiteral("UPDATE configuracion SET modo_venta = 0, valor_divisa = 40, max_desc = 10, clavedes = ?, "
                           "cantdesc = 50, cantdesc2 = 100, cantdesc3 = 500, pordesc1 = 5, pordesc2 = 10, pordesc3 = 15"),
            {m_hash});
        // Both products cost 100, so a percentage and an amount of the same figure give the same
        // price, and a discount can be read straight off the result: 10 leaves 90. The stock of
        // 1000 is what the later tests count down from.
        agregarProducto({QStringLiteral("P1"), QStringLiteral("JABON EN POLVO"), 100, QStringLiteral("NO"), 1, 1000});
        agregarProducto({QStringLiteral("P2"), QStringLiteral("CLORO"), 100, QStringLiteral("NO"), 1, 1000});
        // A fresh script for each test, so neither an unused answer nor a recorded box passes from
        // one test to the next.
        m_guion = new GuionDialogos;
    }
    // Qt Test runs this after a failed test too, so windows left open by an early return are
    // closed here. They go before the script, which stays in place while they close.
    void cleanup()
    {
        cerrarVentanas();
        delete m_guion;
        m_guion = nullptr;
    }

    // ---- the item discount ----

    // The value typed into the discount box, the level, the password and "Todos los productos"; then a
    // second line whose box is emptied for Enter and given 5 before "Procesar": only a discount armed
    // for every line applies to it, after the same test of level and limit.
    void descuentoDeLinea_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("clave"); // empty: no frame expected
        QTest::addColumn<bool>("todos");
        QTest::addColumn<bool>("monto"); // "En Monto"
        QTest::addColumn<QString>("luego"); // typed over the box after the password; empty keeps it
        QTest::addColumn<QString>("mensaje"); // the last box shown, empty for none
        QTest::addColumn<double>("precio1"); // -1: no line
        QTest::addColumn<double>("precio2");

        const QString admin = QStringLiteral("Administrador");
        // 10 % of 100 leaves 90 on the first line. The discount was armed for that line alone, so
        // the 5 typed for the second is ignored and it is sold at 100.
        QTest::newRow("10, la clave, una línea") << admin << "10" << kClave << false << false << ""
                                                 << "" << 90.0 << 100.0;
        // Armed for all products: the second line takes the 5 typed into its own box, not the 10
        // of the first, and comes to 95.
        QTest::newRow("10, la clave, todas") << admin << "10" << kClave << true << false << ""
                                             << "" << 90.0 << 95.0;
        QTest::newRow("10 en monto") << admin << "10" << kClave << false << true << ""
                                     << "" << 90.0 << 100.0;
        // Half a point above the maximum of 10. The password frame is not shown at all, so the
        // limit is tested before a password is asked.
        QTest::newRow("10,5 sobre el máximo") << admin << "10.5"
                                              << "" << false << false << "" << kMayor + "10" << -1.0 << -1.0;
        QTest::newRow("0 sin descuento") << admin << "0"
                                         << "" << false << false << ""
                                         << "" << 100.0 << 100.0;
        QTest::newRow("vacío sin descuento") << admin << ""
                                             << "" << false << false << ""
                                             << "" << 100.0 << 100.0;
        // The test puts the 5 in with setText, which works on a read-only box. The refusal
        // therefore comes from the test of the level, not from the lock on the widget.
        QTest::newRow("Gerente con descuento") << "Gerente"
                                               << "5"
                                               << "" << false << false << "" << kSoloAdmin << -1.0 << -1.0;
        QTest::newRow("Gerente sin descuento") << "Gerente"
                                               << ""
                                               << "" << false << false << ""
                                               << "" << 100.0 << 100.0;
        QTest::newRow("clave errónea") << admin << "10"
                                       << "3858" << true << false << "" << kClaveIncorrecta << -1.0 << -1.0;
        // The first three digits of the right password: a correct beginning is refused like any
        // other wrong text.
        QTest::newRow("clave incompleta") << admin << "10" << kClave.left(3) << false << false << "" << kClaveIncorrecta << -1.0
                                          << -1.0;
        // The password was accepted for 10 and the box then raised to 50. The limit is tested
        // again when the line is processed, so an accepted password does not carry a larger
        // discount through.
        QTest::newRow("subido tras la clave")
            << admin << "10" << kClave << true << false << "50" << kMayor + "10" << -1.0 << -1.0;
        // Lowered from 10 to 4 after the password, the line costs 96 and not 90: the value used is
        // the one in the box when the line is processed.
        QTest::newRow("bajado tras la clave") << admin << "10" << kClave << false << false << "4"
                                              << "" << 96.0 << 100.0;
        // the whole text, typed or pasted: no "12abc" read as 12, no negative discount
        const auto rechazo = [](const char *t) {
            // The expected text is built with the same functions the program has for numbers, with
            // the label and the range given here. The rows thus check that the window names the
            // box DESCUENTO and applies the non-negative range, without repeating the wording.
            return MensajeNumero(LeerTecleado(QString::fromLatin1(t), rango::NoNegativo), QStringLiteral("DESCUENTO"),
                                 rango::NoNegativo);
        };
        QTest::newRow("letras") << admin << "12abc"
                                << "" << false << false << "" << rechazo("12abc") << -1.0 << -1.0;
        QTest::newRow("negativo") << admin << "-5"
                                  << "" << false << false << "" << rechazo("-5") << -1.0 << -1.0;
        // 1e309 is beyond the largest double, about 1.8e308, so it has the form of a number but no
        // finite value. It has to be refused like letters.
        QTest::newRow("infinito") << admin << "1e309"
                                  << "" << false << false << "" << rechazo("1e309") << -1.0 << -1.0;
        QTest::newRow("pegado tras la clave")
            << admin << "10" << kClave << false << false << "5abc" << rechazo("5abc") << -1.0 << -1.0;
    }
    void descuentoDeLinea()
    {
        QFETCH(QString, nivel);
        QFETCH(QString, valor);
        QFETCH(QString, clave);
        QFETCH(bool, todos);
        QFETCH(bool, monto);
        QFETCH(QString, luego);
        QFETCH(QString, mensaje);
        QFETCH(double, precio1);
        QFETCH(double, precio2);
        // Replaces the session set by init(), and has to come before the window opens, since the
        // lock checked just below is already in place on the newly opened window.
        iniciarSesion(nivel);
        Form_venta *w = abrirVentana();
        // the box is locked for every level but "Administrador"; what it holds is still read
        QCOMPARE(cajero(w).descuento()->isReadOnly(), nivel != QStringLiteral("Administrador"));

        lineaDe(w, QStringLiteral("P1"), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), cajero(w).descuento());
        cajero(w).descuento()->setText(valor);
        enter(cajero(w).descuento());
        // An empty password in the row means that Enter must not open the frame: either there is
        // nothing to discount or the value is refused first.
        const bool marco = !clave.isEmpty();
        QCOMPARE(cajero(w).marcoDescuento()->isVisible(), marco);
        if (marco) {
            // Mode 1 is the discount of one item, where the box for all products is offered. The
            // whole-sale discount uses the same frame in mode 2 and hides that box.
            QCOMPARE(cajero(w).modoDescuento(), 1);
            QVERIFY(cajero(w).todosLosProductos()->isVisible());
            // Processing is blocked while the password is pending; otherwise the line could be
            // added before the discount had been decided.
            QVERIFY(!cajero(w).botonProcesar()->isEnabled());
            QCOMPARE(cajero(w).clave()->echoMode(), QLineEdit::Password);
            QCOMPARE(QApplication::focusWidget(), cajero(w).clave());
            (monto ? cajero(w).enMonto() : cajero(w).enPorcentaje())->setChecked(true);
            cajero(w).todosLosProductos()->setChecked(todos);
            teclear(cajero(w).clave(), clave);
            enter(cajero(w).clave());
            QCOMPARE(QApplication::focusWidget(), cajero(w).botonAceptarDescuento());
            cajero(w).aceptarDescuento();
            const bool buena = clave == kClave;
            QCOMPARE(cajero(w).marcoDescuento()->isVisible(), !buena);
            // a wrong password arms nothing and leaves what was typed
            QCOMPARE(cajero(w).clave()->text(), buena ? QString() : clave);
            // What the accepted password has armed: 0 nothing, 1 the line being entered, 2 this
            // line and those that follow.
            QCOMPARE(cajero(w).descuentoPendiente(), buena ? (todos ? 2 : 1) : 0);
            if (!buena)
                QCOMPARE(m_guion->ultima().titulo, QStringLiteral("Verifique e intente de nuevo"));
        }
        // Changes the value after the password has been judged. This is the step that separates a
        // discount fixed at the password from one read again when the line is processed.
        if (!luego.isEmpty())
            cajero(w).descuento()->setText(luego);
        cajero(w).procesar();

        // No expected message means that no dialogue at all was recorded, questions included, so a
        // needless box fails the row as well.
        if (mensaje.isEmpty()) {
            QVERIFY2(m_guion->llamadas().isEmpty(), qPrintable(m_guion->ultima().texto));
        } else {
            QCOMPARE(m_guion->ultima().texto, mensaje);
            QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
            if (mensaje.startsWith(kMayor))
                QCOMPARE(m_guion->ultima().titulo, QStringLiteral("Verifique e intente nuevamente"));
        }
        QList<Linea> l = lineas();
        // A refused discount must not fall back to selling at the full price: nothing is written
        // to the sale, and the row ends here because there is no first line to build on.
        if (precio1 < 0) {
            QVERIFY(l.isEmpty());
            return;
        }
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].precio, precio1);
        // The quantity is 1, so the subtotal equals the discounted price. Larger quantities are
        // covered by descuentoDeLineaBajoCero().
        QCOMPARE(l[0].subtotal, precio1);

        // the second line: Enter in the empty box, then 5 typed before "Procesar"
        lineaDe(w, QStringLiteral("P2"), QStringLiteral("1"));
        cajero(w).descuento()->clear();
        enter(cajero(w).descuento());
        // Enter in the empty box allows processing without a password. The 5 set afterwards has
        // therefore not been authorised for this line, and it counts only if the first line armed
        // the discount for all products.
        QVERIFY(cajero(w).botonProcesar()->isEnabled());
        cajero(w).descuento()->setText(QStringLiteral("5"));
        cajero(w).procesar();
        l = lineas();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[1].precio, precio2);
    }

    // An item discount never takes a price below 0: price 5 at quantity q, an amount or a percent typed;
    // a price of 0 stands, below it no line is written and the cashier is told.
    void descuentoDeLineaBajoCero_data()
    {
        QTest::addColumn<bool>("monto");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<double>("precio"); // -1: no line
        // The amount comes off the unit price, not off the line: 10 equals the whole line of 5 x
        // 2, yet 5 - 10 is below 0 and the line is refused.
        QTest::newRow("monto 10 de 5 x 2") << true << "2"
                                           << "10" << -1.0;
        QTest::newRow("monto 5 de 5 x 2") << true << "2"
                                          << "5" << 0.0;
        // 5 - 3 leaves 2 a unit, and a subtotal of 4 for the two units. Taking the 3 off the line
        // once would have given 7.
        QTest::newRow("monto 3 de 5 x 2") << true << "2"
                                          << "3" << 2.0;
        // 150 % of 5 is 7.5, which would leave -2.5. The 100 % row below stops exactly at 0 and is
        // accepted.
        QTest::newRow("150 % de 5 x 2") << false << "2"
                                        << "150" << -1.0;
        QTest::newRow("100 % de 5 x 2") << false << "2"
                                        << "100" << 0.0;
        QTest::newRow("50 % de 5 x 3") << false << "3"
                                       << "50" << 2.5;
    }
    void descuentoDeLineaBajoCero()
    {
        QFETCH(bool, monto);
        QFETCH(QString, cantidad);
        QFETCH(QString, descuento);
        QFETCH(double, precio);
        // The maximum is raised well above the values typed here. With the usual 10, the rows of
        // 50, 100 and 150 would be stopped by the limit and would not reach the test for a price
        // below 0.
        Ejecutar(QStringLiteral("UPDATE configuracion SET max_desc = 1000"));
        agregarProducto({QStringLiteral("P5"), QStringLiteral("VELA"), 5, QStringLiteral("NO"), 1, 1000});
        Form_venta *w = abrirVentana();
        lineaDe(w, QStringLiteral("P5"), cantidad);
        cajero(w).descuento()->setText(descuento);
        enter(cajero(w).descuento());
        (monto ? cajero(w).enMonto() : cajero(w).enPorcentaje())->setChecked(true);
        teclear(cajero(w).clave(), kClave);
        cajero(w).aceptarDescuento();
        cajero(w).procesar();

        const QList<Linea> l = lineas();
        if (precio < 0) {
            QVERIFY(l.isEmpty());
            QCOMPARE(m_guion->ultima().texto, precios_venta::kPrecioBajoCero);
            QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
            // The refused line must not be counted on screen either, so the window's subtotal
            // stays at zero along with the empty table.
            QCOMPARE(cajero(w).subtotal(), totales::FormatoMoneda(0));
            return;
        }
        QVERIFY2(m_guion->llamadas().isEmpty(), qPrintable(m_guion->ultima().texto));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].precio, precio);
        // For 3 units at 50 % this is 3 x 2.5 = 7.5: the subtotal is worked out from the reduced
        // unit price.
        QCOMPARE(l[0].subtotal, LeerNumero(cantidad) * precio);
    }

    // A password kept from before the salted hash is plain text: the upgrade stores it hashed, and the
    // hash itself typed is no password.
    void claveDescuentoSinCifrar()
    {
        // Written over the hash that init() stored, so that the upgrade on the next line finds a
        // plain password to convert.
        soporte::comoPropietario(QStringLiteral("UPDATE configuracion SET clavedes = '2468'"));
        soporte::actualizarBase();
        const QString guardada =
            soporte::comoPropietario(QStringLiteral("SELECT clavedes FROM configuracion")).texto(QStringLiteral("clavedes"));
        // The stored value is checked with verificarClave() and not compared with a hash made
        // here, because a salted hash of the same password differs from one time to the next.
        QVERIFY(verificarClave(QStringLiteral("2468"), guardada));
        Form_venta *w = abrirVentana();
        lineaDe(w, QStringLiteral("P1"), QStringLiteral("1"));
        cajero(w).descuento()->setText(QStringLiteral("10"));
        enter(cajero(w).descuento());
        teclear(cajero(w).clave(), QStringLiteral("2469"));
        cajero(w).aceptarDescuento();
        QCOMPARE(m_guion->ultima().texto, kClaveIncorrecta);
        // Types the stored text itself. If the window compared texts, or accepted unhashed values
        // as a fallback, this would pass. It is also the second failure, and clavesConLimite()
        // shows that a third would bring the wait and hold back the right password below.
        teclear(cajero(w).clave(), guardada);
        cajero(w).aceptarDescuento();
        QCOMPARE(m_guion->ultima().texto, kClaveIncorrecta);
        teclear(cajero(w).clave(), QStringLiteral("2468"));
        cajero(w).aceptarDescuento();
        QCOMPARE(cajero(w).descuentoPendiente(), 1);
        // Goes through the boxes recorded since the test began, so the password is not shown to
        // the cashier in the errors either.
        for (const dialogos::Llamada &c : m_guion->llamadas())
            QVERIFY(!c.texto.contains(QStringLiteral("2468")));
    }

    // Every password the till asks besides the login waits like the login after three failures, the right
    // one included, whatever it is asked through: the seller change, the administrator's authorisation
    // (the restaurant's), the discount password. The wait over, the right one is taken.
    void clavesConLimite_data()
    {
        QTest::addColumn<int>("clase");
        QTest::newRow("cambio de vendedor") << 0;
        QTest::newRow("autorización del administrador") << 1;
        QTest::newRow("clave de descuento") << 2;
    }
    void clavesConLimite()
    {
        QFETCH(int, clase);
        // The count has to start from nothing: failures left by an earlier test or row would bring
        // the wait before the third wrong password.
        soporte::comoPropietario(QStringLiteral("DELETE FROM ingresos_fallidos"));
        // Keeps the users' passwords while the test replaces two of them. A temporary table
        // belongs to the connection that made it, so it is read back and dropped through the same
        // helper.
        soporte::comoPropietario(QStringLiteral("CREATE TEMPORARY TABLE claves_antes AS SELECT id_usuario, clave FROM usuarios"));
        // A failed QCOMPARE returns from the function at once. The guard still puts the passwords
        // back and clears the failures then, so the tests that follow can log in without a wait.
        const auto restaurar = qScopeGuard([] {
            soporte::comoPropietario(
                QStringLiteral("UPDATE usuarios u JOIN claves_antes a USING (id_usuario) SET u.clave = a.clave"));
            soporte::comoPropietario(QStringLiteral("DROP TEMPORARY TABLE claves_antes"));
            soporte::comoPropietario(QStringLiteral("DELETE FROM ingresos_fallidos"));
        });
        // Both users get the discount password's hash, so one right password and one list of wrong
        // ones serve the three ways of asking.
        soporte::comoPropietario(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login IN ('admin', 'caja1')"), {m_hash});
        // true: taken; false: refused; nullopt: not judged, with the wait
        const auto probar = [clase](const QString &clave) -> std::optional<bool> {
            int espera = 0;
            bool bien = false;
            if (clase == 0) {
                const auto r = vendedor_venta::CambiarVendedor(QStringLiteral("caja1"), clave, &espera);
                // The seller change reports the wait as a result of its own, while the other two
                // report it through the seconds in espera. Both forms become nullopt, which keeps
                // a wait apart from a refusal.
                if (r == vendedor_venta::CambioVendedor::Espera)
                    return std::nullopt;
                bien = r == vendedor_venta::CambioVendedor::Hecho;
            } else if (clase == 1) {
                bien = ingreso::EsAdministrador(QStringLiteral("admin"), clave, &espera);
            } else {
                bien = ingreso::ClaveDescuento(clave, &espera) == ingreso::Resultado::Valida;
            }
            if (espera > 0)
                return std::nullopt;
            return bien;
        };
        // Three different wrong passwords, and each is still judged and refused, the third
        // included: the wait begins after it, not in its place.
        for (const char *mala : {"0000", "0001", "0002"})
            QCOMPARE(probar(QString::fromLatin1(mala)), std::optional<bool>(false));
        QCOMPARE(probar(kClave), std::nullopt);
        // Asked again during the wait, the right password is still not judged: trying a second
        // time does not end the wait.
        QCOMPARE(probar(kClave), std::nullopt);
        // Moves the end of the wait into the past instead of sleeping through it. The time is the
        // database's NOW(), so the test does not depend on the fixed clock.
        soporte::comoPropietario(QStringLiteral("UPDATE ingresos_fallidos SET hasta = NOW() - INTERVAL 1 SECOND"));
        QCOMPARE(probar(kClave), std::optional<bool>(true));
    }

    // ---- the whole sale ----

    void tramosDeLaVenta_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::addColumn<QString>("mensaje");
        // One unit below the first tier. Together with the rows of 50, 100 and 500 it shows that a
        // tier begins at its own figure: 50 units already have 5 %, and 100 have 10 %.
        QTest::newRow("49") << "49" << 100.0 << "No aplica para descuento";
        QTest::newRow("50") << "50" << 95.0 << "Se aplico un decuento global de: 5";
        QTest::newRow("100") << "100" << 90.0 << "Se aplico un decuento global de: 10";
        QTest::newRow("500") << "500" << 85.0 << "Se aplico un decuento global de: 15";
    }
    void tramosDeLaVenta()
    {
        QFETCH(QString, cantidad);
        QFETCH(double, precio);
        QFETCH(QString, mensaje);
        Form_venta *w = abrirVentana();
        // the quantity split over two lines: the tier is the sale's
        const double q = LeerNumero(cantidad);
        cajero(w).agregar(QStringLiteral("P1"), QStringLiteral("1"));
        // For 50 this makes lines of 1 and 49, neither of which reaches the tier alone. Only the
        // sum of the sale can give the 5 % expected on both.
        cajero(w).agregar(QStringLiteral("P2"), TextoNumero(q - 1));
        // Forgets what was recorded while the lines were added, so that the count below is exactly
        // the question and its result.
        m_guion->limpiar();
        m_guion->responder(true);
        cajero(w).abrirDescuentoGlobal();
        QCOMPARE(m_guion->llamadas().size(), 2);
        const dialogos::Llamada &p = m_guion->llamadas().at(0);
        QCOMPARE(p.titulo, QStringLiteral("Tipos de Descuento"));
        // The question must default to No, so an Enter pressed by habit does not discount the
        // sale.
        QVERIFY(p.noPorDefecto);
        QCOMPARE(m_guion->ultima().texto, mensaje);
        QCOMPARE(m_guion->ultima().icono, precio < 100 ? dialogos::Icono::Informacion : dialogos::Icono::Error);
        const QList<Linea> l = lineas();
        QCOMPARE(l[0].precio, precio);
        QCOMPARE(l[1].precio, precio);
        QCOMPARE(l[1].subtotal, (q - 1) * precio);
        // For 50 units, 50 x 95 = 4750: the subtotal on screen has to follow the new prices
        // without another line being added.
        QCOMPARE(cajero(w).subtotal(), totales::FormatoMoneda(q * precio));
        QCOMPARE(cajero(w).descuentoAplicado(), precio < 100 ? 1 : 0);

        // once a sale
        m_guion->responder(true);
        cajero(w).abrirDescuentoGlobal();
        // After a discount the second request is refused, and the price stays at 95 instead of
        // falling to 90.25. With 49 units nothing was applied, so the request is not used up and
        // gets the same answer as before.
        QCOMPARE(m_guion->ultima().texto, precio < 100 ? QStringLiteral("Ya el descuento fue aplicado") : mensaje);
        QCOMPARE(lineas()[0].precio, precio);
    }

    void tramoDelProductoYaAplicado()
    {
        // Gives P1 a tier of its own: 5 % from 10 units, with the next tier at 1000. The 60 units
        // sold below fall in the first one and also reach the sale's tier of 50, so both discounts
        // would apply if one did not exclude the other.
        Ejecutar(
            QStringLiteral("UPDATE productos SET cantdesca1 = 10, cantdesca2 = 1000, pordes1 = 5 WHERE cod_producto = 'P1'"));
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("P1"), QStringLiteral("60"));
        QCOMPARE(lineas()[0].precio, 95.0);
        // Adding the line is enough to mark the sale as discounted. That mark is what makes the
        // global discount refuse below and keeps the price at 95.
        QCOMPARE(cajero(w).descuentoAplicado(), 1);
        m_guion->responder(true);
        cajero(w).abrirDescuentoGlobal();
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Ya el descuento fue aplicado"));
        QCOMPARE(lineas()[0].precio, 95.0);
    }

    // Typed after the password: each line's price less the discount, and its subtotal the quantity at the
    // new price. What is no number, or would leave a price below 0, changes no line.
    void descuentoTecleado_data()
    {
        QTest::addColumn<bool>("porcentaje");
        QTest::addColumn<QString>("respuesta"); // "-": the box cancelled
        QTest::addColumn<double>("precio");
        QTest::newRow("10 %") << true << "10" << 90.0;
        QTest::newRow("5 en monto") << false << "5" << 95.0;
        // A comma is read as the decimal sign: 100 - 2.5 = 97.5. In this and the other amount rows
        // the figure comes off the unit price of each line.
        QTest::newRow("2,5 en monto") << false << "2,5" << 97.5;
        // The price of 100 has two meanings in this table: it is the starting price and also the
        // sign that nothing changed. The checks use precio < 100 to know whether the discount was
        // applied.
        QTest::newRow("monto mayor que el precio") << false << "150" << 100.0;
        QTest::newRow("más de 100 %") << true << "120" << 100.0;
        QTest::newRow("no es número") << true << "diez" << 100.0;
        QTest::newRow("monto que no es número") << false << "5; x" << 100.0;
        QTest::newRow("cancelado") << true << "-" << 100.0;
    }
    void descuentoTecleado()
    {
        QFETCH(bool, porcentaje);
        QFETCH(QString, respuesta);
        QFETCH(double, precio);
        // the same user's other window: its lines are not this sale's
        Ejecutar(
            QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                           "sesion) VALUES ('', 'P1', 2, '14', 0, 100, 200, 7)"));
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("P1"), QStringLiteral("2"));
        cajero(w).agregar(QStringLiteral("P2"), QStringLiteral("1"));
        m_guion->limpiar();

        // a wrong password first: the frame stays, nothing is asked
        descuentoGlobal(w, porcentaje, QStringLiteral("0000"));
        // The refused password leaves the frame open in whole-sale mode, so the second attempt
        // below types into it without going through the label and its question again.
        QCOMPARE(cajero(w).modoDescuento(), 2);
        QVERIFY(!cajero(w).todosLosProductos()->isVisible());
        QCOMPARE(m_guion->ultima().texto, kClaveIncorrecta);
        QCOMPARE(QApplication::focusWidget(), cajero(w).clave());

        // Queued only now, after the wrong password. The box for the discount opens when the right
        // one is accepted, and it takes this answer.
        if (respuesta == QStringLiteral("-"))
            m_guion->cancelar();
        else
            m_guion->escribir(respuesta);
        teclear(cajero(w).clave(), kClave);
        cajero(w).aceptarDescuento();
        // The last box is the input itself when it was cancelled or its value was applied, as
        // neither is followed by a message. A refused value adds an error box after it, so the
        // last one is then of another type.
        QCOMPARE(m_guion->ultima().tipo == dialogos::Llamada::Entrada, respuesta == QStringLiteral("-") || precio < 100);
        const bool aplicado = precio < 100;
        if (!aplicado && respuesta != QStringLiteral("-"))
            QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        // The frame closes only once a discount has been applied. After a refusal or a cancel it
        // stays, and the cashier can try again.
        QCOMPARE(cajero(w).marcoDescuento()->isVisible(), !aplicado);

        const QList<Linea> l = lineas();
        QCOMPARE(l.size(), 3);
        // The line of the other window comes first because it was inserted first. It has the same
        // user and product as this sale and differs by its session, so an update filtered by user
        // alone would change its price.
        QCOMPARE(l[0].sesion, 7);
        QCOMPARE(l[0].precio, 100.0);
        QCOMPARE(l[1].precio, precio);
        // With 10 % the two units of P1 come to 180 and the one of P2 to 90, which gives the 270
        // expected as the sale's total just below.
        QCOMPARE(l[1].subtotal, 2 * precio);
        QCOMPARE(l[2].precio, precio);
        QCOMPARE(l[2].subtotal, precio);
        QCOMPARE(cajero(w).subtotal(), totales::FormatoMoneda(3 * precio));
        // Compares the totals the sale keeps in memory as well, since a right label and right rows
        // could still leave an old amount to be charged.
        QCOMPARE(ConductorVenta(w).venta().totales().subtotal.valor(), 3 * precio);
    }

    // ---- seller ----

    void cambioDeVendedor_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("mensaje"); // empty: changed
        QTest::addColumn<QString>("id");
        QTest::newRow("encontrado") << "Maria"
                                    << "m1"
                                    << ""
                                    << "20";
        // The text is also Maria's login, so this row shows two things: the seller is looked up by
        // name and not by login, and the case of the letters counts.
        QTest::newRow("otra mayúscula") << "maria"
                                        << "m1"
                                        << "Usuario no encontrado"
                                        << "14";
        QTest::newRow("de baja") << "Pedro"
                                 << "p1"
                                 << "Usuario no encontrado"
                                 << "14";
        QTest::newRow("clave errónea") << "Maria"
                                       << "m2"
                                       << "La contraseña no es válida. Vuelva a intentarlo"
                                       << "14";
        // Two active sellers share this name. The first, id 22, is the one whose password is
        // tried; the row below gives the second one's password and is refused, so the search does
        // not go on to the next match.
        QTest::newRow("nombre repetido, el primero") << "Ana"
                                                     << "a1"
                                                     << ""
                                                     << "22";
        QTest::newRow("nombre repetido, clave del segundo") << "Ana"
                                                            << "a2"
                                                            << "La contraseña no es válida. Vuelva a intentarlo"
                                                            << "14";
    }
    void cambioDeVendedor()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, clave);
        QFETCH(QString, mensaje);
        QFETCH(QString, id);
        soporte::comoPropietario(QStringLiteral("DELETE FROM usuarios WHERE id_usuario >= 20"));
        soporte::comoPropietario(
            QStringLiteral("INSERT INTO usuarios (id_usuario, nombre_usuario, login, clave, nivel, estatus, id_tipo, pcobrar) "
                           "VALUES (20, 'Maria', 'maria', ?, 'Vendedor', 'Activo', 1, 1), "
                           "(21, 'Pedro', 'pedro', ?, 'Vendedor', 'Baja', 1, 1), "
                           "(22, 'Ana', 'ana1', ?, 'Vendedor', 'Activo', 1, 1), "
                           "(23, 'Ana', 'ana2', ?, 'Vendedor', 'Activo', 1, 1)"),
            {hashClave(QStringLiteral("m1")), hashClave(QStringLiteral("p1")), hashClave(QStringLiteral("a1")),
             hashClave(QStringLiteral("a2"))});
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("P1"), QStringLiteral("1"));
        cajero(w).botonCobrar()->click();
        QTest::mouseClick(cobro(w).imagenVendedor, Qt::LeftButton);
        QVERIFY(cobro(w).marcoVendedor->isVisible());
        cobro(w).vendedores->setFocus();
        // The list offers active sellers and leaves out the one marked Baja. His name can still be
        // typed, as the next step does, so accepting has to refuse him on its own.
        QVERIFY(cobro(w).vendedores->findText(QStringLiteral("Maria")) >= 0);
        QCOMPARE(cobro(w).vendedores->findText(QStringLiteral("Pedro")), -1);
        cobro(w).vendedores->setEditText(nombre);
        m_guion->escribir(clave);
        QTest::mouseClick(cobro(w).aceptarVendedor, Qt::LeftButton);

        // On a failure the session must keep the id 14 it had. It changes only when both the name
        // and the password are good.
        QCOMPARE(sesion().IdUsuario, id);
        QCOMPARE(cobro(w).marcoVendedor->isVisible(), !mensaje.isEmpty());
        if (mensaje.isEmpty()) {
            // A successful change shows no message: the last box is the password's, and its text
            // has to be hidden.
            QCOMPARE(m_guion->ultima().tipo, dialogos::Llamada::Entrada);
            QVERIFY(m_guion->ultimaEntradaOculta());
            QCOMPARE(sesion().NombreUsuario, nombre);
            // the level, the payment right and what is issued stay the login's
            QCOMPARE(sesion().NivelUsuario, QStringLiteral("Administrador"));
        } else {
            QCOMPARE(m_guion->ultima().texto, mensaje);
            QCOMPARE(m_guion->ultima().titulo, QStringLiteral("Verifique y vuelva a probar"));
            QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        }
        // whoever sells, the lines stay the window's sale: one sale, under the session the window reserved
        cobro(w).botonCerrar->click();
        cajero(w).agregar(QStringLiteral("P2"), QStringLiteral("1"));
        // Asked for under 14 in the successful rows too: the new seller does not move the first
        // line, and the second is stored beside it. Storing it under the new id would split one
        // sale in two.
        const QList<Linea> l = lineas(QStringLiteral("14"));
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.last().codigo, QStringLiteral("P2"));
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 2);
    }

    // P1 (116 with IVA) entered by caja1, the seller changed to Maria at the checkout, 116 paid,
    // FACTURAR: the invoice holds the line shown and its stock, and names Maria as its seller.
    void vendedorCambiadoConLineas()
    {
        usuarioMaria();
        // Emptied so that the counts of one row below speak of this sale alone.
        soporte::vaciar(
            {QStringLiteral("facturas"), QStringLiteral("ventas"), QStringLiteral("pagos"), QStringLiteral("libro_ventas")});
        Ejecutar(QStringLiteral("UPDATE configuracion SET igtf = 0, cobrarfacturas = 1, agregarnota = 0"));
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("P1"), QStringLiteral("1"));
        cajero(w).cobrar();
        cambiarVendedor(w, QStringLiteral("Maria"), QStringLiteral("m1"));
        QCOMPARE(sesion().IdUsuario, QStringLiteral("20"));
        QTest::mouseClick(cobro(w).medioPago[1], Qt::LeftButton); // Efectivo
        teclear(cobro(w).monto, QStringLiteral("116"));
        enter(cobro(w).monto);
        // The 116 paid covers the sale, 100 plus its tax, and only then can it be invoiced.
        // notaDeCredito() shows the same button disabled while nothing has been paid.
        QVERIFY(cobro(w).botonFacturar->isEnabled());
        cajero(w).facturar();

        Recordset f = Consultar(QStringLiteral("SELECT total, id_usuario FROM facturas"));
        QCOMPARE(f.RecordCount(), 1);
        QCOMPARE(f.numero(QStringLiteral("total")), 116.0);
        // The lines are held under the login's id, but the invoice, its stored line and the
        // payment are signed with the id in the session, which is Maria's 20.
        QCOMPARE(f.texto(QStringLiteral("id_usuario")), QStringLiteral("20"));
        Recordset v = Consultar(QStringLiteral("SELECT cod_producto, cantidad, id_usuario FROM ventas"));
        QCOMPARE(v.RecordCount(), 1);
        QCOMPARE(v.texto(QStringLiteral("cod_producto")), QStringLiteral("P1"));
        QCOMPARE(v.texto(QStringLiteral("id_usuario")), QStringLiteral("20"));
        QCOMPARE(Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = 'P1'"))
                     .numero(QStringLiteral("cantidad")),
                 999.0);
        Recordset p = Consultar(QStringLiteral("SELECT monto, id_usuario FROM pagos"));
        QCOMPARE(p.RecordCount(), 1);
        QCOMPARE(p.numero(QStringLiteral("monto")), 116.0);
        QCOMPARE(p.texto(QStringLiteral("id_usuario")), QStringLiteral("20"));
        // The working tables for lines and payments must both end empty. A row left behind would
        // turn up in a later sale.
        QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")).entero(QStringLiteral("n")), 0);
        QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM temp_pagos")).entero(QStringLiteral("n")), 0);
    }

    // Maria has a sale open at her own terminal (her session 0, held there). caja1's window changes
    // seller to Maria: "Nueva Factura" and the lines caja1 adds touch only the rows caja1's window holds.
    void vendedorCambiadoConOtraVentaAbierta()
    {
        usuarioMaria();
        AbrirConexion2(); // Maria's terminal
        // The lock's name is made of the database, the user and the session. It is taken on the
        // second connection because a named lock belongs to the connection that asked for it, and
        // here it has to look held by another terminal. The 0 at the end means not to wait for it.
        ConsultarAux(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.venta.', '20', '.', 0), 0)"));
        EjecutarAux(
            QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                           "sesion) VALUES ('', 'P2', 1, '20', 1, 100, 100, 0)"));
        Form_venta *w = abrirVentana();
        cajero(w).cobrar();
        cambiarVendedor(w, QStringLiteral("Maria"), QStringLiteral("m1"));
        cobro(w).botonCerrar->click();
        cajero(w).nuevo();
        // The new sale begins with caja1's window already under Maria's name. Clearing by the
        // seller's id would delete the row of her own terminal.
        QCOMPARE(lineas(QStringLiteral("20")).size(), 1);
        cajero(w).agregar(QStringLiteral("P1"), QStringLiteral("1"));
        QCOMPARE(lineas(QStringLiteral("14")).size(), 1);
        // One row on screen, P1: the window shows the lines it holds and not those of the seller
        // it now names.
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 1);
        cajero(w).nuevo();
        QCOMPARE(lineas(QStringLiteral("14")).size(), 0);
        const QList<Linea> deMaria = lineas(QStringLiteral("20"));
        QCOMPARE(deMaria.size(), 1);
        QCOMPARE(deMaria.first().codigo, QStringLiteral("P2"));
        ConsultarAux(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.venta.', '20', '.', 0))"));
    }

    // Maria's terminal holds her open sale (1 x P2, her session 0, the same amount as caja1's sale, so a
    // document misread from her rows would balance and be stored). caja1 sells 1 x P1, changes the seller
    // to Maria and stores the sale as a delivery note, a receipt or an invoice on credit: the document
    // holds caja1's line only, and Maria's sale is left as it was, stock included.
    void documentoTrasCambiarVendedor_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::newRow("nota de entrega") << "nota";
        QTest::newRow("recibo") << "recibo";
        QTest::newRow("factura por cobrar") << "por cobrar";
    }
    void documentoTrasCambiarVendedor()
    {
        QFETCH(QString, documento);
        usuarioMaria();
        soporte::vaciar({QStringLiteral("ventas"), QStringLiteral("ventas_productos"), QStringLiteral("notasentrega"),
                         QStringLiteral("facturas_fpc"), QStringLiteral("pagos"), QStringLiteral("pagos_abonos"),
                         QStringLiteral("rpt_facturas")});
        // Sets the configuration the three documents are tested under, before the window opens.
        // Both sales have the same amount, so the checks at the end look at product codes and not
        // at totals.
        Ejecutar(QStringLiteral("UPDATE configuracion SET igtf = 0, cobrarfacturas = 1, cobrarne = 0, agregarnota = 0"));
        AbrirConexion2(); // Maria's terminal
        ConsultarAux(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.venta.', '20', '.', 0), 0)"));
        EjecutarAux(
            QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                           "sesion) VALUES ('', 'P2', 1, '20', 1, 100, 100, 0)"));
        // Releases the lock even if a check fails and returns early. It goes through the second
        // connection, since only the connection that holds a named lock can release it.
        const auto soltar =
            qScopeGuard([] { ConsultarAux(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.venta.', '20', '.', 0))")); });

        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("P1"), QStringLiteral("1"));
        cajero(w).cobrar();
        cambiarVendedor(w, QStringLiteral("Maria"), QStringLiteral("m1"));
        QCOMPARE(sesion().IdUsuario, QStringLiteral("20"));
        for (int i = 0; i < 4; ++i)
            cobro(w).datosCliente[i]->setText(QStringList{"12345", "ANA PEREZ", "CALLE 1", "0212-5551234"}[i]);
        // The credit sale does not pass through payment: the checkout is closed, the sale is
        // stored from the main window and the customer's data are given in that window's own
        // frame. The other two documents are paid first.
        if (documento == QLatin1String("por cobrar")) {
            cobro(w).botonCerrar->click();
            m_guion->responder(true);
            cajero(w).guardar();
            QVERIFY(cajero(w).marcoPorCobrar()->isVisible());
            teclear(cajero(w).datoCliente(0), QStringLiteral("12345"));
            cajero(w).datoCliente(1)->setText(QStringLiteral("ANA PEREZ"));
            cajero(w).aceptarPorCobrar();
            QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM facturas_fpc")).entero(QStringLiteral("n")), 1);
        } else {
            QTest::mouseClick(cobro(w).medioPago[1], Qt::LeftButton); // Efectivo
            teclear(cobro(w).monto, QStringLiteral("116"));
            enter(cobro(w).monto);
            m_guion->responder(true);
            QTest::mouseClick(documento == QLatin1String("recibo") ? cajero(w).botonRecibo() : cobro(w).botonNotaEntrega,
                              Qt::LeftButton);
        }

        // what the document stored or printed: P1 alone
        QStringList productos;
        // The receipt is checked in the table its print is made from, the other two documents in
        // the stored sales lines.
        const QString tabla = documento == QLatin1String("recibo") ? QStringLiteral("rpt_facturas") : QStringLiteral("ventas");
        // Collects each row found, so the comparison fails both if Maria's P2 slipped in and if P1
        // was written twice.
        for (Recordset r = Consultar(QStringLiteral("SELECT cod_producto FROM %1").arg(tabla)); !r.eof(); r.MoveNext())
            productos << r.texto(QStringLiteral("cod_producto"));
        QCOMPARE(productos, QStringList{QStringLiteral("P1")});
        // and the payment taken at this checkout
        if (documento != QLatin1String("por cobrar"))
            QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM pagos")).entero(QStringLiteral("n")), 1);
        QCOMPARE(lineas(QStringLiteral("14")).size(), 0);
        // Her line must survive with its product and quantity, and the stock of P2 must still be
        // 1000: a document made from the wrong rows would have deleted the one or reduced the
        // other.
        const QList<Linea> deMaria = lineas(QStringLiteral("20"));
        QCOMPARE(deMaria.size(), 1);
        QCOMPARE(deMaria.first().codigo, QStringLiteral("P2"));
        QCOMPARE(deMaria.first().cantidad, 1.0);
        QCOMPARE(Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = 'P2'"))
                     .numero(QStringLiteral("cantidad")),
                 1000.0);
    }

    // ---- the day's rate ----

    void tasa_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("guardada");
        QTest::newRow("40.5") << "40.5" << 40.5;
        QTest::newRow("40,5") << "40,5" << 40.5;
        // 40 is the rate already stored, so in this row and those after it the expected value
        // means that nothing was saved.
        QTest::newRow("0") << "0" << 40.0;
        QTest::newRow("negativa") << "-3" << 40.0;
        QTest::newRow("vacía") << "" << 40.0;
        // Reading the 40 and dropping the letters would leave the same stored rate as a refusal.
        // What tells them apart is the error box expected further down.
        QTest::newRow("letras") << "40abc" << 40.0;
    }
    void tasa()
    {
        QFETCH(QString, texto);
        QFETCH(double, guardada);
        iniciarSesion(QStringLiteral("Vendedor")); // open to every level
        Form_venta *w = abrirVentana();
        // Kept to compare at the end: the label of the day's rate in the open window stays as it
        // was even after a new rate is saved.
        const QString rotulo = cajero(w).tasaDelDia();
        QVERIFY(cajero(w).menu("mt_menu")->isVisible());
        QCOMPARE(cajero(w).menu("mt_menu")->shortcut(), QKeySequence(Qt::Key_F8));
        cajero(w).menu("mt_menu")->trigger();
        QVERIFY(cajero(w).marcoTasa()->isVisible());
        QCOMPARE(LeerNumero(cajero(w).tasa()->text()), 40.0);
        if (texto.isEmpty())
            cajero(w).tasa()->clear();
        else
            teclear(cajero(w).tasa(), texto);
        // The preview shows as soon as there is text, even text that will be refused, and is
        // hidden when the box is empty.
        QCOMPARE(cajero(w).avisoTasa()->isVisible(), !texto.isEmpty());
        if (texto == QStringLiteral("40.5"))
            QCOMPARE(cajero(w).avisoTasa()->text(), totales::FormatoDivisa(40.5));
        enter(cajero(w).tasa());

        QCOMPARE(Consultar(QStringLiteral("SELECT valor_divisa FROM configuracion")).numero(QStringLiteral("valor_divisa")),
                 guardada);
        const bool guardo = guardada != 40.0;
        QCOMPARE(m_guion->llamadas().size(), 1);
        QCOMPARE(m_guion->ultima().icono, guardo ? dialogos::Icono::Informacion : dialogos::Icono::Error);
        if (guardo)
            QCOMPARE(m_guion->ultima().texto, QStringLiteral("Datos Actualizados"));
        // Enter saves or refuses but leaves the frame open in both cases. Closing it is a separate
        // step.
        QVERIFY(cajero(w).marcoTasa()->isVisible());
        QCOMPARE(cajero(w).tasaDelDia(), rotulo);
        cajero(w).cerrarTasa();
        QVERIFY(!cajero(w).marcoTasa()->isVisible());
    }

    // ---- credit-note switch ----

    void notaDeCredito()
    {
        // Set before the window opens; with it the checkout shows the picture that switches the
        // credit-note mode.
        Ejecutar(QStringLiteral("UPDATE configuracion SET activar_fiscal = 1"));
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("P1"), QStringLiteral("1"));
        cajero(w).botonCobrar()->click();
        QVERIFY(cobro(w).imagenNotaCredito->isVisible());
        QVERIFY(!cobro(w).botonFacturar->isEnabled());

        // a click waits out the double-click time before it asks
        m_guion->responder(true);
        QTest::mouseClick(cobro(w).imagenNotaCredito, Qt::LeftButton);
        QVERIFY(cobro(w).clicNotaCredito->clicPendiente());
        QVERIFY(m_guion->llamadas().isEmpty());
        // The question comes from a timer, so the check has to run the event loop and repeat until
        // the box is recorded. A plain QCOMPARE here would run before the 30 ms had passed.
        QTRY_COMPARE(m_guion->llamadas().size(), 1);
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Esta seguro de activar el modulo de Nota de Crédito"));
        QCOMPARE(m_guion->ultima().titulo, QStringLiteral("VERIFIQUE EL PROCESO"));
        QVERIFY(m_guion->ultima().noPorDefecto);
        QCOMPARE(cobro(w).modoNotaCredito, 1);
        QCOMPARE(cobro(w).botonFacturar->text(), QStringLiteral("Nota de Crédito"));
        // Nothing has been paid and the button was disabled a moment ago: the credit-note mode
        // enables it without a payment.
        QVERIFY(cobro(w).botonFacturar->isEnabled());
        QVERIFY(cobro(w).marcoFechaNotaCredito->isVisible() && cobro(w).fechaNotaCredito->isVisible()
                && cobro(w).etiquetaFechaNotaCredito->isVisible());
        // The date offered is the program's own, from momento(), which the tests keep fixed.
        // Comparing it with the computer's date would fail.
        QCOMPARE(cobro(w).fechaNotaCredito->date(), momento().date());
        // "X" closes the frame; the mode stays
        QTest::mouseClick(cobro(w).cerrarFechaNotaCredito, Qt::LeftButton);
        QVERIFY(!cobro(w).marcoFechaNotaCredito->isVisible());
        QCOMPARE(cobro(w).modoNotaCredito, 1);

        // a double click switches it off without the click's question first
        m_guion->responder(true);
        // A double click begins with an ordinary click, which starts the wait. The second one must
        // cancel it, so the record grows by one question, to 2, and no click is left pending.
        QTest::mouseDClick(cobro(w).imagenNotaCredito, Qt::LeftButton);
        QVERIFY(!cobro(w).clicNotaCredito->clicPendiente());
        QCOMPARE(m_guion->llamadas().size(), 2);
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Esta seguro de desactivar el modulo de Nota de Crédito"));
        QCOMPARE(cobro(w).modoNotaCredito, 0);
        QCOMPARE(cobro(w).botonFacturar->text(), QStringLiteral("FACTURAR"));
        QVERIFY(!cobro(w).marcoFechaNotaCredito->isVisible());
        // unpaid: nothing to invoice yet
        QVERIFY(!cobro(w).botonFacturar->isEnabled());

        // No leaves the mode as it is
        QTest::mouseClick(cobro(w).imagenNotaCredito, Qt::LeftButton);
        QTRY_COMPARE(m_guion->llamadas().size(), 3);
        QCOMPARE(cobro(w).modoNotaCredito, 0);
        QCOMPARE(cobro(w).botonFacturar->text(), QStringLiteral("FACTURAR"));
    }

    // ---- service providers ----

    void proveedoresDeServicio()
    {
        Form_venta *w = abrirVentana();
        QVERIFY(!cajero(w).marcoProveedores()->isVisible());
        cajero(w).marcoProveedores()->show(); // nothing in the window shows it
        // the typed text is a text to find, not a pattern
        teclear(cajero(w).proveedor(), QStringLiteral("%"));
        // In an SQL LIKE the percent sign matches any text, so a search that did not escape it
        // would list the providers here. The next search, with an ordinary word, finds two.
        QCOMPARE(cajero(w).tablaProveedores()->model()->rowCount(), 0);
        teclear(cajero(w).proveedor(), QStringLiteral("caja"));
        QCOMPARE(cajero(w).tablaProveedores()->model()->rowCount(), 2);
        QCOMPARE(cajero(w).tablaProveedores()->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("PROVEEDOR SERVICIO"));
        QVERIFY(!cajero(w).botonProveedor()->isEnabled());
        // The second row is chosen on purpose: the first could also be the one picked by default,
        // and the check would not show that the click decided it.
        const QModelIndex celda = cajero(w).tablaProveedores()->model()->index(1, 0);
        // The click goes to the viewport, the part of a table view that receives the mouse, and
        // visualRect gives the cell's place in those same coordinates.
        QTest::mouseClick(cajero(w).tablaProveedores()->viewport(), Qt::LeftButton, {},
                          cajero(w).tablaProveedores()->visualRect(celda).center());
        QCOMPARE(cajero(w).proveedorElegido()->text(), celda.data().toString());
        QVERIFY(cajero(w).botonProveedor()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), cajero(w).botonProveedor());
        // Called with a provider chosen, it hides the frame and leaves the window ready to process
        // a line.
        cajero(w).buscarProveedores();
        QVERIFY(!cajero(w).marcoProveedores()->isVisible());
        QVERIFY(cajero(w).botonProcesar()->isEnabled());
    }
};

// The class is declared with Q_OBJECT in a .cpp, so the code that moc generates for it is included
// below, after the class it needs to see.
TQ_TEST_MAIN(PruebaVentaDescuentos)
#include "test_venta_descuentos.moc"
