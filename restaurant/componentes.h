#pragma once

#include "core/datos/conexiones.h"
#include "restaurant/lineas_mesa.h"

#include <QString>

// The extras of an ordered composite dish and swapping one of them for another product. An extra is a
// product whose family name holds "extra" (in any case); only the lists keep to extras, a swap takes
// any product named.
namespace componentes {

// The line's component rows that are extras: nombre_producto, cantidad, in the order they were written.
Recordset Extras(qint64 idLinea, int mesa, int sala);
// Every extra of the catalogue: nombre_producto, cantidad, cod_producto.
Recordset Candidatos();

struct Cambio {
    lineas_mesa::Mesa mesa; // the waiter's table the line is on
    qint64 idLinea = 0;
    QString codigoLinea; // the ordered dish's code
    QString actual, nuevo; // product names, as picked or typed
    bool enDivisa = false; // the catalogue is priced in foreign currency (the line's price was converted)
    double tasa = 0;
};
enum class Resultado {
    Hecho,
    NoEncontrado, // a name that names no product: nothing changed
    SinComponente, // the line is gone or has no component row of the current product: nothing changed
    SinTasa, // a foreign-currency catalogue without a valid rate: nothing changed
};
// Every component row of the line holding the current product gets the new one; the stock of the
// quantity those rows hold goes back to the current product and is taken from the new one; the line's
// unit price changes by the difference of the two catalogue prices (converted at the rate when the
// catalogue is in foreign currency), rounded to the cent, and its amount stays quantity × price. One transaction under the
// table's lock.
Resultado Cambiar(const Cambio &c, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
}
