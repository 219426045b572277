#include "core/datos/errorbd.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

namespace {
// Errors come from the reader threads too; a box shows one within moments of its statement, so a short
// memory is enough.
constexpr int kRecordadas = 16;

struct Recordadas {
    QMutex cerrojo;
    QList<ErrorBD> errores;
};

Recordadas &recordadas()
{
    static Recordadas r;
    return r;
}

bool escritoParaElUsuario(const QString &codigo)
{
    return codigo.split(u';', Qt::SkipEmptyParts).contains(QLatin1String("1644"));
}
} // namespace

ErrorBD ErrorBD::delServidor(const QString &palabras, const QString &codigo, const QString &sentencia, const QString &estado)
{
    ErrorBD e(palabras, codigo, sentencia, estado);
    e.m_delServidor = true;
    if (palabras.trimmed().isEmpty() || escritoParaElUsuario(codigo))
        return e;
    Recordadas &r = recordadas();
    const QMutexLocker bloqueo(&r.cerrojo);
    r.errores.append(e);
    if (r.errores.size() > kRecordadas)
        r.errores.removeFirst();
    return e;
}

namespace {
// The words as a reader sees them: every kind of quote one quote, every run of blanks one blank. A text that
// shows the server's words between other quotes (« », “ ”, `) still shows them.
QString comoSeLee(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    bool blanco = false;
    for (const QChar c : texto) {
        if (c.isSpace()) {
            if (!blanco)
                r += u' ';
            blanco = true;
            continue;
        }
        blanco = false;
        static const QString comillas = QStringLiteral("'\"`\u00AB\u00BB\u2018\u2019\u201A\u201B\u201C\u201D\u201E\u2039\u203A");
        r += comillas.contains(c) ? QChar(u'\'') : c;
    }
    return r;
}
} // namespace

bool ErrorBD::contienePalabras(const QString &texto, const QString &palabras)
{
    // Any stretch of kFragmento characters of the server's line, whatever its case and its quotes: a text
    // that shows the words upper-cased, cut short, quoted otherwise or run into others still shows them. A
    // line shorter than that counts only whole.
    const QString p = comoSeLee(palabras.trimmed());
    if (p.isEmpty())
        return false;
    const QString t = comoSeLee(texto);
    if (p.size() <= kFragmento)
        return t.contains(p, Qt::CaseInsensitive);
    for (qsizetype i = 0; i + kFragmento <= p.size(); ++i)
        if (t.contains(QStringView(p).mid(i, kFragmento), Qt::CaseInsensitive))
            return true;
    return false;
}

std::optional<ErrorBD> ErrorBD::palabrasDelServidorEn(const QString &texto)
{
    Recordadas &r = recordadas();
    const QMutexLocker bloqueo(&r.cerrojo);
    for (auto it = r.errores.crbegin(); it != r.errores.crend(); ++it)
        // each diagnostic the driver gave is a line of its own, and any one of them shown is too much
        for (const QString &linea : it->mensaje().split(u'\n', Qt::SkipEmptyParts))
            if (contienePalabras(texto, linea))
                return *it;
    return std::nullopt;
}
