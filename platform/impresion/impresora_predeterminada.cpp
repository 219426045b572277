/*
 * Settles which printer is the default: the one chosen in this process, else the system's default,
 * else "PDF". The choice sits in one static string that starts from the settings and is replaced
 * by establecerPredeterminada(), which accepts known names only.
 */
#include "platform/impresion/impresora_predeterminada.h"
#include "platform/impresion/ajustes_plataforma.h"

#include <QPrinterInfo>

namespace {
QString leer(const QString &clave, const QString &defecto) { return impresion::leerAjuste(clave, defecto); }

QString &elegida()
{
    // The setting is read once, at the first call; later changes to it are not seen, and a new
    // choice is not written back.
    static QString nombre = leer(QStringLiteral("impresora_predeterminada"), QString());
    return nombre;
}
}

namespace impresion {

QStringList impresorasConocidas()
{
    QStringList r = leer(QStringLiteral("impresoras"), QStringLiteral("PDF")).split(u',', Qt::SkipEmptyParts);
    for (QString &n : r)
        n = n.trimmed();
    r += QPrinterInfo::availablePrinterNames();
    return r;
}

bool existe(const QString &nombre) { return !nombre.isEmpty() && impresorasConocidas().contains(nombre, Qt::CaseInsensitive); }

bool establecerPredeterminada(const QString &nombre, QString *error)
{
    if (!existe(nombre)) {
        if (error)
            *error = QStringLiteral("1801\rDescription: El nombre de la impresora no es válido: %1").arg(nombre);
        return false;
    }
    elegida() = nombre;
    return true;
}

QString predeterminada()
{
    if (!elegida().isEmpty())
        return elegida();
    const QString sistema = QPrinterInfo::defaultPrinterName();
    return sistema.isEmpty() ? QStringLiteral("PDF") : sistema;
}

QString entradaDispositivo()
{
    // A marker as the default tells a missing setting from an empty one, which is returned as it
    // is.
    const QString sinAjuste = QStringLiteral("\x01");
    const QString entrada = leer(QStringLiteral("dispositivo"), sinAjuste);
    if (entrada != sinAjuste)
        return entrada;
    return predeterminada() + QStringLiteral(",tarvquen,FILE:");
}
}
