#pragma once

#include "core/datos/conexiones.h"

#include <QString>
#include <optional>

// The configuration row as the documents use it, read with one statement into typed fields. Read it
// where a step needs it (a completion reads it once, inside or before its transaction), not from the
// shared rsConfiguracion snapshot, so a rate or percentage changed meanwhile is taken as it is now.
struct DatosConfiguracion {
    double porIva = 0;          // the IVA percentage, carried exactly (12.5 stays 12.5)
    double tasa = 0;            // valor_divisa: local money per unit of foreign currency
    int modoVenta = 0;          // 1: catalogue prices are in foreign currency
    bool igtf = false;
    double porIgtf = 0;
    QString serialImpresora;    // id_maquinafiscal
    bool variasImpresoras = false;
    bool agregarNota = false;
    int cobrarFacturas = 0;
    int cobrarPedidos = 0;
    int cobrarNe = 0;
    bool mostrarDivisa = false;
    bool mostrarMarca = false;  // product lists show the brand
    bool activarFiscal = false;
    QString dato1;              // "1": the waiter's percentage is charged
    double porMesonero = 0;     // por_m, the waiter's percentage
    double maxDescuento = 0;    // max_desc: the largest item discount the discount box accepts
    int cantidadesDescuento[3] = {0, 0, 0};  // cantdesc, cantdesc2, cantdesc3: whole-sale quantity thresholds
    double porcentajesDescuento[3] = {0, 0, 0}; // pordesc1..3: the percent of each threshold
    bool existe = false;        // false when the table has no row (every field keeps its default)
};

DatosConfiguracion LeerConfiguracion(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The day's rate as typed into a rate box: a number above 0 (every conversion divides by it); nullopt
// for anything else, the empty box included.
std::optional<double> LeerTasaTecleada(const QString &texto);
// Stores the day's rate in the configuration row and re-reads rsConfiguracion; false when there is no
// row to store it in.
bool GuardarTasa(double tasa);
