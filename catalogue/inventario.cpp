#include "catalogue/inventario.h"
#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "core/textos.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace inventario {
namespace {
const QString kPagina = QStringLiteral(" LIMIT ? OFFSET ?");
// Read with the products first, in name order, each product's family found by its key. The brand is
// asked for row by row rather than joined: with no index on a brand's code the server buffers a joined
// brand table, and the buffered join sends the whole list through a temporary table to sort it, ten
// times slower over a large catalogue. A product is listed once, with its first brand row.
const QString kMarca =
    QStringLiteral("(SELECT m.marca FROM marcas m WHERE m.id_marca = p.id_marca ORDER BY m.id_m LIMIT 1) AS marca");
const QString kProductosConMarca =
    QStringLiteral(" FROM productos p JOIN categoria f FORCE INDEX (PRIMARY) ON f.cod_categoria = p.cod_categoria"
                   " WHERE EXISTS (SELECT 1 FROM marcas m WHERE m.id_marca = p.id_marca)");
// The same, reading the catalogue straight through and sorting what it finds.
const QString kProductosConMarcaSinIndice =
    QString(kProductosConMarca)
        .replace(QStringLiteral("productos p "), QStringLiteral("productos p IGNORE INDEX (nombre_producto) "));
// Rows a search may examine in name order before it is taken for one that finds few products.
constexpr int kSondeo = 20000;
const QString kPorNombre = QStringLiteral(" ORDER BY p.nombre_producto, p.id_producto");

// Rows per statement when many are written or looked up at once.
constexpr int kLote = 200;

QString fecha(const QDate &d) { return d.toString(Qt::ISODate); }

// The key the code column's collation compares by: case and trailing blanks do not count.
QString claveCodigo(QString codigo)
{
    while (codigo.endsWith(u' '))
        codigo.chop(1);
    return codigo.toCaseFolded();
}
}

Recordset PorPalabra(const QString &texto, bool tomaInventario, int desde, int cuantas, const Consulta &consulta)
{
    const QString columnas = QStringLiteral("SELECT STRAIGHT_JOIN p.cod_producto, p.descripcion, p.precio, p.cantidad, "
                                            "p.preciofinal, p.costo, ")
        + kMarca;
    QString sql;
    QVariantList valores;
    // an empty text matches every product, without a pattern tried on every row
    if (!texto.isEmpty()) {
        const QString patron = PatronLike(texto);
        // the families are matched once, not at every product
        sql += QStringLiteral(" AND (p.descripcion LIKE ? OR p.nombre_producto LIKE ? OR p.cod_categoria IN "
                              "(SELECT c.cod_categoria FROM categoria c WHERE c.categoria LIKE ?)");
        valores = {patron, patron, patron};
        if (!tomaInventario) {
            sql += QStringLiteral(" OR p.cod_producto LIKE ?");
            valores << patron;
        }
        sql += u')';
    }
    if (texto.isEmpty())
        return consulta(columnas + kProductosConMarca + sql + kPorNombre + kPagina, valores << cuantas << desde);
    // A word many products hold fills the page early in name order; a rare one would have the server
    // walk the whole name index row by row, twice as slow as reading the catalogue straight through and
    // sorting the few it finds.
    Recordset r = consulta(columnas + kProductosConMarca + sql + kPorNombre + QStringLiteral(" LIMIT ? OFFSET ? ROWS EXAMINED ?"),
                           QVariantList(valores) << cuantas << desde << kSondeo);
    if (r.RecordCount() >= cuantas)
        return r;
    return consulta(columnas + kProductosConMarcaSinIndice + sql + kPorNombre + kPagina, valores << cuantas << desde);
}

Recordset PorFamilia(Familia como, const QString &texto, int desde, int cuantas, const Consulta &consulta)
{
    QString sql = QStringLiteral("SELECT STRAIGHT_JOIN p.cod_producto, p.descripcion, ") + kMarca
        + QStringLiteral(", p.costo, p.precio, p.cantidad, p.preciofinal") + kProductosConMarca;
    QVariantList valores;
    if (como == Familia::Contiene) {
        sql += QStringLiteral(" AND f.categoria LIKE ?");
        valores << PatronLike(texto);
    } else if (como == Familia::Exacta) {
        sql += QStringLiteral(" AND f.categoria = ?");
        valores << texto;
    }
    valores << cuantas << desde;
    return consulta(sql + kPorNombre + kPagina, valores);
}

