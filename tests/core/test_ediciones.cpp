/*
 * Drives the application's editing windows against a test database, mostly to see what happens
 * when two users hold the same record. ventanasConRegistro gives, window by window, the way to
 * seed, open, change and save a record, and dosUsuariosUnRegistro plays one sequence over each of
 * those recipes: both windows open first, then one user saves, then the other. The scripted
 * dialogs in guion supply answers and collect messages, so they are cleared shortly before the
 * action whose message is checked. The remaining slots cover the last active administrator,
 * impossible dates and the upper limit of the invoice counter. Session and configuration are
 * shared by the whole process, which is why the session is rebuilt before each row.
 */
#include "backoffice/Form_Empleados.h"
#include "backoffice/Form_Gatos.h"
#include "backoffice/hoja_gastos.h"
#include "catalogue/Form_ProductosFabrica.h"
#include "catalogue/Form_Productos.h"
#include "catalogue/Form_Promociones.h"
#include "catalogue/Form_proveedores.h"
#include "catalogue/productos_registro.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/fiscal/Form_ConfImpresion.h"
#include "core/inicio/boton_imagen.h"
#include "core/reloj.h"
#include "core/selector_fecha.h"
#include "core/sesion.h"
#include "core/usuarios/Form_Usuarios.h"
#include "core/usuarios/niveles_usuario.h"
#include "maintenance/Form_mantenimiento.h"
#include "maintenance/numeros_documento.h"
#include "money/Form_Bancos.h"
#include "sales/Form_Clientes.h"
#include "support/bd_pruebas.h"
#include "support/editor_prueba.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <functional>
#include <optional>

using B = EditorRegistros::Boton;
using soporte::elegirFila;
using soporte::pulsar;

