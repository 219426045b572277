#include "documentos/impresion_documento.h"
#include "core/reportes/rpt_facturas.h"

#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/fiscal/trabajo_fiscal.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "platform/impresion/impresora.h"
#include "core/regional.h"
#include "documentos/fiscal_pendiente.h"
#include "documentos/totales.h"

#include <QLocale>
#include <exception>

using completar::DocumentoCompletado;

namespace {

// A customer's address, a product's description or the company's name can be longer than the invoice
// form's column, and the server refuses an over-long text instead of cutting it: the form gets what
// fits rather than no form at all.

// The document is stored whatever the printer did; the cashier must know the customer may hold no valid
// fiscal document, so it can be checked on the printer before the customer leaves. A credit note is a
// refund, and is called one.
void avisarSinDocumentoFiscal(const DocumentoCompletado &doc, const QString &motivo)
{
    const bool nota = doc.tipo == DocumentoCompletado::NotaCredito;
    dialogos::mensaje((nota ? QStringLiteral("La nota de crédito N° %1 quedó guardada (lo devuelto ya volvió al inventario), "
                                             "pero el documento fiscal puede no existir. Revise la impresora fiscal antes de "
                                             "entregar el reembolso.\r\n")
                                  .arg(doc.numero)
                            : QStringLiteral("La venta quedó guardada, pero el documento fiscal puede no existir. "
                                             "Revise la impresora fiscal antes de entregar la venta.\r\n"))
                          + motivo,
                      {}, dialogos::Icono::Error);
}

void avisarSinImpresion(const QString &motivo)
{
    dialogos::mensaje(QStringLiteral("La venta quedó guardada, pero no se pudo imprimir.\r\n") + motivo, {},
                      dialogos::Icono::Error);
}

// What the fiscal printer receives besides the lines and payments when the document closes a table.
void rasgosDeMesa(DocumentoFiscal &f, int mesa, const std::optional<double> &mesonero)
{
    if (mesa <= 0)
        return;
    f.mesonero = mesonero;
    f.subtotalAntesDePagos = true;
    f.formatoFechaNotaCredito = QStringLiteral("dd-MM-yyyy");
}

bool imprimirFiscal(const DocumentoCompletado &doc)
{
    QString error;
    const auto pasos = ArmarSecuenciaFiscal(DocumentoFiscalDe(doc), &error);
    if (!pasos) {
        avisarSinDocumentoFiscal(doc, error);
        return false;
    }
    // the stored record's commands, after the printer's earlier documents are settled
    const EnvioFiscal envio = fiscal_pendiente::Imprimir(doc.clave, *pasos);
    if (!envio.impreso) {
        avisarSinDocumentoFiscal(doc, envio.motivo());
        return false;
    }
    return true;
}

void stage(const QVector<FilaRptFacturas> &filas)
{
    VaciarRptFacturas();
    AgregarRptFacturas(filas);
}

void mostrarFormaLibre(const DocumentoCompletado &doc) { MostrarFilasRpt(FilasRptFacturas(doc), 5); }

void imprimirTicket(const DocumentoCompletado &doc)
{
    if (sesion().PuertoTicket != kPuertoTicketWindows)
        return;
    ImprimirTicketVenta(LineasTicket(doc, reloj::hora()), QStringLiteral("Times New Roman"));
}

} // namespace

bool ValidarImpresion(const completar::DatosCompletar &datos, const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos)
{
    if (datos.modoImpresion != codigos::modoImpresion::Fiscal)
        return true;
    DocumentoFiscal documento;
    documento.notaCredito = datos.notaCredito;
    documento.igtf = completar::ConfiguracionDe(datos).igtf == 1;
    // the lines and payments the completion will print
    for (const LineaVenta &l : lineas)
        documento.lineas.append({l.exento, l.precio, l.cantidad, QString()});
    for (const PagoVenta &p : pagos)
        documento.pagos.append({p.idModoPago, p.monto, p.anticipo, p.igtf});
    rasgosDeMesa(documento, datos.mesa, datos.mesonero);
    QString error;
    if (ArmarSecuenciaFiscal(documento, &error))
        return true;
    dialogos::mensaje(error, {}, dialogos::Icono::Error);
    return false;
}

