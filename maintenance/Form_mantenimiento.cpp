/*
 * Builds the maintenance window in code and runs its three pages: document counters and deletion
 * of the last document, configuration with the reset jobs, and exchange of product templates with
 * a remote server. The constructor builds the pages, covers two of them and then loads; descubrir
 * has to be called before those two accept work. Handlers that change something check access, call
 * numeros_documento, parametros, reinicio or plantillas, and turn the result into a message. The
 * values last shown (m_mostrada, m_facturaMostrada, m_entregaMostrada) go along with a save, so
 * that a change made elsewhere meanwhile can be noticed.
 */
#include "maintenance/Form_mantenimiento.h"
#include "core/inicio/ingreso.h"
#include "core/datos/cambios.h"
#include "core/claves_sistema.h"
#include "core/controles.h"
#include "core/acceso_administrativo.h"
#include "core/codigos.h"
#include "core/al_evento.h"
#include "core/datos/conexiones.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/inicio/boton_imagen.h"
#include "core/inicio/dibujos.h"
#include "core/modelo_paginado.h"
#include "core/numeros.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "maintenance/numeros_documento.h"
#include "maintenance/parametros.h"
#include "maintenance/plantillas.h"
#include "maintenance/reinicio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTabWidget>
#include <QTableView>

namespace {

using controles::tw;

// The values in the trailing comments hold the same colours in blue, green, red order: &H00C08B10&
// is blue C0, green 8B, red 10, written here as 10, 8B, C0. Swap the outer pairs when carrying a
// colour over.
const QColor kFondoVentana(0x10, 0x8B, 0xC0); // &H00C08B10&
const QColor kFondoMarco(0x3A, 0xE8, 0xF5); // &H00F5E83A&
const QColor kFondoPagina(0x0F, 0x73, 0x9D); // &H009D730F&
const QColor kGrisClaro(0xE0, 0xE0, 0xE0); // &H00E0E0E0&
const QColor kVerde(0x00, 0xFF, 0x00); // &H0000FF00&
const QColor kVerdeClaro(0x80, 0xFF, 0x80); // &H0080FF80&
const QColor kRojo(0xFF, 0x00, 0x00); // &H000000FF&
const QColor kRosa(0xFF, 0x80, 0x80); // &H008080FF&
const QColor kGris(0xC0, 0xC0, 0xC0); // &H00C0C0C0&

const QString kTituloAdmin = QString::fromUtf8("Administración del Sistema");
const QString kTituloParametros = QStringLiteral("Actualizacion de Parametros");
const QString kTituloControl = QString::fromUtf8("Nº de Control de Factura");
const QString kTituloOpciones = QStringLiteral("Verifique las Opciones");
const QString kTituloDatos = QStringLiteral("Datos del Sistema");

// A child widget paints its palette's Window colour only while autoFillBackground is on, so both
// settings are needed; the palette alone would leave the parent showing through.
void pintar(QWidget *w, const QColor &fondo)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fondo);
    w->setPalette(p);
}

// The parent passed to the constructor owns the frame, as in the other helpers here, so callers
// keep plain pointers and never delete them.
QFrame *marco(QWidget *padre, const char *nombre, const QRect &r, const QColor &fondo)
{
    auto *f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setGeometry(r);
    pintar(f, fondo);
    return f;
}

QLabel *etiqueta(QWidget *padre, const QString &texto, const QRect &r, bool centrada = false)
{
    auto *l = new QLabel(texto, padre);
    l->setGeometry(r);
    l->setStyleSheet(
        QStringLiteral("color: white; font-family: Verdana; font-size: 9pt; font-weight: bold; background: transparent;"));
    if (centrada)
        l->setAlignment(Qt::AlignCenter);
    return l;
}

// Long captions on small buttons wrap onto a second line, as the desktop's buttons always did.
class BotonAjustado : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    // The style draws a button's caption on a single line. The button is therefore drawn with the
    // option's text emptied, and the caption is drawn afterwards with word wrap, 3 pixels in from
    // the sides and 1 from top and bottom. Leaving o.text filled would show the caption twice.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text.clear();
        p.drawControl(QStyle::CE_PushButton, o);
        p.drawText(rect().adjusted(3, 1, -3, -1), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

// A caller that wants to change the look must append to styleSheet(), as the reset buttons do for
// their font size: setStyleSheet replaces the whole sheet and would drop the background, border
// and pressed colour set here.
QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto, const QRect &r, const QColor &fondo)
{
    auto *b = new BotonAjustado(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(r);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #666; border-radius: 3px; padding: 2px; }"
                                    "QPushButton:pressed { background: #BFD7EE; }")
                         .arg(fondo.name()));
    return b;
}

// A picture button; the small ones show the picture alone and say what they do in their tip.
BotonImagen *botonImagen(QWidget *padre, const char *nombre, dibujos::Icono icono, const QString &texto, const QRect &r)
{
    // r also goes to setGeometry, so it is already in pixels and the limit of 60 is a pixel
    // height, not twips.
    const bool pequeno = r.height() < 60;
    auto *b = new BotonImagen(dibujos::icono(icono), pequeno ? QString() : texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(r);
    // Set for large buttons too. Callers with something more precise to say, such as which
    // document is deleted, replace it after this returns.
    b->setToolTip(texto);
    if (pequeno)
        b->setIconSize(QSize(30, 30));
    return b;
}

QComboBox *combo(QWidget *padre, const char *nombre, const QRect &r)
{
    auto *c = controles::lista(padre, nombre);
    c->setGeometry(r);
    return c;
}

QLineEdit *numero(QWidget *padre, const QString &nombre, const QRect &r, double puntos)
{
    auto *t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setGeometry(r);
    t->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(puntos);
    f.setBold(true);
    t->setFont(f);
    return t;
}

// A code box (the reset code, the upload code): masked, large, centred.
QLineEdit *cajaCodigo(QWidget *padre, const char *nombre)
{
    auto *t = new QLineEdit(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setGeometry(tw(720, 480, 2775, 615));
    t->setEchoMode(QLineEdit::Password);
    // The style property takes a character code; 42 is the asterisk.
    t->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    t->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(20.25);
    f.setBold(true);
    t->setFont(f);
    return t;
}

// The owner's code, through the database's throttled check: a code nobody set yet opens nothing, and a
// key that must wait is told so.
bool codigoValido(const QString &tecleado, claves_sistema::Clave clave)
{
    // Stays 0 unless coincide imposes a wait, and only a wait is announced here. A code that is
    // merely wrong returns false in silence, leaving the caller to decide: ejecutarReinicio shows
    // a message of its own, the template actions just stop.
    int espera = 0;
    if (claves_sistema::coincide(clave, tecleado, &espera))
        return true;
    if (espera > 0)
        dialogos::mensaje(ingreso::TextoEspera(espera), QStringLiteral("Código de acceso"), dialogos::Icono::Error);
    return false;
}
} // namespace

// The order of the steps matters. The builders create the widgets that the move loop,
// fijarCubierta and cargar then use without checking for null, so a new step that touches a
// control belongs after them.
Form_mantenimiento::Form_mantenimiento(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Form_mantenimiento"));
    setWindowTitle(QStringLiteral("Mantenimiento del Sistema"));
    setWindowIcon(dibujos::iconoPrograma());
    pintar(this, kFondoVentana);
    // the tab strip here is taller than the design's 300 twips: the tabs are 120 twips taller than drawn,
    // so the pages' frames fit whole under it
    resize(tw(10920), tw(10740));

    Frame_Principal = marco(this, "Frame_Principal", tw(120, 120, 10575, 9735), kFondoMarco);
    SSTab1 = new QTabWidget(Frame_Principal);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(tw(120, 120, 10335, 9495));
    QWidget *paginas[3];
    const char *titulos[3] = {"FACTURACION", "CONFIGURACION", "SINCRONIZAR CON EL SERVIDOR"};
    for (int i = 0; i < 3; ++i) {
        // Created without a parent because addTab hands the page to the tab widget, which owns it
        // from then on.
        auto *pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("SSTab1_%1").arg(i));
        SSTab1->addTab(pagina, QString::fromLatin1(titulos[i]));
        paginas[i] = pagina;
    }
    // The move loop below shifts only each page's direct children; whatever sits inside a frame
    // moves with that frame. Frame2, designed at 300 twips from the top, ends at the page's upper
    // edge. A control added directly to a page later than the loop would have to allow for the
    // strip itself.
    construirFacturacion(paginas[0]);
    construirConfiguracion(paginas[1]);
    construirSincronizar(paginas[2]);
    // The design places a page's controls from the tab control's top, under its 300-twip tab strip; the
    // page here starts below the strip, so they move up by as much and lie whole inside it.
    for (QWidget *pagina : paginas)
        for (QWidget *w : pagina->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w->move(w->x(), w->y() - tw(300));
    // Done before currentChanged is connected, so choosing the opening page does not bring up
    // Shape4; later changes of tab do.
    SSTab1->setCurrentIndex(1);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { Shape4->show(); });

    // No login has uncovered it yet.
    m_nivelIngreso = codigos::nivel::Vendedor;
    // Covered before loading: mostrarParametros looks at m_cubierta to decide whether Command4 may
    // be pressed, so the parameters can be filled in while saving them stays closed until
    // descubrir.
    fijarCubierta(true);
    cargar();
}

