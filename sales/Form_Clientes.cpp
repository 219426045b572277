/*
 * Keeps the customer records: a page of fields with a search list stacked over it, and a report by
 * entry date. The base editor runs saving, changing and deleting and calls the overrides here for
 * the checks and the SQL. comprobar must pass before a record is written, because it leaves in
 * m_tipo the type that ficha puts into the record. Picking a row in the list reads the customer
 * again, fills the fields and gives the base the same row as the one shown. The report goes
 * through a staging table that the viewer reads.
 */
#include "sales/Form_Clientes.h"
#include "core/datos/conexiones.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/selector_fecha.h"
#include "core/sesion.h"
#include "core/textos.h"
#include "core/ventanas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedLayout>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {
// listar finds the columns by these aliases. ORDER BY may use them too, but WHERE may not, so the
// searches filter on cedulapk and nombre.
const QString kListado = QStringLiteral(
    "SELECT id_cliente AS ID, cedulapk AS CEDULA, nombre AS NOMBRE, ocupacion AS OCUPACION, direccionh AS DIRECCION_HAB, "
    "tlfcasa AS TELF_CASA, telf_cel AS CEL, email AS EMAIL, notas AS NOTA, fecha_ingreso AS FECHA_INGRESO FROM clientes");
const QString kTodos = QStringLiteral("Todos");
const QString kTituloVerificarDatos = QStringLiteral("Verifcar Datos");

// the boxes take no more than their columns hold
const QList<int> kLargos{25, 100, 35, 10000, 100, 45, 45, 450};
// Same order as kLargos, Text_datos and the column lists in mostrarFila and nombresDeColumnas; a
// field moved in one must move in all of them.
const char *const kEtiquetas[8] = {"Cédula o RIF", "Nombre ", "Ocupación", "Dirección Habitacion",
                                   "Teléfono",     "Celular", "EMail",     "Notas"};

EditorRegistros::Configuracion configuracionVentana()
{
    using E = EditorRegistros;
    E::Configuracion c;
    c.titulo = QStringLiteral("....::: Registro de Clientes::::.....");
    c.navegacion = false;
    c.duplicado = {QStringLiteral("El cliente ya se encuentra registrado "), QStringLiteral("Verifcar la Información"),
                   dialogos::Icono::Error};
    c.falloGuardar = {QStringLiteral("Error "), textosEditor::TituloInformacion, dialogos::Icono::Error};
    c.guardado = {QStringLiteral("Nuevo cliente registrado con éxito "), QStringLiteral("Guardado Exitosamente"),
                  dialogos::Icono::Informacion};
    c.textoModificado = QStringLiteral("Los datos fueron modificados satisfactoriamente");
    // a key nobody holds (typed over, or deleted by another terminal) changed nothing
    c.falloModificar = {Form_Clientes::kNoExiste, {}, dialogos::Icono::Error};
    // A copy, so it has to come after falloModificar is filled.
    c.falloEliminar = c.falloModificar;
    return c;
}

// The customer types in their order; the report's list also offers every type at once.
QStringList tiposClientes(bool conTodos)
{
    QStringList tipos;
    for (Recordset r = Consultar(QStringLiteral("SELECT tpc FROM tipos_clientes ORDER BY idtp")); !r.eof(); r.MoveNext())
        tipos << r.texto(QStringLiteral("tpc"));
    if (conTodos)
        tipos << kTodos;
    return tipos;
}
} // namespace

