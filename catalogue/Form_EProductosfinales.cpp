/*
 * Composes a final product from a list of components, stores it as a recipe, and finds, loads,
 * deletes or produces stored recipes. The lines live in m_listaTrabajo, and Llenar_datagrip puts
 * them on DataGrid1 again after a change. Composing runs in steps: nuevo opens the code box,
 * buscarCodigo resolves the code and opens the quantity, Enter there enables Boton_Procesar, and
 * procesar adds the line. Loading a recipe fills the same working list and swaps the buttons below
 * it. The methods that change or produce something ask permitido first.
 */
#include "catalogue/Form_EProductosfinales.h"
#include "catalogue/produccion.h"
#include "catalogue/recetas.h"
#include "core/controles.h"
#include "core/dialogos.h"
#include "core/editor/busqueda_viva.h"
#include "core/editor/editor_registros.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "core/usuarios/niveles_usuario.h"
#include "core/utilidades.h"
#include "core/ventanas.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using controles::boton;
using controles::caja;
using controles::etiqueta;
// Hides nothing of controles::imagen but its icon size, which is raised to 32 by 32 for this
// window.
QToolButton *imagen(QWidget *padre, const char *nombre, const QString &consejo, QStyle::StandardPixmap icono)
{
    QToolButton *b = controles::imagen(padre, nombre, consejo, icono);
    b->setIconSize(QSize(32, 32));
    return b;
}
// The model is a child of its grid and is destroyed with it; the caller receives a plain pointer
// through `modelo` and must not delete it.
QTableView *grid(QWidget *padre, const char *nombre, ModeloRecordset **modelo)
{
    auto *g = new QTableView(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    *modelo = new ModeloRecordset(g);
    g->setModel(*modelo);
    EditorRegistros::prepararGrid(g);
    return g;
}
// Widths go to the columns in order from 0: {800, 4500} sets column 0 to 800 twips and column 1 to
// 4500. It is called after fijar, once the columns are there.
void anchos(QTableView *g, std::initializer_list<int> twips)
{
    int i = 0;
    for (int t : twips)
        g->setColumnWidth(i++, controles::tw(t));
}
QString cantidadGrid(const QVariant &v) { return FormatoNumero(v.toDouble(), 3); }

constexpr Qt::Alignment kDerecha = Qt::AlignRight | Qt::AlignVCenter;
} // namespace

// construir must run before conectar, which connects the widgets it creates.
Form_EProductosfinales::Form_EProductosfinales(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Form_EProductosfinales"));
    setWindowTitle(kTitulo);
    construir();
    conectar();
}

Form_EProductosfinales::~Form_EProductosfinales()
{
    // the main window hid its toolbar while this window was open
    ventanas::mostrarBarras(true, false);
}

