#pragma once

#include "documentos/almacen_venta.h"
#include "documentos/busqueda_productos.h"
#include "documentos/completar.h"
#include "documentos/nota_entrega.h"
#include "documentos/pagos.h"
#include "documentos/precios_venta.h"
#include "documentos/venta_abierta.h"

#include <functional>
#include <memory>
#include <optional>

// The one way a sales window works its open sale, whichever store keeps it: the product put in hand,
// the line priced and written, the totals, the payments, and the document it ends in. Windows show
// what comes back and ask what it tells them to ask; nothing here touches a widget. The sale is
// numbered by VentaAbierta::numero() (the document number of a shop window, the table of the
// restaurant), which keys the payments.
class ControladorVenta
{
public:
    explicit ControladorVenta(std::unique_ptr<AlmacenVenta> almacen);

    VentaAbierta &venta() { return m_venta; }
    const VentaAbierta &venta() const { return m_venta; }
    AlmacenVenta &almacen() const { return *m_almacen; }
    // A window knows its store once it has loaded (the user's hall and sale session).
    void fijarAlmacen(std::unique_ptr<AlmacenVenta> almacen) { m_almacen = std::move(almacen); }
    // What the window checks right before each write of its sale (a line, a payment, the document):
    // that the server locks it keeps on the sale are still its own after a dropped link. It throws
    // ErrorBD when they are not, and the write is not sent. The connection is shared by every window,
    // so this is each window's own check, never the connection's.
    void fijarGuardia(std::function<void()> guardia) { m_guardia = std::move(guardia); }
    // What settles the window's work on its sale still under way apart (codes being looked up, lines
    // written through AlmacenVenta::escrituraAparte): run before the sale's lines are read or written
    // here (asegurar, releer, cuenta, saldo), which then find them done.
    void fijarPendientes(std::function<void()> asentar) { m_pendientes = std::move(asentar); }
    void asentarPendientes() const
    {
        if (m_pendientes)
            m_pendientes();
    }
    // The check, for the window's writes of its sale that do not go through here; the work under way
    // apart is settled first.
    void asegurar() const
    {
        asentarPendientes();
        if (m_guardia)
            m_guardia();
    }

    // ---- the product in hand ----
    // The product of that exact code put in hand at the sale's price level; nullopt, and the product in
    // hand kept, when no product has the code.
    std::optional<busqueda_productos::Producto> tomarProducto(const QString &codigo);
    // The same for a product the caller has just read.
    void tomarProducto(const busqueda_productos::Producto &producto) { m_venta.tomarProducto(producto); }

    // ---- a line ----
    struct LineaPreciada {
        enum Estado {
            Lista, // priced: it may be written
            SinProducto, // nothing in hand, or its product has gone from the catalogue since it was found
            SinTasa, // a foreign-currency price and no usable rate
            BajoCero, // the discounts would take the price below 0 (precios_venta::kPrecioBajoCero)
            FueraDeRango // the line's amount beyond what the program keeps (precios_venta::kLineaFueraDeRango)
        } estado = SinProducto;
        busqueda_productos::Producto producto; // as the catalogue has it now
        precios_venta::Resultado precio;
        double cantidad = 0;
        // a stocked product whose stock, as it was found, does not cover the quantity: ask before writing
        bool faltaExistencia = false;
    };
    // The product in hand as the catalogue has it now (`leido`: just read by the caller), priced from
    // `entrada` with its own tiers, taxed rule and the promotion running at this moment.
    LineaPreciada preciar(precios_venta::Entrada entrada, const busqueda_productos::Producto *leido = nullptr) const;

    struct Escrita {
        qint64 id = 0;
        int indice = -1; // the line of the sale that holds the units
        bool nueva = false; // a line added at the end
        // the store no longer had the sale's line, or another terminal had changed the sale's lines:
        // every line was read again
        bool releida = false;
    };
    // Writes the priced line through the store and keeps the sale as written, without reading it back
    // unless the store tells that its lines changed elsewhere (AlmacenVenta::huellaEscrita).
    // Throws ErrorBD when the store refuses it (nothing is written then).
    Escrita escribir(const LineaPreciada &linea);

    // The same write in two halves, for a window that sends it apart (AlmacenVenta::escrituraAparte):
    // porEscribir checks the sale is still the window's (asegurar) and says what goes to the store;
    // asentar keeps in the sale the line the store answered with `id`.
    struct PorEscribir {
        LineaVenta linea;
        int indice = -1; // the sale's line of the product, where the store keeps one line per product
        qint64 sobre = 0; // its id
    };
    PorEscribir porEscribir(const LineaPreciada &linea) const;
    Escrita asentar(const PorEscribir &escritura, qint64 id);
    // preciar, as escribir does before its write (a tier that priced the line marks the sale's quantity
    // discount as taken).
    LineaPreciada preciarLeido(const precios_venta::Entrada &entrada, const busqueda_productos::Producto *leido);

