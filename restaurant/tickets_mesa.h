#pragma once

#include "documentos/totales.h"
#include "platform/impresion/renglones.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

// The restaurant's tickets on the Windows printer: the pre-bill, the invoice and the delivery note.
// They share one shape (heading, customer, the table's lines, subtotal, IVA, the waiter's charge, the
// total and the total in the other currency) and differ in their heading and in how a line is set.
namespace tickets_mesa {

struct Renglon {
    double cantidad = 0;
    QString descripcion;
    double precio = 0; // the unit price, net of IVA, printed under the last heading
};

struct Ticket {
    QStringList cabecera; // every line down to the dashes under the column headings
    QVector<Renglon> renglones;
    bool enColumnas = true; // quantity, description and price at columns 2, 7 and 35; else one text
    totales::Totales totales;
    QString rayaTotal; // the dash row above TOTAL
};

struct Cliente {
    QString nombre;
    QString cedula;
    QString direccion;
    QString telefonos;
};

inline const QString kRaya(61, u'-');

// The lines from "Cliente  : " to "Hora: ".
QStringList LineasCliente(const Cliente &c, const QDate &fecha, const QTime &hora);

// The pre-bill of the table.
Ticket CorteDeCuenta(const Cliente &c, int mesa, const QDate &fecha, const QTime &hora);
// The table's invoice (also in credit-note mode).
Ticket Factura(const Cliente &c, int mesa, const QDate &fecha, const QTime &hora);
// The table's delivery note, under its number; an order user's carries "Nº Pedido: ".
Ticket NotaEntrega(const Cliente &c, int numero, bool usuarioFactura, const QDate &fecha, const QTime &hora);

// Every line of the ticket within its rule's width: a line's quantity on the left, its name wrapped at
// blanks, its price and every amount ending at the rule's end.
QList<impresion::Renglon> Renglones(const Ticket &t);
// Prints the ticket on the default printer.
void Imprimir(const Ticket &t);
}
