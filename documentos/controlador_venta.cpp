/*
 * Takes a sale from the product in hand to the stored document, keeping the lines in memory
 * (m_venta) in step with those of the store (m_almacen). A product is priced, offered to the
 * caller for acceptance, written to the store and only then reflected in memory; when the two
 * disagree, the sale is read back whole. Payments are checked against the amount the lines owe.
 * For a document, the store hands over an account of lines, payments and closing functions, which
 * goes on to completar or nota_entrega. The completar family tells the cashier of a failure to
 * take the account, while the guardar pair lets ErrorBD reach the caller.
 */
#include "documentos/controlador_venta.h"
#include "documentos/devoluciones.h"

#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/frontera.h"
#include "core/reloj.h"
#include "documentos/transacciones.h"

ControladorVenta::ControladorVenta(std::unique_ptr<AlmacenVenta> almacen) : m_almacen(std::move(almacen)) {}

// ---- the product in hand ----

std::optional<busqueda_productos::Producto> ControladorVenta::tomarProducto(const QString &codigo)
{
    // A code that finds nothing leaves the product already in hand as it was; the caller learns of
    // it from the empty result.
    std::optional<busqueda_productos::Producto> p = busqueda_productos::PorCodigo(codigo);
    if (p)
        m_venta.tomarProducto(*p);
    return p;
}

// ---- a line ----

namespace {
// Whether the lines the sale keeps are the ones the store told of.
bool coincide(const AlmacenVenta::Huella &h, const QVector<LineaVenta> &lineas)
{
    qint64 ids = 0;
    double importe = 0;
    for (const LineaVenta &l : lineas) {
        ids += l.id;
        importe += l.cantidad * l.precio;
    }
    return h.lineas == lineas.size() && h.sumaIds == ids && qAbs(h.importe - importe) < 0.005;
}
}

// Prices an entry without writing anything. With `leido` the caller's product is used and the
// entry's prices are taken as they come; without it the product is read again by id. With nothing
// in hand, or a product no longer sellable, the result carries just the quantity and its initial
// state, so callers must look at `estado` before using the price.
ControladorVenta::LineaPreciada ControladorVenta::preciar(precios_venta::Entrada entrada,
                                                          const busqueda_productos::Producto *leido) const
{
    LineaPreciada l;
    l.cantidad = entrada.cantidad;
    const std::optional<busqueda_productos::Producto> &enMano = m_venta.productoEnMano();
    if (!enMano)
        return l;
    // the product as it is now: one deleted since it was found adds nothing
    const std::optional<busqueda_productos::Producto> p =
        leido ? std::optional<busqueda_productos::Producto>(*leido) : busqueda_productos::VendiblePorId(enMano->id, reloj::hoy());
    if (!p)
        return l;
    l.producto = *p;
    // For a product found at 10.00 that now costs 12.00, a box still showing 10.00 is charged
    // 12.00, while a typed 9.50 stays 9.50.
    if (!leido) {
        // read again because it changed (or carried nothing to check it by): a price the box shows as
        // the product had it is the catalogue's, and the catalogue's price now is the one charged; a
        // price typed over it stays
        if (qAbs(entrada.precio - m_venta.precioDeNivel(*enMano)) < 0.005)
            entrada.precio = m_venta.precioDeNivel(*p);
        // The three levels are replaced together with the price, or the calculation would mix the
        // product's new tiers with its old level prices.
        entrada.nivel1 = p->precio1;
        entrada.nivel2 = p->precio2;
        entrada.nivel3 = p->precio3;
    }
    entrada.tramos = p->tramos;
    entrada.gravado = dinero::Gravado(p->exento);
    if (p->promocion && precios_venta::PromocionVigente(*p->promocion, reloj::ahora()))
        entrada.precioPromocion = p->promocion->precio;
    l.precio = precios_venta::PrecioDeLinea(entrada);
    // The first condition that holds decides the state, so a missing rate is reported ahead of a
    // price below zero or out of range.
    if (l.precio.sinTasa) {
        l.estado = LineaPreciada::SinTasa;
        return l;
    }
    if (l.precio.bajoCero) {
        l.estado = LineaPreciada::BajoCero;
        return l;
    }
    if (l.precio.fueraDeRango) {
        l.estado = LineaPreciada::FueraDeRango;
        return l;
    }
    // A shortage does not stop the line, it is only flagged: with 3 in stock, asking for 5 sets
    // faltaExistencia and asking for 3 does not. Types other than Producto are never flagged.
    l.estado = LineaPreciada::Lista;
    // the stock as it was when the product was found, as the cashier saw it
    l.faltaExistencia = enMano->tipo == codigos::tipoProducto::Producto && enMano->existencia - l.cantidad < 0;
    return l;
}

