#pragma once

#include "core/datos/recordset.h"
#include "reports/escenario.h"

#include <QString>
#include <optional>

// The report runs of the daily sales window's "Reportes" tab. Each run empties its staging table and
// fills it for a range of days; the caller holds the table's server lock from the run until the report
// engine has read the rows. Each returns the rows staged (0 when it found nothing to stage).
namespace corridas {

using escenario::Rango;

// Payments of the range, all or of one seller, payment mode or bank (rpt_pagos, report 14). A
// restricted user ("Vendedor", "Vendedor II") lists only their own payments, whatever they picked.
enum class FiltroPagos { Todos, Vendedor, Modo, Banco };
struct Pagos {
    FiltroPagos filtro = FiltroPagos::Todos;
    QString texto; // the seller, mode or bank picked
    std::optional<qint64> solo; // the restricted user's id
};
int pagos(const Rango &rango, const Pagos &p);
// The staged payments for the tab's grid.
Recordset filasPagos(bool conBanco);

// Sales, expenses and purchases by day (rpt_vcg, report 24). Sales, here and in the breakdown, count
// with the IVA each line was sold at; `porIva` serves only the lines that record none.
int ventasComprasGastos(const Rango &rango, double porIva);
// Products moved by sales by day with their stock, production and waste (rpt_produccionventa, 23).
int produccionVenta(const Rango &rango);
// Units moved by sales per product and day (rpt_venta_productos, reports 25 and 26).
int productosVendidos(const Rango &rango);
// Every stock movement of sales with its time and product type (rpt_venta_productos, 27).
int productosDetallados(const Rango &rango);

// The breakdown by a main product (rpt_venta_productos, 28): the products whose description holds the
// text, with the units of the main product (the first final product whose name holds it) their sales
// consumed; every row carries the range's sales with IVA and their quotient by the main product's
// units over 18.
struct Desglose {
    int filas = 0;
    bool hayPrincipal = false;
    double unidadesPrincipal = 0;
    double proporcion = 0; // units / 18, rounded down to two decimals
    double total = 0; // the range's sales with IVA
    double cociente = 0; // total / proporcion; 0 when either is 0 (printed empty)
};
Desglose desglose(const Rango &rango, const QString &texto, double porIva);
double proporcionPrincipal(double unidades);

// The staged rows of rpt_venta_productos as each run shows them in the grid.
Recordset filasVentaProductos(int tipo);
Recordset filasTabla(const QString &tabla);

}
