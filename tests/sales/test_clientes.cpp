// The customer register driven through its toolbar: the order of Guardar's checks, a customer found,
// changed and deleted, writes that match nobody, the searches and the listing by date of entry.
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/reportes/Form_Reportes.h"
#include "core/sesion.h"
#include "sales/Form_Clientes.h"
#include "support/bd_pruebas.h"
#include "support/editor_prueba.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {
using Boton = EditorRegistros::Boton;
// init() stops the clock at noon of this day, so what the window reads through reloj does not
// change with the machine's date.
const QDate kHoy(2024, 5, 6);

// The condition is joined to the SQL as it stands, so it must be complete and already quoted; only
// `valores` are bound to placeholders. The default "1" holds for every row and counts the whole
// table.
qint64 cuenta(const QString &donde = QStringLiteral("1"), const QVariantList &valores = {})
{
    return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE ") + donde, valores).entero(QStringLiteral("n"));
}

// Writes straight to the table, past the window's checks. The phone and mail are the same for
// everyone, so a test can tell a changed phone from the seeded one. Type 0 is shown as "Normal"
// and 1 as "Vip".
void cliente(const QString &cedula, const QString &nombre, const QDate &ingreso, int tipo = 0)
{
    Ejecutar(QStringLiteral("INSERT INTO clientes (cedulapk, nombre, tlfcasa, email, fecha_ingreso, id_tpc) "
                            "VALUES (?, ?, '0212-5550000', 'x@correo.com', ?, ?)"),
             {cedula, nombre, ingreso, tipo});
}

// A field must be a QLineEdit or a QPlainTextEdit: whatever is not the first is cast to the second
// without a check.
void poner(QWidget *campo, const QString &texto)
{
    if (auto *l = qobject_cast<QLineEdit *>(campo))
        soporte::escribir(l, texto);
    else
        static_cast<QPlainTextEdit *>(campo)->setPlainText(texto);
}

// Base is the palette role painted behind the text of an entry field, which is where the window
// marks a required field with kColorRequerido.
QColor fondo(QWidget *w) { return w->palette().color(QPalette::Base); }

// The row of the grid whose CEDULA is the given one.
int fila(QTableView *grid, const QString &cedula)
{
    // Column 1 holds the key. The comparison is for the whole text, so looking for "V-1" does not
    // stop at the row of "V-12".
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 1).data().toString() == cedula)
            return r;
    // No row has -1 as its number, so the caller must test for it before building an index.
    return -1;
}
} // namespace

// Qt Test runs init() and cleanup() around every test function and every row of its data, so each
// case starts with a new window, a new dialog script and the same three customers, whatever the
// case before it wrote or deleted.
class PruebaClientes : public QObject
{
    Q_OBJECT

    GuionDialogos *m_guion = nullptr;
    std::unique_ptr<Form_Clientes> m_w;

