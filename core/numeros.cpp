#include "core/numeros.h"

#include <QLocale>
#include <cmath>

namespace {
// Takes the leading run of digits, separators and a sign, and reads it by the rules above.
// fin receives the index just past the run (in the blank-free text).
std::optional<double> leer(const QString &entrada, bool estricto)
{
    QString t;
    t.reserve(entrada.size());
    for (QChar c : entrada)
        if (!c.isSpace())
            t.append(c);
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negativo = t[i] == u'-';
        ++i;
    }
    const int inicio = i;
    while (i < t.size() && (t[i].isDigit() || t[i] == u'.' || t[i] == u','))
        ++i;
    QString run = t.mid(inicio, i - inicio);
    if (estricto && i != t.size())
        return std::nullopt;
    // drop trailing separators ("12." is 12)
    while (!run.isEmpty() && (run.back() == u'.' || run.back() == u','))
        run.chop(1);
    bool hayDigito = false;
    for (QChar c : run)
        if (c.isDigit())
            hayDigito = true;
    if (!hayDigito)
        return estricto ? std::nullopt : std::optional<double>(0.0);

    const int puntos = run.count(u'.');
    const int comas = run.count(u',');
    QChar decimal;
    if (puntos && comas)
        decimal = run.lastIndexOf(u'.') > run.lastIndexOf(u',') ? u'.' : u',';
    else if (puntos == 1)
        decimal = u'.';
    else if (comas == 1)
        decimal = u',';
    // several of one mark and none of the other: grouping only ("1.234.567")
    QString limpio;
    limpio.reserve(run.size());
    for (QChar c : run) {
        if (c.isDigit())
            limpio.append(c);
        else if (c == decimal)
            limpio.append(u'.');
    }
    // a number like ".5" or a decimal mark left alone at the front
    if (limpio.startsWith(u'.'))
        limpio.prepend(u'0');
    bool ok = false;
    double v = limpio.toDouble(&ok);
    if (!ok)
        return estricto ? std::nullopt : std::optional<double>(0.0);
    return negativo ? -v : v;
}
}

double LeerNumero(const QString &texto)
{
    return leer(texto, false).value_or(0.0);
}

std::optional<double> LeerNumeroEstricto(const QString &texto)
{
    return leer(texto, true);
}

qint64 LeerEntero(const QString &texto)
{
    return qint64(std::trunc(LeerNumero(texto)));
}

QString FormatoMonto(double valor, int decimales)
{
    return QLocale().toString(Redondear(valor, decimales), 'f', decimales);
}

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

double RedondearPar(double valor, int decimales)
{
    const double f = std::pow(10.0, decimales);
    const double x = valor * f;
    const double piso = std::floor(x);
    // 2.675 is stored as 2.67499999...: a half within the last bits of the double is a half
    const double margen = 1e-9 * std::max(1.0, std::fabs(x));
    if (std::fabs(x - piso - 0.5) <= margen)
        return (std::fmod(piso, 2.0) == 0 ? piso : piso + 1) / f;
    return std::round(x) / f;
}
