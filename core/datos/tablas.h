#pragma once

#include "core/datos/recordset.h"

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
Recordset &AbrirUsuarios();
