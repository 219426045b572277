#include "purchases/libros.h"

#include "core/sesion.h"
#include "core/ventanas.h"

namespace libros {

namespace {
QString fecha(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The purchases of the filter: the join and the conditions shared by the list and the staging.
struct Seleccion {
    QString desde; // FROM ... WHERE ...
    QVariantList valores;
};
Seleccion seleccionCompras(const FiltroCompras &f)
{
    Seleccion s;
    s.desde = QStringLiteral(" FROM compras c JOIN proveedores p ON p.cod_proveedor = c.cod_proveedor "
                             "JOIN condiciones_compra f ON f.id_condicion = c.id_condicion "
                             "WHERE c.fecha BETWEEN ? AND ?");
    s.valores = {f.desde, f.hasta};
    if (!f.proveedor.isEmpty()) {
        s.desde += QStringLiteral(" AND p.nombre_proveedor = ?");
        s.valores << f.proveedor;
    }
    if (!f.condicion.isEmpty()) {
        s.desde += QStringLiteral(" AND f.condicion = ?");
        s.valores << f.condicion;
    }
    return s;
}

void mostrarReporte(int numero)
{
    sesion().NumeroReporte = numero;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}
} // namespace

Empresa EmpresaDeSesion() { return {sesion().NombreEmpresa, sesion().DireccionEmpresa, sesion().RifEmpresa}; }

Recordset BuscarCompras(const FiltroCompras &filtro)
{
    const Seleccion s = seleccionCompras(filtro);
    return Consultar(QStringLiteral("SELECT c.nu_factura AS No_FACTURA, p.nombre_proveedor AS PROVEEDOR, p.rif AS RIF, "
                                    "c.fecha AS FECHA, f.condicion AS CONDICION, c.subtotal AS SUBTOTAL, c.iva AS IVA, "
                                    "c.total AS TOTAL, c.alicuota AS ALICUOTA, c.base_imponible AS BASE_IMPONIBLE, "
                                    "c.nu_debito AS No_DEBITO, c.nu_credito AS No_CREDITO, c.nu_control AS No_CONTROL, "
                                    "c.id_compra, c.nu_controli")
                         + s.desde + QStringLiteral(" ORDER BY c.fecha, c.id_compra"),
                     s.valores);
}

qint64 PrepararCompras(const FiltroCompras &filtro, const Empresa &empresa)
{
    EjecutarAux(QStringLiteral("DELETE FROM rpt_libro_compras"));
    const Seleccion s = seleccionCompras(filtro);
    // the amount is what the purchase's subtotal and IVA add up to; texts cut to the staging columns
    return EjecutarAux(QStringLiteral("INSERT INTO rpt_libro_compras (nu_operacion, fecha, rif_proveedor, nu_factura, "
                                      "nu_control, nu_nota_debito, proveedor, tipo_transaccion, monto, base_imponible, "
                                      "alicuota, impuesto_iva, fecha_inicio, fecha_final, empresa, direccion, rif, "
                                      "nu_nota_credito) "
                                      "SELECT '0', c.fecha, LEFT(p.rif, 45), LEFT(c.nu_factura, 12), LEFT(c.nu_control, 12), "
                                      "LEFT(c.nu_debito, 12), LEFT(p.nombre_proveedor, 100), LEFT(f.condicion, 45), "
                                      "c.subtotal + c.iva, c.base_imponible, c.alicuota, c.iva, ?, ?, LEFT(?, 45), "
                                      "LEFT(?, 255), LEFT(?, 45), LEFT(c.nu_credito, 12)")
                           + s.desde + QStringLiteral(" ORDER BY c.fecha, c.id_compra"),
                       QVariantList{filtro.desde, fecha(filtro.hasta), empresa.nombre, empresa.direccion, empresa.rif}
                           + s.valores)
        .filasAfectadas();
}

qint64 PrepararComprasBloqueado(const FiltroCompras &filtro, const Empresa &empresa)
{
    BloqueoServidor bloqueo(kRptLibro);
    return PrepararCompras(filtro, empresa);
}

void ImprimirCompras(const FiltroCompras &filtro, const Empresa &empresa)
{
    BloqueoServidor bloqueo(kRptLibro);
    PrepararCompras(filtro, empresa);
    mostrarReporte(kReporteCompras);
}

} // namespace libros
