// The controls of the shop sales window, as every part of it names them.
#include "sales/Form_venta.h"
#include "core/modelo_recordset.h"
#include "documentos/modelo_lineas.h"
#include "core/utilidades.h"
#include "core/datos/lector_aparte.h"
#include "documentos/modelo_busqueda.h"
#include "documentos/panel_cobro.h"
#include "documentos/panel_entrada.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {
// The window's colours.
const QColor kFondo(0x10, 0x8B, 0xC0); // &H00C08B10&
// The hex figure noted beside each colour lists its bytes as blue, green, red, the reverse of
// QColor's arguments: C08B10 is red 10, green 8B, blue C0. Keep that in mind when comparing the
// two or adding another colour.
const QColor kGrisMensaje(0xC0, 0xC0, 0xC0); // &H00C0C0C0&

// Names the widget and hands back the same pointer with its own type, so a control is created,
// named and stored in a single expression. The "#..." selectors of the style sheet in construir()
// match these object names, so renaming a styled control silently drops its look.
template <class T> T *con(T *w, const QString &nombre)
{
    w->setObjectName(nombre);
    return w;
}

// Builds the object name of a control held in an array: n("Label10", 3) gives "Label10_3".
QString n(const char *nombre, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(i); }

// The dynamic property is what the QLabel[encabezado="true"] rule of Frame_principal's style sheet
// looks for, so the bold caption look needs both the property and a parent somewhere inside that
// frame.
QLabel *encabezado(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setProperty("encabezado", true);
    return l;
}

// The price-level panel's background picture: four price tags.
QPixmap fondoPrecios()
{
    // The size is repeated for Frame_Precios and Image8 in construirBotonera(), so all three
    // change together or the picture is cut or leaves a gap.
    QPixmap px(120, 84);
    // A new pixmap holds undefined pixels until it is filled; transparent lets the corners outside
    // the rounded shape show the frame behind.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xF5, 0xF8, 0xFB));
    p.setPen(QPen(QColor(0x0B, 0x5E, 0x86), 1));
    // The half-pixel offset puts the one-pixel outline on pixel centres: the shape runs from 0.5
    // to 119.5 across and 0.5 to 83.5 down, so no side of the border falls outside the 120 by 84
    // picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, 119, 83), 6, 6);
    return px;
}

QIcon icono(QStyle::StandardPixmap sp) { return QApplication::style()->standardIcon(sp); }
}

