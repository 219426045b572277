#pragma once

#include "core/datos/recordset.h"

// The table recordsets: each opener fetches its whole table as an updatable snapshot, stores it in its
// variable and returns it. The variables keep the snapshot until the opener runs again.
extern Recordset rsComprasProductos, rsClientes, rsNuProcedimiento, rsProductosFabrica, rsModoFiscal,
    rsConfiguracion, rsLibroVentas, rsTipoTransacciones, rsTempCompras, rsNuFacturaPorCobrar, rsFacturas, rsVentas,
    rsProveedores, rsProductos, rsPorVendedor, rsModosPagos, rsUsuarios, rsTempVenta;
// Shared search and lookup results that windows fill with queries of their own.
extern Recordset rsBusqueda, rsCategorias, rsPrecios, rsLineasMesa;

Recordset &AbrirComprasProductos();
Recordset &AbrirClientes();
Recordset &AbrirNuProcedimiento();
Recordset &AbrirProductosFabrica();
Recordset &AbrirModoFiscal();
Recordset &AbrirConfiguracion();
Recordset &AbrirLibroVentas();
Recordset &AbrirTipoTransacciones();
Recordset &AbrirTempCompras();
Recordset &AbrirNuFacturaPorCobrar();
Recordset &AbrirFacturas();
Recordset &AbrirVentas();
Recordset &AbrirProveedores();
Recordset &AbrirProductos();
Recordset &AbrirPorVendedor();
Recordset &AbrirModosPagos();
Recordset &AbrirUsuarios();
Recordset &AbrirTempVenta();
