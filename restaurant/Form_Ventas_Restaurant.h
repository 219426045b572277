#pragma once

#include "documentos/busqueda_productos.h"
#include "documentos/cierre_venta.h"
#include "documentos/modelo_busqueda.h"
#include "documentos/controlador_venta.h"
#include "documentos/sesion_venta.h"
#include "restaurant/bloqueo_mesa.h"
#include "restaurant/componentes.h"
#include "restaurant/lineas_mesa.h"

#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QKeyEvent;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;
class FiltroCampos;
class LectorAparte;
class ModeloLineasVenta;
class ModeloRecordset;
class Mesero;
class PanelCobro;
class PanelEntrada;
struct DatosConfiguracion;

// "Ventas Restaurante": the waiters' touch-screen window. It works on one table at a time of the user's
// hall: the open sale (documentos/controlador_venta.h) whose number is the table shown in Label_MesaS,
// whose lines are the waiter's ventasmesas rows of that table (lineas_mesa::AlmacenMesa), and which
// holds the product in hand, the price level, the rate, the IVA and the waiter's charge.
//
// The window is written in parts, each in its own file:
//   Form_Ventas_Restaurant.cpp   lifecycle: load, close, Nuevo, Limpiar, LimpiarII, Debloquear, the rate
//                                frame, the waiter switch, the menu "&Acciones"
//   restaurante_diseno.cpp       every frame and control, as the other parts name them
//   restaurante_mesas.cpp        the map of tables and the numeric keypad
//   restaurante_lineas.cpp       the line grid, the totals and the payments grid
//   restaurante_entrada.cpp      lookup by code, price levels, search with families and photos, Procesar,
//                                through the entry strip (documentos/panel_entrada.h)
//   restaurante_comandas.cpp     cooking points, delivery types, kitchen and bar tickets
//   restaurante_anulaciones.cpp  cancelling an item or a table, waste, moving a table
//   restaurante_compuestos.cpp   the components preview, the component view and swapping an extra
//   restaurante_cobro.cpp        the checkout (the shared panel): its keypad and keyboard, Bloquear
//   restaurante_factura.cpp      FACTURAR and NE: the table closed into a document, printed after
// The rules live beside it and below it: documentos/controlador_venta.h, restaurant/lineas_mesa.h,
// restaurant/comandas.h, restaurant/mesas.h, restaurant/anulaciones.h, restaurant/componentes.h.
class Form_Ventas_Restaurant : public QWidget
{
    Q_OBJECT
public:
    // Creates the window and runs its load.
    static Form_Ventas_Restaurant *abrir();
    // Procesar pressed before a table is picked
    inline static const QString kSinMesa = QStringLiteral("Debe seleccionar una mesa");
    ~Form_Ventas_Restaurant() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The tests' waiter: it presses and reads the controls by their object names, and reaches these
    // procedures and the state below as a waiter's hand would.
    friend class Mesero;
    Form_Ventas_Restaurant();

    // ---- procedures of the window ----
    void Nuevo();
    void Limpiar();
    void LimpiarII();
    void Debloquear();
    void Limpiar_RptFactura();
    bool VerificarApertura();
    void MostrarMesasD();
    void Llenar_datagrip();
    void TOTALIZAR();
    void Llenar_Pagos();
    void ProcesarCodigo();
    // Lists the box's text, read apart: the window keeps answering and the list shows when it is read.
    void BusP();
    // Enter in the search box waits for the list typed without stopping the window.
    bool enterEsperando() const { return m_enterPendiente; }
    void LimpiarFamilias();
    // The photo slots hidden with their captions.
    void esconderFotos();
    void MostrarCocciones();
    void MostrarTentrega();
    void ProcesarAnularMesa();
    void ProcesarMoverMesa();
    void LlenarGrip_PC();
    // The frames and panels of the design in the room the window has: each its design's height when
    // the screen gives it, less on a smaller one (a desktop's title bar, the main window's status bar),
    // the families' rows spread over what their panel has.
    void ajustarAlAlto();
    // The search frame at its full height, over the lines, while it shows the photos; its own otherwise.
    void busquedaAlta(bool alta);
    // the checkout (restaurante_cobro.cpp)
    void Cobrar_Frame();
    void ProcesarEfectivo();
    void Mostrar_RestantesPagos();
    void Bloquear();

