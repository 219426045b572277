#include "support/ventanas_prueba.h"

#include <QApplication>
#include <QTableView>
#include <QToolBar>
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

namespace soporte {
void pulsar(EditorRegistros &w, EditorRegistros::Boton b)
{
    QTest::mouseClick(w.Toolbar1->widgetForAction(w.boton(b)), Qt::LeftButton);
}

void elegirFila(QTableView *grid, int fila, int columna)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(fila, columna)).center());
}

QStringList columnaGrid(QTableView *grid, int columna)
{
    QStringList r;
    for (int i = 0; i < grid->model()->rowCount(); ++i)
        r << grid->model()->index(i, columna).data().toString();
    return r;
}
}
