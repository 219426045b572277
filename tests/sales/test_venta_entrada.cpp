// The shop sales window driven as a cashier drives it: codes scanned and typed, words searched, lines
// priced by tier, promotion, level and rate, and the totals under the grid.
#include "core/datos/lector_aparte.h"
#include "core/numeros.h"
#include "documentos/modelo_busqueda.h"
#include "documentos/totales.h"
#include "support/imagen_png.h"
#include "support/principal.h"
#include "conductor_venta.h"
#include "venta_prueba.h"

#include <QFrame>
#include <QImage>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <thread>

using namespace venta_prueba;

class PruebaVentaEntrada : public QObject
{
    Q_OBJECT

    GuionDialogos *m_guion = nullptr;

    static void catalogo()
    {
        agregarProducto({QStringLiteral("7591001"), QStringLiteral("ARROZ BLANCO 1KG"), 10});
        agregarProducto({QStringLiteral("7591002"), QStringLiteral("HARINA DE MAIZ"), 5.5});
        agregarProducto({QStringLiteral("7591003"), QStringLiteral("AGUA MINERAL 1,5L"), 2, QStringLiteral("SI")});
        // "123" contains "12" and its description sorts first
        agregarProducto({QStringLiteral("12"), QStringLiteral("LECHE LIQUIDA"), 3});
        agregarProducto({QStringLiteral("123"), QStringLiteral("AAA LECHE EN POLVO"), 9});
        // no family row: never listed by the search, found by its code
        agregarProducto({QStringLiteral("SINFAM"), QStringLiteral("ARROZ SIN FAMILIA"), 1, QStringLiteral("NO"), 1, 100, 99});
    }

    static void modoLocal(double tasa = 36.5)
    {
        Ejecutar(QStringLiteral("UPDATE configuracion SET modo_venta = 0, valor_divisa = ?"), {tasa});
    }

