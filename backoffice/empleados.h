#pragma once

#include "core/datos/conexiones.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <memory>
#include <optional>

// The employees and their salary advances. Advances belong to an employee through the cedula alone,
// so deleting an employee leaves them, and two employees stored with one cedula share them.
namespace empleados {

struct Empleado {
    QString nombres, apellidos, letra, cedula, telefonos, direccion, observaciones, sexo;
    QDate fechaIngreso;
    double sueldo = 0;
    std::optional<QByteArray> foto; // none: the stored picture stays (an empty one for a new employee)
};

// Held while a new employee's cedula is checked and stored, so two windows cannot both store it.
std::unique_ptr<BloqueoServidor> bloquearCedula(const QString &cedula);
bool existe(const QString &cedula);
// Stores a new employee (the caller holds the cedula's lock) and returns its id.
qint64 insertar(const Empleado &e);
qint64 borrar(qint64 id);
Recordset leer(qint64 id);
// Employees whose first names, surnames or cedula hold the text, by first names (the picture left out).
Recordset buscar(const QString &texto);

enum class Adelanto { Registrado, SinEmpleado, SuperaSueldo };
// Records an advance when the month's advances of the cedula plus this one stay within the stored
// salary (of the first employee with that cedula). The month is the advance's own. Two advances for
// one cedula are checked one after the other.
Adelanto registrarAdelanto(const QString &cedula, const QDate &fecha, double monto, const QString &motivo);
// Every advance of the cedula, of every month.
Recordset adelantos(const QString &cedula);
}
