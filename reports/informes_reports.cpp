/*
 * Describes the printed reports as data and registers them by name: the staging table and its
 * order, the heading, the sections, the columns and the totals. Most definitions start from
 * conRango, which sets the source and a heading with the range, and then add their own parts. The
 * column names are those of the staging tables or of expressions in `calculadas`, so a renamed
 * column must be changed here too. registrarInformesReports registers the whole set; the two
 * reports of products sold can be registered again whenever the currency of their costs changes.
 */
#include "reports/informes_reports.h"
#include "platform/informes/definicion_informe.h"
#include "core/dinero.h"

using namespace informes;

namespace {

// Titles carry accents ("Código", "Día") and are read as UTF-8; read as Latin-1, each accented
// letter would print as two wrong characters. Column names are plain ASCII. The widths of a report
// add up to 100, as in 15 + 15 + 70, except in ventasComprasGastos, where they make 95.
Columna col(const char *titulo, const char *columna, Formato formato, int ancho)
{
    return {QString::fromUtf8(titulo), QString::fromLatin1(columna), formato, ancho, {}, {}};
}

// A total that adds a column over the rows. The column may be a calculated one that is not
// printed, as in pagos.
Total suma(const char *etiqueta, const char *columna, Formato formato = Formato::Monto, bool destacado = false)
{
    return {QString::fromUtf8(etiqueta), QString::fromLatin1(columna), Calculo::Suma, formato, destacado};
}

// Every report of a range says what it is and which days it covers at its head.
Definicion conRango(const char *nombre, const char *tabla, const char *orden, const char *titulo,
                    const char *desde = "fecha_inicio", const char *hasta = "fecha_final")
{
    // The dates of the heading are read from columns of the staged rows, so each row has to carry
    // its range; tables that call them otherwise pass their own names. The heading's order is
    // title, Desde, Hasta, and callers insert or append around it.
    Definicion d;
    d.nombre = QString::fromLatin1(nombre);
    d.fuentes = {{QString::fromLatin1(tabla), {}, QString::fromLatin1(orden)}};
    d.membrete = {campo(titulo, ""), campo("Desde", desde, Formato::Fecha), campo("Hasta", hasta, Formato::Fecha)};
    return d;
}

Definicion pedidosAnulados()
{
    Definicion d = conRango("RP_PA", "rpt_pedidos_anulados", "id_pa", "Pedidos Anulados", "fecha_desde", "fecha_hasta");
    // Position 1 puts the user between the title and the dates.
    d.membrete.insert(1, campo("Usuario", "usuario"));
    d.columnas = {col("Pedido", "nu_pedido", Formato::Codigo, 15), col("Fecha", "fecha", Formato::Fecha, 15),
                  col("Motivo", "motivo", Formato::Texto, 70)};
    return d;
}

Definicion productosPorCliente()
{
    // The rows are sorted by id_rp alone, not by customer: what keeps a customer's products
    // together under one heading is the order in which they were staged.
    Definicion d = conRango("RP_ClientesProductos", "rpt_productosclientes", "id_rp", "Productos Vendidos por Cliente");
    d.seccion = QStringLiteral("cliente");
    d.etiquetaSeccion = QStringLiteral("Cliente");
    d.columnas = {col("Producto", "producto", Formato::Texto, 46), col("Cantidad", "cantidad", Formato::Cantidad, 14),
                  col("Monto Bs.", "montobs", Formato::Monto, 20), col("Monto $", "montods", Formato::Monto, 20)};
    d.totales = {suma("Cantidad", "cantidad", Formato::Cantidad), suma("Monto Bs.", "montobs"),
                 suma("Monto $", "montods", Formato::Monto, true)};
    return d;
}

Definicion pagos()
{
    // Payments in the order they were staged, each with its amount in the currency of its mode.
    Definicion d = conRango("RP_Pagos", "rpt_pagos", "id_pagosrpt", "Reporte de Pagos");
    d.columnas = {col("Documento", "nu_factura", Formato::Codigo, 10),  col("Fecha", "fecha", Formato::Fecha, 11),
                  col("Vendedor", "usuario", Formato::Texto, 13),       col("Modo", "modo", Formato::Texto, 14),
                  col("Referencia", "referencia", Formato::Codigo, 13), col("Banco", "banco", Formato::Texto, 12),
                  col("C.I.", "cedula", Formato::Codigo, 12),           col("Monto", "monto", Formato::Monto, 15)};
    // amounts of foreign-currency modes are stored in that currency: one total per currency
    d.calculadas = QStringLiteral("IF(tipo = 1, 0, monto) AS monto_local, IF(tipo = 1, monto, 0) AS monto_divisa");
    // A payment of 50 with tipo 1 gives monto_local 0 and monto_divisa 50; with another tipo, or
    // with none, 50 and 0. The printed column Monto mixes both currencies and therefore has no
    // total of its own.
    d.totales = {suma("Total moneda local", "monto_local", Formato::Monto, true),
                 suma("Total divisas ($)", "monto_divisa", Formato::Monto, true)};
    return d;
}

// The income is what the lines were sold for, in local currency; the costs are the catalogue's, in its
// own currency: each column says which.
Definicion productosVendidos(const char *nombre, const QString &monedaCosto)
{
    // One layout for two report names. The cost currency is written into the titles when the
    // definition is built, so another currency needs a new definition.
    Definicion d = conRango(nombre, "rpt_grafico", "id_rpt_grafico", "Productos Vendidos");
    d.membrete.append(campo("Familia", "categoria", Formato::Texto, true));
    const QString ingreso = QStringLiteral("Ingreso ") + dinero::kMonedaLocal;
    const QString costoTotal = QStringLiteral("Costo total ") + monedaCosto;
    // Titles put together at run time cannot go through col, which takes literals, so those
    // columns are written out with the same fields. The staged column precio holds the income of
    // the product, not its unit price.
    d.columnas = {col("Producto", "producto", Formato::Texto, 36),
                  col("Cantidad", "cantidad", Formato::Cantidad, 12),
                  {ingreso, QStringLiteral("precio"), Formato::Monto, 18, {}, {}},
                  {QStringLiteral("Costo unitario ") + monedaCosto, QStringLiteral("costo"), Formato::Monto, 16, {}, {}},
                  {costoTotal, QStringLiteral("costototal"), Formato::Monto, 18, {}, {}}};
    // Income and cost may be in different currencies, so each is added on its own and no margin is
    // derived from them. The unit cost has no total, as a sum of unit costs means nothing.
    d.totales = {suma("Cantidad", "cantidad", Formato::Cantidad),
                 {costoTotal, QStringLiteral("costototal"), Calculo::Suma, Formato::Monto, false},
                 {ingreso, QStringLiteral("precio"), Calculo::Suma, Formato::Monto, true}};
    return d;
}

Definicion movimientoInventario()
{
    // The remainder is worked out when the report is read: 40 bought and 25 sold give 15. It may
    // be negative, when sales draw on earlier stock. The stock column, cantreal, is a staged value
    // of its own and not this difference.
    Definicion d = conRango("invpor_periodo", "rpt_invporperiodo", "id", "Movimiento de Inventario");
    d.calculadas = QStringLiteral("cantidad - cantfinal AS restante");
    d.membrete.append(campo("Familia", "categoria", Formato::Texto, true));
    d.columnas = {col("Código", "cod_producto", Formato::Codigo, 14), col("Producto", "producto", Formato::Texto, 34),
                  col("Comprado", "cantidad", Formato::Cantidad, 13), col("Vendido", "cantfinal", Formato::Cantidad, 13),
                  col("Restante", "restante", Formato::Cantidad, 13), col("Existencia", "cantreal", Formato::Cantidad, 13)};
    return d;
}

Definicion produccionVenta()
{
    // the staged rows carry no range: the window passes it as the first parameter
    Definicion d;
    // Built without conRango, whose heading would look for date columns in the rows. Sorting by
    // fecha first keeps the products of a day together under its heading.
    d.nombre = QStringLiteral("Rpt_produccionventa");
    d.fuentes = {{QStringLiteral("rpt_produccionventa"), {}, QStringLiteral("fecha, id")}};
    d.membrete = {campo("Producción, Venta, Stock y Merma", ""), campo("", "Parametro1", Formato::Texto, true)};
    d.seccion = QStringLiteral("fecha");
    d.etiquetaSeccion = QStringLiteral("Día");
    d.columnas = {col("Producto", "nombre_producto", Formato::Texto, 40), col("Vendido", "pvendidos", Formato::Cantidad, 15),
                  col("Producido", "produccion", Formato::Cantidad, 15), col("Merma", "eliminados", Formato::Cantidad, 15),
                  col("Existencia", "restante", Formato::Cantidad, 15)};
    // Stock is left out of the totals: a product with 10 units one day and 8 the next would add up
    // to 18 units that never existed together.
    d.totales = {suma("Vendido", "pvendidos", Formato::Cantidad), suma("Producido", "produccion", Formato::Cantidad),
                 suma("Merma", "eliminados", Formato::Cantidad)};
    return d;
}

Definicion ventasComprasGastos()
{
    // One row a day. Amounts in each currency are added apart, and the day's rate has no total
    // because adding rates gives no meaningful figure.
    Definicion d = conRango("rpt_vcg", "rpt_vcg", "fecha, id", "Ventas, Compras y Gastos", "desde", "hasta");
    d.columnas = {col("Día", "fecha", Formato::Fecha, 12),
                  col("Ventas Bs.", "venta", Formato::Monto, 15),
                  col("Ventas $", "divisa", Formato::Monto, 13),
                  col("Gastos Bs.", "totalnacional", Formato::Monto, 15),
                  col("Gastos $", "totaldolares", Formato::Monto, 13),
                  col("Tasa", "tasadeldia", Formato::Monto, 12),
                  col("Compras", "compras", Formato::Monto, 15)};
    d.totales = {suma("Ventas Bs.", "venta"), suma("Ventas $", "divisa"), suma("Gastos Bs.", "totalnacional"),
                 suma("Gastos $", "totaldolares"), suma("Compras", "compras", Formato::Monto, true)};
    return d;
}

// Common start of the four reports that read rpt_venta_productos. They share one staging table, so
// each prints properly only after its own run has filled it. The order set here, by day and then
// as staged, is replaced by two of them.
Definicion ventaProductos(const char *nombre, const char *titulo)
{
    return conRango(nombre, "rpt_venta_productos", "fecha, id_vp", titulo);
}

// The units sold of each product with its stock: of one day, or of a range under a heading per day.
Definicion resumenDeProductos(const char *nombre, bool porDia)
{
    // Without porDia the rows are not split into days, which suits a single day. Only the units
    // are added, since the stock of a product may be repeated from one day to the next.
    Definicion d = ventaProductos(nombre, "Resumen de Venta de Productos");
    if (porDia) {
        d.seccion = QStringLiteral("fecha");
        d.etiquetaSeccion = QStringLiteral("Día");
    }
    d.columnas = {col("Código", "cod_producto", Formato::Codigo, 18), col("Producto", "nombre_producto", Formato::Texto, 46),
                  col("Unidades", "cantidad", Formato::Cantidad, 18), col("Existencia", "cantreal", Formato::Cantidad, 18)};
    d.totales = {suma("Unidades", "cantidad", Formato::Cantidad)};
    return d;
}

// One line for each stock movement of sales, instead of units grouped by product.
Definicion detallado()
{
    Definicion d = ventaProductos("Rpt_rpvd", "Resumen de Venta de Productos Detallado");
    // The time goes between the day and the id so that the movements of a day read in the order
    // they happened; rows of the same time keep the order of staging.
    d.fuentes.first().orden = QStringLiteral("fecha, hora, id_vp");
    d.seccion = QStringLiteral("fecha");
    d.etiquetaSeccion = QStringLiteral("Día");
    // the product type's name is staged in the text column precio
    d.columnas = {col("Hora", "hora", Formato::Codigo, 12), col("Código", "cod_producto", Formato::Codigo, 16),
                  col("Producto", "nombre_producto", Formato::Texto, 40), col("Tipo", "precio", Formato::Texto, 16),
                  col("Unidades", "cantidad", Formato::Cantidad, 16)};
    d.totales = {suma("Unidades", "cantidad", Formato::Cantidad)};
    return d;
}

// The breakdown by a main product, where cantreal holds the units of that product and not a stock,
// unlike in resumenDeProductos.
Definicion porProductoPrincipal()
{
    Definicion d = ventaProductos("Rpt_rpvr", "Resumen de Venta de Productos Detallado");
    // The rows cover the whole range with no heading per day, so they follow the order of staging
    // alone.
    d.fuentes.first().orden = QStringLiteral("id_vp");
    // every row carries the range's sales and the quotient, so they print once, at the end
    d.columnas = {col("Producto", "nombre_producto", Formato::Texto, 50), col("Unidades", "cantidad", Formato::Cantidad, 25),
                  col("Unidades del producto principal", "cantreal", Formato::Cantidad, 25)};
    // The units differ from row to row and are added. The sales and the quotient are the same in
    // each row, so they are taken from the last one: with 3 rows carrying 900, a sum would print
    // 2700 instead of 900.
    d.totales = {
        suma("Unidades del producto principal", "cantreal", Formato::Cantidad),
        {QStringLiteral("Ventas del rango con IVA"), QStringLiteral("venta"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("Cociente"), QStringLiteral("dato"), Calculo::UltimaFila, Formato::MontoOVacio, true}};
    return d;
}

}

void registrarInformesReports()
{
    for (const Definicion &d :
         {pedidosAnulados(), productosPorCliente(), pagos(), movimientoInventario(), produccionVenta(), ventasComprasGastos(),
          resumenDeProductos("Rpt_rpv", true), resumenDeProductos("Rpt_rpv2", false), detallado(), porProductoPrincipal()})
        registrar(d);
    // Starts with the foreign currency for the costs; form_Resumen registers both reports again
    // with the currency of the sale mode before it opens them.
    registrarProductosVendidos(dinero::kMonedaDivisa);
}

// Both names get the same layout and must change together, as a caller gives the currency only
// once.
void registrarProductosVendidos(const QString &monedaCosto)
{
    registrar(productosVendidos("Grafico2", monedaCosto));
    registrar(productosVendidos("resumen", monedaCosto));
}
