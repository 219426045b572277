#include "core/datos/tablas.h"
#include "core/datos/conexiones.h"

Recordset rsProductosFabrica, rsModoFiscal, rsPorVendedor, rsModosPagos, rsUsuarios;
Recordset rsCategorias, rsPrecios;

namespace {
Recordset &abrir(Recordset &variable, const char *sql)
{
    // a failed opener leaves the variable empty, so nothing reads a stale snapshot by mistake
    variable = Recordset();
    variable = conexiones::ejecutar(QString::fromLatin1(conexiones::cnLocal), QString::fromLatin1(sql), {}, true,
                                    conexiones::Repetir::Si);
    return variable;
}
}

Recordset &AbrirProductosFabrica() { return abrir(rsProductosFabrica, "SELECT * from productos_fabrica "); }
Recordset &AbrirModoFiscal() { return abrir(rsModoFiscal, "SELECT * from modo_fiscal "); }
Recordset &AbrirPorVendedor() { return abrir(rsPorVendedor, "select * from por_vendedor"); }
Recordset &AbrirModosPagos() { return abrir(rsModosPagos, "SELECT * from modospagos "); }
Recordset &AbrirUsuarios() { return abrir(rsUsuarios, "SELECT * FROM usuarios "); }
