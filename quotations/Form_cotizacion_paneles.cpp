// The quotation window's two panels that no control opens (an invoice on credit made of the open lines,
#include "core/controles.h"
// and the recall of a stored quotation), and the procedures nothing runs, with the hidden controls they
// act on.
#include "quotations/Form_cotizacion.h"

#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/textos.h"
#include "core/utilidades.h"
#include "documentos/clientes.h"
#include "core/datos/conexiones.h"
#include "documentos/totales.h"
#include "platform/impresion/impresora.h"
#include "quotations/controles_cotizacion.h"
#include "quotations/cotizacion.h"
#include "documentos/cierre_venta.h"
#include "documentos/factura_por_cobrar.h"
#include "quotations/por_cobrar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

using namespace controles_cotizacion;

namespace {

using controles::caja;

// Makes a read-only grid that selects whole rows, so a click on any cell stands for its row and
// the handlers need only i.row(). The view does not take ownership of modelo; the models passed in
// here are children of the window, which keeps them alive as long as the grids.
QTableView *grid(QWidget *padre, const char *nombre, QAbstractItemModel *modelo)
{
    auto *g = nombrar(new QTableView(padre), nombre);
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// Connection name in the form ConsultarEn takes; the queries written out in this part of the
// window all go through it.
QString local() { return QString::fromLatin1(conexiones::cnLocal); }
const Qt::Alignment kDerecha = Qt::AlignRight | Qt::AlignVCenter;
} // namespace

// Builds every panel as a child of Frame_principal, or of a frame inside it, and leaves it hidden.
// Frame_principal must therefore exist before this runs, and this must run before conectarPaneles,
// which uses the pointers set here.
void Form_cotizacion::disenarPaneles()
{
    // The models come first because grid() attaches each one while its panel is being built. Their
    // parent is the window, so nothing deletes them by hand.
    m_clientes2 = new ModeloRecordset(this);
    m_cotizaciones = new ModeloRecordset(this);
    m_procedimientos = new ModeloRecordset(this);
    m_proveedores = new ModeloRecordset(this);
    m_porCobrar = new ModeloRecordset(this);

    // receivables panel
    Frame_porcobrar = nombrar(new QFrame(Frame_principal), "Frame_porcobrar");
    Frame_porcobrar->setFrameShape(QFrame::Box);
    Frame_porcobrar->setAutoFillBackground(true);
    // The selector by object name keeps the blue on the panel itself; a bare background rule would
    // pass down to the boxes and buttons inside it. Only the labels are turned white.
    Frame_porcobrar->setStyleSheet(
        QStringLiteral("#Frame_porcobrar { background:#0C7096; } #Frame_porcobrar QLabel { color:white; font-weight:bold; }"));
    auto *g = new QGridLayout(Frame_porcobrar);
    g->addWidget(new QLabel(QStringLiteral("DATOS DEL CLIENTE - FACTURAS POR COBRAR"), Frame_porcobrar), 0, 0, 1, 2);
    Command10 = boton(Frame_porcobrar, "Command10", QStringLiteral("X"));
    Command10->setStyleSheet(QStringLiteral("background:red; color:white; font-weight:bold;"));
    g->addWidget(Command10, 0, 2);
    // etiquetas and anchos run in parallel, and their order fixes what each index of
    // Text_Datos_PorCobrar means: 0 cédula, 1 name, 2 address, 3 telephones.
    // elegirClientePorCobrar, enterPorCobrar and aceptarPorCobrar rely on that order, so a change
    // here has to be made there too.
    const char *etiquetas[] = {"Cédula ó RIF", "Nombre", "Dirección", "Teléfonos"};
    const int anchos[] = {15, 50, 254, 45};
    for (int i = 0; i < 4; ++i) {
        Text_Datos_PorCobrar[i] = caja(Frame_porcobrar, "Text_Datos_PorCobrar", anchos[i]);
        // Replaces the name shared by the four boxes with one of its own, from
        // Text_Datos_PorCobrar_0 to Text_Datos_PorCobrar_3, so that a lookup by object name can
        // tell them apart.
        Text_Datos_PorCobrar[i]->setObjectName(QStringLiteral("Text_Datos_PorCobrar_%1").arg(i));
        g->addWidget(new QLabel(QString::fromUtf8(etiquetas[i]), Frame_porcobrar), 1 + i, 0);
        // The cédula box takes one column because the search button Image3 sits in column 2 of the
        // same row; the other three boxes spread over both columns.
        g->addWidget(Text_Datos_PorCobrar[i], 1 + i, 1, 1, i == 0 ? 1 : 2);
    }
    Image3 = boton(Frame_porcobrar, "Image3", QStringLiteral("..."), QStringLiteral("Buscar"));
    g->addWidget(Image3, 1, 2);
    Text_montomostar2 = caja(Frame_porcobrar, "Text_montomostar2");
    Text_nfacporcobrar = caja(Frame_porcobrar, "Text_nfacporcobrar");
    Text_fpc = caja(Frame_porcobrar, "Text_fpc", 11);
    Text_montomostar2->setReadOnly(true);
    // The user cannot type the invoice number: PasarPorCobrar writes the proposed one and
    // aceptarPorCobrar writes the one actually stored.
    Text_nfacporcobrar->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("MONTO"), Frame_porcobrar), 5, 0);
    g->addWidget(Text_montomostar2, 5, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nº de Factura por Cobrar"), Frame_porcobrar), 6, 0);
    g->addWidget(Text_nfacporcobrar, 6, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Anexar a Factura"), Frame_porcobrar), 7, 0);
    g->addWidget(Text_fpc, 7, 1, 1, 2);
    botonctaporcobrar = boton(Frame_porcobrar, "botonctaporcobrar", QStringLiteral("ACEPTAR"));
    g->addWidget(botonctaporcobrar, 8, 1);

    // A child of the receivables panel but not part of its grid layout, so it can lie over the
    // boxes. Its place is set by the Image3 handler each time it opens.
    Frame_BusquedaCliente2 = nombrar(new QFrame(Frame_porcobrar), "Frame_BusquedaCliente2");
    Frame_BusquedaCliente2->setFrameShape(QFrame::Box);
    Frame_BusquedaCliente2->setAutoFillBackground(true);
    Frame_BusquedaCliente2->setStyleSheet(
        QStringLiteral("#Frame_BusquedaCliente2 { background:white; } #Frame_BusquedaCliente2 QLabel { color:black; }"));
    auto *gb = new QGridLayout(Frame_BusquedaCliente2);
    gb->addWidget(new QLabel(QStringLiteral("BUSQUEDA"), Frame_BusquedaCliente2), 0, 0);
    Image4 = boton(Frame_BusquedaCliente2, "Image4", QStringLiteral("<"));
    gb->addWidget(Image4, 0, 2);
    BuscarPor2 = nombrar(new QComboBox(Frame_BusquedaCliente2), "BuscarPor2");
    // An editable combo can hold text that is not in its list, so buscarClientesPorCobrar passes
    // on currentText() as it stands, not an index.
    BuscarPor2->setEditable(true);
    BuscarPor2->addItems({QStringLiteral("Cédula"), QStringLiteral("Nombre")});
    BuscarPor2->setCurrentText(QStringLiteral("Cédula"));
    Palabra2 = caja(Frame_BusquedaCliente2, "Palabra2", 100);
    gb->addWidget(new QLabel(QStringLiteral("Buscar por"), Frame_BusquedaCliente2), 1, 0);
    gb->addWidget(BuscarPor2, 1, 1, 1, 2);
    gb->addWidget(new QLabel(QStringLiteral(" Palabra clave"), Frame_BusquedaCliente2), 2, 0);
    gb->addWidget(Palabra2, 2, 1, 1, 2);
    RejaConsulta2 = grid(Frame_BusquedaCliente2, "RejaConsulta2", m_clientes2);
    gb->addWidget(RejaConsulta2, 3, 0, 1, 3);
    Frame_BusquedaCliente2->hide();
    Frame_porcobrar->hide();

    // stored quotation search panel
    Frame_cotizaciones = nombrar(new QFrame(Frame_principal), "Frame_cotizaciones");
    Frame_cotizaciones->setFrameShape(QFrame::Box);
    Frame_cotizaciones->setAutoFillBackground(true);
    auto *gc = new QGridLayout(Frame_cotizaciones);
    gc->addWidget(new QLabel(QStringLiteral("BUSQUEDA DE PRESUPUESTOS"), Frame_cotizaciones), 0, 0, 1, 2);
    Command9 = boton(Frame_cotizaciones, "Command9", QStringLiteral("X"));
    gc->addWidget(Command9, 0, 3);
    Text_ccotizacion = caja(Frame_cotizaciones, "Text_ccotizacion", 15);
    Text_nu_cotizacion = caja(Frame_cotizaciones, "Text_nu_cotizacion", 11);
    gc->addWidget(new QLabel(QStringLiteral("Cedula del Cliente"), Frame_cotizaciones), 1, 0);
    gc->addWidget(Text_ccotizacion, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Nº de Presupuesto"), Frame_cotizaciones), 1, 2);
    gc->addWidget(Text_nu_cotizacion, 1, 3);
    DataGrid_cotizaciones = grid(Frame_cotizaciones, "DataGrid_cotizaciones", m_cotizaciones);
    gc->addWidget(DataGrid_cotizaciones, 2, 0, 1, 4);
    // This panel gets its place once, here, whereas the receivables panel gets its own in
    // PasarPorCobrar when it is shown.
    Frame_cotizaciones->setGeometry(controles::tw(2520), controles::tw(2520), controles::tw(9000), controles::tw(6000));
    Frame_cotizaciones->hide();

    // what the leftover procedures name: a payment panel, a service-provider panel, a panel with the
    // procedure search and the credit-invoice grid, a mark box
    Frame_Pago = nombrar(new QFrame(Frame_principal), "Frame_Pago");
    auto *gp = new QGridLayout(Frame_Pago);
    Combo_ModoPago = nombrar(new QComboBox(Frame_Pago), "Combo_ModoPago");
    Combo_ModoPago->setEditable(true);
    Text_Monto = caja(Frame_Pago, "Text_Monto", 20);
    CajaDeNumero(Text_Monto);
    Label_Monto = nombrar(new QLabel(Frame_Pago), "Label_Monto");
    Text_Vuelto = caja(Frame_Pago, "Text_Vuelto");
    Text_Pagado = caja(Frame_Pago, "Text_Pagado");
    gp->addWidget(Combo_ModoPago, 0, 0);
    gp->addWidget(Text_Monto, 0, 1);
    gp->addWidget(Label_Monto, 1, 1);
    gp->addWidget(Text_Vuelto, 2, 0);
    gp->addWidget(Text_Pagado, 2, 1);
    Label_Monto->hide();
    Frame_Pago->hide();

    Frame_Proveedores = nombrar(new QFrame(Frame_principal), "Frame_Proveedores");
    auto *gv = new QGridLayout(Frame_Proveedores);
    Text_BuscarProveedor = caja(Frame_Proveedores, "Text_BuscarProveedor", 50);
    Grid_Proveedores = grid(Frame_Proveedores, "Grid_Proveedores", m_proveedores);
    Text_Proveedor = caja(Frame_Proveedores, "Text_Proveedor", 50);
    Boton_Proveedor = boton(Frame_Proveedores, "Boton_Proveedor", QStringLiteral("ACEPTAR"));
    // A label and not a button, so it has no pressed look of its own; CerrarProveedoresAbajo and
    // CerrarProveedoresArriba draw and remove a box around it instead.
    Image_CerrarProveedores = nombrar(new QLabel(QStringLiteral("X"), Frame_Proveedores), "Image_CerrarProveedores");
    gv->addWidget(Text_BuscarProveedor, 0, 0);
    gv->addWidget(Image_CerrarProveedores, 0, 1);
    gv->addWidget(Grid_Proveedores, 1, 0, 1, 2);
    gv->addWidget(Text_Proveedor, 2, 0);
    gv->addWidget(Boton_Proveedor, 2, 1);
    Frame_Proveedores->hide();

    Frame_Procedimientos = nombrar(new QFrame(Frame_principal), "Frame_Procedimientos");
    auto *gq = new QGridLayout(Frame_Procedimientos);
    Text_NuProcedimiento = caja(Frame_Procedimientos, "Text_NuProcedimiento", 11);
    Text_BuscarProcedimiento = caja(Frame_Procedimientos, "Text_BuscarProcedimiento", 45);
    Grid_Procedimientos = grid(Frame_Procedimientos, "Grid_Procedimientos", m_procedimientos);
    Grid_PorCobrar = grid(Frame_Procedimientos, "Grid_PorCobrar", m_porCobrar);
    // Holds the mode that CargarPorCobrar reads: "1" lists the invoice's lines without copying
    // them, any other text copies them into the quotation.
    Text_ModoBusqueda = caja(Frame_Procedimientos, "Text_ModoBusqueda", 1);
    gq->addWidget(Text_NuProcedimiento, 0, 0);
    gq->addWidget(Text_BuscarProcedimiento, 0, 1);
    gq->addWidget(Grid_Procedimientos, 1, 0, 1, 2);
    gq->addWidget(Text_ModoBusqueda, 2, 0);
    gq->addWidget(Grid_PorCobrar, 3, 0, 1, 2);
    Frame_Procedimientos->hide();

    // A one-character flag kept in a text box: MarcarModificar writes "1" and ResaltarMarca turns
    // that into colour and visibility.
    Text_Marca = caja(Frame_principal, "Text_Marca", 1);
    Text_Marca->hide();
}

// Wires the receivables and stored quotation panels. The payment, provider and procedure controls
// get no connection here. Handlers that reach the data go through seguro; those that only show or
// hide a frame are connected directly.
void Form_cotizacion::conectarPaneles()
{
    // Closing only hides the panel, so what was typed in its boxes is still there the next time it
    // is shown.
    connect(Command10, &QPushButton::clicked, Frame_porcobrar, &QWidget::hide);
    connect(Image3, &QPushButton::clicked, this, [this] {
        Frame_BusquedaCliente2->setGeometry(controles::tw(360), controles::tw(600), controles::tw(7695), controles::tw(5355));
        Frame_BusquedaCliente2->show();
        Frame_BusquedaCliente2->raise();
        Palabra2->setFocus();
    });
    connect(Image4, &QPushButton::clicked, Frame_BusquedaCliente2, &QWidget::hide);
    // textChanged fires on every keystroke and also when code sets or clears the text, so each
    // change runs a new search.
    connect(Palabra2, &QLineEdit::textChanged, this, seguro([this] { buscarClientesPorCobrar(); }));
    // clicked serves the mouse and activated the keyboard's Enter on the current row; both lead to
    // the same method.
    connect(RejaConsulta2, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegirClientePorCobrar(i); }));
    connect(RejaConsulta2, &QTableView::activated, this, seguro([this](const QModelIndex &i) { elegirClientePorCobrar(i); }));
    auto *datos = new FiltroCampos(this);
    // enterPorCobrar decides where the focus goes, since a known customer skips the remaining
    // boxes; an automatic advance by the filter would compete with it. The boxes are added in
    // index order because enterPorCobrar uses the number it receives as an index into
    // Text_Datos_PorCobrar.
    datos->fijarAvanceConEnter(false);
    for (QLineEdit *c : Text_Datos_PorCobrar)
        datos->agregar(c);
    connect(datos, &FiltroCampos::enter, this, seguro([this](int i) { enterPorCobrar(i); }));
    connect(botonctaporcobrar, &QPushButton::clicked, this, seguro([this] { aceptarPorCobrar(); }));

    connect(Command9, &QPushButton::clicked, Frame_cotizaciones, &QWidget::hide);
    // Both boxes feed the same grid, and each search uses only the box that changed: the last one
    // edited decides what is listed, and the two conditions are not combined.
    connect(Text_ccotizacion, &QLineEdit::textChanged, this, seguro([this] { buscarCotizaciones(true); }));
    connect(Text_nu_cotizacion, &QLineEdit::textChanged, this, seguro([this] { buscarCotizaciones(false); }));
    connect(DataGrid_cotizaciones, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { recuperarCotizacion(i); }));
    connect(DataGrid_cotizaciones, &QTableView::activated, this,
            seguro([this](const QModelIndex &i) { recuperarCotizacion(i); }));
}

