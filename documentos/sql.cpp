/*
 * Splits a long list of rows into several INSERT statements, each run through sql() on the
 * caller's connection.
 */
#include "documentos/sql.h"

namespace documentos {

void insertarFilas(const QString &con, const QString &cabecera, int columnas, const QVariantList &valores)
{
    // well under the server's 65,535 placeholders of one statement
    const int porSentencia = std::max(1, 20000 / columnas);
    // With 3 columns this is (?,?,?), repeated once per row of the batch.
    const QString fila = u'(' + QStringList(columnas, QStringLiteral("?")).join(u',') + u')';
    const int filas = int(valores.size()) / columnas;
    for (int desde = 0; desde < filas; desde += porSentencia) {
        const int n = std::min(porSentencia, filas - desde);
        sql(con, cabecera + QStringLiteral(" VALUES ") + QStringList(n, fila).join(u','),
            valores.mid(desde * columnas, n * columnas));
    }
}
} // namespace documentos
