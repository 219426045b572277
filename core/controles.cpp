/*
 * Builds ready-configured Qt widgets and empties them on demand. Each maker but the bold caption
 * sets the object name, through which the widget can later be found, and hands back a raw pointer
 * whose lifetime Qt ties to the parent.
 */
#include "core/controles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace controles {
QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

QLineEdit *caja(QWidget *padre, const char *nombre, int largo)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    // A maximum length of 0 would let nothing be typed, so 0 or less leaves the box's own limit in
    // place.
    if (largo > 0)
        c->setMaxLength(largo);
    return c;
}

QLabel *negrita(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QComboBox *lista(QWidget *padre, const char *nombre, const QStringList &items, bool editable)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    // Adding items to an empty list makes the first one current, so the choice is undone after
    // they are in, not before.
    c->setCurrentIndex(-1);
    return c;
}

QPushButton *boton(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

QToolButton *imagen(QWidget *padre, const char *nombre, const QString &consejo, QStyle::StandardPixmap icono)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(consejo);
    // The icon comes from the parent's style, so `padre` must not be null here.
    b->setIcon(padre->style()->standardIcon(icono));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void vaciar(QLabel *etiqueta)
{
    if (!etiqueta->text().isEmpty())
        etiqueta->clear();
}

void vaciar(QLineEdit *caja)
{
    // the focused box may hold a word still being composed, which only clear() drops
    if (!caja->text().isEmpty() || caja->hasFocus())
        caja->clear();
}
}
