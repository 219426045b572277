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

    void unDiaCuadra()
    {
        const quint32 semilla = qEnvironmentVariableIsSet("TARVQUEN_SEMILLA")
            ? quint32(qEnvironmentVariable("TARVQUEN_SEMILLA").toULong())
            : QRandomGenerator::global()->generate();
        auto decir = qScopeGuard([semilla] {
            if (QTest::currentTestFailed())
                qWarning("semilla del día: TARVQUEN_SEMILLA=%u", semilla);
        });
        GuionDialogos guion;
        const cuadre::Dia dia = cuadre::Correr(semilla, 300);
        QVERIFY2(dia.diferencias.isEmpty(), qPrintable(dia.diferencias.mid(0, 20).join(u'\n')));
        // the day held every kind of document
        QVERIFY(dia.facturas > 0 && dia.porCobrar > 0 && dia.notasCredito > 0);
    }
};

TQ_TEST_MAIN(PruebaCuadre)
#include "test_cuadre.moc"