bool ImprimirDocumento(const DocumentoCompletado &doc, const ImpresionPropia &propia)
{
    if (doc.modoImpresion == codigos::modoImpresion::Fiscal) {
        if (doc.pedidoImpresoFiscal) {
            dialogos::mensaje(QStringLiteral("La factura fiscal de este pedido ya fue impresa cuando se hizo el pedido: la "
                                             "factura queda guardada sin imprimirse otra vez."),
                              {}, dialogos::Icono::Informacion);
            return true;
        }
        try {
            return imprimirFiscal(doc);
        } catch (...) {
            avisarSinDocumentoFiscal(doc, ExplicarTrasGuardar(std::current_exception(), QStringLiteral("imprimir documento")));
            return false;
        }
    }
    return ImprimirGuardado([&] {
        switch (doc.modoImpresion) {
        case codigos::modoImpresion::FormaLibre:
            if (propia.formaLibre)
                propia.formaLibre();
            else
                mostrarFormaLibre(doc);
            break;
        case codigos::modoImpresion::Tiquera:
            if (propia.ticket)
                propia.ticket();
            else
                imprimirTicket(doc);
            break;
        default:
            // a sale without a printed document
            break;
        }
    });
}

bool ImprimirGuardado(const std::function<void()> &imprimir)
{
    try {
        imprimir();
        return true;
    } catch (...) {
        // The document is committed: a printing failure must not stop the window from starting the
        // next sale, or the stored sale would still look open.
        avisarSinImpresion(ExplicarTrasGuardar(std::current_exception(), QStringLiteral("imprimir documento")));
        return false;
    }
}

void MostrarFactura()
{
    sesion().NumeroReporte = 5;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}

void StageFilasRpt(const QVector<FilaRptFacturas> &filas)
{
    // The lock, the user's last rows gone and these in their place, in one round trip. A document too
    // long for one INSERT goes statement by statement: a block would bind all its values at once.
    const QVector<QPair<QString, QVariantList>> agregar = SentenciasAgregarRptFacturas(filas);
    if (agregar.size() > 1) {
        const BloqueoServidor bloqueo(BloqueoRptFacturas());
        stage(filas);
        return;
    }
    conexiones::TrabajoEnUnaIda trabajo;
    trabajo.bloqueo = BloqueoRptFacturas();
    trabajo.ocupado = QStringLiteral("Otro usuario está preparando el mismo reporte; intente de nuevo.");
    trabajo.sentencias << SentenciaVaciarRptFacturas() << agregar;
    conexiones::ejecutarEnUnaIda(QString::fromLatin1(conexiones::cnLocal2), trabajo);
}

void MostrarFilasRpt(const QVector<FilaRptFacturas> &filas, int numeroReporte)
{
    // Two windows of one cashier could otherwise stage between each other's delete and the viewer's read.
    const BloqueoServidor bloqueo(BloqueoRptFacturas());
    stage(filas);
    sesion().NumeroReporte = numeroReporte;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}

DocumentoFiscal DocumentoFiscalDe(const DocumentoCompletado &doc)
{
    DocumentoFiscal f;
    f.notaCredito = doc.tipo == DocumentoCompletado::NotaCredito;
    f.cliente = {doc.nombre, doc.cedula, doc.direccion, doc.telefonos};
    f.modoPago = doc.modoPago;
    f.facturaDevuelta = doc.facturaADevolver;
    f.serialImpresora = doc.serialImpresora;
    f.fechaNotaCredito = doc.fechaNotaCredito;
    for (const completar::LineaDocumento &l : doc.lineas)
        f.lineas.append({l.exento, l.precio, l.cantidad, l.descripcion});
    for (const completar::PagoDocumento &p : doc.pagos)
        f.pagos.append({p.idModoPago, p.monto, p.anticipo, p.igtf});
    f.igtf = doc.igtf;
    rasgosDeMesa(f, doc.mesa, doc.mesonero);
    return f;
}