    // The customer found in the list and shown, picked on a cell other than its key.
    void elegir(const QString &cedula)
    {
        // Buscar brings up the list, the row is found by its key, and the click lands on column 2.
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the table itself.
        soporte::pulsar(*m_w, Boton::Buscar);
        const int r = fila(m_w->DataGrid1, cedula);
        // A missing row is marked as a failure before any click. QVERIFY returns from this helper
        // only, so the test that called it carries on with its next line.
        QVERIFY(r >= 0);
        QTest::mouseClick(m_w->DataGrid1->viewport(), Qt::LeftButton, {},
                          m_w->DataGrid1->visualRect(m_w->DataGrid1->model()->index(r, 2)).center());
    }

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        // The session is reset before the user is put into it, so the reset cannot undo the user,
        // and both are ready before the window opens.
        reiniciarSesion();
        sesion().IdUsuario = QStringLiteral("14");
        reloj::fijar(QDateTime(kHoy, QTime(12, 0)));
        // rpt_clientes is where the listing leaves its rows for the report; rows left there or in
        // the register would upset the counts and lists compared below.
        soporte::vaciar({QStringLiteral("clientes"), QStringLiteral("rpt_clientes")});
        // The seeds overlap on purpose for the searches: "V-1" is also the start of "V-12", and
        // "ANA" opens one name and closes another. Only V-12 is of type 1, so a listing by type
        // can be told from a listing of everyone.
        cliente(QStringLiteral("V-1"), QStringLiteral("ANA PEREZ"), QDate(2024, 1, 10));
        cliente(QStringLiteral("V-12"), QStringLiteral("LUIS MORA"), QDate(2024, 2, 20), 1);
        cliente(QStringLiteral("J-300"), QStringLiteral("COMERCIAL ANA"), QDate(2024, 3, 1));
        // The script is created before the window and deleted after it, so it is in place for any
        // dialog raised while the window opens or closes.
        m_guion = new GuionDialogos;
        m_w = soporte::abrirEditor<Form_Clientes>();
        QVERIFY(m_w);
    }
    void cleanup()
    {
        // The window goes first, while the script still exists; the reverse order would leave it
        // without one during its destruction.
        m_w.reset();
        delete m_guion;
    }

    // Guardar checks the type first, then the key already stored, then the yellow fields; only a
    // customer passing all three is written, each field as the register keeps it.
    void guardarEnOrden_data()
    {
        // The last two columns say whether the key's box and the name's box must be yellow after
        // Guardar is pressed.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("cedula");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("amarillo0");
        QTest::addColumn<bool>("amarillo1");
        const QString tipo = Form_Clientes::kTipoVacio;
        const QString requeridos = QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte");
        // Three things are wrong here, the type, the key and the name, and only the type's message
        // is expected, which proves that check comes first.
        QTest::newRow("sin tipo, clave ya guardada") << ""
                                                     << "V-1"
                                                     << "" << tipo << "Verifcar Datos" << false << false;
        QTest::newRow("tipo que no existe") << "Mayorista"
                                            << "V-99"
                                            << "JOSE" << tipo << "Verifcar Datos" << false << false;
        // The name is empty too, yet neither box turns yellow: the stored key ends the checks
        // before the required fields are looked at.
        QTest::newRow("clave ya guardada, sin nombre") << "Normal"
                                                       << "V-1"
                                                       << ""
                                                       << "El cliente ya se encuentra registrado "
                                                       << "Verifcar la Información" << false << false;
        QTest::newRow("sin clave") << "Normal"
                                   << ""
                                   << "JOSE" << requeridos << "Informacion del Sistema" << true << false;
        // Three spaces are refused like an empty name, but the box is not painted: amarillo1 is
        // false here and true in the next row, where the name is really empty.
        QTest::newRow("nombre en blanco") << "Normal"
                                          << "V-99"
                                          << "   " << requeridos << "Informacion del Sistema" << false << false;
        QTest::newRow("sin clave ni nombre") << "Normal"
                                             << ""
                                             << "" << requeridos << "Informacion del Sistema" << true << true;
    }
    void guardarEnOrden()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, cedula);
        QFETCH(QString, nombre);
        // setEditText writes the type without choosing it from the list, which is how "Mayorista",
        // a type that is not stored, can reach Guardar.
        soporte::pulsar(*m_w, Boton::Nuevo);
        poner(m_w->Text_datos[0], cedula);
        poner(m_w->Text_datos[1], nombre);
        m_w->Combo_tpc->setEditText(tipo);
        soporte::pulsar(*m_w, Boton::Guardar);

        // A single dialog means the first check that fails ends the press, with no second message
        // after it.
        QCOMPARE(m_guion->llamadas().size(), 1);
        QTEST(m_guion->llamadas().at(0).texto, "mensaje");
        QTEST(m_guion->llamadas().at(0).titulo, "titulo");
        QCOMPARE(m_guion->llamadas().at(0).icono, dialogos::Icono::Error);
        // The three seeded customers and nothing more: a refused customer is not written.
        QCOMPARE(cuenta(), 3);
        QTEST(fondo(m_w->Text_datos[0]) == kColorRequerido, "amarillo0");
        QTEST(fondo(m_w->Text_datos[1]) == kColorRequerido, "amarillo1");
        // Guardar stays enabled after a refusal, so the user can correct the fields and press it
        // again.
        QVERIFY(m_w->boton(Boton::Guardar)->isEnabled());
    }

    void guardarNuevo()
    {
        soporte::pulsar(*m_w, Boton::Nuevo);
        // The texts follow the order of Text_datos: key, name, occupation, address, home phone,
        // cell phone, mail and notes. The spaces around them show which fields are trimmed when
        // stored.
        const QStringList textos{QStringLiteral("V-8044"),        QStringLiteral("  MARIA LOPEZ "), QStringLiteral(" Docente "),
                                 QStringLiteral(" Av. Bolivar "), QStringLiteral(" 0212-1 "),       QStringLiteral(" 0414-2 "),
                                 QStringLiteral(" m@l.com "),     QStringLiteral(" paga tarde ")};
        for (int i = 0; i < 8; ++i)
            poner(m_w->Text_datos[i], textos[i]);
        // A date other than kHoy, so the stored one can only have come from the picker and not
        // from the clock.
        m_w->DTPicker1->setDate(QDate(2024, 4, 2));
        m_w->Combo_tpc->setEditText(QStringLiteral("Vip"));
        soporte::pulsar(*m_w, Boton::Guardar);

        QCOMPARE(m_guion->llamadas().size(), 1);
        QCOMPARE(m_guion->llamadas().at(0).texto, QStringLiteral("Nuevo cliente registrado con éxito "));
        QCOMPARE(m_guion->llamadas().at(0).icono, dialogos::Icono::Informacion);
        const Recordset r = Consultar(QStringLiteral("SELECT * FROM clientes WHERE cedulapk = 'V-8044'"));
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.texto(QStringLiteral("nombre")), QStringLiteral("MARIA LOPEZ"));
        // Occupation, cell phone and notes keep their outer spaces, while name, address, home
        // phone and mail lose them. A change that trims every field alike would fail here.
        QCOMPARE(r.texto(QStringLiteral("ocupacion")), QStringLiteral(" Docente "));
        QCOMPARE(r.texto(QStringLiteral("direccionh")), QStringLiteral("Av. Bolivar"));
        QCOMPARE(r.texto(QStringLiteral("tlfcasa")), QStringLiteral("0212-1"));
        QCOMPARE(r.texto(QStringLiteral("telf_cel")), QStringLiteral(" 0414-2 "));
        QCOMPARE(r.texto(QStringLiteral("email")), QStringLiteral("m@l.com"));
        QCOMPARE(r.texto(QStringLiteral("notas")), QStringLiteral(" paga tarde "));
        QCOMPARE(r.valor(QStringLiteral("fecha_ingreso")).toDate(), QDate(2024, 4, 2));
        QCOMPARE(r.entero(QStringLiteral("id_tpc")), 1);
        // idle again: fields emptied and still enabled, Guardar off, Buscar on
        QVERIFY(EditorRegistros::textoDe(m_w->Text_datos[0]).isEmpty());
        QVERIFY(m_w->Text_datos[0]->isEnabled());
        QVERIFY(!m_w->boton(Boton::Guardar)->isEnabled());
        QVERIFY(m_w->boton(Boton::Buscar)->isEnabled());
    }

    // Types picked with the mouse stay picked: the new customer is stored with its type, and the
    // listing runs for the type picked.
    void tiposElegidosConElRaton()
    {
        soporte::pulsar(*m_w, Boton::Nuevo);
        poner(m_w->Text_datos[0], QStringLiteral("V-77"));
        poner(m_w->Text_datos[1], QStringLiteral("ROSA DIAZ"));
        // The text picked and the text the box holds afterwards are compared separately, so a box
        // that drops the choice once the mouse is released is caught.
        QCOMPARE(soporte::elegirConRaton(m_w->Combo_tpc, QStringLiteral("Vip")), QStringLiteral("Vip"));
        QCOMPARE(m_w->Combo_tpc->currentText(), QStringLiteral("Vip"));
        soporte::pulsar(*m_w, Boton::Guardar);
        QCOMPARE(m_guion->textos(), QStringList{QStringLiteral("Nuevo cliente registrado con éxito ")});
        QCOMPARE(cuenta(QStringLiteral("cedulapk = 'V-77' AND id_tpc = 1")), 1);

        soporte::pulsar(*m_w, Boton::Buscar);
        QCOMPARE(soporte::elegirConRaton(m_w->Combo_tpc2, QStringLiteral("Vip")), QStringLiteral("Vip"));
        // Only the start of the range is set. The end and the new customer's date of entry stay as
        // the window gives them, and the count below needs that date to fall inside the range.
        m_w->DTPicker2->setDate(QDate(2024, 1, 1));
        QTest::mouseClick(m_w->Command1, Qt::LeftButton);
        // Two customers are Vip: the seeded V-12, entered on 2024-02-20, and V-77, saved above.
        // V-1 and J-300 are type 0 and stay out.
        QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM rpt_clientes")).entero(QStringLiteral("n")), 2);
        // A report window left open would be found by name in a later test, such as the listing
        // that expects none.
        if (QWidget *visor = ventanas::abierta(QStringLiteral("Form_Reportes")))
            visor->close();
    }

    // Another administrator changed the customer's phone while this window showed it: the name changed
    // here is written, the phone stays as the other one left it.
    void modificarMientrasOtroEdita()
    {
        // The order matters: the window loads the old phone first, and only then is the row
        // changed behind it. If Modificar wrote every field it shows, 0212-5550000 would come back
        // over 0212-1111111.
        elegir(QStringLiteral("V-12"));
        EjecutarAux(QStringLiteral("UPDATE clientes SET tlfcasa = '0212-1111111' WHERE cedulapk = 'V-12'"));
        poner(m_w->Text_datos[1], QStringLiteral("LUIS A. MORA"));
        soporte::pulsar(*m_w, Boton::Modificar);
        QCOMPARE(m_guion->llamadas().last().texto, QStringLiteral("Los datos fueron modificados satisfactoriamente"));
        QCOMPARE(cuenta(QStringLiteral("cedulapk = 'V-12' AND nombre = 'LUIS A. MORA' AND tlfcasa = '0212-1111111' "
                                       "AND id_tpc = 1")),
                 1);
    }

    // A customer picked from the list (on any cell of its row) is shown, changed and deleted by its key.
    void elegirModificarEliminar()
    {
        elegir(QStringLiteral("V-12"));
        // isHidden tells that the list's frame itself was hidden; it does not depend on whether
        // the window around it is on screen.
        QVERIFY(m_w->FrameReja->isHidden());
        QCOMPARE(EditorRegistros::textoDe(m_w->Text_datos[1]), QStringLiteral("LUIS MORA"));
        QCOMPARE(m_w->Combo_tpc->currentText(), QStringLiteral("Vip"));
        QCOMPARE(m_w->DTPicker1->date(), QDate(2024, 2, 20));
        // With a stored customer shown, Modificar is offered and Guardar is not, so the record
        // cannot be saved again as a new one.
        QVERIFY(m_w->boton(Boton::Modificar)->isEnabled());
        QVERIFY(!m_w->boton(Boton::Guardar)->isEnabled());

        poner(m_w->Text_datos[1], QStringLiteral("LUIS A. MORA"));
        m_w->Combo_tpc->setEditText(QStringLiteral("Normal"));
        soporte::pulsar(*m_w, Boton::Modificar);
        QCOMPARE(m_guion->llamadas().last().texto, QStringLiteral("Los datos fueron modificados satisfactoriamente"));
        QCOMPARE(cuenta(QStringLiteral("cedulapk = 'V-12' AND nombre = 'LUIS A. MORA' AND id_tpc = 0")), 1);

        elegir(QStringLiteral("V-12"));
        // The answer is set before the press, because the confirmation is asked and answered while
        // the press is still running.
        m_guion->responder(true);
        soporte::pulsar(*m_w, Boton::Eliminar);
        QCOMPARE(m_guion->llamadas().last().texto, QStringLiteral("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(cuenta(QStringLiteral("cedulapk = 'V-12'")), 0);
        // One of the three seeded customers is gone and the other two remain, so the deletion
        // touched only the row with that key.
        QCOMPARE(cuenta(), 2);
    }

    // Modificar or Eliminar of a key nobody holds (typed over, or deleted meanwhile) says so and writes
    // nothing; a type that is not stored stops Modificar first.
    void sinCoincidencia_data()
    {
        QTest::addColumn<bool>("eliminar");
        QTest::addColumn<QString>("cedula");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mensaje");
        // V-1 is picked and its key is then overwritten with V-404. The write looks for the key in
        // the box at that moment, not for the one picked, and so finds nobody.
        QTest::newRow("modificar, clave cambiada") << false << "V-404"
                                                   << "Normal" << Form_Clientes::kNoExiste;
        // The key V-1 is stored, so the type alone is what stops this change.
        QTest::newRow("modificar, tipo que no existe") << false << "V-1"
                                                       << "Mayorista" << Form_Clientes::kTipoVacio;
        QTest::newRow("eliminar, clave cambiada") << true << "V-404"
                                                  << "Normal" << Form_Clientes::kNoExiste;
    }
    void sinCoincidencia()
    {
        QFETCH(bool, eliminar);
        QFETCH(QString, cedula);
        QFETCH(QString, tipo);
        elegir(QStringLiteral("V-1"));
        poner(m_w->Text_datos[0], cedula);
        poner(m_w->Text_datos[1], QStringLiteral("OTRO NOMBRE"));
        m_w->Combo_tpc->setEditText(tipo);
        // The answer is yes, so that a deletion is not ended by a refusal and goes as far as
        // looking for the key.
        m_guion->responder(true);
        soporte::pulsar(*m_w, eliminar ? Boton::Eliminar : Boton::Modificar);
        QTEST(m_guion->llamadas().last().texto, "mensaje");
        QCOMPARE(m_guion->llamadas().last().icono, dialogos::Icono::Error);
        // The unchanged count rules out a row added or deleted; the search for the new name rules
        // out a row modified.
        QCOMPARE(cuenta(), 3);
        QCOMPARE(cuenta(QStringLiteral("nombre = 'OTRO NOMBRE'")), 0);
    }

    void buscar_data()
    {
        QTest::addColumn<QString>("por");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("cedulas");
        // The text also matches as part of a longer key, so "V-1" brings V-12 as well.
        QTest::newRow("cédula") << "Cédula"
                                << "V-1" << QStringList{"V-1", "V-12"};
        QTest::newRow("nombre") << "Nombre"
                                << "ANA" << QStringList{"V-1", "J-300"};
        // No name contains a percent sign, so the list must be empty; taken as a LIKE wildcard, it
        // would bring all three customers.
        QTest::newRow("comodín literal") << "Nombre"
                                         << "%" << QStringList{};
    }
    void buscar()
    {
        QFETCH(QString, por);
        QFETCH(QString, texto);
        QFETCH(QStringList, cedulas);
        soporte::pulsar(*m_w, Boton::Buscar);
        QCOMPARE(m_w->DataGrid1->model()->rowCount(), 3);
        // The field to search by is chosen before the text, since typing is what filters the list:
        // no button is pressed afterwards.
        m_w->BuscarPor->setCurrentText(por);
        soporte::escribir(m_w->Text2, texto);
        QStringList vistas;
        for (int r = 0; r < m_w->DataGrid1->model()->rowCount(); ++r)
            vistas << m_w->DataGrid1->model()->index(r, 1).data().toString();
        // Both lists are sorted because QStringList compares position by position and the grid's
        // row order is not under test.
        vistas.sort();
        cedulas.sort();
        QCOMPARE(vistas, cedulas);
    }

    // "Por Ingreso": both dates included, all types or one; an empty range shows nothing.
    void listado_data()
    {
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("nombres");
        // The range starts on Ana's date of entry and ends on Luis's, so leaving out either limit
        // would lose a name. J-300, entered on 2024-03-01, is outside.
        QTest::newRow("todos") << QDate(2024, 1, 10) << QDate(2024, 2, 20) << "Todos" << QStringList{"ANA PEREZ", "LUIS MORA"};
        QTest::newRow("vip") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << "Vip" << QStringList{"LUIS MORA"};
        // The range starts one day after V-12 entered and ends on the very day of J-300, so only
        // the latter is listed, although "Otro" matches no type.
        QTest::newRow("tipo desconocido es todos")
            << QDate(2024, 2, 21) << QDate(2024, 3, 1) << "Otro" << QStringList{"COMERCIAL ANA"};
        QTest::newRow("nadie") << QDate(2023, 1, 1) << QDate(2023, 12, 31) << "Todos" << QStringList{};
    }
    void listado()
    {
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QString, tipo);
        QFETCH(QStringList, nombres);
        soporte::pulsar(*m_w, Boton::Buscar);
        m_w->DTPicker2->setDate(desde);
        m_w->DTPicker3->setDate(hasta);
        m_w->Combo_tpc2->setEditText(tipo);
        QTest::mouseClick(m_w->Command1, Qt::LeftButton);

        QStringList staged;
        // Reads what the listing left for the report, in order of id. The names are not sorted
        // here, so `nombres` must give them in the order they were written; each row also carries
        // the two dates asked for.
        for (Recordset r = Consultar(QStringLiteral("SELECT nombre, desde, hasta FROM rpt_clientes ORDER BY id")); !r.eof();
             r.MoveNext()) {
            staged << r.texto(QStringLiteral("nombre"));
            QCOMPARE(r.valor(QStringLiteral("desde")).toDate(), desde);
            QCOMPARE(r.valor(QStringLiteral("hasta")).toDate(), hasta);
        }
        QCOMPARE(staged, nombres);
        auto *visor = qobject_cast<Form_Reportes *>(ventanas::abierta(QStringLiteral("Form_Reportes")));
        // The viewer must be open exactly when somebody is listed. With no window found,
        // qobject_cast gets null and returns null, so the empty range passes through the same
        // comparison.
        QCOMPARE(visor != nullptr, !nombres.isEmpty());
        if (visor) {
            QCOMPARE(visor->reporteMostrado(), 1);
            visor->close();
        }
        // No message is shown in any of the cases, not even when the range is empty.
        QVERIFY(m_guion->llamadas().isEmpty());
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included after it;
// without that the meta-object code is missing at link time.
TQ_TEST_MAIN(PruebaClientes)
#include "test_clientes.moc"
