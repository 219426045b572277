#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

class QLabel;

// A picture of a product or an employee: the chosen file's bytes, stored unchanged in the row and decoded in
// memory to be shown. Nothing goes through a staging file.
namespace fotos {

// The open-file dialog's filter: JPEG images, GIF images, icons and cursors.
QString filtroFotos();
// The whole content of a file; empty when it cannot be read.
QByteArray leerArchivo(const QString &ruta);
// The file's bytes when they load as a picture; nothing when the file is missing, unreadable or is no
// picture (the format is recognised by the content, whatever the name says).
std::optional<QByteArray> fotoDeArchivo(const QString &ruta);
// The picture held by stored bytes; a null image for no bytes or bytes that are no picture.
QImage imagenDe(const QByteArray &bytes);
// A list's picture as its slot shows it, decoded straight to `tamano`: a camera's picture, decoded whole and
// then scaled, takes tens of milliseconds. Formats are told by their content alone (a cursor is no picture
// here); null for bytes that are no picture. Safe in any thread.
QImage icono(QByteArray bytes, const QSize &tamano);
// The largest picture a record takes: the row goes to the server whole, in one packet.
inline constexpr qint64 kTamanoMaximo = 10 * 1024 * 1024;
// Takes the file the user chose for a record: an empty name (a cancelled dialog) keeps the picture in
// hand; a file that is no picture, or one above kTamanoMaximo, is refused saying why and forgets it
// (ruta and bytes emptied). True when a new one is in hand.
bool elegir(const QString &archivo, QString &ruta, std::optional<QByteArray> &bytes);
// Shows a picture's bytes in a picture box; no bytes, or bytes that are no picture, leave it empty.
void mostrarEn(QLabel *caja, const QByteArray &bytes);
}
