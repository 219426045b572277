// Stored documents taken back into the shop window's sale: delivery notes ("Buscar NE"), issued
// invoices and invoices on credit ("Buscar Factura") with their printed copies, open orders and their
// cancellation; and the sale stored as an invoice on credit ("Guardar", "ACEPTAR").
#include "core/reportes/rpt_facturas.h"
#include "sales/Form_venta.h"
#include "core/controles.h"
#include "documentos/panel_cobro.h"

#include "core/regional.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"
#include "documentos/contadores.h"
#include "documentos/totales.h"
#include "documentos/factura_por_cobrar.h"
#include "documentos/pagos.h"
#include "sales/recuperar_documentos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {
// The hex in the trailing comments holds the same colour with blue in the high byte and red in the
// low one. &H00C08B10& is thus blue C0, green 8B, red 10, which QColor takes in the opposite order
// as 0x10, 0x8B, 0xC0.
const QColor kAmarillo(0xFF, 0xFF, 0x00); // &H0000FFFF&
const QColor kAzulTexto(0x00, 0x00, 0xC0); // &H00C00000&
const QColor kFondoModo(0x10, 0x8B, 0xC0); // &H00C08B10&
using dinero::kTasaInvalida;
using factura_por_cobrar::kTituloPorCobrar;

// Sets the object name and returns the same pointer, so that a widget can be created, named and
// stored in one statement.
template <class T> T *con(T *w, const char *nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// a recalled document's customer as the checkout shows it
PanelCobro::Cliente clienteDe(const recuperar::Cliente &c) { return {c.letra(), c.numero(), c.nombre, c.direccion, c.telefonos}; }

// Reads the text as UTF-8, which labels such as "Nº de Factura" need; Latin-1 would turn the º
// into two characters.
QLabel *etiqueta(const char *texto, QWidget *padre) { return new QLabel(QString::fromUtf8(texto), padre); }

// Only builds the red X. What it closes is connected in conectarRecuperacion, where each one hides
// its own frame.
QPushButton *cerrar(QWidget *padre, const char *nombre)
{
    auto *b = con(new QPushButton(QStringLiteral("X"), padre), nombre);
    b->setStyleSheet(
        QStringLiteral("color: white; background: #d01818; font-weight: bold; border-radius: 3px; padding: 1px 6px;"));
    return b;
}

// Describes one grid column: the field to read and the heading to show. With derecha the column is
// treated as an amount, formatted by formatoMontoGrid and aligned right; otherwise the model's
// defaults stay.
ModeloRecordset::Columna columna(const QString &campo, const char *titulo, bool derecha = false)
{
    ModeloRecordset::Columna c{campo, QString::fromUtf8(titulo)};
    if (derecha) {
        c.formato = formatoMontoGrid;
        c.alineacion = Qt::AlignRight | Qt::AlignVCenter;
    }
    return c;
}

// Paints one button as chosen or not and leaves its partner alone, so callers must always paint
// both, one true and one false, or two modes would look active at once.
void pintarModo(QPushButton *b, bool elegido)
{
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; font-weight: bold; border: 0; padding: 4px 10px; }")
            .arg(elegido ? kAmarillo.name() : kFondoModo.name(), elegido ? kAzulTexto.name() : QStringLiteral("#ffffff")));
}

// The grid's picked row: its key column, whatever cell was current.
int numeroDe(const ModeloRecordset *m, const QModelIndex &i, const QString &clave)
{
    return int(m->valor(i.row(), clave).toLongLong());
}
} // namespace

