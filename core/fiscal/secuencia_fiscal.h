#pragma once

#include "core/fiscal/modulo_fiscal.h"
#include "platform/fiscal/reporte_estado.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// An invoice or a credit note on the fiscal printer: the command sequence built from a plain document,
// then sent on the fiscal port. Build it before the document is stored (a value the printer cannot take
// is refused here, not half-way through printing) and send it once the document is stored.

struct ClienteFiscal {
    QString nombre;
    QString cedula;
    QString direccion;
    QString telefonos;
};

struct LineaFiscal {
    QString exento; // productos.exento: taxed only when "NO" (dinero::Gravado)
    double precio = 0; // unit price net of IVA, local currency
    double cantidad = 0;
    QString descripcion;
};

// One payment row of the sale, local currency.
struct PagoFiscal {
    int idModoPago = 0;
    double monto = 0;
    // money a recalled document took before (a note's, an order's)
    bool anticipo = false;
    // the IGTF such money paid when it was taken: the receipt declares it as foreign currency, so the
    // printer records the IGTF the shop collected on it; money taken without IGTF goes as local money
    double igtf = 0;
};

struct DocumentoFiscal {
    bool notaCredito = false;
    ClienteFiscal cliente;
    QString modoPago; // invoice: the payment mode shown in the checkout
    QString facturaDevuelta; // credit note: the invoice it returns, as its digits are sent
    QString serialImpresora; // credit note: the serial of the printer that issued that invoice
    QDate fechaNotaCredito; // credit note
    QList<LineaFiscal> lineas;
    QList<PagoFiscal> pagos;
    bool igtf = false; // the tax on payments in foreign currency is charged
    // A restaurant table's document: the waiter's charge as an exempt item after the lines, the
    // subtotal ("3") before the payments when the IGTF is charged, and the credit note's date in the
    // form its printers were set up with.
    std::optional<double> mesonero;
    bool subtotalAntesDePagos = false;
    QString formatoFechaNotaCredito; // empty: the regional short date
};

// One command with the trace written before and after it.
struct PasoFiscal {
    QString comando;
    QStringList trazaAntes;
    QStringList trazaDespues;
    bool trazaResultado = false; // payments: the printer's answer goes to the trace after the command
    bool cierre = false; // "199"
};

// The number fields: the value with two decimals (a quantity with three), digits only, zeros in front to
// the field's width. nullopt for a negative value or one with more digits
// than the field holds (the printer would read the following field's digits into it).
[[nodiscard]] std::optional<QString> CampoPrecio(double valor); // 10 digits
[[nodiscard]] std::optional<QString> CampoCantidad(double valor); // 8 digits
[[nodiscard]] std::optional<QString> CampoMonto(double valor); // 12 digits

// The printer's payment code of a payment mode.
QString CodigoPagoFiscal(int idModoPago, bool igtf);

// The document's commands in order; nullopt, with the reason, when a number does not fit its field.
std::optional<QList<PasoFiscal>> ArmarSecuenciaFiscal(const DocumentoFiscal &documento, QString *error = nullptr);
QStringList ComandosDe(const QList<PasoFiscal> &pasos);

struct EnvioFiscal {
    bool impreso = false; // the printer issued the document
    QList<ComandoEnviado> enviados; // every command sent, in order
    std::optional<ComandoEnviado> rechazado; // the command refused, after which nothing more was sent
    std::optional<ComandoEnviado> incierto; // the command the printer may or may not have taken; nothing after it
    bool documentoAbierto = false; // the printer was left holding an open document
    // A document an earlier job left open on the printer: nothing of this one was sent.
    std::optional<fiscal::ReporteEstado> documentoPrevio;
    // The document was open and then was neither open nor issued: the printer dropped it.
    bool anulado = false;
    // Every command was taken but the printer's state, read afterwards, could not tell it issued the document.
    bool sinConfirmar = false;
    // The open document, as the printer told it after a failure (when it could).
    std::optional<fiscal::ReporteEstado> estadoFinal;
    QString motivoPuerto; // why the port did not open, when it did not
    QString revisarLinea; // what to check on the serial line when the printer answers nothing
    // The printer did not answer the status request before the document (its error word): nothing was sent.
    std::optional<std::int32_t> sinRespuesta;
    // Every command was taken, but the document the printer issued is not the one sent: another number
    // (the one sent was annulled, and a later line opened a new one) or fewer lines. What was sent, and
    // what the paper holds.
    std::optional<fiscal::DocumentoTerminado> esperado, emitido;
    // Report lines of a non-fiscal document sent again after their answer was lost: the paper may hold
    // them twice. Nothing fiscal rests on them.
    QStringList repetidas;
    // A non-fiscal document stopped half-way was ended with its last command, so the printer is free.
    bool noFiscalTerminado = false;
    // A non-fiscal document stopped half-way could not be ended (the printer went silent or ran out of
    // paper): the printer holds it, or may, until the next document ends it first.
    bool noFiscalPendiente = false;
    bool sinPapel = false; // the printer said it has no paper
    // A non-fiscal document an earlier report could not end was ended before this document.
    bool noFiscalPrevioTerminado = false;
    // The caller's note before the first command could not be written: nothing was sent.
    QString sinAnotar;

