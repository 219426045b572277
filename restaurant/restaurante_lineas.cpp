// The lines of the table in hand, its totals with the waiter's charge, and its payments.
#include "core/codigos.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "documentos/totales.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/totales_mesa.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace {
int tw(int twips) { return qRound(twips / 15.0); }

void columnasLineas(ModeloRecordset *modelo, QTableView *grid, const Recordset &r)
{
    const auto derecha = Qt::AlignRight | Qt::AlignVCenter;
    modelo->fijar(r, {{QStringLiteral("id_tempventa"), QString()},
                      {QStringLiteral("descripcion"), QStringLiteral(" PRODUCTO ")},
                      {QStringLiteral("precio"), QStringLiteral(" PRECIO "), formatoMontoGrid, derecha},
                      {QStringLiteral("cantidad"), QStringLiteral(" CANT "),
                       [](const QVariant &v) { return FormatoNumero(v.toDouble(), 3); }, derecha},
                      {QStringLiteral("subtotal"), QStringLiteral(" SUBT. "), formatoMontoGrid, derecha}});
    grid->setColumnHidden(0, true);
    grid->setColumnWidth(1, tw(3600));
    grid->setColumnWidth(2, tw(1800));
    grid->setColumnWidth(3, tw(700));
    grid->setColumnWidth(4, tw(1500));
}
}

void Form_Ventas_Restaurant::Llenar_datagrip()
{
    DataGrid1->resize(tw(8355), DataGrid1->height());
    columnasLineas(modeloLineas, DataGrid1, lineas_mesa::Lineas(mesa(), PorcentajeIva));
}

void Form_Ventas_Restaurant::BtnVeragrupados_Click()
{
    Bton_verCompuesto->hide();
    Boton_CambioCompuesto->hide();
    DataGrid1->resize(tw(8355), DataGrid1->height());
    columnasLineas(modeloLineas, DataGrid1, lineas_mesa::Agrupadas(mesa(), PorcentajeIva));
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
    // the row's line id, whatever cell was clicked
    const QVariant id = modeloLineas->valor(fila, QStringLiteral("id_tempventa"));
    if (!id.isValid())
        return;
    IdLineaSeleccionada = id.toDouble();
    const std::optional<lineas_mesa::LineaElegida> l = lineas_mesa::Linea(qint64(IdLineaSeleccionada), SalaUsuario);
    if (!l)
        return;
    CodigoLineaSeleccionada = l->codigo;
    Bton_verCompuesto->setVisible(l->tipo == codigos::tipoProducto::Compuesto);
}

void Form_Ventas_Restaurant::TOTALIZAR()
{
    const lineas_mesa::Sumas s = lineas_mesa::Sumar(mesa());
    const totales_mesa::Totales t =
        totales_mesa::Calcular(s.gravada, s.exenta, PorcentajeIva, {MesoneroActivo == 1, PorcentajeMesonero}, TasaDivisa);
    label_subtotal->setText(totales::FormatoMoneda(t.subtotal));
    Label_iva->setText(totales::FormatoMoneda(t.iva));
    Label_Total->setText(totales::FormatoMoneda(t.total));
    Label_porm->setText(t.conMesonero ? totales::FormatoMoneda(t.mesonero) : QStringLiteral("0"));
    // no rate, no conversion: the foreign total shows empty
    if (MostrarTotalDivisa == 1)
        Label_totalDivisa->setText(t.totalDivisa ? totales::FormatoDosDecimales(*t.totalDivisa) : QString());
}

void Form_Ventas_Restaurant::Llenar_Pagos()
{
    modeloPagos->fijar(lineas_mesa::Pagos(mesa(), SesionVenta),
                       {{QStringLiteral("id_pago"), QString()},
                        {QStringLiteral("monto"), QStringLiteral(" MONTO "), formatoMontoGrid, Qt::AlignCenter},
                        {QStringLiteral("modo"), QStringLiteral(" TIPO "), {}, Qt::AlignCenter}});
    DataGrid3->setColumnHidden(0, true);
    DataGrid3->setColumnWidth(1, tw(1500));
    DataGrid3->setColumnWidth(2, tw(2000));
}