    // ---- what the controls do ----
    void elegirMesa(int slot); // Img_Mesa(k) or Label_Mesa(k)
    void Boton_Mesas_Click();
    void teclaNumerica(int digito); // Bton_numerico(i)
    void Bton_Limpiar_Click();
    void Bton_Ok_Click();
    void BtnVeragrupados_Click();
    void Btn_VerDetallado_Click();
    void elegirLinea(int fila); // a row of DataGrid1
    void nivelPrecio(int nivel); // Image_p1 .. Image_p4
    void elegirBusqueda(int fila); // a row of DataGrid2
    void Image_Producto_Click(int slot);
    void LabeFamilias_Click(int i);
    void BotonmasCategorias_Click();
    void BotonmenosCategorias_Click();
    void dvf_menu_Click();
    void m_pormeso_Click();
    void Boton_Procesar_Click();
    void Text_Coccion_Click(int i);
    void Text_tpe_Click(int i);
    void BtnEliminarItem_Click();
    void Command11_Click(); // "Anular" of the item cancel
    void BtonEliminarMerma_Click();
    void Command12_Click(); // opens the table cancel
    void Image10_Click();
    void boton_mm_Click();
    void Combo_Cajero_Click();
    void Image9_Click();
    void Bton_verCompuesto_Click();
    void Boton_CambioCompuesto_Click();
    void Image6_Click();
    void Command24_Click(); // the preview's "Procesar"
    void BtnCambioPrevio_Click(); // the preview's swap
    void BtnCambioPrevio2_Click(); // the table swap
    void llenarExtras(QComboBox *combo); // Combo_CA2, Combopc_actuales
    void llenarCandidatos(QComboBox *combo); // Combo_ProductosCambio2, Combo_ProductoCambio
    void Boton_Cobrar_Click();
    void Command8_Click(); // closes the checkout
    void Bton_numerico2_Click(int k); // the checkout keypad: 0-9, 10 ","
    void Command17_Click(); // its "Limpiar"
    void Command19_Click(); // its "Aceptar"
    void Image11_Click(); // opens the letter keyboard
    void Bton_Letra_Click(int k);
    void Btn_Mayuscula_Click(int i);
    void Command22_Click(); // the keyboard's "Aceptar"
    void Command23_Click(); // the keyboard's "Limpiar"
    void boton_aceptar_Click(); // FACTURAR: the table's invoice, order or credit note
    void Command10_Click(); // NE: the table's delivery note
    void Command7_Click(); // "CORTE DE CTA": the pre-bill
    // The default printer's name in upper case; empty when none is set.
    static QString Impresora();

    // The table in hand: the number Label_MesaS shows (an empty caption is table 0).
    int mesaEnMano() const;
    lineas_mesa::Mesa mesa() const;

    // ---- window variables ----
    // What the login and the configuration fixed when the window opened.
    struct Puesto {
        int sesionVenta = 0; // the sale session reserved for this window's payments
        int sala = 0; // the waiter's hall
        int totalDivisa = 0; // the total in foreign currency shown
        int fiscal = 0; // documents go to the fiscal printer
    };
    Puesto m_puesto;
    // What the waiter has in hand besides the product: the line picked in the grid, the extra swapped in
    // it, and the dish waiting for the kitchen's questions. The line and the swap go when another table
    // is picked; the swap also when its ticket goes out.
    struct EnMano {
        qint64 linea = 0;
        QString codigoLinea;
        QString cambioDe, cambioPor;
        QString comandaProducto;
        int comandaCantidad = 0, comandaMesa = 0;
        QString coccion;
        // the dish just written, taken back if the waiter leaves the kitchen's questions unanswered
        qint64 platoEnCocina = 0;
    };
    EnMano m_enMano;
    // the search and the keypad (the entry strip's)
    int FotosActivas = 0;
    int PaginaFamilias = 0;
    int CampoTeclado = 0;
    int DescuentoAplicado = 0;
    int BusquedaConResultado = 0;
    QString UltimoCodigoBusqueda;

