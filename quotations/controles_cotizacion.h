#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// How the quotation window builds its controls: each named as it is known, buttons that never act as a
// dialog's default, framed panels with a bold caption.
namespace controles_cotizacion {

template <class T> inline T *nombrar(T *w, const char *nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

inline QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto, const QString &tip = {})
{
    auto *b = nombrar(new QPushButton(texto, padre), nombre);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

inline QLabel *etiqueta(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setStyleSheet(QStringLiteral("color:#0B2B99; font-weight:bold;"));
    return l;
}

inline QFrame *marco(QWidget *padre, const char *nombre, const QString &titulo)
{
    auto *f = nombrar(new QFrame(padre), nombre);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(f);
    if (!titulo.isEmpty()) {
        auto *t = new QLabel(titulo, f);
        t->setStyleSheet(QStringLiteral("font-weight:bold;"));
        v->addWidget(t);
    }
    return f;
}

} // namespace controles_cotizacion
