/*
 * Registers the expense and employee windows under the names other areas open them by, then the
 * expense reports. Each factory asks PermitirAdministrativo when it is called, not at
 * registration, and yields nullptr instead of a window when refused.
 */
#include "backoffice/Form_Empleados.h"
#include "backoffice/Form_Gatos.h"
#include "backoffice/informes_backoffice.h"
#include "backoffice/ventanas_backoffice.h"
#include "core/acceso_administrativo.h"
#include "core/ventanas.h"

// Windows of this area that other areas open by name.
void registrarVentanas_backoffice()
{
    ventanas::registrar(QStringLiteral("Form_Gatos"), ventanas::Tipo::Hija,
                        []() -> QWidget * { return PermitirAdministrativo() ? new Form_Gatos : nullptr; });
    ventanas::registrar(QStringLiteral("Form_Empleados"), ventanas::Tipo::Hija,
                        []() -> QWidget * { return PermitirAdministrativo() ? new Form_Empleados : nullptr; });
    registrarInformesBackoffice();
}
