#include "documentos/totales.h"
#include "core/dinero.h"
#include "core/numeros.h"

#include <QLocale>
#include <cmath>

namespace totales {

Totales Calcular(double sumaGravada, double sumaExenta, double porcentajeIva, double tasa, const Cargo &cargo)
{
    const double g = sumaGravada > 0 ? sumaGravada : 0;
    const double e = sumaExenta > 0 ? sumaExenta : 0;
    Totales t;
    t.subtotal = RedondearPar(g + e);
    t.iva = RedondearPar(dinero::Iva(g, porcentajeIva));
    t.conCargo = cargo.activo && (g > 0 || e > 0);
    if (t.conCargo)
        t.cargo = RedondearPar(cargo.porcentaje * (1 + porcentajeIva / 100.0) * (g + e) / 100.0);
    // the three are in cents; the sum is taken back to cents so no float noise is shown or stored
    t.total = RedondearPar(t.subtotal + t.iva + t.cargo);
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

QString SinMoneda(const QString &caption)
{
    QString t = caption;
    const QString simbolo = QLocale().currencySymbol();
    if (!simbolo.isEmpty())
        t.remove(simbolo);
    t.remove(u'$');
    return t;
}

double LeerMoneda(const QString &caption) { return LeerNumero(SinMoneda(caption)); }
}
