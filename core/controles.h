#pragma once

#include <QRect>
#include <QStyle>
#include <QtGlobal>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// Controls as the windows make them: each named after its control, so tests and the window's code
// reach it by the same name.
namespace controles {
// A size laid out in twips, in pixels: fifteen twips to the pixel at 96 dpi, to the nearest pixel.
// The one conversion of the designed sizes: every window places and sizes its controls through it.
constexpr int tw(int twips) { return qRound(twips / 15.0); }
inline QRect tw(int x, int y, int ancho, int alto) { return {tw(x), tw(y), tw(ancho), tw(alto)}; }
QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto = {});
// `largo` caps what can be typed (0: no cap beyond the box's own).
QLineEdit *caja(QWidget *padre, const char *nombre, int largo = 0);
// A caption in bold, as the windows head their fields.
QLabel *negrita(const QString &texto, QWidget *padre);
// A list whose text is also typed: a typed text is a value, never a new entry of the list. It starts
// with none of `items` chosen.
QComboBox *lista(QWidget *padre, const char *nombre, const QStringList &items = {}, bool editable = true);
QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto);
// A picture button: an icon with its tooltip, flat until the pointer is over it, never taking the
// focus from the box being typed in.
QToolButton *imagen(QWidget *padre, const char *nombre, const QString &consejo, QStyle::StandardPixmap icono);
// A text label or a box emptied. One already empty is left alone: clearing it again lays it out and
// repaints it for nothing, which adds up over the windows' arrays of captions after every line.
void vaciar(QLabel *etiqueta);
void vaciar(QLineEdit *caja);
}
