#pragma once

#include <QString>

// Every password the program asks is checked by the database (core/esquema/guardia.h), through one
// throttled check: the login, the seller change, the administrator's authorisation, the discount
// password and the maintenance secrets. The program sends what the typed text derives to under the
// stored salt, never the text; the database compares, counts the failures of the key (the login, the
// seller, the secret, whatever the till or its settings), makes a further try wait, and answers.
namespace ingreso {

struct Usuario {
    QString IdUsuario;
    QString NombreUsuario;
    QString NivelUsuario;
    int TipoDocumentoUsuario = 0;
    int PuedeCobrar = 0;
    int ModoFiscalUsuario = 0;
    // What the database's writes of this session ask (a login's, or the maintenance password's).
    QString Token;
};

enum class Resultado {
    SinUsuarios, // the users table is empty: nothing to say
    NoValida, // no such login, or another password
    Suspendida, // the user is in "Baja"
    Valida,
    Espera, // too many failures for this key: the attempt was not judged (see `espera`)
    DeFabrica, // a user's password the system ships, which must be changed first (Usuario::Token allows it);
    // a secret the owner has not set yet, which opens nothing
    NoAdministrador, // an authorisation whose user is no administrator
};

// After this many failed attempts for one key, each further attempt waits before it is judged: 2
// seconds, then twice as long after every new failure, five minutes at most (the database's rule).
inline constexpr int kFallosLibres = 3;
inline constexpr int kEsperaMaxima = 300;
// The seconds the next attempt for a key waits after `fallos` failures in a row.
int EsperaTras(int fallos);

// What is checked.
enum class Clase { Login, Nombre, Descuento, Mantenimiento, Reinicio, Subida };

struct Comprobacion {
    Resultado resultado = Resultado::NoValida;
    int espera = 0; // Espera: seconds left
    Usuario usuario; // Valida (and DeFabrica, for a user): who
};

// The one check. `quien` is the login (Login), the user's name (Nombre: the seller change), the login typed
// with the maintenance password (whose failures as an account's its success forgets), or nothing. A login
// or the maintenance password gives a token. Throws ErrorBD when the database cannot be reached.
[[nodiscard]] Comprobacion comprobarClave(Clase clase, const QString &quien, const QString &clave);

// The login: as comprobarClave(Login, ...), giving the session's user and token.
[[nodiscard]] Resultado comprobar(const QString &login, const QString &clave, Usuario *usuario = nullptr, int *espera = nullptr);

// A user whose password is a shipped one sets his own (`token` from the login that said DeFabrica). False
// when the database refused it. Throws ErrorBD.
[[nodiscard]] bool fijarClavePropia(const QString &token, const QString &nueva);

// What a user is told while a key must wait.
QString TextoEspera(int segundos);

// The authorisation some operations ask of whoever stands by the terminal: the typed login and password
// belong to an active user of the level exactly "Administrador". Throttled as a login is (the login's
// key): `espera` says how long when the attempt was not judged. Throws ErrorBD.
[[nodiscard]] bool EsAdministrador(const QString &login, const QString &clave, int *espera = nullptr);

// The discount password: whether the typed one is it. A password the owner never set (the shipped one)
// opens nothing: DeFabrica. Throws ErrorBD.
[[nodiscard]] Resultado ClaveDescuento(const QString &tecleada, int *espera = nullptr);
}
