/*
 * Builds the checkout of an open sale and carries what the cashier does in it to the sale's
 * controller, m_venta, and the answers back into the boxes. A mode, an amount and the transfer
 * data are gathered into one pagos::Pago; the controller records it, and change, balance, IGTF and
 * buttons are then shown from its result. Amounts due and paid come from the controller, not from
 * the boxes that display them. The enabled state of FACTURAR and NE is shared by payments,
 * recalculation and credit-note mode, so the order in which these write it matters. The panel
 * starts hidden: the window loads the tiles with cargarMosaicos, enables the boxes with habilitar
 * and shows the panel with abrir.
 */
#include "documentos/panel_cobro.h"
#include "core/selector_fecha.h"

#include "core/al_evento.h"
#include "core/datos/tablas.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/nota_credito.h"
#include "core/numeros.h"
#include "core/utilidades.h"
#include "documentos/clientes.h"
#include "documentos/totales.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QColor kVerdeClaro(0x80, 0xFF, 0x80); // the payment-mode tiles
const QColor kAmarilloClaro(0xFF, 0xFF, 0x80); // the picked tile
const QColor kBillete(0x3A, 0xE8, 0xF5); // the denomination tiles

// These texts are compared exactly, accents included, with the mode's name in the tile or the
// list; a mode stored under another spelling would get no proposed amount and no transfer panel.
const QString kDebito = QStringLiteral("Débito");
const QString kZelle = QStringLiteral("Zelle");

// Hands the same pointer back, so a widget is created, named and assigned in one expression. The
// name is more than a label: the selectors of hojaDeEstilo find their boxes by it.
template <class T> T *con(T *w, const QString &nombre)
{
    w->setObjectName(nombre);
    return w;
}
template <class T> T *con(T *w, const char *nombre) { return con(w, QString::fromLatin1(nombre)); }
// Name of one element of a numbered row of controls: "Text_Datos" and 2 give "Text_Datos_2".
QString n(const char *nombre, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(i); }

QLabel *encabezado(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    // The sheet selects captions by this property, not by name, so a new caption needs only to be
    // made here to look like the rest.
    l->setProperty("encabezado", true);
    return l;
}

QIcon icono(QStyle::StandardPixmap sp) { return QApplication::style()->standardIcon(sp); }

// The sheet of the whole panel: its boxes by their names, the captions by their property.
QString hojaDeEstilo()
{
    // An id selector stops matching as soon as its widget is renamed. The controls that nombrar
    // can rename are not among the ids used here; styling one of those by id would fail in a
    // window that gives it another name.
    return QStringLiteral(
        // the title sits inside the frame, so nothing of what lies behind it shows through
        "#Frame_Cobro { background: #f7f9fc; border: 2px solid #0b5e86; margin-top: 0; padding-top: 22px; }"
        "#Frame_Cobro::title { subcontrol-origin: padding; subcontrol-position: top left; left: 8px; top: 4px; }"
        "QLabel[encabezado=\"true\"] { color: #17324d; font-weight: bold; }"
        "#Tex_mt, #Text_efectivo, #Text_vuelto, #Text6 { font-size: 14pt; font-weight: bold; }"
        "#Tex_mt, #Text6 { color: #0b3d5c; }"
        "#Text_vuelto { color: #1d6b35; }"
        "#Text_ValorF, #Text_EfectivoFinal, #Text7, #Text8, #Text9 { font-size: 11pt; font-weight: bold; color: #17324d; }"
        "#Label_Vueltodivisa { color: #1d6b35; font-size: 12pt; font-weight: bold; }"
        "#Label_tooltip { color: #0b5e86; font-size: 11pt; font-weight: bold; }"
        "#Frame_IGTF { background: #fff6d6; border: 1px solid #d8c37a; border-radius: 4px; }"
        "#Frame_IGTF QLabel { font-weight: bold; color: #6b5300; }"
        "#Frame_DatosTransferecnia { background: white; border: 2px solid #0b5e86; border-radius: 6px; }"
        "#Frame_DatosTransferecnia QGroupBox { border: 0; margin-top: 0; background: transparent; }"
        "#boton_aceptar { background: #2e9b4f; color: white; font-size: 12pt; font-weight: bold; border: 1px solid #1d6b35;"
        "  border-radius: 5px; padding: 6px 18px; }"
        "#boton_aceptar:disabled { background: #a9cdb4; color: #eef6f0; }");
}

// A small picture button beside the boxes, out of the Tab chain.
QToolButton *imagen(QWidget *padre, const char *nombre, const char *tip, QStyle::StandardPixmap sp)
{
    auto *b = con(new QToolButton(padre), nombre);
    b->setToolTip(QString::fromUtf8(tip));
    b->setIcon(icono(sp));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    // Without focus on click, pressing one of these pictures does not by itself take the cursor
    // out of the box being filled.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// An amount box, its figure to the right.
QLineEdit *cajaMonto(QWidget *padre, const char *nombre)
{
    auto *c = con(new QLineEdit(padre), nombre);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}
} // namespace

PanelCobro::PanelCobro(ControladorVenta &venta, const Opciones &opciones, QWidget *padre)
    : QGroupBox(QStringLiteral("Datos del Cliente"), padre), m_venta(venta), m_opciones(opciones)
{
    // Named before construir sets the style sheet, whose frame and title rules select
    // #Frame_Cobro.
    setObjectName(QStringLiteral("Frame_Cobro"));
    construir();
    // The connections and event filters take the widget pointers as they stand, so every control
    // must have been built by now.
    conectar();
    // An explicit hide keeps the panel out of sight when its parent window is shown; abrir brings
    // it up.
    hide();
}

// The panel is built block by block, top to bottom, in the order the cashier tabs through it: the
// customer, the payment mode, the amounts, the payments taken, the document and its buttons; the frames
// that float over it (the customer search, the seller, the transfer data) are built where their turn
// in that order falls.
void PanelCobro::construir()
{
    setStyleSheet(hojaDeEstilo());
    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(12, 8, 12, 10);
    raiz->setSpacing(10);
    auto *v = new QVBoxLayout;
    v->setSpacing(7);
    // The left column takes the spare width; the right one gets only what the controls placed in
    // it by colocar ask for, and is empty until then.
    raiz->addLayout(v, 1);
    m_columnaDerecha = new QVBoxLayout;
    m_columnaDerecha->addStretch(1);
    raiz->addLayout(m_columnaDerecha);
    construirCliente(v);
    construirBusquedaClientes();
    construirVendedor();
    construirModos(v);
    construirMontos(v);
    construirIgtf(v);
    construirPagos(v);
    construirTransferencia();
    construirDocumento(v);
    construirBotones(v);
}

