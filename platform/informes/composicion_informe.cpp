#include "platform/informes/composicion_informe.h"
#include "platform/impresion/ajustes_plataforma.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QElapsedTimer>
#include <QPainter>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPrinter>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <functional>
#include <limits>
#include <span>
#include <thread>
#include <vector>

namespace informes {

namespace {

// The document is laid out in pixels of 1/96 inch on a Letter page, whatever screen the program runs
// on: the widths worked out here are the widths the layout uses, on screen and on paper alike.
constexpr double kDpi = 96;
constexpr double kMargen = 0.6 * kDpi;
constexpr double kPuntos = 9;
constexpr double kPuntosMinimos = 6;
constexpr int kRelleno = 3;
// a cell's padding on both sides, its two borders and a little room for rounding
constexpr double kHolgura = 2 * kRelleno + 2 + 4;

QPaintDevice *lienzo()
{
    static QImage imagen = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(kDpi / 0.0254));
        i.setDotsPerMeterY(qRound(kDpi / 0.0254));
        return i;
    }();
    return &imagen;
}

QFont fuente(double puntos, bool negrita = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

double utilDe(bool apaisado) { return (apaisado ? 11.0 : 8.5) * kDpi - 2 * kMargen; }

// The date format of the report being laid out, read once per report. A report may be laid out on
// another thread while the next one is read.
QString &formatoFechaEnCurso()
{
    thread_local QString f;
    return f;
}

QString formatoFecha()
{
    if (!formatoFechaEnCurso().isEmpty())
        return formatoFechaEnCurso();
    const QString f = impresion::leerAjuste(QStringLiteral("fecha_corta"), QString()).trimmed();
    return f.isEmpty() ? QStringLiteral("dd/MM/yyyy") : f;
}

struct FormatoFechaFijo {
    explicit FormatoFechaFijo(const QString &formato = formatoFecha()) { formatoFechaEnCurso() = formato; }
    ~FormatoFechaFijo() { formatoFechaEnCurso().clear(); }
};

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
    if (f == Formato::Texto || f == Formato::Fecha || f == Formato::Codigo)
        return v.toString().trimmed().isEmpty();
    return v.toDouble() == 0.0;
}

// Staging tables keep some dates as text, in the form their window wrote them.
QString fecha(const QVariant &v)
{
    QDate d = v.typeId() == QMetaType::QString ? QDate() : v.toDate();
    const QString texto = v.toString().trimmed();
    for (const QString &forma : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd-MM-yyyy"), QStringLiteral("dd/MM/yyyy"),
                                 QStringLiteral("yyyy/MM/dd"), formatoFecha()}) {
        if (d.isValid())
            break;
        d = QDate::fromString(texto.left(10), forma);
    }
    return d.isValid() ? d.toString(formatoFecha()) : v.toString();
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

bool alineaDerecha(Formato f) { return f != Formato::Texto && f != Formato::Fecha && f != Formato::Codigo; }

QString porcentaje(double v) { return QString::number(v, 'f', 2) + u'%'; }

// How the rows are laid out: the page, the size of the type, and each column's share of the width.
struct Diseno {
    bool apaisado = false;
    double puntos = kPuntos;
    double util = utilDe(false);
    QList<double> anchos; // percent of the width, one per column
    double escala() const { return puntos / kPuntos; }
};

// What a column takes at the normal size of type: the least it can have and, for a column whose values
// may break, what shows its longest value on one line.
struct Medida {
    bool corrido = false;
    double minimo = 0;
    double preferido = 0;
};

double anchoDe(const QString &texto, const QFont &f) { return QFontMetricsF(f, lienzo()).horizontalAdvance(texto); }

// The widest of a text's words, the words being what lies between blanks (spaces, tabs, line breaks).
double palabraMasAncha(const QString &texto, const QFontMetricsF &metricas)
{
    double r = 0;
    const auto blanco = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    for (qsizetype i = 0, n = texto.size(); i < n;) {
        while (i < n && blanco(texto[i]))
            ++i;
        const qsizetype inicio = i;
        while (i < n && !blanco(texto[i]))
            ++i;
        if (i > inicio)
            r = std::max(r, metricas.horizontalAdvance(texto.sliced(inicio, i - inicio)));
    }
    return r;
}

double palabraMasAncha(const QString &texto, const QFont &f) { return palabraMasAncha(texto, QFontMetricsF(f, lienzo())); }

// A text's width and its widest word's in one font, each distinct text measured once: a long report
// repeats its names and figures row after row.
class Medidor
{
public:
    explicit Medidor(const QFont &f) : m_metricas(f, lienzo()) {}
    std::pair<double, double> operator()(const QString &texto)
    {
        auto it = m_medidos.constFind(texto);
        if (it == m_medidos.constEnd())
            it = m_medidos.insert(texto, {m_metricas.horizontalAdvance(texto), palabraMasAncha(texto, m_metricas)});
        return *it;
    }

private:
    QFontMetricsF m_metricas;
    QHash<QString, std::pair<double, double>> m_medidos;
};

