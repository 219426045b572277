/*
 * Decides whether a typed discount is allowed, finds the percent a sale's quantity earns, and
 * rewrites the prices of an open sale. CantidadTotal gives the figure PorcentajeDeTramo takes, and
 * a percent goes to AplicarATodas as its value. The checks touch no data; AplicarATodas works out
 * every new price before it writes the first one.
 */
#include "sales/descuentos_venta.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"

namespace descuentos_venta {

Revision Revisar(double valor, const QString &nivelUsuario, double maximo)
{
    // Tested before the user level, so a line without a discount passes for everyone. The negated
    // form also catches NaN.
    if (!(valor > 0))
        return Revision::SinDescuento;
    if (nivelUsuario != codigos::nivel::Administrador)
        return Revision::SoloAdministrador;
    // the limit is on the number typed, whether it is a percent or an amount
    if (valor > maximo)
        return Revision::MayorAlPermitido;
    return Revision::Permitido;
}

std::optional<double> PorcentajeDeTramo(double q, const DatosConfiguracion &c)
{
    const int *desde = c.cantidadesDescuento;
    if (q < desde[0])
        return std::nullopt;
    if (q < desde[1])
        return c.porcentajesDescuento[0];
    if (q < desde[2])
        return c.porcentajesDescuento[1];
    return c.porcentajesDescuento[2];
}

std::optional<double> CantidadTotal(const lineas_venta::Venta &v)
{
    const Recordset r =
        Consultar(QStringLiteral("SELECT SUM(cantidad) AS descant FROM temp_venta WHERE id_usuario = ? AND sesion = ?"),
                  {v.idUsuario, v.sesion});
    const QVariant q = r.valor(QStringLiteral("descant"));
    // SUM over no rows still returns one row, holding NULL.
    if (q.isNull())
        return std::nullopt;
    return q.toDouble();
}

bool AplicarATodas(const lineas_venta::Venta &v, Forma forma, double valor)
{
    struct Nuevo {
        qint64 id;
        double precio;
    };
    QVector<Nuevo> nuevos;
    for (Recordset r = Consultar(QStringLiteral("SELECT id_tempventa, precio FROM temp_venta WHERE id_usuario = ? AND sesion = ? "
                                                "ORDER BY id_tempventa"),
                                 {v.idUsuario, v.sesion});
         !r.eof(); r.MoveNext()) {
        const double precio = r.numero(QStringLiteral("precio"));
        // A price of 10.00 becomes 8.50 with 15 percent, but -5.00 with an amount of 15, which
        // refuses the whole sale before the transaction opens.
        const double nuevo = Centimos(forma == Forma::Porcentaje ? precio * (100.0 - valor) / 100.0 : precio - valor);
        if (nuevo < 0)
            return false;
        nuevos.append({r.entero(QStringLiteral("id_tempventa")), nuevo});
    }
    // all lines or none
    Transaccion t;
    for (const Nuevo &n : nuevos)
        Ejecutar(QStringLiteral("UPDATE temp_venta SET precio = ?, subtotal = cantidad * ? "
                                "WHERE id_tempventa = ? AND id_usuario = ? AND sesion = ?"),
                 {n.precio, n.precio, n.id, v.idUsuario, v.sesion});
    t.confirmar();
    return true;
}
}
