#include "documentos/venta_abierta.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "core/numeros.h"

#include <algorithm>

bool LineaVenta::gravado() const { return dinero::Gravado(exento); }

dinero::Monto LineaVenta::importe() const { return dinero::Local(precio).Por(cantidad); }

LineaVenta LineaDeFila(const Recordset &r)
{
    LineaVenta l;
    l.id = r.entero(QStringLiteral("id_tempventa"));
    l.codigo = r.texto(QStringLiteral("cod_producto"));
    l.descripcion = r.texto(QStringLiteral("descripcion"));
    l.producto = r.texto(QStringLiteral("nombre_producto"));
    if (r.tieneColumna(QStringLiteral("unidad")))
        l.unidad = r.texto(QStringLiteral("unidad"));
    l.exento = r.texto(QStringLiteral("exento"));
    l.garantia = r.texto(QStringLiteral("garantia"));
    l.tipo = int(r.entero(QStringLiteral("id_tipoproducto")));
    l.cantidad = r.numero(QStringLiteral("cantidad"));
    l.precio = r.numero(QStringLiteral("precio"));
    return l;
}

dinero::Monto IgtfSobre(const dinero::Monto &base, double porcentaje)
{
    return porcentaje > 0 && base > dinero::Monto(base.moneda()) ? base.Iva(porcentaje) : dinero::Monto(base.moneda());
}

dinero::Monto IgtfDeParte(const IgtfVenta &igtf, const dinero::Monto &parte)
{
    const dinero::Monto base = dinero::Local(std::max(0.0, igtf.base));
    return IgtfSobre(base + parte, igtf.porcentaje) - IgtfSobre(base, igtf.porcentaje);
}

Cobro CalcularCobro(double montoDebido, double pagado, double monto, bool enDivisa, double tasa, const IgtfVenta &igtf)
{
    using dinero::Monto;
    const Monto debido = dinero::Local(montoDebido);
    const Monto yaPagado = dinero::Local(std::max(0.0, pagado));
    // what was handed over, counted in its own currency, and its worth here at the rate, converted once
    const Monto entregado = enDivisa ? dinero::Divisa(monto) : dinero::Local(monto);
    const Monto local = enDivisa ? entregado.ConvertirO0(tasa) : entregado;
    const bool conIgtf = igtf.porcentaje > 0;
    const auto igtfDe = [&igtf](const Monto &parte) { return IgtfDeParte(igtf, parte); };
    const Monto resto = std::max(debido - yaPagado, Monto());
    const Monto igtfResto = igtfDe(resto);
    const Monto vuelto = yaPagado + local - debido - igtfResto;
    Cobro c;
    c.monto = local.valor();
    c.cubre = vuelto >= Monto();
    Monto igtfPagado;
    if (c.cubre) {
        // the payment keeps what was still due: 588,15 - 200 is 388,15
        c.montoGuardado = (debido - yaPagado).valor();
        igtfPagado = igtfResto;
        c.vuelto = vuelto.valor();
        c.efectivoFinal = debido.valor();
    } else if (conIgtf) {
        // the most of the sale it pays with its own IGTF: 103 pays 100 and 3 of IGTF. A cent no split
        // reaches (40 pays 38,83 and 1,16) stays with the payment, so the IGTF is always the rate on
        // what was paid, as the printer charges it.
        const Monto centavo = Monto::Centavos(1);
        Monto parte = std::max(local.Por(100.0 / (100.0 + igtf.porcentaje)), Monto());
        while (parte + centavo + igtfDe(parte + centavo) <= local)
            parte += centavo;
        while (parte > Monto() && parte + igtfDe(parte) > local)
            parte -= centavo;
        igtfPagado = igtfDe(parte);
        c.montoGuardado = parte.valor();
        c.efectivoFinal = (yaPagado + parte).valor();
    } else {
        c.montoGuardado = local.valor();
        c.efectivoFinal = (yaPagado + local).valor();
    }
    c.igtf = igtfPagado.valor();
    c.igtfDivisa = c.igtf; // a local payment keeps its IGTF in local money; a foreign one, below
    if (enDivisa) {
        // Foreign money is kept as counted, never recomputed from its local worth (2,74 $ at 36,5731 pay
        // 100, and 100 at that rate is 2,73425 $). A payment that covers the rest keeps what was still due
        // (and its IGTF), in that currency's cents, and gives the rest back in it: $12 for 402,30 at 36,53
        // keeps $11,01 (402,30 is $11,0128) and gives back $0,99, what the screen tells the cashier. The
        // dollars kept are those of the rest due converted once, as a payment stored without its count is
        // (cobros::DivisaDelPago): the drawer, the closing and the cash report hold the same cents.
        Monto vueltoDivisa(dinero::Moneda::Divisa);
        Monto igtfDivisa(dinero::Moneda::Divisa);
        if (c.cubre) {
            // dollars are handed over by the cent: a rest worth less than half a cent still keeps one, or
            // the sale would leave paid with nothing in the drawer
            const auto enDolares = [tasa](const Monto &local) {
                const Monto d = local.ConvertirO0(tasa);
                return local > Monto() ? std::max(d, Monto::Centavos(1, dinero::Moneda::Divisa)) : d;
            };
            const Monto debidoDivisa = enDolares(dinero::Local(c.montoGuardado));
            const Monto conIgtfDivisa = enDolares(dinero::Local(c.montoGuardado) + igtfPagado);
            vueltoDivisa = entregado - std::min(conIgtfDivisa, entregado);
            c.vueltoDivisa = vueltoDivisa.valor();
            igtfDivisa = std::min(conIgtfDivisa, entregado) - std::min(debidoDivisa, entregado);
        } else if (!igtfPagado.esCero()) {
            igtfDivisa = std::min(igtfPagado.ConvertirO0(tasa), entregado);
        }
        c.igtfDivisa = igtfDivisa.valor();
        c.montoDivisaGuardado = (entregado - vueltoDivisa - igtfDivisa).valor();
    }
    return c;
}

