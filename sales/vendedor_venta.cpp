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
    for (Recordset r = Consultar(QStringLiteral("SELECT id_usuario, nombre_usuario, clave FROM usuarios "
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

CambioVendedor CambiarVendedor(const QString &nombre, const QString &clave)
{
    const std::optional<Recordset> r = vendedor(nombre);
    if (!r)
        return CambioVendedor::NoEncontrado;
    if (r->valor(QStringLiteral("clave")).isNull() || !ingreso::claveCoincide(clave, r->texto(QStringLiteral("clave"))))
        return CambioVendedor::ClaveNoValida;
    Sesion &s = sesion();
    s.IdUsuario = r->texto(QStringLiteral("id_usuario"));
    s.NombreUsuario = r->texto(QStringLiteral("nombre_usuario"));
    return CambioVendedor::Hecho;
}
}
