/*
 * Draws the program's pictures with QPainter at the size asked, so no image files are needed. Each
 * glyph function takes a painter, a side s and a colour, places its shapes as fractions of s from
 * the origin, and restores the painter before returning. For a toolbar or button icon, icono picks
 * a colour and a glyph, iconoDe repeats the tile at several sizes, and baldosa paints one tile.
 * The cart glyph is also used directly by the splash, the logo and the window background. Pixmaps
 * need a running QGuiApplication, so these functions cannot serve static initialisers.
 */
#include "core/inicio/dibujos.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace dibujos {
namespace {

const QString kNombre = QStringLiteral("TARV QUEN");
const QString kLema = QStringLiteral("Punto de Venta y Administración");

// The shared colours carry no alpha byte; fromRgb ignores alpha and gives an opaque colour, where
// fromRgba would give a fully transparent one.
QColor c(QRgb rgb) { return QColor::fromRgb(rgb); }

// The cart of the product mark, drawn in a square of side s at the origin.
void carrito(QPainter &p, qreal s, const QColor &color)
{
    p.save();
    QPen pen(color, s * 0.075, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The path stays open: it ends at x 0.27, y 0.34, while the slanted side passes x 0.253 at
    // that height, so the thick pen overlaps it and the basket looks closed.
    QPainterPath cesta;
    cesta.moveTo(s * 0.08, s * 0.22);
    cesta.lineTo(s * 0.22, s * 0.22);
    cesta.lineTo(s * 0.34, s * 0.66);
    cesta.lineTo(s * 0.80, s * 0.66);
    cesta.lineTo(s * 0.90, s * 0.34);
    cesta.lineTo(s * 0.27, s * 0.34);
    p.drawPath(cesta);
    p.setBrush(color);
    // The wheels are filled without an outline; the pen would add half its width, 0.0375 s, to
    // their radius of 0.07 s.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(s * 0.40, s * 0.80), s * 0.07, s * 0.07);
    p.drawEllipse(QPointF(s * 0.74, s * 0.80), s * 0.07, s * 0.07);
    p.restore();
}

void lupa(QPainter &p, qreal s, const QColor &color)
{
    p.save();
    p.setPen(QPen(color, s * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(s * 0.42, s * 0.42), s * 0.22, s * 0.22);
    // The handle starts on the rim: at 45 degrees the circle reaches 0.42 + 0.22 * 0.707 = 0.576.
    p.drawLine(QPointF(s * 0.58, s * 0.58), QPointF(s * 0.82, s * 0.82));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The size is cut to whole pixels: in the 16 pixel tile s is 13.44, which gives 3. An s below
    // about 3.9 would give 0, which setPixelSize does not accept.
    f.setPixelSize(int(s * 0.26));
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRectF(s * 0.20, s * 0.20, s * 0.44, s * 0.44), Qt::AlignCenter, QStringLiteral("$"));
    p.restore();
}

void personas(QPainter &p, qreal s, const QColor &color)
{
    p.save();
    p.setPen(Qt::NoPen);
    QColor atras = color;
    // The figure behind is painted first and partly transparent, so the opaque one in front covers
    // it where they overlap.
    atras.setAlphaF(0.65);
    p.setBrush(atras);
    p.drawEllipse(QPointF(s * 0.66, s * 0.34), s * 0.12, s * 0.12);
    // Angles are in sixteenths of a degree, so this fills the upper half of the ellipse: shoulders
    // with a flat base at 0.72 s.
    p.drawChord(QRectF(s * 0.46, s * 0.52, s * 0.40, s * 0.40), 0, 180 * 16);
    p.setBrush(color);
    p.drawEllipse(QPointF(s * 0.40, s * 0.38), s * 0.14, s * 0.14);
    p.drawChord(QRectF(s * 0.16, s * 0.58, s * 0.48, s * 0.44), 0, 180 * 16);
    p.restore();
}

void caja(QPainter &p, qreal s, const QColor &color)
{
    p.save();
    p.setPen(QPen(color, s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF a(s * 0.50, s * 0.16), b(s * 0.84, s * 0.32), c2(s * 0.84, s * 0.70), d(s * 0.50, s * 0.86),
        e(s * 0.16, s * 0.70), f(s * 0.16, s * 0.32), m(s * 0.50, s * 0.48);
    p.drawPolygon(QPolygonF({a, b, c2, d, e, f}));
    // The three inner edges meet at m, which turns the hexagon into a box seen from above one
    // corner.
    p.drawLine(f, m);
    p.drawLine(m, b);
    p.drawLine(m, d);
    p.restore();
}

void grafico(QPainter &p, qreal s, const QColor &color)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const qreal base = s * 0.80, ancho = s * 0.14;
    // Heights as fractions of s, measured up from base. Bars start every 0.17 s and are 0.14 s
    // wide, so the last runs from 0.68 s to 0.82 s; a fifth would end at 0.99 s, beyond the axis
    // line.
    const qreal altos[] = {0.26, 0.44, 0.34, 0.58};
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(s * (0.17 + i * 0.17), base - s * altos[i], ancho, s * altos[i]), s * 0.02, s * 0.02);
    p.setPen(QPen(color, s * 0.05, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.12, s * 0.86), QPointF(s * 0.88, s * 0.86));
    p.restore();
}

void porcentaje(QPainter &p, qreal s, const QColor &color)
{
    p.save();
    p.setPen(QPen(color, s * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(s * 0.28, s * 0.76), QPointF(s * 0.72, s * 0.24));
    p.drawEllipse(QPointF(s * 0.31, s * 0.31), s * 0.10, s * 0.10);
    p.drawEllipse(QPointF(s * 0.69, s * 0.69), s * 0.10, s * 0.10);
    p.restore();
}

void apagar(QPainter &p, qreal s, const QColor &color)
{
    p.save();
    p.setPen(QPen(color, s * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 125 degrees and runs 290 counterclockwise to 415, that is 55, which leaves
    // a 70 degree gap centred on the top for the vertical stroke.
    p.drawArc(QRectF(s * 0.20, s * 0.22, s * 0.60, s * 0.60), 125 * 16, 290 * 16);
    p.drawLine(QPointF(s * 0.50, s * 0.14), QPointF(s * 0.50, s * 0.48));
    p.restore();
}

void visto(QPainter &p, qreal s, const QColor &color)
{
    p.save();
    p.setPen(QPen(color, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath v;
    v.moveTo(s * 0.22, s * 0.52);
    v.lineTo(s * 0.42, s * 0.72);
    v.lineTo(s * 0.78, s * 0.30);
    p.drawPath(v);
    p.restore();
}

void equis(QPainter &p, qreal s, const QColor &color)
{
    p.save();
    p.setPen(QPen(color, s * 0.11, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.28, s * 0.28), QPointF(s * 0.72, s * 0.72));
    p.drawLine(QPointF(s * 0.72, s * 0.28), QPointF(s * 0.28, s * 0.72));
    p.restore();
}

// A rounded tile in the given colour with a white glyph: every icon of the program looks alike.
QPixmap baldosa(int s, const QColor &color, void (*glifo)(QPainter &, qreal, const QColor &))
{
    QPixmap px(s, s);
    // A new pixmap holds undefined pixels; without this the corners outside the rounded tile would
    // show them.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, color.lighter(125));
    g.setColorAt(1, color.darker(115));
    // The border is s / 40 but at least one pixel: 1.6 at size 64, and 1 instead of 0.4 at size
    // 16.
    p.setPen(QPen(color.darker(140), qMax(1.0, s / 40.0)));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), s * 0.2, s * 0.2);
    // An 8% margin on each side leaves 84% for the glyph: at size 48 it starts at 3.84 and is
    // 40.32 wide.
    p.translate(s * 0.08, s * 0.08);
    glifo(p, s * 0.84, Qt::white);
    return px;
}

// Each size is drawn afresh instead of scaled from one picture, so the minimum border width holds
// in the small ones.
QIcon iconoDe(const QColor &color, void (*glifo)(QPainter &, qreal, const QColor &))
{
    QIcon i;
    for (int s : {16, 24, 32, 48, 64})
        i.addPixmap(baldosa(s, color, glifo));
    return i;
}
}

QPixmap imagenSplash(const QSize &t)
{
    QPixmap px(t);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, t.width(), t.height());
    g.setColorAt(0, c(kAzulOscuro));
    g.setColorAt(1, c(kAzul));
    p.fillRect(px.rect(), g);
    // a soft light behind the mark
    QRadialGradient luz(t.width() * 0.5, t.height() * 0.36, t.width() * 0.45);
    // The light fades to zero alpha at its radius and stays there beyond it, so the blue gradient
    // underneath is left unchanged outside the circle.
    luz.setColorAt(0, QColor(255, 255, 255, 60));
    luz.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(px.rect(), luz);

    // At 376 x 298 the side is 113.24 and the cart's square spans y from 35.76 to 149, clear of
    // the name's box, which starts at 166.88.
    const qreal lado = qMin(t.width(), t.height()) * 0.38;
    p.save();
    p.translate(t.width() / 2.0 - lado / 2, t.height() * 0.12);
    carrito(p, lado, Qt::white);
    p.restore();

    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(qMax(12, int(t.height() * 0.13)));
    f.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(f);
    p.setPen(Qt::white);
    const QRectF nombre(0, t.height() * 0.56, t.width(), t.height() * 0.18);
    p.drawText(nombre, Qt::AlignCenter, kNombre);

    f.setBold(false);
    // The same font object now serves the smaller line, so weight and spacing are reset. The
    // painter keeps its own copy, hence the second setFont.
    f.setLetterSpacing(QFont::PercentageSpacing, 100);
    f.setPixelSize(qMax(9, int(t.height() * 0.05)));
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 215));
    p.drawText(QRectF(0, t.height() * 0.74, t.width(), t.height() * 0.08), Qt::AlignCenter, kLema);

    // The rule lies at 0.74 of the height, where the name's box (0.56 + 0.18) ends and the lower
    // line's begins.
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.drawLine(QPointF(t.width() * 0.25, t.height() * 0.74), QPointF(t.width() * 0.75, t.height() * 0.74));
    return px;
}

QPixmap logo(const QSize &t)
{
    QPixmap px(t);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // The disc fills a square at the top left corner; with a size that is not square, the rest
    // stays transparent.
    const qreal s = qMin(t.width(), t.height());
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, c(kAzul));
    g.setColorAt(1, c(kAzulOscuro));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(2, 2, s - 4, s - 4));
    // The cart's ink runs from 0.22 to 0.87 of its own side, so starting at 0.18 s puts its middle
    // at about 0.507 s, close to the disc's centre.
    p.translate(s * 0.2, s * 0.18);
    carrito(p, s * 0.6, Qt::white);
    return px;
}