// Builds the window once, from the outside in. The menu comes first because the root layout takes
// it, then Frame_principal, which the builder methods use as parent, and last the grid that
// receives the finished frames. Panels that are not put in the grid float over it by fixed
// coordinates and are hidden until needed.
void Form_venta::construir()
{
    setWindowTitle(QStringLiteral("Gestion de Ventas"));
    resize(1280, 760);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    construirMenu();
    // The layout keeps a menu bar above its own contents and as wide as the window, so barraMenu
    // must already exist here and needs no row of its own.
    raiz->setMenuBar(barraMenu);

    Frame_principal = con(new QFrame(this), QStringLiteral("Frame_principal"));
    Frame_principal->setFrameShape(QFrame::NoFrame);
    Frame_principal->setAutoFillBackground(true);
    raiz->addWidget(Frame_principal);
    // One sheet styles all descendants of the frame. %1 becomes #108bc0 and %2 becomes #c0c0c0, so
    // a literal percent sign followed by a digit must not be added to the text. Rule order counts
    // where selectors weigh the same: a focused read-only box matches both :focus and :read-only
    // and gets the grey of the later rule, and the labels in Shape18 turn green because their rule
    // follows the one for Frame_Subtotales.
    Frame_principal->setStyleSheet(
        QStringLiteral(
            "#Frame_principal { background: %1; }"
            "QLabel[encabezado=\"true\"] { color: #17324d; font-weight: bold; }"
            "QGroupBox { background: #eef3f8; border: 1px solid #0b5e86; border-radius: 6px; margin-top: 14px;"
            "  font-weight: bold; color: #0b3d5c; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 1px 6px; background: #0b5e86; color: white;"
            "  border-radius: 3px; }"
            "#Frame_Totales { background: #eef3f8; border: 1px solid #0b5e86; border-radius: 6px; }"
            "#Frame_Botonera QPushButton { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #ffffff, stop:1 #dfe8f1);"
            "  border: 1px solid #0b5e86; border-radius: 5px; padding: 6px 8px; text-align: left; font-weight: bold;"
            "  color: #0b3d5c; min-height: 34px; }"
            "#Frame_Botonera QPushButton:disabled { color: #8aa1b5; border-color: #9fb6c8; }"
            "#Frame_Botonera QPushButton:hover { background: #ffffff; }"
            "#Boton_Procesar { background: #2e9b4f; color: white; font-weight: bold; border: 1px solid #1d6b35;"
            "  border-radius: 5px; padding: 4px 14px; }"
            "#Boton_Procesar:disabled { background: #a9cdb4; color: #eef6f0; }"
            "QLineEdit { background: white; border: 1px solid #8aa1b5; border-radius: 3px; padding: 3px; }"
            "QLineEdit:focus { background: #ffff80; }" // the focus colour, which a palette cannot show under a style sheet
            "QLineEdit:read-only { background: #f3f5f7; }"
            "QLineEdit:disabled { background: #e4e8ec; color: #6c7a86; }"
            "QTableView { background: white; gridline-color: #d5dee7; selection-background-color: #1f6fb2; }"
            "QHeaderView::section { background: #0b5e86; color: white; font-weight: bold; border: 0;"
            "  border-right: 1px solid #3c86ad; padding: 4px; }"
            "#Frame_Subtotales { background: #3a4450; border-radius: 6px; }"
            "#Frame_Subtotales QLabel { color: white; font-weight: bold; }"
            "#Shape18 { background: black; border: 2px solid #2ee86b; border-radius: 4px; }"
            "#Shape18 QLabel { color: #2ee86b; }"
            "#Frame_Mensaje { background: %2; }"
            "#Frame_Mensaje QLabel { background: #ffff00; color: #ff0000; font-weight: bold; padding: 2px 4px; }"
            "QToolButton[imagen=\"true\"] { background: white; border: 1px solid #8aa1b5; border-radius: 3px; }")
            .arg(kFondo.name(), kGrisMensaje.name()));

    auto *principal = new QGridLayout(Frame_principal);
    principal->setContentsMargins(10, 6, 10, 10);
    principal->setHorizontalSpacing(10);
    principal->setVerticalSpacing(8);

    // Sibling widgets stack in the order they are created, so the floating panels of
    // construirMarcos() and construirCobro() lie above the search and totals frames built before
    // them. construirBotonera(), construirBusqueda() and construirTotales() must also have run
    // before their frames are added to the grid below.
    construirCabecera();
    construirBotonera();
    construirBusqueda();
    construirTotales();
    construirMarcos();
    construirCobro();
    construirHerramientas();

    // This layout has no parent until addLayout() below hands it to the grid, which then owns it.
    // Its labels are already children of Frame_principal. The company label has the stretch, so it
    // takes the spare width and pushes the numbers and the rate to the right.
    auto *cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    cabecera->addWidget(Labelnameepresa[0], 1);
    // Walks the three caption and number pairs so that each number lands directly after its
    // caption; a further number of this kind needs just one more pair.
    for (auto [titulo, valor] :
         {std::pair{Label5, Label_NuFactura}, std::pair{Label25, Label_NE}, std::pair{Label26, Label_Nrecibo}}) {
        cabecera->addWidget(titulo);
        cabecera->addWidget(valor);
        cabecera->addSpacing(6);
    }
    cabecera->addSpacing(10);
    cabecera->addWidget(LabelTasa);
    principal->addLayout(cabecera, 0, 0, 1, 3);
    principal->addWidget(Frame_Botonera, 1, 0);
    principal->addWidget(Frame_Busqueda, 1, 1);
    principal->addWidget(Frame_Totales, 1, 2);
    // Columns 1 and 2 share the spare width equally, while column 0 has no stretch and stays at
    // the 158 pixels fixed for Frame_Botonera. Row 1 takes the spare height, so the header keeps
    // its natural size.
    principal->setColumnStretch(1, 1);
    principal->setColumnStretch(2, 1);
    principal->setRowStretch(1, 1);

    // Being single-shot, the timer fires once for a start, and starting it again while it runs
    // begins the wait anew. A burst of restarts closer together than kEsperaBusqueda therefore
    // ends in one timeout, after the last of them.
    temporizadorBusqueda = new QTimer(this);
    temporizadorBusqueda->setObjectName(QStringLiteral("temporizadorBusqueda"));
    temporizadorBusqueda->setSingleShot(true);
    temporizadorBusqueda->setInterval(kEsperaBusqueda);
}

void Form_venta::construirMenu()
{
    barraMenu = con(new QMenuBar(this), QStringLiteral("barraMenu"));
    acciones_menu = con(barraMenu->addMenu(QStringLiteral("&Acciones")), QStringLiteral("acciones_menu"));
    // Makes a menu entry, names it and gives it its key; entries without a key get an empty
    // sequence, which means no shortcut. The menu order is the order of the calls below. F2 to F9
    // are all taken once: a second action with the same key in this window would make the key
    // ambiguous, and neither action would trigger.
    const auto item = [this](const char *nombre, const char *texto, QKeySequence tecla = {}) {
        QAction *a = acciones_menu->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nombre));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // the keys work while the menu is closed
        return a;
    };
    nuevo_menu = item("nuevo_menu", "Nuevo", Qt::Key_F4);
    buscar_menu = item("buscar_menu", "Buscar un producto", Qt::Key_F2);
    cobrar_menu = item("cobrar_menu", "Cobrar", Qt::Key_F6);
    fsi_menu = item("fsi_menu", "Fiscal Si");
    fno_menu = item("fno_menu", "Fiscal No");
    tp_menu = item("tp_menu", "Tipos de Precios");
    consulta_pmenu = item("consulta_pmenu", "Consulta Precio", Qt::Key_F7);
    mt_menu = item("mt_menu", "Modificación Tasa", Qt::Key_F8);
    cal_menu = item("cal_menu", "Calculadora", Qt::Key_F3);
    linea = acciones_menu->addSeparator();
    linea->setObjectName(QStringLiteral("linea"));
    rptx = item("rptx", "Reporte X");
    rptz = item("rptz", "Reporte Z");
    vrp = item("vrp", "Verificar Conexion con la Impresora Fiscal");
    nvva = item("nvva", "Nueva Ventana de Venta", Qt::Key_F5);
    aer_menu = item("aer_menu", "Activar Escaneo Rapido");
    fcajamenu = item("fcajamenu", "Apertura de Caja", Qt::Key_F9);
    linea2d = acciones_menu->addSeparator();
    linea2d->setObjectName(QStringLiteral("linea2d"));
    salir_menu = item("salir_menu", "Salir");
    // the fiscal switch is never offered
    fsi_menu->setVisible(false);
    fno_menu->setVisible(false);
}

