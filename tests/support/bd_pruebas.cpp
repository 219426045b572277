#include "support/bd_pruebas.h"
#include "core/ajustes.h"
#include "core/claves_sistema.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/esquema/registro_esquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace soporte {
namespace {
QString sufijo() { return QString::number(QCoreApplication::applicationPid()); }

void fijar(const char *clave, const QString &valor)
{
    if (!qEnvironmentVariableIsSet(clave))
        qputenv(clave, valor.toUtf8());
}

void asegurarServidor()
{
    fijar("TARVQUEN_PUERTO", QStringLiteral("3399"));
    fijar("TARVQUEN_SERVIDOR", QStringLiteral("127.0.0.1"));
    // A server that answers is left as it is, and no process is started: ThreadSanitizer stops reporting
    // races in a program that forks while it runs threads, so a test that forked here would check nothing.
    QTcpSocket sonda;
    sonda.connectToHost(qEnvironmentVariable("TARVQUEN_SERVIDOR"), quint16(qEnvironmentVariableIntValue("TARVQUEN_PUERTO")));
    if (sonda.waitForConnected(2000))
        return;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("bash"), {soporte::raiz() + QStringLiteral("/scripts/bd_servidor.sh"), QStringLiteral("pruebas")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        qFatal("No se pudo iniciar el servidor MariaDB de pruebas");
}

void sobreServidor(const QString &sql)
{
    AbrirConexionServidor();
    EjecutarServidor(sql);
}
}

QString nombreBase() { return QStringLiteral("tq_") + sufijo(); }
QString nombreBaseRemota() { return QStringLiteral("tq_") + sufijo() + QStringLiteral("_remoto"); }

QString raiz() { return QStringLiteral(TARVQUEN_RAIZ); }

QString carpetaTemporal()
{
    const QString d = QDir::tempPath() + QStringLiteral("/tarvquen-prueba-") + sufijo();
    QDir().mkpath(d);
    return d;
}

void iniciarBaseDatos(bool conEsquema)
{
    asegurarServidor();
    qputenv("TARVQUEN_BASE_DATOS", nombreBase().toUtf8());
    qputenv("TARVQUEN_BASE_REMOTA", nombreBaseRemota().toUtf8());
    fijar("TARVQUEN_SERVIDOR_REMOTO", qEnvironmentVariable("TARVQUEN_SERVIDOR"));
    fijar("TARVQUEN_PUERTO_REMOTO", qEnvironmentVariable("TARVQUEN_PUERTO"));
    fijar("TARVQUEN_USUARIO_REMOTO", ajustes::valor(QStringLiteral("usuario")));
    fijar("TARVQUEN_CLAVE_REMOTA", ajustes::valor(QStringLiteral("clave")));
    qputenv("TARVQUEN_AJUSTES", (carpetaTemporal() + QStringLiteral("/tarvquen.ini")).toUtf8());
    qputenv("TARVQUEN_CARPETA_SALIDA", (carpetaTemporal() + QStringLiteral("/salida")).toUtf8());
    qputenv("TARVQUEN_CARPETA_FISCAL", (carpetaTemporal() + QStringLiteral("/fiscal")).toUtf8());

    sobreServidor(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombreBase()));
    sobreServidor(QStringLiteral("CREATE DATABASE `%1`").arg(nombreBase()));
    if (conEsquema) {
        AbrirConexionEsquema();
        esquema::crearTodo();
    }
    AbrirConexion();
    AbrirConexion2();
    if (conEsquema) {
        QVERIFY(claves_sistema::fijar(claves_sistema::Clave::Mantenimiento, kClaveMantenimiento));
        QVERIFY(claves_sistema::fijar(claves_sistema::Clave::Reinicio, kCodigoReinicio));
        QVERIFY(claves_sistema::fijar(claves_sistema::Clave::Subida, kCodigoSubida));
    }
}

void crearBaseRemota()
{
    sobreServidor(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombreBaseRemota()));
    sobreServidor(QStringLiteral("CREATE DATABASE `%1`").arg(nombreBaseRemota()));
    QFile f(raiz() + QStringLiteral("/scripts/remoto.sql"));
    if (!f.exists())
        return;
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(AbrirConexionRemota());
    const QStringList sentencias = QString::fromUtf8(f.readAll()).split(u';', Qt::SkipEmptyParts);
    for (const QString &s : sentencias)
        if (!s.trimmed().isEmpty())
            EjecutarRemoto(s.trimmed());
    conexiones::cerrar(QString::fromLatin1(conexiones::cnRemota));
}

void terminarBaseDatos()
{
    try {
        sobreServidor(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombreBase()));
        sobreServidor(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombreBaseRemota()));
    } catch (...) {
    }
    conexiones::cerrarTodas();
    QDir(carpetaTemporal()).removeRecursively();
}

void vaciar(const QStringList &tablas)
{
    for (const QString &t : tablas)
        Ejecutar(QStringLiteral("DELETE FROM `%1`").arg(t));
    // what credit notes gave back of the invoices goes with them: a fixture's next invoice of the same
    // number would read as returned
    if ((tablas.contains(QStringLiteral("facturas")) || tablas.contains(QStringLiteral("ventas")))
        && !tablas.contains(QStringLiteral("devoluciones")))
        Ejecutar(QStringLiteral("DELETE FROM devoluciones"));
}

bool guardarInterruptorFiscal(int activar)
{
    const DatosConfiguracion antes = LeerConfiguracion();
    DatosConfiguracion c = antes;
    c.activarFiscal = activar;
    return GuardarParametros(antes, c);
}
}
