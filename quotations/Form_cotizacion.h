#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ModeloRecordset;
class ModeloBusquedaCotizacion;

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

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void disenar();
    void conectar();
    void cargar();
    void buscarProducto();
    void enterBusqueda();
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

    ModeloBusquedaCotizacion *m_busqueda;
    ModeloRecordset *m_lineas;
    ModeloRecordset *m_clientes;
};
