/*
 * Drives three catalogue windows (brands, suppliers, raw materials) with simulated keys and
 * clicks, then checks the grid, the dialogue texts and the rows left in the database. Dialogue
 * answers are queued in one shared script before the button that needs them is pressed, and the
 * same object records the texts shown. Several tests change a table behind an open window to act
 * as another user. The database is created once and keeps its rows between tests, so nearly every
 * test first resets the table it counts on, while the session and the script are reset before each
 * run.
 */
#include "catalogue/Form_Marcas.h"
#include "catalogue/Form_ProductosFabrica.h"
#include "catalogue/Form_proveedores.h"
#include "core/configuracion.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/numeros.h"
#include "core/sesion.h"
#include "core/usuarios/niveles_usuario.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <memory>

using B = EditorRegistros::Boton;
using soporte::columnaGrid;
using soporte::elegirFila;
using soporte::pulsar;

namespace {
// These texts are compared with the dialogues character by character, so spelling, capitals and
// the leading space in kRequeridos all count.
const QString kGuardado = QStringLiteral("Los datos fueron almacenados satisfactoriamente");
const QString kModificado = QStringLiteral("Los datos fueron Modificados satisfactoriamente");
const QString kRequeridos = QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte");

// Gives one string per row with the column values joined by '|'; a NULL shows as nothing between
// the bars. Rows come in the order of the query, so a query that can return several needs its own
// ORDER BY.
QStringList filas(const QString &sql)
{
    QStringList r;
    for (Recordset rs = Consultar(sql); !rs.eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.columnas().size(); ++i)
            f << rs.valor(i).toString();
        r << f.join(u'|');
    }
    return r;
}
// Compares the box's background colour with the one used for required fields, which is how tests
// see that a field was flagged.
bool amarillo(QWidget *w) { return w->palette().color(QPalette::Base) == kColorRequerido; }
// Replaces the content of a box. A line edit is cleared and then typed key by key, so typing
// signals, length limits and validators take part; a multi-line box gets its text in one go. Any
// other widget is left alone without an error.
void escribir(QWidget *w, const QString &t)
{
    if (auto *l = qobject_cast<QLineEdit *>(w)) {
        l->clear();
        QTest::keyClicks(l, t);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(t);
    }
}
}

// Brands, suppliers and raw materials driven as a user would.
class PruebaRegistros : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

