// The restaurant sales window's lifecycle: load, close, the resets every part calls, the rate frame,
// the waiter switch and the menu "&Acciones".
#include "documentos/panel_entrada.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "core/caja/caja.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/controles.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/dialogos.h"
#include "core/fiscal/reportes_fiscales.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/reportes/rpt_facturas.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"
#include "documentos/panel_cobro.h"
#include "restaurant/lineas_mesa.h"
#include "documentos/totales.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <iterator>
#include <memory>

namespace {
QString idUsuario() { return sesion().IdUsuario; }

// configuracion.dato1 holds the waiter switch as text: its leading number, rounded, is the switch.
int mesoneroDe(const DatosConfiguracion &c) { return int(RedondearPar(LeerNumero(c.dato1), 0)); }
}

Form_Ventas_Restaurant::Form_Ventas_Restaurant()
    : QWidget(nullptr), m_venta(std::make_unique<lineas_mesa::AlmacenMesa>(QString(), 0, 0))
{
    setObjectName(QStringLiteral("Form_Ventas_Restaurant"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_venta.fijarGuardia([this] { asegurarVenta(); });
    construir();
    conectar();
    // a dish or payment whose write was lost on the way may be stored or not: the screen shows what is
    ReleerTrasEscrituraIncierta(this, [this] {
        Llenar_datagrip();
        Llenar_Pagos();
        TOTALIZAR();
    });
}

Form_Ventas_Restaurant::~Form_Ventas_Restaurant() = default;

Form_Ventas_Restaurant *Form_Ventas_Restaurant::abrir()
{
    auto *w = new Form_Ventas_Restaurant;
    // a load that fails half-way is told, and the window keeps what it had done by then
    protegido([w] { w->cargar(); });
    return w;
}

int Form_Ventas_Restaurant::mesaEnMano() const { return venta().numero(); }

lineas_mesa::Mesa Form_Ventas_Restaurant::mesa() const { return {idUsuario(), mesaEnMano(), m_puesto.sala}; }

void Form_Ventas_Restaurant::conectar()
{
    connect(nuevo_menu, &QAction::triggered, this, seguro([this] { Nuevo(); }));
    connect(mesas_menu, &QAction::triggered, this, seguro([this] { MostrarMesasD(); }));
    connect(mt_menu, &QAction::triggered, this, seguro([this] { mostrarTasa(); }));
    connect(cal_menu, &QAction::triggered, this, [] { IniciarCalculadora(); });
    connect(m_pormeso, &QAction::triggered, this, seguro([this] { m_pormeso_Click(); }));
    connect(rptx, &QAction::triggered, this, seguro([] { ImprimirReporteFiscal(ReporteFiscal::X); }));
    connect(rptz, &QAction::triggered, this, seguro([] { ImprimirReporteFiscal(ReporteFiscal::Z); }));
    connect(vrp, &QAction::triggered, this, seguro([] { VerificarConexionFiscal(); }));
    connect(fcajamenu, &QAction::triggered, this, seguro([] { ventanas::mostrar(QStringLiteral("Form_AperturaCaja")); }));
    connect(dvf_menu, &QAction::triggered, this, seguro([this] { dvf_menu_Click(); }));
    connect(salir_menu, &QAction::triggered, this, &QWidget::close);
    connect(Command2, &QToolButton::clicked, this, &QWidget::close);
    connect(Command5, &QPushButton::clicked, Frame3, &QWidget::hide);
    connect(Text_Tasa, &QLineEdit::textChanged, this, seguro([this] { Text_Tasa_Change(); }));
    connect(Text_Tasa, &QLineEdit::returnPressed, this, seguro([this] { Text_Tasa_Enter(); }));
    conectarMesas();
    conectarEntrada();
    conectarAnulaciones();
    conectarCompuestos();
    conectarComandas();
    conectarCobro();
}

// ---- load and close ----

void Form_Ventas_Restaurant::cargar()
{
    // no open shift: the map stays disabled for the life of the window
    if (!VerificarApertura())
        Frame_Mesas->setEnabled(false);

    const DatosConfiguracion &c = AbrirFilaConfiguracion();
    FotosActivas = 1;
    Sesion &s = sesion();
    s.PuertoFiscal = c.puerto;
    s.PuertoTicket = c.puertoWindows;
    s.ImprimirTicket = c.impresion;
    s.TamanoLetraConfig = c.tamLetra;
    s.ImpresoraPrincipal = c.impresoraPrincipal;
    m_puesto.totalDivisa = c.mostrarDivisa;

    AbrirModosPagos();
    Frame_Cobro->fijarFecha(reloj::hoy());

    const Recordset u = Consultar(QStringLiteral("SELECT sala FROM usuarios WHERE id_usuario = ?"), {idUsuario()});
    if (u.eof())
        return;
    // The sale session keys this window's payment rows: held like a shop window's, so the same user on
    // another terminal, or in a shop window, never shares them.
    m_reserva = sesion_venta::Reserva(idUsuario(), sesion_venta::Contador(idUsuario()));
    m_puesto.sesionVenta = m_reserva.numero();
    m_puesto.sala = int(u.entero(QStringLiteral("sala")));
    m_venta.fijarAlmacen(std::make_unique<lineas_mesa::AlmacenMesa>(idUsuario(), m_puesto.sala, m_puesto.sesionVenta));

    Frame_Cobro->cargarMosaicos();

    aplicarFiscal(c.activarFiscal);
    // the fiscal switch saved while the window is open (here or, at the minute's re-read, elsewhere)
    AlCambiarConfiguracion(this, [this](const DatosConfiguracion &nueva) { aplicarFiscal(nueva.activarFiscal); });
    leerConfiguracionVenta(c);
    m_pormeso->setText(venta().cargo().activo ? QStringLiteral("Desactivar % de Mesonero")
                                              : QStringLiteral("Activar % de Mesonero"));
    Llenar_datagrip();
    Labelnameepresa[0]->setText(sesion().NombreEmpresa);
    if (sesion().NivelUsuario != codigos::nivel::Administrador) {
        m_entrada->permitirEdicion(PanelEntrada::Campo::Descuento, false);
    } else {
        Frame_Cobro->ofrecerNotaCredito(true);
        mt_menu->setVisible(true);
    }
    Frame_Precios->show();
    Frame_Cobro->mostrarIgtf(true);
    MostrarMesasD();
    BusP();
    if (m_puesto.totalDivisa == 0) {
        Label_totalDivisa->hide();
        Label10[7]->hide();
        Shape18->hide();
    }
}

void Form_Ventas_Restaurant::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (auto *sub = qobject_cast<QWidget *>(parentWidget()); sub && sub->inherits("QMdiSubWindow"))
        sub->showMaximized();
    else if (isWindow())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void Form_Ventas_Restaurant::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // the main frame is centred across the width, at its place from the top, and no taller than the
    // room the window has below its menu (what it holds above its design's last strip fits a 1366 x 768 screen)
    if (QWidget *lienzo = Frame_principal->parentWidget())
        Frame_principal->setGeometry(qMax(0, (lienzo->width() - Frame_principal->width()) / 2), Frame_principal->y(),
                                     Frame_principal->width(), qMin(controles::tw(10815), lienzo->height()));
    ajustarAlAlto();
}

void Form_Ventas_Restaurant::ajustarAlAlto()
{
    using controles::tw;
    // each where the design puts it, its design's height or what its parent has below it
    const auto ajustar = [](QWidget *w, int altoDiseno) {
        w->resize(w->width(), qMin(tw(altoDiseno), w->parentWidget()->height() - w->y()));
    };
    ajustar(Frame_Botonera, 9705);
    ajustar(Frame_Busqueda, m_busquedaAlta ? 9705 : 5085);
    ajustar(Frame_Mesas, 9705);
    ajustar(A, 4560);
    ajustar(Frame_bton_Numericos, 4500);
    ajustar(Frame_Cobro, 10700);
    // the families: the title strip, then the 17 rows at their design's pitch or closer, each keeping
    // the design's gap below it
    ajustar(Frame_Familias, 10695);
    const int primera = tw(480), margen = tw(120), hueco = tw(105);
    const int n = int(std::size(LabeFamilias));
    const int paso = qMin(tw(600), (Frame_Familias->height() - primera - margen + hueco) / n);
    for (int i = 0; i < n; ++i)
        LabeFamilias[i]->setGeometry(tw(120), primera + i * paso, tw(4215), paso - hueco);
}

void Form_Ventas_Restaurant::busquedaAlta(bool alta)
{
    m_busquedaAlta = alta;
    ajustarAlAlto();
}

void Form_Ventas_Restaurant::closeEvent(QCloseEvent *e)
{
    protegido([this] { descargar(); });
    QWidget::closeEvent(e);
}

// X, Z and the memory audit go with the fiscal printer; so does the credit note, which an administrator
// is offered either way.
void Form_Ventas_Restaurant::aplicarFiscal(int activo)
{
    m_puesto.fiscal = activo;
    for (QAction *a : {vrp, rptx, rptz})
        a->setVisible(activo != 0);
    Frame_Cobro->ofrecerNotaCredito(activo != 0 || sesion().NivelUsuario == codigos::nivel::Administrador);
}

void Form_Ventas_Restaurant::descargar()
{
    if (m_descargada)
        return;
    m_descargada = true;
    soltarMesaEnCobro();
    // the open tables keep their lines; only the session number is given back
    m_reserva.soltar();
    ventanas::mostrarBarras(true, true);
}

// ---- the resets ----

void Form_Ventas_Restaurant::Nuevo()
{
    Limpiar();
    Debloquear();
    m_familiasLeidas = false;
    m_entrada->enfocar(PanelEntrada::Campo::Busqueda);
    Llenar_Pagos();
    Llenar_datagrip();
    TOTALIZAR();
    DescuentoAplicado = 0;
}

void Form_Ventas_Restaurant::Limpiar()
{
    Frame_Cobro->limpiar();
    m_entrada->fijarTexto(PanelEntrada::Campo::Codigo, {});
    Frame_Cobro->fijarTextoFacturar(textoBotonAceptar());
}

QString Form_Ventas_Restaurant::textoBotonAceptar() const
{
    return sesion().TipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar ? QStringLiteral("Facturar")
                                                                                    : QStringLiteral("Pedido");
}

void Form_Ventas_Restaurant::Debloquear()
{
    Frame_Cobro->habilitar(true);
    m_entrada->habilitar(true);
    for (QWidget *w : std::initializer_list<QWidget *>{DataGrid2, Boton_Cobrar, Command2, Command3})
        w->setEnabled(true);
}

void Form_Ventas_Restaurant::LimpiarII()
{
    m_entrada->limpiar();
    for (int i = 0; i < 6; ++i)
        controles::vaciar(Label_promocion[i]);
    venta().soltarProducto();
    Frame_Mensaje->hide();
    Bton_verCompuesto->hide();
    DataGrid1->resize(controles::tw(8355), DataGrid1->height());
}

void Form_Ventas_Restaurant::Limpiar_RptFactura()
{
    // Only this user's staged rows: another waiter may be printing a bill from the same table right now.
    VaciarRptFacturas();
}

bool Form_Ventas_Restaurant::VerificarApertura() { return ::VerificarApertura(); }

// ---- the rate frame ----

void Form_Ventas_Restaurant::mostrarTasa()
{
    Frame3->setGeometry(controles::tw(3480, 2400, 5055, 2175));
    Frame3->show();
    Frame3->raise();
    Text_Tasa->setText(FormatoNumero(ConfiguracionVigente().tasa, 4));
    Text_Tasa->setFocus();
}

void Form_Ventas_Restaurant::Text_Tasa_Change()
{
    const QString t = Text_Tasa->text();
    if (t.isEmpty()) {
        label_tooltip2->hide();
        return;
    }
    const std::optional<double> v = LeerNumeroEstricto(t);
    label_tooltip2->setText(v && *v > 0 ? totales::FormatoDivisa(*v) : t);
    label_tooltip2->show();
}

void Form_Ventas_Restaurant::Text_Tasa_Enter()
{
    // A rate is a number above 0: anything else would stop every conversion in the program.
    const std::optional<double> tasa = LeerTasaTecleada(Text_Tasa->text());
    if (!tasa) {
        dialogos::mensaje(QStringLiteral("MODIFICAR TASA: escriba la tasa como un número mayor que cero."), {},
                          dialogos::Icono::Error);
        return;
    }
    if (!GuardarTasa(*tasa))
        return;
    dialogos::mensaje(QStringLiteral("Datos Actualizados"), {}, dialogos::Icono::Informacion);
}

// ---- the waiter switch ----

void Form_Ventas_Restaurant::leerConfiguracionVenta(const DatosConfiguracion &c)
{
    VentaAbierta &v = venta();
    v.fijarTasa(c.tasa);
    v.fijarCatalogoEnDivisa(c.modoVenta == 1);
    v.fijarPorcentajeIva(c.porIva);
    v.fijarCargo({mesoneroDe(c) == 1, c.porMesonero});
}

void Form_Ventas_Restaurant::m_pormeso_Click()
{
    if (mesoneroDe(AbrirFilaConfiguracion()) == 1) {
        GuardarMesonero(false);
        m_pormeso->setText(QStringLiteral("Activar % de Mesonero"));
        Label_porm->clear();
    } else {
        GuardarMesonero(true);
        m_pormeso->setText(QStringLiteral("Desactivar % de Mesonero"));
    }
    const DatosConfiguracion &c = AbrirFilaConfiguracion();
    venta().fijarCargo({mesoneroDe(c) == 1, c.porMesonero});
    TOTALIZAR();
}
