#include "catalogue/Form_EProductosfinales.h"
#include "catalogue/produccion.h"
#include "catalogue/recetas.h"
#include "core/aplicacion.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/usuarios/niveles_usuario.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QToolButton>
#include <memory>

namespace {
const QDateTime kAhora(QDate(2026, 3, 14), QTime(9, 5, 40));

template <class V> std::unique_ptr<V> abrir()
{
    auto w = soporte::abrirVentana<V>();
    if (w)
        w->resize(1280, 860);
    return w;
}
using soporte::columnaGrid;
using soporte::elegirFila;
void escribir(QLineEdit *t, const QString &texto)
{
    t->clear();
    QTest::keyClicks(t, texto);
}
void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

QString uno(const QString &sql, const QVariantList &v = {}) { return Consultar(sql, v).valor(0).toString(); }
double numero(const QString &sql, const QVariantList &v = {}) { return Consultar(sql, v).valor(0).toDouble(); }
int contador() { return int(numero("SELECT numero FROM nu_procedimiento")); }

void materia(const QString &codigo, const QString &nombre, double cantidad = 0)
{
    Ejecutar("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion, cantidad) VALUES (?, ?, ?, ?)",
             {codigo, nombre, nombre, cantidad});
}
void producto(const QString &codigo, const QString &nombre, double cantidad = 0)
{
    Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, cantidad, foto) VALUES (?, ?, ?, '')", {codigo, nombre, cantidad});
}
void fila(int numero, const QString &nombre, const QString &codigo, double cantidad, double cantidadFinal)
{
    Ejecutar("INSERT INTO productos_terminados (id_productot, nombre, id_productof, cantidad, numero, cantidadfinal) "
             "VALUES (0, ?, ?, ?, ?, ?)",
             {nombre, codigo, cantidad, numero, cantidadFinal});
}
double existencia(const QString &codigo) { return numero("SELECT cantidad FROM productos_fabrica WHERE cod_productof = ?", {codigo}); }
double stock(const QString &codigo) { return numero("SELECT cantidad FROM productos WHERE cod_producto = ?", {codigo}); }

// The recipe that the production cases make: 10 units of "Pan" from 2 of A1 and 0.5 of B2.
void recetaPan(int numero = 3)
{
    fila(numero, "Pan", "A1", 2, 10);
    fila(numero, "Pan", "B2", 0.5, 10);
}

// Another terminal, in a process of its own: stores recipes or produces, as the race asks.
int trabajar(const QStringList &args)
{
    AbrirConexion();
    sesion().IdUsuario = QStringLiteral("1");
    const QString que = args.value(2);
    const int veces = args.value(3).toInt();
    QTextStream salida(stdout);
    salida << "listo" << Qt::endl;
    // everyone starts when the test lets go of the lock
    Consultar("SELECT GET_LOCK(concat(database(), '.carrera'), 60)");
    Consultar("SELECT RELEASE_LOCK(concat(database(), '.carrera'))");
    int hechos = 0;
    for (int i = 0; i < veces; ++i) {
        if (que == "recetas")
            hechos += recetas::Guardar("Carrera", 1, 0).filas > 0 ? 1 : 0;
        else if (que == "lista")
            hechos += produccion::Correr(1, "Pan").resultado == produccion::Resultado::Hecho ? 1 : 0;
        else
            hechos += produccion::ProducirReceta("Pan", 10) == produccion::Resultado::Hecho ? 1 : 0;
    }
    salida << hechos << Qt::endl;
    conexiones::cerrarTodas();
    return 0;
}

// Runs `veces` of the work in two terminals at once; the count each finished.
QList<int> carrera(const QString &que, int veces)
{
    QList<int> hechos;
    Consultar2("SELECT GET_LOCK(concat(database(), '.carrera'), 10)");
    QList<std::shared_ptr<QProcess>> terminales;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_shared<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {"--terminal", que, QString::number(veces)});
        if (!p->waitForStarted())
            return {};
        terminales << p;
    }
    for (auto &p : terminales)
        if (!p->waitForReadyRead(30000) || p->readLine().trimmed() != "listo")
            return {};
    Consultar2("SELECT RELEASE_LOCK(concat(database(), '.carrera'))");
    for (auto &p : terminales) {
        if (!p->waitForFinished(120000) || p->exitCode() != 0)
            return {};
        hechos << p->readAll().trimmed().toInt();
    }
    return hechos;
}
} // namespace

