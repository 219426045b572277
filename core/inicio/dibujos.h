#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QSize>

class QPainter;

// The program's own pictures, drawn rather than loaded: the splash and login pictures, the main
// window's background and the toolbar and button icons.
namespace dibujos {

// The colours the pictures share.
inline constexpr QRgb kAzulOscuro = 0x123A5E;
inline constexpr QRgb kAzul = 0x1F6FB2;
inline constexpr QRgb kCeleste = 0xDCEBF7;

QPixmap imagenSplash(const QSize &tamano);
QPixmap logo(const QSize &tamano);
QPixmap iconoTeclado(const QSize &tamano);

// Paints the main window's background picture over the whole rectangle.
void pintarFondo(QPainter &p, const QRect &area);

enum class Icono { Venta, ConsultaPrecio, Clientes, Productos, ReporteDia, Promociones, Salir, Aceptar, Cancelar };
QIcon icono(Icono cual);
QIcon iconoPrograma();
}