// The label on the window is where these procedures take the open quotation's number from. It is
// the target of every CopiarLineas call here and the key under which AgregarPago reads and stores
// payments, so the label must be right before any of them runs.
int Form_cotizacion::numeroCotizacion() const { return int(LeerEntero(Label_NuFactura->text())); }

void Form_cotizacion::buscarClientesPorCobrar()
{
    // When the search returns no result object, the grid keeps the rows it had.
    if (const auto r = clientes::BuscarClientes(BuscarPor2->currentText(), Palabra2->text()))
        m_clientes2->fijar(*r);
}

// Takes only the cédula from the chosen row and reads the customer again by it, so the boxes are
// filled from the full record and not from the columns the search happened to return. If the
// customer is not found, the boxes and the search panel stay as they were.
void Form_cotizacion::elegirClientePorCobrar(const QModelIndex &i)
{
    if (!i.isValid())
        return;
    const QString cedula = m_clientes2->valor(i.row(), QStringLiteral("CEDULA")).toString();
    const auto c = clientes::BuscarCliente(cedula);
    if (!c)
        return;
    Text_Datos_PorCobrar[0]->setText(cedula);
    Text_Datos_PorCobrar[1]->setText(c->nombre);
    Text_Datos_PorCobrar[2]->setText(c->direccion);
    Text_Datos_PorCobrar[3]->setText(c->tlfcasa);
    Frame_BusquedaCliente2->hide();
    Text_fpc->setFocus();
}

