#include "documentos/sesion_venta.h"
#include "core/datos/conexiones.h"

#include <QPair>
#include <QSet>

namespace sesion_venta {
namespace {
// Lock names are server-wide and test databases share one server: the name carries the database.
const char *const kNombre = "CONCAT(DATABASE(), '.venta.', ?, '.', ?)";
// A user with this many windows open has a problem no number can solve.
constexpr int kMaximo = 1000;

// A lock is re-entrant for the connection that holds it, so the windows of this program keep their own
// list as well.
QSet<QPair<QString, int>> &tomadas()
{
    static QSet<QPair<QString, int>> t;
    return t;
}
}

int Contador(const QString &idUsuario)
{
    const Recordset r = Consultar(QStringLiteral("SELECT sesion FROM usuarios WHERE id_usuario = ?"), {idUsuario});
    return r.eof() ? 0 : int(r.entero(QStringLiteral("sesion")));
}

void SubirContador(const QString &idUsuario)
{
    Ejecutar(QStringLiteral("UPDATE usuarios SET sesion = sesion + 1 WHERE id_usuario = ?"), {idUsuario});
}

void BajarContador(const QString &idUsuario)
{
    Ejecutar(QStringLiteral("UPDATE usuarios SET sesion = sesion - 1 WHERE id_usuario = ? AND sesion >= 1"), {idUsuario});
}

Reserva::Reserva(const QString &idUsuario, int desde) : m_usuario(idUsuario)
{
    for (int n = qMax(0, desde); n < qMax(0, desde) + kMaximo; ++n) {
        if (tomadas().contains({idUsuario, n}))
            continue;
        const Recordset r = Consultar(QStringLiteral("SELECT GET_LOCK(%1, 0) AS ok").arg(QLatin1String(kNombre)), {idUsuario, n});
        if (!r.eof() && r.entero(QStringLiteral("ok")) == 1) {
            tomadas().insert({idUsuario, n});
            m_numero = n;
            m_tomada = true;
            return;
        }
    }
    throw ErrorBD(QStringLiteral("No hay un número de sesión de venta libre para este usuario."), QStringLiteral("TQ"));
}

Reserva::~Reserva() { soltar(); }

Reserva::Reserva(Reserva &&o) noexcept : m_usuario(std::move(o.m_usuario)), m_numero(o.m_numero), m_tomada(o.m_tomada)
{
    o.m_tomada = false;
}

Reserva &Reserva::operator=(Reserva &&o) noexcept
{
    if (this != &o) {
        soltar();
        m_usuario = std::move(o.m_usuario);
        m_numero = o.m_numero;
        m_tomada = o.m_tomada;
        o.m_tomada = false;
    }
    return *this;
}

void Reserva::soltar()
{
    if (!m_tomada)
        return;
    m_tomada = false;
    tomadas().remove({m_usuario, m_numero});
    try {
        Consultar(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(QLatin1String(kNombre)), {m_usuario, m_numero});
    } catch (...) {
        // a lost connection has freed the lock already
    }
}
}
