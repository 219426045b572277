#pragma once

// What the shop window's tests reach besides its controls: the open sale the window works.
#include "support/controles_cobro.h"
#include "documentos/venta_abierta.h"
#include "sales/Form_venta.h"

class ConductorVenta
{
public:
    explicit ConductorVenta(Form_venta *w) : m_w(w) {}

    const VentaAbierta &venta() const { return m_w->Venta; }

private:
    Form_venta *m_w;
};