// Enter in customer box i. In the cédula box a known customer fills the other three and the focus
// jumps to ACEPTAR; an unknown one falls through to the name box, so the data can be typed by
// hand. In the last box, i = 3, nothing happens: the test i < 3 keeps i + 1 within the four boxes.
void Form_cotizacion::enterPorCobrar(int i)
{
    if (i == 0) {
        if (const auto c = clientes::BuscarCliente(Text_Datos_PorCobrar[0]->text())) {
            Text_Datos_PorCobrar[1]->setText(c->nombre);
            Text_Datos_PorCobrar[2]->setText(c->direccion);
            Text_Datos_PorCobrar[3]->setText(c->tlfcasa);
            botonctaporcobrar->setFocus();
            return;
        }
    }
    if (i < 3)
        enfocarYSeleccionar(Text_Datos_PorCobrar[i + 1]);
}

// Turns the open quotation lines into an invoice on credit. It gathers the session, the customer
// boxes and the invoice to append to into one Datos, then lets m_cierrePorCobrar run Completar
// with it. The window is only locked and cleared in the function given to Completar, which
// receives the stored invoice.
void Form_cotizacion::aceptarPorCobrar()
{
    // the number of an invoice on credit already owed: the whole text, or the lines would go to another
    const std::optional<double> anexar = LeerCaja(Text_fpc, QStringLiteral("Anexar a Factura"), rango::EnteroNoNegativo);
    // A number that LeerCaja does not accept ends the operation here, before any data is gathered
    // and with the panel still open.
    if (!anexar)
        return;
    const Sesion &s = sesion();
    factura_por_cobrar::Datos d;
    d.idUsuario = s.IdUsuario;
    // The lines are not read from the grid: they are named by the user and the quotation session,
    // and taken from that user's work rows.
    d.lineas = {s.IdUsuario, cotizacion::kSesionCotizacion, true};
    d.tipoDocumentoUsuario = s.TipoDocumentoUsuario;
    d.turno = s.TurnoActual;
    d.fecha = reloj::ahora().date();
    d.numeroCedula = Text_Datos_PorCobrar[0]->text();
    d.nombre = Text_Datos_PorCobrar[1]->text();
    d.direccion = Text_Datos_PorCobrar[2]->text();
    d.telefonos = Text_Datos_PorCobrar[3]->text();
    d.anexar = int(*anexar);
    const por_cobrar::Cliente cliente{d.nombre, d.direccion, d.telefonos};
    // The user and the customer are captured by value, so this function depends neither on d nor
    // on the text boxes when it runs. It copies the lines on the connection named by con, which
    // its caller supplies, and not on local(); number and cédula also come from the caller.
    d.ademas = [idUsuario = d.idUsuario, cliente](const QString &con, int numero, const QString &cedula) {
        por_cobrar::CopiarLineas(con, idUsuario, numero, cedula, cliente);
    };
    // Enabled before the closing starts, so it does not depend on whether the invoice gets stored.
    Command2->setEnabled(true);
    // the grid keeps showing the lines that went into the invoice, as they were entered
    m_cierrePorCobrar->propio(botonctaporcobrar, [&](const QString &clave) {
        // The key has to be the one handed in. Making a new one here would break the link between
        // a repeated press and an earlier attempt whose result was never learned.
        d.clave = clave;
        // g.numero is the number the invoice was stored with, and it replaces the one
        // PasarPorCobrar proposed. Accepting is disabled and the window locked at this point, so
        // the lines already invoiced are not left open for another closing.
        return factura_por_cobrar::Completar(d, [this](const factura_por_cobrar::Guardado &g) {
            Text_nfacporcobrar->setText(QString::number(g.numero));
            boton_aceptar->setEnabled(false);
            Bloquear();
            Frame_porcobrar->hide();
            Limpiar();
        });
    });
}

