#include "documentos/nota_entrega.h"

#include "core/datos/conexiones.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/regional.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "documentos/clave_documento.h"
#include "documentos/clientes.h"
#include "documentos/cobros.h"
#include "documentos/contadores.h"
#include "documentos/impresion_documento.h"
#include "documentos/recuperados.h"
#include "documentos/totales.h"
#include "documentos/transacciones.h"
#include "platform/impresion/impresora.h"

namespace nota_entrega {
namespace {

const QString kContado = QStringLiteral("Contado");
constexpr int kReporteNotaEntrega = 8;
constexpr int kReporteRecibo = 29;

// What both documents share before their own rows: the customer, the rate, the figures of the lines.
Documento empezar(const completar::DatosCompletar &d, const DatosConfiguracion &config, const QString &con)
{
    // A rate of 0 would store a head and payments worth nothing in foreign currency.
    if (config.tasa <= 0)
        throw ErrorBD(dinero::kTasaInvalida, QStringLiteral("TQ"));
    Documento doc;
    doc.modoImpresion = d.modoImpresion;
    doc.tipoDocumentoUsuario = d.tipoDocumentoUsuario;
    doc.fecha = d.fecha;
    doc.cedula = clientes::CedulaDocumento(d.letraCedula, d.numeroCedula);
    doc.nombre = d.nombre;
    doc.direccion = d.direccion;
    doc.telefonos = d.telefonos;
    doc.tasa = config.tasa;
    doc.porcentajeIva = completar::IvaDelDocumento(d, config, con);
    doc.modoPago = kContado;
    return doc;
}

// A recalled issued invoice is never stored again as a note or a receipt.
void exigirNoRecuperada(const completar::DatosCompletar &d, recuperados::Documento documento)
{
    if (const std::optional<QString> no =
            recuperados::Negativa(d.facturaCargada && !d.facturaPorCobrar, d.nuFacturaCargada, documento))
        throw ErrorBD(*no, recuperados::kCodigoRecuperada);
}

// The same rule and rounding as the totals under the window's grid.
totales::Totales sumar(Documento &doc, const dinero::Monto &gravada, const dinero::Monto &exenta)
{
    const totales::Totales tot = totales::Calcular(gravada, exenta, doc.porcentajeIva, doc.tasa);
    doc.subtotal = tot.subtotal.valor();
    doc.iva = tot.iva.valor();
    doc.total = tot.total.valor();
    doc.baseImponible = gravada.valor();
    doc.exento = exenta.valor();
    return tot;
}

// The payments of a user who records them, stored against `numero`; the last one names the payment
// mode the report prints. Then the instalment when they fall short of the document's total, in foreign
// currency: the later collection and recall of the note read it, so they ask only for what is still
// owed. A user who records no payments has paid nothing, so the instalment is 0.
void guardarPagos(const completar::DatosCompletar &d, Documento &doc, int numero, int tipoPago, const QString &realizado,
                  const QVector<PagoVenta> &pagos, const QString &clave, const QString &con)
{
    // what was received now, in foreign currency: a foreign payment as it was counted. Money a recalled
    // document brought along is not received again: its own rows move to the note.
    double recibidoDivisa = 0;
    if (d.puedeCobrar == 1 && !pagos.isEmpty()) {
        QVector<cobros::Pago> aGuardar;
        for (const PagoVenta &p : pagos) {
            doc.pagado += p.monto;
            if (!p.anticipo)
                recibidoDivisa += p.divisa == codigos::divisa::Extranjera
                    ? cobros::DivisaDelPago(p.monto, p.montoDivisa, doc.tasa)
                    : dinero::ADivisa(p.monto, doc.tasa).value_or(0.0);
            aGuardar.append(cobros::PagoDe(p));
        }
        cobros::GuardarPagos(aGuardar, {numero, doc.cedula, d.idUsuario, d.fecha, tipoPago, d.turno, realizado, doc.tasa, clave},
                             con);
        if (const QString modo = cobros::ModoDeLosPagos(pagos, con); !modo.isEmpty())
            doc.modoPago = modo;
    }
    // the instalment is what was received, in foreign cents; nothing received is no instalment (the
    // collection and the recall count no row as nothing paid)
    const double abonado = Centimos(recibidoDivisa);
    if (Centimos(doc.total - doc.pagado) > 0 && abonado > 0)
        EjecutarEn(con,
                   QStringLiteral(
                       "INSERT INTO pagos_abonos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, "
                       "nu_referencia, id_banco, correo, envia, tipo, clave) VALUES (?, ?, ?, ?, ?, ?, '0', 0, '', '', ?, ?)"),
                   {numero, abonado, doc.cedula, d.idUsuario, cobros::kModoAbonoNota, reloj::hoy(),
                    codigos::documentoPago::Recibo, clave});
}

template <typename F> std::optional<Documento> completar(F &&guardar)
{
    try {
        return transacciones::ConReintentos(guardar);
    } catch (const ErrorBD &e) {
        if (e.codigo() == clave_documento::kCodigoIncierto)
            throw;
        if (e.codigo() == recuperados::kCodigoYaCerrado) {
            dialogos::mensaje(recuperados::kYaCerrado, {}, dialogos::Icono::Error);
        } else {
            AnotarError(e, QStringLiteral("guardar documento"));
            dialogos::mensaje(QStringLiteral("No se pudo guardar el documento: ") + ExplicarError(e), {}, dialogos::Icono::Error);
        }
        return std::nullopt;
    }
}
} // namespace

namespace {
// The note written in one transaction, committed, into `doc`.
void escribirNota(const completar::DatosCompletar &d, const completar::Respuestas &respuestas, const QVector<LineaVenta> &lineas,
                  const QVector<PagoVenta> &pagos, bool monedaNacional, const completar::CerrarVenta &cerrarVenta,
                  const QString &clave, Documento &doc, const QString &con)
{
    exigirNoRecuperada(d, recuperados::Documento::NotaEntrega);
    const QString cedula = clientes::CedulaDocumento(d.letraCedula, d.numeroCedula);
    const clientes::BloqueoCliente bloqueoCliente(cedula, con);
    Transaccion t(con);
    doc = empezar(d, completar::ConfiguracionDe(d, con), con);
    doc.monedaNacional = monedaNacional;
    // the number first: its row lock queues competing notes before they touch shared stock rows
    doc.numero = contadores::TomarEntrega(con);

    clientes::GuardarClienteSiNuevo(bloqueoCliente, {doc.cedula, d.nombre, d.direccion, d.telefonos, QString()}, d.fecha);

    // the lines of a recalled invoice were stored, and their stock taken, by that invoice
    const bool propias = !d.facturaCargada;
    const completar::LineasEscritas escritas = completar::EscribirLineas(d, respuestas, lineas,
                                                                         {doc.numero,
                                                                          codigos::documento::NotaEntrega,
                                                                          0,
                                                                          doc.tasa,
                                                                          propias,
                                                                          propias && d.retirarProducto,
                                                                          false,
                                                                          doc.porcentajeIva,
                                                                          {},
                                                                          clave},
                                                                         con);
    doc.lineas = escritas.lineas;
    const totales::Totales tot = sumar(doc, escritas.gravada, escritas.exenta);
    double pagado = 0;
    for (const PagoVenta &p : pagos)
        pagado += p.monto;
    completar::ExigirCuadre(d, lineas, doc.total, d.puedeCobrar == 1 ? pagado : 0);

    // The head is kept in foreign currency. A note paid in full at the checkout is collected already:
    // it goes to no collection and no recall, so nobody asks for its money again. One paid in part stays
    // open, its instalment below saying what it has received.
    const bool pagada = Centimos(doc.total - (d.puedeCobrar == 1 ? pagado : 0)) <= 0;
    const totales::TotalesDivisa divisa = totales::EnDivisa(tot, doc.tasa);
    EjecutarEn(
        con,
        QStringLiteral("INSERT INTO notasentrega (fecha, cedula, subtotal, iva, total, id_usuario, montodivisa, id_cobrado, "
                       "numero, abono, clave) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
        {d.fecha, doc.cedula, divisa.subtotal.valor(), divisa.iva.valor(), divisa.total.valor(), d.idUsuario,
         divisa.total.valor(), pagada ? codigos::cobro::Facturado : codigos::cobro::Abierto, doc.numero, clave});

    guardarPagos(d, doc, doc.numero, codigos::documentoPago::NotaEntrega, QStringLiteral("NE"), pagos, clave, con);

    // the note replaces a recalled invoice on credit: the instalments collected on it are the note's
    // now, the same money in the mode, currency and shift it was taken in (after the note's own sum of
    // what it was paid now, which stays its first instalment); then its header rows go, unless another
    // terminal collected it meanwhile
    if (d.facturaCargada && d.facturaPorCobrar && d.nuFacturaCargada > 0) {
        const Recordset cabeza =
            EjecutarEn(con, QStringLiteral("SELECT cedula FROM facturas_fpc WHERE nu_fpc = ? ORDER BY id_factura_fpc LIMIT 1"),
                       {d.nuFacturaCargada});
        QVariantList ids;
        if (!cabeza.eof())
            for (const cobros::PagoGuardado &a :
                 cobros::AbonosDeFacturaPorCobrar(d.nuFacturaCargada, cabeza.texto(QStringLiteral("cedula")), con))
                ids << a.id;
        if (!ids.isEmpty()) {
            const QString estos = QStringLiteral(" FROM pagos_abonos WHERE id_pago IN (%1)").arg(conexiones::signos(ids.size()));
            EjecutarEn(
                con,
                QStringLiteral("INSERT INTO pagos_abonos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, "
                               "nu_referencia, id_banco, correo, envia, tipo, turno, monto_local, igtf, igtf_divisa, clave) "
                               "SELECT ?, monto, ?, id_usuario, id_modopago, fecha, nu_referencia, id_banco, correo, envia, ?, "
                               "turno, monto_local, igtf, igtf_divisa, ?")
                    + estos + QStringLiteral(" ORDER BY id_pago"),
                QVariantList{doc.numero, doc.cedula, codigos::documentoPago::Recibo, clave} + ids);
            EjecutarEn(con, QStringLiteral("DELETE") + estos, ids);
        }
    }

    recuperados::Cerrar({false, 0, d.facturaCargada && d.facturaPorCobrar, d.nuFacturaCargada, 0}, con);

    if (cerrarVenta)
        cerrarVenta(con);
    t.confirmar();
}
} // namespace

Documento Guardar(const completar::DatosCompletar &d, const completar::Respuestas &respuestas, const QVector<LineaVenta> &lineas,
                  const QVector<PagoVenta> &pagos, bool monedaNacional, const completar::CerrarVenta &cerrarVenta,
                  const QString &con)
{
    const clave_documento::Clave clave{clave_documento::Cabecera::NotaEntrega,
                                       d.clave.isEmpty() ? conexiones::nuevaClave() : d.clave};
    Documento doc;
    clave_documento::Guardar(
        clave, con, doc, [&] { escribirNota(d, respuestas, lineas, pagos, monedaNacional, cerrarVenta, clave.texto, doc, con); });
    return doc;
}

std::optional<Documento> Completar(const completar::DatosCompletar &d, const completar::Respuestas &respuestas,
                                   const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos, bool monedaNacional,
                                   const completar::CerrarVenta &cerrarVenta, const QString &con)
{
    return completar([&] { return Guardar(d, respuestas, lineas, pagos, monedaNacional, cerrarVenta, con); });
}

namespace {
// The receipt written in one transaction, committed, into `doc`.
void escribirRecibo(const completar::DatosCompletar &d, const completar::Respuestas &respuestas,
                    const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos, const completar::CerrarVenta &cerrarVenta,
                    const clave_documento::Clave &clave, Documento &doc, const QString &con)
{
    exigirNoRecuperada(d, recuperados::Documento::Recibo);
    const QString cedula = clientes::CedulaDocumento(d.letraCedula, d.numeroCedula);
    const clientes::BloqueoCliente bloqueoCliente(cedula, con);
    Transaccion t(con);
    doc = empezar(d, completar::ConfiguracionDe(d, con), con);
    doc.numero = contadores::TomarRecibo(con);
    doc.numeroNota = contadores::TomarEntrega(con);
    // a receipt has no head of its own: its key goes in a row of its own
    clave_documento::Anotar(clave, doc.numero, d.fecha, con);

    clientes::GuardarClienteSiNuevo(bloqueoCliente, {doc.cedula, d.nombre, d.direccion, d.telefonos, QString()}, d.fecha);

    // no goods leave with a receipt: the lines are only what it prints
    dinero::Monto gravada;
    dinero::Monto exenta;
    for (const LineaVenta &v : lineas) {
        completar::LineaDocumento l;
        static_cast<LineaVenta &>(l) = v;
        l.descripcionCatalogo = l.descripcion;
        l.precio = Centimos(v.precio);
        if (respuestas.unidades.contains(v.id)) {
            l.unidades = respuestas.unidades.value(v.id);
            l.descripcion = completar::DescripcionConUnidades(l.unidades, l.descripcion);
        }
        (dinero::Gravado(l.exento) ? gravada : exenta) += l.importe();
        doc.lineas.append(l);
    }
    sumar(doc, gravada, exenta);

    guardarPagos(d, doc, doc.numeroNota, codigos::documentoPago::Recibo, QStringLiteral("Recibo"), pagos, clave.texto, con);

    if (cerrarVenta)
        cerrarVenta(con);
    t.confirmar();
}
} // namespace

Documento GuardarRecibo(const completar::DatosCompletar &d, const completar::Respuestas &respuestas,
                        const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos,
                        const completar::CerrarVenta &cerrarVenta, const QString &con)
{
    const clave_documento::Clave clave{clave_documento::Cabecera::Recibo, d.clave.isEmpty() ? conexiones::nuevaClave() : d.clave};
    Documento doc;
    clave_documento::Guardar(clave, con, doc,
                             [&] { escribirRecibo(d, respuestas, lineas, pagos, cerrarVenta, clave, doc, con); });
    return doc;
}

std::optional<Documento> CompletarRecibo(const completar::DatosCompletar &d, const completar::Respuestas &respuestas,
                                         const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos,
                                         const completar::CerrarVenta &cerrarVenta, const QString &con)
{
    return completar([&] { return GuardarRecibo(d, respuestas, lineas, pagos, cerrarVenta, con); });
}

QVector<FilaRptFacturas> Filas(const Documento &doc, bool conTotales)
{
    const Sesion &s = sesion();
    // a note printed in foreign currency shows its prices and the amount paid in it; the rest stays local
    const auto enMoneda = [&doc](double local) {
        return doc.monedaNacional ? local : dinero::ADivisa(local, doc.tasa).value_or(0.0);
    };
    QVector<FilaRptFacturas> filas;
    double ivaHastaAqui = 0;
    for (const completar::LineaDocumento &l : doc.lineas) {
        FilaRptFacturas f;
        f.nu_factura = QString::number(doc.numero);
        f.nombre = doc.nombre;
        f.direccion = doc.direccion;
        f.telefono = doc.telefonos;
        f.cedula = doc.cedula;
        f.precio = enMoneda(l.precio);
        f.cod_producto = l.codigo;
        f.descripcion = l.descripcion;
        f.cantidad = l.cantidad;
        f.subtotal = l.cantidad * l.precio;
        const bool gravado = dinero::Gravado(l.exento);
        f.iva = gravado ? doc.porcentajeIva : 0;
        if (gravado)
            ivaHastaAqui += dinero::Iva(f.subtotal, doc.porcentajeIva);
        f.garantia = l.garantia;
        f.empresa = s.NombreEmpresa;
        f.direccion_empresa = s.DireccionEmpresa;
        f.dato1 = kTituloNota;
        f.vendedor = s.NombreUsuario;
        f.unidad = l.unidad;
        f.fecha = regional::fechaCorta(doc.fecha);
        if (conTotales) {
            f.iva_final = doc.iva;
            f.sub_final = doc.subtotal;
            f.total = doc.total;
            f.exento = doc.exento;
            f.base = doc.baseImponible;
            f.cpago = doc.modoPago;
            f.rif_empresa = s.TelefonosEmpresa + QStringLiteral(" /  ") + s.RifEmpresa;
            f.dato = enMoneda(doc.pagado);
        } else {
            f.iva_final = ivaHastaAqui;
            f.cpago = kContado;
            f.rif_empresa = s.TelefonosEmpresa + u' ' + s.RifEmpresa;
        }
        filas.append(f);
    }
    return filas;
}

QList<impresion::Renglon> LineasTicket(const Documento &doc, const QTime &hora)
{
    return LineasTicketVenta({QStringLiteral("        NOTA DE PEDIDO"), QStringLiteral("CI o RIF : "), doc.numero,
                              doc.tipoDocumentoUsuario, doc.fecha, doc.nombre, doc.cedula, doc.direccion, doc.telefonos,
                              doc.lineas, doc.subtotal, doc.iva},
                             hora);
}

bool Imprimir(const Documento &doc)
{
    return ImprimirGuardado([&doc] {
        const bool formaLibre = doc.modoImpresion == codigos::modoImpresion::FormaLibre;
        if (formaLibre) {
            MostrarFilasRpt(Filas(doc, true), kReporteNotaEntrega);
            return;
        }
        // the rows stay staged as the note left them until the user's next document empties them
        StageFilasRpt(Filas(doc, false));
        if (doc.modoImpresion != codigos::modoImpresion::Tiquera || sesion().PuertoTicket != kPuertoTicketWindows)
            return;
        ImprimirTicketVenta(LineasTicket(doc, reloj::hora()), QStringLiteral("MS Sans Serif"));
    });
}

bool ImprimirRecibo(const Documento &doc)
{
    return ImprimirGuardado([&doc] { MostrarFilasRpt(Filas(doc, true), kReporteRecibo); });
}
} // namespace nota_entrega