Form_Clientes::Form_Clientes(QWidget *padre) : EditorRegistros(configuracionVentana(), padre)
{
    setObjectName(QStringLiteral("Form_Clientes"));

    auto *pila = new QStackedLayout(contenido());
    // StackAll keeps both pages visible, so raising, showing and hiding FrameReja is what decides
    // which one the user sees.
    pila->setStackingMode(QStackedLayout::StackAll);

    auto *Frame_Principal = new QWidget(contenido());
    Frame_Principal->setObjectName(QStringLiteral("Frame_Principal"));
    auto *rejilla = new QGridLayout(Frame_Principal);
    for (int i = 0; i < 8; ++i) {
        const QString nombre = QStringLiteral("Text_datos[%1]").arg(i);
        QWidget *w = nullptr;
        // The address and the notes get multi-line boxes. Text_datos therefore holds plain QWidget
        // pointers, and mostrarFila has to tell the two kinds apart.
        if (i == 3 || i == 7) {
            w = crearMultilinea(nombre, kLargos.at(i), 3, Frame_Principal);
        } else {
            auto *l = new QLineEdit(Frame_Principal);
            l->setObjectName(nombre);
            l->setMaxLength(kLargos.at(i));
            w = l;
        }
        Text_datos.append(w);
        rejilla->addWidget(new QLabel(QString::fromUtf8(kEtiquetas[i]), Frame_Principal), i, 0);
        rejilla->addWidget(w, i, 1, 1, 3);
    }
    DTPicker1 = selectorFecha(Frame_Principal, "DTPicker1");
    Combo_tpc = new QComboBox(Frame_Principal);
    Combo_tpc->setObjectName(QStringLiteral("Combo_tpc"));
    // Editable, so the text may be a name no type has; comprobar looks it up before a save or a
    // change.
    Combo_tpc->setEditable(true);
    rejilla->addWidget(new QLabel(QStringLiteral("fecha de Ingreso"), Frame_Principal), 8, 0);
    rejilla->addWidget(DTPicker1, 8, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Tipo de Cliente"), Frame_Principal), 8, 2);
    rejilla->addWidget(Combo_tpc, 8, 3);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    rejilla->setRowStretch(9, 1);

    FrameReja = new QFrame(contenido());
    FrameReja->setObjectName(QStringLiteral("FrameReja"));
    // Without its own background the fields of the page underneath would show through.
    FrameReja->setAutoFillBackground(true);
    auto *panel = new QGridLayout(FrameReja);
    BuscarPor = new QComboBox(FrameReja);
    BuscarPor->setObjectName(QStringLiteral("BuscarPor"));
    BuscarPor->addItems({QStringLiteral("Cédula"), QStringLiteral("Nombre")});
    Text2 = new QLineEdit(FrameReja);
    Text2->setObjectName(QStringLiteral("Text2"));
    DataGrid1 = new QTableView(FrameReja);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    m_modelo = new ModeloRecordset(DataGrid1);
    DataGrid1->setModel(m_modelo);
    prepararGrid(DataGrid1);
    Atras = new QToolButton(FrameReja);
    Atras->setObjectName(QStringLiteral("Atras"));
    Atras->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));

    auto *informe = new QGroupBox(QStringLiteral("Reporte"), FrameReja);
    auto *ri = new QGridLayout(informe);
    DTPicker2 = selectorFecha(informe, "DTPicker2");
    DTPicker3 = selectorFecha(informe, "DTPicker3");
    Combo_tpc2 = new QComboBox(informe);
    Combo_tpc2->setObjectName(QStringLiteral("Combo_tpc2"));
    Combo_tpc2->setEditable(true);
    Command1 = new QPushButton(QStringLiteral("Por Ingreso"), informe);
    Command1->setObjectName(QStringLiteral("Command1"));
    ri->addWidget(new QLabel(QStringLiteral("Desde"), informe), 0, 0);
    ri->addWidget(DTPicker2, 0, 1);
    ri->addWidget(new QLabel(QStringLiteral("Hasta"), informe), 0, 2);
    ri->addWidget(DTPicker3, 0, 3);
    ri->addWidget(new QLabel(QStringLiteral("Tipo de Cliente"), informe), 0, 4);
    ri->addWidget(Combo_tpc2, 0, 5);
    ri->addWidget(Command1, 0, 6);

    panel->addWidget(new QLabel(QStringLiteral("Buscar por:"), FrameReja), 0, 0);
    panel->addWidget(BuscarPor, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral(" Palabra clave:"), FrameReja), 0, 2);
    panel->addWidget(Text2, 0, 3);
    panel->addWidget(Atras, 0, 4);
    panel->addWidget(DataGrid1, 1, 0, 1, 5);
    panel->addWidget(informe, 2, 0, 1, 5);
    panel->setColumnStretch(3, 1);

    pila->addWidget(Frame_Principal);
    pila->addWidget(FrameReja);
    // The list starts in front and stays there until Atras, Nuevo or a pick hides it.
    FrameReja->raise();
    setMinimumSize(controles::tw(13500), controles::tw(8000));

    // The day is read once, so the three dates agree even if the window is built at midnight.
    const QDate hoy = reloj::hoy();
    DTPicker1->setDate(hoy);
    DTPicker2->setDate(hoy);
    DTPicker3->setDate(hoy);
    RellenarLista(Combo_tpc, tiposClientes(false));
    RellenarLista(Combo_tpc2, tiposClientes(true));
    Combo_tpc2->setCurrentText(kTodos);
    // a type added meanwhile is there to pick
    RellenarAlEntrar(Combo_tpc, [] { return tiposClientes(false); });
    RellenarAlEntrar(Combo_tpc2, [] { return tiposClientes(true); });

    fijarCampos(QList<QWidget *>(Text_datos.cbegin(), Text_datos.cend()), {DTPicker1, Combo_tpc});
    Bloquear_Text();
    // Filling the list may leave a type in the box; emptied, the user has to choose one.
    Combo_tpc->clearEditText();

    connect(Text2, &QLineEdit::textChanged, this, seguro([this](const QString &t) { buscarPorTexto(t); }));
    connect(DataGrid1, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegir(i); }));
    // clicked answers the mouse and activated the Enter key; both end in the same pick.
    connect(DataGrid1, &QTableView::activated, this, seguro([this](const QModelIndex &i) { elegir(i); }));
    connect(Atras, &QToolButton::clicked, FrameReja, &QWidget::hide);
    connect(Command1, &QPushButton::clicked, this, seguro([this] { Command1_Click(); }));
}

