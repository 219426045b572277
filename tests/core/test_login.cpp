// Start-up as a cashier meets it: the splash, the login window and its check against the users table.
#include "core/ajustes.h"
#include "core/cifrado.h"
#include "core/datos/conexiones.h"
#include "core/inicio/Form_Login.h"
#include "core/inicio/MDI_ppal.h"
#include "core/inicio/boton_imagen.h"
#include "core/inicio/frmSplash.h"
#include "core/inicio/ingreso.h"
#include "core/inicio/principal.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QThread>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using dialogos::Icono;
using soporte::cerrarVentanas;
using soporte::procesarCierres;

namespace {
const QString kNoValida = QStringLiteral("La contraseña no es válida. Vuelva a intentarlo");
const QString kSuspendida =
    QStringLiteral("Su cuenta se encuentra  suspendida, por favor ponerse en contacto con la administración y ponerse al día");
const QString kPreguntaCreacion =
    QStringLiteral("Este Usuario Requiere crear las credenciales para los reportes desea hacerlo? ");

int terminaciones = 0;

// The seed users' shifts of the test day are open, so the main window's load asks nothing.
const QDate kDia(2024, 3, 15);
void abrirTurnos()
{
    for (int id : {13, 14, 15})
        Ejecutar(QStringLiteral("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, "
                                "fondo, id_usuario) VALUES (?, '08:00:00', ?, '08:00:00', 1, 100, ?)"),
                 {kDia, kDia, id});
}

Form_Login *login()
{
    auto *l = ventanas::mostrar<Form_Login>(QStringLiteral("Form_Login"));
    l->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(l)); }();
    return l;
}

bool abierta(const char *nombre)
{
    procesarCierres();
    QWidget *w = ventanas::abierta(QString::fromLatin1(nombre));
    return w && w->isVisible();
}

void escribir(Form_Login *l, const QString &usuario, const QString &clave)
{
    l->Text_datos[0]->setText(usuario);
    l->Text_datos[1]->setText(clave);
}

void agregarUsuario(const QString &login, const QString &claveAlmacenada, const QString &estatus = QStringLiteral("Activo"),
                    const QString &nivel = QStringLiteral("Gerente"))
{
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO usuarios (nombre_usuario, login, clave, nivel, estatus, id_tipo, pcobrar, fiscal) "
                       "VALUES (?, ?, ?, ?, ?, 0, 1, 2)"),
        {QString(QStringLiteral("Usuario ") + login), login, claveAlmacenada, nivel, estatus});
}

QString claveGuardada(const QString &login)
{
    return soporte::comoPropietario(QStringLiteral("SELECT clave FROM usuarios WHERE login = ?"), {login})
        .texto(QStringLiteral("clave"));
}
}

// A login try as the database judges it, in two halves: the password derived with each account's salt
// beforehand, then only the throttled check itself. In the race only the check runs at once: the
// derivation, on a loaded machine, may take longer than the wait being tested.
QString derivadaDe(const QString &login, const QString &clave)
{
    QStringList derivadas;
    for (Recordset sal =
             ConsultarEn(QString::fromLatin1(conexiones::cnLocal), QStringLiteral("CALL tq_sal('login', ?)"), {login});
         !sal.eof(); sal.MoveNext())
        derivadas << derivarConSal(clave, sal.texto(QStringLiteral("sal")));
    return derivadas.join(u',');
}
QString juzgar(const QString &login, const QString &derivada)
{
    return EjecutarEn(QString::fromLatin1(conexiones::cnLocal), QStringLiteral("CALL tq_comprobar('login', ?, ?, 'ingreso')"),
                      {login, derivada})
        .texto(QStringLiteral("resultado"));
}

