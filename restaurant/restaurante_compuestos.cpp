// The components of a composite dish: the preview that Procesar opens before the dish's ticket goes
// out, the component view of a line on the table, and swapping one extra of a line for another product.
#include "core/configuracion.h"
#include "core/controles.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/utilidades.h"
#include "documentos/panel_entrada.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/comandas.h"
#include "restaurant/componentes.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {
using controles::tw;

const QString kCambio = QStringLiteral("Cambio de Producto");

void llenar(QComboBox *combo, Recordset r)
{
    // the name typed or picked so far stays in the box
    const QString texto = combo->currentText();
    combo->clear();
    for (; !r.eof(); r.MoveNext())
        combo->addItem(r.texto(QStringLiteral("nombre_producto")));
    combo->setEditText(texto);
}

void columnasComponentes(ModeloRecordset *modelo, QTableView *grid, const Recordset &r)
{
    if (grid->model() != modelo)
        grid->setModel(modelo);
    const auto izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    modelo->fijar(r,
                  {{QStringLiteral("nombre_producto"), QStringLiteral("PRODUCTO"), {}, izquierda},
                   {QStringLiteral("cantidad"), QStringLiteral("CANTIDAD"),
                    [](const QVariant &v) { return FormatoNumero(v.toDouble(), 3); }, izquierda}});
    grid->setColumnHidden(0, false);
    grid->setColumnWidth(0, tw(5500));
    grid->setColumnWidth(1, tw(1200));
}
}

void Form_Ventas_Restaurant::conectarCompuestos()
{
    connect(Command24, &QPushButton::clicked, this, seguro([this] { Command24_Click(); }));
    connect(Image6, &QToolButton::clicked, this, [this] { Image6_Click(); });
    connect(Command27, &QPushButton::clicked, Frame_PrevioPC2, &QWidget::hide);
    connect(BtnCambioPrevio, &QPushButton::clicked, this, seguro([this] { BtnCambioPrevio_Click(); }));
    connect(Bton_verCompuesto, &QToolButton::clicked, this, seguro([this] { Bton_verCompuesto_Click(); }));
    connect(Boton_CambioCompuesto, &QToolButton::clicked, this, [this] { Boton_CambioCompuesto_Click(); });
    connect(btn_salirpoccambios, &QPushButton::clicked, Frame_cambiopc, &QWidget::hide);
    connect(BtnCambioPrevio2, &QPushButton::clicked, this, seguro([this] { BtnCambioPrevio2_Click(); }));
    for (QComboBox *c : {Combo_CA2, Combo_ProductosCambio2, Combopc_actuales, Combo_ProductoCambio})
        c->installEventFilter(this);
}

// The swap lists are read when their box is entered, and the box takes the focus colour meanwhile.
bool Form_Ventas_Restaurant::focoCompuestos(QObject *objeto, QEvent *evento)
{
    auto *combo = qobject_cast<QComboBox *>(objeto);
    if (!combo
        || (combo != Combo_CA2 && combo != Combo_ProductosCambio2 && combo != Combopc_actuales && combo != Combo_ProductoCambio))
        return false;
    if (evento->type() == QEvent::FocusOut) {
        colorearFondo(combo, Qt::white);
        return true;
    }
    if (combo == Combo_CA2 || combo == Combopc_actuales)
        protegido([&] { llenarExtras(combo); });
    else
        protegido([&] { llenarCandidatos(combo); });
    colorearFondo(combo, kColorFoco);
    return true;
}

void Form_Ventas_Restaurant::llenarExtras(QComboBox *combo)
{
    llenar(combo, componentes::Extras(m_enMano.linea, mesaEnMano(), m_puesto.sala));
}

void Form_Ventas_Restaurant::llenarCandidatos(QComboBox *combo) { llenar(combo, componentes::Candidatos()); }

// ---- the preview ----

void Form_Ventas_Restaurant::abrirPrevio(qint64 idLinea, const QString &nombre)
{
    m_enMano.linea = idLinea;
    columnasComponentes(modeloComponentes, DataGrid4, lineas_mesa::Componentes(idLinea));
    Frame_PrevioPC->move(qMax(0, (width() - Frame_PrevioPC->width()) / 2), tw(3720));
    Frame_PrevioPC->resize(Frame_PrevioPC->width(), tw(5775));
    Frame_PrevioPC->show();
    Frame_PrevioPC->raise();
    Label26->setText(nombre);
    Command24->setFocus();
}

void Form_Ventas_Restaurant::Image6_Click()
{
    Frame_PrevioPC2->resize(Frame_PrevioPC2->width(), tw(4455));
    Frame_PrevioPC2->show();
    Frame_PrevioPC2->raise();
}

void Form_Ventas_Restaurant::Command24_Click() { enviarPrevio(false); }

