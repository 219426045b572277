/*
 * Writes back to one row only the columns whose value differs from what was shown, plus those the
 * caller wants written in any case. Table and column names become part of the SQL text, so they
 * are checked against a pattern first; the values are bound.
 */
#include "core/editor/cambios.h"
#include "core/datos/conexiones.h"
#include "core/datos/errorbd.h"

#include <QRegularExpression>
#include <QStringList>

qint64 actualizarCambiados(const QString &tabla, const QString &columnaClave, const QVariant &clave, const QVariantMap &mostrados,
                           const QVariantMap &ahora, const QVariantMap &siempre)
{
    // names of the program's own tables and columns, never typed by anyone
    static const QRegularExpression nombre(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    // A changed value in ahora replaces the one siempre holds for the same column.
    QVariantMap cambios = siempre;
    for (auto it = ahora.cbegin(); it != ahora.cend(); ++it)
        if (!mostrados.contains(it.key()) || mostrados.value(it.key()) != it.value())
            cambios.insert(it.key(), it.value());
    QStringList nombres = cambios.keys();
    nombres << tabla << columnaClave;
    for (const QString &n : std::as_const(nombres))
        if (!nombre.match(n).hasMatch())
            throw ErrorBD(QStringLiteral("Nombre de columna no válido: %1").arg(n), QStringLiteral("TQ"));
    // Counting keeps the result meaningful without an UPDATE: 0 still means the row is gone.
    if (cambios.isEmpty())
        return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?").arg(tabla, columnaClave), {clave})
            .entero(QStringLiteral("n"));
    QStringList asignaciones;
    QVariantList valores;
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it) {
        asignaciones << it.key() + QStringLiteral(" = ?");
        valores << it.value();
    }
    // The key is bound last, as in SET a = ?, b = ? WHERE id = ?.
    valores << clave;
    return Ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? LIMIT 1")
                        .arg(tabla, asignaciones.join(QStringLiteral(", ")), columnaClave),
                    valores)
        .filasAfectadas();
}
