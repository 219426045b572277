#pragma once

#include "core/datos/errorbd.h"

#include <functional>

// First run: creating the local database and its tables, behind an access code.
//
// PedirCreacionBD is the prompt the login falls back on when it cannot reach its tables. It never
// throws for a refused statement: the user sees the server's message and is back at the login.
void PedirCreacionBD();
// The server's answer "the database does not exist" (error 1049): the one failure that means a first run.
bool BaseDatosInexistente(const ErrorBD &e);

// The steps the prompt runs; each throws ErrorBD at the first statement the server refuses, leaving
// the statements before it done. CrearTablasReportes is also the maintenance reset of the staging tables.
void EliminarBD();
void CrearBD();
void CrearTablasReportes();
// `alCrear` is told the name of each table before it is created.
void CrearTablas(const std::function<void(const QString &tabla)> &alCrear = {});
