#pragma once

#include <QString>

// The program's settings: one INI file (QSettings), each key overridden by the environment variable
// TARVQUEN_<KEY in upper case>. Secrets live here, never in the code that uses them.
//
// Known keys and their defaults are listed in ajustes.cpp; ajuste(clave, defecto) reads any other key.
namespace ajustes {
QString valor(const QString &clave); // a known key (its default if unset)
QString valor(const QString &clave, const QString &defecto); // any key
int entero(const QString &clave);
void asignar(const QString &clave, const QString &valor); // writes the INI file (not the environment)
QString archivo(); // path of the INI file
// Where the program writes its output files (tickets, PDFs, paper rolls).
QString carpetaSalida();
}