namespace {
// A Monday. The clock is fixed to this day at 10:00, inside the dates, weekdays and hours of the
// seeded promotion.
const QDate kHoy(2025, 3, 10);

// Reads the first column of the first row as text. No row gives an empty string, so a missing
// record and an empty field look the same to the caller.
QString valor(const QString &sql)
{
    const Recordset r = Consultar(sql);
    return r.eof() ? QString() : r.valor(0).toString();
}

// The row of a grid whose first (key) column holds `clave`, clicked on its second cell.
void elegirClave(QTableView *grid, const QString &clave, int columnaClave = 0)
{
    for (int f = 0; f < grid->model()->rowCount(); ++f)
        if (grid->model()->index(f, columnaClave).data().toString() == clave) {
            // The click lands beside the key: on column 1 when the key is in column 0, on column 2
            // when the key is in column 1.
            elegirFila(grid, f, columnaClave == 1 ? 2 : 1);
            // Lets work queued by the click run before the caller uses the window.
            QCoreApplication::processEvents();
            return;
        }
    // QFAIL marks the test as failed and returns from this helper, not from the lambda that called
    // it.
    QFAIL(qPrintable("no está en la lista: " + clave));
}

// Puts text in a box according to its real type, so that one recipe can treat line edits, combos
// and multi-line boxes alike. Another kind of widget is left untouched without a message, so tick
// boxes are set directly by their own recipes.
void texto(QWidget *w, const QString &t)
{
    if (auto *l = qobject_cast<QLineEdit *>(w))
        soporte::escribir(l, t);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(t);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(t);
}

// One window that writes a row other users may write: how a user opens it on the record, changes a
// field, saves, and where the field is stored.
struct Campo {
    QString nombre; // as the refusal names it
    // Receives the new value as text whatever the widget; the tick boxes read "1" as ticked and
    // other text as unticked.
    std::function<void(QWidget *, const QString &)> poner;
    // Must select a single value, since valor looks at the first column of the first row.
    QString sql; // reads the stored value
};
// A recipe used in a fixed order: preparar once, abrir twice, then for each user the field's poner
// followed by guardar. New windows are covered by adding a recipe under a name and a line with
// that name in dosUsuariosUnRegistro_data.
struct Ventana {
    // Has to put the record back to a known state, because two rows run for each window and the
    // first leaves its changes in the database.
    std::function<void()> preparar;
    // Called twice in a row with both results kept alive, so it must build a new window on the
    // same record each time.
    std::function<std::unique_ptr<QWidget>()> abrir; // shows the record
    std::function<void(QWidget *)> guardar;
    Campo a, b; // two fields of the record
    // Compared as a whole with the first message shown, so spelling, capitals and outer spaces
    // count.
    QString exito; // the success message
    bool entera = false; // a document written whole: any change since refuses
    std::optional<Campo> mismo = {}; // the field both change, when it is not `a` (a tick has one change to make)
};

// An unchecked cast: it holds because a recipe's lambdas receive only the window that the same
// recipe's abrir created.
template <class W> W *como(QWidget *w) { return static_cast<W *>(w); }
// Hands ownership over as a plain QWidget so that recipes for different windows share one
// signature; the window is still destroyed correctly through QWidget's virtual destructor.
template <class W> std::unique_ptr<QWidget> enPantalla(std::unique_ptr<W> w) { return std::unique_ptr<QWidget>(w.release()); }

// Builds the recipes by name. Some of them keep a reference to guion, so the table must not
// outlive it; the caller passes a member of the test object.
QHash<QString, Ventana> ventanasConRegistro(GuionDialogos &guion)
{
    QHash<QString, Ventana> v;
    // Valid only for windows derived from EditorRegistros. The parameter, printer and counter
    // recipes save through their own buttons instead.
    const auto modificar = [](QWidget *w) { pulsar(*static_cast<EditorRegistros *>(w), B::Modificar); };
    const QString modificado = QStringLiteral("Los datos fueron Modificados satisfactoriamente");

    v.insert("usuarios",
             {[] {
                  // An UPDATE, so the account caja2 must exist already. It undoes the "Baja" and
                  // the new name left by the previous row; without it the second run would start
                  // from the first one's results.
                  soporte::comoPropietario(
                      "UPDATE usuarios SET nombre_usuario = 'caja2', estatus = 'Activo' WHERE login = 'caja2'");
              },
              [&guion] {
                  AbrirUsuarios();
                  auto w = soporte::abrirEditor<Form_Usuarios>();
                  // The login is scripted before Buscar is pressed, so the answer is waiting when
                  // the search asks for it.
                  guion.escribir("caja2");
                  pulsar(*w, B::Buscar);
                  return enPantalla(std::move(w));
              },
              modificar,
              // one suspends the account, the other renames it: the "Baja" stays
              {"Estatus", [](QWidget *w, const QString &t) { texto(como<Form_Usuarios>(w)->Combo_estatus, t); },
               "SELECT estatus FROM usuarios WHERE login = 'caja2'"},
              {"Nombre", [](QWidget *w, const QString &t) { texto(como<Form_Usuarios>(w)->Text_datos[2], t); },
               "SELECT nombre_usuario FROM usuarios WHERE login = 'caja2'"},
              modificado,
              false,
              Campo{"Nombre", [](QWidget *w, const QString &t) { texto(como<Form_Usuarios>(w)->Text_datos[2], t); },
                    "SELECT nombre_usuario FROM usuarios WHERE login = 'caja2'"}});

    v.insert("clientes",
             {[] {
                  soporte::vaciar({"clientes"});
                  Ejecutar("INSERT INTO clientes (cedulapk, nombre, tlfcasa, fecha_ingreso, id_tpc) VALUES ('V-12', 'LUIS', "
                           "'0212-1', '2024-02-20', 1)");
              },
              [] {
                  auto w = soporte::abrirEditor<Form_Clientes>();
                  pulsar(*w, B::Buscar);
                  // In this grid the key is in column 1, hence the extra argument.
                  elegirClave(w->DataGrid1, "V-12", 1);
                  return enPantalla(std::move(w));
              },
              modificar,
              {"Nombre", [](QWidget *w, const QString &t) { texto(como<Form_Clientes>(w)->Text_datos[1], t); },
               "SELECT nombre FROM clientes WHERE cedulapk = 'V-12'"},
              {"Teléfono", [](QWidget *w, const QString &t) { texto(como<Form_Clientes>(w)->Text_datos[4], t); },
               "SELECT tlfcasa FROM clientes WHERE cedulapk = 'V-12'"},
              QStringLiteral("Los datos fueron modificados satisfactoriamente")});

    v.insert("proveedores",
             {[] {
                  // Removes the P1 of an earlier row so that it can be inserted again, and leaves
                  // X01 alone.
                  Ejecutar("DELETE FROM proveedores WHERE cod_proveedor <> 'X01'");
                  Ejecutar("INSERT INTO proveedores (cod_proveedor, nombre_proveedor, telefono1, rif) VALUES ('P1', "
                           "'Alimentos', '111', 'J-111')");
              },
              [] {
                  auto w = soporte::abrirEditor<Form_proveedores>();
                  pulsar(*w, B::Buscar);
                  elegirClave(w->DataGrid1, "P1");
                  return enPantalla(std::move(w));
              },
              modificar,
              {"Nombre del Proveedor", [](QWidget *w, const QString &t) { texto(como<Form_proveedores>(w)->campo(1), t); },
               "SELECT nombre_proveedor FROM proveedores WHERE cod_proveedor = 'P1'"},
              {"Teléfono 1", [](QWidget *w, const QString &t) { texto(como<Form_proveedores>(w)->campo(2), t); },
               "SELECT telefono1 FROM proveedores WHERE cod_proveedor = 'P1'"},
              modificado});

    v.insert("materia prima",
             {[] {
                  soporte::vaciar({"productos_fabrica"});
                  Ejecutar("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion, costo, cantidad, exento, costof) "
                           "VALUES ('A1', 'Harina', 'HARINA', 10, 3, 'NO', 10)");
              },
              [&guion] {
                  AbrirProductosFabrica();
                  auto w = soporte::abrirEditor<Form_ProductosFabrica>();
                  // As with the users, the code to search for is scripted before the button is
                  // pressed.
                  guion.escribir("A1");
                  pulsar(*w, B::Buscar);
                  return enPantalla(std::move(w));
              },
              modificar,
              {"Nombre de Producto", [](QWidget *w, const QString &t) { texto(como<Form_ProductosFabrica>(w)->campo(1), t); },
               "SELECT nombre FROM productos_fabrica WHERE cod_productof = 'A1'"},
              {"Costo", [](QWidget *w, const QString &t) { texto(como<Form_ProductosFabrica>(w)->campo(3), t); },
               "SELECT costo FROM productos_fabrica WHERE cod_productof = 'A1'"},
              modificado});

    v.insert("productos",
             {[] {
                  soporte::vaciar({"productos"});
                  // Only the products are emptied here, so the category can remain from an earlier
                  // row and is added just when it is absent.
                  if (Consultar("SELECT 1 FROM categoria WHERE categoria = 'BEBIDAS'").eof())
                      Ejecutar("INSERT INTO categoria (categoria) VALUES ('BEBIDAS')");
                  productos::Casillas c;
                  c.datos[0] = "P1";
                  c.datos[1] = "JABON";
                  c.datos[8] = "116";
                  c.datos[9] = "100";
                  c.familia = "BEBIDAS";
                  c.marca = "NINGUNA";
                  c.tipo = "PRODUCTO";
                  c.unidad = "UND";
                  c.exento = "NO";
                  c.comanda = "NO";
                  c.lugarComanda = "NINGUNA";
                  // The product is stored through the catalogue's own code, not with SQL. std::get
                  // throws if the lookup returned something other than Codigos, so a bad seed
                  // stops the test here.
                  productos::insertar(c, std::get<productos::Codigos>(productos::buscarCodigos(c)));
              },
              [] {
                  auto w = soporte::abrirEditor<Form_Productos>();
                  // The table was emptied before P1 was inserted, so the first record is the one
                  // wanted.
                  QTest::mouseClick(w->boton_first, Qt::LeftButton);
                  return enPantalla(std::move(w));
              },
              modificar,
              {"Nombre", [](QWidget *w, const QString &t) { texto(como<Form_Productos>(w)->Text_datos[1], t); },
               "SELECT nombre_producto FROM productos WHERE cod_producto = 'P1'"},
              {"Ubicación", [](QWidget *w, const QString &t) { texto(como<Form_Productos>(w)->Text_datos[28], t); },
               "SELECT ubicacion FROM productos WHERE cod_producto = 'P1'"},
              modificado});

    v.insert("promociones",
             {[] {
                  soporte::vaciar({"promociones"});
                  Ejecutar("DELETE FROM productos WHERE cod_producto = 'E1'");
                  Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, id_marca, "
                           "cod_categoria, cantidad, foto) VALUES ('E1', 'Pan', 'PAN CANILLA', 10, 'SI', 0, 1, 5, '')");
                  // Monday to Friday are on and Saturday is off, which leaves the second user a
                  // real change to make when he ticks Check1[5], stored in sabado.
                  Ejecutar("INSERT INTO promociones (cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, lunes, "
                           "martes, miercoles, jueves, viernes, sabado, domingo, precio, activo) VALUES ('E1', ?, ?, '08:00', "
                           "'18:00', 1, 1, 1, 1, 1, 0, 0, 7, 1)",
                           {kHoy, kHoy.addDays(5)});
              },
              [] {
                  auto w = soporte::abrirEditor<Form_Promociones>();
                  // Brings the page with the list to the front before a row of its grid is
                  // clicked.
                  w->SSTab1->setCurrentIndex(1);
                  elegirFila(w->DataGrid1, 0);
                  return enPantalla(std::move(w));
              },
              modificar,
              {"precio", [](QWidget *w, const QString &t) { como<Form_Promociones>(w)->Text_Precio->setText(t); },
               "SELECT precio FROM promociones WHERE cod_producto = 'E1'"},
              {"sabado", [](QWidget *w, const QString &t) { como<Form_Promociones>(w)->Check1[5]->setChecked(t == "1"); },
               "SELECT sabado FROM promociones WHERE cod_producto = 'E1'"},
              Form_Promociones::kModificada});