void Form_venta::construirCabecera()
{
    // The label's own style sheet wins over the frame's where both set a property, so these
    // numbers keep their white box and red digits whatever the general QLabel rules say.
    const auto numero = [this](const char *nombre) {
        auto *l = con(new QLabel(Frame_principal), QString::fromLatin1(nombre));
        l->setMinimumWidth(70);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: white; color: #c0161b; font-size: 15pt; font-weight: bold;"
                                        "border: 1px solid #0b5e86; border-radius: 4px; padding: 1px 8px;"));
        return l;
    };
    // Captions go through fromUtf8 because texts such as "N° de Factura" are not plain ASCII and
    // would come out garbled with fromLatin1. Object names are ASCII, so fromLatin1 serves for
    // them.
    const auto titulo = [this](const char *nombre, const char *texto) {
        auto *l = con(new QLabel(QString::fromUtf8(texto), Frame_principal), QString::fromLatin1(nombre));
        l->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 10pt;"));
        return l;
    };
    Label5 = titulo("Label5", "N° de Factura");
    Label_NuFactura = numero("Label_NuFactura");
    Label25 = titulo("Label25", "N° Ne");
    Label_NE = numero("Label_NE");
    Label26 = titulo("Label26", "N° Recibo");
    Label_Nrecibo = numero("Label_Nrecibo");
    Labelnameepresa[0] =
        con(new QLabel(QStringLiteral("..:  Nombre de la Empresa :.."), Frame_principal), n("Labelnameepresa", 0));
    Labelnameepresa[0]->setStyleSheet(QStringLiteral("color: white; font-size: 18pt; font-weight: bold;"));
    LabelTasa = con(new QLabel(QStringLiteral("Tasa del Día:"), Frame_principal), QStringLiteral("LabelTasa"));
    LabelTasa->setStyleSheet(QStringLiteral("color: #ffff80; font-size: 12pt; font-weight: bold;"));
}

void Form_venta::construirBotonera()
{
    Frame_Botonera = con(new QFrame(Frame_principal), QStringLiteral("Frame_Botonera"));
    Frame_Botonera->setFixedWidth(158);
    auto *v = new QVBoxLayout(Frame_Botonera);
    v->setContentsMargins(0, 14, 0, 0);
    v->setSpacing(7);
    // Adds the button to the column as it creates it, so the order of the calls is the order on
    // screen. With TabFocus a mouse click does not take the keyboard focus, and the cursor stays
    // in the box where the user was typing.
    const auto boton = [this, v](const char *nombre, const char *texto, const char *tip, QStyle::StandardPixmap sp) {
        auto *b = con(new QPushButton(icono(sp), QString::fromUtf8(texto), Frame_Botonera), QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(tip));
        b->setIconSize(QSize(20, 20));
        b->setFocusPolicy(Qt::TabFocus);
        v->addWidget(b);
        return b;
    };
    boton_nuevo = boton("boton_nuevo", "Nueva Factura", "Nueva Factura o Pedido", QStyle::SP_FileIcon);
    boton_vista_previa = boton("boton_vista_previa", "Buscar Producto", "Buscar un Producto", QStyle::SP_FileDialogContentsView);
    boton_cobrar = boton("boton_cobrar", "Cobrar", "Cobrar", QStyle::SP_DialogApplyButton);
    Boton_buscarctaporcobrar =
        boton("Boton_buscarctaporcobrar", "Buscar Factura", "Buscar una factura", QStyle::SP_FileDialogDetailedView);
    boton_cotizaciones = boton("boton_cotizaciones", "Buscar NE", "Buscar Notas de Entregas", QStyle::SP_FileDialogListView);
    Command3 = boton("Command3", "", "Buscar un Pedido", QStyle::SP_FileDialogInfoView);
    Boton_mover = boton("Boton_mover", "Guardar", "Guardar La Factura ", QStyle::SP_DialogSaveButton);
    boton_imprimir = boton("boton_imprimir", "", "Imprimir Factura", QStyle::SP_DriveFDIcon);
    v->addSpacing(6);

    // This frame has no layout: its picture and buttons are placed by coordinates. Image8 is
    // created before the buttons so that it lies behind them.
    Frame_Precios = con(new QFrame(Frame_Botonera), QStringLiteral("Frame_Precios"));
    Frame_Precios->setFixedSize(120, 84);
    Image8 = con(new QLabel(Frame_Precios), QStringLiteral("Image8"));
    Image8->setPixmap(fondoPrecios());
    Image8->setGeometry(0, 0, 120, 84);
    // The addresses of the four members let the loop create the buttons and store them in one
    // pass.
    QToolButton **imagenes[4] = {&Image_p1, &Image_p2, &Image_p3, &Image_p4};
    for (int i = 0; i < 4; ++i) {
        auto *b = con(new QToolButton(Frame_Precios), QStringLiteral("Image_p%1").arg(i + 1));
        // The captions run one behind the object names: Image_p1 shows "P", Image_p2 shows "P1"
        // and Image_p4 shows "P3". Go by the member, not by the caption, when matching a button to
        // its level.
        b->setText(i == 0 ? QStringLiteral("P") : QStringLiteral("P%1").arg(i));
        // Lays the buttons out two by two. For i = 3 the column is 1 and the row is 1, so the
        // button starts at 62, 44 and ends at 114, 78, which leaves a 6-pixel border inside the
        // 120 by 84 frame.
        b->setGeometry(6 + (i % 2) * 56, 6 + (i / 2) * 38, 52, 34);
        b->setEnabled(false);
        *imagenes[i] = b;
    }
    v->addWidget(Frame_Precios, 0, Qt::AlignHCenter);
    Frame_Precios->hide();
    // The stretch takes the free height, so the exit button added after it sits at the bottom of
    // the column, apart from the others.
    v->addStretch(1);
    Command2 = boton("Command2", "Salir", "", QStyle::SP_DialogCloseButton);

    // The starting state: Command3 is out of sight and disabled, and searching, charging and
    // saving are disabled until other code enables them. The new-sale, invoice-search,
    // delivery-note, print and exit buttons are usable from the start.
    Command3->hide();
    Command3->setEnabled(false);
    boton_vista_previa->setEnabled(false);
    boton_cobrar->setEnabled(false);
    Boton_mover->setEnabled(false);
}

