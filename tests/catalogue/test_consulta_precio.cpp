/*
 * Drives the price lookup window over one fixed catalogue, by code, by description, by family and
 * by a pick in the grid, and reads the results from its labels and its list model. initTestCase()
 * loads the products once and the tests never alter them; they change only the configuration row,
 * which init() puts back before each test. init() also closes the window left by the previous test
 * and opens another, so w is valid only for the test in progress. Dialogs are recorded by m_guion,
 * and an empty record means that the lookup stayed silent.
 */
#include "catalogue/Form_consultaprecio.h"
#include "core/datos/conexiones.h"
#include "core/modelo_recordset.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/imagen_png.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace {
// The quantity 7, the location "A-3" and the name "N " plus the code are the same for every
// product, and porCodigo() expects exactly these. Changing them here means changing the checks
// there.
void producto(const QString &codigo, const QString &descripcion, double precio, const QString &exento, int familia = 1,
              const QByteArray &foto = {})
{
    Ejecutar(QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, cantidad, exento, "
                            "cod_categoria, ubicacion, foto) VALUES (?, ?, ?, ?, 7, ?, ?, 'A-3', ?)"),
             {codigo, QString(QStringLiteral("N ") + codigo), descripcion, precio, exento, familia, foto});
}

// Objects released with deleteLater() are normally destroyed only once control is back in the
// event loop. This delivers those deletions at once, for all objects.
void procesarCierres() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
}

class PruebaConsultaPrecio : public QObject
{
    Q_OBJECT
    std::unique_ptr<GuionDialogos> m_guion;
    // Not owned here: init() sets it before each test, and nothing in this class deletes it.
    Form_consultaprecio *w = nullptr;

    // Replaces the whole code and presses Enter, so that consecutive calls do not join their
    // codes.
    void escanear(const QString &codigo)
    {
        w->Text_codigo->setText(codigo);
        QTest::keyClick(w->Text_codigo, Qt::Key_Return);
    }
    QString moneda(double v) const { return QLocale().toCurrencyString(v); }

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        soporte::vaciar({QStringLiteral("productos"), QStringLiteral("categoria")});
        // The names hold SQL wildcards on purpose: taken as a LIKE pattern, "V%RES" would match
        // "VIVERES" as well.
        Ejecutar(QStringLiteral("INSERT INTO categoria (cod_categoria, categoria) VALUES (1, 'VIVERES'), (2, 'VIVERES_2'), "
                                "(3, 'V%RES')"));
        producto(QStringLiteral("750100"), QStringLiteral("arroz blanco"), 10, QStringLiteral("NO"), 1, pngDeColor(Qt::red, 4));
        producto(QStringLiteral("750200"), QStringLiteral("ARROZ INTEGRAL"), 10, QStringLiteral("SI"), 2);
        // Spelled "no" in lower case for a row of porCodigo(): IVA is added for "NO" but not for
        // this spelling.
        producto(QStringLiteral("750300"), QStringLiteral("harina 100% maiz"), 10, QStringLiteral("no"), 3);
        // Codes "90000" to "90249". With the three products above they make 253, more than the 200
        // rows of the list's first page.
        for (int i = 0; i < 250; ++i)
            producto(QStringLiteral("9%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("relleno %1").arg(i), 1,
                     QStringLiteral("NO"), 1);
    }
    void cleanupTestCase()
    {
        // Windows are closed first, so that none is left open on a database that has gone.
        ventanas::cerrarTodas();
        soporte::terminarBaseDatos();
    }
    // Without this, init() would construct the new recorder while the old one still existed, since
    // an assignment builds the new object before it releases the old.
    void cleanup() { m_guion.reset(); }
    void init()
    {
        m_guion = std::make_unique<GuionDialogos>();
        // porCodigo() and tasaCambiada() overwrite these values, and the expected prices of the
        // other tests rest on them.
        Ejecutar(QStringLiteral("UPDATE configuracion SET por_iva = 16, valor_divisa = 36.53, modo_venta = 1"));
        if (QWidget *v = ventanas::abierta(QStringLiteral("Form_consultaprecio")))
            v->close();
        // Closing alone may leave the old window waiting for its deletion when the next one is
        // opened.
        procesarCierres();
        w = ventanas::mostrar<Form_consultaprecio>(QStringLiteral("Form_consultaprecio"));
        // A failed check in init() makes Qt Test skip the test function, so the tests use w
        // without checking it.
        QVERIFY(w && w->isWindow());
    }