// Creates all the widgets in their starting state. Frame_porcobrar and Frame_Procedimientos are
// children of the main frame but are not in its layout, so they float above the lists and get
// their position when they are opened.
void Form_EProductosfinales::construir()
{
    Frame_principal = new QFrame(this);
    Frame_principal->setObjectName(QStringLiteral("Frame_principal"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(Frame_principal, 0, Qt::AlignHCenter | Qt::AlignTop);
    QWidget *p = Frame_principal;

    Label5 = etiqueta(p, "Label5", QStringLiteral("N° "));
    Label_NuFactura = etiqueta(p, "Label_NuFactura");
    Label_NuFactura->setMinimumWidth(controles::tw(1200));
    for (QLabel *l : {Label5, Label_NuFactura}) {
        QFont f = l->font();
        f.setPointSize(14);
        f.setBold(true);
        l->setFont(f);
    }
    boton_nuevo = imagen(p, "boton_nuevo", QStringLiteral("Nueva Factura"), QStyle::SP_FileIcon);
    Boton_guardar = imagen(p, "Boton_guardar", QStringLiteral("Guardar El Presupueso"), QStyle::SP_DialogSaveButton);
    // Saving stays off until nuevo starts a list; guardar turns it off again.
    Boton_guardar->setEnabled(false);
    boton_vista_previa = imagen(p, "boton_vista_previa", QStringLiteral("Buscar un Producto"), QStyle::SP_FileDialogContentsView);
    Command2 = imagen(p, "Command2", QString(), QStyle::SP_DialogCloseButton);

    Text_codigo = caja(p, "Text_codigo");
    Text_codigo->setMaxLength(25);
    // The code box is opened by nuevo, so no line can be started by typing a code before that.
    Text_codigo->setEnabled(false);
    Text_Producto = new QPlainTextEdit(p);
    Text_Producto->setObjectName(QStringLiteral("Text_Producto"));
    Text_Producto->setReadOnly(true);
    Text_Producto->setFixedHeight(controles::tw(500));
    Text_cantidad = caja(p, "Text_cantidad");
    Text_cantidad->setAlignment(Qt::AlignRight);
    Boton_Procesar = boton(p, "Boton_Procesar", QStringLiteral("Procesar"));
    // Enabled by Enter in the quantity box and disabled again once procesar has added the line.
    Boton_Procesar->setEnabled(false);

    Frame4 = new QGroupBox(QStringLiteral("Consulta"), p);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Text_busqueda = caja(Frame4, "Text_busqueda");
    DataGrid2 = grid(Frame4, "DataGrid2", &m_materias);
    DataGrid2->setMinimumSize(controles::tw(5700), controles::tw(3600));
    auto *g4 = new QVBoxLayout(Frame4);
    g4->addWidget(new QLabel(QStringLiteral("Busqueda por Palabra"), Frame4));
    g4->addWidget(Text_busqueda);
    g4->addWidget(DataGrid2);

    Frame1 = new QGroupBox(QStringLiteral("Componentes Finales"), p);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    DataGrid1 = grid(Frame1, "DataGrid1", &m_lista);
    DataGrid1->setFixedSize(controles::tw(6000), controles::tw(4095));
    Command4 = imagen(Frame1, "Command4", QStringLiteral("Borrar "), QStyle::SP_TrashIcon);
    Command1 = imagen(Frame1, "Command1", QStringLiteral("Borrar El Producto Final"), QStyle::SP_DialogDiscardButton);
    // Command1 deletes a stored recipe, so it appears only after elegirReceta has loaded one.
    // Command5, which produces it, follows the same rule.
    Command1->hide();
    Label_Procedimiento = etiqueta(Frame1, "Label_Procedimiento");
    Label_Procedimiento->hide();
    QFont grande = Label_Procedimiento->font();
    grande.setBold(true);
    grande.setPointSize(12);
    Label_Procedimiento->setFont(grande);
    Label4 = etiqueta(Frame1, "Label4", QStringLiteral("Cantidad de Producción:"));
    Label3 = etiqueta(Frame1, "Label3");
    Command5 = imagen(Frame1, "Command5", QStringLiteral("Imprimir orden de produccion"), QStyle::SP_MediaPlay);
    Command5->hide();
    auto *g1 = new QGridLayout(Frame1);
    g1->addWidget(Label_Procedimiento, 0, 0, 1, 3);
    g1->addWidget(DataGrid1, 1, 0, 1, 3);
    auto *pie = new QHBoxLayout;
    pie->addWidget(Label4);
    pie->addWidget(Label3);
    pie->addStretch();
    pie->addWidget(Command5);
    pie->addWidget(Command1);
    pie->addWidget(Command4);
    g1->addLayout(pie, 2, 0, 1, 3);
    // An empty row takes the spare height, because DataGrid1 has a fixed one and the title and
    // buttons should stay close to it.
    g1->setRowStretch(3, 1);

    auto *g = new QGridLayout(p);
    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(Label5);
    cabeza->addWidget(Label_NuFactura);
    cabeza->addStretch();
    for (QToolButton *b : {boton_nuevo, Boton_guardar, boton_vista_previa, Command2})
        cabeza->addWidget(b);
    g->addLayout(cabeza, 0, 0, 1, 4);
    g->addWidget(etiqueta(p, "titulo_codigo", QStringLiteral("CODIGO")), 1, 0);
    g->addWidget(etiqueta(p, "titulo_componente", QStringLiteral("COMPONENTE")), 1, 1);
    g->addWidget(etiqueta(p, "titulo_cantidad", QStringLiteral("CANTIDAD")), 1, 2);
    g->addWidget(Text_codigo, 2, 0, Qt::AlignTop);
    g->addWidget(Text_Producto, 2, 1);
    g->addWidget(Text_cantidad, 2, 2, Qt::AlignTop);
    g->addWidget(Boton_Procesar, 2, 3, Qt::AlignTop);
    g->addWidget(Frame4, 3, 0, 1, 2);
    g->addWidget(Frame1, 3, 2, 1, 2);
    g->setColumnMinimumWidth(1, controles::tw(4000));

    // the save frame, over the lists
    Frame_porcobrar = new QFrame(p);
    Frame_porcobrar->setObjectName(QStringLiteral("Frame_porcobrar"));
    Frame_porcobrar->setFrameShape(QFrame::NoFrame);
    // Without a filled background the lists underneath would show between the controls.
    Frame_porcobrar->setAutoFillBackground(true);
    Combo_np = new QComboBox(Frame_porcobrar);
    Combo_np->setObjectName(QStringLiteral("Combo_np"));
    Combo_np->setEditable(true);
    // A name that is not in the list can be typed and saved, but pressing Enter does not add it to
    // the combo as an item.
    Combo_np->setInsertPolicy(QComboBox::NoInsert);
    Combo_np->lineEdit()->setMaxLength(100);
    m_nombres = new QStringListModel(this);
    // The completer stays tied to m_nombres. Later searches replace the strings in that model, so
    // the completer is never rebuilt.
    auto *completar = new QCompleter(m_nombres, Combo_np);
    completar->setCaseSensitivity(Qt::CaseInsensitive);
    Combo_np->setCompleter(completar);
    RellenarAlEntrar(Combo_np, [this] { return nombresProductos(); });
    // Element 1 is the one created here; it is the "Cantidad Final" box that guardar reads.
    Text_procedimiento[1] = caja(Frame_porcobrar, "Text_procedimiento(1)");
    Text_nfacporcobrar = caja(Frame_porcobrar, "Text_nfacporcobrar");
    Text_nfacporcobrar->setReadOnly(true);
    Text_fpc = caja(Frame_porcobrar, "Text_fpc");
    botonctaporcobrar = boton(Frame_porcobrar, "botonctaporcobrar", QStringLiteral("Guardar"));
    Command10 = boton(Frame_porcobrar, "Command10", QStringLiteral("X"));
    Command10->setFixedWidth(32);
    auto *gp = new QGridLayout(Frame_porcobrar);
    auto *tituloGuardar = etiqueta(Frame_porcobrar, "titulo_guardar", QStringLiteral("Guardar Producto Final"));
    tituloGuardar->setFont(grande);
    gp->addWidget(tituloGuardar, 0, 0, 1, 2);
    gp->addWidget(Command10, 0, 2, Qt::AlignRight);
    gp->addWidget(new QLabel(QStringLiteral("Nombre del Producto Final"), Frame_porcobrar), 1, 0);
    gp->addWidget(Combo_np, 1, 1, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Cantidad Final"), Frame_porcobrar), 2, 0);
    gp->addWidget(Text_procedimiento[1], 2, 1);
    gp->addWidget(new QLabel(QStringLiteral("Nº Producto Final"), Frame_porcobrar), 3, 0);
    gp->addWidget(Text_nfacporcobrar, 3, 1);
    gp->addWidget(new QLabel(QStringLiteral("Anexar a"), Frame_porcobrar), 4, 0);
    gp->addWidget(Text_fpc, 4, 1);
    gp->addWidget(botonctaporcobrar, 5, 1);
    gp->setRowStretch(6, 1);
    Frame_porcobrar->hide();

    // the recipe search
    Frame_Procedimientos = new QGroupBox(QStringLiteral("Busqueda de Producto Final"), p);
    Frame_Procedimientos->setObjectName(QStringLiteral("Frame_Procedimientos"));
    Frame_Procedimientos->setAutoFillBackground(true);
    Text_NProcedimiento = caja(Frame_Procedimientos, "Text_NProcedimiento");
    Text_Nu_Procedimiento = caja(Frame_Procedimientos, "Text_Nu_Procedimiento");
    DataGrid_Procedimientos = grid(Frame_Procedimientos, "DataGrid_Procedimientos", &m_recetas);
    Command11 = boton(Frame_Procedimientos, "Command11", QStringLiteral("X"));
    Command11->setFixedWidth(32);
    Command3 = imagen(Frame_Procedimientos, "Command3", QStringLiteral("MODIFICAR NOMBRE DEL PROCEDIMIENTO"),
                      QStyle::SP_FileDialogDetailedView);
    Command3->setText(QStringLiteral("Modificar"));
    Command3->hide();
    auto *gb = new QGridLayout(Frame_Procedimientos);
    gb->addWidget(Command11, 0, 3, Qt::AlignRight);
    gb->addWidget(new QLabel(QStringLiteral("Nombre "), Frame_Procedimientos), 1, 0);
    gb->addWidget(Text_NProcedimiento, 1, 1);
    gb->addWidget(new QLabel(QStringLiteral("Nº "), Frame_Procedimientos), 1, 2);
    gb->addWidget(Text_Nu_Procedimiento, 1, 3);
    gb->addWidget(DataGrid_Procedimientos, 2, 0, 1, 4);
    gb->addWidget(Command3, 3, 0);
    gb->setRowStretch(2, 1);
    Frame_Procedimientos->hide();

    // These boxes are filtered for their focus colour. DataGrid2 is filtered for another reason:
    // taking the focus there copies a code.
    for (QWidget *w : std::initializer_list<QWidget *>{Text_codigo, Text_busqueda, Combo_np})
        w->installEventFilter(this);
    DataGrid2->installEventFilter(this);
}

void Form_EProductosfinales::conectar()
{
    connect(boton_nuevo, &QToolButton::clicked, this, seguro([this] { nuevo(); }));
    connect(Command2, &QToolButton::clicked, this, [this] { close(); });
    // textChanged also fires when the text is set from code, so a change of the box always runs
    // the search.
    connect(Text_busqueda, &QLineEdit::textChanged, this, seguro([this](const QString &t) { buscarMaterias(t); }));
    connect(Text_busqueda, &QLineEdit::returnPressed, this, seguro([this] { elegirBusqueda(); }));
    alElegirFila(DataGrid2, this, [this](int fila) { copiarCodigo(fila); });
    connect(Text_codigo, &QLineEdit::returnPressed, this, seguro([this] { buscarCodigo(); }));
    // Enter only enables the button and moves to it. The line is added by a separate press, which
    // leaves the user a moment to correct the quantity.
    connect(Text_cantidad, &QLineEdit::returnPressed, this, [this] {
        Boton_Procesar->setEnabled(true);
        Boton_Procesar->setFocus(Qt::OtherFocusReason);
    });
    connect(Boton_Procesar, &QPushButton::clicked, this, seguro([this] { procesar(); }));
    connect(Command4, &QToolButton::clicked, this, seguro([this] { vaciarLista(); }));

    connect(Boton_guardar, &QToolButton::clicked, this, seguro([this] { abrirGuardar(); }));
    // textEdited fires for the user's typing and not for text set from code, so filling the combo
    // does not start a query of its own.
    connect(Combo_np->lineEdit(), &QLineEdit::textEdited, this, seguro([this](const QString &t) { completarNombres(t); }));
    connect(Text_procedimiento[1], &QLineEdit::returnPressed, this,
            [this] { botonctaporcobrar->setFocus(Qt::OtherFocusReason); });
    connect(Command10, &QPushButton::clicked, Frame_porcobrar, &QWidget::hide);
    connect(botonctaporcobrar, &QPushButton::clicked, this, seguro([this] { guardar(); }));

    connect(boton_vista_previa, &QToolButton::clicked, this, seguro([this] { abrirBusqueda(); }));
    // The two recipe boxes search separately: a change in one lists by that box alone and ignores
    // what the other holds.
    connect(Text_NProcedimiento, &QLineEdit::textChanged, this, seguro([this] { listarRecetas(false); }));
    connect(Text_Nu_Procedimiento, &QLineEdit::textChanged, this, seguro([this] { listarRecetas(true); }));
    connect(Command11, &QPushButton::clicked, Frame_Procedimientos, &QWidget::hide);
    alElegirFila(DataGrid_Procedimientos, this, [this](int fila) { elegirReceta(fila); });
    connect(Command1, &QToolButton::clicked, this, seguro([this] { borrarProductoFinal(); }));
    connect(Command3, &QToolButton::clicked, this, [this] { ModoModificar = ModoModificar == 0 ? 1 : 0; });
    connect(Command5, &QToolButton::clicked, this, seguro([this] { producir(); }));
}

// Maximises once, and only when the window sits in an MDI subwindow; with another parent, or none,
// the cast gives null and nothing happens.
void Form_EProductosfinales::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_maximizada)
        return;
    // Set before showMaximized, so a further show event caused by that call finds the work done.
    m_maximizada = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMaximized();
}

// Colours the filtered boxes as the focus comes and goes, and turns focus on DataGrid2 into a code
// copy. It consumes no event itself, so the widgets still handle their own focus.
bool Form_EProductosfinales::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == DataGrid2) {
            // With no current row, row 0 is used. On an empty grid copiarCodigo rejects it, since
            // 0 is not below a row count of 0. A successful copy moves the focus on to
            // Text_codigo.
            protegido([this] { copiarCodigo(DataGrid2->currentIndex().isValid() ? DataGrid2->currentIndex().row() : 0); });
            return false;
        }
        colorearFondo(w, kColorFoco);
    } else if (evento->type() == QEvent::FocusOut && objeto != DataGrid2) {
        colorearFondo(w, Qt::white);
    }
    return QWidget::eventFilter(objeto, evento);
}

