/*
 * Passes TCP bytes between clients and a server on the same machine, breaking, delaying or
 * silencing links when told to. The listening socket and each link's pair of sockets live in a
 * worker thread, and the public calls enter that thread through enHilo() to change the shared
 * state. delCliente() cuts the client's bytes into packets and matches the armed texts; a fault
 * strikes there, or is left on the link for delServidor() to strike when the answer arrives.
 * ConexionPorElEnlace routes the main connection through the relay's port.
 */
#include "support/enlace_con_fallas.h"

#include "core/datos/conexiones.h"

#include <QHostAddress>

#include <algorithm>
#include <optional>
#include <utility>
#include <sys/socket.h>

namespace soporte {

namespace {
// The commands of the server's protocol the relay reads; every command opens a packet numbered 0.
constexpr char kConsulta = 0x03;
constexpr char kPreparar = 0x16;
constexpr char kEjecutar = 0x17;
constexpr char kCerrarPreparada = 0x19;

// Reads four bytes, lowest first: 05 01 00 00 gives 261. The caller makes sure that desde + 3 is
// inside the array. The step through quint8 keeps a byte above 0x7F from spreading its sign over
// the higher bits.
quint32 entero32(const QByteArray &b, int desde)
{
    return quint32(quint8(b.at(desde))) | quint32(quint8(b.at(desde + 1))) << 8 | quint32(quint8(b.at(desde + 2))) << 16
        | quint32(quint8(b.at(desde + 3))) << 24;
}

// A reset rather than an orderly close: what a peer sees when a link breaks.
void resetear(QTcpSocket *s)
{
    if (!s)
        return;
    // Handlers go first: abort() would otherwise emit disconnected and run a lambda that uses the
    // Tramo being taken down.
    s->disconnect();
    if (s->socketDescriptor() >= 0) {
        // Lingering for zero seconds makes the close send a reset and drop unsent data.
        const linger l{1, 0};
        setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    s->abort();
    // Deleted later because this can run inside a slot called by this very socket.
    s->deleteLater();
}
}

// One client socket and the server socket opened for it. It belongs to m_tramos until cortar() or
// cortarTodos() deletes it.
struct EnlaceConFallas::Tramo {
    QPointer<QTcpSocket> cliente;
    QPointer<QTcpSocket> servidor;
    QByteArray entrada; // the client's bytes not yet a whole packet
    QList<QByteArray> preparando; // texts whose prepared id the server has not told yet
    QHash<quint32, QByteArray> preparadas;
    std::optional<Falla> alResponder; // the fault struck when the server answers
    int demora = 0; // what the link carries back is held this long (Demorar)
    bool mudo = false;
    bool saludo = false; // taken while the network was silent: the server's greeting still comes through
};

EnlaceConFallas::EnlaceConFallas(quint16 destino) : m_destino(destino)
{
    m_obrero = new QObject;
    // The worker has no parent, as an object with one cannot change threads. The server is then
    // created inside the thread, so its signals are handled there.
    m_obrero->moveToThread(&m_hilo);
    m_hilo.start();
    enHilo([this] {
        m_servidor = new QTcpServer(m_obrero);
        QObject::connect(m_servidor, &QTcpServer::newConnection, m_obrero, [this] { aceptar(); });
        // Port 0 lets the system choose a free one; m_puerto keeps it so that volver() can listen
        // on the same number.
        m_servidor->listen(QHostAddress::LocalHost, 0);
        m_puerto = m_servidor->serverPort();
    });
}

EnlaceConFallas::~EnlaceConFallas()
{
    // The sockets must go while their thread still runs, and wait() keeps m_hilo from being
    // destroyed before it has ended.
    enHilo([this] {
        cortarTodos();
        delete m_servidor;
    });
    m_obrero->deleteLater();
    m_hilo.quit();
    m_hilo.wait();
}

void EnlaceConFallas::caer()
{
    enHilo([this] {
        // The listener closes before the links drop, so a client that reconnects at once is
        // refused.
        m_servidor->close();
        cortarTodos();
    });
}

void EnlaceConFallas::volver()
{
    enHilo([this] {
        // the links a silent network held are dead at both ends once it speaks again
        m_conSaludo = false;
        // Links are cut only if there was a silence to end; after caer() alone there is just the
        // listener to reopen.
        if (std::exchange(m_mudo, false))
            cortarTodos();
        if (!m_servidor->isListening())
            m_servidor->listen(QHostAddress::LocalHost, m_puerto);
    });
}

void EnlaceConFallas::reiniciar()
{
    enHilo([this] { cortarTodos(); });
}

void EnlaceConFallas::armar(const QByteArray &texto, Falla falla, int milisegundos)
{
    // Cleared before arming, so a strike that follows at once is not wiped out.
    m_disparada = false;
    enHilo([=, this] {
        m_texto = texto;
        m_falla = falla;
        m_milisegundos = milisegundos;
    });
}

void EnlaceConFallas::alPasar(const QByteArray &texto, std::function<void()> accion)
{
    enHilo([=, this] {
        m_textoAccion = texto;
        m_accion = accion;
    });
}

void EnlaceConFallas::callar()
{
    enHilo([this] { m_mudo = true; });
}

void EnlaceConFallas::atascar()
{
    enHilo([this] { m_mudo = m_conSaludo = true; });
}

void EnlaceConFallas::retrasar(int milisegundos)
{
    enHilo([=, this] { m_retraso = milisegundos; });
}

void EnlaceConFallas::aceptar()
{
    // One newConnection signal can stand for several waiting clients, so the queue is emptied.
    while (QTcpSocket *cliente = m_servidor->nextPendingConnection()) {
        auto *t = new Tramo;
        // Only links taken during an Atascar silence get the greeting; those already open stay
        // silent.
        t->saludo = m_mudo && m_conSaludo;
        t->cliente = cliente;
        t->servidor = new QTcpSocket(m_obrero);
        t->servidor->connectToHost(QHostAddress::LocalHost, m_destino);
        QObject::connect(cliente, &QTcpSocket::readyRead, m_obrero, [=, this] { delCliente(t); });
        QObject::connect(t->servidor, &QTcpSocket::readyRead, m_obrero, [=, this] { delServidor(t); });
        // a silent link keeps its other end open whatever happens to this one
        QObject::connect(cliente, &QTcpSocket::disconnected, m_obrero, [=, this] {
            if (!m_mudo && !t->mudo && t->servidor)
                t->servidor->disconnectFromHost();
        });
        QObject::connect(t->servidor, &QTcpSocket::disconnected, m_obrero, [=, this] {
            if (!m_mudo && !t->mudo && t->cliente)
                t->cliente->disconnectFromHost();
        });
        m_tramos << t;
    }
}

void EnlaceConFallas::delCliente(Tramo *t)
{
    if (!t->cliente || !t->servidor)
        return;
    // Read even during a silence, so those bytes are thrown away and not delivered once it ends.
    const QByteArray datos = t->cliente->readAll();
    if (m_mudo || t->mudo)
        return;
    t->entrada += datos;
    while (t->entrada.size() >= 4) {
        // The header is three bytes of length and one of packet number, which the mask removes.
        // "SELECT 1" sent as a query has length 9, one command byte plus eight of text, so the
        // packet is complete at 13 bytes. A shorter remainder waits in entrada for the next read.
        const int largo = int(entero32(t->entrada, 0) & 0xFFFFFF);
        if (t->entrada.size() < 4 + largo)
            break;
        const QByteArray paquete = t->entrada.left(4 + largo);
        t->entrada.remove(0, 4 + largo);
        // a command opens a packet numbered 0; the login's packets carry other numbers
        if (largo > 0 && paquete.at(3) == 0) {
            const char orden = paquete.at(4);
            QByteArray texto;
            if (orden == kConsulta)
                texto = paquete.mid(5);
            else if (orden == kPreparar)
                t->preparando << paquete.mid(5);
            else if (orden == kEjecutar && largo >= 5)
                texto = t->preparadas.value(entero32(paquete, 5));
            else if (orden == kCerrarPreparada && largo >= 5)
                t->preparadas.remove(entero32(paquete, 5));
            // Preparing a statement leaves texto empty, so only a direct query or an execution can
            // match. The text is cleared first, which makes the action run once, and the packet
            // waits until it returns.
            if (!m_textoAccion.isEmpty() && texto.contains(m_textoAccion)) {
                m_textoAccion.clear();
                std::exchange(m_accion, {})();
            }
            if (!m_texto.isEmpty() && texto.contains(m_texto)) {
                m_texto.clear();
                if (m_falla == Falla::Perder) {
                    m_disparada = true;
                    // cortar() deletes t, so nothing may touch it afterwards, not even the loop's
                    // condition.
                    cortar(t);
                    return;
                }
                if (m_falla == Falla::Aislar) {
                    m_disparada = true;
                    m_mudo = true;
                    return;
                }
                if (m_falla == Falla::Retener) {
                    retener(t, paquete);
                    return;
                }
                // The remaining faults need the server to run the statement, so the packet goes on
                // and delServidor() finds the fault here.
                t->alResponder = m_falla;
            }
        }
        t->servidor->write(paquete);
    }
}

void EnlaceConFallas::delServidor(Tramo *t)
{
    if (!t->cliente || !t->servidor)
        return;
    const QByteArray datos = t->servidor->readAll();
    // Only the first bytes read from the server pass as the greeting; the flag is then spent and
    // the silence applies.
    if (std::exchange(t->saludo, false)) {
        t->cliente->write(datos);
        return;
    }
    if (m_mudo || t->mudo)
        return;
    if (const std::optional<Falla> falla = std::exchange(t->alResponder, std::nullopt)) {
        m_disparada = true;
        switch (*falla) {
        case Falla::Cortar: cortar(t); return;
        case Falla::Caer:
            m_servidor->close();
            cortarTodos();
            return;
        case Falla::Enmudecer: m_mudo = true; return;
        case Falla::Atascar: m_mudo = m_conSaludo = true; return;
        case Falla::EnmudecerTras:
            t->cliente->write(datos);
            t->cliente->flush();
            m_mudo = true;
            return;
        // Leaves the switch instead of returning, so this same answer is already sent late below.
        case Falla::Demorar: t->demora = m_milisegundos; break;
        // Callar ends here: just this link goes silent while the others carry on.
        default: t->mudo = true; return;
        }
    }
    // the answer to a prepare opens with 0 and the statement's id
    if (!t->preparando.isEmpty()) {
        // Texts are taken in the order they were sent. A refused prepare uses up its text too,
        // which keeps the list in step with the answers.
        const QByteArray texto = t->preparando.takeFirst();
        if (datos.size() >= 9 && datos.at(4) == 0)
            t->preparadas.insert(entero32(datos, 5), texto);
    }
    // The longer delay wins: 300 for the link and 200 for the relay hold the answer 300 ms. The
    // timer keeps a QPointer, so an answer for a link cut meanwhile is dropped.
    if (const int retraso = std::max(t->demora, m_retraso); retraso > 0) {
        QTimer::singleShot(retraso, m_obrero, [c = t->cliente, datos] {
            if (c)
                c->write(datos);
        });
    } else {
        t->cliente->write(datos);
    }
}

void EnlaceConFallas::retener(Tramo *t, const QByteArray &paquete)
{
    m_disparada = true;
    // the server's side stays open: its session goes on as if nothing had happened, until the
    // statement comes; then it answers to nobody and the link closes
    QPointer<QTcpSocket> servidor = t->servidor;
    // The old handlers hold t, which cortar() is about to delete. Clearing t->servidor then hides
    // this socket from cortar(), which would reset it.
    servidor->disconnect();
    t->servidor.clear();
    cortar(t);
    QTimer::singleShot(m_milisegundos, m_obrero, [servidor, paquete] {
        if (!servidor)
            return;
        // Connected only now, just before the late packet goes out, so its answer is read,
        // discarded and followed by the close.
        QObject::connect(servidor, &QTcpSocket::readyRead, servidor, [servidor] {
            servidor->readAll();
            servidor->disconnectFromHost();
        });
        QObject::connect(servidor, &QTcpSocket::disconnected, servidor, &QObject::deleteLater);
        servidor->write(paquete);
    });
}

// Ends one link at both sides; t is invalid on return.
void EnlaceConFallas::cortar(Tramo *t)
{
    resetear(t->cliente);
    resetear(t->servidor);
    m_tramos.removeOne(t);
    delete t;
}

void EnlaceConFallas::cortarTodos()
{
    // resetear() has removed the handlers, so no slot can change m_tramos during the loop.
    for (Tramo *t : std::as_const(m_tramos)) {
        resetear(t->cliente);
        resetear(t->servidor);
        delete t;
    }
    m_tramos.clear();
}

ConexionPorElEnlace::ConexionPorElEnlace(const EnlaceConFallas &enlace)
{
    const QByteArray puerto = qgetenv("TARVQUEN_PUERTO");
    // The variable is changed for this one opening and put back at once, so the destructor's
    // AbrirConexion() does not get the relay's port.
    qputenv("TARVQUEN_PUERTO", QByteArray::number(enlace.puerto()));
    AbrirConexion();
    qputenv("TARVQUEN_PUERTO", puerto);
}

ConexionPorElEnlace::~ConexionPorElEnlace() { AbrirConexion(); }
}