// The indexes of Text_Datos do not follow the layout. Here 1 and 4 are the invoice and the
// delivery note to delete, 0 and 5 the invoice and delivery note counters to set. 2 and 3 belong
// to the configuration page: the printer reference and the discount password.
void Form_mantenimiento::construirFacturacion(QWidget *p)
{
    Frame2 = new QGroupBox(QStringLiteral("ELIMINAR FACTURA"), p);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(tw(120, 300, 10095, 3135));
    pintar(Frame2, kFondoPagina);
    Frame2->setStyleSheet(QStringLiteral("QGroupBox { color: white; font-weight: bold; }"));

    Combo1 = combo(Frame2, "Combo1", tw(120, 480, 3135, 315));
    etiqueta(Frame2, QStringLiteral("USUARIO"), tw(120, 840, 3135, 255));
    Text_Datos[1] = numero(Frame2, QStringLiteral("Text_Datos_1"), tw(120, 1200, 1695, 510), 18);
    etiqueta(Frame2, QString::fromUtf8("Nº  DE FACTURA"), tw(120, 1740, 2000, 255));
    Command2 = botonImagen(Frame2, "Command2", dibujos::Icono::Cancelar, QStringLiteral("Eliminar"), tw(2160, 1200, 855, 615));
    Command2->setToolTip(QStringLiteral("Eliminar la última factura"));
    Text_Datos[4] = numero(Frame2, QStringLiteral("Text_Datos_4"), tw(120, 2100, 1695, 510), 18);
    etiqueta(Frame2, QString::fromUtf8("Nº  DE G/NE"), tw(120, 2640, 2000, 255));
    Command19 = botonImagen(Frame2, "Command19", dibujos::Icono::Cancelar, QStringLiteral("Eliminar"), tw(2160, 2100, 855, 615));
    Command19->setToolTip(QStringLiteral("Eliminar la última nota de entrega"));

    auto *linea1 = new QFrame(Frame2);
    linea1->setFrameShape(QFrame::VLine);
    linea1->setGeometry(tw(3360, 360, 30, 2700));
    Combo3 = combo(Frame2, "Combo3", tw(3480, 480, 3015, 315));
    etiqueta(Frame2, QStringLiteral("USUARIO"), tw(3480, 840, 3015, 255));
    Text_Datos[0] = numero(Frame2, QStringLiteral("Text_Datos_0"), tw(3480, 1200, 1695, 585), 21.75);
    etiqueta(Frame2, QString::fromUtf8("Nº  DE FACTURA"), tw(3480, 1800, 2000, 255));
    Command1 = botonImagen(Frame2, "Command1", dibujos::Icono::Aceptar, QStringLiteral("Fijar"), tw(5520, 1200, 855, 615));
    Command1->setToolTip(QStringLiteral("Fijar el número de factura"));
    Text_Datos[5] = numero(Frame2, QStringLiteral("Text_Datos_5"), tw(3480, 2160, 1695, 585), 21.75);
    etiqueta(Frame2, QString::fromUtf8("Nº  DE G/NE"), tw(3480, 2760, 2000, 255));
    Command20 = botonImagen(Frame2, "Command20", dibujos::Icono::Aceptar, QStringLiteral("Fijar"), tw(5520, 2160, 855, 615));
    Command20->setToolTip(QStringLiteral("Fijar el número de nota de entrega"));

    auto *linea2 = new QFrame(Frame2);
    linea2->setFrameShape(QFrame::VLine);
    linea2->setGeometry(tw(6600, 360, 30, 2700));
    Combo2 = combo(Frame2, "Combo2", tw(6840, 480, 1215, 315));
    Combo2->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    // Adding items to an empty combo selects the first one, so the text is blanked: until the
    // configuration is read, the box must not seem to say SI.
    Combo2->setEditText(QString());
    etiqueta(Frame2, QStringLiteral("Multiples Impresoras"), tw(8160, 360, 1900, 510))->setWordWrap(true);
    Command3 = botonImagen(Frame2, "Command3", dibujos::Icono::Aceptar, QStringLiteral("Guardar"), tw(8160, 900, 855, 615));
    Command3->setEnabled(false);
    Command48 = new QPushButton(QStringLiteral("Respaldar  Productos"), Frame2);
    Command48->setObjectName(QStringLiteral("Command48"));
    Command48->hide();

    Shape5 = marco(p, "Shape5", tw(120, 3480, 10095, 5775), kGrisClaro);
    Label_Facturas = new QLabel(QStringLiteral("FACTURAS"), p);
    Label_Facturas->setObjectName(QStringLiteral("Label1_0"));
    Label_Facturas->setGeometry(tw(120, 3480, 2000, 240));
    DataGrid1 = new QTableView(p);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setGeometry(tw(120, 3720, 9975, 1695));
    Label_Ventas = new QLabel(QStringLiteral("VENTAS"), p);
    Label_Ventas->setObjectName(QStringLiteral("Label1_2"));
    Label_Ventas->setGeometry(tw(120, 5400, 2000, 240));
    DataGrid2 = new QTableView(p);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    DataGrid2->setGeometry(tw(120, 5640, 9975, 3495));
    // Both models are children of the window and have no query yet. Llenar_datagrip and
    // Llenar_datagrip2 supply it during cargar and again after a deletion or a reset.
    m_facturas = new ModeloPaginado(this);
    m_ventas = new ModeloPaginado(this);
    for (QTableView *g : {DataGrid1, DataGrid2}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->setDefaultSectionSize(20);
    }
    DataGrid1->setModel(m_facturas);
    DataGrid2->setModel(m_ventas);

    for (QComboBox *c : {Combo1, Combo3})
        RellenarAlEntrar(c, [] { return numeros_documento::nombresUsuarios(); });
    // activated is emitted for a choice made by the user, not when the list or its text is changed
    // by code, so refilling the names on entry does not query a counter.
    connect(Combo1, &QComboBox::activated, this, seguro([this] { mostrar_nu_factura(1); }));
    connect(Combo3, &QComboBox::activated, this, seguro([this] { mostrar_nu_factura(2); }));
    connect(Command1, &QToolButton::clicked, this, seguro([this] { fijarContadorFactura(); }));
    connect(Command20, &QToolButton::clicked, this, seguro([this] { fijarContadorEntrega(); }));
    connect(Command2, &QToolButton::clicked, this, seguro([this] { eliminarDocumento(true); }));
    connect(Command19, &QToolButton::clicked, this, seguro([this] { eliminarDocumento(false); }));
    connect(Command3, &QToolButton::clicked, this, seguro([this] { guardarImpresoras(); }));
}

