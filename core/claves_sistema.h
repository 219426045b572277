#pragma once

#include <QString>
#include <QVector>

// The owner's secrets that open the maintenance window and its destructive work: the built-in
// maintenance password, the table-reset code and the template upload code. Each ships with a known value
// (its setting's); the owner's own value is kept in the database, as a salted hash, so every till shares
// it and no settings file or environment variable of one till can stand in for it. While a secret has
// no value of the owner's, its shipped one is in force: the maintenance login then asks for new values
// before it opens the window, and an administrator's login is told.
namespace claves_sistema {

enum class Clave { Mantenimiento, Reinicio, Subida };

// The setting that ships the secret's first value: clave_mantenimiento, codigo_reinicio, codigo_subida.
QString ajuste(Clave c);
// What the owner is asked for: "la clave de mantenimiento", ...
QString descripcion(Clave c);

// The secrets that still have their shipped value, in the order above. Throws ErrorBD when the table
// cannot be read.
QVector<Clave> deFabrica();

// Whether the typed text is the secret: its stored hash when the owner set one, else the shipped value.
// An empty secret matches nothing. Throws ErrorBD.
[[nodiscard]] bool coincide(Clave c, const QString &tecleado);

// Why a new value cannot be taken (empty when it can): it is empty, shorter than 6 characters, or the
// shipped value itself.
[[nodiscard]] QString motivoRechazo(Clave c, const QString &nuevo);
// Stores the owner's value, hashed. Returns false (with motivoRechazo's text in *error) when refused.
// Throws ErrorBD.
[[nodiscard]] bool fijar(Clave c, const QString &nuevo, QString *error = nullptr);
}
