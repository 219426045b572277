#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// A square picture of one colour as a product's photo is stored: the bytes of a PNG.
inline QByteArray pngDeColor(const QColor &color, int lado = 8)
{
    QImage imagen(lado, lado, QImage::Format_RGB32);
    imagen.fill(color);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    return bytes;
}
