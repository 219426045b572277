/*
 * Turns a button of the audit window into the texts it needs, without talking to the printer.
 * definicion tells which kind of range to ask for, numeroDeRango normalises typed numbers, and the
 * comando overload for that kind builds the command. The order of the two ends is not checked
 * here.
 */
#include "core/fiscal/auditoria_fiscal.h"

#include <QRegularExpression>

namespace auditoria {

Definicion definicion(Boton boton)
{
    const QString fechas = QStringLiteral("Fecha Final debe ser Mayor que Fecha Inicial");
    const QString zetas = QStringLiteral("Z Final debe ser Mayor que Z Inicial");
    const QString estado = QStringLiteral("Imprimiendo Estado de la Memoria de Auditoria");
    switch (boton) {
    case Boton::MemoriaFiscalFecha:
        return {Rango::Fechas, QStringLiteral("**Impresión de los Datos de la Memoria Fiscal Por Fecha...**"), fechas, {}};
    case Boton::ArchivoFecha:
        return {Rango::Fechas, QStringLiteral("**Carga de los Datos de la Memoria Fiscal Por Fecha...**"), fechas,
                QStringLiteral("Lectura.txt")};
    case Boton::AuditoriaFecha:
        return {Rango::Fechas, QStringLiteral("**Impresión de los Datos de la Memoria de Auditoria Por Fecha...**"), fechas, {}};
    case Boton::EstadoMemoriaFecha:
    case Boton::EstadoMemoriaNumero: return {Rango::Ninguno, estado, {}, {}};
    case Boton::MemoriaFiscalNumero:
        return {Rango::Numeros, QStringLiteral("**Impresión de los Datos de la Memoria Fiscal Por Numero de Z...**"), zetas, {}};
    case Boton::ArchivoNumero:
        return {Rango::Numeros, QStringLiteral("**Carga de los Datos de la Memoria Fiscal Por Numero de Z...**"), zetas,
                QStringLiteral("Reporte.txt")};
    case Boton::AuditoriaNumero:
        return {Rango::Numeros,
                QStringLiteral("**Impresión de los Datos de la Memoria de Auditoria por Rango de Números..**"),
                QStringLiteral("# Final debe ser Mayor que # Inicial"),
                {}};
    }
    // Reached only by a value outside the enumeration; the result then has empty texts and
    // Rango::Fechas, the enumerator with value 0.
    return {};
}

std::optional<QString> numeroDeRango(const QString &texto)
{
    // "7" becomes "0007", while an empty text, "-3" and "12345" give nullopt. Equal widths also
    // make text order match numeric order.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,4}$"));
    const QString t = texto.trimmed();
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    return t.rightJustified(4, u'0');
}

QString comando(Boton boton, const QDate &desde, const QDate &hasta)
{
    // The two layouts differ in order and width: 5 March 2024 is "050324" in the first and
    // "0240305" in the second.
    const auto dma = [](const QDate &d) -> QString { return d.toString(QStringLiteral("ddMMyy")); };
    const auto amd = [](const QDate &d) -> QString { return QStringLiteral("0") + d.toString(QStringLiteral("yyMMdd")); };
    switch (boton) {
    case Boton::MemoriaFiscalFecha: return QStringLiteral("I2A") + dma(desde) + dma(hasta);
    case Boton::ArchivoFecha: return QStringLiteral("U2A") + dma(desde) + dma(hasta);
    case Boton::AuditoriaFecha: return QStringLiteral("Rf") + amd(desde) + amd(hasta);
    // A number button lands here too, so the overload must match the button's Rango.
    default: return QStringLiteral("E");
    }
}

QString comando(Boton boton, const QString &desde, const QString &hasta)
{
    // The fixed zeros widen each number: 0007 to 0012 gives "I3A000007000012", six digits each,
    // and "RF00000070000012", seven each.
    switch (boton) {
    case Boton::MemoriaFiscalNumero: return QStringLiteral("I3A00") + desde + QStringLiteral("00") + hasta;
    case Boton::ArchivoNumero: return QStringLiteral("U3A00") + desde + QStringLiteral("00") + hasta;
    case Boton::AuditoriaNumero: return QStringLiteral("RF000") + desde + QStringLiteral("000") + hasta;
    default: return QStringLiteral("E");
    }
}

}
