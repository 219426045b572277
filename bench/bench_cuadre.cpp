// The reconciliation of a long day at one till: as many random sales as TARVQUEN_CUADRE_VENTAS says
// (5,000 by default), stored through the program's rules and reconciled to the cent (support/
// cuadre_dia.h). The run fails on the first disagreement and prints it with the day's seed;
// TARVQUEN_SEMILLA replays a day.
#include "support/cuadre_dia.h"
#include "support/guion_dialogos.h"
#include "banco.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <iostream>
#include <iterator>

namespace {
void BM_DiaCuadrado(benchmark::State &estado)
{
    soporte::iniciarBaseDatos();
    GuionDialogos guion;
    const int ventas = banco::filas("TARVQUEN_CUADRE_VENTAS", 5000);
    // the short run in the suite first replays the days that once found a fault, then draws one
    static const quint32 fijas[] = {4013493036u, 2071882056u};
    static std::size_t vuelta = 0;
    for (auto _ : estado) {
        const quint32 semilla = qEnvironmentVariableIsSet("TARVQUEN_SEMILLA")
            ? quint32(qEnvironmentVariable("TARVQUEN_SEMILLA").toULong())
            : banco::corto() && vuelta < std::size(fijas) ? fijas[vuelta++]
                                                          : QRandomGenerator::global()->generate();
        const cuadre::Dia dia = cuadre::Correr(semilla, banco::corto() ? std::min(ventas, 200) : ventas);
        if (!dia.diferencias.isEmpty())
            qFatal("TARVQUEN_SEMILLA=%u: %d diferencias, la primera: %s", semilla, int(dia.diferencias.size()),
                   qPrintable(dia.diferencias.first()));
        std::cerr << "semilla " << semilla << ": " << dia.ventas << " ventas (" << dia.facturas << " facturas, " << dia.porCobrar
                  << " por cobrar, " << dia.notasCredito << " notas de crédito, " << dia.notasEntrega << " notas de entrega, "
                  << dia.recibos << " recibos, " << dia.recuperadas << " notas facturadas, " << dia.abonos << " abonos; "
                  << (dia.fiscal ? "impresora fiscal" : "formas") << (dia.igtf ? ", con IGTF" : ", sin IGTF")
                  << ") cuadran al céntimo\n";
        estado.counters["ventas"] = dia.ventas;
    }
}
} // namespace

BENCHMARK(BM_DiaCuadrado)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

int main(int argc, char **argv) { return CorrerBancosConVentanas(argc, argv); }
