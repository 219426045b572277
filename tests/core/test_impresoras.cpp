/*
 * Drives the printer configuration window, the audit report window and the X and Z report actions
 * against a simulated fiscal printer and a test database. A typical test stores configuration
 * columns, opens a window so that it loads them, clicks its buttons, and then compares the
 * database, the session, the widgets and the dialogs recorded by the dialog script. The session,
 * the simulated printer on one port and the configuration row are shared state, put back to a
 * fixed baseline before each test. Windows read the configuration while loading, so columns and
 * printer state have to be set before the window is opened.
 */
#include "core/datos/conexiones.h"
#include "core/fiscal/Form_Auditorias.h"
#include "core/fiscal/Form_ConfImpresion.h"
#include "core/inicio/principal.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/extremo_fiscal.h"
#include "platform/fiscal/linea_fiscal.h"
#include "platform/fiscal/simulador.h"
#include "platform/impresion/selector_impresora.h"
#include "support/atencion_ventana.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace {
// The baseline port: the simulated printer here is restarted and switched on before each test.
// Tests needing another port state set it up themselves.
const QString kPuerto = QStringLiteral("COM3:");
const QString kTitulo = QStringLiteral("Configuración del Sistema");
// Both save buttons end in this same text, so one constant serves to check that a save succeeded
// and, in the missing row test, that neither button claimed success.
const QString kExito = QStringLiteral("Los cambios se han realizado con exito");

// The column name is spliced into the SQL because a placeholder can bind only a value, so pass
// fixed column names here. There is no WHERE clause: the table is expected to hold one row, and on
// an empty table the update changes nothing.
void configurar(const QString &columna, const QVariant &valor)
{
    Ejecutar(QStringLiteral("UPDATE configuracion SET `%1` = ?").arg(columna), {valor});
}
// Reads the database rather than the session or a widget, which lets a test tell a stored value
// from one that was merely typed or held in memory.
QVariant configuracion(const QString &columna)
{
    return Consultar(QStringLiteral("SELECT `%1` FROM configuracion").arg(columna)).valor(0);
}

// Widgets released with deleteLater are destroyed only when their DeferredDelete event is
// delivered. Sending those events by hand does it at once, without returning to the event loop.
void procesarCierres() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Closes a window already open under this name, flushes pending deletions, and then shows it
// again, so the load code runs against the current configuration. Use the returned pointer from
// then on; one obtained earlier for the same name may refer to a destroyed window.
template <class T> T *nueva(const QString &nombre)
{
    if (QWidget *w = ventanas::abierta(nombre))
        w->close();
    procesarCierres();
    return ventanas::mostrar<T>(nombre);
}
Form_ConfImpresion *configuracionImpresion() { return nueva<Form_ConfImpresion>(QStringLiteral("Form_ConfImpresion")); }
Form_Auditorias *auditorias() { return nueva<Form_Auditorias>(QStringLiteral("Form_Auditorias")); }

// Text printed so far by the simulated printer on the baseline port, used to check which reports
// came out and in what order.
QString papel() { return fiscal::simulador::papel(kPuerto); }
}

// Qt Test runs init and cleanup around every test function and every data row, so each row starts
// from the same baseline. The dialog script is held by pointer so that it can be replaced for each
// run.
class PruebaImpresoras : public QObject
{
    Q_OBJECT
    std::unique_ptr<GuionDialogos> m_guion;

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase()
    {
        // Windows go first, so that none is still open when the database is taken down.
        ventanas::cerrarTodas();
        soporte::terminarBaseDatos();
    }
    void init()
    {
        // The script is in place before any window opens, so dialogs raised during the test are
        // recorded from the start.
        m_guion = std::make_unique<GuionDialogos>();
        reiniciarSesion();
        // A port left open by the previous test is closed before the simulator behind it is
        // restarted.
        CloseFpctrl();
        fiscal::simulador::reiniciar(kPuerto);
        fiscal::simulador::encender(kPuerto);
        configurar(QStringLiteral("puerto"), kPuerto);
        // With this ticket port the letter size list is shown; the load test switches to WINDOWS:
        // to see it hidden.
        configurar(QStringLiteral("puertowindows"), QStringLiteral("WINDOWS2:"));
        // The 9 stored here is the value that refused saves, and saves with the list hidden, are
        // later expected to leave in place.
        configurar(QStringLiteral("tamletra"), 9);
        configurar(QStringLiteral("impresion"), 1);
        configurar(QStringLiteral("impresoraw"), QStringLiteral("PDF"));
        configurar(QStringLiteral("pclaverest"), QStringLiteral("COCINA"));
        configurar(QStringLiteral("dato3"), QStringLiteral("BARRA"));
    }
    // Runs even when a check has failed and left the test early, so a printer selector installed
    // by one test cannot reach the next.
    void cleanup()
    {
        impresion::fijarSelector({});
        CloseFpctrl();
        m_guion.reset();
    }

