/*
 * Drives the purchase window, the two books and the functions that store purchases against a test
 * database, then checks the screen, the messages shown and the rows left in the tables. Each test
 * starts from the small catalogue that init() loads. Lines typed in the window wait in
 * temp_compras, a save turns them into a purchase with its stock change, and printing reads rows
 * staged in the rpt_ tables. Message boxes are answered and recorded by one script object, so a
 * test clears it just before the step whose messages it counts. For the race tests, separate
 * terminals run terminal() with a mode and a count, and the test compares the tables afterwards.
 */
#include "core/aplicacion.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/reportes/datos_reporte.h"
#include "platform/informes/composicion_informe.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "documentos/existencias.h"
#include "documentos/transacciones.h"
#include "purchases/Form_FCompras.h"
#include "purchases/Form_LibroVentas.h"
#include "purchases/modelo_libro_ventas.h"
#include "purchases/compras.h"
#include "purchases/libros.h"
#include "reports/resumen_ventas.h"
#include "support/principal.h"
#include "support/bd_pruebas.h"
#include "support/carrera.h"
#include "support/editor_prueba.h"
#include "support/guion_dialogos.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdio>
#include <memory>
#include <tuple>

using B = EditorRegistros::Boton;
using soporte::escribir;
using soporte::pulsar;

// The purchase window driven as a user: lines typed and totalled, units added and taken, the purchase
// stored whole with its stock and costs, its checks, and two terminals at once.
namespace {
// The day of the whole run: initTestCase() sets the application clock to it at 10:00, and
// purchases that need no special date use it, so the results do not depend on when the tests run.
const QDate kHoy(2024, 5, 20);

// The statement must name its result column n, since that is the column read back; this is why the
// queries passed here say AS n.
qint64 entero(const QString &sql, const QVariantList &valores = {}) { return Consultar(sql, valores).entero("n"); }
// The product codes a table holds, in order.
QStringList codigosEn(const char *tabla)
{
    // The rows come out sorted by code and not in the order they were written, and a code stored
    // on two rows appears twice, so comparing with a one-item list also proves there is no second
    // row.
    QStringList r;
    // The table name is joined into the text because SQL takes no placeholder for a table name;
    // callers pass fixed names from this code.
    for (Recordset x = Consultar(QStringLiteral("SELECT cod_producto FROM %1 ORDER BY cod_producto").arg(QLatin1String(tabla)));
         !x.eof(); x.MoveNext())
        r << x.texto("cod_producto");
    return r;
}
// A stored amount in cents exactly, with no binary noise (3.3000000000000003).
bool enCentimos(double v) { return v == std::round(v * 100) / 100; }
// The same rule of the column n as entero(), for stocks, costs and amounts that may have decimals.
double numero(const QString &sql, const QVariantList &valores = {}) { return Consultar(sql, valores).numero("n"); }

// What a racing terminal does: `n` purchases, or `n` sales of one unit, on its own connections.
int correr(const QStringList &a)
{
    // The two arguments are the mode and the count, as the race tests pass them: {"compra", "60"}
    // runs sixty purchases.
    const QString &modo = a.at(0);
    // A count that is not a number becomes 0, and the loops below then do nothing and report
    // success.
    const int n = a.at(1).toInt();
    // One header serves all the purchases of this terminal; the loops change just its invoice
    // number.
    compras::Cabecera c;
    c.codProveedor = QStringLiteral("PA");
    c.fecha = kHoy;
    c.fechaVencimiento = kHoy;
    c.idCondicion = 1;
    if (modo == u"misma") {
        // both terminals try the same invoices of one supplier
        for (int i = 0; i < n; ++i) {
            // With a count of 40 both terminals go through R-0 to R-39 in the same order, so each
            // number is asked for twice.
            c.nuFactura = QStringLiteral("R-%1").arg(i);
            // The result is not looked at, because one of the two terminals has to lose each
            // number. No line is added first, so these purchases are a header alone and touch no
            // stock.
            compras::Guardar(c, compras::Catalogo::Productos, 16);
        }
    } else if (modo == u"compra") {
        // two units of P1 on each purchase
        for (int i = 0; i < n; ++i) {
            // The line goes to the shared work table with an empty invoice field; the number is
            // given by the header. In the race that uses this mode the other terminal just sells,
            // so nobody else puts lines in that table.
            compras::AgregarLinea(
                {QString(), QStringLiteral("PA"), QStringLiteral("P1"), QStringLiteral("HARINA"), 10, 2, QStringLiteral("NO")});
            c.nuFactura = QStringLiteral("C-%1").arg(i);
            // A refusal is a failure in this mode, since no other terminal uses these invoice
            // numbers. Code 4 keeps it apart from a database error, which ends with 5.
            if (compras::Guardar(c, compras::Catalogo::Productos, 16) != compras::Resultado::Guardada)
                return 4;
        }
    } else if (modo == u"venta") {
        // one unit of P1 taken by each sale's stock move
        for (int i = 0; i < n; ++i)
            transacciones::ConReintentos([] {
                // The transaction is opened inside the repeated function, so a new attempt begins
                // its own transaction instead of going on in the one that failed.
                Transaccion t;
                existencias::Mover({{QStringLiteral("P1"), 1, 0, false}}, existencias::Sentido::Salida);
                // The move and its confirmation belong to the same attempt: a unit counts as sold
                // once this line has passed.
                t.confirmar();
                // The function has to give back a value, but nobody reads this one.
                return 0;
            });
    } else {
        // An unknown mode gets its own exit code, so a misspelt argument does not look like a race
        // that ran and did nothing.
        return 6;
    }
    return 0;
}

// Body of a racing terminal. It returns 0 when all its work is done, 2 when a connection cannot be
// opened, 3 when the wait for the start fails, 4 when a purchase is refused, 5 on a database error
// during the work and 6 for an unknown mode.
int terminal(const QStringList &argumentos)
{
    // Both connections are opened before the wait below, so that the time they take is not part of
    // the race.
    try {
        AbrirConexion();
        AbrirConexion2();
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 2;
    }
    // The destructor of this local object runs on each return after this point, the early one with
    // 3 and the one from the catch block included, so the connections are closed on all those ways
    // out.
    struct Cierre {
        ~Cierre() { conexiones::cerrarTodas(); }
    } cierre;
    // The work starts after this wait and not on arrival; without it the first terminal could
    // finish before the second had begun, and nothing would be contested.
    if (!soporte::esperarSalida())
        return 3;
    // Database errors are turned into an exit code and a text on the error output, because an
    // exception cannot travel from this process to the test that waits for it.
    try {
        return correr(argumentos);
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 5;
    }
}
} // namespace

