#pragma once

#include <QToolButton>

// A picture button with its caption under the picture. Like the buttons of the old desktop, it is
// pressed by Enter as well as by Space when it has the focus.
class BotonImagen : public QToolButton
{
    Q_OBJECT
public:
    BotonImagen(const QIcon &icono, const QString &texto, QWidget *padre = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
