#pragma once

#include <QString>

// The test database: a private MariaDB server for the whole run (started on first use, or the one
// ./test.sh started), and one database per test process so CTest can run tests in parallel.
namespace soporte {
// The owner's maintenance secrets every test database starts with, as a shop has them once its owner set
// them (a new shop's are the shipped ones, which the maintenance login makes the owner change).
inline const QString kClaveMantenimiento = QStringLiteral("mant-prueba7");
inline const QString kCodigoReinicio = QStringLiteral("RST9017");
inline const QString kCodigoSubida = QStringLiteral("SUB5523");
// Points the program's settings at the test server, with a database of this process's own; creates it
// (with the whole schema when conEsquema) and opens cnLocal and cnLocal2. Call once, in initTestCase().
void iniciarBaseDatos(bool conEsquema = true);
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
}
