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
    d.columnas = {col("Código", "codigo", Formato::Texto, 18), col("Producto", "producto", Formato::Texto, 46),
                  col("Cantidad", "cantidad", Formato::Cantidad, 12), col("Costo", "costo", Formato::Monto, 12),
                  col("Precio", "precio", Formato::Monto, 12)};
    d.totales = {{QStringLiteral("Cantidad"), QStringLiteral("cantidad"), Calculo::Suma, Formato::Cantidad, true}};
    return d;
}
}

void registrarInformesCatalogue()
{
    registrar(porCategoria("RP_Inventario_Cat")); // report 9, one family
    registrar(porCategoria("rp_inventario"));     // report 15, every family
}
