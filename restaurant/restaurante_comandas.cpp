// The kitchen's questions (cooking point, delivery type) and the kitchen and bar tickets.
#include "core/controles.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/anulaciones.h"
#include "restaurant/comandas.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <utility>

namespace {
using controles::tw;

// Prints a ticket; a printer that fails is told, the line already written stays and the main printer
// is the default again.
void imprimir(const QString &impresora, const QStringList &lineas)
{
    const Sesion &s = sesion();
    try {
        comandas::Imprimir(impresora, lineas, s.TamanoLetra, s.ImpresoraPrincipal);
    } catch (const std::exception &) {
        dialogos::mensaje(QStringLiteral("No se pudo imprimir la comanda: ")
                              + ExplicarExcepcion(std::current_exception(), QStringLiteral("comanda")),
                          {}, dialogos::Icono::Error);
    }
}
}

void Form_Ventas_Restaurant::conectarComandas()
{
    connect(cancelarCoccion, &QPushButton::clicked, this, seguro([this] { cancelarComanda(); }));
    connect(cancelarEntrega, &QPushButton::clicked, this, seguro([this] { cancelarComanda(); }));
    // Esc works wherever the focus is, but only while a question is on screen
    for (QWidget *marco : {static_cast<QWidget *>(Frame_Coccion), static_cast<QWidget *>(Frame_TEntregas)}) {
        auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), marco);
        esc->setContext(Qt::WindowShortcut);
        connect(esc, &QShortcut::activated, this, seguro([this] { cancelarComanda(); }));
    }
}

void Form_Ventas_Restaurant::MostrarCocciones()
{
    Frame_Coccion->resize(tw(4935), tw(4935));
    Frame_Coccion->move(qMax(0, (Frame_principal->width() - Frame_Coccion->width()) / 2), Frame_Coccion->y());
    for (QLabel *l : Text_Coccion)
        l->clear();
    int i = 0;
    for (Recordset r = Consultar(QStringLiteral("SELECT tipocc FROM cocciones ORDER BY id")); !r.eof() && i < 6;
         r.MoveNext(), ++i)
        Text_Coccion[i]->setText(r.texto(QStringLiteral("tipocc")));
}

void Form_Ventas_Restaurant::Text_Coccion_Click(int i)
{
    if (!Frame_Coccion->isVisible() || Text_Coccion[i]->text().isEmpty())
        return;
    m_enMano.coccion = Text_Coccion[i]->text();
    Frame_Coccion->hide();
    MostrarTentrega();
}

// With no delivery type on file there is nothing to ask: the ticket goes out without one.
void Form_Ventas_Restaurant::MostrarTentrega()
{
    for (QLabel *l : Text_Coccion)
        l->clear();
    Frame_TEntregas->setGeometry(tw(5400), tw(4200), tw(4815), tw(2895));
    for (QLabel *l : Text_tpe)
        l->clear();
    int i = 0;
    for (Recordset r = Consultar(QStringLiteral("SELECT tpe FROM tipo_entrega ORDER BY id_tpe")); !r.eof() && i < 3;
         r.MoveNext(), ++i)
        Text_tpe[i]->setText(r.texto(QStringLiteral("tpe")));
    if (i == 0) {
        enviarComandaCocina(QString());
        return;
    }
    Frame_TEntregas->show();
    Frame_TEntregas->raise();
}

void Form_Ventas_Restaurant::Text_tpe_Click(int i)
{
    if (!Frame_TEntregas->isVisible() || Text_tpe[i]->text().isEmpty())
        return;
    Frame_TEntregas->hide();
    enviarComandaCocina(Text_tpe[i]->text());
}

void Form_Ventas_Restaurant::enviarComandaCocina(const QString &entrega)
{
    m_enMano.platoEnCocina = 0;
    comandas::Cocina c;
    c.sala = m_puesto.sala;
    c.mesa = m_enMano.comandaMesa;
    c.producto = m_enMano.comandaProducto;
    c.cantidad = m_enMano.comandaCantidad;
    c.momento = reloj::ahora();
    c.coccion = m_enMano.coccion;
    c.entrega = entrega;
    c.cambioDe = m_enMano.cambioDe;
    c.cambioPor = m_enMano.cambioPor;
    imprimir(sesion().ImpresoraCocina, comandas::LineasCocina(c));
    // the next dish's ticket carries a cooking point or a swap only if its own dish has one
    m_enMano.coccion.clear();
    m_enMano.cambioDe.clear();
    m_enMano.cambioPor.clear();
    Llenar_datagrip();
    LimpiarII();
}

// The waiter leaves the kitchen's questions: the dish they were about is taken back (its stock too), so
// the table is as it was before it was ordered, and no ticket goes out.
void Form_Ventas_Restaurant::cancelarComanda()
{
    if (!Frame_Coccion->isVisible() && !Frame_TEntregas->isVisible())
        return;
    Frame_Coccion->hide();
    Frame_TEntregas->hide();
    for (QLabel *l : Text_Coccion)
        l->clear();
    for (QLabel *l : Text_tpe)
        l->clear();
    m_enMano.coccion.clear();
    m_enMano.cambioDe.clear();
    m_enMano.cambioPor.clear();
    if (const qint64 id = std::exchange(m_enMano.platoEnCocina, 0); id > 0)
        anulaciones::RetirarPlato(id, m_puesto.sala);
    Llenar_datagrip();
    TOTALIZAR();
    MostrarMesasD();
    LimpiarII();
}

// The kitchen ticket waits for the dish's cooking point (meat only, when cooking points are on file) and
// its delivery type.
void Form_Ventas_Restaurant::prepararComandaCocina(const QString &nombre, double cantidad, int mesa, qint64 idLinea)
{
    m_enMano.comandaProducto = nombre;
    m_enMano.comandaCantidad = comandas::CantidadEntera(cantidad);
    m_enMano.comandaMesa = mesa;
    m_enMano.platoEnCocina = idLinea;
    if (venta().productoEnMano() && comandas::PideCoccion(venta().productoEnMano()->id)) {
        MostrarCocciones();
        if (!Text_Coccion[0]->text().isEmpty()) {
            Frame_Coccion->show();
            Frame_Coccion->raise();
            return;
        }
    }
    MostrarTentrega();
}

void Form_Ventas_Restaurant::imprimirComandaBarra(const QString &nombre, double cantidad, int mesa, bool conCambio)
{
    comandas::Barra b;
    b.sala = m_puesto.sala;
    b.mesa = mesa;
    b.producto = nombre;
    b.cantidad = cantidad;
    b.momento = reloj::ahora();
    b.conCambio = conCambio;
    b.cambioDe = m_enMano.cambioDe;
    b.cambioPor = m_enMano.cambioPor;
    imprimir(sesion().ImpresoraBarra, comandas::LineasBarra(b));
    // the swap belongs to its own dish's ticket only
    if (conCambio) {
        m_enMano.cambioDe.clear();
        m_enMano.cambioPor.clear();
    }
}
