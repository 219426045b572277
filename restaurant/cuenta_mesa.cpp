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

pagos::VentaEnCobro ventaDe(const DatosMesa &d) { return {d.idUsuario, d.sesionVenta, d.mesa, false, true}; }

// Inside the document's transaction: the table goes with its document, and so do the payments it stored.
completar::CerrarVenta liberar(const DatosMesa &d)
{
    return [d](const QString &con) {
        mesas::Liberar(d.mesa, d.sala, con);
        pagos::BorrarPagosDelNumero(ventaDe(d), con);
    };
}

// The table held, its lines and payments read under the hold, and the waiter's charge of those lines.
struct MesaTomada {
    std::unique_ptr<BloqueoMesa> bloqueo;
    DatosMesa datos;
    QVector<LineaVenta> lineas;
    QVector<PagoVenta> pagos;
};

MesaTomada tomar(const DatosMesa &d, const QString &con)
{
    MesaTomada m;
    // the window holds the table since Cobrar; the server counts this taking as a nested one
    m.bloqueo = std::make_unique<BloqueoMesa>(d.sala, d.mesa, con);
    m.lineas = Lineas(d.lineasDe(), con);
    // a second terminal pressing on a table the first one already closed finds nothing to bill
    if (m.lineas.isEmpty())
        throw ErrorBD(kMesaVacia, QStringLiteral("TQ"));
    m.pagos = Pagos(d, con);
    m.datos = ConCargo(d, m.lineas, con);
    return m;
}

// The table taken for a window: what stops it is told to the cashier.
std::optional<MesaTomada> tomarConAviso(const DatosMesa &d, const QString &con)
{
    try {
        return tomar(d, con);
    } catch (const ErrorBD &e) {
        dialogos::mensaje(QStringLiteral("No se pudo guardar el documento: ") + e.mensaje(), {}, dialogos::Icono::Error);
        return std::nullopt;
    }
}

template <class Documento> tickets_mesa::Cliente clienteDe(const Documento &doc)
{
    return {doc.nombre, doc.cedula, doc.direccion, doc.telefonos};
}

template <class Documento> tickets_mesa::Ticket conLineas(tickets_mesa::Ticket t, const DatosMesa &d, const Documento &doc)
{
    for (const completar::LineaDocumento &l : doc.lineas)
        t.renglones.append({l.cantidad, l.descripcionCatalogo, l.precio});
    t.totales = totales_mesa::Calcular(doc.baseImponible, doc.exento, doc.porcentajeIva, d.cargo, doc.tasa);
    return t;
}

} // namespace

QVector<LineaVenta> Lineas(const lineas_mesa::Mesa &m, const QString &con)
{
    QVector<LineaVenta> lineas;
    for (Recordset r = documentos::sql(
             con,
             QStringLiteral("SELECT MIN(t.id_tempventa) AS id_tempventa, t.cod_producto, MIN(p.descripcion) AS descripcion, "
                            "MIN(p.nombre_producto) AS nombre_producto, MIN(p.exento) AS exento, MIN(p.garantia) AS garantia, "
                            "MIN(p.id_tipoproducto) AS id_tipoproducto, SUM(t.cantidad) AS cantidad, t.precio "
                            "FROM ventasmesas t JOIN productos p ON p.cod_producto = t.cod_producto "
                            "WHERE t.id_usuario = ? AND t.nu_factura = ? AND t.id_sala = ? "
                            "GROUP BY t.cod_producto, t.precio ORDER BY MIN(t.id_tempventa)"),
             {m.idUsuario, m.numero, m.sala});
         !r.eof(); r.MoveNext())
        lineas.append(LineaDeFila(r));
    return lineas;
}

QVector<PagoVenta> Pagos(const DatosMesa &d, const QString &con) { return pagos::PagosDelNumero(ventaDe(d), con); }

totales_mesa::Totales TotalesDe(const DatosMesa &d, const QVector<LineaVenta> &lineas, double porcentajeIva, double tasa)
{
    double gravada = 0;
    double exenta = 0;
    for (const LineaVenta &l : lineas)
        (l.gravado() ? gravada : exenta) += l.subtotal();
    return totales_mesa::Calcular(gravada, exenta, porcentajeIva, d.cargo, tasa);
}

DatosMesa ConCargo(DatosMesa d, const QVector<LineaVenta> &lineas, const QString &con)
{
    const DatosConfiguracion config = LeerConfiguracion(con);
    const totales_mesa::Totales t = TotalesDe(d, lineas, config.porIva, config.tasa);
    d.mesonero = t.conMesonero ? std::optional<double>(t.mesonero) : std::nullopt;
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
    return transacciones::ConReintentos([&] {
        const MesaTomada m = tomar(d, con);
        return completar::GuardarDocumento(m.datos, respuestas, m.lineas, m.pagos, liberar(m.datos), con);
    });
}

std::optional<DocumentoCompletado> Cerrar(const DatosMesa &d, const completar::Respuestas &respuestas, const QString &con)
{
    const std::optional<MesaTomada> m = tomarConAviso(d, con);
    if (!m)
        return std::nullopt;
    return completar::Completar(m->datos, respuestas, m->lineas, m->pagos, liberar(m->datos), con);
}

nota_entrega::Documento GuardarNotaEntrega(const DatosMesa &d, const QString &con)
{
    return transacciones::ConReintentos([&] {
        const MesaTomada m = tomar(d, con);
        return nota_entrega::Guardar(m.datos, {}, m.lineas, m.pagos, true, liberar(m.datos), con);
    });
}

std::optional<nota_entrega::Documento> CerrarConNotaEntrega(const DatosMesa &d, const QString &con)
{
    const std::optional<MesaTomada> m = tomarConAviso(d, con);
    if (!m)
        return std::nullopt;
    return nota_entrega::Completar(m->datos, {}, m->lineas, m->pagos, true, liberar(m->datos), con);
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
