#include "catalogue/cambio_iva.h"
#include "core/configuracion.h"
#include "core/dinero.h"
#include "core/datos/conexiones.h"

namespace cambioIva {
void aplicar(double porIva)
{
    // The nets are kept unrounded, so net x (1 + rate/100) rounded to cents gives back the price with
    // IVA; one statement rewrites the four levels of a product together.
    const double divisor = 1 + porIva / 100;
    Transaccion t;
    GuardarPorIva(porIva);
    Ejecutar(QStringLiteral("UPDATE productos p SET p.precio = p.preciofinal / ?, p.precio1 = p.preciofinal2 / ?, "
                            "p.precio2 = p.preciofinal3 / ?, p.precio3 = p.preciofinal4 / ? WHERE ")
                 + QLatin1String(dinero::kSqlGravado),
             {divisor, divisor, divisor, divisor});
    t.confirmar();
}
}
