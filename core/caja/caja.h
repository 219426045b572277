#pragma once

// The open-shift check shared by the main window and both sales windows: sets TurnoActual to the open
// shift (true), or to the number to open next, says "Debe primero aperturar la caja" and shows the
// cash-shift window with that number (false).
bool VerificarApertura();
