#pragma once

#include "core/datos/conexiones.h"

#include <QString>
#include <memory>

// The sale session of a shop sales window: the number that, with the user's id, keys the window's
// work rows (temp_venta, temp_pagos).
//
// `usuarios.sesion` counts a user's further sales windows: "Nueva Ventana de Venta" raises it, closing
// a window lowers it, and a new window starts from its value. The counter alone can hand out the
// number of a window still open (windows 0, 1 and 2 open, 1 closed, a new one gets 2 again; or the same
// user on two terminals), and a window's first Limpiar would then delete the other window's sale. So
// each window also holds its number for as long as it is open: a server lock per user and number,
// which no other window of this program or of another terminal can take meanwhile, and which the
// server frees by itself if the program ends without closing.
namespace sesion_venta {

// usuarios.sesion of the user; 0 when the row is missing.
int Contador(const QString &idUsuario);
// "Nueva Ventana de Venta": one more.
void SubirContador(const QString &idUsuario);
// A window closes: one less while it is at least 1; a missing row is left alone.
void BajarContador(const QString &idUsuario);

// The number a window holds while it is open.
class Reserva
{
public:
    Reserva() = default;
    // Takes the first number from `desde` up that no open window of the user holds.
    Reserva(const QString &idUsuario, int desde);
    ~Reserva();
    Reserva(const Reserva &) = delete;
    Reserva &operator=(const Reserva &) = delete;
    Reserva(Reserva &&otra) noexcept;
    Reserva &operator=(Reserva &&otra) noexcept;

    int numero() const { return m_numero; }
    bool tomada() const { return m_bloqueo != nullptr; }
    // Frees the number now (also done when the object dies).
    void soltar();

    // Asked right before each write of the window's sale (ControladorVenta::fijarGuardia). The server
    // frees the number with a dropped connection, and the program opens a new one silently: the number
    // is taken back first. False, for good, when another window took it meanwhile: that one may already
    // be selling on this sale, so this window stops selling and tells kPerdida.
    bool vigente();
    static const QString kPerdida;

private:
    QString m_usuario;
    int m_numero = 0;
    std::unique_ptr<BloqueoRetenido> m_bloqueo;
};
}