// Builds the three search frames and adds the amount, number and close button to the
// credit-invoice frame. conectarRecuperacion calls it first, because the connections need these
// widgets. The widgets belong to their frames and the models to the window.
void Form_venta::construirRecuperacion()
{
    // "Buscar NE"
    auto *ne = new QGridLayout(Frame_NE);
    ne->setContentsMargins(10, 22, 10, 10);
    Text_ccotizacion = con(new QLineEdit(Frame_NE), "Text_ccotizacion");
    Text_nu_cotizacion = con(new QLineEdit(Frame_NE), "Text_nu_cotizacion");
    for (QLineEdit *t : {Text_ccotizacion, Text_nu_cotizacion})
        t->setAlignment(Qt::AlignCenter);
    Text_ccotizacion->setMaxLength(25);
    Text_nu_cotizacion->setMaxLength(11);
    DataGrid_cotizaciones = grillaDatos(Frame_NE, QStringLiteral("DataGrid_cotizaciones"));
    modeloNotas = new ModeloRecordset(this);
    DataGrid_cotizaciones->setModel(modeloNotas);
    Command9 = cerrar(Frame_NE, "Command9");
    Command12 = con(new QPushButton(QStringLiteral("Anular"), Frame_NE), "Command12");
    Command12->hide();
    Option_NE = con(new QRadioButton(QStringLiteral("Bs"), Frame_NE), "Option_NE");
    Option_NE2 = con(new QRadioButton(QStringLiteral("$"), Frame_NE), "Option_NE2");
    Option_NE2->setChecked(true);
    Option_NE->hide();
    Option_NE2->hide();
    ne->addWidget(Text_ccotizacion, 0, 0);
    ne->addWidget(etiqueta("Cedula del Cliente", Frame_NE), 0, 1);
    ne->addWidget(Command9, 0, 3, Qt::AlignRight | Qt::AlignTop);
    ne->addWidget(Text_nu_cotizacion, 1, 0);
    ne->addWidget(etiqueta("Nº ", Frame_NE), 1, 1);
    ne->addWidget(Command12, 1, 3);
    ne->addWidget(DataGrid_cotizaciones, 2, 0, 1, 4);
    ne->setColumnStretch(2, 1);

    // "Buscar Factura"
    auto *fp = new QGridLayout(FrameFPCB);
    fp->setContentsMargins(10, 22, 10, 10);
    Labb_Fact1 = con(new QPushButton(QStringLiteral("Por Cobrar"), FrameFPCB), "Labb_Fact1");
    Labb_Fact12 = con(new QPushButton(QStringLiteral("Ventas"), FrameFPCB), "Labb_Fact12");
    // The starting colours match mode 1, the one Boton_buscarctaporcobrar_Click sets each time the
    // search is opened.
    pintarModo(Labb_Fact1, true);
    pintarModo(Labb_Fact12, false);
    Text_CFPC = con(new QLineEdit(FrameFPCB), "Text_CFPC");
    Text_NFPC = con(new QLineEdit(FrameFPCB), "Text_NFPC");
    Text_CFPC->setMaxLength(25);
    Text_NFPC->setMaxLength(11);
    DataGrid_facturas = grillaDatos(FrameFPCB, QStringLiteral("DataGrid_facturas"));
    modeloFacturas = new ModeloRecordset(this);
    DataGrid_facturas->setModel(modeloFacturas);
    Command8 = cerrar(FrameFPCB, "Command8");
    Command13 = con(new QPushButton(QStringLiteral("Modificar"), FrameFPCB), "Command13");
    // Holds a mark as text: "1" when Command13 was pressed, "0" when the search is opened.
    // Text1_Change turns the text into visibility and colour, so the field starts hidden.
    Text1 = con(new QLineEdit(FrameFPCB), "Text1");
    Text1->setMaximumWidth(40);
    Text1->hide();
    fp->addWidget(Labb_Fact1, 0, 0);
    fp->addWidget(Labb_Fact12, 0, 1);
    fp->addWidget(Text1, 0, 2);
    fp->addWidget(Command13, 0, 3);
    fp->addWidget(Command8, 0, 5, Qt::AlignRight | Qt::AlignTop);
    fp->addWidget(etiqueta("Cedula del Cliente", FrameFPCB), 1, 0);
    fp->addWidget(Text_CFPC, 1, 1, 1, 2);
    fp->addWidget(etiqueta("Nº de Factura", FrameFPCB), 1, 3);
    fp->addWidget(Text_NFPC, 1, 4, 1, 2);
    fp->addWidget(DataGrid_facturas, 2, 0, 1, 6);
    fp->setColumnStretch(4, 1);

    // the order search
    auto *pe = new QGridLayout(Frame_Pedidos);
    pe->setContentsMargins(10, 22, 10, 10);
    Text_NPedido = con(new QLineEdit(Frame_Pedidos), "Text_NPedido");
    Text_Nu_pedido = con(new QLineEdit(Frame_Pedidos), "Text_Nu_pedido");
    Text_NPedido->setMaxLength(100);
    Text_Nu_pedido->setMaxLength(11);
    DataGrid_Pedidos = grillaDatos(Frame_Pedidos, QStringLiteral("DataGrid_Pedidos"));
    modeloPedidos = new ModeloRecordset(this);
    DataGrid_Pedidos->setModel(modeloPedidos);
    Command11 = cerrar(Frame_Pedidos, "Command11");
    pe->addWidget(etiqueta("Nombre del Cliente", Frame_Pedidos), 0, 0);
    pe->addWidget(Text_NPedido, 0, 1);
    pe->addWidget(Command11, 0, 2, Qt::AlignRight | Qt::AlignTop);
    pe->addWidget(etiqueta("Nº de Pedido", Frame_Pedidos), 1, 0);
    pe->addWidget(Text_Nu_pedido, 1, 1);
    pe->addWidget(DataGrid_Pedidos, 2, 0, 1, 3);
    pe->setColumnStretch(1, 1);

    // the credit-invoice frame: what it will store and under which number
    if (auto *pc = qobject_cast<QGridLayout *>(Frame_porcobrar->layout())) {
        // These widgets exist only if the frame already has a grid layout. conectarRecuperacion
        // and Boton_mover_Click use them without asking, so the layout has to be set before this
        // method runs.
        Text_montomostar2 = con(new QLineEdit(Frame_porcobrar), "Text_montomostar2");
        Text_nfacporcobrar = con(new QLineEdit(Frame_porcobrar), "Text_nfacporcobrar");
        Text_montomostar2->setReadOnly(true);
        Text_nfacporcobrar->setReadOnly(true);
        Command10 = cerrar(Frame_porcobrar, "Command10");
        pc->addWidget(etiqueta("MONTO", Frame_porcobrar), 7, 0);
        pc->addWidget(Text_montomostar2, 7, 1, 1, 2);
        pc->addWidget(etiqueta("Nº de Factura por Cobrar", Frame_porcobrar), 8, 0);
        pc->addWidget(Text_nfacporcobrar, 8, 1, 1, 2);
        pc->addWidget(Command10, 9, 3, Qt::AlignRight);
        // Row 6 gives up its stretch and row 10 takes the spare height. The added rows 7 to 9 then
        // sit directly under the earlier ones, with no gap opening between them.
        pc->setRowStretch(6, 0);
        pc->setRowStretch(10, 1);
    }
}

