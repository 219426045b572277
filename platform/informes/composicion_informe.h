#pragma once

#include "platform/informes/definicion_informe.h"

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
    // document laid out on Letter pages.
    QString html(qsizetype hasta = -1) const;
    std::unique_ptr<QTextDocument> documento(qsizetype hasta = -1) const;

private:
    struct Partes;
    std::shared_ptr<const Partes> m;
};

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