    v.insert("empleados",
             {[] {
                  soporte::vaciar({"empleados"});
                  Ejecutar("INSERT INTO empleados (id_empleado, nombres, apellidos, letra, cedula, fecha_ingreso, sexo, foto, "
                           "sueldo) VALUES (7, 'ANA', 'PEREZ', 'V', '123', '2020-01-02', 'F', '', 100)");
              },
              [] {
                  auto w = soporte::abrirEditor<Form_Empleados>();
                  w->SSTab1->setCurrentIndex(1);
                  elegirClave(w->DataGrid1, "7");
                  return enPantalla(std::move(w));
              },
              modificar,
              {"Nombres", [](QWidget *w, const QString &t) { texto(como<Form_Empleados>(w)->Text_datos[0], t); },
               "SELECT nombres FROM empleados WHERE id_empleado = 7"},
              {"Dirección", [](QWidget *w, const QString &t) { texto(como<Form_Empleados>(w)->Text_datos[4], t); },
               "SELECT direccion FROM empleados WHERE id_empleado = 7"},
              QStringLiteral("Registro modificado con exíto ")});

    // The row stores id_modopago while the combo is set by name, so the value is read back through
    // a join as the name. The seeded mode 1 has to be something other than "Efectivo", or the
    // second user's save would change nothing.
    v.insert("bancos",
             {[] {
                  soporte::vaciar({"bancos"});
                  Ejecutar("INSERT INTO bancos (id_banco, banco, id_modopago) VALUES (5, 'MERCANTIL', 1)");
              },
              [] {
                  auto w = soporte::abrirEditor<Form_Bancos>();
                  elegirClave(w->DataGrid1, "5");
                  return enPantalla(std::move(w));
              },
              modificar,
              {"Banco", [](QWidget *w, const QString &t) { texto(como<Form_Bancos>(w)->Text_datos[0], t); },
               "SELECT banco FROM bancos WHERE id_banco = 5"},
              {"Modo de pago", [](QWidget *w, const QString &t) { texto(como<Form_Bancos>(w)->Combo_modo_de_pago, t); },
               "SELECT m.modo FROM bancos b JOIN modospagos m ON m.id_modopago = b.id_modopago WHERE b.id_banco = 5"},
              modificado});

