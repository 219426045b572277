#pragma once

#include "core/datos/recordset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What the price lookup tells at the counter. Nothing here writes.
namespace consulta_precio {

// The card of a product: its price with IVA when it is taxed, in the catalogue's currency and at the
// day's rate (read afresh at each lookup, so a rate changed elsewhere is used at once).
struct Ficha {
    QString codigo, nombre, descripcion, ubicacion;
    double precio = 0; // with IVA when taxed, in dollars (a catalogue in local money: the charged price at the rate)
    std::optional<double> precioLocal; // at the day's rate; nothing without a usable rate
    double cantidad = 0;
    QByteArray foto;
};

// The product whose code is exactly the text; nullopt when none.
std::optional<Ficha> Buscar(const QString &codigo);

// Pages of the list: cod_producto, nombre_producto, descripcion, precio (net, as stored), cantidad.
Recordset Todos(int desde, int cuantas);
// By a word in the description (as typed or in capitals; '%' and '_' typed match themselves).
Recordset PorPalabra(const QString &texto, int desde, int cuantas);
// The products of the family of that exact name.
Recordset PorFamilia(const QString &familia, int desde, int cuantas);
QStringList Familias();
}
