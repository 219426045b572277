/*
 * Turns the catalogue's rows about one table into lines of text, so that two schemas can be
 * compared as plain lists. Both queries look only in the current database and bind the table's
 * name as a parameter; a table that is not there gives an empty list.
 */
#include "support/esquema_servidor.h"
#include "core/datos/conexiones.h"

namespace soporte {
namespace {
// Builds one column's line from the current row: an int(11) column n, NOT NULL with default 5,
// gives "n int(11)=5".
QString columnaComoTexto(const Recordset &r)
{
    const QString tipo = r.texto(QStringLiteral("COLUMN_TYPE"));
    // The type without its size: varchar(20) gives varchar.
    const QString base = tipo.section(u'(', 0, 0);
    const bool nulo = r.texto(QStringLiteral("IS_NULLABLE")) == QLatin1String("YES");
    const bool ai = r.texto(QStringLiteral("EXTRA")).contains(QLatin1String("auto_increment"));
    QString t = r.texto(QStringLiteral("COLUMN_NAME")) + u' ' + tipo;
    if (ai)
        t += QStringLiteral(" ai");
    if (nulo)
        t += QStringLiteral(" null");
    // out of SELECT * and INSERT ... VALUES
    if (r.texto(QStringLiteral("EXTRA")).contains(QLatin1String("INVISIBLE"), Qt::CaseInsensitive))
        t += QStringLiteral(" invisible");
    const QVariant d = r.valor(QStringLiteral("COLUMN_DEFAULT"));
    if (d.isNull() && !nulo && !ai)
        t += QStringLiteral(" nodef");
    if (!d.isNull() && !ai) {
        // Defaults are compared as SQL text, so an empty string is two quotes and a null default
        // is the word NULL. Nullability is looked at first: a nullable int with default 0 shows
        // "=0". For types not named here habitual stays empty, so a decimal's 0.00 is written out.
        QString habitual;
        if (nulo)
            habitual = QStringLiteral("NULL");
        else if (base == QLatin1String("varchar"))
            habitual = QStringLiteral("''");
        else if (base == QLatin1String("int") || base == QLatin1String("double"))
            habitual = QStringLiteral("0");
        if (d.toString() != habitual)
            t += u'=' + d.toString();
    }
    const QString comentario = r.texto(QStringLiteral("COLUMN_COMMENT"));
    if (!comentario.isEmpty())
        t += QStringLiteral(" #") + comentario;
    return t;
}

} // namespace

QStringList columnasEnServidor(const QString &tabla)
{
    Recordset r = Consultar(QStringLiteral("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, COLUMN_COMMENT "
                                           "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                           "ORDER BY ORDINAL_POSITION"),
                            {tabla});
    QStringList c;
    for (; !r.eof(); r.MoveNext())
        c << columnaComoTexto(r);
    return c;
}

QStringList clavesEnServidor(const QString &tabla)
{
    Recordset r =
        Consultar(QStringLiteral("SELECT INDEX_NAME, NON_UNIQUE, COLUMN_NAME FROM information_schema.STATISTICS "
                                 "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY INDEX_NAME, SEQ_IN_INDEX"),
                  {tabla});
    QStringList k;
    // A key over several columns gives one entry for each: a unique k over a and b becomes "UNIQUE
    // k(a)" and "UNIQUE k(b)".
    for (; !r.eof(); r.MoveNext()) {
        const QString nombre = r.texto(QStringLiteral("INDEX_NAME"));
        const QString col = r.texto(QStringLiteral("COLUMN_NAME"));
        if (nombre == QLatin1String("PRIMARY"))
            k << QStringLiteral("PRIMARY(%1)").arg(col);
        else
            k << (r.entero(QStringLiteral("NON_UNIQUE")) == 0 ? QStringLiteral("UNIQUE ") : QString()) + nombre + u'(' + col
                    + u')';
    }
    k.sort();
    return k;
}

}
