#include "catalogue/informes_catalogue.h"
#include "catalogue/inventario.h"
#include "platform/informes/definicion_informe.h"

using namespace informes;

namespace {
Columna col(const char *titulo, const char *columna, Formato formato, int ancho)
{
    return {QString::fromUtf8(titulo), QString::fromLatin1(columna), formato, ancho, {}, {}};
}

// Both inventories print the same staged rows, family by family with the quantities added up; the
// family report holds net prices, the whole inventory prices with IVA.
Definicion porCategoria(const char *nombre)
{
    Definicion d;
    d.nombre = QString::fromLatin1(nombre);
    d.fuentes = {{inventario::kTablaReporte, {}, QStringLiteral("categoria, id_rpt")}};
    d.membrete = {campo("Inventario por Categoría", "")};
    d.seccion = QStringLiteral("categoria");
    d.etiquetaSeccion = QStringLiteral("Familia");
    d.columnas = {col("Código", "codigo", Formato::Codigo, 18), col("Producto", "producto", Formato::Texto, 46),
                  col("Cantidad", "cantidad", Formato::Cantidad, 12), col("Costo", "costo", Formato::Monto, 12),
                  col("Precio", "precio", Formato::Monto, 12)};
    d.totales = {{QStringLiteral("Cantidad"), QStringLiteral("cantidad"), Calculo::Suma, Formato::Cantidad, true}};
    return d;
}

// The production order: what the run makes, and the raw materials to take from the store for it.
// A run replaces its user's rows, so the rows read are one order.
Definicion ordenDeProduccion()
{
    Definicion d;
    d.nombre = QStringLiteral("RP_PT");
    d.fuentes = {{QStringLiteral("rpt_eproductosterminados"), QStringLiteral("usuario"), QStringLiteral("id_productotrpt")}};
    d.documento = {campo("Orden de Producción", "")};
    d.encabezado = {campo("Producto final", "nombrepf"), campo("Cantidad a producir", "cantidadfinal", Formato::Cantidad),
                    campo("Fecha", "fecha", Formato::Fecha), campo("Usuario", "Parametro1")};
    d.columnas = {col("Código", "id_productof", Formato::Codigo, 20), col("Materia prima", "nombre", Formato::Texto, 55),
                  col("Cantidad necesaria", "cantidad", Formato::Cantidad, 25)};
    return d;
}
}

void registrarInformesCatalogue()
{
    registrar(porCategoria("RP_Inventario_Cat")); // report 9, one family
    registrar(porCategoria("rp_inventario")); // report 15, every family
    registrar(ordenDeProduccion()); // report 10
}
