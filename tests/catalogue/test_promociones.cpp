/*
 * Drives the promotions window the way a user would, then checks the dialogs it raised, its
 * widgets and the rows left in the local and remote databases. The suite starts both databases and
 * pins the clock once. Before each test the session, configuration and base rows are rebuilt, so a
 * test adds only the products and promotions it needs. Dialogs are not shown to anyone: they are
 * recorded in guion, which also supplies the scripted answers. Other tests call the product search
 * directly to check its paging and ordering, open windows from the main menu, and run the upload
 * to the remote table and the download back.
 */
#include "catalogue/Form_Promociones.h"
#include "catalogue/subida_promociones.h"
#include "core/configuracion.h"
#include "core/caja/promociones.h"
#include "core/codigos.h"
#include "core/inicio/MDI_ppal.h"
#include "core/ventanas.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/esquema/registro_esquema.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/usuarios/niveles_usuario.h"
#include "documentos/busqueda_productos.h"
#include "support/bd_pruebas.h"
#include "support/editor_prueba.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QToolBar>
#include <QScopeGuard>
#include <memory>

using B = EditorRegistros::Boton;
using soporte::columnaGrid;
using soporte::elegirFila;
using soporte::pulsar;

namespace {
// The company id that init puts in the session. The upload tests expect it on the rows sent, next
// to a row that belongs to a different id.
const QString kRif = QStringLiteral("J-30123456-7");
// Dates in the tests are offsets from this day, but several expectations are literals worked out
// from it, such as 2024-03-25 for ten days later and 18/03/2024 for three. Changing the day means
// changing those too.
const QDate kHoy(2024, 3, 15); // a Friday

// Returns the grid's headings by position, with "-" for a hidden column. A hidden column therefore
// still counts, which tells it apart from one the model does not have at all.
QStringList titulos(QTableView *grid)
{
    QStringList r;
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        r << (grid->isColumnHidden(i) ? QStringLiteral("-") : grid->model()->headerData(i, Qt::Horizontal).toString());
    return r;
}
// Runs a query and turns each row into one text with its fields joined by "|", so a whole result
// can be compared with a list of literals. Numbers take their shortest form: 12.5 gives "12.5" and
// a stored 7 gives "7". Without an ORDER BY the rows come in whatever order the server gives, so
// queries that expect several rows sort them.
QStringList filas(const QString &sql, const QString &conexion = QString::fromLatin1(conexiones::cnLocal))
{
    QStringList r;
    for (Recordset rs = conexiones::ejecutar(conexion, sql, {}, false); !rs.eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.columnas().size(); ++i) {
            const QVariant v = rs.valor(i);
            f << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
        }
        r << f.join(u'|');
    }
    return r;
}
// Inserts a product with 5 units and no photo. The price is before IVA and before the currency
// rate. The defaults give brand 0 and family 1, and init creates family 1; a test passes codes
// with no matching row when it wants a product that must not be listed.
void producto(const QString &codigo, const QString &nombre, const QString &descripcion, double precio, const QString &exento,
              int marca = 0, int familia = 1)
{
    Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, id_marca, cod_categoria, "
             "cantidad, foto) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, 5, '')",
             {codigo, nombre, descripcion, precio, exento, marca, familia});
}
// Inserts an active promotion running from 08:00 to 18:00, Monday to Friday, with Saturday and
// Sunday off. Tests rely on Saturday starting at 0 to see whether it was changed.
void promocion(const QString &codigo, const QDate &inicio, const QDate &fin, double precio)
{
    Ejecutar(
        "INSERT INTO promociones (cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, lunes, martes, miercoles, "
        "jueves, viernes, sabado, domingo, precio, activo) VALUES (?, ?, ?, '08:00', '18:00', 1, 1, 1, 1, 1, 0, 0, ?, 1)",
        {codigo, inicio, fin, precio});
}
}

