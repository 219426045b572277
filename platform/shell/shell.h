#pragma once

#include <QString>
#include <QStringList>

// What the desktop offers the program: opening a web page and starting another program.
namespace shell {

// Opens the address in the desktop's browser. The answer is only whether the desktop took it.
bool abrirPaginaWeb(const QString &direccion);

// Starts a program detached from this one, with its arguments passed as they are: no shell sees
// them, so blanks, quotes and ';' in an argument are never interpreted.
bool iniciarPrograma(const QString &programa, const QStringList &argumentos = {});

// The first of the programs given that is installed (a path, or a name found in PATH); empty if none.
QString primerInstalado(const QStringList &programas);

// Calculators of the usual Linux desktops, in the order they are looked for.
QStringList calculadorasConocidas();
}
