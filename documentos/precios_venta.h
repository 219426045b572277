#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

class Recordset;

// How the unit price of a new line of the open sale is built from the price box: the pending item
// discount, the product's quantity tier, an active promotion and the exchange rate, in that order.
namespace precios_venta {

// One quantity tier of a product: it applies to a quantity q when desde <= q < hasta.
struct Tramo {
    double desde = 0;
    double hasta = 0;
    double porcentaje = 0;
};
// Tiers a, b, c and d, in the order they are tried.
using Tramos = std::array<Tramo, 4>;
// The tiers of the current row of a productos result (cantdesca1..cantdescd2, pordes1..pordes4).
Tramos TramosDe(const Recordset &producto);
// The first tier that applies to q (0 for a .. 3 for d), or -1.
int TramoAplicable(const Tramos &tramos, double cantidad);
// A tier is shown to the cashier when its lower bound is above 0.
inline bool TramoVisible(const Tramo &t) { return t.desde > 0; }

// A promotions row: its hours as stored text, its weekdays (lunes .. domingo) and its price, IVA
// included, in the catalogue's currency.
struct Promocion {
    QString horaInicio;
    QString horaFinal;
    std::array<qint64, 7> dias{};
    double precio = 0;
};
Promocion PromocionDe(const Recordset &fila);
// "8:00", "08:00:00", "8:00 pm", "08:00 p.m.": the time of day; nullopt for anything else.
std::optional<QTime> LeerHora(const QString &texto);
// Whether the promotion runs at that moment: the time of day between its two hours (both included)
// and today's weekday column exactly 1. Hours that do not read as times never run.
bool PromocionVigente(const Promocion &p, const QDateTime &momento);

// The first active promotion of the product whose dates include that day; nullopt when none.
std::optional<Promocion> PromocionDelDia(const QString &codigo, const QDate &dia);

// What the line's price is made from.
struct Entrada {
    double precio = 0; // the price box: net of IVA, catalogue currency
    double cantidad = 1;
    // pending item discount (0 none, 1 the next line, 2 every line) and the discount box's value
    int descuentoPendiente = 0;
    bool descuentoEnPorcentaje = true; // "Porcentaje" chosen, else "En Monto"
    double descuento = 0;
    // quantity tiers (not used by the quick scan) and the level prices tiers b, c and d take
    bool conTramos = true;
    Tramos tramos{};
    double nivel1 = 0, nivel2 = 0, nivel3 = 0;
    // the promotion price when a promotion runs now
    std::optional<double> precioPromocion;
    // an amount per unit taken off after the tier or the promotion, in the catalogue's currency (the
    // restaurant's discount box)
    double descuentoUnidad = 0;
    bool gravado = true;
    double porcentajeIva = 0;
    // catalogue prices in foreign currency (modo_venta 1), converted at the rate
    bool catalogoEnDivisa = false;
    double tasa = 0;
};

struct Resultado {
    double precio = 0; // unit price net of IVA, local currency, in cents
    double subtotal = 0; // cantidad x precio
    int tramo = -1; // the tier used, -1 none
    bool sinTasa = false; // foreign-currency catalogue and no usable rate: no price at all
    bool bajoCero = false; // the discounts would take the price below 0: no line
    // the quantity at the price, with IVA, comes to more than any amount the program keeps
    // (rango::kMayorDoble): no line (a barcode typed into the quantity box, say)
    bool fueraDeRango = false;
};

inline const QString kPrecioBajoCero =
    QStringLiteral("El descuento deja el precio por debajo de cero; no se agregó el producto.");
inline const QString kLineaFueraDeRango =
    QStringLiteral("El valor de «CANTIDAD» lleva la línea a un monto mayor que el que el programa puede guardar. Verifique la "
                   "cantidad e intente nuevamente.");
// A discount never takes the price below 0: an amount above the price, or a percent above 100, gives
// bajoCero and no price. A price of 0 is a gift and stands.
Resultado PrecioDeLinea(const Entrada &e);

// What one unit at the net price `precio` (catalogue currency) is charged, IVA included, in local money:
// the line's price as the sale prices it, with the IVA its document adds. Every list that shows the price
// a product is sold at shows this one, never the net price times the rate and the IVA rounded once, a
// cent apart from the charge. nullopt where the sale could not price it (no rate for a catalogue kept in
// foreign currency).
[[nodiscard]] std::optional<double> PrecioCobrado(double precio, bool gravado, double porcentajeIva, bool catalogoEnDivisa,
                                                  double tasa);
// A catalogue price shown in the other currency, as both sale windows show it beside the price: a dollar
// price in local money at the rate, a local price in dollars. Empty without a usable rate.
[[nodiscard]] QString EnOtraMoneda(double precio, bool catalogoEnDivisa, double tasa);
}
