#include "restaurant/bloqueo_mesa.h"

const QString BloqueoMesa::kOcupada =
    QStringLiteral("La mesa está siendo atendida en otro terminal; intente de nuevo en un momento.");

QString BloqueoMesa::Nombre(int sala, int mesa) { return QStringLiteral("mesa.%1.%2").arg(sala).arg(mesa); }

BloqueoMesa::BloqueoMesa(int sala, int mesa, const QString &conexion)
    : m_bloqueo(std::make_unique<BloqueoServidor>(Nombre(sala, mesa), conexion, kEspera, kOcupada))
{
}

BloqueoMesa::~BloqueoMesa() = default;
