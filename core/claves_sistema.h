#pragma once

#include <QString>
#include <QVector>

// The owner's secrets that open the maintenance window and its destructive work: the built-in
// maintenance password, the table-reset code and the template upload code, and the discount password.
// Each is kept by the database as a salted hash that only its procedures read (core/esquema/guardia.h),
// shared by every till. A secret the owner has not set opens nothing: the values the system ships with
// (its settings') are known to anyone who read them. The owner sets them when the database is created;
// on a database made before, an administrator whose own password is no longer a shipped one sets the
// maintenance secrets, and the maintenance window, opened with them, the discount password.
namespace claves_sistema {

enum class Clave { Mantenimiento, Reinicio, Subida, Descuento };

// The setting that ships the secret's first value: clave_mantenimiento, codigo_reinicio, codigo_subida,
// clave_descuento; also its name in the database.
QString ajuste(Clave c);
// What the owner is asked for: "la clave de mantenimiento", ...
QString descripcion(Clave c);

// The secrets that have no value of the owner's yet, in the order above. Throws ErrorBD.
[[nodiscard]] QVector<Clave> deFabrica();

// Whether the typed text is the secret, through the one throttled check; `espera` says how long a try
// that was not judged must wait. Throws ErrorBD.
[[nodiscard]] bool coincide(Clave c, const QString &tecleado, int *espera = nullptr);

// Why a new value cannot be taken (empty when it can): it is empty, shorter than 6 characters (4 for the
// discount password), or the shipped value itself.
[[nodiscard]] QString motivoRechazo(Clave c, const QString &nuevo);
// Stores the owner's value, hashed, for the session of `token`. Returns false (with the reason in *error)
// when refused: the value itself, or who asks. Throws ErrorBD.
[[nodiscard]] bool fijar(const QString &token, Clave c, const QString &nuevo, QString *error = nullptr);
}
