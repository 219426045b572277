#pragma once

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QTimer>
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

// A widget whose click and double click do different things: the click waits out the double-click time,
// so a double click never runs the click first, and the release that ends a double click is no click.
class ClicYDobleClic : public QObject
{
public:
    ClicYDobleClic(QWidget *w, std::function<void()> clic, std::function<void()> dobleClic)
        : QObject(w), m_clic(std::move(clic)), m_doble(std::move(dobleClic))
    {
        m_espera.setSingleShot(true);
        connect(&m_espera, &QTimer::timeout, this, [this] { m_clic(); });
        w->installEventFilter(this);
    }
    // a click waiting to be told from a double click
    bool clicPendiente() const { return m_espera.isActive(); }

protected:
    bool eventFilter(QObject *objeto, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            m_espera.stop();
            m_finDeDoble = true;
            m_doble();
            return true;
        }
        // a press starts another click: a double click whose release never came is over
        if (e->type() == QEvent::MouseButtonPress)
            m_finDeDoble = false;
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() != Qt::LeftButton)
            return false;
        if (m_finDeDoble)
            m_finDeDoble = false;
        else if (static_cast<QWidget *>(objeto)->rect().contains(m->position().toPoint()))
            m_espera.start(QApplication::doubleClickInterval());
        return false;
    }

private:
    std::function<void()> m_clic, m_doble;
    QTimer m_espera;
    bool m_finDeDoble = false;
};
