#pragma once

#include "core/datos/conexiones.h"

#include <QString>

// Document numbers. A number is taken and advanced in one statement inside the document's transaction
// (UPDATE ... SET numero = LAST_INSERT_ID(numero + 1)), so a document that rolls back gives its number
// back and two terminals never receive the same one. The *Propuesto functions only read what the next
// document will probably carry, for a window's header; the number a document really gets is the one
// its completion takes.
namespace contadores {

// Invoices: `nu_factura.numero` holds the last number used. With `variasimpresoras` 1 every user has
// a row of their own (created by the first invoice, atomically: two terminals of a new user get two
// numbers); otherwise the first row serves everybody and every other row is set to the same number. A
// switch between the two goes on above every number used: the shared series from the highest row, a
// user's new row above the invoices he issued in the shared time, so that no number names two invoices
// a typed number could mean.
// `claveFilas`: the key of an invoice whose rows (lines, products sold, payments, deposits) are already
// written without their number: they get it in the same round trip. An invoice takes its number last, so
// that the counter row is held from then to its COMMIT only, and tills completing at once wait for each
// other no longer than that.
int TomarFactura(const QString &idUsuario, bool variasImpresoras,
                 const QString &conexion = QString::fromLatin1(conexiones::cnLocal), const QString &claveFilas = {});
int FacturaPropuesta(const QString &idUsuario, bool variasImpresoras,
                     const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Delivery notes: `nu_entrega.numero` holds the last number used.
int TomarEntrega(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Receipts: `nu_recibo.numero` holds the number the next receipt carries.
int TomarRecibo(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// What the next delivery note and the next receipt will probably carry, read in one round trip.
struct EntregaYRecibo {
    int entrega = 0;
    int recibo = 0;
};
EntregaYRecibo EntregaYReciboPropuestos(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The one-row counters that hold the last number issued: quotations, production runs, invoices on
// credit.
enum class Serie { Cotizacion, Procedimiento, FacturaPorCobrar };
int Tomar(Serie serie, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
int Propuesto(Serie serie, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

inline const QString SeriePedidos = QStringLiteral("pedidos");
inline const QString SerieNotasCredito = QStringLiteral("notas_credito");

// Serialises the numbering of a series whose number is read from the documents themselves (orders, the
// sales book), where no counter row exists to lock. A server lock of this database's own, held until
// the object dies: declare it before the Transaccion, so the commit happens while it is still held and
// every read of the transaction sees what the previous holder committed. The functions that number
// such a series ask for the lock, so it cannot be forgotten.
class BloqueoNumeracion : public BloqueoServidor
{
public:
    BloqueoNumeracion(const QString &serie, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
    const QString &serie() const { return m_serie; }
    const QString &conexion() const { return m_conexion; }

private:
    QString m_serie;
    QString m_conexion;
};

// Orders are numbered by their own key: the greatest `pedidos.id_pedido` plus 1.
int SiguientePedido(const BloqueoNumeracion &bloqueo);
int PedidoPropuesto(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Credit notes have a series of their own, apart from the invoices' (a fiscal printer numbers them
// apart too): the greatest number their lines or their sales-book rows carry, plus 1.
int SiguienteNotaCredito(const BloqueoNumeracion &bloqueo);

// Sales-book operation numbers run within one year and month, each month a counter row of its own
// (nu_libro_ventas), raised in the document's transaction and held until its COMMIT.
int SiguienteOperacionLibro(int anio, int mes, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
int OperacionLibroPropuesta(int anio, int mes, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The month's last number given back, when the row deleted was that last one: the next row takes it again.
void DevolverOperacionLibro(int anio, int mes, int numero, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
} // namespace contadores