void Form_mantenimiento::construirConfiguracion(QWidget *p)
{
    Frame_P = marco(p, "Frame_P", tw(120, 360, 10095, 8925), kFondoPagina);

    // miembro is the address of the window's pointer for that box, so one pass of the loop fills
    // both the named member and m_casillas with the same widget.
    struct Casilla {
        QCheckBox **miembro;
        const char *nombre;
        const char *texto;
        int top;
    };
    // The position in this table is the index shared by m_casillas, the values from
    // parametros::leer and those sent to parametros::guardar, so reordering rows would store one
    // setting under another. Only top decides where a box appears, which is why Check6, at 1440,
    // stands above Check4, at 1800. Index 9, Check10, is also read by number in guardarParametros.
    const Casilla casillas[10] = {
        {&Check1, "Check1", "Agregar una nota  en la Facturas y Notas de Pedido", 360},
        {&Check2, "Check2", "Obligatorio Cobrar los Pedidos cuando se creen", 720},
        {&Check3, "Check3", "Obligatorio  Cobrar las Facturas cuando se creen", 1080},
        {&Check4, "Check4", "Activar IGTF", 1800},
        {&Check5, "Check5", "Mostrar Marca en el Buscador de Productos", 2520},
        {&Check6, "Check6", "Obligatorio Cobrar las Notas de Entrega", 1440},
        {&Check7, "Check7", "Mostrar Divisa", 2880},
        {&Check8, "Check8", "Ver producto compuesto cuando se procesa una venta", 3240},
        {&Check9, "Check9", "Permitir que el admin modique un producto vendiendo", 3600},
        {&Check10, "Check10", "Activar Modulo de Impresoras Fiscales", 2160},
    };
    for (int i = 0; i < 10; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(casillas[i].texto), Frame_P);
        c->setObjectName(QString::fromLatin1(casillas[i].nombre));
        c->setGeometry(tw(240, casillas[i].top, 4900, 300));
        c->setStyleSheet(QStringLiteral("color: white; font-size: 8pt;"));
        *casillas[i].miembro = c;
        m_casillas[i] = c;
    }

    ComboSistema = combo(Frame_P, "ComboSistema", tw(5280, 360, 2000, 315));
    ComboSistema->addItems(parametros::kTiposSistema);
    ComboSistema->setEditText(QString());
    etiqueta(Frame_P, QStringLiteral("Tipo de Sistema"), tw(7400, 400, 2400, 255));
    Text_Datos[2] = new QLineEdit(Frame_P);
    Text_Datos[2]->setObjectName(QStringLiteral("Text_Datos_2"));
    Text_Datos[2]->setGeometry(tw(5280, 840, 3135, 315));
    Text_Datos[2]->setAlignment(Qt::AlignCenter);
    Text_Datos[2]->setMaxLength(45);
    etiqueta(Frame_P, QStringLiteral("Ref Impresora"), tw(8520, 880, 1500, 255));
    Combo4 = combo(Frame_P, "Combo4", tw(5280, 1320, 2000, 315));
    Combo4->addItems({QStringLiteral("10"), QStringLiteral("12")});
    Combo4->setEditText(QString());
    etiqueta(Frame_P, QStringLiteral("Trama IGTF"), tw(7400, 1360, 2400, 255));
    // The discount password is stored hashed: the box starts empty, and only what is typed replaces it.
    Text_Datos[3] = new QLineEdit(Frame_P);
    Text_Datos[3]->setObjectName(QStringLiteral("Text_Datos_3"));
    Text_Datos[3]->setGeometry(tw(5280, 1800, 2000, 315));
    Text_Datos[3]->setAlignment(Qt::AlignCenter);
    Text_Datos[3]->setEchoMode(QLineEdit::Password);
    Text_Datos[3]->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    Text_Datos[3]->setMaxLength(15);
    Text_Datos[3]->setPlaceholderText(QStringLiteral("sin cambios"));
    etiqueta(Frame_P, QStringLiteral("Clave Descuento"), tw(7400, 1840, 2400, 255));

    Command4 = botonImagen(Frame_P, "Command4", dibujos::Icono::Aceptar, QStringLiteral("Guardar"), tw(9000, 4200, 975, 2175));
    // Opened when two things hold, the page is uncovered and the parameters have been shown.
    // fijarCubierta and mostrarParametros each test this when their half changes, so a new
    // condition has to go into both.
    Command4->setEnabled(false);
    Command17 = botonImagen(Frame_P, "Command17", dibujos::Icono::Salir, QStringLiteral("Salir"), tw(9000, 6480, 975, 2295));

    Frame1 = marco(Frame_P, "Frame1", tw(120, 4800, 8775, 3975), kFondoPagina);
    Frame1->setFrameShape(QFrame::Box);
    // Jobs are numbered from 1 and their code is the index of their button, so slot 0 has none.
    BotonReinicio[0] = nullptr;
    static const int columnas[6] = {120, 1560, 3000, 4440, 5880, 7320};
    static const int filas[5] = {240, 960, 1680, 2400, 3120};
    // Jobs 1-24 fill the first four rows column by column; 25-29 the fifth row.
    for (const reinicio::Trabajo &t : reinicio::trabajos()) {
        // Code 6 gives column 5 / 4 = 1 and row 5 % 4 = 1, the button at 1560, 960. Code 24 gives
        // column 5 and row 3, the last place of the upper block; code 27 gives column 2 of the
        // fifth row, at 3000, 3120. The formula fits codes up to 30, beyond which the column would
        // pass the end of columnas.
        const int col = t.codigo <= 24 ? (t.codigo - 1) / 4 : t.codigo - 25;
        const int fila = t.codigo <= 24 ? (t.codigo - 1) % 4 : 4;
        QPushButton *b = boton(Frame1, "", t.titulo, tw(columnas[col], filas[fila], 1335, 615), kGrisClaro);
        b->setObjectName(t.boton);
        b->setStyleSheet(b->styleSheet() + QStringLiteral("QPushButton { font-size: 7pt; }"));
        BotonReinicio[t.codigo] = b;
        // The handler captures just the number, and elegirReinicio looks the job up again when the
        // button is pressed.
        const int codigo = t.codigo;
        connect(b, &QPushButton::clicked, this, seguro([this, codigo] { elegirReinicio(codigo); }));
    }

    Frame7 = new QFrame(Frame_P);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    Frame7->setGeometry(tw(3480, 3360, 4215, 1455));
    pintar(Frame7, palette().color(QPalette::Button));
    Text_clave = cajaCodigo(Frame7, "Text_clave");
    Command38 = boton(Frame7, "Command38", QStringLiteral("X"), tw(3720, 0, 495, 495), kRojo);
    Frame7->hide();

    Frame3 = new QFrame(Frame_P);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    // Only a strip for now: fijarCubierta stretches it over the page when it shows it. Command18
    // sits at 9120 twips, far outside this width, and can be seen only once the cover has its full
    // size.
    Frame3->setGeometry(tw(0, 0, 315, 8920));
    pintar(Frame3, palette().color(QPalette::Button));
    Command18 = botonImagen(Frame3, "Command18", dibujos::Icono::Salir, QStringLiteral("Salir"), tw(9120, 5640, 615, 735));
    Frame3->hide();

    connect(Command4, &QToolButton::clicked, this, seguro([this] { guardarParametros(); }));
    connect(Text_clave, &QLineEdit::returnPressed, this, seguro([this] { ejecutarReinicio(); }));
    // Closing the panel cancels the job, since nothing runs until return is pressed in Text_clave.
    connect(Command38, &QPushButton::clicked, Frame7, &QWidget::hide);
    // Two exit buttons because the cover hides and disables Command17; Command18 lies on the cover
    // itself and works while the page does not.
    for (BotonImagen *b : {Command17, Command18})
        connect(b, &QToolButton::clicked, this, &QWidget::close);
}