void PanelCobro::construirCliente(QVBoxLayout *columna)
{
    // the customer
    auto *cliente = new QGridLayout;
    cliente->setHorizontalSpacing(6);
    cliente->setVerticalSpacing(4);
    m_letra = con(new QComboBox(this), "Combo_CI");
    m_letra->addItems({QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("J")});
    // a letter outside the list can be typed, so a customer picked from the search keeps the letter stored
    m_letra->setEditable(true);
    // The line edit exists only once the combo is editable, so this limit of one letter has to
    // come after setEditable.
    m_letra->lineEdit()->setMaxLength(1);
    m_letra->setCurrentText(QStringLiteral("V"));
    m_letra->setFixedWidth(54);
    const char *datos[4] = {"C.I. ó RIF", "Nombre", "Dirección", "Teléfonos"};
    for (int i = 0; i < 4; ++i) {
        m_datosCliente[i] = con(new QLineEdit(this), n("Text_Datos", i));
        // The four customer boxes start disabled, as do the mode and the amount; habilitar opens
        // them together.
        m_datosCliente[i]->setEnabled(false);
        cliente->addWidget(encabezado(QString::fromUtf8(datos[i]), this), i, 0);
        // Row 0 shares its line with the letter, which sits in column 1, so the number gets column
        // 2 alone while the other boxes span both columns.
        if (i == 0)
            cliente->addWidget(m_datosCliente[i], i, 2);
        else
            cliente->addWidget(m_datosCliente[i], i, 1, 1, 2);
    }
    // the widths of the columns a customer is stored in (the key is the letter, "-" and the number)
    m_datosCliente[0]->setMaxLength(13);
    m_datosCliente[1]->setMaxLength(100);
    m_datosCliente[2]->setMaxLength(254);
    m_datosCliente[3]->setMaxLength(100);
    cliente->addWidget(m_letra, 0, 1);
    m_imagenClientes = imagen(this, "Image1", "Clientes", QStyle::SP_FileDialogContentsView);
    m_imagenVendedor = imagen(this, "Image7", "Cambiar al Vendedor", QStyle::SP_BrowserReload);
    m_imagenNotaCredito = imagen(this, "Image_NC", "Activar Nota de Credito", QStyle::SP_ArrowBack);
    m_filaImagenes = new QHBoxLayout;
    m_filaImagenes->setSpacing(2);
    for (QToolButton *b : {m_imagenClientes, m_imagenVendedor, m_imagenNotaCredito})
        m_filaImagenes->addWidget(b);
    m_filaImagenes->addStretch(1);
    cliente->addLayout(m_filaImagenes, 0, 3);
    cliente->setColumnStretch(2, 1);
    columna->addLayout(cliente);
}

void PanelCobro::construirBusquedaClientes()
{
    // the customer search floats over the checkout while it is open
    m_busquedaClientes = con(new QGroupBox(QStringLiteral("BUSQUEDA"), this), "Frame_BusquedaCliente");
    // No layout holds this frame: abrirBusquedaClientes sizes and places it by hand. It fills its
    // own background because it lies on top of other boxes.
    m_busquedaClientes->setAutoFillBackground(true);
    auto *bc = new QGridLayout(m_busquedaClientes);
    m_buscarPor = con(new QComboBox(m_busquedaClientes), "BuscarPor");
    m_buscarPor->addItems({QStringLiteral("Cédula"), QStringLiteral("Nombre")});
    m_buscarPor->setCurrentText(QStringLiteral("Nombre"));
    m_palabraClave = con(new QLineEdit(m_busquedaClientes), "Palabra");
    m_rejaClientes = grillaDatos(m_busquedaClientes, QStringLiteral("RejaConsulta"));
    m_rejaClientes->horizontalHeader()->setStretchLastSection(true);
    m_modeloClientes = new ModeloRecordset(this);
    m_rejaClientes->setModel(m_modeloClientes);
    m_cerrarBusqueda = con(new QPushButton(QStringLiteral("X"), m_busquedaClientes), "Atras");
    m_cerrarBusqueda->setFixedWidth(34);
    bc->setContentsMargins(8, 20, 8, 8);
    bc->addWidget(encabezado(QStringLiteral("Buscar por"), m_busquedaClientes), 0, 0);
    bc->addWidget(m_buscarPor, 0, 1);
    bc->addWidget(encabezado(QStringLiteral(" Palabra clave"), m_busquedaClientes), 0, 2);
    bc->addWidget(m_palabraClave, 0, 3);
    bc->addWidget(m_cerrarBusqueda, 0, 4);
    bc->addWidget(m_rejaClientes, 1, 0, 1, 5);
    bc->setColumnStretch(3, 1);
    m_busquedaClientes->hide();
}

void PanelCobro::construirVendedor()
{
    m_marcoVendedor = con(new QGroupBox(QStringLiteral("VENDEDOR"), this), "Frame_Vendedor");
    m_marcoVendedor->setAutoFillBackground(true);
    auto *fv = new QGridLayout(m_marcoVendedor);
    fv->setContentsMargins(14, 26, 14, 14);
    m_vendedores = con(new QComboBox(m_marcoVendedor), "Combo_Usuario");
    if (m_opciones.vendedorEscrito) {
        // The completer is created when the combo becomes editable and ignores case by default,
        // hence the order of these two steps.
        m_vendedores->setEditable(true);
        // the list must not turn "maria" into "Maria" when the box is left
        m_vendedores->completer()->setCaseSensitivity(Qt::CaseSensitive);
    }
    m_aceptarVendedor = con(new QPushButton(QStringLiteral("Aceptar"), m_marcoVendedor), "Command14");
    m_cerrarVendedor = con(new QPushButton(QStringLiteral("X"), m_marcoVendedor), "Command15");
    m_cerrarVendedor->setFixedWidth(30);
    fv->addWidget(m_cerrarVendedor, 0, 1, Qt::AlignRight);
    fv->addWidget(m_vendedores, 1, 0, 1, 2);
    fv->addWidget(m_aceptarVendedor, 3, 0, 1, 2, Qt::AlignRight);
    fv->setRowStretch(2, 1);
    m_marcoVendedor->hide();
}

void PanelCobro::construirModos(QVBoxLayout *columna)
{
    // the payment mode: the list, the mode tiles and the cash-note tiles
    auto *modo = new QHBoxLayout;
    m_modoPago = con(new QComboBox(this), "Combo_modo_de_pago");
    m_modoPago->setEditable(true);
    // The mode can be typed as well as picked, and what is typed must not join the list. An
    // unknown name is caught later, when pagos::RegistrarPago looks it up and returns SinModo.
    m_modoPago->setInsertPolicy(QComboBox::NoInsert);
    // A first text only: cargarMosaicos and limpiar replace it with the caption of the first mode
    // tile.
    m_modoPago->setEditText(kDebito);
    m_modoPago->setEnabled(false);
    modo->addWidget(encabezado(QStringLiteral("Modos de Pago"), this));
    modo->addWidget(m_modoPago, 1);
    columna->addLayout(modo);
    // Eight tiles at four a row make two rows of modes; at eight a row the denominations below
    // make a single one.
    m_marcoModos = construirMosaico("Frame_MediosPagos", m_modos, "Label_MedioPago", 4);
    m_marcoBilletes = construirMosaico("Frame_Monedas", m_billetes, "Label_Monedas", 8);
    for (QLabel *billete : m_billetes)
        colorearFondo(billete, kBillete);
    columna->addWidget(m_marcoModos);
    columna->addWidget(m_marcoBilletes);
}

// Eight tiles a click picks, `porFila` a row, in a frame of their own.
QFrame *PanelCobro::construirMosaico(const char *nombreMarco, QLabel **tiles, const char *nombre, int porFila)
{
    auto *marco = con(new QFrame(this), nombreMarco);
    auto *l = new QGridLayout(marco);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(5);
    // The count must match the arrays m_modos and m_billetes, which eventFilter takes as arrays of
    // exactly eight and searches whole.
    for (int i = 0; i < 8; ++i) {
        tiles[i] = con(new QLabel(marco), n(nombre, i));
        tiles[i]->setAlignment(Qt::AlignCenter);
        tiles[i]->setWordWrap(true);
        tiles[i]->setMinimumSize(56, 32);
        tiles[i]->setAutoFillBackground(true);
        tiles[i]->setFrameShape(QFrame::Box);
        tiles[i]->setCursor(Qt::PointingHandCursor);
        QFont letra = tiles[i]->font();
        letra.setBold(true);
        tiles[i]->setFont(letra);
        // A QLabel has no clicked signal, so the panel watches the tile's mouse events and makes
        // the click itself in eventFilter.
        tiles[i]->installEventFilter(this);
        // Row and column come from the index: with four a row, tile 5 falls in row 1, column 1.
        l->addWidget(tiles[i], i / porFila, i % porFila);
    }
    return marco;
}

