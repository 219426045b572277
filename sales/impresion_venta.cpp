#include "sales/impresion_venta.h"

#include "core/codigos.h"

void ImprimirDocumento(const completar_venta::DocumentoCompletado &documento)
{
    switch (documento.modoImpresion) {
    case codigos::modoImpresion::NoFiscal:
        // a sale without a printed document
        return;
    default:
        // the fiscal sequence, the invoice form and the ticket arrive with the printing of documents
        return;
    }
}
