#pragma once

#include "core/datos/recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// What a seller took in: the cash fund, the waiter percentage, the takings of each payment mode, the
// IGTF on foreign-currency payments and the instalments on delivery notes, with the products sold and
// the items deleted in the same period. One summary in three variants: the logged-in user's day and
// shift, a seller over a period, and a seller's shift over a period.
namespace resumen_caja {

enum class Variante { Dia, Consolidado, Turno };

struct Consulta {
    Variante variante = Variante::Dia;
    qint64 usuario = 0;
    QDate desde;
    QDate hasta;
    int turno = 0; // the day and shift variants; the consolidated summary takes every shift
    bool porTurno() const { return variante != Variante::Consolidado; }
};

// The configuration the summary reads, as it stands when it is read.
struct Configuracion {
    double porIva = 0; // only for sale lines that record no rate: each other line counts with its own
    bool igtf = false;
    double porIgtf = 0;
    double valorDivisa = 0;
    bool mostrarDivisa = false;
    bool mesoneroActivo = false; // dato1 read as a number is 1
    double porcentajeMesonero = 0;
};
Configuracion leerConfiguracion();

enum class TipoFila { Fondo, Mesonero, Modo, NotasCredito, Igtf, Abonos };

struct Fila {
    TipoFila tipo = TipoFila::Modo;
    QString nombre;
    double monto = 0;
    bool enDivisa = false; // an amount in foreign currency, shown with the dollar format
    QString texto() const;
};

// The rows in their order: the fund, the waiter row when active, one row per payment mode with takings
// above zero (local modes first, each group by name), the credit notes the seller issued (their count
// and what they gave back) when there are any, the IGTF row when charged, and, for the day, the
// instalments when there are any. The takings per mode are sumasPorModo's: what the shift closing counts.
QList<Fila> calcular(const Consulta &consulta, const Configuracion &configuracion);

// The takings of each payment mode with a sum above zero, local modes first, each group by name: the
// seller's payments in the days, of one shift or (without one) of every shift.
QList<Fila> sumasPorModo(qint64 usuario, const QDate &desde, const QDate &hasta, std::optional<int> turno);
// The IGTF the seller's payments charged in the days (of one shift, or of every shift), as charged in
// local money, and the foreign money the drawer kept for it, which the foreign modes' takings include.
struct IgtfCobrado {
    double local = 0;
    double divisa = 0;
};
IgtfCobrado igtfCobrado(qint64 usuario, const QDate &desde, const QDate &hasta, std::optional<int> turno);

// The products sold (PRODUCTO, cantidad, MONTO, DIVISA; with the IVA each line was sold at, `porIva`
// for a line that records none) and the items deleted (PRODUCTO, cantidad, hora, mesa) of the
// summary's seller, days and shift, by product name.
Recordset productosVendidos(const Consulta &consulta, double porIva);
Recordset eliminados(const Consulta &consulta);

// The payments behind a row: the payments of the mode of that name taken by the summary's seller in its
// days and shift (nu_factura, monto, and for "Transferencia" also nu_referencia and banco). A name that
// is no mode lists nothing.
Recordset pagosDeModo(const QString &modo, const Consulta &consulta);
inline const QString kTransferencia = QStringLiteral("Transferencia");

// The seller of a name typed or chosen in a seller box; 0 when no user bears it.
qint64 buscarVendedor(const QString &nombre);
// Every user's name, in the table's order (the seller boxes read them afresh each time).
QStringList nombresUsuarios();

}
