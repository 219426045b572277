/*
 * Drives the accounts window with clicks and keystrokes, then compares three things: what the
 * window shows, what the dialogs said and what the usuarios table holds. Before each test the
 * table is emptied and seeded with one account per level, and abrir starts a fresh session of the
 * wanted level and opens the window on it. Answers to dialogs are queued in guion before the click
 * that opens them, and guion also records what each dialog said. Results are read back with fila,
 * straight from the table, so a success message alone never proves a write.
 */
#include "core/cifrado.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/usuarios/Form_Usuarios.h"
#include "core/usuarios/niveles_usuario.h"
#include "documentos/completar.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QAbstractItemView>
#include <QComboBox>
#include <QToolButton>
#include <QScopeGuard>
#include <QToolBar>
#include <memory>

using B = EditorRegistros::Boton;

namespace {
// Holds the messages caught by capturar; it fills only while laClaveNoSeVe has that handler
// installed, and that test empties it first.
QStringList registro;
// A free function because qInstallMessageHandler takes a plain function pointer. It keeps the text
// and passes nothing on to the previous handler.
void capturar(QtMsgType, const QMessageLogContext &, const QString &m) { registro << m; }

// Password of the seeded accounts and of those created through the window. laClaveNoSeVe looks for
// it as a substring, so it must stay a text that no login, message or label contains by chance.
const QString kClave = QStringLiteral("Zq7#pw9x");
}

