#pragma once

#include "core/datos/conexiones.h"

#include <QString>

// Document numbers. A number is taken and advanced in one statement inside the document's transaction,
// so a document that rolls back gives its number back and two terminals never receive the same one.
// The *Propuesto functions only read what the next document will probably carry, for the window's
// header; the number a document really gets is the one its completion takes.
namespace contadores {

// Invoices: `nu_factura.numero` holds the last number used. With `variasimpresoras` 1 every user has
// a row of their own (created on first use); otherwise the first row serves everybody and every other
// row is set to the same number.
int TomarFactura(const QString &idUsuario, bool variasImpresoras,
                 const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
int FacturaPropuesta(const QString &idUsuario, bool variasImpresoras,
                     const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Delivery notes: `nu_entrega.numero` holds the last number used.
int TomarEntrega(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
int EntregaPropuesta(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Receipts: `nu_recibo.numero` holds the number the next receipt carries.
int TomarRecibo(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
int ReciboPropuesto(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Orders are numbered by their own key: the greatest `pedidos.id_pedido` plus 1. SiguientePedido must
// run under a BloqueoNumeracion of SeriePedidos taken before the document's transaction began.
int SiguientePedido(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
int PedidoPropuesto(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Sales-book operation numbers run within one year and month; same locking rule as orders.
int SiguienteOperacionLibro(int anio, int mes, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

inline const QString SeriePedidos = QStringLiteral("pedidos");
inline const QString SerieLibroVentas = QStringLiteral("libro_ventas");

// Serialises the numbering of a series whose number is read from the documents themselves (orders, the
// sales book), where no counter row exists to lock. A server lock of this database's own, held until
// the object dies: declare it before the Transaccion, so the commit happens while it is still held and
// every read of the transaction sees what the previous holder committed.
class BloqueoNumeracion : public BloqueoServidor
{
public:
    BloqueoNumeracion(const QString &serie, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
};
} // namespace contadores
