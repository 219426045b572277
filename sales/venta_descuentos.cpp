// The shop sales window's discounts: the item discount of the entry line, armed by the discount password
// for the next line or for every following one, and the discounts on every line of the sale at once.
// The rules live in sales/descuentos_venta.h; the password check is the core's.
#include "sales/Form_venta.h"
#include "documentos/panel_entrada.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/inicio/ingreso.h"
#include "core/numeros.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "sales/descuentos_venta.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kClaveIncorrecta = QStringLiteral("Clave Incorrecta para el descuento");
const QString kTituloClave = QStringLiteral("Verifique e intente de nuevo");
}

bool Form_venta::descuentoPermitido(double valor, bool *hayDescuento)
{
    const double maximo = LeerConfiguracion().maxDescuento;
    const descuentos_venta::Revision r = descuentos_venta::Revisar(valor, sesion().NivelUsuario, maximo);
    if (hayDescuento)
        *hayDescuento = r != descuentos_venta::Revision::SinDescuento;
    switch (r) {
    case descuentos_venta::Revision::SinDescuento:
    case descuentos_venta::Revision::Permitido: return true;
    case descuentos_venta::Revision::SoloAdministrador:
        dialogos::mensaje(QStringLiteral("los descuento solo puede aplicarlo el administrador"), {}, dialogos::Icono::Error);
        return false;
    case descuentos_venta::Revision::MayorAlPermitido:
        dialogos::mensaje(QStringLiteral("El descuento es mayor al permitido, maximo permitido:") + TextoNumero(maximo),
                          QStringLiteral("Verifique e intente nuevamente"), dialogos::Icono::Error);
        return false;
    }
    return false;
}

// The whole text, typed or pasted: a percent or an amount, never below 0.
std::optional<double> Form_venta::leerDescuento() { return m_entrada->leerDescuento(); }

void Form_venta::Text_descuento_Enter()
{
    bool hayDescuento = false;
    const std::optional<double> valor = leerDescuento();
    if (!valor || !descuentoPermitido(*valor, &hayDescuento))
        return;
    if (!hayDescuento) {
        // no discount: the line can be written
        m_entrada->listoParaProcesar();
        return;
    }
    abrirMarcoDescuento(1);
}

void Form_venta::abrirMarcoDescuento(int modo)
{
    ModoDescuento = modo;
    Frame_Descuento->setGeometry(384, 248, 417, 249);
    // the item discount may hold for every following line; the discount of the whole sale is once
    Check2->setVisible(modo == 1);
    Frame_Descuento->show();
    Frame_Descuento->raise();
    Text_Clave->setFocus();
}

void Form_venta::Command17_Click()
{
    int espera = 0;
    const ingreso::Resultado r = ingreso::ClaveDescuento(Text_Clave->text(), &espera);
    if (r == ingreso::Resultado::Espera) {
        dialogos::mensaje(ingreso::TextoEspera(espera), kTituloClave, dialogos::Icono::Error);
        Text_Clave->setFocus();
        return;
    }
    if (r == ingreso::Resultado::DeFabrica) {
        // the shipped password opens nothing
        dialogos::mensaje(QStringLiteral("La clave de descuento no se ha fijado: el administrador debe fijarla en "
                                         "Configuración > Mantenimiento."),
                          kTituloClave, dialogos::Icono::Error);
        return;
    }
    if (r != ingreso::Resultado::Valida) {
        // the frame stays open with what was typed, for another try
        dialogos::mensaje(kClaveIncorrecta, kTituloClave, dialogos::Icono::Error);
        Text_Clave->setFocus();
        return;
    }
    if (ModoDescuento == 1) {
        // the value stays in the discount box for "Procesar" to apply
        DescuentoPendiente = Check2->isChecked() ? 2 : 1;
        Text_Clave->clear();
        Frame_Descuento->hide();
        m_entrada->listoParaProcesar();
        return;
    }

    bool cancelado = false;
    const QString respuesta = dialogos::entrada(QStringLiteral("Ingrese el valor para el descuento"), {}, {}, &cancelado);
    if (cancelado)
        return;
    const std::optional<double> valor = LeerNumeroEstricto(respuesta);
    const auto forma = Option1->isChecked() ? descuentos_venta::Forma::Porcentaje : descuentos_venta::Forma::Monto;
    // a value that is no number, or that would leave a price below 0, changes no line
    if (!valor || !descuentos_venta::AplicarATodas(ventaParaEscribir(), forma, *valor)) {
        dialogos::mensaje(
            QStringLiteral("El descuento no se aplicó: escriba un número que no deje ningún precio por debajo de cero."),
            kTituloClave, dialogos::Icono::Error);
        return;
    }
    Llenar_datagrip();
    TOTALIZAR();
    Text_Clave->clear();
    Frame_Descuento->hide();
}

void Form_venta::Command16_Click() { Frame_Descuento->hide(); }

void Form_venta::Label_Descuento_Click()
{
    if (!dialogos::pregunta(
            QStringLiteral("Si desea aplicar descuento por cantidad pise SI, En caso contrario pise NO para otras opciones"),
            QStringLiteral("Tipos de Descuento"), dialogos::Icono::Error, true)) {
        abrirMarcoDescuento(2);
        return;
    }
    // one quantity discount a sale, whether a product's tier or the sale's
    if (m_venta.descuentoAplicado()) {
        dialogos::mensaje(QStringLiteral("Ya el descuento fue aplicado"), {}, dialogos::Icono::Error);
        return;
    }
    const DatosConfiguracion c = LeerConfiguracion();
    const std::optional<double> porcentaje =
        descuentos_venta::PorcentajeDeTramo(descuentos_venta::CantidadTotal(venta()).value_or(0), c);
    if (!porcentaje || !descuentos_venta::AplicarATodas(ventaParaEscribir(), descuentos_venta::Forma::Porcentaje, *porcentaje)) {
        dialogos::mensaje(QStringLiteral("No aplica para descuento"), {}, dialogos::Icono::Error);
        return;
    }
    Llenar_datagrip();
    TOTALIZAR();
    m_venta.fijarDescuentoAplicado(true);
    dialogos::mensaje(QStringLiteral("Se aplico un decuento global de: ") + TextoNumero(*porcentaje), {},
                      dialogos::Icono::Informacion);
}
