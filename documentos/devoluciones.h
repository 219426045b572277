#pragma once

#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "documentos/recuperados.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// What a credit note may give back: at most what its invoice sold, line by line, less what earlier
// credit notes gave back of it, whichever window, till or user made them. Every credit note is checked
// here inside its own transaction and records what it returned, so a second note on the same goods, or
// one on an invoice never issued, is refused before anything moves.
namespace devoluciones {

// The invoice a credit note returns: its number and, where each user numbers his own invoices, whose.
struct Factura {
    qint64 numero = 0;
    std::optional<qint64> idUsuario;
};

// An issued invoice: the key its head was given, which no reset, counter switch or deletion gives to
// another, and its customer. What credit notes returned of it is recorded under that key.
struct Emitida {
    qint64 id = 0; // facturas.id_factura
    QString cedula;
    QString clave = {}; // facturas.clave, which its lines carry (empty: stored before they did)
    QDate fecha = {};
    QString idUsuario = {}; // who issued it
};
// The invoice a number names: of the user given (each user numbering his own), and of several that bore
// the number (a counter switch of an older version gave one twice), the last issued, which the counter
// names. The one way a typed or recalled number becomes an invoice here. `bloquear` holds its
// head until the caller's transaction ends.
std::optional<Emitida> Buscar(const Factura &factura, bool bloquear,
                              const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The invoice's own lines (ventas, aliased v), the one condition its recall and its credit notes read
// them by: those carrying its key; for one stored before lines carried it, those of its number, kind and
// user.
recuperados::Lineas LineasDeFactura(const Factura &factura, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// One product of the invoice and what is left to return of it.
struct Devolvible {
    QString codigo;
    QString descripcion;
    double cantidad = 0; // units sold less units returned
    double conExistencia = 0; // of those, units whose stock left with the invoice
    dinero::Monto total{dinero::Moneda::Local}; // what the invoice charged for them, IVA included
    dinero::Monto precio{dinero::Moneda::Local}; // the unit price it was sold at, net of IVA (the highest)
    // of a product counted in units too, the units that left the shelves with the invoice less those given
    // back; nullopt when the invoice's lines do not record them (stored before they did)
    std::optional<double> unidades;
};

// The invoice's products still to return, in the order it sold them: its own lines, or for an invoice
// a recalled delivery note or invoice on credit became, the lines of that document. nullopt when no
// such invoice was issued. `bloquear` holds the invoice's head until the caller's transaction ends.
std::optional<QVector<Devolvible>> Pendiente(const Factura &factura, bool bloquear,
                                             const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The IVA percentage the invoice charged (its lines', or those of the document it was made from): a
// credit note gives back at it, whatever the IVA is today. nullopt when its lines did not record it.
std::optional<double> IvaCobrado(const Factura &factura, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// A line of the credit note: what it gives back, at the price it gives it back at.
struct LineaNota {
    QString codigo;
    QString descripcion;
    double cantidad = 0;
    dinero::Monto precio{dinero::Moneda::Local}; // unit price net of IVA
    dinero::Monto total{dinero::Moneda::Local}; // the line's share of the note's total, IVA included
    double unidades = 0; // a product counted in units too: the units it puts back
    double factorIva = 1; // the price with IVA, as the cashier sees it, is precio × factorIva
};

// Checks the note against what is left to return of its invoice and records what it gives back, inside
// the note's transaction on `conexion`. Throws ErrorBD (kCodigo) saying what is wrong and what is left
// to return: an invoice never issued, a product it did not sell, more units than are left, a price
// above the one sold at or more money than was charged. Returns, for each line of the note, the units
// whose stock comes back: only those that left the shelves with the invoice.
// `cedula`: the note's customer, when the invoice was named by a typed number; it must be the invoice's.
[[nodiscard]] QVector<double> Registrar(const Factura &factura, int nuNota, const QVector<LineaNota> &lineas,
                                        const QString &conexion = QString::fromLatin1(conexiones::cnLocal),
                                        const std::optional<QString> &cedula = std::nullopt);

// The credit notes that returned something of the invoice (by the key of its head), by number.
QVector<qint64> Notas(qint64 idFactura, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

inline const QString kCodigo = QStringLiteral("TQ-DEVOLUCION");
} // namespace devoluciones
