#pragma once

#include <QLocale>
#include <QString>

class QDate;

// The program's regional format is its own setting, never the machine's: numbers, money and dates read,
// store and print the same whatever LANG the program was started with. Settings "regional" (a locale
// name, es_VE) and "fecha_corta" (the short date, dd/MM/yyyy, which fits the 10-character date texts of
// the report tables and what the fiscal printer accepts).
namespace regional {
QLocale local();
QString formatoFechaCorta();
QString fechaCorta(const QDate &fecha);
// Makes local() the default of every QLocale() in the program; C's own number functions (used by the
// database driver) stay on the point decimal.
void aplicar();
}
