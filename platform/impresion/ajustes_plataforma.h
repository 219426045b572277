#pragma once

#include <QString>

// platform/ knows nothing of the program's settings module: it reads the same INI file and the same
// TARVQUEN_<KEY> environment variables by itself.
namespace impresion {
QString leerAjuste(const QString &clave, const QString &defecto);
// Where printed files land (PDFs and their text copies); created when missing.
QString carpetaSalida();
}