void PanelCobro::construirMontos(QVBoxLayout *columna)
{
    // the amounts: what is due and what is typed on the left, what is paid and still due on the right
    m_pago = cajaMonto(this, "Text_efectivo");
    // PAGO is the one amount box that is typed into. It opens through habilitar, or when a mode is
    // picked from the list.
    m_pago->setEnabled(false);
    m_vuelto = cajaMonto(this, "Text_vuelto");
    m_monto = cajaMonto(this, "Tex_mt");
    m_montoDivisas = cajaMonto(this, "Text_ValorF");
    m_pagado = cajaMonto(this, "Text_EfectivoFinal");
    m_restanteCaja = cajaMonto(this, "Text6");
    m_restanteDivisa = cajaMonto(this, "Text7");
    // These boxes show figures the controller worked out. Read-only keeps them from being edited
    // while their text can still be selected and copied.
    for (QLineEdit *c : {m_vuelto, m_monto, m_montoDivisas, m_pagado, m_restanteCaja, m_restanteDivisa})
        c->setReadOnly(true);
    m_vistaPrevia = con(new QLabel(this), "Label_tooltip");
    m_vistaPrevia->hide();
    m_vueltoDivisa = con(new QLabel(this), "Label_Vueltodivisa");
    m_vueltoDivisa->hide();
    auto *montos = new QGridLayout;
    montos->setHorizontalSpacing(6);
    montos->setVerticalSpacing(5);
    // One entry per amount: its caption goes in `columna`, its box in the next column and its
    // note, if it has one, in the one after. The left group therefore uses columns 0 to 2 and the
    // right group 3 and 4.
    const struct {
        const char *titulo;
        QLineEdit *caja;
        QLabel *nota;
        int fila, columna;
    } cajas[] = {{"MONTO", m_monto, nullptr, 0, 0},
                 {"MONTO EN DIVISAS", m_montoDivisas, nullptr, 1, 0},
                 {"PAGO", m_pago, m_vistaPrevia, 2, 0},
                 {"VUELTO ", m_vuelto, m_vueltoDivisa, 3, 0},
                 {"PAGADO", m_pagado, nullptr, 0, 3},
                 {"Restante en ", m_restanteCaja, nullptr, 1, 3},
                 {"Restante en $", m_restanteDivisa, nullptr, 2, 3}};
    for (const auto &c : cajas) {
        montos->addWidget(encabezado(QString::fromUtf8(c.titulo), this), c.fila, c.columna);
        montos->addWidget(c.caja, c.fila, c.columna + 1);
        if (c.nota)
            montos->addWidget(c.nota, c.fila, c.columna + 2);
    }
    // Columns 1 and 4 hold the boxes of the two groups, so both share the spare width equally.
    for (int col : {1, 4})
        montos->setColumnStretch(col, 1);
    // Column 2 holds the preview and the foreign-currency change, hidden most of the time; the
    // minimum width keeps the two groups apart even then.
    montos->setColumnMinimumWidth(2, 64);
    columna->addLayout(montos);
}

void PanelCobro::construirIgtf(QVBoxLayout *columna)
{
    m_marcoIgtf = con(new QFrame(this), "Frame_IGTF");
    auto *ig = new QHBoxLayout(m_marcoIgtf);
    ig->setContentsMargins(8, 3, 8, 3);
    m_igtf = con(new QLineEdit(m_marcoIgtf), "Text8");
    m_totalConIgtf = con(new QLineEdit(m_marcoIgtf), "Text9");
    m_igtf->setReadOnly(true);
    m_totalConIgtf->setReadOnly(true);
    ig->addWidget(new QLabel(QStringLiteral("IGTF:"), m_marcoIgtf));
    ig->addWidget(m_igtf, 1);
    ig->addSpacing(12);
    ig->addWidget(new QLabel(QStringLiteral("TOTAL + IGTF:"), m_marcoIgtf));
    ig->addWidget(m_totalConIgtf, 1);
    columna->addWidget(m_marcoIgtf);
    // A hidden frame takes no room in the column, so the boxes below move up while there is no
    // IGTF to show.
    m_marcoIgtf->hide();
}

void PanelCobro::construirPagos(QVBoxLayout *columna)
{
    auto *pagosTomados = new QHBoxLayout;
    m_rejaPagos = grillaDatos(this, QStringLiteral("DataGrid3"));
    m_modeloPagos = new ModeloRecordset(this);
    m_rejaPagos->setModel(m_modeloPagos);
    m_rejaPagos->setMinimumHeight(70);
    m_rejaPagos->horizontalHeader()->setStretchLastSection(true);
    m_imagenBorrarPagos = imagen(this, "Image2", "Borrar los Pagos", QStyle::SP_TrashIcon);
    m_imagenBorrarPagos->setIconSize(QSize(22, 22));
    pagosTomados->addWidget(m_rejaPagos, 1);
    pagosTomados->addWidget(m_imagenBorrarPagos, 0, Qt::AlignTop);
    // The grid is the part of the column with a stretch factor, so a taller panel shows more
    // payments instead of spreading the boxes apart.
    columna->addLayout(pagosTomados, 1);
}

void PanelCobro::construirTransferencia()
{
    // the transfer panel floats over the tiles while it is open
    m_marcoTransferencia = con(new QFrame(this), "Frame_DatosTransferecnia");
    auto *dt = new QVBoxLayout(m_marcoTransferencia);
    dt->setContentsMargins(10, 8, 10, 8);
    // The bank's boxes and the Zelle boxes share the floating frame; abrirPanelTransferencia shows
    // one group and hides the other.
    m_marcoBanco = con(new QGroupBox(m_marcoTransferencia), "Frame1");
    auto *f1 = new QGridLayout(m_marcoBanco);
    m_banco = con(new QComboBox(m_marcoBanco), "Combo_Bancos");
    m_banco->setEditable(true);
    // A typed bank stays out of the list. When the payment is recorded its name must exist in
    // bancos, otherwise BancoDesconocido comes back and no row is written; an empty box means no
    // bank and is stored as 0.
    m_banco->setInsertPolicy(QComboBox::NoInsert);
    m_referencia = con(new QLineEdit(m_marcoBanco), "Text_Nu_Refencia");
    m_referencia->setMaxLength(15);
    m_aceptarBanco = con(new QPushButton(QStringLiteral("Aceptar"), m_marcoBanco), "Command1");
    f1->addWidget(encabezado(QStringLiteral("Banco"), m_marcoBanco), 0, 0);
    f1->addWidget(m_banco, 0, 1);
    f1->addWidget(encabezado(QStringLiteral("Nº de referencia"), m_marcoBanco), 1, 0);
    f1->addWidget(m_referencia, 1, 1);
    f1->addWidget(m_aceptarBanco, 2, 1, Qt::AlignRight);
    f1->setColumnStretch(1, 1);
    m_marcoZelle = con(new QGroupBox(m_marcoTransferencia), "Frame2");
    auto *f2 = new QGridLayout(m_marcoZelle);
    const char *zelle[2] = {"Correo", "Envia"};
    for (int i = 0; i < 2; ++i) {
        m_zelle[i] = con(new QLineEdit(m_marcoZelle), n("Text_Zelle", i));
        m_zelle[i]->setMaxLength(44);
        f2->addWidget(encabezado(QString::fromLatin1(zelle[i]), m_marcoZelle), i, 0);
        f2->addWidget(m_zelle[i], i, 1);
    }
    m_aceptarZelle = con(new QPushButton(QStringLiteral("Aceptar"), m_marcoZelle), "Command4");
    f2->addWidget(m_aceptarZelle, 2, 1, Qt::AlignRight);
    f2->setColumnStretch(1, 1);
    dt->addWidget(m_marcoBanco);
    dt->addWidget(m_marcoZelle);
    m_marcoTransferencia->hide();
}

