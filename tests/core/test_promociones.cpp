/*
 * Tests BuscarPromos, which copies a company's promotions from the remote database into the local
 * promociones table, both called directly and through the main window's load and menu item. Tests
 * that need remote rows stage them over the connection init leaves open, then close it and let
 * BuscarPromos open its own. The clock stands at kHoy, so which promotions are current does not
 * depend on the day of the run. GuionDialogos records the message boxes, whose texts and icons are
 * compared with those expected.
 */
#include "core/caja/promociones.h"
#include "core/cifrado.h"
#include "core/datos/conexiones.h"
#include "core/inicio/MDI_ppal.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QLabel>
#include <QMenu>
#include <QStatusBar>

namespace {
const QString kRif = QStringLiteral("J-30123456-7");
const QDate kHoy(2024, 3, 15);

// A remote promotion: code, company, first and last day, price; the hours and days tell rows apart.
void promocionRemota(const QString &codigo, const QString &rif, const QDate &inicio, double precio, int lunes = 1)
{
    // The days from Tuesday on are 0,1,0,1,0,1, so with lunes = 0 the week reads 0010101. The last
    // day is 30 days after the first. Needs the remote connection open.
    EjecutarRemoto("INSERT INTO promocionesweb VALUES (NULL, ?, ?, ?, '08:00', '12:30', ?, 0, 1, 0, 1, 0, 1, ?, 1, ?)",
                   {codigo, inicio, inicio.addDays(30), lunes, precio, rif});
}

void promocionLocal(const QString &codigo, double precio)
{
    // Expired dates, empty hours and a final 0 where the remote row has a 1: a column the download
    // failed to copy would still show its local value.
    Ejecutar("INSERT INTO promociones VALUES (NULL, ?, ?, ?, '', '', 0, 0, 0, 0, 0, 0, 0, ?, 0)",
             {codigo, kHoy.addDays(-10), kHoy.addDays(-5), precio});
}

QStringList codigosLocales()
{
    QStringList r;
    // One entry per row, not per distinct code, so a duplicated promotion lengthens the list.
    for (Recordset rs = Consultar("SELECT cod_producto FROM promociones ORDER BY cod_producto"); !rs.eof(); rs.MoveNext())
        r << rs.texto("cod_producto");
    return r;
}
}

