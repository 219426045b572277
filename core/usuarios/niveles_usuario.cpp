/*
 * Decides, from the level of the logged-in user, which levels can be offered, hidden, managed or
 * written in the user accounts. The functions are plain rules over level texts, and escribible
 * combines two of them, ofrecidos and gestionable. Only permitirCambios reads the session and
 * speaks to the user.
 */
#include "core/usuarios/niveles_usuario.h"
#include "core/codigos.h"
#include "core/dialogos.h"
#include "core/sesion.h"

namespace nivelesUsuario {
using namespace codigos;

namespace {

// The database's comparison of level texts: case-insensitive, trailing blanks ignored.
bool igual(const QString &almacenado, const QString &nivel)
{
    // Only trailing blanks are cut, so "administrador  " equals "Administrador" but "
    // Administrador" does not.
    QString a = almacenado;
    while (a.endsWith(u' '))
        a.chop(1);
    return a.compare(nivel, Qt::CaseInsensitive) == 0;
}

bool esAdministrador(const QString &nivelSesion)
{
    return nivelSesion == nivel::Administrador || nivelSesion == nivel::AdministradorOculto;
}
}

QStringList ofrecidos(const QString &nivelSesion)
{
    if (nivelSesion == nivel::Administrador)
        return {nivel::Administrador, nivel::Gerente, nivel::Vendedor, nivel::VendedorII};
    if (nivelSesion == nivel::Gerente)
        return {nivel::Vendedor, nivel::Gerente};
    // The hidden administrator lands here too, and its own level is not in the list, so escribible
    // refuses it.
    return {nivel::Administrador, nivel::Gerente, nivel::Vendedor};
}

QStringList excluidos(const QString &nivelSesion)
{
    if (nivelSesion == nivel::Administrador)
        return {nivel::AdministradorOculto};
    if (nivelSesion == nivel::Gerente)
        return {nivel::AdministradorOculto, nivel::Administrador};
    return {};
}

bool gestionable(const QString &nivelSesion, const QString &nivelUsuario)
{
    // the main window keeps a seller out of this window; the window agrees
    if (nivelSesion == nivel::Vendedor)
        return false;
    // This comes before the administrator test and holds for every session level, the hidden
    // administrator's included.
    if (igual(nivelUsuario, nivel::AdministradorOculto))
        return false;
    if (igual(nivelUsuario, nivel::Administrador))
        return esAdministrador(nivelSesion);
    return true;
}

bool escribible(const QString &nivelSesion, const QString &nivelNuevo)
{
    // Both must hold. A manager giving Administrador fails on the list; a seller is offered
    // Vendedor here but fails gestionable.
    return ofrecidos(nivelSesion).contains(nivelNuevo) && gestionable(nivelSesion, nivelNuevo);
}

}

namespace nivelesUsuario {
bool soloConsulta(const QString &nivelSesion) { return nivelSesion == codigos::nivel::Vendedor; }

bool permitirCambios()
{
    if (!soloConsulta(sesion().NivelUsuario))
        return true;
    dialogos::mensaje(kCambioDenegado, kTituloDenegado, dialogos::Icono::Error);
    return false;
}
}
