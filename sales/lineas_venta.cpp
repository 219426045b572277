/*
 * Keeps the lines of a shop window's open sale in `temp_venta` and offers that sale to the rest of
 * the program through `AlmacenTienda`. The free functions write, step, read and clear rows by user
 * and session. The class asks the window for that pair on each call and hands it to them, so it
 * stores no lines itself. To complete a sale, `tomar` reads lines and payments, and the `cerrar`
 * it returns deletes them later.
 */
#include "sales/lineas_venta.h"
#include "documentos/venta_abierta.h"
#include "core/dinero.h"
#include "core/datos/conexiones.h"
#include "documentos/pagos.h"
#include "documentos/totales.h"

namespace lineas_venta {

// With an `idLinea`, the UPDATE is tried first and `precio` and `subtotal` go unused: 3 more on a
// line of 2 stored at 10.00 gives 5 and 50.00, whatever price was passed. They count only when a
// row is inserted.
qint64 Escribir(const Venta &v, qint64 idLinea, const QString &codigo, double cantidad, double precio, double subtotal,
                int nuFactura, const EscrituraAparte &aparte)
{
    const auto enviar = [&aparte](const conexiones::EscrituraConClave &e) {
        return aparte ? aparte(e) : conexiones::escribirConClave(QString::fromLatin1(conexiones::cnLocal), e);
    };
    // each write carries its own key: a line lost on the way to the server is looked up, never doubled
    const QString clave = conexiones::nuevaClave();
    const QString buscar = QStringLiteral("SELECT id_tempventa FROM temp_venta WHERE clave_escritura = ?");
    // The null-safe `<=>` lets a line whose key is NULL be updated; a plain `<>` would yield NULL
    // and skip it.
    if (idLinea > 0) {
        // assignments run left to right: the subtotal takes the new quantity and the stored price; a
        // line that took this key already took this quantity
        const Recordset r = enviar(
            {QStringLiteral("UPDATE temp_venta SET cantidad = cantidad + ?, subtotal = cantidad * precio, clave_escritura = ? "
                            "WHERE id_tempventa = ? AND id_usuario = ? AND sesion = ? AND NOT clave_escritura <=> ?"),
             {cantidad, clave, idLinea, v.idUsuario, v.sesion, clave},
             buscar,
             {clave}});
        // No row changed and none found under the key means the line has left the sale, so the
        // quantity goes in as a new line below.
        if (r.filasAfectadas() > 0 || !r.eof())
            return idLinea;
    }
    // the new line's key comes back with the INSERT itself: no second trip for it
    return enviar(
               {QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, "
                               "subtotal, sesion, clave_escritura) VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id_tempventa"),
                {codigo, cantidad, v.idUsuario, nuFactura, precio, subtotal, v.sesion, clave},
                buscar,
                {clave}})
        .entero(QStringLiteral("id_tempventa"));
}

namespace {
Recordset linea(const Venta &v, qint64 id)
{
    return Consultar(QStringLiteral("SELECT cantidad FROM temp_venta WHERE id_tempventa = ? AND id_usuario = ? AND sesion = ?"),
                     {id, v.idUsuario, v.sesion});
}
}

// The sum is done in SQL on the stored row, not on the quantity read before: 2 at 4.50 becomes 3
// and 13.50.
bool SumarUnidad(const Venta &v, qint64 id)
{
    if (linea(v, id).eof())
        return false;
    Ejecutar(QStringLiteral("UPDATE temp_venta SET cantidad = cantidad + 1, subtotal = cantidad * precio "
                            "WHERE id_tempventa = ? AND id_usuario = ? AND sesion = ?"),
             {id, v.idUsuario, v.sesion});
    // Still false if the line vanished between the check and the update.
    return FilasAfectadas() > 0;
}

bool RestarUnidad(const Venta &v, qint64 id)
{
    const Recordset l = linea(v, id);
    if (l.eof())
        return false;
    // Quantities may be fractional: 1.5 drops to 0.5 and stays, and the next press deletes the
    // line, so none reaches zero or below.
    if (l.numero(QStringLiteral("cantidad")) > 1)
        Ejecutar(QStringLiteral("UPDATE temp_venta SET cantidad = cantidad - 1, subtotal = cantidad * precio "
                                "WHERE id_tempventa = ? AND id_usuario = ? AND sesion = ?"),
                 {id, v.idUsuario, v.sesion});
    else
        Ejecutar(QStringLiteral("DELETE FROM temp_venta WHERE id_tempventa = ? AND id_usuario = ? AND sesion = ? LIMIT 1"),
                 {id, v.idUsuario, v.sesion});
    // Counts the rows of whichever statement ran, so no other statement may come between.
    return FilasAfectadas() > 0;
}

// The number in `nu_factura` is not filtered on: every row of the user and session belongs to the
// sale.
QVector<LineaVenta> Leer(const Venta &v, const QString &con)
{
    QVector<LineaVenta> lineas;
    for (Recordset r = ConsultarEn(con,
                                   QStringLiteral("SELECT t.id_tempventa, t.precio, t.cantidad, p.exento, p.id_tipoproducto, "
                                                  "p.descripcion, p.cod_producto, p.garantia, p.nombre_producto, u.unidad "
                                                  "FROM temp_venta t JOIN productos p ON t.id_producto = p.cod_producto "
                                                  "LEFT JOIN tipo_unidad u ON u.cod_tipounidad = p.cod_tipounidad "
                                                  "WHERE t.id_usuario = ? AND t.sesion = ? ORDER BY t.id_tempventa"),
                                   {v.idUsuario, v.sesion});
         !r.eof(); r.MoveNext())
        lineas.append(LineaDeFila(r));
    return lineas;
}

void Borrar(const Venta &v, const QString &con) { VaciarVentaAbierta(v.idUsuario, v.sesion, con); }

QVector<LineaVenta> AlmacenTienda::leer(int) const { return Leer(m_clave()); }

qint64 AlmacenTienda::escribir(const LineaVenta &l, qint64 sobre, int numero)
{
    return Escribir(m_clave(), sobre, l.codigo, l.cantidad, l.precio, l.cantidad * l.precio, numero);
}

// The sale's key and the line's values are copied now, so the returned function needs neither this
// object nor `l`, and still writes to the same sale if the window has since moved to another
// session.
std::function<qint64(const EscrituraAparte &)> AlmacenTienda::escrituraAparte(const LineaVenta &l, qint64 sobre, int numero) const
{
    return [v = m_clave(), sobre, codigo = l.codigo, cantidad = l.cantidad, precio = l.precio, numero](const EscrituraAparte &c) {
        return Escribir(v, sobre, codigo, cantidad, precio, cantidad * precio, numero, c);
    };
}

pagos::VentaEnCobro AlmacenTienda::cobro(int numero) const
{
    const Venta v = m_clave();
    return {v.idUsuario, v.sesion, numero, m_notaCargada()};
}

// Deletes nothing itself. `cerrar` holds a copy of the key read here, so it clears the sale whose
// lines were taken even if the window's session changes before it runs, on the connection its
// caller passes.
AlmacenVenta::Cuenta AlmacenTienda::tomar(int numero, const QString &con) const
{
    Cuenta c;
    const Venta v = m_clave();
    c.lineas = Leer(v, con);
    c.pagos = pagos::PagosDeSesion(cobro(numero), con);
    c.cerrar = [v](const QString &conexion) { Borrar(v, conexion); };
    return c;
}
}