void Form_venta::construirBusqueda()
{
    Frame_Busqueda =
        con(new QGroupBox(QStringLiteral("Busqueda del Producto"), Frame_principal), QStringLiteral("Frame_Busqueda"));
    auto *v = new QVBoxLayout(Frame_Busqueda);
    v->setContentsMargins(10, 18, 10, 10);
    v->setSpacing(8);

    auto *fila = new QHBoxLayout;
    fila->addWidget(encabezado(QStringLiteral("Producto"), Frame_Busqueda));
    // the entry strip (documentos/panel_entrada.h): its search box heads the frame, the rest closes it
    PanelEntrada::Opciones opciones;
    m_entrada = new PanelEntrada(opciones, Frame_Busqueda);
    // The code and search boxes start disabled, in line with the disabled product-search button;
    // typing a product needs a later call to habilitar() for them.
    m_entrada->habilitar(PanelEntrada::Campo::Codigo, false);
    m_entrada->habilitar(PanelEntrada::Campo::Busqueda, false);
    // The search box belongs to the entry strip but is shown in this top row. Once the row joins
    // the frame's layout, the box becomes a child of Frame_Busqueda, while m_entrada still hands
    // it out through cajaBusqueda().
    fila->addWidget(m_entrada->cajaBusqueda(), 1);
    Check_EscaneoRapido = con(new QCheckBox(Frame_Busqueda), QStringLiteral("Check_EscaneoRapido"));
    Check_EscaneoRapido->setToolTip(QStringLiteral("Escaneo rapido"));
    Check_EscaneoRapido->setAutoFillBackground(true);
    fila->addWidget(Check_EscaneoRapido);
    v->addLayout(fila);

    DataGrid2 = grillaDatos(Frame_Busqueda, QStringLiteral("DataGrid2"));
    modeloBusqueda = new ModeloBusqueda(this);
    // Two separate readers are made, both owned by the window. The model gets lectorBusqueda for
    // its pages, and it gets it before the grid is attached, because a view starts asking its
    // model for rows as soon as setModel() is called. lectorEnter is not given to the model.
    lectorBusqueda = new LectorAparte(this);
    lectorEnter = new LectorAparte(this);
    modeloBusqueda->leerPaginasAparte(lectorBusqueda);
    DataGrid2->setModel(modeloBusqueda);
    v->addWidget(DataGrid2, 1);

    // the pictures of the listed products, one row under the grid
    auto *fotos = new QHBoxLayout;
    fotos->setSpacing(7);
    // Makes the eight picture slots. Eight places of 73 pixels and seven gaps of 7 add up to 633,
    // and the frame's side margins bring that to 653, so the search column cannot shrink below
    // about that width. More or larger pictures would widen the whole window's minimum.
    for (int i = 0; i < 8; ++i) {
        auto *b = con(new QToolButton(Frame_Busqueda), n("Image_Producto", i));
        // Matches the QToolButton[imagen="true"] rule of the frame's style sheet, which gives the
        // white box and thin border.
        b->setProperty("imagen", true);
        b->setFixedSize(73, 73);
        b->setIconSize(QSize(69, 69));
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto *lugar = new QWidget(Frame_Busqueda); // keeps the row's height while the slot is hidden
        lugar->setFixedSize(73, 73);
        auto *l = new QHBoxLayout(lugar);
        l->setContentsMargins(0, 0, 0, 0);
        // The layout moves the button from Frame_Busqueda into its placeholder, so hiding the
        // button leaves the 73-pixel place and the other pictures do not shift.
        l->addWidget(b);
        fotos->addWidget(lugar);
        b->hide();
        Image_Producto[i] = b;
    }
    fotos->addStretch(1);
    v->addLayout(fotos);
    // Tab goes from the search box through the list and its pictures before it reaches the strip
    QWidget *anterior = m_entrada->cajaBusqueda();
    // std::exchange returns the previous widget and stores the current one for the next turn, so
    // each call links a neighbouring pair. Both loops together give the chain search box,
    // quick-scan box, DataGrid2, then Image_Producto 0 to 7. Hidden pictures keep their place in
    // the chain, and Tab skips them.
    for (QWidget *w : std::initializer_list<QWidget *>{Check_EscaneoRapido, DataGrid2})
        QWidget::setTabOrder(std::exchange(anterior, w), w);
    for (QToolButton *b : Image_Producto)
        QWidget::setTabOrder(std::exchange(anterior, b), b);

    v->addWidget(m_entrada);

    // over the product search, and over the checkout when that lies there
    Frame3 = con(new QGroupBox(QStringLiteral("Modificación Tasa"), Frame_principal), QStringLiteral("Frame3"));
    auto *t = new QGridLayout(Frame3);
    t->setContentsMargins(8, 18, 8, 8);
    Text_Tasa = con(new QLineEdit(Frame3), QStringLiteral("Text_Tasa"));
    Command5 = con(new QPushButton(QStringLiteral("X"), Frame3), QStringLiteral("Command5"));
    Command5->setFixedWidth(30);
    label_tooltip2 = con(new QLabel(Frame3), QStringLiteral("label_tooltip2"));
    label_tooltip2->setStyleSheet(
        QStringLiteral("background: #ffffe1; border: 1px solid #8a8a5c; padding: 2px 6px; font-weight: bold;"));
    label_tooltip2->hide();
    t->addWidget(Text_Tasa, 0, 0);
    t->addWidget(Command5, 0, 1);
    t->addWidget(label_tooltip2, 1, 0, 1, 2);
    // Frame3 is in no layout, so these coordinates within Frame_principal are what place it.
    Frame3->setGeometry(140, 30, 240, 100);
    Frame3->hide();
}

