/*
 * Stages the rows that the daily sales grid and reports read. Each run empties its rpt_ table,
 * fills it for a date range and tells how many rows it staged, zero meaning there is nothing to
 * print. The filas functions read the tables back for the grid. A table holds just the latest run,
 * so the caller has to keep staging and reading under one lock.
 */
#include "reports/corridas.h"
#include "core/datos/conexiones.h"
#include "core/codigos.h"
#include "core/dinero.h"
#include "core/esquema/registro_esquema.h"
#include "core/numeros.h"
#include "core/textos.h"

#include <QMap>
#include <cmath>

namespace corridas {

namespace {

// Databases made before quantities with decimals were staged keep an int column until this runs.
void prepararVentaProductos()
{
    // The flag is set after the call, so an adjustment that throws is tried again on the next run.
    static bool hecho = false;
    if (hecho)
        return;
    esquema::ajustar(QStringLiteral("rpt_venta_productos"));
    hecho = true;
}

// The order matters twice: the SELECTs below give their values in it, and desglose writes by
// position, where 9 is venta and 10 is dato. The separator must stay a comma and one space,
// because desglose splits the text on it.
const QString kColumnasVentaProductos = QStringLiteral(
    "cod_producto, fecha, cantidad, fecha_inicio, fecha_final, nombre_producto, precio, hora, cantreal, venta, dato");

}

int pagos(const Rango &r, const Pagos &p)
{
    escenario::vaciar(QStringLiteral("rpt_pagos"));
    const bool conBanco = p.filtro == FiltroPagos::Banco;
    QString sql =
        QStringLiteral(
            "INSERT INTO rpt_pagos (nu_factura, monto, cedula, modo, referencia, banco, fecha, fecha_inicio, fecha_final, "
            "correo, envia, usuario, tipo) "
            "SELECT p.nu_factura, ")
        + SqlCentimos(QStringLiteral("p.monto")) + QStringLiteral(", p.cedula, m.modo, p.nu_referencia, ");
    sql += conBanco ? QStringLiteral("b.banco") : QStringLiteral("''");
    sql += QStringLiteral(", p.fecha, ?, ?, p.correo, p.envia, LEFT(u.nombre_usuario, 45), m.divisa "
                          "FROM pagos p JOIN modospagos m ON m.id_modopago = p.id_modopago "
                          "JOIN usuarios u ON u.id_usuario = p.id_usuario ");
    // An inner join drops payments without a matching bank, so only the bank listing has it; the
    // others stage an empty bank.
    if (conBanco)
        sql += QStringLiteral("JOIN bancos b ON b.id_banco = p.id_banco ");
    sql += QStringLiteral("WHERE p.fecha BETWEEN ? AND ?");
    // Bound by position: the first pair fills fecha_inicio and fecha_final, the second the
    // BETWEEN, and the user's id or the filter text comes last.
    QVariantList v{r.desde, r.hasta, r.desde, r.hasta};
    // `solo` takes the place of the text condition, it is not added to it.
    if (p.solo) {
        sql += QStringLiteral(" AND p.id_usuario = ?");
        v.append(*p.solo);
    } else if (p.filtro != FiltroPagos::Todos) {
        sql += p.filtro == FiltroPagos::Vendedor ? QStringLiteral(" AND u.nombre_usuario = ?")
            : p.filtro == FiltroPagos::Modo      ? QStringLiteral(" AND m.modo = ?")
                                                 : QStringLiteral(" AND b.banco = ?");
        v.append(p.texto);
    }
    // filasPagos reads by id_pagosrpt, so the order of insertion is the order shown.
    sql += QStringLiteral(" ORDER BY p.fecha, p.id_pago");
    return int(EjecutarAux(sql, v).filasAfectadas());
}

// The payment method's divisa was staged in `tipo` and gets its name back here, as the grid's
// column expects. `conBanco` only adds the field; the rows are the same.
Recordset filasPagos(bool conBanco)
{
    return ConsultarAux(QStringLiteral("SELECT nu_factura, monto, cedula, modo, referencia, ")
                        + (conBanco ? QStringLiteral("banco, ") : QString())
                        + QStringLiteral("fecha, correo, envia, usuario, tipo AS divisa FROM rpt_pagos ORDER BY id_pagosrpt"));
}

// Gathers the three sources by day in memory and stages one row per day. Whichever source mentions
// a day first creates it, with the other figures at zero, and the map keeps the dates sorted.
// Sales of 100 on the 3rd and a purchase of 40 on the 5th give two rows, the first with no
// purchases and the second with no sales. `porIva` is bound twice, once for each sales sum.
int ventasComprasGastos(const Rango &r, double porIva)
{
    struct Dia {
        double venta = 0, divisa = 0, nacional = 0, dolares = 0, compras = 0, tasa = 0;
    };
    QMap<QDate, Dia> dias;
    // one grouped statement per source table for the whole range; every expense sheet and purchase of
    // a day counts
    const Recordset ventas =
        ConsultarAux(QStringLiteral("SELECT v.fecha, ") + SqlCentimos(QStringLiteral("SUM(") + dinero::SqlMontoVendido() + u')')
                         + QStringLiteral(" AS venta, ") + SqlCentimos(QStringLiteral("SUM(") + dinero::SqlDivisaVendida() + u')')
                         + QStringLiteral(" AS divisa FROM ventas v LEFT JOIN productos p ON p.cod_producto = v.cod_producto "
                                          "WHERE v.fecha BETWEEN ? AND ? GROUP BY v.fecha"),
                     {porIva, porIva, r.desde, r.hasta});
    for (int i = 0; i < ventas.RecordCount(); ++i) {
        Dia &d = dias[ventas.valorEn(i, QStringLiteral("fecha")).toDate()];
        d.venta = ventas.valorEn(i, QStringLiteral("venta")).toDouble();
        d.divisa = ventas.valorEn(i, QStringLiteral("divisa")).toDouble();
    }
    // Amounts of several expense sheets in a day are added; a rate cannot be, so the highest is
    // kept.
    const Recordset gastos =
        ConsultarAux(QStringLiteral("SELECT fecha, SUM(totalnacional) AS totalnacional, SUM(totaldolares) AS totaldolares, "
                                    "MAX(tasadeldia) AS tasadeldia FROM gastos WHERE fecha BETWEEN ? AND ? GROUP BY fecha"),
                     {r.desde, r.hasta});
    for (int i = 0; i < gastos.RecordCount(); ++i) {
        Dia &d = dias[gastos.valorEn(i, QStringLiteral("fecha")).toDate()];
        d.nacional = gastos.valorEn(i, QStringLiteral("totalnacional")).toDouble();
        d.dolares = gastos.valorEn(i, QStringLiteral("totaldolares")).toDouble();
        d.tasa = gastos.valorEn(i, QStringLiteral("tasadeldia")).toDouble();
    }
    const Recordset compras =
        ConsultarAux(QStringLiteral("SELECT fecha, SUM(total) AS total FROM compras WHERE fecha BETWEEN ? AND ? GROUP BY fecha"),
                     {r.desde, r.hasta});
    for (int i = 0; i < compras.RecordCount(); ++i)
        dias[compras.valorEn(i, QStringLiteral("fecha")).toDate()].compras =
            compras.valorEn(i, QStringLiteral("total")).toDouble();

    escenario::vaciar(QStringLiteral("rpt_vcg"));
    QList<QVariantList> filas;
    for (auto it = dias.cbegin(); it != dias.cend(); ++it) {
        // Zero sales, nacional and compras drop the day even with 50 in dolares, while 10 in sales
        // alone keeps it.
        const Dia &d = it.value();
        // a day with only foreign-currency expenses or a rate is no day of business
        if (d.venta == 0 && d.nacional == 0 && d.compras == 0)
            continue;
        // The values follow the column list given to insertar; purchases go in twice, for compras
        // and compras2.
        filas.append({it.key(), d.venta, d.divisa, d.nacional, d.dolares, d.compras, d.compras, r.desde, r.hasta, d.tasa});
    }
    escenario::insertar(QStringLiteral("rpt_vcg"),
                        {QStringLiteral("fecha"), QStringLiteral("venta"), QStringLiteral("divisa"),
                         QStringLiteral("totalnacional"), QStringLiteral("totaldolares"), QStringLiteral("compras"),
                         QStringLiteral("compras2"), QStringLiteral("desde"), QStringLiteral("hasta"),
                         QStringLiteral("tasadeldia")},
                        filas);
    return int(filas.size());
}

// Sums sales, production and waste apart before joining them. Joined raw, two sale lines and three
// production entries of one product and day would make six rows and inflate both sums. Sales lead
// the join: a product sold without production or waste shows zero there, and one produced but not
// sold that day has no row.
int produccionVenta(const Rango &r)
{
    escenario::vaciar(QStringLiteral("rpt_produccionventa"));
    // production and waste of each product name and day, every entry of the day summed
    const QString porNombre = QStringLiteral(
        "SELECT p.nombre_producto, x.fecha, SUM(x.cantidad) AS cantidad FROM %1 x "
        "JOIN productos p ON p.cod_producto = x.cod_producto WHERE x.fecha BETWEEN ? AND ? GROUP BY p.nombre_producto, x.fecha");
    escenario::tablaTemporal(QStringLiteral("tmp_produccion"), porNombre.arg(QStringLiteral("produccion")), {r.desde, r.hasta});
    escenario::tablaTemporal(QStringLiteral("tmp_merma"), porNombre.arg(QStringLiteral("productos_eliminados")),
                             {r.desde, r.hasta});
    // restante is the quantity in the product record when the run happens, not the one at the end
    // of that day. Products that share a name give the lowest of theirs.
    escenario::tablaTemporal(
        QStringLiteral("tmp_vendidos"),
        QStringLiteral("SELECT p.nombre_producto, v.fecha, SUM(v.cantidad) AS pvendidos, MIN(p.cantidad) AS restante "
                       "FROM ventas_productos v JOIN productos p ON p.cod_producto = v.cod_producto "
                       "WHERE v.fecha BETWEEN ? AND ? GROUP BY p.nombre_producto, v.fecha"),
        {r.desde, r.hasta});
    return int(
        EjecutarAux(QStringLiteral(
                        "INSERT INTO rpt_produccionventa (nombre_producto, pvendidos, restante, produccion, fecha, eliminados) "
                        "SELECT v.nombre_producto, v.pvendidos, v.restante, COALESCE(pr.cantidad, 0), v.fecha, "
                        "COALESCE(m.cantidad, 0) FROM tmp_vendidos v "
                        "LEFT JOIN tmp_produccion pr ON pr.nombre_producto = v.nombre_producto AND pr.fecha = v.fecha "
                        "LEFT JOIN tmp_merma m ON m.nombre_producto = v.nombre_producto AND m.fecha = v.fecha "
                        "ORDER BY v.nombre_producto, v.fecha"))
            .filasAfectadas());
}

// One row per product name and day: codes that share a name are added up under the lowest code.
// The product's quantity travels in cantreal, which filasVentaProductos returns as restante.
int productosVendidos(const Rango &r)
{
    prepararVentaProductos();
    escenario::vaciar(QStringLiteral("rpt_venta_productos"));
    return int(
        EjecutarAux(QStringLiteral("INSERT INTO rpt_venta_productos (") + kColumnasVentaProductos
                        + QStringLiteral(
                            ") SELECT MIN(v.cod_producto), v.fecha, SUM(v.cantidad), ?, ?, p.nombre_producto, '', '', "
                            "MIN(p.cantidad), 0, 0 FROM ventas_productos v JOIN productos p ON v.cod_producto = p.cod_producto "
                            "WHERE v.fecha BETWEEN ? AND ? GROUP BY p.nombre_producto, v.fecha "
                            "ORDER BY v.fecha, p.nombre_producto"),
                    {r.desde, r.hasta, r.desde, r.hasta})
            .filasAfectadas());
}

// One row per sale line, with no sums: three sales of a product in a day give three rows where
// productosVendidos gives one. The type is taken from the sale line, not from the product record.
int productosDetallados(const Rango &r)
{
    prepararVentaProductos();
    escenario::vaciar(QStringLiteral("rpt_venta_productos"));
    // the type's name goes into the text column the table has for it
    return int(
        EjecutarAux(
            QStringLiteral("INSERT INTO rpt_venta_productos (") + kColumnasVentaProductos
                + QStringLiteral(") SELECT p.cod_producto, v.fecha, v.cantidad, ?, ?, p.nombre_producto, t.tipoproducto, v.hora, "
                                 "0, 0, 0 FROM ventas_productos v JOIN productos p ON p.cod_producto = v.cod_producto "
                                 "JOIN tipo_producto t ON t.id_tipoproducto = v.id_tipoproducto "
                                 "WHERE v.fecha BETWEEN ? AND ? ORDER BY v.fecha, v.hora, v.id_ventap"),
            {r.desde, r.hasta, r.desde, r.hasta})
            .filasAfectadas());
}

// Divides by 18 and keeps two decimals: 45 units give 2.5. Anything under 0.18 units gives 0, so a
// caller must check before dividing by the result.
double proporcionPrincipal(double unidades)
{
    // rounded down: 40 units are 2.22, not 2.23; the small allowance keeps 36 units at 2.00
    return std::floor(unidades / 18 * 100 + 1e-9) / 100;
}

// Finds the main product by name, adds up the range's sales, and relates the total to the main
// product's units that the listed products moved. With a total of 100 and 36 units the proportion
// is 2 and the quotient 50. The total covers all sales in the range, not just those of the listed
// products.
Desglose desglose(const Rango &r, const QString &texto, double porIva)
{
    prepararVentaProductos();
    Desglose d;
    escenario::vaciar(QStringLiteral("rpt_venta_productos"));
    const QString patron = PatronLike(texto);
    // Several names may match; the product with the lowest id_producto is taken.
    const Recordset principal =
        ConsultarAux(QStringLiteral("SELECT cod_producto FROM productos WHERE nombre_producto LIKE ? AND id_tipoproducto = ? "
                                    "ORDER BY id_producto LIMIT 1"),
                     {patron, codigos::tipoProducto::Producto});
    // The table is already empty here, so an unmatched search does not leave the rows of the
    // previous one.
    if (principal.eof())
        return d;
    d.hayPrincipal = true;
    const QString codigo = principal.texto(QStringLiteral("cod_producto"));

    // one pass over the range's sales with their IVA: the listed products by name, and the rest for the
    // total
    const Recordset ventas = ConsultarAux(
        QStringLiteral("SELECT CASE WHEN p.descripcion LIKE ? THEN p.nombre_producto END AS nombre, MIN(v.fecha) AS fecha, "
                       "MIN(v.cod_producto) AS cod_producto, SUM(v.cantidad) AS cantidad, SUM(")
            + dinero::SqlMontoVendido()
            + QStringLiteral(") AS venta FROM ventas v LEFT JOIN productos p ON v.cod_producto = p.cod_producto "
                             "WHERE v.fecha BETWEEN ? AND ? GROUP BY nombre ORDER BY nombre"),
        {patron, porIva, r.desde, r.hasta});
    // the main product's units moved by the sales of each listed product
    const Recordset consumo = ConsultarAux(
        QStringLiteral(
            "SELECT p.nombre_producto, SUM(vp.cantidad) AS cantidad FROM ventas_productos vp "
            "JOIN productos p ON p.cod_producto = vp.cod_productoma "
            "WHERE vp.fecha BETWEEN ? AND ? AND vp.cod_producto = ? AND p.descripcion LIKE ? GROUP BY p.nombre_producto"),
        {r.desde, r.hasta, codigo, patron});
    QHash<QString, double> unidades;
    for (int i = 0; i < consumo.RecordCount(); ++i)
        unidades.insert(consumo.valorEn(i, QStringLiteral("nombre_producto")).toString(),
                        consumo.valorEn(i, QStringLiteral("cantidad")).toDouble());

    QList<QVariantList> filas;
    for (int i = 0; i < ventas.RecordCount(); ++i) {
        const double venta = ventas.valorEn(i, QStringLiteral("venta")).toDouble();
        d.total += venta;
        // The name is NULL for products outside the search and for sales without a product record.
        // They form one group, which counts in the total but gets no row.
        const QVariant nombre = ventas.valorEn(i, QStringLiteral("nombre"));
        if (nombre.isNull())
            continue;
        // A listed product that moved none of the main product is not in the hash and gives 0.
        const double consumidas = unidades.value(nombre.toString());
        d.unidadesPrincipal += consumidas;
        // The last two values, venta and dato, are provisional: the total and the quotient are
        // known only after the loop.
        filas.append({ventas.valorEn(i, QStringLiteral("cod_producto")), ventas.valorEn(i, QStringLiteral("fecha")),
                      ventas.valorEn(i, QStringLiteral("cantidad")).toDouble(), r.desde, r.hasta, nombre, QString(), QString(),
                      consumidas, Centimos(venta), 0.0});
    }
    d.total = Centimos(d.total);
    d.proporcion = proporcionPrincipal(d.unidadesPrincipal);
    // Either figure at zero gives a quotient of 0, which also avoids dividing by a proportion
    // rounded down to nothing.
    d.cociente = d.total > 0 && d.proporcion > 0 ? Centimos(d.total / d.proporcion) : 0;
    // every row carries the range's total and the quotient
    for (QVariantList &f : filas) {
        f[9] = d.total;
        f[10] = d.cociente;
    }
    escenario::insertar(QStringLiteral("rpt_venta_productos"), kColumnasVentaProductos.split(QStringLiteral(", ")), filas);
    d.filas = int(filas.size());
    return d;
}

// Gives the shared columns the meaning their run stored: precio is the type's name for type 6, and
// cantreal is the units moved for type 7 but the product's quantity for the rest. Reading with
// another type's number would mislabel them.
Recordset filasVentaProductos(int tipo)
{
    if (tipo == 6)
        return ConsultarAux(QStringLiteral("SELECT fecha, hora, cod_producto, nombre_producto, cantidad, precio AS tipoproducto "
                                           "FROM rpt_venta_productos ORDER BY id_vp"));
    if (tipo == 7)
        return ConsultarAux(QStringLiteral("SELECT fecha AS FECHA, nombre_producto AS PRODUCTO, cantidad AS CANTIDAD, "
                                           "cantreal AS CANTIDAD_REAL FROM rpt_venta_productos ORDER BY id_vp"));
    return ConsultarAux(QStringLiteral("SELECT fecha, cod_producto, nombre_producto, cantidad, cantreal AS restante "
                                       "FROM rpt_venta_productos ORDER BY id_vp"));
}

// Sorts by the table's first column, whatever it is. The name is joined into the SQL text, so it
// has to be a fixed table name, as the grid passes.
Recordset filasTabla(const QString &tabla)
{
    return ConsultarAux(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" ORDER BY 1"));
}

}
