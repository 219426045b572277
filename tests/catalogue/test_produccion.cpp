#include "catalogue/Form_EProductosfinales.h"
#include "catalogue/Form_Productos.h"
#include "catalogue/produccion.h"
#include "catalogue/recetas.h"
#include "core/aplicacion.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/reportes/Form_Reportes.h"
#include "core/sesion.h"
#include "core/usuarios/niveles_usuario.h"
#include "core/ventanas.h"
#include "platform/informes/visor_informe.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/retencion.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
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
    Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, cantidad, foto) VALUES (?, ?, ?, '')",
             {codigo, nombre, cantidad});
}
void fila(int numero, const QString &nombre, const QString &codigo, double cantidad, double cantidadFinal)
{
    Ejecutar("INSERT INTO productos_terminados (id_productot, nombre, id_productof, cantidad, numero, cantidadfinal) "
             "VALUES (0, ?, ?, ?, ?, ?)",
             {nombre, codigo, cantidad, numero, cantidadFinal});
}
double existencia(const QString &codigo)
{
    return numero("SELECT cantidad FROM productos_fabrica WHERE cod_productof = ?", {codigo});
}
// 0 for a product that is not there
double stock(const QString &codigo)
{
    return numero("SELECT COALESCE(SUM(cantidad), 0) FROM productos WHERE cod_producto = ?", {codigo});
}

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
    // each terminal composes in a list of its own
    recetas::ListaTrabajo lista;
    if (que == "recetas")
        lista.AgregarLinea("HARINA", "A1", 1);
    else if (que == "lista")
        lista.Cargar(3);
    int hechos = 0;
    for (int i = 0; i < veces; ++i) {
        if (que == "recetas")
            hechos += lista.Guardar("Carrera", 1, 0).filas == 1 ? 1 : 0;
        else if (que == "lista")
            hechos += produccion::Correr(lista, "Pan", 10, 10).resultado == produccion::Resultado::Hecho ? 1 : 0;
        else
            hechos += produccion::ProducirReceta("Pan", 10) == produccion::Resultado::Hecho ? 1 : 0;
    }
    salida << hechos << Qt::endl;
    conexiones::cerrarTodas();
    return 0;
}

// One row for each way to produce: the recipe window's run over its list, and the product window.
void porCamino()
{
    QTest::addColumn<bool>("desdeLista");
    QTest::newRow("corrida de la lista") << true;
    QTest::newRow("ventana de productos") << false;
}