private Q_SLOTS:
    void initTestCase()
    {
        // The database must be up before the configuration is read from it.
        soporte::iniciarBaseDatos();
        AbrirConfiguracion();
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    // Qt Test calls this before every test function and every data row. Without it, old dialogues
    // would show up in the exact list comparisons, and the seller level set by the last test could
    // leak into another.
    void init()
    {
        guion.limpiar();
        reiniciarSesion();
        sesion().NivelUsuario = codigos::nivel::Administrador;
    }

    // ---- brands

    void marcasBuscarElegirYNavegar()
    {
        auto w = soporte::abrirVentana<Form_Marcas>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Marcas"));
        QVERIFY(w->Text_datos[0]->isEnabled());
        QVERIFY(!w->boton(B::Buscar)->isVisible());
        // These three brands are the ones the database starts with. Qt Test runs slots in
        // declaration order, so this test has to stay ahead of the next one, which empties the
        // table.
        QCOMPARE(columnaGrid(w->DataGrid1, 1), QStringList({"MARCA 1", "MARCA 2", "NINGUNA"}));
        QVERIFY(w->DataGrid1->isColumnHidden(0));

        QTest::keyClicks(w->Text_Buscar, "MAR");
        QCOMPARE(columnaGrid(w->DataGrid1, 1), QStringList({"MARCA 1", "MARCA 2"}));
        // Enter in the search box picks the first brand of the narrowed list, here MARCA 1 out of
        // two matches.
        QTest::keyClick(w->Text_Buscar, Qt::Key_Return);
        QCOMPARE(w->Text_datos[0]->text(), QString("MARCA 1"));
        QVERIFY(w->boton(B::Eliminar)->isEnabled());
        // the brand set is that one brand: next keeps it
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("MARCA 1"));

        w->Text_Buscar->clear();
        QCOMPARE(columnaGrid(w->DataGrid1, 1).size(), 3);
        QTest::mouseClick(w->boton_last, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("NINGUNA"));
        // Next on the last brand stays there instead of wrapping to the first or going blank.
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("NINGUNA"));
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("MARCA 1"));
    }

    // A new brand takes the next brand code, read when it is saved; an empty name is refused.
    void marcasNuevaConSiguienteCodigo()
    {
        soporte::vaciar({"marcas"});
        // Codes 0 and 4 leave a gap, so the test can tell "highest code plus one" from "number of
        // rows" or "first free code".
        Ejecutar("INSERT INTO marcas (marca, id_marca) VALUES ('NINGUNA', 0), ('VIEJA', 4)");
        auto w = soporte::abrirVentana<Form_Marcas>();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        // Saving with no name is refused, but the window stays in entry mode: the name is typed
        // further down without pressing Nuevo again.
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{kRequeridos});
        QVERIFY(amarillo(w->Text_datos[0]));

        // another terminal adds a brand after the window opened
        Ejecutar("INSERT INTO marcas (marca, id_marca) VALUES ('OTRA', 7)");
        guion.limpiar();
        QTest::keyClicks(w->Text_datos[0], "ACME");
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{kGuardado});
        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->Text_datos[0], "ACME");
        pulsar(*w, B::Guardar); // the same name twice is two brands
        // The highest code was 4 when the window opened and 7 when ACME was saved. Getting 8 and
        // then 9 shows the code is worked out at each save.
        QCOMPARE(filas("SELECT marca, id_marca FROM marcas ORDER BY id_marca"),
                 QStringList({"NINGUNA|0", "VIEJA|4", "OTRA|7", "ACME|8", "ACME|9"}));
        QVERIFY(!w->Text_datos[0]->isEnabled());

        // a pick shows the brand with delete and cancel on; delete removes that brand alone
        const int fila = columnaGrid(w->DataGrid1, 1).indexOf("OTRA");
        elegirFila(w->DataGrid1, fila);
        QCOMPARE(w->Text_datos[0]->text(), QString("OTRA"));
        QVERIFY(w->boton(B::Eliminar)->isEnabled());
        QVERIFY(w->boton(B::Cancelar)->isEnabled());
        // The yes has to be queued first, because the confirmation appears while the click is
        // still being handled.
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(filas("SELECT marca FROM marcas ORDER BY id_marca"), QStringList({"NINGUNA", "VIEJA", "ACME", "ACME"}));
        // The grid is ordered by name, while the query above is ordered by code, hence the two
        // different sequences for the same four brands.
        QCOMPARE(columnaGrid(w->DataGrid1, 1), QStringList({"ACME", "ACME", "NINGUNA", "VIEJA"}));
    }

    // ---- suppliers

    void proveedoresGuardar_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("guardado"); // the code stored, or empty
        // The blanks around the code are cut off before storing, so "  P7 " becomes "P7".
        QTest::newRow("blancos alrededor") << "  P7 "
                                           << "Harinas" << kGuardado << "Información del Sistema"
                                           << "P7";
        // Three blanks count as an empty code once trimmed. This case has its own message and does
        // not use the general one for required fields.
        QTest::newRow("codigo vacio") << "   "
                                      << "Harinas" << Form_proveedores::kCodigoVacio << "Verficar"
                                      << "";
        // X01, the supplier that the test leaves in the table, already has this name; the code P8
        // is free, so only the name can cause the refusal.
        QTest::newRow("nombre repetido") << "P8"
                                         << "TARV QUEN SISTEMAS" << Form_proveedores::kNombreRepetido << "Verficar"
                                         << "";
        QTest::newRow("codigo repetido") << "X01"
                                         << "Otro" << Form_proveedores::kCodigoRepetido << "Verficar"
                                         << "";
        // The title has no accent here but has one in the successful case, which is why each row
        // carries its own title.
        QTest::newRow("nombre vacio") << "P9"
                                      << "" << kRequeridos << "Informacion del Sistema"
                                      << "";
    }
    void proveedoresGuardar()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        QFETCH(QString, guardado);
        // Runs again for each data row: it removes what the previous row stored and keeps X01,
        // which the two duplicate cases need.
        Ejecutar("DELETE FROM proveedores WHERE cod_proveedor <> 'X01'");
        auto w = soporte::abrirVentana<Form_proveedores>();
        QVERIFY(w);
        // The search panel covers the window on opening, and Nuevo hides it to reach the entry
        // fields.
        QVERIFY(w->FrameReja->isVisible());
        pulsar(*w, B::Nuevo);
        QVERIFY(!w->FrameReja->isVisible());
        QTest::keyClicks(w->campo(0), codigo);
        QTest::keyClicks(w->campo(1), nombre);
        QTest::keyClicks(w->campo(6), "J-12345678-90123456");
        // 19 characters are typed and the box keeps the first 15, so the stored value is cut while
        // typing and not by the database.
        QCOMPARE(w->campo(6)->text(), QString("J-12345678-9012")); // the column holds 15
        pulsar(*w, B::Guardar);
        // Comparing the whole list also proves that no second dialogue appeared.
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(guion.ultima().titulo, titulo);
        // For a refused row the expected list is empty: a message alone is not enough, nothing may
        // have been written.
        QCOMPARE(filas("SELECT cod_proveedor, rif FROM proveedores WHERE cod_proveedor <> 'X01'"),
                 guardado.isEmpty() ? QStringList{} : QStringList{guardado + "|J-12345678-9012"});
        // Only the field that is really missing turns yellow: the code P9 was filled in, the name
        // was not.
        if (mensaje == kRequeridos) {
            QVERIFY(!amarillo(w->Text_datos[0]));
            QVERIFY(amarillo(w->Text_datos[1]));
        }
    }

    // Modificar and Eliminar act on the supplier shown, whatever code is typed over it afterwards.
    void proveedoresBuscarModificarEliminar()
    {
        Ejecutar("DELETE FROM proveedores WHERE cod_proveedor <> 'X01'");
        Ejecutar("INSERT INTO proveedores (cod_proveedor, nombre_proveedor, rif) VALUES ('P1', 'Alimentos', 'J-111'), "
                 "('P2', 'Bebidas', 'J-222')");
        auto w = soporte::abrirVentana<Form_proveedores>();
        QVERIFY(w);
        // The grid starts empty and is filled by Buscar, unlike the brands window, which lists its
        // rows on opening.
        QCOMPARE(w->DataGrid1->model()->rowCount(), 0);
        pulsar(*w, B::Buscar);
        QCOMPARE(columnaGrid(w->DataGrid1, 2), QStringList({"Alimentos", "Bebidas", "TARV QUEN SISTEMAS"}));
        w->BuscarPor->setCurrentText("RIF");
        // The search matches inside the value: "22" finds J-222.
        QTest::keyClicks(w->Text2, "22");
        QCOMPARE(columnaGrid(w->DataGrid1, 0), QStringList{"P2"});
        w->BuscarPor->setCurrentText("PROVEEDOR");
        w->Text2->clear();
        // Capitals do not matter here: "ali" finds Alimentos.
        QTest::keyClicks(w->Text2, "ali");
        QCOMPARE(columnaGrid(w->DataGrid1, 0), QStringList{"P1"});
        elegirFila(w->DataGrid1, 0);
        QVERIFY(!w->FrameReja->isVisible());
        QCOMPARE(w->campo(1)->text(), QString("Alimentos"));
        QVERIFY(w->boton(B::Modificar)->isEnabled());

        // P2 is the code of another existing supplier. If the update used the code in the box, it
        // would overwrite Bebidas instead of P1.
        escribir(w->campo(0), "P2");
        escribir(w->campo(1), "Alimentos del Sur");
        escribir(w->Text_datos[4], "Calle 1");
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList{kModificado});
        // P1 keeps its code although P2 was typed over it, and P2 is untouched; its address is
        // NULL, so nothing follows the last bar.
        QCOMPARE(filas("SELECT cod_proveedor, nombre_proveedor, direccion FROM proveedores WHERE cod_proveedor IN ('P1','P2') "
                       "ORDER BY cod_proveedor"),
                 QStringList({"P1|Alimentos del Sur|Calle 1", "P2|Bebidas|"}));

        // a supplier deleted elsewhere after it was shown: no success for a change that matched nothing
        pulsar(*w, B::Buscar);
        // Row 1 is P2 only because Buscar listed everyone again; with the earlier "ali" still
        // applied, P1 would be alone in the grid.
        elegirFila(w->DataGrid1, 1);
        QCOMPARE(w->campo(0)->text(), QString("P2"));
        Ejecutar("DELETE FROM proveedores WHERE cod_proveedor = 'P2'");
        guion.limpiar();
        pulsar(*w, B::Modificar);
        QVERIFY(!guion.vio(kModificado));

        pulsar(*w, B::Buscar);
        elegirFila(w->DataGrid1, 0);
        // P1 is on screen with X01 typed over its code. The delete must remove P1, so X01 is the
        // one left at the end.
        escribir(w->campo(0), "X01");
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(filas("SELECT cod_proveedor FROM proveedores ORDER BY cod_proveedor"), QStringList{"X01"});
    }

    // ---- raw materials

    void materiaPrimaCostoFinal_data()
    {
        QTest::addColumn<QString>("exento");
        QTest::addColumn<bool>("conEnter");
        QTest::addColumn<double>("costof");
        // With tax at 16, a taxed cost of 100 gives 100 + 16 = 116.
        QTest::newRow("gravada, con Enter") << "NO" << true << 116.0;
        // Without Enter the final cost is not worked out on screen beforehand, so saving has to do
        // it and reach the same 116.
        QTest::newRow("gravada, sin Enter") << "NO" << false << 116.0;
        QTest::newRow("exenta") << "SI" << true << 100.0;
        // Only the exact text "NO" adds tax. Lower-case "no" is stored as typed and the cost stays
        // at 100.
        QTest::newRow("otro texto") << "no" << false << 100.0;
    }
    void materiaPrimaCostoFinal()
    {
        QFETCH(QString, exento);
        QFETCH(bool, conEnter);
        QFETCH(double, costof);
        soporte::vaciar({"productos_fabrica"});
        // The rate is read into memory by AbrirConfiguracion, so the table must be changed first
        // and the window opened last.
        Ejecutar("UPDATE configuracion SET por_iva = 16");
        AbrirConfiguracion();
        auto w = soporte::abrirVentana<Form_ProductosFabrica>();
        QVERIFY(w);
        QCOMPARE(w->Combo_exento->currentText(), QString("SI"));
        QVERIFY(!w->Text_datos[0]->isEnabled());
        QVERIFY(!w->Command2->isEnabled());
        pulsar(*w, B::Nuevo);
        QCOMPARE(w->campo(3)->text(), QString("0"));
        QTest::keyClicks(w->campo(0), "  A1 ");
        QTest::keyClicks(w->campo(1), "Harina");
        // The description fills itself with the name as it is typed.
        QCOMPARE(w->Text_descripcion->toPlainText(), QString("Harina"));
        w->Combo_exento->setCurrentText(exento);
        // The box already holds "0", so it is cleared before typing; otherwise the digits would be
        // added to that zero.
        escribir(w->campo(3), "100");
        if (conEnter) {
            QTest::keyClick(w->campo(3), Qt::Key_Return);
            QCOMPARE(w->campo(6)->text(), QString::number(costof));
        }
        // A decimal comma is typed and 12.5 is stored; the minimum quantity left empty below is
        // stored as 0.
        escribir(w->campo(4), "12,5");
        escribir(w->campo(5), "");
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{kGuardado});
        QCOMPARE(filas("SELECT cod_productof, nombre, descripcion, costo, cantidad, cantidad_min, exento, costof FROM "
                       "productos_fabrica"),
                 QStringList{QString("A1|Harina|Harina|100|12.5|0|%1|%2").arg(exento).arg(costof)});
    }

    void materiaPrimaRechazos_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("costo");
        QTest::addColumn<QString>("mensaje");
        // Bit i stands for Text_datos[i]. 0b0111 expects the first three fields yellow and the
        // fourth, the cost, plain because it holds 5.
        QTest::addColumn<int>("amarillos"); // fields 0..3 as bits
        QTest::addColumn<QString>("cantidad");
        // The leading blank is trimmed before the comparison, so " A1" clashes with the stored A1.
        QTest::newRow("codigo guardado") << " A1"
                                         << "Otra"
                                         << "5" << Form_ProductosFabrica::kDuplicado << 0 << "";
        // B2 is inserted after the window opens, so the duplicate is only found if the check goes
        // to the database and not to the rows loaded at the start.
        QTest::newRow("codigo de otra conexion") << "B2"
                                                 << "Otra"
                                                 << "5" << Form_ProductosFabrica::kDuplicado << 0 << "";
        QTest::newRow("vacios") << ""
                                << ""
                                << "5" << kRequeridos << 0b0111 << "";
        // An empty cost is refused with the general save failure text, and no field turns yellow.
        QTest::newRow("costo vacio") << "C3"
                                     << "Otra"
                                     << "" << QString(textosEditor::FalloGuardar) << 0 << "";
        // a number box reads its whole text and names itself when it refuses it
        const auto rechazo = [](const char *t, const char *caja) {
            // Builds the expected text with the shared number functions, so these rows check which
            // box is named and which text is rejected, not the wording itself.
            return MensajeNumero(LeerTecleado(QString::fromLatin1(t), rango::NoNegativo), QString::fromUtf8(caja),
                                 rango::NoNegativo);
        };
        QTest::newRow("costo no numerico") << "C3"
                                           << "Otra"
                                           << "abc" << rechazo("abc", "Costo") << 0 << "";
        QTest::newRow("costo negativo") << "C3"
                                        << "Otra"
                                        << "-5" << rechazo("-5", "Costo") << 0 << "";
        QTest::newRow("cantidad con letras") << "C3"
                                             << "Otra"
                                             << "5" << rechazo("12abc", "Cantidad") << 0 << "12abc";
        QTest::newRow("cantidad negativa") << "C3"
                                           << "Otra"
                                           << "5" << rechazo("-5", "Cantidad") << 0 << "-5";
        // 1e309 is beyond the largest double (about 1.8e308), so it reads as infinity and must be
        // refused even though it looks like a number.
        QTest::newRow("cantidad infinita") << "C3"
                                           << "Otra"
                                           << "5" << rechazo("1e309", "Cantidad") << 0 << "1e309";
        // Codes are case sensitive: "a1" is a different raw material from "A1" and is saved.
        QTest::newRow("otras mayusculas") << "a1"
                                          << "Otra"
                                          << "5" << kGuardado << 0 << "";
    }
    void materiaPrimaRechazos()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(QString, costo);
        QFETCH(QString, mensaje);
        QFETCH(int, amarillos);
        QFETCH(QString, cantidad);
        soporte::vaciar({"productos_fabrica"});
        Ejecutar("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion) VALUES ('A1', 'Harina', 'Harina')");
        auto w = soporte::abrirVentana<Form_ProductosFabrica>();
        QVERIFY(w);
        Ejecutar("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion) VALUES ('B2', 'Azucar', 'Azucar')");
        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->campo(0), codigo);
        QTest::keyClicks(w->campo(1), nombre);
        escribir(w->campo(3), costo);
        // Puts the whole text in at once, as a paste would, instead of key by key.
        w->campo(4)->insert(cantidad);
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{mensaje});
        for (int i = 0; i < 4; ++i)
            QCOMPARE(amarillo(w->Text_datos[i]), bool(amarillos & (1 << i)));
        // A1 and B2 make two rows; only the accepted case adds a third.
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM productos_fabrica").entero("n"), mensaje == kGuardado ? 3 : 2);
        // After a refusal the entry can still be corrected and saved without starting again.
        if (mensaje != kGuardado)
            QVERIFY(w->boton(B::Guardar)->isEnabled());
    }

    // Buscar compares codes as typed; navigation stops at the ends; a change never touches the code;
    // the list narrows by description and its pick shows the raw material on "DATOS".
    void materiaPrimaBuscarNavegarYLista()
    {
        soporte::vaciar({"productos_fabrica"});
        Ejecutar("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion, costo, cantidad, exento, costof) VALUES "
                 "('A1', 'Harina', 'HARINA DE TRIGO', 1234.5, 3, 'NO', 10), ('B2', 'Azucar', 'azucar', 2, 1, 'SI', 2)");
        auto w = soporte::abrirVentana<Form_ProductosFabrica>();
        QVERIFY(w);
        // Ordered by description without regard to capitals: "azucar" comes before "HARINA DE
        // TRIGO", whereas plain byte order would put the capitals first.
        QCOMPARE(columnaGrid(w->DataGrid1, 0), QStringList({"B2", "A1"}));
        QCOMPARE(columnaGrid(w->DataGrid1, 2), QStringList({"2,00", "1.234,50"}));

        // Unlike saving, searching does not trim, so " A1" finds nothing. The answer is queued
        // before the click because the prompt opens during it.
        guion.escribir(" A1");
        pulsar(*w, B::Buscar);
        QCOMPARE(guion.textos(), QStringList({"INGRESE EL CODIGO DEL PRODUCTO", Form_ProductosFabrica::kNoEncontrado}));
        QCOMPARE(guion.llamadas().at(0).titulo, QString("PRODUCTOS"));
        QCOMPARE(guion.ultima().titulo, QString("Productos"));
        guion.escribir("A1");
        pulsar(*w, B::Buscar);
        QCOMPARE(w->campo(3)->text(), QString("1.234,50"));
        QCOMPARE(w->Combo_exento->currentText(), QString("NO"));
        QVERIFY(w->boton(B::Modificar)->isEnabled());

        // First and last follow the code, A1 to B2, which is the reverse of the grid's order by
        // description.
        QTest::mouseClick(w->boton_last, Qt::LeftButton);
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->campo(0)->text(), QString("B2"));
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        QTest::mouseClick(w->boton_previous, Qt::LeftButton);
        QCOMPARE(w->campo(0)->text(), QString("A1"));
        QVERIFY(w->boton(B::Eliminar)->isEnabled());

        escribir(w->campo(0), "ZZ");
        escribir(w->campo(4), "7,5");
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.ultima().texto, kModificado);
        // ZZ was typed over the code but the row is still A1. Its final cost stays at 10, so
        // changing only the quantity does not recalculate it.
        QCOMPARE(filas("SELECT cod_productof, cantidad, costof FROM productos_fabrica ORDER BY cod_productof"),
                 QStringList({"A1|7.5|10", "B2|1|2"}));

        w->SSTab1->setCurrentIndex(1);
        QTest::keyClicks(w->Text_Busqueda, "harina");
        QCOMPARE(columnaGrid(w->DataGrid1, 0), QStringList{"A1"});
        elegirFila(w->DataGrid1, 0);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->campo(1)->text(), QString("Harina"));
        QVERIFY(w->boton(B::Eliminar)->isEnabled());

        // one added elsewhere after opening is listed but cannot be shown
        Ejecutar("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion) VALUES ('C3', 'Sal', 'harina nueva')");
        w->SSTab1->setCurrentIndex(1);
        // A blank typed and erased leaves the same search text but makes the list query again,
        // which brings in C3.
        QTest::keyClick(w->Text_Busqueda, Qt::Key_Space);
        QTest::keyClick(w->Text_Busqueda, Qt::Key_Backspace);
        QCOMPARE(columnaGrid(w->DataGrid1, 0), QStringList({"A1", "C3"}));
        guion.limpiar();
        // The list is read afresh, but the records that can be shown were loaded on opening and do
        // not include C3. The pick is refused and the list tab stays in front.
        elegirFila(w->DataGrid1, 1);
        QCOMPARE(guion.textos(), QStringList{Form_ProductosFabrica::kNoExiste});
        QCOMPARE(w->SSTab1->currentIndex(), 1);
    }

    // Two users on one raw material: each one's change stays; the stock moves by what was typed here,
    // so what a production used meanwhile stays used, and the user is told what was stored.
    void materiaPrimaMientrasOtroEdita_data()
    {
        // Holds the SET part of the UPDATE that the other user runs while the record is on screen
        // here.
        QTest::addColumn<QString>("alla");
        QTest::addColumn<int>("caja"); // the box changed here
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("aviso");
        // Only the name was changed here, so only the name may be written; saving every box would
        // put the old cost of 1234.5 back over 99.
        QTest::newRow("allá el costo, aquí el nombre") << "costo = 99" << 1 << "Harina fina"
                                                       << "Harina fina|99|3"
                                                       << "";
        QTest::newRow("allá se usó, aquí el nombre") << "cantidad = 1" << 1 << "Harina fina"
                                                     << "Harina fina|1234.5|1"
                                                     << "";
        // The quantity on screen was 3 and 7.5 was typed, a change of +4.5. The other user left 1,
        // so 1 + 4.5 = 5.5 is stored, and a second dialogue explains why it is not 7.5.
        QTest::newRow("allá se usó, aquí la cantidad")
            << "cantidad = 1" << 4 << "7,5"
            << "Harina|1234.5|5.5"
            << QString::fromUtf8("Cantidad: se guardó 5,5, no 7,5. Mientras la materia prima estaba en pantalla (con 3), otra "
                                 "caja la movió; su cambio de +4,5 se sumó a lo que había, para no devolver lo usado.");
    }
    void materiaPrimaMientrasOtroEdita()
    {
        QFETCH(QString, alla);
        QFETCH(int, caja);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        QFETCH(QString, aviso);
        soporte::vaciar({"productos_fabrica"});
        Ejecutar("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion, costo, cantidad, exento, costof) VALUES "
                 "('A1', 'Harina', 'HARINA DE TRIGO', 1234.5, 3, 'NO', 10)");
        auto w = soporte::abrirVentana<Form_ProductosFabrica>();
        QVERIFY(w);
        guion.escribir("A1");
        pulsar(*w, B::Buscar);
        QCOMPARE(w->campo(1)->text(), QString("Harina"));
        // Must run after the record is shown and before Modificar, so that the window is working
        // from outdated values.
        EjecutarAux(QStringLiteral("UPDATE productos_fabrica SET %1 WHERE cod_productof = 'A1'").arg(alla));
        escribir(w->campo(caja), tecleado);
        guion.limpiar();
        pulsar(*w, B::Modificar);
        // The success text comes first; the notice about the adjusted stock, if there is one,
        // follows it as the second dialogue.
        QCOMPARE(guion.llamadas().first().texto, kModificado);
        QCOMPARE(filas("SELECT nombre, costo, cantidad FROM productos_fabrica"), QStringList{queda});
        QCOMPARE(guion.llamadas().size(), aviso.isEmpty() ? 1 : 2);
        if (!aviso.isEmpty())
            QCOMPARE(guion.ultima().texto, aviso);
    }

    // A seller is refused where these registers write.
    void vendedorNoEscribe()
    {
        sesion().NivelUsuario = codigos::nivel::Vendedor;
        // Counted beforehand instead of assumed, since earlier tests have changed the brands.
        const int marcas = Consultar("SELECT COUNT(*) AS n FROM marcas").entero("n");
        auto m = soporte::abrirVentana<Form_Marcas>();
        QVERIFY(m);
        pulsar(*m, B::Nuevo);
        QTest::keyClicks(m->Text_datos[0], "NUEVA");
        pulsar(*m, B::Guardar);
        // A seller can open the window and fill it in; the refusal comes at Guardar, and the row
        // count below confirms nothing was written.
        QCOMPARE(guion.textos(), QStringList{nivelesUsuario::kCambioDenegado});
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM marcas").entero("n"), marcas);

        guion.limpiar();
        auto p = soporte::abrirVentana<Form_proveedores>();
        QVERIFY(p);
        pulsar(*p, B::Nuevo);
        QTest::keyClicks(p->campo(0), "V1");
        QTest::keyClicks(p->campo(1), "Vendido");
        pulsar(*p, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{nivelesUsuario::kCambioDenegado});

        guion.limpiar();
        soporte::vaciar({"productos_fabrica"});
        Ejecutar("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion) VALUES ('A1', 'Harina', 'Harina')");
        auto f = soporte::abrirVentana<Form_ProductosFabrica>();
        QVERIFY(f);
        // Shows A1 first, so that Eliminar has a record to act on.
        QTest::mouseClick(f->boton_first, Qt::LeftButton);
        // Even with a yes waiting for a confirmation, the refusal is the only text recorded and
        // the row survives.
        guion.responder(true);
        pulsar(*f, B::Eliminar);
        QCOMPARE(guion.textos(), QStringList{nivelesUsuario::kCambioDenegado});
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM productos_fabrica").entero("n"), 1);
    }
};

// The test class is declared in this .cpp, so its moc output has to be included after it; without
// that the Q_OBJECT code would not link.
TQ_TEST_MAIN(PruebaRegistros)
#include "test_registros.moc"