// The widest value and the widest word of each column over some rows.
struct Maximos {
    QList<double> valor, palabra;
};

Maximos maximos(const Definicion &d, std::span<const Fila> filas, const Datos &datos)
{
    Maximos r;
    for (const Columna &c : d.columnas) {
        const bool corrido = !seParte(c.formato);
        Medidor normal(fuente(kPuntos)), detalle(fuente(7));
        double valor = 0, palabra = 0;
        for (const Fila &fila : filas) {
            const auto [ancho, palabraMayor] = normal(formatear(leer(c.columna, fila, datos), c.formato));
            valor = std::max(valor, ancho);
            if (!corrido)
                palabra = std::max(palabra, palabraMayor);
            if (!c.detalle.isEmpty())
                palabra = std::max(palabra, detalle(leer(c.detalle, fila, datos).toString()).second);
        }
        r.valor.append(valor);
        r.palabra.append(palabra);
    }
    return r;
}

QList<Medida> medir(const Definicion &d, const QList<Fila> &filas, const Datos &datos)
{
    // Measuring a text means shaping it: a long report's rows are measured in slices on every processor,
    // the widest of each slice kept.
    constexpr qsizetype kPorHilo = 4096;
    const qsizetype hilos = std::clamp<qsizetype>(filas.size() / kPorHilo, 1, std::max(1, QThread::idealThreadCount()));
    const qsizetype porHilo = (filas.size() + hilos - 1) / hilos;
    // one slot per thread, written apart: no shared container detaching under them
    std::vector<Maximos> partes(static_cast<std::size_t>(hilos));
    {
        const QString fechas = formatoFechaEnCurso();
        std::vector<std::thread> trabajos;
        for (qsizetype h = 1; h < hilos; ++h)
            trabajos.emplace_back([&, h] {
                const FormatoFechaFijo mismas(fechas);
                const qsizetype desde = h * porHilo;
                partes[std::size_t(h)] = maximos(d, std::span<const Fila>(filas.constData(), filas.size()).subspan(desde, std::min(porHilo, filas.size() - desde)), datos);
            });
        partes[0] = maximos(d, std::span<const Fila>(filas.constData(), filas.size()).first(std::min(porHilo, filas.size())), datos);
        for (std::thread &t : trabajos)
            t.join();
    }
    const QFont negrita = fuente(kPuntos, true);
    QList<Medida> r;
    for (qsizetype i = 0; i < d.columnas.size(); ++i) {
        const Columna &c = d.columnas[i];
        Medida m;
        m.corrido = !seParte(c.formato);
        double valor = 0, palabra = 0;
        for (const Maximos &p : partes) {
            valor = std::max(valor, p.valor[i]);
            palabra = std::max(palabra, p.palabra[i]);
        }
        // a heading breaks between its words, never inside one
        const double titulo = palabraMasAncha(c.titulo, negrita);
        if (m.corrido) {
            m.minimo = m.preferido = std::max(valor, titulo);
        } else {
            m.minimo = std::max(titulo, palabra);
            m.preferido = std::max({m.minimo, valor, anchoDe(c.titulo, negrita)});
        }
        r.append(m);
    }
    return r;
}

// Numbers, dates and codes get the width of their widest value; the page turns landscape when they do
// not fit upright, and the type gets smaller when they do not fit across either. What is left goes to
// the columns of words, by their share.
Diseno disenar(const Definicion &d, const QList<Fila> &filas, const Datos &datos)
{
    Diseno r;
    if (d.columnas.isEmpty())
        return r;
    const QList<Medida> medidas = medir(d, filas, datos);
    const auto necesario = [&](double escala) {
        double total = 0;
        for (const Medida &m : medidas)
            total += m.minimo * escala + kHolgura;
        return total;
    };
    r.apaisado = d.apaisado || necesario(1) > utilDe(false);
    r.util = utilDe(r.apaisado);
    while (r.puntos > kPuntosMinimos && necesario(r.escala()) > r.util)
        r.puntos -= 0.5;

    QList<double> px;
    double usado = 0, pesoTexto = 0, pesoTodos = 0;
    for (qsizetype i = 0; i < medidas.size(); ++i) {
        px.append(medidas[i].minimo * r.escala() + kHolgura);
        usado += px.last();
        const double peso = std::max(d.columnas[i].ancho, 1);
        pesoTodos += peso;
        if (!medidas[i].corrido)
            pesoTexto += peso;
    }
    double libre = r.util - usado;
    // the columns of words first, up to what shows their values whole
    if (libre > 0 && pesoTexto > 0) {
        double falta = 0;
        for (qsizetype i = 0; i < medidas.size(); ++i)
            if (!medidas[i].corrido)
                falta += (medidas[i].preferido - medidas[i].minimo) * r.escala();
        const double parte = falta > 0 ? std::min(1.0, libre / falta) : 0;
        for (qsizetype i = 0; i < medidas.size(); ++i)
            if (!medidas[i].corrido) {
                const double mas = (medidas[i].preferido - medidas[i].minimo) * r.escala() * parte;
                px[i] += mas;
                libre -= mas;
            }
    }
    if (libre > 0)
        for (qsizetype i = 0; i < medidas.size(); ++i) {
            const double peso = std::max(d.columnas[i].ancho, 1);
            if (pesoTexto > 0 && medidas[i].corrido)
                continue;
            px[i] += libre * peso / (pesoTexto > 0 ? pesoTexto : pesoTodos);
        }
    double total = 0;
    for (double v : px)
        total += v;
    for (double v : px)
        r.anchos.append(v * 100 / std::max(total, r.util));
    return r;
}

