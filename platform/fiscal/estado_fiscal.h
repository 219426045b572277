#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <optional>

// What the simulated fiscal printer keeps between commands, and how it is written to its folder.
namespace fiscal {

// Tax rates programmed into the printer, in hundredths of a percent.
inline constexpr qint64 kTasaIva = 1600; // the "!" and "d1" lines
inline constexpr qint64 kTasaIgtf = 300; // payments in foreign currency

// Rounds half away from zero: the printer's rule for every amount it works out.
qint64 redondearDivision(qint64 numerador, qint64 denominador);

struct LineaDocumento {
    bool gravada = false;
    qint64 precio = 0; // cents
    qint64 cantidad = 0; // thousandths
    QString descripcion;
    qint64 monto() const { return redondearDivision(precio * cantidad, 1000); }
};

struct PagoDocumento {
    int codigo = 0;
    qint64 monto = 0;
};

enum class TipoDocumento { Factura, NotaCredito, NoFiscal };

struct Documento {
    TipoDocumento tipo = TipoDocumento::Factura;
    qint64 numero = 0;
    QDateTime apertura;
    QList<LineaDocumento> lineas;
    QList<PagoDocumento> pagos;
    QStringList impreso; // what has gone onto the paper so far, for the audit memory
    QMap<QString, QString> encabezado; // the header it was opened with

    qint64 exento() const;
    qint64 baseGravada() const;
    qint64 iva() const;
    qint64 total() const { return exento() + baseGravada() + iva(); }
    qint64 pagado() const;
    qint64 pagadoDivisa() const;
    qint64 baseIgtf() const { return std::min(pagadoDivisa(), total()); }
    qint64 igtf() const;
    bool fiscal() const { return tipo != TipoDocumento::NoFiscal; }
    // Paid in full, but with a payment in foreign currency: it waits for "199", which prints the IGTF.
    bool esperaCierre() const { return !pagos.isEmpty() && pagado() >= total() && pagadoDivisa() > 0; }
};

// Running totals of one kind of fiscal document since the last Z report.
struct TotalesDocumentos {
    qint64 cantidad = 0;
    qint64 primero = 0;
    qint64 ultimo = 0;
    qint64 exento = 0;
    qint64 baseGravada = 0;
    qint64 iva = 0;
    qint64 baseIgtf = 0;
    qint64 igtf = 0;
    qint64 total() const { return exento + baseGravada + iva; }
    void sumar(const Documento &d);
};

struct TotalesDiarios {
    TotalesDocumentos facturas;
    TotalesDocumentos notasCredito;
    QMap<int, qint64> pagos; // invoices' payments by code, as received
    qint64 noFiscales = 0;
};

// One Z report as the fiscal memory keeps it.
struct RegistroZ {
    int numero = 0;
    QDateTime fechaHora;
    TotalesDiarios totales;
};

// One closed fiscal document as the audit memory keeps it.
struct CopiaDocumento {
    TipoDocumento tipo = TipoDocumento::Factura;
    qint64 numero = 0;
    QDateTime fechaHora;
    QStringList texto;
};

// The last document that ended: issued, or dropped by the printer with nothing of it kept.
struct DocumentoTerminado {
    TipoDocumento tipo = TipoDocumento::Factura;
    qint64 numero = 0;
    bool anulado = false;
    int lineas = 0; // item lines it held when it ended
};

struct EstadoFiscal {
    // Conditions of the device itself
    bool apagada = false;
    bool sinPapel = false;
    std::int32_t falloPendiente = 0; // a test's injected failure, taken by the next command
    std::int32_t avisoTrasZ = 0; // a warning word the next Z that prints answers with (fiscal memory nearly full)
    std::int32_t ultimoError = 0;

    qint64 ultimaFactura = 0;
    qint64 ultimaNotaCredito = 0;
    qint64 ultimoNoFiscal = 0;
    int ultimoZ = 0;

    // Header lines received for the next document, keyed by command ("i01", "iF", ...)
    QMap<QString, QString> encabezado;
    std::optional<Documento> documento;
    std::optional<DocumentoTerminado> anterior;
    TotalesDiarios diarios;
};

QJsonObject aJson(const EstadoFiscal &e);
std::optional<EstadoFiscal> estadoDeJson(const QJsonObject &o);
QJsonObject aJson(const RegistroZ &z);
std::optional<RegistroZ> registroZDeJson(const QJsonObject &o);
QJsonObject aJson(const CopiaDocumento &c);
std::optional<CopiaDocumento> copiaDeJson(const QJsonObject &o);

}
