/*
 * Runs the quotation window: search a product, load it by code, add it as a line, then take the
 * customer's data, save and print. The search list is read apart from the window's thread of work,
 * and its first row answers Enter. The lines are kept through the cotizacion functions under the
 * user's id, and the grid and totals are reread from there after each change. Nuevo opens the
 * boxes, enterCodigo loads the product, enterDescuento enables Procesar, cobrar opens the customer
 * frame, and aceptar saves and shows the report. The members named ...Linea carry the loaded
 * product from enterCodigo to procesar.
 */
#include "quotations/Form_cotizacion.h"
#include "core/reportes/rpt_facturas.h"

#include "core/al_evento.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/fotos.h"
#include "core/frontera.h"
#include "core/datos/lector_aparte.h"
#include "core/modelo_por_paginas.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"
#include "platform/impresion/impresora.h"
#include "documentos/cierre_venta.h"
#include "documentos/clientes.h"
#include "documentos/precios_venta.h"
#include "documentos/totales.h"
#include "quotations/controles_cotizacion.h"
#include "quotations/cotizacion.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The product search grid: read a page at a time as it scrolls, so an empty search over a large
// catalogue costs one page.
class ModeloBusquedaCotizacion : public ModeloPorPaginas
{
public:
    using ModeloPorPaginas::ModeloPorPaginas;

    // The search text is captured by value, so a reading under way keeps the text it began with
    // while the user types on. The query object comes in as a parameter because the pages are read
    // through a reader of their own.
    static Lector lector(const QString &texto)
    {
        return [texto](const Consulta &c, int desde, int cuantas) { return cotizacion::Buscar(texto, desde, cuantas, c); };
    }
    // buscarProducto asks for row 0 and takes an empty code to mean that the list has no products.
    QString codigo(int fila) const { return valor(fila, QStringLiteral("cod_producto")).toString(); }

    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (!i.isValid() || i.row() >= rowCount())
            return {};
        if (rol == Qt::DisplayRole) {
            // The price is formatted only for display; valor still gives the stored figure.
            if (i.column() == 2)
                return FormatoMonto(valor(i.row(), QStringLiteral("precio")).toDouble());
            return valor(i.row(), QString::fromLatin1(i.column() == 0 ? "cod_producto" : "descripcion"));
        }
        if (rol == Qt::TextAlignmentRole && i.column() == 2)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override
    {
        if (o != Qt::Horizontal || rol != Qt::DisplayRole)
            return {};
        static const char *titulos[] = {" CODIGO ", " DESCRIPCION ", " PRECIO "};
        // There are three captions and no range check, so this array must grow together with
        // columnCount.
        return QString::fromLatin1(titulos[s]);
    }
};

using namespace controles_cotizacion;

namespace {
void centrar(QLineEdit *c) { c->setAlignment(Qt::AlignCenter); }
} // namespace

