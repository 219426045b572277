#pragma once

#include <QString>
#include <QStringList>

// The change of seller at the shop's checkout: another user becomes the session's seller once that user's
// own password is given. Users in "Baja" are neither offered nor accepted.
namespace vendedor_venta {

// The names the seller list offers: every user not in "Baja", in the table's order.
QStringList NombresVendedores();

// Whether a user not in "Baja" has exactly that name (letter case counts).
bool VendedorExiste(const QString &nombre);

enum class CambioVendedor {
    Hecho, // IdUsuario and NombreUsuario are the chosen seller's
    NoEncontrado, // no user not in "Baja" has exactly that name
    ClaveNoValida, // the seller's password did not match: nothing changed
    Espera, // too many failures for that seller: the try was not judged (`espera` seconds left)
};
// The first user not in "Baja" whose name is exactly `nombre` becomes the session's seller once `clave`
// is that user's password, checked by the database's one throttled check (that seller's key, as his
// login's). Only IdUsuario and NombreUsuario change: the level, printing mode, document type and payment
// right stay those of whoever logged in.
CambioVendedor CambiarVendedor(const QString &nombre, const QString &clave, int *espera = nullptr);
}