QStringList Familias()
{
    QStringList r;
    for (Recordset rs = Consultar(QStringLiteral("SELECT categoria FROM categoria ORDER BY categoria")); !rs.eof(); rs.MoveNext())
        r << rs.texto(QStringLiteral("categoria"));
    return r;
}

std::optional<qint64> CodigoFamilia(const QString &nombre)
{
    const Recordset rs = Consultar(QStringLiteral("SELECT cod_categoria FROM categoria WHERE categoria = ? LIMIT 1"), {nombre});
    if (rs.eof())
        return std::nullopt;
    return rs.entero(QStringLiteral("cod_categoria"));
}

Recordset TomaInventario(qint64 familia, int desde, int cuantas)
{
    return Consultar(QStringLiteral("SELECT id_producto, cod_producto, nombre_producto, costo, cantidad, "
                                    "costo * cantidad AS costotal FROM productos WHERE cod_categoria = ? "
                                    "ORDER BY nombre_producto, id_producto")
                         + kPagina,
                     {familia, cuantas, desde});
}

Recordset PorVencer(const QDate &hoy, int desde, int cuantas)
{
    return Consultar(QStringLiteral("SELECT nu_factura, fecha_v, nu_lote FROM compras WHERE fecha_v BETWEEN ? AND ? "
                                    "ORDER BY fecha_v, id_compra")
                         + kPagina,
                     {fecha(hoy), fecha(hoy.addDays(30)), cuantas, desde});
}

bool HayPorVencer(const QDate &hoy)
{
    return !Consultar(QStringLiteral("SELECT 1 FROM compras WHERE fecha_v BETWEEN ? AND ? LIMIT 1"),
                      {fecha(hoy), fecha(hoy.addDays(30))})
                .eof();
}

namespace {
// The staged prices are the report's figures to the cent, rounded by the program's own rule, so what
// is stored, shown and printed is one amount. Rows keep the list's order, and so their keys. The
// server copies the catalogue itself: a hundred thousand products never travel to the program and
// back.
// `cruce` joins the products to their families: a family's products are found through it, the whole
// catalogue is read in the order it is stored.
int escenificar(const QString &cruce, const QString &donde, const QString &precio, const QVariantList &valores)
{
    conexiones::vaciarTablaReporte(QString::fromLatin1(conexiones::cnLocal2), kTablaReporte);
    return int(EjecutarAux(QStringLiteral("INSERT INTO ") + kTablaReporte
                               + QStringLiteral(" (codigo, producto, cantidad, costo, precio, categoria) "
                                                "SELECT p.cod_producto, p.nombre_producto, p.cantidad, p.costo, ")
                               + SqlCentimos(precio) + QStringLiteral(", c.categoria FROM ") + cruce
                               + QStringLiteral(" c ON c.cod_categoria = p.cod_categoria") + donde
                               + QStringLiteral(" ORDER BY p.nombre_producto, p.id_producto"),
                           valores)
                   .filasAfectadas());
}
}

int EscenificarFamilia(const QString &familia)
{
    return escenificar(QStringLiteral("productos p JOIN categoria"), QStringLiteral(" WHERE c.categoria = ?"),
                       QStringLiteral("p.precio"), {familia});
}

int EscenificarInventario(double porIva)
{
    // IVA only where the product carries it, as every sale and the closing take it. Left to itself the
    // server walks the few families, finds each one's products through the family key and sorts them in
    // a temporary table: read in their stored order, each with its family by key, the products are
    // staged in about half the time.
    return escenificar(QStringLiteral("productos p STRAIGHT_JOIN categoria"), {},
                       QStringLiteral("p.precio * IF(%1, ?, 1)").arg(QLatin1String(dinero::kSqlGravado)),
                       {dinero::FactorIva(true, porIva)});
}

