#pragma once

#include "core/datos/recordset.h"

#include <QString>

// The lines of one window's open sale: the temp_venta rows of a user and a sale session. Every
// statement carries both, so the windows of one user, and other users, never touch each other's lines.
// A line names its product by code (temp_venta.id_producto = productos.cod_producto).
namespace lineas_venta {

struct Venta {
    QString idUsuario; // IdUsuario
    int sesion = 0;    // SesionVenta
};

enum class Agregado { Nueva, Sumada };
// Adds a line, or adds the quantity to the line the product already has in this sale; a merged line
// keeps the price it was first written with.
Agregado Agregar(const Venta &v, const QString &codigo, double cantidad, double precio, double subtotal,
                 int nuFactura);

// One unit more; false when the id is no line of this sale.
bool SumarUnidad(const Venta &v, qint64 idLinea);
// One unit less, or the line away when it holds 1 or less; false when the id is no line of this sale.
bool RestarUnidad(const Venta &v, qint64 idLinea);

// The grid rows: id_tempventa, descripcion, precio, cantidad, total (with IVA for taxed products only,
// at the window's percentage). Lines whose product is gone are not listed, nor counted in Sumar.
Recordset Lineas(const Venta &v, double porcentajeIva);

struct Sumas {
    double gravada = 0;
    double exenta = 0;
};
Sumas Sumar(const Venta &v);

// Limpiar: the sale's lines and payments go.
void Borrar(const Venta &v);
}
