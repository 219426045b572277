#pragma once

#include "core/datos/entrega.h"

#include "core/datos/conexiones.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <functional>

namespace soporte {

// A TCP relay of its own thread between the program and the test server that fails the link on command,
// as a flaky network would: the server gone, every link reset, a statement that reaches the server and
// whose answer never comes back (the link then closed, or silent), answers held back.
//
// It reads the client's side of the server's protocol: a statement is known by its text, whether it
// is sent as is or prepared once and executed later (the driver keeps prepared statements), so a
// fault armed on "n = n + 1" strikes that statement's next execution whichever way it goes.
class EnlaceConFallas
{
public:
    explicit EnlaceConFallas(quint16 destino);
    ~EnlaceConFallas();
    quint16 puerto() const { return m_puerto; }

    // The server goes away: every link drops and nothing answers on the relay's port, until volver(),
    // which also ends a silence of the whole network (callar(), Enmudecer), resetting the links it held.
    void caer();
    void volver();
    // Every link is reset now; new ones are let through.
    void reiniciar();

    enum class Falla { Cortar, Callar, Caer, Perder, Enmudecer, Atascar, Aislar, Demorar, Retener, EnmudecerTras };
    // The next statement whose text holds `texto` reaches the server, which runs it; its answer is
    // thrown away and that link is then closed (Cortar), passes nothing more either way (Callar), the
    // server goes away with every link as caer() (Caer), or the whole network falls silent as callar()
    // does, new links included (Enmudecer); Atascar: as Enmudecer, but a new link still gets the server's
    // greeting before it falls silent, so a new connection hangs in its login (a hung server, a stalled
    // relay).
    // Perder: the statement never reaches the server, and the link is closed as it goes out.
    // Aislar: the statement never reaches the server: the whole network falls silent as it goes out.
    // Demorar: its answer, and all that link carries after it, comes back `milisegundos` late.
    // Retener: the link drops as the statement goes out, and the statement reaches the server only
    // `milisegundos` later, on the session that sent it (a COMMIT the server is still finishing while
    // the program asks what became of it).
    // EnmudecerTras: the statement and its answer pass; then the whole network falls silent, new links
    // included, as after Enmudecer (a server that stops answering right after it stored a document).
    void armar(const QByteArray &texto, Falla falla, int milisegundos = 0);
    // Another terminal at the very moment the next statement whose text holds `texto` passes:
    // `accion` runs in the relay's thread (on a connection of its own, never through the relay) before
    // the statement goes on to the server.
    void alPasar(const QByteArray &texto, std::function<void()> accion);
    // Whether the armed fault struck.
    bool disparada() const { return m_disparada; }
    // Every link passes nothing more either way from now on, its sockets left open; new links are
    // taken and pass nothing either.
    void callar();
    // As callar(), but a new link still gets the server's greeting, and hangs in its login.
    void atascar();
    // The server's answers are held back this long before they go on (0: at once).
    void retrasar(int milisegundos);

private:
    struct Tramo;
    template <typename F> void enHilo(F f) { entrega::EnSuHiloYEsperar(m_obrero, f); }
    void aceptar();
    void delCliente(Tramo *t);
    void delServidor(Tramo *t);
    void cortar(Tramo *t);
    void retener(Tramo *t, const QByteArray &paquete);
    void cortarTodos();

    quint16 m_destino;
    quint16 m_puerto = 0;
    QThread m_hilo;
    QObject *m_obrero = nullptr;
    QTcpServer *m_servidor = nullptr;
    QList<Tramo *> m_tramos;
    // the armed fault, read and written in the relay's thread
    QByteArray m_texto;
    Falla m_falla = Falla::Cortar;
    int m_milisegundos = 0;
    QByteArray m_textoAccion;
    std::function<void()> m_accion;
    int m_retraso = 0;
    bool m_mudo = false;
    bool m_conSaludo = false; // a silent network still lets a new link's greeting through (Atascar)
    std::atomic<bool> m_disparada{false};
};

// The program's main connection (cnLocal) opened through the relay for as long as this lives, and
// straight to the server again afterwards.
class ConexionPorElEnlace
{
public:
    explicit ConexionPorElEnlace(const EnlaceConFallas &enlace);
    ~ConexionPorElEnlace();
    ConexionPorElEnlace(const ConexionPorElEnlace &) = delete;
    ConexionPorElEnlace &operator=(const ConexionPorElEnlace &) = delete;
};
}
