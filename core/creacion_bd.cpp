#include "core/creacion_bd.h"
#include "core/ajustes.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/esquema/registro_esquema.h"

#include <QRegularExpression>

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
    // the driver may list several native codes, separated by ';'
    return e.codigo().split(u';').contains(QLatin1String("1049"));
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
        if (t.nombre == QLatin1String("condiciones_compra"))
            AbrirConexion();
        esquema::sembrarTabla(t);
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