// Lists stored quotations by cédula or by number, page by page. The field and the text are copied
// into the function that fetches each page, so later pages belong to the same search as the first
// even if the box has changed in the meantime.
void Form_cotizacion::buscarCotizaciones(bool porCedula)
{
    const QString texto = (porCedula ? Text_ccotizacion : Text_nu_cotizacion)->text();
    const auto campo = porCedula ? cotizacion::CampoCotizacion::Cedula : cotizacion::CampoCotizacion::Numero;
    m_cotizaciones->fijarPaginado(
        [campo, texto](int desde, int cuantas) { return cotizacion::BuscarCotizaciones(campo, texto, desde, cuantas); },
        {{QStringLiteral("nu_cotizacion"), QStringLiteral("NºCotización")},
         {QStringLiteral("FECHA"), QStringLiteral("FECHA"), formatoFechaGrid},
         {QStringLiteral("cedula"), QStringLiteral("CI/RIF")},
         {QStringLiteral("SUBTOTAL"), QStringLiteral("SUBTOTAL"), formatoMontoGrid, kDerecha},
         {QStringLiteral("IVA"), QStringLiteral("IVA"), formatoMontoGrid, kDerecha},
         {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), formatoMontoGrid, kDerecha}});
    // Widths are set after the model has its columns, because a header ignores sizes for sections
    // it does not have yet. The numbers follow the list above, counted from 0: 1 is FECHA, 3 to 5
    // the amounts, and 2, the wider one, CI/RIF.
    for (int c : {1, 3, 4, 5})
        DataGrid_cotizaciones->setColumnWidth(c, controles::tw(1000));
    DataGrid_cotizaciones->setColumnWidth(2, controles::tw(1200));
}

