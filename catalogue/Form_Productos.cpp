// The product window: layout, lists, states and navigation. The record, the calculator and the
// composite frame have files of their own.
#include "catalogue/Form_Productos.h"
#include "catalogue/productos_compuestos.h"
#include "core/controles.h"
#include "core/fotos.h"
#include "core/utilidades.h"
#include "core/ajustes.h"
#include "core/datos/conexiones.h"
#include "core/configuracion.h"
#include "core/frontera.h"
#include "core/ventanas.h"

#include <QAction>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Called while the base is being constructed, before the window's own members exist, so it can
// draw on static texts but not on the window's state.
EditorRegistros::Configuracion configuracionProductos()
{
    using E = EditorRegistros;
    E::Configuracion c;
    c.titulo = Form_Productos::kTitulo;
    c.variante = E::Variante::Siete;
    c.ocultos = {E::Boton::Buscar};
    c.maximizada = true;
    // Guardar is left out here, in step with the adjustments below that keep the toolbar unchanged
    // after a save.
    c.bloquearTras = {E::Operacion::Modificar, E::Operacion::Eliminar};
    c.duplicado = {Form_Productos::kDuplicado, Form_Productos::kTituloValidacion, dialogos::Icono::Error};
    c.falloModificar = {Form_Productos::kFalloModificar, Form_Productos::kTituloFalloModificar, dialogos::Icono::Ninguno};
    c.tituloModificado = Form_Productos::kTituloModificado;
    // after a save the window stays ready for the next product: the toolbar is left as it was
    c.ajustes = {{E::Paso::Guardado, E::Boton::Guardar, E::Cambio::Igual},
                 {E::Paso::Guardado, E::Boton::Buscar, E::Cambio::Igual},
                 {E::Paso::Guardado, E::Boton::Cancelar, E::Cambio::Igual}};
    return c;
}

using controles::imagen;
using controles::lista;

// Makes a label for a calculated figure: it looks like a box but cannot be typed in. The minimum
// width keeps its column open while it is empty.
QLabel *resultado(QWidget *padre, const char *nombre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

QFrame *marco(QWidget *padre, const char *nombre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nombre));
    return f;
}

}

Form_Productos::Form_Productos(QWidget *padre) : EditorRegistros(configuracionProductos(), padre)
{
    setObjectName(QStringLiteral("Form_Productos"));
    elegirArchivoFoto = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), fotos::filtroFotos()); };
    // The order matters: conectar uses the widgets construir makes, and cargar locks the fields
    // and hands the first product to the navigation, so it needs both done.
    construir();
    conectar();
    cargar();
}

Form_Productos::~Form_Productos()
{
    // the main window hid its toolbar while this window was open
    ventanas::mostrarBarras(true, false);
}

// ---- layout

