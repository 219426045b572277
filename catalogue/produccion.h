#pragma once

#include "core/datos/recordset.h"

#include <QString>
#include <QVector>
#include <optional>

namespace recetas {
class ListaTrabajo;
}

// Production: raw materials leave stock and the final product's units come in, in one transaction with
// relative moves, so a sale or another production in between is never lost. Both ways to produce, the
// recipe window's run over its working list and the product window's production from the stored
// recipe, follow one rule: a recipe's quantities make `cantidadfinal` units, so Q units take
// Q / cantidadfinal times each. Each production is recorded in `produccion`.
namespace produccion {

// A quantity typed by people: 0 for an empty text; nullopt, with the box named, for one that is not a
// number.
std::optional<double> CantidadTecleada(const QString &texto, const QString &caja);
// The units to produce as typed in a box: a number above 0. Anything else is refused, the user told
// with the box named; an undo is no production.
std::optional<double> CantidadAProducir(const QString &texto, const QString &caja);

// What making `producir` units takes of a raw material listed at `cantidadReceta` in a recipe that
// makes `cantidadFinal` units.
double Consumo(double cantidadReceta, double cantidadFinal, double producir);

// One line of a production order.
struct Linea {
    QString nombre;
    QString codigo;
    double necesaria = 0;
};

enum class Resultado { Hecho, SinProducto, SinReceta, SinCantidadFinal, SinCantidad };

struct Corrida {
    Resultado resultado = Resultado::Hecho;
    QVector<Linea> lineas; // what the recipe took, as the production read it
};

// The recipe window's run: `cantidad` units of the final product from the window's working list, whose
// lines make `cantidadFinal` units (the picked recipe's).
Corrida Correr(const recetas::ListaTrabajo &lista, const QString &nombreFinal, double cantidadFinal, double cantidad);

// The recipe window's whole run as the user lives it: the quantity asked, the confirmation, the
// stock moved and the production order printed.
void CorrerDesdeLista(const recetas::ListaTrabajo &lista, const QString &nombreFinal, double cantidadFinal);

// The product window's production: `cantidad` units from the lowest-numbered stored recipe of that
// final product.
Resultado ProducirReceta(const QString &nombreFinal, double cantidad);

// nombre: the final-product names of the stored recipes whose name contains the text, in name order.
Recordset NombresDeRecetas(const QString &texto);

// The product window's whole production as the user lives it: the quantity read, the question, the
// stock moved with its record, and what happened said. True when the production was recorded.
bool ProducirDesdeVentana(const QString &nombreFinal, const QString &cantidad);

// Writes the user's production order rows (their earlier ones go) and shows report 10, under the
// staging table's server lock until the report has read them.
void ImprimirOrden(const QVector<Linea> &lineas, const QString &nombreFinal, double cantidad);

inline const QString kTituloProduccion = QStringLiteral("Producción");
inline const QString kPreguntaProducir = QStringLiteral(" ¿Desea crear esta producción?");
inline const QString kProduccionCreada = QStringLiteral("la producción fue creada con exito");
QString MensajeSinProducto(const QString &nombre);
QString MensajeSinCantidadFinal(const QString &nombre);
QString MensajeSinReceta(const QString &nombre);
QString MensajeSinCantidad(const QString &caja);
} // namespace produccion