// Recipes composed, stored, found, picked and deleted in the recipe window; production from the
// working list and from the product window with their stock, records and production order; failures
// half-way and two terminals at once.
class PruebaProduccion : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    // Finds a raw material by word and Enter, then by code and Enter, and adds it with the quantity.
    static void agregar(Form_EProductosfinales &w, const QString &palabra, const QString &cantidad)
    {
        escribir(w.Text_busqueda, palabra);
        enter(w.Text_busqueda);
        enter(w.Text_codigo);
        escribir(w.Text_cantidad, cantidad);
        enter(w.Text_cantidad);
        QVERIFY(w.Boton_Procesar->isEnabled());
        QTest::mouseClick(w.Boton_Procesar, Qt::LeftButton);
    }
    // Opens the save frame, fills it and stores.
    void guardar(Form_EProductosfinales &w, const QString &nombre, const QString &cantidadFinal, const QString &anexar = {})
    {
        guion.responder(true);
        w.Boton_guardar->click();
        QVERIFY(w.Frame_porcobrar->isVisible());
        w.Combo_np->setFocus();
        w.Combo_np->setEditText(nombre);
        escribir(w.Text_procedimiento[1], cantidadFinal);
        escribir(w.Text_fpc, anexar);
        QTest::mouseClick(w.botonctaporcobrar, Qt::LeftButton);
    }
    static QStringList filas(int numero)
    {
        QStringList r;
        for (Recordset rs = Consultar("SELECT nombre, id_productof, cantidad, cantidadfinal FROM productos_terminados "
                                      "WHERE numero = ? ORDER BY id_productot",
                                      {numero});
             !rs.eof(); rs.MoveNext())
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(rs.texto("nombre"), rs.texto("id_productof"))
                     .arg(rs.numero("cantidad"))
                     .arg(rs.numero("cantidadfinal"));
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        reloj::fijar(kAhora);
    }
    void cleanupTestCase()
    {
        reloj::liberar();
        soporte::terminarBaseDatos();
    }
    void init()
    {
        soporte::vaciar({"productos_terminados", "temp_eproductosterminados", "productos_fabrica", "productos", "produccion",
                         "rpt_eproductosterminados"});
        Ejecutar("UPDATE nu_procedimiento SET numero = 4");
        Ejecutar("DROP TRIGGER IF EXISTS falla");
        guion.limpiar();
        reiniciarSesion();
        sesion().IdUsuario = "1";
        sesion().NombreUsuario = "admin";
        sesion().NivelUsuario = codigos::nivel::Administrador;
        materia("A1", "HARINA", 100);
        materia("B2", "LEVADURA", 50);
        materia("C3", "SAL", 20);
    }
    void cleanup() { soporte::cerrarVentanas(); }

    // ---- recipes

    void recetaNueva()
    {
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        QVERIFY(!w->Text_codigo->isEnabled());
        QVERIFY(!w->Boton_guardar->isEnabled());
        w->boton_nuevo->click();
        QCOMPARE(w->Label_NuFactura->text(), QString("5"));
        QVERIFY(w->Text_codigo->isEnabled());

        // by word: the first name found goes to the code box on Enter, its code is looked up on Enter
        escribir(w->Text_busqueda, "HAR");
        QCOMPARE(columnaGrid(w->DataGrid2, 0), QStringList{"A1"});
        QCOMPARE(w->UltimoNombreBusqueda, QString("HARINA"));
        enter(w->Text_busqueda);
        QCOMPARE(w->Text_codigo->text(), QString("A1"));
        enter(w->Text_codigo);
        QCOMPARE(w->Text_Producto->toPlainText(), QString("HARINA"));
        QCOMPARE(w->Text_cantidad->text(), QString("1"));
        escribir(w->Text_cantidad, "2");
        enter(w->Text_cantidad);
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
        QVERIFY(!w->Command2->isEnabled());
        QVERIFY(!w->Boton_Procesar->isEnabled());
        QVERIFY(w->Text_codigo->text().isEmpty());

        // by code, with a comma decimal; a code in other letters is not the same code
        escribir(w->Text_codigo, "b2");
        enter(w->Text_codigo);
        QVERIFY(w->Text_Producto->toPlainText().isEmpty());
        escribir(w->Text_codigo, "B2");
        enter(w->Text_codigo);
        escribir(w->Text_cantidad, "0,5");
        enter(w->Text_cantidad);
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
        QCOMPARE(columnaGrid(w->DataGrid1, 0), (QStringList{"HARINA", "LEVADURA"}));
        QCOMPARE(columnaGrid(w->DataGrid1, 1), (QStringList{"2", "0,5"}));

        guardar(*w, "Pan", "10");
        QCOMPARE(filas(5), (QStringList{"Pan|A1|2|10", "Pan|B2|0.5|10"}));
        QCOMPARE(contador(), 5);
        QCOMPARE(w->Label_NuFactura->text(), QString("5"));
        QVERIFY(!w->Frame_porcobrar->isVisible());
        QVERIFY(!w->Boton_guardar->isEnabled());
        QVERIFY(w->Command2->isEnabled());
        // the list stays until it is emptied
        QCOMPARE(w->DataGrid1->model()->rowCount(), 2);
        w->Command4->click();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 0);
        QCOMPARE(uno("SELECT COUNT(*) FROM temp_eproductosterminados").toInt(), 0);
    }

    // A stored recipe keeps its name and final quantity, whatever is typed, and the counter stays; a
    // number nobody used takes what is typed and is never handed out again.
    void anexar()
    {
        fila(5, "Pan", "A1", 2, 10);
        Ejecutar("UPDATE nu_procedimiento SET numero = 5");
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        w->boton_nuevo->click();
        QCOMPARE(w->Label_NuFactura->text(), QString("6"));
        agregar(*w, "SAL", "3");
        guardar(*w, "Otro", "4", "5");
        QCOMPARE(filas(5), (QStringList{"Pan|A1|2|10", "Pan|C3|3|10"}));
        QCOMPARE(contador(), 5);

        w->boton_nuevo->click();
        agregar(*w, "LEV", "1");
        guardar(*w, "Torta", "2", "7");
        QCOMPARE(filas(7), QStringList{"Torta|B2|1|2"});
        QCOMPARE(contador(), 5);

        for (int esperado : {6, 8}) {
            w->boton_nuevo->click();
            QCOMPARE(w->Label_NuFactura->text(), QString::number(esperado));
            agregar(*w, "HAR", "1");
            guardar(*w, "Nuevo", "1");
            QCOMPARE(filas(esperado), QStringList{"Nuevo|A1|1|1"});
        }
        QCOMPARE(filas(7), QStringList{"Torta|B2|1|2"});
        QCOMPARE(contador(), 8);
    }

    // A quantity that is not a number adds no line; the box is named.
    void cantidadNoNumerica()
    {
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        w->boton_nuevo->click();
        escribir(w->Text_codigo, "A1");
        enter(w->Text_codigo);
        escribir(w->Text_cantidad, "2x");
        enter(w->Text_cantidad);
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
        QCOMPARE(uno("SELECT COUNT(*) FROM temp_eproductosterminados").toInt(), 0);
        QVERIFY(guion.ultima().texto.contains("CANTIDAD"));
    }

    // A recipe save that fails half-way leaves no row and the counter where it was.
    void guardadoFallido()
    {
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        w->boton_nuevo->click();
        agregar(*w, "HAR", "1");
        agregar(*w, "SAL", "1");
        Ejecutar("CREATE TRIGGER falla BEFORE INSERT ON productos_terminados FOR EACH ROW "
                 "IF NEW.id_productof = 'C3' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF");
        guardar(*w, "Pan", "10");
        QCOMPARE(uno("SELECT COUNT(*) FROM productos_terminados").toInt(), 0);
        QCOMPARE(contador(), 4);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(w->Frame_porcobrar->isVisible());
    }

    // Two terminals storing recipes at once never share a number.
    void recetasALaVez()
    {
        recetas::AgregarLinea("HARINA", "A1", 1);
        const QList<int> hechos = carrera("recetas", 30);
        QCOMPARE(hechos, (QList<int>{30, 30}));
        QCOMPARE(uno("SELECT COUNT(DISTINCT numero) FROM productos_terminados").toInt(), 60);
        QCOMPARE(uno("SELECT COUNT(*) FROM productos_terminados").toInt(), 60);
        QCOMPARE(contador(), 64);
    }

    // ---- finding and picking

    void busquedaPorNumero()
    {
        for (int n : {1, 2, 3, 10, 11, 21})
            fila(n, QStringLiteral("R%1").arg(n), "A1", 1, 1);
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        w->boton_vista_previa->click();
        QVERIFY(w->Frame_Procedimientos->isVisible());
        QCOMPARE(w->DataGrid_Procedimientos->model()->rowCount(), 6);
        escribir(w->Text_Nu_Procedimiento, "1");
        QCOMPARE(columnaGrid(w->DataGrid_Procedimientos, 0), (QStringList{"1", "10", "11", "21"}));
        escribir(w->Text_NProcedimiento, "2");
        QCOMPARE(columnaGrid(w->DataGrid_Procedimientos, 1), (QStringList{"R2", "R21"}));
    }

    // Two recipes of one name are two lines, each pick loads its own rows; a raw material deleted
    // since is listed by its code; deleting the final product deletes both after the question.
    void dosRecetasDeUnNombre()
    {
        fila(3, "Pan", "A1", 2, 10);
        fila(3, "Pan", "ZZ", 1, 10);
        fila(4, "Pan", "B2", 0.5, 20);
        fila(6, "Torta", "C3", 1, 1);
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        w->boton_vista_previa->click();
        escribir(w->Text_NProcedimiento, "an");
        QCOMPARE(columnaGrid(w->DataGrid_Procedimientos, 0), (QStringList{"3", "4"}));

        elegirFila(w->DataGrid_Procedimientos, 0);
        QVERIFY(!w->Frame_Procedimientos->isVisible());
        QCOMPARE(columnaGrid(w->DataGrid1, 0), (QStringList{"HARINA", "ZZ"}));
        QCOMPARE(w->Label_Procedimiento->text(), QString("Pan"));
        QCOMPARE(w->Label3->text(), QString("10"));
        QVERIFY(w->Command5->isVisible() && w->Command1->isVisible() && w->Label_Procedimiento->isVisible());
        QVERIFY(!w->Command4->isVisible());

        w->boton_vista_previa->click();
        escribir(w->Text_NProcedimiento, "an");
        elegirFila(w->DataGrid_Procedimientos, 1);
        QCOMPARE(columnaGrid(w->DataGrid1, 0), QStringList{"LEVADURA"});
        QCOMPARE(w->Label3->text(), QString("20"));

        // No keeps them; Yes deletes every recipe of the name
        w->Command1->click();
        QCOMPARE(guion.ultima().texto, Form_EProductosfinales::kPreguntaBorrar);
        QCOMPARE(uno("SELECT COUNT(*) FROM productos_terminados").toInt(), 4);
        guion.responder(true);
        w->Command1->click();
        QCOMPARE(uno("SELECT COUNT(*) FROM productos_terminados").toInt(), 1);
        QCOMPARE(filas(6), QStringList{"Torta|C3|1|1"});

        // a new recipe hides what belongs to a picked one
        w->boton_nuevo->click();
        QVERIFY(!w->Command5->isVisible() && !w->Command1->isVisible() && !w->Label_Procedimiento->isVisible());
        QVERIFY(w->Command4->isVisible());
        QCOMPARE(w->DataGrid1->model()->rowCount(), 0);
    }

    // A seller is refused where the window writes.
    void vendedor()
    {
        sesion().NivelUsuario = codigos::nivel::Vendedor;
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        recetas::AgregarLinea("HARINA", "A1", 1);
        w->boton_nuevo->click();
        QCOMPARE(guion.ultima().titulo, nivelesUsuario::kTituloDenegado);
        QVERIFY(w->Label_NuFactura->text().isEmpty());
        QCOMPARE(uno("SELECT COUNT(*) FROM temp_eproductosterminados").toInt(), 1);
        w->Command4->click();
        QCOMPARE(uno("SELECT COUNT(*) FROM temp_eproductosterminados").toInt(), 1);
    }
};

TQ_TEST_MAIN_TERMINAL(PruebaProduccion, trabajar)
#include "test_produccion.moc"
