/*
 * Writes a user's edit of one database row without undoing what someone else changed in it
 * meanwhile. escribirEdicion works out the changed columns, updates them while the checked ones
 * still hold the value seen or the one being written, and, when no row is affected, reads the row
 * under a lock to tell a vanished row from a conflict. A conflict throws RegistroCambiado with a
 * message giving column, present value and author. Those authors come from cambios_registros,
 * which a write that changed the row updates in the same transaction.
 */
#include "core/datos/cambios.h"
#include "core/datos/conexiones.h"
#include "core/datos/errorbd.h"
#include "core/numeros.h"
#include "core/regional.h"
#include "core/sesion.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace {
// names of the program's own tables and columns, never typed by anyone
void exigirNombres(const QStringList &nombres)
{
    // Names cannot be bound as parameters and go into the SQL text, so only lower-case letters,
    // digits and underscores pass, not starting with a digit; `Precio` or `a b` throws.
    static const QRegularExpression nombre(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    for (const QString &n : nombres)
        if (!nombre.match(n).hasMatch())
            throw ErrorBD(QStringLiteral("Nombre de columna no válido: %1").arg(n), QStringLiteral("TQ"));
}

QString textoValor(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("(vacío)");
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return TextoNumero(v.toDouble());
    case QMetaType::QDate: return regional::fechaCorta(v.toDate());
    case QMetaType::QDateTime:
        return regional::fechaCorta(v.toDate()) + u' ' + v.toDateTime().time().toString(QStringLiteral("HH:mm"));
    default: return v.toString();
    }
}

struct Autor {
    QString usuario;
    QDateTime momento;
};

// Who last changed each column of the row through the windows, where the program noted it.
QHash<QString, Autor> autores(const QString &tabla, const QVariant &clave, const QString &conexion)
{
    // The key is cut to 64 characters just as anotarAutor cuts it when storing; a different cut
    // would miss the notes of long keys.
    QHash<QString, Autor> r;
    Recordset f = EjecutarEn(
        conexion, QStringLiteral("SELECT columna, usuario, momento FROM cambios_registros WHERE tabla = ? AND clave = ?"),
        {tabla, clave.toString().left(64)});
    for (; !f.eof(); f.MoveNext())
        r.insert(f.texto(QStringLiteral("columna")),
                 {f.texto(QStringLiteral("usuario")), f.valor(QStringLiteral("momento")).toDateTime()});
    return r;
}

QString textoAutor(const QString &usuario, const QDateTime &momento)
{
    if (usuario.isEmpty())
        return QStringLiteral("otro usuario");
    if (!momento.isValid())
        return usuario;
    return QStringLiteral("%1, el %2 a las %3")
        .arg(usuario, regional::fechaCorta(momento.date()), momento.time().toString(QStringLiteral("HH:mm")));
}

QString textoAutor(const QHash<QString, Autor> &quien, const QString &columna)
{
    const auto a = quien.constFind(columna);
    return a == quien.constEnd() ? textoAutor(QString(), QDateTime()) : textoAutor(a->usuario, a->momento);
}

QString lineaCambiada(const QString &nombre, const QVariant &valor, const QString &autor)
{
    return QStringLiteral("%1: ahora «%2» (lo cambió %3)").arg(nombre.trimmed(), textoValor(valor), autor);
}

QString textoConLineas(const QStringList &lineas)
{
    return QStringLiteral("Mientras este registro estaba en pantalla, otro usuario cambió lo mismo que usted:\n%1\n\n"
                          "No se guardó nada. Vuelva a mostrar el registro y repita su cambio.")
        .arg(lineas.join(u'\n'));
}

