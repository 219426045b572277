#include "core/creacion_bd.h"
#include "core/ajustes.h"
#include "core/cifrado.h"
#include "core/claves_sistema.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/esquema/guardia.h"
#include "core/esquema/registro_esquema.h"
#include "core/inicio/claves_nuevas.h"

#include <QDebug>
#include <algorithm>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cstdio>
#include <optional>

namespace {

const QString kTitulo = QStringLiteral("SISTEMA");

// The database name goes into the statement text (it cannot be bound), so only a plain identifier is
// accepted.
QString nombreBase()
{
    const QString nombre = ajustes::valor(QStringLiteral("base_datos"));
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!valido.match(nombre).hasMatch())
        throw ErrorBD(QStringLiteral("Nombre de base de datos no válido: %1").arg(nombre), QStringLiteral("TQ"));
    return nombre;
}

bool existeBase()
{
    AbrirConexionServidor();
    return !ConsultarEn(QString::fromLatin1(conexiones::cnServidor),
                        QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                        {nombreBase()})
                .eof();
}
}

bool BaseDatosInexistente(const ErrorBD &e)
{
    // the driver may list several native codes, separated by ';'. The program's account is given a
    // database when it is made: one it may not reach (1044) is one not made yet, or made before the
    // account was given it, which creating it again (as the server's owner) mends.
    const QStringList codigos = e.codigo().split(u';');
    return codigos.contains(QLatin1String("1049")) || codigos.contains(QLatin1String("1044"));
}

void EliminarBD()
{
    AbrirConexionServidor();
    EjecutarServidor(QStringLiteral("drop DATABASE `%1`;").arg(nombreBase()));
}

void CrearBD()
{
    AbrirConexionServidor();
    EjecutarServidor(QStringLiteral("CREATE DATABASE `%1`;").arg(nombreBase()));
}

void CrearTablasReportes()
{
    AbrirConexionEsquema();
    for (const esquema::DefinicionTabla &t : esquema::tablasReportes())
        esquema::crearTabla(t);
}

void CrearTablas(const std::function<void(const QString &tabla)> &alCrear)
{
    AbrirConexionEsquema();
    for (const esquema::DefinicionTabla &t : esquema::tablasDatos()) {
        if (alCrear)
            alCrear(t.nombre);
        esquema::crearTabla(t);
        // The main connection is reopened as soon as the purchase look-ups exist, before any seed row.
        // (The program's own account reaches the database once its guard is prepared, at the end.)
        if (t.nombre == QLatin1String("condiciones_compra")) {
            try {
                AbrirConexion();
            } catch (const ErrorBD &e) {
                if (!BaseDatosInexistente(e))
                    throw;
            }
        }
        esquema::sembrarTabla(t);
    }
}

namespace {
// The server owner's password, for this run only: the installation's own (the environment of the one
// who installed) or typed now. Nothing when the owner cancels.
std::optional<QString> clavePropietario()
{
    const QString dada = ajustes::valor(QStringLiteral("clave_propietario"));
    if (!dada.isEmpty())
        return dada;
    bool cancelado = false;
    const QString clave =
        dialogos::entrada(QStringLiteral("Contraseña del dueño del servidor de base de datos (%1), la que guardó la instalación:")
                              .arg(ajustes::valor(QStringLiteral("usuario_propietario"))),
                          kTitulo, {}, &cancelado, true);
    if (cancelado || clave.isEmpty())
        return std::nullopt;
    return clave;
}

// What the owner chooses for a new database: the administrator's password and the maintenance secrets.
// Nothing when any is cancelled.
struct ClavesNuevas {
    QString administrador;
    QVector<QPair<claves_sistema::Clave, QString>> secretos;
};
std::optional<ClavesNuevas> pedirClavesNuevas()
{
    const QString titulo = QStringLiteral("Claves de la base de datos nueva");
    ClavesNuevas c;
    const std::optional<QString> admin =
        claves_nuevas::propia(titulo,
                              QStringLiteral("Escriba la contraseña del administrador (usuario admin) y después la clave de "
                                             "mantenimiento y los códigos de acceso: los que trae el sistema no abren nada."));
    if (!admin)
        return std::nullopt;
    c.administrador = *admin;
    for (const claves_sistema::Clave k :
         {claves_sistema::Clave::Mantenimiento, claves_sistema::Clave::Reinicio, claves_sistema::Clave::Subida}) {
        const std::optional<QString> v = claves_nuevas::secreto(k, titulo);
        if (!v)
            return std::nullopt;
        c.secretos.append({k, *v});
    }
    return c;
}

// The owner's choices stored, through the owner's connection.
void guardarClavesNuevas(const ClavesNuevas &c)
{
    const QString con = QString::fromLatin1(conexiones::cnEsquema);
    EjecutarEn(con, QStringLiteral("UPDATE usuarios SET clave = ?, clave_fabrica = 0 WHERE login = 'admin'"),
               {hashClave(c.administrador)});
    for (const auto &[k, v] : c.secretos)
        EjecutarEn(
            con,
            QStringLiteral("INSERT INTO claves_sistema (nombre, hash) VALUES (?, ?) ON DUPLICATE KEY UPDATE hash = VALUES(hash)"),
            {claves_sistema::ajuste(k), hashClave(v)});
}
} // namespace

