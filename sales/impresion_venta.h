#pragma once

#include "sales/completar_venta.h"

// Prints a stored document by its printing mode: 1 the fiscal printer, 2 the invoice form through the
// report viewer, 3 a ticket on the Windows printer, 0 nothing. Called after the document is committed,
// so a printer that fails never undoes a stored sale.
void ImprimirDocumento(const completar_venta::DocumentoCompletado &documento);
