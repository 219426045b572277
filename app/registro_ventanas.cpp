/*
 * Calls the registration function of core and then of each area, so that windows can be opened by
 * name afterwards. The area functions are declared by hand here, so a new area needs both a
 * declaration and a call.
 */
#include "app/registro_ventanas.h"
#include "core/ventanas.h"

// Each area registers its own windows and reports (<area>/registro_<area>.cpp).
void registrarVentanas_catalogue();
void registrarVentanas_sales();
void registrarVentanas_restaurant();
void registrarVentanas_money();
void registrarVentanas_purchases();
void registrarVentanas_backoffice();
void registrarVentanas_reports();
void registrarVentanas_maintenance();
void registrarVentanas_quotations();

void registrarTodasLasVentanas()
{
    registrarVentanas_core();
    registrarVentanas_catalogue();
    registrarVentanas_sales();
    registrarVentanas_restaurant();
    registrarVentanas_money();
    registrarVentanas_purchases();
    registrarVentanas_backoffice();
    registrarVentanas_reports();
    registrarVentanas_maintenance();
    registrarVentanas_quotations();
}
