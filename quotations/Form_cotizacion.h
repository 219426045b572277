#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ModeloRecordset;
class LectorAparte;
class ModeloBusquedaCotizacion;
class CierreDocumento;
namespace impresion {
class Impresora;
}

// "Gestión de Cotizaciones": a priced list of catalogue products for a customer, printed as report 2.
// The lines are the user's quotation work rows (quotations/cotizacion.h); the window wires the boxes.
class Form_cotizacion : public QWidget
{
    Q_OBJECT
public:
    explicit Form_cotizacion(QWidget *padre = nullptr);
    ~Form_cotizacion() override;

    // ---- the window ----
    QFrame *Frame_principal;
    QLabel *Label5;
    QLabel *Label_NuFactura;
    QLabel *Labelnameepresa[1];
    QFrame *Frame_Precios;
    QLabel *Image_p1, *Image_p2, *Image_p3, *Image_p4;
    QPushButton *boton_nuevo, *boton_vista_previa, *boton_cobrar, *boton_imprimir, *Command2;
    QFrame *Frame_Busqueda, *Frame_Totales;

    // ---- lines ----
    QLineEdit *Text_Busqueda;
    QTableView *DataGrid2;
    QLineEdit *Text_codigo;
    QPlainTextEdit *Text_Producto;
    QLineEdit *Text_Precio, *Text_cantidad, *Text_descuento;
    QPushButton *Boton_Procesar;
    QLabel *Image_Producto;
    QTableView *DataGrid1;
    QFrame *Frame_Subtotales;
    QLabel *label_subtotal, *Label_iva, *Label_total;

    // ---- customer ----
    QFrame *Frame5;
    QComboBox *Combo_CI;
    QLineEdit *Text_Datos[4];
    QPushButton *Image1;
    QLineEdit *Tex_mt, *Text_ValorF;
    QPushButton *boton_aceptar, *Command6;
    QFrame *Frame_BusquedaCliente;
    QComboBox *BuscarPor;
    QLineEdit *Palabra;
    QTableView *RejaConsulta;
    QPushButton *Atras;

    // ---- receivables panel: nothing shows it but PasarPorCobrar ----
    QFrame *Frame_porcobrar;
    QLineEdit *Text_Datos_PorCobrar[4];
    QPushButton *Image3;
    QLineEdit *Text_montomostar2, *Text_nfacporcobrar, *Text_fpc;
    QPushButton *botonctaporcobrar, *Command10;
    QFrame *Frame_BusquedaCliente2;
    QComboBox *BuscarPor2;
    QLineEdit *Palabra2;
    QTableView *RejaConsulta2;
    QPushButton *Image4;

    // ---- stored quotation search panel: nothing shows it ----
    QFrame *Frame_cotizaciones;
    QLineEdit *Text_ccotizacion, *Text_nu_cotizacion;
    QTableView *DataGrid_cotizaciones;
    QPushButton *Command9;

    // ---- hidden controls that only the procedures below use ----
    QFrame *Frame_Pago;
    QComboBox *Combo_ModoPago;
    QLineEdit *Text_Monto, *Text_Vuelto, *Text_Pagado;
    QLabel *Label_Monto;
    QFrame *Frame_Proveedores;
    QLineEdit *Text_BuscarProveedor, *Text_Proveedor;
    QTableView *Grid_Proveedores;
    QPushButton *Boton_Proveedor;
    QLabel *Image_CerrarProveedores;
    QFrame *Frame_Procedimientos;
    QLineEdit *Text_NuProcedimiento, *Text_BuscarProcedimiento;
    QTableView *Grid_Procedimientos;
    QTableView *Grid_PorCobrar;
    QLineEdit *Text_ModoBusqueda;
    QLineEdit *Text_Marca;

    // ---- window variables ----
    int NivelPrecio = 0;
    double PrecioLinea = 0;
    QString DescripcionLinea, CodigoLinea, GarantiaLinea, ExentoLinea, NombreProductoLinea;
    qint64 IdProductoLinea = 0;
    double ExistenciaLinea = 0, CostoLinea = 0, PorcentajeALinea = 0, PorcentajeBLinea = 0, PorcentajeCLinea = 0;
    int TipoProductoActual = 0;
    double PorcentajeIva = 0;
    double TasaDivisa = 0;
    int ModoVenta = 0;
    int BusquedaConResultado = 0;
    QString UltimoCodigoBusqueda;
    int FacturaCargada = 0;
    int ModoNotaCredito = 0;

    void Nuevo();
    void Limpiar();
    void Bloquear();
    void Debloquear();
    void LimpiarII();
    void Llenar_datagrip();
    void TOTALIZAR();

    // Procedures that no control of the window runs; they act on the hidden controls above.
    void PasarPorCobrar();
    void RegistrarComision();
    void EnfocarBusqueda();
    void MostrarCobro();
    void ElegirModoPago();
    void LlenarModosPago();
    void ModoPagoEnter(int &tecla);
    void ModoPagoSalir();
    void OcultarPanel();
    void MarcarModificar();
    void CargarProcedimiento();
    void ElegirProveedor();
    void CargarPorCobrar();
    void ActivarNotaCredito();
    void BorrarPagos();
    void CerrarProveedores();
    void CerrarProveedoresAbajo();
    void CerrarProveedoresArriba();
    void NuevaCotizacion();
    void MostrarMonto();
    void AgregarPago(int &tecla);
    void OcultarMonto();
    void BuscarProcedimientoNombre();
    void BuscarProcedimientoNumero();
    void BuscarProveedor();
    void ResaltarMarca();
    QString Impresora() const;
    void ImprimirLineas(QString &texto, qint32 &izquierda, qint32 &arriba, qint16 &columna);
    // The printer ImprimirLineas prints on; its job goes out when the window closes.
    impresion::Impresora *impresoraLineas() const { return m_impresora.get(); }

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void disenar();
    void conectar();
    void cargar();
    void buscarProducto();
    void enterBusqueda();
    void seguirEnter();
    void elegirProducto(const QModelIndex &i);
    void enterCodigo();
    void enterPrecio();
    void enterDescuento();
    void procesar();
    void cobrar();
    void enterCedula();
    void buscarClientes();
    void elegirCliente(const QModelIndex &i);
    void aceptar();
    void imprimir();
    void marcarNivel(QLabel *imagen);

    // the dormant panels
    void disenarPaneles();
    void conectarPaneles();
    void buscarClientesPorCobrar();
    void elegirClientePorCobrar(const QModelIndex &i);
    void enterPorCobrar(int i);
    void aceptarPorCobrar();
    void buscarCotizaciones(bool porCedula);
    void recuperarCotizacion(const QModelIndex &i);
    int numeroCotizacion() const;
    void buscarProcedimientos(bool porNombre);

    ModeloBusquedaCotizacion *m_busqueda;
    LectorAparte *m_lectorBusqueda; // the product search's reads, apart from the window
    bool m_enterPendiente = false; // Enter in the search box waiting for the list typed
    ModeloRecordset *m_lineas;
    ModeloRecordset *m_clientes;
    ModeloRecordset *m_clientes2, *m_cotizaciones, *m_procedimientos, *m_proveedores, *m_porCobrar;
    std::unique_ptr<impresion::Impresora> m_impresora;
    // ACEPTAR of the credit-invoice panel: one press at a time, and the invoice's key kept while the
    // server cannot say whether it was stored
    std::unique_ptr<CierreDocumento> m_cierrePorCobrar;
};
