#pragma once

#include "core/datos/conexiones.h"

namespace documentos {
// A statement on the document's connection, its result held by the caller (read-only snapshot).
inline Recordset sql(const QString &conexion, const QString &texto, const QVariantList &valores = {})
{
    return conexiones::ejecutar(conexion, texto, valores, false);
}

// One INSERT of many rows: `cabecera` is "INSERT INTO t (a, b, c)", `valores` the rows' values one row
// after another, `columnas` values to a row. The rows keep their order (and the keys the server numbers
// them with); nothing is sent when there are none.
void insertarFilas(const QString &conexion, const QString &cabecera, int columnas, const QVariantList &valores);
} // namespace documentos
