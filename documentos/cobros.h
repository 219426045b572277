#pragma once

#include "core/datos/conexiones.h"
#include "documentos/venta_abierta.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// The money a stored document takes: its `pagos` rows and the `depositos` of local money. Written
// inside the document's transaction.
namespace cobros {

// One payment as the checkout took it.
struct Pago {
    int idModoPago = 0;
    int divisa = 0; // modospagos.divisa
    double monto = 0; // local currency
    QString referencia;
    int banco = 0; // the bank the cashier picked (0 none)
    QString correo;
    QString envia;
    double montoDivisa = 0; // a foreign-currency payment as counted, in its cents (0: monto at the rate)
    std::optional<int> bancoDelModo = std::nullopt; // read with the payment (0: the mode has none); nullopt: looked up here
    bool anticipo = false; // already stored by the document it was taken for (PagoVenta::anticipo): not stored again
    double igtf = 0; // the IGTF it paid, local currency, as charged
    double igtfDivisa = 0; // the money kept for that IGTF, in the payment's currency and its cents
};
// A payment of the open sale as a document stores it.
Pago PagoDe(const PagoVenta &p);
// The mode a document's header names: its last payment's (a recalled document's own included); empty when
// it took none.
QString ModoDeLosPagos(const QVector<PagoVenta> &pagos, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// A foreign-currency payment's money as it is stored, in its cents: as counted, or, for one taken without
// its count, its local worth at the rate converted once, as the checkout converts what is due.
double DivisaDelPago(double monto, double montoDivisa, double tasa);

// What the payments are stored against.
struct Destino {
    int numero = 0; // nu_factura: the document's number
    QString cedula;
    QString idUsuario;
    QDate fecha;
    int tipo = 0; // pagos.tipo (codigos::documentoPago)
    int turno = 0;
    QString realizado; // depositos.realizado: "Factura", ...
    double tasa = 0; // the rate a foreign-currency payment is stored at
    QString clave = {}; // the document's key (clave_documento), which every payment row carries
};

// The bank linked to a payment mode, when there is one.
std::optional<int> BancoDelModo(int idModoPago, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Stores the payments: a foreign-currency payment in that currency as it was counted (or, when nobody
// counted it, its local worth at the rate; 0 without a usable rate); local money in cents, with a deposit to the bank of its mode (or the one picked when the mode has none).
void GuardarPagos(const QVector<Pago> &pagos, const Destino &destino,
                  const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// One deposit row.
void GuardarDeposito(double monto, const QDate &fecha, int banco, const QString &realizado, int numero,
                     const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The deposit a payment made, undone with the payment: one of its document's (by the document's key, when
// the payment carries it) of its amount and bank; a deposit stored before deposits carried the key, the
// newest one of its amount, day, bank, kind and document number.
void BorrarDeposito(const QVariant &monto, const QVariant &fecha, const QVariant &banco, const QString &realizado,
                    const QVariant &numero, const QString &conexion = QString::fromLatin1(conexiones::cnLocal),
                    const QString &clave = {});

// A payment a delivery note holds, as stored: `monto` in its mode's currency (foreign as it was counted).
struct PagoGuardado {
    qint64 id = 0; // id_pago of its table
    int idModoPago = 0;
    int divisa = 0;
    QString modo;
    double monto = 0;
    QDate fecha;
    QString referencia;
    int banco = 0;
    QString correo;
    QString envia;
    // the IGTF it paid besides (a document's payment; an instalment pays none): in local money, and
    // the money kept for it in the payment's currency
    double igtf = 0;
    double igtfDivisa = 0;
    // what it was worth in local money when it was taken (0: a row stored before that was kept)
    double montoLocal = 0;
    // what the customer handed over for it, in its mode's currency (as dinero::SqlEnCaja sums it)
    double entregado() const { return monto + igtfDivisa; }
    QString clave{}; // its document's key (empty: a row stored before payments carried it)
};
// pagos_abonos.id_modopago of the instalment a note writes when it is issued short of its total.
inline constexpr int kModoAbonoNota = 5;

// The money a delivery note took besides its lines. `anticipo`: the payments stored with it when it was
// issued (pagos of the note), which the day they were taken already counts. `abonos`: the instalments
// collected on it since (pagos_abonos of the note). When the note was issued short of its total it also
// wrote one instalment adding its payments up in foreign currency (the first of its instalments): that
// one only repeats `anticipo` and is in neither list.
struct DineroNota {
    QVector<PagoGuardado> anticipo;
    QVector<PagoGuardado> abonos;
};
DineroNota DineroDeNota(qint64 numero, const QString &cedula, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The instalments collected on an invoice on credit.
QVector<PagoGuardado> AbonosDeFacturaPorCobrar(qint64 numero, const QString &cedula,
                                               const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// What an order took when it was stored: its payments, which carry its number with an invoice's type and
// are told from an invoice's by the order's user.
QVector<PagoGuardado> PagosDePedido(qint64 numero, const QString &cedula, const QString &idUsuario,
                                    const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
} // namespace cobros
