#pragma once

#include "core/datos/conexiones.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// The one place where the tables of the local database are defined. Database creation and the
// maintenance reset jobs read it; nothing else writes CREATE TABLE.
namespace esquema {

struct DefinicionTabla {
    QString nombre;        // lower case, as the server stores it
    QString crear;         // CREATE TABLE ... ENGINE=InnoDB DEFAULT CHARSET=utf8
    QStringList semillas;  // seed INSERT statements, in order
    // Values bound to the '?' of seed statement i (passwords and company texts come from the settings);
    // nullptr when every seed is fixed text.
    QVariantList (*valores)(int indice) = nullptr;
    // Columns whose definition changed, or that were added, after databases had been made with the old
    // one: the column's name and its definition now (as in crear). ajustar() brings an existing table
    // up to it.
    QVector<QPair<QString, QString>> columnasCorregidas;
};

// One statement with the values it binds, in order.
struct Sentencia {
    QString sql;
    QVariantList valores;
};

// Data tables in their creation order, and the report staging tables (names beginning rpt_) in theirs.
const QVector<DefinicionTabla> &tablasDatos();
const QVector<DefinicionTabla> &tablasReportes();
// A table by name (data or staging); nullptr when unknown.
const DefinicionTabla *tabla(const QString &nombre);

// The same definition under another name (create and seeds), for building a table beside the one it
// replaces.
DefinicionTabla renombrada(const DefinicionTabla &t, const QString &nombre);

// The seed statements of a table with their values.
QVector<Sentencia> sentenciasSemilla(const DefinicionTabla &t);
// Runs a table's CREATE TABLE, or its seed statements, on a connection.
void crearTabla(const DefinicionTabla &t, const QString &conexion = QString::fromLatin1(conexiones::cnEsquema));
void sembrarTabla(const DefinicionTabla &t, const QString &conexion = QString::fromLatin1(conexiones::cnEsquema));

// Brings the corrected columns of an existing table to their present definition, adding those it lacks;
// nothing happens when they already match or the table does not exist. Costs one look at the server's
// catalogue per column.
void ajustar(const QString &tabla, const QString &conexion = QString::fromLatin1(conexiones::cnLocal2));

// Adds to the tables of an existing database the columns (ajustar) and keys the registry gives them that
// they lack (a database made by an older version). A few looks at the server's catalogue when nothing is
// missing. Returns the keys added, as "table.key".
QStringList completarIndices(const QString &conexion = QString::fromLatin1(conexiones::cnLocal2));

// Creates every table with its seed rows on the current database of cnEsquema (for tests: the whole
// schema at once, without the first-run prompt).
void crearTodo();
}
