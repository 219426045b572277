// The checkout of a table: the shop's checkout panel (documentos/panel_cobro.h) over the table's open
// sale, with the table number as the document number, so both windows take, sum and show payments one
// way; here only what the table adds: the table held while it is charged, the waiters' keypad and
// letter keyboard, the pre-bill, and Bloquear.
#include "core/al_evento.h"
#include "core/configuracion.h"
#include "core/datos/tablas.h"
#include "core/frontera.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "documentos/clientes.h"
#include "documentos/impresion_documento.h"
#include "documentos/panel_cobro.h"
#include "documentos/totales.h"
#include "platform/impresion/impresora.h"
#include "platform/impresion/impresora_predeterminada.h"
#include "documentos/panel_entrada.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/lineas_mesa.h"
#include "restaurant/tickets_mesa.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

void Form_Ventas_Restaurant::conectarCobro()
{
    connect(Boton_Cobrar, &QToolButton::clicked, this, seguro([this] { Boton_Cobrar_Click(); }));
    connect(cobrar_menu, &QAction::triggered, this, seguro([this] { Cobrar_Frame(); }));
    connect(Frame_Cobro, &PanelCobro::cerrarPulsado, this, seguro([this] { Command8_Click(); }));
    for (int k = 0; k < 11; ++k)
        connect(Bton_numerico2[k], &QPushButton::clicked, this, seguro([this, k] { Bton_numerico2_Click(k); }));
    connect(Command17, &QPushButton::clicked, this, seguro([this] { Command17_Click(); }));
    connect(Command19, &QPushButton::clicked, this, seguro([this] { Command19_Click(); }));
    for (int k = 0; k < 30; ++k)
        connect(Bton_Letra[k], &QPushButton::clicked, this, seguro([this, k] { Bton_Letra_Click(k); }));
    for (int i = 0; i < 2; ++i)
        connect(Btn_Mayuscula[i], &QPushButton::clicked, this, seguro([this, i] { Btn_Mayuscula_Click(i); }));
    connect(Command21, &QPushButton::clicked, Frame_Letras, &QWidget::hide);
    connect(Command22, &QPushButton::clicked, this, seguro([this] { Command22_Click(); }));
    connect(Command23, &QPushButton::clicked, this, seguro([this] { Command23_Click(); }));
    // a double click on the keyboard's image puts it away
    new ClicYDobleClic(Image11, seguro([this] { Image11_Click(); }), [this] { Frame_Letras->hide(); });
    connect(Command7, &QPushButton::clicked, this, seguro([this] { Command7_Click(); }));
    connect(Frame_Cobro, &PanelCobro::facturarPulsado, this, seguro([this] { boton_aceptar_Click(); }));
    connect(Frame_Cobro, &PanelCobro::notaEntregaPulsada, this, seguro([this] { Command10_Click(); }));
}

// ---- opening and closing the checkout ----

void Form_Ventas_Restaurant::tomarMesaEnCobro()
{
    if (m_mesaEnCobro && m_mesaCobrada == mesaEnMano())
        return;
    m_mesaEnCobro.reset();
    // another terminal serving or closing the table keeps it: the checkout does not open
    m_mesaEnCobro = BloqueoMesa::Retener(m_puesto.sala, mesaEnMano());
    m_mesaCobrada = mesaEnMano();
}

void Form_Ventas_Restaurant::soltarMesaEnCobro()
{
    m_mesaEnCobro.reset();
    m_mesaCobrada = 0;
}

void Form_Ventas_Restaurant::asegurarVenta()
{
    if (!m_reserva.vigente()) {
        Bloquear();
        throw ErrorBD(sesion_venta::Reserva::kPerdida, QStringLiteral("TQ"));
    }
    // a table another terminal took while the link was down may have been served or closed there since:
    // its checkout here is over, and opening it again reads the table as it is now
    if (m_mesaEnCobro && !m_mesaEnCobro->vigente()) {
        soltarMesaEnCobro();
        Frame_Cobro->hide();
        throw ErrorBD(BloqueoMesa::kTomada, QStringLiteral("TQ"));
    }
}

void Form_Ventas_Restaurant::Cobrar_Frame()
{
    tomarMesaEnCobro();
    ajustarAlAlto();
    // the table as it is stored now: another terminal of the same waiter may have added to it
    Llenar_datagrip();
    TOTALIZAR();
    Frame_Cobro->abrir();
    Frame_Cobro->enfocar(PanelCobro::Campo::Cedula);
}

void Form_Ventas_Restaurant::Boton_Cobrar_Click()
{
    // the table's one read of the configuration: the checkout and the document take this copy
    const DatosConfiguracion &config = AbrirConfiguracion();
    // the total the checkout asks is the one the document will store
    venta().fijarPorcentajeIva(config.porIva);
    venta().fijarTasa(config.tasa);
    Cobrar_Frame();
    if (pagos::ConfiguracionCobroDe(config).cobrarFacturas == 0)
        Frame_Cobro->fijarBotones({true, std::nullopt});
    // what was already taken for this table stays its own, and another table's too: only the cashier's
    // "Borrar los Pagos" drops money taken
    Mostrar_RestantesPagos();
    Llenar_Pagos();
    Frame_Familias->hide();
}

