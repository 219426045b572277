/*
 * Shows and edits one employee at a time, with a search tab beside the record and a panel for
 * salary advances. EditorRegistros drives the record through the overrides here, which move data
 * between the boxes and the empleados functions. Picking a row in the search reads that employee,
 * fills the boxes and sets CedulaEmpleadoActual, the cedula under which advances are then listed
 * and recorded. A lock on the cedula is taken in duplicado(), handed to insertar() and dropped by
 * Guardar() if no insert took it.
 */
#include "backoffice/Form_Empleados.h"
#include "core/selector_fecha.h"
#include "core/controles.h"
#include "backoffice/ventanas_backoffice.h"
#include "core/fotos.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/reloj.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
using backoffice::fecha;
using backoffice::pulsador;
const QString kFormatoFecha = QStringLiteral("yyyy-MM-dd");

EditorRegistros::Configuracion configuracionVentana()
{
    using E = EditorRegistros;
    E::Configuracion c = backoffice::configuracion(QStringLiteral("Empleados"), Form_Empleados::kGuardado);
    c.duplicado = {Form_Empleados::kDuplicado, Form_Empleados::kTituloVerificar, dialogos::Icono::Error};
    // nothing opens "Cancelar Guardar" here
    c.ajustes.append({E::Paso::Nuevo, E::Boton::Cancelar, E::Cambio::Igual});
    return c;
}

using controles::lista;

// Shows a stored value even when the list lacks it. For "X" in a list of "M" and "F", findText()
// gives -1, which selects nothing, and setEditText() then writes "X" in the box. The exact,
// case-sensitive match keeps "m" from selecting "M". The combo must be editable.
void ponerTexto(QComboBox *c, const QString &t)
{
    c->setCurrentIndex(c->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
    c->setEditText(t);
}

// Column names are plain ASCII, while titles are decoded as UTF-8 so that accented letters would
// come out right.
ModeloRecordset::Columna columna(const char *campo, const char *titulo, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter,
                                 std::function<QString(const QVariant &)> formato = {})
{
    return {QString::fromLatin1(campo), QString::fromUtf8(titulo), std::move(formato), a};
}

// A grid's silent work: a failing search or list leaves the grid as it was.
template <class F> void callado(F &&f)
{
    try {
        f();
    } catch (const std::exception &) {
    }
}
}

Form_Empleados::Form_Empleados(QWidget *padre) : EditorRegistros(configuracionVentana(), padre)
{
    setObjectName(QStringLiteral("Form_Empleados"));
    elegirArchivoFoto = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), fotos::filtroFotos()); };
    construir();
    // The boxes exist only once construir() has run, so they are handed to the editor after it.
    // The number filter on the salary comes later still, because filtroCampos() is asked about a
    // box it has been given.
    fijarCampos({Text_datos[0], Text_datos[1], Text_datos[2], Text_datos[3], Text_datos[4], Text_datos[5], Text_datos[6]},
                {Combo_CI, Combo_Sexo, DTPicker1});
    filtroCampos()->fijarFiltro(Text_datos[6], FiltroCampos::Filtro::Numero);
    // as laid out: everything open but the notes, until the first Nuevo or pick
    Text_datos[5]->setEnabled(false);
}

// ---- layout

void Form_Empleados::construir()
{
    barraMenu = new QMenuBar(this);
    barraMenu->setObjectName(QStringLiteral("barraMenu"));
    Opciones = barraMenu->addMenu(QStringLiteral("Opciones"));
    Opciones->setObjectName(QStringLiteral("Opciones"));
    layout()->setMenuBar(barraMenu);

    // the four navigation buttons stand at the right end of the toolbar and do nothing
    auto *hueco = new QWidget(Toolbar1);
    hueco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(hueco);
    Toolbar1->addWidget(barraNavegacion());

    Frame_Principal = new QFrame(contenido());
    Frame_Principal->setObjectName(QStringLiteral("Frame_Principal"));
    SSTab1 = new QTabWidget(Frame_Principal);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(construirRegistro(), QStringLiteral("Registro"));
    SSTab1->addTab(construirBusqueda(), QStringLiteral("Busqueda"));
    auto *enMarco = new QVBoxLayout(Frame_Principal);
    enMarco->setContentsMargins(0, 0, 0, 0);
    enMarco->addWidget(SSTab1);

    auto *centro = new QHBoxLayout(contenido());
    centro->addStretch(1);
    centro->addWidget(Frame_Principal, 5);
    centro->addStretch(1);

    // Connected after both tabs are in place: QTabWidget emits currentChanged when its first tab
    // is added, and bus() would then run with m_modelo and Text_Busqueda still null. From here on
    // each change of tab, in either direction, searches again.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { callado([this] { bus(); }); });
}

