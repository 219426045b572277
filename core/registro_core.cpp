#include "core/ventanas.h"

// Each part of the core registers its own windows.
void registrarVentanasInicio();
void registrarVentanasCaja();
void registrarVentanasUsuarios();
void registrarVentanasReportes();
void registrarVentanasFiscal();

void registrarVentanas_core()
{
    registrarVentanasInicio();
    registrarVentanasCaja();
    registrarVentanasUsuarios();
    registrarVentanasReportes();
    registrarVentanasFiscal();
}