// The order of these calls matters. The models must exist before disenar gives them to the views,
// and the widgets before conectar uses them, including the grid's selection model, which comes
// with setModel. The saved configuration and the current lines are loaded last, when there are
// labels and grids to receive them.
Form_cotizacion::Form_cotizacion(QWidget *padre) : QWidget(padre), m_cierrePorCobrar(std::make_unique<CierreDocumento>())
{
    setObjectName(QStringLiteral("Form_cotizacion"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gestión de Cotizaciones"));
    m_busqueda = new ModeloBusquedaCotizacion(this);
    m_lectorBusqueda = new LectorAparte(this);
    m_busqueda->leerPaginasAparte(m_lectorBusqueda);
    m_lineas = new ModeloRecordset(this);
    m_clientes = new ModeloRecordset(this);
    disenar();
    disenarPaneles();
    conectar();
    conectarPaneles();
    cargar();
}

// Defined here because destroying the unique_ptr needs the full type of CierreDocumento, which
// this file has.
Form_cotizacion::~Form_cotizacion() = default;

void Form_cotizacion::disenar()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    setStyleSheet(QStringLiteral("Form_cotizacion { background:#108BC0; }"));
    Frame_principal = nombrar(new QFrame(this), "Frame_principal");
    Frame_principal->setStyleSheet(QStringLiteral("#Frame_principal { background:white; }"));
    raiz->addWidget(Frame_principal);
    auto *v = new QVBoxLayout(Frame_principal);

    // heading
    auto *cabeza = new QHBoxLayout;
    Label5 = nombrar(new QLabel(QStringLiteral("N° de Cotización"), Frame_principal), "Label5");
    Label5->setStyleSheet(QStringLiteral("color:#0B2B99; font: bold 14pt 'Times New Roman';"));
    Label_NuFactura = nombrar(new QLabel(Frame_principal), "Label_NuFactura");
    Label_NuFactura->setAlignment(Qt::AlignCenter);
    Label_NuFactura->setMinimumWidth(200);
    Label_NuFactura->setStyleSheet(QStringLiteral("background:white; color:#104A9A; font: bold 18pt 'Times New Roman';"));
    Labelnameepresa[0] =
        nombrar(new QLabel(QStringLiteral("..::  Nombre de la Empresa ::.."), Frame_principal), "Labelnameepresa_0");
    Labelnameepresa[0]->setAlignment(Qt::AlignCenter);
    Labelnameepresa[0]->setStyleSheet(
        QStringLiteral("background:#000040; color:white; font: italic bold 20pt 'Times New Roman';"));
    cabeza->addWidget(Label5);
    cabeza->addWidget(Label_NuFactura);
    cabeza->addWidget(Labelnameepresa[0], 1);
    v->addLayout(cabeza);

    // price levels and buttons
    auto *banda = new QHBoxLayout;
    Frame_Precios = nombrar(new QFrame(Frame_principal), "Frame_Precios");
    Frame_Precios->setStyleSheet(QStringLiteral("#Frame_Precios { background:#000040; }"));
    auto *gp = new QGridLayout(Frame_Precios);
    // Holds the addresses of the member pointers, so the loop can create each label and store it
    // in its own member. The position in this array is also the price level: index 0 is P1 and
    // index 3 is P4.
    QLabel **imagenes[] = {&Image_p1, &Image_p2, &Image_p3, &Image_p4};
    const char *nombres[] = {"Image_p1", "Image_p2", "Image_p3", "Image_p4"};
    for (int i = 0; i < 4; ++i) {
        QLabel *l = nombrar(new QLabel(QStringLiteral("P%1").arg(i + 1), Frame_Precios), nombres[i]);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedSize(41, 33);
        l->setStyleSheet(QStringLiteral("QLabel { background:#E0E0E0; font-weight:bold; }"));
        l->setLineWidth(2);
        // A QLabel has no clicked signal, so presses on the price levels are caught in
        // eventFilter.
        l->installEventFilter(this);
        *imagenes[i] = l;
        gp->addWidget(l, i / 2, i % 2);
    }
    banda->addWidget(Frame_Precios);
    boton_nuevo = boton(Frame_principal, "boton_nuevo", QStringLiteral("Nuevo"), QStringLiteral("Nueva Factura o Pedido"));
    boton_vista_previa =
        boton(Frame_principal, "boton_vista_previa", QStringLiteral("Buscar"), QStringLiteral("Buscar un Producto"));
    boton_cobrar = boton(Frame_principal, "boton_cobrar", QStringLiteral("Cobrar"), QStringLiteral("Cobrar"));
    boton_imprimir = boton(Frame_principal, "boton_imprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir Factura"));
    Command2 = boton(Frame_principal, "Command2", QStringLiteral("Salir"));
    for (QPushButton *b : {boton_nuevo, boton_vista_previa, boton_cobrar, boton_imprimir, Command2}) {
        b->setMinimumSize(83, 73);
        banda->addWidget(b);
    }
    banda->addStretch();
    v->addLayout(banda);

    // search and entry | lines and totals
    auto *cuerpo = new QHBoxLayout;
    Frame_Busqueda = marco(Frame_principal, "Frame_Busqueda", QStringLiteral("Busqueda del Producto"));
    Frame_Busqueda->setStyleSheet(QStringLiteral("#Frame_Busqueda { background:#E0E0E0; }"));
    // The cast is unchecked: it relies on marco giving the frame a vertical box layout. If marco
    // changed its layout type, this line and the matching one for Frame_Totales would have to
    // change too.
    auto *vb = static_cast<QVBoxLayout *>(Frame_Busqueda->layout());
    auto *fila = new QHBoxLayout;
    fila->addWidget(etiqueta(QStringLiteral("Producto"), Frame_Busqueda));
    Text_Busqueda = nombrar(new QLineEdit(Frame_Busqueda), "Text_Busqueda");
    Text_Busqueda->setStyleSheet(QStringLiteral("font: bold 15pt 'Times New Roman';"));
    fila->addWidget(Text_Busqueda, 1);
    vb->addLayout(fila);
    DataGrid2 = nombrar(new QTableView(Frame_Busqueda), "DataGrid2");
    DataGrid2->setModel(m_busqueda);
    DataGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths are set after the model, because a header with no columns yet ignores them.
    DataGrid2->setColumnWidth(0, 67);
    DataGrid2->setColumnWidth(1, 300);
    DataGrid2->setColumnWidth(2, 67);
    vb->addWidget(DataGrid2, 1);
    auto *entrada = new QHBoxLayout;
    auto *campos = new QGridLayout;
    Text_codigo = nombrar(new QLineEdit(Frame_Busqueda), "Text_codigo");
    Text_Producto = nombrar(new QPlainTextEdit(Frame_Busqueda), "Text_Producto");
    Text_Producto->setReadOnly(true);
    Text_Producto->setMaximumHeight(73);
    Text_Precio = nombrar(new QLineEdit(Frame_Busqueda), "Text_Precio");
    Text_Precio->setReadOnly(true);
    Text_cantidad = nombrar(new QLineEdit(Frame_Busqueda), "Text_cantidad");
    Text_descuento = nombrar(new QLineEdit(Frame_Busqueda), "Text_descuento");
    for (QLineEdit *c : {Text_codigo, Text_Precio, Text_cantidad, Text_descuento})
        centrar(c);
    Text_codigo->setMaxLength(45);
    campos->addWidget(etiqueta(QStringLiteral("CÓDIGO"), Frame_Busqueda), 0, 0, 1, 2);
    campos->addWidget(Text_codigo, 1, 0, 1, 2);
    campos->addWidget(etiqueta(QStringLiteral("PRODUCTO"), Frame_Busqueda), 2, 0, 1, 2);
    campos->addWidget(Text_Producto, 3, 0, 1, 2);
    campos->addWidget(etiqueta(QStringLiteral("PRECIO"), Frame_Busqueda), 4, 0, 1, 2);
    campos->addWidget(Text_Precio, 5, 0, 1, 2);
    campos->addWidget(etiqueta(QStringLiteral("CANTIDAD"), Frame_Busqueda), 6, 0);
    campos->addWidget(etiqueta(QStringLiteral("DESCUENTO"), Frame_Busqueda), 6, 1);
    campos->addWidget(Text_cantidad, 7, 0);
    campos->addWidget(Text_descuento, 7, 1);
    entrada->addLayout(campos, 1);
    auto *derecha = new QVBoxLayout;
    Boton_Procesar = boton(Frame_Busqueda, "Boton_Procesar", QStringLiteral("Procesar"));
    Boton_Procesar->setMinimumHeight(120);
    Boton_Procesar->setStyleSheet(QStringLiteral("background:#108BC0; font-weight:bold;"));
    Image_Producto = nombrar(new QLabel(Frame_Busqueda), "Image_Producto");
    Image_Producto->setFixedSize(161, 81);
    Image_Producto->setScaledContents(true);
    derecha->addWidget(Boton_Procesar);
    derecha->addWidget(Image_Producto);
    entrada->addLayout(derecha);
    vb->addLayout(entrada);
    cuerpo->addWidget(Frame_Busqueda, 1);

    Frame_Totales = marco(Frame_principal, "Frame_Totales", QStringLiteral("Productos"));
    Frame_Totales->setStyleSheet(QStringLiteral("#Frame_Totales { background:#E0E0E0; }"));
    auto *vt = static_cast<QVBoxLayout *>(Frame_Totales->layout());
    DataGrid1 = nombrar(new QTableView(Frame_Totales), "DataGrid1");
    DataGrid1->setModel(m_lineas);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vt->addWidget(DataGrid1, 1);
    Frame_Subtotales = nombrar(new QFrame(Frame_Totales), "Frame_Subtotales");
    auto *gt = new QGridLayout(Frame_Subtotales);
    QLabel **totales[] = {&label_subtotal, &Label_iva, &Label_total};
    const char *nt[] = {"label_subtotal", "Label_iva", "Label_total"};
    const char *tt[] = {"SUBTOTAL", "IVA", "TOTAL"};
    for (int i = 0; i < 3; ++i) {
        gt->addWidget(etiqueta(QString::fromLatin1(tt[i]), Frame_Subtotales), i, 0);
        QLabel *l = nombrar(new QLabel(Frame_Subtotales), nt[i]);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("background:#000040; color:white; font: bold 10pt Verdana;"));
        *totales[i] = l;
        gt->addWidget(l, i, 1);
    }
    gt->setColumnStretch(1, 1);
    vt->addWidget(Frame_Subtotales);
    cuerpo->addWidget(Frame_Totales, 1);
    v->addLayout(cuerpo, 1);

    // customer frame, over the window
    Frame5 = nombrar(new QFrame(Frame_principal), "Frame5");
    // This frame is in no layout, so it can lie over the rest of the window; cobrar places, shows
    // and raises it.
    Frame5->setStyleSheet(QStringLiteral("#Frame5 { background:#0C7096; } #Frame5 > QLabel { color:white; font-weight:bold; }"));
    Frame5->setFrameShape(QFrame::Box);
    auto *g5 = new QGridLayout(Frame5);
    auto *titulo5 = new QLabel(QStringLiteral("Datos del Cliente"), Frame5);
    titulo5->setStyleSheet(QStringLiteral("font: italic bold 15pt 'Times New Roman'; color:white;"));
    Command6 = boton(Frame5, "Command6", QStringLiteral("X"));
    Command6->setStyleSheet(QStringLiteral("background:red; color:white; font-weight:bold;"));
    g5->addWidget(titulo5, 0, 0, 1, 2);
    g5->addWidget(Command6, 0, 2);
    Combo_CI = nombrar(new QComboBox(Frame5), "Combo_CI");
    Combo_CI->setEditable(true);
    Combo_CI->addItems({QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("J")});
    Combo_CI->setCurrentText(QStringLiteral("V"));
    const char *ld[] = {"Cédula o RIF", "Nombre", "Dirección", "Teléfonos"};
    for (int i = 0; i < 4; ++i) {
        Text_Datos[i] = nombrar(new QLineEdit(Frame5), QStringLiteral("Text_Datos_%1").arg(i).toLatin1().constData());
        Text_Datos[i]->setObjectName(QStringLiteral("Text_Datos_%1").arg(i));
        // The customer boxes stay disabled until Debloquear opens them, and Bloquear closes them
        // again after a quotation is saved.
        Text_Datos[i]->setEnabled(false);
        g5->addWidget(new QLabel(QString::fromUtf8(ld[i]), Frame5), 1 + i, 0);
    }
    Text_Datos[0]->setMaxLength(22);
    Text_Datos[1]->setMaxLength(100);
    Text_Datos[2]->setMaxLength(254);
    Text_Datos[3]->setMaxLength(45);
    auto *filaCi = new QHBoxLayout;
    filaCi->addWidget(Combo_CI);
    filaCi->addWidget(Text_Datos[0], 1);
    Image1 = boton(Frame5, "Image1", QStringLiteral("..."), QStringLiteral("Buscar"));
    filaCi->addWidget(Image1);
    g5->addLayout(filaCi, 1, 1, 1, 2);
    // Starts at 1 because the id box already sits in its own row, between the letter and the
    // search button.
    for (int i = 1; i < 4; ++i)
        g5->addWidget(Text_Datos[i], 1 + i, 1, 1, 2);
    Tex_mt = nombrar(new QLineEdit(Frame5), "Tex_mt");
    Text_ValorF = nombrar(new QLineEdit(Frame5), "Text_ValorF");
    for (QLineEdit *c : {Tex_mt, Text_ValorF}) {
        c->setReadOnly(true);
        centrar(c);
    }
    Tex_mt->setStyleSheet(QStringLiteral("background:#0B2B99; color:white; font-weight:bold;"));
    Text_ValorF->setStyleSheet(QStringLiteral("background:#22A0D0; color:white; font-weight:bold;"));
    g5->addWidget(new QLabel(QStringLiteral("MONTO"), Frame5), 5, 0);
    g5->addWidget(Tex_mt, 5, 1, 1, 2);
    g5->addWidget(new QLabel(QStringLiteral("MONTO EN DIVISAS"), Frame5), 6, 0);
    g5->addWidget(Text_ValorF, 6, 1, 1, 2);
    boton_aceptar = boton(Frame5, "boton_aceptar", QStringLiteral("ACEPTAR"));
    boton_aceptar->setMinimumHeight(40);
    g5->addWidget(boton_aceptar, 7, 0, 1, 3);
    g5->setRowStretch(8, 1);

    Frame_BusquedaCliente = nombrar(new QFrame(Frame5), "Frame_BusquedaCliente");
    Frame_BusquedaCliente->setStyleSheet(QStringLiteral("#Frame_BusquedaCliente { background:white; }"));
    Frame_BusquedaCliente->setFrameShape(QFrame::Box);
    auto *gb = new QGridLayout(Frame_BusquedaCliente);
    gb->addWidget(new QLabel(QStringLiteral("BUSQUEDA"), Frame_BusquedaCliente), 0, 0);
    Atras = boton(Frame_BusquedaCliente, "Atras", QStringLiteral("<"));
    gb->addWidget(Atras, 0, 2);
    BuscarPor = nombrar(new QComboBox(Frame_BusquedaCliente), "BuscarPor");
    BuscarPor->setEditable(true);
    BuscarPor->addItems({QStringLiteral("Cédula"), QStringLiteral("Nombre")});
    BuscarPor->setCurrentText(QStringLiteral("Nombre"));
    Palabra = nombrar(new QLineEdit(Frame_BusquedaCliente), "Palabra");
    gb->addWidget(new QLabel(QStringLiteral("Buscar por"), Frame_BusquedaCliente), 1, 0);
    gb->addWidget(BuscarPor, 1, 1, 1, 2);
    gb->addWidget(new QLabel(QStringLiteral(" Palabra clave"), Frame_BusquedaCliente), 2, 0);
    gb->addWidget(Palabra, 2, 1, 1, 2);
    RejaConsulta = nombrar(new QTableView(Frame_BusquedaCliente), "RejaConsulta");
    RejaConsulta->setModel(m_clientes);
    RejaConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RejaConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    gb->addWidget(RejaConsulta, 3, 0, 1, 3);
    Frame_BusquedaCliente->hide();
    Frame5->hide();

    // design states
    Text_Busqueda->setEnabled(false);
    Text_codigo->setEnabled(false);
    boton_vista_previa->setEnabled(false);
    boton_cobrar->setEnabled(false);
    // Enabled only by enterDescuento, once the discount has been read correctly, and disabled
    // again by LimpiarII after each line. The search and code boxes wait for Nuevo.
    Boton_Procesar->setEnabled(false);
}

