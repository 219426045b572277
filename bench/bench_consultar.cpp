// Key lookups through Consultar against the same statement through a bare prepared QSqlQuery.
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "support/bd_pruebas.h"
#include "banco.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {
// Times one primary-key lookup two ways over the same table: through Consultar, and through a
// QSqlQuery prepared once before its timed loop. Both benchmarks call preparar first, and
// whichever runs first fills the table for both.
const int kFilas = banco::filas(10000);

void preparar()
{
    const banco::Llenado llenado;
    // Google Benchmark enters each function again for every repetition; without this flag the
    // second CREATE TABLE would meet an existing table.
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    soporte::iniciarBaseDatos(false);
    Ejecutar("CREATE TABLE claves (id int NOT NULL, nombre varchar(60), precio double, PRIMARY KEY (id)) "
             "ENGINE=InnoDB DEFAULT CHARSET=utf8");
    Transaccion t;
    for (int i = 1; i <= kFilas; ++i)
        Ejecutar("INSERT INTO claves VALUES (?, ?, ?)", {i, QString("producto %1").arg(i), i * 0.5});
    t.confirmar();
}

void BM_Consultar(benchmark::State &estado)
{
    preparar();
    int i = 0;
    for (auto _ : estado) {
        // Ids run from 1 to kFilas and wrap: with 10000 rows, i = 9999 reads id 10000 and i =
        // 10000 reads id 1.
        Recordset rs = Consultar("SELECT nombre, precio FROM claves WHERE id = ?", {i % kFilas + 1});
        benchmark::DoNotOptimize(rs.numero("precio"));
        ++i;
    }
}

void BM_QSqlQueryPreparada(benchmark::State &estado)
{
    preparar();
    QSqlQuery q(conexiones::conexion(conexiones::cnLocal));
    q.setForwardOnly(true);
    q.prepare("SELECT nombre, precio FROM claves WHERE id = ?");
    int i = 0;
    for (auto _ : estado) {
        q.bindValue(0, i % kFilas + 1);
        q.exec();
        q.next();
        benchmark::DoNotOptimize(q.value(1).toDouble());
        // Releases the result set but keeps the statement prepared for the next bind.
        q.finish();
        ++i;
    }
}
}

BENCHMARK(BM_Consultar)->Iterations(kFilas)->Repetitions(banco::veces(3))->ReportAggregatesOnly();
BENCHMARK(BM_QSqlQueryPreparada)->Iterations(kFilas)->Repetitions(banco::veces(3))->ReportAggregatesOnly();

int main(int argc, char **argv) { return CorrerBancos(argc, argv); }
