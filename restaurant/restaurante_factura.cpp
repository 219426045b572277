// FACTURAR and NE: the table in hand closed into an invoice (an order for an order user, a fiscal
// credit note in credit-note mode) or a delivery note through the shop's completion steps, printed after
// the commit, and the checkout reset for the next table.
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/sesion.h"
#include "documentos/impresion_documento.h"
#include "documentos/panel_cobro.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/cuenta_mesa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

void Form_Ventas_Restaurant::boton_aceptar_Click() { cerrarCuenta(false); }

void Form_Ventas_Restaurant::Command10_Click() { cerrarCuenta(true); }

void Form_Ventas_Restaurant::cerrarCuenta(bool notaEntrega)
{
    // a second press while the first is asking or storing stores nothing more
    if (m_cerrando)
        return;
    m_cerrando = true;
    const auto listo = qScopeGuard([this] { m_cerrando = false; });
    // the table stays held from Cobrar until it is stored; pressing without it takes it now
    tomarMesaEnCobro();

    const DatosConfiguracion config = LeerConfiguracion();
    venta().fijarPorcentajeIva(config.porIva);
    venta().fijarTasa(config.tasa);
    cuenta_mesa::DatosMesa d;
    static_cast<completar::DatosCompletar &>(d) = completar::DatosCompletar::deLaSesion();
    const PanelCobro *f = Frame_Cobro;
    d.notaCredito = !notaEntrega && f->ModoNotaCredito == 1;
    d.numeroMostrado = mesaEnMano();
    f->llenarDatos(d);
    d.retirarProducto = false;
    d.mesa = mesaEnMano();
    d.sala = SalaUsuario;
    d.sesionVenta = SesionVenta;
    d.cargo = venta().cargo();
    d.ticketNotaEntrega = Check3->isChecked();

    // every question before anything is written
    const QVector<LineaVenta> lineas = cuenta_mesa::Lineas(d.lineasDe());
    const QString impedimento = cuenta_mesa::Impedimento(lineas);
    if (!impedimento.isEmpty()) {
        dialogos::mensaje(impedimento, {}, dialogos::Icono::Error);
        return;
    }
    if (notaEntrega) {
        // the note asks nothing and goes to no fiscal printer
        const std::optional<nota_entrega::Documento> nota = m_venta.completarNota(d, {}, true);
        if (!nota)
            return;
        cuenta_mesa::ImprimirNotaEntrega(d, *nota);
        despuesDeCerrar();
        Boton_Cobrar->setEnabled(false);
        Text_Busqueda->setEnabled(false);
        return;
    }
    const completar::DatosCompletar conCargo = m_venta.conCargo(d, lineas);
    if (!ValidarImpresion(conCargo, lineas, cuenta_mesa::Pagos(d)))
        return;
    const std::optional<completar::Respuestas> respuestas = completar::PreguntarCompletar(conCargo, lineas);
    if (!respuestas)
        return;

    const std::optional<completar::DocumentoCompletado> doc = m_venta.completar(d, *respuestas);
    if (!doc)
        return;
    cuenta_mesa::Imprimir(d, *doc);
    despuesDeCerrar();
}

void Form_Ventas_Restaurant::despuesDeCerrar()
{
    soltarMesaEnCobro();
    Frame_Cobro->ModoNotaCredito = 0;
    Command2->setEnabled(true);
    Frame_Cobro->boton_aceptar->setEnabled(false);
    Frame_Cobro->botonNotaEntrega->setEnabled(false);
    Llenar_datagrip();
    Bloquear();
    Frame_Cobro->hide();
    Frame_Cobro->Frame_FNC->hide();
    Limpiar();
    Frame_Cobro->Text_efectivo->clear();
    Frame_Cobro->Text_efectivo->setEnabled(false);
    TOTALIZAR();
}