void Form_cotizacion::conectar()
{
    connect(boton_nuevo, &QPushButton::clicked, this, seguro([this] {
                Nuevo();
                ModoNotaCredito = 0;
            }));
    connect(boton_vista_previa, &QPushButton::clicked, this, [this] { Text_Busqueda->setFocus(); });
    // textChanged also fires when the program changes the text, so LimpiarII emptying a filled box
    // starts a new search over the whole catalogue.
    connect(Text_Busqueda, &QLineEdit::textChanged, this, seguro([this] { buscarProducto(); }));
    connect(Text_Busqueda, &QLineEdit::returnPressed, this, seguro([this] { enterBusqueda(); }));
    // The first listed product is the one Enter takes, not another whose code merely contains its code;
    // read apart with its picture, as the list was (a list typed since overtakes it, and the Enter with it).
    m_enterLista.fijarPasos({
        .lectorLista = m_lectorBusqueda,
        .leer =
            [](const QString &codigo) {
                // Captures nothing but the code, so it touches neither the window nor its widgets
                // while it reads. The picture is looked up only when the product exists, and by
                // the code found in its row.
                return [codigo](const Consulta &c) {
                    ProductoConFoto r{cotizacion::PorCodigo(codigo, c), {}};
                    if (r.first)
                        r.second = cotizacion::Foto(r.first->codigo, c);
                    return r;
                };
            },
        .tomar =
            [this](const QString &, const QString &, ProductoConFoto leido) {
                // Only the code, description and picture are filled in here. The price and the
                // rest of the product are loaded by enterCodigo, when Enter is pressed in the code
                // box that now gets the focus. If the product is no longer found, the boxes keep
                // their content and just the focus moves.
                if (const auto &p = leido.first) {
                    Text_codigo->setText(p->codigo);
                    Text_Producto->setPlainText(p->descripcion);
                    fotos::mostrarEn(Image_Producto, leido.second);
                }
                Text_codigo->setFocus();
            },
        .sinProducto = [this](const QString &) { Text_codigo->setFocus(); },
        .falla = [](std::exception_ptr e) { mostrarError(e); },
    });
    // an Enter that waited for a page of the list read apart goes on
    connect(m_busqueda, &ModeloPorPaginas::paginaLeida, this, seguro([this] { m_enterLista.seguir(); }));
    // One click can reach elegirProducto through several of these connections; the repeated calls
    // only write the same code again.
    connect(DataGrid2, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegirProducto(i); }));
    connect(DataGrid2, &QTableView::activated, this, seguro([this](const QModelIndex &i) { elegirProducto(i); }));
    // the grid hands its product over as soon as it is reached or its row moves, by mouse or by key
    connect(DataGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            seguro([this](const QModelIndex &i, const QModelIndex &) { elegirProducto(i); }));
    // Coming into an empty grid gives an invalid index, which elegirProducto ignores.
    new AlEvento(DataGrid2, QEvent::FocusIn, seguro([this] { elegirProducto(DataGrid2->currentIndex()); }));
    new AlEvento(Text_Busqueda, QEvent::FocusIn, [this] { colorearFondo(Text_Busqueda, kColorFoco); });
    new AlEvento(Text_Busqueda, QEvent::FocusOut, [this] { colorearFondo(Text_Busqueda, Qt::white); });
    Text_codigo->installEventFilter(this);
    connect(Text_codigo, &QLineEdit::returnPressed, this, seguro([this] { enterCodigo(); }));
    connect(Text_Precio, &QLineEdit::returnPressed, this, seguro([this] { enterPrecio(); }));
    auto *filtro = new FiltroCampos(this);
    // The filter's own advance is turned off, since Enter in the quantity must go to the discount
    // with its text selected, as connected below.
    filtro->fijarAvanceConEnter(false);
    filtro->agregar(Text_cantidad, FiltroCampos::Filtro::Numero);
    CajaDeNumero(Text_Precio);
    CajaDeNumero(Text_descuento);
    connect(filtro, &FiltroCampos::enter, this, [this] { enfocarYSeleccionar(Text_descuento); });
    connect(Text_descuento, &QLineEdit::returnPressed, this, seguro([this] { enterDescuento(); }));
    connect(Boton_Procesar, &QPushButton::clicked, this, seguro([this] { procesar(); }));

    connect(boton_cobrar, &QPushButton::clicked, this, seguro([this] { cobrar(); }));
    auto *datos = new FiltroCampos(this);
    for (int i = 0; i < 4; ++i)
        datos->agregar(Text_Datos[i], i == 0 ? FiltroCampos::Filtro::SoloNumeros : FiltroCampos::Filtro::Ninguno);
    connect(datos, &FiltroCampos::enter, this, seguro([this](int i) {
                // The index follows the order in which the boxes were added: 0 is the id, which
                // looks the customer up, and 3 is the telephone, which moves on to the accept
                // button.
                if (i == 0)
                    enterCedula();
                else if (i == 3)
                    boton_aceptar->setFocus();
            }));
    connect(Image1, &QPushButton::clicked, this, [this] {
        // The coordinates are relative to Frame5, its parent, and it is raised so that it covers
        // the customer boxes.
        Frame_BusquedaCliente->setGeometry(16, 40, 529, 513);
        Frame_BusquedaCliente->show();
        Frame_BusquedaCliente->raise();
        Palabra->setFocus();
    });
    connect(Palabra, &QLineEdit::textChanged, this, seguro([this] { buscarClientes(); }));
    connect(RejaConsulta, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegirCliente(i); }));
    connect(RejaConsulta, &QTableView::activated, this, seguro([this](const QModelIndex &i) { elegirCliente(i); }));
    connect(Atras, &QPushButton::clicked, Frame_BusquedaCliente, &QWidget::hide);
    connect(boton_aceptar, &QPushButton::clicked, this, seguro([this] { aceptar(); }));
    connect(Command6, &QPushButton::clicked, Frame5, &QWidget::hide);
    connect(boton_imprimir, &QPushButton::clicked, this, seguro([this] { imprimir(); }));
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void Form_cotizacion::cargar()
{
    CentrarFrame(Frame_principal);
    const DatosConfiguracion c = LeerConfiguracion();
    // The rate, the sale mode and the tax percentage are kept in members for the calculations that
    // follow. TOTALIZAR uses the percentage and the rate, so they must be set before it first
    // runs; procesar renews the rate before each line.
    TasaDivisa = c.tasa;
    ModoVenta = c.modoVenta;
    PorcentajeIva = c.porIva;
    Llenar_datagrip();
    Labelnameepresa[0]->setText(sesion().NombreEmpresa);
    // Debloquear enables this box but does not lift the read-only state, so it lasts as long as
    // the window does.
    if (sesion().TipoDocumentoUsuario == 0)
        Text_descuento->setReadOnly(true);
}

