/*
 * Tests typed text against what the tables hold and builds escaped LIKE patterns.
 */
#include "core/textos.h"

bool CabeEnTablas(const QString &texto)
{
    // UTF-16 writes a character beyond the basic plane as two surrogates, so finding either is
    // enough.
    for (QChar c : texto)
        if (c.isSurrogate())
            return false;
    return true;
}

QString MensajeTextoNoGuardable(const QString &caja)
{
    if (caja.isEmpty())
        return QStringLiteral("Este campo no admite emojis ni otros símbolos especiales: no se pueden guardar.");
    return QStringLiteral("El texto de «%1» tiene caracteres que no se pueden guardar (emojis u otros símbolos "
                          "especiales). Bórrelos e intente de nuevo.")
        .arg(caja);
}

QString PatronLike(const QString &texto)
{
    // Typing 5%_a gives %5\%\_a%.
    QString p;
    p.reserve(texto.size() + 4);
    p.append(u'%');
    for (QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            p.append(u'\\');
        p.append(c);
    }
    p.append(u'%');
    return p;
}

// Drops only the leading wildcard: ab gives ab%.
QString PatronInicio(const QString &texto) { return PatronLike(texto).mid(1); }
