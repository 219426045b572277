/*
 * Works Form_Productos with simulated clicks and keys and compares what it leaves in the grid's
 * model, the productos table, the staging table rpt_inventario, the written files and the dialogs
 * recorded by guion. abrir gives a case its window on the list tab; buscar and escribirFamilia
 * type and then wait until leyendoLista is false, since the rows arrive after the keystrokes. init
 * reseeds six products and fixes the clock before the window opens, and cleanup closes the windows
 * and releases the clock. Rows that a case adds to tables other than productos and compras are not
 * removed by init.
 */
#include "catalogue/AllCodes.h"
#include "catalogue/Form_Productos.h"
#include "catalogue/inventario.h"
#include "core/ajustes.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/reportes/Form_Reportes.h"
#include "core/reportes/datos_reporte.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "platform/informes/visor_informe.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>

// The product window's "LISTA" tab driven as a user (word and family lists, picks, the inventory take,
// the expiry list and warning, the access code), its two inventory reports and two corrections, and
// the barcode strip of "DATOS".

namespace {
// The expiry dates in porVencer are laid out around this day: 30 days later is 2024-07-03 and 31
// days later is 2024-07-04.
const QDate kHoy(2024, 6, 3);

// preciofinal gets the 16 % whatever exento says, so an exempt product carries a taxed figure
// there: AGUA has 2.5 net and 2.9 final. A report that printed preciofinal for it would be caught.
void producto(const QString &codigo, const QString &nombre, const QString &descripcion, double precio, double costo,
              double cantidad, const QString &exento, int familia, int marca)
{
    Ejecutar(QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, preciofinal, costo, "
                            "cantidad, exento, cod_categoria, id_marca, foto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
             {codigo, nombre, descripcion, precio, precio * 1.16, costo, cantidad, exento, familia, marca});
}

// The grid's column as read (the edit role is the value, not its text).
QStringList columna(QTableView *g, int c)
{
    QStringList r;
    // Reads the model and not the screen, so hidden columns and rows scrolled out of view count
    // too. The column number is the model's, and the code is not in the same column in each list.
    for (int f = 0; f < g->model()->rowCount(); ++f)
        r << g->model()->index(f, c).data(Qt::EditRole).toString();
    return r;
}

QStringList titulos(QTableView *g)
{
    QStringList r;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        r << g->model()->headerData(c, Qt::Horizontal).toString();
    return r;
}

// Only the headers the user can see, where titulos also gives the hidden ones. The two differ for
// the word list, which keeps the brand in a hidden column.
QStringList visibles(QTableView *g)
{
    QStringList r;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            r << g->model()->headerData(c, Qt::Horizontal).toString();
    return r;
}

void clicFila(QTableView *g, int fila, int col = 0)
{
    // visualRect answers in viewport coordinates, so the click must go to the viewport and not to
    // the table itself. The cell has to be on screen for its centre to be a usable point.
    const QRect r = g->visualRect(g->model()->index(fila, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// Ordered by id_producto, that is by insertion here, so a product keeps its place when its code
// changes and the lists before and after can be compared position by position.
QStringList codigosProductos()
{
    QStringList r;
    for (Recordset rs = Consultar(QStringLiteral("SELECT cod_producto FROM productos ORDER BY id_producto")); !rs.eof();
         rs.MoveNext())
        r << rs.texto(QStringLiteral("cod_producto"));
    return r;
}
}

class PruebaListaProductos : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    // Returns null when the window could not be opened, so callers check it before use. The caller
    // owns the window, and a case may hold two at once to compare a fresh one with a used one.
    std::unique_ptr<Form_Productos> abrir()
    {
        auto w = soporte::abrirVentana<Form_Productos>();
        if (w) {
            // A fixed, generous size keeps the rows and columns that clicFila aims at inside the
            // visible area.
            w->resize(1280, 800);
            w->SSTab1->setCurrentIndex(1);
        }
        return w;
    }
    static void buscar(Form_Productos &w, const QString &texto)
    {
        w.Text2->setFocus();
        // Selecting first makes the typed text replace the previous word. For an empty search, the
        // space replaces the selection and the backspace removes it, so the box changes even if it
        // was empty already and the list is read again.
        w.Text2->selectAll();
        if (texto.isEmpty()) {
            // emptied by the user: a change only when there was something
            QTest::keyClick(w.Text2, Qt::Key_Space);
            QTest::keyClick(w.Text2, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(w.Text2, texto);
        }
        // the list is read apart
        QTRY_VERIFY(!w.leyendoLista());
    }
    static void escribirFamilia(Form_Productos &w, const QString &texto)
    {
        w.Combo2->setFocus();
        // The family list is filled when the box takes the focus. Handling that event before
        // typing keeps the refill from overwriting the text.
        QCoreApplication::processEvents();
        w.Combo2->lineEdit()->selectAll();
        QTest::keyClicks(w.Combo2->lineEdit(), texto);
        QTRY_VERIFY(!w.leyendoLista());
    }
    static Recordset escenificadas()
    {
        // id_rpt gives the order in which the report's rows were staged, so comparing this list
        // also checks the sorting of the report.
        return ConsultarAux(
            QStringLiteral("SELECT codigo, producto, cantidad, costo, precio, categoria FROM rpt_inventario ORDER BY id_rpt"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        soporte::vaciar({"categoria"});
        // The ids are fixed because the products refer to them by number. VACIA gets no product,
        // for the report that finds nothing.
        Ejecutar("INSERT INTO categoria (cod_categoria, categoria) VALUES (1, 'VIVERES'), (2, 'BEBIDAS'), (3, 'HORTALIZAS'), "
                 "(4, 'VACIA')");
        Ejecutar("UPDATE configuracion SET por_iva = 16");
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        // compras is emptied as well: an invoice about to expire would raise the warning on
        // opening and spoil the cases that expect no dialog.
        soporte::vaciar({"productos", "compras"});
        // by name: AGUA, ARROZ, CAFE, GALLETA; ZANAHORIA has no brand row, YUCA no family row
        producto("0100", "ARROZ", "arroz blanco", 10, 8, 5, "NO", 1, 1);
        // Brand 0 counts as an existing brand, as AGUA appears in the lists; 99 is the number
        // without a row. No brand is inserted here, so 0, 1 and 2 must already be in the test
        // database.
        producto("B-2", "AGUA", "agua mineral", 2.5, 1.25, 12, "SI", 2, 0);
        producto("7", "CAFE", "cafe 50% molido", 4, 3, 2, "NO", 1, 2);
        producto("O'HARA", "GALLETA", "galleta o'hara", 1, 0.5, 30, "NO", 1, 1);
        producto("Z-1", "ZANAHORIA", "zanahoria", 3, 2, 4, "NO", 3, 99);
        producto("Y-1", "YUCA", "yuca", 3, 2, 4, "NO", 99, 0);
        reloj::fijar(QDateTime(kHoy, QTime(10, 0)));
        guion.limpiar();
    }
    // Qt Test calls this after a failed case too, so an open viewer or the fixed clock does not
    // leak into the next one.
    void cleanup()
    {
        soporte::cerrarVentanas();
        reloj::liberar();
    }

    // ---- the word search

    void palabra_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("toma");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("vacío: todo lo que tiene marca y familia, por nombre")
            << "" << false << QStringList{"B-2", "0100", "7", "O'HARA"};
        QTest::newRow("en la descripción") << "BLANCO" << false << QStringList{"0100"};
        QTest::newRow("en el nombre") << "galle" << false << QStringList{"O'HARA"};
        QTest::newRow("en la familia") << "BEBI" << false << QStringList{"B-2"};
        // The 7 appears in no name, description or family, so the match can come from the code
        // alone. The next row uses the same word to show that the inventory take ignores codes.
        QTest::newRow("en el código") << "7" << false << QStringList{"7"};
        QTest::newRow("en el código no, en toma de inventario") << "7" << true << QStringList{};
        QTest::newRow("% es un %") << "50%" << false << QStringList{"7"};
        // The quote has to reach the query as data; pasted into the SQL text it would end the
        // string early.
        QTest::newRow("una comilla") << "o'h" << false << QStringList{"O'HARA"};
        // The word matches the product, yet nothing is listed: a product needs both its brand row
        // and its family row to appear.
        QTest::newRow("sin fila de marca") << "zanahoria" << false << QStringList{};
        QTest::newRow("sin fila de familia") << "yuca" << false << QStringList{};
    }
    void palabra()
    {
        QFETCH(QString, texto);
        QFETCH(bool, toma);
        QFETCH(QStringList, codigos);
        auto w = abrir();
        QVERIFY(w);
        // Set directly, since starting the take with Command1 would ask for a family and replace
        // the list.
        w->ModoTomaInventario = toma ? 1 : 0;
        buscar(*w, texto);
        QCOMPARE(columna(w->DataGrid1, 0), codigos);
        QCOMPARE(visibles(w->DataGrid1), (QStringList{" CODIGO ", " PRODUCTO ", " PRECIO ", " CANT", " PRECIO F. ", " COSTO "}));
        QVERIFY(guion.llamadas().isEmpty());
    }

    void columnasDePalabra()
    {
        auto w = abrir();
        QVERIFY(w);
        buscar(*w, "arroz");
        auto *m = w->DataGrid1->model();
        QCOMPARE(m->rowCount(), 1);
        const QList<double> cifras{m->index(0, 2).data(Qt::EditRole).toDouble(), m->index(0, 3).data(Qt::EditRole).toDouble(),
                                   m->index(0, 4).data(Qt::EditRole).toDouble(), m->index(0, 5).data(Qt::EditRole).toDouble()};
        // In order: net price 10, stock 5, price with IVA 10 x 1.16 = 11.6, and cost 8. The
        // product column shows the description, not the name.
        QCOMPARE(cifras, (QList<double>{10, 5, 11.6, 8}));
        QCOMPARE(m->index(0, 1).data(Qt::EditRole).toString(), QString("arroz blanco"));
        QCOMPARE(m->index(0, 6).data(Qt::EditRole).toString(), QString("MARCA 1"));
        QVERIFY(w->DataGrid1->isColumnHidden(6));
    }

    // Only the access code, exactly, shows the two tools; they stay until the window closes.
    void codigoDeAcceso()
    {
        // The comparison is exact: lower case or a trailing space leaves the buttons hidden. The
        // text is also searched like any other word, which is why the grid ends up empty when it
        // matches.
        auto w = abrir();
        QVERIFY(w);
        // pasted whole, so no keystroke passes through the code
        w->Text2->setText("qblrw904257*");
        QVERIFY(w->Command3->isHidden() && w->Command6->isHidden());
        w->Text2->setText("QBLRW904257* ");
        QVERIFY(w->Command3->isHidden());
        buscar(*w, "QBLRW904257*");
        QCOMPARE(w->DataGrid1->model()->rowCount(), 0);
        QVERIFY(!w->Command3->isHidden() && !w->Command6->isHidden());
        buscar(*w, "");
        QVERIFY(!w->Command3->isHidden());
        // Opened while the first window still shows its tools, so this proves that the unlocking
        // belongs to one window and is not shared.
        auto otra = abrir();
        QVERIFY(otra->Command3->isHidden());
    }

    // ---- families

    // A family picked with the mouse stays picked and lists its products.
    void familiaElegidaConElRaton()
    {
        auto w = abrir();
        QVERIFY(w);
        QCOMPARE(soporte::elegirConRaton(w->Combo2, "VIVERES"), QString("VIVERES"));
        QCOMPARE(w->Combo2->currentText(), QString("VIVERES"));
        QCOMPARE(columna(w->DataGrid1, 0), (QStringList{"0100", "7", "O'HARA"}));

        // a word typed just before, whose list is still being read, does not show over the family
        w->Text2->setFocus();
        // Typed without waiting, so that the reading of this list is still pending when the family
        // is picked.
        QTest::keyClicks(w->Text2, "arroz");
        QCOMPARE(soporte::elegirConRaton(w->Combo2, "BEBIDAS"), QString("BEBIDAS"));
        // Gives a late answer to "arroz" time to arrive. Checking at once could pass before the
        // stale rows had a chance to replace those of BEBIDAS.
        QTest::qWait(200);
        QVERIFY(!w->leyendoLista());
        QCOMPARE(columna(w->DataGrid1, 0), QStringList{"B-2"});
    }

    void familias()
    {
        auto w = abrir();
        QVERIFY(w);
        // Typed text matches part of a family name, so "VIV" is enough to list VIVERES; a pick
        // from the list needs the full name.
        escribirFamilia(*w, "VIV");
        QCOMPARE(columna(w->DataGrid1, 0), (QStringList{"0100", "7", "O'HARA"}));
        QCOMPARE(titulos(w->DataGrid1),
                 (QStringList{" CODIGO ", " PRODUCTO ", " MARCA ", " COSTO ", " PRECIO ", " CANT", " PRECIO FINAL "}));
        escribirFamilia(*w, "TODAS");
        QCOMPARE(columna(w->DataGrid1, 0), (QStringList{"B-2", "0100", "7", "O'HARA"}));
        // the list was read when the box took the focus, "TODAS" last
        QStringList items;
        for (int i = 0; i < w->Combo2->count(); ++i)
            items << w->Combo2->itemText(i);
        QCOMPARE(items, (QStringList{"BEBIDAS", "HORTALIZAS", "VACIA", "VIVERES", "TODAS"}));
        // a picked family is matched whole: HORTALIZAS has only a product without brand
        w->Combo2->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal is sent by hand.
        emit w->Combo2->activated(1);
        QCOMPARE(columna(w->DataGrid1, 0), QStringList{});
        w->Combo2->setCurrentIndex(0);
        emit w->Combo2->activated(0);
        QCOMPARE(columna(w->DataGrid1, 0), QStringList{"B-2"});
    }

    // ---- picks

    void elegir()
    {
        auto w = abrir();
        QVERIFY(w);
        buscar(*w, "");
        clicFila(w->DataGrid1, 2, 1); // the description cell of CAFE: the row's code is looked up
        // A pick moves to the first tab and loads the record for viewing: Modificar is offered and
        // Guardar is not, as nothing is being edited yet.
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->Text_datos[0]->text(), QString("7"));
        QCOMPARE(w->Text_datos[1]->text(), QString("CAFE"));
        QVERIFY(w->Text_datos[0]->isEnabled());
        QVERIFY(w->boton(EditorRegistros::Boton::Modificar)->isEnabled());
        QVERIFY(!w->boton(EditorRegistros::Boton::Guardar)->isEnabled());
        QVERIFY(guion.llamadas().isEmpty());

        // a code changed meanwhile: nothing of that text any more
        Ejecutar("UPDATE productos SET cod_producto = '0101' WHERE cod_producto = '0100'");
        w->SSTab1->setCurrentIndex(1);
        // The grid was not read again, so row 1 still holds 0100 although the table now has 0101.
        // The lookup fails, says so, and stays on the list tab.
        clicFila(w->DataGrid1, 1);
        QCOMPARE(guion.ultima().texto, QString::fromUtf8("El número del código no existe"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Informacion);
        QCOMPARE(w->SSTab1->currentIndex(), 1);
    }

    // ---- inventory take

    void tomaDeInventario()
    {
        auto w = abrir();
        QVERIFY(w);
        w->Combo2->setEditText("TODAS");
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(guion.ultima().texto, QString("Debe seleccionar una familia"));
        QCOMPARE(guion.ultima().titulo, QString("Verifique e Intente Nuevamente"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        // The take mode is on even though the family was refused, so the refusal does not undo the
        // button's first effect.
        QCOMPARE(w->ModoTomaInventario, 1);

        w->Combo2->setEditText("VIVERES");
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // In this list the code sits in model column 1, not 0 as in the word and family lists.
        QCOMPARE(columna(w->DataGrid1, 1), (QStringList{"0100", "7", "O'HARA"}));
        QCOMPARE(visibles(w->DataGrid1), (QStringList{" CODIGO ", " PRODUCTO ", " CANTIDAD ", " COSTO TOTAL "}));
        // Total cost is cost by stock: ARROZ has 5 units at 8, which gives 40.
        QCOMPARE(w->DataGrid1->model()->index(0, 5).data(Qt::EditRole).toDouble(), 40.0);
        QCOMPARE(w->DataGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        // a pick does nothing while the take lasts
        guion.limpiar();
        clicFila(w->DataGrid1, 0, 1);
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(guion.llamadas().isEmpty());
        // the word search leaves codes out
        buscar(*w, "7");
        QCOMPARE(columna(w->DataGrid1, 0), QStringList{});
        // a click on the tab strip ends it
        QTabBar *pestanas = w->SSTab1->tabBar();
        // The list tab is already the current one, so QTabWidget reports no change of page. The
        // take has to end on the click itself, not on currentChanged.
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
        QCOMPARE(w->ModoTomaInventario, 0);
        buscar(*w, "7");
        QCOMPARE(columna(w->DataGrid1, 0), QStringList{"7"});
    }

    // ---- expiry

    void porVencer()
    {
        // With the clock at 2024-06-03 the period runs from today to 30 days ahead, both included:
        // F-HOY and F-30 are inside, while F-AYER and F-31 fall just outside.
        Ejecutar(
            "INSERT INTO compras (nu_factura, fecha_v, nu_lote) VALUES ('F-AYER', '2024-06-02', 1), ('F-HOY', '2024-06-03', 2), "
            "('F-30', '2024-07-03', 3), ('F-31', '2024-07-04', 4)");
        auto w = abrir();
        QVERIFY(w);
        // the warning at the window's load
        QCOMPARE(guion.textos(), QStringList{"Tiene productos por vencer"});
        QCOMPARE(guion.ultima().titulo, QString::fromUtf8("Verificación de Productos"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QCOMPARE(columna(w->DataGrid1, 0), (QStringList{"F-HOY", "F-30"}));
        QCOMPARE(titulos(w->DataGrid1),
                 (QStringList{QString::fromUtf8(" Nº FACTURA "), " FECHA V. ", QString::fromUtf8(" Nº DE LOTE ")}));
        // the invoice number is looked up as a product code
        clicFila(w->DataGrid1, 0, 2);
        QCOMPARE(guion.ultima().texto, QString::fromUtf8("El número del código no existe"));

        // a day later the first one is gone; with nothing to expire the list stays
        reloj::fijar(QDateTime(kHoy.addDays(40), QTime(10, 0)));
        guion.limpiar();
        auto otra = abrir();
        QVERIFY(guion.llamadas().isEmpty());
        buscar(*otra, "arroz");
        QTest::mouseClick(otra->Command5, Qt::LeftButton);
        QCOMPARE(columna(otra->DataGrid1, 0), QStringList{"0100"});
    }

    // ---- reports

    void reportes()
    {
        auto w = abrir();
        QVERIFY(w);
        // the family report: net prices, by name
        w->Combo2->setEditText("VIVERES");
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        // The session carries the number of the report to show, 9 for one family and 15 for the
        // whole inventory, and the viewer must agree with it.
        QCOMPARE(sesion().NumeroReporte, 9);
        auto *visor = ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes"));
        QVERIFY(visor);
        QCOMPARE(visor->reporteMostrado(), 9);
        QStringList filas;
        for (Recordset rs = escenificadas(); !rs.eof(); rs.MoveNext())
            filas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(rs.texto("codigo"), rs.texto("producto"))
                         .arg(rs.numero("cantidad"))
                         .arg(rs.numero("costo"))
                         .arg(rs.numero("precio"))
                         .arg(rs.texto("categoria"));
        QCOMPARE(filas, (QStringList{"0100|ARROZ|5|8|10|VIVERES", "7|CAFE|2|3|4|VIVERES", "O'HARA|GALLETA|30|0.5|1|VIVERES"}));
        // An empty folder name would turn the path below into one at the root of the disk.
        QVERIFY(soporte::carpetaTemporal().size() > 0);
        QVERIFY(GuardarReportePdf(9, soporte::carpetaTemporal() + "/inventario_familia.pdf"));

        // the whole inventory: every product with a family, brand or not, prices with IVA where they
        // carry it (the exempt water stays at its net price)
        QTest::mouseClick(w->Command8, Qt::LeftButton);
        QCOMPARE(sesion().NumeroReporte, 15);
        // The same viewer object is asked again: the second report takes the place of the first in
        // the window already open.
        QCOMPARE(visor->reporteMostrado(), 15);
        QStringList codigos;
        QList<double> precios;
        for (Recordset rs = escenificadas(); !rs.eof(); rs.MoveNext()) {
            codigos << rs.texto("codigo");
            precios << rs.numero("precio");
        }
        // ZANAHORIA is included although its brand row is absent, unlike in the lists. YUCA is
        // still left out because family 99 does not exist.
        QCOMPARE(codigos, (QStringList{"B-2", "0100", "7", "O'HARA", "Z-1"}));
        QCOMPARE(precios, (QList<double>{2.5, 11.6, 4.64, 1.16, 3.48}));
        // Reads the staged rows the way the report definition does, which shows that its table
        // name and the staging table agree.
        const auto datos = LeerDatosReporte(*informes::definicion("rp_inventario"));
        QCOMPARE(datos.tablas.value("rpt_inventario").size(), 5);
        QVERIFY(GuardarReportePdf(15, soporte::carpetaTemporal() + "/inventario.pdf"));
        QVERIFY(guion.llamadas().isEmpty());
    }

    // Stock sold by weight keeps its decimals in both reports, and the whole inventory taxes only the
    // products whose exento is exactly "NO", to the cent as the program rounds: staged and printed alike.
    void reportesAlCentimo()
    {
        soporte::vaciar({"productos"});
        // The net 1.125 is printed as 1.13 in the family report, and the taxed 1.305 as 1.31 in
        // the inventory. Halves go up; rounding to even would give 1.12 and 1.30.
        producto("K-1", "QUESO", "queso", 1.125, 0.5, 1.5, "NO", 2, 1); // 1.125 x 1.16 = 1.305
        producto("E-1", "HUEVOS", "huevos", 2.5, 1, 0.25, "SI", 2, 1);
        producto("X-1", "AZUCAR", "azucar", 4.005, 2, 3, "", 2, 1); // no flag: exempt
        producto("N-1", "NARANJA", "naranja", 1.5, 1, 2.75, "no", 2, 1); // not "NO": exempt
        auto w = abrir();
        QVERIFY(w);
        const auto filas = [] {
            QStringList r;
            for (Recordset rs = escenificadas(); !rs.eof(); rs.MoveNext())
                r << QStringLiteral("%1|%2|%3").arg(rs.texto("codigo")).arg(rs.numero("cantidad")).arg(rs.numero("precio"));
            return r;
        };
        // Gives empty text when no viewer is open, so the searches below fail with their own
        // message instead of using a null pointer.
        const auto impreso = [] {
            auto *visor = ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes"));
            return visor ? visor->crViewer->documento()->toPlainText() : QString();
        };

        w->Combo2->setEditText("BEBIDAS");
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        // Sorted by name: AZUCAR, HUEVOS, NARANJA, QUESO. Prices are net here, so the exempt flag
        // plays no part yet.
        QCOMPARE(filas(), (QStringList{"X-1|3|4.01", "E-1|0.25|2.5", "N-1|2.75|1.5", "K-1|1.5|1.13"}));
        // The printed page uses a decimal comma, so the staged 0.25 is looked for as "0,25".
        for (const char *t : {"0,25", "2,75", "1,5", "1,13", "4,01"})
            QVERIFY2(impreso().contains(QLatin1String(t)), t);

        QTest::mouseClick(w->Command8, Qt::LeftButton);
        // QUESO is the sole row that changes from the family report, from 1.13 to 1.31; the other
        // three keep their net price because their flag is not exactly "NO".
        QCOMPARE(filas(), (QStringList{"X-1|3|4.01", "E-1|0.25|2.5", "N-1|2.75|1.5", "K-1|1.5|1.31"}));
        for (const char *t : {"0,25", "2,75", "1,5", "1,31", "4,01", "2,50"})
            QVERIFY2(impreso().contains(QLatin1String(t)), t);
        QVERIFY(!impreso().contains("1,74")); // the orange, taxed
    }

    void reportesSinFilas_data()
    {
        QTest::addColumn<QString>("familia");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        // The wording is compared to the letter: this title has small initials where the inventory
        // take's title has capitals.
        QTest::newRow("sin familia") << ""
                                     << "Debe seleccionar una familia"
                                     << "Verifique e intente nuevamente";
        // "TODAS" is an entry of the box that lists everything, but the report takes it as a
        // family name and finds no such family.
        QTest::newRow("TODAS no es una familia") << "TODAS"
                                                 << "No se encontro Ningun registro"
                                                 << " Busqueda ";
        QTest::newRow("familia sin productos") << "VACIA"
                                               << "No se encontro Ningun registro"
                                               << " Busqueda ";
        QTest::newRow("una comilla") << "VIV'"
                                     << "No se encontro Ningun registro"
                                     << " Busqueda ";
    }
    void reportesSinFilas()
    {
        QFETCH(QString, familia);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        // A leftover row from an earlier report. Whether it is still there afterwards tells if the
        // run reached the point where the staging table is emptied.
        EjecutarAux("INSERT INTO rpt_inventario (codigo) VALUES ('VIEJO')");
        // Set to 0 so that a report number left by an earlier case cannot hide one set by this
        // run.
        sesion().NumeroReporte = 0;
        auto w = abrir();
        QVERIFY(w);
        w->Combo2->setEditText(familia);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(guion.ultima().texto, texto);
        QCOMPARE(guion.ultima().titulo, titulo);
        QCOMPARE(sesion().NumeroReporte, 0);
        QVERIFY(!ventanas::abierta(QStringLiteral("Form_Reportes")));
        // the staging table was emptied for the run (or left alone when nothing was asked)
        QCOMPARE(escenificadas().eof(), !familia.isEmpty());
        // init does not touch this table, so the leftover row is removed here.
        EjecutarAux("DELETE FROM rpt_inventario");
    }

    void inventarioSinProductos()
    {
        soporte::vaciar({"productos"});
        auto w = abrir();
        QVERIFY(w);
        QTest::mouseClick(w->Command8, Qt::LeftButton);
        QCOMPARE(guion.ultima().texto, QString("No se encontro Ningun registro"));
        QVERIFY(escenificadas().eof());
    }

    // ---- the corrections

    void codigoCorregido_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("corregido"); // "" for none
        QTest::addColumn<bool>("exacto");
        // The correction reads the number at the start of the code and writes it back in its
        // shortest form, stopping at the first character that cannot belong to it. Without a
        // leading number above zero there is no correction, shown as empty text.
        QTest::newRow("ceros delante") << "00123"
                                       << "123" << true;
        QTest::newRow("cortado en el guion") << "45-B"
                                             << "45" << true;
        QTest::newRow("letras primero") << "ABC1"
                                        << "" << true;
        QTest::newRow("cero") << "0"
                              << "" << true;
        QTest::newRow("solo ceros") << "000"
                                    << "" << true;
        QTest::newRow("negativo") << "-5"
                                  << "" << true;
        QTest::newRow("decimales") << "12.50"
                                   << "12.5" << true;
        // Only the point counts as a decimal sign, so the comma ends the number just as a letter
        // would.
        QTest::newRow("decimal con coma: cortado") << "12,5"
                                                   << "12" << true;
        QTest::newRow("blancos delante") << "  9X"
                                         << "9" << true;
        QTest::newRow("punto delante") << ".50"
                                       << "0.5" << true;
        QTest::newRow("15 cifras") << "123456789012345"
                                   << "123456789012345" << true;
        // Beyond 15 digits a double cannot hold each decimal number faithfully, so the result is
        // marked as not exact, even where, as here, the text comes out unchanged.
        QTest::newRow("16 cifras: no exacto") << "1234567890123456"
                                              << "1234567890123456" << false;
        // The E ends the number. Read as an exponent, this code would become 100000 and name a
        // different product.
        QTest::newRow("sin exponente") << "1E5"
                                       << "1" << true;
    }
    void codigoCorregido()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, corregido);
        QFETCH(bool, exacto);
        const auto r = inventario::CodigoCorregido(codigo);
        // No correction is mapped to a null string, which compares equal to the empty text in the
        // data; exacto has a meaning only when there is a result.
        QCOMPARE(r ? r->texto : QString(), corregido);
        if (r)
            QCOMPARE(r->exacto, exacto);
    }

    void corregir()
    {
        soporte::vaciar({"productos"});
        // The order matters. 0077 cannot become 77 because that code is taken, and 008 becomes 8
        // before 8.0 is tried, so 8.0 finds its new code in use. The last one has 20 digits and is
        // not exact.
        for (const char *c : {"00123", "45-B", "ABC1", "0", "12.50", "0077", "77", "008", "8.0", "01234567890123456789"})
            producto(c, "PRODUCTO", "producto", 1, 1, 1, "NO", 1, 1);
        auto w = abrir();
        QVERIFY(w);
        // Command3 stays hidden until this text is typed, so the search comes before the click.
        buscar(*w, "QBLRW904257*");
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(codigosProductos(),
                 (QStringList{"123", "45", "ABC1", "0", "12.5", "0077", "77", "8", "8.0", "01234567890123456789"}));
        // what stayed is said once, at the end
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().titulo, QString("Corregir"));
        for (const char *c : {"0077", "8.0", "01234567890123456789"})
            QVERIFY2(guion.ultima().texto.contains(QString::fromLatin1("\n") + c), qPrintable(guion.ultima().texto));
        // a second run changes nothing more
        guion.limpiar();
        // The codes that stayed still collide or are still inexact, and the corrected ones are in
        // their shortest form, so a second run must find nothing to do.
        const QStringList antes = codigosProductos();
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        QCOMPARE(codigosProductos(), antes);
    }

    // A code changes everywhere the product is named by it, in one transaction: its composition both
    // ways, its promotion, the open lines of the shop and the restaurant and its sales. A new code that
    // rows elsewhere carry already (a product deleted since) would take over their history: it stays.
    void corregirEnTodasPartes_data()
    {
        QTest::addColumn<bool>("falla");
        QTest::newRow("cambiado en todas partes") << false;
        QTest::newRow("una tabla que falla no deja nada a medias") << true;
    }
    void corregirEnTodasPartes()
    {
        QFETCH(bool, falla);
        soporte::vaciar({"productos", "productos_compuestos", "promociones", "temp_venta", "ventasmesas", "ventas"});
        // A run that stopped half-way may have left the trigger behind, and creating it again
        // under the same name would fail.
        soporte::comoPropietario("DROP TRIGGER IF EXISTS falla");
        for (const char *c : {"0012", "0099", "0050"})
            producto(c, "PRODUCTO", "producto", 1, 1, 1, "NO", 1, 1);
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('0099', 2, '0012')");
        // Code 50 exists here without a product, so 0050 would inherit a promotion that is not its
        // own and must stay as it is.
        Ejecutar("INSERT INTO promociones (cod_producto, precio) VALUES ('0012', 5), ('50', 3)");
        // a shop sale in progress, and a quotation that keeps product ids there
        Ejecutar("INSERT INTO temp_venta (id_producto, cantidad, id_usuario, sesion) VALUES ('0012', 1, '1', 1), ('0012', 1, "
                 "'1', -1)");
        Ejecutar("INSERT INTO ventasmesas (cod_producto, cantidad, nu_factura) VALUES ('0012', 1, 7)");
        Ejecutar("INSERT INTO ventas (cod_producto, cantidad) VALUES ('0012', 3)");
        if (falla)
            soporte::comoPropietario(
                "CREATE TRIGGER falla BEFORE UPDATE ON ventas FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'");
        // Seven values in a fixed order: the composition as compound>component, two promotions,
        // the two temp_venta lines with the open sale first, the restaurant line and the sale.
        const auto donde = [] {
            QStringList r;
            r << Consultar("SELECT CONCAT(cod_producto_ma, '>', cod_producto) AS c FROM productos_compuestos").texto("c");
            for (Recordset rs = Consultar("SELECT cod_producto FROM promociones ORDER BY id_promocion"); !rs.eof(); rs.MoveNext())
                r << rs.texto("cod_producto");
            for (Recordset rs = Consultar("SELECT id_producto FROM temp_venta ORDER BY sesion DESC"); !rs.eof(); rs.MoveNext())
                r << rs.texto("id_producto");
            r << Consultar("SELECT cod_producto FROM ventasmesas").texto("cod_producto");
            r << Consultar("SELECT cod_producto FROM ventas").texto("cod_producto");
            return r;
        };
        const QStringList antes = donde();
        auto w = abrir();
        QVERIFY(w);
        buscar(*w, "QBLRW904257*");
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        // Removed before the checks, since a failing one returns at once and the trigger would
        // block updates of ventas from then on.
        soporte::comoPropietario("DROP TRIGGER IF EXISTS falla");
        if (falla) {
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
            // 0099 has no sale to set off the trigger, yet it keeps its code as well: a failure on
            // one product leaves the others unchanged.
            QCOMPARE(codigosProductos(), (QStringList{"0012", "0099", "0050"}));
            QCOMPARE(donde(), antes);
            return;
        }
        QCOMPARE(codigosProductos(), (QStringList{"12", "99", "0050"}));
        QCOMPARE(donde(), (QStringList{"99>12", "12", "50", "12", "0012", "12", "12"}));
        QCOMPARE(guion.ultima().titulo, QString("Corregir"));
        QVERIFY2(guion.ultima().texto.contains("\n0050: el código 50 ya está en promociones"), qPrintable(guion.ultima().texto));
    }

    void ponerMinuscula()
    {
        // The capital É checks that lowering the case covers accented letters and not just A to Z.
        Ejecutar("UPDATE productos SET nombre_producto = 'Café MOLIDO', descripcion = 'CAFÉ Molido' WHERE cod_producto = '7'");
        auto w = abrir();
        QVERIFY(w);
        buscar(*w, "QBLRW904257*");
        QTest::mouseClick(w->Command6, Qt::LeftButton);
        const Recordset rs = Consultar("SELECT cod_producto, nombre_producto, descripcion FROM productos WHERE id_producto = "
                                       "(SELECT id_producto FROM productos WHERE nombre_producto LIKE 'caf%')");
        // QString comparison tells upper case from lower, so this check proves the change whatever
        // collation the database uses when it matches text.
        QCOMPARE(rs.texto("nombre_producto"), QString::fromUtf8("café molido"));
        QCOMPARE(rs.texto("descripcion"), QString::fromUtf8("café molido"));
        QCOMPARE(
            Consultar("SELECT COUNT(*) AS n FROM productos WHERE cod_producto = 'B-2' AND nombre_producto = 'agua'").entero("n"),
            1);
        QVERIFY(guion.llamadas().isEmpty());
    }

    // ---- barcodes

    void codigoDeBarras()
    {
        auto w = abrir();
        QVERIFY(w);
        QVERIFY(w->Code39->isChecked());
        // at load: the empty code's start and stop in Code 39, in a box as wide as designed and as high
        // as a whole barcode with its text
        const QImage inicial = w->picBarCode->pixmap().toImage();
        // The expected height is asked of the generator, at 2 pixels per module, so the test holds
        // no figure of its own for the text under the bars.
        const int alto = ImagenCodigoBarras("39", "", 2).height();
        QCOMPARE(inicial.size(), QSize(281, alto));
        QCOMPARE(QColor(inicial.pixel(20, 25)), QColor(Qt::black));
        w->Text_datos[0]->setText("205");
        // Each Code 39 character has 9 bars and spaces, with a gap between characters: 5 x 9 + 4 =
        // 49.
        QCOMPARE(PatronBarras.size(), 49); // redrawn in Code 39: start, three characters, stop
        const QImage en39 = w->picBarCode->pixmap().toImage();
        QVERIFY(en39 != inicial);
        QTest::mouseClick(w->Code25, Qt::LeftButton);
        QCOMPARE(w->simbologiaElegida(), QString("2/5"));
        // Digits are encoded in pairs, so 205 gets a zero in front. The start has 4 elements, each
        // pair 10 and the stop 3: 4 + 20 + 3 = 27. The padding does not reach the text box.
        QCOMPARE(PatronBarras.size(), 27); // 0205: start, two pairs, stop
        QCOMPARE(w->Text_datos[0]->text(), QString("205"));
        // the preview starts 20 pixels in, its bars 60 high
        const QImage en25 = w->picBarCode->pixmap().toImage();
        QVERIFY(en25 != en39);
        // These four points mark the edges of the first bar: its left side is column 20, and it
        // ends at row 79, with white just outside.
        QCOMPARE(QColor(en25.pixel(20, 25)), QColor(Qt::black));
        QCOMPARE(QColor(en25.pixel(20, 79)), QColor(Qt::black));
        QCOMPARE(QColor(en25.pixel(19, 25)), QColor(Qt::white));
        QCOMPARE(QColor(en25.pixel(20, 80)), QColor(Qt::white));
        // a code 2/5 cannot hold draws no bar and says which character it cannot hold
        w->Text_datos[0]->setText("12A4");
        const QImage rechazada = w->picBarCode->pixmap().toImage();
        // The whole image is scanned, because a part of the barcode drawn before the letter was
        // met could still be taken for a valid label.
        for (int y = 0; y < rechazada.height(); ++y)
            for (int x = 0; x < rechazada.width(); ++x)
                QVERIFY(QColor(rechazada.pixel(x, y)) != QColor(Qt::black));
        QVERIFY(w->picBarCode->toolTip().contains("\"A\""));
        // nor is it saved as a picture
        w->elegirArchivoImagen = []() -> QString { return soporte::carpetaTemporal() + "/no.JPG"; };
        QTest::mouseClick(w->cmdBMP, Qt::LeftButton);
        QVERIFY(!QFile::exists(soporte::carpetaTemporal() + "/no.JPG"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(guion.ultima().texto.contains("\"A\""));
        guion.limpiar();

        // "Crear Imagen": a bitmap whatever the name's extension, holding the whole barcode of a code
        // longer than the box with ten modules of quiet zone after its last bar
        w->Text_datos[0]->setText("abcdefghij12");
        QTest::mouseClick(w->Code39, Qt::LeftButton);
        const int modulos = 14 * 13 - 1; // start, twelve characters and stop, each 12 modules and a gap
        // 14 symbols of 13 modules less the last gap make 181 modules, or 362 pixels. With 20 on
        // each side the image is 402 wide, more than the 281 of the box.
        const int ancho = 20 + 2 * modulos + 20;
        const QString ruta = soporte::carpetaTemporal() + "/codigo.JPG";
        // A file left by an earlier run would let the checks pass without anything being written.
        QFile::remove(ruta);
        w->elegirArchivoImagen = [ruta] { return ruta; };
        QTest::mouseClick(w->cmdBMP, Qt::LeftButton);
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        // "BM" is the signature of a bitmap, so the content is BMP although the name ends in JPG.
        // The reader below is told the format for the same reason.
        QCOMPARE(archivo.read(2), QByteArray("BM"));
        archivo.close();
        const QImage guardada(ruta, "BMP");
        QCOMPARE(guardada.size(), QSize(ancho, alto));
        // Column 381 is the last one of the stop's final bar; the 20 columns after it must be
        // white.
        QCOMPARE(QColor(guardada.pixel(ancho - 21, 25)), QColor(Qt::black));
        for (int x = ancho - 20; x < ancho; ++x)
            QCOMPARE(QColor(guardada.pixel(x, 25)), QColor(Qt::white));
        // An empty path is what cancelling gives: no file, no message. The check below also covers
        // the successful save, which says nothing either.
        w->elegirArchivoImagen = [] { return QString(); };
        QTest::mouseClick(w->cmdBMP, Qt::LeftButton);
        QVERIFY(guion.llamadas().isEmpty());
    }

    // A new record's empty code (or blanks) makes no label, printed or saved, in any symbology: the
    // message names the box to fill in.
    void etiquetaSinCodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("opcion");
        // Two kinds of empty code by four symbologies give eight rows, so none of them can accept
        // a blank code on its own.
        for (const char *opcion : {"Code39", "Code128", "Code25", "Codabar"}) {
            QTest::addRow("vacio %s", opcion) << QString() << opcion;
            QTest::addRow("blancos %s", opcion) << QString("   ") << opcion;
        }
    }
    void etiquetaSinCodigo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, opcion);
        auto w = abrir();
        QVERIFY(w);
        w->SSTab1->setCurrentIndex(0);
        soporte::pulsar(*w, EditorRegistros::Boton::Nuevo);
        QTest::mouseClick(w->findChild<QRadioButton *>(opcion), Qt::LeftButton);
        QTest::keyClicks(w->Text_datos[0], codigo);
        // Confirms that the box keeps the blanks. If it dropped them, those rows would merely
        // repeat the empty case.
        QCOMPARE(w->Text_datos[0]->text(), codigo);
        const QDir salida(ajustes::carpetaSalida());
        // The folder may hold labels printed by other cases, so the check compares listings
        // instead of expecting an empty folder.
        const QStringList antes = salida.entryList({"*.pdf"});
        guion.limpiar();
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("Código del Producto")), qPrintable(guion.ultima().texto));
        QCOMPARE(salida.entryList({"*.pdf"}), antes);

        const QString ruta = soporte::carpetaTemporal() + "/sin_codigo.JPG";
        w->elegirArchivoImagen = [ruta] { return ruta; };
        QTest::mouseClick(w->cmdBMP, Qt::LeftButton);
        QVERIFY(!QFile::exists(ruta));
        // One message from printing and one from saving: both ways out refuse the empty code
        // separately.
        QCOMPARE(guion.llamadas().size(), 2);
        QVERIFY(guion.ultima().texto.contains(QString::fromUtf8("Código del Producto")));
    }

    void imprimirCodigo()
    {
        auto w = abrir();
        QVERIFY(w);
        w->Text_datos[0]->setText("ab-1");
        const QDir salida(ajustes::carpetaSalida());
        const QStringList antes = salida.entryList({"*.pdf"});
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        QStringList nuevos = salida.entryList({"*.pdf"});
        // Taking away the files that were there before leaves the one just printed, whose name the
        // test does not know in advance.
        for (const QString &a : antes)
            nuevos.removeAll(a);
        QCOMPARE(nuevos.size(), 1);
        QFile pdf(salida.filePath(nuevos.first()));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray contenido = pdf.readAll();
        QVERIFY(contenido.contains("/Count 1")); // one page
        // Printing leaves a text file beside the PDF under the same name, which lets the test read
        // the label without decoding the page. The code is in capitals because Code 39 has no
        // lower case.
        QFile texto(salida.filePath(QString(nuevos.first()).replace(".pdf", ".txt")));
        QVERIFY(texto.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(texto.readAll()).trimmed(), QString("AB-1"));
        QVERIFY(guion.llamadas().isEmpty());

        // a code Code 39 cannot hold: said, nothing printed
        w->Text_datos[0]->setText("AB#12");
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(guion.ultima().texto.contains("\"#\""));
        // One more than at the start is the label printed above; the refused code added none.
        QCOMPARE(salida.entryList({"*.pdf"}).size(), antes.size() + 1);

        // no printer: said, nothing printed
        qputenv("TARVQUEN_IMPRESORAS", "NINGUNA_IMPRESORA");
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        // Unset straight after the click and before the checks, so a failing check cannot leave
        // later printing without a printer.
        qunsetenv("TARVQUEN_IMPRESORAS");
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(guion.ultima().texto.contains("no se imprimió"));
        QCOMPARE(salida.entryList({"*.pdf"}).size(), antes.size() + 1);
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class.
TQ_TEST_MAIN(PruebaListaProductos)
#include "test_lista_productos.moc"
