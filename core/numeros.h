#pragma once

#include <QString>
#include <optional>

// Numbers typed by people, read as the inverse of how the program shows them under its regional
// setting (the default QLocale, never the machine's): under the Venezuelan setting a comma is the
// decimal mark and a point groups thousands ("2,5" is 2.5, "1.500" is 1500, "1.500,25" is 1500.25).
// A lone grouping mark is taken as the decimal mark when the text has no decimal mark and the group
// mark is not followed by exactly three digits ("150.50" and "1.5" are 150.5 and 1.5), because that is
// what a person who types a point on the numeric keypad means.

// The values a box's column can hold. Doubles keep cents exactly only up to about 1e13, so amounts
// beyond that are refused rather than stored wrong.
struct RangoNumero {
    double minimo;
    double maximo;
    bool entero = false; // an int column: a fraction is refused
    int decimales = -1; // the most decimals the value is kept with (-1: any): more are refused, never rounded
    bool sinCero = false; // 0, or nothing at all, is no value for it
};
namespace rango {
inline constexpr double kMayorDoble = 9999999999999.99;
inline constexpr RangoNumero Doble{-kMayorDoble, kMayorDoble}; // stock may go below 0
inline constexpr RangoNumero NoNegativo{0, kMayorDoble}; // funds, costs, amounts kept as typed
inline constexpr RangoNumero Entero{-2147483648.0, 2147483647.0, true}; // int(11) columns
inline constexpr RangoNumero EnteroNoNegativo{0, 2147483647.0, true};
// The kinds of box a cashier types amounts into, the same in every window that has one:
// a quantity sold, bought or made is more than nothing, in the thousandths a fiscal invoice carries (a
// weighed 1,235 kg);
inline constexpr RangoNumero Cantidad{0, kMayorDoble, false, 3, true};
// a price, in cents (free goods cost 0);
inline constexpr RangoNumero Precio{0, kMayorDoble, false, 2};
// a payment taken, in cents: a payment of nothing is no payment;
inline constexpr RangoNumero Pago{0, kMayorDoble, false, 2, true};
// a discount as an amount, in cents;
inline constexpr RangoNumero Descuento{0, kMayorDoble, false, 2};
// an amount kept as typed (a salary, an advance, an expense), in cents;
inline constexpr RangoNumero Monto{0, kMayorDoble, false, 2};
// a percentage, of a price, a sale or a rate.
inline constexpr RangoNumero Porcentaje{0, 100, false, 2};
}

enum class FalloNumero { Ninguno, NoEsNumero, Negativo, FueraDeRango, NoEsEntero, Cero, Decimales };

struct NumeroTecleado {
    double valor = 0; // 0 for an empty text and for a refused one
    bool vacio = false;
    FalloNumero fallo = FalloNumero::Ninguno;
    bool ok() const { return fallo == FalloNumero::Ninguno; }
};

// Reads the whole text (leading and trailing blanks ignored). Letters, exponents, NaN, infinity, a
// second decimal mark, misplaced grouping, and values outside the range are refused. An empty text
// reads as 0 with vacio set.
NumeroTecleado LeerTecleado(const QString &texto, RangoNumero rango = rango::Doble);
// What the user is told when a box named `caja` refused its text; empty when it was read.
QString MensajeNumero(const NumeroTecleado &leido, const QString &caja, RangoNumero rango = rango::Doble);

// The leading number of a text, by the same marks: what can be read at its start, 0 when nothing
// can ("12abc" is 12, "abc" is 0). For texts the program wrote itself and for the boxes whose rule
// is to take the number a text starts with; boxes people type amounts into use LeerTecleado.
double LeerNumero(const QString &texto);
// The whole text as one number within rango::Doble; nullopt when it is empty or refused.
std::optional<double> LeerNumeroEstricto(const QString &texto);
// Whole numbers (ids, quantities of units): the leading number, truncated.
qint64 LeerEntero(const QString &texto);

// Amounts for display, in the program's locale, with a fixed count of decimals and group separators.
QString FormatoMonto(double valor, int decimales = 2);
// A number for an editable box: program's locale, no group separators, no trailing zeros beyond decimales.
QString FormatoNumero(double valor, int decimales = 2);
// A number as the editors' boxes show it: the locale's decimal mark, no grouping, up to 15
// significant digits and no trailing zeros (116 / 1,16 shows as 100).
QString TextoNumero(double valor);
// Rounds half away from zero to the given decimals (money arithmetic).
double Redondear(double valor, int decimales = 2);
// Rounds a half to the even neighbour (the totals under a sale's line grid).
double RedondearPar(double valor, int decimales = 2);
// Money in cents: a line's local unit price when it is priced, and every local amount a document stores.
inline double Centimos(double valor) { return Redondear(valor, 2); }
// The same rounding in SQL, for a figure a statement works out over many rows: half away from zero on
// the DECIMAL value, as Centimos does (the server's ROUND on a DOUBLE rounds a half to even, and 0.125
// would come out 0.12). The expression is the program's own text, never input.
QString SqlCentimos(const QString &expresion);
