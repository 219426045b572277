#include "platform/informes/composicion_informe.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>

namespace informes {

namespace {

QString escapar(const QString &texto)
{
    QString t = texto.toHtmlEscaped();
    t.remove(u'\r');
    t.replace(u'\n', QStringLiteral("<br/>"));
    return t;
}

QString cantidad(double valor)
{
    const QLocale l;
    QString s = l.toString(valor, 'f', 3);
    const QString punto = l.decimalPoint();
    if (s.contains(punto)) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(punto))
            s.chop(punto.size());
    }
    return s;
}

bool vacio(const QVariant &v, Formato f)
{
    if (f == Formato::Texto || f == Formato::Fecha)
        return v.toString().trimmed().isEmpty();
    return v.toDouble() == 0.0;
}

QString fecha(const QVariant &v)
{
    QDate d = v.toDate();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}

// The value a field names: a column of the row, a column of another table's first row, or a parameter.
QVariant leer(const QString &columna, const Fila &fila, const Datos &datos)
{
    if (columna.isEmpty())
        return {};
    const qsizetype punto = columna.indexOf(u'.');
    if (punto > 0) {
        const auto filas = datos.tablas.value(columna.left(punto));
        return filas.isEmpty() ? QVariant() : filas.first().value(columna.mid(punto + 1));
    }
    if (fila.contains(columna))
        return fila.value(columna);
    return datos.parametros.value(columna);
}

QString lineaCampo(const Campo &c, const Fila &fila, const Datos &datos)
{
    if (c.columna.isEmpty())
        return escapar(c.etiqueta);
    const QString valor = escapar(formatear(leer(c.columna, fila, datos), c.formato));
    if (c.etiqueta.isEmpty())
        return valor;
    return QStringLiteral("<b>%1:</b> %2").arg(escapar(c.etiqueta), valor);
}

QList<Campo> presentes(const QList<Campo> &campos, const Fila &fila, const Datos &datos)
{
    QList<Campo> r;
    for (const Campo &c : campos)
        if (!c.omitirVacio || c.columna.isEmpty() || !vacio(leer(c.columna, fila, datos), c.formato))
            r.append(c);
    return r;
}

bool alineaDerecha(Formato f) { return f != Formato::Texto && f != Formato::Fecha; }

void cabecera(QString &h, const Definicion &d, const Fila &primera, const Datos &datos)
{
    // the rule under the head is the bottom border of its cells: a ruler line straight after a table is
    // laid out from the table's right edge into the margin
    const QString regla = QStringLiteral(" style=\"border-bottom:1px solid #000000;\"");
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"border-collapse:collapse;\"><tr>"
                        "<td width=\"60%\" valign=\"top\"%1>").arg(regla);
    const QList<Campo> membrete = presentes(d.membrete, primera, datos);
    for (qsizetype i = 0; i < membrete.size(); ++i) {
        const QString linea = lineaCampo(membrete[i], primera, datos);
        h += i == 0 ? QStringLiteral("<span style=\"font-size:14pt; font-weight:bold;\">%1</span>").arg(linea)
                    : QStringLiteral("<br/>") + linea;
    }
    h += QStringLiteral("</td><td width=\"40%\" align=\"right\" valign=\"top\"%1>").arg(regla);
    const QList<Campo> documento = presentes(d.documento, primera, datos);
    for (qsizetype i = 0; i < documento.size(); ++i) {
        const QString linea = lineaCampo(documento[i], primera, datos);
        h += i == 0 ? QStringLiteral("<span style=\"font-size:16pt; font-weight:bold;\">%1</span>").arg(linea)
                    : QStringLiteral("<br/>") + linea;
    }
    h += QStringLiteral("</td></tr></table><p></p>");

    const QList<Campo> encabezado = presentes(d.encabezado, primera, datos);
    if (!encabezado.isEmpty()) {
        h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
        for (const Campo &c : encabezado)
            h += QStringLiteral("<tr><td width=\"20%\"><b>%1:</b></td><td width=\"80%\">%2</td></tr>")
                     .arg(escapar(c.etiqueta), escapar(formatear(leer(c.columna, primera, datos), c.formato)));
        h += QStringLiteral("</table><p></p>");
    }
}

