#include "sales/recuperar_documentos.h"
#include "documentos/venta_abierta.h"
#include "core/redondeo_sql.h"

#include "core/regional.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "core/reportes/rpt_facturas.h"
#include "core/sesion.h"
#include "core/textos.h"
#include "documentos/clientes.h"
#include "documentos/cobros.h"
#include "documentos/deshacer.h"
#include "documentos/devoluciones.h"
#include "documentos/recuperados.h"
#include "documentos/totales.h"
#include "core/datos/conexiones.h"

#include <QVector>

namespace recuperar {
namespace {

const QString kNotas =
    QStringLiteral("SELECT numero, fecha AS FECHA, cedula, " TQ_SQL_CENTIMOS("subtotal") " AS SUBTOTAL, " TQ_SQL_CENTIMOS(
        "iva") " AS IVA, " TQ_SQL_CENTIMOS("total") " AS TOTAL FROM notasentrega WHERE id_cobrado = 0 AND ");

// A document's lines as the recall reads them.
struct Linea {
    QString codigo;
    double cantidad = 0;
    double precio = 0;
    QString cedula;
    bool retirado = false;
};

std::optional<Cliente> clienteDe(const QString &cedula, const QString &con)
{
    const std::optional<clientes::ClienteVenta> c = clientes::BuscarCliente(cedula, con);
    if (!c)
        return std::nullopt;
    return Cliente{c->cedula, c->nombre, c->direccion, c->tlfcasa};
}

void vaciarVenta(const Destino &d, const QString &con) { VaciarVentaAbierta(d.idUsuario, d.sesion, con); }

// The recalled lines become the window's work rows, in their order, each under its own customer id.
void agregarLineas(const Destino &d, const QVector<Linea> &lineas, const QString &con)
{
    QVariantList valores;
    for (const Linea &l : lineas)
        // temp_venta.cedula is narrower than a customer id may be: the completion names the customer anyway
        valores << l.cedula.left(15) << l.codigo << l.cantidad << d.idUsuario << d.nuPedidoCargado << l.precio
                << l.cantidad * l.precio << d.sesion;
    conexiones::insertarFilas(con,
                              QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, "
                                             "precio, subtotal, sesion)"),
                              8, valores);
}

QString tablaFacturas(ModoFactura m)
{
    return m == ModoFactura::PorCobrar ? QStringLiteral("facturas_fpc") : QStringLiteral("facturas");
}
QString numeroFacturas(ModoFactura m)
{
    return m == ModoFactura::PorCobrar ? QStringLiteral("nu_fpc") : QStringLiteral("nu_factura");
}
QString columnasFacturas(ModoFactura m)
{
    return QStringLiteral("SELECT %1, fecha AS FECHA, cedula, " TQ_SQL_CENTIMOS("subtotal") " AS SUBTOTAL, " TQ_SQL_CENTIMOS(
                              "iva") " AS IVA, " TQ_SQL_CENTIMOS("total") " AS TOTAL")
        .arg(numeroFacturas(m));
}

// An order's lines: the ventas rows carrying its number, each one as stored. An order printed on a
// form or a ticket carries its number in nu_pedido; the others only as an order line's nu_factura.
// The lines of a recalled document, in their order, through the one condition that finds them.
Recordset lineasDe(const recuperados::Origen &origen, const QString &columnas, const QString &con)
{
    const recuperados::Lineas l = *recuperados::LineasDe(origen, con);
    return ConsultarEn(con, QStringLiteral("SELECT %1 FROM ventas v WHERE %2 ORDER BY v.id_venta").arg(columnas, l.condicion),
                       l.valores);
}

Recordset lineasPedido(int numero, const QString &con)
{
    return lineasDe({recuperados::Origen::Pedido, numero}, QStringLiteral("cod_producto, cantidad, precio, desci"), con);
}

const QString kPedidos =
    QStringLiteral("SELECT p.id_pedido, c.nombre, " TQ_SQL_CENTIMOS("p.subtotal") " AS SUBTOTAL, " TQ_SQL_CENTIMOS(
        "p.iva") " AS IVA, " TQ_SQL_CENTIMOS("p.total") " AS TOTAL FROM pedidos p JOIN clientes c ON c.cedulapk = p.cedula "
                                                        "WHERE p.id_cobrado = 0");
} // namespace

