/*
 * Keeps one session object, built on first use; a reset assigns over it, so references already
 * handed out stay valid.
 */
#include "core/sesion.h"
#include "core/codigos.h"
#include "core/configuracion.h"

namespace {
Sesion &instancia()
{
    static Sesion s;
    return s;
}
}

Sesion &sesion() { return instancia(); }
void reiniciarSesion() { instancia() = Sesion{}; }

void FijarModoImpresion(int modo)
{
    Sesion &s = instancia();
    s.ModoFiscalUsuario = modo;
    if (modo != codigos::modoImpresion::Fiscal)
        return;
    // Without a stored configuration the port stays.
    const DatosConfiguracion c = LeerConfiguracion();
    if (c.existe)
        s.PuertoFiscal = c.puerto;
}
