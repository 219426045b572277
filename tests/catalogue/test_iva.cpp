/*
 * Checks that changing the IVA rate recomputes the nets of the taxed products from their prices
 * with IVA, first by calling cambioIva::aplicar and then by typing into Form_iva, and that the
 * seller percentage and price option windows store what they are given. The cases prepare their
 * rows, act, and read the result back from the database. guion answers the dialogs and records
 * their texts, so an answer has to be set before the click that raises the question. init puts the
 * rate back to 16 but leaves the products alone, which is why the price cases call sembrar
 * themselves.
 */
#include "catalogue/Form_iva.h"
#include "catalogue/Form_por_vendedor.h"
#include "catalogue/Form_precios.h"
#include "catalogue/cambio_iva.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/numeros.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

namespace {

// The position becomes the code: 116 is G0, whose net is computed by name further down, and G5 has
// to exist for the trigger in falloNoCambiaNada to fire. At 16 % the first four give round nets
// (116 / 1.16 = 100); the rest do not.
const double kPrecios[] = {116, 232, 348, 464, 9.99, 0.01, 1234567.89};

// One product per price above with that price at every level, taxed, and one exempt product.
void sembrar()
{
    soporte::vaciar({"productos"});
    int n = 0;
    // The nets start at 1, which fits none of these prices at the tested rates, so a product that
    // aplicar skipped fails the comparison instead of passing by luck.
    for (double p : kPrecios)
        Ejecutar("INSERT INTO productos (cod_producto, exento, precio, precio1, precio2, precio3, preciofinal, preciofinal2, "
                 "preciofinal3, preciofinal4, foto) VALUES (?, 'NO', 1, 1, 1, 1, ?, ?, ?, ?, '')",
                 {QString("G%1").arg(n++), p, p * 2, p * 3, p * 4});
    // Net and price with IVA are equal here, so an exempt product taxed by mistake shows up: at 16
    // % its 116 would become 100.
    Ejecutar("INSERT INTO productos (cod_producto, exento, precio, precio1, precio2, precio3, preciofinal, preciofinal2, "
             "preciofinal3, preciofinal4, foto) VALUES ('EX', 'SI', 116, 232, 348, 464, 116, 232, 348, 464, '')");
}

// One line of text per product, used to compare the whole table before and after an action.
// Seventeen significant digits tell apart two different doubles, so a change far below a cent is
// still seen.
QStringList precios()
{
    QStringList r;
    for (Recordset rs =
             Consultar("SELECT cod_producto, precio, precio1, precio2, precio3, preciofinal, preciofinal2, preciofinal3, "
                       "preciofinal4 FROM productos ORDER BY cod_producto");
         !rs.eof(); rs.MoveNext()) {
        QStringList f;
        // Column 0 is the code; it is put in front without a separator, hence the "EX116|232" form
        // looked for in netos.
        for (int i = 1; i < rs.columnas().size(); ++i)
            f << QString::number(rs.valor(i).toDouble(), 'g', 17);
        r << rs.texto("cod_producto") + f.join(u'|');
    }
    return r;
}

double porIva() { return Consultar("SELECT por_iva FROM configuracion").numero("por_iva"); }
}