void PanelCobro::construirDocumento(QVBoxLayout *columna)
{
    // the document: its date, the credit note's date, and the window's own switches
    m_filaDocumento = new QHBoxLayout;
    m_fecha = con(new CajaFecha(this), "DTPicker2");
    // Hidden or not, the box keeps the date that fijarFecha gives it, and fecha() reads it from
    // here.
    m_fecha->setVisible(m_opciones.conFecha);
    m_marcoFechaNC = con(new QFrame(this), "Frame_FNC");
    auto *fnc = new QHBoxLayout(m_marcoFechaNC);
    fnc->setContentsMargins(0, 0, 0, 0);
    m_etiquetaFechaNC = con(new QLabel(QStringLiteral("Fecha NC.:"), m_marcoFechaNC), "Label_NC");
    m_fechaNC = con(new CajaFecha(m_marcoFechaNC), "DTPicker1");
    m_fechaNC->setCalendarPopup(false);
    m_cerrarFechaNC = con(new QPushButton(QStringLiteral("X"), m_marcoFechaNC), "Command20");
    fnc->addWidget(m_etiquetaFechaNC);
    fnc->addWidget(m_fechaNC);
    fnc->addWidget(m_cerrarFechaNC);
    // The caption and the date have a visibility of their own besides the frame's.
    // nota_credito::Activar receives all three, so showing the frame alone would not bring these
    // two into view.
    m_etiquetaFechaNC->hide();
    m_fechaNC->hide();
    m_marcoFechaNC->hide();
    // The stretch goes in first, which pushes the dates to the right edge; a control that colocar
    // inserts at position 0 lands to its left.
    m_filaDocumento->addStretch(1);
    m_filaDocumento->addWidget(m_fecha);
    m_filaDocumento->addWidget(m_marcoFechaNC);
    columna->addLayout(m_filaDocumento);
}

void PanelCobro::construirBotones(QVBoxLayout *columna)
{
    m_filaBotones = new QHBoxLayout;
    m_facturar = con(new QPushButton(QStringLiteral("FACTURAR"), this), "boton_aceptar");
    // Both document buttons start disabled. Until payments cover the sale, the window can open
    // them through fijarBotones, for instance with what pagos::BotonesAlCobrar answers.
    m_facturar->setEnabled(false);
    m_facturar->setMinimumHeight(38);
    m_notaEntrega = con(new QPushButton(QStringLiteral("NE"), this), "Command7");
    m_notaEntrega->setToolTip(QStringLiteral("NOTA DE ENTREGA"));
    m_notaEntrega->setEnabled(false);
    m_cerrar = con(new QPushButton(QStringLiteral("X"), this), "Command6");
    m_filaBotones->addWidget(m_facturar, 2);
    m_filaBotones->addWidget(m_notaEntrega, 1);
    m_filaBotones->addStretch(1);
    m_filaBotones->addWidget(m_cerrar);
    columna->addLayout(m_filaBotones);
}

void PanelCobro::conectar()
{
    // Qt runs the slots of one signal in the order they were connected, so the panel is already
    // hidden when the window hears cerrarPulsado.
    connect(m_cerrar, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_cerrar, &QPushButton::clicked, this, &PanelCobro::cerrarPulsado);
    connect(m_facturar, &QPushButton::clicked, this, &PanelCobro::facturarPulsado);
    connect(m_notaEntrega, &QPushButton::clicked, this, &PanelCobro::notaEntregaPulsada);

    // the payment mode
    auto *modo = new FiltroCampos(this);
    // In the filters of this method the handler connected to `enter` decides where the key leads,
    // so the automatic advance is switched off; with both, the focus would be moved twice.
    modo->fijarAvanceConEnter(false);
    modo->agregar(m_modoPago);
    RellenarAlEntrar(m_modoPago, [] {
        return ListaDe(QStringLiteral("SELECT modo FROM modospagos ORDER BY id_modopago"), QStringLiteral("modo"));
    });
    connect(modo, &FiltroCampos::enter, this, [this] { m_pago->setFocus(); });
    // `activated` fires when the user picks an entry, not when code sets the text, so the changes
    // made by mostrarModo do not come back here.
    connect(m_modoPago, &QComboBox::activated, this, seguro([this] { elegirModoLista(); }));

    // the transfer panel
    auto *banco = new FiltroCampos(this);
    banco->fijarAvanceConEnter(false);
    banco->agregar(m_banco);
    RellenarAlEntrar(
        m_banco, [] { return ListaDe(QStringLiteral("SELECT banco FROM bancos ORDER BY id_banco"), QStringLiteral("banco")); });
    connect(m_referencia, &QLineEdit::returnPressed, this, [this] { m_aceptarBanco->setFocus(); });
    auto *zelle = new FiltroCampos(this);
    zelle->fijarAvanceConEnter(false);
    zelle->agregar(m_zelle[0]);
    zelle->agregar(m_zelle[1]);
    // The index follows the order in which the boxes were added: Enter in Correo (0) goes to
    // Envia, and Enter in Envia (1) to the accept button.
    connect(zelle, &FiltroCampos::enter, this, [this](int i) {
        if (i == 0)
            m_zelle[1]->setFocus();
        else
            m_aceptarZelle->setFocus();
    });
    // Accepting stores nothing. The bank, the reference and the Zelle data stay in their boxes,
    // where registrarPago reads them, until limpiar empties them.
    for (QPushButton *aceptar : {m_aceptarBanco, m_aceptarZelle})
        connect(aceptar, &QPushButton::clicked, this, [this] {
            m_marcoTransferencia->hide();
            m_pago->setFocus();
        });

    // the amount
    auto *monto = new FiltroCampos(this);
    monto->fijarAvanceConEnter(false);
    monto->agregar(m_pago, FiltroCampos::Filtro::Numero);
    connect(monto, &FiltroCampos::enter, this, seguro([this] { tomarPago(); }));
    // textChanged also fires for text set by code or by the on-screen keypad, so an amount
    // proposed for a debit payment is previewed too.
    connect(m_pago, &QLineEdit::textChanged, this, [this] { vistaPreviaMonto(); });
    // The preview belongs to typing: it goes when the box loses the focus and comes back with the
    // next change of the text.
    new AlEvento(m_pago, QEvent::FocusOut, [this] { m_vistaPrevia->hide(); });
    connect(m_imagenBorrarPagos, &QToolButton::clicked, this, seguro([this] { borrarPagos(); }));
    connect(m_rejaPagos, &QTableView::clicked, this, seguro([this] { llenarPagos(); }));

    // the customer
    auto *cliente = new FiltroCampos(this);
    cliente->fijarAvanceConEnter(false);
    // Added in the order of the array, so the index the handler receives is also the index of the
    // box.
    for (QLineEdit *t : m_datosCliente)
        cliente->agregar(t);
    cliente->fijarFiltro(m_datosCliente[0], FiltroCampos::Filtro::SoloNumeros);
    // Enter in the number looks the customer up; in Nombre (1) and Dirección (2) it goes one box
    // down, and in Teléfonos (3) it leaves for the payment mode.
    connect(cliente, &FiltroCampos::enter, this, seguro([this](int i) {
                if (i == 0)
                    buscarCliente();
                else if (i < 3)
                    m_datosCliente[i + 1]->setFocus();
                else
                    m_modoPago->setFocus();
            }));
    connect(m_imagenClientes, &QToolButton::clicked, this, [this] { abrirBusquedaClientes(); });
    // The search runs at each change of the key word. When it gives nothing back, the rows already
    // listed stay as they are.
    connect(m_palabraClave, &QLineEdit::textChanged, this, seguro([this] {
                const std::optional<Recordset> r = clientes::BuscarClientes(m_buscarPor->currentText(), m_palabraClave->text());
                if (!r)
                    return;
                m_modeloClientes->fijar(*r);
                m_rejaClientes->resizeColumnsToContents();
            }));
    connect(m_rejaClientes, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegirCliente(i.row()); }));
    connect(m_cerrarBusqueda, &QPushButton::clicked, m_busquedaClientes, &QWidget::hide);
    // The frame is open before the signal goes out, so a window that wants it elsewhere can answer
    // by calling abrirVendedor with a rectangle, which then has the last word.
    connect(m_imagenVendedor, &QToolButton::clicked, this, [this] {
        abrirVendedor();
        emit vendedorPedido();
    });
    connect(m_aceptarVendedor, &QPushButton::clicked, this, &PanelCobro::vendedorAceptado);
    connect(m_cerrarVendedor, &QPushButton::clicked, m_marcoVendedor, &QWidget::hide);

    // credit-note mode
    m_clicNotaCredito = new ClicYDobleClic(m_imagenNotaCredito, seguro([this] { activarNotaCredito(); }),
                                           seguro([this] { desactivarNotaCredito(); }));
    connect(m_cerrarFechaNC, &QPushButton::clicked, m_marcoFechaNC, &QWidget::hide);

    // the boxes an on-screen keypad types into say so when they take the focus
    for (Campo c : {Campo::Cedula, Campo::Nombre, Campo::Direccion, Campo::Telefonos, Campo::Monto})
        cajaDe(c)->installEventFilter(this);
}

