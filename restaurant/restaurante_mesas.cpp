// The map of the hall's tables, the pick of the table in hand and the on-screen numeric keypad.
#include "core/controles.h"
#include "core/frontera.h"
#include "documentos/panel_entrada.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "documentos/panel_cobro.h"
#include "restaurant/mesas.h"
#include "core/datos/lector_aparte.h"
#include "documentos/modelo_busqueda.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {
using controles::tw;

// the code the keypads know the checkout's boxes by
int codigoTeclado(PanelCobro::Campo c)
{
    // Telefonos only leaves the switch, so it shares the final 11 with a value outside the list.
    switch (c) {
    case PanelCobro::Campo::Cedula: return 2;
    case PanelCobro::Campo::Monto: return 3;
    case PanelCobro::Campo::Nombre: return 9;
    case PanelCobro::Campo::Direccion: return 10;
    case PanelCobro::Campo::Telefonos: break;
    }
    return 11;
}
} // namespace

// Wires the map's pictures, the keypad and the boxes the keypad types into. CampoTeclado is what
// ties them: focus sets it, and the digit, clear and Ok keys read it.
void Form_Ventas_Restaurant::conectarMesas()
{
    // Each lambda holds its own copy of k, so the first picture picks slot 0 and the last one slot
    // 83.
    for (int k = 0; k < 84; ++k)
        connect(Img_Mesa[k], &QToolButton::clicked, this, seguro([this, k] { elegirMesa(k); }));
    connect(Boton_Mesas, &QToolButton::clicked, this, seguro([this] { Boton_Mesas_Click(); }));
    for (int d = 0; d < 10; ++d)
        connect(Bton_numerico[d], &QPushButton::clicked, this, seguro([this, d] { teclaNumerica(d); }));
    connect(Bton_Limpiar, &QPushButton::clicked, this, seguro([this] { Bton_Limpiar_Click(); }));
    connect(Bton_Ok, &QPushButton::clicked, this, seguro([this] { Bton_Ok_Click(); }));
    // the boxes the keypads type into say so when they get the focus
    // (the quantity, 1, says so through the entry strip)
    const std::pair<QWidget *, int> campos[] = {{Text_mm[0], 4}, {Text_mm[1], 5}, {Text_D2[0], 6},  {Text_D2[1], 7},
                                                {Text_D2[2], 8}, {Text_D3[0], 9}, {Text_D3[1], 10}, {Command11, 11}};
    // The code travels on the widget itself as a property, and eventFilter reads it back on focus.
    // Text_mm[0] carries 4, which cajaDelTeclado turns into Text_mm[0] again, so both lists must
    // agree.
    for (const auto &[w, codigo] : campos) {
        w->setProperty("campoTeclado", codigo);
        w->installEventFilter(this);
    }
    connect(Frame_Cobro, &PanelCobro::campoEnfocado, this, [this](PanelCobro::Campo c) { CampoTeclado = codigoTeclado(c); });
}

// One filter for focus, keys and label clicks. It returns true only for a key that
// teclaAnulaciones has taken; the rest goes on to the base, so the widget still handles its own
// event.
bool Form_Ventas_Restaurant::eventFilter(QObject *objeto, QEvent *evento)
{
    // focoCompuestos is asked first, on gaining and on losing focus. When it takes the event,
    // CampoTeclado stays as it was.
    if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) && focoCompuestos(objeto, evento))
        return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusIn) {
        // A widget without the property gives an invalid QVariant and leaves CampoTeclado alone,
        // so the keypad goes on typing into the last box that had the focus.
        const QVariant codigo = objeto->property("campoTeclado");
        if (codigo.isValid())
            CampoTeclado = codigo.toInt();
    } else if (evento->type() == QEvent::KeyPress) {
        if (teclaAnulaciones(objeto, static_cast<QKeyEvent *>(evento)))
            return true;
    } else if (evento->type() == QEvent::MouseButtonRelease) {
        // the labels that act as buttons: table numbers, families, cooking points, delivery types
        const auto indice = [objeto](auto &arreglo) {
            // Compares addresses, not texts, and gives the position in the array; 0 is a real
            // slot, hence -1 for a miss and the >= 0 tests below.
            for (int i = 0; i < int(std::size(arreglo)); ++i)
                if (arreglo[i] == objeto)
                    return i;
            return -1;
        };
        // Each array is searched only when the ones before it missed, so one release runs one
        // handler at most.
        if (const int k = indice(Label_Mesa); k >= 0)
            protegido([&] { elegirMesa(k); });
        else if (const int f = indice(LabeFamilias); f >= 0)
            protegido([&] { LabeFamilias_Click(f); });
        else if (const int c = indice(Text_Coccion); c >= 0)
            protegido([&] { Text_Coccion_Click(c); });
        else if (const int t = indice(Text_tpe); t >= 0)
            protegido([&] { Text_tpe_Click(t); });
    }
    return QWidget::eventFilter(objeto, evento);
}

