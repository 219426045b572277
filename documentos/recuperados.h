#pragma once

#include "core/datos/conexiones.h"

#include <QString>
#include <QVariantList>
#include <optional>

// Documents taken back into a sale (a delivery note, an invoice on credit, an order) are closed by the
// document that completes the sale, inside its transaction. Two terminals may have recalled the same
// one: the first to complete closes it, the other's document rolls back whole and its cashier is told.
namespace recuperados {

struct Marcas {
    bool neCargada = false; // NECargada
    int nuNECargada = 0; // NuNECargada
    bool facturaPorCobrar = false; // an invoice on credit was recalled (FacturaCargada in that mode)
    int nuFacturaCargada = 0; // NuFacturaCargada
    int nuPedidoCargado = 0; // NuPedidoCargado
    int facturaDeLaNota = 0; // the invoice the recalled note or order becomes (0: an order or none)
};

inline const QString kYaCerrado = QStringLiteral("Este documento ya fue cerrado por otro usuario");
// ErrorBD::codigo() of the refusal.
inline const QString kCodigoYaCerrado = QStringLiteral("TQ-CERRADO");

// Where an invoice came from: the document recalled into the sale it completed. Stored with the invoice
// (facturas.origen, nu_origen), so that undoing the invoice can name what it would orphan.
struct Origen {
    enum Tipo { Ninguno = 0, NotaEntrega = 1, Pedido = 2, FacturaPorCobrar = 3 } tipo = Ninguno;
    qint64 numero = 0;
    explicit operator bool() const { return tipo != Ninguno; }
};
// The document the sale's marks say the completion closes (a note first, then an order, then an invoice
// on credit: a sale recalls one at a time).
Origen OrigenDe(const Marcas &marcas);
// Where the invoice of that number came from: what its row recorded; for an invoice stored before rows
// recorded it, the note or order of its customer that names it as the invoice it became. The invoice is
// the one the number names now (devoluciones::Buscar): with numbers per user (`idUsuario` given) that
// user's, and of several that bore the number, the last issued.
Origen OrigenDeFactura(qint64 numero, const std::optional<QString> &idUsuario,
                       const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// "la nota de entrega Nº 3", "el pedido Nº 4", "la factura por cobrar Nº 1".
QString Nombre(const Origen &origen);

// The condition (on ventas, aliased v) and values that find a document's sold lines.
struct Lineas {
    QString condicion;
    QVariantList valores;
    bool porClave = false; // found by the document's key (else by its number, the old way)
};
// The lines of the document a sale recalled, the one condition every reader of them uses: the lines
// carrying its head's key, or for a document stored before lines carried it (and an invoice on credit
// collected, or stored before its annexes' lines carried its key), those of its number and kind;
// nullopt for none.
std::optional<Lineas> LineasDe(const Origen &origen, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The key of the recalled document's head (empty: stored before heads carried one, or an invoice on
// credit already collected): the one place a note's, an order's or an open invoice on credit's number
// becomes its identity.
QString ClaveDe(const Origen &origen, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The same head's key only when the head was written since its rows carry it (every row it wrote, and
// every instalment and annex after, carries it); empty otherwise.
QString ClaveDeSusFilas(const Origen &origen, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The rows in `tabla` (aliased `alias`) of a document whose head carries `clave`: by that key when its head
// was written since its rows carry it (then even none) or when its rows here carry it (a document's rows
// are written together, all with the key or, stored before rows carried it, none), else as `comoAntes`
// among the rows without a key.
Lineas PorClave(const QString &clave, const QString &tabla, const QString &alias, const Lineas &comoAntes,
                const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The decision PorClave takes: whether the rows in `tabla` of the document whose head carries `clave` are
// found by that key.
bool FilasPorClave(const QString &clave, const QString &tabla,
                   const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The IVA percentage those lines were charged at (ventas.por_iva): a document is billed, returned and
// counted at it whatever the IVA is today. nullopt for lines stored before they recorded it, or none.
std::optional<double> IvaCobrado(const Lineas &lineas, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// What the sale in hand is to become.
enum class Documento { Factura, NotaCredito, NotaEntrega, Recibo };
// An issued invoice recalled into the sale (not one on credit, which the sale collects) is there for its
// printed copy and for a credit note: stored again as an invoice, a delivery note or a receipt it would
// bill the same goods a second time. The refusal to tell the cashier, or nullopt when the document may
// be stored.
[[nodiscard]] std::optional<QString> Negativa(bool facturaEmitidaCargada, int numero, Documento documento);
inline const QString kCodigoRecuperada = QStringLiteral("TQ-RECUPERADA");

// The note and the order from open to invoiced (the note keeps the number of the invoice it became),
// the invoice on credit's header rows removed (it is collected). Throws ErrorBD with kCodigoYaCerrado when one is no longer there to close.
void Cerrar(const Marcas &marcas, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
} // namespace recuperados
