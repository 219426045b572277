#pragma once

#include "documentos/busqueda_productos.h"
#include "documentos/cierre_venta.h"
#include "documentos/modelo_busqueda.h"
#include "documentos/controlador_venta.h"
#include "documentos/enter_lista.h"
#include "sales/lineas_venta.h"
#include "documentos/sesion_venta.h"
#include "documentos/venta_abierta.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class QToolButton;
class FiltroCampos;
namespace completar_venta {
struct DatosCompletar;
}
class LectorAparte;
class ModeloRecordset;
class ClicYDobleClic;
class ModeloLineasVenta;
class PanelCobro;
class PanelEntrada;
class ConductorVenta;

// "Gestion de Ventas": the shop sales window. It holds one open sale at a time (`Venta`, worked through
// the sales controller): the lines and payments are kept as work rows of the user and the window's sale
// session and read into it. It is the one window with several instances (one per sale session of a user).
//
// The window is written in parts, each in its own file:
//   Form_venta.cpp       lifecycle: load, unload, Nuevo, NuevaFactura, Limpiar, LimpiarII, Bloquear,
//                        Debloquear, the sale session, further windows, the menu "&Acciones"
//   venta_diseno.cpp     every frame and control, as the other parts name them
//   venta_entrada.cpp    product search and code lookup through the entry strip (documentos/panel_entrada.h),
//                        adding lines, the line grid and TOTALIZAR
//   venta_cierre.cpp     the checkout (the shared panel, documentos/panel_cobro.h) and FACTURAR
//   venta_descuentos.cpp the item discount and the discounts on the whole sale
//   venta_herramientas.cpp the change of seller, the day's rate, service providers
//   nota_entrega.cpp     the delivery note and the receipt of a payment
// The rules live in plain functions beside it and below it: documentos/venta_abierta.h (the open sale),
// documentos/completar.h, documentos/totales.h, documentos/precios_venta.h,
// sales/lineas_venta.h, sales/descuentos_venta.h, sales/vendedor_venta.h, documentos/busqueda_productos.h,
// documentos/sesion_venta.h.
class Form_venta : public QWidget
{
    Q_OBJECT
public:
    // Creates an instance and runs its load. Use these, not the constructor: a load that fails leaves
    // no half-loaded window behind (the error goes to the caller).
    // The first window: takes the user's counter as it stands.
    static Form_venta *abrirPrimera();
    // "Nueva Ventana de Venta": raises the counter, opens another window and shows it; `llamador` is
    // the window whose item was used (its session number captions the new one), nullptr from elsewhere.
    static Form_venta *abrirNueva(Form_venta *llamador);
    // The shop sales windows open now, oldest first.
    static QList<Form_venta *> instancias();

    ~Form_venta() override;

    // The sale's key for its work rows: the user and number this window reserved when it opened. A
    // change of seller changes who the documents name, never which rows are this window's sale.
    lineas_venta::Venta venta() const { return {m_usuarioSesion, SesionVenta}; }

    // The stored document the open sale was taken back from. The completion closes it with the sale;
    // every other way out of it (a new sale, another recall) forgets all of it at once.
    struct DocumentoRecuperado {
        bool nota = false; // a delivery note's lines are the sale
        int numeroNota = 0; // the note asked for, kept while its lines are read
        bool abonos = false; // the note came with payments made on it
        bool factura = false; // a stored invoice's lines are the sale
        int numeroFactura = 0;
        bool porCobrar = false; // that invoice is on credit: completing the sale collects it
        int pedido = 0; // the order taken back, by number
        bool hay() const { return nota || factura || pedido != 0; }
    };

private:
    // The tests' driver acts as a cashier does: it finds the controls by their object names, and reaches
    // the procedures and the state below only where no cashier's step shows them.
    friend class ConductorVenta;

    // ---- procedures of the window ----
    // What a reset knows of the sale it leaves. After a document this window's own press stored, the
    // sale's work rows went in the document's transaction, so they are neither read nor deleted again;
    // after an invoice or an order the next one's number follows from the one it took.
    struct TrasDocumento {
        bool filasBorradas = false;
        std::optional<int> siguiente;
    };
    void Nuevo();
    void Nuevo(const TrasDocumento &tras);
    void NuevaFactura();
    void Limpiar(bool borrarFilas = true);
    void LimpiarII();
    void Bloquear();
    void Debloquear();
    void Limpiar_RptFactura();
    void VerificarApertura();
    // `leer` false: the sale's lines are known gone, and the grid shows none without asking.
    void Llenar_datagrip(bool leer = true);
    void TOTALIZAR();
    // `leer` false: the sale's payments are known gone, and the grid shows none without asking.
    void Llenar_Pagos(bool leer = true);
    // Lists the box's text now, while the window waits.
    void BusP();
    // Lists the box's text read apart: the window keeps answering and the list shows when it is read.
    void BusPAparte();
    // BusPAparte, unless the list already shows (or is being read for) the box's text as it would list it now.
    void BusPSiCambio();
    // Enter on the search box waits for its look-ups (and words for their list) without stopping the window.
    // A line quick scan wrote apart is one of them until the server has answered it.
    bool enterEsperando() const;
    // Waits here for them: every code entered before the press that calls this is taken (with quick
    // scan, its line written) before it goes on.
    void asentarEnters();
    void BusProductoEsc();
    void Cobrar_Frame();

