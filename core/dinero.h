#pragma once

#include <QString>
#include <optional>

// The money rules every document and summary shares: which lines carry IVA, the IVA of an amount, and
// how an amount crosses between the local currency and the foreign one. The fiscal printer, the cash
// closing, the catalogue's price calculator and the documents all read them from here, so a line is
// never taxed on one of them and exempt on another.
namespace dinero {

// A line carries IVA only when its product's `exento` is exactly "NO": the column's default (empty),
// "SI", "no" and anything else are exempt.
bool Gravado(const QString &exento);
// The same test in SQL for a productos row named p.
inline constexpr const char *kSqlGravado = "p.exento = BINARY 'NO'";

// The IVA percentage a sold line (a ventas row named `v`) was sold at, as SQL: the document's rate the
// line stores; on a line stored before lines carried it, the rate of its document's row in the sales
// book (an invoice's by its number and day, a credit note's by its own); else the value bound to its one
// `?`, the configured percentage, which is all that is known of such a line. What was sold is never
// restated by a later change of the rate.
QString SqlPorcentajeIvaVendido(const QString &v = QStringLiteral("v"));
// The factor of that line's amounts: 1 + its percentage / 100 where its product (productos p) is taxed,
// 1 otherwise (a line whose product is gone counts as exempt). One `?`, as above.
QString SqlFactorIvaVendido(const QString &v = QStringLiteral("v"));

// 1 + p/100 for a taxed line, 1 for an exempt one. The percentage is carried as stored (12.5 stays 12.5).
double FactorIva(bool gravado, double porcentajeIva);
// The IVA of a taxed amount, unrounded.
double Iva(double base, double porcentajeIva);

// Local money per unit of foreign currency. A rate that is missing, 0 or negative converts nothing:
// a caption shows the other currency empty, a stored column gets 0.
std::optional<double> ADivisa(double montoLocal, double tasa);
std::optional<double> ALocal(double montoDivisa, double tasa);

// How a column of amounts names its currency: the local one, the foreign one, and the catalogue's, whose
// prices and costs are kept in foreign currency when configuracion.modo_venta is 1.
inline const QString kMonedaLocal = QStringLiteral("Bs.");
inline const QString kMonedaDivisa = QStringLiteral("$");
inline QString MonedaCatalogo(int modoVenta) { return modoVenta == 1 ? kMonedaDivisa : kMonedaLocal; }

// Said when a document that converts money finds no usable rate.
inline const QString kTasaInvalida = QStringLiteral("La tasa de cambio debe ser mayor a cero");
} // namespace dinero
