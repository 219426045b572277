#include "core/dinero.h"

namespace dinero {

bool Gravado(const QString &exento) { return exento == QLatin1String("NO"); }

double FactorIva(bool gravado, double porcentajeIva) { return gravado ? 1.0 + porcentajeIva / 100.0 : 1.0; }

double Iva(double base, double porcentajeIva) { return base * porcentajeIva / 100.0; }

std::optional<double> ADivisa(double montoLocal, double tasa)
{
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
} // namespace dinero
