#include "core/dinero.h"
#include "core/numeros.h"
#include "documentos/totales.h"
#include "core/regional.h"

#include <QTest>

// The money rules of the open sale, under the shops' locale (decimal comma).
class PruebaTotales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { regional::aplicar(); }
    void redondeoPar_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("esperado");
        QTest::newRow("medio a par abajo") << 2.125 << 2.12;
        QTest::newRow("medio a par arriba") << 2.135 << 2.14;
        QTest::newRow("medio guardado por debajo") << 2.675 << 2.68;
        QTest::newRow("no medio") << 4.0801 << 4.08;
        QTest::newRow("negativo") << -2.125 << -2.12;
        QTest::newRow("entero") << 31.5 << 31.5;
        // a cent away from a half is no half, whatever the size of the bill
        QTest::newRow("cinco millones y un centimo") << 5000000.01 << 5000000.01;
        QTest::newRow("cincuenta millones y cinco") << 50000000.05 << 50000000.05;
        QTest::newRow("cien mil millones impar") << 99999999999.99 << 99999999999.99;
        QTest::newRow("medio en millones") << 13579246.805 << 13579246.8;
        QTest::newRow("medio en diez mil millones") << 10000000000.125 << 10000000000.12;
    }
    void redondeoPar()
    {
        QFETCH(double, valor);
        QFETCH(double, esperado);
        QCOMPARE(RedondearPar(valor), esperado);
    }

    // The percentage is carried as stored: 16.5 % of 100 is 16.50, neither 16 nor 17.
    void porcentajeExacto_data()
    {
        QTest::addColumn<double>("porcentaje");
        QTest::addColumn<double>("iva");
        QTest::newRow("16,5") << 16.5 << 16.5;
        QTest::newRow("12,5") << 12.5 << 12.5;
        QTest::newRow("17,5") << 17.5 << 17.5;
    }
    void porcentajeExacto()
    {
        QFETCH(double, porcentaje);
        QFETCH(double, iva);
        const totales::Totales t = totales::Calcular(dinero::Local(100), dinero::Monto(), porcentaje, 0);
        QCOMPARE(t.iva.valor(), iva);
        QCOMPARE(t.total.valor(), 100 + iva);
        QCOMPARE(dinero::FactorIva(true, porcentaje), 1 + iva / 100);
    }

    // Two taxed lines (2 x 10.00, 1 x 5.50) and one exempt (3 x 2.00), IVA 16 %, rate 36.50.
    void ventaMixta()
    {
        const totales::Totales t = totales::Calcular(dinero::Local(2 * 10.0 + 5.5), dinero::Local(3 * 2.0), 16, 36.5);
        QCOMPARE(t.subtotal.valor(), 31.5);
        QCOMPARE(t.iva.valor(), 4.08);
        QCOMPARE(t.total.valor(), 35.58);
        QVERIFY(t.totalDivisa);
        QCOMPARE(totales::FormatoDosDecimales(*t.totalDivisa), QStringLiteral("0,97"));
        // the captions read back into the same amounts, as the completion reads them
        QCOMPARE(totales::LeerMoneda(totales::FormatoMoneda(t.subtotal)), 31.5);
        QCOMPARE(totales::LeerMoneda(totales::FormatoMoneda(t.iva)), 4.08);
        QCOMPARE(totales::LeerMoneda(totales::FormatoMoneda(t.total)), 35.58);
        // and the subtotal and IVA shown add up to the total shown
        QCOMPARE(totales::FormatoMoneda(t.subtotal + t.iva), totales::FormatoMoneda(t.total));
    }

    // What the checkout asks is what the fiscal printer prints: the printer works in whole cents and
    // rounds the tax on the taxed base half away from zero. Odd and even cents at every size of bill up
    // to a hundred thousand million.
    void totalComoLaImpresora_data()
    {
        QTest::addColumn<qint64>("desde"); // cents
        for (qint64 magnitud = 100; magnitud <= 10000000000000LL; magnitud *= 10)
            QTest::addRow("%lld", magnitud) << magnitud;
        QTest::newRow("cuenta de 13,6 millones") << qint64(1357924680);
    }
    void totalComoLaImpresora()
    {
        QFETCH(qint64, desde);
        for (qint64 gravada = desde; gravada < desde + 400; gravada += 3)
            for (const qint64 exenta : {qint64(0), qint64(1), desde / 7 + 1}) {
                const qint64 iva = (gravada * 1600 + 5000) / 10000;
                const qint64 impreso = gravada + exenta + iva;
                const totales::Totales t =
                    totales::Calcular(dinero::Monto::Centavos(gravada), dinero::Monto::Centavos(exenta), 16, 36.5);
                const QByteArray caso = QByteArray::number(gravada) + " + " + QByteArray::number(exenta);
                QVERIFY2(t.iva.centavos() == iva, caso);
                QVERIFY2(t.total.centavos() == impreso, caso);
                QVERIFY2(t.total.valor() == impreso / 100.0, caso);
            }
    }

    void sumasNoPositivas()
    {
        const totales::Totales t = totales::Calcular(dinero::Local(-5), dinero::Monto(), 16, 36.5);
        QVERIFY(t.subtotal.esCero());
        QVERIFY(t.iva.esCero());
        QVERIFY(t.total.esCero());
    }

    void sinTasa_data()
    {
        QTest::addColumn<double>("tasa");
        QTest::newRow("cero") << 0.0;
        QTest::newRow("negativa") << -1.0;
    }
    void sinTasa()
    {
        QFETCH(double, tasa);
        QVERIFY(!totales::Calcular(dinero::Local(10), dinero::Monto(), 16, tasa).totalDivisa);
        QVERIFY(!dinero::ADivisa(10, tasa));
        QVERIFY(!dinero::ALocal(10, tasa));
    }

    void gravado()
    {
        QVERIFY(dinero::Gravado(QStringLiteral("NO")));
        for (const char *e : {"SI", "", "no", "X"})
            QVERIFY2(!dinero::Gravado(QString::fromLatin1(e)), e);
        QCOMPARE(dinero::FactorIva(true, 16), 1.16);
        QCOMPARE(dinero::FactorIva(false, 16), 1.0);
    }

    void formatos()
    {
        QCOMPARE(totales::FormatoDivisa(1234.5), QStringLiteral("$1.234,50"));
        QCOMPARE(totales::FormatoDivisa(-3), QStringLiteral("-$3,00"));
        QCOMPARE(totales::LeerMoneda(QStringLiteral("$1.234,50")), 1234.5);
        QCOMPARE(totales::LeerMoneda(totales::FormatoMoneda(-3.5)), -3.5);
        QCOMPARE(totales::LeerMoneda(totales::FormatoMoneda(1234567.89)), 1234567.89);
    }
};

QTEST_GUILESS_MAIN(PruebaTotales)
#include "test_totales.moc"
