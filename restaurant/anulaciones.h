#pragma once

#include "core/datos/conexiones.h"

#include <QDateTime>
#include <QString>

// Taking dishes back off a table: the item cancel (the stock comes back), the waste (recorded in
// productos_eliminados, the stock stays taken) and the cancel of a whole table (every line recorded as
// waste, the table freed). Each is one transaction under the table's lock: a failure changes nothing,
// and two terminals acting on one line act once.
namespace anulaciones {

// Who records the waste, and when: the productos_eliminados columns that do not come from the line.
struct Registro {
    QString idUsuario;
    int turno = 0;
    QString rif;
    QDateTime momento;
};

// Deletes the line with that id in the hall with its own component rows, and gives back what adding it
// took: a product its quantity, a composite each of its component rows' quantity to the row's product,
// anything else nothing. The table keeps its state. False when the line is no longer stored.
bool AnularItem(qint64 idLinea, int sala, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The same for a dish whose order the waiter takes back before its kitchen ticket goes out: the line goes
// and its stock comes back, and a table left with no line of any waiter is free again, as it was before
// the dish. False when the line is no longer stored.
bool RetirarPlato(qint64 idLinea, int sala, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Inside the caller's transaction, which holds the table: every line of that waiter on the table goes
// back as RetirarPlato takes one (its stock comes back), and the table, left without lines, is free. What
// a refused credit note ordered for itself: nothing was served or given back. Returns the lines taken.
int RetirarPlatosDe(const QString &idUsuario, int mesa, int sala, const QString &conexion);

// Deletes the line and records it as waste (a composite as its recipe's components times the line's
// quantity); no stock moves and the line's component rows stay. False when the line is no longer stored.
bool Merma(qint64 idLinea, int sala, const Registro &r, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Records every line of the table in the hall, of every waiter, as waste, deletes them and the table's
// component rows, and frees the table; no stock moves. A table without lines is freed all the same.
// Returns the number of lines taken off.
int AnularMesa(int mesa, int sala, const Registro &r, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
}