    // ---- handlers of the controls and the menu ----
    void Boton_Procesar_Click();
    void BtnSumarProducto_Click();
    void BtnEliminarProducto_Click();
    void aer_menu_Click();
    void nvva_Click();
    void boton_cobrar_Click();
    void boton_aceptar_Click();
    void Command7_Click();
    void BtnRecibo_Click();
    // The same key for a write of the sale that does not go through its controller: checked first as
    // the controller checks its own writes (ControladorVenta::fijarGuardia).
    lineas_venta::Venta ventaParaEscribir() const
    {
        m_venta.asegurar();
        return venta();
    }

    // stored documents taken back into the sale (venta_recuperar.cpp)
    void boton_cotizaciones_Click();
    void Text_ccotizacion_Change();
    void Text_nu_cotizacion_Change();
    void DataGrid_cotizaciones_Pick(const QModelIndex &fila);
    void Boton_buscarctaporcobrar_Click();
    void Labb_Fact1_Click();
    void Labb_Fact12_Click();
    void llenar_GFpc();
    void llenar_GFc();
    void Text_CFPC_Change();
    void Text_NFPC_Change();
    void DataGrid_facturas_Pick(const QModelIndex &fila);
    void Command13_Click();
    void Text1_Change();
    void Boton_mover_Click();
    void botonctaporcobrar_Click();
    void Command3_Click();
    void Llenar_Pedidos();
    void Text_NPedido_Change();
    void Text_Nu_pedido_Change();
    void DataGrid_Pedidos_Pick(const QModelIndex &fila);
    void Command12_Click();
    // discounts (venta_descuentos.cpp); seller, rate, service providers (venta_herramientas.cpp)
    void Command17_Click();
    void Command16_Click();
    void Label_Descuento_Click();
    void Image7_Click();
    void Command14_Click();
    void mt_menu_Click();
    void Text_Tasa_Change();
    void Text_Tasa_Enter();
    void Text_Usuarios_Change();
    void DataGrid_Usuarios_Pick(const QModelIndex &fila);
    void Image5_Click();

private:
    // The open sale and the one way it is priced, written, paid and completed; its lines are the
    // window's work rows (lineas_venta::AlmacenTienda).
    ControladorVenta m_venta;
    // The open sale: the product in hand, the lines, the level, the rate, the IVA, the totals and the
    // document number. The captions show it and are never read back.
    VentaAbierta &Venta;

    // ---- window variables ----
    int SesionVenta = 0;
    DocumentoRecuperado m_recuperado;
    int MostrarDivisa = 0;
    int FiscalActivo = 0;
    int DescuentoPendiente = 0;
    bool m_asentandoEnters = false;
    int ModoDescuento = 0;
    double IdLineaSeleccionada = 0;

    // ---- controls ----
    QMenuBar *barraMenu;
    QMenu *acciones_menu;
    QAction *nuevo_menu, *buscar_menu, *cobrar_menu, *fsi_menu, *fno_menu, *tp_menu, *consulta_pmenu, *mt_menu, *cal_menu, *linea,
        *rptx, *rptz, *vrp, *nvva, *aer_menu, *fcajamenu, *linea2d, *salir_menu;

