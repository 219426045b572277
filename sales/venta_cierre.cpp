// The shop sales window's checkout: the amount due, the payments with their change and the IGTF, the
// customer of the sale, and FACTURAR, which stores the open sale as an invoice, an order or a credit
// note and starts the next one. The rules live in documentos/pagos.h, documentos/clientes.h,
// documentos/venta_abierta.h and documentos/completar.h; this part shows what they return.
#include "sales/Form_venta.h"
#include "core/al_evento.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/fiscal/modulo_fiscal.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "documentos/clientes.h"
#include "sales/completar_venta.h"
#include "sales/impresion_venta.h"
#include "documentos/pagos.h"
#include "documentos/totales.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <functional>

namespace {
const QColor kVerdeClaro(0x80, 0xFF, 0x80);    // the payment-mode tiles
const QColor kAmarilloClaro(0xFF, 0xFF, 0x80); // the picked tile

const QString kDebito = QStringLiteral("Débito");
const QString kZelle = QStringLiteral("Zelle");

// The open sale as the payments know it: the window's user and session and the number it shows.
pagos::VentaEnCobro ventaAbierta(const Form_venta &w)
{
    const lineas_venta::Venta v = w.venta();
    return {v.idUsuario, v.sesion, w.Venta.numero(), w.NECargada == 1};
}

} // namespace

void Form_venta::conectarCierre()
{
    connect(boton_cobrar, &QPushButton::clicked, this, seguro([this] { boton_cobrar_Click(); }));
    connect(cobrar_menu, &QAction::triggered, this, seguro([this] { Cobrar_Frame(); }));
    connect(Command6, &QPushButton::clicked, Frame_Cobro, &QWidget::hide);
    connect(boton_aceptar, &QPushButton::clicked, this, seguro([this] { boton_aceptar_Click(); }));

    // the payment mode
    for (int i = 0; i < 8; ++i) {
        new AlEvento(Label_MedioPago[i], QEvent::MouseButtonRelease, seguro([this, i] { Label_MedioPago_Click(i); }));
        new AlEvento(Label_Monedas[i], QEvent::MouseButtonRelease, seguro([this, i] { Label_Monedas_Click(i); }));
    }
    auto *modo = new FiltroCampos(this);
    modo->fijarAvanceConEnter(false);
    modo->agregar(Combo_modo_de_pago);
    RellenarAlEntrar(Combo_modo_de_pago, [] {
        return ListaDe(QStringLiteral("SELECT modo FROM modospagos ORDER BY id_modopago"), QStringLiteral("modo"));
    });
    connect(modo, &FiltroCampos::enter, this, [this] { Text_efectivo->setFocus(); });
    connect(Combo_modo_de_pago, &QComboBox::activated, this, seguro([this] { Combo_modo_de_pago_Click(); }));

    // the transfer panel
    auto *banco = new FiltroCampos(this);
    banco->fijarAvanceConEnter(false);
    banco->agregar(Combo_Bancos);
    RellenarAlEntrar(Combo_Bancos, [] { return ListaDe(QStringLiteral("SELECT banco FROM bancos ORDER BY id_banco"), QStringLiteral("banco")); });
    connect(Text_Nu_Refencia, &QLineEdit::returnPressed, this, [this] { Command1->setFocus(); });
    auto *zelle = new FiltroCampos(this);
    zelle->fijarAvanceConEnter(false);
    zelle->agregar(Text_Zelle[0]);
    zelle->agregar(Text_Zelle[1]);
    connect(zelle, &FiltroCampos::enter, this, [this](int i) {
        if (i == 0)
            Text_Zelle[1]->setFocus();
        else
            Command4->setFocus();
    });
    for (QPushButton *aceptar : {Command1, Command4})
        connect(aceptar, &QPushButton::clicked, this, [this] {
            Frame_DatosTransferecnia->hide();
            Text_efectivo->setFocus();
        });

    // the amount
    connect(Text_efectivo, &QLineEdit::returnPressed, this, seguro([this] { Text_efectivo_Enter(); }));
    connect(Text_efectivo, &QLineEdit::textChanged, this, [this] { vistaPreviaMonto(); });
    new AlEvento(Text_efectivo, QEvent::FocusOut, [this] { Label_tooltip->hide(); });
    connect(Image2, &QToolButton::clicked, this, seguro([this] { Image2_Click(); }));

    // the customer
    auto *cliente = new FiltroCampos(this);
    cliente->fijarAvanceConEnter(false);
    for (QLineEdit *t : Text_Datos)
        cliente->agregar(t);
    cliente->fijarFiltro(Text_Datos[0], FiltroCampos::Filtro::SoloNumeros);
    connect(cliente, &FiltroCampos::enter, this, seguro([this](int i) { Text_Datos_Enter(i); }));
    connect(Image1, &QToolButton::clicked, this, [this] { Image1_Click(); });
    connect(Palabra, &QLineEdit::textChanged, this,
            seguro([this] { buscarClientes(BuscarPor, Palabra, RejaConsulta); }));
    connect(RejaConsulta, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { RejaConsulta_Pick(i); }));
    connect(Atras, &QPushButton::clicked, Frame_BusquedaCliente, &QWidget::hide);

    // the customer of an invoice on credit
    auto *porCobrar = new FiltroCampos(this);
    porCobrar->fijarAvanceConEnter(false);
    for (QLineEdit *t : Text_Datos_PorCobrar)
        porCobrar->agregar(t);
    connect(porCobrar, &FiltroCampos::enter, this, seguro([this](int i) { Text_Datos_PorCobrar_Enter(i); }));
    connect(Image3, &QToolButton::clicked, this, [this] { Image3_Click(); });
    connect(Palabra2, &QLineEdit::textChanged, this,
            seguro([this] { buscarClientes(BuscarPor2, Palabra2, RejaConsulta2); }));
    connect(RejaConsulta2, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { RejaConsulta2_Pick(i); }));
    connect(Image4, &QToolButton::clicked, Frame_BusquedaCliente2, &QWidget::hide);
}

