/*
 * Turns an expense sheet into a row of gastos and back, adds up its amounts, and fills the report
 * tables before opening the report window. columnasHoja and valoresHoja list columns and values in
 * one shared order, and the insert, the update and the one-sheet report are built from that pair,
 * so they must change together. hojaDe reads a row back, which lets actualizar compare the stored
 * sheet with the one shown before it writes. Printing holds a lock named after the report table
 * while that table is emptied, filled and shown. destinoTecla touches no data: it works out which
 * box a key leads to.
 */
#include "backoffice/hoja_gastos.h"
#include "core/datos/conexiones.h"
#include "core/datos/cambios.h"
#include "core/datos/tablas.h"
#include "core/numeros.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "core/textos.h"

#include <cmath>

namespace gastos {

namespace {
const QString kFormatoFecha = QStringLiteral("yyyy-MM-dd");
const QString kRptGastos = QStringLiteral("rpt_gastos");
const QString kRptGastosDia = QStringLiteral("rpt_gastosxdia");
constexpr int kReporteRango = 21;
constexpr int kReporteDia = 22;

QString fecha(const QDate &d) { return d.toString(kFormatoFecha); }

// e1..e32, m1..m32, fecha, pagina, totalnacional, totaldolares, tasadeldia: the sheet's columns in
// table order, as gastos and rpt_gastosxdia both have them.
QStringList columnasHoja()
{
    QStringList c;
    for (int i = 1; i <= kLineas; ++i)
        c << QStringLiteral("e%1").arg(i);
    for (int i = 1; i <= kLineas; ++i)
        c << QStringLiteral("m%1").arg(i);
    c << QStringLiteral("fecha") << QStringLiteral("pagina") << QStringLiteral("totalnacional") << QStringLiteral("totaldolares")
      << QStringLiteral("tasadeldia");
    return c;
}

// Follows columnasHoja position by position. The page is a separate argument because insertar may
// number the sheet differently from hoja.pagina.
QVariantList valoresHoja(const Hoja &h, int pagina)
{
    QVariantList v;
    for (const QString &m : h.motivos)
        v << motivoGuardado(m);
    for (double m : h.montos)
        v << m;
    v << fecha(h.fecha) << pagina << h.totalNacional << h.totalDivisa << h.tasa;
    return v;
}

// The table name goes into the SQL text because a placeholder cannot stand for an identifier, so
// pass only fixed names here.
QString insercion(const QString &tabla)
{
    const QStringList c = columnasHoja();
    QStringList marcas;
    for (int i = 0; i < c.size(); ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, c.join(u','), marcas.join(u','));
}

// The report number must be in the session before the window opens, as the call that shows it
// carries no number.
void mostrarReporte(int numero)
{
    sesion().NumeroReporte = numero;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}
}

std::optional<double> leerMonto(const QString &texto)
{
    const NumeroTecleado n = LeerTecleado(texto, rango::Monto);
    if (!n.ok())
        return std::nullopt;
    return n.valor;
}

// One unreadable amount voids the whole result, so a caller gets no partial total.
std::optional<Totales> sumar(const QStringList &montos, double tasa)
{
    Totales t;
    for (const QString &m : montos) {
        const auto v = leerMonto(m);
        if (!v)
            return std::nullopt;
        t.nacional += *v;
    }
    // a sum of amounts in cents carries binary noise (0,10 + 0,20 is 0.30000000000000004)
    t.nacional = Redondear(t.nacional, 2);
    // Without a rate there is no division and divisa keeps its initial value. The total is divided
    // after rounding: 100.00 at 36.5 gives 2.74.
    if (tasa > 0)
        t.divisa = Redondear(t.nacional / tasa, 2);
    return t;
}

// Swapping a comma for a dot keeps the length, so the cut falls at the same character either way:
// "luz, agua" is stored as "luz. agua".
QString motivoGuardado(const QString &texto)
{
    QString t = texto;
    t.replace(u',', u'.');
    return t.left(kLargoMotivo);
}

// Needs a row with all the sheet's columns, as leer and delMes return; the two searches leave out
// the motives and amounts.
Hoja hojaDe(const Recordset &rs)
{
    Hoja h;
    for (int i = 0; i < kLineas; ++i) {
        h.motivos[std::size_t(i)] = rs.texto(QStringLiteral("e%1").arg(i + 1));
        h.montos[std::size_t(i)] = rs.numero(QStringLiteral("m%1").arg(i + 1));
    }
    // Only the first ten characters are parsed, because a time after the date would not match the
    // format and would give an invalid date.
    h.fecha = QDate::fromString(rs.texto(QStringLiteral("fecha")).left(10), kFormatoFecha);
    h.pagina = int(rs.entero(QStringLiteral("pagina")));
    h.totalNacional = rs.numero(QStringLiteral("totalnacional"));
    h.totalDivisa = rs.numero(QStringLiteral("totaldolares"));
    h.tasa = rs.numero(QStringLiteral("tasadeldia"));
    return h;
}

bool hayHojaDelDia(const QDate &f)
{
    return !Consultar(QStringLiteral("SELECT pagina FROM gastos WHERE fecha = ? LIMIT 1"), {fecha(f)}).eof();
}

qint64 insertar(const Hoja &hoja)
{
    // the page is read and the sheet written while no one else numbers a sheet of that date
    BloqueoServidor bloqueo(QStringLiteral("gastos.") + fecha(hoja.fecha), QString::fromLatin1(conexiones::cnLocal2), 30,
                            QStringLiteral("Otro usuario está guardando una hoja de esta fecha; intente de nuevo."));
    // COUNT tells a date without sheets from one that has them, since MAX over no rows is NULL.
    const Recordset r =
        Consultar(QStringLiteral("SELECT COUNT(*) AS n, MAX(pagina) AS mayor FROM gastos WHERE fecha = ?"), {fecha(hoja.fecha)});
    // The next page follows the highest one, so after pages 1 and 3 comes 4 and the gap stays.
    // Only the first sheet of a date keeps the page it came with; hoja itself is not changed, so a
    // caller must read the row to learn its page.
    const int pagina = r.entero(QStringLiteral("n")) > 0 ? int(r.entero(QStringLiteral("mayor"))) + 1 : hoja.pagina;
    Ejecutar(insercion(QStringLiteral("gastos")), valoresHoja(hoja, pagina));
    return conexiones::ultimoId(QString::fromLatin1(conexiones::cnLocal)).toLongLong();
}

namespace {
qint64 escribir(qint64 id, const Hoja &hoja)
{
    QStringList asignaciones;
    for (const QString &c : columnasHoja())
        if (c != QLatin1String("pagina"))
            asignaciones << c + QStringLiteral(" = ?");
    QVariantList valores = valoresHoja(hoja, 0);
    // With 32 lines, positions 0 to 63 hold motives and amounts, 64 the date and 65 the page.
    // Removing any other position would shift the values against the columns named above. The id
    // goes last, for the WHERE.
    valores.removeAt(2 * kLineas + 1); // the page stays as it was stored
    valores << id;
    return Ejecutar(QStringLiteral("UPDATE gastos SET %1 WHERE id_gastos = ? LIMIT 1").arg(asignaciones.join(u',')), valores)
        .filasAfectadas();
}

// Amounts within half a cent count as equal: 10.00 matches 10.004 but not 10.01. The rate needs a
// much finer tolerance, and motives must match exactly. The page is not compared; escribir never
// writes it.
bool mismaHoja(const Hoja &a, const Hoja &b)
{
    const auto igual = [](double x, double y) { return std::abs(x - y) < 0.005; };
    for (std::size_t i = 0; i < std::size_t(kLineas); ++i)
        if (a.motivos[i] != b.motivos[i] || !igual(a.montos[i], b.montos[i]))
            return false;
    return a.fecha == b.fecha && igual(a.totalNacional, b.totalNacional) && igual(a.totalDivisa, b.totalDivisa)
        && std::abs(a.tasa - b.tasa) < 0.000001;
}
} // namespace

// With mostrada, the write goes ahead only if the stored sheet still equals it; otherwise
// RegistroCambiado is thrown before anything is written. Without it the sheet is overwritten
// unchecked. A result of 0 means no row was written, for instance because the sheet was deleted
// meanwhile.
qint64 actualizar(qint64 id, const Hoja &hoja, const std::optional<Hoja> &mostrada)
{
    std::optional<Transaccion> t;
    if (mostrada) {
        // the sheet as stored now, held until it is written
        t.emplace();
        // FOR UPDATE holds the row only as long as a transaction is open, so the transaction has
        // to start first. Otherwise another user could change the sheet between the comparison and
        // the update.
        const Recordset ahora = Consultar(QStringLiteral("SELECT * FROM gastos WHERE id_gastos = ? FOR UPDATE"), {id});
        if (ahora.eof())
            return 0;
        if (!mismaHoja(hojaDe(ahora), *mostrada))
            throw RegistroCambiado(kHojaCambiada.arg(autorDelCambio(QStringLiteral("gastos"), id, QStringLiteral("hoja"))));
    } else {
        t.emplace();
    }
    const qint64 filas = escribir(id, hoja);
    if (filas > 0)
        anotarCambio(QStringLiteral("gastos"), id, QStringLiteral("hoja"));
    if (t)
        t->confirmar();
    return filas;
}

qint64 borrar(qint64 id)
{
    return Ejecutar(QStringLiteral("DELETE FROM gastos WHERE id_gastos = ? LIMIT 1"), {id}).filasAfectadas();
}

Recordset leer(qint64 id) { return Consultar(QStringLiteral("SELECT * FROM gastos WHERE id_gastos = ?"), {id}); }

// Both ends are included: 2023-12-15 gives 2023-12-01 to 2023-12-31. The id settles the order of
// sheets that share a date.
Recordset delMes(const QDate &f)
{
    const QDate primero(f.year(), f.month(), 1);
    return Consultar(QStringLiteral("SELECT * FROM gastos WHERE fecha BETWEEN ? AND ? ORDER BY fecha, id_gastos"),
                     {fecha(primero), fecha(primero.addMonths(1).addDays(-1))});
}

// The text is looked for in the date alone, so 2024-03 finds the sheets of March 2024, while a
// motive or an amount finds nothing.
Recordset buscarPorTexto(const QString &texto)
{
    return Consultar(QStringLiteral("SELECT id_gastos, fecha, pagina, totalnacional, totaldolares FROM gastos "
                                    "WHERE fecha LIKE ? ORDER BY fecha DESC, id_gastos DESC"),
                     {PatronLike(texto)});
}

// prepararRango copies its rows from this result, so the columns it reads must stay in the SELECT.
// A desde later than hasta gives no rows.
Recordset buscarRango(const QDate &desde, const QDate &hasta)
{
    return Consultar(QStringLiteral("SELECT id_gastos, fecha, pagina, totalnacional, totaldolares, tasadeldia FROM gastos "
                                    "WHERE fecha BETWEEN ? AND ? ORDER BY fecha DESC, id_gastos DESC"),
                     {fecha(desde), fecha(hasta)});
}

// Rows of an earlier print would appear again without the DELETE. The caller holds the lock on the
// table, as imprimirRango does. The range's two dates are repeated in every row, so a range
// without sheets leaves no dates either.
void prepararRango(const QDate &desde, const QDate &hasta)
{
    EjecutarAux(QStringLiteral("DELETE FROM rpt_gastos"));
    for (Recordset r = buscarRango(desde, hasta); !r.eof(); r.MoveNext())
        EjecutarAux(QStringLiteral("INSERT INTO rpt_gastos (fecha, montomn, montodivisa, tasadeldia, fecha_inicio, fecha_final) "
                                   "VALUES (?,?,?,?,?,?)"),
                    {r.texto(QStringLiteral("fecha")).left(10), r.numero(QStringLiteral("totalnacional")),
                     r.numero(QStringLiteral("totaldolares")), r.numero(QStringLiteral("tasadeldia")), fecha(desde),
                     fecha(hasta)});
}

// Writes the sheet it is given and does not read gastos, so the sheet need not be stored. The
// caller holds the lock.
void prepararHoja(const Hoja &hoja)
{
    EjecutarAux(QStringLiteral("DELETE FROM rpt_gastosxdia"));
    EjecutarAux(insercion(kRptGastosDia), valoresHoja(hoja, hoja.pagina));
}

void imprimirRango(const QDate &desde, const QDate &hasta)
{
    BloqueoServidor bloqueo(kRptGastos);
    prepararRango(desde, hasta);
    mostrarReporte(kReporteRango);
}

// Opens the range report on an emptied table, so that rows from an earlier print do not show.
void imprimirRangoVacio()
{
    BloqueoServidor bloqueo(kRptGastos);
    EjecutarAux(QStringLiteral("DELETE FROM rpt_gastos"));
    mostrarReporte(kReporteRango);
}

// Its lock differs from the range report's, so the two kinds of print do not wait for each other.
void imprimirHoja(const Hoja &hoja)
{
    BloqueoServidor bloqueo(kRptGastosDia);
    prepararHoja(hoja);
    mostrarReporte(kReporteDia);
}
}

