#pragma once

#include <QString>

// The login check behind Form_Login: who the typed login and password belong to.
namespace ingreso {

struct Usuario {
    QString IdUsuario;
    QString NombreUsuario;
    QString NivelUsuario;
    int TipoDocumentoUsuario = 0;
    int PuedeCobrar = 0;
    int ModoFiscalUsuario = 0;
};

enum class Resultado {
    SinUsuarios, // the users table is empty: nothing to say
    NoValida, // no row has this login and password
    Suspendida, // the first matching row is in "Baja"
    Valida,
    Espera, // too many failures for this login: the attempt was not judged (see Intento::espera)
};

// After this many failed attempts for one login, at any till, each further attempt waits before it
// is judged: 2 seconds, then twice as long after every new failure, five minutes at most.
inline constexpr int kFallosLibres = 3;
inline constexpr int kEsperaMaxima = 300;
// The seconds the next attempt for a login waits after `fallos` failures in a row.
int EsperaTras(int fallos);

// Re-reads the configuration row and the users table, then walks the users in the server's order:
// the first row whose login is the typed one, exactly, and whose stored password the typed one
// matches is the user. A password still stored in the old cipher is accepted and replaced by its
// salted hash there and then. While the login must still wait after its failures, nothing is judged:
// Espera, and `espera` says how many seconds are left. Throws ErrorBD when the tables cannot be read.
[[nodiscard]] Resultado comprobar(const QString &login, const QString &clave, Usuario *usuario = nullptr, int *espera = nullptr);

// A login proved otherwise (the maintenance credentials): its failures are forgotten.
void OlvidarFallos(const QString &login);

// What the user is told while a login must wait.
QString TextoEspera(int segundos);

// Whether the typed password matches the stored one (a salted hash, or a legacy enciphered text);
// legado tells which of the two matched.
[[nodiscard]] bool claveCoincide(const QString &tecleada, const QString &almacenada, bool *legado = nullptr);

// The authorisation some operations ask of whoever stands by the terminal: the typed login and password
// belong to a user of the level exactly "Administrador" who is not in "Baja". Only that login's own
// rows are looked at, whoever is logged into the program. Throws ErrorBD when users cannot be read.
[[nodiscard]] bool EsAdministrador(const QString &login, const QString &clave);

// The discount password of the configuration row (clavedes): whether the typed one matches it. The row
// keeps a salted hash; a value from before that, stored as plain text, is accepted once when it matches
// and replaced by its hash there and then. Neither password is shown or logged. Throws ErrorBD when the
// row cannot be read.
[[nodiscard]] bool ClaveDescuentoCoincide(const QString &tecleada);
}
