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
QDateTime ahora()
{
    return fijado() ? *fijado() : QDateTime::currentDateTime();
}
QDate hoy() { return ahora().date(); }
QTime hora() { return ahora().time(); }
void fijar(const QDateTime &momento) { fijado() = momento; }
void avanzar(qint64 segundos)
{
    if (fijado())
        fijado() = fijado()->addSecs(segundos);
}
void liberar() { fijado().reset(); }
}