    // The product in hand priced from `entrada` (from `leido` when the caller has just read it, else
    // read now) and written. `aceptar` sees each priced line first (`primera`: the first pricing of this press) and
    // says whether it is written. A store that checks the product's digest refuses a line whose product
    // changed since it was read (edited, deleted, another promotion): nothing is written, and the line
    // is priced again from the catalogue as it is now, shown to `aceptar` and written once more.
    // `escrita` is empty when `aceptar` said no. Throws ErrorBD when the store refuses it otherwise.
    struct Procesada {
        LineaPreciada linea;
        std::optional<Escrita> escrita;
    };
    Procesada escribir(const precios_venta::Entrada &entrada, const busqueda_productos::Producto *leido,
                       const std::function<bool(const LineaPreciada &linea, bool primera)> &aceptar);

    // The lines read again from the store (a line changed elsewhere: summed, cancelled, swapped, moved).
    void releer();

    // One quantity discount a sale: a product's tier priced a line of it (escribir marks it as the line is
    // shown to `aceptar`), or the sale took the quantity discount on all its lines. A new sale clears it.
    bool descuentoAplicado() const { return m_descuentoAplicado; }
    void fijarDescuentoAplicado(bool aplicado) { m_descuentoAplicado = aplicado; }

    // ---- totals and payments ----
    totales::Totales totales() const { return m_venta.totales(); }
    // The payments of the sale: its store's key and its number.
    pagos::VentaEnCobro cobro() const { return m_almacen->cobro(m_venta.numero()); }
    // One payment, in its mode's currency: written before anything is shown. A foreign-currency payment
    // takes the rate in force now, which the sale keeps from then on.
    pagos::ResultadoPago registrarPago(const pagos::Pago &pago);
    pagos::Saldo saldo(const pagos::ConfiguracionCobro &config) const;
    Recordset pagosTomados() const;
    qint64 borrarPagos();

    // ---- the document ----
    // The lines and payments a document would store now, for the questions and the checks asked before
    // anything is written. Throws ErrorBD when the sale cannot be taken.
    AlmacenVenta::Cuenta cuenta() const;
    // The window's data with what the sale adds: the waiter's charge of these lines, at the configured IVA.
    completar::DatosCompletar conCargo(completar::DatosCompletar datos, const QVector<LineaVenta> &lineas,
                                       const QString &conexion = QString::fromLatin1(conexiones::cnLocal)) const;
    // The document over the sale as the store has it at that moment (held meanwhile), its own rows
    // removed in the document's transaction. A failure is told to the cashier and gives nullopt: the
    // sale is as it was.
    std::optional<completar::DocumentoCompletado> completar(const completar::DatosCompletar &datos,
                                                            const completar::Respuestas &respuestas,
                                                            const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
    std::optional<nota_entrega::Documento> completarNota(const completar::DatosCompletar &datos,
                                                         const completar::Respuestas &respuestas, bool monedaNacional,
                                                         const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
    // The same over the sale as `cuenta` took it for this press, still held (CierreVenta reads it once,
    // before the checks and questions): its lines and payments are not read again.
    std::optional<completar::DocumentoCompletado> completar(const completar::DatosCompletar &datos,
                                                            const completar::Respuestas &respuestas,
                                                            const AlmacenVenta::Cuenta &cuenta,
                                                            const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
    std::optional<nota_entrega::Documento> completarNota(const completar::DatosCompletar &datos,
                                                         const completar::Respuestas &respuestas, bool monedaNacional,
                                                         const AlmacenVenta::Cuenta &cuenta,
                                                         const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
    std::optional<nota_entrega::Documento> completarRecibo(const completar::DatosCompletar &datos,
                                                           const completar::Respuestas &respuestas,
                                                           const AlmacenVenta::Cuenta &cuenta,
                                                           const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
    // The same for callers that tell a failure themselves (another terminal, a benchmark): the sale is
    // taken and the document written in one go, run again after a lock conflict; throws ErrorBD after
    // rolling back.
    completar::DocumentoCompletado guardar(const completar::DatosCompletar &datos, const completar::Respuestas &respuestas,
                                           const QString &conexion = QString::fromLatin1(conexiones::cnLocal)) const;
    nota_entrega::Documento guardarNota(const completar::DatosCompletar &datos, const completar::Respuestas &respuestas,
                                        bool monedaNacional,
                                        const QString &conexion = QString::fromLatin1(conexiones::cnLocal)) const;

private:
    // The sale taken for a document on `conexion`; what stops it is told to the cashier.
    std::optional<AlmacenVenta::Cuenta> tomarConAviso(const QString &conexion) const;
    // asegurar(), telling the cashier when the sale is no longer the window's.
    bool aseguradaConAviso() const;

    VentaAbierta m_venta;
    std::unique_ptr<AlmacenVenta> m_almacen;
    std::function<void()> m_guardia;
    std::function<void()> m_pendientes;
    bool m_descuentoAplicado = false;
};