// Brings a stored quotation back into the window. Its lines are copied to the user's work rows
// under the number of the quotation now open, not under the recalled number; the totals and the
// grid are then refreshed, which has to come after the copy to show the new lines.
void Form_cotizacion::recuperarCotizacion(const QModelIndex &i)
{
    if (!i.isValid())
        return;
    const int numero = m_cotizaciones->valor(i.row(), QStringLiteral("nu_cotizacion")).toInt();
    cotizacion::CopiarLineas(cotizacion::Origen::Cotizacion, numero, sesion().IdUsuario, numeroCotizacion());
    TOTALIZAR();
    Llenar_datagrip();
    Frame_cotizaciones->hide();
}

// ---- procedures that nothing runs ----

void Form_cotizacion::PasarPorCobrar()
{
    // Answering no leaves everything untouched: the panel is neither shown nor given a number.
    if (!dialogos::pregunta(QStringLiteral(" Esta usted seguro de pasar esta cuenta a Facturas por Cobrar"),
                            QStringLiteral("FACTURAS POR COBRAR")))
        return;
    Frame_porcobrar->setGeometry(controles::tw(3360), controles::tw(3480), controles::tw(8415), controles::tw(6375));
    Frame_porcobrar->show();
    Frame_porcobrar->raise();
    Text_Datos_PorCobrar[0]->setFocus();
    // Only a proposal for display. aceptarPorCobrar does not read this box when it builds the
    // invoice, so the final number may be another.
    Text_nfacporcobrar->setText(QString::number(por_cobrar::NumeroPropuesto()));
}

