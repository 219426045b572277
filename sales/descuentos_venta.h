#pragma once

#include "core/configuracion.h"
#include "sales/lineas_venta.h"

#include <QString>
#include <optional>

// The discounts of the shop's open sale: the item discount typed on the entry line, and the discounts
// on every line of the sale at once (by the configured quantity tiers, or typed after the discount
// password).
namespace descuentos_venta {

// What a typed item discount may do, for the user's level and the configured largest discount. The same
// test runs when the value is typed and again when "Procesar" applies it, so a value raised after the
// password was given is refused too.
enum class Revision {
    SinDescuento, // 0 or less: the line goes without one
    SoloAdministrador, // a discount, and the user is not "Administrador"
    MayorAlPermitido, // above max_desc
    Permitido,
};
Revision Revisar(double valor, const QString &nivelUsuario, double maximo);

// The whole-sale quantity tiers: the percent of the first tier the total quantity falls in, none when
// it is below the first threshold.
std::optional<double> PorcentajeDeTramo(double cantidadTotal, const DatosConfiguracion &config);

// The sale's total quantity; none for a sale without lines.
std::optional<double> CantidadTotal(const lineas_venta::Venta &v);

enum class Forma { Porcentaje, Monto };
// Takes the discount off every line's unit price (a percent of it, or an amount), in cents, and makes
// each subtotal the quantity at the new price, all lines in one transaction. False, with no line
// changed, when a price would go below 0.
bool AplicarATodas(const lineas_venta::Venta &v, Forma forma, double valor);
}