// Runs `veces` of the work in two terminals at once; the count each finished.
QList<int> carrera(const QString &que, int veces)
{
    QList<int> hechos;
    Consultar("SELECT GET_LOCK(concat(database(), '.carrera'), 10)");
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
    Consultar("SELECT RELEASE_LOCK(concat(database(), '.carrera'))");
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
        soporte::comoPropietario("DROP TRIGGER IF EXISTS falla");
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

    // The final product's name picked with the mouse stays picked and names the stored recipe.
    void nombreElegidoConElRaton()
    {
        producto("P1", "Pan");
        producto("P2", "Torta");
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        w->boton_nuevo->click();
        escribir(w->Text_codigo, "A1");
        enter(w->Text_codigo);
        enter(w->Text_cantidad);
        QTest::mouseClick(w->Boton_Procesar, Qt::LeftButton);
        guion.responder(true);
        w->Boton_guardar->click();
        QVERIFY(w->Frame_porcobrar->isVisible());
        QCOMPARE(soporte::elegirConRaton(w->Combo_np, "Torta"), QString("Torta"));
        QCOMPARE(w->Combo_np->currentText(), QString("Torta"));
        escribir(w->Text_procedimiento[1], "4");
        QTest::mouseClick(w->botonctaporcobrar, Qt::LeftButton);
        QCOMPARE(filas(5), QStringList{"Torta|A1|1|4"});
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

    // The final quantity and the recipe to add to are read whole: a text either box refuses is named
    // and nothing is stored, under a new number or another recipe's.
    void guardarIlegible_data()
    {
        QTest::addColumn<QString>("cantidadFinal");
        QTest::addColumn<QString>("anexar");
        QTest::addColumn<QString>("caja");
        for (const char *t : {"12abc", "-5", "1e309", "NaN"})
            QTest::newRow(qPrintable(QStringLiteral("cantidad %1").arg(t))) << t << ""
                                                                            << "Cantidad Final";
        for (const char *t : {"5abc", "2,5", "99999999999"})
            QTest::newRow(qPrintable(QStringLiteral("anexar %1").arg(t))) << "4" << t << "Anexar a";
    }
    void guardarIlegible()
    {
        QFETCH(QString, cantidadFinal);
        QFETCH(QString, anexar);
        QFETCH(QString, caja);
        fila(5, "Pan", "A1", 2, 10);
        Ejecutar("UPDATE nu_procedimiento SET numero = 5");
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        w->boton_nuevo->click();
        agregar(*w, "SAL", "3");
        guardar(*w, "Otro", cantidadFinal, anexar);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY2(guion.ultima().texto.contains(QStringLiteral("«%1»").arg(caja)), qPrintable(guion.ultima().texto));
        QVERIFY(w->Frame_porcobrar->isVisible());
        QCOMPARE(uno("SELECT COUNT(*) FROM productos_terminados").toInt(), 1);
        QCOMPARE(contador(), 5);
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
        soporte::comoPropietario("CREATE TRIGGER falla BEFORE INSERT ON productos_terminados FOR EACH ROW "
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
        const QList<int> hechos = carrera("recetas", 30);
        QCOMPARE(hechos, (QList<int>{30, 30}));
        QCOMPARE(uno("SELECT COUNT(DISTINCT numero) FROM productos_terminados").toInt(), 60);
        QCOMPARE(uno("SELECT COUNT(*) FROM productos_terminados").toInt(), 60);
        QCOMPARE(contador(), 64);
    }

    // Two people composing recipes at once: each sees, stores and empties only the lines they added,
    // and a window that closes takes its lines with it.
    void dosPuestosALaVez()
    {
        fila(3, "Pan", "A1", 2, 10);
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        w->boton_nuevo->click();
        agregar(*w, "HAR", "2");
        // the other workstation adds, picks and starts anew while this one composes
        recetas::ListaTrabajo otro;
        otro.AgregarLinea("SAL", "C3", 1);
        otro.Vaciar();
        otro.AgregarLinea("LEVADURA", "B2", 3);
        otro.Cargar(3);
        agregar(*w, "SAL", "1");
        QCOMPARE(columnaGrid(w->DataGrid1, 0), (QStringList{"HARINA", "SAL"}));
        guardar(*w, "Torta", "4");
        QCOMPARE(filas(5), (QStringList{"Torta|A1|2|4", "Torta|C3|1|4"}));
        w->Command4->click();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 0);
        Recordset suya = otro.Lista();
        QCOMPARE(suya.RecordCount(), 1);
        QCOMPARE(suya.texto("nombre"), QString("HARINA"));
        w->boton_nuevo->click();
        agregar(*w, "LEV", "1");
        w.reset();
        QCOMPARE(uno("SELECT COUNT(*) FROM temp_eproductosterminados").toInt(), 1);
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

    // ---- production

    // Picks "Pan" in the recipe window, as the run needs it picked.
    void elegirPan(Form_EProductosfinales &w)
    {
        w.boton_vista_previa->click();
        escribir(w.Text_NProcedimiento, "Pan");
        elegirFila(w.DataGrid_Procedimientos, 0);
        QCOMPARE(w.Label_Procedimiento->text(), QString("Pan"));
        QVERIFY(w.Command5->isVisible());
    }
    static QStringList orden(const QString &usuario = "1")
    {
        QStringList r;
        for (Recordset rs = Consultar("SELECT nombre, id_productof, cantidad, nombrepf, fecha, cantidadfinal "
                                      "FROM rpt_eproductosterminados WHERE usuario = ? ORDER BY id_productotrpt",
                                      {usuario});
             !rs.eof(); rs.MoveNext())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(rs.texto("nombre"), rs.texto("id_productof"))
                     .arg(rs.numero("cantidad"))
                     .arg(rs.texto("nombrepf"), rs.valor("fecha").toDate().toString(Qt::ISODate))
                     .arg(rs.numero("cantidadfinal"));
        return r;
    }
    static QStringList producciones()
    {
        QStringList r;
        for (Recordset rs =
                 Consultar("SELECT cod_producto, cantidad, fecha, id_usuario, hora FROM produccion ORDER BY id_produccion");
             !rs.eof(); rs.MoveNext())
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(rs.texto("cod_producto"))
                     .arg(rs.numero("cantidad"))
                     .arg(rs.valor("fecha").toDate().toString(Qt::ISODate))
                     .arg(rs.numero("id_usuario"))
                     .arg(rs.texto("hora"));
        return r;
    }

    // The recipe window's run, its production order and what stops it: whatever is not a production
    // moves nothing, records nothing and prints no order.
    void corrida_data()
    {
        QTest::addColumn<QString>("cantidad"); // null: the box cancelled
        QTest::addColumn<bool>("si");
        QTest::addColumn<bool>("conProducto");
        QTest::addColumn<double>("a1");
        QTest::addColumn<double>("b2");
        QTest::addColumn<double>("pan");
        QTest::addColumn<QString>("aviso"); // the last box shown
        const QString hecho = "El producto ha sido agregado con éxito";
        const QString pregunta = " ¿Esta seguro de producir este producto?";
        QTest::newRow("5") << "5" << true << true << 99.0 << 49.75 << 15.0 << hecho;
        QTest::newRow("No") << "5" << false << true << 100.0 << 50.0 << 10.0 << pregunta;
        QTest::newRow("cancelada") << QString() << true << true << 100.0 << 50.0 << 10.0 << "Ingrese la cantidad  a producir ";
        QTest::newRow("vacía") << "" << true << true << 100.0 << 50.0 << 10.0 << "Ingrese la cantidad  a producir ";
        QTest::newRow("no es número") << "5 kg" << true << true << 100.0 << 50.0 << 10.0 << "error";
        QTest::newRow("sin producto") << "5" << true << false << 100.0 << 50.0 << 0.0 << produccion::MensajeSinProducto("Pan");
    }
    void corrida()
    {
        QFETCH(QString, cantidad);
        QFETCH(bool, si);
        QFETCH(bool, conProducto);
        QFETCH(double, a1);
        QFETCH(double, b2);
        QFETCH(double, pan);
        QFETCH(QString, aviso);
        const QString hecho = "El producto ha sido agregado con éxito";
        recetaPan();
        if (conProducto)
            producto("PAN1", "Pan", 10);
        producto("PAN2", "Pan dulce", 10);
        // another user's order is not this run's to clear
        Ejecutar(
            "INSERT INTO rpt_eproductosterminados (id_productotrpt, nombre, id_productof, cantidad, nombrepf, fecha, usuario, "
            "cantidadfinal) VALUES (0, 'SAL', 'C3', 1, 'Torta', '2026-03-13', '2', 1)");
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        elegirPan(*w);
        guion.limpiar();
        if (cantidad.isNull())
            guion.cancelar();
        else
            guion.escribir(cantidad);
        guion.responder(si);
        QTest::mouseClick(w->Command5, Qt::LeftButton);

        QCOMPARE(existencia("A1"), a1);
        QCOMPARE(existencia("B2"), b2);
        QCOMPARE(stock("PAN1"), pan);
        QCOMPARE(stock("PAN2"), 10.0);
        QCOMPARE(producciones(), aviso == hecho ? QStringList{"PAN1|5|2026-03-14|1|09:05"} : QStringList{});
        QCOMPARE(orden("2").size(), 1);
        if (aviso == "error")
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        else
            QCOMPARE(guion.ultima().texto, aviso);
        auto *visor = ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes"));
        if (aviso != hecho) {
            QVERIFY(!visor);
            QVERIFY(orden().isEmpty());
            return;
        }
        QVERIFY(visor);
        QCOMPARE(visor->reporteMostrado(), 10);
        // 5 of the 10 the recipe makes: half of each listed quantity
        QCOMPARE(orden(), (QStringList{"HARINA|A1|1|Pan|2026-03-14|5", "LEVADURA|B2|0.25|Pan|2026-03-14|5"}));
        // the list and the pick stay, so the same recipe can be run again at once
        QCOMPARE(columnaGrid(w->DataGrid1, 0), (QStringList{"HARINA", "LEVADURA"}));
        QVERIFY(w->Command5->isVisible());
        // the order as the viewer drew it, and kept as a PDF
        const QString impreso = visor->crViewer->documento()->toPlainText();
        for (const char *t : {"Orden de Producción", "Pan", "14/03/2026", "admin", "HARINA", "LEVADURA", "0,25"})
            QVERIFY2(impreso.contains(QString::fromUtf8(t)), t);
        QVERIFY(!impreso.contains("SAL"));
        const QString pdf = soporte::carpetaTemporal() + "/orden_produccion.pdf";
        QVERIFY(visor->crViewer->guardarPdf(pdf));
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // Both ways to produce follow one rule: "Pan" makes 10 from 2 of A1 and 0.5 of B2, so Q units take
    // Q / 10 of each, whichever window made them, and each production is recorded. Zero or less is no
    // production (never an undo): refused with the box named, nothing moved.
    void unaRegla_data()
    {
        QTest::addColumn<bool>("desdeLista");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<double>("a1");
        QTest::addColumn<double>("b2");
        QTest::addColumn<double>("pan");
        for (const bool lista : {true, false}) {
            const char *camino = lista ? "recetas" : "productos";
            QTest::addRow("%s 5", camino) << lista << "5" << 99.0 << 49.75 << 15.0;
            QTest::addRow("%s 2,5", camino) << lista << "2,5" << 99.5 << 49.875 << 12.5;
            QTest::addRow("%s 20", camino) << lista << "20" << 96.0 << 49.0 << 30.0;
            QTest::addRow("%s 0", camino) << lista << "0" << 100.0 << 50.0 << 10.0;
            QTest::addRow("%s -5", camino) << lista << "-5" << 100.0 << 50.0 << 10.0;
        }
    }
    void unaRegla()
    {
        QFETCH(bool, desdeLista);
        QFETCH(QString, cantidad);
        QFETCH(double, a1);
        QFETCH(double, b2);
        QFETCH(double, pan);
        recetaPan();
        producto("PAN1", "Pan", 10);
        std::unique_ptr<QWidget> ventana;
        if (desdeLista) {
            auto w = abrir<Form_EProductosfinales>();
            QVERIFY(w);
            elegirPan(*w);
            guion.escribir(cantidad);
            guion.responder(true);
            QTest::mouseClick(w->Command5, Qt::LeftButton);
            ventana = std::move(w);
        } else {
            auto w = abrir<Form_Productos>();
            QVERIFY(w);
            w->ag_menu->trigger();
            escribir(w->Text1, "Pan");
            enter(w->Text1);
            escribir(w->Text_Cantidad, cantidad);
            guion.responder(true);
            QTest::mouseClick(w->Bton_AgregarProduccion, Qt::LeftButton);
            ventana = std::move(w);
        }
        QCOMPARE(existencia("A1"), a1);
        QCOMPARE(existencia("B2"), b2);
        QCOMPARE(stock("PAN1"), pan);
        const double q = LeerNumero(cantidad);
        if (q > 0) {
            QCOMPARE(producciones(), QStringList{QStringLiteral("PAN1|%1|2026-03-14|1|09:05").arg(q)});
            return;
        }
        QVERIFY(producciones().isEmpty());
        QCOMPARE(guion.ultima().texto,
                 produccion::MensajeSinCantidad(desdeLista ? "Ingrese la cantidad  a producir" : "Cantidad"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        // refused before the question: nothing was asked
        for (const auto &l : guion.llamadas())
            QVERIFY(!l.texto.contains("¿"));
    }

    // The product window's frame and what stops it: what cannot be made moves nothing and leaves the
    // frame open for another try.
    void ventanaProducto_data()
    {
        QTest::addColumn<QString>("receta"); // "Pan", or the fault its recipe or product has
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<bool>("si");
        QTest::addColumn<double>("a1");
        QTest::addColumn<double>("b2");
        QTest::addColumn<double>("pan");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("aviso");
        const QString hecho = produccion::kProduccionCreada;
        QTest::newRow("5") << "Pan"
                           << "5" << true << 99.0 << 49.75 << 15.0 << "PAN1|5|2026-03-14|1|09:05" << hecho;
        QTest::newRow("No") << "Pan"
                            << "5" << false << 100.0 << 50.0 << 10.0 << "" << produccion::kPreguntaProducir;
        QTest::newRow("no es número") << "Pan"
                                      << "cinco" << true << 100.0 << 50.0 << 10.0 << ""
                                      << "error";
        QTest::newRow("sin producto") << "sin producto"
                                      << "5" << true << 100.0 << 50.0 << 0.0 << "" << produccion::MensajeSinProducto("Pan");
        QTest::newRow("cantidad final 0") << "cantidadfinal 0"
                                          << "5" << true << 100.0 << 50.0 << 10.0 << ""
                                          << produccion::MensajeSinCantidadFinal("Pan");
    }
    void ventanaProducto()
    {
        QFETCH(QString, receta);
        QFETCH(QString, cantidad);
        QFETCH(bool, si);
        QFETCH(double, a1);
        QFETCH(double, b2);
        QFETCH(double, pan);
        QFETCH(QString, registro);
        QFETCH(QString, aviso);
        fila(3, "Pan", "A1", 2, 10);
        fila(3, "Pan", "B2", 0.5, receta == "cantidadfinal 0" ? 0 : 10);
        if (receta != "sin producto")
            producto("PAN1", "Pan", 10);
        auto w = abrir<Form_Productos>();
        QVERIFY(w);
        w->ag_menu->trigger();
        QVERIFY(w->Frame_PF->isVisible());
        escribir(w->Text1, "Pa");
        enter(w->Text1);
        QCOMPARE(w->Label_PF->text(), QString("Pan"));
        escribir(w->Text_Cantidad, cantidad);
        enter(w->Text_Cantidad);
        QVERIFY(w->Bton_AgregarProduccion->hasFocus());
        guion.responder(si);
        QTest::mouseClick(w->Bton_AgregarProduccion, Qt::LeftButton);

        QCOMPARE(existencia("A1"), a1);
        QCOMPARE(existencia("B2"), b2);
        QCOMPARE(stock("PAN1"), pan);
        QCOMPARE(producciones(), registro.isEmpty() ? QStringList{} : QStringList{registro});
        if (aviso == "error")
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        else
            QCOMPARE(guion.ultima().texto, aviso);
        // a production made closes the frame; anything else leaves it for another try
        QCOMPARE(w->Frame_PF->isVisible(), registro.isEmpty());
        QCOMPARE(w->Label_PF->text(), QString("Pan"));
    }

    // The Enter pick takes the name the list shows first, never a longer one; a text that finds nothing
    // keeps the list; the grid picks its row; of two recipes of one name only the first stored is made.
    void elegirEnVentanaProducto()
    {
        fila(1, "Pancito", "C3", 1, 1);
        recetaPan(3);
        fila(8, "Pan", "C3", 1, 1);
        producto("PAN1", "Pan");
        auto w = abrir<Form_Productos>();
        QVERIFY(w);
        w->ag_menu->trigger();
        QVERIFY(w->Text1->hasFocus());
        escribir(w->Text1, "pan");
        QCOMPARE(columnaGrid(w->DataGrid2, 0), (QStringList{"Pan", "Pancito"}));
        escribir(w->Text1, "pan zz");
        QCOMPARE(columnaGrid(w->DataGrid2, 0), (QStringList{"Pan", "Pancito"}));
        enter(w->Text1);
        QCOMPARE(w->Label_PF->text(), QString("Pan"));
        QVERIFY(w->Text_Cantidad->hasFocus());
        elegirFila(w->DataGrid2, 1, 0);
        QCOMPARE(w->Label_PF->text(), QString("Pancito"));
        elegirFila(w->DataGrid2, 0, 0);
        QCOMPARE(w->Label_PF->text(), QString("Pan"));

        escribir(w->Text_Cantidad, "20");
        guion.responder(true);
        QTest::mouseClick(w->Bton_AgregarProduccion, Qt::LeftButton);
        QCOMPARE(existencia("A1"), 96.0);
        QCOMPARE(existencia("B2"), 49.0);
        QCOMPARE(existencia("C3"), 20.0);
        QCOMPARE(stock("PAN1"), 20.0);

        // the frame keeps what it held when it is opened again
        w->ag_menu->trigger();
        QCOMPARE(w->Text1->text(), QString("pan zz"));
        QCOMPARE(w->Text_Cantidad->text(), QString("20"));
    }

    // A statement that fails half-way through a production leaves every stock as it was and records
    // nothing; the user is told.
    void fallaAMitad_data()
    {
        QTest::addColumn<bool>("desdeLista");
        QTest::addColumn<QString>("disparador");
        const QString producto = "CREATE TRIGGER falla BEFORE UPDATE ON productos FOR EACH ROW "
                                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'";
        const QString registro = "CREATE TRIGGER falla BEFORE INSERT ON produccion FOR EACH ROW "
                                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'";
        QTest::newRow("corrida, el producto") << true << producto;
        QTest::newRow("corrida, el registro") << true << registro;
        QTest::newRow("ventana de productos, el producto") << false << producto;
        QTest::newRow("ventana de productos, el registro") << false << registro;
    }
    void fallaAMitad()
    {
        QFETCH(bool, desdeLista);
        QFETCH(QString, disparador);
        recetaPan();
        producto("PAN1", "Pan", 10);
        soporte::comoPropietario(disparador);
        guion.responder(true);
        if (desdeLista) {
            auto w = abrir<Form_EProductosfinales>();
            QVERIFY(w);
            elegirPan(*w);
            guion.escribir("5");
            QTest::mouseClick(w->Command5, Qt::LeftButton);
            QVERIFY(!ventanas::abierta(QStringLiteral("Form_Reportes")));
        } else {
            auto w = abrir<Form_Productos>();
            QVERIFY(w);
            w->ag_menu->trigger();
            escribir(w->Text1, "Pan");
            enter(w->Text1);
            escribir(w->Text_Cantidad, "5");
            QTest::mouseClick(w->Bton_AgregarProduccion, Qt::LeftButton);
            QVERIFY(w->Frame_PF->isVisible());
        }
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QCOMPARE(existencia("A1"), 100.0);
        QCOMPARE(existencia("B2"), 50.0);
        QCOMPARE(stock("PAN1"), 10.0);
        QVERIFY(producciones().isEmpty());
        QVERIFY(orden().isEmpty());
    }

    // A recipe that lists one raw material twice takes both lines of it; every product that carries the
    // final product's name gets the units, and the record names the first.
    void materiaRepetidaYNombreCompartido_data() { porCamino(); }
    void materiaRepetidaYNombreCompartido()
    {
        QFETCH(bool, desdeLista);
        fila(3, "Pan", "A1", 2, 10);
        fila(3, "Pan", "B2", 0.5, 10);
        fila(3, "Pan", "A1", 1, 10);
        producto("PAN1", "Pan", 10);
        producto("PAN2", "Pan", 4);
        if (desdeLista) {
            recetas::ListaTrabajo lista;
            lista.Cargar(3);
            QCOMPARE(produccion::Correr(lista, "Pan", 10, 5).resultado, produccion::Resultado::Hecho);
        } else {
            QCOMPARE(produccion::ProducirReceta("Pan", 5), produccion::Resultado::Hecho);
        }
        QCOMPARE(existencia("A1"), 100 - 3 * 0.5);
        QCOMPARE(existencia("B2"), 49.75);
        QCOMPARE(stock("PAN1"), 15.0);
        QCOMPARE(stock("PAN2"), 9.0);
        QCOMPARE(producciones(), QStringList{"PAN1|5|2026-03-14|1|09:05"});
    }

    // A production that waited too long for a row another terminal holds is made again from the start:
    // the raw materials its first attempt had taken before the wait are taken once.
    void esperaVencida_data() { porCamino(); }
    void esperaVencida()
    {
        QFETCH(bool, desdeLista);
        recetaPan();
        producto("PAN1", "Pan", 10);
        recetas::ListaTrabajo lista;
        lista.Cargar(3);
        const qint64 yo = Consultar("SELECT CONNECTION_ID() AS id").entero("id");
        Ejecutar("SET SESSION innodb_lock_wait_timeout = 1");
        auto restaurar = qScopeGuard([] { Ejecutar("SET SESSION innodb_lock_wait_timeout = DEFAULT"); });
        soporte::FilasRetenidas otro("SELECT cantidad FROM productos WHERE cod_producto = ? FOR UPDATE", {"PAN1"}, yo);
        QVERIFY(otro.retenidas());
        std::optional<produccion::Resultado> r;
        try {
            r = desdeLista ? produccion::Correr(lista, "Pan", 10, 5).resultado : produccion::ProducirReceta("Pan", 5);
        } catch (const ErrorBD &e) {
            QFAIL(qPrintable(e.mensaje()));
        }
        QCOMPARE(otro.esperas(), 2);
        QCOMPARE(r, produccion::Resultado::Hecho);
        QCOMPARE(existencia("A1"), 99.0);
        QCOMPARE(existencia("B2"), 49.75);
        QCOMPARE(stock("PAN1"), 15.0);
        QCOMPARE(producciones(), QStringList{"PAN1|5|2026-03-14|1|09:05"});
    }

    // Two terminals producing one recipe at once: every production counts, none is lost.
    void produccionesALaVez_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::newRow("corrida de la lista") << "lista";
        QTest::newRow("ventana de productos") << "receta";
    }
    void produccionesALaVez()
    {
        QFETCH(QString, camino);
        recetaPan();
        producto("PAN1", "Pan", 0);
        QCOMPARE(carrera(camino, 100), (QList<int>{100, 100}));
        // each production makes 10, taking 2 of A1 and 0.5 of B2
        QCOMPARE(existencia("A1"), 100 - 200 * 2.0);
        QCOMPARE(existencia("B2"), 50 - 200 * 0.5);
        QCOMPARE(stock("PAN1"), 200 * 10.0);
        QCOMPARE(uno("SELECT COUNT(*) FROM produccion").toInt(), 200);
    }

    // A seller is refused where the window writes.
    void vendedor()
    {
        auto w = abrir<Form_EProductosfinales>();
        QVERIFY(w);
        w->boton_nuevo->click();
        agregar(*w, "HAR", "1");
        sesion().NivelUsuario = codigos::nivel::Vendedor;
        guion.limpiar();
        w->boton_nuevo->click();
        QCOMPARE(guion.ultima().titulo, nivelesUsuario::kTituloDenegado);
        QCOMPARE(w->Label_NuFactura->text(), QString("5"));
        QCOMPARE(uno("SELECT COUNT(*) FROM temp_eproductosterminados").toInt(), 1);
        w->Command4->click();
        QCOMPARE(uno("SELECT COUNT(*) FROM temp_eproductosterminados").toInt(), 1);

        // nor does the product window's production move stock for one
        recetaPan();
        producto("PAN1", "Pan", 10);
        auto p = abrir<Form_Productos>();
        QVERIFY(p);
        p->ag_menu->trigger();
        escribir(p->Text1, "Pan");
        enter(p->Text1);
        escribir(p->Text_Cantidad, "5");
        guion.responder(true);
        QTest::mouseClick(p->Bton_AgregarProduccion, Qt::LeftButton);
        QCOMPARE(guion.ultima().titulo, nivelesUsuario::kTituloDenegado);
        QCOMPARE(existencia("A1"), 100.0);
        QVERIFY(producciones().isEmpty());
    }
};

TQ_TEST_MAIN_TERMINAL(PruebaProduccion, trabajar)
#include "test_produccion.moc"