void Form_Productos::construir()
{
    // menu "Acciones"
    menuAcciones = new QMenuBar(this);
    menuAcciones->setObjectName(QStringLiteral("menuAcciones"));
    Acciones = menuAcciones->addMenu(QStringLiteral("Acciones"));
    Acciones->setObjectName(QStringLiteral("Acciones"));
    ag_menu = Acciones->addAction(QStringLiteral("Agregar Producción"));
    ag_menu->setObjectName(QStringLiteral("ag_menu"));
    ag_menu->setShortcut(QKeySequence(Qt::Key_F4));
    Acciones->addSeparator();
    salir = Acciones->addAction(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("salir"));
    salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // the shortcuts act while the focus is in this window, not in another window of the work area
    for (QAction *a : {ag_menu, salir})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut limited to a widget and its children looks at the widgets its action was added
    // to. Adding the actions to the window itself makes F4 and Ctrl+X work from any field in it,
    // not just from the menu.
    addActions({ag_menu, salir});
    layout()->setMenuBar(menuAcciones);

    // The window is as tall as a 1366 x 768 screen lets it be: the toolbar's texts beside their
    // pictures, not under them, and the pages close to their frames.
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // the navigation buttons at the right end of the toolbar
    auto *hueco = new QWidget(Toolbar1);
    hueco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(hueco);
    Toolbar1->addWidget(barraNavegacion());

    Frame3 = marco(contenido(), "Frame3");
    SSTab1 = new QTabWidget(Frame3);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Frame1 = marco(SSTab1, "Frame1");
    Frame2 = marco(SSTab1, "Frame2");
    SSTab1->addTab(Frame1, QStringLiteral("DATOS"));
    SSTab1->addTab(Frame2, QStringLiteral("LISTA"));
    auto *enFrame3 = new QVBoxLayout(Frame3);
    enFrame3->setContentsMargins(0, 0, 0, 0);
    enFrame3->addWidget(SSTab1);

    auto *datos = new QVBoxLayout(Frame1);
    datos->setContentsMargins(8, 6, 8, 4);
    datos->setSpacing(4);
    // construirDatos has to come before construirPrecios: it creates the whole Text_datos array,
    // and the price box then takes over entries 8 to 27.
    datos->addWidget(construirDatos());
    datos->addWidget(construirPrecios());
    datos->addWidget(construirBarras());
    datos->addStretch(1);

    construirLista();
    construirCompuesto();
    construirProduccion();

    // the frame sits centred across the window's width
    auto *centro = new QHBoxLayout(contenido());
    centro->setContentsMargins(0, 4, 0, 4);
    centro->addStretch(1);
    // The stretches are 1, 20 and 1, so as far as size limits allow the frame takes 20 of 22 parts
    // of the width and each margin takes one.
    centro->addWidget(Frame3, 20);
    centro->addStretch(1);

    // The list is copied because a list of QLineEdit pointers does not convert to one of QWidget
    // pointers. Combo_Comanda and Combo_Lcomanda are in neither list passed below, which is why
    // Desbloqueo and Bloquear_Text switch them on and off themselves.
    QList<QWidget *> textos;
    for (QLineEdit *t : Text_datos)
        textos << t;
    fijarCampos(textos,
                {Text_Porcentaje[0], Text_Porcentaje[1], Text_Porcentaje[2], Text_UNI, Combo_Tipo_Producto, combo_categoria,
                 Combo_exento, Combo_Marcas, Combo1});
}

