/*
 * Moves supplier invoices between the work table temp_compras and the stored tables compras and
 * compras_productos. Lines are added and adjusted in the work table; Guardar reads them under
 * lock, stores header and lines, raises the stock and deletes the rows it read. Recuperar copies a
 * stored purchase back into the work table, and Eliminar takes a purchase and its stock out again.
 * The work rows name no terminal, so callers that change them must hold kBloqueoTrabajo. Changes
 * that must stand or fall together run in one Transaccion and count only once confirmar() is
 * reached.
 */
#include "purchases/compras.h"

#include "core/dinero.h"
#include "core/numeros.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "core/textos.h"
#include "documentos/deshacer.h"
#include "documentos/lineas_compra.h"
#include "core/datos/conexiones.h"
#include "documentos/transacciones.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace compras {

namespace {
const QString kLocal = QString::fromLatin1(conexiones::cnLocal);

// Table and column names of one catalogue. They are spliced into the SQL text, so they must stay
// fixed literals; what the user types goes through the ? marks.
struct Fuente {
    QString tabla, codigo, nombre, id;
};
Fuente fuente(Catalogo c)
{
    if (c == Catalogo::MateriaPrima)
        return {QStringLiteral("productos_fabrica"), QStringLiteral("cod_productof"), QStringLiteral("nombre"),
                QStringLiteral("id_productof")};
    // Whatever is not MateriaPrima lands here, so a new Catalogo value would read final products
    // until it gets its own branch.
    return {QStringLiteral("productos"), QStringLiteral("cod_producto"), QStringLiteral("nombre_producto"),
            QStringLiteral("id_producto")};
}

// Lock names are short on the server; a control number may not be. The server compares control
// numbers without case or trailing blanks, so the lock does too: one invoice of one supplier always
// gives the same name, and so do two purchases whose numbers the server takes for one.
QString nombreBloqueoControl(const QString &controli)
{
    // Seven characters of prefix and twenty of hash make 27, however long the control number is.
    // Two numbers meeting in one hash would only wait for each other, since Guardar checks the
    // real numbers.
    const QByteArray h = QCryptographicHash::hash(existencias::ClaveCodigo(controli).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("compra.") + QString::fromLatin1(h.toHex().left(20));
}
} // namespace

// The comparison is exact: "materia prima" in lower case already gives Productos.
Catalogo CatalogoDe(const QString &inventario)
{
    return inventario == kMateriaPrima ? Catalogo::MateriaPrima : Catalogo::Productos;
}

// An item found with cost 0 is still an item; only a code with no row gives nullopt.
std::optional<Articulo> BuscarArticulo(Catalogo catalogo, const QString &codigo)
{
    const Fuente f = fuente(catalogo);
    const Recordset r = Consultar(
        QStringLiteral("SELECT %1 AS nombre, costo FROM %2 WHERE %3 = ? LIMIT 1").arg(f.nombre, f.tabla, f.codigo), {codigo});
    if (r.eof())
        return std::nullopt;
    return Articulo{r.texto(QStringLiteral("nombre")), r.numero(QStringLiteral("costo"))};
}

// Only describes the query; the paginated model runs it. The pattern is bound twice, once for the
// name and once for the description.
ModeloPaginado::Consulta ConsultaPalabra(Catalogo catalogo, const QString &texto)
{
    const Fuente f = fuente(catalogo);
    const QString patron = PatronLike(texto);
    ModeloPaginado::Consulta q;
    q.tabla = f.tabla;
    q.columnas = QStringLiteral("%1, %2, costo").arg(f.codigo, f.nombre);
    q.clave = f.id;
    q.condicion = QStringLiteral("%1 LIKE ? OR descripcion LIKE ?").arg(f.nombre);
    q.valores = {patron, patron};
    // The id breaks ties between equal names; without it the order of such rows could change from
    // page to page, repeating one and skipping another.
    q.orden = f.nombre + QStringLiteral(", ") + f.id;
    return q;
}

void AgregarLinea(const Linea &l)
{
    Ejecutar(QStringLiteral("INSERT INTO temp_compras (nu_factura, cod_proveedor, cod_producto, producto, costo, cantidad, "
                            "exento, subtotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {l.nuFactura, l.codProveedor, l.codProducto, l.producto, l.costo, l.cantidad, l.exento,
              Centimos(l.costo * double(l.cantidad))});
}

namespace {
// One unit more or less on a line; its subtotal is worked out here, in cents (the server's product of
// two doubles would store binary noise). A line's last unit taken away removes the line.
bool moverUnidad(qint64 idTc, int unidades)
{
    Transaccion t;
    // FOR UPDATE holds the row until the commit, so two changes at once cannot both start from the
    // same quantity and lose a unit.
    const Recordset r = Consultar(QStringLiteral("SELECT cantidad, costo FROM temp_compras WHERE id_tc = ? FOR UPDATE"), {idTc});
    if (r.eof())
        return false;
    // With 3 units at 2.50, one more gives 4 and a subtotal of 10.00; with 1 unit, one less gives
    // 0 and the row is deleted.
    const qint64 cantidad = r.entero(QStringLiteral("cantidad")) + unidades;
    if (cantidad > 0)
        Ejecutar(QStringLiteral("UPDATE temp_compras SET cantidad = ?, subtotal = ? WHERE id_tc = ?"),
                 {cantidad, Centimos(double(cantidad) * r.numero(QStringLiteral("costo"))), idTc});
    else
        Ejecutar(QStringLiteral("DELETE FROM temp_compras WHERE id_tc = ?"), {idTc});
    t.confirmar();
    return true;
}
}

bool SumarUnidad(qint64 idTc) { return moverUnidad(idTc, 1); }

bool RestarUnidad(qint64 idTc) { return moverUnidad(idTc, -1); }

Recordset Lineas()
{
    return Consultar(QStringLiteral("SELECT id_tc, producto, costo, cantidad, subtotal FROM temp_compras ORDER BY id_tc"));
}

// Sums taxed and exempt subtotals apart: 100 marked 'NO' and 50 marked 'SI' give 100 and 50.
// BINARY makes the test exact, so 'no' or a null counts as exempt. COALESCE turns the null sum of
// an empty table into 0. Guardar makes the same split with dinero::Gravado, and the two must agree
// or the window would show totals other than those stored.
totales::Totales Totalizar(double porcentajeIva)
{
    const Recordset r = Consultar(QStringLiteral("SELECT COALESCE(SUM(IF(exento = BINARY 'NO', subtotal, 0)), 0) AS gravada, "
                                                 "COALESCE(SUM(IF(exento = BINARY 'NO', 0, subtotal)), 0) AS exenta "
                                                 "FROM temp_compras"));
    return totales::Calcular(r.numero(QStringLiteral("gravada")), r.numero(QStringLiteral("exenta")), porcentajeIva, 0);
}

void VaciarLineas() { Ejecutar(QStringLiteral("DELETE FROM temp_compras")); }

// When several suppliers share the name, the lowest id_proveedor wins.
std::optional<QString> CodigoProveedor(const QString &nombre)
{
    const Recordset r = Consultar(QStringLiteral("SELECT cod_proveedor FROM proveedores WHERE nombre_proveedor = ? "
                                                 "ORDER BY id_proveedor LIMIT 1"),
                                  {nombre});
    if (r.eof())
        return std::nullopt;
    return r.texto(QStringLiteral("cod_proveedor"));
}

std::optional<int> IdCondicion(const QString &condicion)
{
    const Recordset r = Consultar(QStringLiteral("SELECT id_condicion FROM condiciones_compra WHERE condicion = ? "
                                                 "ORDER BY id_condicion LIMIT 1"),
                                  {condicion});
    if (r.eof())
        return std::nullopt;
    return int(r.entero(QStringLiteral("id_condicion")));
}

// Suppliers sharing a name appear once each, but CodigoProveedor gives the same code for either
// entry.
QStringList NombresProveedores()
{
    QStringList r;
    for (Recordset p = Consultar(QStringLiteral("SELECT nombre_proveedor FROM proveedores ORDER BY nombre_proveedor")); !p.eof();
         p.MoveNext())
        r << p.texto(QStringLiteral("nombre_proveedor"));
    return r;
}

// Listed by id, not by alphabet; a repeated name resolves to its lowest id in IdCondicion.
QStringList Condiciones()
{
    QStringList r;
    for (Recordset c = Consultar(QStringLiteral("SELECT condicion FROM condiciones_compra ORDER BY id_condicion")); !c.eof();
         c.MoveNext())
        r << c.texto(QStringLiteral("condicion"));
    return r;
}

// Guardar stores this text and ConControl searches by it, so another format would no longer find
// the purchases already stored.
QString NuControli(const QString &nuFactura, const QString &codProveedor) { return nuFactura + u'-' + codProveedor; }

// "00-1001" becomes "001001", which reads as 1001. The pattern wants digits on both sides of each
// dash, so "-5", "12-" and "A-1" do not match, nor does a plain "1001".
QString CifrasDeControl(const QString &texto)
{
    static const QRegularExpression grupos(QStringLiteral("^[0-9]+(-[0-9]+)+$"));
    const QString t = texto.trimmed();
    // Gives back the text with its outer blanks, not the trimmed copy, so the caller reads exactly
    // what was typed.
    if (!grupos.match(t).hasMatch())
        return texto;
    QString cifras = t;
    return cifras.remove(u'-');
}

// Takes no lock, so another terminal may store the invoice right after a false; Guardar asks again
// under its lock.
bool Existe(const QString &nuFactura, const QString &codProveedor)
{
    return !Consultar(QStringLiteral("SELECT id_compra FROM compras WHERE nu_factura = ? AND cod_proveedor = ? LIMIT 1"),
                      {nuFactura, codProveedor})
                .eof();
}

// Lock, check, read the work rows, insert the header, insert the lines, raise the stock, delete
// the work rows, commit. All working data lives inside the lambda, so a repeated attempt starts
// again from empty lists and zero sums. Every statement must use con, or it would fall outside the
// transaction.
Resultado Guardar(const Cabecera &c, Catalogo catalogo, double porcentajeIva, const QString &con)
{
    const QString controli = NuControli(c.nuFactura, c.codProveedor);
    // The code kept on each line, 0 for raw materials and 1 for final products; Eliminar and
    // kSqlNombreLinea read it back to pick the catalogue.
    const int tipoInventario = catalogo == Catalogo::MateriaPrima ? 0 : 1;
    return transacciones::ConReintentos([&] {
        // Declared before the transaction so that it is released after it. Released sooner,
        // another terminal could make its checks while this invoice is still uncommitted and
        // invisible to it.
        BloqueoServidor bloqueo(nombreBloqueoControl(controli), con);
        Transaccion t(con);
        // Comes before the control number check, because a repeated invoice has the same control
        // number too and would otherwise be reported as ControlUsado.
        if (!ConsultarEn(con, QStringLiteral("SELECT id_compra FROM compras WHERE nu_factura = ? AND cod_proveedor = ? LIMIT 1"),
                         {c.nuFactura, c.codProveedor})
                 .eof())
            return Resultado::Duplicada;
        // invoice "A-1" of supplier "P" and invoice "A" of supplier "1-P" share "A-1-P": the second
        // would take the first one's lines for its own
        if (!ConsultarEn(con, QStringLiteral("SELECT id_compra FROM compras WHERE nu_controli = ? LIMIT 1"), {controli}).eof())
            return Resultado::ControlUsado;

        // A work row as read under lock; id is its id_tc, kept to delete exactly that row at the
        // end.
        struct LineaGuardada {
            qint64 id;
            QString codigo;
            double costo;
            qint64 cantidad;
            bool gravada;
            double subtotal;
        };
        QVector<LineaGuardada> lineas;
        double gravada = 0, exenta = 0;
        // The rows stay locked up to the commit, so no quantity can change between being added up
        // here and being deleted below.
        for (Recordset r = EjecutarEn(con,
                                      QStringLiteral("SELECT id_tc, cod_producto, costo, cantidad, exento, subtotal "
                                                     "FROM temp_compras ORDER BY id_tc FOR UPDATE"));
             !r.eof(); r.MoveNext()) {
            const LineaGuardada l{r.entero(QStringLiteral("id_tc")),
                                  r.texto(QStringLiteral("cod_producto")),
                                  r.numero(QStringLiteral("costo")),
                                  r.entero(QStringLiteral("cantidad")),
                                  dinero::Gravado(r.texto(QStringLiteral("exento"))),
                                  r.numero(QStringLiteral("subtotal"))};
            (l.gravada ? gravada : exenta) += l.subtotal;
            lineas.append(l);
        }
        // The same calculation as Totalizar, fed with the sums of the locked rows.
        const totales::Totales tot = totales::Calcular(gravada, exenta, porcentajeIva, 0);

        // The rate is stored in alicuota with the purchase, so a later change of rate leaves its
        // figures alone. A taxed sum below zero gives a base_imponible of 0.
        EjecutarEn(con,
                   QStringLiteral("INSERT INTO compras (nu_factura, cod_proveedor, fecha, id_condicion, nu_controli, "
                                  "subtotal, iva, total, alicuota, base_imponible, nu_debito, nu_credito, nu_control, "
                                  "nu_lote, fecha_v) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {c.nuFactura, c.codProveedor, c.fecha, c.idCondicion, controli, tot.subtotal, tot.iva, tot.total,
                    porcentajeIva, Centimos(gravada > 0 ? gravada : 0), c.nuDebito, c.nuCredito, c.nuControl, c.nuLote,
                    c.fechaVencimiento});
        // Read right after the header's insert and before the lines are inserted on this
        // connection, since the lines need the header's id, not one of their own.
        const QVariant idCompra = conexiones::ultimoId(con);

        // the lines in one statement, the stock in one, the work rows in one
        QVector<existencias::Recepcion> recepcion;
        // filas is one flat list, eight values a line: two lines make sixteen.
        QVariantList filas, ids;
        for (const LineaGuardada &l : lineas) {
            // The order must follow the column list of the insert below. exento turns the flag
            // round: 0 for a taxed line, 1 for an exempt one.
            filas << l.codigo << l.costo << l.cantidad << (l.gravada ? 0 : 1) << l.subtotal << controli << tipoInventario
                  << idCompra;
            recepcion.append({l.codigo, double(l.cantidad), l.costo});
            ids.append(l.id);
        }
        // The 8 is the number of columns named and of values appended per line; adding a column
        // means changing all three places.
        conexiones::insertarFilas(con,
                                  QStringLiteral("INSERT INTO compras_productos (cod_producto, costo, cantidad, exento, "
                                                 "subtotal, nu_controli, tipo_inventario, id_compra)"),
                                  8, filas);
        // Gets con as well, so stock and costs are undone with the purchase if a later statement
        // fails.
        existencias::Recibir(recepcion, catalogo, con);
        // only the rows stored leave the work table
        if (!ids.isEmpty())
            EjecutarEn(con, QStringLiteral("DELETE FROM temp_compras WHERE id_tc IN (%1)").arg(conexiones::signos(ids.size())),
                       ids);
        t.confirmar();
        return Resultado::Guardada;
    });
}

namespace {
// A stored purchase with its supplier's and condition's names; the condition that picks it follows.
const char *kSqlCompras =
    "SELECT c.id_compra, c.nu_factura, c.cod_proveedor, c.fecha, c.nu_controli, "
    "COALESCE((SELECT p.nombre_proveedor FROM proveedores p WHERE p.cod_proveedor = c.cod_proveedor "
    "ORDER BY p.id_proveedor LIMIT 1), '') AS proveedor, "
    "COALESCE((SELECT f.condicion FROM condiciones_compra f WHERE f.id_condicion = c.id_condicion LIMIT 1), '') AS condicion "
    "FROM compras c WHERE ";
QString sqlCompra() { return QLatin1String(kSqlCompras) + QStringLiteral("c.id_compra = ?"); }

// A line's item name from the catalogue the line was booked to.
const char *kSqlNombreLinea = "COALESCE(IF(cp.tipo_inventario = 0, "
                              "(SELECT f.nombre FROM productos_fabrica f WHERE f.cod_productof = cp.cod_producto LIMIT 1), "
                              "(SELECT p.nombre_producto FROM productos p WHERE p.cod_producto = cp.cod_producto LIMIT 1)), '')";

// Reads the current row, so the caller must have ruled out eof() first. A null date comes out as
// an invalid QDate.
Recuperada recuperadaDe(const Recordset &r)
{
    Recuperada c;
    c.idCompra = r.entero(QStringLiteral("id_compra"));
    c.nuFactura = r.texto(QStringLiteral("nu_factura"));
    c.codProveedor = r.texto(QStringLiteral("cod_proveedor"));
    c.proveedor = r.texto(QStringLiteral("proveedor"));
    c.condicion = r.texto(QStringLiteral("condicion"));
    c.fecha = r.valor(QStringLiteral("fecha")).toDate();
    return c;
}
} // namespace

std::optional<Recuperada> LeerCompra(qint64 idCompra)
{
    const Recordset r = Consultar(sqlCompra(), {idCompra});
    if (r.eof())
        return std::nullopt;
    return recuperadaDe(r);
}

// Matches the joined number alone: asked for "A-1" of "P", it may return invoice "A" of "1-P".
// Callers must compare the returned invoice and supplier with the ones they asked for.
std::optional<Recuperada> ConControl(const QString &nuFactura, const QString &codProveedor)
{
    const Recordset r = Consultar(QLatin1String(kSqlCompras) + QStringLiteral("c.nu_controli = ? ORDER BY c.id_compra LIMIT 1"),
                                  {NuControli(nuFactura, codProveedor)});
    if (r.eof())
        return std::nullopt;
    return recuperadaDe(r);
}

// If purchases 4 and 9 share a number and a line of that number has id_compra 0, asking for 4
// returns 9. Once all such lines carry an id, the EXISTS fails and the answer is nullopt.
std::optional<Recuperada> LineasConfundidas(qint64 idCompra)
{
    const Recordset r =
        Consultar(QLatin1String(kSqlCompras)
                      + QStringLiteral("c.id_compra <> ? AND c.nu_controli = (SELECT e.nu_controli FROM compras e "
                                       "WHERE e.id_compra = ?) AND EXISTS (SELECT 1 FROM compras_productos cp "
                                       "WHERE cp.id_compra = 0 AND cp.nu_controli = c.nu_controli) "
                                       "ORDER BY c.id_compra LIMIT 1"),
                  {idCompra, idCompra});
    if (r.eof())
        return std::nullopt;
    return recuperadaDe(r);
}

// The purchase is read before the work table is emptied, so an id that is gone leaves the lines in
// entry as they were. The transaction does the same when the copy fails.
std::optional<Recuperada> Recuperar(qint64 idCompra)
{
    Transaccion t;
    const Recordset r = Consultar(sqlCompra(), {idCompra});
    if (r.eof())
        return std::nullopt;
    const Recuperada c = recuperadaDe(r);
    Ejecutar(QStringLiteral("DELETE FROM temp_compras"));
    // Turns the stored 0 or 1 of exento back into the 'NO' or 'SI' that Totalizar and Guardar
    // expect. The join condition is the one Eliminar and PrepararRecibo use, so all three take the
    // same lines for the purchase's own. Copying by id_cp keeps the stored order.
    Ejecutar(QStringLiteral("INSERT INTO temp_compras (nu_factura, cod_proveedor, cod_producto, producto, costo, cantidad, "
                            "exento, subtotal) "
                            "SELECT ?, ?, cp.cod_producto, LEFT(%1, 255), cp.costo, cp.cantidad, "
                            "IF(cp.exento = 0, 'NO', 'SI'), cp.subtotal FROM compras c JOIN compras_productos cp ON %2 "
                            "WHERE c.id_compra = ? ORDER BY cp.id_cp")
                 .arg(QLatin1String(kSqlNombreLinea), lineas_compra::Condicion(QStringLiteral("cp"), QStringLiteral("c"))),
             {c.nuFactura.left(45), c.codProveedor, idCompra});
    t.confirmar();
    return c;
}

// Works over gaps in the ids: among 5, 7 and 10, Proxima from 7 gives 10 and Previa gives 5.
// Primera and Ultima ignore idCompra.
std::optional<qint64> Vecina(qint64 idCompra, Paso paso)
{
    Recordset r;
    switch (paso) {
    case Paso::Primera: r = Consultar(QStringLiteral("SELECT MIN(id_compra) AS id FROM compras")); break;
    case Paso::Ultima: r = Consultar(QStringLiteral("SELECT MAX(id_compra) AS id FROM compras")); break;
    case Paso::Proxima:
        r = Consultar(QStringLiteral("SELECT MIN(id_compra) AS id FROM compras WHERE id_compra > ?"), {idCompra});
        break;
    case Paso::Previa:
        r = Consultar(QStringLiteral("SELECT MAX(id_compra) AS id FROM compras WHERE id_compra < ?"), {idCompra});
        break;
    }
    // MIN and MAX over no rows still return one row, holding null, so the null test and not eof()
    // tells that there is no neighbour.
    const QVariant id = r.eof() ? QVariant() : r.valor(QStringLiteral("id"));
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

// Clears the whole staging table, hence the lock asked of the caller. Line amounts are worked out
// again from quantity and cost: 3 units at 10.00 and a rate of 16 give a subtotal of 30.00 and a
// subiva of 4.80, or 0 if exempt. The rate is bound twice, for iva and for subiva. A purchase
// without lines stages nothing.
void PrepararRecibo(qint64 idCompra, double porcentajeIva)
{
    EjecutarAux(QStringLiteral("DELETE FROM rpt_temp_compras"));
    // texts cut to the staging columns; the IVA of a taxed line at the rate in force now
    EjecutarAux(
        QStringLiteral("INSERT INTO rpt_temp_compras (nu_factura, proveedor, cod_producto, producto, costo, cantidad, "
                       "exento, subtotal, fecha_emision, iva, condicion, subiva) "
                       "SELECT LEFT(c.nu_factura, 45), "
                       "LEFT(COALESCE((SELECT p.nombre_proveedor FROM proveedores p WHERE p.cod_proveedor = c.cod_proveedor "
                       "ORDER BY p.id_proveedor LIMIT 1), ''), 45), "
                       "cp.cod_producto, LEFT(%1, 255), cp.costo, cp.cantidad, IF(cp.exento = 0, 'NO', 'SI'), "
                       "cp.cantidad * cp.costo, c.fecha, ?, "
                       "LEFT(COALESCE((SELECT f.condicion FROM condiciones_compra f WHERE f.id_condicion = c.id_condicion "
                       "LIMIT 1), ''), 15), "
                       "IF(cp.exento = 0, ? / 100 * (cp.cantidad * cp.costo), 0) "
                       "FROM compras c JOIN compras_productos cp ON %2 "
                       "WHERE c.id_compra = ? ORDER BY cp.id_cp")
            .arg(QLatin1String(kSqlNombreLinea), lineas_compra::Condicion(QStringLiteral("cp"), QStringLiteral("c"))),
        {porcentajeIva, porcentajeIva, idCompra});
}

void ImprimirRecibo(qint64 idCompra, double porcentajeIva)
{
    // Held until the function returns, so no other receipt taking this lock can replace the rows
    // between staging them and the call that shows the report.
    BloqueoServidor bloqueo(QStringLiteral("rpt_temp_compras"));
    PrepararRecibo(idCompra, porcentajeIva);
    // Set before the window is opened, as the call that opens it passes only the window's name.
    sesion().NumeroReporte = kReporteRecibo;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}

// Undoes the stock from the stored lines, then deletes lines and header. Both early returns of 0
// come before any change and leave without confirmar().
qint64 Eliminar(qint64 idCompra)
{
    // The lambda states no return type, so its returns must all deduce the same one; that is why
    // the zeros are written qint64(0).
    return transacciones::ConReintentos([&] {
        Transaccion t;
        // the header's lock keeps its lines as they are read until they are gone
        if (Consultar(QStringLiteral("SELECT id_compra FROM compras WHERE id_compra = ? FOR UPDATE"), {idCompra}).eof())
            return qint64(0);
        // with lines nobody can tell apart, deleting one purchase would hand its lines to the other
        if (LineasConfundidas(idCompra))
            return qint64(0);
        // what the purchase brought in, as its lines recorded it, goes out again: goods sold since leave
        // the stock below zero, which is what the books then hold (more sold than any purchase brought)
        deshacer::Registro productos{{}, existencias::Sentido::Entrada, Catalogo::Productos};
        // A register holds a single catalogue, so the lines are sorted into two by
        // tipo_inventario: 0 goes to materias, anything else to productos.
        deshacer::Registro materias{{}, existencias::Sentido::Entrada, Catalogo::MateriaPrima};
        QVariantList ids;
        for (Recordset l = Consultar(QStringLiteral("SELECT cp.id_cp, cp.cod_producto, cp.cantidad, cp.tipo_inventario "
                                                    "FROM compras c JOIN compras_productos cp ON %1 WHERE c.id_compra = ? "
                                                    "ORDER BY cp.id_cp FOR UPDATE")
                                         .arg(lineas_compra::Condicion(QStringLiteral("cp"), QStringLiteral("c"))),
                                     {idCompra});
             !l.eof(); l.MoveNext()) {
            (l.entero(QStringLiteral("tipo_inventario")) == 0 ? materias : productos)
                .movidos.append({l.texto(QStringLiteral("cod_producto")), l.numero(QStringLiteral("cantidad"))});
            // The delete below goes by these ids, so the lines removed are exactly those whose
            // stock is taken back.
            ids.append(l.valor(QStringLiteral("id_cp")));
        }
        deshacer::Deshacer(productos);
        deshacer::Deshacer(materias);
        // A purchase without lines skips this, since IN () with nothing inside is not valid SQL;
        // its header is still deleted.
        if (!ids.isEmpty())
            Ejecutar(QStringLiteral("DELETE FROM compras_productos WHERE id_cp IN (%1)").arg(conexiones::signos(ids.size())),
                     ids);
        const qint64 filas = Ejecutar(QStringLiteral("DELETE FROM compras WHERE id_compra = ?"), {idCompra}).filasAfectadas();
        t.confirmar();
        return filas;
    });
}
} // namespace compras
