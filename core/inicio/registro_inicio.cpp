/*
 * Ties the name of each start-up window to a factory and a Tipo in the ventanas registry; a
 * factory builds a new window each time it runs.
 */
#include "core/inicio/Form_Login.h"
#include "core/inicio/Form_loginmantenimiento.h"
#include "core/inicio/MDI_ppal.h"
#include "core/inicio/frmAbout.h"
#include "core/inicio/frmSplash.h"
#include "core/ventanas.h"

void registrarVentanasInicio()
{
    using ventanas::Tipo;
    ventanas::registrar(QStringLiteral("frmSplash"), Tipo::Superior, [] { return new frmSplash; });
    ventanas::registrar(QStringLiteral("Form_Login"), Tipo::Superior, [] { return new Form_Login; });
    ventanas::registrar(QStringLiteral("Form_loginmantenimiento"), Tipo::Superior, [] { return new Form_loginmantenimiento; });
    ventanas::registrar(QStringLiteral("MDI_ppal"), Tipo::Superior, [] {
        auto *w = new MDI_ppal;
        // The state is set before anyone shows the window, so a plain show() already opens it
        // maximized.
        w->setWindowState(Qt::WindowMaximized);
        return w;
    });
    ventanas::registrar(QStringLiteral("frmAbout"), Tipo::Hija, [] { return new frmAbout; });
    ventanas::registrar(QStringLiteral("Mensajeria"), Tipo::Superior, [] { return new Mensajeria; });
}