// Builds the upper part of the data page: two columns of labelled fields and the photo. All 29
// Text_datos boxes are created here because the rest of the window addresses them by index, but
// only 0 to 7 and 28 are placed here; construirPrecios lays out 8 to 27.
QWidget *Form_Productos::construirDatos()
{
    auto *zona = new QWidget(Frame1);
    Text_datos = crearArreglo<QLineEdit>(QStringLiteral("Text_datos"), 29, zona);
    for (int i = 0; i < Text_datos.size(); ++i)
        Text_datos[i]->setMaxLength(productos::largoMaximo(i));
    Text_Porcentaje = crearArreglo<QLineEdit>(QStringLiteral("Text_Porcentaje"), 3, zona);
    Text_UNI = new QLineEdit(zona);
    Text_UNI->setObjectName(QStringLiteral("Text_UNI"));
    Text_UNI->setToolTip(QStringLiteral("Ud.Independiente"));
    Text_UNI->hide();

    combo_categoria = lista(zona, "combo_categoria");
    Combo_exento = lista(zona, "Combo_exento", {QStringLiteral("SI"), QStringLiteral("NO")});
    // lineEdit() is null on a combo box that is not editable, so this line relies on lista
    // returning an editable one, as do the setEditText calls on these boxes.
    Combo_exento->lineEdit()->setMaxLength(2); // exento is two characters wide
    Combo_Marcas = lista(zona, "Combo_Marcas");
    Combo_Tipo_Producto = lista(zona, "Combo_Tipo_Producto");
    Combo1 = lista(zona, "Combo1");
    Combo_Comanda = lista(zona, "Combo_Comanda", {QStringLiteral("SI"), QStringLiteral("NO")});
    Combo_Lcomanda = lista(zona, "Combo_Lcomanda");
    Combo_Comanda->setEditText(QStringLiteral("NO"));
    Combo_Lcomanda->setEditText(QStringLiteral("NINGUNA"));

    Image_Familia = imagen(zona, "Image_Familia", QStringLiteral("Agregar una Familia"), QStyle::SP_FileDialogNewFolder);
    Bton_verCompuesto =
        imagen(zona, "Bton_verCompuesto", QStringLiteral("Ver los item de un producto compuesto"), QStyle::SP_FileDialogListView);
    Bton_verCompuesto->hide();

    // Puts a field and its button into one widget, so that the pair fills a single grid cell. The
    // field takes the spare width and the button keeps its own; adding them to the layout makes
    // both children of the new widget.
    auto conImagen = [zona](QWidget *control, QToolButton *boton) {
        auto *w = new QWidget(zona);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(control, 1);
        h->addWidget(boton);
        return w;
    };

    auto *izquierda = new QGridLayout;
    // The position in each list is the grid row, so moving an entry moves its label and field
    // together. The Text_datos index is independent of the row: Ubicación uses index 28 between 7
    // and the ticket fields.
    const QList<QPair<QString, QWidget *>> primeras = {
        {QStringLiteral("Código del Producto"), Text_datos[0]},
        {QStringLiteral("Nombre de Producto"), Text_datos[1]},
        {QStringLiteral("Descripcion"), Text_datos[2]},
        {QStringLiteral("Familia"), conImagen(combo_categoria, Image_Familia)},
        {QStringLiteral("Marca"), Combo_Marcas},
        {QStringLiteral("Tipo Producto"), conImagen(Combo_Tipo_Producto, Bton_verCompuesto)},
        {QStringLiteral("Tipo de Unidad"), Combo1},
        {QStringLiteral("Exento de IVA"), Combo_exento},
    };
    const QList<QPair<QString, QWidget *>> segundas = {
        {QStringLiteral("Costo/Neto"), Text_datos[3]},      {QStringLiteral("Garantía"), Text_datos[4]},
        {QStringLiteral("Cantidad"), Text_datos[5]},        {QStringLiteral("Cantidad Mínima"), Text_datos[6]},
        {QStringLiteral("Cantidad Maxima"), Text_datos[7]}, {QStringLiteral("Ubicación"), Text_datos[28]},
        {QStringLiteral("Comanda"), Combo_Comanda},         {QStringLiteral("Lugar Comanda"), Combo_Lcomanda},
    };
    for (int f = 0; f < primeras.size(); ++f) {
        izquierda->addWidget(new QLabel(primeras[f].first, zona), f, 0);
        izquierda->addWidget(primeras[f].second, f, 1);
    }
    izquierda->setColumnMinimumWidth(1, 260);
    auto *derecha = new QGridLayout;
    for (int f = 0; f < segundas.size(); ++f) {
        derecha->addWidget(new QLabel(segundas[f].first, zona), f, 0);
        derecha->addWidget(segundas[f].second, f, 1);
    }

    auto *porcentajes = new QGroupBox(QStringLiteral("Porcentaje proveedor de servicio"), zona);
    auto *enPorcentajes = new QHBoxLayout(porcentajes);
    const QStringList letras = {QStringLiteral("%  A"), QStringLiteral("%  B"), QStringLiteral("%  C")};
    for (int i = 0; i < 3; ++i) {
        enPorcentajes->addWidget(new QLabel(letras[i], porcentajes));
        // The three boxes were created as children of the whole zone and move into the group box
        // here.
        Text_Porcentaje[i]->setParent(porcentajes);
        enPorcentajes->addWidget(Text_Porcentaje[i]);
    }
    // The group goes into the first free row, under both columns: with 8 entries in rows 0 to 7 it
    // lands in row 8.
    derecha->addWidget(porcentajes, segundas.size(), 0, 1, 2);

    Picture1 = marco(zona, "Picture1");
    Picture1->setFrameShape(QFrame::Box);
    // The fixed size, together with the scaled contents below, keeps a large photo from widening
    // the page.
    Picture1->setFixedSize(controles::tw(3600), controles::tw(3600));
    Image_foto = new QLabel(Picture1);
    Image_foto->setObjectName(QStringLiteral("Image_foto"));
    Image_foto->setScaledContents(true); // the picture is stretched to the box
    auto *enFoto = new QVBoxLayout(Picture1);
    enFoto->setContentsMargins(1, 1, 1, 1);
    enFoto->addWidget(Image_foto);
    boton_foto = imagen(zona, "boton_foto", QStringLiteral("Agregar Foto"), QStyle::SP_DialogOpenButton);
    boton_foto->setText(QStringLiteral("Agregar Foto"));
    boton_foto->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *foto = new QVBoxLayout;
    foto->addWidget(Picture1);
    foto->addWidget(boton_foto, 0, Qt::AlignHCenter);
    foto->addStretch(1);

    auto *fila = new QHBoxLayout(zona);
    fila->addLayout(izquierda, 3);
    fila->addSpacing(16);
    fila->addLayout(derecha, 2);
    fila->addSpacing(16);
    fila->addLayout(foto);
    return zona;
}

