/*
 * Registers the cash-shift window as a child window and ties the promotions download to its action
 * key on the main window.
 */
#include "core/caja/Form_AperturaCaja.h"
#include "core/caja/promociones.h"
#include "core/inicio/principal.h"
#include "core/ventanas.h"

void registrarVentanasCaja()
{
    ventanas::registrar(QStringLiteral("Form_AperturaCaja"), ventanas::Tipo::Hija, [] { return new Form_AperturaCaja; });
    // "Verificar si hay promociones disponibles"
    inicio::registrarAccion(QStringLiteral("vpmdm"), [] { BuscarPromos(); });
}
