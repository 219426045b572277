#include "platform/informes/definicion_informe.h"

#include <array>

namespace informes {

namespace {

// Each number names a definition; numbers that print the same layout share one (5 and 7), and the
// definitions are named after the layouts they stand for.
const std::array<Reporte, 29> kReportes{{
    {1, QStringLiteral("REPORTE CLIENTES"), QStringLiteral("clientes")},
    {2, QStringLiteral("Cotización"), QStringLiteral("cotizacion")},
    {3, QStringLiteral("Libro de Compras"), QStringLiteral("LibroCompras")},
    {4, QStringLiteral("Libro de Ventas"), QStringLiteral("LibroVentas")},
    {5, QStringLiteral("Factura"), QStringLiteral("factura")},
    {6, QStringLiteral("Inventario"), QStringLiteral("rp_invetario")},
    {7, QStringLiteral("Factura"), QStringLiteral("factura")},
    {8, QStringLiteral("NOTA DE ENTREGA"), QStringLiteral("ne")},
    {9, QStringLiteral("Inventario por Categoría"), QStringLiteral("RP_Inventario_Cat")},
    {10, QStringLiteral("Orden de Produccion"), QStringLiteral("RP_PT")},
    {11, QStringLiteral("Pedidos Anulados"), QStringLiteral("RP_PA")},
    {12, QStringLiteral("Productos Vendidos"), QStringLiteral("Grafico")},
    {13, QStringLiteral("Productos Vendidos por Cliente"), QStringLiteral("RP_ClientesProductos")},
    {14, QStringLiteral("Reporte de Pagos"), QStringLiteral("RP_Pagos")},
    {15, QStringLiteral("Inventario por Categoría"), QStringLiteral("rp_inventario")},
    {16, QStringLiteral("Copia Factura"), QStringLiteral("cfact")},
    {17, QStringLiteral("Productos Vendidos"), QStringLiteral("Grafico2")},
    {18, QStringLiteral("Productos Vendidos"), QStringLiteral("resumen")},
    {19, QStringLiteral("Productos Vendidos"), QStringLiteral("invpor_periodo")},
    {20, QStringLiteral("Recibo de Compra"), QStringLiteral("recibocompra")},
    {21, QStringLiteral("Gastos"), QStringLiteral("gastos")},
    {22, QStringLiteral("Gastos"), QStringLiteral("Rpt_gastosxdia")},
    {23, QStringLiteral("Producción, Venta, Stock y Merma"), QStringLiteral("Rpt_produccionventa")},
    {24, QStringLiteral("Ventas, Compras y Gastos"), QStringLiteral("rpt_vcg")},
    {25, QStringLiteral("Resumen de Venta de Productos"), QStringLiteral("Rpt_rpv")},
    {26, QStringLiteral("Resumen de Venta de Productos"), QStringLiteral("Rpt_rpv2")},
    {27, QStringLiteral("Resumen de Venta de Productos Detallado"), QStringLiteral("Rpt_rpvd")},
    {28, QStringLiteral("Resumen de Venta de Productos Detallado"), QStringLiteral("Rpt_rpvr")},
    {29, QStringLiteral("Recibo de Pago"), QStringLiteral("recibo")},
}};

Campo campo(const char *etiqueta, const char *columna, Formato formato = Formato::Texto, bool omitirVacio = false)
{
    return {QString::fromUtf8(etiqueta), QString::fromLatin1(columna), formato, omitirVacio};
}

// The head of a shop document: the company on the left, the document's title, number and date on the
// right, the customer under them. The staged rows repeat it on every line.
Definicion documentoDeVenta(const QString &nombre)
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

// The invoice: its completion writes the document's totals into every row.
Definicion factura()
{
    Definicion d = documentoDeVenta(QStringLiteral("factura"));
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
    Definicion d = documentoDeVenta(QStringLiteral("cfact"));
    d.totales = {
        {QStringLiteral("Sub-Total"), QStringLiteral("subtotal"), Calculo::Suma, Formato::Monto, false},
        {QStringLiteral("IVA"), QStringLiteral("iva_final"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("TOTAL"), QStringLiteral("total"), Calculo::UltimaFila, Formato::Monto, true},
    };
    return d;
}

const QHash<QString, Definicion> &definiciones()
{
    static const QHash<QString, Definicion> tabla = [] {
        QHash<QString, Definicion> t;
        for (const Definicion &d : {factura(), copiaFactura()})
            t.insert(d.nombre, d);
        return t;
    }();
    return tabla;
}

}

const Reporte *reporte(int numero)
{
    if (numero < 1 || numero > int(kReportes.size()))
        return nullptr;
    return &kReportes[std::size_t(numero - 1)];
}

const Definicion *definicion(const QString &nombre)
{
    const auto it = definiciones().constFind(nombre);
    return it == definiciones().constEnd() ? nullptr : &*it;
}

QString consulta(const Fuente &fuente)
{
    QString sql = QStringLiteral("SELECT * FROM ") + fuente.tabla;
    if (!fuente.columnaUsuario.isEmpty())
        sql += QStringLiteral(" WHERE ") + fuente.columnaUsuario + QStringLiteral(" = ?");
    if (!fuente.orden.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + fuente.orden;
    return sql;
}

}