    // the expense sheet is one document, its total its lines': a change made since it was shown refuses
    // this one whole, naming who made it
    v.insert(
        "gastos",
        {[] {
             soporte::vaciar({"gastos"});
             gastos::Hoja h;
             h.fecha = kHoy;
             h.pagina = 1;
             // Only the first line is filled. The users write on the next ones, Text_datos[1]
             // stored in e2 and Text_datos[2] stored in e3, both empty at the start.
             h.motivos[0] = "Uno";
             h.montos[0] = 1;
             h.totalNacional = 1;
             // 1 at a rate of 40 is 0.025, carried as 0.03 once rounded to cents.
             h.totalDivisa = 0.03;
             h.tasa = 40;
             gastos::insertar(h);
         },
         [] {
             auto w = soporte::abrirEditor<Form_Gatos>();
             pulsar(*w, B::Buscar);
             elegirFila(w->DataGrid1, 0);
             return enPantalla(std::move(w));
         },
         modificar,
         {"motivo", [](QWidget *w, const QString &t) { texto(como<Form_Gatos>(w)->Text_datos[1], t); }, "SELECT e2 FROM gastos"},
         {"motivo", [](QWidget *w, const QString &t) { texto(como<Form_Gatos>(w)->Text_datos[2], t); }, "SELECT e3 FROM gastos"},
         QStringLiteral("Registro modificado con exíto "),
         true});

