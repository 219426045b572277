#pragma once

#include "platform/informes/definicion_informe.h"

#include <QString>
#include <memory>

namespace informes {
class Origen;
}

// Reading a report's rows and turning a report into a PDF without showing it.

// The rows of every table the definition reads; tables read by user give only the session user's rows.
informes::Datos LeerDatosReporte(const informes::Definicion &definicion, const QVariantMap &parametros = {});

// The rows of a report long enough to be laid out a page at a time (a layout that allows it, more than
// a few thousand rows), copied from its staging table to be read a slice at a time as its pages are
// shown; nullptr when the report is read whole.
std::shared_ptr<informes::Origen> OrigenDeReporte(const informes::Definicion &definicion, const QVariantMap &parametros = {});

// Writes report `numero` as it stands now (the session user's staged rows) into a PDF. False, with the
// reason, when the number has no report or the file could not be written; a failing read throws ErrorBD.
bool GuardarReportePdf(int numero, const QString &ruta, QString *error = nullptr);

// Shown when a report number has no definition.
inline const QString kReporteNoEncontrado =
    QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de instalación");
