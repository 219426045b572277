/*
 * Runs the SQL for employee records and their salary advances. Storing an employee takes three
 * calls in order: bloquearCedula, whose returned lock the caller keeps alive, then existe, then
 * insertar, since neither of the last two takes the lock itself. registrarAdelanto needs no such
 * preparation: it takes its own lock and holds it from reading the salary until the advance is
 * inserted.
 */
#include "backoffice/empleados.h"
#include "core/numeros.h"
#include "core/textos.h"

namespace empleados {

namespace {
const QString kFormatoFecha = QStringLiteral("yyyy-MM-dd");
const QString kConexion = QString::fromLatin1(conexiones::cnLocal2);
const QString kOcupado = QStringLiteral("Otro usuario está trabajando con este empleado; intente de nuevo.");
}

// The cedula is part of the lock's name, so only work on the same cedula waits. Advances use
// another prefix and do not wait for this lock.
std::unique_ptr<BloqueoServidor> bloquearCedula(const QString &cedula)
{
    return std::make_unique<BloqueoServidor>(QStringLiteral("empleados.") + cedula, kConexion, 30, kOcupado);
}

bool existe(const QString &cedula)
{
    return !Consultar(QStringLiteral("SELECT id_empleado FROM empleados WHERE cedula = ? LIMIT 1"), {cedula}).eof();
}

// QByteArray("") is empty but not null, so an employee without a picture gets an empty one. The id
// is read right after the insert, because another insert on that connection would replace it.
qint64 insertar(const Empleado &e)
{
    Ejecutar(QStringLiteral("INSERT INTO empleados (nombres, apellidos, letra, cedula, telefonos, direccion, observaciones, "
                            "fecha_ingreso, sexo, foto, sueldo) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
             {e.nombres, e.apellidos, e.letra, e.cedula, e.telefonos, e.direccion, e.observaciones,
              e.fechaIngreso.toString(kFormatoFecha), e.sexo, QVariant(e.foto.value_or(QByteArray(""))), e.sueldo});
    return conexiones::ultimoId(QString::fromLatin1(conexiones::cnLocal)).toLongLong();
}

qint64 borrar(qint64 id)
{
    return Ejecutar(QStringLiteral("DELETE FROM empleados WHERE id_empleado = ? LIMIT 1"), {id}).filasAfectadas();
}

Recordset leer(qint64 id) { return Consultar(QStringLiteral("SELECT * FROM empleados WHERE id_empleado = ?"), {id}); }

// One pattern fills all three placeholders and must match inside a single column, so a first name
// and a surname kept in separate columns are not found when typed together.
Recordset buscar(const QString &texto)
{
    const QString patron = PatronLike(texto);
    return Consultar(QStringLiteral("SELECT id_empleado, nombres, apellidos, letra, cedula, telefonos, fecha_ingreso, sueldo "
                                    "FROM empleados WHERE (nombres LIKE ? OR apellidos LIKE ? OR cedula LIKE ?) "
                                    "ORDER BY nombres ASC"),
                     {patron, patron, patron});
}

Adelanto registrarAdelanto(const QString &cedula, const QDate &fecha, double monto, const QString &motivo)
{
    // the month's sum and the new advance are one step: two advances at once cannot both pass the ceiling
    BloqueoServidor bloqueo(QStringLiteral("empleados_vales.") + cedula, kConexion, 30, kOcupado);
    const Recordset empleado =
        Consultar(QStringLiteral("SELECT sueldo FROM empleados WHERE cedula = ? ORDER BY id_empleado LIMIT 1"), {cedula});
    if (empleado.eof())
        return Adelanto::SinEmpleado;
    const QDate primero(fecha.year(), fecha.month(), 1);
    // BETWEEN includes both ends: an advance of 2024-02-10 sums from 2024-02-01 to 2024-02-29. SUM
    // over no rows is NULL, which COALESCE turns into 0 for the month's first advance.
    const Recordset suma =
        Consultar(QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS svales FROM empleados_vales "
                                 "WHERE cedula = ? AND fecha BETWEEN ? AND ?"),
                  {cedula, primero.toString(kFormatoFecha), primero.addMonths(1).addDays(-1).toString(kFormatoFecha)});
    // compared in cents, so advances that add up exactly to the salary are not refused for a rounding residue
    if (Redondear(suma.numero(QStringLiteral("svales")) + monto, 2) > Redondear(empleado.numero(QStringLiteral("sueldo")), 2))
        return Adelanto::SuperaSueldo;
    // With a salary of 500 and 450 already advanced, 50 gets here and 50.01 has returned
    // SuperaSueldo.
    Ejecutar(QStringLiteral("INSERT INTO empleados_vales (fecha, monto, cedula, motivo) VALUES (?,?,?,?)"),
             {fecha.toString(kFormatoFecha), monto, cedula, motivo});
    return Adelanto::Registrado;
}

Recordset adelantos(const QString &cedula)
{
    return Consultar(
        QStringLiteral("SELECT id_ev, fecha, monto, cedula, motivo FROM empleados_vales WHERE cedula = ? ORDER BY fecha, id_ev"),
        {cedula});
}
}
