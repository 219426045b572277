#pragma once

#include "core/datos/conexiones.h"

#include <QDate>
#include <QString>
#include <optional>

// Stored documents taken back into a shop window's open sale: an open delivery note to be invoiced, an
// issued invoice or an invoice on credit to be completed again or printed as a copy, an open order to
// be invoiced; and the cancellation of an open order. The window passes what it holds and shows what
// comes back; nothing here touches a widget.
//
// A recall empties the window session's work rows and payments and writes the document's lines (and a
// note's partial payments) in their place, in one transaction: the sale is either the document's or
// left as it was. The copy for the report is staged afterwards (StageCopia).
namespace recuperar {

// The open sale the document is taken into.
struct Destino {
    QString idUsuario; // the user the window's work rows are kept under
    int sesion = 0; // SesionVenta
    int numeroMostrado = 0; // Label_NuFactura: the copied payments belong to the document shown
    int nuPedidoCargado = 0; // NuPedidoCargado: the work rows carry it
    QString vendedor; // IdUsuario, the seller now: an invoice comes back as far as they sold it
        // (empty: idUsuario)
};

// The customer of a recalled document, as the checkout's boxes take it.
struct Cliente {
    QString cedula;
    QString nombre;
    QString direccion;
    QString telefonos;
    // "V-8044" split into the letter combo and the number box; an id too short for its letter and dash
    // gives what it has.
    QString letra() const { return cedula.left(1); }
    QString numero() const { return cedula.mid(2); }
};

// ---- delivery notes ----

// The open notes of every user with their seller and amount paid, newest number first.
Recordset ListaNotas(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The user's own open notes whose customer id contains the text.
Recordset NotasPorCedula(const QString &texto, const QString &idUsuario,
                         const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// Every user's open notes whose number contains the digits typed.
Recordset NotasPorNumero(const QString &texto, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

struct NotaCargada {
    int numero = 0;
    int lineas = 0; // work rows written: the sale comes from the note (NECargada) when above 0
    std::optional<bool> retirado; // stock left with the note (a line with desci 1): the invoice takes none
    std::optional<Cliente> cliente;
    QString idUsuarioNota; // who issued the note
    QDate fecha; // the note's date
    int abonos = 0; // partial payments copied
    double abonado = 0; // their sum in local money
    double tasa = 0; // the rate they were converted at
    std::optional<double> porIva; // the IVA it charged, which the sale bills or returns at (none recorded: today's)
};
// The note of that number into the sale: its lines at their stored prices, its partial payments (a
// foreign-currency one at today's rate). nullopt, with nothing touched, while the rate is 0 or less.
// A note whose customer is not on file copies nothing.
std::optional<NotaCargada> CargarNota(int numero, const Destino &destino,
                                      const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// ---- invoices ----

enum class ModoFactura { PorCobrar, Ventas };

// The full lists and the searches of each mode, newest first.
Recordset ListaFacturas(ModoFactura modo, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
Recordset FacturasPorCedula(ModoFactura modo, const QString &texto,
                            const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
Recordset FacturasPorNumero(ModoFactura modo, const QString &texto,
                            const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

struct FacturaCargada {
    int numero = 0;
    int lineas = 0; // FacturaCargada when above 0
    std::optional<Cliente> cliente; // none when the first line's customer is not on file
    QString cedula; // the first line's customer id
    QString fechaCopia; // what the copy is dated
    double abonado = 0; // an invoice on credit: its instalments, local money at today's rate, in the checkout
    std::optional<double> porIva; // the IVA it charged, which the sale bills or returns at (none recorded: today's)
};
// The invoice of that number, as far as the user sold it, into the sale. An invoice on credit is owed in
// foreign currency: its lines come back from their foreign price at today's rate, and its copy is dated
// by its own header. nullopt, with nothing touched, for an invoice on credit while the rate is 0 or less.
std::optional<FacturaCargada> CargarFactura(ModoFactura modo, int numero, const Destino &destino, const QDate &fechaVentana,
                                            const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// ---- the copy ----

// What heads every copy row.
struct Copia {
    enum Tipo { NotaEntrega, Factura } tipo = Factura;
    int numero = 0;
    Cliente cliente;
    QString fecha;
    double porIva = 0;
    double dato = 0; // a note's amount paid, foreign currency
};
// Stages one copy row per line of the sale whose product and unit exist, for the session user, and
// returns how many. A note's copy carries each line's IVA; an invoice's the running IVA and total.
int StageCopia(const Copia &copia, const Destino &destino, const QString &conexion = QString::fromLatin1(conexiones::cnLocal2));

// ---- orders ----

Recordset ListaPedidos(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
Recordset PedidosPorNombre(const QString &texto, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
Recordset PedidosPorNumero(const QString &texto, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

struct PedidoCargado {
    int numero = 0;
    int lineas = 0;
    std::optional<bool> retirado; // stock left with the order (a line with desci 1): the invoice takes none
    std::optional<Cliente> cliente;
    double pagado = 0; // what the order was paid, local money at today's rate, brought into the checkout
    std::optional<double> porIva; // the IVA it charged, which the sale bills or returns at (none recorded: today's)
};
// The order's lines added to the sale (which is not emptied first), with its customer and, as money
// already taken, its payments.
PedidoCargado CargarPedido(int numero, const Destino &destino,
                           const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

enum class Anulacion { Anulado, NoAbierto };
// Gives back to stock what the open order's lines took (the lines marked desci 1; a line stored with
// stock left on the shelves gives nothing), takes its lines out of the sales and its payments out of
// the shift that took them (each, "<amount> <mode>", into `aDevolver`: what to hand back), marks it
// cancelled and records why, in one transaction; an order that is not open (invoiced, cancelled,
// missing) is left alone.
Anulacion AnularPedido(int numero, const QString &motivo, const QDate &fecha, const QString &idUsuario,
                       const QString &conexion = QString::fromLatin1(conexiones::cnLocal), QStringList *aDevolver = nullptr);
} // namespace recuperar
