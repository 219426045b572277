/*
 * Checks how the unit price of a sale line is worked out, how a time of day is read from text, and
 * when a promotion is in force. Qt Test calls each slot ending in _data first and then runs its
 * partner once per row, so a rule is mostly a table row and the partner only moves the columns
 * into the input. The pricing tests start from the same base() input and overwrite just the fields
 * they are about, so changing a value there shifts expected prices in several tables.
 */
#include "documentos/precios_venta.h"
#include "core/numeros.h"
#include "documentos/totales.h"

#include <QTest>

// How a new line's unit price is built: discount, quantity tier, promotion, rate.
class PruebaPreciosVenta : public QObject
{
    Q_OBJECT

    // tier a 10..20 at 5 %, tier b 20..50 at 0 % (level price 1), tier c 50..60 at 0 %, tier d none
    static precios_venta::Entrada base()
    {
        precios_venta::Entrada e;
        e.precio = 100;
        // Each tier is lower bound, upper bound and percentage. The lower bound is included and
        // the upper one is not: 20 already falls in the second tier and 60 in none.
        e.tramos = {{{10, 20, 5}, {20, 50, 0}, {50, 60, 0}, {0, 0, 0}}};
        // The level prices differ from each other and from 100, so a wrong branch shows up in the
        // resulting price. A tier at 0 % takes its level price instead: 80 for the second tier, 70
        // for the third.
        e.nivel1 = 80;
        e.nivel2 = 70;
        e.nivel3 = 60;
        e.porcentajeIva = 16;
        return e;
    }

private Q_SLOTS:
    void tramos_data()
    {
        QTest::addColumn<double>("cantidad");
        // Zero-based index of the tier that applied, or -1 when the quantity falls in none and the
        // price stays at 100.
        QTest::addColumn<int>("tramo");
        QTest::addColumn<double>("precio");
        QTest::newRow("debajo de a") << 9.0 << -1 << 100.0;
        QTest::newRow("limite inferior de a") << 10.0 << 0 << 95.0;
        QTest::newRow("dentro de a") << 19.99 << 0 << 95.0;
        QTest::newRow("limite superior de a es b") << 20.0 << 1 << 80.0;
        QTest::newRow("c al nivel 2") << 55.0 << 2 << 70.0;
        QTest::newRow("sobre todos") << 60.0 << -1 << 100.0;
    }
    void tramos()
    {
        QFETCH(double, cantidad);
        precios_venta::Entrada e = base();
        e.cantidad = cantidad;
        const precios_venta::Resultado r = precios_venta::PrecioDeLinea(e);
        QTEST(r.tramo, "tramo");
        QTEST(r.precio, "precio");
        // The subtotal has to come from the price after the tier: 10 units give 950, not 1000.
        QCOMPARE(r.subtotal, cantidad * r.precio);
    }