class PruebaPromociones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        soporte::crearBaseRemota();
        reloj::fijar(QDateTime(kHoy, QTime(10, 0, 0)));
    }
    void cleanupTestCase()
    {
        reloj::liberar();
        soporte::terminarBaseDatos();
    }
    void init()
    {
        // Runs before every test and every data row. The session is reset first because the
        // company's RIF is set on it afterwards.
        reiniciarSesion();
        sesion().RifEmpresa = kRif;
        soporte::vaciar({"promociones"});
        QVERIFY(AbrirConexionRemota());
        EjecutarRemoto("DELETE FROM promocionesweb");
    }
    // Runs also after a failed check, so no test hands its open connection to the next.
    void cleanup() { conexiones::cerrar(conexiones::cnRemota); }

    // Only this company's promotions starting today or later arrive: new codes are inserted, known
    // ones take every remote value; local rows the server does not mention stay as they were.
    void copiaLasDeLaEmpresaDesdeHoy()
    {
        promocionRemota("AYER", kRif, kHoy.addDays(-1), 1);
        promocionRemota("HOY", kRif, kHoy, 12.5);
        promocionRemota("MANANA", kRif, kHoy.addDays(1), 7.25, 0);
        promocionRemota("OTRA", "J-99999999-9", kHoy, 3);
        promocionRemota("B'7\\", kRif, kHoy, 4); // quotes and backslashes are data, not SQL
        // Closed so that BuscarPromos has to open the connection itself, which lets the later
        // check show that it also closes it.
        conexiones::cerrar(conexiones::cnRemota);
        promocionLocal("MANANA", 99);
        promocionLocal("AYER", 50);
        promocionLocal("SUELTA", 60);
        GuionDialogos guion;

        BuscarPromos();

        QCOMPARE(codigosLocales(), QStringList({"AYER", "B'7\\", "HOY", "MANANA", "SUELTA"}));
        // The remote AYER starts on 14 March, a day too early, so its price of 1 must not replace
        // the local 50.
        QCOMPARE(Consultar("SELECT precio FROM promociones WHERE cod_producto = 'AYER'").numero("precio"), 50.0);
        QCOMPARE(Consultar("SELECT precio FROM promociones WHERE cod_producto = 'SUELTA'").numero("precio"), 60.0);
        QCOMPARE(Consultar("SELECT precio FROM promociones WHERE cod_producto = 'HOY'").numero("precio"), 12.5);
        Recordset m = Consultar("SELECT * FROM promociones WHERE cod_producto = 'MANANA'");
        // A known code is updated in place: one row, with the remote dates 16 March and, 30 days
        // later, 15 April instead of the expired local ones.
        QCOMPARE(m.RecordCount(), 1);
        QCOMPARE(m.valor("fecha_inicio").toDate(), kHoy.addDays(1));
        QCOMPARE(m.valor("fecha_final").toDate(), kHoy.addDays(31));
        QCOMPARE(m.texto("hora_inicio"), QString("08:00"));
        QCOMPARE(m.texto("hora_final"), QString("12:30"));
        QStringList dias;
        for (const char *d : {"lunes", "martes", "miercoles", "jueves", "viernes", "sabado", "domingo"})
            dias << m.texto(d);
        QCOMPARE(dias.join(""), QString("0010101"));
        QCOMPARE(m.numero("precio"), 7.25);
        QCOMPARE(m.entero("activo"), 1);

        QCOMPARE(guion.textos(), QStringList{" Promociones al día"});
        QCOMPARE(guion.ultima().titulo, QString("Promociones sincronizadas"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Informacion);
        QVERIFY(!conexiones::estaAbierta(conexiones::cnRemota));

        // a second download finds the same rows and adds none
        BuscarPromos();
        QCOMPARE(codigosLocales().size(), 5);
    }

    // One row fails on the company and the other on the start date, so nothing qualifies: no box,
    // no row, and the connection closed all the same.
    void nadaNuevoNoDiceNada()
    {
        promocionRemota("OTRA", "J-99999999-9", kHoy, 3);
        promocionRemota("VIEJA", kRif, kHoy.addDays(-3), 3);
        conexiones::cerrar(conexiones::cnRemota);
        GuionDialogos guion;
        BuscarPromos();
        QVERIFY(guion.llamadas().isEmpty());
        QVERIFY(codigosLocales().isEmpty());
        QVERIFY(!conexiones::estaAbierta(conexiones::cnRemota));
    }

    // The main window's load checks the shift first and then, when so configured, downloads; its menu
    // item downloads on request.
    void cargaDelMenuPrincipal_data()
    {
        QTest::addColumn<int>("activarbusprom");
        QTest::newRow("activada") << 1;
        QTest::newRow("desactivada") << 0;
        // Only 1 turns the download on; 2 behaves like 0.
        QTest::newRow("otro valor") << 2;
    }
    void cargaDelMenuPrincipal()
    {
        QFETCH(int, activarbusprom);
        promocionRemota("HOY", kRif, kHoy, 12.5);
        conexiones::cerrar(conexiones::cnRemota);
        // Written for each data row, so none depends on the value an earlier one left in the
        // table.
        Ejecutar("UPDATE configuracion SET rif = ?, activarbusprom = ?", {Encriptar(kRif), activarbusprom});
        sesion().IdUsuario = "13";
        sesion().NivelUsuario = "Administrador";
        GuionDialogos guion;

        MDI_ppal *m = ventanas::mostrar<MDI_ppal>("MDI_ppal");
        QStringList esperado{"Debe primero aperturar la caja"};
        if (activarbusprom == 1)
            esperado << " Promociones al día";
        QCOMPARE(guion.textos(), esperado);
        QCOMPARE(codigosLocales(), activarbusprom == 1 ? QStringList{"HOY"} : QStringList{});
        QVERIFY(!conexiones::estaAbierta(conexiones::cnRemota));

        guion.limpiar();
        QVERIFY(m->vpmdm->isEnabled());
        m->vpmdm->trigger();
        QCOMPARE(guion.textos(), QStringList{" Promociones al día"});
        QCOMPARE(codigosLocales(), QStringList{"HOY"});

        // on request, an unreachable server is said, not passed over
        guion.limpiar();
        const QByteArray puerto = qgetenv("TARVQUEN_PUERTO_REMOTO");
        qputenv("TARVQUEN_PUERTO_REMOTO", "1");
        m->vpmdm->trigger();
        // Put back before the checks, because a failing QCOMPARE returns at once and would leave
        // later tests aimed at port 1.
        qputenv("TARVQUEN_PUERTO_REMOTO", puerto);
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        soporte::cerrarVentanas();
    }

    void servidorInalcanzable()
    {
        conexiones::cerrar(conexiones::cnRemota);
        const QByteArray puerto = qgetenv("TARVQUEN_PUERTO_REMOTO");
        qputenv("TARVQUEN_PUERTO_REMOTO", "1");
        GuionDialogos guion;
        // BuscarPromos lets the ErrorBD out and shows no box itself, so its callers decide how to
        // tell it: the menu item with an error box, the window's load in the status bar.
        QVERIFY_THROWS_EXCEPTION(ErrorBD, BuscarPromos());
        qputenv("TARVQUEN_PUERTO_REMOTO", puerto);
        QVERIFY(guion.llamadas().isEmpty());
        QVERIFY(!conexiones::estaAbierta(conexiones::cnRemota));
    }

    // At start nobody asked: the main window opens without a box about it and its status bar says it.
    void servidorInalcanzableAlIniciar()
    {
        Ejecutar("UPDATE configuracion SET rif = ?, activarbusprom = 1", {Encriptar(kRif)});
        sesion().IdUsuario = "13";
        sesion().NivelUsuario = "Administrador";
        const QByteArray puerto = qgetenv("TARVQUEN_PUERTO_REMOTO");
        qputenv("TARVQUEN_PUERTO_REMOTO", "1");
        GuionDialogos guion;
        MDI_ppal *m = ventanas::mostrar<MDI_ppal>("MDI_ppal");
        qputenv("TARVQUEN_PUERTO_REMOTO", puerto);
        QCOMPARE(guion.textos(), QStringList{"Debe primero aperturar la caja"});
        const QList<QLabel *> avisos = m->StatusBar1->findChildren<QLabel *>("AvisoRemoto");
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos[0]->text().contains(":1 no disponible"), qPrintable(avisos[0]->text()));
        QVERIFY(avisos[0]->isVisible());
        soporte::cerrarVentanas();
    }
};

TQ_TEST_MAIN(PruebaPromociones)
#include "test_promociones.moc"
