#include "support/guion_dialogos.h"

QStringList GuionDialogos::textos() const
{
    QStringList r;
    for (const auto &l : m_llamadas)
        r << l.texto;
    return r;
}