// a seller's menu hides the window; whoever reaches it anyway is refused where it writes
bool Form_EProductosfinales::permitido() const { return nivelesUsuario::permitirCambios(); }

// ---- composing

void Form_EProductosfinales::nuevo()
{
    if (!permitido())
        return;
    // This number is only a proposal. The one the recipe is stored under comes back from Guardar
    // and replaces it on the label.
    Label_NuFactura->setText(QString::number(recetas::NumeroPropuesto()));
    Text_busqueda->setEnabled(true);
    Text_codigo->clear();
    Text_codigo->setEnabled(true);
    Text_busqueda->setFocus(Qt::OtherFocusReason);
    // Emptied before the grid is refilled, so that the lines of the previous recipe do not stay on
    // view.
    m_listaTrabajo.Vaciar();
    Llenar_datagrip();
    // The only place that enables saving, so after one save the user has to start a new list
    // before the next.
    Boton_guardar->setEnabled(true);
    Label_Procedimiento->hide();
    Command1->hide();
    Command5->hide();
    Command4->show();
    // Gives back the height that elegirReceta takes away, 3615 to 4095 twips, now that the
    // recipe's name is hidden.
    DataGrid1->setFixedHeight(controles::tw(4095));
}

void Form_EProductosfinales::buscarMaterias(const QString &texto)
{
    const Recordset r = recetas::BuscarMaterias(texto);
    // A search without matches leaves the grid and the remembered name alone. If "har" lists
    // materials and "harx" finds none, the "har" rows stay, and Enter still takes the first of
    // them.
    if (r.eof())
        return;
    BusquedaConResultado = 1;
    // Keeps the first match for elegirBusqueda, which looks up its code when Enter is pressed in
    // the search box.
    UltimoNombreBusqueda = r.texto(QStringLiteral("nombre"));
    m_materias->fijar(r,
                      {{QStringLiteral("cod_productof"), QStringLiteral(" CODIGO ")},
                       {QStringLiteral("nombre"), QStringLiteral(" NOMBRE "), {}, kDerecha}});
    anchos(DataGrid2, {800, 4500});
}

