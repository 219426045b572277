/*
 * Writes the printer's state as the lines of the "S1" report and reads such lines back into a
 * ReporteEstado. The writer takes document names and amounts from rollo, and the reader expects
 * the same forms, so both sides must change together. Lines are read in whatever order they come.
 * A bad value in a field that decisions rest on, or the lack of such a field, turns the whole
 * result into nullopt, while the other fields fall back to 0.
 */
#include "platform/fiscal/reporte_estado.h"

#include "platform/fiscal/rollo_fiscal.h"

#include <QRegularExpression>

namespace fiscal {

namespace {

const QString kNinguno = QStringLiteral("NINGUNO");

// Compares with the name rollo prints for each kind, so the names are kept in one place. A kind
// added to TipoDocumento must be added to this list too, or its reports are refused.
std::optional<TipoDocumento> tipoDeNombre(const QString &nombre)
{
    for (TipoDocumento t : {TipoDocumento::Factura, TipoDocumento::NotaCredito, TipoDocumento::NoFiscal})
        if (rollo::nombreDocumento(t) == nombre)
            return t;
    return std::nullopt;
}

// "1.234,56" as cents
std::optional<qint64> centimos(QString texto)
{
    // The dots and both decimals are compulsory, so taking out the separators leaves cents:
    // "1.234,56" becomes 123456 and "-0,05" becomes -5, while "1234,56" is refused.
    static const QRegularExpression forma(QStringLiteral(R"(^-?\d{1,3}(\.\d{3})*,\d{2}$)"));
    texto = texto.trimmed();
    if (!forma.match(texto).hasMatch())
        return std::nullopt;
    texto.remove(u'.').remove(u',');
    bool ok = false;
    const qint64 c = texto.toLongLong(&ok);
    return ok ? std::optional(c) : std::nullopt;
}

// Refuses a negative number as well as text that is no number; the caller decides whether that
// spoils the report or counts as 0.
std::optional<qint64> entero(const QString &texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return ok && v >= 0 ? std::optional(v) : std::nullopt;
}

// "FACTURA 12" and the rest after the number
bool documento(const QString &texto, TipoDocumento &tipo, qint64 &numero, QString &resto)
{
    // The name is matched as short as it can be, so the first number after it is the document's:
    // "FACTURA 11 CERRADO LINEAS 3" splits into FACTURA, 11 and "CERRADO LINEAS 3". A greedy match
    // would take the 3 as the number.
    static const QRegularExpression forma(QStringLiteral(R"(^(.+?) (\d+)(?: (.*))?$)"));
    const auto m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return false;
    const auto t = tipoDeNombre(m.captured(1));
    if (!t)
        return false;
    tipo = *t;
    numero = m.captured(2).toLongLong();
    resto = m.captured(3);
    return true;
}

}

QStringList lineasReporteEstado(std::int32_t status, const EstadoFiscal &e)
{
    QStringList r{QStringLiteral("STATUS %1").arg(status),
                  QStringLiteral("ULTIMA FACTURA %1").arg(e.ultimaFactura),
                  QStringLiteral("ULTIMA NOTA DE CREDITO %1").arg(e.ultimaNotaCredito),
                  QStringLiteral("ULTIMO DOCUMENTO NO FISCAL %1").arg(e.ultimoNoFiscal),
                  QStringLiteral("ULTIMO Z %1").arg(e.ultimoZ),
                  QStringLiteral("FACTURAS DEL DIA %1 TOTAL %2")
                      .arg(e.diarios.facturas.cantidad)
                      .arg(rollo::monto(e.diarios.facturas.total())),
                  QStringLiteral("NOTAS DE CREDITO DEL DIA %1 TOTAL %2")
                      .arg(e.diarios.notasCredito.cantidad)
                      .arg(rollo::monto(e.diarios.notasCredito.total()))};
    const Documento *d = e.documento ? &*e.documento : nullptr;
    // With no document open these fields still go out, as NINGUNO, 0 and 0,00, because
    // leerReporteEstado insists on DOCUMENTO ABIERTO, LINEAS and PAGADO.
    r << QStringLiteral("DOCUMENTO ABIERTO ")
            + (d ? rollo::nombreDocumento(d->tipo) + u' ' + QString::number(d->numero) : kNinguno)
      << QStringLiteral("LINEAS %1").arg(d ? d->lineas.size() : 0) << QStringLiteral("TOTAL ") + rollo::monto(d ? d->total() : 0)
      << QStringLiteral("PAGADO ") + rollo::monto(d ? d->pagado() : 0)
      << QStringLiteral("DOCUMENTO ANTERIOR ")
            + (e.anterior ? rollo::nombreDocumento(e.anterior->tipo) + u' ' + QString::number(e.anterior->numero)
                       + (e.anterior->anulado ? QStringLiteral(" ANULADO") : QStringLiteral(" CERRADO"))
                       + QStringLiteral(" LINEAS %1").arg(e.anterior->lineas)
                          : kNinguno);
    return r;
}

std::optional<ReporteEstado> leerReporteEstado(const QStringList &lineas)
{
    ReporteEstado r;
    // the fields a decision rests on; the others are read when there
    bool status = false, abierto = false, lineasLeidas = false, pagado = false, anterior = false;
    // The name must open the line and have a blank after it, so the TOTAL inside "FACTURAS DEL DIA
    // 9 TOTAL 1.234,56" is not taken for the TOTAL field.
    const auto campo = [](const QString &linea, const char *nombre, QString &valor) {
        const QString n = QLatin1String(nombre) + u' ';
        if (!linea.startsWith(n))
            return false;
        valor = linea.mid(n.size());
        return true;
    };
    for (const QString &l : lineas) {
        QString v;
        if (campo(l, "STATUS", v)) {
            const auto n = entero(v);
            if (!n)
                return std::nullopt;
            r.status = std::int32_t(*n);
            status = true;
        } else if (campo(l, "ULTIMA FACTURA", v)) {
            r.ultimaFactura = entero(v).value_or(0);
        } else if (campo(l, "ULTIMA NOTA DE CREDITO", v)) {
            r.ultimaNotaCredito = entero(v).value_or(0);
        } else if (campo(l, "ULTIMO DOCUMENTO NO FISCAL", v)) {
            r.ultimoNoFiscal = entero(v).value_or(0);
        } else if (campo(l, "ULTIMO Z", v)) {
            const auto n = entero(v);
            if (!n)
                return std::nullopt;
            r.ultimoZ = int(*n);
        } else if (campo(l, "FACTURAS DEL DIA", v)) {
            // Only the word before the first blank is read: "9 TOTAL 1.234,56" gives 9, and the
            // day's total is dropped.
            r.facturasDelDia = entero(v.section(u' ', 0, 0)).value_or(0);
        } else if (campo(l, "NOTAS DE CREDITO DEL DIA", v)) {
            r.notasCreditoDelDia = entero(v.section(u' ', 0, 0)).value_or(0);
        } else if (campo(l, "DOCUMENTO ABIERTO", v)) {
            if (v != kNinguno) {
                TipoDocumento t;
                qint64 n = 0;
                QString resto;
                // An open document has nothing after its number, so "FACTURA 12 CERRADO" is
                // refused here.
                if (!documento(v, t, n, resto) || !resto.isEmpty())
                    return std::nullopt;
                r.abierto = t;
                r.numeroAbierto = n;
            }
            abierto = true;
        } else if (campo(l, "LINEAS", v)) {
            const auto n = entero(v);
            if (!n)
                return std::nullopt;
            r.lineas = int(*n);
            lineasLeidas = true;
        } else if (campo(l, "TOTAL", v)) {
            r.total = centimos(v).value_or(0);
        } else if (campo(l, "PAGADO", v)) {
            const auto c = centimos(v);
            if (!c)
                return std::nullopt;
            r.pagado = *c;
            pagado = true;
        } else if (campo(l, "DOCUMENTO ANTERIOR", v)) {
            if (v != kNinguno) {
                DocumentoTerminado d;
                QString resto;
                static const QRegularExpression fin(QStringLiteral(R"(^(CERRADO|ANULADO) LINEAS (\d+)$)"));
                // When documento fails, an empty match takes its place, so the check below covers
                // a bad name and a bad ending alike.
                const auto m = documento(v, d.tipo, d.numero, resto) ? fin.match(resto) : QRegularExpressionMatch();
                if (!m.hasMatch())
                    return std::nullopt;
                d.anulado = m.captured(1) == u"ANULADO";
                d.lineas = m.captured(2).toInt();
                r.anterior = d;
            }
            anterior = true;
        }
    }
    // ULTIMO Z is not asked for here: when the line is absent it stays 0, though a bad value was
    // refused above.
    if (!status || !abierto || !lineasLeidas || !pagado || !anterior)
        return std::nullopt;
    return r;
}

qint64 ReporteEstado::ultimo(TipoDocumento tipo) const
{
    switch (tipo) {
    case TipoDocumento::Factura: return ultimaFactura;
    case TipoDocumento::NotaCredito: return ultimaNotaCredito;
    case TipoDocumento::NoFiscal: return ultimoNoFiscal;
    }
    return 0;
}

QString nombreConNumero(TipoDocumento tipo, qint64 numero)
{
    switch (tipo) {
    case TipoDocumento::Factura: return QStringLiteral("la factura N° %1").arg(numero);
    case TipoDocumento::NotaCredito: return QStringLiteral("la nota de crédito N° %1").arg(numero);
    case TipoDocumento::NoFiscal: return QStringLiteral("el documento no fiscal N° %1").arg(numero);
    }
    return {};
}

}
