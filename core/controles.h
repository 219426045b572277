#pragma once

#include <QStyle>
#include <QtGlobal>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// Controls as the windows make them: each named after its control, so tests and the window's code
// reach it by the same name.
namespace controles {
// A size laid out in twips, in pixels: fifteen twips to the pixel at 96 dpi, to the nearest pixel.
inline int tw(int twips) { return qRound(twips / 15.0); }
QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto = {});
QLineEdit *caja(QWidget *padre, const char *nombre);
QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto);
// A picture button: an icon with its tooltip, flat until the pointer is over it, never taking the
// focus from the box being typed in.
QToolButton *imagen(QWidget *padre, const char *nombre, const QString &consejo, QStyle::StandardPixmap icono);
}