void Form_EProductosfinales::elegirBusqueda()
{
    // Enter before any search has found something has no name to look up, so it does nothing.
    if (UltimoNombreBusqueda.isEmpty() || BusquedaConResultado != 1)
        return;
    Text_codigo->setText(recetas::CodigoDeMateria(UltimoNombreBusqueda));
    // The code is left selected and not yet resolved; Enter in this box runs buscarCodigo.
    enfocarYSeleccionar(Text_codigo);
}

void Form_EProductosfinales::copiarCodigo(int fila)
{
    // The bounds test also covers the row 0 that eventFilter asks for when the grid is empty.
    if (fila < 0 || fila >= m_materias->rowCount())
        return;
    Text_codigo->setText(m_materias->valor(fila, QStringLiteral("cod_productof")).toString());
    Text_codigo->setFocus(Qt::OtherFocusReason);
}

void Form_EProductosfinales::buscarCodigo()
{
    if (Text_codigo->text().isEmpty())
        return;
    const auto nombre = recetas::NombreDeMateria(Text_codigo->text());
    // An unknown code clears the name and the quantity but leaves the typed code in its box, where
    // it can be corrected.
    if (!nombre) {
        Text_Producto->clear();
        Text_cantidad->clear();
        return;
    }
    // The code is kept apart from the box because procesar adds this resolved one, which matches
    // the name on view even if the box has been edited since.
    CodigoMateria = Text_codigo->text();
    Text_Producto->setPlainText(*nombre);
    Text_cantidad->setEnabled(true);
    // One is the starting quantity; it is selected, so typing a number replaces it.
    Text_cantidad->setText(QStringLiteral("1"));
    enfocarYSeleccionar(Text_cantidad);
}