// ---- opening the checkout ----

double Form_venta::montoDebido() const { return Venta.montoDebido(); }

void Form_venta::recalcularCobro()
{
    // nothing paid (no payment listed reads nothing: the common case while lines are added): the buttons
    // stay as the checkout's opening set them
    if (modeloPagos->rowCount() == 0
        || pagos::CalcularSaldo(ventaAbierta(*this), montoDebido(), Venta.tasa(), pagos::ConfiguracionCobro{}).pagado == 0)
        return;
    const pagos::Saldo s =
        pagos::CalcularSaldo(ventaAbierta(*this), montoDebido(), Venta.tasa(), pagos::LeerConfiguracionCobro());
    // lines added or taken away after paying: FACTURAR only while the payments still cover the sale
    const bool cubre = s.restante <= 0;
    boton_aceptar->setEnabled(cubre);
    if (NECargada != 1)
        Command7->setEnabled(cubre);
    RestanteVenta = s.restanteMostrado;
    Text6->setText(totales::FormatoMoneda(s.restanteMostrado));
    Text7->setText(totales::FormatoDivisa(s.restanteDivisa));
}

void Form_venta::mostrarModo(const QString &modo)
{
    const QSignalBlocker bloqueo(Combo_modo_de_pago);
    Combo_modo_de_pago->setEditText(modo);
    for (QLabel *l : Label_MedioPago)
        colorearFondo(l, !modo.isEmpty() && l->text() == modo ? kAmarilloClaro : kVerdeClaro);
}

void Form_venta::Cobrar_Frame()
{
    colocarMarcos();
    Frame_Cobro->show();
    Frame_Cobro->raise();
    TOTALIZAR();
    Tex_mt->setText(Label_total->text());
    // the amount due in foreign currency, whichever currency the catalogue is kept in
    Text_ValorF->setText(totales::FormatoDosDecimales(pagos::MontoEnDivisas(montoDebido(), Venta.tasa())));
}