// Uploads take two steps: a button calls elegirSubida, which opens Frame8 for the code, and return
// in Text1 calls ejecutarSubida. Downloads and the deletion of a family start straight from their
// button. Uploads and downloads alike go to or come from the business type in Combo5.
void Form_mantenimiento::construirSincronizar(QWidget *p)
{
    Frame4 = marco(p, "Frame4", tw(120, 360, 10095, 8895), kFondoPagina);
    Combo5 = combo(Frame4, "Combo5", tw(360, 600, 3735, 360));
    Combo5->setStyleSheet(QStringLiteral("font-family: 'MS Sans Serif'; font-size: 9.75pt; font-weight: bold;"));
    etiqueta(Frame4, QStringLiteral("Tipo de Negocio"), tw(1440, 1080, 1815, 255), true);
    Command32 = boton(Frame4, "Command32", QStringLiteral("+"), tw(4440, 480, 735, 495), kGris);
    Command32->setToolTip(QStringLiteral("Agregar Negocio"));
    Command36 = boton(Frame4, "Command36", QStringLiteral("-"), tw(5400, 480, 615, 495), kGris);
    Command36->setToolTip(QStringLiteral("Borrar Negocio"));
    Command22 = boton(Frame4, "Command22", QStringLiteral("Descargar Familias"), tw(360, 1560, 3735, 615), kGrisClaro);
    Command24 = boton(Frame4, "Command24", QStringLiteral("Descargar Todos los Productos"), tw(360, 2280, 3735, 615), kGrisClaro);
    Command35 = boton(Frame4, "Command35", QStringLiteral("Subir Familias al Servidor"), tw(360, 3120, 3735, 615), kVerde);
    Command33 =
        boton(Frame4, "Command33", QStringLiteral("Subir Todos los Productos al Servidor"), tw(360, 3840, 3735, 615), kVerde);
    Combo6 = combo(Frame4, "Combo6", tw(480, 4800, 3495, 405));
    etiqueta(Frame4, QStringLiteral("Familia"), tw(1440, 5280, 1815, 255), true);
    Command34 = boton(Frame4, "Command34", QStringLiteral("Subir los productos por familia"), tw(360, 5640, 3735, 615), kVerde);

    Frame5 = new QGroupBox(QStringLiteral("Descarga Individual"), Frame4);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setGeometry(tw(6600, 3120, 3135, 3615));
    Frame5->setStyleSheet(QStringLiteral("QGroupBox { color: white; font-weight: bold; }"));
    combo_categoria = combo(Frame5, "combo_categoria", tw(240, 600, 2655, 405));
    etiqueta(Frame5, QStringLiteral("Familia"), tw(720, 1200, 1815, 255), true);
    Command23 = boton(Frame5, "Command23", QStringLiteral("Descargar los productos segun la familia"), tw(240, 1680, 2655, 615),
                      kGrisClaro);
    Command25 =
        boton(Frame5, "Command25", QStringLiteral("Eliminar una Familia de  Productos Locales"), tw(240, 2640, 2655, 615), kRosa);
    for (QPushButton *b : {Command23, Command25})
        b->setStyleSheet(b->styleSheet() + QStringLiteral("QPushButton { font-size: 7pt; }"));

    Frame8 = new QFrame(Frame4);
    Frame8->setObjectName(QStringLiteral("Frame8"));
    Frame8->setGeometry(tw(3480, 3120, 4215, 1455));
    pintar(Frame8, palette().color(QPalette::Button));
    Text1 = cajaCodigo(Frame8, "Text1");
    Command39 = boton(Frame8, "Command39", QStringLiteral("X"), tw(3720, 0, 495, 495), kRojo);
    Frame8->hide();

    Shape4 = marco(Frame4, "Shape4", tw(7800, 720, 975, 255), kVerdeClaro);
    Shape4->hide();

    Frame6 = new QFrame(Frame4);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    // A strip like Frame3, stretched over the page by fijarCubierta; its exit button falls inside
    // it only then.
    Frame6->setGeometry(tw(0, 0, 675, 8920));
    pintar(Frame6, palette().color(QPalette::Button));
    Command37 = botonImagen(Frame6, "Command37", dibujos::Icono::Salir, QStringLiteral("Salir"), tw(9120, 5640, 615, 735));
    Frame6->hide();

    // each visit to the business types starts afresh
    new AlEvento(Combo5, QEvent::FocusIn, [this] { colorearFondo(Combo5, kColorFoco); });
    RellenarAlEntrar(
        Combo5, [] { return plantillas::tiposNegocio(); }, true);
    RellenarAlEntrar(Combo6, [] { return plantillas::familiasRemotas(); });
    RellenarAlEntrar(combo_categoria, [] { return plantillas::familiasLocales(); });
    connect(Command32, &QPushButton::clicked, this, seguro([this] { agregarTipo(); }));
    connect(Command36, &QPushButton::clicked, this, seguro([this] { borrarTipo(); }));
    // The numbers are the cases of ejecutarSubida: 1 all products, 2 families, 3 the products of
    // one family.
    connect(Command33, &QPushButton::clicked, this, seguro([this] { elegirSubida(1); }));
    connect(Command35, &QPushButton::clicked, this, seguro([this] { elegirSubida(2); }));
    connect(Command34, &QPushButton::clicked, this, seguro([this] { elegirSubida(3); }));
    connect(Command39, &QPushButton::clicked, Frame8, &QWidget::hide);
    connect(Text1, &QLineEdit::returnPressed, this, seguro([this] { ejecutarSubida(); }));
    // These numbers belong to descargar and differ from the upload ones: here 1 is families and 2
    // all products.
    connect(Command22, &QPushButton::clicked, this, seguro([this] { descargar(1); }));
    connect(Command24, &QPushButton::clicked, this, seguro([this] { descargar(2); }));
    connect(Command23, &QPushButton::clicked, this, seguro([this] { descargar(3); }));
    connect(Command25, &QPushButton::clicked, this, seguro([this] { eliminarFamilia(); }));
    connect(Command37, &QToolButton::clicked, this, &QWidget::close);
}

// ---- covers ----

void Form_mantenimiento::fijarCubierta(bool cubierta)
{
    // Every covering and uncovering goes through here, so the flag, the enabled state of the
    // controls and the visible covers change together. Disabling the controls matters as much as
    // hiding them: a widget that is merely painted over could still be reached with the Tab key.
    m_cubierta = cubierta;
    using Par = std::pair<QFrame *, QFrame *>; // a page and its cover
    for (auto [pagina, cubierta_] : {Par{Frame_P, Frame3}, Par{Frame4, Frame6}}) {
        // children() can hold objects that are not widgets, hence the cast. The cover is skipped
        // because disabling it would disable its exit button too, and the user could not leave
        // from that page.
        for (QObject *o : pagina->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && w != cubierta_)
                w->setEnabled(!cubierta);
        cubierta_->setVisible(cubierta);
        if (cubierta) {
            // the whole page, as designed 10095 x 8920 twips
            cubierta_->resize(pagina->size());
            // Needed each time, because elegirReinicio and elegirSubida raise their code panels
            // above their siblings, the cover included.
            cubierta_->raise();
        }
    }
    if (cubierta) {
        // A code panel left open would otherwise still be there when the page is uncovered,
        // waiting for the code of a job chosen before.
        Frame7->hide();
        Frame8->hide();
    }
    // a load that stopped before the parameters were shown offers nothing to save
    Command4->setEnabled(!cubierta && m_parametrosMostrados);
}

