#pragma once

#include "core/datos/conexiones.h"
#include "core/reportes/rpt_facturas.h"
#include "documentos/completar.h"
#include "platform/impresion/renglones.h"

#include <QStringList>
#include <QTime>
#include <optional>

// The delivery note ("NOTA DE ENTREGA") and the receipt of a payment ("Recibo de Pago") over an open
// sale. Both take their questions first (the report currency of a note, the units of type-4 lines),
// write in one transaction under a number their counter takes inside it, close the sale's work rows in
// the same transaction, and print after the commit:
//   PreguntasDeUnidades -> Completar / CompletarRecibo -> Imprimir / ImprimirRecibo.
namespace nota_entrega {

inline const QString kTituloNota = QStringLiteral("NOTA DE ENTREGA");
inline const QString kPreguntaMoneda = QStringLiteral("¿Desea usar la moneda nacional?");

// What a stored note or receipt prints: its figures in local money unless said otherwise.
struct Documento {
    int numero = 0; // the note's number, or the receipt's
    int numeroNota = 0; // receipt: the delivery-note number its payments carry, its own
    int modoImpresion = 0;
    int tipoDocumentoUsuario = 0;
    QDate fecha;
    QString cedula;
    QString nombre;
    QString direccion;
    QString telefonos;
    double tasa = 0;
    double porcentajeIva = 0;
    double subtotal = 0;
    double iva = 0;
    double total = 0;
    double baseImponible = 0; // taxed lines
    double exento = 0; // exempt lines
    double pagado = 0; // the payments stored (0 for a user who records none)
    QString modoPago; // the last payment's mode, "Contado" without one
    bool monedaNacional = true; // note: the report's prices and amount paid stay in local money
    QVector<completar::LineaDocumento> lineas;
};

// Writes the delivery note: customer, lines and stock (unless an invoice was recalled), its head in
// foreign currency, the payments and deposits of a user who records them, the prepayment when they fall
// short of the total (a shop's note and a table's alike), and the recalled invoice on credit collected.
// A note whose payments cover its total is stored collected (id_cobrado 1): no collection or recall
// offers it again. Throws ErrorBD after rolling back (a rate of 0 or less is refused before anything is
// written). A link lost on the way is settled by the note's key, as completar::GuardarDocumento does.
Documento Guardar(const completar::DatosCompletar &datos, const completar::Respuestas &respuestas,
                  const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos, bool monedaNacional,
                  const completar::CerrarVenta &cerrarVenta, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The same, run again after a lock conflict; a failure is shown to the cashier and gives nullopt, while
// clave_documento::Incierto<Documento> reaches the caller.
std::optional<Documento> Completar(const completar::DatosCompletar &datos, const completar::Respuestas &respuestas,
                                   const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos, bool monedaNacional,
                                   const completar::CerrarVenta &cerrarVenta,
                                   const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The receipt: customer, payments and deposits, the instalment when they fall short of the sale's
// total, and the receipt's number from its counter. The payments are kept under a delivery-note number
// the note counter gives it in the same transaction, so no later note (of another customer, perhaps)
// carries them as its own. No lines, head or stock are written; the receipt's key goes in a row of its
// own (clave_documento::Anotar). Throws ErrorBD after rolling back; a link lost on the way is settled by
// the key, as for the note.
Documento GuardarRecibo(const completar::DatosCompletar &datos, const completar::Respuestas &respuestas,
                        const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos,
                        const completar::CerrarVenta &cerrarVenta,
                        const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
std::optional<Documento> CompletarRecibo(const completar::DatosCompletar &datos, const completar::Respuestas &respuestas,
                                         const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos,
                                         const completar::CerrarVenta &cerrarVenta,
                                         const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The staging rows of report 8 (note) and 29 (receipt), one per line. With `conTotales` every row
// carries the document's totals, the payment mode and the amount paid; without, each row the IVA so far
// and no totals, as a note printed in no other way leaves them.
QVector<FilaRptFacturas> Filas(const Documento &documento, bool conTotales);
// The ticket "NOTA DE PEDIDO", one entry per printed line, printed at `hora`.
QList<impresion::Renglon> LineasTicket(const Documento &documento, const QTime &hora);

// After the commit, by the printing mode: 2 the rows staged with their totals and report 8, 3 on
// "WINDOWS2:" the ticket; any other mode prints nothing (the rows are staged all the same). False when
// it was meant to print and did not; the cashier has been told. Never throws.
bool Imprimir(const Documento &documento);
// The receipt's rows staged and report 29, whatever the printing mode. Never throws.
bool ImprimirRecibo(const Documento &documento);
} // namespace nota_entrega
