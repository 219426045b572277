/*
 * Reads picture files, decodes their bytes and puts them in a label. A chosen file is checked for
 * size and then decoded once as a test, but what the caller receives is the file's original bytes,
 * not the decoded image. The same decoder serves that test and the display, so a file accepted
 * here can also be shown.
 */
#include "core/fotos.h"
#include "core/dialogos.h"
#include "core/numeros.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace fotos {

QString filtroFotos()
{
    return QStringLiteral("Imágenes JPEG (*.jpe *.jpeg *.jpg);;Imágenes GIf (*.gif);;Iconos y Cursores (*.ico *.cur)");
}

QByteArray leerArchivo(const QString &ruta)
{
    QFile f(ruta);
    if (ruta.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QImage imagenDe(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // the format comes from the content: a .cur file reads as an icon, a stored GIF as a GIF
    QImageReader lector(&buffer);
    lector.setDecideFormatFromContent(true);
    QImage imagen = lector.read();
    if (imagen.isNull()) {
        // cursors carry no signature the content test knows; try them as what they are
        buffer.seek(0);
        // Naming the format skips the content test. The rewind before it matters because the first
        // attempt may have moved the buffer's position.
        QImageReader cursor(&buffer, "cur");
        imagen = cursor.read();
    }
    return imagen;
}

// The buffer reads straight from bytes, so the parameter is this function's own copy and outlives
// the reader.
QImage icono(QByteArray bytes, const QSize &tamano)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer);
    // The result has exactly this size, whatever the picture's proportions.
    lector.setScaledSize(tamano);
    return lector.read();
}

std::optional<QByteArray> fotoDeArchivo(const QString &ruta)
{
    QByteArray bytes = leerArchivo(ruta);
    if (imagenDe(bytes).isNull())
        return std::nullopt;
    return bytes;
}

bool elegir(const QString &archivo, QString &ruta, std::optional<QByteArray> &bytes)
{
    if (archivo.isEmpty())
        return false;
    const QFileInfo info(archivo);
    // refused with its cause: the row could not store it, or it is no picture
    QString rechazo;
    std::optional<QByteArray> leidos;
    // Size goes first, so an oversized file is never read into memory. A file of exactly 10485760
    // bytes passes. A missing file has size 0, passes too, and is then refused as no picture.
    if (info.size() > kTamanoMaximo)
        rechazo = QStringLiteral("La imagen «%1» pesa %2 MB y el máximo es %3 MB: no se tomó. Elija una imagen más liviana.")
                      .arg(info.fileName(), FormatoNumero(double(info.size()) / (1024 * 1024), 1))
                      .arg(kTamanoMaximo / (1024 * 1024));
    else if (!(leidos = fotoDeArchivo(archivo)))
        rechazo = QStringLiteral("El archivo «%1» no es una imagen: no se tomó.").arg(info.fileName());
    if (!rechazo.isEmpty()) {
        dialogos::mensaje(rechazo, QStringLiteral("Foto"), dialogos::Icono::Error);
        ruta.clear();
        bytes.reset();
        return false;
    }
    ruta = archivo;
    bytes = *leidos;
    return true;
}

void mostrarEn(QLabel *caja, const QByteArray &bytes)
{
    const QImage imagen = imagenDe(bytes);
    if (imagen.isNull())
        caja->clear();
    else
        caja->setPixmap(QPixmap::fromImage(imagen));
}
}
