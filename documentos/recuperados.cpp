#include "documentos/recuperados.h"

#include "core/codigos.h"
#include "core/datos/conexiones.h"

namespace recuperados {
namespace {
void exigir(qint64 filas)
{
    if (filas == 0)
        throw ErrorBD(kYaCerrado, kCodigoYaCerrado);
}
} // namespace

void Cerrar(const Marcas &m, const QString &con)
{
    if (m.nuPedidoCargado != 0)
        exigir(EjecutarEn(con,
                          QStringLiteral(
                              "UPDATE pedidos SET id_cobrado = ?, nu_factura = ? WHERE id_pedido = ? AND id_cobrado = ? LIMIT 1"),
                          {codigos::cobro::Facturado, m.facturaDeLaNota, m.nuPedidoCargado, codigos::cobro::Abierto})
                   .filasAfectadas());
    if (m.neCargada && m.nuNECargada > 0)
        exigir(EjecutarEn(
                   con,
                   QStringLiteral("UPDATE notasentrega SET id_cobrado = ?, nu_factura = ? WHERE numero = ? AND id_cobrado = ?"),
                   {codigos::cobro::Facturado, m.facturaDeLaNota, m.nuNECargada, codigos::cobro::Abierto})
                   .filasAfectadas());
    if (m.facturaPorCobrar && m.nuFacturaCargada > 0)
        exigir(
            EjecutarEn(con, QStringLiteral("DELETE FROM facturas_fpc WHERE nu_fpc = ?"), {m.nuFacturaCargada}).filasAfectadas());
}

std::optional<QString> Negativa(bool facturaEmitidaCargada, int numero, Documento documento)
{
    if (!facturaEmitidaCargada || documento == Documento::NotaCredito)
        return std::nullopt;
    return QString::fromUtf8("La factura Nº %1 se recuperó para imprimir su copia o hacerle una nota de crédito: no se "
                             "vuelve a facturar, ni como nota de entrega ni como recibo. Pulse \"Nueva Factura\" para "
                             "empezar otra venta.")
        .arg(numero);
}

Origen OrigenDe(const Marcas &m)
{
    if (m.neCargada && m.nuNECargada > 0)
        return {Origen::NotaEntrega, m.nuNECargada};
    if (m.nuPedidoCargado != 0)
        return {Origen::Pedido, m.nuPedidoCargado};
    if (m.facturaPorCobrar && m.nuFacturaCargada > 0)
        return {Origen::FacturaPorCobrar, m.nuFacturaCargada};
    return {};
}

Origen OrigenDeFactura(qint64 numero, const std::optional<QString> &idUsuario, const QString &con)
{
    QVariantList valores{numero};
    if (idUsuario)
        valores << *idUsuario;
    const Recordset f = ConsultarEn(con,
                                    QStringLiteral("SELECT origen, nu_origen, cedula FROM facturas WHERE nu_factura = ?")
                                        + (idUsuario ? QStringLiteral(" AND id_usuario = ?") : QString())
                                        + QStringLiteral(" ORDER BY id_factura DESC LIMIT 1"),
                                    valores);
    if (f.eof())
        return {};
    if (const int tipo = int(f.entero(QStringLiteral("origen"))); tipo != Origen::Ninguno)
        return {Origen::Tipo(tipo), f.entero(QStringLiteral("nu_origen"))};
    // the older links name the invoice by its number alone: the customer tells another's invoice apart
    const QVariantList enlace{numero, codigos::cobro::Facturado, f.texto(QStringLiteral("cedula"))};
    const Recordset nota = ConsultarEn(con,
                                       QStringLiteral("SELECT numero FROM notasentrega WHERE nu_factura = ? AND id_cobrado = ? "
                                                      "AND cedula = ? ORDER BY id_nef DESC LIMIT 1"),
                                       enlace);
    if (!nota.eof())
        return {Origen::NotaEntrega, nota.entero(QStringLiteral("numero"))};
    const Recordset pedido = ConsultarEn(con,
                                         QStringLiteral("SELECT id_pedido FROM pedidos WHERE nu_factura = ? AND id_cobrado = ? "
                                                        "AND cedula = ? ORDER BY id_pedido DESC LIMIT 1"),
                                         enlace);
    if (!pedido.eof())
        return {Origen::Pedido, pedido.entero(QStringLiteral("id_pedido"))};
    return {};
}

QString Nombre(const Origen &o)
{
    switch (o.tipo) {
    case Origen::NotaEntrega: return QString::fromUtf8("la nota de entrega Nº %1").arg(o.numero);
    case Origen::Pedido: return QString::fromUtf8("el pedido Nº %1").arg(o.numero);
    case Origen::FacturaPorCobrar: return QString::fromUtf8("la factura por cobrar Nº %1").arg(o.numero);
    case Origen::Ninguno: break;
    }
    return {};
}
} // namespace recuperados

