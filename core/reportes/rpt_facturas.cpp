#include "core/reportes/rpt_facturas.h"
#include "core/datos/conexiones.h"
#include "core/sesion.h"

namespace {
qint64 usuario() { return sesion().IdUsuario.toLongLong(); }
}

void VaciarRptFacturas()
{
    EjecutarAux(QStringLiteral("DELETE FROM rpt_facturas WHERE id_usuario = ?"), {usuario()});
}

void AgregarRptFacturas(const FilaRptFacturas &f)
{
    EjecutarAux(QStringLiteral("INSERT INTO rpt_facturas (nu_factura, nombre, direccion, telefono, cedula, precio, "
                               "cod_producto, descripcion, iva, cantidad, subtotal, garantia, iva_final, sub_final, "
                               "exento, base, total, cpago, id_usuario, empresa, direccion_empresa, rif_empresa, dato1, "
                               "nota, vendedor, unidad, fecha, dato) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {f.nu_factura, f.nombre, f.direccion, f.telefono, f.cedula, f.precio, f.cod_producto, f.descripcion,
                 f.iva, f.cantidad, f.subtotal, f.garantia, f.iva_final, f.sub_final, f.exento, f.base, f.total,
                 f.cpago, usuario(), f.empresa, f.direccion_empresa, f.rif_empresa, f.dato1, f.nota, f.vendedor,
                 f.unidad, f.fecha, f.dato});
}
