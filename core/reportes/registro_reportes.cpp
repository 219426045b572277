#include "core/ventanas.h"

void registrarVentanasReportes()
{
}