bool PanelCobro::eventFilter(QObject *objeto, QEvent *evento)
{
    // Gaining the focus is announced and then passed on untouched; returning true here would stop
    // the box from getting its own focus event.
    if (evento->type() == QEvent::FocusIn) {
        for (Campo c : {Campo::Cedula, Campo::Nombre, Campo::Direccion, Campo::Telefonos, Campo::Monto})
            if (objeto == cajaDe(c))
                emit campoEnfocado(c);
        return QGroupBox::eventFilter(objeto, evento);
    }
    // a tile takes the press, so the release that makes the click comes back to it
    const auto tile = [objeto](QLabel *const(&tiles)[8]) {
        // The result is the tile's index, 0 to 7, or 8 when the object is not in that array.
        return int(std::find(std::begin(tiles), std::end(tiles), objeto) - std::begin(tiles));
    };
    const int medio = tile(m_modos), moneda = tile(m_billetes);
    // With 8 in both arrays the object is one of the keypad's boxes, and its keys and clicks must
    // follow their normal course.
    if (medio == 8 && moneda == 8)
        return QGroupBox::eventFilter(objeto, evento);
    if (evento->type() == QEvent::MouseButtonPress)
        return true;
    if (evento->type() == QEvent::MouseButtonRelease) {
        const auto *m = static_cast<QMouseEvent *>(evento);
        // As with a real button, letting go outside the tile cancels the click, and so does any
        // button but the left one. The event is consumed in both cases.
        if (m->button() != Qt::LeftButton || !static_cast<QWidget *>(objeto)->rect().contains(m->position().toPoint()))
            return true;
        // Picking a tile can write a payment, and that can throw ErrorBD. Qt does not support
        // exceptions crossing an event handler, so the action runs inside protegido.
        protegido([&] {
            if (medio < 8)
                elegirModo(medio);
            else
                elegirBillete(moneda);
        });
        return true;
    }
    return QGroupBox::eventFilter(objeto, evento);
}

// ---- what the window calls ----

void PanelCobro::nombrar(Control control, const QString &nombre)
{
    switch (control) {
    case Control::DatosCliente:
        // The bytes of toLatin1 live until the end of the statement, which is long enough because
        // `n` builds its own string from them. The base name gets the suffixes _0 to _3.
        for (int i = 0; i < 4; ++i)
            m_datosCliente[i]->setObjectName(n(nombre.toLatin1().constData(), i));
        break;
    case Control::NotaEntrega: m_notaEntrega->setObjectName(nombre); break;
    case Control::Cerrar: m_cerrar->setObjectName(nombre); break;
    case Control::AceptarBanco: m_aceptarBanco->setObjectName(nombre); break;
    case Control::AceptarZelle: m_aceptarZelle->setObjectName(nombre); break;
    case Control::Clientes: m_imagenClientes->setObjectName(nombre); break;
    case Control::Vendedor: m_imagenVendedor->setObjectName(nombre); break;
    case Control::CerrarVendedor: m_cerrarVendedor->setObjectName(nombre); break;
    }
}

void PanelCobro::colocar(Lugar lugar, QWidget *control, int posicion)
{
    // A negative position appends in the three rows; in the pictures' row that is after its
    // closing stretch. The right column turns it into the place before its stretch: with two
    // controls and the stretch the count is 3, so the new control goes in at index 2.
    switch (lugar) {
    case Lugar::Imagenes: m_filaImagenes->insertWidget(posicion, control); break;
    case Lugar::Documento: m_filaDocumento->insertWidget(posicion, control); break;
    case Lugar::Botones: m_filaBotones->insertWidget(posicion, control); break;
    // the column keeps its stretch last, so what is placed stands at its top
    case Lugar::Derecha: m_columnaDerecha->insertWidget(posicion < 0 ? m_columnaDerecha->count() - 1 : posicion, control); break;
    }
}

QLineEdit *PanelCobro::cajaDe(Campo campo) const
{
    // Campo::Monto leaves the switch and gets PAGO from the final return, so the function gives a
    // valid box for whatever value arrives.
    switch (campo) {
    case Campo::Cedula: return m_datosCliente[0];
    case Campo::Nombre: return m_datosCliente[1];
    case Campo::Direccion: return m_datosCliente[2];
    case Campo::Telefonos: return m_datosCliente[3];
    case Campo::Monto: break;
    }
    return m_pago;
}

// The keypad types as the keyboard does: over what is selected (the figure the box was given), else
// at the end.
void PanelCobro::teclear(Campo campo, const QString &texto)
{
    QLineEdit *c = cajaDe(campo);
    if (!c->hasSelectedText())
        c->end(false);
    // insert replaces the selection if there is one, respects the box's maximum length and emits
    // textChanged, so the preview follows the keypad as well.
    c->insert(texto);
}

void PanelCobro::borrarUltimo(Campo campo)
{
    QLineEdit *c = cajaDe(campo);
    if (!c->hasSelectedText())
        c->end(false);
    // backspace removes the whole selection when there is one; without one, the cursor has just
    // been moved to the end and the last character goes.
    c->backspace();
}

void PanelCobro::vaciar(Campo campo) { cajaDe(campo)->clear(); }

void PanelCobro::enfocar(Campo campo)
{
    // A disabled box cannot take the focus, so the request is dropped and the focus stays where it
    // was.
    if (cajaDe(campo)->isEnabled())
        cajaDe(campo)->setFocus();
}

void PanelCobro::fijarFecha(const QDate &fecha)
{
    // Both dates start equal, so a credit note is dated like the document unless the cashier
    // changes it.
    m_fechaNC->setDate(fecha);
    m_fecha->setDate(fecha);
}

QDate PanelCobro::fecha() const { return fechaExigida(m_fecha, QStringLiteral("Fecha")); }

// Shuts the way to another document or payment once one is issued: both buttons and PAGO are
// disabled and credit-note mode ends. The customer and the other figures stay in sight until
// limpiar.
void PanelCobro::terminarDocumento()
{
    // credit-note mode goes with its date: a date left in sight would read as the mode still on
    m_modoNotaCredito = 0;
    m_marcoFechaNC->hide();
    m_facturar->setEnabled(false);
    m_notaEntrega->setEnabled(false);
    m_pago->clear();
    m_pago->setEnabled(false);
}

