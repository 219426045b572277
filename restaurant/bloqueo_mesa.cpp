/*
 * Builds the server lock of one table from its hall and number, either for the life of a
 * BloqueoMesa or as a held lock handed to the caller.
 */
#include "restaurant/bloqueo_mesa.h"

const QString BloqueoMesa::kOcupada =
    QStringLiteral("La mesa está siendo atendida en otro terminal; intente de nuevo en un momento.");

const QString BloqueoMesa::kTomada =
    QStringLiteral("Se perdió la conexión con el servidor y, mientras tanto, otro terminal tomó esta mesa. No se guardó "
                   "nada: el cobro de la mesa se cerró.");

// Hall 1, table 23 gives "mesa.1.23" and hall 12, table 3 gives "mesa.12.3": the dots keep them
// apart.
QString BloqueoMesa::Nombre(int sala, int mesa) { return QStringLiteral("mesa.%1.%2").arg(sala).arg(mesa); }

BloqueoMesa::BloqueoMesa(int sala, int mesa, const QString &conexion)
    : m_bloqueo(std::make_unique<BloqueoServidor>(Nombre(sala, mesa), conexion, kEspera, kOcupada))
{}

BloqueoMesa::~BloqueoMesa() = default;

std::unique_ptr<BloqueoRetenido> BloqueoMesa::Retener(int sala, int mesa)
{
    std::unique_ptr<BloqueoRetenido> b =
        BloqueoRetenido::tomar(Nombre(sala, mesa), QString::fromLatin1(conexiones::cnLocal), kEspera);
    // Turns a failed taking into the exception, so callers never receive null.
    if (!b)
        throw ErrorBD(kOcupada, QStringLiteral("TQ"));
    return b;
}