QWidget *Form_Empleados::construirRegistro()
{
    auto *hoja = new QFrame;
    hoja->setObjectName(QStringLiteral("Frame_Empleados"));

    Text_datos = crearArreglo<QLineEdit>(QStringLiteral("Text_datos"), 7, hoja);
    // Longest text for each box, by its index in Text_datos: 10 characters for the cedula, 455 for
    // the address, 2500 for the notes. A new box needs its limit here and a higher count in the
    // loop.
    const int largos[] = {25, 25, 10, 45, 455, 2500, 45};
    for (int i = 0; i < 7; ++i)
        Text_datos[i]->setMaxLength(largos[i]);
    // each of these columns holds one letter
    Combo_CI = lista(hoja, "Combo_CI", {QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("P")});
    Combo_CI->lineEdit()->setMaxLength(1);
    Combo_CI->setMaximumWidth(controles::tw(700));
    Combo_Sexo = lista(hoja, "Combo_Sexo", {QStringLiteral("M"), QStringLiteral("F")});
    Combo_Sexo->lineEdit()->setMaxLength(1);
    DTPicker1 = fecha(hoja, "DTPicker1");

    auto *cedula = new QHBoxLayout;
    cedula->addWidget(Combo_CI);
    cedula->addWidget(Text_datos[2], 1);
    auto *campos = new QGridLayout;
    // A position in this list is a row in the grid. Single boxes are wrapped as layout items so
    // that they can share the table with the cedula, whose row is a layout of two boxes.
    const QList<QPair<QString, QLayoutItem *>> filas = {
        {QStringLiteral("Nombres:"), new QWidgetItem(Text_datos[0])},
        {QStringLiteral("Apellidos:"), new QWidgetItem(Text_datos[1])},
        {QStringLiteral("Cédula:"), cedula},
        {QStringLiteral("Teléfonos: Teléfonos: "), new QWidgetItem(Text_datos[3])},
        {QStringLiteral("Dirección:"), new QWidgetItem(Text_datos[4])},
        {QStringLiteral("Observaciónes:"), new QWidgetItem(Text_datos[5])},
        {QStringLiteral("Fecha Ingreso:"), new QWidgetItem(DTPicker1)},
        {QStringLiteral("Sexo:"), new QWidgetItem(Combo_Sexo)},
        {QStringLiteral("Sueldo"), new QWidgetItem(Text_datos[6])},
    };
    int f = 0;
    for (const auto &[texto, item] : filas) {
        campos->addWidget(new QLabel(texto, hoja), f, 0);
        campos->addItem(item, f, 1);
        ++f;
    }

    Picture1 = new QFrame(hoja);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setFixedSize(controles::tw(2400), controles::tw(2700));
    Image_foto = new QLabel(Picture1);
    Image_foto->setObjectName(QStringLiteral("Image_foto"));
    Image_foto->setScaledContents(true); // the picture is stretched to the box
    auto *enFoto = new QVBoxLayout(Picture1);
    enFoto->setContentsMargins(1, 1, 1, 1);
    enFoto->addWidget(Image_foto);
    boton_foto = new QToolButton(hoja);
    boton_foto->setObjectName(QStringLiteral("boton_foto"));
    boton_foto->setToolTip(QStringLiteral("Agregar Foto"));
    boton_foto->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    auto *foto = new QVBoxLayout;
    foto->addWidget(Picture1);
    foto->addWidget(boton_foto, 0, Qt::AlignHCenter);
    foto->addStretch(1);

    DataGrid2 = new QTableView(hoja);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    m_modeloAdelantos = new ModeloRecordset(DataGrid2);
    DataGrid2->setModel(m_modeloAdelantos);
    prepararGrid(DataGrid2);
    Command1 = pulsador(QStringLiteral("Agregar un Adelanto"), hoja, "Command1");

    auto *adelantos = new QVBoxLayout;
    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(new QLabel(QStringLiteral("Adelantos"), hoja));
    cabeza->addStretch(1);
    cabeza->addWidget(Command1);
    adelantos->addLayout(cabeza);
    adelantos->addWidget(DataGrid2, 1);

    auto *arriba = new QHBoxLayout;
    arriba->addLayout(campos, 1);
    arriba->addSpacing(12);
    arriba->addLayout(foto);
    auto *todo = new QVBoxLayout(hoja);
    todo->addLayout(arriba);
    todo->addLayout(adelantos, 1);

    // the advance's frame lies over the tab
    Frame_Adelantos = new QGroupBox(hoja);
    Frame_Adelantos->setObjectName(QStringLiteral("Frame_Adelantos"));
    // Without a filled background the boxes of the record would show through the frame that covers
    // them.
    Frame_Adelantos->setAutoFillBackground(true);
    QPalette gris = Frame_Adelantos->palette();
    gris.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    Frame_Adelantos->setPalette(gris);
    DTPicker2 = fecha(Frame_Adelantos, "DTPicker2");
    Text_datos2 = crearArreglo<QLineEdit>(QStringLiteral("Text_datos2"), 2, Frame_Adelantos);
    Text_datos2[0]->setMaxLength(20);
    Text_datos2[1]->setMaxLength(400);
    Bton_Registrar = pulsador(QStringLiteral("Registrar"), Frame_Adelantos, "Bton_Registrar");
    Command13 = pulsador(QStringLiteral("X"), Frame_Adelantos, "Command13");
    Command13->setFixedWidth(32);
    QPalette rojo = Command13->palette();
    rojo.setColor(QPalette::ButtonText, Qt::red);
    Command13->setPalette(rojo);
    auto *enAdelanto = new QGridLayout(Frame_Adelantos);
    enAdelanto->addWidget(Command13, 0, 2, Qt::AlignRight);
    enAdelanto->addWidget(new QLabel(QStringLiteral("Fecha:"), Frame_Adelantos), 1, 0);
    enAdelanto->addWidget(DTPicker2, 1, 1);
    enAdelanto->addWidget(new QLabel(QStringLiteral("Monto:"), Frame_Adelantos), 2, 0);
    enAdelanto->addWidget(Text_datos2[0], 2, 1, 1, 2);
    enAdelanto->addWidget(new QLabel(QStringLiteral("Motivo:"), Frame_Adelantos), 3, 0);
    enAdelanto->addWidget(Text_datos2[1], 3, 1, 1, 2);
    enAdelanto->addWidget(Bton_Registrar, 4, 1, 1, 2, Qt::AlignRight);
    enAdelanto->setRowStretch(5, 1);
    // The frame is in no layout, so nothing sizes it until mostrarAdelantos() gives it a geometry
    // and shows it.
    Frame_Adelantos->hide();

    m_filtroAdelantos = new FiltroCampos(this);
    m_filtroAdelantos->agregar(Text_datos2[0], FiltroCampos::Filtro::Numero);
    m_filtroAdelantos->agregar(Text_datos2[1]);
    // Box 1 is the motive, the second one added above; Enter there goes on to the register button,
    // so an advance can be entered from the keyboard.
    connect(m_filtroAdelantos, &FiltroCampos::enter, this, [this](int i) {
        if (i == 1)
            Bton_Registrar->setFocus();
    });
    connect(boton_foto, &QToolButton::clicked, this, [this] { callado([this] { elegirFoto(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { mostrarAdelantos(); });
    // Closing with X only hides the frame: the amount and motive typed are still there at the next
    // opening.
    connect(Command13, &QPushButton::clicked, Frame_Adelantos, &QWidget::hide);
    connect(Bton_Registrar, &QPushButton::clicked, this, seguro([this] { registrarAdelanto(); }));
    return hoja;
}

QWidget *Form_Empleados::construirBusqueda()
{
    auto *hoja = new QFrame;
    hoja->setObjectName(QStringLiteral("Frame_p2"));
    Text_Busqueda = new QLineEdit(hoja);
    Text_Busqueda->setObjectName(QStringLiteral("Text_Busqueda"));
    QFont grande = Text_Busqueda->font();
    grande.setPointSize(14);
    grande.setBold(true);
    Text_Busqueda->setFont(grande);
    DataGrid1 = new QTableView(hoja);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    m_modelo = new ModeloRecordset(DataGrid1);
    DataGrid1->setModel(m_modelo);
    prepararGrid(DataGrid1);
    auto *todo = new QVBoxLayout(hoja);
    todo->addWidget(Text_Busqueda);
    todo->addWidget(DataGrid1, 1);

    m_filtroBusqueda = new FiltroCampos(this);
    m_filtroBusqueda->agregar(Text_Busqueda);
    // The search follows the typing, with one query for each change of the text.
    connect(Text_Busqueda, &QLineEdit::textChanged, this, [this] { callado([this] { bus(); }); });
    connect(DataGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) { callado([this, i] { elegirFila(i.row()); }); });
    return hoja;
}

// ---- search and show

void Form_Empleados::bus()
{
    const auto centro = Qt::AlignCenter;
    // The query runs while the arguments are evaluated, before fijar() is entered, so a search
    // that throws leaves the model with its earlier rows.
    m_modelo->fijar(empleados::buscar(Text_Busqueda->text()),
                    {columna("id_empleado", " ID "), columna("nombres", " NOMBRE "), columna("apellidos", " APELLIDOS "),
                     columna("cedula", " CEDULA", centro), columna("telefonos", " TELEFONOS ", centro),
                     columna("fecha_ingreso", " INGRESO ", Qt::AlignLeft | Qt::AlignVCenter, formatoFechaGrid),
                     columna("sueldo", "sueldo", Qt::AlignRight | Qt::AlignVCenter, formatoMontoGrid)});
    // One width for each column, in the order given to fijar(); a column added there needs a width
    // here and a higher loop limit.
    const int anchos[] = {500, 2500, 2000, 1500, 1500, 1500, 1500};
    for (int i = 0; i < 7; ++i)
        DataGrid1->setColumnWidth(i, controles::tw(anchos[i]));
}

void Form_Empleados::Buscar()
{
    SSTab1->setCurrentIndex(1);
    Text_Busqueda->setFocus();
}

// Replaces the record on screen with the picked one. The order matters: CedulaEmpleadoActual is
// set before mostrarFila(), which lists the advances by it, and the cedula box is made read-only
// after Limpiar(), which makes it writable again.
void Form_Empleados::elegirFila(int fila)
{
    // the picked row's own employee, whichever cell was clicked
    const QVariant id = m_modelo->valor(fila, QStringLiteral("id_empleado"));
    if (id.isNull())
        return;
    // The employee is read afresh by id, not taken from the grid. If the row has been deleted
    // since the search, the result is empty and the click changes nothing on screen.
    const Recordset rs = empleados::leer(id.toLongLong());
    if (rs.eof())
        return;
    CedulaEmpleadoActual = rs.texto(QStringLiteral("cedula"));
    Limpiar();
    Botones_Libres();
    Desbloqueo();
    // the cedula names the employee's advances: it is not changed on a shown employee
    Text_datos[2]->setReadOnly(true);
    callado([&] { mostrarFila(rs); });
    fijarMostrado(claveFila(rs), rs);
    // Changing the tab fires currentChanged, so bus() refills the search grid here. Nothing below
    // uses the picked row's index any more.
    SSTab1->setCurrentIndex(0);
    enfocarYSeleccionar(Text_datos[0]);
}

// Fills the boxes from one row. The caller must have set CedulaEmpleadoActual already, since the
// last step lists the advances of that cedula and not of the row.
void Form_Empleados::mostrarFila(const Recordset &rs)
{
    Text_datos[0]->setText(rs.texto(QStringLiteral("nombres")));
    Text_datos[1]->setText(rs.texto(QStringLiteral("apellidos")));
    ponerTexto(Combo_CI, rs.texto(QStringLiteral("letra")));
    Text_datos[2]->setText(rs.texto(QStringLiteral("cedula")));
    Text_datos[3]->setText(rs.texto(QStringLiteral("telefonos")));
    Text_datos[4]->setText(rs.texto(QStringLiteral("direccion")));
    Text_datos[5]->setText(rs.texto(QStringLiteral("observaciones")));
    Text_datos[6]->setText(FormatoNumero(rs.numero(QStringLiteral("sueldo"))));
    // The first ten characters drop any time part: "2024-03-05 00:00:00" is read as 2024-03-05. An
    // empty or unreadable date leaves the picker alone, which after elegirFila() means on today,
    // as Limpiar() set it.
    const QDate ingreso = QDate::fromString(rs.texto(QStringLiteral("fecha_ingreso")).left(10), kFormatoFecha);
    if (ingreso.isValid())
        DTPicker1->setDate(ingreso);
    ponerTexto(Combo_Sexo, rs.texto(QStringLiteral("sexo")));
    // Only the label receives the stored picture. m_foto stays empty, which is how actualizar()
    // knows that no new one was chosen.
    mostrarFoto(rs.valor(QStringLiteral("foto")).toByteArray());
    MostrarAdelantos();
}

QVariant Form_Empleados::claveFila(const Recordset &rs) const { return rs.valor(QStringLiteral("id_empleado")); }

// ---- the record

void Form_Empleados::Nuevo()
{
    // Advances go to the cedula held here, so it is emptied to keep them from going to the
    // employee shown before the new record.
    CedulaEmpleadoActual.clear();
    EditorRegistros::Nuevo();
}

// Besides the editor's own boxes, this resets what belongs to one record only. The chosen picture
// goes in all three places, path, bytes and label; bytes left behind would be stored with the next
// employee. The cedula becomes writable again, and elegirFila() locks it afterwards for a stored
// employee.
void Form_Empleados::Limpiar()
{
    EditorRegistros::Limpiar();
    Text_datos[2]->setReadOnly(false);
    DTPicker1->setDate(reloj::hoy());
    RutaFoto.clear();
    m_foto.reset();
    Image_foto->clear();
}

// Gathers the boxes into one value for insertar() and actualizar(). It throws when the salary is
// no amount, so neither of them writes a half-read record.
empleados::Empleado Form_Empleados::leerCampos() const
{
    empleados::Empleado e;
    e.nombres = Text_datos[0]->text();
    e.apellidos = Text_datos[1]->text();
    e.letra = Combo_CI->currentText();
    e.cedula = Text_datos[2]->text();
    e.telefonos = Text_datos[3]->text();
    e.direccion = Text_datos[4]->text();
    e.observaciones = Text_datos[5]->text();
    e.fechaIngreso = fechaExigida(DTPicker1, QStringLiteral("Fecha Ingreso"));
    e.sexo = Combo_Sexo->currentText();
    // comprobar() has refused what this box cannot hold
    const NumeroTecleado sueldo = LeerTecleado(Text_datos[6]->text(), rango::Monto);
    if (!sueldo.ok())
        throw std::runtime_error("El sueldo no es un monto válido.");
    e.sueldo = sueldo.valor;
    // Empty unless a picture was chosen since the last Limpiar().
    e.foto = m_foto;
    return e;
}

// Checks the name, the cedula and the salary in that order and stops at the first one refused, so
// the user gets one message at a time. The name and cedula cases put the focus on the box at
// fault. A deletion takes nothing from the boxes and passes at once.
bool Form_Empleados::comprobar(Operacion op)
{
    if (op == Operacion::Eliminar)
        return true;
    if (Text_datos[0]->text().isEmpty()) {
        dialogos::mensaje(kSinNombre, kTituloVerificar, dialogos::Icono::Error);
        Text_datos[0]->setFocus();
        return false;
    }
    if (Text_datos[2]->text().isEmpty()) {
        dialogos::mensaje(kSinCedula, kTituloVerificar, dialogos::Icono::Error);
        Text_datos[2]->setFocus();
        return false;
    }
    // the key filter stops a typed "-", not a pasted one
    return LeerCaja(Text_datos[6], QStringLiteral("Sueldo"), rango::Monto).has_value();
}

void Form_Empleados::Guardar()
{
    EditorRegistros::Guardar();
    // If insertar() ran, it has already moved the lock out and this does nothing. If saving
    // stopped between duplicado() and insertar(), this is what frees the cedula.
    m_bloqueoCedula.reset();
}

// Takes the lock first and looks second. In the other order two terminals could both find the
// cedula free and both insert it. When the cedula is free the lock stays in m_bloqueoCedula for
// insertar(); when it is taken no insert follows, so the lock is dropped at once.
bool Form_Empleados::duplicado()
{
    // from the check until the row is stored, nobody else stores this cedula
    m_bloqueoCedula = empleados::bloquearCedula(Text_datos[2]->text());
    if (!empleados::existe(Text_datos[2]->text()))
        return false;
    m_bloqueoCedula.reset();
    return true;
}

void Form_Empleados::insertar()
{
    // Moving the lock into a local ties it to this call: it is released on return, after the
    // insert, and also when leerCampos() or the insert throws.
    const auto bloqueo = std::move(m_bloqueoCedula);
    empleados::insertar(leerCampos());
}

// The screen's values under their column names, for finding what has changed. The cedula is left
// out because it is read-only on a shown employee, and the picture because actualizar() adds it by
// itself.
QVariantMap Form_Empleados::valoresEnPantalla() const
{
    // a salary that is no amount is refused before any change is written
    const NumeroTecleado sueldo = LeerTecleado(Text_datos[6]->text(), rango::Monto);
    // Text that cannot be read goes in as typed instead of throwing: a salary of "12a" is passed
    // as the text "12a", while a readable one is passed as a number. The same holds for the date.
    return {{QStringLiteral("nombres"), Text_datos[0]->text()},
            {QStringLiteral("apellidos"), Text_datos[1]->text()},
            {QStringLiteral("letra"), Combo_CI->currentText()},
            {QStringLiteral("telefonos"), Text_datos[3]->text()},
            {QStringLiteral("direccion"), Text_datos[4]->text()},
            {QStringLiteral("observaciones"), Text_datos[5]->text()},
            {QStringLiteral("fecha_ingreso"),
             fechaEscrita(DTPicker1) ? fechaEscrita(DTPicker1)->toString(kFormatoFecha) : DTPicker1->text()},
            {QStringLiteral("sexo"), Combo_Sexo->currentText()},
            {QStringLiteral("sueldo"), sueldo.ok() ? QVariant(sueldo.valor) : QVariant(Text_datos[6]->text())}};
}

qint64 Form_Empleados::actualizar()
{
    const empleados::Empleado e = leerCampos(); // refuses a salary that is no amount
    // Holds columns to write besides the changed ones. The picture enters only when a new one was
    // chosen, so an edit of the other boxes leaves the stored picture as it is.
    QVariantMap siempre;
    if (e.foto)
        siempre.insert(QStringLiteral("foto"), *e.foto);
    return actualizarCambiados(QStringLiteral("empleados"), QStringLiteral("id_empleado"), claveMostrada(), siempre);
}

qint64 Form_Empleados::borrar() { return empleados::borrar(claveMostrada().toLongLong()); }

// ---- the picture

void Form_Empleados::elegirFoto()
{
    // a cancelled dialog keeps the picture in hand; a file that is no picture is forgotten, and the box
    // keeps what it showed
    if (fotos::elegir(elegirArchivoFoto ? elegirArchivoFoto() : QString(), RutaFoto, m_foto))
        mostrarFoto(*m_foto);
}

void Form_Empleados::mostrarFoto(const QByteArray &bytes) { fotos::mostrarEn(Image_foto, bytes); }

// ---- advances

void Form_Empleados::mostrarAdelantos()
{
    // where it was designed to stand, within the tab however narrow the screen
    const QWidget *tab = Frame_Adelantos->parentWidget();
    // The size stops 20 pixels short of the tab and the corner is clamped, so a margin of 10 is
    // left on each side. In a tab 400 wide, with a design width above 380, ancho is 380, the
    // right-hand limit is 400 - 380 - 10 = 10, and the frame starts at 10.
    const int ancho = std::min(controles::tw(6975), tab->width() - 20);
    const int alto = std::min(controles::tw(5655), tab->height() - 20);
    Frame_Adelantos->setGeometry(std::clamp(controles::tw(2760), 10, std::max(10, tab->width() - ancho - 10)),
                                 std::clamp(controles::tw(1320), 10, std::max(10, tab->height() - alto - 10)), ancho, alto);
    Frame_Adelantos->show();
    Frame_Adelantos->raise();
    enfocarYSeleccionar(Text_datos2[0]);
}

// Refills the grid of advances. Its name differs only by the capital from mostrarAdelantos(),
// which opens the panel for a new one.
void Form_Empleados::MostrarAdelantos()
{
    m_modeloAdelantos->fijar(empleados::adelantos(CedulaEmpleadoActual),
                             {columna("id_ev", " ID "), columna("fecha", " FECHA ", Qt::AlignCenter, formatoFechaGrid),
                              columna("monto", " MONTO ", Qt::AlignRight | Qt::AlignVCenter, formatoMontoGrid),
                              columna("motivo", " MOTIVO", Qt::AlignCenter)});
    const int anchos[] = {500, 1000, 1300, 2000};
    for (int i = 0; i < 4; ++i)
        DataGrid2->setColumnWidth(i, controles::tw(anchos[i]));
}

// Records one advance for the employee picked last. An unreadable amount or an unknown employee
// returns early, with the panel still open; the limit set by the salary is judged inside
// empleados::registrarAdelanto(), which reports it as one of its results.
void Form_Empleados::registrarAdelanto()
{
    try {
        // a negative advance would make room under the salary for a larger one; the refusal leaves the
        // panel open with what was typed
        const std::optional<double> monto = LeerCaja(Text_datos2[0], QStringLiteral("Monto"), rango::Monto);
        if (!monto)
            return;
        const auto r = empleados::registrarAdelanto(CedulaEmpleadoActual, fechaExigida(DTPicker2, QStringLiteral("Fecha")),
                                                    *monto, Text_datos2[1]->text());
        if (r == empleados::Adelanto::SinEmpleado) {
            dialogos::mensaje(kSinEmpleado, kTituloVerificar, dialogos::Icono::Error);
            return;
        }
        if (r == empleados::Adelanto::Registrado)
            dialogos::mensaje(kAdelanto, backoffice::kTituloGuardado, dialogos::Icono::Informacion);
        else
            dialogos::mensaje(kSuperaSueldo, kTituloSuperaSueldo, dialogos::Icono::Error);
        // Reached both when the advance was stored and when it went over the salary: either way
        // the panel is emptied and closed and the list is read again.
        Text_datos2[0]->clear();
        Text_datos2[1]->clear();
        Frame_Adelantos->hide();
        MostrarAdelantos();
    } catch (const EscrituraRechazada &e) {
        // A refused write shows its own text, while other failures share one general message. When
        // the exception comes from reading the boxes or from the write, the closing steps above
        // are skipped and the typed text stays.
        dialogos::mensaje(e.texto(), kTituloVerificar, dialogos::Icono::Error);
    } catch (const std::exception &) {
        dialogos::mensaje(backoffice::kError, textosEditor::TituloInformacion, dialogos::Icono::Error);
    }
}

// Readable names for the columns that valoresEnPantalla() returns. The nine keys must match in
// both; "letra" is called "Cédula" because its combo stands in that row.
QHash<QString, QString> Form_Empleados::nombresDeColumnas() const
{
    return {{QStringLiteral("nombres"), QStringLiteral("Nombres")},
            {QStringLiteral("apellidos"), QStringLiteral("Apellidos")},
            {QStringLiteral("letra"), QStringLiteral("Cédula")},
            {QStringLiteral("telefonos"), QStringLiteral("Teléfonos")},
            {QStringLiteral("direccion"), QStringLiteral("Dirección")},
            {QStringLiteral("observaciones"), QStringLiteral("Observaciónes")},
            {QStringLiteral("fecha_ingreso"), QStringLiteral("Fecha Ingreso")},
            {QStringLiteral("sexo"), QStringLiteral("Sexo")},
            {QStringLiteral("sueldo"), QStringLiteral("Sueldo")}};
}