void Form_Ventas_Restaurant::Command8_Click()
{
    Frame_Cobro->hide();
    soltarMesaEnCobro();
}

void Form_Ventas_Restaurant::Mostrar_RestantesPagos() { Frame_Cobro->mostrarRestante(); }

void Form_Ventas_Restaurant::Llenar_Pagos() { Frame_Cobro->llenarPagos(); }

void Form_Ventas_Restaurant::ProcesarEfectivo() { Frame_Cobro->tomarPago(); }

// ---- the keypad and the letter keyboard ----

void Form_Ventas_Restaurant::Bton_numerico2_Click(int k)
{
    // the comma only means something in an amount
    const QString tecla = k == 10 ? QStringLiteral(",") : QString::number(k);
    switch (CampoTeclado) {
    case 2:
        if (k < 10)
            Frame_Cobro->teclear(PanelCobro::Campo::Cedula, tecla);
        break;
    case 3: Frame_Cobro->teclear(PanelCobro::Campo::Monto, tecla); break;
    case 11:
        if (k < 10)
            Frame_Cobro->teclear(PanelCobro::Campo::Telefonos, tecla);
        break;
    default: break;
    }
}

void Form_Ventas_Restaurant::Command17_Click()
{
    switch (CampoTeclado) {
    case 2: Frame_Cobro->borrarUltimo(PanelCobro::Campo::Cedula); break;
    case 3: Frame_Cobro->vaciar(PanelCobro::Campo::Monto); break;
    case 11: Frame_Cobro->borrarUltimo(PanelCobro::Campo::Telefonos); break;
    default: break;
    }
}

void Form_Ventas_Restaurant::Command19_Click()
{
    switch (CampoTeclado) {
    case 2: Frame_Cobro->buscarCliente(true); break;
    case 3: ProcesarEfectivo(); break;
    case 11: Frame_Cobro->enfocar(PanelCobro::Campo::Monto); break;
    default: break;
    }
}

void Form_Ventas_Restaurant::Image11_Click()
{
    Frame_Letras->show();
    Frame_Letras->raise();
    Frame_Cobro->enfocar(PanelCobro::Campo::Nombre);
}

void Form_Ventas_Restaurant::Bton_Letra_Click(int k)
{
    const QString tecla = k == 29 ? QStringLiteral(" ") : Bton_Letra[k]->text();
    if (CampoTeclado == 9)
        Frame_Cobro->teclear(PanelCobro::Campo::Nombre, tecla);
    else if (CampoTeclado == 10)
        Frame_Cobro->teclear(PanelCobro::Campo::Direccion, tecla);
}

void Form_Ventas_Restaurant::Btn_Mayuscula_Click(int i)
{
    for (int k = 0; k < 27; ++k)
        Bton_Letra[k]->setText(i == 0 ? Bton_Letra[k]->text().toUpper() : Bton_Letra[k]->text().toLower());
}

void Form_Ventas_Restaurant::Command22_Click()
{
    switch (CampoTeclado) {
    case 9: Frame_Cobro->enfocar(PanelCobro::Campo::Direccion); break;
    case 10: Frame_Cobro->enfocar(PanelCobro::Campo::Telefonos); break;
    case 11: Frame_Cobro->enfocar(PanelCobro::Campo::Monto); break;
    default: break;
    }
}

void Form_Ventas_Restaurant::Command23_Click()
{
    const PanelCobro::Campo campos[] = {PanelCobro::Campo::Nombre, PanelCobro::Campo::Direccion, PanelCobro::Campo::Telefonos};
    if (CampoTeclado >= 9 && CampoTeclado <= 11)
        Frame_Cobro->borrarUltimo(campos[CampoTeclado - 9]);
}

void Form_Ventas_Restaurant::Bloquear()
{
    Frame_Cobro->habilitar(false);
    m_entrada->habilitar(false);
    DataGrid2->setEnabled(false);
}

// ---- the pre-bill ----

QString Form_Ventas_Restaurant::Impresora() { return impresion::predeterminada().toUpper(); }

void Form_Ventas_Restaurant::Command7_Click()
{
    const DatosConfiguracion &c = AbrirFilaConfiguracion();
    venta().fijarPorcentajeIva(c.porIva);
    venta().fijarTasa(c.tasa);
    const PanelCobro::Cliente cliente = Frame_Cobro->cliente();
    const QString cedula = clientes::CedulaDocumento(cliente.letra, cliente.numero);
    Recordset lineas = lineas_mesa::LineasCorteCuenta(mesa(), cedula);
    if (sesion().PuertoTicket != kPuertoTicketWindows)
        return;
    m_venta.releer();
    tickets_mesa::Ticket t = tickets_mesa::CorteDeCuenta({cliente.nombre, cedula, cliente.direccion, cliente.telefonos},
                                                         mesaEnMano(), reloj::hoy(), reloj::ahora().time());
    t.totales = venta().totales();
    for (; !lineas.eof(); lineas.MoveNext())
        t.renglones.append({lineas.numero(QStringLiteral("cantidad")), lineas.texto(QStringLiteral("descripcion")),
                            lineas.numero(QStringLiteral("precio"))});
    tickets_mesa::Imprimir(t);
}
