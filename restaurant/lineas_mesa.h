#pragma once

#include "core/datos/conexiones.h"

#include <QString>
#include <optional>

// The lines of an open restaurant table: the ventasmesas rows of a waiter, a table number and a hall.
// ventasmesas.nu_factura holds the table number. A line names its product by code.
namespace lineas_mesa {

struct Mesa {
    QString idUsuario; // the waiter whose lines they are
    int numero = 0;    // the table number (0: no table in hand)
    int sala = 0;      // the hall
};

// The grid rows, one per line in the order they were added: id_tempventa, descripcion, precio (unit
// price), cantidad, subtotal; prices carry IVA for taxed products only, rounded to cents.
Recordset Lineas(const Mesa &m, double porcentajeIva);
// The same lines grouped by product and unit price: the quantity and the amount are sums, so the rows
// add up to the totals; id_tempventa is the group's first line.
Recordset Agrupadas(const Mesa &m, double porcentajeIva);

struct Sumas {
    double gravada = 0;
    double exenta = 0;
};
// The stored subtotals of the table, taxed and exempt apart.
Sumas Sumar(const Mesa &m);

// The line of the table with that id (for the grid pick): its product's code and type; nullopt when the
// id is no line of the table's hall.
struct LineaElegida {
    QString codigo;
    int tipo = 0; // id_tipoproducto; 0 when the product is gone
};
std::optional<LineaElegida> Linea(qint64 idLinea, int sala);

// The components written for a composite line: nombre_producto, cantidad.
Recordset Componentes(qint64 idLinea);

// The pre-bill: writes the customer id onto the table's lines, and returns them one row each, as
// entered: cantidad, descripcion, precio (the unit price net of IVA).
Recordset LineasCorteCuenta(const Mesa &m, const QString &cedula);

// The payments taken for the table in this window's sale session: id_pago, monto, modo.
Recordset Pagos(const Mesa &m, int sesion);

// A dish as Procesar writes it. precio is the unit price net of IVA in local money; tipo the product's
// type (1 product, 2 service, 3 composite, 4 other).
struct Plato {
    QString codigo;
    double cantidad = 0;
    double precio = 0;
    int tipo = 0;
};
// Writes the dish as a new line of the table, marks the table occupied, takes the stock (a product its
// quantity, a composite each component times it, with one pc_mesas row per component pointing at the
// new line; services and other products nothing), all in one transaction under the table's lock.
// Returns the new line's id. A table that another terminal holds, or any failing statement, throws
// and leaves nothing written.
qint64 AgregarPlato(const Mesa &m, const Plato &p, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
}