QVector<FilaRptFacturas> FilasRptFacturas(const DocumentoCompletado &doc)
{
    const Sesion &s = sesion();
    QVector<FilaRptFacturas> filas;
    for (const completar::LineaDocumento &l : doc.lineas) {
        FilaRptFacturas f;
        f.nu_factura = QString::number(doc.numero);
        f.nombre = doc.nombre;
        f.direccion = doc.direccion;
        f.telefono = doc.telefonos;
        f.cedula = doc.cedula;
        f.precio = l.precio;
        f.cod_producto = l.codigo;
        f.descripcion = l.descripcion;
        f.iva = dinero::Gravado(l.exento) ? doc.porcentajeIva : 0;
        f.cantidad = l.cantidad;
        f.subtotal = l.cantidad * l.precio;
        f.garantia = l.garantia;
        // every row carries the whole document's totals: the form prints them from any row
        f.iva_final = doc.iva;
        f.sub_final = doc.subtotal;
        f.exento = doc.exento;
        f.base = doc.baseImponible;
        f.total = doc.total;
        f.cpago = doc.condicion;
        f.empresa = s.NombreEmpresa;
        f.direccion_empresa = s.DireccionEmpresa;
        f.rif_empresa = s.RifEmpresa;
        f.dato1 = doc.tipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar ? QStringLiteral("FACTURA")
                                                                                      : QStringLiteral("PEDIDO");
        f.nota = doc.nota;
        f.vendedor = s.NombreUsuario;
        f.unidad = l.unidad;
        f.fecha = regional::fechaCorta(doc.fecha);
        f.dato = doc.tasa;
        filas.append(f);
    }
    return filas;
}

QList<impresion::Renglon> LineasTicket(const DocumentoCompletado &doc, const QTime &hora)
{
    return LineasTicketVenta({QStringLiteral("        FACTURA"), QStringLiteral("ID : "), doc.numero, doc.tipoDocumentoUsuario,
                              doc.fecha, doc.nombre, doc.cedula, doc.direccion, doc.telefonos, doc.lineas, doc.subtotal, doc.iva},
                             hora);
}

QList<impresion::Renglon> LineasTicketVenta(const DatosTicket &d, const QTime &hora)
{
    using impresion::Renglon;
    const Sesion &s = sesion();
    const QString espacio(1, u' ');
    QList<Renglon> t;
    for (const QString &l : QStringList{
             d.titulo, espacio, s.NombreEmpresa + u' ', espacio, s.DireccionEmpresa + u' ', s.TelefonosEmpresa + u' ', espacio,
             QStringLiteral("Cliente  : ") + d.nombre, d.etiquetaCedula + d.cedula, QStringLiteral("Direccion: ") + d.direccion,
             QStringLiteral("Telefono : ") + d.telefonos, QStringLiteral("Fecha: ") + regional::fechaCorta(d.fecha),
             QStringLiteral("Hora: ") + QLocale().toString(hora, QLocale::ShortFormat),
             d.tipoDocumentoUsuario != codigos::tipoDocumentoUsuario::Pedidos
                 ? QStringLiteral("NºFactura : ") + QString::number(d.numero)
                 : QStringLiteral("Nº Pedido: ") + QString::number(d.numero)})
        t << Renglon::linea(l);
    t << Renglon::regla() << Renglon::linea(QStringLiteral("CANT.         PRODUCTO        SUBTOTAL")) << Renglon::regla();
    // the catalogue's description (no units in front) after the quantity, and the unit price under the
    // SUBTOTAL heading, at the rule's end
    for (const completar::LineaDocumento &l : d.lineas)
        t << Renglon{l.descripcionCatalogo, totales::FormatoMoneda(l.precio), FormatoNumero(l.cantidad, 3), 0, 0};
    t << Renglon::regla() << Renglon::monto(QStringLiteral("SUBTOTAL:"), totales::FormatoMoneda(d.subtotal))
      << Renglon::monto(QStringLiteral("IVA:"), totales::FormatoMoneda(d.iva)) << Renglon::regla()
      << Renglon::monto(QStringLiteral("TOTAL:"), totales::FormatoMoneda(d.subtotal + d.iva)) << Renglon::regla();
    return t;
}

void ImprimirTicketVenta(const QList<impresion::Renglon> &renglones, const QString &fuente)
{
    impresion::Impresora impresora;
    impresora.fijarFuente(fuente);
    impresora.fijarTamanoFuente(sesion().TamanoLetra);
    impresora.fijarOrigen(10, 10);
    impresion::ImprimirRenglones(impresora, renglones, kAnchoTicketVenta);
    impresora.terminarDocumento();
}