void Form_cotizacion::closeEvent(QCloseEvent *e)
{
    // The printer object may not exist. Ending its document goes through protegido so that trouble
    // there does not keep the bars from being restored and the window from closing.
    if (m_impresora)
        protegido([&] { m_impresora->terminarDocumento(); });
    ventanas::mostrarBarras(true, false);
    QWidget::closeEvent(e);
}

bool Form_cotizacion::eventFilter(QObject *o, QEvent *e)
{
    // Returning false lets the box handle its own focus event after the colour and the totals have
    // been dealt with.
    if (o == Text_codigo && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        const bool entra = e->type() == QEvent::FocusIn;
        colorearFondo(Text_codigo, entra ? kColorFoco : QColor(Qt::white));
        // the totals are brought up to date whenever a code is about to be typed; the window coming
        // back (after a message box) is no new visit
        if (entra && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason)
            protegido([this] { TOTALIZAR(); });
        return false;
    }
    QLabel *imagenes[] = {Image_p1, Image_p2, Image_p3, Image_p4};
    for (int i = 0; i < 4; ++i) {
        if (o != imagenes[i])
            continue;
        if (e->type() == QEvent::MouseButtonPress) {
            imagenes[i]->setFrameShape(QFrame::Box);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // The four labels behave like option buttons: the press frames one, and the release
            // removes the frame from the others and stores its index as the level. enterCodigo
            // reads that level when it loads a product, so one already loaded keeps its price
            // until its code is entered again.
            for (QLabel *otra : imagenes)
                if (otra != imagenes[i])
                    otra->setFrameShape(QFrame::NoFrame);
            NivelPrecio = i;
        }
    }
    return QWidget::eventFilter(o, e);
}