void Form_Clientes::showEvent(QShowEvent *e)
{
    EditorRegistros::showEvent(e);
    // Centred on the first show only, so a window the user has moved stays where it was put when
    // shown again.
    if (!m_centrada) {
        m_centrada = true;
        CentrarFormulario(this);
    }
}

QString Form_Clientes::texto(int i) const { return textoDe(Text_datos.at(i)); }

// Gathers the fields as they will be stored. Name, address, phone and email lose their outer
// blanks; the key does not, so it is the same text that duplicado, borrar and the lock use.
clientes::FichaCliente Form_Clientes::ficha() const
{
    clientes::FichaCliente f;
    f.cedula = texto(0);
    f.nombre = texto(1).trimmed();
    f.ocupacion = texto(2);
    f.direccion = texto(3).trimmed();
    f.tlfcasa = texto(4).trimmed();
    f.telfCel = texto(5);
    f.email = texto(6).trimmed();
    f.notas = texto(7);
    // the date as typed; a text that is no date is refused before anything is written
    f.fechaIngreso = fechaEscrita(DTPicker1).value_or(QDate());
    // The type found by the last comprobar that passed, not what the combo shows now.
    f.idTpc = m_tipo;
    return f;
}

std::optional<int> Form_Clientes::codigoTipo(const QString &tipo) const
{
    // If two types share a name, the one with the lowest idtp is taken. No match gives nullopt,
    // which the callers treat each in their own way.
    Recordset r = Consultar(QStringLiteral("SELECT id_tpc FROM tipos_clientes WHERE tpc = ? ORDER BY idtp LIMIT 1"), {tipo});
    if (r.eof())
        return std::nullopt;
    return int(LeerNumero(r.texto(QStringLiteral("id_tpc"))));
}

void Form_Clientes::Nuevo()
{
    EditorRegistros::Nuevo();
    FrameReja->hide();
}

void Form_Clientes::Guardar()
{
    // from the duplicate test to the insert nobody else may store this id: see clientes::BloqueoCliente
    m_bloqueo.emplace(texto(0), QString::fromLatin1(conexiones::cnLocal));
    // The guard frees the lock on every way out, an exception included. Until then m_bloqueo must
    // hold a value, because insertar dereferences it.
    const auto soltar = qScopeGuard([this] { m_bloqueo.reset(); });
    EditorRegistros::Guardar();
}

void Form_Clientes::Cancelar()
{
    aplicar(Paso::Cancelado);
    Limpiar();
    Bloquear();
}

void Form_Clientes::Bloquear() { Desbloqueo(); }

bool Form_Clientes::comprobar(Operacion op)
{
    // Deleting goes by the key alone, so a missing or unknown type does not stand in its way.
    if (op == Operacion::Eliminar)
        return true;
    const QString tipo = Combo_tpc->currentText();
    // a name no type carries would store a customer of no type: refused as an empty one, before writing
    const std::optional<int> codigo = tipo.isEmpty() ? std::nullopt : codigoTipo(tipo);
    if (!codigo) {
        dialogos::mensaje(kTipoVacio, op == Operacion::Guardar ? kTituloVerificarDatos : QStringLiteral("Faltan Datos"),
                          dialogos::Icono::Error);
        Combo_tpc->setFocus();
        return false;
    }
    // Set only on success: a refused check leaves the earlier type in place.
    m_tipo = *codigo;
    return true;
}

bool Form_Clientes::duplicado()
{
    // In a save this runs under the lock Guardar took, so the answer still holds when insertar
    // writes.
    return !Consultar(QStringLiteral("SELECT id_cliente FROM clientes WHERE cedulapk = ? LIMIT 1"), {texto(0)}).eof();
}

