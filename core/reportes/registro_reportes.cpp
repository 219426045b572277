#include "core/reportes/Form_Reportes.h"
#include "core/ventanas.h"

void registrarVentanasReportes()
{
    ventanas::registrar(QStringLiteral("Form_Reportes"), ventanas::Tipo::Hija, [] { return new Form_Reportes; });
}
