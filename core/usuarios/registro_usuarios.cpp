/*
 * Registers the users window under its name, with a factory that builds a new one at each call.
 */
#include "core/usuarios/Form_Usuarios.h"
#include "core/ventanas.h"

void registrarVentanasUsuarios()
{
    ventanas::registrar(QStringLiteral("Form_Usuarios"), ventanas::Tipo::Hija, [] { return new Form_Usuarios; });
}