ControladorVenta::PorEscribir ControladorVenta::porEscribir(const LineaPreciada &lp) const
{
    // first: a window that settles its writes under way here finds the sale's lines as they are
    asegurar();
    const busqueda_productos::Producto &p = lp.producto;
    PorEscribir e;
    LineaVenta &l = e.linea;
    l.codigo = p.codigo;
    l.descripcion = p.descripcion;
    l.producto = p.nombre;
    l.unidad = p.unidad;
    l.exento = p.exento;
    l.garantia = p.garantia;
    l.tipo = p.tipo;
    l.cantidad = lp.cantidad;
    l.precio = lp.precio.precio;
    // The fingerprint goes with the line so that a product changed since it was read can be
    // detected at the write; it is empty when the product was read just before.
    l.huellaProducto = p.huella;
    l.componentes = p.componentes;
    l.recetaProducto = p.receta;
    // Where the store keeps one line per product, the quantity goes onto the existing line;
    // otherwise, or when the product has no line yet, indice is -1 and sobre is 0, meaning a new
    // line.
    e.indice = m_almacen->unaLineaPorProducto() ? m_venta.lineaDeProducto(p.codigo) : -1;
    e.sobre = e.indice >= 0 ? m_venta.lineas().at(e.indice).id : 0;
    return e;
}

ControladorVenta::Escrita ControladorVenta::asentar(const PorEscribir &pe, qint64 id)
{
    Escrita e;
    e.id = id;
    const int i = pe.indice;
    if (i >= 0 && i < m_venta.lineas().size() && m_venta.lineas().at(i).id == id) {
        m_venta.sumarALinea(i, pe.linea.cantidad);
        e.indice = i;
    } else if (i >= 0 || m_venta.lineaDeId(id) >= 0) {
        // the sale's line had gone from the store, or the sale was read again meanwhile: it is read back whole
        releer();
        // The index may be negative here, when the line is not among those read back.
        e.indice = m_venta.lineaDeId(id);
        e.releida = true;
    } else {
        LineaVenta l = pe.linea;
        l.id = id;
        m_venta.agregarLinea(l);
        e.indice = int(m_venta.lineas().size()) - 1;
        e.nueva = true;
    }
    return e;
}

ControladorVenta::Escrita ControladorVenta::escribir(const LineaPreciada &lp)
{
    // The target is worked out before the store is called, and the comparison comes after asentar,
    // because the store's fingerprint has to be held against lines that already include this
    // write.
    const PorEscribir pe = porEscribir(lp);
    Escrita e = asentar(pe, m_almacen->escribir(pe.linea, pe.sobre, m_venta.numero()));
    // lines another terminal added, took off or changed meanwhile: the sale is read back whole
    if (const std::optional<AlmacenVenta::Huella> h = m_almacen->huellaEscrita();
        h && !e.releida && !coincide(*h, m_venta.lineas())) {
        // Positions may have shifted after a full read, so the line is found again by its id.
        releer();
        e.indice = m_venta.lineaDeId(e.id);
        e.nueva = false;
        e.releida = true;
    }
    return e;
}

// A tramo of 0 or more means a quantity tier set the price. The flag is raised only for a line
// that can be written, and is not lowered here by later lines without a tier.
ControladorVenta::LineaPreciada ControladorVenta::preciarLeido(const precios_venta::Entrada &entrada,
                                                               const busqueda_productos::Producto *leido)
{
    LineaPreciada l = preciar(entrada, leido);
    if (l.estado == LineaPreciada::Lista && l.precio.tramo >= 0)
        m_descuentoAplicado = true;
    return l;
}

