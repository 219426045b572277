#pragma once

#include "platform/impresion/impresora.h"

#include <QList>
#include <QString>
#include <QStringList>

// Ticket lines laid out whole within the ticket's width: numbers are never wrapped or cut, names wrap
// at their blanks. A ticket is as wide as its rule of dashes: that many characters in the text copy
// and, on paper, the printed width of as many dashes in the current font, never more than the paper.
namespace impresion {

struct Renglon {
    QString texto; // a name or a label; wraps at its blanks, under itself
    QString derecha; // a number ending at the ticket's right edge (a price, an amount)
    QString izquierda; // a number at columnaIzquierda (a quantity)
    int columnaIzquierda = 0; // columns of the text copy, counted from 0
    int columnaTexto = 0; // the text starts here, or after the left number when that is longer

    static Renglon linea(const QString &texto) { return {texto, {}, {}, 0, 0}; }
    static Renglon monto(const QString &etiqueta, const QString &monto) { return {etiqueta, monto, {}, 0, 0}; }
    // a rule of dashes as wide as the ticket
    static Renglon regla() { return {QStringLiteral("\x01"), {}, {}, 0, 0}; }
};

// Prints the lines from the printer's next line on, in the current font, at the left of a ticket
// `ancho` characters wide.
void ImprimirRenglones(Impresora &impresora, const QList<Renglon> &renglones, int ancho);

// The lines as the text copy lays them out when the paper holds the whole width: what a ticket says,
// line by line.
QStringList TextoRenglones(const QList<Renglon> &renglones, int ancho);

}