namespace {
// The users of a database made before shipped passwords were told apart whose password is still one the
// system ships: the rule of a new shop's seeds, that such a password opens nothing until its user chooses
// his own. A password chosen since cannot be a shipped one, so each upgrade may look again.
qint64 marcarClavesDeFabrica(const QString &con)
{
    const QStringList fabrica = ajustes::clavesDeFabrica();
    qint64 marcados = 0;
    for (Recordset r = ConsultarEn(con, QStringLiteral("SELECT id_usuario, clave FROM usuarios WHERE clave_fabrica = 0"));
         !r.eof(); r.MoveNext()) {
        const QString hash = r.texto(QStringLiteral("clave"));
        if (std::any_of(fabrica.cbegin(), fabrica.cend(), [&](const QString &c) { return verificarClave(c, hash); }))
            marcados +=
                EjecutarEn(con, QStringLiteral("UPDATE usuarios SET clave_fabrica = 1 WHERE id_usuario = ? AND clave = ?"),
                           {r.valor(QStringLiteral("id_usuario")), hash})
                    .filasAfectadas();
    }
    return marcados;
}
} // namespace

void ActualizarBD()
{
    AbrirConexionEsquema();
    const QString con = QString::fromLatin1(conexiones::cnEsquema);
    // keys, columns and tables added since the database was made, and what an older reset job left
    const QStringList agregados = esquema::completarIndices(con);
    if (!agregados.isEmpty())
        qInfo().noquote() << "Agregados:" << agregados.join(QStringLiteral(", "));
    const qint64 deFabrica = marcarClavesDeFabrica(con);
    if (deFabrica > 0)
        qInfo().noquote() << "Usuarios con una contraseña de fábrica, que deben cambiarla:" << deFabrica;
    const qint64 enlazadasFilas = esquema::enlazarFilasAnteriores(con);
    if (enlazadasFilas > 0)
        qInfo().noquote() << "Filas de documentos anteriores enlazadas a su documento:" << enlazadasFilas;
    const qint64 valorados = esquema::valorarPagosAnteriores(con);
    if (valorados > 0)
        qInfo().noquote() << "Pagos en divisas anteriores valorados a la tasa de su día:" << valorados;
    const qint64 enlazadas = esquema::enlazarDevoluciones(con);
    if (enlazadas > 0)
        qInfo().noquote() << "Devoluciones enlazadas a su factura:" << enlazadas;
    const QStringList restos = esquema::terminarCambiosInterrumpidos(con);
    if (!restos.isEmpty())
        qInfo().noquote() << "Tablas de un reinicio interrumpido eliminadas:" << restos.join(QStringLiteral(", "));
    guardia::preparar(con, nombreBase(), ajustes::valor(QStringLiteral("usuario")));
}

namespace {
// The program's own account on this server, made once with a password at random that only the settings
// file (its owner's alone) keeps. An installation made before, whose till connected as the owner, gets it
// too. A name that is not a plain identifier is refused: it goes into the statement text.
void asegurarCuentaDelPrograma()
{
    QString usuario = ajustes::valor(QStringLiteral("usuario"));
    if (usuario == ajustes::valor(QStringLiteral("usuario_propietario"))) {
        usuario = ajustes::predeterminado(QStringLiteral("usuario"));
        ajustes::asignar(QStringLiteral("usuario"), usuario);
    }
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,32}$"));
    if (!valido.match(usuario).hasMatch())
        throw ErrorBD(QStringLiteral("Nombre de la cuenta del programa no válido: %1").arg(usuario), QStringLiteral("TQ"));
    AbrirConexionServidor();
    const QString con = QString::fromLatin1(conexiones::cnServidor);
    const bool existe =
        EjecutarEn(
            con,
            QStringLiteral("SELECT COUNT(*) AS n FROM mysql.global_priv WHERE User = ? AND Host IN ('localhost', '127.0.0.1')"),
            {usuario})
            .entero(QStringLiteral("n"))
        == 2;
    if (existe && !ajustes::valor(QStringLiteral("clave")).isEmpty())
        return;
    // letters and digits of our own: the server takes no bound value in CREATE USER
    static const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString clave;
    for (int i = 0; i < 32; ++i)
        clave += letras.at(int(QRandomGenerator::system()->bounded(letras.size())));
    for (const char *host : {"localhost", "127.0.0.1"}) {
        EjecutarEn(
            con,
            QStringLiteral("CREATE USER IF NOT EXISTS `%1`@`%2` IDENTIFIED BY '%3'").arg(usuario, QLatin1String(host), clave));
        EjecutarEn(con, QStringLiteral("ALTER USER `%1`@`%2` IDENTIFIED BY '%3'").arg(usuario, QLatin1String(host), clave));
    }
    ajustes::asignar(QStringLiteral("clave"), clave);
}
} // namespace

