/*
 * Decides whether the current user may sell today, by taking the latest shift of the day and
 * testing whether it is still open. The result stays in the session's TurnoActual, which the
 * cash-shift window reads when it loads.
 */
#include "core/caja/caja.h"
#include "core/caja/Form_AperturaCaja.h"
#include "core/caja/turnos.h"
#include "core/dialogos.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"

#include <QComboBox>

bool VerificarApertura()
{
    const QDate hoy = reloj::hoy();
    const qint64 usuario = caja::usuarioActual();
    // A reference, so each assignment below changes the session itself.
    int &turno = sesion().TurnoActual;
    const int ultimo = caja::ultimoTurno(usuario, hoy);
    turno = ultimo > 0 ? ultimo : 1;
    if (caja::turnoAbierto(usuario, hoy, turno))
        return true;
    dialogos::mensaje(QStringLiteral("Debe primero aperturar la caja"), QStringLiteral("INICIO DE CAJA"), dialogos::Icono::Error);
    // With shift 1 closed the proposal becomes 2; with no shift today it stays at 1. This must
    // precede showing the window, whose first load reads it.
    if (ultimo > 0)
        ++turno;
    // the window reads the proposed number at its first load; an open one only takes it here
    if (auto *w = ventanas::mostrar<Form_AperturaCaja>(QStringLiteral("Form_AperturaCaja")))
        w->Combo_Turno->setEditText(QString::number(turno));
    return false;
}
