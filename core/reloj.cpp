#include "core/reloj.h"

#include <optional>

namespace {
std::optional<QDateTime> &fijado()
{
    static std::optional<QDateTime> f;
    return f;
}
}

namespace reloj {
QDateTime ahora() { return fijado() ? *fijado() : QDateTime::currentDateTime(); }
QDate hoy()
{
    if (fijado())
        return fijado()->date();
    // The local date goes through the time zone's rules, which on Linux look at the zone file on every
    // read: a dish reads the date twice and pays more for that than for its own fields. The day read
    // last is kept for up to a second of the wall clock, and never past the midnight it was read before.
    struct Dia {
        qint64 desde = 0, hasta = 0;
        QDate fecha;
    };
    thread_local Dia dia;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (ms >= dia.desde && ms < dia.hasta)
        return dia.fecha;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
    dia = {ms, ms + qMin<qint64>(1000, local.time().msecsTo(QTime(23, 59, 59, 999)) + 1), local.date()};
    return dia.fecha;
}
QTime hora() { return ahora().time(); }
void fijar(const QDateTime &momento) { fijado() = momento; }
void avanzar(qint64 segundos)
{
    if (fijado())
        fijado() = fijado()->addSecs(segundos);
}
void liberar() { fijado().reset(); }
}