int ActualizarDesdeInstalacion()
{
    try {
        asegurarCuentaDelPrograma();
        ActualizarBD();
        std::fprintf(stdout, "Base de datos %s actualizada.\n", qPrintable(nombreBase()));
        return 0;
    } catch (const ErrorBD &e) {
        if (e.codigo().split(u';').contains(QLatin1String("1049"))) {
            std::fprintf(stdout, "La base de datos %s no existe aún: el programa la crea en su primer ingreso.\n",
                         qPrintable(nombreBase()));
            return 3;
        }
        std::fprintf(stderr, "No se pudo actualizar la base de datos: %s\n", qPrintable(e.mensaje()));
        return 1;
    }
}

void PedirCreacionBD()
{
    if (!dialogos::pregunta(QStringLiteral("Este Usuario Requiere crear las credenciales para los reportes desea hacerlo? "),
                            QStringLiteral("Confirmar Requerimiento"), dialogos::Icono::Pregunta))
        return;
    bool cancelado = false;
    const QString codigo =
        dialogos::entrada(QStringLiteral("INGRESE LA CLAVE"), QStringLiteral("CONFIRMACION"), QString(), &cancelado);
    if (cancelado || codigo.isEmpty())
        return;
    const bool crear = codigo == ajustes::valor(QStringLiteral("codigo_creacion"));
    const bool recrear = !crear && codigo == ajustes::valor(QStringLiteral("codigo_recreacion"));
    if (!crear && !recrear)
        return;
    // only the server's owner makes a database: its password serves this run and is forgotten after it
    const std::optional<QString> propietario = clavePropietario();
    if (!propietario)
        return;
    ajustes::fijarPorAhora(QStringLiteral("clave_propietario"), *propietario);
    const auto olvidar = qScopeGuard([] {
        conexiones::cerrar(QString::fromLatin1(conexiones::cnServidor));
        conexiones::cerrar(QString::fromLatin1(conexiones::cnEsquema));
        ajustes::fijarPorAhora(QStringLiteral("clave_propietario"), QString());
    });
    try {
        AbrirConexionServidor();
    } catch (const ErrorBD &) {
        dialogos::mensaje(ExplicarExcepcion(std::current_exception(), QStringLiteral("creación de la base de datos")), kTitulo,
                          dialogos::Icono::Error);
        return;
    }
    std::optional<ClavesNuevas> claves;
    if (crear) {
        claves = pedirClavesNuevas();
        if (!claves)
            return;
    }
    try {
        {
            // a few seconds of statements: the user sees which step is under way
            const int tablas = int(esquema::tablasDatos().size());
            dialogos::Progreso progreso(QStringLiteral("Creando la base de datos"), crear ? tablas + 2 : 2);
            if (crear) {
                // An existing database is used as it is: after a drop and re-create it is empty and gets
                // its tables; one that already has them refuses the first CREATE TABLE.
                progreso.paso(QStringLiteral("Creando la base de datos..."));
                if (!existeBase())
                    CrearBD();
                progreso.paso(QStringLiteral("Creando las tablas de los reportes..."));
                CrearTablasReportes();
                int n = 0;
                CrearTablas([&](const QString &tabla) {
                    progreso.paso(QStringLiteral("Creando la tabla %1 (%2 de %3)...").arg(tabla).arg(++n).arg(tablas));
                });
                guardarClavesNuevas(*claves);
                ActualizarBD();
                AbrirConexion();
            } else {
                progreso.paso(QStringLiteral("Eliminando la base de datos..."));
                EliminarBD();
                progreso.paso(QStringLiteral("Creando la base de datos..."));
                CrearBD();
            }
        }
        dialogos::mensaje(QStringLiteral("La BD ha sido creada con exito"), kTitulo, dialogos::Icono::Informacion);
        AbrirConexion2();
    } catch (const ErrorBD &) {
        dialogos::mensaje(ExplicarExcepcion(std::current_exception(), QStringLiteral("creación de la base de datos")), kTitulo,
                          dialogos::Icono::Error);
    }
}
