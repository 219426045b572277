#pragma once

#include "core/datos/errorbd.h"

#include <functional>

// First run: creating the local database and its tables, behind an access code.
//
// PedirCreacionBD is the prompt the login falls back on when it cannot reach its tables. It never
// throws for a refused statement: the user sees the server's message and is back at the login.
void PedirCreacionBD();
// The server's answer "the database does not exist" (1049), or "not yours to reach" (1044, what the
// program's account hears of a database not made yet): the failures that mean a first run.
bool BaseDatosInexistente(const ErrorBD &e);

// The steps the prompt runs; each throws ErrorBD at the first statement the server refuses, leaving
// the statements before it done. CrearTablasReportes is also the maintenance reset of the staging tables.
void EliminarBD();
void CrearBD();
void CrearTablasReportes();
// `alCrear` is told the name of each table before it is created.
void CrearTablas(const std::function<void(const QString &tabla)> &alCrear = {});
// What the installation runs on a database made before, as the server's owner (`usuario_propietario`,
// `clave_propietario`): the keys, columns and tables added since, and the database's guard prepared for
// the program's account (core/esquema/guardia.h). Throws ErrorBD.
void ActualizarBD();
// The same for `tarvquen --actualizar-base`, after making the program's own account on the server (its
// password at random, kept in the settings file alone) when there is none: what happened on the standard
// output, the server's refusal on the error output. Returns the process's exit code: 0 done, 3 the
// database does not exist yet (the program makes it at its first login), 1 refused.
int ActualizarDesdeInstalacion();
