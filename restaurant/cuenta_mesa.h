#pragma once

#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "documentos/completar.h"
#include "documentos/nota_entrega.h"
#include "restaurant/lineas_mesa.h"
#include "documentos/controlador_venta.h"
#include "documentos/totales.h"

#include <optional>

// FACTURAR and NE of a restaurant table: the shop's completion steps (documentos/completar.h) through
// the open sale's controller over the table's store (lineas_mesa::AlmacenMesa): the waiter's lines of
// the table grouped by product and unit price and the payments taken for the table in the window's sale
// session. No stock moves (each dish took its own when it was ordered); inside the document's
// transaction the waiter's lines leave the table (freed when no other waiter's line is left) and the
// payments it stored are deleted. The window's controller does
// the same; these serve a table closed without a window (another terminal, a benchmark) and print
// what either stored.
namespace cuenta_mesa {

struct DatosMesa : completar::DatosCompletar {
    int sala = 0;                  // SalaUsuario; the table is DatosCompletar::mesa
    int sesionVenta = 0;           // SesionVenta: with the user and the table, the key of the payments
    totales::Cargo cargo;          // the waiter's charge, printed with the document and stored nowhere
    bool ticketNotaEntrega = false; // Check3: the delivery note's ticket

    lineas_mesa::Mesa lineasDe() const { return {idUsuario, mesa, sala}; }
};

// The open sale of the table for these datos: its store, its number and its waiter's charge.
ControladorVenta Controlador(const DatosMesa &d);

// The waiter's lines of the table, one per product and unit price, so the stored rows add up to the
// bill; in product-code order.
QVector<LineaVenta> Lineas(const lineas_mesa::Mesa &m, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The payments taken for the table in the session.
QVector<PagoVenta> Pagos(const DatosMesa &d, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The datos with the waiter's charge of these lines filled in.
DatosMesa ConCargo(DatosMesa d, const QVector<LineaVenta> &lineas,
                   const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// What stops the table from being closed before anything is asked: a rate of 0 or less, or no line of
// the waiter left on the table. Empty when it may go on.
QString Impedimento(const QVector<LineaVenta> &lineas, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
inline const QString kSinTasa = dinero::kTasaInvalida;
inline const QString kMesaVacia = lineas_mesa::kMesaVacia;

// Stores the document under the table's lock, reading the lines and payments again under it, and
// takes the waiter's lines off the table in the same transaction. Throws ErrorBD after rolling back (also when the table is
// held by another terminal or has nothing left to bill: then nothing was written).
completar::DocumentoCompletado Guardar(const DatosMesa &d, const completar::Respuestas &respuestas,
                                       const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The same, run again after a lock conflict; a failure is told to the user ("No se pudo guardar el
// documento: " and the server's message) and gives nullopt, and the table is as it was.
std::optional<completar::DocumentoCompletado> Cerrar(const DatosMesa &d, const completar::Respuestas &respuestas,
                                                     const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// After the commit, by the printing mode: 1 the fiscal printer, 2 the user's staging rows emptied, 3
// the invoice ticket on "WINDOWS2:". Never throws; false when it did not print.
bool Imprimir(const DatosMesa &d, const completar::DocumentoCompletado &documento);

// NE: the same table as a delivery note (the shop's, documentos/nota_entrega.h): its number from the
// delivery-note counter, its head in foreign currency, the payments as a note's with their deposits and
// the instalment of what they paid when they fall short (a note paid in full is stored collected), the
// waiter's lines taken off the table in the same transaction. No question is asked and nothing goes to the
// fiscal printer.
nota_entrega::Documento GuardarNotaEntrega(const DatosMesa &d,
                                           const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
std::optional<nota_entrega::Documento> CerrarConNotaEntrega(const DatosMesa &d,
                                                            const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// After the commit: the note's rows staged for the user, and its ticket on "WINDOWS2:" when Check3 is
// ticked. Never throws.
bool ImprimirNotaEntrega(const DatosMesa &d, const nota_entrega::Documento &documento);
}
