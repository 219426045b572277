#include "documentos/transacciones.h"

#include <QRegularExpression>

namespace transacciones {

bool EsConflictoDeBloqueo(const ErrorBD &e)
{
    // the driver may give several native codes for one failure
    static const QRegularExpression codigos(QStringLiteral("\\b(1213|1205)\\b"));
    return codigos.match(e.codigo()).hasMatch() || e.mensaje().contains(QLatin1String("Deadlock found"))
        || e.mensaje().contains(QLatin1String("Lock wait timeout exceeded"));
}
} // namespace transacciones
