/*
 * Checks the price arithmetic and its text output without opening a window. Each test slot is fed
 * by the slot of the same name ending in _data: Qt Test runs that one first, then calls the test
 * once for each row it added. The rows hand box texts and a tax rate to calcularFila and compare
 * the texts it returns, while a last table covers TextoNumero alone. The locale set at the start
 * holds for all of them.
 */
#include "catalogue/precios_producto.h"
#include "core/regional.h"

#include <QTest>

// The price calculator of the product window, row by row, under the shops' locale (decimal comma).
class PruebaPrecios : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other slots, so the locale is in place before any
    // expected comma is compared.
    void initTestCase() { regional::aplicar(); }
    // Each row expects net = price / (1 + rate / 100), or the price itself when exempt; gain = net
    // - cost; increase = gain / cost in percent; margin = gain / net in percent.
    void fila_data()
    {
        QTest::addColumn<QString>("costo");
        QTest::addColumn<QString>("precio");
        QTest::addColumn<QString>("exento");
        QTest::addColumn<double>("iva");
        QTest::addColumn<QString>("neto");
        QTest::addColumn<QString>("ganancia");
        QTest::addColumn<QString>("aumento");
        QTest::addColumn<QString>("rentabilidad");
        // 116 / 1.16 = 100, less 50 leaves 50: 100 % of the cost and 50 % of the net.
        QTest::newRow("con IVA") << "50"
                                 << "116"
                                 << "NO" << 16.0 << "100"
                                 << "$ 50,00"
                                 << "100,00"
                                 << "50,00";
        // The rate is ignored here: 116 - 50 = 66, which is 132 % of 50 and 56.90 % of 116.
        QTest::newRow("exento") << "50"
                                << "116"
                                << "SI" << 16.0 << "116"
                                << "$ 66,00"
                                << "132,00"
                                << "56,90";
        // An empty exemption text counts as exempt, so the figures match the row above.
        QTest::newRow("exento vaciado a mano") << "50"
                                               << "116"
                                               << "" << 16.0 << "116"
                                               << "$ 66,00"
                                               << "132,00"
                                               << "56,90";
        // A point typed as the decimal mark reads the same as a comma; the net keeps 15
        // significant digits while the other figures are rounded to two decimals.
        QTest::newRow("precio con punto") << "50"
                                          << "116.5"
                                          << "NO" << 16.0 << "100,431034482759"
                                          << "$ 50,43"
                                          << "100,86"
                                          << "50,21";
        QTest::newRow("precio con coma") << "50"
                                         << "116,5"
                                         << "NO" << 16.0 << "100,431034482759"
                                         << "$ 50,43"
                                         << "100,86"
                                         << "50,21";
        QTest::newRow("exento con punto") << "50"
                                          << "116.5"
                                          << "SI" << 16.0 << "116,5"
                                          << "$ 66,50"
                                          << "133,00"
                                          << "57,08";
        // A half-typed price still gives figures: 1 / 1.16 is about 0.86, a loss of 49.14, and
        // -49.14 / 0.86 comes to -5700 %.
        QTest::newRow("primera tecla") << "50"
                                       << "1"
                                       << "NO" << 16.0 << "0,862068965517241"
                                       << "-$ 49,14"
                                       << "-98,28"
                                       << "-5700,00";
        // The increase would divide by a cost of 0, so its text stays empty; the margin divides by
        // the net and is still given.
        QTest::newRow("costo 0") << "0"
                                 << "116"
                                 << "NO" << 16.0 << "100"
                                 << "$ 100,00"
                                 << ""
                                 << "100,00";
        // An empty cost is worked out as 0.
        QTest::newRow("costo vacio") << ""
                                     << "116"
                                     << "NO" << 16.0 << "100"
                                     << "$ 100,00"
                                     << ""
                                     << "100,00";
        // Only the gain carries thousands separators; net and increase are plain digits.
        QTest::newRow("miles") << "100"
                               << "1450000"
                               << "NO" << 16.0 << "1250000"
                               << "$ 1.249.900,00"
                               << "1249900,00"
                               << "99,99";
        QTest::newRow("costo con coma") << "0,5"
                                        << "1,16"
                                        << "NO" << 16.0 << "1"
                                        << "$ 0,50"
                                        << "100,00"
                                        << "50,00";
        // 112 / 1.12 = 100 shows that the rate comes from the argument and is not fixed at 16.
        QTest::newRow("otra tasa") << "50"
                                   << "112"
                                   << "NO" << 12.0 << "100"
                                   << "$ 50,00"
                                   << "100,00"
                                   << "50,00";
    }
    void fila()
    {
        QFETCH(QString, costo);
        QFETCH(QString, precio);
        QFETCH(QString, exento);
        QFETCH(double, iva);
        const precios::FilaPrecio f = precios::calcularFila(costo, precio, exento, iva);
        QVERIFY(f.calculada);
        QVERIFY(f.conCifras);
        // QTEST compares with the current row's column of that name, so the name and type must
        // match the addColumn call.
        QTEST(f.neto, "neto");
        QTEST(f.ganancia, "ganancia");
        QTEST(f.aumento, "aumento");
        QTEST(f.rentabilidad, "rentabilidad");
    }

    // A price box without a number leaves its row alone; a price of 0 only rewrites the net price.
    void filaSinCifras_data()
    {
        QTest::addColumn<QString>("precio");
        QTest::addColumn<bool>("calculada");
        QTest::addColumn<QString>("neto");
        QTest::newRow("vacio") << "" << false << "";
        QTest::newRow("letras") << "abc" << false << "";
        // Zero is a readable number, so the net is written, but a margin over a net of 0 has no
        // value and conCifras stays false.
        QTest::newRow("cero") << "0" << true << "0";
        // -11.6 / 1.16 = -10: a price below zero is treated like zero, with a net and no other
        // figures.
        QTest::newRow("negativo") << "-11,6" << true << "-10";
    }
    void filaSinCifras()
    {
        QFETCH(QString, precio);
        const precios::FilaPrecio f = precios::calcularFila("50", precio, "NO", 16);
        QTEST(f.calculada, "calculada");
        QTEST(f.neto, "neto");
        QVERIFY(!f.conCifras);
    }

    void textoNumero_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        // Binary division can miss 100 in the last bits; rounding to 15 significant digits hides
        // that.
        QTest::newRow("division exacta") << 116 / 1.16 << "100";
        QTest::newRow("fraccion") << 2.5 << "2,5";
        QTest::newRow("medio") << 0.5 << "0,5";
        QTest::newRow("negativo") << -3.0 << "-3";
        QTest::newRow("sin grupos") << 1234567.891 << "1234567,891";
        // Two digits before the comma and thirteen after it make the fifteen.
        QTest::newRow("quince cifras") << 100 / 1.16 << "86,2068965517241";
        QTest::newRow("cero") << 0.0 << "0";
    }
    void textoNumero()
    {
        QFETCH(double, valor);
        QTEST(precios::TextoNumero(valor), "texto");
    }
};

// Runs on a core application, so no display is needed.
QTEST_GUILESS_MAIN(PruebaPrecios)
#include "test_precios.moc"
