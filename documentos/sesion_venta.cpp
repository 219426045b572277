/*
 * Gives each sale window of a user its own number and holds it with a named lock on the local
 * connection. The set returned by tomadas repeats the numbers held inside this program, so set and
 * lock must change together: the constructor of Reserva takes both and soltar gives both back. The
 * counter functions work apart from this, on the sesion column of usuarios.
 */
#include "documentos/sesion_venta.h"
#include "core/datos/conexiones.h"

#include <QPair>
#include <QSet>

namespace sesion_venta {
namespace {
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

const QString Reserva::kPerdida =
    QStringLiteral("Se perdió la conexión con el servidor y, mientras tanto, otra ventana de venta tomó esta venta. "
                   "No se guardó nada: esta ventana ya no puede vender; ciérrela y abra una nueva.");

int Contador(const QString &idUsuario)
{
    const Recordset r = Consultar(QStringLiteral("SELECT sesion FROM usuarios WHERE id_usuario = ?"), {idUsuario});
    return r.eof() ? 0 : int(r.entero(QStringLiteral("sesion")));
}

void SubirContador(const QString &idUsuario)
{
    // Adding inside the statement keeps two terminals from overwriting each other's increment.
    Ejecutar(QStringLiteral("UPDATE usuarios SET sesion = sesion + 1 WHERE id_usuario = ?"), {idUsuario});
}

void BajarContador(const QString &idUsuario)
{
    // The sesion >= 1 condition makes an extra call do nothing instead of taking the counter below
    // 0.
    Ejecutar(QStringLiteral("UPDATE usuarios SET sesion = sesion - 1 WHERE id_usuario = ? AND sesion >= 1"), {idUsuario});
}

Reserva::Reserva(const QString &idUsuario, int desde) : m_usuario(idUsuario)
{
    // A negative start counts as 0. Starting from 3, the numbers tried are 3 to 1002.
    for (int n = qMax(0, desde); n < qMax(0, desde) + kMaximo; ++n) {
        if (tomadas().contains({idUsuario, n}))
            continue;
        m_bloqueo = BloqueoRetenido::tomar(QStringLiteral("venta.%1.%2").arg(idUsuario).arg(n),
                                           QString::fromLatin1(conexiones::cnLocal), 0);
        // A number whose lock is not obtained is passed over; the set is filled only once the lock
        // is held.
        if (m_bloqueo) {
            tomadas().insert({idUsuario, n});
            m_numero = n;
            return;
        }
    }
    throw ErrorBD(QStringLiteral("No hay un número de sesión de venta libre para este usuario."), QStringLiteral("TQ"));
}

Reserva::~Reserva() { soltar(); }

Reserva::Reserva(Reserva &&o) noexcept
    : m_usuario(std::move(o.m_usuario)), m_numero(o.m_numero), m_bloqueo(std::move(o.m_bloqueo))
{}

Reserva &Reserva::operator=(Reserva &&o) noexcept
{
    if (this != &o) {
        // The number held so far must be given back before the members that identify it are
        // overwritten. Without the self-assignment test, this would release the very reservation
        // being kept.
        soltar();
        m_usuario = std::move(o.m_usuario);
        m_numero = o.m_numero;
        m_bloqueo = std::move(o.m_bloqueo);
    }
    return *this;
}

void Reserva::soltar()
{
    // Holding no lock means there is nothing to give back, so a second call does nothing.
    if (!m_bloqueo)
        return;
    tomadas().remove({m_usuario, m_numero});
    m_bloqueo.reset();
}

// A reservation without a lock also answers true; only a lock that was held and then lost gives
// false.
bool Reserva::vigente() { return !m_bloqueo || m_bloqueo->vigente(); }
}
