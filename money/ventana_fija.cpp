/*
 * Gives a window's MDI frame a fixed size without minimise or maximise buttons and centres it; a
 * window without such a frame is only centred.
 */
#include "money/ventana_fija.h"
#include "core/utilidades.h"

#include <QLayout>
#include <QMdiSubWindow>

void fijarVentanaCentrada(QWidget *ventana)
{
    QWidget *marco = ventana;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget())) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint);
        // The size must settle before setFixedSize freezes it.
        sub->adjustSize();
        sub->setFixedSize(sub->size());
        marco = sub;
    }
    CentrarFormulario(marco);
}