// The promotions window driven with a fixed clock, and its upload against the remote database.
class PruebaPromocionesVentana : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        soporte::crearBaseRemota();
        // The 42 seconds are there on purpose: guardarFila expects the start time box to show
        // 10:07 exactly, so the window has to drop them.
        reloj::fijar(QDateTime(kHoy, QTime(10, 7, 42)));
    }
    void cleanupTestCase()
    {
        reloj::liberar();
        soporte::terminarBaseDatos();
    }
    // Qt Test runs this before every test function and again before every data row, so no row sees
    // what an earlier one stored.
    void init()
    {
        guion.limpiar();
        reiniciarSesion();
        sesion().NivelUsuario = codigos::nivel::Administrador;
        sesion().RifEmpresa = kRif;
        // The brands table is not emptied here. Tests that add brands must remove them themselves,
        // which they do with scope guards.
        soporte::vaciar({"promociones", "productos", "categoria"});
        Ejecutar("INSERT INTO categoria (cod_categoria, categoria) VALUES (1, 'VIVERES'), (2, 'LICORES')");
        // These figures feed the expected prices: 16 % IVA and a rate of 36.5. The update comes
        // before AbrirConfiguracion, at the end of init, so that the settings in use are these.
        Ejecutar("UPDATE configuracion SET por_iva = 16, valor_divisa = 36.5, mostrarmarca = 0, mostrardivisa = 1");
        // The two base products differ in what matters to prices: G1 is taxed and has brand 0, E1
        // is exempt and has brand 1.
        producto("G1", "Arroz", "ARROZ BLANCO", 0.3125, "NO");
        producto("E1", "Pan", "PAN CANILLA", 10, "SI", 1);
        AbrirConfiguracion();
    }

    // Enter in the code box looks the product up: its description and its price with IVA (taxed
    // products only), rounded half to even.
    void codigoBuscaProducto_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("producto");
        QTest::addColumn<QString>("precio");
        // 0.3125 x 1.16 is 0.3625, shown as 0,36.
        QTest::newRow("gravado") << "G1"
                                 << "ARROZ BLANCO"
                                 << "0,36";
        // Exempt, so the price stays at 10, and this label shows it without decimals.
        QTest::newRow("exento") << "E1"
                                << "PAN CANILLA"
                                << "10";
        // An unknown code must leave both the description and the price blank.
        QTest::newRow("desconocido") << "X9"
                                     << ""
                                     << "";
    }
    void codigoBuscaProducto()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, producto);
        QFETCH(QString, precio);
        auto w = soporte::abrirVentana<Form_Promociones>();
        QVERIFY(w);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        // The code box cannot be typed in until Nuevo is pressed, so the tests that type a code
        // press it first.
        QVERIFY(!w->Text_codigo->isEnabled());
        pulsar(*w, B::Nuevo);
        // Plants a stale price. Without it the unknown code row would pass even if the lookup left
        // the label alone.
        w->Label_precio->setText("viejo");
        QTest::keyClicks(w->Text_codigo, codigo);
        QTest::keyClick(w->Text_codigo, Qt::Key_Return);
        QCOMPARE(w->Text_Producto->text(), producto);
        QCOMPARE(w->Label_precio->text(), precio);
        // The focus moves on to the promotion's price only when the product was found; after an
        // unknown code it does not.
        QCOMPARE(w->Text_Precio->hasFocus(), !producto.isEmpty());
    }

    // Saves a new promotion through the widgets and checks the whole stored row. The start date is
    // left untouched, so the expected 2024-03-15 also shows that it begins at today's date.
    void guardarFila()
    {
        auto w = soporte::abrirVentana<Form_Promociones>();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        // A new promotion starts inactive, which is why the box has to be ticked below for the row
        // to end in 1.
        QVERIFY(!w->Check_Activacion->isChecked());
        QCOMPARE(w->DTPicker3->time(), QTime(10, 7));
        QTest::keyClicks(w->Text_codigo, "G1");
        QTest::keyClicks(w->Text_Precio, "12,5");
        w->DTPicker2->setDate(kHoy.addDays(10));
        w->DTPicker3->setTime(QTime(8, 5));
        w->DTPicker4->setTime(QTime(18, 0));
        // The day boxes run from Monday at index 0 to Sunday at index 6. Ticking 0, 2 and 6 stores
        // Monday, Wednesday and Sunday, the 1|0|1|0|0|0|1 in the expected row.
        w->Check1[0]->setChecked(true);
        w->Check1[2]->setChecked(true);
        w->Check1[6]->setChecked(true);
        w->Check_Activacion->setChecked(true);
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{Form_Promociones::kGuardada});
        QCOMPARE(guion.ultima().titulo, QString("Guardado Exitosamente"));
        QCOMPARE(
            filas("SELECT cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, lunes, martes, miercoles, jueves, "
                  "viernes, sabado, domingo, precio, activo FROM promociones"),
            QStringList{"G1|2024-03-15|2024-03-25|08:05|18:00|1|0|1|0|0|0|1|12.5|1"});
        // After a save the code is cleared but its box stays enabled, while Guardar goes off and
        // Buscar comes back.
        QVERIFY(w->Text_codigo->text().isEmpty());
        QVERIFY(w->Text_codigo->isEnabled());
        QVERIFY(!w->boton(B::Guardar)->isEnabled());
        QVERIFY(w->boton(B::Buscar)->isEnabled());
    }

    // Each row breaks one rule and leaves the rest valid, so the single message expected can only
    // come from that rule. The title is checked too because it differs between rules.
    void rechazos_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        // E1 is the product that already has a promotion, planted in rechazos before the window
        // opens.
        QTest::newRow("repetida") << "E1"
                                  << "3" << Form_Promociones::kExiste << "Verifcar la Información";
        QTest::newRow("sin precio") << "G1"
                                    << "" << Form_Promociones::kSinPrecio << "Verifcar Datos";
        QTest::newRow("sin codigo") << ""
                                    << "3" << QString(textosEditor::Requeridos) << "Informacion del Sistema";
        const QString noNumero = QString::fromUtf8("El valor escrito en «PRECIO DE LA PROMOCIÓN» no es un número válido. "
                                                   "Escriba solo cifras, con la coma como separador decimal (por ejemplo "
                                                   "1.500,25).");
        // The digit at the start is not enough: the text is refused whole instead of being read as
        // 3.
        QTest::newRow("precio no numerico") << "G1"
                                            << "3x" << noNumero << "Verifcar Datos";
        // An exponent would pass an ordinary conversion to double and give 1000, but here it is
        // refused like a letter.
        QTest::newRow("precio con exponente") << "G1"
                                              << "1e3" << noNumero << "Verifcar Datos";
    }
    void rechazos()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, precio);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        promocion("E1", kHoy.addDays(-30), kHoy.addDays(-20), 1); // expired still counts
        auto w = soporte::abrirVentana<Form_Promociones>();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->Text_codigo, codigo);
        QTest::keyClicks(w->Text_Precio, precio);
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(guion.ultima().titulo, titulo);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        // Only the planted promotion is left, so a refusal neither adds a row nor replaces the
        // existing one.
        QCOMPARE(filas("SELECT cod_producto FROM promociones"), QStringList{"E1"});
        // The window stays as it was, with Guardar enabled and the code kept, so the user can
        // correct the entry and save again.
        QVERIFY(w->boton(B::Guardar)->isEnabled());
        QCOMPARE(w->Text_codigo->text(), codigo);
    }

    // The promotion's price reads the whole text, typed or pasted alike: a price of 0 or more is
    // stored to the cent, anything else is refused naming the box and nothing is stored.
    void precioTecleadoYPegado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<double>("guardado"); // -1: refused
        // The refused texts cover a negative, trailing letters, a number too large for a double,
        // the words a converter may take for numbers, and a run of twenty digits. The accepted
        // ones show how text is read: the comma is the decimal mark, the dot groups thousands
        // (1.500 is 1500), and 0,005 rounds up to 0.01.
        const struct {
            const char *texto;
            double guardado;
        } casos[] = {{"-5", -1},   {"12abc", -1},   {"1e309", -1},  {"NaN", -1}, {"inf", -1}, {"99999999999999999999", -1},
                     {"2,5", 2.5}, {"1.500", 1500}, {"0,005", 0.01}};
        // Nine texts, each typed and pasted, make 18 rows. The row name carries both parts, so a
        // failure says which way of entering the text broke.
        for (const auto &c : casos)
            for (bool pegado : {false, true})
                QTest::addRow("%s %s", c.texto, pegado ? "pegado" : "tecleado") << c.texto << pegado << c.guardado;
    }
    void precioTecleadoYPegado()
    {
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(double, guardado);
        auto w = soporte::abrirVentana<Form_Promociones>();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->Text_codigo, "G1");
        // Typing and pasting reach the box by different routes, so a check made only on key
        // presses would miss the pasted half of the rows.
        soporte::poner(w->Text_Precio, texto, pegado);
        pulsar(*w, B::Guardar);
        // A negative value marks a refusal. Only the name of the box is looked for in the message,
        // because the rest of the wording is not fixed by this test.
        if (guardado < 0) {
            QCOMPARE(guion.llamadas().size(), 1);
            QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("«PRECIO DE LA PROMOCIÓN»")),
                     qPrintable(guion.ultima().texto));
            QVERIFY(filas("SELECT cod_producto FROM promociones").isEmpty());
            return;
        }
        QCOMPARE(filas("SELECT precio FROM promociones"), QStringList{QString::number(guardado)});
    }

    // A list pick loads the promotion with its product's current price; Modificar and Eliminar act
    // on that promotion whatever code is typed over it; one gone meanwhile is said, not changed.
    void elegirModificarEliminar()
    {
        // G1 ends today, the last day on which it still belongs in the opening list, and E1 ends
        // in five days.
        promocion("G1", kHoy.addDays(-2), kHoy, 0.25);
        promocion("E1", kHoy, kHoy.addDays(5), 7);
        auto w = soporte::abrirVentana<Form_Promociones>();
        QVERIFY(w);
        QCOMPARE(columnaGrid(w->DataGrid1, 0), QStringList({"G1", "E1"})); // by description; ends today included
        w->SSTab1->setCurrentIndex(1);
        // Row 1 is E1, since PAN CANILLA sorts after ARROZ BLANCO. For an administrator the pick
        // also moves back to the editing tab.
        elegirFila(w->DataGrid1, 1);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->Text_codigo->text(), QString("E1"));
        // A pick shows the product's name, Pan, whereas looking up the code with Enter shows its
        // description, PAN CANILLA.
        QCOMPARE(w->Text_Producto->text(), QString("Pan"));
        QCOMPARE(w->Text_Precio->text(), QString("7"));
        QCOMPARE(w->Label_precio->text(), QString("10"));
        QCOMPARE(w->DTPicker2->date(), kHoy.addDays(5));
        QCOMPARE(w->DTPicker3->time(), QTime(8, 0));
        // Index 4 is Friday and 5 is Saturday, matching the days that promocion stores.
        QVERIFY(w->Check1[4]->isChecked());
        QVERIFY(!w->Check1[5]->isChecked());
        QVERIFY(w->boton(B::Modificar)->isEnabled());
        QVERIFY(w->boton(B::Eliminar)->isEnabled());

        // Types the code of another existing promotion over the picked one. The change must still
        // go to E1: the rows checked below show E1 with the new price and Saturday on, and G1 as
        // it was.
        w->Text_codigo->setText("G1");
        w->Text_Precio->setText("8,75");
        w->Check1[5]->setChecked(true);
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList{Form_Promociones::kModificada});
        QCOMPARE(filas("SELECT cod_producto, precio, sabado FROM promociones ORDER BY cod_producto"),
                 QStringList({"E1|8.75|1", "G1|0.25|0"}));
        // Once modified, the code box is locked again and the list's search box is usable, so the
        // next step can search.
        QVERIFY(!w->Text_codigo->isEnabled());
        QVERIFY(w->Text1->isEnabled());

        // the list search shows expired ones too; the pick of the taxed one shows its price with IVA
        w->SSTab1->setCurrentIndex(1);
        QTest::keyClicks(w->Text1, "arroz");
        QCOMPARE(columnaGrid(w->DataGrid1, 0), QStringList{"G1"});
        elegirFila(w->DataGrid1, 0);
        QCOMPARE(w->Label_precio->text(), QString("0,36"));
        // Removes the row behind the window's back while it is still loaded on screen, so both
        // Modificar and Eliminar work on a promotion that is gone.
        Ejecutar("DELETE FROM promociones WHERE cod_producto = 'G1'");
        guion.limpiar();
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList{Form_Promociones::kNoExiste});
        guion.limpiar();
        // The answer has to be scripted before the click, because the question is asked while the
        // click is being handled.
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        // The user is asked first, and only after the yes does the window find that the row no
        // longer exists.
        QCOMPARE(guion.textos(), QStringList({textosEditor::PreguntaEliminar, Form_Promociones::kNoExiste}));

        w->SSTab1->setCurrentIndex(1);
        // Clearing the search brings back the full list, where E1 is now the only row and so sits
        // at index 0.
        w->Text1->clear();
        elegirFila(w->DataGrid1, 0);
        // The same trap as for Modificar: G1 is typed, yet E1 is what gets deleted.
        w->Text_codigo->setText("G1");
        guion.limpiar();
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(guion.textos(), QStringList({textosEditor::PreguntaEliminar, textosEditor::Eliminado}));
        QVERIFY(filas("SELECT cod_producto FROM promociones").isEmpty());
        // The grid must be refreshed after the deletion, not just the table.
        QCOMPARE(w->DataGrid1->model()->rowCount(), 0);
    }

    // Two users on one promotion: each one's change stays, the other's is not written back from a
    // stale screen.
    void modificarMientrasOtroEdita_data()
    {
        // The expected text in the second column is the price, Saturday, and 1 or 0 for whether
        // the end date became the other user's. So 9.5|1|0 keeps their price with this user's
        // Saturday, and 8.75|0|1 keeps this user's price with their end date.
        QTest::addColumn<bool>("cambiaPrecio"); // this user changes the price; else Saturday
        QTest::addColumn<QString>("queda");
        QTest::newRow("aquí el sábado, allá el precio") << false << "9.5|1|0";
        QTest::newRow("aquí el precio, allá el fin de la promoción") << true << "8.75|0|1";
    }
    // The order is the point of the test: the promotion is loaded on screen, the other user's
    // update goes in, and only then does this user edit a different field and press Modificar.
    // Writing back every field from the screen would undo the other change.
    void modificarMientrasOtroEdita()
    {
        QFETCH(bool, cambiaPrecio);
        QFETCH(QString, queda);
        promocion("E1", kHoy, kHoy.addDays(5), 7);
        auto w = soporte::abrirVentana<Form_Promociones>();
        QVERIFY(w);
        w->SSTab1->setCurrentIndex(1);
        elegirFila(w->DataGrid1, 0);
        QCOMPARE(w->Text_codigo->text(), QString("E1"));
        if (cambiaPrecio) {
            // EjecutarAux plays the other user. It touches a field this user leaves alone, so both
            // changes can survive.
            EjecutarAux("UPDATE promociones SET fecha_final = ? WHERE cod_producto = 'E1'", {kHoy.addDays(9)});
            w->Text_Precio->setText("8,75");
        } else {
            EjecutarAux("UPDATE promociones SET precio = 9.5 WHERE cod_producto = 'E1'");
            w->Check1[5]->setChecked(true);
        }
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList{Form_Promociones::kModificada});
        // The end date is compared inside the query with kHoy plus 9 days, so it comes back as 1
        // or 0.
        QCOMPARE(filas(QStringLiteral("SELECT precio, sabado, fecha_final = '%1' FROM promociones")
                           .arg(kHoy.addDays(9).toString(Qt::ISODate))),
                 QStringList{queda});
    }

    // A seller sees the list only: the editing tab, the writing buttons and the upload refuse.
    void vendedor()
    {
        // Set before the window opens, because its first tab and its visible buttons are checked
        // as soon as it is up.
        sesion().NivelUsuario = codigos::nivel::Vendedor;
        promocion("E1", kHoy, kHoy.addDays(5), 7);
        auto w = soporte::abrirVentana<Form_Promociones>();
        QVERIFY(w);
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        // Collects only the visible actions, so the list also fails if a writing button shows up.
        QStringList visibles;
        for (QAction *a : w->Toolbar1->actions())
            if (a->isVisible())
                visibles << a->text();
        QCOMPARE(visibles, QStringList({"Buscar ", "Volver al menu"}));
        // Asking for the editing tab leaves the list tab in front.
        w->SSTab1->setCurrentIndex(0);
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        // The pick still fills the fields, but unlike an administrator's it does not change tab.
        elegirFila(w->DataGrid1, 0);
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QCOMPARE(w->Text_codigo->text(), QString("E1"));

        w->Text_Precio->setText("1");
        // The methods are called directly because their buttons are hidden. This proves that each
        // of them refuses by itself and does not depend on the toolbar.
        w->Guardar();
        w->Modificar();
        // A yes is ready in case the deletion asks. The expected texts hold no question, so the
        // level is checked before it.
        guion.responder(true);
        w->Eliminar();
        w->subir();
        // Four refusals, one for each call above and nothing else.
        QCOMPARE(guion.textos(), QStringList(4, nivelesUsuario::kCambioDenegado));
        QCOMPARE(filas("SELECT cod_producto, precio FROM promociones"), QStringList{"E1|7"});
    }

    // Both grids by the configuration; a product lacking its brand or its family is never listed.
    void grids_data()
    {
        // With brands off the MARCA column is absent from the product grid, while with the
        // currency off the $ column is still there but hidden and reads "-". The promotions grid
        // has no brand column in either case.
        QTest::addColumn<int>("marca");
        QTest::addColumn<int>("divisa");
        QTest::addColumn<QStringList>("productos");
        QTest::addColumn<QStringList>("promociones");
        QTest::newRow("sin marca, con divisa")
            << 0 << 1 << QStringList({" CODIGO ", " DESCRIPCION ", " PRECIO $", " PRECIO ", " PRECIO T ", " CANTIDAD "})
            << QStringList({" CODIGO ", " PRODUCTO ", " PRECIO $", " PRECIO ", " HASTA "});
        QTest::newRow("sin marca, sin divisa")
            << 0 << 0 << QStringList({" CODIGO ", " DESCRIPCION ", "-", " PRECIO ", " PRECIO T ", " CANTIDAD "})
            << QStringList({" CODIGO ", " PRODUCTO ", "-", " PRECIO ", " HASTA "});
        QTest::newRow("con marca, con divisa")
            << 1 << 1
            << QStringList({" CODIGO ", " DESCRIPCION ", " MARCA ", " PRECIO $", " PRECIO ", " PRECIO T ", " CANTIDAD "})
            << QStringList({" CODIGO ", " PRODUCTO ", " PRECIO $", " PRECIO ", " HASTA "});
        QTest::newRow("con marca, sin divisa")
            << 1 << 0 << QStringList({" CODIGO ", " DESCRIPCION ", " MARCA ", "-", " PRECIO ", " PRECIO T ", " CANTIDAD "})
            << QStringList({" CODIGO ", " PRODUCTO ", "-", " PRECIO ", " HASTA "});
    }
    void grids()
    {
        QFETCH(int, marca);
        QFETCH(int, divisa);
        QFETCH(QStringList, productos);
        QFETCH(QStringList, promociones);
        Ejecutar("UPDATE configuracion SET mostrarmarca = ?, mostrardivisa = ?", {marca, divisa});
        // The configuration is loaded again after the update and before the window is created, so
        // that the grids are built with this row's settings.
        AbrirConfiguracion();
        // SM points to brand 99 and SF to family 77, neither of which exists. Both descriptions
        // start with ARROZ, so the search below would find them if such products were not left
        // out.
        producto("SM", "Sin marca", "ARROZ SIN MARCA", 1, "NO", 99);
        producto("SF", "Sin familia", "ARROZ SIN FAMILIA", 1, "NO", 0, 77);
        producto("LI", "Ron", "RON AÑEJO", 100, "NO", 2, 2);
        promocion("G1", kHoy, kHoy.addDays(3), 2);
        promocion("LI", kHoy.addDays(-9), kHoy.addDays(-1), 2); // ended yesterday
        auto w = soporte::abrirVentana<Form_Promociones>();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        // The product grid stays empty until something is searched for.
        QCOMPARE(w->DataGrid2->model()->rowCount(), 0);
        QTest::keyClicks(w->Text_Busqueda, "arroz");
        // The results may arrive after the typing, so the check is retried until they do. The
        // plain comparisons that follow depend on this wait.
        QTRY_COMPARE(w->DataGrid2->model()->rowCount(), 1);
        QCOMPARE(titulos(w->DataGrid2), productos);
        QCOMPARE(columnaGrid(w->DataGrid2, 0), QStringList{"G1"});
        QCOMPARE(columnaGrid(w->DataGrid2, 1), QStringList{"Arroz"});
        // Position of the $ price. Only the brand column shifts it, by one; a hidden $ column
        // keeps its place, so the currency setting does not matter here.
        const int p = marca ? 3 : 2;
        QCOMPARE(columnaGrid(w->DataGrid2, p), QStringList{"0,31"});
        // what one unit is charged: 0.3125 x 36.5 is 11,41, and 13,24 with its IVA
        QCOMPARE(columnaGrid(w->DataGrid2, p + 1), QStringList{"13,24"});
        // The order of rounding shows in the figure above: 11.40625 becomes 11.41 first, and 11.41
        // x 1.16 is 13.2356, or 13,24. Taxing the unrounded amount would give 13.23125, or 13,23.
        // This column is the $ price with IVA, 0.3625 shown as 0,36.
        QCOMPARE(columnaGrid(w->DataGrid2, p + 2), QStringList{"0,36"});
        // a family's name finds its products; the exempt one takes no IVA
        w->Text_Busqueda->clear();
        QTest::keyClicks(w->Text_Busqueda, "pan");
        QTRY_COMPARE(columnaGrid(w->DataGrid2, p + 2), QStringList{"10,00"});
        w->Text_Busqueda->clear();
        QTest::keyClicks(w->Text_Busqueda, "licor");
        QTRY_COMPARE(columnaGrid(w->DataGrid2, 0), QStringList{"LI"});
        if (marca)
            QCOMPARE(columnaGrid(w->DataGrid2, 2), QStringList{"MARCA 2"});
        // Picking a product from the search puts its code in the code box.
        elegirFila(w->DataGrid2, 0);
        QCOMPARE(w->Text_codigo->text(), QString("LI"));

        QCOMPARE(titulos(w->DataGrid1), promociones);
        // LI ended yesterday, so it is left out of the list that opens with the window.
        QCOMPARE(columnaGrid(w->DataGrid1, 0), QStringList{"G1"});
        QCOMPARE(columnaGrid(w->DataGrid1, 2), QStringList{"73,00"});
        QCOMPARE(columnaGrid(w->DataGrid1, 4), QStringList{"18/03/2024"});
        // with no family left, no product is listed
        Ejecutar("DELETE FROM categoria");
        // The text differs from the previous "licor", so the box changes and a new search runs
        // against the emptied families. The next init puts them back.
        w->Text_Busqueda->setText("lico");
        QTRY_COMPARE(w->DataGrid2->model()->rowCount(), 0);
    }

    // A search reads everything through the Consulta it is given, the families too: a page read by a
    // reader thread never touches the window's connection.
    void busquedaPorSuConsulta()
    {
        QStringList leidas;
        // Records each statement and then runs it normally, so the search works as usual while the
        // test can see what was read through it.
        const Consulta consulta = [&](const QString &sql, const QVariantList &valores) {
            leidas << sql;
            return Consultar(sql, valores);
        };
        busqueda_productos::Busqueda b;
        b.texto = "arroz";
        QCOMPARE(busqueda_productos::Pagina(b, 0, 10, consulta).texto("cod_producto"), QString("G1"));
        // The family names must come through the given function, and just once for a page. Had
        // they been read some other way, the count would be 0.
        QCOMPARE(leidas.filter("FROM categoria").size(), 1);
        // Forgets the page's statements so that the next count belongs to Fotos alone.
        leidas.clear();
        busqueda_productos::Fotos(b, 8, consulta);
        QCOMPARE(leidas.filter("FROM categoria").size(), 1);
    }

    // A catalogue with more families or brands than a statement should bind lists the same products.
    void muchasFamiliasYMarcas()
    {
        // The seq_100_to_70100 table is MariaDB's sequence engine, which yields 70001 rows, more
        // than the 65535 parameters a prepared statement can take. Binding one value for each
        // family or brand would fail here.
        soporte::comoPropietario(
            "INSERT INTO categoria (cod_categoria, categoria) SELECT seq, CONCAT('FAMILIA ', seq) FROM seq_100_to_70100");
        soporte::comoPropietario("INSERT INTO marcas (marca, id_marca) SELECT CONCAT('MARCA ', seq), seq FROM seq_100_to_70100");
        // init does not empty the brands, so they are removed here. The guard also runs when a
        // comparison fails and returns early. The families need no such care because init clears
        // them.
        const auto quitar = qScopeGuard([] { Ejecutar("DELETE FROM marcas WHERE id_marca >= 100"); });
        producto("F1", "Harina", "HARINA LEUDANTE", 1, "NO", 1500, 1500);
        // Family 90000 lies beyond the range just created, so this product must stay out although
        // its description matches.
        producto("F2", "Sin familia", "HARINA SIN FAMILIA", 1, "NO", 1500, 90000);
        for (const bool conMarca : {false, true}) {
            busqueda_productos::Busqueda b;
            b.conMarca = conMarca;
            // One text matches the product's description and the other only its family's name, so
            // both ways of finding it are tried with the large tables.
            for (const QString &texto : {QString("harina"), QString("familia 1500")}) {
                b.texto = texto;
                Recordset r = busqueda_productos::Pagina(b, 0, 10);
                QCOMPARE(r.RecordCount(), 1);
                QCOMPARE(r.texto("cod_producto"), QString("F1"));
                if (conMarca)
                    QCOMPARE(r.texto("marca"), QString("MARCA 1500"));
            }
        }
    }

    // Where brands are joined a product is listed once for each brand row with its code, in description
    // order, then by brand row; a page of any length from any row is that stretch of the list.
    void paginasConMarcas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("lista");
        // A2 and E1 have brand 1, which has two rows during this test, so each appears twice. G1
        // with brand 0 appears once, as NINGUNA.
        QTest::newRow("todo") << ""
                              << QStringList({"G1|NINGUNA", "A2|MARCA 1", "A2|OTRA 1", "A3|MARCA 2", "E1|MARCA 1", "E1|OTRA 1"});
        QTest::newRow("texto") << "arroz" << QStringList({"G1|NINGUNA", "A2|MARCA 1", "A2|OTRA 1", "A3|MARCA 2"});
    }
    void paginasConMarcas()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, lista);
        // A second row for brand code 1. Its id_m of 9 places it after MARCA 1, which fixes the
        // order within each repeated product.
        Ejecutar("INSERT INTO marcas (id_m, marca, id_marca) VALUES (9, 'OTRA 1', 1)");
        const auto quitar = qScopeGuard([] { Ejecutar("DELETE FROM marcas WHERE id_m = 9"); });
        producto("A2", "Arroz integral", "ARROZ INTEGRAL", 1, "NO", 1);
        producto("A3", "Arroz parboil", "ARROZ PARBOIL", 1, "NO", 2);
        // Matches "arroz" but its brand has no row, so it is in neither expected list.
        producto("SM", "Sin marca", "ARROZ SIN MARCA", 1, "NO", 99);
        busqueda_productos::Busqueda b;
        b.texto = texto;
        b.conMarca = true;
        // Starts from every row and also from one past the end, where the page must be empty.
        // Starting at row 2 gives A2|OTRA 1 and A3|MARCA 2, so a page may begin in the middle of a
        // product's repeated lines.
        for (int desde = 0; desde <= lista.size(); ++desde) {
            QStringList pagina;
            for (Recordset r = busqueda_productos::Pagina(b, desde, 2); !r.eof(); r.MoveNext())
                pagina << r.texto("cod_producto") + "|" + r.texto("marca");
            QCOMPARE(pagina, lista.mid(desde, 2));
        }
    }

    // The list of every product, page by page from any row, is a stretch of one order: by description
    // as the server compares it (case, accents and trailing blanks do not count), then by code, then by
    // brand row; descriptions that agree on their first 64 characters and more included (the key holds
    // only those, in the order they were stored here), products without a family or brand left out, and
    // the same on a database that lacks the description key, which the login then adds.
    void listaCompletaPorPaginas_data()
    {
        QTest::addColumn<bool>("conMarca");
        QTest::addColumn<QStringList>("lista");
        // K4, L2 and L3 differ only in "A" with blanks, "a" and "Á", which count as equal, so the
        // code decides their order. The same goes for L1 and L9 with "B" and "b".
        QTest::newRow("productos") << false << QStringList({"T1", "X2", "G1", "L5", "K4", "L2", "L3", "L1", "L9", "L7", "E1"});
        // X2 drops out because its brand does not exist, and the three products of brand 1 that
        // remain take two lines each: 13 lines from 10 products.
        QTest::newRow("con marcas") << true
                                    << QStringList({"T1|NINGUNA", "G1|NINGUNA", "L5|NINGUNA", "K4|NINGUNA", "L2|MARCA 1",
                                                    "L2|OTRA 1", "L3|MARCA 2", "L1|NINGUNA", "L9|NINGUNA", "L7|MARCA 1",
                                                    "L7|OTRA 1", "E1|MARCA 1", "E1|OTRA 1"});
    }
    void listaCompletaPorPaginas()
    {
        QFETCH(bool, conMarca);
        QFETCH(QStringList, lista);
        Ejecutar("INSERT INTO marcas (id_m, marca, id_marca) VALUES (9, 'OTRA 1', 1)");
        // The key is dropped half-way through this test. Completing the indexes here restores it
        // even when a check fails before the end, so later tests do not run without it.
        const auto quitar = qScopeGuard([] {
            Ejecutar("DELETE FROM marcas WHERE id_m = 9");
            esquema::completarIndices(QString::fromLatin1(conexiones::cnEsquema));
        });
        producto("T1", "", "\tAGUA", 1, "NO"); // below the empty text
        producto("X1", "", "ACEITE", 1, "NO", 0, 9); // its family does not exist
        producto("X2", "", "ACEITE DE OLIVA", 1, "NO", 7); // its brand does not exist
        // The shared text is 91 characters long, past the 64 that the key holds, so the key alone
        // cannot order these products.
        const QString largo = "BEBIDA GASEOSA SABOR A COLA EN BOTELLA RETORNABLE DE VIDRIO, CAJA DE VEINTICUATRO UNIDADES ";
        // The seven long descriptions go in out of their expected order, so a list that merely
        // followed insertion would fail.
        producto("L7", "", largo + "c", 1, "NO", 1);
        producto("L1", "", largo + "B", 1, "NO");
        producto("L5", "", largo, 1, "NO");
        producto("L9", "", largo + "b", 1, "NO");
        producto("K4", "", largo + "A   ", 1, "NO");
        producto("L3", "", largo + "Á", 1, "NO", 2);
        producto("L2", "", largo + "a", 1, "NO", 1);
        busqueda_productos::Busqueda b;
        b.conMarca = conMarca;
        for (const bool conClave : {true, false}) {
            // The drop happens after all the pages were checked with the key, and it lasts until
            // the final check adds the key again.
            if (!conClave)
                soporte::comoPropietario("ALTER TABLE productos DROP KEY descripcion");
            // Page lengths 1 to 3 from every start make the cuts fall at each position, including
            // between products whose descriptions are equal.
            for (int cuantas = 1; cuantas <= 3; ++cuantas)
                for (int desde = 0; desde <= lista.size(); ++desde) {
                    QStringList pagina;
                    for (Recordset r = busqueda_productos::Pagina(b, desde, cuantas); !r.eof(); r.MoveNext())
                        pagina << (conMarca ? r.texto("cod_producto") + "|" + r.texto("marca") : r.texto("cod_producto"));
                    // The message gives the page length, the start, whether the key was there and
                    // what was read, since the loops run under a single row name.
                    QVERIFY2(
                        pagina == lista.mid(desde, cuantas),
                        qPrintable(
                            QString("%1 desde %2 clave %3: %4").arg(cuantas).arg(desde).arg(conClave).arg(pagina.join(' '))));
                }
        }
        // what the login adds to a database made before the key
        QCOMPARE(esquema::completarIndices(QString::fromLatin1(conexiones::cnEsquema)), QStringList{"productos.descripcion"});
    }

    // The main window's items open these windows; the promotions button hides the toolbar until the
    // window closes, and the raw-materials item until that window closes too.
    void menuPrincipal()
    {
        sesion().IdUsuario = "13";
        MDI_ppal *m = ventanas::mostrar<MDI_ppal>("MDI_ppal");
        QVERIFY(m);
        // Each entry pairs an action with the name its window is registered under. The promotions
        // button is last, after the raw-materials window is already open.
        const QList<QPair<QAction *, QString>> items{{m->pf_menu, "Form_ProductosFabrica"},
                                                     {m->marcas_menu, "Form_Marcas"},
                                                     {m->proveedores_menu, "Form_proveedores"},
                                                     {m->iva_menu, "Form_iva"},
                                                     {m->oppp_menu, "Form_precios"},
                                                     {m->pvendedor_menu, "Form_por_vendedor"},
                                                     {m->Botones[5], "Form_Promociones"}};
        for (const auto &[item, ventana] : items) {
            QVERIFY2(item->isEnabled(), qPrintable(ventana));
            item->trigger();
            QVERIFY2(ventanas::abierta(ventana), qPrintable(ventana));
        }
        // Both windows that hide the toolbar are open at this point.
        QVERIFY(!m->Toolbar1->isVisible());
        ventanas::abierta<Form_Promociones>("Form_Promociones")->Command2->click();
        // Closing is completed by this call, so the checks on open windows have to come after it.
        soporte::procesarCierres();
        QVERIFY(!ventanas::abierta("Form_Promociones"));
        // Still hidden, because Form_ProductosFabrica remains open. The toolbar may return only
        // when the last of the two has gone.
        QVERIFY(!m->Toolbar1->isVisible());
        ventanas::abierta("Form_ProductosFabrica")->close();
        soporte::procesarCierres();
        QVERIFY(m->Toolbar1->isVisible());
        soporte::cerrarVentanas();
    }

    // ---- the upload

    void subida()
    {
        // Starts from a fresh remote connection and closes it after the setup, so the upload has
        // to open its own.
        conexiones::cerrar(conexiones::cnRemota);
        QVERIFY(AbrirConexionRemota());
        EjecutarRemoto("DELETE FROM promocionesweb");
        // A promotion of another company with the same product and start date as one about to be
        // uploaded. It must come through untouched, so the upload has to tell rows apart by rif as
        // well.
        EjecutarRemoto(
            "INSERT INTO promocionesweb (cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, precio, activo, rif) "
            "VALUES ('G1', ?, ?, '01:00', '02:00', 99, 1, 'J-99999999-9')",
            {kHoy, kHoy.addDays(1)});
        conexiones::cerrar(conexiones::cnRemota);
        promocion("G1", kHoy, kHoy.addDays(3), 2.5);
        promocion("E1", kHoy.addDays(1), kHoy.addDays(3), 4);
        promocion("LI", kHoy.addDays(-1), kHoy.addDays(3), 6); // started yesterday: not sent
        const QString remotas =
            "SELECT cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, lunes, sabado, precio, activo, rif "
            "FROM promocionesweb ORDER BY rif, cod_producto";
        // Ordered by rif and then by code. E1 starts tomorrow and G1 today, and both are sent; LI
        // is absent because it began yesterday.
        const QStringList esperado{"E1|2024-03-16|2024-03-18|08:00|18:00|1|0|4|1|" + kRif,
                                   "G1|2024-03-15|2024-03-18|08:00|18:00|1|0|2.5|1|" + kRif,
                                   "G1|2024-03-15|2024-03-16|01:00|02:00|0|0|99|1|J-99999999-9"};
        // Opens the connection, reads and closes it again, so that looking at the remote rows does
        // not disturb the checks on whether the upload left it closed.
        const auto remoto = [&] {
            AbrirConexionRemota();
            const QStringList r = filas(remotas, QString::fromLatin1(conexiones::cnRemota));
            conexiones::cerrar(conexiones::cnRemota);
            return r;
        };

        auto w = soporte::abrirVentana<Form_Promociones>();
        QVERIFY(w);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(guion.textos(), QStringList{Form_Promociones::kSubidas});
        QCOMPARE(guion.ultima().titulo, QString("Datos del Sistema"));
        // The upload closes the connection when it finishes; this is checked before remoto() opens
        // one of its own.
        QVERIFY(!conexiones::estaAbierta(conexiones::cnRemota));
        QCOMPARE(remoto(), esperado);

        // a second run updates the same rows
        Ejecutar("UPDATE promociones SET precio = 3.75 WHERE cod_producto = 'E1'");
        // The result is the number of promotions sent. The comparison below still expects three
        // rows, so sending them again adds none.
        QCOMPARE(SubirPromociones(), 2);
        QStringList cambiado = esperado;
        cambiado[0].replace("|4|1|", "|3.75|1|");
        QCOMPARE(remoto(), cambiado);

        // the server out of reach: said, nothing sent
        Ejecutar("UPDATE promociones SET precio = 1 WHERE cod_producto = 'E1'");
        // The real port is kept and put back straight after the click, because remoto() needs the
        // true server to show that nothing was changed there.
        const QByteArray puerto = qgetenv("TARVQUEN_PUERTO_REMOTO");
        qputenv("TARVQUEN_PUERTO_REMOTO", "1");
        guion.limpiar();
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        qputenv("TARVQUEN_PUERTO_REMOTO", puerto);
        QCOMPARE(guion.textos(), QStringList{Form_Promociones::kNoSubidas});
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        // E1 keeps 3.75 on the server although the local price is now 1.
        QCOMPARE(remoto(), cambiado);

        // the download brings back exactly what was uploaded
        Ejecutar("UPDATE promociones SET precio = 3.75 WHERE cod_producto = 'E1'");
        SubirPromociones();
        // Emptied so that whatever is found afterwards can only have come from the download. The
        // other company's G1 and the unsent LI must not be among it.
        soporte::vaciar({"promociones"});
        guion.limpiar();
        BuscarPromos();
        QCOMPARE(
            filas("SELECT cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, lunes, sabado, precio, activo "
                  "FROM promociones ORDER BY cod_producto"),
            QStringList({"E1|2024-03-16|2024-03-18|08:00|18:00|1|0|3.75|1", "G1|2024-03-15|2024-03-18|08:00|18:00|1|0|2.5|1"}));
    }

    // A statement refused half-way leaves nothing on the server.
    void subidaEnteraONada()
    {
        AbrirConexionRemota();
        EjecutarRemoto("DELETE FROM promocionesweb");
        // a price column that cannot hold the second promotion's price
        EjecutarRemoto("ALTER TABLE promocionesweb MODIFY precio decimal(5,2) NOT NULL default '0'");
        conexiones::cerrar(conexiones::cnRemota);
        promocion("G1", kHoy, kHoy.addDays(3), 2.5);
        // decimal(5,2) holds up to 999.99, so 2.5 fits and 123456 does not. One good row and one
        // bad one are what show whether the upload is undone as a whole.
        promocion("E1", kHoy, kHoy.addDays(3), 123456);
        auto w = soporte::abrirVentana<Form_Promociones>();
        QVERIFY(w);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(guion.textos(), QStringList{Form_Promociones::kNoSubidas});
        // The connection must be closed after a failed upload as well as after a good one.
        QVERIFY(!conexiones::estaAbierta(conexiones::cnRemota));
        AbrirConexionRemota();
        // The count is kept and compared only at the end, because a failing comparison returns at
        // once and would skip giving the column its type back.
        const int n = int(ConsultarRemoto("SELECT COUNT(*) AS n FROM promocionesweb").entero("n"));
        EjecutarRemoto("ALTER TABLE promocionesweb MODIFY precio double NOT NULL default '0'");
        conexiones::cerrar(conexiones::cnRemota);
        QCOMPARE(n, 0);
    }
};

// The test class is declared in a .cpp with Q_OBJECT, so the moc output has to be included here,
// after the class, for its slots to be found and run.
TQ_TEST_MAIN(PruebaPromocionesVentana)
#include "test_promociones.moc"