double VentaAbierta::precioDeNivel(const busqueda_productos::Producto &p) const
{
    switch (m_nivel) {
    case 1: return p.precio1;
    case 2: return p.precio2;
    case 3: return p.precio3;
    default: return p.precio;
    }
}

void VentaAbierta::tomarProducto(const busqueda_productos::Producto &p)
{
    m_enMano = p;
    m_precioEnMano = precioDeNivel(p);
}

void VentaAbierta::soltarProducto()
{
    m_enMano.reset();
    m_precioEnMano = 0;
}

double VentaAbierta::precioConIva(double precioNeto) const
{
    const bool gravado = m_enMano ? dinero::Gravado(m_enMano->exento) : true;
    return precioNeto * dinero::FactorIva(gravado, porcentajeIva());
}

precios_venta::Entrada VentaAbierta::entradaDeLinea(double cantidad, bool conTramos) const
{
    precios_venta::Entrada e;
    e.precio = m_precioEnMano;
    e.cantidad = cantidad;
    e.conTramos = conTramos;
    if (m_enMano) {
        e.tramos = m_enMano->tramos;
        e.nivel1 = m_enMano->precio1;
        e.nivel2 = m_enMano->precio2;
        e.nivel3 = m_enMano->precio3;
        e.gravado = dinero::Gravado(m_enMano->exento);
    }
    e.porcentajeIva = porcentajeIva();
    e.catalogoEnDivisa = m_enDivisa;
    e.tasa = m_tasa;
    return e;
}

int VentaAbierta::lineaDeProducto(const QString &codigo) const
{
    for (int i = 0; i < m_lineas.size(); ++i)
        if (m_lineas.at(i).codigo == codigo)
            return i;
    return -1;
}

int VentaAbierta::lineaDeId(qint64 id) const
{
    for (int i = 0; i < m_lineas.size(); ++i)
        if (m_lineas.at(i).id == id)
            return i;
    return -1;
}

dinero::Monto VentaAbierta::sumaGravada() const
{
    dinero::Monto s;
    for (const LineaVenta &l : m_lineas)
        if (l.gravado())
            s += l.importe();
    return s;
}

dinero::Monto VentaAbierta::sumaExenta() const
{
    dinero::Monto s;
    for (const LineaVenta &l : m_lineas)
        if (!l.gravado())
            s += l.importe();
    return s;
}

totales::Totales VentaAbierta::totales() const
{
    return totales::Calcular(sumaGravada(), sumaExenta(), porcentajeIva(), m_tasa, m_cargo);
}

dinero::Monto VentaAbierta::pagado() const
{
    dinero::Monto s;
    for (const PagoVenta &p : m_pagos)
        s += dinero::Local(p.monto);
    return s;
}

dinero::Monto VentaAbierta::restante() const { return debido() - pagado(); }

std::optional<dinero::Monto> VentaAbierta::restanteDivisa() const { return restante().Convertir(m_tasa); }

Cobro VentaAbierta::tomarPago(PagoVenta pago, double monto)
{
    const Cobro c = CalcularCobro(montoDebido(), pagado().valor(), monto, pago.divisa == codigos::divisa::Extranjera, m_tasa);
    pago.monto = c.montoGuardado;
    pago.montoDivisa = c.montoDivisaGuardado;
    pago.igtf = c.igtf;
    pago.igtfDivisa = c.igtfDivisa;
    m_pagos.append(pago);
    return c;
}

void VaciarVentaAbierta(const QVariant &idUsuario, int sesion, const QString &con)
{
    // the rows' keys read first, without locking anything, then those rows deleted by their keys alone:
    // however the server would plan a delete over the user and session, it locks no other till's row
    EjecutarEn(con,
               QStringLiteral("BEGIN NOT ATOMIC DECLARE v TEXT; DECLARE p TEXT; "
                              "SELECT GROUP_CONCAT(id_tempventa) INTO v FROM temp_venta WHERE id_usuario = ? AND sesion = ?; "
                              "SELECT GROUP_CONCAT(id_pago) INTO p FROM temp_pagos WHERE id_usuario = ? AND sesion = ?; "
                              "IF v IS NOT NULL THEN EXECUTE IMMEDIATE CONCAT('DELETE FROM temp_venta WHERE id_tempventa IN (', "
                              "v, ')'); END IF; "
                              "IF p IS NOT NULL THEN EXECUTE IMMEDIATE CONCAT('DELETE FROM temp_pagos WHERE id_pago IN (', p, "
                              "')'); END IF; END"),
               {idUsuario, sesion, idUsuario, sesion});
}