namespace gastos {
// Returns the box the key moves to, or nullopt when the key is not handled or the move would leave
// the sheet.
std::optional<Caja> destinoTecla(Caja c, int tecla)
{
    const int k = c.linea;
    // the line in the same row of the other half
    const int enfrente = k < kLineas / 2 ? k + kLineas / 2 : k - kLineas / 2;
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter goes from motive to amount, then to the next line's motive: motive 3, amount 3,
        // motive 4. After the last amount there is nowhere to go.
        if (!c.monto)
            return Caja{true, k};
        return k + 1 < kLineas ? std::optional<Caja>(Caja{false, k + 1}) : std::nullopt;
    // Right circles through one row of both halves. With 32 lines: motive 3, amount 3, motive 19,
    // amount 19, and back to motive 3. Left runs the same circle backwards.
    case Qt::Key_Right: return c.monto ? Caja{false, enfrente} : Caja{true, k};
    case Qt::Key_Left: return c.monto ? Caja{false, k} : Caja{true, enfrente};
    case Qt::Key_Backspace:
    case Qt::Key_Up: return k > 0 ? std::optional<Caja>(Caja{c.monto, k - 1}) : std::nullopt;
    case Qt::Key_Down: return k + 1 < kLineas ? std::optional<Caja>(Caja{c.monto, k + 1}) : std::nullopt;
    default: return std::nullopt;
    }
}
}