QList<EditorRegistros::Requerido> Form_Clientes::requeridos()
{
    // The name is tested trimmed, as ficha stores it: one made of blanks alone counts as missing.
    return {{!texto(0).isEmpty(), siVacio(Text_datos[0])}, {!texto(1).trimmed().isEmpty(), siVacio(Text_datos[1])}};
}

void Form_Clientes::insertar()
{
    // Comes before ficha, which would turn a text that is no date into a null date without
    // complaint.
    fechaExigida(DTPicker1, QStringLiteral("fecha de Ingreso"));
    // The insert tests the key once more and returns false if it is taken. The throw keeps the
    // base from reporting a customer as saved when none was written.
    if (!clientes::GuardarClienteSiNuevo(*m_bloqueo, ficha()))
        throw ErrorBD(QStringLiteral("El cliente ya se encuentra registrado "), QStringLiteral("TQ"));
}

// The fields under their real column names, which nombresDeColumnas uses as well to give each one
// its label.
QVariantMap Form_Clientes::valoresEnPantalla() const
{
    const clientes::FichaCliente f = ficha();
    return {{QStringLiteral("nombre"), f.nombre},
            {QStringLiteral("ocupacion"), f.ocupacion},
            {QStringLiteral("direccionh"), f.direccion},
            {QStringLiteral("tlfcasa"), f.tlfcasa},
            {QStringLiteral("telf_cel"), f.telfCel},
            {QStringLiteral("email"), f.email},
            {QStringLiteral("notas"), f.notas},
            {QStringLiteral("fecha_ingreso"), f.fechaIngreso},
            // the type the list shows, as Modificar will read it
            {QStringLiteral("id_tpc"), codigoTipo(Combo_tpc->currentText()).value_or(f.idTpc)}};
}

qint64 Form_Clientes::actualizar()
{
    // the key as it stands in field 0; the key itself never changes
    fechaExigida(DTPicker1, QStringLiteral("fecha de Ingreso"));
    // Returns the rows changed; 0 is the case falloModificar has its message for.
    return actualizarCambiados(QStringLiteral("clientes"), QStringLiteral("cedulapk"), ficha().cedula);
}

qint64 Form_Clientes::borrar()
{
    // Like actualizar, it returns the row count: 0 when no customer holds the key in field 0.
    return Ejecutar(QStringLiteral("DELETE FROM clientes WHERE cedulapk = ? LIMIT 1"), {texto(0)}).filasAfectadas();
}

void Form_Clientes::listar(const Recordset &rs)
{
    QList<ModeloRecordset::Columna> columnas;
    // Each name serves twice, as the field to read and as the heading to show.
    for (const char *c :
         {"ID", "CEDULA", "NOMBRE", "OCUPACION", "DIRECCION_HAB", "TELF_CASA", "CEL", "EMAIL", "NOTA", "FECHA_INGRESO"})
        columnas.append({QString::fromLatin1(c), QString::fromLatin1(c)});
    m_modelo->fijar(rs, columnas);
}

void Form_Clientes::Buscar()
{
    FrameReja->show();
    FrameReja->raise();
    listar(Consultar(kListado + QStringLiteral(" ORDER BY CEDULA")));
}

// Runs a query at each change of the text. Whatever BuscarPor shows other than "Cédula" searches
// by name, and the typed text goes in as a bound value, not as part of the SQL.
void Form_Clientes::buscarPorTexto(const QString &t)
{
    if (BuscarPor->currentText() == QStringLiteral("Cédula"))
        listar(Consultar(kListado + QStringLiteral(" WHERE cedulapk LIKE ? ORDER BY CEDULA"), {PatronLike(t)}));
    else
        listar(Consultar(kListado + QStringLiteral(" WHERE nombre LIKE ?"), {PatronLike(t)}));
}

void Form_Clientes::elegir(const QModelIndex &indice)
{
    if (!indice.isValid())
        return;
    // The fields are emptied before the row is read. If the customer was deleted meanwhile, or its
    // type is not in tipos_clientes, the join gives no row: the fields stay empty and the list
    // stays open.
    Limpiar();
    // the picked row's own key, whatever cell was clicked
    const Recordset r =
        Consultar(QStringLiteral("SELECT c.id_cliente AS ID, c.cedulapk AS CEDULA, c.nombre AS NOMBRE, c.ocupacion AS OCUPACION, "
                                 "c.direccionh AS DIRECCION_HAB, c.tlfcasa AS TELF_CASA, c.telf_cel AS CEL, c.email AS EMAIL, "
                                 "c.notas AS NOTA, c.fecha_ingreso AS FECHA_INGRESO, t.tpc AS TIPO "
                                 "FROM clientes c JOIN tipos_clientes t ON t.id_tpc = c.id_tpc WHERE c.id_cliente = ? LIMIT 1"),
                  {m_modelo->valor(indice.row(), QStringLiteral("ID"))});
    if (r.eof())
        return;
    mostrarFila(r);
    // Must get the very row mostrarFila has just shown, so that the base's record and the screen
    // agree.
    fijarMostrado(claveFila(r), r);
    Botones_Libres();
    Desbloqueo();
    FrameReja->hide();
}

