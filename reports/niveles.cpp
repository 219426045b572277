/*
 * Compares the session's level with the seller codes on each call, so a change of session counts
 * at once.
 */
#include "reports/niveles.h"
#include "core/codigos.h"
#include "core/dialogos.h"
#include "core/sesion.h"

namespace niveles {

bool esVendedor() { return sesion().NivelUsuario == codigos::nivel::Vendedor; }

bool soloPropios() { return esVendedor() || sesion().NivelUsuario == codigos::nivel::VendedorII; }

// Hands its argument back so callers can test and warn in one condition.
bool permitir(bool permitido)
{
    if (!permitido)
        dialogos::mensaje(QStringLiteral("Su nivel de acceso no le permite usar esta opción"),
                          QStringLiteral("Acceso Restringido"), dialogos::Icono::Error);
    return permitido;
}

}
