#include "documentos/existencias.h"

#include "core/codigos.h"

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

void Mover(const QVector<Movimiento> &movimientos, Sentido sentido, const QString &con)
{
    struct Suma {
        double cantidad = 0;
        double unidades = 0;
        bool conUnidades = false;
    };
    // std::map keeps the codes in order: the order every document locks its rows in
    std::map<QString, Suma> porProducto;
    for (const Movimiento &m : movimientos) {
        Suma &s = porProducto[m.codigo];
        s.cantidad += m.cantidad;
        s.unidades += m.unidades;
        s.conUnidades = s.conUnidades || m.conUnidades;
    }
    const QString signo = sentido == Sentido::Salida ? QStringLiteral("-") : QStringLiteral("+");
    const QString soloCantidad =
        QStringLiteral("UPDATE productos SET cantidad = cantidad %1 ? WHERE cod_producto = ? LIMIT 1").arg(signo);
    const QString conUnidades =
        QStringLiteral("UPDATE productos SET cantidad = cantidad %1 ?, und_ind = und_ind %1 ? WHERE cod_producto = ? LIMIT 1")
            .arg(signo);
    for (const auto &[codigo, s] : porProducto) {
        if (s.conUnidades)
            conexiones::ejecutar(con, conUnidades, {s.cantidad, s.unidades, codigo}, false);
        else
            conexiones::ejecutar(con, soloCantidad, {s.cantidad, codigo}, false);
    }
}
namespace {
void moverCatalogo(const QVector<Recepcion> &lineas, Catalogo catalogo, bool entrada, const QString &con)
{
    struct Suma {
        double cantidad = 0;
        double costo = 0;
    };
    std::map<QString, Suma> porArticulo;
    for (const Recepcion &l : lineas) {
        Suma &s = porArticulo[l.codigo];
        s.cantidad += l.cantidad;
        s.costo = l.costo;
    }
    const bool materia = catalogo == Catalogo::MateriaPrima;
    const QString tabla = materia ? QStringLiteral("productos_fabrica") : QStringLiteral("productos");
    const QString clave = materia ? QStringLiteral("cod_productof") : QStringLiteral("cod_producto");
    const QString sql = entrada
        ? QStringLiteral("UPDATE %1 SET cantidad = cantidad + ?, costo = ? WHERE %2 = ? LIMIT 1").arg(tabla, clave)
        : QStringLiteral("UPDATE %1 SET cantidad = cantidad - ? WHERE %2 = ? LIMIT 1").arg(tabla, clave);
    for (const auto &[codigo, s] : porArticulo) {
        if (entrada)
            conexiones::ejecutar(con, sql, {s.cantidad, s.costo, codigo}, false);
        else
            conexiones::ejecutar(con, sql, {s.cantidad, codigo}, false);
    }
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
