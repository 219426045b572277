#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// A product's picture: the chosen file's bytes, stored unchanged in productos.foto and decoded in
// memory to be shown. Nothing goes through a staging file.
namespace productos {

// The open-file dialog's filter: JPEG images, GIF images, icons and cursors.
QString filtroFotos();
// The whole content of a file; empty when it cannot be read.
QByteArray leerArchivo(const QString &ruta);
// The file's bytes when they load as a picture; nothing when the file is missing, unreadable or is no
// picture (the format is recognised by the content, whatever the name says).
std::optional<QByteArray> fotoDeArchivo(const QString &ruta);
// The picture held by stored bytes; a null image for no bytes or bytes that are no picture.
QImage imagenDe(const QByteArray &bytes);
}
