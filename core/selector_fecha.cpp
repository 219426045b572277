#include "core/selector_fecha.h"
#include "core/regional.h"

#include <QDateEdit>

QDateEdit *selectorFecha(QWidget *padre, const char *nombre)
{
    auto *d = new QDateEdit(padre);
    d->setObjectName(QString::fromLatin1(nombre));
    d->setCalendarPopup(true);
    d->setDisplayFormat(regional::formatoFechaCorta());
    return d;
}