// Lays out the four price rows P1 to P4, each with its typed boxes and its calculated labels, and
// files the labels in three lists indexed by row. Text_datos must already be filled, since boxes 8
// to 27 are moved in here rather than created.
QGroupBox *Form_Productos::construirPrecios()
{
    auto *caja = new QGroupBox(QStringLiteral("Opciones de Precios"), Frame1);
    caja->setObjectName(QStringLiteral("Frame_Precios[22]"));
    Frame_Precios.insert(22, caja);
    for (int i = 8; i <= 27; ++i)
        Text_datos[i]->setParent(caja);

    label_ganancia_fija = resultado(caja, "label_ganancia_fija");
    label_ganancia1 = resultado(caja, "label_ganancia1");
    label_ganancia2 = resultado(caja, "label_ganancia2");
    label_ganancia3 = resultado(caja, "label_ganancia3");
    Label_porcentaje_fijo = resultado(caja, "Label_porcentaje_fijo");
    Label_porcentaje2 = resultado(caja, "Label_porcentaje2");
    Label_porcentaje3 = resultado(caja, "Label_porcentaje3");
    Label_porcentaje4 = resultado(caja, "Label_porcentaje4");
    Label_PorGanancia1 = resultado(caja, "Label_PorGanancia1");
    Label_PorGanancia2 = resultado(caja, "Label_PorGanancia2");
    Label_PorGanancia3 = resultado(caja, "Label_PorGanancia3");
    Label_PorGanancia4 = resultado(caja, "Label_PorGanancia4");
    // Index 0 is P1 and index 3 is P4 in each list. The numbers in the names do not line up:
    // label_ganancia1 belongs to P2 while Label_PorGanancia1 belongs to P1, so go by these lists.
    // Limpiar clears the labels through them as well.
    m_ganancia = {label_ganancia_fija, label_ganancia1, label_ganancia2, label_ganancia3};
    m_aumento = {Label_porcentaje_fijo, Label_porcentaje2, Label_porcentaje3, Label_porcentaje4};
    m_rentabilidad = {Label_PorGanancia1, Label_PorGanancia2, Label_PorGanancia3, Label_PorGanancia4};
    Image8 = imagen(caja, "Image8", QString(), QStyle::SP_ComputerIcon);

    auto *g = new QGridLayout(caja);
    const QStringList titulos = {QString(),
                                 QStringLiteral("Precio con IVA"),
                                 QStringLiteral("Precio de venta sin IVA"),
                                 QStringLiteral("Rentabilidad"),
                                 QStringLiteral("% de Aumento"),
                                 QStringLiteral("% de Rentabilidad"),
                                 QStringLiteral("Cant. para Descuento"),
                                 QString(),
                                 QStringLiteral("% de descuento")};
    for (int c = 0; c < titulos.size(); ++c) {
        // The discount quantity has two boxes per row, so its title spans columns 6 and 7. The
        // extra increment, followed by the loop's own, skips the blank entry 7 and goes on with
        // the discount percentage in column 8.
        if (c == 6) {
            g->addWidget(new QLabel(titulos[c], caja), 0, c, 1, 2, Qt::AlignCenter);
            ++c;
            continue;
        }
        if (!titulos[c].isEmpty()) {
            // one line each: the columns have the room, and a wrapped title makes the frame taller
            auto *t = new QLabel(titulos[c], caja);
            t->setAlignment(Qt::AlignCenter);
            g->addWidget(t, 0, c);
        }
    }
    for (int i = 8; i <= 27; ++i)
        Text_datos[i]->setMaximumWidth(120);
    // Prices and discount quantities are stored in pairs, hence the step of 2, and the discount
    // percentages one by one. For P3, r is 2: the prices are boxes 12 and 13, the quantities 20
    // and 21, and the percentage 26.
    for (int r = 0; r < 4; ++r) {
        g->addWidget(new QLabel(QStringLiteral("P%1").arg(r + 1), caja), r + 1, 0);
        g->addWidget(Text_datos[8 + 2 * r], r + 1, 1);
        g->addWidget(Text_datos[9 + 2 * r], r + 1, 2);
        g->addWidget(m_ganancia[r], r + 1, 3);
        g->addWidget(m_aumento[r], r + 1, 4);
        g->addWidget(m_rentabilidad[r], r + 1, 5);
        g->addWidget(Text_datos[16 + 2 * r], r + 1, 6);
        g->addWidget(Text_datos[17 + 2 * r], r + 1, 7);
        g->addWidget(Text_datos[24 + r], r + 1, 8);
    }
    // The calculator button stands in its own column, across the title row and the P1 row.
    g->addWidget(Image8, 0, 9, 2, 1, Qt::AlignCenter);
    return caja;
}

