/*
 * Works out a price row from the texts in the boxes: hayNumero decides whether there is a price at
 * all, then calcularFila takes the IVA out of it, sets the net against the cost and formats the
 * figures.
 */
#include "catalogue/precios_producto.h"
#include "core/dinero.h"
#include "core/numeros.h"

#include <QLocale>
#include <cmath>

namespace precios {

bool hayNumero(const QString &texto)
{
    // Blanks are dropped everywhere, so "- ,5" counts as a number, while "," alone or "abc" does
    // not.
    QString t;
    for (QChar c : texto)
        if (!c.isSpace())
            t.append(c);
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    if (i < t.size() && t[i].isDigit())
        return true;
    return i + 1 < t.size() && (t[i] == u'.' || t[i] == u',') && t[i + 1].isDigit();
}

QString FormatoGanancia(double valor)
{
    const QString monto = FormatoMonto(std::fabs(valor), 2);
    // The sign comes from the rounded value: -0.004 shows "$ 0,00", not "-$ 0,00".
    return (Redondear(valor, 2) < 0 ? QStringLiteral("-$ ") : QStringLiteral("$ ")) + monto;
}

QString FormatoPorcentaje(double valor)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(Redondear(valor, 2), 'f', 2);
}

FilaPrecio calcularFila(const QString &costoTexto, const QString &precioTexto, const QString &exento, double porIva)
{
    FilaPrecio f;
    if (!hayNumero(precioTexto))
        return f;
    // an empty cost is a cost of 0: the user often types the prices before the cost
    const double costo = LeerNumero(costoTexto);
    const double precio = LeerNumero(precioTexto);
    // Cost 50 and price 116, taxed at 16 %, give net 100, gain 50, markup 100,00 and profitability
    // 50,00.
    const double neto = precio / dinero::FactorIva(dinero::Gravado(exento), porIva);
    f.calculada = true;
    f.neto = TextoNumero(neto);
    // A price of 0 or less still returns its net text.
    if (precio <= 0)
        return f;
    const double ganancia = neto - costo;
    f.conCifras = true;
    f.ganancia = FormatoGanancia(ganancia);
    // without a cost there is no markup to show; an old figure would mislead
    f.aumento = costo != 0 ? FormatoPorcentaje(100 * ganancia / costo) : QString();
    f.rentabilidad = neto != 0 ? FormatoPorcentaje(100 * ganancia / neto) : QString();
    return f;
}
}
