#pragma once

#include <QString>
#include <QStringList>

// The program's own idea of the default printer: a system printer, or one of the file printers named in
// the setting "impresoras" (they print to a PDF plus a plain-text copy).
namespace impresion {
QStringList impresorasConocidas();
bool existe(const QString &nombre);
// Makes the printer the default; false (with the reason) when no such printer is known.
bool establecerPredeterminada(const QString &nombre, QString *error = nullptr);
QString predeterminada();
// The default printer as a desktop profile names it: "name,driver,port". The setting "dispositivo"
// gives it whole (an empty setting: no default printer); without the setting it names the default
// printer above.
QString entradaDispositivo();
}
