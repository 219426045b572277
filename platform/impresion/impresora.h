#pragma once

#include "platform/impresion/impresora_predeterminada.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class QPainter;
class QPrinter;

// The printer the tickets are printed on, worked the way ticket code expects: a font, a coordinate
// origin, a current position, text printed line after line, lines drawn, and the end of the document
// that sends the page out. Units are twips (1440 to the inch), counted from the page's own edges.
//
// The file printers named in the setting "impresoras" ("PDF" by default), and any name that is no
// system printer, print into the output folder: a PDF of the pages and a plain-text copy, in UTF-8, of
// every line printed (each item at its column from the page's left), so what went out can be read
// back. A system printer's name prints on that printer.
namespace impresion {

inline constexpr double kTwipsPorPulgada = 1440.0;

// The printer could not start or finish the job.
class ErrorImpresion : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One piece of text as it went onto the page: page number from 1, place in twips from the page's left
// and top edges (the origin the caller chose is already taken off).
struct Trazo {
    int pagina = 1;
    double x = 0;
    double y = 0;
    QString texto;
    double anchoCaracter = 0; // the font's average character width, to lay the text copy out
    int columna = -1; // its column in the text copy when the caller laid it out; -1 from x
};

class Impresora
{
public:
    explicit Impresora(const QString &nombre = predeterminada());
    // A job that was never ended is thrown away, not half printed.
    ~Impresora();
    Impresora(const Impresora &) = delete;
    Impresora &operator=(const Impresora &) = delete;

    QString nombreDispositivo() const { return m_nombre; }
    bool imprimeEnArchivo() const { return m_enArchivo; }

    QString fuente() const { return m_fuente.family(); }
    void fijarFuente(const QString &familia);
    double tamanoFuente() const { return m_fuente.pointSizeF(); }
    void fijarTamanoFuente(double puntos);

    // The coordinates given to the page's left and top edges; the pen stays where it is on the page.
    void fijarOrigen(double izquierda, double arriba);
    double origenIzquierdo() const { return m_origenX; }
    double origenSuperior() const { return m_origenY; }

    // Current position, in the caller's coordinates.
    double x() const { return m_x + m_origenX; }
    double y() const { return m_y + m_origenY; }
    void fijarX(double x) { m_x = x - m_origenX; }
    void fijarY(double y) { m_y = y - m_origenY; }

    // Dots per inch of what comes out: the system printer's own resolution; for a file printer the
    // setting "resolucion_archivo" (203 by default, a common label printer's), so what is drawn on whole
    // dots prints the same on the printer the file is sent to.
    double resolucion() const;
    double anchoPagina() const; // the paper's width
    double altoPagina() const;
    double anchoTexto(const QString &texto) const; // in the current font
    double altoTexto() const;

    // Prints at the current position and moves to the start of the next line (a new page when the
    // line would not fit). The first print starts the job.
    void imprimir(const QString &texto);
    // Prints at print column n (n - 1 average character widths of the current font right of the
    // left edge) and stays on the line, so the next item follows on it. When the pen already stands
    // beyond that column, the text goes to that column of the next line.
    void imprimirEnColumna(int columna, const QString &texto);
    // Prints at x (the caller's coordinates) on the current line and stays on it; in the text copy the
    // text stands at `columna` (from 0, the left of what x 0 prints), as laid out by the caller.
    void imprimirEn(double x, int columna, const QString &texto);
    // Moves to the start of the next line.
    void terminarLinea();
    void linea(double x1, double y1, double x2, double y2);
    // A filled black rectangle (a barcode's bar); the pen does not move.
    void rectangulo(double x, double y, double ancho, double alto);
    void nuevaPagina();
    // Ends the job: the printer prints it (a file printer writes its PDF and its text copy). Nothing
    // happens when nothing was printed.
    void terminarDocumento();

    // Of the last job ended on a file printer.
    QString archivoPdf() const { return m_archivoPdf; }
    QString archivoTexto() const { return m_archivoTexto; }
    // What the current job holds so far, or the last job once it ended.
    const QList<Trazo> &trazos() const { return m_trazos; }
    // One text per printed line; items printed on one line are joined, placed by their columns.
    QStringList lineas() const;

private:
    void empezar();
    void dibujar(const QString &texto, int columna = -1);
    double aDispositivo(double twips) const;

    QString m_nombre;
    bool m_enArchivo = true;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_pintor;
    QFont m_fuente;
    double m_origenX = 0, m_origenY = 0;
    double m_x = 0, m_y = 0; // from the page's edges
    int m_pagina = 1;
    QList<Trazo> m_trazos;
    QString m_archivoPdf, m_archivoTexto;
};

// Prints a piece of ticket text: one printed line per CR LF-separated piece, from the printer's next
// line on. The origin becomes (izquierda, arriba); each piece starts at x = columna, or is centred on
// the page's width when columna is 1. An empty text prints nothing.
void ImprimirLineas(Impresora &impresora, const QString &texto, qint32 izquierda, qint32 arriba, qint16 columna);

}
