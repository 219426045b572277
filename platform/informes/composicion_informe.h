#pragma once

#include "platform/informes/definicion_informe.h"

#include <QString>
#include <memory>

class QPrinter;
class QTextDocument;

// Lays a report's rows out as a document that prints, previews and saves as PDF.
namespace informes {

// The report as rich text; titulo heads a report with no rows.
QString html(const Definicion &definicion, const Datos &datos, const QString &titulo);
// The report laid out on Letter pages, upright or landscape as its columns need, with a type small
// enough that no number, date or code breaks over two lines.
std::unique_ptr<QTextDocument> componer(const Definicion &definicion, const Datos &datos, const QString &titulo);
bool apaisado(const QTextDocument &documento);
// A printer set to the document's page: Letter, its orientation, the margins the document carries.
void prepararImpresora(QPrinter &printer, const QTextDocument &documento);

// Writes the document as a PDF (Letter pages); false, with the reason, when the file was not written.
bool guardarPdf(const QTextDocument &documento, const QString &ruta, QString *error = nullptr);

// A value in the report's formats (the locale's separators).
QString formatear(const QVariant &valor, Formato formato);

}