    // ---- controls ----
    QMenuBar *barraMenu;
    QMenu *acciones_menu, *otras_menu;
    QAction *nuevo_menu, *mesas_menu, *cobrar_menu, *mt_menu, *cal_menu, *m_pormeso, *vrp, *rptx, *rptz, *fcajamenu, *dvf_menu,
        *salir_menu;

    QFrame *Frame_principal;
    QLabel *Labelnameepresa[1];
    // the left button bar
    QFrame *Frame_Botonera;
    QFrame *Frame_Precios;
    QToolButton *Image_p1, *Image_p2, *Image_p3, *Image_p4;
    QToolButton *Boton_Mesas, *boton_mm, *Boton_Cobrar, *Command12, *Command2;
    // "Búsqueda del Producto"
    QGroupBox *Frame_Busqueda;
    QTableView *DataGrid2;
    QToolButton *Image_Producto[33];
    QLabel *Label_Foto[33];
    QToolButton *Image5;
    QLabel *Label_MesaS;
    // the tier panel; 6, the price in the other currency, is the entry strip's
    QLabel *Label_promocion[13] = {};
    // the lower frame: lines, totals, keypad
    QFrame *A;
    QTableView *DataGrid1;
    QToolButton *BtnEliminarItem, *BtnVeragrupados, *Btn_VerDetallado, *BtonEliminarMerma, *Bton_verCompuesto,
        *Boton_CambioCompuesto;
    QFrame *Frame_Subtotales;
    QLabel *label_subtotal, *Label_iva, *Label_porm, *Label_Total, *Label_totalDivisa;
    QLabel *Label10[8];
    QFrame *Shape7, *Shape18;
    QFrame *Frame_bton_Numericos;
    QPushButton *Bton_numerico[10];
    QPushButton *Bton_Limpiar, *Bton_Ok;
    QGroupBox *Frame_cambiopc;
    // the map
    QGroupBox *Frame_Mesas;
    QToolButton *Img_Mesa[84];
    QLabel *Label_Mesa[84];
    QLabel *ImageDisponible, *ImageNoDisponible, *Label12;
    // pop-up frames
    QFrame *Frame_Familias;
    QLabel *Label_Titulo;
    QPushButton *BotonmenosCategorias, *BotonmasCategorias, *Command18;
    QLabel *LabeFamilias[17];
    QGroupBox *Frame_Coccion, *Frame_TEntregas;
    QLabel *Text_Coccion[6];
    QLabel *Text_tpe[3];
    QPushButton *cancelarCoccion, *cancelarEntrega; // take the dish back, as Esc does
    QGroupBox *Frame3;
    QLineEdit *Text_Tasa;
    QLabel *label_tooltip2;
    QPushButton *Command5;
    QGroupBox *Frame_MM, *Frame_EM, *Frame_EliminarItem;
    QLineEdit *Text_mm[2], *Text_D2[3], *Text_D3[2];
    QComboBox *Combo_Cajero, *Combo_Sala;
    QPushButton *Command15, *Command16, *Command3, *Command9, *Command11, *Command13;
    QToolButton *Image9, *Image10;
    QFrame *Frame_Mensaje;
    QFrame *Frame_PrevioPC;
    QLabel *Label26;
    QTableView *DataGrid4;
    QPushButton *Command24;
    QToolButton *Image6;
    QGroupBox *Frame_PrevioPC2;
    QComboBox *Combo_CA2, *Combo_ProductosCambio2;
    QPushButton *BtnCambioPrevio, *Command27;
    // the table swap, in Frame_cambiopc
    QComboBox *Combopc_actuales, *Combo_ProductoCambio;
    QPushButton *BtnCambioPrevio2, *btn_salirpoccambios;
    // the checkout (documentos/panel_cobro.h); the table's own controls in it: the delivery note's ticket
    // switch, the pre-bill, the keypad and the letter keyboard
    PanelCobro *Frame_Cobro;
    QCheckBox *Check3;
    QPushButton *Command7;
    QToolButton *Image11;
    QFrame *Frame4;
    QPushButton *Bton_numerico2[11], *Command17, *Command19;
    QFrame *Frame_Letras;
    QPushButton *Bton_Letra[30], *Btn_Mayuscula[2], *Command21, *Command22, *Command23;