    void ordenDeReglas_data()
    {
        QTest::addColumn<int>("pendiente");
        QTest::addColumn<bool>("porcentaje");
        QTest::addColumn<double>("descuento");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<bool>("conTramos");
        QTest::addColumn<double>("promocion"); // 0: none runs
        QTest::addColumn<bool>("gravado");
        QTest::addColumn<bool>("divisa");
        QTest::addColumn<double>("precio");
        // The steps are chained: 100 less 10 % is 90, and 90 less 5 % is 85.50. Adding the
        // percentages would give 85.
        QTest::newRow("descuento y luego tramo a") << 1 << true << 10.0 << 10.0 << true << 0.0 << true << false << 85.5;
        // The level price replaces the running price, so the 90 left by the discount is dropped
        // for 80.
        QTest::newRow("tramo b pierde el descuento") << 1 << true << 10.0 << 20.0 << true << 0.0 << true << false << 80.0;
        QTest::newRow("descuento en monto") << 2 << false << 7.5 << 1.0 << true << 0.0 << true << false << 92.5;
        QTest::newRow("descuento negativo sube") << 1 << true << -10.0 << 1.0 << true << 0.0 << true << false << 110.0;
        QTest::newRow("sin descuento pendiente") << 0 << true << 10.0 << 1.0 << true << 0.0 << true << false << 100.0;
        // The promotion price includes IVA, so a taxed line stores 116 / 1.16 = 100. It also
        // overrides the 85.50 that the discount and tier would give.
        QTest::newRow("promocion sobre todo") << 1 << true << 10.0 << 10.0 << true << 116.0 << true << false << 100.0;
        QTest::newRow("promocion de exento") << 0 << true << 0.0 << 1.0 << true << 116.0 << false << false << 116.0;
        QTest::newRow("escaneo sin tramos") << 0 << true << 0.0 << 10.0 << false << 0.0 << true << false << 100.0;
        // IVA is taken out and the rate of 40 applied: 116 / 1.16 x 40 = 4000.
        QTest::newRow("catalogo en divisa") << 0 << true << 0.0 << 1.0 << true << 116.0 << true << true << 4000.0;
        // no cent price with 16 % comes to 199,99: the one below it, not the one that charges 200,00
        QTest::newRow("promocion de 199,99") << 0 << true << 0.0 << 3.0 << false << 199.99 << true << false << 172.4;
        // 4.99975 x 40 = 199.99, which leads to the same 172.40 as the row above. Rounding to 5.00
        // before converting would give 200.00 and then 172.41.
        QTest::newRow("promocion de 199,99 $") << 0 << true << 0.0 << 1.0 << false << 4.99975 << true << true << 172.4;
    }
    void ordenDeReglas()
    {
        precios_venta::Entrada e = base();
        QFETCH(int, pendiente);
        QFETCH(bool, porcentaje);
        QFETCH(double, descuento);
        QFETCH(double, cantidad);
        QFETCH(bool, conTramos);
        QFETCH(double, promocion);
        QFETCH(bool, gravado);
        QFETCH(bool, divisa);
        e.descuentoPendiente = pendiente;
        e.descuentoEnPorcentaje = porcentaje;
        e.descuento = descuento;
        e.cantidad = cantidad;
        e.conTramos = conTramos;
        // A row with 0 leaves the field as base() left it, so the price comes from the discount
        // and tier rules.
        if (promocion > 0)
            e.precioPromocion = promocion;
        e.gravado = gravado;
        e.catalogoEnDivisa = divisa;
        // Set for every row, yet rows priced in local currency still expect unconverted amounts:
        // the rate may only act when the catalogue is in foreign currency.
        e.tasa = 40;
        const precios_venta::Resultado r = precios_venta::PrecioDeLinea(e);
        QVERIFY(!r.sinTasa);
        QTEST(r.precio, "precio");
    }

    // A promotion is never charged above its advertised price with IVA, whatever the quantity, in one line
    // or scanned into it again: the highest cent price whose price with IVA is no more than the advertised.
    void promocionNuncaSePasa_data()
    {
        QTest::addColumn<double>("promocion");
        QTest::addColumn<double>("iva");
        QTest::newRow("199,99 al 8 %") << 199.99 << 8.0;
        QTest::newRow("1,02 al 16 %") << 1.02 << 16.0;
        QTest::newRow("116 al 16 %") << 116.0 << 16.0;
        QTest::newRow("199,99 al 16 %") << 199.99 << 16.0;
    }
    void promocionNuncaSePasa()
    {
        QFETCH(double, promocion);
        QFETCH(double, iva);
        // Charges a line as the sale does: the line amount is rounded to cents, then taxed. For 3
        // x 172.40 that is 517.20 plus 82.75 of IVA, 599.95, under the advertised 599.97.
        const auto cobrado = [&](double cantidad, double precio) {
            return Centimos(totales::Calcular(dinero::Local(Centimos(cantidad * precio)), dinero::Monto(), iva, 0).total.valor());
        };
        for (const double cantidad : {1.0, 3.0, 10.0, 100.0, 1.235}) {
            precios_venta::Entrada e = base();
            e.cantidad = cantidad;
            e.conTramos = false;
            e.precioPromocion = promocion;
            e.porcentajeIva = iva;
            const double precio = precios_venta::PrecioDeLinea(e).precio;
            // the line as stored, and the same line scanned one unit at a time
            for (const double vendidas : {cantidad, cantidad + 1, cantidad * 7}) {
                // The price was worked out for the original quantity and is kept as the line
                // grows, so the limit must hold for quantities it was not computed with.
                const double tope = Centimos(vendidas * promocion);
                QVERIFY2(
                    cobrado(vendidas, precio) <= tope,
                    qPrintable(
                        QStringLiteral("%1 x %2: %3 > %4").arg(vendidas).arg(precio).arg(cobrado(vendidas, precio)).arg(tope)));
            }
            // The limit alone would also accept a price of zero. One cent more must go over the
            // advertised price: 172.41 x 1.16 = 199.9956, above 199.99.
            QVERIFY((precio + 0.01) * (1 + iva / 100) > promocion);
        }
    }

