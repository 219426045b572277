#pragma once

#include "core/datos/conexiones.h"

namespace documentos {
// A statement on the document's connection, its result held by the caller (read-only snapshot).
inline Recordset sql(const QString &conexion, const QString &texto, const QVariantList &valores = {})
{
    return conexiones::ejecutar(conexion, texto, valores, false);
}
} // namespace documentos
