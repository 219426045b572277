/*
 * Simulates the fiscal printer: it parses a command, applies it to the state held in memory,
 * writes the resulting lines to a paper file and saves the state as JSON in its folder. ejecutar()
 * checks the device's conditions first, then picks the aplicar() overload for the parsed command,
 * and undoes the state if that returns an error. Printed lines wait in a queue until the command
 * has succeeded. Z records and closed fiscal documents go to files of their own, written before
 * the state that depends on them. A damaged state or Z memory found at start-up blocks commands
 * and keeps the state file from being overwritten.
 */
#include "platform/fiscal/impresora_fiscal.h"

#include "platform/fiscal/palabras_fiscales.h"
#include "platform/fiscal/reporte_estado.h"
#include "platform/fiscal/rollo_fiscal.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <utility>

namespace fiscal {

namespace {

const QString kEstado = QStringLiteral("estado.json");
const QString kMemoria = QStringLiteral("memoria_fiscal.json");
const QString kAuditoria = QStringLiteral("auditoria.jsonl");
const QString kPapel = QStringLiteral("papel.txt");

// Returned by reference so that fijarReloj() can set it. There is one per process, shared by all
// printers in it, and while it is empty ahora() uses the system clock.
std::optional<QDateTime> &relojFijo()
{
    static std::optional<QDateTime> r;
    return r;
}

// QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed write
// leaves the earlier contents whole.
bool escribir(const QString &ruta, const QByteArray &datos)
{
    QSaveFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size() && f.commit();
}

QString fecha(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}

// The folder must exist before anything is saved, since the file writes do not create it.
ImpresoraFiscal::ImpresoraFiscal(const QString &carpeta) : carpeta_(carpeta)
{
    QDir().mkpath(carpeta_);
    cargar();
}

void ImpresoraFiscal::fijarReloj(std::optional<QDateTime> momento) { relojFijo() = std::move(momento); }

QDateTime ImpresoraFiscal::ahora() { return relojFijo() ? *relojFijo() : QDateTime::currentDateTime(); }

QString ImpresoraFiscal::rutaPapel() const { return QDir(carpeta_).filePath(kPapel); }

// ----- the device's conditions

std::int32_t ImpresoraFiscal::palabraStatus() const
{
    // A printer that is off reports no document, even though one may still be open in its state.
    if (estado_.apagada)
        return status::Desconocido;
    if (!estado_.documento)
        return status::EnEspera;
    switch (estado_.documento->tipo) {
    case TipoDocumento::Factura: return status::FacturaAbierta;
    case TipoDocumento::NotaCredito: return status::NotaCreditoAbierta;
    case TipoDocumento::NoFiscal: return status::NoFiscalAbierto;
    }
    return status::EnEspera;
}

// Only reads: no injected failure is used up and nothing is saved. Standing conditions hide the
// last command's error, in the order off, damaged memory, no paper. With damaged memory or no
// paper the answer still counts as accepted, because the status request itself was served.
Respuesta ImpresoraFiscal::estadoActual() const
{
    if (estado_.apagada)
        return {false, status::Desconocido, error::SinRespuesta};
    if (danada_)
        return {true, palabraStatus(), error::MemoriaFiscal};
    if (estado_.sinPapel)
        return {true, palabraStatus(), error::FinPapel};
    return {true, palabraStatus(), estado_.ultimoError};
}

// Records the outcome as the last error and saves the state, for refused commands too. Only
// error::Ninguno makes the answer an accepted one, so a warning passed through here comes out as
// not accepted.
Respuesta ImpresoraFiscal::responder(std::int32_t e)
{
    estado_.ultimoError = e;
    guardar();
    return {e == error::Ninguno, palabraStatus(), e};
}

// Nullopt means the command may go on. Lasting conditions are tested first and return without
// touching the state, so an injected failure waits until the printer is on, readable and, where
// needed, has paper.
std::optional<Respuesta> ImpresoraFiscal::condicionImpide(bool usaPapel)
{
    if (estado_.apagada)
        return Respuesta{false, status::Desconocido, error::SinRespuesta};
    if (danada_)
        return Respuesta{false, palabraStatus(), error::MemoriaFiscal};
    if (usaPapel && estado_.sinPapel)
        return Respuesta{false, palabraStatus(), error::FinPapel};
    if (estado_.falloPendiente != error::Ninguno) {
        const std::int32_t e = estado_.falloPendiente;
        // Cleared before answering, so that responder() saves it as spent and exactly one command
        // fails.
        estado_.falloPendiente = error::Ninguno;
        return responder(e);
    }
    return std::nullopt;
}

// Switching off or on leaves an open document as it is; dropping it is the separate job of
// anularDocumento().
void ImpresoraFiscal::encender(bool encendida)
{
    estado_.apagada = !encendida;
    guardar();
}

void ImpresoraFiscal::fijarSinPapel(bool sinPapel)
{
    estado_.sinPapel = sinPapel;
    guardar();
}

void ImpresoraFiscal::fallarSiguiente(std::int32_t e)
{
    estado_.falloPendiente = e;
    guardar();
}

void ImpresoraFiscal::avisarTrasZ(std::int32_t e)
{
    estado_.avisoTrasZ = e;
    guardar();
}

// Drops the open document without adding it to the day's totals or the audit memory. Its number is
// not given back, so the next document of that type takes the following one.
void ImpresoraFiscal::anularDocumento()
{
    if (!estado_.documento)
        return;
    // This is a reference into the optional, so everything needed from it must be copied out
    // before the reset below.
    const Documento &d = *estado_.documento;
    estado_.anterior = DocumentoTerminado{d.tipo, d.numero, true, int(d.lineas.size())};
    // The header stays in its buffer: a line that comes now, without one, opens a new document with it.
    estado_.encabezado = d.encabezado;
    estado_.documento.reset();
    imprimir({QStringLiteral("DOCUMENTO ANULADO"), QString(rollo::kAncho, u'=')});
    volcarPapel();
    guardar();
}

// Removes the files as well as the state in memory, and clears the damage mark, which is what
// allows guardar() to write again. A new state file appears with the next save.
void ImpresoraFiscal::reiniciar()
{
    for (const QString &archivo : {kEstado, kMemoria, kAuditoria, kPapel})
        QFile::remove(QDir(carpeta_).filePath(archivo));
    estado_ = {};
    memoria_.clear();
    danada_ = false;
    porImprimir_.clear();
}

// ----- commands

Respuesta ImpresoraFiscal::ejecutar(const QString &comando)
{
    if (auto r = condicionImpide(true))
        return *r;
    // Text that does not parse is refused before any state is touched, and an open document stays
    // open.
    const auto c = interpretarComando(comando);
    if (!c)
        return responder(error::Fiscal);
    // A command is taken whole or not at all: a refused one leaves the printer as it found it.
    const EstadoFiscal antes = estado_;
    // std::visit picks the aplicar() overload by the type of the parsed command. The overloads may
    // change the state freely before failing, since a copy was taken above.
    const std::int32_t e = std::visit([this](const auto &x) { return aplicar(x); }, *c);
    if (e != error::Ninguno) {
        // Restoring the copy also takes back document numbers already handed out. It covers
        // estado_ only: the Z memory and the files are not undone here, so the overloads that
        // write them must deal with failure themselves.
        estado_ = antes;
        porImprimir_.clear();
    }
    volcarPapel();
    // The warning is given once, and only after a Z that succeeded. The answer then reads as not
    // accepted although the day has been closed; a caller can tell by ultimoZ having gone up.
    if (e == error::Ninguno && std::holds_alternative<ReporteZ>(*c) && estado_.avisoTrasZ != error::Ninguno) {
        const std::int32_t aviso = std::exchange(estado_.avisoTrasZ, error::Ninguno);
        return responder(aviso);
    }
    return responder(e);
}

// Accepts only memory commands whose archivo flag is set; the paper variants are refused here.
// Needs no paper, and lineas is left untouched on a refusal.
Respuesta ImpresoraFiscal::extraerReporte(const QString &comando, QStringList &lineas)
{
    if (auto r = condicionImpide(false))
        return *r;
    const auto c = interpretarComando(comando);
    const auto *porFecha = c ? std::get_if<MemoriaPorFecha>(&*c) : nullptr;
    const auto *porNumero = c ? std::get_if<MemoriaPorNumero>(&*c) : nullptr;
    if (!(porFecha && porFecha->archivo) && !(porNumero && porNumero->archivo))
        return responder(error::Fiscal);
    lineas = extractoMemoria(*c);
    return responder(error::Ninguno);
}

Respuesta ImpresoraFiscal::extraerEstado(const QString &comando, QStringList &lineas)
{
    if (auto r = condicionImpide(false))
        return *r;
    if (comando != u"S1")
        return responder(error::Fiscal);
    // The lines are built before answering, because responder() resets the last error to none and
    // the report is given the state from before that.
    lineas = lineasReporteEstado(palabraStatus(), estado_);
    // With this flag set, reading the state leaves the last error standing and reports it, and
    // nothing is saved.
    if (errorQuedaTrasEstado_)
        return {true, palabraStatus(), estado_.ultimoError};
    return responder(error::Ninguno);
}

Respuesta ImpresoraFiscal::subirReporte(const QString &comando, const QString &archivo)
{
    QStringList lineas;
    const Respuesta r = extraerReporte(comando, lineas);
    // The lines are extracted first, so a refused command never touches the file. A failed write
    // replaces the good answer with a communication error, which also becomes the last error.
    if (r.aceptado && !escribir(archivo, rollo::textoArchivo(lineas)))
        return responder(error::Comunicacion);
    return r;
}

Respuesta ImpresoraFiscal::subirEstado(const QString &comando, const QString &archivo)
{
    QStringList lineas;
    const Respuesta r = extraerEstado(comando, lineas);
    if (r.aceptado && !escribir(archivo, rollo::textoArchivo(lineas)))
        return responder(error::Comunicacion);
    return r;
}

std::int32_t ImpresoraFiscal::aplicar(const EncabezadoFactura &c)
{
    if (estado_.documento)
        return error::Fiscal;
    estado_.encabezado[QStringLiteral("i0%1").arg(c.linea)] = c.texto;
    return error::Ninguno;
}

std::int32_t ImpresoraFiscal::aplicar(const EncabezadoNotaCredito &c)
{
    if (estado_.documento)
        return error::Fiscal;
    // Shares the map with the invoice header lines. The "iF" key stored here is the one a credit
    // note's first line requires.
    estado_.encabezado[QStringLiteral("i") + c.campo] = c.texto;
    return error::Ninguno;
}

// The first payment ends the sale: from then on neither lines nor subtotals are accepted, so the
// printed totals stay true.
bool ImpresoraFiscal::documentoFiscalEnVenta() const
{
    return estado_.documento && estado_.documento->fiscal() && estado_.documento->pagos.isEmpty();
}

// There is no command to open a document: the first sale line does it, using the header lines
// gathered so far. Later lines must be of the same type as the open document.
std::int32_t ImpresoraFiscal::aplicar(const LineaVenta &c)
{
    const TipoDocumento tipo = c.notaCredito ? TipoDocumento::NotaCredito : TipoDocumento::Factura;
    if (estado_.documento) {
        if (!documentoFiscalEnVenta() || estado_.documento->tipo != tipo)
            return error::Fiscal;
    } else {
        // A credit note that names no invoice cannot be issued.
        if (c.notaCredito && !estado_.encabezado.contains(QStringLiteral("iF")))
            return error::Fiscal;
        Documento d;
        d.tipo = tipo;
        // The number is used up on opening, not on closing.
        d.numero = c.notaCredito ? ++estado_.ultimaNotaCredito : ++estado_.ultimaFactura;
        d.apertura = ahora();
        // The document keeps its own copy of the header, from which anularDocumento() refills the
        // buffer.
        d.encabezado = estado_.encabezado;
        // Stored before printing, because imprimir() copies lines into the open document's audit
        // text and would otherwise miss the opening.
        estado_.documento = d;
        imprimir(rollo::aperturaDocumento(d, estado_.encabezado));
        // The header belongs to this document only.
        estado_.encabezado.clear();
    }
    const LineaDocumento l{c.gravada, c.precio, c.cantidad, c.descripcion};
    estado_.documento->lineas.append(l);
    imprimir(rollo::lineaVenta(l));
    return error::Ninguno;
}

std::int32_t ImpresoraFiscal::aplicar(const Subtotal &)
{
    if (!documentoFiscalEnVenta())
        return error::Fiscal;
    imprimir(rollo::subtotal(*estado_.documento));
    return error::Ninguno;
}

// Callers must have checked that a fiscal document is open. The totals are printed once, ahead of
// the first payment. With a total of 10000, local payments of 4000 and 6000 close the document on
// the second, while a single foreign payment of 10000 leaves it open.
std::int32_t ImpresoraFiscal::pagar(const PagoDocumento &p)
{
    Documento &d = *estado_.documento;
    if (d.pagos.isEmpty())
        imprimir(rollo::totales(d));
    d.pagos.append(p);
    imprimir(rollo::pago(p));
    // Paid in local money the document is done; a payment in foreign currency waits for "199".
    if (d.pagado() >= d.total() && d.pagadoDivisa() == 0)
        return cerrarDocumento();
    return error::Ninguno;
}

// Pays whatever is left: with a total of 10000 and 4000 already paid, it records 6000.
std::int32_t ImpresoraFiscal::aplicar(const PagoDirecto &c)
{
    if (!estado_.documento || !estado_.documento->fiscal())
        return error::Fiscal;
    const Documento &d = *estado_.documento;
    const qint64 resta = d.total() - d.pagado();
    // The test for earlier payments lets a document with a zero total through, so that a payment
    // of 0 can close it.
    if (resta <= 0 && !d.pagos.isEmpty())
        return error::Ninguno; // already paid: nothing left for this mode to pay
    return pagar({c.codigo, std::max<qint64>(resta, 0)});
}

std::int32_t ImpresoraFiscal::aplicar(const PagoParcial &c)
{
    if (!estado_.documento || !estado_.documento->fiscal())
        return error::Fiscal;
    const Documento &d = *estado_.documento;
    // Refused once the total is covered, as when the document waits only for its closing. The
    // amount itself is not limited to what is left, so the last payment may exceed it.
    if (!d.pagos.isEmpty() && d.pagado() >= d.total())
        return error::Fiscal;
    return pagar({c.codigo, c.monto});
}

std::int32_t ImpresoraFiscal::aplicar(const CierreDocumento &)
{
    if (!estado_.documento || !estado_.documento->fiscal() || !estado_.documento->esperaCierre())
        return error::Fiscal;
    return cerrarDocumento();
}

// The audit copy is written first. If that fails, nothing has been counted yet, and ejecutar()
// restores the state with the document still open and without the payment that led here.
std::int32_t ImpresoraFiscal::cerrarDocumento()
{
    Documento &d = *estado_.documento;
    const QStringList cierre = rollo::cierreDocumento(d);
    // The closing lines are added by hand because they have not been through imprimir() yet. The
    // copy is dated with the opening time, which is what the audit searches by date use.
    if (!agregarAuditoria({d.tipo, d.numero, d.apertura, d.impreso + cierre}))
        return error::MemoriaFiscal;
    imprimir(cierre);
    if (d.tipo == TipoDocumento::Factura) {
        estado_.diarios.facturas.sumar(d);
        for (const auto &p : d.pagos)
            estado_.diarios.pagos[p.codigo] += p.monto;
    } else {
        estado_.diarios.notasCredito.sumar(d);
    }
    // The document's data has to be taken before the reset, after which d refers to nothing.
    estado_.anterior = DocumentoTerminado{d.tipo, d.numero, false, int(d.lineas.size())};
    estado_.documento.reset();
    return error::Ninguno;
}

std::int32_t ImpresoraFiscal::aplicar(const LineaNoFiscal &c)
{
    if (estado_.documento && estado_.documento->fiscal())
        return error::Fiscal;
    if (!estado_.documento) {
        // A closing line cannot be the first one: it needs a non-fiscal document already open.
        if (c.cierre)
            return error::Fiscal;
        Documento d;
        d.tipo = TipoDocumento::NoFiscal;
        d.numero = ++estado_.ultimoNoFiscal;
        d.apertura = ahora();
        estado_.documento = d;
        imprimir(rollo::aperturaDocumento(d, {}));
    }
    imprimir(rollo::lineaNoFiscal(c.texto));
    if (c.cierre) {
        imprimir(rollo::cierreNoFiscal(*estado_.documento));
        ++estado_.diarios.noFiscales;
        // The line count stays at its default of 0, since non-fiscal text is not kept as item
        // lines.
        estado_.anterior = DocumentoTerminado{TipoDocumento::NoFiscal, estado_.documento->numero, false};
        estado_.documento.reset();
    }
    return error::Ninguno;
}

// Prints the day's totals so far without resetting them or using a number, so it can be repeated;
// 0 is passed in place of a Z number.
std::int32_t ImpresoraFiscal::aplicar(const ReporteX &)
{
    if (estado_.documento)
        return error::Fiscal;
    imprimir(rollo::reporteDiario(0, ahora(), estado_.diarios));
    return error::Ninguno;
}

std::int32_t ImpresoraFiscal::aplicar(const ReporteZ &)
{
    if (estado_.documento)
        return error::Fiscal;
    // The record takes its own copy of the day's totals, which lets them be cleared below and
    // still be printed.
    const RegistroZ z{estado_.ultimoZ + 1, ahora(), estado_.diarios};
    memoria_.append(z);
    if (!guardarMemoria()) {
        // memoria_ is not part of the state ejecutar() restores, so the record that could not be
        // saved is taken out here. Otherwise the next Z would be added after one with the same
        // number.
        memoria_.removeLast();
        return error::MemoriaFiscal;
    }
    estado_.ultimoZ = z.numero;
    estado_.diarios = {};
    imprimir(rollo::reporteDiario(z.numero, z.fechaHora, z.totales));
    return error::Ninguno;
}

// Both ends of the range are included, so Z 3 to Z 5 gives up to three records. Serves the printed
// report and the one extracted for a file, so both hold the same lines.
QStringList ImpresoraFiscal::extractoMemoria(const ComandoFiscal &c) const
{
    QList<RegistroZ> elegidos;
    QString rango;
    if (const auto *f = std::get_if<MemoriaPorFecha>(&c)) {
        rango = QStringLiteral("DESDE %1 HASTA %2").arg(fecha(f->desde), fecha(f->hasta));
        for (const auto &z : memoria_)
            if (z.fechaHora.date() >= f->desde && z.fechaHora.date() <= f->hasta)
                elegidos.append(z);
    } else if (const auto *n = std::get_if<MemoriaPorNumero>(&c)) {
        rango = QStringLiteral("DESDE Z %1 HASTA Z %2").arg(n->desde).arg(n->hasta);
        for (const auto &z : memoria_)
            if (z.numero >= n->desde && z.numero <= n->hasta)
                elegidos.append(z);
    }
    return rollo::memoriaFiscal(rango, ahora(), elegidos);
}

std::int32_t ImpresoraFiscal::aplicar(const MemoriaPorFecha &c)
{
    // The file variants are refused here; they are served by extraerReporte(), which does not go
    // through ejecutar().
    if (c.archivo || estado_.documento)
        return error::Fiscal;
    imprimir(extractoMemoria(c));
    return error::Ninguno;
}

std::int32_t ImpresoraFiscal::aplicar(const MemoriaPorNumero &c)
{
    if (c.archivo || estado_.documento)
        return error::Fiscal;
    imprimir(extractoMemoria(c));
    return error::Ninguno;
}

std::int32_t ImpresoraFiscal::aplicar(const AuditoriaPorFecha &c)
{
    if (estado_.documento)
        return error::Fiscal;
    const auto todas = leerAuditoria();
    if (!todas)
        return error::MemoriaFiscal;
    QList<CopiaDocumento> elegidas;
    // Compares whole days with both ends included. The time in a copy is the document's opening,
    // so one opened before midnight and closed after it belongs to the earlier day.
    for (const auto &copia : *todas)
        if (copia.fechaHora.date() >= c.desde && copia.fechaHora.date() <= c.hasta)
            elegidas.append(copia);
    imprimir(rollo::copiasAuditoria(QStringLiteral("DESDE %1 HASTA %2").arg(fecha(c.desde), fecha(c.hasta)), ahora(), elegidas));
    return error::Ninguno;
}

std::int32_t ImpresoraFiscal::aplicar(const AuditoriaPorNumero &c)
{
    if (estado_.documento)
        return error::Fiscal;
    const auto todas = leerAuditoria();
    if (!todas)
        return error::MemoriaFiscal;
    QList<CopiaDocumento> elegidas;
    // Credit notes have a numbering of their own, so without the type test a note with a number in
    // the range would be printed among the invoices.
    for (const auto &copia : *todas)
        if (copia.tipo == TipoDocumento::Factura && copia.numero >= c.desde && copia.numero <= c.hasta)
            elegidas.append(copia);
    imprimir(rollo::copiasAuditoria(QStringLiteral("FACTURAS DESDE %1 HASTA %2").arg(c.desde).arg(c.hasta), ahora(), elegidas));
    return error::Ninguno;
}

std::int32_t ImpresoraFiscal::aplicar(const EstadoAuditoria &)
{
    if (estado_.documento)
        return error::Fiscal;
    const auto todas = leerAuditoria();
    if (!todas)
        return error::MemoriaFiscal;
    imprimir(rollo::estadoAuditoria(ahora(), *todas));
    return error::Ninguno;
}

// ----- the paper and the memories

void ImpresoraFiscal::imprimir(const QStringList &lineas)
{
    // Lines of an open fiscal document go to its audit text as well as to the paper. Non-fiscal
    // documents and reports reach only the paper.
    if (estado_.documento && estado_.documento->fiscal())
        estado_.documento->impreso += lineas;
    porImprimir_ += lineas;
}

// Called once the outcome is known: after a refusal the queue is already empty and the paper file
// is not touched.
void ImpresoraFiscal::volcarPapel()
{
    if (porImprimir_.isEmpty())
        return;
    QFile papel(rutaPapel());
    if (papel.open(QIODevice::WriteOnly | QIODevice::Append))
        papel.write(rollo::textoArchivo(porImprimir_));
    porImprimir_.clear();
}

// Gives an empty list for an unreadable memory as well as for an empty one. The commands call
// leerAuditoria() directly, to answer the first case with an error.
QList<CopiaDocumento> ImpresoraFiscal::memoriaAuditoria() const { return leerAuditoria().value_or(QList<CopiaDocumento>{}); }

// A missing file is an empty memory, not an error. A file that cannot be opened, or one bad line
// in it, gives nullopt, so that a partial list is not taken for the whole.
std::optional<QList<CopiaDocumento>> ImpresoraFiscal::leerAuditoria() const
{
    QList<CopiaDocumento> copias;
    QFile f(QDir(carpeta_).filePath(kAuditoria));
    if (!f.exists())
        return copias;
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    while (!f.atEnd()) {
        const QByteArray linea = f.readLine().trimmed();
        if (linea.isEmpty())
            continue;
        const auto copia = copiaDeJson(QJsonDocument::fromJson(linea).object());
        if (!copia)
            return std::nullopt;
        copias.append(*copia);
    }
    return copias;
}

bool ImpresoraFiscal::agregarAuditoria(const CopiaDocumento &c)
{
    QFile f(QDir(carpeta_).filePath(kAuditoria));
    // Compact JSON holds no line breaks, which keeps one copy to a line, as leerAuditoria()
    // expects.
    const QByteArray linea = QJsonDocument(aJson(c)).toJson(QJsonDocument::Compact) + '\n';
    return f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(linea) == linea.size();
}

// A missing file means a new printer and is no damage. A file that exists but cannot be read or
// understood sets danada_, and condicionImpide() then refuses commands.
void ImpresoraFiscal::cargar()
{
    QFile e(QDir(carpeta_).filePath(kEstado));
    if (e.exists()) {
        const auto leido =
            e.open(QIODevice::ReadOnly) ? estadoDeJson(QJsonDocument::fromJson(e.readAll()).object()) : std::nullopt;
        if (leido)
            estado_ = *leido;
        else
            danada_ = true;
    }
    QFile m(QDir(carpeta_).filePath(kMemoria));
    if (m.exists()) {
        const QJsonDocument doc = m.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(m.readAll()) : QJsonDocument();
        // The file must hold an array, even an empty one; a failed open arrives here as a null
        // document and counts as damage too.
        if (!doc.isArray())
            danada_ = true;
        for (const auto &v : doc.array()) {
            const auto z = registroZDeJson(v.toObject());
            if (!z) {
                danada_ = true;
                break;
            }
            memoria_.append(*z);
        }
    }
    // The fiscal memory is written before the state: a Z it holds is never issued twice.
    if (!memoria_.isEmpty())
        estado_.ultimoZ = std::max(estado_.ultimoZ, memoria_.last().numero);
}

void ImpresoraFiscal::guardar()
{
    // A printer whose memory cannot be read must not overwrite it with a blank one.
    if (danada_)
        return;
    escribir(QDir(carpeta_).filePath(kEstado), QJsonDocument(aJson(estado_)).toJson());
}

// Rewrites the whole list each time. The result matters to the Z report, which must not close the
// day unless its record is stored.
bool ImpresoraFiscal::guardarMemoria()
{
    QJsonArray zs;
    for (const auto &z : memoria_)
        zs.append(aJson(z));
    return escribir(QDir(carpeta_).filePath(kMemoria), QJsonDocument(zs).toJson());
}

}