    // 1.5 x 36.53 = 54.795: the fiscal printer is sent 54.80, so the line is priced at 54.80 and the
    // stored invoice, the grid and the printer agree
    void precioEnCentimos()
    {
        precios_venta::Entrada e = base();
        e.precio = 1.5;
        e.cantidad = 3;
        e.conTramos = false;
        e.catalogoEnDivisa = true;
        e.tasa = 36.53;
        const precios_venta::Resultado r = precios_venta::PrecioDeLinea(e);
        QCOMPARE(r.precio, 54.8);
        // The subtotal multiplies the rounded price, 3 x 54.80. The unrounded 54.795 would give
        // 164.385.
        QCOMPARE(r.subtotal, 164.4);
    }

    void catalogoEnDivisaSinTasa()
    {
        precios_venta::Entrada e = base();
        e.catalogoEnDivisa = true;
        e.tasa = 0;
        // With no usable rate the result raises a flag, which callers need to check before using
        // the price.
        QVERIFY(precios_venta::PrecioDeLinea(e).sinTasa);
    }

    void horas_data()
    {
        QTest::addColumn<QString>("texto");
        // A default QTime is invalid and here means that no time is expected.
        QTest::addColumn<QTime>("hora");
        QTest::newRow("hh:mm") << "08:30" << QTime(8, 30);
        QTest::newRow("h:mm:ss") << "8:30:15" << QTime(8, 30, 15);
        QTest::newRow("pm") << "2:00 pm" << QTime(14, 0);
        QTest::newRow("p.m.") << "02:00 p.m." << QTime(14, 0);
        // In the 12-hour clock 12 AM is hour 0, so adding 12 only for PM is not enough.
        QTest::newRow("12 am") << "12:05 AM" << QTime(0, 5);
        QTest::newRow("vacia") << "" << QTime();
        QTest::newRow("texto") << "mediodia" << QTime();
        QTest::newRow("25 horas") << "25:00" << QTime();
    }
    void horas()
    {
        QFETCH(QString, texto);
        QFETCH(QTime, hora);
        const std::optional<QTime> t = precios_venta::LeerHora(texto);
        // Checked before the value, so a rejected text is never dereferenced below.
        QCOMPARE(t.has_value(), hora.isValid());
        if (t)
            QCOMPARE(*t, hora);
    }

    // A promotion from 08:00 to 18:00 on Mondays and Wednesdays. 2024-05-06 is a Monday.
    void vigencia_data()
    {
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<bool>("vigente");
        const QDate lunes(2024, 5, 6);
        QTest::newRow("lunes dentro") << QDateTime(lunes, QTime(12, 0)) << "08:00"
                                      << "18:00" << true;
        QTest::newRow("lunes al empezar") << QDateTime(lunes, QTime(8, 0)) << "08:00"
                                          << "18:00" << true;
        // The end is inclusive to the whole second: 18:00:00.700 still counts, 18:00:01 does not.
        QTest::newRow("lunes al terminar") << QDateTime(lunes, QTime(18, 0, 0, 700)) << "08:00"
                                           << "18:00" << true;
        QTest::newRow("lunes despues") << QDateTime(lunes, QTime(18, 0, 1)) << "08:00"
                                       << "18:00" << false;
        QTest::newRow("martes") << QDateTime(lunes.addDays(1), QTime(12, 0)) << "08:00"
                                << "18:00" << false;
        QTest::newRow("miercoles") << QDateTime(lunes.addDays(2), QTime(12, 0)) << "08:00"
                                   << "18:00" << true;
        // A range whose end is earlier than its start does not wrap into the next day, so 23:00 is
        // outside it.
        QTest::newRow("cruza medianoche") << QDateTime(lunes, QTime(23, 0)) << "22:00"
                                          << "02:00" << false;
        QTest::newRow("hora ilegible") << QDateTime(lunes, QTime(12, 0)) << ""
                                       << "18:00" << false;
    }
    void vigencia()
    {
        QFETCH(QDateTime, momento);
        precios_venta::Promocion p;
        QFETCH(QString, inicio);
        QFETCH(QString, fin);
        p.horaInicio = inicio;
        p.horaFinal = fin;
        // The first entry is Monday, and 1 marks a day on which the promotion runs.
        p.dias = {1, 0, 1, 0, 0, 0, 0};
        QTEST(precios_venta::PromocionVigente(p, momento), "vigente");
    }

    void diaConOtroValor()
    {
        precios_venta::Promocion p;
        p.horaInicio = QStringLiteral("00:00");
        p.horaFinal = QStringLiteral("23:59");
        // The hours cover noon, so only the day value can decide: a 2 does not count as a marked
        // day, although it is not zero.
        p.dias = {2, 2, 2, 2, 2, 2, 2};
        QVERIFY(!precios_venta::PromocionVigente(p, QDateTime(QDate(2024, 5, 6), QTime(12, 0))));
    }
};

QTEST_GUILESS_MAIN(PruebaPreciosVenta)
#include "test_precios_venta.moc"