void Form_EProductosfinales::procesar()
{
    if (!permitido())
        return;
    const auto cantidad = produccion::CantidadTecleada(Text_cantidad->text(), QStringLiteral("CANTIDAD"));
    // Without a usable quantity nothing is added, and the boxes keep their contents for another
    // try.
    if (!cantidad)
        return;
    // The close button goes off with the first line added and comes back in guardar, so this
    // button cannot close the window on a list that has just been started.
    Command2->setEnabled(false);
    m_listaTrabajo.AgregarLinea(Text_Producto->toPlainText(), CodigoMateria, *cantidad);
    Llenar_datagrip();
    Text_codigo->clear();
    Text_Producto->clear();
    Text_cantidad->clear();
    Text_codigo->setFocus(Qt::OtherFocusReason);
    // Back to the first step: the button and the quantity box stay off until another code has been
    // found and its quantity entered.
    Boton_Procesar->setEnabled(false);
    Text_cantidad->setEnabled(false);
}

void Form_EProductosfinales::vaciarLista()
{
    if (!permitido())
        return;
    m_listaTrabajo.Vaciar();
    Llenar_datagrip();
}

void Form_EProductosfinales::Llenar_datagrip()
{
    // The grid is given a new Lista at each call, so whoever changes the working list has to call
    // this afterwards. The column widths are set again with it.
    m_lista->fijar(m_listaTrabajo.Lista(),
                   {{QStringLiteral("nombre"), QStringLiteral(" PRODUCTO ")},
                    {QStringLiteral("cantidad"), QStringLiteral(" CANTIDAD "), cantidadGrid, kDerecha}});
    anchos(DataGrid1, {4500, 1000});
}

