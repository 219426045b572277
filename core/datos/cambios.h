#pragma once

#include "core/datos/conexiones.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <stdexcept>

// A row that a window shows and writes back while other users may write the same row (a record window,
// the system parameters, the printers, a counter). The window writes only the columns its user changed,
// and refuses, naming who changed what, when another user changed one of those same columns after the
// window read the row: the other user's work is never undone without a word.
struct EdicionRegistro {
    QString tabla; // a table of the program's own
    QString columnaClave;
    QVariant clave;
    // The row's stored values as the window read them, by column: a changed column is written only while
    // it still holds that value. A changed column not given here is compared with `mostrados`.
    QVariantMap leidos;
    // The columns as the window would have written them when it showed the row, and as it would now:
    // the columns that differ are the user's changes.
    QVariantMap mostrados;
    QVariantMap ahora;
    // Written whatever was shown (a password typed anew, a picture chosen), unguarded.
    QVariantMap siempre;
    // Added to the stored value, unguarded: a stock box moves the stock by the change typed, so that what
    // was sold meanwhile stays sold.
    QVariantMap sumar;
    // What the user calls each column (the box's label), for the refusal; a column without one is named
    // as it is.
    QHash<QString, QString> nombres;
    QString conexion = QString::fromLatin1(conexiones::cnLocal);

    // The columns the user changed (ahora against mostrados), and `siempre` (not `sumar`).
    QVariantMap cambios() const;
};

// A write refused before anything was stored, for a reason its text tells the user as it stands (the
// record windows show it, with nothing written).
class EscrituraRechazada : public std::runtime_error
{
public:
    explicit EscrituraRechazada(const QString &texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// A record another user changed since it was shown, which this one cannot be merged with.
class RegistroCambiado : public EscrituraRechazada
{
public:
    using EscrituraRechazada::EscrituraRechazada;
};

// Writes the user's changes to the row (one UPDATE, in the caller's transaction or in its own) and notes
// who changed each column. Rows matched: 0 when the row is gone (nothing written). Throws
// RegistroCambiado when another user changed a column this one changed too, naming the column, its value
// now, and who changed it and when where the program knows; nothing is written then. Table and column
// names are the program's own (anything else is refused with ErrorBD); every value is bound.
[[nodiscard]] qint64 escribirEdicion(const EdicionRegistro &edicion);

// The same, guarded by what the window showed (no stored row at hand).
qint64 actualizarCambiados(const QString &tabla, const QString &columnaClave, const QVariant &clave, const QVariantMap &mostrados,
                           const QVariantMap &ahora, const QVariantMap &siempre = {});

// For a record written whole (a document whose totals are its lines'), which refuses any change made
// since it was shown: its write notes who made it, under `columna`, and the refusal names him ("caja2,
// el 17/12/2026 a las 10:32"; "otro usuario" when the program does not know).
void anotarCambio(const QString &tabla, const QVariant &clave, const QString &columna,
                  const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
QString autorDelCambio(const QString &tabla, const QVariant &clave, const QString &columna,
                       const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The refusal of a change another user overtook, for one column: its name, its value now, and who
// changed it and when (an empty `usuario`: "otro usuario").
QString textoCambiado(const QString &campo, const QVariant &valor, const QString &usuario, const QDateTime &momento);

// The stored values of the current row of `fila`, by column: what EdicionRegistro::leidos takes.
QVariantMap valoresLeidos(const Recordset &fila);
