#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A day at one till made of random sales and reconciled to the cent, shared by the reconciliation test
// and its benchmark. The sales go through the program's own rules, as the sales window runs them: the
// lines written to the sale's work rows, the open sale's totals, each payment taken at the checkout (its
// change and IGTF shown), the completion of the invoice, the delivery note and the receipt, the recall
// of a note into an invoice, the invoice on credit, the credit note, the instalments on notes and on
// credit invoices, and the fiscal printer. What the cashier did is kept apart from what the program
// stored: the screen's totals, the money handed over and the change the screen said to give back, by
// currency. Then the stored rows, the sales book, the summaries by product, customer and seller, the
// shift's closing by payment mode and its upload to the remote server, the cash report, the fiscal
// printer's documents, its paper roll, its X and Z reports and the instalments must agree with it to
// the cent.
namespace cuadre {

struct Dia {
    int ventas = 0;
    int facturas = 0;
    int porCobrar = 0;
    int notasCredito = 0;
    int notasEntrega = 0;
    int recibos = 0;
    int recuperadas = 0; // delivery notes recalled and invoiced
    int porCobrarFacturadas = 0; // credit invoices recalled and invoiced
    int abonos = 0; // instalments on credit invoices and notes
    int pagosMixtos = 0; // invoices paid in both currencies
    bool fiscal = false; // the documents went to the fiscal printer
    bool igtf = false; // the tax on foreign-currency payments was charged
    // every disagreement found, one line each; empty when the day reconciles
    QStringList diferencias;
};

// What a day is held to; what is left unset is drawn from the seed.
struct Opciones {
    std::optional<bool> fiscal;
    std::optional<bool> igtf;
};

// Runs `ventas` sales drawn from `semilla` on the current test database (its sales tables and the remote
// server's closings are emptied first) and reconciles them.
Dia Correr(quint32 semilla, int ventas, const Opciones &opciones = {});
} // namespace cuadre