QPixmap iconoTeclado(const QSize &t)
{
    QPixmap px(t);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = qMin(t.width(), t.height());
    p.setPen(QPen(c(kAzulOscuro), qMax(1.0, s / 24)));
    p.setBrush(c(kCeleste));
    p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), s * 0.15, s * 0.15);
    p.setPen(Qt::NoPen);
    p.setBrush(c(kAzulOscuro));
    // Each key sits centred in a cell of a 3 by 3 grid: for s = 50 a cell is 16, a key 8.96 and
    // the margin around it 3.52.
    const qreal paso = (s - 2) / 3.0;
    const qreal tecla = paso * 0.56;
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 3; ++k)
            p.drawRoundedRect(QRectF(1 + k * paso + (paso - tecla) / 2, 1 + f * paso + (paso - tecla) / 2, tecla, tecla),
                              tecla * 0.2, tecla * 0.2);
    return px;
}

void pintarFondo(QPainter &p, const QRect &area)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, c(kCeleste));
    p.fillRect(area, g);

    // the product's mark, large and faint, in the middle of the free space
    const qreal alto = qMax(60, area.height() / 9);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(alto));
    f.setLetterSpacing(QFont::PercentageSpacing, 110);
    p.setFont(f);
    // An area 720 high starting at 0 gives alto 80 and a name box from 327 to 431. The cart, 144
    // high, then ends about 7 pixels above it, and the lower line begins at its bottom.
    const QRectF caja2(area.left(), area.center().y() - alto * 0.4, area.width(), alto * 1.3);
    const qreal lado = alto * 1.8;
    // This inner save confines the opacity and the translation to the cart; without it the texts
    // below would be shifted and fainter.
    p.save();
    p.setOpacity(0.12);
    p.translate(area.center().x() - lado / 2, caja2.top() - lado * 1.05);
    carrito(p, lado, c(kAzulOscuro));
    p.restore();
    // The same blue as kAzulOscuro, written out by component because it needs an alpha here.
    p.setPen(QColor(0x12, 0x3A, 0x5E, 40));
    p.drawText(caja2, Qt::AlignCenter, kNombre);
    f.setBold(false);
    f.setLetterSpacing(QFont::PercentageSpacing, 100);
    f.setPixelSize(int(alto * 0.28));
    p.setFont(f);
    p.setPen(QColor(0x12, 0x3A, 0x5E, 60));
    p.drawText(QRectF(area.left(), caja2.bottom(), area.width(), alto * 0.5), Qt::AlignCenter, kLema);
    p.restore();
}

