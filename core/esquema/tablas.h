#pragma once

#include "core/esquema/registro_esquema.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// Building blocks of the table definitions, shared by the files that hold them (one file per group of
// tables). Nothing outside core/esquema includes this.
namespace esquema::detalle {

// "CREATE TABLE `nombre` (...) ENGINE=InnoDB DEFAULT CHARSET=utf8". Each column is its name followed by
// its definition as the server takes it; each key is written whole.
QString crear(const QString &nombre, const QStringList &columnas, const QStringList &claves);
QString clavePrimaria(const QString &columna);
QString citado(const QString &nombre); // `nombre`
QString indice(const QString &nombre, const QString &columna);
// A key over several columns, in the order given (the most selective equality columns first).
QString indice(const QString &nombre, const QStringList &columnas);
QString indiceUnico(const QString &nombre, const QString &columna);

// "INSERT INTO `tabla` (`c1`,...) VALUES (...),(...)": every seed names its columns.
QString insertar(const QString &tabla, const QStringList &columnas, const QStringList &filas);
// One seed row given as (column, SQL literal or '?') pairs, so names and values cannot drift apart.
QString insertarFila(const QString &tabla, const QVector<QPair<QString, QString>> &fila);

// Columns added to a table after databases had been made without them, by name, with their definitions
// as `columnas` gives them (for DefinicionTabla::columnasCorregidas).
QVector<QPair<QString, QString>> columnasAnadidas(const QStringList &columnas, const QStringList &nombres);

// The key of the document a row belongs to (its head's `clave`, or the key a document without a head
// keeps in claves_documentos): a line, a product row, a payment, a deposit or a sales-book row is found
// by it, whatever number its document had or a later one takes. Invisible, so the rows' columns by
// position stay as they were; NULL on rows stored before rows carried it, which are found as they were.
QString columnaClaveDelDocumento();

// The 32 motive and 32 amount columns of an expense sheet and its closing columns (no key).
QStringList columnasHojaGastos();

// The groups, each in its own file.
QVector<DefinicionTabla> tablasConfiguracion(); // settings, users, counters
QVector<DefinicionTabla> tablasCatalogo(); // products and their look-ups
QVector<DefinicionTabla> tablasTercerosDinero(); // customers, suppliers, employees, money set-up
QVector<DefinicionTabla> tablasDocumentos(); // sales, payments, purchases, books, quotations
QVector<DefinicionTabla> tablasTrabajo(); // work rows, restaurant, production
QVector<DefinicionTabla> tablasEstadoReportes(); // rpt_ staging tables, in creation order
}
