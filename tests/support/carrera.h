#pragma once

#include <QStringList>

// Two terminals at once: the test program starts itself twice with "--carrera" and the arguments of
// each, waits until both are connected, then lets them go together.
namespace soporte {
// The test's side: fails the running test when a terminal does not end with exit code 0 (its error
// output is shown).
void carrera(const QStringList &a, const QStringList &b);
// The terminal's side, first: the program's connection, opened as the program opens it and closed
// when this goes (its prepared statements with it). Not abierta() when it did not open: the server's
// error has been written to the error output.
class ConexionDeTerminal
{
public:
    ConexionDeTerminal();
    ~ConexionDeTerminal();
    ConexionDeTerminal(const ConexionDeTerminal &) = delete;
    ConexionDeTerminal &operator=(const ConexionDeTerminal &) = delete;
    bool abierta() const { return m_abierta; }

private:
    bool m_abierta = false;
};
// The terminal's side, once connected: says it is ready and waits for the start. False when the test
// went away instead.
bool esperarSalida();
}
