#pragma once

#include <QString>
#include <optional>

// The money rules of an open shop sale: which lines carry IVA, how the totals under the line grid are
// rounded, and how an amount crosses between the local currency and the foreign one. Plain functions,
// so the figures are tested without a window.
namespace totales {

// Half to even, as the totals under the line grid are rounded.
double RedondearPar(double valor, int decimales = 2);
// configuracion.por_iva as the whole percentage the sales window works with (16.5 gives 16).
int PorcentajeEntero(double porIva);

// A product carries IVA only when its `exento` is "NO"; any other text counts as exempt, as the
// completion and the product window read it.
bool Gravado(const QString &exento);
// The same test in SQL, for a productos row named p.
inline constexpr const char *kSqlGravado = "p.exento = BINARY 'NO'";
// 1 + p/100 for a taxed product, 1 for an exempt one.
double FactorIva(bool gravado, int porcentajeIva);

// The totals of an open sale from the sum of its taxed lines and the sum of its exempt lines (net of
// IVA, local currency). A sum that is not above 0 counts as 0.
struct Totales {
    double subtotal = 0;                // S, rounded
    double iva = 0;                     // taxed sum x p / 100, rounded
    double total = 0;                   // subtotal + iva, so the three captions add up
    std::optional<double> totalDivisa;  // total / rate; none while the rate is 0 or less
};
Totales Calcular(double sumaGravada, double sumaExenta, int porcentajeIva, double tasa);

// Local money per unit of foreign currency. A rate of 0 or less converts nothing: the caller shows
// the other currency's amount empty.
std::optional<double> ADivisa(double montoLocal, double tasa);
std::optional<double> ALocal(double montoDivisa, double tasa);

// Captions: the regional currency format, and the two formats of foreign amounts.
QString FormatoMoneda(double valor);       // Bs.S1.234,50
QString FormatoDivisa(double valor);       // $1.234,50
QString FormatoDosDecimales(double valor); // 1.234,50
// Reads a caption written by any of the three back into its amount.
double LeerMoneda(const QString &caption);
}
