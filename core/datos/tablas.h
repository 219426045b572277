#pragma once

#include "core/datos/recordset.h"

#include <QString>

// The table recordsets: each opener fetches its whole table as an updatable snapshot, stores it in its
// variable and returns it. The variables keep the snapshot until the opener runs again. The
// configuration row is read through core/configuracion.h.
extern Recordset rsProductosFabrica, rsModoFiscal, rsPorVendedor, rsModosPagos, rsUsuarios;
// Shared lookup results that windows fill with queries of their own.
extern Recordset rsCategorias, rsPrecios;

Recordset &AbrirProductosFabrica();
Recordset &AbrirModoFiscal();
Recordset &AbrirPorVendedor();
Recordset &AbrirModosPagos();
// Every column of `usuarios` the program reads: all but the password, which only the database's own
// procedures read (core/esquema/guardia.h).
inline constexpr const char *kColumnasUsuariosTexto =
    "id_usuario, nombre_usuario, login, nivel, fecha_ingreso, estatus, id_tipo, pfijo, pcobrar, fiscal, sesion, sala, "
    "clave_fabrica";
inline const QString kColumnasUsuarios = QString::fromLatin1(kColumnasUsuariosTexto);
Recordset &AbrirUsuarios();
