#pragma once

#include "core/datos/recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// What every staged report of this area does on the second connection, where the staging tables are
// written and the report engine reads them: grouped results kept server-side in temporary tables, and
// rows written in batches rather than one statement a row.
namespace escenario {

struct Rango {
    QDate desde;
    QDate hasta;
};

// How the SELECT of a temporary table joins its tables.
enum class Cruce {
    PorClave, // each row looks its partners up by key: the server's own choice
    // the server keeps the first table's rows hashed and reads each joined table once, in the order it
    // is stored: for a month's hundred thousand sale lines against the catalogue, where a look-up a line
    // reads the product table's pages in no order, several a line
    PorHash,
};

// Replaces the connection's temporary table `nombre` by the result of the SELECT. Temporary tables are
// the connection's own, so two users never see each other's.
// `claves` are key definitions ("PRIMARY KEY (c)") for the joins that follow, or kNumerada.
void tablaTemporal(const QString &nombre, const QString &select, const QVariantList &valores = {}, const QString &claves = {},
                   Cruce cruce = Cruce::PorClave);

// The rows numbered in the SELECT's order (its ORDER BY) in the column `orden`, the table's key: staged
// and paged in that order, a month's rows are sorted once.
extern const QString kNumerada;

// Empties a staging table.
void vaciar(const QString &tabla);
// Writes rows (each the values of `columnas`, in order) in multi-row INSERTs.
void insertar(const QString &tabla, const QStringList &columnas, const QList<QVariantList> &filas);
}
