/*
 * Turns a product's catalogue price into the price of one sale line. PrecioDeLinea applies the
 * pending discount, the tier chosen by TramoAplicable, the promotion and the per-unit discount in
 * the catalogue's currency, then converts to local money and rounds to cents. The row readers and
 * PromocionDelDia supply its inputs, and PromocionVigente judges a promotion's hours and weekday
 * apart from the price. PrecioCobrado goes through the same calculation for a single unit, so a
 * listed price cannot drift from the charged one. Refusals travel as flags in Resultado or as
 * nullopt, so they must be checked before a price is used.
 */
#include "documentos/precios_venta.h"
#include "core/dinero.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "documentos/totales.h"

#include <QRegularExpression>

#include <cmath>

namespace precios_venta {

Tramos TramosDe(const Recordset &p)
{
    const auto n = [&p](const char *c) { return p.numero(QString::fromLatin1(c)); };
    // The order matters: a tier's position here is the index TramoAplicable returns, and
    // PrecioDeLinea uses it again to pick the level price.
    return {{
        {n("cantdesca1"), n("cantdesca2"), n("pordes1")},
        {n("cantdescb1"), n("cantdescb2"), n("pordes2")},
        {n("cantdescc1"), n("cantdescc2"), n("pordes3")},
        {n("cantdescd1"), n("cantdescd2"), n("pordes4")},
    }};
}

int TramoAplicable(const Tramos &tramos, double q)
{
    // The upper bound is excluded, so with tiers 1 to 10 and 10 to 20 a quantity of 10 falls in
    // the second. Where tiers overlap the earlier one wins, and a tier left at 0 and 0 matches
    // nothing.
    for (int i = 0; i < int(tramos.size()); ++i)
        if (tramos[i].desde <= q && q < tramos[i].hasta)
            return i;
    return -1;
}

Promocion PromocionDe(const Recordset &f)
{
    Promocion p;
    p.horaInicio = f.texto(QStringLiteral("hora_inicio"));
    p.horaFinal = f.texto(QStringLiteral("hora_final"));
    // Monday comes first to match Qt's dayOfWeek, which PromocionVigente uses to index this array.
    const char *dias[7] = {"lunes", "martes", "miercoles", "jueves", "viernes", "sabado", "domingo"};
    for (int i = 0; i < 7; ++i)
        p.dias[i] = f.entero(QString::fromLatin1(dias[i]));
    p.precio = f.numero(QStringLiteral("precio"));
    return p;
}

std::optional<QTime> LeerHora(const QString &texto)
{
    // hours, minutes, optional seconds, optional a.m./p.m. in any of the usual spellings
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*(?:([ap])\\.?\\s*m\\.?)?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = m.captured(4).toLower();
    if (!ampm.isEmpty()) {
        // With a suffix the hour must be 1 to 12: 12:30 am becomes 0:30, 12:30 pm stays 12:30,
        // 8:00 pm becomes 20:00, and 13:00 pm is refused.
        if (h < 1 || h > 12)
            return std::nullopt;
        if (ampm == QLatin1String("a") && h == 12)
            h = 0;
        else if (ampm == QLatin1String("p") && h != 12)
            h += 12;
    }
    // The pattern only counts digits, so 24:00 or 8:75 gets this far and is rejected by QTime.
    const QTime t(h, mi, s);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

bool PromocionVigente(const Promocion &p, const QDateTime &momento)
{
    const auto inicio = LeerHora(p.horaInicio);
    const auto fin = LeerHora(p.horaFinal);
    if (!inicio || !fin)
        return false;
    // the stored hours carry whole seconds; so does the moment compared with them
    const QTime t = momento.time();
    // Dropping the milliseconds keeps a promotion that ends at 20:00:00 running through that whole
    // second.
    const QTime ahora(t.hour(), t.minute(), t.second());
    if (ahora < *inicio || ahora > *fin)
        return false;
    return p.dias[momento.date().dayOfWeek() - 1] == 1;
}

std::optional<Promocion> PromocionDelDia(const QString &codigo, const QDate &dia)
{
    // Values bind by position, the day before the code. When several promotions cover the day the
    // lowest id_promocion wins; hours and weekday are not tested here, so the caller still needs
    // PromocionVigente.
    const Recordset r = Consultar(QStringLiteral("SELECT hora_inicio, hora_final, lunes, martes, miercoles, jueves, viernes, "
                                                 "sabado, domingo, precio FROM promociones "
                                                 "WHERE ? BETWEEN fecha_inicio AND fecha_final AND cod_producto = ? "
                                                 "AND activo = 1 ORDER BY id_promocion LIMIT 1"),
                                  {dia, codigo});
    if (r.eof())
        return std::nullopt;
    return PromocionDe(r);
}

Resultado PrecioDeLinea(const Entrada &e)
{
    Resultado r;
    double precio = e.precio;
    if (e.descuentoPendiente > 0)
        precio = e.descuentoEnPorcentaje ? precio - e.descuento * precio / 100.0 : precio - e.descuento;
    if (e.conTramos) {
        r.tramo = TramoAplicable(e.tramos, e.cantidad);
        if (r.tramo >= 0) {
            const Tramo &t = e.tramos[r.tramo];
            // A tier with a percentage takes it off the price so far: 100 at 5 % gives 95. Without
            // one, tier a keeps that price, while b, c and d replace it, pending discount
            // included, with their level price.
            const double niveles[4] = {precio, e.nivel1, e.nivel2, e.nivel3};
            precio = t.porcentaje > 0 ? precio - t.porcentaje * precio / 100.0 : niveles[r.tramo];
        }
    }
    // The promotion price includes IVA; an exempt product has none to take out.
    if (e.precioPromocion)
        precio = *e.precioPromocion / dinero::FactorIva(e.gravado, e.porcentajeIva);
    precio -= e.descuentoUnidad;
    // Comparing in cents lets a tiny negative remainder of floating-point arithmetic count as 0.
    if (Centimos(precio) < 0) {
        r.bajoCero = true;
        return r;
    }
    if (e.catalogoEnDivisa) {
        const auto local = dinero::ALocal(precio, e.tasa);
        if (!local) {
            r.sinTasa = true;
            return r;
        }
        precio = *local;
    }
    // priced in cents, so the grid, the stored document and the fiscal printer start from the same price
    r.precio = Centimos(precio);
    // The absolute value bounds negative quantities too. On this return r.precio is already set
    // but the subtotal stays 0.
    if (std::fabs(e.cantidad * r.precio * dinero::FactorIva(e.gravado, e.porcentajeIva)) > rango::kMayorDoble) {
        r.fueraDeRango = true;
        return r;
    }
    // A promotion is advertised with its IVA: the highest cent price whose price with IVA is no more than
    // it, reckoned exactly, so that no quantity of it, sold in one line, scanned again into that line or
    // beside others, is charged above the advertised price (199,99 at 16 %: 172,40, never the 172,41 that
    // charges 200,00; at 8 %, 185,17, where 185,18 charged three of them 599,98 against 599,97).
    if (e.precioPromocion && e.gravado && e.descuentoUnidad == 0) {
        // The comparison below is in local money, so the advertised price is converted as well.
        const std::optional<double> anunciado =
            e.catalogoEnDivisa ? dinero::ALocal(*e.precioPromocion, e.tasa) : std::optional<double>(*e.precioPromocion);
        const double factor = dinero::FactorIva(true, e.porcentajeIva);
        // The 1e-7 keeps floating-point noise from costing a cent when the two amounts are equal.
        // Rounding after each step stops errors from building up, and the loop ends at 0 at the
        // latest.
        while (anunciado && r.precio > 0 && r.precio * factor > Centimos(*anunciado) + 1e-7)
            r.precio = Centimos(r.precio - 0.01);
    }
    // Taken after any lowering above, so it agrees with the final unit price.
    r.subtotal = e.cantidad * r.precio;
    return r;
}

std::optional<double> PrecioCobrado(double precio, bool gravado, double porcentajeIva, bool catalogoEnDivisa, double tasa)
{
    // What is not set keeps its default: quantity 1, no discount and no promotion.
    Entrada e;
    e.precio = precio;
    e.conTramos = false;
    e.gravado = gravado;
    e.porcentajeIva = porcentajeIva;
    e.catalogoEnDivisa = catalogoEnDivisa;
    e.tasa = tasa;
    const Resultado r = PrecioDeLinea(e);
    if (r.sinTasa || r.bajoCero)
        return std::nullopt;
    const dinero::Monto linea = dinero::Local(r.precio);
    // The line goes in as either the taxed or the exempt amount, the other being zero, so an
    // exempt product gets no IVA.
    return totales::Calcular(gravado ? linea : dinero::Monto(), gravado ? dinero::Monto() : linea, porcentajeIva, tasa)
        .total.valor();
}

QString EnOtraMoneda(double precio, bool catalogoEnDivisa, double tasa)
{
    if (catalogoEnDivisa) {
        const auto v = dinero::ALocal(precio, tasa);
        return v ? totales::FormatoMoneda(*v) : QString();
    }
    const auto v = dinero::ADivisa(precio, tasa);
    return v ? totales::FormatoDivisa(*v) : QString();
}
}
