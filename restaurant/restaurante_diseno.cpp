// The controls of the restaurant sales window, placed where the waiters know them (the touch screen's
// layout is fixed: places and sizes are in twips, 15 to a pixel).
#include "core/controles.h"
#include "core/modelo_recordset.h"
#include "core/datos/lector_aparte.h"
#include "documentos/modelo_busqueda.h"
#include "documentos/modelo_lineas.h"
#include "documentos/panel_cobro.h"
#include "documentos/panel_entrada.h"
#include "restaurant/Form_Ventas_Restaurant.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using controles::tw;
// Converts left, top, width and height from twips one by one. Positions are relative to the parent
// widget: zona(1560, 840, 14055, 5085) gives x 104, y 56, width 937 and height 339 at 15 twips a
// pixel.
QRect zona(int izq, int arriba, int ancho, int alto) { return QRect(tw(izq), tw(arriba), tw(ancho), tw(alto)); }

// Names the widget and hands the same pointer back with its own type, so creating, naming and
// storing fit in one expression. The "#" rules of the style sheet in construir match these names,
// so a renamed widget loses its look without any error.
template <class T> T *con(T *w, const QString &nombre)
{
    w->setObjectName(nombre);
    return w;
}
// The form for control arrays appends the index, so ("Image_Producto", 5) is named
// "Image_Producto_5".
template <class T> T *con(T *w, const char *nombre, int i)
{
    w->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(i));
    return w;
}

// Builds a titled frame that opens over the others and starts hidden. The "sobrepuesto" property
// selects the style sheet rules that paint it opaque with the title inside; it is set before the
// frame is first shown because Qt does not restyle a widget by itself when a dynamic property
// changes later.
QGroupBox *marco(QWidget *padre, const char *nombre, const QString &titulo, const QRect &r)
{
    auto *g = con(new QGroupBox(titulo, padre), QString::fromLatin1(nombre));
    g->setGeometry(r);
    g->setProperty("sobrepuesto", true);
    g->hide();
    return g;
}

// A fixed caption, owned by its parent and left without an object name. The pointer is returned so
// a caller can still style it, as construirBusqueda does with "MESA".
QLabel *etiqueta(QWidget *padre, const QString &texto, const QRect &r)
{
    auto *l = new QLabel(texto, padre);
    l->setGeometry(r);
    return l;
}

// A table of the map: a round table with four chairs, in the colour of its state.
QPixmap dibujoMesa(const QColor &color)
{
    // 65 x 49 pixels, the size construirMesas gives each table button and its icon, so the drawing
    // fits without scaling.
    QPixmap px(tw(975), tw(735));
    // A new pixmap holds undefined pixels until it is filled; the transparent fill lets the map's
    // background show around the chairs.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // Outline, chairs and table top derive from the one colour passed in, so a further state needs
    // just another colour.
    p.setPen(QPen(color.darker(160), 2));
    p.setBrush(color.lighter(130));
    // The margin of 4 keeps the 2-pixel outline from being cut at the edge. It leaves a 57 x 41
    // area starting at (4, 4), and the chairs sit on the middle of its four sides.
    const QRectF r = QRectF(px.rect()).adjusted(4, 4, -4, -4);
    for (const QRectF &silla : {QRectF(r.center().x() - 8, r.top(), 16, 8), QRectF(r.center().x() - 8, r.bottom() - 8, 16, 8),
                                QRectF(r.left(), r.center().y() - 8, 8, 16), QRectF(r.right() - 8, r.center().y() - 8, 8, 16)})
        p.drawRoundedRect(silla, 2, 2);
    p.setBrush(color);
    // The ellipse starts at (14, 13) and is 37 x 23, just inside the chairs, whose inner edges are
    // at x 12 on the left and y 12 at the top.
    p.drawEllipse(r.adjusted(10, 9, -10, -9));
    return px;
}

// The icons come from the application's current style, so a QApplication must exist and their look
// follows the platform.
QIcon icono(QStyle::StandardPixmap sp) { return QApplication::style()->standardIcon(sp); }

// A swap frame: the current extra, the product it is swapped for, "Procesar" and "X".
void cambio(QWidget *padre, const char *actual, const char *nuevo, const char *procesar, const char *salir,
            QComboBox *&comboActual, QComboBox *&comboNuevo, QPushButton *&bProcesar, QPushButton *&bSalir)
{
    etiqueta(padre, QStringLiteral("Producto Actual"), zona(240, 480, 4000, 300));
    // The pointers are references to the window's members, so these assignments fill Combo_CA2 or
    // Combopc_actuales and their companions directly. The positions are fixed: the "X" ends at
    // 6360 twips, so a parent has to be wider than that, as both callers' frames are.
    comboActual = con(new QComboBox(padre), QString::fromLatin1(actual));
    comboNuevo = con(new QComboBox(padre), QString::fromLatin1(nuevo));
    etiqueta(padre, QStringLiteral("Producto por el cual se cambia"), zona(240, 1440, 4000, 300));
    comboActual->setGeometry(zona(240, 780, 5400, 420));
    comboNuevo->setGeometry(zona(240, 1740, 5400, 420));
    for (QComboBox *c : {comboActual, comboNuevo}) {
        // The swap code reads currentText and clears the box with setEditText, which acts on the
        // edit field of an editable combo. With NoInsert, pressing Enter does not add the typed
        // text to the list read from the products.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    bProcesar = con(new QPushButton(QStringLiteral("Procesar"), padre), QString::fromLatin1(procesar));
    bProcesar->setGeometry(zona(240, 2640, 1680, 600));
    bSalir = con(new QPushButton(QStringLiteral("X"), padre), QString::fromLatin1(salir));
    bSalir->setGeometry(zona(5880, 120, 480, 360));
}
}

