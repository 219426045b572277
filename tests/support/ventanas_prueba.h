#pragma once

#include "core/editor/editor_registros.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <memory>

class QComboBox;
class QTableView;

// Windows in tests.
namespace soporte {
// Runs pending deletions, so a closed window has left the registry.
void procesarCierres();
// Deletes every window on screen, without running their closing steps (no exit question).
void cerrarVentanas();

// A window of its own, shown and active, as a user finds it; nullptr when it never showed.
template <class T> std::unique_ptr<T> abrirVentana()
{
    auto w = std::make_unique<T>();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    QApplication::setActiveWindow(w.get());
    return w;
}
// A click on a record editor's toolbar button.
void pulsar(EditorRegistros &w, EditorRegistros::Boton b);
// A click on a cell of a grid's row.
void elegirFila(QTableView *grid, int fila, int columna = 1);
// The texts a grid shows in one column, top to bottom.
QStringList columnaGrid(QTableView *grid, int columna);
// A pick in a list with the mouse, as a user makes it: the tabs that hold the box brought forward, a
// click on its arrow (the box takes the focus and opens its list), then a click on the row holding
// `texto` (the last row when empty). Returns
// the text of the row clicked, or an empty text when the list opened without such a row.
QString elegirConRaton(QComboBox *lista, const QString &texto = {});
}
