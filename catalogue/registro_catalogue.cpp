#include "catalogue/Form_CategoriasP.h"
#include "catalogue/Form_Productos.h"
#include "catalogue/Form_consultaprecio.h"
#include "core/ventanas.h"

// Windows of this area that other areas open by name.
void registrarVentanas_catalogue()
{
    ventanas::registrar(QStringLiteral("Form_Productos"), ventanas::Tipo::Hija, [] { return new Form_Productos; });
    ventanas::registrar(QStringLiteral("Form_CategoriasP"), ventanas::Tipo::Superior, [] { return new Form_CategoriasP; });
    ventanas::registrar(QStringLiteral("Form_consultaprecio"), ventanas::Tipo::Superior,
                        [] { return new Form_consultaprecio; });
}
