#pragma once

#include <QString>

// Which purchase lines (compras_productos) belong to which purchase (compras). A line carries its
// purchase's id; lines stored before they carried it (id_compra 0) are tied by the control number
// alone, and so belong to a purchase only while no other purchase shares that number: where two do,
// nobody can tell whose they are, and they count for neither. Aliases are the program's own, never
// typed.
namespace lineas_compra {

namespace detalle {
// No purchase but `compra` has its control number.
inline QString soloElla(const QString &compra)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM compras otra WHERE otra.nu_controli = %1.nu_controli "
                          "AND otra.id_compra <> %1.id_compra)")
        .arg(compra);
}
} // namespace detalle

// The SQL condition that line alias `linea` belongs to purchase alias `compra`: for a join from one
// purchase picked by its key.
inline QString Condicion(const QString &linea, const QString &compra)
{
    return QStringLiteral("(%1.id_compra = %2.id_compra OR (%1.id_compra = 0 AND %1.nu_controli = %2.nu_controli AND %3))")
        .arg(linea, compra, detalle::soloElla(compra));
}

// The lines of the purchases a condition picks, for a range of purchases: "SELECT columnas FROM
// compras c JOIN compras_productos cp ... WHERE donde", each line once. Written as two joins that
// each walk a key; `donde` appears twice, so its values are bound twice, in order.
inline QString DeCompras(const QString &columnas, const QString &donde)
{
    return QStringLiteral("SELECT %1 FROM compras c JOIN compras_productos cp ON cp.id_compra = c.id_compra WHERE %2 "
                          "UNION ALL SELECT %1 FROM compras c JOIN compras_productos cp ON cp.id_compra = 0 "
                          "AND cp.nu_controli = c.nu_controli WHERE %2 AND %3")
        .arg(columnas, donde, detalle::soloElla(QStringLiteral("c")));
}
} // namespace lineas_compra