    // Both ticks start at 0 so that setting them to "1" is a change. A tick has no second new
    // value for a conflict, so the same-field case uses the printer's reference, with Z1 against
    // Z2.
    v.insert("parametros",
             {[] { Ejecutar("UPDATE configuracion SET activar_fiscal = 0, mostrarmarca = 0"); },
              [] {
                  auto w = std::make_unique<Form_mantenimiento>();
                  w->descubrir();
                  w->show();
                  return enPantalla(std::move(w));
              },
              [](QWidget *w) { como<Form_mantenimiento>(w)->Command4->click(); },
              {"Activar impresora fiscal",
               [](QWidget *w, const QString &t) { como<Form_mantenimiento>(w)->Check10->setChecked(t == "1"); },
               "SELECT activar_fiscal FROM configuracion"},
              {"Mostrar marca", [](QWidget *w, const QString &t) { como<Form_mantenimiento>(w)->Check5->setChecked(t == "1"); },
               "SELECT mostrarmarca FROM configuracion"},
              QStringLiteral("Actualizado los datos"),
              false,
              Campo{"Referencia de la impresora",
                    [](QWidget *w, const QString &t) { como<Form_mantenimiento>(w)->Text_Datos[2]->setText(t); },
                    "SELECT id_maquinafiscal FROM configuracion"}});

    // Both names sit in one configuration row, yet count as separate fields: a change to the
    // kitchen printer must survive a save of the bar printer.
    v.insert("impresoras",
             {[] { Ejecutar("UPDATE configuracion SET pclaverest = 'COCINA', dato3 = 'BARRA'"); },
              [] {
                  auto w = std::make_unique<Form_ConfImpresion>();
                  w->show();
                  return enPantalla(std::move(w));
              },
              [](QWidget *w) { QTest::mouseClick(como<Form_ConfImpresion>(w)->Command2, Qt::LeftButton); },
              {"Impresora de cocina", [](QWidget *w, const QString &t) { como<Form_ConfImpresion>(w)->Text2->setText(t); },
               "SELECT pclaverest FROM configuracion"},
              {"Impresora de barra", [](QWidget *w, const QString &t) { como<Form_ConfImpresion>(w)->Text3->setText(t); },
               "SELECT dato3 FROM configuracion"},
              QStringLiteral("Los cambios se han realizado con exito")});

    // the invoice counter shown, saved over one an invoice (or another user) moved since
    v.insert("contadores",
             {[] {
                  // Documents and counters are emptied together, so the 20 and the 8 inserted next
                  // are the only numbers present.
                  soporte::vaciar({"facturas", "nu_factura", "nu_entrega", "notasentrega"});
                  Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (20, 13)");
                  Ejecutar("INSERT INTO nu_entrega (numero) VALUES (8)");
                  Ejecutar("UPDATE configuracion SET variasimpresoras = 0");
              },
              [] {
                  auto w = std::make_unique<Form_mantenimiento>();
                  w->descubrir();
                  w->show();
                  return enPantalla(std::move(w));
              },
              [](QWidget *) {},
              {QString::fromUtf8("Nº DE FACTURA"),
               [](QWidget *w, const QString &t) {
                   // Here setting the field is also saving it, since each counter has its own
                   // button. That is why guardar does nothing in this recipe.
                   auto *m = como<Form_mantenimiento>(w);
                   m->Text_Datos[0]->setText(t);
                   m->Command1->click();
               },
               "SELECT numero FROM nu_factura"},
              {QString::fromUtf8("Nº DE G/NE"),
               [](QWidget *w, const QString &t) {
                   auto *m = como<Form_mantenimiento>(w);
                   m->Text_Datos[5]->setText(t);
                   m->Command20->click();
               },
               "SELECT numero FROM nu_entrega"},
              QStringLiteral(" Ha modificado el Numero de Control Correctamente")});
    return v;
}
} // namespace

