#include "core/numeros.h"
#include "core/redondeo_sql.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The program's marks: its decimal mark and, when it is a single character, its grouping mark.
struct Marcas {
    QChar decimal;
    QChar grupo;
};

Marcas marcas()
{
    const QLocale l;
    Marcas m;
    m.decimal = l.decimalPoint().size() == 1 ? l.decimalPoint().at(0) : QChar(u'.');
    if (l.groupSeparator().size() == 1 && l.groupSeparator().at(0) != m.decimal)
        m.grupo = l.groupSeparator().at(0);
    return m;
}

bool esSigno(QChar c, bool *negativo)
{
    if (c == u'-' || c == QChar(0x2212)) {
        *negativo = true;
        return true;
    }
    if (c == u'+') {
        *negativo = false;
        return true;
    }
    return false;
}

bool soloDigitos(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "1.234.567": a first group of one to three digits, then groups of exactly three.
bool gruposValidos(QStringView entera, QChar grupo)
{
    const auto partes = entera.split(grupo);
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QStringView p = partes.at(i);
        if (!soloDigitos(p))
            return false;
        if (i == 0 ? (p.isEmpty() || p.size() > 3) : p.size() != 3)
            return false;
    }
    return true;
}

enum class Lectura { Numero, NoEsNumero, Enorme };

// Reads digits and marks without a sign. Anything but digits and the two marks is no number.
// `cifras` gets the decimals the text carries, trailing zeros left out.
Lectura leerCuerpo(QStringView cuerpo, const Marcas &m, double *valor, qsizetype *cifras = nullptr)
{
    bool hayDigito = false;
    qsizetype decimales = 0, grupos = 0;
    for (QChar c : cuerpo) {
        if (c >= u'0' && c <= u'9')
            hayDigito = true;
        else if (c == m.decimal)
            ++decimales;
        else if (!m.grupo.isNull() && c == m.grupo)
            ++grupos;
        else
            return Lectura::NoEsNumero;
    }
    if (!hayDigito || decimales > 1)
        return Lectura::NoEsNumero;

    QStringView entera = cuerpo, fraccion;
    if (decimales == 1) {
        const qsizetype p = cuerpo.indexOf(m.decimal);
        entera = cuerpo.left(p);
        fraccion = cuerpo.mid(p + 1);
        if (!soloDigitos(fraccion) || (grupos > 0 && !gruposValidos(entera, m.grupo)))
            return Lectura::NoEsNumero;
    } else if (grupos == 1 && cuerpo.size() - cuerpo.indexOf(m.grupo) - 1 != 3) {
        // a lone grouping mark not followed by three digits can only be meant as the decimal mark
        const qsizetype p = cuerpo.indexOf(m.grupo);
        entera = cuerpo.left(p);
        fraccion = cuerpo.mid(p + 1);
    } else if (grupos > 0 && !gruposValidos(entera, m.grupo)) {
        return Lectura::NoEsNumero;
    }

    QString c;
    c.reserve(cuerpo.size() + 2);
    for (QChar x : entera)
        if (x != m.grupo)
            c.append(x);
    if (c.isEmpty())
        c = QStringLiteral("0");
    if (!fraccion.isEmpty())
        c += u'.' + fraccion.toString();
    bool ok = false;
    const double v = c.toDouble(&ok); // only digits and one point: the C reading is exact enough
    if (!ok || !std::isfinite(v))
        return Lectura::Enorme;
    *valor = v;
    if (cifras) {
        while (!fraccion.isEmpty() && fraccion.back() == u'0')
            fraccion.chop(1);
        *cifras = fraccion.size();
    }
    return Lectura::Numero;
}

QString limite(double v, bool entero) { return FormatoMonto(v, entero ? 0 : 2); }
} // namespace

NumeroTecleado LeerTecleado(const QString &texto, RangoNumero rango)
{
    NumeroTecleado r;
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        r.vacio = true;
        if (rango.minimo > 0 || rango.maximo < 0)
            r.fallo = FalloNumero::FueraDeRango;
        else if (rango.sinCero)
            r.fallo = FalloNumero::Cero;
        return r;
    }
    bool negativo = false;
    const qsizetype inicio = esSigno(t.at(0), &negativo) ? 1 : 0;
    double v = 0;
    qsizetype cifras = 0;
    switch (leerCuerpo(QStringView(t).mid(inicio), marcas(), &v, &cifras)) {
    case Lectura::NoEsNumero: r.fallo = FalloNumero::NoEsNumero; return r;
    case Lectura::Enorme: r.fallo = negativo && rango.minimo >= 0 ? FalloNumero::Negativo : FalloNumero::FueraDeRango; return r;
    case Lectura::Numero: break;
    }
    if (negativo && v != 0)
        v = -v;
    if (v < rango.minimo)
        r.fallo = v < 0 && rango.minimo >= 0 ? FalloNumero::Negativo : FalloNumero::FueraDeRango;
    else if (v > rango.maximo)
        r.fallo = FalloNumero::FueraDeRango;
    else if (rango.entero && v != std::trunc(v))
        r.fallo = FalloNumero::NoEsEntero;
    else if (rango.sinCero && v == 0)
        r.fallo = FalloNumero::Cero;
    else if (rango.decimales >= 0 && cifras > rango.decimales)
        r.fallo = FalloNumero::Decimales;
    else
        r.valor = v;
    return r;
}

