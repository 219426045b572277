#pragma once

#include "core/caja/cierre_caja.h"
#include "core/caja/turnos.h"
#include "platform/impresion/renglones.h"
#include "reports/resumen_caja.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The day report and the two cash-count reports: one seller's takings by payment mode, on a ticket of
// the Windows printer or as a non-fiscal document of the fiscal printer, as the user's printing mode
// and the ticket port say.
namespace reporte_caja {

enum class Tipo {
    Dia, // the logged-in user's shift; the daily window closes afterwards
    PorTurno, // a seller's shift over the days
    PorDia, // a seller over the days, every shift
};

enum class Salida { Ticket, Fiscal, Ninguna };
Salida salidaPara(int modoImpresion, const QString &puertoTicket);

struct Reporte {
    Tipo tipo = Tipo::Dia;
    QString usuario; // the name printed: the logged-in user's, whoever the report is about
    std::optional<caja::Turno> turno; // the shift row of the header; none leaves its values empty
    int turnoElegido = 0; // the shift of the by-shift report
    QList<resumen_caja::Fila> modos;
    caja::NotasCredito notasCredito; // of the seller, days and shift: printed after the modes
    // where the shop charges the IGTF: what the seller's payments charged, printed after the credit notes,
    // and the foreign money kept for it, which the foreign modes' lines include and say so
    std::optional<resumen_caja::IgtfCobrado> igtf;
    // Payments in a foreign-currency mode are stored in that currency: they print in it and add up to
    // a foreign total of their own, never to the local one. The local total is what the drawer holds:
    // the local payments less what the credit notes gave back.
    double totalLocal() const;
    double totalDivisa() const;
    bool hayDivisas() const;
};

// The shift row of the header: the seller's shift of that number on the date, or the first one of the
// date when no number is given.
std::optional<caja::Turno> turnoDelReporte(qint64 usuario, const QDate &fecha, std::optional<int> turno);

// Reads the report: the shift row of the from-date and the sums of each mode over the days.
Reporte leer(Tipo tipo, qint64 usuario, const QDate &desde, const QDate &hasta, std::optional<int> turno);

// The ticket's lines, one per printed line; the mode lines are returned apart as (name, amount) since
// they print at two columns of one line: each mode in its own currency, then the credit notes.
QStringList cabeceraTicket(const Reporte &r, const QDate &hoy);
QList<QPair<QString, QString>> lineasDeModos(const Reporte &r);
QStringList pieTicket(const Reporte &r);
// The whole ticket, as wide as its rule of 56 dashes.
QList<impresion::Renglon> renglonesTicket(const Reporte &r, const QDate &hoy);
// The fiscal printer's commands, from "800Documento No Fical" to "810Fin de Documento".
QStringList comandosFiscales(const Reporte &r);

// Prints by the session's printing mode and ticket port. A fiscal printer that does not answer or
// refuses a command is told to the user; false when nothing reached the paper for that reason.
bool imprimir(const Reporte &r);

}
