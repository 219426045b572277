/*
 * Finds bank and payment-mode ids by name, and lists or totals the deposits of a bank in a period,
 * with the values bound to placeholders. Both id lookups go through primerId; the list and the
 * total share one FROM and WHERE text, so they cover the same deposits.
 */
#include "money/bancos.h"

namespace {
std::optional<int> primerId(const Recordset &rs, const QString &columna)
{
    if (rs.eof())
        return std::nullopt;
    return int(rs.entero(columna));
}

// Both callers bind in this order: first day, last day, bank name.
const QString kDelPeriodo = QStringLiteral(" FROM depositos d, bancos b WHERE d.id_banco = b.id_banco"
                                           " AND d.fecha BETWEEN ? AND ? AND b.banco = ?");
}

std::optional<int> bancos::idPorNombre(const QString &nombre, const QString &conexion)
{
    // Ordering by id settles repeated names: with ids 4 and 9 under one name, the answer is 4.
    return primerId(
        ConsultarEn(conexion, QStringLiteral("select id_banco from bancos where banco = ? order by id_banco"), {nombre}),
        QStringLiteral("id_banco"));
}

std::optional<int> bancos::idModoPorNombre(const QString &modo, const QString &conexion)
{
    return primerId(
        ConsultarEn(conexion, QStringLiteral("select id_modopago from modospagos where modo = ? order by id_modopago"), {modo}),
        QStringLiteral("id_modopago"));
}

Recordset bancos::movimientos(const QString &banco, const QDate &desde, const QDate &hasta)
{
    return Consultar(QStringLiteral("SELECT d.fecha, d.monto, b.banco, d.nu_factura, d.realizado") + kDelPeriodo
                         + QStringLiteral(" ORDER BY d.fecha, d.id"),
                     {desde, hasta, banco});
}

double bancos::totalMovimientos(const QString &banco, const QDate &desde, const QDate &hasta)
{
    // no deposit in the period: the sum is null, which reads as 0
    return Consultar(QStringLiteral("SELECT sum(d.monto) AS monto") + kDelPeriodo, {desde, hasta, banco})
        .numero(QStringLiteral("monto"));
}
