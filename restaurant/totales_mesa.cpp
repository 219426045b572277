/*
 * Works out an open table's totals from its two sums, keeping no state.
 */
#include "restaurant/totales_mesa.h"
#include "core/dinero.h"
#include "core/numeros.h"

namespace totales_mesa {

Totales Calcular(double sumaGravada, double sumaExenta, double porcentajeIva, const Mesonero &mesonero, double tasa)
{
    const double g = sumaGravada > 0 ? sumaGravada : 0;
    const double e = sumaExenta > 0 ? sumaExenta : 0;
    Totales t;
    t.subtotal = g + e;
    t.iva = dinero::Iva(g, porcentajeIva);
    t.conMesonero = mesonero.activo && (g > 0 || e > 0);
    // At 10 % with IVA 16 % and a subtotal of 100: 10 × 1.16 × 100 / 100 = 11.60.
    if (t.conMesonero)
        t.mesonero = mesonero.porcentaje * (1 + porcentajeIva / 100.0) * t.subtotal / 100.0;
    t.total = RedondearPar(t.subtotal) + RedondearPar(t.iva) + RedondearPar(t.mesonero);
    t.totalDivisa = dinero::ADivisa(t.total, tasa);
    return t;
}
}