// Runs at most twice. With `leido`, the first round trusts that reading; if the write reports the
// product changed, the second reads it again, prices from the untouched `entrada` and asks
// `aceptar` once more, with false as its second argument. Without `leido` the first round already
// reads afresh and is the only one. A refusal by `aceptar` returns the priced line with nothing
// written.
ControladorVenta::Procesada ControladorVenta::escribir(const precios_venta::Entrada &entrada,
                                                       const busqueda_productos::Producto *leido,
                                                       const std::function<bool(const LineaPreciada &, bool)> &aceptar)
{
    Procesada r;
    for (bool leerDeNuevo = !leido, primera = true;; leerDeNuevo = true, primera = false) {
        r.linea = preciarLeido(entrada, leerDeNuevo ? nullptr : leido);
        // read just now, the product goes as read
        if (leerDeNuevo)
            r.linea.producto.huella.clear();
        if (!aceptar(r.linea, primera))
            return r;
        try {
            r.escrita = escribir(r.linea);
            return r;
        } catch (const ErrorBD &e) {
            // Failures other than a changed product, and any failure after a fresh read, go to the
            // caller: another round would gain nothing.
            if (leerDeNuevo || !busqueda_productos::ProductoCambiado(e))
                throw;
        }
    }
}

void ControladorVenta::releer()
{
    // Pending writes are settled first, since fijarLineas replaces the whole list with what the
    // store returns.
    asentarPendientes();
    m_venta.fijarLineas(m_almacen->leer(m_venta.numero()));
}

// ---- payments ----

pagos::ResultadoPago ControladorVenta::registrarPago(const pagos::Pago &pago)
{
    asegurar();
    // a payment on a sale with nothing in it (a document just took its lines) would be money of no
    // document, and would enable a document with nothing to bill
    if (m_venta.lineas().isEmpty()) {
        pagos::ResultadoPago r;
        r.resultado = pagos::Resultado::SinVenta;
        return r;
    }
    // The sale takes the rate from the result only when the payment was registered, so a rejected
    // one leaves the rate of later balances alone.
    const pagos::ResultadoPago r = pagos::RegistrarPago(cobro(), pago, m_venta.montoDebido(), m_venta.tasa());
    if (r.resultado == pagos::Resultado::Registrado)
        m_venta.fijarTasa(r.tasa);
    return r;
}

pagos::Saldo ControladorVenta::saldo(const pagos::ConfiguracionCobro &config) const
{
    asentarPendientes();
    return pagos::CalcularSaldo(cobro(), m_venta.montoDebido(), m_venta.tasa(), config);
}

Recordset ControladorVenta::pagosTomados() const { return pagos::PagosDeVenta(cobro()); }

qint64 ControladorVenta::borrarPagos()
{
    asegurar();
    return pagos::BorrarPagos(cobro());
}

// ---- the document ----

AlmacenVenta::Cuenta ControladorVenta::cuenta() const
{
    // Nothing is caught here, so a database failure reaches the caller, unlike in tomarConAviso.
    asentarPendientes();
    return m_almacen->tomar(m_venta.numero(), QString::fromLatin1(conexiones::cnLocal));
}

// Returns a copy of the data with the waiter's charge worked out from the lines given, which are
// those of the account and not m_venta's, so that charge and stored lines agree.
completar::DatosCompletar ControladorVenta::conCargo(completar::DatosCompletar d, const QVector<LineaVenta> &lineas,
                                                     const QString &con) const
{
    // Cleared so that a charge left in the caller's data is not printed on a sale that has none.
    if (!m_venta.cargo().activo) {
        d.mesonero.reset();
        return d;
    }
    dinero::Monto gravada;
    dinero::Monto exenta;
    for (const LineaVenta &l : lineas)
        (l.gravado() ? gravada : exenta) += l.importe();
    // Taken through ConfiguracionDe so that the charge uses the same copy of the configuration as
    // the document's other steps.
    const DatosConfiguracion config = completar::ConfiguracionDe(d, con);
    const totales::Totales t = totales::Calcular(gravada, exenta, config.porIva, config.tasa, m_venta.cargo());
    d.mesonero = t.conCargo ? std::optional<double>(t.cargo.valor()) : std::nullopt;
    return d;
}

namespace {
// For failures that come before completar::Completar or nota_entrega is reached.
void avisarFallo(const ErrorBD &e)
{
    AnotarError(e, QStringLiteral("tomar venta"));
    dialogos::mensaje(QStringLiteral("No se pudo guardar el documento: ") + ExplicarError(e), {}, dialogos::Icono::Error);
}
} // namespace

