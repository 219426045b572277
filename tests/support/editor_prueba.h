#pragma once

#include "core/editor/editor_registros.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <memory>

// Record-editor windows in tests: opened on screen and active, driven through their toolbar.
namespace soporte {

template <class T> std::unique_ptr<T> abrirEditor()
{
    auto w = std::make_unique<T>();
    w->resize(1280, 800);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    QApplication::setActiveWindow(w.get());
    return w;
}

inline void pulsar(EditorRegistros &w, EditorRegistros::Boton b)
{
    QTest::mouseClick(w.Toolbar1->widgetForAction(w.boton(b)), Qt::LeftButton);
}

// Replaces a box's text as a user does.
inline void escribir(QLineEdit *t, const QString &texto)
{
    t->clear();
    QTest::keyClicks(t, texto);
}

// Replaces a box's text as typed, through the box's key filter, or as pasted, past it.
inline void poner(QLineEdit *t, const QString &texto, bool pegado)
{
    t->clear();
    if (pegado)
        t->insert(texto);
    else
        QTest::keyClicks(t, texto);
}
}