// Builds the frame where the components of a composite product are added and listed. It is a child
// of Frame1 but is not put in that page's layout, so showing it does not push the other fields
// about.
void Form_Productos::construirCompuesto()
{
    Frame_PC = new QGroupBox(QStringLiteral("Producto Compuesto"), Frame1);
    Frame_PC->setObjectName(QStringLiteral("Frame_PC"));
    // Without a background of its own the frame would let the fields lying under it show through.
    Frame_PC->setAutoFillBackground(true);
    Label_PCS = new QLabel(Frame_PC);
    Label_PCS->setObjectName(QStringLiteral("Label_PCS"));
    QFont negrita = Label_PCS->font();
    negrita.setBold(true);
    Label_PCS->setFont(negrita);
    Text_cant_pc = new QLineEdit(Frame_PC);
    Text_cant_pc->setObjectName(QStringLiteral("Text_cant_pc"));
    Combo3 = lista(Frame_PC, "Combo3");
    Btn_PC_Si = new QPushButton(QStringLiteral("Agregar"), Frame_PC);
    Btn_PC_Si->setObjectName(QStringLiteral("Btn_PC_Si"));
    Image2 = imagen(Frame_PC, "Image2", QStringLiteral("Borrar los Pagos"), QStyle::SP_TrashIcon);
    DataGrid3 = new QTableView(Frame_PC);
    DataGrid3->setObjectName(QStringLiteral("DataGrid3"));
    // The model is a child of the grid and is deleted with it; no member keeps it, so it is
    // reached through the grid's model().
    DataGrid3->setModel(new ModeloRecordset(DataGrid3));
    prepararGrid(DataGrid3);
    Command7 = new QPushButton(QStringLiteral("X"), Frame_PC);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setFixedWidth(32);

    auto *g = new QGridLayout(Frame_PC);
    g->addWidget(Label_PCS, 0, 0, 1, 3);
    g->addWidget(Command7, 0, 3, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Cantidad"), Frame_PC), 1, 0);
    g->addWidget(Text_cant_pc, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Producto"), Frame_PC), 2, 0);
    g->addWidget(Combo3, 2, 1, 1, 2);
    g->addWidget(Btn_PC_Si, 3, 1);
    g->addWidget(Image2, 3, 2, Qt::AlignLeft);
    g->addWidget(DataGrid3, 4, 0, 1, 4);
    g->setRowStretch(4, 1);
    // A child widget would otherwise appear with its page; the frame stays hidden until it is
    // asked for, and Command7 or the choice of another product type hides it again.
    Frame_PC->hide();
}

// ---- events

void Form_Productos::conectar()
{
    // textChanged also fires when code sets the text, so cambioTexto runs while a product is being
    // loaded or cleared, not just while someone types. The index is captured by value because the
    // loop variable is gone by then.
    for (int i = 0; i < Text_datos.size(); ++i)
        connect(Text_datos[i], &QLineEdit::textChanged, this, [this, i] { cambioTexto(i); });

    // Backspace in the empty maximum-quantity box stays there
    Text_datos[7]->installEventFilter(this);
    // the three percentages move among themselves and keep their colour
    m_filtroPorcentajes = new FiltroCampos(this, Qt::white);
    for (QLineEdit *t : Text_Porcentaje)
        m_filtroPorcentajes->agregar(t);

    // eventFilter colours these lists as the focus enters and leaves them.
    for (QComboBox *c : {combo_categoria, Combo_exento, Combo_Marcas, Combo_Tipo_Producto, Combo1, Combo_Lcomanda, Combo3})
        c->installEventFilter(this);
    // The lists with a table behind them are read afresh at every visit, so a row added elsewhere (a
    // family in the families window) is offered. Entering a box of the product keeps what it shows:
    // the value shown is the value saved (a product loaded while the box had the focus, a "Lugar
    // Comanda" left as it was). The component picker starts empty at each visit, for the next component.
    for (QComboBox *c : {combo_categoria, Combo_Marcas, Combo_Tipo_Producto, Combo1, Combo_Lcomanda})
        RellenarAlEntrar(c, [this, c] { return nombresLista(c); });
    RellenarAlEntrar(
        Combo3, [this] { return nombresLista(Combo3); }, true);

    // activated comes from a choice made by the user and not from setEditText, so loading a
    // product or filling in the defaults does not open or close the composite frame.
    connect(Combo_Tipo_Producto, &QComboBox::activated, this, seguro([this] { elegirTipo(); }));
    // tabBarClicked reports a click even on the tab already in front, and is silent when code
    // changes the page; so the mode is reset by the user's clicks alone.
    connect(SSTab1, &QTabWidget::tabBarClicked, this, [this] { ModoTomaInventario = 0; });
    connect(Image8, &QToolButton::clicked, this, seguro([this] { iniciarCalculadora(); }));
    connect(Image_Familia, &QToolButton::clicked, this, seguro([] { ventanas::mostrar(QStringLiteral("Form_CategoriasP")); }));
    connect(boton_foto, &QToolButton::clicked, this, seguro([this] { elegirFoto(); }));

    connect(Bton_verCompuesto, &QToolButton::clicked, this, seguro([this] { abrirCompuesto(); }));
    connect(Btn_PC_Si, &QPushButton::clicked, this, seguro([this] { agregarComponente(); }));
    connect(Image2, &QToolButton::clicked, this, seguro([this] { borrarComponentes(); }));
    connect(Command7, &QPushButton::clicked, Frame_PC, &QWidget::hide);
    // Enter in the quantity box goes on to the component picker. The focus reason matters:
    // eventFilter ignores popup and window activation reasons, while this one counts as a visit to
    // the list.
    connect(Text_cant_pc, &QLineEdit::returnPressed, this, [this] {
        if (Combo3->isEnabled() && Combo3->isVisible())
            Combo3->setFocus(Qt::OtherFocusReason);
    });

    conectarProduccion();
    connect(salir, &QAction::triggered, this, [this] { cerrarVentana(); });
    conectarLista();
}

// Prepares the window's data. A failure is logged instead of thrown, so the constructor finishes
// and the window opens. Should the configuration fail to load, both the warning and the first
// product are skipped.
void Form_Productos::cargar()
{
    // Locking comes before any database work, so the fields are locked even when the loading below
    // fails.
    Bloquear_Text();
    try {
        // the calculator reads the IVA rate from the configuration row
        AbrirConfiguracion();
        // a failing warning does not keep the window from opening
        try {
            AlarmaVencimiento();
        } catch (const std::exception &e) {
            qWarning().noquote() << "Form_Productos: alarma:" << e.what();
        }
        m_productos = productos::vecino(productos::Hacia::Primero);
    } catch (const std::exception &e) {
        // the window opens all the same; navigation has no products to walk
        qWarning().noquote() << "Form_Productos: carga:" << e.what();
    }
    // Outside the try on purpose of order: the navigation gets its set whether or not the load
    // succeeded. An empty set is acceptable, because mover then starts from id 0.
    fijarNavegacion(&m_productos);
}

bool Form_Productos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true swallows the key, so an empty box does not pass Backspace on; with text in
    // the box the key deletes as usual. Qt asks the filter installed last first, and this one is
    // installed after fijarCampos has run.
    if (objeto == Text_datos[7] && evento->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        return k->key() == Qt::Key_Backspace && Text_datos[7]->text().isEmpty();
    }
    auto *c = qobject_cast<QComboBox *>(objeto);
    if (!c)
        return EditorRegistros::eventFilter(objeto, evento);
    // For combo boxes just the focus events matter here. Returning false lets the list handle the
    // event itself, as do the other exits below.
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut)
        return false;
    // a list's own popup opening and closing, or the window coming back, is no visit to the list
    const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
    if (razon == Qt::PopupFocusReason || razon == Qt::ActiveWindowFocusReason)
        return false;
    if (evento->type() == QEvent::FocusIn) {
        colorearFondo(c, kColorFoco);
    } else if (c == combo_categoria || c == Combo_exento || c == Combo_Marcas || c == Combo_Tipo_Producto) {
        colorearFondo(c, Qt::white);
    }
    return false;
}

