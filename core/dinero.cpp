#include "core/dinero.h"
#include "core/codigos.h"
#include "core/numeros.h"

#include <QLocale>
#include <charconv>
#include <cmath>

namespace dinero {

QString SqlPorcentajeIvaVendido(const QString &v)
{
    // one sales-book row of the document: an invoice's row names it in nu_factura, a credit note's in
    // nu_nota_credito (its nu_factura is the invoice it returns); the number compared as the book's text
    const QString libro = QStringLiteral("(SELECT lv.alicuota FROM libro_ventas lv WHERE lv.id_tipo_transaccion = %1 "
                                         "AND lv.%2 = CAST(%3.nu_factura AS CHAR CHARACTER SET utf8) AND lv.fecha = %3.fecha "
                                         "ORDER BY lv.id DESC LIMIT 1)");
    return QStringLiteral("COALESCE(%1.por_iva, IF(%1.id_tpv = %2, %3, %4), ?)")
        .arg(v)
        .arg(codigos::documento::NotaCredito)
        .arg(libro.arg(codigos::transaccionLibro::NotaCredito).arg(QStringLiteral("nu_nota_credito"), v),
             libro.arg(codigos::transaccionLibro::Factura).arg(QStringLiteral("nu_factura"), v));
}

QString SqlFactorIvaVendido(const QString &v)
{
    return QStringLiteral("IF(%1, 1 + %2 / 100, 1)").arg(QLatin1String(kSqlGravado), SqlPorcentajeIvaVendido(v));
}

QString SqlEnCaja(const QString &p) { return QStringLiteral("(%1.monto + %1.igtf_divisa)").arg(p); }

QString SqlMontoVendido(const QString &v)
{
    return QStringLiteral("COALESCE(%1.total, %1.cantidad * %1.precio * %2)").arg(v, SqlFactorIvaVendido(v));
}

QString SqlDivisaVendida(const QString &v)
{
    return QStringLiteral("COALESCE(%1.totaldivisa, %1.cantidad * %1.montodivisa * %2)").arg(v, SqlFactorIvaVendido(v));
}

bool Gravado(const QString &exento) { return exento == QLatin1String("NO"); }

double FactorIva(bool gravado, double porcentajeIva) { return gravado ? 1.0 + porcentajeIva / 100.0 : 1.0; }

double Iva(double base, double porcentajeIva) { return base * porcentajeIva / 100.0; }

std::optional<double> ADivisa(double montoLocal, double tasa)
{
    if (!(tasa > 0))
        return std::nullopt;
    return montoLocal / tasa;
}

std::optional<double> ALocal(double montoDivisa, double tasa)
{
    if (!(tasa > 0))
        return std::nullopt;
    return montoDivisa * tasa;
}

namespace {
// A column's double stands for the decimal it was written as: 2.675 is kept as 2.67499999..., and
// 0.15 as 0.14999999.... Each figure is read back as the shortest decimal that gives the same double
// ("2.675", "0.15") and the arithmetic is done on those decimals in whole numbers, so a half cent is a
// half cent at any size and nothing is rounded but the result.
struct Decimal {
    __int128 mantisa = 0; // the value is mantisa / 10^escala
    int escala = 0;
};

std::optional<Decimal> decimal(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    char texto[400];
    const auto [fin, error] = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed);
    if (error != std::errc())
        return std::nullopt;
    Decimal d;
    bool negativo = false, fraccion = false;
    int cifras = 0;
    for (const char *c = texto; c != fin; ++c) {
        if (*c == '-') {
            negativo = true;
        } else if (*c == '.') {
            fraccion = true;
        } else {
            // more digits than 128 bits hold exactly: not a figure of money
            if (++cifras > 36)
                return std::nullopt;
            d.mantisa = d.mantisa * 10 + (*c - '0');
            if (fraccion)
                ++d.escala;
        }
    }
    if (negativo)
        d.mantisa = -d.mantisa;
    return d;
}

__int128 potencia10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// num / den in whole cents, half away from zero.
qint64 cociente(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * (r < 0 ? -r : r) >= den)
        q += num < 0 ? -1 : 1;
    return static_cast<qint64>(q);
}

