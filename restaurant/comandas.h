#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The tickets that tell the kitchen and the bar what to prepare, headed "COMANDA". They print on the
// named printers of their place, whatever the user's printing mode, and the main printer is the
// default again after each one.
namespace comandas {

inline constexpr int kCocina = 2; // productos.id_lugarcomanda of the kitchen
inline constexpr int kBarra = 3; // and of the bar

struct Cocina {
    int sala = 0;
    int mesa = 0;
    QString producto; // nombre_producto
    int cantidad = 0; // the quantity rounded to a whole number
    QDateTime momento;
    QString coccion; // the cooking point chosen; empty when none was asked
    QString entrega; // the delivery type chosen
    QString cambioDe, cambioPor; // a component swapped out and in; no lines while cambioPor is empty
};
QStringList LineasCocina(const Cocina &c);

struct Barra {
    int sala = 0;
    int mesa = 0;
    QString producto;
    double cantidad = 0; // printed as the line holds it, with a decimal point
    QDateTime momento;
    bool conCambio = false; // the ticket of a swap carries its two lines
    QString cambioDe, cambioPor;
};
QStringList LineasBarra(const Barra &b);

// The quantity a kitchen ticket shows: halves go to the even neighbour (1.5 and 2.5 both give 2).
int CantidadEntera(double cantidad);

// Dishes whose name holds "carne", or whose description holds "carne", "solomo" or "lomito" (in any
// case), ask for the cooking point first.
bool PideCoccion(qint64 idProducto);

// Makes `impresora` the default, prints the lines on it, one CR LF-free line each, in "MS Sans Serif"
// at `tamano` points, ends the document and makes `principal` the default again, also when printing
// fails (the failure then reaches the caller). Returns the text copy of a file printer ("" otherwise).
// A place whose printer is not named prints on the program's default printer, and the user is told
// once per session where its tickets went and where printers are named; with no main printer named,
// the default printer stays the one it was.
QString Imprimir(const QString &impresora, const QStringList &lineas, int tamano, const QString &principal);
}
