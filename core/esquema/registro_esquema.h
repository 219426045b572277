#pragma once

#include "core/datos/conexiones.h"

#include <QHash>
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
    // Columns whose definition changed after databases had been made with the old one: the column's name
    // and its definition now (as in crear). ajustar() brings an existing table up to it, and adds every
    // column of crear the table lacks, where crear has it, whether it is named here or not.
    QVector<QPair<QString, QString>> columnasCorregidas;
    // Of the columns added since, those whose rows stored before get another value than the rows written
    // from then on: the column's definition when it is added (its default is what the old rows get),
    // brought to the one in crear right after.
    QHash<QString, QString> definicionAlAnadir;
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

// Brings an existing table to its definition: the columns it lacks added where a new table has them, the
// corrected ones changed to their present type; nothing happens when they already match or the table does
// not exist. Costs one look at the server's catalogue.
void ajustar(const QString &tabla, const QString &conexion = QString::fromLatin1(conexiones::cnLocal2));

// Adds to an existing database the tables added since (creadaDespues) and, to its tables, the columns
// (ajustar) and keys the registry gives them that they lack (a database made by an older version). A few
// looks at the server's catalogue when nothing is missing. Returns what it added: a table by its name, a
// key as "table.key".
QStringList completarIndices(const QString &conexion = QString::fromLatin1(conexiones::cnLocal2));

// Tables an older version's reset jobs left behind: it built new tables under kPrefijoNuevo beside the
// ones they replaced and kept the old ones under kPrefijoViejo until it dropped them, so a job stopped
// half-way left such tables. They only have to be dropped, which the upgrade does, under kBloqueoCambio
// (the lock every reset job holds) so a job at work keeps its tables.
inline const QString kPrefijoNuevo = QStringLiteral("tq_nuevo_");
inline const QString kPrefijoViejo = QStringLiteral("tq_viejo_");
inline const QString kBloqueoCambio = QStringLiteral("cambio de tablas");
// Drops what an interrupted swap left; the caller holds kBloqueoCambio. Returns the tables dropped.
QStringList soltarRestosDeCambio(const QString &conexion);
// The same at the upgrade: only when no job holds the lock at this moment (nothing waits for it). Returns
// the tables dropped.
QStringList terminarCambiosInterrumpidos(const QString &conexion = QString::fromLatin1(conexiones::cnEsquema));

// Returns recorded before they kept the invoice's head get it: of the invoices of the number (of the user
// the row names, when it names one), the note's customer's that sold the product, else the first. Returns
// how many rows it linked.
qint64 enlazarDevoluciones(const QString &conexion = QString::fromLatin1(conexiones::cnEsquema));

// The rows of documents stored before rows carried their document's key (lines, products sold, payments,
// instalments) get it: those the readers found by the document's number, kind and user or customer, of
// the day it was written (an invoice on credit's annexes and a note's instalments of any day after);
// their heads then say their rows carry it. A row an older version's reset left under a number that came
// round again is of an earlier day and stays keyless, no document's. Returns how many rows it linked.
qint64 enlazarFilasAnteriores(const QString &conexion = QString::fromLatin1(conexiones::cnEsquema));

// Foreign-currency payments and instalments stored before a payment kept its worth in local money
// (`monto_local` 0) get it: their amount at the rate of the day they were taken, as that day's documents
// were written at it. Rows of a day with no such document keep 0 (valued at the rate of the day they are
// used). Returns how many rows it valued.
qint64 valorarPagosAnteriores(const QString &conexion = QString::fromLatin1(conexiones::cnEsquema));

// Creates every table with its seed rows on the current database of cnEsquema (for tests: the whole
// schema at once, without the first-run prompt).
void crearTodo();
}
