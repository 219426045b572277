/*
 * Turns the text of one printer command into a typed value, or nullopt when it is unknown or
 * malformed. Control characters are refused first; then come the commands matched whole, those
 * told apart by their first character, and last those with a two- or three-character prefix. Small
 * helpers check width and digits before a field is converted. No state is kept between calls, so
 * the order in which commands arrive is not checked here.
 */
#include "platform/fiscal/comando_fiscal.h"

#include <QRegularExpression>

namespace fiscal {

namespace {

// Accepts ASCII digits only, so signs, spaces and other scripts' digits fail. Empty text fails
// too, which is what refuses an "iF*" without a number.
bool soloDigitos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

std::optional<qint64> numero(QStringView texto, qsizetype ancho)
{
    // The exact width also catches a command that is cut short, since mid() past the end gives a
    // shorter view. The widest field read here has 12 digits, well inside qint64.
    if (texto.size() != ancho || !soloDigitos(texto))
        return std::nullopt;
    return texto.toLongLong();
}

// Two-digit years are this century's: the printer was made in it.
QDate fechaCorta(int dia, int mes, int anio) { return QDate(anio < 100 ? 2000 + anio : anio, mes, dia); }

std::optional<QDate> fechaDDMMYY(QStringView texto)
{
    if (texto.size() != 6 || !soloDigitos(texto))
        return std::nullopt;
    // QDate does the calendar check: "290224" is 29 February 2024, while "290223" gives nullopt.
    const QDate f = fechaCorta(texto.mid(0, 2).toInt(), texto.mid(2, 2).toInt(), texto.mid(4, 2).toInt());
    return f.isValid() ? std::optional(f) : std::nullopt;
}

// "0" + YYMMDD, the form the audit memory takes its dates in.
std::optional<QDate> fechaAuditoria(QStringView texto)
{
    if (texto.size() != 7 || texto.front() != u'0' || !soloDigitos(texto))
        return std::nullopt;
    // The parts run year, month, day after the leading zero: "0240131" is 31 January 2024.
    const QDate f = fechaCorta(texto.mid(5, 2).toInt(), texto.mid(3, 2).toInt(), texto.mid(1, 2).toInt());
    return f.isValid() ? std::optional(f) : std::nullopt;
}

// The credit note's date comes in the short date form of the sending machine: day first,
// "/", "-" or "." between the parts, a year of two or four digits.
bool fechaLibre(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral(R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})$)"));
    const auto m = forma.match(texto.trimmed());
    return m.hasMatch() && fechaCorta(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid();
}

bool codigoPago(int codigo) { return codigo >= kPrimerCodigoPago && codigo <= kUltimoCodigoPago; }

std::optional<ComandoFiscal> encabezado(const QString &t)
{
    if (t.size() >= 3 && t[1] == u'0' && t[2] >= u'1' && t[2] <= u'5')
        return EncabezadoFactura{t[2].digitValue(), t.mid(3)};
    if (t.size() < 3 || t[2] != u'*' || !QStringLiteral("RSFID").contains(t[1]))
        return std::nullopt;
    EncabezadoNotaCredito e{t[1], t.mid(3)};
    // The invoice number is stored trimmed and as text, so "iF* 0012 " keeps "0012" with its
    // zeros. A date is only checked, and is kept as it was sent.
    if (e.campo == u'F') {
        e.texto = e.texto.trimmed();
        if (!soloDigitos(e.texto))
            return std::nullopt;
    }
    if (e.campo == u'D' && !fechaLibre(e.texto))
        return std::nullopt;
    return e;
}

std::optional<ComandoFiscal> linea(const QString &t, bool notaCredito, bool gravada, qsizetype marca)
{
    // marca is the length of the marker before the price: 1 for " " and "!", 2 for "d0" and "d1".
    // "!" + "0000001250" + "00002000" + "CAFE" is a taxed line at 12.50, quantity 2. A zero price
    // passes, a zero quantity does not.
    const auto precio = numero(QStringView(t).mid(marca, 10), 10);
    const auto cantidad = numero(QStringView(t).mid(marca + 10, 8), 8);
    if (!precio || !cantidad || *cantidad == 0)
        return std::nullopt;
    return LineaVenta{notaCredito, gravada, *precio, *cantidad, t.mid(marca + 18)};
}

}

