#pragma once

#include "documentos/controlador_venta.h"
#include "documentos/pagos.h"

#include <QGroupBox>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class ClicYDobleClic;
class FiltroCampos;
class ModeloRecordset;

// "Datos del Cliente": the checkout of a sales window, the same frame in the shop and at a table. It
// takes the customer (typed, or picked from the search), the payments in their modes and currencies
// with the change, what remains and the IGTF, and switches credit-note mode; the payments go through
// the window's sales controller. The window places the frame, adds its own switches and buttons to the
// rows left for them, and stores the document when FACTURAR or NE is pressed.
class PanelCobro : public QGroupBox
{
    Q_OBJECT
public:
    // The names a window gives the controls it named apart from the other window.
    struct Nombres {
        const char *datos = "Text_Datos";       // the customer boxes, an array
        const char *notaEntrega = "Command7";   // NE
        const char *cerrar = "Command6";        // the frame's "X"
        const char *aceptarBanco = "Command1";  // the bank panel's "Aceptar"
        const char *aceptarZelle = "Command4";  // the Zelle panel's "Aceptar"
        const char *clientes = "Image1";        // the customer search
        const char *vendedor = "Image7";        // the seller frame
        const char *cerrarVendedor = "Command15";
    };
    struct Opciones {
        // the phones box of a customer found: home " / " mobile, or the home phone alone
        bool telefonosCompletos = true;
        // the amount box takes digits, "," and "-" only
        bool montoSoloNumerosSigno = false;
        // FACTURAR's caption once credit-note mode is switched off
        std::function<QString()> textoAceptar;
    };
    PanelCobro(ControladorVenta &venta, const Nombres &nombres, const Opciones &opciones, QWidget *padre);

    // ---- controls ----
    // the customer
    QComboBox *Combo_CI;
    QLineEdit *Text_Datos[4];
    QToolButton *imagenClientes, *imagenVendedor, *Image_NC;
    QGroupBox *Frame_BusquedaCliente;
    QComboBox *BuscarPor;
    QLineEdit *Palabra;
    QTableView *RejaConsulta;
    QPushButton *Atras;
    ModeloRecordset *modeloClientes;
    // the seller frame: the window says what its "Aceptar" does
    QGroupBox *Frame_Vendedor;
    QComboBox *Combo_Usuario;
    QPushButton *Command14, *cerrarVendedor;
    // the amount due, the payment modes and the amounts
    QLineEdit *Tex_mt, *Text_ValorF;
    QComboBox *Combo_modo_de_pago;
    QFrame *Frame_MediosPagos, *Frame_Monedas;
    QLabel *Label_MedioPago[8], *Label_Monedas[8];
    QLineEdit *Text_efectivo, *Text_vuelto, *Text_EfectivoFinal, *Text6, *Text7;
    QLabel *Label_tooltip, *Label_Vueltodivisa;
    QFrame *Frame_IGTF;
    QLineEdit *Text8, *Text9;
    QTableView *DataGrid3;
    QToolButton *Image2;
    ModeloRecordset *modeloPagos;
    // bank and reference, or Zelle, over the tiles while a payment asks for them
    QFrame *Frame_DatosTransferecnia;
    QGroupBox *Frame1, *Frame2;
    QComboBox *Combo_Bancos;
    QLineEdit *Text_Nu_Refencia, *Text_Zelle[2];
    QPushButton *aceptarBanco, *aceptarZelle;
    // the document
    QDateEdit *DTPicker2;
    QFrame *Frame_FNC;
    QLabel *Label_NC;
    QDateEdit *DTPicker1;
    QPushButton *Command20;
    QPushButton *boton_aceptar, *botonNotaEntrega, *botonCerrar;
    ClicYDobleClic *clicNotaCredito; // Image_NC: on with a click, off with a double click

    // Where a window puts what only it has: beside the customer's images, beside the date and the
    // credit-note date, beside NE, and in a column to the right of everything.
    QHBoxLayout *filaImagenes, *filaDocumento, *filaBotones;
    QVBoxLayout *columnaDerecha;

    int ModoNotaCredito = 0;

    // ---- what the window calls ----
    // The tiles captioned: up to eight denominations and eight payment modes.
    void cargarMosaicos();
    // Shows the frame with the amount due of the sale as the totals show it (`totalMostrado`).
    void abrir(const QString &totalMostrado);
    // The boxes a new sale starts without: customer, bank and Zelle, the amounts, credit-note date.
    void limpiar();
    // The customer boxes, the mode and the amount: locked after a document, open for the next sale.
    void habilitar(bool habilitados);
    // The customer, the payment mode and the credit note's date as the boxes hold them.
    void llenarDatos(completar::DatosCompletar &d) const;
    void llenarPagos();
    // FACTURAR, NE and what remains, after the sale's lines changed: only while something was paid.
    void recalcular();
    // Drops every payment of the sale session and every figure they made.
    void borrarPagos();
    // The amounts of the payments shown again, when the payments were dropped without a figure.
    void mostrarRestante();
    // What is paid and still due, and the IGTF, of payments the sale brought with it (a recalled note's).
    void mostrarSaldo(const pagos::Saldo &saldo);
    // The mode shown: the combo's text and the highlighted tile always name the same mode.
    void mostrarModo(const QString &modo);
    double restante() const { return m_restante; }

    // ---- handlers that windows and tests call as a cashier would ----
    void registrarPago(const QString &monto, bool denominacion);
    void Text_efectivo_Enter();
    void Label_MedioPago_Click(int tile);
    void Label_Monedas_Click(int tile);
    void Combo_modo_de_pago_Click();
    void abrirPanelTransferencia(bool conBanco);
    // The customer of the typed key: found, its boxes filled and the amount next; otherwise the name,
    // its text selected when `seleccionar`.
    void buscarCliente(bool seleccionar = false);
    void abrirBusquedaClientes();
    void elegirCliente(int fila);
    void abrirVendedor();
    void Image_NC_Click();
    void Image_NC_DblClick();

Q_SIGNALS:
    // a payment was taken (its figures shown), or the payments were dropped
    void pagosCambiados();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir(const Nombres &nombres);
    void conectar();
    void mostrarCliente(const QString &letra, const QString &numero, const QString &nombre, const QString &direccion,
                        const QString &telefonos);
    void vistaPreviaMonto();

    ControladorVenta &m_venta;
    Opciones m_opciones;
    double m_restante = 0;        // "Restante en ": what is still to pay once a payment is taken
    bool m_aceptarAntesNC = false; // FACTURAR's state when the credit-note mode was switched on
};
