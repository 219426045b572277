#pragma once

#include "platform/informes/definicion_informe.h"
#include "platform/informes/paginas_informe.h"

#include <QSet>
#include <QString>
#include <memory>

class QPrinter;
class QTextDocument;

// Lays a report's rows out as a document that prints, previews and saves as PDF.
namespace informes {

// A report's layout decided over all its rows (page, type, column widths), from which the document
// of any number of its first rows is laid out: those rows fall on the same pages as in the whole
// report, so its first pages can show before the whole is laid out. The rows are copied: a
// composition may be used on another thread.
class Composicion
{
public:
    Composicion(const Definicion &definicion, const Datos &datos, const QString &titulo);
    // the rows of the report's body
    qsizetype filas() const;
    // The report of its first `hasta` rows (all of them when negative), as rich text or as the
    // document laid out on Letter pages, where no section's title ends a page without its first row
    // nor its subtotals start a page after its last row.
    QString html(qsizetype hasta = -1) const;
    std::unique_ptr<QTextDocument> documento(qsizetype hasta = -1) const;

private:
    QString htmlDe(const QList<Fila> &filas, const QSet<std::pair<qsizetype, qsizetype>> &cortes, bool totalesAparte) const;
    QSet<std::pair<qsizetype, qsizetype>> cortesDe(const QList<Fila> &filas, const QList<qsizetype> &inicios,
                                                   std::pair<qsizetype, qsizetype> desde, bool abierta) const;
    struct Partes;
    std::shared_ptr<const Partes> m;
};

// The rows of a report too long to hold at once, read a slice at a time from where they are kept.
class Origen
{
public:
    virtual ~Origen() = default;
    // n, or the rows there are when fewer: an origin read as it goes need not know its length before
    // its last page
    virtual qsizetype hasta(qsizetype n) = 0;
    // rows [desde, desde + cuantas) in the report's order
    virtual QList<Fila> leer(qsizetype desde, qsizetype cuantas) = 0;
    // Rows that hold the widest values of each column (the longest texts, the largest and smallest
    // numbers): the column widths are decided on them alone.
    virtual QList<Fila> muestra() = 0;
    Datos datos; // the parameters and the first rows of the report's other tables
};

// Whether a report's layout can be laid out a page at a time: one document (no grouping into
// documents), its rows being the lines.
bool paginable(const Definicion &definicion);

// A page of a long report as it is drawn.
class Hoja
{
public:
    Hoja();
    ~Hoja();
    // its texts in the order they are drawn, one a line
    QString texto() const;
    // at the painter's origin, in the document's units
    void pintar(QPainter &p) const;
    struct Partes;
    std::unique_ptr<Partes> m;
};

// A long report laid out a page at a time, in order, as its pages are asked for: only the pages in use
// and where each page begins are kept, so memory stays flat whatever the report's length. The pages
// look as the whole report's do (the head on the first, the table's heading on every page, each
// section's subtotals under its last row, the totals at the end) and print alike.
class Paginado : public Hojas
{
public:
    Paginado(const Definicion &definicion, std::shared_ptr<Origen> origen, const QString &titulo);
    ~Paginado() override;
    QSizeF pagina() const override;
    int paginas() const override; // laid out so far
    void pintar(QPainter &p, int pagina) override;
    bool apaisado() const;
    QString titulo() const;
    // Whether every page is laid out.
    bool terminado() const;
    // Lays out further pages for about this long; true when the last is laid out.
    bool avanzar(int milisegundos);
    // The page (from 0), laid out up to it first; nullptr past the last.
    const Hoja *hoja(int pagina);

private:
    friend void imprimir(Paginado &paginado, QPrinter &printer);
    struct Estado;
    std::unique_ptr<Estado> m;
};

// Writes or prints every page of the report, laid out as it goes.
bool guardarPdf(Paginado &paginado, const QString &ruta, QString *error = nullptr);
void imprimir(Paginado &paginado, QPrinter &printer);
void prepararImpresora(QPrinter &printer, bool apaisado);

// The report as rich text; titulo heads a report with no rows.
QString html(const Definicion &definicion, const Datos &datos, const QString &titulo);
// The report laid out on Letter pages, upright or landscape as its columns need, with a type small
// enough that no number, date or code breaks over two lines.
std::unique_ptr<QTextDocument> componer(const Definicion &definicion, const Datos &datos, const QString &titulo);
bool apaisado(const QTextDocument &documento);
// Of a report of its first rows (Composicion::documento with fewer than all), the pages that the whole
// report has alike: those before the page its last row falls on. What follows that row (more rows in
// the whole report; the subtotals and totals that close the shorter one) starts on that page.
int paginasCompartidas(const QTextDocument &primeras);
// A printer set to the document's page: Letter, its orientation, the margins the document carries.
void prepararImpresora(QPrinter &printer, const QTextDocument &documento);

// Writes the document as a PDF (Letter pages); false, with the reason, when the file was not written.
bool guardarPdf(const QTextDocument &documento, const QString &ruta, QString *error = nullptr);

// A value in the report's formats (the locale's separators).
QString formatear(const QVariant &valor, Formato formato);

}
