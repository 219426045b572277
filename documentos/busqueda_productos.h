#pragma once

#include "core/datos/conexiones.h"
#include "core/datos/recordset.h"
#include "documentos/existencias.h"
#include "documentos/precios_venta.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>
#include <exception>
#include <functional>
#include <optional>

class LectorAparte;

// How the shop sales window finds products: the exact code look-up that puts a product in hand, and
// the word search that lists products page by page with their prices in both currencies.
namespace busqueda_productos {

// A product as the sales window holds it in hand.
struct Producto {
    qint64 id = 0; // id_producto
    QString codigo; // cod_producto
    QString descripcion;
    QString exento; // "SI" / "NO"
    QString garantia;
    double precio = 0; // net of IVA, catalogue currency
    double precio1 = 0, precio2 = 0, precio3 = 0;
    double existencia = 0; // cantidad
    int tipo = 0; // id_tipoproducto
    precios_venta::Tramos tramos{};
    QString nombre; // nombre_producto
    int idComanda = 0; // 1: a dish that prints a kitchen or bar ticket
    int idLugarComanda = 0; // where its ticket prints
    // Read by the look-ups for selling only (Vendible*):
    QString unidad; // tipo_unidad.unidad
    // the first active promotion of the product whose dates include the day asked for
    std::optional<precios_venta::Promocion> promocion;
    // the server's digest of what a line is priced and shown from, as read (VendiblePorCodigo with
    // conHuella; empty otherwise), kept as SentenciaSigueIgual asks it: it tells whether it still holds
    QString huella;
    // read with the digest for a composite: its components as they were then, which SentenciaSigueIgual
    // checks too (a dish takes them from here instead of reading them again); nullopt otherwise
    std::optional<QVector<existencias::Componente>> componentes;
    // those components as the server spelt them, for the check
    QString receta;
};
// The product whose code is exactly the text (the unique index answers it); nullopt when none.
std::optional<Producto> PorCodigo(const QString &codigo, const Consulta &consulta = Consultar);
std::optional<Producto> PorId(qint64 id);
// The same look-ups for selling on `dia`, in one statement each: the product, its unit and its promotion
// of the day (precios_venta::PromocionDelDia), so a scan reads the catalogue once. `conHuella` reads the
// product's `huella` too, for a line written a while after (the digest costs the scan's read time).
std::optional<Producto> VendiblePorCodigo(const QString &codigo, const QDate &dia, bool conHuella = false,
                                          const Consulta &consulta = Consultar);
std::optional<Producto> VendiblePorId(qint64 id, const QDate &dia);
// A statement for a compound write (conexiones::TrabajoEnUnaIda) that fails it, with an error
// ProductoCambiado tells, unless the product of that code is still as read into `huella` by VendiblePorCodigo
// look-up for `dia` (deleted, edited or with another promotion, it is not): a line priced from a product
// found a while ago is written only if it would be priced the same now. A composite's `receta`, when
// given (Producto::receta, read with the digest), is checked too: a line never takes components its
// product no longer has.
inline constexpr const char *kProductoCambiado = "TQ_PRODUCTO_CAMBIADO";
QPair<QString, QVariantList> SentenciaSigueIgual(const QString &codigo, const QString &huella, const QDate &dia,
                                                 const std::optional<QString> &receta = std::nullopt);
// The components a `receta` spells (Producto::receta); nullopt when it spells none the server would have written.
std::optional<QVector<existencias::Componente>> ComponentesDeReceta(const QString &receta);
bool ProductoCambiado(const ErrorBD &e);

// A word search: the text is one substring pattern tried on the description, the code and the family
// name ("%" and "_" typed act as wildcards), and on the name where the list shows names. Only products
// whose family exists are listed, and where brands are joined only products whose brand exists, once
// per brand row; by description. The list never reads the picture.
struct Busqueda {
    QString texto;
    bool conMarca = false; // the brand column (and the brand join)
    bool exigirMarca = false; // the brand join without its column
    bool conNombre = false; // the name is searched and read too
};

// One page of the list: cod_producto, descripcion, [nombre_producto,] [marca,] precio, exento, cantidad.
Recordset Pagina(const Busqueda &b, int desde, int cuantas, const Consulta &consulta = Consultar);

// The pictures of the first `cuantas` listed products that have one, in list order.
struct Foto {
    QString codigo;
    QString descripcion;
    QByteArray bytes;
};
QVector<Foto> Fotos(const Busqueda &b, int cuantas = 8, const Consulta &consulta = Consultar);
// The code of the last product listed; empty when nothing is listed. A pass over the whole list.
QString UltimoCodigo(const Busqueda &b, const Consulta &consulta = Consultar);
// The same read apart, through `lector`: `listo` has it in the window's thread, unless a later request to
// the reader overtook it; a failure goes to `fallo`.
void UltimoCodigoAparte(LectorAparte &lector, const Busqueda &b, std::function<void(QString)> listo,
                        std::function<void(std::exception_ptr)> fallo);

// What a window shows of a new search, read in one go (the windows read it apart): the first page,
// the pictures of the first `fotos` listed products that have one, and the code of the last product
// that picture pass meets (the last listed when fewer have a picture).
struct PrimeraPagina {
    Recordset pagina;
    bool hayMas = false; // the list goes on past the page
    QVector<Foto> fotos;
    // empty when nothing is listed; nullopt when only a pass over the whole list tells (UltimoCodigo)
    std::optional<QString> ultimoCodigo;
};
PrimeraPagina LeerPrimeraPagina(const Busqueda &b, int cuantas, int fotos, const Consulta &consulta = Consultar);
}
