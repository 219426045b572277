#include "core/sesion.h"

namespace {
Sesion &instancia()
{
    static Sesion s;
    return s;
}
}

Sesion &sesion() { return instancia(); }
void reiniciarSesion() { instancia() = Sesion{}; }
