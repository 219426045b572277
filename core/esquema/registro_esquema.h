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
    QString nombre; // lower case, as the server stores it
    QString crear; // CREATE TABLE ... ENGINE=InnoDB DEFAULT CHARSET=utf8
    QStringList semillas; // seed INSERT statements, in order
    // Values bound to the '?' of seed statement i (passwords and company texts come from the settings);
    // nullptr when every seed is fixed text.
    QVariantList (*valores)(int indice) = nullptr;
    // Columns whose definition changed, or that were added, after databases had been made with the old
    // one: the column's name and its definition now (as in crear). ajustar() brings an existing table
    // up to it.
    QVector<QPair<QString, QString>> columnasCorregidas;
    // A table added after databases had been made without it: the next login creates it where it is
    // missing. It has no seeds.
    bool creadaDespues = false;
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

// Adds to an existing database the tables added since (creadaDespues) and, to its tables, the columns
// (ajustar) and keys the registry gives them that they lack (a database made by an older version). A few
// looks at the server's catalogue when nothing is missing. Returns what it added: a table by its name, a
// key as "table.key".
QStringList completarIndices(const QString &conexion = QString::fromLatin1(conexiones::cnLocal2));

// Swapping tables. The maintenance reset jobs build the new tables under kPrefijoNuevo beside the ones
// they replace, swap them in with one RENAME TABLE (every pair or none) and keep the old ones under
// kPrefijoViejo until they drop them. A job stopped half-way (the program killed, the power cut) leaves
// such tables behind: before the swap the old state is whole and the new tables are waste, after it
// the new state is whole and the old tables are. Either way they only have to be dropped, which the
// next job and the next login do, under kBloqueoCambio so a job running on another terminal keeps its
// tables.
inline const QString kPrefijoNuevo = QStringLiteral("tq_nuevo_");
inline const QString kPrefijoViejo = QStringLiteral("tq_viejo_");
inline const QString kBloqueoCambio = QStringLiteral("cambio de tablas");
// Drops what an interrupted swap left; the caller holds kBloqueoCambio. Returns the tables dropped.
QStringList soltarRestosDeCambio(const QString &conexion);
// The same at a login: only when no job holds the lock at this moment (nothing waits for it). Returns
// the tables dropped.
QStringList terminarCambiosInterrumpidos(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Creates every table with its seed rows on the current database of cnEsquema (for tests: the whole
// schema at once, without the first-run prompt).
void crearTodo();
}