void Form_Clientes::mostrarFila(const Recordset &rs)
{
    const char *const columnas[8] = {"CEDULA", "NOMBRE", "OCUPACION", "DIRECCION_HAB", "TELF_CASA", "CEL", "EMAIL", "NOTA"};
    for (int i = 0; i < 8; ++i) {
        const QString v = rs.texto(QString::fromLatin1(columnas[i]));
        // A box that is no QLineEdit is taken for a QPlainTextEdit without a check; this holds
        // while crearMultilinea makes the only other kind.
        if (auto *l = qobject_cast<QLineEdit *>(Text_datos[i]))
            l->setText(v);
        else
            static_cast<QPlainTextEdit *>(Text_datos[i])->setPlainText(v);
    }
    DTPicker1->setDate(rs.valor(QStringLiteral("FECHA_INGRESO")).toDate());
    // TIPO comes from the joined query in elegir; kListado does not select it.
    Combo_tpc->setEditText(rs.texto(QStringLiteral("TIPO")));
}

QVariant Form_Clientes::claveFila(const Recordset &rs) const { return rs.valor(QStringLiteral("ID")); }

// Stages the customers who entered between two dates and opens the viewer on them. Returns how
// many rows were staged.
int Form_Clientes::Command1_Click()
{
    const QDate desde = fechaExigida(DTPicker2, QStringLiteral("Desde"));
    const QDate hasta = fechaExigida(DTPicker3, QStringLiteral("Hasta"));
    const QString tipo = Combo_tpc2->currentText();
    // "Todos", or a name no type carries, lists every type
    const std::optional<int> codigo = tipo == kTodos ? std::nullopt : codigoTipo(tipo);

    // The staging table has no user column: two listings staged at once would mix, so the table is ours
    // from its delete until the viewer has read it.
    BloqueoServidor bloqueo(QStringLiteral("rpt_clientes"));
    // Clears what the previous listing left, which would otherwise print along with this one.
    EjecutarAux(QStringLiteral("DELETE FROM rpt_clientes"));
    // The first two placeholders write the period into every row; the last two filter by it, both
    // end days included. The phone is cut to 45 characters, since its box takes up to 100.
    QString sql = QStringLiteral("INSERT INTO rpt_clientes (nombre, tlf, email, fecha, desde, hasta) "
                                 "SELECT nombre, LEFT(tlfcasa, 45), email, fecha_ingreso, ?, ? FROM clientes "
                                 "WHERE fecha_ingreso BETWEEN ? AND ?");
    // In the order of the placeholders. A type adds a fifth, and its value is appended last
    // because its condition follows the BETWEEN.
    QVariantList valores{desde, hasta, desde, hasta};
    if (codigo) {
        sql += QStringLiteral(" AND id_tpc = ?");
        valores.append(*codigo);
    }
    sql += QStringLiteral(" ORDER BY id_cliente");
    const int filas = int(EjecutarAux(sql, valores).filasAfectadas());
    // Nothing to list: the viewer is not opened, and the lock goes as the function returns.
    if (filas == 0)
        return 0;
    // Set before the window opens, so the number is already in the session when the viewer starts.
    sesion().NumeroReporte = 1;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
    return filas;
}

QHash<QString, QString> Form_Clientes::nombresDeColumnas() const
{
    const QStringList columnas{QStringLiteral("cedulapk"),   QStringLiteral("nombre"),  QStringLiteral("ocupacion"),
                               QStringLiteral("direccionh"), QStringLiteral("tlfcasa"), QStringLiteral("telf_cel"),
                               QStringLiteral("email"),      QStringLiteral("notas")};
    QHash<QString, QString> r;
    // Pairs column i with label i; trimming turns "Nombre " into "Nombre".
    for (int i = 0; i < columnas.size(); ++i)
        r.insert(columnas.at(i), QString::fromUtf8(kEtiquetas[i]).trimmed());
    // The date and the type are not among the eight boxes, so their labels are given here, worded
    // as on the form.
    r.insert(QStringLiteral("fecha_ingreso"), QStringLiteral("fecha de Ingreso"));
    r.insert(QStringLiteral("id_tpc"), QStringLiteral("Tipo de Cliente"));
    return r;
}
