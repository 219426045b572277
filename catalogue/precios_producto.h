#pragma once

#include "core/numeros.h"

#include <QString>

// The price calculator of the product window: while the cost or a price including IVA is typed, each
// price row shows its price net of IVA and three figures of profitability. Plain functions, so the
// rules are tested without the window; the window only copies the texts into its boxes and labels.
namespace precios {

// What one price row shows after a recomputation.
struct FilaPrecio {
    // false when the price box holds no number (empty, letters): the row keeps what it showed.
    bool calculada = false;
    QString neto; // text for the net price box
    // false when the price is 0 or less: the three labels keep what they showed
    bool conCifras = false;
    QString ganancia; // "Rentabilidad": "$ 1.234,50"
    QString aumento; // "% de Aumento" on the cost: "12,50"; empty when the cost is 0
    QString rentabilidad; // "% de Rentabilidad" on the net price: "12,50"
};

// One row: the cost text, the row's price text including IVA, the text of the exempt list and the IVA
// rate in percent (16 means 16 %). A taxed product ("NO" exactly) has its IVA taken out of the price;
// any other text, the empty one included, counts as exempt.
FilaPrecio calcularFila(const QString &costo, const QString &precioConIva, const QString &exento, double porIva);

// Whether a box's text holds a number at its start (after blanks and a sign).
bool hayNumero(const QString &texto);

using ::TextoNumero; // core/numeros.h
// "$ 1.234,50" (negative: "-$ 50,00").
QString FormatoGanancia(double valor);
// Two decimals, no grouping: "12,50".
QString FormatoPorcentaje(double valor);
}
