#include "documentos/existencias.h"

#include "core/codigos.h"
#include "core/datos/conexiones.h"

#include <map>

namespace existencias {

QVector<Componente> Componentes(const QString &compuesto, const QString &con)
{
    QVector<Componente> r;
    for (Recordset c = ConsultarEn(con,
                                   QStringLiteral("SELECT cod_producto, cantidad FROM productos_compuestos "
                                                  "WHERE cod_producto_ma = ? ORDER BY id_pc"),
                                   {compuesto});
         !c.eof(); c.MoveNext())
        r.append({c.texto(QStringLiteral("cod_producto")), c.numero(QStringLiteral("cantidad"))});
    return r;
}

QString SinBlancosFinales(const QString &codigo)
{
    qsizetype n = codigo.size();
    while (n > 0 && codigo.at(n - 1) == u' ')
        --n;
    return codigo.left(n);
}

QString ClaveCodigo(const QString &codigo) { return SinBlancosFinales(codigo).toUpper(); }

QString CualesIguales(const QString &columna, qsizetype n, QVariantList *valores, const QStringList &codigos)
{
    QStringList terminos;
    for (qsizetype i = 0; i < n; ++i) {
        terminos << QStringLiteral("IF(%1 = ?, %2, NULL)").arg(columna).arg(i);
        *valores << codigos.at(i);
    }
    return QStringLiteral("CONCAT_WS(',', ") + terminos.join(QStringLiteral(", ")) + u')';
}

namespace {
QStringList distintos(const QStringList &codigos)
{
    QStringList r;
    for (const QString &c : codigos)
        if (!r.contains(c))
            r << c;
    return r;
}

// The positions CualesIguales listed for a row.
QVector<int> posiciones(const QString &cuales)
{
    QVector<int> r;
    for (const QString &p : cuales.split(u',', Qt::SkipEmptyParts))
        r << p.toInt();
    return r;
}
} // namespace

QHash<QString, QVector<Componente>> ComponentesDe(const QStringList &compuestos, const QString &con)
{
    QHash<QString, QVector<Componente>> r;
    const QStringList pedidos = distintos(compuestos);
    if (pedidos.isEmpty())
        return r;
    // each recipe row goes to every code asked for that the server takes as its composite's, compared
    // by the column's own collation: "ß1" and "SS1" stay two composites, "c1" and "C1" are one
    QVariantList valores;
    const QString cuales = CualesIguales(QStringLiteral("cod_producto_ma"), pedidos.size(), &valores, pedidos);
    for (const QString &c : pedidos)
        valores << c;
    for (Recordset c = ConsultarEn(con,
                                   QStringLiteral("SELECT cod_producto, cantidad, %1 AS cuales FROM productos_compuestos "
                                                  "WHERE cod_producto_ma IN (%2) ORDER BY id_pc")
                                       .arg(cuales, conexiones::signos(pedidos.size())),
                                   valores);
         !c.eof(); c.MoveNext())
        for (int i : posiciones(c.texto(QStringLiteral("cuales"))))
            r[pedidos.at(i)].append({c.texto(QStringLiteral("cod_producto")), c.numero(QStringLiteral("cantidad"))});
    return r;
}

QVector<Movimiento> MovimientosDe(int tipo, const QString &codigo, double cantidad, double unidades,
                                  const QVector<Componente> &componentes)
{
    switch (tipo) {
    case codigos::tipoProducto::Producto: return {{codigo, cantidad, 0, false}};
    case codigos::tipoProducto::Compuesto: {
        QVector<Movimiento> r;
        for (const Componente &c : componentes)
            r.append({c.codigo, cantidad * c.cantidad, 0, false});
        return r;
    }
    case codigos::tipoProducto::Otro: return {{codigo, cantidad, unidades, true}};
    default: return {};
    }
}

QVector<Movimiento> MovimientosDeLineas(const QVector<Movimiento> &lineas, const QString &con)
{
    QVector<Movimiento> r;
    QStringList codigosLineas;
    for (const Movimiento &l : lineas)
        codigosLineas << l.codigo;
    const QStringList pedidos = distintos(codigosLineas);
    if (pedidos.isEmpty())
        return r;
    // each line finds its product as the server compares codes (the column's collation), never by a
    // folding of our own
    QVariantList valores;
    const QString cuales = CualesIguales(QStringLiteral("cod_producto"), pedidos.size(), &valores, pedidos);
    for (const QString &c : pedidos)
        valores << c;
    QHash<QString, QPair<int, QString>> producto; // code asked for: type and the code as stored
    QStringList compuestos;
    for (Recordset p = ConsultarEn(con,
                                   QStringLiteral("SELECT cod_producto, id_tipoproducto, %1 AS cuales FROM productos "
                                                  "WHERE cod_producto IN (%2)")
                                       .arg(cuales, conexiones::signos(pedidos.size())),
                                   valores);
         !p.eof(); p.MoveNext()) {
        const int tipo = int(p.entero(QStringLiteral("id_tipoproducto")));
        const QString guardado = p.texto(QStringLiteral("cod_producto"));
        for (int i : posiciones(p.texto(QStringLiteral("cuales"))))
            producto.insert(pedidos.at(i), {tipo, guardado});
        if (tipo == codigos::tipoProducto::Compuesto && !compuestos.contains(guardado))
            compuestos << guardado;
    }
    const QHash<QString, QVector<Componente>> componentes = ComponentesDe(compuestos, con);
    for (const Movimiento &l : lineas) {
        const auto p = producto.constFind(l.codigo);
        if (p != producto.constEnd())
            r += MovimientosDe(p->first, l.codigo, l.cantidad, l.unidades, componentes.value(p->second));
    }
    return r;
}

void Mover(const QVector<Movimiento> &movimientos, Sentido sentido, const QString &con)
{
    const auto [texto, valores] = SentenciaMover(movimientos, sentido);
    if (!texto.isEmpty())
        EjecutarEn(con, texto, valores);
}

QPair<QString, QVariantList> SentenciaMover(const QVector<Movimiento> &movimientos, Sentido sentido)
{
    struct Suma {
        QString codigo;
        double cantidad = 0;
        double unidades = 0;
        bool conUnidades = false;
    };
    // One sum a code as written (trailing blanks aside, which the server ignores too). Codes are never
    // folded here: the statement's terms are compared by the server, which adds up every spelling it
    // takes as one row's code and keeps apart what its collation keeps apart ("ß1" and "SS1").
    std::map<QString, Suma> porProducto;
    for (const Movimiento &m : movimientos) {
        Suma &s = porProducto[SinBlancosFinales(m.codigo)];
        if (s.codigo.isEmpty())
            s.codigo = m.codigo;
        s.cantidad += m.cantidad;
        s.unidades += m.unidades;
        s.conUnidades = s.conUnidades || m.conUnidades;
    }
    if (porProducto.empty())
        return {};
    // cantidad = cantidad - (IF(cod_producto = ?, ?, 0) + ...), und_ind likewise where a product counts
    // its units. Every term whose code the server finds equal adds up: codes the client keeps apart but
    // the server's collation takes as one ("CAFÉ" and "CAFE") still move one row by both quantities,
    // where a CASE would stop at the first. The IN list walks the unique code index, so rows are locked in
    // code order.
    const QString signo = sentido == Sentido::Salida ? QStringLiteral(" - ") : QStringLiteral(" + ");
    QStringList cantidades, unidades;
    QVariantList valoresCantidad, valoresUnidades, codigos;
    for (const auto &[clave, s] : porProducto) {
        cantidades << QStringLiteral("IF(cod_producto = ?, ?, 0)");
        valoresCantidad << s.codigo << s.cantidad;
        if (s.conUnidades) {
            unidades << QStringLiteral("IF(cod_producto = ?, ?, 0)");
            valoresUnidades << s.codigo << s.unidades;
        }
        codigos << s.codigo;
    }
    QString texto = QStringLiteral("UPDATE productos SET cantidad = cantidad") + signo + u'(' + cantidades.join(u'+') + u')';
    QVariantList valores = valoresCantidad;
    if (!unidades.isEmpty()) {
        texto += QStringLiteral(", und_ind = und_ind") + signo + u'(' + unidades.join(u'+') + u')';
        valores += valoresUnidades;
    }
    texto += QStringLiteral(" WHERE cod_producto IN (") + conexiones::signos(codigos.size()) + u')';
    return {texto, valores + codigos};
}
namespace {
void moverCatalogo(const QVector<Recepcion> &lineas, Catalogo catalogo, bool entrada, const QString &con)
{
    struct Suma {
        QString codigo;
        double cantidad = 0;
        double costo = 0;
    };
    // one sum a code as written; the server adds up the spellings it takes as one item's (see Mover)
    std::map<QString, Suma> porArticulo;
    for (const Recepcion &l : lineas) {
        Suma &s = porArticulo[SinBlancosFinales(l.codigo)];
        if (s.codigo.isEmpty())
            s.codigo = l.codigo;
        s.cantidad += l.cantidad;
        s.costo = l.costo;
    }
    if (porArticulo.empty())
        return;
    const bool materia = catalogo == Catalogo::MateriaPrima;
    const QString clave = materia ? QStringLiteral("cod_productof") : QStringLiteral("cod_producto");
    // quantities as sums, as Mover does, so that spellings the server takes as one code all count
    QStringList cantidades;
    QString costos = QStringLiteral("CASE ") + clave;
    QVariantList valoresCantidad, valoresCosto, codigos;
    for (const auto &[k, s] : porArticulo) {
        cantidades << QStringLiteral("IF(%1 = ?, ?, 0)").arg(clave);
        valoresCantidad << s.codigo << s.cantidad;
        costos += QStringLiteral(" WHEN ? THEN ?");
        valoresCosto << s.codigo << s.costo;
        codigos << s.codigo;
    }
    const QString tabla = materia ? QStringLiteral("productos_fabrica") : QStringLiteral("productos");
    QString texto = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET cantidad = cantidad")
        + (entrada ? QStringLiteral(" + (") : QStringLiteral(" - (")) + cantidades.join(u'+') + u')';
    QVariantList valores = valoresCantidad;
    if (entrada) {
        texto += QStringLiteral(", costo = ") + costos + QStringLiteral(" END");
        valores += valoresCosto;
    }
    const QString lista = conexiones::signos(codigos.size());
    // A final product's code is unique: the IN list walks its index, rows locked in code order as Mover
    // does. A raw material's code is not: only the first row of each code (the lowest id) moves.
    texto += materia ? QStringLiteral(" WHERE id_productof IN (SELECT MIN(id_productof) FROM productos_fabrica "
                                      "WHERE cod_productof IN (%1) GROUP BY cod_productof)")
                           .arg(lista)
                     : QStringLiteral(" WHERE cod_producto IN (%1)").arg(lista);
    EjecutarEn(con, texto, valores + codigos);
}
}

void Recibir(const QVector<Recepcion> &lineas, Catalogo catalogo, const QString &con)
{
    moverCatalogo(lineas, catalogo, true, con);
}

void Devolver(const QVector<Recepcion> &lineas, Catalogo catalogo, const QString &con)
{
    moverCatalogo(lineas, catalogo, false, con);
}
} // namespace existencias