// A cell that never breaks: its text stays on one line, and the layout widens the column rather than
// break it.
QString sinCorte(bool corrido) { return corrido ? QStringLiteral(" style=\"white-space:nowrap;\"") : QString(); }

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

void cuerpo(QString &h, const Definicion &d, const QList<Fila> &filas, const Datos &datos, const Diseno &dis)
{
    h += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"%1\" "
                        "style=\"border-collapse:collapse; border-color:#808080;\"><thead><tr>")
             .arg(kRelleno);
    for (qsizetype i = 0; i < d.columnas.size(); ++i) {
        const Columna &c = d.columnas[i];
        h += QStringLiteral("<th width=\"%1\" align=\"%2\" bgcolor=\"#e0e0e0\">%3</th>")
                 .arg(porcentaje(dis.anchos.value(i)),
                      alineaDerecha(c.formato) ? QStringLiteral("right") : QStringLiteral("left"), escapar(c.titulo));
    }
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
            h += QStringLiteral("<td align=\"%1\" valign=\"top\"%2>%3</td>")
                     .arg(alineaDerecha(c.formato) ? QStringLiteral("right") : QStringLiteral("left"),
                          sinCorte(!seParte(c.formato)), celda);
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

// A total of rows whose columns `sumaDe` sums and whose last row is `ultima` (nullptr with no rows).
double calcular(const Definicion &d, const Total &t, const Fila *ultima, const Datos &datos,
                const std::function<double(const QString &)> &sumaDe)
{
    if (t.calculo == Calculo::Suma)
        return sumaDe(t.columna);
    if (!ultima)
        return 0;
    const QString respaldo = d.respaldos.value(t.columna);
    const bool sinTotales =
        !respaldo.isEmpty() && !d.marcaTotales.isEmpty() && leer(d.marcaTotales, *ultima, datos).toDouble() == 0.0;
    return sinTotales ? sumaDe(respaldo) : leer(t.columna, *ultima, datos).toDouble();
}

double calcular(const Definicion &d, const Total &t, const QList<Fila> &filas, const Datos &datos)
{
    return calcular(d, t, filas.isEmpty() ? nullptr : &filas.last(), datos,
                    [&](const QString &columna) { return suma(columna, filas, datos); });
}

// The totals (or a section's subtotals) whose values `valorDe` gives.
void totales(QString &h, const Definicion &d, const std::function<double(const Total &)> &valorDe, const Diseno &dis,
             bool subtotal = false)
{
    if (d.totales.isEmpty())
        return;
    struct Linea {
        QString etiqueta, valor;
        bool destacado = false;
    };
    QList<Linea> lineas;
    for (const Total &t : d.totales) {
        // a subtotal of a figure every row repeats would only say the total again
        if (subtotal && t.calculo != Calculo::Suma)
            continue;
        const QString etiqueta = (subtotal ? QStringLiteral("Subtotal ") + t.etiqueta : t.etiqueta) + u':';
        lineas.append({etiqueta, formatear(valorDe(t), t.formato), t.destacado && !subtotal});
    }
    if (lineas.isEmpty())
        return;
    // The amounts stand at the right edge, under the last column, each cell as wide as its widest
    // figure; the labels take what they need of the rest.
    const double destacado = 12 * dis.escala();
    double valor = 0, etiqueta = 0;
    for (const Linea &l : lineas) {
        const QFont f = l.destacado ? fuente(destacado, true) : fuente(dis.puntos);
        valor = std::max(valor, anchoDe(l.valor, f) + kHolgura);
        etiqueta = std::max(etiqueta, anchoDe(l.etiqueta, f) + kHolgura);
    }
    valor = std::min(valor, dis.util);
    etiqueta = std::min(etiqueta, dis.util - valor);
    const double espacio = std::max(dis.util - valor - etiqueta, 0.0);
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"%1\">").arg(kRelleno);
    for (const Linea &l : lineas) {
        const QString estilo = l.destacado ? QStringLiteral("font-size:%1pt; font-weight:bold;").arg(destacado) : QString();
        h += QStringLiteral("<tr><td width=\"%1\"></td><td width=\"%2\" align=\"right\" style=\"%3\">%4</td>"
                            "<td width=\"%5\" align=\"right\" style=\"white-space:nowrap; %3\">%6</td></tr>")
                 .arg(porcentaje(espacio * 100 / dis.util), porcentaje(etiqueta * 100 / dis.util), estilo, escapar(l.etiqueta),
                      porcentaje(valor * 100 / dis.util), escapar(l.valor));
    }
    h += QStringLiteral("</table>");
}