QString MensajeNumero(const NumeroTecleado &leido, const QString &caja, RangoNumero rango)
{
    switch (leido.fallo) {
    case FalloNumero::Ninguno: return {};
    case FalloNumero::NoEsNumero:
        return QStringLiteral("El valor escrito en «%1» no es un número válido. Escriba solo cifras, con la coma "
                              "como separador decimal (por ejemplo %2).")
            .arg(caja, FormatoMonto(1500.25));
    case FalloNumero::Negativo: return QStringLiteral("El valor de «%1» no puede ser negativo.").arg(caja);
    case FalloNumero::FueraDeRango:
        return QStringLiteral("El valor de «%1» está fuera del rango permitido (de %2 a %3).")
            .arg(caja, limite(rango.minimo, rango.entero), limite(rango.maximo, rango.entero));
    case FalloNumero::NoEsEntero: return QStringLiteral("El valor de «%1» debe ser un número entero.").arg(caja);
    case FalloNumero::Cero: return QStringLiteral("El valor de «%1» debe ser mayor que cero.").arg(caja);
    case FalloNumero::Decimales:
        return QStringLiteral("El valor de «%1» admite a lo sumo %2 decimales.").arg(caja).arg(rango.decimales);
    }
    return {};
}

double LeerNumero(const QString &texto)
{
    // blanks anywhere are ignored, then the longest start of the text that reads as a number
    QString t;
    t.reserve(texto.size());
    for (QChar c : texto)
        if (!c.isSpace())
            t.append(c);
    bool negativo = false;
    const qsizetype inicio = !t.isEmpty() && esSigno(t.at(0), &negativo) ? 1 : 0;
    const Marcas m = marcas();
    qsizetype fin = inicio;
    while (fin < t.size() && (t.at(fin).isDigit() || t.at(fin) == m.decimal || (!m.grupo.isNull() && t.at(fin) == m.grupo)))
        ++fin;
    for (qsizetype largo = fin - inicio; largo > 0; --largo) {
        double v = 0;
        if (leerCuerpo(QStringView(t).mid(inicio, largo), m, &v) == Lectura::Numero)
            return negativo ? -v : v;
    }
    return 0.0;
}

std::optional<double> LeerNumeroEstricto(const QString &texto)
{
    const NumeroTecleado n = LeerTecleado(texto);
    if (!n.ok() || n.vacio)
        return std::nullopt;
    return n.valor;
}

qint64 LeerEntero(const QString &texto) { return qint64(std::trunc(LeerNumero(texto))); }

QString FormatoMonto(double valor, int decimales) { return QLocale().toString(Redondear(valor, decimales), 'f', decimales); }

QString FormatoNumero(double valor, int decimales)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = l.toString(Redondear(valor, decimales), 'f', decimales);
    if (s.contains(l.decimalPoint())) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(l.decimalPoint()))
            s.chop(l.decimalPoint().size());
    }
    return s;
}

double Redondear(double valor, int decimales)
{
    const double f = std::pow(10.0, decimales);
    // 2.675 is stored as 2.67499999...; a nudge of a few units in the last place of the scaled value
    // rounds it as people expect without moving any amount that is really below the half
    const double x = valor * f;
    const double nudge = std::max(std::fabs(x), 1.0) * 1e-14;
    return std::round(x + (x >= 0 ? nudge : -nudge)) / f;
}

QString SqlCentimos(const QString &expresion) { return QStringLiteral(TQ_SQL_CENTIMOS("%1")).arg(expresion); }

double RedondearPar(double valor, int decimales)
{
    const double f = std::pow(10.0, decimales);
    const double x = valor * f;
    const double piso = std::floor(x);
    // 2.675 is stored as 2.67499999...: a half within the last bits of the double is a half. The margin
    // is a few units in the last place of the scaled value and no more: a wider one (a fixed share of the
    // value) reaches the next cent once amounts run into the millions, and an odd cent there would be
    // taken for a half and pushed to the even one.
    const double margen = 16 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(x));
    if (std::fabs(x - piso - 0.5) <= margen)
        return (std::fmod(piso, 2.0) == 0 ? piso : piso + 1) / f;
    return std::round(x) / f;
}

QString TextoNumero(double valor)
{
    if (valor == 0 || !std::isfinite(valor))
        return QStringLiteral("0");
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    const int exponente = int(std::floor(std::log10(std::fabs(valor))));
    const int decimales = std::clamp(14 - exponente, 0, 15);
    QString s = l.toString(valor, 'f', decimales);
    if (s.contains(l.decimalPoint())) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(l.decimalPoint()))
            s.chop(l.decimalPoint().size());
    }
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}
