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
}
