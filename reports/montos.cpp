/*
 * Turns amounts into display text with two decimals.
 */
#include "reports/montos.h"
#include "core/numeros.h"

#include <QLocale>
#include <cmath>

namespace montos {

QString moneda(double valor) { return QLocale().toCurrencyString(Redondear(valor, 2)); }

QString divisa(double valor)
{
    const QString cifra = FormatoMonto(std::fabs(valor), 2);
    // The minus is dropped when the formatted digits read zero: -0.001 shows as plain zero.
    return (valor < 0 && cifra != FormatoMonto(0, 2) ? QStringLiteral("-$") : QStringLiteral("$")) + cifra;
}

}
