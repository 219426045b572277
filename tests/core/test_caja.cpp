/*
 * Exercises opening and closing a cash shift against a local and a remote test database, mostly by
 * clicking the real window while a GuionDialogos object records the dialogs and supplies the
 * answers. Every test starts from emptied tables, one fixed user and a clock fixed at 09:00 of
 * kDia; it seeds its shifts and sales, acts, and then compares the dialogs, the session and the
 * rows on both servers. The shift strings of crearTurnos() and turnos() are the shared notation
 * for the state before and after. The remote connection is one shared object, so whoever opens it
 * closes it again before the code under test runs.
 */
#include "core/configuracion.h"
#include "core/numeros.h"
#include "core/caja/Form_AperturaCaja.h"
#include "core/caja/caja.h"
#include "core/caja/cierre_caja.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kRif = QStringLiteral("J-30123456-7");
// Two consecutive days, so that a shift can be opened on one and closed on the other.
const QDate kDia(2024, 3, 15);
const QDate kManana = kDia.addDays(1);
constexpr qint64 kUsuario = 7;
// The order matters: cierreSubeUnaSolaVez() pairs this list by index with its expected row counts,
// so a table added or moved here needs the same change there.
const QStringList kTablasRemotas{"cierrescajas", "cierres_modospagos", "productos_vendidos", "productos_eliminados"};

// Objects passed to deleteLater() normally go when control returns to the event loop, which does
// not happen in the middle of a test; this delivers the pending deletions for all objects at once.
void procesarCierres() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

Form_AperturaCaja *ventana() { return ventanas::mostrar<Form_AperturaCaja>(QStringLiteral("Form_AperturaCaja")); }
// Runs the pending deletions first, so a window that has closed but still awaits its deletion is
// not taken for an open one. The name must stay the one ventana() uses.
bool ventanaAbierta()
{
    procesarCierres();
    return ventanas::abierta(QStringLiteral("Form_AperturaCaja")) != nullptr;
}

// "1c,2a": shift 1 closed and shift 2 open, both of kDia and the test user.
void crearTurnos(const QString &filas, const QDate &fecha = kDia)
{
    // An empty string gives no parts and so inserts nothing, which is how the data rows say "no
    // shifts yet".
    for (const QString &f : filas.split(u',', Qt::SkipEmptyParts)) {
        // A shift counts as open while its closing time equals its opening time: "1a" is stored as
        // 08:00:00 to 08:00:00 and "1c" as 08:00:00 to 08:30:00. The number is the first character
        // alone, so only one-digit shifts can be written this way.
        const bool abierto = f.endsWith(u'a');
        // There is no column list, so the values must follow the column order of the table. The
        // fund is 100 in each seeded shift, the figure later tests look for.
        Ejecutar("INSERT INTO aperturas VALUES (NULL, ?, '08:00:00', ?, ?, ?, 100, ?)",
                 {fecha, fecha, abierto ? "08:00:00" : "08:30:00", f.left(1).toInt(), kUsuario});
    }
}

// The shifts of kDia as crearTurnos() writes them.
QString turnos()
{
    QStringList r;
    // Only the times are compared, not the dates, and the comparison comes back as 1 or 0. A test
    // that closes a seeded shift must therefore do so at a time other than 08:00:00, even on the
    // next day, or it would still read as "a".
    Recordset rs = Consultar("SELECT turno, hora_apertura = hora_cierre AS abierto FROM aperturas WHERE id_usuario = ? "
                             "AND fecha_apertura = ? ORDER BY turno",
                             {kUsuario, kDia});
    for (; !rs.eof(); rs.MoveNext())
        r << QString::number(rs.entero("turno")) + (rs.entero("abierto") ? "a" : "c");
    return r.join(u',');
}

