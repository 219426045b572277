/*
 * Ties window names to factories so that other code can open a window without including its class.
 * Nothing is built at registration: each lambda creates a new window when it is called. The three
 * that lead to tax, seller and price windows ask PermitirAdministrativo first, and the area's
 * reports are registered in the same call.
 */
#include "catalogue/Form_CategoriasP.h"
#include "catalogue/Form_EProductosfinales.h"
#include "catalogue/Form_Marcas.h"
#include "catalogue/Form_Productos.h"
#include "catalogue/Form_ProductosFabrica.h"
#include "catalogue/Form_Promociones.h"
#include "catalogue/Form_iva.h"
#include "catalogue/Form_por_vendedor.h"
#include "catalogue/Form_precios.h"
#include "catalogue/Form_proveedores.h"
#include "catalogue/Form_consultaprecio.h"
#include "catalogue/informes_catalogue.h"
#include "core/acceso_administrativo.h"
#include "core/ventanas.h"

// Windows of this area that other areas open by name.
void registrarVentanas_catalogue()
{
    using ventanas::Tipo;
    registrarInformesCatalogue();
    ventanas::registrar(QStringLiteral("Form_Productos"), Tipo::Hija, [] { return new Form_Productos; });
    ventanas::registrar(QStringLiteral("Form_CategoriasP"), Tipo::Superior, [] { return new Form_CategoriasP; });
    ventanas::registrar(QStringLiteral("Form_ProductosFabrica"), Tipo::Hija, [] { return new Form_ProductosFabrica; });
    ventanas::registrar(QStringLiteral("Form_Promociones"), Tipo::Hija, [] { return new Form_Promociones; });
    ventanas::registrar(QStringLiteral("Form_Marcas"), Tipo::Hija, [] { return new Form_Marcas; });
    ventanas::registrar(QStringLiteral("Form_proveedores"), Tipo::Hija, [] { return new Form_proveedores; });
    // The level is asked each time the factory runs, so it is the level of whoever is logged in at
    // that moment, not at registration. On refusal the message has already been shown and the
    // factory yields nullptr, so whatever opens the window must cope with getting none.
    ventanas::registrar(QStringLiteral("Form_iva"), Tipo::Hija,
                        []() -> QWidget * { return PermitirAdministrativo() ? new Form_iva : nullptr; });
    ventanas::registrar(QStringLiteral("Form_por_vendedor"), Tipo::Hija,
                        []() -> QWidget * { return PermitirAdministrativo() ? new Form_por_vendedor : nullptr; });
    ventanas::registrar(QStringLiteral("Form_precios"), Tipo::Hija,
                        []() -> QWidget * { return PermitirAdministrativo() ? new Form_precios : nullptr; });
    ventanas::registrar(QStringLiteral("Form_consultaprecio"), Tipo::Superior, [] { return new Form_consultaprecio; });
    ventanas::registrar(QStringLiteral("Form_EProductosfinales"), Tipo::Hija, [] { return new Form_EProductosfinales; });
}
