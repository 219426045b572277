#pragma once

#include "core/datos/conexiones.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

// FACTURAR: the open sale of a window becomes an invoice, an order or a fiscal credit note.
//
// The window calls, in this order:
//   1. PreguntarCompletar(datos): asks every question the document needs (the invoice a credit note
//      returns, the note, the units of type-4 lines); nullopt when the credit-note answer is refused,
//      and then nothing is written.
//   2. CompletarVenta(datos, respuestas): writes the whole document in one transaction, takes its
//      number, moves stock, closes the recalled documents and deletes the session's work rows. On a
//      failure it rolls back, shows "No se pudo guardar el documento: " and the server's message, and
//      returns nullopt: the open sale is as it was and FACTURAR can be pressed again.
//   3. ImprimirDocumento(documento) (sales/impresion_venta.h), then the window starts the next sale.
namespace completar_venta {

// What the window holds when FACTURAR is pressed.
struct DatosCompletar {
    // session
    QString idUsuario;             // IdUsuario
    int tipoDocumentoUsuario = 0;  // 1 invoices, anything else orders
    int puedeCobrar = 0;           // 1 stores the payments
    int modoImpresion = 0;         // ModoFiscalUsuario
    int turno = 0;                 // TurnoActual
    // window
    int sesionVenta = 0;           // SesionVenta
    int numeroMostrado = 0;        // Label_NuFactura; the number a credit note of an order user carries
    bool notaCredito = false;      // ModoNotaCredito
    QDate fecha;                   // DTPicker2
    QDate fechaNotaCredito;        // DTPicker1
    QString letraCedula;           // Combo_CI
    QString numeroCedula;          // Text_Datos(0)
    QString nombre;                // Text_Datos(1)
    QString direccion;             // Text_Datos(2)
    QString telefonos;             // Text_Datos(3)
    QString modoPago;              // Combo_modo_de_pago
    bool retirarProducto = true;   // Check1 "Retirar Producto"
    // documents recalled into the sale
    bool facturaCargada = false;   // FacturaCargada
    bool facturaPorCobrar = false; // the recalled invoice is one on credit: the sale collects it
    int nuFacturaCargada = 0;      // NuFacturaCargada
    bool neCargada = false;        // NECargada
    int nuNECargada = 0;           // NuNECargada
    int nuPedidoCargado = 0;       // NuPedidoCargado

    // The session's part, from sesion().
    static DatosCompletar deLaSesion();
};

struct Pregunta {
    enum Tipo { FacturaADevolver, Nota, Unidades } tipo;
    QString texto;
    QString titulo;  // empty: the application title
    int idLinea = 0; // Unidades: temp_venta.id_tempventa
};

struct Respuestas {
    int facturaADevolver = 0;
    QString nota;
    QHash<int, double> unidades; // by temp_venta.id_tempventa; a line without an answer moves 0 units
};

// The questions the document needs, in the order they are asked.
QVector<Pregunta> PreguntasPendientes(const DatosCompletar &datos,
                                      const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// Asks them through dialogos. A credit-note answer that is 0, negative, empty or not a number shows
// "Debe ingresar un número de factura valido" and gives nullopt before any other question.
std::optional<Respuestas> PreguntarCompletar(const DatosCompletar &datos,
                                             const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

struct LineaDocumento {
    QString codigo;         // cod_producto
    QString descripcion;    // for a type-4 line with stock moved: "<units> UDS. de <descripcion> "
    QString descripcionCatalogo; // productos.descripcion as it stands (the ticket prints it without units)
    QString producto;       // nombre_producto
    QString unidad;         // tipo_unidad.unidad
    QString exento;         // "SI" / "NO"
    QString garantia;
    int tipo = 0;           // id_tipoproducto
    double cantidad = 0;
    double precio = 0;      // unit price net of IVA, local currency
    double unidades = 0;    // type 4: individual units moved
};

struct PagoDocumento {
    int idModoPago = 0;
    int divisa = 0;
    double monto = 0;       // local currency, as taken at the checkout
};

struct DocumentoCompletado {
    enum Tipo { Factura, Pedido, NotaCredito } tipo = Factura;
    int numero = 0;               // invoice or order number (what the lines carry)
    int modoImpresion = 0;
    int tipoDocumentoUsuario = 0;
    QString idUsuario;
    QDate fecha;
    QDate fechaNotaCredito;
    int facturaADevolver = 0;
    QString cedula;
    QString nombre;
    QString direccion;
    QString telefonos;
    QString modoPago;
    QString nota;
    QString condicion;            // "Contado"
    QString serialImpresora;      // configuracion.id_maquinafiscal
    bool igtf = false;
    double tasa = 0;
    double porcentajeIva = 0;
    double subtotal = 0;
    double iva = 0;
    double total = 0;
    double totalDivisa = 0;
    double baseImponible = 0;     // taxed lines
    double exento = 0;            // exempt lines
    QVector<LineaDocumento> lineas;
    QVector<PagoDocumento> pagos;
};

// Writes the document; throws ErrorBD after rolling back. For callers that report failures themselves.
DocumentoCompletado GuardarDocumento(const DatosCompletar &datos, const Respuestas &respuestas,
                                     const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The same, reporting a failure to the user.
std::optional<DocumentoCompletado> CompletarVenta(const DatosCompletar &datos, const Respuestas &respuestas,
                                                  const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
} // namespace completar_venta
