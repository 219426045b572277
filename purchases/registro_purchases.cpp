/*
 * Registers the area's two windows by name, along with its report layouts. Each factory checks
 * administrative permission whenever it runs and returns null on refusal, so callers must be ready
 * to get no window.
 */
#include "core/acceso_administrativo.h"
#include "core/ventanas.h"
#include "purchases/Form_FCompras.h"
#include "purchases/Form_LibroVentas.h"
#include "purchases/informes_purchases.h"

// Windows of this area that other areas open by name.
void registrarVentanas_purchases()
{
    ventanas::registrar(QStringLiteral("Form_FCompras"), ventanas::Tipo::Hija,
                        []() -> QWidget * { return PermitirAdministrativo() ? new Form_FCompras : nullptr; });
    ventanas::registrar(QStringLiteral("Form_LibroVentas"), ventanas::Tipo::Hija,
                        []() -> QWidget * { return PermitirAdministrativo() ? new Form_LibroVentas : nullptr; });
    registrarInformesPurchases();
}