    ModeloBusqueda *modeloBusqueda;
    LectorAparte *lectorBusqueda; // the search list's reads, apart from the window
    ModeloLineasVenta *modeloLineas;
    // the components of the line picked, shown in the line grid in place of the lines
    ModeloRecordset *modeloComponentesLinea;
    ModeloRecordset *modeloComponentes;

    // The open sale of the table in hand.
    VentaAbierta &venta() { return m_venta.venta(); }
    const VentaAbierta &venta() const { return m_venta.venta(); }
    // The configuration's rate, IVA, catalogue currency and waiter's charge into the sale.
    void leerConfiguracionVenta(const DatosConfiguracion &configuracion);
    void productoDesconocido(const QString &codigo);
    // The sale's lines in the grid, one row per dish or grouped by product and unit price.
    void mostrarLineas(bool agrupadas);

    // restaurante_diseno.cpp
    void construir();
    void construirMenu();
    void construirBotonera();
    void construirBusqueda();
    void construirLineas();
    void construirMesas();
    void construirMarcos();
    void construirCobro();

    // Form_Ventas_Restaurant.cpp
    QString textoBotonAceptar() const; // "Facturar" or "Pedido", by what the user issues
    void conectar();
    void cargar();
    void descargar();
    void aplicarFiscal(int activo);
    void mostrarTasa();
    void Text_Tasa_Change();
    void Text_Tasa_Enter();

    // restaurante_mesas.cpp
    void conectarMesas();
    QLineEdit *cajaDelTeclado() const;

    // restaurante_entrada.cpp
    void conectarEntrada();
    void Text_Busqueda_Enter();
    void familias(int pagina);
    void llenarFotos(const busqueda_productos::PrimeraPaginaConIconos &lista);
    void seguirEnter();
    void Text_Busqueda_Foco();

    // restaurante_comandas.cpp
    void conectarComandas();
    void imprimirComandaBarra(const QString &nombre, double cantidad, int mesa, bool conCambio = false);
    // idLinea: the dish just written, taken back if the waiter leaves the questions unanswered
    void prepararComandaCocina(const QString &nombre, double cantidad, int mesa, qint64 idLinea);
    void enviarComandaCocina(const QString &entrega);
    void cancelarComanda();

    // restaurante_anulaciones.cpp
    void conectarAnulaciones();
    bool teclaAnulaciones(QObject *objeto, QKeyEvent *tecla);
    void tecladoPara(QLineEdit *caja);

    // restaurante_compuestos.cpp
    void conectarCompuestos();
    void abrirPrevio(qint64 idLinea, const QString &nombre);
    void enviarPrevio(bool conCambio);
    std::optional<componentes::Resultado> cambiar(QComboBox *actual, QComboBox *nuevo);
    bool focoCompuestos(QObject *objeto, QEvent *evento);

    // restaurante_cobro.cpp
    void conectarCobro();
    void tomarMesaEnCobro();
    void soltarMesaEnCobro();
    void asegurarVenta(); // before each write of the sale (ControladorVenta::fijarGuardia)
    // restaurante_factura.cpp
    void cerrarCuenta(bool notaEntrega);
    void despuesDeCerrar();
    std::unique_ptr<BloqueoRetenido> m_mesaEnCobro; // the table in checkout, held until stored or left
    int m_mesaCobrada = 0;

    // the search box, the product in hand, its price, quantity and discount (documentos/panel_entrada.h)
    PanelEntrada *m_entrada = nullptr;
    ControladorVenta m_venta;
    CierreVenta m_cierre{m_venta}; // FACTURAR and NE
    sesion_venta::Reserva m_reserva;
    bool m_descargada = false;
    bool m_ultimoPendiente = false; // UltimoCodigoBusqueda not read yet for the last list with photos
    busqueda_productos::Busqueda m_busquedaConFotos; // that list
    // Enter in the search box waiting for the list typed (or its last code) to be read apart
    bool m_enterPendiente = false;
    bool m_familiasLeidas = false; // LabeFamilias hold page PaginaFamilias as read since the table was picked
    bool m_busquedaAlta = false; // Frame_Busqueda at its full height, for the photos
    bool m_mostrada = false;
};