// Draws five pixmaps on each call and caches nothing, so callers should keep the icon rather than
// ask for it on each repaint.
QIcon icono(Icono cual)
{
    switch (cual) {
    case Icono::Venta: return iconoDe(QColor(0x2E, 0x8B, 0x57), carrito);
    case Icono::ConsultaPrecio: return iconoDe(c(kAzul), lupa);
    case Icono::Clientes: return iconoDe(QColor(0xE0, 0x8A, 0x1E), personas);
    case Icono::Productos: return iconoDe(QColor(0x8D, 0x5B, 0x3A), caja);
    case Icono::ReporteDia: return iconoDe(QColor(0x6A, 0x4C, 0x9C), grafico);
    case Icono::Promociones: return iconoDe(QColor(0xD6, 0x33, 0x5C), porcentaje);
    case Icono::Salir: return iconoDe(QColor(0x9B, 0x22, 0x26), apagar);
    case Icono::Aceptar: return iconoDe(QColor(0x2E, 0x8B, 0x57), visto);
    case Icono::Cancelar: return iconoDe(QColor(0x9B, 0x22, 0x26), equis);
    }
    // Reached only by a value outside the enumeration, which gets a null icon.
    return {};
}

QIcon iconoPrograma()
{
    QIcon i;
    for (int s : {16, 32, 48, 64})
        i.addPixmap(logo(QSize(s, s)));
    return i;
}
}
