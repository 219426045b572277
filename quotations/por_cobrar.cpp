/*
 * Writes a quotation's lines flat into facturasporcobrar, one row per line, and proposes the next
 * number of that invoice series. The lines come from temp_venta under the quotation session,
 * joined to their products. They are read once and walked twice, first to add up the taxed and
 * exempt amounts and then to insert, because each row repeats the totals of the whole invoice.
 */
#include "quotations/por_cobrar.h"

#include "core/configuracion.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "documentos/contadores.h"
#include "documentos/totales.h"
#include "quotations/cotizacion.h"

namespace por_cobrar {

int NumeroPropuesto(const QString &con) { return contadores::Propuesto(contadores::Serie::FacturaPorCobrar, con); }

void CopiarLineas(const QString &con, const QString &idUsuario, int numero, const QString &cedula, const Cliente &cliente)
{
    const DatosConfiguracion config = LeerConfiguracion(con);
    // The join drops a line whose product is gone from productos, so it enters neither the totals
    // nor the copy.
    Recordset l = ConsultarEn(con,
                              QStringLiteral("SELECT t.precio, t.cantidad, t.subtotal, p.cod_producto, p.descripcion, "
                                             "p.nombre_producto, p.exento, p.garantia, p.costo, p.cod_categoria "
                                             "FROM temp_venta t JOIN productos p ON p.id_producto = t.id_producto "
                                             "WHERE t.id_usuario = ? AND t.sesion = ? ORDER BY t.id_tempventa"),
                              {idUsuario, cotizacion::kSesionCotizacion});
    // every copy carries the figures the quotation showed
    double gravada = 0, exenta = 0;
    for (; !l.eof(); l.MoveNext())
        (dinero::Gravado(l.texto(QStringLiteral("exento"))) ? gravada : exenta) += l.numero(QStringLiteral("subtotal"));
    const totales::Totales suma = totales::Calcular(gravada, exenta, config.porIva, config.tasa);
    // The first pass left the cursor past the end, so it goes back to the first row. The totals
    // have to be complete before the first insert.
    for (l.MoveFirst(); !l.eof(); l.MoveNext()) {
        const double subtotal = l.numero(QStringLiteral("subtotal"));
        const bool gravado = dinero::Gravado(l.texto(QStringLiteral("exento")));
        // The 21 values bind by position; modo_pago, cheque, numero_cheque and banco are literals
        // and take none. At porIva 16.5 a taxed subtotal of 100 stores iva 17 (rounded), iva_ind
        // "16.5", base 100 and exento 0, while an exempt one stores iva 0, iva_ind "0", base 0 and
        // exento 100.
        EjecutarEn(
            con,
            QStringLiteral("INSERT INTO facturasporcobrar (nu_factura, nombre, direccion, telefono, cedula, precio, "
                           "cod_producto, descripcion, nombre_producto, modo_pago, iva, cantidad, subtotal, garantia, "
                           "costo, cheque, numero_cheque, banco, categoria, iva_final, sub_final, iva_ind, iva_ind2, "
                           "exento, base) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, '', 0, '', ?, ?, ?, ?, ?, ?, ?)"),
            {numero,
             cliente.nombre.left(50),
             cliente.direccion.left(255),
             cliente.telefonos.left(50),
             cedula.left(20),
             l.numero(QStringLiteral("precio")),
             l.texto(QStringLiteral("cod_producto")),
             l.texto(QStringLiteral("descripcion")),
             l.texto(QStringLiteral("nombre_producto")),
             gravado ? qRound(config.porIva) : 0,
             l.numero(QStringLiteral("cantidad")),
             subtotal,
             l.texto(QStringLiteral("garantia")),
             l.numero(QStringLiteral("costo")),
             l.texto(QStringLiteral("cod_categoria")),
             suma.iva,
             suma.subtotal,
             gravado ? QString::number(config.porIva) : QStringLiteral("0"),
             gravado ? dinero::Local(subtotal).Iva(config.porIva).valor() : 0.0,
             gravado ? 0.0 : subtotal,
             gravado ? subtotal : 0.0});
    }
}
} // namespace por_cobrar