// Lighter than terminarDocumento: credit-note mode and the IGTF frame go, while the buttons and
// PAGO keep the state they have.
void PanelCobro::reiniciarDocumento()
{
    m_modoNotaCredito = 0;
    m_marcoFechaNC->hide();
    m_marcoIgtf->hide();
}

void PanelCobro::fijarBotones(const pagos::EstadoBotones &botones)
{
    // An empty optional means "leave it as it is", not "disable", so the flag and its value are
    // checked separately.
    if (botones.facturar)
        m_facturar->setEnabled(*botones.facturar);
    if (botones.notaEntrega)
        m_notaEntrega->setEnabled(*botones.notaEntrega);
}

void PanelCobro::fijarTextoFacturar(const QString &texto) { m_facturar->setText(texto); }

void PanelCobro::fijarTextoNotaEntrega(const QString &texto) { m_notaEntrega->setText(texto); }

void PanelCobro::ofrecerNotaCredito(bool ofrecer) { m_imagenNotaCredito->setVisible(ofrecer); }

void PanelCobro::mostrarIgtf(bool mostrar) { m_marcoIgtf->setVisible(mostrar); }

PanelCobro::Cliente PanelCobro::cliente() const
{
    return {m_letra->currentText(), m_datosCliente[0]->text(), m_datosCliente[1]->text(), m_datosCliente[2]->text(),
            m_datosCliente[3]->text()};
}

void PanelCobro::mostrarCliente(const Cliente &c)
{
    // The combo is editable, so a letter that is not in its list is shown as stored.
    m_letra->setCurrentText(c.letra);
    m_datosCliente[0]->setText(c.numero);
    m_datosCliente[1]->setText(c.nombre);
    m_datosCliente[2]->setText(c.direccion);
    m_datosCliente[3]->setText(c.telefonos);
}

void PanelCobro::fijarVendedores(const std::function<QStringList()> &nombres) { RellenarAlEntrar(m_vendedores, nombres); }

QString PanelCobro::vendedorElegido() const { return m_vendedores->currentText(); }

void PanelCobro::cerrarVendedor() { m_marcoVendedor->hide(); }

void PanelCobro::cargarMosaicos()
{
    int i = 0;
    // At most eight denominations fit. With fewer rows the remaining tiles keep the text they had,
    // and one that is blank takes no payment in elegirBillete.
    for (Recordset r = Consultar(QStringLiteral("SELECT moneda FROM monedas ORDER BY moneda ASC")); !r.eof() && i < 8;
         r.MoveNext(), ++i)
        m_billetes[i]->setText(r.texto(QStringLiteral("moneda")));
    // payment-mode tiles, eight at most, in the order the table gives them
    i = 0;
    for (Recordset m = AbrirModosPagos(); !m.eof() && i < 8; m.MoveNext(), ++i)
        m_modos[i]->setText(m.texto(QStringLiteral("modo")));
    // The first tile's mode becomes the current one, the same starting point limpiar goes back to.
    mostrarModo(m_modos[0]->text());
}

void PanelCobro::abrir()
{
    show();
    raise();
    mostrarDebido();
}

void PanelCobro::mostrarDebido()
{
    // Worked out again from the sale at each call, so lines added while the panel was closed are
    // already counted.
    const totales::Totales t = m_venta.venta().totales();
    m_monto->setText(totales::FormatoMoneda(t.total));
    // Without a foreign-currency total the box is left blank, so that no earlier figure stays in
    // it.
    m_montoDivisas->setText(t.totalDivisa ? totales::FormatoDosDecimales(*t.totalDivisa) : QString());
}

void PanelCobro::llenarDatos(completar::DatosCompletar &d) const
{
    // Read whether or not credit-note mode is on. The method fills just this date, the customer
    // and the payment mode; the remaining fields of `d` are the caller's.
    d.fechaNotaCredito = fechaExigida(m_fechaNC, QStringLiteral("Fecha de la Nota de Crédito"));
    d.letraCedula = m_letra->currentText();
    d.numeroCedula = m_datosCliente[0]->text();
    d.nombre = m_datosCliente[1]->text();
    d.direccion = m_datosCliente[2]->text();
    d.telefonos = m_datosCliente[3]->text();
    d.modoPago = m_modoPago->currentText();
}

// Empties what belongs to the last sale's customer and payments. PAGO is not among the boxes
// cleared here: terminarDocumento and borrarPagos take care of it.
void PanelCobro::limpiar()
{
    for (QLineEdit *t : m_datosCliente)
        t->clear();
    m_banco->setEditText(QString());
    m_referencia->clear();
    m_zelle[0]->clear();
    m_zelle[1]->clear();
    m_vueltoDivisa->clear();
    m_vueltoDivisa->hide();
    mostrarModo(m_modos[0]->text());
    m_fechaNC->hide();
    m_etiquetaFechaNC->hide();
    // nothing of the last sale's payments stays in sight
    for (QLineEdit *t : {m_monto, m_montoDivisas, m_pagado, m_restanteCaja, m_restanteDivisa, m_igtf, m_totalConIgtf, m_vuelto})
        t->clear();
}

// Opens or closes the customer's boxes, the mode and the amount together. The letter is switched
// on with them, but habilitar(false) leaves it as it is.
void PanelCobro::habilitar(bool habilitados)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_datosCliente[0], m_datosCliente[1], m_datosCliente[2], m_datosCliente[3],
                                                       m_modoPago, m_pago})
        w->setEnabled(habilitados);
    if (habilitados)
        m_letra->setEnabled(true);
}

// With `leer` false the grid gets an empty recordset with the same three columns: its headings
// stay and nothing is read from the database. The resulting row count matters beyond the display,
// since recalcular takes zero rows to mean that nothing was paid.
void PanelCobro::llenarPagos(bool leer)
{
    m_modeloPagos->fijar(
        leer ? m_venta.pagosTomados()
             : Recordset::crear({QStringLiteral("id_pago"), QStringLiteral("monto"), QStringLiteral("modo")}, {}, {}, false),
        {{QStringLiteral("id_pago"), QString()},
         {QStringLiteral("monto"), QStringLiteral(" MONTO "), formatoMontoGrid, Qt::AlignCenter},
         {QStringLiteral("modo"), QStringLiteral(" TIPO "), {}, Qt::AlignCenter}});
    // Column 0 is id_pago, which the cashier has no use for. Hiding and widths go by position, so
    // they depend on the column order given above.
    m_rejaPagos->setColumnHidden(0, true);
    m_rejaPagos->setColumnWidth(1, 100);
    m_rejaPagos->setColumnWidth(2, 133);
}

void PanelCobro::recalcular()
{
    if (isVisible())
        mostrarDebido();
    // nothing paid (no payment listed reads nothing: the common case while lines are added): the buttons
    // stay as the checkout's opening set them
    if (m_modeloPagos->rowCount() == 0 || m_venta.saldo(pagos::ConfiguracionCobro{}).pagado == 0)
        return;
    // The check above passes a default configuration, whose igtf of 0 asks for no IGTF; the sale's
    // own configuration is used from here on, where the dollars still due must include it.
    const pagos::Saldo s = m_venta.saldo(pagos::ConfiguracionCobroDeVenta());
    // lines added or taken away after paying: FACTURAR only while the payments still cover the sale
    const bool cubre = s.restante <= 0;
    // With 100 due and 100 paid, a line of 20 added leaves 20 and disables the button; taking the
    // line away brings the rest back to 0 and enables it again.
    m_facturar->setEnabled(cubre);
    // For a sale pulled from a delivery note the NE button is not decided by the payments, so it
    // stays as it is.
    if (!m_venta.cobro().neCargada)
        m_notaEntrega->setEnabled(cubre);
    m_restanteCaja->setText(totales::FormatoMoneda(s.restanteMostrado));
    m_restanteDivisa->setText(totales::FormatoDivisa(s.restanteDivisa));
}