// Builds the whole window once, in an order that matters: the menu and the main frame come first
// because the builders use them as parents, and the models come last because the grids they are
// attached to are made by those builders. Calling it twice would create a second set of widgets
// over the first and leave the members pointing at the new ones.
void Form_Ventas_Restaurant::construir()
{
    setWindowTitle(QStringLiteral("Ventas Restaurante"));
    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    resize(tw(15240), tw(10710));
    auto *raiz = new QVBoxLayout(this);
    // Without margins, the canvas starts at the window's left edge and directly below the menu,
    // which keeps the fixed positions exact.
    raiz->setContentsMargins(0, 0, 0, 0);
    construirMenu();
    // Giving the menu bar to the layout reserves its height, so position 0 on the canvas lies
    // under the menu and not behind it.
    raiz->setMenuBar(barraMenu);
    // The canvas stretches with the window, but its contents are placed by hand and do not move or
    // grow with it.
    auto *lienzo = new QWidget(this);
    raiz->addWidget(lienzo, 1);

    Frame_principal = con(new QFrame(lienzo), QStringLiteral("Frame_principal"));
    // at the top of the window, not 120 twips down: with the main window's status bar on a 1366 x 768
    // screen the map's last row of tables needs those pixels
    Frame_principal->setGeometry(zona(120, 0, 15800, 10815));
    // Set once on the main frame, the sheet also reaches descendants created later. Frame_PrevioPC
    // is a child of the window and not of this frame, so these rules do not apply to the preview
    // or its swap frame. Where two rules are equally specific the later one wins, so their order
    // counts: the "#Shape7 QLabel" colours have to come after those of "#Frame_Subtotales QLabel".
    Frame_principal->setStyleSheet(QStringLiteral(
        "QGroupBox { background: #f4f7fa; border: 1px solid #0b5e86; border-radius: 6px; margin-top: 14px; font-weight: bold;"
        "  color: #0b3d5c; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 1px 6px; background: #0b5e86; color: white;"
        "  border-radius: 3px; }"
        "QLineEdit { background: white; border: 1px solid #8aa1b5; border-radius: 3px; padding: 2px; }"
        "QLineEdit:focus { background: #ffff80; }"
        "QLineEdit:read-only { background: #f3f5f7; }"
        "QLineEdit:disabled { background: #e4e8ec; color: #6c7a86; }"
        "QHeaderView::section { background: #0b5e86; color: white; font-weight: bold; border: 0; padding: 3px; }"
        // frames shown over the others carry their title inside, so nothing behind them shows through
        "QGroupBox[sobrepuesto=\"true\"] { background: #f4f7fa; border: 2px solid #0b5e86; margin-top: 0; padding-top: 22px; }"
        "QGroupBox[sobrepuesto=\"true\"]::title { subcontrol-origin: padding; subcontrol-position: top left; left: 8px; top: "
        "4px; }"
        "#Frame_Botonera QToolButton { background: white; border: 1px solid #0b5e86; border-radius: 6px; }"
        "#Frame_Botonera QToolButton:disabled { background: #e4e8ec; border-color: #9fb6c8; }"
        "#Boton_Procesar { background: #2e9b4f; color: white; font-weight: bold; border: 1px solid #1d6b35; border-radius: 5px; }"
        "#Boton_Procesar:disabled { background: #a9cdb4; color: #eef6f0; }"
        "#Frame_Subtotales { background: #3a4450; border-radius: 6px; }"
        "#Frame_Subtotales QLabel { color: white; font-weight: bold; font-size: 12pt; }"
        "#Shape7, #Shape18 { background: black; border: 2px solid #2ee86b; border-radius: 4px; }"
        "#Shape7 QLabel, #Shape18 QLabel { color: #2ee86b; font-size: 15pt; }"
        "#Frame_bton_Numericos { background: #3a4450; border-radius: 6px; }"
        "#Frame_bton_Numericos QPushButton { background: white; font-size: 16pt; font-weight: bold; border-radius: 6px; }"
        "#Frame_Mensaje { background: #c0c0c0; }"
        "#Frame_Mensaje QLabel { background: #ffff00; color: #ff0000; font-weight: bold; padding: 1px 3px; }"
        "#Frame_Familias { background: #0b5e86; border-radius: 6px; }"
        "#Frame_Familias QLabel { background: white; color: #0b3d5c; font-size: 12pt; font-weight: bold; border-radius: 4px;"
        "  padding-left: 8px; }"
        "#Label_Titulo { background: transparent; color: white; }"
        "#Label_MesaS { background: black; color: #ffff00; font-size: 22pt; font-weight: bold; border-radius: 4px; }"
        "#Frame_Coccion QLabel, #Frame_TEntregas QLabel { background: white; border: 1px solid #0b5e86; border-radius: 5px;"
        "  font-size: 12pt; font-weight: bold; color: #0b3d5c; }"));

    Labelnameepresa[0] = con(new QLabel(Frame_principal), "Labelnameepresa", 0);
    Labelnameepresa[0]->setGeometry(zona(1560, 0, 9000, 480));
    Labelnameepresa[0]->setStyleSheet(QStringLiteral("color: #0b3d5c; font-size: 16pt; font-weight: bold;"));

    // Among siblings, the widget created later lies on top. The map is therefore built after the
    // search and line areas it covers, and the pop-up frames last, so they open over the map and
    // the checkout unless something is raised later.
    construirBotonera();
    construirBusqueda();
    construirLineas();
    construirCobro();
    construirMesas();
    construirMarcos();

    // the table's lines with their prices as the waiter charges them: IVA included, in cents
    modeloLineas = new ModeloLineasVenta(m_venta.venta(), {true, " SUBT. "}, this);
    // This is the grid's usual model. LlenarGrip_PC puts modeloComponentesLinea in its place to
    // show a dish's components, so code that reads a row of DataGrid1 has to know which of the two
    // is set.
    DataGrid1->setModel(modeloLineas);
    // Both component models belong to the window. A Qt view does not own its model, so replacing
    // the model of DataGrid1 destroys neither of them.
    modeloComponentesLinea = new ModeloRecordset(this);
    modeloComponentes = new ModeloRecordset(this);
    // The preview's grid is created by construirMarcos, so this line has to stay after that call.
    DataGrid4->setModel(modeloComponentes);
}

void Form_Ventas_Restaurant::construirMenu()
{
    barraMenu = con(new QMenuBar(this), QStringLiteral("barraMenu"));
    acciones_menu = con(barraMenu->addMenu(QStringLiteral("&Acciones")), QStringLiteral("acciones_menu"));
    // Makes one entry of a menu, with its object name and optional key. The texts go through
    // fromUtf8 because some carry accents. The entries appear in the order of the calls below,
    // separators included.
    const auto item = [this](QMenu *menu, const char *nombre, const char *texto, QKeySequence tecla = {}) {
        QAction *a = menu->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nombre));
        // Without a key argument the sequence is empty, and the entry is reached through the menu
        // alone, as with "Reporte Z".
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window as well ties its key to the window itself, so F2 or F6
        // does not depend on the menu bar being visible.
        addAction(a);
        return a;
    };
    nuevo_menu = item(acciones_menu, "nuevo_menu", "Nuevo", Qt::Key_F4);
    mesas_menu = item(acciones_menu, "mesas_menu", "Ver las Mesas", Qt::Key_F2);
    cobrar_menu = item(acciones_menu, "cobrar_menu", "Cobrar", Qt::Key_F6);
    mt_menu = item(acciones_menu, "mt_menu", "Modificación Tasa", Qt::Key_F8);
    cal_menu = item(acciones_menu, "cal_menu", "Calculadora", Qt::Key_F3);
    m_pormeso = item(acciones_menu, "m_pormeso", "Activar % de Mesonero");
    acciones_menu->addSeparator();
    vrp = item(acciones_menu, "vrp", "Verificar Conexion con la Impresora Fiscal");
    rptx = item(acciones_menu, "rptx", "Reporte X");
    rptz = item(acciones_menu, "rptz", "Reporte Z");
    fcajamenu = item(acciones_menu, "fcajamenu", "Apertura de Caja", Qt::Key_F9);
    // The submenu is made by addMenu, not by the helper, because it needs to be a menu that
    // further entries can be added to.
    otras_menu = con(acciones_menu->addMenu(QStringLiteral("Otras Opciones")), QStringLiteral("otras_menu"));
    dvf_menu = item(otras_menu, "dvf_menu", "Desactivar Ver Fotos");
    acciones_menu->addSeparator();
    salir_menu = item(acciones_menu, "salir_menu", "Salir");
}

