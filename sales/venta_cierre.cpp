// The shop sales window's checkout and the completion of its documents.
#include "sales/Form_venta.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "sales/pagos.h"

#include <QLabel>
#include <QTableView>

void Form_venta::Llenar_Pagos()
{
    const pagos::VentaAbierta v{IdUsuario(), SesionVenta, int(LeerEntero(Label_NuFactura->text())), NECargada == 1};
    const Recordset r = pagos::PagosDeVenta(v);
    modeloPagos->fijar(r, {{QStringLiteral("id_pago"), QString()},
                           {QStringLiteral("monto"), QStringLiteral(" MONTO "), {}, Qt::AlignCenter},
                           {QStringLiteral("modo"), QStringLiteral(" TIPO "), {}, Qt::AlignCenter}});
    DataGrid3->setColumnHidden(0, true);
    DataGrid3->setColumnWidth(1, 100);
    DataGrid3->setColumnWidth(2, 133);
}