void Form_venta::construirTotales()
{
    Frame_Totales = con(new QFrame(Frame_principal), QStringLiteral("Frame_Totales"));
    auto *v = new QVBoxLayout(Frame_Totales);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(8);

    DataGrid1 = grillaDatos(Frame_Totales, QStringLiteral("DataGrid1"));
    // Sets just the font size for this grid; the colours and header look still come from the
    // frame's style sheet. The row height on the next line is fixed at 28 pixels, so a larger font
    // needs that figure raised as well.
    DataGrid1->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    DataGrid1->verticalHeader()->setDefaultSectionSize(28);
    modeloLineas = new ModeloLineasVenta(Venta, this);
    DataGrid1->setModel(modeloLineas);
    v->addWidget(DataGrid1, 1);

    auto *botones = new QHBoxLayout;
    // Builds a square button whose colour fills the %1 of its style. The text goes through
    // fromUtf8 because the minus sign used for removing an item is not the ASCII hyphen.
    const auto boton = [this](const char *nombre, const char *texto, const char *tip, const char *color) {
        auto *b = con(new QToolButton(Frame_Totales), QString::fromLatin1(nombre));
        b->setText(QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(tip));
        b->setFixedSize(46, 40);
        b->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; font-size: 20pt; font-weight: bold;"
                                        "border: 0; border-radius: 5px; } QToolButton:pressed { border: 1px solid black; }")
                             .arg(QLatin1String(color)));
        return b;
    };
    BtnEliminarProducto = boton("BtnEliminarProducto", "−", "Borrar Item", "#c0392b");
    BtnSumarProducto = boton("BtnSumarProducto", "+", "Sumar Item", "#2e9b4f");
    botones->addWidget(BtnEliminarProducto);
    botones->addWidget(BtnSumarProducto);
    botones->addStretch(1);
    v->addLayout(botones);

    Frame_Subtotales = con(new QFrame(Frame_Totales), QStringLiteral("Frame_Subtotales"));
    auto *g = new QGridLayout(Frame_Subtotales);
    g->setContentsMargins(14, 10, 14, 10);
    g->setVerticalSpacing(4);
    // All seven labels are created so that any index from 0 to 6 points to a real widget, although
    // just 1, 2, 3 and 6 are given a text and shown below.
    for (int i = 0; i < 7; ++i) {
        Label10[i] = con(new QLabel(Frame_Subtotales), n("Label10", i));
        Label10[i]->hide(); // the four that caption the totals are placed below
    }
    const auto cifra = [this](const char *nombre, int puntos) {
        auto *l = con(new QLabel(Frame_Subtotales), QString::fromLatin1(nombre));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("font-size: %1pt;").arg(puntos));
        return l;
    };
    label_subtotal = cifra("label_subtotal", 14);
    Label_iva = cifra("Label_iva", 14);
    Label_total = cifra("Label_total", 22);
    const char *titulos[4] = {"SUBTOTAL:", "IVA:", "TOTAL:", "TOTAL $:"};
    const int indices[4] = {1, 2, 3, 6};
    // Places three of the four captions: i = 2 puts Label10[3], "TOTAL:", in row 2, beside
    // Label_total. The loop stops there because the fourth, Label10[6], belongs inside Shape18
    // with the amount in dollars.
    for (int i = 0; i < 3; ++i) {
        Label10[indices[i]]->setText(QString::fromLatin1(titulos[i]));
        Label10[indices[i]]->show();
        g->addWidget(Label10[indices[i]], i, 0);
    }
    Label10[3]->setStyleSheet(QStringLiteral("font-size: 16pt;"));
    g->addWidget(label_subtotal, 0, 1);
    g->addWidget(Label_iva, 1, 1);
    g->addWidget(Label_total, 2, 1);
    Shape18 = con(new QFrame(Frame_Subtotales), QStringLiteral("Shape18"));
    auto *d = new QHBoxLayout(Shape18);
    d->setContentsMargins(10, 4, 10, 4);
    Label10[6]->setText(QString::fromLatin1(titulos[3]));
    // Moving the label into Shape18 brings it under that frame's green text rule. Changing the
    // parent also hides a widget, so show() has to come after it.
    Label10[6]->setParent(Shape18);
    Label10[6]->show();
    Label10[6]->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    Label_totalDivisa = con(new QLabel(Shape18), QStringLiteral("Label_totalDivisa"));
    Label_totalDivisa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_totalDivisa->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
    d->addWidget(Label10[6]);
    d->addWidget(Label_totalDivisa, 1);
    g->addWidget(Shape18, 3, 0, 1, 2);
    g->setColumnStretch(1, 1);
    v->addWidget(Frame_Subtotales);
}