    QFrame *Frame_principal;
    // header strip
    QLabel *Label5, *Label_NuFactura, *Label25, *Label_NE, *Label26, *Label_Nrecibo;
    QLabel *Labelnameepresa[1];
    QLabel *LabelTasa;
    // the column of buttons
    QFrame *Frame_Botonera;
    QPushButton *boton_nuevo, *boton_vista_previa, *boton_cobrar, *Boton_buscarctaporcobrar, *boton_cotizaciones, *Command3,
        *Boton_mover, *boton_imprimir, *Command2;
    QFrame *Frame_Precios;
    QLabel *Image8;
    QToolButton *Image_p1, *Image_p2, *Image_p3, *Image_p4;
    // "Busqueda del Producto"
    QGroupBox *Frame_Busqueda;
    QCheckBox *Check_EscaneoRapido;
    QTableView *DataGrid2;
    QToolButton *Image_Producto[8];
    // the tier panel; 6, the price in the other currency, is the entry strip's
    QLabel *Label_promocion[13] = {};
    QGroupBox *Frame3;
    QLineEdit *Text_Tasa;
    QPushButton *Command5;
    // lines and totals
    QFrame *Frame_Totales;
    QTableView *DataGrid1;
    QToolButton *BtnEliminarProducto, *BtnSumarProducto;
    QFrame *Frame_Subtotales;
    QLabel *label_subtotal, *Label_iva, *Label_total, *Label_totalDivisa;
    QLabel *Label10[7];
    QFrame *Shape18;
    // frames shown over the window by the procedures that need them
    QFrame *Frame_Mensaje;
    QFrame *Frame_Descuento;
    QLineEdit *Text_Clave;
    QRadioButton *Option1, *Option2;
    QCheckBox *Check2;
    QPushButton *Command17, *Command16;
    QGroupBox *Frame_NE, *FrameFPCB, *Frame_Pedidos, *Frame_porcobrar, *Frame_ProveedoreServicios;
    QLineEdit *Text_Datos_PorCobrar[4];
    QComboBox *Combo_CI2;
    QToolButton *Image3;
    QGroupBox *Frame_BusquedaCliente2;
    QComboBox *BuscarPor2;
    QLineEdit *Palabra2;
    QTableView *RejaConsulta2;
    QToolButton *Image4;
    QLineEdit *Text_fpc;
    QPushButton *botonctaporcobrar;
    QFrame *Frame_opacar;
    // the checkout (documentos/panel_cobro.h), with the shop's own switch and buttons in it
    PanelCobro *Frame_Cobro;
    QCheckBox *Check1;
    QPushButton *BtnRecibo;
    QLabel *Label_Descuento;

    // ---- stored documents taken back into the sale ----
    // "Buscar NE": the open delivery notes
    QLineEdit *Text_ccotizacion, *Text_nu_cotizacion;
    QTableView *DataGrid_cotizaciones;
    QPushButton *Command9, *Command12;
    QRadioButton *Option_NE, *Option_NE2;
    // "Buscar Factura": invoices on credit ("Por Cobrar") or issued ("Ventas")
    QPushButton *Labb_Fact1, *Labb_Fact12;
    QLineEdit *Text_CFPC, *Text_NFPC;
    QTableView *DataGrid_facturas;
    QPushButton *Command8, *Command13;
    QLineEdit *Text1;
    // the order search
    QLineEdit *Text_NPedido, *Text_Nu_pedido;
    QTableView *DataGrid_Pedidos;
    QPushButton *Command11;
    // the credit-invoice frame
    QLineEdit *Text_montomostar2, *Text_nfacporcobrar;
    QPushButton *Command10;
    ModeloRecordset *modeloNotas, *modeloFacturas, *modeloPedidos;

    // ---- discounts, seller, rate, service providers ----
    QLabel *label_tooltip2;
    QLineEdit *Text_Usuarios, *Text_usuarioselc;
    QTableView *DataGrid_Usuarios;
    QPushButton *Boton_PS;
    QToolButton *Image5;
    ModeloRecordset *modeloProveedores;

    // Waits this long after the last change of the search box before the search runs, so a code typed
    // by a scanner or a line just added does not list the catalogue once per key.
    static constexpr int kEsperaBusqueda = 200;
    QTimer *temporizadorBusqueda;
    ModeloBusqueda *modeloBusqueda;
    LectorAparte *lectorBusqueda; // the search list's reads, apart from the window
    // Enter's look-ups of a product, apart from the window and from the list's reads, which they would
    // otherwise overtake (a reader answers only its newest request)
    LectorAparte *lectorEnter;
    ModeloLineasVenta *modeloLineas;
    ModeloRecordset *modeloClientes2;

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    Form_venta();
    static QString IdUsuario();

    // venta_diseno.cpp
    void construir();
    void construirMenu();
    void construirCabecera();
    void construirBotonera();
    void construirBusqueda();
    void construirTotales();
    void construirMarcos();
    void construirCobro();
    void colocarMarcos();
    void conectar();

    // Form_venta.cpp
    void cargar(int sesionDesde);
    void descargar();
    void aplicarNivelUsuario();
    void aplicarFiscal(int activo);
    void consultaPrecio();
    void calculadora();
    void aperturaCaja();
    // The sale's rows are going: so is any mark of the stored document they were taken from.
    void soltarRecuperados();
    void mostrarDineroTraido();
    // The sale holds a stored document taken back (a note, an invoice, an order).
    bool hayRecuperado() const;