// ---- delivery notes ----

Recordset ListaNotas(const QString &con)
{
    return EjecutarEn(
        con,
        QStringLiteral(
            "SELECT n.numero, n.fecha AS FECHA, n.cedula, " TQ_SQL_CENTIMOS("n.subtotal") " AS SUBTOTAL, " TQ_SQL_CENTIMOS(
                "n.iva") " AS IVA, " TQ_SQL_CENTIMOS("n.total") " AS TOTAL, u.nombre_usuario AS Vendedor, "
                                                                "n.abono AS ABONO FROM notasentrega n JOIN usuarios u ON "
                                                                "u.id_usuario = n.id_usuario "
                                                                "WHERE n.id_cobrado = 0 ORDER BY n.numero DESC"));
}

Recordset NotasPorCedula(const QString &texto, const QString &idUsuario, const QString &con)
{
    return EjecutarEn(con, kNotas + QStringLiteral("cedula LIKE ? AND id_usuario = ? ORDER BY numero DESC"),
                      {PatronLike(texto), idUsuario});
}

Recordset NotasPorNumero(const QString &texto, const QString &con)
{
    return EjecutarEn(con, kNotas + QStringLiteral("numero LIKE ? ORDER BY numero DESC"), {PatronLike(texto)});
}

namespace {
struct Anticipos {
    double monto = 0; // local money
    int pagos = 0;
};
// Money a recalled document already took comes along into the checkout as it was taken, in its own
// mode and currency. The days it was taken counted it, so the document the sale becomes counts it
// towards its total and stores it no more; a payment in local money stays one, and is never taxed as
// a foreign one.
// How a foreign payment counts follows how the document is valued, so that lines and payments are
// worth the same money: a document priced in local money (a note, an order) keeps each payment at what
// it was worth when it was taken; one whose debt is in foreign money (an invoice on credit, collected at
// today's rate) counts it at the rate its lines come back at.
enum class Valor { ComoSeTomo, ALaTasa };
Anticipos traerAnticipos(const QVector<cobros::PagoGuardado> &pagos, const Destino &d, const QString &cedula, double tasa,
                         Valor valor, const QString &con)
{
    Anticipos r;
    QVariantList filas;
    for (const cobros::PagoGuardado &p : pagos) {
        // what was paid in a foreign currency stays the money that was counted (a row stored before its
        // value was kept: at today's rate)
        double monto = Centimos(p.monto);
        double montoDivisa = 0;
        if (p.divisa == codigos::divisa::Extranjera) {
            montoDivisa = Centimos(p.monto);
            monto = valor == Valor::ComoSeTomo && p.montoLocal > 0 ? Centimos(p.montoLocal)
                                                                   : Centimos(dinero::ALocal(p.monto, tasa).value_or(0.0));
        }
        // a payment that comes to no cent is no payment (an older database kept a row of 0 for a note with
        // nothing paid)
        if (monto == 0 && montoDivisa == 0)
            continue;
        // the IGTF it paid comes along for the fiscal receipt, which declares it; the checkout charges none
        filas << d.numeroMostrado << monto << cedula << d.idUsuario << p.idModoPago << p.referencia << p.banco << p.correo
              << p.envia << d.sesion << montoDivisa << 1 << Centimos(p.igtf) << Centimos(p.igtfDivisa);
        r.monto += monto;
        ++r.pagos;
    }
    conexiones::insertarFilas(con,
                              QStringLiteral("INSERT INTO temp_pagos (nu_factura, monto, cedula, id_usuario, id_modopago, "
                                             "nu_referencia, id_banco, correo, envia, sesion, montodivisa, anticipo, igtf, "
                                             "igtf_divisa)"),
                              14, filas);
    return r;
}
} // namespace

