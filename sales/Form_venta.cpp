// The shop sales window's lifecycle: load, unload, the sale session, the resets and the menu.
#include "sales/Form_venta.h"
#include "core/datos/lector_aparte.h"
#include "documentos/panel_entrada.h"
#include "core/caja/caja.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/fiscal/reportes_fiscales.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/reloj.h"
#include "core/reportes/rpt_facturas.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"
#include "documentos/contadores.h"
#include "documentos/panel_cobro.h"
#include "sales/impresion_venta.h"
#include "documentos/totales.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {
QList<QPointer<Form_venta>> &abiertas()
{
    static QList<QPointer<Form_venta>> l;
    return l;
}

}

Form_venta::Form_venta()
    : QWidget(nullptr, Qt::Window),
      m_venta(std::make_unique<lineas_venta::AlmacenTienda>([this] { return venta(); }, [this] { return m_recuperado.nota; })),
      Venta(m_venta.venta())
{
    setObjectName(QStringLiteral("Form_venta"));
    setAttribute(Qt::WA_DeleteOnClose);
    // the sale is the window's only while it holds the sale's number: lost to another window, which may
    // be selling on it now, this one sells no more
    m_venta.fijarGuardia([this] {
        if (m_reserva.vigente())
            return;
        Bloquear();
        throw ErrorBD(sesion_venta::Reserva::kPerdida, QStringLiteral("TQ"));
    });
    construir();
    // codes still being looked up, and the lines quick scan writes apart, are settled before anything
    // else reads or writes the sale's lines
    m_venta.fijarPendientes([this] { asentarEnters(); });
    conectar();
    abiertas().append(this);
}

Form_venta::~Form_venta() { abiertas().removeAll(this); }

void Form_venta::asentarEnters()
{
    // a line written from an answer given here settles its own write only: the loop goes on in order
    if (m_asentandoEnters)
        return;
    m_asentandoEnters = true;
    const auto fin = qScopeGuard([this] { m_asentandoEnters = false; });
    // each code's look-up answers, its line is written, and the next code is looked up; Enter on words
    // goes on once their list is read: until none is left
    while (lectorEnter->esperando() || lectorEnter->encargosPendientes() > 0
           || (m_enterLista.esperando() && lectorBusqueda->esperando())) {
        lectorBusqueda->asentarTodo();
        lectorEnter->asentarTodo();
    }
}

QList<Form_venta *> Form_venta::instancias()
{
    QList<Form_venta *> r;
    for (const QPointer<Form_venta> &w : std::as_const(abiertas()))
        if (w)
            r.append(w.data());
    return r;
}

QString Form_venta::IdUsuario() { return sesion().IdUsuario; }

Form_venta *Form_venta::abrirPrimera()
{
    std::unique_ptr<Form_venta> w(new Form_venta);
    w->cargar(sesion_venta::Contador(IdUsuario()));
    return w.release();
}

Form_venta *Form_venta::abrirNueva(Form_venta *llamador)
{
    sesion_venta::SubirContador(IdUsuario());
    std::unique_ptr<Form_venta> w(new Form_venta);
    w->cargar(sesion_venta::Contador(IdUsuario()));
    // captioned after the calling window's number, as the cashiers know it
    const int numero = (llamador ? llamador->SesionVenta : w->SesionVenta - 1) + 1;
    w->setWindowTitle(QStringLiteral("Gestion de Ventas (") + QString::number(numero) + u')');
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    w->show();
    return w.release();
}