// Reads the names offered by one list, with a fresh query at each call. The column has to be one
// the SELECT returns, so the two texts in each branch must be changed together.
QStringList Form_Productos::nombresLista(QComboBox *c) const
{
    QStringList nombres;
    if (c == Combo3) {
        nombres = compuestos::nombresProductos();
    } else {
        const char *sql = nullptr;
        const char *columna = nullptr;
        if (c == combo_categoria) {
            sql = "SELECT categoria FROM categoria";
            columna = "categoria";
        } else if (c == Combo_Marcas) {
            sql = "SELECT marca FROM marcas";
            columna = "marca";
        } else if (c == Combo_Tipo_Producto) {
            sql = "SELECT tipoproducto FROM tipo_producto";
            columna = "tipoproducto";
        } else if (c == Combo1) {
            sql = "SELECT unidad FROM tipo_unidad";
            columna = "unidad";
        } else if (c == Combo_Lcomanda) {
            sql = "SELECT lugar FROM lugarcomanda";
            columna = "lugar";
        } else {
            // A list without a table behind it, such as the SI and NO ones, gets no names from
            // here; conectar does not ask for them.
            return {};
        }
        nombres = ListaDe(QString::fromLatin1(sql), QString::fromLatin1(columna));
    }
    return nombres;
}

