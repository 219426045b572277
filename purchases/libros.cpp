/*
 * Builds the purchases book and the sales book for a date range, both as lists for the screen and
 * as rows staged for the report viewer. The purchases list and its staging share one selection, so
 * the printed book covers the same purchases as the search. The sales list is read in pages:
 * TramoVentas finds the span of ids once, then PaginaVentas walks it by id. Each staging empties
 * the shared report table and fills it with one INSERT ... SELECT. The printing functions take the
 * table's lock, stage, and open the viewer while the lock is still in scope.
 */
#include "purchases/libros.h"

#include "core/datos/conexiones.h"
#include "core/esquema/registro_esquema.h"
#include "core/sesion.h"
#include "core/ventanas.h"

namespace libros {

namespace {
// Gives text such as 2024-03-31 for the end date that staging writes to fecha_final; the start
// date is bound as a QDate instead. An invalid date becomes an empty string.
QString fecha(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The purchases of the filter: the join and the conditions shared by the list and the staging.
struct Seleccion {
    QString desde; // FROM ... WHERE ...
    QVariantList valores;
};
// Each condition appended to the SQL adds its value at the same moment, so marks and values stay
// in step. With a supplier and a condition there are four marks, bound as start, end, supplier,
// condition. The callers' column lists rely on the aliases c, p and f set here, so renaming one
// means changing both SELECTs.
Seleccion seleccionCompras(const FiltroCompras &f)
{
    Seleccion s;
    s.desde = QStringLiteral(" FROM compras c JOIN proveedores p ON p.cod_proveedor = c.cod_proveedor "
                             "JOIN condiciones_compra f ON f.id_condicion = c.id_condicion "
                             "WHERE c.fecha BETWEEN ? AND ?");
    s.valores = {f.desde, f.hasta};
    if (!f.proveedor.isEmpty()) {
        s.desde += QStringLiteral(" AND p.nombre_proveedor = ?");
        s.valores << f.proveedor;
    }
    if (!f.condicion.isEmpty()) {
        s.desde += QStringLiteral(" AND f.condicion = ?");
        s.valores << f.condicion;
    }
    return s;
}

void mostrarReporte(int numero)
{
    // The number goes into the session before the window opens, because the window is asked for by
    // name alone and is not handed the report to show.
    sesion().NumeroReporte = numero;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}
} // namespace

// The braces fill Empresa by position, so this order must follow the struct's: name, address, tax
// id.
Empresa EmpresaDeSesion() { return {sesion().NombreEmpresa, sesion().DireccionEmpresa, sesion().RifEmpresa}; }

Recordset BuscarCompras(const FiltroCompras &filtro)
{
    // The text starts at FROM, so the column list goes before it and the order after it. Ordering
    // by id_compra as well keeps purchases of the same day in a fixed order.
    const Seleccion s = seleccionCompras(filtro);
    return Consultar(QStringLiteral("SELECT c.nu_factura AS No_FACTURA, p.nombre_proveedor AS PROVEEDOR, p.rif AS RIF, "
                                    "c.fecha AS FECHA, f.condicion AS CONDICION, c.subtotal AS SUBTOTAL, c.iva AS IVA, "
                                    "c.total AS TOTAL, c.alicuota AS ALICUOTA, c.base_imponible AS BASE_IMPONIBLE, "
                                    "c.nu_debito AS No_DEBITO, c.nu_credito AS No_CREDITO, c.nu_control AS No_CONTROL, "
                                    "c.id_compra, c.nu_controli")
                         + s.desde + QStringLiteral(" ORDER BY c.fecha, c.id_compra"),
                     s.valores);
}

namespace {
// Databases made when the staging columns were narrower than what they copy get the wider ones.
void prepararStaging()
{
    // The column check runs once per process. The flag is set only after ajustar returns, so if
    // that throws, the next staging tries again.
    static bool hecho = false;
    if (hecho)
        return;
    esquema::ajustar(kRptLibro);
    hecho = true;
}
} // namespace

qint64 PrepararCompras(const FiltroCompras &filtro, const Empresa &empresa)
{
    // The order matters: columns are adjusted first, then the previous report's rows are removed,
    // then the new ones go in. Without the lock, another user's staging could empty the table
    // between these steps and the viewer's reading. The five values for the SELECT list must come
    // before those of the shared selection, since the marks are bound in the order they appear in
    // the statement.
    prepararStaging();
    conexiones::vaciarTablaReporte(QString::fromLatin1(conexiones::cnLocal2), kRptLibro);
    const Seleccion s = seleccionCompras(filtro);
    // the amount is what the purchase's subtotal and IVA add up to; every text fits its staging column
    // whole (the company's texts are cut only past what the configuration row can hold)
    return EjecutarAux(QStringLiteral("INSERT INTO rpt_libro_compras (nu_operacion, fecha, rif_proveedor, nu_factura, "
                                      "nu_control, nu_nota_debito, proveedor, tipo_transaccion, monto, base_imponible, "
                                      "alicuota, impuesto_iva, fecha_inicio, fecha_final, empresa, direccion, rif, "
                                      "nu_nota_credito) "
                                      "SELECT '0', c.fecha, p.rif, c.nu_factura, c.nu_control, c.nu_debito, p.nombre_proveedor, "
                                      "f.condicion, c.subtotal + c.iva, c.base_imponible, c.alicuota, c.iva, ?, ?, LEFT(?, 255), "
                                      "LEFT(?, 2000), LEFT(?, 255), c.nu_credito")
                           + s.desde + QStringLiteral(" ORDER BY c.fecha, c.id_compra"),
                       QVariantList{filtro.desde, fecha(filtro.hasta), empresa.nombre, empresa.direccion, empresa.rif}
                           + s.valores)
        .filasAfectadas();
}

qint64 PrepararComprasBloqueado(const FiltroCompras &filtro, const Empresa &empresa)
{
    // The lock lasts until the function returns, so it covers both the delete and the insert. The
    // rows are not protected afterwards, which suits a caller that needs only the count and opens
    // no report.
    BloqueoServidor bloqueo(kRptLibro);
    return PrepararCompras(filtro, empresa);
}

void ImprimirCompras(const FiltroCompras &filtro, const Empresa &empresa)
{
    // The lock object must be declared before the staging and outlive the call that opens the
    // viewer; in a narrower scope, another user could replace the rows before they were read.
    BloqueoServidor bloqueo(kRptLibro);
    PrepararCompras(filtro, empresa);
    mostrarReporte(kReporteCompras);
}

namespace {
// This order is the contract with the grid: PaginaVentas fills each row by it, and the model finds
// cells by position and hides the first one. All names except nombre must be columns of the page
// query, so a new column has to be added in both places.
const QStringList kColumnasVentas = {"id",
                                     "nu_operacion",
                                     "fecha",
                                     "nombre",
                                     "cedulapk",
                                     "nu_factura",
                                     "nu_control",
                                     "nu_nota_debito",
                                     "nu_nota_credito",
                                     "tipo",
                                     "ventas_internas",
                                     "monto",
                                     "base_imponible",
                                     "alicuota",
                                     "impuesto_iva"};
}

QStringList ColumnasVentas() { return kColumnasVentas; }

Tramo TramoVentas(const FiltroVentas &filtro)
{
    // MIN and MAX without GROUP BY give one row even when nothing matches, with nulls in it. The
    // null test is therefore what detects an empty range, and the default Tramo of 0 and 0 is
    // returned.
    const Recordset r =
        Consultar(QStringLiteral("SELECT MIN(id) AS primero, MAX(id) AS ultimo FROM libro_ventas WHERE fecha BETWEEN ? AND ?"),
                  {filtro.desde, filtro.hasta});
    if (r.eof() || r.valor(QStringLiteral("primero")).isNull())
        return {};
    return {r.entero(QStringLiteral("primero")), r.entero(QStringLiteral("ultimo"))};
}

QVector<QVector<QVariant>> PaginaVentas(const FiltroVentas &filtro, const Tramo &tramo, qint64 despuesDe, int cuantas)
{
    // An ultimo of 0 marks an empty range, so no query is sent. Otherwise the page starts after
    // the last id already read: if a page ends at id 412, the next asks for ids above 412, which
    // avoids counting past earlier rows with an offset. The date condition stays because ids
    // inside the span can belong to rows of other dates.
    if (tramo.ultimo == 0)
        return {};
    // rows in the order they were written, which the book's key keeps
    const Recordset r =
        Consultar(QStringLiteral("SELECT l.id, l.nu_operacion, l.fecha, l.cedulapk, l.nu_factura, l.nu_control, "
                                 "l.nu_nota_debito, l.nu_nota_credito, COALESCE(t.tipo, '') AS tipo, "
                                 "l.ventas_internas, l.monto, l.base_imponible, l.alicuota, l.impuesto_iva "
                                 "FROM libro_ventas l FORCE INDEX (PRIMARY) LEFT JOIN tipo_transacciones t "
                                 "ON t.id_tipo_transaccion = l.id_tipo_transaccion "
                                 "WHERE l.id > ? AND l.id BETWEEN ? AND ? AND l.fecha BETWEEN ? AND ? ORDER BY l.id LIMIT ?"),
                  {despuesDe, tramo.primero, tramo.ultimo, filtro.desde, filtro.hasta, cuantas});
    // the names of this page's customers, in one statement
    QStringList cedulas;
    // Each customer id is kept once, so a customer with many sales on the page takes a single mark
    // in the IN list.
    for (int f = 0; f < r.RecordCount(); ++f) {
        const QString c = r.valorEn(f, QStringLiteral("cedulapk")).toString();
        if (!cedulas.contains(c))
            cedulas << c;
    }
    QHash<QString, QString> nombres;
    // An empty page must skip this query, because IN () with nothing inside is not valid SQL.
    if (!cedulas.isEmpty()) {
        QVariantList valores;
        for (const QString &c : std::as_const(cedulas))
            valores << c;
        for (Recordset n = Consultar(QStringLiteral("SELECT cedulapk, MIN(nombre) AS nombre FROM clientes WHERE cedulapk IN (%1) "
                                                    "GROUP BY cedulapk")
                                         .arg(conexiones::signos(cedulas.size())),
                                     valores);
             !n.eof(); n.MoveNext())
            nombres.insert(n.texto(QStringLiteral("cedulapk")), n.texto(QStringLiteral("nombre")));
    }
    QVector<QVector<QVariant>> filas;
    filas.reserve(r.RecordCount());
    for (int f = 0; f < r.RecordCount(); ++f) {
        QVector<QVariant> fila;
        fila.reserve(kColumnasVentas.size());
        // The name comes from the hash and the other cells from the page's own row. An id that is
        // not in the hash yields an empty name, so the sale is still listed.
        for (const QString &c : kColumnasVentas)
            fila << (c == u"nombre" ? QVariant(nombres.value(r.valorEn(f, QStringLiteral("cedulapk")).toString()))
                                    : r.valorEn(f, c));
        filas << fila;
    }
    return filas;
}

qint64 PrepararVentas(const FiltroVentas &filtro, const Empresa &empresa)
{
    // Same steps and same table as the purchases staging, so the caller needs the same lock. The
    // range is bound twice after the company's texts: first for the subquery that collects
    // customer ids, then for the book rows themselves. Any mark added to the statement must get
    // its value at the matching place in the list.
    prepararStaging();
    conexiones::vaciarTablaReporte(QString::fromLatin1(conexiones::cnLocal2), kRptLibro);
    // the customers of the range are grouped first (one name per id, even when two customer rows share
    // it), so each book row is staged once and a row whose customer is gone keeps an empty name
    return EjecutarAux(QStringLiteral("INSERT INTO rpt_libro_compras (nu_operacion, fecha, rif_proveedor, nu_factura, "
                                      "nu_control, nu_nota_debito, proveedor, tipo_transaccion, monto, base_imponible, "
                                      "alicuota, impuesto_iva, fecha_inicio, fecha_final, empresa, direccion, rif, "
                                      "nu_nota_credito) "
                                      "SELECT l.nu_operacion, l.fecha, l.cedulapk, l.nu_factura, l.nu_control, "
                                      "l.nu_nota_debito, COALESCE(c.nombre, ''), COALESCE(t.tipo, ''), "
                                      "l.monto, l.base_imponible, l.alicuota, l.impuesto_iva, ?, ?, LEFT(?, 255), "
                                      "LEFT(?, 2000), LEFT(?, 255), l.nu_nota_credito "
                                      "FROM libro_ventas l "
                                      "LEFT JOIN (SELECT cedulapk, MIN(nombre) AS nombre FROM clientes WHERE cedulapk IN "
                                      "(SELECT cedulapk FROM libro_ventas WHERE fecha BETWEEN ? AND ?) GROUP BY cedulapk) c "
                                      "ON c.cedulapk = l.cedulapk "
                                      "LEFT JOIN tipo_transacciones t ON t.id_tipo_transaccion = l.id_tipo_transaccion "
                                      "WHERE l.fecha BETWEEN ? AND ? ORDER BY l.id"),
                       {filtro.desde, fecha(filtro.hasta), empresa.nombre, empresa.direccion, empresa.rif, filtro.desde,
                        filtro.hasta, filtro.desde, filtro.hasta})
        .filasAfectadas();
}

void ImprimirVentas(const FiltroVentas &filtro, const Empresa &empresa)
{
    // As with the purchases, the lock spans both the staging and the opening of the viewer.
    BloqueoServidor bloqueo(kRptLibro);
    PrepararVentas(filtro, empresa);
    mostrarReporte(kReporteVentas);
}

} // namespace libros
