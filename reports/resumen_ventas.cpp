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
#include <list>

namespace resumen_ventas {

namespace {

QString diaPrimero(const QDate &d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

// A group of sale lines: what its lines stored of their documents' totals (tbs, tds), and the net
// amounts of the lines stored before lines carried them (bs, ds), which take the IVA they were sold at.
const QString kSumasVendidas =
    QStringLiteral("SUM(v.total) AS tbs, SUM(v.totaldivisa) AS tds, SUM(IF(v.total IS NULL, v.precio * v.cantidad, 0)) AS bs, "
                   "SUM(IF(v.totaldivisa IS NULL, v.montodivisa * v.cantidad, 0)) AS ds");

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
    const QString codigos =
        porCliente ? QStringLiteral("BINARY v.cod_producto, BINARY v.cedula") : QStringLiteral("BINARY v.cod_producto");
    escenario::tablaTemporal(QStringLiteral("tmp_lineas"),
                             QStringLiteral("SELECT MIN(v.cod_producto) AS cod_producto")
                                 + (porCliente ? QStringLiteral(", MIN(v.cedula) AS cedula") : QString())
                                 + QStringLiteral(", SUM(v.cantidad) AS cantidad, ") + kSumasVendidas
                                 + QStringLiteral(", MIN(v.precio) AS precio, ") + dinero::SqlPorcentajeIvaVendido()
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

// The customers of `soloDe` (a SELECT of documents, `cedula`, one a row, and its values) in `tabla`, one
// name a document, keyed: the customer table has no key on the document and may hold one twice. Names
// are numbered in name order as the products' are (rango), `vez` 1 on each name's first document, whose
// spelling is the name the number stands for (hence a key on rango and vez).
void numerarClientes(const QString &tabla, const QString &claves, const QString &soloDe, const QVariantList &valores = {})
{
    // Looked up by their key, one by one: a day's few buyers among a customer file of hundreds of
    // thousands rank as fast as a shop's dozen. The key holds the name, so a week's thousands of buyers
    // are ranked without reading their rows.
    escenario::tablaTemporal(tabla,
                             QStringLiteral("SELECT cedulapk, nombre, DENSE_RANK() OVER (ORDER BY nombre) AS rango, "
                                            "ROW_NUMBER() OVER (PARTITION BY nombre ORDER BY cedulapk) AS vez FROM "
                                            "(SELECT c.cedulapk, MIN(c.nombre) AS nombre FROM (")
                                 + soloDe
                                 + QStringLiteral(") s STRAIGHT_JOIN clientes c FORCE INDEX (cedula_nombre) "
                                                  "ON c.cedulapk = s.cedula GROUP BY c.cedulapk) c"),
                             valores, claves);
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
    escenario::tablaTemporal(QStringLiteral("tmp_totales"),
                             QStringLiteral("SELECT SUM(COALESCE(l.tbs, 0) + l.bs * %1) AS montobs, SUM(COALESCE(l.tds, 0) + "
                                            "l.ds * %1) AS montods FROM tmp_lineas l ")
                                     .arg(factor)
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
        QStringLiteral(
            "SELECT p.nombre_producto AS PRODUCTO, SUM(l.cantidad) AS CANTIDAD, SUM(COALESCE(l.tbs, 0) + l.bs * %1) AS bs, "
            "SUM(COALESCE(l.tds, 0) + l.ds * %1) AS ds, MIN(p.costo) AS COSTO, MIN(l.precio) AS PRECIO "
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
    res.filas = paginas(QStringLiteral("SELECT PRODUCTO, CANTIDAD AS ") + cantidad + u',' + SqlCentimos(QStringLiteral("bs"))
                        + QStringLiteral(" AS INGRESO, ") + SqlCentimos(QStringLiteral("ds"))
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
    // the customers the range's lines name, and no others
    numerarClientes(QStringLiteral("tmp_clientes"), QStringLiteral("PRIMARY KEY (cedulapk), KEY (rango, vez)"),
                    QStringLiteral("SELECT DISTINCT cedula FROM tmp_lineas"));
    escenario::tablaTemporal(
        QStringLiteral("tmp_porcliente"),
        QStringLiteral("SELECT c.rango AS cliente, p.rango AS producto, SUM(l.cantidad) AS cantidad, ")
            + SqlCentimos(QStringLiteral("SUM(COALESCE(l.tbs, 0) + l.bs * %1)").arg(QLatin1String(kFactorVendido)))
            + QStringLiteral(" AS montobs, ")
            + SqlCentimos(QStringLiteral("SUM(COALESCE(l.tds, 0) + l.ds * %1)").arg(QLatin1String(kFactorVendido)))
            + QStringLiteral(" AS montods FROM tmp_lineas l JOIN tmp_clientes c ON c.cedulapk = l.cedula "
                             "JOIN tmp_productos p ON p.cod_producto = l.cod_producto "
                             "GROUP BY c.rango, p.rango ORDER BY c.rango, p.rango"),
        {}, escenario::kNumerada, escenario::Cruce::PorHash);
    escenario::tablaTemporal(QStringLiteral("tmp_nombres_productos"),
                             QStringLiteral("SELECT rango, nombre_producto AS nombre FROM tmp_productos WHERE vez = 1"), {},
                             QStringLiteral("PRIMARY KEY (rango)"));
    const QString conNombres = QStringLiteral(" FROM tmp_porcliente t JOIN tmp_clientes c ON c.rango = t.cliente AND c.vez = 1 "
                                              "JOIN tmp_nombres_productos p ON p.rango = t.producto ORDER BY t.orden");

    escenario::vaciar(QStringLiteral("rpt_productosclientes"));
    res.escenificadas =
        int(EjecutarAux(QStringLiteral("INSERT INTO rpt_productosclientes (cliente, producto, cantidad, montobs, montods, "
                                       "fecha_inicio, fecha_final) SELECT LEFT(c.nombre, 45), LEFT(p.nombre, 45), t.cantidad, "
                                       "t.montobs, t.montods, ?, ?")
                            + conNombres,
                        {r.desde, r.hasta})
                .filasAfectadas());
    res.filas = paginas(QStringLiteral("SELECT c.nombre AS cliente, p.nombre AS producto, t.cantidad, t.montobs, t.montods")
                        + conNombres);
    return res;
}

namespace {

// A summary read a run at a time in the order it prints: a run is a few customers or product names from
// a key of its own (a number, a name), read through the sale lines' key on them and the date. Where each
// run read so far begins is kept, so any slice is found again from the nearest run before it.
class LectorPorTramos
{
public:
    virtual ~LectorPorTramos() = default;

    // Rows [desde, desde + cuantas), fewer past the last.
    Recordset leer(qsizetype desde, qsizetype cuantas)
    {
        QVector<QVector<QVariant>> filas;
        QStringList columnas = m_columnas;
        recorrer(
            desde + cuantas,
            [&](const Recordset &tramo, qsizetype primera) {
                columnas = tramo.columnas();
                // a range read whole is one run of thousands of rows: only the slice's are looked at
                const qsizetype hastaFila = std::min<qsizetype>(tramo.RecordCount(), desde + cuantas - primera);
                for (qsizetype i = std::max<qsizetype>(0, desde - primera); i < hastaFila; ++i) {
                    QVector<QVariant> fila;
                    for (int c = 0; c < columnas.size(); ++c)
                        fila.append(tramo.valorEn(int(i), columnas.at(c)));
                    filas.append(std::move(fila));
                }
            },
            desde);
        return Recordset::crear(columnas, std::move(filas), {}, false);
    }

    qsizetype hasta(qsizetype n)
    {
        if (m_total < 0 && m_marcas.back().fila < n)
            recorrer(
                n, [](const Recordset &, qsizetype) {}, m_marcas.back().fila);
        return m_total >= 0 ? std::min(n, m_total) : n;
    }

    // The keys read so far and how many there are in all (customers, names), for the widths' estimate.
    qint64 leidos() const { return m_leidos; }
    virtual qint64 claves() const = 0;

protected:
    struct Tramo {
        Recordset filas;
        QVariant siguiente; // the next run's first key; null after the last
    };
    // The rows of `cuantos` keys from `primera` on.
    virtual Tramo tramo(const QVariant &primera, int cuantos) = 0;
    // The first key, or null when there is none; and the columns of an empty read.
    void empezar(const QVariant &primera, const QStringList &columnas)
    {
        m_columnas = columnas;
        if (primera.isNull())
            m_total = 0;
        else
            m_marcas.push_back({primera, 0, 0});
    }

private:
    struct Marca {
        QVariant clave;
        qsizetype fila;
        int cuantos; // the keys of its run, once read
    };

    // Reads the runs from the last one known to begin at or before row `desde`, handing each run's rows
    // and the number of its first row to `cada`, until the rows before `fin` are read or the keys end.
    void recorrer(qsizetype fin, const std::function<void(const Recordset &, qsizetype)> &cada, qsizetype desde)
    {
        if (m_marcas.empty())
            return;
        std::size_t i = 0;
        while (i + 1 < m_marcas.size() && m_marcas[i + 1].fila <= desde)
            ++i;
        for (; i < m_marcas.size() && m_marcas[i].fila < fin; ++i) {
            if (m_marcas[i].cuantos == 0) {
                // as many keys as should give the rows still wanted, from the rows a key gave so far, a few
                // thousand rows at most: a read to the end must not hold the window up
                const double porClave = m_leidos > 0 ? std::max(double(m_filasLeidas) / double(m_leidos), 0.05) : 100.0;
                const double faltan = double(std::min<qsizetype>(fin - m_marcas[i].fila, 4096));
                m_marcas[i].cuantos = int(std::clamp(std::ceil(faltan / porClave), 8.0, 4096.0));
            }
            const Marca m = m_marcas[i];
            const Tramo &t = leido(i, m);
            cada(t.filas, m.fila);
            if (i + 1 == m_marcas.size() && m_total < 0) {
                const qsizetype siguiente = m.fila + t.filas.RecordCount();
                if (t.siguiente.isNull())
                    m_total = siguiente;
                else
                    m_marcas.push_back({t.siguiente, siguiente, 0});
            }
        }
    }

    // Run i, read now or kept from before: the first page asks for its first runs several times over
    // (the grid's screen, the widths, the page's rows), and a page's neighbours share runs.
    const Tramo &leido(std::size_t i, const Marca &m)
    {
        for (auto it = m_leidas.begin(); it != m_leidas.end(); ++it)
            if (it->first == i) {
                m_leidas.splice(m_leidas.end(), m_leidas, it);
                return m_leidas.back().second;
            }
        if (m_leidas.size() >= kTramosGuardados)
            m_leidas.pop_front();
        m_leidas.emplace_back(i, tramo(m.clave, m.cuantos));
        m_leidos += m.cuantos;
        m_filasLeidas += m_leidas.back().second.filas.RecordCount();
        return m_leidas.back().second;
    }

    static constexpr std::size_t kTramosGuardados = 6;
    std::vector<Marca> m_marcas; // in row order, a run from each to the next
    QStringList m_columnas;
    qsizetype m_total = -1;
    std::list<std::pair<std::size_t, Tramo>> m_leidas; // least recently used first
    qint64 m_leidos = 0, m_filasLeidas = 0;
};

// Whether the range's lines (one seller's when vendedor > 0) are at most `hasta`, few enough to read
// whole, from the period key, rather than walking its keys (customers, product names) a few at a time.
// The walk goes over the keys the range sold alone, so a first page costs the lines of its few keys;
// read whole, the range costs as much as all its lines. Counted up to the bound only, so a busy
// month's count stops there.
bool pocasLineas(const Rango &r, qint64 vendedor, int hasta)
{
    if (hasta <= 0)
        return false;
    QVariantList v{r.desde, r.hasta};
    QString donde;
    if (vendedor > 0) {
        donde = QStringLiteral(" AND id_usuario = ?");
        v.append(vendedor);
    }
    v.append(hasta + 1);
    return ConsultarAux(QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT 1 FROM ventas "
                                       "WHERE fecha BETWEEN ? AND ?")
                            + donde + QStringLiteral(" LIMIT ?) x"),
                        v)
               .entero(QStringLiteral("n"))
        <= hasta;
}

// Temporary tables of a reader's own: a later summary's must not renumber the customers under a report
// still open. Dropped with the reader.
QString tablaPropia(const char *prefijo)
{
    static int numero = 0;
    return QStringLiteral("%1_%2").arg(QLatin1String(prefijo)).arg(++numero);
}

// A range read whole from its lines (pocasLineas): its rows staged in `tabla` in the report's order,
// numbered from 1 (escenario::kNumerada); a run is a span of numbers. Returns how many rows.
qint64 escenificarRango(const QString &tabla, const QString &select, const QVariantList &valores)
{
    escenario::tablaTemporal(tabla, select, valores, escenario::kNumerada);
    return ConsultarAux(QStringLiteral("SELECT COALESCE(MAX(orden), 0) AS n FROM ") + tabla).entero(QStringLiteral("n"));
}

// Dropped with their reader, unless the connection went first and took them.
void soltarTablas(const QString &tablas)
{
    try {
        EjecutarAux(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + tablas);
    } catch (...) {
        // the connection is gone, and the tables with it
    }
}

// Customers numbered by name as clientes() numbers them; a run is a span of numbers. A range of few
// lines is staged whole instead, read from its lines, and a run is a span of its rows.
class LectorPorClientes : public LectorPorTramos
{
public:
    LectorPorClientes(const Rango &r, qint64 vendedor, double porIva, int lineasDeUnaVez)
        : m_rango(r), m_vendedor(vendedor), m_porIva(porIva), m_clientesT(tablaPropia("tmp_pc_clientes")),
          m_filasT(tablaPropia("tmp_pc_filas"))
    {
        m_deUnaVez = pocasLineas(r, vendedor, lineasDeUnaVez);
        // the customers the range's lines name, and no others, numbered among themselves: a quiet day
        // among many customers ranks a handful, a busy one as many as its lines name. They are read
        // from the period key, which holds the customer: the server may rather walk the customer key
        // for its distinct values, through every line of each customer on file in the range, twice as
        // long for a busy day.
        numerarClientes(
            m_clientesT, QStringLiteral("PRIMARY KEY (cedulapk), KEY (rango, vez)"),
            QStringLiteral("SELECT DISTINCT v.cedula FROM ventas v FORCE INDEX (periodo) WHERE v.fecha BETWEEN ? AND ?")
                + donde(),
            valores().mid(2));
        if (!m_deUnaVez) {
            m_claves = ConsultarAux(QStringLiteral("SELECT COALESCE(MAX(rango), 0) AS n FROM ") + m_clientesT)
                           .entero(QStringLiteral("n"));
        } else {
            // every line of the range from the period key, its customer looked up by the document
            m_claves = escenificarRango(
                m_filasT,
                filas(QStringLiteral("STRAIGHT_JOIN c.rango, MIN(p.nombre_producto) AS producto%1 FROM ventas v JOIN ")
                      + m_clientesT
                      + QStringLiteral(" c ON c.cedulapk = v.cedula JOIN productos p ON p.cod_producto = v.cod_producto "
                                       "WHERE v.fecha BETWEEN ? AND ?")
                      + donde()),
                valores());
        }
        empezar(m_claves > 0 ? QVariant(1) : QVariant(), columnas());
    }
    ~LectorPorClientes() override { soltarTablas(m_clientesT + u',' + m_filasT); }
    LectorPorClientes(const LectorPorClientes &) = delete;
    LectorPorClientes &operator=(const LectorPorClientes &) = delete;

    const Rango &rango() const { return m_rango; }
    qint64 claves() const override { return m_claves; }

protected:
    Tramo tramo(const QVariant &primera, int cuantos) override
    {
        const qint64 primero = primera.toLongLong();
        const qint64 ultimo = std::min(m_claves, primero + cuantos - 1);
        Tramo t;
        if (m_deUnaVez) {
            t.filas = ConsultarAux(QStringLiteral("SELECT ") + columnas().join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                       + m_filasT + QStringLiteral(" WHERE orden BETWEEN ? AND ? ORDER BY orden"),
                                   {primero, ultimo});
        } else {
            // a span of customers, each looked up in its lines by the customer key. The names are joined
            // to the span's sums once: left to itself the server may instead sum the span again for each
            // customer name on file ("lateral derived"), which took a busy week's spans past plazo_red.
            t.filas = ConsultarAux(
                QStringLiteral("SET STATEMENT optimizer_switch = 'split_materialized=off' FOR ")
                    + filas(
                        QStringLiteral("STRAIGHT_JOIN c.rango, MIN(p.nombre_producto) AS producto%1 FROM ") + m_clientesT
                        + QStringLiteral(" c JOIN ventas v ON v.cedula = c.cedulapk AND v.fecha BETWEEN ? AND ?") + donde()
                        + QStringLiteral(" JOIN productos p ON p.cod_producto = v.cod_producto WHERE c.rango BETWEEN ? AND ?")),
                valores() << primero << ultimo);
        }
        if (ultimo < m_claves)
            t.siguiente = ultimo + 1;
        return t;
    }

private:
    static QStringList columnas()
    {
        return {QStringLiteral("cliente"), QStringLiteral("producto"), QStringLiteral("cantidad"), QStringLiteral("montobs"),
                QStringLiteral("montods")};
    }
    QString donde() const { return m_vendedor > 0 ? QStringLiteral(" AND v.id_usuario = ?") : QString(); }
    QVariantList valores() const
    {
        QVariantList v{m_porIva, m_porIva, m_rango.desde, m_rango.hasta};
        if (m_vendedor > 0)
            v.append(m_vendedor);
        return v;
    }
    // The rows of the lines `desde` (its %1 the sums) gives: each line with the IVA it was sold at,
    // summed line by line, as the report has always shown; the customer's name is its first bearer's,
    // the product's the lowest spelling of it.
    QString filas(const QString &desde) const
    {
        const QString sumas = QStringLiteral(", SUM(v.cantidad) AS cantidad, ")
            + SqlCentimos(QStringLiteral("SUM(%1)").arg(dinero::SqlMontoVendido(QStringLiteral("v"))))
            + QStringLiteral(" AS montobs, ")
            + SqlCentimos(QStringLiteral("SUM(%1)").arg(dinero::SqlDivisaVendida(QStringLiteral("v"))))
            + QStringLiteral(" AS montods");
        return QStringLiteral("SELECT n.nombre AS cliente, g.producto, g.cantidad, g.montobs, g.montods FROM (SELECT ")
            + desde.arg(sumas) + QStringLiteral(" GROUP BY c.rango, p.nombre_producto) g JOIN ") + m_clientesT
            + QStringLiteral(" n ON n.rango = g.rango AND n.vez = 1 ORDER BY g.rango, g.producto");
    }

    Rango m_rango;
    qint64 m_vendedor;
    double m_porIva;
    QString m_clientesT, m_filasT;
    bool m_deUnaVez = false;
    qint64 m_claves = 0; // customers who bought in the range; or rows of a range staged whole
};

// Product names in name order, straight from the catalogue's key on the name; a run is the names from
// one on. Products of one name are one row, as in productos(). A range of few lines is staged whole
// instead, read from its lines, and a run is a span of its rows.
class LectorPorProductos : public LectorPorTramos
{
public:
    LectorPorProductos(const Rango &r, double porIva, int lineasDeUnaVez)
        : m_rango(r), m_porIva(porIva), m_filasT(tablaPropia("tmp_pp_filas")), m_nombresT(tablaPropia("tmp_pp_nombres"))
    {
        m_deUnaVez = pocasLineas(r, 0, lineasDeUnaVez);
        if (m_deUnaVez) {
            // every line of the range from the period key, its product looked up by the code
            m_claves = escenificarRango(m_filasT,
                                        filas(QStringLiteral(" FROM ventas v JOIN productos p ON p.cod_producto = v.cod_producto "
                                                             "WHERE v.fecha BETWEEN ? AND ?"),
                                              QStringLiteral("STRAIGHT_JOIN ")),
                                        {m_porIva, m_porIva, m_rango.desde, m_rango.hasta});
            empezar(m_claves > 0 ? QVariant(1) : QVariant(), columnas());
            return;
        }
        // A busy range walks the names of the products it sold, taken from its lines: a walk of the
        // catalogue's names fills a page fast only where the names sold lie early among them, and a week
        // sold from the last twelve thousand of a million names would walk them all. The codes sold and
        // their names come in one statement: the codes kept in a table first cost a busy day a fifth more.
        // The names are read off a key on the code and name, not from each product's row.
        escenario::tablaTemporal(m_nombresT,
                                 QStringLiteral("SELECT p.nombre_producto FROM (SELECT DISTINCT cod_producto FROM ventas "
                                                "WHERE fecha BETWEEN ? AND ?) s STRAIGHT_JOIN productos p FORCE INDEX "
                                                "(codigo_nombre) ON p.cod_producto = s.cod_producto "
                                                "GROUP BY p.nombre_producto ORDER BY p.nombre_producto"),
                                 {m_rango.desde, m_rango.hasta}, escenario::kNumerada);
        m_claves =
            ConsultarAux(QStringLiteral("SELECT COALESCE(MAX(orden), 0) AS n FROM ") + m_nombresT).entero(QStringLiteral("n"));
        empezar(m_claves > 0 ? QVariant(1) : QVariant(), columnas());
    }
    ~LectorPorProductos() override { soltarTablas(m_filasT + u',' + m_nombresT); }
    LectorPorProductos(const LectorPorProductos &) = delete;
    LectorPorProductos &operator=(const LectorPorProductos &) = delete;

    const Rango &rango() const { return m_rango; }
    qint64 claves() const override { return m_claves; }

protected:
    Tramo tramo(const QVariant &primera, int cuantos) override
    {
        Tramo t;
        if (m_deUnaVez) {
            const qint64 primero = primera.toLongLong(), ultimo = std::min(m_claves, primero + cuantos - 1);
            t.filas = ConsultarAux(QStringLiteral("SELECT ") + columnas().join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                       + m_filasT + QStringLiteral(" WHERE orden BETWEEN ? AND ? ORDER BY orden"),
                                   {primero, ultimo});
            if (ultimo < m_claves)
                t.siguiente = ultimo + 1;
            return t;
        }
        // a span of the names sold, each looked up in the catalogue by name and in its lines by the
        // product key
        const qint64 primero = primera.toLongLong(), ultimo = std::min(m_claves, primero + cuantos - 1);
        t.filas = ConsultarAux(filas(QStringLiteral(" FROM ") + m_nombresT
                                         + QStringLiteral(" n JOIN productos p ON p.nombre_producto = n.nombre_producto "
                                                          "JOIN ventas v ON v.cod_producto = p.cod_producto AND v.fecha "
                                                          "BETWEEN ? AND ? WHERE n.orden BETWEEN ? AND ?"),
                                     QStringLiteral("STRAIGHT_JOIN ")),
                               {m_porIva, m_porIva, m_rango.desde, m_rango.hasta, primero, ultimo});
        if (ultimo < m_claves)
            t.siguiente = ultimo + 1;
        return t;
    }

private:
    static QStringList columnas()
    {
        return {QStringLiteral("PRODUCTO"), QStringLiteral("CANTIDAD"),   QStringLiteral("INGRESO"), QStringLiteral("DIVISA"),
                QStringLiteral("COSTO"),    QStringLiteral("COSTOTOTAL"), QStringLiteral("PRECIO")};
    }
    // The rows of the lines `desde` gives (joined as `orden` says), a name's row for products of one name.
    static QString filas(const QString &desde, const QString &orden = {})
    {
        return QStringLiteral("SELECT PRODUCTO, CANTIDAD, ") + SqlCentimos(QStringLiteral("bs")) + QStringLiteral(" AS INGRESO, ")
            + SqlCentimos(QStringLiteral("ds"))
            + QStringLiteral(" AS DIVISA, COSTO, COSTO * CANTIDAD AS COSTOTOTAL, PRECIO FROM (SELECT %1MIN(p.nombre_producto) AS "
                             "PRODUCTO, SUM(v.cantidad) AS CANTIDAD, SUM(%2) AS bs, SUM(%3) AS ds, MIN(p.costo) AS COSTO, "
                             "MIN(v.precio) AS PRECIO")
                  .arg(orden, dinero::SqlMontoVendido(QStringLiteral("v")), dinero::SqlDivisaVendida(QStringLiteral("v")))
            + desde + QStringLiteral(" GROUP BY p.nombre_producto) g ORDER BY PRODUCTO");
    }

    Rango m_rango;
    double m_porIva;
    QString m_filasT, m_nombresT;
    bool m_deUnaVez = false;
    qint64 m_claves = 0; // the rows of a range staged whole, or the names it sold
};

// A report's rows from a reader, as its staging table holds them; the widths are decided before the
// range is read: on the first rows, and those rows' figures grown to what the whole range's totals,
// printed in the same columns, may reach (their sums scaled from the keys read to all). Reading the
// catalogue for its longest names costs a month's first page more than the names would change.
class OrigenPorTramos : public informes::Origen
{
public:
    using Fila = std::function<informes::Fila(const Recordset &, int)>;
    OrigenPorTramos(std::shared_ptr<LectorPorTramos> lector, const QString &tabla, Fila fila, QStringList sumadas)
        : m_lector(std::move(lector)), m_fila(std::move(fila)), m_sumadas(std::move(sumadas))
    {
        datos.tablas.insert(tabla, leer(0, 1));
    }
    qsizetype hasta(qsizetype n) override { return m_lector->hasta(n); }
    QList<informes::Fila> leer(qsizetype desde, qsizetype cuantas) override
    {
        const Recordset r = m_lector->leer(desde, cuantas);
        QList<informes::Fila> filas;
        filas.reserve(r.RecordCount());
        for (int i = 0; i < r.RecordCount(); ++i)
            filas.append(m_fila(r, i));
        return filas;
    }
    QList<informes::Fila> muestra() override
    {
        QList<informes::Fila> m = leer(0, kFilasPrimeras);
        if (m.isEmpty())
            return m;
        const double escala = std::max(1.0, double(m_lector->claves()) / double(std::max<qint64>(1, m_lector->leidos())));
        informes::Fila mayor = m.first(), menor = m.first();
        for (const QString &columna : m_sumadas) {
            double suma = 0, negativos = 0;
            for (const informes::Fila &f : std::as_const(m)) {
                const double x = f.value(columna).toDouble();
                (x < 0 ? negativos : suma) += x;
            }
            mayor[columna] = std::round(suma * escala * 100) / 100;
            menor[columna] = std::round(negativos * escala * 100) / 100;
        }
        m << mayor << menor;
        return m;
    }

private:
    std::shared_ptr<LectorPorTramos> m_lector;
    Fila m_fila;
    QStringList m_sumadas;
};

}

PorPaginas clientesPorPaginas(const Rango &r, qint64 vendedor, double porIva, int lineasDeUnaVez)
{
    auto lector = std::make_shared<LectorPorClientes>(r, vendedor, porIva, lineasDeUnaVez);
    PorPaginas p;
    p.vacio = lector->hasta(1) == 0;
    p.filas = [lector](int desde, int cuantas) { return lector->leer(desde, cuantas); };
    if (p.vacio)
        return p;
    // report 13's rows as staged: names cut to the staging table's columns, the range on every row
    const Rango rango = r;
    p.reporte = std::make_shared<OrigenPorTramos>(
        lector, QStringLiteral("rpt_productosclientes"),
        [rango](const Recordset &f, int i) {
            return informes::Fila{{QStringLiteral("cliente"), f.valorEn(i, QStringLiteral("cliente")).toString().left(45)},
                                  {QStringLiteral("producto"), f.valorEn(i, QStringLiteral("producto")).toString().left(45)},
                                  {QStringLiteral("cantidad"), f.valorEn(i, QStringLiteral("cantidad")).toDouble()},
                                  {QStringLiteral("montobs"), f.valorEn(i, QStringLiteral("montobs")).toDouble()},
                                  {QStringLiteral("montods"), f.valorEn(i, QStringLiteral("montods")).toDouble()},
                                  {QStringLiteral("fecha_inicio"), rango.desde},
                                  {QStringLiteral("fecha_final"), rango.hasta}};
        },
        QStringList{QStringLiteral("cantidad"), QStringLiteral("montobs"), QStringLiteral("montods")});
    return p;
}

PorPaginas productosPorPaginas(const Rango &r, double porIva, int lineasDeUnaVez)
{
    auto lector = std::make_shared<LectorPorProductos>(r, porIva, lineasDeUnaVez);
    PorPaginas p;
    p.vacio = lector->hasta(1) == 0;
    p.filas = [lector](int desde, int cuantas) { return lector->leer(desde, cuantas); };
    if (p.vacio)
        return p;
    // report 17's rows as staged: the income in `precio`, the range as the staging table's texts
    const QString desde = diaPrimero(r.desde), hasta = diaPrimero(r.hasta);
    p.reporte = std::make_shared<OrigenPorTramos>(
        lector, QStringLiteral("rpt_grafico"),
        [desde, hasta](const Recordset &f, int i) {
            return informes::Fila{{QStringLiteral("producto"), f.valorEn(i, QStringLiteral("PRODUCTO")).toString().left(45)},
                                  {QStringLiteral("cantidad"), f.valorEn(i, QStringLiteral("CANTIDAD")).toDouble()},
                                  {QStringLiteral("costo"), f.valorEn(i, QStringLiteral("COSTO")).toDouble()},
                                  {QStringLiteral("costototal"), f.valorEn(i, QStringLiteral("COSTOTOTAL")).toDouble()},
                                  {QStringLiteral("precio"), f.valorEn(i, QStringLiteral("INGRESO")).toDouble()},
                                  {QStringLiteral("categoria"), QString()},
                                  {QStringLiteral("fecha_inicio"), desde},
                                  {QStringLiteral("fecha_final"), hasta}};
        },
        QStringList{QStringLiteral("cantidad"), QStringLiteral("costo"), QStringLiteral("costototal"), QStringLiteral("precio")});
    return p;
}

Totales totalesDeVentas(const Rango &r, qint64 vendedor, double porIva, const Consulta &consulta)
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
    return totalesDe(
        consulta(QStringLiteral(
                     "SELECT SUM(COALESCE(l.tbs, 0) + l.bs * %1) AS montobs, SUM(COALESCE(l.tds, 0) + l.ds * %1) AS montods FROM "
                     "(SELECT MIN(v.cod_producto) AS cod_producto, %2, %3 AS iva_vendido FROM ventas v "
                     "WHERE v.fecha BETWEEN ? AND ?")
                         .arg(factor, kSumasVendidas, dinero::SqlPorcentajeIvaVendido(QStringLiteral("v")))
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
    QString sql = QStringLiteral("SELECT c.cod_producto, MIN(p.nombre_producto) AS producto, SUM(c.cantidad) AS cantidad, "
                                 "MIN(p.cantidad) AS existencia "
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
    escenario::tablaTemporal(
        QStringLiteral("tmp_vendido"),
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
    escenario::tablaTemporal(
        QStringLiteral("tmp_movimiento"),
        QStringLiteral("SELECT id, cod_producto, producto, cantidad, cantfinal, cantidad - cantfinal AS restante "
                       "FROM rpt_invporperiodo"),
        {}, QStringLiteral("PRIMARY KEY (id)"));
    res.filas =
        paginas(QStringLiteral("SELECT cod_producto, producto, cantidad, cantfinal, restante FROM tmp_movimiento ORDER BY id"));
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
    const Recordset r = Consultar(
        QStringLiteral("SELECT cod_categoria FROM categoria WHERE categoria = ? ORDER BY cod_categoria LIMIT 1"), {nombre});
    return r.eof() ? 0 : r.entero(QStringLiteral("cod_categoria"));
}

QString buscarProducto(const QString &nombre)
{
    const Recordset r = Consultar(
        QStringLiteral("SELECT cod_producto FROM productos WHERE nombre_producto = ? ORDER BY id_producto LIMIT 1"), {nombre});
    return r.eof() ? QString() : r.texto(QStringLiteral("cod_producto"));
}

QStringList nombresFamilias()
{
    return ListaDe(QStringLiteral("SELECT categoria FROM categoria ORDER BY cod_categoria"), QStringLiteral("categoria"));
}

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
