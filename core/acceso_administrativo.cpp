#include "core/acceso_administrativo.h"
#include "core/codigos.h"
#include "core/dialogos.h"
#include "core/sesion.h"

bool PermitirAdministrativo()
{
    if (sesion().NivelUsuario != codigos::nivel::Vendedor)
        return true;
    dialogos::mensaje(QStringLiteral("Su nivel de usuario no tiene acceso a esta ventana."), QStringLiteral("Acceso denegado"),
                      dialogos::Icono::Error);
    return false;
}
