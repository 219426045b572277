// FACTURAR and NE: the table in hand closed into an invoice (an order for an order user, a fiscal
// credit note in credit-note mode) or a delivery note through the sales windows' one closing
// (documentos/cierre_venta.h), printed after the commit, and the checkout reset for the next table.
#include "core/sesion.h"
#include "documentos/cierre_venta.h"
#include "documentos/panel_cobro.h"
#include "documentos/panel_entrada.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/cuenta_mesa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

void Form_Ventas_Restaurant::boton_aceptar_Click() { cerrarCuenta(false); }

void Form_Ventas_Restaurant::Command10_Click() { cerrarCuenta(true); }

void Form_Ventas_Restaurant::cerrarCuenta(bool notaEntrega)
{
    if (m_cierre.enCurso())
        return;
    // the table stays held from Cobrar until it is stored; pressing without it takes it now
    tomarMesaEnCobro();

    cuenta_mesa::DatosMesa d;
    static_cast<completar::DatosCompletar &>(d) = completar::DatosCompletar::deLaSesion();
    const PanelCobro *f = Frame_Cobro;
    d.notaCredito = !notaEntrega && f->notaCredito();
    d.numeroMostrado = mesaEnMano();
    f->llenarDatos(d);
    d.retirarProducto = false;
    d.mesa = mesaEnMano();
    d.sala = m_puesto.sala;
    d.sesionVenta = m_puesto.sesionVenta;
    d.cargo = venta().cargo();
    d.ticketNotaEntrega = Check3->isChecked();

    if (notaEntrega) {
        // the note asks nothing and goes to no fiscal printer
        CierreVenta::Nota nota;
        nota.imprimir = [d](const nota_entrega::Documento &doc) { cuenta_mesa::ImprimirNotaEntrega(d, doc); };
        m_cierre.notaEntrega({f->botonNotaEntrega(), d,
                              [this] {
                                  despuesDeCerrar();
                                  Boton_Cobrar->setEnabled(false);
                                  m_entrada->habilitar(PanelEntrada::Campo::Busqueda, false);
                              }},
                             nota);
        return;
    }
    m_cierre.facturar({f->botonFacturar(), d, [this] { despuesDeCerrar(); }},
                      [d](const completar::DocumentoCompletado &doc) { cuenta_mesa::Imprimir(d, doc); });
}

void Form_Ventas_Restaurant::despuesDeCerrar()
{
    // the checkout closes first: the document is stored, and a server that stops answering now must
    // not leave it open over a table already billed
    soltarMesaEnCobro();
    Frame_Cobro->terminarDocumento();
    Command2->setEnabled(true);
    Bloquear();
    Frame_Cobro->hide();
    Limpiar();
    // what the table has left, read again
    Llenar_datagrip();
    TOTALIZAR();
}
