#pragma once

#include <QApplication>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <memory>

// Opening a window of this area and reading or picking rows of its grids, as a user does.
namespace prueba {
template <class V> std::unique_ptr<V> abrir()
{
    auto w = std::make_unique<V>();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    QApplication::setActiveWindow(w.get());
    return w;
}

inline QStringList columna(QTableView *grid, int col)
{
    QStringList r;
    for (int i = 0; i < grid->model()->rowCount(); ++i)
        r << grid->model()->index(i, col).data().toString();
    return r;
}

inline void elegirFila(QTableView *grid, int fila)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(fila, 1)).center());
}
}
