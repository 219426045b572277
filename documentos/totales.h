#pragma once

#include "core/dinero.h"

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
// IVA, local currency, each line already its amount in cents: LineaVenta::importe). A sum that is not
// above 0 counts as 0. The IVA is worked out once on the taxed sum and rounded by the money's one rule,
// as the fiscal printer works it out on its taxed base, so the screen, the document and the printer
// show the same cents.
struct Totales {
    dinero::Monto subtotal; // S
    dinero::Monto iva; // taxed sum x p / 100
    dinero::Monto cargo; // the waiter's charge; 0 when off or the sale is empty
    bool conCargo = false;
    dinero::Monto total; // subtotal + iva + cargo, so the captions add up
    std::optional<dinero::Monto> totalDivisa; // total at the rate, converted once; none while the rate is 0 or less
};
Totales Calcular(const dinero::Monto &sumaGravada, const dinero::Monto &sumaExenta, double porcentajeIva, double tasa,
                 const Cargo &cargo = {});

// A head kept in foreign currency: the subtotal, the waiter's charge and the total each converted once
// (the total is what is owed, as the window showed it converted), the IVA what lies between them, so the
// head adds up as the local one does. All 0 without a rate.
struct TotalesDivisa {
    dinero::Monto subtotal{dinero::Moneda::Divisa};
    dinero::Monto iva{dinero::Moneda::Divisa};
    dinero::Monto cargo{dinero::Moneda::Divisa};
    dinero::Monto total{dinero::Moneda::Divisa};
};
TotalesDivisa EnDivisa(const Totales &t, double tasa);

// Captions: the regional currency format, and the two formats of foreign amounts.
QString FormatoMoneda(double valor); // Bs.S1.234,50
QString FormatoDivisa(double valor); // $1.234,50
QString FormatoDosDecimales(double valor); // 1.234,50
inline QString FormatoMoneda(const dinero::Monto &m) { return FormatoMoneda(m.valor()); }
inline QString FormatoDivisa(const dinero::Monto &m) { return FormatoDivisa(m.valor()); }
inline QString FormatoDosDecimales(const dinero::Monto &m) { return FormatoDosDecimales(m.valor()); }
// Reads a caption written by any of the three back into its amount.
double LeerMoneda(const QString &caption);
// The caption without its currency sign, for a box that shows a caption and takes a typed amount.
QString SinMoneda(const QString &caption);
}
