/*
 * Sees documents through a fiscal printer and settles, across failures and restarts, whether the
 * printer issued them. Anotar stores a pending row with the printer's commands; Imprimir takes the
 * printer's lock, settles earlier rows through asentar, and then sends its own document with
 * enviar. Before the first command the row is marked sent with the printer's last number, and
 * Comparar later sets that number against the printer's state to tell issued from not issued. What
 * the counters cannot tell is marked for review and asked of a person. AlIniciar runs the same
 * settling at start, and Retirar closes a row that needs no printing.
 */
#include "documentos/fiscal_pendiente.h"

#include "core/dialogos.h"
#include "core/fiscal/trabajo_fiscal.h"
#include "core/frontera.h"
#include "core/regional.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "platform/fiscal/palabras_fiscales.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSysInfo>
#include <QThread>

namespace fiscal_pendiente {
namespace {

const QString kLocal = QString::fromLatin1(conexiones::cnLocal);

QJsonArray comoJson(const QStringList &l) { return QJsonArray::fromStringList(l); }

// The steps as compact JSON under one-letter keys. leerPasos reads the same keys, so changing one
// here alone would make pending rows already stored come back with blank or false values for it.
QString guardarPasos(const QList<PasoFiscal> &pasos)
{
    QJsonArray a;
    for (const PasoFiscal &p : pasos)
        a.append(QJsonObject{{QStringLiteral("c"), p.comando},
                             {QStringLiteral("a"), comoJson(p.trazaAntes)},
                             {QStringLiteral("d"), comoJson(p.trazaDespues)},
                             {QStringLiteral("r"), p.trazaResultado},
                             {QStringLiteral("z"), p.cierre}});
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

// A missing or non-array value gives an empty list, since toArray() returns an empty array for it.
QStringList lista(const QJsonValue &v)
{
    QStringList l;
    for (const QJsonValue &x : v.toArray())
        l.append(x.toString());
    return l;
}

// The inverse of guardarPasos. Empty or malformed text gives no steps, which is what a settled row
// yields, its commands having been blanked. The values are appended by position, so their order
// must follow the members of PasoFiscal.
QList<PasoFiscal> leerPasos(const QString &texto)
{
    QList<PasoFiscal> pasos;
    for (const QJsonValue &v : QJsonDocument::fromJson(texto.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        pasos.append({o.value(QStringLiteral("c")).toString(), lista(o.value(QStringLiteral("a"))),
                      lista(o.value(QStringLiteral("d"))), o.value(QStringLiteral("r")).toBool(),
                      o.value(QStringLiteral("z")).toBool()});
    }
    return pasos;
}

// Ends in a blank because leer joins the WHERE text straight onto it.
const QString kColumnas = QStringLiteral("SELECT id, clave, tipo, numero, id_usuario, equipo, puerto, comandos, lineas, "
                                         "enviado, ultimo_antes, revisar, creado FROM fiscal_pendientes ");

// Rows matching `donde`, a WHERE text with its placeholders filled from `valores`. They come in id
// order, so asentar settles, asks about and prints the documents in the order they were recorded.
QVector<Registro> leer(const QString &donde, const QVariantList &valores, const QString &con)
{
    QVector<Registro> r;
    for (Recordset rs = ConsultarEn(con, kColumnas + donde + QStringLiteral(" ORDER BY id"), valores); !rs.eof(); rs.MoveNext()) {
        Registro x;
        x.id = rs.entero(QStringLiteral("id"));
        x.clave = rs.texto(QStringLiteral("clave"));
        x.tipo = int(rs.entero(QStringLiteral("tipo")));
        x.numero = int(rs.entero(QStringLiteral("numero")));
        x.idUsuario = rs.texto(QStringLiteral("id_usuario"));
        x.equipo = rs.texto(QStringLiteral("equipo"));
        x.puerto = rs.texto(QStringLiteral("puerto"));
        x.pasos = leerPasos(rs.texto(QStringLiteral("comandos")));
        x.lineas = int(rs.entero(QStringLiteral("lineas")));
        x.enviado = rs.entero(QStringLiteral("enviado")) != 0;
        // NULL stays an empty optional instead of becoming 0, which could pass for a real last
        // number. asentar compares nothing for a sent row without it and takes it as Desconocido.
        if (!rs.valor(QStringLiteral("ultimo_antes")).isNull())
            x.ultimoAntes = rs.entero(QStringLiteral("ultimo_antes"));
        x.revisar = rs.entero(QStringLiteral("revisar")) != 0;
        x.creado = rs.valor(QStringLiteral("creado")).toDateTime();
        r.append(x);
    }
    return r;
}

// An order counts as an invoice here: what the printer issues for it is a fiscal invoice, so the
// invoice counter is the one to compare.
fiscal::TipoDocumento tipoFiscal(const Registro &r)
{
    return r.tipo == NotaCredito ? fiscal::TipoDocumento::NotaCredito : fiscal::TipoDocumento::Factura;
}

// The database is reached from the window's thread only: a step of the printer's job that must write
// goes there and waits.
void enElHiloPrincipal(const std::function<void()> &f)
{
    // On the main thread `f` is called directly, because a blocking queued call to one's own
    // thread would wait for itself forever. From another thread the call returns only when `f` has
    // run, so `f` may use the caller's locals by reference, but the main thread must be handling
    // events meanwhile.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        f();
    else
        QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
}

// One transaction, so an order's row cannot be closed as issued while the order itself still lacks
// its printed flag. The condition on `estado` leaves a row that is already settled with its first
// outcome.
void marcarEmitido(const Registro &r)
{
    Transaccion t(kLocal);
    EjecutarEn(kLocal,
               // the commands are not needed once it is issued: the row stays as the record that it was
               QStringLiteral("UPDATE fiscal_pendientes SET estado = ?, revisar = 0, comandos = '', resuelto = NOW(), "
                              "id_usuario_resolvio = ? WHERE id = ? AND estado = ?"),
               {int(Emitido), sesion().IdUsuario, r.id, int(Pendiente)});
    // the invoice this order becomes must not be issued again
    if (r.tipo == Pedido)
        EjecutarEn(kLocal, QStringLiteral("UPDATE pedidos SET impreso_fiscal = 1 WHERE clave = ?"), {r.clave});
    t.confirmar();
}

// Known not issued: it may be sent, and nothing is compared for it.
void marcarNoEmitido(const Registro &r)
{
    // Clearing `enviado` also lets Retirar close the row again, and makes asentar offer it for
    // printing without reading the printer for it.
    EjecutarEn(kLocal,
               QStringLiteral("UPDATE fiscal_pendientes SET enviado = 0, ultimo_antes = NULL, revisar = 0 WHERE id = ? AND "
                              "estado = ?"),
               {r.id, int(Pendiente)});
}

void marcarRevisar(const Registro &r)
{
    // `enviado` stays set, so Retirar still refuses the row. From now on asentar skips the
    // comparison for it and asks a person.
    EjecutarEn(kLocal, QStringLiteral("UPDATE fiscal_pendientes SET revisar = 1 WHERE id = ? AND estado = ?"),
               {r.id, int(Pendiente)});
}

QString descripcion(const Registro &r)
{
    return QStringLiteral("%1 (%2)").arg(Nombre(r.tipo, r.numero), regional::fechaCorta(r.creado.date()));
}

std::optional<fiscal::ReporteEstado> leerEstado()
{
    // Read before the job starts, so the job's function works on a copy and not on the session.
    const QString puerto = sesion().PuertoFiscal;
    std::optional<fiscal::ReporteEstado> r;
    EjecutarTrabajoFiscal(QStringLiteral("Leyendo el estado de la impresora fiscal"), 1,
                          [&](const AvisoFiscal &) { r = LeerEstadoImpresora(puerto); });
    return r;
}

// Sends the record's commands (or `pasos` when there is no record) on this till's fiscal port. The
// record notes the printer's last number right before the first command, and is marked issued when the
// printer's state shows it.
EnvioFiscal enviar(const Registro &r)
{
    const QString puerto = sesion().PuertoFiscal;
    const std::optional<FormaDocumento> forma = FormaDe(r.pasos);
    EnvioFiscal envio;
    std::optional<qint64> ultimoAntes;
    bool anotado = false;
    // Run before the first command with the printer's state, if it could be read. Gives back an
    // empty text when the note is stored or there is no record (id 0), otherwise the reason it
    // could not be stored.
    const auto anotar = [&](const std::optional<fiscal::ReporteEstado> &antes) -> QString {
        if (r.id == 0)
            return {};
        // Without a state or a recognised document form the number stays empty and NULL is stored;
        // if the outcome is then in doubt, only a person can settle it.
        if (antes && forma)
            ultimoAntes = antes->ultimo(forma->tipo);
        QString error;
        // The database error is caught inside the function handed to the main thread and turned
        // into text, as an exception must not leave a call queued to another thread.
        enElHiloPrincipal([&] {
            try {
                const QVariant ultimo = ultimoAntes ? QVariant(*ultimoAntes) : QVariant();
                EjecutarEn(kLocal,
                           QStringLiteral("UPDATE fiscal_pendientes SET enviado = 1, ultimo_antes = ?, revisar = 0 WHERE id = ?"),
                           {ultimo, r.id});
                // Set only after the UPDATE succeeded: the check after a refusal relies on the row
                // holding this very number.
                anotado = true;
            } catch (const ErrorBD &) {
                error = QStringLiteral("no se pudo anotar su envío en la base de datos. ")
                    + ExplicarTrasGuardar(std::current_exception());
            }
        });
        return error;
    };
    EjecutarTrabajoFiscal(QStringLiteral("Imprimiendo el documento fiscal"), int(r.pasos.size()), [&](const AvisoFiscal &avisar) {
        envio = EnviarSecuenciaFiscal(
            r.pasos,
            [&](int i, int n) { avisar(QStringLiteral("Imprimiendo el documento fiscal: comando %1 de %2").arg(i + 1).arg(n)); },
            puerto, anotar);
    });
    // A printer that refused the document answers: its counters say at once whether it issued it, so
    // the record does not wait for the next document to be settled.
    if (!envio.impreso && anotado && ultimoAntes && forma && envio.rechazado
        && envio.rechazado->error != fiscal::error::SinRespuesta) {
        // Only a clear NoEmitido is written. If the state cannot be read or says anything else,
        // the row stays sent and asentar settles it before the next document.
        if (const std::optional<fiscal::ReporteEstado> ahora = leerEstado()) {
            const Veredicto v = Comparar(*ahora, forma->tipo, *ultimoAntes, r.lineas);
            try {
                if (v == Veredicto::NoEmitido)
                    marcarNoEmitido(r);
            } catch (const ErrorBD &e) {
                // Logged and no more: the row still says sent with its number, so the same
                // comparison can be made later.
                AnotarError(e, QStringLiteral("anotar documento fiscal no emitido"));
            }
        }
    }
    // A failure to write here leaves `envio.impreso` true, since the paper is out and the caller
    // must not take the document for unprinted.
    if (envio.impreso && r.id != 0) {
        try {
            marcarEmitido(r);
        } catch (const ErrorBD &e) {
            // the record still says sent: the printer's state settles it before the next document
            AnotarError(e, QStringLiteral("anotar documento fiscal emitido"));
        }
    }
    return envio;
}

// Settles this printer's open records but `excepto`: what its state tells, then what a person tells,
// then those known not issued are offered for printing. False, with the reason, when the next document
// must not go to the printer yet: one sent earlier is not known issued or not, and sending another
// would make the printer's counters unable to tell.
bool asentar(const QString &excepto, QString &motivo)
{
    QVector<Registro> abiertos;
    // `excepto` is the document Imprimir is about to send itself; without leaving it out it would
    // be offered here as pending and printed from here.
    for (const Registro &r : DeEstaImpresora())
        if (r.clave != excepto)
            abiertos.append(r);
    if (abiertos.isEmpty())
        return true;

    // The printer is read once, and only when some row was sent and not yet put to review. With
    // nothing but unsent rows, the printer is not asked and they go straight to the offer to
    // print.
    bool comparar = false;
    for (const Registro &r : abiertos)
        comparar = comparar || (r.enviado && !r.revisar);
    // marcarEmitido changes the database row, not the copy in `abiertos`, so the ids settled here
    // are kept for the next loop to skip.
    QSet<qint64> emitidos;
    if (comparar) {
        const std::optional<fiscal::ReporteEstado> estado = leerEstado();
        for (Registro &r : abiertos) {
            if (!r.enviado || r.revisar)
                continue;
            // Nothing can be concluded without the state, so the row is left as it was and no new
            // document goes out; the next try compares again.
            if (!estado) {
                motivo = QStringLiteral("no se pudo leer el estado de la impresora fiscal para saber si emitió %1, que se le "
                                        "envió antes. Revise la impresora fiscal e imprima de nuevo.")
                             .arg(descripcion(r));
                return false;
            }
            const Veredicto v =
                r.ultimoAntes ? Comparar(*estado, tipoFiscal(r), *r.ultimoAntes, r.lineas) : Veredicto::Desconocido;
            switch (v) {
            case Veredicto::Emitido:
                marcarEmitido(r);
                emitidos.insert(r.id);
                break;
            case Veredicto::NoEmitido:
                marcarNoEmitido(r);
                // Keeps the copy in step with the row just updated.
                r.enviado = false;
                break;
            // An open document blocks the printer, so settling stops here. The row keeps its sent
            // mark and its number, to be compared again once a person has closed or cancelled that
            // document.
            case Veredicto::Abierto:
                motivo = QStringLiteral("la impresora fiscal tiene abierto %1, de %2, que se le envió antes. Anúlelo o "
                                        "termínelo en la impresora fiscal e imprima de nuevo.")
                             .arg(DocumentoAbierto(*estado), descripcion(r));
                return false;
            case Veredicto::Desconocido:
                marcarRevisar(r);
                // The next loop reads this copy, not the table, so without it the person would not
                // be asked and the document would be offered for printing again.
                r.revisar = true;
                break;
            }
        }
    }

    // what the printer's counters cannot tell, a person looking at the paper and the fiscal memory can
    QVector<Registro> porImprimir;
    // Rows reach the question from the loop above or from an earlier run that left them marked. A
    // yes closes the row as issued; a no clears its sent mark and puts it with those to print.
    for (Registro &r : abiertos) {
        if (emitidos.contains(r.id))
            continue;
        if (r.revisar) {
            if (dialogos::pregunta(QStringLiteral("No se sabe si la impresora fiscal emitió %1: se le envió y su estado no lo "
                                                  "muestra. Revise el papel y la memoria fiscal de la impresora.\r\n\r\n"
                                                  "¿La impresora fiscal emitió %2?")
                                       .arg(descripcion(r), Nombre(r.tipo, r.numero)),
                                   QStringLiteral("Documento fiscal sin confirmar"), dialogos::Icono::Pregunta, true)) {
                marcarEmitido(r);
                continue;
            }
            marcarNoEmitido(r);
        }
        porImprimir.append(r);
    }
    if (porImprimir.isEmpty())
        return true;
    QStringList nombres;
    for (const Registro &r : porImprimir)
        nombres.append(QStringLiteral("   ") + descripcion(r));
    // Declining still returns true: the rows stay pending but none is marked sent, so they leave
    // no doubt in the printer's counters and the next document may go. They are offered again next
    // time.
    if (!dialogos::pregunta(QStringLiteral("Quedaron guardados sin documento fiscal:\r\n%1\r\n\r\n¿Imprimirlos ahora en la "
                                           "impresora fiscal?")
                                .arg(nombres.join(QStringLiteral("\r\n"))),
                            QStringLiteral("Documentos fiscales pendientes")))
        return true;
    // Stops at the first failure, leaving the later ones pending. Going on after a document of
    // unknown outcome would move the counters that must settle it.
    for (const Registro &r : porImprimir) {
        const EnvioFiscal envio = enviar(r);
        if (!envio.impreso) {
            motivo = QStringLiteral("no se pudo imprimir %1. %2").arg(descripcion(r), envio.motivo());
            return false;
        }
    }
    return true;
}

// One road to a printer at a time, whichever window or till of this computer takes it.
QString nombreBloqueo()
{
    // The line break keeps computer and port apart: "A1" with "2" and "A" with "12" would
    // otherwise join into the same text. The digest is cut to 32 hex digits, so the name has 42
    // characters however long the computer's name or the port is.
    const QByteArray impresora = (Equipo() + u'\n' + sesion().PuertoFiscal).toUtf8();
    return QStringLiteral("tq_fiscal_")
        + QString::fromLatin1(QCryptographicHash::hash(impresora, QCryptographicHash::Sha1).toHex().left(32));
}

// The caller keeps the returned object for as long as it deals with the printer. The lock is asked
// for on cnLocal2, apart from the connection the records are read and written on.
std::unique_ptr<BloqueoServidor> bloquear()
{
    return std::make_unique<BloqueoServidor>(nombreBloqueo(), QString::fromLatin1(conexiones::cnLocal2), 10,
                                             QStringLiteral("Otra ventana está imprimiendo en la impresora fiscal; intente de "
                                                            "nuevo cuando termine."));
}
} // namespace

// Stored in each row and compared later to find this computer's own. After the computer is
// renamed, its earlier rows no longer match and show up as another till's.
QString Equipo() { return QSysInfo::machineHostName(); }

// Fits inside a sentence, article included: an order numbered 25 gives "la factura fiscal del
// pedido N° 25". A type other than credit note or order is named as an invoice.
QString Nombre(int tipo, int numero)
{
    switch (tipo) {
    case NotaCredito: return QStringLiteral("la nota de crédito N° %1").arg(numero);
    case Pedido: return QStringLiteral("la factura fiscal del pedido N° %1").arg(numero);
    default: return QStringLiteral("la factura N° %1").arg(numero);
    }
}

// Writes on the caller's connection, so the row can belong to the transaction that stores the
// document and stand or fall with it. Computer and port are taken now and fix which printer the
// document waits for. `lineas` is 0 when FormaDe recognises no document in the steps.
void Anotar(const QString &clave, int tipo, int numero, const QString &idUsuario, const QList<PasoFiscal> &pasos,
            const QString &con)
{
    const std::optional<FormaDocumento> forma = FormaDe(pasos);
    EjecutarEn(con,
               QStringLiteral("INSERT INTO fiscal_pendientes (clave, tipo, numero, id_usuario, equipo, puerto, comandos, lineas, "
                              "creado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {clave, tipo, numero, idUsuario, Equipo(), sesion().PuertoFiscal, guardarPasos(pasos), forma ? forma->lineas : 0,
                reloj::ahora()});
}

void Retirar(const QString &clave, const QString &motivo, const QString &con, bool aunEnviado)
{
    // FOR UPDATE holds the row until the caller's transaction ends, so no other connection can
    // mark it sent between this check and the update below.
    const Recordset r = EjecutarEn(
        con, QStringLiteral("SELECT tipo, numero, enviado FROM fiscal_pendientes WHERE clave = ? AND estado = ? FOR UPDATE"),
        {clave, int(Pendiente)});
    // No record, or one already settled, leaves nothing to withdraw.
    if (r.eof())
        return;
    // Throwing makes the caller's own change fail too, so a document the printer may have issued
    // is not altered behind it. `motivo` ends the message; `aunEnviado` lets a caller withdraw the
    // row all the same.
    if (r.entero(QStringLiteral("enviado")) != 0 && !aunEnviado)
        throw ErrorBD(QStringLiteral("No se sabe todavía si la impresora fiscal emitió %1: se le envió y no confirmó. %2")
                          .arg(Nombre(int(r.entero(QStringLiteral("tipo"))), int(r.entero(QStringLiteral("numero")))), motivo),
                      QStringLiteral("TQ"));
    EjecutarEn(con,
               QStringLiteral("UPDATE fiscal_pendientes SET estado = ?, comandos = '', resuelto = NOW(), id_usuario_resolvio = ? "
                              "WHERE clave = ? AND estado = ?"),
               {int(NoNecesario), sesion().IdUsuario, clave, int(Pendiente)});
}

// Say the last number before was 120 and the document has 3 lines. Still 120 is NoEmitido; 121 as
// the printer's last document, same kind, with 3 lines is Emitido, or NoEmitido if it was
// cancelled. 122, or 121 with 2 lines, is Desconocido, as another document may have come between
// or taken the number.
Veredicto Comparar(const fiscal::ReporteEstado &ahora, fiscal::TipoDocumento tipo, qint64 ultimoAntes, int lineas)
{
    // Looked at before the counters: the open document may be the very one asked about, not
    // finished and not dropped either.
    if (ahora.abierto)
        return Veredicto::Abierto;
    const qint64 ultimo = ahora.ultimo(tipo);
    if (ultimo == ultimoAntes)
        return Veredicto::NoEmitido;
    // the next number of its kind, and the printer's last document: issued whole, or dropped
    if (ultimo == ultimoAntes + 1 && ahora.anterior && ahora.anterior->tipo == tipo && ahora.anterior->numero == ultimo) {
        if (ahora.anterior->anulado)
            return Veredicto::NoEmitido;
        if (ahora.anterior->lineas == lineas)
            return Veredicto::Emitido;
    }
    return Veredicto::Desconocido;
}

// Matches both the computer and the session's port, so a till whose fiscal port setting changes no
// longer sees the rows noted under the old one.
QVector<Registro> DeEstaImpresora(const QString &con)
{
    return leer(QStringLiteral("WHERE estado = ? AND equipo = ? AND puerto = ?"),
                {int(Pendiente), Equipo(), sesion().PuertoFiscal}, con);
}

QVector<Registro> Todos(const QString &con) { return leer(QStringLiteral("WHERE estado = ?"), {int(Pendiente)}, con); }

// A document with a pending row is printed from the commands stored in it; `pasos` is used only
// when there is no row. When nothing was sent, `sinAnotar` carries the reason.
EnvioFiscal Imprimir(const QString &clave, const QList<PasoFiscal> &pasos)
{
    EnvioFiscal envio;
    // Declared outside the try so that the lock also covers the send at the end of the function.
    std::unique_ptr<BloqueoServidor> bloqueo;
    try {
        bloqueo = bloquear();
        QString motivo;
        // Earlier documents come first: sending this one while another is in doubt would advance
        // the counter that has to settle it.
        if (!asentar(clave, motivo)) {
            envio.sinAnotar = motivo;
            return envio;
        }
        // Read after the lock is held, so a row that another window has just settled is not
        // printed a second time.
        const QVector<Registro> propio = clave.isEmpty()
            ? QVector<Registro>{}
            : leer(QStringLiteral("WHERE clave = ? AND estado = ?"), {clave, int(Pendiente)}, kLocal);
        if (!propio.isEmpty())
            return enviar(propio.first());
        // settled already, as its record shows (a second window, an earlier try)
        if (!clave.isEmpty()) {
            const Recordset hecho =
                ConsultarEn(kLocal, QStringLiteral("SELECT estado FROM fiscal_pendientes WHERE clave = ?"), {clave});
            if (!hecho.eof()) {
                // A row closed as issued counts as printed; one withdrawn by Retirar is reported
                // as no longer pending, and neither is sent.
                envio.impreso = hecho.entero(QStringLiteral("estado")) == Emitido;
                if (!envio.impreso)
                    envio.sinAnotar = QStringLiteral("el documento ya no está pendiente de imprimirse.");
                return envio;
            }
        }
    } catch (const ErrorBD &) {
        // Only the printing is given up here; a pending row stays in the table for a later try.
        envio.sinAnotar = ExplicarTrasGuardar(std::current_exception(), QStringLiteral("imprimir documento"));
        return envio;
    }
    // Reached without a key, or with a key that has no row. enviar takes id 0 as having no record
    // and writes nothing to the table.
    Registro sinRegistro;
    sinRegistro.pasos = pasos;
    return enviar(sinRegistro);
}

// Tells of the documents other tills must resolve, then settles this printer's own. Database
// errors end in a message here, so they do not reach the code that starts the program.
void AlIniciar()
{
    try {
        const QVector<Registro> todos = Todos();
        if (todos.isEmpty())
            return;
        QStringList otras;
        bool propios = false;
        for (const Registro &r : todos) {
            // The same match as DeEstaImpresora, so `propios` is true just when asentar will find
            // rows to settle.
            if (r.equipo == Equipo() && r.puerto == sesion().PuertoFiscal)
                propios = true;
            else
                otras.append(QStringLiteral("   %1, en %2 %3").arg(descripcion(r), r.equipo, r.puerto));
        }
        if (!otras.isEmpty())
            dialogos::mensaje(QStringLiteral("Hay documentos guardados que la impresora fiscal de otra caja no ha emitido o no "
                                             "confirmó:\r\n%1\r\n\r\nSe resuelven al abrir el programa o al imprimir en esa "
                                             "caja.")
                                  .arg(otras.join(QStringLiteral("\r\n"))),
                              QStringLiteral("Documentos fiscales pendientes"), dialogos::Icono::Advertencia);
        // With no rows of its own, this till neither takes the printer's lock nor asks the printer
        // anything.
        if (!propios)
            return;
        const std::unique_ptr<BloqueoServidor> bloqueo = bloquear();
        QString motivo;
        // No document is about to be printed, so no key is set aside and all of this printer's
        // open rows are settled.
        if (!asentar(QString(), motivo))
            dialogos::mensaje(QStringLiteral("Hay documentos guardados sin documento fiscal: ") + motivo,
                              QStringLiteral("Documentos fiscales pendientes"), dialogos::Icono::Error);
    } catch (const ErrorBD &e) {
        dialogos::mensaje(QStringLiteral("No se pudieron revisar los documentos fiscales pendientes: ") + ExplicarError(e), {},
                          dialogos::Icono::Error);
    }
}
} // namespace fiscal_pendiente
