#include "restaurant/lineas_mesa.h"
#include "restaurant/anulaciones.h"
#include "core/codigos.h"
#include "core/dinero.h"
#include "core/reloj.h"
#include "documentos/busqueda_productos.h"
#include "documentos/existencias.h"
#include "core/datos/conexiones.h"
#include "documentos/transacciones.h"
#include "restaurant/bloqueo_mesa.h"
#include "restaurant/mesas.h"

#include <QHash>

namespace lineas_mesa {
namespace {
// Lines of the table: the waiter, the table number and the hall, as every statement on a table names it.
const char *const kDeLaMesa = " WHERE t.id_usuario = ? AND t.nu_factura = ? AND t.id_sala = ?";
}

std::optional<LineaElegida> Linea(qint64 idLinea, int sala)
{
    const Recordset r = Consultar(QStringLiteral("SELECT t.cod_producto, p.id_tipoproducto FROM ventasmesas t "
                                                 "LEFT JOIN productos p ON p.cod_producto = t.cod_producto "
                                                 "WHERE t.id_tempventa = ? AND t.id_sala = ?"),
                                  {idLinea, sala});
    if (r.eof())
        return std::nullopt;
    return LineaElegida{r.texto(QStringLiteral("cod_producto")), int(r.entero(QStringLiteral("id_tipoproducto")))};
}

Recordset Componentes(qint64 idLinea)
{
    return Consultar(
        QStringLiteral("SELECT p.nombre_producto, c.cantidad FROM pc_mesas c "
                       "JOIN productos p ON p.cod_producto = c.cod_producto WHERE c.id_tempventa = ? ORDER BY c.id_pc"),
        {idLinea});
}

Recordset LineasCorteCuenta(const Mesa &m, const QString &cedula)
{
    Ejecutar(QStringLiteral("UPDATE ventasmesas SET cedula = ? WHERE id_usuario = ? AND nu_factura = ? AND id_sala = ?"),
             {cedula, m.idUsuario, m.numero, m.sala});
    return Consultar(QStringLiteral("SELECT t.cantidad, p.descripcion, t.precio FROM ventasmesas t "
                                    "JOIN productos p ON p.cod_producto = t.cod_producto "
                                    "WHERE t.id_usuario = ? AND t.nu_factura = ? AND t.id_sala = ? ORDER BY t.id_tempventa"),
                     {m.idUsuario, m.numero, m.sala});
}

qint64 AgregarPlato(const Mesa &m, const Plato &p, const QString &con, AlmacenVenta::Huella *lineas)
{
    conexiones::TrabajoEnUnaIda t;
    t.bloqueo = BloqueoMesa::Nombre(m.sala, m.numero);
    t.segundos = BloqueoMesa::kEspera;
    t.ocupado = BloqueoMesa::kOcupada;
    t.variables = {QStringLiteral("linea BIGINT")};
    // a composite's components come with the dish only together with the check that they still hold
    const bool recetaEnMano = p.tipo == codigos::tipoProducto::Compuesto && p.componentes && !p.huellaProducto.isEmpty();
    if (!p.huellaProducto.isEmpty())
        t.sentencias.append(busqueda_productos::SentenciaSigueIgual(
            p.codigo, p.huellaProducto, reloj::hoy(), recetaEnMano ? std::optional<QString>(p.receta) : std::nullopt));
    // the dish carries its own key: one lost on the way to the server is looked up, never served twice
    const QString clave = conexiones::nuevaClave();
    t.sentencias.append(
        {QStringLiteral("INSERT INTO ventasmesas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, "
                        "subtotal, id_sala, clave_escritura) VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?)"),
         {p.codigo, p.cantidad, m.idUsuario, m.numero, p.precio, p.cantidad * p.precio, m.sala, clave}});
    // the line just written, whatever other terminals add to the table meanwhile
    t.sentencias.append({QStringLiteral("SET linea = LAST_INSERT_ID()"), {}});
    // a table number the hall's map does not list still takes its lines
    t.sentencias.append({QStringLiteral("UPDATE mesas SET estatus = 1 WHERE numero = ? AND id_sala = ?"), {m.numero, m.sala}});

    QVector<existencias::Movimiento> moves;
    if (p.tipo == codigos::tipoProducto::Producto) {
        moves.append({p.codigo, p.cantidad, 0, false});
    } else if (p.tipo == codigos::tipoProducto::Compuesto) {
        // one level only: a component moves its own quantity whatever its type
        QStringList filas;
        QVariantList valores;
        for (const existencias::Componente &c : recetaEnMano ? *p.componentes : existencias::Componentes(p.codigo, con)) {
            const double cantidad = p.cantidad * c.cantidad;
            moves.append({c.codigo, cantidad, 0, false});
            filas << QStringLiteral("(?, ?, ?, ?, linea)");
            valores << cantidad << c.codigo << m.numero << m.sala;
        }
        if (!filas.isEmpty())
            t.sentencias.append({QStringLiteral("INSERT INTO pc_mesas (cantidad, cod_producto, mesa, sala, id_tempventa) VALUES ")
                                     + filas.join(QStringLiteral(", ")),
                                 valores});
    }
    if (const QPair<QString, QVariantList> mover = existencias::SentenciaMover(moves, existencias::Sentido::Salida);
        !mover.first.isEmpty())
        t.sentencias.append(mover);

    // the waiter's lines of the table, told with the same answer. Not joined to their products as the
    // window reads them, which took a quarter of a millisecond a dish: a line whose product was deleted
    // counts here, so a window that read the table after the deletion reads it again after each dish.
    t.resultado =
        QStringLiteral("SELECT linea AS id, COUNT(*) AS lineas, CAST(COALESCE(SUM(t.id_tempventa), 0) AS SIGNED) AS ids, "
                       "COALESCE(SUM(t.cantidad * t.precio), 0) AS importe FROM ventasmesas t")
        + QLatin1String(kDeLaMesa);
    t.valoresResultado = {m.idUsuario, m.numero, m.sala};
    // the same answer for a dish found stored by its key: the whole block was one transaction, so its
    // line stands for the stock and the table it took
    t.buscar = QStringLiteral(
        "SELECT k.id_tempventa AS id, COUNT(t.id_tempventa) AS lineas, "
        "CAST(COALESCE(SUM(t.id_tempventa), 0) AS SIGNED) AS ids, COALESCE(SUM(t.cantidad * t.precio), 0) AS importe "
        "FROM ventasmesas k LEFT JOIN ventasmesas t ON t.id_usuario = ? AND t.nu_factura = ? AND t.id_sala = ? "
        "WHERE k.clave_escritura = ? GROUP BY k.id_tempventa");
    t.valoresBuscar = {m.idUsuario, m.numero, m.sala, clave};
    const Recordset r = transacciones::ConReintentos([&] { return conexiones::ejecutarEnUnaIda(con, t); });
    if (lineas)
        *lineas = {r.entero(QStringLiteral("lineas")), r.entero(QStringLiteral("ids")), r.numero(QStringLiteral("importe"))};
    return r.entero(QStringLiteral("id"));
}

QVector<LineaVenta> LineasAgrupadas(const Mesa &m, const QString &con)
{
    QVector<LineaVenta> lineas;
    for (Recordset r = ConsultarEn(
             con,
             QStringLiteral("SELECT MIN(t.id_tempventa) AS id_tempventa, t.cod_producto, MIN(p.descripcion) AS descripcion, "
                            "MIN(p.nombre_producto) AS nombre_producto, MIN(p.exento) AS exento, MIN(p.garantia) AS garantia, "
                            "MIN(p.id_tipoproducto) AS id_tipoproducto, SUM(t.cantidad) AS cantidad, t.precio "
                            "FROM ventasmesas t JOIN productos p ON p.cod_producto = t.cod_producto")
                 + QLatin1String(kDeLaMesa)
                 + QStringLiteral(" GROUP BY t.cod_producto, t.precio ORDER BY t.cod_producto, MIN(t.id_tempventa)"),
             {m.idUsuario, m.numero, m.sala});
         !r.eof(); r.MoveNext())
        lineas.append(LineaDeFila(r));
    // a composite's components as its dishes took them (a component changed on the table included): the
    // document records what left the shelves, not the recipe as it stands
    QHash<QPair<QString, double>, QVector<existencias::Componente>> servidos;
    for (Recordset r =
             ConsultarEn(con,
                         QStringLiteral("SELECT t.cod_producto AS plato, t.precio, c.cod_producto, SUM(c.cantidad) AS cantidad "
                                        "FROM ventasmesas t JOIN pc_mesas c ON c.id_tempventa = t.id_tempventa")
                             + QLatin1String(kDeLaMesa)
                             + QStringLiteral(" GROUP BY t.cod_producto, t.precio, c.cod_producto ORDER BY MIN(c.id_pc)"),
                         {m.idUsuario, m.numero, m.sala});
         !r.eof(); r.MoveNext())
        servidos[{r.texto(QStringLiteral("plato")), r.numero(QStringLiteral("precio"))}].append(
            {r.texto(QStringLiteral("cod_producto")), r.numero(QStringLiteral("cantidad"))});
    for (LineaVenta &l : lineas) {
        const auto s = servidos.constFind({l.codigo, l.precio});
        if (l.tipo != codigos::tipoProducto::Compuesto || s == servidos.constEnd() || l.cantidad == 0)
            continue;
        QVector<existencias::Componente> porUnidad = *s;
        for (existencias::Componente &c : porUnidad)
            c.cantidad /= l.cantidad;
        l.componentes = porUnidad;
    }
    return lineas;
}

// ---- the table's open sale ----

AlmacenMesa::AlmacenMesa(QString idUsuario, int sala, int sesion)
    : m_usuario(std::move(idUsuario)), m_sala(sala), m_sesion(sesion)
{}

QVector<LineaVenta> AlmacenMesa::leer(int numero) const
{
    const Mesa m = mesa(numero);
    QVector<LineaVenta> lineas;
    for (Recordset r =
             Consultar(QStringLiteral("SELECT t.id_tempventa, t.cod_producto, p.descripcion, p.nombre_producto, p.exento, "
                                      "p.garantia, p.id_tipoproducto, t.cantidad, t.precio "
                                      "FROM ventasmesas t JOIN productos p ON p.cod_producto = t.cod_producto")
                           + QLatin1String(kDeLaMesa) + QStringLiteral(" ORDER BY t.id_tempventa"),
                       {m.idUsuario, m.numero, m.sala});
         !r.eof(); r.MoveNext())
        lineas.append(LineaDeFila(r));
    return lineas;
}

qint64 AlmacenMesa::escribir(const LineaVenta &l, qint64, int numero)
{
    m_huella.reset();
    Huella h;
    const qint64 id =
        AgregarPlato(mesa(numero), {l.codigo, l.cantidad, l.precio, l.tipo, l.huellaProducto, l.componentes, l.recetaProducto},
                     QString::fromLatin1(conexiones::cnLocal), &h);
    m_huella = h;
    return id;
}

pagos::VentaEnCobro AlmacenMesa::cobro(int numero) const
{
    pagos::VentaEnCobro v;
    v.idUsuario = m_usuario;
    v.sesion = m_sesion;
    v.numero = numero;
    v.sala = m_sala;
    // a payment taken for another table of the session never counts for this one
    v.igtfDelNumero = true;
    return v;
}

AlmacenVenta::Cuenta AlmacenMesa::tomar(int numero, const QString &con) const
{
    Cuenta c;
    // the window holds the table since Cobrar; the server counts this taking as a nested one
    c.retenida = std::make_shared<BloqueoMesa>(m_sala, numero, con);
    c.lineas = LineasAgrupadas(mesa(numero), con);
    // a second terminal pressing on a table the first one already closed finds nothing to bill
    if (c.lineas.isEmpty())
        throw ErrorBD(kMesaVacia, QStringLiteral("TQ"));
    const pagos::VentaEnCobro v = cobro(numero);
    c.pagos = pagos::PagosDelNumero(v, con);
    // the waiter's lines go with the document, and so do the payments it stored; another waiter's
    // lines stay for their own bill
    c.cerrar = [v, sala = m_sala](const QString &conexion) {
        mesas::CerrarCuenta(v.idUsuario, v.numero, sala, v.sesion, conexion);
    };
    // a credit note refused: the dishes ordered for it took their stock and were neither served nor given
    // back, so they leave the table with their stock
    c.siSeNiega = [v, sala = m_sala](const QString &conexion) {
        anulaciones::RetirarPlatosDe(v.idUsuario, v.numero, sala, conexion);
    };
    return c;
}
}
