#pragma once

#include <QString>
#include <exception>
#include <utility>

// The error boundary of event handlers: nothing a handler throws ends the program. What reaches the
// boundary is shown (error icon, application title, the server's message) and the program goes on.
void mostrarError(const std::exception_ptr &error);

// Runs f inside the boundary; true when it finished without an error.
template <class F> bool protegido(F &&f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        mostrarError(std::current_exception());
        return false;
    }
}

// Wraps a handler for connect(): connect(boton, &QPushButton::clicked, this, seguro([this] { ... }));
template <class F> auto seguro(F f)
{
    return [f = std::move(f)](auto &&...args) mutable {
        protegido([&] {
            if constexpr (std::is_invocable_v<F &, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        });
    };
}
