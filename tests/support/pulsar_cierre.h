#pragma once

// FACTURAR and NE / Recibo pressed over a sale's controller as a sales window presses them, through the
// windows' own CierreVenta, for a test that holds the window's data but not the window (another
// terminal, a printing case). The controller says whose sale it is: the shop's work rows or a table.
#include "documentos/cierre_venta.h"
#include "documentos/controlador_venta.h"

#include <functional>
#include <optional>

namespace soporte {

// The document as it went to `imprimir` (nothing printed without one), or nullopt when nothing was
// stored (the cashier was told).
inline std::optional<completar::DocumentoCompletado>
facturar(ControladorVenta &venta, const completar::DatosCompletar &d,
         const std::function<void(const completar::DocumentoCompletado &)> &imprimir = {})
{
    CierreVenta cierre(venta);
    std::optional<completar::DocumentoCompletado> impreso;
    const bool guardado = cierre.facturar({nullptr, d, {}}, [&](const completar::DocumentoCompletado &doc) {
        impreso = doc;
        if (imprimir)
            imprimir(doc);
    });
    return guardado ? impreso : std::nullopt;
}

// NE in local money, or Recibo when `recibo`: the document stored (nothing printed), or nullopt.
inline std::optional<nota_entrega::Documento> notaEntrega(ControladorVenta &venta, const completar::DatosCompletar &d,
                                                          bool recibo = false)
{
    CierreVenta cierre(venta);
    CierreVenta::Nota nota;
    nota.recibo = recibo;
    std::optional<nota_entrega::Documento> guardada;
    nota.imprimir = [&guardada](const nota_entrega::Documento &doc) { guardada = doc; };
    return cierre.notaEntrega({nullptr, d, {}}, nota) ? guardada : std::nullopt;
}

} // namespace soporte