void Form_mantenimiento::cubrir(const QString &nivelUsuario)
{
    // The invoicing page has no cover and stays usable, so the level is kept for
    // exigirAccesoFacturacion, which consults it while the window is covered.
    m_nivelIngreso = nivelUsuario;
    fijarCubierta(true);
}
// m_nivelIngreso is left as it was: exigirAccesoFacturacion does not look at it while the window
// is uncovered.
void Form_mantenimiento::descubrir() { fijarCubierta(false); }

// Asked by the handlers when they act, whatever state their button is in, so a handler reached
// some other way still stops. The refusal has been shown when this returns false, and callers
// simply return.
bool Form_mantenimiento::exigirAcceso() const
{
    if (!m_cubierta)
        return true;
    dialogos::mensaje(QStringLiteral("Esta parte del mantenimiento solo está disponible para el administrador del sistema."),
                      kTituloAdmin, dialogos::Icono::Error);
    return false;
}

// The invoicing page serves every account the login admits, but what it changes (the counters, the
// last document, the several-printers switch) is administrative work: a seller only looks.
bool Form_mantenimiento::exigirAccesoFacturacion() const
{
    // Uncovered, the test ends at the first half and the level is not asked. Covered, the level
    // given to cubrir decides, or Vendedor if cubrir was never called. No message is added here,
    // unlike in exigirAcceso.
    return !m_cubierta || PermitirOperacionAdministrativa(m_nivelIngreso);
}

// ---- load ----

void Form_mantenimiento::cargar()
{
    // The load stops at its first failure; what it filled stays, the rest keeps its design state (the
    // save buttons stay disabled, so design blanks are never saved over the configuration).
    try {
        AbrirConfiguracion();
        CentrarFrame(Frame_Principal);
        // the remote server only serves the exchange page: a connection that does not open is no reason
        // to stop here
        if (!AbrirConexionRemota())
            qWarning().noquote() << "Mantenimiento: el servidor remoto no responde";
        Llenar_datagrip();
        Llenar_datagrip2();
        mostrarParametros();
        // Last, because it needs m_variasImpresoras, which mostrarParametros has just set, to know
        // whose invoice counter to read.
        mostrarNumeros();
    } catch (const std::exception &e) {
        // Logged and not passed on: cargar runs inside the constructor, and an exception leaving
        // it would mean no window at all instead of one partly filled.
        qWarning().noquote() << "Mantenimiento: la carga se detuvo:" << QString::fromLocal8Bit(e.what());
    }
}

void Form_mantenimiento::Llenar_datagrip()
{
    ModeloPaginado::Consulta c;
    c.tabla = QStringLiteral("facturas");
    c.columnas = QStringLiteral("id_factura, nu_factura, fecha, total");
    c.clave = QStringLiteral("id_factura");
    // The invoices are limited to the user logged in; the id travels as a bound value for the
    // single placeholder.
    c.condicion = QStringLiteral("id_usuario = ?");
    c.valores = {sesion().IdUsuario};
    m_facturas->fijar(c);
    const char *titulos[4] = {" ID ", " FACTURA ", " FECHA ", " TOTAL "};
    const int anchos[4] = {2000, 2000, 2000, 2500};
    // The titles and widths follow the order of c.columnas. The widths are set after fijar, since
    // a header ignores the width of a column its model does not have.
    for (int i = 0; i < 4; ++i) {
        m_facturas->fijarTitulo(i, QString::fromLatin1(titulos[i]));
        DataGrid1->setColumnWidth(i, tw(anchos[i]));
    }
}

void Form_mantenimiento::Llenar_datagrip2()
{
    // No condition is set, so this grid is not limited to the user's own rows as the invoice grid
    // is.
    ModeloPaginado::Consulta c;
    c.tabla = QStringLiteral("ventas");
    c.clave = QStringLiteral("id_venta");
    m_ventas->fijar(c);
    m_ventas->fijarTitulo(0, QStringLiteral(" ID "));
}

void Form_mantenimiento::mostrarParametros()
{
    // read now: what the window shows is what a save compares with, setting by setting
    m_mostrada = AbrirConfiguracion();
    const parametros::Parametros p = parametros::leer(m_mostrada);
    for (int i = 0; i < 10; ++i) {
        const int v = p.casillas[i];
        // The third state is allowed only for a stored 2, so that showing and saving the page does
        // not turn it into 0 or 1. A box holding 0 or 1 cannot be clicked into it.
        // guardarParametros maps the states back the same way.
        m_casillas[i]->setTristate(v == 2);
        m_casillas[i]->setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
    }
    Text_Datos[2]->setText(p.refImpresora);
    // Also empties the box after a save, so a password just stored is not sent again with the next
    // one.
    Text_Datos[3]->clear();
    Combo4->setEditText(p.tramaIgtf);
    ComboSistema->setEditText(p.tipoSistema);
    Combo2->setEditText(p.variasImpresoras ? QStringLiteral("SI") : QStringLiteral("NO"));
    // The invoice counter handlers go by this value as read from the configuration, not by a
    // choice in Combo2 that nobody has saved.
    m_variasImpresoras = p.variasImpresoras;
    m_parametrosMostrados = true;
    Command4->setEnabled(!m_cubierta);
    // Opened whatever the cover says, because the button is on the invoicing page;
    // guardarImpresoras checks the user's level itself.
    Command3->setEnabled(true);
}

void Form_mantenimiento::mostrarNumeros()
{
    const auto factura = numeros_documento::contadorFactura(m_variasImpresoras, sesion().IdUsuario);
    const QString f = factura ? QString::number(*factura) : QStringLiteral("0");
    // Kept beside the box because the box can be edited: fijarContadorFactura sends this along
    // with the new number, as the counter the user was looking at.
    m_facturaMostrada = factura.value_or(0);
    Text_Datos[0]->setText(f);
    Text_Datos[1]->setText(f);
    m_entregaMostrada = numeros_documento::contadorEntrega().value_or(0);
    Text_Datos[4]->setText(QString::number(m_entregaMostrada));
    // Without a delivery note counter, box 4 shows 0 and box 5 is left as it is, so the box that
    // sets the counter does not offer a number that is not stored.
    if (numeros_documento::contadorEntrega())
        Text_Datos[5]->setText(QString::number(m_entregaMostrada));
}

// ---- parameters ----

