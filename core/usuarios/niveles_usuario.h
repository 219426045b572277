#pragma once

#include <QString>
#include <QStringList>

// Who may do what in the user accounts window, by the access level of the user logged in.
namespace nivelesUsuario {

// The levels the window's level list offers, in order.
QStringList ofrecidos(const QString &nivelSesion);

// Levels whose users the window's list and navigation leave out.
QStringList excluidos(const QString &nivelSesion);

// May the logged-in level change or delete a user whose stored level is this one? The stored level is
// compared as the database compares it (letter case and trailing blanks aside), so "administrador"
// is protected as "Administrador" is. The hidden administrator is never managed from the window.
bool gestionable(const QString &nivelSesion, const QString &nivelUsuario);

// May the logged-in level give a user this level (create or change)? Only a level the list offers,
// written exactly so, and one the logged-in level may manage.
bool escribible(const QString &nivelSesion, const QString &nivel);

// The refusal of a change that would leave the shop without an active administrator (the hidden one
// included): nobody could open the users window or the maintenance window again. The database decides it
// (core/esquema/guardia.h).
inline const QString kUltimoAdministrador =
    QStringLiteral("No se guardó el cambio: dejaría al sistema sin ningún administrador activo, y nadie podría volver a abrir "
                   "los usuarios ni el mantenimiento. Dé primero el nivel Administrador a otro usuario activo.");
}

namespace nivelesUsuario {
// A seller may look at the registers the main window keeps from that level (promotions, raw
// materials, brands, suppliers) but never change them.
bool soloConsulta(const QString &nivelSesion);
// The check where such a register writes: false, with the refusal said, for a level that only looks.
bool permitirCambios();
inline const QString kCambioDenegado = QStringLiteral("Su nivel de usuario no le permite realizar esta operación");
inline const QString kTituloDenegado = QStringLiteral("PETICION DENEGADA");
}
