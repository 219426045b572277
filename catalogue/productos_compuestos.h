#pragma once

#include "core/datos/recordset.h"

#include <QString>

// The components of a composite product (productos_compuestos): one row per component and quantity,
// keyed by the composite's code alone, so components can be entered before the product is saved.
namespace compuestos {

enum class Resultado {
    Agregado,
    SinCantidad, // the quantity is empty, no number or 0
    Rechazado, // the quantity is negative (or out of range), or the composite has no code: mensaje says which box
    SinProducto, // no product has that name (or its code is empty)
};

struct Agregado {
    Resultado resultado;
    QString mensaje; // for Rechazado
};

// Adds the product named `nombreComponente` as a component of `codigoCompuesto` in the typed quantity.
// The same component may be added again: it then has two rows.
Agregado agregar(const QString &codigoCompuesto, const QString &cantidad, const QString &nombreComponente);

// The names of the composites that list the product with that code as a component, itself left out.
QStringList compuestosCon(const QString &codigo);
// Removes every component of the composite.
void borrar(const QString &codigoCompuesto);
// The components for the grid: columns PRODUCTO (the component's name) and CANTIDAD. A component whose
// product no longer exists is not listed.
Recordset lista(const QString &codigoCompuesto);
// Every product's name, by name, for the component list.
QStringList nombresProductos();
}
