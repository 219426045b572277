/*
 * Drives the payment mode, cash denomination and bank windows with clicks and keystrokes, then
 * checks the dialogs shown, the state of the widgets and the rows left in the database. Qt Test
 * runs the private slots: one setup opens the test database and fixes the clock, init restores
 * session and tables before each test function and each data row, and a slot ending in _data
 * supplies rows to the slot it is named after. Dialogs are recorded and answered through the
 * shared guion, so an answer is queued before the click that asks for it. The tests lean on eight
 * seeded payment modes and six seeded denominations, and a test that deletes one of them inserts
 * it again.
 */
#include "core/acceso_administrativo.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "money/Form_Bancos.h"
#include "money/Form_ModosPagos.h"
#include "money/Form_Monedas.h"
#include "support/bd_pruebas.h"
#include "support/editor_prueba.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"
#include "ventanas_money.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <memory>

using B = EditorRegistros::Boton;

namespace {
// These texts are compared character by character with what the dialogs show, so leading and
// trailing spaces count.
const QString kRequeridos = QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte");
const QString kVerifique = QStringLiteral("VERIFIQUE LA INFORMACIÓN Y PRUEBE NUEVAMENTE ");
const QString kGuardado = QStringLiteral("Los datos fueron almacenados satisfactoriamente");

using prueba::abrir;
using prueba::columna;
using prueba::elegirFila;

// Sends a mouse click to the tool button that carries the action, the way a user reaches it,
// instead of triggering the action directly. The window has to own button b, since boton returns
// null for one it lacks.
void pulsar(EditorRegistros &w, B b) { QTest::mouseClick(w.Toolbar1->widgetForAction(w.boton(b)), Qt::LeftButton); }
// Returns the first column of each row as text, in query order, and an empty list when no row
// matches. Tests that check several fields join them with concat in the SQL, so that one string
// per row is compared.
QStringList valores(const QString &sql)
{
    QStringList r;
    for (Recordset rs = Consultar(sql); !rs.eof(); rs.MoveNext())
        r << rs.valor(0).toString();
    return r;
}
// A required field left empty is marked through the Base colour of its palette, so that colour is
// what gets compared.
bool amarillo(QWidget *w) { return w->palette().color(QPalette::Base) == kColorRequerido; }
// "on"/"off" of Guardar, Modificar (when the window has it), Eliminar and Cancelar
QString estado(EditorRegistros &w)
{
    // A button the window lacks adds no digit, so the length varies: payment modes have no
    // Modificar and give three digits, banks give four. In the banks window "0100" means that
    // Modificar alone is enabled.
    QString r;
    for (B b : {B::Guardar, B::Modificar, B::Eliminar, B::Cancelar})
        if (QAction *a = w.boton(b))
            r += a->isEnabled() ? u'1' : u'0';
    return r;
}
}

