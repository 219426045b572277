#include "app/registro_ventanas.h"
#include "core/aplicacion.h"
#include "core/ventanas.h"

int main(int argc, char *argv[])
{
    Aplicacion app(argc, argv);
    registrarTodasLasVentanas();
    ventanas::mostrar(QStringLiteral("frmSplash"));
    return ejecutarHastaSalir(app);
}
