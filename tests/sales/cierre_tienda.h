#pragma once

// FACTURAR and NE as the shop window presses them, for a test that holds the window's data but not the
// window: the sale of the data's user and session, taken from the shop's store (the window's work rows).
#include "sales/completar_venta.h"
#include "sales/lineas_venta.h"
#include "support/pulsar_cierre.h"

#include <memory>

namespace venta_prueba {

// The shop's sale of the data's user and session, as the window holds it.
inline ControladorVenta ventaDeTienda(const completar_venta::DatosCompletar &d)
{
    const lineas_venta::Venta clave{d.usuarioSesion.isEmpty() ? d.idUsuario : d.usuarioSesion, d.sesionVenta};
    return ControladorVenta(std::make_unique<lineas_venta::AlmacenTienda>([clave] { return clave; },
                                                                          [neCargada = d.neCargada] { return neCargada; }));
}

inline std::optional<completar::DocumentoCompletado>
facturarTienda(const completar_venta::DatosCompletar &d,
               const std::function<void(const completar::DocumentoCompletado &)> &imprimir = {})
{
    ControladorVenta venta = ventaDeTienda(d);
    return soporte::facturar(venta, d, imprimir);
}

inline std::optional<nota_entrega::Documento> notaTienda(const completar_venta::DatosCompletar &d, bool recibo = false)
{
    ControladorVenta venta = ventaDeTienda(d);
    return soporte::notaEntrega(venta, d, recibo);
}

} // namespace venta_prueba
