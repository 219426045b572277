#include "support/bd_pruebas.h"
#include "core/ajustes.h"
#include "core/cifrado.h"
#include "core/claves_sistema.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/esquema/guardia.h"
#include "core/esquema/registro_esquema.h"
#include "core/sesion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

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

void sobreServidor(const QString &sql, const QVariantList &valores = {})
{
    if (!conexiones::estaAbierta(QString::fromLatin1(conexiones::cnServidor)))
        AbrirConexionServidor();
    EjecutarServidor(sql, valores);
}

}

QString cuentaPrograma() { return QStringLiteral("tq_") + sufijo(); }
QString clavePrograma()
{
    static const QString clave = QString::number(QRandomGenerator::system()->generate64(), 36) + QStringLiteral("Aa1");
    return clave;
}

void usarCuentaDelPrograma()
{
    conexiones::cerrarTodas();
    qputenv("TARVQUEN_USUARIO", cuentaPrograma().toUtf8());
    qputenv("TARVQUEN_CLAVE", clavePrograma().toUtf8());
}

Recordset comoPropietario(const QString &sql, const QVariantList &valores)
{
    if (!conexiones::estaAbierta(QString::fromLatin1(conexiones::cnEsquema)))
        AbrirConexionEsquema();
    return EjecutarEn(QString::fromLatin1(conexiones::cnEsquema), sql, valores);
}

QString tokenDe(const QString &login, const QString &clase)
{
    const QString token = QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0')
        + QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
    const Recordset u =
        comoPropietario(QStringLiteral("SELECT id_usuario FROM usuarios WHERE login = ? ORDER BY id_usuario LIMIT 1"), {login});
    comoPropietario(
        QStringLiteral("INSERT INTO sesiones_programa (token, id_usuario, clase, creada) VALUES (SHA2(?, 256), ?, ?, NOW())"),
        {token, u.eof() ? 0 : u.entero(QStringLiteral("id_usuario")), clase});
    return token;
}

void sesionDe(const QString &nivel)
{
    // a user of that level of the tests' own, made once
    const QString login = QStringLiteral("tq_") + QString(nivel).remove(u' ').toLower();
    if (comoPropietario(QStringLiteral("SELECT 1 FROM usuarios WHERE login = ?"), {login}).eof())
        comoPropietario(QStringLiteral("INSERT INTO usuarios (nombre_usuario, login, clave, nivel, fecha_ingreso, estatus, "
                                       "id_tipo, pfijo, pcobrar, fiscal, sesion, sala) VALUES (?, ?, ?, ?, '2024-01-01', ?, 1, "
                                       "10, 1, 3, 0, 1)"),
                        {login, login, hashClave(QStringLiteral("tq-prueba")), nivel, codigos::estatusUsuario::Activo});
    Sesion &s = sesion();
    s.NivelUsuario = nivel;
    s.Token = tokenDe(login);
}

void actualizarBase()
{
    comoPropietario(QStringLiteral("SELECT 1"));
    guardia::preparar(QString::fromLatin1(conexiones::cnEsquema), nombreBase(), cuentaPrograma());
}

void sesionMantenimiento() { sesion().TokenMantenimiento = tokenDe(QString(), QStringLiteral("mantenimiento")); }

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
    // the server's owner makes the databases; the program works through an account of this process's own,
    // with what the shop's account may do and nothing more
    fijar("TARVQUEN_USUARIO_PROPIETARIO", QStringLiteral("root"));
    fijar("TARVQUEN_CLAVE_PROPIETARIO", QStringLiteral("qpw907")); // the throw-away server's (scripts/bd_servidor.sh)
    // (a test of the data layer itself, with tables of its own, works as the owner)
    qputenv("TARVQUEN_USUARIO",
            conEsquema ? cuentaPrograma().toUtf8() : ajustes::valor(QStringLiteral("usuario_propietario")).toUtf8());
    qputenv("TARVQUEN_CLAVE",
            conEsquema ? clavePrograma().toUtf8() : ajustes::valor(QStringLiteral("clave_propietario")).toUtf8());
    fijar("TARVQUEN_USUARIO_REMOTO", ajustes::valor(QStringLiteral("usuario_propietario")));
    fijar("TARVQUEN_CLAVE_REMOTA", ajustes::valor(QStringLiteral("clave_propietario")));
    qputenv("TARVQUEN_AJUSTES", (carpetaTemporal() + QStringLiteral("/tarvquen.ini")).toUtf8());
    qputenv("TARVQUEN_CARPETA_SALIDA", (carpetaTemporal() + QStringLiteral("/salida")).toUtf8());
    qputenv("TARVQUEN_CARPETA_FISCAL", (carpetaTemporal() + QStringLiteral("/fiscal")).toUtf8());

    sobreServidor(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombreBase()));
    sobreServidor(QStringLiteral("CREATE DATABASE `%1`").arg(nombreBase()));
    for (const char *host : {"localhost", "127.0.0.1"}) {
        sobreServidor(QStringLiteral("DROP USER IF EXISTS `%1`@`%2`").arg(cuentaPrograma(), QLatin1String(host)));
        // the server takes no bound value here: the password is this process's own, letters and digits
        sobreServidor(QStringLiteral("CREATE USER `%1`@`%2` IDENTIFIED BY '%3'")
                          .arg(cuentaPrograma(), QLatin1String(host), clavePrograma()));
    }
    AbrirConexionEsquema();
    if (conEsquema) {
        esquema::crearTodo();
        // as a shop whose owner set his secrets and his users their passwords
        for (const auto &[nombre, valor] : {std::pair{claves_sistema::Clave::Mantenimiento, kClaveMantenimiento},
                                            {claves_sistema::Clave::Reinicio, kCodigoReinicio},
                                            {claves_sistema::Clave::Subida, kCodigoSubida}})
            comoPropietario(QStringLiteral("INSERT INTO claves_sistema (nombre, hash) VALUES (?, ?)"),
                            {claves_sistema::ajuste(nombre), hashClave(valor)});
        comoPropietario(QStringLiteral("UPDATE configuracion SET clavedes = ?"),
                        {hashClave(ajustes::valor(QStringLiteral("clave_descuento")))});
        comoPropietario(QStringLiteral("UPDATE usuarios SET clave_fabrica = 0"));
    }
    if (conEsquema)
        guardia::preparar(QString::fromLatin1(conexiones::cnEsquema), nombreBase(), cuentaPrograma());
    AbrirConexion();
    AbrirConexion2();
}