void totales(QString &h, const Definicion &d, const QList<Fila> &filas, const Datos &datos, const Diseno &dis,
             bool subtotal = false)
{
    totales(
        h, d, [&](const Total &t) { return calcular(d, t, filas, datos); }, dis, subtotal);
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

void tituloSeccion(QString &h, const Definicion &d, const QVariant &valor)
{
    const QString texto = valor.typeId() == QMetaType::QDate ? fecha(valor) : valor.toString();
    const QString titulo = d.etiquetaSeccion.isEmpty() ? texto : d.etiquetaSeccion + QStringLiteral(": ") + texto;
    h += QStringLiteral("<p style=\"font-size:11pt; font-weight:bold; margin-top:8px;\">%1</p>").arg(escapar(titulo));
}

QString sinDatos(const QString &titulo)
{
    return QStringLiteral(
               "<html><body><p style=\"font-size:14pt; font-weight:bold;\">%1</p><p>No hay datos para mostrar.</p></body></html>")
        .arg(escapar(titulo));
}

// Rows under headings: each run of equal values of the section column with its own subtotals.
void secciones(QString &h, const Definicion &d, const QList<Fila> &filas, const Datos &datos, const Diseno &dis)
{
    qsizetype inicio = 0;
    while (inicio < filas.size()) {
        const QVariant valor = leer(d.seccion, filas[inicio], datos);
        qsizetype fin = inicio + 1;
        while (fin < filas.size() && leer(d.seccion, filas[fin], datos) == valor)
            ++fin;
        tituloSeccion(h, d, valor);
        const QList<Fila> grupo = filas.mid(inicio, fin - inicio);
        cuerpo(h, d, grupo, datos, dis);
        totales(h, d, grupo, datos, dis, true);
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

bool seParte(Formato formato) { return formato == Formato::Texto; }

QString formatear(const QVariant &valor, Formato formato)
{
    switch (formato) {
    case Formato::Texto:
    case Formato::Codigo:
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

// What laying a report out needs, decided once over all its rows: the rows (lines taken from their
// columns), the page, the type and the column widths. Any number of the first rows then lays out as
// the whole report's first pages.
struct Composicion::Partes {
    Definicion definicion;
    Datos datos;
    QString titulo;
    QString formatoFecha;
    QList<Fila> filas;
    Diseno diseno;
};

Composicion::Composicion(const Definicion &d, const Datos &datos, const QString &titulo)
{
    auto p = std::make_shared<Partes>();
    p->definicion = d;
    p->datos = datos;
    p->titulo = titulo;
    p->formatoFecha = formatoFecha();
    const FormatoFechaFijo fechas(p->formatoFecha);
    p->filas = lineasDe(d.lineas, d.fuentes.isEmpty() ? QList<Fila>() : datos.tablas.value(d.fuentes.first().tabla));
    // every document and section of the report shares one set of column widths
    if (!p->filas.isEmpty())
        p->diseno = disenar(d, p->filas, datos);
    m = std::move(p);
}

qsizetype Composicion::filas() const { return m->filas.size(); }

QString Composicion::html(qsizetype hasta) const
{
    const Definicion &d = m->definicion;
    const Datos &datos = m->datos;
    const FormatoFechaFijo fechas(m->formatoFecha);
    const QList<Fila> filas = hasta < 0 || hasta >= m->filas.size() ? m->filas : m->filas.first(hasta);
    if (filas.isEmpty())
        return sinDatos(m->titulo);
    QString h = QStringLiteral("<html><body>");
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
            cuerpo(h, d, grupo, datos, m->diseno);
        else
            secciones(h, d, grupo, datos, m->diseno);
        totales(h, d, grupo, datos, m->diseno);
        pie(h, d, grupo.last(), datos);
        h += QStringLiteral("</div>");
    }
    return h + QStringLiteral("</body></html>");
}

namespace {

QSizeF hojaDe(const Diseno &diseno) { return diseno.apaisado ? QSizeF(11 * kDpi, 8.5 * kDpi) : QSizeF(8.5 * kDpi, 11 * kDpi); }

std::unique_ptr<QTextDocument> documentoDe(const QString &texto, const Diseno &diseno, const QString &titulo)
{
    auto doc = std::make_unique<QTextDocument>();
    // Laid out once, when all is set: the rich text read with the layout on, and the margins and the
    // page set after it, would each lay out again what was read so far.
    doc->setLayoutEnabled(false);
    doc->documentLayout()->setPaintDevice(lienzo());
    doc->setDefaultFont(fuente(diseno.puntos));
    doc->setMetaInformation(QTextDocument::DocumentTitle, titulo);
    doc->setHtml(texto);
    QTextFrameFormat marco = doc->rootFrame()->frameFormat();
    marco.setMargin(kMargen);
    doc->rootFrame()->setFrameFormat(marco);
    doc->setPageSize(hojaDe(diseno));
    doc->setLayoutEnabled(true);
    return doc;
}

}

std::unique_ptr<QTextDocument> Composicion::documento(qsizetype hasta) const
{
    return documentoDe(html(hasta), m->diseno, m->titulo);
}

QString html(const Definicion &d, const Datos &datos, const QString &titulo) { return Composicion(d, datos, titulo).html(); }

std::unique_ptr<QTextDocument> componer(const Definicion &d, const Datos &datos, const QString &titulo)
{
    return Composicion(d, datos, titulo).documento();
}

namespace {

// The last table of rows (the tables of rows repeat their heading on each page) of a frame and the
// frames in it.
QTextTable *ultimaTablaDeFilas(QTextFrame *marco)
{
    const QList<QTextFrame *> hijos = marco->childFrames();
    for (auto it = hijos.crbegin(); it != hijos.crend(); ++it) {
        auto *tabla = qobject_cast<QTextTable *>(*it);
        if (tabla && tabla->format().headerRowCount() > 0 && tabla->rows() > tabla->format().headerRowCount())
            return tabla;
        if (QTextTable *dentro = ultimaTablaDeFilas(*it))
            return dentro;
    }
    return nullptr;
}

}

int paginasCompartidas(const QTextDocument &documento)
{
    const QTextTable *tabla = ultimaTablaDeFilas(documento.rootFrame());
    if (!tabla)
        return 0;
    const QTextBlock ultima = tabla->cellAt(tabla->rows() - 1, 0).firstCursorPosition().block();
    return int(documento.documentLayout()->blockBoundingRect(ultima).top() / documento.pageSize().height());
}

bool apaisado(const QTextDocument &documento)
{
    const QSizeF pagina = documento.pageSize();
    return pagina.width() > pagina.height() && pagina.height() > 0;
}

void prepararImpresora(QPrinter &printer, bool apaisado)
{
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(apaisado ? QPageLayout::Landscape : QPageLayout::Portrait);
    // the document carries its own margins
    printer.setFullPage(true);
}

void prepararImpresora(QPrinter &printer, const QTextDocument &documento) { prepararImpresora(printer, apaisado(documento)); }

namespace {

// Writes a PDF of Letter pages that `imprimir` prints.
bool escribirPdf(const QString &ruta, bool apaisado, const QString &titulo, const std::function<void(QPrinter &)> &imprimir,
                 QString *error)
{
    QFile::remove(ruta);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    prepararImpresora(printer, apaisado);
    printer.setOutputFileName(ruta);
    printer.setDocName(titulo);
    printer.setCreator(QStringLiteral("TARV QUEN"));
    imprimir(printer);
    const QFileInfo archivo(ruta);
    if (archivo.exists() && archivo.size() > 0)
        return true;
    if (error)
        *error = QStringLiteral("No se pudo guardar el PDF en %1").arg(ruta);
    return false;
}

}

bool guardarPdf(const QTextDocument &documento, const QString &ruta, QString *error)
{
    return escribirPdf(
        ruta, apaisado(documento), documento.metaInformation(QTextDocument::DocumentTitle),
        [&](QPrinter &printer) { documento.print(&printer); }, error);
}

bool paginable(const Definicion &definicion)
{
    return definicion.agrupar.isEmpty() && definicion.lineas.cantidad <= 0 && !definicion.fuentes.isEmpty();
}

namespace {

// Rows read from the origin at once, and the slices kept: a page's rows and its neighbours'.
constexpr qsizetype kBloque = 2048;
constexpr qsizetype kBloquesGuardados = 3;
// Pages kept laid out: those around the view, or the page being printed.
constexpr qsizetype kHojasGuardadas = 8;

// The columns the totals and the subtotals sum (the stand-ins of last-row totals included).
QStringList columnasSumadas(const Definicion &d)
{
    QStringList r;
    for (const Total &t : d.totales) {
        if (t.calculo == Calculo::Suma && !r.contains(t.columna))
            r.append(t.columna);
        const QString respaldo = d.respaldos.value(t.columna);
        if (!respaldo.isEmpty() && !r.contains(respaldo))
            r.append(respaldo);
    }
    return r;
}

// The row tables' rows of a laid-out document whose tops lie on its first page.
qsizetype filasEnPrimera(const QTextDocument &doc)
{
    const double alto = doc.pageSize().height();
    qsizetype n = 0;
    for (QTextFrame *marco : doc.rootFrame()->childFrames()) {
        auto *tabla = qobject_cast<QTextTable *>(marco);
        if (!tabla || tabla->format().headerRowCount() == 0)
            continue;
        for (int r = tabla->format().headerRowCount(); r < tabla->rows(); ++r) {
            const QTextBlock b = tabla->cellAt(r, 0).firstCursorPosition().block();
            if (doc.documentLayout()->blockBoundingRect(b).top() >= alto)
                return n;
            ++n;
        }
    }
    return n;
}

}

struct Paginado::Estado {
    Definicion d;
    std::shared_ptr<Origen> origen;
    QString titulo;
    QString formatoFecha;
    Diseno diseno;
    qsizetype filas = -1; // the rows, once the origin has been read to its end
    QStringList sumadas;
    // Where a page begins: its first row and the sums so far, which its subtotals and totals go on from.
    struct Corte {
        qsizetype fila = 0;
        QList<double> seccion; // of the rows of the section open at `fila`, before it
        QList<double> total; // of every row before `fila`
        bool soloTotales = false; // every row is on the pages before: this one holds the totals
    };
    // each page laid out so far, and while pages are left the next one
    QList<Corte> cortes;
    bool terminado = false;
    qsizetype porPagina = 40;
    QHash<qsizetype, QList<Fila>> bloques;
    QList<qsizetype> usoBloques; // least recently used first
    QList<QPair<int, std::shared_ptr<QTextDocument>>> hojas; // least recently used first

    int paginas() const { return int(terminado ? cortes.size() : cortes.size() - 1); }

    Fila fila(qsizetype i)
    {
        const qsizetype b = i / kBloque;
        if (!bloques.contains(b)) {
            if (bloques.size() >= kBloquesGuardados)
                bloques.remove(usoBloques.takeFirst());
            bloques.insert(b, origen->leer(b * kBloque, kBloque));
        }
        usoBloques.removeOne(b);
        usoBloques.append(b);
        const QList<Fila> &bloque = bloques[b];
        // the origin gave fewer rows than it said: what is missing prints empty
        return i % kBloque < bloque.size() ? bloque[i % kBloque] : Fila();
    }

    QVariant seccionDe(qsizetype i) { return leer(d.seccion, fila(i), origen->datos); }

    // The rows up to n, as many as there are.
    qsizetype hasta(qsizetype n)
    {
        if (filas >= 0)
            return std::min(n, filas);
        const qsizetype h = origen->hasta(n);
        if (h < n)
            filas = h;
        return h;
    }
    // Whether row i is past the last.
    bool esFin(qsizetype i) { return hasta(i + 1) == i; }
    qsizetype todas() { return hasta(std::numeric_limits<qsizetype>::max()); }

    // The rich text of page `pagina`, from corte's row to fin, with the totals when conTotales; the
    // sums at fin in `siguiente`.
    QString html(int pagina, const Corte &c, qsizetype fin, bool conTotales, Corte *siguiente)
    {
        const Datos &datos = origen->datos;
        if (esFin(0)) {
            *siguiente = c;
            return sinDatos(titulo);
        }
        QString h = QStringLiteral("<html><body><div>");
        if (pagina == 0)
            cabecera(h, d, fila(0), datos);
        QList<double> seccion = c.seccion, total = c.total;
        const auto sumar = [&](const QList<Fila> &grupo) {
            for (const Fila &f : grupo)
                for (qsizetype k = 0; k < sumadas.size(); ++k) {
                    const double v = leer(sumadas[k], f, datos).toDouble();
                    seccion[k] += v;
                    total[k] += v;
                }
        };
        const auto sumaDe = [&](const QList<double> &sumas) {
            return [&](const QString &columna) { return sumas.value(sumadas.indexOf(columna)); };
        };
        for (qsizetype i = c.fila; i < fin;) {
            QList<Fila> grupo{fila(i)};
            qsizetype j = i + 1;
            if (d.seccion.isEmpty()) {
                for (; j < fin; ++j)
                    grupo.append(fila(j));
                cuerpo(h, d, grupo, datos, diseno);
                sumar(grupo);
                i = j;
                continue;
            }
            const QVariant valor = leer(d.seccion, grupo.first(), datos);
            for (; j < fin; ++j) {
                Fila f = fila(j);
                if (leer(d.seccion, f, datos) != valor)
                    break;
                grupo.append(std::move(f));
            }
            if (i == 0 || seccionDe(i - 1) != valor) {
                seccion.fill(0);
                tituloSeccion(h, d, valor);
            }
            cuerpo(h, d, grupo, datos, diseno);
            sumar(grupo);
            if (esFin(j) || seccionDe(j) != valor)
                totales(
                    h, d, [&](const Total &t) { return calcular(d, t, &grupo.last(), datos, sumaDe(seccion)); }, diseno, true);
            i = j;
        }
        if (conTotales) {
            const Fila ultima = fila(fin - 1);
            totales(
                h, d, [&](const Total &t) { return calcular(d, t, &ultima, datos, sumaDe(total)); }, diseno);
            pie(h, d, ultima, datos);
        }
        *siguiente = {fin, seccion, total, false};
        return h + QStringLiteral("</div></body></html>");
    }

    std::shared_ptr<QTextDocument> documento(int pagina, const Corte &c, qsizetype fin, bool conTotales, Corte *siguiente)
    {
        return documentoDe(html(pagina, c, fin, conTotales, siguiente), diseno, titulo);
    }

    void guardar(int pagina, std::shared_ptr<QTextDocument> doc)
    {
        for (qsizetype i = 0; i < hojas.size(); ++i)
            if (hojas[i].first == pagina)
                hojas.removeAt(i--);
        if (hojas.size() >= kHojasGuardadas)
            hojas.removeFirst();
        hojas.append({pagina, std::move(doc)});
    }

    // Lays out the page after the last one known: as many rows as fit whole, then the subtotals of a
    // section they close and, after the last row, the totals, or those on a page of their own when
    // they do not fit under it.
    void disponer()
    {
        const int k = int(cortes.size() - 1);
        const Corte c = cortes.last();
        Corte sig;
        std::shared_ptr<QTextDocument> hecha;
        if (c.soloTotales || esFin(0)) {
            hecha = documento(k, c, c.fila, true, &sig);
            terminado = true;
        } else {
            qsizetype fin = 0;
            for (qsizetype m = porPagina + 4;; m *= 2) {
                fin = hasta(c.fila + m);
                auto prueba = documento(k, c, fin, esFin(fin), &sig);
                if (prueba->pageCount() > 1) {
                    const qsizetype primeras = filasEnPrimera(*prueba);
                    const qsizetype corte = c.fila + primeras;
                    // Broken inside a section's table, the first page holds those rows and nothing
                    // more: it is the page as laid out alone would be, and is kept as it is.
                    if (primeras > 0 && corte < fin && (d.seccion.isEmpty() || seccionDe(corte) == seccionDe(corte - 1))) {
                        hecha = prueba;
                        html(k, c, corte, false, &sig); // the sums at the break
                    }
                    fin = std::clamp(corte, c.fila + 1, fin);
                    break;
                }
                if (esFin(fin)) {
                    hecha = prueba;
                    terminado = true;
                    break;
                }
            }
            while (!hecha) {
                if (esFin(fin)) {
                    auto conTotales = documento(k, c, fin, true, &sig);
                    if (conTotales->pageCount() <= 1) {
                        hecha = conTotales;
                        terminado = true;
                        break;
                    }
                }
                auto sinTotales = documento(k, c, fin, false, &sig);
                // a row taller than a page has it to itself
                if (sinTotales->pageCount() <= 1 || fin == c.fila + 1) {
                    hecha = sinTotales;
                    sig.soloTotales = esFin(fin);
                    break;
                }
                --fin;
            }
            porPagina = std::max<qsizetype>(1, sig.fila - c.fila);
        }
        guardar(k, hecha);
        if (!terminado)
            cortes.append(sig);
    }
};

Paginado::Paginado(const Definicion &definicion, std::shared_ptr<Origen> origen, const QString &titulo)
    : m(std::make_unique<Estado>())
{
    m->d = definicion;
    m->origen = std::move(origen);
    m->titulo = titulo;
    m->formatoFecha = formatoFecha();
    const FormatoFechaFijo fechas(m->formatoFecha);
    m->sumadas = columnasSumadas(definicion);
    const QList<Fila> muestra = m->origen->muestra();
    if (!muestra.isEmpty())
        m->diseno = disenar(definicion, muestra, m->origen->datos);
    const QList<double> ceros(m->sumadas.size(), 0.0);
    m->cortes = {Estado::Corte{0, ceros, ceros, false}};
}

Paginado::~Paginado() = default;

QSizeF Paginado::pagina() const { return hojaDe(m->diseno); }

int Paginado::paginas() const { return m->paginas(); }

bool Paginado::apaisado() const { return m->diseno.apaisado; }

QString Paginado::titulo() const { return m->titulo; }

bool Paginado::terminado() const { return m->terminado; }

bool Paginado::avanzar(int milisegundos)
{
    const FormatoFechaFijo fechas(m->formatoFecha);
    QElapsedTimer reloj;
    reloj.start();
    while (!m->terminado && reloj.elapsed() < milisegundos)
        m->disponer();
    return m->terminado;
}

const QTextDocument *Paginado::hoja(int pagina)
{
    const FormatoFechaFijo fechas(m->formatoFecha);
    while (!m->terminado && m->paginas() <= pagina)
        m->disponer();
    if (pagina < 0 || pagina >= m->paginas())
        return nullptr;
    for (qsizetype i = 0; i < m->hojas.size(); ++i)
        if (m->hojas[i].first == pagina) {
            auto par = m->hojas.takeAt(i);
            m->hojas.append(par);
            return par.second.get();
        }
    // laid out again from where it begins, as it was the first time
    const Estado::Corte &c = m->cortes[pagina];
    Estado::Corte sig;
    std::shared_ptr<QTextDocument> doc;
    if (c.soloTotales)
        doc = m->documento(pagina, c, c.fila, true, &sig);
    else if (pagina + 1 < m->cortes.size())
        doc = m->documento(pagina, c, m->cortes[pagina + 1].fila, false, &sig);
    else
        doc = m->documento(pagina, c, m->todas(), true, &sig);
    m->guardar(pagina, doc);
    return doc.get();
}

void Paginado::pintar(QPainter &p, int pagina)
{
    const QTextDocument *doc = nullptr;
    try {
        doc = hoja(pagina);
    } catch (const std::exception &) {
        // the rows could not be read again: the page stays blank, and laying out the next says why
    }
    if (!doc)
        return;
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = QRectF(QPointF(0, 0), this->pagina());
    contexto.palette.setColor(QPalette::Text, Qt::black);
    p.save();
    p.setClipRect(contexto.clip, Qt::IntersectClip);
    doc->documentLayout()->draw(&p, contexto);
    p.restore();
}

void imprimir(Paginado &paginado, QPrinter &printer)
{
    QPainter p;
    if (!p.begin(&printer))
        return;
    // the pages are laid out in the document's units, 1/96 inch
    const double escala = printer.resolution() / kDpi;
    const auto pintar = [&](int k, const QTextDocument &hoja) {
        if (k > 0)
            printer.newPage();
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = QRectF(QPointF(0, 0), paginado.pagina());
        contexto.palette.setColor(QPalette::Text, Qt::black);
        p.save();
        p.scale(escala, escala);
        p.setClipRect(contexto.clip, Qt::IntersectClip);
        hoja.documentLayout()->draw(&p, contexto);
        p.restore();
    };
    // The pages not laid out yet are laid out in order, each then printed as it was laid out.
    int k = 0;
    for (; !paginado.terminado(); ++k)
        if (const QTextDocument *hoja = paginado.hoja(k))
            pintar(k, *hoja);
    // Those known already are laid out again a batch at a time on every processor, their rows read
    // and their rich text written here, and printed here in order.
    Paginado::Estado &m = *paginado.m;
    const FormatoFechaFijo fechas(m.formatoFecha);
    const int hilos = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    const int paginas = m.paginas();
    while (k < paginas) {
        const int lote = std::min(paginas - k, 2 * hilos);
        std::vector<QString> textos;
        for (int i = k; i < k + lote; ++i) {
            const Paginado::Estado::Corte &c = m.cortes[i];
            Paginado::Estado::Corte sig;
            if (c.soloTotales)
                textos.push_back(m.html(i, c, c.fila, true, &sig));
            else if (i + 1 < m.cortes.size())
                textos.push_back(m.html(i, c, m.cortes[i + 1].fila, false, &sig));
            else
                textos.push_back(m.html(i, c, m.todas(), true, &sig));
        }
        std::vector<std::unique_ptr<QTextDocument>> hojas(textos.size());
        QSemaphore hechas;
        QThread *aqui = QThread::currentThread();
        for (std::size_t i = 0; i < textos.size(); ++i)
            QThreadPool::globalInstance()->start([&, i] {
                auto hoja = documentoDe(textos[i], m.diseno, m.titulo);
                hoja->pageCount();
                // the layout's last timer runs on the thread that started it
                QCoreApplication::processEvents();
                hoja->moveToThread(aqui);
                hojas[i] = std::move(hoja);
                hechas.release();
            });
        hechas.acquire(int(textos.size()));
        for (std::size_t i = 0; i < hojas.size(); ++i)
            pintar(k + int(i), *hojas[i]);
        k += lote;
    }
    p.end();
}

bool guardarPdf(Paginado &paginado, const QString &ruta, QString *error)
{
    return escribirPdf(
        ruta, paginado.apaisado(), paginado.titulo(), [&](QPrinter &printer) { imprimir(paginado, printer); }, error);
}

}