// Builds the frames and then connects them; the order matters because connect needs the widgets to
// exist. The search fields query on each text change, while grids act only on activation. The X
// buttons just hide their frame and leave the sale as it is.
void Form_venta::conectarRecuperacion()
{
    construirRecuperacion();
    connect(boton_cotizaciones, &QPushButton::clicked, this, seguro([this] { boton_cotizaciones_Click(); }));
    connect(Text_ccotizacion, &QLineEdit::textChanged, this, seguro([this] { Text_ccotizacion_Change(); }));
    connect(Text_nu_cotizacion, &QLineEdit::textChanged, this, seguro([this] { Text_nu_cotizacion_Change(); }));
    connect(DataGrid_cotizaciones, &QTableView::activated, this,
            seguro([this](const QModelIndex &i) { DataGrid_cotizaciones_Pick(i); }));
    connect(Command9, &QPushButton::clicked, Frame_NE, &QWidget::hide);
    connect(Command12, &QPushButton::clicked, this, seguro([this] { Command12_Click(); }));

    connect(Boton_buscarctaporcobrar, &QPushButton::clicked, this, seguro([this] { Boton_buscarctaporcobrar_Click(); }));
    connect(Labb_Fact1, &QPushButton::clicked, this, seguro([this] { Labb_Fact1_Click(); }));
    connect(Labb_Fact12, &QPushButton::clicked, this, seguro([this] { Labb_Fact12_Click(); }));
    connect(Text_CFPC, &QLineEdit::textChanged, this, seguro([this] { Text_CFPC_Change(); }));
    connect(Text_NFPC, &QLineEdit::textChanged, this, seguro([this] { Text_NFPC_Change(); }));
    // a recall empties the sale: only a row the user chose (double click, Enter) recalls
    connect(DataGrid_facturas, &QTableView::activated, this, seguro([this](const QModelIndex &i) { DataGrid_facturas_Pick(i); }));
    connect(Command8, &QPushButton::clicked, FrameFPCB, &QWidget::hide);
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });

    connect(Command3, &QPushButton::clicked, this, seguro([this] { Command3_Click(); }));
    connect(Text_NPedido, &QLineEdit::textChanged, this, seguro([this] { Text_NPedido_Change(); }));
    connect(Text_Nu_pedido, &QLineEdit::textChanged, this, seguro([this] { Text_Nu_pedido_Change(); }));
    connect(DataGrid_Pedidos, &QTableView::activated, this, seguro([this](const QModelIndex &i) { DataGrid_Pedidos_Pick(i); }));
    connect(Command11, &QPushButton::clicked, Frame_Pedidos, &QWidget::hide);

    connect(Boton_mover, &QPushButton::clicked, this, seguro([this] { Boton_mover_Click(); }));
    connect(botonctaporcobrar, &QPushButton::clicked, this, seguro([this] { botonctaporcobrar_Click(); }));
    connect(Command10, &QPushButton::clicked, Frame_porcobrar, &QWidget::hide);
}

// Asked when the note or invoice search opens and again when a row is picked, so a frame left open
// does not carry the permission along with it.
bool Form_venta::recuperacionPermitida() const
{
    // the buttons are hidden from everyone else, but the level is what decides
    return sesion().NivelUsuario == codigos::nivel::Administrador;
}

// ---- delivery notes ----

