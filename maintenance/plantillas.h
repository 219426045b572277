#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Template catalogues on the remote server, one per business type: families, products with their
// pictures and the components of composite products. The local catalogue goes up as a type's template,
// and a type's template comes down into the local catalogue.
//
// Every remote job and every download is one transaction: a failure half-way writes nothing. An
// upload replaces the type's rows of the same codes, so a template uploaded twice holds each product
// once and can still be downloaded.
namespace plantillas {

// Business types by name, in the order they were added.
QStringList tiposNegocio();
// The key of the first business type of that name; nullopt when there is none.
std::optional<qint64> buscarTipo(const QString &tipo);
void agregarTipo(const QString &tipo);
// False when no type had that name.
bool borrarTipo(const QString &tipo);

// Names of the template families of every type, and of the local families.
QStringList familiasRemotas();
QStringList familiasLocales();

enum class Resultado {
    Hecho,
    SinFamilia, // the family is not in the type's template (or not local)
    SinFilas, // nothing to send or to fetch
    EnVentaAbierta, // a product of the family is on an open sale or restaurant table: nothing deleted
};

// Uploads into the template of a business type.
Resultado subirProductos(qint64 tipo); // every product and every component
Resultado subirFamilias(qint64 tipo); // replaces the type's families
Resultado subirProductosFamilia(qint64 tipo, const QString &familia); // the local products of that family's code

// Downloads from the template of a business type into the local catalogue; they only add rows.
Resultado descargarFamilias(qint64 tipo);
Resultado descargarProductos(qint64 tipo); // products with pictures, then components
Resultado descargarProductosFamilia(qint64 tipo, const QString &familia); // products of one template family

// Deletes the local products of the family of that name (the family itself stays).
Resultado eliminarProductosFamilia(const QString &familia);

// Rows moved per round trip; pictures make a product row large.
inline constexpr int kPagina = 200;
}
