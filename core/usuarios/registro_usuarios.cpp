#include "core/ventanas.h"

void registrarVentanasUsuarios()
{
}
