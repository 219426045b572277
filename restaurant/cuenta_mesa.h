#pragma once

#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "documentos/completar.h"
#include "documentos/nota_entrega.h"
#include "restaurant/lineas_mesa.h"
#include "documentos/controlador_venta.h"
#include "documentos/totales.h"

#include <optional>

// FACTURAR and NE of a restaurant table: the sales windows' one closing (documentos/cierre_venta.h)
// through the open sale's controller over the table's store (lineas_mesa::AlmacenMesa): the waiter's
// lines of the table grouped by product and unit price and the payments taken for the table in the
// window's sale session. No stock moves (each dish took its own when it was ordered), but for a credit
// note, which gives back its dishes' stock and what its invoice took (documentos/completar.h); inside the
// document's transaction the waiter's lines leave the table (freed when no other waiter's line is left)
// and the payments it stored are deleted. A table closed without a window (another terminal, a
// benchmark) goes through the same controller (Controlador); these print what either stored.
// A delivery note is the shop's (documentos/nota_entrega.h) in local money: its number from the
// delivery-note counter, the payments as a note's with their deposits and the instalment of what they
// paid when they fall short. No question is asked and nothing goes to the fiscal printer.
namespace cuenta_mesa {

struct DatosMesa : completar::DatosCompletar {
    int sala = 0; // SalaUsuario; the table is DatosCompletar::mesa
    int sesionVenta = 0; // SesionVenta: with the user and the table, the key of the payments
    totales::Cargo cargo; // the waiter's charge, printed with the document and stored nowhere
    bool ticketNotaEntrega = false; // Check3: the delivery note's ticket

    lineas_mesa::Mesa lineasDe() const { return {idUsuario, mesa, sala}; }
};

// The open sale of the table for these datos: its store, its number and its waiter's charge.
ControladorVenta Controlador(const DatosMesa &d);

// What stops a table's document before anything is asked: no rate in force, or no line of the
// waiter left on the table.
inline const QString kSinTasa = dinero::kTasaInvalida;
inline const QString kMesaVacia = lineas_mesa::kMesaVacia;

// After the commit, by the printing mode: 1 the fiscal printer, 2 the user's staging rows emptied, 3
// the invoice ticket on "WINDOWS2:". Never throws; false when it did not print.
bool Imprimir(const DatosMesa &d, const completar::DocumentoCompletado &documento);

// After the commit: the note's rows staged for the user, and its ticket on "WINDOWS2:" when Check3 is
// ticked. Never throws.
bool ImprimirNotaEntrega(const DatosMesa &d, const nota_entrega::Documento &documento);
}
