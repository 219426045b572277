#pragma once

#include "core/datos/errorbd.h"

#include <QDate>
#include <QString>
#include <utility>

// The key the program makes for a document before it writes it. It goes into the document's head, or for
// a document with no head into a row of its own, in the same transaction (unique either way), so when the link to the server drops in the middle of a completion,
// the COMMIT included, the server can be asked afterwards whether the document was kept, instead of
// guessing: kept, and the window goes on as after any completion (printed, sale cleared); not kept, and
// the sale is still whole, to be completed once. Only while the server cannot tell (it does not answer)
// does the cashier hear that it is not known, and the window keeps the key to ask again.
namespace clave_documento {

// Where the key is kept: the head of an invoice, an order, a delivery note or a new invoice on credit;
// for a credit note, a receipt, a sale added to a stored invoice on credit and an instalment, which have
// no head of their own, a row of claves_documentos (Anotar) whose `tipo` is the value here: stored, so
// the numbers never change.
enum class Cabecera {
    Factura = 0,
    Pedido = 1,
    NotaEntrega = 2,
    NotaCredito = 3,
    Recibo = 4,
    FacturaPorCobrar = 5,
    AnexoPorCobrar = 6,
    Abono = 7,
};

struct Clave {
    Cabecera cabecera = Cabecera::Factura;
    QString texto; // conexiones::nuevaClave()
};

enum class [[nodiscard]] Estado{Guardado, NoGuardado, Incierto}; // never dropped unread: it may say "not known"

// The key of a document with no head (NotaCredito, Recibo, AnexoPorCobrar, Abono), written inside its transaction on `conexion`.
void Anotar(const Clave &clave, int numero, const QDate &fecha, const QString &conexion);

// Whether the error is the link to the server lost (or never had again) rather than a refusal.
bool Perdida(const ErrorBD &error);

// Whether the document under `clave` was kept, asked on `conexion` (opened again when the link
// dropped). `enElCommit`: the link dropped at the COMMIT. Before it nothing can have been kept, since the
// server rolls back the transaction of a connection it loses, so the answer is NoGuardado even when the
// server cannot be asked. At the COMMIT the session that sent it may still be finishing: the look waits
// for that session's hold on the head and then sees the outcome; when the server does not answer or the
// wait runs out, Incierto.
Estado Buscar(const Clave &clave, bool enElCommit, const QString &conexion);

// What the cashier is told while the server cannot say whether the document was kept.
inline const QString kIncierto = QStringLiteral(
    "Se perdió la conexión con el servidor de la base de datos mientras se guardaba el documento, y el servidor todavía "
    "no responde: no se sabe aún si quedó guardado. La venta se conserva en pantalla. Cuando el servidor responda, pulse "
    "de nuevo el botón: el programa comprobará primero si el documento quedó guardado y nunca lo guardará dos veces.");
inline const QString kCodigoIncierto = QStringLiteral("TQ-DOCUMENTO-INCIERTO");

// The completion ended without the server telling whether the document was kept. Carries the document as
// it was written, to be printed once the key is found.
template <typename Documento> class Incierto : public ErrorBD
{
public:
    Incierto(Clave clave, Documento documento)
        : ErrorBD(kIncierto, kCodigoIncierto), m_clave(std::move(clave)), m_documento(std::move(documento))
    {}
    const Clave &clave() const { return m_clave; }
    const Documento &documento() const { return m_documento; }

private:
    Clave m_clave;
    Documento m_documento;
};

// Runs `escribir` (which opens, fills `documento` and commits its own transaction) and, when the link
// drops on the way, asks the server by the key: kept, and `documento` stands as written; not kept, and
// the loss reaches the caller as it came; not known, and Incierto<Documento> is thrown.
template <typename Documento, typename F>
void Guardar(const Clave &clave, const QString &conexion, Documento &documento, F &&escribir)
{
    try {
        escribir();
    } catch (const ErrorBD &e) {
        if (!Perdida(e))
            throw;
        switch (Buscar(clave, e.sentencia() == QLatin1String("COMMIT"), conexion)) {
        case Estado::Guardado: return;
        case Estado::NoGuardado: throw;
        case Estado::Incierto: throw Incierto<Documento>(clave, documento);
        }
    }
}
} // namespace clave_documento
