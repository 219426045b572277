#pragma once

#include "core/datos/recordset.h"
#include "documentos/busqueda_productos.h"
#include "documentos/precios_venta.h"
#include "documentos/totales.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// The open sale: the product in the cashier's hand, the lines, the price level, the rate and the IVA,
// the totals in both currencies, the amount due and the payments taken. Windows show what it holds and
// never read their own captions back; the completion takes its lines and payments as they stand here,
// whether they are a shop window's or a restaurant table's.

// One line of the open sale.
struct LineaVenta {
    qint64 id = 0; // the line's key where the sale keeps it (temp_venta.id_tempventa, a table's line)
    QString codigo; // cod_producto
    QString descripcion; // productos.descripcion
    QString producto; // nombre_producto
    QString unidad; // tipo_unidad.unidad
    QString exento; // "SI" / "NO"
    QString garantia;
    int tipo = 0; // id_tipoproducto
    double cantidad = 0;
    double precio = 0; // unit price net of IVA, local currency
    // the product as the line was priced (busqueda_productos::Producto::huella): a store that can check
    // it in the same write refuses the line when the product changed since; empty, nothing checked
    QString huellaProducto;
    // a composite's components as its product was read with that digest (Producto::componentes and
    // receta), for a store that takes them from here and checks them in the same write
    std::optional<QVector<existencias::Componente>> componentes;
    QString recetaProducto;

    bool gravado() const;
    // What the line adds to the sale: the quantity at the price in cents, rounded to the cent once, as
    // the fiscal printer charges the line.
    dinero::Monto importe() const;
};

// A line from a query row with the columns id_tempventa, cod_producto, descripcion, nombre_producto,
// unidad (may be missing), exento, garantia, id_tipoproducto, cantidad and precio.
LineaVenta LineaDeFila(const Recordset &fila);

// One payment taken at the checkout.
struct PagoVenta {
    int idModoPago = 0;
    int divisa = 0; // modospagos.divisa: 1 foreign currency
    double monto = 0; // local currency, as kept (what was still due when it covered the sale)
    QString referencia; // nu_referencia
    int idBanco = 0;
    QString correo;
    QString envia;
    // a foreign-currency payment as the cashier counted it, in cents of that currency; 0 where nobody
    // counted one (a local payment, or a row stored before it was kept): then it is monto at the rate
    double montoDivisa = 0;
    // Read with the payment, so that the document asks no more: the bank its mode deposits local money
    // to (0: none, the one picked stays) and the mode's name. nullopt and empty: not read, the document
    // looks them up.
    std::optional<int> bancoDelModo = std::nullopt;
    QString nombreModo = {};
    // Money a recalled delivery note had already taken (paid when it was issued, or collected on it
    // since), brought along in its own mode and currency: it counts towards the sale, and the day it was
    // taken already counted it, so no document stores it again.
    bool anticipo = false;
    // the IGTF this payment paid (local currency, as charged) and the money kept for it, in the payment's
    // currency
    double igtf = 0;
    double igtfDivisa = 0;
};

// What taking one payment does to the sale.
struct Cobro {
    double monto = 0; // the amount typed, in local currency (a foreign one at the rate; 0 without one)
    bool cubre = false; // the payments reach the amount due
    double montoGuardado = 0; // what the payment keeps: only what was still due when it covers the sale
    double vuelto = 0; // the change, local currency (when cubre)
    std::optional<double> vueltoDivisa; // the change of a foreign-currency payment, in that currency
    double efectivoFinal = 0; // paid so far, this payment included, up to the amount due
    double montoDivisaGuardado = 0; // a foreign-currency payment: what of it pays the sale, in its cents
    double igtf = 0; // the IGTF this payment pays, local currency, as the fiscal printer charges it
    double igtfDivisa = 0; // the money the drawer keeps for it, in the payment's currency and its cents
};

// The IGTF on a sale's foreign-currency payments is the document's: its rate on their sum, rounded once,
// as the fiscal printer adds it to the receipt.
struct IgtfVenta {
    double porcentaje = 0; // 0: not charged
    double base = 0; // what the sale's earlier foreign-currency payments paid of it, local currency
};
dinero::Monto IgtfSobre(const dinero::Monto &base, double porcentaje);
// What paying `parte` more of the sale in a mode that pays the IGTF adds to what the earlier foreign
// payments (igtf.base) already charged.
dinero::Monto IgtfDeParte(const IgtfVenta &igtf, const dinero::Monto &parte);

// The rule behind every payment: `pagado` is what the sale holds already, `monto` what is handed over in
// the currency of its mode. A payment in a mode that pays IGTF (`igtf.porcentaje` above 0) also pays it on
// what it pays of the sale:
// it covers the sale when it reaches the rest plus its IGTF, and a payment that falls short pays as much
// of the sale as it can with its IGTF.
Cobro CalcularCobro(double montoDebido, double pagado, double monto, bool enDivisa, double tasa, const IgtfVenta &igtf = {});

