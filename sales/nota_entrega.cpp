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

namespace {
// One document per press: the button stays disabled while the document is stored, and after it is
// stored the window is closed over the sale. A failure gives the button back.
class UnaPulsacion
{
public:
    UnaPulsacion(bool &enCurso, QPushButton *boton) : m_enCurso(enCurso), m_boton(boton)
    {
        m_libre = !enCurso;
        if (!m_libre)
            return;
        m_enCurso = true;
        m_estabaHabilitado = boton->isEnabled();
        boton->setEnabled(false);
    }
    ~UnaPulsacion()
    {
        if (!m_libre)
            return;
        m_enCurso = false;
        if (!m_guardado)
            m_boton->setEnabled(m_estabaHabilitado);
    }
    bool libre() const { return m_libre; }
    void guardado() { m_guardado = true; }

private:
    bool &m_enCurso;
    QPushButton *m_boton;
    bool m_libre = false;
    bool m_estabaHabilitado = false;
    bool m_guardado = false;
};
} // namespace

void Form_venta::conectarNotaEntrega()
{
    connect(Frame_Cobro->botonNotaEntrega, &QPushButton::clicked, this, seguro([this] { Command7_Click(); }));
    connect(BtnRecibo, &QPushButton::clicked, this, seguro([this] { BtnRecibo_Click(); }));
}

void Form_venta::Command7_Click() { completarEntrega(false); }

void Form_venta::BtnRecibo_Click() { completarEntrega(true); }

void Form_venta::completarEntrega(bool recibo)
{
    UnaPulsacion pulsacion(m_completando, recibo ? BtnRecibo : Frame_Cobro->botonNotaEntrega);
    if (!pulsacion.libre())
        return;
    // without a rate the amounts kept in foreign currency would be worth nothing
    if (LeerConfiguracion().tasa <= 0) {
        dialogos::mensaje(dinero::kTasaInvalida, {}, dialogos::Icono::Error);
        return;
    }
    const completar_venta::DatosCompletar d = datosCompletar();
    const QVector<LineaVenta> lineas = completar_venta::LineasDeVenta(d);
    const QVector<PagoVenta> pagos = completar_venta::PagosDeVenta(d);
    // every question before anything is written
    const bool monedaNacional = recibo || dialogos::pregunta(nota_entrega::kPreguntaMoneda, QStringLiteral("Confirmar"));
    // a receipt asks the units of the lines it prints even over a recalled note, which moves no stock
    completar::DatosCompletar unidades = d;
    unidades.neCargada = unidades.neCargada && !recibo;
    const completar::Respuestas respuestas = completar::Preguntar(completar::PreguntasDeUnidades(unidades, lineas));
    Command2->setEnabled(true);
    const completar::CerrarVenta cerrar = [v = venta()](const QString &con) { lineas_venta::Borrar(v, con); };
    const std::optional<nota_entrega::Documento> doc =
        recibo ? nota_entrega::CompletarRecibo(d, respuestas, lineas, pagos, cerrar)
               : nota_entrega::Completar(d, respuestas, lineas, pagos, monedaNacional, cerrar);
    if (!doc)
        return;
    pulsacion.guardado();
    protegido([&doc, recibo] { recibo ? nota_entrega::ImprimirRecibo(*doc) : nota_entrega::Imprimir(*doc); });
    cerrarVentaCompletada();
    mostrarVentaVacia();
}