std::optional<CodigoNumerico> CodigoCorregido(const QString &codigo)
{
    qsizetype i = 0;
    while (i < codigo.size() && (codigo[i] == u' ' || codigo[i] == u'\t'))
        ++i;
    if (i < codigo.size() && codigo[i] == u'+')
        ++i;
    QString entero, fraccion;
    while (i < codigo.size() && codigo[i] >= u'0' && codigo[i] <= u'9')
        entero += codigo[i++];
    if (i < codigo.size() && codigo[i] == u'.') {
        ++i;
        while (i < codigo.size() && codigo[i] >= u'0' && codigo[i] <= u'9')
            fraccion += codigo[i++];
    }
    while (entero.startsWith(u'0'))
        entero.remove(0, 1);
    while (fraccion.endsWith(u'0'))
        fraccion.chop(1);
    if (entero.isEmpty() && fraccion.isEmpty())
        return std::nullopt; // no number, or zero
    qsizetype significativas = entero.size() + fraccion.size();
    if (entero.isEmpty()) {
        qsizetype ceros = 0;
        while (fraccion[ceros] == u'0')
            ++ceros;
        significativas -= ceros;
    }
    CodigoNumerico r;
    r.texto = (entero.isEmpty() ? QStringLiteral("0") : entero) + (fraccion.isEmpty() ? QString() : u'.' + fraccion);
    r.exacto = significativas <= 15;
    return r;
}

namespace {
// Every column that holds a product's code, besides productos itself: its composition (both ways),
// promotions, the open lines of the shop, the restaurant and purchases, and the documents and logs
// reports read by code. A code is changed in all of them at once, or nowhere. The quotation window
// keeps product ids, not codes, in temp_venta under session -1.
struct Referencia {
    const char *tabla;
    const char *columna;
    const char *condicion; // the rows that hold codes, when not all do
};
constexpr Referencia kReferencias[] = {
    {"productos_compuestos", "cod_producto_ma", nullptr},
    {"productos_compuestos", "cod_producto", nullptr},
    {"promociones", "cod_producto", nullptr},
    {"temp_venta", "id_producto", "sesion <> -1"},
    {"ventasmesas", "cod_producto", nullptr},
    {"pc_mesas", "cod_producto", nullptr},
    {"temp_compras", "cod_producto", nullptr},
    {"productos_cambios", "cod_producti", nullptr},
    {"productos_eliminados", "cod_producto", nullptr},
    {"produccion", "cod_producto", nullptr},
    {"ventas", "cod_producto", nullptr},
    {"ventas_productos", "cod_producto", nullptr},
    {"ventas_productos", "cod_productoma", nullptr},
    {"ventasnotaentrega", "cod_producto", nullptr},
    {"compras_productos", "cod_producto", nullptr},
    {"cotizaciones", "cod_producto", nullptr},
    {"facturasporcobrar", "cod_producto", nullptr},
    {"procedimientos", "cod_producto", nullptr},
};

// The rows of one referring column, joined with the changes on `lado` (antes or despues). Names from
// the list above, never from input.
QString unidas(const Referencia &r, const char *lado)
{
    QString sql = QStringLiteral(" `") + QLatin1String(r.tabla) + QStringLiteral("` x JOIN tq_codigos c ON x.`")
        + QLatin1String(r.columna) + QStringLiteral("` = c.") + QLatin1String(lado);
    if (r.condicion)
        sql += QStringLiteral(" WHERE x.") + QLatin1String(r.condicion);
    return sql;
}
}

