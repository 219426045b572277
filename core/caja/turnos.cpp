/*
 * Keeps the cash shifts in the local aperturas table, where a shift is looked up by user, opening
 * date and number. No column says whether it is open: equal opening and closing hours mean open,
 * different ones mean closed. Opening writes one hour to both columns and closing replaces the
 * second, so every writer of these columns must respect that convention.
 */
#include "core/caja/turnos.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "core/sesion.h"

namespace caja {

QString textoHora(const QTime &hora) { return hora.toString(QStringLiteral("HH:mm:ss")); }

// Compares the number before converting it, so 2 is accepted while 2.5 is refused instead of being
// cut down to 2.
std::optional<int> numeroTurno(const QString &texto)
{
    const double n = LeerNumero(texto);
    if (n == 1 || n == 2 || n == 3)
        return int(n);
    return std::nullopt;
}

qint64 usuarioActual() { return sesion().IdUsuario.toLongLong(); }

// Returns the shift open or closed; with several matching rows the lowest id_aperturas wins.
std::optional<Turno> buscarTurno(qint64 usuario, const QDate &fechaApertura, int turno)
{
    Recordset r = Consultar(QStringLiteral("SELECT * FROM aperturas WHERE id_usuario = ? AND fecha_apertura = ? AND turno = ? "
                                           "ORDER BY id_aperturas"),
                            {usuario, fechaApertura, turno});
    if (r.eof())
        return std::nullopt;
    Turno t;
    t.fechaApertura = r.valor(QStringLiteral("fecha_apertura")).toDate();
    t.horaApertura = r.texto(QStringLiteral("hora_apertura"));
    t.fechaCierre = r.valor(QStringLiteral("fecha_cierre")).toDate();
    t.horaCierre = r.texto(QStringLiteral("hora_cierre"));
    t.turno = int(r.entero(QStringLiteral("turno")));
    t.fondo = r.numero(QStringLiteral("fondo"));
    return t;
}

bool turnoAbierto(qint64 usuario, const QDate &fechaApertura, int turno)
{
    return !Consultar(QStringLiteral("SELECT id_aperturas FROM aperturas WHERE id_usuario = ? AND fecha_apertura = ? "
                                     "AND turno = ? AND hora_apertura = hora_cierre"),
                      {usuario, fechaApertura, turno})
                .eof();
}

// Counts closed shifts as well; VerificarApertura takes anything not above 0 as no shift that day.
int ultimoTurno(qint64 usuario, const QDate &fechaApertura)
{
    Recordset r =
        Consultar(QStringLiteral("SELECT MAX(turno) AS ultimo FROM aperturas WHERE id_usuario = ? AND fecha_apertura = ?"),
                  {usuario, fechaApertura});
    return r.eof() ? 0 : int(r.entero(QStringLiteral("ultimo")));
}

// An existing row is updated without looking at the shift before it; only a new one needs its
// predecessor closed. The closing date given is used by the update alone, since a new row starts
// with its opening date in both date columns.
Apertura abrirTurno(qint64 usuario, const QDate &fechaApertura, const QDate &fechaCierre, const QString &hora, int turno,
                    double fondo)
{
    if (buscarTurno(usuario, fechaApertura, turno)) {
        // Writing the same hour twice also makes a closed shift count as open again.
        Ejecutar(QStringLiteral("UPDATE aperturas SET fecha_apertura = ?, hora_apertura = ?, fecha_cierre = ?, hora_cierre = ?, "
                                "turno = ?, fondo = ? WHERE id_usuario = ? AND fecha_apertura = ? AND turno = ?"),
                 {fechaApertura, hora, fechaCierre, hora, turno, fondo, usuario, fechaApertura, turno});
        if (FilasAfectadas() == 0)
            throw ErrorBD(QStringLiteral("El turno ya no existe; no se actualizó el fondo."), QStringLiteral("TQ"));
        return Apertura::Actualizado;
    }
    if (turno > 1) {
        // Looks for a closed row, so a previous shift that was never opened blocks this one just
        // like an open one: shift 3 needs shift 2 with different hours.
        const bool anteriorCerrado =
            !Consultar(QStringLiteral("SELECT id_aperturas FROM aperturas WHERE id_usuario = ? AND fecha_apertura = ? "
                                      "AND turno = ? AND hora_apertura <> hora_cierre"),
                       {usuario, fechaApertura, turno - 1})
                 .eof();
        if (!anteriorCerrado)
            return Apertura::AnteriorSinCerrar;
    }
    Ejecutar(QStringLiteral("INSERT INTO aperturas VALUES (NULL, ?, ?, ?, ?, ?, ?, ?)"),
             {fechaApertura, hora, fechaApertura, hora, turno, fondo, usuario});
    return Apertura::Abierto;
}

// Leaves the opening hour alone, as the difference between the two is what marks the shift closed.
void cerrarTurno(qint64 usuario, const QDate &fechaApertura, const QDate &fechaCierre, const QString &hora, int turno)
{
    Ejecutar(QStringLiteral("UPDATE aperturas SET fecha_cierre = ?, hora_cierre = ? WHERE id_usuario = ? AND fecha_apertura = ? "
                            "AND turno = ?"),
             {fechaCierre, hora, usuario, fechaApertura, turno});
    if (FilasAfectadas() == 0)
        throw ErrorBD(QStringLiteral("El turno ya no existe; no se cerró."), QStringLiteral("TQ"));
}
}
