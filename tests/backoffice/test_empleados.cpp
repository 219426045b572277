/*
 * Runs the employee window against a test database by clicks and keys, then checks the messages
 * captured by the dialog script, the rows stored and the state the window is left in. Each test
 * starts from empty employee and advance tables and an administrator session, adds the rows it
 * needs by direct SQL, and opens its own window. Employees and advances are tied by the cedula,
 * not by the id, so the helpers pass both around. The same executable has a second role: started
 * with --adelanto it opens no window and acts as a rival terminal for the concurrency test,
 * handshaking over its standard streams and returning its count as the exit code.
 */
#include "backoffice/Form_Empleados.h"
#include "backoffice/empleados.h"
#include "backoffice/ventanas_backoffice.h"
#include "core/aplicacion.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "app/registro_ventanas.h"
#include "core/ventanas.h"
#include "support/bd_pruebas.h"
#include "support/editor_prueba.h"
#include "support/guion_dialogos.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>
#include <memory>

using B = EditorRegistros::Boton;
using soporte::escribir;
using soporte::pulsar;

namespace {
// Another terminal adding advances at the same moment as this one; its exit code is how many passed.
int adelantoEnCarrera(const QString &cedula, double monto, int veces)
{
    // Connecting comes before the announcement, so the time it takes does not stagger the
    // terminals once they are released.
    AbrirConexion();
    AbrirConexion2();
    std::printf("listo\n");
    // Standard output is a pipe here and would be buffered; without the flush the parent would
    // wait for "listo" while this process waits for its answer.
    std::fflush(stdout);
    char salida[8];
    // Blocks until the parent writes a line, which it does after both terminals have announced
    // themselves.
    if (!std::fgets(salida, sizeof salida, stdin))
        return 3;
    int aceptados = 0;
    // A refused advance does not end the loop: all the attempts are made, so the terminals keep
    // competing after the ceiling is reached. The result lies between 0 and veces.
    for (int i = 0; i < veces; ++i)
        if (empleados::registrarAdelanto(cedula, QDate(2024, 7, 20), monto, QStringLiteral("carrera"))
            == empleados::Adelanto::Registrado)
            ++aceptados;
    conexiones::cerrarTodas();
    return aceptados;
}
}

