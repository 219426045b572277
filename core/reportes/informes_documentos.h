#pragma once

#include "platform/informes/definicion_informe.h"

// Registers the layouts of the sale documents (invoice, copy of an invoice) with the report engine.
void registrarInformesDocumentos();

// The layout every shop document shares (company, title, number and date, customer, lines); callers set
// its totals. Areas that print a document of their own start from it.
informes::Definicion DocumentoDeVenta(const QString &nombre);
// The totals a completed document stages on every row: subtotal, exempt part, taxed base, IVA, total.
QList<informes::Total> TotalesDeDocumento();