    // venta_entrada.cpp
    void conectarEntrada();
    void Text_Busqueda_Enter();
    void Text_Producto_Enter(const QString &descripcion);
    void Text_descuento_Enter();
    void pickBusqueda(const QModelIndex &i);
    void pickImagen(int slot);
    void pickLinea(const QModelIndex &i);
    void busquedaCambio();
    void mostrarProductoEnMano(const busqueda_productos::Producto &p);
    void limpiarTramos();
    std::optional<double> prepararLinea();
    void mostrarTramos(const busqueda_productos::Producto &p);
    // Procesar's steps from the stock margin on: promotion, conversion, stock question, the line
    // written, and the entry cleared. False when nothing was written.
    bool escribirLinea(double cantidad, const precios_venta::Entrada &entrada);
    // What is told and asked of a priced line before it is written; false: it is not written.
    bool aceptarLinea(const ControladorVenta::LineaPreciada &linea, bool primera);
    // The grid and the totals with a line the sale has just written.
    void mostrarLineaEscrita(const ControladorVenta::Escrita &escrita);
    // The entry cleared for the next product, the cursor in the search box.
    void dejarEntradaLista();
    void productoDesconocido(const QString &codigo);
    QString precioEnOtraMoneda(double precio) const;

    // venta_cierre.cpp
    void conectarCierre();
    void Text_Datos_PorCobrar_Enter(int campo);
    void buscarClientes(QComboBox *buscarPor, QLineEdit *palabra, QTableView *reja);
    void Image3_Click();
    void RejaConsulta2_Pick(const QModelIndex &i);
    void empezarSiguienteVenta(const TrasDocumento &tras);
    // The sale as the completion takes it: the session, the customer boxes, the date, the recalls.
    completar_venta::DatosCompletar datosCompletar() const;
    // After a stored document: the sale's buttons and entry locked, its work rows gone.
    void cerrarVentaCompletada(const TrasDocumento &tras);
    // The numbers the next sale's documents would take, in the window's labels: the invoice's or the
    // order's as given, or read; the note's and the receipt's read.
    void mostrarNumerosPropuestos(std::optional<int> documento = std::nullopt);
    // After a document that leaves the window closed: totals and numbers of the sale to come.
    void mostrarVentaVacia();
    double montoDebido() const;

    // venta_descuentos.cpp, venta_herramientas.cpp
    void construirHerramientas();
    void conectarHerramientas();
    void abrirMarcoDescuento(int modo);
    // The item discount typed, for the user's level and the configured largest one; says why when it
    // is refused.
    bool descuentoPermitido(double valor, bool *hayDescuento = nullptr);
    std::optional<double> leerDescuento();
    // nota_entrega.cpp
    void conectarNotaEntrega();
    // NE (false) or Recibo (true): the sale stored, printed, and the window closed over it.
    void completarEntrega(bool recibo);

    // venta_recuperar.cpp
    void construirRecuperacion();
    void conectarRecuperacion();
    bool recuperacionPermitida() const;

    // the search box, the product in hand, its price, quantity and discount (documentos/panel_entrada.h)
    PanelEntrada *m_entrada = nullptr;
    CierreVenta m_cierre{m_venta}; // FACTURAR, NE and Recibo
    sesion_venta::Reserva m_reserva;
    QString m_usuarioSesion; // the user whose counter the window raised or will lower, and its rows' key
    bool m_descargada = false;
    // Enter pressed on the search box, oldest first, each waiting for the look-up of its text as a code:
    // a scanner's codes and Enters come faster than the server answers, and each is taken in its turn.
    // Their texts lead the box, one after the other, and what follows them is typed since.
    QStringList m_enters;
    void buscarCodigoDeEnter();
    void codigoDeEnterLeido(const QString &texto, const std::optional<busqueda_productos::Producto> &p);
    // Enter on words typed in the search box, waiting for the list of that text (or for its last code, or
    // its last product, asked of lectorEnter) to be read apart: it goes on when they come, unless the
    // text changed meanwhile.
    EnterLista<std::optional<busqueda_productos::Producto>> m_enterLista;
    void fallaEnter(std::exception_ptr e);
    // `texto`: what Enter was pressed on
    void tomarDeBusqueda(const busqueda_productos::Producto &p, const QString &texto);
    // What the search list was last built from.
    struct ListaMostrada {
        QString texto;
        bool conMarca = false;
        int mostrarDivisa = 0;
        double porcentajeIva = 0;
        bool enDivisa = false;
        double tasa = 0;
        bool operator==(const ListaMostrada &) const = default;
    };
    std::optional<ListaMostrada> m_listaMostrada;
    ListaMostrada listaAhora() const;
    void mostrarLista(const ListaMostrada &l, const busqueda_productos::PrimeraPaginaConIconos &lista);
};
