/*
 * Drives the instalments window the way a cashier would, over documents inserted straight into a
 * test database, and checks the dialogs, the widgets and the rows that result. The fixture
 * functions write notes, credit invoices and instalments by plain SQL, so a test can start from
 * states the window itself would not produce. A test opens the window, picks a document, pays or
 * deletes, and then compares the scripted dialog texts and the tables. The same executable,
 * started with --terminal, becomes a second cashier that registers instalments without a window,
 * which is how two processes compete for one document. The clock, the session, the rate and the
 * tables are shared state that is reset before each test function and data row.
 */
#include "core/aplicacion.h"
#include "core/ajustes.h"
#include "core/datos/conexiones.h"
#include "core/datos/errorbd.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "core/codigos.h"
#include "money/Form_Abonos.h"
#include "money/abonos.h"
#include "core/numeros.h"
#include "core/redondeo_sql.h"
#include "support/bd_pruebas.h"
#include "support/editor_prueba.h"
#include "support/enlace_con_fallas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"
#include "ventanas_money.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {
// These three texts are compared letter for letter with what the window says, so a change of
// wording there has to be repeated here.
const QString kMayor = QStringLiteral("El monto del pago, es mayor a la deuda");
const QString kPregunta = QStringLiteral("El pago de la deuda esta completo desea Cancelar esta factura");
const QString kCerrada = QStringLiteral("El pago se ha realizado completamente");

// The UPDATE has no WHERE: it sets the rate on whatever rows configuracion holds. init puts it
// back to 36.5, so a test may change it freely.
void tasa(double t) { Ejecutar("UPDATE configuracion SET valor_divisa = ?", {t}); }
// Inserts a delivery note whose total and dollar amount are both the debt. The tax is what remains
// after dividing by 1.16, so the parts add up to the total: 100 gives about 86.21 and 13.79.
// cobrado 0 leaves the note open and 1 makes it closed; the amount received starts at 0.
void nota(int numero, double deuda, const QString &cedula = "V-1", int cobrado = 0, const QString &fecha = "2026-03-01")
{
    Ejecutar("INSERT INTO notasentrega (fecha, cedula, subtotal, iva, total, id_usuario, montodivisa, id_cobrado, numero, abono)"
             " VALUES (?, ?, ?, ?, ?, '1', ?, ?, ?, 0)",
             {fecha, cedula, deuda / 1.16, deuda - deuda / 1.16, deuda, deuda, cobrado, numero});
}
// Inserts a credit invoice with the same split as a note. There is no closed flag to set: an
// invoice is open while its row exists, and the tests recognise a closed one by the row being
// gone.
void factura(int numero, double deuda, const QString &cedula = "V-1", const QString &fecha = "2026-03-01")
{
    Ejecutar("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc)"
             " VALUES (?, ?, ?, ?, ?, '1', ?, ?)",
             {fecha, cedula, deuda / 1.16, deuda - deuda / 1.16, deuda, deuda, numero});
}
// Writes an instalment without going through abonos::registrar, so the note's abono column is not
// raised and the row gets no key. tipo is 4 for a note and 3 for a credit invoice. The bound
// values follow the column order, which is not the order of the parameters.
void abono(int numero, int tipo, double monto, int modo, const QString &cedula = "V-1")
{
    Ejecutar("INSERT INTO pagos_abonos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, tipo)"
             " VALUES (?, ?, ?, 1, ?, '2026-03-01', ?)",
             {numero, monto, cedula, modo, tipo});
}
// Takes the first column of the result as text. A NULL would come back as an empty string, so the
// queries that need to tell it apart use COALESCE.
QString uno(const QString &sql, const QVariantList &v = {}) { return Consultar(sql, v).valor(0).toString(); }

using prueba::columna;
using prueba::elegirFila;
// Compares the whole cell, so looking for 12 does not stop at 112. Returns -1 when the number is
// not listed, which registrar uses to check that a closed document has left the grid.
int filaDe(QTableView *grid, const QString &numero) { return columna(grid, 0).indexOf(numero); }

// The instalments worker of the race: another terminal, in a process of its own, paying one document
// 1.00 at a time.
int trabajar(const QStringList &args)
{
    // This process shares nothing with the one that started it except the database, so it needs a
    // connection of its own.
    AbrirConexion();
    // Argument 0 is the program and 1 is --terminal, so the class, the number and the count start
    // at 2. Anything other than "nota" is taken as an invoice.
    const abonos::Clase clase = args.value(2) == "nota" ? abonos::Clase::Nota : abonos::Clase::Factura;
    const int numero = args.value(3).toInt();
    const int veces = args.value(4).toInt();
    QTextStream salida(stdout);
    // Qt::endl flushes as well as ending the line; without the flush the text could stay in the
    // buffer and carrera would wait in vain for it.
    salida << "listo" << Qt::endl;
    // everyone starts when the test lets go of the lock
    Consultar("SELECT GET_LOCK(concat(database(), '.carrera'), 60)");
    // The lock is only a starting gate. It is exclusive, so it must be given back at once or the
    // other terminal would stay blocked while this one makes its payments.
    Consultar("SELECT RELEASE_LOCK(concat(database(), '.carrera'))");
    int guardados = 0;
    int rechazados = 0;
    for (int i = 0; i < veces; ++i) {
        // Calls the registration directly, with the full debt of 150 and no window. What has
        // already been paid is not passed in, so stopping at the debt is left to registrar.
        abonos::Abono a;
        a.clase = clase;
        a.numero = numero;
        a.cedula = "V-1";
        a.deuda = 150;
        a.modo = {5, 1};
        a.monto = "1";
        a.idUsuario = "1";
        a.fecha = QDate(2026, 3, 14);
        const abonos::Resultado r = abonos::registrar(a, 36.5).resultado;
        // Completo is a stored instalment too: it is the one that reaches the debt. Counting only
        // Registrado would give 149 stored instead of 150.
        if (r == abonos::Resultado::Registrado || r == abonos::Resultado::Completo)
            ++guardados;
        else
            ++rechazados;
    }
    // carrera splits this line at the single space and expects exactly two numbers, so nothing
    // else may be printed after "listo".
    salida << guardados << ' ' << rechazados << Qt::endl;
    conexiones::cerrarTodas();
    return 0;
}
}

