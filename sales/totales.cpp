/*
 * Computes an open sale's rounded totals and converts, formats and reads back its amounts. Nothing
 * is kept between calls: Calcular takes the two sums, the percentage and the rate, rounds through
 * RedondearPar and leaves the foreign total to ADivisa.
 */
#include "sales/totales.h"
#include "core/numeros.h"

#include <QLocale>
#include <cmath>

namespace totales {

double RedondearPar(double valor, int decimales)
{
    const double f = std::pow(10.0, decimales);
    const double x = valor * f;
    const double piso = std::floor(x);
    // 2.675 is stored as 2.67499999...: a half within the last bits of the double is a half
    const double margen = 1e-9 * std::max(1.0, std::fabs(x));
    // A half goes to the even neighbour: 2.665 gives 266 and 2.66, 2.675 gives 268 and 2.68. Since
    // piso is a floor, piso + 1 also holds for negatives: -2.5 has piso -3 and gives -2.
    if (std::fabs(x - piso - 0.5) <= margen)
        return (std::fmod(piso, 2.0) == 0 ? piso : piso + 1) / f;
    return std::round(x) / f;
}

int PorcentajeEntero(double porIva) { return int(RedondearPar(porIva, 0)); }

bool Gravado(const QString &exento) { return exento == QLatin1String("NO"); }

double FactorIva(bool gravado, int porcentajeIva) { return gravado ? 1.0 + porcentajeIva / 100.0 : 1.0; }

Totales Calcular(double sumaGravada, double sumaExenta, int porcentajeIva, double tasa)
{
    const double g = sumaGravada > 0 ? sumaGravada : 0;
    const double e = sumaExenta > 0 ? sumaExenta : 0;
    Totales t;
    t.subtotal = RedondearPar(g + e);
    // Taken from the unrounded taxed sum, so the subtotal's rounding doesn't reach the IVA.
    t.iva = RedondearPar(g * porcentajeIva / 100.0);
    t.total = t.subtotal + t.iva;
    t.totalDivisa = ADivisa(t.total, tasa);
    return t;
}

std::optional<double> ADivisa(double montoLocal, double tasa)
{
    // Written as a negation so that a NaN rate is refused too.
    if (!(tasa > 0))
        return std::nullopt;
    return montoLocal / tasa;
}

std::optional<double> ALocal(double montoDivisa, double tasa)
{
    if (!(tasa > 0))
        return std::nullopt;
    return montoDivisa * tasa;
}

QString FormatoMoneda(double valor) { return QLocale().toCurrencyString(Redondear(valor, 2)); }

QString FormatoDivisa(double valor)
{
    const QString cifra = FormatoMonto(std::fabs(valor), 2);
    // A negative that rounds away, such as -0.001, shows no minus sign.
    return (valor < 0 && cifra != FormatoMonto(0, 2) ? QStringLiteral("-$") : QStringLiteral("$")) + cifra;
}

QString FormatoDosDecimales(double valor) { return FormatoMonto(valor, 2); }

double LeerMoneda(const QString &caption)
{
    QString t = caption;
    const QString simbolo = QLocale().currencySymbol();
    if (!simbolo.isEmpty())
        t.remove(simbolo);
    t.remove(u'$');
    return LeerNumero(t);
}
}