// cents x factor / divisor, the factor read as its decimal; nullopt when it is no usable figure.
std::optional<qint64> multiplicar(qint64 centavos, double factor, __int128 divisor = 1)
{
    const std::optional<Decimal> f = decimal(factor);
    if (!f || f->escala > 20)
        return std::nullopt;
    return cociente(static_cast<__int128>(centavos) * f->mantisa, potencia10(f->escala) * divisor);
}

// What cannot be read as a decimal (infinite, or beyond any amount of money) is worked out in floating
// point and rounded half away from zero: never a figure the program stores.
qint64 aproximado(long double centavos) { return static_cast<qint64>(std::llround(centavos)); }
} // namespace

Monto Monto::Desde(double valor, Moneda moneda)
{
    return Centavos(multiplicar(100, valor).value_or(aproximado(static_cast<long double>(valor) * 100)), moneda);
}

Monto Monto::Por(double cantidad) const
{
    return Centavos(multiplicar(m_centavos, cantidad).value_or(aproximado(static_cast<long double>(m_centavos) * cantidad)),
                    m_moneda);
}

Monto Monto::Iva(double porcentaje) const
{
    return Centavos(
        multiplicar(m_centavos, porcentaje, 100).value_or(aproximado(static_cast<long double>(m_centavos) * porcentaje / 100)),
        m_moneda);
}

std::optional<Monto> Monto::Convertir(double tasa) const
{
    if (!(tasa > 0))
        return std::nullopt;
    if (m_moneda == Moneda::Divisa)
        return Centavos(multiplicar(m_centavos, tasa).value_or(aproximado(static_cast<long double>(m_centavos) * tasa)),
                        Moneda::Local);
    // local money over the rate: cents x 10^escala / mantisa
    const std::optional<Decimal> t = decimal(tasa);
    if (!t || t->escala > 20 || t->mantisa == 0)
        return Centavos(aproximado(static_cast<long double>(m_centavos) / tasa), Moneda::Divisa);
    return Centavos(cociente(static_cast<__int128>(m_centavos) * potencia10(t->escala), t->mantisa), Moneda::Divisa);
}

Monto Monto::ConvertirO0(double tasa) const
{
    return Convertir(tasa).value_or(Monto(m_moneda == Moneda::Local ? Moneda::Divisa : Moneda::Local));
}

QString Monto::Texto() const
{
    if (m_moneda == Moneda::Local)
        return QLocale().toCurrencyString(valor());
    const QString cifra = FormatoMonto(std::fabs(valor()), 2);
    return (m_centavos < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + cifra;
}

QVector<Monto> Repartir(const Monto &total, const QVector<double> &pesos)
{
    QVector<Monto> partes(pesos.size(), Monto(total.moneda()));
    if (pesos.isEmpty())
        return partes;
    // the weights in millionths, whole numbers: the shares are then worked out exactly
    QVector<__int128> w(pesos.size());
    __int128 suma = 0;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        w[i] = static_cast<__int128>(std::llround(std::fabs(pesos.at(i)) * 1e6));
        suma += w.at(i);
    }
    if (suma == 0) {
        partes[0] = total;
        return partes;
    }
    const __int128 entero = total.centavos() < 0 ? -static_cast<__int128>(total.centavos()) : total.centavos();
    QVector<__int128> resto(pesos.size());
    __int128 dados = 0;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        const __int128 piso = entero * w.at(i) / suma;
        resto[i] = entero * w.at(i) % suma;
        partes[i] = Monto::Centavos(static_cast<qint64>(piso), total.moneda());
        dados += piso;
    }
    for (__int128 falta = entero - dados; falta > 0; --falta) {
        qsizetype mayor = 0;
        for (qsizetype i = 1; i < resto.size(); ++i)
            if (resto.at(i) > resto.at(mayor))
                mayor = i;
        partes[mayor] = partes.at(mayor) + Monto::Centavos(1, total.moneda());
        resto[mayor] = -1;
    }
    if (total.centavos() < 0)
        for (Monto &m : partes)
            m = -m;
    return partes;
}
} // namespace dinero
