#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/frontera.h"
#include "core/regional.h"


Aplicacion::Aplicacion(int &argc, char **argv) : QApplication(argc, argv) { configurarAplicacion(); }

bool Aplicacion::notify(QObject *receptor, QEvent *evento)
{
    bool r = false;
    protegido([&] { r = QApplication::notify(receptor, evento); });
    return r;
}

void configurarAplicacion()
{
    QCoreApplication::setOrganizationName(QStringLiteral("tarvquen"));
    QCoreApplication::setApplicationName(QStringLiteral("tarvquen"));
    // no display name: the window system would append it to every caption the windows set exactly
    regional::aplicar();
    conexiones::prepararOdbc();
}
