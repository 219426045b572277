#pragma once

#include "core/datos/conexiones.h"

#include <QString>

// The quotation's lines as an invoice on credit (documentos/factura_por_cobrar.h stores it, as it stores
// the shop's); what is the quotation window's own is the flat copy of each line in facturasporcobrar,
// which its recall of an invoice on credit reads.
namespace por_cobrar {

// The number a new invoice on credit will probably carry (the highest issued plus 1).
int NumeroPropuesto(const QString &con = QString::fromLatin1(conexiones::cnLocal));

struct Cliente {
    QString nombre, direccion, telefonos;
};
// Copies the user's quotation lines flat into facturasporcobrar under the invoice `numero`, inside the
// invoice's transaction on `conexion`. Their amounts are the quotation's, in local money.
void CopiarLineas(const QString &conexion, const QString &idUsuario, int numero, const QString &cedula, const Cliente &cliente);
} // namespace por_cobrar
