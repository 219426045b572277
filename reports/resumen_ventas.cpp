#include "reports/resumen_ventas.h"
#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "documentos/lineas_compra.h"
#include "reports/controles.h"
#include "core/utilidades.h"

namespace resumen_ventas {

namespace {

QString diaPrimero(const QDate &d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

// The pages of a query over this run's temporary tables, which live as long as the connection and until
// the next run of the same summary replaces them (and the grid with them).
Lector paginas(const QString &select, const QVariantList &valores = {})
{
    return [select, valores](int desde, int cuantas) {
        return ConsultarAux(select + QStringLiteral(" LIMIT ? OFFSET ?"), valores + QVariantList{cuantas, desde});
    };
}

// A summary's rows go to a temporary table numbered in the order the report prints them: staged and
// paged by that number, a month's hundred thousand rows are sorted once. Groupings that are only joined
// further are left in no order (ORDER BY NULL spares the server the sort a GROUP BY otherwise implies).

// The range's sale lines summed by product code (and by customer document when porCliente) in
// tmp_lineas: a month's million lines are read once, from their period key, and grouped on the codes
// and the IVA percentage they were sold at (iva_vendido; `porIva` for lines nothing records it of). Names,
// IVA and totals are worked out on these groups, a tenth as many, and come to the same sums: a line's
// IVA depends on its product and that percentage only.
void agruparLineas(const Rango &r, const QString &donde, const QVariantList &valores, bool porCliente, double porIva)
{
    // Grouped on the codes' bytes, which the server hashes a third faster than text compared as people
    // read it; two spellings of one code ("p1", "P1") make two groups that the joins by code, which
    // compare as text, bring together again under the one product or customer.
    const QString codigos = porCliente ? QStringLiteral("BINARY v.cod_producto, BINARY v.cedula") : QStringLiteral("BINARY v.cod_producto");
    escenario::tablaTemporal(QStringLiteral("tmp_lineas"),
                             QStringLiteral("SELECT MIN(v.cod_producto) AS cod_producto")
                                 + (porCliente ? QStringLiteral(", MIN(v.cedula) AS cedula") : QString())
                                 + QStringLiteral(", SUM(v.cantidad) AS cantidad, SUM(v.precio * v.cantidad) AS bs, "
                                                  "SUM(v.montodivisa * v.cantidad) AS ds, MIN(v.precio) AS precio, ")
                                 + dinero::SqlPorcentajeIvaVendido()
                                 + QStringLiteral(" AS iva_vendido FROM ventas v WHERE v.fecha BETWEEN ? AND ?") + donde
                                 + QStringLiteral(" GROUP BY ") + codigos + QStringLiteral(", iva_vendido ORDER BY NULL"),
                             QVariantList{porIva, r.desde, r.hasta} + valores);
}

// The catalogue rows of the grouped lines' products (one family's when familia > 0) in tmp_productos:
// name, cost and whether the product is taxed. With `rango`, a number for each name in name order, one
// number for products of one name (grouped and sorted by that number, a month's customer and product
// pairs are summed on two integers instead of two long names), and `vez`, 1 on the first product of
// each name.
void productosDeLineas(qint64 familia, bool rango = false)
{
    QVariantList v;
    QString sql =
        QStringLiteral("SELECT p.cod_producto, p.nombre_producto, p.costo, %1 AS gravado%2 "
                       "FROM productos p "
                       "WHERE p.cod_producto IN (SELECT cod_producto FROM tmp_lineas)")
            .arg(QLatin1String(dinero::kSqlGravado),
                 rango ? QStringLiteral(", DENSE_RANK() OVER (ORDER BY p.nombre_producto) AS rango, "
                                        "ROW_NUMBER() OVER (PARTITION BY p.nombre_producto ORDER BY p.cod_producto) AS vez")
                       : QString());
    if (familia > 0) {
        sql += QStringLiteral(" AND p.cod_categoria = ?");
        v.append(familia);
    }
    escenario::tablaTemporal(QStringLiteral("tmp_productos"), sql, v, QStringLiteral("PRIMARY KEY (cod_producto)"));
}

// What a group of tmp_lineas (l) of a product of tmp_productos (p) is worth with the IVA it was sold
// at: the rows and the totals alike, so a change of the rate restates neither.
constexpr const char *kFactorVendido = "IF(COALESCE(p.gravado, 0), 1 + l.iva_vendido / 100, 1)";

Totales totalesDe(const Recordset &r)
{
    Totales t;
    if (r.eof())
        return t;
    // a negative sum shows as 0
    t.local = std::max(r.numero(QStringLiteral("montobs")), 0.0);
    t.divisa = std::max(r.numero(QStringLiteral("montods")), 0.0);
    return t;
}

// The totals of the grouped lines, each with the IVA it was sold at. `todas`: every line counts, those
// of products gone from the catalogue too (they have no "NO" to show them taxed, and count without
// IVA); else only the lines of tmp_productos.
Totales totalesDeLineas(bool todas)
{
    // Summed into a table of one row, its join hashed: a month's groups looked up by key take twice as
    // long, and a SELECT given the hashing settings comes back through the driver without its rows.
    const QLatin1String factor(kFactorVendido);
    escenario::tablaTemporal(
        QStringLiteral("tmp_totales"),
        QStringLiteral("SELECT SUM(l.bs * %1) AS montobs, SUM(l.ds * %1) AS montods FROM tmp_lineas l ").arg(factor)
            + (todas ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"))
            + QStringLiteral(" tmp_productos p ON p.cod_producto = l.cod_producto"),
        {}, {}, escenario::Cruce::PorHash);
    return totalesDe(ConsultarAux(QStringLiteral("SELECT montobs, montods FROM tmp_totales")));
}

}

Resultado productos(const Rango &r, const FiltroProductos &f, double porIva)
{
    QString donde;
    QVariantList v;
    if (f.tipo == PorProducto::Producto) {
        donde = QStringLiteral(" AND v.cod_producto = ?");
        v.append(f.producto);
    }
    agruparLineas(r, donde, v, false, porIva);
    productosDeLineas(f.tipo == PorProducto::Familia ? f.familia : 0);
    Resultado res;
    // A family's totals are its products' lines; the others count the lines of products no longer in
    // the catalogue too, which the rows cannot name.
    res.totales = totalesDeLineas(f.tipo != PorProducto::Familia);
    escenario::tablaTemporal(
        QStringLiteral("tmp_resumen"),
        QStringLiteral("SELECT p.nombre_producto AS PRODUCTO, SUM(l.cantidad) AS CANTIDAD, SUM(l.bs * %1) AS bs, "
                       "SUM(l.ds * %1) AS ds, MIN(p.costo) AS COSTO, MIN(l.precio) AS PRECIO "
                       "FROM tmp_lineas l JOIN tmp_productos p ON p.cod_producto = l.cod_producto "
                       "GROUP BY p.nombre_producto ORDER BY p.nombre_producto")
            .arg(QLatin1String(kFactorVendido)),
        {}, escenario::kNumerada);

    escenario::vaciar(QStringLiteral("rpt_grafico"));
    const QString categoria = f.tipo == PorProducto::Familia ? f.nombreFamilia.left(45) : QString();
    res.escenificadas = int(
        EjecutarAux(QStringLiteral("INSERT INTO rpt_grafico (cantidad, producto, fecha_inicio, fecha_final, categoria, costo, "
                                   "costototal, precio) SELECT CANTIDAD, LEFT(PRODUCTO, 45), ?, ?, ?, COSTO, COSTO * CANTIDAD, ")
                        + SqlCentimos(QStringLiteral("bs")) + QStringLiteral(" FROM tmp_resumen ORDER BY orden"),
                    {diaPrimero(r.desde), diaPrimero(r.hasta), categoria})
            .filasAfectadas());
    const QString cantidad = f.tipo == PorProducto::Producto ? QStringLiteral("cantidad") : QStringLiteral("CANTIDAD");
    res.filas = paginas(QStringLiteral("SELECT PRODUCTO, CANTIDAD AS ") + cantidad
                            + u',' + SqlCentimos(QStringLiteral("bs")) + QStringLiteral(" AS INGRESO, ") + SqlCentimos(QStringLiteral("ds"))
                            + QStringLiteral(" AS DIVISA, COSTO, COSTO * CANTIDAD AS COSTOTOTAL")
                            + (f.tipo == PorProducto::Producto ? QString() : QStringLiteral(", PRECIO"))
                            + QStringLiteral(" FROM tmp_resumen ORDER BY orden"));
    return res;
}

Resultado clientes(const Rango &r, qint64 vendedor, double porIva)
{
    QString donde;
    QVariantList v;
    if (vendedor > 0) {
        donde = QStringLiteral(" AND v.id_usuario = ?");
        v.append(vendedor);
    }
    agruparLineas(r, donde, v, true, porIva);
    productosDeLineas(0, true);
    Resultado res;
    // unregistered customers and products gone from the catalogue count in the totals only
    res.totales = totalesDeLineas(true);
    // One name a document, keyed: the customer table has no key on the document and may hold one twice.
    // Every customer's: the customer table read once costs less than picking a month's documents out of
    // its sale lines. Names are numbered in name order as the products' are.
    escenario::tablaTemporal(QStringLiteral("tmp_clientes"),
                             QStringLiteral("SELECT cedulapk, nombre, DENSE_RANK() OVER (ORDER BY nombre) AS rango, "
                                            "ROW_NUMBER() OVER (PARTITION BY nombre ORDER BY cedulapk) AS vez FROM "
                                            "(SELECT c.cedulapk, MIN(c.nombre) AS nombre FROM clientes c GROUP BY c.cedulapk) c"),
                             {}, QStringLiteral("PRIMARY KEY (cedulapk)"));
    escenario::tablaTemporal(QStringLiteral("tmp_porcliente"),
                             QStringLiteral("SELECT c.rango AS cliente, p.rango AS producto, SUM(l.cantidad) AS cantidad, ")
                                 + SqlCentimos(QStringLiteral("SUM(l.bs * %1)").arg(QLatin1String(kFactorVendido)))
                                 + QStringLiteral(" AS montobs, ")
                                 + SqlCentimos(QStringLiteral("SUM(l.ds * %1)").arg(QLatin1String(kFactorVendido)))
                                 + QStringLiteral(" AS montods FROM tmp_lineas l JOIN tmp_clientes c ON c.cedulapk = l.cedula "
                                                  "JOIN tmp_productos p ON p.cod_producto = l.cod_producto "
                                                  "GROUP BY c.rango, p.rango ORDER BY c.rango, p.rango"),
                             {}, escenario::kNumerada, escenario::Cruce::PorHash);
    // the name each number stands for, as its first bearer spells it
    escenario::tablaTemporal(QStringLiteral("tmp_nombres_clientes"), QStringLiteral("SELECT rango, nombre FROM tmp_clientes WHERE vez = 1"),
                             {}, QStringLiteral("PRIMARY KEY (rango)"));
    escenario::tablaTemporal(QStringLiteral("tmp_nombres_productos"),
                             QStringLiteral("SELECT rango, nombre_producto AS nombre FROM tmp_productos WHERE vez = 1"), {},
                             QStringLiteral("PRIMARY KEY (rango)"));
    const QString conNombres = QStringLiteral(" FROM tmp_porcliente t JOIN tmp_nombres_clientes c ON c.rango = t.cliente "
                                              "JOIN tmp_nombres_productos p ON p.rango = t.producto ORDER BY t.orden");

    escenario::vaciar(QStringLiteral("rpt_productosclientes"));
    res.escenificadas =
        int(EjecutarAux(QStringLiteral("INSERT INTO rpt_productosclientes (cliente, producto, cantidad, montobs, montods, "
                                       "fecha_inicio, fecha_final) SELECT LEFT(c.nombre, 45), LEFT(p.nombre, 45), t.cantidad, "
                                       "t.montobs, t.montods, ?, ?")
                            + conNombres,
                        {r.desde, r.hasta})
                .filasAfectadas());
    res.filas = paginas(QStringLiteral("SELECT c.nombre AS cliente, p.nombre AS producto, t.cantidad, t.montobs, t.montods") + conNombres);
    return res;
}

Resultado movimiento(const Rango &r, qint64 familia, const QString &nombreFamilia)
{
    // only purchase lines of final products move the catalogue's stock; each line once, dated by its
    // own purchase
    QString sql = QStringLiteral(
        "SELECT c.cod_producto, MIN(p.nombre_producto) AS producto, SUM(c.cantidad) AS cantidad, MIN(p.cantidad) AS existencia "
        "FROM (%1) c JOIN productos p ON p.cod_producto = c.cod_producto")
        .arg(lineas_compra::DeCompras(QStringLiteral("cp.cod_producto, cp.cantidad"),
                                      QStringLiteral("c.fecha BETWEEN ? AND ? AND cp.tipo_inventario = 1")));
    QVariantList v{r.desde, r.hasta, r.desde, r.hasta};
    if (familia > 0) {
        sql += QStringLiteral(" WHERE p.cod_categoria = ?");
        v.append(familia);
    }
    escenario::tablaTemporal(QStringLiteral("tmp_comprado"), sql + QStringLiteral(" GROUP BY c.cod_producto ORDER BY NULL"), v,
                             QStringLiteral("PRIMARY KEY (cod_producto)"));
    escenario::tablaTemporal(QStringLiteral("tmp_vendido"),
                             QStringLiteral("SELECT v.cod_producto, SUM(v.cantidad) AS cantfinal FROM ventas v "
                                            "WHERE v.fecha BETWEEN ? AND ? AND v.cod_producto IN (SELECT cod_producto FROM tmp_comprado) "
                                            "GROUP BY v.cod_producto ORDER BY NULL"),
                             {r.desde, r.hasta}, QStringLiteral("PRIMARY KEY (cod_producto)"));
    escenario::vaciar(QStringLiteral("rpt_invporperiodo"));
    Resultado res;
    res.escenificadas = int(
        EjecutarAux(QStringLiteral("INSERT INTO rpt_invporperiodo (fecha_inicio, fecha_final, categoria, cod_producto, producto, "
                                   "cantidad, cantfinal, cantreal) SELECT ?, ?, ?, c.cod_producto, c.producto, c.cantidad, "
                                   "COALESCE(s.cantfinal, 0), ")
                        + (familia > 0 ? QStringLiteral("c.existencia") : QStringLiteral("0"))
                        + QStringLiteral(" FROM tmp_comprado c LEFT JOIN tmp_vendido s ON s.cod_producto = c.cod_producto "
                                         "ORDER BY c.producto, c.cod_producto"),
                    {r.desde, r.hasta, familia > 0 ? nombreFamilia.left(45) : QString()})
            .filasAfectadas());
    // read from this run's own copy: the staging table is another user's once the lock is released
    escenario::tablaTemporal(QStringLiteral("tmp_movimiento"),
                             QStringLiteral("SELECT id, cod_producto, producto, cantidad, cantfinal, cantidad - cantfinal AS restante "
                                            "FROM rpt_invporperiodo"),
                             {}, QStringLiteral("PRIMARY KEY (id)"));
    res.filas = paginas(QStringLiteral("SELECT cod_producto, producto, cantidad, cantfinal, restante FROM tmp_movimiento ORDER BY id"));
    return res;
}

Lector sinFilas()
{
    return [](int, int) {
        return ConsultarAux(QStringLiteral("SELECT cliente, producto, cantidad, montobs, montods FROM rpt_productosclientes "
                                           "WHERE 1 = 0"));
    };
}

qint64 buscarFamilia(const QString &nombre)
{
    const Recordset r = Consultar(QStringLiteral("SELECT cod_categoria FROM categoria WHERE categoria = ? ORDER BY cod_categoria LIMIT 1"),
                                  {nombre});
    return r.eof() ? 0 : r.entero(QStringLiteral("cod_categoria"));
}

QString buscarProducto(const QString &nombre)
{
    const Recordset r = Consultar(QStringLiteral("SELECT cod_producto FROM productos WHERE nombre_producto = ? ORDER BY id_producto LIMIT 1"),
                                  {nombre});
    return r.eof() ? QString() : r.texto(QStringLiteral("cod_producto"));
}

QStringList nombresFamilias() { return ListaDe(QStringLiteral("SELECT categoria FROM categoria ORDER BY cod_categoria"), QStringLiteral("categoria")); }

QStringList nombresProductos(const QString &inicio)
{
    // a catalogue can hold a hundred thousand products: the list offers those that begin as typed
    const Recordset r = Consultar(QStringLiteral("SELECT DISTINCT nombre_producto FROM productos WHERE nombre_producto LIKE ? "
                                                 "ORDER BY nombre_producto LIMIT 500"),
                                  {QVariant(inicio + QLatin1Char('%'))});
    QStringList l;
    for (int i = 0; i < r.RecordCount(); ++i)
        l.append(r.valorEn(i, QStringLiteral("nombre_producto")).toString());
    return l;
}

}