void Form_mantenimiento::guardarParametros()
{
    if (!exigirAcceso())
        return;
    // Everything is collected and checked before anything is written. The returns on error leave
    // the boxes untouched, so the user can correct the entry without typing the rest again.
    parametros::Cambios c;
    for (int i = 0; i < 10; ++i) {
        const Qt::CheckState s = m_casillas[i]->checkState();
        // The inverse of mostrarParametros: unchecked 0, checked 1, partially checked 2.
        c.casillas[i] = s == Qt::Unchecked ? 0 : s == Qt::Checked ? 1 : 2;
    }
    c.refImpresora = Text_Datos[2]->text();
    c.tramaIgtf = Combo4->currentText();
    c.tipoSistema = ComboSistema->currentText();
    c.claveDescuento = Text_Datos[3]->text();
    if (const auto error = parametros::validar(c)) {
        dialogos::mensaje(*error, kTituloParametros, dialogos::Icono::Error);
        return;
    }
    // Taken before the save, because mostrarParametros replaces m_mostrada further down and the
    // earlier setting would be lost.
    const bool fiscalActivo = m_mostrada.activarFiscal != 0;
    try {
        if (!parametros::guardar(m_mostrada, c)) {
            dialogos::mensaje(QStringLiteral("No hay configuración que actualizar; no se guardó nada."), kTituloParametros,
                              dialogos::Icono::Error);
            return;
        }
    } catch (const RegistroCambiado &e) {
        // The window is not reloaded here, so what the user typed is still there after the
        // warning.
        dialogos::mensaje(e.texto(), kTituloParametros, dialogos::Icono::Advertencia);
        return;
    }
    // the window shows what is stored now, another user's change to what this one left alone included
    mostrarParametros();
    dialogos::mensaje(QStringLiteral("Actualizado los datos"), kTituloParametros, dialogos::Icono::Informacion);
    // The printer switched on gives fiscal invoices only to users who print by it, on a COM port: what is
    // still missing is said, and the users' mode offered.
    if (fiscalActivo || c.casillas[9] == 0)
        return;
    // Reached only when the fiscal module went from off to on in this save. Saving with it already
    // on, or switching it off, returns above, so the question is not repeated at every save.
    const parametros::PendienteFiscal pendiente = parametros::pendienteFiscal();
    // With no users to change there is nothing to ask: whatever else is pending is shown as a
    // warning, and nothing is shown if the list is empty altogether. With users, they are changed
    // only if the answer is yes.
    if (pendiente.usuarios.isEmpty()) {
        if (!pendiente.vacio())
            dialogos::mensaje(parametros::textoPendiente(pendiente), kTituloParametros, dialogos::Icono::Advertencia);
    } else if (dialogos::pregunta(parametros::textoPendiente(pendiente), kTituloParametros)) {
        parametros::pasarAFiscal(pendiente);
    }
}

void Form_mantenimiento::guardarImpresoras()
{
    if (!exigirAccesoFacturacion())
        return;
    try {
        // Saves this one setting apart from the configuration page, whose boxes may hold entries
        // nobody has saved yet.
        if (!parametros::guardarVariasImpresoras(m_mostrada, Combo2->currentText())) {
            dialogos::mensaje(QStringLiteral("No hay configuración que actualizar; no se guardó nada."), kTituloParametros,
                              dialogos::Icono::Error);
            return;
        }
    } catch (const RegistroCambiado &e) {
        dialogos::mensaje(e.texto(), kTituloParametros, dialogos::Icono::Advertencia);
        return;
    }
    // Just this value is brought up to date, so the next save of the parameters compares with what
    // is now stored and does not take this window's own change for another user's. Reloading the
    // whole configuration would wipe unsaved entries on the other page. Text other than exactly SI
    // counts as 0.
    m_mostrada.variasImpresoras = Combo2->currentText() == QLatin1String("SI") ? 1 : 0;
    dialogos::mensaje(QStringLiteral("Actualizado el dato de las Impresoras"), kTituloParametros, dialogos::Icono::Informacion);
}

// ---- document numbers ----

void Form_mantenimiento::mostrar_nu_factura(int opcion)
{
    // a user without a counter row leaves the box as it is
    const auto id = numeros_documento::idUsuario(Combo1->currentText());
    // Asks for the counter per user whatever the printers setting is, hence the fixed true. An
    // unknown name goes in as an empty id, and the check on id below discards that answer.
    const auto n = numeros_documento::contadorFactura(true, id.value_or(QString()));
    if (!id || !n)
        return;
    Text_Datos[opcion == 1 ? 0 : 1]->setText(QString::number(*n));
    m_facturaMostrada = *n;
}

namespace {
const QString kCajaFactura = QString::fromUtf8("Nº DE FACTURA");
const QString kCajaEntrega = QString::fromUtf8("Nº DE G/NE");

// Returns void so that a handler can show the message and leave in one statement, return
// faltaUsuario().
void faltaUsuario()
{
    dialogos::mensaje(QStringLiteral("Debe seleccionar un usuario"), QStringLiteral("Verificar Datos"), dialogos::Icono::Error);
}
void contadorModificado(const numeros_documento::Fijacion &f, bool factura)
{
    using numeros_documento::Fijacion;
    // Fijado is the only result in which the counter was written; the callers update the number
    // they remember for that one alone.
    switch (f.resultado) {
    case Fijacion::Fijado:
        dialogos::mensaje(QStringLiteral(" Ha modificado el Numero de Control Correctamente"), kTituloControl,
                          dialogos::Icono::Informacion);
        return;
    case Fijacion::SinContador:
        dialogos::mensaje(QStringLiteral("No hay contador que modificar; no se cambió nada."), kTituloControl,
                          dialogos::Icono::Error);
        return;
    case Fijacion::FueraDeRango:
        dialogos::mensaje(QString::fromUtf8("%1 no puede pasar de %2: el documento siguiente no se podría guardar. No se "
                                            "cambió nada.")
                              .arg(factura ? kCajaFactura : kCajaEntrega)
                              .arg(numeros_documento::kMayorContador),
                          kTituloControl, dialogos::Icono::Error);
        return;
    // The counter stands for the last number issued, not the next. With invoice 120 already
    // issued, a counter of 100 would hand out 101 to 120 a second time.
    case Fijacion::MenorQueEmitido:
        dialogos::mensaje(QString::fromUtf8("Ya se emitió la %1 Nº %2: el contador no puede quedar por debajo de ese "
                                            "número, o se repetirían. No se cambió nada.")
                              .arg(factura ? QStringLiteral("factura") : QStringLiteral("nota de entrega"))
                              .arg(f.emitido),
                          kTituloControl, dialogos::Icono::Error);
        return;
    }
}

// The counter boxes hold numbers of an int column, never below 0, and leave room for the next document.
std::optional<qint64> leerNumeroDocumento(QLineEdit *caja, const QString &nombre)
{
    constexpr RangoNumero contador{0, double(numeros_documento::kMayorContador), true};
    const std::optional<double> v = LeerCaja(caja, nombre, contador);
    // Nothing usable in the box: the callers leave without a message of their own and without
    // touching the counter.
    if (!v)
        return std::nullopt;
    // The value went through double, which holds whole numbers exactly far beyond the range of an
    // int column, so the conversion loses nothing.
    return qint64(*v);
}
}

void Form_mantenimiento::fijarContadorFactura()
{
    if (!exigirAccesoFacturacion())
        return;
    const std::optional<qint64> n = leerNumeroDocumento(Text_Datos[0], kCajaFactura);
    if (!n)
        return;
    // Stays empty while all users share one invoice counter. With several printers each user has a
    // counter, and going on without a user would leave it unclear which one to set.
    QString id;
    if (m_variasImpresoras) {
        const auto u = numeros_documento::idUsuario(Combo1->currentText());
        if (!u)
            return faltaUsuario();
        id = *u;
    }
    try {
        // The number shown goes along with the new one. If the stored counter is no longer that
        // number, RegistroCambiado arrives instead of a result and the warning below is given.
        const auto f = numeros_documento::fijarContadorFactura(*n, m_facturaMostrada, m_variasImpresoras, id);
        // Updated on success only, so a second press is compared with what is stored now; after a
        // refusal the earlier number remains the right one to compare with.
        if (f.resultado == numeros_documento::Fijacion::Fijado)
            m_facturaMostrada = *n;
        contadorModificado(f, true);
    } catch (const RegistroCambiado &e) {
        dialogos::mensaje(e.texto(), kTituloControl, dialogos::Icono::Advertencia);
    }
}

// The same steps as for invoices, but the delivery note counter is not kept per user, so no user
// is asked for.
void Form_mantenimiento::fijarContadorEntrega()
{
    if (!exigirAccesoFacturacion())
        return;
    const std::optional<qint64> n = leerNumeroDocumento(Text_Datos[5], kCajaEntrega);
    if (!n)
        return;
    try {
        const auto f = numeros_documento::fijarContadorEntrega(*n, m_entregaMostrada);
        if (f.resultado == numeros_documento::Fijacion::Fijado)
            m_entregaMostrada = *n;
        contadorModificado(f, false);
    } catch (const RegistroCambiado &e) {
        dialogos::mensaje(e.texto(), kTituloControl, dialogos::Icono::Advertencia);
    }
}