void Form_cotizacion::marcarNivel(QLabel *imagen) { imagen->setFrameShape(QFrame::Box); }

void Form_cotizacion::Nuevo()
{
    // This number is only a proposal for the label; aceptar replaces it with the one the saved
    // quotation received.
    Label_NuFactura->setText(QString::number(cotizacion::NumeroPropuesto()));
    // The user's earlier lines are dropped here, before the grid and the totals are reread at the
    // end, so both show the new quotation and not the last one.
    Limpiar();
    Debloquear();
    Text_Busqueda->setFocus();
    Recordset precios = Consultar(QStringLiteral("SELECT opcion FROM precios"));
    // An empty precios table counts as option 0, which ends at Image_p1.
    const int opcion = precios.eof() ? 0 : int(precios.entero(QStringLiteral("opcion")));
    marcarNivel(opcion == 1 ? Image_p2 : opcion == 2 ? Image_p3 : opcion == 3 ? Image_p4 : Image_p1);
    Llenar_datagrip();
    TOTALIZAR();
}

void Form_cotizacion::Limpiar()
{
    for (QLineEdit *c : Text_Datos)
        c->clear();
    Text_codigo->clear();
    // The lines belong to the user, not to this window: reading, adding, totalling and deleting
    // them all go by this same id.
    cotizacion::Borrar(sesion().IdUsuario);
}

