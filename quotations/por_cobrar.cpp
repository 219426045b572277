#include "quotations/por_cobrar.h"

#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "documentos/clientes.h"
#include "documentos/contadores.h"
#include "documentos/existencias.h"
#include "core/datos/conexiones.h"
#include "documentos/totales.h"
#include "documentos/transacciones.h"
#include "quotations/cotizacion.h"

namespace por_cobrar {

int NumeroPropuesto(const QString &con) { return contadores::Propuesto(contadores::Serie::FacturaPorCobrar, con); }

Guardada Guardar(const Pedido &p, const QString &con)
{
    QString cedula = p.cedula;
    cedula.remove(u' ');
    cedula = cedula.toUpper();
    return transacciones::ConReintentos([&] {
        Guardada g;
        const DatosConfiguracion config = LeerConfiguracion(con);
        const clientes::BloqueoCliente bloqueoCliente(cedula, con);
        Transaccion t(con);
        clientes::GuardarClienteSiNuevo(bloqueoCliente, {cedula, p.nombre, p.direccion, p.telefonos, QString()}, p.fecha);

        Recordset l = ConsultarEn(con,
                                  QStringLiteral("SELECT t.precio, t.cantidad, t.subtotal, p.cod_producto, p.descripcion, "
                                                 "p.nombre_producto, p.exento, p.garantia, p.costo, p.cod_categoria, "
                                                 "p.id_tipoproducto FROM temp_venta t JOIN productos p ON p.id_producto = "
                                                 "t.id_producto WHERE t.id_usuario = ? AND t.sesion = ? ORDER BY t.id_tempventa"),
                                  {p.idUsuario, cotizacion::kSesionCotizacion});
        // the head carries the figures the quotation showed; every line carries them too
        double gravada = 0, exenta = 0;
        for (; !l.eof(); l.MoveNext())
            (dinero::Gravado(l.texto(QStringLiteral("exento"))) ? gravada : exenta) += l.numero(QStringLiteral("subtotal"));
        const totales::Totales suma = totales::Calcular(gravada, exenta, config.porIva, config.tasa);
        g.subtotal = suma.subtotal;
        g.iva = suma.iva;
        g.total = suma.total;
        g.nueva = p.anexar < 1;
        g.numero = g.nueva ? contadores::Tomar(contadores::Serie::FacturaPorCobrar, con) : p.anexar;

        QVector<existencias::Movimiento> movimientos;
        for (l.MoveFirst(); !l.eof(); l.MoveNext()) {
            const QString codigo = l.texto(QStringLiteral("cod_producto"));
            const double cantidad = l.numero(QStringLiteral("cantidad"));
            const double subtotal = l.numero(QStringLiteral("subtotal"));
            const bool gravado = dinero::Gravado(l.texto(QStringLiteral("exento")));
            EjecutarEn(con,
                       QStringLiteral(
                           "INSERT INTO facturasporcobrar (nu_factura, nombre, direccion, telefono, cedula, precio, "
                           "cod_producto, descripcion, nombre_producto, modo_pago, iva, cantidad, subtotal, garantia, "
                           "costo, cheque, numero_cheque, banco, categoria, iva_final, sub_final, iva_ind, iva_ind2, "
                           "exento, base) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, '', 0, '', ?, ?, ?, ?, ?, ?, ?)"),
                       {g.numero,
                        p.nombre.left(50),
                        p.direccion.left(255),
                        p.telefonos.left(50),
                        cedula.left(20),
                        l.numero(QStringLiteral("precio")),
                        codigo,
                        l.texto(QStringLiteral("descripcion")),
                        l.texto(QStringLiteral("nombre_producto")),
                        gravado ? qRound(config.porIva) : 0,
                        cantidad,
                        subtotal,
                        l.texto(QStringLiteral("garantia")),
                        l.numero(QStringLiteral("costo")),
                        l.texto(QStringLiteral("cod_categoria")),
                        g.iva,
                        g.subtotal,
                        gravado ? QString::number(config.porIva) : QStringLiteral("0"),
                        gravado ? Centimos(dinero::Iva(subtotal, config.porIva)) : 0.0,
                        gravado ? 0.0 : subtotal,
                        gravado ? subtotal : 0.0});
            const int tipo = int(l.entero(QStringLiteral("id_tipoproducto")));
            QVector<existencias::Componente> componentes;
            if (tipo == codigos::tipoProducto::Compuesto)
                componentes = existencias::Componentes(codigo, con);
            movimientos += existencias::MovimientosDe(tipo, codigo, cantidad, 0, componentes);
            ++g.lineas;
        }
        existencias::Mover(movimientos, existencias::Sentido::Salida, con);

        const double divisa = suma.totalDivisa.value_or(0.0);
        bool sumada = false;
        if (!g.nueva) {
            // the sums are added here, the local ones in cents: the server's sum of two doubles would store
            // binary noise
            const Recordset cabeza =
                EjecutarEn(con,
                           QStringLiteral("SELECT id_factura_fpc, subtotal, iva, total, totaldivisa FROM facturas_fpc "
                                          "WHERE nu_fpc = ? ORDER BY id_factura_fpc FOR UPDATE"),
                           {g.numero});
            for (int i = 0; i < cabeza.RecordCount(); ++i) {
                const auto previo = [&](const char *columna) { return cabeza.valorEn(i, QLatin1String(columna)).toDouble(); };
                EjecutarEn(con,
                           QStringLiteral("UPDATE facturas_fpc SET subtotal = ?, iva = ?, total = ?, totaldivisa = ? "
                                          "WHERE id_factura_fpc = ?"),
                           {Centimos(previo("subtotal") + g.subtotal), Centimos(previo("iva") + g.iva),
                            Centimos(previo("total") + g.total), previo("totaldivisa") + divisa,
                            cabeza.valorEn(i, QStringLiteral("id_factura_fpc"))});
                sumada = true;
            }
        }
        // a number nobody owes yet gets its head, as a new invoice would
        if (!sumada)
            EjecutarEn(
                con,
                QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {p.fecha, cedula.left(15), g.subtotal, g.iva, g.total, p.idUsuario, divisa, g.numero});
        cotizacion::Borrar(p.idUsuario, con);
        t.confirmar();
        return g;
    });
}

} // namespace por_cobrar
