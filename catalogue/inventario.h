#pragma once

#include "core/datos/conexiones.h"
#include "core/datos/recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The lists of the product window's "LISTA" tab, the two inventory reports it stages and its two
// whole-catalogue corrections. Lists are read a page at a time (`desde`, `cuantas`); only products whose
// family and brand rows exist are listed, by name.
namespace inventario {

// The word search: the text, taken literally, anywhere in the description, the code, the name or the
// family name. An inventory take leaves the code out. Columns: cod_producto, descripcion, precio,
// cantidad, preciofinal, costo, marca.
Recordset PorPalabra(const QString &texto, bool tomaInventario, int desde, int cuantas, const Consulta &consulta = Consultar);

// The family lists: every product ("TODAS"), the families whose name contains the text (typed), or the
// family of exactly that name (picked). Columns: cod_producto, descripcion, marca, costo, precio,
// cantidad, preciofinal.
enum class Familia { Todas, Contiene, Exacta };
Recordset PorFamilia(Familia como, const QString &texto, int desde, int cuantas, const Consulta &consulta = Consultar);

// Family names in name order.
QStringList Familias();
// The code of the family of exactly that name.
std::optional<qint64> CodigoFamilia(const QString &nombre);

// An inventory take of one family: id_producto, cod_producto, nombre_producto, costo, cantidad, costotal.
Recordset TomaInventario(qint64 familia, int desde, int cuantas);

// Purchases whose goods expire from `hoy` to 30 days later, both included: nu_factura, fecha_v, nu_lote.
Recordset PorVencer(const QDate &hoy, int desde, int cuantas);
bool HayPorVencer(const QDate &hoy);

// The two inventory reports: rpt_inventario emptied and filled, on the second connection, with every
// product of that family (net prices) or every product that has a family (prices with IVA at `porIva`
// for the taxed ones, net for the exempt), by name, prices to the cent. Returns the rows staged. The
// caller holds the table's server lock.
inline const QString kTablaReporte = QStringLiteral("rpt_inventario");
int EscenificarFamilia(const QString &familia);
int EscenificarInventario(double porIva);

// A product code reduced to the number it starts with (blanks before it skipped, a point as decimal
// mark): "00123" is "123", "45-B" is "45", "12.50" is "12.5". Nothing when that number is not above 0
// ("ABC1", "0", "-5"); `exacto` false when it has more significant digits than a number keeps (15).
struct CodigoNumerico {
    QString texto;
    bool exacto = true;
};
std::optional<CodigoNumerico> CodigoCorregido(const QString &codigo);

// A code "Corregir" left as it was, and why.
struct CodigoIntacto {
    QString codigo;
    QString motivo;
};
// Rewrites every numeric code in its reduced form in one transaction, in productos and in every table
// that refers to a product by its code, so composites, promotions, open lines and the history follow
// the product. A code that cannot be written exactly, or whose reduced form another product holds (or
// takes in this run) or rows of another table carry already, stays; those are returned.
QList<CodigoIntacto> Corregir();
// Every product's name and description in small letters.
void PonerMinuscula();
}