void Form_Ventas_Restaurant::construirBotonera()
{
    Frame_Botonera = con(new QFrame(Frame_principal), QStringLiteral("Frame_Botonera"));
    Frame_Botonera->setGeometry(zona(0, 840, 1440, 9705));
    // Makes a button of the left strip at a given top. Buttons are 1080 high and the first four
    // tops are 1200 apart, which leaves a gap of 120: 1320 + 1080 = 2400, and the next starts at
    // 2520.
    const auto boton = [this](const char *nombre, const char *tip, QStyle::StandardPixmap sp, int arriba) {
        auto *b = con(new QToolButton(Frame_Botonera), QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(tip));
        b->setIcon(icono(sp));
        b->setIconSize(QSize(40, 40));
        b->setGeometry(zona(120, arriba, 1200, 1080));
        // A press on the strip leaves the focus in the box being typed into.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Frame_Precios = con(new QFrame(Frame_Botonera), QStringLiteral("Frame_Precios"));
    Frame_Precios->setGeometry(zona(60, 0, 1320, 2400));
    // Holds the addresses of the four members, so the loop can create the buttons by index and
    // still fill the separately named pointers.
    QToolButton **imagenes[4] = {&Image_p1, &Image_p2, &Image_p3, &Image_p4};
    for (int i = 0; i < 4; ++i) {
        auto *b = con(new QToolButton(Frame_Precios), QStringLiteral("Image_p%1").arg(i + 1));
        // The caption counts one lower than the name and the tooltip: Image_p1 reads "P" and means
        // "Precio 1", while Image_p2 reads "P1" and means "Precio 2".
        b->setText(i == 0 ? QStringLiteral("P") : QStringLiteral("P%1").arg(i));
        b->setToolTip(QStringLiteral("Precio %1").arg(i + 1));
        // Two columns by two rows, 600 apart. For i = 3 both offsets are 60 + 600 = 660, and the
        // button ends at 1200 inside the 1320-wide frame.
        b->setGeometry(zona(60 + (i % 2) * 600, 60 + (i / 2) * 600, 540, 540));
        b->setFocusPolicy(Qt::NoFocus);
        // The black border depends on the "marcado" property. Code that changes the property on a
        // visible button has to have the style applied again, or the old border stays.
        b->setStyleSheet(QStringLiteral("QToolButton { background: #fffbe6; font-weight: bold; border: 0; }"
                                        "QToolButton[marcado=\"true\"] { border: 1px solid black; }"));
        *imagenes[i] = b;
    }
    // The frame reaches down to 2400 and so overlaps Boton_Mesas, which starts at 1320. The table
    // button is created after it and therefore stays on top and clickable when the prices are
    // shown.
    Frame_Precios->hide();
    Boton_Mesas = boton("Boton_Mesas", "Mesas", QStyle::SP_DesktopIcon, 1320);
    boton_mm = boton("boton_mm", "Mover una mesa", QStyle::SP_ArrowRight, 2520);
    Boton_Cobrar = boton("Boton_Cobrar", "Cobrar", QStyle::SP_DialogApplyButton, 3720);
    Command12 = boton("Command12", "Anular Mesa", QStyle::SP_TrashIcon, 4920);
    Command2 = boton("Command2", "", QStyle::SP_DialogCloseButton, 8400);
    // Charging starts disabled and has to be enabled explicitly later.
    Boton_Cobrar->setEnabled(false);
}

// Builds the product search: the box with its result list on the left, the picture slots
// underneath, and the column with the table and product in hand on the right.
void Form_Ventas_Restaurant::construirBusqueda()
{
    Frame_Busqueda =
        con(new QGroupBox(QStringLiteral("Búsqueda del Producto"), Frame_principal), QStringLiteral("Frame_Busqueda"));
    Frame_Busqueda->setGeometry(zona(1560, 840, 14055, 5085));

    // the entry strip (documentos/panel_entrada.h): its search box over the list, the rest in the right column
    PanelEntrada::Opciones opciones;
    // The options are passed to the constructor, so they have to be complete before the panel is
    // created.
    opciones.columna = true;
    opciones.listarCualquierCambio = true;
    opciones.descripcionEnCadena = false;
    opciones.montos = true;
    m_entrada = new PanelEntrada(opciones, Frame_Busqueda);
    // The box shares its left edge and width with the list below it: it ends at 780 and the list
    // starts at 840.
    m_entrada->cajaBusqueda()->setGeometry(zona(120, 360, 8900, 420));
    DataGrid2 = grillaDatos(Frame_Busqueda, QStringLiteral("DataGrid2"), 26);
    DataGrid2->setGeometry(zona(120, 840, 8900, 2760));
    modeloBusqueda = new ModeloBusqueda(this);
    lectorBusqueda = new LectorAparte(this);
    // The model gets its background reader before the grid is attached, so the view does not meet
    // a model that is only half set up.
    modeloBusqueda->leerPaginasAparte(lectorBusqueda);
    DataGrid2->setModel(modeloBusqueda);

    // Creates 33 picture slots in two blocks: 0 to 23 in four rows of six, and 24 to 32 in a block
    // of three by three at the right, under the entry column.
    for (int i = 0; i < 33; ++i) {
        static constexpr int kFilas[4] = {3720, 5160, 6720, 8160};
        // Slot 13 falls in column 1 of row 2, at 1560, 6720. Slot 28 is the fifth of the right
        // block, column 1 at 11160, and its row index 1 + 4 / 3 = 2 gives 6720 too. The right
        // block starts on the second row. With the frame's height of 5085 just the first row is in
        // view; rows from 5160 down are clipped until the frame is made taller.
        const int izq = i < 24 ? 120 + (i % 6) * 1440 : 9720 + ((i - 24) % 3) * 1440;
        const int arriba = i < 24 ? kFilas[i / 6] : kFilas[1 + (i - 24) / 3];
        auto *b = con(new QToolButton(Frame_Busqueda), "Image_Producto", i);
        b->setGeometry(zona(izq, arriba, 1335, 1095));
        // Takes the size just set, so it has to follow setGeometry; otherwise the icon would get
        // the button's default size.
        b->setIconSize(b->size());
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        Image_Producto[i] = b;
        auto *l = con(new QLabel(Frame_Busqueda), "Label_Foto", i);
        // The caption starts one pixel inside the picture's lower edge and, being created later,
        // is drawn over it. In the first row it ends at 3720 + 1080 + 255 = 5055, just within the
        // frame.
        l->setGeometry(zona(izq, arriba + 1080, 1335, 255));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("font-size: 7pt;"));
        // a caption shows with its picture: an empty slot below the frame's edge leaves nothing there
        l->hide();
        Label_Foto[i] = l;
    }
    Image5 = con(new QToolButton(Frame_Busqueda), QStringLiteral("Image5"));
    Image5->setToolTip(QStringLiteral("Ver todos los productos"));
    Image5->setGeometry(zona(9000, 4080, 360, 360));
    Image5->hide();
    // Tab goes from the search box through the list before it reaches the strip
    QWidget::setTabOrder(m_entrada->cajaBusqueda(), DataGrid2);
    // Each setTabOrder call links one pair, so the chain has to be built from front to back: box
    // to list, then list to Image5.
    QWidget::setTabOrder(DataGrid2, Image5);

    // the right column: the table in hand, then the product in hand and "Procesar"
    etiqueta(Frame_Busqueda, QStringLiteral("MESA"), zona(9240, 360, 1200, 420))
        ->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Label_MesaS = con(new QLabel(Frame_Busqueda), QStringLiteral("Label_MesaS"));
    Label_MesaS->setGeometry(zona(10440, 300, 1500, 540));
    Label_MesaS->setAlignment(Qt::AlignCenter);
    // Only the position is set: the panel goes under the table number, which ends at 840, and its
    // size is left alone.
    m_entrada->move(tw(9240), tw(900));
}