// Confirms, reads the number from the box and leaves the decision to numeros_documento::eliminar.
// Every case of the switch except Eliminado tells the reason and returns, so the code after the
// switch runs only when the document is gone. A new result needs its own case with a return, or it
// would be reported as a success.
void Form_mantenimiento::eliminarDocumento(bool factura)
{
    if (!exigirAccesoFacturacion())
        return;
    if (!dialogos::pregunta(factura ? QString::fromUtf8("¿Desea eliminar el numero de factura?")
                                    : QString::fromUtf8("¿Desea eliminar el numero de NE/GP?"),
                            QStringLiteral("Estan Correcto los Datos"), dialogos::Icono::Pregunta))
        return;
    const std::optional<qint64> numero = leerNumeroDocumento(Text_Datos[factura ? 1 : 4], factura ? kCajaFactura : kCajaEntrega);
    if (!numero)
        return;
    numeros_documento::Eliminacion e;
    e.documento = factura ? numeros_documento::Documento::Factura : numeros_documento::Documento::NotaEntrega;
    e.numero = *numero;
    // the user chosen, whichever numbering the window shows: the stored one decides whether it counts
    if (const auto u = numeros_documento::idUsuario(Combo1->currentText()))
        e.idUsuario = *u;
    const QString nombre = factura ? QStringLiteral("factura") : QStringLiteral("nota de entrega");
    const numeros_documento::Desenlace hecho = numeros_documento::eliminar(e);
    switch (hecho.resultado) {
    case numeros_documento::Resultado::SinUsuario: return faltaUsuario();
    case numeros_documento::Resultado::EmitidaFiscal:
        dialogos::mensaje(QString::fromUtf8("La factura Nº %1 fue enviada a la impresora fiscal: una factura fiscal se anula con "
                                            "una nota de crédito, no se elimina. No se cambió nada.")
                              .arg(e.numero),
                          kTituloControl, dialogos::Icono::Error);
        return;
    // The outcome is unknown, so the boxes and grids are left alone: showing the previous number
    // as if the deletion had happened would invite deleting one more document.
    case numeros_documento::Resultado::Incierto:
        dialogos::mensaje(QString::fromUtf8("Se perdió la conexión con el servidor mientras se eliminaba la %1 Nº %2, y el "
                                            "servidor todavía no responde: no se sabe si quedó eliminada. No la elimine de "
                                            "nuevo ni elimine otra: cuando el servidor responda, abra de nuevo esta ventana "
                                            "y revise el número.")
                              .arg(nombre)
                              .arg(e.numero),
                          kTituloControl, dialogos::Icono::Advertencia);
        return;
    case numeros_documento::Resultado::Facturada:
        // The invoice number is added in brackets only when it is above 0; otherwise the sentence
        // closes without it.
        dialogos::mensaje(QString::fromUtf8("La nota de entrega Nº %1 ya fue facturada o cobrada: sus productos y su dinero "
                                            "pasaron a otro documento%2. No se puede eliminar; no se cambió nada.")
                              .arg(e.numero)
                              .arg(hecho.factura > 0 ? QString::fromUtf8(" (factura Nº %1)").arg(hecho.factura) : QString()),
                          kTituloControl, dialogos::Icono::Error);
        return;
    case numeros_documento::Resultado::DeUnaNota:
        dialogos::mensaje(QString::fromUtf8("La factura Nº %1 viene de la nota de entrega Nº %2: sus productos y su dinero "
                                            "son los de la nota. No se puede eliminar; no se cambió nada.")
                              .arg(e.numero)
                              .arg(hecho.nota),
                          kTituloControl, dialogos::Icono::Error);
        return;
    // hecho.nota is the number of the document the invoice came from, whatever its kind: a
    // receivable invoice here, a delivery note for DeUnaNota, an order for DeUnPedido.
    case numeros_documento::Resultado::DeUnaFacturaPorCobrar:
        dialogos::mensaje(QString::fromUtf8("La factura Nº %1 viene de la factura por cobrar Nº %2, que quedó cobrada por "
                                            "ella. No se puede eliminar; no se cambió nada.")
                              .arg(e.numero)
                              .arg(hecho.nota),
                          kTituloControl, dialogos::Icono::Error);
        return;
    // The braces give notas a scope of its own; without them the later case labels would jump over
    // its initialisation, which C++ does not allow.
    case numeros_documento::Resultado::Devuelta: {
        QStringList notas;
        for (const qint64 n : hecho.notasCredito)
            notas << QString::number(n);
        // The message already carries the first Nº and the separator adds the others: credit notes
        // 4 and 9 read as Nº 4, Nº 9.
        dialogos::mensaje(QString::fromUtf8("La factura Nº %1 tiene devoluciones: la nota de crédito Nº %2 la nombra, y la "
                                            "próxima factura con ese número se leería como devuelta. No se puede eliminar; "
                                            "no se cambió nada.")
                              .arg(e.numero)
                              .arg(notas.join(QStringLiteral(", Nº "))),
                          kTituloControl, dialogos::Icono::Error);
        return;
    }
    case numeros_documento::Resultado::ConAbonos:
        dialogos::mensaje(QString::fromUtf8("La nota de entrega Nº %1 tiene abonos cobrados después de emitida (%2): ese "
                                            "dinero ya se contó en caja. No se puede eliminar; no se cambió nada.")
                              .arg(e.numero)
                              .arg(hecho.abonos.join(QStringLiteral("; "))),
                          kTituloControl, dialogos::Icono::Error);
        return;
    case numeros_documento::Resultado::DeUnPedido:
        dialogos::mensaje(QString::fromUtf8("La factura Nº %1 viene del pedido Nº %2, que quedó cerrado por ella. "
                                            "No se puede eliminar; no se cambió nada.")
                              .arg(e.numero)
                              .arg(hecho.nota),
                          kTituloControl, dialogos::Icono::Error);
        return;
    case numeros_documento::Resultado::NoExiste:
        dialogos::mensaje(QString::fromUtf8("No existe la %1 Nº %2; no se cambió nada.").arg(nombre).arg(e.numero),
                          kTituloControl, dialogos::Icono::Error);
        return;
    case numeros_documento::Resultado::NoEsUltimo:
        dialogos::mensaje(QString::fromUtf8("La %1 Nº %2 no es la última emitida; solo se puede eliminar la última. "
                                            "No se cambió nada.")
                              .arg(nombre)
                              .arg(e.numero),
                          kTituloControl, dialogos::Icono::Error);
        return;
    // The one result that goes on to the success message and the refresh.
    case numeros_documento::Resultado::Eliminado: break;
    }
    dialogos::mensaje(QStringLiteral(" Ha modificado el Numero de Factura Correctamente"), kTituloControl,
                      dialogos::Icono::Informacion);
    // Deleting invoice 120 puts 119 in boxes 0 and 1; for a delivery note the pair is 4 and 5. The
    // box to delete from then already holds the document that is now the last.
    const QString anterior = QString::number(e.numero - 1);
    Text_Datos[factura ? 0 : 4]->setText(anterior);
    Text_Datos[factura ? 1 : 5]->setText(anterior);
    Llenar_datagrip();
    Llenar_datagrip2();
}

// ---- reset jobs ----

