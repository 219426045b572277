#include "core/ajustes.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace {
const QHash<QString, QString> &predeterminados()
{
    static const QHash<QString, QString> tabla = {
        // local database server
        {QStringLiteral("servidor"), QStringLiteral("localhost")},
        {QStringLiteral("puerto"), QStringLiteral("3307")},
        // the program's own account, made at installation with its password (scripts/bd_servidor.sh)
        {QStringLiteral("usuario"), QStringLiteral("tarvquen")},
        {QStringLiteral("clave"), QString()},
        // the server's owner, for creating and upgrading the database only: never kept by a till (typed
        // when asked, or in the environment of the installation)
        {QStringLiteral("usuario_propietario"), QStringLiteral("root")},
        {QStringLiteral("clave_propietario"), QString()},
        {QStringLiteral("base_datos"), QStringLiteral("bd_facturacion")},
        // seconds: the longest a window waits for one answer of the server (a silent network); the
        // longest the server keeps the session of a till gone silent, with its locks; the longest a
        // statement waits for a row another till holds
        {QStringLiteral("plazo_red"), QStringLiteral("30")},
        {QStringLiteral("espera_sesion"), QStringLiteral("45")},
        {QStringLiteral("espera_bloqueo"), QStringLiteral("5")},
        // the maker's remote server
        // (its server and port, unset, are the local ones)
        {QStringLiteral("base_remota"), QStringLiteral("tarvquen_remoto")},
        {QStringLiteral("usuario_remoto"), QStringLiteral("tarvquen_remoto")},
        {QStringLiteral("clave_remota"), QStringLiteral("k$7mTRzbe&+8241d96")},
        // the character cipher of stored company fields and legacy passwords
        {QStringLiteral("clave_cifrado"), QStringLiteral("730594zerk")},
        // access codes of the first-run prompt
        {QStringLiteral("codigo_creacion"), QStringLiteral("80967")},
        {QStringLiteral("codigo_recreacion"), QStringLiteral("60874")},
        // the maintenance window: its built-in login, the table-reset code and the template upload code
        {QStringLiteral("usuario_mantenimiento"), QStringLiteral("admin")},
        {QStringLiteral("clave_mantenimiento"), QStringLiteral("qblrw904257*")},
        {QStringLiteral("codigo_reinicio"), QStringLiteral("KWH284")},
        {QStringLiteral("codigo_subida"), QStringLiteral("QTV47K")},
        // typed into the product search, shows the catalogue's correction tools
        {QStringLiteral("codigo_herramientas"), QStringLiteral("QBLRW904257*")},
        // seed passwords of the first-run users and of the discount
        {QStringLiteral("clave_admin"), QStringLiteral("admin")},
        {QStringLiteral("clave_caja1"), QStringLiteral("1234")},
        {QStringLiteral("clave_caja2"), QStringLiteral("1234")},
        {QStringLiteral("clave_descuento"), QStringLiteral("3857")},
        // the program's regional format (see core/regional.h)
        {QStringLiteral("regional"), QStringLiteral("es_VE")},
        {QStringLiteral("fecha_corta"), QStringLiteral("dd/MM/yyyy")},
        // ODBC driver library (searched in the usual places when empty)
        {QStringLiteral("driver_odbc"), QString()},
        // printers that print to files (PDF plus a text copy); system printers are always known
        {QStringLiteral("impresoras"), QStringLiteral("PDF")},
        {QStringLiteral("impresora_predeterminada"), QString()},
    };
    return tabla;
}

// Follows TARVQUEN_AJUSTES when it changes after the first read (the test fixture points it at a file
// of its own once the application is up).
QSettings &archivoAjustes()
{
    static std::unique_ptr<QSettings> s;
    const QString ruta = ajustes::archivo();
    if (!s || s->fileName() != ruta)
        s = std::make_unique<QSettings>(ruta, QSettings::IniFormat);
    return *s;
}
}

namespace ajustes {

QString archivo()
{
    const QByteArray env = qgetenv("TARVQUEN_AJUSTES");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tarvquen/tarvquen.ini");
}

QHash<QString, QString> &porAhora()
{
    static QHash<QString, QString> h;
    return h;
}

QString valor(const QString &clave, const QString &defecto)
{
    if (const auto it = porAhora().constFind(clave); it != porAhora().constEnd())
        return *it;
    const QByteArray nombre = QByteArray("TARVQUEN_") + clave.toUpper().toLatin1();
    if (qEnvironmentVariableIsSet(nombre.constData()))
        return qEnvironmentVariable(nombre.constData());
    return archivoAjustes().value(clave, defecto).toString();
}

QString valor(const QString &clave)
{
    // Unset, the remote server is the private one the program runs on, whatever its port: the remote
    // database and its login are created there.
    static const QHash<QString, QString> sigueA = {{QStringLiteral("servidor_remoto"), QStringLiteral("servidor")},
                                                   {QStringLiteral("puerto_remoto"), QStringLiteral("puerto")}};
    const auto otra = sigueA.constFind(clave);
    if (otra != sigueA.constEnd())
        return valor(clave, valor(*otra));
    return valor(clave, predeterminados().value(clave));
}

int entero(const QString &clave) { return valor(clave).toInt(); }

QString predeterminado(const QString &clave) { return predeterminados().value(clave); }

void fijarPorAhora(const QString &clave, const QString &v)
{
    if (v.isEmpty())
        porAhora().remove(clave);
    else
        porAhora().insert(clave, v);
}

QStringList clavesDeFabrica()
{
    QStringList r;
    for (const char *ajuste : {"clave_admin", "clave_caja1", "clave_caja2"})
        r << predeterminado(QString::fromLatin1(ajuste)) << valor(QString::fromLatin1(ajuste));
    r.removeDuplicates();
    return r;
}

void protegerArchivo()
{
    QFile f(archivo());
    if (f.exists())
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void asignar(const QString &clave, const QString &v)
{
    archivoAjustes().setValue(clave, v);
    archivoAjustes().sync();
    protegerArchivo();
}

QString carpetaSalida()
{
    QString dir = valor(QStringLiteral("carpeta_salida"), QString());
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/salida");
    QDir().mkpath(dir);
    return dir;
}

}
