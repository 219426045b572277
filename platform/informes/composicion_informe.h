#pragma once

#include "platform/informes/definicion_informe.h"

#include <QString>
#include <memory>

class QTextDocument;

// Lays a report's rows out as a document that prints, previews and saves as PDF.
namespace informes {

// The report as rich text; titulo heads a report with no rows.
QString html(const Definicion &definicion, const Datos &datos, const QString &titulo);
std::unique_ptr<QTextDocument> componer(const Definicion &definicion, const Datos &datos, const QString &titulo);

// Writes the document as a PDF (Letter pages); false, with the reason, when the file was not written.
bool guardarPdf(const QTextDocument &documento, const QString &ruta, QString *error = nullptr);

// A value in the report's formats (the locale's separators).
QString formatear(const QVariant &valor, Formato formato);

}
