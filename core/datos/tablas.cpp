#include "core/datos/tablas.h"
#include "core/datos/conexiones.h"

Recordset rsProductosFabrica, rsModoFiscal, rsPorVendedor, rsModosPagos, rsUsuarios;
Recordset rsCategorias, rsPrecios;

namespace {
Recordset &abrir(Recordset &variable, const QString &sql, bool actualizable = true)
{
    // a failed opener leaves the variable empty, so nothing reads a stale snapshot by mistake
    variable = Recordset();
    variable = conexiones::ejecutar(QString::fromLatin1(conexiones::cnLocal), sql, {}, actualizable, conexiones::Repetir::Si);
    return variable;
}
Recordset &abrir(Recordset &variable, const char *sql) { return abrir(variable, QString::fromLatin1(sql)); }
}

Recordset &AbrirProductosFabrica() { return abrir(rsProductosFabrica, "SELECT * from productos_fabrica "); }
Recordset &AbrirModoFiscal() { return abrir(rsModoFiscal, "SELECT * from modo_fiscal "); }
Recordset &AbrirPorVendedor() { return abrir(rsPorVendedor, "select * from por_vendedor"); }
Recordset &AbrirModosPagos() { return abrir(rsModosPagos, "SELECT * from modospagos "); }
// read only: the users are written through the database's procedures
Recordset &AbrirUsuarios() { return abrir(rsUsuarios, QStringLiteral("SELECT %1 FROM usuarios ").arg(kColumnasUsuarios), false); }