void Form_venta::construirMarcos()
{
    // The tier panel: four rows of range, price and percent.
    Frame_Mensaje = con(new QFrame(Frame_principal), QStringLiteral("Frame_Mensaje"));
    Frame_Mensaje->setAutoFillBackground(true);
    auto *m = new QGridLayout(Frame_Mensaje);
    m->setContentsMargins(6, 6, 6, 6);
    m->setSpacing(4);
    // Each row lists the Label_promocion indices for its three columns. They do not follow the
    // screen order: the last row holds labels 7, 12 and 8. Index 6 is absent, so no label is
    // created for it here. Code that fills the panel must use the same indices.
    const int filas[4][3] = {{0, 9, 3}, {1, 10, 4}, {2, 11, 5}, {7, 12, 8}};
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 3; ++c) {
            const int i = filas[f][c];
            Label_promocion[i] = con(new QLabel(Frame_Mensaje), n("Label_promocion", i));
            m->addWidget(Label_promocion[i], f, c);
        }
    Frame_Mensaje->hide();

    Frame_Descuento = con(new QFrame(Frame_principal), QStringLiteral("Frame_Descuento"));
    Frame_Descuento->setFrameShape(QFrame::Box);
    Frame_Descuento->setAutoFillBackground(true);
    auto *d = new QGridLayout(Frame_Descuento);
    // The two radio buttons exclude each other because they share a parent. Command17_Click()
    // reads Option1 to choose between a percent and an amount for the discount on the whole sale,
    // so one of them must be checked from the start.
    Option1 = con(new QRadioButton(QStringLiteral("Porcentaje"), Frame_Descuento), QStringLiteral("Option1"));
    Option2 = con(new QRadioButton(QStringLiteral("En Monto"), Frame_Descuento), QStringLiteral("Option2"));
    Option1->setChecked(true);
    // Command17_Click() turns this box into DescuentoPendiente: 2 when checked, for every
    // following line, and 1 otherwise, for the next line. abrirMarcoDescuento() hides it for the
    // discount on the whole sale, where it has no meaning.
    Check2 = con(new QCheckBox(QStringLiteral("Todos los productos"), Frame_Descuento), QStringLiteral("Check2"));
    Text_Clave = con(new QLineEdit(Frame_Descuento), QStringLiteral("Text_Clave"));
    Text_Clave->setEchoMode(QLineEdit::Password);
    Command17 = con(new QPushButton(QStringLiteral("Aceptar"), Frame_Descuento), QStringLiteral("Command17"));
    Command16 = con(new QPushButton(QStringLiteral("X"), Frame_Descuento), QStringLiteral("Command16"));
    Command16->setFixedWidth(30);
    d->addWidget(Command16, 0, 2, Qt::AlignRight);
    d->addWidget(Option1, 1, 0);
    d->addWidget(Option2, 1, 1);
    d->addWidget(Check2, 2, 0, 1, 2);
    d->addWidget(new QLabel(QStringLiteral("Clave"), Frame_Descuento), 3, 0);
    d->addWidget(Text_Clave, 3, 1);
    d->addWidget(Command17, 4, 1);
    // abrirMarcoDescuento() sets the same geometry again whenever it opens the frame, so a change
    // made just here is lost at the first opening.
    Frame_Descuento->setGeometry(384, 248, 417, 249);
    Frame_Descuento->hide();

    // Makes a hidden panel at one shared position. The five panels made with it cover the same
    // area, so showing two at once leaves one behind the other. Of the five, Frame_porcobrar is
    // the one filled in this method.
    const auto marco = [this](const char *nombre, const char *titulo) {
        auto *g = con(new QGroupBox(QString::fromUtf8(titulo), Frame_principal), QString::fromLatin1(nombre));
        g->setGeometry(224, 216, 540, 400);
        g->hide();
        return g;
    };
    Frame_NE = marco("Frame_NE", "BUSQUEDA DE NOTAS DE ENTREGAS");
    FrameFPCB = marco("FrameFPCB", "BUSQUEDA DE FACTURAS ");
    Frame_Pedidos = marco("Frame_Pedidos", "BUSQUEDA DE PEDIDO");
    Frame_porcobrar = marco("Frame_porcobrar", "DATOS DEL CLIENTE - FACTURAS POR COBRAR");
    Frame_ProveedoreServicios = marco("Frame_ProveedoreServicios", "BUSQUEDA DEL PROVEEDOR DEL SERVICIO");
    auto *pc = new QGridLayout(Frame_porcobrar);
    pc->setContentsMargins(10, 22, 10, 10);
    Combo_CI2 = con(new QComboBox(Frame_porcobrar), QStringLiteral("Combo_CI2"));
    Combo_CI2->addItems({QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("J")});
    pc->addWidget(Combo_CI2, 0, 1);
    const char *datosPorCobrar[4] = {"C.I. ó RIF", "Nombre", "Dirección", "Teléfono"};
    for (int i = 0; i < 4; ++i) {
        Text_Datos_PorCobrar[i] = con(new QLineEdit(Frame_porcobrar), n("Text_Datos_PorCobrar", i));
        pc->addWidget(encabezado(QString::fromUtf8(datosPorCobrar[i]), Frame_porcobrar), i, 0);
        // Row 0 also holds the letter combo in column 1 and the customer button in column 3, so
        // its box takes column 2 alone. The other rows start their box in column 1 and span two
        // columns, which lines up the right edges.
        pc->addWidget(Text_Datos_PorCobrar[i], i, i == 0 ? 2 : 1, 1, i == 0 ? 1 : 2);
    }
    // the widths of the columns a customer is stored in (the key is the letter, "-" and the number)
    Text_Datos_PorCobrar[0]->setMaxLength(13);
    // A maximum length also cuts text set by the program, not just what is typed, so a longer
    // value loaded into one of these boxes loses its end.
    Text_Datos_PorCobrar[1]->setMaxLength(100);
    Text_Datos_PorCobrar[2]->setMaxLength(254);
    Text_Datos_PorCobrar[3]->setMaxLength(100);
    Image3 = con(new QToolButton(Frame_porcobrar), QStringLiteral("Image3"));
    Image3->setToolTip(QStringLiteral("Clientes"));
    Image3->setIcon(icono(QStyle::SP_DirHomeIcon));
    pc->addWidget(Image3, 0, 3);
    Text_fpc = con(new QLineEdit(Frame_porcobrar), QStringLiteral("Text_fpc"));
    pc->addWidget(encabezado(QStringLiteral("Anexar a Factura"), Frame_porcobrar), 4, 0);
    pc->addWidget(Text_fpc, 4, 1, 1, 2);
    botonctaporcobrar = con(new QPushButton(QStringLiteral("ACEPTAR"), Frame_porcobrar), QStringLiteral("botonctaporcobrar"));
    pc->addWidget(botonctaporcobrar, 5, 1, 1, 2);
    pc->setColumnStretch(2, 1);
    // Row 6 is empty and takes the spare height, which keeps the boxes together at the top of the
    // panel.
    pc->setRowStretch(6, 1);
    // the customer search floats over the panel's boxes while it is open
    Frame_BusquedaCliente2 =
        con(new QGroupBox(QStringLiteral("BUSQUEDA"), Frame_porcobrar), QStringLiteral("Frame_BusquedaCliente2"));
    // The search frame is a child of Frame_porcobrar but not part of its grid, so opening it does
    // not move the boxes beneath. This method gives it no position or size; its own grid arranges
    // just what is inside it.
    auto *bc2 = new QGridLayout(Frame_BusquedaCliente2);
    bc2->setContentsMargins(8, 20, 8, 8);
    BuscarPor2 = con(new QComboBox(Frame_BusquedaCliente2), QStringLiteral("BuscarPor2"));
    BuscarPor2->addItems({QStringLiteral("Cédula"), QStringLiteral("Nombre")});
    // The combo is not editable, so this selects the entry with exactly this text and does nothing
    // if there is none. Keep it equal to one of the items added above.
    BuscarPor2->setCurrentText(QStringLiteral("Cédula"));
    Palabra2 = con(new QLineEdit(Frame_BusquedaCliente2), QStringLiteral("Palabra2"));
    RejaConsulta2 = grillaDatos(Frame_BusquedaCliente2, QStringLiteral("RejaConsulta2"));
    modeloClientes2 = new ModeloRecordset(this);
    RejaConsulta2->setModel(modeloClientes2);
    Image4 = con(new QToolButton(Frame_BusquedaCliente2), QStringLiteral("Image4"));
    Image4->setToolTip(QStringLiteral("Atras"));
    Image4->setIcon(icono(QStyle::SP_ArrowBack));
    bc2->addWidget(encabezado(QStringLiteral("Buscar por"), Frame_BusquedaCliente2), 0, 0);
    bc2->addWidget(BuscarPor2, 0, 1);
    bc2->addWidget(encabezado(QStringLiteral(" Palabra clave"), Frame_BusquedaCliente2), 0, 2);
    bc2->addWidget(Palabra2, 0, 3);
    bc2->addWidget(Image4, 0, 4);
    bc2->addWidget(RejaConsulta2, 1, 0, 1, 5);
    bc2->setColumnStretch(3, 1);
    Frame_BusquedaCliente2->hide();
    Frame_opacar = con(new QFrame(Frame_principal), QStringLiteral("Frame_opacar"));
    Frame_opacar->hide();
}