// An empty result means the cashier has already been told, so callers just return.
std::optional<AlmacenVenta::Cuenta> ControladorVenta::tomarConAviso(const QString &con) const
{
    try {
        asegurar();
        return m_almacen->tomar(m_venta.numero(), con);
    } catch (const ErrorBD &e) {
        avisarFallo(e);
        return std::nullopt;
    }
}

bool ControladorVenta::aseguradaConAviso() const
{
    try {
        asegurar();
        return true;
    } catch (const ErrorBD &e) {
        avisarFallo(e);
        return false;
    }
}

std::optional<completar::DocumentoCompletado> ControladorVenta::completar(const completar::DatosCompletar &d,
                                                                          const completar::Respuestas &r, const QString &con)
{
    const std::optional<AlmacenVenta::Cuenta> c = tomarConAviso(con);
    if (!c)
        return std::nullopt;
    return completar(d, r, *c, con);
}

// For a caller that took the account beforehand: the document is made from those same lines and
// payments, with no second reading. `cerrar` runs inside the document's transaction, `siSeNiega`
// only after a credit note is refused.
std::optional<completar::DocumentoCompletado> ControladorVenta::completar(const completar::DatosCompletar &d,
                                                                          const completar::Respuestas &r,
                                                                          const AlmacenVenta::Cuenta &c, const QString &con)
{
    if (!aseguradaConAviso())
        return std::nullopt;
    return completar::Completar(conCargo(d, c.lineas, con), r, c.lineas, c.pagos, c.cerrar, con, c.siSeNiega);
}

std::optional<nota_entrega::Documento> ControladorVenta::completarNota(const completar::DatosCompletar &d,
                                                                       const completar::Respuestas &r, bool monedaNacional,
                                                                       const QString &con)
{
    const std::optional<AlmacenVenta::Cuenta> c = tomarConAviso(con);
    if (!c)
        return std::nullopt;
    return completarNota(d, r, monedaNacional, *c, con);
}

std::optional<nota_entrega::Documento> ControladorVenta::completarNota(const completar::DatosCompletar &d,
                                                                       const completar::Respuestas &r, bool monedaNacional,
                                                                       const AlmacenVenta::Cuenta &c, const QString &con)
{
    if (!aseguradaConAviso())
        return std::nullopt;
    return nota_entrega::Completar(conCargo(d, c.lineas, con), r, c.lineas, c.pagos, monedaNacional, c.cerrar, con);
}

completar::DocumentoCompletado ControladorVenta::guardar(const completar::DatosCompletar &d, const completar::Respuestas &r,
                                                         const QString &con) const
{
    asegurar();
    return transacciones::ConReintentos([&] {
        // Taken inside the retried block, so each attempt works with the lines and payments as
        // they stand then.
        const AlmacenVenta::Cuenta c = m_almacen->tomar(m_venta.numero(), con);
        try {
            return completar::GuardarDocumento(conCargo(d, c.lineas, con), r, c.lineas, c.pagos, c.cerrar, con);
        } catch (const ErrorBD &e) {
            // By now GuardarDocumento has rolled back, and DeshacerNegada works in a transaction
            // of its own without throwing, so the refusal itself is what gets rethrown.
            if (d.notaCredito && e.codigo() == devoluciones::kCodigo)
                completar::DeshacerNegada(c.siSeNiega, con);
            throw;
        }
    });
}

nota_entrega::Documento ControladorVenta::guardarNota(const completar::DatosCompletar &d, const completar::Respuestas &r,
                                                      bool monedaNacional, const QString &con) const
{
    asegurar();
    return transacciones::ConReintentos([&] {
        // As in guardar, the account is taken anew on each attempt.
        const AlmacenVenta::Cuenta c = m_almacen->tomar(m_venta.numero(), con);
        return nota_entrega::Guardar(conCargo(d, c.lineas, con), r, c.lineas, c.pagos, monedaNacional, c.cerrar, con);
    });
}

std::optional<nota_entrega::Documento> ControladorVenta::completarRecibo(const completar::DatosCompletar &d,
                                                                         const completar::Respuestas &r,
                                                                         const AlmacenVenta::Cuenta &c, const QString &con)
{
    if (!aseguradaConAviso())
        return std::nullopt;
    // Unlike the other documents, a receipt gets `d` as the caller filled it: conCargo is not
    // applied.
    return nota_entrega::CompletarRecibo(d, r, c.lineas, c.pagos, c.cerrar, con);
}