void Form_mantenimiento::elegirReinicio(int trabajo)
{
    if (!exigirAcceso())
        return;
    // A code that matches no job gives a null pointer and stops here, before t is used for its
    // confirmation text.
    const reinicio::Trabajo *t = reinicio::trabajo(trabajo);
    if (!t || !dialogos::pregunta(t->confirmacion, QStringLiteral("confirmar"), dialogos::Icono::Pregunta))
        return;
    // Remembered because the job runs later, from ejecutarReinicio, once the code has been typed.
    // Choosing another job meanwhile replaces it.
    TrabajoReinicio = trabajo;
    // every job asks for the code anew
    Text_clave->clear();
    Frame7->show();
    // The panel shares Frame_P with the grid of job buttons, and raising it keeps it in front of
    // them.
    Frame7->raise();
    Text_clave->setFocus(Qt::OtherFocusReason);
}

void Form_mantenimiento::ejecutarReinicio()
{
    // Hidden before any check, so one press of return uses the panel up: after a wrong code the
    // job has to be chosen and confirmed again.
    Frame7->hide();
    if (!exigirAcceso())
        return;
    const reinicio::Trabajo *t = reinicio::trabajo(TrabajoReinicio);
    // The job is tested first, so the code is not checked, and no failed try is spent, when there
    // is nothing to run.
    if (!t || !codigoValido(Text_clave->text(), claves_sistema::Clave::Reinicio)) {
        dialogos::mensaje(QStringLiteral("No se pudo hacer el cambio"), kTituloAdmin, dialogos::Icono::Error);
        return;
    }
    Text_clave->clear();
    try {
        // A database error is shown in the server's words and ends the handler before the success
        // message and the refresh. Other exceptions are not caught here and go on to the caller.
        reinicio::ejecutar(*t);
    } catch (const ErrorBD &e) {
        dialogos::mensaje(e.mensaje(), kTituloAdmin, dialogos::Icono::Error);
        return;
    }
    // A job without a closing text finishes silently.
    if (!t->mensaje.isEmpty())
        dialogos::mensaje(t->mensaje, kTituloAdmin, dialogos::Icono::Informacion);
    // the grids may show rows of tables that are gone
    protegido([this] {
        Llenar_datagrip();
        Llenar_datagrip2();
    });
}

// ---- template exchange ----

void Form_mantenimiento::agregarTipo()
{
    if (!exigirAcceso())
        return;
    bool cancelado = false;
    const QString codigo = dialogos::entrada(QStringLiteral("Ingrese la Clave para el Agregar"), QStringLiteral("Rectificar BD"),
                                             QString(), &cancelado, true);
    // Cancelling is tested first, so a dismissed dialog never reaches the throttled check as a
    // wrong code.
    if (cancelado || !codigoValido(codigo, claves_sistema::Clave::Subida))
        return;
    const QString tipo =
        dialogos::entrada(QStringLiteral("Ingrese el tipo de negocio"), QStringLiteral("Agregar Negocio"), QString(), &cancelado);
    if (cancelado)
        return;
    plantillas::agregarTipo(tipo);
    dialogos::mensaje(QStringLiteral("Tipo de negocio agregado con exito"), QStringLiteral("Proceso Exitoso"),
                      dialogos::Icono::Informacion);
}

void Form_mantenimiento::borrarTipo()
{
    if (!exigirAcceso())
        return;
    // Taken before the dialog opens, so the type deleted is the one on display when the button was
    // pressed.
    const QString tipo = Combo5->currentText();
    bool cancelado = false;
    const QString codigo = dialogos::entrada(QStringLiteral("Ingrese la Clave para el Agregar"), QStringLiteral("Rectificar BD"),
                                             QString(), &cancelado, true);
    if (cancelado || !codigoValido(codigo, claves_sistema::Clave::Subida))
        return;
    plantillas::borrarTipo(tipo);
}

void Form_mantenimiento::elegirSubida(int trabajo)
{
    if (!exigirAcceso())
        return;
    // Only notes which upload was asked for; ejecutarSubida does it after the code. The box is
    // emptied so that a code typed earlier does not serve for this one.
    TrabajoSubida = trabajo;
    Text1->clear();
    Frame8->show();
    Frame8->raise();
    Text1->setFocus(Qt::OtherFocusReason);
}

namespace {
// Turns the text of the combo into the type's id. When nothing matches, the user has been told by
// the time nullopt is returned, and the callers only have to leave.
std::optional<qint64> tipoElegido(const QString &texto)
{
    const auto tipo = plantillas::buscarTipo(texto);
    if (!tipo)
        dialogos::mensaje(QStringLiteral("Debe seleccionar un tipo de negocio"), kTituloOpciones, dialogos::Icono::Error);
    return tipo;
}
// Speaks for Hecho alone. A result that needs an explanation, such as SinFamilia, must be handled
// by the caller.
void informar(plantillas::Resultado r, const QString &exito)
{
    if (r == plantillas::Resultado::Hecho)
        dialogos::mensaje(exito, kTituloDatos, dialogos::Icono::Informacion);
}
const QString kProductosExito = QString::fromUtf8("Productos actualizados con éxito");
const QString kFamiliasExito = QString::fromUtf8("Familias actualizadas con éxito");
}

void Form_mantenimiento::ejecutarSubida()
{
    // As with the resets, one try per opening of the panel.
    Frame8->hide();
    if (!exigirAcceso())
        return;
    if (!codigoValido(Text1->text(), claves_sistema::Clave::Subida))
        return;
    Text1->clear();
    // The type is read now, not when the upload was chosen. The panel does not block the page, so
    // a change made in Combo5 meanwhile is the one that counts; the same goes for the family in
    // Combo6.
    const auto tipo = tipoElegido(Combo5->currentText());
    if (!tipo)
        return;
    switch (TrabajoSubida) {
    case 1: informar(plantillas::subirProductos(*tipo), kProductosExito); break;
    case 2: informar(plantillas::subirFamilias(*tipo), kFamiliasExito); break;
    case 3: {
        const plantillas::Resultado r = plantillas::subirProductosFamilia(*tipo, Combo6->currentText());
        if (r == plantillas::Resultado::SinFamilia)
            dialogos::mensaje(QStringLiteral("Debe seleccionar una familia"), kTituloOpciones, dialogos::Icono::Error);
        // Called after SinFamilia too, where it adds nothing, so the user never gets the error and
        // the success together.
        informar(r, kProductosExito);
        break;
    }
    }
}

// No code is asked for, unlike the uploads: an uncovered window and a known business type are
// enough.
void Form_mantenimiento::descargar(int cual)
{
    if (!exigirAcceso())
        return;
    const auto tipo = tipoElegido(Combo5->currentText());
    if (!tipo)
        return;
    switch (cual) {
    case 1: informar(plantillas::descargarFamilias(*tipo), kFamiliasExito); break;
    case 2: informar(plantillas::descargarProductos(*tipo), kProductosExito); break;
    case 3: informar(plantillas::descargarProductosFamilia(*tipo, combo_categoria->currentText()), kProductosExito); break;
    }
}

void Form_mantenimiento::eliminarFamilia()
{
    if (!exigirAcceso())
        return;
    // The question stands in for the code here. The family comes from combo_categoria, the same
    // box that chooses what to download, so its text is worth a look before answering yes.
    if (!dialogos::pregunta(QString::fromUtf8(" ¿Esta usted seguro de querer borrar los productos?"), QStringLiteral("confirmar"),
                            dialogos::Icono::Pregunta))
        return;
    // A single product of the family in an open sale or table stops the whole deletion, and
    // nothing is removed. A finished deletion is not announced.
    if (plantillas::eliminarProductosFamilia(combo_categoria->currentText()) == plantillas::Resultado::EnVentaAbierta)
        dialogos::mensaje(QStringLiteral("No se borraron los productos: hay productos de esta familia en una venta o una "
                                         "mesa abierta. Termine la venta o cobre la mesa, o quite esos productos primero."),
                          kTituloOpciones, dialogos::Icono::Error);
}
