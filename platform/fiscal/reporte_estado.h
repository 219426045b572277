#pragma once

#include "platform/fiscal/estado_fiscal.h"

#include <QStringList>
#include <optional>

// The printer's state as it uploads it for "S1": one field a line, its name in capitals and its value
// after it, in this order.
//
//   STATUS 5                                   the status word, in decimal
//   ULTIMA FACTURA 12                          the last number given to an invoice (the open one too)
//   ULTIMA NOTA DE CREDITO 3
//   ULTIMO DOCUMENTO NO FISCAL 7
//   ULTIMO Z 41                                the last Z report in the fiscal memory
//   FACTURAS DEL DIA 9 TOTAL 1.234,56          closed since the last Z, and their total
//   NOTAS DE CREDITO DEL DIA 1 TOTAL 45,96
//   DOCUMENTO ABIERTO FACTURA 12               or NOTA DE CREDITO n, DOCUMENTO NO FISCAL n, NINGUNO
//   LINEAS 3                                   item lines of the open document (0 with none open)
//   TOTAL 45,96                                the open document's total, IVA in
//   PAGADO 20,00                               paid on it so far
//   DOCUMENTO ANTERIOR FACTURA 11 CERRADO LINEAS 3
//                                              the last document that ended, how, and its item lines:
//                                              CERRADO when it was issued, ANULADO when the printer
//                                              dropped it; NINGUNO
//
// A line it does not know is skipped, so a printer may tell more than this.
namespace fiscal {

struct ReporteEstado {
    std::int32_t status = 0;
    qint64 ultimaFactura = 0;
    qint64 ultimaNotaCredito = 0;
    qint64 ultimoNoFiscal = 0;
    int ultimoZ = 0;
    qint64 facturasDelDia = 0;
    qint64 notasCreditoDelDia = 0;
    std::optional<TipoDocumento> abierto{}; // the document open, if any
    qint64 numeroAbierto = 0;
    int lineas = 0;
    qint64 total = 0; // cents
    qint64 pagado = 0; // cents
    std::optional<DocumentoTerminado> anterior{};
    // The last number given to a document of that kind (the open one too).
    qint64 ultimo(TipoDocumento tipo) const;
};

QStringList lineasReporteEstado(std::int32_t status, const EstadoFiscal &e);
// nullopt when a field the program needs is missing or out of form.
std::optional<ReporteEstado> leerReporteEstado(const QStringList &lineas);
// "la factura N° 12", "la nota de crédito N° 3", "el documento no fiscal N° 7"
QString nombreConNumero(TipoDocumento tipo, qint64 numero);

}
