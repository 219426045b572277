/*
 * Checks the money type with tables of figures: QtTest runs operaciones and repartir once per row
 * that their _data functions add. An amount enters as a double, goes through Monto::Desde and at
 * most one further operation, and is then compared in whole cents and by currency. The sharing
 * rows compare the cents given to each weight, and the last slot covers repeated sums, text form
 * and the exceptions raised when currencies meet.
 */
#include "core/dinero.h"
#include "core/regional.h"

#include <QTest>

using dinero::Moneda;
using dinero::Monto;

Q_DECLARE_METATYPE(Moneda)

// The exact amount every figure is carried in: each operation rounds once, to cents of its currency,
// half away from zero, and sums are exact at any size.
class PruebaDinero : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { regional::aplicar(); }

    void operaciones_data()
    {
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<double>("valor"); // the amount, as a column hands it
        QTest::addColumn<Moneda>("moneda");
        QTest::addColumn<double>("argumento");
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<Moneda>("monedaResultado");
        const Moneda bs = Moneda::Local, usd = Moneda::Divisa;
        QTest::newRow("columna con ruido binario") << "desde" << 1.5001368738023542 << usd << 0.0 << qint64(150) << usd;
        // The nearest double lies just under 2.675, yet the row expects 268 cents: rounding has to
        // follow the decimal figure, not its binary remainder.
        QTest::newRow("medio centimo guardado por debajo") << "desde" << 2.675 << bs << 0.0 << qint64(268) << bs;
        QTest::newRow("medio centimo hacia arriba") << "desde" << 0.125 << bs << 0.0 << qint64(13) << bs;
        QTest::newRow("medio centimo negativo") << "desde" << -0.125 << bs << 0.0 << qint64(-13) << bs;
        // Fifteen digits of cents still fit below 2^53, so the double holds the amount closely
        // enough to recover the last cent.
        QTest::newRow("el mayor monto de una caja") << "desde" << 9999999999999.99 << bs << 0.0 << qint64(999999999999999) << bs;
        QTest::newRow("precio por cantidad") << "por" << 36.53 << bs << 20.0 << qint64(73060) << bs;
        // 3.33 x 1.5 = 4.995, which is 499.5 cents and rounds up to 500.
        QTest::newRow("precio por fraccion") << "por" << 3.33 << bs << 1.5 << qint64(500) << bs;
        QTest::newRow("cantidad que el doble guarda por debajo") << "por" << 0.1 << bs << 0.15 << qint64(2) << bs;
        // The argument is a percentage: 16% of 730.60 is 116.896, so 11690 cents of tax alone,
        // without the base.
        QTest::newRow("iva") << "iva" << 730.60 << bs << 16.0 << qint64(11690) << bs;
        QTest::newRow("iva de medio centimo") << "iva" << 0.25 << bs << 50.0 << qint64(13) << bs;
        QTest::newRow("iva con decimales") << "iva" << 100.0 << bs << 12.5 << qint64(1250) << bs;
        QTest::newRow("divisa a local") << "convertir" << 12.0 << usd << 36.53 << qint64(43836) << bs;
        // Local to foreign divides by the rate: 36.06 / 36.53 = 0.987, so 99 cents. The opposite
        // direction multiplies, as in 12 x 36.53 = 438.36.
        QTest::newRow("local a divisa") << "convertir" << 36.06 << bs << 36.53 << qint64(99) << usd;
        QTest::newRow("local a divisa, un articulo") << "convertir" << 60.0 << bs << 40.0 << qint64(150) << usd;
        QTest::newRow("tasa de cuatro decimales") << "convertir" << 100.0 << bs << 36.5731 << qint64(273) << usd;
        QTest::newRow("medio centimo en divisa") << "convertir" << 0.25 << usd << 36.5 << qint64(913) << bs;
        QTest::newRow("medio centimo en la conversion") << "convertir" << 0.05 << bs << 4.0 << qint64(1) << usd;
        // A zero rate gives zero in the other currency instead of dividing by it.
        QTest::newRow("sin tasa") << "convertir" << 100.0 << bs << 0.0 << qint64(0) << usd;
    }
    void operaciones()
    {
        QFETCH(QString, operacion);
        QFETCH(double, valor);
        QFETCH(Moneda, moneda);
        QFETCH(double, argumento);
        QFETCH(qint64, centavos);
        QFETCH(Moneda, monedaResultado);
        const Monto m = Monto::Desde(valor, moneda);
        // An operation name other than the first three falls through to the conversion.
        const Monto r = operacion == u"desde" ? m
            : operacion == u"por"             ? m.Por(argumento)
            : operacion == u"iva"             ? m.Iva(argumento)
                                              : m.ConvertirO0(argumento);
        QCOMPARE(r.centavos(), centavos);
        QCOMPARE(r.moneda(), monedaResultado);
        // QCOMPARE on doubles is approximate, so the comparison of cents above is the exact one.
        QCOMPARE(r.valor(), double(centavos) / 100.0);
        // Convertir tells a missing rate from a zero result by returning no value, where
        // ConvertirO0 returns 0.
        if (operacion == u"convertir")
            QCOMPARE(m.Convertir(argumento).has_value(), argumento > 0);
    }

    // A document's total shared among its lines: whole cents that add up to it, the odd cents to the
    // lines whose shares lost most.
    void repartir_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QList<double>>("pesos");
        QTest::addColumn<QList<qint64>>("partes");
        QTest::newRow("tercios") << qint64(1000) << QList<double>{1, 1, 1} << QList<qint64>{334, 333, 333};
        // The shares are 33.33 and 66.67; cut to 33 and 66 they leave one cent, which goes to the
        // second for losing .67.
        QTest::newRow("el resto al que mas perdio") << qint64(100) << QList<double>{1, 2} << QList<qint64>{33, 67};
        // Each share is -2.5, cut to -2; the odd cent is negative too and, on a tie, goes to the
        // first line.
        QTest::newRow("negativo") << qint64(-5) << QList<double>{1, 1} << QList<qint64>{-3, -2};
        QTest::newRow("proporcional") << qint64(127125) << QList<double>{847.496, 423.748} << QList<qint64>{84750, 42375};
        // With no weight to go by, the whole total lands on the first line, so the parts still add
        // up.
        QTest::newRow("sin pesos") << qint64(7) << QList<double>{0, 0} << QList<qint64>{7, 0};
    }
    void repartir()
    {
        QFETCH(qint64, total);
        QFETCH(QList<double>, pesos);
        QFETCH(QList<qint64>, partes);
        QList<qint64> r;
        for (const Monto &m : dinero::Repartir(Monto::Centavos(total), pesos))
            r << m.centavos();
        QCOMPARE(r, partes);
    }

    // Sums are exact where doubles drift, and the currencies never mix.
    void sumasYMonedas()
    {
        Monto s = dinero::Local(0);
        // A thousand additions of 10 cents must give exactly 10000 cents; the same loop on doubles
        // ends slightly off 100.
        for (int i = 0; i < 1000; ++i)
            s += dinero::Local(0.1);
        QCOMPARE(s, dinero::Local(100));
        QCOMPARE(dinero::Local(5000000.01) + dinero::Local(0.01), Monto::Centavos(500000002));
        QVERIFY(dinero::Local(1) < dinero::Local(1.01));
        QCOMPARE((-dinero::Divisa(0.98)).Texto(), QStringLiteral("-$0,98"));
        QCOMPARE(dinero::Divisa(1234.5).Texto(), QStringLiteral("$1.234,50"));
        QVERIFY_THROWS_EXCEPTION(dinero::MonedasDistintas, (void)(dinero::Local(1) + dinero::Divisa(1)));
        // Even equality throws across currencies, so a mix-up cannot pass as a plain "not equal".
        QVERIFY_THROWS_EXCEPTION(dinero::MonedasDistintas, (void)(dinero::Local(1) == dinero::Divisa(1)));
        QVERIFY_THROWS_EXCEPTION(dinero::MonedasDistintas, (void)(dinero::Local(1) < dinero::Divisa(2)));
    }
};

QTEST_GUILESS_MAIN(PruebaDinero)
#include "test_dinero.moc"
