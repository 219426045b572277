/*
 * Registers the windows of this area under their names, each with a factory that builds a new one
 * per call.
 */
#include "core/acceso_administrativo.h"
#include "core/ventanas.h"
#include "money/Form_Abonos.h"
#include "money/Form_Bancos.h"
#include "money/Form_ModosPagos.h"
#include "money/Form_Monedas.h"

// Windows of this area that other areas open by name.
void registrarVentanas_money()
{
    ventanas::registrar(QStringLiteral("Form_ModosPagos"), ventanas::Tipo::Hija, [] { return new Form_ModosPagos; });
    ventanas::registrar(QStringLiteral("Form_Monedas"), ventanas::Tipo::Hija, [] { return new Form_Monedas; });
    ventanas::registrar(QStringLiteral("Form_Abonos"), ventanas::Tipo::Hija, [] { return new Form_Abonos; });
    // Permission is asked each time the factory runs; a refusal yields null and no window is
    // built.
    ventanas::registrar(QStringLiteral("Form_Bancos"), ventanas::Tipo::Hija,
                        []() -> QWidget * { return PermitirAdministrativo() ? new Form_Bancos : nullptr; });
}