void PanelCobro::mostrarRestante()
{
    // For a checkout opened over payments taken earlier. Unlike recalcular, it can switch FACTURAR
    // on but not off, and it does not touch NE.
    const pagos::Saldo s = m_venta.saldo(pagos::ConfiguracionCobroDeVenta());
    // Nothing paid yet leaves the boxes blank instead of showing the whole amount as a rest.
    if (s.pagado == 0) {
        m_restanteCaja->clear();
        m_restanteDivisa->clear();
        m_marcoIgtf->hide();
        return;
    }
    m_restanteCaja->setText(totales::FormatoMoneda(s.restante));
    m_restanteDivisa->setText(totales::FormatoDivisa(s.restanteDivisa));
    // what was taken before the checkout was opened again already covers the sale
    if (Centimos(s.restante) <= 0)
        m_facturar->setEnabled(true);
    // and the IGTF its foreign money paid
    mostrarIgtfPagado(s);
}

void PanelCobro::mostrarIgtfPagado(const pagos::Saldo &s)
{
    m_marcoIgtf->setVisible(s.mostrarIgtf);
    if (!s.mostrarIgtf)
        return;
    // Both values are empty until some foreign-currency payment exists, and then the boxes are
    // blank inside a visible frame. With 100 due and 1.50 of IGTF paid they show 1.50 and 101.50.
    m_igtf->setText(s.igtf ? totales::FormatoMoneda(*s.igtf) : QString());
    m_totalConIgtf->setText(s.totalConIgtf ? totales::FormatoMoneda(*s.totalConIgtf) : QString());
}

void PanelCobro::mostrarSaldo(const pagos::Saldo &s)
{
    // PAGADO takes the sum of the stored payments here, whereas registrarPago puts the result's
    // efectivoFinal in the same box.
    m_pagado->setText(totales::FormatoMoneda(s.pagado));
    m_restanteCaja->setText(totales::FormatoMoneda(s.restanteMostrado));
    m_restanteDivisa->setText(totales::FormatoDivisa(s.restanteDivisa));
    mostrarIgtfPagado(s);
}

void PanelCobro::borrarPagos()
{
    // The rows go first: if the deletion throws, the boxes below still show the payments that
    // exist.
    m_venta.borrarPagos();
    // Filled again from the sale rather than just emptied, because the prepayment of a recalled
    // note survives pagos::BorrarPagos and has to stay listed.
    llenarPagos();
    m_facturar->setEnabled(false);
    m_notaEntrega->setEnabled(false);
    // every figure of the payments taken goes with them
    for (QLineEdit *t : {m_restanteCaja, m_restanteDivisa, m_pagado, m_vuelto, m_pago})
        t->clear();
    m_vueltoDivisa->clear();
    m_vueltoDivisa->hide();
    m_marcoIgtf->hide();
    emit pagosCambiados();
}

void PanelCobro::mostrarModo(const QString &modo)
{
    // setEditText emits the combo's text signals; blocking them keeps a change made by code from
    // being taken for one made by the cashier.
    const QSignalBlocker bloqueo(m_modoPago);
    m_modoPago->setEditText(modo);
    // Tiles left without a mode have an empty caption, so an empty `modo` would match them all
    // without the first test. A mode that has no tile leaves the eight of them green.
    for (QLabel *l : m_modos)
        colorearFondo(l, !modo.isEmpty() && l->text() == modo ? kAmarilloClaro : kVerdeClaro);
}

// ---- the payment mode ----

void PanelCobro::elegirModo(int tile)
{
    const QString modo = m_modos[tile]->text();
    mostrarModo(modo);
    if (modo == kDebito) {
        // what is still owed, or the whole amount before any payment
        const pagos::Saldo s = m_venta.saldo(pagos::ConfiguracionCobroDeVenta());
        // With 100 due, the box gets 100 before any payment and 70 once 30 is paid. FormatoNumero
        // is used instead of the money format because this text is read back as a typed amount.
        m_pago->setText(FormatoNumero(s.pagado == 0 ? m_venta.venta().montoDebido() : s.restanteMostrado));
        enfocarYSeleccionar(m_pago);
    } else if (modo == QStringLiteral("Transf.")) {
        abrirPanelTransferencia(true);
    } else if (modo == kZelle) {
        abrirPanelTransferencia(false);
    }
}

void PanelCobro::elegirModoLista()
{
    // Picking from the list opens PAGO even where habilitar has not done so.
    m_pago->setEnabled(true);
    const QString modo = m_modoPago->currentText();
    mostrarModo(modo);
    if (modo == QStringLiteral("Pago Movil") || modo == QStringLiteral("Transferencia")) {
        abrirPanelTransferencia(true);
    } else if (modo == kZelle) {
        abrirPanelTransferencia(false);
    } else if (modo == kDebito) {
        m_pago->setText(FormatoNumero(m_venta.venta().montoDebido()));
        enfocarYSeleccionar(m_pago);
    } else {
        // A mode that needs no transfer data closes the panel an earlier choice may have left open
        // over the tiles.
        m_marcoTransferencia->hide();
    }
}

void PanelCobro::abrirPanelTransferencia(bool conBanco)
{
    // The groups are switched before the geometry is set, because the height taken from sizeHint
    // counts just the group that is not hidden.
    m_marcoBanco->setVisible(conBanco);
    m_marcoZelle->setVisible(!conBanco);
    // over the tiles, where the cashier is looking
    const int ancho = qMin(width() - 64, 440);
    // Centred in the panel, with at least 32 pixels free on each side: a width of 600 gives
    // qMin(536, 440) = 440 and x = 80, a width of 400 gives 336 and x = 32.
    m_marcoTransferencia->setGeometry((width() - ancho) / 2, m_marcoModos->y(), ancho, m_marcoTransferencia->sizeHint().height());
    m_marcoTransferencia->show();
    m_marcoTransferencia->raise();
    if (conBanco)
        m_banco->setFocus();
    else
        m_zelle[0]->setFocus();
}

// ---- payments ----

void PanelCobro::tomarPago() { registrarPago(m_pago->text(), false); }

// A click takes the payment at once, in the mode shown and without looking at PAGO. The caption is
// read as a whole number, so "20" pays 20, while a caption with decimals is refused and changes
// nothing.
void PanelCobro::elegirBillete(int tile)
{
    // a tile without a denomination takes nothing
    if (!m_billetes[tile]->text().isEmpty())
        registrarPago(m_billetes[tile]->text(), true);
}