// A till of the race: "--terminal <login> <password>" connects, derives the password, waits inside the
// server for the named lock the test holds (so sixteen waiting tills cost no processor time and leave
// together), tries the login once and prints what the database said.
int terminal(const QStringList &a)
{
    try {
        AbrirConexion();
        const QString derivada = derivadaDe(a.value(2), a.value(3));
        if (Consultar(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.carrera'), 120) AS l")).entero(QStringLiteral("l"))
            != 1)
            return 2;
        Consultar(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.carrera')) AS l"));
        std::printf("%s\n", qPrintable(juzgar(a.value(2), derivada)));
        // said at once: the test tries the right password while the wait runs, not after every till exits
        std::fflush(stdout);
        return 0;
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 2;
    }
}

class PruebaLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        soporte::crearBaseRemota();
        inicio::fijarTerminacion([] { ++terminaciones; });
        abrirTurnos();
    }
    void cleanupTestCase()
    {
        cerrarVentanas();
        soporte::terminarBaseDatos();
    }
    void init()
    {
        m_guion = std::make_unique<GuionDialogos>();
        reloj::fijar(QDateTime(kDia, QTime(9, 0)));
        reiniciarSesion();
        terminaciones = 0;
    }
    void cleanup()
    {
        m_guion.reset();
        cerrarVentanas();
        soporte::comoPropietario(QStringLiteral("DELETE FROM usuarios WHERE id_usuario > 15"));
        soporte::comoPropietario(QStringLiteral("UPDATE usuarios SET estatus = 'Activo'"));
        soporte::comoPropietario(QStringLiteral("DELETE FROM ingresos_fallidos"));
    }

    // A token names what was proved, whatever the check says it is for: only the maintenance password
    // gives a maintenance token, only an account's own password at the login that account's. Each row is
    // a right password, called straight as a till's credentials allow.
    void tokenDeLoQueSeProbo_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("quien");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("token"); // the kind of token given ("": none)
        const QString m = QStringLiteral("mantenimiento");
        QTest::newRow("login de un vendedor, para mantenimiento") << "login"
                                                                  << "caja1"
                                                                  << "1234" << m << "";
        QTest::newRow("nombre de un vendedor, para mantenimiento") << "nombre"
                                                                   << "caja1"
                                                                   << "1234" << m << "";
        QTest::newRow("clave de descuento, para mantenimiento")
            << "descuento"
            << "" << ajustes::valor(QStringLiteral("clave_descuento")) << m << "";
        QTest::newRow("código de reinicio, para mantenimiento") << "codigo_reinicio"
                                                                << "" << soporte::kCodigoReinicio << m << "";
        QTest::newRow("código de subida, para mantenimiento") << "codigo_subida"
                                                              << "" << soporte::kCodigoSubida << m << "";
        QTest::newRow("nombre de un vendedor, para ingresar") << "nombre"
                                                              << "caja1"
                                                              << "1234"
                                                              << "ingreso"
                                                              << "";
        QTest::newRow("clave de mantenimiento, para ingresar") << "clave_mantenimiento"
                                                               << "admin" << soporte::kClaveMantenimiento << "ingreso"
                                                               << "";
        QTest::newRow("clave de mantenimiento") << "clave_mantenimiento"
                                                << "admin" << soporte::kClaveMantenimiento << m << m;
        QTest::newRow("login de un vendedor, para ingresar") << "login"
                                                             << "caja1"
                                                             << "1234"
                                                             << "ingreso"
                                                             << "usuario";
    }
    void tokenDeLoQueSeProbo()
    {
        QFETCH(QString, clase);
        QFETCH(QString, quien);
        QFETCH(QString, clave);
        QFETCH(QString, para);
        QFETCH(QString, token);
        const QString con = QString::fromLatin1(conexiones::cnLocal);
        QStringList derivadas;
        for (Recordset sal = ConsultarEn(con, QStringLiteral("CALL tq_sal(?, ?)"), {clase, quien}); !sal.eof(); sal.MoveNext())
            derivadas << derivarConSal(clave, sal.texto(QStringLiteral("sal")));
        const Recordset r =
            EjecutarEn(con, QStringLiteral("CALL tq_comprobar(?, ?, ?, ?)"), {clase, quien, derivadas.join(u','), para});
        QCOMPARE(r.texto(QStringLiteral("resultado")), QStringLiteral("valida"));
        const QString dado = r.texto(QStringLiteral("token"));
        QCOMPARE(dado.isEmpty(), token.isEmpty());
        if (!dado.isEmpty())
            QCOMPARE(
                soporte::comoPropietario(QStringLiteral("SELECT clase FROM sesiones_programa WHERE token = SHA2(?, 256)"), {dado})
                    .texto(QStringLiteral("clase")),
                token);
        // and no token of another kind opens the owner's secrets
        if (token != QLatin1String("mantenimiento"))
            QCOMPARE(EjecutarEn(con, QStringLiteral("CALL tq_secreto_fijar(?, 'clave_mantenimiento', ?)"),
                                {dado, hashClave(QStringLiteral("robada"))})
                         .texto(QStringLiteral("resultado")),
                     QStringLiteral("denegado"));
    }

    // Every write a token opens checks its kind and its user now: the password-change token a shipped
    // password earns and a maintenance token manage no user, and the token of an administrator suspended
    // since his login writes nothing.
    void tokenQueNoGestiona_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("baja"); // its user given "Baja" after the login
        QTest::newRow("cambio de clave") << "cambio" << false;
        QTest::newRow("mantenimiento") << "mantenimiento" << false;
        QTest::newRow("administrador dado de baja") << "usuario" << true;
        QTest::newRow("administrador") << "usuario" << false;
    }
    void tokenQueNoGestiona()
    {
        QFETCH(QString, clase);
        QFETCH(bool, baja);
        for (const char *login : {"tq_gestor", "tq_blanco"})
            soporte::comoPropietario(
                QStringLiteral(
                    "INSERT INTO usuarios (nombre_usuario, login, clave, nivel, fecha_ingreso, estatus, id_tipo, pfijo, "
                    "pcobrar, fiscal, sesion, sala) VALUES (?, ?, ?, ?, '2024-01-01', 'Activo', 1, 10, 1, 3, 0, 1)"),
                {QLatin1String(login), QLatin1String(login), hashClave(QStringLiteral("tq-prueba")),
                 qstrcmp(login, "tq_gestor") == 0 ? QStringLiteral("Administrador") : QStringLiteral("Vendedor")});
        const QString token = soporte::tokenDe(QStringLiteral("tq_gestor"), clase);
        if (baja)
            soporte::comoPropietario(QStringLiteral("UPDATE usuarios SET estatus = 'Baja' WHERE login = 'tq_gestor'"));
        const qint64 blanco =
            soporte::comoPropietario(QStringLiteral("SELECT id_usuario FROM usuarios WHERE login = 'tq_blanco'"))
                .entero(QStringLiteral("id_usuario"));
        const QString con = QString::fromLatin1(conexiones::cnLocal);
        const bool puede = clase == u"usuario" && !baja;
        QCOMPARE(EjecutarEn(con,
                            QStringLiteral("CALL tq_usuario_nuevo(?, 'tq_nuevo', ?, 'NUEVO', 'Vendedor', '2024-01-01', "
                                           "'Activo', 1, 1, 3, 1)"),
                            {token, hashClave(QStringLiteral("tq-nueva"))})
                     .texto(QStringLiteral("resultado")),
                 puede ? QStringLiteral("hecho") : QStringLiteral("denegado"));
        QCOMPARE(
            EjecutarEn(con, QStringLiteral("CALL tq_usuario_eliminar(?, ?)"), {token, blanco}).texto(QStringLiteral("resultado")),
            puede ? QStringLiteral("hecho") : QStringLiteral("denegado"));
        QCOMPARE(soporte::comoPropietario(QStringLiteral("SELECT COUNT(*) AS n FROM usuarios WHERE login = 'tq_blanco'"))
                     .entero(QStringLiteral("n")),
                 puede ? 0 : 1);
    }

    // A password changed ends the sessions the old one opened: a user's own change keeps only the session
    // that made it; one set by an administrator ends them all. A login longer than any account's is a
    // wrong login, not a server that did not answer.
    void sesionesTrasCambiarLaClave()
    {
        soporte::comoPropietario(
            QStringLiteral(
                "INSERT INTO usuarios (nombre_usuario, login, clave, nivel, fecha_ingreso, estatus, id_tipo, pfijo, pcobrar, "
                "fiscal, sesion, sala) VALUES ('tq_dueno', 'tq_dueno', ?, 'Administrador', '2024-01-01', 'Activo', 1, "
                "10, 1, 3, 0, 1)"),
            {hashClave(QStringLiteral("tq-prueba"))});
        const QString esta = soporte::tokenDe(QStringLiteral("tq_dueno")), otra = soporte::tokenDe(QStringLiteral("tq_dueno"));
        const QString con = QString::fromLatin1(conexiones::cnLocal);
        const auto crear = [&](const QString &token, const QString &login) {
            return EjecutarEn(con,
                              QStringLiteral("CALL tq_usuario_nuevo(?, ?, ?, 'NUEVO', 'Vendedor', '2024-01-01', 'Activo', 1, "
                                             "1, 3, 1)"),
                              {token, login, hashClave(QStringLiteral("tq-nueva"))})
                .texto(QStringLiteral("resultado"));
        };
        QVERIFY(ingreso::fijarClavePropia(esta, QStringLiteral("otra-clave-9")));
        QCOMPARE(crear(otra, QStringLiteral("tq_a")), QStringLiteral("denegado"));
        QCOMPARE(crear(esta, QStringLiteral("tq_b")), QStringLiteral("hecho"));
        // the administrator sets it again from the users window: this session ends as well
        const qint64 id = soporte::comoPropietario(QStringLiteral("SELECT id_usuario FROM usuarios WHERE login = 'tq_dueno'"))
                              .entero(QStringLiteral("id_usuario"));
        const QString admin = soporte::tokenDe(QStringLiteral("admin"));
        QCOMPARE(EjecutarEn(con, QStringLiteral("CALL tq_usuario_modificar(?, ?, ?, '{}')"),
                            {admin, id, hashClave(QStringLiteral("tercera-clave-9"))})
                     .texto(QStringLiteral("resultado")),
                 QStringLiteral("hecho"));
        QCOMPARE(crear(esta, QStringLiteral("tq_c")), QStringLiteral("denegado"));

        QCOMPARE(int(ingreso::comprobar(QString(300, u'a'), QStringLiteral("x"))), int(ingreso::Resultado::NoValida));
    }

    // A login guessed at: the first failures are told as such, then each attempt waits longer before
    // it is judged, at every till, the right password included; once the wait is over the right
    // password gets in and the count starts again.
    void intentosFallidos()
    {
        using ingreso::Resultado;
        const QString admin = QStringLiteral("admin");
        const QString buena = ajustes::valor(QStringLiteral("clave_admin"));
        for (int i = 0; i < ingreso::kFallosLibres; ++i)
            QCOMPARE(ingreso::comprobar(admin, QStringLiteral("%1").arg(1000 + i)), Resultado::NoValida);
        int espera = 0;
        QCOMPARE(ingreso::comprobar(admin, buena, nullptr, &espera), Resultado::Espera);
        QVERIFY2(espera >= 1 && espera <= 2, qPrintable(QString::number(espera)));
        // the window says so (with a wait long enough that it is still on when the window asks, a second
        // later at most)
        soporte::comoPropietario(QStringLiteral("UPDATE ingresos_fallidos SET hasta = NOW() + INTERVAL 30 SECOND"));
        GuionDialogos &guion = *m_guion;
        Form_Login *l = login();
        escribir(l, admin, buena);
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        const QString dicho = guion.ultima().texto;
        QVERIFY2(dicho == ingreso::TextoEspera(30) || dicho == ingreso::TextoEspera(29), qPrintable(dicho));
        QVERIFY(!abierta("MDI_ppal"));
        // the wait over, the right password gets in and clears the failures
        soporte::comoPropietario(QStringLiteral("UPDATE ingresos_fallidos SET hasta = NOW() - INTERVAL 1 SECOND"));
        QCOMPARE(ingreso::comprobar(admin, buena), Resultado::Valida);
        QCOMPARE(
            soporte::comoPropietario(QStringLiteral("SELECT COUNT(*) AS n FROM ingresos_fallidos")).entero(QStringLiteral("n")),
            0);
        // every failure past the free ones doubles the wait, up to five minutes
        QCOMPARE(QList<int>({ingreso::EsperaTras(2), ingreso::EsperaTras(3), ingreso::EsperaTras(4), ingreso::EsperaTras(9),
                             ingreso::EsperaTras(50)}),
                 QList<int>({0, 2, 4, 128, 300}));
    }

    // The splash steps its bar every second and hands over to the login window after four.
    void splashPorTiempo()
    {
        auto *s = ventanas::mostrar<frmSplash>(QStringLiteral("frmSplash"));
        QCOMPARE(s->Label_version->text(), QStringLiteral("...:: TARV QUEN 2.16.02 ::..."));
        QCOMPARE(s->ProgressBar1->maximum(), 4);
        QCOMPARE(s->Timer1->interval(), 1000);
        QCOMPARE(s->Timer2->interval(), 4000);
        QVERIFY(s->Timer2->isSingleShot());
        for (int paso = 1; paso <= 4; ++paso) {
            QMetaObject::invokeMethod(s->Timer1, "timeout");
            QCOMPARE(s->ProgressBar1->value(), paso);
        }
        QVERIFY(abierta("frmSplash"));
        QVERIFY(!abierta("Form_Login"));

        // the real timers, made fast
        s->Timer1->setInterval(5);
        s->Timer2->setInterval(60);
        QTRY_VERIFY(abierta("Form_Login"));
        QVERIFY(!abierta("frmSplash"));
        QCOMPARE(terminaciones, 0);
    }

    // A key that types something, or a click on the frame, skips the wait; other keys do not.
    void splashSinEsperar_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("letra") << int(Qt::Key_A);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
        QTest::newRow("clic") << -1;
    }
    void splashSinEsperar()
    {
        QFETCH(int, tecla);
        auto *s = ventanas::mostrar<frmSplash>(QStringLiteral("frmSplash"));
        QTest::keyClick(s, Qt::Key_Left);
        QTest::keyClick(s, Qt::Key_Shift);
        QVERIFY(abierta("frmSplash"));
        if (tecla < 0)
            QTest::mouseClick(s->Image2, Qt::LeftButton);
        else
            QTest::keyClick(s, Qt::Key(tecla));
        QVERIFY(abierta("Form_Login"));
        QVERIFY(!abierta("frmSplash"));
    }

    // Each seed user logs in: the session holds the user, the main window opens and the login goes.
    void ingresoValido_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("nivel");
        QTest::newRow("admin") << "admin"
                               << "admin"
                               << "13"
                               << "Administrador";
        QTest::newRow("caja1") << "caja1"
                               << "1234"
                               << "14"
                               << "Vendedor";
        QTest::newRow("caja2") << "caja2"
                               << "1234"
                               << "15"
                               << "Vendedor";
    }
    void ingresoValido()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(QString, id);
        QFETCH(QString, nivel);
        conexiones::cerrar(QString::fromLatin1(conexiones::cnLocal2));
        GuionDialogos &guion = *m_guion;
        Form_Login *l = login();
        QCOMPARE(l->windowTitle(), QStringLiteral("INGRESO AL SISTEMA"));
        QCOMPARE(l->Label_version->text(), QStringLiteral("...:: TARV QUEN 2.16.02 ::..."));
        QCOMPARE(l->height(), Form_Login::kAltoSinTeclado);
        QVERIFY(!l->Frame_bton_Numericos->isVisible());

        QTest::keyClicks(l->Text_datos[0], usuario);
        QTest::keyClicks(l->Text_datos[1], clave);
        QTest::mouseClick(l->Command1, Qt::LeftButton);

        const Sesion &s = sesion();
        QCOMPARE(s.NombreUsuario, usuario);
        QCOMPARE(s.NivelUsuario, nivel);
        QCOMPARE(s.IdUsuario, id);
        QCOMPARE(s.TipoDocumentoUsuario, 1);
        QCOMPARE(s.PuedeCobrar, 1);
        QCOMPARE(s.ModoFiscalUsuario, 3);
        QVERIFY(conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal2)));
        QVERIFY(abierta("MDI_ppal"));
        QVERIFY(!abierta("Form_Login"));
        QVERIFY(ventanaPrincipal() != nullptr);
        QVERIFY(ventanaPrincipal()->windowState() & Qt::WindowMaximized);
        QVERIFY(guion.llamadas().isEmpty());
    }

    // While a maintenance secret still has its shipped value, an administrator is told at login which;
    // a seller is not, and nobody once the owner set them all.
    void avisoClavesDeFabrica_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QStringList>("deFabrica");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("administrador, todas de fábrica")
            << "admin"
            << "admin" << QStringList{"clave_mantenimiento", "codigo_reinicio", "codigo_subida"}
            << "la clave de mantenimiento, el código para reiniciar tablas, el código para subir plantillas";
        QTest::newRow("administrador, una de fábrica")
            << "admin"
            << "admin" << QStringList{"codigo_subida"} << "el código para subir plantillas";
        QTest::newRow("administrador, ninguna") << "admin"
                                                << "admin" << QStringList{} << "";
        QTest::newRow("vendedor, todas de fábrica")
            << "caja1"
            << "1234" << QStringList{"clave_mantenimiento", "codigo_reinicio", "codigo_subida"} << "";
    }
    void avisoClavesDeFabrica()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(QStringList, deFabrica);
        QFETCH(QString, aviso);
        QVector<QPair<QString, QString>> filas;
        for (Recordset r = soporte::comoPropietario(QStringLiteral("SELECT nombre, hash FROM claves_sistema")); !r.eof();
             r.MoveNext())
            filas.append({r.texto(QStringLiteral("nombre")), r.texto(QStringLiteral("hash"))});
        const auto restaurar = qScopeGuard([&] {
            for (const auto &[nombre, hash] : filas)
                soporte::comoPropietario(QStringLiteral("REPLACE INTO claves_sistema (nombre, hash) VALUES (?, ?)"),
                                         {nombre, hash});
        });
        for (const QString &nombre : deFabrica)
            soporte::comoPropietario(QStringLiteral("DELETE FROM claves_sistema WHERE nombre = ?"), {nombre});

        GuionDialogos &guion = *m_guion;
        Form_Login *l = login();
        escribir(l, usuario, clave);
        l->Command1->click();
        QVERIFY(abierta("MDI_ppal"));
        if (aviso.isEmpty()) {
            QVERIFY(guion.llamadas().isEmpty());
            return;
        }
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().titulo, QStringLiteral("Claves de mantenimiento"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Advertencia);
        QVERIFY2(guion.ultima().texto.contains(QStringLiteral("conocer: ") + aviso + QStringLiteral(". ")),
                 qPrintable(guion.ultima().texto));
    }

    // Anything but the exact login and password is refused, as often as tried; the texts stay and
    // the password field gets the focus.
    void rechazado_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::newRow("clave errada") << "admin"
                                      << "admin1";
        QTest::newRow("mayusculas en el login") << "Admin"
                                                << "admin";
        QTest::newRow("blanco detras del login") << "admin "
                                                 << "admin";
        QTest::newRow("blanco detras de la clave") << "admin"
                                                   << "admin ";
        QTest::newRow("clave de otro usuario") << "admin"
                                               << "1234";
        QTest::newRow("vacios") << ""
                                << "";
        QTest::newRow("clave almacenada") << "admin" << claveGuardada(QStringLiteral("admin"));
        // a character no login column holds: no account's, not a fault of the server
        QTest::newRow("emoji") << QString::fromUtf8("\U0001F600") << "admin";
    }
    void rechazado()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        GuionDialogos &guion = *m_guion;
        Form_Login *l = login();
        escribir(l, usuario, clave);
        for (int intento = 1; intento <= 2; ++intento) {
            l->Text_datos[0]->setFocus();
            QTest::mouseClick(l->Command1, Qt::LeftButton);
            QCOMPARE(guion.llamadas().size(), intento);
            QCOMPARE(guion.ultima().texto, kNoValida);
            QCOMPARE(guion.ultima().titulo, QStringLiteral("Inicio de sesión"));
            QCOMPARE(guion.ultima().icono, Icono::Error);
            QCOMPARE(l->Text_datos[0]->text(), usuario);
            QCOMPARE(l->Text_datos[1]->text(), clave);
            QCOMPARE(QApplication::focusWidget(), l->Text_datos[1]);
        }
        QVERIFY(abierta("Form_Login"));
        QVERIFY(!abierta("MDI_ppal"));
        QVERIFY(sesion().IdUsuario.isEmpty());
    }

    // A password the system ships (the flag the database keeps) opens nothing until its user chooses his
    // own, typed twice and not a shipped one; cancelled, he stays out and nothing changes.
    void claveQueTraeElSistema()
    {
        const QString antes = claveGuardada(QStringLiteral("admin"));
        const auto restaurar = qScopeGuard([antes] {
            soporte::comoPropietario(QStringLiteral("UPDATE usuarios SET clave = ?, clave_fabrica = 0 WHERE login = 'admin'"),
                                     {antes});
        });
        soporte::comoPropietario(QStringLiteral("UPDATE usuarios SET clave_fabrica = 1 WHERE login = 'admin'"));
        GuionDialogos &guion = *m_guion;
        Form_Login *l = login();
        escribir(l, QStringLiteral("admin"), QStringLiteral("admin"));
        guion.cancelar();
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        QCOMPARE(guion.llamadas().first().icono, Icono::Advertencia);
        QVERIFY(!abierta("MDI_ppal"));
        QVERIFY(sesion().IdUsuario.isEmpty());
        QCOMPARE(claveGuardada(QStringLiteral("admin")), antes);

        guion.limpiar();
        guion.escribir(QStringLiteral("1234")); // a shipped one: asked again
        guion.escribir(QStringLiteral("Propia-4821"));
        guion.escribir(QStringLiteral("Propia-4821"));
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        QVERIFY(guion.sinRespuestasPendientes());
        QVERIFY(abierta("MDI_ppal"));
        QCOMPARE(sesion().IdUsuario, QStringLiteral("13"));
        QCOMPARE(ingreso::comprobar(QStringLiteral("admin"), QStringLiteral("admin")), ingreso::Resultado::NoValida);
        QCOMPARE(ingreso::comprobar(QStringLiteral("admin"), QStringLiteral("Propia-4821")), ingreso::Resultado::Valida);
    }

    // Many tills guess one login at the same instant: the database judges the free failures and no more,
    // every later try waits, and the right password after them too.
    void carreraDelLimite()
    {
        constexpr int kTerminales = 16;
        const QString buena = derivadaDe(QStringLiteral("admin"), ajustes::valor(QStringLiteral("clave_admin")));
        // the tills start together: each one waits in the server for the lock this test holds
        QCOMPARE(Consultar(QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.carrera'), 0) AS l")).entero(QStringLiteral("l")),
                 1);
        std::vector<std::unique_ptr<QProcess>> terminales;
        for (int i = 0; i < kTerminales; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--terminal"), QStringLiteral("admin"), QStringLiteral("%1").arg(7000 + i)});
            terminales.push_back(std::move(p));
        }
        const auto esperando = [] {
            return soporte::comoPropietario(QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST "
                                                           "WHERE STATE = 'User lock' AND DB = ?"),
                                            {soporte::nombreBase()})
                .entero(QStringLiteral("n"));
        };
        QTRY_COMPARE_WITH_TIMEOUT(esperando(), kTerminales, 60000);
        Consultar(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.carrera')) AS l"));
        QMap<QString, int> resultados;
        for (auto &p : terminales) {
            QVERIFY(p->canReadLine() || p->waitForReadyRead(60000));
            resultados[QString::fromUtf8(p->readLine()).trimmed()] += 1;
        }
        // the right password as soon as every till has its answer, within the wait the last failure set
        // (a till checked for leaks as it exits may take longer than that wait to end)
        QCOMPARE(juzgar(QStringLiteral("admin"), buena), QStringLiteral("espera"));
        for (auto &p : terminales)
            QVERIFY(p->waitForFinished(60000));
        QCOMPARE(resultados.value(QStringLiteral("no_valida")), ingreso::kFallosLibres);
        QCOMPARE(resultados.value(QStringLiteral("espera")), kTerminales - ingreso::kFallosLibres);
    }

    // A user in "Baja" is told so even with the right password and nothing is set; the first
    // matching row decides, and a user added after a failed attempt gets in on the next one.
    void suspendidoYPrimeraFila()
    {
        GuionDialogos &guion = *m_guion;
        soporte::comoPropietario(QStringLiteral("UPDATE usuarios SET estatus = 'Baja' WHERE login = 'caja1'"));
        Form_Login *l = login();
        escribir(l, QStringLiteral("caja1"), QStringLiteral("1234"));
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().texto, kSuspendida);
        QCOMPARE(guion.ultima().titulo, QStringLiteral("Corte por falta de pago"));
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QVERIFY(abierta("Form_Login"));
        QVERIFY(sesion().NombreUsuario.isEmpty());

        // "baja" is not "Baja"
        soporte::comoPropietario(QStringLiteral("UPDATE usuarios SET estatus = 'baja' WHERE login = 'caja1'"));
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        QCOMPARE(sesion().IdUsuario, QStringLiteral("14"));
        cerrarVentanas();
        reiniciarSesion();

        // two rows with the same login and password: the first in the table's order is taken; a row
        // with the same login and another password further on is found all the same
        guion.limpiar();
        agregarUsuario(QStringLiteral("caja1"), hashClave(QStringLiteral("1234")));
        agregarUsuario(QStringLiteral("caja1"), hashClave(QStringLiteral("9999")));
        const QString ultimo =
            QString::number(Consultar(QStringLiteral("SELECT MAX(id_usuario) AS n FROM usuarios")).entero(QStringLiteral("n")));
        for (const auto &[clave, id] :
             {std::pair{QStringLiteral("1234"), QStringLiteral("14")}, std::pair{QStringLiteral("9999"), ultimo}}) {
            l = login();
            escribir(l, QStringLiteral("caja1"), clave);
            QTest::mouseClick(l->Command1, Qt::LeftButton);
            QCOMPARE(sesion().IdUsuario, id);
            cerrarVentanas();
            reiniciarSesion();
        }

        l = login();
        escribir(l, QStringLiteral("otro"), QStringLiteral("55"));
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        QCOMPARE(guion.ultima().texto, kNoValida);
        agregarUsuario(QStringLiteral("otro"), hashClave(QStringLiteral("55")));
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        QCOMPARE(sesion().NombreUsuario, QStringLiteral("Usuario otro"));
        QCOMPARE(sesion().NivelUsuario, QStringLiteral("Gerente"));
        QCOMPARE(sesion().TipoDocumentoUsuario, 0);
        QCOMPARE(sesion().ModoFiscalUsuario, 2);
        QVERIFY(abierta("MDI_ppal"));
    }

    // A password still in the old cipher gets in once and is stored as a salted hash from then on.
    void claveHeredada()
    {
        GuionDialogos &guion = *m_guion;
        agregarUsuario(QStringLiteral("viejo"), Encriptar(QStringLiteral("4321")));
        agregarUsuario(QStringLiteral("caja2"), Encriptar(QStringLiteral("1234"))); // the shipped one
        soporte::comoPropietario(QStringLiteral("UPDATE configuracion SET clavedes = '7777'"));
        // the upgrade stores every password as a hash, once
        soporte::actualizarBase();
        const QString guardada = claveGuardada(QStringLiteral("viejo"));
        QVERIFY(esHashClave(guardada));
        QVERIFY(verificarClave(QStringLiteral("4321"), guardada));
        QVERIFY(verificarClave(
            QStringLiteral("7777"),
            soporte::comoPropietario(QStringLiteral("SELECT clavedes FROM configuracion")).texto(QStringLiteral("clavedes"))));
        QCOMPARE(soporte::comoPropietario(QStringLiteral("SELECT login FROM usuarios WHERE clave_fabrica = 1"))
                     .texto(QStringLiteral("login")),
                 QStringLiteral("caja2"));
        soporte::actualizarBase();
        QCOMPARE(claveGuardada(QStringLiteral("viejo")), guardada);

        Form_Login *l = login();
        escribir(l, QStringLiteral("viejo"), QStringLiteral("1234"));
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        QCOMPARE(guion.ultima().texto, kNoValida);
        l->Text_datos[1]->setText(QStringLiteral("4321"));
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        QCOMPARE(sesion().NombreUsuario, QStringLiteral("Usuario viejo"));
        QCOMPARE(ingreso::comprobar(QStringLiteral("viejo"), QStringLiteral("4321")), ingreso::Resultado::Valida);
        // the deciphered text of the hash is no way in
        QCOMPARE(ingreso::comprobar(QStringLiteral("viejo"), Desencriptar(guardada)), ingreso::Resultado::NoValida);
        // the shipped discount password stored as typed opens nothing after the upgrade
        soporte::comoPropietario(QStringLiteral("UPDATE configuracion SET clavedes = '3857'"));
        soporte::actualizarBase();
        QCOMPARE(soporte::comoPropietario(QStringLiteral("SELECT clavedes FROM configuracion")).texto(QStringLiteral("clavedes")),
                 QString());
    }

    // An empty users table: the check says nothing and changes nothing.
    void sinUsuarios()
    {
        GuionDialogos &guion = *m_guion;
        soporte::comoPropietario(QStringLiteral("CREATE TABLE usuarios_copia AS SELECT * FROM usuarios"));
        soporte::comoPropietario(QStringLiteral("DELETE FROM usuarios"));
        Form_Login *l = login();
        escribir(l, QStringLiteral("admin"), QStringLiteral("admin"));
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        const bool vacio = guion.llamadas().isEmpty() && abierta("Form_Login") && !abierta("MDI_ppal");
        soporte::comoPropietario(QStringLiteral("INSERT INTO usuarios SELECT * FROM usuarios_copia"));
        soporte::comoPropietario(QStringLiteral("DROP TABLE usuarios_copia"));
        QVERIFY(vacio);
        QCOMPARE(l->Text_datos[1]->text(), QStringLiteral("admin"));
    }

    // Enter walks login -> password -> "Aceptar", and a third Enter presses it; Backspace in the empty
    // password goes back. The focused field takes the login's colour.
    void teclado()
    {
        GuionDialogos &guion = *m_guion;
        Form_Login *l = login();
        l->Text_datos[0]->setFocus();
        QCOMPARE(l->Text_datos[0]->palette().color(QPalette::Base), kColorFocoUsuarios);
        QCOMPARE(l->CampoActivo, 1);
        QTest::keyClicks(l->Text_datos[0], QStringLiteral("caja2"));
        QTest::keyClick(l->Text_datos[0], Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), l->Text_datos[0]);
        QTest::keyClick(l->Text_datos[0], Qt::Key_Backspace);
        QTest::keyClick(l->Text_datos[0], Qt::Key_Backspace);
        QTest::keyClick(l->Text_datos[0], Qt::Key_Backspace);
        QTest::keyClick(l->Text_datos[0], Qt::Key_Backspace);
        QVERIFY(l->Text_datos[0]->text().isEmpty());
        QTest::keyClick(l->Text_datos[0], Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), l->Text_datos[0]);
        QTest::keyClicks(l->Text_datos[0], QStringLiteral("caja2"));

        QTest::keyClick(l->Text_datos[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), l->Text_datos[1]);
        QCOMPARE(l->CampoActivo, 2);
        QCOMPARE(l->Text_datos[0]->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(l->Text_datos[1]->palette().color(QPalette::Base), kColorFocoUsuarios);
        QTest::keyClick(l->Text_datos[1], Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), l->Text_datos[0]);
        QTest::keyClick(l->Text_datos[0], Qt::Key_Return);
        QTest::keyClicks(l->Text_datos[1], QStringLiteral("1234"));
        QTest::keyClick(l->Text_datos[1], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), l->Command1);
        QVERIFY(!abierta("MDI_ppal"));
        QTest::keyClick(l->Command1, Qt::Key_Return);
        QCOMPARE(sesion().IdUsuario, QStringLiteral("15"));
        QVERIFY(abierta("MDI_ppal"));
        QVERIFY(guion.llamadas().isEmpty());
    }

    // The on-screen keypad types into the field that had the focus last (the password before any),
    // "Limpiar" empties it and its "Aceptar" goes on to the password, then presses "Aceptar".
    void tecladoNumerico()
    {
        GuionDialogos &guion = *m_guion;
        Form_Login *l = login();
        // the window opens with the focus in the login field
        QCOMPARE(QApplication::focusWidget(), l->Text_datos[0]);
        QCOMPARE(l->CampoActivo, 1);
        QTest::mouseClick(l->Image10, Qt::LeftButton);
        QCOMPARE(l->height(), Form_Login::kAltoConTeclado);
        QVERIFY(l->Frame_bton_Numericos->isVisible());
        QCOMPARE(QApplication::focusWidget(), l->Text_datos[0]);
        QCOMPARE(l->Bton_Limpiar->text(), QStringLiteral("Limpiar"));
        QCOMPARE(l->Bton_Ok->text(), QStringLiteral("Aceptar"));
        for (int n = 0; n < 10; ++n)
            QCOMPARE(l->Bton_numerico[n]->text(), QString::number(n));

        QTest::mouseDClick(l->Image10, Qt::LeftButton);
        QCOMPARE(l->height(), Form_Login::kAltoSinTeclado);
        QTest::mouseClick(l->Image10, Qt::LeftButton);

        l->CampoActivo = 0; // as before either field had the focus
        QTest::mouseClick(l->Bton_numerico[7], Qt::LeftButton);
        QCOMPARE(l->Text_datos[1]->text(), QStringLiteral("7"));
        QVERIFY(l->Text_datos[0]->text().isEmpty());

        l->Text_datos[1]->setFocus();
        l->Text_datos[0]->setFocus();
        l->Text_datos[0]->setText(QStringLiteral("caja"));
        QTest::mouseClick(l->Bton_numerico[1], Qt::LeftButton);
        QCOMPARE(l->Text_datos[0]->text(), QStringLiteral("caja1"));
        QTest::mouseClick(l->Bton_Ok, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), l->Text_datos[1]);
        QCOMPARE(l->CampoActivo, 2);
        QTest::mouseClick(l->Bton_Limpiar, Qt::LeftButton);
        QVERIFY(l->Text_datos[1]->text().isEmpty());
        QCOMPARE(l->Text_datos[0]->text(), QStringLiteral("caja1"));
        for (int n : {1, 2, 3, 4})
            QTest::mouseClick(l->Bton_numerico[n], Qt::LeftButton);
        QCOMPARE(l->Text_datos[1]->text(), QStringLiteral("1234"));
        QTest::mouseClick(l->Bton_Ok, Qt::LeftButton);
        QCOMPARE(sesion().IdUsuario, QStringLiteral("14"));
        QVERIFY(guion.llamadas().isEmpty());
    }

    // "Cancelar" and Esc end the program at once, without a question.
    void cancelar_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelar()
    {
        QFETCH(bool, esc);
        GuionDialogos &guion = *m_guion;
        Form_Login *l = login();
        l->Text_datos[0]->setFocus();
        if (esc)
            QTest::keyClick(l->Text_datos[0], Qt::Key_Escape);
        else
            QTest::mouseClick(l->Command2, Qt::LeftButton);
        QCOMPARE(terminaciones, 1);
        QVERIFY(guion.llamadas().isEmpty());
    }

    // Without the database the window opens as designed, and a login attempt leads to the first-run
    // prompt. A server that is down or refuses the password is said as it is, with no prompt (its second
    // code drops the database). Afterwards the same window lets the user in.
    void sinConexion_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<QString>("aviso"); // empty: the creation prompt
        QTest::newRow("sin base de datos") << QByteArray("TARVQUEN_BASE_DATOS") << QByteArray("tq_no_existe") << QString();
        QTest::newRow("servidor parado") << QByteArray("TARVQUEN_PUERTO") << QByteArray("1")
                                         << QStringLiteral("No se pudo conectar con el servidor de base de datos");
        QTest::newRow("clave del servidor equivocada")
            << QByteArray("TARVQUEN_CLAVE") << QByteArray("no-es-la-clave") << QStringLiteral("rechazó el usuario o la clave");
    }
    void sinConexion()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, valor);
        QFETCH(QString, aviso);
        GuionDialogos &guion = *m_guion;
        const std::optional<QByteArray> antes =
            qEnvironmentVariableIsSet(variable.constData()) ? std::optional(qgetenv(variable.constData())) : std::nullopt;
        qputenv(variable.constData(), valor);
        conexiones::cerrarTodas();
        Form_Login *l = login();
        const bool altoDiseno = l->height() == Form_Login::kAltoConTeclado;
        const bool sinVersion = l->Label_version->text().isEmpty();
        escribir(l, QStringLiteral("admin"), QStringLiteral("admin"));
        guion.responder(false);
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        if (antes)
            qputenv(variable.constData(), *antes);
        else
            qunsetenv(variable.constData());

        QVERIFY(altoDiseno);
        QVERIFY(sinVersion);
        QCOMPARE(guion.llamadas().size(), 1);
        if (aviso.isEmpty()) {
            QCOMPARE(guion.ultima().texto, kPreguntaCreacion);
        } else {
            QVERIFY2(guion.ultima().texto.contains(aviso), qPrintable(guion.ultima().texto));
            QCOMPARE(guion.ultima().icono, Icono::Error);
            QVERIFY(!guion.ultima().texto.contains(QStringLiteral("qpw907")));
            // what the server said is in the log, not in the box
            for (const char *ingles : {"Access denied", "Can't connect"})
                QVERIFY2(!guion.ultima().texto.contains(QLatin1String(ingles)), qPrintable(guion.ultima().texto));
        }
        QVERIFY(abierta("Form_Login"));
        QVERIFY(sesion().IdUsuario.isEmpty());

        // the server is back: the same window now lets the user in
        QTest::mouseClick(l->Command1, Qt::LeftButton);
        QCOMPARE(sesion().IdUsuario, QStringLiteral("13"));
    }

private:
    std::unique_ptr<GuionDialogos> m_guion;
};

TQ_TEST_MAIN_TERMINAL(PruebaLogin, terminal)
#include "test_login.moc"
