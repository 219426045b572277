#include "documentos/transacciones.h"

#include <QRegularExpression>

namespace transacciones {

bool EsConflictoDeBloqueo(const ErrorBD &e)
{
    // The driver may give several native codes for one failure. A deadlock met while waiting for a
    // table's auto-increment lock (INSERT ... SELECT takes one) rolls the victim back like any other
    // but reaches the client as 1467.
    static const QRegularExpression codigos(QStringLiteral("\\b(1213|1205|1467)\\b"));
    return codigos.match(e.codigo()).hasMatch() || e.mensaje().contains(QLatin1String("Deadlock found"))
        || e.mensaje().contains(QLatin1String("Lock wait timeout exceeded"))
        || e.mensaje().contains(QLatin1String("Failed to read auto-increment value"));
}
} // namespace transacciones