// Two users with one record on screen, as two tills have it: what each changed is kept, and when both
// changed the same field the second is refused, told who changed it and to what, and nothing of his is
// written.
class PruebaEdiciones : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    // A user of the shop, an administrator, with his session: the users window's writes are the database's,
    // which knows its user by the session's token.
    void como(const QString &nombre, const QString &id)
    {
        // The login is the name in lower case, so "Ana" becomes "ana". The account is inserted
        // only if it is absent, because later rows call this again with the same names.
        const QString login = nombre.toLower();
        if (soporte::comoPropietario("SELECT 1 FROM usuarios WHERE login = ?", {login}).eof())
            soporte::comoPropietario(
                "INSERT INTO usuarios (nombre_usuario, login, clave, nivel, fecha_ingreso, estatus, id_tipo, "
                "pfijo, pcobrar, fiscal, sesion, sala) VALUES (?, ?, '', 'Administrador', '2024-01-01', "
                "'Activo', 1, 10, 1, 3, 0, 1)",
                {nombre, login});
        sesion().NombreUsuario = nombre;
        sesion().IdUsuario = id;
        // Has to come after the insertion above, since the token is requested by login.
        sesion().Token = soporte::tokenDe(login);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database comes up first and the clock is fixed next, so the configuration is opened
        // with both in place.
        soporte::iniciarBaseDatos();
        reloj::fijar(QDateTime(kHoy, QTime(10, 0)));
        AbrirConfiguracion();
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    // QtTest runs this before each data row, not just once per slot, so no row inherits the
    // session or the messages of the one before.
    void init()
    {
        guion.limpiar();
        // The reset goes first; the administrator's level, id and token are then filled in on the
        // clean session.
        reiniciarSesion();
        sesion().NivelUsuario = codigos::nivel::Administrador;
        sesion().IdUsuario = "13";
        sesion().Token = soporte::tokenDe("admin");
        // Changes recorded by an earlier row would otherwise still be there when this row's saves
        // look for someone else's edits.
        soporte::vaciar({"cambios_registros"});
    }
    void cleanup() { soporte::cerrarVentanas(); }

    void dosUsuariosUnRegistro_data()
    {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<bool>("mismoCampo");
        QTest::addColumn<QString>("valorA");
        QTest::addColumn<QString>("valorB");
        // a and b go to two different fields; mismoA and mismoB are two values for one field, and
        // they must differ from each other and from the seed for a conflict to exist.
        struct Fila {
            const char *ventana, *a, *b, *mismoA, *mismoB;
        } filas[] = {{"usuarios", "Baja", "CAJA DOS", "CAJA DOS", "OTRO NOMBRE"},
                     {"clientes", "LUIS MORA", "0414-2", "LUIS MORA", "LUIS M."},
                     {"proveedores", "Alimentos CA", "222", "Alimentos CA", "Alimentos SA"},
                     {"materia prima", "Harina de maiz", "12,5", "Harina de maiz", "Harina de trigo"},
                     {"productos", "JABON AZUL", "PASILLO 4", "JABON AZUL", "JABON ROJO"},
                     {"promociones", "8,75", "1", "8,75", "9,25"},
                     {"empleados", "ANA MARIA", "Caracas", "ANA MARIA", "ANA LUISA"},
                     {"bancos", "MERCANTIL 2", "Efectivo", "MERCANTIL 2", "MERCANTIL 3"},
                     {"gastos", "Dos", "Tres", "Dos", "Cuatro"},
                     {"parametros", "1", "1", "Z1", "Z2"},
                     {"impresoras", "COCINA2", "BARRA2", "COCINA2", "COCINA3"},
                     {"contadores", "30", "12", "30", "25"}};
        // Twelve windows with two cases each make 24 rows.
        for (const Fila &f : filas) {
            QTest::addRow("%s, otro campo", f.ventana) << f.ventana << false << f.a << f.b;
            QTest::addRow("%s, el mismo campo", f.ventana) << f.ventana << true << f.mismoA << f.mismoB;
        }
    }
    // Plays both users in one process: two windows are opened on the same record, and the session
    // is switched between the saves. Different fields must both be kept; the same field, or a
    // document written whole, must refuse the second save.
    void dosUsuariosUnRegistro()
    {
        QFETCH(QString, ventana);
        QFETCH(bool, mismoCampo);
        QFETCH(QString, valorA);
        QFETCH(QString, valorB);
        const Ventana v = ventanasConRegistro(guion).value(ventana);
        // value() returns an empty recipe for an unknown name, so a mistyped window stops here
        // instead of calling an empty function.
        QVERIFY(v.abrir);
        // In the same-field case the recipe's mismo is used if it has one, otherwise its field a.
        // For "usuarios" that is the name, not the status.
        const Campo campoA = mismoCampo ? v.mismo.value_or(v.a) : v.a;
        const Campo campoB = mismoCampo ? campoA : v.b;
        v.preparar();
        // Both windows open before either saves, so the second still shows the old values when its
        // turn comes. Opening it later would show the first user's change and remove the conflict.
        auto a = v.abrir();
        auto b = v.abrir();
        QVERIFY(a && b);
        // Read before anyone writes, as the reference for whether the second user's field changed.
        const QString antesB = valor(campoB.sql);

        // Identity comes from the global session, not from the window, so it has to be switched
        // before each user edits and saves.
        como("Ana", "13");
        guion.limpiar();
        campoA.poner(a.get(), valorA);
        v.guardar(a.get());
        QCOMPARE(guion.textos().value(0), v.exito);
        // The stored text is kept instead of valorA because it can differ from what was typed, as
        // with a price entered as "8,75".
        const QString deA = valor(campoA.sql);
        // Says something only for the same field, where both values come from one column and prove
        // that the first save wrote. With two fields it would compare unrelated columns, so it is
        // let through.
        QVERIFY(deA != antesB || !mismoCampo);

        como("Beto", "14");
        guion.limpiar();
        campoB.poner(b.get(), valorB);
        v.guardar(b.get());
        // The first message after the clearing; an empty string if nothing was shown, which fails
        // the checks below.
        const QString dicho = guion.textos().value(0);
        QCOMPARE(valor(campoA.sql), deA); // A's change is never undone
        // Two different fields of a record: the second save succeeds as well. For "clientes", the
        // name becomes LUIS MORA and the telephone 0414-2, and both remain. A whole document such
        // as "gastos" skips this branch and must be refused.
        if (!mismoCampo && !v.entera) {
            QCOMPARE(dicho, v.exito);
            QVERIFY2(valor(campoB.sql) != antesB, qPrintable(valor(campoB.sql)));
            return;
        }
        // refused by name, nothing of B's written
        QVERIFY2(dicho.contains("Ana"), qPrintable(dicho));
        // The refusal of a whole document is required to name the user but not a field.
        if (!v.entera)
            QVERIFY2(dicho.contains(campoA.nombre), qPrintable(dicho));
        // Reached with different fields only for a whole document, whose second field must keep
        // its earlier value. For the same field, the comparison with deA above already proves it.
        if (!mismoCampo)
            QCOMPARE(valor(campoB.sql), antesB);
    }

    // The users' rules keep an active administrator: the last one can neither be demoted, suspended nor
    // deleted, by himself or anyone; with a second one he can.
    void ultimoAdministrador_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("otroAdministrador");
        QTest::addColumn<bool>("hecho");
        // Three actions, each with and without a second administrator: the outcome expected equals
        // whether there is one.
        for (const char *a : {"nivel", "baja", "eliminar"}) {
            QTest::addRow("%s, el último", a) << QString(a) << false << false;
            QTest::addRow("%s, con otro", a) << QString(a) << true << true;
        }
    }
    void ultimoAdministrador()
    {
        QFETCH(QString, accion);
        QFETCH(bool, otroAdministrador);
        QFETCH(bool, hecho);
        // Removes the accounts that como created, "ana" and "beto", which are active
        // administrators too. If they stayed, admin would not be the last one and the refusals
        // would not happen.
        soporte::comoPropietario("DELETE FROM usuarios WHERE login NOT IN ('admin', 'caja1', 'caja2')");
        soporte::comoPropietario("UPDATE usuarios SET nivel = 'Vendedor', estatus = 'Activo' WHERE login <> 'admin'");
        // Restores admin after the rows that demoted or suspended him, so each case starts from
        // one active administrator.
        soporte::comoPropietario("UPDATE usuarios SET nivel = 'Administrador', estatus = 'Activo' WHERE login = 'admin'");
        if (otroAdministrador)
            soporte::comoPropietario("UPDATE usuarios SET nivel = 'Administrador' WHERE login = 'caja1'");
        AbrirUsuarios();
        auto w = soporte::abrirEditor<Form_Usuarios>();
        guion.escribir("admin");
        pulsar(*w, B::Buscar);
        // Drops whatever opening and searching showed, so the last message belongs to the action
        // tested.
        guion.limpiar();
        if (accion == "nivel") {
            w->Combo_nivel->setEditText("Vendedor");
            pulsar(*w, B::Modificar);
        } else if (accion == "baja") {
            w->Combo_estatus->setEditText("Baja");
            pulsar(*w, B::Modificar);
        } else {
            // The confirmation is answered in advance, because the deletion asks while the button
            // press is still being handled.
            guion.responder(true);
            pulsar(*w, B::Eliminar);
        }
        const Recordset r = Consultar("SELECT nivel, estatus FROM usuarios WHERE login = 'admin'");
        // One flag serves the three actions: the row is gone, the level is different or the status
        // is different. eof() is tested first so that no column is read from an empty result.
        const bool cambiado = r.eof() || r.texto("nivel") != "Administrador" || r.texto("estatus") != "Activo";
        QCOMPARE(cambiado, hecho);
        if (!hecho)
            QCOMPARE(guion.textos().last(), nivelesUsuario::kUltimoAdministrador);
        soporte::comoPropietario("DELETE FROM usuarios WHERE login NOT IN ('admin', 'caja1', 'caja2')");
        // r was read before the clean-up, so eof() here means that the action deleted admin. He is
        // put back with id 13, the one init gives the session, because the following rows ask for
        // his token.
        if (r.eof())
            soporte::comoPropietario(
                "INSERT INTO usuarios (id_usuario, login, nombre_usuario, clave, nivel, fecha_ingreso, estatus, id_tipo, "
                "pfijo, pcobrar, fiscal, sesion, sala) VALUES (13, 'admin', 'admin', '', 'Administrador', '2022-08-03', "
                "'Activo', 1, 10, 1, 3, 0, 1)");
    }

    // A date that does not exist, typed and saved from the toolbar (which takes no focus, so the box is
    // never left) or confirmed with Enter, is refused naming the box: never stored as a date the widget
    // moved it to.
    void fechaImposible_data()
    {
        // Digits in day, month, year order, without separators: "31022025" is typed as 31/02/2025.
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<bool>("conEnter");
        QTest::newRow("31 de febrero") << "31022025" << false;
        QTest::newRow("29 de febrero de un año común") << "29022023" << false;
        QTest::newRow("31 de febrero, con Enter") << "31022025" << true;
    }
    void fechaImposible()
    {
        QFETCH(QString, tecleado);
        QFETCH(bool, conEnter);
        // A known valid date, so a refused save can be told from one that stored a neighbouring
        // day.
        soporte::comoPropietario("UPDATE usuarios SET fecha_ingreso = '2024-07-20' WHERE login = 'caja2'");
        AbrirUsuarios();
        auto w = soporte::abrirEditor<Form_Usuarios>();
        guion.escribir("caja2");
        pulsar(*w, B::Buscar);
        w->DTPicker1->show();
        w->DTPicker1->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w->DTPicker1, tecleado);
        if (conEnter)
            QTest::keyClick(w->DTPicker1, Qt::Key_Return);
        // Confirms that neither the typing nor Enter moved the focus away, so the save below meets
        // the text as typed and not one corrected on leaving the box.
        QVERIFY(w->DTPicker1->hasFocus());
        guion.limpiar();
        pulsar(*w, B::Modificar);
        QCOMPARE(valor("SELECT fecha_ingreso FROM usuarios WHERE login = 'caja2'"), QString("2024-07-20"));
        // The message must name the box and quote the day as typed, "31/02/" for the first row,
        // which shows that the widget did not shift it to a real date first.
        QVERIFY2(guion.textos().value(0).contains("Ultimo Ingreso")
                     && guion.textos().value(0).contains(tecleado.left(2) + "/02/"),
                 qPrintable(guion.textos().join('|')));
        // While the box holds an impossible date, fechaEscrita yields nothing that callers could
        // take for a date.
        QVERIFY(!fechaEscrita(w->DTPicker1));

        // the same text fixed by the user is stored as typed
        QTest::keyClick(w->DTPicker1, Qt::Key_A, Qt::ControlModifier);
        // The text was selected with Ctrl+A just before, so these digits replace the impossible
        // date instead of being added to it.
        QTest::keyClicks(w->DTPicker1, "28022025");
        guion.limpiar();
        pulsar(*w, B::Modificar);
        QCOMPARE(valor("SELECT fecha_ingreso FROM usuarios WHERE login = 'caja2'"), QString("2025-02-28"));
    }

    // A counter is never set where the next document could not be stored.
    void contadorSinLugarParaElSiguiente_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("fijado");
        // The next document would take 2147483647, the largest signed 32-bit value, and still
        // fits.
        QTest::newRow("el mayor que deja lugar") << "2147483646" << true;
        // This number fits by itself, but the next one would be 2147483648, so it is refused one
        // step before the overflow.
        QTest::newRow("el mayor de la columna") << "2147483647" << false;
    }
    void contadorSinLugarParaElSiguiente()
    {
        QFETCH(QString, numero);
        QFETCH(bool, fijado);
        soporte::vaciar({"facturas", "nu_factura"});
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (20, 13)");
        Ejecutar("UPDATE configuracion SET variasimpresoras = 0");
        auto w = std::make_unique<Form_mantenimiento>();
        w->descubrir();
        w->show();
        w->Text_Datos[0]->setText(numero);
        guion.limpiar();
        w->Command1->click();
        // On a refusal the counter must still be at the seeded 20, not at a value clipped to the
        // limit.
        QCOMPARE(valor("SELECT numero FROM nu_factura"), fijado ? numero : QString("20"));
        if (!fijado)
            QVERIFY2(guion.textos().value(0).contains(QString::fromUtf8("Nº DE FACTURA")), qPrintable(guion.textos().join('|')));
        // and the rule itself, whatever box it came from
        const auto f = numeros_documento::fijarContadorFactura(2147483647, fijado ? 2147483646 : 20, false, {});
        // The second argument in the call above matches the number the click left stored,
        // 2147483646 or 20, so the answer depends on the new number being out of range in both
        // rows.
        QCOMPARE(f.resultado, numeros_documento::Fijacion::FueraDeRango);
    }
};

TQ_TEST_MAIN(PruebaEdiciones)
#include "test_ediciones.moc"