// Locks the quantity box only; buscarCodigo opens it again when it finds a material.
void Form_EProductosfinales::Funcion_Locked() { Text_cantidad->setEnabled(false); }

// ---- storing

void Form_EProductosfinales::abrirGuardar()
{
    if (!dialogos::pregunta(kPreguntaGuardar, kTituloGuardar, dialogos::Icono::Pregunta))
        return;
    // The frame is outside the layout, so its place is set by hand, in twips relative to the main
    // frame, and raise puts it above the lists.
    Frame_porcobrar->setGeometry(controles::tw(3360), controles::tw(3480), controles::tw(8415), controles::tw(5000));
    Frame_porcobrar->show();
    Frame_porcobrar->raise();
    // Copies the number on the label into a read-only box, for information; guardar does not read
    // it from there.
    Text_nfacporcobrar->setText(QString::number(LeerEntero(Label_NuFactura->text())));
    // Cleared at each opening, so a recipe number typed for an earlier save does not send this
    // list to that recipe.
    Text_fpc->clear();
}

QStringList Form_EProductosfinales::nombresProductos()
{
    // the first names only: the list must open at once over a catalogue of any size, and typing
    // brings the names that begin with what was typed
    const QStringList nombres = recetas::NombresDeProductos(QString());
    // The same names go to the completer here and, as the result, to the combo's own list.
    m_nombres->setStringList(nombres);
    return nombres;
}