std::optional<NotaCargada> CargarNota(int numero, const Destino &d, const QString &con)
{
    Transaccion t(con);
    const DatosConfiguracion config = LeerConfiguracion(con);
    if (config.tasa <= 0)
        return std::nullopt;
    vaciarVenta(d, con);

    NotaCargada n;
    n.numero = numero;
    n.tasa = config.tasa;
    QVector<Linea> lineas;
    QDate fecha;
    QString emisor;
    for (Recordset r = lineasDe({recuperados::Origen::NotaEntrega, numero},
                                QStringLiteral("cod_producto, cantidad, precio, cedula, id_usuario, desci, fecha"), con);
         !r.eof(); r.MoveNext()) {
        if (lineas.isEmpty()) {
            fecha = r.valor(QStringLiteral("fecha")).toDate();
            emisor = r.texto(QStringLiteral("id_usuario"));
        }
        lineas.append({r.texto(QStringLiteral("cod_producto")), r.numero(QStringLiteral("cantidad")),
                       r.numero(QStringLiteral("precio")), r.texto(QStringLiteral("cedula")),
                       r.entero(QStringLiteral("desci")) == 1});
    }
    // the note's customer is its first line's; a note whose customer is not on file cannot be invoiced
    if (lineas.isEmpty() || !(n.cliente = clienteDe(lineas.first().cedula, con))) {
        t.confirmar();
        return n;
    }
    n.fecha = fecha;
    n.idUsuarioNota = emisor;
    n.porIva = recuperados::IvaCobrado(*recuperados::LineasDe({recuperados::Origen::NotaEntrega, numero}, con), con);
    for (Linea &l : lineas) {
        l.cedula = n.cliente->cedula;
        ++n.lineas;
        // a table marks only the dishes that took stock: one marked line means the note took it
        n.retirado = n.retirado.value_or(false) || l.retirado;
    }
    agregarLineas(d, lineas, con);

    // What the note took already comes along as it was taken: the payments stored when it was issued
    // and the instalments collected since.
    const cobros::DineroNota dinero = cobros::DineroDeNota(numero, n.cliente->cedula, con);
    const Anticipos traidos =
        traerAnticipos(dinero.anticipo + dinero.abonos, d, n.cliente->cedula, config.tasa, Valor::ComoSeTomo, con);
    n.abonado = traidos.monto;
    n.abonos = traidos.pagos;
    t.confirmar();
    return n;
}

// ---- invoices ----

Recordset ListaFacturas(ModoFactura m, const QString &con)
{
    return EjecutarEn(con,
                      columnasFacturas(m) + (m == ModoFactura::Ventas ? QStringLiteral(", totaldivisa AS DIVISAS") : QString())
                          + QStringLiteral(" FROM %1 ORDER BY %2 DESC").arg(tablaFacturas(m), numeroFacturas(m)));
}

Recordset FacturasPorCedula(ModoFactura m, const QString &texto, const QString &con)
{
    return EjecutarEn(con,
                      columnasFacturas(m)
                          + QStringLiteral(" FROM %1 WHERE cedula LIKE ? ORDER BY fecha DESC, %2 DESC")
                                .arg(tablaFacturas(m), numeroFacturas(m)),
                      {PatronLike(texto)});
}

Recordset FacturasPorNumero(ModoFactura m, const QString &texto, const QString &con)
{
    return EjecutarEn(
        con,
        columnasFacturas(m)
            + QStringLiteral(" FROM %1 WHERE %2 LIKE ? ORDER BY fecha DESC, %2 DESC").arg(tablaFacturas(m), numeroFacturas(m)),
        {PatronLike(texto)});
}

