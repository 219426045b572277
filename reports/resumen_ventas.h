#pragma once

#include "core/datos/conexiones.h"
#include "core/datos/recordset.h"
#include "reports/escenario.h"

#include <QString>
#include <functional>
#include <memory>

namespace informes {
class Origen;
}

// The sales summaries of a range: by product (all, one family, one product), by customer (all, one
// seller's sales), and the inventory movement (bought against sold). Each stages its report's rows
// (the caller holds the staging table's server lock until the report engine has read them) and gives
// the rows for the window's grid.
namespace resumen_ventas {

using escenario::Rango;

// The totals count each line with the IVA it was sold at; the `porIva` the summaries take serves the
// lines that record none.
struct Totales {
    double local = 0; // sales with IVA, local currency; 0 when the sum is not above 0
    double divisa = 0; // the same in foreign currency
};

// Rows [desde, desde + cuantas) of the grid, read as it scrolls: a month can hold a hundred thousand
// products or customer pairs, and the window shows a screen of them.
using Lector = std::function<Recordset(int desde, int cuantas)>;

struct Resultado {
    Lector filas; // the grid
    int escenificadas = 0;
    Totales totales;
};

// "Por Productos", "Por Familia" (familia > 0, its name staged as the category) and "Por Producto"
// (a product code): PRODUCTO, CANTIDAD, INGRESO, DIVISA, COSTO, COSTOTOTAL and, but for one product,
// PRECIO; staged in rpt_grafico.
enum class PorProducto { Todos, Familia, Producto };
struct FiltroProductos {
    PorProducto tipo = PorProducto::Todos;
    qint64 familia = 0;
    QString nombreFamilia;
    QString producto; // code
};
Resultado productos(const Rango &rango, const FiltroProductos &filtro, double porIva);

// "Por Clientes" and "Por Vendedor" (a seller's id; 0 for every seller): cliente, producto, cantidad,
// montobs, montods by customer name and product name; staged in rpt_productosclientes. Sales whose
// customer is not registered count in the totals only.
Resultado clientes(const Rango &rango, qint64 vendedor, double porIva);

// The same rows read as they are shown, a few customers (product names) at a time in name order
// through the sale lines' keys by customer (product) and date, instead of the whole range grouped
// first: a month's first screen and first page cost a handful of them. A range of at most
// `lineasDeUnaVez` sale lines (a quiet day) is read whole from its lines instead, into a table of the
// reader's own, in one statement rather than the walk's several. Nothing is staged in the
// report's table. `reporte` gives the rows of the printed report (report 13, 17) as its staging table
// would hold them, `filas` the grid's. The totals are asked apart (totalesDeVentas), being a read of
// the whole range.
struct PorPaginas {
    Lector filas;
    std::shared_ptr<informes::Origen> reporte;
    bool vacio = true;
};
inline constexpr int kLineasDeUnaVez = 1000;
// The rows of a summary read as shown before its first screen and page: a screen of the grid (more are
// read as it scrolls), and the report's first page and the rows its widths are decided on. A range that
// sold few products, each on hundreds of lines, costs its first page a read of those rows' lines.
inline constexpr int kFilasPrimeras = 64;
// A range of more lines walks the customers it sold to alone, numbered among themselves, found through
// its lines: never the whole customer list.
PorPaginas clientesPorPaginas(const Rango &rango, qint64 vendedor, double porIva, int lineasDeUnaVez = kLineasDeUnaVez);
// "Por Productos" (every product). A range of more lines walks the names of the products it sold alone,
// found through its lines: never the catalogue's names, wherever the ones sold sort among them.
PorPaginas productosPorPaginas(const Rango &rango, double porIva, int lineasDeUnaVez = kLineasDeUnaVez);
// The totals of clientes(), of productos() of every product, and of their paged forms: every line of
// the range (one seller's when vendedor > 0), read through `consulta` (any connection).
Totales totalesDeVentas(const Rango &rango, qint64 vendedor, double porIva, const Consulta &consulta);

// Bought against sold for the products with purchase lines of final products in the range (one
// family's when familia > 0, with its name and each product's stock): cod_producto, producto,
// cantidad, cantfinal, restante; staged in rpt_invporperiodo.
Resultado movimiento(const Rango &rango, qint64 familia, const QString &nombreFamilia);

// The grid of "Por Vendedor" for a name nobody bears: no rows.
Lector sinFilas();

// Look-ups by the name in a box; 0 or empty when nothing bears it.
qint64 buscarFamilia(const QString &nombre);
QString buscarProducto(const QString &nombre);
QStringList nombresFamilias();
// The names that begin with the text (at most 500).
QStringList nombresProductos(const QString &inicio = {});

}