namespace {
// Shows a result set of notes, whose fields must bear the names listed here. The seller and the
// amount paid appear only with conVendedor, which the full list passes. The searches by cédula and
// by number pass false, so those two columns go away once the user types.
void listarNotas(ModeloRecordset *m, const Recordset &rs, bool conVendedor)
{
    QList<ModeloRecordset::Columna> c{
        columna(QStringLiteral("numero"), "Nº NE"),  columna(QStringLiteral("FECHA"), "FECHA"),
        columna(QStringLiteral("cedula"), "CI/RIF"), columna(QStringLiteral("SUBTOTAL"), "SUBTOTAL", true),
        columna(QStringLiteral("IVA"), "IVA", true), columna(QStringLiteral("TOTAL"), "TOTAL", true)};
    // Index 1 is FECHA in the list above; moving the columns means moving this index too.
    c[1].formato = formatoFechaGrid;
    if (conVendedor)
        c << columna(QStringLiteral("Vendedor"), "Vendedor") << columna(QStringLiteral("ABONO"), "ABONO", true);
    m->fijar(rs, c);
}
} // namespace

// Opens the note search on an already reset window: the clearing calls run before the list is
// shown, whether or not a note is picked afterwards. The invoice search differs here, as it leaves
// the sale alone until a row is activated.
void Form_venta::boton_cotizaciones_Click()
{
    if (!recuperacionPermitida())
        return;
    Nuevo();
    LimpiarII();
    Limpiar_RptFactura();
    Frame_Cobro->reiniciarDocumento();
    m_recuperado.nota = false;
    Frame_Cobro->fijarTextoFacturar(QStringLiteral("FACTURAR"));
    Frame_NE->setGeometry(controles::tw(4320, 3240, 7815, 5895));
    Frame_NE->setTitle(QStringLiteral("Buscar ") + QStringLiteral("NOTA DE ENTREGA"));
    Frame_NE->show();
    Frame_NE->raise();
    Text_ccotizacion->setFocus();
    listarNotas(modeloNotas, recuperar::ListaNotas(), true);
}

// Filters by this field alone; whatever stands in the number field is not combined with it. The
// user's id takes part in this search but not in the one by number.
void Form_venta::Text_ccotizacion_Change()
{
    listarNotas(modeloNotas, recuperar::NotasPorCedula(Text_ccotizacion->text(), IdUsuario()), false);
}

void Form_venta::Text_nu_cotizacion_Change()
{
    listarNotas(modeloNotas, recuperar::NotasPorNumero(Text_nu_cotizacion->text()), false);
}

// Recalls a note in a fixed order: check the day's rate, clear the window, load the note into the
// current sale, show its customer and payments, then stage the printed copy and open the viewer.
// An early return before Limpiar keeps the sale in hand; after it, the window has already been
// cleared.
void Form_venta::DataGrid_cotizaciones_Pick(const QModelIndex &fila)
{
    if (!fila.isValid() || !recuperacionPermitida())
        return;
    m_recuperado.nota = false;
    // the payments are converted at today's rate and the copy shows them in foreign currency: without a
    // rate the sale in hand is kept
    const double tasa = LeerConfiguracion().tasa;
    if (tasa <= 0) {
        dialogos::mensaje(kTasaInvalida, {}, dialogos::Icono::Error);
        return;
    }
    Venta.fijarTasa(tasa);
    // Read from the grid before Limpiar, so the number does not depend on what the clearing leaves
    // in the window.
    const int numero = numeroDe(modeloNotas, fila, QStringLiteral("numero"));
    Limpiar();
    // Assigned after Limpiar, so that clearing the window cannot wipe it.
    m_recuperado.numeroNota = numero;
    // Tells the loader which sale receives the lines: the sale's user, the session, the sale
    // number, the order and the acting user. The printed copy is staged with the same values.
    const recuperar::Destino destino{ventaParaEscribir().idUsuario, SesionVenta, Venta.numero(), m_recuperado.pedido,
                                     IdUsuario()};
    const std::optional<recuperar::NotaCargada> nota = recuperar::CargarNota(m_recuperado.numeroNota, destino);
    if (!nota) {
        dialogos::mensaje(kTasaInvalida, {}, dialogos::Icono::Error);
        return;
    }
    // The note's own rate replaces the day's rate set above, so from here on its amounts are
    // worked out at the rate it carries.
    Venta.fijarTasa(nota->tasa);
    // Only a note that brought lines counts as recalled. The block relies on CargarNota filling
    // cliente and retirado whenever it reports lines, as both are read without a test. With no
    // lines the sale is not marked, yet the copy is still staged with a blank customer.
    if (nota->lineas > 0) {
        m_recuperado.nota = true;
        Venta.fijarIvaDelDocumento(nota->porIva);
        Frame_Cobro->mostrarCliente(clienteDe(*nota->cliente));
        // The box concerns goods not yet taken away: with retirado false it is ticked and visible,
        // with retirado true it is unticked and hidden.
        Check1->setChecked(!*nota->retirado);
        Check1->setVisible(!*nota->retirado);
        // a recalled note is invoiced, never stored again as a note nor as an invoice on credit
        Frame_Cobro->fijarBotones({std::nullopt, false});
        Boton_mover->setEnabled(false);
    }
    m_recuperado.abonos = nota->abonos > 0;
    // Refreshes payments, totals and balance in the checkout. A note without payments skips this
    // and gets only the refresh of the lines further down.
    if (m_recuperado.abonos)
        mostrarDineroTraido();

    recuperar::Copia copia;
    copia.tipo = recuperar::Copia::NotaEntrega;
    copia.numero = m_recuperado.numeroNota;
    copia.cliente = nota->cliente.value_or(recuperar::Cliente{});
    copia.fecha = regional::fechaCorta(nota->fecha);
    // Read from the sale after fijarIvaDelDocumento, so a note with lines prints its own VAT
    // percentage and not the one in force today.
    copia.porIva = Venta.porcentajeIva();
    // Converted at the note's own rate, not at today's. If no conversion is possible the copy
    // shows 0.
    copia.dato = dinero::ADivisa(nota->abonado, nota->tasa).value_or(0.0);
    // the copy is ours from its delete until the viewer has read it
    BloqueoServidor bloqueo(BloqueoRptFacturas());
    recuperar::StageCopia(copia, destino);
    Llenar_datagrip();
    Frame_NE->hide();
    // Set before the window is shown: 8 goes with the copy of a note, 16 with that of an invoice.
    // The lock above is held until this method returns, so opening the viewer has to stay inside
    // it.
    sesion().NumeroReporte = 8;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}