QList<CodigoIntacto> Corregir()
{
    struct Cambio {
        qint64 id;
        QString antes, despues;
    };
    Transaccion t;
    // Only codes that may start with a number are read, and locked until the commit.
    QList<Cambio> cambios;
    QList<CodigoIntacto> quedan;
    for (Recordset rs = Consultar(QStringLiteral("SELECT id_producto, cod_producto FROM productos "
                                                 "WHERE cod_producto REGEXP '^[[:blank:]]*[+]?[0-9.]' "
                                                 "ORDER BY id_producto FOR UPDATE"));
         !rs.eof(); rs.MoveNext()) {
        const QString antes = rs.texto(QStringLiteral("cod_producto"));
        const auto nuevo = CodigoCorregido(antes);
        if (!nuevo || nuevo->texto == antes)
            continue;
        if (!nuevo->exacto) {
            quedan.append({antes, QStringLiteral("el número no se puede escribir exacto")});
            continue;
        }
        cambios.append({rs.entero(QStringLiteral("id_producto")), antes, nuevo->texto});
    }

    // Who holds each new code now. A code held by another product stays taken even when that product
    // changes its own in this run: codes are never swapped.
    QHash<QString, QSet<qint64>> duenos;
    for (qsizetype inicio = 0; inicio < cambios.size(); inicio += kLote) {
        const qsizetype fin = std::min<qsizetype>(inicio + kLote, cambios.size());
        QVariantList valores;
        for (qsizetype i = inicio; i < fin; ++i)
            valores << cambios[i].despues;
        for (Recordset rs = Consultar(QStringLiteral("SELECT id_producto, cod_producto FROM productos WHERE cod_producto IN (")
                                          + conexiones::signos(fin - inicio) + u')',
                                      valores);
             !rs.eof(); rs.MoveNext())
            duenos[claveCodigo(rs.texto(QStringLiteral("cod_producto")))].insert(rs.entero(QStringLiteral("id_producto")));
    }
    QList<Cambio> validos;
    QSet<QString> tomados;
    for (const Cambio &c : std::as_const(cambios)) {
        const QString clave = claveCodigo(c.despues);
        QSet<qint64> otros = duenos.value(clave);
        otros.remove(c.id);
        if (!otros.isEmpty() || tomados.contains(clave)) {
            quedan.append({c.antes, QStringLiteral("otro producto ya tiene el código %1").arg(c.despues)});
            continue;
        }
        tomados.insert(clave);
        validos.append(c);
    }
    if (validos.isEmpty()) {
        t.confirmar();
        return quedan;
    }

    // The changes in a table of this connection's own, so each referring table is read once.
    Ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tq_codigos"));
    Ejecutar(QStringLiteral("CREATE TEMPORARY TABLE tq_codigos (antes varchar(45) NOT NULL, despues varchar(45) NOT NULL, "
                            "KEY antes (antes), KEY despues (despues)) DEFAULT CHARSET=utf8"));
    QVariantList filas;
    for (const Cambio &c : std::as_const(validos))
        filas << c.antes << c.despues;
    conexiones::insertarFilas(QString::fromLatin1(conexiones::cnLocal), QStringLiteral("INSERT INTO tq_codigos (antes, despues)"),
                              2, filas);

    // A new code that rows elsewhere carry already is someone else's (a product deleted since, a line
    // of it): taking it would hand this product that history, or those components.
    QMap<QString, QStringList> ocupados; // by the new code's key: the tables that carry it
    for (const Referencia &r : kReferencias)
        for (Recordset rs = Consultar(QStringLiteral("SELECT DISTINCT c.despues FROM") + unidas(r, "despues")); !rs.eof();
             rs.MoveNext()) {
            QStringList &tablas = ocupados[claveCodigo(rs.texto(QStringLiteral("despues")))];
            if (!tablas.contains(QLatin1String(r.tabla)))
                tablas << QLatin1String(r.tabla);
        }
    if (!ocupados.isEmpty()) {
        QVariantList fuera;
        for (const Cambio &c : std::as_const(validos)) {
            const auto o = ocupados.constFind(claveCodigo(c.despues));
            if (o == ocupados.constEnd())
                continue;
            quedan.append({c.antes, QStringLiteral("el código %1 ya está en %2").arg(c.despues, o->join(QStringLiteral(", ")))});
            fuera << c.despues;
        }
        for (qsizetype inicio = 0; inicio < fuera.size(); inicio += kLote) {
            const QVariantList lote = fuera.mid(inicio, kLote);
            Ejecutar(QStringLiteral("DELETE FROM tq_codigos WHERE despues IN (") + conexiones::signos(lote.size()) + u')', lote);
        }
    }

    Ejecutar(QStringLiteral("UPDATE productos x JOIN tq_codigos c ON x.cod_producto = c.antes SET x.cod_producto = c.despues"));
    for (const Referencia &r : kReferencias) {
        QString sql = QStringLiteral("UPDATE") + unidas(r, "antes");
        const QString asignar = QStringLiteral(" SET x.`") + QLatin1String(r.columna) + QStringLiteral("` = c.despues");
        // SET goes before the WHERE of the rows that hold codes
        const qsizetype donde = sql.indexOf(QStringLiteral(" WHERE "));
        if (donde < 0)
            sql += asignar;
        else
            sql.insert(donde, asignar);
        Ejecutar(sql);
    }
    Ejecutar(QStringLiteral("DROP TEMPORARY TABLE tq_codigos"));
    t.confirmar();
    return quedan;
}

void PonerMinuscula()
{
    Ejecutar(QStringLiteral("UPDATE productos SET nombre_producto = LOWER(nombre_producto), descripcion = LOWER(descripcion)"));
}
}
