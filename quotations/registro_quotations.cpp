#include "core/reportes/informes_documentos.h"
#include "core/ventanas.h"
#include "quotations/Form_cotizacion.h"

namespace {

// The quotation: the shop document under its own title. Its rows carry the IVA and the total running
// line by line (the last row holds the whole), so the subtotal is summed from the lines.
informes::Definicion informeCotizacion()
{
    using namespace informes;
    Definicion d = DocumentoDeVenta(QStringLiteral("cotizacion"));
    d.documento.first() = campo("Cotización", "");
    d.totales = {
        {QStringLiteral("Sub-Total"), QStringLiteral("subtotal"), Calculo::Suma, Formato::Monto, false},
        {QStringLiteral("IVA"), QStringLiteral("iva_final"), Calculo::UltimaFila, Formato::Monto, false},
        {QStringLiteral("TOTAL"), QStringLiteral("total"), Calculo::UltimaFila, Formato::Monto, true},
    };
    return d;
}

} // namespace

// Windows of this area that other areas open by name.
void registrarVentanas_quotations()
{
    informes::registrar(informeCotizacion());
    ventanas::registrar(QStringLiteral("Form_cotizacion"), ventanas::Tipo::Hija, [] {
        auto *w = new Form_cotizacion;
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
        return static_cast<QWidget *>(w);
    });
}