// The comparison is exact, capitals included. Any other type just hides the frame: components
// already stored for the product are not touched here.
void Form_Productos::elegirTipo()
{
    if (Combo_Tipo_Producto->currentText() == QStringLiteral("COMPUESTO"))
        abrirCompuesto();
    else
        Frame_PC->hide();
}

void Form_Productos::iniciarCalculadora() { IniciarCalculadora(); }

// ---- states

void Form_Productos::textosDeProductoNuevo()
{
    // setEditText writes the text without needing it among the list's entries, so the defaults
    // appear even before the lists have been read from their tables.
    Combo1->setEditText(QStringLiteral("UND"));
    Combo_Marcas->setEditText(QStringLiteral("NINGUNA"));
    Combo_exento->setEditText(QStringLiteral("NO"));
    Combo_Tipo_Producto->setEditText(QStringLiteral("PRODUCTO"));
    // The ticket place too: kept from the product before, a dessert entered after a drink would send
    // its tickets to the bar.
    Combo_Comanda->setEditText(QStringLiteral("NO"));
    Combo_Lcomanda->setEditText(QStringLiteral("NINGUNA"));
    // the family comes first when a product is entered
    combo_categoria->setFocus(Qt::OtherFocusReason);
}

void Form_Productos::Nuevo()
{
    // The base prepares the empty record first; the defaults go in afterwards so that its clearing
    // cannot wipe them.
    EditorRegistros::Nuevo();
    textosDeProductoNuevo();
}

