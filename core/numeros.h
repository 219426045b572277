#pragma once

#include <QString>
#include <optional>

// Numbers typed by people. "2,5" and "2.5" are 2.5, "0,5" is 0.5, "1.234,5" is 1234.5 and "1,234.5"
// too (when both marks appear the last one is the decimal mark); a leading number followed by other
// text gives that number; blanks are ignored; a text with no number gives 0.
double LeerNumero(const QString &texto);
// The same, but nullopt when the text holds anything besides one number (for boxes that refuse).
std::optional<double> LeerNumeroEstricto(const QString &texto);
// Whole numbers (ids, quantities of units): the number read, truncated.
qint64 LeerEntero(const QString &texto);

// Amounts for display, in the system locale, with a fixed count of decimals and group separators.
QString FormatoMonto(double valor, int decimales = 2);
// A number for an editable box: system locale, no group separators, no trailing zeros beyond decimales.
QString FormatoNumero(double valor, int decimales = 2);
// Rounds half away from zero to the given decimals (money arithmetic).
double Redondear(double valor, int decimales = 2);
// Rounds a half to the even neighbour (the totals under a sale's line grid).
double RedondearPar(double valor, int decimales = 2);
// Money in cents: a line's local unit price when it is priced, and every local amount a document stores.
inline double Centimos(double valor) { return Redondear(valor, 2); }
