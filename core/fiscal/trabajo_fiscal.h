#pragma once

#include <QString>
#include <functional>

// A job on the fiscal printer runs on a thread of its own: a printer that does not answer makes it wait
// for seconds, and the window must stay painted meanwhile. The calling thread shows a progress window
// that keeps the user out of every window until the job is over, so no other sale starts before its
// outcome is known, and returns once the job has ended. Without a window system the job runs in place.
using AvisoFiscal = std::function<void(const QString &paso)>;
void EjecutarTrabajoFiscal(const QString &titulo, int pasos, const std::function<void(const AvisoFiscal &)> &trabajo);
