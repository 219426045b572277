/*
 * Builds rows of the sales book and stores them. AsientoNotaCredito only fills an Asiento in
 * memory; Anotar takes an operation number for the year and month of the row's date, inserts the
 * row over the same connection and hands the number back.
 */
#include "documentos/libro_ventas.h"

#include "core/codigos.h"
#include "core/numeros.h"

namespace libro_ventas {

Asiento AsientoNotaCredito(const QString &cedula, const QDate &fecha, int numero, const QString &facturaDevuelta, double total,
                           double baseImponible, double alicuota, double iva)
{
    Asiento a;
    a.cedula = cedula;
    a.fecha = fecha;
    bool esNumero = false;
    const qlonglong factura = facturaDevuelta.toLongLong(&esNumero);
    // Text that does not parse, or a zero or negative number, leaves the invoice empty.
    a.nuFactura = esNumero && factura > 0 ? QString::number(factura) : QString();
    a.nuControl = QString::number(numero);
    a.nuNotaCredito = QString::number(numero);
    a.total = -total;
    a.baseImponible = -baseImponible;
    // The percentage keeps its sign: 100 taxed at 16 becomes a base of -100 and a tax of -16,
    // still at 16.
    a.alicuota = alicuota;
    a.iva = -iva;
    a.tipo = codigos::transaccionLibro::NotaCredito;
    return a;
}

int Anotar(const Asiento &a, const QString &con)
{
    const int operacion = contadores::SiguienteOperacionLibro(a.fecha.year(), a.fecha.month(), con);
    // mes is stored as two digits, "03" for March; an empty user or key is bound as NULL.
    EjecutarEn(con,
               QStringLiteral("INSERT INTO libro_ventas (cedulapk, id_tipo_transaccion, fecha, nu_operacion, nu_factura, "
                              "nu_control, nu_nota_credito, ventas_internas, monto, base_imponible, alicuota, impuesto_iva, mes, "
                              "id_usuario, clave) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {a.cedula, a.tipo, a.fecha, operacion, a.nuFactura, a.nuControl, a.nuNotaCredito, Centimos(a.total),
                Centimos(a.total), Centimos(a.baseImponible), a.alicuota, Centimos(a.iva), a.fecha.toString(QStringLiteral("MM")),
                a.idUsuario.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(a.idUsuario.toLongLong()),
                a.clave.isEmpty() ? QVariant() : QVariant(a.clave)});
    return operacion;
}
} // namespace libro_ventas
