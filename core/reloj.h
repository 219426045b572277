#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The program's one source of the date and time. Tests fix it.
namespace reloj {
QDateTime ahora();
QDate hoy();
QTime hora();
void fijar(const QDateTime &momento); // the clock stands at this moment until avanzar() or liberar()
void avanzar(qint64 segundos);
void liberar();
}