std::optional<ComandoFiscal> interpretarComando(const QString &t)
{
    if (t.isEmpty())
        return std::nullopt;
    // A control character would break the printed line; the sender is to strip them.
    for (QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;

    const QStringView v(t);
    // These four are compared whole, so "I0X" followed by anything else is not a report.
    if (t == u"3")
        return Subtotal{};
    if (t == u"E")
        return EstadoAuditoria{};
    if (t == u"I0X")
        return ReporteX{};
    if (t == u"I0Z")
        return ReporteZ{};

    // front() relies on the empty text having been refused above. Each case returns, so only other
    // first letters reach the prefix tests below.
    switch (t.front().unicode()) {
    case u'i': return encabezado(t);
    case u' ': return linea(t, false, false, 1);
    case u'!': return linea(t, false, true, 1);
    case u'd':
        if (t.size() >= 2 && (t[1] == u'0' || t[1] == u'1'))
            return linea(t, true, t[1] == u'1', 2);
        return std::nullopt;
    case u'1':
        if (const auto c = numero(v.mid(1), 2)) {
            // 99 lies outside the payment codes and is tested first: "199" closes, "101" pays with
            // code 1, "125" is refused.
            if (*c == 99)
                return CierreDocumento{};
            if (codigoPago(int(*c)))
                return PagoDirecto{int(*c)};
        }
        return std::nullopt;
    case u'2': {
        const auto c = numero(v.mid(1, 2), 2);
        const auto monto = numero(v.mid(3), 12);
        // "201" + "000000001250" pays 12.50 with code 1; an amount of zero is refused.
        if (c && monto && codigoPago(int(*c)) && *monto > 0)
            return PagoParcial{int(*c), *monto};
        return std::nullopt;
    }
    case u'8':
        if (t.startsWith(u"800"))
            return LineaNoFiscal{t.mid(3), false};
        if (t.startsWith(u"810"))
            return LineaNoFiscal{t.mid(3), true};
        return std::nullopt;
    }

    if (t.size() < 3)
        return std::nullopt;
    const QStringView nombre = v.left(3);
    const QStringView resto = v.mid(3);
    if (nombre == u"I2A" || nombre == u"U2A") {
        const auto desde = fechaDDMMYY(resto.left(6));
        // mid(6) takes all that remains, so the six-character check inside fechaDDMMYY also
        // refuses trailing text. "I2A010124310124" covers 1 to 31 January 2024.
        const auto hasta = fechaDDMMYY(resto.mid(6));
        if (desde && hasta && *desde <= *hasta)
            return MemoriaPorFecha{*desde, *hasta, nombre.front() == u'U'};
        return std::nullopt;
    }
    if (nombre == u"I3A" || nombre == u"U3A") {
        // The length is tested first so that both halves are exactly six digits, which fit an int.
        // Equal ends are allowed and select a single number.
        const auto desde = resto.size() == 12 ? numero(resto.left(6), 6) : std::nullopt;
        const auto hasta = resto.size() == 12 ? numero(resto.mid(6), 6) : std::nullopt;
        if (desde && hasta && *desde <= *hasta)
            return MemoriaPorNumero{int(*desde), int(*hasta), nombre.front() == u'U'};
        return std::nullopt;
    }
    const QStringView auditoria = v.left(2);
    const QStringView rango = v.mid(2);
    // "Rf" and "RF" differ only in case, and the case decides whether the range holds dates or
    // invoice numbers.
    if (auditoria == u"Rf") {
        const auto desde = rango.size() == 14 ? fechaAuditoria(rango.left(7)) : std::nullopt;
        const auto hasta = rango.size() == 14 ? fechaAuditoria(rango.mid(7)) : std::nullopt;
        if (desde && hasta && *desde <= *hasta)
            return AuditoriaPorFecha{*desde, *hasta};
        return std::nullopt;
    }
    if (auditoria == u"RF") {
        const auto desde = rango.size() == 14 ? numero(rango.left(7), 7) : std::nullopt;
        const auto hasta = rango.size() == 14 ? numero(rango.mid(7), 7) : std::nullopt;
        if (desde && hasta && *desde <= *hasta)
            return AuditoriaPorNumero{*desde, *hasta};
        return std::nullopt;
    }
    return std::nullopt;
}

}
