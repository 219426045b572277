#pragma once

#include "documentos/contadores.h"

#include <QDate>
#include <QString>

// The sales book: one row per fiscal sale, numbered within its year and month.
namespace libro_ventas {

struct Asiento {
    QString cedula;
    QDate fecha;
    QString nuFactura; // a credit note's: the invoice it returns, when known
    QString nuControl;
    double total = 0; // monto and ventas_internas
    double baseImponible = 0; // taxed lines
    double alicuota = 0; // the IVA percentage
    double iva = 0;
    int tipo = 1; // codigos::transaccionLibro
    QString nuNotaCredito{};
    QString idUsuario{}; // the user who issued the document (empty: none recorded)
    QString clave{}; // the document's key (clave_documento), by which its row is found
};

// The row of a credit note: the document's figures with their sign turned, so the book's totals are
// what was sold less what was given back. The returned invoice is named as its own row names it
// ("0042" is invoice 42); empty when it is not a number.
Asiento AsientoNotaCredito(const QString &cedula, const QDate &fecha, int numero, const QString &facturaDevuelta, double total,
                           double baseImponible, double alicuota, double iva);

// Writes the row with the next operation number of its month (contadores::SiguienteOperacionLibro), inside
// the document's transaction on `conexion`. Returns the number.
int Anotar(const Asiento &asiento, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
} // namespace libro_ventas
