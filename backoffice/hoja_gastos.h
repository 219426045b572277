#pragma once

#include "core/datos/recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The daily expense sheet: 32 lines of motive and amount, dated and numbered among the sheets of its
// date, with its total in local money, the same total in foreign money and the rate it was made with.
namespace gastos {

inline constexpr int kLineas = 32;
inline constexpr int kLargoMotivo = 15; // the column's width
inline constexpr int kLargoMonto = 44;

struct Totales {
    double nacional = 0;
    std::optional<double> divisa; // none when the rate is not above 0: the foreign total stays as it was
};

// An amount box's value, to the cent: an empty box is 0; nullopt for a text that is no amount of 0 or
// more.
std::optional<double> leerMonto(const QString &texto);
// The totals of the amounts at this rate; nullopt when any amount is no number.
std::optional<Totales> sumar(const QStringList &montos, double tasa);

struct Hoja {
    std::array<QString, kLineas> motivos;
    std::array<double, kLineas> montos{};
    QDate fecha;
    int pagina = 0;
    double totalNacional = 0;
    double totalDivisa = 0;
    double tasa = 0;
};

// A motive as it is stored: commas become points, and no more than the column holds.
QString motivoGuardado(const QString &texto);
// The sheet of a row of gastos (or of rpt_gastosxdia).
Hoja hojaDe(const Recordset &rs);

// True when the date holds a sheet already.
bool hayHojaDelDia(const QDate &fecha);
// Stores a new sheet and returns its id. The first sheet of a date keeps its page; a further one takes
// the date's highest page plus one. Two users saving sheets of one date are served one after the other.
qint64 insertar(const Hoja &hoja);
// Writes the sheet's lines, date, totals and rate (never its page) over the sheet of that id; the rows
// matched (0 when it is gone). With `mostrada` (the sheet as its window showed it), a sheet another user
// changed since is not written over: its totals are its lines', so the two users' lines cannot be mixed.
// RegistroCambiado (core/datos/cambios.h) says so.
qint64 actualizar(qint64 id, const Hoja &hoja, const std::optional<Hoja> &mostrada = std::nullopt);
// The text of that refusal.
// %1: who changed it ("caja2, el 17/12/2026 a las 10:32", or "otro usuario").
inline const QString kHojaCambiada = QStringLiteral("Mientras esta hoja estaba en pantalla la cambió %1; no se guardó su "
                                                    "cambio. Vuelva a buscarla para ver lo que quedó guardado.");
qint64 borrar(qint64 id);
// The sheet of that id, with every column; no row when it is gone.
Recordset leer(qint64 id);
// The sheets of the month of a date, in date order.
Recordset delMes(const QDate &fecha);
// The list of sheets whose date's text holds the text ("2024-07"), newest first.
Recordset buscarPorTexto(const QString &texto);
// The sheets of a date range, both ends included, newest first.
Recordset buscarRango(const QDate &desde, const QDate &hasta);

// Report 21, the sheets of a range, and report 22, one sheet as it stands on screen. Each stages its
// rows under the staging table's server lock and holds it until the report viewer has read them.
void imprimirRango(const QDate &desde, const QDate &hasta);
void imprimirRangoVacio();
void imprimirHoja(const Hoja &hoja);
// Writes the staging rows (the lock is the caller's).
void prepararRango(const QDate &desde, const QDate &hasta);
void prepararHoja(const Hoja &hoja);
}

namespace gastos {
// A box of the sheet: line 0 to 31, its motive or its amount.
struct Caja {
    bool monto = false;
    int linea = 0;
    bool operator==(const Caja &) const = default;
};
// Where a key moves the focus from a box (Qt::Key_Return, Key_Backspace in an empty box, the four
// arrows): along a row through its four boxes, wrapping at its ends, or up and down the 32 lines, line
// 16 running on to line 17 at the top of the right half. nullopt: the key moves nothing.
std::optional<Caja> destinoTecla(Caja desde, int tecla);
}
