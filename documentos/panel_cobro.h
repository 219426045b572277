#pragma once

#include "documentos/controlador_venta.h"
#include "documentos/pagos.h"

#include <QGroupBox>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDate;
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
//
// The controls are the panel's own: a window talks to it in the sale's terms below. They keep the
// names the windows' designs gave them as object names, which the style sheets and the tests find
// them by.
class PanelCobro : public QGroupBox
{
    Q_OBJECT
public:
    struct Opciones {
        // the phones box of a customer found: home " / " mobile, or the home phone alone
        bool telefonosCompletos = true;
        // the document's date shown beside the credit note's (a table's documents take today's)
        bool conFecha = true;
        // a seller's name may be typed as well as picked, and is found only as written
        bool vendedorEscrito = false;
        // FACTURAR's caption once credit-note mode is switched off
        std::function<QString()> textoAceptar;
    };
    PanelCobro(ControladorVenta &venta, const Opciones &opciones, QWidget *padre);

    // The controls the two windows' designs name apart. The panel starts with the shop's names; a
    // window with other names gives them here. Only the object names change.
    enum class Control { DatosCliente, NotaEntrega, Cerrar, AceptarBanco, AceptarZelle, Clientes, Vendedor, CerrarVendedor };
    void nombrar(Control control, const QString &nombre);

    // Where a window puts what only it has: beside the customer's images, beside the date and the
    // credit-note date, beside NE (at `posicion`, or last), and in a column to the right of everything.
    enum class Lugar { Imagenes, Documento, Botones, Derecha };
    void colocar(Lugar lugar, QWidget *control, int posicion = -1);
    // The document buttons, for the window to dress and for the closing sequence to hold while a
    // document is stored; what they do is told by the signals below.
    QPushButton *botonFacturar() const { return m_facturar; }
    QPushButton *botonNotaEntrega() const { return m_notaEntrega; }
    QPushButton *botonCerrar() const { return m_cerrar; }

    // ---- the sale ----
    // The tiles captioned: up to eight denominations and eight payment modes.
    void cargarMosaicos();
    // The date of the documents and of a credit note.
    void fijarFecha(const QDate &fecha);
    QDate fecha() const;
    // Shows the frame with the sale's amount due, as its totals show it.
    void abrir();
    // The boxes a new sale starts without: customer, bank and Zelle, the amounts, credit-note date.
    void limpiar();
    // The customer boxes, the mode and the amount: locked after a document, open for the next sale.
    void habilitar(bool habilitados);
    // A document was stored: credit-note mode off, nothing can be issued and no amount is typed
    // until the next sale is paid.
    void terminarDocumento();
    // Credit-note mode off, its date and the IGTF out of sight.
    void reiniciarDocumento();
    // FACTURAR and NE as the payments or the document in hand allow them (what is not said stays).
    void fijarBotones(const pagos::EstadoBotones &botones);
    void fijarTextoFacturar(const QString &texto);
    void fijarTextoNotaEntrega(const QString &texto);
    // The credit-note switch: offered only where the fiscal printer and the user's level allow it.
    void ofrecerNotaCredito(bool ofrecer);
    bool notaCredito() const { return m_modoNotaCredito == 1; }
    // The IGTF frame in sight (a table shows it from the start).
    void mostrarIgtf(bool mostrar);
    // Credit-note mode on, once the cashier confirms; its date is asked for. (A double click on its
    // image puts it off.)
    void activarNotaCredito();

    // The customer as typed, or put there by a recalled document.
    struct Cliente {
        QString letra, numero, nombre, direccion, telefonos;
    };
    Cliente cliente() const;
    void mostrarCliente(const Cliente &c);
    // The customer of the typed key: found, its boxes filled and the amount next; otherwise the name,
    // its text selected when `seleccionar`.
    void buscarCliente(bool seleccionar = false);
    // The customer of the search's row `fila`, read now and put in the boxes.
    void elegirCliente(int fila);
    // The customer, the payment mode and the credit note's date as the boxes hold them.
    void llenarDatos(completar::DatosCompletar &d) const;

    // ---- the payments ----
    // `leer` false: the sale's payments are known gone (a document took them in its transaction), and the
    // grid empties without asking the server.
    void llenarPagos(bool leer = true);
    // The amount typed taken as a payment in the mode shown.
    void tomarPago();
    // The amount due, and FACTURAR, NE and what remains while something was paid, after the sale's
    // lines changed.
    void recalcular();
    // Drops every payment of the sale session and every figure they made.
    void borrarPagos();
    // The amounts of the payments shown again, when the payments were dropped without a figure.
    void mostrarRestante();
    // What is paid and still due, and the IGTF, of payments the sale brought with it (a recalled note's).
    void mostrarSaldo(const pagos::Saldo &saldo);

