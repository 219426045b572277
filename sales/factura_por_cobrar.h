#pragma once

#include "core/datos/conexiones.h"
#include "documentos/cierre_venta.h"

#include <QDate>
#include <QString>

// "ACEPTAR" of the credit-invoice frame: the open sale leaves the shop unpaid, owed in foreign
// currency. One transaction stores the customer when new, one `ventas` row of document type 2 per line
// at its price in foreign currency, the stock each line's product gives (whatever its type), and either
// a new `facturas_fpc` header under the next credit-invoice number or this sale's amounts added to a
// stored header; the window session's work rows go with it. Nothing is printed or paid.
namespace factura_por_cobrar {

struct Datos {
    QString idUsuario; // IdUsuario: the seller the document names
    QString usuarioSesion; // the user the window's work rows are kept under (empty: idUsuario)
    int sesion = 0; // SesionVenta
    int tipoDocumentoUsuario = 0; // ventas.tipo: 1 invoices, 0 otherwise
    int turno = 0; // TurnoActual
    QDate fecha; // DTPicker2
    QString letra; // Combo_CI2
    QString numeroCedula; // Text_Datos_PorCobrar(0)
    QString nombre;
    QString direccion;
    QString telefonos;
    int anexar = 0; // "Anexar a Factura": a stored credit invoice; below 1 a new one
    bool documentoRecuperado = false; // the sale holds a recalled note, invoice or order
    QString clave; // the document's key (clave_documento), made before the press; empty: one is made here
};

inline const QString kTituloPorCobrar = QStringLiteral("Facturas por Cobrar");
inline const QString kDocumentoRecuperado =
    QStringLiteral("Esta venta viene de un documento recuperado: complétela con FACTURAR o empiece una nueva venta.");

enum class Resultado {
    Guardada,
    SinLineas, // nothing to store
    TasaInvalida, // no rate to turn the prices into foreign currency
    NoExisteAnexo, // no stored header carries the number to attach to
    DocumentoRecuperado, // the lines are a stored document's: they are not stored a second time
};

struct Guardado {
    Resultado resultado = Resultado::SinLineas;
    int numero = 0; // the credit invoice the lines carry
    QString cedula;
    double subtotal = 0; // this sale's amounts, foreign currency
    double iva = 0;
    double total = 0;
};

// The number typed into "Anexar a Factura": its leading digits, 0 for none.
int NumeroAnexo(const QString &texto);

// Stores the sale; a refused one (see Resultado) writes nothing. A failing statement rolls the whole
// document back and throws ErrorBD; a lock conflict runs it again first. The document carries its key
// (a new invoice in its header, a sale added to a stored one in claves_documentos): a link lost on the
// way is settled by it, and while the server cannot say whether it was kept,
// clave_documento::Incierto<Guardado> is thrown.
Guardado Guardar(const Datos &datos, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// ACEPTAR's press as CierreVenta::propio takes it: the sale stored (Guardar), a refusal told to the
// cashier (nullopt), and `guardada` run with the document once it is known to be stored, now or when a
// later press finds its key.
std::optional<CierreVenta::Propio> Completar(const Datos &datos, const std::function<void(const Guardado &)> &guardada);
} // namespace factura_por_cobrar
