#pragma once

#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "documentos/cierre_venta.h"

#include <QDate>
#include <QString>
#include <functional>

// An invoice on credit: the open lines leave the shop unpaid, owed in foreign currency. The shop's sales
// window and the quotation window store it through here, so there is one such document whichever window
// made it. One transaction stores the customer when new, one `ventas` row of document type 2 per line
// (its price in local money and in foreign currency, and the IVA rate it was sold at), the stock the
// lines take by product type, and either a new `facturas_fpc` head under the next credit-invoice number
// or this sale's amounts added to a stored head; the window's work rows go with it. Every amount of the
// head is in cents of foreign currency, as the instalments and recall lists show them. Nothing is
// printed or paid.
namespace factura_por_cobrar {

// Where the open lines are kept: a window's work rows of a user and a session, which the shop keys by
// the product's code and the quotation window by its id.
struct Lineas {
    QString usuario;
    int sesion = 0;
    bool porIdProducto = false;
};

struct Datos {
    QString idUsuario; // IdUsuario: the seller the document names
    Lineas lineas;
    int tipoDocumentoUsuario = 0; // ventas.tipo: 1 invoices, 0 otherwise
    int turno = 0; // TurnoActual
    QDate fecha;
    QString letra; // the document letter; empty when the number carries it (the quotation's box)
    QString numeroCedula;
    QString nombre;
    QString direccion;
    QString telefonos;
    int anexar = 0; // "Anexar a Factura": a stored credit invoice; below 1 a new one
    bool documentoRecuperado = false; // the sale holds a recalled note, invoice or order
    QString clave; // the document's key (clave_documento), made before the press; empty: one is made here
    // What the window writes besides, in the same transaction, once the number and customer are known.
    std::function<void(const QString &conexion, int numero, const QString &cedula)> ademas;
};

inline const QString kTituloPorCobrar = QStringLiteral("Facturas por Cobrar");
inline const QString kDocumentoRecuperado =
    QStringLiteral("Esta venta viene de un documento recuperado: complétela con FACTURAR o empiece una nueva venta.");

enum class Resultado {
    Guardada,
    SinLineas, // nothing to store
    TasaInvalida, // no rate to turn the prices into foreign currency
    NoExisteAnexo, // no stored head carries the number to attach to
    DocumentoRecuperado, // the lines are a stored document's: they are not stored a second time
    ConPagos, // the checkout took payments for the sale: stored on credit they would be dropped unseen
};

struct Guardado {
    Resultado resultado = Resultado::SinLineas;
    int numero = 0; // the credit invoice the lines carry
    QString cedula;
    int lineas = 0;
    double pagado = 0; // ConPagos: what the checkout took, local money
    // this sale's amounts, foreign currency
    dinero::Monto subtotal{dinero::Moneda::Divisa};
    dinero::Monto iva{dinero::Moneda::Divisa};
    dinero::Monto total{dinero::Moneda::Divisa};
};

// The number typed into "Anexar a Factura": its leading digits, 0 for none.
int NumeroAnexo(const QString &texto);

// Stores the sale; a refused one (see Resultado) writes nothing. A failing statement rolls the whole
// document back and throws ErrorBD; a lock conflict runs it again first. The document carries its key
// (a new invoice in its head, a sale added to a stored one in claves_documentos): a link lost on the
// way is settled by it, and while the server cannot say whether it was kept,
// clave_documento::Incierto<Guardado> is thrown.
Guardado Guardar(const Datos &datos, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// ACEPTAR's press as CierreDocumento::propio takes it: the sale stored (Guardar), a refusal told to the
// cashier (nullopt), and `guardada` run with the document once it is known to be stored, now or when a
// later press finds its key.
std::optional<CierreDocumento::Propio> Completar(const Datos &datos, const std::function<void(const Guardado &)> &guardada);
} // namespace factura_por_cobrar
