#pragma once

#include <QString>
#include <QStringList>

// What the database itself guards, whatever client reaches it with the credentials a till keeps: the
// password hashes, the users' levels and states, the maintenance secrets, the discount password and the
// throttle of every password check. The program's account (the `usuario` setting) reads and writes the
// shop's tables but none of those: it reaches them only through procedures of the database, which run
// with the rights of a locked account of their own (kCuentaGuardia) and decide there who may do what.
//
// The procedures, each answering one row:
//   tq_sal(clase, quien): the salt and iterations of a password (an invented pair for an unknown login),
//     from which the program derives what it sends: never the password itself.
//   tq_comprobar(clase, quien, derivada, para): one throttled check of a password, decided inside one
//     transaction on the throttle's row (every try of a key waits for the one before it): the login
//     (clase "login", by login), the seller change ("nombre", by name), the administrator's authorisation
//     ("login", para "autorizar"), the discount password ("descuento") and the maintenance secrets
//     ("clave_mantenimiento", "codigo_reinicio", "codigo_subida"). A login and the maintenance password
//     give a token (para "ingreso", "mantenimiento") that the writes below ask for; no other check gives
//     one, whatever it says it is for.
//   tq_clave_propia(token, hash): a user's own new password (the one a shipped password must become).
//   tq_usuario_nuevo, tq_usuario_modificar, tq_usuario_eliminar: the users window's writes, with the
//     levels' rules, the last active administrator, and a change another user made since refused.
//   tq_secreto_fijar(token, nombre, hash), tq_descuento_fijar(token, hash): the owner's secrets.
//   tq_version(): which of these a database holds.
namespace guardia {

inline const QString kCuentaGuardia = QStringLiteral("tarvquen_guardia");
// The version of the procedures this program speaks to; a database with another is prepared again.
inline constexpr int kVersion = 3;

// What a till whose program is older than the database hears when it stores a document: the database
// refuses every row of a document from a session that does not say this program's data format
// (conexiones::kFormatoDatos) or a newer one.
inline const QString kProgramaAnterior =
    QStringLiteral("Este programa es anterior a la base de datos: actualícelo antes de seguir vendiendo.");

// Tables the program's account may not read or write directly (some of their columns aside).
const QStringList &tablasGuardadas();

// Prepares `base` through a connection of the server's owner (root): the guardian account, locked; the
// procedures; the program's account (`cuenta`, on 'localhost' and '127.0.0.1', which the installation
// made with its password) with what it may do on every table of the base, and nothing else. Run at the
// database's creation and whenever it lacks this version. ErrorBD when the program's account does not
// exist.
void preparar(const QString &conexion, const QString &base, const QString &cuenta);

// The version of the procedures the connected database holds (0: none), as the program's account sees it.
int version(const QString &conexion);
}
