#pragma once

#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "documentos/venta_abierta.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

// The completion of an open sale as an invoice, an order or a fiscal credit note, in steps that any
// window calls with the lines and payments of its own sale (a shop window's session, a table):
//   1. PreguntarCompletar(datos, lineas): every question the document needs (the invoice a credit
//      note returns, the note, the units of type-4 lines); nullopt when the credit-note answer is
//      refused, and then nothing is written. ValidarImpresion (documentos/impresion_documento.h) goes
//      before it.
//   2. Completar(datos, respuestas, lineas, pagos, cerrarVenta): the whole document in one transaction
//      (number, customer, lines, stock, document row, payments, sales book, recalled documents) and
//      `cerrarVenta`, which removes the sale's own work rows inside the same transaction. A failure
//      rolls back, shows "No se pudo guardar el documento: " and the server's message, and gives
//      nullopt: the open sale is as it was and the cashier may press again.
//   3. ImprimirDocumento(documento) (documentos/impresion_documento.h), after the commit.
// A sales window runs them through CierreVenta (documentos/cierre_venta.h).
namespace completar {

// What the window holds when the document is asked for.
struct DatosCompletar {
    // session
    QString idUsuario; // IdUsuario
    int tipoDocumentoUsuario = 0; // 1 invoices, anything else orders
    int puedeCobrar = 0; // 1 stores the payments
    int modoImpresion = 0; // ModoFiscalUsuario
    int turno = 0; // TurnoActual
    // window
    int numeroMostrado = 0; // the number the window shows; a credit note of an order user carries it
    bool notaCredito = false; // ModoNotaCredito
    QDate fecha;
    QDate fechaNotaCredito;
    QString letraCedula;
    QString numeroCedula;
    QString nombre;
    QString direccion;
    QString telefonos;
    QString modoPago;
    bool retirarProducto = true; // "Retirar Producto"; false moves no stock (a table took it with each dish)
    // A restaurant table's document: its number, and the waiter's charge it prints (stored nowhere).
    int mesa = 0;
    std::optional<double> mesonero;
    // documents recalled into the sale
    bool facturaCargada = false;
    bool facturaPorCobrar = false; // the recalled invoice is one on credit: the sale collects it
    int nuFacturaCargada = 0;
    bool neCargada = false;
    int nuNECargada = 0;
    int nuPedidoCargado = 0;
    // The document's key (clave_documento), made before the press writes anything; empty: one is made
    // for each attempt.
    QString clave;
    // The configuration as the sale read it (ConfiguracionDeVenta), which every step of the document
    // takes; null: each step reads the row as it is now.
    std::shared_ptr<const DatosConfiguracion> configuracion;
    // The IVA percentage the sale's lines were priced and shown at; nullopt: the document's own.
    std::optional<double> porIvaVenta;