// The columns of `guardadas` whose stored value is neither the one the guard expected nor the one being
// written (`antes`: the two of each column, in turn), with their value now; nullopt when the row is gone. Read with a lock, so the values are the ones stored now whatever the
// caller's transaction read before.
std::optional<QVector<QPair<QString, QVariant>>> distintas(const EdicionRegistro &e, const QStringList &guardadas,
                                                           const QVariantList &antes)
{
    // Each column is asked for twice: its value, and under tq_igual_0, tq_igual_1 and so on
    // whether it equals either of its two values in `antes`. The database compares with the same
    // <=> as the UPDATE, so both judge equality alike, NULL included.
    QStringList columnas;
    for (int i = 0; i < guardadas.size(); ++i)
        columnas << guardadas.at(i) << QStringLiteral("(%1 <=> ? OR %1 <=> ?) AS tq_igual_%2").arg(guardadas.at(i)).arg(i);
    // These markers stand in the select list, ahead of WHERE, so the pairs are bound first and the
    // key last.
    QVariantList valores = antes;
    valores << e.clave;
    const Recordset r = EjecutarEn(e.conexion,
                                   QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1 FOR UPDATE")
                                       .arg(columnas.join(QStringLiteral(", ")), e.tabla, e.columnaClave),
                                   valores);
    if (r.eof())
        return std::nullopt;
    QVector<QPair<QString, QVariant>> d;
    for (int i = 0; i < guardadas.size(); ++i)
        if (r.entero(QStringLiteral("tq_igual_%1").arg(i)) != 1)
            d.append({guardadas.at(i), r.valor(guardadas.at(i))});
    return d;
}

QString textoRechazo(const EdicionRegistro &e, const QVector<QPair<QString, QVariant>> &cambiadas)
{
    const QHash<QString, Autor> quien = autores(e.tabla, e.clave, e.conexion);
    QStringList lineas;
    for (const auto &[columna, valor] : cambiadas)
        lineas << lineaCambiada(e.nombres.value(columna, columna), valor, textoAutor(quien, columna));
    return textoConLineas(lineas);
}

void anotarAutor(const QString &tabla, const QVariant &clave, const QStringList &columnas, const QString &conexion)
{
    // `columnas` must not be empty, or the INSERT would have no rows after VALUES; escribirEdicion
    // returns earlier when nothing changes. Each column supplies five bound values to its six
    // fields, the sixth being the server's NOW().
    QVariantList valores;
    const QString usuario = sesion().NombreUsuario.left(45);
    for (const QString &c : columnas)
        valores << tabla << clave.toString().left(64) << c << LeerEntero(sesion().IdUsuario) << usuario;
    QStringList filas;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        filas << QStringLiteral("(?, ?, ?, ?, ?, NOW())");
    EjecutarEn(conexion,
               QStringLiteral("INSERT INTO cambios_registros (tabla, clave, columna, id_usuario, usuario, momento) VALUES %1 "
                              "ON DUPLICATE KEY UPDATE id_usuario = VALUES(id_usuario), usuario = VALUES(usuario), "
                              "momento = VALUES(momento)")
                   .arg(filas.join(QStringLiteral(", "))),
               valores);
}
} // namespace

QVariantMap EdicionRegistro::cambios() const
{
    // Starts from `siempre`, whose entries are written even when unchanged, then adds the entries
    // of `ahora` that differ from `mostrados` or are absent from it. With a=5, b=1 shown and a=5,
    // b=2, c=7 now, the result is b=2 and c=7.
    QVariantMap r = siempre;
    for (auto it = ahora.cbegin(); it != ahora.cend(); ++it)
        if (!mostrados.contains(it.key()) || mostrados.value(it.key()) != it.value())
            r.insert(it.key(), it.value());
    return r;
}

