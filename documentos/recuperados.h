#pragma once

#include "core/datos/conexiones.h"

#include <QString>

// Documents taken back into a sale (a delivery note, an invoice on credit, an order) are closed by the
// document that completes the sale, inside its transaction. Two terminals may have recalled the same
// one: the first to complete closes it, the other's document rolls back whole and its cashier is told.
namespace recuperados {

struct Marcas {
    bool neCargada = false; // NECargada
    int nuNECargada = 0; // NuNECargada
    bool facturaPorCobrar = false; // an invoice on credit was recalled (FacturaCargada in that mode)
    int nuFacturaCargada = 0; // NuFacturaCargada
    int nuPedidoCargado = 0; // NuPedidoCargado
    int facturaDeLaNota = 0; // the invoice the recalled note or order becomes (0: an order or none)
};

inline const QString kYaCerrado = QStringLiteral("Este documento ya fue cerrado por otro usuario");
// ErrorBD::codigo() of the refusal.
inline const QString kCodigoYaCerrado = QStringLiteral("TQ-CERRADO");

// The note and the order from open to invoiced (the note keeps the number of the invoice it became),
// the invoice on credit's header rows removed (it is collected). Throws ErrorBD with kCodigoYaCerrado when one is no longer there to close.
void Cerrar(const Marcas &marcas, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
} // namespace recuperados
