#include "core/datos/tablas.h"
#include "core/datos/conexiones.h"

Recordset rsComprasProductos, rsClientes, rsNuProcedimiento, rsProductosFabrica, rsModoFiscal, rsConfiguracion,
    rsLibroVentas, rsTipoTransacciones, rsTempCompras, rsNuFacturaPorCobrar, rsFacturas, rsVentas, rsProveedores,
    rsProductos, rsPorVendedor, rsModosPagos, rsUsuarios, rsTempVenta;
Recordset rsBusqueda, rsCategorias, rsPrecios, rsLineasMesa;

namespace {
Recordset &abrir(Recordset &variable, const char *sql, const char *con = conexiones::cnLocal)
{
    // a failed opener leaves the variable empty, so nothing reads a stale snapshot by mistake
    variable = Recordset();
    variable = conexiones::ejecutar(QString::fromLatin1(con), QString::fromLatin1(sql), {}, true);
    return variable;
}
}

Recordset &AbrirComprasProductos() { return abrir(rsComprasProductos, "SELECT * FROM compras_productos"); }
Recordset &AbrirClientes() { return abrir(rsClientes, "SELECT * FROM clientes"); }
Recordset &AbrirNuProcedimiento() { return abrir(rsNuProcedimiento, "SELECT * from nu_procedimiento "); }
Recordset &AbrirProductosFabrica() { return abrir(rsProductosFabrica, "SELECT * from productos_fabrica "); }
Recordset &AbrirModoFiscal() { return abrir(rsModoFiscal, "SELECT * from modo_fiscal "); }
Recordset &AbrirConfiguracion() { return abrir(rsConfiguracion, "SELECT * from configuracion "); }
Recordset &AbrirLibroVentas() { return abrir(rsLibroVentas, "SELECT * from libro_ventas "); }
Recordset &AbrirTipoTransacciones() { return abrir(rsTipoTransacciones, "SELECT * from tipo_transacciones "); }
Recordset &AbrirTempCompras() { return abrir(rsTempCompras, "select * from temp_compras", conexiones::cnLocal2); }
Recordset &AbrirNuFacturaPorCobrar() { return abrir(rsNuFacturaPorCobrar, "select * from nu_facturaporcobrar"); }
Recordset &AbrirFacturas() { return abrir(rsFacturas, "select *  from facturas"); }
Recordset &AbrirVentas() { return abrir(rsVentas, "select *  from ventas"); }
Recordset &AbrirProveedores() { return abrir(rsProveedores, "select * from proveedores"); }
Recordset &AbrirProductos() { return abrir(rsProductos, "select * from productos order by nombre_producto"); }
Recordset &AbrirPorVendedor() { return abrir(rsPorVendedor, "select * from por_vendedor"); }
Recordset &AbrirModosPagos() { return abrir(rsModosPagos, "SELECT * from modospagos "); }
Recordset &AbrirUsuarios() { return abrir(rsUsuarios, "SELECT * FROM usuarios "); }
Recordset &AbrirTempVenta() { return abrir(rsTempVenta, "select * from temp_venta"); }
