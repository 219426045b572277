#include "platform/informes/definicion_informe.h"
#include "core/reportes/informes_documentos.h"

using namespace informes;

// The head of a shop document: the company on the left, the document's title, number and date on the
// right, the customer under them. The staged rows repeat it on every line.
Definicion DocumentoDeVenta(const QString &nombre)
{
    Definicion d;
    d.nombre = nombre;
    d.fuentes = {{QStringLiteral("rpt_facturas"), QStringLiteral("id_usuario"), QStringLiteral("id")}};
    d.membrete = {campo("", "empresa"), campo("", "direccion_empresa"), campo("RIF", "rif_empresa", Formato::Texto, true)};
    d.documento = {campo("", "dato1"), campo("Nº", "nu_factura"), campo("Fecha", "fecha")};
    d.agrupar = QStringLiteral("nu_factura");
    d.encabezado = {campo("Cliente", "nombre"),
                    campo("C.I./RIF", "cedula"),
                    campo("Dirección", "direccion"),
                    campo("Teléfono", "telefono"),
                    campo("Vendedor", "vendedor", Formato::Texto, true),
                    campo("Condición de pago", "cpago", Formato::Texto, true)};
    d.columnas = {
        {QStringLiteral("Código"), QStringLiteral("cod_producto"), Formato::Codigo, 13, {}, {}},
        {QStringLiteral("Descripción"), QStringLiteral("descripcion"), Formato::Texto, 37, QStringLiteral("garantia"),
         QStringLiteral("Garantía")},
        {QStringLiteral("Cant."), QStringLiteral("cantidad"), Formato::Cantidad, 9, {}, {}},
        {QStringLiteral("Unidad"), QStringLiteral("unidad"), Formato::Texto, 9, {}, {}},
        {QStringLiteral("Precio"), QStringLiteral("precio"), Formato::Monto, 12, {}, {}},
        {QStringLiteral("IVA"), QStringLiteral("iva"), Formato::Porcentaje, 7, {}, {}},
        {QStringLiteral("Importe"), QStringLiteral("subtotal"), Formato::Monto, 13, {}, {}},
    };
    d.pie = {campo("Nota", "nota", Formato::Texto, true)};
    return d;
}

QList<Total> TotalesDeDocumento()
{
    return {
        {QStringLiteral("Sub-Total"), QStringLiteral("sub_final"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("Exento"), QStringLiteral("exento"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("Base Imponible"), QStringLiteral("base"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("IVA"), QStringLiteral("iva_final"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("TOTAL"), QStringLiteral("total"), Calculo::UltimaFila, Formato::Monto, true},
    };
}

namespace {

// The invoice: its completion writes the document's totals into every row.
Definicion factura()
{
    Definicion d = DocumentoDeVenta(QStringLiteral("factura"));
    d.totales = TotalesDeDocumento();
    return d;
}

// The copy of a recalled invoice: its rows carry running IVA and total (the last row the whole) and no
// subtotal, exempt part or base, so the subtotal is summed from the lines.
Definicion copiaFactura()
{
    Definicion d = DocumentoDeVenta(QStringLiteral("cfact"));
    d.totales = {
        {QStringLiteral("Sub-Total"), QStringLiteral("subtotal"), Calculo::Suma, Formato::Monto, false},
        {QStringLiteral("IVA"), QStringLiteral("iva_final"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("TOTAL"), QStringLiteral("total"), Calculo::UltimaFila, Formato::Monto, true},
    };
    return d;
}

// The delivery note. A completed note's rows carry its totals, the payment mode and the amount paid
// (in the currency the cashier chose); a stored note's copy is staged with its totals at 0 and each
// line's own IVA, and then its totals come from the lines and the amount paid is in foreign currency.
Definicion notaEntrega()
{
    Definicion d = DocumentoDeVenta(QStringLiteral("ne"));
    d.calculadas = QStringLiteral("subtotal + iva_final AS total_linea, IF(iva = 0, subtotal, 0) AS exento_linea, "
                                  "IF(iva = 0, 0, subtotal) AS base_linea");
    d.totales = TotalesDeDocumento();
    d.totales.append({QStringLiteral("Abonado"), QStringLiteral("dato"), Calculo::UltimaFila, Formato::MontoOVacio, false});
    d.marcaTotales = QStringLiteral("total");
    d.respaldos = {{QStringLiteral("sub_final"), QStringLiteral("subtotal")},
                   {QStringLiteral("exento"), QStringLiteral("exento_linea")},
                   {QStringLiteral("base"), QStringLiteral("base_linea")},
                   {QStringLiteral("iva_final"), QStringLiteral("iva_final")},
                   {QStringLiteral("total"), QStringLiteral("total_linea")}};
    return d;
}

}

// The sale documents are printed by the shop and the restaurant alike, so their layouts live here.
void registrarInformesDocumentos()
{
    registrar(factura());
    registrar(copiaFactura());
    registrar(notaEntrega());
}
