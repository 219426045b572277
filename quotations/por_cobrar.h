#pragma once

#include "core/datos/conexiones.h"

#include <QDate>
#include <QString>

// The quotation's lines turned into an invoice on credit: a new one numbered from its counter, or the
// lines added to one the customer already owes. The lines are copied flat into facturasporcobrar, the
// head lives in facturas_fpc (where the instalments window finds it) and the stock goes out, all in one
// transaction.
namespace por_cobrar {

// The number a new invoice on credit will probably carry (the highest issued plus 1).
int NumeroPropuesto(const QString &con = QString::fromLatin1(conexiones::cnLocal));

struct Pedido {
    QString idUsuario;
    QString cedula; // as typed: blanks go, letters go up
    QString nombre, direccion, telefonos;
    int anexar = 0; // the invoice to add the lines to; below 1 a new one
    QDate fecha;
};
struct Guardada {
    int numero = 0;
    int lineas = 0;
    double subtotal = 0, iva = 0, total = 0;
    bool nueva = false;
};
// Throws with nothing kept when any step fails.
Guardada Guardar(const Pedido &p, const QString &con = QString::fromLatin1(conexiones::cnLocal));
} // namespace por_cobrar
