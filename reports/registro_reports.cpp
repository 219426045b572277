#include "core/ventanas.h"
#include "reports/Form_Consulta_VentaDiaria.h"
#include "reports/Form_PedidosAnulados.h"
#include "reports/form_Resumen.h"
#include "reports/informes_reports.h"
#include "reports/niveles.h"

// Windows of this area that other areas open by name.
void registrarVentanas_reports()
{
    registrarInformesReports();
    ventanas::registrar(QStringLiteral("Form_Consulta_VentaDiaria"), ventanas::Tipo::Hija,
                        [] { return new Form_Consulta_VentaDiaria; });
    // the main window hides the item for "Vendedor"; the window refuses the level as well
    ventanas::registrar(QStringLiteral("form_Resumen"), ventanas::Tipo::Hija,
                        []() -> QWidget * { return niveles::permitir(!niveles::esVendedor()) ? new form_Resumen : nullptr; });
    ventanas::registrar(QStringLiteral("Form_PedidosAnulados"), ventanas::Tipo::Hija, [] { return new Form_PedidosAnulados; });
}