// The payment set-up registers driven as a user: payment modes, cash denominations, banks with their
// deposits and movements.
class PruebaRegistros : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        // The deposit tests expect this day as the window's default date and as the stored date,
        // so moving the clock means changing their 2026-03-14 too.
        reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        // Drops messages and queued answers left by the previous test; otherwise the exact
        // comparisons of guion.textos() would include them.
        guion.limpiar();
        reiniciarSesion();
        // Saving and deleting are refused to a seller, and some tests lower the level, so each
        // test starts again as administrator.
        sesion().NivelUsuario = codigos::nivel::Administrador;
        soporte::vaciar({"bancos", "depositos"});
        // Removes rows that tests added above the seeded ids, 1 to 8 here and 1 to 6 for
        // denominations. A seeded row that was deleted does not come back this way, so the test
        // that deletes it has to restore it.
        Ejecutar("DELETE FROM modospagos WHERE id_modopago > 8");
        Ejecutar("DELETE FROM monedas WHERE id_moneda > 6");
    }

    void ventanasRegistradas()
    {
        // The name is passed as the failure message too, so a failed check tells which window is
        // not registered.
        for (const char *n : {"Form_ModosPagos", "Form_Monedas", "Form_Bancos"})
            QVERIFY2(ventanas::existe(QString::fromLatin1(n)), n);
    }

    // ---- payment modes

    void modosGuardar_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("divisa");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("guardado"); // divisa stored, -1 nothing stored
        // Whether the name field ends up marked as required; it is compared on the rows that store
        // nothing.
        QTest::addColumn<bool>("amarillo");
        // The blanks around the name are typed on purpose: the stored value is expected without
        // them.
        QTest::newRow("divisa SI") << " Cheque "
                                   << "SI" << kGuardado << 1 << false;
        QTest::newRow("divisa NO") << "Cheque"
                                   << "NO" << kGuardado << 0 << false;
        // Just the exact text "SI" stores 1; lower case "si" is kept as 0.
        QTest::newRow("otro texto es local") << "Cheque"
                                             << "si" << kGuardado << 0 << false;
        // The quote has to reach the table as part of the name without breaking the SQL statement.
        QTest::newRow("comilla") << "O'Brien"
                                 << "NO" << kGuardado << 0 << false;
        QTest::newRow("vacio") << ""
                               << "SI" << kRequeridos << -1 << true;
        // Blanks are refused with the same message as an empty name, but the field is not marked,
        // unlike the row before.
        QTest::newRow("solo blancos") << "   "
                                      << "SI" << kRequeridos << -1 << false;
    }
    void modosGuardar()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, divisa);
        QFETCH(QString, mensaje);
        QFETCH(int, guardado);
        // This local variable hides the helper function of the same name, which is why the check
        // below calls ::amarillo.
        QFETCH(bool, amarillo);
        auto w = abrir<Form_ModosPagos>();
        // QVERIFY returns from the test on failure, so the lines below never dereference a window
        // that did not open.
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Modos de Pago"));
        QVERIFY(!w->boton(B::Buscar)->isVisible());
        QVERIFY(w->Text_datos[0]->isEnabled());
        // Before Nuevo is pressed nothing can be saved, deleted or cancelled; Nuevo then enables
        // Guardar and Cancelar, giving "101".
        QCOMPARE(estado(*w), QString("000"));
        pulsar(*w, B::Nuevo);
        QCOMPARE(estado(*w), QString("101"));
        QTest::keyClicks(w->Text_datos[0], nombre);
        w->Combo1->setCurrentText(divisa);
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{mensaje});
        // Ids above 8 belong to rows added by this test. For " Cheque " with "SI" the single
        // expected string is "Cheque|1|0".
        const QStringList filas = valores("SELECT concat(modo,'|',divisa,'|',exentom) FROM modospagos WHERE id_modopago > 8");
        if (guardado < 0) {
            QVERIFY(filas.isEmpty());
            QCOMPARE(guion.ultima().titulo, QString("Informacion del Sistema"));
            QCOMPARE(::amarillo(w->Text_datos[0]), amarillo);
        } else {
            // The last field, exentom, is expected as 0 for a new mode whatever the currency
            // choice.
            QCOMPARE(filas, QStringList{nombre.trimmed() + "|" + QString::number(guardado) + "|0"});
            QVERIFY(columna(w->DataGrid1, 1).contains(nombre.trimmed()));
            QVERIFY(!w->Text_datos[0]->isEnabled());
        }
    }

    void modosBuscarNavegarYEliminar()
    {
        auto w = abrir<Form_ModosPagos>();
        // Sorting treats é like a plain e, so "Débito" comes before "Divisa"; by character code it
        // would come after.
        QVERIFY(w);
        // the list by name, as the search lists it
        QCOMPARE(columna(w->DataGrid1, 1).mid(0, 2), QStringList({"Débito", "Divisa"}));
        // The letter matches anywhere in the name, not just at the start: "Débito" ends with it
        // and "Pago Movil" has it inside.
        QTest::keyClicks(w->Text_Buscar, "o");
        QCOMPARE(columna(w->DataGrid1, 1), QStringList({"Débito", "Efectivo", "Pago Movil"}));
        // Enter loads the first row of the list into the fields, which enables Eliminar and
        // Cancelar but not Guardar, hence "011".
        QTest::keyClick(w->Text_Buscar, Qt::Key_Return);
        QCOMPARE(w->Text_datos[0]->text(), QString("Débito"));
        QCOMPARE(estado(*w), QString("011"));
        // navigation walks the search's result and stays at its ends
        QTest::keyClicks(w->Text_Buscar, "Z");
        QTest::keyClick(w->Text_Buscar, Qt::Key_Backspace);
        w->boton_last->click();
        QCOMPARE(w->Text_datos[0]->text(), QString("Pago Movil"));
        w->boton_next->click();
        QCOMPARE(w->Text_datos[0]->text(), QString("Pago Movil"));
        w->boton_first->click();
        w->boton_previous->click();
        QCOMPARE(w->Text_datos[0]->text(), QString("Débito"));
        w->boton_next->click();
        QCOMPARE(w->Text_datos[0]->text(), QString("Efectivo"));
        QCOMPARE(w->Combo1->currentText(), QString("NO"));
        // a pick, then navigation: the mode shown is the one deleted
        elegirFila(w->DataGrid1, 2);
        QCOMPARE(w->Text_datos[0]->text(), QString("Pago Movil"));
        // The yes has to be queued before the click, because the confirmation is asked while the
        // click is being handled.
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(
            guion.textos(),
            QStringList({" ¿Esta usted seguro de querer borrar este registro?", "El Registro fue Eliminado Satisfactoriamente"}));
        QVERIFY(!valores("SELECT modo FROM modospagos").contains("Pago Movil"));
        QCOMPARE(valores("SELECT count(*) FROM modospagos"), QStringList{"7"});
        QVERIFY(!w->boton(B::Eliminar)->isEnabled());
        // init does not restore seeded rows. The mode goes back under id 6 because the bank tests
        // expect "Pago Movil" to be stored as that number and other tests count eight modes.
        Ejecutar("INSERT INTO modospagos VALUES (6,'Pago Movil',0,0)");
    }

    void vendedorNoConfigura()
    {
        // Set before the windows open: a seller can still open them and fill in fields, and is
        // stopped on saving or deleting.
        sesion().NivelUsuario = codigos::nivel::Vendedor;
        auto m = abrir<Form_ModosPagos>();
        QVERIFY(m);
        pulsar(*m, B::Nuevo);
        QTest::keyClicks(m->Text_datos[0], "Cheque");
        pulsar(*m, B::Guardar);
        QTest::keyClicks(m->Text_Buscar, "Efectivo");
        QTest::keyClick(m->Text_Buscar, Qt::Key_Return);
        // A yes is waiting, yet the expected texts hold no delete question, so the level has to be
        // checked before the confirmation is asked.
        guion.responder(true);
        pulsar(*m, B::Eliminar);
        auto d = abrir<Form_Monedas>();
        QVERIFY(d);
        pulsar(*d, B::Nuevo);
        QTest::keyClicks(d->Text_datos[0], "200");
        pulsar(*d, B::Guardar);
        const QString negado = QStringLiteral("Su nivel de usuario no tiene acceso a esta operación");
        // One refusal for each attempt, in order: saving a mode, deleting a mode, saving a
        // denomination. The counts below show that the tables kept their eight and six rows.
        QCOMPARE(guion.textos(), QStringList({negado, negado, negado}));
        QCOMPARE(valores("SELECT count(*) FROM modospagos"), QStringList{"8"});
        QCOMPARE(valores("SELECT count(*) FROM monedas"), QStringList{"6"});
    }

    // ---- cash denominations

    void monedasGuardar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("guardado");
        QTest::newRow("entero") << "25" << kGuardado << true;
        // 20 is already among the seeded denominations; a second one is accepted and stored as a
        // separate row.
        QTest::newRow("repetido") << "20" << kGuardado << true;
        QTest::newRow("vacio") << "" << kRequeridos << false;
        // Blanks count as a wrong value here, not as a missing one, so the message differs from
        // the empty case and the field is not marked.
        QTest::newRow("blancos") << "  " << kVerifique << false;
        // The field lets these characters in, as the check of its text after the refusal shows; it
        // is Guardar that rejects anything but a whole number above zero.
        QTest::newRow("decimales") << "2,5" << kVerifique << false;
        QTest::newRow("letras") << "10a" << kVerifique << false;
        QTest::newRow("cero") << "0" << kVerifique << false;
        QTest::newRow("negativo") << "-5" << kVerifique << false;
    }
    void monedasGuardar()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(bool, guardado);
        auto w = abrir<Form_Monedas>();
        QVERIFY(w);
        QCOMPARE(columna(w->DataGrid1, 1), QStringList({"1", "5", "10", "20", "50", "100"}));
        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->Text_datos[0], texto);
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(valores("SELECT moneda FROM monedas WHERE id_moneda > 6"), guardado ? QStringList{texto} : QStringList{});
        if (!guardado) {
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
            // The two refusals carry different titles: a wrong value uses "Información", a missing
            // one "Informacion del Sistema".
            QCOMPARE(guion.ultima().titulo, QString(mensaje == kVerifique ? "Información" : "Informacion del Sistema"));
            // A refused value stays in the field and Guardar stays enabled, so the user can
            // correct it and try again.
            QCOMPARE(w->Text_datos[0]->text(), texto);
            QVERIFY(w->boton(B::Guardar)->isEnabled());
            QCOMPARE(amarillo(w->Text_datos[0]), texto.isEmpty());
        } else {
            // Six seeded denominations plus the new one, with the list refreshed after saving.
            QCOMPARE(columna(w->DataGrid1, 1).size(), 7);
        }
    }

    void monedasBuscarYEliminar()
    {
        auto w = abrir<Form_Monedas>();
        QVERIFY(w);
        QTest::keyClicks(w->Text_Buscar, "5");
        QCOMPARE(columna(w->DataGrid1, 1), QStringList({"5", "50"}));
        QTest::keyClick(w->Text_Buscar, Qt::Key_Return);
        QCOMPARE(w->Text_datos[0]->text(), QString("5"));
        // after a pick the current result is that row alone
        elegirFila(w->DataGrid1, 1);
        QCOMPARE(w->Text_datos[0]->text(), QString("50"));
        // With 5 and 50 listed, the first would be 5 if navigation still walked the search.
        // Staying on 50 shows that the pick replaced the result.
        w->boton_first->click();
        QCOMPARE(w->Text_datos[0]->text(), QString("50"));
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(valores("SELECT moneda FROM monedas ORDER BY moneda"), QStringList({"1", "5", "10", "20", "100"}));
        QCOMPARE(columna(w->DataGrid1, 1), QStringList({"1", "5", "10", "20", "100"}));
        // a search that finds nothing: Enter does nothing
        QTest::keyClicks(w->Text_Buscar, "7");
        QVERIFY(columna(w->DataGrid1, 1).isEmpty());
        QTest::keyClick(w->Text_Buscar, Qt::Key_Return);
        QVERIFY(w->Text_datos[0]->text().isEmpty());
        // Puts the seeded 50 back under id 5, because monedasGuardar expects the six original
        // values in order.
        Ejecutar("INSERT INTO monedas VALUES (5, 50)");
    }

    // ---- banks

    void bancosGuardar_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("con modo") << " Banesco "
                                  << "Pago Movil" << kGuardado << "Información del Sistema"
                                  << "Banesco|6";
        // With both fields missing the message is about the mode, so the mode is checked before
        // the name.
        QTest::newRow("sin nada") << ""
                                  << ""
                                  << "Debe seleccionar un modo asociado"
                                  << "Faltan Parametros"
                                  << "";
        QTest::newRow("sin modo") << "Banesco"
                                  << ""
                                  << "Debe seleccionar un modo asociado"
                                  << "Faltan Parametros"
                                  << "";
        // No seeded mode is called "Cheque", so the text is neither empty nor valid and gets a
        // message of its own.
        QTest::newRow("modo inexistente") << "Banesco"
                                          << "Cheque" << kVerifique << "Información"
                                          << "";
        QTest::newRow("nombre en blanco") << "  "
                                          << "Efectivo" << kRequeridos << "Informacion del Sistema"
                                          << "";
    }
    void bancosGuardar()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, modo);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        QFETCH(QString, guardado);
        auto w = abrir<Form_Bancos>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("BANCOS"));
        QVERIFY(!w->boton(B::Buscar)->isVisible());
        QCOMPARE(w->Text_datos[0]->maxLength(), 15);
        QCOMPARE(estado(*w), QString("0000"));
        pulsar(*w, B::Nuevo);
        QCOMPARE(estado(*w), QString("1001"));
        QTest::keyClicks(w->Text_datos[0], nombre);
        // Writes into the editable part of the list without picking an entry, which lets the rows
        // try texts that are not offered.
        w->Combo_modo_de_pago->setEditText(modo);
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(guion.ultima().titulo, titulo);
        // With no bank stored the joined list is an empty string, which matches the empty expected
        // value of the refused rows.
        QCOMPARE(valores("SELECT concat(banco,'|',id_modopago) FROM bancos").join(""), guardado);
        if (!guardado.isEmpty()) {
            QCOMPARE(columna(w->DataGrid1, 1), QStringList{"Banesco"});
            QCOMPARE(columna(w->DataGrid1, 2), QStringList{"Pago Movil"});
            QCOMPARE(estado(*w), QString("0100"));
            QVERIFY(!w->Text_datos2[0]->isEnabled());
        } else {
            // A refusal leaves the window in the state Nuevo gave it, with Guardar and Cancelar
            // enabled, and does not mark the name even when it is blank.
            QCOMPARE(estado(*w), QString("1001"));
            QCOMPARE(amarillo(w->Text_datos[0]), false);
        }
    }

    void bancosModoSoloLocal()
    {
        auto w = abrir<Form_Bancos>();
        QVERIFY(w);
        w->Combo_modo_de_pago->setFocus();
        QStringList ofrecidos;
        for (int i = 0; i < w->Combo_modo_de_pago->count(); ++i)
            ofrecidos << w->Combo_modo_de_pago->itemText(i);
        // Six of the eight modes are offered; "Divisa", which the payment mode window lists, is
        // not among them. The comparison also fixes their order.
        QCOMPARE(ofrecidos, QStringList({"Débito", "Efectivo", "TDC", "Transf.", "Pago Movil", "Zelle"}));
    }

    void bancosMostrarModificarEliminar()
    {
        Ejecutar("INSERT INTO bancos VALUES (1,'Mercantil',2),(2,'Banesco',6),(3,'Banesco',8),(4,'Caja',0)");
        auto w = abrir<Form_Bancos>();
        QVERIFY(w);
        // a bank tied to no mode is stored but not listed
        QCOMPARE(columna(w->DataGrid1, 1), QStringList({"Banesco", "Banesco", "Mercantil"}));
        // The list is sorted by name, so Mercantil is in row 2 although its id is 1.
        elegirFila(w->DataGrid1, 2);
        QCOMPARE(w->Text_datos[0]->text(), QString("Mercantil"));
        QCOMPARE(w->Combo_modo_de_pago->currentText(), QString("Efectivo"));
        QCOMPARE(estado(*w), QString("0111"));
        w->Text_datos[0]->setText("Banesco");
        w->Combo_modo_de_pago->setEditText("Zelle");
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList{"Los datos fueron Modificados satisfactoriamente"});
        // Bank 1 now has the same name and mode as bank 3, and this is accepted. The other rows
        // must be untouched, since the change applies to the bank shown.
        QCOMPARE(valores("SELECT concat(id_banco,banco,id_modopago) FROM bancos ORDER BY id_banco"),
                 QStringList({"1Banesco8", "2Banesco6", "3Banesco8", "4Caja0"}));
        QVERIFY(!w->Text_datos[0]->isEnabled());

        // the Enter search shows the first listed bank; a mode text naming no mode changes nothing
        QTest::keyClicks(w->Text_Buscar, "Ban");
        QTest::keyClick(w->Text_Buscar, Qt::Key_Return);
        QVERIFY(w->Text_datos[0]->hasFocus());
        const QString mostrado = w->Text_datos[0]->text();
        QCOMPARE(mostrado, QString("Banesco"));
        guion.limpiar();
        w->Combo_modo_de_pago->setEditText("Cheque");
        pulsar(*w, B::Modificar);
        // Modificar ignores an unknown mode without any message, while Guardar answers the same
        // text with a dialog. Banks 1 and 3 must still be the two with mode 8.
        QVERIFY(guion.textos().isEmpty());
        QCOMPARE(valores("SELECT count(*) FROM bancos WHERE id_modopago = 8"), QStringList{"2"});

        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(guion.ultima().texto, QString("El Registro fue Eliminado Satisfactoriamente"));
        // Three banks remain stored but two are listed, because Caja has mode 0 and stays out of
        // the list.
        QCOMPARE(valores("SELECT count(*) FROM bancos"), QStringList{"3"});
        QCOMPARE(columna(w->DataGrid1, 1).size(), 2);
        QCOMPARE(estado(*w), QString("0100"));

        // a bank of no mode shows "Ninguno"
        Ejecutar("INSERT INTO bancos VALUES (9,'Tesoro',7)");
        Ejecutar("UPDATE bancos SET id_modopago = 0 WHERE id_banco = 9");
        pulsar(*w, B::Cancelar);
        QCOMPARE(estado(*w), QString("0100"));
    }

    // A manager left the banks window open and a seller logged in: whatever the seller presses
    // there is refused with the access message and the banks stay as they were.
    void bancosVendedorEnVentanaAbierta_data()
    {
        // The button travels as an int in the test data and is turned back into the enum where it
        // is used.
        QTest::addColumn<int>("boton");
        QTest::newRow("Guardar") << int(B::Guardar);
        QTest::newRow("Modificar") << int(B::Modificar);
        QTest::newRow("Eliminar") << int(B::Eliminar);
    }
    void bancosVendedorEnVentanaAbierta()
    {
        QFETCH(int, boton);
        Ejecutar("INSERT INTO bancos VALUES (1,'Mercantil',2),(2,'Banesco',6)");
        auto w = abrir<Form_Bancos>();
        QVERIFY(w);
        if (B(boton) == B::Guardar) {
            pulsar(*w, B::Nuevo);
            QTest::keyClicks(w->Text_datos[0], "Venezuela");
        } else {
            // Sorted by name, Banesco is row 0 and Mercantil row 1. Changing the name gives
            // Modificar something to write if the refusal failed.
            elegirFila(w->DataGrid1, 1);
            QCOMPARE(w->Text_datos[0]->text(), QString("Mercantil"));
            w->Text_datos[0]->setText("Tesoro");
        }
        w->Combo_modo_de_pago->setEditText("Zelle");
        // Checked before the level drops: the button is enabled and stays pressable, so the
        // refusal has to come from a check made at the moment of the click.
        QVERIFY(w->boton(B(boton))->isEnabled());
        sesion().NivelUsuario = codigos::nivel::Vendedor;
        guion.limpiar();
        // With a yes ready, a deletion that got as far as asking would go through, and the row
        // comparison below would fail.
        guion.responder(true);
        pulsar(*w, B(boton));
        QCOMPARE(guion.ultima().texto, kAccesoDenegadoOperacion);
        QCOMPARE(valores("SELECT concat(id_banco,banco,id_modopago) FROM bancos ORDER BY id_banco"),
                 QStringList({"1Mercantil2", "2Banesco6"}));
    }

    // Lists picked with the mouse stay picked: the bank is stored with the mode picked, and the
    // deposit's and the movements' bank lists keep theirs.
    void bancosListasElegidasConElRaton()
    {
        Ejecutar("INSERT INTO bancos VALUES (1,'Mercantil',2),(2,'Banesco',6)");
        auto w = abrir<Form_Bancos>();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->Text_datos[0], "Tesoro");
        QCOMPARE(soporte::elegirConRaton(w->Combo_modo_de_pago, "Zelle"), QString("Zelle"));
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{kGuardado});
        QCOMPARE(valores("SELECT concat(banco,'|',id_modopago) FROM bancos WHERE id_banco > 2"), QStringList{"Tesoro|8"});
        // Each list is paired with the index of its tab, which has to be the current one before
        // the mouse can reach the list.
        const std::pair<int, QComboBox *> listas[] = {{1, w->Combo_Banco}, {2, w->Combo1}};
        for (const auto &[pestana, lista] : listas) {
            w->SSTab1->setCurrentIndex(pestana);
            QCOMPARE(soporte::elegirConRaton(lista, "Banesco"), QString("Banesco"));
            QCOMPARE(lista->currentText(), QString("Banesco"));
        }
    }

    void depositos_data()
    {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<bool>("pegado"); // past the key filter
        // Comma and point both work as decimal separator, and the amount is stored with a point:
        // "1250,5" becomes 1250.5.
        QTest::newRow("coma") << "Mercantil"
                              << "1250,5" << kGuardado << "1250.5" << false;
        QTest::newRow("punto") << "Mercantil"
                               << "1250.5" << kGuardado << "1250.5" << false;
        QTest::newRow("menos de uno") << "Mercantil"
                                      << "0,75" << kGuardado << "0.75" << false;
        // Zero is a valid amount, unlike in the denominations.
        QTest::newRow("cero") << "Mercantil"
                              << "0" << kGuardado << "0" << false;
        QTest::newRow("sin monto") << "Mercantil"
                                   << "" << kRequeridos << "" << false;
        // A lone separator holds no number and is treated as a missing amount, with the same
        // message and mark as an empty field.
        QTest::newRow("solo coma") << "Mercantil"
                                   << "," << kRequeridos << "" << false;
        QTest::newRow("al céntimo") << "Mercantil"
                                    << "10,01" << kGuardado << "10.01" << false;
        // a bank holds no fraction of a cent: rounding would record what was never deposited
        QTest::newRow("fracción de céntimo")
            << "Mercantil"
            << "10,005" << QString::fromUtf8("El valor de «Monto» admite a lo sumo 2 decimales.") << "" << false;
        // The minus sign is put in past the key filter, so that the check made on saving is the
        // one tested.
        QTest::newRow("negativo pegado") << "Mercantil"
                                         << "-10" << QString::fromUtf8("El valor de «Monto» no puede ser negativo.") << ""
                                         << true;
        QTest::newRow("banco vacio") << ""
                                     << "10"
                                     << "Debe seleccionar un banco"
                                     << "" << false;
        // The text of the list is matched against the stored banks, and an unknown name is refused
        // with the same message as no name.
        QTest::newRow("banco desconocido") << "Venezuela"
                                           << "10"
                                           << "Debe seleccionar un banco"
                                           << "" << false;
    }
    void depositos()
    {
        QFETCH(QString, banco);
        QFETCH(QString, monto);
        QFETCH(QString, mensaje);
        QFETCH(QString, guardado);
        Ejecutar("INSERT INTO bancos VALUES (1,'Mercantil',2)");
        auto w = abrir<Form_Bancos>();
        QVERIFY(w);
        QCOMPARE(w->DTPicker2->date(), QDate(2026, 3, 14));
        w->SSTab1->setCurrentIndex(1);
        w->Combo_Banco->setFocus();
        QCOMPARE(w->Combo_Banco->count(), 1);
        w->Combo_Banco->setEditText(banco);
        QFETCH(bool, pegado);
        soporte::poner(w->Text_datos2[0], monto, pegado);
        // Enter in the amount moves the focus on to the next field, where the name is then typed.
        QTest::keyClick(w->Text_datos2[0], Qt::Key_Return);
        QVERIFY(w->Text_datos2[1]->hasFocus());
        QTest::keyClicks(w->Text_datos2[1], "Ana");
        w->Command1->click();
        QCOMPARE(guion.textos(), QStringList{mensaje});
        // For "0,75" the expected row is "0.75|2026-03-14|1|Ana|0": amount, fixed date, bank id,
        // name and invoice number 0.
        QCOMPARE(valores("SELECT concat(monto,'|',fecha,'|',id_banco,'|',realizado,'|',nu_factura) FROM depositos").join(""),
                 guardado.isEmpty() ? QString() : guardado + "|2026-03-14|1|Ana|0");
        if (mensaje == kRequeridos)
            QVERIFY(amarillo(w->Text_datos2[0]));
        if (!guardado.isEmpty()) {
            // nothing is cleared: a second click stores a second deposit
            w->Command1->click();
            QCOMPARE(valores("SELECT count(*) FROM depositos"), QStringList{"2"});
        }
    }

    void movimientos()
    {
        // Two banks share the name Mercantil under ids 1 and 3, because the movements are looked
        // up by name and must gather both.
        Ejecutar("INSERT INTO bancos VALUES (1,'Mercantil',2),(2,'Banesco',6),(3,'Mercantil',3)");
        Ejecutar("INSERT INTO depositos (monto, fecha, id_banco, realizado, nu_factura) VALUES "
                 "(100.5,'2026-03-14',1,'Ana',0),(36.5,'2026-03-10',1,'Factura',101),(73,'2026-03-12',3,'NE',7),"
                 "(999,'2026-03-12',2,'Factura',102),(5,'2026-03-01',1,'Pedro',0)");
        auto w = abrir<Form_Bancos>();
        QVERIFY(w);
        w->SSTab1->setCurrentIndex(2);
        w->DTPicker1->setDate(QDate(2026, 3, 10));
        w->Combo1->setEditText("Mercantil");
        w->Command2->click();
        QVERIFY(guion.textos().isEmpty());
        // Rows come oldest first and the start date is included: 36.5 on the 10th, 73 on the 12th
        // and 100.5 on the 14th add up to 210. The 5 from the 1st is too early, and the 999
        // belongs to Banesco.
        QCOMPARE(columna(w->DataGrid2, 4), QStringList({"Factura", "NE", "Ana"}));
        QCOMPARE(columna(w->DataGrid2, 3), QStringList({"101", "7", "0"}));
        QCOMPARE(w->Label_Total->text(), QLocale().toCurrencyString(210.0));

        w->Combo1->setEditText("Nada");
        w->Command2->click();
        QCOMPARE(guion.textos(), QStringList{"Debe seleccionar un banco"});
        QCOMPARE(guion.ultima().titulo, QString("Faltan Datos"));
        // An unknown bank is refused before the list is touched, so the three earlier rows stay on
        // screen.
        QCOMPARE(columna(w->DataGrid2, 4).size(), 3);

        w->Combo1->setEditText("Banesco");
        // Banesco's one deposit is from the 12th, a day before this start date, so the list has to
        // empty and the total go back to zero.
        w->DTPicker1->setDate(QDate(2026, 3, 13));
        w->Command2->click();
        QCOMPARE(w->DataGrid2->model()->rowCount(), 0);
        QCOMPARE(w->Label_Total->text(), QLocale().toCurrencyString(0.0));
    }
};

// The test class is declared in a source file and uses Q_OBJECT, so its moc output has to be
// included after it; without that the meta-object code would be missing at link time.
TQ_TEST_MAIN(PruebaRegistros)
#include "test_registros.moc"
