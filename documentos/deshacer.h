#pragma once

#include "core/datos/conexiones.h"
#include "documentos/existencias.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// Taking back what a stored document did to stock. Whatever reverses a document (deleting the last
// invoice or note, a credit note, cancelling an order, a dish taken off a table, deleting a purchase)
// undoes what that document recorded when it was stored, never what the catalogue says today: a recipe,
// a product type or a purchase changed since must not give back more, or less, than was taken.
namespace deshacer {

// What a document moved, as it recorded it: the products and quantities of its own rows, the way they
// moved (a sale takes out, a purchase brings in) and the catalogue they moved in.
struct Registro {
    QVector<existencias::Movimiento> movidos;
    existencias::Sentido comoSeMovio = existencias::Sentido::Salida;
    existencias::Catalogo catalogo = existencias::Catalogo::Productos;
};

// The one way back: every move of the record undone in one statement, inside the caller's
// transaction. A record that moved nothing moves nothing.
void Deshacer(const Registro &registro, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// A stored sale document, as its `ventas` lines and its rows of products sold are keyed: its number, its
// kind (ventas.id_tpv), the issuing user's document type (ventas.tipo) and its user, where they tell it
// apart from others of the same number.
struct DocumentoVendido {
    qint64 numero = 0;
    int idTpv = 0;
    std::optional<int> tipo;
    std::optional<qint64> idUsuario;
    QString clave = {}; // its key, which its rows carry: when given, they are found by it alone
};

// What the document's lines whose stock left with it (desci 1) took: each line as its rows of products
// sold recorded it (a composite's components as they were when it was sold, a table's dish with a
// component changed). A line with no such row (stored before the rows carried their document's kind)
// counts by the catalogue as it stands, the only record there is.
Registro DeVenta(const DocumentoVendido &documento, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The components one unit of each composite took when it was sold, as its rows of products sold
// recorded it: in `documento` when given (the invoice a credit note returns), otherwise in the last
// document that sold it. A composite never recorded as sold is missing from the answer.
QHash<QString, QVector<existencias::Componente>>
ComponentesVendidos(const QStringList &compuestos, const std::optional<DocumentoVendido> &documento,
                    const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
} // namespace deshacer
