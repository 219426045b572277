#pragma once

#include <QString>

// The level "Vendedor" does not see the administration menu. Its windows check the level again when
// they open, so a window opened by name, or left open when another user logged in, is refused as well,
// and once more where they write.

// Whether a level may do administrative work: every level but "Vendedor".
bool NivelAdministrativo(const QString &nivel);

// Opening an administrative window: true when the session's level may; otherwise says so and returns
// false.
bool PermitirAdministrativo();

// Writing from an administrative window: the same rule, for the session's level or for the level of
// whoever logged in to the window itself (the maintenance login). Says so and returns false when
// refused.
bool PermitirOperacionAdministrativa();
bool PermitirOperacionAdministrativa(const QString &nivel);

inline const QString kAccesoDenegadoVentana = QStringLiteral("Su nivel de usuario no tiene acceso a esta ventana.");
inline const QString kAccesoDenegadoOperacion = QStringLiteral("Su nivel de usuario no tiene acceso a esta operación.");
inline const QString kTituloAccesoDenegado = QStringLiteral("Acceso denegado");
