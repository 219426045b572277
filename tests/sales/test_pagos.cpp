/*
 * Runs payments and customer look-ups through the pagos and clientes functions on a real database,
 * then checks both the returned structures and the rows left in temp_pagos. Payment modes are
 * added once for the whole run, while the payment, bank and customer tables and the tax and rate
 * settings are reset before each test and each data row. Most payment tests set the rate first,
 * pay through one helper that chains "mode:amount" texts, and compare the balance with figures
 * worked out by hand. Amounts are expected in cents, so the order of rounding matters in nearly
 * every expected number.
 */
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "documentos/clientes.h"
#include "documentos/pagos.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

using pagos::Resultado;
using pagos::VueltoDivisa;
using Opcional = std::optional<double>;
// Test tables keep their cells as metatype values, so the optional amount and the change state are
// declared here for addColumn and QFETCH to carry them. An empty Opcional in a table means "no
// amount", which is different from an amount of 0.
Q_DECLARE_METATYPE(Opcional)
Q_DECLARE_METATYPE(pagos::VueltoDivisa)

// The checkout against the real server: payment rows in both currencies with change, the IGTF, the
// enabling of the completion buttons, the separation of window sessions, and the customer look-up.
class PruebaPagos : public QObject
{
    Q_OBJECT

    const pagos::VentaEnCobro venta{QStringLiteral("14"), 0, 21, false};

    // The tax percentage is fixed at 3, and the IGTF figures expected in the tables below are
    // worked out with it; changing it here means recomputing them. The IGTF switch and the rate
    // are the only settings a caller chooses.
    void configurar(int igtf, double tasa)
    {
        Ejecutar("UPDATE configuracion SET igtf = ?, por_igtf = 3, valor_divisa = ?", {igtf, tasa});
        // a sale's checkout opening after the change reads it
        AbrirConfiguracion();
    }

    // "Modo:monto" in order, all for the same amount due
    pagos::ResultadoPago pagarEnOrden(const QStringList &pagosHechos, double debido, double tasa, const pagos::VentaEnCobro &v)
    {
        // Only the result of the last payment is returned, so its balance already includes the
        // earlier ones. An empty list would return this untouched default result.
        pagos::ResultadoPago r;
        for (const QString &p : pagosHechos) {
            pagos::Pago pago;
            // The text is cut at the first colon and the remainder is the amount exactly as a
            // cashier would type it: "Divisa:2,58" gives the mode "Divisa" and the amount "2,58".
            pago.modo = p.section(u':', 0, 0);
            pago.monto = p.section(u':', 1);
            pago.letraCedula = QStringLiteral("V");
            pago.numeroCedula = QStringLiteral("123");
            r = pagos::RegistrarPago(v, pago, debido, tasa);
            // Each payment after the first is taken at the rate the previous one returned, as the
            // payments of one sale share a rate.
            tasa = r.tasa;
        }
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database has to be up before the modes are inserted. These two rows are never
        // emptied by init(), so every test can pay with "Cripto" or "Euro".
        soporte::iniciarBaseDatos();
        // a local mode inside the IGTF set and a foreign one outside it
        Ejecutar("INSERT INTO modospagos (id_modopago, modo, divisa, exentom) VALUES (9, 'Cripto', 0, 0), "
                 "(12, 'Euro', 1, 0)");
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    // Qt Test calls this before each test function and again before each data row, so a row can
    // count on empty tables. It also undoes a rate of 40 or 50, or an IGTF switched on, by the
    // test before it.
    void init()
    {
        // modospagos and configuracion are not in this list: the first must keep the modes added
        // in initTestCase(), and the second is updated in place by the next line.
        soporte::vaciar({"temp_pagos", "bancos", "clientes"});
        configurar(0, 36.53);
    }

    void montoTecleado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<Opcional>("monto");
        // A point is read by what follows it: with two digits it marks decimals, so "12.50" is
        // 12,5, and with three it marks thousands, so "1.500" is 1500. A comma marks decimals in
        // each of these rows.
        QTest::newRow("punto") << "12.50" << Opcional(12.5);
        QTest::newRow("coma") << "12,50" << Opcional(12.5);
        QTest::newRow("menor que uno") << "0,50" << Opcional(0.5);
        QTest::newRow("miles y decimales") << "1.000,50" << Opcional(1000.5);
        QTest::newRow("miles") << "1.500" << Opcional(1500.0);
        // a payment of nothing, or of less than a cent, is no payment
        QTest::newRow("vacío") << "" << Opcional();
        QTest::newRow("cero") << "0" << Opcional();
        QTest::newRow("milésimas") << "0,001" << Opcional();
        QTest::newRow("sin número") << "abc" << Opcional();
        QTest::newRow("negativo") << "-5" << Opcional();
        QTest::newRow("número con letras") << "12abc" << Opcional();
        // Both this text and the twenty digits of the next row are refused like a word is, without
        // being cut down to some largest amount.
        QTest::newRow("exponente") << "1e309" << Opcional();
        QTest::newRow("fuera de rango") << "99999999999999999999" << Opcional();
    }
    void montoTecleado()
    {
        QFETCH(QString, texto);
        QFETCH(Opcional, monto);
        // Created before the call so that it records the dialogs the call opens; the count below
        // is then 0 for an accepted amount and 1 for a refused one.
        GuionDialogos guion;
        QCOMPARE(pagos::LeerMontoTecleado(texto), monto);
        // a refused amount is never ignored in silence: the cashier is told why, naming the box
        QCOMPARE(guion.llamadas().size(), monto ? 0 : 1);
        if (!monto)
            QVERIFY2(guion.ultima().texto.contains(QStringLiteral("«PAGO»")), qPrintable(guion.ultima().texto));
    }

