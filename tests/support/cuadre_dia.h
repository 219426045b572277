#pragma once

#include <QString>
#include <QStringList>

// A day at one till made of random sales and reconciled to the cent, shared by the reconciliation test
// and its benchmark. The sales go through the program's own rules, as the sales window runs them: the
// open sale's totals, each payment taken at the checkout (its change shown), the completion of the
// invoice, the invoice on credit, the credit note. What the cashier did is kept apart from what the
// program stored: the screen's totals, the money handed over and the change the screen said to give
// back, by currency. Then the stored rows, the sales book, the summaries by product, customer and
// seller and the shift's closing by payment mode must agree with it to the cent.
namespace cuadre {

struct Dia {
    int ventas = 0;
    int facturas = 0;
    int porCobrar = 0;
    int notasCredito = 0;
    // every disagreement found, one line each; empty when the day reconciles
    QStringList diferencias;
};

// Runs `ventas` sales drawn from `semilla` on the current test database (its sales tables are emptied
// first) and reconciles them.
Dia Correr(quint32 semilla, int ventas);
} // namespace cuadre
