#include "purchases/informes_purchases.h"
#include "platform/informes/definicion_informe.h"
#include "core/dinero.h"

using namespace informes;

namespace {

Columna col(const char *titulo, const char *columna, Formato formato, int ancho)
{
    return {QString::fromUtf8(titulo), QString::fromLatin1(columna), formato, ancho, {}, {}};
}

Total suma(const char *etiqueta, const char *columna, bool destacado = false)
{
    return {QString::fromUtf8(etiqueta), QString::fromLatin1(columna), Calculo::Suma, Formato::Monto, destacado};
}

// Both books read one staging table: the company and the range at the head, one row a document, by
// date and then by operation number.
// The purchases book is kept in foreign currency, as the purchase window totals its invoices; the sales
// book in local currency: every amount column says which.
Definicion libro(const char *nombre, const char *titulo, const char *rifNombre, const char *nombreTercero, const char *tipo,
                 bool conOperacion, const QString &moneda)
{
    const auto monto = [&moneda](const char *titulo, const char *columna, int ancho) {
        return Columna{QString::fromUtf8(titulo) + u' ' + moneda, QString::fromLatin1(columna), Formato::Monto, ancho, {}, {}};
    };
    const auto sumaEn = [&moneda](const char *etiqueta, const char *columna, bool destacado = false) {
        return Total{QString::fromUtf8(etiqueta) + u' ' + moneda, QString::fromLatin1(columna), Calculo::Suma, Formato::Monto,
                     destacado};
    };
    Definicion d;
    d.nombre = QString::fromLatin1(nombre);
    // thirteen columns of numbers, dates and document numbers: across the page
    d.apaisado = true;
    d.fuentes = {{QStringLiteral("rpt_libro_compras"), {}, QStringLiteral("fecha, nu_operacion + 0, id")}};
    d.membrete = {campo("", "empresa"), campo("", "direccion"), campo("RIF", "rif", Formato::Texto, true)};
    d.documento = {campo(titulo, ""), campo("Desde", "fecha_inicio", Formato::Fecha),
                   campo("Hasta", "fecha_final", Formato::Fecha)};
    d.columnas = {col("Fecha", "fecha", Formato::Fecha, 8)};
    if (conOperacion)
        d.columnas << col("Nº Op.", "nu_operacion", Formato::Codigo, 5);
    d.columnas << col(rifNombre, "rif_proveedor", Formato::Codigo, 9)
               << col(nombreTercero, "proveedor", Formato::Texto, conOperacion ? 13 : 18)
               << col("Factura", "nu_factura", Formato::Codigo, 7) << col("Control", "nu_control", Formato::Codigo, 7)
               << col("N. Débito", "nu_nota_debito", Formato::Codigo, 6)
               << col("N. Crédito", "nu_nota_credito", Formato::Codigo, 6) << col(tipo, "tipo_transaccion", Formato::Texto, 7)
               << monto("Total", "monto", 9) << monto("Base Imponible", "base_imponible", 9)
               << col("Alícuota", "alicuota", Formato::Porcentaje, 5) << monto("IVA", "impuesto_iva", 9);
    d.totales = {sumaEn("Total", "monto", true), sumaEn("Base Imponible", "base_imponible"), sumaEn("IVA", "impuesto_iva")};
    return d;
}

// One stored purchase: its supplier and invoice at the head, its lines, and what they add up to at
// the rate staged with them.
Definicion reciboCompra()
{
    Definicion d;
    d.nombre = QStringLiteral("recibocompra");
    d.fuentes = {{QStringLiteral("rpt_temp_compras"), {}, QStringLiteral("id_rtc")}};
    d.documento = {campo("Recibo de Compra", ""), campo("Factura", "nu_factura"),
                   campo("Fecha", "fecha_emision", Formato::Fecha)};
    d.encabezado = {campo("Proveedor", "proveedor"), campo("Condición", "condicion")};
    d.columnas = {col("Código", "cod_producto", Formato::Codigo, 15), col("Producto", "producto", Formato::Texto, 40),
                  col("Cantidad", "cantidad", Formato::Cantidad, 10), col("Costo", "costo", Formato::Monto, 13),
                  col("Exento", "exento", Formato::Texto, 8),         col("Subtotal", "subtotal", Formato::Monto, 14)};
    d.calculadas = QStringLiteral("subtotal + subiva AS total_linea");
    d.totales = {suma("Subtotal", "subtotal"), suma("IVA", "subiva"), suma("Total", "total_linea", true)};
    return d;
}
} // namespace

void registrarInformesPurchases()
{
    registrar(libro("LibroCompras", "Libro de Compras", "RIF", "Proveedor", "Condición", false, dinero::kMonedaDivisa));
    registrar(libro("LibroVentas", "Libro de Ventas", "RIF o C.I.", "Cliente", "Tipo", true, dinero::kMonedaLocal));
    registrar(reciboCompra());
}