// Opens and closes the shared remote connection itself, so a caller must not be in the middle of
// using it. Failure ends the program through qFatal() because QVERIFY returns without a value and
// cannot be used in a function that returns one.
qint64 contarRemoto(const QString &tabla)
{
    if (!AbrirConexionRemota())
        qFatal("remote test database unreachable");
    const qint64 n = ConsultarRemoto(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`").arg(tabla)).entero("n");
    conexiones::cerrar(conexiones::cnRemota);
    return n;
}

// A shift of user 7 opened on kDia and closed on kManana, with what other users, shifts and days sold
// around it. By hand, with IVA 12.5 % on the taxed products (the code X99 has no product, so its line
// counts as exempt):
//   sales 2 x 10 + 1 x 5 + 1 x 4 = 29 -> 32.625 with IVA, + 1 x 1.125 = 33.75
//   foreign 2 x 1 + 0.5 + 0.4 = 2.9   -> 3.2625 with IVA, + 0.1125   = 3.375
//   Efectivo 20 + 13.75 = 33.75; Divisa 2 + 1.375 = 3.375; Débito 5 - 5 = 0 and TDC -3 send nothing
//   "Cafe" (two codes, one name) 2 + 1 = 3 with the stock of A1 (10); "Torta" 1 with stock -3 -> 0
//   deleted: Torta at 22:15:03 by user 9 at table 4; Jugo at 7:05:09 on the next day; the unknown
//   code X99 is left out, and so is what user 8 deleted in his own shift 1 of the same day
void ventasDelTurno()
{
    // The configuration is loaded again after the update so that the new rate is the one in use.
    // init() does not empty this table, so the tests that need another rate pass their own factor
    // to leerResumen().
    Ejecutar("UPDATE configuracion SET por_iva = 12.5");
    AbrirConfiguracion();
    // The two codes named "Cafe" hold different stock on purpose: a remaining quantity of 14 would
    // mean the stocks were added, and 4 that the wrong code was taken, where 10 is expected.
    const QList<QVariantList> productos{{"A1", "Cafe", 10}, {"A2", "Cafe", 4}, {"T1", "Torta", -3}, {"J1", "Jugo", 2}};
    for (const QVariantList &p : productos)
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, cantidad, foto, exento) VALUES (?, ?, ?, '', 'NO')", p);
    // cod_producto, cantidad, id_usuario, precio, fecha, montodivisa, turno
    const QList<QVariantList> ventas{
        {"A1", 2, kUsuario, 10, kDia, 1, 1},
        {"A2", 1, kUsuario, 5, kDia, 0.5, 1},
        {"T1", 1, kUsuario, 4, kManana, 0.4, 1},
        {"X99", 1, kUsuario, 1.125, kDia, 0.1125, 1},
        {"A1", 5, 8, 10, kDia, 1, 1},
        {"A1", 5, kUsuario, 10, kDia, 1, 2},
        {"A1", 5, kUsuario, 10, kDia.addDays(-1), 1, 1},
    };
    for (const QVariantList &v : ventas)
        Ejecutar("INSERT INTO ventas (cod_producto, cantidad, id_usuario, precio, fecha, montodivisa, turno, tipo, id_tpv) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, 1, 1)",
                 v);
    // id_modopago, monto, id_usuario, fecha, turno, igtf_divisa (the dollars the drawer kept for the IGTF)
    const QList<QVariantList> pagos{
        {2, 20, kUsuario, kDia, 1, 0},   {2, 13.75, kUsuario, kManana, 1, 0},
        {5, 2, kUsuario, kDia, 1, 0.06}, {5, 1.375, kUsuario, kDia, 1, 0},
        {1, 5, kUsuario, kDia, 1, 0},    {1, -5, kUsuario, kDia, 1, 0},
        {3, -3, kUsuario, kDia, 1, 0},   {7, 9, 8, kDia, 1, 0},
        {2, 50, kUsuario, kDia, 2, 0},
    };
    for (const QVariantList &p : pagos)
        Ejecutar(
            "INSERT INTO pagos (id_modopago, monto, id_usuario, fecha, turno, igtf_divisa, tipo) VALUES (?, ?, ?, ?, ?, ?, 1)",
            p);
    // cod_producto, cantidad, fecha, hora, id_usuario, mesa, turno, id_usuarioe
    const QList<QVariantList> eliminados{
        {"T1", 1, kDia, "22:15:03", kUsuario, "4", 1, 9},
        {"J1", 2, kManana, "7:05:09", kUsuario, "B1", 1, kUsuario},
        {"X99", 1, kDia, "22:00:00", kUsuario, "4", 1, kUsuario},
        {"T1", 1, kDia, "22:00:00", kUsuario, "4", 2, kUsuario},
        {"J1", 3, kDia, "12:00:00", 8, "2", 1, 8},
    };
    for (const QVariantList &e : eliminados)
        Ejecutar("INSERT INTO productos_eliminados VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, '', ?)", e);
}
}

// Qt Test runs the private slots as tests, except the four with reserved names: initTestCase() and
// cleanupTestCase() run once, init() and cleanup() around each data row. A slot ending in _data
// fills the table that the slot of the same name reads with QFETCH.
class PruebaCaja : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Both databases are created once for the whole run; between tests init() only empties the
        // tables.
        soporte::iniciarBaseDatos();
        soporte::crearBaseRemota();
    }
    void cleanupTestCase()
    {
        reloj::liberar();
        soporte::terminarBaseDatos();
    }

    void init()
    {
        // The reset comes first, as it would otherwise undo the user and the company set below. It
        // also leaves TurnoActual at 0, which abrirCaja() relies on to see that a refusal did not
        // touch it.
        reiniciarSesion();
        sesion().IdUsuario = QString::number(kUsuario);
        sesion().RifEmpresa = kRif;
        // One hour after the 08:00:00 of the seeded shifts, so a time written by the window can be
        // told from one written by crearTurnos().
        reloj::fijar(QDateTime(kDia, QTime(9, 0, 0)));
        soporte::vaciar({"aperturas", "ventas", "pagos", "productos_eliminados", "productos"});
        // A failed check in init() makes Qt Test skip the test itself, so no test runs on remote
        // rows left by the one before.
        QVERIFY(AbrirConexionRemota());
        for (const QString &t : kTablasRemotas)
            EjecutarRemoto(QStringLiteral("DELETE FROM `%1`").arg(t));
        // Left closed so that the tests of the closing can check that the upload leaves no
        // connection open behind it.
        conexiones::cerrar(conexiones::cnRemota);
    }
    void cleanup()
    {
        // Closing comes before the deletions are run, so that the next test gets a new window and
        // not one that still holds this test's fund, dates and shift.
        ventanas::cerrarTodas();
        procesarCierres();
    }

    // The check at start-up: the shift it finds open, or the one it proposes and shows the window for.
    void verificarApertura_data()
    {
        QTest::addColumn<QString>("filas");
        QTest::addColumn<bool>("abierto");
        QTest::addColumn<int>("turno");
        QTest::newRow("ninguno") << "" << false << 1;
        QTest::newRow("uno abierto") << "1a" << true << 1;
        QTest::newRow("uno cerrado") << "1c" << false << 2;
        QTest::newRow("dos abierto") << "1c,2a" << true << 2;
        // The proposal is simply the last shift plus one, here 4, although the window refuses to
        // open that number (see the row "turno 4" of abrirCaja_data).
        QTest::newRow("tres cerrados") << "1c,2c,3c" << false << 4;
    }
    void verificarApertura()
    {
        QFETCH(QString, filas);
        QFETCH(bool, abierto);
        QFETCH(int, turno);
        crearTurnos(filas);
        crearTurnos("1a", kDia.addDays(-1)); // another day's shift is not today's
        // Has to exist before the call under test, which shows its dialog before it returns.
        GuionDialogos guion;

        QCOMPARE(VerificarApertura(), abierto);
        QCOMPARE(sesion().TurnoActual, turno);
        QCOMPARE(ventanaAbierta(), !abierto);
        // With an open shift the check is silent: there is no dialog and no window, so there is
        // nothing further to compare.
        if (abierto) {
            QVERIFY(guion.llamadas().isEmpty());
            return;
        }
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().texto, QString("Debe primero aperturar la caja"));
        QCOMPARE(guion.ultima().titulo, QString("INICIO DE CAJA"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        Form_AperturaCaja *w = ventana();
        QCOMPARE(w->Combo_Turno->currentText(), QString::number(turno));
        QCOMPARE(w->Text_Fondo->text(), QString());
        QCOMPARE(w->DTPicker1->date(), kDia);
        QCOMPARE(w->Label_Hora->text(), QString("09:00:00"));
    }

    // "Abrir Caja" on the shift chosen in the combo, with the successor rule and the fund check.
    void abrirCaja_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("fondo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<double>("fondoGuardado"); // of the shift in the combo; -1 when there is none
        const QString turnoInvalido = "Debe seleccionar un turno";
        QTest::newRow("primero sin fondo") << ""
                                           << "1"
                                           << ""
                                           << "Caja aperturada con éxito"
                                           << "1a" << 0.0;
        QTest::newRow("fondo con punto") << ""
                                         << "1"
                                         << "150.50"
                                         << "Caja aperturada con éxito"
                                         << "1a" << 150.5;
        QTest::newRow("fondo con coma") << ""
                                        << "1"
                                        << "150,5"
                                        << "Caja aperturada con éxito"
                                        << "1a" << 150.5;
        // A dot followed by three digits separates thousands, so "1.500" is 1500, while the
        // "150.50" above, with two digits after the dot, is 150.5.
        QTest::newRow("fondo con miles") << ""
                                         << "1"
                                         << "1.500"
                                         << "Caja aperturada con éxito"
                                         << "1a" << 1500.0;
        // One value per way to fail: not a number, below the range, and beyond what a double can
        // hold. The expected text is built with the program's own functions, so the rows check
        // that the refusal names the right field and reason, not the exact wording.
        for (const char *malo : {"12abc", "-5", "1e309"})
            QTest::newRow(malo) << ""
                                << "1" << malo << MensajeNumero(LeerTecleado(malo, rango::NoNegativo), "FONDO", rango::NoNegativo)
                                << "" << -1.0;
        QTest::newRow("segundo con el primero abierto") << "1a"
                                                        << "2"
                                                        << "10"
                                                        << "Debe cerrar primero el primer turno, antes de abrir este turno"
                                                        << "1a" << -1.0;
        QTest::newRow("segundo con el primero cerrado") << "1c"
                                                        << "2"
                                                        << "10"
                                                        << "Caja aperturada con éxito"
                                                        << "1c,2a" << 10.0;
        // Only the shift just before counts: the first one is closed, yet 3 is refused because 2
        // does not exist, and the message names the second shift.
        QTest::newRow("tercero sin el segundo") << "1c"
                                                << "3"
                                                << ""
                                                << "Debe cerrar primero el segundo turno, antes de abrir este turno"
                                                << "1c" << -1.0;
        QTest::newRow("tercero con el segundo cerrado") << "1c,2c"
                                                        << "3"
                                                        << ""
                                                        << "Caja aperturada con éxito"
                                                        << "1c,2c,3a" << 0.0;
        // Opening a closed shift again sets both of its times to the current 09:00:00; being
        // equal, they make it read as open, so "1c" becomes "1a". It counts as an update, not as a
        // new shift.
        QTest::newRow("reabre un turno cerrado") << "1c"
                                                 << "1"
                                                 << "20"
                                                 << "Datos Actualizados"
                                                 << "1a" << 20.0;
        // The valid shifts are 1 to 3, so 4 is refused even with the three before it closed.
        QTest::newRow("turno 4") << "1c,2c,3c"
                                 << "4"
                                 << "" << turnoInvalido << "1c,2c,3c" << -1.0;
        QTest::newRow("turno 0") << ""
                                 << "0"
                                 << "" << turnoInvalido << "" << -1.0;
        QTest::newRow("palabra") << ""
                                 << "uno"
                                 << "" << turnoInvalido << "" << -1.0;
        QTest::newRow("vacio") << ""
                               << ""
                               << "" << turnoInvalido << "" << -1.0;
    }
    void abrirCaja()
    {
        QFETCH(QString, antes);
        QFETCH(QString, combo);
        QFETCH(QString, fondo);
        QFETCH(QString, mensaje);
        QFETCH(QString, despues);
        QFETCH(double, fondoGuardado);
        crearTurnos(antes);
        GuionDialogos guion;
        Form_AperturaCaja *w = ventana();
        // The combo is editable, so the text is set directly; this also allows values its list
        // does not offer, such as "uno" or nothing at all.
        w->Combo_Turno->setEditText(combo);
        w->Text_Fondo->setText(fondo); // as pasted or as shown by the load: the key filter is not in the way
        QTest::mouseClick(w->Btn_Abrr, Qt::LeftButton);

        // Compares the whole list, so a second dialog after the expected one would also fail.
        QCOMPARE(guion.textos(), QStringList{mensaje});
        const bool exito = mensaje == "Caja aperturada con éxito" || mensaje == "Datos Actualizados";
        QCOMPARE(guion.ultima().icono, exito ? dialogos::Icono::Informacion : dialogos::Icono::Error);
        QCOMPARE(guion.ultima().titulo, exito ? QString("Actualización del Fondo de Caja") : QString("Verificación de Datos"));
        QCOMPARE(turnos(), despues);
        // a new shift becomes the current one and closes the window; an update or a refusal keeps both
        const bool nuevo = mensaje == "Caja aperturada con éxito";
        QCOMPARE(sesion().TurnoActual, nuevo ? combo.toInt() : 0);
        QCOMPARE(ventanaAbierta(), !nuevo);
        // A negative value marks the rows where no fund was saved; there the unchanged list of
        // shifts is check enough.
        if (fondoGuardado >= 0) {
            Recordset r = Consultar("SELECT fondo, hora_apertura, hora_cierre FROM aperturas WHERE turno = ?", {combo.toInt()});
            QCOMPARE(r.numero("fondo"), fondoGuardado);
            QCOMPARE(r.texto("hora_apertura"), QString("09:00:00"));
            QCOMPARE(r.texto("hora_cierre"), QString("09:00:00"));
        }
    }

    // A fund typed with keys that make no amount is refused whole, never taken in part.
    void fondoTecleadoSinCifrasSueltas()
    {
        crearTurnos("1a");
        sesion().TurnoActual = 1;
        GuionDialogos guion;
        Form_AperturaCaja *w = ventana();
        w->Text_Fondo->clear();
        // Dropping the stray "a" and "-" would leave 1.500,7, a valid amount of 1500.7. The field
        // keeps the text as typed and the click must refuse it.
        QTest::keyClicks(w->Text_Fondo, "1a.5-00,7");
        QCOMPARE(w->Text_Fondo->text(), QString("1a.5-00,7"));
        QTest::mouseClick(w->Btn_Abrr, Qt::LeftButton);
        QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("«FONDO»")), qPrintable(guion.ultima().texto));
        // Still the 100 that crearTurnos() stored.
        QCOMPARE(Consultar("SELECT fondo FROM aperturas").numero("fondo"), 100.0);
    }

    // The window of an open shift shows its fund; a new fund updates the row and keeps the current shift.
    void actualizaElFondo()
    {
        crearTurnos("1a");
        sesion().TurnoActual = 1;
        GuionDialogos guion;
        Form_AperturaCaja *w = ventana();
        QCOMPARE(w->Text_Fondo->text(), QString("100"));
        // The opening time of the stored shift, not the 09:00:00 of the clock.
        QCOMPARE(w->Label_Hora->text(), QString("08:00:00"));
        w->Text_Fondo->clear();
        QTest::keyClicks(w->Text_Fondo, "250.25");
        sesion().TurnoActual = 3; // whatever it holds, the update leaves it
        QTest::mouseClick(w->Btn_Abrr, Qt::LeftButton);
        QCOMPARE(guion.textos(), QStringList{"Datos Actualizados"});
        QCOMPARE(Consultar("SELECT fondo FROM aperturas").numero("fondo"), 250.25);
        QCOMPARE(sesion().TurnoActual, 3);
        QVERIFY(ventanaAbierta());
    }

    // Calls leerResumen() directly, without window or upload, and checks it against the figures
    // worked out by hand above ventasDelTurno().
    void totalesDelCierre()
    {
        ventasDelTurno();
        // Equal opening and closing values describe a shift still open; the real closing date and
        // time go to leerResumen() as separate arguments.
        caja::Turno turno{kDia, "08:00:00", kDia, "08:00:00", 1, 100};
        const caja::ResumenCierre r = caja::leerResumen(kRif, kUsuario, turno, kManana, "09:00:00", caja::factorIva());
        QCOMPARE(r.ingreso, 33.75);
        QCOMPARE(r.divisa, 3.38); // 3,375 in foreign cents, as the program rounds
        QCOMPARE(r.fondo, 100.0);
        QCOMPARE(r.modos.size(), 2);
        QCOMPARE(r.modos[0].modo, QString("Efectivo"));
        QCOMPARE(r.modos[0].monto, 33.75);
        QCOMPARE(r.modos[1].modo, QString("Divisa"));
        // 2 + 1.375 + 0.06 = 3.435. Unlike the `divisa` total above, the amount of a payment mode
        // is not rounded to cents.
        QCOMPARE(r.modos[1].monto, 3.435); // with the 0,06 $ the drawer kept for a payment's IGTF
        // X99 adds its 1.125 to the income but has no product and so no name, which keeps it out
        // of this list.
        QCOMPARE(r.productos.size(), 2);
        QCOMPARE(r.productos[0].nombre, QString("Cafe"));
        QCOMPARE(r.productos[0].cantidad, 3.0);
        QCOMPARE(r.productos[0].restante, 10.0);
        QCOMPARE(r.productos[1].nombre, QString("Torta"));
        QCOMPARE(r.productos[1].restante, 0.0);
        QCOMPARE(r.eliminados.size(), 2);
        QCOMPARE(r.eliminados[0].nombre, QString("Torta"));
        QCOMPARE(r.eliminados[0].hora, QString("22:15:03"));
        QCOMPARE(r.eliminados[0].usuarioElimina, 9);
        QCOMPARE(r.eliminados[0].mesa, QString("4"));
        // Jugo comes second although 07:05:09 is the earlier hour, because it was deleted on the
        // next day; sorting by hour alone would swap the two.
        QCOMPARE(r.eliminados[1].nombre, QString("Jugo"));
        QCOMPARE(r.eliminados[1].hora, QString("07:05:09"));
    }

    // The closing adds IVA to a line exactly when its product's `exento` is "NO", as the sale did.
    void ivaSoloEnGravadas_data()
    {
        QTest::addColumn<QString>("exento");
        QTest::addColumn<double>("ingreso");
        // The sale is 2 x 50 = 100, and 100 x 1.16 = 116 with IVA. The match is exact: an empty
        // value and a lower-case "no" both count as exempt.
        QTest::newRow("NO") << "NO" << 116.0;
        QTest::newRow("SI") << "SI" << 100.0;
        QTest::newRow("vacío") << "" << 100.0;
        QTest::newRow("no") << "no" << 100.0;
    }
    void ivaSoloEnGravadas()
    {
        QFETCH(QString, exento);
        QFETCH(double, ingreso);
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, cantidad, foto, exento) VALUES ('A1', 'Cafe', 1, '', ?)",
                 {exento});
        Ejecutar("INSERT INTO ventas (cod_producto, cantidad, id_usuario, precio, fecha, montodivisa, turno) "
                 "VALUES ('A1', 2, ?, 50, ?, 1, 1)",
                 {kUsuario, kDia});
        caja::Turno turno{kDia, "08:00:00", kDia, "08:00:00", 1, 0};
        const caja::ResumenCierre r = caja::leerResumen(kRif, kUsuario, turno, kDia, "09:00:00", 1.16);
        QCOMPARE(r.ingreso, ingreso);
        // The foreign total carries the same IVA as the income: 2 x 1 x 1.16 = 2.32 when taxed,
        // and 2 when exempt.
        QCOMPARE(r.divisa, 2 * ingreso / 100);
    }

    // A line with price 0 but a foreign amount of 3 would give 2 x 3 = 6 in foreign currency; with
    // no income the foreign total has to be 0 as well.
    void sinIngresoNoHayDivisa()
    {
        Ejecutar("INSERT INTO ventas (cod_producto, cantidad, id_usuario, precio, fecha, montodivisa, turno) "
                 "VALUES ('A1', 2, ?, 0, ?, 3, 1)",
                 {kUsuario, kDia});
        caja::Turno turno{kDia, "08:00:00", kDia, "08:00:00", 1, 0};
        const caja::ResumenCierre r = caja::leerResumen(kRif, kUsuario, turno, kDia, "09:00:00", 1.16);
        QCOMPARE(r.ingreso, 0.0);
        QCOMPARE(r.divisa, 0.0);
    }

    // A shift opened before midnight and closed the next morning: the summary reaches the remote
    // server once; closing it again moves the local closing time and sends nothing more.
    void cierreSubeUnaSolaVez()
    {
        crearTurnos("1a");
        ventasDelTurno();
        // The clock moves on only after the shift is seeded, so the closing happens on kManana
        // while the shift still belongs to kDia.
        reloj::fijar(QDateTime(kManana, QTime(9, 0, 0)));
        sesion().TurnoActual = 1;
        GuionDialogos guion;
        cerrarDesdeVentana(guion);
        QCOMPARE(guion.textos(), QStringList({"Desea cerrar la caja", "El turno fue cerrado con éxito"}));
        QCOMPARE(guion.llamadas().first().titulo, QString("Cierre de Caja"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Informacion);
        QVERIFY(!ventanaAbierta());
        QVERIFY(!conexiones::estaAbierta(conexiones::cnRemota));
        QCOMPARE(turnos(), QString("1c"));
        QCOMPARE(sesion().TurnoActual, 1);

        QVERIFY(AbrirConexionRemota());
        Recordset c = ConsultarRemoto("SELECT * FROM cierrescajas");
        QCOMPARE(c.RecordCount(), 1);
        QCOMPARE(c.texto("rif"), kRif);
        QCOMPARE(c.valor("fecha_apertura").toDate(), kDia);
        QCOMPARE(c.texto("hora_apertura"), QString("08:00:00"));
        QCOMPARE(c.valor("fecha_cierre").toDate(), kManana);
        QCOMPARE(c.entero("turno"), 1);
        QCOMPARE(c.numero("fondo"), 100.0);
        QCOMPARE(c.entero("id_usuario"), kUsuario);
        QCOMPARE(c.numero("ingreso"), 33.75);
        QCOMPARE(c.numero("divisa"), 3.38);
        QCOMPARE(c.texto("hora_cierre"), QString("09:00:00"));
        // Looks the modes up by the id of the closing just read, which also proves that the rows
        // are linked to it. The descending order puts Efectivo (33.75) before Divisa (3.435).
        Recordset m = ConsultarRemoto("SELECT modo, monto FROM cierres_modospagos WHERE id_cierre = ? ORDER BY monto DESC",
                                      {c.valor("id_cierre")});
        QCOMPARE(m.RecordCount(), 2);
        QCOMPARE(m.texto("modo"), QString("Efectivo"));
        // Sorted by name, so the checks below read the row of "Cafe".
        Recordset v = ConsultarRemoto("SELECT * FROM productos_vendidos ORDER BY nombre_producto");
        QCOMPARE(v.RecordCount(), 2);
        QCOMPARE(v.valor("fecha").toDate(), kManana);
        QCOMPARE(v.numero("cantidad"), 3.0);
        QCOMPARE(v.texto("rif"), kRif);
        QCOMPARE(v.numero("restante"), 10.0);
        Recordset e = ConsultarRemoto("SELECT * FROM productos_eliminados WHERE nombre_producto = 'Torta'");
        QCOMPARE(e.RecordCount(), 1);
        QCOMPARE(e.valor("fecha").toDate(), kManana); // the closing date, not the day it was deleted
        // The local row has user 7 in `id_usuario` and 9 in `id_usuarioe`; the remote one carries
        // the user who deleted, 9, in both.
        QCOMPARE(e.entero("id_usuario"), 9);
        QCOMPARE(e.entero("id_usuarioe"), 9);
        QCOMPARE(e.texto("mesa"), QString("4"));
        QCOMPARE(e.texto("rif"), kRif);
        conexiones::cerrar(conexiones::cnRemota);

        // One minute later the second closing has a time of its own, 09:01:00, which shows that
        // the local row was written again.
        reloj::avanzar(60);
        guion.limpiar();
        cerrarDesdeVentana(guion);
        QCOMPARE(guion.textos(),
                 QStringList({"Desea cerrar la caja", "Este turno ya fue cerrado", "El turno fue cerrado con éxito"}));
        QCOMPARE(guion.llamadas().at(1).titulo, QString("Verifique e Intente Nuevamente"));
        QCOMPARE(Consultar("SELECT hora_cierre FROM aperturas").texto("hora_cierre"), QString("09:01:00"));
        const QList<qint64> filas{1, 2, 2, 2}; // in the order of kTablasRemotas
        for (int i = 0; i < kTablasRemotas.size(); ++i)
            QCOMPARE(contarRemoto(kTablasRemotas[i]), filas[i]);
    }

    // A day of many products goes up in slices of rows per statement: none lost at the slice edges.
    void subidaDeMuchosProductos()
    {
        // Filled by hand and passed straight to subirResumen(), so neither the local tables nor
        // the window take part.
        caja::ResumenCierre r;
        r.rif = kRif;
        r.usuario = kUsuario;
        r.turno = 1;
        r.fechaApertura = r.fechaCierre = kDia;
        r.horaApertura = QStringLiteral("08:00:00");
        r.horaCierre = QStringLiteral("20:00:00");
        constexpr int kProductos = 5001; // two slice edges at 2,500 rows a statement
        // Each quantity equals its index, so a lost or repeated row changes the sum, expected to
        // be 5001 x 5002 / 2 = 12,507,501. The names are padded to four digits so that MIN and
        // MAX, which compare text, find the first and the last number.
        for (int i = 1; i <= kProductos; ++i)
            r.productos.append({QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')), double(i), 1.0});
        r.modos.append({QStringLiteral("Efectivo"), 10});
        QCOMPARE(caja::subirResumen(r), caja::Subida::Enviado);
        QVERIFY(AbrirConexionRemota());
        Recordset v = ConsultarRemoto("SELECT COUNT(*) AS n, SUM(cantidad) AS suma, MIN(nombre_producto) AS primero, "
                                      "MAX(nombre_producto) AS ultimo FROM productos_vendidos");
        QCOMPARE(v.entero("n"), kProductos);
        QCOMPARE(v.numero("suma"), kProductos * (kProductos + 1) / 2.0);
        QCOMPARE(v.texto("primero"), QString("P0001"));
        QCOMPARE(v.texto("ultimo"), QString("P5001"));
        QCOMPARE(ConsultarRemoto("SELECT COUNT(*) AS n FROM cierres_modospagos").entero("n"), 1);
        // The list of deleted products was left empty, and an empty list must neither add rows nor
        // make the upload fail.
        QCOMPARE(ConsultarRemoto("SELECT COUNT(*) AS n FROM productos_eliminados").entero("n"), 0);
        conexiones::cerrar(conexiones::cnRemota);
    }

    void cerrarSinTurnoNoEscribe()
    {
        GuionDialogos guion;
        Form_AperturaCaja *w = ventana();
        // The answer is set before the click because the dialog opens and is answered within it.
        // Even a "yes" must lead to a refusal here, since there is no shift to close.
        guion.responder(true);
        QTest::mouseClick(w->Btn_Cerrar, Qt::LeftButton);
        QCOMPARE(guion.textos(), QStringList({"Desea cerrar la caja", "Debe aperturar primero la caja, antes de cerrarla"}));
        QVERIFY(ventanaAbierta());

        // Now there is a shift to close, so only the "no" to the question can be what leaves it
        // open and the server without a closing.
        crearTurnos("1a");
        guion.limpiar();
        guion.responder(false);
        QTest::mouseClick(w->Btn_Cerrar, Qt::LeftButton);
        QCOMPARE(turnos(), QString("1a"));
        QCOMPARE(contarRemoto("cierrescajas"), 0);
    }

    // An upload that fails leaves the shift closed here and nothing of the closing on the server, and
    // says so; closing again once the server is back sends the whole summary.
    void cierreSinSubida_data()
    {
        QTest::addColumn<bool>("inalcanzable"); // else a refused insert half-way through the upload
        QTest::newRow("servidor inalcanzable") << true;
        QTest::newRow("falla a mitad") << false;
    }
    void cierreSinSubida()
    {
        QFETCH(bool, inalcanzable);
        crearTurnos("1a");
        // The second case depends on these rows: without the two deleted products there would be
        // no insert into the renamed table to fail.
        ventasDelTurno();
        reloj::fijar(QDateTime(kManana, QTime(9, 0, 0)));
        const QByteArray puerto = qgetenv("TARVQUEN_PUERTO_REMOTO");
        if (inalcanzable) {
            // A port where no database server is expected to listen, so the connection attempt
            // itself fails.
            qputenv("TARVQUEN_PUERTO_REMOTO", "1");
        } else {
            QVERIFY(AbrirConexionRemota());
            // With the table gone under its usual name, the insert of the deleted products fails,
            // and whatever the upload had already written has to be undone.
            EjecutarRemoto("RENAME TABLE productos_eliminados TO productos_eliminados_aparte");
            conexiones::cerrar(conexiones::cnRemota);
        }
        GuionDialogos guion;
        cerrarDesdeVentana(guion);
        // The port, and below it the table name, are restored before the results are checked: a
        // failed QCOMPARE returns at once and would leave the following tests with a broken
        // server.
        qputenv("TARVQUEN_PUERTO_REMOTO", puerto);
        if (!inalcanzable) {
            QVERIFY(AbrirConexionRemota());
            EjecutarRemoto("RENAME TABLE productos_eliminados_aparte TO productos_eliminados");
            conexiones::cerrar(conexiones::cnRemota);
        }

        QCOMPARE(guion.llamadas().size(), 2);
        QVERIFY(guion.ultima().texto.contains("no llegó al servidor remoto"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(!guion.vio("El turno fue cerrado con éxito"));
        QVERIFY(!conexiones::estaAbierta(conexiones::cnRemota));
        QCOMPARE(turnos(), QString("1c"));
        // Zero in each table, so not even the rows sent before the failure remain.
        for (const QString &t : kTablasRemotas)
            QCOMPARE(contarRemoto(t), 0);

        guion.limpiar();
        // The shift is already closed locally, but the server holds nothing of it, so this time
        // the summary is sent; compare cierreSubeUnaSolaVez(), where a second closing adds no
        // rows.
        cerrarDesdeVentana(guion);
        QCOMPARE(guion.ultima().texto, QString("El turno fue cerrado con éxito"));
        QCOMPARE(contarRemoto("cierrescajas"), 1);
        QCOMPARE(contarRemoto("productos_eliminados"), 2);
    }

private:
    // Closes shift 1 of kDia as a user would. The dates and the shift are set explicitly because
    // the clock may already be on the next day. It answers "yes" to the question and leaves the
    // other dialogs in `guion` for the caller to check.
    void cerrarDesdeVentana(GuionDialogos &guion)
    {
        Form_AperturaCaja *w = ventana();
        w->DTPicker1->setDate(kDia);
        w->DTPicker2->setDate(reloj::hoy());
        w->Combo_Turno->setEditText("1");
        guion.responder(true);
        QTest::mouseClick(w->Btn_Cerrar, Qt::LeftButton);
    }
};

// The include that follows is needed because a class with Q_OBJECT is declared in a .cpp file: the
// code moc generates for it has to be compiled here, after the class.
TQ_TEST_MAIN(PruebaCaja)
#include "test_caja.moc"
