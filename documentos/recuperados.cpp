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
} // namespace recuperados
