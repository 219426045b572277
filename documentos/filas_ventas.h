#pragma once

#include "core/dinero.h"

// What a line of a sold document stores in ventas, whichever road stored it: `precio` the unit price in
// local money, `montodivisa` that unit price in foreign currency at the document's rate, each in cents of
// its own currency, converted once when the sale is made. Reports sum both columns across every kind of
// document, so no kind may keep another currency in them.
namespace filas_ventas {

struct Importes {
    dinero::Monto precio{dinero::Moneda::Local};
    dinero::Monto montodivisa{dinero::Moneda::Divisa};
};

// Each line's share of its document's total with IVA (`total`, and `totalDivisa` in foreign currency),
// in proportion to what each line is worth with its IVA (`valores`): stored with the lines, so that
// what the lines add up to is what the document says to the cent.
struct Parte {
    dinero::Monto total{dinero::Moneda::Local};
    dinero::Monto totalDivisa{dinero::Moneda::Divisa};
};
inline QVector<Parte> Repartir(const QVector<double> &valores, const dinero::Monto &total, const dinero::Monto &totalDivisa)
{
    const QVector<dinero::Monto> locales = dinero::Repartir(total, valores);
    const QVector<dinero::Monto> divisas = dinero::Repartir(totalDivisa, valores);
    QVector<Parte> partes;
    for (qsizetype i = 0; i < valores.size(); ++i)
        partes.append({locales.at(i), divisas.at(i)});
    return partes;
}

// Without a usable rate the foreign column holds 0.
inline Importes DeLinea(const dinero::Monto &precioLocal, double tasa) { return {precioLocal, precioLocal.ConvertirO0(tasa)}; }
} // namespace filas_ventas