// Adds to the base's clearing what the base does not know about: the row id, the photo, the
// calculated labels and the component picker. Anything left out would carry over from one product
// to the next.
void Form_Productos::Limpiar()
{
    EditorRegistros::Limpiar();
    // The row id and the photo belong to the product that was shown; dropping them here keeps the
    // next record from inheriting either.
    m_idFila.reset();
    RutaFoto.clear();
    m_foto.reset();
    Image_foto->clear();
    // The loop runs over pointers to the three lists, so no list is copied, and clears the labels
    // of all four price rows.
    for (const auto *fila : {&m_ganancia, &m_aumento, &m_rentabilidad})
        for (QLabel *l : *fila)
            l->clear();
    Bton_verCompuesto->hide();
    vaciar(Combo3);
    Text_cant_pc->clear();
}

void Form_Productos::Desbloqueo()
{
    EditorRegistros::Desbloqueo();
    // These three are outside the fields given to fijarCampos. Bloquear_Text must name the same
    // ones, or a control would stay open or shut after a change of state. The list type is spelled
    // out because the pointers are of different classes and the compiler could not deduce a common
    // one.
    for (QWidget *w : std::initializer_list<QWidget *>{Combo_Lcomanda, Combo_Comanda, boton_foto})
        w->setEnabled(true);
}

void Form_Productos::Bloquear_Text()
{
    EditorRegistros::Bloquear_Text();
    for (QWidget *w : std::initializer_list<QWidget *>{Combo_Lcomanda, Combo_Comanda, boton_foto})
        w->setEnabled(false);
}

// Moves by asking the database for the neighbour of the current product, so no full list is held
// in memory and products added meanwhile can be reached. rs is the set given to fijarNavegacion
// and holds one product at a time.
void Form_Productos::mover(Recordset &rs, Movimiento m)
{
    // With no current row there is no id to read, and 0 stands for no product.
    const qint64 actual = rs.eof() || rs.bof() ? 0 : rs.entero(QStringLiteral("id_producto"));
    // The last branch takes whatever is not first, last or next, so a new kind of movement would
    // act as previous until it gets its own case.
    const productos::Hacia hacia = m == Movimiento::Primero ? productos::Hacia::Primero
        : m == Movimiento::Ultimo                           ? productos::Hacia::Ultimo
        : m == Movimiento::Proximo                          ? productos::Hacia::Proximo
                                                            : productos::Hacia::Previo;
    Recordset vecino = productos::vecino(hacia, actual);
    // at either end the product shown stays
    if (!vecino.eof())
        rs = vecino;
}

// Opens one product by id. An id that is not found leaves the window exactly as it was, since the
// return comes before any change.
void Form_Productos::MostrarProducto(qint64 id)
{
    Recordset uno = productos::paraNavegar(id);
    if (uno.eof())
        return;
    // Assigning to the navigation's own set, not to a separate one, makes the next and previous
    // buttons go on from this product. It must precede Mostrar, which shows what that set holds.
    m_productos = uno;
    Botones_Libres();
    Desbloqueo();
    Mostrar();
}
