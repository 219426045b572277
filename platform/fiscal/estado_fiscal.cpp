/*
 * Turns the printer's documents, day totals, Z records and audit copies into JSON and back, and
 * works out the money amounts derived from a document. Documento adds up its lines and payments on
 * request, and TotalesDocumentos::sumar folds a finished document into the day's running totals.
 * The writers and readers come in pairs that must agree on key names, so a field added to one
 * belongs in the other. The readers at the outer level return nullopt when something essential is
 * unusable, while lesser fields that are absent fall back to zero, false or empty. Money travels
 * as whole cents from end to end, with no floating-point arithmetic here.
 */
#include "platform/fiscal/estado_fiscal.h"

#include "platform/fiscal/comando_fiscal.h"

#include <QJsonArray>

namespace fiscal {

// Half the denominator is added to the magnitude before the truncating division, and the sign is
// put back afterwards. So 2500/1000 gives 3 and -2500/1000 gives -3, where adding the half to the
// negative number directly would give -2. The denominator must be positive.
qint64 redondearDivision(qint64 numerador, qint64 denominador)
{
    const qint64 mitad = denominador / 2;
    return numerador >= 0 ? (numerador + mitad) / denominador : -((-numerador + mitad) / denominador);
}

// Each line's monto() is already rounded to whole cents, so this sum needs no rounding of its own.
qint64 Documento::exento() const
{
    qint64 s = 0;
    for (const auto &l : lineas)
        if (!l.gravada)
            s += l.monto();
    return s;
}

qint64 Documento::baseGravada() const
{
    qint64 s = 0;
    for (const auto &l : lineas)
        if (l.gravada)
            s += l.monto();
    return s;
}

// Worked out on the document's taxed base, not line by line, so the lines' rounding does not add up.
qint64 Documento::iva() const { return redondearDivision(baseGravada() * kTasaIva, 10000); }

// Counts payments as received, so it can exceed total() when the last one was larger than what was
// owed.
qint64 Documento::pagado() const
{
    qint64 s = 0;
    for (const auto &p : pagos)
        s += p.monto;
    return s;
}

// The payment code alone tells foreign currency from local: codes from kPrimerCodigoDivisa upwards
// are foreign. The amounts are added as they stand, without conversion, so they must share the
// document's unit.
qint64 Documento::pagadoDivisa() const
{
    qint64 s = 0;
    for (const auto &p : pagos)
        if (p.codigo >= kPrimerCodigoDivisa)
            s += p.monto;
    return s;
}

// baseIgtf() is capped at the total, so an overpayment is not taxed. With a total of 10000 cents
// and 12000 paid in foreign currency, the base is 10000 and the result 10000 * 300 / 10000 = 300.
qint64 Documento::igtf() const { return redondearDivision(baseIgtf() * kTasaIgtf, 10000); }

void TotalesDocumentos::sumar(const Documento &d)
{
    // The first number is taken only while the count is still zero, so this test has to come
    // before the increment.
    if (cantidad == 0)
        primero = d.numero;
    ultimo = d.numero;
    ++cantidad;
    exento += d.exento();
    baseGravada += d.baseGravada();
    iva += d.iva();
    baseIgtf += d.baseIgtf();
    igtf += d.igtf();
}

namespace {

QString textoTipo(TipoDocumento t)
{
    switch (t) {
    case TipoDocumento::Factura: return QStringLiteral("factura");
    case TipoDocumento::NotaCredito: return QStringLiteral("notaCredito");
    case TipoDocumento::NoFiscal: return QStringLiteral("noFiscal");
    }
    return {};
}

// Must accept exactly the words textoTipo() writes. Any other text gives nullopt, which lets the
// callers refuse the record instead of taking it for an invoice.
std::optional<TipoDocumento> tipoDeTexto(const QString &t)
{
    if (t == u"factura")
        return TipoDocumento::Factura;
    if (t == u"notaCredito")
        return TipoDocumento::NotaCredito;
    if (t == u"noFiscal")
        return TipoDocumento::NoFiscal;
    return std::nullopt;
}

// ISO text without milliseconds: a time read back is cut to the whole second. Text that does not
// parse gives an invalid QDateTime, which the Z and audit readers check for.
QString textoFecha(const QDateTime &f) { return f.toString(Qt::ISODate); }
QDateTime fechaDeTexto(const QJsonValue &v) { return QDateTime::fromString(v.toString(), Qt::ISODate); }

QJsonObject aJson(const TotalesDocumentos &t)
{
    return {{"cantidad", t.cantidad},       {"primero", t.primero}, {"ultimo", t.ultimo},     {"exento", t.exento},
            {"baseGravada", t.baseGravada}, {"iva", t.iva},         {"baseIgtf", t.baseIgtf}, {"igtf", t.igtf}};
}

TotalesDocumentos totalesDocumentosDeJson(const QJsonObject &o)
{
    TotalesDocumentos t;
    t.cantidad = o["cantidad"].toInteger();
    t.primero = o["primero"].toInteger();
    t.ultimo = o["ultimo"].toInteger();
    t.exento = o["exento"].toInteger();
    t.baseGravada = o["baseGravada"].toInteger();
    t.iva = o["iva"].toInteger();
    t.baseIgtf = o["baseIgtf"].toInteger();
    t.igtf = o["igtf"].toInteger();
    return t;
}

QJsonObject aJson(const TotalesDiarios &t)
{
    // JSON object keys are strings, so the payment code is written in decimal and
    // totalesDiariosDeJson() turns it back into a number.
    QJsonObject pagos;
    for (auto i = t.pagos.cbegin(); i != t.pagos.cend(); ++i)
        pagos[QString::number(i.key())] = i.value();
    return {
        {"facturas", aJson(t.facturas)}, {"notasCredito", aJson(t.notasCredito)}, {"pagos", pagos}, {"noFiscales", t.noFiscales}};
}

TotalesDiarios totalesDiariosDeJson(const QJsonObject &o)
{
    TotalesDiarios t;
    t.facturas = totalesDocumentosDeJson(o["facturas"].toObject());
    t.notasCredito = totalesDocumentosDeJson(o["notasCredito"].toObject());
    const QJsonObject pagos = o["pagos"].toObject();
    for (auto i = pagos.begin(); i != pagos.end(); ++i)
        t.pagos[i.key().toInt()] = i.value().toInteger();
    t.noFiscales = o["noFiscales"].toInteger();
    return t;
}

QJsonObject aJson(const Documento &d)
{
    QJsonArray lineas, pagos;
    for (const auto &l : d.lineas)
        lineas.append(
            QJsonObject{{"gravada", l.gravada}, {"precio", l.precio}, {"cantidad", l.cantidad}, {"descripcion", l.descripcion}});
    for (const auto &p : d.pagos)
        pagos.append(QJsonObject{{"codigo", p.codigo}, {"monto", p.monto}});
    QJsonObject encabezado;
    for (auto i = d.encabezado.cbegin(); i != d.encabezado.cend(); ++i)
        encabezado[i.key()] = i.value();
    return {{"tipo", textoTipo(d.tipo)}, {"numero", d.numero}, {"apertura", textoFecha(d.apertura)},
            {"lineas", lineas},          {"pagos", pagos},     {"impreso", QJsonArray::fromStringList(d.impreso)},
            {"encabezado", encabezado}};
}

// Only an unknown type makes the document unreadable. The remaining fields take defaults when
// absent, and the order of lines, payments and printed text is kept by the arrays.
std::optional<Documento> documentoDeJson(const QJsonObject &o)
{
    const auto tipo = tipoDeTexto(o["tipo"].toString());
    if (!tipo)
        return std::nullopt;
    Documento d;
    d.tipo = *tipo;
    d.numero = o["numero"].toInteger();
    d.apertura = fechaDeTexto(o["apertura"]);
    for (const auto &v : o["lineas"].toArray()) {
        const QJsonObject l = v.toObject();
        d.lineas.append({l["gravada"].toBool(), l["precio"].toInteger(), l["cantidad"].toInteger(), l["descripcion"].toString()});
    }
    for (const auto &v : o["pagos"].toArray()) {
        const QJsonObject p = v.toObject();
        d.pagos.append({int(p["codigo"].toInteger()), p["monto"].toInteger()});
    }
    for (const auto &v : o["impreso"].toArray())
        d.impreso.append(v.toString());
    const QJsonObject encabezado = o["encabezado"].toObject();
    for (auto i = encabezado.begin(); i != encabezado.end(); ++i)
        d.encabezado[i.key()] = i.value().toString();
    return d;
}

}

QJsonObject aJson(const EstadoFiscal &e)
{
    QJsonObject encabezado;
    for (auto i = e.encabezado.cbegin(); i != e.encabezado.cend(); ++i)
        encabezado[i.key()] = i.value();
    QJsonObject o{{"apagada", e.apagada},
                  {"sinPapel", e.sinPapel},
                  {"falloPendiente", e.falloPendiente},
                  {"avisoTrasZ", e.avisoTrasZ},
                  {"ultimoError", e.ultimoError},
                  {"ultimaFactura", e.ultimaFactura},
                  {"ultimaNotaCredito", e.ultimaNotaCredito},
                  {"ultimoNoFiscal", e.ultimoNoFiscal},
                  {"ultimoZ", e.ultimoZ},
                  {"encabezado", encabezado},
                  {"diarios", aJson(e.diarios)}};
    // The two optional parts are left out altogether when empty, because estadoDeJson() decides by
    // the presence of the key whether there is one.
    if (e.documento)
        o["documento"] = aJson(*e.documento);
    if (e.anterior)
        o["anterior"] = QJsonObject{{"tipo", textoTipo(e.anterior->tipo)},
                                    {"numero", e.anterior->numero},
                                    {"anulado", e.anterior->anulado},
                                    {"lineas", e.anterior->lineas}};
    return o;
}

std::optional<EstadoFiscal> estadoDeJson(const QJsonObject &o)
{
    // The counters are what must never go back: a state without them is a damaged one, not a new one.
    for (const char *clave : {"ultimaFactura", "ultimaNotaCredito", "ultimoNoFiscal", "ultimoZ"})
        if (!o[QLatin1String(clave)].isDouble())
            return std::nullopt;
    // From here on a missing key is tolerated: toBool() gives false, toInteger() gives 0 and
    // toObject() gives an empty object.
    EstadoFiscal e;
    e.apagada = o["apagada"].toBool();
    e.sinPapel = o["sinPapel"].toBool();
    e.falloPendiente = std::int32_t(o["falloPendiente"].toInteger());
    e.avisoTrasZ = std::int32_t(o["avisoTrasZ"].toInteger());
    e.ultimoError = std::int32_t(o["ultimoError"].toInteger());
    e.ultimaFactura = o["ultimaFactura"].toInteger();
    e.ultimaNotaCredito = o["ultimaNotaCredito"].toInteger();
    e.ultimoNoFiscal = o["ultimoNoFiscal"].toInteger();
    e.ultimoZ = int(o["ultimoZ"].toInteger());
    const QJsonObject encabezado = o["encabezado"].toObject();
    for (auto i = encabezado.begin(); i != encabezado.end(); ++i)
        e.encabezado[i.key()] = i.value().toString();
    e.diarios = totalesDiariosDeJson(o["diarios"].toObject());
    // A document that is present but unreadable condemns the whole state. Dropping it quietly
    // would make the printer look idle with a document still open.
    if (o.contains("documento")) {
        e.documento = documentoDeJson(o["documento"].toObject());
        if (!e.documento)
            return std::nullopt;
    }
    if (o.contains("anterior")) {
        const QJsonObject a = o["anterior"].toObject();
        const auto tipo = tipoDeTexto(a["tipo"].toString());
        if (!tipo)
            return std::nullopt;
        e.anterior = DocumentoTerminado{*tipo, a["numero"].toInteger(), a["anulado"].toBool(), int(a["lineas"].toInteger())};
    }
    return e;
}

QJsonObject aJson(const RegistroZ &z)
{
    return {{"numero", z.numero}, {"fechaHora", textoFecha(z.fechaHora)}, {"totales", aJson(z.totales)}};
}

// Z numbers start at 1, so zero, which is also what a missing key yields, marks a record that
// cannot be used, as does an invalid date.
std::optional<RegistroZ> registroZDeJson(const QJsonObject &o)
{
    RegistroZ z;
    z.numero = int(o["numero"].toInteger());
    z.fechaHora = fechaDeTexto(o["fechaHora"]);
    if (z.numero <= 0 || !z.fechaHora.isValid())
        return std::nullopt;
    z.totales = totalesDiariosDeJson(o["totales"].toObject());
    return z;
}

QJsonObject aJson(const CopiaDocumento &c)
{
    return {{"tipo", textoTipo(c.tipo)},
            {"numero", c.numero},
            {"fechaHora", textoFecha(c.fechaHora)},
            {"texto", QJsonArray::fromStringList(c.texto)}};
}

std::optional<CopiaDocumento> copiaDeJson(const QJsonObject &o)
{
    const auto tipo = tipoDeTexto(o["tipo"].toString());
    CopiaDocumento c;
    c.numero = o["numero"].toInteger();
    c.fechaHora = fechaDeTexto(o["fechaHora"]);
    // The type is tested here together with the rest, before it is dereferenced below.
    if (!tipo || c.numero <= 0 || !c.fechaHora.isValid())
        return std::nullopt;
    c.tipo = *tipo;
    for (const auto &v : o["texto"].toArray())
        c.texto.append(v.toString());
    return c;
}

}
