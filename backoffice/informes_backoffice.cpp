/*
 * Describes the two expense reports as data and hands them to the report engine: one lists the
 * stored sheets of a range, the other prints a single sheet. Each builder fills a Definicion with
 * its staging table, heading fields, columns and totals, and registrarInformesBackoffice passes
 * both on. The field names used here must match the staging tables' columns, whose rows
 * gastos::prepararRango and gastos::prepararHoja write.
 */
#include "backoffice/informes_backoffice.h"
#include "platform/informes/definicion_informe.h"

using namespace informes;

namespace {

// The stored sheets of a range, one line a sheet.
Definicion gastosDelRango()
{
    Definicion d;
    d.nombre = QStringLiteral("gastos");
    d.fuentes = {{QStringLiteral("rpt_gastos"), QString(), QStringLiteral("fecha, id_rptgastos")}};
    d.documento = {campo("Gastos", ""), campo("Desde", "fecha_inicio", Formato::Fecha),
                   campo("Hasta", "fecha_final", Formato::Fecha)};
    d.columnas = {
        {QStringLiteral("Fecha"), QStringLiteral("fecha"), Formato::Fecha, 25, {}, {}},
        {QStringLiteral("Total Bs."), QStringLiteral("montomn"), Formato::Monto, 25, {}, {}},
        {QStringLiteral("Total $"), QStringLiteral("montodivisa"), Formato::Monto, 25, {}, {}},
        {QStringLiteral("Tasa"), QStringLiteral("tasadeldia"), Formato::Monto, 25, {}, {}},
    };
    // There is one row a sheet, so the range's totals are plain sums. The rate gets none, since
    // adding rates means nothing.
    d.totales = {
        {QStringLiteral("Total Bs."), QStringLiteral("montomn"), Calculo::Suma, Formato::Monto, true},
        {QStringLiteral("Total $"), QStringLiteral("montodivisa"), Calculo::Suma, Formato::Monto, true},
    };
    return d;
}

// One sheet: its lines that hold anything, then its totals.
Definicion hojaDelDia()
{
    Definicion d;
    d.nombre = QStringLiteral("Rpt_gastosxdia");
    d.fuentes = {{QStringLiteral("rpt_gastosxdia"), QString(), QStringLiteral("id_rptgastos")}};
    d.documento = {campo("Gastos", ""), campo("Fecha", "fecha", Formato::Fecha), campo("Página", "pagina"),
                   campo("Tasa", "tasadeldia", Formato::Monto)};
    // A staging row carries its lines side by side, and %1 in the column names stands for the
    // line's number. The count must agree with gastos::kLineas, or lines would be left out of the
    // print.
    d.lineas.cantidad = 32;
    d.lineas.columnas = {{QStringLiteral("motivo"), QStringLiteral("e%1")}, {QStringLiteral("monto"), QStringLiteral("m%1")}};
    d.columnas = {
        {QStringLiteral("Motivo"), QStringLiteral("motivo"), Formato::Texto, 70, {}, {}},
        {QStringLiteral("Monto"), QStringLiteral("monto"), Formato::Monto, 30, {}, {}},
    };
    // The sheet's total is repeated on each line unfolded from its row, so it is read once from
    // the last one. Adding it up over three filled lines would turn a total of 100 into 300.
    d.totales = {
        {QStringLiteral("Total Bs."), QStringLiteral("totalnacional"), Calculo::UltimaFila, Formato::Monto, true},
        {QStringLiteral("Total $"), QStringLiteral("totaldolares"), Calculo::UltimaFila, Formato::Monto, true},
    };
    return d;
}
}

void registrarInformesBackoffice()
{
    registrar(gastosDelRango());
    registrar(hojaDelDia());
}
