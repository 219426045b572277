/*
 * Turns the open sale into an invoice on credit, either a new one or an addition to an existing
 * one. Completar calls Guardar, which fixes the document's key and repeats guardar under it;
 * guardar does all the database work in one transaction and reports through the result in `g`.
 * Header amounts are in foreign currency, while the sale lines are stored from the local price.
 * Completar then shows a refusal, or returns the closing data with a callback that passes the
 * document on.
 */
#include "sales/factura_por_cobrar.h"

#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "documentos/clave_documento.h"
#include "documentos/clientes.h"
#include "documentos/contadores.h"
#include "documentos/existencias.h"
#include "documentos/filas_ventas.h"
#include "core/datos/conexiones.h"
#include "documentos/transacciones.h"

#include <QVector>

namespace factura_por_cobrar {
namespace {

// One sale line with both prices: `precio` adds up to the header's debt, `precioLocal` feeds the
// row in `ventas`.
struct Linea {
    QString codigo;
    double cantidad = 0;
    double precio = 0; // foreign currency, net of IVA
    double precioLocal = 0; // as the sale holds it
    bool gravado = false;
};

// One attempt into `g`, which stands as written when the link drops at the COMMIT.
void guardar(const Datos &d, const clave_documento::Clave &clave, Guardado &g, const QString &con)
{
    // The totals below are accumulated with +=, so each attempt must start from zero.
    g = Guardado{};
    const QString filas = d.usuarioSesion.isEmpty() ? d.idUsuario : d.usuarioSesion;
    if (d.documentoRecuperado) {
        g.resultado = Resultado::DocumentoRecuperado;
        return;
    }
    g.cedula = clientes::CedulaDocumento(d.letra, d.numeroCedula);
    // Declared before the transaction, so it is released after it; GuardarClienteSiNuevo asks for
    // it below.
    const clientes::BloqueoCliente bloqueo(g.cedula, con);
    Transaccion t(con);
    const DatosConfiguracion config = LeerConfiguracion(con);
    // Checked before any line is read, since each price is converted with this rate.
    if (config.tasa <= 0) {
        g.resultado = Resultado::TasaInvalida;
        return;
    }

    QVector<Linea> lineas;
    for (Recordset r = ConsultarEn(con,
                                   QStringLiteral("SELECT t.precio, t.cantidad, t.id_producto, p.exento FROM temp_venta t "
                                                  "JOIN productos p ON t.id_producto = p.cod_producto "
                                                  "WHERE t.id_usuario = ? AND t.sesion = ? ORDER BY t.id_tempventa"),
                                   {filas, d.sesion});
         !r.eof(); r.MoveNext()) {
        // the amount owed is kept in foreign currency, as it is collected
        Linea l{r.texto(QStringLiteral("id_producto")), r.numero(QStringLiteral("cantidad")),
                dinero::ADivisa(r.numero(QStringLiteral("precio")), config.tasa).value_or(0.0),
                r.numero(QStringLiteral("precio")), dinero::Gravado(r.texto(QStringLiteral("exento")))};
        // Two units at 5.00 with a porIva of 16 add 10.00 to the subtotal and, if taxed, 1.60 to
        // the tax.
        const double monto = l.cantidad * l.precio;
        g.subtotal += monto;
        if (l.gravado)
            g.iva += monto * config.porIva / 100.0;
        lineas.append(l);
    }
    // Leaves before a number is taken, so an empty sale uses none. The result keeps its initial
    // value.
    if (lineas.isEmpty())
        return;
    g.total = g.subtotal + g.iva;

    if (d.anexar >= 1) {
        // added to what the header holds when this commits, whoever added before
        g.numero = d.anexar;
        if (EjecutarEn(con,
                       QStringLiteral("UPDATE facturas_fpc SET subtotal = subtotal + ?, iva = iva + ?, total = total + ?, "
                                      "totaldivisa = totaldivisa + ? WHERE nu_fpc = ?"),
                       {g.subtotal, g.iva, g.total, g.total, g.numero})
                .filasAfectadas()
            == 0) {
            g.resultado = Resultado::NoExisteAnexo;
            return;
        }
        // the stored header has its own key: this sale's is a row of its own
        clave_documento::Anotar(clave, g.numero, d.fecha, con);
    } else {
        // Taken inside the transaction, on its connection, so number and header are stored
        // together.
        g.numero = contadores::Tomar(contadores::Serie::FacturaPorCobrar, con);
        EjecutarEn(con,
                   QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, "
                                  "nu_fpc, clave) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {d.fecha, g.cedula, g.subtotal, g.iva, g.total, d.idUsuario, g.total, g.numero, clave.texto});
    }

    clientes::GuardarClienteSiNuevo(bloqueo, {g.cedula, d.nombre, d.direccion, d.telefonos, QString()}, d.fecha);

    // Collected while the lines are inserted, then applied in a single call as an outgoing
    // movement.
    QVector<existencias::Movimiento> movimientos;
    for (const Linea &l : std::as_const(lineas)) {
        // each line's own product gives its quantity, whatever its type
        movimientos.append({l.codigo, l.cantidad, 0, false});
        // its lines as every other document's: the debt in foreign currency is the header's
        const filas_ventas::Importes importes = filas_ventas::DeLinea(l.precioLocal, config.tasa);
        EjecutarEn(con,
                   QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, "
                                  "montodivisa, nu_pedido, tipo, id_tpv, desci, turno, por_iva) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 1, ?, ?)"),
                   {g.cedula, l.codigo, l.cantidad, d.idUsuario, g.numero, importes.precio, d.fecha, importes.montodivisa,
                    d.tipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar ? codigos::tipoVenta::Factura
                                                                                      : codigos::tipoVenta::Pedido,
                    codigos::documento::FacturaPorCobrar, d.turno, config.porIva});
    }
    existencias::Mover(movimientos, existencias::Sentido::Salida, con);

    // the sale goes with the document: a second press finds nothing to store
    EjecutarEn(con, QStringLiteral("DELETE FROM temp_venta WHERE id_usuario = ? AND sesion = ?"), {filas, d.sesion});
    EjecutarEn(con, QStringLiteral("DELETE FROM temp_pagos WHERE id_usuario = ? AND sesion = ?"), {filas, d.sesion});
    // Set before the commit: if the link drops there, `g` must already describe a stored document.
    g.resultado = Resultado::Guardada;
    t.confirmar();
}
} // namespace

// Reads the leading digits, ignoring outer spaces: "12-A" gives 12, while "A12" and an empty text
// give 0, which Guardar takes as a new invoice when it arrives in `anexar`.
int NumeroAnexo(const QString &texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    // Nine digits at most, so the value always fits an int.
    while (i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9' && i < 9)
        ++i;
    return i == 0 ? 0 : t.left(i).toInt();
}

Guardado Guardar(const Datos &d, const QString &con)
{
    // Made once, outside the retried block, so every attempt carries the same key. A key given by
    // the caller is kept.
    const clave_documento::Clave clave{d.anexar >= 1 ? clave_documento::Cabecera::AnexoPorCobrar
                                                     : clave_documento::Cabecera::FacturaPorCobrar,
                                       d.clave.isEmpty() ? conexiones::nuevaClave() : d.clave};
    return transacciones::ConReintentos([&] {
        // A fresh result for each attempt; the inner call fills it by reference.
        Guardado g;
        clave_documento::Guardar(clave, con, g, [&] { guardar(d, clave, g, con); });
        return g;
    });
}

std::optional<CierreVenta::Propio> Completar(const Datos &d, const std::function<void(const Guardado &)> &guardada)
{
    Guardado g;
    try {
        // Only the uncertain outcome is caught here; other exceptions go on to the caller.
        g = Guardar(d);
    } catch (const clave_documento::Incierto<Guardado> &e) {
        // The document may or may not be stored, so the closing data carries its key and the flag
        // set to true. The callback keeps its own copy of the document, because the exception is
        // gone by the time it runs.
        return CierreVenta::Propio{[guardada, doc = e.documento()] { guardada(doc); }, true, e.clave()};
    }
    // Shows the reason and yields the empty result, so each refusal below is a single return.
    const auto rehusar = [](const QString &texto) {
        dialogos::mensaje(texto, kTituloPorCobrar, dialogos::Icono::Error);
        return std::nullopt;
    };
    switch (g.resultado) {
    case Resultado::SinLineas: return rehusar(QStringLiteral("No hay productos en la venta"));
    case Resultado::TasaInvalida: return rehusar(dinero::kTasaInvalida);
    case Resultado::NoExisteAnexo: return rehusar(QStringLiteral("No existe la factura por cobrar"));
    case Resultado::DocumentoRecuperado: return rehusar(kDocumentoRecuperado);
    case Resultado::Guardada: break;
    }
    // `guardada` isn't called here: whoever receives the closing data runs it.
    return CierreVenta::Propio{[guardada, g] { guardada(g); }, false, {}};
}
} // namespace factura_por_cobrar
