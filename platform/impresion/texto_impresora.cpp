/*
 * Prepares text for a printer limited to Windows-1252: white space is flattened, controls are
 * dropped, and characters outside the code page become '?'. The byte conversions use Qt's
 * converter when it has that code page and Latin-1 otherwise.
 */
#include "platform/impresion/texto_impresora.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace impresion {

namespace {

bool esEspaciado(char32_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool esControl(char32_t c) { return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0); }

// ICU's converter puts SUB (0x1A) where a character has no code; tell that apart from a real SUB.
bool representable(QChar c)
{
    const char16_t u = c.unicode();
    // These codes are the same in Unicode and Windows-1252, so the converter is only asked about
    // the rest.
    if (u < 0x80 || (u >= 0xa0 && u <= 0xff))
        return true;
    if (c.isSurrogate())
        return false;
    QStringEncoder cp1252("windows-1252");
    const QByteArray b = cp1252.encode(QStringView(&c, 1));
    return b.size() == 1 && b[0] != '\x1a';
}

}

QString textoImprimible(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    bool enEspaciado = false;
    for (QChar c : texto) {
        const char32_t u = c.unicode();
        if (esEspaciado(u)) {
            // One blank per run: "a\r\nb" becomes "a b". Ordinary blanks are not part of a run, so
            // column padding survives.
            if (!enEspaciado)
                r.append(u' ');
            enEspaciado = true;
            continue;
        }
        enEspaciado = false;
        if (!esControl(u))
            r.append(c);
    }
    return r;
}

QString enRepertorio1252(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i; // one character outside the page, one '?'
        r.append(representable(c) ? c : QChar(u'?'));
    }
    return r;
}

QByteArray aCodigo1252(const QString &texto)
{
    QStringEncoder cp1252("windows-1252");
    if (!cp1252.isValid())
        return enRepertorio1252(texto).toLatin1();
    // Replacing first makes unsupported characters come out as '?' instead of the converter's
    // substitute.
    return cp1252.encode(enRepertorio1252(texto));
}

QString desdeCodigo1252(QByteArrayView texto)
{
    QStringDecoder cp1252("windows-1252");
    if (!cp1252.isValid())
        return QString::fromLatin1(texto);
    return cp1252.decode(texto);
}

}
