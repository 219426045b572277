#pragma once

#include <QApplication>

// The program's application object: the last error boundary, for anything a handler let through.
class Aplicacion : public QApplication
{
public:
    Aplicacion(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};

// Locale, names and settings every start needs (the program and the tests).
void configurarAplicacion();

// Runs the program until it quits and lets go of its windows and database connections while Qt is
// still whole. Returns the event loop's exit code; main() returns it.
int ejecutarHastaSalir(QApplication &app);