    // The load copies the stored printing columns into the session and probes the printer.
    void carga()
    {
        Form_ConfImpresion *w = configuracionImpresion();
        const Sesion &s = sesion();
        QCOMPARE(s.PuertoFiscal, kPuerto);
        QCOMPARE(s.PuertoTicket, QStringLiteral("WINDOWS2:"));
        QCOMPARE(s.ImprimirTicket, 1);
        QCOMPARE(s.TamanoLetraConfig, 9);
        QCOMPARE(s.ImpresoraCocina, QStringLiteral("COCINA"));
        QCOMPARE(w->Combo2->currentText(), kPuerto);
        QCOMPARE(w->Combo4->currentText(), QStringLiteral("SI"));
        QCOMPARE(w->Combo6->currentText(), QStringLiteral("9"));
        // isHidden reports the widget's own hidden flag and does not depend on whether its parent
        // window is on screen.
        QVERIFY(!w->Combo6->isHidden() && !w->N[2]->isHidden());
        QCOMPARE(w->Text3->text(), QStringLiteral("BARRA"));
        // Image1 is the picture for a printer that answered the probe, and Image2 the one for a
        // printer that did not.
        QVERIFY(!w->Image1->isHidden() && w->Image2->isHidden());
        QCOMPARE(w->N[2]->text(), QStringLiteral("TAMAÑO LETRA"));
        QCOMPARE(w->Image4->toolTip(), QStringLiteral("Seleccionar Impresora"));

        // another ticket port hides the size list; "impresion" 2 shows "NO"
        configurar(QStringLiteral("puertowindows"), QStringLiteral("WINDOWS:"));
        configurar(QStringLiteral("impresion"), 2);
        // Switched off before the window is reopened, because the probe runs during the load.
        fiscal::simulador::apagar(kPuerto);
        w = configuracionImpresion();
        QVERIFY(w->Combo6->isHidden() && w->N[2]->isHidden());
        // The hidden list is also left empty, so its text cannot serve as a size when saving; the
        // "lista oculta" row of the next test expects the stored size to survive that.
        QCOMPARE(w->Combo6->currentText(), QString());
        QCOMPARE(w->Combo4->currentText(), QStringLiteral("NO"));
        QVERIFY(w->Image1->isHidden() && !w->Image2->isHidden());
    }

