#include "support/ventanas_prueba.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace soporte {

void procesarCierres()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void cerrarVentanas()
{
    QList<QPointer<QWidget>> abiertas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            abiertas << w;
    for (const QPointer<QWidget> &w : abiertas)
        delete w.data();
    procesarCierres();
}
}