// ---- invoices ----

namespace {
// Shows invoices of either kind. The mode picks the key field, nu_fpc for credit invoices and
// nu_factura for issued ones. DataGrid_facturas_Pick reads the row by the same names, so both
// places must change together. DIVISAS appears only in the full list of issued invoices.
void listarFacturas(ModeloRecordset *m, const Recordset &rs, recuperar::ModoFactura modo, bool completa)
{
    const QString numero = modo == recuperar::ModoFactura::PorCobrar ? QStringLiteral("nu_fpc") : QStringLiteral("nu_factura");
    QList<ModeloRecordset::Columna> c{columna(numero, completa ? "Nº FACTURA" : "NºFactura"),
                                      columna(QStringLiteral("FECHA"), "FECHA"),
                                      columna(QStringLiteral("cedula"), "CI/RIF"),
                                      columna(QStringLiteral("SUBTOTAL"), "SUBTOTAL", true),
                                      columna(QStringLiteral("IVA"), "IVA", true),
                                      columna(QStringLiteral("TOTAL"), "TOTAL", true)};
    c[1].formato = formatoFechaGrid;
    if (completa && modo == recuperar::ModoFactura::Ventas)
        c << columna(QStringLiteral("DIVISAS"), "DIVISAS");
    m->fijar(rs, c);
}

// The mode lives in the session as a number: 1 means on credit and any other value means issued.
// The two search fields and the row pick all ask here, so they agree on which kind the grid is
// showing.
recuperar::ModoFactura modoActual()
{
    return sesion().ModoBusquedaFactura == 1 ? recuperar::ModoFactura::PorCobrar : recuperar::ModoFactura::Ventas;
}
} // namespace

// Always opens on credit invoices, whatever mode was used last. The session mode is set along with
// the colours and before the list is filled, because later searches and picks depend on it.
void Form_venta::Boton_buscarctaporcobrar_Click()
{
    if (!recuperacionPermitida())
        return;
    Text1->setText(QStringLiteral("0"));
    sesion().ModoBusquedaFactura = 1;
    pintarModo(Labb_Fact1, true);
    pintarModo(Labb_Fact12, false);
    FrameFPCB->setGeometry(controles::tw(3360, 3480, 8175, 6135));
    FrameFPCB->show();
    FrameFPCB->raise();
    Text_CFPC->setFocus();
    llenar_GFpc();
}

// Changes three things that must agree: the colours, the session mode and the rows. If the mode
// lagged behind the rows, a pick would look for the key under the wrong field name. Text already
// in the search fields is not applied; the whole list comes back.
void Form_venta::Labb_Fact1_Click()
{
    pintarModo(Labb_Fact1, true);
    pintarModo(Labb_Fact12, false);
    sesion().ModoBusquedaFactura = 1;
    llenar_GFpc();
}

// The mirror of Labb_Fact1_Click, with mode 0 and the list of issued invoices.
void Form_venta::Labb_Fact12_Click()
{
    pintarModo(Labb_Fact12, true);
    pintarModo(Labb_Fact1, false);
    sesion().ModoBusquedaFactura = 0;
    llenar_GFc();
}

// Names its mode outright and does not ask modoActual, so callers have to set the session mode to
// match. The same holds for llenar_GFc.
void Form_venta::llenar_GFpc()
{
    listarFacturas(modeloFacturas, recuperar::ListaFacturas(recuperar::ModoFactura::PorCobrar), recuperar::ModoFactura::PorCobrar,
                   true);
}