std::optional<FacturaCargada> CargarFactura(ModoFactura modo, int numero, const Destino &d, const QDate &fechaVentana,
                                            const QString &con)
{
    const bool porCobrar = modo == ModoFactura::PorCobrar;
    const QString vendedor = d.vendedor.isEmpty() ? d.idUsuario : d.vendedor;
    Transaccion t(con);
    const DatosConfiguracion config = LeerConfiguracion(con);
    if (porCobrar && config.tasa <= 0)
        return std::nullopt;
    vaciarVenta(d, con);

    FacturaCargada f;
    f.numero = numero;
    // the copy is dated as the document it copies: an invoice on credit by its own header, an invoice by
    // the head its number names
    const devoluciones::Factura numerada{
        numero, config.variasImpresoras == 1 ? std::optional<qint64>(vendedor.toLongLong()) : std::nullopt};
    QDate fechaCabecera;
    if (porCobrar) {
        const Recordset c = ConsultarEn(
            con, QStringLiteral("SELECT fecha FROM facturas_fpc WHERE nu_fpc = ? ORDER BY id_factura_fpc LIMIT 1"), {numero});
        if (!c.eof())
            fechaCabecera = c.valor(QStringLiteral("fecha")).toDate();
    } else if (const std::optional<devoluciones::Emitida> e = devoluciones::Buscar(numerada, false, con)) {
        fechaCabecera = e->fecha;
    }
    f.fechaCopia = regional::fechaCorta(fechaCabecera.isValid() ? fechaCabecera : fechaVentana);

    // The document's own lines, through the one condition each kind is read by: by its key, whichever
    // cashier added them (an invoice on credit's annexes too, which its head owes); before lines carried
    // it, those of its number, kind and user (an order's lines may carry its number in the invoices' kind).
    recuperados::Lineas suyas = porCobrar ? recuperados::LineasDe({recuperados::Origen::FacturaPorCobrar, numero}, con).value()
                                          : devoluciones::LineasDeFactura(numerada, con);
    if (porCobrar && !suyas.porClave) {
        suyas.condicion += QStringLiteral(" AND v.id_usuario = ?");
        suyas.valores << vendedor;
    }
    const Recordset lineasFactura = ConsultarEn(
        con,
        // lines of an invoice on credit stored before their rows held local prices keep the dollar unit price
        // in precio and the line's dollar total in montodivisa: cantidad * precio = montodivisa tells them
        // apart (a row of today's form would need cantidad * rate = 1)
        (porCobrar ? QStringLiteral("SELECT v.cedula, CASE WHEN ABS(v.montodivisa - v.cantidad * v.precio) < 0.005 THEN "
                                    "v.precio ELSE v.montodivisa END AS precio, ")
                   : QStringLiteral("SELECT v.cedula, v.precio, "))
            + QStringLiteral("v.cod_producto, v.cantidad FROM ventas v WHERE ") + suyas.condicion
            + QStringLiteral(" ORDER BY v.id_venta"),
        suyas.valores);
    QVector<Linea> lineas;
    for (Recordset r = lineasFactura; !r.eof(); r.MoveNext()) {
        Linea l{r.texto(QStringLiteral("cod_producto")), r.numero(QStringLiteral("cantidad")), r.numero(QStringLiteral("precio")),
                r.texto(QStringLiteral("cedula")), false};
        // an invoice on credit is collected at today's rate: its lines come back from their foreign price
        if (porCobrar)
            l.precio = Centimos(dinero::ALocal(l.precio, config.tasa).value_or(0.0));
        if (f.lineas == 0)
            f.cedula = l.cedula;
        lineas.append(l);
        ++f.lineas;
    }
    agregarLineas(d, lineas, con);
    if (f.lineas > 0)
        f.cliente = clienteDe(f.cedula, con);
    f.porIva = porCobrar
        ? recuperados::IvaCobrado(*recuperados::LineasDe({recuperados::Origen::FacturaPorCobrar, numero}, con), con)
        : devoluciones::IvaCobrado(numerada, con);
    // the instalments an invoice on credit collected come along: the sale collects only the rest
    if (porCobrar && f.lineas > 0)
        f.abonado =
            traerAnticipos(cobros::AbonosDeFacturaPorCobrar(numero, f.cedula, con), d, f.cedula, config.tasa, Valor::ALaTasa, con)
                .monto;
    t.confirmar();
    return f;
}

// ---- the copy ----

