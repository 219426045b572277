/*
 * Drives the families window with real mouse and key events against a test database. After an
 * action the tests compare up to three views of the outcome: the rows of table categoria, the rows
 * in the grid and the messages the scripted dialogs recorded. init() empties the table and the
 * script, then a test seeds its rows before it opens its own window with abrir(). An answer to a
 * confirmation is queued with guion.responder() before the click that raises it, because the
 * dialog is answered while that click is still being handled.
 */
#include "catalogue/Form_CategoriasP.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <memory>

using B = EditorRegistros::Boton;

// The families window driven as a user: families created, found through the search box, shown and
// deleted; duplicates refused against the whole table.
class PruebaCategorias : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    // Gives null when the window is not exposed in time, so each caller checks the pointer before
    // using it. QVERIFY cannot be used here: on failure it does a plain return, which a function
    // returning a value does not allow. The caller owns the window, so it is destroyed even when a
    // failed check ends the test early.
    std::unique_ptr<Form_CategoriasP> abrir()
    {
        auto w = std::make_unique<Form_CategoriasP>();
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        // A widget has focus only inside the active window; the hasFocus() check in
        // crearBuscarYEliminar() depends on this.
        QApplication::setActiveWindow(w.get());
        return w;
    }
    // An action has no place on screen, so the click goes to the button the toolbar made for it. A
    // disabled button ignores the click, as it would for a user.
    static void pulsar(EditorRegistros &w, B b) { QTest::mouseClick(w.Toolbar1->widgetForAction(w.boton(b)), Qt::LeftButton); }
    // Nuevo comes first because the field starts disabled, and a disabled widget takes no keys.
    // The result is not checked here, since duplicados() and nombreVacio() use this for saves that
    // are refused.
    void crear(Form_CategoriasP &w, const QString &nombre)
    {
        pulsar(w, B::Nuevo);
        QTest::keyClicks(w.Text_datos[0], nombre);
        pulsar(w, B::Guardar);
    }
    static QStringList grid(Form_CategoriasP &w)
    {
        QStringList r;
        auto *m = w.DataGrid1->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, 0).data().toString();
        return r;
    }
    // Reads the table without going through the window, in code order, which here is the order of
    // creation. grid() gives the order shown instead, so the two lists can differ for the same
    // rows.
    static QStringList tabla()
    {
        QStringList r;
        for (Recordset rs = Consultar("SELECT categoria FROM categoria ORDER BY cod_categoria"); !rs.eof(); rs.MoveNext())
            r << rs.texto("categoria");
        return r;
    }
    static void sembrar(const QStringList &nombres)
    {
        for (const QString &n : nombres)
            Ejecutar("INSERT INTO categoria (categoria) VALUES (?)", {n});
    }

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    // Runs before each test function and also before each data row, so every row of duplicados()
    // starts from an empty table.
    void init()
    {
        soporte::vaciar({"categoria"});
        guion.limpiar();
    }

    void ventana()
    {
        QVERIFY(ventanas::existe("Form_CategoriasP"));
        auto w = abrir();
        QVERIFY(w);
        QVERIFY(w->isWindow());
        QCOMPARE(w->windowTitle(), QString("Control de Familias"));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->DataGrid1->model()->headerData(0, Qt::Horizontal).toString(), QString(" FAMILIA "));
        // actions() counts hidden actions and separators too, so this need not be the number of
        // buttons a user sees.
        QCOMPARE(w->Toolbar1->actions().size(), 6);
        QVERIFY(!w->boton(B::Buscar)->isVisible());
        QVERIFY(!w->Text_datos[0]->isEnabled());
    }

    void crearBuscarYEliminar()
    {
        auto w = abrir();
        QVERIFY(w);
        // The blanks around the name are typed on purpose: the table must hold "Bebidas" without
        // them.
        crear(*w, "  Bebidas ");
        QCOMPARE(guion.textos(), QStringList({"Los datos fueron almacenados satisfactoriamente"}));
        QCOMPARE(guion.ultima().titulo, QString("Información del Sistema"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Informacion);
        crear(*w, "Carnes");
        crear(*w, "Bebidas frias");
        QCOMPARE(tabla(), QStringList({"Bebidas", "Carnes", "Bebidas frias"}));
        // Sorted by name: "Bebidas frias", created last, is listed second.
        QCOMPARE(grid(*w), QStringList({"Bebidas", "Bebidas frias", "Carnes"}));
        QVERIFY(!w->Text_datos[0]->isEnabled());

        // every change of the search box lists the matches; Enter shows the first
        QTest::keyClicks(w->Text_Buscar, "frias");
        // The typed text is found at the end of "Bebidas frias", so the search is not limited to
        // the start of a name.
        QCOMPARE(grid(*w), QStringList({"Bebidas frias"}));
        QTest::keyClick(w->Text_Buscar, Qt::Key_Return);
        QCOMPARE(w->Text_datos[0]->text(), QString("Bebidas frias"));
        QVERIFY(w->Text_datos[0]->isEnabled());
        QVERIFY(w->Text_datos[0]->hasFocus());
        QVERIFY(w->boton(B::Eliminar)->isEnabled());

        // Drops the messages of the three saves, so that the list compared below holds only those
        // of the deletion.
        guion.limpiar();
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(
            guion.textos(),
            QStringList({" ¿Esta usted seguro de querer borrar este registro?", "El Registro fue Eliminado Satisfactoriamente"}));
        QCOMPARE(tabla(), QStringList({"Bebidas", "Carnes"}));
        // the full list again, though the search box keeps its text
        QCOMPARE(grid(*w), QStringList({"Bebidas", "Carnes"}));
        QCOMPARE(w->Text_Buscar->text(), QString("frias"));
        QVERIFY(!w->Text_datos[0]->isEnabled());
        QVERIFY(!w->boton(B::Eliminar)->isEnabled());
    }

    void enterSinResultadoNoHaceNada()
    {
        sembrar({"Bebidas"});
        auto w = abrir();
        QVERIFY(w);
        QTest::keyClicks(w->Text_Buscar, "zz");
        QVERIFY(grid(*w).isEmpty());
        QTest::keyClick(w->Text_Buscar, Qt::Key_Return);
        // Enter must not fall back on "Bebidas", which exists but is not listed.
        QVERIFY(w->Text_datos[0]->text().isEmpty());
        QVERIFY(!w->Text_datos[0]->isEnabled());
    }

    // The grid selection moves the current row, navigation moves the selection; deleting names the
    // family in the field, whichever row is selected by then.
    void eliminaLaFamiliaMostrada()
    {
        // Seeded out of alphabetical order so that code order (C, A, B) and grid order (A, B, C)
        // differ; mixing up a row's position with its code would then show.
        sembrar({"C", "A", "B"});
        auto w = abrir();
        QVERIFY(w);
        QTest::mouseClick(w->boton_last, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("C"));
        QCOMPARE(w->DataGrid1->currentIndex().row(), 2);
        // visualRect() gives viewport coordinates, so the click is sent to the viewport and not to
        // the table view itself. Row 0 is "A".
        QTest::mouseClick(w->DataGrid1->viewport(), Qt::LeftButton, {},
                          w->DataGrid1->visualRect(w->DataGrid1->model()->index(0, 0)).center());
        QCOMPARE(w->Text_datos[0]->text(), QString("C")); // a pick does not fill the field
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("B")); // navigation goes on from the picked row
        // Selects "A" again while the field still shows "B", so the selection and the field now
        // disagree.
        QTest::mouseClick(w->DataGrid1->viewport(), Qt::LeftButton, {},
                          w->DataGrid1->visualRect(w->DataGrid1->model()->index(0, 0)).center());
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        // "B", the family in the field, is gone and the selected "A" remains.
        QCOMPARE(tabla(), QStringList({"C", "A"}));
    }

    // A family products use is kept, the count said; once none uses it, it goes.
    void familiaEnUso()
    {
        sembrar({"Bebidas"});
        // The database assigns the code, so it is read back for the products to refer to.
        const qint64 familia = Consultar("SELECT cod_categoria FROM categoria").entero("cod_categoria");
        // init() empties only categoria, and a leftover product would change the count in the
        // message.
        soporte::vaciar({"productos"});
        for (const char *codigo : {"A1", "A2"})
            Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, cod_categoria, foto) VALUES (?, ?, ?, '')",
                     {codigo, codigo, familia});
        auto w = abrir();
        QVERIFY(w);
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        // A single message: the refusal comes without a confirmation before it, even though an
        // answer was queued.
        QCOMPARE(guion.textos(),
                 QStringList{"La familia «Bebidas» no se puede eliminar: la usan 2 productos. "
                             "Cámbielos de familia primero."});
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QCOMPARE(tabla(), QStringList{"Bebidas"});
        QCOMPARE(w->Text_datos[0]->text(), QString("Bebidas"));

        // The window stays open, so the second attempt succeeds only if the use of the family is
        // counted anew at each deletion.
        Ejecutar("DELETE FROM productos");
        guion.limpiar();
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(guion.ultima().texto, QString("El Registro fue Eliminado Satisfactoriamente"));
        QVERIFY(tabla().isEmpty());
    }

    void duplicados_data()
    {
        QTest::addColumn<QString>("filtro"); // the search box's text when saving
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("con la lista completa") << ""
                                               << "Carnes" << true;
        // "Beb" hides "Carnes" from the grid, so a check against the listed rows alone would let
        // the duplicate in.
        QTest::newRow("fuera del filtro") << "Beb"
                                          << "Carnes" << true;
        QTest::newRow("con blancos alrededor") << ""
                                               << " Carnes  " << true;
        // Names are compared with regard to case: "CARNES" is saved beside "Carnes" as a third
        // row.
        QTest::newRow("otras mayusculas") << ""
                                          << "CARNES" << false;
        QTest::newRow("nombre nuevo") << "Beb"
                                      << "Postres" << false;
    }
    void duplicados()
    {
        QFETCH(QString, filtro);
        QFETCH(QString, nombre);
        QFETCH(bool, rechazado);
        sembrar({"Bebidas", "Carnes"});
        auto w = abrir();
        QVERIFY(w);
        QTest::keyClicks(w->Text_Buscar, filtro);
        crear(*w, nombre);
        QCOMPARE(tabla().size(), rechazado ? 2 : 3);
        if (rechazado) {
            QCOMPARE(guion.textos(), QStringList({" El número del código ya exíste en otro registro"}));
            QCOMPARE(guion.ultima().titulo, QString("Información"));
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
            // The refused name stays exactly as typed, blanks included, and Guardar stays enabled
            // for another try.
            QCOMPARE(w->Text_datos[0]->text(), nombre);
            QVERIFY(w->boton(B::Guardar)->isEnabled());
        } else {
            // The new row has the highest code, so it comes last in tabla().
            QCOMPARE(tabla().last(), nombre);
        }
    }

    void nombreVacio_data()
    {
        QTest::addColumn<QString>("nombre");
        // Whether the field is painted as required. Both names are refused with the same message,
        // but only the truly empty field changes colour; one holding blanks does not.
        QTest::addColumn<bool>("amarillo");
        QTest::newRow("vacio") << "" << true;
        QTest::newRow("solo blancos") << "   " << false;
    }
    void nombreVacio()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, amarillo);
        auto w = abrir();
        QVERIFY(w);
        crear(*w, nombre);
        QCOMPARE(guion.textos(), QStringList({" Debe llenar los registros en Amarillo necesariamennte"}));
        QCOMPARE(guion.ultima().titulo, QString("Informacion del Sistema"));
        QCOMPARE(w->Text_datos[0]->palette().color(QPalette::Base) == kColorRequerido, amarillo);
        QVERIFY(tabla().isEmpty());
    }
};

TQ_TEST_MAIN(PruebaCategorias)
#include "test_categorias.moc"
