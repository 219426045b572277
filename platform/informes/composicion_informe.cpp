#include "platform/informes/composicion_informe.h"
#include "platform/impresion/ajustes_plataforma.h"
#include "platform/impresion/tipografia.h"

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
#include <QThread>
#include <algorithm>
#include <functional>
#include <optional>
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

QFont fuente(double puntos, bool negrita = false) { return impresion::fuenteImpresa(puntos, negrita); }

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
                partes[std::size_t(h)] = maximos(d,
                                                 std::span<const Fila>(filas.constData(), filas.size())
                                                     .subspan(desde, std::min(porHilo, filas.size() - desde)),
                                                 datos);
            });
        partes[0] =
            maximos(d, std::span<const Fila>(filas.constData(), filas.size()).first(std::min(porHilo, filas.size())), datos);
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
                        "<td width=\"60%\" valign=\"top\"%1>")
             .arg(regla);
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

// With salto the table starts a page.
void cuerpo(QString &h, const Definicion &d, const QList<Fila> &filas, const Datos &datos, const Diseno &dis, bool salto = false)
{
    h += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"%1\" "
                        "style=\"border-collapse:collapse; border-color:#808080;%2\"><thead><tr>")
             .arg(kRelleno)
             .arg(salto ? QStringLiteral(" page-break-before:always;") : QString());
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
                    const QString texto =
                        c.etiquetaDetalle.isEmpty() ? detalle : c.etiquetaDetalle + QStringLiteral(": ") + detalle;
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
// With salto they start a page.
void totales(QString &h, const Definicion &d, const std::function<double(const Total &)> &valorDe, const Diseno &dis,
             bool subtotal = false, bool salto = false)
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
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"%1\"%2>")
             .arg(kRelleno)
             .arg(salto ? QStringLiteral(" style=\"page-break-before:always;\"") : QString());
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
             bool subtotal = false, bool salto = false)
{
    totales(
        h, d, [&](const Total &t) { return calcular(d, t, filas, datos); }, dis, subtotal, salto);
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

// With salto the title starts a page.
void tituloSeccion(QString &h, const Definicion &d, const QVariant &valor, bool salto)
{
    const QString texto = valor.typeId() == QMetaType::QDate ? fecha(valor) : valor.toString();
    const QString titulo = d.etiquetaSeccion.isEmpty() ? texto : d.etiquetaSeccion + QStringLiteral(": ") + texto;
    h += QStringLiteral("<p style=\"font-size:11pt; font-weight:bold; margin-top:8px;%1\">%2</p>")
             .arg(salto ? QStringLiteral(" page-break-before:always;") : QString(), escapar(titulo));
}

QString sinDatos(const QString &titulo)
{
    return QStringLiteral(
               "<html><body><p style=\"font-size:14pt; font-weight:bold;\">%1</p><p>No hay datos para mostrar.</p></body></html>")
        .arg(escapar(titulo));
}

// Where a page is made to start: before row `fila` of section `seccion`, both from 0 (row 0: before
// the section's title).
using Corte = std::pair<qsizetype, qsizetype>;

// Rows under headings: each run of equal values of the section column with its own subtotals, a page
// started at each of `cortes`. Without `conPrimerTitulo` the first section goes on from a page before,
// on a page of its own.
void secciones(QString &h, const Definicion &d, const QList<Fila> &filas, const Datos &datos, const Diseno &dis,
               const QSet<Corte> &cortes = {}, bool conPrimerTitulo = true)
{
    qsizetype inicio = 0;
    for (qsizetype k = 0; inicio < filas.size(); ++k) {
        const QVariant valor = leer(d.seccion, filas[inicio], datos);
        qsizetype fin = inicio + 1;
        while (fin < filas.size() && leer(d.seccion, filas[fin], datos) == valor)
            ++fin;
        if (k > 0 || conPrimerTitulo)
            tituloSeccion(h, d, valor, cortes.contains({k, 0}));
        const QList<Fila> grupo = filas.mid(inicio, fin - inicio);
        qsizetype desde = 0;
        for (qsizetype i = 1; i <= grupo.size(); ++i)
            if (i == grupo.size() || cortes.contains({k, i})) {
                cuerpo(h, d, grupo.mid(desde, i - desde), datos, dis, desde > 0 || (k == 0 && !conPrimerTitulo));
                desde = i;
            }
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
    case Formato::Codigo: return valor.toString();
    case Formato::Monto: return QLocale().toString(valor.toDouble(), 'f', 2);
    case Formato::Cantidad: return cantidad(valor.toDouble());
    case Formato::Porcentaje: return cantidad(valor.toDouble()) + u'%';
    case Formato::Fecha: return fecha(valor);
    case Formato::MontoOVacio: return valor.toDouble() == 0.0 ? QString() : QLocale().toString(valor.toDouble(), 'f', 2);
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
    const FormatoFechaFijo fechas(m->formatoFecha);
    return htmlDe(hasta < 0 || hasta >= m->filas.size() ? m->filas : m->filas.first(hasta), {}, false);
}

QString Composicion::htmlDe(const QList<Fila> &filas, const QSet<std::pair<qsizetype, qsizetype>> &cortes,
                            bool totalesAparte) const
{
    const Definicion &d = m->definicion;
    const Datos &datos = m->datos;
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
            secciones(h, d, grupo, datos, m->diseno, cortes);
        totales(h, d, grupo, datos, m->diseno, false, totalesAparte);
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
    // The empty line a document keeps after its last table takes no room: totals that end a page exactly
    // would otherwise add a blank page after them.
    if (QTextBlock ultimo = doc->lastBlock(); ultimo.text().isEmpty() && ultimo.previous().isValid())
        ultimo.setVisible(false);
    QTextFrameFormat marco = doc->rootFrame()->frameFormat();
    marco.setMargin(kMargen);
    doc->rootFrame()->setFrameFormat(marco);
    doc->setPageSize(hojaDe(diseno));
    doc->setLayoutEnabled(true);
    return doc;
}

// A table of rows of a document laid out by sections: which rows of which section it holds, and
// whether the section's title is right before it.
struct Parte {
    qsizetype seccion, fila, filas;
    bool conTitulo;
};

// The tables of a section's rows from row `desde` on (`inicios`: where each section begins, and the
// rows' end), from section s to e, split at `cortes`.
QList<Parte> partesDe(const QList<qsizetype> &inicios, qsizetype s, qsizetype desde, qsizetype e, const QSet<Corte> &cortes)
{
    QList<Parte> r;
    for (qsizetype k = s; k < e; ++k) {
        const qsizetype filas = inicios[k + 1] - inicios[k];
        qsizetype a = k == s ? desde : 0;
        for (qsizetype i = a + 1; i <= filas; ++i)
            if (i == filas || cortes.contains({k, i})) {
                r.append({k, a, i - a, a == 0});
                a = i;
            }
    }
    return r;
}

// Of a document laid out by sections, whose tables of rows are `partes`, the first page break it
// lacks from part `desde` on: a section's title ending a page with its first row on the next, or any
// of its subtotals on a page after its last row (but for `abierta`, the last section's, whose rows go
// on past the document). The first row of the next page, whose table comes before the page does.
std::optional<Corte> corteQueFalta(const QTextDocument &doc, const QList<Parte> &partes, qsizetype desde, bool abierta)
{
    const double alto = doc.pageSize().height();
    QAbstractTextDocumentLayout *disposicion = doc.documentLayout();
    const auto pagina = [&](const QTextBlock &b) { return int(disposicion->blockBoundingRect(b).top() / alto); };
    const QList<QTextFrame *> marcos = doc.rootFrame()->childFrames();
    qsizetype k = -1;
    for (qsizetype i = 0; i < marcos.size(); ++i) {
        auto *tabla = qobject_cast<QTextTable *>(marcos[i]);
        const int cabecera = tabla ? tabla->format().headerRowCount() : 0;
        if (cabecera == 0 || ++k >= partes.size())
            continue;
        const Parte &p = partes[k];
        if (k < desde)
            continue;
        const int primera = pagina(tabla->cellAt(cabecera, 0).firstCursorPosition().block());
        if (p.conTitulo && k > desde && pagina(doc.findBlock(tabla->firstPosition() - 1)) < primera)
            return Corte{p.seccion, 0};
        // the subtotals: the table after the section's last part
        const bool ultima = k + 1 == partes.size() || partes[k + 1].seccion != p.seccion;
        auto *subtotales = i + 1 < marcos.size() ? qobject_cast<QTextTable *>(marcos[i + 1]) : nullptr;
        if (!ultima || !subtotales || subtotales->format().headerRowCount() > 0 || (abierta && k + 1 == partes.size()))
            continue;
        const int ultimaFila = pagina(tabla->cellAt(tabla->rows() - 1, 0).firstCursorPosition().block());
        // where they end: three subtotals may start under the row and end on the next page
        const int finSubtotales =
            pagina(subtotales->cellAt(subtotales->rows() - 1, subtotales->columns() - 1).lastCursorPosition().block());
        if (finSubtotales > ultimaFila && (p.filas > 1 || k > desde))
            return Corte{p.seccion, p.filas > 1 || !p.conTitulo ? p.fila + p.filas - 1 : 0};
    }
    return std::nullopt;
}

}

// A section's title never ends a page with its rows on the next, nor any of its subtotals fall on a page
// after its last row: the title, or the last row, starts the next page instead, as a report laid out a
// page at a time has it. A page started moves all that follows, so the breaks are settled in order, each
// from a layout of what follows the one before, which starts a page as it will in the report: a few
// sections laid out at a time, never the whole report again.
QSet<std::pair<qsizetype, qsizetype>> Composicion::cortesDe(const QList<Fila> &filas, const QList<qsizetype> &inicios,
                                                            std::pair<qsizetype, qsizetype> desde, bool abierta) const
{
    const Definicion &d = m->definicion;
    const qsizetype n = inicios.size() - 1;
    QSet<Corte> cortes;
    // the rows laid out at a time: about two pages' worth of what came before, as sections are alike
    qsizetype porLeer = 64;
    while (desde.first < n) {
        const qsizetype s = desde.first, primera = inicios[s] + desde.second;
        qsizetype e = s + 1;
        while (e < n && inicios[e] - primera < porLeer)
            ++e;
        QString h = QStringLiteral("<html><body><div>");
        // What starts a page after another is laid out so here too, after what comes before it in the
        // report (the section before's subtotals; a table for the rows before): the same space is left
        // above it.
        if (primera == 0)
            cabecera(h, d, filas.first(), m->datos);
        else if (desde.second == 0)
            totales(h, d, filas.mid(inicios[s - 1], inicios[s] - inicios[s - 1]), m->datos, m->diseno, true);
        else
            h += QStringLiteral("<table><tr><td></td></tr></table>");
        secciones(h, d, filas.mid(primera, inicios[e] - primera), m->datos, m->diseno,
                  primera > 0 && desde.second == 0 ? QSet<Corte>{{0, 0}} : QSet<Corte>{}, desde.second == 0);
        h += QStringLiteral("</div></body></html>");
        const std::optional<Corte> c =
            corteQueFalta(*documentoDe(h, m->diseno, m->titulo), partesDe(inicios, s, desde.second, e, {}), 0, abierta && e == n);
        if (c) {
            cortes.insert(*c);
            porLeer = std::max<qsizetype>(16, 2 * (inicios[c->first] + c->second - primera));
            desde = *c;
        } else if (e == n) {
            break;
        } else {
            // no page break lacking among these: more of them, from the same page's top
            porLeer *= 4;
        }
    }
    return cortes;
}

namespace {

// Whether the report's totals (with the lines under them) start on one page and end on another: they are
// read as one, so they then start a page of their own, as a report laid out a page at a time puts them.
bool totalesPartidos(const QTextDocument &doc)
{
    const QList<QTextFrame *> marcos = doc.rootFrame()->childFrames();
    auto *tabla = marcos.isEmpty() ? nullptr : qobject_cast<QTextTable *>(marcos.last());
    if (!tabla || tabla->format().headerRowCount() > 0)
        return false;
    QTextBlock fin = doc.lastBlock();
    while (fin.isValid() && fin.text().trimmed().isEmpty() && fin.position() > tabla->lastPosition())
        fin = fin.previous();
    const double alto = doc.pageSize().height();
    QAbstractTextDocumentLayout *disposicion = doc.documentLayout();
    const QRectF primera = disposicion->blockBoundingRect(tabla->cellAt(0, 0).firstCursorPosition().block());
    const QRectF ultima = disposicion->blockBoundingRect(fin);
    // Totals that end in the page's bottom margin fit its text, yet the document then runs onto a blank
    // page: they do not fit.
    const int pagina = int((ultima.bottom() - 1) / alto);
    return int(primera.top() / alto) != pagina || pagina != doc.pageCount() - 1;
}

}

std::unique_ptr<QTextDocument> Composicion::documento(qsizetype hasta) const
{
    const Definicion &d = m->definicion;
    const FormatoFechaFijo fechas(m->formatoFecha);
    const QList<Fila> filas = hasta < 0 || hasta >= m->filas.size() ? m->filas : m->filas.first(hasta);
    // a report of documents (invoices) ends each document with its own totals
    const bool conTotales = !d.totales.isEmpty() && d.agrupar.isEmpty() && !filas.isEmpty();
    if (d.seccion.isEmpty() || !d.agrupar.isEmpty()) {
        auto doc = documentoDe(htmlDe(filas, {}, false), m->diseno, m->titulo);
        if (!conTotales || !totalesPartidos(*doc))
            return doc;
        return documentoDe(htmlDe(filas, {}, true), m->diseno, m->titulo);
    }
    // the first rows of a longer report: its last section may go on past them, and its subtotals with it
    const bool abierta = filas.size() < m->filas.size() && !filas.isEmpty()
        && leer(d.seccion, filas.last(), m->datos) == leer(d.seccion, m->filas[filas.size()], m->datos);
    QList<qsizetype> inicios; // of each section, and the rows' end
    for (qsizetype i = 0; i < filas.size(); ++i)
        if (i == 0 || leer(d.seccion, filas[i], m->datos) != leer(d.seccion, filas[i - 1], m->datos))
            inicios.append(i);
    const qsizetype n = inicios.size();
    inicios.append(filas.size());
    QSet<Corte> cortes = cortesDe(filas, inicios, {0, 0}, abierta);
    bool totalesAparte = false;
    // Laid out whole, should a break still be lacking, it is added, those after it settled again from
    // it, and the whole laid out again: slower, and not seen to happen. The totals split over two pages
    // start the last page instead.
    for (;;) {
        auto doc = documentoDe(htmlDe(filas, cortes, totalesAparte), m->diseno, m->titulo);
        const std::optional<Corte> c = corteQueFalta(*doc, partesDe(inicios, 0, 0, n, cortes), 0, abierta);
        if (!c || cortes.contains(*c)) {
            if (totalesAparte || !conTotales || !totalesPartidos(*doc))
                return doc;
            totalesAparte = true;
            continue;
        }
        erase_if(cortes, [&](const Corte &otro) { return otro > *c; });
        cortes.insert(*c);
        cortes.unite(cortesDe(filas, inicios, *c, abierta));
    }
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

// The border a table of rows closes with, under its last row.
constexpr double kBordeTabla = 1;
// Rows read from the origin at once, and the slices kept: a page's rows and its neighbours'.
constexpr qsizetype kBloque = 2048;
constexpr qsizetype kBloquesGuardados = 3;
// The first page's rows are read alone (a page of plain rows holds fewer), the rest of their block after
// it is shown: a block read whole first cost the first page as much again as the page itself.
constexpr qsizetype kPrimerasFilas = 64;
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

// The height of a line of type as a report laid out whole stacks it: the document's layout gives each
// line a whole number of pixels, leading included, which the font's own metrics do not say (a font with
// a large leading makes rows a third taller than its height).
double altoDeLinea(const QFont &f)
{
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(lienzo());
    doc.setDocumentMargin(0);
    doc.setDefaultFont(f);
    // two lines of one block, as a cell's value with its detail under it
    doc.setPlainText(QStringLiteral("X") + QChar(QChar::LineSeparator) + u'X');
    return doc.documentLayout()->blockBoundingRect(doc.firstBlock()).height() / 2;
}

// The type a long report's pages are drawn in, measured once: a row's height is worked out from the
// lines its cells take, so a page break is arithmetic, not a layout; a line is as tall as in the report
// laid out whole, so both break their pages alike.
enum Tipo { kNormal, kNegrita, kDetalle, kSeccion, kDestacado, kMembrete, kTitulo, kTipos };

struct Tipos {
    QFont fuentes[kTipos];
    std::vector<QFontMetricsF> metricas;
    double altos[kTipos] = {};
    std::vector<QHash<QString, double>> anchos; // each distinct text measured once: a report repeats them

    explicit Tipos(const Diseno &dis)
    {
        fuentes[kNormal] = fuente(dis.puntos);
        fuentes[kNegrita] = fuente(dis.puntos, true);
        fuentes[kDetalle] = fuente(7);
        fuentes[kSeccion] = fuente(11, true);
        fuentes[kDestacado] = fuente(12 * dis.escala(), true);
        fuentes[kMembrete] = fuente(14, true);
        fuentes[kTitulo] = fuente(16, true);
        for (int i = 0; i < kTipos; ++i) {
            metricas.emplace_back(fuentes[i], lienzo());
            altos[i] = altoDeLinea(fuentes[i]);
        }
        anchos.resize(kTipos);
    }
    double alto(int tipo) const { return altos[tipo]; }
    double ancho(int tipo, const QString &texto)
    {
        auto &cache = anchos[std::size_t(tipo)];
        auto it = cache.constFind(texto);
        if (it == cache.constEnd()) {
            if (cache.size() > 50000)
                cache.clear();
            it = cache.insert(texto, metricas[std::size_t(tipo)].horizontalAdvance(texto));
        }
        return *it;
    }
    // The text broken between its words into lines no wider than `ancho` (a word wider stays whole).
    QStringList partir(int tipo, const QString &texto, double ancho)
    {
        QStringList r;
        for (const QString &parrafo : texto.split(u'\n')) {
            if (this->ancho(tipo, parrafo) <= ancho) {
                r.append(parrafo);
                continue;
            }
            QString linea;
            for (const QString &palabra : parrafo.split(u' ', Qt::SkipEmptyParts)) {
                const QString con = linea.isEmpty() ? palabra : linea + u' ' + palabra;
                if (!linea.isEmpty() && this->ancho(tipo, con) > ancho) {
                    r.append(linea);
                    linea = palabra;
                } else {
                    linea = con;
                }
            }
            r.append(linea);
        }
        return r;
    }
};
}

// What a page draws, in the document's units: texts in their boxes, shaded boxes and rules.
struct Hoja::Partes {
    struct Texto {
        QRectF caja;
        QString texto;
        int tipo;
        bool derecha;
        QPointF base; // where a text of one line begins, on its baseline; its width is known
    };
    QList<Texto> textos;
    QList<QRectF> fondos;
    QList<QLineF> reglas, bordes, verticales; // black under the head, light grey around the cells
    const Tipos *tipos = nullptr;
};

Hoja::Hoja() : m(std::make_unique<Partes>()) {}
Hoja::~Hoja() = default;

QString Hoja::texto() const
{
    QStringList r;
    for (const Partes::Texto &t : m->textos)
        r.append(t.texto);
    return r.join(u'\n');
}

struct Paginado::Estado {
    Definicion d;
    std::shared_ptr<Origen> origen;
    QString titulo;
    QString formatoFecha;
    Diseno diseno;
    std::unique_ptr<Tipos> tipos;
    QList<double> x; // each column's left edge, and the table's right edge last
    QList<QStringList> encabezados; // each column's heading in its lines
    double altoEncabezado = 0; // with what a table adds around its rows
    // What the report laid out whole puts around its parts beyond their lines (a table's borders, the
    // space between a table and what follows), measured once on a few rows laid out that way: the
    // title's share, and what the head, a section's subtotals and the totals take beyond their lines.
    bool medido = false;
    double altoTitulo = 0, masCabecera = 0, masSubtotales = 0, masTotales = 0;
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
    QHash<qsizetype, QList<Fila>> bloques;
    bool primeroEntero = false; // the first block holds every row it has, not the first page's alone
    QList<qsizetype> usoBloques; // least recently used first
    QList<QPair<int, std::shared_ptr<Hoja>>> hojas; // least recently used first

    int paginas() const { return int(terminado ? cortes.size() : cortes.size() - 1); }

    Fila fila(qsizetype i)
    {
        const qsizetype b = i / kBloque;
        if (!bloques.contains(b)) {
            if (bloques.size() >= kBloquesGuardados)
                bloques.remove(usoBloques.takeFirst());
            const bool primeras = b == 0 && i < kPrimerasFilas;
            bloques.insert(b, origen->leer(b * kBloque, primeras ? kPrimerasFilas : kBloque));
            if (b == 0)
                primeroEntero = !primeras || bloques[b].size() < kPrimerasFilas;
        } else if (b == 0 && !primeroEntero && i >= kPrimerasFilas) {
            bloques[b] += origen->leer(kPrimerasFilas, kBloque - kPrimerasFilas);
            primeroEntero = true;
        }
        if (usoBloques.isEmpty() || usoBloques.last() != b) {
            usoBloques.removeOne(b);
            usoBloques.append(b);
        }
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

    void preparar()
    {
        tipos = std::make_unique<Tipos>(diseno);
        // the table stands a little inside the margins, as a laid-out table with its outer border does
        const double util = diseno.util - 3;
        double borde = kMargen + 1.5;
        for (qsizetype i = 0; i < d.columnas.size(); ++i) {
            x.append(borde);
            borde += util * diseno.anchos.value(i) / 100;
        }
        x.append(borde);
        double lineas = 1;
        for (qsizetype i = 0; i < d.columnas.size(); ++i) {
            encabezados.append(tipos->partir(kNegrita, d.columnas[i].titulo, anchoUtil(i)));
            lineas = std::max<double>(lineas, encabezados.last().size());
        }
        altoEncabezado = lineas * tipos->alto(kNegrita) + 2 * kRelleno + 1;
    }

    double anchoUtil(qsizetype columna) const { return x[columna + 1] - x[columna] - 2 * kRelleno - 1; }

    void texto(Hoja::Partes &h, const QRectF &caja, const QString &t, int tipo, bool derecha = false)
    {
        QPointF base;
        if (!t.contains(u'\n'))
            base = QPointF(derecha ? caja.right() - tipos->ancho(tipo, t) : caja.left(),
                           caja.top() + tipos->metricas[std::size_t(tipo)].ascent());
        h.textos.append({caja, t, tipo, derecha, base});
    }

    // A line of the head: a label in bold before its value, or one text.
    double campo(Hoja::Partes &h, const Campo &c, const Fila &fila, double izquierda, double ancho, double y, bool derecha,
                 int tipoSolo)
    {
        const double alto = tipos->alto(tipoSolo);
        if (c.columna.isEmpty() || tipoSolo != kNormal) {
            const QString t = c.columna.isEmpty() ? c.etiqueta
                : c.etiqueta.isEmpty()
                ? formatear(leer(c.columna, fila, origen->datos), c.formato)
                : c.etiqueta + QStringLiteral(": ") + formatear(leer(c.columna, fila, origen->datos), c.formato);
            texto(h, QRectF(izquierda, y, ancho, alto), t, tipoSolo, derecha);
            return alto;
        }
        const QString valor = formatear(leer(c.columna, fila, origen->datos), c.formato);
        if (c.etiqueta.isEmpty()) {
            texto(h, QRectF(izquierda, y, ancho, alto), valor, kNormal, derecha);
            return alto;
        }
        const QString etiqueta = c.etiqueta + u':';
        const double a = tipos->ancho(kNegrita, etiqueta) + tipos->ancho(kNormal, QStringLiteral(" "));
        const double v = tipos->ancho(kNormal, valor);
        const double desde = derecha ? izquierda + ancho - a - v : izquierda;
        texto(h, QRectF(desde, y, a, alto), etiqueta, kNegrita);
        texto(h, QRectF(desde + a, y, std::max(v, izquierda + ancho - desde - a), alto), valor, kNormal);
        return alto;
    }

    // The head of the report's first page; returns where what follows begins.
    double cabecera(Hoja::Partes &h, double y)
    {
        const Fila primera = fila(0);
        const Datos &datos = origen->datos;
        const double util = diseno.util;
        double izq = y, der = y;
        const QList<Campo> membrete = presentes(d.membrete, primera, datos);
        for (qsizetype i = 0; i < membrete.size(); ++i)
            izq += campo(h, membrete[i], primera, kMargen, util * 0.6, izq, false, i == 0 ? kMembrete : kNormal);
        const QList<Campo> documento = presentes(d.documento, primera, datos);
        for (qsizetype i = 0; i < documento.size(); ++i)
            der += campo(h, documento[i], primera, kMargen + util * 0.6, util * 0.4, der, true, i == 0 ? kTitulo : kNormal);
        y = std::max(izq, der) + 1;
        h.reglas.append(QLineF(kMargen, y, kMargen + util, y));
        y += 1 + tipos->alto(kNormal);
        const QList<Campo> encabezado = presentes(d.encabezado, primera, datos);
        if (!encabezado.isEmpty()) {
            for (const Campo &c : encabezado) {
                const double alto = tipos->alto(kNormal) + 4;
                texto(h, QRectF(kMargen + 2, y + 2, util * 0.2 - 4, alto - 4), c.etiqueta + u':', kNegrita);
                texto(h, QRectF(kMargen + util * 0.2 + 2, y + 2, util * 0.8 - 4, alto - 4),
                      formatear(leer(c.columna, primera, datos), c.formato), kNormal);
                y += alto;
            }
        }
        return y + masCabecera;
    }

    double altoSeccion() const { return altoTitulo; }

    // Lays out two rows of one line, each of a section of its own, with the report's own head, subtotals
    // and totals, the way the report is laid out whole, and takes from where its parts fall what this
    // arithmetic adds to their lines: both then break their pages at the same rows.
    void medir()
    {
        medido = true;
        altoTitulo = 8 + tipos->alto(kSeccion);
        const Fila primera = fila(0);
        const Datos &datos = origen->datos;
        QList<Fila> filas{primera, primera};
        for (qsizetype k = 0; k < filas.size(); ++k) {
            for (const Columna &c : d.columnas) {
                if (seParte(c.formato))
                    filas[k].insert(c.columna, QStringLiteral("X"));
                if (!c.detalle.isEmpty())
                    filas[k].insert(c.detalle, QString());
            }
            if (!d.seccion.isEmpty())
                filas[k].insert(d.seccion, k == 0 ? QStringLiteral("A") : QStringLiteral("B"));
        }
        QString h = QStringLiteral("<html><body><div>");
        ::informes::cabecera(h, d, primera, datos);
        if (d.seccion.isEmpty())
            cuerpo(h, d, filas, datos, diseno);
        else
            secciones(h, d, filas, datos, diseno);
        ::informes::totales(h, d, filas, datos, diseno);
        ::informes::pie(h, d, filas.last(), datos);
        h += QStringLiteral("</div></body></html>");
        const auto doc = documentoDe(h, diseno, titulo);
        QAbstractTextDocumentLayout *disposicion = doc->documentLayout();
        const auto arribaDe = [&](const QTextBlock &b) { return disposicion->blockBoundingRect(b).top(); };
        // where the texts begin: each table's heading, its first row, the title over it
        QList<double> encabezado, filaDe, tituloDe;
        for (QTextFrame *marco : doc->rootFrame()->childFrames()) {
            auto *tabla = qobject_cast<QTextTable *>(marco);
            const int cabecera = tabla ? tabla->format().headerRowCount() : 0;
            if (cabecera == 0)
                continue;
            encabezado.append(arribaDe(tabla->cellAt(0, 0).firstCursorPosition().block()));
            for (int r = cabecera; r < tabla->rows(); ++r)
                filaDe.append(arribaDe(tabla->cellAt(r, 0).firstCursorPosition().block()));
            tituloDe.append(arribaDe(doc->findBlock(tabla->firstPosition() - 1)));
        }
        // where the totals and the lines under them end: the totals' table with its padding, or the last
        // line under it
        double fin = 0;
        if (const QList<QTextFrame *> marcos = doc->rootFrame()->childFrames(); !marcos.isEmpty())
            fin = disposicion->frameBoundingRect(marcos.last()).bottom();
        for (QTextBlock b = doc->lastBlock(); b.isValid(); b = b.previous())
            if (!b.text().trimmed().isEmpty()) {
                fin = std::max(fin, disposicion->blockBoundingRect(b).bottom());
                break;
            }
        if (filaDe.size() != 2 || encabezado.isEmpty() || (!d.seccion.isEmpty() && encabezado.size() != 2))
            return; // a layout this reading does not know: the lines alone
        // As measured, not rounded: rounded up on every section they would add up to a row a page. A
        // row's text stands kRelleno under its top, a title's 8 pixels.
        const double alto = celdas(filas.first()).alto;
        altoEncabezado = filaDe[0] - encabezado[0];
        Hoja::Partes nada;
        const double cabeza = cabecera(nada, std::round(kMargen));
        QList<double> sumas(sumadas.size(), 0.0);
        const double totalesYPie = totales(nullptr, sumas, primera, 0, false) + pie(nullptr, primera, 0);
        if (d.seccion.isEmpty()) {
            masCabecera = encabezado[0] - kRelleno - cabeza;
            masTotales = fin - (filaDe[1] - kRelleno + alto) - totalesYPie;
            return;
        }
        // from the end of the first section's row to the second section's title: its subtotals
        const double subtotales = (tituloDe[1] - 8) - (filaDe[0] - kRelleno + alto);
        masSubtotales = subtotales - totales(nullptr, sumas, primera, 0, true);
        altoTitulo = (encabezado[1] - kRelleno) - (tituloDe[1] - 8);
        masCabecera = (tituloDe[0] - 8) - cabeza;
        masTotales = fin - (filaDe[1] - kRelleno + alto + subtotales) - totalesYPie;
    }

    void tituloDe(Hoja::Partes &h, const QVariant &valor, double y)
    {
        const QString t = valor.typeId() == QMetaType::QDate ? fecha(valor) : valor.toString();
        texto(h, QRectF(kMargen, y + 8, diseno.util, tipos->alto(kSeccion)),
              d.etiquetaSeccion.isEmpty() ? t : d.etiquetaSeccion + QStringLiteral(": ") + t, kSeccion);
    }

    void encabezado(Hoja::Partes &h, double y)
    {
        h.fondos.append(QRectF(x.first(), y, x.last() - x.first(), altoEncabezado));
        for (qsizetype i = 0; i < d.columnas.size(); ++i)
            texto(h, QRectF(x[i] + kRelleno, y + kRelleno, anchoUtil(i), altoEncabezado - 2 * kRelleno),
                  encabezados[i].join(u'\n'), kNegrita, alineaDerecha(d.columnas[i].formato));
        rejilla(h, y, altoEncabezado);
    }

    // The lines around a row's cells. A row under another goes on with its column lines, and shares
    // the line between them: a page draws a few long lines, not many short ones.
    void rejilla(Hoja::Partes &h, double y, double alto)
    {
        const qsizetype n = x.size();
        const bool sigue = h.verticales.size() >= n && h.verticales.last().y2() == y;
        if (!sigue)
            h.bordes.append(QLineF(x.first(), y, x.last(), y));
        h.bordes.append(QLineF(x.first(), y + alto, x.last(), y + alto));
        for (qsizetype k = 0; k < n; ++k)
            if (sigue)
                h.verticales[h.verticales.size() - n + k].setP2(QPointF(x[k], y + alto));
            else
                h.verticales.append(QLineF(x[k], y, x[k], y + alto));
    }

    // A row's cells in their lines (a text column broken between its words, the detail under its value).
    struct Celdas {
        QList<QString> valores, detalles;
        QList<int> lineas, lineasDetalle;
        double alto = 0;
    };

    Celdas celdas(const Fila &f)
    {
        Celdas r;
        const Datos &datos = origen->datos;
        double alto = tipos->alto(kNormal);
        for (qsizetype i = 0; i < d.columnas.size(); ++i) {
            const Columna &c = d.columnas[i];
            const QString valor = formatear(leer(c.columna, f, datos), c.formato);
            const QStringList partes = seParte(c.formato) ? tipos->partir(kNormal, valor, anchoUtil(i)) : QStringList{valor};
            QStringList detalle;
            if (!c.detalle.isEmpty()) {
                const QString t = leer(c.detalle, f, datos).toString();
                if (!t.trimmed().isEmpty())
                    detalle = tipos->partir(
                        kDetalle, c.etiquetaDetalle.isEmpty() ? t : c.etiquetaDetalle + QStringLiteral(": ") + t, anchoUtil(i));
            }
            r.valores.append(partes.join(u'\n'));
            r.lineas.append(int(partes.size()));
            r.detalles.append(detalle.join(u'\n'));
            r.lineasDetalle.append(int(detalle.size()));
            alto = std::max(alto, partes.size() * tipos->alto(kNormal) + detalle.size() * tipos->alto(kDetalle));
        }
        r.alto = alto + 2 * kRelleno + 1;
        return r;
    }

    void fila(Hoja::Partes &h, const Celdas &c, double y)
    {
        for (qsizetype i = 0; i < d.columnas.size(); ++i) {
            const bool derecha = alineaDerecha(d.columnas[i].formato);
            const double alto = c.lineas[i] * tipos->alto(kNormal);
            texto(h, QRectF(x[i] + kRelleno, y + kRelleno, anchoUtil(i), alto), c.valores[i], kNormal, derecha);
            if (c.lineasDetalle[i] > 0)
                texto(h, QRectF(x[i] + kRelleno, y + kRelleno + alto, anchoUtil(i), c.lineasDetalle[i] * tipos->alto(kDetalle)),
                      c.detalles[i], kDetalle, derecha);
        }
        rejilla(h, y, c.alto);
    }

    // The totals (or a section's subtotals) of the sums given, as the lines they print; with h, drawn
    // from y. Returns their height.
    double totales(Hoja::Partes *h, const QList<double> &sumas, const Fila &ultima, double y, bool subtotal)
    {
        struct Linea {
            QString etiqueta, valor;
            int tipo;
        };
        QList<Linea> lineas;
        const auto sumaDe = [&](const QString &columna) { return sumas.value(sumadas.indexOf(columna)); };
        for (const Total &t : d.totales) {
            if (subtotal && t.calculo != Calculo::Suma)
                continue;
            const QString etiqueta = (subtotal ? QStringLiteral("Subtotal ") + t.etiqueta : t.etiqueta) + u':';
            const double v = calcular(d, t, &ultima, origen->datos, sumaDe);
            lineas.append({etiqueta, formatear(v, t.formato), t.destacado && !subtotal ? kDestacado : kNormal});
        }
        double alto = subtotal ? masSubtotales : masTotales;
        for (const Linea &l : lineas)
            alto += tipos->alto(l.tipo) + 2 * kRelleno;
        if (!h)
            return alto;
        const double util = diseno.util;
        double valor = 0, etiqueta = 0;
        for (const Linea &l : lineas) {
            valor = std::max(valor, tipos->ancho(l.tipo, l.valor) + kHolgura);
            etiqueta = std::max(etiqueta, tipos->ancho(l.tipo, l.etiqueta) + kHolgura);
        }
        valor = std::min(valor, util);
        etiqueta = std::min(etiqueta, util - valor);
        const double derecha = kMargen + util;
        for (const Linea &l : lineas) {
            const double a = tipos->alto(l.tipo);
            texto(*h, QRectF(derecha - valor - etiqueta + kRelleno, y + kRelleno, etiqueta - 2 * kRelleno, a), l.etiqueta, l.tipo,
                  true);
            texto(*h, QRectF(derecha - valor + kRelleno, y + kRelleno, valor - 2 * kRelleno, a), l.valor, l.tipo, true);
            y += a + 2 * kRelleno;
        }
        return alto;
    }

    double pie(Hoja::Partes *h, const Fila &ultima, double y)
    {
        const QList<Campo> campos = presentes(d.pie, ultima, origen->datos);
        double alto = 0;
        for (const Campo &c : campos) {
            const double a = tipos->alto(kNormal);
            if (h)
                campo(*h, c, ultima, kMargen, diseno.util, y + alto + a / 2, false, kNormal);
            alto += 2 * a;
        }
        return alto;
    }

    // Lays out the page from corte c: as many rows as fit whole, each section's subtotals under its
    // last row on the same page, and after the last row the totals, or those on a page of their own
    // when they do not fit under it. The page after it begins at `siguiente`; false when it is the last.
    bool disponer(int pagina, const Corte &c, Hoja::Partes &h, Corte *siguiente)
    {
        // The document's layout keeps its margins in whole pixels: the text of a page starts and ends
        // there.
        const double abajo = pagina0().height() - std::round(kMargen);
        double y = std::round(kMargen);
        if (!medido && !esFin(0))
            medir();
        if (esFin(0)) {
            texto(h, QRectF(kMargen, y, diseno.util, tipos->alto(kMembrete)), titulo, kMembrete);
            y += tipos->alto(kMembrete) * 1.5;
            texto(h, QRectF(kMargen, y, diseno.util, tipos->alto(kNormal)), QStringLiteral("No hay datos para mostrar."),
                  kNormal);
            return false;
        }
        if (pagina == 0)
            y = cabecera(h, y);
        QList<double> seccion = c.seccion, total = c.total;
        qsizetype i = c.fila;
        if (!c.soloTotales) {
            bool tablaAbierta = false;
            const bool conSecciones = !d.seccion.isEmpty();
            QVariant valor = conSecciones ? seccionDe(i) : QVariant();
            for (; !esFin(i); ++i) {
                const Fila f = fila(i);
                const bool nueva = conSecciones && (i == 0 || seccionDe(i - 1) != valor);
                const bool cierra = conSecciones && (esFin(i + 1) || seccionDe(i + 1) != valor);
                const Celdas celdas = this->celdas(f);
                QList<double> conEsta = seccion;
                if (nueva)
                    conEsta.fill(0);
                for (qsizetype k = 0; k < sumadas.size(); ++k)
                    conEsta[k] += leer(sumadas[k], f, origen->datos).toDouble();
                double alto = celdas.alto;
                if (nueva)
                    alto += altoSeccion();
                if (nueva || !tablaAbierta)
                    alto += altoEncabezado;
                if (cierra)
                    alto += totales(nullptr, conEsta, f, 0, true);
                // a row taller than a page has it to itself; the last row of a page is closed by the
                // table's border under it
                if (y + alto + (cierra ? 0 : kBordeTabla) > abajo && i > c.fila)
                    break;
                if (nueva) {
                    tituloDe(h, valor, y);
                    y += altoSeccion();
                }
                if (nueva || !tablaAbierta) {
                    encabezado(h, y);
                    y += altoEncabezado;
                    tablaAbierta = true;
                }
                this->fila(h, celdas, y);
                y += celdas.alto;
                seccion = conEsta;
                for (qsizetype k = 0; k < sumadas.size(); ++k)
                    total[k] += leer(sumadas[k], f, origen->datos).toDouble();
                if (cierra) {
                    y += totales(&h, seccion, f, y, true);
                    tablaAbierta = false;
                    if (!esFin(i + 1))
                        valor = seccionDe(i + 1);
                }
            }
            if (!esFin(i)) {
                *siguiente = {i, seccion, total, false};
                return true;
            }
        }
        const Fila ultima = fila(i - 1);
        if (!c.soloTotales && i > c.fila && y + totales(nullptr, total, ultima, 0, false) + pie(nullptr, ultima, 0) > abajo) {
            *siguiente = {i, seccion, total, true};
            return true;
        }
        y += totales(&h, total, ultima, y, false);
        pie(&h, ultima, y);
        return false;
    }

    QSizeF pagina0() const { return hojaDe(diseno); }

    std::shared_ptr<Hoja> hoja(int pagina, Corte *siguiente, bool *otra)
    {
        auto r = std::make_shared<Hoja>();
        Corte sig;
        r->m->tipos = tipos.get();
        *otra = disponer(pagina, cortes[pagina], *r->m, &sig);
        if (siguiente)
            *siguiente = sig;
        return r;
    }

    void guardar(int pagina, std::shared_ptr<Hoja> hoja)
    {
        for (qsizetype i = 0; i < hojas.size(); ++i)
            if (hojas[i].first == pagina)
                hojas.removeAt(i--);
        if (hojas.size() >= kHojasGuardadas)
            hojas.removeFirst();
        hojas.append({pagina, std::move(hoja)});
    }

    // Lays out the page after the last one known, and keeps it.
    void disponer()
    {
        const int k = int(cortes.size() - 1);
        Corte sig;
        bool otra = false;
        auto h = hoja(k, &sig, &otra);
        if (otra)
            cortes.append(sig);
        else
            terminado = true;
        guardar(k, std::move(h));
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
    m->preparar();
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

const Hoja *Paginado::hoja(int pagina)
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
    bool otra = false;
    auto h = m->hoja(pagina, nullptr, &otra);
    m->guardar(pagina, h);
    return h.get();
}

namespace {

// Draws a page in the document's units: the type is sized for 96 dots an inch whatever the device,
// as the page was measured.
void dibujar(QPainter &p, const Hoja::Partes &h, const Tipos &tipos)
{
    const double dpi = p.device()->logicalDpiY();
    QFont fuentes[kTipos];
    for (int i = 0; i < kTipos; ++i) {
        fuentes[i] = tipos.fuentes[i];
        fuentes[i].setPointSizeF(tipos.fuentes[i].pointSizeF() * kDpi / dpi);
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe0, 0xe0, 0xe0));
    for (const QRectF &r : h.fondos)
        p.drawRect(r);
    p.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1));
    p.drawLines(h.bordes.constData(), int(h.bordes.size()));
    p.drawLines(h.verticales.constData(), int(h.verticales.size()));
    p.setPen(QPen(Qt::black, 1));
    p.drawLines(h.reglas.constData(), int(h.reglas.size()));
    int tipo = -1;
    for (const Hoja::Partes::Texto &t : h.textos) {
        if (t.tipo != tipo) {
            tipo = t.tipo;
            p.setFont(fuentes[tipo]);
        }
        // a text of one line needs no layout to place it
        if (!t.base.isNull())
            p.drawText(t.base, t.texto);
        else
            p.drawText(t.caja, (t.derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextDontClip, t.texto);
    }
    p.restore();
}

}

void Hoja::pintar(QPainter &p) const { dibujar(p, *m, *m->tipos); }

void Paginado::pintar(QPainter &p, int pagina)
{
    const Hoja *h = nullptr;
    try {
        h = hoja(pagina);
    } catch (const std::exception &) {
        // the rows could not be read again: the page stays blank, and laying out the next says why
    }
    if (!h)
        return;
    p.save();
    p.setClipRect(QRectF(QPointF(0, 0), this->pagina()), Qt::IntersectClip);
    h->pintar(p);
    p.restore();
}

void imprimir(Paginado &paginado, QPrinter &printer)
{
    QPainter p;
    if (!p.begin(&printer))
        return;
    // the pages are laid out in the document's units, 1/96 inch
    const double escala = printer.resolution() / kDpi;
    p.scale(escala, escala);
    for (int k = 0;; ++k) {
        const Hoja *hoja = paginado.hoja(k);
        if (!hoja)
            break;
        if (k > 0)
            printer.newPage();
        hoja->pintar(p);
    }
    p.end();
}

bool guardarPdf(Paginado &paginado, const QString &ruta, QString *error)
{
    return escribirPdf(
        ruta, paginado.apaisado(), paginado.titulo(), [&](QPrinter &printer) { imprimir(paginado, printer); }, error);
}

}
