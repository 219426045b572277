#include "core/ventanas.h"
#include "maintenance/Form_mantenimiento.h"

// Windows of this area that other areas open by name.
void registrarVentanas_maintenance()
{
    // reached only through the maintenance login of the core
    ventanas::registrar(QStringLiteral("Form_mantenimiento"), ventanas::Tipo::Hija, [] {
        auto *w = new Form_mantenimiento;
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
        return static_cast<QWidget *>(w);
    });
}
