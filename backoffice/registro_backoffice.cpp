#include "core/ventanas.h"

// Windows of this area that other areas open by name.
void registrarVentanas_backoffice()
{
}