void Form_venta::llenar_GFc()
{
    listarFacturas(modeloFacturas, recuperar::ListaFacturas(recuperar::ModoFactura::Ventas), recuperar::ModoFactura::Ventas,
                   true);
}

// Searches within the current mode and by this field alone; the number field next to it is not
// combined.
void Form_venta::Text_CFPC_Change()
{
    listarFacturas(modeloFacturas, recuperar::FacturasPorCedula(modoActual(), Text_CFPC->text()), modoActual(), false);
}

void Form_venta::Text_NFPC_Change()
{
    listarFacturas(modeloFacturas, recuperar::FacturasPorNumero(modoActual(), Text_NFPC->text()), modoActual(), false);
}

// Recalls an invoice much as a note is recalled: check, clear, load, show, stage the copy, open
// the viewer. Issued and credit invoices share this path; porCobrar decides whether a rate is
// demanded and whether completing the sale will collect the debt.
void Form_venta::DataGrid_facturas_Pick(const QModelIndex &fila)
{
    if (!fila.isValid() || !recuperacionPermitida())
        return;
    const recuperar::ModoFactura modo = modoActual();
    const bool porCobrar = modo == recuperar::ModoFactura::PorCobrar;
    const double tasa = LeerConfiguracion().tasa;
    // Only a credit invoice needs a rate here, since it is going to be collected. At rate 0 it
    // stops before Limpiar and the sale in hand stays, while an issued invoice goes on to be
    // loaded and printed.
    if (porCobrar && tasa <= 0) {
        dialogos::mensaje(kTasaInvalida, {}, dialogos::Icono::Error);
        return;
    }
    Venta.fijarTasa(tasa);
    const int numero = numeroDe(modeloFacturas, fila, porCobrar ? QStringLiteral("nu_fpc") : QStringLiteral("nu_factura"));
    Limpiar();
    // The fourth value is the order, 0 here because a recalled invoice is not tied to one; notes
    // and orders pass m_recuperado.pedido.
    const recuperar::Destino destino{ventaParaEscribir().idUsuario, SesionVenta, Venta.numero(), 0, IdUsuario()};
    const std::optional<recuperar::FacturaCargada> f = recuperar::CargarFactura(modo, numero, destino, Frame_Cobro->fecha());
    if (!f) {
        dialogos::mensaje(kTasaInvalida, {}, dialogos::Icono::Error);
        return;
    }
    // Recorded only once the load has succeeded, so a refused invoice leaves no number behind.
    m_recuperado.numeroFactura = numero;
    if (f->lineas > 0) {
        m_recuperado.factura = true;
        Venta.fijarIvaDelDocumento(f->porIva);
        // only an invoice on credit is collected by completing the sale
        m_recuperado.porCobrar = porCobrar;
        // A recalled invoice must not be stored a second time as one on credit. Boton_mover_Click
        // checks the same thing again through hayRecuperado.
        Boton_mover->setEnabled(false);
    }
    Llenar_datagrip();
    TOTALIZAR();
    // The customer is tested separately from the lines: an invoice can come without one, and then
    // the checkout is not opened at this point.
    if (f->cliente) {
        Frame_Cobro->mostrarCliente(clienteDe(*f->cliente));
        Cobrar_Frame();
    }
    if (f->abonado > 0)
        mostrarDineroTraido();

    recuperar::Copia copia;
    copia.tipo = recuperar::Copia::Factura;
    copia.numero = numero;
    // When no customer came with the invoice, the copy still carries the cédula written on it,
    // with name, address and telephones left blank.
    copia.cliente = f->cliente.value_or(recuperar::Cliente{f->cedula, {}, {}, {}});
    copia.fecha = f->fechaCopia;
    copia.porIva = Venta.porcentajeIva();
    // Held until the method returns, so the staged rows stay reserved while the grid is refreshed
    // and the viewer opens.
    BloqueoServidor bloqueo(BloqueoRptFacturas());
    recuperar::StageCopia(copia, destino);
    FrameFPCB->hide();
    Llenar_datagrip();
    sesion().NumeroReporte = 16;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}

// Does its work through the text signal: the new text makes Text1_Change run. Pressing it again
// changes nothing, because setText with the same text emits no signal.
void Form_venta::Command13_Click() { Text1->setText(QStringLiteral("1")); }

// Shows the field on yellow when it reads 1. Any other content, such as the "0" written when the
// search opens, hides it and turns it white.
void Form_venta::Text1_Change()
{
    const bool marcado = LeerNumero(Text1->text()) == 1;
    Text1->setVisible(marcado);
    colorearFondo(Text1, marcado ? kAmarillo : QColor(Qt::white));
}

