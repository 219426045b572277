#pragma once

#include <QByteArray>
#include <QString>

// What may go to a printer. Printers take one line per command or per print call and read
// Windows-1252: a control character in a customer's address would break the line or the command.
namespace impresion {

// Every run of line breaks, tabs and other spacing controls becomes one blank (a multi-line address
// becomes one line); any other control character (C0, DEL, C1) is dropped.
QString textoImprimible(const QString &texto);
// Characters Windows-1252 cannot represent become '?', as the printer would print them.
QString enRepertorio1252(const QString &texto);
// The text in Windows-1252 bytes (characters outside it as '?').
QByteArray aCodigo1252(const QString &texto);
// Windows-1252 bytes read back as text.
QString desdeCodigo1252(QByteArrayView texto);

}