// The instalments window driven as a user over fixture documents: lists, searches, a pick and its
// totals, registrations, closing, deleting; and the registration raced by two terminals.
class PruebaAbonos : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    static std::unique_ptr<Form_Abonos> abrir() { return prueba::abrir<Form_Abonos>(); }
    // Chooses a payment mode by name. A name the combo does not list is typed into its edit field
    // instead, which is how a test reaches the refusal for a mode that is not valid.
    static void modo(Form_Abonos &w, const QString &nombre)
    {
        w.Combo_modo_de_pago->setFocus();
        const int i = w.Combo_modo_de_pago->findText(nombre);
        w.Combo_modo_de_pago->setCurrentIndex(i);
        // setCurrentIndex from code does not emit activated, the signal Qt keeps for a user's
        // choice, so it is emitted by hand for a listed name.
        if (i < 0)
            w.Combo_modo_de_pago->setEditText(nombre);
        else
            Q_EMIT w.Combo_modo_de_pago->activated(i);
    }
    // picks the document, opens the panel and registers one instalment
    static void pagar(Form_Abonos &w, const QString &monto, const QString &nombreModo, const QString &banco = {})
    {
        // Works on the document already picked with elegir. The button is pressed only when the
        // panel is closed, because a refused instalment leaves it open and the next payment
        // continues there.
        if (!w.Frame1->isVisible())
            w.Command1->click();
        modo(w, nombreModo);
        // With the default argument this empties the bank field, so a bank typed for an earlier
        // payment is not carried into the next one.
        w.Combo_Bancos->setEditText(banco);
        w.Text_efectivo->setText(monto);
        w.Command3->click();
    }
    // Selects a document by its number in the list currently shown, so the window must already be
    // in the right mode. The checks return from this helper only: after a failure here the calling
    // test carries on, with the failure recorded.
    static void elegir(Form_Abonos &w, int numero)
    {
        const int fila = filaDe(w.DataGrid_facturas, QString::number(numero));
        QVERIFY(fila >= 0);
        elegirFila(w.DataGrid_facturas, fila);
        // Confirms that the window took the pick, not just that the grid row was selected; the
        // payments that follow depend on this number.
        QCOMPARE(w.NumeroDocumento, numero);
    }

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        // Fixes the day that registrar later expects in the stored rows, 2026-03-14, so the result
        // does not depend on when the tests run.
        reloj::fijar(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    // Qt Test runs this before each test function and again before each data row, so rows of one
    // table do not see each other's documents, dialogs or session.
    void init()
    {
        guion.limpiar();
        reiniciarSesion();
        // The window's instalments are stored under this user; registrar looks for the 3 in the
        // row it reads back.
        sesion().IdUsuario = "3";
        soporte::vaciar({"notasentrega", "facturas_fpc", "pagos_abonos", "bancos"});
        // Removes the modes a test added, such as number 12, and leaves those up to 8, which the
        // tests use by name without inserting them.
        Ejecutar("DELETE FROM modospagos WHERE id_modopago > 8");
        // Two tests create a trigger under this name, on different tables. One left behind would
        // make later payments fail or delete an invoice, so it is dropped here rather than at the
        // end of those tests, which a failed check would skip.
        soporte::comoPropietario("DROP TRIGGER IF EXISTS falla_abono");
        tasa(36.5);
    }

    // The dates deliberately disagree with the numbers, so the expected orders show which column
    // sorts the list: by number descending on opening, by date descending once a search is typed.
    void listasYBusquedas()
    {
        QVERIFY(ventanas::existe("Form_Abonos"));
        factura(5, 10, "V-9", "2026-03-10");
        factura(12, 10, "V-1", "2026-03-02");
        factura(112, 10, "J-123", "2026-03-05");
        factura(120, 10, "V-1", "2026-03-01");
        nota(12, 10, "V-1", 0, "2026-03-03");
        nota(13, 10, "V-1", 1, "2026-03-04");
        nota(21, 10, "V-8", 0, "2026-03-09");
        auto w = abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Abonos "));
        QCOMPARE(w->ModoDocumento, 0);
        // Yellow marks the label of the active list: Labb_Fact12 for invoices, mode 0, and
        // Labb_Fact1 for notes, mode 1.
        QCOMPARE(w->Labb_Fact12->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x00));
        // Descending as numbers, not as text: 120, 112, 12, 5. Sorted as text, 5 would come first.
        QCOMPARE(columna(w->DataGrid_facturas, 0), QStringList({"120", "112", "12", "5"}));
        QCOMPARE(w->DataGrid_facturas->model()->headerData(0, Qt::Horizontal).toString(), QString("Nº FACTURA"));
        QCOMPARE(w->DataGrid_facturas->model()->headerData(2, Qt::Horizontal).toString(), QString("CI/RIF"));
        QVERIFY(w->DataGrid_facturas->isColumnHidden(6));

        QTest::keyClicks(w->Text_NFPC, "12");
        // The search matches inside the number, so 12 finds 112 and 120 as well. They come by
        // date, newest first: March 5, 2 and 1.
        QCOMPARE(columna(w->DataGrid_facturas, 0), QStringList({"112", "12", "120"}));
        QTest::keyClicks(w->Text_CFPC, "V-");
        // Invoice 5 comes back although its number has no 12 in it: the customer search replaces
        // the number search instead of narrowing it. Invoice 112 drops out because its customer
        // starts with J.
        QCOMPARE(columna(w->DataGrid_facturas, 0), QStringList({"5", "12", "120"}));

        QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        QCOMPARE(w->ModoDocumento, 1);
        QCOMPARE(w->Labb_Fact1->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x00));
        // Note 13 was inserted as already collected, so it stays out here and also in the next
        // search, although its number contains a 1.
        QCOMPARE(columna(w->DataGrid_facturas, 0), QStringList({"21", "12"}));
        w->Text_NFPC->setText("1");
        QCOMPARE(columna(w->DataGrid_facturas, 0), QStringList({"21", "12"}));
    }

    // The lists show each amount in cents as the program rounds it, half away from zero: 50,125 is
    // 50,13 (the server's own rounding of a DOUBLE would show 50,12).
    void listasAlCentimo()
    {
        // 50.125 has an exact binary form and tests the half itself. 2.675 and 1.005 are stored
        // slightly below the half, so rounding the raw double would give 2,67 and 1,00 instead of
        // the expected 2,68 and 1,01.
        Ejecutar("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc)"
                 " VALUES ('2026-03-01', 'V-1', 0.125, 2.675, 50.125, '1', 1.005, 7)");
        Ejecutar(
            "INSERT INTO notasentrega (fecha, cedula, subtotal, iva, total, id_usuario, montodivisa, id_cobrado, numero, abono)"
            " VALUES ('2026-03-01', 'V-1', 0.125, 2.675, 50.125, '1', 1.005, 0, 8, 0)");
        auto w = abrir();
        QVERIFY(w);
        // The window opens on invoices, so the first pass needs no click; the second switches to
        // notes and expects the same four amounts from the other table.
        for (int modo = 0; modo < 2; ++modo) {
            if (modo == 1)
                QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
            auto *m = w->DataGrid_facturas->model();
            QCOMPARE(m->rowCount(), 1);
            QStringList montos;
            // Columns 3 to 6 are subtotal, tax, total and the dollar amount. The last one is
            // hidden in the grid but can still be read from the model.
            for (int c = 3; c <= 6; ++c)
                montos << FormatoMonto(LeerNumero(m->index(0, c).data().toString()));
            QCOMPARE(montos, QStringList({"0,13", "2,68", "50,13", "1,01"}));
        }
    }

    // Lists are read a page at a time: the grid asks for more as it scrolls.
    void listaPorPaginas()
    {
        // 250 rows are more than the first read brings, which the check below on rowCount confirms
        // before any further fetch.
        for (int i = 1; i <= 250; ++i)
            factura(i, 1);
        auto w = abrir();
        QVERIFY(w);
        auto *m = w->DataGrid_facturas->model();
        QVERIFY(m->rowCount() < 250);
        QCOMPARE(m->index(0, 0).data().toString(), QString("250"));
        // Does what the view does while scrolling. Ending with 250 first and 1 last shows that the
        // pages join without gaps or repeats at the ends and keep the descending order.
        while (m->canFetchMore({}))
            m->fetchMore({});
        QCOMPARE(m->rowCount(), 250);
        QCOMPARE(m->index(249, 0).data().toString(), QString("1"));
    }

    // Follows one note through its pick, its totals, the panel for each mode and the two ways of
    // clearing it. The instalments are chosen so that a wrong filter or a wrong conversion changes
    // a total.
    void elegirYTotales()
    {
        Ejecutar("INSERT INTO modospagos VALUES (12,'Cripto',1,0)");
        nota(7, 100, "V-7");
        abono(7, 4, 10, 5, "V-7"); // the shop's prepayment
        abono(7, 4, 365, 2, "V-7");
        abono(7, 4, 50, 12, "V-7"); // listed, but in neither sum
        abono(7, 3, 99, 5, "V-7"); // a credit invoice of the same number
        auto w = abrir();
        QVERIFY(w);
        // Nothing is picked yet, so the button has to answer with the warning and leave the panel
        // closed.
        w->Command1->click();
        QCOMPARE(guion.textos(), QStringList{"Debe seleccionar un numero de factura"});
        QCOMPARE(guion.ultima().titulo, QString("Verifique la información"));
        QVERIFY(!w->Frame1->isVisible());

        QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        elegir(*w, 7);
        QCOMPARE(w->DeudaDocumento, 100.0);
        QCOMPARE(w->Label5->text(), QString("V-7"));
        QCOMPARE(w->Label6->text(), QString("7"));
        QCOMPARE(w->Label_Deuda->text(), QString("$100,00"));
        // Three of the four instalments are listed: the one of 99 has type 3, so it belongs to a
        // credit invoice and not to this note.
        QCOMPARE(columna(w->DataGrid1, 2), QStringList({"Divisa", "Efectivo", "Cripto"}));
        QCOMPARE(w->DataGrid1->model()->headerData(1, Qt::Horizontal).toString(), QString(" MONTO "));
        // Local money: 10 dollars at 36.5 is 365, plus the 365 paid in cash, 730. The 50 in Cripto
        // is left out.
        QCOMPARE(w->Text_EfectivoFinal->text(), QLocale().toCurrencyString(730.0));
        QVERIFY(w->Text_EfectivoFinal->text().contains("730,00"));
        // The same payments in dollars: 10 plus 365 / 36.5 = 10, so 20. Cripto is left out here
        // too.
        QCOMPARE(w->Text_Divisa->text(), QString("$20,00"));

        // the panel and its mode panels
        w->Command1->click();
        QVERIFY(w->Frame1->isVisible());
        modo(*w, "Pago Movil");
        // Pago Movil and Zelle use different inner frames, so choosing one has to hide the
        // other's, or fields of two modes would show at once.
        QVERIFY(w->Frame_DatosTransferecnia->isVisible() && w->Frame2->isVisible() && !w->Frame3->isVisible());
        modo(*w, "Zelle");
        QVERIFY(w->Frame3->isVisible() && !w->Frame2->isVisible());
        QVERIFY(w->Text_Zelle[0]->hasFocus());
        modo(*w, "Efectivo");
        QVERIFY(!w->Frame_DatosTransferecnia->isVisible());
        w->Text_efectivo->setText("0,5");
        // The comma is the decimal sign and the preview is filled to two decimals, so 0,5 reads
        // $0,50.
        QCOMPARE(w->Label_tooltip->text(), QString("$0,50"));
        QVERIFY(w->Label_tooltip->isVisible());

        // a search clears the debt, the switch the whole pick
        QTest::keyClicks(w->Text_CFPC, "V");
        // After typing in the search box the debt is 0 but the number is still shown. Switching
        // lists goes further: it clears the number, the instalments, the totals and the panel.
        QCOMPARE(w->DeudaDocumento, 0.0);
        QCOMPARE(w->Label6->text(), QString("7"));
        QTest::mouseClick(w->Labb_Fact12, Qt::LeftButton);
        QCOMPARE(w->NumeroDocumento, 0);
        QVERIFY(w->Label6->text().isEmpty());
        QCOMPARE(w->DataGrid1->model()->rowCount(), 0);
        QVERIFY(w->Text_Divisa->text().isEmpty());
        QVERIFY(!w->Frame1->isVisible());
    }

    // Each case on a document of debt 100.00; steps are "amount|mode|bank".
    void registrar_data()
    {
        // abonoNota is compared only for notes; in the invoice rows it is 0.0 and has no effect.
        // abierto says whether the document should still be open, and listed, at the end.
        QTest::addColumn<bool>("enNota");
        QTest::addColumn<double>("tasaDia");
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<bool>("cerrar"); // the answer to the closing question
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("montos"); // the instalments stored
        QTest::addColumn<double>("abonoNota");
        QTest::addColumn<bool>("abierto");
        const QStringList cerrada{kPregunta, kCerrada};
        // The note's abono stays at 0 although 100 was paid: the instalment that completes the
        // debt is not added to that column. The next row shows the same when the cashier declines
        // to close.
        QTest::newRow("divisa, se cierra") << true << 36.5 << QStringList{"100|Divisa|"} << true << cerrada << "100" << 0.0
                                           << false;
        QTest::newRow("divisa, no se cierra")
            << true << 36.5 << QStringList{"100|Divisa|"} << false << QStringList{kPregunta} << "100" << 0.0 << true;
        // Cash is converted at the day's rate: 3650 / 36.5 = 100, the whole debt, yet the stored
        // amount remains 3650 in local money.
        QTest::newRow("efectivo a la tasa") << false << 36.5 << QStringList{"3650|Efectivo|"} << true << cerrada << "3650" << 0.0
                                            << false;
        // 60 leaves 40 to pay, so 50 is refused as more than the debt. Only the first instalment
        // is stored and the note keeps 60 received.
        QTest::newRow("60 y luego 50") << true << 36.5 << QStringList{"60|Divisa|", "50|Divisa|"} << true << QStringList{kMayor}
                                       << "60" << 60.0 << true;
        // 1000 / 36.53 is 27.3747..., which counts as 27.37, and 72.63 completes exactly 100.00.
        // Without rounding to cents the sum would pass the debt by a fraction and the second
        // payment would be refused.
        QTest::newRow("efectivo y divisa al centimo") << true << 36.53 << QStringList{"1000|Efectivo|", "72,63|Divisa|"} << true
                                                      << cerrada << "1000,72.63" << 27.37 << false;
        QTest::newRow("parcial en nota") << true << 36.5 << QStringList{"30|Divisa|"} << true << QStringList{} << "30" << 30.0
                                         << true;
        QTest::newRow("parcial en factura") << false << 36.5 << QStringList{"30|Divisa|"} << true << QStringList{} << "30" << 0.0
                                            << true;
        QTest::newRow("medio con coma") << true << 36.5 << QStringList{"0,50|Divisa|"} << true << QStringList{} << "0.5" << 0.5
                                        << true;
        // A mode added to the table counts as dollars against the debt: 150 exceeds 100. Taken as
        // local money it would be only 4.11 and would go through.
        QTest::newRow("modo nuevo que excede")
            << true << 36.5 << QStringList{"150|Cripto|"} << true << QStringList{kMayor} << "" << 0.0 << true;
        QTest::newRow("sin modo") << true << 36.5 << QStringList{"10|Cheque|"} << true
                                  << QStringList{"Debe seleccionar un modo de pago"} << "" << 0.0 << true;
        QTest::newRow("banco desconocido") << true << 36.5 << QStringList{"10|Pago Movil|Nada"} << true
                                           << QStringList{"Debe seleccionar un banco"} << "" << 0.0 << true;
        // 365 in local money is 10 dollars at 36.5, so the row stores 365 while the note receives
        // 10.
        QTest::newRow("con banco") << true << 36.5 << QStringList{"365|Pago Movil|Mercantil"} << true << QStringList{} << "365"
                                   << 10.0 << true;
        // The payment is in dollars and would need no conversion, but a rate of 0 is refused for
        // it as well.
        QTest::newRow("tasa cero") << true << 0.0 << QStringList{"10|Divisa|"} << true
                                   << QStringList{"La tasa de cambio debe ser mayor a cero"} << "" << 0.0 << true;
        QTest::newRow("letras") << true << 36.5 << QStringList{"diez|Divisa|"} << true
                                << QStringList{QString::fromUtf8(
                                       "El valor escrito en «MONTO» no es un número válido. Escriba solo "
                                       "cifras, con la coma como separador decimal (por ejemplo 1.500,25).")}
                                << "" << 0.0 << true;
    }
    void registrar()
    {
        QFETCH(bool, enNota);
        QFETCH(double, tasaDia);
        QFETCH(QStringList, pasos);
        QFETCH(bool, cerrar);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, montos);
        QFETCH(double, abonoNota);
        QFETCH(bool, abierto);
        // The extra mode and the bank go in before the window is opened, so that it can offer them
        // in its combos.
        Ejecutar("INSERT INTO modospagos VALUES (12,'Cripto',1,0)");
        Ejecutar("INSERT INTO bancos VALUES (4,'Mercantil',6)");
        tasa(tasaDia);
        if (enNota)
            nota(40, 100);
        else
            factura(40, 100);
        auto w = abrir();
        QVERIFY(w);
        if (enNota)
            QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        elegir(*w, 40);
        // The answer has to be ready before paying: the question appears during the click inside
        // pagar, when the test has no chance to react. Rows that end without a question leave it
        // unused.
        guion.responder(cerrar);
        for (const QString &p : pasos) {
            const QStringList partes = p.split(u'|');
            pagar(*w, partes.at(0), partes.at(1), partes.at(2));
        }
        QCOMPARE(guion.textos(), mensajes);
        QStringList guardados;
        // Reads the stored amounts in the order they were registered and joins them with commas,
        // so one text checks how many there are, their order and their values.
        for (Recordset rs = Consultar("SELECT monto FROM pagos_abonos ORDER BY id_pago"); !rs.eof(); rs.MoveNext())
            guardados << QString::number(rs.numero("monto"));
        QCOMPARE(guardados.join(','), montos);
        if (!montos.isEmpty()) {
            // Any one row will do: the steps of a case share the document, customer, user, date
            // and type.
            const QString fila =
                uno("SELECT concat(nu_factura,'|',cedula,'|',id_usuario,'|',fecha,'|',tipo) FROM pagos_abonos LIMIT 1");
            // The 3 comes from the session set in init and the date from the fixed clock. The
            // final digit tells a note, 4, from a credit invoice, 3, which may have the same
            // number.
            QCOMPARE(fila, QString("40|V-1|3|2026-03-14|") + (enNota ? "4" : "3"));
            // a refused instalment leaves the panel open with its entries
            QCOMPARE(w->Frame1->isVisible(), mensajes == QStringList{kMayor});
        }
        // No reference was typed in this case, and it is stored as 0 next to the bank's number.
        if (p_conBanco(pasos))
            QCOMPARE(uno("SELECT concat(id_banco,'|',nu_referencia) FROM pagos_abonos"), QString("4|0"));
        // The two kinds close differently: a note stays in its table with id_cobrado 1, an invoice
        // loses its row.
        if (enNota) {
            QCOMPARE(uno("SELECT abono FROM notasentrega").toDouble(), abonoNota);
            QCOMPARE(uno("SELECT id_cobrado FROM notasentrega").toInt(), abierto ? 0 : 1);
        } else {
            QCOMPARE(uno("SELECT count(*) FROM facturas_fpc").toInt(), abierto ? 1 : 0);
        }
        QCOMPARE(filaDe(w->DataGrid_facturas, "40") >= 0, abierto);
    }

    // With the IGTF charged, a dollar instalment pays it besides, asked first: refused, nothing is
    // stored; each instalment pays what it adds to the document's IGTF (3 % of 30 $ and of 40 $ at 36,5:
    // 32,85 then 10,95). Local money pays none and asks nothing.
    void abonoConIgtf()
    {
        // The tax is switched on before the window opens. init does not reset these settings, so
        // the last line of the test switches it off again for the others.
        Ejecutar("UPDATE configuracion SET igtf = 1, por_igtf = 3");
        factura(40, 100);
        auto w = abrir();
        QVERIFY(w);
        elegir(*w, 40);
        guion.responder(false);
        pagar(*w, "30", "Divisa");
        QCOMPARE(guion.llamadas().size(), 1);
        QVERIFY2(guion.ultima().texto.startsWith(QString::fromUtf8("Este pago paga IGTF: $0,90 (32,85 en moneda local).")),
                 qPrintable(guion.ultima().texto));
        // Refusing the question refuses the whole payment, not just the tax.
        QCOMPARE(uno("SELECT count(*) FROM pagos_abonos").toInt(), 0);
        guion.responder(true);
        pagar(*w, "30", "Divisa");
        guion.responder(true);
        pagar(*w, "10", "Divisa");
        // Forgets the earlier questions so that the count below speaks only of the cash payment.
        guion.limpiar();
        pagar(*w, "365", "Efectivo");
        QCOMPARE(guion.llamadas().size(), 0);
        QStringList filas;
        for (Recordset rs = Consultar("SELECT monto, igtf, igtf_divisa FROM pagos_abonos ORDER BY id_pago"); !rs.eof();
             rs.MoveNext())
            filas << QStringLiteral("%1 %2 %3").arg(rs.numero("monto")).arg(rs.numero("igtf")).arg(rs.numero("igtf_divisa"));
        // The second payment brings the dollars to 40, whose tax is 1.20, or 43.80 at 36.5. Less
        // the 32.85 already charged, that leaves 10.95, which is 0.30 in dollars.
        QCOMPARE(filas, (QStringList{"30 32.85 0.9", "10 10.95 0.3", "365 0 0"}));
        Ejecutar("UPDATE configuracion SET igtf = 0");
    }

    // Another customer's 1.00 kept under the same number (an old receipt) is not this note's: it is not
    // listed, and 1.90 of 2.90 paid leaves the note open with 1.90 received.
    void otroClienteConElMismoNumero()
    {
        // The amounts are chosen so that a mix-up shows: the other customer's 1.00 plus 1.90 would
        // make exactly 2.90 and bring up the closing question.
        nota(40, 2.9, "V-222");
        abono(40, 4, 1, 5, "V-111");
        auto w = abrir();
        QVERIFY(w);
        QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        elegir(*w, 40);
        QCOMPARE(w->DataGrid1->model()->rowCount(), 0);
        pagar(*w, "1,90", "Divisa");
        QCOMPARE(guion.textos(), QStringList{});
        QCOMPARE(columna(w->DataGrid1, 1).size(), 1);
        QCOMPARE(uno("SELECT id_cobrado FROM notasentrega").toInt(), 0);
        QCOMPARE(uno("SELECT abono FROM notasentrega").toDouble(), 1.9);
        // Asks the closing directly, without the window, to check that it too counts only this
        // customer's 1.90 against 2.90.
        QCOMPARE(abonos::cerrar(abonos::Clase::Nota, 40, 2.9, 36.5), abonos::Cierre::Incompleto);
    }

    // The instalment box reads the whole text, typed or pasted alike, in cents: an instalment above 0 is
    // stored as typed; anything else (nothing, 0, a fraction of a cent) is refused naming the box and
    // nothing is stored: never an instalment that lowers what the customer paid.
    void montoDelAbono_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<double>("guardado"); // -1: refused
        // The dot separates thousands and the comma decimals, so 1.500 is fifteen hundred. 0,005
        // is above zero but smaller than a cent, so it is refused with the rest.
        const struct {
            const char *texto;
            double guardado;
        } casos[] = {
            {"-5", -1},   {"12abc", -1},   {"1e309", -1}, {"NaN", -1}, {"inf", -1}, {"", -1}, {"99999999999999999999", -1},
            {"2,5", 2.5}, {"1.500", 1500}, {"0,005", -1}, {"0", -1}};
        // Each text runs twice, typed and pasted, since a check made only key by key would let
        // pasted text through.
        for (const auto &c : casos)
            for (bool pegado : {false, true})
                QTest::addRow("%s %s", c.texto, pegado ? "pegado" : "tecleado") << c.texto << pegado << c.guardado;
    }
    void montoDelAbono()
    {
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(double, guardado);
        tasa(36.5);
        // The debt is large enough for 1500 to fit. With the usual 100 that case would be refused
        // for exceeding the debt and would say nothing about how the text was read.
        nota(40, 5000);
        auto w = abrir();
        QVERIFY(w);
        QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        elegir(*w, 40);
        w->Command1->click();
        modo(*w, "Divisa");
        soporte::poner(w->Text_efectivo, texto, pegado);
        // Dropped just before the press, so the single dialog counted below is the one that the
        // press itself brings up.
        guion.limpiar();
        w->Command3->click();
        if (guardado < 0) {
            QCOMPARE(guion.llamadas().size(), 1);
            QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("«MONTO»")), qPrintable(guion.ultima().texto));
            QCOMPARE(uno("SELECT count(*) FROM pagos_abonos").toInt(), 0);
            QCOMPARE(uno("SELECT abono FROM notasentrega").toDouble(), 0.0);
            return;
        }
        QCOMPARE(uno("SELECT monto FROM pagos_abonos").toDouble(), guardado);
        // The mode is Divisa, so the stored amount and what the note received are the same number,
        // with no rate between them.
        QCOMPARE(uno("SELECT abono FROM notasentrega").toDouble(), guardado);
    }

    // The mode and the bank picked with the mouse stay picked: the instalment is stored under both.
    void listasElegidasConElRaton()
    {
        // The modo helper emits the combo's signal itself; here real mouse events do the choosing,
        // so the test also covers what the combos do with a click.
        Ejecutar("INSERT INTO bancos VALUES (4,'Mercantil',6)");
        tasa(36.5);
        nota(40, 100);
        auto w = abrir();
        QVERIFY(w);
        QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        elegir(*w, 40);
        w->Command1->click();
        QCOMPARE(soporte::elegirConRaton(w->Combo_modo_de_pago, "Pago Movil"), QString("Pago Movil"));
        QCOMPARE(w->Combo_modo_de_pago->currentText(), QString("Pago Movil"));
        QVERIFY(w->Frame2->isVisible());
        QCOMPARE(soporte::elegirConRaton(w->Combo_Bancos, "Mercantil"), QString("Mercantil"));
        QCOMPARE(w->Combo_Bancos->currentText(), QString("Mercantil"));
        w->Text_efectivo->setText("365");
        w->Command3->click();
        QCOMPARE(guion.textos(), QStringList{});
        // Pago Movil is mode 6, and the bank is the 4 inserted above. Reading both numbers from
        // the row shows that the texts in the combos were resolved to the chosen entries.
        QCOMPARE(uno("SELECT concat(monto,'|',id_modopago,'|',id_banco) FROM pagos_abonos"), QString("365|6|4"));
    }

    void cerradoPorOtro()
    {
        nota(41, 100);
        factura(42, 100);
        auto w = abrir();
        QVERIFY(w);
        QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        elegir(*w, 41);
        // Closes the note behind the window's back, after the pick. The window still holds the old
        // debt, so the refusal has to come from looking at the note again when the instalment is
        // registered.
        Ejecutar("UPDATE notasentrega SET id_cobrado = 1 WHERE numero = 41");
        pagar(*w, "10", "Divisa");
        QCOMPARE(guion.textos(), QStringList{Form_Abonos::kYaCerrado});
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QCOMPARE(uno("SELECT count(*) FROM pagos_abonos"), QString("0"));

        // closed between the instalment and the answer: nothing closed twice
        guion.limpiar();
        QTest::mouseClick(w->Labb_Fact12, Qt::LeftButton);
        elegir(*w, 42);
        // The trigger deletes the invoice as soon as its instalment is inserted. The window can
        // therefore still ask its question, but when the answer arrives there is nothing left to
        // close.
        soporte::comoPropietario(
            "CREATE TRIGGER falla_abono AFTER INSERT ON pagos_abonos FOR EACH ROW DELETE FROM facturas_fpc WHERE nu_fpc = 42");
        guion.responder(true);
        pagar(*w, "100", "Divisa");
        QCOMPARE(guion.textos(), QStringList({kPregunta, Form_Abonos::kYaCerrado}));
    }

    void fallaDelAbono()
    {
        nota(43, 100);
        // Makes the update of the note fail after the call has begun its work. The payment is
        // partial, 30 of 100, because that is the kind that raises the note's abono.
        soporte::comoPropietario("CREATE TRIGGER falla_abono BEFORE UPDATE ON notasentrega FOR EACH ROW "
                                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin abono'");
        abonos::Abono a;
        a.clase = abonos::Clase::Nota;
        a.numero = 43;
        a.cedula = "V-1";
        a.deuda = 100;
        a.modo = {5, 1};
        a.monto = "30";
        a.fecha = QDate(2026, 3, 14);
        // The error reaches the caller as an exception, and the empty table that follows shows
        // that the instalment and the note's update stand or fall together.
        QVERIFY_THROWS_EXCEPTION(ErrorBD, abonos::registrar(a, 36.5));
        QCOMPARE(uno("SELECT count(*) FROM pagos_abonos"), QString("0"));
        // the window says so through the error boundary
        auto w = abrir();
        QVERIFY(w);
        QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        elegir(*w, 43);
        pagar(*w, "30", "Divisa");
        QCOMPARE(guion.llamadas().size(), 1);
        QVERIFY(guion.ultima().texto.contains("sin abono"));
        QCOMPARE(uno("SELECT count(*) FROM pagos_abonos"), QString("0"));
    }

    // The link drops while an instalment is being stored. The server is asked by the instalment's key:
    // stored, and the window goes on as after any instalment; not stored, and the panel keeps it to be
    // registered once; the server gone, and the cashier hears that it is not known yet until a press
    // finds the server again. Never two instalments for one.
    void abonoConEnlacePerdido_data()
    {
        using F = soporte::EnlaceConFallas::Falla;
        QTest::addColumn<QByteArray>("marca");
        QTest::addColumn<int>("falla");
        QTest::addColumn<QString>("desenlace");
        // The two groups differ in where the link fails. At COMMIT the server has the whole
        // transaction and keeps it; at the insert of the key nothing has been committed, so the
        // instalment is lost with the connection.
        QTest::newRow("respuesta del COMMIT perdida") << QByteArray("COMMIT") << int(F::Cortar) << "guardado";
        QTest::newRow("enlace callado en el COMMIT") << QByteArray("COMMIT") << int(F::Callar) << "guardado";
        QTest::newRow("perdida antes del COMMIT")
            << QByteArray("INSERT INTO claves_documentos") << int(F::Cortar) << "no guardado";
        QTest::newRow("servidor caido tras el COMMIT") << QByteArray("COMMIT") << int(F::Caer) << "incierto";
    }
    void abonoConEnlacePerdido()
    {
        QFETCH(QByteArray, marca);
        QFETCH(int, falla);
        QFETCH(QString, desenlace);
        qputenv("TARVQUEN_PLAZO_RED", "2");
        // Removes the shortened wait on leaving the test, also when a failed check returns early,
        // so later tests run with the normal one.
        auto plazo = qScopeGuard([] { qunsetenv("TARVQUEN_PLAZO_RED"); });
        // init does not empty this table, so keys from an earlier row are removed here.
        soporte::vaciar({"claves_documentos"});
        factura(40, 100);
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        // Sends the program's connection through the relay for as long as this object lives. It is
        // declared after the relay so that it is destroyed first and never outlives it.
        const soporte::ConexionPorElEnlace directa(enlace);
        auto w = abrir();
        QVERIFY(w);
        elegir(*w, 40);
        // read beside the relay
        const auto abonos = [] { return ConsultarAux("SELECT count(*) AS n FROM pagos_abonos").entero("n"); };
        // Allows questions but no error or warning. Its check returns from the lambda only, so
        // after a failure the rest of the test still runs.
        const auto sinQuejas = [&] {
            for (const dialogos::Llamada &l : guion.llamadas())
                QVERIFY2(l.icono != dialogos::Icono::Error && l.icono != dialogos::Icono::Advertencia, qPrintable(l.texto));
        };

        // Armed only after the window is open and the document picked, so that the fault falls on
        // the payment and not on the reads before it.
        enlace.armar(marca, soporte::EnlaceConFallas::Falla(falla));
        pagar(*w, "30", "Divisa");
        // Without this the test could pass with a link that never failed.
        QVERIFY(enlace.disparada());
        if (desenlace == u"guardado") {
            sinQuejas();
            QCOMPARE(abonos(), 1);
            QVERIFY(w->Frame1->isHidden());
            return;
        }
        if (desenlace == u"no guardado") {
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
            QVERIFY2(guion.ultima().texto.contains("no se completó"), qPrintable(guion.ultima().texto));
            QCOMPARE(abonos(), 0);
        } else {
            // The server went away after taking the COMMIT, so the window can claim neither
            // success nor failure and says that the outcome is not known.
            QCOMPARE(guion.ultima().texto, clave_documento::kIncierto);
            // still unknown while the server is away: asked again, told again, nothing else done
            guion.limpiar();
            w->Command3->click();
            QCOMPARE(guion.ultima().texto, clave_documento::kIncierto);
            QCOMPARE(abonos(), 1); // the server had kept it
            enlace.volver();
        }
        // The panel still holds the instalment, and pressing again sends that same one. If it was
        // not stored the count goes from 0 to 1; if it was, its key is recognised and the count
        // stays at 1.
        QVERIFY(w->Frame1->isVisible());
        guion.limpiar();
        w->Command3->click();
        sinQuejas();
        QCOMPARE(abonos(), 1);
        QVERIFY(w->Frame1->isHidden());
    }

    void eliminar()
    {
        nota(44, 100);
        abono(44, 4, 20, 5);
        abono(44, 4, 365, 2);
        // An instalment of another document, to show that deleting does not reach beyond the one
        // picked.
        abono(45, 4, 5, 5);
        auto w = abrir();
        QVERIFY(w);
        QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        elegir(*w, 44);
        // nothing picked: nothing deleted, nothing said
        QTest::mouseClick(w->Image1, Qt::LeftButton);
        QVERIFY(guion.textos().isEmpty());
        QCOMPARE(uno("SELECT count(*) FROM pagos_abonos"), QString("3"));
        elegirFila(w->DataGrid1, 0);
        QVERIFY(w->IdPagoSeleccionado > 0);
        QTest::mouseClick(w->Image1, Qt::LeftButton);
        QCOMPARE(guion.textos(), QStringList{"El pago ha sido eliminado con exito"});
        QCOMPARE(columna(w->DataGrid1, 2), QStringList{"Efectivo"});
        QCOMPARE(w->Text_Divisa->text(), QString("$10,00"));
        // The fixture left this column at 0, so 10 cannot come from subtracting the deleted 20. It
        // is worked out again from what remains: 365 / 36.5 = 10.
        QCOMPARE(uno("SELECT abono FROM notasentrega").toDouble(), 10.0);
        QCOMPARE(uno("SELECT count(*) FROM pagos_abonos"), QString("2"));
        // The pick is forgotten after deleting, so a second press finds nothing selected and the
        // count stays at 2.
        QCOMPARE(w->IdPagoSeleccionado, 0);
        QTest::mouseClick(w->Image1, Qt::LeftButton);
        QCOMPARE(uno("SELECT count(*) FROM pagos_abonos"), QString("2"));
    }

    // The link lost while an instalment is deleted: the row, by its key, says what became of it.
    void eliminarConEnlacePerdido_data()
    {
        using F = soporte::EnlaceConFallas::Falla;
        QTest::addColumn<QByteArray>("marca");
        QTest::addColumn<int>("falla");
        QTest::addColumn<QString>("dicho");
        QTest::addColumn<int>("quedan");
        // quedan counts the rows left of the two inserted. It is 1 once the COMMIT has reached the
        // server, whatever the window was able to learn, and 2 when the link is lost at the
        // DELETE.
        QTest::newRow("respuesta del COMMIT perdida") << QByteArray("COMMIT") << int(F::Cortar) << "eliminado con exito" << 1;
        QTest::newRow("perdida antes del COMMIT")
            << QByteArray("DELETE FROM pagos_abonos") << int(F::Perder) << "no se completó" << 2;
        QTest::newRow("servidor caido tras el COMMIT") << QByteArray("COMMIT") << int(F::Caer) << "no se sabe" << 1;
    }
    void eliminarConEnlacePerdido()
    {
        QFETCH(QByteArray, marca);
        QFETCH(int, falla);
        QFETCH(QString, dicho);
        QFETCH(int, quedan);
        nota(44, 100);
        abono(44, 4, 20, 5);
        abono(44, 4, 365, 2);
        auto w = abrir();
        QVERIFY(w);
        QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        elegir(*w, 44);
        elegirFila(w->DataGrid1, 0);
        qputenv("TARVQUEN_PLAZO_RED", "2");
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        // Here the relay comes in after the window is open and the row picked, so only the
        // deletion and what follows it pass through it.
        const soporte::ConexionPorElEnlace directa(enlace);
        auto plazo = qScopeGuard([] { qunsetenv("TARVQUEN_PLAZO_RED"); });
        enlace.armar(marca, soporte::EnlaceConFallas::Falla(falla));
        QTest::mouseClick(w->Image1, Qt::LeftButton);
        QVERIFY(enlace.disparada());
        // Brings the server back for the cases that took it away, before the rows are counted.
        enlace.volver();
        QVERIFY2(guion.ultima().texto.contains(dicho), qPrintable(guion.ultima().texto));
        QCOMPARE(ConsultarAux("SELECT count(*) AS n FROM pagos_abonos").entero("n"), quedan);
    }

    // An instalment that paid a document off stays once the document is closed: deleting it would
    // leave the money collected with no record and no debt.
    void eliminarDeUnDocumentoCerrado_data()
    {
        QTest::addColumn<bool>("enNota");
        QTest::newRow("nota") << true;
        QTest::newRow("factura a crédito") << false;
    }
    void eliminarDeUnDocumentoCerrado()
    {
        QFETCH(bool, enNota);
        tasa(36.5);
        if (enNota)
            nota(40, 100);
        else
            factura(40, 100);
        auto w = abrir();
        QVERIFY(w);
        if (enNota)
            QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        elegir(*w, 40);
        guion.responder(true);
        pagar(*w, "100", "Divisa", "");
        QCOMPARE(guion.textos(), (QStringList{kPregunta, kCerrada}));
        guion.limpiar();
        // Closing leaves the instalments on screen, so the cashier can still pick one; the refusal
        // below is what protects it.
        QVERIFY(w->DataGrid1->model()->rowCount() > 0);
        elegirFila(w->DataGrid1, 0);
        QTest::mouseClick(w->Image1, Qt::LeftButton);
        QCOMPARE(guion.textos(),
                 QStringList{"Este documento ya fue pagado por completo y cerrado; sus pagos no se pueden eliminar"});
        QCOMPARE(uno("SELECT count(*) FROM pagos_abonos"), QString("1"));
        // The closed invoice no longer has a row at all, so its refusal cannot depend on finding a
        // closed mark as it could for a note.
        if (enNota)
            QCOMPARE(uno("SELECT id_cobrado FROM notasentrega").toInt(), 1);
        else
            QCOMPARE(uno("SELECT count(*) FROM facturas_fpc").toInt(), 0);
    }

    // A document's instalments are those carrying its key: an instalment an older reset left under the
    // same number and customer, without a key, is not counted toward a document written since; one of a
    // document stored before its rows carried its key still is, and the next goes with it.
    void instalmentosPorLaClave_data()
    {
        QTest::addColumn<bool>("enNota");
        QTest::addColumn<int>("filasConClave");
        QTest::addColumn<double>("anterior"); // an instalment without a key under the same number
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("listados"); // the instalments the window shows before paying
        QTest::addColumn<QString>("claves"); // each instalment's key after paying
        // The old 60 is neither listed nor counted. If it were, paying 100 would make 160 and be
        // refused as more than the debt.
        QTest::newRow("nota escrita con sus claves, resto de otra") << true << 1 << 60.0 << "100"
                                                                    << ""
                                                                    << "-,k40";
        QTest::newRow("factura a crédito escrita con sus claves") << false << 1 << 60.0 << "100"
                                                                  << ""
                                                                  << "-,k40";
        // The document has a key but was stored before its rows carried it, so the 30 still counts
        // and 70 completes 100. The new instalment is stored without a key, like the earlier one.
        QTest::newRow("nota de antes de las claves") << true << 0 << 30.0 << "70"
                                                     << "30,00"
                                                     << "-,-";
        QTest::newRow("factura a crédito de antes de las claves") << false << 0 << 30.0 << "70"
                                                                  << "30,00"
                                                                  << "-,-";
    }
    void instalmentosPorLaClave()
    {
        QFETCH(bool, enNota);
        QFETCH(int, filasConClave);
        QFETCH(double, anterior);
        QFETCH(QString, pago);
        QFETCH(QString, listados);
        QFETCH(QString, claves);
        if (enNota)
            nota(40, 100);
        else
            factura(40, 100);
        // Both kinds of document get the same key; filas_con_clave is what tells the cases apart.
        // The table name is put into the text because a placeholder can stand only for a value.
        Ejecutar(QStringLiteral("UPDATE %1 SET clave = 'k40', filas_con_clave = ?")
                     .arg(enNota ? QStringLiteral("notasentrega") : QStringLiteral("facturas_fpc")),
                 {filasConClave});
        abono(40, enNota ? codigos::documentoPago::Recibo : codigos::documentoPago::FacturaPorCobrar, anterior, 7);
        auto w = abrir();
        QVERIFY(w);
        if (enNota)
            QTest::mouseClick(w->Labb_Fact1, Qt::LeftButton);
        elegir(*w, 40);
        QCOMPARE(columna(w->DataGrid1, 1).join(u','), listados);
        guion.responder(true);
        pagar(*w, pago, "Divisa", "");
        QCOMPARE(guion.textos(), (QStringList{kPregunta, kCerrada}));
        // GROUP_CONCAT skips NULLs, so a row without a key would vanish from the list; COALESCE
        // shows it as a dash.
        QCOMPARE(uno("SELECT GROUP_CONCAT(COALESCE(clave, '-') ORDER BY id_pago) FROM pagos_abonos"), claves);
    }

    // Two terminals pay one document 1.00 at a time, 200 times each: the debt of 150.00 is reached
    // exactly, never passed.
    void carrera_data()
    {
        QTest::addColumn<bool>("enNota");
        QTest::newRow("nota de entrega") << true;
        QTest::newRow("factura a credito") << false;
    }
    void carrera()
    {
        QFETCH(bool, enNota);
        if (enNota)
            nota(50, 150);
        else
            factura(50, 150);
        // Taken before the terminals start, so that both stop at the gate. Otherwise the first
        // could be well into its payments before the second had connected.
        Consultar("SELECT GET_LOCK(concat(database(), '.carrera'), 10)");
        QList<std::shared_ptr<QProcess>> terminales;
        for (int i = 0; i < 2; ++i) {
            auto p = std::make_shared<QProcess>();
            // Errors of the terminals go to this test's own error output, which keeps their
            // standard output free for the two lines read below.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {"--terminal", enNota ? "nota" : "factura", "50", "200"});
            QVERIFY(p->waitForStarted());
            terminales << p;
        }
        // Waits for both to be ready before opening the gate. Reading the line also removes it, so
        // only the counts remain to be read at the end.
        for (auto &p : terminales) {
            QVERIFY(p->waitForReadyRead(30000));
            QCOMPARE(p->readLine().trimmed(), QByteArray("listo"));
        }
        Consultar("SELECT RELEASE_LOCK(concat(database(), '.carrera'))");
        int guardados = 0;
        for (auto &p : terminales) {
            QVERIFY(p->waitForFinished(120000));
            const QByteArray salida = p->readAll().trimmed();
            // A terminal that crashed or returned an error fails here, with its output shown,
            // before its counts are used.
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, salida.constData());
            const QList<QByteArray> r = salida.split(' ');
            QCOMPARE(r.size(), 2);
            guardados += r.at(0).toInt();
            QCOMPARE(r.at(0).toInt() + r.at(1).toInt(), 200);
        }
        // Of the 400 attempts, 150 are stored and 250 refused. More than 150 would mean that both
        // terminals had read the same balance and paid on top of each other.
        QCOMPARE(guardados, 150);
        QCOMPARE(uno("SELECT count(*) FROM pagos_abonos"), QString("150"));
        QCOMPARE(uno("SELECT " TQ_SQL_CENTIMOS("sum(monto)") " FROM pagos_abonos").toDouble(), 150.0);
        // One less than the 150 paid: the instalment that completes the debt is not added to the
        // note's abono, as in the cases of registrar.
        if (enNota)
            QCOMPARE(uno("SELECT abono FROM notasentrega").toDouble(), 149.0);
    }

private:
    // True only for a case with a single step that names the bank, since the query it guards
    // expects one row. Being private and not a slot, it is not run as a test.
    static bool p_conBanco(const QStringList &pasos) { return pasos.size() == 1 && pasos.first().endsWith("|Mercantil"); }
};

// Gives the program its two roles: the test run, or trabajar when it is started with --terminal.
// The moc file is included after it because a class with Q_OBJECT declared in a .cpp needs its
// generated code in the same unit.
TQ_TEST_MAIN_TERMINAL(PruebaAbonos, trabajar)
#include "test_abonos.moc"
