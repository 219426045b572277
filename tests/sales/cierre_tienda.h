#pragma once

// FACTURAR and NE as the shop window presses them, for a test that holds the window's data but not the
// window (another terminal, a printing case): the sale of the data's user and session, taken from the
// shop's store and closed through the same CierreVenta the window uses.
#include "documentos/cierre_venta.h"
#include "documentos/controlador_venta.h"
#include "sales/completar_venta.h"
#include "sales/lineas_venta.h"

#include <functional>
#include <memory>
#include <optional>

namespace venta_prueba {

// The document as it went to the printer, or nullopt when nothing was stored (the cashier was told).
// `imprimir` is the printer (empty: the document is only taken, as a test that reads it needs).
namespace detalle {
struct CierreTienda {
    explicit CierreTienda(const completar_venta::DatosCompletar &d)
        : clave{d.usuarioSesion.isEmpty() ? d.idUsuario : d.usuarioSesion, d.sesionVenta},
          venta(std::make_unique<lineas_venta::AlmacenTienda>([c = clave] { return c; },
                                                              [neCargada = d.neCargada] { return neCargada; }))
    {}
    lineas_venta::Venta clave;
    ControladorVenta venta;
    CierreVenta cierre{venta};
};
} // namespace detalle

inline std::optional<completar::DocumentoCompletado>
facturarTienda(const completar_venta::DatosCompletar &d,
               const std::function<void(const completar::DocumentoCompletado &)> &imprimir = {})
{
    detalle::CierreTienda tienda(d);
    std::optional<completar::DocumentoCompletado> impreso;
    const bool guardado = tienda.cierre.facturar({nullptr, d, {}}, [&](const completar::DocumentoCompletado &doc) {
        impreso = doc;
        if (imprimir)
            imprimir(doc);
    });
    return guardado ? impreso : std::nullopt;
}

// NE in local money, or Recibo when `recibo`: the document stored (nothing printed), or nullopt.
inline std::optional<nota_entrega::Documento> notaTienda(const completar_venta::DatosCompletar &d, bool recibo = false)
{
    detalle::CierreTienda tienda(d);
    CierreVenta::Nota nota;
    nota.recibo = recibo;
    std::optional<nota_entrega::Documento> guardada;
    nota.imprimir = [&guardada](const nota_entrega::Documento &doc) { guardada = doc; };
    return tienda.cierre.notaEntrega({nullptr, d, {}}, nota) ? guardada : std::nullopt;
}

} // namespace venta_prueba