class VentaAbierta
{
public:
    // ---- what the sale is priced with ----
    // the IVA the sale is priced at: a recalled document's, else today's
    double porcentajeIva() const { return m_ivaDocumento.value_or(m_porIva); }
    void fijarPorcentajeIva(double p) { m_porIva = p; } // today's, carried exactly: 12.5 stays 12.5
    // A recalled document is billed, or returned, at the IVA it charged; nullopt: today's.
    void fijarIvaDelDocumento(std::optional<double> p) { m_ivaDocumento = p; }
    double tasa() const { return m_tasa; }
    void fijarTasa(double t) { m_tasa = t; }
    int nivelPrecio() const { return m_nivel; } // 0 the base price, 1 to 3 the level prices
    void fijarNivelPrecio(int n) { m_nivel = n; }
    bool catalogoEnDivisa() const { return m_enDivisa; } // modo_venta 1
    void fijarCatalogoEnDivisa(bool d) { m_enDivisa = d; }
    int numero() const { return m_numero; } // the document number the window shows, or the table
    void fijarNumero(int n) { m_numero = n; }
    const totales::Cargo &cargo() const { return m_cargo; } // a restaurant table's waiter charge
    void fijarCargo(const totales::Cargo &c) { m_cargo = c; }

    // ---- the product in hand ----
    // The product found; its price is the one of the sale's level.
    void tomarProducto(const busqueda_productos::Producto &p);
    // The price of `p` at the sale's price level, as the price box shows it when the product is taken.
    double precioDeNivel(const busqueda_productos::Producto &p) const;
    void soltarProducto();
    const std::optional<busqueda_productos::Producto> &productoEnMano() const { return m_enMano; }
    // Net of IVA, catalogue currency: the level's price, or what the cashier typed over it.
    double precioEnMano() const { return m_precioEnMano; }
    void fijarPrecioEnMano(double precio) { m_precioEnMano = precio; }
    // The price of the product in hand at its level with IVA where it carries it, in the catalogue's currency.
    double precioConIva(double precioNeto) const;
    // Everything the sale knows for pricing a line of the product in hand; the caller adds what the
    // window holds besides (the discount, a promotion running now).
    precios_venta::Entrada entradaDeLinea(double cantidad, bool conTramos = true) const;

    // ---- lines ----
    void fijarLineas(QVector<LineaVenta> lineas) { m_lineas = std::move(lineas); }
    const QVector<LineaVenta> &lineas() const { return m_lineas; }
    // The line of a product, -1 when the sale has none: a product is one line however often it is added.
    int lineaDeProducto(const QString &codigo) const;
    // The line of that id, -1 when the sale has none.
    int lineaDeId(qint64 id) const;
    // What the window wrote, kept without reading the lines back: units added to line i at the price
    // it was first written with, or a new line at the end.
    void sumarALinea(int i, double cantidad) { m_lineas[i].cantidad += cantidad; }
    void agregarLinea(LineaVenta l) { m_lineas.append(std::move(l)); }
    dinero::Monto sumaGravada() const;
    dinero::Monto sumaExenta() const;
    // the totals under the grid (the waiter's charge included), and what the document stores
    totales::Totales totales() const;
    dinero::Monto debido() const { return totales().total; }
    std::optional<dinero::Monto> debidoDivisa() const { return totales().totalDivisa; }
    // the amount due as the checkout's boxes take it
    double montoDebido() const { return debido().valor(); }

    // ---- payments ----
    void fijarPagos(QVector<PagoVenta> pagos) { m_pagos = std::move(pagos); }
    const QVector<PagoVenta> &pagos() const { return m_pagos; }
    dinero::Monto pagado() const;
    dinero::Monto restante() const; // below 0 when paid over
    std::optional<dinero::Monto> restanteDivisa() const; // none without a rate
    // Takes a payment of `monto` in its mode's currency: keeps what was still due and gives the change.
    Cobro tomarPago(PagoVenta pago, double monto);

private:
    double m_porIva = 0;
    std::optional<double> m_ivaDocumento;
    double m_tasa = 0;
    int m_nivel = 0;
    bool m_enDivisa = false;
    int m_numero = 0;
    totales::Cargo m_cargo;
    std::optional<busqueda_productos::Producto> m_enMano;
    double m_precioEnMano = 0;
    QVector<LineaVenta> m_lineas;
    QVector<PagoVenta> m_pagos;
};

// The open sale's work rows (its lines and payments) of that user and session deleted, in one round trip:
// inside a document's transaction, by their own key, so that the rows of the other tills' open sales are
// never locked by it (a scan of the whole table would hold every till's rows until this one commits).
void VaciarVentaAbierta(const QVariant &idUsuario, int sesion, const QString &conexion);