void Form_cotizacion::Bloquear()
{
    for (QLineEdit *c : Text_Datos)
        c->setEnabled(false);
    Text_cantidad->setEnabled(false);
}

// The quantity box is left out on purpose of order: enterCodigo opens it once a product is loaded.
void Form_cotizacion::Debloquear()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Text_Datos[0], Text_Datos[1], Text_Datos[2], Text_Datos[3], Text_codigo,
                                                       Text_descuento, Text_Busqueda, boton_vista_previa, boton_cobrar, Command2})
        w->setEnabled(true);
}

// Clears the entry boxes between two lines and leaves the stored lines and the customer alone. The
// product id stays in its member, but the empty description is enough for procesar to refuse
// adding it again.
void Form_cotizacion::LimpiarII()
{
    Text_codigo->clear();
    Text_Producto->clear();
    Text_Precio->clear();
    Text_cantidad->clear();
    Text_descuento->clear();
    Text_Busqueda->clear();
    Boton_Procesar->setEnabled(false);
    Text_cantidad->setEnabled(false);
}

void Form_cotizacion::Llenar_datagrip()
{
    const Recordset r = cotizacion::Lineas(sesion().IdUsuario);
    m_lineas->fijar(r,
                    {{QStringLiteral("descripcion"), QStringLiteral(" PRODUCTO ")},
                     {QStringLiteral("precio"), QStringLiteral(" PRECIO "), formatoMontoGrid, Qt::AlignRight | Qt::AlignVCenter},
                     {QStringLiteral("cantidad"), QStringLiteral(" CANT "), {}, Qt::AlignRight | Qt::AlignVCenter}});
    // The widths are applied after every refill, once the model has its three columns.
    DataGrid1->setColumnWidth(0, 300);
    DataGrid1->setColumnWidth(1, 100);
    DataGrid1->setColumnWidth(2, 53);
}

void Form_cotizacion::TOTALIZAR()
{
    // The sums come from the stored lines, with taxed and exempt amounts apart, because the tax
    // percentage is passed along to be applied in totales::Calcular. The labels are more than
    // display: cobrar takes the amount due from Label_total.
    const cotizacion::Sumas s = cotizacion::Sumar(sesion().IdUsuario);
    const totales::Totales t = totales::Calcular(s.gravada, s.exenta, PorcentajeIva, TasaDivisa);
    label_subtotal->setText(totales::FormatoMoneda(t.subtotal));
    Label_iva->setText(totales::FormatoMoneda(t.iva));
    Label_total->setText(totales::FormatoMoneda(t.total));
}

void Form_cotizacion::buscarProducto()
{
    // over a large catalogue the list takes a while: it is read apart and the window keeps answering;
    // a list read for an older text is not shown, nor an Enter on it carried out
    m_enterLista.soltar();
    m_busqueda->leerAparte(
        m_lectorBusqueda, ModeloBusquedaCotizacion::lector(Text_Busqueda->text()), {},
        [this] {
            // Once the list has arrived, its first code is recorded as the one Enter would take,
            // and seguir then carries out an Enter pressed while the list was still being read.
            // Recording must come first, or the waiting Enter would have no product to go to.
            const QString primero = m_busqueda->codigo(0);
            m_enterLista.fijarLista({{}, !primero.isEmpty(), primero});
            m_enterLista.seguir();
        },
        [this](std::exception_ptr e) { m_enterLista.fallar(e); });
}

void Form_cotizacion::enterBusqueda()
{
    // The press is noted first and then tried. If the list is already in, it is carried out now;
    // if not, the seguir called when the list or a page arrives takes it up.
    m_enterLista.pulsar();
    m_enterLista.seguir();
}

void Form_cotizacion::elegirProducto(const QModelIndex &i)
{
    if (!i.isValid())
        return;
    // Copies just the code. Moving the focus then triggers the focus handling of the code box,
    // which recalculates the totals, and the user's Enter there loads the product.
    Text_codigo->setText(m_busqueda->codigo(i.row()));
    Text_codigo->setFocus();
}

