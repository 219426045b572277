#pragma once

#include <QString>
#include <optional>

// The totals of an open sale and the captions its amounts are shown with. Plain functions, so the
// figures are tested without a window. The taxed rule and the conversion are core/dinero.h.
namespace totales {

// The waiter's charge of a restaurant table: a percentage of the subtotal with the IVA factor applied
// to the whole of it, exempt part included, as the restaurants have always charged it.
struct Cargo {
    bool activo = false; // configuracion.dato1 is 1
    double porcentaje = 0; // configuracion.por_m
};

// The totals of an open sale from the sum of its taxed lines and the sum of its exempt lines (net of
// IVA, local currency). A sum that is not above 0 counts as 0. Rounded half to even, to cents.
struct Totales {
    double subtotal = 0; // S, rounded
    double iva = 0; // taxed sum x p / 100, rounded
    double cargo = 0; // the waiter's charge, rounded; 0 when off or the sale is empty
    bool conCargo = false;
    double total = 0; // subtotal + iva + cargo, so the captions add up
    std::optional<double> totalDivisa; // total / rate; none while the rate is 0 or less
};
Totales Calcular(double sumaGravada, double sumaExenta, double porcentajeIva, double tasa, const Cargo &cargo = {});

// Captions: the regional currency format, and the two formats of foreign amounts.
QString FormatoMoneda(double valor); // Bs.S1.234,50
QString FormatoDivisa(double valor); // $1.234,50
QString FormatoDosDecimales(double valor); // 1.234,50
// Reads a caption written by any of the three back into its amount.
double LeerMoneda(const QString &caption);
// The caption without its currency sign, for a box that shows a caption and takes a typed amount.
QString SinMoneda(const QString &caption);
}