    // Each row gives the loaded ticket port, the typed texts and the values expected in the table.
    // In refused rows the last column is not looked at, since the test returns before reaching
    // that check.
    void guardarTiqueras_data()
    {
        QTest::addColumn<QString>("puertoCargado");
        QTest::addColumn<QString>("tamano"); // typed into the size list, when shown
        QTest::addColumn<QString>("imprimir"); // typed into Combo4
        QTest::addColumn<int>("tamanoGuardado"); // -1: refused, nothing stored
        QTest::addColumn<int>("impresionGuardada");
        QTest::newRow("10 elegido") << "WINDOWS2:"
                                    << "10"
                                    << "SI" << 10 << 1;
        // The comma is the decimal separator, and a half goes to the even neighbour: 10,5 lies
        // between 10 and 11 and becomes 10.
        QTest::newRow("10,5 a par") << "WINDOWS2:"
                                    << "10,5"
                                    << "SI" << 10 << 1;
        // The counterpart of the row above: 11,5 lies between 11 and 12 and becomes 12. Together
        // the two rows tell rounding to even from always rounding up or always cutting off.
        QTest::newRow("11,5 a par") << "WINDOWS2:"
                                    << "11,5"
                                    << "NO" << 12 << 0;
        // The comparison is case sensitive: "SI" stores 1, while "si" stores 0 just as "NO" does,
        // and the save still succeeds.
        QTest::newRow("si en minusculas") << "WINDOWS2:"
                                          << "9"
                                          << "si" << 9 << 0;
        // No size is typed here, so the 9 already in the table has to be kept instead of being
        // refused as empty.
        QTest::newRow("lista oculta: tamaño guardado") << "WINDOWS:"
                                                       << ""
                                                       << "SI" << 9 << 1;
        QTest::newRow("vacío") << "WINDOWS2:"
                               << ""
                               << "SI" << -1 << 1;
        QTest::newRow("letras") << "WINDOWS2:"
                                << "abc"
                                << "SI" << -1 << 1;
        // A valid number can still be refused for its range. This row covers the upper side and
        // the next one the lower: 5 is refused while 9 is accepted elsewhere in the table.
        QTest::newRow("40000") << "WINDOWS2:"
                               << "40000"
                               << "SI" << -1 << 1;
        QTest::newRow("5") << "WINDOWS2:"
                           << "5"
                           << "SI" << -1 << 1;
    }

