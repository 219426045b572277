// The kitchen's questions (cooking point, delivery type) and the kitchen and bar tickets.
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/comandas.h"

#include <QGroupBox>
#include <QLabel>

namespace {
int tw(int twips) { return qRound(twips / 15.0); }

// Prints a ticket; a printer that fails is told, the line already written stays and the main printer
// is the default again.
void imprimir(const QString &impresora, const QStringList &lineas)
{
    const Sesion &s = sesion();
    try {
        comandas::Imprimir(impresora, lineas, s.TamanoLetra, s.ImpresoraPrincipal);
    } catch (const std::exception &e) {
        dialogos::mensaje(QStringLiteral("No se pudo imprimir la comanda: ") + QString::fromUtf8(e.what()), {},
                          dialogos::Icono::Error);
    }
}
}

void Form_Ventas_Restaurant::MostrarCocciones()
{
    Frame_Coccion->resize(tw(4935), tw(4935));
    Frame_Coccion->move(qMax(0, (Frame_principal->width() - Frame_Coccion->width()) / 2), Frame_Coccion->y());
    int i = 0;
    for (Recordset r = Consultar(QStringLiteral("SELECT tipocc FROM cocciones ORDER BY id")); !r.eof() && i < 6; r.MoveNext(), ++i)
        Text_Coccion[i]->setText(r.texto(QStringLiteral("tipocc")));
}

void Form_Ventas_Restaurant::Text_Coccion_Click(int i)
{
    if (!Frame_Coccion->isVisible() || Text_Coccion[i]->text().isEmpty())
        return;
    CoccionElegida = Text_Coccion[i]->text();
    MostrarTentrega();
    Frame_Coccion->hide();
}

void Form_Ventas_Restaurant::MostrarTentrega()
{
    Frame_TEntregas->show();
    Frame_TEntregas->raise();
    for (QLabel *l : Text_Coccion)
        l->clear();
    Frame_TEntregas->setGeometry(tw(5400), tw(4200), tw(4815), tw(2895));
    for (QLabel *l : Text_tpe)
        l->clear();
    int i = 0;
    for (Recordset r = Consultar(QStringLiteral("SELECT tpe FROM tipo_entrega ORDER BY id_tpe")); !r.eof() && i < 3; r.MoveNext(), ++i)
        Text_tpe[i]->setText(r.texto(QStringLiteral("tpe")));
}

void Form_Ventas_Restaurant::Text_tpe_Click(int i)
{
    if (!Frame_TEntregas->isVisible())
        return;
    Frame_TEntregas->hide();
    comandas::Cocina c;
    c.sala = SalaUsuario;
    c.mesa = ComandaMesa;
    c.producto = ComandaProducto;
    c.cantidad = ComandaCantidad;
    c.momento = reloj::ahora();
    c.coccion = CoccionElegida;
    c.entrega = Text_tpe[i]->text();
    c.cambioDe = CambioDe;
    c.cambioPor = CambioPor;
    imprimir(sesion().ImpresoraCocina, comandas::LineasCocina(c));
    // the next dish's ticket carries a cooking point or a swap only if its own dish has one
    CoccionElegida.clear();
    CambioDe.clear();
    CambioPor.clear();
    Llenar_datagrip();
    LimpiarII();
}

// The kitchen ticket waits for the dish's cooking point (meat only) and its delivery type.
void Form_Ventas_Restaurant::prepararComandaCocina(const QString &nombre, double cantidad, int mesa)
{
    ComandaProducto = nombre;
    ComandaCantidad = comandas::CantidadEntera(cantidad);
    ComandaMesa = mesa;
    if (venta().productoEnMano() && comandas::PideCoccion(venta().productoEnMano()->id)) {
        Frame_Coccion->show();
        Frame_Coccion->raise();
        MostrarCocciones();
    } else {
        MostrarTentrega();
    }
}

void Form_Ventas_Restaurant::imprimirComandaBarra(const QString &nombre, double cantidad, int mesa, bool conCambio)
{
    comandas::Barra b;
    b.sala = SalaUsuario;
    b.mesa = mesa;
    b.producto = nombre;
    b.cantidad = cantidad;
    b.momento = reloj::ahora();
    b.conCambio = conCambio;
    b.cambioDe = CambioDe;
    b.cambioPor = CambioPor;
    imprimir(sesion().ImpresoraBarra, comandas::LineasBarra(b));
    // the swap belongs to its own dish's ticket only
    if (conCambio) {
        CambioDe.clear();
        CambioPor.clear();
    }
}
