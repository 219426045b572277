// The first-run prompt: its question, its access codes, and what each leaves on the server.
#include "core/creacion_bd.h"
#include "core/cifrado.h"
#include "core/datos/conexiones.h"
#include "core/esquema/registro_esquema.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QApplication>
#include <QProgressDialog>

using dialogos::Icono;
using dialogos::Llamada;

namespace {
const QString kPregunta = QStringLiteral("Este Usuario Requiere crear las credenciales para los reportes desea hacerlo? ");
const QString kExito = QStringLiteral("La BD ha sido creada con exito");

QString base() { return soporte::nombreBase(); }

void sobreServidor(const QString &sql)
{
    AbrirConexionServidor();
    EjecutarServidor(sql);
}

bool existeBase()
{
    AbrirConexionServidor();
    return !EjecutarServidor(QStringLiteral("SHOW DATABASES LIKE '%1'").arg(base())).eof();
}

// Tables of the test database, counted from the server (-1: no database).
int tablas()
{
    if (!existeBase())
        return -1;
    return int(EjecutarServidor(QStringLiteral("SHOW TABLES FROM `%1`").arg(base())).RecordCount());
}

int filas(const QString &tabla)
{
    return int(
        EjecutarServidor(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`.`%2`").arg(base(), tabla)).entero(QStringLiteral("n")));
}

enum class Estado { SinBase, BaseVacia, BaseCompleta };

void dejar(Estado e)
{
    conexiones::cerrarTodas();
    sobreServidor(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base()));
    if (e == Estado::SinBase)
        return;
    sobreServidor(QStringLiteral("CREATE DATABASE `%1`").arg(base()));
    if (e == Estado::BaseCompleta) {
        AbrirConexionEsquema();
        esquema::crearTodo();
        AbrirConexion();
    }
}

// Answers Yes and types the code; with no code, answers No.
void pedir(GuionDialogos &guion, const std::optional<QString> &codigo, bool cancelar = false)
{
    guion.responder(codigo.has_value() || cancelar);
    if (cancelar)
        guion.cancelar();
    else if (codigo)
        guion.escribir(*codigo);
    PedirCreacionBD();
    QVERIFY(guion.sinRespuestasPendientes());
}

int completa() { return int(esquema::tablasDatos().size() + esquema::tablasReportes().size()); }
}

class TestCreacionBD : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(false); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    // Nothing but the question (and the code box) shows, and nothing changes on the server.
    void sinEfecto_data()
    {
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("cancelar");
        QTest::newRow("No") << false << QString() << false;
        QTest::newRow("Cancelar") << true << QString() << true;
        QTest::newRow("vacio") << true << QString() << false;
        QTest::newRow("codigo errado") << true << "12345" << false;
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
        Ejecutar(QStringLiteral("INSERT INTO clientes (cedulapk, nombre) VALUES (?, ?)"),
                 {QStringLiteral("V-1"), QStringLiteral("Cliente de prueba")});

        GuionDialogos guion;
        pedir(guion, si && !cancelar ? std::optional<QString>(codigo) : std::nullopt, cancelar);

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

        QCOMPARE(guion.llamadas().size(), 3);
        QCOMPARE(guion.ultima().tipo, Llamada::Mensaje);
        QCOMPARE(guion.ultima().texto, kExito);
        QCOMPARE(guion.ultima().titulo, QStringLiteral("SISTEMA"));
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(tablas(), 0);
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
        dejar(conBase ? Estado::BaseVacia : Estado::SinBase);
        GuionDialogos guion;
        pedir(guion, QStringLiteral("80967"));

        QCOMPARE(guion.llamadas().size(), 3);
        QCOMPARE(guion.ultima().texto, kExito);
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(tablas(), completa());
        // the few seconds it takes show: a busy cursor and a window naming each step, gone at the end
        const QList<GuionDialogos::Paso> pasos = guion.pasos();
        QCOMPARE(pasos.size(), int(esquema::tablasDatos().size()) + 2);
        QCOMPARE(pasos.first().texto, QStringLiteral("Creando la base de datos..."));
        QCOMPARE(pasos.at(2).texto,
                 QStringLiteral("Creando la tabla %1 (1 de %2)...")
                     .arg(esquema::tablasDatos().first().nombre)
                     .arg(esquema::tablasDatos().size()));
        for (const GuionDialogos::Paso &p : pasos)
            QVERIFY2(p.cursorOcupado && p.ventanaVisible, qPrintable(p.texto));
        QVERIFY(!QApplication::overrideCursor());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QProgressDialog *>(w) || !w->isVisible());
        // both local connections reach the new tables, and the seed users can log in
        QVERIFY(conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal)));
        QVERIFY(conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal2)));
        QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM mesas")).entero(QStringLiteral("n")), 168);
        const QString clave =
            ConsultarAux(QStringLiteral("SELECT clave FROM usuarios WHERE login = ?"), {QStringLiteral("admin")})
                .texto(QStringLiteral("clave"));
        QVERIFY(verificarClave(QStringLiteral("admin"), clave));
    }

    // After the second code the first one works again: the way out of a damaged database.
    void segundoYLuegoPrimero()
    {
        dejar(Estado::BaseCompleta);
        Ejecutar(QStringLiteral("DELETE FROM usuarios"));
        GuionDialogos guion;
        pedir(guion, QStringLiteral("60874"));
        pedir(guion, QStringLiteral("80967"));

        QStringList mensajes;
        for (const Llamada &l : guion.llamadas())
            if (l.tipo == Llamada::Mensaje)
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
        QTest::newRow("primer codigo con las tablas ya hechas")
            << int(Estado::BaseCompleta) << "80967" << QString() << "rpt_clientes" << completa();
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

        QCOMPARE(guion.llamadas().size(), 3);
        QCOMPARE(guion.ultima().tipo, Llamada::Mensaje);
        QCOMPARE(guion.ultima().titulo, QStringLiteral("SISTEMA"));
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QVERIFY2(guion.ultima().texto.contains(QStringLiteral("El servidor de datos rechazó la operación")),
                 qPrintable(guion.ultima().texto));
        QVERIFY2(!guion.ultima().texto.contains(servidor), qPrintable(guion.ultima().texto));
        QVERIFY(!guion.vio(kExito));
        QCOMPARE(tablas(), tablasDespues);
        if (completaAntes)
            QCOMPARE(filas(QStringLiteral("clientes")), 1);
        if (existente == QLatin1String("configuracion")) {
            QVERIFY(conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal)));
            QCOMPARE(filas(QStringLiteral("condiciones_compra")), 2);
        } else if (existente == QLatin1String("condiciones_compra")) {
            QVERIFY(!conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal)));
            QCOMPARE(filas(QStringLiteral("condiciones_compra")), 0);
        }
    }

    // The database name goes into the statement text, so a name that is not a plain identifier is refused.
    void nombreDeBaseInvalido()
    {
        dejar(Estado::SinBase);
        qputenv("TARVQUEN_BASE_DATOS", "x`; DROP DATABASE mysql; --");
        const auto restaurar = qScopeGuard([] { qputenv("TARVQUEN_BASE_DATOS", base().toUtf8()); });
        GuionDialogos guion;
        pedir(guion, QStringLiteral("80967"));
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QVERIFY(!guion.vio(kExito));
        QCOMPARE(tablas(), -1);
    }
};

TQ_TEST_MAIN(TestCreacionBD)
#include "test_creacion_bd.moc"