// The common end of Enter in PAGO and of a denomination tile. `denominacion` tells
// pagos::RegistrarPago how to read the text: a tile's as a whole number, a typed one by the rules
// for typed amounts.
void PanelCobro::registrarPago(const QString &monto, bool denominacion)
{
    pagos::Pago p;
    p.modo = m_modoPago->currentText();
    p.monto = monto;
    p.denominacion = denominacion;
    p.letraCedula = m_letra->currentText();
    p.numeroCedula = m_datosCliente[0]->text();
    // The transfer and Zelle boxes are passed as they stand, whatever the mode and whether or not
    // their panel is in sight.
    p.banco = m_banco->currentText();
    p.referencia = m_referencia->text();
    p.correo = m_zelle[0]->text();
    p.envia = m_zelle[1]->text();
    const pagos::ResultadoPago r = m_venta.registrarPago(p);
    // the row is written before anything is shown: a payment not taken changes no box
    if (r.resultado != pagos::Resultado::Registrado)
        return;

    // When the sale is covered, PAGO keeps the amount handed over beside its change; otherwise it
    // is emptied for the next payment.
    if (r.cubre) {
        m_vuelto->setText(totales::FormatoMoneda(r.vuelto));
    } else {
        m_vuelto->clear();
        m_pago->clear();
    }
    m_pagado->setText(totales::FormatoMoneda(r.efectivoFinal));
    // Three answers, not two: SinCambio, as when a payment covers the sale with no change in
    // foreign currency, leaves the label as it was.
    if (r.mostrarVueltoDivisa == pagos::VueltoDivisa::Mostrar) {
        // the change of a foreign-currency payment is given in that currency
        m_vueltoDivisa->setText(totales::FormatoDivisa(r.vueltoDivisa));
        m_vueltoDivisa->show();
    } else if (r.mostrarVueltoDivisa == pagos::VueltoDivisa::Ocultar) {
        m_vueltoDivisa->clear();
        m_vueltoDivisa->hide();
    }

    // The grid must hold the new row before recalcular runs again, since that method skips the
    // balance when no payment is listed.
    llenarPagos();
    // The result carries a value for a button only when the payments cover the sale, and none for
    // NE if the sale came from a delivery note, so a partial payment leaves both as they were.
    if (r.botones.facturar)
        m_facturar->setEnabled(*r.botones.facturar);
    if (r.botones.notaEntrega)
        m_notaEntrega->setEnabled(*r.botones.notaEntrega);
    if (r.cubre) {
        // Comes after the button was enabled above: a disabled button would not accept the focus.
        // From here the cashier can issue the document from the keyboard.
        m_facturar->setFocus();
    } else {
        m_pago->clear();
        m_pago->setFocus();
    }

    const pagos::Saldo &s = r.saldo;
    m_restanteCaja->setText(totales::FormatoMoneda(s.restanteMostrado));
    m_restanteDivisa->setText(totales::FormatoDivisa(s.restanteDivisa));
    if (s.mostrarIgtf)
        mostrarIgtfPagado(s);
    // Sent last, when the grid, the buttons and the figures already agree, so a listener can read
    // the panel as it stands.
    emit pagosCambiados();
}

void PanelCobro::vistaPreviaMonto()
{
    // Runs at each change of PAGO. A text that reads as a number costs a query for the mode's
    // currency, and any other is shown as typed; an empty box is settled below without reaching
    // the database.
    const QString texto = m_pago->text();
    if (texto.isEmpty()) {
        m_vistaPrevia->hide();
        return;
    }
    // the amount as it will be read, in the currency of the mode it goes to
    m_vistaPrevia->setText(pagos::VistaPreviaMonto(m_modoPago->currentText(), texto));
    m_vistaPrevia->show();
}

// ---- the customer ----

void PanelCobro::buscarCliente(bool seleccionar)
{
    // The key joins the letter and the number, so the same number under "V" and under "J" is two
    // customers.
    const std::optional<clientes::ClienteVenta> c =
        clientes::BuscarCliente(clientes::ClaveCliente(m_letra->currentText(), m_datosCliente[0]->text()));
    if (!c) {
        // An unknown customer is no error: the name is asked for next, and the boxes keep what
        // they hold. With `seleccionar` the old name is selected, so typing replaces it.
        m_datosCliente[1]->setFocus();
        if (seleccionar)
            m_datosCliente[1]->selectAll();
        return;
    }
    m_datosCliente[1]->setText(c->nombre);
    m_datosCliente[2]->setText(c->direccion);
    // The window's options decide between all the stored telephones and the home one alone;
    // elegirCliente follows the same choice.
    m_datosCliente[3]->setText(m_opciones.telefonosCompletos ? c->telefonos() : c->tlfcasa);
    // a known customer goes straight to the amount
    m_pago->setFocus();
}

void PanelCobro::abrirBusquedaClientes()
{
    // over the checkout's boxes, inside its frame
    const QRect area = rect().adjusted(24, 48, -24, -24);
    // A panel of 900 by 700 leaves an area of 852 by 628, so the frame gets its full 737 by 581;
    // one of 600 by 500 leaves 552 by 428, and the frame shrinks to fit.
    m_busquedaClientes->setGeometry(area.x(), area.y(), qMin(area.width(), 737), qMin(area.height(), 581));
    m_busquedaClientes->show();
    m_busquedaClientes->raise();
    m_palabraClave->setFocus();
}

void PanelCobro::elegirCliente(int fila)
{
    // The grid's row serves just to get the key. An invalid value means there is no such row or
    // column, and nothing is filled.
    const QVariant cedula = m_modeloClientes->valor(fila, QStringLiteral("CEDULA"));
    if (!cedula.isValid())
        return;
    // read now: a customer stored by another terminal after the window opened is filled too
    const std::optional<clientes::ClienteVenta> c = clientes::BuscarCliente(cedula.toString());
    // The customer may have gone since the list was read; the search then stays open and the boxes
    // unchanged.
    if (!c)
        return;
    // The stored key is split again into letter and number, because the panel keeps them in two
    // boxes and joins them for each lookup.
    mostrarCliente(
        {c->letra(), c->numero(), c->nombre, c->direccion, m_opciones.telefonosCompletos ? c->telefonos() : c->tlfcasa});
    m_busquedaClientes->hide();
    m_modoPago->setFocus();
}

void PanelCobro::abrirVendedor(const QRect &donde)
{
    // A valid `donde` is used as given. Otherwise the frame starts at x = 24 + 40 = 64 and y = 48
    // + 100 = 148, at most 361 by 209.
    const QRect area = rect().adjusted(24, 48, -24, -24);
    m_marcoVendedor->setGeometry(
        donde.isValid() ? donde : QRect(area.x() + 40, area.y() + 100, qMin(area.width(), 361), qMin(area.height(), 209)));
    m_marcoVendedor->show();
    m_marcoVendedor->raise();
}

// ---- credit-note mode ----

void PanelCobro::activarNotaCredito()
{
    // Both values are taken before nota_credito::Activar, which receives the button and may change
    // it; read afterwards, the state the payments had given it would be lost.
    const bool enciende = m_modoNotaCredito != 1;
    const bool habilitado = m_facturar->isEnabled();
    if (!nota_credito::Activar(m_facturar, m_fechaNC, m_etiquetaFechaNC, m_marcoFechaNC))
        return;
    // Saved only on the way in. A second click while the mode is on would store the button's
    // credit-note state over the one desactivarNotaCredito has to restore.
    if (enciende)
        m_aceptarAntesNC = habilitado;
    m_modoNotaCredito = 1;
}

void PanelCobro::desactivarNotaCredito()
{
    // Without the cashier's consent nothing changes. The saved button state is put back only if
    // the mode was really on, since otherwise it would belong to an earlier use or to none.
    if (!nota_credito::PreguntarDesactivar())
        return;
    // the button says again what it issues, and is pressable only as the payments allow a document
    if (m_modoNotaCredito == 1)
        m_facturar->setEnabled(m_aceptarAntesNC);
    m_modoNotaCredito = 0;
    // The caption is a function supplied by the window, asked at this moment, so it can depend on
    // the state of the sale; without one the button keeps its text.
    if (m_opciones.textoAceptar)
        m_facturar->setText(m_opciones.textoAceptar());
    m_fechaNC->hide();
    m_etiquetaFechaNC->hide();
    m_marcoFechaNC->hide();
    // Comes after the saved state is restored and overrules it if there are payments, since lines
    // may have changed meanwhile. With nothing paid it returns early and the restored state
    // stands.
    recalcular();
}