// Money a recalled document brought along shows in the checkout as taken: the payments listed, what is
// paid and what is left, before the cashier types anything.
void Form_venta::mostrarDineroTraido()
{
    // The payments and lines are listed first, then totalled, then the checkout opens. The balance
    // comes last so that it is worked out and shown over the refreshed sale.
    Llenar_Pagos();
    Llenar_datagrip();
    TOTALIZAR();
    Cobrar_Frame();
    Frame_Cobro->mostrarSaldo(m_venta.saldo(pagos::LeerConfiguracionCobro()));
}

// ---- invoices on credit ----

void Form_venta::Boton_mover_Click()
{
    // a recalled document is completed through its own road or dropped: stored again as a new invoice
    // on credit its stock would move twice and the original would stay open
    if (hayRecuperado()) {
        dialogos::mensaje(factura_por_cobrar::kDocumentoRecuperado, kTituloPorCobrar, dialogos::Icono::Error);
        return;
    }
    if (!dialogos::pregunta(QStringLiteral(" Esta usted seguro de pasar esta cuenta a Facturas por Cobrar"),
                            QStringLiteral("FACTURAS POR COBRAR"), dialogos::Icono::Pregunta))
        return;
    // Only opens the frame and fills it in; nothing is stored before botonctaporcobrar_Click.
    Frame_porcobrar->setGeometry(controles::tw(3360, 3480, 8415, 6375));
    Frame_porcobrar->show();
    Frame_porcobrar->raise();
    Text_Datos_PorCobrar[0]->setFocus();
    // A copy of the total as it reads now. It does not follow later changes to the sale until the
    // frame is opened again.
    Text_montomostar2->setText(Label_total->text());
    // what the next credit invoice will probably carry; ACEPTAR takes the real one
    Text_nfacporcobrar->setText(QString::number(contadores::Propuesto(contadores::Serie::FacturaPorCobrar)));
}

// Gathers the form into one record and lets m_cierre run the storing with the key it supplies. The
// window is cleaned up only in the step Completar receives for a stored invoice, so the frame and
// the sale are not reset here when nothing was stored.
void Form_venta::botonctaporcobrar_Click()
{
    const Sesion &s = sesion();
    factura_por_cobrar::Datos d;
    d.idUsuario = IdUsuario();
    d.lineas = {venta().idUsuario, SesionVenta, false};
    d.tipoDocumentoUsuario = s.TipoDocumentoUsuario;
    d.turno = s.TurnoActual;
    d.fecha = Frame_Cobro->fecha();
    d.letra = Combo_CI2->currentText();
    d.numeroCedula = Text_Datos_PorCobrar[0]->text();
    d.nombre = Text_Datos_PorCobrar[1]->text();
    d.direccion = Text_Datos_PorCobrar[2]->text();
    d.telefonos = Text_Datos_PorCobrar[3]->text();
    // A number of 1 or more adds the sale to that existing credit invoice. Below 1 a new one is
    // made, and only then can the message report a number that differs from the proposed one.
    d.anexar = factura_por_cobrar::NumeroAnexo(Text_fpc->text());
    // Taken again at this moment, because a document may have been recalled while the credit frame
    // stood open, after the check in Boton_mover_Click.
    d.documentoRecuperado = hayRecuperado();
    Command2->setEnabled(true);

    // The step captures d by reference and writes the key into it on each run, so propio has to be
    // done with it before this method returns. The inner step takes its own copy of anexar and
    // does not depend on d.
    m_cierre.propio(botonctaporcobrar, [&](const QString &clave) {
        d.clave = clave;
        return factura_por_cobrar::Completar(d, [this, anexar = d.anexar](const factura_por_cobrar::Guardado &g) {
            // The number is mentioned only when it is news to the user. If the frame proposed 120
            // and the invoice was stored as 121, the text ends in "con el Nº 121"; if it was
            // stored as 120, nothing is added.
            QString texto = QStringLiteral("Factura guardada con exito");
            if (anexar < 1 && QString::number(g.numero) != Text_nfacporcobrar->text())
                texto += QStringLiteral(" con el Nº %1").arg(g.numero);
            Frame_porcobrar->hide();
            // the lines went with the credit invoice: the window starts the next sale, as after an invoice
            empezarSiguienteVenta({true, std::nullopt});
            dialogos::mensaje(texto, kTituloPorCobrar, dialogos::Icono::Informacion);
        });
    });
}

// ---- orders ----

namespace {
// The headings may change freely, but id_pedido is also the key DataGrid_Pedidos_Pick reads from
// the chosen row.
void listarPedidos(ModeloRecordset *m, const Recordset &rs)
{
    m->fijar(rs,
             {columna(QStringLiteral("id_pedido"), "Nº Pedido"), columna(QStringLiteral("nombre"), "Cliente"),
              columna(QStringLiteral("SUBTOTAL"), "Subtotal", true), columna(QStringLiteral("IVA"), "Iva", true),
              columna(QStringLiteral("TOTAL"), "Total", true)});
}
} // namespace