namespace recuperados {
bool FilasPorClave(const QString &clave, const QString &tabla, const QString &con)
{
    // A head written since rows carried the key says so: its rows are those of its key, even when it has
    // none in this table. A head stored before: by the key when its rows here carry it (written together,
    // all or none), else the old way among the rows without one.
    return !clave.isEmpty()
        && ConsultarEn(con,
                       QStringLiteral("SELECT EXISTS (SELECT 1 FROM facturas WHERE clave = ? AND filas_con_clave = 1) OR "
                                      "EXISTS (SELECT 1 FROM notasentrega WHERE clave = ? AND filas_con_clave = 1) OR "
                                      "EXISTS (SELECT 1 FROM pedidos WHERE clave = ? AND filas_con_clave = 1) OR "
                                      "EXISTS (SELECT 1 FROM facturas_fpc WHERE clave = ? AND filas_con_clave = 1) OR "
                                      "EXISTS (SELECT 1 FROM %1 WHERE clave = ?) AS propias")
                           .arg(tabla),
                       {clave, clave, clave, clave, clave})
               .entero(QStringLiteral("propias"))
        != 0;
}

Lineas PorClave(const QString &clave, const QString &tabla, const QString &alias, const Lineas &comoAntes, const QString &con)
{
    if (FilasPorClave(clave, tabla, con))
        return {alias + QStringLiteral(".clave = ?"), {clave}, true};
    return {alias + QStringLiteral(".clave IS NULL AND ") + comoAntes.condicion, comoAntes.valores};
}

namespace {
// The head a note's, an order's or an invoice on credit's number names, as the collections and the
// deletion take it (the first of its number): its key, and whether its rows carry it.
struct Cabeza {
    QString clave;
    bool filasConClave = false;
};
Cabeza cabezaDe(const Origen &o, const QString &con)
{
    const QString sql = o.tipo == Origen::NotaEntrega
        ? QStringLiteral("SELECT clave, filas_con_clave FROM notasentrega WHERE numero = ? ORDER BY id_nef LIMIT 1")
        : o.tipo == Origen::Pedido ? QStringLiteral("SELECT clave, filas_con_clave FROM pedidos WHERE id_pedido = ?")
        : o.tipo == Origen::FacturaPorCobrar
        ? QStringLiteral("SELECT clave, filas_con_clave FROM facturas_fpc WHERE nu_fpc = ? ORDER BY id_factura_fpc LIMIT 1")
        : QString();
    if (sql.isEmpty())
        return {};
    const Recordset r = ConsultarEn(con, sql, {o.numero});
    if (r.eof())
        return {};
    return {r.texto(QStringLiteral("clave")), r.entero(QStringLiteral("filas_con_clave")) == 1};
}
} // namespace

QString ClaveDe(const Origen &o, const QString &con) { return cabezaDe(o, con).clave; }

QString ClaveDeSusFilas(const Origen &o, const QString &con)
{
    const Cabeza c = cabezaDe(o, con);
    return c.filasConClave ? c.clave : QString();
}

std::optional<Lineas> LineasDe(const Origen &o, const QString &con)
{
    switch (o.tipo) {
    case Origen::NotaEntrega:
        return PorClave(ClaveDe(o, con), QStringLiteral("ventas"), QStringLiteral("v"),
                        {QStringLiteral("v.nu_factura = ? AND v.id_tpv = ?"), {o.numero, codigos::documento::NotaEntrega}});
    case Origen::Pedido:
        // an order printed on a form or a ticket carries its number in nu_pedido as well
        return PorClave(ClaveDe(o, con), QStringLiteral("ventas"), QStringLiteral("v"),
                        {QStringLiteral("(v.nu_pedido = ? OR (v.nu_pedido = 0 AND v.nu_factura = ? AND v.tipo = ? AND "
                                        "v.id_tpv = ?))"),
                         {o.numero, o.numero, codigos::tipoVenta::Pedido, codigos::documento::Factura}});
    case Origen::FacturaPorCobrar: {
        // An invoice on credit still open, written since its lines (its annexes' too) carry its key: by
        // that key. One collected has no head left to name it, and one stored before has annexes' lines
        // under keys of their own: those of its number and kind (its number is never given again while
        // they remain).
        const Lineas comoAntes{QStringLiteral("v.nu_factura = ? AND v.id_tpv = ?"),
                               {o.numero, codigos::documento::FacturaPorCobrar}};
        const QString clave = ClaveDeSusFilas(o, con);
        return clave.isEmpty() ? comoAntes : PorClave(clave, QStringLiteral("ventas"), QStringLiteral("v"), comoAntes, con);
    }
    case Origen::Ninguno: break;
    }
    return std::nullopt;
}

std::optional<double> IvaCobrado(const Lineas &l, const QString &con)
{
    // one document is charged at one IVA: its first line that recorded it says which
    const Recordset r = ConsultarEn(con,
                                    QStringLiteral("SELECT v.por_iva FROM ventas v WHERE ") + l.condicion
                                        + QStringLiteral(" AND v.por_iva IS NOT NULL ORDER BY v.id_venta LIMIT 1"),
                                    l.valores);
    if (r.eof())
        return std::nullopt;
    return r.numero(QStringLiteral("por_iva"));
}
} // namespace recuperados
