#include "documentos/venta_abierta.h"
#include "core/codigos.h"
#include "core/dinero.h"
#include "core/numeros.h"

#include <cmath>

bool LineaVenta::gravado() const { return dinero::Gravado(exento); }

double LineaVenta::subtotal() const { return cantidad * Centimos(precio); }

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

Cobro CalcularCobro(double montoDebido, double pagado, double monto, bool enDivisa, double tasa)
{
    Cobro c;
    c.monto = enDivisa ? dinero::ALocal(monto, tasa).value_or(0.0) : monto;
    pagado = std::max(0.0, pagado);
    // compared in cents: 20 x 36.53 must cover 730.60 exactly
    const double vuelto = Centimos(pagado + c.monto - montoDebido);
    c.cubre = vuelto >= 0;
    if (c.cubre) {
        // stored in cents: 588,15 - 200 is 388,15, not 388.15000000000003
        c.montoGuardado = Centimos(montoDebido - pagado);
        c.vuelto = vuelto;
        c.efectivoFinal = montoDebido;
        if (enDivisa)
            c.vueltoDivisa = dinero::ADivisa(vuelto, tasa).value_or(0.0);
    } else {
        c.montoGuardado = Centimos(c.monto);
        c.efectivoFinal = pagado + c.monto;
    }
    if (enDivisa) {
        // Foreign money is kept as counted, never recomputed from its local worth (2,74 $ at 36,5731
        // pay 100, and 100 at that rate is 2,73425 $): all that was handed over, less the change given
        // back in whole cents of that currency. What is under one such cent goes back in local money.
        const double contado = Centimos(monto);
        c.montoDivisaGuardado = c.vueltoDivisa ? Centimos(contado - std::floor(*c.vueltoDivisa * 100.0 + 1e-6) / 100.0) : contado;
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
    return precioNeto * dinero::FactorIva(gravado, m_porIva);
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
    e.porcentajeIva = m_porIva;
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

double VentaAbierta::sumaGravada() const
{
    double s = 0;
    for (const LineaVenta &l : m_lineas)
        if (l.gravado())
            s += l.subtotal();
    return s;
}

double VentaAbierta::sumaExenta() const
{
    double s = 0;
    for (const LineaVenta &l : m_lineas)
        if (!l.gravado())
            s += l.subtotal();
    return s;
}

totales::Totales VentaAbierta::totales() const
{
    return totales::Calcular(sumaGravada(), sumaExenta(), m_porIva, m_tasa, m_cargo);
}

double VentaAbierta::pagado() const
{
    double s = 0;
    for (const PagoVenta &p : m_pagos)
        s += p.monto;
    return s;
}

double VentaAbierta::restante() const { return Centimos(montoDebido() - pagado()); }

std::optional<double> VentaAbierta::restanteDivisa() const { return dinero::ADivisa(restante(), m_tasa); }

Cobro VentaAbierta::tomarPago(PagoVenta pago, double monto)
{
    const Cobro c = CalcularCobro(montoDebido(), pagado(), monto, pago.divisa == codigos::divisa::Extranjera, m_tasa);
    pago.monto = c.montoGuardado;
    pago.montoDivisa = c.montoDivisaGuardado;
    m_pagos.append(pago);
    return c;
}
