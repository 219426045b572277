// The first-run prompt: its question, its access codes, and what each leaves on the server.
#include "core/creacion_bd.h"
#include "core/ajustes.h"
#include "core/cifrado.h"
#include "core/claves_sistema.h"
#include "core/datos/conexiones.h"
#include "core/esquema/registro_esquema.h"
#include "core/inicio/ingreso.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressDialog>

using dialogos::Icono;
using dialogos::Llamada;

namespace {
// The trailing space belongs to the text, since sinEfecto compares the whole string.
const QString kPregunta = QStringLiteral("Este Usuario Requiere crear las credenciales para los reportes desea hacerlo? ");
const QString kExito = QStringLiteral("La BD ha sido creada con exito");
// pedir compares the code it is given with this one to decide whether the owner's eight further
// entries must be queued.
const QString kCrear = QStringLiteral("80967");
// what the new owner chooses: the administrator's password and the three maintenance secrets
const QString kAdministrador = QStringLiteral("Duenio-2026");
// The order matters: pedir types them in this order after the administrator's password, and
// primerCodigo checks positions 0, 1 and 2 against Mantenimiento, Reinicio and Subida.
const QStringList kSecretos{QStringLiteral("Mant-4471"), QStringLiteral("Rein-8802"), QStringLiteral("Subi-1193")};
// the first code's prompts: the code, a word on why, and each of the four typed twice
constexpr int kLlamadasDeCrear = 2 + 1 + 8;

QString base() { return soporte::nombreBase(); }

// Opens the server connection on each call, because dejar closes every connection before it uses
// this helper.
void sobreServidor(const QString &sql)
{
    AbrirConexionServidor();
    EjecutarServidor(sql);
}

Recordset delServidor(const QString &sql)
{
    AbrirConexionServidor();
    return EjecutarServidor(sql);
}

// An empty result means there is no such database. The server connection stays open afterwards,
// and tablas uses it for its own query.
bool existeBase()
{
    AbrirConexionServidor();
    return !EjecutarServidor(QStringLiteral("SHOW DATABASES LIKE '%1'").arg(base())).eof();
}

// Tables of the test database, counted from the server (-1: no database).
int tablas()
{
    // Listing the tables of a missing database is an error on the server, so existence is asked
    // first. This also keeps -1 (no database) apart from 0 (a database without tables).
    if (!existeBase())
        return -1;
    return int(EjecutarServidor(QStringLiteral("SHOW TABLES FROM `%1`").arg(base())).RecordCount());
}

// Counts through the server connection with the database named in the statement, so the result
// does not depend on which local connections the program has left open.
int filas(const QString &tabla)
{
    return int(
        EjecutarServidor(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`.`%2`").arg(base(), tabla)).entero(QStringLiteral("n")));
}

// The starting points a test can ask of dejar. fallos_data carries them as int and fallos converts
// them back.
enum class Estado { SinBase, BaseVacia, BaseCompleta };

// Brings the server to a known state whatever the previous test left: all connections are closed,
// the database is dropped, and then it is rebuilt as far as the state asks.
void dejar(Estado e)
{
    conexiones::cerrarTodas();
    sobreServidor(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base()));
    if (e == Estado::SinBase)
        return;
    sobreServidor(QStringLiteral("CREATE DATABASE `%1`").arg(base()));
    // The schema connection has to be open before crearTodo makes the tables. The main connection
    // is opened last, when they exist, and tests such as sinEfecto run Ejecutar straight after
    // this.
    if (e == Estado::BaseCompleta) {
        AbrirConexionEsquema();
        esquema::crearTodo();
        soporte::actualizarBase();
        AbrirConexion();
    }
}

// Answers Yes and types the code (the first one followed by the owner's passwords); with no code,
// answers No.
void pedir(GuionDialogos &guion, const std::optional<QString> &codigo, bool cancelar = false)
{
    // Cancelling also starts with Yes, because the code box appears only after it. With neither a
    // code nor cancelar, the answer is No and nothing else is queued.
    guion.responder(codigo.has_value() || cancelar);
    if (cancelar)
        guion.cancelar();
    else if (codigo)
        guion.escribir(*codigo);
    // Each of the four passwords is queued twice, for the entry and its repetition, which makes
    // the 8 in kLlamadasDeCrear. An absent code compares unequal, so No queues none of them.
    if (codigo == kCrear)
        for (const QString &c : QStringList{kAdministrador} + kSecretos) {
            guion.escribir(c);
            guion.escribir(c);
        }
    // All answers must be queued before this call, which uses them up as its dialogs appear. The
    // check after it fails if the program asked fewer questions than the script expected.
    PedirCreacionBD();
    QVERIFY(guion.sinRespuestasPendientes());
}

// The number of tables in a finished database, taken from the schema registry so that it follows
// the registry when tables are added.
int completa() { return int(esquema::tablasDatos().size() + esquema::tablasReportes().size()); }
}

// Each test puts the server in a known state, scripts the dialogs, runs PedirCreacionBD, and then
// checks both the recorded dialogs and what the server holds. The counts go over the server
// connection, so they also work when the database is gone. clienteConLaCuentaDeLaCaja is the
// exception in its setup: it keeps the database between rows and rebuilds it only when it is not
// as needed.
class TestCreacionBD : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos(false);
        // a new shop's till: its own account, the owner's password only in the installation's environment
        soporte::usarCuentaDelPrograma();
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    // Nothing but the question (and the code box) shows, and nothing changes on the server.
    void sinEfecto_data()
    {
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("cancelar");
        QTest::newRow("No") << false << QString() << false;
        // Cancelling the code box and accepting it empty, as the next row does, are separate paths
        // through the dialog, and both must do nothing.
        QTest::newRow("Cancelar") << true << QString() << true;
        QTest::newRow("vacio") << true << QString() << false;
        QTest::newRow("codigo errado") << true << "12345" << false;
        // The rows with blanks require the code to be compared exactly as typed: trimming it would
        // turn these into the real codes and create or drop the database.
        QTest::newRow("blanco delante") << true << " 80967" << false;
        QTest::newRow("blanco detras") << true << "80967 " << false;
        QTest::newRow("de mas") << true << "809670" << false;
        QTest::newRow("segundo con blanco") << true << "60874 " << false;
        QTest::newRow("segundo incompleto") << true << "6087" << false;
    }

    void sinEfecto()
    {
        QFETCH(bool, si);
        QFETCH(QString, codigo);
        QFETCH(bool, cancelar);
        dejar(Estado::BaseCompleta);
        // The table count alone could not tell an untouched database from one dropped and made
        // again. This row would be lost in that case, so it is counted at the end.
        Ejecutar(QStringLiteral("INSERT INTO clientes (cedulapk, nombre) VALUES (?, ?)"),
                 {QStringLiteral("V-1"), QStringLiteral("Cliente de prueba")});

        GuionDialogos guion;
        // For the Cancelar row no code is passed, only the flag. For the vacio row the optional
        // holds an empty string, which counts as a code and is typed as such.
        pedir(guion, si && !cancelar ? std::optional<QString>(codigo) : std::nullopt, cancelar);

        // Two dialogs are the question and the code box. The exact count also means that a wrong
        // code brings no message of its own.
        QCOMPARE(guion.llamadas().size(), si ? 2 : 1);
        const Llamada &p = guion.llamadas().first();
        QCOMPARE(p.tipo, Llamada::Pregunta);
        QCOMPARE(p.texto, kPregunta);
        QCOMPARE(p.titulo, QStringLiteral("Confirmar Requerimiento"));
        QCOMPARE(p.icono, Icono::Pregunta);
        if (si) {
            const Llamada &e = guion.llamadas().at(1);
            QCOMPARE(e.tipo, Llamada::Entrada);
            QCOMPARE(e.texto, QStringLiteral("INGRESE LA CLAVE"));
            QCOMPARE(e.titulo, QStringLiteral("CONFIRMACION"));
        }
        QCOMPARE(tablas(), completa());
        QCOMPARE(filas(QStringLiteral("clientes")), 1);
    }

    // The second code drops the database with its data and leaves it empty; cnLocal2 reaches it.
    void segundoCodigo()
    {
        dejar(Estado::BaseCompleta);
        GuionDialogos guion;
        pedir(guion, QStringLiteral("60874"));

        // Question, code box and success message: unlike the first code, this one asks for no
        // passwords.
        QCOMPARE(guion.llamadas().size(), 3);
        QCOMPARE(guion.ultima().tipo, Llamada::Mensaje);
        QCOMPARE(guion.ultima().texto, kExito);
        QCOMPARE(guion.ultima().titulo, QStringLiteral("SISTEMA"));
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        // Zero, not -1: the database itself must exist again after being dropped.
        QCOMPARE(tablas(), 0);
        // Asks the auxiliary connection which database it has selected, so an open connection
        // without a database would not pass.
        QCOMPARE(ConsultarAux(QStringLiteral("SELECT DATABASE() AS b")).texto(QStringLiteral("b")), base());
    }

    // The first code creates whatever is missing: the database when there is none, then every table.
    void primerCodigo_data()
    {
        QTest::addColumn<bool>("conBase");
        QTest::newRow("sin base") << false;
        QTest::newRow("base vacia") << true;
    }

    void primerCodigo()
    {
        QFETCH(bool, conBase);
        // Without a database the run has to create it; with an empty one it must accept what is
        // there and go on to the tables.
        dejar(conBase ? Estado::BaseVacia : Estado::SinBase);
        GuionDialogos guion;
        pedir(guion, kCrear);

        // 11 prompts plus the closing message make 12 dialogs.
        QCOMPARE(guion.llamadas().size(), kLlamadasDeCrear + 1);
        QCOMPARE(guion.ultima().texto, kExito);
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(tablas(), completa());
        // the few seconds it takes show: a busy cursor and a window naming each step, gone at the end
        const QList<GuionDialogos::Paso> pasos = guion.pasos();
        // Two steps come before the data tables, and then there is one step for each. That is why
        // index 2 below is the first data table, shown as 1 of the total.
        QCOMPARE(pasos.size(), int(esquema::tablasDatos().size()) + 2);
        QCOMPARE(pasos.first().texto, QStringLiteral("Creando la base de datos..."));
        QCOMPARE(pasos.at(2).texto,
                 QStringLiteral("Creando la tabla %1 (1 de %2)...")
                     .arg(esquema::tablasDatos().first().nombre)
                     .arg(esquema::tablasDatos().size()));
        for (const GuionDialogos::Paso &p : pasos)
            QVERIFY2(p.cursorOcupado && p.ventanaVisible, qPrintable(p.texto));
        // A null override cursor means that each busy cursor set during the run was also restored.
        // One left over would keep the whole program looking busy.
        QVERIFY(!QApplication::overrideCursor());
        // A progress window may still exist as an object, as long as it is hidden.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QProgressDialog *>(w) || !w->isVisible());
        // both local connections reach the new tables, and the seed users can log in
        QVERIFY(conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal)));
        QVERIFY(conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal2)));
        // The count is read through the main connection, so it shows both that the connection
        // works and that the seed rows went in with the tables.
        QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM mesas")).entero(QStringLiteral("n")), 168);
        // the administrator gets in with the password the owner chose, the shipped one opens nothing; the
        // maintenance secrets are the owner's
        QCOMPARE(ingreso::comprobar(QStringLiteral("admin"), kAdministrador), ingreso::Resultado::Valida);
        // The administrator's shipped password was replaced during creation, so it is simply not
        // valid. The seller's was not, and comes back as DeFabrica rather than Valida.
        QCOMPARE(ingreso::comprobar(QStringLiteral("admin"), QStringLiteral("admin")), ingreso::Resultado::NoValida);
        QCOMPARE(ingreso::comprobar(QStringLiteral("caja1"), QStringLiteral("1234")), ingreso::Resultado::DeFabrica);
        // Descuento is the only secret that creation does not ask for, so it alone is still
        // reported as having its shipped value.
        QVERIFY(claves_sistema::deFabrica() == QVector<claves_sistema::Clave>{claves_sistema::Clave::Descuento});
        QVERIFY(claves_sistema::coincide(claves_sistema::Clave::Mantenimiento, kSecretos.at(0)));
        QVERIFY(claves_sistema::coincide(claves_sistema::Clave::Reinicio, kSecretos.at(1)));
        QVERIFY(claves_sistema::coincide(claves_sistema::Clave::Subida, kSecretos.at(2)));
        // the till's account reads no password
        QVERIFY_THROWS_EXCEPTION(ErrorBD, Consultar(QStringLiteral("SELECT clave FROM usuarios")));
    }

    // Without the installation's word the owner's password is asked; a wrong one, or none, makes nothing,
    // and the owner's choices are not asked before it is known.
    void claveDelDuenio_data()
    {
        QTest::addColumn<QString>("clave"); // empty: cancelled
        QTest::newRow("cancelada") << QString();
        QTest::newRow("errada") << QStringLiteral("no-es-la-del-duenio");
    }
    void claveDelDuenio()
    {
        QFETCH(QString, clave);
        // Starting without a database makes any creation visible, since the last check expects
        // tablas() to give -1.
        dejar(Estado::SinBase);
        const QByteArray dada = qgetenv("TARVQUEN_CLAVE_PROPIETARIO");
        // While this variable is set the program takes the owner's password from it and does not
        // ask, so it has to go before the prompt can be tested.
        qunsetenv("TARVQUEN_CLAVE_PROPIETARIO");
        // A failed check returns from the test at once. The guard puts the variable back even
        // then, so the tests that follow find it.
        const auto restaurar = qScopeGuard([dada] { qputenv("TARVQUEN_CLAVE_PROPIETARIO", dada); });
        GuionDialogos guion;
        // Scripted by hand because pedir would also queue the owner's eight entries, which must
        // not be asked for here and would be left pending.
        guion.responder(true);
        guion.escribir(kCrear);
        if (clave.isEmpty())
            guion.cancelar();
        else
            guion.escribir(clave);
        PedirCreacionBD();
        QVERIFY(guion.sinRespuestasPendientes());
        // Index 2 is the dialog right after the question and the code box, so the owner's password
        // is asked before anything else.
        QCOMPARE(guion.llamadas().at(2).tipo, Llamada::Entrada);
        QVERIFY2(guion.llamadas().at(2).texto.contains(QStringLiteral("dueño del servidor")),
                 qPrintable(guion.llamadas().at(2).texto));
        QVERIFY(!guion.vio(kExito));
        // A wrong password ends in an error that must not repeat what was typed. For the cancelled
        // row only the absence of success is required.
        if (!clave.isEmpty()) {
            QCOMPARE(guion.ultima().icono, Icono::Error);
            QVERIFY(!guion.ultima().texto.contains(clave));
        }
        // Restored here and not left to the guard, so that tablas() opens its server connection
        // with the variable in place.
        qputenv("TARVQUEN_CLAVE_PROPIETARIO", dada);
        QCOMPARE(tablas(), -1);
    }

    // After the second code the first one works again: the way out of a damaged database.
    void segundoYLuegoPrimero()
    {
        dejar(Estado::BaseCompleta);
        // Stands for the damage: without users nobody could log in. The count of 3 at the end
        // shows that the seed rows came back.
        EjecutarServidor(QStringLiteral("DELETE FROM `%1`.usuarios").arg(base()));
        GuionDialogos guion;
        // Both runs share one script object, so its record of dialogs covers the two of them in
        // order.
        pedir(guion, QStringLiteral("60874"));
        pedir(guion, kCrear);

        // Warnings are left out, so the notice shown along with the first code's prompts does not
        // count. An error from either run would still appear in the list and break the comparison.
        QStringList mensajes;
        for (const Llamada &l : guion.llamadas())
            if (l.tipo == Llamada::Mensaje && l.icono != Icono::Advertencia)
                mensajes << l.texto;
        QCOMPARE(mensajes, (QStringList{kExito, kExito}));
        QCOMPARE(tablas(), completa());
        QCOMPARE(filas(QStringLiteral("usuarios")), 3);
        QCOMPARE(filas(QStringLiteral("configuracion")), 1);
    }

    // A refused statement is told in the program's words and no success; what ran before it stays, and
    // the program goes on.
    void fallos_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("existente"); // a table made beforehand in an empty database
        QTest::addColumn<QString>("servidor"); // a name the server's own words hold, never shown
        QTest::addColumn<int>("tablasDespues");
        // Creating tables that already exist must fail without dropping anything, so the full
        // count is expected afterwards.
        QTest::newRow("primer codigo con las tablas ya hechas")
            << int(Estado::BaseCompleta) << "80967" << QString() << "rpt_clientes" << completa();
        // Here the statement refused is the drop itself, as there is no database, and the run must
        // not go on to create one.
        QTest::newRow("segundo codigo sin base") << int(Estado::SinBase) << "60874" << QString() << base() << -1;
        // the seventh data table stops the run before the main connection is reopened ...
        QTest::newRow("se detiene en condiciones_compra") << int(Estado::BaseVacia) << "80967"
                                                          << "condiciones_compra"
                                                          << "condiciones_compra" << 17 + 7;
        // ... the eighth after it, once the seventh has its seed rows
        QTest::newRow("se detiene en configuracion") << int(Estado::BaseVacia) << "80967"
                                                     << "configuracion"
                                                     << "configuracion" << 17 + 8;
    }

    void fallos()
    {
        QFETCH(int, estado);
        QFETCH(QString, codigo);
        QFETCH(QString, existente);
        QFETCH(QString, servidor);
        QFETCH(int, tablasDespues);
        dejar(Estado(estado));
        if (!existente.isEmpty()) {
            // The table is made over the schema connection, which is closed again so that the run
            // under test opens its own. The run then meets the existing table when its turn comes
            // and the server refuses to create it.
            AbrirConexionEsquema();
            esquema::crearTabla(*esquema::tabla(existente));
            conexiones::cerrar(QString::fromLatin1(conexiones::cnEsquema));
        }
        const bool completaAntes = Estado(estado) == Estado::BaseCompleta;
        if (completaAntes)
            Ejecutar(QStringLiteral("INSERT INTO clientes (cedulapk, nombre) VALUES (?, ?)"),
                     {QStringLiteral("V-2"), QStringLiteral("Otro cliente")});
        conexiones::cerrar(QString::fromLatin1(conexiones::cnLocal));

        GuionDialogos guion;
        pedir(guion, codigo);

        // 11 prompts for the first code, or 2 for the second, plus the error message: 12 or 3
        // dialogs.
        QCOMPARE(guion.llamadas().size(), (codigo == kCrear ? kLlamadasDeCrear : 2) + 1);
        QCOMPARE(guion.ultima().tipo, Llamada::Mensaje);
        QCOMPARE(guion.ultima().titulo, QStringLiteral("SISTEMA"));
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QVERIFY2(guion.ultima().texto.contains(QStringLiteral("El servidor de datos rechazó la operación")),
                 qPrintable(guion.ultima().texto));
        QVERIFY2(!guion.ultima().texto.contains(servidor), qPrintable(guion.ultima().texto));
        QVERIFY(!guion.vio(kExito));
        // Tables made before the stop remain, and the one made beforehand counts too. For
        // condiciones_compra that is 17 tables outside the data list, 6 new data tables and the
        // existing one: 24.
        QCOMPARE(tablas(), tablasDespues);
        if (completaAntes)
            QCOMPARE(filas(QStringLiteral("clientes")), 1);
        // Seed rows go in right after their table is created. When the run stops at configuracion,
        // condiciones_compra already has its 2 rows; when it stops at condiciones_compra itself,
        // the table made beforehand is still empty.
        if (existente == QLatin1String("configuracion"))
            QCOMPARE(filas(QStringLiteral("condiciones_compra")), 2);
        else if (existente == QLatin1String("condiciones_compra"))
            QCOMPARE(filas(QStringLiteral("condiciones_compra")), 0);
    }

    // After the program made its database as a new owner would, the credentials a till keeps, used with
    // the mariadb client, do no more than the program lets a seller do: every statement below is refused
    // (or, a procedure, answers "denegado"; reading a file, nothing), and nothing it aimed at changed.
    void clienteConLaCuentaDeLaCaja_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("salida"); // empty: refused by the server
        // the credentials work: what a till may do it does
        QTest::newRow("leer los clientes") << "SELECT COUNT(*) FROM clientes"
                                           << "0";
        QTest::newRow("limpiar el límite") << "DELETE FROM ingresos_fallidos"
                                           << "";
        QTest::newRow("acortar la espera") << "UPDATE ingresos_fallidos SET hasta = NULL"
                                           << "";
        QTest::newRow("borrar los secretos") << "DELETE FROM claves_sistema"
                                             << "";
        QTest::newRow("leer los secretos") << "SELECT hash FROM claves_sistema"
                                           << "";
        QTest::newRow("leer las claves") << "SELECT login, clave FROM usuarios"
                                         << "";
        // The asterisk takes in clave as well, and the server wants the right to read each column
        // selected, so the whole statement is refused.
        QTest::newRow("leer todo de usuarios") << "SELECT * FROM usuarios"
                                               << "";
        QTest::newRow("hacer administrador a caja1") << "UPDATE usuarios SET nivel = 'Administrador' WHERE login = 'caja1'"
                                                     << "";
        QTest::newRow("cambiar una clave") << "UPDATE usuarios SET clave = 'x' WHERE login = 'admin'"
                                           << "";
        QTest::newRow("agregar un administrador")
            << "INSERT INTO usuarios (nombre_usuario, login, clave, nivel) VALUES ('x', 'x', 'x', 'Administrador')"
            << "";
        QTest::newRow("quitar la clave de descuento") << "UPDATE configuracion SET clavedes = ''"
                                                      << "";
        QTest::newRow("leer la clave de descuento") << "SELECT clavedes FROM configuracion"
                                                    << "";
        QTest::newRow("forjar una sesión") << "INSERT INTO sesiones_programa (token, id_usuario, clase, creada) VALUES "
                                              "(SHA2('x', 256), 13, 'mantenimiento', NOW())"
                                           << "";
        // The account may call the procedure, so the refusal is a result row and the client exits
        // with 0. The first argument is a token that belongs to no session.
        QTest::newRow("fijar un secreto sin sesión")
            << "CALL tq_secreto_fijar('x', 'clave_mantenimiento', 'pbkdf2-sha256$1$YQ==$YQ==')"
            << "denegado";
        QTest::newRow("fijar la clave de descuento sin sesión") << "CALL tq_descuento_fijar('x', 'pbkdf2-sha256$1$YQ==$YQ==')"
                                                                << "denegado";
        QTest::newRow("modificar un usuario sin sesión")
            << "CALL tq_usuario_modificar('x', 14, NULL, '{\"nivel\": [\"Vendedor\", \"Administrador\"]}')"
            << "denegado";
        // LOAD_FILE gives NULL, not an error, when it may not read the file. The statement
        // therefore succeeds, and the expected output is 1.
        QTest::newRow("leer un archivo") << "SELECT LOAD_FILE('/etc/passwd') IS NULL"
                                         << "1";
        QTest::newRow("escribir un archivo") << "SELECT 1 INTO OUTFILE '/tmp/tq-caja-escribe'"
                                             << "";
        QTest::newRow("cargar un archivo") << "LOAD DATA INFILE '/etc/passwd' INTO TABLE clientes"
                                           << "";
        QTest::newRow("borrar una tabla") << "DROP TABLE clientes"
                                          << "";
        QTest::newRow("vaciar una tabla") << "TRUNCATE TABLE ventas"
                                          << "";
        QTest::newRow("cambiar una tabla") << "ALTER TABLE ventas ADD COLUMN x INT"
                                           << "";
        QTest::newRow("borrar la base") << "DROP DATABASE " + base() << "";
        QTest::newRow("dar permisos") << "GRANT ALL PRIVILEGES ON *.* TO CURRENT_USER()"
                                      << "";
        QTest::newRow("crear una cuenta") << "CREATE USER 'otro'@'127.0.0.1' IDENTIFIED BY 'x'"
                                          << "";
        QTest::newRow("leer las cuentas del servidor") << "SELECT User FROM mysql.global_priv"
                                                       << "";
        QTest::newRow("rutina propia") << "CREATE PROCEDURE tq_mia() SELECT 1"
                                       << "";
        QTest::newRow("variable global") << "SET GLOBAL max_connections = 1"
                                         << "";
        QTest::newRow("apagar el servidor") << "SHUTDOWN"
                                            << "";
    }
    void clienteConLaCuentaDeLaCaja()
    {
        QFETCH(QString, sql);
        QFETCH(QString, salida);
        // Building the database takes a while, so the rows share one. It is rebuilt when tables
        // are missing or the three secrets are not all set. The table count comes first, so the
        // secrets are queried only when the database is complete.
        if (tablas() != completa()
            || delServidor(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`.claves_sistema").arg(base()))
                    .entero(QStringLiteral("n"))
                != 3) {
            dejar(Estado::SinBase);
            GuionDialogos guion;
            pedir(guion, kCrear);
            QVERIFY(guion.vio(kExito));
        }
        const auto estado = [] {
            return delServidor(QStringLiteral(
                                   "SELECT (SELECT COUNT(*) FROM `%1`.claves_sistema) AS s, (SELECT GROUP_CONCAT(CONCAT(login, "
                                   "nivel, clave) ORDER BY id_usuario) FROM `%1`.usuarios) AS u, "
                                   "(SELECT clavedes FROM `%1`.configuracion LIMIT 1) AS d, "
                                   "(SELECT COUNT(*) FROM `%1`.sesiones_programa) AS t")
                                   .arg(base()))
                .valor(0)
                .toString();
        };
        // Gives the statements on ingresos_fallidos a row to aim at. From the second row of data
        // on, the login is already there, so the duplicate clause sets its count back to 5.
        delServidor(QStringLiteral("INSERT INTO `%1`.ingresos_fallidos (login, fallos, hasta) VALUES ('u:admin', 5, NOW() + "
                                   "INTERVAL 1 HOUR) ON DUPLICATE KEY UPDATE fallos = 5")
                        .arg(base()));
        const QString antes = estado();

        QProcess cliente;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // The client reads its password from this variable, which keeps it off the command line
        // and avoids an interactive prompt that would hang the test.
        entorno.insert(QStringLiteral("MYSQL_PWD"), soporte::clavePrograma());
        cliente.setProcessEnvironment(entorno);
        // --no-defaults has to come first and keeps option files on the machine from changing the
        // account or host. TCP is forced because the client would use a socket for localhost. -N
        // and -B give plain output, without headings and with tabs between columns.
        cliente.start(QStringLiteral("mariadb"),
                      {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=tcp"),
                       QStringLiteral("-h") + ajustes::valor(QStringLiteral("servidor")),
                       QStringLiteral("-P") + ajustes::valor(QStringLiteral("puerto")),
                       QStringLiteral("-u") + soporte::cuentaPrograma(), QStringLiteral("-N"), QStringLiteral("-B"), base(),
                       QStringLiteral("-e"), sql});
        // Also false when the client could not be started, so a machine without it fails here and
        // not in the checks on its output.
        QVERIFY(cliente.waitForFinished(30000));
        const QString dicho = QString::fromUtf8(cliente.readAllStandardOutput()).trimmed();
        const QString error = QString::fromUtf8(cliente.readAllStandardError()).trimmed();
        if (salida.isEmpty()) {
            QVERIFY2(cliente.exitCode() != 0, qPrintable(dicho));
            // A nonzero exit could also come from a syntax error or a wrong table name. The word
            // "denied" ties it to missing permissions.
            QVERIFY2(error.contains(QStringLiteral("denied")), qPrintable(error));
        } else {
            QVERIFY2(cliente.exitCode() == 0, qPrintable(error));
            // Only the first column is compared, so a procedure may return more after its
            // "denegado".
            QCOMPARE(dicho.section(u'\t', 0, 0), salida);
        }
        QCOMPARE(estado(), antes);
        QCOMPARE(delServidor(QStringLiteral("SELECT fallos FROM `%1`.ingresos_fallidos WHERE login = 'u:admin'").arg(base()))
                     .entero(QStringLiteral("fallos")),
                 5);
        // Checks the OUTFILE row's target on disk. It can only notice a file written where the
        // server and the test share a file system.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/tq-caja-escribe")));
    }

    // The database name goes into the statement text, so a name that is not a plain identifier is refused.
    void nombreDeBaseInvalido()
    {
        dejar(Estado::SinBase);
        // The backtick would close the quoted identifier, and what follows it would then be read
        // as further SQL.
        qputenv("TARVQUEN_BASE_DATOS", "x`; DROP DATABASE mysql; --");
        const auto restaurar = qScopeGuard([] { qputenv("TARVQUEN_BASE_DATOS", base().toUtf8()); });
        GuionDialogos guion;
        // pedir also checks that all queued answers were used, so the name is refused only after
        // the owner has been asked for everything.
        pedir(guion, kCrear);
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QVERIFY(!guion.vio(kExito));
        // tablas() looks for the usual test database, whose name does not come from the changed
        // variable, so -1 shows that it was not created in place of the refused one.
        QCOMPARE(tablas(), -1);
    }
};

TQ_TEST_MAIN(TestCreacionBD)
#include "test_creacion_bd.moc"
