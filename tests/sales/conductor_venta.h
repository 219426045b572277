#pragma once

// The shop sales window as its tests work it: a cashier's driver. It presses and reads the window's
// controls by their role, finding each by the object name the window's design gives it, so the window
// keeps its controls private and needs no hook for its tests. Where no cashier's step reaches a piece of
// state (the recalled document, the discount marks, the session's number) or a procedure (a hidden
// button's, the list read now), it reaches it as a friend.
#include "support/controles_cobro.h"
#include "support/hallar_control.h"
#include "support/teclado.h"
#include "documentos/modelo_busqueda.h"
#include "documentos/panel_cobro.h"
#include "documentos/venta_abierta.h"
#include "sales/Form_venta.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class LectorAparte;

class ConductorVenta
{
public:
    explicit ConductorVenta(Form_venta *w) : m_w(w) {}

    const VentaAbierta &venta() const { return m_w->Venta; }

    // ---- a cashier's steps ----
    // A code scanned into the search box, ended by Enter as a scanner does; words wait for their list.
    void escanear(const QString &codigo) const
    {
        teclear(busqueda(), codigo);
        enter(busqueda());
        QTRY_VERIFY(!esperandoEnter());
    }
    // A code typed into the code box, a quantity, then through the discount box to "Procesar"; the
    // price is written over the one shown when given.
    void agregar(const QString &codigo, const QString &cantidad = {}, const QString &precio = {}) const
    {
        teclear(this->codigo(), codigo);
        enter(this->codigo());
        if (!precio.isEmpty())
            this->precio()->setText(precio);
        if (!cantidad.isEmpty())
            teclear(this->cantidad(), cantidad);
        enter(this->cantidad());
        enter(descuento());
        procesar();
    }
    // At the open checkout: the tile of a way to pay (its place on the panel), then the amount, ended by Enter.
    void pagar(int medio, const QString &monto) const
    {
        const ControlesCobro c(panelCobro());
        pulsar(c.medioPago[medio]);
        teclear(c.monto, monto);
        enter(c.monto);
    }
    // The checkout's "FACTURAR", and its delivery-note button.
    void facturar() const { pulsar(ControlesCobro(panelCobro()).botonFacturar); }
    void notaEntrega() const { pulsar(ControlesCobro(panelCobro()).botonNotaEntrega); }

    static void teclear(QLineEdit *caja, const QString &texto) { teclado::teclear(caja, texto); }
    static void enter(QWidget *w) { teclado::enter(w); }

    // ---- the entry strip: the search box, the product in hand, its quantity, price and discount ----
    QLineEdit *busqueda() const { return hallar<QLineEdit>("Text_Busqueda"); }
    QLineEdit *codigo() const { return hallar<QLineEdit>("Text_codigo"); }
    QLineEdit *producto() const { return hallar<QLineEdit>("Text_Producto"); }
    QLineEdit *precio() const { return hallar<QLineEdit>("Text_Precio"); }
    QLineEdit *cantidad() const { return hallar<QLineEdit>("Text_cantidad"); }
    QLineEdit *descuento() const { return hallar<QLineEdit>("Text_descuento"); }
    QPushButton *botonProcesar() const { return hallar<QPushButton>("Boton_Procesar"); }
    void procesar() const { pulsar(botonProcesar()); }
    QCheckBox *escaneoRapido() const { return hallar<QCheckBox>("Check_EscaneoRapido"); }
    QTableView *listaProductos() const { return hallar<QTableView>("DataGrid2"); }
    QToolButton *fotoProducto(int i) const { return hallar<QToolButton>(enumerado("Image_Producto", i)); }
    // 6: the price beside the box; the others: the price tiers of the product in hand
    QLabel *promocion(int i) const { return hallar<QLabel>(enumerado("Label_promocion", i)); }
    QFrame *marcoTramos() const { return hallar<QFrame>("Frame_Mensaje"); }
    QTimer *temporizadorBusqueda() const { return hallar<QTimer>("temporizadorBusqueda"); }
    ModeloBusqueda *modeloBusqueda() const { return m_w->modeloBusqueda; }
    LectorAparte *lectorBusqueda() const { return m_w->lectorBusqueda; }
    LectorAparte *lectorEnter() const { return m_w->lectorEnter; }

    // ---- the sale's lines and totals ----
    QTableView *tablaLineas() const { return hallar<QTableView>("DataGrid1"); }
    void borrarLinea() const { pulsar(hallar<QToolButton>("BtnEliminarProducto")); }
    void sumarLinea() const { pulsar(hallar<QToolButton>("BtnSumarProducto")); }
    QString subtotal() const { return texto("label_subtotal"); }
    QString iva() const { return texto("Label_iva"); }
    QString total() const { return texto("Label_total"); }
    QString totalDivisa() const { return texto("Label_totalDivisa"); }
    bool totalDivisaVisible() const { return hallar<QLabel>("Label_totalDivisa")->isVisible(); }
    QFrame *recuadroDivisa() const { return hallar<QFrame>("Shape18"); }

