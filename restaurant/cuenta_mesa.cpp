/*
 * Opens a table's sale for closing and prints what the closing stored. Controlador ties the sale
 * to its table, and the two print functions build a ticket in two steps: the heading with the
 * customer's data, then conLineas for the rows and totals. Both work from the finished document,
 * not from the table's lines, which are gone by then.
 */
#include "restaurant/cuenta_mesa.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/regional.h"
#include "core/reloj.h"
#include "core/reportes/rpt_facturas.h"
#include "core/sesion.h"
#include "documentos/impresion_documento.h"
#include "documentos/pagos.h"
#include "core/datos/conexiones.h"
#include "documentos/transacciones.h"
#include "restaurant/bloqueo_mesa.h"
#include "restaurant/mesas.h"
#include "restaurant/tickets_mesa.h"

#include <memory>

namespace cuenta_mesa {
namespace {
using completar::DocumentoCompletado;

template <class Documento> tickets_mesa::Cliente clienteDe(const Documento &doc)
{
    return {doc.nombre, doc.cedula, doc.direccion, doc.telefonos};
}

// Serves invoices and delivery notes alike. The waiter's charge comes from the DatosMesa, since
// the document does not carry it: printing with other datos would change the totals.
template <class Documento> tickets_mesa::Ticket conLineas(tickets_mesa::Ticket t, const DatosMesa &d, const Documento &doc)
{
    for (const completar::LineaDocumento &l : doc.lineas)
        t.renglones.append({l.cantidad, l.descripcionCatalogo, l.precio});
    t.totales =
        totales::Calcular(dinero::Local(doc.baseImponible), dinero::Local(doc.exento), doc.porcentajeIva, doc.tasa, d.cargo);
    return t;
}

} // namespace

ControladorVenta Controlador(const DatosMesa &d)
{
    ControladorVenta c(std::make_unique<lineas_mesa::AlmacenMesa>(d.idUsuario, d.sala, d.sesionVenta));
    // The store is built without a table; this number is what selects the lines and payments it
    // reads.
    c.venta().fijarNumero(d.mesa);
    c.venta().fijarCargo(d.cargo);
    return c;
}

bool ImprimirNotaEntrega(const DatosMesa &d, const nota_entrega::Documento &doc)
{
    return ImprimirGuardado([&] {
        // Staged whatever the printing mode; only the ticket depends on the port and on
        // ticketNotaEntrega.
        StageFilasRpt(nota_entrega::Filas(doc, false));
        if (sesion().PuertoTicket == kPuertoTicketWindows && d.ticketNotaEntrega)
            tickets_mesa::Imprimir(
                conLineas(tickets_mesa::NotaEntrega(clienteDe(doc), doc.numero,
                                                    doc.tipoDocumentoUsuario != codigos::tipoDocumentoUsuario::Pedidos, doc.fecha,
                                                    reloj::hora()),
                          d, doc));
    });
}

bool Imprimir(const DatosMesa &d, const DocumentoCompletado &doc)
{
    const bool enWindows = sesion().PuertoTicket == kPuertoTicketWindows;
    ImpresionPropia propia;
    // the table's invoice is printed nowhere in this mode; the user's last staged document goes
    propia.formaLibre = [] {
        BloqueoServidor bloqueo(BloqueoRptFacturas());
        VaciarRptFacturas();
    };
    // Both closures borrow this function's variables and arguments, so they must not be kept
    // beyond the ImprimirDocumento call. Outside the Windows port this one does nothing.
    propia.ticket = [&] {
        if (enWindows)
            tickets_mesa::Imprimir(conLineas(tickets_mesa::Factura(clienteDe(doc), doc.mesa, doc.fecha, reloj::hora()), d, doc));
    };
    return ImprimirDocumento(doc, propia);
}
}