void Form_EProductosfinales::completarNombres(const QString &texto)
{
    // Only the completer's model changes while typing; the items of the combo stay as they were.
    m_nombres->setStringList(recetas::NombresDeProductos(texto, 50));
}

void Form_EProductosfinales::guardar()
{
    if (!permitido())
        return;
    const QString nombre = Combo_np->currentText();
    // The name is tested before the numeric boxes are read; the message names the field, and
    // nothing has been stored yet.
    if (!CabeEnTablas(nombre)) {
        dialogos::mensaje(MensajeTextoNoGuardable(QStringLiteral("Nombre del Producto Final")), QString(),
                          dialogos::Icono::Error);
        return;
    }
    // both boxes read whole: "12abc" in "Anexar a" would add the list to recipe 12
    const std::optional<double> cantidadFinal =
        LeerCaja(Text_procedimiento[1], QStringLiteral("Cantidad Final"), rango::NoNegativo);
    // A rejected box ends the save with the frame still open and the working list untouched, so
    // the user can correct it and press again.
    if (!cantidadFinal)
        return;
    // 0 or below is a new recipe
    const std::optional<double> anexarA = LeerCaja(Text_fpc, QStringLiteral("Anexar a"), rango::Entero);
    if (!anexarA)
        return;
    const int anexar = int(*anexarA);
    Command2->setEnabled(true);
    // All the checks are behind this point. With 0 in "Anexar a" the list becomes a new recipe;
    // with 7 it is added to recipe 7.
    const recetas::Guardado g = m_listaTrabajo.Guardar(nombre, *cantidadFinal, anexar);
    // Only a new recipe changes the label, to the number it was really stored under. After adding
    // to recipe 7 the label keeps the number it had.
    if (anexar < 1)
        Label_NuFactura->setText(QString::number(g.numero));
    Llenar_datagrip();
    Frame_porcobrar->hide();
    // With saving off and the search box closed, the same list is not stored a second time by
    // mistake; nuevo opens both again.
    Boton_guardar->setEnabled(false);
    Text_busqueda->setEnabled(false);
}

