#pragma once

#include <optional>

// The totals of an open table: subtotal, IVA, the waiter's charge and the total, from the sums of its
// taxed and exempt lines (net of IVA, local money).
namespace totales_mesa {

struct Mesonero {
    bool activo = false;    // configuracion.dato1 is 1
    double porcentaje = 0;  // configuracion.por_m
};

struct Totales {
    double subtotal = 0;   // taxed + exempt
    double iva = 0;        // on the taxed sum only
    double mesonero = 0;   // the waiter's charge; 0 when off or the table is empty
    bool conMesonero = false;
    double total = 0;      // the three, each rounded to cents half to even, added
    std::optional<double> totalDivisa; // none while the rate is 0 or less
};

// The waiter's charge is its percentage of the subtotal with the IVA factor applied to the whole of it,
// exempt part included, as the restaurants have always charged it. A sum that is not above 0 counts as 0.
Totales Calcular(double sumaGravada, double sumaExenta, double porcentajeIva, const Mesonero &mesonero, double tasa);
}
