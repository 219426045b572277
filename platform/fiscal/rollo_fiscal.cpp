/*
 * Lays out the simulated printer's paper as lists of lines, which textoArchivo joins into UTF-8
 * text. The functions keep no state: they take documents or totals, format the amounts with monto
 * and cantidad, and fit the text to kAncho columns through columnas and ajustar. A document is
 * laid out in pieces, from its opening through lines, totals and payments to its close, whereas
 * each report is built whole by one call. The names and amounts also go into the "S1" report, so a
 * change of form here affects what leerReporteEstado can read.
 */
#include "platform/fiscal/rollo_fiscal.h"

#include "platform/fiscal/comando_fiscal.h"

namespace fiscal::rollo {

namespace {

const QString kDoble = QString(kAncho, u'=');
const QString kSimple = QString(kAncho, u'-');

// At least eight digits, filled with zeros: 12 prints as "N° 00000012". A longer number keeps all
// its digits.
QString numeroDocumento(qint64 n) { return QStringLiteral("N° %1").arg(n, 8, 10, QLatin1Char('0')); }
QString numeroZ(qint64 n) { return QStringLiteral("N° %1").arg(n, 4, 10, QLatin1Char('0')); }
QString fecha(const QDateTime &f) { return f.toString(QStringLiteral("dd/MM/yyyy")); }

QStringList fechaHora(const QDateTime &f)
{
    return columnas(QStringLiteral("FECHA: ") + fecha(f), QStringLiteral("HORA: ") + f.toString(QStringLiteral("HH:mm:ss")));
}

QString nombrePago(int codigo)
{
    const QString n = QStringLiteral("PAGO %1").arg(codigo, 2, 10, QLatin1Char('0'));
    return codigo >= kPrimerCodigoDivisa ? n + QStringLiteral(" DIVISAS") : n;
}

QStringList titulo(const QString &izquierda, const QString &derecha, const QDateTime &f)
{
    return QStringList{kDoble} + columnas(izquierda, derecha) + fechaHora(f) + QStringList{kSimple};
}

QStringList bloqueTotales(const QString &nombre, const TotalesDocumentos &t)
{
    QStringList r = columnas(nombre, QString::number(t.cantidad));
    // With no document counted there is no first or last number to show, so the range is left out
    // and the amounts follow.
    if (t.cantidad > 0) {
        r += columnas(QStringLiteral("DESDE"), numeroDocumento(t.primero));
        r += columnas(QStringLiteral("HASTA"), numeroDocumento(t.ultimo));
    }
    r += columnas(QStringLiteral("EXENTO"), monto(t.exento));
    r += columnas(QStringLiteral("BI G ") + porcentaje(kTasaIva), monto(t.baseGravada));
    r += columnas(QStringLiteral("IVA G ") + porcentaje(kTasaIva), monto(t.iva));
    r += columnas(QStringLiteral("TOTAL ") + nombre, monto(t.total()));
    r += columnas(QStringLiteral("BI IGTF ") + porcentaje(kTasaIgtf), monto(t.baseIgtf));
    r += columnas(QStringLiteral("IGTF ") + porcentaje(kTasaIgtf), monto(t.igtf));
    return r;
}

}

QString monto(qint64 centimos)
{
    // The sign is taken off first and put back at the end: -5 / 100 is 0, so -5 cents would lose
    // it there instead of giving "-0,05".
    const bool negativo = centimos < 0;
    const qint64 a = negativo ? -centimos : centimos;
    QString entero = QString::number(a / 100);
    // Dots go in from the right, so the positions still to come do not move: "1234567" becomes
    // "1234.567" and then "1.234.567". Stopping before position 0 keeps "123" from getting a
    // leading dot.
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + entero + u','
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString cantidad(qint64 milesimas)
{
    return QString::number(milesimas / 1000) + u',' + QStringLiteral("%1").arg(milesimas % 1000, 3, 10, QLatin1Char('0'));
}

QString porcentaje(qint64 centesimas) { return monto(centesimas) + u'%'; }

QStringList columnas(const QString &izquierda, const QString &derecha)
{
    if (derecha.isEmpty())
        return ajustar(izquierda);
    const qsizetype blancos = kAncho - izquierda.size() - derecha.size();
    // At least one blank must part the two texts. With 20 and 19 characters one is left; with 30
    // and 10 none is, so the left text takes its own line and the right one goes below it, against
    // the margin.
    if (blancos >= 1)
        return {izquierda + QString(blancos, u' ') + derecha};
    return ajustar(izquierda) + QStringList{derecha.rightJustified(kAncho)};
}

QStringList ajustar(const QString &texto)
{
    QStringList r;
    QString resto = texto;
    while (resto.size() > kAncho) {
        // Break at the last blank that fits; a word longer than the line is cut where the line ends.
        qsizetype corte = resto.lastIndexOf(u' ', kAncho);
        // A blank at index 40 counts, as it leaves a full line of 40; one at index 0 does not, as
        // it would give an empty line.
        const bool enBlanco = corte > 0;
        if (!enBlanco)
            corte = kAncho;
        r.append(resto.left(corte));
        // The blank at the break is dropped, while a cut inside a word drops nothing: a word of 90
        // letters comes out as 40, 40 and 10.
        resto = resto.mid(enBlanco ? corte + 1 : corte);
    }
    r.append(resto);
    return r;
}

// tipoDeNombre compares against these names to read the state report, so they must stay different
// from one another.
QString nombreDocumento(TipoDocumento tipo)
{
    switch (tipo) {
    case TipoDocumento::Factura: return QStringLiteral("FACTURA");
    case TipoDocumento::NotaCredito: return QStringLiteral("NOTA DE CREDITO");
    case TipoDocumento::NoFiscal: return QStringLiteral("DOCUMENTO NO FISCAL");
    }
    return {};
}

QStringList aperturaDocumento(const Documento &d, const QMap<QString, QString> &encabezado)
{
    QStringList r = titulo(nombreDocumento(d.tipo), numeroDocumento(d.numero), d.apertura);
    if (d.tipo == TipoDocumento::Factura) {
        for (int i = 1; i <= 5; ++i) {
            const QString clave = QStringLiteral("i0%1").arg(i);
            if (encabezado.contains(clave))
                r += ajustar(encabezado[clave]);
        }
    } else if (d.tipo == TipoDocumento::NotaCredito) {
        // The array fixes the printed order; going through the map would sort by key and put iD
        // first.
        const std::pair<const char *, const char *> campos[] = {{"iR", "RIF/C.I.: "},
                                                                {"iS", "RAZON SOCIAL: "},
                                                                {"iF", "FACTURA AFECTADA: "},
                                                                {"iI", "SERIAL IMPRESORA: "},
                                                                {"iD", "FECHA NOTA DE CREDITO: "}};
        for (const auto &[clave, rotulo] : campos)
            if (encabezado.contains(QLatin1String(clave)))
                r += ajustar(QLatin1String(rotulo) + encabezado[QLatin1String(clave)]);
    }
    if (d.tipo != TipoDocumento::NoFiscal)
        r += kSimple;
    return r;
}

QStringList lineaVenta(const LineaDocumento &l)
{
    return ajustar(l.descripcion)
        + columnas(QStringLiteral("  ") + cantidad(l.cantidad) + QStringLiteral(" x ") + monto(l.precio),
                   monto(l.monto()) + (l.gravada ? QStringLiteral(" G") : QStringLiteral(" E")));
}

QStringList subtotal(const Documento &d)
{
    // The subtotal leaves the IVA out; totales adds it later.
    return QStringList{kSimple} + columnas(QStringLiteral("SUBTOTAL"), monto(d.exento() + d.baseGravada()));
}

QStringList totales(const Documento &d)
{
    return QStringList{kSimple} + columnas(QStringLiteral("EXENTO"), monto(d.exento()))
        + columnas(QStringLiteral("BI G ") + porcentaje(kTasaIva), monto(d.baseGravada()))
        + columnas(QStringLiteral("IVA G ") + porcentaje(kTasaIva), monto(d.iva())) + QStringList{kSimple}
    + columnas(QStringLiteral("TOTAL"), monto(d.total()));
}

QStringList pago(const PagoDocumento &p) { return columnas(nombrePago(p.codigo), monto(p.monto)); }

QStringList cierreDocumento(const Documento &d)
{
    QStringList r;
    // Change is worked out against total(), without the IGTF: 120,00 paid on 116,00 prints CAMBIO
    // 4,00.
    if (d.pagado() > d.total())
        r += columnas(QStringLiteral("CAMBIO"), monto(d.pagado() - d.total()));
    if (d.igtf() > 0) {
        r += kSimple;
        r += columnas(QStringLiteral("BI IGTF ") + porcentaje(kTasaIgtf), monto(d.baseIgtf()));
        r += columnas(QStringLiteral("IGTF ") + porcentaje(kTasaIgtf), monto(d.igtf()));
        // The IGTF is not part of total(), so it is added here.
        r += columnas(QStringLiteral("TOTAL A PAGAR"), monto(d.total() + d.igtf()));
    }
    r += kDoble;
    return r;
}

QStringList lineaNoFiscal(const QString &texto) { return ajustar(texto); }

QStringList cierreNoFiscal(const Documento &) { return {kDoble}; }

QStringList reporteDiario(int z, const QDateTime &f, const TotalesDiarios &t)
{
    // A z of 0 stands for an X report, which shows no number; the body below is the same for both.
    QStringList r =
        z == 0 ? titulo(QStringLiteral("REPORTE X"), QString(), f) : titulo(QStringLiteral("REPORTE Z"), numeroZ(z), f);
    r += bloqueTotales(QStringLiteral("FACTURAS"), t.facturas);
    r += kSimple;
    r += bloqueTotales(QStringLiteral("NOTAS DE CREDITO"), t.notasCredito);
    r += kSimple;
    for (auto i = t.pagos.cbegin(); i != t.pagos.cend(); ++i)
        r += columnas(nombrePago(i.key()), monto(i.value()));
    // This rule closes the payment lines; without payments it would double the one printed above.
    if (!t.pagos.isEmpty())
        r += kSimple;
    r += columnas(QStringLiteral("DOCUMENTOS NO FISCALES"), QString::number(t.noFiscales));
    r += kDoble;
    return r;
}

QStringList memoriaFiscal(const QString &rango, const QDateTime &f, const QList<RegistroZ> &registros)
{
    QStringList r = titulo(QStringLiteral("MEMORIA FISCAL"), QString(), f);
    r += ajustar(rango);
    r += kSimple;
    if (registros.isEmpty())
        r += QStringLiteral("SIN REPORTES Z EN EL RANGO");
    for (const auto &z : registros) {
        r += columnas(QStringLiteral("Z ") + numeroZ(z.numero),
                      fecha(z.fechaHora) + u' ' + z.fechaHora.toString(QStringLiteral("HH:mm")));
        r += columnas(QStringLiteral("FACTURAS ") + QString::number(z.totales.facturas.cantidad),
                      monto(z.totales.facturas.total()));
        r += columnas(QStringLiteral("IVA FACTURAS"), monto(z.totales.facturas.iva));
        r += columnas(QStringLiteral("NOTAS DE CREDITO ") + QString::number(z.totales.notasCredito.cantidad),
                      monto(z.totales.notasCredito.total()));
        r += columnas(QStringLiteral("IVA NOTAS DE CREDITO"), monto(z.totales.notasCredito.iva));
        // The IGTF of credit notes is taken off that of invoices: 3,00 and 1,00 print 2,00. The
        // result can be negative, which monto handles.
        r += columnas(QStringLiteral("IGTF"), monto(z.totales.facturas.igtf - z.totales.notasCredito.igtf));
        r += kSimple;
    }
    r += kDoble;
    return r;
}

QStringList copiasAuditoria(const QString &rango, const QDateTime &f, const QList<CopiaDocumento> &copias)
{
    QStringList r = titulo(QStringLiteral("MEMORIA DE AUDITORIA"), QString(), f);
    r += ajustar(rango);
    if (copias.isEmpty())
        r += QStringLiteral("SIN DOCUMENTOS EN EL RANGO");
    for (const auto &c : copias) {
        r += columnas(QStringLiteral("COPIA"), nombreDocumento(c.tipo) + u' ' + numeroDocumento(c.numero));
        r += c.texto;
    }
    r += kDoble;
    return r;
}

QStringList estadoAuditoria(const QDateTime &f, const QList<CopiaDocumento> &copias)
{
    qint64 facturas = 0, notas = 0;
    // Whatever is not an invoice counts as a credit note, so the list must hold those two kinds
    // only.
    for (const auto &c : copias)
        (c.tipo == TipoDocumento::Factura ? facturas : notas) += 1;
    QStringList r = titulo(QStringLiteral("ESTADO MEMORIA DE AUDITORIA"), QString(), f);
    r += columnas(QStringLiteral("FACTURAS GUARDADAS"), QString::number(facturas));
    r += columnas(QStringLiteral("NOTAS DE CREDITO GUARDADAS"), QString::number(notas));
    if (!copias.isEmpty()) {
        // First and last go by place in the list, not by date, so the caller must pass the copies
        // in order of time.
        r += columnas(QStringLiteral("PRIMER DOCUMENTO"), fecha(copias.first().fechaHora));
        r += columnas(QStringLiteral("ULTIMO DOCUMENTO"), fecha(copias.last().fechaHora));
    }
    r += kDoble;
    return r;
}

// The line feed after the last line lets text appended later start on a line of its own.
QByteArray textoArchivo(const QStringList &lineas) { return (lineas.join(u'\n') + u'\n').toUtf8(); }

}
