#pragma once

#include <QList>
#include <QObject>
#include <QString>

// A control as a test reaches it: by the object name the window's design gives it. A control renamed, or
// named twice, stops the test here, by name, instead of misleading it further on.
template <class T> T *hallarControl(const QObject *dentro, const QString &nombre, const char *donde)
{
    const QList<T *> c = dentro->findChildren<T *>(nombre);
    if (c.size() != 1)
        qFatal("%s has %d controls named %s", donde, int(c.size()), qPrintable(nombre));
    return c.first();
}