    void porCodigo_data()
    {
        QTest::addColumn<int>("modoVenta"); // the catalogue: 1 in dollars, 0 in local money
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("precioDivisa");
        QTest::addColumn<double>("precioLocal");
        // 10 x 1.16 = 11.60 dollars, and 11.60 x 36.53 = 423.748 in local money. The exempt
        // products skip the first step: 10 x 36.53 = 365.3.
        QTest::newRow("gravado: 10 con IVA 16") << 1 << "750100"
                                                << "$11,60" << 423.748;
        QTest::newRow("exento") << 1 << "750200"
                                << "$10,00" << 365.3;
        QTest::newRow("exento en minúsculas: no lleva IVA") << 1 << "750300"
                                                            << "$10,00" << 365.3;
        QTest::newRow("con blancos alrededor") << 1 << "  750100 "
                                               << "$11,60" << 423.748;
        // a catalogue in local money: the price charged, and its dollars at the rate (never the price
        // times the rate)
        QTest::newRow("catálogo en bolívares, gravado") << 0 << "750100"
                                                        << "$0,32" << 11.6;
        // Here the dollars come from a division: 10 / 36.53 = 0.27, and for the taxed product
        // above 11.60 / 36.53 = 0.32.
        QTest::newRow("catálogo en bolívares, exento") << 0 << "750200"
                                                       << "$0,27" << 10.0;
    }
    void porCodigo()
    {
        QFETCH(int, modoVenta);
        QFETCH(QString, codigo);
        QFETCH(QString, precioDivisa);
        QFETCH(double, precioLocal);
        Ejecutar(QStringLiteral("UPDATE configuracion SET modo_venta = ?"), {modoVenta});
        escanear(codigo);
        QCOMPARE(w->Text_PrecioDS->text(), precioDivisa);
        QCOMPARE(w->Text_Precio->text(), moneda(precioLocal));
        // The blanks are dropped for the search only; the field keeps them, as the check on
        // Text_codigo below shows.
        QCOMPARE(w->text_producto->text(), QStringLiteral("N ") + codigo.trimmed());
        QCOMPARE(w->Text_cantidad->text(), QStringLiteral("7"));
        QCOMPARE(w->Text_Ubicacion->text(), QStringLiteral("A-3"));
        QCOMPARE(w->Text_codigo->text(), codigo); // the code stays for a second Enter
        QVERIFY(m_guion->llamadas().isEmpty());
    }

