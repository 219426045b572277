#include "sales/vendedor_venta.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/inicio/ingreso.h"
#include "core/sesion.h"

#include <optional>

namespace vendedor_venta {
namespace {
// The first user not in "Baja" whose name is exactly the one given: the server's comparison ignores
// letter case and trailing blanks, so the rows it finds are compared again here.
std::optional<Recordset> vendedor(const QString &nombre)
{
    for (Recordset r = Consultar(QStringLiteral("SELECT id_usuario, nombre_usuario FROM usuarios "
                                                "WHERE nombre_usuario = ? AND estatus <> ? ORDER BY id_usuario"),
                                 {nombre, codigos::estatusUsuario::Baja});
         !r.eof(); r.MoveNext())
        if (r.texto(QStringLiteral("nombre_usuario")) == nombre)
            return r;
    return std::nullopt;
}
}

QStringList NombresVendedores()
{
    QStringList nombres;
    for (Recordset r = Consultar(QStringLiteral("SELECT nombre_usuario FROM usuarios WHERE estatus <> ? ORDER BY id_usuario"),
                                 {codigos::estatusUsuario::Baja});
         !r.eof(); r.MoveNext())
        nombres.append(r.texto(QStringLiteral("nombre_usuario")));
    return nombres;
}

bool VendedorExiste(const QString &nombre) { return vendedor(nombre).has_value(); }

CambioVendedor CambiarVendedor(const QString &nombre, const QString &clave, int *espera)
{
    if (!vendedor(nombre))
        return CambioVendedor::NoEncontrado;
    const ingreso::Comprobacion c = ingreso::comprobarClave(ingreso::Clase::Nombre, nombre, clave);
    if (espera)
        *espera = c.espera;
    if (c.resultado == ingreso::Resultado::Espera)
        return CambioVendedor::Espera;
    // a seller still on a shipped password is no seller to take a sale
    if (c.resultado != ingreso::Resultado::Valida)
        return CambioVendedor::ClaveNoValida;
    Sesion &s = sesion();
    s.IdUsuario = c.usuario.IdUsuario;
    s.NombreUsuario = c.usuario.NombreUsuario;
    return CambioVendedor::Hecho;
}
}
