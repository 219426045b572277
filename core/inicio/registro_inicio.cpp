#include "core/ventanas.h"

void registrarVentanasInicio()
{
}