void Form_venta::construirCobro()
{
    PanelCobro::Opciones opciones;
    // The caption is passed as a function rather than as a text, so the panel obtains it by
    // calling. The options are filled in before the panel is built because the constructor takes
    // them.
    opciones.textoAceptar = [] { return QStringLiteral("FACTURAR"); };
    opciones.vendedorEscrito = true;
    // The panel is given m_venta, the same member whose descuentoAplicado()
    // Label_Descuento_Click() checks before it applies a quantity discount.
    Frame_Cobro = new PanelCobro(m_venta, opciones, Frame_principal);
    PanelCobro *f = Frame_Cobro;
    Check1 = con(new QCheckBox(QStringLiteral("Retirar Producto"), f), QStringLiteral("Check1"));
    Check1->setChecked(true);
    f->colocar(PanelCobro::Lugar::Documento, Check1, 0);
    BtnRecibo = con(new QPushButton(QStringLiteral("Recibo"), f), QStringLiteral("BtnRecibo"));
    // A QLabel has no clicked signal of its own, so the click that leads to
    // Label_Descuento_Click() has to be caught from mouse events. The label starts hidden, and
    // that way to the discounts is closed until it is shown.
    Label_Descuento = con(new QLabel(QStringLiteral("D"), f), QStringLiteral("Label_Descuento"));
    Label_Descuento->setToolTip(QStringLiteral("Aplicar Descuento en Porcentaje"));
    Label_Descuento->hide();
    f->colocar(PanelCobro::Lugar::Botones, BtnRecibo, 2);
    f->colocar(PanelCobro::Lugar::Botones, Label_Descuento, 3);
    for (QPushButton *b : {f->botonNotaEntrega(), BtnRecibo, f->botonCerrar()})
        b->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid #0b5e86; border-radius: 5px;"
                                        "  padding: 6px 12px; font-weight: bold; color: #0b3d5c; }"
                                        "QPushButton:disabled { color: #8aa1b5; border-color: #9fb6c8; }"));
    // A starting place only: colocarMarcos() replaces it with the area of the product search.
    f->setGeometry(170, 40, 660, 680);
}