void cuerpo(QString &h, const Definicion &d, const QList<Fila> &filas, const Datos &datos)
{
    h += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                        "style=\"border-collapse:collapse; border-color:#808080;\"><thead><tr>");
    for (const Columna &c : d.columnas)
        h += QStringLiteral("<th width=\"%1%\" align=\"%2\" bgcolor=\"#e0e0e0\">%3</th>")
                 .arg(c.ancho)
                 .arg(alineaDerecha(c.formato) ? QStringLiteral("right") : QStringLiteral("left"), escapar(c.titulo));
    h += QStringLiteral("</tr></thead>");
    for (const Fila &fila : filas) {
        h += QStringLiteral("<tr>");
        for (const Columna &c : d.columnas) {
            QString celda = escapar(formatear(leer(c.columna, fila, datos), c.formato));
            if (!c.detalle.isEmpty()) {
                const QString detalle = leer(c.detalle, fila, datos).toString();
                if (!detalle.trimmed().isEmpty()) {
                    const QString texto = c.etiquetaDetalle.isEmpty() ? detalle : c.etiquetaDetalle + QStringLiteral(": ") + detalle;
                    celda += QStringLiteral("<br/><span style=\"font-size:7pt;\">%1</span>").arg(escapar(texto));
                }
            }
            h += QStringLiteral("<td align=\"%1\" valign=\"top\">%2</td>")
                     .arg(alineaDerecha(c.formato) ? QStringLiteral("right") : QStringLiteral("left"), celda);
        }
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table>");
}

double suma(const QString &columna, const QList<Fila> &filas, const Datos &datos)
{
    double valor = 0;
    for (const Fila &fila : filas)
        valor += leer(columna, fila, datos).toDouble();
    return valor;
}

double calcular(const Definicion &d, const Total &t, const QList<Fila> &filas, const Datos &datos)
{
    if (t.calculo == Calculo::Suma)
        return suma(t.columna, filas, datos);
    if (filas.isEmpty())
        return 0;
    const QString respaldo = d.respaldos.value(t.columna);
    const bool sinTotales = !respaldo.isEmpty() && !d.marcaTotales.isEmpty()
                            && leer(d.marcaTotales, filas.last(), datos).toDouble() == 0.0;
    return sinTotales ? suma(respaldo, filas, datos) : leer(t.columna, filas.last(), datos).toDouble();
}

void totales(QString &h, const Definicion &d, const QList<Fila> &filas, const Datos &datos, bool subtotal = false)
{
    if (d.totales.isEmpty())
        return;
    // The amounts stand under the last column of the lines.
    const int ancho = d.columnas.isEmpty() ? 15 : std::max(d.columnas.last().ancho, 10);
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">");
    for (const Total &t : d.totales) {
        // a subtotal of a figure every row repeats would only say the total again
        if (subtotal && t.calculo != Calculo::Suma)
            continue;
        const double valor = calcular(d, t, filas, datos);
        const QString estilo = t.destacado && !subtotal ? QStringLiteral(" style=\"font-size:12pt; font-weight:bold;\"")
                                                        : QString();
        const QString etiqueta = subtotal ? QStringLiteral("Subtotal ") + t.etiqueta : t.etiqueta;
        h += QStringLiteral("<tr><td width=\"%1%\"></td><td width=\"25%\" align=\"right\"%2>%3:</td>"
                            "<td width=\"%4%\" align=\"right\"%2>%5</td></tr>")
                 .arg(75 - ancho)
                 .arg(estilo, escapar(etiqueta))
                 .arg(ancho)
                 .arg(escapar(formatear(valor, t.formato)));
    }
    h += QStringLiteral("</table>");
}

// Each row spread over its lines, which keep the row's other columns for the heading and the totals.
QList<Fila> lineasDe(const LineasDeColumnas &lineas, const QList<Fila> &filas)
{
    if (lineas.cantidad <= 0)
        return filas;
    QList<Fila> r;
    for (const Fila &fila : filas) {
        for (int k = 1; k <= lineas.cantidad; ++k) {
            Fila linea = fila;
            bool vacia = true;
            for (const auto &[nombre, patron] : lineas.columnas) {
                const QVariant v = fila.value(patron.arg(k));
                linea.insert(nombre, v);
                const bool esTexto = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
                vacia = vacia && (esTexto ? v.toString().trimmed().isEmpty() : v.toDouble() == 0.0);
            }
            if (!vacia)
                r.append(linea);
        }
    }
    return r;
}

