#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The invoice and delivery-note counters of the maintenance window: showing and setting them, and
// deleting the last document issued with everything it wrote.
namespace numeros_documento {

// Names of the user accounts in the server's order, and the id of a name (compared exactly, case
// counts); nullopt when no account has that name.
QStringList nombresUsuarios();
[[nodiscard]] std::optional<QString> idUsuario(const QString &nombre);

// The last invoice number used: the user's own counter when porUsuario, else the shared one (the
// first counter row). nullopt when there is no counter row.
std::optional<qint64> contadorFactura(bool porUsuario, const QString &idUsuario);
std::optional<qint64> contadorEntrega();

// Setting a counter by hand. A counter below the highest number its documents already carry would
// issue those numbers a second time, so it is refused and nothing changes; so is one whose next number
// no document could carry (above kMayorContador). `mostrado` is the counter as the window showed it: one
// that moved since (a document issued, another user's setting) is not set over, and RegistroCambiado
// (core/datos/cambios.h) names its value now.
inline constexpr qint64 kMayorContador = 2147483646; // the next number still fits an int(11) column
struct Fijacion {
    enum Resultado {
        Fijado,
        SinContador, // no counter row to set
        MenorQueEmitido, // below `emitido`
        FueraDeRango // above kMayorContador
    } resultado = Fijado;
    qint64 emitido = 0; // the highest number stored (of that user, with per-user counters)
};
[[nodiscard]] Fijacion fijarContadorFactura(qint64 numero, qint64 mostrado, bool porUsuario, const QString &idUsuario);
[[nodiscard]] Fijacion fijarContadorEntrega(qint64 numero, qint64 mostrado);

enum class Documento { Factura, NotaEntrega };

// Whether invoices are numbered by user is read from the stored parameters as the deletion runs,
// never from a window: a mode shown but not saved (or saved by another till since) must not pick
// another user's invoice or counter.
struct Eliminacion {
    Documento documento = Documento::Factura;
    qint64 numero = 0;
    QString idUsuario; // whose invoice, where each user numbers his own (empty: none chosen)
};

enum class Resultado {
    Eliminado,
    NoEsUltimo, // the counter does not stand at this number: deleting it would leave a gap
    NoExiste, // no document of that number (of that user)
    Facturada, // a delivery note recalled into an invoice or an order: its goods left with that document
    DeUnaNota, // an invoice a recalled delivery note became: the note's goods and money are in it
    DeUnPedido, // an invoice a recalled order became: the order is closed by it
    DeUnaFacturaPorCobrar, // an invoice a recalled invoice on credit became: the debt was collected by it
    ConAbonos, // a delivery note with instalments collected since it was issued
    Devuelta, // an invoice a credit note returned: the note's goods and money point at its number
    EmitidaFiscal, // an invoice the fiscal printer issued (or may have: sent, not confirmed): reversed by a
    // credit note, never deleted, or the fiscal memory would keep an invoice the books no longer have
    SinUsuario, // each user numbers his own invoices and no user was chosen
    Incierto, // the link dropped at the COMMIT and the server cannot say yet whether the deletion was kept
};

struct [[nodiscard]] Desenlace {
    Resultado resultado = Resultado::Eliminado;
    qint64 factura = 0; // Facturada: the invoice the note became (0 when not known: an order, instalments,
        // or a note invoiced before the link was kept)
    qint64 nota = 0; // DeUnaNota, DeUnPedido, DeUnaFacturaPorCobrar: the document it came from
    QStringList abonos = {}; // ConAbonos: each instalment, "<amount> <mode> del <date>"
    QVector<qint64> notasCredito = {}; // Devuelta: the credit notes that returned it
};

// Deletes the document with its sales-book row, payments (with the bank deposits of its local money),
// a delivery note's instalments, its lines and rows of products sold, gives back the stock its lines
// took (those marked desci 1, by product type) and steps the counter back by one, all in one
// transaction, or nothing: the next document takes the number, and nothing of the deleted one may be
// counted as its. An order of the same number keeps its lines and payments. A delivery note that an
// invoice or an order took over is refused: its lines are that document's, and its goods left with it;
// so is a note that collected instalments since it was issued, and an invoice a recalled note, order or
// invoice on credit became (each named), and an invoice a credit note returned (the note keeps its number
// and would read against the next invoice to take it).
// Throws ErrorBD when the server refuses a step, or the link drops before the deletion could be kept.
// When it drops at the COMMIT, the document's head (by its key, never by its number) says whether the
// deletion was kept: gone, Eliminado; there, the error; the server not answering, Incierto.
[[nodiscard]] Desenlace eliminar(const Eliminacion &e);
}