int StageCopia(const Copia &c, const Destino &d, const QString &con)
{
    const Sesion &s = sesion();
    VaciarRptFacturas(con);
    QVector<FilaRptFacturas> filas;
    double ivaAcumulado = 0;
    double totalAcumulado = 0;
    for (Recordset r =
             ConsultarEn(con,
                         QStringLiteral("SELECT t.precio, t.cantidad, t.id_producto, p.exento, p.descripcion, p.garantia, "
                                        "u.unidad FROM temp_venta t JOIN productos p ON t.id_producto = p.cod_producto "
                                        "JOIN tipo_unidad u ON u.cod_tipounidad = p.cod_tipounidad "
                                        "WHERE t.id_usuario = ? AND t.sesion = ? ORDER BY t.id_tempventa"),
                         {d.idUsuario, d.sesion});
         !r.eof(); r.MoveNext()) {
        FilaRptFacturas f;
        f.nu_factura = QString::number(c.numero);
        f.nombre = c.cliente.nombre;
        f.direccion = c.cliente.direccion;
        f.telefono = c.cliente.telefonos;
        f.cedula = c.cliente.cedula;
        f.precio = r.numero(QStringLiteral("precio"));
        f.cod_producto = r.texto(QStringLiteral("id_producto"));
        f.descripcion = r.texto(QStringLiteral("descripcion"));
        const bool gravado = dinero::Gravado(r.texto(QStringLiteral("exento")));
        f.iva = gravado ? c.porIva : 0;
        f.cantidad = r.numero(QStringLiteral("cantidad"));
        f.subtotal = f.cantidad * f.precio;
        f.garantia = r.texto(QStringLiteral("garantia"));
        const double iva = gravado ? dinero::Iva(f.subtotal, c.porIva) : 0;
        if (c.tipo == Copia::NotaEntrega) {
            f.iva_final = iva;
            f.dato1 = QStringLiteral("NOTA DE ENTREGA");
        } else {
            // each row carries the IVA and total so far: the last one the whole copy's
            ivaAcumulado += iva;
            totalAcumulado += f.subtotal + iva;
            f.iva_final = ivaAcumulado;
            f.total = totalAcumulado;
            f.dato1 = QStringLiteral("Factura Copia");
        }
        f.empresa = s.NombreEmpresa;
        f.direccion_empresa = s.DireccionEmpresa;
        f.rif_empresa = s.RifEmpresa;
        f.vendedor = s.NombreUsuario;
        f.unidad = r.texto(QStringLiteral("unidad"));
        f.fecha = c.fecha;
        f.dato = c.dato;
        filas.append(f);
    }
    AgregarRptFacturas(filas, con);
    return int(filas.size());
}

// ---- orders ----

Recordset ListaPedidos(const QString &con) { return EjecutarEn(con, kPedidos + QStringLiteral(" ORDER BY p.id_pedido")); }

Recordset PedidosPorNombre(const QString &texto, const QString &con)
{
    return EjecutarEn(con, kPedidos + QStringLiteral(" AND c.nombre LIKE ? ORDER BY p.id_pedido"), {PatronLike(texto)});
}

Recordset PedidosPorNumero(const QString &texto, const QString &con)
{
    return EjecutarEn(con, kPedidos + QStringLiteral(" AND p.id_pedido LIKE ? ORDER BY p.id_pedido"), {PatronLike(texto)});
}

PedidoCargado CargarPedido(int numero, const Destino &d, const QString &con)
{
    PedidoCargado p;
    p.numero = numero;
    Transaccion t(con);
    Recordset cabecera =
        ConsultarEn(con, QStringLiteral("SELECT cedula, id_usuario FROM pedidos WHERE id_pedido = ? LIMIT 1"), {numero});
    if (cabecera.eof() || !(p.cliente = clienteDe(cabecera.texto(QStringLiteral("cedula")), con)))
        return p;
    QVector<Linea> lineas;
    for (Recordset r = lineasPedido(numero, con); !r.eof(); r.MoveNext()) {
        const Linea l{r.texto(QStringLiteral("cod_producto")), r.numero(QStringLiteral("cantidad")),
                      r.numero(QStringLiteral("precio")), p.cliente->cedula, r.entero(QStringLiteral("desci")) == 1};
        lineas.append(l);
        ++p.lineas;
        p.retirado = p.retirado.value_or(false) || l.retirado;
    }
    agregarLineas(d, lineas, con);
    p.porIva = recuperados::IvaCobrado(*recuperados::LineasDe({recuperados::Origen::Pedido, numero}, con), con);
    // what the order was paid when it was taken comes along: the customer is asked only the rest
    const Anticipos traidos = traerAnticipos(cobros::PagosDePedido(numero, cabecera.texto(QStringLiteral("cedula")),
                                                                   cabecera.texto(QStringLiteral("id_usuario")), con),
                                             d, p.cliente->cedula, LeerConfiguracion(con).tasa, Valor::ComoSeTomo, con);
    p.pagado = traidos.monto;
    t.confirmar();
    return p;
}