// Rows under headings: each run of equal values of the section column with its own subtotals.
void secciones(QString &h, const Definicion &d, const QList<Fila> &filas, const Datos &datos)
{
    qsizetype inicio = 0;
    while (inicio < filas.size()) {
        const QVariant valor = leer(d.seccion, filas[inicio], datos);
        qsizetype fin = inicio + 1;
        while (fin < filas.size() && leer(d.seccion, filas[fin], datos) == valor)
            ++fin;
        const QString texto = valor.typeId() == QMetaType::QDate ? fecha(valor) : valor.toString();
        const QString titulo = d.etiquetaSeccion.isEmpty() ? texto : d.etiquetaSeccion + QStringLiteral(": ") + texto;
        h += QStringLiteral("<p style=\"font-size:11pt; font-weight:bold; margin-top:8px;\">%1</p>").arg(escapar(titulo));
        const QList<Fila> grupo = filas.mid(inicio, fin - inicio);
        cuerpo(h, d, grupo, datos);
        totales(h, d, grupo, datos, true);
        inicio = fin;
    }
}

void pie(QString &h, const Definicion &d, const Fila &ultima, const Datos &datos)
{
    const QList<Campo> campos = presentes(d.pie, ultima, datos);
    if (campos.isEmpty())
        return;
    for (const Campo &c : campos)
        h += QStringLiteral("<p>%1</p>").arg(lineaCampo(c, ultima, datos));
}

}

QString formatear(const QVariant &valor, Formato formato)
{
    switch (formato) {
    case Formato::Texto:
        return valor.toString();
    case Formato::Monto:
        return QLocale().toString(valor.toDouble(), 'f', 2);
    case Formato::Cantidad:
        return cantidad(valor.toDouble());
    case Formato::Porcentaje:
        return cantidad(valor.toDouble()) + u'%';
    case Formato::Fecha:
        return fecha(valor);
    case Formato::MontoOVacio:
        return valor.toDouble() == 0.0 ? QString() : QLocale().toString(valor.toDouble(), 'f', 2);
    }
    return valor.toString();
}

QString html(const Definicion &d, const Datos &datos, const QString &titulo)
{
    const QList<Fila> filas =
        lineasDe(d.lineas, d.fuentes.isEmpty() ? QList<Fila>() : datos.tablas.value(d.fuentes.first().tabla));
    QString h = QStringLiteral("<html><body>");
    if (filas.isEmpty()) {
        h += QStringLiteral("<p style=\"font-size:14pt; font-weight:bold;\">%1</p><p>No hay datos para mostrar.</p>")
                 .arg(escapar(titulo));
        return h + QStringLiteral("</body></html>");
    }
    // Consecutive rows with the same value of the grouping column are one document.
    QList<QList<Fila>> grupos;
    for (const Fila &fila : filas) {
        const bool nuevo = grupos.isEmpty()
                           || (!d.agrupar.isEmpty() && leer(d.agrupar, grupos.last().last(), datos) != leer(d.agrupar, fila, datos));
        if (nuevo)
            grupos.append(QList<Fila>());
        grupos.last().append(fila);
    }
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QList<Fila> &grupo = grupos[i];
        h += i == 0 ? QStringLiteral("<div>") : QStringLiteral("<div style=\"page-break-before:always;\">");
        cabecera(h, d, grupo.first(), datos);
        if (d.seccion.isEmpty())
            cuerpo(h, d, grupo, datos);
        else
            secciones(h, d, grupo, datos);
        totales(h, d, grupo, datos);
        pie(h, d, grupo.last(), datos);
        h += QStringLiteral("</div>");
    }
    return h + QStringLiteral("</body></html>");
}

std::unique_ptr<QTextDocument> componer(const Definicion &d, const Datos &datos, const QString &titulo)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Arial"), 9));
    doc->setMetaInformation(QTextDocument::DocumentTitle, titulo);
    doc->setHtml(html(d, datos, titulo));
    return doc;
}

bool guardarPdf(const QTextDocument &documento, const QString &ruta, QString *error)
{
    QFile::remove(ruta);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setOutputFileName(ruta);
    printer.setDocName(documento.metaInformation(QTextDocument::DocumentTitle));
    printer.setCreator(QStringLiteral("TARV QUEN"));
    documento.print(&printer);
    const QFileInfo archivo(ruta);
    if (archivo.exists() && archivo.size() > 0)
        return true;
    if (error)
        *error = QStringLiteral("No se pudo guardar el PDF en %1").arg(ruta);
    return false;
}

}
