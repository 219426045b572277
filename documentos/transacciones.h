#pragma once

#include "core/datos/errorbd.h"

#include <QString>

// A document transaction that the server chose as a deadlock victim, or that waited too long for a row
// lock, was rolled back whole and did nothing wrong: pressing again is the cure. These run it again
// before anyone is told.
namespace transacciones {

// Whether the error is a deadlock (1213, or 1467 when met on an auto-increment lock) or a lock wait
// timeout (1205).
bool EsConflictoDeBloqueo(const ErrorBD &error);

inline constexpr int kReintentos = 3;

// Runs `documento` (which opens, fills and commits its own Transaccion, so a failed attempt has rolled
// back before the next starts) and runs it again, up to kReintentos more times, while it fails with a
// lock conflict. Any other error, or the last conflict, reaches the caller.
template <typename F> auto ConReintentos(F &&documento)
{
    for (int intento = 0;; ++intento) {
        try {
            return documento();
        } catch (const ErrorBD &e) {
            if (intento >= kReintentos || !EsConflictoDeBloqueo(e))
                throw;
        }
    }
}
} // namespace transacciones
