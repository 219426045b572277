// The shop sales window's delivery note ("NOTA DE ENTREGA") and receipt ("Recibo"): the open sale
// stored through documentos/nota_entrega.h, printed after the commit, and the window closed over it
// until the cashier starts the next sale.
#include "sales/Form_venta.h"
#include "documentos/panel_cobro.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/frontera.h"
#include "documentos/nota_entrega.h"
#include "sales/completar_venta.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

void Form_venta::conectarNotaEntrega()
{
    connect(Frame_Cobro, &PanelCobro::notaEntregaPulsada, this, seguro([this] { Command7_Click(); }));
    connect(BtnRecibo, &QPushButton::clicked, this, seguro([this] { BtnRecibo_Click(); }));
}

void Form_venta::Command7_Click() { completarEntrega(false); }

void Form_venta::BtnRecibo_Click() { completarEntrega(true); }

void Form_venta::completarEntrega(bool recibo)
{
    CierreVenta::Nota nota;
    nota.recibo = recibo;
    nota.preguntarMoneda = true;
    nota.imprimir = [this, recibo](const nota_entrega::Documento &doc) {
        // the number the counter gave, which another terminal may have moved since Nuevo
        (recibo ? Label_Nrecibo : Label_NE)->setText(QString::number(doc.numero));
        recibo ? nota_entrega::ImprimirRecibo(doc) : nota_entrega::Imprimir(doc);
    };
    CierreVenta::Ventana v{recibo ? BtnRecibo : Frame_Cobro->botonNotaEntrega(),
                           datosCompletar(),
                           [this] {
                               cerrarVentaCompletada({});
                               mostrarVentaVacia();
                           },
                           {}};
    v.reiniciarGuardado = [this](std::optional<int>) {
        cerrarVentaCompletada({true, std::nullopt});
        mostrarVentaVacia();
    };
    m_cierre.notaEntrega(v, nota);
}
