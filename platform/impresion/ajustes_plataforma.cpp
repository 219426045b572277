/*
 * Looks a setting up in the environment first and in an INI file second, and writes settings to
 * that INI file. Each call builds its own QSettings, so no state is held here between calls.
 */
#include "platform/impresion/ajustes_plataforma.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace impresion {

namespace {
QString archivoAjustes()
{
    QString archivo = qEnvironmentVariable("TARVQUEN_AJUSTES");
    if (archivo.isEmpty())
        archivo =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tarvquen/tarvquen.ini");
    return archivo;
}
}

QString leerAjuste(const QString &clave, const QString &defecto)
{
    // The key carpeta_salida is looked up as TARVQUEN_CARPETA_SALIDA.
    const QByteArray env = "TARVQUEN_" + clave.toUpper().toLatin1();
    // A variable that is set but empty still wins: the caller gets an empty string, not defecto.
    if (qEnvironmentVariableIsSet(env.constData()))
        return qEnvironmentVariable(env.constData());
    QSettings s(archivoAjustes(), QSettings::IniFormat);
    return s.value(clave, defecto).toString();
}

void guardarAjuste(const QString &clave, const QString &valor)
{
    QSettings s(archivoAjustes(), QSettings::IniFormat);
    s.setValue(clave, valor);
    s.sync();
}

QString carpetaSalida()
{
    QString dir = leerAjuste(QStringLiteral("carpeta_salida"), QString());
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/salida");
    QDir().mkpath(dir);
    return dir;
}

}
