#include "restaurant/mesas.h"
#include "core/datos/conexiones.h"

namespace mesas {

QVector<Mesa> DeSala(int sala)
{
    QVector<Mesa> r;
    for (Recordset m = Consultar(QStringLiteral("SELECT numero, estatus FROM mesas WHERE id_sala = ? ORDER BY id_mesa"), {sala});
         !m.eof(); m.MoveNext())
        r.append({int(m.entero(QStringLiteral("numero"))), int(m.entero(QStringLiteral("estatus")))});
    return r;
}
}
