#pragma once

#include "core/dinero.h"

// What a line of a sold document stores in ventas, whichever road stored it: `precio` the unit price in
// local money, `montodivisa` that unit price in foreign currency at the document's rate. Reports sum
// both columns across every kind of document, so no kind may keep another currency in them.
namespace filas_ventas {

struct Importes {
    double precio = 0;
    double montodivisa = 0;
};

inline Importes DeLinea(double precioLocal, double tasa)
{
    return {precioLocal, dinero::ADivisa(precioLocal, tasa).value_or(0.0)};
}
} // namespace filas_ventas