void Form_cotizacion::RegistrarComision()
{
    // Commissions have no table to go to: the provider is checked and the line priced, nothing is kept.
    Recordset u = ConsultarEn(local(), QStringLiteral("SELECT id_usuario FROM usuarios WHERE nombre_usuario = ? LIMIT 1"),
                              {Text_Proveedor->text()});
    // eof() is tested first so that no field is read from an empty result. An id of 0 also counts
    // as no provider; in both cases the price and the panel stay as they were.
    if (u.eof() || u.entero(QStringLiteral("id_usuario")) == 0)
        return;
    const double descuento = totales::LeerMoneda(Text_descuento->text());
    // The discount is an amount, not a percentage, and a negative one is taken as zero so that it
    // cannot raise the price: 100 with a discount of 15 gives 85, and 100 with -15 stays at 100.
    PrecioLinea = totales::LeerMoneda(Text_Precio->text()) - std::max(0.0, descuento);
    // Enabling comes before the focus because a disabled Qt widget does not take it.
    Boton_Procesar->setEnabled(true);
    Boton_Procesar->setFocus();
    Frame_Proveedores->hide();
}

void Form_cotizacion::EnfocarBusqueda()
{
    if (Text_Busqueda->isEnabled())
        Text_Busqueda->setFocus();
}

void Form_cotizacion::MostrarCobro() { cobrar(); }

void Form_cotizacion::ElegirModoPago() { Text_Monto->setEnabled(true); }

void Form_cotizacion::LlenarModosPago()
{
    colorearFondo(Combo_ModoPago, kColorFoco);
    // Emptying the list first keeps a second call from adding every payment mode twice. It also
    // erases whatever was typed in the editable box.
    Combo_ModoPago->clear();
    for (Recordset r = ConsultarEn(local(), QStringLiteral("SELECT modo FROM modospagos ORDER BY id_modopago")); !r.eof();
         r.MoveNext())
        Combo_ModoPago->addItem(r.texto(QStringLiteral("modo")));
}