    // The session's part, from sesion(), dated today.
    static DatosCompletar deLaSesion();
};

// The configuration a step of the document works with: the sale's copy, or the row read now on `conexion`.
DatosConfiguracion ConfiguracionDe(const DatosCompletar &datos,
                                   const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The IVA percentage the document is charged at: that of the document the sale recalled (a delivery
// note, an order, an invoice on credit), which was charged at it, else the configuration's.
double IvaDelDocumento(const DatosCompletar &datos, const DatosConfiguracion &config,
                       const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

struct Pregunta {
    enum Tipo { FacturaADevolver, Nota, Unidades } tipo;
    QString texto;
    QString titulo; // empty: the application title
    qint64 idLinea = 0; // Unidades: LineaVenta::id
};

struct Respuestas {
    QString facturaADevolver; // its digits, as the fiscal printer is sent them
    QString nota;
    QHash<qint64, double> unidades; // by LineaVenta::id; a line without an answer moves 0 units
};

// The units of every type-4 line whose stock the document takes, one question per line.
QVector<Pregunta> PreguntasDeUnidades(const DatosCompletar &datos, const QVector<LineaVenta> &lineas);
// Asks the questions through dialogos, in order. The units question reads the whole answer as a whole
// number of units: empty or cancelled is 0, anything else that does not read is asked again.
Respuestas Preguntar(const QVector<Pregunta> &preguntas);

// The questions the document needs, in the order they are asked.
QVector<Pregunta> PreguntasPendientes(const DatosCompletar &datos, const QVector<LineaVenta> &lineas,
                                      const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// Asks them through dialogos. A credit-note answer that is 0, negative, empty or not a number shows
// "Debe ingresar un número de factura valido" and gives nullopt before any other question; a table's
// credit note takes the invoice number as typed (PedirFacturaADevolverComoSeEscribe).
std::optional<Respuestas> PreguntarCompletar(const DatosCompletar &datos, const QVector<LineaVenta> &lineas,
                                             const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// A line as the document stored it: the sale's line, its price in cents, and for a type-4 line with
// stock moved the description "<units> UDS. de <descripcion> " and the units moved.
struct LineaDocumento : LineaVenta {
    QString descripcionCatalogo; // productos.descripcion as it stands (the ticket prints it without units)
    double unidades = 0; // type 4: individual units moved
};

// The description a type-4 line carries once its individual units are counted.
QString DescripcionConUnidades(double unidades, const QString &descripcion);

struct PagoDocumento {
    int idModoPago = 0;
    int divisa = 0;
    double monto = 0; // local currency, as taken at the checkout
    bool anticipo = false; // taken by the recalled document it came with (PagoVenta::anticipo)
    double igtf = 0; // the IGTF it paid, local currency (PagoVenta::igtf)
};

struct DocumentoCompletado {
    enum Tipo { Factura, Pedido, NotaCredito } tipo = Factura;
    QString clave; // the key it was stored under (clave_documento)
    int numero = 0; // invoice, order or credit-note number (what the lines carry)
    int modoImpresion = 0;
    int tipoDocumentoUsuario = 0;
    QString idUsuario;
    QDate fecha;
    QDate fechaNotaCredito;
    QString facturaADevolver;
    QString cedula;
    QString nombre;
    QString direccion;
    QString telefonos;
    QString modoPago;
    QString nota;
    QString condicion; // "Contado"
    QString serialImpresora; // configuracion.id_maquinafiscal
    bool igtf = false;
    double tasa = 0;
    double porcentajeIva = 0;
    double subtotal = 0;
    double iva = 0;
    double total = 0;
    double totalDivisa = 0;
    double baseImponible = 0; // taxed lines
    double exento = 0; // exempt lines
    int mesa = 0; // the restaurant table it closed (0: a shop sale)
    std::optional<double> mesonero; // the waiter's charge printed with a table's document
    // an invoice of a recalled order the fiscal printer already issued an invoice for: the sale is on
    // the fiscal record once, so this one is not sent to it
    bool pedidoImpresoFiscal = false;
    QVector<LineaDocumento> lineas;
    QVector<PagoDocumento> pagos;
};

// Runs inside the document's transaction, on its connection, after everything else is written: the
// sale's own work rows go with the document (both stay, or neither).
using CerrarVenta = std::function<void(const QString &conexion)>;

// The lines step of a document that takes goods, inside its transaction: each line's price in cents,
// the units of a type-4 line whose stock is taken, the `ventas` and `ventas_productos` rows (both carry
// the document's kind), and every stock move at once (rows in product order). A `ventas` row's desci is 1
// when the line's stock left with the document: taken here, or by a table's dish when it was ordered.
struct PasoLineas {
    int numero = 0; // nu_factura of the rows
    int idTpv = 0; // id_tpv of the rows (codigos::documento)
    int nuPedido = 0;
    double tasa = 0; // ventas.montodivisa
    bool escribirLineas = true;
    bool moverStock = true;
    // A credit note gives the stock back, and its rows carry the quantities negative: the day's figures
    // are what was sold less what was given back. Its stock rows are written only when stock moves.
    bool devolver = false;
    double porIva = 0; // ventas.por_iva: the document's IVA percentage, which the reports take
    // A credit note: the units of each line (by position) whose stock comes back, as its invoice's
    // record allows (devoluciones::Registrar); empty, each line's quantity.
    QVector<double> repuestas = {};
    QString clave = {}; // the document's key (clave_documento), which every row carries
};
struct LineasEscritas {
    QVector<LineaDocumento> lineas;
    dinero::Monto gravada; // the amounts of the taxed lines
    dinero::Monto exenta;
};
LineasEscritas EscribirLineas(const DatosCompletar &datos, const Respuestas &respuestas, const QVector<LineaVenta> &lineas,
                              const PasoLineas &paso, const QString &conexion);

// What a sale's document must be before anything of it is stored; throws ErrorBD saying what is wrong.
// It holds at least one line; no line of a sale is below 0 (a credit note gives back, so its lines are
// exempt); and a shop sale's payments (`pagado`, local money) do not pass what its lines add up to
// (`total`): the checkout keeps no more than was due, so more paid than the lines hold means the lines
// and the payments were taken from different sales. A recalled note's, order's or invoice on credit's
// payments are what it was paid, at today's rate, which may pass the lines' stored prices. A table's payments may reach its lines and the
// waiter's charge, no further.
void ExigirCuadre(const DatosCompletar &datos, const QVector<LineaVenta> &lineas, double total, double pagado);

// Writes the document; throws ErrorBD after rolling back. For callers that report failures themselves.
// When the link drops on the way, the document's key tells whether it was kept: kept, and the document
// is returned as stored; not known, and clave_documento::Incierto<DocumentoCompletado> is thrown.
DocumentoCompletado GuardarDocumento(const DatosCompletar &datos, const Respuestas &respuestas, const QVector<LineaVenta> &lineas,
                                     const QVector<PagoVenta> &pagos, const CerrarVenta &cerrarVenta,
                                     const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The same, run again after a lock conflict and reporting a failure to the user. An end the server could
// not yet tell (clave_documento::Incierto) is not a failure: it reaches the caller, who keeps the key.
// `siSeNiega` runs, in a transaction of its own, when a credit note is refused for what its invoice sold
// (devoluciones::kCodigo), before the cashier is told.
std::optional<DocumentoCompletado> Completar(const DatosCompletar &datos, const Respuestas &respuestas,
                                             const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos,
                                             const CerrarVenta &cerrarVenta,
                                             const QString &conexion = QString::fromLatin1(conexiones::cnLocal),
                                             const CerrarVenta &siSeNiega = {});
// What the sale of a credit note refused for what its invoice sold leaves undone: `siSeNiega` in a
// transaction of its own (nothing when empty). A failure of it is noted and told, never thrown: the
// refusal is what the cashier must hear.
void DeshacerNegada(const CerrarVenta &siSeNiega, const QString &conexion);
} // namespace completar
