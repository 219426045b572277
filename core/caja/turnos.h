#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// Cash shifts: one user's register session on one opening date, numbered 1 to 3. A shift is open while
// its opening and closing time texts are equal; a shift 2 or 3 opens only after its predecessor of the
// same user and date was closed.
namespace caja {

struct Turno {
    QDate fechaApertura;
    QString horaApertura;
    QDate fechaCierre;
    QString horaCierre;
    int turno = 0;
    double fondo = 0;
    bool abierto() const { return horaApertura == horaCierre; }
};

// The time text the shift rows hold ("hh:mm:ss").
QString textoHora(const QTime &hora);
// The shift number of a typed text (its leading number), or nullopt when it is not 1, 2 or 3.
std::optional<int> numeroTurno(const QString &texto);
// The logged-in user's id as the shift and sales rows store it.
qint64 usuarioActual();

std::optional<Turno> buscarTurno(qint64 usuario, const QDate &fechaApertura, int turno);
bool turnoAbierto(qint64 usuario, const QDate &fechaApertura, int turno);
// The highest shift number of the user on that date; 0 when there is none.
int ultimoTurno(qint64 usuario, const QDate &fechaApertura);

enum class Apertura {
    Abierto, // a new shift row
    Actualizado, // the existing row took the new fund and is open again
    AnteriorSinCerrar // shift 2 or 3 whose predecessor is missing or still open; nothing written
};
// "Abrir Caja": opens the shift, or updates the fund of the existing one (reopening it). hora is the one
// time text written as both the opening and the closing time.
Apertura abrirTurno(qint64 usuario, const QDate &fechaApertura, const QDate &fechaCierre, const QString &hora, int turno,
                    double fondo);
// The local part of "Cerrar Caja": the closing date and time go into the shift's row.
void cerrarTurno(qint64 usuario, const QDate &fechaApertura, const QDate &fechaCierre, const QString &hora, int turno);
}