    // ---- the boxes an on-screen keypad types into ----
    enum class Campo { Cedula, Nombre, Direccion, Telefonos, Monto };
    void teclear(Campo campo, const QString &texto);
    void borrarUltimo(Campo campo);
    void vaciar(Campo campo);
    // The focus to the box, while it takes input.
    void enfocar(Campo campo);

    // ---- the seller frame (a window that offers it says what its "Aceptar" does) ----
    void abrirVendedor(const QRect &donde = {});
    void cerrarVendedor();
    // The names offered, read when the list is opened.
    void fijarVendedores(const std::function<QStringList()> &nombres);
    QString vendedorElegido() const;

Q_SIGNALS:
    // a payment was taken (its figures shown), or the payments were dropped
    void pagosCambiados();
    void facturarPulsado();
    void notaEntregaPulsada();
    void cerrarPulsado();
    // the seller image, and the seller frame's "Aceptar"
    void vendedorPedido();
    void vendedorAceptado();
    // a box an on-screen keypad types into took the focus
    void campoEnfocado(Campo campo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // construir() places the blocks below, each in its turn (the order is the Tab order)
    void construir();
    void construirCliente(QVBoxLayout *columna);
    void construirBusquedaClientes();
    void construirVendedor();
    void construirModos(QVBoxLayout *columna);
    QFrame *construirMosaico(const char *nombreMarco, QLabel **tiles, const char *nombre, int porFila);
    void construirMontos(QVBoxLayout *columna);
    void construirIgtf(QVBoxLayout *columna);
    // The IGTF frame with what the payments paid of it, while it is charged.
    void mostrarIgtfPagado(const pagos::Saldo &s);
    void construirPagos(QVBoxLayout *columna);
    void construirTransferencia();
    void construirDocumento(QVBoxLayout *columna);
    void construirBotones(QVBoxLayout *columna);
    void conectar();
    QLineEdit *cajaDe(Campo campo) const;
    void mostrarModo(const QString &modo);
    void elegirModo(int tile);
    void elegirBillete(int tile);
    void elegirModoLista();
    void registrarPago(const QString &monto, bool denominacion);
    void desactivarNotaCredito();
    void abrirPanelTransferencia(bool conBanco);
    // "MONTO" and "MONTO EN DIVISAS": the sale's total in both currencies, the figures its totals show.
    void mostrarDebido();
    void abrirBusquedaClientes();
    void vistaPreviaMonto();

    ControladorVenta &m_venta;
    Opciones m_opciones;

    // the customer
    QComboBox *m_letra;
    QLineEdit *m_datosCliente[4]; // key number, name, address, phones
    QToolButton *m_imagenClientes, *m_imagenVendedor, *m_imagenNotaCredito;
    QGroupBox *m_busquedaClientes;
    QComboBox *m_buscarPor;
    QLineEdit *m_palabraClave;
    QTableView *m_rejaClientes;
    QPushButton *m_cerrarBusqueda;
    ModeloRecordset *m_modeloClientes;
    // the seller
    QGroupBox *m_marcoVendedor;
    QComboBox *m_vendedores;
    QPushButton *m_aceptarVendedor, *m_cerrarVendedor;
    // the amount due, the payment modes and the amounts
    QLineEdit *m_monto, *m_montoDivisas;
    QComboBox *m_modoPago;
    QFrame *m_marcoModos, *m_marcoBilletes;
    QLabel *m_modos[8], *m_billetes[8];
    QLineEdit *m_pago, *m_vuelto, *m_pagado, *m_restanteCaja, *m_restanteDivisa;
    QLabel *m_vistaPrevia, *m_vueltoDivisa;
    QFrame *m_marcoIgtf;
    QLineEdit *m_igtf, *m_totalConIgtf;
    QTableView *m_rejaPagos;
    QToolButton *m_imagenBorrarPagos;
    ModeloRecordset *m_modeloPagos;
    // bank and reference, or Zelle, over the tiles while a payment asks for them
    QFrame *m_marcoTransferencia;
    QGroupBox *m_marcoBanco, *m_marcoZelle;
    QComboBox *m_banco;
    QLineEdit *m_referencia, *m_zelle[2];
    QPushButton *m_aceptarBanco, *m_aceptarZelle;
    // the document
    QDateEdit *m_fecha;
    QFrame *m_marcoFechaNC;
    QLabel *m_etiquetaFechaNC;
    QDateEdit *m_fechaNC;
    QPushButton *m_cerrarFechaNC;
    QPushButton *m_facturar, *m_notaEntrega, *m_cerrar;
    ClicYDobleClic *m_clicNotaCredito; // on with a click, off with a double click
    QHBoxLayout *m_filaImagenes, *m_filaDocumento, *m_filaBotones;
    QVBoxLayout *m_columnaDerecha;

    int m_modoNotaCredito = 0;
    bool m_aceptarAntesNC = false; // FACTURAR's state when the credit-note mode was switched on
};
