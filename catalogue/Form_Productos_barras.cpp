// The product window's barcode strip: the product's code drawn in the chosen symbology, printed on
// the default printer one page at a time and saved as a picture.
#include "catalogue/AllCodes.h"
#include "catalogue/Form_Productos.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "platform/impresion/impresora.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
// Pixels to the module of the preview and its saved picture.
constexpr int kModuloVista = 2;

QRadioButton *opcion(QWidget *padre, const char *nombre, const char *texto)
{
    auto *o = new QRadioButton(QString::fromUtf8(texto), padre);
    o->setObjectName(QString::fromLatin1(nombre));
    return o;
}
}

QWidget *Form_Productos::construirBarras()
{
    auto *zona = new QWidget(Frame1);
    zona->setObjectName(QStringLiteral("barras"));
    Code128 = opcion(zona, "Code128", "Code128");
    Code39 = opcion(zona, "Code39", "Code39");
    Code25 = opcion(zona, "Code25", "Code 2/5 Interleaved");
    Codabar = opcion(zona, "Codabar", "Codabar");
    Code39->setChecked(true);
    picBarCode = new QLabel(zona);
    picBarCode->setObjectName(QStringLiteral("picBarCode"));
    picBarCode->setFrameShape(QFrame::NoFrame);
    cmdPrint = new QPushButton(QStringLiteral("Imprimir"), zona);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdBMP = new QPushButton(QStringLiteral("Crear Imagen"), zona);
    cmdBMP->setObjectName(QStringLiteral("cmdBMP"));

    auto *fila = new QHBoxLayout(zona);
    fila->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *o : {Code128, Code39, Code25, Codabar})
        fila->addWidget(o);
    fila->addSpacing(12);
    fila->addWidget(picBarCode);
    fila->addSpacing(12);
    fila->addWidget(cmdPrint);
    fila->addWidget(cmdBMP);
    fila->addStretch(1);

    const QList<QPair<QRadioButton *, QString>> nombres = {{Code128, QStringLiteral("128")},
                                                           {Code39, QStringLiteral("39")},
                                                           {Code25, QStringLiteral("2/5")},
                                                           {Codabar, QStringLiteral("Codabar")}};
    for (const auto &[o, nombre] : nombres)
        connect(o, &QRadioButton::clicked, this, seguro([this, n = nombre] { DibujarCodigo(n); }));
    connect(Text_datos[0], &QLineEdit::textChanged, this, seguro([this] { DibujarCodigo(simbologiaElegida()); }));
    connect(cmdPrint, &QPushButton::clicked, this, seguro([this] { ImprimirCodigo(simbologiaElegida()); }));
    connect(cmdBMP, &QPushButton::clicked, this, seguro([this] {
                const QString motivo = MotivoSinEtiqueta(simbologiaElegida(), Text_datos[0]->text());
                if (!motivo.isEmpty()) {
                    dialogos::mensaje(motivo, QStringLiteral("Crear Imagen"), dialogos::Icono::Error);
                    return;
                }
                const QString ruta = elegirArchivoImagen();
                // a cancelled dialog or a file that cannot be written leaves nothing behind, silently
                if (!ruta.isEmpty())
                    picBarCode->pixmap().save(ruta, "BMP");
            }));
    // the dialog proposes the last file chosen in the window, the product's picture among them
    elegirArchivoImagen = [this] {
        return QFileDialog::getSaveFileName(this, QString(), RutaFoto, QStringLiteral("Imágenes JPEG (*.JPG)"));
    };
    DibujarCodigo(QStringLiteral("39"));
    return zona;
}

QString Form_Productos::simbologiaElegida() const
{
    if (Code39->isChecked())
        return QStringLiteral("39");
    if (Code128->isChecked())
        return QStringLiteral("128");
    if (Code25->isChecked())
        return QStringLiteral("2/5");
    if (Codabar->isChecked())
        return QStringLiteral("Codabar");
    return {};
}

void Form_Productos::DibujarCodigo(const QString &simbologia)
{
    // The whole barcode with its quiet zones, two pixels to the module: what "Crear Imagen" saves is
    // what a scanner reads, however long the code. The box keeps its width for short codes and its
    // height whatever is drawn.
    static const int alto = ImagenCodigoBarras(QStringLiteral("39"), QString(), kModuloVista).height();
    const QImage codigo = ImagenCodigoBarras(simbologia, Text_datos[0]->text(), kModuloVista);
    QPixmap lienzo(std::max(controles::tw(4215), codigo.width()), alto);
    lienzo.fill(Qt::white);
    // a code the symbology cannot hold shows why in place of bars, as the user types it
    const QString motivo = MotivoNoDibujable(simbologia, Text_datos[0]->text());
    picBarCode->setToolTip(motivo);
    QPainter pintor(&lienzo);
    if (!codigo.isNull()) {
        pintor.drawImage(0, 0, codigo);
    } else if (!motivo.isEmpty()) {
        pintor.setPen(Qt::darkRed);
        pintor.drawText(lienzo.rect().adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, motivo);
    }
    pintor.end();
    picBarCode->setFixedSize(lienzo.size());
    picBarCode->setPixmap(lienzo);
}

void Form_Productos::ImprimirCodigo(const QString &simbologia)
{
    const QString titulo = QStringLiteral("Imprimir");
    // a new record's empty code is said first: no printer would make a label of it anyway
    if (const QString motivo = MotivoSinCodigo(Text_datos[0]->text()); !motivo.isEmpty()) {
        dialogos::mensaje(motivo, titulo, dialogos::Icono::Error);
        return;
    }
    const QString nombre = impresion::predeterminada();
    if (!impresion::existe(nombre)) {
        dialogos::mensaje(QStringLiteral("No hay una impresora disponible: el código de barras no se imprimió"), titulo,
                          dialogos::Icono::Error);
        return;
    }
    try {
        impresion::Impresora impresora(nombre);
        if (const QString motivo = ImprimirEtiqueta(impresora, simbologia, Text_datos[0]->text()); !motivo.isEmpty())
            dialogos::mensaje(motivo, titulo, dialogos::Icono::Error);
    } catch (const impresion::ErrorImpresion &e) {
        dialogos::mensaje(QStringLiteral("El código de barras no se imprimió: ") + QString::fromStdString(e.what()), titulo,
                          dialogos::Icono::Error);
    }
}
