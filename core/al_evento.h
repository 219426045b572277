#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <functional>

// One event of one widget handed to a function: labels have no click of their own, and some boxes
// refill their lists when they take the focus.
class AlEvento : public QObject
{
public:
    AlEvento(QWidget *w, QEvent::Type tipo, std::function<void()> f) : QObject(w), m_tipo(tipo), m_f(std::move(f))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *e) override
    {
        if (e->type() != m_tipo)
            return false;
        if (m_tipo == QEvent::MouseButtonRelease) {
            // a click is a release of the left button over the widget it was pressed on
            const auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() != Qt::LeftButton || !static_cast<QWidget *>(objeto)->rect().contains(m->position().toPoint()))
                return false;
        }
        m_f();
        return false;
    }

private:
    QEvent::Type m_tipo;
    std::function<void()> m_f;
};
