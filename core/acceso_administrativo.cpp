/*
 * Applies one rule, NivelAdministrativo, to opening a window and to writing from it; the two
 * checks differ in the message shown. The session's level is read at each call, so a change of
 * user counts at once.
 */
#include "core/acceso_administrativo.h"
#include "core/codigos.h"
#include "core/dialogos.h"
#include "core/sesion.h"

bool NivelAdministrativo(const QString &nivel) { return nivel != codigos::nivel::Vendedor; }

bool PermitirAdministrativo()
{
    if (NivelAdministrativo(sesion().NivelUsuario))
        return true;
    dialogos::mensaje(kAccesoDenegadoVentana, kTituloAccesoDenegado, dialogos::Icono::Error);
    return false;
}

bool PermitirOperacionAdministrativa() { return PermitirOperacionAdministrativa(sesion().NivelUsuario); }

bool PermitirOperacionAdministrativa(const QString &nivel)
{
    if (NivelAdministrativo(nivel))
        return true;
    dialogos::mensaje(kAccesoDenegadoOperacion, kTituloAccesoDenegado, dialogos::Icono::Error);
    return false;
}
