#pragma once

#include "core/datos/conexiones.h"

#include <QString>
#include <QVector>

// The tables of a hall as the map draws them, and handing a waiter's table over to another.
namespace mesas {

inline constexpr int kPuestos = 84; // slots of the map; a hall with more tables has no map

struct Mesa {
    int numero = 0;
    int estatus = 0; // 1 occupied, 0 free
};
// The hall's tables in key order, so slot k is the k-th table the hall was given.
QVector<Mesa> DeSala(int sala);

// A table's lines, their component rows and the payments taken for them (temp_pagos of the waiter's sale
// session, keyed by the table's number) always go together: freed, billed or moved, none is left behind
// on a table the others have left.

// Frees the table in the hall: every waiter's lines on it, their component rows and the payments their
// waiters' sale sessions took for it go, and the map shows it free. Runs inside the caller's
// transaction, under the table's lock.
void Liberar(int mesa, int sala, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// A waiter's bill of the table is stored: that waiter's lines, their component rows and the payments the
// waiter's sale session `sesion` took for the table go; the map shows the table free only when no other
// waiter's line is left on it. Runs inside the caller's transaction, under the table's lock.
void CerrarCuenta(const QString &idUsuario, int mesa, int sala, int sesion,
                  const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

struct Traslado {
    QString idUsuario; // whose lines move: only this waiter's
    int origen = 0;
    int sala = 0; // the source table's hall
    int destino = 0;
    int salaDestino = 0;
    QString usuarioDestino; // who owns the lines afterwards
    int sesion = 0; // the moving window's sale session: the payments it took for the source table go along
};
enum class ResultadoTraslado { Hecho, SinDestino };
// Moves the waiter's lines of the source table, with their own component rows and the payments the
// window's sale session took for the table, to the target table and hall, owned by usuarioDestino (the
// payments in the sale session that user's window keeps). Both tables are locked (in hall and number order, so two moves between
// the same tables wait for each other) and everything is one transaction. A target that the hall's
// tables do not list is refused (SinDestino) and nothing changes. The source is freed only when no line
// of any waiter is left on it, the target marked occupied only when a line arrived. Returns the lines
// moved through `movidas` when given.
ResultadoTraslado Mover(const Traslado &t, int *movidas = nullptr,
                        const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
}
