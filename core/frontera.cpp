/*
 * Turns a caught exception into a sentence for the user, logging it on the way. Database errors
 * are sorted by the server's numeric codes, with a separate path for a lost link, where the failed
 * statement decides whether to say that nothing changed. Windows can register a callback that
 * reads their data again; the callbacks run when an error leaves a write in doubt, before the text
 * is returned and so before the message appears.
 */
#include "core/frontera.h"
#include "core/datos/errorbd.h"
#include "core/dialogos.h"

#include <QDebug>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

namespace {
// The server's native codes of an error (the driver may give several); empty for one of the program's own.
QStringList codigosServidor(const ErrorBD &e)
{
    QStringList r;
    for (const QString &c : e.codigo().split(u';', Qt::SkipEmptyParts)) {
        bool numero = false;
        c.trimmed().toInt(&numero);
        // One part that is not a number discards the whole list: "1062;1586" gives both codes,
        // "1062;abc" gives none.
        if (!numero)
            return {};
        r << c.trimmed();
    }
    return r;
}

// True when at least one wanted code is present; an empty list matches nothing.
bool alguno(const QStringList &codigos, std::initializer_list<const char *> buscados)
{
    for (const char *b : buscados)
        if (codigos.contains(QLatin1String(b)))
            return true;
    return false;
}
// A plain read: a SELECT that takes no lock (what a lost link may cost it is a message, nothing stored).
bool esLectura(const QString &sql)
{
    static const QRegularExpression lectura(QStringLiteral("^\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bloqueo(QStringLiteral("\\b(FOR\\s+UPDATE|LOCK\\s+IN\\s+SHARE\\s+MODE|GET_LOCK)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The statement must start with SELECT, so anything else counts as a possible write. "SELECT
    // ... FOR UPDATE" passes the first pattern and fails the second, so it is no plain read
    // either.
    return lectura.match(sql).hasMatch() && !bloqueo.match(sql).hasMatch();
}

// A registered window and how to refresh it. The pointer is weak: it becomes null when the window
// is destroyed, so windows need not unregister.
struct Relectura {
    QPointer<QObject> ventana;
    std::function<void()> releer;
};

// One list for the whole program, created on first use. No lock guards it, so registration and
// error reporting belong on the same thread.
QList<Relectura> &relecturas()
{
    static QList<Relectura> r;
    return r;
}

void releerVentanas()
{
    // Entries of destroyed windows are dropped here, the one place where the list shrinks.
    relecturas().removeIf([](const Relectura &r) { return r.ventana.isNull(); });
    // a copy: a window may close while it reads
    const QList<Relectura> ahora = relecturas();
    for (const Relectura &r : ahora) {
        // Checked again for each entry, since an earlier callback may have destroyed this window
        // after the copy was taken.
        if (r.ventana.isNull())
            continue;
        try {
            r.releer();
        } catch (const ErrorBD &e) {
            // the server is still away: the user is told of the lost write all the same
            AnotarError(e, QStringLiteral("releer"));
        }
    }
}
} // namespace

// The callback may throw ErrorBD: it is logged and the next window is still read. Registering a
// window twice makes it read twice.
void ReleerTrasEscrituraIncierta(QObject *ventana, std::function<void()> releer)
{
    relecturas().append({ventana, std::move(releer)});
}

namespace {
// The link to the server lost, or never had again.
bool enlacePerdido(const ErrorBD &e) { return e.conexionPerdida() || alguno(codigosServidor(e), {"2002", "2003", "2005"}); }
} // namespace

// The tests run in order and the first match wins, which matters when an error carries several
// codes: "1062;1205" gets the text about another user saving, because 1205 is tested before 1062.
QString ExplicarError(const ErrorBD &e)
{
    const QStringList codigos = codigosServidor(e);
    // No numeric code, no state and not from the server: the program raised the error itself, so
    // its message is shown as written. All three must hold; a server error whose codes could not
    // be read goes on to the general text at the end.
    if (codigos.isEmpty() && e.estado().isEmpty() && !e.vieneDelServidor())
        return e.mensaje();
    // SIGNAL in a trigger or procedure: a text someone wrote for the user
    if (alguno(codigos, {"1644"}))
        return e.mensaje();
    // Tested before the groups below, whose texts say how the server answered; with the link lost
    // that answer cannot be relied on.
    if (enlacePerdido(e)) {
        // a read changed nothing, and says so: only a lost write leaves anything to check
        if (esLectura(e.sentencia()))
            return QStringLiteral("No se pudieron leer los datos: se perdió la conexión con el servidor de datos o no "
                                  "respondió. No se cambió nada. Verifique que el servidor esté encendido y la red "
                                  "conectada, y vuelva a intentarlo.");
        return QStringLiteral("Se perdió la conexión con el servidor de datos y la operación no se completó. Verifique "
                              "que el servidor esté encendido y la red conectada, y vuelva a intentarlo.");
    }
    if (alguno(codigos, {"1213", "1205", "1467"}))
        return QStringLiteral("Otro usuario estaba guardando al mismo tiempo y la operación no se completó. "
                              "Vuelva a intentarlo.");
    if (alguno(codigos, {"1062", "1586"}))
        return QStringLiteral("Ya existe un registro con esos datos; no se guardó nada. Revise los datos y vuelva a "
                              "intentarlo.");
    if (alguno(codigos, {"1406", "1264", "1265", "1292", "1366", "1367", "3988"}))
        return QStringLiteral("Uno de los datos escritos es demasiado largo o no cabe en lo que el sistema guarda; no "
                              "se guardó nada. Revise los datos y vuelva a intentarlo.");
    if (alguno(codigos, {"1044", "1045", "1142", "1143", "1227", "1370"}))
        return QStringLiteral("El servidor de datos no permite esta operación al usuario configurado; no se hizo "
                              "nada. Consulte al administrador del sistema.");
    if (alguno(codigos, {"1146", "1054", "1049"}))
        return QStringLiteral("A la base de datos le falta una tabla o una columna que esta operación necesita; no "
                              "se hizo nada. Consulte al administrador del sistema.");
    if (alguno(codigos, {"1021", "1114"}))
        return QStringLiteral("El servidor de datos se quedó sin espacio y la operación no se completó. Consulte al "
                              "administrador del sistema.");
    // Reached by server errors with no listed code, including those whose code list came back
    // empty.
    return QStringLiteral("El servidor de datos rechazó la operación y no se completó. Vuelva a intentarlo; si se "
                          "repite, consulte al administrador del sistema.");
}

void AnotarError(const ErrorBD &e, const QString &donde)
{
    // the statement, never its values, goes to the log
    qWarning().noquote() << "ErrorBD" << (donde.isEmpty() ? QString() : donde + u':') << e.codigo() << e.estado() << e.mensaje()
                         << "en:" << e.sentencia();
}

QString ExplicarExcepcion(const std::exception_ptr &error, const QString &donde)
{
    try {
        std::rethrow_exception(error);
    } catch (const ErrorBD &e) {
        AnotarError(e, donde);
        // The operation may or may not have been stored, so the windows read again before the user
        // is told and show what the server really holds.
        if (e.escrituraIncierta())
            releerVentanas();
        return ExplicarError(e);
    } catch (const std::exception &e) {
        const QString texto = QString::fromLocal8Bit(e.what());
        qWarning().noquote() << "Error:" << (donde.isEmpty() ? QString() : donde + u':') << texto;
        return texto;
    } catch (...) {
        return QStringLiteral("Error inesperado.");
    }
}

// The wording for a lost link or a write in doubt differs from ExplicarError's: it neither says
// that the operation was not completed nor asks to repeat it. This path also leaves the registered
// windows unread. Other errors get the usual explanation.
QString ExplicarTrasGuardar(const std::exception_ptr &error, const QString &donde)
{
    try {
        std::rethrow_exception(error);
    } catch (const ErrorBD &e) {
        // Logged here because this branch returns at once; errors that fall through are logged by
        // ExplicarExcepcion, so each is written once.
        if (enlacePerdido(e) || e.escrituraIncierta()) {
            AnotarError(e, donde);
            return QStringLiteral("Se perdió la conexión con el servidor de datos o no respondió. Verifique que el servidor "
                                  "esté encendido y la red conectada.");
        }
    } catch (...) {
    }
    // Other database errors and exceptions of other types arrive here; the empty handler above
    // only lets them through to be thrown again and sorted there.
    return ExplicarExcepcion(error, donde);
}

void mostrarErrorTrasGuardar(const std::exception_ptr &error)
{
    dialogos::mensaje(ExplicarTrasGuardar(error), {}, dialogos::Icono::Error);
}

void mostrarError(const std::exception_ptr &error) { dialogos::mensaje(ExplicarExcepcion(error), {}, dialogos::Icono::Error); }
