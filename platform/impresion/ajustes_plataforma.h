#pragma once

#include <QString>

// platform/ knows nothing of the program's settings module: it reads the same INI file and the same
// TARVQUEN_<KEY> environment variables by itself.
namespace impresion {
QString leerAjuste(const QString &clave, const QString &defecto);
// Writes the INI file (an environment variable of the same name still wins when read).
void guardarAjuste(const QString &clave, const QString &valor);
// Where printed files land (PDFs and their text copies); created when missing.
QString carpetaSalida();
}