void Form_cotizacion::ModoPagoEnter(int &tecla)
{
    // The key may arrive as the character code 13 or as a Qt key code. Qt::Key_Return and
    // Qt::Key_Enter are different values from 13 and from each other, so all three are tested.
    if (tecla == 13 || tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        Text_Monto->setFocus();
}

// Undoes the focus colour that LlenarModosPago puts on the box.
void Form_cotizacion::ModoPagoSalir() { colorearFondo(Combo_ModoPago, Qt::white); }

void Form_cotizacion::OcultarPanel() { Frame_Procedimientos->hide(); }

void Form_cotizacion::MarcarModificar() { Text_Marca->setText(QStringLiteral("1")); }

// Follows the same path as recuperarCotizacion, with a procedure as the source: the lines go to
// the open quotation, and totals and grid are refreshed afterwards.
void Form_cotizacion::CargarProcedimiento()
{
    cotizacion::CopiarLineas(cotizacion::Origen::Procedimiento, int(LeerEntero(Text_NuProcedimiento->text())), sesion().IdUsuario,
                             numeroCotizacion());
    TOTALIZAR();
    Llenar_datagrip();
    OcultarPanel();
}

void Form_cotizacion::ElegirProveedor()
{
    // The grid has a single column, so the current cell is always the provider's name. With no
    // current cell, data() is empty and so is the box; RegistrarComision checks the name against
    // the users table before it prices the line.
    Text_Proveedor->setText(Grid_Proveedores->currentIndex().data().toString());
    Boton_Proveedor->setEnabled(true);
    Boton_Proveedor->setFocus();
}

// Loads the credit invoice whose number is in the current cell, so the cell picked must be the one
// with the number. In mode "1" its rows are put straight into the line grid and nothing is copied;
// otherwise they become work rows of the open quotation.
void Form_cotizacion::CargarPorCobrar()
{
    const int numero = int(LeerEntero(Grid_PorCobrar->currentIndex().data().toString()));
    if (Text_ModoBusqueda->text() == QStringLiteral("1")) {
        const Recordset r = ConsultarEn(
            local(), QStringLiteral("SELECT precio, descripcion, cantidad FROM facturasporcobrar WHERE nu_factura = ?"),
            {numero});
        m_lineas->fijar(r,
                        {{QStringLiteral("descripcion"), QStringLiteral(" PRODUCTO ")},
                         {QStringLiteral("precio"), QStringLiteral(" PRECIO "), formatoMontoGrid, kDerecha},
                         {QStringLiteral("cantidad"), QStringLiteral(" CANT "), {}, kDerecha}});
        TOTALIZAR();
        OcultarPanel();
        // Leaves before Llenar_datagrip, which serves the other path, where the lines have been
        // copied to the quotation first.
        return;
    }
    // The flag is raised only if at least one line was copied. An invoice without lines leaves
    // FacturaCargada with the value it had.
    if (cotizacion::CopiarLineas(cotizacion::Origen::FacturaPorCobrar, numero, sesion().IdUsuario, numeroCotizacion()) > 0)
        FacturaCargada = 1;
    TOTALIZAR();
    OcultarPanel();
    Llenar_datagrip();
}

void Form_cotizacion::ActivarNotaCredito()
{
    // Answering no does not switch the mode off; it leaves ModoNotaCredito as it was.
    if (dialogos::pregunta(QStringLiteral("Esta seguro de activar el modulo de Nota de Crédito"),
                           QStringLiteral("VERIFIQUE EL PROCESO"), dialogos::Icono::Error, true))
        ModoNotaCredito = 1;
}

void Form_cotizacion::BorrarPagos()
{
    cotizacion::BorrarPagos(sesion().IdUsuario);
    // With the payments gone the total is no longer covered, so accepting is disabled; AgregarPago
    // enables it again once a payment completes the total.
    boton_aceptar->setEnabled(false);
}

// Leaves the provider panel without the check or the pricing that RegistrarComision does; the line
// can still be processed, with PrecioLinea unchanged.
void Form_cotizacion::CerrarProveedores()
{
    Frame_Proveedores->hide();
    Boton_Procesar->setEnabled(true);
    Boton_Procesar->setFocus();
}

void Form_cotizacion::CerrarProveedoresAbajo() { Image_CerrarProveedores->setFrameShape(QFrame::Box); }

void Form_cotizacion::CerrarProveedoresArriba() { Image_CerrarProveedores->setFrameShape(QFrame::NoFrame); }

void Form_cotizacion::NuevaCotizacion() { Nuevo(); }

// Shows the amount being typed in money format beside the box. An empty box hides the label rather
// than showing a zero. The payment range is not applied here; AgregarPago applies it on Enter.
void Form_cotizacion::MostrarMonto()
{
    if (Text_Monto->text().isEmpty()) {
        Label_Monto->hide();
        return;
    }
    Label_Monto->setText(totales::FormatoMoneda(LeerTecleado(Text_Monto->text()).valor));
    Label_Monto->show();
}

// Registers one payment when Enter is pressed. Mode, amount and, for foreign money, the exchange
// rate are checked in that order, and each failure shows a message and returns before anything is
// stored. A payment that does not reach the total leaves the box ready for the next one, so
// several modes can add up.
void Form_cotizacion::AgregarPago(int &tecla)
{
    if (tecla != 13 && tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return;
    Recordset modo = ConsultarEn(local(), QStringLiteral("SELECT id_modopago, divisa FROM modospagos WHERE modo = ? LIMIT 1"),
                                 {Combo_ModoPago->currentText()});
    // The mode box is editable, so its text may match no stored mode; without this test the id and
    // currency would be read from an empty result.
    if (modo.eof()) {
        dialogos::mensaje(QStringLiteral("Debe seleccionar un modo de pago"), QStringLiteral("Falta Datos"),
                          dialogos::Icono::Error);
        return;
    }
    const NumeroTecleado monto = LeerTecleado(Text_Monto->text(), rango::Pago);
    if (!monto.ok()) {
        dialogos::mensaje(MensajeNumero(monto, QStringLiteral("Monto"), rango::Pago), QStringLiteral("Falta Datos"),
                          dialogos::Icono::Error);
        return;
    }
    const bool enDivisa = modo.entero(QStringLiteral("divisa")) == 1;
    if (enDivisa) {
        // The rate is read again for each foreign payment, so a change in the configuration counts
        // from the next one on. Payments in local money skip this and leave TasaDivisa alone.
        TasaDivisa = LeerConfiguracion().tasa;
        // a payment in foreign money at no rate would be stored as nothing
        if (!dinero::ALocal(1, TasaDivisa)) {
            dialogos::mensaje(QStringLiteral("La tasa de cambio debe ser mayor a cero"), QStringLiteral("Falta Datos"),
                              dialogos::Icono::Error);
            return;
        }
    }
    const int numero = numeroCotizacion();
    const QString cedula = clientes::CedulaDocumento(Combo_CI->currentText(), Text_Datos[0]->text());
    const double total = totales::LeerMoneda(Tex_mt->text());
    // The sum already paid is asked for before GuardarPago stores this payment. In the opposite
    // order the same amount would be counted twice, once in that sum and once as monto.
    const cotizacion::Pago p =
        cotizacion::CalcularPago(monto.valor, enDivisa, TasaDivisa, total, cotizacion::Pagado(sesion().IdUsuario, numero));
    if (p.completo) {
        Text_Vuelto->setText(totales::FormatoMoneda(p.vuelto));
        // A completed payment shows the total as paid, not the sum handed over; the excess appears
        // as change in Text_Vuelto.
        Text_Pagado->setText(totales::FormatoMoneda(total));
    } else {
        Text_Vuelto->clear();
        Text_Monto->clear();
        Text_Pagado->setText(totales::FormatoMoneda(p.pagado));
    }
    // What is stored is p.aRegistrar, as worked out by CalcularPago, and not the figure typed,
    // which may be in foreign money.
    cotizacion::GuardarPago(sesion().IdUsuario, numero, cedula, int(modo.entero(QStringLiteral("id_modopago"))), p.aRegistrar);
    // Accepting becomes possible only after GuardarPago has returned, and only when the payments
    // cover the total. Otherwise the focus goes back to the amount.
    if (p.completo) {
        boton_aceptar->setEnabled(true);
        boton_aceptar->setFocus();
    } else {
        Text_Monto->clear();
        Text_Monto->setFocus();
    }
}

void Form_cotizacion::OcultarMonto() { Label_Monto->hide(); }

// Both kinds of search read Text_BuscarProcedimiento; porNombre only tells how to look it up.
// Text_NuProcedimiento belongs to CargarProcedimiento, which loads the procedure with that number.
void Form_cotizacion::buscarProcedimientos(bool porNombre)
{
    m_procedimientos->fijar(cotizacion::BuscarProcedimientos(porNombre, Text_BuscarProcedimiento->text()),
                            {{QStringLiteral("nu_procedimiento"), QStringLiteral("NºProcedimiento")},
                             {QStringLiteral("procedimiento"), QStringLiteral("Procedimiento")},
                             {QStringLiteral("SUBTOTAL"), QStringLiteral("SUBTOTAL"), formatoMontoGrid, kDerecha},
                             {QStringLiteral("IVA"), QStringLiteral("IVA"), formatoMontoGrid, kDerecha},
                             {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), formatoMontoGrid, kDerecha}});
    // Columns 2, 3 and 4 are SUBTOTAL, IVA and TOTAL, and exist only once the model has been given
    // its columns above.
    Grid_Procedimientos->setColumnWidth(2, controles::tw(1000));
    Grid_Procedimientos->setColumnWidth(3, controles::tw(1200));
    Grid_Procedimientos->setColumnWidth(4, controles::tw(1000));
}

void Form_cotizacion::BuscarProcedimientoNombre() { buscarProcedimientos(true); }

void Form_cotizacion::BuscarProcedimientoNumero() { buscarProcedimientos(false); }

void Form_cotizacion::BuscarProveedor()
{
    // the provider grid keeps its own result
    m_proveedores->fijar(ConsultarEn(local(), QStringLiteral("SELECT nombre_usuario FROM usuarios WHERE nombre_usuario LIKE ?"),
                                     {PatronLike(Text_BuscarProveedor->text())}),
                         {{QStringLiteral("nombre_usuario"), QStringLiteral("PROVEEDOR SERVICIO")}});
    Grid_Proveedores->setColumnWidth(0, controles::tw(3500));
}

// Only the exact text "1" counts as marked: the box then turns yellow and visible, and any other
// text, including none, makes it white and hides it.
void Form_cotizacion::ResaltarMarca()
{
    const bool marcada = Text_Marca->text() == QStringLiteral("1");
    colorearFondo(Text_Marca, marcada ? QColor(0xFF, 0xFF, 0x00) : QColor(Qt::white));
    Text_Marca->setVisible(marcada);
}

// Only works out the printer's name; it neither opens a printer nor touches m_impresora.
QString Form_cotizacion::Impresora() const { return cotizacion::NombreImpresora(impresion::entradaDispositivo()); }

void Form_cotizacion::ImprimirLineas(QString &texto, qint32 &izquierda, qint32 &arriba, qint16 &columna)
{
    // An empty text returns before the printer is created, so a window that never prints a line
    // never holds one.
    if (texto.isEmpty())
        return;
    // Created on the first text to print and then reused, so successive calls add to the same job
    // instead of starting one each.
    if (!m_impresora)
        m_impresora = std::make_unique<impresion::Impresora>();
    // The namespace is needed: the bare name would find this method and not the function. The
    // position arguments are passed straight on from the caller's own variables.
    impresion::ImprimirLineas(*m_impresora, texto, izquierda, arriba, columna);
}