bool cargarVolcado(const QString &archivo, QString *error)
{
    conexiones::cerrarTodas();
    sobreServidor(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombreBase()));
    sobreServidor(QStringLiteral("CREATE DATABASE `%1`").arg(nombreBase()));
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // the owner's password travels in the client's environment, never on its command line
    entorno.insert(QStringLiteral("MYSQL_PWD"), ajustes::valor(QStringLiteral("clave_propietario")));
    p.setProcessEnvironment(entorno);
    p.setStandardInputFile(raiz() + QStringLiteral("/tests/volcados/") + archivo);
    p.start(QStringLiteral("mariadb"),
            {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=tcp"),
             QStringLiteral("-h") + ajustes::valor(QStringLiteral("servidor")),
             QStringLiteral("-P") + ajustes::valor(QStringLiteral("puerto")),
             QStringLiteral("-u") + ajustes::valor(QStringLiteral("usuario_propietario")), nombreBase()});
    const bool cargado = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!cargado && error)
        *error = QString::fromUtf8(p.readAllStandardError()) + p.errorString();
    return cargado;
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
    // tried again on a fresh connection: a database left behind is the next run's fault to find
    for (int intento = 0; intento < 3; ++intento) {
        try {
            if (intento > 0)
                conexiones::cerrar(QString::fromLatin1(conexiones::cnServidor));
            if (!conexiones::estaAbierta(QString::fromLatin1(conexiones::cnServidor)))
                AbrirConexionServidor();
            // a session still at work in the test's databases (a statement given up on, a reader's
            // thread) would hold the DROP until it ends: it is ended first
            Recordset sesiones =
                EjecutarServidor(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE (DB IN (?, ?) "
                                                "OR USER = ?) AND ID <> CONNECTION_ID()"),
                                 {nombreBase(), nombreBaseRemota(), cuentaPrograma()});
            for (; !sesiones.eof(); sesiones.MoveNext()) {
                try {
                    sobreServidor(QStringLiteral("KILL CONNECTION ?"), {sesiones.entero(QStringLiteral("ID"))});
                } catch (...) {
                    // it ended by itself meanwhile
                }
            }
            sobreServidor(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombreBase()));
            sobreServidor(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombreBaseRemota()));
            for (const char *host : {"localhost", "127.0.0.1"})
                sobreServidor(QStringLiteral("DROP USER IF EXISTS `%1`@`%2`").arg(cuentaPrograma(), QLatin1String(host)));
            break;
        } catch (const std::exception &e) {
            qWarning("terminarBaseDatos: %s", e.what());
            QThread::msleep(500);
        }
    }
    conexiones::cerrarTodas();
    QDir(carpetaTemporal()).removeRecursively();
}

void vaciar(const QStringList &tablas)
{
    for (const QString &t : tablas)
        comoPropietario(QStringLiteral("DELETE FROM `%1`").arg(t));
    // what credit notes gave back of the invoices goes with them: a fixture's next invoice of the same
    // number would read as returned
    if ((tablas.contains(QStringLiteral("facturas")) || tablas.contains(QStringLiteral("ventas")))
        && !tablas.contains(QStringLiteral("devoluciones")))
        comoPropietario(QStringLiteral("DELETE FROM devoluciones"));
    // and so do the fiscal documents left to issue: a later test's printer would be asked about them
    if ((tablas.contains(QStringLiteral("facturas")) || tablas.contains(QStringLiteral("ventas")))
        && !tablas.contains(QStringLiteral("fiscal_pendientes")))
        comoPropietario(QStringLiteral("DELETE FROM fiscal_pendientes"));
    // the sales book's month counters go with its rows, as the reset job empties both
    if (tablas.contains(QStringLiteral("libro_ventas")) && !tablas.contains(QStringLiteral("nu_libro_ventas")))
        comoPropietario(QStringLiteral("DELETE FROM nu_libro_ventas"));
}

bool guardarInterruptorFiscal(int activar)
{
    const DatosConfiguracion antes = LeerConfiguracion();
    DatosConfiguracion c = antes;
    c.activarFiscal = activar;
    return GuardarParametros(antes, c);
}

PlazoRed::PlazoRed(int segundos)
{
    qputenv("TARVQUEN_PLAZO_RED", QByteArray::number(segundos));
    AbrirConexion();
    AbrirConexion2();
}

PlazoRed::~PlazoRed()
{
    qunsetenv("TARVQUEN_PLAZO_RED");
    AbrirConexion();
    AbrirConexion2();
}
}