    // ---- the header: the numbers the sale's documents take, the rate, the company ----
    QString numeroFactura() const { return texto("Label_NuFactura"); }
    QString numeroNE() const { return texto("Label_NE"); }
    QString numeroRecibo() const { return texto("Label_Nrecibo"); }
    QString tituloFactura() const { return texto("Label5"); }
    QString tasaDelDia() const { return texto("LabelTasa"); }
    QString nombreEmpresa() const { return texto(enumerado("Labelnameepresa", 0)); }

    // ---- the column of buttons and the price levels ----
    void nuevo() const { pulsar(hallar<QPushButton>("boton_nuevo")); }
    QPushButton *botonBuscarProducto() const { return hallar<QPushButton>("boton_vista_previa"); }
    QPushButton *botonCobrar() const { return hallar<QPushButton>("boton_cobrar"); }
    void cobrar() const { pulsar(botonCobrar()); }
    QPushButton *botonBuscarFactura() const { return hallar<QPushButton>("Boton_buscarctaporcobrar"); }
    void buscarFactura() const { pulsar(botonBuscarFactura()); }
    QPushButton *botonBuscarNotas() const { return hallar<QPushButton>("boton_cotizaciones"); }
    void buscarNotas() const { pulsar(botonBuscarNotas()); }
    QPushButton *botonGuardar() const { return hallar<QPushButton>("Boton_mover"); }
    void guardar() const { pulsar(botonGuardar()); }
    void imprimir() const { pulsar(hallar<QPushButton>("boton_imprimir")); }
    QPushButton *botonSalir() const { return hallar<QPushButton>("Command2"); }
    QFrame *marcoPrecios() const { return hallar<QFrame>("Frame_Precios"); }
    // 1 to 4: the levels P, P1, P2 and P3
    QToolButton *nivelPrecio(int n) const { return hallar<QToolButton>(QStringLiteral("Image_p%1").arg(n)); }
    // an item of "&Acciones", by its object name
    QAction *menu(const char *nombre) const { return hallar<QAction>(nombre); }

    // ---- the day's rate ----
    QGroupBox *marcoTasa() const { return hallar<QGroupBox>("Frame3"); }
    QLineEdit *tasa() const { return hallar<QLineEdit>("Text_Tasa"); }
    QLabel *avisoTasa() const { return hallar<QLabel>("label_tooltip2"); }
    void cerrarTasa() const { pulsar(hallar<QPushButton>("Command5")); }

    // ---- the discount frame ----
    QFrame *marcoDescuento() const { return hallar<QFrame>("Frame_Descuento"); }
    QLineEdit *clave() const { return hallar<QLineEdit>("Text_Clave"); }
    QRadioButton *enPorcentaje() const { return hallar<QRadioButton>("Option1"); }
    QRadioButton *enMonto() const { return hallar<QRadioButton>("Option2"); }
    QCheckBox *todosLosProductos() const { return hallar<QCheckBox>("Check2"); }
    QPushButton *botonAceptarDescuento() const { return hallar<QPushButton>("Command17"); }
    void aceptarDescuento() const { pulsar(botonAceptarDescuento()); }

    // ---- the checkout and the shop's own parts of it ----
    PanelCobro *panelCobro() const { return hallar<PanelCobro>("Frame_Cobro"); }
    QCheckBox *retirarProducto() const { return hallar<QCheckBox>("Check1"); }
    QPushButton *botonRecibo() const { return hallar<QPushButton>("BtnRecibo"); }
    void recibo() const { pulsar(botonRecibo()); }

    // ---- stored documents taken back: notes, invoices, orders ----
    QGroupBox *marcoNotas() const { return hallar<QGroupBox>("Frame_NE"); }
    QLineEdit *notasPorCedula() const { return hallar<QLineEdit>("Text_ccotizacion"); }
    QLineEdit *notasPorNumero() const { return hallar<QLineEdit>("Text_nu_cotizacion"); }
    QTableView *tablaNotas() const { return hallar<QTableView>("DataGrid_cotizaciones"); }
    void cerrarNotas() const { pulsar(hallar<QPushButton>("Command9")); }
    // "Anular" of the note search.
    void anularNota() const { pulsar(hallar<QPushButton>("Command12")); }
    QGroupBox *marcoFacturas() const { return hallar<QGroupBox>("FrameFPCB"); }
    void facturasEmitidas() const { pulsar(hallar<QPushButton>("Labb_Fact12")); }
    QTableView *tablaFacturas() const { return hallar<QTableView>("DataGrid_facturas"); }
    QGroupBox *marcoPedidos() const { return hallar<QGroupBox>("Frame_Pedidos"); }
    QLineEdit *pedidosPorCliente() const { return hallar<QLineEdit>("Text_NPedido"); }
    QTableView *tablaPedidos() const { return hallar<QTableView>("DataGrid_Pedidos"); }

