/*
 * Reads the serial settings stored for a port, judges them and stores them back. Reading does not
 * report errors: a missing or unusable number becomes the default, and a name that is no fiscal
 * port leaves the device empty, which means the simulated printer. Judging is left to
 * revisarLinea, which guardarLinea runs before it writes.
 */
#include "platform/fiscal/linea_fiscal.h"

#include "platform/impresion/ajustes_plataforma.h"

#include <QRegularExpression>

namespace fiscal {

namespace {

// "COM3:" gives "fiscal_com3_"; any other text no prefix.
QString prefijo(const QString &puerto)
{
    static const QRegularExpression nombre(QStringLiteral("^COM([1-9]|10):$"));
    const auto m = nombre.match(puerto);
    return m.hasMatch() ? QStringLiteral("fiscal_com") + m.captured(1) + u'_' : QString();
}

// Text that is no number, or a number outside the limits, gives the default and not the nearest
// limit: fiscal_reintentos = 25 is above 20, so 2 is used.
int entero(const QString &clave, int defecto, int minimo, int maximo)
{
    bool ok = false;
    const int v = impresion::leerAjuste(clave, QString::number(defecto)).trimmed().toInt(&ok);
    return ok && v >= minimo && v <= maximo ? v : defecto;
}

}

LineaSerie leerLinea(const QString &puerto)
{
    LineaSerie l;
    // These two are shared by all ports, so they are read before the name is looked at.
    l.esperaMs = entero(QStringLiteral("fiscal_espera_ms"), l.esperaMs, 1, 600000);
    l.reintentos = entero(QStringLiteral("fiscal_reintentos"), l.reintentos, 0, 20);
    const QString p = prefijo(puerto);
    if (p.isEmpty())
        return l;
    l.dispositivo = impresion::leerAjuste(p + QStringLiteral("dispositivo"), QString()).trimmed();
    // The limits here are wider than revisarLinea's: a speed of 9601 is kept and refused there
    // with a reason, while 9 data bits already fall back to 8.
    l.velocidad = entero(p + QStringLiteral("velocidad"), l.velocidad, 50, 4000000);
    l.bitsDatos = entero(p + QStringLiteral("bits_datos"), l.bitsDatos, 5, 8);
    l.paridad = impresion::leerAjuste(p + QStringLiteral("paridad"), l.paridad).trimmed().toLower();
    l.bitsParada = entero(p + QStringLiteral("bits_parada"), l.bitsParada, 1, 2);
    return l;
}

// The first failing setting gives the reason. A simulated line skips only the device check; its
// other settings must still be usable.
QString revisarLinea(const LineaSerie &l)
{
    // A device is a node under /dev: the setting names a serial port, never any other file.
    if (!l.simulada()
        && (!l.dispositivo.startsWith(QStringLiteral("/dev/")) || l.dispositivo.contains(QStringLiteral("/../"))
            || l.dispositivo.endsWith(QStringLiteral("/.."))))
        return QStringLiteral("El dispositivo de la impresora fiscal debe ser una ruta bajo /dev/ (por ejemplo /dev/ttyS0).");
    if (!kVelocidades.contains(QString::number(l.velocidad)))
        return QStringLiteral("La velocidad debe ser una de %1.").arg(kVelocidades.join(QStringLiteral(", ")));
    if (l.bitsDatos != 7 && l.bitsDatos != 8)
        return QStringLiteral("Los bits de datos deben ser 7 u 8.");
    if (!kParidades.contains(l.paridad))
        return QStringLiteral("La paridad debe ser par, impar o ninguna.");
    if (l.bitsParada != 1 && l.bitsParada != 2)
        return QStringLiteral("Los bits de parada deben ser 1 o 2.");
    return {};
}

bool guardarLinea(const QString &puerto, const LineaSerie &l)
{
    const QString p = prefijo(puerto);
    // Checked before the first write, so refused settings leave the stored ones whole.
    if (p.isEmpty() || !revisarLinea(l).isEmpty())
        return false;
    impresion::guardarAjuste(p + QStringLiteral("dispositivo"), l.dispositivo);
    impresion::guardarAjuste(p + QStringLiteral("velocidad"), QString::number(l.velocidad));
    impresion::guardarAjuste(p + QStringLiteral("bits_datos"), QString::number(l.bitsDatos));
    impresion::guardarAjuste(p + QStringLiteral("paridad"), l.paridad);
    impresion::guardarAjuste(p + QStringLiteral("bits_parada"), QString::number(l.bitsParada));
    return true;
}

}
