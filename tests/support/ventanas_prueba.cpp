/*
 * Drives windows in tests through real mouse events, so that focus, disabled buttons and popups
 * behave as they do for a user, and reads back what a grid holds. The combo box pick is the
 * delicate one: it depends on the window being active, on the popup being open and on click
 * timing. Closing windows deletes them outright and then flushes the deletions still queued.
 */
#include "support/ventanas_prueba.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QPointer>
#include <QWidget>

namespace soporte {

void procesarCierres()
{
    // processEvents() alone leaves deleteLater() requests pending, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void cerrarVentanas()
{
    // Deleting one window may destroy another in the list; its QPointer is then null and the
    // delete does nothing.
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

QString elegirConRaton(QComboBox *lista, const QString &texto)
{
    // the open list ignores a release that follows its opening closer than a double click
    const int doble = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(1);
    // Restores the application-wide interval on every return path.
    const auto restaurar = qScopeGuard([doble] { QApplication::setDoubleClickInterval(doble); });
    // the tab pages that hold the list come forward first, as the user clicks their tabs
    for (QWidget *p = lista; p; p = p->parentWidget())
        if (auto *pila = qobject_cast<QStackedWidget *>(p->parentWidget()))
            if (auto *pestanas = qobject_cast<QTabWidget *>(pila->parentWidget()))
                pestanas->setCurrentWidget(p);
    // a click on a window behind others brings it forward first
    if (!lista->window()->isActiveWindow()) {
        QApplication::setActiveWindow(lista->window());
        QTest::qWait(5);
    }
    // Six pixels in from the right edge: a box 120 by 24 is clicked at (114, 12).
    QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(lista->width() - 6, lista->height() / 2));
    QAbstractItemView *v = lista->view();
    if (!v->isVisible())
        return {};
    // Outlasts the 1 ms interval set above, so the row click is not taken for the opening one.
    QTest::qWait(5);
    // An empty list gives -1 here too, the same as a text not found.
    const int fila = texto.isEmpty() ? lista->count() - 1 : lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (fila < 0) {
        lista->hidePopup();
        return {};
    }
    const QModelIndex i = v->model()->index(fila, lista->modelColumn());
    // The row must be scrolled into view before its rectangle is taken, or the click could land
    // outside the viewport.
    v->scrollTo(i);
    const QPoint punto = v->visualRect(i).center();
    QTest::mouseMove(v->viewport(), punto);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, punto);
    return i.data().toString();
}

QStringList columnaGrid(QTableView *grid, int columna)
{
    QStringList r;
    // Rows come from the model, so those scrolled out of sight are included.
    for (int i = 0; i < grid->model()->rowCount(); ++i)
        r << grid->model()->index(i, columna).data().toString();
    return r;
}
}