// Qt Test runs the private slots that take no arguments and return nothing; a slot ending in _data
// supplies the rows for the slot of the same name. init() and cleanup() run around each row and
// not just around each slot, so rows cannot build on one another.
class PruebaCompras : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    // The caller owns the window, which goes away with the pointer when the test ends. Tests check
    // the pointer with QVERIFY before they use it.
    static std::unique_ptr<Form_FCompras> abrir() { return soporte::abrirEditor<Form_FCompras>(); }

    // A purchase line in short form; compra() adds the invoice and the supplier. exento is the
    // text "SI" or "NO" that the window uses, not a flag.
    struct L {
        QString codigo;
        double costo;
        int cantidad;
        QString exento;
    };
    // A stored purchase, as a save stores it; its id.
    static qint64 compra(const QString &factura, const QString &proveedor, int condicion, const QDate &fecha,
                         const QList<L> &lineas, compras::Catalogo catalogo = compras::Catalogo::Productos)
    {
        // A save takes the lines waiting in the work table, so what an earlier call or test step
        // left there must go first or it would be stored with this purchase.
        compras::VaciarLineas();
        // The product name is left empty here, so stored purchases made this way do not carry one;
        // recuperar() shows that the names are looked up again on a recall.
        for (const L &l : lineas)
            compras::AgregarLinea({factura, proveedor, l.codigo, QString(), l.costo, l.cantidad, l.exento});
        compras::Cabecera c;
        c.nuFactura = factura;
        c.codProveedor = proveedor;
        c.fecha = fecha;
        // The due date equals the issue date, also for purchases on credit; no test here looks at
        // it.
        c.fechaVencimiento = fecha;
        c.idCondicion = condicion;
        // The rate is handed over as 16, the same figure init() puts in the settings, so changing
        // the setting in a test does not alter purchases stored through here. A refusal gives 0,
        // which lets a caller check the result with QVERIFY.
        if (compras::Guardar(c, catalogo, 16) != compras::Resultado::Guardada)
            return 0;
        // The highest id is the purchase just stored, as no other terminal writes while a test
        // uses this helper.
        return entero("SELECT MAX(id_compra) AS n FROM compras");
    }
    // Clicks the given column of the book's row of this purchase.
    static void elegirCompra(Form_FCompras &w, qint64 id, int columna)
    {
        auto *m = w.DataGrid3->model();
        const int clave = 13; // id_compra follows the 13 listed columns
        // The row is looked for by its id and not by the invoice number, because two suppliers may
        // have the same number.
        for (int f = 0; f < m->rowCount(); ++f) {
            if (m->index(f, clave).data().toLongLong() == id) {
                // The tab of the book is brought to the front before the click, since a cell on a
                // hidden page has no place on screen to be clicked.
                w.TABLAS->setCurrentIndex(1);
                // The click goes to the viewport, whose coordinates visualRect() uses; sent to the
                // table itself it would be off by the header.
                QTest::mouseClick(w.DataGrid3->viewport(), Qt::LeftButton, {},
                                  w.DataGrid3->visualRect(m->index(f, columna)).center());
                return;
            }
        }
        // QFAIL leaves this helper and not the test: the test is marked as failed, but its next
        // lines still run.
        QFAIL("la compra no está en el libro");
    }
    static void buscarLibro(Form_FCompras &w, const QDate &desde, const QDate &hasta, const QString &proveedor = {},
                            const QString &condicion = {})
    {
        // All four filters are written on each search, so a supplier or condition from an earlier
        // search does not stay behind. An empty text filters nothing.
        w.DTPicker2->setDate(desde);
        w.DTPicker3->setDate(hasta);
        // Written as text and not picked from the list, so that a supplier that does not exist can
        // be searched for too.
        w.Combo4->setEditText(proveedor);
        w.Combo5->setEditText(condicion);
        QTest::mouseClick(w.Command_Buscar, Qt::LeftButton);
    }

    // A new purchase with its header typed.
    static void cabecera(Form_FCompras &w, const QString &factura, const QString &proveedor)
    {
        // "Nuevo" goes first: it starts the purchase and empties the work table, so header and
        // lines typed before it would not belong to the new one.
        pulsar(w, B::Nuevo);
        escribir(w.Text_datos[0], factura);
        // The name is set as edited text, which allows an empty name or one that is not in the
        // list; the tests of the checks need both.
        w.Combo1->setEditText(proveedor);
    }
    // One line typed as a user does: code and Enter, cost, quantity, exempt flag, "Procesar".
    static void linea(Form_FCompras &w, const QString &codigo, const QString &costo, const QString &cantidad,
                      const QString &exento)
    {
        // The order matters: Enter on the code fills in the catalogue cost, quantity 1 and "NO",
        // so the cost, the quantity and the flag are written after it. Written before, they would
        // be replaced by those values.
        escribir(w.Text_codigo, codigo);
        QTest::keyClick(w.Text_codigo, Qt::Key_Return);
        // Amounts are texts in the regional format, with a comma for the decimals: "12,5" is
        // twelve and a half.
        escribir(w.Text_Precio, costo);
        escribir(w.Text_cantidad, cantidad);
        w.Combo_exento->setCurrentText(exento);
        QTest::mouseClick(w.Boton_Procesar, Qt::LeftButton);
    }
    // The three labels as shown, in the order subtotal, IVA, total, so a comparison covers the
    // currency sign and the number format as well as the figures.
    static QStringList totales(const Form_FCompras &w)
    {
        return {w.label_subtotal->text(), w.Label_iva->text(), w.Label_total->text()};
    }
    // Clicks the given column of the line grid's row of this line.
    static void elegirLinea(Form_FCompras &w, qint64 id, int columna)
    {
        auto *m = w.DataGrid1->model();
        for (int f = 0; f < m->rowCount(); ++f) {
            // Column 0 of the line grid holds the id of the line, which is compared instead of the
            // product code because one product may be on two lines.
            if (m->index(f, 0).data().toLongLong() == id) {
                // The column can be chosen because a click on any cell should pick the whole line;
                // unidades() uses this with the price cell.
                const QRect r = w.DataGrid1->visualRect(m->index(f, columna));
                QTest::mouseClick(w.DataGrid1->viewport(), Qt::LeftButton, {}, r.center());
                return;
            }
        }
        // As in elegirCompra(), the test goes on after this failure, now with no line picked.
        QFAIL("la línea no está en la lista");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once for all the tests, which share the database it prepares; that is why init()
        // empties and refills the tables each time.
        soporte::iniciarBaseDatos();
        reloj::fijar(QDateTime(kHoy, QTime(10, 0)));
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        // Tables that just a few tests use, such as libro_ventas and clientes, are not in this
        // list; those tests empty them themselves before they insert.
        soporte::vaciar({"productos", "productos_fabrica", "proveedores", "compras", "compras_productos", "temp_compras",
                         "rpt_libro_compras", "rpt_temp_compras"});
        // Written back each time because recuperar() changes the rate, and the setting would
        // otherwise stay changed for the tests after it.
        Ejecutar("UPDATE configuracion SET por_iva = 16");
        // The supplier codes end up in the control number of a purchase: invoice F-1 of PA gives
        // F-1-PA.
        Ejecutar("INSERT INTO proveedores (cod_proveedor, nombre_proveedor, rif) VALUES "
                 "('PA', 'PROVEEDOR A', 'J-1'), ('PB', 'PROVEEDOR B', 'J-2')");
        // The stock checks count from these figures: P1 starts with 100 units at a cost of 8 and
        // P2 with 50 at 5. P1 is taxed and P2 exempt in the catalogue, though a line can say
        // otherwise.
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, costo, cantidad, "
                 "id_tipoproducto, cod_tipounidad, garantia, foto) VALUES "
                 "('P1', 'HARINA', 'HARINA DE MAIZ', 'NO', 20, 8, 100, 1, 0, '', ''), "
                 "('P2', 'ARROZ', 'ARROZ BLANCO', 'SI', 15, 5, 50, 3, 0, '', '')");
        // The one raw material, 10 units at a cost of 3, lives in a table of its own, so a code
        // from one catalogue is unknown in the other.
        Ejecutar("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion, costo, cantidad) VALUES "
                 "('M1', 'LEVADURA', 'LEVADURA SECA', 3, 10)");
        // The session is reset before the level is set, so company data or a level left by an
        // earlier test does not reach this one.
        reiniciarSesion();
        // The windows are not open to all levels: vendedor() shows that a vendor is turned away.
        sesion().NivelUsuario = codigos::nivel::Administrador;
        // Texts and queued answers of the previous test are dropped, so a test that expects no
        // message can check for an empty list.
        guion.limpiar();
    }
    // Qt Test calls this after a failed test too, so a window left open by a failure does not
    // disturb the next test.
    void cleanup() { soporte::cerrarVentanas(); }

    // ---- lines and totals

    void totalizar_data()
    {
        QTest::addColumn<QStringList>("lineas"); // code, cost, quantity, exempt; four at a time
        QTest::addColumn<QStringList>("esperado");
        // P1 gives 10 x 10 = 100 taxed and P2 gives 50 exempt: the subtotal is 150, the IVA is 16
        // % of 100 = 16, and the total is 166.
        QTest::newRow("gravada y exenta") << QStringList{"P1", "10", "10", "NO", "P2", "50", "1", "SI"}
                                          << QStringList{"$150,00", "$16,00", "$166,00"};
        // With no lines the three labels show zero amounts and are not left blank.
        QTest::newRow("sin líneas") << QStringList{} << QStringList{"$0,00", "$0,00", "$0,00"};
        // P1 is taxed in the catalogue but this line says "SI", so 12,5 x 2 = 25 carries no IVA:
        // the flag on the line decides.
        QTest::newRow("solo exentas") << QStringList{"P1", "12,5", "2", "SI"} << QStringList{"$25,00", "$0,00", "$25,00"};
    }
    void totalizar()
    {
        QFETCH(QStringList, lineas);
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        for (int i = 0; i < lineas.size(); i += 4)
            linea(*w, lineas[i], lineas[i + 1], lineas[i + 2], lineas[i + 3]);
        // None of the lines may have raised a message; a refused line would otherwise show up just
        // as a wrong total.
        QCOMPARE(guion.llamadas().size(), 0);
        // Four texts make one line, so a list of eight must have left two rows.
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), lineas.size() / 4);
        QTEST(totales(*w), "esperado");
    }

    // A code found fills the line with quantity 1 and "NO"; a code not found empties it.
    void buscarCodigo()
    {
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        escribir(w->Text_codigo, "P1");
        QTest::keyClick(w->Text_codigo, Qt::Key_Return);
        QCOMPARE(w->Text_Producto->text(), QStringLiteral("HARINA"));
        // The figure offered is the catalogue cost, 8, and not the selling price, 20.
        QCOMPARE(w->Text_Precio->text(), QStringLiteral("8"));
        QCOMPARE(w->Text_cantidad->text(), QStringLiteral("1"));
        QCOMPARE(w->Combo_exento->currentText(), QStringLiteral("NO"));
        QVERIFY(w->Boton_Procesar->isEnabled());
        // the figures offered are typed over, wherever the click lands in their box
        for (QLineEdit *caja : {w->Text_cantidad, w->Text_Precio}) {
            // The click lands four pixels from the right edge, past the text. If it just placed
            // the cursor there, typing 10 after the 8 on offer would give 810; the whole text has
            // to be selected by the click.
            QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() - 4, caja->height() / 2));
            QTest::keyClicks(caja, QStringLiteral("10"));
            QCOMPARE(caja->text(), QStringLiteral("10"));
        }
        // a raw material's code among final products is no item
        escribir(w->Text_codigo, "M1");
        // The catalogue in use is still that of final products, so this lookup fails and must wipe
        // the HARINA data shown before; otherwise the next line would carry the wrong name and
        // cost.
        QTest::keyClick(w->Text_codigo, Qt::Key_Return);
        QVERIFY(w->Text_Producto->text().isEmpty());
        QVERIFY(w->Text_Precio->text().isEmpty());
        // The code stays in its box while the catalogue changes, and a second Enter looks it up
        // again, now among the raw materials.
        w->Combo2->setCurrentText(compras::kMateriaPrima);
        QTest::keyClick(w->Text_codigo, Qt::Key_Return);
        QCOMPARE(w->Text_Producto->text(), QStringLiteral("LEVADURA"));
        // the word search lists the same catalogue, and a pick hands its code to the code box
        w->Text_codigo->clear();
        // The word is typed in small letters and matches the description LEVADURA SECA, so the
        // search ignores case and looks beyond the product name.
        QTest::keyClicks(w->Text2, "seca");
        QCOMPARE(w->DataGrid2->model()->rowCount(), 1);
        const QRect r = w->DataGrid2->visualRect(w->DataGrid2->model()->index(0, 1));
        QTest::mouseClick(w->DataGrid2->viewport(), Qt::LeftButton, {}, r.center());
        // The code box was emptied before the search, so this M1 can come from nowhere but the
        // picked row.
        QCOMPARE(w->Text_codigo->text(), QStringLiteral("M1"));
    }

    // "Procesar" refuses what would store a wrong line, and says why.
    void procesarRechaza_data()
    {
        QTest::addColumn<QString>("costo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<QString>("mensaje");
        // Cost and supplier are both missing, and the test expects one message: the cost is
        // checked first and the rest is not reached.
        QTest::newRow("sin costo antes que sin proveedor") << ""
                                                           << "1"
                                                           << "" << Form_FCompras::kSinCosto;
        // The expected text is written out in full because it is put together with the name of the
        // box; the other rows compare with fixed texts of the window.
        QTest::newRow("costo que no es número")
            << "diez"
            << "1"
            << "PROVEEDOR A"
            << QString::fromUtf8("El valor escrito en «COSTO» no es un número válido. Escriba solo cifras, con la coma como "
                                 "separador decimal (por ejemplo 1.500,25).");
        // 2,5 is a well-formed number, so it gets the message about whole quantities and not the
        // one about invalid numbers.
        QTest::newRow("cantidad con fracción") << "10"
                                               << "2,5"
                                               << "PROVEEDOR A" << Form_FCompras::kCantidadEntera;
        QTest::newRow("sin proveedor") << "10"
                                       << "1"
                                       << "" << Form_FCompras::kSinProveedor;
    }
    void procesarRechaza()
    {
        QFETCH(QString, costo);
        QFETCH(QString, cantidad);
        QFETCH(QString, proveedor);
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", proveedor);
        // The code P1 is valid in all the rows, so the refusal comes from the cost, the quantity
        // or the supplier under test.
        linea(*w, "P1", costo, cantidad, "NO");
        QFETCH(QString, mensaje);
        // Comparing the whole list proves both the text and that there was a single message.
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 0);
        // A refused line stays in the boxes, so the user can correct one value without looking the
        // product up again.
        QCOMPARE(w->Text_Producto->text(), QStringLiteral("HARINA"));
    }

    // The cost and the quantity read the whole text, typed or pasted alike: a cost of 0 or more keeps
    // its decimals, a quantity is a whole count of at least 1. Anything else is refused naming the
    // box, and no line is stored.
    void numerosDeLaLinea_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<double>("valor"); // -1: refused
        // Each text carries two results, one as a cost and one as a quantity. -1 can mark a
        // refusal because no accepted value is negative. For example "2,5" is a cost of 2.5 but no
        // quantity, and "1.500" is 1500 in both, the point being the thousands separator.
        const struct {
            const char *texto;
            double costo, cantidad;
        } casos[] = {{"-5", -1, -1},
                     {"12abc", -1, -1},
                     {"1e309", -1, -1},
                     {"NaN", -1, -1},
                     {"inf", -1, -1},
                     {"", -1, -1},
                     {"99999999999999999999", -1, -1},
                     {"2,5", 2.5, -1},
                     {"1.500", 1500, 1500},
                     {"0,005", 0.005, -1},
                     {"0", 0, -1}};
        // Eleven texts, each typed and pasted, in each of two boxes, make 44 rows.
        for (const auto &c : casos)
            for (bool pegado : {false, true}) {
                // The row name holds the box, the text and the way it was entered, so it is unique
                // and a failure tells which case it was.
                QTest::addRow("costo %s %s", c.texto, pegado ? "pegado" : "tecleado") << "costo" << c.texto << pegado << c.costo;
                QTest::addRow("cantidad %s %s", c.texto, pegado ? "pegado" : "tecleado")
                    << "cantidad" << c.texto << pegado << c.cantidad;
            }
    }
    void numerosDeLaLinea()
    {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(double, valor);
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        escribir(w->Text_codigo, "P1");
        QTest::keyClick(w->Text_codigo, Qt::Key_Return);
        // The box that is not under test gets a good value, 10 or 3, so a refusal can come from
        // the other box alone.
        soporte::poner(w->Text_Precio, caja == u"costo" ? texto : QStringLiteral("10"), pegado);
        soporte::poner(w->Text_cantidad, caja == u"cantidad" ? texto : QStringLiteral("3"), pegado);
        w->Combo_exento->setCurrentText("NO");
        guion.limpiar();
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
        // The refused cases end inside this block; the accepted ones go on to read the stored
        // value.
        if (valor < 0) {
            QCOMPARE(guion.llamadas().size(), 1);
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
            // The box name is compared without regard to case, as the message writes it in
            // capitals, «COSTO», and the test data in small letters.
            QVERIFY2(guion.ultima().texto.contains(caja, Qt::CaseInsensitive), qPrintable(guion.ultima().texto));
            QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 0);
            return;
        }
        QVERIFY2(guion.llamadas().isEmpty(), qPrintable(guion.textos().join(" | ")));
        // The box names of the test data, "costo" and "cantidad", are also the column names in
        // temp_compras, so the text picks the column to read.
        QCOMPARE(numero(QStringLiteral("SELECT %1 AS n FROM temp_compras").arg(caja)), valor);
    }

    // The document numbers of the header are whole numbers: a garbled one is refused naming the box
    // and no purchase is stored.
    void numerosDeLaCabecera()
    {
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        linea(*w, "P1", "10", "3", "NO");
        // insert() puts the letters in as one piece of text, as a paste does, and not key by key.
        w->Text_datos[1]->insert("12abc");
        guion.limpiar();
        pulsar(*w, B::Guardar);
        // The message has to name the box by its label, since the header has several number boxes.
        QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("«Nº de Control»")), qPrintable(guion.ultima().texto));
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), 0);
        // The same purchase is saved again without retyping the line, which shows that the refusal
        // kept it. The point separates thousands, so 1.234 is stored as 1234.
        escribir(w->Text_datos[1], "1.234");
        pulsar(*w, B::Guardar);
        QCOMPARE(entero("SELECT nu_control AS n FROM compras"), 1234);
    }

    // The control number as suppliers print it, in groups joined by dashes, is the number its digits
    // make; a text that cannot be one is refused naming the box and stores nothing.
    void numeroDeControl_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("guardado"); // -1: refused
        // The groups are joined and read as one number: 00 and 1001 make 001001, which is 1001.
        QTest::newRow("serie y numero") << "00-1001" << qint64(1001);
        // Zeros inside a later group count: 01 and 0001001 make 010001001, which is 10001001 and
        // not 11001.
        QTest::newRow("serie de dos cifras") << "01-0001001" << qint64(10001001);
        QTest::newRow("tres grupos") << "00-12-345" << qint64(12345);
        // Blanks around the text are dropped before it is read.
        QTest::newRow("con blancos alrededor") << " 00-1001 " << qint64(1001);
        QTest::newRow("solo cifras") << "1001" << qint64(1001);
        // A dash in front would mean an empty first group, not a minus sign, and is refused; so
        // are the empty groups in the next two rows.
        QTest::newRow("negativo") << "-1001" << qint64(-1);
        QTest::newRow("guion al final") << "00-" << qint64(-1);
        QTest::newRow("dos guiones seguidos") << "00--1001" << qint64(-1);
        QTest::newRow("letra") << "A0-1001" << qint64(-1);
        QTest::newRow("decimal en un grupo") << "00-10,01" << qint64(-1);
        // The groups make 999999999999, well formed but too large to be accepted.
        QTest::newRow("fuera del rango") << "99-9999999999" << qint64(-1);
    }
    void numeroDeControl()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, guardado);
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        linea(*w, "P1", "10", "3", "NO");
        escribir(w->Text_datos[1], texto);
        guion.limpiar();
        // The line and the rest of the header are valid, so the control number alone decides
        // whether the purchase is stored.
        pulsar(*w, B::Guardar);
        if (guardado < 0) {
            QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("«Nº de Control»")), qPrintable(guion.ultima().texto));
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
            QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), 0);
            // After the message the cursor is back in the box to be corrected.
            QCOMPARE(QApplication::focusWidget(), w->Text_datos[1]);
            return;
        }
        QCOMPARE(entero("SELECT nu_control AS n FROM compras"), guardado);
    }

    // Cases for the two buttons that add one unit to the picked line or take one from it. The unit
    // cost is 10 in all of them, so the expected subtotal is ten times the quantity left.
    void unidades_data()
    {
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<bool>("sumar");
        QTest::addColumn<int>("columna"); // -1: nothing picked
        QTest::addColumn<int>("queda"); // -1: the line is gone
        QTest::addColumn<double>("subtotal");
        QTest::newRow("3 menos uno") << 3 << false << 1 << 2 << 20.0;
        // Taking the last unit removes the line; it does not stay with quantity 0.
        QTest::newRow("1 menos uno borra la línea") << 1 << false << 1 << -1 << 0.0;
        QTest::newRow("2 más uno") << 2 << true << 1 << 3 << 30.0;
        // With no line picked the button does nothing, though there are two lines it could have
        // acted on.
        QTest::newRow("nada elegido") << 2 << true << -1 << 2 << 20.0;
        // The line has to be found by its id whichever cell was clicked; this row clicks the
        // price.
        QTest::newRow("elegida por la celda del precio") << 3 << false << 2 << 2 << 20.0;
    }
    void unidades()
    {
        QFETCH(int, cantidad);
        QFETCH(bool, sumar);
        QFETCH(int, columna);
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        linea(*w, "P2", "7", "1", "SI"); // another line, whose id the price cell's text could be taken for
        linea(*w, "P1", "10", QString::number(cantidad), "NO");
        // The line typed last has the highest id, so this is the line of P1 and not the one of P2
        // above it.
        const qint64 id = entero("SELECT MAX(id_tc) AS n FROM temp_compras");
        // -1 means that the test clicks no line before it presses the button.
        if (columna >= 0)
            elegirLinea(*w, id, columna);
        QTest::mouseClick(sumar ? w->BtnSumarProducto : w->BtnEliminarProducto, Qt::LeftButton);
        // The row is read from the table and not from the grid, because the save works from the
        // table.
        const Recordset r = Consultar("SELECT cantidad, subtotal FROM temp_compras WHERE id_tc = ?", {id});
        QFETCH(int, queda);
        if (queda < 0) {
            // The subtotal in the test data is not compared when the line is gone.
            QVERIFY(r.eof());
        } else {
            QCOMPARE(r.entero("cantidad"), queda);
            QTEST(r.numero("subtotal"), "subtotal");
        }
        // The other line keeps its one unit in all the cases, so the buttons touched no line but
        // the picked one.
        QCOMPARE(entero("SELECT cantidad AS n FROM temp_compras WHERE cod_producto = 'P2'"), 1);
    }

    // ---- saving

    void guardar_data()
    {
        // The one column is the text chosen in the inventory list, which decides the catalogue
        // that receives the stock.
        QTest::addColumn<QString>("inventario");
        QTest::newRow("productos") << compras::kProductoFinal;
        QTest::newRow("materia prima") << compras::kMateriaPrima;
    }
    void guardar()
    {
        QFETCH(QString, inventario);
        const bool materia = inventario == compras::kMateriaPrima;
        // The first two lines use a product of the chosen catalogue; the third is P2 in both
        // cases.
        const QString a = materia ? "M1" : "P1";
        auto w = abrir();
        QVERIFY(w);
        w->Combo2->setCurrentText(inventario);
        // The blanks around the number must be gone when it is stored, as the checks of nu_factura
        // and nu_controli below show.
        cabecera(*w, " F-1 ", "PROVEEDOR A");
        // Leading zeros of the control number are not kept: 0001234 is stored as the number 1234.
        escribir(w->Text_datos[1], "0001234");
        escribir(w->Text_datos[4], "");
        // A date other than today, so the check below proves that the typed date is stored and not
        // the clock's.
        w->DTPicker1->setDate(QDate(2024, 5, 2));
        linea(*w, a, "10", "3", "NO");
        // The same product again at another cost: the two quantities add up to 5, and the
        // catalogue keeps the cost of this later line, 12.
        linea(*w, a, "12", "2", "NO");
        // an exempt line of another item, written to the same catalogue
        w->Combo2->setCurrentText(compras::kProductoFinal);
        linea(*w, "P2", "50", "1", "SI");
        // The list is put back before saving because its value at that moment decides the
        // catalogue of all the lines, whatever it was when each was typed.
        w->Combo2->setCurrentText(inventario);
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{textosEditor::Guardado});

        const Recordset c = Consultar("SELECT * FROM compras");
        QCOMPARE(c.RecordCount(), 1);
        QCOMPARE(c.texto("nu_factura"), QStringLiteral("F-1"));
        QCOMPARE(c.texto("nu_controli"), QStringLiteral("F-1-PA"));
        QCOMPARE(c.texto("fecha").left(10), QStringLiteral("2024-05-02"));
        // The lines give 30 + 24 + 50 = 104, of which 54 is taxed. IVA is 54 x 0.16 = 8.64 and the
        // total is 112.64; the exempt 50 is left out of base_imponible.
        QCOMPARE(c.numero("subtotal"), 104.0);
        QCOMPARE(c.numero("iva"), 8.64);
        QCOMPARE(c.numero("total"), 112.64);
        QCOMPARE(c.numero("base_imponible"), 54.0);
        QCOMPARE(c.numero("alicuota"), 16.0);
        // The window was left on its starting condition, which is stored as 1.
        QCOMPARE(c.entero("id_condicion"), 1);
        QCOMPARE(c.entero("nu_control"), 1234);
        // No lot number was given, and the column holds 0.
        QCOMPARE(c.entero("nu_lote"), 0);
        const Recordset l = Consultar("SELECT cod_producto, exento, tipo_inventario, nu_controli FROM compras_productos "
                                      "ORDER BY id_cp");
        QCOMPARE(l.RecordCount(), 3);
        // The stored lines keep the flag as a number: "NO" becomes 0 and "SI" becomes 1.
        QCOMPARE(l.valorEn(0, "exento").toInt(), 0);
        QCOMPARE(l.valorEn(2, "exento").toInt(), 1);
        // Here 0 stands for raw material and 1 for final product.
        QCOMPARE(l.valorEn(0, "tipo_inventario").toInt(), materia ? 0 : 1);
        QCOMPARE(l.valorEn(2, "nu_controli").toString(), QStringLiteral("F-1-PA"));
        // the stock raised by both lines, at the last line's cost, in the chosen catalogue only
        if (materia) {
            // M1 had 10 units and receives 3 + 2, which makes 15.
            QCOMPARE(numero("SELECT cantidad AS n FROM productos_fabrica WHERE cod_productof = 'M1'"), 15.0);
            QCOMPARE(numero("SELECT costo AS n FROM productos_fabrica WHERE cod_productof = 'M1'"), 12.0);
            // P2 is not in the raw material catalogue, so its line is stored but its stock among
            // the final products stays at 50.
            QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P2'"), 50.0);
        } else {
            // P1 had 100 units and receives 3 + 2, which makes 105.
            QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 105.0);
            QCOMPARE(numero("SELECT costo AS n FROM productos WHERE cod_producto = 'P1'"), 12.0);
            // a composite's own stock is raised too
            QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P2'"), 51.0);
        }
        // After a save the window is ready for the next purchase: the work table is empty, the
        // header is blank, the totals are zero and Save is off, so a second press cannot store the
        // purchase again.
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 0);
        QVERIFY(w->Text_datos[0]->text().isEmpty());
        QVERIFY(!w->boton(B::Guardar)->isEnabled());
        QCOMPARE(totales(*w), (QStringList{"$0,00", "$0,00", "$0,00"}));
    }

    // One item typed two ways on two lines ("p1 " and "P1"): the server finds one row for both, which is
    // raised by both lines at the last line's cost. A raw material whose code two rows share: only the
    // first of them moves, in and out, as a lookup by that code finds it.
    void codigosEscritosDeOtraForma()
    {
        // This second M1 comes after the one of init() in key order. Its stock of 70 and cost of 4
        // are unlike the first row's, so a change to the wrong row would be seen.
        Ejecutar("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion, costo, cantidad) VALUES "
                 "('M1', 'LEVADURA BIS', 'LEVADURA', 4, 70), ('M2', 'SAL', 'SAL', 1, 5)");
        // "p1 " brings 4 units and "P1" brings 2, so P1 goes from 100 to 106, and its cost is the
        // 11 of the last line. Treated as two products, one of the two changes could be lost.
        QVERIFY(compra("F-9", "PA", 1, kHoy, {{"p1 ", 10, 4, "NO"}, {"P2", 6, 1, "NO"}, {"P1", 11, 2, "NO"}}));
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 106.0);
        QCOMPARE(numero("SELECT costo AS n FROM productos WHERE cod_producto = 'P1'"), 11.0);
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P2'"), 51.0);
        QCOMPARE(numero("SELECT costo AS n FROM productos WHERE cod_producto = 'P2'"), 6.0);

        // The same with raw materials: 3 + 1 units take the first M1 from 10 to 14 at a cost of
        // 2.5, and M2 goes from 5 to 10 at 1.5.
        const qint64 id = compra("F-10", "PA", 1, kHoy, {{"m1", 2, 3, "NO"}, {"M2", 1.5, 5, "NO"}, {"M1", 2.5, 1, "NO"}},
                                 compras::Catalogo::MateriaPrima);
        QVERIFY(id);
        // Takes a picture of the whole table in key order, so that the two M1 rows can be told
        // apart by their position.
        const auto materias = [] {
            QStringList r;
            for (Recordset m = Consultar("SELECT cod_productof, cantidad, costo FROM productos_fabrica ORDER BY id_productof");
                 !m.eof(); m.MoveNext())
                r << QStringLiteral("%1 %2 %3").arg(m.texto("cod_productof")).arg(m.numero("cantidad")).arg(m.numero("costo"));
            return r;
        };
        QCOMPARE(materias(), (QStringList{"M1 14 2.5", "M1 70 4", "M2 10 1.5"}));
        // The result is the number of purchases deleted, 1 here; lineasSinCompra() shows the 0 of
        // a refusal.
        QCOMPARE(compras::Eliminar(id), qint64(1));
        // Deleting takes the units back but leaves the costs: the cost of M1 stays at 2.5 and does
        // not return to 3.
        QCOMPARE(materias(), (QStringList{"M1 10 2.5", "M1 70 4", "M2 5 1.5"}));
    }

    // The figures of a purchase of 100 taxed and 50 exempt at 16 %.
    void guardarCifras()
    {
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        linea(*w, "P1", "10", "10", "NO");
        linea(*w, "P2", "50", "1", "SI");
        pulsar(*w, B::Guardar);
        const Recordset c = Consultar("SELECT subtotal, iva, total, base_imponible, alicuota FROM compras");
        // The exempt 50 counts in the subtotal and the total but not in the base: 100 x 0.16 = 16,
        // and 150 + 16 = 166.
        QCOMPARE(c.numero("subtotal"), 150.0);
        QCOMPARE(c.numero("iva"), 16.0);
        QCOMPARE(c.numero("total"), 166.0);
        QCOMPARE(c.numero("base_imponible"), 100.0);
        QCOMPARE(c.numero("alicuota"), 16.0);
    }

    // Every amount the purchase computes is stored in cents: a line's subtotal (1,10 x 3), a unit added
    // to a line (1,10 x 2 + 1), and the purchase's total (507,03 + IVA 81,12).
    void cifrasEnCentimos()
    {
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        linea(*w, "P1", "507,03", "1", "NO");
        // In binary, 1.1 x 3 gives 3.3000000000000003, so this line fails the check unless the
        // product is rounded before it is stored.
        linea(*w, "P2", "1,1", "3", "SI");
        // It starts with two units so that the button below makes the third: the subtotal then
        // comes from the recalculation and not from the entry of a line.
        linea(*w, "P2", "1,1", "2", "SI");
        const qint64 id = entero("SELECT MAX(id_tc) AS n FROM temp_compras");
        elegirLinea(*w, id, 1);
        QTest::mouseClick(w->BtnSumarProducto, Qt::LeftButton);
        // Seventeen digits are printed on a failure, enough to show noise that a shorter form
        // would round away.
        for (Recordset r = Consultar("SELECT subtotal FROM temp_compras"); !r.eof(); r.MoveNext())
            QVERIFY2(enCentimos(r.numero("subtotal")), qPrintable(QString::number(r.numero("subtotal"), 'g', 17)));
        QCOMPARE(entero("SELECT cantidad AS n FROM temp_compras WHERE id_tc = ?", {id}), 3);
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{textosEditor::Guardado});
        const Recordset c = Consultar("SELECT subtotal, iva, total FROM compras");
        // The three amounts are checked one by one, since a sum of rounded values can bring the
        // noise back.
        for (const char *columna : {"subtotal", "iva", "total"})
            QVERIFY2(enCentimos(c.numero(columna)), qPrintable(QString::number(c.numero(columna), 'g', 17)));
        // Compared with == on purpose of exactness, because QCOMPARE accepts doubles that are just
        // nearly equal. The lines give 507,03 + 3,30 + 3,30 = 513,63, and 507,03 x 0.16 = 81,1248
        // becomes 81,12.
        QVERIFY(c.numero("total") == 594.75); // 513,63 + 81,12
        // The stored lines are copies of the work lines, so they are checked too.
        for (Recordset r = Consultar("SELECT subtotal FROM compras_productos"); !r.eof(); r.MoveNext())
            QVERIFY2(enCentimos(r.numero("subtotal")), qPrintable(QString::number(r.numero("subtotal"), 'g', 17)));
    }

    // Supplier and condition picked with the mouse stay picked: the purchase is stored under them, and
    // the book's lists keep their picks too.
    void listasElegidasConElRaton()
    {
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        escribir(w->Text_datos[0], "F-9");
        // The value is checked right after the pick and once more after the second list was used,
        // since a pick could be lost when the focus moves on.
        QCOMPARE(soporte::elegirConRaton(w->Combo1, "PROVEEDOR B"), QStringLiteral("PROVEEDOR B"));
        QCOMPARE(soporte::elegirConRaton(w->Combo_condicion, "CREDITO"), QStringLiteral("CREDITO"));
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("PROVEEDOR B"));
        QCOMPARE(w->Combo_condicion->currentText(), QStringLiteral("CREDITO"));
        // A line is typed between the picks and the save, which gives the window the occasion to
        // refresh its lists and drop the choice.
        linea(*w, "P1", "10", "1", "NO");
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{textosEditor::Guardado});
        // CREDITO is stored as condition 2. PROVEEDOR B and CREDITO both differ from what the
        // other tests save with, so values that fell back would not match.
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras WHERE cod_proveedor = 'PB' AND id_condicion = 2"), 1);

        w->TABLAS->setCurrentIndex(1);
        // The lists of the book are other widgets than those of the entry tab and are checked on
        // their own, without a search.
        QCOMPARE(soporte::elegirConRaton(w->Combo4, "PROVEEDOR A"), QStringLiteral("PROVEEDOR A"));
        QCOMPARE(soporte::elegirConRaton(w->Combo5, "CONTADO"), QStringLiteral("CONTADO"));
        QCOMPARE(w->Combo4->currentText(), QStringLiteral("PROVEEDOR A"));
        QCOMPARE(w->Combo5->currentText(), QStringLiteral("CONTADO"));
    }

    // The checks, in the order they are made; nothing is stored and the lines wait.
    void comprobaciones_data()
    {
        QTest::addColumn<QString>("inventario");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<QString>("factura");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        const QString g = Form_FCompras::kTituloGuardar;
        // From row to row one more field is filled in. Several things are missing in the first
        // rows and just one message is expected, so each row proves which check comes before the
        // rest.
        QTest::newRow("todo vacío: el inventario") << ""
                                                   << ""
                                                   << ""
                                                   << "" << Form_FCompras::kSinInventario << g;
        QTest::newRow("la condición") << "Producto Final"
                                      << ""
                                      << ""
                                      << "" << Form_FCompras::kSinCondicion << g;
        QTest::newRow("el proveedor") << "Producto Final"
                                      << "CONTADO"
                                      << ""
                                      << "" << Form_FCompras::kSinProveedorGuardar << g;
        // A name typed by hand that matches no supplier gets the same message as an empty one.
        QTest::newRow("un proveedor que no existe") << "Producto Final"
                                                    << "CONTADO"
                                                    << "NADIE"
                                                    << "F-1" << Form_FCompras::kSinProveedorGuardar << g;
        // The same holds for the condition: what counts is a match in the list, not that some text
        // is there.
        QTest::newRow("una condición que no existe") << "Producto Final"
                                                     << "ALGUNA"
                                                     << "PROVEEDOR A"
                                                     << "F-1" << Form_FCompras::kSinCondicion << g;
        // The invoice number is looked at after the three lists, and it uses the common message
        // and title for required fields.
        QTest::newRow("sin número de factura") << "Producto Final"
                                               << "CONTADO"
                                               << "PROVEEDOR A"
                                               << "" << textosEditor::Requeridos << textosEditor::TituloRequeridos;
    }
    void comprobaciones()
    {
        QFETCH(QString, inventario);
        QFETCH(QString, condicion);
        QFETCH(QString, proveedor);
        QFETCH(QString, factura);
        auto w = abrir();
        QVERIFY(w);
        // The supplier is valid while the line is typed, because "Procesar" refuses a line without
        // one; the values under test are set afterwards.
        cabecera(*w, factura, "PROVEEDOR A");
        linea(*w, "P1", "10", "1", "NO");
        // For a text that is not in the list findText() gives -1, and that index leaves the list
        // without a choice.
        w->Combo2->setCurrentIndex(w->Combo2->findText(inventario));
        w->Combo_condicion->setEditText(condicion);
        w->Combo1->setEditText(proveedor);
        guion.limpiar();
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.llamadas().size(), 1);
        QTEST(guion.ultima().texto, "mensaje");
        QTEST(guion.ultima().titulo, "titulo");
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), 0);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 1);
        // Save stays on, so the user can correct the field and press it again.
        QVERIFY(w->boton(B::Guardar)->isEnabled());
    }

    // One supplier's invoice once; the same number of another supplier is another purchase.
    void duplicada()
    {
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-9", "PROVEEDOR A");
        linea(*w, "P1", "10", "1", "NO");
        pulsar(*w, B::Guardar);
        // The first save emptied the window, so the same invoice is typed again from the start.
        cabecera(*w, "F-9", "PROVEEDOR A");
        linea(*w, "P1", "10", "1", "NO");
        guion.limpiar();
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{Form_FCompras::kDuplicada});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), 1);
        // The supplier alone changes; the line kept from the refused attempt is used for the
        // second purchase.
        w->Combo1->setEditText("PROVEEDOR B");
        guion.limpiar();
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{textosEditor::Guardado});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras WHERE nu_factura = 'F-9'"), 2);
        // Two purchases of one unit were stored, 100 + 2 = 102; the refused attempt added nothing.
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 102.0);
    }

    // A statement failing half-way leaves no purchase and no stock change, and the lines to try again.
    void falloAMitad()
    {
        // The trigger makes any update of P2 in productos fail while that of P1 goes through, so
        // the save breaks while it is raising the stock. It is created through the owner's
        // connection, not through the one the window uses.
        soporte::comoPropietario(
            "CREATE TRIGGER falla_compra BEFORE UPDATE ON productos FOR EACH ROW "
            "BEGIN IF NEW.cod_producto = 'P2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END");
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        linea(*w, "P1", "10", "3", "NO");
        linea(*w, "P2", "10", "1", "NO");
        pulsar(*w, B::Guardar);
        // The trigger goes before the first check, since a failed check leaves the test at once
        // and the trigger would then break the tests that follow.
        soporte::comoPropietario("DROP TRIGGER falla_compra");
        // The message is the general one of the editor; the text that the trigger raised is not
        // what the user reads.
        QCOMPARE(guion.ultima().texto, textosEditor::FalloGuardar);
        QCOMPARE(guion.ultima().titulo, textosEditor::TituloInformacion);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), 0);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras_productos"), 0);
        // 100 and not 103: the units of P1 must not stay when P2 fails.
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 100.0);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 2);
        QCOMPARE(w->Text_datos[0]->text(), QStringLiteral("F-1"));
        QVERIFY(w->boton(B::Guardar)->isEnabled());
        // pressed again once the fault is gone: stored once
        guion.limpiar();
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{textosEditor::Guardado});
        // 103 and not 106, so the three units came in once although Save was pressed twice.
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 103.0);
    }

    // While one terminal enters a purchase, another can neither start one nor change the lines.
    void otraTerminal()
    {
        {
            // A second connection plays the other terminal. The handle lives in a block of its own
            // because Qt wants no live handle to a connection when it is removed, which happens
            // further down.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("otra"));
            db.setDatabaseName(conexiones::cadenaLocal());
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        }
        const QString otra = QStringLiteral("otra");
        // The line that the other terminal is working on; both terminals see the same work table.
        conexiones::ejecutar(otra,
                             "INSERT INTO temp_compras (cod_producto, producto, costo, cantidad, exento, subtotal) "
                             "VALUES ('P1', 'HARINA', 10, 2, 'NO', 20)",
                             {}, false);
        // The lock belongs to the connection that takes it, so the window's own connections cannot
        // get it. Lock names are shared by the whole server; with the database name in front, two
        // databases do not block each other. A wait of 0 gives the answer at once.
        conexiones::ejecutar(otra, "SELECT GET_LOCK(CONCAT(DATABASE(), '.', ?), 0)", {compras::kBloqueoTrabajo}, false);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        QCOMPARE(guion.textos(), QStringList{Form_FCompras::kOtroUsuario});
        // "Nuevo" must leave the window as it was: no Save and no header to type in.
        QVERIFY(!w->boton(B::Guardar)->isEnabled());
        QVERIFY(!w->Text_datos[0]->isEnabled());
        // The line of the other terminal is listed but cannot be changed, as the press of the
        // button below shows.
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        elegirLinea(*w, entero("SELECT MAX(id_tc) AS n FROM temp_compras"), 1);
        QTest::mouseClick(w->BtnSumarProducto, Qt::LeftButton);
        // Still 2 units: without the lock the button must not write, or the other terminal would
        // save a quantity it never typed.
        QCOMPARE(entero("SELECT cantidad AS n FROM temp_compras"), 2);
        // once the other terminal is done, this one may start (released by the statement, not by the
        // disconnection, which the server finishes on its own time)
        conexiones::ejecutar(otra, "SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.', ?))", {compras::kBloqueoTrabajo}, false);
        // Closed after the lock was released, so nothing below depends on when the server notices
        // the disconnection.
        conexiones::cerrar(otra);
        guion.limpiar();
        pulsar(*w, B::Nuevo);
        QVERIFY(guion.llamadas().isEmpty());
        QVERIFY(w->tieneTrabajo());
        // Starting a purchase clears the work table, so the line that the other terminal left
        // behind does not get into this one.
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 0);
        // Cancelling gives up the work, after which the window no longer counts as entering a
        // purchase.
        pulsar(*w, B::Cancelar);
        QVERIFY(!w->tieneTrabajo());
    }

    // Vendors open neither window, even by name.
    void vendedor_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::newRow("compras") << "Form_FCompras";
        QTest::newRow("libro de ventas") << "Form_LibroVentas";
    }
    void vendedor()
    {
        QFETCH(QString, ventana);
        // The level is set after init() made the session an administrator's, and is read when the
        // window is asked for.
        sesion().NivelUsuario = codigos::nivel::Vendedor;
        // The window is asked for by its name, without a menu, so the refusal has to come from the
        // opening itself.
        QVERIFY(!ventanas::mostrar(ventana));
        QCOMPARE(guion.llamadas().size(), 1);
    }

    // ---- stored purchases

    // A purchase picked in the book comes back with its lines and totals at today's rate, and its
    // receipt stages what it holds.
    void recuperar()
    {
        // The same invoice number from another supplier, stored first: a recall by invoice number
        // could bring this one back instead.
        const qint64 otra = compra("F-7", "PB", 1, kHoy, {{"P1", 9, 1, "NO"}});
        // X9 is in no catalogue, so this purchase also shows that a missing product is no obstacle
        // to storing or recalling the line.
        const qint64 id =
            compra("F-7", "PA", 2, QDate(2024, 5, 3), {{"P1", 50, 2, "NO"}, {"P2", 30, 1, "SI"}, {"X9", 1, 1, "SI"}});
        // The window opens with a rate of 12, and the setting goes back to 16 further down, so the
        // totals expected there prove that the rate is read again when they are worked out.
        Ejecutar("UPDATE configuracion SET por_iva = 12");
        auto w = abrir();
        QVERIFY(w);
        buscarLibro(*w, QDate(2024, 5, 1), kHoy);
        QCOMPARE(w->DataGrid3->model()->rowCount(), 2);
        // The print button of the book is there because the search found rows.
        QVERIFY(!w->Bton_Imp->isHidden());
        // one invoice number of two suppliers: the row picked, by a cell that is no invoice number
        elegirCompra(*w, id, 5);
        // Picking a purchase also brings the entry tab to the front.
        QCOMPARE(w->TABLAS->currentIndex(), 0);
        QCOMPARE(w->Text_datos[0]->text(), QStringLiteral("F-7"));
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("PROVEEDOR A"));
        QCOMPARE(w->Combo_condicion->currentText(), QStringLiteral("CREDITO"));
        QCOMPARE(w->DTPicker1->date(), QDate(2024, 5, 3));
        // A recalled purchase can be deleted but not saved, which would store it a second time.
        QVERIFY(!w->boton(B::Guardar)->isEnabled());
        QVERIFY(w->boton(B::Eliminar)->isEnabled());
        QVERIFY(!w->Btn_Imprimir->isHidden());
        Ejecutar("UPDATE configuracion SET por_iva = 16");
        w->TOTALIZAR();
        // The lines give 100 + 30 + 1 = 131. P1 alone is taxed: 16 % of 100 is 16, and the total
        // is 147. With the earlier 12 the IVA would be 12.
        QCOMPARE(totales(*w), (QStringList{"$131,00", "$16,00", "$147,00"}));
        // an item gone from its catalogue comes back with an empty name
        QCOMPARE(Consultar("SELECT producto FROM temp_compras WHERE cod_producto = 'X9'").texto("producto"), QString());
        QCOMPARE(Consultar("SELECT producto FROM temp_compras WHERE cod_producto = 'P1'").texto("producto"),
                 QStringLiteral("HARINA"));

        // The receipt is prepared from the stored purchase by its id, not from what the window
        // shows.
        compras::PrepararRecibo(id, 16);
        const Recordset r = Consultar("SELECT * FROM rpt_temp_compras ORDER BY id_rtc");
        QCOMPARE(r.RecordCount(), 3);
        QCOMPARE(r.valorEn(0, "subtotal").toDouble(), 100.0);
        QCOMPARE(r.valorEn(1, "subtotal").toDouble(), 30.0);
        // The tax of each line is worked out by itself: 100 x 0.16 = 16 for P1 and 0 for the
        // exempt P2.
        QCOMPARE(r.valorEn(0, "subiva").toDouble(), 16.0);
        QCOMPARE(r.valorEn(1, "subiva").toDouble(), 0.0);
        // This column holds the rate and not an amount, and it is filled in on exempt lines too.
        QCOMPARE(r.valorEn(1, "iva").toDouble(), 16.0);
        // The flag is stored as a number with the purchase and comes back as text for the receipt.
        QCOMPARE(r.valorEn(0, "exento").toString(), QStringLiteral("NO"));
        QCOMPARE(r.valorEn(0, "proveedor").toString(), QStringLiteral("PROVEEDOR A"));
        QCOMPARE(r.valorEn(0, "condicion").toString(), QStringLiteral("CREDITO"));
        QCOMPARE(r.valorEn(0, "fecha_emision").toDate(), QDate(2024, 5, 3));
        // The other purchase is needed for its row in the table; its id is not used.
        Q_UNUSED(otra);
    }

    // The receipt of a two-line purchase at 16 %: the figures the receipt prints.
    void recibo()
    {
        const qint64 id = compra("F-8", "PA", 1, kHoy, {{"P1", 50, 2, "NO"}, {"P2", 30, 1, "SI"}});
        auto w = abrir();
        QVERIFY(w);
        // Recalled by its id, without going through the book and its click.
        w->recuperar(id);
        QCOMPARE(totales(*w), (QStringList{"$130,00", "$16,00", "$146,00"}));
        QTest::mouseClick(w->Btn_Imprimir, Qt::LeftButton);
        // The printed lines add up to the total on screen: 100 + 16 + 30 + 0 = 146.
        QCOMPARE(numero("SELECT SUM(subtotal + subiva) AS n FROM rpt_temp_compras"), 146.0);
    }

    // Deleting the purchase shown gives its stock back in the catalogue of each line.
    void eliminar()
    {
        // One purchase for each catalogue, so that deleting one can be seen to leave the stock of
        // the other alone.
        const qint64 id = compra("F-3", "PA", 1, kHoy, {{"P1", 10, 4, "NO"}});
        compra("F-4", "PA", 1, kHoy, {{"M1", 3, 5, "NO"}}, compras::Catalogo::MateriaPrima);
        const qint64 materia = entero("SELECT MAX(id_compra) AS n FROM compras");
        // Checked before the deletion, 100 + 4: without this, a stock that was not raised or
        // lowered at all would pass too.
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 104.0);
        auto w = abrir();
        QVERIFY(w);
        w->recuperar(id);
        // No leaves everything as it was
        pulsar(*w, B::Eliminar);
        // No answer was queued, so the script answers No to this question.
        QCOMPARE(guion.textos(), QStringList{textosEditor::PreguntaEliminar});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), 2);
        guion.limpiar();
        // The answer is queued before the press, because the question is asked and answered while
        // pulsar() runs.
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(guion.ultima().texto, textosEditor::Eliminado);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras WHERE id_compra = ?", {id}), 0);
        // The lines go with their purchase; they are looked up here by the control number, invoice
        // and supplier joined by a dash.
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras_productos WHERE nu_controli = 'F-3-PA'"), 0);
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 100.0);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 0);
        QVERIFY(!w->boton(B::Eliminar)->isEnabled());
        // a deleted purchase has no receipt to print
        QVERIFY(!w->Btn_Imprimir->isEnabled());
        w->recuperar(materia);
        QVERIFY(w->Btn_Imprimir->isEnabled());
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        // 10 + 5 - 5 = 10. P1 stays at 100, so the units were taken from the raw materials and not
        // from the final products.
        QCOMPARE(numero("SELECT cantidad AS n FROM productos_fabrica WHERE cod_productof = 'M1'"), 10.0);
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 100.0);
        // a purchase gone meanwhile is said to be gone
        guion.limpiar();
        // The id is that of the purchase deleted above; the recall says so and does not show an
        // empty purchase.
        w->recuperar(id);
        QCOMPARE(guion.textos(), QStringList{Form_FCompras::kNoExiste});
    }

    // The navigation buttons walk the stored purchases by their key.
    void navegar()
    {
        // Purchases without lines are enough, since the buttons go by the purchase id. Two
        // suppliers and two conditions are mixed to show that neither limits the walk.
        const qint64 a = compra("N-1", "PA", 1, kHoy, {});
        const qint64 b = compra("N-2", "PB", 1, kHoy, {});
        const qint64 c = compra("N-3", "PA", 2, kHoy, {});
        auto w = abrir();
        QVERIFY(w);
        // With no purchase shown yet, the next one is the first stored.
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->IdCompraMostrada(), a);
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->IdCompraMostrada(), b);
        QCOMPARE(w->Text_datos[0]->text(), QStringLiteral("N-2"));
        QTest::mouseClick(w->boton_last, Qt::LeftButton);
        QCOMPARE(w->IdCompraMostrada(), c);
        // At the end, the next button stays on the last purchase and does not go round to the
        // first.
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->IdCompraMostrada(), c);
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        // At the beginning, the previous button stays on the first in the same way.
        QTest::mouseClick(w->boton_previous, Qt::LeftButton);
        QCOMPARE(w->IdCompraMostrada(), a);
    }

    // A recall while a purchase is being entered asks first: No keeps the lines and the purchase in hand.
    void recuperarConLineasEnCurso()
    {
        const qint64 id = compra("F-7", "PB", 1, kHoy, {{"P2", 9, 1, "SI"}});
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        linea(*w, "P1", "10", "2", "NO");
        guion.limpiar();
        // The No is queued although it is also what the script gives without an answer, so the
        // case reads on its own.
        guion.responder(false);
        w->recuperar(id);
        QCOMPARE(guion.textos(), QStringList{Form_FCompras::kDescartarLineas});
        // The lines of the stored purchase must not have been mixed in with the typed one: P1 is
        // alone in the table.
        QCOMPARE(codigosEn("temp_compras"), QStringList{"P1"});
        QCOMPARE(w->Text_datos[0]->text(), QStringLiteral("F-1"));
        QVERIFY(w->boton(B::Guardar)->isEnabled());
        guion.responder(true);
        w->recuperar(id);
        // The lines are replaced and not added: P1 is gone.
        QCOMPARE(codigosEn("temp_compras"), QStringList{"P2"});
        QCOMPARE(w->IdCompraMostrada(), id);
        // one stored purchase in place of another: nothing typed is lost, nothing is asked
        guion.limpiar();
        w->recuperar(id);
        QVERIFY(guion.llamadas().isEmpty());
    }

    // Invoice "A-1" of supplier "P" and invoice "A" of supplier "1-P" give one control number: the
    // second is refused, naming the first, and nothing of it is stored.
    void controlUsado()
    {
        Ejecutar(
            "INSERT INTO proveedores (cod_proveedor, nombre_proveedor) VALUES ('P', 'PROVEEDOR P'), ('1-P', 'PROVEEDOR 1P')");
        // Stored as A-1-P, from the invoice A-1 and the supplier P.
        compra("A-1", "P", 1, kHoy, {{"P1", 10, 3, "NO"}});
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "A", "PROVEEDOR 1P");
        linea(*w, "P2", "5", "3", "NO");
        guion.limpiar();
        pulsar(*w, B::Guardar);
        // The message takes the invoice and the supplier name of the purchase that already has the
        // number, and then the number itself.
        QCOMPARE(guion.textos(), QStringList{Form_FCompras::kControlUsado.arg("A-1", "PROVEEDOR P", "A-1-P")});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), 1);
        QCOMPARE(codigosEn("temp_compras"), QStringList{"P2"});
        // The stock of P2 is still 50, so the three units of the refused purchase did not come in.
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P2'"), 50.0);
        QVERIFY(w->boton(B::Guardar)->isEnabled());
        // a terminal past the window's check meets it inside the save
        compras::Cabecera c;
        // The save is called directly, without the window and its check, while the line of P2
        // still waits in the work table.
        c.nuFactura = "A";
        c.codProveedor = "1-P";
        c.fecha = c.fechaVencimiento = kHoy;
        c.idCondicion = 1;
        QCOMPARE(compras::Guardar(c, compras::Catalogo::Productos, 16), compras::Resultado::ControlUsado);
        // The one stored line is that of the first purchase.
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras_productos"), 1);
    }

    // Two purchases under one control number, each line tied to its own purchase: recall, receipt,
    // inventory movement and delete each reach their own purchase's lines only.
    void lineasDeCadaCompra()
    {
        // The two purchases lie thirty days apart, so a report of one day should find just one of
        // them.
        const QDate antes = kHoy.addDays(-30);
        const qint64 a = compra("A-1", "P", 1, kHoy, {{"P1", 10, 3, "NO"}});
        // Written straight into the table, because a save refuses a control number that is taken,
        // as controlUsado() shows.
        Ejecutar("INSERT INTO compras (nu_factura, cod_proveedor, fecha, id_condicion, nu_controli) "
                 "VALUES ('A', '1-P', ?, 1, 'A-1-P')",
                 {antes});
        const qint64 b = entero("SELECT MAX(id_compra) AS n FROM compras");
        // id_compra is what ties this line to its purchase; the control number alone would fit
        // both.
        Ejecutar("INSERT INTO compras_productos (cod_producto, costo, cantidad, exento, subtotal, nu_controli, tipo_inventario, "
                 "id_compra) VALUES ('P2', 5, 3, 0, 15, 'A-1-P', 1, ?)",
                 {b});
        // The direct insert moves no stock, so the 3 units are added by hand: 50 + 3 = 53.
        Ejecutar("UPDATE productos SET cantidad = 53 WHERE cod_producto = 'P2'");
        auto w = abrir();
        QVERIFY(w);
        // Each turn takes the purchase, the product it should bring and the day on which it was
        // made.
        for (const auto &[id, codigo, dia] : {std::tuple{a, "P1", kHoy}, std::tuple{b, "P2", antes}}) {
            w->recuperar(id);
            QCOMPARE(codigosEn("temp_compras"), QStringList{codigo});
            QTest::mouseClick(w->Btn_Imprimir, Qt::LeftButton);
            // The receipt holds the product of this purchase alone; the rows staged in the turn
            // before have been replaced.
            QCOMPARE(codigosEn("rpt_temp_compras"), QStringList{codigo});
            // the day's movement counts the day's purchase's line, once
            resumen_ventas::movimiento({dia, dia}, 0, {});
            const Recordset m = Consultar("SELECT cod_producto, cantidad FROM rpt_invporperiodo");
            // Both lines have the same control number, so joining by it would bring the wrong
            // product as well, or the same one twice.
            QCOMPARE(m.RecordCount(), 1);
            QCOMPARE(m.texto("cod_producto"), QString::fromLatin1(codigo));
            QCOMPARE(m.numero("cantidad"), 3.0);
        }
        // The first purchase is recalled again because the loop ended with the second one on
        // screen.
        w->recuperar(a);
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(guion.ultima().texto, textosEditor::Eliminado);
        // P1 goes from 103 back to 100, while P2 keeps its 53.
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 100.0);
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P2'"), 53.0);
        QCOMPARE(codigosEn("compras_productos"), QStringList{"P2"});
        // The purchase that is left can still be recalled with its line after the other one is
        // gone.
        w->recuperar(b);
        QCOMPARE(codigosEn("temp_compras"), QStringList{"P2"});
    }

    // Lines stored before lines carried their purchase belong to their control number's purchase
    // while it is the only one with that number; under a number two purchases share they are
    // nobody's, and neither purchase can be deleted without taking the other's.
    void lineasSinCompra()
    {
        // V-1-PA belongs to one purchase and A-1-P to two.
        Ejecutar("INSERT INTO compras (nu_factura, cod_proveedor, fecha, id_condicion, nu_controli) VALUES "
                 "('V-1', 'PA', ?, 1, 'V-1-PA'), ('A-1', 'P', ?, 1, 'A-1-P'), ('A', '1-P', ?, 1, 'A-1-P')",
                 {kHoy, kHoy, kHoy});
        // No id_compra is given for these lines, so the control number is all that links them to a
        // purchase.
        Ejecutar("INSERT INTO compras_productos (cod_producto, costo, cantidad, exento, subtotal, nu_controli, tipo_inventario) "
                 "VALUES ('P1', 10, 2, 0, 20, 'V-1-PA', 1), ('P2', 5, 3, 0, 15, 'A-1-P', 1)");
        const qint64 sola = entero("SELECT id_compra AS n FROM compras WHERE nu_factura = 'V-1'");
        const qint64 compartida = entero("SELECT id_compra AS n FROM compras WHERE nu_factura = 'A'");
        auto w = abrir();
        QVERIFY(w);
        w->recuperar(sola);
        QCOMPARE(codigosEn("temp_compras"), QStringList{"P1"});
        w->recuperar(compartida);
        // The purchase is shown, but without lines, since nothing tells which of the two owns the
        // line of P2.
        QCOMPARE(codigosEn("temp_compras"), QStringList{});
        guion.limpiar();
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        // The message names the other purchase with that number, by its invoice and supplier code,
        // and the number. The deletion was confirmed, and it is still refused.
        QCOMPARE(guion.textos(), QStringList{Form_FCompras::kLineasConfundidas.arg("A-1", "P", "A-1-P")});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), 3);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras_productos"), 2);
        // Called without the window, the deletion is refused as well and reports 0 purchases
        // deleted.
        QCOMPARE(compras::Eliminar(compartida), qint64(0));
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P2'"), 50.0);
        w->recuperar(sola);
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        // 98 and not 100: these purchases were written without raising the stock, so taking back 2
        // units lowers the 100 that init() set.
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 98.0);
        QCOMPARE(codigosEn("compras_productos"), QStringList{"P2"});
    }

    // ---- the purchases book

    void libroFiltros_data()
    {
        // The expected invoices are listed in the order the book must show them, as the comparison
        // is of whole lists.
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QStringList>("facturas");
        const QDate d1(2024, 5, 1), d10(2024, 5, 10);
        // A1 is dated on the first day and A2 and B1 on the last, so a range that left out either
        // end would lose a row.
        QTest::newRow("todo el rango, ambos extremos") << d1 << d10 << ""
                                                       << "" << QStringList{"A1", "A2", "B1"};
        QTest::newRow("un proveedor") << d1 << d10 << "PROVEEDOR A"
                                      << "" << QStringList{"A1", "A2"};
        QTest::newRow("una condición") << d1 << d10 << ""
                                       << "CREDITO" << QStringList{"A2"};
        QTest::newRow("ambos") << d1 << d10 << "PROVEEDOR B"
                               << "CONTADO" << QStringList{"B1"};
        // The same day at both ends is a range of one day, not an empty one.
        QTest::newRow("un día") << d10 << d10 << ""
                                << "" << QStringList{"A2", "B1"};
        // An unknown supplier finds nothing; the text is not ignored, which would list everything.
        QTest::newRow("proveedor que no existe") << d1 << d10 << "NADIE"
                                                 << "" << QStringList{};
    }
    void libroFiltros()
    {
        compra("A1", "PA", 1, QDate(2024, 5, 1), {{"P1", 10, 1, "NO"}});
        compra("A2", "PA", 2, QDate(2024, 5, 10), {{"P1", 10, 1, "NO"}});
        compra("B1", "PB", 1, QDate(2024, 5, 10), {{"P1", 10, 1, "NO"}});
        // One day after the range and on credit, so it must be missing from the row with no filter
        // and from the one for CREDITO.
        compra("B2", "PB", 2, QDate(2024, 5, 11), {{"P1", 10, 1, "NO"}});
        // a purchase whose supplier is gone is not listed
        Ejecutar("INSERT INTO compras (nu_factura, cod_proveedor, fecha, id_condicion, nu_controli) "
                 "VALUES ('Z1', 'ZZ', '2024-05-05', 1, 'Z1-ZZ')");
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QString, proveedor);
        QFETCH(QString, condicion);
        QFETCH(QStringList, facturas);
        auto w = abrir();
        QVERIFY(w);
        buscarLibro(*w, desde, hasta, proveedor, condicion);
        QStringList vistas;
        for (int f = 0; f < w->DataGrid3->model()->rowCount(); ++f)
            vistas << w->DataGrid3->model()->index(f, 0).data().toString();
        QCOMPARE(vistas, facturas);
        QStringList preparadas;
        // The rows staged for printing have to be the same as those listed, in the same order.
        for (Recordset r = Consultar("SELECT nu_factura FROM rpt_libro_compras ORDER BY id"); !r.eof(); r.MoveNext())
            preparadas << r.texto("nu_factura");
        QCOMPARE(preparadas, facturas);
        // An empty result is announced with one message; a search that finds rows says nothing.
        QCOMPARE(guion.textos(), facturas.isEmpty() ? QStringList{Form_FCompras::kSinRegistros} : QStringList{});
    }

    // What a staged row carries, and an empty search after one with rows.
    void libroPreparado()
    {
        sesion().NombreEmpresa = "MI EMPRESA";
        sesion().RifEmpresa = "J-9";
        compra("A1", "PA", 2, QDate(2024, 5, 1), {{"P1", 100, 1, "NO"}});
        // The total is changed to 110, which no longer matches subtotal plus IVA, so the check
        // below can tell which of the two the book uses.
        Ejecutar("UPDATE compras SET total = 110, nu_control = 77, nu_debito = 5, nu_credito = 6");
        auto w = abrir();
        QVERIFY(w);
        buscarLibro(*w, QDate(2024, 5, 1), QDate(2024, 5, 31));
        const Recordset r = Consultar("SELECT * FROM rpt_libro_compras");
        QCOMPARE(r.RecordCount(), 1);
        // 100 + 16 = 116: the amount is worked out from the subtotal and the IVA, and the stored
        // total of 110 is not used.
        QCOMPARE(r.numero("monto"), 116.0);
        // Purchases have no operation number of their own, and the column, shared with the sales
        // book, gets 0.
        QCOMPARE(r.texto("nu_operacion"), QStringLiteral("0"));
        QCOMPARE(r.texto("tipo_transaccion"), QStringLiteral("CREDITO"));
        QCOMPARE(r.texto("rif_proveedor"), QStringLiteral("J-1"));
        QCOMPARE(r.texto("proveedor"), QStringLiteral("PROVEEDOR A"));
        QCOMPARE(r.texto("nu_control"), QStringLiteral("77"));
        QCOMPARE(r.texto("nu_nota_debito"), QStringLiteral("5"));
        QCOMPARE(r.texto("nu_nota_credito"), QStringLiteral("6"));
        // The end date is compared as text and the start date as a date, as each comes back from
        // its column.
        QCOMPARE(r.texto("fecha_final"), QStringLiteral("2024-05-31"));
        QCOMPARE(r.valor("fecha_inicio").toDate(), QDate(2024, 5, 1));
        QCOMPARE(r.texto("empresa"), QStringLiteral("MI EMPRESA"));
        buscarLibro(*w, QDate(2024, 6, 1), QDate(2024, 6, 30));
        QCOMPARE(guion.textos(), QStringList{Form_FCompras::kSinRegistros});
        QCOMPARE(w->DataGrid3->model()->rowCount(), 0);
        // An empty search also empties the staged rows, so those of the search before cannot be
        // printed under the new dates.
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM rpt_libro_compras"), 0);
        QVERIFY(!w->Bton_Imp->isHidden());
        // printing stages this window's last search again
        Ejecutar("INSERT INTO rpt_libro_compras (nu_factura) VALUES ('AJENA')");
        // The row added above stands for what another window left in the shared table. Printing
        // repeats the last search, which was empty, and so removes it.
        QTest::mouseClick(w->Bton_Imp, Qt::LeftButton);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM rpt_libro_compras"), 0);
        QCOMPARE(sesion().NumeroReporte, 3);
    }

    // The report as its page is composed: the picture goes next to the window's, the text is returned.
    static QString reporteEnImagen(int numero, const QString &ruta)
    {
        // It takes arguments and returns a value, so Qt Test does not run it as a test although it
        // stands among the slots. The same goes for the two helpers further down.
        const informes::Reporte *r = informes::reporte(numero);
        const informes::Definicion *d = informes::definicion(r->definicion);
        // The data is read from the staged rows at this moment, so the caller has to press print
        // or stage the rows before.
        auto doc = informes::componer(*d, LeerDatosReporte(*d), r->titulo);
        // The width is set before the size is asked for, because the height depends on where the
        // lines break.
        doc->setTextWidth(1100);
        QImage img(doc->size().toSize(), QImage::Format_RGB32);
        // A new QImage has undefined contents, so it is filled before anything is drawn on it.
        img.fill(Qt::white);
        QPainter p(&img);
        doc->drawContents(&p);
        img.save(ruta);
        return doc->toPlainText();
    }

    // A report's page as a picture, to be looked at.
    static void imagenDeReporte(int numero, const QString &ruta)
    {
        // Without the variable no picture is made, and the path, which the caller may have built
        // from an empty value, is not used.
        if (qEnvironmentVariableIsSet("TARVQUEN_CAPTURAS"))
            reporteEnImagen(numero, ruta);
    }

    // The receipt and the book print from what this window staged; the pictures of both tabs and the
    // PDFs go to TARVQUEN_CAPTURAS when it names a folder.
    void impresos()
    {
        // With no folder named, the files go to a temporary one, so the checks at the end run in
        // both cases.
        const QString carpeta = qEnvironmentVariableIsSet("TARVQUEN_CAPTURAS") ? qEnvironmentVariable("TARVQUEN_CAPTURAS")
                                                                               : soporte::carpetaTemporal();
        // These values appear in the heading of the printed pages; init() resets them for the next
        // test.
        sesion().NombreEmpresa = "COMERCIAL EL SOL C.A.";
        sesion().DireccionEmpresa = "AV. BOLIVAR, VALENCIA";
        sesion().RifEmpresa = "J-12345678-9";
        const qint64 id = compra("F-100", "PA", 1, QDate(2024, 5, 3), {{"P1", 50, 2, "NO"}, {"P2", 30, 1, "SI"}});
        compra("F-101", "PB", 2, QDate(2024, 5, 4), {{"P1", 12.5, 8, "NO"}});
        auto w = abrir();
        QVERIFY(w);
        buscarLibro(*w, QDate(2024, 5, 1), QDate(2024, 5, 31));
        w->TABLAS->setCurrentIndex(1);
        w->grab().save(carpeta + "/compras_listado.png");
        // The press stages the rows of the book, so it comes before the picture and the PDF, which
        // both read them.
        QTest::mouseClick(w->Bton_Imp, Qt::LeftButton);
        imagenDeReporte(libros::kReporteCompras, carpeta + "/libro_compras.png");
        QString error;
        QVERIFY2(GuardarReportePdf(libros::kReporteCompras, carpeta + "/libro_compras.pdf", &error), qPrintable(error));
        // The receipt is prepared after the book is finished, and the recall gives it the purchase
        // to print.
        w->recuperar(id);
        w->grab().save(carpeta + "/compras_datos.png");
        QTest::mouseClick(w->Btn_Imprimir, Qt::LeftButton);
        QVERIFY2(GuardarReportePdf(compras::kReporteRecibo, carpeta + "/recibo_compra.pdf", &error), qPrintable(error));
        imagenDeReporte(compras::kReporteRecibo, carpeta + "/recibo_compra.png");
        // A file that does not exist has size 0, so this also fails for a page that was not
        // written at all.
        for (const char *f : {"/libro_compras.pdf", "/recibo_compra.pdf", "/compras_datos.png"})
            QVERIFY(QFileInfo(carpeta + QLatin1String(f)).size() > 1000);
    }

    // The visible headers of a grid, each checked whole: its section at least as wide as its text needs.
    static QStringList titulosEnteros(QTableView *g)
    {
        // A header that is cut is left out of the list and named in a warning, so the caller's
        // comparison with the full list fails and the log tells which column and by how much.
        QStringList t;
        QHeaderView *h = g->horizontalHeader();
        for (int i = 0; i < g->model()->columnCount(); ++i) {
            // Hidden columns, such as the purchase id, have no header for the user to read.
            if (g->isColumnHidden(i))
                continue;
            const QString titulo = g->model()->headerData(i, Qt::Horizontal).toString();
            if (h->sectionSize(i) < h->sectionSizeHint(i))
                qWarning("%s: %d de %d", qPrintable(titulo), h->sectionSize(i), h->sectionSizeHint(i));
            else
                t << titulo;
        }
        return t;
    }
    // What a user reads in both books, on screen and printed: every header in words, each amount
    // column with its currency (purchases in dollars, sales in bolívares), figures in the regional
    // format, and no header or button cut.
    void librosEnPalabras()
    {
        const QString carpeta = qEnvironmentVariableIsSet("TARVQUEN_CAPTURAS") ? qEnvironmentVariable("TARVQUEN_CAPTURAS")
                                                                               : soporte::carpetaTemporal();
        // 1234.5 x 2 = 2469, an amount that shows the thousands point and the two decimals at
        // once: 2.469,00.
        compra("F-100", "PA", 1, QDate(2024, 5, 3), {{"P1", 1234.5, 2, "NO"}});
        Ejecutar("UPDATE compras SET nu_control = 1001");
        auto w = abrir();
        QVERIFY(w);
        // The size is fixed so that the widths checked below do not depend on the screen of the
        // machine.
        w->resize(1024, 700);
        buscarLibro(*w, QDate(2024, 5, 1), QDate(2024, 5, 31));
        w->TABLAS->setCurrentIndex(1);
        QVERIFY(w->grab().save(carpeta + "/libro_compras_grilla.png"));
        QCOMPARE(titulosEnteros(w->DataGrid3),
                 (QStringList{"Nº Factura", "Proveedor", "RIF", "Fecha", "Condición", "Subtotal $", "IVA $", "Total $",
                              "Alícuota %", "Base Imponible $", "Nº Nota Débito", "Nº Nota Crédito", "Nº Control"}));
        auto *m = w->DataGrid3->model();
        // Amounts have two decimals, while the rate in column 8 is shown without any.
        QCOMPARE(m->index(0, 5).data().toString(), QStringLiteral("2.469,00"));
        QCOMPARE(m->index(0, 8).data().toString(), QStringLiteral("16"));
        QVERIFY(w->Bton_Imp->isVisible());
        // A button narrower than its size hint would cut its text.
        QVERIFY2(w->Bton_Imp->width() >= w->Bton_Imp->sizeHint().width(), qPrintable(QString::number(w->Bton_Imp->width())));
        QTest::mouseClick(w->Bton_Imp, Qt::LeftButton);
        // The texts are looked for in the composed page, so the headings and the format are
        // checked as printed and not just as shown in the grid.
        const QString compras = reporteEnImagen(libros::kReporteCompras, carpeta + "/libro_compras_impreso.png");
        for (const char *t : {"Total $", "Base Imponible $", "IVA $", "2.469,00"})
            QVERIFY2(compras.contains(QString::fromUtf8(t)), t);
        // The purchase window is closed before the other one opens.
        w.reset();

        soporte::vaciar({"libro_ventas", "clientes"});
        Ejecutar("INSERT INTO clientes (cedulapk, nombre) VALUES ('V-1', 'ANA')");
        // The amounts fit together: 477.5 x 0.16 = 76.4, and 477.5 + 76.4 = 553.9. ventas_internas
        // is a text in this table and is written with a point.
        Ejecutar("INSERT INTO libro_ventas (nu_operacion, fecha, cedulapk, nu_factura, nu_control, id_tipo_transaccion, "
                 "ventas_internas, monto, base_imponible, alicuota, impuesto_iva) VALUES "
                 "(1, '2024-05-01', 'V-1', '10', 'C10', 1, '553.9', 553.9, 477.5, 16, 76.4)");
        auto v = soporte::abrirEditor<Form_LibroVentas>();
        QVERIFY(v);
        v->resize(1024, 700);
        v->DTPicker2->setDate(QDate(2024, 5, 1));
        v->DTPicker3->setDate(QDate(2024, 5, 31));
        QTest::mouseClick(v->Command_Buscar, Qt::LeftButton);
        QVERIFY(v->grab().save(carpeta + "/libro_ventas_grilla.png"));
        QCOMPARE(titulosEnteros(v->DataGrid1),
                 (QStringList{"Nº Operación", "Fecha", "Cliente", "C.I. o RIF", "Nº Factura", "Nº Control", "Nº Nota Débito",
                              "Nº Nota Crédito", "Tipo", "Ventas Internas Bs.", "Total Bs.", "Base Imponible Bs.", "Alícuota %",
                              "IVA Bs."}));
        auto *mv = v->DataGrid1->model();
        // The text 553.9 is shown in the format of an amount, like the numeric column beside it;
        // libroVentas() shows that a text that is no number stays as it is.
        QCOMPARE(mv->index(0, 9).data().toString(), QStringLiteral("553,90"));
        QCOMPARE(mv->index(0, 10).data().toString(), QStringLiteral("553,90"));
        QTest::mouseClick(v->Bton_Imp, Qt::LeftButton);
        const QString ventas = reporteEnImagen(libros::kReporteVentas, carpeta + "/libro_ventas_impreso.png");
        for (const char *t : {"Total Bs.", "Base Imponible Bs.", "IVA Bs.", "553,90"})
            QVERIFY2(ventas.contains(QString::fromUtf8(t)), t);
    }

    // ---- the sales book

    // Each book row once: a customer gone keeps its id with an empty name, two customer rows of one id
    // give one row; both ends of the range count.
    void libroVentas()
    {
        soporte::vaciar({"libro_ventas", "clientes"});
        sesion().NombreEmpresa = "MI EMPRESA";
        // V-2 is there twice, and V-3, used by the third sale, not at all: the two cases where a
        // plain join would repeat a row or lose it.
        Ejecutar("INSERT INTO clientes (cedulapk, nombre) VALUES ('V-1', 'ANA'), ('V-2', 'LUIS'), ('V-2', 'LUIS B')");
        // The first and third rows are dated on the two ends of May and the last one on the day
        // after, so it must stay out. It repeats operation number 1, which therefore does not
        // identify a row.
        Ejecutar("INSERT INTO libro_ventas (nu_operacion, fecha, cedulapk, nu_factura, nu_control, id_tipo_transaccion, "
                 "ventas_internas, monto, base_imponible, alicuota, impuesto_iva) VALUES "
                 "(1, '2024-05-01', 'V-1', '10', 'C10', 1, 'X', 116, 100, 16, 16), "
                 "(2, '2024-05-15', 'V-2', '11', 'C11', 1, '', 58, 50, 16, 8), "
                 "(3, '2024-05-31', 'V-3', '12', 'C12', 1, '', 11.6, 10, 16, 1.6), "
                 "(1, '2024-06-01', 'V-1', '13', 'C13', 1, '', 1, 1, 16, 0)");
        auto w = soporte::abrirEditor<Form_LibroVentas>();
        QVERIFY(w);
        // There is nothing to print before the first search.
        QVERIFY(w->Bton_Imp->isHidden());
        w->DTPicker2->setDate(QDate(2024, 5, 1));
        w->DTPicker3->setDate(QDate(2024, 5, 31));
        QTest::mouseClick(w->Command_Buscar, Qt::LeftButton);
        QVERIFY(guion.llamadas().isEmpty());
        auto *m = w->DataGrid1->model();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Cliente"));
        QStringList nombres, cedulas;
        for (int f = 0; f < 3; ++f) {
            nombres << m->index(f, 2).data().toString();
            cedulas << m->index(f, 3).data().toString();
        }
        // Of the two names for V-2 the first one is used, and the missing customer leaves an empty
        // name, not a missing row.
        QCOMPARE(nombres, (QStringList{"ANA", "LUIS", ""}));
        QCOMPARE(cedulas, (QStringList{"V-1", "V-2", "V-3"}));
        // X is no number and is shown unchanged, not as a zero amount.
        QCOMPARE(m->index(0, 9).data().toString(), QStringLiteral("X"));
        QVERIFY(!w->Bton_Imp->isHidden());
        if (qEnvironmentVariableIsSet("TARVQUEN_CAPTURAS"))
            w->grab().save(qEnvironmentVariable("TARVQUEN_CAPTURAS") + "/libro_ventas_ventana.png");

        // the search lists; printing stages the window's last search, once, and opens report 4
        Ejecutar("INSERT INTO rpt_libro_compras (nu_factura) VALUES ('AJENA')");
        QTest::mouseClick(w->Bton_Imp, Qt::LeftButton);
        QCOMPARE(sesion().NumeroReporte, libros::kReporteVentas);
        const Recordset r = Consultar("SELECT * FROM rpt_libro_compras ORDER BY id");
        // Three rows: the foreign one written just before is gone, and the listed ones were staged
        // once.
        QCOMPARE(r.RecordCount(), 3);
        QCOMPARE(r.valorEn(1, "proveedor").toString(), QStringLiteral("LUIS"));
        QCOMPARE(r.valorEn(2, "proveedor").toString(), QString());
        QCOMPARE(r.valorEn(2, "rif_proveedor").toString(), QStringLiteral("V-3"));
        // The sales book stages the type as its number, where the purchases book stages the name
        // of the condition.
        QCOMPARE(r.valorEn(0, "tipo_transaccion").toString(), QStringLiteral("1"));
        // the row's own credit-note number (an invoice's has none): a credit note prints with its number
        QCOMPARE(r.valorEn(0, "nu_nota_credito").toString(), QString());
        QCOMPARE(r.valorEn(0, "nu_operacion").toString(), QStringLiteral("1"));
        QCOMPARE(r.valorEn(0, "monto").toDouble(), 116.0);
        QCOMPARE(r.valorEn(2, "impuesto_iva").toDouble(), 1.6);
        QCOMPARE(r.valorEn(0, "empresa").toString(), QStringLiteral("MI EMPRESA"));
        QCOMPARE(r.valorEn(0, "fecha_final").toString(), QStringLiteral("2024-05-31"));

        // With the variable unset the path would start at the root, but imagenDeReporte() then
        // returns without using it.
        imagenDeReporte(libros::kReporteVentas, qEnvironmentVariable("TARVQUEN_CAPTURAS") + "/libro_ventas.png");

        // a range with nothing: said, listed empty, nothing to print
        w->DTPicker2->setDate(QDate(2024, 7, 1));
        w->DTPicker3->setDate(QDate(2024, 7, 31));
        QTest::mouseClick(w->Command_Buscar, Qt::LeftButton);
        // The searches and the print before this gave no message, so the list holds this one text.
        QCOMPARE(guion.textos(), QStringList{Form_LibroVentas::kSinRegistros});
        // The model taken before the second search is the one the grid still uses; a search
        // refills it and does not replace it.
        QCOMPARE(m->rowCount(), 0);
        QVERIFY(w->Bton_Imp->isHidden());
        // the toolbar's first buttons leave the window as it is
        pulsar(*w, B::Nuevo);
        // Still the one message of the empty search, so "Nuevo" asked and said nothing.
        QCOMPARE(guion.llamadas().size(), 1);
    }

    // The list reads a page at a time as it scrolls: every row of the range once, in the order written,
    // with rows of other months written before, after and in between.
    void libroVentasPorPaginas()
    {
        soporte::vaciar({"libro_ventas", "clientes"});
        // A thousand rows in one statement, from MariaDB's numbered sequence table. Rows below
        // 100, above 900 or divisible by 3 fall in April. The others are spread over May by the
        // remainder of 31, so their dates do not follow the order of writing.
        soporte::comoPropietario(
            "INSERT INTO libro_ventas (nu_operacion, fecha, cedulapk, nu_factura, id_tipo_transaccion) "
            "SELECT seq, IF(seq < 100 OR seq > 900 OR seq % 3 = 0, '2024-04-30', '2024-05-31' - INTERVAL seq % 31 DAY), "
            "'V-1', seq, 1 FROM seq_1_to_1000");
        auto w = soporte::abrirEditor<Form_LibroVentas>();
        QVERIFY(w);
        w->DTPicker2->setDate(QDate(2024, 5, 1));
        w->DTPicker3->setDate(QDate(2024, 5, 31));
        QTest::mouseClick(w->Command_Buscar, Qt::LeftButton);
        auto *m = w->DataGrid1->model();
        // The search alone brings one page; the rest waits until it is asked for.
        QCOMPARE(m->rowCount(), ModeloLibroVentas::kPagina);
        // Does what the view does while the user scrolls to the end: asks for pages until the
        // model has no more.
        while (m->canFetchMore({}))
            m->fetchMore({});
        QStringList esperadas, listadas;
        // The expected order is that of the ids. Sorting by date would give another list, since
        // the dates jump back and forth.
        for (Recordset r =
                 Consultar("SELECT nu_factura FROM libro_ventas WHERE fecha BETWEEN '2024-05-01' AND '2024-05-31' ORDER BY id");
             !r.eof(); r.MoveNext())
            esperadas << r.texto("nu_factura");
        for (int f = 0; f < m->rowCount(); ++f)
            listadas << m->index(f, 4).data().toString();
        // From 100 to 900 there are 801 rows, and 267 of them are divisible by 3, which leaves
        // 534. The figure also guards the comparison below against two lists that are both empty.
        QCOMPARE(listadas.size(), 534);
        QCOMPARE(listadas, esperadas);
    }

    // ---- two terminals

    void mismaFacturaEnCarrera()
    {
        // Both terminals try the same forty invoices, which makes eighty attempts.
        constexpr int n = 40;
        soporte::carrera({"misma", QString::number(n)}, {"misma", QString::number(n)});
        // Forty rows and forty different numbers: no invoice was stored twice and none was lost
        // because both terminals failed on it.
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), n);
        QCOMPARE(entero("SELECT COUNT(DISTINCT nu_factura) AS n FROM compras"), n);
    }

    // One terminal buys P1 while the other sells it, so both change the same stock row; a change
    // worked out from an old value would overwrite the other's.
    void comprasYVentasEnCarrera()
    {
        constexpr int n = 60;
        soporte::carrera({"compra", QString::number(n)}, {"venta", QString::number(n)});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), n);
        // 100 + 60 x 2 - 60 = 160. A lower figure means a lost purchase, a higher one a lost sale.
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 100.0 + 2 * n - n);
    }
};

// Supplies the main function of the program, with the test class to run and the function for the
// racing terminals.
TQ_TEST_MAIN_CARRERA(PruebaCompras, terminal)

#include "test_compras.moc"
