/*
 * Works out an open sale's amounts and writes or reads their captions. Calcular rounds in local
 * money first, and EnDivisa converts that finished result, so the two heads come from the same
 * figures.
 */
#include "documentos/totales.h"
#include "core/dinero.h"
#include "core/numeros.h"

#include <QLocale>
#include <cmath>

namespace totales {

Totales Calcular(const dinero::Monto &sumaGravada, const dinero::Monto &sumaExenta, double porcentajeIva, double tasa,
                 const Cargo &cargo)
{
    using dinero::Monto;
    const Monto g = sumaGravada > Monto() ? sumaGravada : Monto();
    const Monto e = sumaExenta > Monto() ? sumaExenta : Monto();
    Totales t;
    t.subtotal = g + e;
    t.iva = g.Iva(porcentajeIva);
    t.conCargo = cargo.activo && (g > Monto() || e > Monto());
    // the percentage of the subtotal with the IVA factor applied to the whole of it
    if (t.conCargo)
        t.cargo = t.subtotal.Iva(cargo.porcentaje * (100 + porcentajeIva) / 100.0);
    t.total = t.subtotal + t.iva + t.cargo;
    t.totalDivisa = t.total.Convertir(tasa);
    return t;
}

TotalesDivisa EnDivisa(const Totales &t, double tasa)
{
    TotalesDivisa d;
    d.subtotal = t.subtotal.ConvertirO0(tasa);
    d.cargo = t.cargo.ConvertirO0(tasa);
    d.total = t.total.ConvertirO0(tasa);
    d.iva = d.total - d.subtotal - d.cargo;
    return d;
}

QString FormatoMoneda(double valor) { return QLocale().toCurrencyString(Redondear(valor, 2)); }

QString FormatoDivisa(double valor)
{
    const QString cifra = FormatoMonto(std::fabs(valor), 2);
    // The sign goes before the $, and is dropped when the amount rounds to zero: -0.001 shows as
    // $0,00.
    return (valor < 0 && cifra != FormatoMonto(0, 2) ? QStringLiteral("-$") : QStringLiteral("$")) + cifra;
}

QString FormatoDosDecimales(double valor) { return FormatoMonto(valor, 2); }

QString SinMoneda(const QString &caption)
{
    // Both the regional symbol and $ are removed, whichever format wrote the caption, while a
    // minus sign stays: -$5,00 becomes -5,00, which LeerMoneda then reads as negative.
    QString t = caption;
    const QString simbolo = QLocale().currencySymbol();
    if (!simbolo.isEmpty())
        t.remove(simbolo);
    t.remove(u'$');
    return t;
}

double LeerMoneda(const QString &caption) { return LeerNumero(SinMoneda(caption)); }
}
