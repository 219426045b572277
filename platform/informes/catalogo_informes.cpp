/*
 * Resolves a report number to its title and layout name, holds the layouts by name, and builds the
 * SELECT that reads a layout's rows. The number table is fixed, while the layouts arrive at run
 * time through registrar, so a valid number can still name a layout that definicion does not find.
 * Registration therefore has to come before lookup. Both lookups answer an unknown key with
 * nullptr, which callers must check.
 */
#include "platform/informes/definicion_informe.h"

#include <array>

namespace informes {

namespace {

// Each number names a definition; numbers that print the same layout share one (5 and 7), and the
// definitions are named after the layouts they stand for.
const std::array<Reporte, 29> kReportes{{
    {1, QStringLiteral("REPORTE CLIENTES"), QStringLiteral("clientes")},
    {2, QStringLiteral("Cotización"), QStringLiteral("cotizacion")},
    {3, QStringLiteral("Libro de Compras"), QStringLiteral("LibroCompras")},
    {4, QStringLiteral("Libro de Ventas"), QStringLiteral("LibroVentas")},
    {5, QStringLiteral("Factura"), QStringLiteral("factura")},
    {6, QStringLiteral("Inventario"), QStringLiteral("rp_invetario")},
    {7, QStringLiteral("Factura"), QStringLiteral("factura")},
    {8, QStringLiteral("NOTA DE ENTREGA"), QStringLiteral("ne")},
    {9, QStringLiteral("Inventario por Categoría"), QStringLiteral("RP_Inventario_Cat")},
    {10, QStringLiteral("Orden de Produccion"), QStringLiteral("RP_PT")},
    {11, QStringLiteral("Pedidos Anulados"), QStringLiteral("RP_PA")},
    {12, QStringLiteral("Productos Vendidos"), QStringLiteral("Grafico")},
    {13, QStringLiteral("Productos Vendidos por Cliente"), QStringLiteral("RP_ClientesProductos")},
    {14, QStringLiteral("Reporte de Pagos"), QStringLiteral("RP_Pagos")},
    {15, QStringLiteral("Inventario por Categoría"), QStringLiteral("rp_inventario")},
    {16, QStringLiteral("Copia Factura"), QStringLiteral("cfact")},
    {17, QStringLiteral("Productos Vendidos"), QStringLiteral("Grafico2")},
    {18, QStringLiteral("Productos Vendidos"), QStringLiteral("resumen")},
    {19, QStringLiteral("Productos Vendidos"), QStringLiteral("invpor_periodo")},
    {20, QStringLiteral("Recibo de Compra"), QStringLiteral("recibocompra")},
    {21, QStringLiteral("Gastos"), QStringLiteral("gastos")},
    {22, QStringLiteral("Gastos"), QStringLiteral("Rpt_gastosxdia")},
    {23, QStringLiteral("Producción, Venta, Stock y Merma"), QStringLiteral("Rpt_produccionventa")},
    {24, QStringLiteral("Ventas, Compras y Gastos"), QStringLiteral("rpt_vcg")},
    {25, QStringLiteral("Resumen de Venta de Productos"), QStringLiteral("Rpt_rpv")},
    {26, QStringLiteral("Resumen de Venta de Productos"), QStringLiteral("Rpt_rpv2")},
    {27, QStringLiteral("Resumen de Venta de Productos Detallado"), QStringLiteral("Rpt_rpvd")},
    {28, QStringLiteral("Resumen de Venta de Productos Detallado"), QStringLiteral("Rpt_rpvr")},
    {29, QStringLiteral("Recibo de Pago"), QStringLiteral("recibo")},
}};

// Each area registers the layouts of its own reports when it registers its windows.
QHash<QString, Definicion> &definiciones()
{
    // Built on the first call, so the table exists whichever area registers first.
    static QHash<QString, Definicion> tabla;
    return tabla;
}

}

// The entry's position stands for its number, so kReportes must run from 1 without gaps or
// reordering: 5 reads index 4, while 0 and 30 give nullptr.
const Reporte *reporte(int numero)
{
    if (numero < 1 || numero > int(kReportes.size()))
        return nullptr;
    return &kReportes[std::size_t(numero - 1)];
}

// A second definition with the same name replaces the first.
void registrar(const Definicion &definicion) { definiciones().insert(definicion.nombre, definicion); }

// The pointer leads into the table itself, so use it before any further registrar call, which may
// move or replace the entry. Names match by exact case.
const Definicion *definicion(const QString &nombre)
{
    const auto it = definiciones().constFind(nombre);
    return it == definiciones().constEnd() ? nullptr : &*it;
}

// With table t, user column u and order f this gives SELECT * FROM t WHERE u = ? ORDER BY f. The
// texts go in as written and must already be valid SQL.
QString consulta(const Fuente &fuente, const QString &calculadas)
{
    QString sql = QStringLiteral("SELECT *");
    // The comma is added here, so calculadas comes without a leading one.
    if (!calculadas.isEmpty())
        sql += QStringLiteral(", ") + calculadas;
    sql += QStringLiteral(" FROM ") + fuente.tabla;
    // The caller binds one value when there is a user column, and none otherwise.
    if (!fuente.columnaUsuario.isEmpty())
        sql += QStringLiteral(" WHERE ") + fuente.columnaUsuario + QStringLiteral(" = ?");
    if (!fuente.orden.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + fuente.orden;
    return sql;
}

}
