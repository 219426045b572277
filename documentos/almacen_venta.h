#pragma once

#include "core/datos/conexiones.h"
#include "documentos/completar.h"
#include "documentos/pagos.h"
#include "documentos/venta_abierta.h"

#include <QVector>
#include <functional>
#include <memory>
#include <optional>

// Where an open sale keeps its lines and payments between one handler and the next: a shop window's
// work rows (temp_venta, by user and sale session) or a restaurant table's (ventasmesas, by waiter,
// table and hall). ControladorVenta prices, writes, sums, takes payments and completes either way; a
// store says only how its rows are read, written and closed.
class AlmacenVenta
{
public:
    virtual ~AlmacenVenta() = default;

    // The lines of the sale numbered `numero` as they are stored now, in the order they were added.
    virtual QVector<LineaVenta> leer(int numero) const = 0;

    // A product is one line however often it is added (the shop), or every addition is a line of its
    // own (a table: each dish has its own ticket, stock and cancel).
    virtual bool unaLineaPorProducto() const = 0;

    // Writes `linea` (its quantity at its price, already in cents) for the sale numbered `numero`; where
    // the store keeps one line per product, `sobre` is the sale's line of that product (0: none yet) and
    // the units are added to it at the price it was first written with. Returns the id of the line that
    // holds them. Throws ErrorBD when nothing was written.
    virtual qint64 escribir(const LineaVenta &linea, qint64 sobre, int numero) = 0;
    // The same write, to be sent on a reader's connection apart from the window (LectorAparte::encargar):
    // it holds what it needs and reaches nothing of the window. Empty where the store writes only on the
    // window's connection.
    virtual std::function<qint64(const EscrituraAparte &)> escrituraAparte(const LineaVenta &linea, qint64 sobre,
                                                                           int numero) const
    {
        return {};
    }

    // What the store held of the sale right after the last escribir, where the write told it without a
    // further round trip: how many lines, the sum of their ids and their amount (each quantity at its
    // unit price). The sale keeps its lines as it wrote them and reads them back only when this differs
    // from what it keeps: another terminal changed them meanwhile. nullopt: the write does not tell.
    struct Huella {
        qint64 lineas = 0;
        qint64 sumaIds = 0;
        double importe = 0;
    };
    virtual std::optional<Huella> huellaEscrita() const { return std::nullopt; }

    // The key of the payments taken for the sale numbered `numero`.
    virtual pagos::VentaEnCobro cobro(int numero) const = 0;

    // What a document stores of the sale, read on `conexion` for it: the lines as the document writes
    // them, the payments it takes, what it removes of the sale inside its own transaction, and whatever
    // the store holds while the document is written (a table's lock).
    struct Cuenta {
        QVector<LineaVenta> lineas;
        QVector<PagoVenta> pagos;
        completar::CerrarVenta cerrar;
        // What a credit note refused for what its invoice sold leaves undone (completar::DeshacerNegada):
        // nothing for a shop's sale, whose lines took nothing; a table's dishes took their stock when
        // they were ordered
        completar::CerrarVenta siSeNiega;
        std::shared_ptr<void> retenida;
    };
    // Throws ErrorBD when the sale cannot be taken now (held by another terminal, or nothing left to
    // bill); nothing has been written then.
    virtual Cuenta tomar(int numero, const QString &conexion) const = 0;
};