qint64 escribirEdicion(const EdicionRegistro &e)
{
    const QVariantMap cambios = e.cambios();
    QStringList nombres = cambios.keys() + e.sumar.keys();
    nombres << e.tabla << e.columnaClave;
    exigirNombres(nombres);
    // Nothing to write: the count still tells the caller whether the row exists, and no author is
    // noted.
    if (cambios.isEmpty() && e.sumar.isEmpty())
        return EjecutarEn(e.conexion, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?").arg(e.tabla, e.columnaClave),
                          {e.clave})
            .entero(QStringLiteral("n"));

    QStringList asignaciones;
    QVariantList valores;
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it) {
        asignaciones << it.key() + QStringLiteral(" = ?");
        valores << it.value();
    }
    for (auto it = e.sumar.cbegin(); it != e.sumar.cend(); ++it) {
        // Added to whatever is stored at that moment, so it needs no check: 10 with +3 from one
        // user and +2 from another ends at 15.
        asignaciones << it.key() + QStringLiteral(" = ") + it.key() + QStringLiteral(" + ?");
        valores << it.value();
    }
    valores << e.clave;
    // each changed column is written only while it holds what this user saw: another user's change to
    // the same column is not undone
    QString donde = e.columnaClave + QStringLiteral(" = ?");
    QStringList guardadas;
    QVariantList antes;
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it) {
        // Columns in `siempre` and those with no earlier value known go unchecked. Where both are
        // known, the value in `leidos` outranks the one in `mostrados`.
        if (e.siempre.contains(it.key()) || (!e.leidos.contains(it.key()) && !e.mostrados.contains(it.key())))
            continue;
        guardadas << it.key();
        // the value seen, or already the one this user writes (both users meant the same)
        antes << (e.leidos.contains(it.key()) ? e.leidos.value(it.key()) : e.mostrados.value(it.key())) << it.value();
        donde += QStringLiteral(" AND (%1 <=> ? OR %1 <=> ?)").arg(it.key());
    }
    valores += antes;

    // The UPDATE, locked read, retry and author note belong in one transaction: outside one, the
    // row lock would end with the SELECT and the retry could miss again. A transaction the caller
    // already opened is used instead, and committing it stays with the caller.
    std::optional<Transaccion> propia;
    if (!conexiones::enTransaccion(e.conexion))
        propia.emplace(e.conexion);
    // Changing nombre from A to B on key 7 gives `SET nombre = ? WHERE id = ? AND (nombre <=> ? OR
    // nombre <=> ?)`, bound in the order B, 7, A, B.
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 LIMIT 1").arg(e.tabla, asignaciones.join(QStringLiteral(", ")), donde);
    qint64 filas = EjecutarEn(e.conexion, sql, valores).filasAfectadas();
    if (filas == 0) {
        const auto d = guardadas.isEmpty() ? std::nullopt : distintas(e, guardadas, antes);
        if (!d)
            return 0; // the row is gone
        if (!d->isEmpty())
            throw RegistroCambiado(textoRechazo(e, *d));
        // changed and changed back between the two statements: the row is locked now
        filas = EjecutarEn(e.conexion, sql, valores).filasAfectadas();
        if (filas == 0)
            return 0;
    }
    // Noted only after a row was affected, and before the commit, so value and author are stored
    // together.
    anotarAutor(e.tabla, e.clave, cambios.keys() + e.sumar.keys(), e.conexion);
    if (propia)
        propia->confirmar();
    return filas;
}

qint64 actualizarCambiados(const QString &tabla, const QString &columnaClave, const QVariant &clave, const QVariantMap &mostrados,
                           const QVariantMap &ahora, const QVariantMap &siempre)
{
    // `leidos`, `sumar` and `nombres` are left unset: the checks rest on `mostrados` alone and a
    // refusal shows the plain column names.
    EdicionRegistro e;
    e.tabla = tabla;
    e.columnaClave = columnaClave;
    e.clave = clave;
    e.mostrados = mostrados;
    e.ahora = ahora;
    e.siempre = siempre;
    return escribirEdicion(e);
}

void anotarCambio(const QString &tabla, const QVariant &clave, const QString &columna, const QString &conexion)
{
    anotarAutor(tabla, clave, {columna}, conexion);
}

QString autorDelCambio(const QString &tabla, const QVariant &clave, const QString &columna, const QString &conexion)
{
    return textoAutor(autores(tabla, clave, conexion), columna);
}

QString textoCambiado(const QString &campo, const QVariant &valor, const QString &usuario, const QDateTime &momento)
{
    return textoConLineas({lineaCambiada(campo, valor, textoAutor(usuario, momento))});
}

QVariantMap valoresLeidos(const Recordset &fila)
{
    QVariantMap r;
    // A closed recordset, or one not standing on a row, gives an empty map instead of an error.
    if (!fila.abierto() || fila.eof() || fila.bof())
        return r;
    for (const QString &c : fila.columnas())
        r.insert(c, fila.valor(c));
    return r;
}
