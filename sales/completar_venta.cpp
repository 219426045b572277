#include "sales/completar_venta.h"

#include "core/codigos.h"
#include "core/dialogos.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "sales/cliente_venta.h"
#include "sales/contadores.h"
#include "sales/pagos.h"

#include <cmath>

namespace completar_venta {
namespace {
Recordset sql(const QString &con, const QString &texto, const QVariantList &valores = {})
{
    return conexiones::ejecutar(con, texto, valores, false);
}

struct Configuracion {
    int porcentajeIva = 0;
    double tasa = 0;
    bool igtf = false;
    QString serial;
    bool variasImpresoras = false;
    bool agregarNota = false;
};

Configuracion leerConfiguracion(const QString &con)
{
    Recordset r = sql(con, QStringLiteral("SELECT por_iva, valor_divisa, igtf, id_maquinafiscal, variasimpresoras, "
                                          "agregarnota FROM configuracion ORDER BY id LIMIT 1"));
    Configuracion c;
    if (r.eof())
        return c;
    // the percentage is a whole number, rounded half to even (the default rounding mode)
    c.porcentajeIva = int(std::nearbyint(r.numero(QStringLiteral("por_iva"))));
    c.tasa = r.numero(QStringLiteral("valor_divisa"));
    c.igtf = r.entero(QStringLiteral("igtf")) == 1;
    c.serial = r.texto(QStringLiteral("id_maquinafiscal"));
    c.variasImpresoras = r.entero(QStringLiteral("variasimpresoras")) == 1;
    c.agregarNota = r.entero(QStringLiteral("agregarnota")) == 1;
    return c;
}

// The open sale's lines. A line whose product, or whose product's unit, is gone is not part of the
// document.
Recordset lineas(const QString &con, const DatosCompletar &d)
{
    return sql(con,
               QStringLiteral("SELECT t.id_tempventa, t.precio, t.cantidad, p.exento, p.id_tipoproducto, p.descripcion, "
                              "p.cod_producto, p.garantia, p.nombre_producto, u.unidad "
                              "FROM temp_venta t JOIN productos p ON t.id_producto = p.cod_producto "
                              "JOIN tipo_unidad u ON u.cod_tipounidad = p.cod_tipounidad "
                              "WHERE t.id_usuario = ? AND t.sesion = ? ORDER BY t.id_tempventa"),
               {d.idUsuario, d.sesionVenta});
}

bool mueveStock(const DatosCompletar &d) { return d.retirarProducto && !d.facturaCargada && !d.neCargada; }

QString textoCantidad(double v) { return FormatoNumero(v, 3); }
} // namespace

DatosCompletar DatosCompletar::deLaSesion()
{
    const Sesion &s = sesion();
    DatosCompletar d;
    d.idUsuario = s.IdUsuario;
    d.tipoDocumentoUsuario = s.TipoDocumentoUsuario;
    d.puedeCobrar = s.PuedeCobrar;
    d.modoImpresion = s.ModoFiscalUsuario;
    d.turno = s.TurnoActual;
    d.fecha = reloj::hoy();
    d.fechaNotaCredito = reloj::hoy();
    return d;
}

QVector<Pregunta> PreguntasPendientes(const DatosCompletar &d, const QString &con)
{
    QVector<Pregunta> p;
    // the invoice a credit note returns goes to the fiscal printer's header, so only that mode asks
    if (d.notaCredito && d.modoImpresion == codigos::modoImpresion::Fiscal)
        p.append({Pregunta::FacturaADevolver, QStringLiteral("Ingrese el número de factura a devolver"), {}, 0});
    if (leerConfiguracion(con).agregarNota)
        p.append({Pregunta::Nota, QStringLiteral("Ingrese una nota si desea"), {}, 0});
    if (mueveStock(d)) {
        for (Recordset r = lineas(con, d); !r.eof(); r.MoveNext()) {
            if (r.entero(QStringLiteral("id_tipoproducto")) != codigos::tipoProducto::Otro)
                continue;
            p.append({Pregunta::Unidades, QStringLiteral("Ingrese la cantidad individual de este producto"),
                      r.texto(QStringLiteral("nombre_producto")) + u':' + textoCantidad(r.numero(QStringLiteral("cantidad")))
                          + u' ' + r.texto(QStringLiteral("unidad")),
                      int(r.entero(QStringLiteral("id_tempventa")))});
        }
    }
    return p;
}

std::optional<Respuestas> PreguntarCompletar(const DatosCompletar &d, const QString &con)
{
    Respuestas r;
    for (const Pregunta &p : PreguntasPendientes(d, con)) {
        const QString respuesta = dialogos::entrada(p.texto, p.titulo);
        switch (p.tipo) {
        case Pregunta::FacturaADevolver:
            r.facturaADevolver = int(LeerEntero(respuesta));
            if (r.facturaADevolver == 0) {
                dialogos::mensaje(QStringLiteral("Debe ingresar un número de factura valido"),
                                  QStringLiteral("Error de Datos"), dialogos::Icono::Error);
                return std::nullopt;
            }
            break;
        case Pregunta::Nota:
            r.nota = respuesta;
            break;
        case Pregunta::Unidades:
            r.unidades.insert(p.idLinea, LeerNumero(respuesta));
            break;
        }
    }
    return r;
}

DocumentoCompletado GuardarDocumento(const DatosCompletar &d, const Respuestas &respuestas, const QString &con)
{
    const Configuracion config = leerConfiguracion(con);
    const bool esFactura = d.tipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar;
    const bool nc = d.notaCredito;
    const bool escribePedido = !esFactura && !nc;
    const bool escribeLibro = esFactura && !nc && d.modoImpresion >= codigos::modoImpresion::Fiscal
        && d.modoImpresion <= codigos::modoImpresion::Tiquera;
    const bool escribeLineas = !nc && !d.facturaCargada && !d.neCargada;
    const bool moverStock = mueveStock(d);

    DocumentoCompletado doc;
    doc.tipo = nc ? DocumentoCompletado::NotaCredito : esFactura ? DocumentoCompletado::Factura : DocumentoCompletado::Pedido;
    doc.modoImpresion = d.modoImpresion;
    doc.tipoDocumentoUsuario = d.tipoDocumentoUsuario;
    doc.idUsuario = d.idUsuario;
    doc.fecha = d.fecha;
    doc.fechaNotaCredito = d.fechaNotaCredito;
    doc.facturaADevolver = respuestas.facturaADevolver;
    doc.cedula = pagos::CedulaDocumento(d.letraCedula, d.numeroCedula);
    doc.nombre = d.nombre;
    doc.direccion = d.direccion;
    doc.telefonos = d.telefonos;
    doc.modoPago = d.modoPago;
    doc.nota = respuestas.nota;
    doc.condicion = QStringLiteral("Contado");
    doc.serialImpresora = config.serial;
    doc.igtf = config.igtf;
    doc.tasa = config.tasa;
    doc.porcentajeIva = config.porcentajeIva;

    // Orders and the sales book number themselves from their own rows; the lock makes the next
    // completion wait until this one has committed (declared before the transaction, released after).
    std::optional<contadores::BloqueoNumeracion> bloqueo;
    if (escribePedido)
        bloqueo.emplace(contadores::SeriePedidos, con);
    else if (escribeLibro)
        bloqueo.emplace(contadores::SerieLibroVentas, con);

    Transaccion t(con);

    // The number first: its row lock queues competing completions before they touch shared stock rows.
    if (esFactura)
        doc.numero = contadores::TomarFactura(d.idUsuario, config.variasImpresoras, con);
    else if (escribePedido)
        doc.numero = contadores::SiguientePedido(con);
    else
        doc.numero = d.numeroMostrado;

    cliente_venta::GuardarClienteSiNuevo({doc.cedula, d.nombre, d.direccion, d.telefonos, QString()}, d.fecha, con);

    const QString signo = nc ? QStringLiteral("+") : QStringLiteral("-");
    const QString hora = reloj::hora().toString(QStringLiteral("HH:mm:ss"));
    const int tipoVenta = esFactura ? codigos::tipoVenta::Factura : codigos::tipoVenta::Pedido;
    // an order printed on a form or a ticket carries its number in nu_pedido as well
    const int nuPedido = escribePedido && (d.modoImpresion == codigos::modoImpresion::FormaLibre
                                           || d.modoImpresion == codigos::modoImpresion::Tiquera)
        ? doc.numero
        : 0;

    for (Recordset r = lineas(con, d); !r.eof(); r.MoveNext()) {
        LineaDocumento l;
        l.codigo = r.texto(QStringLiteral("cod_producto"));
        l.descripcion = r.texto(QStringLiteral("descripcion"));
        l.descripcionCatalogo = l.descripcion;
        l.producto = r.texto(QStringLiteral("nombre_producto"));
        l.unidad = r.texto(QStringLiteral("unidad"));
        l.exento = r.texto(QStringLiteral("exento"));
        l.garantia = r.texto(QStringLiteral("garantia"));
        l.tipo = int(r.entero(QStringLiteral("id_tipoproducto")));
        l.cantidad = r.numero(QStringLiteral("cantidad"));
        l.precio = r.numero(QStringLiteral("precio"));

        const double subtotal = l.cantidad * l.precio;
        doc.subtotal += subtotal;
        if (l.exento == QStringLiteral("NO")) {
            doc.iva += subtotal * doc.porcentajeIva / 100.0;
            doc.baseImponible += subtotal;
        } else {
            doc.exento += subtotal;
        }

        Recordset componentes;
        if (l.tipo == codigos::tipoProducto::Compuesto && (moverStock || escribeLineas))
            componentes = sql(con,
                              QStringLiteral("SELECT cod_producto, cantidad FROM productos_compuestos "
                                             "WHERE cod_producto_ma = ? ORDER BY id_pc"),
                              {l.codigo});

        if (moverStock) {
            // relative moves: another terminal's sale of the same product in between is never lost
            switch (l.tipo) {
            case codigos::tipoProducto::Producto:
                sql(con, QStringLiteral("UPDATE productos SET cantidad = cantidad %1 ? WHERE cod_producto = ? LIMIT 1").arg(signo),
                    {l.cantidad, l.codigo});
                break;
            case codigos::tipoProducto::Compuesto:
                for (componentes.MoveFirst(); !componentes.eof(); componentes.MoveNext())
                    sql(con,
                        QStringLiteral("UPDATE productos SET cantidad = cantidad %1 ? WHERE cod_producto = ? LIMIT 1").arg(signo),
                        {l.cantidad * componentes.numero(QStringLiteral("cantidad")),
                         componentes.texto(QStringLiteral("cod_producto"))});
                break;
            case codigos::tipoProducto::Otro:
                l.unidades = respuestas.unidades.value(int(r.entero(QStringLiteral("id_tempventa"))), 0.0);
                sql(con,
                    QStringLiteral("UPDATE productos SET cantidad = cantidad %1 ?, und_ind = und_ind %1 ? "
                                   "WHERE cod_producto = ? LIMIT 1")
                        .arg(signo),
                    {l.cantidad, l.unidades, l.codigo});
                l.descripcion = textoCantidad(l.unidades) + QStringLiteral(" UDS. de ") + l.descripcion + u' ';
                break;
            default:
                break;
            }
        }

        if (escribeLineas) {
            sql(con,
                QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, "
                               "montodivisa, nu_pedido, tipo, id_tpv, desci, turno) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {doc.cedula, l.codigo, l.cantidad, d.idUsuario, doc.numero, l.precio, d.fecha,
                 pagos::EnDivisas(l.precio, doc.tasa), nuPedido, tipoVenta, codigos::documento::Factura,
                 d.retirarProducto ? 1 : 0, d.turno});
            const QString insertarVp = QStringLiteral(
                "INSERT INTO ventas_productos (cod_producto, cantidad, id_usuario, nu_factura, fecha, turno, "
                "id_tipoproducto, hora, cod_productoma) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
            if (l.tipo == codigos::tipoProducto::Compuesto) {
                for (componentes.MoveFirst(); !componentes.eof(); componentes.MoveNext())
                    sql(con, insertarVp,
                        {componentes.texto(QStringLiteral("cod_producto")),
                         l.cantidad * componentes.numero(QStringLiteral("cantidad")), d.idUsuario, doc.numero, d.fecha,
                         d.turno, codigos::tipoProducto::Compuesto, hora, l.codigo});
            } else {
                sql(con, insertarVp,
                    {l.codigo, l.cantidad, d.idUsuario, doc.numero, d.fecha, d.turno, l.tipo, hora, l.codigo});
            }
        }
        doc.lineas.append(l);
    }
    doc.total = doc.subtotal + doc.iva;
    doc.totalDivisa = pagos::EnDivisas(doc.total, doc.tasa);

    if (!nc) {
        if (esFactura)
            sql(con,
                QStringLiteral("INSERT INTO facturas (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, "
                               "nu_factura) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {d.fecha, doc.cedula, doc.subtotal, doc.iva, doc.total, d.idUsuario, doc.totalDivisa, doc.numero});
        else
            sql(con,
                QStringLiteral("INSERT INTO pedidos (id_pedido, fecha, cedula, subtotal, iva, total, id_usuario, "
                               "montodivisa, id_cobrado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {doc.numero, d.fecha, doc.cedula, doc.subtotal, doc.iva, doc.total, d.idUsuario, doc.totalDivisa,
                 codigos::cobro::Abierto});
    }

    const bool escribePagos = d.puedeCobrar == 1 && !nc;
    QHash<int, std::optional<int>> bancoDelModo;
    for (Recordset p = sql(con,
                           QStringLiteral("SELECT t.monto, t.id_modopago, m.divisa, t.nu_referencia, t.id_banco, t.correo, "
                                          "t.envia FROM temp_pagos t JOIN modospagos m ON t.id_modopago = m.id_modopago "
                                          "WHERE t.id_usuario = ? AND t.sesion = ? ORDER BY t.id_pago"),
                           {d.idUsuario, d.sesionVenta});
         !p.eof(); p.MoveNext()) {
        PagoDocumento pago{int(p.entero(QStringLiteral("id_modopago"))), int(p.entero(QStringLiteral("divisa"))),
                           p.numero(QStringLiteral("monto"))};
        doc.pagos.append(pago);
        if (!escribePagos)
            continue;
        double monto = pago.monto;
        int banco = int(p.entero(QStringLiteral("id_banco")));
        if (pago.divisa == codigos::divisa::Extranjera) {
            monto = pagos::EnDivisas(monto, doc.tasa);
        } else {
            // money in local currency goes to the bank linked to its payment mode, when there is one
            if (!bancoDelModo.contains(pago.idModoPago)) {
                Recordset b = sql(con, QStringLiteral("SELECT id_banco FROM bancos WHERE id_modopago = ? ORDER BY id_banco LIMIT 1"),
                                  {pago.idModoPago});
                bancoDelModo.insert(pago.idModoPago,
                                    b.eof() ? std::nullopt : std::optional<int>(int(b.entero(QStringLiteral("id_banco")))));
            }
            banco = bancoDelModo.value(pago.idModoPago).value_or(banco);
            sql(con,
                QStringLiteral("INSERT INTO depositos (monto, fecha, id_banco, realizado, nu_factura) VALUES (?, ?, ?, ?, ?)"),
                {monto, d.fecha, banco, QStringLiteral("Factura"), doc.numero});
        }
        sql(con,
            QStringLiteral("INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, nu_referencia, "
                           "id_banco, correo, envia, tipo, turno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {doc.numero, monto, doc.cedula, d.idUsuario, pago.idModoPago, d.fecha, p.texto(QStringLiteral("nu_referencia")),
             banco, p.texto(QStringLiteral("correo")), p.texto(QStringLiteral("envia")), codigos::documentoPago::Factura,
             d.turno});
    }

    if (escribeLibro) {
        const QString numero = QString::number(doc.numero);
        sql(con,
            QStringLiteral("INSERT INTO libro_ventas (cedulapk, id_tipo_transaccion, fecha, nu_operacion, nu_factura, "
                           "nu_control, ventas_internas, monto, base_imponible, alicuota, impuesto_iva, mes) "
                           "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {doc.cedula, d.fecha, contadores::SiguienteOperacionLibro(d.fecha.year(), d.fecha.month(), con), numero,
             numero, doc.total, doc.total, doc.baseImponible, doc.porcentajeIva, doc.iva,
             d.fecha.toString(QStringLiteral("MM"))});
    }

    if (d.nuPedidoCargado != 0)
        sql(con, QStringLiteral("UPDATE pedidos SET id_cobrado = ? WHERE id_pedido = ? LIMIT 1"),
            {codigos::cobro::Facturado, d.nuPedidoCargado});
    if (d.neCargada && d.nuNECargada > 0)
        sql(con, QStringLiteral("UPDATE notasentrega SET id_cobrado = ? WHERE numero = ?"),
            {codigos::cobro::Facturado, d.nuNECargada});
    if (d.facturaCargada && d.nuFacturaCargada > 0)
        sql(con, QStringLiteral("DELETE FROM facturas_fpc WHERE nu_fpc = ?"), {d.nuFacturaCargada});

    // the open sale goes with the document, in the same transaction: both stay, or neither
    sql(con, QStringLiteral("DELETE FROM temp_venta WHERE id_usuario = ? AND sesion = ?"), {d.idUsuario, d.sesionVenta});
    sql(con, QStringLiteral("DELETE FROM temp_pagos WHERE id_usuario = ? AND sesion = ?"), {d.idUsuario, d.sesionVenta});

    t.confirmar();
    return doc;
}

std::optional<DocumentoCompletado> CompletarVenta(const DatosCompletar &d, const Respuestas &respuestas,
                                                  const QString &con)
{
    try {
        return GuardarDocumento(d, respuestas, con);
    } catch (const ErrorBD &e) {
        dialogos::mensaje(QStringLiteral("No se pudo guardar el documento: ") + e.mensaje(), {}, dialogos::Icono::Error);
        return std::nullopt;
    }
}
} // namespace completar_venta