    // Fills in the ticket printer part of the window, saves with Command2, and then follows one of
    // two paths: a refusal that must leave everything as it was, or a success that must reach both
    // the table and the session.
    void guardarTiqueras()
    {
        QFETCH(QString, puertoCargado);
        QFETCH(QString, tamano);
        QFETCH(QString, imprimir);
        QFETCH(int, tamanoGuardado);
        QFETCH(int, impresionGuardada);
        configurar(QStringLiteral("puertowindows"), puertoCargado);
        Form_ConfImpresion *w = configuracionImpresion();
        // 7 is neither the stored size nor an expected one, so finding it afterwards proves that a
        // refusal left the session alone, and losing it proves that a save wrote there.
        sesion().TamanoLetra = 7;
        // A hidden list is left untouched, as a user could not type into it.
        if (!w->Combo6->isHidden())
            w->Combo6->setEditText(tamano);
        w->Combo4->setEditText(imprimir);
        w->Combo5->setEditText(QStringLiteral("WINDOWS2:"));
        w->Text2->setText(QStringLiteral("COCINA 2"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);

        // A refused size must block the whole save, not just its own column: the kitchen box
        // already says "COCINA 2", yet the table still has to hold COCINA.
        if (tamanoGuardado < 0) {
            QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
            QCOMPARE(configuracion(QStringLiteral("tamletra")).toInt(), 9);
            QCOMPARE(configuracion(QStringLiteral("pclaverest")).toString(), QStringLiteral("COCINA"));
            QCOMPARE(sesion().PuertoTicket, puertoCargado);
            QCOMPARE(sesion().TamanoLetra, 7);
            return;
        }
        QCOMPARE(m_guion->ultima().texto, kExito);
        QCOMPARE(m_guion->ultima().titulo, kTitulo);
        QCOMPARE(configuracion(QStringLiteral("tamletra")).toInt(), tamanoGuardado);
        QCOMPARE(configuracion(QStringLiteral("impresion")).toInt(), impresionGuardada);
        QCOMPARE(configuracion(QStringLiteral("puertowindows")).toString(), QStringLiteral("WINDOWS2:"));
        QCOMPARE(configuracion(QStringLiteral("pclaverest")).toString(), QStringLiteral("COCINA 2"));
        QCOMPARE(sesion().TamanoLetra, tamanoGuardado);
        // The two session sizes part ways here: saving 10 sets TamanoLetra to 10, while
        // TamanoLetraConfig keeps the 9 copied when the window loaded.
        QCOMPARE(sesion().TamanoLetraConfig, 9);
        QCOMPARE(sesion().ImpresoraCocina, QStringLiteral("COCINA 2"));
    }

    // A missing configuration row is a failure, never the success message.
    void sinFilaDeConfiguracion()
    {
        // Opened while the row still exists, so that the failure under test comes from the save
        // buttons and not from the load.
        Form_ConfImpresion *w = configuracionImpresion();
        // The row is copied aside before being deleted. Later tests prepare their state with
        // UPDATE, which would change nothing on an empty table.
        soporte::comoPropietario(
            QStringLiteral("CREATE TABLE IF NOT EXISTS configuracion_respaldo AS SELECT * FROM configuracion"));
        Ejecutar(QStringLiteral("DELETE FROM configuracion"));
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // The row is put back before any check, because a failing QVERIFY or QCOMPARE returns from
        // the function at once and would skip the restore.
        soporte::comoPropietario(QStringLiteral("INSERT INTO configuracion SELECT * FROM configuracion_respaldo"));
        soporte::comoPropietario(QStringLiteral("DROP TABLE configuracion_respaldo"));
        QVERIFY(!m_guion->vio(kExito));
        // One dialog for each of the two clicks: each save reports its failure exactly once.
        QCOMPARE(m_guion->llamadas().size(), 2);
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
    }

    // Covers the fiscal port save with Command1: a port that answers, the same port switched off,
    // and a port name that is refused.
    void guardarPuertoFiscal()
    {
        configurar(QStringLiteral("puerto"), QStringLiteral("COM1:"));
        fiscal::simulador::apagar(QStringLiteral("COM1:"));
        Form_ConfImpresion *w = configuracionImpresion();
        // Switched on only after the load, and the check below still finds Image2: the picture
        // shows the result of the last probe and does not follow the printer by itself.
        fiscal::simulador::encender(QStringLiteral("COM1:"));
        QVERIFY(w->Image2->isVisibleTo(w));
        w->Combo2->setEditText(kPuerto);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(configuracion(QStringLiteral("puerto")).toString(), kPuerto);
        QCOMPARE(sesion().PuertoFiscal, kPuerto);
        QVERIFY(w->Image1->isVisibleTo(w) && !w->Image2->isVisibleTo(w));
        QCOMPARE(m_guion->ultima().texto, kExito);

        // stored whether the printer answers or not: only the pictures tell
        fiscal::simulador::apagar(kPuerto);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(!w->Image1->isVisibleTo(w) && w->Image2->isVisibleTo(w));
        QCOMPARE(m_guion->ultima().texto, kExito);

        // Clears the record, so the error checked below can only come from the refused port.
        m_guion->limpiar();
        w->Combo2->setEditText(QStringLiteral("LPT1:"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        // The refused LPT1: reaches neither the table nor the session; both keep the port from the
        // last accepted save.
        QCOMPARE(configuracion(QStringLiteral("puerto")).toString(), kPuerto);
        QCOMPARE(sesion().PuertoFiscal, kPuerto);
    }

    // The status message has three parts joined by two line breaks: the status, the error number
    // and the error text.
    void estatus()
    {
        Form_ConfImpresion *w = configuracionImpresion();
        QTest::mouseClick(w->cmdVerificarEstatus, Qt::LeftButton);
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Status: 4\r\n Error: 0\r\nNo Error"));
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Ninguno);
        fiscal::simulador::apagar(kPuerto);
        QTest::mouseClick(w->cmdVerificarEstatus, Qt::LeftButton);
        // With the printer off, the status number is left open: only the ending and the count of
        // line breaks are checked.
        QVERIFY(m_guion->ultima().texto.endsWith(QStringLiteral(" Error: 137\r\nNo hay respuesta")));
        QCOMPARE(m_guion->ultima().texto.count(QStringLiteral("\r\n")), 2);
    }

    // Each row names one job that has to wait for the printer; the test turns the name into a
    // callable.
    void ventanasSinBloquear_data()
    {
        QTest::addColumn<QString>("trabajo");
        QTest::newRow("sondeo al abrir la configuración") << "sondeo";
        QTest::newRow("verificar estatus") << "estatus";
        QTest::newRow("estado de la memoria de auditoría") << "auditoria";
    }

    // A printer that answers nothing keeps the printer window's probe and status check and the audit
    // window's commands waiting, never the window: its event loop runs throughout, a progress window
    // shows the job.
    void ventanasSinBloquear()
    {
        QFETCH(QString, trabajo);
        // the first progress window of the run builds its style and fonts, whatever the printer does
        configuracionImpresion();
        // The silent printer has to outlive the measurement, so it stays in scope to the end of
        // the test. Its port goes into both the table, which the configuration window loads, and
        // the session, which the audit window's tests set directly.
        ImpresoraCallada callada;
        configurar(QStringLiteral("puerto"), ImpresoraCallada::puerto());
        sesion().PuertoFiscal = ImpresoraCallada::puerto();
        // By default the job is reopening the configuration window, whose load probes the printer.
        // For the other two jobs the window is opened beforehand, so only the click is measured.
        std::function<void()> f = [] { configuracionImpresion(); };
        if (trabajo == u"estatus") {
            Form_ConfImpresion *w = configuracionImpresion();
            f = [w] { QTest::mouseClick(w->cmdVerificarEstatus, Qt::LeftButton); };
        } else if (trabajo == u"auditoria") {
            Form_Auditorias *w = auditorias();
            f = [w] { QTest::mouseClick(w->Command13, Qt::LeftButton); };
        }
        // Opening the windows may already have recorded progress steps; dropping them leaves only
        // those of the measured job.
        m_guion->limpiar();
        const AtencionVentana a = MedirAtencion(f);
        // The lower bound proves that the job really had to wait. Without it, a job that ended at
        // once would pass the next check without showing anything about blocking.
        QVERIFY2(a.duro >= 400, qPrintable(a.texto()));
        QVERIFY2(!a.bloqueada(), qPrintable(a.texto()));
        QVERIFY(!m_guion->pasos().isEmpty());
        QVERIFY(m_guion->pasos().first().ventanaVisible);
    }

    // The fiscal frame stores where a port leads next to the port itself; the probe and the status
    // check say what the serial link saw.
    void lineaSerie()
    {
        // The long wait leaves room for real answers over the line; it is shortened further down,
        // once the printer is made silent.
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "3000");
        qputenv("TARVQUEN_FISCAL_REINTENTOS", "1");
        const QString puerto = QStringLiteral("COM4:"), lejana = QStringLiteral("COM5:");
        fiscal::simulador::reiniciar(lejana);
        // The line is backed by the simulator folder of COM5:, while the window is configured for
        // COM4:. An answer on COM4: therefore has to have come through the device and not from a
        // simulated printer of that name.
        fiscal::LineaSimulada linea(fiscal::simulador::carpeta(lejana));
        Form_ConfImpresion *w = configuracionImpresion();
        QCOMPARE(w->lblEnlace->text(), QStringLiteral("Enlace: impresora simulada"));
        QVERIFY(w->txtDispositivo->text().isEmpty());
        QCOMPARE(w->cboVelocidad->currentText(), QStringLiteral("9600"));
        QCOMPARE(w->cboParidad->currentText(), QStringLiteral("par"));

        // a device outside /dev is refused and nothing is stored
        w->Combo2->setEditText(puerto);
        w->txtDispositivo->setText(QStringLiteral("/home/caja/impresora"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        QCOMPARE(configuracion(QStringLiteral("puerto")).toString(), kPuerto);
        // Besides the port column, the line settings of COM4: must be untouched: the port still
        // counts as simulated.
        QVERIFY(fiscal::leerLinea(puerto).simulada());

        w->txtDispositivo->setText(linea.dispositivo());
        w->cboVelocidad->setCurrentText(QStringLiteral("19200"));
        w->cboParidad->setCurrentText(QStringLiteral("ninguna")); // a pseudo-terminal carries no parity
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(m_guion->ultima().texto, kExito);
        QCOMPARE(configuracion(QStringLiteral("puerto")).toString(), puerto);
        // Read back from storage rather than from the window, whose fields would show the typed
        // values even if nothing had been saved.
        const fiscal::LineaSerie guardada = fiscal::leerLinea(puerto);
        QCOMPARE(guardada.dispositivo, linea.dispositivo());
        QCOMPARE(guardada.velocidad, 19200);
        QCOMPARE(guardada.paridad, QStringLiteral("ninguna"));
        QVERIFY(!w->Image1->isHidden() && w->Image2->isHidden());
        QCOMPARE(w->lblEnlace->text(), QStringLiteral("Enlace: lista"));

        QTest::mouseClick(w->cmdVerificarEstatus, Qt::LeftButton);
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Status: 4\r\n Error: 0\r\nNo Error"));
        // Damaged answers and no answer are different failures: this one gives error 128, the
        // silence below gives 137, and the link label has its own text for each.
        linea.con([](fiscal::ExtremoFiscal &e) { e.danarRespuestas(100); });
        QTest::mouseClick(w->cmdVerificarEstatus, Qt::LeftButton);
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Status: 0\r\n Error: 128\r\nError en la comunicación"));
        QCOMPARE(w->lblEnlace->text(), QStringLiteral("Enlace: trama dañada"));
        linea.con([](fiscal::ExtremoFiscal &e) { e.callarTras(0); });
        // Shortened now that nothing will answer, because the status check has to sit through the
        // whole wait.
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "150");
        QTest::mouseClick(w->cmdVerificarEstatus, Qt::LeftButton);
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Status: 0\r\n Error: 137\r\nNo hay respuesta"));
        QCOMPARE(w->lblEnlace->text(), QStringLiteral("Enlace: sin respuesta"));

        // the window opened again shows the port's line; another port shows its own
        w = configuracionImpresion();
        QCOMPARE(w->txtDispositivo->text(), linea.dispositivo());
        QCOMPARE(w->cboVelocidad->currentText(), QStringLiteral("19200"));
        // Typing another port is enough to refill the line fields; no save is needed.
        w->Combo2->setEditText(kPuerto);
        QVERIFY(w->txtDispositivo->text().isEmpty());
        QCOMPARE(w->cboParidad->currentText(), QStringLiteral("par"));
        // The settings stay stored after unplugging, so the save probes a device that can no
        // longer be opened, and the label names that device.
        linea.desenchufar();
        w->Combo2->setEditText(puerto);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(w->Image1->isHidden() && !w->Image2->isHidden());
        QCOMPARE(w->lblEnlace->text(), QStringLiteral("Enlace: %1 no abre").arg(linea.dispositivo()));
        // Puts a default line back for COM4:, because init resets the configuration columns and
        // the simulator but not stored lines.
        fiscal::guardarLinea(puerto, fiscal::LineaSerie{});
    }

    void selectorDeImpresora()
    {
        Form_ConfImpresion *w = configuracionImpresion();
        // Takes the place of the selection dialog: it ignores its argument and answers with a
        // fixed name, as if the user had picked it.
        impresion::fijarSelector([](const QString &) { return std::optional<QString>(QStringLiteral("TICKETERA")); });
        QTest::mouseClick(w->Image4, Qt::LeftButton);
        QCOMPARE(w->Text2->text(), QStringLiteral("TICKETERA"));
        QCOMPARE(sesion().ImpresoraCocina, QStringLiteral("TICKETERA"));
        // Picking the kitchen printer must not spill over into the main printer.
        QCOMPARE(w->Text1->text(), QStringLiteral("PDF"));
        QCOMPARE(sesion().ImpresoraPrincipal, QStringLiteral("PDF"));
        // a cancelled dialog leaves the box as it was
        impresion::fijarSelector([](const QString &) { return std::optional<QString>(); });
        QTest::mouseClick(w->Image5, Qt::LeftButton);
        QCOMPARE(w->Text3->text(), QStringLiteral("BARRA"));
        // Picking TICKETERA changed the box and the session at once, but the table still holds
        // COCINA; storing it is left to Command2.
        QCOMPARE(configuracion(QStringLiteral("pclaverest")).toString(), QStringLiteral("COCINA"));
    }

    // The main window's items run the sales window's sequence.
    void reportesXyZ()
    {
        sesion().PuertoFiscal = kPuerto;
        // The actions are looked up by name and checked before use, since they are called directly
        // below.
        const auto x = inicio::accion(QStringLiteral("rpt_menux"));
        const auto z = inicio::accion(QStringLiteral("rpt_menuz"));
        QVERIFY(x && z);

        sesion().ModoFiscalUsuario = 1;
        z(); // answered No
        // In this mode even a scripted Yes prints nothing, so the mode is decisive and not only
        // the answer.
        sesion().ModoFiscalUsuario = 3;
        m_guion->responder(true);
        z();
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimoZ, 0);
        QVERIFY(!papel().contains(QStringLiteral("REPORTE")));

        sesion().ModoFiscalUsuario = 1;
        // Forgets the dialogs of the two attempts above, so the count below covers only the X and
        // Z reports that follow.
        m_guion->limpiar();
        m_guion->responder(true);
        x();
        m_guion->responder(true);
        z();
        QCOMPARE(m_guion->llamadas().size(), 2); // the two questions, nothing after a printed report
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimoZ, 1);
        QVERIFY(papel().indexOf(QStringLiteral("REPORTE X")) >= 0);
        // indexOf gives -1 for missing text, so this comparison proves both that the Z report was
        // printed and that it came after the X.
        QVERIFY(papel().indexOf(QStringLiteral("REPORTE Z")) > papel().indexOf(QStringLiteral("REPORTE X")));

        // a report the printer did not print is told
        fiscal::simulador::apagar(kPuerto);
        m_guion->responder(true);
        z();
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        QVERIFY2(m_guion->ultima().texto.contains(QStringLiteral("la impresora fiscal no respondió")),
                 qPrintable(m_guion->ultima().texto));
        // A Z report that failed must not advance the counter, which stays at 1 from the
        // successful one.
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimoZ, 1);
    }

    // Each row names a button, a range, the exact command expected and the message for a refusal.
    // The formats differ between the buttons, so the commands are written out in full.
    void auditoria_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("desde"); // dd/MM/yyyy for the date buttons, the typed text otherwise
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QString>("comando"); // empty: refused, nothing sent
        QTest::addColumn<QString>("mensaje");
        // Each number is padded to six digits after I3A: 0001 becomes 000001, twice.
        QTest::newRow("fiscal por número inicial") << "Command3"
                                                   << "0001"
                                                   << "0001"
                                                   << "I3A000001000001"
                                                   << "";
        // The audit memory command pads to seven digits instead: RF, then 0000001 twice.
        QTest::newRow("auditoria por número inicial") << "btnImpAudNum"
                                                      << "0001"
                                                      << "0001"
                                                      << "RF00000010000001"
                                                      << "";
        // Dates go out as day, month and two-digit year: 05/03/2024 becomes 050324.
        QTest::newRow("fiscal por fecha") << "Command1"
                                          << "05/03/2024"
                                          << "07/03/2024"
                                          << "I2A050324070324"
                                          << "";
        // Here the date is turned round and led by a zero: 05/03/2024 becomes 0240305. The prefix
        // differs from the one for numbers only in the case of its second letter.
        QTest::newRow("auditoria por fecha") << "btnImpMemAudFech"
                                             << "05/03/2024"
                                             << "07/03/2024"
                                             << "Rf02403050240307"
                                             << "";
        // A range of a single day is accepted, although the refusal message speaks of a later
        // final date.
        QTest::newRow("misma fecha") << "Command1"
                                     << "05/03/2024"
                                     << "05/03/2024"
                                     << "I2A050324050324"
                                     << "";
        QTest::newRow("estado desde fechas") << "Command13"
                                             << ""
                                             << ""
                                             << "E"
                                             << "";
        // The status command takes no range, so text that would be refused for a report must not
        // stop it.
        QTest::newRow("estado desde números") << "Command14"
                                              << "x"
                                              << "y"
                                              << "E"
                                              << "";
        // Compared as text, "9" would come after "10" and the range would be refused; accepting it
        // shows that the ends are compared as numbers.
        QTest::newRow("9 a 10 como números") << "Command3"
                                             << "9"
                                             << "10"
                                             << "I3A000009000010"
                                             << "";
        QTest::newRow("fechas al revés") << "Command1"
                                         << "07/03/2024"
                                         << "05/03/2024"
                                         << ""
                                         << "Fecha Final debe ser Mayor que Fecha Inicial";
        QTest::newRow("Z al revés") << "Command3"
                                    << "0010"
                                    << "0009"
                                    << ""
                                    << "Z Final debe ser Mayor que Z Inicial";
        // The opposite trap: as text "12" sorts before "3", so only a numeric comparison refuses
        // this range.
        QTest::newRow("números al revés") << "btnImpAudNum"
                                          << "12"
                                          << "3"
                                          << ""
                                          << "# Final debe ser Mayor que # Inicial";
        QTest::newRow("letras") << "Command3"
                                << "0a1"
                                << "0002"
                                << ""
                                << "Los números del rango deben tener de 1 a 4 dígitos.";
        QTest::newRow("vacío") << "btnImpAudNum"
                               << ""
                               << "0002"
                               << ""
                               << "Los números del rango deben tener de 1 a 4 dígitos.";
    }

    // Fills in the range, clicks the button named by the row, and compares the command that the
    // window keeps in ComandoFiscal, along with the dialog shown.
    void auditoria()
    {
        QFETCH(QString, boton);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QString, comando);
        QFETCH(QString, mensaje);
        sesion().PuertoFiscal = kPuerto;
        Form_Auditorias *w = auditorias();
        const QDate d = QDate::fromString(desde, QStringLiteral("dd/MM/yyyy"));
        // The text itself decides which fields are filled: 05/03/2024 parses and goes to the date
        // pickers, while 0001, x or an empty text does not and goes to the number boxes.
        if (d.isValid()) {
            w->DTPicker1->setDate(d);
            w->DTPicker4->setDate(QDate::fromString(hasta, QStringLiteral("dd/MM/yyyy")));
        } else {
            w->Text1->setText(desde);
            w->Text2->setText(hasta);
        }
        // Emptied first, so that an empty command after a refusal means that this click built
        // none.
        w->ComandoFiscal.clear();
        QTest::mouseClick(w->findChild<QPushButton *>(boton), Qt::LeftButton);
        QCOMPARE(w->ComandoFiscal, comando);
        if (mensaje.isEmpty()) {
            // what came out is said
            QCOMPARE(m_guion->llamadas().size(), 1);
            QCOMPARE(m_guion->ultima().texto, QStringLiteral("La impresora fiscal imprimió el reporte."));
            QVERIFY(w->ResultadoFiscal != 0);
            QVERIFY(w->TrazaFiscal.startsWith(QStringLiteral("SendCmd = True status = ")));
        } else {
            QCOMPARE(m_guion->ultima().texto, mensaje);
        }
        // the port is not held between commands
        QCOMPARE(CheckFprinter(), 0);
    }

    // The hidden file loads write into the program's data folder.
    void archivos()
    {
        sesion().PuertoFiscal = kPuerto;
        Form_Auditorias *w = auditorias();
        QVERIFY(w->Command8->isHidden() && w->Command9->isHidden());
        // The answer is queued before the action runs, because the Z report asks for confirmation.
        m_guion->responder(true);
        sesion().ModoFiscalUsuario = 1;
        inicio::accion(QStringLiteral("rpt_menuz"))(); // a Z in the fiscal memory to extract
        // The buttons are hidden, so their handlers are called directly instead of being clicked.
        w->Command8_Click();
        // Only the prefix is fixed here. The other load is compared in full: its range runs from Z
        // 1 to Z 1, the single report printed above.
        QCOMPARE(w->ComandoFiscal.left(3), QStringLiteral("U2A"));
        w->Command9_Click();
        QCOMPARE(w->ComandoFiscal, QStringLiteral("U3A000001000001"));
        for (const char *nombre : {"Lectura.txt", "Reporte.txt"}) {
            // The folder comes from the environment, so the files are looked for where this run
            // was told to write them.
            const QString ruta = QDir(qEnvironmentVariable("TARVQUEN_CARPETA_SALIDA")).filePath(QString::fromLatin1(nombre));
            QVERIFY2(QFile::exists(ruta), qPrintable(ruta));
            QVERIFY(QFile(ruta).size() > 0);
        }
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a .cpp file
// and its generated code needs the full class definition.
TQ_TEST_MAIN(PruebaImpresoras)
#include "test_impresoras.moc"
