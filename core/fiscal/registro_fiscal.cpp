/*
 * Ties the fiscal windows and the X and Z reports to the names that open or run them, passing
 * lambdas so that registering builds no window and prints nothing.
 */
#include "core/acceso_administrativo.h"
#include "core/fiscal/Form_Auditorias.h"
#include "core/fiscal/Form_ConfImpresion.h"
#include "core/fiscal/reportes_fiscales.h"
#include "core/inicio/principal.h"
#include "core/ventanas.h"

void registrarVentanasFiscal()
{
    // The permission check runs at each opening, not at registration; a refusal yields nullptr
    // instead of a window.
    ventanas::registrar(QStringLiteral("Form_ConfImpresion"), ventanas::Tipo::Hija,
                        []() -> QWidget * { return PermitirAdministrativo() ? new Form_ConfImpresion : nullptr; });
    ventanas::registrar(QStringLiteral("Form_Auditorias"), ventanas::Tipo::Hija, [] { return new Form_Auditorias; });
    // the main window's "Reporte X" and "Reporte Z" run the sales window's sequence
    inicio::registrarAccion(QStringLiteral("rpt_menux"), [] { ImprimirReporteFiscal(ReporteFiscal::X); });
    // The returned result can be dropped: ImprimirReporteFiscal itself asks for confirmation and
    // tells the user of a failure.
    inicio::registrarAccion(QStringLiteral("rpt_menuz"), [] { ImprimirReporteFiscal(ReporteFiscal::Z); });
}
