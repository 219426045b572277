#include "core/inicio/principal.h"
#include "documentos/fiscal_pendiente.h"
#include "core/ventanas.h"
#include "sales/Form_Clientes.h"
#include "sales/Form_venta.h"
#include "sales/informes_sales.h"

// Windows of this area that other areas open by name.
void registrarVentanas_sales()
{
    // The user's first shop sales window: the registry brings it forward while it is open.
    ventanas::registrar(QStringLiteral("Form_venta"), ventanas::Tipo::Superior, [] {
        Form_venta *w = Form_venta::abrirPrimera();
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
        return static_cast<QWidget *>(w);
    });
    // "Nueva Ventana de Venta": another window on every call.
    ventanas::registrarVarias(QStringLiteral("Form_venta#nueva"), ventanas::Tipo::Superior,
                              [] { return static_cast<QWidget *>(Form_venta::abrirNueva(nullptr)); });
    ventanas::registrar(QStringLiteral("Form_Clientes"), ventanas::Tipo::Hija, [] { return new Form_Clientes; });
    registrarInformesSales();
    // the main window's load: documents stored that the fiscal printer has not issued
    inicio::registrarAccion(QStringLiteral("fiscal_pendientes"), [] { fiscal_pendiente::AlIniciar(); });
}
