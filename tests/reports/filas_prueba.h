/*
 * Inserts fixture rows with direct SQL, so a test can set up settings, shifts, sales, payments and
 * stock movements without running a checkout. Each helper writes one table and none cross-checks
 * another, so the caller keeps user, date and shift consistent between calls. Values bind to the
 * placeholders by position, so a changed column list needs its value list changed in step.
 */
#pragma once

#include "core/datos/conexiones.h"

#include <QDate>
#include <QString>

// Rows of issued documents written straight into their tables, as the sale completion leaves them.
namespace filas_prueba {

// `movimiento` writes this same 14 as a literal, so a new value must be changed there too.
inline constexpr qint64 kCaja1 = 14;
inline constexpr qint64 kCaja2 = 15;

inline void configurar(const QString &dato1, double porM, double porIva, int igtf, double porIgtf, double tasa,
                       int mostrarDivisa = 0)
{
    // With no WHERE this rewrites every configuration row, and leaving out `mostrarDivisa` sets
    // that column back to 0.
    Ejecutar(
        "UPDATE configuracion SET dato1 = ?, por_m = ?, por_iva = ?, igtf = ?, por_igtf = ?, valor_divisa = ?, mostrardivisa = ?",
        {dato1, porM, porIva, igtf, porIgtf, tasa, mostrarDivisa});
}

inline void apertura(qint64 usuario, const QDate &fecha, int turno, double fondo)
{
    // The one date serves as opening and closing day, so the shift is stored already closed, from
    // 08:00 to 17:30.
    Ejecutar("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, id_usuario) "
             "VALUES (?, '08:00:00', ?, '17:30:00', ?, ?, ?)",
             {fecha, fecha, turno, fondo, usuario});
}

inline void venta(qint64 usuario, const QDate &fecha, int turno, const QString &codigo, double cantidad, double precio,
                  double divisa = 0, const QString &cedula = QStringLiteral("V-1"))
{
    // `precio` and `divisa` are per unit, before IVA: 3 units at 10 and 0.25 with 16% IVA report
    // as 34.80 and 0.87.
    Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno) "
             "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?)",
             {cedula, codigo, cantidad, usuario, precio, fecha, divisa, turno});
}

inline void pago(qint64 usuario, const QDate &fecha, int turno, int modo, double monto, const QString &referencia = {},
                 int banco = 0, int factura = 1)
{
    // `factura` is the last parameter but binds first, to `nu_factura`.
    Ejecutar(
        "INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, nu_referencia, id_banco, correo, envia, "
        "turno) VALUES (?, ?, 'V-1', ?, ?, ?, ?, ?, '', '', ?)",
        {factura, monto, usuario, modo, fecha, referencia, banco, turno});
}

// A foreign-currency payment with the IGTF its checkout charged (local money) and the dollars kept for it.
inline void pagoConIgtf(qint64 usuario, const QDate &fecha, int turno, int modo, double monto, double igtf, double igtfDivisa)
{
    // Reference, bank, `correo` and `envia` are not named here, so they take their column
    // defaults, unlike in `pago`.
    Ejecutar("INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, turno, igtf, igtf_divisa) "
             "VALUES (1, ?, 'V-1', ?, ?, ?, ?, ?, ?)",
             {monto, usuario, modo, fecha, turno, igtf, igtfDivisa});
}

// A stock movement of a sale: `maestro` is the product sold (a composite, or the product itself).
inline void movimiento(const QDate &fecha, const QString &hora, const QString &codigo, double cantidad, const QString &maestro,
                       int tipo = 1)
{
    // User, invoice and shift are fixed at 14, 1 and 1; only date, time, products, quantity and
    // type vary.
    Ejecutar("INSERT INTO ventas_productos (cod_producto, cantidad, id_usuario, nu_factura, fecha, turno, id_tipoproducto, hora, "
             "cod_productoma) VALUES (?, ?, 14, 1, ?, 1, ?, ?, ?)",
             {codigo, cantidad, fecha, tipo, hora, maestro});
}

}
