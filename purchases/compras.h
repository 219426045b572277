#pragma once

#include "core/datos/conexiones.h"
#include "core/modelo_paginado.h"
#include "documentos/existencias.h"
#include "documentos/totales.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// Supplier invoices: the lines in entry (the work table temp_compras), their totals, and the purchase
// stored whole with its stock and last costs. No widgets here; the purchase window wires its boxes to
// these.
namespace compras {

using existencias::Catalogo;

inline const QString kMateriaPrima = QStringLiteral("Materia Prima");
inline const QString kProductoFinal = QStringLiteral("Producto Final");
// "Materia Prima" books the purchase to raw materials; any other kind to final products.
Catalogo CatalogoDe(const QString &inventario);

// temp_compras holds no owner: one terminal at a time enters a purchase, under this server lock.
inline const QString kBloqueoTrabajo = QStringLiteral("temp_compras");

// An item of the chosen catalogue found by its exact code.
struct Articulo {
    QString nombre;
    double costo = 0;
};
std::optional<Articulo> BuscarArticulo(Catalogo catalogo, const QString &codigo);

// The word search: code, name and cost of the items whose name or description holds the text, by
// name, read a page at a time.
ModeloPaginado::Consulta ConsultaPalabra(Catalogo catalogo, const QString &texto);

// One line in entry.
struct Linea {
    QString nuFactura;
    QString codProveedor;
    QString codProducto;
    QString producto;
    double costo = 0;
    qint64 cantidad = 0;
    QString exento; // "SI" exempt, "NO" taxed
};
void AgregarLinea(const Linea &linea);
// One unit more or less on the line; a line left with less than one unit is deleted. False when there
// is no such line.
bool SumarUnidad(qint64 idTc);
bool RestarUnidad(qint64 idTc);
// id_tc, producto, costo, cantidad, subtotal in entry order.
Recordset Lineas();
// The lines' totals at this IVA percentage, as the window shows them and the purchase stores them.
totales::Totales Totalizar(double porcentajeIva);
// Empties the lines in entry.
void VaciarLineas();

// The code of the supplier of that name; nullopt when none has it.
[[nodiscard]] std::optional<QString> CodigoProveedor(const QString &nombre);
// The id of the purchase condition of that name; nullopt when none has it.
std::optional<int> IdCondicion(const QString &condicion);
QStringList NombresProveedores();
QStringList Condiciones();

// A purchase's header as the window holds it.
struct Cabecera {
    QString nuFactura; // trimmed
    QString codProveedor;
    QDate fecha;
    int idCondicion = 0;
    qint64 nuControl = 0;
    qint64 nuDebito = 0;
    qint64 nuCredito = 0;
    qint64 nuLote = 0;
    QDate fechaVencimiento;
};
// The purchase's control number, stored on it and on its lines. Its lines carry the purchase's id
// too: two invoices may give one control number ("A-1" of "P" and "A" of "1-P").
QString NuControli(const QString &nuFactura, const QString &codProveedor);

bool Existe(const QString &nuFactura, const QString &codProveedor);

// The supplier's control number as it is to be read into its whole-number column: printed in groups
// joined by dashes ("00-1001", "00-00-1001"), it is the number its digits make; any other text is
// given back as typed, to be read (or refused) as every number people type.
QString CifrasDeControl(const QString &texto);

// Guardada; Duplicada: the supplier's invoice is stored already; ControlUsado: another purchase has
// the control number this one would take.
enum class Resultado { Guardada, Duplicada, ControlUsado };
// Stores the purchase with every line in entry, in one transaction: the header with its totals, the
// lines, the stock raised and the last cost of each item in the chosen catalogue, and the stored work
// rows deleted. The checks and the insert run under a server lock of the control number, so two
// terminals never store one invoice, or one control number, twice. A failing statement rolls
// everything back and throws.
Resultado Guardar(const Cabecera &cabecera, Catalogo catalogo, double porcentajeIva,
                  const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// A stored purchase as the window shows it again.
struct Recuperada {
    qint64 idCompra = 0;
    QString nuFactura;
    QString codProveedor;
    QString proveedor; // empty when the supplier row is gone
    QString condicion; // likewise
    QDate fecha;
};
// The stored purchase; nullopt when it is gone.
std::optional<Recuperada> LeerCompra(qint64 idCompra);
// The stored purchase that has the control number of this invoice of this supplier; nullopt when none.
std::optional<Recuperada> ConControl(const QString &nuFactura, const QString &codProveedor);
// Another purchase sharing this one's control number while lines of that number carry no purchase
// (stored before lines carried it): nobody can tell whose those lines are. nullopt when there is none.
std::optional<Recuperada> LineasConfundidas(qint64 idCompra);
// Puts a stored purchase's lines into the work table in place of what it held, with their items'
// names (empty for an item no longer in its catalogue). The caller holds the work table.
std::optional<Recuperada> Recuperar(qint64 idCompra);
// The purchase next to this one by id_compra (the first or the last with 0); nullopt past either end.
enum class Paso { Primera, Previa, Proxima, Ultima };
std::optional<qint64> Vecina(qint64 idCompra, Paso paso);

// Stages a stored purchase's receipt in rpt_temp_compras at this IVA percentage (the caller holds
// the table's lock), and prints it: staged again under the lock, then shown.
void PrepararRecibo(qint64 idCompra, double porcentajeIva);
void ImprimirRecibo(qint64 idCompra, double porcentajeIva);
inline constexpr int kReporteRecibo = 20;

// Deletes a stored purchase in one transaction: its items' stock lowered in the catalogue of each line,
// its own lines and its header. The rows matched by the header's delete (0: it was gone already, or
// its lines cannot be told from another purchase's, see LineasConfundidas, and nothing was deleted).
qint64 Eliminar(qint64 idCompra);
} // namespace compras