void Form_venta::boton_cobrar_Click()
{
    Cobrar_Frame();
    AbrirConfiguracion();
    const pagos::EstadoBotones b = pagos::BotonesAlCobrar(sesion().TipoDocumentoUsuario, NECargada == 1,
                                                          pagos::LeerConfiguracionCobro());
    if (b.facturar)
        boton_aceptar->setEnabled(*b.facturar);
    if (b.notaEntrega)
        Command7->setEnabled(*b.notaEntrega);
    if (FiscalActivo == 1) {
        // wakes the fiscal printer's port; what it answers changes nothing here
        AbrirPuertoFiscal();
        CerrarPuertoFiscal();
    }
}

// ---- the payment mode ----

void Form_venta::Label_MedioPago_Click(int tile)
{
    const QString modo = Label_MedioPago[tile]->text();
    mostrarModo(modo);
    if (modo == kDebito) {
        // what is still to pay: the remaining amount once a payment is taken, the whole amount before
        const double resto = Text6->text().isEmpty() ? montoDebido() : RestanteVenta;
        Text_efectivo->setText(FormatoNumero(resto));
        Text_efectivo->setFocus();
    } else if (modo == QStringLiteral("Transf.")) {
        abrirPanelTransferencia(true);
        Combo_Bancos->setFocus();
    } else if (modo == kZelle) {
        abrirPanelTransferencia(false);
        Text_Zelle[0]->setFocus();
    }
}

void Form_venta::Combo_modo_de_pago_Click()
{
    Text_efectivo->setEnabled(true);
    const QString modo = Combo_modo_de_pago->currentText();
    mostrarModo(modo);
    if (modo == QStringLiteral("Pago Movil") || modo == QStringLiteral("Transferencia")) {
        abrirPanelTransferencia(true);
        Combo_Bancos->setFocus();
    } else if (modo == kZelle) {
        abrirPanelTransferencia(false);
        Text_Zelle[0]->setFocus();
    } else if (modo == kDebito) {
        Text_efectivo->setText(FormatoNumero(montoDebido()));
        Text_efectivo->setFocus();
    } else {
        Frame_DatosTransferecnia->hide();
    }
}

void Form_venta::abrirPanelTransferencia(bool conBanco)
{
    Frame1->setVisible(conBanco);
    Frame2->setVisible(!conBanco);
    // over the tiles, where the cashier is looking
    const int ancho = qMin(Frame_Cobro->width() - 64, 440);
    Frame_DatosTransferecnia->setGeometry((Frame_Cobro->width() - ancho) / 2, Frame_MediosPagos->y(), ancho,
                                          Frame_DatosTransferecnia->sizeHint().height());
    Frame_DatosTransferecnia->show();
    Frame_DatosTransferecnia->raise();
}

// ---- payments ----

void Form_venta::Text_efectivo_Enter() { registrarPago(Text_efectivo->text(), false); }

void Form_venta::Label_Monedas_Click(int tile) { registrarPago(Label_Monedas[tile]->text(), true); }