    static QString celda(QTableView *g, int fila, int col) { return g->model()->index(fila, col).data().toString(); }

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        iniciarSesion();
        reiniciarDatos();
        catalogo();
        m_guion = new GuionDialogos;
    }
    void cleanup()
    {
        cerrarVentanas();
        delete m_guion;
        m_guion = nullptr;
    }

    // ---- code lookup and quick scan ----

    void codigoExacto()
    {
        Form_venta *w = abrirVentana();
        teclear(cajero(w).codigo(), QStringLiteral("7591001"));
        enter(cajero(w).codigo());
        QCOMPARE(cajero(w).producto()->text(), QStringLiteral("ARROZ BLANCO 1KG"));
        QCOMPARE(cajero(w).precio()->text(), QStringLiteral("10"));
        QVERIFY(cajero(w).cantidad()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), cajero(w).cantidad());
        // catalogue in foreign currency: the price box is in dollars, beside it the local price
        QCOMPARE(cajero(w).promocion(6)->text(), totales::FormatoMoneda(365.3));
        QCOMPARE(ConductorVenta(w).venta().productoEnMano()->codigo, QStringLiteral("7591001"));

        teclear(cajero(w).cantidad(), QStringLiteral("2"));
        enter(cajero(w).cantidad());
        QCOMPARE(QApplication::focusWidget(), cajero(w).descuento());
        enter(cajero(w).descuento());
        QVERIFY(cajero(w).botonProcesar()->isEnabled());
        cajero(w).procesar();

        const QList<Linea> l = lineas();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].codigo, QStringLiteral("7591001"));
        QCOMPARE(l[0].cantidad, 2.0);
        QCOMPARE(l[0].precio, 365.3);
        QCOMPARE(l[0].subtotal, 730.6);
        // the entry is cleared for the next product and "Salir" waits for the sale
        QVERIFY(cajero(w).codigo()->text().isEmpty());
        QVERIFY(!cajero(w).botonProcesar()->isEnabled());
        QVERIFY(!cajero(w).botonSalir()->isEnabled());
        QVERIFY(cajero(w).botonCobrar()->isEnabled());
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 1);
        QVERIFY(m_guion->llamadas().isEmpty());
    }

    void codigoDesconocido()
    {
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("7591001"));
        teclear(cajero(w).codigo(), QStringLiteral("7591001"));
        enter(cajero(w).codigo());
        teclear(cajero(w).codigo(), QStringLiteral("999"));
        enter(cajero(w).codigo());
        QCOMPARE(m_guion->llamadas().size(), 1);
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("No existe un producto con el código 999"));
        QVERIFY(cajero(w).producto()->text().isEmpty());
        QVERIFY(cajero(w).precio()->text().isEmpty());
        QVERIFY(cajero(w).promocion(6)->text().isEmpty());

        // a scanned code that is nobody's, and matches no product either, says so too
        activarEscaneoRapido(w, *m_guion);
        cajero(w).escanear(QStringLiteral("ZZZ-404"));
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("No existe un producto con el código ZZZ-404"));
        QCOMPARE(lineas().size(), 1);
    }

    void escaneoRapido()
    {
        Form_venta *w = abrirVentana();
        QVERIFY(!cajero(w).escaneoRapido()->isChecked());
        activarEscaneoRapido(w, *m_guion);
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Esta Seguro de activar el escaneo rapido?"));
        QCOMPARE(m_guion->ultima().titulo, QStringLiteral("Confirmar"));
        QVERIFY(cajero(w).escaneoRapido()->isChecked());
        QCOMPARE(cajero(w).menu("aer_menu")->text(), QStringLiteral("Desactivar Escaneo Rapido"));

        cajero(w).escanear(QStringLiteral("7591001"));
        cajero(w).escanear(QStringLiteral("7591001"));
        // the exact code is taken, not the product whose code merely contains it
        cajero(w).escanear(QStringLiteral("12"));
        QList<Linea> l = lineas();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].codigo, QStringLiteral("7591001"));
        QCOMPARE(l[0].cantidad, 2.0);
        QCOMPARE(l[1].codigo, QStringLiteral("12"));
        QVERIFY(cajero(w).busqueda()->text().isEmpty());
        // the box cleared after the line leaves the list as it was: nothing waits to list the catalogue
        QVERIFY(!cajero(w).temporizadorBusqueda()->isActive());
        // the grid shows the lines as stored: the merged line with both units
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 2);
        QCOMPARE(cajero(w).tablaLineas()->model()->index(0, 3).data().toString(), FormatoNumero(2, 3));

        // Enter in the empty box adds nothing, whatever the refreshed list met last
        cajero(w).listar();
        QCOMPARE(cajero(w).busquedaConResultado(), 1);
        enter(cajero(w).busqueda());
        QCOMPARE(lineas().size(), 2);

        // words: the last product the search met, exactly that one
        cajero(w).escanear(QStringLiteral("LECHE LIQ"));
        l = lineas();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[1].cantidad, 2.0);
        QCOMPARE(m_guion->llamadas().size(), 1);
    }

    void enterEnLaBusquedaSinEscaneoRapido()
    {
        Form_venta *w = abrirVentana();
        cajero(w).escanear(QStringLiteral("7591002"));
        QCOMPARE(cajero(w).codigo()->text(), QStringLiteral("7591002"));
        QCOMPARE(cajero(w).producto()->text(), QStringLiteral("HARINA DE MAIZ"));
        QCOMPARE(QApplication::focusWidget(), cajero(w).codigo());
        QVERIFY(lineas().isEmpty());
    }

    // ---- word search ----

    void busquedaPorPalabras()
    {
        Form_venta *w = abrirVentana();
        teclear(cajero(w).busqueda(), QStringLiteral("arroz"));
        QTRY_COMPARE(cajero(w).modeloBusqueda()->busqueda().texto, QStringLiteral("arroz"));
        // the product without a family is not listed
        QCOMPARE(cajero(w).listaProductos()->model()->rowCount(), 1);
        QCOMPARE(celda(cajero(w).listaProductos(), 0, 0), QStringLiteral("7591001"));
        QCOMPARE(cajero(w).busquedaConResultado(), 1);
        QCOMPARE(cajero(w).ultimoCodigoBusqueda(), QStringLiteral("7591001"));

        // A list read apart for an older text is never shown: typing again drops the answer still due,
        // and the list read now for Enter drops one asked before it.
        QStringList mostradas;
        connect(cajero(w).modeloBusqueda(), &QAbstractItemModel::modelReset, w,
                [&] { mostradas << cajero(w).modeloBusqueda()->busqueda().texto; });
        teclear(cajero(w).busqueda(), QStringLiteral("HARINA"));
        cajero(w).listarAparte();
        teclear(cajero(w).busqueda(), QStringLiteral("LECHE"));
        QTRY_COMPARE(mostradas, QStringList{QStringLiteral("LECHE")});
        QCOMPARE(cajero(w).listaProductos()->model()->rowCount(), 2);
        teclear(cajero(w).busqueda(), QStringLiteral("HARINA"));
        cajero(w).listarAparte();
        cajero(w).busqueda()->setText(QStringLiteral("VIVER"));
        cajero(w).listar();
        QTest::qWait(300);
        QCOMPARE(mostradas, QStringList({QStringLiteral("LECHE"), QStringLiteral("VIVER")}));
        QVERIFY(!cajero(w).lectorBusqueda()->esperando());

        // the family name is searched too; a click anywhere on a row hands over its code
        teclear(cajero(w).busqueda(), QStringLiteral("VIVER"));
        cajero(w).listar();
        QCOMPARE(cajero(w).listaProductos()->model()->rowCount(), 5);
        const QModelIndex precio = cajero(w).listaProductos()->model()->index(1, 3);
        cajero(w).listaProductos()->scrollTo(precio);
        QTest::mouseClick(cajero(w).listaProductos()->viewport(), Qt::LeftButton, {},
                          cajero(w).listaProductos()->visualRect(precio).center());
        QCOMPARE(cajero(w).codigo()->text(), QStringLiteral("7591003"));
        QCOMPARE(QApplication::focusWidget(), cajero(w).codigo());

        teclear(cajero(w).busqueda(), QStringLiteral("NADA PARECIDO"));
        cajero(w).listar();
        QCOMPARE(cajero(w).listaProductos()->model()->rowCount(), 0);
        QCOMPARE(cajero(w).busquedaConResultado(), 0);
        QVERIFY(cajero(w).ultimoCodigoBusqueda().isEmpty());
    }

    void fotosDeLaBusqueda()
    {
        for (int i = 0; i < 12; ++i)
            agregarProducto({QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("FOTO %1").arg(i, 2, 10, QLatin1Char('0')), 1});
        Ejecutar(QStringLiteral("UPDATE productos SET foto = ? WHERE cod_producto IN ('F01', 'F03', 'F04')"),
                 {pngDeColor(Qt::red, 16)});

        Form_venta *w = abrirVentana();
        // the list typed is read apart, its pictures with it
        teclear(cajero(w).busqueda(), QStringLiteral("FOTO"));
        QTRY_COMPARE(cajero(w).modeloBusqueda()->busqueda().texto, QStringLiteral("FOTO"));
        QCOMPARE(cajero(w).listaProductos()->model()->rowCount(), 12);
        const char *codigos[3] = {"F01", "F03", "F04"};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(cajero(w).fotoProducto(i)->isVisible(), i < 3);
            if (i < 3)
                QCOMPARE(cajero(w).fotoProducto(i)->property("codigo").toString(), QString::fromLatin1(codigos[i]));
        }
        // each slot shows its picture filling the slot
        for (int i = 0; i < 3; ++i) {
            const QToolButton *slot = cajero(w).fotoProducto(i);
            const QList<QSize> tamanos = slot->icon().availableSizes();
            QCOMPARE(tamanos, QList<QSize>{slot->iconSize()});
            const QImage mostrada = slot->icon().pixmap(slot->iconSize()).toImage();
            QCOMPARE(mostrada.pixelColor(0, 0), QColor(Qt::red));
            QCOMPARE(mostrada.pixelColor(mostrada.width() - 1, mostrada.height() - 1), QColor(Qt::red));
        }
        // fewer than eight pictures: the last listed product
        QCOMPARE(cajero(w).ultimoCodigoBusqueda(), QStringLiteral("F11"));
        QCOMPARE(cajero(w).fotoProducto(1)->toolTip(), QStringLiteral("FOTO 03"));
        QTest::mouseClick(cajero(w).fotoProducto(1), Qt::LeftButton);
        QCOMPARE(cajero(w).codigo()->text(), QStringLiteral("F03"));

        // bytes that are no picture end the pass at that product
        Ejecutar(QStringLiteral("UPDATE productos SET foto = 'no es una imagen' WHERE cod_producto = 'F03'"));
        cajero(w).listar();
        QVERIFY(cajero(w).fotoProducto(1)->isVisible());
        QVERIFY(!cajero(w).fotoProducto(2)->isVisible());
        QCOMPARE(cajero(w).ultimoCodigoBusqueda(), QStringLiteral("F03"));
    }

    // A list longer than a page: the grid reads on as it scrolls, and Enter on words still takes the
    // last product of the whole list.
    void listaLarga()
    {
        const int n = ModeloBusqueda::kPagina + 5;
        for (int i = 0; i < n; ++i)
            agregarProducto({QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')),
                             QStringLiteral("SERIE %1").arg(i, 3, 10, QLatin1Char('0')), 1});
        // one picture on the first page and one past it: both take their slots, in list order
        Ejecutar(QStringLiteral("UPDATE productos SET foto = ? WHERE cod_producto IN ('S102', 'S007')"),
                 {pngDeColor(Qt::red, 16)});
        Form_venta *w = abrirVentana();
        activarEscaneoRapido(w, *m_guion);
        teclear(cajero(w).busqueda(), QStringLiteral("SERIE"));
        cajero(w).listar();
        QCOMPARE(cajero(w).listaProductos()->model()->rowCount(), ModeloBusqueda::kPagina);
        QCOMPARE(cajero(w).fotoProducto(0)->property("codigo").toString(), QStringLiteral("S007"));
        QCOMPARE(cajero(w).fotoProducto(1)->property("codigo").toString(), QStringLiteral("S102"));
        QVERIFY(!cajero(w).fotoProducto(2)->isVisible());
        cajero(w).listaProductos()->scrollToBottom();
        QTRY_COMPARE(cajero(w).listaProductos()->model()->rowCount(), n);
        enter(cajero(w).busqueda());
        QTRY_VERIFY(!cajero(w).esperandoEnter());
        const QList<Linea> l = lineas();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].codigo, QStringLiteral("S%1").arg(n - 1, 3, 10, QLatin1Char('0')));
    }

    // Enter on words typed a moment ago does not wait in the window's thread: it goes on once their list
    // is read apart, and takes the product Enter took when the list was read while the window waited
    // (the last one of the list, here past its first page and its pictures). Typing on meanwhile drops it.
    void enterSobrePalabrasSinEsperarLaLista_data()
    {
        QTest::addColumn<bool>("tecleaDespues");
        QTest::newRow("la lista llega") << false;
        QTest::newRow("otro texto antes de la lista") << true;
    }
    void enterSobrePalabrasSinEsperarLaLista()
    {
        QFETCH(bool, tecleaDespues);
        const int n = ModeloBusqueda::kPagina + 3;
        for (int i = 0; i < n; ++i)
            agregarProducto({QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')),
                             QStringLiteral("GALLETA %1").arg(i, 3, 10, QLatin1Char('0')), 1});
        const QString esperado = busqueda_productos::UltimoCodigo({QStringLiteral("GALLETA"), false});
        QCOMPARE(esperado, QStringLiteral("G%1").arg(n - 1, 3, 10, QLatin1Char('0')));
        Form_venta *w = abrirVentana();
        activarEscaneoRapido(w, *m_guion);
        QTRY_VERIFY(!cajero(w).lectorBusqueda()->esperando());
        const int llamadas = m_guion->llamadas().size();

        teclear(cajero(w).busqueda(), QStringLiteral("GALLETA"));
        enter(cajero(w).busqueda());
        // nothing was read while the window waited: the list is still the one shown before
        QVERIFY(cajero(w).esperandoEnter());
        QVERIFY(cajero(w).modeloBusqueda()->busqueda().texto != QStringLiteral("GALLETA"));
        QVERIFY(lineas().isEmpty());
        if (tecleaDespues) {
            QTest::keyClicks(cajero(w).busqueda(), QStringLiteral(" 00"));
            QTRY_VERIFY(!cajero(w).esperandoEnter());
            QTRY_COMPARE(cajero(w).modeloBusqueda()->busqueda().texto, QStringLiteral("GALLETA 00"));
            QTest::qWait(50);
            QVERIFY(lineas().isEmpty());
            QCOMPARE(m_guion->llamadas().size(), llamadas);
            return;
        }
        QTRY_VERIFY(!cajero(w).esperandoEnter());
        const QList<Linea> l = lineas();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].codigo, esperado);
        QVERIFY(cajero(w).busqueda()->text().isEmpty());
        QCOMPARE(m_guion->llamadas().size(), llamadas);
    }

    // Enter on the search box never waits on the server in the window's thread, be it a code or words,
    // their list read or not: its look-ups are read apart, and it goes on when they come; with quick scan
    // the lines are written apart too, each after its look-up. A scanner's codes, each ended by Enter
    // faster than the server answers, are each taken in their turn (a code scanned twice is one line of
    // two units), and what it typed meanwhile stays in the box.
    void enterSinEsperarAlServidor_data()
    {
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<bool>("listaLeida"); // the words' list shows before Enter
        QTest::addColumn<bool>("rapido"); // quick scan: the lines written
        QTest::addColumn<QStringList>("tomados"); // the code proposed, or the lines' codes
        QTest::newRow("un código") << QStringList{"7591002"} << false << false << QStringList{"7591002"};
        QTest::newRow("palabras con su lista") << QStringList{"LECHE LIQ"} << true << false << QStringList{"12"};
        QTest::newRow("palabras sin su lista") << QStringList{"LECHE LIQ"} << false << false << QStringList{"12"};
        QTest::newRow("códigos seguidos, escaneo rápido")
            << QStringList{"7591001", "7591003", "7591001"} << false << true << QStringList{"7591001", "7591003"};
    }
    void enterSinEsperarAlServidor()
    {
        QFETCH(QStringList, textos);
        QFETCH(bool, listaLeida);
        QFETCH(bool, rapido);
        QFETCH(QStringList, tomados);
        Form_venta *w = abrirVentana();
        if (rapido)
            activarEscaneoRapido(w, *m_guion);
        QTRY_VERIFY(!cajero(w).lectorBusqueda()->esperando());
        if (listaLeida) {
            teclear(cajero(w).busqueda(), textos.first());
            cajero(w).listar();
        }
        const quint64 antes = conexiones::idasYVueltasDelHilo();
        for (const QString &t : textos) {
            if (!listaLeida)
                QTest::keyClicks(cajero(w).busqueda(), t);
            QTest::keyClick(cajero(w).busqueda(), Qt::Key_Return);
        }
        QCOMPARE(conexiones::idasYVueltasDelHilo() - antes, quint64(0));
        QTRY_VERIFY(!cajero(w).esperandoEnter());
        QCOMPARE(conexiones::idasYVueltasDelHilo() - antes, quint64(0));
        if (rapido) {
            QStringList codigos;
            for (const Linea &l : lineas())
                codigos << l.codigo;
            QCOMPARE(codigos, tomados);
            QCOMPARE(lineas().first().cantidad, 2.0);
            QVERIFY(cajero(w).busqueda()->text().isEmpty());
            // a code half typed when the line before it is written stays in the box, and goes on
            const quint64 despues = conexiones::idasYVueltasDelHilo();
            QTest::keyClicks(cajero(w).busqueda(), QStringLiteral("7591002"));
            QTest::keyClick(cajero(w).busqueda(), Qt::Key_Return);
            QTest::keyClicks(cajero(w).busqueda(), QStringLiteral("759"));
            QTRY_COMPARE(cajero(w).tablaLineas()->model()->rowCount(), 3);
            QCOMPARE(cajero(w).busqueda()->text(), QStringLiteral("759"));
            QTest::keyClicks(cajero(w).busqueda(), QStringLiteral("1003"));
            QTest::keyClick(cajero(w).busqueda(), Qt::Key_Return);
            QTRY_VERIFY(!cajero(w).esperandoEnter());
            QCOMPARE(conexiones::idasYVueltasDelHilo() - despues, quint64(0));
            // the grid shows the sale as written
            QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 3);
            QCOMPARE(lineas().size(), 3);
            QCOMPARE(lineas().at(1).cantidad, 2.0);
        } else {
            QCOMPARE(cajero(w).codigo()->text(), tomados.first());
            QVERIFY(lineas().isEmpty());
        }
        QVERIFY(m_guion->llamadas().size() <= (rapido ? 1 : 0));
    }

    // A scanned code is still on its way when the cashier takes a unit off the line or opens the checkout:
    // its line being written (another till's transaction holds the row a moment), or the code itself
    // still being looked up (the catalogue held a moment). The press finds the line written first, so
    // the unit comes off the two the cashier scanned, and the checkout asks for both.
    void pulsacionTrasUnaLineaEnCamino_data()
    {
        QTest::addColumn<bool>("busqueda"); // the look-up held, else the line's write
        QTest::addColumn<bool>("cobrar"); // else a unit off the line
        QTest::addColumn<QString>("tecleado");
        const QString codigo = QStringLiteral("7591001");
        QTest::newRow("linea en camino, una unidad menos") << false << false << codigo;
        QTest::newRow("linea en camino, cobrar") << false << true << codigo;
        QTest::newRow("codigo en camino, una unidad menos") << true << false << codigo;
        QTest::newRow("codigo en camino, cobrar") << true << true << codigo;
        QTest::newRow("palabras en camino, cobrar") << true << true << QStringLiteral("ARROZ BLANCO 1KG");
    }
    void pulsacionTrasUnaLineaEnCamino()
    {
        QFETCH(bool, busqueda);
        QFETCH(bool, cobrar);
        QFETCH(QString, tecleado);
        modoLocal();
        Form_venta *w = abrirVentana();
        activarEscaneoRapido(w, *m_guion);
        cajero(w).escanear(QStringLiteral("7591001"));
        const auto idLinea = [] {
            return Consultar(QStringLiteral("SELECT id_tempventa FROM temp_venta WHERE id_producto = '7591001'"))
                .entero(QStringLiteral("id_tempventa"));
        };
        const qint64 id = idLinea();
        const QModelIndex fila = cajero(w).tablaLineas()->model()->index(0, 1);
        QTest::mouseClick(cajero(w).tablaLineas()->viewport(), Qt::LeftButton, {},
                          cajero(w).tablaLineas()->visualRect(fila).center());

        std::atomic<bool> tomada{false};
        std::thread otraCaja([&tomada, id, busqueda, cadena = conexiones::cadenaLocal()] {
            conexiones::ConexionPropia c(QStringLiteral("otra-caja"));
            if (busqueda) {
                c.consultar(cadena, QStringLiteral("LOCK TABLES productos WRITE"), {});
            } else {
                c.consultar(cadena, QStringLiteral("START TRANSACTION"), {});
                c.consultar(cadena, QStringLiteral("SELECT cantidad FROM temp_venta WHERE id_tempventa = ? FOR UPDATE"), {id});
            }
            tomada = true;
            QThread::msleep(700);
            c.consultar(cadena, busqueda ? QStringLiteral("UNLOCK TABLES") : QStringLiteral("COMMIT"), {});
            c.cerrar();
        });
        auto esperarla = qScopeGuard([&otraCaja] { otraCaja.join(); });
        QTRY_VERIFY(tomada);
        teclear(cajero(w).busqueda(), tecleado);
        enter(cajero(w).busqueda());
        if (busqueda)
            QVERIFY(cajero(w).esperandoEnter());
        else
            QTRY_VERIFY(cajero(w).lectorEnter()->encargosPendientes() > 0);
        if (cobrar) {
            cajero(w).cobrar();
            QCOMPARE(ConductorVenta(w).venta().lineas().value(0).cantidad, 2.0);
            QCOMPARE(cajero(w).total(), totales::FormatoMoneda(23.2));
        } else {
            cajero(w).borrarLinea();
        }
        esperarla.dismiss();
        otraCaja.join();
        QTRY_VERIFY(!cajero(w).esperandoEnter());
        const QList<Linea> l = lineas();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].cantidad, cobrar ? 2.0 : 1.0);
        QCOMPARE(idLinea(), id);
        QCOMPARE(ConductorVenta(w).venta().lineas().value(0).cantidad, cobrar ? 2.0 : 1.0);
    }

    // Prices with IVA for taxed products only, in both currencies, whatever the catalogue's currency.
    void preciosDeLaBusqueda_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<double>("tasa");
        QTest::addColumn<QString>("exento");
        QTest::addColumn<QString>("divisa");
        QTest::addColumn<QString>("local");
        QTest::addColumn<double>("precio");
        QTest::newRow("catalogo en divisa") << 1 << 36.53 << "NO"
                                            << "11,60"
                                            << "423,75" << 10.0;
        // one unit is charged its local price in cents plus the IVA on it: 5 $ at 36,5731 is 182,87 and
        // 212,13 with IVA (5 x 36,5731 x 1,16 would show 212,12)
        QTest::newRow("catalogo en divisa, el precio que se cobra") << 1 << 36.5731 << "NO"
                                                                    << "5,80"
                                                                    << "212,13" << 5.0;
        QTest::newRow("catalogo en divisa, exento") << 1 << 36.53 << "SI"
                                                    << "10,00"
                                                    << "365,30" << 10.0;
        QTest::newRow("catalogo local") << 0 << 36.53 << "NO"
                                        << "0,32"
                                        << "11,60" << 10.0;
        QTest::newRow("catalogo local sin tasa") << 0 << 0.0 << "NO"
                                                 << ""
                                                 << "11,60" << 10.0;
        QTest::newRow("catalogo en divisa sin tasa") << 1 << 0.0 << "NO"
                                                     << "11,60"
                                                     << "" << 10.0;
    }
    void preciosDeLaBusqueda()
    {
        QFETCH(int, modo);
        QFETCH(double, tasa);
        QFETCH(QString, exento);
        Ejecutar(QStringLiteral("UPDATE configuracion SET modo_venta = ?, valor_divisa = ?, mostrardivisa = 1"), {modo, tasa});
        QFETCH(double, precio);
        Ejecutar(QStringLiteral("UPDATE productos SET exento = ?, precio = ? WHERE cod_producto = '7591001'"), {exento, precio});
        Form_venta *w = abrirVentana();
        teclear(cajero(w).busqueda(), QStringLiteral("7591001"));
        cajero(w).listar();
        QCOMPARE(cajero(w).listaProductos()->model()->rowCount(), 1);
        QVERIFY(!cajero(w).listaProductos()->isColumnHidden(2));
        QTEST(celda(cajero(w).listaProductos(), 0, 2), "divisa");
        QTEST(celda(cajero(w).listaProductos(), 0, 3), "local");
    }

    // ---- pricing a line ----

    void tramosDeCantidad_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::newRow("sin tramo") << "9" << 100.0;
        QTest::newRow("tramo a, 5 %") << "10" << 95.0;
        QTest::newRow("tramo a con decimales") << "19.5" << 95.0;
        QTest::newRow("tramo b, precio 1") << "20" << 80.0;
        QTest::newRow("tramo c, precio 2") << "50" << 70.0;
        QTest::newRow("sobre todos los tramos") << "60" << 100.0;
    }
    void tramosDeCantidad()
    {
        modoLocal();
        agregarProducto({QStringLiteral("TRAMO"), QStringLiteral("CAJA DE GALLETAS"), 100});
        Ejecutar(
            QStringLiteral("UPDATE productos SET precio1 = 80, precio2 = 70, cantdesca1 = 10, cantdesca2 = 20, pordes1 = 5, "
                           "cantdescb1 = 20, cantdescb2 = 50, cantdescc1 = 50, cantdescc2 = 60 WHERE cod_producto = 'TRAMO'"));
        Form_venta *w = abrirVentana();
        teclear(cajero(w).codigo(), QStringLiteral("TRAMO"));
        enter(cajero(w).codigo());
        // the tiers are shown with IVA, tier a with its percent, b at its level price
        QVERIFY(cajero(w).marcoTramos()->isVisible());
        QCOMPARE(cajero(w).promocion(0)->text(), QStringLiteral("A partir de 10 hasta 20"));
        QCOMPARE(cajero(w).promocion(9)->text(), QStringLiteral("Precio: ") + totales::FormatoMoneda(110.2));
        QCOMPARE(cajero(w).promocion(3)->text(), QStringLiteral("5%"));
        QCOMPARE(cajero(w).promocion(1)->text(), QStringLiteral("A partir de 20 hasta 50"));
        QCOMPARE(cajero(w).promocion(10)->text(), QStringLiteral("Precio: ") + totales::FormatoMoneda(92.8));
        QVERIFY(cajero(w).promocion(4)->text().isEmpty());

        QFETCH(QString, cantidad);
        teclear(cajero(w).cantidad(), cantidad);
        enter(cajero(w).cantidad());
        enter(cajero(w).descuento());
        cajero(w).procesar();
        const QList<Linea> l = lineas();
        QCOMPARE(l.size(), 1);
        QTEST(l[0].precio, "precio");
        QCOMPARE(l[0].subtotal, LeerNumero(cantidad) * l[0].precio);
        QCOMPARE(cajero(w).descuentoAplicado(), l[0].precio == 100.0 ? 0 : 1);
    }

    // Quantities and prices as the cashier types them: the comma is the decimal mark, as the window
    // shows amounts; a point not followed by three digits is one too. What is no amount is refused,
    // naming the box, and adds nothing.
    void numerosTecleados_data()
    {
        QTest::addColumn<QString>("cantidad"); // typed key by key
        QTest::addColumn<QString>("precio"); // pasted into the price box; empty keeps the product's 10
        QTest::addColumn<double>("unidades"); // of the line; -1 for no line
        QTest::addColumn<double>("precioLinea");
        QTest::addColumn<QString>("caja"); // the box the refusal names
        QTest::newRow("dos y medio") << "2,5"
                                     << "" << 2.5 << 10.0 << "";
        QTest::newRow("medio") << "0,5"
                               << "" << 0.5 << 10.0 << "";
        QTest::newRow("mil quinientos") << "1.500"
                                        << "" << 1500.0 << 10.0 << "";
        QTest::newRow("punto decimal") << "1.5"
                                       << "" << 1.5 << 10.0 << "";
        // weighed: the thousandths a fiscal line carries
        QTest::newRow("kilos con gramos") << "1,235"
                                          << "" << 1.235 << 10.0 << "";
        QTest::newRow("precio con miles") << "2"
                                          << "1.500,25" << 2.0 << 1500.25 << "";
        QTest::newRow("precio con punto") << "2"
                                          << "150.50" << 2.0 << 150.5 << "";
        QTest::newRow("precio con letras") << "2"
                                           << "12abc" << -1.0 << 0.0 << "PRECIO SIN IVA";
        QTest::newRow("precio con exponente") << "2"
                                              << "1e309" << -1.0 << 0.0 << "PRECIO SIN IVA";
        QTest::newRow("precio negativo") << "2"
                                         << "-5" << -1.0 << 0.0 << "PRECIO SIN IVA";
        QTest::newRow("cantidad fuera de rango") << "99999999999999999999"
                                                 << "" << -1.0 << 0.0 << "CANTIDAD";
        // a barcode scanned into the quantity box: a number the box takes, but a line of more money than
        // any amount the program keeps
        QTest::newRow("codigo de barras como cantidad") << "7591234567890"
                                                        << "" << -1.0 << 0.0 << "CANTIDAD";
        // refused whole, never taken in part: no key typed into the box is dropped
        for (const char *c : {"-5", "1e309", "0", "0,0001", "1,2555", "2x"})
            QTest::addRow("cantidad %s", c) << QString::fromLatin1(c) << "" << -1.0 << 0.0 << "CANTIDAD";
    }
    void numerosTecleados()
    {
        QFETCH(QString, cantidad);
        QFETCH(QString, precio);
        QFETCH(double, unidades);
        QFETCH(QString, caja);
        modoLocal();
        m_guion->responder(true); // more than the stock: go on
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("7591001"), cantidad, precio);
        const QList<Linea> l = lineas();
        QStringList errores;
        for (const dialogos::Llamada &m : m_guion->llamadas())
            if (m.icono == dialogos::Icono::Error)
                errores << m.texto;
        if (unidades < 0) {
            QVERIFY(l.isEmpty());
            QCOMPARE(errores.size(), 1);
            QVERIFY2(errores[0].contains(u'«' + caja + u'»'), qPrintable(errores[0]));
            return;
        }
        QVERIFY2(errores.isEmpty(), qPrintable(errores.join(u'\n')));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].cantidad, unidades);
        QTEST(l[0].precio, "precioLinea");
    }

    // A promotion of 116 (IVA included) on Mondays, 08:00 to 18:00, in May 2024; the product costs 150.
    void promocion_data()
    {
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("horaInicio");
        QTest::addColumn<int>("activo");
        QTest::addColumn<double>("precio");
        const QDate lunes(2024, 5, 6);
        QTest::newRow("lunes al mediodia") << QDateTime(lunes, QTime(12, 0)) << "08:00" << 1 << 100.0;
        QTest::newRow("lunes a las 18:00") << QDateTime(lunes, QTime(18, 0, 0)) << "08:00" << 1 << 100.0;
        QTest::newRow("lunes de noche") << QDateTime(lunes, QTime(19, 0)) << "08:00" << 1 << 150.0;
        QTest::newRow("martes") << QDateTime(lunes.addDays(1), QTime(12, 0)) << "08:00" << 1 << 150.0;
        QTest::newRow("lunes de junio") << QDateTime(QDate(2024, 6, 3), QTime(12, 0)) << "08:00" << 1 << 150.0;
        QTest::newRow("inactiva") << QDateTime(lunes, QTime(12, 0)) << "08:00" << 0 << 150.0;
        QTest::newRow("hora ilegible") << QDateTime(lunes, QTime(12, 0)) << "ocho" << 1 << 150.0;
    }
    void promocion()
    {
        QFETCH(QDateTime, momento);
        QFETCH(QString, horaInicio);
        QFETCH(int, activo);
        modoLocal();
        agregarProducto({QStringLiteral("PROMO"), QStringLiteral("QUESO BLANCO"), 150});
        Ejecutar(QStringLiteral("INSERT INTO promociones (cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, "
                                "lunes, precio, activo) VALUES ('PROMO', '2024-05-01', '2024-05-31', ?, '18:00', 1, 116, ?)"),
                 {horaInicio, activo});
        Form_venta *w = abrirVentana();
        reloj::fijar(momento);
        cajero(w).agregar(QStringLiteral("PROMO"));
        const QList<Linea> l = lineas();
        QCOMPARE(l.size(), 1);
        QTEST(l[0].precio, "precio");
        QVERIFY(m_guion->llamadas().isEmpty());
    }

    void nivelesDePrecioYTasa()
    {
        Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = 40"));
        agregarProducto({QStringLiteral("NIVEL"), QStringLiteral("ACEITE"), 10});
        Ejecutar(QStringLiteral("UPDATE productos SET precio1 = 9, precio2 = 8, precio3 = 7, cantdescd1 = 5, cantdescd2 = 100 "
                                "WHERE cod_producto = 'NIVEL'"));
        Form_venta *w = abrirVentana();
        // the level pictures never take a click: the lookup keeps the base price
        QVERIFY(!cajero(w).nivelPrecio(3)->isEnabled());
        QTest::mouseClick(cajero(w).nivelPrecio(3), Qt::LeftButton);
        QCOMPARE(ConductorVenta(w).venta().nivelPrecio(), 0);
        teclear(cajero(w).codigo(), QStringLiteral("NIVEL"));
        enter(cajero(w).codigo());
        QCOMPARE(cajero(w).precio()->text(), QStringLiteral("10"));
        QCOMPARE(ConductorVenta(w).venta().productoEnMano()->precio3, 7.0);
        // tier d alone: its labels are filled, the panel stays hidden, and in a dollar catalogue the
        // tier prices are dollars
        QVERIFY(!cajero(w).marcoTramos()->isVisible());
        QCOMPARE(cajero(w).promocion(12)->text(), QStringLiteral("Precio: $8,12"));
        teclear(cajero(w).cantidad(), QStringLiteral("5"));
        enter(cajero(w).cantidad());
        enter(cajero(w).descuento());
        cajero(w).procesar();
        // tier d at 0 % takes level price 3, converted at the rate
        const QList<Linea> l = lineas();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].precio, 280.0);
        QCOMPARE(l[0].subtotal, 1400.0);
    }

    // The catalogue changes between the product's lookup and Procesar: the line takes the price the
    // catalogue has now, its level prices included, not the one the box showed.
    void precioCambiadoTrasBuscar_data()
    {
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<double>("precio");
        QTest::newRow("precio") << "1" << 12.0;
        QTest::newRow("tramo d, precio 3") << "5" << 6.0;
    }
    void precioCambiadoTrasBuscar()
    {
        modoLocal();
        agregarProducto({QStringLiteral("CAMBIA"), QStringLiteral("ARROZ"), 10});
        Form_venta *w = abrirVentana();
        teclear(cajero(w).codigo(), QStringLiteral("CAMBIA"));
        enter(cajero(w).codigo());
        QCOMPARE(cajero(w).precio()->text(), QStringLiteral("10"));
        Ejecutar(QStringLiteral("UPDATE productos SET precio = 12, precio3 = 6, cantdescd1 = 5, cantdescd2 = 100 "
                                "WHERE cod_producto = 'CAMBIA'"));
        QFETCH(QString, cantidad);
        teclear(cajero(w).cantidad(), cantidad);
        enter(cajero(w).cantidad());
        enter(cajero(w).descuento());
        cajero(w).procesar();
        const QList<Linea> l = lineas();
        QCOMPARE(l.size(), 1);
        QTEST(l[0].precio, "precio");
    }

    void tasaNoValida()
    {
        Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = 0, mostrardivisa = 1"));
        Form_venta *w = abrirVentana();
        teclear(cajero(w).codigo(), QStringLiteral("7591001"));
        enter(cajero(w).codigo());
        QVERIFY(cajero(w).promocion(6)->text().isEmpty());
        enter(cajero(w).cantidad());
        enter(cajero(w).descuento());
        cajero(w).procesar();
        // a dollar price cannot become local money: nothing is sold at 0
        QVERIFY(lineas().isEmpty());
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("La tasa del día no es válida; no se puede convertir el precio."));
        QVERIFY(cajero(w).totalDivisa().isEmpty());

        // a local catalogue needs no rate to sell; the amounts in dollars stay empty
        modoLocal(0);
        cerrarVentanas();
        w = abrirVentana();
        cajero(w).agregar(QStringLiteral("7591001"));
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(cajero(w).total(), totales::FormatoMoneda(11.6));
        QVERIFY(cajero(w).totalDivisa().isEmpty());
    }

    void fusionConLaLineaExistente()
    {
        modoLocal();
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("7591001"));
        // the same product again at another price: one line, the first price
        cajero(w).agregar(QStringLiteral("7591001"), QStringLiteral("3"), QStringLiteral("8"));
        QList<Linea> l = lineas();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].cantidad, 4.0);
        QCOMPARE(l[0].precio, 10.0);
        QCOMPARE(l[0].subtotal, 40.0);
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 1);
        // a quantity of 0 merges too, and changes nothing
        cajero(w).agregar(QStringLiteral("7591001"), QStringLiteral("0"));
        QCOMPARE(lineas()[0].cantidad, 4.0);
    }

    void existenciaCorta_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("pregunta");
        QTest::newRow("producto") << 1 << true;
        QTest::newRow("servicio") << 2 << false;
        QTest::newRow("compuesto") << 3 << false;
        QTest::newRow("otro") << 4 << false;
    }
    void existenciaCorta()
    {
        QFETCH(int, tipo);
        QFETCH(bool, pregunta);
        modoLocal();
        agregarProducto({QStringLiteral("POCO"), QStringLiteral("AZUCAR"), 4, QStringLiteral("NO"), tipo, 5});
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("POCO"), QStringLiteral("6")); // answered No when asked
        QCOMPARE(m_guion->llamadas().size(), pregunta ? 1 : 0);
        if (pregunta) {
            QCOMPARE(m_guion->ultima().texto,
                     QStringLiteral("Esta solicitando una cantidad mayor a la existente en inventario, desea continuar"));
            QCOMPARE(m_guion->ultima().titulo, QStringLiteral("Advertencia"));
            QVERIFY(lineas().isEmpty());
            // the product stays in hand for a smaller quantity
            QCOMPARE(cajero(w).producto()->text(), QStringLiteral("AZUCAR"));
            QCOMPARE(QApplication::focusWidget(), cajero(w).cantidad());
            m_guion->responder(true);
            cajero(w).procesar();
        }
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(lineas()[0].cantidad, 6.0);
        // only this entry's quantity counts: 5 more of a stock of 5 asks nothing
        m_guion->limpiar();
        cajero(w).agregar(QStringLiteral("POCO"), QStringLiteral("5"));
        QVERIFY(m_guion->llamadas().isEmpty());
        QCOMPARE(lineas()[0].cantidad, 11.0);
    }

    // ---- the line grid ----

    void unidadesSumadasYRestadas()
    {
        modoLocal();
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("7591001"), QStringLiteral("1.5"));
        cajero(w).agregar(QStringLiteral("7591002"));
        QCOMPARE(lineas()[0].cantidad, 1.5);

        // nothing picked: the buttons change nothing
        cajero(w).sumarLinea();
        cajero(w).borrarLinea();
        QCOMPARE(lineas()[0].cantidad, 1.5);

        // a click on the description still picks the row's line
        const QModelIndex descripcion = cajero(w).tablaLineas()->model()->index(0, 1);
        QTest::mouseClick(cajero(w).tablaLineas()->viewport(), Qt::LeftButton, {},
                          cajero(w).tablaLineas()->visualRect(descripcion).center());
        QVERIFY(cajero(w).lineaSeleccionada() > 0);
        cajero(w).borrarLinea();
        QCOMPARE(lineas()[0].cantidad, 0.5);
        QCOMPARE(lineas()[0].subtotal, 5.0);
        cajero(w).sumarLinea();
        QCOMPARE(lineas()[0].cantidad, 1.5);
        QCOMPARE(lineas()[0].subtotal, 15.0);
        QCOMPARE(cajero(w).total(), totales::FormatoMoneda(23.78));
        cajero(w).borrarLinea();
        cajero(w).borrarLinea();
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(lineas()[0].codigo, QStringLiteral("7591002"));
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 1);
        QCOMPARE(cajero(w).total(), totales::FormatoMoneda(6.38));
        // the picked id is gone: the buttons change nothing
        cajero(w).borrarLinea();
        QCOMPARE(lineas().size(), 1);
    }

    // Two taxed lines (2 x 10.00, 1 x 5.50) and one exempt (3 x 2.00), IVA 16 %, rate 36.50.
    void totalesEnDosMonedas()
    {
        modoLocal(36.5);
        Ejecutar(QStringLiteral("UPDATE configuracion SET mostrardivisa = 1"));
        Form_venta *w = abrirVentana();
        QCOMPARE(cajero(w).total(), totales::FormatoMoneda(0));
        cajero(w).agregar(QStringLiteral("7591001"), QStringLiteral("2"));
        cajero(w).agregar(QStringLiteral("7591002"));
        cajero(w).agregar(QStringLiteral("7591003"), QStringLiteral("3"));

        QCOMPARE(cajero(w).subtotal(), totales::FormatoMoneda(31.5));
        QCOMPARE(cajero(w).iva(), totales::FormatoMoneda(4.08));
        QCOMPARE(cajero(w).total(), totales::FormatoMoneda(35.58));
        QCOMPARE(cajero(w).totalDivisa(), QStringLiteral("0,97"));
        QVERIFY(cajero(w).totalDivisaVisible());
        QCOMPARE(totales::LeerMoneda(cajero(w).total()), 35.58);

        // the grid's lines add up to the total under them: the exempt line carries no IVA
        QTableView *g = cajero(w).tablaLineas();
        QCOMPARE(g->model()->rowCount(), 3);
        const QStringList esperados{QStringLiteral("23,20"), QStringLiteral("6,38"), QStringLiteral("6,00")};
        double suma = 0;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(celda(g, i, 4), esperados[i]);
            suma += LeerNumero(celda(g, i, 4));
        }
        QCOMPARE(Redondear(suma), 35.58);
        QCOMPARE(celda(g, 1, 1), QStringLiteral("HARINA DE MAIZ"));
        QCOMPARE(celda(g, 1, 2), QStringLiteral("5,50"));
        QCOMPARE(celda(g, 2, 3), QStringLiteral("3"));
        QVERIFY(g->isColumnHidden(0));
    }

    void renombrarProducto_data()
    {
        QTest::addColumn<int>("adminMv");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("caja bloqueada") << 0 << "ARROZ BLANCO 1KG";
        QTest::newRow("caja editable") << 1 << "ARROZ BLANCO 1KG EXTRA";
    }
    void renombrarProducto()
    {
        QFETCH(int, adminMv);
        Ejecutar(QStringLiteral("UPDATE configuracion SET admin_mv = ?"), {adminMv});
        Ejecutar(QStringLiteral("UPDATE productos SET nombre_producto = 'ARROZ' WHERE cod_producto = '7591001'"));
        Form_venta *w = abrirVentana();
        teclear(cajero(w).codigo(), QStringLiteral("7591001"));
        enter(cajero(w).codigo());
        QCOMPARE(cajero(w).producto()->isReadOnly(), adminMv == 0);
        cajero(w).producto()->setFocus();
        cajero(w).producto()->end(false);
        QTest::keyClicks(cajero(w).producto(), QStringLiteral(" EXTRA"));
        enter(cajero(w).producto());
        QCOMPARE(QApplication::focusWidget(), cajero(w).precio());
        const Recordset r =
            Consultar(QStringLiteral("SELECT nombre_producto, descripcion FROM productos WHERE cod_producto = '7591001'"));
        QFETCH(QString, nombre);
        QCOMPARE(r.texto(QStringLiteral("descripcion")), nombre);
        QCOMPARE(r.texto(QStringLiteral("nombre_producto")), adminMv ? nombre : QStringLiteral("ARROZ"));
    }
};

TQ_TEST_MAIN(PruebaVentaEntrada)
#include "test_venta_entrada.moc"
