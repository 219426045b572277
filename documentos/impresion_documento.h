#pragma once

#include "core/fiscal/secuencia_fiscal.h"
#include "core/reportes/rpt_facturas.h"
#include "documentos/completar.h"
#include "platform/impresion/renglones.h"

#include <QStringList>
#include <QTime>
#include <QVector>
#include <functional>

// The printing of a sale's document once it is stored, by the session's printing mode: 1 the fiscal
// printer, 2 the invoice form (report 5) through the report viewer, 3 a ticket on the Windows printer,
// 0 nothing.
//
// A completion runs, in this order: ValidarImpresion, completar::PreguntarCompletar,
// completar::Completar, ImprimirDocumento. A printer that fails never undoes a stored sale: the
// cashier is told, and the window goes on to the next sale.

// Before anything is asked or written: whether the open sale can be printed in its mode. In printing
// mode 1 a price, quantity or payment the fiscal printer's fields cannot hold would leave a stored sale
// without its fiscal document, so the sale is refused here with the reason (error icon) and stays
// open. Always true in the other modes.
bool ValidarImpresion(const completar::DatosCompletar &datos, const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos);

// What a window prints its own way in place of the shop's invoice form (mode 2) or ticket (mode 3).
struct ImpresionPropia {
    std::function<void()> formaLibre;
    std::function<void()> ticket;
};

// Prints the stored document. False when it was meant to print and did not; the cashier has then been
// told why, and for a fiscal document that it may not exist. Never throws.
bool ImprimirDocumento(const completar::DocumentoCompletado &documento, const ImpresionPropia &propia = {});

// Runs the printing of a document already stored: a failure is told to the cashier ("La venta quedó
// guardada, pero no se pudo imprimir.") and gives false, and the window goes on. Never throws.
bool ImprimirGuardado(const std::function<void()> &imprimir);

// "Imprimir Factura": report 5 with what the session user has staged last.
void MostrarFactura();

// The session user's staging rows replaced by `filas` (other users' rows stay), under the staging
// table's server lock.
void StageFilasRpt(const QVector<FilaRptFacturas> &filas);
// The same, then report `numeroReporte` read while the lock is still held, so two windows of one
// cashier never print each other's rows.
void MostrarFilasRpt(const QVector<FilaRptFacturas> &filas, int numeroReporte);

// The parts, for whoever prints the same documents.

// What the fiscal printer receives for the document.
DocumentoFiscal DocumentoFiscalDe(const completar::DocumentoCompletado &documento);
// The rows report 5 reads, one per line, each with the document's final totals.
QVector<FilaRptFacturas> FilasRptFacturas(const completar::DocumentoCompletado &documento);
// The invoice ticket, printed at `hora`.
QList<impresion::Renglon> LineasTicket(const completar::DocumentoCompletado &documento, const QTime &hora);

// What every ticket of a shop document prints: its title, the company, the customer, the date and
// time, the number, one line per article (the catalogue's description and the unit price) and the
// totals.
struct DatosTicket {
    QString titulo;
    QString etiquetaCedula; // "ID : ", "CI o RIF : "
    int numero = 0;
    int tipoDocumentoUsuario = 0; // an order user's ticket says "Nº Pedido"
    QDate fecha;
    QString nombre;
    QString cedula;
    QString direccion;
    QString telefonos;
    QVector<completar::LineaDocumento> lineas;
    double subtotal = 0;
    double iva = 0;
};
QList<impresion::Renglon> LineasTicketVenta(const DatosTicket &ticket, const QTime &hora);
// A shop ticket is as wide as its rule of 61 dashes.
inline constexpr int kAnchoTicketVenta = 61;
// Prints a shop ticket on the default printer in the font given, at the session's letter size.
void ImprimirTicketVenta(const QList<impresion::Renglon> &renglones, const QString &fuente);

// The ticket port on which printing mode 3 prints: any other prints no ticket.
inline const QString kPuertoTicketWindows = QStringLiteral("WINDOWS2:");