// Places the two floating panels that follow the window's size. No layout moves them, so this has
// to run again after Frame_principal changes size or the tier panel's texts change, and after the
// grid has given Frame_Busqueda its geometry.
void Form_venta::colocarMarcos()
{
    // the tier panel sits at the top right, over the line grid, while a product with tiers is in hand
    Frame_Mensaje->adjustSize();
    // The x position uses the panel's width, so the size must be adjusted first. In a frame 1280
    // wide, a panel of 300 goes to x = 966, which leaves 14 pixels at the right.
    Frame_Mensaje->move(Frame_principal->width() - Frame_Mensaje->width() - 14, 48);
    Frame_Mensaje->raise();
    // the checkout lies over the product search, wide enough for its tiles; the totals stay in sight
    const QRect busqueda = Frame_Busqueda->geometry();
    // At least 660 wide, but never past 10 pixels from the frame's right edge. With the search at
    // x = 178 and 500 wide in a frame of 1280, the limit is 1092 and the result 660; in a frame of
    // 800 the limit of 612 wins. Where the panel is wider than the search, it covers part of the
    // totals column.
    const int ancho = qMin(qMax(busqueda.width(), 660), Frame_principal->width() - busqueda.x() - 10);
    Frame_Cobro->setGeometry(busqueda.x(), busqueda.y(), ancho, busqueda.height());
}
