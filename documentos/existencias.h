#pragma once

#include "core/datos/conexiones.h"

#include <QHash>
#include <QPair>
#include <QVariantList>
#include <QString>
#include <QVector>

// Stock moves by product type. A document moves stock inside its own transaction, with relative
// updates (cantidad = cantidad - q), so a sale of the same product by another terminal in between is
// never lost; the rows are touched in product order, so two documents that share products wait for
// each other instead of deadlocking.
namespace existencias {

struct Componente {
    QString codigo;
    double cantidad = 0; // per unit of the composite
};
// The components of a composite product (productos_compuestos), in their stored order.
QVector<Componente> Componentes(const QString &compuesto, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The components of several composites in one statement, keyed by each code exactly as given; a recipe
// belongs to every code given that the server takes as its composite's (compared by the column's
// collation).
QHash<QString, QVector<Componente>> ComponentesDe(const QStringList &compuestos,
                                                  const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// SQL that lists which of `n` codes the server takes as equal to `columna`: "0,2" when the first and the
// third are. Appends the codes' values to bind, in the order the text needs them.
QString CualesIguales(const QString &columna, qsizetype n, QVariantList *valores, const QStringList &codigos);
QString SinBlancosFinales(const QString &codigo);
// A key for a lock name only (case and trailing blanks aside): it may join codes the server keeps
// apart, which only makes two such documents wait for each other. Never group stock by it.
QString ClaveCodigo(const QString &codigo);

// One product's move: its quantity and, for a product counted in individual units too (type 4), the
// units.
struct Movimiento {
    QString codigo;
    double cantidad = 0;
    double unidades = 0;
    bool conUnidades = false;
};

// What `cantidad` of a product of the given type takes from stock: a product its quantity, a service
// nothing, a composite each component times its quantity, a type-4 product its quantity and `unidades`.
QVector<Movimiento> MovimientosDe(int tipo, const QString &codigo, double cantidad, double unidades,
                                  const QVector<Componente> &componentes);

// What stored sale lines took from stock, each given as its product's code and the line's quantity:
// the moves by the type and components each product has in the catalogue (a code no product has
// moves nothing). Giving them back (Entrada) undoes what the sale took.
QVector<Movimiento> MovimientosDeLineas(const QVector<Movimiento> &lineas,
                                        const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

enum class Sentido { Salida, Entrada };
// Applies the moves in one statement: several moves of one product are added together first, and the
// statement reaches every product's row once through the code's index, in code order.
void Mover(const QVector<Movimiento> &movimientos, Sentido sentido,
           const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The statement Mover runs, with its values, for a caller that sends it together with others; an empty
// text when nothing moves.
QPair<QString, QVariantList> SentenciaMover(const QVector<Movimiento> &movimientos, Sentido sentido);

// What a purchase moves: the item's own stock, whatever its product type, in the catalogue the purchase
// was booked to (final products or raw materials).
enum class Catalogo { Productos, MateriaPrima };
struct Recepcion {
    QString codigo;
    double cantidad = 0;
    double costo = 0; // the unit cost paid
};
// A purchase received: each item's stock raised by all its lines, and its cost set to the cost of its
// last line (the last purchase cost). Relative updates, rows in code order, as Mover does.
void Recibir(const QVector<Recepcion> &lineas, Catalogo catalogo,
             const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// A received purchase taken back: each item's stock lowered by all its lines; costs stay.
void Devolver(const QVector<Recepcion> &lineas, Catalogo catalogo,
              const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
} // namespace existencias
