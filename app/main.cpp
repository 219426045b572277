#include "app/registro_ventanas.h"
#include "core/aplicacion.h"
#include "core/creacion_bd.h"
#include "core/ventanas.h"

int main(int argc, char *argv[])
{
    Aplicacion app(argc, argv);
    // the installation's step on a database made before, as the server's owner: no window
    if (app.arguments().contains(QStringLiteral("--actualizar-base")))
        return ActualizarDesdeInstalacion();
    registrarTodasLasVentanas();
    ventanas::mostrar(QStringLiteral("frmSplash"));
    return ejecutarHastaSalir(app);
}
