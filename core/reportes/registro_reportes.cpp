/*
 * Makes the sale documents' layouts and the report window available, the window through a factory
 * called later.
 */
#include "core/reportes/Form_Reportes.h"
#include "core/ventanas.h"

#include "core/reportes/informes_documentos.h"

void registrarVentanasReportes()
{
    registrarInformesDocumentos();
    ventanas::registrar(QStringLiteral("Form_Reportes"), ventanas::Tipo::Hija, [] { return new Form_Reportes; });
}