void Form_venta::registrarPago(const QString &monto, bool denominacion)
{
    pagos::Pago p;
    p.modo = Combo_modo_de_pago->currentText();
    p.monto = monto;
    p.denominacion = denominacion;
    p.letraCedula = Combo_CI->currentText();
    p.numeroCedula = Text_Datos[0]->text();
    p.banco = Combo_Bancos->currentText();
    p.referencia = Text_Nu_Refencia->text();
    p.correo = Text_Zelle[0]->text();
    p.envia = Text_Zelle[1]->text();
    const pagos::ResultadoPago r = pagos::RegistrarPago(ventaAbierta(*this), p, montoDebido(), Venta.tasa());
    // the row is written before anything is shown: a payment not taken changes no box
    if (r.resultado != pagos::Resultado::Registrado)
        return;
    Venta.fijarTasa(r.tasa);

    if (r.cubre) {
        Text_vuelto->setText(totales::FormatoMoneda(r.vuelto));
    } else {
        Text_vuelto->clear();
        Text_efectivo->clear();
    }
    Text_EfectivoFinal->setText(totales::FormatoMoneda(r.efectivoFinal));
    if (r.mostrarVueltoDivisa == pagos::VueltoDivisa::Mostrar) {
        // the change of a foreign-currency payment is given in that currency
        Label_Vueltodivisa->setText(totales::FormatoDivisa(r.vueltoDivisa));
        Label_Vueltodivisa->show();
    } else if (r.mostrarVueltoDivisa == pagos::VueltoDivisa::Ocultar) {
        Label_Vueltodivisa->clear();
        Label_Vueltodivisa->hide();
    }

    Llenar_Pagos();
    if (r.botones.facturar)
        boton_aceptar->setEnabled(*r.botones.facturar);
    if (r.botones.notaEntrega)
        Command7->setEnabled(*r.botones.notaEntrega);
    if (r.cubre) {
        boton_aceptar->setFocus();
    } else {
        Text_efectivo->clear();
        Text_efectivo->setFocus();
    }

    const pagos::Saldo &s = r.saldo;
    RestanteVenta = s.restanteMostrado;
    Text6->setText(totales::FormatoMoneda(s.restanteMostrado));
    Text7->setText(totales::FormatoDivisa(s.restanteDivisa));
    if (s.mostrarIgtf) {
        Frame_IGTF->show();
        Text8->setText(s.igtf ? totales::FormatoMoneda(*s.igtf) : QString());
        Text9->setText(s.totalConIgtf ? totales::FormatoMoneda(*s.totalConIgtf) : QString());
    }
}

void Form_venta::vistaPreviaMonto()
{
    const QString texto = Text_efectivo->text();
    if (texto.isEmpty()) {
        Label_tooltip->hide();
        return;
    }
    // the amount as it will be read, in the currency of the mode it goes to
    Label_tooltip->setText(pagos::VistaPreviaMonto(Combo_modo_de_pago->currentText(), texto));
    Label_tooltip->show();
}

void Form_venta::Image2_Click()
{
    pagos::BorrarPagos(ventaAbierta(*this));
    Llenar_Pagos();
    boton_aceptar->setEnabled(false);
    Command7->setEnabled(false);
    // every figure of the payments taken goes with them
    for (QLineEdit *t : {Text6, Text7, Text_EfectivoFinal, Text_vuelto, Text_efectivo})
        t->clear();
    Label_Vueltodivisa->clear();
    Label_Vueltodivisa->hide();
    RestanteVenta = 0;
    Frame_IGTF->hide();
}

void Form_venta::Llenar_Pagos()
{
    const Recordset r = pagos::PagosDeVenta(ventaAbierta(*this));
    modeloPagos->fijar(r, {{QStringLiteral("id_pago"), QString()},
                           {QStringLiteral("monto"), QStringLiteral(" MONTO "), {}, Qt::AlignCenter},
                           {QStringLiteral("modo"), QStringLiteral(" TIPO "), {}, Qt::AlignCenter}});
    DataGrid3->setColumnHidden(0, true);
    DataGrid3->setColumnWidth(1, 100);
    DataGrid3->setColumnWidth(2, 133);
}

// ---- the customer ----

void Form_venta::Text_Datos_Enter(int campo)
{
    if (campo == 0) {
        const auto c = clientes::BuscarCliente(clientes::ClaveCliente(Combo_CI->currentText(), Text_Datos[0]->text()));
        if (c) {
            Text_Datos[1]->setText(c->nombre);
            Text_Datos[2]->setText(c->direccion);
            Text_Datos[3]->setText(c->telefonos());
            // a known customer goes straight to the amount
            Text_efectivo->setFocus();
            return;
        }
    }
    if (campo < 3)
        Text_Datos[campo + 1]->setFocus();
    else
        Combo_modo_de_pago->setFocus();
}