// The employee window driven as a user: employees stored with and without a picture, the refusals,
// picks on any cell, changes and deletes that find no row, the salary's reading, and the advances
// under the month's ceiling, also with two terminals at once.
class PruebaEmpleados : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    static std::unique_ptr<Form_Empleados> abrir() { return soporte::abrirEditor<Form_Empleados>(); }
    static qint64 empleado(const QString &nombre, const QString &cedula, double sueldo, qint64 id = 0)
    {
        // NULLIF turns an id of 0 into NULL, so the server assigns the number, which is then read
        // back from the connection. A test that needs a known id passes it: 40000 is stored and
        // returned as 40000. The picture is stored empty.
        Ejecutar("INSERT INTO empleados (id_empleado, nombres, apellidos, letra, cedula, fecha_ingreso, sexo, foto, sueldo) "
                 "VALUES (NULLIF(?, 0), ?, 'PEREZ', 'V', ?, '2020-01-02', 'M', '', ?)",
                 {id, nombre, cedula, sueldo});
        return id ? id : conexiones::ultimoId(conexiones::cnLocal).toLongLong();
    }
    static void vale(const QString &cedula, const QString &fecha, double monto)
    {
        // The advance refers to the employee by cedula, and nothing here checks that such an
        // employee exists.
        Ejecutar("INSERT INTO empleados_vales (fecha, monto, cedula, motivo) VALUES (?, ?, ?, 'previo')", {fecha, monto, cedula});
    }
    static qint64 cuantos(const char *tabla)
    {
        // A table name cannot be a bound value, so it is put into the SQL text; the callers pass
        // fixed names.
        return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(tabla))).entero("n");
    }
    // Types the employee's search text and clicks the given column of its row.
    static void elegir(Form_Empleados &w, qint64 id, int columna)
    {
        // The list's tab has to be in front first, so that the grid is laid out and visualRect
        // gives a place that can be clicked.
        w.SSTab1->setCurrentIndex(1);
        auto *m = w.DataGrid1->model();
        for (int f = 0; f < m->rowCount(); ++f) {
            // Column 0 of the list holds the id, which identifies the row whatever column is to be
            // clicked.
            if (m->index(f, 0).data().toLongLong() == id) {
                const QRect r = w.DataGrid1->visualRect(m->index(f, columna));
                // visualRect is in viewport coordinates, so the click goes to the viewport and not
                // to the grid itself.
                QTest::mouseClick(w.DataGrid1->viewport(), Qt::LeftButton, {}, r.center());
                return;
            }
        }
        // QFAIL marks the test as failed but returns from this helper alone; the calling test goes
        // on with its next line.
        QFAIL("el empleado no está en la lista");
    }
    // Fills the form as a new employee, so Nuevo has to be pressed first: the boxes are disabled
    // after a save. The choices made by index are stored as "V" for the letter and "F" for the
    // sex. The keys add to what a box already holds, so the boxes must start empty.
    static void llenar(Form_Empleados &w, const QString &nombre, const QString &cedula, const QString &sueldo)
    {
        QTest::keyClicks(w.Text_datos[0], nombre);
        QTest::keyClicks(w.Text_datos[1], "GOMEZ");
        w.Combo_CI->setCurrentIndex(0);
        QTest::keyClicks(w.Text_datos[2], cedula);
        QTest::keyClicks(w.Text_datos[3], "0414-5551234");
        QTest::keyClicks(w.Text_datos[6], sueldo);
        w.Combo_Sexo->setCurrentIndex(1);
        w.DTPicker1->setDate(QDate(2023, 3, 1));
    }
    // Writes a small real JPEG and gives its path. Each call writes the same file again, so a test
    // can compare the stored picture with the file's bytes.
    static QString jpeg()
    {
        const QString ruta = soporte::carpetaTemporal() + "/empleado.jpg";
        QImage imagen(30, 40, QImage::Format_RGB32);
        imagen.fill(QColor(20, 120, 200));
        imagen.save(ruta, "JPG");
        return ruta;
    }
    static QByteArray bytes(const QString &ruta)
    {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        // Pins the program's clock to 15 July 2024, so what is read from it does not depend on the
        // day the tests run.
        reloj::fijar(QDateTime(QDate(2024, 7, 15), QTime(10, 0)));
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        // Both tables are emptied because the tests count rows and expect exact totals. The
        // session is reset before the level is set, or the reset would undo it; a salesperson's
        // level would not open the window.
        soporte::vaciar({"empleados", "empleados_vales"});
        reiniciarSesion();
        sesion().NivelUsuario = codigos::nivel::Administrador;
        guion.limpiar();
    }
    // QtTest calls this after each data row, also a failed one, so a window left open does not
    // reach the next.
    void cleanup() { soporte::cerrarVentanas(); }

    // ---- the register

    void guardarConYSinFoto_data()
    {
        QTest::addColumn<bool>("conFoto");
        QTest::newRow("con JPEG") << true;
        QTest::newRow("sin foto") << false;
    }
    void guardarConYSinFoto()
    {
        QFETCH(bool, conFoto);
        const QString ruta = jpeg();
        auto w = abrir();
        QVERIFY(w);
        QVERIFY(!w->Text_datos[5]->isEnabled());
        pulsar(*w, B::Nuevo);
        llenar(*w, "ANA", "12345678", "1500.50");
        if (conFoto) {
            // Replaces the file chooser with a fixed answer, so the button's own code runs without
            // a dialog waiting for a user.
            w->elegirArchivoFoto = [ruta] { return ruta; };
            QTest::mouseClick(w->boton_foto, Qt::LeftButton);
            QCOMPARE(w->RutaFoto, ruta);
            QVERIFY(!w->Image_foto->pixmap().isNull());
        }
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.ultima().texto, Form_Empleados::kGuardado);
        QCOMPARE(guion.ultima().titulo, backoffice::kTituloGuardado);
        Recordset r = Consultar("SELECT * FROM empleados");
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.texto("nombres"), QString("ANA"));
        QCOMPARE(r.texto("letra"), QString("V"));
        QCOMPARE(r.texto("cedula"), QString("12345678"));
        QCOMPARE(r.texto("sexo"), QString("F"));
        QCOMPARE(r.texto("fecha_ingreso"), QString("2023-03-01"));
        QCOMPARE(r.numero("sueldo"), 1500.5);
        // The bytes have to be the file's own: a picture decoded and encoded again on the way to
        // the row would fail here.
        QCOMPARE(r.valor("foto").toByteArray(), conFoto ? bytes(ruta) : QByteArray());
        // A successful save leaves the form empty and disabled and forgets the picture's path, so
        // the next employee cannot inherit it.
        QVERIFY(w->Text_datos[0]->text().isEmpty());
        QVERIFY(!w->Text_datos[0]->isEnabled());
        QVERIFY(w->RutaFoto.isEmpty());

        // shown again: the salary in the regional format, the picture decoded from the row; a change
        // that leaves the salary box alone keeps the salary and the picture
        const qint64 id = r.entero("id_empleado");
        w->bus();
        elegir(*w, id, 1);
        // The stored 1500.5 is shown with a decimal comma, and Modificar then reads this same text
        // back. If the comma were taken as a grouping mark, the salary would become 15005 and the
        // check after the change would fail.
        QCOMPARE(w->Text_datos[6]->text(), QString("1500,5"));
        QCOMPARE(w->Image_foto->pixmap().isNull(), !conFoto);
        QVERIFY(w->Text_datos[2]->isReadOnly());
        escribir(w->Text_datos[3], "0212-1112233");
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.ultima().texto, backoffice::kModificado);
        // Read from the table again, not from the window, to see what the change really stored.
        r = empleados::leer(id);
        QCOMPARE(r.numero("sueldo"), 1500.5);
        QCOMPARE(r.texto("telefonos"), QString("0212-1112233"));
        QCOMPARE(r.valor("foto").toByteArray(), conFoto ? bytes(ruta) : QByteArray());
    }

    // The salary and the advance read the whole text when they are used. Typing goes through the key
    // filter (digits and decimal marks only); a pasted text does not, and gets the same reading: a
    // negative, garbled, infinite or out-of-range amount is refused naming the box and nothing is
    // stored. Amounts are in cents: a fraction of one is refused, never rounded.
    void montosTecleadosYPegados_data()
    {
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("pegado");
        // One column carries both outcomes: -1 stands for a refusal, which is possible because no
        // negative amount is acceptable; 0 is a real stored value, the reading of an empty box.
        QTest::addColumn<double>("guardado"); // -1: refused
        // typed key by key or pasted alike: no key is dropped to make an amount of what is typed
        const struct {
            // A point followed by three digits groups thousands, so "1.500" is 1500, while "2,5"
            // is 2.5. "0,005" is half a cent and is refused; "0,01" is the smallest amount above
            // zero that fits. "1e309" lies beyond what a double can hold.
            const char *texto;
            double guardado;
        } casos[] = {
            {"-5", -1},   {"12abc", -1},   {"1e309", -1}, {"NaN", -1},   {"inf", -1}, {"", 0}, {"99999999999999999999", -1},
            {"2,5", 2.5}, {"1.500", 1500}, {"0,005", -1}, {"0,01", 0.01}};
        // Eleven texts, two boxes and two ways of entering them make 44 rows. The box's name also
        // serves later to recognise the message, so it has to match the name shown to the user.
        for (const char *caja : {"Sueldo", "Monto"})
            for (const auto &c : casos)
                for (bool pegado : {false, true})
                    QTest::addRow("%s %s %s", caja, c.texto, pegado ? "pegado" : "tecleado")
                        << caja << c.texto << pegado << c.guardado;
    }
    void montosTecleadosYPegados()
    {
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(bool, pegado);
        QFETCH(double, guardado);
        auto w = abrir();
        QVERIFY(w);
        if (caja == u"Sueldo") {
            pulsar(*w, B::Nuevo);
            // The salary is left empty here so that the text under test is the whole content of
            // its box.
            llenar(*w, "ANA", "12345678", "");
            soporte::poner(w->Text_datos[6], texto, pegado);
            pulsar(*w, B::Guardar);
        } else {
            // a salary of two thousand million: every advance in range fits under it
            const qint64 id = empleado("MARIA", "40", 2e9);
            elegir(*w, id, 1);
            QTest::mouseClick(w->Command1, Qt::LeftButton);
            w->DTPicker2->setDate(QDate(2024, 7, 20));
            soporte::poner(w->Text_datos2[0], texto, pegado);
            QTest::keyClicks(w->Text_datos2[1], "quincena");
            QTest::mouseClick(w->Bton_Registrar, Qt::LeftButton);
        }
        // The count is taken on the table the box writes to. For the advance the employee's own
        // row already exists, so counting employees would prove nothing.
        const char *const tabla = caja == u"Sueldo" ? "empleados" : "empleados_vales";
        if (guardado < 0) {
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
            // The message has to name the box at fault between « and », as «Sueldo» or «Monto», so
            // a refusal for another reason does not pass.
            QVERIFY2(guion.ultima().texto.contains(QStringLiteral("«%1»").arg(caja)), qPrintable(guion.ultima().texto));
            QCOMPARE(cuantos(tabla), 0);
            return;
        }
        const QString columna = caja == u"Sueldo" ? QStringLiteral("sueldo") : QStringLiteral("monto");
        QCOMPARE(cuantos(tabla), 1);
        QCOMPARE(Consultar(QStringLiteral("SELECT %1 AS n FROM %2").arg(columna, QLatin1String(tabla))).numero("n"), guardado);
    }

    // An advance of -500 pasted, then 1400, against a salary of 1000: the first is refused, so the
    // second cannot use the room it would have made.
    void adelantoNegativoNoAbreEspacio()
    {
        // If -500 were stored, the month would add up to -500, and 1400 more would give 900, under
        // the salary of 1000. With the first refused, 1400 is compared alone and exceeds it.
        const qint64 id = empleado("MARIA", "40", 1000);
        auto w = abrir();
        QVERIFY(w);
        elegir(*w, id, 1);
        for (const char *monto : {"-500", "1400"}) {
            // Whether the advances frame is still open depends on how the previous attempt ended,
            // so it is opened only when hidden.
            if (!w->Frame_Adelantos->isVisible())
                QTest::mouseClick(w->Command1, Qt::LeftButton);
            w->DTPicker2->setDate(QDate(2024, 7, 20));
            w->Text_datos2[0]->clear();
            // insert() puts the text in without key events, as a paste does, so the minus sign
            // reaches the reading of the amount instead of the key filter.
            w->Text_datos2[0]->insert(QString::fromLatin1(monto));
            QTest::mouseClick(w->Bton_Registrar, Qt::LeftButton);
        }
        // This is the answer to the second attempt, the 1400; the empty table shows that the first
        // was not stored either.
        QCOMPARE(guion.ultima().texto, Form_Empleados::kSuperaSueldo);
        QCOMPARE(cuantos("empleados_vales"), 0);
    }

    // Each row breaks one rule and satisfies the others, so the message expected can come from
    // that rule alone. Cedula 555 is the one the test has already given to another employee.
    void rechazos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("cedula");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin nombre") << ""
                                    << "999" << Form_Empleados::kSinNombre;
        QTest::newRow("sin cédula") << "LUIS"
                                    << "" << Form_Empleados::kSinCedula;
        QTest::newRow("cédula repetida") << "LUIS"
                                         << "555" << Form_Empleados::kDuplicado;
    }
    void rechazos()
    {
        empleado("PEDRO", "555", 100);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        QFETCH(QString, nombre);
        QFETCH(QString, cedula);
        llenar(*w, nombre, cedula, "10");
        pulsar(*w, B::Guardar);
        // One message and no more: the first failure stops the save. The single row left is
        // PEDRO's, and the typed name stays in the box for the user to correct.
        QCOMPARE(guion.llamadas().size(), 1);
        QTEST(guion.ultima().texto, "mensaje");
        QCOMPARE(guion.ultima().titulo, Form_Empleados::kTituloVerificar);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QCOMPARE(cuantos("empleados"), 1);
        QCOMPARE(w->Text_datos[0]->text(), nombre);
    }

    // The file has a picture's extension but plain text inside, so it must be judged by its
    // content. The refusal concerns the picture only: the employee can still be saved, with 0
    // bytes of picture.
    void fotoQueNoEsFoto()
    {
        const QString falsa = soporte::carpetaTemporal() + "/falsa.jpg";
        QFile f(falsa);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("esto no es una imagen");
        // Closing writes the buffered text to disk before the window opens the file.
        f.close();
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        w->elegirArchivoFoto = [falsa] { return falsa; };
        QTest::mouseClick(w->boton_foto, Qt::LeftButton);
        QVERIFY(w->RutaFoto.isEmpty());
        llenar(*w, "ANA", "1", "1");
        pulsar(*w, B::Guardar);
        QCOMPARE(Consultar("SELECT LENGTH(foto) AS n FROM empleados").entero("n"), 0);
    }

    // The click must find the employee of the row, whatever cell it lands on. Taking the clicked
    // cell's text as the id would work for column 0 alone.
    void eleccionEnCualquierCelda_data()
    {
        QTest::addColumn<int>("columna");
        QTest::newRow("ID") << 0;
        QTest::newRow("nombre") << 1;
        QTest::newRow("cédula") << 3;
        QTest::newRow("ingreso") << 5;
    }
    void eleccionEnCualquierCelda()
    {
        QFETCH(int, columna);
        // The ids and cedulas are chosen to expose a mix-up: OTRO has 8123 as both, while MARIA
        // has id 40000 and cedula 40, so confusing the two would not lead to her.
        empleado("OTRO", "8123", 10, 8123);
        const qint64 id = empleado("MARIA", "40", 2000, 40000);
        QCOMPARE(id, 40000);
        // Dated in June while the clock says July: the employee's list has to show advances of
        // earlier months too.
        vale("40", "2024-06-01", 100);
        auto w = abrir();
        QVERIFY(w);
        w->SSTab1->setCurrentIndex(1);
        QCOMPARE(w->DataGrid1->model()->rowCount(), 2);
        elegir(*w, id, columna);
        QCOMPARE(w->IdEmpleadoActual(), 40000);
        QCOMPARE(w->CedulaEmpleadoActual, QString("40"));
        QCOMPARE(w->Text_datos[0]->text(), QString("MARIA"));
        // Picking brings the form's tab back to the front, with the employee loaded and both
        // change and delete enabled.
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->DataGrid2->model()->rowCount(), 1);
        QVERIFY(w->boton(B::Modificar)->isEnabled());
        QVERIFY(w->boton(B::Eliminar)->isEnabled());
    }

    void sinEmpleadoNoSeEscribe()
    {
        const qint64 id = empleado("MARIA", "40", 2000);
        vale("40", "2024-07-01", 100);
        auto w = abrir();
        QVERIFY(w);
        w->SSTab1->setCurrentIndex(1);
        elegir(*w, id, 1);
        // The row disappears behind the window's back, as if another terminal had deleted it. The
        // change must then report an error and must not create the employee again.
        Ejecutar("DELETE FROM empleados");
        pulsar(*w, B::Modificar);
        QCOMPARE(guion.textos(), QStringList{backoffice::kError});
        QCOMPARE(guion.ultima().titulo, QString("Información"));
        QCOMPARE(cuantos("empleados"), 0);

        // a delete keeps the advances under the cedula
        const qint64 otro = empleado("JOSE", "41", 500);
        vale("41", "2024-07-02", 50);
        w->bus();
        elegir(*w, otro, 0);
        guion.limpiar();
        // Answers yes to the confirmation that is about to appear; the earlier messages were
        // dropped so that the list compared below holds this delete's two alone.
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        QCOMPARE(guion.textos(),
                 (QStringList{backoffice::kPreguntaEliminar, QString("El Registro fue Eliminado Satisfactoriamente")}));
        QCOMPARE(cuantos("empleados"), 0);
        // Two remain: the 100 of cedula 40 and the 50 of cedula 41, although neither employee
        // exists any longer.
        QCOMPARE(cuantos("empleados_vales"), 2);

        // after Nuevo there is nobody to delete
        pulsar(*w, B::Nuevo);
        guion.limpiar();
        guion.responder(true);
        pulsar(*w, B::Eliminar);
        // The yes prepared above goes unused: with nobody chosen, not even the confirmation is
        // asked.
        QVERIFY(guion.llamadas().isEmpty());
    }

    // ---- advances

    void adelantos_data()
    {
        // The test starts with 350 and 250 in July against a salary of 1000, which leaves 400.
        // Asking 400 reaches the ceiling exactly and passes; 400,01 would make 1000,01 and is
        // refused. August starts from nothing, so the whole 1000 fits. The last column is the
        // number of advances afterwards: 3 if stored, 2 if refused.
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("vales");
        QTest::newRow("hasta el sueldo") << "2024-07-31"
                                         << "400" << Form_Empleados::kAdelanto << 3;
        QTest::newRow("un céntimo de más") << "2024-07-01"
                                           << "400,01" << Form_Empleados::kSuperaSueldo << 2;
        QTest::newRow("coma decimal") << "2024-07-01"
                                      << "12,5" << Form_Empleados::kAdelanto << 3;
        QTest::newRow("punto decimal") << "2024-07-01"
                                       << "12.5" << Form_Empleados::kAdelanto << 3;
        QTest::newRow("agosto cuenta para agosto") << "2024-08-01"
                                                   << "1000" << Form_Empleados::kAdelanto << 3;
        QTest::newRow("monto vacío") << "2024-07-01"
                                     << "" << Form_Empleados::kAdelanto << 3;
    }
    void adelantos()
    {
        QFETCH(QString, fecha);
        QFETCH(QString, monto);
        const qint64 id = empleado("MARIA", "40", 1000);
        vale("40", "2024-07-05", 350);
        vale("40", "2024-07-20", 250);
        auto w = abrir();
        QVERIFY(w);
        elegir(*w, id, 1);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(w->Frame_Adelantos->isVisible());
        w->DTPicker2->setDate(QDate::fromString(fecha, Qt::ISODate));
        QTest::keyClicks(w->Text_datos2[0], monto);
        QTest::keyClick(w->Text_datos2[0], Qt::Key_Return);
        QTest::keyClicks(w->Text_datos2[1], "quincena");
        QTest::mouseClick(w->Bton_Registrar, Qt::LeftButton);
        // A single message for the whole exchange: Return in the amount box must not register
        // anything by itself before the button does.
        QCOMPARE(guion.llamadas().size(), 1);
        QTEST(guion.ultima().texto, "mensaje");
        QTEST(int(cuantos("empleados_vales")), "vales");
        // The window's list must agree with the table after either outcome, so a stored advance
        // shows without choosing the employee again.
        QTEST(w->DataGrid2->model()->rowCount(), "vales");
        // The frame closes and its amount is cleared after a refusal for exceeding the salary as
        // well as after a success.
        QVERIFY(!w->Frame_Adelantos->isVisible());
        QVERIFY(w->Text_datos2[0]->text().isEmpty());
        if (cuantos("empleados_vales") == 3) {
            // The highest id_ev is the advance just added; the two earlier ones were inserted
            // before it.
            const Recordset r = Consultar("SELECT * FROM empleados_vales ORDER BY id_ev DESC LIMIT 1");
            QCOMPARE(r.texto("motivo"), QString("quincena"));
            QCOMPARE(r.texto("fecha"), fecha);
            // Converts the typed text to the number expected: the empty box counts as 0, and the
            // two rows left, "12,5" and "12.5", both mean 12.5.
            QCOMPARE(r.numero("monto"), monto == "400" ? 400.0 : monto == "1000" ? 1000.0 : monto.isEmpty() ? 0.0 : 12.5);
        }
    }

    // An employee exists but none is picked, so the advance has nobody to go to. Unlike the
    // refusal over the ceiling, this one leaves the frame open and the amount typed.
    void adelantoSinEmpleado()
    {
        empleado("MARIA", "40", 1000);
        auto w = abrir();
        QVERIFY(w);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QTest::keyClicks(w->Text_datos2[0], "10");
        QTest::mouseClick(w->Bton_Registrar, Qt::LeftButton);
        QCOMPARE(guion.textos(), QStringList{Form_Empleados::kSinEmpleado});
        QVERIFY(w->Frame_Adelantos->isVisible());
        QCOMPARE(w->Text_datos2[0]->text(), QString("10"));
        QCOMPARE(cuantos("empleados_vales"), 0);
    }

    // Checks that the ceiling holds when two processes test it and add at the same time. Together
    // they try 20 advances of 300, 6000 in all, against a salary of 3000.
    void dosTerminalesALaVez()
    {
        // room for ten advances of 300; each terminal tries ten
        empleado("MARIA", "40", 3000);
        QList<QProcess *> terminales;
        for (int i = 0; i < 2; ++i) {
            auto *p = new QProcess(this);
            // Starts this same executable in its second role; main recognises the option and its
            // three values: cedula, amount and number of attempts.
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--adelanto"), QStringLiteral("40"), QStringLiteral("300"), QStringLiteral("10")});
            QVERIFY(p->waitForStarted());
            terminales << p;
        }
        // both connected before either adds, so the two really overlap
        for (QProcess *p : terminales) {
            // Output can arrive in pieces, so it waits until a whole line is there; a terminal
            // silent for a minute fails the test.
            while (!p->canReadLine())
                QVERIFY(p->waitForReadyRead(60000));
            QCOMPARE(p->readLine().trimmed(), QByteArray("listo"));
        }
        for (QProcess *p : terminales) {
            // The line each terminal is blocked on. They are released one right after the other,
            // not each once the previous one has finished.
            p->write("\n");
            QVERIFY(p->waitForBytesWritten());
        }
        int aceptados = 0;
        for (QProcess *p : terminales) {
            QVERIFY(p->waitForFinished(60000));
            // The exit code is a count, so any value up to 10 is a valid end; a crash or a higher
            // code shows the terminal's error output.
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() <= 10, p->readAllStandardError().constData());
            aceptados += p->exitCode();
        }
        qDeleteAll(terminales);
        // How the ten are shared between the terminals is left to chance, but their sum is not:
        // more would mean both had used the same room, fewer that an advance was refused while it
        // still fitted. The sum in the table confirms the counts.
        QCOMPARE(aceptados, 10);
        QCOMPARE(Consultar("SELECT SUM(monto) AS s FROM empleados_vales").numero("s"), 3000.0);
    }

    // ---- opening

    void vendedorNoEntra()
    {
        // Overrides the administrator level that init() sets. The window is asked for by name, the
        // way that applies the access rule, and the result is no window and an error message.
        sesion().NivelUsuario = codigos::nivel::Vendedor;
        QVERIFY(!ventanas::mostrar("Form_Empleados"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
    }
};

// Takes one of two roles from the arguments: a rival terminal that adds advances and exits with
// how many passed, or the test run itself.
int main(int argc, char **argv)
{
    // Set before the application object exists, because Qt picks its platform then. A platform
    // chosen in the environment is respected; otherwise no screen is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fixes the decimal comma for both roles, so results such as "1500,5" do not depend on the
    // machine's own settings.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
    // Decided before the QApplication is built, since a process can have one application object at
    // a time and this role needs no windows.
    if (argc == 5 && qstrcmp(argv[1], "--adelanto") == 0) {
        QCoreApplication app(argc, argv);
        configurarAplicacion();
        return adelantoEnCarrera(QString::fromLatin1(argv[2]), QString::fromLatin1(argv[3]).toDouble(), atoi(argv[4]));
    }
    QApplication app(argc, argv);
    configurarAplicacion();
    // Windows opened by name, as in vendedorNoEntra(), have to be registered before the tests run.
    registrarTodasLasVentanas();
    PruebaEmpleados prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_empleados.moc"
