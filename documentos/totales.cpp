#include "documentos/totales.h"
#include "core/dinero.h"
#include "core/numeros.h"

#include <QLocale>
#include <cmath>

namespace totales {

Totales Calcular(double sumaGravada, double sumaExenta, double porcentajeIva, double tasa)
{
    const double g = sumaGravada > 0 ? sumaGravada : 0;
    const double e = sumaExenta > 0 ? sumaExenta : 0;
    Totales t;
    t.subtotal = RedondearPar(g + e);
    t.iva = RedondearPar(dinero::Iva(g, porcentajeIva));
    t.total = t.subtotal + t.iva;
    t.totalDivisa = dinero::ADivisa(t.total, tasa);
    return t;
}

QString FormatoMoneda(double valor) { return QLocale().toCurrencyString(Redondear(valor, 2)); }

QString FormatoDivisa(double valor)
{
    const QString cifra = FormatoMonto(std::fabs(valor), 2);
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
