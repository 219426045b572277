#pragma once

#include "core/datos/conexiones.h"

#include <QString>
#include <memory>

// Several terminals serve one hall: whatever changes a table's lines holds the table's server lock for
// as long as it writes, so two terminals never interleave their writes on one table. The lock is the
// connection's, and the server counts nested takings of it, so a step that already holds the table can
// call another that takes it again. Looking at a table takes no lock.
class BloqueoMesa
{
public:
    // Waits up to kEspera seconds; throws ErrorBD with kOcupada when the table stays held elsewhere.
    BloqueoMesa(int sala, int mesa, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
    ~BloqueoMesa();
    BloqueoMesa(const BloqueoMesa &) = delete;
    BloqueoMesa &operator=(const BloqueoMesa &) = delete;

    // The server lock's name: what a step that takes it inside its own statement names.
    static QString Nombre(int sala, int mesa);

    static inline int kEspera = 5;
    static const QString kOcupada;

    // The table held across a window's handlers (while it is charged), on the program's connection;
    // throws ErrorBD with kOcupada as the constructor does. Its holder asks vigente() before each write
    // of the table's checkout and, when another terminal took the table while the link was down, stops
    // charging it with kTomada.
    static std::unique_ptr<BloqueoRetenido> Retener(int sala, int mesa);
    static const QString kTomada;

private:
    std::unique_ptr<BloqueoServidor> m_bloqueo;
};
