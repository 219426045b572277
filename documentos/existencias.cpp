#include "documentos/existencias.h"

#include "core/codigos.h"
#include "core/datos/conexiones.h"

#include <map>

namespace existencias {

QVector<Componente> Componentes(const QString &compuesto, const QString &con)
{
    QVector<Componente> r;
    for (Recordset c = conexiones::ejecutar(con,
                                            QStringLiteral("SELECT cod_producto, cantidad FROM productos_compuestos "
                                                           "WHERE cod_producto_ma = ? ORDER BY id_pc"),
                                            {compuesto}, false);
         !c.eof(); c.MoveNext())
        r.append({c.texto(QStringLiteral("cod_producto")), c.numero(QStringLiteral("cantidad"))});
    return r;
}

QString ClaveCodigo(const QString &codigo)
{
    qsizetype n = codigo.size();
    while (n > 0 && codigo.at(n - 1) == u' ')
        --n;
    return codigo.left(n).toUpper();
}

QHash<QString, QVector<Componente>> ComponentesDe(const QStringList &compuestos, const QString &con)
{
    QHash<QString, QVector<Componente>> r;
    if (compuestos.isEmpty())
        return r;
    QVariantList valores;
    for (const QString &c : compuestos)
        valores << c;
    for (Recordset c = conexiones::ejecutar(con,
                                            QStringLiteral("SELECT cod_producto_ma, cod_producto, cantidad FROM productos_compuestos "
                                                           "WHERE cod_producto_ma IN (%1) ORDER BY id_pc")
                                                .arg(conexiones::signos(compuestos.size())),
                                            valores, false);
         !c.eof(); c.MoveNext())
        r[ClaveCodigo(c.texto(QStringLiteral("cod_producto_ma")))].append(
            {c.texto(QStringLiteral("cod_producto")), c.numero(QStringLiteral("cantidad"))});
    return r;
}

QVector<Movimiento> MovimientosDe(int tipo, const QString &codigo, double cantidad, double unidades,
                                  const QVector<Componente> &componentes)
{
    switch (tipo) {
    case codigos::tipoProducto::Producto:
        return {{codigo, cantidad, 0, false}};
    case codigos::tipoProducto::Compuesto: {
        QVector<Movimiento> r;
        for (const Componente &c : componentes)
            r.append({c.codigo, cantidad * c.cantidad, 0, false});
        return r;
    }
    case codigos::tipoProducto::Otro:
        return {{codigo, cantidad, unidades, true}};
    default:
        return {};
    }
}

QVector<Movimiento> MovimientosDeLineas(const QVector<Movimiento> &lineas, const QString &con)
{
    QVector<Movimiento> r;
    if (lineas.isEmpty())
        return r;
    QVariantList valores;
    for (const Movimiento &l : lineas)
        valores << l.codigo;
    QHash<QString, int> tipos;
    QStringList compuestos;
    for (Recordset p = conexiones::ejecutar(con,
                                            QStringLiteral("SELECT cod_producto, id_tipoproducto FROM productos "
                                                           "WHERE cod_producto IN (%1)")
                                                .arg(conexiones::signos(valores.size())),
                                            valores, false);
         !p.eof(); p.MoveNext()) {
        const int tipo = int(p.entero(QStringLiteral("id_tipoproducto")));
        tipos.insert(ClaveCodigo(p.texto(QStringLiteral("cod_producto"))), tipo);
        if (tipo == codigos::tipoProducto::Compuesto)
            compuestos << p.texto(QStringLiteral("cod_producto"));
    }
    const QHash<QString, QVector<Componente>> componentes = ComponentesDe(compuestos, con);
    for (const Movimiento &l : lineas) {
        const QString clave = ClaveCodigo(l.codigo);
        const auto tipo = tipos.constFind(clave);
        if (tipo != tipos.constEnd())
            r += MovimientosDe(*tipo, l.codigo, l.cantidad, l.unidades, componentes.value(clave));
    }
    return r;
}

void Mover(const QVector<Movimiento> &movimientos, Sentido sentido, const QString &con)
{
    const auto [texto, valores] = SentenciaMover(movimientos, sentido);
    if (!texto.isEmpty())
        conexiones::ejecutar(con, texto, valores, false);
}

QPair<QString, QVariantList> SentenciaMover(const QVector<Movimiento> &movimientos, Sentido sentido)
{
    struct Suma {
        QString codigo;
        double cantidad = 0;
        double unidades = 0;
        bool conUnidades = false;
    };
    // one sum a row, however a component's code is spelt
    std::map<QString, Suma> porProducto;
    for (const Movimiento &m : movimientos) {
        Suma &s = porProducto[ClaveCodigo(m.codigo)];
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
    // one sum an item, however its code was typed on each line: the server finds one row for both
    std::map<QString, Suma> porArticulo;
    for (const Recepcion &l : lineas) {
        Suma &s = porArticulo[ClaveCodigo(l.codigo)];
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
    conexiones::ejecutar(con, texto, valores + codigos, false);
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
