#include "backoffice/Form_Gatos.h"
#include "backoffice/hoja_gastos.h"
#include "core/datos/cambios.h"
#include "backoffice/ventanas_backoffice.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/reportes/Form_Reportes.h"
#include "core/reportes/datos_reporte.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"
#include "support/editor_prueba.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>
#include <thread>

using B = EditorRegistros::Boton;
using soporte::escribir;
using soporte::pulsar;

// The expense sheet window driven as a user: totals as amounts are typed, the keys along the lines,
// the rate frame, sheets stored with their pages, found by month, walked, changed and deleted, and the
// two reports staged from it.
class PruebaGastos : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    static void fijarTasa(double tasa) { Ejecutar("UPDATE configuracion SET valor_divisa = ?, mostrardivisa = 1", {tasa}); }

    static std::unique_ptr<Form_Gatos> abrir() { return soporte::abrirEditor<Form_Gatos>(); }
    static qint64 cuantos(const char *tabla)
    {
        return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(tabla))).entero("n");
    }
    // A stored sheet with one line.
    static qint64 hoja(const QDate &fecha, const QString &motivo, double monto, double tasa = 40, int pagina = 1)
    {
        gastos::Hoja h;
        h.fecha = fecha;
        h.pagina = pagina;
        h.motivos[0] = motivo;
        h.montos[0] = monto;
        h.totalNacional = monto;
        h.totalDivisa = Redondear(monto / tasa, 2);
        h.tasa = tasa;
        return gastos::insertar(h);
    }
    // Clicks the cell of the list's row whose id is this one, in the given column.
    static void elegir(Form_Gatos &w, qint64 id, int columna)
    {
        auto *m = w.DataGrid1->model();
        for (int f = 0; f < m->rowCount(); ++f) {
            if (m->index(f, 0).data().toLongLong() == id) {
                const QRect r = w.DataGrid1->visualRect(m->index(f, columna));
                QTest::mouseClick(w.DataGrid1->viewport(), Qt::LeftButton, {}, r.center());
                // the buttons the pick shows are laid out before the user reaches them
                QCoreApplication::processEvents();
                return;
            }
        }
        QFAIL("la hoja no está en la lista");
    }

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        reloj::fijar(QDateTime(QDate(2024, 7, 15), QTime(10, 0)));
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        soporte::vaciar({"gastos", "rpt_gastos", "rpt_gastosxdia"});
        fijarTasa(40);
        reiniciarSesion();
        sesion().NivelUsuario = codigos::nivel::Administrador;
        guion.limpiar();
    }
    void cleanup() { soporte::cerrarVentanas(); }

    // ---- totals, keys and the rate

    void sumatoria_data()
    {
        QTest::addColumn<double>("tasa");
        QTest::addColumn<QStringList>("montos");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("divisa");
        QTest::newRow("punto decimal") << 10.0 << QStringList{"12.5"} << "12,5"
                                       << "1,25";
        QTest::newRow("coma decimal") << 10.0 << QStringList{"12,5"} << "12,5"
                                      << "1,25";
        QTest::newRow("dos líneas") << 40.0 << QStringList{"10.5", "20"} << "30,5"
                                    << "0,76";
        QTest::newRow("vaciadas") << 10.0 << QStringList{"", ""} << "0"
                                  << "0";
        QTest::newRow("tasa 0 deja el total en divisa") << 0.0 << QStringList{"12.5", "7"} << "19,5"
                                                        << "viejo";
    }
    void sumatoria()
    {
        QFETCH(double, tasa);
        QFETCH(QStringList, montos);
        fijarTasa(tasa);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        w->Text_Divisa->setText("viejo");
        for (int i = 0; i < montos.size(); ++i)
            QTest::keyClicks(w->Text_datos2[i], montos[i].isEmpty() ? "9" : montos[i]);
        for (int i = 0; i < montos.size(); ++i)
            if (montos[i].isEmpty())
                w->Text_datos2[i]->clear();
        QTEST(w->Text_Total->text(), "total");
        QTEST(w->Text_Divisa->text(), "divisa");
    }

    void teclas_data()
    {
        QTest::addColumn<bool>("monto");
        QTest::addColumn<int>("linea");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("aMonto");
        QTest::addColumn<int>("aLinea");
        QTest::newRow("Enter en el monto 31 no se mueve") << true << 31 << int(Qt::Key_Return) << true << 31;
        QTest::newRow("Enter en el motivo va a su monto") << false << 4 << int(Qt::Key_Return) << true << 4;
        QTest::newRow("Enter en el monto va al motivo siguiente") << true << 4 << int(Qt::Key_Return) << false << 5;
        QTest::newRow("abajo del motivo 15 al 16") << false << 15 << int(Qt::Key_Down) << false << 16;
        QTest::newRow("izquierda del motivo 0 al monto 16") << false << 0 << int(Qt::Key_Left) << true << 16;
        QTest::newRow("derecha del monto 3 al motivo 19") << true << 3 << int(Qt::Key_Right) << false << 19;
        QTest::newRow("derecha del monto 20 al motivo 4") << true << 20 << int(Qt::Key_Right) << false << 4;
        QTest::newRow("arriba en el monto 0 no se mueve") << true << 0 << int(Qt::Key_Up) << true << 0;
        QTest::newRow("retroceso en el motivo vacío 7") << false << 7 << int(Qt::Key_Backspace) << false << 6;
    }
    void teclas()
    {
        QFETCH(bool, monto);
        QFETCH(int, linea);
        QFETCH(int, tecla);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        QLineEdit *desde = (monto ? w->Text_datos2 : w->Text_datos)[linea];
        desde->setFocus();
        QTest::keyClick(desde, Qt::Key(tecla));
        QFETCH(bool, aMonto);
        QFETCH(int, aLinea);
        QCOMPARE(QApplication::focusWidget(), (aMonto ? w->Text_datos2 : w->Text_datos)[aLinea]);
    }

    void tasa_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("guardada");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("punto") << "36.5" << 36.5 << Form_Gatos::kTasaActualizada;
        QTest::newRow("coma") << "36,5" << 36.5 << Form_Gatos::kTasaActualizada;
        QTest::newRow("cero") << "0" << 40.0 << Form_Gatos::kTasaNoValida;
        QTest::newRow("negativa") << "-1" << 40.0 << Form_Gatos::kTasaNoValida;
        QTest::newRow("letras") << "abc" << 40.0 << Form_Gatos::kTasaNoValida;
    }
    void tasa()
    {
        QFETCH(QString, texto);
        auto w = abrir();
        QVERIFY(w);
        QCOMPARE(w->Label_tasa->text(), QString("40"));
        QTest::keyClick(w.get(), Qt::Key_F8);
        QVERIFY(w->Frame_Tasa->isVisible());
        QCOMPARE(w->Text_Tasa->text(), QString("40"));
        escribir(w->Text_Tasa, texto);
        QVERIFY(w->label_tooltip2->isVisible());
        QTest::keyClick(w->Text_Tasa, Qt::Key_Return);
        QTEST(Consultar("SELECT valor_divisa FROM configuracion").numero("valor_divisa"), "guardada");
        QCOMPARE(guion.llamadas().size(), 1);
        QTEST(guion.ultima().texto, "mensaje");
        // with no stored sheet shown, the window works at the rate as it is stored now
        QTEST(w->tasa(), "guardada");
        QCOMPARE(w->Label_tasa->text(), FormatoNumero(w->tasa()));
        QTest::mouseClick(w->Command5, Qt::LeftButton);
        QVERIFY(!w->Frame_Tasa->isVisible());
    }

    // An amount box reads the whole text when the sheet is stored: typed (through the key filter:
    // digits and decimal marks) or pasted, a negative, garbled, infinite or out-of-range amount is
    // refused naming the box and no sheet is stored; amounts are in cents: a fraction of one is
    // refused, never rounded.
    void montoTecleadoYPegado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado");
        QTest::addColumn<double>("guardado"); // -1: refused
        // typed key by key or pasted alike: no key is dropped to make an amount of what is typed
        const struct {
            const char *texto;
            double guardado;
        } casos[] = {
            {"-5", -1},   {"12abc", -1},   {"1e309", -1}, {"NaN", -1},   {"inf", -1}, {"", 0}, {"99999999999999999999", -1},
            {"2,5", 2.5}, {"1.500", 1500}, {"0,005", -1}, {"0,01", 0.01}};
        for (const auto &c : casos)
            for (bool pegado : {false, true})
                QTest::addRow("%s %s", c.texto, pegado ? "pegado" : "tecleado") << c.texto << pegado << c.guardado;
    }
    void montoTecleadoYPegado()
    {
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(double, guardado);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->Text_datos[2], "Taxi");
        soporte::poner(w->Text_datos2[2], texto, pegado);
        guion.limpiar();
        pulsar(*w, B::Guardar);
        if (guardado < 0) {
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
            QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("«Monto 3»")), qPrintable(guion.ultima().texto));
            QCOMPARE(cuantos("gastos"), 0);
            return;
        }
        QCOMPARE(cuantos("gastos"), 1);
        const Recordset r = Consultar("SELECT m3, totalnacional FROM gastos");
        QCOMPARE(r.numero("m3"), guardado);
        QCOMPARE(r.numero("totalnacional"), guardado);
    }

    // A new sheet is made at the day's rate as it is stored now: not at the rate of a sheet viewed
    // before, at the rate the frame has just written, and at a rate another terminal wrote meanwhile.
    void tasaDeLaHojaNueva()
    {
        const qint64 vieja = hoja(QDate(2024, 7, 1), "Vieja", 10, 20);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Buscar);
        elegir(*w, vieja, 1);
        QCOMPARE(w->tasa(), 20.0);
        const auto ultima = [] {
            return Consultar("SELECT tasadeldia, totaldolares FROM gastos ORDER BY id_gastos DESC LIMIT 1");
        };
        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->Text_datos2[0], "80");
        QCOMPARE(w->Text_Divisa->text(), QString("2"));
        pulsar(*w, B::Guardar);
        QCOMPARE(ultima().numero("tasadeldia"), 40.0);
        QCOMPARE(ultima().numero("totaldolares"), 2.0);

        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->Text_datos2[0], "80");
        QTest::keyClick(w.get(), Qt::Key_F8);
        escribir(w->Text_Tasa, "50");
        QTest::keyClick(w->Text_Tasa, Qt::Key_Return);
        QCOMPARE(w->Label_tasa->text(), QString("50"));
        QCOMPARE(w->Text_Divisa->text(), QString("1,6"));
        guion.responder(true); // a further sheet of the day
        pulsar(*w, B::Guardar);
        QCOMPARE(ultima().numero("tasadeldia"), 50.0);
        QCOMPARE(ultima().numero("totaldolares"), 1.6);

        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->Text_datos2[0], "80");
        fijarTasa(16);
        guion.responder(true);
        pulsar(*w, B::Guardar);
        QCOMPARE(ultima().numero("tasadeldia"), 16.0);
        QCOMPARE(ultima().numero("totaldolares"), 5.0);
        QCOMPARE(cuantos("gastos"), 4);
    }

    // With no rate (0), a sheet that needs a foreign total is refused; one that needs none is stored
    // with a foreign total of 0, never with the total of a sheet viewed before.
    void sinTasa_data()
    {
        QTest::addColumn<int>("mostrardivisa");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<bool>("guardada");
        QTest::newRow("divisa a la vista y montos: rechazada") << 1 << "80" << false;
        QTest::newRow("sin montos") << 1 << "" << true;
        QTest::newRow("divisa oculta") << 0 << "80" << true;
    }
    void sinTasa()
    {
        QFETCH(int, mostrardivisa);
        QFETCH(QString, monto);
        QFETCH(bool, guardada);
        const qint64 vieja = hoja(QDate(2024, 7, 1), "Vieja", 10, 20);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Buscar);
        elegir(*w, vieja, 1);
        QCOMPARE(w->Text_Divisa->text(), QString("0,5"));
        Ejecutar("UPDATE configuracion SET valor_divisa = 0, mostrardivisa = ?", {mostrardivisa});
        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->Text_datos[0], "Papel");
        QTest::keyClicks(w->Text_datos2[0], monto);
        guion.limpiar();
        pulsar(*w, B::Guardar);
        if (!guardada) {
            QCOMPARE(guion.textos(), QStringList{Form_Gatos::kSinTasa});
            QCOMPARE(cuantos("gastos"), 1);
            QCOMPARE(w->Text_datos2[0]->text(), monto);
            QVERIFY(w->boton(B::Guardar)->isEnabled());
            return;
        }
        QCOMPARE(guion.textos(), QStringList{Form_Gatos::kGuardado});
        const Recordset r = Consultar("SELECT tasadeldia, totaldolares FROM gastos ORDER BY id_gastos DESC LIMIT 1");
        QCOMPARE(r.numero("tasadeldia"), 0.0);
        QCOMPARE(r.numero("totaldolares"), 0.0);
    }

    // ---- storing sheets

    // The sheet's total is stored in cents: 0,10 + 0,20 is 0,30, not 0.30000000000000004.
    void totalEnCentimos()
    {
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        QTest::keyClicks(w->Text_datos[0], "Papel");
        QTest::keyClicks(w->Text_datos2[0], "0,1");
        QTest::keyClicks(w->Text_datos[1], "Clips");
        QTest::keyClicks(w->Text_datos2[1], "0,2");
        pulsar(*w, B::Guardar);
        const double total = Consultar("SELECT totalnacional FROM gastos").numero("totalnacional");
        QVERIFY2(total == 0.3, qPrintable(QString::number(total, 'g', 17)));
    }

    void hojasDeUnDia()
    {
        auto w = abrir();
        QVERIFY(w);
        const auto llenar = [&] {
            pulsar(*w, B::Nuevo);
            QCOMPARE(w->Text_Pagina->text(), QString("1"));
            QTest::keyClicks(w->Text_datos[0], "Papel");
            QTest::keyClicks(w->Text_datos2[0], "10.5");
            QTest::keyClicks(w->Text_datos[1], "Luz, agua y aseo del local");
            QTest::keyClicks(w->Text_datos2[1], "20");
        };
        llenar();
        QCOMPARE(w->Text_datos[1]->text(), QString("Luz, agua y ase")); // the column holds 15
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.ultima().texto, Form_Gatos::kGuardado);
        QCOMPARE(guion.ultima().titulo, backoffice::kTituloGuardado);
        Recordset r = Consultar("SELECT * FROM gastos");
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.texto("e1"), QString("Papel"));
        QCOMPARE(r.numero("m1"), 10.5);
        QCOMPARE(r.texto("e2"), QString("Luz. agua y ase"));
        QCOMPARE(r.numero("m3"), 0.0);
        QCOMPARE(r.numero("totalnacional"), 30.5);
        QCOMPARE(r.numero("totaldolares"), 0.76);
        QCOMPARE(r.numero("tasadeldia"), 40.0);
        QCOMPARE(r.entero("pagina"), 1);
        QCOMPARE(r.texto("fecha"), QString("2024-07-15"));
        QVERIFY(!w->Text_datos[0]->isEnabled());
        QVERIFY(w->Text_datos[0]->text().isEmpty());

        // a further sheet of the date: No leaves it on screen, Yes stores it as the next page
        llenar();
        guion.limpiar();
        guion.responder(false);
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.ultima().texto, Form_Gatos::kOtraHoja);
        QCOMPARE(guion.ultima().titulo, Form_Gatos::kTituloOtraHoja);
        QCOMPARE(cuantos("gastos"), 1);
        QCOMPARE(w->Text_datos[0]->text(), QString("Papel"));
        guion.responder(true);
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.ultima().texto, Form_Gatos::kGuardado);
        llenar();
        guion.responder(true);
        pulsar(*w, B::Guardar);
        QCOMPARE(Consultar("SELECT GROUP_CONCAT(pagina ORDER BY id_gastos) AS p FROM gastos").texto("p"), QString("1,2,3"));
    }

    void listaDelMesYNavegacion()
    {
        const qint64 h3 = hoja(QDate(2024, 7, 3), "Tres", 3);
        const qint64 h10 = hoja(QDate(2024, 7, 10), "Diez", 10, 20);
        const qint64 h20 = hoja(QDate(2024, 7, 20), "Veinte", 20);
        hoja(QDate(2024, 6, 30), "Junio", 1);
        hoja(QDate(2024, 8, 1), "Agosto", 1);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Buscar);
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QCOMPARE(w->DataGrid1->model()->rowCount(), 5);
        QTest::keyClicks(w->Text_Busqueda, "2024-07");
        auto *m = w->DataGrid1->model();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->index(0, 0).data().toLongLong(), h20); // newest first
        QCOMPARE(m->index(2, 0).data().toLongLong(), h3);

        // a pick on the page cell shows the sheet of that row, at its own rate
        elegir(*w, h10, 2);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->IdGastosActual(), QString::number(h10));
        QCOMPARE(w->Text_datos[0]->text(), QString("Diez"));
        QCOMPARE(w->Text_datos2[0]->text(), QString("10"));
        QCOMPARE(w->Text_datos2[1]->text(), QString("0"));
        QCOMPARE(w->DTPicker1->date(), QDate(2024, 7, 10));
        QCOMPARE(w->Label_tasa->text(), QString("20"));
        QCOMPARE(w->Text_Divisa->text(), QString("0,5"));
        QVERIFY(w->boton_next->isVisible());
        QVERIFY(w->Btn_Imprimir->isVisible());
        QVERIFY(w->boton(B::Modificar)->isEnabled());
        QVERIFY(!w->boton(B::Guardar)->isEnabled());

        // the month's list stands on its first sheet: back shows nothing new, forward the 10th, then the 20th
        QTest::mouseClick(w->boton_previous, Qt::LeftButton);
        QCOMPARE(w->IdGastosActual(), QString::number(h10));
        QTest::mouseClick(w->boton_next, Qt::LeftButton); // back from before the first: the first again
        QCOMPARE(w->IdGastosActual(), QString::number(h3));
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->IdGastosActual(), QString::number(h10));
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->IdGastosActual(), QString::number(h20));
        QTest::mouseClick(w->boton_next, Qt::LeftButton); // past the end: nothing new
        QCOMPARE(w->IdGastosActual(), QString::number(h20));
        QCOMPARE(w->Text_Divisa->text(), QString("0,5"));

        // the change is written over the sheet shown; an emptied amount stores 0
        escribir(w->Text_datos[0], "Veinte bis");
        w->Text_datos2[0]->clear();
        QTest::keyClicks(w->Text_datos2[2], "4,5");
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.ultima().texto, backoffice::kModificado);
        QCOMPARE(guion.ultima().titulo, backoffice::kTituloModificado);
        Recordset r = gastos::leer(h20);
        QCOMPARE(r.texto("e1"), QString("Veinte bis"));
        QCOMPARE(r.numero("m1"), 0.0);
        QCOMPARE(r.numero("m3"), 4.5);
        QCOMPARE(r.numero("totalnacional"), 4.5);
        QCOMPARE(r.numero("totaldolares"), 0.11);
        QCOMPARE(r.entero("pagina"), 1);
        QCOMPARE(gastos::leer(h10).texto("e1"), QString("Diez"));
        QVERIFY(!w->Text_datos[0]->isEnabled());
        // the list went with the change: the buttons do nothing until the next pick
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QVERIFY(w->IdGastosActual().isEmpty());
    }

    void sinHojaNoSeEscribe()
    {
        const qint64 id = hoja(QDate(2024, 7, 3), "Tres", 3);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Buscar);
        elegir(*w, id, 1);
        // deleted by someone else meanwhile: neither the change nor the delete reports success
        Ejecutar("DELETE FROM gastos");
        guion.limpiar();
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList{backoffice::kError});
        QCOMPARE(guion.ultima().titulo, QString("Información"));
        guion.limpiar();
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(guion.textos(), (QStringList{backoffice::kPreguntaEliminar, backoffice::kError}));

        // right after Nuevo there is no sheet to delete: nothing is asked, written or reported
        hoja(QDate(2024, 7, 4), "Cuatro", 4);
        pulsar(*w, B::Nuevo);
        QVERIFY(w->boton(B::Eliminar)->isEnabled());
        guion.limpiar();
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QVERIFY(guion.llamadas().isEmpty());
        QCOMPARE(cuantos("gastos"), 1);
    }

    // Two users saving one sheet at the same moment: the second one's save waits for the first's and then
    // finds the sheet changed, so it is refused; it never reads the sheet as it was before the first's
    // commit and writes over it.
    void guardarALaVez()
    {
        const qint64 id = hoja(QDate(2024, 7, 3), "Tres", 3);
        const gastos::Hoja mostrada = gastos::hojaDe(gastos::leer(id));
        QSemaphore tomada, terminada;
        std::thread otro([&] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("otro_usuario"));
                db.setDatabaseName(conexiones::cadenaLocal());
                if (db.open()) {
                    QSqlQuery q(db);
                    q.exec(QStringLiteral("START TRANSACTION"));
                    q.exec(
                        QStringLiteral("UPDATE gastos SET e2 = 'Otro', m2 = 7, totalnacional = 10 WHERE id_gastos = %1").arg(id));
                    tomada.release();
                    std::this_thread::sleep_for(std::chrono::milliseconds(600));
                    q.exec(QStringLiteral("COMMIT"));
                } else {
                    tomada.release();
                }
            }
            QSqlDatabase::removeDatabase(QStringLiteral("otro_usuario"));
            terminada.release();
        });
        tomada.acquire();
        gastos::Hoja mia = mostrada;
        mia.motivos[2] = QStringLiteral("Mia");
        mia.montos[2] = 4;
        mia.totalNacional = 7;
        bool rechazada = false;
        try {
            (void)gastos::actualizar(id, mia, mostrada);
        } catch (const RegistroCambiado &) {
            rechazada = true;
        }
        terminada.acquire();
        otro.join();
        QVERIFY(rechazada);
        const Recordset r = gastos::leer(id);
        QCOMPARE(r.texto("e2"), QString("Otro"));
        QCOMPARE(r.texto("e3"), QString());
    }

    // Two users on one sheet: the second one's change, made on the sheet as it was before the first's,
    // is refused with its reason and writes nothing; a sheet unchanged since it was shown is written.
    void modificarMientrasOtroEdita()
    {
        const qint64 id = hoja(QDate(2024, 7, 3), "Tres", 3);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Buscar);
        elegir(*w, id, 1);
        EjecutarAux("UPDATE gastos SET e2 = 'Otro', m2 = 7, totalnacional = 10 WHERE id_gastos = ?", {id});
        QTest::keyClicks(w->Text_datos2[2], "4,5");
        guion.limpiar();
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList{gastos::kHojaCambiada.arg("otro usuario")});
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Advertencia);
        Recordset r = gastos::leer(id);
        QCOMPARE(r.texto("e2"), QString("Otro"));
        QCOMPARE(r.numero("m3"), 0.0);
        QCOMPARE(r.numero("totalnacional"), 10.0);

        // shown again as it is now, the change goes in
        pulsar(*w, B::Buscar);
        elegir(*w, id, 1);
        QCOMPARE(w->Text_datos[1]->text(), QString("Otro"));
        QTest::keyClicks(w->Text_datos2[2], "4,5");
        guion.limpiar();
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.ultima().texto, backoffice::kModificado);
        r = gastos::leer(id);
        QCOMPARE(r.numero("m3"), 4.5);
        QCOMPARE(r.numero("totalnacional"), 14.5);
    }

    void eliminarHoja()
    {
        const qint64 id = hoja(QDate(2024, 7, 3), "Tres", 3);
        const qint64 otra = hoja(QDate(2024, 7, 4), "Cuatro", 4);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Buscar);
        elegir(*w, id, 3);
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(guion.textos(),
                 (QStringList{backoffice::kPreguntaEliminar, QString("El Registro fue Eliminado Satisfactoriamente")}));
        QVERIFY(gastos::leer(id).eof());
        QVERIFY(!gastos::leer(otra).eof());
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        QVERIFY(!w->boton(B::Eliminar)->isEnabled());
    }

    // ---- reports

    void reporteDelRango()
    {
        hoja(QDate(2024, 7, 3), "Tres", 30);
        hoja(QDate(2024, 7, 3), "Tres bis", 12, 40, 2);
        hoja(QDate(2024, 7, 9), "Fuera", 99);
        auto w = abrir();
        QVERIFY(w);
        w->SSTab1->setCurrentIndex(1);
        w->DTPicker2->setDate(QDate(2024, 7, 1));
        w->DTPicker3->setDate(QDate(2024, 7, 8));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(w->DataGrid1->model()->rowCount(), 2);
        QCOMPARE(w->DataGrid1->model()->headerData(4, Qt::Horizontal).toString(), QString(" TOTAL $"));
        QCOMPARE(w->DataGrid1->model()->headerData(5, Qt::Horizontal).toString(), QString(" TASA"));
        QVERIFY(w->BtnImprimir->isVisible());
        QCOMPARE(cuantos("rpt_gastos"), 0); // staged when it prints, under the lock

        // another user's staging in between does not reach this window's report
        Ejecutar("INSERT INTO rpt_gastos (fecha, montomn) VALUES ('2020-01-01', 5)");
        QTest::mouseClick(w->BtnImprimir, Qt::LeftButton);
        Recordset r = Consultar("SELECT * FROM rpt_gastos ORDER BY montomn");
        QCOMPARE(r.RecordCount(), 2);
        QCOMPARE(r.numero("montomn"), 12.0);
        QCOMPARE(r.numero("montodivisa"), 0.3);
        QCOMPARE(r.texto("fecha_inicio"), QString("2024-07-01"));
        QCOMPARE(r.texto("fecha_final"), QString("2024-07-08"));
        auto *visor = ventanas::abierta<Form_Reportes>("Form_Reportes");
        QVERIFY(visor);
        QCOMPARE(visor->reporteMostrado(), 21);
        QVERIFY(GuardarReportePdf(21, soporte::carpetaTemporal() + "/gastos_21.pdf"));

        // a range with nothing in it hides the button
        w->DTPicker2->setDate(QDate(2024, 7, 10));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(w->DataGrid1->model()->rowCount(), 0);
        QVERIFY(!w->BtnImprimir->isVisible());
    }

    void reporteDeLaHoja()
    {
        const qint64 uno = hoja(QDate(2024, 7, 3), "Papel", 10.5);
        const qint64 dos = hoja(QDate(2024, 7, 3), "Luz", 20, 40, 2);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Buscar);
        elegir(*w, dos, 0);
        escribir(w->Text_datos2[0], "25");
        QTest::keyClicks(w->Text_datos[5], "Agua");
        QTest::keyClicks(w->Text_datos2[5], "5,25");
        QTest::mouseClick(w->Btn_Imprimir, Qt::LeftButton);
        Recordset r = Consultar("SELECT * FROM rpt_gastosxdia");
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.texto("e1"), QString("Luz"));
        QCOMPARE(r.numero("m1"), 25.0);
        QCOMPARE(r.texto("e6"), QString("Agua"));
        QCOMPARE(r.numero("m6"), 5.25);
        QCOMPARE(r.entero("pagina"), 2);
        QCOMPARE(r.numero("totalnacional"), 30.25);
        QCOMPARE(r.numero("totaldolares"), 0.76);
        QCOMPARE(r.texto("fecha"), QString("2024-07-03"));
        QCOMPARE(gastos::leer(dos).numero("m1"), 20.0);
        QCOMPARE(gastos::leer(uno).numero("m1"), 10.5);
        QCOMPARE(ventanas::abierta<Form_Reportes>("Form_Reportes")->reporteMostrado(), 22);
        QVERIFY(GuardarReportePdf(22, soporte::carpetaTemporal() + "/gastos_22.pdf"));
        // the print let go of the month's list
        QTest::mouseClick(w->boton_next, Qt::LeftButton);
        QCOMPARE(w->Text_datos2[0]->text(), QString("25"));
    }

    // ---- opening

    void vendedorNoEntra()
    {
        sesion().NivelUsuario = codigos::nivel::Vendedor;
        QVERIFY(!ventanas::mostrar("Form_Gatos"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        sesion().NivelUsuario = codigos::nivel::Gerente;
        QVERIFY(ventanas::mostrar("Form_Gatos"));
    }
};

TQ_TEST_MAIN(PruebaGastos)
#include "test_gastos.moc"