    void pagoRegistrado_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<bool>("denominacion");
        QTest::addColumn<double>("debido");
        QTest::addColumn<double>("previo"); // paid before in "Efectivo"
        // What the payment row stores, in local money and never above what was still due; the
        // excess goes to "vuelto". With 40 left, a payment of 50 stores 40 and gives back 10.
        QTest::addColumn<double>("guardado");
        QTest::addColumn<bool>("cubre");
        QTest::addColumn<double>("vuelto");
        // In these rows a foreign payment that covers the sale gives Mostrar, even with no change
        // to return, a local one that covers it gives SinCambio, and one that leaves something due
        // gives Ocultar.
        QTest::addColumn<VueltoDivisa>("vueltoDivisa");
        // Despite the name, this is the sum paid in any mode: "previo" plus "guardado" in each
        // row, such as 60 + 40 = 100 for the second payment.
        QTest::addColumn<double>("efectivoFinal");
        QTest::addColumn<double>("divisa"); // what the drawer keeps of a foreign payment, in its cents
        const double tasa = 36.53;
        // 20 at 36,53 are 730,60 against 700 due, so 30,60 go back. In dollars that is 0,8377,
        // rounded to 0,84, and the drawer keeps 20 - 0,84 = 19,16.
        QTest::newRow("divisa cubre con vuelto")
            << "Divisa"
            << "20" << false << 700.0 << 0.0 << 700.0 << true << 30.6 << VueltoDivisa::Mostrar << 700.0 << 19.16;
        QTest::newRow("segundo pago cubre") << "Efectivo"
                                            << "50" << false << 100.0 << 60.0 << 40.0 << true << 10.0 << VueltoDivisa::SinCambio
                                            << 100.0 << 0.0;
        QTest::newRow("pago parcial") << "Efectivo"
                                      << "12,50" << false << 100.0 << 0.0 << 12.5 << false << 0.0 << VueltoDivisa::Ocultar << 12.5
                                      << 0.0;
        QTest::newRow("menor que uno") << "Efectivo"
                                       << "0,50" << false << 100.0 << 0.0 << 0.5 << false << 0.0 << VueltoDivisa::Ocultar << 0.5
                                       << 0.0;
        QTest::newRow("exacto en divisa") << "Divisa"
                                          << "20" << false << 730.6 << 0.0 << 730.6 << true << 0.0 << VueltoDivisa::Mostrar
                                          << 730.6 << 20.0;
        // With "denominacion" set, the amount is the face value of a chip rather than typed text.
        // It is still converted by mode: 20 stays 20 here, and becomes 20 x 36,53 = 730,60 in the
        // next row.
        QTest::newRow("ficha en efectivo") << "Efectivo"
                                           << "20" << true << 1000.0 << 0.0 << 20.0 << false << 0.0 << VueltoDivisa::Ocultar
                                           << 20.0 << 0.0;
        QTest::newRow("ficha en divisa") << "Divisa"
                                         << "20" << true << 1000.0 << 0.0 << 20 * tasa << false << 0.0 << VueltoDivisa::Ocultar
                                         << 20 * tasa << 20.0;
        QTest::newRow("divisa fuera del IGTF")
            << "Euro"
            << "10" << false << 1000.0 << 0.0 << 10 * tasa << false << 0.0 << VueltoDivisa::Ocultar << 10 * tasa << 10.0;
        // $12 for the 402,30 left after 500 in cash: the screen says 36,06 or $0,99 back, and the drawer keeps
        // $11,01 of it, never $11,02
        QTest::newRow("divisa tras efectivo, vuelto en divisa")
            << "Divisa"
            << "12" << false << 902.3 << 500.0 << 402.3 << true << 36.06 << VueltoDivisa::Mostrar << 902.3 << 11.01;
        // The mode is local, so 10 is stored without conversion and no foreign amount is kept,
        // although its id belongs to the IGTF set. Conversion depends on the currency of the mode,
        // not on that set.
        QTest::newRow("local dentro del IGTF")
            << "Cripto"
            << "10" << false << 1000.0 << 0.0 << 10.0 << false << 0.0 << VueltoDivisa::Ocultar << 10.0 << 0.0;
    }
    void pagoRegistrado()
    {
        QFETCH(QString, modo);
        QFETCH(QString, monto);
        QFETCH(bool, denominacion);
        QFETCH(double, debido);
        QFETCH(double, previo);
        QFETCH(double, guardado);
        QFETCH(bool, cubre);
        QFETCH(double, vuelto);
        QFETCH(VueltoDivisa, vueltoDivisa);
        QFETCH(double, efectivoFinal);
        QFETCH(double, divisa);
        const double tasa = 36.53;
        // An amount of 0 is refused as no payment, so the earlier payment is made only in the rows
        // that have one. It goes to the same sale and is therefore counted in the balance checked
        // below.
        if (previo > 0)
            pagarEnOrden({QStringLiteral("Efectivo:%1").arg(previo)}, debido, tasa, venta);

        pagos::Pago pago;
        pago.modo = modo;
        pago.monto = monto;
        pago.denominacion = denominacion;
        // The lower-case letter and the blanks, inner one included, are deliberate: the stored row
        // must read "V-123".
        pago.letraCedula = QStringLiteral("v");
        pago.numeroCedula = QStringLiteral(" 12 3");
        // a foreign-currency payment is taken at the sale's rate, the one its screen converted the amount
        // due with, whatever rate was stored since
        configurar(0, 50);
        // The rate given here is 36,53 while the stored one is already 50. Were the stored one
        // used, 20 dollars would be 1000 and the change for 700 would be 300 instead of 30,60.
        const pagos::ResultadoPago r = pagos::RegistrarPago(venta, pago, debido, tasa);

        QCOMPARE(r.resultado, Resultado::Registrado);
        QCOMPARE(r.montoGuardado, guardado);
        QCOMPARE(r.cubre, cubre);
        QCOMPARE(r.vuelto, vuelto);
        QCOMPARE(r.mostrarVueltoDivisa, vueltoDivisa);
        if (vueltoDivisa == VueltoDivisa::Mostrar)
            QCOMPARE(r.vueltoDivisa, Centimos(vuelto / tasa)); // in the cents the screen shows
        QCOMPARE(r.efectivoFinal, efectivoFinal);
        // A button is either switched on or left as it was: a payment that does not cover the sale
        // returns nullopt, not false, so it cannot disable a button.
        QCOMPARE(r.botones.facturar, cubre ? std::optional<bool>(true) : std::nullopt);
        QCOMPARE(r.botones.notaEntrega, cubre ? std::optional<bool>(true) : std::nullopt);
        QCOMPARE(r.saldo.restante, debido - previo - guardado);
        // The balance in foreign currency is not rounded to cents, unlike the change: it must
        // equal the plain division by the rate.
        QCOMPARE(r.saldo.restanteDivisa, r.saldo.restante / r.tasa);
        QVERIFY(!r.saldo.mostrarIgtf);

        // With an earlier payment there are two rows for the sale, so the newest one is read.
        Recordset fila = Consultar("SELECT * FROM temp_pagos ORDER BY id_pago DESC LIMIT 1");
        QCOMPARE(fila.numero("monto"), guardado);
        QCOMPARE(fila.numero("montodivisa"), divisa);
        QCOMPARE(fila.texto("cedula"), QString("V-123"));
        QCOMPARE(fila.entero("id_usuario"), 14);
        QCOMPARE(fila.entero("sesion"), 0);
        QCOMPARE(fila.entero("nu_factura"), 21);
        QCOMPARE(fila.entero("id_modopago"), r.idModoPago);
        // A payment made without a reference or a bank stores "0" and 0 in these columns.
        QCOMPARE(fila.texto("nu_referencia"), QString("0"));
        QCOMPARE(fila.entero("id_banco"), 0);
    }

    // The change is money in cents: 20 x 36.53 - 700 is 30.60, not 30.600000000000023, and 0.30 + 0.60
    // covers 0.90 with no change, though the doubles add up to 0.8999999999999999.
    void vueltoEnCentimos()
    {
        const pagos::ResultadoPago divisa = pagarEnOrden({"Divisa:20"}, 700, 36.53, venta);
        QVERIFY(divisa.cubre);
        // The comparison uses == because QCOMPARE on doubles tolerates tiny differences and would
        // accept 30.600000000000023. The failure text prints 17 digits for the same reason, since
        // fewer would show 30.6 in both cases.
        QVERIFY2(divisa.vuelto == 30.6, qPrintable(QString::number(divisa.vuelto, 'g', 17)));
        // Both halves use the same sale, so the 700 already paid must go before the second one
        // starts.
        soporte::vaciar({"temp_pagos"});
        const pagos::ResultadoPago dos = pagarEnOrden({"Efectivo:0,30", "Efectivo:0,60"}, 0.9, 36.53, venta);
        QVERIFY(dos.cubre);
        QVERIFY2(dos.vuelto == 0.0, qPrintable(QString::number(dos.vuelto, 'g', 17)));
    }

    void pagoConBancoYPanel()
    {
        Ejecutar("INSERT INTO bancos (id_banco, banco, id_modopago) VALUES (4, 'BANCO SUR', 4)");
        // Filled by position: mode, amount, chip flag, letter and number of the ID, bank,
        // reference, mail and sender. Most are strings, so two swapped values would still compile;
        // the checks below tell the last ones apart.
        pagos::Pago pago{QStringLiteral("Zelle"), QStringLiteral("10"),    false,
                         QStringLiteral("V"),     QStringLiteral("1"),     QStringLiteral("BANCO SUR"),
                         QStringLiteral("REF77"), QStringLiteral("a@b.c"), QStringLiteral("Ana")};
        QCOMPARE(pagos::RegistrarPago(venta, pago, 100, 36.53).resultado, Resultado::Registrado);
        Recordset fila = Consultar("SELECT * FROM temp_pagos");
        QCOMPARE(fila.entero("id_banco"), 4);
        QCOMPARE(fila.texto("nu_referencia"), QString("REF77"));
        QCOMPARE(fila.texto("correo"), QString("a@b.c"));
        QCOMPARE(fila.texto("envia"), QString("Ana"));
    }

    void pagoRechazadoNoEscribe_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<bool>("denominacion");
        QTest::addColumn<QString>("banco");
        QTest::addColumn<Resultado>("resultado");
        // Each row has a single reason to be refused, so the expected result does not depend on
        // the order in which the checks are made.
        QTest::newRow("modo desconocido") << "Cheque"
                                          << "10" << false << "" << Resultado::SinModo;
        QTest::newRow("modo vacío") << ""
                                    << "10" << false << "" << Resultado::SinModo;
        QTest::newRow("negativo") << "Efectivo"
                                  << "-5" << false << "" << Resultado::MontoNoValido;
        QTest::newRow("número con letras") << "Efectivo"
                                           << "12abc" << false << "" << Resultado::MontoNoValido;
        QTest::newRow("ficha sin valor") << "Efectivo"
                                         << "" << true << "" << Resultado::MontoNoValido;
        // The bank is given by name and must exist in the bancos table, which init() has just
        // emptied.
        QTest::newRow("banco desconocido") << "Transf."
                                           << "10" << false << "NO EXISTE" << Resultado::BancoDesconocido;
    }
    void pagoRechazadoNoEscribe()
    {
        QFETCH(QString, modo);
        QFETCH(QString, monto);
        QFETCH(bool, denominacion);
        QFETCH(QString, banco);
        QFETCH(Resultado, resultado);
        GuionDialogos guion;
        pagos::Pago pago;
        pago.modo = modo;
        pago.monto = monto;
        pago.denominacion = denominacion;
        pago.banco = banco;
        // Only 5 are due, so an amount of 10 would have covered the sale had it been accepted.
        QCOMPARE(pagos::RegistrarPago(venta, pago, 5, 36.53).resultado, resultado);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM temp_pagos").entero("n"), 0);
        if (resultado == Resultado::SinModo) {
            QCOMPARE(guion.llamadas().size(), 1);
            QCOMPARE(guion.ultima().texto, QString("Debe seleccionar un modo de pago"));
            QCOMPARE(guion.ultima().titulo, QString("Falta Datos"));
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        } else if (resultado == Resultado::MontoNoValido && !denominacion) {
            // a typed amount that is refused says why, naming the box
            QCOMPARE(guion.llamadas().size(), 1);
            QVERIFY2(guion.ultima().texto.contains(QStringLiteral("«PAGO»")), qPrintable(guion.ultima().texto));
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        } else {
            // Two refusals open no dialog, the chip without a value and the unknown bank; there
            // the returned result is the only notice the caller gets.
            QVERIFY(guion.llamadas().isEmpty());
        }
    }

    void igtf_data()
    {
        QTest::addColumn<int>("igtf");
        QTest::addColumn<double>("tasa");
        QTest::addColumn<QStringList>("hechos");
        // The local balance shown leaves out the IGTF, while the foreign one includes it. With 50
        // due they are 50 and (50 + 1,50) / 40 = 1,2875.
        QTest::addColumn<double>("restanteMostrado");
        QTest::addColumn<double>("restanteDivisa");
        QTest::addColumn<Opcional>("montoIgtf");
        QTest::addColumn<Opcional>("totalConIgtf");
        // a total of 100 throughout, 3 % of IGTF at 40: a payment in a mode that pays it pays part of the
        // sale and the rate on that part (40 pays 38,83 and 1,16), and the dollars still due pay theirs
        QTest::newRow("solo pago local") << 1 << 40.0 << QStringList{"Efectivo:50"} << 50.0 << 1.2875 << Opcional() << Opcional();
        QTest::newRow("divisa cubre el resto")
            << 1 << 40.0 << QStringList{"Efectivo:50", "Divisa:2"} << 0.0 << 0.0 << Opcional(1.5) << Opcional(101.5);
        // The dollar is 40, of which 40 / 1,03 = 38,83 pay the sale, leaving 61,17. The tax on
        // that is rounded to cents before dividing: 1,8351 becomes 1,84, and (61,17 + 1,84) / 40 =
        // 1,57525.
        QTest::newRow("divisa parcial") << 1 << 40.0 << QStringList{"Divisa:1"} << 61.17 << 1.57525 << Opcional(1.16)
                                        << Opcional(101.16);
        // 2,58 dollars are 103,20, enough for the 100 and their 3 of IGTF. One cent less would be
        // 102,80 and would leave part of the sale unpaid.
        QTest::newRow("todo en divisa") << 1 << 40.0 << QStringList{"Divisa:2,58"} << 0.0 << 0.0 << Opcional(3.0)
                                        << Opcional(103.0);
        QTest::newRow("apagado") << 0 << 40.0 << QStringList{"Divisa:1"} << 60.0 << 1.5 << Opcional() << Opcional();
        // The euro is converted, but its mode id is outside the IGTF set, so all 40 pay the sale.
        // The 60 left are still quoted in foreign currency with the tax: 61,80 / 40 = 1,545.
        QTest::newRow("divisa con id fuera del conjunto")
            << 1 << 40.0 << QStringList{"Euro:1"} << 60.0 << 1.545 << Opcional() << Opcional();
        QTest::newRow("local con id del conjunto")
            << 1 << 40.0 << QStringList{"Cripto:40"} << 61.17 << 1.57525 << Opcional(1.16) << Opcional(101.16);
    }
    void igtf()
    {
        QFETCH(int, igtf);
        QFETCH(double, tasa);
        QFETCH(QStringList, hechos);
        QFETCH(double, restanteMostrado);
        QFETCH(double, restanteDivisa);
        QFETCH(Opcional, montoIgtf);
        QFETCH(Opcional, totalConIgtf);
        configurar(igtf, tasa);
        const pagos::Saldo s = pagarEnOrden(hechos, 100, tasa, venta).saldo;
        // This follows the setting alone: with only local payments the IGTF is shown as active
        // although there is no amount yet.
        QCOMPARE(s.mostrarIgtf, igtf == 1);
        QCOMPARE(s.restanteMostrado, restanteMostrado);
        QCOMPARE(s.restanteDivisa, restanteDivisa);
        // Presence is compared first, because reading an empty optional below would be undefined.
        QCOMPARE(s.igtf.has_value(), montoIgtf.has_value());
        if (montoIgtf) {
            QVERIFY(qFuzzyCompare(*s.igtf, *montoIgtf));
            QVERIFY(qFuzzyCompare(*s.totalConIgtf, *totalConIgtf));
        }
    }

    // What the drawer keeps for the IGTF is stored in the payment's own currency, so that what a payment
    // put in the drawer is its amount plus that, whatever its mode: 40 at 40 pays 1,16 of IGTF, kept as
    // $0,03 by a dollar payment and as 1,16 by a local mode that pays the tax.
    void igtfEnSuMoneda_data()
    {
        QTest::addColumn<QString>("pago");
        QTest::addColumn<double>("igtf");
        QTest::addColumn<double>("igtfEnCaja");
        QTest::addColumn<double>("monto");
        QTest::addColumn<double>("debido");
        QTest::addColumn<double>("dolares"); // what the drawer keeps of the payment's own amount
        // 1,16 / 40 is 0,029, kept as 0,03, and 38,83 / 40 is 0,97075, kept as 0,97: together they
        // make up the dollar handed over.
        QTest::newRow("divisa") << "Divisa:1" << 1.16 << 0.03 << 38.83 << 100.0 << 0.97;
        QTest::newRow("local con id del conjunto") << "Cripto:40" << 1.16 << 1.16 << 38.83 << 100.0 << 0.0;
        QTest::newRow("local sin IGTF") << "Efectivo:40" << 0.0 << 0.0 << 40.0 << 100.0 << 0.0;
        // 0,17 and its IGTF are less than half a cent of a dollar: the dollars still pay a cent, not nothing
        QTest::newRow("divisa por menos de un centavo") << "Divisa:3" << 0.01 << 0.0 << 0.17 << 0.17 << 0.01;
    }
    void igtfEnSuMoneda()
    {
        QFETCH(QString, pago);
        QFETCH(double, debido);
        configurar(1, 40);
        pagarEnOrden({pago}, debido, 40, venta);
        const Recordset r = Consultar("SELECT monto, igtf, igtf_divisa, montodivisa FROM temp_pagos");
        // QTEST compares with the column of the current data row named by its second argument, so
        // these four need no QFETCH. The names differ on purpose in two cases: igtf_divisa is
        // checked against "igtfEnCaja" and montodivisa against "dolares".
        QTEST(r.numero("igtf"), "igtf");
        QTEST(r.numero("igtf_divisa"), "igtfEnCaja");
        QTEST(r.numero("monto"), "monto");
        QTEST(r.numero("montodivisa"), "dolares");
    }

    // Table 3 of hall 1 and table 3 of hall 2 are two tables: billing one, or dropping its payments,
    // leaves the other's money where it is.
    void mesasDeUnNumeroEnDosSalas()
    {
        Ejecutar("INSERT INTO temp_pagos (nu_factura, monto, id_usuario, id_modopago, sesion, id_sala) VALUES "
                 "(3, 40, 14, 1, 0, 1), (3, 58, 14, 1, 0, 2)");
        // The last two values make this sale a table and give its hall, 1. User, window session
        // and number are the same as in the other hall's row, so the hall is all that separates
        // them.
        pagos::VentaEnCobro sala1{QStringLiteral("14"), 0, 3, false, true, 1};
        QCOMPARE(pagos::PagosDelNumero(sala1).size(), 1);
        QCOMPARE(pagos::BorrarPagosDelNumero(sala1), 1);
        // One row is left at this point, so reading the first is enough to tell which hall kept
        // its payment.
        QCOMPARE(Consultar("SELECT id_sala, monto FROM temp_pagos").entero("id_sala"), 2);
        // Puts back the row just deleted, so that BorrarPagos() is tried on the same situation as
        // BorrarPagosDelNumero().
        Ejecutar(
            "INSERT INTO temp_pagos (nu_factura, monto, id_usuario, id_modopago, sesion, id_sala) VALUES (3, 40, 14, 1, 0, 1)");
        QCOMPARE(pagos::BorrarPagos(sala1), 1);
        // If the row of hall 2 had been deleted too, MAX would be NULL and would not read as 58.
        QCOMPARE(Consultar("SELECT COUNT(*) AS n, MAX(monto) AS m FROM temp_pagos WHERE id_sala = 2").numero("m"), 58.0);
    }

    // A dollar prepayment a recalled note brought along paid its IGTF when it was taken: it is not
    // charged again, and it is in the base of the sale's IGTF, as the fiscal receipt declares it, so a
    // later dollar brings the sale's IGTF to the printer's (its rate on the sum, rounded once). One taken
    // while no IGTF was charged is local money to both.
    void anticipoEnLaBaseDelIgtf_data()
    {
        QTest::addColumn<double>("igtfAnticipo");
        QTest::addColumn<Opcional>("antes");
        QTest::addColumn<Opcional>("despues");
        // The base becomes 80 + 19,42 = 99,42, whose 3 % is 2,9826, rounded to 2,98. Rates rounded
        // separately and a single rounding can differ by a cent, which is why the sum is what gets
        // rounded.
        QTest::newRow("pagó su IGTF") << 2.4 << Opcional(2.4) << Opcional(2.98);
        // Here the 80 stay out of the base, so there is no IGTF before the dollar payment and
        // afterwards just that of the 19,42: 0,5826, rounded to 0,58.
        QTest::newRow("sin IGTF") << 0.0 << Opcional() << Opcional(0.58);
    }
    void anticipoEnLaBaseDelIgtf()
    {
        QFETCH(double, igtfAnticipo);
        QFETCH(Opcional, antes);
        QFETCH(Opcional, despues);
        configurar(1, 40);
        // The prepayment is written straight into the table, marked as such and with the IGTF it
        // already paid, because it was taken before this sale's checkout and must not go through
        // RegistrarPago().
        Ejecutar("INSERT INTO temp_pagos (nu_factura, monto, id_usuario, id_modopago, sesion, igtf, anticipo) VALUES "
                 "(21, 80, 14, 5, 0, ?, 1)",
                 {igtfAnticipo});
        const pagos::ConfiguracionCobro config = pagos::LeerConfiguracionCobro();
        pagos::Saldo s = pagos::CalcularSaldo(venta, 100, 40, config);
        QCOMPARE(s.igtf, antes);
        // The 80 count as paid in full in both rows: the IGTF of a prepayment is kept beside its
        // amount, not taken out of it.
        QCOMPARE(s.pagado, 80.0);
        pagarEnOrden({"Divisa:0,5"}, 100, 40, venta);
        s = pagos::CalcularSaldo(venta, 100, 40, config);
        // the 20 handed over pay 19,42 of the sale and its 0,58 (2,98 on 99,42 less the 2,40 on 80)
        QCOMPARE(s.igtf, despues);
        QCOMPARE(s.pagado, 99.42);
    }

    void sesionesSeparadas()
    {
        configurar(1, 40);
        // Same user and document number as "venta" in another window; the next one has the same
        // window number and another user. Each differs in one value, so a filter that missed
        // either would mix their payments.
        const pagos::VentaEnCobro otraVentana{QStringLiteral("14"), 1, 21, false};
        const pagos::VentaEnCobro otroUsuario{QStringLiteral("15"), 0, 21, false};
        pagarEnOrden({"Divisa:1"}, 100, 40, venta);
        pagarEnOrden({"Efectivo:30", "Divisa:1"}, 100, 40, otraVentana);
        pagarEnOrden({"Divisa:2"}, 100, 40, otroUsuario);
        // a row of the same window left under an earlier document number
        Ejecutar(
            "INSERT INTO temp_pagos (nu_factura, monto, id_usuario, id_modopago, sesion, igtf) VALUES (20, 40, 14, 5, 0, 1.2)");

        const pagos::ConfiguracionCobro config = pagos::LeerConfiguracionCobro();
        const pagos::Saldo s = pagos::CalcularSaldo(venta, 100, 40, config);
        QCOMPARE(s.pagado, 38.83); // only this document's payments (the dollar's 40 less its IGTF)
        QCOMPARE(s.igtf, Opcional(2.36)); // every foreign-currency payment of the window session (1,16 + 1,20)
        // 30 in cash plus the 38,83 that the dollar pays of the sale.
        QCOMPARE(pagos::CalcularSaldo(otraVentana, 100, 40, config).pagado, 68.83);
        QCOMPARE(pagos::PagosDeVenta(venta).RecordCount(), 1);

        // Deletion goes by user and window, not by document: it takes the payment of document 21
        // and the row left under 20. Of the five rows, the two of the other window and the one of
        // the other user remain.
        QCOMPARE(pagos::BorrarPagos(venta), 2);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM temp_pagos WHERE id_usuario = 14 AND sesion = 0").entero("n"), 0);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM temp_pagos").entero("n"), 3);
    }

    void botonesAlCobrar_data()
    {
        QTest::addColumn<int>("tipoDocumento");
        QTest::addColumn<bool>("neCargada");
        QTest::addColumn<int>("cobrarFacturas");
        QTest::addColumn<int>("cobrarPedidos");
        QTest::addColumn<int>("cobrarNe");
        QTest::addColumn<bool>("facturarHabilitado"); // false: left as it is
        QTest::addColumn<bool>("neHabilitado");
        // Invoices (type 1) look at cobrarfacturas and orders (type 0) at cobrarpedidos. The first
        // three rows give those two settings opposite values, so reading the wrong one would
        // change the result.
        QTest::newRow("factura sin cobro previo") << 1 << false << 0 << 1 << 0 << true << true;
        QTest::newRow("factura con cobro previo") << 1 << false << 1 << 0 << 0 << false << true;
        QTest::newRow("pedido sin cobro previo") << 0 << false << 1 << 0 << 1 << true << false;
        // With cobrarne at 0 the delivery note button would be enabled, as in the first row; a
        // sale loaded from a delivery note turns it off regardless.
        QTest::newRow("venta de nota de entrega") << 1 << true << 0 << 0 << 0 << true << false;
    }
    void botonesAlCobrar()
    {
        QFETCH(int, tipoDocumento);
        QFETCH(bool, neCargada);
        QFETCH(int, cobrarFacturas);
        QFETCH(int, cobrarPedidos);
        QFETCH(int, cobrarNe);
        QFETCH(bool, facturarHabilitado);
        QFETCH(bool, neHabilitado);
        Ejecutar("UPDATE configuracion SET cobrarfacturas = ?, cobrarpedidos = ?, cobrarne = ?",
                 {cobrarFacturas, cobrarPedidos, cobrarNe});
        const auto b = pagos::BotonesAlCobrar(tipoDocumento, neCargada, pagos::LeerConfiguracionCobro());
        // The invoice button is only ever enabled or left alone, whereas the delivery note button
        // always gets an explicit value, true or false.
        QCOMPARE(b.facturar, facturarHabilitado ? std::optional<bool>(true) : std::nullopt);
        QCOMPARE(b.notaEntrega, std::optional<bool>(neHabilitado));
        // configurar() does not touch these three columns, so init() would not bring them back;
        // they are set here for the tests that follow.
        Ejecutar("UPDATE configuracion SET cobrarfacturas = 1, cobrarpedidos = 1, cobrarne = 0");
    }

    void pagoQueCubreVentaDeNotaDeEntrega()
    {
        // The last value marks the sale as loaded from a delivery note. Covering a plain sale
        // enables both buttons, as pagoRegistrado() checks, but here the delivery note one is left
        // as it was.
        const pagos::VentaEnCobro deNota{QStringLiteral("14"), 0, 21, true};
        const auto r = pagarEnOrden({"Efectivo:100"}, 100, 36.53, deNota);
        QCOMPARE(r.botones.facturar, std::optional<bool>(true));
        QCOMPARE(r.botones.notaEntrega, std::nullopt);
    }

    void montoEnDivisas()
    {
        QCOMPARE(pagos::MontoEnDivisas(100, 40), 2.5);
        // Without a rate the result is 0 rather than the infinity that dividing by zero would
        // give.
        QCOMPARE(pagos::MontoEnDivisas(100, 0), 0.0);
    }

    void clienteBuscado_data()
    {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("encontrado");
        // The key must match exactly. Letter case and a trailing blank are not forgiven here,
        // unlike in a payment, where "v" and " 12 3" are stored as "V-123".
        QTest::newRow("guardado") << "V"
                                  << "123" << true;
        QTest::newRow("otra letra") << "E"
                                    << "123" << false;
        QTest::newRow("minúscula") << "v"
                                   << "123" << false;
        QTest::newRow("con blanco") << "V"
                                    << "123 " << false;
        QTest::newRow("número vacío") << "V"
                                      << "" << false;
    }
    void clienteBuscado()
    {
        QFETCH(QString, letra);
        QFETCH(QString, numero);
        QFETCH(bool, encontrado);
        const QString clave = clientes::ClaveCliente(letra, numero);
        // The table is still empty, so this look-up must fail. Making it before the insert also
        // proves that a miss is not remembered when the same key is asked for again.
        QVERIFY(!clientes::BuscarCliente(clave));
        // stored by another window after this one opened: the next look-up finds it
        EjecutarAux("INSERT INTO clientes (cedulapk, nombre, direccionh, tlfcasa, telf_cel, fecha_ingreso) "
                    "VALUES ('V-123', 'ANA PEREZ', 'CALLE 1', '0212', '', '2024-01-01')");
        const auto c = clientes::BuscarCliente(clave);
        QCOMPARE(c.has_value(), encontrado);
        if (c) {
            QCOMPARE(c->nombre, QString("ANA PEREZ"));
            QCOMPARE(c->direccion, QString("CALLE 1"));
            // The separator is kept even when the second phone is empty.
            QCOMPARE(c->telefonos(), QString("0212 / "));
            QCOMPARE(c->letra(), QString("V"));
            QCOMPARE(c->numero(), QString("123"));
        }
    }

    void busquedaDeClientes_data()
    {
        QTest::addColumn<QString>("buscarPor");
        QTest::addColumn<QString>("palabra");
        QTest::addColumn<QStringList>("cedulas"); // empty with "-": the grid is left as it was
        // The word is searched anywhere in the field: "12" is at the start of one number and at
        // the end of the other. Names are matched without regard to case, as "ana" finds "Ana
        // Perez".
        QTest::newRow("por cédula") << "Cédula"
                                    << "12" << QStringList{"V-123", "J-512"};
        QTest::newRow("por nombre") << "Nombre"
                                    << "ana" << QStringList{"V-123"};
        QTest::newRow("palabra vacía") << "Nombre"
                                       << "" << QStringList{"V-123", "J-512", "E-9"};
        // As a pattern, "O_L" would match "O'Leary" and the "a%e" of the next row would match "Ana
        // Perez". Both must find nothing, so the typed signs have to be escaped.
        QTest::newRow("comodín escrito") << "Nombre"
                                         << "O_L" << QStringList{}; // typed, it is no wildcard
        QTest::newRow("porcentaje escrito") << "Nombre"
                                            << "a%e" << QStringList{};
        QTest::newRow("comilla") << "Nombre"
                                 << "O'L" << QStringList{"E-9"};
        // An unknown field returns no result at all, which is not the same as an empty list: the
        // first leaves the grid alone, the second means nobody matched.
        QTest::newRow("otro campo") << "Teléfono"
                                    << "0212" << QStringList{"-"};
    }
    void busquedaDeClientes()
    {
        QFETCH(QString, buscarPor);
        QFETCH(QString, palabra);
        QFETCH(QStringList, cedulas);
        // The doubled quote is SQL escaping; the stored name has one, which the "comilla" row
        // searches for.
        Ejecutar("INSERT INTO clientes (cedulapk, nombre, fecha_ingreso) VALUES ('V-123', 'Ana Perez', '2024-01-01'), "
                 "('J-512', 'Comercial Uno', '2024-01-01'), ('E-9', 'Pedro O''Leary', '2024-01-01')");
        const auto r = clientes::BuscarClientes(buscarPor, palabra);
        // The "-" row ends here because there is no recordset to read below.
        if (cedulas == QStringList{"-"}) {
            QVERIFY(!r);
            return;
        }
        QVERIFY(r);
        QCOMPARE(r->columnas(), QStringList({"CEDULA", "NOMBRE", "DIRECCION_HAB", "TELEFONO"}));
        QStringList vistas;
        // The result is const, so a separate Recordset is made to move through the rows. The lists
        // are compared in order, so the order of the rows counts as well.
        for (Recordset g = *r; !g.eof(); g.MoveNext())
            vistas << g.texto("CEDULA");
        QCOMPARE(vistas, cedulas);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the code moc generates for it has to be
// included at the end, after the definition.
TQ_TEST_MAIN(PruebaPagos)
#include "test_pagos.moc"
