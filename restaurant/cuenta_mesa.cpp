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
#include "documentos/sql.h"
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

template <class Documento> tickets_mesa::Ticket conLineas(tickets_mesa::Ticket t, const DatosMesa &d, const Documento &doc)
{
    for (const completar::LineaDocumento &l : doc.lineas)
        t.renglones.append({l.cantidad, l.descripcionCatalogo, l.precio});
    t.totales = totales::Calcular(doc.baseImponible, doc.exento, doc.porcentajeIva, doc.tasa, d.cargo);
    return t;
}

} // namespace

ControladorVenta Controlador(const DatosMesa &d)
{
    ControladorVenta c(std::make_unique<lineas_mesa::AlmacenMesa>(d.idUsuario, d.sala, d.sesionVenta));
    c.venta().fijarNumero(d.mesa);
    c.venta().fijarCargo(d.cargo);
    return c;
}

QVector<LineaVenta> Lineas(const lineas_mesa::Mesa &m, const QString &con) { return lineas_mesa::LineasAgrupadas(m, con); }

QVector<PagoVenta> Pagos(const DatosMesa &d, const QString &con)
{
    return pagos::PagosDelNumero(lineas_mesa::AlmacenMesa(d.idUsuario, d.sala, d.sesionVenta).cobro(d.mesa), con);
}

DatosMesa ConCargo(DatosMesa d, const QVector<LineaVenta> &lineas, const QString &con)
{
    static_cast<completar::DatosCompletar &>(d) = Controlador(d).conCargo(d, lineas, con);
    return d;
}

QString Impedimento(const QVector<LineaVenta> &lineas, const QString &con)
{
    // the stored foreign amounts would all be 0
    if (LeerConfiguracion(con).tasa <= 0)
        return kSinTasa;
    if (lineas.isEmpty())
        return kMesaVacia;
    return {};
}

DocumentoCompletado Guardar(const DatosMesa &d, const completar::Respuestas &respuestas, const QString &con)
{
    const ControladorVenta c = Controlador(d);
    return transacciones::ConReintentos([&] {
        const AlmacenVenta::Cuenta cuenta = c.almacen().tomar(d.mesa, con);
        return completar::GuardarDocumento(c.conCargo(d, cuenta.lineas, con), respuestas, cuenta.lineas, cuenta.pagos,
                                           cuenta.cerrar, con);
    });
}

std::optional<DocumentoCompletado> Cerrar(const DatosMesa &d, const completar::Respuestas &respuestas, const QString &con)
{
    return Controlador(d).completar(d, respuestas, con);
}

nota_entrega::Documento GuardarNotaEntrega(const DatosMesa &d, const QString &con)
{
    const ControladorVenta c = Controlador(d);
    return transacciones::ConReintentos([&] {
        const AlmacenVenta::Cuenta cuenta = c.almacen().tomar(d.mesa, con);
        return nota_entrega::Guardar(c.conCargo(d, cuenta.lineas, con), {}, cuenta.lineas, cuenta.pagos, true, cuenta.cerrar, con);
    });
}

std::optional<nota_entrega::Documento> CerrarConNotaEntrega(const DatosMesa &d, const QString &con)
{
    return Controlador(d).completarNota(d, {}, true, con);
}

bool ImprimirNotaEntrega(const DatosMesa &d, const nota_entrega::Documento &doc)
{
    return ImprimirGuardado([&] {
        StageFilasRpt(nota_entrega::Filas(doc, false));
        if (sesion().PuertoTicket == kPuertoTicketWindows && d.ticketNotaEntrega)
            tickets_mesa::Imprimir(conLineas(
                tickets_mesa::NotaEntrega(clienteDe(doc), doc.numero,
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
        BloqueoServidor bloqueo(QStringLiteral("rpt_facturas"));
        VaciarRptFacturas();
    };
    propia.ticket = [&] {
        if (enWindows)
            tickets_mesa::Imprimir(
                conLineas(tickets_mesa::Factura(clienteDe(doc), doc.mesa, doc.fecha, reloj::hora()), d, doc));
    };
    return ImprimirDocumento(doc, propia);
}
}
