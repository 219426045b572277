#include "sales/informes_sales.h"
#include "core/reportes/informes_documentos.h"
#include "platform/informes/definicion_informe.h"

using namespace informes;

namespace {

// The customers entered in a range of days: the range at the head, one line per customer.
Definicion listadoClientes()
{
    Definicion d;
    d.nombre = QStringLiteral("clientes");
    d.fuentes = {{QStringLiteral("rpt_clientes"), {}, QStringLiteral("id")}};
    d.membrete = {campo("REPORTE CLIENTES", ""), campo("Desde", "desde", Formato::Fecha),
                  campo("Hasta", "hasta", Formato::Fecha)};
    d.columnas = {
        {QStringLiteral("Nombre"), QStringLiteral("nombre"), Formato::Texto, 40, {}, {}},
        {QStringLiteral("Teléfono"), QStringLiteral("tlf"), Formato::Codigo, 20, {}, {}},
        {QStringLiteral("E-mail"), QStringLiteral("email"), Formato::Texto, 25, {}, {}},
        {QStringLiteral("Ingreso"), QStringLiteral("fecha"), Formato::Fecha, 15, {}, {}},
    };
    return d;
}

// The receipt of a payment: the sale's lines and totals under its own title, and what was paid, in
// local money.
Definicion recibo()
{
    Definicion d = DocumentoDeVenta(QStringLiteral("recibo"));
    d.documento = {campo("Recibo de Pago", ""), campo("Nº", "nu_factura"), campo("Fecha", "fecha")};
    d.totales = TotalesDeDocumento();
    d.totales.append({QStringLiteral("Monto pagado"), QStringLiteral("dato"), Calculo::UltimaFila, Formato::Monto, true});
    return d;
}

} // namespace

void registrarInformesSales()
{
    registrar(listadoClientes());
    registrar(recibo());
}
