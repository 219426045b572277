#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <stdexcept>

// An UPDATE of `tabla`'s row whose `columnaClave` is `clave` that writes only the columns of `ahora` (the
// record as its window would write it now) whose value differs from `mostrados` (the record as the
// window showed it), and `siempre` whatever was shown: what another user changed meanwhile in the rest
// stays. Table and column names are the program's own (anything else is refused with ErrorBD); every
// value is bound. Rows matched (0: the row is gone).
qint64 actualizarCambiados(const QString &tabla, const QString &columnaClave, const QVariant &clave, const QVariantMap &mostrados,
                           const QVariantMap &ahora, const QVariantMap &siempre = {});

// A record another user changed since it was shown, which this one cannot be merged with (a document
// whose totals are its lines'): nothing was written. The record windows tell its text as it is.
class RegistroCambiado : public std::runtime_error
{
public:
    explicit RegistroCambiado(const QString &texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};