void Form_venta::Image1_Click()
{
    // over the checkout's boxes, inside its frame
    const QRect area = Frame_Cobro->rect().adjusted(24, 48, -24, -24);
    Frame_BusquedaCliente->setGeometry(area.x(), area.y(), qMin(area.width(), 737), qMin(area.height(), 581));
    Frame_BusquedaCliente->show();
    Frame_BusquedaCliente->raise();
    Palabra->setFocus();
}

void Form_venta::buscarClientes(QComboBox *buscarPor, QLineEdit *palabra, QTableView *reja)
{
    const std::optional<Recordset> r = clientes::BuscarClientes(buscarPor->currentText(), palabra->text());
    if (!r)
        return;
    static_cast<ModeloRecordset *>(reja->model())->fijar(*r);
    reja->resizeColumnsToContents();
}

void Form_venta::RejaConsulta_Pick(const QModelIndex &i)
{
    if (!i.isValid())
        return;
    // the row's customer, whichever cell was clicked
    const auto c = clientes::BuscarCliente(modeloClientes->valor(i.row(), QStringLiteral("CEDULA")).toString());
    if (!c)
        return;
    Combo_CI->setCurrentText(c->letra());
    Text_Datos[0]->setText(c->numero());
    Text_Datos[1]->setText(c->nombre);
    Text_Datos[2]->setText(c->direccion);
    Text_Datos[3]->setText(c->telefonos());
    Frame_BusquedaCliente->hide();
    Combo_modo_de_pago->setFocus();
}

void Form_venta::Text_Datos_PorCobrar_Enter(int campo)
{
    if (campo == 0) {
        const auto c = clientes::BuscarCliente(
            clientes::ClaveCliente(Combo_CI2->currentText(), Text_Datos_PorCobrar[0]->text()));
        if (c) {
            Text_Datos_PorCobrar[1]->setText(c->nombre);
            Text_Datos_PorCobrar[2]->setText(c->direccion);
            Text_Datos_PorCobrar[3]->setText(c->tlfcasa);
            botonctaporcobrar->setFocus();
            return;
        }
    }
    if (campo < 3)
        Text_Datos_PorCobrar[campo + 1]->setFocus();
}

void Form_venta::Image3_Click()
{
    const QRect area = Frame_porcobrar->rect().adjusted(24, 40, -12, -12);
    Frame_BusquedaCliente2->setGeometry(area.x(), area.y(), qMin(area.width(), 513), qMin(area.height(), 357));
    Frame_BusquedaCliente2->show();
    Frame_BusquedaCliente2->raise();
    Palabra2->setFocus();
}

void Form_venta::RejaConsulta2_Pick(const QModelIndex &i)
{
    if (!i.isValid())
        return;
    const auto c = clientes::BuscarCliente(modeloClientes2->valor(i.row(), QStringLiteral("CEDULA")).toString());
    if (!c)
        return;
    Combo_CI2->setCurrentText(c->letra());
    Text_Datos_PorCobrar[0]->setText(c->numero());
    Text_Datos_PorCobrar[1]->setText(c->nombre);
    Text_Datos_PorCobrar[2]->setText(c->direccion);
    Text_Datos_PorCobrar[3]->setText(c->tlfcasa);
    Frame_BusquedaCliente2->hide();
    Text_fpc->setFocus();
}

// ---- FACTURAR ----