// ---- finding and picking

void Form_EProductosfinales::abrirBusqueda()
{
    Frame_Procedimientos->setGeometry(controles::tw(3000), controles::tw(1125), controles::tw(8295), controles::tw(6375));
    Frame_Procedimientos->show();
    Frame_Procedimientos->raise();
    // Opens with a search for an empty name, whatever text is left in the two search boxes from
    // last time.
    mostrarRecetas(recetas::BuscarPorNombre(QString()));
}

void Form_EProductosfinales::listarRecetas(bool porNumero)
{
    mostrarRecetas(porNumero ? recetas::BuscarPorNumero(Text_Nu_Procedimiento->text())
                             : recetas::BuscarPorNombre(Text_NProcedimiento->text()));
}

// Both searches and the opening of the frame end here, so the results must carry the columns
// numero and nombre. elegirReceta reads numero back from the chosen row.
void Form_EProductosfinales::mostrarRecetas(const Recordset &r)
{
    m_recetas->fijar(r,
                     {{QStringLiteral("numero"), QStringLiteral("Nº"), {}, Qt::AlignCenter},
                      {QStringLiteral("nombre"), QStringLiteral("Producto Final"), {}, kDerecha}});
    DataGrid_Procedimientos->setColumnWidth(1, controles::tw(5000));
}

void Form_EProductosfinales::elegirReceta(int fila)
{
    if (!permitido())
        return;
    int cargadas = 0;
    // Command3 switches this mode between 0 and 1. Outside mode 0 nothing is loaded, cargadas
    // stays 0, and the branch for an empty result runs below.
    if (ModoModificar == 0) {
        const int numero = int(LeerEntero(m_recetas->valor(fila, QStringLiteral("numero")).toString()));
        // Puts the stored recipe into the working list and returns how many rows it had, its name
        // and its final quantity.
        const recetas::Cargada c = m_listaTrabajo.Cargar(numero);
        Frame_Procedimientos->hide();
        cargadas = c.filas;
        // A recipe without rows does not replace the name and quantity on view.
        if (cargadas > 0) {
            Label_Procedimiento->setText(c.nombre);
            Label3->setText(FormatoNumero(c.cantidadFinal, 3));
            // Kept as a number next to the formatted label, so that producir works with the value
            // itself and not with text rounded for display.
            m_cantidadFinal = c.cantidadFinal;
        }
    }
    // A loaded recipe can be deleted or produced, so those buttons replace the one that empties
    // the list. The grid shrinks from 4095 to 3615 twips to make room for the name above it.
    if (cargadas > 0) {
        Label_Procedimiento->show();
        Command1->show();
        Command5->show();
        Command4->hide();
        DataGrid1->setFixedHeight(controles::tw(3615));
    } else {
        Command5->hide();
    }
    // Refilled in both cases, so the grid agrees with the working list whether or not any rows
    // were loaded.
    Llenar_datagrip();
}

void Form_EProductosfinales::borrarProductoFinal()
{
    if (!permitido())
        return;
    if (!dialogos::pregunta(kPreguntaBorrar, kTituloBorrar, dialogos::Icono::Pregunta))
        return;
    // The recipe is found by the name on the label, which elegirReceta wrote when it loaded it.
    // That text must stay exactly the stored name: decorating the label would break the delete,
    // and producir passes it on too.
    recetas::BorrarPorNombre(Label_Procedimiento->text());
    Llenar_datagrip();
}

void Form_EProductosfinales::producir()
{
    if (!permitido())
        return;
    // Uses the working list as it stands, with the name and final quantity of the last recipe
    // loaded. Command5 is shown only after a load, so both have been set by then.
    produccion::CorrerDesdeLista(m_listaTrabajo, Label_Procedimiento->text(), m_cantidadFinal);
}
