/*
 * Copies product catalogues between the local database and a remote one, where the rows of each
 * business type are told apart by id_tn. Product rows go through recorrer, which reads them in
 * pages and hands each to enviarProducto (upload, replacing the same code) or guardarProducto
 * (download, a plain insert); both build their SQL from kProducto. Operations on one remote family
 * first turn its name into a code with familiaRemota. The copies open a Transaccion on the
 * database they write to and call confirmar last. eliminarProductosFamilia works on the local side
 * alone and refuses while an open sale uses the family.
 */
#include "maintenance/plantillas.h"
#include "core/datos/conexiones.h"

#include <QSet>

namespace plantillas {
namespace {

// Chooses how valoresProducto converts a value and what replaces a NULL.
enum class Clase { Texto, Numero, Bytes };
struct Columna {
    const char *nombre;
    Clase clase;
};

// The product columns a template carries: every local column after the key, in the local order.
const Columna kProducto[] = {
    {"cod_producto", Clase::Texto},     {"nombre_producto", Clase::Texto},
    {"descripcion", Clase::Texto},      {"costo", Clase::Numero},
    {"cantidad", Clase::Numero},        {"cantidad_min", Clase::Numero},
    {"cant_max", Clase::Numero},        {"exento", Clase::Texto},
    {"precio", Clase::Numero},          {"precio1", Clase::Numero},
    {"precio2", Clase::Numero},         {"precio3", Clase::Numero},
    {"cod_categoria", Clase::Numero},   {"foto", Clase::Bytes},
    {"garantia", Clase::Texto},         {"preciofinal", Clase::Numero},
    {"preciofinal2", Clase::Numero},    {"preciofinal3", Clase::Numero},
    {"preciofinal4", Clase::Numero},    {"id_tipoproducto", Clase::Numero},
    {"porcentajea", Clase::Numero},     {"porcentajeb", Clase::Numero},
    {"porcentajec", Clase::Numero},     {"cantdesca1", Clase::Numero},
    {"cantdesca2", Clase::Numero},      {"cantdescb1", Clase::Numero},
    {"cantdescb2", Clase::Numero},      {"cantdescc1", Clase::Numero},
    {"cantdescc2", Clase::Numero},      {"cantdescd1", Clase::Numero},
    {"cantdescd2", Clase::Numero},      {"pordes1", Clase::Numero},
    {"pordes2", Clase::Numero},         {"pordes3", Clase::Numero},
    {"pordes4", Clase::Numero},         {"id_marca", Clase::Numero},
    {"ubicacion", Clase::Texto},        {"und_ind", Clase::Numero},
    {"cod_tipounidad", Clase::Numero},  {"id_comanda", Clase::Numero},
    {"id_lugarcomanda", Clase::Numero},
};

const QString kRemota = QString::fromLatin1(conexiones::cnRemota);
const QString kLocal = QString::fromLatin1(conexiones::cnLocal);

// The select, the insert and valoresProducto all follow the order of kProducto, which is what
// keeps each value under its own column. A column added there must exist in productos on both
// sides.
QString listaColumnas()
{
    QStringList r;
    for (const Columna &c : kProducto)
        r << QString::fromLatin1(c.nombre);
    return r.join(QStringLiteral(", "));
}

// marcas(3) gives "?, ?, ?", one placeholder for each value to be bound.
QString marcas(int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << QStringLiteral("?");
    return r.join(QStringLiteral(", "));
}

constexpr int kColumnas = int(std::size(kProducto));

// A row's values as they are written on the other side: a missing number is 0, a missing text or
// picture is empty.
QVariantList valoresProducto(const Recordset &r)
{
    QVariantList v;
    // The extra place is for the id_tn that enviarProducto appends.
    v.reserve(kColumnas + 1);
    for (const Columna &c : kProducto) {
        const QString nombre = QString::fromLatin1(c.nombre);
        const QVariant x = r.valor(nombre);
        switch (c.clase) {
        case Clase::Texto: v << r.texto(nombre); break;
        // Codes such as cod_categoria travel as double too; whole numbers stay exact up to 2^53.
        case Clase::Numero: v << (x.isNull() ? QVariant(0.0) : QVariant(x.toDouble())); break;
        // QByteArray("") is empty but not null, whereas a default-built QByteArray is null in Qt
        // and could reach the column as NULL.
        case Clase::Bytes: v << QVariant(x.isNull() ? QByteArray("") : x.toByteArray()); break;
        }
    }
    return v;
}

// Walks a query a page at a time by its key: large pictures never sit in memory all at once.
template <class F>
int recorrer(const QString &conexion, const QString &consulta, const QString &clave, QVariantList valores, F &&porFila)
{
    // The consulta must already have a WHERE, since the page condition is added with AND, and must
    // select clave, which has to be unique: rows sharing a key across a page edge would be
    // skipped. With pages of 100 and 250 rows, the reads bring 100, 100 and 50, and the short page
    // ends the walk; with exactly 200, a third, empty page ends it.
    int filas = 0;
    QVariant ultima;
    for (;;) {
        // Starts again from the caller's values on each page; otherwise the earlier bounds would
        // pile up and outnumber the placeholders.
        QVariantList v = valores;
        QString sql = consulta;
        // Still invalid on the first page, which therefore has no lower bound.
        if (ultima.isValid()) {
            sql += QStringLiteral(" AND ") + clave + QStringLiteral(" > ?");
            // Bound last because its placeholder comes after those of consulta.
            v << ultima;
        }
        sql += QStringLiteral(" ORDER BY ") + clave + QStringLiteral(" LIMIT ") + QString::number(kPagina);
        Recordset r = EjecutarEn(conexion, sql, v);
        for (; !r.eof(); r.MoveNext()) {
            porFila(r);
            ++filas;
            ultima = r.valor(clave);
        }
        if (r.RecordCount() < kPagina)
            return filas;
    }
}

void enviarProducto(const Recordset &r, qint64 tipo)
{
    // Removing the same code first lets an upload be repeated without doubling the product. The
    // id_tn condition leaves other business types' products with that code alone.
    EjecutarEn(kRemota, QStringLiteral("DELETE FROM productos WHERE id_tn = ? AND cod_producto = ?"),
               {tipo, r.texto(QStringLiteral("cod_producto"))});
    QVariantList v = valoresProducto(r);
    // id_tn is the last column of the insert, so its value goes last, making kColumnas + 1 in all.
    v << tipo;
    EjecutarEn(kRemota,
               QStringLiteral("INSERT INTO productos (") + listaColumnas() + QStringLiteral(", id_tn) VALUES (")
                   + marcas(kColumnas + 1) + QLatin1Char(')'),
               v);
}

void guardarProducto(const Recordset &r)
{
    // Nothing is deleted beforehand, unlike enviarProducto. The remote id_producto is not among
    // the columns, so it is not carried over.
    EjecutarEn(kLocal,
               QStringLiteral("INSERT INTO productos (") + listaColumnas() + QStringLiteral(") VALUES (") + marcas(kColumnas)
                   + QLatin1Char(')'),
               valoresProducto(r));
}

std::optional<qint64> familiaRemota(qint64 tipo, const QString &familia)
{
    // A family name is looked up within its business type; if it is repeated there, the row with
    // the lowest id_categoria decides the code.
    const Recordset r = ConsultarEn(kRemota,
                                    QStringLiteral("SELECT cod_categoria FROM categoria WHERE categoria = ? AND id_tn = ? "
                                                   "ORDER BY id_categoria LIMIT 1"),
                                    {familia, tipo});
    if (r.eof())
        return std::nullopt;
    return r.entero(QStringLiteral("cod_categoria"));
}

QString consultaProductos(const QString &condicion)
{
    // id_producto is selected only as the key recorrer pages by; it is not in kProducto and so is
    // never written to the other side.
    return QStringLiteral("SELECT id_producto, ") + listaColumnas() + QStringLiteral(" FROM productos WHERE ") + condicion;
}
} // namespace

QStringList tiposNegocio()
{
    QStringList r;
    for (Recordset rs = ConsultarEn(kRemota, QStringLiteral("SELECT tipo FROM tiponegocio ORDER BY id_tn")); !rs.eof();
         rs.MoveNext())
        r << rs.texto(QStringLiteral("tipo"));
    return r;
}

std::optional<qint64> buscarTipo(const QString &tipo)
{
    const Recordset r =
        ConsultarEn(kRemota, QStringLiteral("SELECT id_tn FROM tiponegocio WHERE tipo = ? ORDER BY id_tn LIMIT 1"), {tipo});
    if (r.eof())
        return std::nullopt;
    return r.entero(QStringLiteral("id_tn"));
}

void agregarTipo(const QString &tipo)
{
    EjecutarEn(kRemota, QStringLiteral("INSERT INTO tiponegocio (tipo) VALUES (?)"), {tipo});
}

bool borrarTipo(const QString &tipo)
{
    // Deletes by name, so repeated names go together; false means no type had that name.
    return EjecutarEn(kRemota, QStringLiteral("DELETE FROM tiponegocio WHERE tipo = ?"), {tipo}).filasAfectadas() > 0;
}

QStringList familiasRemotas()
{
    QStringList r;
    // Not filtered by business type, so a family name used by two types is listed twice.
    for (Recordset rs = ConsultarEn(kRemota, QStringLiteral("SELECT categoria FROM categoria ORDER BY id_categoria")); !rs.eof();
         rs.MoveNext())
        r << rs.texto(QStringLiteral("categoria"));
    return r;
}

QStringList familiasLocales()
{
    QStringList r;
    for (Recordset rs = ConsultarEn(kLocal, QStringLiteral("SELECT categoria FROM categoria ORDER BY cod_categoria")); !rs.eof();
         rs.MoveNext())
        r << rs.texto(QStringLiteral("categoria"));
    return r;
}

Resultado subirProductos(qint64 tipo)
{
    // With no local products it returns before anything remote is touched.
    if (ConsultarEn(kLocal, QStringLiteral("SELECT id_producto FROM productos LIMIT 1")).eof())
        return Resultado::SinFilas;
    Transaccion t(kRemota);
    // "1 = 1" selects every product while giving recorrer a WHERE to extend. Remote products whose
    // code is not sent stay as they are.
    recorrer(kLocal, consultaProductos(QStringLiteral("1 = 1")), QStringLiteral("id_producto"), {},
             [&](const Recordset &r) { enviarProducto(r, tipo); });

    const Recordset componentes = ConsultarEn(
        kLocal, QStringLiteral("SELECT cod_producto_ma, cantidad, cod_producto FROM productos_compuestos ORDER BY id_pc"));
    // the type's components of each composite sent are replaced as a whole
    QSet<QString> compuestos;
    // All deletes come before the inserts below. For a composite A made of B and C, A is cleared
    // once and then gets both rows; deleting as each row was inserted would lose B when C arrived.
    // Both loops need their copy of componentes to start at its first row.
    for (Recordset r = componentes; !r.eof(); r.MoveNext()) {
        const QString ma = r.texto(QStringLiteral("cod_producto_ma"));
        if (compuestos.contains(ma))
            continue;
        compuestos.insert(ma);
        EjecutarEn(kRemota, QStringLiteral("DELETE FROM productos_compuestos WHERE id_tn = ? AND cod_producto_ma = ?"),
                   {tipo, ma});
    }
    for (Recordset r = componentes; !r.eof(); r.MoveNext())
        EjecutarEn(kRemota,
                   QStringLiteral("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto, id_tn) "
                                  "VALUES (?, ?, ?, ?)"),
                   {r.texto(QStringLiteral("cod_producto_ma")), r.numero(QStringLiteral("cantidad")),
                    r.texto(QStringLiteral("cod_producto")), tipo});
    t.confirmar();
    return Resultado::Hecho;
}

Resultado subirFamilias(qint64 tipo)
{
    Transaccion t(kRemota);
    // Families are replaced as a whole for the type, so one no longer kept locally disappears from
    // the remote side.
    EjecutarEn(kRemota, QStringLiteral("DELETE FROM categoria WHERE id_tn = ?"), {tipo});
    Recordset r = ConsultarEn(kLocal, QStringLiteral("SELECT cod_categoria, categoria FROM categoria ORDER BY cod_categoria"));
    for (; !r.eof(); r.MoveNext())
        EjecutarEn(kRemota, QStringLiteral("INSERT INTO categoria (categoria, id_tn, cod_categoria) VALUES (?, ?, ?)"),
                   {r.texto(QStringLiteral("categoria")), tipo, r.entero(QStringLiteral("cod_categoria"))});
    t.confirmar();
    // With no local families the delete above is still confirmed: the type is left with none and
    // the caller gets SinFilas.
    return r.RecordCount() == 0 ? Resultado::SinFilas : Resultado::Hecho;
}

Resultado subirProductosFamilia(qint64 tipo, const QString &familia)
{
    // The code comes from the remote family but filters local products below, so both sides must
    // use the same code for it. subirFamilias sends cod_categoria unchanged, which keeps them
    // equal.
    const std::optional<qint64> codigo = familiaRemota(tipo, familia);
    if (!codigo)
        return Resultado::SinFamilia;
    Transaccion t(kRemota);
    const int n = recorrer(kLocal, consultaProductos(QStringLiteral("cod_categoria = ?")), QStringLiteral("id_producto"),
                           {*codigo}, [&](const Recordset &r) { enviarProducto(r, tipo); });
    // enviarProducto runs once per row found, so with none found nothing has been written when
    // this returns.
    if (n == 0)
        return Resultado::SinFilas;
    t.confirmar();
    return Resultado::Hecho;
}

Resultado descargarFamilias(qint64 tipo)
{
    Recordset r = ConsultarEn(
        kRemota, QStringLiteral("SELECT cod_categoria, categoria FROM categoria WHERE id_tn = ? ORDER BY id_categoria"), {tipo});
    if (r.eof())
        return Resultado::SinFilas;
    Transaccion t(kLocal);
    // The family keeps its remote code, because downloaded products carry that same number in
    // cod_categoria. Local families already there are not removed first.
    for (; !r.eof(); r.MoveNext())
        EjecutarEn(kLocal, QStringLiteral("INSERT INTO categoria (cod_categoria, categoria) VALUES (?, ?)"),
                   {r.entero(QStringLiteral("cod_categoria")), r.texto(QStringLiteral("categoria"))});
    t.confirmar();
    return Resultado::Hecho;
}

Resultado descargarProductos(qint64 tipo)
{
    Transaccion t(kLocal);
    const int n = recorrer(kRemota, consultaProductos(QStringLiteral("id_tn = ?")), QStringLiteral("id_producto"), {tipo},
                           [](const Recordset &r) { guardarProducto(r); });
    if (n == 0)
        return Resultado::SinFilas;
    // Components are read only once some product has arrived, and go into the same transaction, so
    // the products and their compositions are confirmed together.
    for (Recordset r = ConsultarEn(kRemota,
                                   QStringLiteral("SELECT cod_producto_ma, cantidad, cod_producto FROM productos_compuestos "
                                                  "WHERE id_tn = ? ORDER BY id_pc"),
                                   {tipo});
         !r.eof(); r.MoveNext())
        EjecutarEn(kLocal,
                   QStringLiteral("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES (?, ?, ?)"),
                   {r.texto(QStringLiteral("cod_producto_ma")), r.numero(QStringLiteral("cantidad")),
                    r.texto(QStringLiteral("cod_producto"))});
    t.confirmar();
    return Resultado::Hecho;
}

Resultado descargarProductosFamilia(qint64 tipo, const QString &familia)
{
    const std::optional<qint64> codigo = familiaRemota(tipo, familia);
    if (!codigo)
        return Resultado::SinFamilia;
    Transaccion t(kLocal);
    // Here the code and the products both come from the remote side, and id_tn is needed as well
    // because two business types may use the same family code. Components of composites are not
    // copied.
    const int n = recorrer(kRemota, consultaProductos(QStringLiteral("id_tn = ? AND cod_categoria = ?")),
                           QStringLiteral("id_producto"), {tipo, *codigo}, [](const Recordset &r) { guardarProducto(r); });
    if (n == 0)
        return Resultado::SinFilas;
    t.confirmar();
    return Resultado::Hecho;
}

Resultado eliminarProductosFamilia(const QString &familia)
{
    // If the name is repeated locally, only the family with the lowest code is emptied.
    const Recordset r = ConsultarEn(
        kLocal, QStringLiteral("SELECT cod_categoria FROM categoria WHERE categoria = ? ORDER BY cod_categoria LIMIT 1"),
        {familia});
    if (r.eof())
        return Resultado::SinFamilia;
    const qint64 familiaCodigo = r.entero(QStringLiteral("cod_categoria"));
    Transaccion t(kLocal);
    // open sales and tables are billed from their products: one deleted under their lines would leave
    // them unpaid. The family's products are locked first, so a dish written meanwhile (its stock moves
    // on the product's row) is either seen here or finds its product gone.
    EjecutarEn(kLocal, QStringLiteral("SELECT id_producto FROM productos WHERE cod_categoria = ? FOR UPDATE"), {familiaCodigo});
    // The two tables name the product's code differently: cod_producto in ventasmesas, id_producto
    // in temp_venta. The shared lock makes InnoDB read the latest committed lines and wait for
    // those still being written, where a plain read could use an older snapshot. One line found is
    // enough to refuse, before anything is deleted.
    for (const char *lineas : {"ventasmesas m JOIN productos p ON p.cod_producto = m.cod_producto",
                               "temp_venta m JOIN productos p ON p.cod_producto = m.id_producto"})
        if (!EjecutarEn(kLocal,
                        QStringLiteral("SELECT 1 AS x FROM %1 WHERE p.cod_categoria = ? LIMIT 1 LOCK IN SHARE MODE")
                            .arg(QLatin1String(lineas)),
                        {familiaCodigo})
                 .eof())
            return Resultado::EnVentaAbierta;
    // A family that exists but has no products also ends in Hecho; the family's own row is not
    // deleted here.
    EjecutarEn(kLocal, QStringLiteral("DELETE FROM productos WHERE cod_categoria = ?"), {familiaCodigo});
    t.confirmar();
    return Resultado::Hecho;
}
}
