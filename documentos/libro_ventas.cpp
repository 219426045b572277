#include "documentos/libro_ventas.h"

#include "core/numeros.h"

namespace libro_ventas {

int Anotar(const contadores::BloqueoNumeracion &bloqueo, const Asiento &a)
{
    const int operacion = contadores::SiguienteOperacionLibro(bloqueo, a.fecha.year(), a.fecha.month());
    conexiones::ejecutar(
        bloqueo.conexion(),
        QStringLiteral("INSERT INTO libro_ventas (cedulapk, id_tipo_transaccion, fecha, nu_operacion, nu_factura, "
                       "nu_control, ventas_internas, monto, base_imponible, alicuota, impuesto_iva, mes) "
                       "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {a.cedula, a.fecha, operacion, a.nuFactura, a.nuControl, Centimos(a.total), Centimos(a.total),
         Centimos(a.baseImponible), a.alicuota, Centimos(a.iva), a.fecha.toString(QStringLiteral("MM"))},
        false);
    return operacion;
}
} // namespace libro_ventas
