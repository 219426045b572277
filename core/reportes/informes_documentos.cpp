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
        {QStringLiteral("Código"), QStringLiteral("cod_producto"), Formato::Texto, 13, {}, {}},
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

namespace {

// The invoice: its completion writes the document's totals into every row.
Definicion factura()
{
    Definicion d = DocumentoDeVenta(QStringLiteral("factura"));
    d.totales = {
        {QStringLiteral("Sub-Total"), QStringLiteral("sub_final"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("Exento"), QStringLiteral("exento"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("Base Imponible"), QStringLiteral("base"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("IVA"), QStringLiteral("iva_final"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("TOTAL"), QStringLiteral("total"), Calculo::UltimaFila, Formato::Monto, true},
    };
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


// The delivery note: one line each with its own IVA; the amount paid on it so far, in foreign
// currency, closes it.
Definicion notaEntrega()
{
    Definicion d = DocumentoDeVenta(QStringLiteral("ne"));
    d.calculadas = QStringLiteral("subtotal + iva_final AS total_linea");
    d.totales = {
        {QStringLiteral("Sub-Total"), QStringLiteral("subtotal"), Calculo::Suma, Formato::Monto, false},
        {QStringLiteral("IVA"), QStringLiteral("iva_final"), Calculo::Suma, Formato::Monto, false},
        {QStringLiteral("TOTAL"), QStringLiteral("total_linea"), Calculo::Suma, Formato::Monto, true},
        {QStringLiteral("Abonado $"), QStringLiteral("dato"), Calculo::UltimaFila, Formato::MontoOVacio, false},
    };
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