void Form_cotizacion::enterCodigo()
{
    // An empty code changes nothing, so a product loaded before stays in hand. An unknown code
    // does empty the product boxes and sets the id to 0.
    const QString codigo = Text_codigo->text();
    if (codigo.isEmpty())
        return;
    const auto p = cotizacion::PorCodigo(codigo);
    if (!p) {
        // nothing in hand: Procesar must not add the previous product again
        IdProductoLinea = 0;
        CodigoLinea.clear();
        Text_Producto->clear();
        Text_Precio->clear();
        Text_cantidad->clear();
        return;
    }
    DescripcionLinea = p->descripcion;
    // The price is fixed at this moment from the level chosen; for example, with P3 marked by a
    // click, NivelPrecio is 2. The stock is likewise the figure at the time of loading, and
    // procesar compares the quantity with it.
    PrecioLinea = p->precioNivel(NivelPrecio);
    ExentoLinea = p->exento;
    IdProductoLinea = p->id;
    CodigoLinea = p->codigo;
    GarantiaLinea = p->garantia;
    ExistenciaLinea = p->existencia;
    TipoProductoActual = p->tipo;
    NombreProductoLinea = p->nombre;
    CostoLinea = p->costo;
    PorcentajeALinea = p->porcentajeA;
    PorcentajeBLinea = p->porcentajeB;
    PorcentajeCLinea = p->porcentajeC;
    Text_Producto->setPlainText(DescripcionLinea);
    Text_Precio->setText(totales::FormatoMoneda(PrecioLinea));
    // Other users' price box stays read-only, as it was created, so they quote at the level's
    // price.
    if (sesion().NivelUsuario == QStringLiteral("Privilegiado"))
        Text_Precio->setReadOnly(false);
    Text_cantidad->setEnabled(true);
    Text_cantidad->setFocus();
}

namespace {
const QString kCajaPrecio = QStringLiteral("PRECIO");
const QString kCajaDescuento = QStringLiteral("DESCUENTO");

// The price and discount boxes show the caption the program wrote or what was typed or pasted over it:
// the whole text is the amount, in cents (more decimals are refused, never rounded away).
std::optional<double> leerMonto(QLineEdit *caja, const QString &nombre)
{
    // The box may hold a caption written by FormatoMoneda, so the currency is removed before
    // reading. The name also picks the permitted range: the price constant gives the price range,
    // and any other name gives the discount's.
    const std::optional<double> v =
        LeerCaja(totales::SinMoneda(caja->text()), nombre, nombre == kCajaPrecio ? rango::Precio : rango::Descuento);
    if (!v) {
        // On a refused amount the text is kept and selected, so that typing replaces it, and the
        // empty result tells the caller to stop.
        caja->setFocus();
        caja->selectAll();
        return std::nullopt;
    }
    return *v;
}
} // namespace

void Form_cotizacion::enterPrecio()
{
    const std::optional<double> precio = leerMonto(Text_Precio, kCajaPrecio);
    if (!precio)
        return;
    // The accepted amount is written back in money format, which leerMonto can read again when
    // procesar needs it.
    Text_Precio->setText(totales::FormatoMoneda(*precio));
    Text_cantidad->setFocus();
}

void Form_cotizacion::enterDescuento()
{
    const std::optional<double> descuento = leerMonto(Text_descuento, kCajaDescuento);
    if (!descuento)
        return;
    Text_descuento->setText(totales::FormatoMoneda(*descuento));
    // This is what opens Procesar, so each line has to pass through the discount box and Enter.
    Boton_Procesar->setEnabled(true);
    Boton_Procesar->setFocus();
}

void Form_cotizacion::procesar()
{
    // Both tests are needed: the id is 0 after a code that was not found, while the description is
    // empty after LimpiarII, which leaves the id set.
    if (IdProductoLinea == 0 || Text_Producto->toPlainText().isEmpty())
        return;
    // an empty box is one unit; otherwise the whole text, as the shop window reads it
    std::optional<double> leida = 1.0;
    // An empty or blank box skips the reading and keeps the 1.0 set above. A refused quantity
    // gives an empty value, and the method ends with the boxes as they were.
    if (!Text_cantidad->text().trimmed().isEmpty())
        leida = LeerCaja(Text_cantidad, QStringLiteral("CANTIDAD"), rango::Cantidad);
    if (!leida)
        return;
    const double cantidad = *leida;
    const std::optional<double> precioCaja = leerMonto(Text_Precio, kCajaPrecio);
    if (!precioCaja)
        return;
    const std::optional<double> descuento = leerMonto(Text_descuento, kCajaDescuento);
    if (!descuento)
        return;
    // A discount may equal the price but not exceed it: 10 off a price of 10 passes, 12 off 10 is
    // refused. The price and discount are read again here because either box may have been edited
    // since its last Enter.
    if (*descuento > *precioCaja) {
        dialogos::mensaje(precios_venta::kPrecioBajoCero, QStringLiteral("Verifique e intente nuevamente"),
                          dialogos::Icono::Error);
        return;
    }
    // The configuration is read again so that the line is priced at the current rate, not at the
    // one from when the window opened.
    const DatosConfiguracion c = LeerConfiguracion();
    TasaDivisa = c.tasa;
    // The exit button stays closed while a quotation is under way; saving it in aceptar or
    // starting another with Nuevo opens it again.
    Command2->setEnabled(false);
    boton_cobrar->setEnabled(true);
    const int numero = int(LeerEntero(Label_NuFactura->text()));
    // The cotizacion:: prefix is required, because inside this class the plain name PrecioLinea
    // means the member, which receives the resulting price on the next line.
    const cotizacion::PrecioLinea p = cotizacion::Precio(*precioCaja, *descuento, cantidad, ModoVenta == 1, TasaDivisa);
    PrecioLinea = p.precio;
    // Shared by both ways out, the line added and the line declined, so that the entry boxes, grid
    // and totals end in the same state.
    const auto terminar = [this] {
        LimpiarII();
        Text_Busqueda->setFocus();
        Llenar_datagrip();
        TOTALIZAR();
    };
    // Only products of type 1 are checked against stock. With 3 in stock, a quantity of 5 gives -2
    // and the question appears; a quantity of 3 gives 0 and it does not. Answering no clears the
    // entry without adding a line, while answering yes lets the quotation go beyond the stock.
    if (TipoProductoActual == 1 && ExistenciaLinea - cantidad < 0
        && !dialogos::pregunta(
            QStringLiteral("Esta solicitando una cantidad mayor a la existente en inventario, desea continuar"),
            QStringLiteral("Advertencia"))) {
        terminar();
        return;
    }
    // If this throws, terminar does not run and the entry stays in the boxes.
    cotizacion::AgregarLinea(sesion().IdUsuario, IdProductoLinea, cantidad, p, numero);
    terminar();
}