void Form_venta::boton_aceptar_Click()
{
    // One document per press: the button stays disabled while the document is stored, and after it is
    // stored the next sale has started.
    if (m_completando)
        return;
    m_completando = true;
    boton_aceptar->setEnabled(false);
    bool guardado = false;
    const auto fin = qScopeGuard([this, &guardado] {
        m_completando = false;
        if (!guardado)
            boton_aceptar->setEnabled(true); // the open sale is as it was: the cashier may press again
    });

    const DatosConfiguracion &c = AbrirFilaConfiguracion();
    Venta.fijarPorcentajeIva(c.porIva);
    Venta.fijarTasa(c.tasa);
    const completar_venta::DatosCompletar d = datosCompletar();

    // the sale as it stands now: the document stores what the window shows
    Venta.fijarLineas(completar_venta::LineasDeVenta(d));
    Venta.fijarPagos(completar_venta::PagosDeVenta(d));
    // every question before anything is written; a refusal leaves the sale open
    if (!ValidarImpresion(d, Venta.lineas(), Venta.pagos()))
        return;
    const std::optional<completar::Respuestas> respuestas = completar::PreguntarCompletar(d, Venta.lineas());
    if (!respuestas)
        return;
    Command2->setEnabled(true);
    const std::optional<completar::DocumentoCompletado> documento = completar::Completar(
        d, *respuestas, Venta.lineas(), Venta.pagos(),
        [v = venta()](const QString &con) { lineas_venta::Borrar(v, con); });
    if (!documento)
        return;
    guardado = true;

    // the recalled documents were closed with the sale
    if (NuNECargada > 0 && NECargada == 1)
        NuNECargada = NECargada = 0;
    if (NuFacturaCargada > 0 && FacturaCargada == 1)
        NuFacturaCargada = FacturaCargada = FacturaPorCobrarCargada = 0;
    // the document is stored: whatever the printer does, the next sale starts
    protegido([&documento] { ImprimirDocumento(*documento); });
    empezarSiguienteVenta();
}

completar_venta::DatosCompletar Form_venta::datosCompletar() const
{
    completar_venta::DatosCompletar d = completar_venta::DatosCompletar::deLaSesion();
    d.sesionVenta = SesionVenta;
    d.usuarioSesion = venta().idUsuario;
    d.numeroMostrado = Venta.numero();
    d.notaCredito = ModoNotaCredito == 1;
    d.fecha = DTPicker2->date();
    d.fechaNotaCredito = DTPicker1->date();
    d.letraCedula = Combo_CI->currentText();
    d.numeroCedula = Text_Datos[0]->text();
    d.nombre = Text_Datos[1]->text();
    d.direccion = Text_Datos[2]->text();
    d.telefonos = Text_Datos[3]->text();
    d.modoPago = Combo_modo_de_pago->currentText();
    d.retirarProducto = Check1->isChecked();
    d.facturaCargada = FacturaCargada == 1;
    d.facturaPorCobrar = FacturaPorCobrarCargada == 1;
    d.nuFacturaCargada = NuFacturaCargada;
    d.neCargada = NECargada == 1;
    d.nuNECargada = NuNECargada;
    d.nuPedidoCargado = NuPedidoCargado;
    return d;
}

void Form_venta::cerrarVentaCompletada()
{
    ModoNotaCredito = 0;
    boton_aceptar->setEnabled(false);
    Command7->setEnabled(false);
    // nothing is left to take a receipt of until the next sale
    BtnRecibo->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    Limpiar();
    Text_efectivo->clear();
    Text_efectivo->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{boton_cobrar, boton_vista_previa, Text_Busqueda, Boton_mover})
        w->setEnabled(false);
    FacturaCargada = FacturaPorCobrarCargada = 0;
}

void Form_venta::empezarSiguienteVenta()
{
    cerrarVentaCompletada();
    Frame_Cobro->hide();
    Frame_FNC->hide();
    Frame_IGTF->hide();
    Nuevo();
    LimpiarII();
    NECargada = 0;
    DescuentoPendiente = 0;
    boton_aceptar->setText(QStringLiteral("FACTURAR"));
    BusPSiCambio();
    Text_Busqueda->setFocus();
}
