/*
 * Checks how typed text becomes numbers and how numbers become text under the program's regional
 * setting, which is applied once before the tests run. Table-driven tests pair a _data method,
 * which fills the rows, with a method of the same base name that QtTest runs once per row. They
 * set a lenient reader, which takes the number a text starts with, against a strict one that
 * refuses malformed text and says why. Further tests cover the limits of each kind of box, a
 * change of locale, output formats and rounding to the cent.
 */
#include "core/numeros.h"
#include "core/regional.h"

#include <QMap>
#include <QTest>

// Reading and showing numbers the way the program's regional format does, without a window.
class PruebaNumeros : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before any test or _data method, so the rows below can count on a decimal
    // comma and a thousands dot, including the row that calls FormatoMonto while the table is
    // being built.
    void initTestCase() { regional::aplicar(); }

    void numeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("coma") << "2,5" << 2.5;
        QTest::newRow("punto") << "2.5" << 2.5;
        QTest::newRow("medio") << "0,5" << 0.5;
        QTest::newRow("miles y coma") << "1.234,5" << 1234.5;
        // A dot followed by exactly three digits groups thousands, so this is 1500 and not 1.5.
        // The next row has two digits after the dot, so there the dot is a decimal mark and gives
        // 150.5.
        QTest::newRow("miles sin decimales") << "1.500" << 1500.0;
        QTest::newRow("punto de teclado numerico") << "150.50" << 150.5;
        // The comma has already been taken as the decimal mark, so reading stops at the dot and
        // keeps 1.234.
        QTest::newRow("coma y punto detras") << "1,234.5" << 1.234;
        QTest::newRow("miles repetidos") << "1.234.567" << 1234567.0;
        // Blanks are skipped even between digits, so "1 2,5" joins into 12.5. The strict reader
        // refuses a blank inside the number.
        QTest::newRow("blancos") << "  1 2,5 " << 12.5;
        QTest::newRow("texto detras") << "12abc" << 12.0;
        // Exponents are not understood: reading stops at the "e" and leaves 1, rather than
        // overflowing to infinity.
        QTest::newRow("exponente") << "1e309" << 1.0;
        QTest::newRow("sin numero") << "abc" << 0.0;
        QTest::newRow("vacio") << "" << 0.0;
        QTest::newRow("negativo") << "-3,25" << -3.25;
        QTest::newRow("punto final") << "7." << 7.0;
        QTest::newRow("solo decimal") << ",75" << 0.75;
    }
    void numeros()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        // QCOMPARE on doubles allows a tiny relative difference, about one part in 10^12, so the
        // decimal literals need not match bit for bit.
        QCOMPARE(LeerNumero(texto), valor);
    }

    // What people type into a number box, read as the inverse of how the program shows numbers.
    void tecleado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("noNegativo"); // a price, cost, fund, quantity or payment
        QTest::addColumn<double>("valor");
        // The enum travels as an int because QTEST needs the compared value and the column to have
        // the same type.
        QTest::addColumn<int>("fallo");
        const int ok = int(FalloNumero::Ninguno), no = int(FalloNumero::NoEsNumero), neg = int(FalloNumero::Negativo),
                  rango = int(FalloNumero::FueraDeRango);
        QTest::newRow("miles") << "1.500" << true << 1500.0 << ok;
        QTest::newRow("miles y decimales") << "1.500,25" << true << 1500.25 << ok;
        QTest::newRow("coma") << "2,5" << true << 2.5 << ok;
        QTest::newRow("medio") << "0,5" << true << 0.5 << ok;
        QTest::newRow("punto no seguido de tres cifras") << "150.50" << true << 150.5 << ok;
        QTest::newRow("punto y una cifra") << "1.5" << true << 1.5 << ok;
        QTest::newRow("millones") << "1.234.567" << true << 1234567.0 << ok;
        // Round trip: the text comes from FormatoMonto, so a change in how amounts are shown that
        // LeerTecleado can't read back fails here.
        QTest::newRow("como se muestra") << FormatoMonto(1234567.5) << true << 1234567.5 << ok;
        QTest::newRow("blancos alrededor") << " 7,25 " << true << 7.25 << ok;
        // An empty box is accepted as 0 for this range; the vacio flag is what tells it from a
        // typed 0.
        QTest::newRow("vacio") << "" << true << 0.0 << ok;
        QTest::newRow("negativo donde cabe") << "-3,5" << false << -3.5 << ok;
        // A refused text yields 0.0 as its value, so fallo or ok() has to be looked at before the
        // value is used.
        QTest::newRow("negativo") << "-5" << true << 0.0 << neg;
        QTest::newRow("letras detras") << "12abc" << true << 0.0 << no;
        QTest::newRow("letras") << "abc" << true << 0.0 << no;
        QTest::newRow("exponente") << "1e309" << true << 0.0 << no;
        QTest::newRow("exponente pequeno") << "1,5e3" << false << 0.0 << no;
        QTest::newRow("nan") << "nan" << false << 0.0 << no;
        QTest::newRow("infinito") << "inf" << false << 0.0 << no;
        QTest::newRow("dos comas") << "1,5,3" << true << 0.0 << no;
        QTest::newRow("punto tras la coma") << "1,234.5" << true << 0.0 << no;
        // Once a dot is used for grouping, each group after it needs three digits; "50" has two,
        // so the whole text is refused.
        QTest::newRow("miles mal puestos") << "1.50,5" << true << 0.0 << no;
        QTest::newRow("puntos sueltos") << "1.2.3" << true << 0.0 << no;
        QTest::newRow("blanco dentro") << "1 500" << true << 0.0 << no;
        QTest::newRow("solo signo") << "-" << false << 0.0 << no;
        // Twenty nines, about 1e20, fit easily in a double, so it is the range's own upper limit
        // that refuses them. The next row's 400 nines exceed the largest double, about 1.8e308,
        // and must give the same failure instead of an infinite value.
        QTest::newRow("fuera de rango") << "99999999999999999999" << true << 0.0 << rango;
        QTest::newRow("fuera de todo double") << QString(400, u'9') << true << 0.0 << rango;
    }
    void tecleado()
    {
        QFETCH(QString, texto);
        QFETCH(bool, noNegativo);
        const RangoNumero r = noNegativo ? rango::NoNegativo : rango::Doble;
        const NumeroTecleado n = LeerTecleado(texto, r);
        QTEST(int(n.fallo), "fallo");
        QTEST(n.valor, "valor");
        QCOMPARE(n.vacio, texto.isEmpty());
        // the message names the box, and only a refusal has one
        QCOMPARE(MensajeNumero(n, QStringLiteral("CANTIDAD"), r).contains(QStringLiteral("«CANTIDAD»")), !n.ok());
    }

    // The kinds of amount box: what is no value for that kind is refused, with a message naming the box,
    // never rounded or cut to something that is.
    void clasesDeCaja_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("fallo");
        const int ok = int(FalloNumero::Ninguno), no = int(FalloNumero::NoEsNumero), neg = int(FalloNumero::Negativo),
                  fuera = int(FalloNumero::FueraDeRango), cero = int(FalloNumero::Cero), dec = int(FalloNumero::Decimales);
        QTest::newRow("cantidad") << "cantidad"
                                  << "2,5" << 2.5 << ok;
        QTest::newRow("cantidad en centesimas") << "cantidad"
                                                << "0,25" << 0.25 << ok;
        // The comma is the decimal mark even with three digits after it, so this is one and a
        // half; with a dot, as in the next row, the same digits mean 1500.
        QTest::newRow("cantidad con ceros detras") << "cantidad"
                                                   << "1,500" << 1.5 << ok;
        QTest::newRow("cantidad con miles") << "cantidad"
                                            << "1.500" << 1500.0 << ok;
        QTest::newRow("cantidad negativa") << "cantidad"
                                           << "-5" << 0.0 << neg;
        QTest::newRow("cantidad con exponente") << "cantidad"
                                                << "1e309" << 0.0 << no;
        QTest::newRow("cantidad cero") << "cantidad"
                                       << "0" << 0.0 << cero;
        // Four decimals are refused for a quantity, while the three of "1,235" below are accepted.
        QTest::newRow("cantidad diezmilesima") << "cantidad"
                                               << "0,0001" << 0.0 << dec;
        QTest::newRow("cantidad pesada, en milesimas") << "cantidad"
                                                       << "1,235" << 1.235 << ok;
        QTest::newRow("pago") << "pago"
                              << "12,50" << 12.5 << ok;
        // The failure is Decimales and not Cero: the typed digits are judged as they stand, not
        // after rounding 0,001 to 0,00.
        QTest::newRow("pago de una milesima") << "pago"
                                              << "0,001" << 0.0 << dec;
        QTest::newRow("pago cero") << "pago"
                                   << "0" << 0.0 << cero;
        // An empty payment box reads as zero, and a payment may not be zero, so it fails as Cero.
        // A price may be zero.
        QTest::newRow("pago vacio") << "pago"
                                    << "" << 0.0 << cero;
        QTest::newRow("precio") << "precio"
                                << "86,21" << 86.21 << ok;
        QTest::newRow("precio de milesimas") << "precio"
                                             << "86,2069" << 0.0 << dec;
        QTest::newRow("precio cero") << "precio"
                                     << "0" << 0.0 << ok;
        QTest::newRow("precio negativo") << "precio"
                                         << "-1" << 0.0 << neg;
        QTest::newRow("descuento") << "descuento"
                                   << "1,05" << 1.05 << ok;
        QTest::newRow("descuento de milesimas") << "descuento"
                                                << "1,005" << 0.0 << dec;
        QTest::newRow("porcentaje") << "porcentaje"
                                    << "12,5" << 12.5 << ok;
        QTest::newRow("porcentaje entero") << "porcentaje"
                                           << "100" << 100.0 << ok;
        // Two decimals are allowed here, so what refuses 100,01 is the upper limit of 100, which
        // is itself accepted two rows above.
        QTest::newRow("porcentaje de mas") << "porcentaje"
                                           << "100,01" << 0.0 << fuera;
        QTest::newRow("porcentaje de milesimas") << "porcentaje"
                                                 << "12,345" << 0.0 << dec;
    }
    void clasesDeCaja()
    {
        QFETCH(QString, clase);
        QFETCH(QString, texto);
        const QMap<QString, RangoNumero> clases{{QStringLiteral("cantidad"), rango::Cantidad},
                                                {QStringLiteral("pago"), rango::Pago},
                                                {QStringLiteral("precio"), rango::Precio},
                                                {QStringLiteral("descuento"), rango::Descuento},
                                                {QStringLiteral("porcentaje"), rango::Porcentaje}};
        // QMap::value returns a default-built range for an unknown key, so a new row's clase must
        // be spelled exactly like one of the keys above.
        const RangoNumero r = clases.value(clase);
        const NumeroTecleado n = LeerTecleado(texto, r);
        QTEST(int(n.fallo), "fallo");
        QTEST(n.valor, "valor");
        const QString mensaje = MensajeNumero(n, QStringLiteral("CANTIDAD"), r);
        QCOMPARE(mensaje.contains(QStringLiteral("«CANTIDAD»")), !n.ok());
        // For too many decimals the message must also state how many the box takes, read from the
        // same range that refused the text.
        if (n.fallo == FalloNumero::Decimales)
            QVERIFY2(mensaje.contains(QStringLiteral("%1 decimales").arg(r.decimales)), qPrintable(mensaje));
    }

    // The reading follows the program's regional setting, not a fixed pair of marks.
    void tecleadoConOtraRegion()
    {
        // A default-constructed QLocale copies the current default, so it has to be taken before
        // setDefault replaces it; the last comparison confirms that the comma format is back.
        const QLocale antes;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(LeerTecleado("1,500").valor, 1500.0);
        QCOMPARE(LeerTecleado("1,500.25").valor, 1500.25);
        // The mirror of "150.50" in the other format: a grouping mark not followed by three digits
        // is read as the decimal mark.
        QCOMPARE(LeerTecleado("2,5").valor, 2.5);
        QVERIFY(!LeerTecleado("1.500,25").ok());
        QLocale::setDefault(antes);
        QCOMPARE(LeerTecleado("1.500").valor, 1500.0);
    }

    void enteros()
    {
        QCOMPARE(LeerTecleado("1.234", rango::Entero).valor, 1234.0);
        // A fraction in a whole-number box has its own failure, NoEsEntero, and is neither cut to
        // 2 nor reported as Decimales.
        QCOMPARE(LeerTecleado("2,5", rango::Entero).fallo, FalloNumero::NoEsEntero);
        // 3000000000 is above 2147483647, the largest 32-bit signed integer.
        QCOMPARE(LeerTecleado("3000000000", rango::Entero).fallo, FalloNumero::FueraDeRango);
    }

    void numeroEstricto()
    {
        // value_or(-1) turns an empty result into a number that can't match, so a refusal fails
        // the comparison instead of reading an empty optional.
        QCOMPARE(LeerNumeroEstricto("150,75").value_or(-1), 150.75);
        QVERIFY(!LeerNumeroEstricto("12abc"));
        // Unlike LeerTecleado, this reader gives no value for an empty text.
        QVERIFY(!LeerNumeroEstricto(""));
        QVERIFY(!LeerNumeroEstricto("abc"));
        // The fraction is dropped, not rounded: 7,9 gives 7.
        QCOMPARE(LeerEntero("7,9"), 7);
    }

    void formatos()
    {
        QCOMPARE(FormatoMonto(1234.5), QString("1.234,50"));
        // The double nearest to 2.675 lies slightly below it, so plain rounding of the stored
        // value would show 2,67.
        QCOMPARE(FormatoMonto(2.675), QString("2,68"));
        QCOMPARE(FormatoNumero(2.5), QString("2,5"));
        QCOMPARE(FormatoNumero(3.0), QString("3"));
        QCOMPARE(Redondear(-2.675), -2.68);
        // In cents this is 4000000000, more than a 32-bit signed integer holds; a whole amount of
        // that size must come back unchanged.
        QCOMPARE(Redondear(40000000.0), 40000000.0);
        // 0.4 of a cent must go down even at this size, so the help given to halves can't grow
        // large enough to lift it.
        QCOMPARE(Redondear(5000000.004), 5000000.0);
        QCOMPARE(FormatoMonto(12345678.905), QString("12.345.678,91"));
    }

    // Halves to the cent, away from zero, also those a double holds a hair below the half (1.005 is
    // 1.00499999...) and whose scaled value stays below it; an amount that is really below the half
    // stays down.
    void redondeo_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("centimos");
        QTest::newRow("1,005") << 1.005 << 1.01;
        QTest::newRow("0,285") << 0.285 << 0.29;
        QTest::newRow("10,075") << 10.075 << 10.08;
        QTest::newRow("-1,005") << -1.005 << -1.01;
        QTest::newRow("2,675") << 2.675 << 2.68;
        // 0.125 is held exactly in binary, so this is a true half and goes up to 0.13.
        QTest::newRow("0,125") << 0.125 << 0.13;
        // 100.499 cents is really below the half, so it goes down to 1.00; being lenient with
        // halves must not reach this far.
        QTest::newRow("1,00499") << 1.00499 << 1.0;
        QTest::newRow("-0,0049") << -0.0049 << 0.0;
    }
    void redondeo()
    {
        QFETCH(double, valor);
        QFETCH(double, centimos);
        QCOMPARE(Redondear(valor), centimos);
    }
};

// Starts a QCoreApplication, so the tests need no display. The moc output is included after it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(PruebaNumeros)
#include "test_numeros.moc"
