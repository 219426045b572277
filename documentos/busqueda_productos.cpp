#include "documentos/busqueda_productos.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/datos/errorbd.h"
#include "core/datos/lector_aparte.h"
#include "core/textos.h"

#include <QHash>
#include <QStringList>

namespace busqueda_productos {
namespace {
// Everything the window reads of a product; the picture stays on the server.
const char *const kColumnas =
    "id_producto, cod_producto, descripcion, exento, garantia, precio, precio1, precio2, precio3, cantidad, "
    "id_tipoproducto, cantdesca1, cantdesca2, cantdescb1, cantdescb2, cantdescc1, cantdescc2, cantdescd1, "
    "cantdescd2, pordes1, pordes2, pordes3, pordes4, nombre_producto, id_comanda, id_lugarcomanda";

std::optional<Producto> leer(const Recordset &r)
{
    if (r.eof())
        return std::nullopt;
    Producto p;
    p.id = r.entero(QStringLiteral("id_producto"));
    p.codigo = r.texto(QStringLiteral("cod_producto"));
    p.descripcion = r.texto(QStringLiteral("descripcion"));
    p.exento = r.texto(QStringLiteral("exento"));
    p.garantia = r.texto(QStringLiteral("garantia"));
    p.precio = r.numero(QStringLiteral("precio"));
    p.precio1 = r.numero(QStringLiteral("precio1"));
    p.precio2 = r.numero(QStringLiteral("precio2"));
    p.precio3 = r.numero(QStringLiteral("precio3"));
    p.existencia = r.numero(QStringLiteral("cantidad"));
    p.tipo = int(r.entero(QStringLiteral("id_tipoproducto")));
    p.tramos = precios_venta::TramosDe(r);
    p.nombre = r.texto(QStringLiteral("nombre_producto"));
    p.idComanda = int(r.entero(QStringLiteral("id_comanda")));
    p.idLugarComanda = int(r.entero(QStringLiteral("id_lugarcomanda")));
    return p;
}

// The product with the promotion PromocionDelDia finds for the day bound first: the first active one
// whose dates include it, found through the product's key on promociones. Asked as a MIN, which the
// server plans in less time than ORDER BY ... LIMIT 1.
#define TQ_PROMOCION_DEL_DIA "? BETWEEN x.fecha_inicio AND x.fecha_final AND x.activo = 1"
const char *const kConPromocion =
    " FROM productos p LEFT JOIN promociones pr ON pr.id_promocion = (SELECT MIN(x.id_promocion) FROM promociones x "
    "WHERE x.cod_producto = p.cod_producto AND " TQ_PROMOCION_DEL_DIA ")";
// Whether the product of the code bound second has a promotion for the day bound first.
const char *const kHayPromocion = "EXISTS (SELECT 1 FROM promociones x WHERE " TQ_PROMOCION_DEL_DIA " AND x.cod_producto = ?)";
#undef TQ_PROMOCION_DEL_DIA
const char *const kColumnasPromocion = "pr.id_promocion, pr.hora_inicio, pr.hora_final, pr.lunes, pr.martes, pr.miercoles, "
                                       "pr.jueves, pr.viernes, pr.sabado, pr.domingo, pr.precio";

// The product's columns as the statements over `p` name them.
const QString &columnasP()
{
    static const QString c =
        QString::fromLatin1(kColumnas).replace(QStringLiteral(", "), QStringLiteral(", p.")).prepend(QStringLiteral("p."));
    return c;
}

// The server's digest of what a line is priced and shown from: the product's own part kept in its row
// (productos.huella_venta: the columns read but its stock, which every sale of it changes and which only
// asks the cashier before the line, and its unit's code), read as it stands rather than computed over
// the columns at every pick; and its promotion of the day, computed only for a product that has one.
const QString &huellaSinPromocion()
{
    static const QString h = QStringLiteral("HEX(p.huella_venta)");
    return h;
}
const QString &huella()
{
    static const QString h =
        QStringLiteral("CONCAT(%1, MD5(CONCAT_WS(CHAR(31), %2)))").arg(huellaSinPromocion(), QLatin1String(kColumnasPromocion));
    return h;
}
// As a pick reads it: the product's part alone when it has no promotion of the day.
const QString &huellaLeida()
{
    static const QString h = QStringLiteral("IF(pr.id_promocion IS NULL, %1, %2)").arg(huellaSinPromocion(), huella());
    return h;
}
// What a digest read without a promotion of the day starts with, so that the check knows it may ask the
// cheaper question: the product alone the same, and still no promotion.
constexpr char16_t kSinPromocion = u'-';

// A composite's components in their stored order (the order existencias::Componentes reads them), each
// as its code and quantity, apart by separators no code holds: the empty text when it has none. The
// quantity as the server writes a double, the shortest text that reads back as the same number.
const char *const kReceta =
    "(SELECT COALESCE(GROUP_CONCAT(c.cod_producto, CHAR(31), c.cantidad ORDER BY c.id_pc SEPARATOR X'1E'), '') "
    "FROM productos_compuestos c WHERE c.cod_producto_ma = p.cod_producto)";

// One product with its unit and its promotion of the day, both by their keys.
std::optional<Producto> vendible(const QString &condicion, const QVariant &valor, const QDate &dia, bool conHuella,
                                 const Consulta &consulta = Consultar)
{
    static const QString promocion = QString::fromLatin1(kColumnasPromocion)
                                         .replace(QStringLiteral("pr.precio"), QStringLiteral("pr.precio AS precio_promocion"));
    // the components only for a composite, and only with the digest, which then covers them
    static const QString receta =
        QStringLiteral("IF(p.id_tipoproducto = %1, %2, NULL)").arg(codigos::tipoProducto::Compuesto).arg(QLatin1String(kReceta));
    const Recordset r = consulta(
        QStringLiteral("SELECT %1, (SELECT u.unidad FROM tipo_unidad u WHERE u.cod_tipounidad = p.cod_tipounidad LIMIT 1) "
                       "AS unidad, %2, %3 AS huella, %4 AS receta%5 WHERE p.%6 = ?")
            .arg(columnasP(), promocion, conHuella ? huellaLeida() : QStringLiteral("''"),
                 conHuella ? receta : QStringLiteral("NULL"), QLatin1String(kConPromocion), condicion),
        {dia, valor});
    std::optional<Producto> p = leer(r);
    if (!p)
        return p;
    p->unidad = r.texto(QStringLiteral("unidad"));
    p->huella = r.texto(QStringLiteral("huella"));
    if (const QVariant v = r.valor(QStringLiteral("receta")); !v.isNull()) {
        p->componentes = ComponentesDeReceta(v.toString());
        // a recipe the dish cannot take as read is read again with the dish, unchecked, as before
        if (p->componentes)
            p->receta = v.toString();
    }
    if (!r.valor(QStringLiteral("id_promocion")).isNull()) {
        precios_venta::Promocion promo = precios_venta::PromocionDe(r);
        promo.precio = r.numero(QStringLiteral("precio_promocion"));
        p->promocion = promo;
    } else if (!p->huella.isEmpty()) {
        p->huella.prepend(kSinPromocion);
    }
    return p;
}

// FROM and WHERE of a search over the products alone, with the values they bind.
struct Partes {
    QString desde;
    QString donde;
    QVariantList valores;
    bool ninguno = false; // no family (or no brand where brands are joined): nothing is listed
};

bool unidaMarca(const Busqueda &b) { return b.conMarca || b.exigirMarca; }

// The lists of codes are read through `leer`, on the connection (and thread) the products are then read on.
Partes partes(const Busqueda &b, const Consulta &leer)
{
    Partes p;
    p.desde = QStringLiteral(" FROM productos p");
    // A product is listed when its family exists and, where brands are joined, when a brand row has its
    // brand code.
    // The families (a handful of rows) are read first, which exist and which the text names, and the
    // brand codes where brands are joined; each product is tested against those lists of codes, which
    // costs less than looking its family or brand up for every product (the empty text too: the server
    // then reads the catalogue once, keeping the first rows in order, with no join).
    const QString patron = PatronLike(b.texto);
    QVariantList familias, nombradas, marcas;
    for (Recordset r = leer(QStringLiteral("SELECT cod_categoria, categoria LIKE ? AS nombrada FROM categoria"), {patron});
         !r.eof(); r.MoveNext()) {
        familias << r.entero(QStringLiteral("cod_categoria"));
        if (r.entero(QStringLiteral("nombrada")) != 0)
            nombradas << familias.last();
    }
    if (unidaMarca(b))
        for (Recordset r = leer(QStringLiteral("SELECT DISTINCT id_marca FROM marcas"), {}); !r.eof(); r.MoveNext())
            marcas << r.entero(QStringLiteral("id_marca"));
    if (familias.isEmpty() || (unidaMarca(b) && marcas.isEmpty())) {
        p.donde = QStringLiteral(" FALSE");
        p.ninguno = true;
        return p;
    }
    // A long list goes to the server as the subquery it came from: a statement binds a limited number
    // of values, and past a thousand the server turns the list into that subquery anyway.
    const auto enLista = [&p](const QString &columna, const QVariantList &codigos, const QString &subconsulta,
                              const QVariantList &valoresSubconsulta) -> QString {
        constexpr qsizetype kMaximo = 1000;
        if (codigos.size() > kMaximo) {
            p.valores += valoresSubconsulta;
            return columna + QStringLiteral(" IN (") + subconsulta + u')';
        }
        p.valores += codigos;
        return columna + QStringLiteral(" IN (") + conexiones::signos(codigos.size()) + u')';
    };
    p.donde =
        u' ' + enLista(QStringLiteral("p.cod_categoria"), familias, QStringLiteral("SELECT cod_categoria FROM categoria"), {});
    if (unidaMarca(b))
        p.donde += QStringLiteral(" AND ")
            + enLista(QStringLiteral("p.id_marca"), marcas, QStringLiteral("SELECT id_marca FROM marcas"), {});
    if (b.texto.isEmpty())
        return p;
    p.donde += QStringLiteral(" AND (p.descripcion LIKE ? OR p.cod_producto LIKE ?");
    p.valores << patron << patron;
    if (b.conNombre) {
        p.donde += QStringLiteral(" OR p.nombre_producto LIKE ?");
        p.valores << patron;
    }
    if (!nombradas.isEmpty())
        p.donde += QStringLiteral(" OR ")
            + enLista(QStringLiteral("p.cod_categoria"), nombradas,
                      QStringLiteral("SELECT cod_categoria FROM categoria WHERE categoria LIKE ?"), {patron});
    p.donde += QLatin1Char(')');
    return p;
}

// Where brands are joined, a product is listed once for each brand row with its brand code.
QString conMarcas(const Busqueda &b, const Partes &p)
{
    return unidaMarca(b) ? p.desde + QStringLiteral(" JOIN marcas m ON m.id_marca = p.id_marca") : p.desde;
}

QString orden(const Busqueda &b, bool descendente)
{
    const QString d = descendente ? QStringLiteral(" DESC") : QString();
    QString o = QStringLiteral(" ORDER BY p.descripcion") + d + QStringLiteral(", p.cod_producto") + d;
    if (unidaMarca(b))
        o += QStringLiteral(", m.id_m") + d;
    return o;
}

// The largest description among `cuantas` listed products read off the description key, which holds
// their first characters in order. At least `cuantas` listed products sort up to it, so the first
// `cuantas` of the list are among those up to it, and the key finds those as a short range: the server
// sorts a page's worth of products instead of the catalogue. Which `cuantas` products are read changes
// only how short that range is, never which rows the list shows. The key is read from the empty text on:
// a description that sorts below it (one that starts with a tab, say) is not read here, yet is listed, as
// it sorts below the bound too. A null when none was read (the list is then read whole, as it is when the
// database lacks the key: nullopt, an account that could not add it).
std::optional<QVariant> topeDescripcion(const Partes &p, int cuantas, const Consulta &consulta)
{
    try {
        return consulta(QStringLiteral("SELECT MAX(d) AS tope FROM (SELECT p.descripcion AS d") + p.desde
                            + QStringLiteral(" FORCE INDEX (descripcion) WHERE p.descripcion >= '' AND") + p.donde
                            + QStringLiteral(" LIMIT ?) x"),
                        p.valores + QVariantList{cuantas})
            .valor(QStringLiteral("tope"));
    } catch (const ErrorBD &e) {
        if (e.codigo() != u"1176") // no such key
            throw;
        return std::nullopt;
    }
}

QString where(const Partes &p, const QString &extra = {})
{
    if (p.donde.isEmpty() && extra.isEmpty())
        return {};
    if (p.donde.isEmpty())
        return QStringLiteral(" WHERE ") + extra;
    return QStringLiteral(" WHERE") + p.donde + (extra.isEmpty() ? QString() : QStringLiteral(" AND ") + extra);
}
}

std::optional<Producto> PorCodigo(const QString &codigo, const Consulta &consulta)
{
    return leer(
        consulta(QStringLiteral("SELECT %1 FROM productos WHERE cod_producto = ?").arg(QLatin1String(kColumnas)), {codigo}));
}

std::optional<Producto> PorId(qint64 id)
{
    return leer(Consultar(QStringLiteral("SELECT %1 FROM productos WHERE id_producto = ?").arg(QLatin1String(kColumnas)), {id}));
}

std::optional<Producto> VendiblePorCodigo(const QString &codigo, const QDate &dia, bool conHuella, const Consulta &consulta)
{
    return vendible(QStringLiteral("cod_producto"), codigo, dia, conHuella, consulta);
}

std::optional<Producto> VendiblePorId(qint64 id, const QDate &dia)
{
    return vendible(QStringLiteral("id_producto"), id, dia, false);
}

QPair<QString, QVariantList> SentenciaSigueIgual(const QString &codigo, const QString &huellaLeida, const QDate &dia,
                                                 const std::optional<QString> &receta)
{
    // a product read without a promotion of the day is checked alone, and the promotions only for one
    // that began since: the same answer without joining the promotion the product has not got
    const auto texto = [](bool sinPromocion, bool conReceta) {
        return QStringLiteral("IF NOT EXISTS (SELECT 1%1 WHERE p.cod_producto = ? AND %2 = ?%3)%4 "
                              "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '%5'; END IF")
            .arg(sinPromocion ? QStringLiteral(" FROM productos p") : QLatin1String(kConPromocion),
                 sinPromocion ? huellaSinPromocion() : huella(),
                 // compared byte for byte: a code respelt in another case is another recipe
                 conReceta ? QStringLiteral(" AND %1 = BINARY ?").arg(QLatin1String(kReceta)) : QString(),
                 sinPromocion ? QStringLiteral(" OR ") + QLatin1String(kHayPromocion) : QString(),
                 QLatin1String(kProductoCambiado));
    };
    static const QString textos[2][2] = {{texto(false, false), texto(false, true)}, {texto(true, false), texto(true, true)}};
    const bool sinPromocion = huellaLeida.startsWith(kSinPromocion);
    QVariantList valores;
    if (!sinPromocion)
        valores << dia;
    valores << codigo << (sinPromocion ? huellaLeida.mid(1) : huellaLeida);
    if (receta)
        valores << *receta;
    if (sinPromocion)
        valores << dia << codigo;
    return {textos[sinPromocion][receta.has_value()], valores};
}

std::optional<QVector<existencias::Componente>> ComponentesDeReceta(const QString &receta)
{
    QVector<existencias::Componente> componentes;
    if (receta.isEmpty())
        return componentes;
    for (const QString &fila : receta.split(QChar(30))) {
        const QStringList campos = fila.split(QChar(31));
        bool ok = false;
        const double cantidad = campos.size() == 2 ? campos.at(1).toDouble(&ok) : 0;
        if (!ok)
            return std::nullopt;
        componentes.append({campos.at(0), cantidad});
    }
    return componentes;
}

bool ProductoCambiado(const ErrorBD &e) { return e.mensaje() == QLatin1String(kProductoCambiado); }

namespace {
// A page of the list whose FROM and WHERE are `p`.
Recordset paginaDe(const Partes &p, const Busqueda &b, int desde, int cuantas, const Consulta &consulta)
{
    QVariantList valores = p.valores;
    QString origen = p.desde + where(p);
    // Typed words are tested on every product anyway; the list of every product is bounded first, down to
    // a hundred pages: reading the key product by product costs more, past some ten thousand products,
    // than the server's sort of the whole list.
    constexpr int kHastaConTope = 10000;
    if (b.texto.isEmpty() && !p.ninguno && desde + cuantas <= kHastaConTope) {
        const std::optional<QVariant> tope = topeDescripcion(p, desde + cuantas, consulta);
        if (tope && !tope->isNull()) {
            origen += QStringLiteral(" AND p.descripcion <= ?");
            valores << *tope;
        }
    }
    if (unidaMarca(b)) {
        // The products are sorted alone and only those up to the end of the page are joined to their
        // brand rows: each has a brand row at least, so no row of the page comes from a later product
        // (joined first, the whole catalogue went through a temporary table to be sorted).
        origen = QStringLiteral(" FROM (SELECT p.cod_producto, p.descripcion, p.nombre_producto, p.precio, p.exento, p.cantidad, "
                                "p.id_marca")
            + origen
            + QStringLiteral(" ORDER BY p.descripcion, p.cod_producto LIMIT ?) p JOIN marcas m ON m.id_marca = p.id_marca");
        valores << desde + cuantas;
    }
    valores << cuantas << desde;
    return consulta(QStringLiteral("SELECT STRAIGHT_JOIN p.cod_producto, p.descripcion, ")
                        + (b.conNombre ? QStringLiteral("p.nombre_producto, ") : QString())
                        + (b.conMarca ? QStringLiteral("m.marca, ") : QString())
                        + QStringLiteral("p.precio, p.exento, p.cantidad") + origen + orden(b, false)
                        + QStringLiteral(" LIMIT ? OFFSET ?"),
                    valores);
}
}

Recordset Pagina(const Busqueda &b, int desde, int cuantas, const Consulta &consulta)
{
    return paginaDe(partes(b, consulta), b, desde, cuantas, consulta);
}

// A picture is any non-empty foto: written as a range, the server answers it from the picture key when few
// products have one instead of reading every row.
const QString kConFoto = QStringLiteral("p.foto >= x'00'");

namespace {
QVector<Foto> fotosDe(const Partes &p, const Busqueda &b, int cuantas, const Consulta &consulta)
{
    QVector<Foto> fotos;
    for (Recordset r = consulta(QStringLiteral("SELECT STRAIGHT_JOIN p.cod_producto, p.descripcion, p.foto") + conMarcas(b, p)
                                    + where(p, kConFoto) + orden(b, false) + QStringLiteral(" LIMIT ?"),
                                p.valores + QVariantList{cuantas});
         !r.eof(); r.MoveNext())
        fotos.append({r.texto(QStringLiteral("cod_producto")), r.texto(QStringLiteral("descripcion")),
                      r.valor(QStringLiteral("foto")).toByteArray()});
    return fotos;
}
}

QVector<Foto> Fotos(const Busqueda &b, int cuantas, const Consulta &consulta)
{
    return fotosDe(partes(b, consulta), b, cuantas, consulta);
}

QString UltimoCodigo(const Busqueda &b, const Consulta &consulta)
{
    const Partes p = partes(b, consulta);
    const Recordset r = consulta(QStringLiteral("SELECT STRAIGHT_JOIN p.cod_producto") + conMarcas(b, p) + where(p)
                                     + orden(b, true) + QStringLiteral(" LIMIT 1"),
                                 p.valores);
    return r.eof() ? QString() : r.texto(QStringLiteral("cod_producto"));
}

void UltimoCodigoAparte(LectorAparte &lector, const Busqueda &b, std::function<void(QString)> listo,
                        std::function<void(std::exception_ptr)> fallo)
{
    lector.pedir<QString>([b](const Consulta &c) { return UltimoCodigo(b, c); }, std::move(listo), std::move(fallo));
}

PrimeraPagina LeerPrimeraPagina(const Busqueda &b, int cuantas, int fotos, const Consulta &consulta)
{
    // the families (and brands) read once for the page and the pictures: on a busy server each trip
    // costs as much as a good part of the page's own read
    const Partes p = partes(b, consulta);
    PrimeraPagina l;
    l.pagina = paginaDe(p, b, 0, cuantas, consulta);
    const int filas = l.pagina.RecordCount();
    l.hayMas = filas == cuantas;
    if (filas == 0) {
        l.ultimoCodigo = QString();
        return l;
    }
    if (fotos <= 0) {
        if (!l.hayMas)
            l.ultimoCodigo = l.pagina.valorEn(filas - 1, QStringLiteral("cod_producto")).toString();
        return l;
    }
    // The page's own products first, by their codes: a page that holds enough pictures, or the whole
    // list, spares a pass over the catalogue.
    QVariantList codigos;
    for (int i = 0; i < filas; ++i)
        codigos << l.pagina.valorEn(i, QStringLiteral("cod_producto"));
    QHash<QString, QByteArray> conFoto;
    for (Recordset r = consulta(QStringLiteral("SELECT cod_producto, foto FROM productos p WHERE cod_producto IN (")
                                    + conexiones::signos(codigos.size()) + QStringLiteral(") AND ") + kConFoto,
                                codigos);
         !r.eof(); r.MoveNext())
        conFoto.insert(r.texto(QStringLiteral("cod_producto")), r.valor(QStringLiteral("foto")).toByteArray());
    // a product listed once per brand row takes a slot each time, as the list shows it
    for (int i = 0; i < filas && l.fotos.size() < fotos; ++i) {
        const QString codigo = codigos.at(i).toString();
        const auto f = conFoto.constFind(codigo);
        if (f != conFoto.cend())
            l.fotos.append({codigo, l.pagina.valorEn(i, QStringLiteral("descripcion")).toString(), *f});
    }
    if (l.fotos.size() < fotos && l.hayMas)
        l.fotos = fotosDe(p, b, fotos, consulta);
    if (l.fotos.size() == fotos)
        l.ultimoCodigo = l.fotos.last().codigo;
    else if (!l.hayMas)
        l.ultimoCodigo = codigos.last().toString();
    return l;
}
}
