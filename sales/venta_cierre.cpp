// The shop sales window's checkout: the shared checkout panel (documentos/panel_cobro.h) over the
// window's open sale, the customer of an invoice on credit, and FACTURAR, which stores the open sale as
// an invoice, an order or a credit note through the sales controller and starts the next one.
#include "sales/Form_venta.h"
#include "documentos/panel_entrada.h"
#include "core/al_evento.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/fiscal/modulo_fiscal.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "documentos/cierre_venta.h"
#include "documentos/clientes.h"
#include "documentos/modelo_busqueda.h"
#include "documentos/panel_cobro.h"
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
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <functional>

void Form_venta::conectarCierre()
{
    connect(boton_cobrar, &QPushButton::clicked, this, seguro([this] { boton_cobrar_Click(); }));
    connect(cobrar_menu, &QAction::triggered, this, seguro([this] { Cobrar_Frame(); }));
    connect(Frame_Cobro, &PanelCobro::facturarPulsado, this, seguro([this] { boton_aceptar_Click(); }));

    // the customer of an invoice on credit
    auto *porCobrar = new FiltroCampos(this);
    porCobrar->fijarAvanceConEnter(false);
    for (QLineEdit *t : Text_Datos_PorCobrar)
        porCobrar->agregar(t);
    connect(porCobrar, &FiltroCampos::enter, this, seguro([this](int i) { Text_Datos_PorCobrar_Enter(i); }));
    connect(Image3, &QToolButton::clicked, this, [this] { Image3_Click(); });
    connect(Palabra2, &QLineEdit::textChanged, this, seguro([this] { buscarClientes(BuscarPor2, Palabra2, RejaConsulta2); }));
    connect(RejaConsulta2, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { RejaConsulta2_Pick(i); }));
    connect(Image4, &QToolButton::clicked, Frame_BusquedaCliente2, &QWidget::hide);
}

// ---- opening the checkout ----

void Form_venta::Llenar_Pagos(bool leer) { Frame_Cobro->llenarPagos(leer); }

double Form_venta::montoDebido() const { return Venta.montoDebido(); }

void Form_venta::Cobrar_Frame()
{
    colocarMarcos();
    TOTALIZAR();
    Frame_Cobro->abrir();
}

void Form_venta::boton_cobrar_Click()
{
    // the checkout shows the total with every line scanned so far
    m_venta.asentarPendientes();
    // the sale's one read of the configuration: the checkout and the document take this copy
    const DatosConfiguracion &config = AbrirConfiguracion();
    // the total the checkout asks is the one the document will store: an IVA or a rate set since the
    // sale was opened shows before any payment is taken
    Venta.fijarPorcentajeIva(config.porIva);
    Venta.fijarTasa(config.tasa);
    Cobrar_Frame();
    const pagos::EstadoBotones b =
        pagos::BotonesAlCobrar(sesion().TipoDocumentoUsuario, m_recuperado.nota, pagos::ConfiguracionCobroDe(config));
    Frame_Cobro->fijarBotones(b);
    if (FiscalActivo == 1) {
        // wakes the fiscal printer's port; what it answers changes nothing here
        AbrirPuertoFiscal();
        CerrarPuertoFiscal();
    }
}

// ---- the customer of an invoice on credit ----

void Form_venta::buscarClientes(QComboBox *buscarPor, QLineEdit *palabra, QTableView *reja)
{
    const std::optional<Recordset> r = clientes::BuscarClientes(buscarPor->currentText(), palabra->text());
    if (!r)
        return;
    static_cast<ModeloRecordset *>(reja->model())->fijar(*r);
    reja->resizeColumnsToContents();
}

void Form_venta::Text_Datos_PorCobrar_Enter(int campo)
{
    if (campo == 0) {
        const auto c = clientes::BuscarCliente(clientes::ClaveCliente(Combo_CI2->currentText(), Text_Datos_PorCobrar[0]->text()));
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
    const auto despues = [this](const TrasDocumento &tras) {
        // the recalled documents were closed with the sale
        DocumentoRecuperado &r = m_recuperado;
        if (r.numeroNota > 0 && r.nota) {
            r.numeroNota = 0;
            r.nota = false;
        }
        if (r.numeroFactura > 0 && r.factura) {
            r.numeroFactura = 0;
            r.factura = r.porCobrar = false;
        }
        empezarSiguienteVenta(tras);
    };
    CierreVenta::Ventana v{Frame_Cobro->botonFacturar(), datosCompletar(), [despues] { despues({}); }, {}};
    v.reiniciarGuardado = [despues](std::optional<int> numero) { despues({true, numero}); };
    m_cierre.facturar(v);
}

completar_venta::DatosCompletar Form_venta::datosCompletar() const
{
    completar_venta::DatosCompletar d = completar_venta::DatosCompletar::deLaSesion();
    d.sesionVenta = SesionVenta;
    d.usuarioSesion = venta().idUsuario;
    d.numeroMostrado = Venta.numero();
    d.notaCredito = Frame_Cobro->notaCredito();
    d.fecha = Frame_Cobro->fecha();
    Frame_Cobro->llenarDatos(d);
    d.retirarProducto = Check1->isChecked();
    d.facturaCargada = m_recuperado.factura;
    d.facturaPorCobrar = m_recuperado.porCobrar;
    d.nuFacturaCargada = m_recuperado.numeroFactura;
    d.neCargada = m_recuperado.nota;
    d.nuNECargada = m_recuperado.numeroNota;
    d.nuPedidoCargado = m_recuperado.pedido;
    return d;
}

void Form_venta::cerrarVentaCompletada(const TrasDocumento &tras)
{
    Command2->setEnabled(true);
    Frame_Cobro->terminarDocumento();
    // the checkout stays in view with the sale to come: no payment the document took is listed any more
    Llenar_Pagos(!tras.filasBorradas);
    // nothing is left to take a receipt of until the next sale
    BtnRecibo->setEnabled(false);
    Llenar_datagrip(!tras.filasBorradas);
    Bloquear();
    Limpiar(!tras.filasBorradas);
    for (QWidget *w : std::initializer_list<QWidget *>{boton_cobrar, boton_vista_previa, Boton_mover})
        w->setEnabled(false);
    m_recuperado.factura = m_recuperado.porCobrar = false;
}

void Form_venta::empezarSiguienteVenta(const TrasDocumento &tras)
{
    cerrarVentaCompletada(tras);
    Frame_Cobro->hide();
    Frame_Cobro->reiniciarDocumento();
    Nuevo(tras);
    LimpiarII();
    m_recuperado.nota = false;
    DescuentoPendiente = 0;
    Frame_Cobro->fijarTextoFacturar(QStringLiteral("FACTURAR"));
    BusPSiCambio();
    // the document moved stock: a list shown as it was reads what is left (a new one reads it anyway)
    modeloBusqueda->releer();
    m_entrada->enfocar(PanelEntrada::Campo::Busqueda);
}
