#pragma once

// Windows in tests.
namespace soporte {
// Runs pending deletions, so a closed window has left the registry.
void procesarCierres();
// Deletes every window on screen, without running their closing steps (no exit question).
void cerrarVentanas();
}
