#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>
#include <compare>
#include <optional>
#include <stdexcept>

// The money rules every document and summary shares: which lines carry IVA, the IVA of an amount, and
// how an amount crosses between the local currency and the foreign one. The fiscal printer, the cash
// closing, the catalogue's price calculator and the documents all read them from here, so a line is
// never taxed on one of them and exempt on another.
namespace dinero {

// A line carries IVA only when its product's `exento` is exactly "NO": the column's default (empty),
// "SI", "no" and anything else are exempt.
bool Gravado(const QString &exento);
// The same test in SQL for a productos row named p.
inline constexpr const char *kSqlGravado = "p.exento = BINARY 'NO'";

// The IVA percentage a sold line (a ventas row named `v`) was sold at, as SQL: the document's rate the
// line stores; on a line stored before lines carried it, the rate of its document's row in the sales
// book (an invoice's by its number and day, a credit note's by its own); else the value bound to its one
// `?`, the configured percentage, which is all that is known of such a line. What was sold is never
// restated by a later change of the rate.
QString SqlPorcentajeIvaVendido(const QString &v = QStringLiteral("v"));
// The factor of that line's amounts: 1 + its percentage / 100 where its product (productos p) is taxed,
// 1 otherwise (a line whose product is gone counts as exempt). One `?`, as above.
QString SqlFactorIvaVendido(const QString &v = QStringLiteral("v"));

// A sold line's amount with IVA as its document stored it (ventas.total, local money; ventas.totaldivisa,
// foreign currency): its share of the document's own total, so a summary's line adds up to its
// documents. On a line stored before lines carried it, its net amount times SqlFactorIvaVendido, all
// that is known of it (the same one `?`). Needs productos p joined to the line.
QString SqlMontoVendido(const QString &v = QStringLiteral("v"));
QString SqlDivisaVendida(const QString &v = QStringLiteral("v"));

// What a payment row (pagos, named `p`) put in the drawer, in its mode's currency: what it paid of its
// document and the money kept for the IGTF it paid.
QString SqlEnCaja(const QString &p = QStringLiteral("p"));

// 1 + p/100 for a taxed line, 1 for an exempt one. The percentage is carried as stored (12.5 stays 12.5).
double FactorIva(bool gravado, double porcentajeIva);
// The IVA of a taxed amount, unrounded.
double Iva(double base, double porcentajeIva);

// Local money per unit of foreign currency. A rate that is missing, 0 or negative converts nothing:
// a caption shows the other currency empty, a stored column gets 0.
std::optional<double> ADivisa(double montoLocal, double tasa);
std::optional<double> ALocal(double montoDivisa, double tasa);

// How a column of amounts names its currency: the local one, the foreign one, and the catalogue's, whose
// prices and costs are kept in foreign currency when configuracion.modo_venta is 1.
inline const QString kMonedaLocal = QStringLiteral("Bs.");
inline const QString kMonedaDivisa = QStringLiteral("$");
inline QString MonedaCatalogo(int modoVenta) { return modoVenta == 1 ? kMonedaDivisa : kMonedaLocal; }

// The currency an amount is counted in.
enum class Moneda : quint8 { Local, Divisa };

// Two amounts of different currencies were added or compared: a fault of the program, never of the
// data, since the amounts of one column are all of one currency.
class MonedasDistintas : public std::logic_error
{
public:
    MonedasDistintas() : std::logic_error("se mezclaron montos de monedas distintas") {}
};

// An amount of money: whole cents of one currency. Every figure the program keeps, stores and shows is
// one of these; conversion, IVA and a price times a quantity are its operations, and each rounds its
// result once, to cents, by the program's rule (half away from zero, as Centimos). Sums and differences
// are exact. Amounts of the two currencies never add up: a column holds one currency.
// `double` only where a driver hands a column over (desde) or takes one (valor).
class [[nodiscard]] Monto
{
public:
    constexpr Monto() = default;
    constexpr explicit Monto(Moneda moneda) : m_moneda(moneda) {}

    static constexpr Monto Centavos(qint64 centavos, Moneda moneda = Moneda::Local)
    {
        Monto m(moneda);
        m.m_centavos = centavos;
        return m;
    }
    // A figure as a column or a typed box gives it, taken to cents by the rule.
    static Monto Desde(double valor, Moneda moneda = Moneda::Local);

    constexpr qint64 centavos() const { return m_centavos; }
    constexpr Moneda moneda() const { return m_moneda; }
    // For the column it is stored in: the nearest double to its cents.
    double valor() const { return double(m_centavos) / 100.0; }
    constexpr bool esCero() const { return m_centavos == 0; }

    Monto operator+(const Monto &o) const { return Centavos(m_centavos + mismaMoneda(o).m_centavos, m_moneda); }
    Monto operator-(const Monto &o) const { return Centavos(m_centavos - mismaMoneda(o).m_centavos, m_moneda); }
    constexpr Monto operator-() const { return Centavos(-m_centavos, m_moneda); }
    Monto &operator+=(const Monto &o) { return *this = *this + o; }
    Monto &operator-=(const Monto &o) { return *this = *this - o; }
    bool operator==(const Monto &o) const { return m_centavos == mismaMoneda(o).m_centavos; }
    std::strong_ordering operator<=>(const Monto &o) const { return m_centavos <=> mismaMoneda(o).m_centavos; }

    // This amount (a unit price) times a quantity.
    Monto Por(double cantidad) const;
    // The IVA of this amount at `porcentaje` (12.5 stays 12.5).
    Monto Iva(double porcentaje) const;
    // This amount with its IVA where the line carries it.
    Monto ConIva(bool gravado, double porcentaje) const { return gravado ? *this + Iva(porcentaje) : *this; }
    // This amount in the other currency at `tasa`, local money per unit of foreign currency; nullopt when
    // the rate is missing, 0 or negative.
    std::optional<Monto> Convertir(double tasa) const;
    // Convertir, or 0 of the other currency without a rate: what a stored column takes then.
    Monto ConvertirO0(double tasa) const;

    // Local "Bs.S1.234,50" (the regional currency format), foreign "$1.234,50".
    QString Texto() const;

private:
    const Monto &mismaMoneda(const Monto &o) const
    {
        if (o.m_moneda != m_moneda)
            throw MonedasDistintas();
        return o;
    }

    qint64 m_centavos = 0;
    Moneda m_moneda = Moneda::Local;
};

// `total` shared among parts in proportion to `pesos` (all of one sign), each in whole cents, adding up
// to `total` to the cent: the cents left over by the shares go to the parts whose shares lost most
// (the earlier on a tie). All weights 0: the first part takes it all.
QVector<Monto> Repartir(const Monto &total, const QVector<double> &pesos);

inline Monto Local(double valor) { return Monto::Desde(valor, Moneda::Local); }
inline Monto Divisa(double valor) { return Monto::Desde(valor, Moneda::Divisa); }

// Said when a document that converts money finds no usable rate.
inline const QString kTasaInvalida = QStringLiteral("La tasa de cambio debe ser mayor a cero");
} // namespace dinero