// The user accounts window driven as a user: accounts created, found, shown, changed and deleted;
// every refusal with its title; who may see and give which level; the password kept out of sight.
class PruebaUsuarios : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    // Inserts directly, past the window's checks, which is how an account of the hidden level can
    // exist here at all. The name is built as "nombre " plus the login, and later tests compare
    // against that to see that a row was left alone. The default mode 3 is the one the window
    // shows as "Por Tiquera".
    static void agregar(const QString &login, const QString &nivel, int fiscal = 3)
    {
        // Five values are bound in placeholder order; fiscal comes last, after the fixed columns.
        // The hall is 1, so changing a seeded account without touching its hall does not run into
        // the hall refusal.
        soporte::comoPropietario(
            "INSERT INTO usuarios (nombre_usuario, login, clave, nivel, fecha_ingreso, estatus, id_tipo, pfijo, "
            "pcobrar, fiscal, sesion, sala) VALUES (?, ?, ?, ?, '2022-08-03', 'Activo', 1, 10, 1, ?, 0, 1)",
            {QString("nombre " + login), login, hashClave(kClave), nivel, fiscal});
    }
    // Returns a recordset already at eof when the login does not exist, which is how the tests
    // recognise a deleted account.
    static Recordset fila(const QString &login)
    {
        return soporte::comoPropietario("SELECT * FROM usuarios WHERE login = ?", {login});
    }
    // Compared before and after a refused save, so a row written under any login would be noticed,
    // not just one under the login typed.
    static qint64 cantidad() { return Consultar("SELECT COUNT(*) AS n FROM usuarios").entero("n"); }

    // a session of the first account of that level, as its login leaves it
    static void entrarComo(const QString &nivel)
    {
        // The lowest id makes the choice repeatable when several accounts share a level. With the
        // accounts from init, "Vendedor" gives caja1 and "Vendedor II" gives vend2.
        const Recordset u = Consultar("SELECT login FROM usuarios WHERE nivel = ? ORDER BY id_usuario LIMIT 1", {nivel});
        if (u.eof())
            return soporte::sesionDe(nivel);
        // Only the level and the token are set here. A test that depends on the user's id must set
        // IdUsuario itself, as modoPropioDesdeElSiguienteDocumento does.
        sesion().NivelUsuario = nivel;
        sesion().Token = soporte::tokenDe(u.texto("login"));
    }
    // Gives the caller ownership, so the window is destroyed when the test ends. It returns null
    // if the window never appears, because QVERIFY cannot be used in a function that returns a
    // value; callers must check the pointer before using it.
    std::unique_ptr<Form_Usuarios> abrir(const QString &nivel)
    {
        // The reset comes first: it drops what an earlier test left in the shared session, and
        // running it after entrarComo would put the new level and token at risk.
        reiniciarSesion();
        entrarComo(nivel);
        AbrirUsuarios(); // as the login leaves it
        auto w = std::make_unique<Form_Usuarios>();
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        // Qt delivers focus events only inside the active window, and the printing-mode list and
        // its colours react to focus.
        QApplication::setActiveWindow(w.get());
        return w;
    }
    // Clicks the tool button that the toolbar made for the action, so the press travels through
    // the widget as a user's would.
    static void pulsar(EditorRegistros &w, B b) { QTest::mouseClick(w.Toolbar1->widgetForAction(w.boton(b)), Qt::LeftButton); }
    void buscar(Form_Usuarios &w, const QString &login)
    {
        // The login must be queued before the click, since the click opens the prompt that
        // consumes it. That prompt is recorded in guion too, so a test comparing the whole list of
        // texts has to clear it after searching.
        guion.escribir(login);
        pulsar(w, B::Buscar);
    }
    // Expects an emptied form, as after Nuevo: keyClicks adds to the text already in a box instead
    // of replacing it. The lists are written with setEditText, which accepts texts they do not
    // offer, and the refusal tests rely on that.
    static void llenar(Form_Usuarios &w, const QString &login, const QString &clave, const QString &nivel,
                       const QString &modo = "Fiscal", const QString &sala = "1", const QString &estatus = "Activo")
    {
        QTest::keyClicks(w.Text_datos[0], login);
        QTest::keyClicks(w.Text_datos[1], clave);
        QTest::keyClicks(w.Text_datos[2], "Nombre");
        w.Combo_estatus->setEditText(estatus);
        w.Combo_nivel->setEditText(nivel);
        w.Combo_Facturar->setEditText("Pedidos");
        w.Combo_Cobrar->setEditText("Si");
        // The focus comes before the text so that the refill has already happened when the mode is
        // written.
        w.Combo_Fiscal->setFocus(); // refills the list
        w.Combo_Fiscal->setEditText(modo);
        w.Combo1->setEditText(sala);
    }
    // Reads the level from column 2 and returns each level once, sorted. Row order therefore does
    // not matter, but expected lists compared with it must be written in sorted order.
    static QStringList nivelesDelGrid(Form_Usuarios &w)
    {
        QStringList r;
        auto *m = w.DataGrid_Usuarios->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, 2).data().toString();
        r.removeDuplicates();
        r.sort();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        // A fixed clock makes the entry date given to a new account predictable; cicloDeUnaCuenta
        // checks it both in the table and in the date box.
        reloj::fijar(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    }
    void cleanupTestCase()
    {
        reloj::liberar();
        soporte::terminarBaseDatos();
    }
    // Qt Test runs this before every test function and every data row, so deletions and changes
    // made by one row never reach the next.
    void init()
    {
        soporte::vaciar({"usuarios"});
        agregar("admin", "Administrador");
        agregar("gerente", "Gerente");
        agregar("caja1", "Vendedor");
        agregar("vend2", "Vendedor II");
        agregar("oculto", "Administrador Oculto");
        // Dialogs recorded by the previous test would otherwise show up in guion.textos(), which
        // many tests compare in full.
        guion.limpiar();
    }

    // Opens the window through ventanas instead of abrir, so no unique_ptr owns it and cerrarTodas
    // has to close it. The boxes are found by object name, index included, as in "Text_datos[1]".
    void ventanaRegistrada()
    {
        entrarComo(codigos::nivel::Administrador);
        auto *w = ventanas::mostrar<Form_Usuarios>("Form_Usuarios");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("CONTROL DE USUARIOS"));
        QCOMPARE(w->findChild<QLineEdit *>("Text_datos[1]"), w->Text_datos[1]);
        ventanas::cerrarTodas();
    }

    // Which users each level sees in the list, which levels the list offers, which it may give, and
    // whose accounts it may change or delete.
    void niveles_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QStringList>("ofrecidos");
        QTest::addColumn<QStringList>("ve");
        QTest::addColumn<QStringList>("da");
        QTest::addColumn<QStringList>("gestiona");
        // Written in sorted order because it is compared with the sorted result of nivelesDelGrid.
        const QStringList todos{"Administrador", "Administrador Oculto", "Gerente", "Vendedor", "Vendedor II"};
        // Managing is wider than giving: an administrator may change accounts whose level is
        // spelled "ADMINISTRADOR" or "administrador", or is "Privilegiado", but may only write the
        // four exact spellings. The hidden level is missing from all four lists.
        QTest::newRow("Administrador") << "Administrador" << QStringList{"Administrador", "Gerente", "Vendedor", "Vendedor II"}
                                       << QStringList{"Administrador", "Gerente", "Vendedor", "Vendedor II"}
                                       << QStringList{"Administrador", "Gerente", "Vendedor", "Vendedor II"}
                                       << QStringList{"ADMINISTRADOR", "Administrador", "Gerente",      "Privilegiado",
                                                      "Vendedor",      "Vendedor II",   "administrador"};
        // A manager sees and may manage "Vendedor II" accounts but may not give that level. The
        // offered levels are compared in this very order, not sorted.
        QTest::newRow("Gerente") << "Gerente" << QStringList{"Vendedor", "Gerente"}
                                 << QStringList{"Gerente", "Vendedor", "Vendedor II"} << QStringList{"Gerente", "Vendedor"}
                                 << QStringList{"Gerente", "Privilegiado", "Vendedor", "Vendedor II"};
        // The hidden level sees every account, its own included, yet may neither give that level
        // nor manage accounts that have it.
        QTest::newRow("Administrador Oculto") << "Administrador Oculto" << QStringList{"Administrador", "Gerente", "Vendedor"}
                                              << todos << QStringList{"Administrador", "Gerente", "Vendedor"}
                                              << QStringList{"ADMINISTRADOR", "Administrador", "Gerente",      "Privilegiado",
                                                             "Vendedor",      "Vendedor II",   "administrador"};
        // The list offers "Administrador" although this level may not give it, so the refusal has
        // to come when saving; rechazosAlGuardar has a row for exactly that.
        QTest::newRow("Vendedor II") << "Vendedor II" << QStringList{"Administrador", "Gerente", "Vendedor"} << todos
                                     << QStringList{"Gerente", "Vendedor"}
                                     << QStringList{"Gerente", "Privilegiado", "Vendedor", "Vendedor II"};
        // Being offered levels and seeing all accounts grants nothing here: both permission lists
        // are empty.
        QTest::newRow("Vendedor") << "Vendedor" << QStringList{"Administrador", "Gerente", "Vendedor"} << todos << QStringList{}
                                  << QStringList{};
    }
    void niveles()
    {
        QFETCH(QString, nivel);
        QFETCH(QStringList, ofrecidos);
        QFETCH(QStringList, ve);
        QFETCH(QStringList, da);
        QFETCH(QStringList, gestiona);
        auto w = abrir(nivel);
        QVERIFY(w);
        QStringList lista;
        for (int i = 0; i < w->Combo_nivel->count(); ++i)
            lista << w->Combo_nivel->itemText(i);
        QCOMPARE(lista, ofrecidos);
        w->Llenar_datagrip();
        QCOMPARE(nivelesDelGrid(*w), ve);

        // Includes spellings and a level that no list offers, so the two rules are called directly
        // instead of through the window.
        const QStringList candidatos{"Administrador", "administrador", "Administrador Oculto", "Gerente",
                                     "Vendedor",      "Vendedor II",   "Privilegiado",         "ADMINISTRADOR"};
        QStringList dados, gestionados;
        for (const QString &c : candidatos) {
            if (nivelesUsuario::escribible(nivel, c))
                dados << c;
            if (nivelesUsuario::gestionable(nivel, c))
                gestionados << c;
        }
        // Both sides are sorted, so the rows may list these levels in any order. The sort is
        // case-sensitive: "ADMINISTRADOR" comes before "Administrador", and "administrador" comes
        // last.
        dados.sort();
        gestionados.sort();
        da.sort();
        gestiona.sort();
        QCOMPARE(dados, da);
        QCOMPARE(gestionados, gestiona);
    }

    // Navigation walks only the users the level may see.
    void navegacionDelGerente()
    {
        auto w = abrir("Gerente");
        QVERIFY(w);
        QStringList vistos;
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        // Five steps for three visible accounts, as many as there are rows in the table. The
        // surplus clicks would bring up admin or oculto if the walk left the allowed set, and
        // repeated logins are removed afterwards.
        for (int i = 0; i < 5; ++i) {
            vistos << w->Text_datos[0]->text();
            QTest::mouseClick(w->boton_next, Qt::LeftButton);
        }
        vistos.removeDuplicates();
        vistos.sort();
        QCOMPARE(vistos, QStringList({"caja1", "gerente", "vend2"}));
    }

    // One window lives through the whole cycle, and each stage needs the row left by the one
    // before: create, find and change, change the password, delete.
    void cicloDeUnaCuenta()
    {
        auto w = abrir("Administrador");
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        // Mode and hall differ from those of the seeded accounts, so the checks below can tell the
        // typed values from the usual ones.
        llenar(*w, "ana", kClave, "Vendedor", "Forma Libre", "2");
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList({"Los datos fueron almacenados satisfactoriamente"}));
        QCOMPARE(guion.ultima().titulo, QString("Información del Sistema"));
        Recordset r = fila("ana");
        QVERIFY(!r.eof());
        // The first check shows that the password is not stored as typed, the second that what is
        // stored still verifies against it.
        QVERIFY(r.texto("clave") != kClave);
        QVERIFY(verificarClave(kClave, r.texto("clave")));
        QCOMPARE(r.texto("nivel"), QString("Vendedor"));
        // The lists show words but the table keeps codes: "Pedidos" becomes a document type, "Si"
        // becomes 1 and the hall "2" becomes the number 2.
        QCOMPARE(r.entero("id_tipo"), codigos::tipoDocumentoUsuario::Pedidos);
        QCOMPARE(r.entero("pcobrar"), 1);
        QCOMPARE(r.entero("fiscal"), codigos::modoImpresion::FormaLibre);
        QCOMPARE(r.entero("sala"), 2);
        // llenar never enters this value; a new account gets 10 without being asked.
        QCOMPARE(r.numero("pfijo"), 10.0);
        QCOMPARE(r.texto("fecha_ingreso"), QString("2024-05-06"));
        QCOMPARE(r.texto("estatus"), QString("Activo"));
        QVERIFY(w->Text_datos[0]->text().isEmpty());
        QVERIFY(w->Text_datos[0]->isEnabled()); // this window keeps its fields open after a save
        QVERIFY(nivelesDelGrid(*w).contains("Vendedor"));
        // Kept to prove later that a change with an empty password box leaves the stored value
        // identical.
        const QString hash = r.texto("clave");

        // found through the search box, picked by a cell of another column
        guion.limpiar();
        // Of the six logins only "ana" contains "an", hence the single row expected.
        QTest::keyClicks(w->Text_bus, "an");
        // The pointer is used again after the change below, so this test needs the window to keep
        // the same model object when it refreshes the list.
        auto *m = w->DataGrid_Usuarios->model();
        QCOMPARE(m->rowCount(), 1);
        const QModelIndex celda = m->index(0, 1);
        // Cells are not widgets, so the click goes to the viewport at the centre of the cell's
        // rectangle.
        QTest::mouseClick(w->DataGrid_Usuarios->viewport(), Qt::LeftButton, {}, w->DataGrid_Usuarios->visualRect(celda).center());
        QCOMPARE(w->Text_datos[0]->text(), QString("ana"));
        QVERIFY(w->Text_datos[1]->text().isEmpty());
        QCOMPARE(w->Combo_Fiscal->currentText(), QString("Forma Libre"));
        QCOMPARE(w->Combo_Facturar->currentText(), QString("Pedidos"));
        QCOMPARE(w->Combo1->currentText(), QString("2"));
        QVERIFY(w->DTPicker1->isVisible());
        QCOMPARE(w->DTPicker1->date(), QDate(2024, 5, 6));

        // changed with the password box left empty: the stored password stays
        w->Text_datos[2]->setText("Ana Maria");
        w->Combo_Cobrar->setEditText("No");
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.ultima().texto, QString("Los datos fueron Modificados satisfactoriamente"));
        r = fila("ana");
        QCOMPARE(r.texto("nombre_usuario"), QString("Ana Maria"));
        QCOMPARE(r.entero("pcobrar"), 0);
        QCOMPARE(r.texto("clave"), hash);
        QVERIFY(!w->DTPicker1->isVisible());

        // picked again; a typed password replaces the stored one
        w->Text_bus->clear();
        // keyClicks appends: with "an" still in the box the search would become "anana" and match
        // nothing, hence the clear before it.
        QTest::keyClicks(w->Text_bus, "ana");
        QTest::mouseClick(w->DataGrid_Usuarios->viewport(), Qt::LeftButton, {},
                          w->DataGrid_Usuarios->visualRect(m->index(0, 0)).center());
        QCOMPARE(w->Text_datos[2]->text(), QString("Ana Maria"));
        QTest::keyClicks(w->Text_datos[1], "nueva1");
        pulsar(*w, B::Modificar);
        QVERIFY(verificarClave("nueva1", fila("ana").texto("clave")));

        // deleted
        guion.limpiar();
        buscar(*w, "ana");
        // Queues the yes for the confirmation that Eliminar asks; it must be in place before the
        // click.
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(guion.ultima().texto, QString("El Registro fue Eliminado Satisfactoriamente"));
        QVERIFY(fila("ana").eof());
        QVERIFY(!nivelesDelGrid(*w).isEmpty());
    }

    void rechazosAlGuardar_data()
    {
        QTest::addColumn<QString>("sesionNivel");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("sala");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        // Dialog texts are compared character by character, with their leading spaces and
        // spelling, so a change of wording in the window must be repeated here.
        const QString sala = "Debe seleccionar una sala", tSala = "Verificación de datos";
        const QString nivel = " Este Nivel no se puede crear", tNivel = "PETICION DENEGADA";
        const QString req = " Debe llenar los registros en Amarillo necesariamennte", tReq = "Informacion del Sistema";
        // Zero, an empty text and a text that is no number all end in the same hall refusal.
        QTest::newRow("sala 0") << "Administrador"
                                << "ana" << kClave << "Vendedor"
                                << "Fiscal"
                                << "0" << sala << tSala;
        QTest::newRow("sala vacia") << "Administrador"
                                    << "ana" << kClave << "Vendedor"
                                    << "Fiscal"
                                    << "" << sala << tSala;
        QTest::newRow("sala sin numero") << "Administrador"
                                         << "ana" << kClave << "Vendedor"
                                         << "Fiscal"
                                         << "abc" << sala << tSala;
        // caja1 is seeded by init, so the login is already taken when the save runs.
        QTest::newRow("duplicado") << "Administrador"
                                   << "caja1" << kClave << "Vendedor"
                                   << "Fiscal"
                                   << "1"
                                   << "  Ya exíste en otro usuario con este grupo"
                                   << "Información";
        // A new account needs a password, whereas changing an account with the box empty keeps the
        // stored one.
        QTest::newRow("sin clave") << "Administrador"
                                   << "ana"
                                   << ""
                                   << "Vendedor"
                                   << "Fiscal"
                                   << "1" << req << tReq;
        QTest::newRow("sin nivel") << "Administrador"
                                   << "ana" << kClave << ""
                                   << "Fiscal"
                                   << "1" << req << tReq;
        // "Si" names no printing mode and is treated like a field left empty.
        QTest::newRow("modo que no existe") << "Administrador"
                                            << "ana" << kClave << "Vendedor"
                                            << "Si"
                                            << "1" << req << tReq;
        QTest::newRow("gerente da administrador") << "Gerente"
                                                  << "ana" << kClave << "Administrador"
                                                  << "Fiscal"
                                                  << "1" << nivel << tNivel;
        QTest::newRow("vendedor II da administrador") << "Vendedor II"
                                                      << "ana" << kClave << "Administrador"
                                                      << "Fiscal"
                                                      << "1" << nivel << tNivel;
        QTest::newRow("nadie da el oculto") << "Administrador"
                                            << "ana" << kClave << "Administrador Oculto"
                                            << "Fiscal"
                                            << "1" << nivel << tNivel;
        // The level must match the exact spelling to be given, although an administrator may
        // manage accounts that already carry this one.
        QTest::newRow("otra escritura") << "Administrador"
                                        << "ana" << kClave << "administrador"
                                        << "Fiscal"
                                        << "1" << nivel << tNivel;
        // The hall is a number other than zero, so it passes the window's hall check, but it is
        // far above 2147483647, the largest signed 32-bit integer. The refusal then comes from the
        // database.
        QTest::newRow("el servidor lo rechaza") << "Administrador"
                                                << "ana" << kClave << "Vendedor"
                                                << "Fiscal"
                                                << "99999999999"
                                                << "El número del código no es valido o ya existe "
                                                << "Información";
    }
    void rechazosAlGuardar()
    {
        QFETCH(QString, sesionNivel);
        QFETCH(QString, login);
        QFETCH(QString, clave);
        QFETCH(QString, nivel);
        QFETCH(QString, modo);
        QFETCH(QString, sala);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        auto w = abrir(sesionNivel);
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        llenar(*w, login, clave, nivel, modo, sala);
        const qint64 antes = cantidad();
        pulsar(*w, B::Guardar);
        // Comparing the whole list also proves that a single dialog appeared, with no success
        // message after the refusal.
        QCOMPARE(guion.textos(), QStringList({texto}));
        QCOMPARE(guion.ultima().titulo, titulo);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QCOMPARE(cantidad(), antes);
        QCOMPARE(w->Text_datos[0]->text(), login); // what was typed stays
        QVERIFY(w->boton(B::Guardar)->isEnabled());
    }

    void requeridosEnAmarillo()
    {
        auto w = abrir("Administrador");
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        // An empty hall has a refusal of its own, so one is given here to reach the check of the
        // required fields.
        w->Combo1->setEditText("1");
        w->Combo_Fiscal->setEditText("No"); // the designed list: no printing mode
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList({" Debe llenar los registros en Amarillo necesariamennte"}));
        for (QWidget *c : QList<QWidget *>{w->Text_datos[0], w->Text_datos[1], w->Combo_estatus, w->Combo_Fiscal})
            QCOMPARE(c->palette().color(QPalette::Base), kColorRequerido);
        // The level and the name keep their normal colour, even though a missing level is refused
        // with this same text in rechazosAlGuardar.
        QVERIFY(w->Combo_nivel->palette().color(QPalette::Base) != kColorRequerido);
        QVERIFY(w->Text_datos[2]->palette().color(QPalette::Base) != kColorRequerido);
    }

    void rechazosAlModificar_data()
    {
        QTest::addColumn<QString>("sesionNivel");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("nivel"); // typed into the level list
        QTest::addColumn<QString>("sala");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        const QString nivel = " Este Nivel no se puede crear", tNivel = "PETICION DENEGADA";
        QTest::newRow("sala 0") << "Administrador"
                                << "caja1"
                                << "Vendedor"
                                << "0"
                                << "Debe seleccionar una sala"
                                << "Verificación de datos";
        // caja1 is an account the manager may manage; what is refused in this row and the next two
        // is the new level.
        QTest::newRow("gerente sube a administrador") << "Gerente"
                                                      << "caja1"
                                                      << "Administrador"
                                                      << "1" << nivel << tNivel;
        QTest::newRow("gerente en minusculas") << "Gerente"
                                               << "caja1"
                                               << "administrador"
                                               << "1" << nivel << tNivel;
        QTest::newRow("gerente y el oculto") << "Gerente"
                                             << "caja1"
                                             << "Administrador Oculto"
                                             << "1" << nivel << tNivel;
        // Here the new level is one the manager may give, so the refusal can only come from the
        // level the account already has. The next row does the same with an administrator and the
        // hidden account.
        QTest::newRow("gerente cambia a un administrador") << "Gerente"
                                                           << "admin"
                                                           << "Vendedor"
                                                           << "1" << nivel << tNivel;
        QTest::newRow("administrador cambia al oculto") << "Administrador"
                                                        << "oculto"
                                                        << "Gerente"
                                                        << "1" << nivel << tNivel;
    }
    void rechazosAlModificar()
    {
        QFETCH(QString, sesionNivel);
        QFETCH(QString, mostrado);
        QFETCH(QString, nivel);
        QFETCH(QString, sala);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        auto w = abrir(sesionNivel);
        QVERIFY(w);
        // the search box lists every login, whatever the level
        QTest::keyClicks(w->Text_bus, mostrado);
        auto *m = w->DataGrid_Usuarios->model();
        QVERIFY(m->rowCount() >= 1);
        QTest::mouseClick(w->DataGrid_Usuarios->viewport(), Qt::LeftButton, {},
                          w->DataGrid_Usuarios->visualRect(m->index(0, 0)).center());
        // Confirms that the first row found is the intended account before anything is changed.
        QCOMPARE(w->Text_datos[0]->text(), mostrado);
        const QString antes = fila(mostrado).texto("nivel");
        w->Combo_nivel->setEditText(nivel);
        w->Combo1->setEditText(sala);
        // A second changed field reveals a partial write: the name must stay as seeded, not just
        // the level.
        w->Text_datos[2]->setText("cambiado");
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList({texto}));
        QCOMPARE(guion.ultima().titulo, titulo);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QCOMPARE(fila(mostrado).texto("nivel"), antes);
        QCOMPARE(fila(mostrado).texto("nombre_usuario"), "nombre " + mostrado);
    }

    void eliminarUnaCuentaAjena()
    {
        auto w = abrir("Gerente");
        QVERIFY(w);
        QTest::keyClicks(w->Text_bus, "admin");
        QTest::mouseClick(w->DataGrid_Usuarios->viewport(), Qt::LeftButton, {},
                          w->DataGrid_Usuarios->visualRect(w->DataGrid_Usuarios->model()->index(0, 0)).center());
        // A yes is ready on purpose: if the window did ask, the deletion would go ahead and the
        // checks below would fail.
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(guion.textos(), QStringList({" Este Nivel no se puede crear"})); // refused before any question
        QCOMPARE(guion.ultima().titulo, QString("PETICION DENEGADA"));
        QVERIFY(!fila("admin").eof());
    }

    // Modificar and Eliminar name the user shown, whatever login is typed into the box meanwhile.
    void escriturasSobreLaCuentaMostrada()
    {
        auto w = abrir("Administrador");
        QVERIFY(w);
        buscar(*w, "caja1");
        // vend2 is a real account, so a write that went by the typed login would hit an existing
        // row and be seen. Finding caja1 again further down also shows that the typed login was
        // not saved.
        w->Text_datos[0]->setText("vend2");
        w->Text_datos[2]->setText("cambiado");
        pulsar(*w, B::Modificar);
        QCOMPARE(fila("caja1").texto("nombre_usuario"), QString("cambiado"));
        QCOMPARE(fila("vend2").texto("nombre_usuario"), QString("nombre vend2"));

        buscar(*w, "caja1");
        w->Text_datos[0]->setText("vend2");
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QVERIFY(fila("caja1").eof());
        QVERIFY(!fila("vend2").eof());
    }

    void cuentaDesaparecidaNoSeDaPorModificada()
    {
        auto w = abrir("Administrador");
        QVERIFY(w);
        buscar(*w, "caja1");
        // Removes the row while the window still shows it, so the update finds nothing to change
        // and must be reported as an error.
        soporte::comoPropietario("DELETE FROM usuarios WHERE login = ?", {"caja1"});
        guion.limpiar();
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList({"no se pudo modificar el registro "}));
        QCOMPARE(guion.ultima().titulo, QString("Información"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
    }

    void buscarSinResultado()
    {
        auto w = abrir("Administrador");
        QVERIFY(w);
        buscar(*w, "nadie");
        // The first call is the prompt itself and the last one the answer to the failed search,
        // which is information and not an error.
        QCOMPARE(guion.llamadas().first().texto, QString("Ingrese el grupo del usuario a buscar "));
        QCOMPARE(guion.llamadas().first().titulo, QString("buscar"));
        QCOMPARE(guion.textos().last(), QString("El número del código no existe"));
        QCOMPARE(guion.ultima().titulo, dialogos::tituloAplicacion());
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Informacion);
    }

    // Entering the printing-mode list reads it again but keeps the mode shown, so a change elsewhere
    // does not reset the user's mode; a mode that names no printing mode is asked for, not stored.
    void modoDeImpresion()
    {
        // 9 matches none of the modes in the list, so the window shows an empty mode for this
        // account.
        soporte::comoPropietario("UPDATE usuarios SET fiscal = 9 WHERE login = ?", {"vend2"});
        auto w = abrir("Administrador");
        QVERIFY(w);
        buscar(*w, "caja1");
        QCOMPARE(w->Combo_Fiscal->currentText(), QString("Por Tiquera"));
        w->Combo_Fiscal->setFocus();
        QCOMPARE(w->Combo_Fiscal->count(), 4);
        QCOMPARE(w->Combo_Fiscal->currentText(), QString("Por Tiquera"));
        QCOMPARE(w->Combo_Fiscal->palette().color(QPalette::Base), kColorFoco);
        w->Text_datos[2]->setFocus();
        QCOMPARE(w->Combo_Fiscal->palette().color(QPalette::Base), QColor(Qt::white));
        w->Text_datos[2]->setText("otro nombre");
        pulsar(*w, B::Modificar);
        QCOMPARE(fila("caja1").entero("fiscal"), codigos::modoImpresion::Tiquera);

        guion.limpiar();
        buscar(*w, "vend2");
        QVERIFY(w->Combo_Fiscal->currentText().isEmpty());
        w->Text_datos[2]->setText("otro nombre");
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos().last(), QString(" Debe llenar los registros en Amarillo necesariamennte"));
        QCOMPARE(w->Combo_Fiscal->palette().color(QPalette::Base), kColorRequerido);
        // Neither the mode nor the name changed: the refusal stops the whole write, not only the
        // field at fault.
        QCOMPARE(fila("vend2").entero("fiscal"), 9);
        QCOMPARE(fila("vend2").texto("nombre_usuario"), QString("nombre vend2"));
    }

    // The user of this terminal who changes his own printing mode has his next document printed in it,
    // without logging in again; another user's change leaves this terminal's mode as it was.
    void modoPropioDesdeElSiguienteDocumento()
    {
        Ejecutar("UPDATE configuracion SET puerto = 'COM2:'");
        auto w = abrir("Administrador");
        QVERIFY(w);
        // Taken by reference, so the port read at the end is the one the window left in the
        // session.
        Sesion &s = sesion();
        s.IdUsuario = fila("admin").texto("id_usuario");
        // Starts from a mode other than the one chosen below; otherwise an unchanged session could
        // not be told from an updated one.
        s.ModoFiscalUsuario = codigos::modoImpresion::Tiquera;
        s.PuertoFiscal = "WINDOWS2:"; // where "Fiscal No" points it

        buscar(*w, "caja1");
        w->Combo_Fiscal->setEditText("Fiscal");
        pulsar(*w, B::Modificar);
        QCOMPARE(fila("caja1").entero("fiscal"), codigos::modoImpresion::Fiscal);
        QCOMPARE(completar::DatosCompletar::deLaSesion().modoImpresion, codigos::modoImpresion::Tiquera);

        // Now the account is the session's own: the mode changes at once, and the port goes from
        // "WINDOWS2:" back to the configured "COM2:".
        buscar(*w, "admin");
        w->Combo_Fiscal->setEditText("Fiscal");
        pulsar(*w, B::Modificar);
        QCOMPARE(fila("admin").entero("fiscal"), codigos::modoImpresion::Fiscal);
        QCOMPARE(completar::DatosCompletar::deLaSesion().modoImpresion, codigos::modoImpresion::Fiscal);
        QCOMPARE(s.PuertoFiscal, QString("COM2:"));

        buscar(*w, "admin");
        w->Combo_Fiscal->setEditText("Forma Libre");
        pulsar(*w, B::Modificar);
        QCOMPARE(completar::DatosCompletar::deLaSesion().modoImpresion, codigos::modoImpresion::FormaLibre);
    }

    // A mode picked with the mouse stays picked: the list's popup closing is no new visit that would
    // read the list again under the pick.
    void modoElegidoConElRaton()
    {
        auto w = abrir("Administrador");
        QVERIFY(w);
        buscar(*w, "caja1");
        QComboBox *c = w->Combo_Fiscal;
        c->setFocus(Qt::MouseFocusReason);
        QCOMPARE(c->count(), 4);
        const int doble = QApplication::doubleClickInterval();
        // With the interval at 1 ms, the 5 ms wait below is enough for the release to count as a
        // pick.
        QApplication::setDoubleClickInterval(1); // the popup ignores a release that follows its opening too closely
        c->showPopup();
        QTest::qWait(5);
        QAbstractItemView *v = c->view();
        // The row is located by its text, so the order of the modes in the list does not matter.
        const QPoint punto = v->visualRect(v->model()->index(c->findText("Fiscal"), 0)).center();
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, punto);
        // Put back before the checks, because a failed QCOMPARE leaves the function at once and
        // the interval is shared by the whole application.
        QApplication::setDoubleClickInterval(doble);
        QCOMPARE(c->currentText(), QString("Fiscal"));
        QCOMPARE(c->count(), 4);
        w->Text_datos[2]->setText("otro nombre");
        pulsar(*w, B::Modificar);
        QCOMPARE(fila("caja1").entero("fiscal"), codigos::modoImpresion::Fiscal);
    }

    // The password is masked, never shown, and never written to the log, even when a save fails.
    void laClaveNoSeVe()
    {
        registro.clear();
        const QtMessageHandler previo = qInstallMessageHandler(capturar);
        // A failed check returns early, and this guard then reinstates the previous handler.
        auto restaurar = qScopeGuard([previo] { qInstallMessageHandler(previo); });
        {
            auto w = abrir("Administrador");
            QVERIFY(w);
            QCOMPARE(w->Text_datos[1]->echoMode(), QLineEdit::Password);
            pulsar(*w, B::Nuevo);
            llenar(*w, "ana", kClave, "Vendedor", "Fiscal", "99999999999"); // the server refuses this hall
            pulsar(*w, B::Guardar);
            // Only the hall is corrected; the second save relies on the password typed earlier
            // still being in its box, which the last check of the test confirms.
            w->Combo1->setEditText("1");
            pulsar(*w, B::Guardar);
            QTest::keyClicks(w->Text_bus, "ana");
            QTest::mouseClick(w->DataGrid_Usuarios->viewport(), Qt::LeftButton, {},
                              w->DataGrid_Usuarios->visualRect(w->DataGrid_Usuarios->model()->index(0, 0)).center());
            QCOMPARE(w->Text_datos[0]->text(), QString("ana"));
            QVERIFY(w->Text_datos[1]->text().isEmpty());
            buscar(*w, "ana");
            QCOMPARE(w->Text_datos[0]->text(), QString("ana"));
            QVERIFY(w->Text_datos[1]->text().isEmpty());
            for (int f = 0; f < w->DataGrid_Usuarios->model()->rowCount(); ++f)
                for (int c = 0; c < w->DataGrid_Usuarios->model()->columnCount(); ++c)
                    QVERIFY(!w->DataGrid_Usuarios->model()->index(f, c).data().toString().contains(kClave));
        }
        // The window is already destroyed, so messages from its closing were caught as well. The
        // handler is put back by hand before registro is read, so nothing is appended while the
        // loop walks it, and the guard is dismissed to avoid restoring twice.
        restaurar.dismiss();
        qInstallMessageHandler(previo);
        QVERIFY(!registro.isEmpty()); // the refused save was logged
        for (const QString &m : registro)
            QVERIFY2(!m.contains(kClave), qPrintable(m));
        for (const auto &l : guion.llamadas())
            QVERIFY(!l.texto.contains(kClave));
        // Shows that the password really went through the save, so its absence from the log and
        // the dialogs means something.
        QVERIFY(verificarClave(kClave, fila("ana").texto("clave")));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp and not
// in a header.
TQ_TEST_MAIN(PruebaUsuarios)
#include "test_usuarios.moc"
