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
    // paid in full, in part or not at all, receipts, notes recalled into invoices and instalments. Each
    // kind runs the days that once found a fault (kept, so that a change that brings one back fails
    // here, not on a later run's draw) and one day drawn anew, whose seed a failure prints.
    void unDiaCuadra_data()
    {
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<bool>("igtf");
        QTest::addColumn<quint32>("fija"); // the day's seed; 0: drawn now, or TARVQUEN_SEMILLA
        // a dollar cent the drawer never kept, stored for a payment given back whole (fiscal days; forms);
        // a rest under half a dollar cent paid with dollars that kept none, its IGTF lost (fiscal, IGTF)
        const quint32 fijas[] = {4013493036u, 2071882056u, 3688741958u};
        for (const auto &[nombre, fiscal, igtf] : {std::tuple{"formas, sin IGTF", false, false},
                                                   {"formas, con IGTF", false, true},
                                                   {"impresora fiscal, sin IGTF", true, false},
                                                   {"impresora fiscal, con IGTF", true, true}}) {
            for (quint32 semilla : fijas)
                QTest::addRow("%s, día %u", nombre, semilla) << fiscal << igtf << semilla;
            QTest::addRow("%s, día al azar", nombre) << fiscal << igtf << quint32(0);
        }
    }
    void unDiaCuadra()
    {
        QFETCH(bool, fiscal);
        QFETCH(bool, igtf);
        QFETCH(quint32, fija);
        const quint32 semilla = fija != 0                   ? fija
            : qEnvironmentVariableIsSet("TARVQUEN_SEMILLA") ? quint32(qEnvironmentVariable("TARVQUEN_SEMILLA").toULong())
                                                            : QRandomGenerator::global()->generate();
        if (fija == 0)
            qInfo("semilla del día: TARVQUEN_SEMILLA=%u", semilla);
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
                                           {"facturas por cobrar facturadas", dia.porCobrarFacturadas},
                                           {"abonos", dia.abonos},
                                           {"pagos en dos monedas", dia.pagosMixtos}})
            QVERIFY2(cuantos > 0, que);
    }
};

TQ_TEST_MAIN(PruebaCuadre)
#include "test_cuadre.moc"
