/*
 * Keeps a pen position in twips on a QPrinter and turns each text, line or bar into painter calls
 * in device dots. The first thing drawn opens the job through empezar(), and terminarDocumento()
 * closes it; m_pintor is non-null only between the two. Each text drawn is also recorded as a
 * Trazo, from which lineas() rebuilds the plain-text copy for file printers. m_x and m_y count
 * from the page's edges, and the origin is added or taken off only where callers pass or read
 * coordinates.
 */
#include "platform/impresion/impresora.h"
#include "platform/impresion/tipografia.h"

#include "platform/impresion/ajustes_plataforma.h"
#include "platform/impresion/texto_impresora.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace impresion {

namespace {

constexpr double kTwipsPorPunto = 20.0;

// Blanks and controls are dealt with first: a U+2028 becomes a blank here, while the second step
// alone would make it '?'.
QString limpio(const QString &texto) { return enRepertorio1252(textoImprimible(texto)); }

// A name of its own for each job, so two tickets never overwrite each other.
QString baseArchivo(const QString &impresora)
{
    QString nombre = impresora;
    // "Caja 1/2" becomes "Caja_1_2", so a slash in a printer's name cannot point into another
    // folder.
    nombre.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    if (nombre.isEmpty())
        nombre = QStringLiteral("impresora");
    const QDir dir(carpetaSalida());
    const QString momento = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString base = dir.filePath(nombre + u'-' + momento);
    // Either file being there takes the name, since the PDF and its text copy share one base; the
    // second job of the same millisecond ends in -2.
    for (int n = 2; QFile::exists(base + QStringLiteral(".pdf")) || QFile::exists(base + QStringLiteral(".txt")); ++n)
        base = dir.filePath(nombre + u'-' + momento + u'-' + QString::number(n));
    return base;
}

// The setting names the printers that print to files; they win over a system printer of the same name.
bool esDeArchivo(const QString &nombre)
{
    const QStringList deArchivo = leerAjuste(QStringLiteral("impresoras"), QStringLiteral("PDF")).split(u',', Qt::SkipEmptyParts);
    for (const QString &n : deArchivo)
        if (n.trimmed().compare(nombre, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}

Impresora::Impresora(const QString &nombre) : m_nombre(nombre), m_fuente(fuenteImpresa(10))
{
    const QPrinterInfo sistema = QPrinterInfo::printerInfo(nombre);
    if (!nombre.isEmpty() && !esDeArchivo(nombre) && !sistema.isNull()) {
        m_enArchivo = false;
        m_printer = std::make_unique<QPrinter>(sistema, QPrinter::HighResolution);
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setPageSize(QPageSize(QPageSize::Letter));
        m_printer->setCreator(QStringLiteral("TARV QUEN"));
    }
    // Puts the painter's origin at the paper's corner instead of the printable area's, which is
    // where m_x and m_y count from.
    m_printer->setFullPage(true);
}

Impresora::~Impresora()
{
    // terminarDocumento() resets the painter, so one still here means a job left open.
    if (!m_pintor)
        return;
    // Must come before end(), which would otherwise finish the job; a partly written PDF is then
    // removed by name.
    m_printer->abort();
    if (m_pintor->isActive())
        m_pintor->end();
    if (m_enArchivo && !m_printer->outputFileName().isEmpty())
        QFile::remove(m_printer->outputFileName());
}

void Impresora::fijarFuente(const QString &familia) { m_fuente.setFamily(familia); }

void Impresora::fijarTamanoFuente(double puntos)
{
    // Zero or a negative size leaves the current size in place.
    if (puntos > 0)
        m_fuente.setPointSizeF(puntos);
}

void Impresora::fijarOrigen(double izquierda, double arriba)
{
    m_origenX = izquierda;
    m_origenY = arriba;
}

double Impresora::resolucion() const
{
    if (!m_enArchivo)
        return m_printer->resolution();
    // A setting that is no number, or is below 72, falls back to 203. The value is only reported
    // to callers: measuring and drawing use m_printer's own resolution.
    bool ok = false;
    const double ppp = leerAjuste(QStringLiteral("resolucion_archivo"), QStringLiteral("203")).toDouble(&ok);
    return ok && ppp >= 72 ? ppp : 203.0;
}

// Letter paper is 612 points wide, which gives 12240 twips.
double Impresora::anchoPagina() const { return m_printer->pageLayout().fullRect(QPageLayout::Point).width() * kTwipsPorPunto; }

double Impresora::altoPagina() const { return m_printer->pageLayout().fullRect(QPageLayout::Point).height() * kTwipsPorPunto; }

// At 600 dots per inch, 720 twips (half an inch) become 300 dots.
double Impresora::aDispositivo(double twips) const { return twips * m_printer->resolution() / kTwipsPorPulgada; }

double Impresora::anchoTexto(const QString &texto) const
{
    // Metrics taken for the printer come in its dots, hence the conversion back to twips; the text
    // is cleaned as dibujar() cleans it, so the width is that of what gets printed.
    const QFontMetricsF fm(m_fuente, m_printer.get());
    return fm.horizontalAdvance(limpio(texto)) * kTwipsPorPulgada / m_printer->resolution();
}

double Impresora::altoTexto() const
{
    const QFontMetricsF fm(m_fuente, m_printer.get());
    return fm.height() * kTwipsPorPulgada / m_printer->resolution();
}

void Impresora::empezar()
{
    // Every drawing method calls this, so it does nothing once the job is open.
    if (m_pintor)
        return;
    if (m_enArchivo) {
        // Named when the job starts, not in the constructor, so one Impresora can print several
        // documents into separate files.
        const QString base = baseArchivo(m_nombre);
        m_archivoPdf = base + QStringLiteral(".pdf");
        m_archivoTexto = base + QStringLiteral(".txt");
        m_printer->setOutputFileName(m_archivoPdf);
    }
    // Held locally until begin() succeeds: after a failure m_pintor stays null and the next call
    // tries again.
    auto pintor = std::make_unique<QPainter>();
    if (!pintor->begin(m_printer.get()))
        throw ErrorImpresion(QStringLiteral("No se pudo iniciar la impresión en %1").arg(m_nombre).toStdString());
    m_pintor = std::move(pintor);
    // Cleared at the start of a job rather than at its end, so lineas() and trazos() still answer
    // for a finished one.
    m_trazos.clear();
    m_pagina = 1;
}

void Impresora::dibujar(const QString &texto, int columna)
{
    empezar();
    const QString t = limpio(texto);
    // On a page 15840 twips high, a 240-twip line at 15700 would end at 15940 and goes to a new
    // page. At the very top it is printed even when too tall, as another page would give it no
    // more room.
    if (m_y > 0 && m_y + altoTexto() > altoPagina()) {
        // nuevaPagina() sends the pen to the left edge; the text must keep its place across the
        // break.
        const double x = m_x;
        nuevaPagina();
        m_x = x;
    }
    m_pintor->setFont(m_fuente);
    const QFontMetricsF fm(m_fuente, m_printer.get());
    // The position names the top of the line; the text sits on its baseline below it.
    m_pintor->drawText(QPointF(aDispositivo(m_x), aDispositivo(m_y) + fm.ascent()), t);
    // The pen does not advance here; each caller moves it its own way.
    m_trazos.append({m_pagina, m_x, m_y, t, fm.averageCharWidth() * kTwipsPorPulgada / m_printer->resolution(), columna});
}

void Impresora::imprimir(const QString &texto)
{
    dibujar(texto);
    m_x = 0;
    // Added after dibujar(), which may have put m_y back to 0 on a new page.
    m_y += altoTexto();
}

void Impresora::imprimirEnColumna(int columna, const QString &texto)
{
    const QFontMetricsF fm(m_fuente, m_printer.get());
    // With characters averaging 100 twips, column 3 is at 200; columns below 1 count as column 1.
    const double destino = std::max(columna - 1, 0) * fm.averageCharWidth() * kTwipsPorPulgada / m_printer->resolution();
    // Half a twip of slack keeps rounding in the summed widths from pushing the text down a line:
    // a pen at 200.3 still prints at 200.
    if (x() > destino + 0.5) {
        m_y += altoTexto();
        m_x = 0;
    }
    fijarX(destino);
    dibujar(texto);
    m_x += anchoTexto(texto);
}

void Impresora::imprimirEn(double x, int columna, const QString &texto)
{
    // Neither the line nor x advances past the text, so the caller places each item itself and
    // ends the line with terminarLinea().
    fijarX(x);
    dibujar(texto, columna);
}

void Impresora::terminarLinea()
{
    m_x = 0;
    // No page break is made here; the next text drawn checks whether it fits.
    m_y += altoTexto();
}

void Impresora::linea(double x1, double y1, double x2, double y2)
{
    empezar();
    const QPointF desde(aDispositivo(x1 - m_origenX), aDispositivo(y1 - m_origenY));
    const QPointF hasta(aDispositivo(x2 - m_origenX), aDispositivo(y2 - m_origenY));
    // Half a point thick: 10 twips, about 4 dots at 600 dots per inch.
    m_pintor->setPen(QPen(Qt::black, aDispositivo(kTwipsPorPunto / 2)));
    m_pintor->drawLine(desde, hasta);
    // The pen is left at the line's end, so text printed next starts there.
    m_x = x2 - m_origenX;
    m_y = y2 - m_origenY;
}

void Impresora::rectangulo(double x, double y, double ancho, double alto)
{
    empezar();
    m_pintor->fillRect(QRectF(aDispositivo(x - m_origenX), aDispositivo(y - m_origenY), aDispositivo(ancho), aDispositivo(alto)),
                       Qt::black);
}

void Impresora::nuevaPagina()
{
    empezar();
    if (!m_printer->newPage())
        throw ErrorImpresion(QStringLiteral("No se pudo pasar a una página nueva en %1").arg(m_nombre).toStdString());
    // lineas() tells pages apart by this number; without it, texts at the same height on two pages
    // could join into one line.
    ++m_pagina;
    m_x = 0;
    m_y = 0;
}

void Impresora::terminarDocumento()
{
    if (!m_pintor)
        return;
    const bool terminado = m_pintor->end();
    // Dropped before any throw below, so the destructor does not abort a job already ended and the
    // next print opens a new one.
    m_pintor.reset();
    m_x = 0;
    m_y = 0;
    if (!terminado)
        throw ErrorImpresion(QStringLiteral("La impresora %1 no terminó el documento").arg(m_nombre).toStdString());
    if (!m_enArchivo)
        return;
    // the copy is read on this machine, in UTF-8; what it holds is what the printer got
    QSaveFile copia(m_archivoTexto);
    const QByteArray texto = (lineas().join(u'\n') + u'\n').toUtf8();
    // QSaveFile puts the copy in place only at commit(), so a failed write leaves no half-written
    // file under that name.
    if (!copia.open(QIODevice::WriteOnly) || copia.write(texto) != texto.size() || !copia.commit())
        throw ErrorImpresion(QStringLiteral("No se pudo escribir %1").arg(m_archivoTexto).toStdString());
}

QStringList Impresora::lineas() const
{
    // Every item stands at its column counted from the page's leftmost print, as on the paper: lines
    // that start further in (a list at print column 2 under headings at the margin) start further in
    // here too, and items of one column line up whatever came before them on their line.
    QHash<int, double> borde;
    for (const Trazo &t : m_trazos)
        borde[t.pagina] = borde.contains(t.pagina) ? std::min(borde[t.pagina], t.x) : t.x;
    QStringList r;
    r.reserve(m_trazos.size());
    for (qsizetype i = 0; i < m_trazos.size();) {
        // the items of one line, left to right; each padded out to its column
        QList<Trazo> linea{m_trazos[i]};
        qsizetype j = i + 1;
        // qFuzzyCompare is relative and does not work against 0, hence the 1 added to both sides.
        // Only consecutive items are joined: going back to an earlier height starts another line
        // in the copy.
        while (j < m_trazos.size() && m_trazos[j].pagina == m_trazos[i].pagina
               && qFuzzyCompare(m_trazos[j].y + 1, m_trazos[i].y + 1))
            linea.append(m_trazos[j++]);
        // Stable, so items at the same x keep the order they were printed in.
        std::stable_sort(linea.begin(), linea.end(), [](const Trazo &a, const Trazo &b) { return a.x < b.x; });
        QString texto;
        for (const Trazo &t : std::as_const(linea)) {
            const double ancho = t.anchoCaracter > 0 ? t.anchoCaracter : 1;
            // With the leftmost print at 500 and characters of 100 twips, an item at x 1100 stands
            // at column 6.
            const int columna = t.columna >= 0 ? t.columna : int(std::lround((t.x - borde.value(t.pagina)) / ancho));
            if (texto.size() < columna)
                texto += QString(columna - texto.size(), u' ');
            // an item printed over the end of the one before it overwrites nothing in the copy
            texto += t.texto;
        }
        r.append(texto);
        i = j;
    }
    return r;
}

void ImprimirLineas(Impresora &impresora, const QString &texto, qint32 izquierda, qint32 arriba, qint16 columna)
{
    if (texto.isEmpty())
        return;
    // Empty pieces still take a line: "A\r\n\r\nB" prints three, the middle one blank.
    const QStringList piezas = texto.split(QStringLiteral("\r\n"));
    // Set before fijarX, which counts from it. The pen's height on the page does not change, so
    // the first piece prints on the current line.
    impresora.fijarOrigen(float(izquierda), float(arriba));
    for (const QString &pieza : piezas) {
        // Centring a 2240-twip text on a 12240-twip page gives x = 6120 - 1120 = 5000.
        if (columna == 1)
            impresora.fijarX(std::trunc(impresora.anchoPagina()) / 2 - impresora.anchoTexto(pieza) / 2);
        else
            impresora.fijarX(columna);
        impresora.imprimir(pieza);
    }
}

}
