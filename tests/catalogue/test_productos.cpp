/*
 * Drives the product window through simulated clicks and keys, then compares what the window
 * shows, what the dialogs said and what the database holds. Tests put rows in place directly, open
 * a window, act on it and read the tables back through a separate query, so a value that is only
 * on screen does not pass for a stored one. Dialogs are answered and recorded by one script object
 * shared by the tests; it and the product tables are emptied before each test row, while the
 * database and its two families last for the whole run. An answer has to be queued before the
 * click that asks for it, and the recorded texts build up until they are cleared.
 */
#include "catalogue/Form_Productos.h"
#include "core/fotos.h"
#include "core/textos.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/numeros.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <memory>

using B = EditorRegistros::Boton;

namespace {
// A 1x1 GIF: Qt reads GIF but does not write it.
const QByteArray kGif =
    QByteArray::fromHex("4749463839610100010080000000ff00ffffff21f90401000000002c00000000010001000002024401003b");

// A product as a user types it, and what its row then holds.
struct Producto {
    // The fields are text, not numbers, because they are fed to the boxes key by key; "2,5" and
    // "0.5" reach the window just as a user would write them.
    QString codigo, nombre, tipo, familia, marca, unidad, exento, comanda, lugar, foto;
    QString costo, garantia, cantidad, minima, maxima, ubicacion;
    QStringList preciosConIva; // P1..P4
    QStringList tramos; // Text_datos(16)..(23)
    QStringList descuentos; // Text_datos(24)..(27)
    QStringList porcentajes; // "%  A".."%  C"
};
}
// Lets the struct travel inside a QVariant, which is how the test data table carries it from
// addColumn to QFETCH. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Producto)

// The product window driven as a user: products of every type saved with their prices, tiers,
// stock limits, ticket place and picture, shown again, changed and deleted; the refusals with their
// messages; the navigation over the window's own list; the composite frame.
class PruebaProductos : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    // Gives the caller a shown and active window that it owns. The result is null when the window
    // is not exposed in time, which is why some tests check it before going on.
    std::unique_ptr<Form_Productos> abrir()
    {
        auto w = std::make_unique<Form_Productos>();
        w->resize(1280, 800);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        // Focus checks through QApplication::focusWidget() and the lists' focus handling need an
        // active window; being visible is not enough.
        QApplication::setActiveWindow(w.get());
        return w;
    }
    // Clicks the button the toolbar made for the action instead of triggering the action, so a
    // disabled button ignores the click as it would for a user.
    static void pulsar(EditorRegistros &w, B b) { QTest::mouseClick(w.Toolbar1->widgetForAction(w.boton(b)), Qt::LeftButton); }
    // Enters a list (which reads its items afresh) and types the text.
    static void elegir(QComboBox *c, const QString &texto)
    {
        // The list has to get focus before the typing, since its items are read on entry; the
        // events are then processed so that this is over before the text is selected.
        c->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        // With the old text selected, the first key replaces it. An empty text sends no key at
        // all, so the list then keeps what it showed; a test that wants an empty list relies on it
        // being empty already.
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), texto);
    }
    static void escribir(QLineEdit *t, const QString &texto)
    {
        // Clearing first means an empty text leaves an empty box, unlike in the lists. The keys go
        // straight to the box and do not move the focus to it.
        t->clear();
        QTest::keyClicks(t, texto);
    }
    // Reads the product from the table by its exact stored code; eof() on the result means there
    // is no such product.
    static Recordset fila(const QString &codigo) { return Consultar("SELECT * FROM productos WHERE cod_producto = ?", {codigo}); }
    static qint64 cuantos(const char *tabla)
    {
        // A table name cannot be a bound parameter, so it is put into the statement's text. Pass
        // only names written in the tests.
        return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(tabla))).entero("n");
    }
    // Stores a product without opening a window, as the starting point of a test. The indexes in
    // datos follow the window's boxes: 0 is the code, 1 the name, 8 the first price with tax and 9
    // its net, here 116 and 100.
    static void guardarDirecto(const QString &codigo, const QString &nombre, const QString &tipo = "PRODUCTO")
    {
        productos::Casillas c;
        c.datos[0] = codigo;
        c.datos[1] = nombre;
        c.datos[8] = "116";
        c.datos[9] = "100";
        // This family exists because initTestCase inserts it; the lookup of codes below depends on
        // that.
        c.familia = "BEBIDAS";
        c.marca = "NINGUNA";
        c.tipo = tipo;
        c.unidad = "UND";
        c.exento = "NO";
        c.comanda = "NO";
        c.lugarComanda = "NINGUNA";
        // The lookup turns the list texts into table codes and returns a variant. If it holds
        // something other than the codes, std::get throws, so a bad setup stops the test instead
        // of storing half a product.
        productos::insertar(c, std::get<productos::Codigos>(productos::buscarCodigos(c)));
    }

    // The picture files a user may choose, made on the spot.
    static QString archivoFoto(const QString &tipo)
    {
        // The file is named after its type alone, so asking twice for the same type writes over
        // the first file.
        const QString ruta = soporte::carpetaTemporal() + "/foto." + tipo;
        QImage imagen(24, 16, QImage::Format_ARGB32);
        imagen.fill(QColor(200, 30, 30));
        if (tipo == "gif") {
            QFile f(ruta);
            f.open(QIODevice::WriteOnly);
            f.write(kGif);
        } else if (tipo == "cur") {
            // a cursor is an icon whose header says type 2
            const QString ico = soporte::carpetaTemporal() + "/base.ico";
            // The cursor is made from an icon saved first. The files close as they go out of
            // scope, so the bytes are on disk by the time the path is returned.
            imagen.save(ico, "ICO");
            QFile f(ico);
            f.open(QIODevice::ReadOnly);
            QByteArray b = f.readAll();
            // The type field is two bytes, low byte first, so changing this one byte turns an
            // icon's 1 into a cursor's 2.
            b[2] = 2;
            QFile c(ruta);
            c.open(QIODevice::WriteOnly);
            c.write(b);
        } else {
            imagen.save(ruta, tipo == "jpg" ? "JPG" : "ICO");
        }
        return ruta;
    }

    // Fills the window in the order of a normal entry. The description and the four net prices are
    // left out on purpose of the check: the window fills them from the name and the prices, and
    // the test compares what it put there. The individual units are not typed either.
    static void llenar(Form_Productos &w, const Producto &p)
    {
        elegir(w.combo_categoria, p.familia);
        escribir(w.Text_datos[0], p.codigo);
        escribir(w.Text_datos[1], p.nombre);
        elegir(w.Combo_Marcas, p.marca);
        elegir(w.Combo1, p.unidad);
        // Chosen before the prices are typed, because the net price worked out at each key depends
        // on whether the product is exempt.
        elegir(w.Combo_exento, p.exento);
        elegir(w.Combo_Comanda, p.comanda);
        elegir(w.Combo_Lcomanda, p.lugar);
        elegir(w.Combo_Tipo_Producto, p.tipo);
        escribir(w.Text_datos[3], p.costo);
        escribir(w.Text_datos[4], p.garantia);
        escribir(w.Text_datos[5], p.cantidad);
        escribir(w.Text_datos[6], p.minima);
        escribir(w.Text_datos[7], p.maxima);
        // Prices with tax sit in the even boxes 8, 10, 12 and 14, and the box after each holds its
        // net. The string lists are read by index, so they need their full length of 4, 8, 4 and 3
        // entries even when the texts are blank.
        for (int i = 0; i < 4; ++i)
            escribir(w.Text_datos[8 + 2 * i], p.preciosConIva[i]);
        for (int i = 0; i < 8; ++i)
            escribir(w.Text_datos[16 + i], p.tramos[i]);
        for (int i = 0; i < 4; ++i)
            escribir(w.Text_datos[24 + i], p.descuentos[i]);
        for (int i = 0; i < 3; ++i)
            escribir(w.Text_Porcentaje[i], p.porcentajes[i]);
        escribir(w.Text_datos[28], p.ubicacion);
    }

