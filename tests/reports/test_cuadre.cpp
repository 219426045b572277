#include "support/bd_pruebas.h"
#include "support/cuadre_dia.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

// A day of a few hundred random sales reconciled to the cent (support/cuadre_dia.h). Each run draws a
// new day; TARVQUEN_SEMILLA replays one, and a failure prints the seed that made it.
class PruebaCuadre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    // Each kind of day the till can have: documents on forms or on the fiscal printer, with or without
    // the tax on foreign payments. Every day holds invoices, credit invoices, credit notes, delivery notes
    // paid in full, in part or not at all, receipts, notes recalled into invoices and instalments.
    void unDiaCuadra_data()
    {
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<bool>("igtf");
        QTest::newRow("formas, sin IGTF") << false << false;
        QTest::newRow("formas, con IGTF") << false << true;
        QTest::newRow("impresora fiscal, sin IGTF") << true << false;
        QTest::newRow("impresora fiscal, con IGTF") << true << true;
    }
    void unDiaCuadra()
    {
        QFETCH(bool, fiscal);
        QFETCH(bool, igtf);
        const quint32 semilla = qEnvironmentVariableIsSet("TARVQUEN_SEMILLA")
            ? quint32(qEnvironmentVariable("TARVQUEN_SEMILLA").toULong())
            : QRandomGenerator::global()->generate();
        auto decir = qScopeGuard([semilla] {
            if (QTest::currentTestFailed())
                qWarning("semilla del día: TARVQUEN_SEMILLA=%u", semilla);
        });
        GuionDialogos guion;
        cuadre::Dia dia;
        // a document the program refuses to store is a disagreement too: what it refused is said
        try {
            dia = cuadre::Correr(semilla, 300, {fiscal, igtf});
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        // every disagreement on its own line: the test's message keeps only the first ones
        for (const QString &d : dia.diferencias)
            qWarning("%s", qPrintable(d));
        QVERIFY2(dia.diferencias.isEmpty(), qPrintable(dia.diferencias.mid(0, 2000).join(u'\n')));
        QCOMPARE(dia.fiscal, fiscal);
        QCOMPARE(dia.igtf, igtf);
        // the day held every kind of document
        for (const auto &[que, cuantos] : {std::pair{"facturas", dia.facturas},
                                           {"facturas por cobrar", dia.porCobrar},
                                           {"notas de crédito", dia.notasCredito},
                                           {"notas de entrega", dia.notasEntrega},
                                           {"recibos", dia.recibos},
                                           {"notas recuperadas", dia.recuperadas},
                                           {"abonos", dia.abonos},
                                           {"pagos en dos monedas", dia.pagosMixtos}})
            QVERIFY2(cuantos > 0, que);
    }
};

TQ_TEST_MAIN(PruebaCuadre)
#include "test_cuadre.moc"
