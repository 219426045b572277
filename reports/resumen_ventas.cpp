#include "reports/resumen_ventas.h"
#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "documentos/lineas_compra.h"
#include "reports/controles.h"
#include "core/utilidades.h"
#include "platform/informes/composicion_informe.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace resumen_ventas {

namespace {

QString diaPrimero(const QDate &d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

// The pages of a query over this run's temporary tables, which live as long as the connection and until
// the next run of the same summary replaces them (and the grid with them).
Lector paginas(const QString &select, const QVariantList &valores = {})
{
    return [select, valores](int desde, int cuantas) {
        return escenario::leer(select + QStringLiteral(" LIMIT ? OFFSET ?"), valores + QVariantList{cuantas, desde});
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

// Every customer in `tabla`, one name a document, keyed: the customer table has no key on the document
// and may hold one twice. Names are numbered in name order as the products' are (rango), `vez` 1 on
// each name's first document; in `nombres`, the name each number stands for, as its first bearer spells
// it.
void numerarClientes(const QString &tabla, const QString &nombres, const QString &claves)
{
    escenario::tablaTemporal(tabla,
                             QStringLiteral("SELECT cedulapk, nombre, DENSE_RANK() OVER (ORDER BY nombre) AS rango, "
                                            "ROW_NUMBER() OVER (PARTITION BY nombre ORDER BY cedulapk) AS vez FROM "
                                            "(SELECT c.cedulapk, MIN(c.nombre) AS nombre FROM clientes c GROUP BY c.cedulapk) c"),
                             {}, claves);
    escenario::tablaTemporal(nombres, QStringLiteral("SELECT rango, nombre FROM %1 WHERE vez = 1").arg(tabla), {},
                             QStringLiteral("PRIMARY KEY (rango)"));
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
    return totalesDe(escenario::leer(QStringLiteral("SELECT montobs, montods FROM tmp_totales")));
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
    res.escenificadas = int(escenario::ejecutar(
                                QStringLiteral("INSERT INTO rpt_grafico (cantidad, producto, fecha_inicio, fecha_final, categoria, costo, "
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
    // Every customer's: the customer table read once costs less than picking a month's documents out of
    // its sale lines.
    numerarClientes(QStringLiteral("tmp_clientes"), QStringLiteral("tmp_nombres_clientes"),
                    QStringLiteral("PRIMARY KEY (cedulapk)"));
    escenario::tablaTemporal(QStringLiteral("tmp_porcliente"),
                             QStringLiteral("SELECT c.rango AS cliente, p.rango AS producto, SUM(l.cantidad) AS cantidad, ")
                                 + SqlCentimos(QStringLiteral("SUM(l.bs * %1)").arg(QLatin1String(kFactorVendido)))
                                 + QStringLiteral(" AS montobs, ")
                                 + SqlCentimos(QStringLiteral("SUM(l.ds * %1)").arg(QLatin1String(kFactorVendido)))
                                 + QStringLiteral(" AS montods FROM tmp_lineas l JOIN tmp_clientes c ON c.cedulapk = l.cedula "
                                                  "JOIN tmp_productos p ON p.cod_producto = l.cod_producto "
                                                  "GROUP BY c.rango, p.rango ORDER BY c.rango, p.rango"),
                             {}, escenario::kNumerada, escenario::Cruce::PorHash);
    escenario::tablaTemporal(QStringLiteral("tmp_nombres_productos"),
                             QStringLiteral("SELECT rango, nombre_producto AS nombre FROM tmp_productos WHERE vez = 1"), {},
                             QStringLiteral("PRIMARY KEY (rango)"));
    const QString conNombres = QStringLiteral(" FROM tmp_porcliente t JOIN tmp_nombres_clientes c ON c.rango = t.cliente "
                                              "JOIN tmp_nombres_productos p ON p.rango = t.producto ORDER BY t.orden");

    escenario::vaciar(QStringLiteral("rpt_productosclientes"));
    res.escenificadas = int(escenario::ejecutar(
                                QStringLiteral("INSERT INTO rpt_productosclientes (cliente, producto, cantidad, montobs, montods, "
                                               "fecha_inicio, fecha_final) SELECT LEFT(c.nombre, 45), LEFT(p.nombre, 45), t.cantidad, "
                                               "t.montobs, t.montods, ?, ?")
                                    + conNombres,
                                {r.desde, r.hasta})
                                .filasAfectadas());
    res.filas = paginas(QStringLiteral("SELECT c.nombre AS cliente, p.nombre AS producto, t.cantidad, t.montobs, t.montods") + conNombres);
    return res;
}

namespace {

// Customers are numbered by name (tmp_clientes.rango, as clientes() numbers them); a read takes the
// rows of a run of numbers, each customer's lines found by the key on customer and date. The row where
// each run read so far begins is kept, so any slice is found again from the nearest run before it.
class LectorPorClientes
{
public:
    LectorPorClientes(const Rango &r, qint64 vendedor, double porIva) : m_rango(r), m_vendedor(vendedor), m_porIva(porIva)
    {
        // tables of this reader's own: a later summary's must not renumber the customers under a report
        // still open
        static int numero = 0;
        ++numero;
        m_clientesT = QStringLiteral("tmp_pc_clientes_%1").arg(numero);
        m_nombresT = QStringLiteral("tmp_pc_nombres_%1").arg(numero);
        numerarClientes(m_clientesT, m_nombresT, QStringLiteral("PRIMARY KEY (cedulapk), KEY (rango)"));
        m_clientes = int(escenario::leer(QStringLiteral("SELECT COALESCE(MAX(rango), 0) AS n FROM ") + m_nombresT)
                             .entero(QStringLiteral("n")));
        m_marcas[1] = 0;
    }
    ~LectorPorClientes()
    {
        try {
            escenario::ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + m_clientesT + u',' + m_nombresT);
        } catch (...) {
            // the connection is gone, and the tables with it
        }
    }
    LectorPorClientes(const LectorPorClientes &) = delete;
    LectorPorClientes &operator=(const LectorPorClientes &) = delete;
    const QString &tablaNombres() const { return m_nombresT; }

    // Rows [desde, desde + cuantas), fewer past the last.
    Recordset leer(qsizetype desde, qsizetype cuantas)
    {
        QVector<QVector<QVariant>> filas;
        QStringList columnas;
        recorrer(
            desde + cuantas,
            [&](const Recordset &lote, qsizetype primera) {
                columnas = lote.columnas();
                for (int i = 0; i < lote.RecordCount(); ++i) {
                    const qsizetype f = primera + i;
                    if (f < desde || f >= desde + cuantas)
                        continue;
                    QVector<QVariant> fila;
                    for (int c = 0; c < columnas.size(); ++c)
                        fila.append(lote.valorEn(i, columnas.at(c)));
                    filas.append(std::move(fila));
                }
            },
            desde);
        if (columnas.isEmpty())
            columnas = QStringList{QStringLiteral("cliente"), QStringLiteral("producto"), QStringLiteral("cantidad"),
                                   QStringLiteral("montobs"), QStringLiteral("montods")};
        return Recordset::crear(columnas, std::move(filas), {}, false);
    }

    qsizetype hasta(qsizetype n)
    {
        if (m_total < 0 && std::prev(m_marcas.end())->second < n)
            recorrer(
                n, [](const Recordset &, qsizetype) {}, std::prev(m_marcas.end())->second);
        return m_total >= 0 ? std::min(n, m_total) : n;
    }

    int clientes() const { return m_clientes; }
    const Rango &rango() const { return m_rango; }

private:
    // Reads runs of customers from the last one known to begin at or before row `desde`, handing each
    // run's rows and the number of its first row to `cada`, until the rows before `fin` are all read or
    // the customers end.
    void recorrer(qsizetype fin, const std::function<void(const Recordset &, qsizetype)> &cada, qsizetype desde)
    {
        auto it = m_marcas.begin();
        for (auto sig = std::next(it); sig != m_marcas.end() && sig->second <= desde; ++sig)
            it = sig;
        int cliente = it->first;
        qsizetype fila = it->second;
        while (fila < fin && cliente <= m_clientes) {
            // as many customers as should give the rows still wanted, from how many rows a customer gave so far
            const double porCliente = m_leidos > 0 ? std::max(double(m_filasLeidas) / m_leidos, 0.05) : 100.0;
            // (a run of a few thousand rows at most: a read to the end must not hold the window up)
            int cuantos = int(std::clamp(std::ceil(double(std::min<qsizetype>(fin - fila, 4096)) / porCliente), 8.0, 4096.0));
            const auto siguiente = m_marcas.upper_bound(cliente);
            if (siguiente != m_marcas.end())
                cuantos = siguiente->first - cliente; // the run read before, alike
            const int ultimo = std::min(m_clientes, cliente + cuantos - 1);
            const Recordset &rs = lote(cliente, ultimo);
            cada(rs, fila);
            fila += rs.RecordCount();
            cliente = ultimo + 1;
            m_marcas.emplace(cliente, fila);
        }
        if (cliente > m_clientes)
            m_total = fila;
    }

    // The rows of the customers numbered primero to ultimo, kept until the next run is read.
    const Recordset &lote(int primero, int ultimo)
    {
        if (m_lote.first != primero || m_lote.second != ultimo) {
            // Each line with the IVA it was sold at, summed line by line, as the report has always
            // shown; the customer's name is its first bearer's, the product's the lowest spelling of it.
            const QString factor = dinero::SqlFactorIvaVendido(QStringLiteral("v"));
            QVariantList v{m_porIva, m_porIva, m_rango.desde, m_rango.hasta};
            QString donde;
            if (m_vendedor > 0) {
                donde = QStringLiteral(" AND v.id_usuario = ?");
                v.append(m_vendedor);
            }
            v << primero << ultimo;
            m_filas = escenario::leer(
                QStringLiteral("SELECT n.nombre AS cliente, g.producto, g.cantidad, g.montobs, g.montods FROM "
                               "(SELECT STRAIGHT_JOIN c.rango, MIN(p.nombre_producto) AS producto, SUM(v.cantidad) AS cantidad, ")
                    + SqlCentimos(QStringLiteral("SUM(v.precio * v.cantidad * %1)").arg(factor)) + QStringLiteral(" AS montobs, ")
                    + SqlCentimos(QStringLiteral("SUM(v.montodivisa * v.cantidad * %1)").arg(factor))
                    + QStringLiteral(" AS montods FROM ") + m_clientesT
                    + QStringLiteral(" c JOIN ventas v ON v.cedula = c.cedulapk AND v.fecha BETWEEN ? AND ?") + donde
                    + QStringLiteral(" JOIN productos p ON p.cod_producto = v.cod_producto WHERE c.rango BETWEEN ? AND ? "
                                     "GROUP BY c.rango, p.nombre_producto) g JOIN ")
                    + m_nombresT + QStringLiteral(" n ON n.rango = g.rango ORDER BY g.rango, g.producto"),
                v);
            m_lote = {primero, ultimo};
            m_leidos += ultimo - primero + 1;
            m_filasLeidas += m_filas.RecordCount();
        }
        return m_filas;
    }

    Rango m_rango;
    QString m_clientesT, m_nombresT;
    qint64 m_vendedor;
    double m_porIva;
    int m_clientes = 0;
    std::map<int, qsizetype> m_marcas; // customer number -> the row its run begins at
    qsizetype m_total = -1;
    std::pair<int, int> m_lote{0, -1};
    Recordset m_filas;
    qint64 m_leidos = 0, m_filasLeidas = 0; // customers read and the rows they gave
};

// Report 13's rows as staged: names cut to the staging table's columns, the range on every row.
informes::Fila filaDeReporte(const Recordset &r, int i, const Rango &rango)
{
    return {{QStringLiteral("cliente"), r.valorEn(i, QStringLiteral("cliente")).toString().left(45)},
            {QStringLiteral("producto"), r.valorEn(i, QStringLiteral("producto")).toString().left(45)},
            {QStringLiteral("cantidad"), r.valorEn(i, QStringLiteral("cantidad")).toDouble()},
            {QStringLiteral("montobs"), r.valorEn(i, QStringLiteral("montobs")).toDouble()},
            {QStringLiteral("montods"), r.valorEn(i, QStringLiteral("montods")).toDouble()},
            {QStringLiteral("fecha_inicio"), rango.desde},
            {QStringLiteral("fecha_final"), rango.hasta}};
}

class OrigenPorClientes : public informes::Origen
{
public:
    explicit OrigenPorClientes(std::shared_ptr<LectorPorClientes> lector) : m_lector(std::move(lector))
    {
        const Recordset primeras = m_lector->leer(0, 1);
        QList<informes::Fila> cabeza;
        if (primeras.RecordCount() > 0)
            cabeza.append(filaDeReporte(primeras, 0, m_lector->rango()));
        datos.tablas.insert(QStringLiteral("rpt_productosclientes"), cabeza);
    }
    qsizetype hasta(qsizetype n) override { return m_lector->hasta(n); }
    QList<informes::Fila> leer(qsizetype desde, qsizetype cuantas) override
    {
        const Recordset r = m_lector->leer(desde, cuantas);
        QList<informes::Fila> filas;
        filas.reserve(r.RecordCount());
        for (int i = 0; i < r.RecordCount(); ++i)
            filas.append(filaDeReporte(r, i, m_lector->rango()));
        return filas;
    }
    // The widths are decided before the month is read: on the longest customer names, and on the
    // first page's figures grown to what the whole month's totals, printed in the same columns, may
    // reach (their sums scaled from the customers read to every customer).
    QList<informes::Fila> muestra() override
    {
        QList<informes::Fila> m = leer(0, 256);
        if (m.isEmpty())
            return m;
        const Recordset nombres = escenario::leer(QStringLiteral("SELECT nombre FROM ") + m_lector->tablaNombres()
                                                  + QStringLiteral(" ORDER BY CHAR_LENGTH(nombre) DESC LIMIT 8"));
        for (int i = 0; i < nombres.RecordCount(); ++i) {
            informes::Fila f = m.first();
            f[QStringLiteral("cliente")] = nombres.valorEn(i, QStringLiteral("nombre")).toString().left(45);
            m.append(f);
        }
        const QSet<QString> vistos = [&] {
            QSet<QString> c;
            for (const informes::Fila &f : std::as_const(m))
                c.insert(f.value(QStringLiteral("cliente")).toString());
            return c;
        }();
        const double escala = std::max(1.0, double(m_lector->clientes()) / std::max<qsizetype>(1, vistos.size()));
        informes::Fila mayor = m.first(), menor = m.first();
        for (const char *columna : {"cantidad", "montobs", "montods"}) {
            double suma = 0, negativos = 0;
            for (const informes::Fila &f : std::as_const(m)) {
                const double x = f.value(QLatin1String(columna)).toDouble();
                (x < 0 ? negativos : suma) += x;
            }
            mayor[QLatin1String(columna)] = std::round(suma * escala * 100) / 100;
            menor[QLatin1String(columna)] = std::round(negativos * escala * 100) / 100;
        }
        m << mayor << menor;
        return m;
    }

private:
    std::shared_ptr<LectorPorClientes> m_lector;
};

}

PorPaginas clientesPorPaginas(const Rango &r, qint64 vendedor, double porIva)
{
    auto lector = std::make_shared<LectorPorClientes>(r, vendedor, porIva);
    PorPaginas p;
    p.vacio = lector->hasta(1) == 0;
    p.filas = [lector](int desde, int cuantas) { return lector->leer(desde, cuantas); };
    if (!p.vacio)
        p.reporte = std::make_shared<OrigenPorClientes>(lector);
    return p;
}

Totales totalesClientes(const Rango &r, qint64 vendedor, double porIva, const Consulta &consulta)
{
    // Grouped by product and rate first, then joined: a month's million lines each looking its product
    // up take several times as long. Every line counts, those of unregistered customers and of products
    // gone from the catalogue too (the latter without IVA: nothing shows them taxed).
    QVariantList v{porIva, r.desde, r.hasta};
    QString donde;
    if (vendedor > 0) {
        donde = QStringLiteral(" AND v.id_usuario = ?");
        v.append(vendedor);
    }
    const QLatin1String factor(kFactorVendido);
    return totalesDe(consulta(
        QStringLiteral("SELECT SUM(l.bs * %1) AS montobs, SUM(l.ds * %1) AS montods FROM "
                       "(SELECT MIN(v.cod_producto) AS cod_producto, SUM(v.precio * v.cantidad) AS bs, "
                       "SUM(v.montodivisa * v.cantidad) AS ds, %2 AS iva_vendido FROM ventas v WHERE v.fecha BETWEEN ? AND ?")
                .arg(factor, dinero::SqlPorcentajeIvaVendido(QStringLiteral("v")))
            + donde
            + QStringLiteral(
                  " GROUP BY BINARY v.cod_producto, iva_vendido) l "
                  "LEFT JOIN (SELECT cod_producto, %1 AS gravado FROM productos p) p ON p.cod_producto = l.cod_producto")
                  .arg(QLatin1String(dinero::kSqlGravado)),
        v));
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
    res.escenificadas = int(escenario::ejecutar(
                                QStringLiteral("INSERT INTO rpt_invporperiodo (fecha_inicio, fecha_final, categoria, cod_producto, producto, "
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
        return escenario::leer(QStringLiteral("SELECT cliente, producto, cantidad, montobs, montods FROM rpt_productosclientes "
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
