// The lines of the table in hand, its totals with the waiter's charge, and its payments.
#include "core/codigos.h"
#include "core/controles.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "documentos/totales.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "documentos/modelo_lineas.h"
#include "restaurant/lineas_mesa.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace {
using controles::tw;
}

// The lines model in the grid, one row per dish or grouped by product and price.
void Form_Ventas_Restaurant::Llenar_datagrip()
{
    m_venta.releer();
    mostrarLineas(false);
}

void Form_Ventas_Restaurant::mostrarLineas(bool agrupadas)
{
    DataGrid1->resize(tw(8355), DataGrid1->height());
    if (DataGrid1->model() != modeloLineas)
        DataGrid1->setModel(modeloLineas);
    modeloLineas->reiniciar(agrupadas);
    DataGrid1->setColumnHidden(0, true);
    DataGrid1->setColumnWidth(1, tw(3600));
    DataGrid1->setColumnWidth(2, tw(1800));
    DataGrid1->setColumnWidth(3, tw(700));
    DataGrid1->setColumnWidth(4, tw(1500));
}

void Form_Ventas_Restaurant::BtnVeragrupados_Click()
{
    Bton_verCompuesto->hide();
    Boton_CambioCompuesto->hide();
    m_venta.releer();
    mostrarLineas(true);
}

void Form_Ventas_Restaurant::Btn_VerDetallado_Click()
{
    BtnEliminarItem->show();
    BtonEliminarMerma->show();
    Bton_verCompuesto->hide();
    Boton_CambioCompuesto->hide();
    Llenar_datagrip();
}

void Form_Ventas_Restaurant::elegirLinea(int fila)
{
    // the row's line id, whatever cell was clicked; the components view keeps acting on the line shown
    if (DataGrid1->model() != modeloLineas)
        return;
    const qint64 id = modeloLineas->idLinea(fila);
    if (id == 0)
        return;
    m_enMano.linea = id;
    const std::optional<lineas_mesa::LineaElegida> l = lineas_mesa::Linea(id, m_puesto.sala);
    if (!l)
        return;
    m_enMano.codigoLinea = l->codigo;
    Bton_verCompuesto->setVisible(l->tipo == codigos::tipoProducto::Compuesto);
}

void Form_Ventas_Restaurant::TOTALIZAR()
{
    const totales::Totales t = venta().totales();
    label_subtotal->setText(totales::FormatoMoneda(t.subtotal));
    Label_iva->setText(totales::FormatoMoneda(t.iva));
    Label_Total->setText(totales::FormatoMoneda(t.total));
    Label_porm->setText(t.conCargo ? totales::FormatoMoneda(t.cargo) : QStringLiteral("0"));
    // no rate, no conversion: the foreign total shows empty
    if (m_puesto.totalDivisa == 1)
        Label_totalDivisa->setText(t.totalDivisa ? totales::FormatoDosDecimales(*t.totalDivisa) : QString());
}
