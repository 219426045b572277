#include "core/ventanas.h"

void registrarVentanasCaja()
{
}
