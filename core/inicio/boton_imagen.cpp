/*
 * Sets up a focusable button with its icon above the text, and turns a plain Enter into a click
 * while leaving other keys to QToolButton.
 */
#include "core/inicio/boton_imagen.h"

#include <QKeyEvent>

BotonImagen::BotonImagen(const QIcon &icono, const QString &texto, QWidget *padre) : QToolButton(padre)
{
    setIcon(icono);
    setText(texto);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(40, 40));
    // Takes focus by mouse as well as by Tab.
    setFocusPolicy(Qt::StrongFocus);
    setAutoRaise(false);
    setCursor(Qt::PointingHandCursor);
}

void BotonImagen::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(e);
}