void Form_Ventas_Restaurant::BtnCambioPrevio_Click()
{
    m_enMano.codigoLinea = m_entrada->texto(PanelEntrada::Campo::Codigo);
    const std::optional<componentes::Resultado> r = cambiar(Combo_CA2, Combo_ProductosCambio2);
    // a swap that found no line or no such component leaves the preview open as typed
    if (!r || *r == componentes::Resultado::SinComponente || *r == componentes::Resultado::SinTasa)
        return;
    Frame_PrevioPC->hide();
    Frame_PrevioPC2->hide();
    enviarPrevio(*r == componentes::Resultado::Hecho);
}

// Sends the previewed dish's ticket: the bar's at once, the kitchen's once its questions are answered;
// a swap made in the preview prints on this ticket only.
void Form_Ventas_Restaurant::enviarPrevio(bool conCambio)
{
    const int mesa = mesaEnMano();
    const QString textoCantidad = m_entrada->texto(PanelEntrada::Campo::Cantidad);
    const double cantidad = textoCantidad.trimmed().isEmpty() ? 1.0 : LeerNumero(textoCantidad);
    const Recordset p = Consultar(QStringLiteral("SELECT id_comanda, id_lugarcomanda, nombre_producto FROM productos "
                                                 "WHERE cod_producto = ? LIMIT 1"),
                                  {m_entrada->texto(PanelEntrada::Campo::Codigo)});
    const bool comanda = !p.eof() && p.entero(QStringLiteral("id_comanda")) == 1;
    const int lugar = int(p.entero(QStringLiteral("id_lugarcomanda")));
    if (comanda && lugar == comandas::kCocina) {
        Frame_PrevioPC->hide();
        prepararComandaCocina(p.texto(QStringLiteral("nombre_producto")), cantidad, mesa, m_enMano.linea);
        return; // the kitchen ticket refreshes the grid and clears the entry once it is out
    }
    if (comanda && lugar == comandas::kBarra)
        imprimirComandaBarra(p.texto(QStringLiteral("nombre_producto")), cantidad, mesa, conCambio);
    m_enMano.cambioDe.clear();
    m_enMano.cambioPor.clear();
    // after a swap the grid stays on the dish's components
    if (!conCambio)
        Llenar_datagrip();
    Frame_PrevioPC->hide();
    LimpiarII();
}

// ---- the component view and the table swap ----

void Form_Ventas_Restaurant::LlenarGrip_PC()
{
    DataGrid1->resize(tw(7575), DataGrid1->height());
    Boton_CambioCompuesto->show();
    BtnEliminarItem->hide();
    BtonEliminarMerma->hide();
    if (!lineas_mesa::Linea(m_enMano.linea, m_puesto.sala))
        return;
    // the rows carry no line id, so a pick in this view keeps acting on the line shown
    columnasComponentes(modeloComponentesLinea, DataGrid1, lineas_mesa::Componentes(m_enMano.linea));
}

void Form_Ventas_Restaurant::Bton_verCompuesto_Click() { LlenarGrip_PC(); }

void Form_Ventas_Restaurant::Boton_CambioCompuesto_Click()
{
    Frame_cambiopc->resize(Frame_cambiopc->width(), tw(3975));
    Frame_cambiopc->show();
    Frame_cambiopc->raise();
}

void Form_Ventas_Restaurant::BtnCambioPrevio2_Click() { cambiar(Combopc_actuales, Combo_ProductoCambio); }

// The swap of both frames. nullopt when it failed with an error (already shown).
std::optional<componentes::Resultado> Form_Ventas_Restaurant::cambiar(QComboBox *actual, QComboBox *nuevo)
{
    const bool enPrevio = actual == Combo_CA2;
    venta().fijarTasa(AbrirFilaConfiguracion().tasa);
    const QString de = actual->currentText(), por = nuevo->currentText();
    componentes::Resultado r = componentes::Resultado::SinComponente;
    if (!protegido([&] {
            r = componentes::Cambiar(
                {mesa(), m_enMano.linea, m_enMano.codigoLinea, de, por, venta().catalogoEnDivisa(), venta().tasa()});
        }))
        return std::nullopt;
    switch (r) {
    case componentes::Resultado::SinComponente: return r;
    case componentes::Resultado::SinTasa:
        dialogos::mensaje(QStringLiteral("La tasa del día no es válida; no se puede convertir el precio."), kCambio,
                          dialogos::Icono::Advertencia);
        return r;
    case componentes::Resultado::NoEncontrado:
        dialogos::mensaje(QStringLiteral("Producto no encontrado"), kCambio, dialogos::Icono::Error);
        break;
    case componentes::Resultado::Hecho:
        if (enPrevio) {
            m_enMano.cambioDe = de;
            m_enMano.cambioPor = por;
        }
        // the swap changed the line's price
        m_venta.releer();
        TOTALIZAR();
        dialogos::mensaje(QStringLiteral("Producto cambiado con  exíto"), kCambio, dialogos::Icono::Informacion);
        if (!enPrevio)
            Frame_cambiopc->hide();
        LlenarGrip_PC();
        break;
    }
    actual->setEditText(QString());
    nuevo->setEditText(QString());
    return r;
}