Anulacion AnularPedido(int numero, const QString &motivo, const QDate &fecha, const QString &idUsuario, const QString &con,
                       QStringList *aDevolver)
{
    Transaccion t(con);
    // the order's row lock makes a second cancellation wait, then find it cancelled: its stock comes
    // back once
    if (EjecutarEn(con, QStringLiteral("UPDATE pedidos SET id_cobrado = ? WHERE id_pedido = ? AND id_cobrado = ? LIMIT 1"),
                   {codigos::cobro::Anulado, numero, codigos::cobro::Abierto})
            .filasAfectadas()
        == 0)
        return Anulacion::NoAbierto;
    // what the order's lines took, as the order recorded it: a line stored with its stock left on the
    // shelves ("Retirar Producto" unchecked) gives nothing back, a composite its components as sold
    deshacer::Deshacer(deshacer::DeVenta({numero, codigos::documento::Factura, codigos::tipoVenta::Pedido, std::nullopt}, con),
                       con);
    // Nothing was sold: the order's lines leave the day's sales, and what it was paid goes back to the
    // customer and out of the shift that took it (with the bank deposit of its local money).
    const Recordset cabeza =
        ConsultarEn(con, QStringLiteral("SELECT cedula, id_usuario, clave FROM pedidos WHERE id_pedido = ? LIMIT 1"), {numero});
    const QString claveDelPedido = cabeza.texto(QStringLiteral("clave"));
    const QString cedula = cabeza.texto(QStringLiteral("cedula"));
    const QString usuario = cabeza.texto(QStringLiteral("id_usuario"));
    for (const cobros::PagoGuardado &p : cobros::PagosDePedido(numero, cedula, usuario, con)) {
        if (aDevolver)
            *aDevolver << (p.divisa == codigos::divisa::Extranjera ? totales::FormatoDivisa(p.entregado())
                                                                   : FormatoMonto(p.entregado()))
                    + u' ' + p.modo;
        if (p.divisa != codigos::divisa::Extranjera)
            cobros::BorrarDeposito(Centimos(p.monto), p.fecha, p.banco, QStringLiteral("Factura"), numero, con, p.clave);
        EjecutarEn(con, QStringLiteral("DELETE FROM pagos WHERE id_pago = ?"), {p.id});
    }
    // its rows, by its key (an order stored before rows carried it: by its number and kind)
    const QVariantList lineas{numero, codigos::documento::Factura, codigos::tipoVenta::Pedido};
    const recuperados::Lineas productos =
        recuperados::PorClave(claveDelPedido, QStringLiteral("ventas"), QStringLiteral("v"),
                              {QStringLiteral("v.nu_factura = ? AND v.id_tpv = ? AND v.tipo = ?"), lineas}, con);
    EjecutarEn(con, QStringLiteral("DELETE v FROM ventas_productos v WHERE ") + productos.condicion, productos.valores);
    EjecutarEn(con, QStringLiteral("DELETE v FROM ventas v WHERE ") + productos.condicion, productos.valores);
    EjecutarEn(con, QStringLiteral("INSERT INTO pedidos_anulados (nu_pedido, fecha, motivo, id_usuario) VALUES (?, ?, ?, ?)"),
               {numero, fecha, motivo, idUsuario});
    t.confirmar();
    return Anulacion::Anulado;
}
} // namespace recuperar