// Opens the order search with the whole list and disables its own button. Unlike the searches for
// notes and invoices, it does not ask for the administrator level.
void Form_venta::Command3_Click()
{
    Frame_Pedidos->setGeometry(controles::tw(3360, 3480, 8295, 6135));
    Frame_Pedidos->show();
    Frame_Pedidos->raise();
    Text_Nu_pedido->setFocus();
    Llenar_Pedidos();
    Command3->setEnabled(false);
}

void Form_venta::Llenar_Pedidos() { listarPedidos(modeloPedidos, recuperar::ListaPedidos()); }

// Each of the two order fields searches alone; typing in one ignores what the other holds.
void Form_venta::Text_NPedido_Change() { listarPedidos(modeloPedidos, recuperar::PedidosPorNombre(Text_NPedido->text())); }

void Form_venta::Text_Nu_pedido_Change() { listarPedidos(modeloPedidos, recuperar::PedidosPorNumero(Text_Nu_pedido->text())); }

// Loads an order into the current sale. It neither calls Limpiar nor checks the rate first, as the
// recalls of notes and invoices do. CargarPedido returns a plain record, so an order that brought
// nothing shows as zero lines or no customer, and the checkout opens all the same.
void Form_venta::DataGrid_Pedidos_Pick(const QModelIndex &fila)
{
    if (!fila.isValid())
        return;
    // Stored before the load because it is needed twice: as the order to read and as part of the
    // destination for its lines.
    m_recuperado.pedido = numeroDe(modeloPedidos, fila, QStringLiteral("id_pedido"));
    const recuperar::PedidoCargado p = recuperar::CargarPedido(
        m_recuperado.pedido, {ventaParaEscribir().idUsuario, SesionVenta, Venta.numero(), m_recuperado.pedido, IdUsuario()});
    // Both are required before the VAT, the customer and the box are touched. retirado is read
    // without a test, so CargarPedido has to fill it in this case.
    if (p.cliente && p.lineas > 0) {
        Venta.fijarIvaDelDocumento(p.porIva);
        Frame_Cobro->mostrarCliente(clienteDe(*p.cliente));
        Check1->setChecked(!*p.retirado);
        Check1->setVisible(!*p.retirado);
    }
    Llenar_datagrip();
    Cobrar_Frame();
    TOTALIZAR();
    if (p.pagado > 0)
        mostrarDineroTraido();
    Frame_Pedidos->hide();
}

// Cancels an order after a confirmation, its number and a reason. Backing out of any of the three
// prompts changes nothing.
void Form_venta::Command12_Click()
{
    if (!dialogos::pregunta(QStringLiteral(" ¿Esta usted seguro anular un pedido ?"), QStringLiteral("confirmar"),
                            dialogos::Icono::Pregunta))
        return;
    bool cancelado = false;
    const QString titulo = QStringLiteral("Anular Pedido");
    const QString texto =
        dialogos::entrada(QStringLiteral("Ingrese el número del pedido para anulación"), titulo, {}, &cancelado);
    // Read as a double and then narrowed by the tests below. A value of 12 passes; 0 and -3 are
    // below 1, 12.5 differs from its floor, and 2147483648 exceeds the largest 32-bit integer. A
    // text that is no number gives an empty result and ends the method silently.
    const std::optional<double> n = LeerNumeroEstricto(texto);
    // no number, nothing to cancel
    if (cancelado || !n || *n < 1 || *n != std::floor(*n) || *n > std::numeric_limits<qint32>::max())
        return;
    // Only cancelling stops here; an empty reason is passed on as it was typed.
    const QString motivo = dialogos::entrada(QStringLiteral("Ingrese el motivo"), titulo, {}, &cancelado);
    if (cancelado)
        return;
    // The tests above left a whole number within the 32-bit range, so the conversion loses
    // nothing.
    const int numero = int(*n);
    // AnularPedido fills this with what the customer must get back. An order that is not open
    // gives an error, and a cancelled one with entries here lists them separated by commas. A
    // cancelled order with nothing to return shows no message; the refreshed list is the only
    // sign.
    QStringList aDevolver;
    if (recuperar::AnularPedido(numero, motivo, Frame_Cobro->fecha(), IdUsuario(), QString::fromLatin1(conexiones::cnLocal),
                                &aDevolver)
        == recuperar::Anulacion::NoAbierto)
        dialogos::mensaje(QStringLiteral("El pedido Nº %1 no está abierto: no se puede anular").arg(numero), titulo,
                          dialogos::Icono::Error);
    else if (!aDevolver.isEmpty())
        dialogos::mensaje(QString::fromUtf8("Pedido Nº %1 anulado. Devuelva al cliente lo que pagó: %2.")
                              .arg(numero)
                              .arg(aDevolver.join(QStringLiteral(", "))),
                          titulo, dialogos::Icono::Informacion);
    // Refreshed after a refusal too, since an order reported as not open may still be standing in
    // an outdated list.
    Llenar_Pedidos();
}
