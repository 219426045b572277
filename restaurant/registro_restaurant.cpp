#include "core/ventanas.h"
#include "restaurant/Form_Ventas_Restaurant.h"

// Windows of this area that other areas open by name.
void registrarVentanas_restaurant()
{
    ventanas::registrar(QStringLiteral("Form_Ventas_Restaurant"), ventanas::Tipo::Hija,
                        [] { return static_cast<QWidget *>(Form_Ventas_Restaurant::abrir()); });
}
