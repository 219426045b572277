#pragma once

#include "core/datos/recordset.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <variant>

// One product as the product window holds it: the texts of its boxes and lists, and the rules that turn
// them into a `productos` row (save, change, delete) and a row back into texts (show). Plain functions
// over a struct, so the rules are tested without the window.
namespace productos {

// The editor's texts, as typed. `datos[i]` is the box Text_datos(i):
//  0 code, 1 name, 2 description, 3 cost, 4 guarantee, 5 quantity, 6 minimum, 7 maximum,
//  8/10/12/14 prices with IVA of P1..P4, 9/11/13/15 their net prices,
//  16..23 the tier quantities (a first, a second, b first, ...), 24..27 the tier percentages a..d,
//  28 location.
struct Casillas {
    std::array<QString, 29> datos;
    std::array<QString, 3> porcentaje; // Text_Porcentaje(0..2): "%  A", "%  B", "%  C"
    QString unidadesIndividuales; // Text_UNI
    QString familia; // combo_categoria
    QString marca; // Combo_Marcas
    QString tipo; // Combo_Tipo_Producto
    QString unidad; // Combo1
    QString exento; // Combo_exento: "SI" / "NO"
    QString comanda; // Combo_Comanda: "SI" / "NO"
    QString lugarComanda; // Combo_Lcomanda

    QString codigo() const { return datos[0].trimmed(); }
};

// Widest text each box may hold (its column's width; the description box is narrower than its column).
int largoMaximo(int casilla);

// A number box whose text cannot be stored, and what the user is told (naming the box). `casilla` is
// the Text_datos index, or kCasillaPorcentaje - i for Text_Porcentaje(i), or kCasillaUnidades for Text_UNI.
inline constexpr int kCasillaPorcentaje = -10;
inline constexpr int kCasillaUnidades = -20;
struct NumeroRechazado {
    int casilla;
    QString mensaje;
};
// The first number box, in the table's column order, whose text is no number its column takes
// (letters, exponents, a negative cost or price, out of range); nothing when all of them read.
std::optional<NumeroRechazado> numeroRechazado(const Casillas &c);

// What the five lists name, looked up in their code tables.
struct Codigos {
    QVariant familia, marca, tipo, unidad, lugar;
};

enum class Falta {
    Familia, // no family of that name
    Marca,
    Tipo,
    Unidad,
    LugarComanda,
};

// Looks the five lists up by name, in this order: family, brand, product type, unit, ticket place.
// The first one that names no row is returned instead of the codes.
std::variant<Codigos, Falta> buscarCodigos(const Casillas &c);
// Whether a product with that code (trimmed) is stored already.
bool codigoRepetido(const QString &codigo);

// Stores a new product: every column from its box by its rule, the picture's bytes when one was
// chosen (else no picture). Errors of the server (the code taken meanwhile, among others) throw ErrorBD.
void insertar(const Casillas &c, const Codigos &k, const std::optional<QByteArray> &foto = std::nullopt);
// Writes the texts over the product with that id, all but its id, its code and, unless `foto` is
// given, its picture. Returns the rows matched (0: the product is gone). With `mostradas` (the boxes as
// the product was shown), only what the user changed is written: what another user changed meanwhile
// in the other boxes stays, and a stock box the user changed moves the stored stock by the difference,
// so units sold since are never brought back. A box changed here that another user changed too since
// the product was read (`leidos`: its stored values then) refuses the whole change (RegistroCambiado).
qint64 actualizar(const Casillas &c, const Codigos &k, qint64 id, const std::optional<QByteArray> &foto = std::nullopt,
                  const std::optional<Casillas> &mostradas = std::nullopt, const QVariantMap &leidos = {});
// A product on an open sale or an open restaurant table is not deleted: those lines are billed from
// the product, and would leave the bill without being paid. eliminar throws this text then.
inline const QString kEnVentaAbierta = QStringLiteral(
    "Este producto no se puede eliminar: está en una venta o una mesa abierta. Termine la venta o cobre la mesa, o "
    "quite el producto de ellas primero.");
bool enVentaAbierta(const QString &codigo);
// Deletes the product with that id, its components (the productos_compuestos rows it is the composite
// of) and its promotions in one transaction; returns the products matched. Throws kEnVentaAbierta as
// an ErrorBD for a product on an open sale or table.
qint64 eliminar(qint64 id);

// The texts that show the current row of a `productos` result; a list whose code matches no row of its
// table reads as empty.
Casillas leer(const Recordset &fila);
// The stored picture of the current row (empty when none).
QByteArray foto(const Recordset &fila);

// A `productos` row by its id; a result at its end when the product is gone.
Recordset porId(qint64 id);
// Where the window's navigation goes from the product `id`.
enum class Hacia { Primero, Previo, Proximo, Ultimo };
// The id_producto of the product next to `id` that way, in the order of their ids (the first and the
// last whatever `id` is), as a recordset of one row; of none at either end. One row by its key, however
// large the catalogue: each product is read afresh when shown, so a change made since shows as stored.
Recordset vecino(Hacia hacia, qint64 id = 0);
// The product `id` as the navigation holds it (its id_producto alone); of no row when it is gone.
Recordset paraNavegar(qint64 id);
// The id of the product with that code, if any.
std::optional<qint64> idDeCodigo(const QString &codigo);
}