    // ---- the customer of an invoice on credit ----
    QGroupBox *marcoPorCobrar() const { return hallar<QGroupBox>("Frame_porcobrar"); }
    // 0 the id, 1 the name, 2 the address, 3 the phone
    QLineEdit *datoCliente(int i) const { return hallar<QLineEdit>(enumerado("Text_Datos_PorCobrar", i)); }
    QList<QLineEdit *> datosCliente() const { return {datoCliente(0), datoCliente(1), datoCliente(2), datoCliente(3)}; }
    void buscarClientes() const { pulsar(hallar<QToolButton>("Image3")); }
    QGroupBox *marcoBusquedaCliente() const { return hallar<QGroupBox>("Frame_BusquedaCliente2"); }
    QLineEdit *palabraCliente() const { return hallar<QLineEdit>("Palabra2"); }
    QTableView *tablaClientes() const { return hallar<QTableView>("RejaConsulta2"); }
    QLineEdit *anexarFactura() const { return hallar<QLineEdit>("Text_fpc"); }
    QPushButton *botonAceptarPorCobrar() const { return hallar<QPushButton>("botonctaporcobrar"); }
    void aceptarPorCobrar() const { pulsar(botonAceptarPorCobrar()); }
    QLineEdit *montoPorCobrar() const { return hallar<QLineEdit>("Text_montomostar2"); }
    QLineEdit *facturaPorCobrar() const { return hallar<QLineEdit>("Text_nfacporcobrar"); }

    // ---- the service providers ----
    QGroupBox *marcoProveedores() const { return hallar<QGroupBox>("Frame_ProveedoreServicios"); }
    QLineEdit *proveedor() const { return hallar<QLineEdit>("Text_Usuarios"); }
    void buscarProveedores() const { pulsar(hallar<QToolButton>("Image5")); }
    QTableView *tablaProveedores() const { return hallar<QTableView>("DataGrid_Usuarios"); }
    QLineEdit *proveedorElegido() const { return hallar<QLineEdit>("Text_usuarioselc"); }
    QPushButton *botonProveedor() const { return hallar<QPushButton>("Boton_PS"); }

    // ---- steps no control offers: the window's procedures, called as its own parts call them ----
    // The search box's text listed now, while the window waits; or read apart, the window answering.
    void listar() const { m_w->BusP(); }
    void listarAparte() const { m_w->BusPAparte(); }
    // Enter on words typed in the search box still waits for their list.
    bool esperandoEnter() const { return m_w->enterEsperando(); }
    void llenarLineas() const { m_w->Llenar_datagrip(); }
    void totalizar() const { m_w->TOTALIZAR(); }
    void bloquear() const { m_w->Bloquear(); }
    // "FACTURAR" as its handler runs it, whether or not the button is enabled.
    void facturarSinBoton() const { m_w->boton_aceptar_Click(); }
    // NE (`recibo` false) or "Recibo" pressed whatever their buttons allow.
    void entregarSinBoton(bool recibo) const { recibo ? m_w->BtnRecibo_Click() : m_w->Command7_Click(); }
    // The discount on the whole sale: the hidden "D" of the checkout.
    void abrirDescuentoGlobal() const { m_w->Label_Descuento_Click(); }
    // The order search ("Buscar un Pedido", a hidden button no press reaches).
    void buscarPedidos() const { m_w->Command3_Click(); }

    // ---- state no control shows ----
    int sesion() const { return m_w->SesionVenta; }
    const Form_venta::DocumentoRecuperado &recuperado() const { return m_w->m_recuperado; }
    // The sale as if an invoice on credit had been taken back into it, for the completion's checks of
    // that invoice without the steps that find it.
    void fingirFacturaRecuperada(int numero, bool porCobrar) const
    {
        m_w->m_recuperado.factura = true;
        m_w->m_recuperado.porCobrar = porCobrar;
        m_w->m_recuperado.numeroFactura = numero;
    }
    int descuentoAplicado() const { return m_w->m_venta.descuentoAplicado() ? 1 : 0; }
    int descuentoPendiente() const { return m_w->DescuentoPendiente; }
    int modoDescuento() const { return m_w->ModoDescuento; }
    double lineaSeleccionada() const { return m_w->IdLineaSeleccionada; }
    int busquedaConResultado() const { return m_w->m_enterLista.lista().conResultado ? 1 : 0; }
    QString ultimoCodigoBusqueda() const { return m_w->m_enterLista.lista().ultimoCodigo; }

private:
    template <class T> T *hallar(const QString &nombre) const { return hallarControl<T>(m_w, nombre, "the shop window"); }
    template <class T> T *hallar(const char *nombre) const { return hallar<T>(QString::fromLatin1(nombre)); }
    static QString enumerado(const char *nombre, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(i); }
    QString texto(const QString &nombre) const { return hallar<QLabel>(nombre)->text(); }
    QString texto(const char *nombre) const { return texto(QString::fromLatin1(nombre)); }
    static void pulsar(QWidget *boton) { QTest::mouseClick(boton, Qt::LeftButton); }

    Form_venta *m_w;
};

// The cashier at a shop window: `cajero(w).cobrar()`.
inline ConductorVenta cajero(Form_venta *w) { return ConductorVenta(w); }

// The checkout of a shop window, as its tests reach it.
inline ControlesCobro cobro(Form_venta *w) { return ControlesCobro(cajero(w).panelCobro()); }