    // A sentence for the user when the document was not printed (empty when it was), saying what the
    // printer's answers and state established.
    QString motivo() const;
    // Something the user should know about a document that was printed: empty when there is nothing.
    QString aviso() const;
};

// The command that ends a non-fiscal document.
QString ComandoFinNoFiscal();

// The document the printer holds open, for the cashier: "la factura N° 1, 3 líneas"; a non-fiscal one by
// its name alone (its lines are not items, the printer does not count them).
QString DocumentoAbierto(const fiscal::ReporteEstado &r);

// Before a document or a report: a non-fiscal document an earlier report could not end holds nothing
// fiscal, and would refuse everything sent after it, so it is ended. estado is the printer's state
// report (the status word alone when none could be read); it is read again when "810" was sent. True when
// the printer took it.
bool TerminarNoFiscalPendiente(std::optional<fiscal::ReporteEstado> &estado, std::int32_t &status);

// Opens the port, sends the commands, closes the port. A printer that does not answer gets nothing, and
// a document it still holds open from an earlier job is not printed over: nothing is sent and the user
// is told which. Sending stops at the first command the printer refuses or may not have taken, so it
// never issues a document missing lines or payments nor a line twice; a closing "199" refused after a
// payment already closed the document is no failure. A report line of a non-fiscal document whose
// answer was lost is sent again, and a non-fiscal document that stops half-way is ended, at once when the
// printer can take it, else before the next document: it never blocks the printer. The document counts as printed only when the printer's state report, read after
// it, shows it issued with the next number of its kind and every line sent. avance, when given, is told
// each command before it goes (index, count).
// antesDelPrimero, when given, is told the printer's state as read before the document (nullopt when it
// could not be read) right before the first command goes; when it answers a reason, nothing is sent.
using AntesDelPrimero = std::function<QString(const std::optional<fiscal::ReporteEstado> &antes)>;
EnvioFiscal EnviarSecuenciaFiscal(const QList<PasoFiscal> &pasos, const std::function<void(int, int)> &avance = {},
                                  const std::optional<QString> &puerto = std::nullopt,
                                  const AntesDelPrimero &antesDelPrimero = {});

// The printer's state report on `puerto`, the port opened and closed around it; nullopt when the printer
// does not answer or its report cannot be read.
std::optional<fiscal::ReporteEstado> LeerEstadoImpresora(const QString &puerto);

// The fiscal kind a document's commands open (an invoice, a credit note, a non-fiscal document), and how
// many item lines they send; nullopt when they open none.
struct FormaDocumento {
    fiscal::TipoDocumento tipo = fiscal::TipoDocumento::Factura;
    int lineas = 0;
};
std::optional<FormaDocumento> FormaDe(const QList<PasoFiscal> &pasos);

// The printer's state report ("S1") on the open port; nullopt when it cannot be read.
std::optional<fiscal::ReporteEstado> LeerReporteEstadoFiscal();

// The credit note's question: the number of the invoice to return. nullopt, after the message
// "Debe ingresar un número de factura valido", when the answer is no invoice number.
std::optional<qint64> PedirFacturaADevolver();
// The same question for a restaurant table's credit note, whose printer takes the invoice number
// exactly as the cashier typed it ("0042" stays "0042"): the answer once it is checked to be digits
// alone (blanks around it aside). An empty or cancelled answer, or one that is not digits, ends the
// note without a word; digits that make 0 say "Debe ingresar un número de factura valido" first.
[[nodiscard]] std::optional<QString> PedirFacturaADevolverComoSeEscribe();