    void fotoYNoEncontrado()
    {
        escanear(QStringLiteral("750100"));
        QVERIFY(!w->Image_foto->pixmap().isNull());
        escanear(QStringLiteral("750200"));
        // This product has no photo, so the picture of the one before it must be cleared.
        QVERIFY(w->Image_foto->pixmap().isNull());
        escanear(QStringLiteral("no-existe"));
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Producto no encontrado"));
        QCOMPARE(m_guion->ultima().titulo, QStringLiteral("busqueda de precios"));
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Informacion);
        // A failed lookup empties all the labels, so that the price of the previous product is not
        // taken for this one's.
        for (QLabel *l :
             {w->text_producto, w->text_descripcion, w->Text_Precio, w->Text_PrecioDS, w->Text_cantidad, w->Text_Ubicacion})
            QVERIFY(l->text().isEmpty());
        m_guion->limpiar();
        // Enter on an empty field is ignored: it does not even report a product not found.
        w->Text_codigo->clear();
        QTest::keyClick(w->Text_codigo, Qt::Key_Return);
        QVERIFY(m_guion->llamadas().isEmpty());
    }

    // The configuration is read at each lookup; without a usable rate the local price stays empty.
    void tasaCambiada()
    {
        escanear(QStringLiteral("750200"));
        QCOMPARE(w->Text_Precio->text(), moneda(365.3));
        Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = 40, por_iva = 12.5"));
        escanear(QStringLiteral("750100"));
        // 10 x 1.125 = 11.25 dollars, and 11.25 x 40 = 450 in local money.
        QCOMPARE(w->Text_PrecioDS->text(), QStringLiteral("$11,25"));
        QCOMPARE(w->Text_Precio->text(), moneda(450));
        Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = 0"));
        escanear(QStringLiteral("750100"));
        QCOMPARE(w->Text_Precio->text(), QString());
    }

    void lista()
    {
        auto *m = qobject_cast<ModeloRecordset *>(w->DataGrid1->model());
        QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" NOMBRE DEL PRODUCTO "));
        // every product, read a page at a time
        QCOMPARE(m->rowCount(), 200);
        QVERIFY(m->canFetchMore({}));
        m->fetchMore({});
        // The second page brings the remaining 53 rows and ends the list.
        QCOMPARE(m->rowCount(), 253);
        QVERIFY(!m->canFetchMore({}));

        // by description only, as typed or in capitals; "%" typed matches itself
        QTest::keyClicks(w->Text2, QStringLiteral("arroz"));
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->valor(1, QStringLiteral("cod_producto")).toString(), QStringLiteral("750200"));
        w->Text2->clear();
        // Only "harina 100% maiz" holds this text. As a wildcard the "%" would also let in fillers
        // with a zero, such as "relleno 10".
        QTest::keyClicks(w->Text2, QStringLiteral("0%"));
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->valor(0, QStringLiteral("cod_producto")).toString(), QStringLiteral("750300"));
        w->Text2->clear();
        // The code of an existing product finds nothing, because codes are not searched here.
        QTest::keyClicks(w->Text2, QStringLiteral("750100"));
        QCOMPARE(m->rowCount(), 0);

        // a family by its exact name: "_" and "%" in a name match nothing else
        QFocusEvent foco(QEvent::FocusIn);
        // The combo is on a tab not shown, so the focus event is sent to it directly; its families
        // are counted after that.
        QApplication::sendEvent(w->Combo2, &foco);
        QCOMPARE(w->Combo2->count(), 3);
        for (const auto &[familia, filas] : {std::pair{2, 1}, std::pair{0, 251}}) {
            w->Combo2->setCurrentIndex(familia);
            // Setting the index from code does not emit activated(), which Qt keeps for a user's
            // choice, so it is emitted by hand.
            emit w->Combo2->activated(familia);
            // Index 0 has 251 rows, product 750100 and the 250 fillers, which is more than one
            // page.
            m->fetchMore({});
            QCOMPARE(m->rowCount(), filas);
        }
    }

    // A family picked with the mouse stays picked and lists its products.
    void familiaElegidaConElRaton()
    {
        // The combo must be on the visible tab to be clicked.
        w->SSTab1->setCurrentIndex(1);
        QCOMPARE(soporte::elegirConRaton(w->Combo2, QStringLiteral("VIVERES_2")), QStringLiteral("VIVERES_2"));
        // Read again after the pick, in case filling the list of families had reset the choice.
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("VIVERES_2"));
        auto *m = qobject_cast<ModeloRecordset *>(w->DataGrid1->model());
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->valor(0, QStringLiteral("cod_producto")).toString(), QStringLiteral("750200"));
    }

    // A pick reads the row's code, whatever cell was clicked, and prices it as the code lookup does.
    void seleccion()
    {
        w->SSTab1->setCurrentIndex(1);
        QTest::keyClicks(w->Text2, QStringLiteral("arroz"));
        auto *m = w->DataGrid1->model();
        // Row 1 is the second match, 750200. Setting the current cell does not emit clicked(), so
        // the signal follows by hand.
        w->DataGrid1->setCurrentIndex(m->index(1, 2));
        emit w->DataGrid1->clicked(m->index(1, 2)); // the description cell of the exempt product
        // The pick returns to the first tab, where the labels are.
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->text_producto->text(), QStringLiteral("N 750200"));
        QCOMPARE(w->Text_PrecioDS->text(), QStringLiteral("$10,00"));
        QVERIFY(m_guion->llamadas().isEmpty());
    }
};

TQ_TEST_MAIN(PruebaConsultaPrecio)
#include "test_consulta_precio.moc"
