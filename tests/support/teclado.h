#pragma once

#include <QLineEdit>
#include <QTest>

// Keys as a cashier gives them to a window under test.
namespace teclado {
// A box typed into: focus, everything in it selected and typed over; an empty text empties it.
inline void teclear(QLineEdit *caja, const QString &texto)
{
    caja->setFocus();
    caja->selectAll();
    if (texto.isEmpty())
        caja->clear();
    else
        QTest::keyClicks(caja, texto);
}
inline void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
}