private Q_SLOTS:
    // Runs once for the class. The two families stay for all the tests because init() does not
    // empty their table.
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        Ejecutar("INSERT INTO categoria (categoria) VALUES ('BEBIDAS'), ('COMIDAS')");
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    // Runs before every test row, not only before every test function. A test that writes to a
    // table not named here, such as categoria or ventasmesas, has to tidy it up itself.
    void init()
    {
        soporte::vaciar({"productos", "productos_compuestos", "promociones"});
        guion.limpiar();
    }

    // ---- the whole life of a product of each type

    void vidaDeUnProducto_data()
    {
        QTest::addColumn<Producto>("p");
        QTest::addColumn<QStringList>("netos"); // what the calculator put in the net boxes
        // The expected id_tipoproducto, 1 to 4 in the order of the rows below; 3 is the composite,
        // the type that shows the components button.
        QTest::addColumn<int>("tipo");
        // The values shared by the four rows. Decimals come with a comma in some boxes and a point
        // in others, and both have to be stored as the same kind of fraction: "2,5" as 2.5 and
        // "0.5" as 0.5.
        Producto base;
        base.familia = "BEBIDAS";
        base.marca = "MARCA 1";
        base.unidad = "KG";
        base.exento = "NO";
        base.comanda = "SI";
        base.lugar = "COCINA";
        base.costo = "50";
        base.garantia = "6 MESES";
        base.cantidad = "2,5";
        base.minima = "0.5";
        base.maxima = "40";
        base.ubicacion = "PASILLO 3";
        // With 16 % tax these give round nets: 116 / 1.16 = 100, 58 / 1.16 = 50, 11.6 / 1.16 = 10
        // and 23.2 / 1.16 = 20.
        base.preciosConIva = {"116", "58", "11,6", "23.2"};
        // Four tiers as pairs of from and to: the third one, "11" and "2,5", ends up in cantdescc1
        // and cantdescc2. The order of the bounds is not what is tested here, only that each value
        // reaches its own column.
        base.tramos = {"1", "5", "6", "10", "11", "2,5", "21", "0,5"};
        base.descuentos = {"12,5", "0,5", "7", "9.25"};
        base.porcentajes = {"1,5", "2", "0,25"};

        Producto p = base;
        p.codigo = "P-001";
        p.nombre = "CAFE MOLIDO";
        p.tipo = "PRODUCTO";
        p.foto = "jpg";
        QTest::newRow("producto, JPEG") << p << QStringList{"100", "50", "10", "20"} << 1;
        // Starting again from the base keeps the previous row's code, type or picture from leaking
        // into this one.
        p = base;
        p.codigo = " S-002 "; // blanks around the code are not kept
        p.nombre = "LAVADO";
        p.tipo = "SERVICIO";
        p.exento = "SI";
        p.comanda = "NO";
        p.lugar = "NINGUNA";
        p.foto = "gif";
        // An exempt product has no tax to take off, so the nets repeat the prices. The one typed
        // as "23.2" comes back as "23,2", since the window writes decimals with a comma.
        QTest::newRow("servicio exento, GIF") << p << QStringList{"116", "58", "11,6", "23,2"} << 2;
        p = base;
        p.codigo = "C-003";
        p.nombre = "COMBO";
        p.tipo = "COMPUESTO";
        p.lugar = "BARRA";
        p.foto = "ico";
        QTest::newRow("compuesto, icono") << p << QStringList{"100", "50", "10", "20"} << 3;
        p = base;
        p.codigo = "O-004";
        p.nombre = "CAJA DE REFRESCOS";
        p.tipo = "OTRO";
        p.unidad = "CAJA";
        p.foto = "cur";
        QTest::newRow("otro, cursor") << p << QStringList{"100", "50", "10", "20"} << 4;
    }
    // Takes one product through four stages that build on one another: saved from an empty window,
    // shown in a second one, changed in a single box, and deleted. The row is read from the table
    // after the save, the change and the delete.
    void vidaDeUnProducto()
    {
        QFETCH(Producto, p);
        QFETCH(QStringList, netos);
        QFETCH(int, tipo);
        // Lookups use the trimmed code, because " S-002 " is typed with its blanks but stored as
        // "S-002".
        const QString codigo = p.codigo.trimmed();
        const QString ruta = archivoFoto(p.foto);
        QFile archivo(ruta);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        // The file's own bytes are kept so the stored picture can be compared byte for byte; an
        // image decoded and encoded again would not match.
        const QByteArray bytes = archivo.readAll();

        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        llenar(*w, p);
        // Stands in for the file chooser, which would otherwise wait for a user. The path is
        // captured by value, so the function does not depend on a local variable.
        w->elegirArchivoFoto = [ruta] { return ruta; };
        QTest::mouseClick(w->boton_foto, Qt::LeftButton);
        QCOMPARE(w->RutaFoto, ruta);
        QVERIFY(!w->Image_foto->pixmap().isNull());
        // The nets were never typed: they show that the calculator ran on the keys before anything
        // was saved.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->Text_datos[9 + 2 * i]->text(), netos[i]);
        QCOMPARE(w->Text_datos[2]->text(), p.nombre); // the description follows the name

        // No answer is queued because saving asks nothing: the success text is the only dialog
        // recorded so far.
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{"Los datos fueron almacenados satisfactoriamente"});
        QCOMPARE(guion.ultima().titulo, QString("Información del Sistema"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Informacion);
        // ready for the next product: every list as for a new product, the ticket place too
        QVERIFY(w->Text_datos[0]->isEnabled() && w->Text_datos[0]->text().isEmpty());
        QCOMPARE(w->Combo_Marcas->currentText(), QString("NINGUNA"));
        QCOMPARE(w->Combo_Tipo_Producto->currentText(), QString("PRODUCTO"));
        QCOMPARE(w->Combo1->currentText(), QString("UND"));
        QCOMPARE(w->Combo_exento->currentText(), QString("NO"));
        QCOMPARE(w->Combo_Comanda->currentText(), QString("NO"));
        QCOMPARE(w->Combo_Lcomanda->currentText(), QString("NINGUNA"));
        // A path left here would give the next product this one's picture.
        QVERIFY(w->RutaFoto.isEmpty());
        QVERIFY(w->boton(B::Guardar)->isEnabled());

        // the row, column by column
        Recordset r = fila(codigo);
        QVERIFY(!r.eof());
        QCOMPARE(r.texto("cod_producto"), codigo);
        QCOMPARE(r.texto("nombre_producto"), p.nombre);
        QCOMPARE(r.texto("descripcion"), p.nombre);
        QCOMPARE(r.texto("garantia"), p.garantia);
        QCOMPARE(r.texto("ubicacion"), p.ubicacion);
        QCOMPARE(r.texto("exento"), p.exento);
        QCOMPARE(r.entero("id_tipoproducto"), qint64(tipo));
        // The expected codes are looked up by the text that was chosen, so the test does not
        // depend on the ids the tables happen to give.
        QCOMPARE(r.entero("cod_categoria"),
                 Consultar("SELECT cod_categoria FROM categoria WHERE categoria = ?", {p.familia}).entero("cod_categoria"));
        QCOMPARE(r.entero("id_marca"), Consultar("SELECT id_marca FROM marcas WHERE marca = ?", {p.marca}).entero("id_marca"));
        QCOMPARE(r.entero("cod_tipounidad"),
                 Consultar("SELECT cod_tipounidad FROM tipo_unidad WHERE unidad = ?", {p.unidad}).entero("cod_tipounidad"));
        QCOMPARE(r.entero("id_lugarcomanda"),
                 Consultar("SELECT id_lugarcomanda FROM lugarcomanda WHERE lugar = ?", {p.lugar}).entero("id_lugarcomanda"));
        // The yes or no list is stored as a number, "SI" as 1 and "NO" as 0.
        QCOMPARE(r.entero("id_comanda"), qint64(p.comanda == "SI" ? 1 : 0));
        // Holds the columns that are equal in the four rows, since they come from the shared base.
        // The net prices are compared apart because the exempt product has others. The last entry
        // is 0, as nothing is typed in the units box.
        const QList<QPair<const char *, double>> numeros = {
            {"costo", 50},        {"cantidad", 2.5},      {"cantidad_min", 0.5},  {"cant_max", 40},    {"preciofinal", 116},
            {"preciofinal2", 58}, {"preciofinal3", 11.6}, {"preciofinal4", 23.2}, {"cantdesca1", 1},   {"cantdesca2", 5},
            {"cantdescb1", 6},    {"cantdescb2", 10},     {"cantdescc1", 11},     {"cantdescc2", 2.5}, {"cantdescd1", 21},
            {"cantdescd2", 0.5},  {"pordes1", 12.5},      {"pordes2", 0.5},       {"pordes3", 7},      {"pordes4", 9.25},
            {"porcentajea", 1.5}, {"porcentajeb", 2},     {"porcentajec", 0.25},  {"und_ind", 0},
        };
        // qFuzzyCompare works on relative difference and is of no use against 0, so 1 is added to
        // both sides; und_ind would otherwise not be comparable. The column name is passed as the
        // message, to tell which one failed.
        for (const auto &[columna, valor] : numeros)
            QVERIFY2(qFuzzyCompare(1 + r.numero(columna), 1 + valor), columna);
        const char *netosColumnas[] = {"precio", "precio1", "precio2", "precio3"};
        // These can be compared without the added 1 because no expected net is 0.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qFuzzyCompare(r.numero(netosColumnas[i]), LeerNumero(netos[i])), netosColumnas[i]);
        QCOMPARE(r.valor("foto").toByteArray(), bytes);

        // shown again in a window opened afresh
        w = abrir();
        // The second window has none of the first one's state, so what it shows must come from the
        // table. The script is emptied to check further down that showing a product raises no
        // dialog.
        guion.limpiar();
        // The tables were emptied before the row, so the first product is the one just saved.
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), codigo);
        QCOMPARE(w->Text_datos[1]->text(), p.nombre);
        QCOMPARE(w->Text_datos[5]->text(), QString("2,5"));
        QCOMPARE(w->Text_datos[6]->text(), QString("0,5"));
        QCOMPARE(w->Text_datos[7]->text(), QString("40"));
        // Shown numbers carry a decimal comma and no padding: "2,5" is read as 2.5, printed as
        // "2.5" and compared as "2,5", while "10" stays "10".
        for (int i = 0; i < 8; ++i)
            QCOMPARE(w->Text_datos[16 + i]->text(), QString::number(LeerNumero(p.tramos[i])).replace('.', ','));
        QCOMPARE(w->Text_datos[26]->text(), QString("7"));
        QCOMPARE(w->Text_Porcentaje[2]->text(), QString("0,25"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->Text_datos[9 + 2 * i]->text(), netos[i]);
        QCOMPARE(w->combo_categoria->currentText(), p.familia);
        QCOMPARE(w->Combo_Marcas->currentText(), p.marca);
        QCOMPARE(w->Combo_Tipo_Producto->currentText(), p.tipo);
        QCOMPARE(w->Combo1->currentText(), p.unidad);
        QCOMPARE(w->Combo_Lcomanda->currentText(), p.lugar);
        QCOMPARE(w->Combo_Comanda->currentText(), p.comanda);
        QCOMPARE(w->Combo_exento->currentText(), p.exento);
        // isVisibleTo asks whether the button would show with its window, so the answer depends on
        // the button's own state and not on the window being on screen.
        QCOMPARE(w->Bton_verCompuesto->isVisibleTo(w.get()), tipo == codigos::tipoProducto::Compuesto);
        // The size is taken from the decoded bytes, as the GIF is 1x1 and the others are 24x16.
        // The next check is needed too: two images that both failed to load would have equal
        // sizes.
        QCOMPARE(w->Image_foto->pixmap().toImage().size(), fotos::imagenDe(bytes).size());
        QVERIFY(!w->Image_foto->pixmap().isNull());
        // A shown product can be changed or deleted but not saved as new; the two states of the
        // toolbar exclude each other here.
        QVERIFY(w->boton(B::Modificar)->isEnabled() && w->boton(B::Eliminar)->isEnabled());
        QVERIFY(!w->boton(B::Guardar)->isEnabled());
        QVERIFY(guion.llamadas().isEmpty());

        // changed in one box: every fraction and the picture stay as they were
        escribir(w->Text_datos[28], "PASILLO 9");
        // Only the location was typed, so the other boxes go through the window as it displayed
        // them. This is where a number that loses decimals between table, box and table would show
        // up.
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList{"Los datos fueron Modificados satisfactoriamente"});
        QCOMPARE(guion.ultima().titulo, QString("Validación de Datos"));
        // After a change the window goes back to rest, with an empty and disabled code box. After
        // a save it stays ready for another entry instead.
        QVERIFY(!w->Text_datos[0]->isEnabled() && w->Text_datos[0]->text().isEmpty());
        QVERIFY(!w->boton(B::Modificar)->isEnabled() && !w->boton(B::Eliminar)->isEnabled());
        Recordset d = fila(codigo);
        QCOMPARE(d.texto("ubicacion"), QString("PASILLO 9"));
        // The same expected values as after the save, so any drift caused by writing the shown
        // texts back is caught.
        for (const auto &[columna, valor] : numeros)
            QVERIFY2(qFuzzyCompare(1 + d.numero(columna), 1 + valor), columna);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qFuzzyCompare(d.numero(netosColumnas[i]), LeerNumero(netos[i])), netosColumnas[i]);
        QCOMPARE(d.valor("foto").toByteArray(), bytes);

        // deleted after the question
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        guion.limpiar();
        // The yes has to be queued before the click, because the question comes up while the click
        // is being handled.
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(
            guion.textos(),
            QStringList({" ¿Esta usted seguro de querer borrar este registro?", "El Registro fue Eliminado Satisfactoriamente"}));
        // The question is the first dialog and the result the second, so first() gives the title
        // of the question.
        QCOMPARE(guion.llamadas().first().titulo, QString("confirmar"));
        QVERIFY(fila(codigo).eof());
        QVERIFY(!w->Text_datos[0]->isEnabled());
    }

    // "Nuevo Registro" over a shown bar item starts every field afresh: the product entered next is
    // stored with no ticket place of its own, not as the bar item before it.
    void nuevoRegistroDesdeCero()
    {
        guardarDirecto("B1", "REFRESCO");
        // The product is stored with "NO" and "NINGUNA", which is also what a new record shows.
        // The row is changed so that something left over from it could be told from a fresh
        // default.
        Ejecutar("UPDATE productos SET id_comanda = 1, id_lugarcomanda = 3, garantia = '1 MES', ubicacion = 'NEVERA'");
        auto w = abrir();
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        QCOMPARE(w->Combo_Comanda->currentText(), QString("SI"));
        QCOMPARE(w->Combo_Lcomanda->currentText(), QString("BARRA"));
        QCOMPARE(w->Text_datos[28]->text(), QString("NEVERA"));

        pulsar(*w, B::Nuevo);
        // Goes over the whole array, so a box added to the window later is covered without
        // touching the test.
        for (QLineEdit *t : w->Text_datos)
            QVERIFY2(t->text().isEmpty(), qPrintable(t->objectName()));
        for (QLineEdit *t : w->Text_Porcentaje)
            QVERIFY2(t->text().isEmpty(), qPrintable(t->objectName()));
        const std::pair<QComboBox *, QString> listas[] = {
            {w->combo_categoria, ""}, {w->Combo_Marcas, "NINGUNA"}, {w->Combo_Tipo_Producto, "PRODUCTO"}, {w->Combo1, "UND"},
            {w->Combo_exento, "NO"},  {w->Combo_Comanda, "NO"},     {w->Combo_Lcomanda, "NINGUNA"}};
        for (const auto &[lista, texto] : listas)
            QCOMPARE(lista->currentText(), texto);

        // The ticket lists are deliberately not touched from here on: the values stored must be
        // the defaults "Nuevo" put there.
        elegir(w->combo_categoria, "COMIDAS");
        escribir(w->Text_datos[0], "D1");
        escribir(w->Text_datos[1], "TORTA");
        escribir(w->Text_datos[3], "2");
        escribir(w->Text_datos[8], "5");
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{"Los datos fueron almacenados satisfactoriamente"});
        const Recordset d = fila("D1");
        // 0 and 1 are how "NO" and "NINGUNA" are stored; the bar item before it had 1 and 3.
        QCOMPARE(d.entero("id_comanda"), qint64(0));
        QCOMPARE(d.entero("id_lugarcomanda"), qint64(1));
    }

    void sinFotoNiArchivoValido()
    {
        auto w = abrir();
        pulsar(*w, B::Nuevo);
        Producto p;
        p.codigo = "T1";
        p.nombre = "TE";
        p.tipo = "PRODUCTO";
        p.familia = "BEBIDAS";
        p.marca = "NINGUNA";
        p.unidad = "UND";
        p.exento = "NO";
        p.comanda = "NO";
        p.lugar = "NINGUNA";
        // The blanks are still written out one by one, because llenar() reads these lists by index
        // and an empty list would be read past its end.
        p.preciosConIva = {"", "", "", ""};
        p.tramos = QStringList(8, QString());
        p.descuentos = QStringList(4, QString());
        p.porcentajes = QStringList(3, QString());
        llenar(*w, p);
        // a text file is no picture, and a file above the largest a row takes is not taken either: each is
        // refused saying why, and forgotten
        const QString texto = soporte::carpetaTemporal() + "/nota.jpg";
        QFile f(texto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("esto no es una imagen");
        f.close();
        const QString grande = soporte::carpetaTemporal() + "/grande.jpg";
        QFile g(grande);
        QVERIFY(g.open(QIODevice::WriteOnly));
        // Sets the length without writing any content. Twice the limit is 20 MB against 10 MB, the
        // two figures in the message; as the file is reported for its weight and not as a bad
        // image, the weight has to be looked at before the content.
        QVERIFY(g.resize(2 * fotos::kTamanoMaximo)); // 20 MB
        g.close();
        // Runs after the product has been filled in, and the save below still succeeds: a refused
        // picture does not cost the user what was typed.
        for (const QString &archivo : {texto, grande}) {
            w->elegirArchivoFoto = [archivo] { return archivo; };
            QTest::mouseClick(w->boton_foto, Qt::LeftButton);
            QVERIFY(w->RutaFoto.isEmpty());
            QVERIFY(w->Image_foto->pixmap().isNull());
        }
        pulsar(*w, B::Guardar);
        // The script is not cleared in between, so the list holds both refusals and then the
        // success, in the order they came.
        QCOMPARE(guion.textos(),
                 (QStringList{QString::fromUtf8("El archivo «nota.jpg» no es una imagen: no se tomó."),
                              QString::fromUtf8("La imagen «grande.jpg» pesa 20 MB y el máximo es 10 MB: no se tomó. "
                                                "Elija una imagen más liviana."),
                              "Los datos fueron almacenados satisfactoriamente"}));
        Recordset r = fila("T1");
        // Comparing the length accepts a null as well as an empty value: either way no picture is
        // stored.
        QCOMPARE(r.valor("foto").toByteArray().size(), 0);
        // empty number boxes, the cost included, are 0
        for (const char *c : {"costo", "precio", "preciofinal4", "cantidad", "cant_max", "pordes4", "porcentajec"})
            QCOMPARE(r.numero(c), 0.0);
    }

    // ---- refusals: nothing is written and the boxes keep what was typed

    void rechazos_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("familia");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("amarillos");
        // The texts are compared to the letter, including the leading space and the accents, so a
        // change of wording in the window has to be made here as well.
        const QString req = " Debe llenar los registros en Amarillo necesariamennte";
        // The code is typed with blanks around it and still clashes with the stored "A1", so it is
        // trimmed before the comparison. No box is coloured, since none is empty.
        QTest::newRow("codigo repetido") << " A1 "
                                         << "OTRO"
                                         << "BEBIDAS"
                                         << " El número del codigo ya exíste en otro registro"
                                         << "VALIDACIÓN DE DATOS" << QStringList{};
        QTest::newRow("sin codigo") << ""
                                    << "NUEVO"
                                    << "BEBIDAS" << req << "Informacion del Sistema" << QStringList{"Text_datos[0]"};
        // Blanks alone count as no code and give the same message, but the box is not expected in
        // yellow because it does hold text.
        QTest::newRow("codigo de blancos") << "   "
                                           << "NUEVO"
                                           << "BEBIDAS" << req << "Informacion del Sistema" << QStringList{};
        QTest::newRow("sin nombre") << "B2"
                                    << ""
                                    << "BEBIDAS" << req << "Informacion del Sistema" << QStringList{"Text_datos[1]"};
        // Everything is wrong at once, and only the family is reported: its check comes first, and
        // one refusal ends the save.
        QTest::newRow("familia desconocida antes que el codigo") << ""
                                                                 << ""
                                                                 << "JUGUETES"
                                                                 << "DEBE SELECCIONAR UN FAMILIA"
                                                                 << "VALIDACIÓN DE DATOS" << QStringList{};
        QTest::newRow("sin familia") << "B3"
                                     << "NUEVO"
                                     << ""
                                     << "DEBE SELECCIONAR UN FAMILIA"
                                     << "VALIDACIÓN DE DATOS" << QStringList{};
        // text no table can store is named with its box, not taken for a bad code
        QTest::newRow("nombre con un emoji")
            << "B4" << QString::fromUtf8("AGUA \xf0\x9f\x98\x80") << "BEBIDAS"
            << MensajeTextoNoGuardable(QStringLiteral("Nombre de Producto")) << QString::fromUtf8("Información") << QStringList{};
    }
    // "A1" is stored beforehand in every row, both as the code to clash with and as the only
    // product that may exist at the end.
    void rechazos()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(QString, familia);
        QFETCH(QStringList, amarillos);
        guardarDirecto("A1", "AGUA");
        auto w = abrir();
        pulsar(*w, B::Nuevo);
        // For the row without a family this types nothing, and the list stays as empty as "Nuevo"
        // left it.
        elegir(w->combo_categoria, familia);
        escribir(w->Text_datos[0], codigo);
        if (CabeEnTablas(nombre))
            escribir(w->Text_datos[1], nombre);
        else
            w->Text_datos[1]->setText(nombre); // pasted: no key types an emoji
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.llamadas().size(), 1);
        QTEST(guion.ultima().texto, "mensaje");
        QTEST(guion.ultima().titulo, "titulo");
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        // One product, the one put there directly: the refused entry wrote no row.
        QCOMPARE(cuantos("productos"), qint64(1));
        // The box keeps the blanks exactly as typed; trimming applies to the comparison and not to
        // what the user sees.
        QCOMPARE(w->Text_datos[0]->text(), codigo);
        QCOMPARE(w->Text_datos[1]->text(), nombre);
        // Checks both directions: a box in the list must be yellow, and one that is not in it must
        // not be. The names compared are the widgets' object names.
        for (QWidget *campo : QList<QWidget *>{w->Text_datos[0], w->Text_datos[1], w->combo_categoria})
            QCOMPARE(campo->palette().color(QPalette::Base) == kColorRequerido, amarillos.contains(campo->objectName()));
    }

    // Each list read afresh when entered keeps a row picked with the mouse: entering empties it, the
    // list's popup closing over the pick does not.
    void listasElegidasConElRaton()
    {
        auto w = abrir();
        pulsar(*w, B::Nuevo);
        // The combos that reread their items on entry sit together with the type list, so that
        // going from one to the next also takes the focus away from the one just picked.
        const std::pair<QComboBox *, QString> picks[] = {{w->combo_categoria, "BEBIDAS"},
                                                         {w->Combo_Marcas, "MARCA 1"},
                                                         {w->Combo1, "KG"},
                                                         {w->Combo_Lcomanda, "COCINA"},
                                                         {w->Combo_Tipo_Producto, "PRODUCTO"}};
        for (const auto &[lista, texto] : picks) {
            QCOMPARE(soporte::elegirConRaton(lista, texto), texto);
            QCOMPARE(lista->currentText(), texto);
        }
        // A second pass once the picks are done: leaving a list or entering another one must not
        // undo an earlier choice.
        for (const auto &[lista, texto] : picks)
            QCOMPARE(lista->currentText(), texto);
    }

    void listaConservadaAlEntrar()
    {
        // entering a list reads it afresh and keeps what it shows: what is shown is what is saved
        auto w = abrir();
        pulsar(*w, B::Nuevo);
        elegir(w->combo_categoria, "BEBIDAS");
        escribir(w->Text_datos[0], "M1");
        escribir(w->Text_datos[1], "MANI");
        QCOMPARE(w->Combo_Marcas->currentText(), QString("NINGUNA"));
        // Only the focus moves here, without typing, so a text that changes can only come from the
        // reading on entry.
        for (QComboBox *c : {w->Combo_Marcas, w->Combo_Lcomanda, w->combo_categoria})
            c->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->Combo_Marcas->currentText(), QString("NINGUNA"));
        QCOMPARE(w->Combo_Lcomanda->currentText(), QString("NINGUNA"));
        QCOMPARE(w->combo_categoria->currentText(), QString("BEBIDAS"));
        // Counted after the list was entered: a reading that added its rows to the old ones
        // instead of replacing them would give more than three.
        QCOMPARE(w->Combo_Marcas->count(), 3);
        // Takes the focus off the lists, so that the colour check below sees the brand list at
        // rest, back on white.
        w->Text_datos[3]->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->Combo_Marcas->palette().color(QPalette::Base), QColor(Qt::white));
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{"Los datos fueron almacenados satisfactoriamente"});
        QCOMPARE(cuantos("productos"), qint64(1));
    }

    // ---- writes that find no product

    void productoBorradoPorOtro()
    {
        guardarDirecto("X1", "EXTRA");
        auto w = abrir();
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        Ejecutar("DELETE FROM productos"); // another workstation
        // A real change is typed, so the window has something to write and finds out that the row
        // is gone.
        escribir(w->Text_datos[28], "ESTANTE");
        pulsar(*w, B::Modificar);
        // An update that reaches no row must be reported as not done, not as a success.
        QCOMPARE(guion.textos(), QStringList{" No se pudo modificar el registro en este momento "});
        QCOMPARE(guion.ultima().titulo, QString("INFORMACION DEL SISTEMA"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Ninguno);
        guion.limpiar();
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        // The same holds for the delete: even with a yes queued, the success text must not appear
        // when there was nothing to delete.
        QVERIFY(!guion.vio("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(cuantos("productos"), qint64(0));
    }

    // ---- stock moved by another terminal while the product is on screen

    // Shown with 10 in stock and 1000 individual units; another terminal sells 3 (30 units); then the
    // price, the stock box or the units box is changed and "Modificar" pressed: what was sold stays
    // sold, a stock box the user changed moves the stock by the difference typed, and the user is told
    // what was stored and why.
    void modificarMientrasOtraVende_data()
    {
        QTest::addColumn<int>("caja"); // Text_datos index, -1 for Text_UNI
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<QString>("aviso"); // after the success, empty: none
        // The stock boxes are not touched, so the row keeps what the sale left, 7 and 970, and not
        // the 10 and 1000 still on screen.
        QTest::newRow("precio") << 8 << "232" << 7.0 << qint64(970) << "";
        // From 10 shown to 15 typed is +5; the row holds 7 after the sale, so 7 + 5 = 12 is
        // stored. Writing the 15 would bring the 3 sold units back.
        QTest::newRow("existencia de 10 a 15")
            << 5 << "15" << 12.0 << qint64(970)
            << "Existencia: se guardó 12, no 15. Mientras el producto estaba en pantalla (con 10), otra caja lo movió; su "
               "cambio de +5 se sumó a lo que había, para no devolver lo vendido.";
        // From 1000 shown to 900 typed is -100; the row holds 970 after the sale, so 970 - 100 =
        // 870 is stored.
        QTest::newRow("unidades de 1000 a 900")
            << -1 << "900" << 7.0 << qint64(870)
            << "Unidades individuales: se guardó 870, no 900. Mientras el producto estaba en pantalla (con 1000), otra caja "
               "lo movió; su cambio de -100 se sumó a lo que había, para no devolver lo vendido.";
    }
    void modificarMientrasOtraVende()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        guardarDirecto("P1", "JABON");
        Ejecutar("UPDATE productos SET cantidad = 10, und_ind = 1000 WHERE cod_producto = 'P1'");
        auto w = abrir();
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        QCOMPARE(w->Text_datos[5]->text(), QString("10"));
        // Must come after the window has read the row and before "Modificar": only then do the
        // value on screen and the one in the table differ.
        EjecutarAux("UPDATE productos SET cantidad = cantidad - 3, und_ind = und_ind - 30 WHERE cod_producto = 'P1'");
        escribir(caja < 0 ? w->Text_UNI : w->Text_datos[caja], texto);
        pulsar(*w, B::Modificar);
        QFETCH(QString, aviso);
        // The notice, when there is one, follows the success text as a dialog of its own.
        QCOMPARE(guion.textos(),
                 QStringList{"Los datos fueron Modificados satisfactoriamente"}
                     + (aviso.isEmpty() ? QStringList{} : QStringList{aviso}));
        const Recordset d = fila("P1");
        QTEST(d.numero("cantidad"), "cantidad");
        QTEST(d.entero("und_ind"), "unidades");
        // Only the first row types a price; this shows that the user's own change was written
        // along with the stock left by the sale.
        if (caja == 8)
            QCOMPARE(d.numero("preciofinal"), 232.0);
    }

    // Another administrator raised the price while this window showed the product: changing only its
    // location here keeps that price, and the other way round.
    void modificarMientrasOtroEdita_data()
    {
        // A fragment for the SET clause, joined to the statement as it is, so it can only come
        // from the rows below.
        QTest::addColumn<QString>("otro"); // the other window's change, as SQL
        QTest::addColumn<int>("caja"); // this window's box
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda"); // what the row holds afterwards
        // Three columns are joined into one text: the one changed elsewhere, the one changed here
        // and one nobody touched, so overwriting any of them shows.
        QTest::newRow("precio allá, ubicación aquí") << "preciofinal = 232" << 28 << "PASILLO 4"
                                                     << "232 | PASILLO 4 | JABON";
        QTest::newRow("ubicación allá, nombre aquí") << "ubicacion = 'DEPOSITO'" << 1 << "JABON AZUL"
                                                     << "116 | DEPOSITO | JABON AZUL";
    }
    void modificarMientrasOtroEdita()
    {
        QFETCH(QString, otro);
        QFETCH(int, caja);
        QFETCH(QString, texto);
        guardarDirecto("P1", "JABON");
        Ejecutar("UPDATE productos SET preciofinal = 116 WHERE cod_producto = 'P1'");
        auto w = abrir();
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        // The window already holds the old values. If it wrote back all its boxes, this change
        // would be lost; only the column whose box changed may be written.
        EjecutarAux("UPDATE productos SET " + otro + " WHERE cod_producto = 'P1'");
        escribir(w->Text_datos[caja], texto);
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList{"Los datos fueron Modificados satisfactoriamente"});
        const Recordset d = fila("P1");
        // The price is written without decimals, so 232 appears as "232" in the joined text.
        QTEST(QStringLiteral("%1 | %2 | %3")
                  .arg(FormatoNumero(d.numero("preciofinal"), 0), d.texto("ubicacion"), d.texto("nombre_producto")),
              "queda");
    }

    // ---- navigation over the window's own list

    void navegacion()
    {
        // Three products are enough for a first, a middle and a last one, so both ends and a
        // delete in between can be tried.
        guardarDirecto("N1", "UNO");
        guardarDirecto("N2", "DOS");
        guardarDirecto("N3", "TRES");
        auto w = abrir();
        QVERIFY(!w->Text_datos[0]->isEnabled());
        QCOMPARE(w->Combo_Lcomanda->currentText(), QString("NINGUNA"));
        QCOMPARE(w->Combo_Comanda->currentText(), QString("NO"));
        QVERIFY(!w->boton(B::Buscar)->isVisible());
        // the window holds the product it shows, not the catalogue: a million products open as fast as three
        QCOMPARE(w->navegacion()->RecordCount(), 1);
        QTest::mouseClick(w->boton_last, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("N3"));
        QCOMPARE(w->navegacion()->RecordCount(), 1);
        // At the last product "next" stays where it is, neither going round to the first nor
        // emptying the boxes.
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("N3"));
        QTest::mouseClick(w->boton_previous, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("N2"));
        // a change made here is what the navigation shows afterwards
        escribir(w->Text_datos[1], "DOS NUEVO");
        // Saving the change empties the boxes, but the product stays in its place in the list, as
        // the later walk from the first one shows.
        pulsar(*w, B::Modificar);
        // other statements of the window (a list read on entry, the component list) leave the list alone
        pulsar(*w, B::Nuevo);
        // Entering the list and showing the components both run queries of their own, which must
        // not become the set the buttons move over.
        w->Combo_Lcomanda->setFocus(Qt::TabFocusReason);
        w->MostrarPC();
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("N1"));
        // The other end behaves the same: there is nothing before the first product, so it stays
        // shown.
        QTest::mouseClick(w->boton_previous, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("N1"));
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->Text_datos[1]->text(), QString("DOS NUEVO"));
        // after a delete the navigation goes on from the product before it
        guion.responder(true);
        // N2 is deleted, so the position falls back to N1 and "next" gives N3. Standing on N3
        // already would make the click skip it or run off the end.
        pulsar(*w, B::Eliminar);
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->Text_datos[0]->text(), QString("N3"));
    }

    // With an empty table the buttons do nothing: no message, no text, and the code box stays
    // disabled.
    void navegacionSinProductos()
    {
        auto w = abrir();
        QTest::mouseClick(w->boton_first, Qt::LeftButton);
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QVERIFY(w->Text_datos[0]->text().isEmpty());
        QVERIFY(!w->Text_datos[0]->isEnabled());
        QVERIFY(guion.llamadas().isEmpty());
    }

    // ---- the calculator wired to the boxes

    void calculadora()
    {
        auto w = abrir();
        pulsar(*w, B::Nuevo);
        escribir(w->Text_datos[3], "50");
        // A single key, to show that the result follows each one: a price of 1 has a net of 0.86,
        // and 0.86 - 50 gives -49.14.
        QTest::keyClick(w->Text_datos[8], '1');
        QCOMPARE(w->label_ganancia_fija->text(), QString("-$ 49,14"));
        // Completes the price to 116. The net is 100, so the gain over the cost of 50 is 50: that
        // is 100 % of the cost and 50 % of the net price, the two percentages checked below.
        QTest::keyClicks(w->Text_datos[8], "16");
        QCOMPARE(w->Text_datos[9]->text(), QString("100"));
        QCOMPARE(w->label_ganancia_fija->text(), QString("$ 50,00"));
        QCOMPARE(w->Label_porcentaje_fijo->text(), QString("100,00"));
        QCOMPARE(w->Label_PorGanancia1->text(), QString("50,00"));
        // The second price, whose net is 50. Its gain is shown in label_ganancia1, as the first
        // row's label has the name ending in fija.
        escribir(w->Text_datos[10], "58");
        // a new cost recomputes the rows that have a price; the others stay blank
        escribir(w->Text_datos[3], "40");
        // With the cost at 40 the gains become 100 - 40 = 60 and 50 - 40 = 10, without the prices
        // being typed again.
        QCOMPARE(w->label_ganancia_fija->text(), QString("$ 60,00"));
        QCOMPARE(w->label_ganancia1->text(), QString("$ 10,00"));
        QCOMPARE(w->Label_porcentaje3->text(), QString());
        QCOMPARE(w->Text_datos[13]->text(), QString());
        // exempt: the net price repeats the price
        elegir(w->Combo_exento, "SI");
        // Exempt, so the net is the full 11.6, and 11.6 - 40 gives the -28.40 checked below.
        escribir(w->Text_datos[12], "11.6");
        QCOMPARE(w->Text_datos[13]->text(), QString("11,6"));
        QCOMPARE(w->label_ganancia2->text(), QString("-$ 28,40"));
        // without a cost there is no markup, but the rest is shown (every row now exempt)
        w->Text_datos[3]->clear();
        // The second row was computed with tax, net 50. Clearing the cost recomputes it as exempt,
        // so the net turns into 58, and with nothing to take off the gain is also 58 and the
        // margin 100 %. A markup would divide by the missing cost, so it stays blank.
        QCOMPARE(w->Text_datos[11]->text(), QString("58"));
        QCOMPARE(w->label_ganancia1->text(), QString("$ 58,00"));
        QCOMPARE(w->Label_porcentaje2->text(), QString());
        QCOMPARE(w->Label_PorGanancia2->text(), QString("100,00"));
        // Cancelar empties the labels with the boxes
        pulsar(*w, B::Cancelar);
        QCOMPARE(w->label_ganancia_fija->text(), QString());
    }

    void teclas()
    {
        auto w = abrir();
        pulsar(*w, B::Nuevo);
        // Return goes on to the next box, and box 28 is the end of that chain: there the focus
        // stays.
        w->Text_datos[27]->setFocus();
        QTest::keyClick(w->Text_datos[27], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Text_datos[28]);
        QTest::keyClick(w->Text_datos[28], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Text_datos[28]);
        // The boxes are empty after "Nuevo", so Backspace has nothing to delete. In box 6 it goes
        // back to box 5, while box 7 keeps the focus.
        w->Text_datos[7]->setFocus();
        QTest::keyClick(w->Text_datos[7], Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), w->Text_datos[7]);
        w->Text_datos[6]->setFocus();
        QTest::keyClick(w->Text_datos[6], Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), w->Text_datos[5]);
        // The percentage boxes are an array of their own, and Return moves along it in the same
        // way.
        w->Text_Porcentaje[0]->setFocus();
        QTest::keyClick(w->Text_Porcentaje[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Text_Porcentaje[1]);
    }

    // ---- composite products

    void compuesto()
    {
        guardarDirecto("PAN", "PAN");
        guardarDirecto("QUE", "QUESO");
        auto w = abrir();
        pulsar(*w, B::Nuevo);
        escribir(w->Text_datos[0], "COMBO1");
        escribir(w->Text_datos[1], "DESAYUNO");
        elegir(w->Combo_Tipo_Producto, "COMPUESTO");
        // Typing the type is not enough: it is Return that acts on it, opening the components
        // frame and moving on to its quantity box.
        QTest::keyClick(w->Combo_Tipo_Producto->lineEdit(), Qt::Key_Return);
        QVERIFY(w->Frame_PC->isVisible());
        QCOMPARE(w->Label_PCS->text(), QString("DESAYUNO"));
        QCOMPARE(QApplication::focusWidget(), w->Text_cant_pc);

        // Adds one component the way the keyboard does. The script is cleared just before the
        // button, so the texts checked after the call belong to that click alone. A failed
        // comparison in here is recorded but leaves only the lambda, not the test.
        auto agregar = [&](const QString &cantidad, const QString &nombre) {
            escribir(w->Text_cant_pc, cantidad);
            QTest::keyClick(w->Text_cant_pc, Qt::Key_Return); // to the product list, read afresh
            // Only "PAN" and "QUESO" are stored: the composite being entered has no row yet and is
            // not offered as its own component.
            QCOMPARE(w->Combo3->count(), 2);
            QTest::keyClicks(w->Combo3->lineEdit(), nombre);
            guion.limpiar();
            QTest::mouseClick(w->Btn_PC_Si, Qt::LeftButton);
        };
        agregar("2", "PAN");
        QCOMPARE(guion.textos(), QStringList{"Los datos fueron almacenados satisfactoriamente"});
        agregar("0,5", "QUESO");
        QCOMPARE(w->DataGrid3->model()->rowCount(), 2);
        QCOMPARE(w->DataGrid3->model()->index(1, 0).data().toString(), QString("QUESO"));
        // The components are already in their table under the code typed in the box, before the
        // composite itself has been saved.
        Recordset filas = Consultar("SELECT cod_producto, cantidad FROM productos_compuestos WHERE cod_producto_ma = 'COMBO1' "
                                    "ORDER BY id_pc");
        QCOMPARE(filas.RecordCount(), 2);
        // Ordered by id, the last row is the one added last, the cheese. Its 0.5 has an exact
        // binary form, so it can be compared directly.
        filas.MoveLast();
        QCOMPARE(filas.texto("cod_producto"), QString("QUE"));
        QCOMPARE(filas.numero("cantidad"), 0.5);

        agregar("0", "PAN");
        QCOMPARE(guion.textos(), QStringList{"Debe seleccionar una cantidad"});
        QCOMPARE(guion.ultima().titulo, QString("Falta Información"));
        agregar("1", "NADA");
        QCOMPARE(guion.textos(), QStringList{"Verifique e intente nuevamente"});
        QCOMPARE(guion.ultima().titulo, QString("Error"));
        // a negative component would put stock back at every sale; rows with no composite code belong
        // to no product: both are refused naming the box
        agregar("-2", "PAN");
        QCOMPARE(guion.textos(), QStringList{"El valor de «Cantidad» no puede ser negativo."});
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        // Leaves only blanks in the code box, which counts as no code at all.
        escribir(w->Text_datos[0], "  ");
        agregar("1", "PAN");
        QVERIFY2(guion.ultima().texto.contains("«Código del Producto»"), qPrintable(guion.ultima().texto));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        // The code is put back because the save further down needs it, and the components stored
        // so far hang from it.
        escribir(w->Text_datos[0], "COMBO1");
        // Still the two rows from before: the zero, the unknown name, the negative quantity and
        // the missing code wrote nothing.
        QCOMPARE(cuantos("productos_compuestos"), qint64(2));

        // saved, shown again: its components are one click away
        elegir(w->combo_categoria, "BEBIDAS");
        pulsar(*w, B::Guardar);
        QVERIFY(w->Frame_PC->isVisible()); // a save does not close the frame
        QTest::mouseClick(w->Command7, Qt::LeftButton);
        QVERIFY(!w->Frame_PC->isVisible());
        // Shows the product by its id instead of through the navigation. Dereferencing the result
        // is right only because the save above has to have stored the code.
        w->MostrarProducto(*productos::idDeCodigo("COMBO1"));
        QVERIFY(w->Bton_verCompuesto->isVisible());
        QTest::mouseClick(w->Bton_verCompuesto, Qt::LeftButton);
        QVERIFY(w->Frame_PC->isVisible());
        QCOMPARE(w->DataGrid3->model()->rowCount(), 2);

        // every component goes at once; another type closes the frame
        QTest::mouseClick(w->Image2, Qt::LeftButton);
        QCOMPARE(w->DataGrid3->model()->rowCount(), 0);
        QCOMPARE(cuantos("productos_compuestos"), qint64(0));
        elegir(w->Combo_Tipo_Producto, "SERVICIO");
        QTest::keyClick(w->Combo_Tipo_Producto->lineEdit(), Qt::Key_Return);
        QVERIFY(!w->Frame_PC->isVisible());
    }

    // A composite goes with its components and its promotion; a product a composite is made of stays, its
    // composites named.
    void eliminarConCompuestos()
    {
        guardarDirecto("PAN", "PAN");
        guardarDirecto("COMBO1", "DESAYUNO", "COMPUESTO");
        guardarDirecto("COMBO2", "MERIENDA", "COMPUESTO");
        // COMBO2 contains COMBO1 as well as the bread, which forces an order on the deletes:
        // COMBO2 first, then COMBO1, and the bread last.
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES "
                 "('COMBO1', 2, 'PAN'), ('COMBO2', 1, 'PAN'), ('COMBO2', 1, 'COMBO1')");
        Ejecutar("INSERT INTO promociones (cod_producto, precio) VALUES ('COMBO2', 3), ('PAN', 1)");
        auto w = abrir();
        QVERIFY(w);
        // The answer is queued even where a refusal is expected; if the window asked its question
        // in that case, the extra text would show in the comparison.
        const auto eliminar = [&](const char *codigo) {
            w->MostrarProducto(*productos::idDeCodigo(codigo));
            guion.limpiar();
            guion.responder(true);
            pulsar(*w, B::Eliminar);
        };
        eliminar("PAN");
        // The refusal is the only dialog: the components are checked before the question is put.
        // The composites are named by product name, not by code.
        QCOMPARE(guion.textos(),
                 QStringList{"Este producto no se puede eliminar: es componente de «DESAYUNO», «MERIENDA». "
                             "Quítelo primero de esos productos compuestos."});
        QVERIFY(!fila("PAN").eof());

        eliminar("COMBO2");
        QCOMPARE(guion.ultima().texto, QString("El Registro fue Eliminado Satisfactoriamente"));
        QVERIFY(fila("COMBO2").eof());
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM productos_compuestos WHERE cod_producto_ma = 'COMBO2'").entero("n"), 0);
        // Of the three rows the two of COMBO2 are gone; the one left is the bread in COMBO1.
        QCOMPARE(cuantos("productos_compuestos"), qint64(1));
        // nor does its promotion wait for the next product given its code
        QCOMPARE(Consultar("SELECT cod_producto FROM promociones").texto("cod_producto"), QString("PAN"));
        QCOMPARE(cuantos("promociones"), qint64(1));
        // Possible only now that COMBO2, of which it was a component, has been deleted; the bread
        // in turn becomes free with this one.
        eliminar("COMBO1");
        eliminar("PAN");
        QCOMPARE(guion.ultima().texto, QString("El Registro fue Eliminado Satisfactoriamente"));
        QCOMPARE(cuantos("productos"), qint64(0));
        QCOMPARE(cuantos("productos_compuestos"), qint64(0));
    }

    // A product on an open sale or served on an open table stays until the sale is finished, the table
    // billed or the line taken off: they are billed from the product, so deleting it would leave that
    // line unpaid.
    void eliminarEnVentaAbierta_data()
    {
        QTest::addColumn<QString>("linea");
        // The line holds the code in lower case and with a trailing blank, and must still be
        // matched to "SOPA": comparing exact texts would let the product be deleted.
        QTest::newRow("mesa abierta") << "INSERT INTO ventasmesas (cedula, cod_producto, cantidad, id_usuario, nu_factura, "
                                         "precio, subtotal, id_sala) VALUES ('', 'sopa ', 1, '14', 3, 5, 5, 1)";
        QTest::newRow("venta abierta") << "INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, "
                                          "precio, subtotal, sesion) VALUES ('', 'sopa ', 1, '14', 0, 5, 5, 1)";
    }
    void eliminarEnVentaAbierta()
    {
        QFETCH(QString, linea);
        guardarDirecto("SOPA", "SOPA");
        Ejecutar(linea);
        // These tables are not emptied by init(). The guard runs on any way out, including the
        // early return of a failed check, so the line does not reach the next row.
        const auto limpiar = qScopeGuard([] { soporte::vaciar({"ventasmesas", "temp_venta"}); });
        auto w = abrir();
        QVERIFY(w);
        const qint64 id = *productos::idDeCodigo("SOPA");
        w->MostrarProducto(id);
        guion.limpiar();
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        // The refusal is the only text, so the question was not asked even though a yes was
        // waiting.
        QCOMPARE(guion.textos(), QStringList{productos::kEnVentaAbierta});
        QVERIFY(!fila("SOPA").eof());
        // a line written after the window looked is still seen by the delete itself
        QVERIFY_THROWS_EXCEPTION(ErrorBD, productos::eliminar(id));
        // The delete has to fail whole: the product is still there after the exception.
        QVERIFY(!fila("SOPA").eof());

        // With the line gone the same click succeeds, which shows that the open sale was the only
        // obstacle.
        soporte::vaciar({"ventasmesas", "temp_venta"});
        guion.limpiar();
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(guion.ultima().texto, QString("El Registro fue Eliminado Satisfactoriamente"));
        QVERIFY(fila("SOPA").eof());
    }

    void familias()
    {
        // the family picture opens the families window; a family added there is offered when the
        // product window comes back, under the text the user had in the list
        auto w = abrir();
        pulsar(*w, B::Nuevo);
        // A text that is no family, so it can be recognised later: rereading the list must add the
        // new family without replacing what the user had typed.
        elegir(w->combo_categoria, "SIN NOMBRE");
        QTest::mouseClick(w->Image_Familia, Qt::LeftButton);
        QVERIFY(ventanas::abierta("Form_CategoriasP"));
        Ejecutar("INSERT INTO categoria (categoria) VALUES ('LIMPIEZA')");
        // Closing can leave the deletion of the window pending, so the deferred deletes are
        // delivered by hand before the product window is activated again.
        ventanas::cerrarTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Activating the window that is already active would change nothing. Going through no
        // active window first makes the second call a real return to it.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(w.get());
        QVERIFY(w->combo_categoria->hasFocus());
        QVERIFY(w->combo_categoria->findText("LIMPIEZA") >= 0);
        QCOMPARE(w->combo_categoria->currentText(), QString("SIN NOMBRE"));
        // and when the cashier enters the list again
        Ejecutar("INSERT INTO categoria (categoria) VALUES ('JUGUETES')");
        // Focus has to leave the list before it can enter it again; the reading hangs on the
        // entry.
        w->Text_datos[0]->setFocus(Qt::TabFocusReason);
        w->combo_categoria->setFocus(Qt::BacktabFocusReason);
        QVERIFY(w->combo_categoria->findText("JUGUETES") >= 0);
        // The families table outlives the test, so the two added here are taken out to leave the
        // initial ones.
        Ejecutar("DELETE FROM categoria WHERE categoria IN ('LIMPIEZA', 'JUGUETES')");
    }

    // What is typed into the number boxes is read as the window shows numbers. A box that holds no
    // number its column takes stops the save, naming the box, and nothing is written.
    void numerosTecleados_data()
    {
        QTest::addColumn<int>("caja"); // Text_datos index
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<double>("guardado");
        QTest::addColumn<QString>("rechazo"); // the box the refusal names; empty when stored
        // A point followed by three digits separates thousands, so "1.500" is 1500; in the next
        // row two digits follow it and "150.50" is 150.5.
        QTest::newRow("precio con miles") << 8 << "1.500"
                                          << "preciofinal" << 1500.0 << "";
        QTest::newRow("precio con punto") << 8 << "150.50"
                                          << "preciofinal" << 150.5 << "";
        QTest::newRow("costo con coma") << 3 << "12,5"
                                        << "costo" << 12.5 << "";
        QTest::newRow("existencia fraccionada") << 5 << "2,5"
                                                << "cantidad" << 2.5 << "";
        // Stock may be negative and is stored as typed, while the negative cost further down is
        // refused: the sign is judged box by box.
        QTest::newRow("existencia negativa") << 5 << "-3"
                                             << "cantidad" << -3.0 << "";
        // 1e309 is beyond the range of a double, so it must be stopped as text and not reach the
        // column as an infinity.
        QTest::newRow("precio con exponente") << 8 << "1e309"
                                              << "" << 0.0 << "P1 Precio con IVA";
        QTest::newRow("precio con letras") << 12 << "12abc"
                                           << "" << 0.0 << "P3 Precio con IVA";
        QTest::newRow("costo negativo") << 3 << "-5"
                                        << "" << 0.0 << "Costo/Neto";
        // The same "2,5" that the stock box accepts is refused here, as the maximum takes whole
        // numbers only.
        QTest::newRow("maxima con decimales") << 7 << "2,5"
                                              << "" << 0.0 << "Cantidad Maxima";
        QTest::newRow("tramo fuera de rango") << 16 << "99999999999999999999"
                                              << "" << 0.0 << "Cant. para Descuento (A, desde)";
    }
    // One function serves two kinds of row: with an empty refusal the value must be stored, and
    // otherwise the save must stop and name the box.
    void numerosTecleados()
    {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QString, rechazo);
        auto w = abrir();
        pulsar(*w, B::Nuevo);
        elegir(w->combo_categoria, "BEBIDAS");
        escribir(w->Text_datos[0], "N1");
        escribir(w->Text_datos[1], "NUMEROS");
        escribir(w->Text_datos[caja], texto);
        pulsar(*w, B::Guardar);
        if (rechazo.isEmpty()) {
            // Looks at the icon and not just at the number of dialogs, because the success message
            // is a dialog too.
            QVERIFY2(guion.llamadas().isEmpty() || guion.ultima().icono != dialogos::Icono::Error,
                     qPrintable(guion.textos().join('|')));
            QFETCH(QString, columna);
            QTEST(fila("N1").numero(columna), "guardado");
            return;
        }
        QCOMPARE(guion.llamadas().size(), 1);
        // The box is named between angle quotes, so the check finds the exact label and not a
        // longer one that contains it.
        QVERIFY2(guion.ultima().texto.contains(u'«' + rechazo + u'»'), qPrintable(guion.ultima().texto));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QCOMPARE(cuantos("productos"), qint64(0));
        // The focus lands on the box at fault and its text stays as typed, so the user can correct
        // it in place.
        QCOMPARE(QApplication::focusWidget(), w->Text_datos[caja]);
        QCOMPARE(w->Text_datos[caja]->text(), texto);
    }

    void produccionYMenu()
    {
        auto w = abrir();
        QVERIFY(!w->Frame_PF->isVisible());
        // The key is sent to the window itself, not to a box, as the shortcut belongs to the whole
        // window.
        QTest::keyClick(w.get(), Qt::Key_F4);
        QVERIFY(w->Frame_PF->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->Text1);
        // Starting and cancelling an entry leaves the production frame open; only its own button
        // closes it.
        pulsar(*w, B::Nuevo);
        pulsar(*w, B::Cancelar);
        QVERIFY(w->Frame_PF->isVisible());
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QVERIFY(!w->Frame_PF->isVisible());
        // Ownership is given up because the window will delete itself on closing; a unique_ptr
        // still holding it would delete it a second time. The QPointer turns null once the window
        // is gone.
        QPointer<Form_Productos> ventana = w.release();
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        QTest::keyClick(ventana, Qt::Key_X, Qt::ControlModifier); // "Salir"
        // Deletion on close happens through the event loop and not inside the key press, so the
        // check is repeated until it holds or times out.
        QTRY_VERIFY(!ventana);
    }
};

// The include after it brings in the code moc generates; it is needed here because the class with
// Q_OBJECT is declared in a source file and not in a header.
TQ_TEST_MAIN(PruebaProductos)
#include "test_productos.moc"