void Form_venta::conectar()
{
    connect(boton_nuevo, &QPushButton::clicked, this, seguro([this] { NuevaFactura(); }));
    connect(nuevo_menu, &QAction::triggered, this, seguro([this] { NuevaFactura(); }));
    // a disabled search box simply does not take the focus
    connect(boton_vista_previa, &QPushButton::clicked, this, [this] { m_entrada->enfocar(PanelEntrada::Campo::Busqueda); });
    connect(buscar_menu, &QAction::triggered, this, [this] { m_entrada->enfocar(PanelEntrada::Campo::Busqueda); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(salir_menu, &QAction::triggered, this, &QWidget::close);
    connect(tp_menu, &QAction::triggered, this, [this] { Frame_Precios->show(); });
    connect(consulta_pmenu, &QAction::triggered, this, seguro([this] { consultaPrecio(); }));
    connect(cal_menu, &QAction::triggered, this, seguro([this] { calculadora(); }));
    connect(nvva, &QAction::triggered, this, seguro([this] { nvva_Click(); }));
    connect(fcajamenu, &QAction::triggered, this, seguro([this] { aperturaCaja(); }));
    connect(aer_menu, &QAction::triggered, this, seguro([this] { aer_menu_Click(); }));
    // printing: the last invoice form again, the fiscal printer's day reports, and the fiscal switch
    connect(boton_imprimir, &QPushButton::clicked, this, seguro([] { MostrarFactura(); }));
    connect(rptx, &QAction::triggered, this, seguro([] { ImprimirReporteFiscal(ReporteFiscal::X); }));
    connect(rptz, &QAction::triggered, this, seguro([] { ImprimirReporteFiscal(ReporteFiscal::Z); }));
    connect(vrp, &QAction::triggered, this, seguro([] { VerificarConexionFiscal(); }));
    connect(fno_menu, &QAction::triggered, this, seguro([] { CambiarModoFiscal(false); }));
    connect(fsi_menu, &QAction::triggered, this, seguro([] { CambiarModoFiscal(true); }));
    conectarEntrada();
    conectarCierre();
    conectarNotaEntrega();
    conectarRecuperacion();
    conectarHerramientas();
    // a line or payment whose write was lost on the way may be stored or not: the screen shows what is
    ReleerTrasEscrituraIncierta(this, [this] {
        Llenar_datagrip();
        Llenar_Pagos();
        TOTALIZAR();
    });
}

// ---- load and unload ----

void Form_venta::cargar(int sesionDesde)
{
    VerificarApertura();

    // The window's sale session: the counter's value, or the next number no open window holds.
    m_usuarioSesion = IdUsuario();
    m_reserva = sesion_venta::Reserva(m_usuarioSesion, sesionDesde);
    SesionVenta = m_reserva.numero();

    Frame_Cobro->fijarTextoNotaEntrega(QStringLiteral("NOTA DE ENTREGA"));
    const DatosConfiguracion &c = AbrirFilaConfiguracion();
    AbrirModosPagos();
    boton_cotizaciones->setToolTip(QStringLiteral("Buscar ") + QStringLiteral("NOTA DE ENTREGA"));
    Frame_Cobro->fijarFecha(reloj::hoy());

    Venta.fijarTasa(c.tasa);
    Venta.fijarCatalogoEnDivisa(c.modoVenta == 1);
    Venta.fijarPorcentajeIva(c.porIva);
    MostrarDivisa = c.mostrarDivisa;
    if (c.adminMv == 1) {
        m_entrada->permitirEdicion(PanelEntrada::Campo::Precio, true);
        m_entrada->permitirEdicion(PanelEntrada::Campo::Descripcion, true);
    }
    LabelTasa->setText(QStringLiteral("Tasa del Día: ") + totales::FormatoMoneda(Venta.tasa()));
    Llenar_datagrip();
    Labelnameepresa[0]->setText(sesion().NombreEmpresa);
    aplicarNivelUsuario();

    const bool factura = sesion().TipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar;
    Frame_Cobro->fijarTextoFacturar(factura ? QStringLiteral("Facturar") : QStringLiteral("Pedido"));
    Label5->setText(factura ? QStringLiteral("N° de Factura") : QStringLiteral("N° de Pedido"));

    Sesion &s = sesion();
    s.PuertoFiscal = c.puerto;
    if (s.ModoFiscalUsuario == codigos::modoImpresion::Tiquera) {
        s.PuertoTicket = c.puertoWindows;
        s.ImprimirTicket = c.impresion;
        s.TamanoLetraConfig = c.tamLetra;
        s.ImpresoraPrincipal = c.impresoraPrincipal;
    }
    aplicarFiscal(c.activarFiscal);
    // the fiscal switch saved while the window is open (here or, at the minute's re-read, elsewhere)
    AlCambiarConfiguracion(this, [this](const DatosConfiguracion &nueva) { aplicarFiscal(nueva.activarFiscal); });
    if (MostrarDivisa == 0) {
        Label_totalDivisa->hide();
        Label10[6]->hide();
        Shape18->hide();
    }

    // the load starts a sale exactly as "Nueva Factura" does
    NuevaFactura();

    Frame_Cobro->cargarMosaicos();
}

void Form_venta::aplicarNivelUsuario()
{
    if (sesion().NivelUsuario != codigos::nivel::Administrador) {
        m_entrada->permitirEdicion(PanelEntrada::Campo::Descuento, false);
        fsi_menu->setVisible(false);
        fno_menu->setVisible(false);
        Boton_buscarctaporcobrar->hide();
        boton_cotizaciones->hide();
        tp_menu->setVisible(false);
        Frame_Precios->show();
        Label_Descuento->hide();
    } else {
        Frame_Cobro->ofrecerNotaCredito(true);
        tp_menu->setVisible(true);
        Frame_Precios->show();
        mt_menu->setVisible(true);
    }
}

// X, Z, the memory audit and the credit note go with the fiscal printer.
void Form_venta::aplicarFiscal(int activo)
{
    FiscalActivo = activo;
    for (QAction *a : {rptx, rptz, vrp})
        a->setVisible(activo != 0);
    Frame_Cobro->ofrecerNotaCredito(activo != 0);
}

void Form_venta::closeEvent(QCloseEvent *e)
{
    // a line still on its way lands before the window lets go of the sale
    protegido([this] {
        m_venta.asentarPendientes();
        descargar();
    });
    QWidget::closeEvent(e);
}

void Form_venta::descargar()
{
    if (m_descargada)
        return;
    m_descargada = true;
    temporizadorBusqueda->stop();
    ventanas::mostrarBarras(true, true);
    // the work rows stay until a window with this session runs Limpiar
    m_reserva.soltar();
    sesion_venta::BajarContador(m_usuarioSesion);
}

void Form_venta::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    colocarMarcos();
}

// ---- numbers, resets, locking ----

void Form_venta::mostrarNumerosPropuestos(std::optional<int> documento)
{
    const QString usuario = IdUsuario();
    Venta.fijarNumero(documento ? *documento
                          : sesion().TipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar
                          ? contadores::FacturaPropuesta(usuario, ConfiguracionVigente().variasImpresoras == 1)
                          : contadores::PedidoPropuesto());
    Label_NuFactura->setText(QString::number(Venta.numero()));
    const contadores::EntregaYRecibo otros = contadores::EntregaYReciboPropuestos();
    Label_NE->setText(QString::number(otros.entrega));
    Label_Nrecibo->setText(QString::number(otros.recibo));
}

void Form_venta::mostrarVentaVacia()
{
    // the window stays closed until "Nueva Factura", but what it shows is the sale to come: the
    // stored document's totals and number left on screen read as a sale still open
    TOTALIZAR();
    mostrarNumerosPropuestos();
}

void Form_venta::Nuevo() { Nuevo(TrasDocumento{}); }

void Form_venta::Nuevo(const TrasDocumento &tras)
{
    // a new sale starts unpaid: nothing to complete until the checkout says so
    Frame_Cobro->fijarBotones({false, false});
    m_recuperado.pedido = 0;
    Limpiar(!tras.filasBorradas);
    Debloquear();
    Llenar_Pagos(!tras.filasBorradas);
    Llenar_datagrip(!tras.filasBorradas);
    TOTALIZAR();
    m_venta.fijarDescuentoAplicado(false);
    // last: after a stored document the server may not answer, and the sale must be cleared all the same
    mostrarNumerosPropuestos(tras.siguiente);
}

void Form_venta::NuevaFactura()
{
    Nuevo();
    LimpiarII();
    Limpiar_RptFactura();
    Frame_Cobro->reiniciarDocumento();
    m_recuperado.nota = false;
    DescuentoPendiente = 0;
    Frame_Cobro->fijarTextoFacturar(QStringLiteral("FACTURAR"));
    // the checkout of the last document lay over the product box: left there, a scan would land in
    // the customer's boxes
    Frame_Cobro->hide();
    BusPSiCambio();
    m_entrada->enfocar(PanelEntrada::Campo::Busqueda);
}

void Form_venta::Limpiar(bool borrarFilas)
{
    Frame_Cobro->limpiar();
    m_entrada->fijarTexto(PanelEntrada::Campo::Codigo, {});
    Frame_Cobro->fijarTextoFacturar(sesion().TipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar
                                        ? QStringLiteral("Facturar")
                                        : QStringLiteral("Pedido"));
    soltarRecuperados();
    if (borrarFilas)
        lineas_venta::Borrar(ventaParaEscribir());
}

void Form_venta::soltarRecuperados()
{
    // Every way out of a recalled document ends here (a new sale, another recall, a stored document):
    // a mark left behind would make the next sale store no lines, move no stock, or collect a document
    // that was never paid.
    m_recuperado = {};
    Venta.fijarIvaDelDocumento(std::nullopt);
}

bool Form_venta::hayRecuperado() const { return m_recuperado.hay(); }

void Form_venta::LimpiarII()
{
    m_entrada->limpiar();
    Venta.soltarProducto();
    Frame_Mensaje->hide();
    for (int i = 0; i < 6; ++i)
        Label_promocion[i]->clear();
    // A recalled order stays the sale's while its lines are: a product scanned on top of it must not make
    // the invoice forget the order (it would stay open, to be billed again) nor take again the stock
    // its lines took. The order goes only with its lines (Limpiar).
    if (m_recuperado.pedido == 0) {
        Check1->setChecked(true);
        Check1->show();
    }
}

void Form_venta::Bloquear()
{
    Frame_Cobro->habilitar(false);
    m_entrada->habilitar(false);
    DataGrid2->setEnabled(false);
}

void Form_venta::Debloquear()
{
    Frame_Cobro->habilitar(true);
    m_entrada->habilitar(true);
    for (QWidget *w : std::initializer_list<QWidget *>{DataGrid2, boton_vista_previa, boton_cobrar, Command2, BtnRecibo})
        w->setEnabled(true);
}

void Form_venta::Limpiar_RptFactura()
{
    // Only this user's staged rows: another cashier may be printing from the same table right now.
    VaciarRptFacturas();
}

void Form_venta::VerificarApertura()
{
    // the load goes on whatever the check finds
    ::VerificarApertura();
}

// ---- menu items ----

void Form_venta::nvva_Click() { abrirNueva(this); }

void Form_venta::consultaPrecio()
{
    if (ventanas::existe(QStringLiteral("Form_consultaprecio")))
        ventanas::mostrar(QStringLiteral("Form_consultaprecio"));
}

void Form_venta::calculadora() { IniciarCalculadora(); }

void Form_venta::aperturaCaja() { ventanas::mostrar(QStringLiteral("Form_AperturaCaja")); }
