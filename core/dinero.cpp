#include "core/dinero.h"
#include "core/codigos.h"

namespace dinero {

QString SqlPorcentajeIvaVendido(const QString &v)
{
    // one sales-book row of the document: an invoice's row names it in nu_factura, a credit note's in
    // nu_nota_credito (its nu_factura is the invoice it returns); the number compared as the book's text
    const QString libro = QStringLiteral("(SELECT lv.alicuota FROM libro_ventas lv WHERE lv.id_tipo_transaccion = %1 "
                                         "AND lv.%2 = CAST(%3.nu_factura AS CHAR CHARACTER SET utf8) AND lv.fecha = %3.fecha "
                                         "ORDER BY lv.id DESC LIMIT 1)");
    return QStringLiteral("COALESCE(%1.por_iva, IF(%1.id_tpv = %2, %3, %4), ?)")
        .arg(v)
        .arg(codigos::documento::NotaCredito)
        .arg(libro.arg(codigos::transaccionLibro::NotaCredito).arg(QStringLiteral("nu_nota_credito"), v),
             libro.arg(codigos::transaccionLibro::Factura).arg(QStringLiteral("nu_factura"), v));
}

QString SqlFactorIvaVendido(const QString &v)
{
    return QStringLiteral("IF(%1, 1 + %2 / 100, 1)").arg(QLatin1String(kSqlGravado), SqlPorcentajeIvaVendido(v));
}

bool Gravado(const QString &exento) { return exento == QLatin1String("NO"); }

double FactorIva(bool gravado, double porcentajeIva) { return gravado ? 1.0 + porcentajeIva / 100.0 : 1.0; }

double Iva(double base, double porcentajeIva) { return base * porcentajeIva / 100.0; }

std::optional<double> ADivisa(double montoLocal, double tasa)
{
    if (!(tasa > 0))
        return std::nullopt;
    return montoLocal / tasa;
}

std::optional<double> ALocal(double montoDivisa, double tasa)
{
    if (!(tasa > 0))
        return std::nullopt;
    return montoDivisa * tasa;
}
} // namespace dinero