// The IVA rate change and the two small price settings windows.
class PruebaIva : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    // Qt Test runs this before each test function and again for each data row, so a rate stored by
    // one row does not reach the next.
    void init()
    {
        guion.limpiar();
        Ejecutar("UPDATE configuracion SET por_iva = 16");
    }

    // Every net is the price with IVA over 1 + rate/100, unrounded, so the round trip gives back the
    // price to the cent; exempt products keep theirs; saving the same rate twice changes nothing more.
    void netos_data()
    {
        QTest::addColumn<double>("tasa");
        QTest::newRow("16") << 16.0;
        QTest::newRow("12,5") << 12.5;
        QTest::newRow("0") << 0.0;
    }
    void netos()
    {
        QFETCH(double, tasa);
        sembrar();
        cambioIva::aplicar(tasa);
        QCOMPARE(porIva(), tasa);
        const double divisor = 1 + tasa / 100;
        Recordset rs = Consultar("SELECT * FROM productos WHERE exento = 'NO' ORDER BY cod_producto");
        // Without the count, an empty result would skip the loop and pass. The exempt product is
        // outside it.
        QCOMPARE(rs.RecordCount(), int(std::size(kPrecios)));
        for (; !rs.eof(); rs.MoveNext()) {
            const char *const netos[4] = {"precio", "precio1", "precio2", "precio3"};
            const char *const finales[4] = {"preciofinal", "preciofinal2", "preciofinal3", "preciofinal4"};
            for (int i = 0; i < 4; ++i) {
                const double final = rs.numero(finales[i]);
                const double neto = rs.numero(netos[i]);
                // QCOMPARE on doubles allows a relative difference of about one in 10^12, so a net
                // rounded to cents fails: 9.99 / 1.16 is 8.61206..., not 8.61.
                QCOMPARE(neto, final / divisor);
                QCOMPARE(RedondearPar(neto * divisor, 2), final);
            }
        }
        QCOMPARE(Consultar("SELECT precio FROM productos WHERE cod_producto = 'G0'").numero("precio"), 116 / divisor);
        QVERIFY(precios().contains("EX116|232|348|464|116|232|348|464"));
        // The second run must start from the prices with IVA. Dividing the nets again would take
        // G0 from 100 to 86.2 at 16 %.
        const QStringList antes = precios();
        cambioIva::aplicar(tasa);
        QCOMPARE(precios(), antes);
    }

    // A statement refused half-way leaves the rate and every price as they were, and says so.
    void falloNoCambiaNada()
    {
        sembrar();
        const QStringList antes = precios();
        // SIGNAL makes the update of G5 fail while other products may already be rewritten, so the
        // unchanged prices below show that those rows were rolled back too.
        soporte::comoPropietario(
            "CREATE TRIGGER falla_iva BEFORE UPDATE ON productos FOR EACH ROW "
            "BEGIN IF NEW.cod_producto = 'G5' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END");
        auto w = soporte::abrirVentana<Form_iva>();
        QVERIFY(w);
        w->Text_datos[0]->setText("12,5");
        guion.responder(true);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // Dropped before the checks, because a failing QCOMPARE leaves the method at once and the
        // trigger would go on refusing updates in later cases.
        soporte::comoPropietario("DROP TRIGGER falla_iva");
        QCOMPARE(guion.textos(), (QStringList{Form_iva::preguntaCambio(16, 12.5), Form_iva::kFallo}));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QCOMPARE(porIva(), 16.0);
        QCOMPARE(precios(), antes);
    }

    // An empty box is refused, not taken for 0 %; a new rate is asked before it rewrites the taxed
    // products' nets, and a No leaves the rate and every price as they were.
    void ventanaIva_data()
    {
        const QString cambio = Form_iva::preguntaCambio(16, 12.5);
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("si");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<double>("tasa");
        QTest::newRow("coma") << "12,5" << true << QStringList{cambio, Form_iva::kExito} << 12.5;
        QTest::newRow("punto") << "12.5" << true << QStringList{cambio, Form_iva::kExito} << 12.5;
        QTest::newRow("no al cambio") << "12,5" << false << QStringList{cambio} << 16.0;
        // The scripted answer is No and success is still expected: with an unchanged rate no
        // question is asked.
        QTest::newRow("misma tasa") << "16" << false << QStringList{Form_iva::kExito} << 16.0;
        // From here on the answer is Yes, so the rate stays at 16 because the text was refused and
        // not because the user declined.
        QTest::newRow("vacio") << "" << true << QStringList{Form_iva::kVacio} << 16.0;
        QTest::newRow("blancos") << "  " << true << QStringList{Form_iva::kVacio} << 16.0;
        QTest::newRow("negativo") << "-1" << true << QStringList{Form_iva::kNegativo} << 16.0;
        QTest::newRow("letras") << "12abc" << true << QStringList{Form_iva::kNoNumero} << 16.0;
    }
    void ventanaIva()
    {
        QFETCH(QString, texto);
        QFETCH(bool, si);
        QFETCH(QStringList, mensajes);
        QFETCH(double, tasa);
        sembrar();
        Ejecutar("UPDATE configuracion SET por_iva = 16");
        // sembrar leaves the taxed nets at 1. Bringing them to 16 % first means that saving 16
        // again has nothing to change, and the comparison with antes holds for that row as well.
        cambioIva::aplicar(16);
        const QStringList antes = precios();
        auto w = soporte::abrirVentana<Form_iva>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("IMPUESTO IVA"));
        QCOMPARE(w->Text_datos[0]->text(), QString("16"));
        w->Text_datos[0]->setText(texto);
        guion.responder(si);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(guion.textos(), mensajes);
        QCOMPARE(guion.ultima().titulo, QString("Actualización de datos"));
        QCOMPARE(porIva(), tasa);
        if (tasa == 16)
            QCOMPARE(precios(), antes);
        else
            QCOMPARE(Consultar("SELECT precio FROM productos WHERE cod_producto = 'G0'").numero("precio"),
                     116 / (1 + tasa / 100));
        // the windows that read the configuration take the new rate
        QCOMPARE(ConfiguracionVigente().porIva, tasa);
        // A window opened afterwards shows the stored rate with a decimal comma: 12.5 reads "12,5"
        // and 16 reads "16".
        auto otra = soporte::abrirVentana<Form_iva>();
        QCOMPARE(otra->Text_datos[0]->text(), QString::number(tasa).replace('.', ','));
    }

    void porcentajeVendedor_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("guardado");
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("coma") << "2,5" << 2.5 << false;
        QTest::newRow("punto") << "2.5" << 2.5 << false;
        // Unlike the IVA window, an empty box is accepted here and stored as 0.
        QTest::newRow("vacio") << "" << 0.0 << false;
        QTest::newRow("letras") << "2x" << 1.0 << true;
        QTest::newRow("negativo") << "-5" << 1.0 << true;
        QTest::newRow("infinito") << "inf" << 1.0 << true;
    }
    void porcentajeVendedor()
    {
        QFETCH(QString, texto);
        QFETCH(double, guardado);
        QFETCH(bool, rechazado);
        Ejecutar("UPDATE por_vendedor SET porcentaje = 1");
        auto w = soporte::abrirVentana<Form_por_vendedor>();
        QVERIFY(w);
        QCOMPARE(w->Text_datos[0]->text(), QString("1"));
        w->Text_datos[0]->setText(texto);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        const QString rechazo = texto.startsWith('-') ? Form_por_vendedor::kNegativo : Form_por_vendedor::kNoNumero;
        QCOMPARE(guion.textos(), rechazado ? QStringList{rechazo} : QStringList{});
        Recordset r = Consultar("SELECT porcentaje FROM por_vendedor");
        // Saving has to change the existing row; a second one would make the single-row reading of
        // this table ambiguous.
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.numero("porcentaje"), guardado);
    }

    void opcionesDePrecios_data()
    {
        QTest::addColumn<int>("guardada"); // opcion stored before opening
        QTest::addColumn<QString>("marcada"); // the option selected at opening
        QTest::addColumn<QString>("elegir"); // the option the user selects; empty: none
        QTest::addColumn<int>("resultado");
        // Options 1 to 3 are stored under their own number and Option4 as 0. A value outside that
        // range, such as 7, also selects Option4 and is saved back as 0.
        QTest::newRow("semilla, PRECIO 3") << 0 << "Option4"
                                           << "Option2" << 2;
        QTest::newRow("fuera de rango") << 7 << "Option4"
                                        << "" << 0;
        QTest::newRow("PRECIO 4 guardado") << 3 << "Option3"
                                           << "Option1" << 1;
    }
    void opcionesDePrecios()
    {
        QFETCH(int, guardada);
        QFETCH(QString, marcada);
        QFETCH(QString, elegir);
        QFETCH(int, resultado);
        Ejecutar("UPDATE precios SET nombre1 = 'NORMAL', nombre2 = 'AMIGOS', nombre3 = 'NORMAL', opcion = ?", {guardada});
        auto w = soporte::abrirVentana<Form_precios>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Opciones de Precios"));
        QCOMPARE(w->Text_datos[0]->text() + w->Text_datos[1]->text() + w->Text_datos[2]->text(), QString("NORMALAMIGOSNORMAL"));
        QVERIFY(w->findChild<QRadioButton *>(marcada)->isChecked());
        // A radio button reacts to clicks on its indicator and text, so the click goes near the
        // corner; the centre of a wide button may lie past the text.
        if (!elegir.isEmpty())
            QTest::mouseClick(w->findChild<QRadioButton *>(elegir), Qt::LeftButton, {}, QPoint(4, 4));
        w->Text_datos[1]->clear();
        // Of the 32 characters typed, the first 25 are kept, which cuts the name after "PAI".
        QTest::keyClicks(w->Text_datos[1], "MAYORISTAS DE TODO EL PAIS Y MAS");
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(guion.textos(), QStringList{Form_precios::kExito});
        QCOMPARE(guion.ultima().titulo, QString("Informacion del Sistema"));
        Recordset r = Consultar("SELECT nombre2, opcion FROM precios");
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.texto("nombre2"), QString("MAYORISTAS DE TODO EL PAI"));
        QCOMPARE(r.entero("opcion"), resultado);
    }
};

TQ_TEST_MAIN(PruebaIva)
#include "test_iva.moc"