void Form_cotizacion::cobrar()
{
    Frame5->setGeometry(240, 136, 561, 589);
    Frame5->show();
    Frame5->raise();
    Text_Datos[0]->setFocus();
    // The totals must be refreshed before the next lines, since the amount shown to the customer
    // is copied from the total's label.
    TOTALIZAR();
    Text_Datos[0]->selectAll();
    Tex_mt->setText(Label_total->text());
    // both modes divide: the lines are local money whatever currency the catalogue is kept in
    const auto divisa = dinero::ADivisa(totales::LeerMoneda(Tex_mt->text()), TasaDivisa);
    // The box is left blank when no converted amount comes back. As an example, a total of 730 at
    // a rate of 36.5 gives 20.
    Text_ValorF->setText(divisa ? totales::FormatoDosDecimales(*divisa) : QString());
}

void Form_cotizacion::enterCedula()
{
    // The search key is made from the letter and the number together. If no customer has it, the
    // other boxes keep what they hold and can be filled in by hand.
    if (const auto c = clientes::BuscarCliente(clientes::ClaveCliente(Combo_CI->currentText(), Text_Datos[0]->text()))) {
        Text_Datos[1]->setText(c->nombre);
        Text_Datos[2]->setText(c->direccion);
        Text_Datos[3]->setText(c->tlfcasa);
    }
}

void Form_cotizacion::buscarClientes()
{
    // When the search returns no recordset, the previous list stays in the grid; a recordset
    // without rows does replace it.
    if (const auto r = clientes::BuscarClientes(BuscarPor->currentText(), Palabra->text()))
        m_clientes->fijar(*r);
}

void Form_cotizacion::elegirCliente(const QModelIndex &i)
{
    if (!i.isValid())
        return;
    // The customer is read again by id before any box is written, so if the row is gone the form
    // keeps its data and the search stays open.
    const QString cedula = m_clientes->valor(i.row(), QStringLiteral("CEDULA")).toString();
    const auto c = clientes::BuscarCliente(cedula);
    if (!c)
        return;
    // The id is split by position: from "V-12345678" the first character gives the letter, and
    // mid(2) skips the separator and gives 12345678.
    Combo_CI->setCurrentText(cedula.left(1));
    Text_Datos[0]->setText(cedula.mid(2));
    Text_Datos[1]->setText(c->nombre);
    Text_Datos[2]->setText(c->direccion);
    Text_Datos[3]->setText(c->tlfcasa);
    Frame_BusquedaCliente->hide();
}

void Form_cotizacion::aceptar()
{
    // The customer's data go exactly as they stand in the boxes, whether they came from a search
    // or were typed, so the lookup is not a required step.
    cotizacion::Aceptacion a;
    const Sesion &s = sesion();
    a.idUsuario = s.IdUsuario;
    a.letra = Combo_CI->currentText();
    a.numeroCedula = Text_Datos[0]->text();
    a.nombre = Text_Datos[1]->text();
    a.direccion = Text_Datos[2]->text();
    a.telefonos = Text_Datos[3]->text();
    a.empresa = s.NombreEmpresa;
    a.direccionEmpresa = s.DireccionEmpresa;
    a.rifEmpresa = s.RifEmpresa;
    a.fecha = reloj::ahora().date();
    // The grid keeps showing the printed lines: it holds its own copy, read before they go.
    Llenar_datagrip();
    // Held from the delete of the staging rows until the viewer has read them.
    BloqueoServidor bloqueo(BloqueoRptFacturas());
    cotizacion::Aceptada r;
    try {
        // Only the saving is inside the try. On failure the method returns before touching the
        // form, so the customer frame stays open with its data and accepting can be tried again.
        r = cotizacion::Aceptar(a);
    } catch (const std::exception &) {
        dialogos::mensaje(QStringLiteral("No se pudo guardar la cotización; no se guardó nada: %1")
                              .arg(ExplicarExcepcion(std::current_exception(), QStringLiteral("cotización"))),
                          dialogos::tituloAplicacion(), dialogos::Icono::Error);
        return;
    }
    // From here on the quotation is saved: the label takes its final number, and the boxes are
    // cleared and closed so that nothing is added to it. The next one begins with Nuevo.
    Label_NuFactura->setText(QString::number(r.numero));
    Bloquear();
    Frame5->hide();
    for (QLineEdit *c : Text_Datos)
        c->clear();
    Text_codigo->clear();
    boton_cobrar->setEnabled(false);
    boton_vista_previa->setEnabled(false);
    Text_Busqueda->setEnabled(false);
    Command2->setEnabled(true);
    FacturaCargada = 0;
    ModoNotaCredito = 0;
    // Called while bloqueo is still in scope, so the viewer opens on the rows just staged; moving
    // the call after the lock's end would let another user's staging replace them.
    imprimir();
}

void Form_cotizacion::imprimir()
{
    // The report number must be in the session before the viewer opens, as the viewer is requested
    // only by its name.
    sesion().NumeroReporte = 2;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}
