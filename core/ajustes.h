#pragma once

#include <QString>
#include <QStringList>

// The program's settings: one INI file (QSettings), each key overridden by the environment variable
// TARVQUEN_<KEY in upper case>. Secrets live here, never in the code that uses them.
//
// Known keys and their defaults are listed in ajustes.cpp; ajuste(clave, defecto) reads any other key.
namespace ajustes {
QString valor(const QString &clave); // a known key (its default if unset)
QString valor(const QString &clave, const QString &defecto); // any key
int entero(const QString &clave);
void asignar(const QString &clave, const QString &valor); // writes the INI file (not the environment)
// The value a known key ships with.
QString predeterminado(const QString &clave);
// The users' passwords the system ships (the seed users' defaults, and the values their settings give the
// seeds): none opens anything until its user chooses his own, and none may be chosen.
QStringList clavesDeFabrica();
// A value typed for this run only (the server owner's password, asked when the database is created):
// above the file and the environment, kept nowhere. An empty value forgets it.
void fijarPorAhora(const QString &clave, const QString &valor);
QString archivo(); // path of the INI file
// The settings file as its owner alone may read and write it (it holds the credentials of the database).
void protegerArchivo();
// Where the program writes its output files (tickets, PDFs, paper rolls).
QString carpetaSalida();
}
