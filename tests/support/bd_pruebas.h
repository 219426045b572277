#pragma once

#include "core/datos/recordset.h"

#include <QString>
#include <QVariantList>

// The test database: a private MariaDB server for the whole run (started on first use, or the one
// ./test.sh started), and one database per test process so CTest can run tests in parallel.
namespace soporte {
// The owner's maintenance secrets every test database starts with, as a shop has them once its owner set
// them (a new shop's are the shipped ones, which the maintenance login makes the owner change).
inline const QString kClaveMantenimiento = QStringLiteral("mant-prueba7");
inline const QString kCodigoReinicio = QStringLiteral("RST9017");
inline const QString kCodigoSubida = QStringLiteral("SUB5523");
// Points the program's settings at the test server, with a database of this process's own; creates it
// (with the whole schema when conEsquema) as the server's owner, prepares what the database guards
// itself with (core/esquema/guardia.h), and opens cnLocal and cnLocal2 with an account of this process's
// own that may do what a shop's program account may, no more. Call once, in initTestCase().
void iniciarBaseDatos(bool conEsquema = true);
// A statement as the server's owner, on this process's database: what a test arranges that the program's
// account may not write (the users' levels and passwords, the secrets, the throttle) or a table of its own.
Recordset comoPropietario(const QString &sql, const QVariantList &valores = {});
// A session's token for the user of that login (`clase` "usuario", or "mantenimiento"), as a login or the
// maintenance password would give it.
QString tokenDe(const QString &login, const QString &clase = QStringLiteral("usuario"));
// The session of a user of that level (made once, "tq_<level>"): its level and token.
void sesionDe(const QString &nivel);
// The session's maintenance token, as the maintenance password gives it.
void sesionMantenimiento();
// What the installation runs on a database made before: the owner's preparation, again.
void actualizarBase();
// The program's account of this process, made as the installation makes the shop's, with a password.
QString cuentaPrograma();
QString clavePrograma();
// After iniciarBaseDatos(false): the program connects with that account from now on, as a new shop's
// does before its database is made (connections closed).
void usarCuentaDelPrograma();
// This process's database made anew from a dump of tests/volcados/ (a database as an older release left
// it), loaded as the server's owner through the server's own client; the program's connections closed.
// False, with the client's words in `error`, when it did not load.
bool cargarVolcado(const QString &archivo, QString *error);
// Drops this process's databases (local and remote). Call in cleanupTestCase().
void terminarBaseDatos();
QString nombreBase();
QString nombreBaseRemota();
// Creates the remote database (empty) and runs scripts/remoto.sql in it when that file exists.
void crearBaseRemota();
// Empties tables (DELETE, so auto_increment counters stay as a shop's would).
void vaciar(const QStringList &tablas);
// A folder of this process's own for files the program writes (tickets, PDFs, paper rolls).
QString carpetaTemporal();
// The checkout the tests were built from, for the scripts and reference files they read.
QString raiz();
// The fiscal printer switched on (1) or off (0) as the maintenance window saves it: in force at once in
// this program. False when the save failed.
bool guardarInterruptorFiscal(int activar);
// plazo_red at `segundos` for as long as this lives, the program's two connections opened again with
// it; the usual one, and the connections opened again, afterwards.
class PlazoRed
{
public:
    explicit PlazoRed(int segundos);
    ~PlazoRed();
    PlazoRed(const PlazoRed &) = delete;
    PlazoRed &operator=(const PlazoRed &) = delete;
};
}