void Form_Ventas_Restaurant::MostrarMesasD()
{
    const QVector<mesas::Mesa> filas = mesas::DeSala(m_puesto.sala);
    // a hall too big for the map is served without it
    if (filas.size() > mesas::kPuestos)
        return;
    Frame_Mesas->setGeometry(tw(1560), tw(840), tw(14055), tw(9705));
    ajustarAlAlto();
    Frame_Mesas->show();
    Frame_Mesas->raise();
    // Row n of the hall fills slot n. Status 1 paints it green and 0 red; with another value the
    // slot keeps the icon and colours it had.
    for (int n = 0; n < filas.size(); ++n) {
        Label_Mesa[n]->setText(QString::number(filas[n].numero));
        if (filas[n].estatus == 1) {
            Img_Mesa[n]->setIcon(QIcon(ImageDisponible->pixmap()));
            Label_Mesa[n]->setStyleSheet(QStringLiteral("background: #00ff00; color: black; font-weight: bold;"));
        } else if (filas[n].estatus == 0) {
            Img_Mesa[n]->setIcon(QIcon(ImageNoDisponible->pixmap()));
            Label_Mesa[n]->setStyleSheet(QStringLiteral("background: #ff0000; color: white; font-weight: bold;"));
        }
    }
}

// Puts another table in hand. What belonged to the last one, its hold, its checkout and its
// search, is let go here so that nothing of it carries over.
void Form_Ventas_Restaurant::elegirMesa(int slot)
{
    // no shift open at load: the map shows but takes no pick
    if (!Frame_Mesas->isEnabled() || slot < 0 || slot >= mesas::kPuestos)
        return;
    // Released before fijarNumero below, while the number of the table being left is still the one
    // set.
    soltarMesaEnCobro();
    Frame_Cobro->hide();
    // Slots count from 0 and tables from 1: slot 4 puts table 5 in hand.
    venta().fijarNumero(slot + 1);
    Label_MesaS->setText(QString::number(slot + 1));
    Nuevo();
    LimpiarII();
    Limpiar_RptFactura();
    Frame_Cobro->reiniciarDocumento();
    Frame_Mesas->hide();
    // the last table's word is not typed onto, nor its list (stock as it was then) picked from
    m_entrada->fijarTexto(PanelEntrada::Campo::Busqueda, {});
    lectorBusqueda->descartar();
    modeloBusqueda->vaciar();
    BusquedaConResultado = 0;
    UltimoCodigoBusqueda.clear();
    m_entrada->enfocar(PanelEntrada::Campo::Busqueda);
}

// Goes back to the map and drops the line in hand. The resets run even when MostrarMesasD returns
// early because the hall does not fit, so Cobrar is disabled in that case too.
void Form_Ventas_Restaurant::Boton_Mesas_Click()
{
    MostrarMesasD();
    Boton_Cobrar->setEnabled(false);
    Frame_Familias->hide();
    Bton_verCompuesto->hide();
    Boton_CambioCompuesto->hide();
    BtnEliminarItem->show();
    BtonEliminarMerma->show();
    DataGrid1->resize(tw(8355), DataGrid1->height());
    busquedaAlta(false);
    Frame_bton_Numericos->hide();
    m_enMano.codigoLinea.clear();
    m_enMano.cambioDe.clear();
    m_enMano.cambioPor.clear();
    Label26->clear();
    // 0 stands for no line, the same value elegirLinea refuses as an id.
    m_enMano.linea = 0;
}

// ---- the numeric keypad ----

QLineEdit *Form_Ventas_Restaurant::cajaDelTeclado() const
{
    switch (CampoTeclado) {
    case 4: return Text_mm[0];
    case 5: return Text_mm[1];
    case 6: return Text_D2[0];
    case 7: return Text_D2[1];
    case 8: return Text_D2[2];
    case 9: return Text_D3[0];
    case 10: return Text_D3[1];
    default: return nullptr; // the quantity is the entry strip's; the checkout's boxes have keypads of their own
    }
}

// Types at the end of the box wherever its cursor is: 5 after "12" gives "125". With a code that
// has no box here the key does nothing.
void Form_Ventas_Restaurant::teclaNumerica(int digito)
{
    if (CampoTeclado == 1)
        m_entrada->teclear(PanelEntrada::Campo::Cantidad, QString::number(digito));
    else if (QLineEdit *caja = cajaDelTeclado())
        caja->setText(caja->text() + QString::number(digito));
}

void Form_Ventas_Restaurant::Bton_Limpiar_Click()
{
    if (CampoTeclado == 1)
        m_entrada->fijarTexto(PanelEntrada::Campo::Cantidad, {});
    else if (QLineEdit *caja = cajaDelTeclado())
        caja->clear();
}

// Ok walks through a group of boxes and presses its button at the end: 6, 7, 8 and then Command3.
// Each setFocus raises a FocusIn that eventFilter turns into the next code, so the following Ok
// carries on from there.
void Form_Ventas_Restaurant::Bton_Ok_Click()
{
    switch (CampoTeclado) {
    case 1: Boton_Procesar_Click(); break;
    case 4: Text_mm[1]->setFocus(); break;
    case 5: Command15->click(); break;
    case 6: Text_D2[1]->setFocus(); break;
    case 7: Text_D2[2]->setFocus(); break;
    case 8: Command3->click(); break;
    case 9: Text_D3[1]->setFocus(); break;
    // Command11 gets the focus first and is clicked only by the next Ok, under its own code 11.
    case 10: Command11->setFocus(); break;
    case 11: Command11->click(); break;
    default: break;
    }
}
