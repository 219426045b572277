#pragma once

#include <QString>
#include <functional>
#include <type_traits>
#include <exception>
#include <utility>

class ErrorBD;
class QObject;

// The error boundary of event handlers: nothing a handler throws ends the program. What reaches the
// boundary is shown (error icon, application title, what failed and what to do) and the program goes on.
void mostrarError(const std::exception_ptr &error);

// What a cashier is told of a database error: what failed and what to do, in Spanish. The server's
// own words (English, meant for whoever keeps the server) go to the log with AnotarError, never into
// the box. The program's own errors, and a text a trigger of the database raises on purpose, are
// told as they are.
QString ExplicarError(const ErrorBD &error);
// Writes the server's words and the statement (never its values) to the log.
void AnotarError(const ErrorBD &error, const QString &donde = {});
// What a user is told of anything a step threw, for a box of its own or a line in one: a database error
// as ExplicarError tells it (its server words and `donde` to the log, the windows read afresh after an
// uncertain write), any other error in its own words.
QString ExplicarExcepcion(const std::exception_ptr &error, const QString &donde = {});
// The same, for a step that failed after the user's work was stored (printing a stored document, the
// window moving on from it): the box has already said what was kept, so a lost or silent link is told
// as just that, never as a change that was not made.
QString ExplicarTrasGuardar(const std::exception_ptr &error, const QString &donde = {});
// mostrarError's box, in those words.
void mostrarErrorTrasGuardar(const std::exception_ptr &error);

// A write sent outside a transaction whose connection dropped on the way may or may not be stored
// (ErrorBD::escrituraIncierta): before the user is told, every window registered here reads afresh what
// it shows, so what is on screen is what the server holds. The registration ends with the window.
void ReleerTrasEscrituraIncierta(QObject *ventana, std::function<void()> releer);

namespace frontera_detalle {
// Runs f; what it throws is told by `avisar`. True when it finished without an error.
template <class F> bool correr(F &&f, void (*avisar)(const std::exception_ptr &))
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        avisar(std::current_exception());
        return false;
    }
}
} // namespace frontera_detalle

// Runs f inside the boundary; true when it finished without an error.
template <class F> bool protegido(F &&f) { return frontera_detalle::correr(std::forward<F>(f), mostrarError); }

// As protegido, for a step after the user's work was stored (mostrarErrorTrasGuardar).
template <class F> bool protegidoTrasGuardar(F &&f)
{
    return frontera_detalle::correr(std::forward<F>(f), mostrarErrorTrasGuardar);
}

namespace frontera_detalle {
// The handler called with the signal's arguments when it takes them, else with none. A function
// template of its own, so that the branch not taken is never compiled: in a lambda nested in the
// handler's wrapper some compilers (Clang) check both.
template <class F, class... A> void llamar(F &f, A &&...args)
{
    if constexpr (std::is_invocable_v<F &, A...>)
        f(std::forward<A>(args)...);
    else
        f();
}
} // namespace frontera_detalle

// Wraps a handler for connect(): connect(boton, &QPushButton::clicked, this, seguro([this] { ... }));
template <class F> auto seguro(F f)
{
    return [f = std::move(f)](auto &&...args) mutable {
        protegido([&] { frontera_detalle::llamar(f, std::forward<decltype(args)>(args)...); });
    };
}