// Builds the lower half: the table's lines with their tool buttons, and on the right the totals,
// over which the keypad opens. The left edge and width match those of Frame_Busqueda, whose bottom
// lies 60 twips above this frame.
void Form_Ventas_Restaurant::construirLineas()
{
    A = con(new QFrame(Frame_principal), QStringLiteral("A"));
    A->setGeometry(zona(1560, 5985, 14055, 4560));
    DataGrid1 = grillaDatos(A, QStringLiteral("DataGrid1"), 26);
    // The full width ends at 8955, just short of Boton_CambioCompuesto at 8995. LlenarGrip_PC
    // narrows the grid to 7575 for the component view, so returning to the lines has to restore
    // this width.
    DataGrid1->setGeometry(zona(600, 360, 8355, 3975));
    const auto boton = [this](const char *nombre, const char *tip, QStyle::StandardPixmap sp, int izq, int arriba) {
        auto *b = con(new QToolButton(A), QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(tip));
        b->setIcon(icono(sp));
        b->setGeometry(zona(izq, arriba, 480, 480));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    BtnEliminarItem =
        boton("BtnEliminarItem", "Borrar Item y devuelve la cantidad al inventario", QStyle::SP_DialogDiscardButton, 60, 360);
    BtnVeragrupados = boton("BtnVeragrupados", "Ver productos agrupados", QStyle::SP_FileDialogListView, 60, 960);
    Btn_VerDetallado = boton("Btn_VerDetallado", "Ver productos detallados", QStyle::SP_FileDialogDetailedView, 60, 1560);
    BtonEliminarMerma =
        boton("BtonEliminarMerma", "Elimina el item y lo agrega a la merma de inventario", QStyle::SP_TrashIcon, 60, 2160);
    Bton_verCompuesto =
        boton("Bton_verCompuesto", "Ver los item de un producto compuesto", QStyle::SP_FileDialogContentsView, 60, 2760);
    Boton_CambioCompuesto =
        boton("Boton_CambioCompuesto", "Cambiar un Item de un Producto Compuesto", QStyle::SP_BrowserReload, 8995, 360);
    Bton_verCompuesto->hide();
    // The swap button is shown by LlenarGrip_PC, which at the same time hides the two delete
    // buttons, since the component rows are not lines that can be deleted.
    Boton_CambioCompuesto->hide();

    Frame_Subtotales = con(new QFrame(A), QStringLiteral("Frame_Subtotales"));
    Frame_Subtotales->setGeometry(zona(9120, 240, 4815, 4095));
    // Eight captions are created hidden, and those with a place are then shown one by one: 1, 2
    // and 6 from the table below, 3 and 7 inside the two total boxes. 0, 4 and 5 stay hidden here
    // but are valid pointers.
    for (int i = 0; i < 8; ++i) {
        Label10[i] = con(new QLabel(Frame_Subtotales), "Label10", i);
        Label10[i]->hide();
    }
    // Right alignment keeps the digits of the amounts in line, one above the other.
    const auto cifra = [this](const char *nombre, QWidget *padre, const QRect &r) {
        auto *l = con(new QLabel(padre), QString::fromLatin1(nombre));
        l->setGeometry(r);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const struct {
        int indice;
        const char *texto;
        int arriba;
    } titulos[] = {{1, "SUBTOTAL:", 120}, {2, "IVA:", 720}, {6, "% MESONERO:", 1320}};
    for (const auto &t : titulos) {
        Label10[t.indice]->setText(QString::fromUtf8(t.texto));
        Label10[t.indice]->setGeometry(zona(120, t.arriba, 2200, 480));
        Label10[t.indice]->show();
    }
    label_subtotal = cifra("label_subtotal", Frame_Subtotales, zona(2340, 120, 2340, 480));
    Label_iva = cifra("Label_iva", Frame_Subtotales, zona(2340, 720, 2340, 480));
    Label_porm = cifra("Label_porm", Frame_Subtotales, zona(2340, 1320, 2340, 480));
    Shape7 = con(new QFrame(Frame_Subtotales), QStringLiteral("Shape7"));
    Shape7->setGeometry(zona(60, 1920, 4695, 960));
    // Moving a label to another parent hides it and resets its position, so the geometry and
    // show() have to come afterwards. Inside Shape7 it also takes on the green colour and larger
    // type of that box.
    Label10[3]->setParent(Shape7);
    Label10[3]->setText(QStringLiteral("TOTAL:"));
    Label10[3]->setGeometry(zona(60, 120, 1500, 720));
    Label10[3]->show();
    Label_Total = cifra("Label_Total", Shape7, zona(1500, 120, 3075, 720));
    Shape18 = con(new QFrame(Frame_Subtotales), QStringLiteral("Shape18"));
    Shape18->setGeometry(zona(60, 3000, 4695, 960));
    Label10[7]->setParent(Shape18);
    Label10[7]->setText(QStringLiteral("TOTAL $:"));
    Label10[7]->setGeometry(zona(60, 120, 1500, 720));
    Label10[7]->show();
    Label_totalDivisa = cifra("Label_totalDivisa", Shape18, zona(1500, 120, 3075, 720));

    Frame_bton_Numericos = con(new QFrame(A), QStringLiteral("Frame_bton_Numericos"));
    // The keypad covers the area of Frame_Subtotales completely and is created after it, so the
    // totals are out of sight while it is shown.
    Frame_bton_Numericos->setGeometry(zona(9120, 0, 4815, 4500));
    const int ancho = 1500, alto = 1020;
    for (int d = 0; d < 10; ++d) {
        auto *b = con(new QPushButton(QString::number(d), Frame_bton_Numericos), "Bton_numerico", d);
        // Digit 5 has position 4, so column 1, row 1, at 1620, 1140. Digit 0 gets position 10, so
        // column 1 of row 3, at 1620, 3300; position 9 would have put it at the left, where
        // "Limpiar" goes.
        const int pos = d == 0 ? 10 : d - 1; // 1 to 9 in three rows, 0 under them in the middle
        b->setGeometry(zona(60 + (pos % 3) * (ancho + 60), 60 + (pos / 3) * (alto + 60), ancho, alto));
        b->setFocusPolicy(Qt::NoFocus);
        Bton_numerico[d] = b;
    }
    Bton_Limpiar = con(new QPushButton(QStringLiteral("Limpiar"), Frame_bton_Numericos), QStringLiteral("Bton_Limpiar"));
    // "Limpiar" and "Aceptar" fill columns 0 and 2 of the last row, on either side of the 0, using
    // the same step as the digits.
    Bton_Limpiar->setGeometry(zona(60, 60 + 3 * (alto + 60), ancho, alto));
    Bton_Ok = con(new QPushButton(QStringLiteral("Aceptar"), Frame_bton_Numericos), QStringLiteral("Bton_Ok"));
    Bton_Ok->setGeometry(zona(60 + 2 * (ancho + 60), 60 + 3 * (alto + 60), ancho, alto));
    for (QPushButton *b : {Bton_Limpiar, Bton_Ok}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    }
    Frame_bton_Numericos->hide();

    Frame_cambiopc = con(new QGroupBox(QStringLiteral("Frame5"), A), QStringLiteral("Frame_cambiopc"));
    Frame_cambiopc->setAutoFillBackground(true);
    Frame_cambiopc->setProperty("sobrepuesto", true);
    // The same rectangle as DataGrid1, so the swap frame covers the component list while it is
    // open.
    Frame_cambiopc->setGeometry(zona(600, 360, 8355, 3975));
    // The table's own pair of boxes. cambiar tells this frame from the preview by comparing the
    // first box with Combo_CA2, so the two pairs must not be shared or exchanged.
    cambio(Frame_cambiopc, "Combopc_actuales", "Combo_ProductoCambio", "BtnCambioPrevio2", "btn_salirpoccambios",
           Combopc_actuales, Combo_ProductoCambio, BtnCambioPrevio2, btn_salirpoccambios);
    Frame_cambiopc->hide();
}

// Builds the map with its 84 table positions. The frame spans from the top of the search area to
// the bottom of the lines (840 + 9705 = 10545), so both are covered while the map is open.
void Form_Ventas_Restaurant::construirMesas()
{
    Frame_Mesas = con(new QGroupBox(QStringLiteral("Mesas"), Frame_principal), QStringLiteral("Frame_Mesas"));
    Frame_Mesas->setProperty("sobrepuesto", true);
    Frame_Mesas->setStyleSheet(QStringLiteral("#Frame_Mesas { background: white; }"));
    Frame_Mesas->setGeometry(zona(1560, 840, 14055, 9705));
    // These two labels stay hidden here and serve as a store for the finished drawings, free table
    // in green and occupied in red, so the picture need not be drawn again for each button.
    ImageDisponible = con(new QLabel(Frame_Mesas), QStringLiteral("ImageDisponible"));
    ImageDisponible->setPixmap(dibujoMesa(QColor(0x2E, 0xB8, 0x4F)));
    ImageDisponible->hide();
    ImageNoDisponible = con(new QLabel(Frame_Mesas), QStringLiteral("ImageNoDisponible"));
    ImageNoDisponible->setPixmap(dibujoMesa(QColor(0xC8, 0x2A, 0x2A)));
    ImageNoDisponible->hide();
    Label12 = con(new QLabel(QStringLiteral("Barra"), Frame_Mesas), QStringLiteral("Label12"));
    Label12->setGeometry(zona(11160, 120, 2055, 240));
    Label12->setAlignment(Qt::AlignCenter);
    const int filas[7] = {360, 1680, 2880, 4200, 5640, 7080, 8400};
    for (int k = 0; k < 84; ++k) {
        // Indexes below 70 form seven rows of ten; 70 to 83 are the bar, two columns of seven.
        // Index 37 falls in row 3, column 7, at 7680, 4200. Index 80 gives row (80 - 70) % 7 = 3
        // in the second bar column, at 12240, 4200.
        const int fila = k < 70 ? k / 10 : (k - 70) % 7;
        const int izq = k < 70 ? 120 + (k % 10) * 1080 : (k < 77 ? 11160 : 12240);
        auto *img = con(new QToolButton(Frame_Mesas), "Img_Mesa", k);
        img->setGeometry(zona(izq, filas[fila], 975, 735));
        img->setIconSize(img->size());
        img->setAutoRaise(true);
        img->setFocusPolicy(Qt::NoFocus);
        Img_Mesa[k] = img;
        auto *l = con(new QLabel(Frame_Mesas), "Label_Mesa", k);
        // The number plate is centred on the lower edge of the picture: 240 + 495 / 2 is half of
        // the button's 975. It is created after the button and so lies over it.
        l->setGeometry(zona(izq + 240, filas[fila] + 600, 495, 255));
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background: #00ff00; color: black; font-weight: bold;"));
        // A QLabel has no clicked signal, and the plate covers part of the button, so the window
        // watches the plate's events itself.
        l->installEventFilter(this);
        Label_Mesa[k] = l;
    }
    Frame_Mesas->hide();
}

// Builds the frames that open over the rest: message, families, cooking, delivery type, rate,
// moving and cancelling, and finally the components preview. They all start hidden, and their
// contents come and go with them.
void Form_Ventas_Restaurant::construirMarcos()
{
    Frame_Mensaje = con(new QFrame(Frame_principal), QStringLiteral("Frame_Mensaje"));
    Frame_Mensaje->setGeometry(zona(5760, 3540, 5640, 1320));
    // Each row lists the label indexes of one line from left to right, since the array is not
    // numbered in screen order. Index 6 has no place in the table, so no label is made for it
    // here.
    const int filas[4][3] = {{0, 9, 3}, {1, 10, 4}, {2, 11, 5}, {7, 12, 8}};
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 3; ++c) {
            const int i = filas[f][c];
            Label_promocion[i] = con(new QLabel(Frame_Mensaje), "Label_promocion", i);
            // The columns start at 60, 2700 and 4620 with widths of 2580, 1860 and 960, which
            // leaves 60 between them. The last row ends at 60 + 900 + 270 = 1230, inside the
            // frame's 1320.
            Label_promocion[i]->setGeometry(zona(60
                                                     + (c == 0       ? 0
                                                            : c == 1 ? 2640
                                                                     : 4560),
                                                 60 + f * 300,
                                                 c == 0       ? 2580
                                                     : c == 1 ? 1860
                                                              : 960,
                                                 270));
        }
    Frame_Mensaje->hide();

    Frame_Familias = con(new QFrame(Frame_principal), QStringLiteral("Frame_Familias"));
    Frame_Familias->setGeometry(zona(11280, 120, 4455, 10695));
    Label_Titulo = con(new QLabel(QStringLiteral("FAMILIAS"), Frame_Familias), QStringLiteral("Label_Titulo"));
    Label_Titulo->setGeometry(zona(120, 60, 1800, 360));
    BotonmenosCategorias = con(new QPushButton(QStringLiteral("<"), Frame_Familias), QStringLiteral("BotonmenosCategorias"));
    BotonmenosCategorias->setGeometry(zona(2040, 60, 720, 360));
    BotonmasCategorias = con(new QPushButton(QStringLiteral(">"), Frame_Familias), QStringLiteral("BotonmasCategorias"));
    BotonmasCategorias->setGeometry(zona(2880, 60, 720, 360));
    // paging the families leaves the search box in hand, as picking one does
    BotonmenosCategorias->setFocusPolicy(Qt::NoFocus);
    BotonmasCategorias->setFocusPolicy(Qt::NoFocus);
    Command18 = con(new QPushButton(QStringLiteral("X"), Frame_Familias), QStringLiteral("Command18"));
    Command18->setGeometry(zona(3720, 60, 600, 360));
    for (int i = 0; i < 17; ++i) {
        LabeFamilias[i] = con(new QLabel(Frame_Familias), "LabeFamilias", i);
        // Seventeen families make one page. The last starts at 480 + 16 * 600 = 10080 and ends at
        // 10575 in a frame 10695 high, so there is no room for another at this spacing.
        LabeFamilias[i]->setGeometry(zona(120, 480 + i * 600, 4215, 495));
        LabeFamilias[i]->installEventFilter(this);
    }
    Frame_Familias->hide();

    Frame_Coccion =
        marco(Frame_principal, "Frame_Coccion", QStringLiteral("Selecciones el tipo de Cocción"), zona(5400, 2400, 4935, 4935));
    for (int i = 0; i < 6; ++i) {
        Text_Coccion[i] = con(new QLabel(Frame_Coccion), "Text_Coccion", i);
        Text_Coccion[i]->setGeometry(zona(240, 480 + i * 720, 4455, 600));
        Text_Coccion[i]->setAlignment(Qt::AlignCenter);
        // The choices are plain labels, so a touch on one reaches the window through its event
        // filter, as with the families and the delivery types.
        Text_Coccion[i]->installEventFilter(this);
    }
    cancelarCoccion = con(new QPushButton(QStringLiteral("X"), Frame_Coccion), QStringLiteral("cancelarCoccion"));
    cancelarCoccion->setGeometry(zona(4335, 60, 480, 360));
    cancelarCoccion->setToolTip(QStringLiteral("Cancelar el pedido (Esc)"));
    Frame_TEntregas =
        marco(Frame_principal, "Frame_TEntregas", QStringLiteral("Seleccione el tipo de entrega"), zona(5400, 4200, 4815, 2895));
    for (int i = 0; i < 3; ++i) {
        Text_tpe[i] = con(new QLabel(Frame_TEntregas), "Text_tpe", i);
        Text_tpe[i]->setGeometry(zona(240, 480 + i * 780, 4335, 660));
        Text_tpe[i]->setAlignment(Qt::AlignCenter);
        Text_tpe[i]->installEventFilter(this);
    }
    cancelarEntrega = con(new QPushButton(QStringLiteral("X"), Frame_TEntregas), QStringLiteral("cancelarEntrega"));
    cancelarEntrega->setGeometry(zona(4215, 60, 480, 360));
    cancelarEntrega->setToolTip(QStringLiteral("Cancelar el pedido (Esc)"));

    Frame3 = marco(Frame_principal, "Frame3", QStringLiteral("MODIFICAR TASA"), zona(3480, 2400, 5055, 2175));
    Text_Tasa = con(new QLineEdit(Frame3), QStringLiteral("Text_Tasa"));
    Text_Tasa->setGeometry(zona(240, 600, 3960, 480));
    Text_Tasa->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    Command5 = con(new QPushButton(QStringLiteral("X"), Frame3), QStringLiteral("Command5"));
    Command5->setGeometry(zona(4320, 600, 480, 480));
    label_tooltip2 = con(new QLabel(Frame3), QStringLiteral("label_tooltip2"));
    label_tooltip2->setGeometry(zona(240, 1320, 4560, 480));
    label_tooltip2->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #0b5e86;"));
    // Hidden on its own account, so it does not appear when Frame3 is shown; it needs its own
    // show().
    label_tooltip2->hide();

    // the frames of moving and cancelling tables; their boxes are typed into by the keypad
    Frame_MM = marco(Frame_principal, "Frame_MM", QStringLiteral("MOVER MESA"), zona(4440, 1080, 6975, 3735));
    Frame_EM = marco(Frame_principal, "Frame_EM", QStringLiteral("ELIMINAR MESA"), zona(5280, 2160, 5775, 3615));
    Frame_EliminarItem =
        marco(Frame_principal, "Frame_EliminarItem", QStringLiteral("ELIMINAR ITEM"), zona(5280, 2160, 5295, 4335));
    // Makes one caption and one box for each title and stores the boxes from t[0] on, so the list
    // must not be longer than the member array behind it. Rows are 720 apart: 480, 1200, 1920.
    const auto cajas = [](QGroupBox *g, const char *nombre, QLineEdit **t, const QStringList &titulos) {
        for (int i = 0; i < titulos.size(); ++i) {
            etiqueta(g, titulos[i], zona(240, 480 + i * 720, 1200, 420));
            t[i] = con(new QLineEdit(g), nombre, i);
            t[i]->setGeometry(zona(1440, 480 + i * 720, 2640, 420));
            t[i]->setStyleSheet(QStringLiteral("font-size: 12pt;"));
        }
    };
    // Placed from the frame's right edge, so the frame needs its final width first, which marco
    // has already set. For Frame_MM, 465 pixels wide, the button starts at 425 and leaves 8 pixels
    // free.
    const auto botonX = [](QGroupBox *g, const char *nombre) {
        auto *b = con(new QPushButton(QStringLiteral("X"), g), QString::fromLatin1(nombre));
        b->setGeometry(QRect(g->width() - tw(600), tw(120), tw(480), tw(360)));
        return b;
    };
    // Also measured from the right edge, with a margin of 240 twips. It takes no focus, so the box
    // that was being filled stays the target of the keyboard it stands for.
    const auto teclado = [](QGroupBox *g, const char *nombre, int arriba) {
        auto *b = con(new QToolButton(g), QString::fromLatin1(nombre));
        b->setIcon(icono(QStyle::SP_ComputerIcon));
        b->setIconSize(QSize(32, 32));
        b->setToolTip(QStringLiteral("Teclado"));
        b->setGeometry(QRect(g->width() - tw(960), tw(arriba), tw(720), tw(720)));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    cajas(Frame_MM, "Text_mm", Text_mm, {QStringLiteral("Origen"), QStringLiteral("Destino")});
    // The cashier and room rows continue the spacing of the two boxes above, at 1920 and 2640;
    // they are added by hand because they are combos.
    etiqueta(Frame_MM, QStringLiteral("Cajero"), zona(240, 1920, 1200, 420));
    Combo_Cajero = con(new QComboBox(Frame_MM), QStringLiteral("Combo_Cajero"));
    Combo_Cajero->setEditable(true);
    Combo_Cajero->setGeometry(zona(1440, 1920, 2640, 420));
    etiqueta(Frame_MM, QStringLiteral("Sala"), zona(240, 2640, 1200, 420));
    Combo_Sala = con(new QComboBox(Frame_MM), QStringLiteral("Combo_Sala"));
    Combo_Sala->setEditable(true);
    Combo_Sala->setGeometry(zona(1440, 2640, 1320, 420));
    Command15 = con(new QPushButton(QStringLiteral("Mover"), Frame_MM), QStringLiteral("Command15"));
    Command15->setGeometry(zona(4920, 2640, 1680, 600));
    Command16 = botonX(Frame_MM, "Command16");
    Image9 = teclado(Frame_MM, "Image9", 720);

    // The order of the titles fixes the indexes: 0 is the table, 1 the user, 2 the password. In
    // Text_D3 there is no table, so user and password are 0 and 1. The masking below relies on
    // both orders.
    cajas(Frame_EM, "Text_D2", Text_D2, {QStringLiteral("Mesa"), QStringLiteral("Usuario"), QStringLiteral("Clave")});
    Command3 = con(new QPushButton(QStringLiteral("Anular"), Frame_EM), QStringLiteral("Command3"));
    Command3->setGeometry(zona(3720, 2760, 1680, 600));
    Command9 = botonX(Frame_EM, "Command9");
    Image10 = teclado(Frame_EM, "Image10", 720);

    cajas(Frame_EliminarItem, "Text_D3", Text_D3, {QStringLiteral("Usuario"), QStringLiteral("Clave")});
    Command11 = con(new QPushButton(QStringLiteral("Anular"), Frame_EliminarItem), QStringLiteral("Command11"));
    Command11->setGeometry(zona(3240, 2160, 1680, 600));
    Command13 = botonX(Frame_EliminarItem, "Command13");
    // whoever stands behind the waiter sees no login either
    for (QLineEdit *t : {Text_D2[1], Text_D2[2], Text_D3[0], Text_D3[1]})
        t->setEchoMode(QLineEdit::Password);

    // the components preview, over everything; its swap frame inside it
    Frame_PrevioPC = con(new QFrame(this), QStringLiteral("Frame_PrevioPC"));
    Frame_PrevioPC->setFrameShape(QFrame::Box);
    // The frame lies outside the main frame's style sheet, so it needs its own background fill to
    // hide what is behind it.
    Frame_PrevioPC->setAutoFillBackground(true);
    // Only the width lasts: abrirPrevio centres the frame in the window and sets its top and
    // height each time it opens. Being a child of the window, it is measured from the window's top
    // edge, menu included.
    Frame_PrevioPC->setGeometry(zona(1560, 3720, 7815, 5775));
    Label26 = con(new QLabel(QStringLiteral("Producto Actual"), Frame_PrevioPC), QStringLiteral("Label26"));
    Label26->setGeometry(zona(240, 120, 6400, 420));
    Label26->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: #0b3d5c;"));
    Image6 = con(new QToolButton(Frame_PrevioPC), QStringLiteral("Image6"));
    Image6->setToolTip(QStringLiteral("Cambiar un Item de un Producto Compuesto"));
    Image6->setIcon(icono(QStyle::SP_BrowserReload));
    Image6->setGeometry(zona(6960, 60, 600, 480));
    Image6->setFocusPolicy(Qt::NoFocus);
    DataGrid4 = grillaDatos(Frame_PrevioPC, QStringLiteral("DataGrid4"), 26);
    DataGrid4->setGeometry(zona(240, 600, 7335, 4200));
    Command24 = con(new QPushButton(QStringLiteral("Procesar"), Frame_PrevioPC), QStringLiteral("Command24"));
    Command24->setGeometry(zona(5880, 4920, 1695, 600));
    Frame_PrevioPC2 = con(new QGroupBox(QStringLiteral("Frame5"), Frame_PrevioPC), QStringLiteral("Frame_PrevioPC2"));
    Frame_PrevioPC2->setAutoFillBackground(true);
    // Same corner and width as DataGrid4 but taller, so the component list is covered while a swap
    // is chosen.
    Frame_PrevioPC2->setGeometry(zona(240, 600, 7335, 4455));
    // Here the "X" is Command27, which conectarCompuestos connects to hide this frame, leaving the
    // preview itself open.
    cambio(Frame_PrevioPC2, "Combo_CA2", "Combo_ProductosCambio2", "BtnCambioPrevio", "Command27", Combo_CA2,
           Combo_ProductosCambio2, BtnCambioPrevio, Command27);
    // The inner frame is hidden separately, so opening the preview does not bring it along;
    // Image6_Click shows it.
    Frame_PrevioPC2->hide();
    Frame_PrevioPC->hide();
}

// Creates the checkout panel and adds this window's own controls to it: the keyboard button, the
// ticket switch, the account cut, the keypad and the letter keyboard. The panel has to exist
// first, because colocar and the parents below depend on it.
void Form_Ventas_Restaurant::construirCobro()
{
    // The checkout covers the whole window while it is open (Cobrar_Frame places it); the waiters type
    // on its keypad and its letter keyboard.
    PanelCobro::Opciones opciones;
    opciones.telefonosCompletos = false;
    opciones.conFecha = false;
    // A function and not a fixed text, so the caption can follow the window's state. It captures
    // the window, which is safe to call because the panel is a descendant and is destroyed with
    // it.
    opciones.textoAceptar = [this] { return textoBotonAceptar(); };
    Frame_Cobro = new PanelCobro(m_venta, opciones, Frame_principal);
    Frame_Cobro->setGeometry(zona(0, 0, 15800, 10700));
    PanelCobro *f = Frame_Cobro;
    // this window's design names these controls apart from the shop's
    using C = PanelCobro::Control;
    const std::pair<C, const char *> nombres[] = {
        {C::DatosCliente, "Text_datos"}, {C::NotaEntrega, "Command10"}, {C::Cerrar, "Command8"}, {C::AceptarBanco, "Command4"},
        {C::AceptarZelle, "Command6"},   {C::Clientes, "Image4"},       {C::Vendedor, "Image1"}, {C::CerrarVendedor, "Command1"}};
    for (const auto &[control, nombre] : nombres)
        f->nombrar(control, QString::fromLatin1(nombre));
    f->botonFacturar()->setMinimumHeight(tw(900));
    f->botonNotaEntrega()->setMinimumHeight(tw(900));
    // Shared by the keypad and the letter keyboard: the QFrame rule paints the dark plate and the
    // QPushButton rule its keys.
    const QString teclas = QStringLiteral("QPushButton { background: white; font-size: 14pt; font-weight: bold;"
                                          "  border: 1px solid #0b5e86; border-radius: 6px; }"
                                          "QFrame { background: #3a4450; border-radius: 6px; }");
    const QString verde = QStringLiteral("QPushButton { background: #2e9b4f; color: white; font-weight: bold; font-size: 12pt;"
                                         "  border: 1px solid #1d6b35; border-radius: 5px; padding: 6px 12px; }"
                                         "QPushButton:disabled { background: #a9cdb4; color: #eef6f0; }");
    f->botonNotaEntrega()->setStyleSheet(verde);

    Image11 = con(new QToolButton(f), QStringLiteral("Image11"));
    Image11->setToolTip(QStringLiteral("Teclado"));
    Image11->setIcon(icono(QStyle::SP_FileDialogDetailedView));
    Image11->setAutoRaise(true);
    Image11->setFocusPolicy(Qt::NoFocus);
    f->colocar(PanelCobro::Lugar::Imagenes, Image11, 1);

    // the delivery note's ticket switch, beside NE; it keeps its state from one table to the next
    Check3 = con(new QCheckBox(f), QStringLiteral("Check3"));
    Check3->setToolTip(QStringLiteral("Imprimir el ticket de la nota de entrega"));
    Command7 = con(new QPushButton(QStringLiteral("CORTE DE CTA"), f), QStringLiteral("Command7"));
    Command7->setToolTip(QStringLiteral("CORTE DE CUENTA"));
    Command7->setMinimumHeight(tw(900));
    Command7->setStyleSheet(verde);
    f->colocar(PanelCobro::Lugar::Botones, Check3, 1);
    f->colocar(PanelCobro::Lugar::Botones, Command7, 3);

    // the keypad, always in sight beside the boxes it types into
    Frame4 = con(new QFrame(f), QStringLiteral("Frame4"));
    Frame4->setStyleSheet(teclas);
    // The keys inside are placed by hand, so the size is fixed to keep the panel from squeezing or
    // stretching the plate around them. The last row ends at 3720 + 840 = 4560 of 4680.
    Frame4->setFixedSize(tw(3720), tw(4680));
    for (int k = 0; k < 11; ++k) {
        Bton_numerico2[k] = con(new QPushButton(k == 10 ? QStringLiteral(",") : QString::number(k), Frame4), "Bton_numerico2", k);
        // 7 8 9 / 4 5 6 / 1 2 3 / 0 ,
        const int fila = k == 0 || k == 10 ? 3 : 2 - (k - 1) / 3;
        // Rows count down from the top while digits count up: 5 gives row 2 - 4 / 3 = 1 and column
        // 1, at 1320, 1020, and 7 lands in row 0, column 0. The 0 and the comma are set apart
        // because the formula does not cover them.
        const int col = k == 0 ? 0 : k == 10 ? 1 : (k - 1) % 3;
        Bton_numerico2[k]->setGeometry(zona(120 + col * 1200, 120 + fila * 900, 1140, 840));
        Bton_numerico2[k]->setFocusPolicy(Qt::NoFocus);
    }
    Command17 = con(new QPushButton(QStringLiteral("Limpiar"), Frame4), QStringLiteral("Command17"));
    // Takes the free third column beside the 0 and the comma: 120 + 2 * 1200 = 2520 and 120 + 3 *
    // 900 = 2820.
    Command17->setGeometry(zona(2520, 2820, 1140, 840));
    Command19 = con(new QPushButton(QStringLiteral("Aceptar"), Frame4), QStringLiteral("Command19"));
    // Spans the three columns: two steps of 1200 plus one key of 1140 make 3540.
    Command19->setGeometry(zona(120, 3720, 3540, 840));
    for (QPushButton *b : {Command17, Command19})
        b->setFocusPolicy(Qt::NoFocus);
    // the keypad's digits are large; its word is set smaller so it fits its key
    Command17->setStyleSheet(QStringLiteral("QPushButton { background: white; font-size: 10pt; font-weight: bold;"
                                            "  border: 1px solid #0b5e86; border-radius: 6px; }"));
    f->colocar(PanelCobro::Lugar::Derecha, Frame4);

    // the letter keyboard, shown on demand over the payment boxes
    Frame_Letras = con(new QFrame(f), QStringLiteral("Frame_Letras"));
    Frame_Letras->setStyleSheet(teclas);
    // Placed directly and not through colocar, so it floats over the panel and does not push the
    // other controls aside when it opens.
    Frame_Letras->setGeometry(zona(240, 5760, 11640, 3960));
    // Ten keys to a row, in screen order. The ñ takes more than one byte, so the entries are
    // strings read as UTF-8 and not single characters.
    static const char *const kLetras[30] = {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "a", "s", "d", "f", "g",
                                            "h", "j", "k", "l", "ñ", "z", "x", "c", "v", "b", "n", "m", ",", ".", "-"};
    for (int k = 0; k < 30; ++k) {
        Bton_Letra[k] = con(new QPushButton(QString::fromUtf8(kLetras[k]), Frame_Letras), "Bton_Letra", k);
        const int fila = k < 10 ? 0 : k < 20 ? 1 : 2;
        const int col = k < 10 ? k : k < 20 ? k - 10 : k - 20;
        // Each row is shifted 300 to the right of the one above, as on a real keyboard. The ñ is
        // index 19, row 1, column 9, at 120 + 9180 + 300 = 9600, and the last key ends at 10860
        // inside the frame's 11640.
        Bton_Letra[k]->setGeometry(zona(120 + col * 1020 + fila * 300, 120 + fila * 900, 960, 840));
        Bton_Letra[k]->setFocusPolicy(Qt::NoFocus);
    }
    // Index 0 is the capitals key and index 1 the small letters key; the letter keys themselves
    // are created with small letters.
    Btn_Mayuscula[0] = con(new QPushButton(QStringLiteral("ABC"), Frame_Letras), "Btn_Mayuscula", 0);
    Btn_Mayuscula[1] = con(new QPushButton(QStringLiteral("abc"), Frame_Letras), "Btn_Mayuscula", 1);
    Command21 = con(new QPushButton(QStringLiteral("X"), Frame_Letras), QStringLiteral("Command21"));
    Command22 = con(new QPushButton(QStringLiteral("Aceptar"), Frame_Letras), QStringLiteral("Command22"));
    Command23 = con(new QPushButton(QStringLiteral("Limpiar"), Frame_Letras), QStringLiteral("Command23"));
    // The bottom row starts at 2880, below the third row of letters, which ends at 120 + 1800 +
    // 840 = 2760.
    Btn_Mayuscula[0]->setGeometry(zona(120, 2880, 1500, 840));
    Btn_Mayuscula[1]->setGeometry(zona(1680, 2880, 1500, 840));
    Command23->setGeometry(zona(6480, 2880, 1620, 840));
    Command22->setGeometry(zona(8160, 2880, 1980, 840));
    Command21->setGeometry(zona(10200, 2880, 1260, 840));
    // Like the letters, these keys must not take the focus, or the box being typed into would lose
    // it at the first press.
    for (QPushButton *b : {Btn_Mayuscula[0], Btn_Mayuscula[1], Command21, Command22, Command23})
        b->setFocusPolicy(Qt::NoFocus);
    Frame_Letras->hide();
}
