/*
 * Decides from the level of the session's user, read at each call, whether payment set-up may
 * change, and shows an error message before refusing.
 */
#include "money/acceso.h"
#include "core/codigos.h"
#include "core/dialogos.h"
#include "core/editor/editor_registros.h"
#include "core/sesion.h"

bool acceso::puedeConfigurarPagos()
{
    if (sesion().NivelUsuario != codigos::nivel::Vendedor)
        return true;
    dialogos::mensaje(QStringLiteral("Su nivel de usuario no tiene acceso a esta operación"), textosEditor::TituloExito,
                      dialogos::Icono::Error);
    return false;
}
