#pragma once

#include "core/datos/conexiones.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Reads a window must not wait for: they run one after another in a thread of their own, on a
// connection of their own to the program's database. Only the newest request is answered: an answer
// that a later request (or descartar, or the reader's end) overtook is dropped when it comes back, and
// a request overtaken before it started is not run at all, so a list never shows an older search over
// a newer one. A read overtaken while its statement has been running a while is stopped on the server
// (KILL QUERY from the window's second connection): the next request does not queue behind it, a
// closing window does not wait for it, and the server does not go on with work nobody will read.
class LectorAparte : public QObject
{
    Q_OBJECT
public:
    explicit LectorAparte(QObject *padre = nullptr);
    // Stops a long read under way on the server, waits for it to return, then closes the connection.
    ~LectorAparte() override;

    // Runs trabajo in the reader's thread with the reader's Consulta; then, back in this object's thread,
    // listo with what it returned, or fallo with what it (or listo) threw, unless it was overtaken meanwhile.
    template <class R>
    void pedir(std::function<R(const Consulta &)> trabajo, std::function<void(R)> listo,
               std::function<void(std::exception_ptr)> fallo);
    // The same for a write: it runs after everything asked before it and is always answered, in the
    // order it was asked; neither a later request nor descartar drops it. The window learns what it wrote
    // (or why it failed) before any read asked after it is answered.
    template <class R>
    void encargar(std::function<R(const EscrituraAparte &)> trabajo, std::function<void(R)> listo,
                  std::function<void(std::exception_ptr)> fallo);
    // Drops the answers of every request made so far (writes are still answered).
    void descartar();
    // A request is out and its answer still due.
    bool esperando() const { return m_esperando; }
    // Writes asked and not yet answered.
    int encargosPendientes() const { return m_encargos; }
    // Waits here until every write asked so far has run, and gives their answers now, in order: what the
    // window does next over the same rows finds them written. Answers to reads stay where they were.
    void asentarEncargos();
    // The same for every request made so far: the writes' answers first, then the newest read's.
    void asentarTodo();

private:
    template <class R, class Via>
    static std::pair<std::function<void(const Via &)>, std::function<void()>>
    envolver(std::function<R(const Via &)> trabajo, std::function<void(R)> listo, std::function<void(std::exception_ptr)> fallo);
    void enviar(std::function<void(const Consulta &)> enHilo, std::function<void()> alVolver);
    void enviarEncargo(std::function<void(const EscrituraAparte &)> enHilo, std::function<void()> alVolver);
    // asentarEncargos, and with `lecturas` the reads' answers too
    void asentar(bool lecturas);
    // The read under way stopped on the server, when it has run long enough to be worth a round trip.
    void interrumpir();

    QThread m_hilo;
    QObject *m_trabajador;
    std::shared_ptr<conexiones::ConexionPropia> m_conexion; // read through in the reader's thread only
    std::atomic<quint64> m_ultimo{0};
    // the read request whose statements the reader's thread is running (0: none), and since when
    std::atomic<quint64> m_corriendo{0};
    std::atomic<qint64> m_corriendoDesde{0};
    bool m_esperando = false;
    // where the writes' answers are delivered, apart from the reads', so asentarEncargos gives only those
    QObject *m_buzonEncargos;
    int m_encargos = 0;
    bool m_asentando = false;
};

template <class R, class Via>
std::pair<std::function<void(const Via &)>, std::function<void()>>
LectorAparte::envolver(std::function<R(const Via &)> trabajo, std::function<void(R)> listo,
                       std::function<void(std::exception_ptr)> fallo)
{
    auto resultado = std::make_shared<std::optional<R>>();
    auto error = std::make_shared<std::exception_ptr>();
    return {[trabajo = std::move(trabajo), resultado, error](const Via &c) {
                try {
                    resultado->emplace(trabajo(c));
                } catch (...) {
                    *error = std::current_exception();
                }
            },
            [listo = std::move(listo), fallo = std::move(fallo), resultado, error] {
                if (*error) {
                    fallo(*error);
                    return;
                }
                // what the window does with the answer may fail too (the line it writes from the product it
                // read): it goes where a failed read goes, never loose on the event loop
                try {
                    listo(std::move(**resultado));
                } catch (...) {
                    fallo(std::current_exception());
                }
            }};
}

template <class R>
void LectorAparte::pedir(std::function<R(const Consulta &)> trabajo, std::function<void(R)> listo,
                         std::function<void(std::exception_ptr)> fallo)
{
    auto [enHilo, alVolver] = envolver<R, Consulta>(std::move(trabajo), std::move(listo), std::move(fallo));
    enviar(std::move(enHilo), std::move(alVolver));
}

template <class R>
void LectorAparte::encargar(std::function<R(const EscrituraAparte &)> trabajo, std::function<void(R)> listo,
                            std::function<void(std::exception_ptr)> fallo)
{
    auto [enHilo, alVolver] = envolver<R, EscrituraAparte>(std::move(trabajo), std::move(listo), std::move(fallo));
    enviarEncargo(std::move(enHilo), std::move(alVolver));
}
