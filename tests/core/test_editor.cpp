/*
 * Exercises the EditorRegistros base class through a small subclass, Miembro, bound to one
 * database table. Each test runs against an empty table, seeds rows where it needs them, builds a
 * Miembro, drives it by clicks, key presses or direct calls, and then checks the dialogs recorded
 * in guion, the button states, the boxes and the rows left in the table. Rows are seeded before
 * the editor is built because its constructor reads the list. Answers to dialogs are queued in
 * guion before the action that opens the dialog.
 */
#include "core/esquema/registro_esquema.h"
#include "core/datos/conexiones.h"
#include "core/editor/editor_registros.h"
#include "core/textos.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using B = EditorRegistros::Boton;
using V = EditorRegistros::Variante;

// The smallest editor: three text fields over one table, by SQL. The seven-button form keeps its
// fields enabled after a write, the six-button form locks them, as the two reference windows do.
class Miembro : public EditorRegistros
{
public:
    // Indexed throughout as 0 codigo, 1 nombre, 2 nota. Box 0 is read through codigo(), which
    // trims it; the other two are read as typed.
    QVector<QLineEdit *> Text_datos;
    // The navigation buttons work on this object through the pointer given to fijarNavegacion, so
    // a reload assigns into it and never replaces it with another Recordset.
    Recordset rs;

    // Static because it runs as the argument of the base constructor, before any member of Miembro
    // exists.
    static Configuracion config(V v, QList<B> ocultos)
    {
        Configuracion c;
        c.titulo = "Prueba";
        c.variante = v;
        c.ocultos = ocultos;
        // Only the six-button form locks its boxes after a write. That is why "6 guardado" expects
        // disabled boxes and "7 guardado" enabled ones.
        if (v == V::Seis)
            c.bloquearTras = {Operacion::Guardar, Operacion::Modificar, Operacion::Eliminar};
        c.preguntaBuscar = "Codigo a buscar";
        c.columnaBuscar = "codigo";
        c.noEncontrado = "No existe";
        // The three messages differ in text so that a test can tell from the dialog alone which
        // check or write stopped the operation. The failed insert has no entry here; its text
        // comes from the base class.
        c.duplicado = {"Ya existe", "Información", dialogos::Icono::Error};
        c.falloModificar = {"No se modificó", "Información", dialogos::Icono::Error};
        c.falloEliminar = {"No se eliminó", "Información", dialogos::Icono::Error};
        return c;
    }

    explicit Miembro(V v = V::Siete, QList<B> ocultos = {}) : EditorRegistros(config(v, ocultos))
    {
        Text_datos = crearArreglo<QLineEdit>("Text_datos", 3, contenido());
        auto *l = new QVBoxLayout(contenido());
        for (auto *t : Text_datos)
            l->addWidget(t);
        l->addWidget(barraNavegacion());
        fijarCampos({Text_datos[0], Text_datos[1], Text_datos[2]});
        // Registered before the first load, which is fine because only the address is handed over;
        // Llenar_datagrip fills the object two steps later.
        fijarNavegacion(&rs);
        // The window opens with its boxes disabled, the state that the "abierta" rows expect.
        Bloquear_Text();
        // Called here and not left to the base constructor: while the base is being built a
        // virtual call would not reach this override, and rs would not exist yet.
        Llenar_datagrip();
    }
    // The order by codigo is what gives first, last, next and previous their meaning, whatever the
    // order of insertion. The id is selected too because claveFila reads it from the row.
    void Llenar_datagrip() override { rs = Ejecutar("SELECT id, codigo, nombre, nota FROM prueba_editor ORDER BY codigo"); }
    using EditorRegistros::contenido;
    using EditorRegistros::fijarCampoTrasUltimo;

protected:
    // The trimmed code is used by the duplicate check, the required check and the insert alike, so
    // the value tested is the value stored: " A " is compared, and would be saved, as "A".
    QString codigo() const { return Text_datos[0]->text().trimmed(); }
    void mostrarFila(const Recordset &r) override
    {
        Text_datos[0]->setText(r.texto("codigo"));
        Text_datos[1]->setText(r.texto("nombre"));
        Text_datos[2]->setText(r.texto("nota"));
    }
    // The key is the id and not the code, because the code sits in an editable box. Typing another
    // code over a shown record therefore cannot redirect a later update or delete.
    QVariant claveFila(const Recordset &r) const override { return r.valor("id"); }
    // Asks the database and not rs, so a code added since the list was last read also counts as
    // taken.
    bool duplicado() override { return !Consultar("SELECT id FROM prueba_editor WHERE codigo = ?", {codigo()}).eof(); }
    // Each pair holds a condition that is true when the field is filled and the box to colour when
    // it is not. The code is trimmed first and the name is not, so a name made only of spaces
    // passes. Through siVacio the code box is coloured only if it holds no text at all.
    QList<Requerido> requeridos() override
    {
        return {{!codigo().isEmpty(), siVacio(Text_datos[0])}, {!Text_datos[1]->text().isEmpty(), Text_datos[1]}};
    }
    void insertar() override
    {
        Ejecutar("INSERT INTO prueba_editor (codigo, nombre, nota) VALUES (?, ?, ?)",
                 {codigo(), Text_datos[1]->text(), Text_datos[2]->text()});
    }
    // The code is left out on purpose of the columns compared and written, so Modificar never
    // changes it: with "B" typed over record A, only nombre and nota are candidates and the row
    // keeps code A.
    QVariantMap valoresEnPantalla() const override
    {
        return {{"nombre", Text_datos[1]->text()}, {"nota", Text_datos[2]->text()}};
    }
    qint64 actualizar() override { return actualizarCambiados("prueba_editor", "id", claveMostrada()); }
    // Returns the number of rows removed. It is 0 when the record has already gone, which the
    // editor reports with the falloEliminar message.
    qint64 borrar() override
    {
        return Ejecutar("DELETE FROM prueba_editor WHERE id = ? LIMIT 1", {claveMostrada()}).filasAfectadas();
    }
};

// The record-editor pattern on its own: toolbar states, navigation, required fields, search, and the
// writes that must name the record shown.
class PruebaEditor : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    // Clicks the toolbar widget and does not trigger the action, so the button's own enabled state
    // takes part as it would for a user. The check comes first because a form may lack the button,
    // and the helper then returns before using the null pointer.
    static void pulsar(EditorRegistros &w, B b)
    {
        QAction *a = w.boton(b);
        QVERIFY(a);
        QTest::mouseClick(w.Toolbar1->widgetForAction(a), Qt::LeftButton);
    }
    // Focus tests need an active window: hasFocus() and focusWidget() report nothing useful until
    // the window is exposed and activated, in that order.
    static void mostrar(QWidget &w)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
    }
    // The name is derived from the code, "A" giving "nombre A", so tests can predict it. The nota
    // column keeps its default, an empty string.
    static void sembrar(const QStringList &codigos)
    {
        for (const QString &c : codigos)
            Ejecutar("INSERT INTO prueba_editor (codigo, nombre) VALUES (?, ?)", {c, QString("nombre " + c)});
    }
    // The marker for a missing row keeps a deleted record apart from one whose name is empty.
    static QString nombreDe(const QString &codigo)
    {
        Recordset rs = Consultar("SELECT nombre FROM prueba_editor WHERE codigo = ?", {codigo});
        return rs.eof() ? QString("(no existe)") : rs.texto("nombre");
    }
    // "GMBEC": Guardar, Modificar, Buscar, Eliminar, Cancelar enabled (1) or not (0); '-' when absent or
    // hidden (a hidden button cannot be used, enabled or not)
    static QString estados(const EditorRegistros &w)
    {
        QString r;
        for (B b : {B::Guardar, B::Modificar, B::Buscar, B::Eliminar, B::Cancelar}) {
            const QAction *a = w.boton(b);
            // The null test comes first so that neither isVisible() nor isEnabled() is called on
            // an absent button. A newly opened six-button form gives "0--00": Guardar off, no
            // Modificar, Buscar hidden, Eliminar and Cancelar off.
            r += !a || !a->isVisible() ? u'-' : a->isEnabled() ? u'1' : u'0';
        }
        return r;
    }
    // Runs a space-separated list of steps in order. An empty string gives no steps, which is how
    // the "abierta" rows look at the window as it opens. An unknown word fails the test, so a
    // misspelt step cannot pass unnoticed.
    void hacer(Miembro &w, const QString &pasos)
    {
        for (const QString &p : pasos.split(' ', Qt::SkipEmptyParts)) {
            if (p == "nuevo")
                pulsar(w, B::Nuevo);
            else if (p == "escribir") {
                // Typed keys need an enabled box, so "nuevo" has to come before "escribir".
                QTest::keyClicks(w.Text_datos[0], "N1");
                w.Text_datos[1]->setText("nuevo");
            } else if (p == "guardar")
                pulsar(w, B::Guardar);
            else if (p == "modificar")
                pulsar(w, B::Modificar);
            else if (p == "eliminar") {
                // The answer is queued before the click because the confirmation opens while the
                // click is being handled.
                guion.responder(true);
                pulsar(w, B::Eliminar);
            } else if (p == "cancelar")
                pulsar(w, B::Cancelar);
            else if (p == "primero")
                QTest::mouseClick(w.boton_first, Qt::LeftButton);
            else if (p == "ultimo")
                QTest::mouseClick(w.boton_last, Qt::LeftButton);
            else if (p == "proximo")
                QTest::mouseClick(w.boton_next, Qt::LeftButton);
            else if (p == "previo")
                QTest::mouseClick(w.boton_previous, Qt::LeftButton);
            else
                QFAIL(qPrintable("paso desconocido: " + p));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos(false);
        // The widths matter to the tests: guardadoYFalloAlGuardar relies on nombre holding at most
        // 20 characters. The character set matters to textoNoGuardable.
        Ejecutar("CREATE TABLE prueba_editor (id int(11) NOT NULL AUTO_INCREMENT, codigo varchar(10) NOT NULL DEFAULT '', "
                 "nombre varchar(20) NOT NULL DEFAULT '', nota varchar(20) NOT NULL DEFAULT '', PRIMARY KEY (id)) "
                 "ENGINE=InnoDB DEFAULT CHARSET=utf8");
        // This definition is taken from the schema registry and not written out again here, so the
        // test follows the table the application declares.
        Ejecutar(esquema::tabla("cambios_registros")->crear);
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    // Qt Test calls this before every test and before every data row, so the counts of rows and
    // dialogs in one case owe nothing to the case before it.
    void init()
    {
        soporte::vaciar({"prueba_editor"});
        guion.limpiar();
    }

    // Another user changed the record while it was on screen: what this user changed is written, the
    // rest stays as the other left it; the same field changed by both is refused, naming it, and nothing
    // is written; a record the other deleted is not modified.
    void modificarMientrasOtroEdita_data()
    {
        QTest::addColumn<QString>("otro"); // the other user's statement
        QTest::addColumn<int>("caja"); // the box changed here; -1: none
        QTest::addColumn<QString>("queda"); // the row afterwards; empty: gone
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("cada uno su campo") << "UPDATE prueba_editor SET nota = 'DE OTRO'" << 1 << "AQUI | DE OTRO"
                                           << "Los datos fueron Modificados satisfactoriamente";
        QTest::newRow("el mismo campo") << "UPDATE prueba_editor SET nombre = 'DE OTRO'" << 1 << "DE OTRO | N1"
                                        << "Mientras este registro estaba en pantalla, otro usuario cambió lo mismo que "
                                           "usted:\nnombre: ahora «DE OTRO» (lo cambió otro usuario)\n\nNo se guardó "
                                           "nada. Vuelva a mostrar el registro y repita su cambio.";
        // Both sides arrive at the same value, so there is nothing to lose and it is not treated
        // as a conflict.
        QTest::newRow("el mismo campo, al mismo valor") << "UPDATE prueba_editor SET nombre = 'AQUI'" << 1 << "AQUI | N1"
                                                        << "Los datos fueron Modificados satisfactoriamente";
        QTest::newRow("nada cambiado aquí") << "UPDATE prueba_editor SET nombre = 'DE OTRO', nota = 'DE OTRO'" << -1
                                            << "DE OTRO | DE OTRO"
                                            << "Los datos fueron Modificados satisfactoriamente";
        QTest::newRow("borrado por el otro") << "DELETE FROM prueba_editor" << 1 << ""
                                             << "No se modificó";
        // Pairs with "nada cambiado aquí". Neither has a value to write, yet one must succeed and
        // this one must fail, so the absence of changes alone cannot count as success.
        QTest::newRow("borrado, nada cambiado aquí") << "DELETE FROM prueba_editor" << -1 << ""
                                                     << "No se modificó";
    }
    void modificarMientrasOtroEdita()
    {
        QFETCH(QString, otro);
        QFETCH(int, caja);
        // The values on screen start as "NOMBRE" and "N1". In the first data row the other user
        // sets nota to "DE OTRO" and this one sets nombre to "AQUI"; writing only the changed
        // column leaves "AQUI | DE OTRO".
        Ejecutar("INSERT INTO prueba_editor (codigo, nombre, nota) VALUES ('C1', 'NOMBRE', 'N1')");
        Miembro w;
        w.Llenar_datagrip();
        w.Mostrar();
        // Must run after Mostrar and before Modificar: the editor has then already taken the old
        // values, which are what it compares against to see who changed what.
        EjecutarAux(otro);
        if (caja >= 0)
            w.Text_datos[caja]->setText("AQUI");
        w.Modificar();
        QTEST(guion.ultima().texto, "mensaje");
        const Recordset r = Consultar("SELECT nombre, nota FROM prueba_editor");
        // A table left empty gives a null QString, which compares equal to the empty text in the
        // "queda" column.
        QTEST(r.eof() ? QString() : r.texto("nombre") + " | " + r.texto("nota"), "queda");
    }

    void leyendas()
    {
        Miembro siete(V::Siete), seis(V::Seis);
        auto textos = [](const EditorRegistros &w) {
            QStringList r;
            for (QAction *a : w.Toolbar1->actions())
                r << a->text();
            return r;
        };
        QCOMPARE(textos(siete),
                 QStringList({"Nuevo Registro", "Guardar", "Modificar", "Buscar ", "Eliminar un Registro", "Cancelar Guardar",
                              "Volver al menu"}));
        QCOMPARE(
            textos(seis),
            QStringList({"Nuevo Registro", "Guardar", "Buscar ", "Eliminar un Registro", "Cancelar Guardar", "Volver al menu"}));
        QVERIFY(!seis.boton(B::Buscar)->isVisible());
        // Positions count from one and include hidden buttons. In the six-button form they run
        // Nuevo, Guardar, the hidden Buscar, Eliminar, so the fourth is Eliminar; in the
        // seven-button form Modificar takes the third place and Buscar the fourth.
        QCOMPARE(seis.botonEn(4), seis.boton(B::Eliminar));
        QCOMPARE(siete.botonEn(4), siete.boton(B::Buscar));
        QCOMPARE(siete.boton_next->toolTip(), QString("Registro Próximo"));
        QCOMPARE(siete.boton_last->toolTip(), QString("Registro Último"));
    }

    void estadosDeLosBotones_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("pasos");
        QTest::addColumn<QString>("esperado"); // GMBEC
        QTest::addColumn<bool>("campos");
        const int s7 = int(V::Siete), s6 = int(V::Seis);
        QTest::newRow("7 abierta") << s7 << ""
                                   << "00100" << false;
        QTest::newRow("7 nuevo") << s7 << "nuevo"
                                 << "10001" << true;
        QTest::newRow("7 mostrado") << s7 << "primero"
                                    << "01110" << true;
        // Showing a record during a new entry differs from showing one directly: Guardar goes off,
        // but Buscar stays off and Cancelar stays on, giving "01011" where the plain case gives
        // "01110".
        QTest::newRow("7 mostrado tras nuevo") << s7 << "nuevo primero"
                                               << "01011" << true;
        QTest::newRow("7 guardado") << s7 << "nuevo escribir guardar"
                                    << "00100" << true;
        QTest::newRow("7 modificado") << s7 << "primero modificar"
                                      << "00100" << true;
        QTest::newRow("7 eliminado") << s7 << "primero eliminar"
                                     << "00100" << true;
        // Cancelling brings Buscar back and turns Cancelar off but leaves Modificar and Eliminar
        // on, although the boxes are now empty and locked. trasCancelarNoHayRegistro covers what
        // those two buttons then do.
        QTest::newRow("7 cancelado tras mostrar") << s7 << "nuevo primero cancelar"
                                                  << "01110" << false;
        QTest::newRow("7 cancelado tras nuevo") << s7 << "nuevo cancelar"
                                                << "00100" << false;
        QTest::newRow("6 abierta") << s6 << ""
                                   << "0--00" << false;
        QTest::newRow("6 nuevo") << s6 << "nuevo"
                                 << "1--01" << true;
        QTest::newRow("6 mostrado") << s6 << "primero"
                                    << "0--11" << true;
        QTest::newRow("6 guardado") << s6 << "nuevo escribir guardar"
                                    << "0--00" << false;
        QTest::newRow("6 eliminado") << s6 << "primero eliminar"
                                     << "0--00" << false;
        // The six-button form behaves differently from the seven-button one here: Eliminar goes
        // off and Cancelar stays on, "0--11" becoming "0--01".
        QTest::newRow("6 cancelado tras mostrar") << s6 << "primero cancelar"
                                                  << "0--01" << false;
    }
    void estadosDeLosBotones()
    {
        QFETCH(int, variante);
        QFETCH(QString, pasos);
        QFETCH(QString, esperado);
        QFETCH(bool, campos);
        sembrar({"A", "B"});
        Miembro w(static_cast<V>(variante));
        mostrar(w);
        hacer(w, pasos);
        QCOMPARE(estados(w), esperado);
        // Nuevo and Volver are not part of the state string because they are expected to be
        // enabled after every sequence.
        QVERIFY(w.boton(B::Nuevo)->isEnabled());
        QVERIFY(w.boton(B::Volver)->isEnabled());
        for (auto *t : w.Text_datos)
            QCOMPARE(t->isEnabled(), campos);
        // A successful write or a cancel empties the boxes. The test looks for the word anywhere
        // in the steps, so a data row that showed a record again after one of them would fail
        // here.
        if (pasos.contains("guardar") || pasos.contains("modificar") || pasos.contains("eliminar") || pasos.contains("cancelar"))
            for (auto *t : w.Text_datos)
                QVERIFY(t->text().isEmpty());
    }

    void navegacion_data()
    {
        QTest::addColumn<QString>("pasos");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("primero") << "ultimo primero"
                                 << "A";
        QTest::newRow("ultimo") << "ultimo"
                                << "C";
        // At either end the button stays on the same record; it neither wraps round nor clears the
        // boxes.
        QTest::newRow("proximo en el ultimo") << "ultimo proximo"
                                              << "C";
        QTest::newRow("previo en el primero") << "primero previo"
                                              << "A";
        QTest::newRow("avanza") << "primero proximo proximo"
                                << "C";
        QTest::newRow("retrocede") << "ultimo previo"
                                   << "B";
    }
    void navegacion()
    {
        QFETCH(QString, pasos);
        QFETCH(QString, mostrado);
        // Seeded out of order so that a list read in insertion order would give B as the first
        // record and fail.
        sembrar({"B", "C", "A"});
        Miembro w;
        mostrar(w);
        hacer(w, pasos);
        QCOMPARE(w.Text_datos[0]->text(), mostrado);
        QCOMPARE(w.Text_datos[1]->text(), "nombre " + mostrado);
        QCOMPARE(estados(w), QString("01110"));
        QVERIFY(w.Text_datos[0]->isEnabled());
    }

    // With no rows the four navigation buttons do nothing: no dialog, no enabled boxes, and the
    // same button states as a window just opened.
    void navegacionSinFilas()
    {
        Miembro w;
        mostrar(w);
        hacer(w, "primero proximo previo ultimo");
        QCOMPARE(estados(w), QString("00100"));
        QVERIFY(!w.Text_datos[0]->isEnabled());
        QVERIFY(guion.llamadas().isEmpty());
    }

    void requeridosEnAmarillo()
    {
        Miembro w;
        mostrar(w);
        pulsar(w, B::Nuevo);
        QCOMPARE(QApplication::focusWidget(), w.Text_datos[0]);
        // Focus moves to the optional box first, so the two required ones are not focused when
        // Guardar colours them and the focus colour does not interfere.
        w.Text_datos[2]->setFocus();
        QTest::keyClicks(w.Text_datos[2], "solo nota");
        pulsar(w, B::Guardar);
        // Two fields are missing but a single dialog covers both; the colours show which ones.
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().texto, QString(" Debe llenar los registros en Amarillo necesariamennte"));
        QCOMPARE(guion.ultima().titulo, QString("Informacion del Sistema"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QCOMPARE(w.Text_datos[0]->palette().color(QPalette::Base), kColorRequerido);
        QCOMPARE(w.Text_datos[1]->palette().color(QPalette::Base), kColorRequerido);
        QVERIFY(w.Text_datos[2]->palette().color(QPalette::Base) != kColorRequerido);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM prueba_editor").entero("n"), 0);
        QCOMPARE(estados(w), QString("10001")); // still entering

        // the yellow is not restored: focus colour on entering, white on leaving
        w.Text_datos[0]->setFocus();
        QCOMPARE(w.Text_datos[0]->palette().color(QPalette::Base), kColorFoco);
        w.Text_datos[1]->setFocus();
        QCOMPARE(w.Text_datos[0]->palette().color(QPalette::Base), QColor(Qt::white));

        // blanks count as empty for a trimmed field, which is then not coloured (its text is not empty)
        guion.limpiar();
        // Three spaces trim to nothing, so the requirement fails and the dialog appears, but
        // siVacio goes by the text as it stands and the box stays white.
        w.Text_datos[0]->setText("   ");
        w.Text_datos[1]->setText("x");
        w.Text_datos[2]->setFocus();
        pulsar(w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList({" Debe llenar los registros en Amarillo necesariamennte"}));
        QCOMPARE(w.Text_datos[0]->palette().color(QPalette::Base), QColor(Qt::white));
    }

    void duplicadoAntesQueRequeridos()
    {
        sembrar({"A"});
        Miembro w;
        mostrar(w);
        pulsar(w, B::Nuevo);
        // The name is left empty as well, so both checks would fail. Only the duplicate message
        // appears and the name stays uncoloured, which shows that the duplicate check runs first
        // and ends the operation.
        QTest::keyClicks(w.Text_datos[0], " A ");
        pulsar(w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList({"Ya existe"}));
        QCOMPARE(guion.ultima().titulo, QString("Información"));
        QVERIFY(w.Text_datos[1]->palette().color(QPalette::Base) != kColorRequerido);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM prueba_editor").entero("n"), 1);
    }

    // Text no table can store (an emoji) is named as such on Guardar and on Modificar, and its box takes
    // the focus, whatever the window's message for a failure says; nothing is written.
    void textoNoGuardable_data()
    {
        QTest::addColumn<bool>("modificar");
        QTest::newRow("guardar") << false;
        QTest::newRow("modificar") << true;
    }
    void textoNoGuardable()
    {
        QFETCH(bool, modificar);
        Ejecutar("INSERT INTO prueba_editor (codigo, nombre) VALUES ('E1', 'antes')");
        Miembro w;
        mostrar(w);
        if (modificar) {
            QTest::mouseClick(w.boton_first, Qt::LeftButton); // the record shown
        } else {
            pulsar(w, B::Nuevo);
            QTest::keyClicks(w.Text_datos[0], "E2");
        }
        // The accented letter fits the table's character set; the emoji takes four bytes in UTF-8,
        // and MySQL's utf8 stores at most three per character. Only the emoji is therefore the
        // cause of the refusal.
        w.Text_datos[1]->setText(QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80"));
        guion.limpiar();
        pulsar(w, modificar ? B::Modificar : B::Guardar);
        QCOMPARE(guion.textos(), QStringList{MensajeTextoNoGuardable(QString())});
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(w.Text_datos[1]->hasFocus());
        // One condition covers both cases, since a new row or a changed E1 would each leave a name
        // other than "antes".
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM prueba_editor WHERE nombre <> 'antes'").entero("n"), 0);
    }

    void guardadoYFalloAlGuardar()
    {
        Miembro w;
        mostrar(w);
        pulsar(w, B::Nuevo);
        QTest::keyClicks(w.Text_datos[0], "N1");
        w.Text_datos[1]->setText("nuevo");
        pulsar(w, B::Guardar);
        QCOMPARE(guion.ultima().texto, QString("Los datos fueron almacenados satisfactoriamente"));
        QCOMPARE(guion.ultima().titulo, QString("Información del Sistema"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Informacion);
        QCOMPARE(nombreDe("N1"), QString("nuevo"));
        QCOMPARE(w.rs.RecordCount(), 1); // the list was read again

        // the server refuses the row: the failure message, never the success message, buttons as they were
        guion.limpiar();
        // The code is new and the name is filled, so the duplicate and required checks both pass
        // and the refusal can only come from the insert itself.
        pulsar(w, B::Nuevo);
        QTest::keyClicks(w.Text_datos[0], "N2");
        w.Text_datos[1]->setText(QString(30, 'x')); // wider than the column
        pulsar(w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList({"El número del código no es valido o ya existe "}));
        QCOMPARE(guion.ultima().titulo, QString("Información"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        // The entry stays open with its text in place, so the user can correct it and press
        // Guardar again.
        QCOMPARE(estados(w), QString("10001"));
        QCOMPARE(w.Text_datos[0]->text(), QString("N2"));
    }

    void buscar_data()
    {
        QTest::addColumn<QString>("respuesta"); // "<cancelar>" cancels the input box
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("encontrado") << "B"
                                    << "B" << QStringList();
        // The search is case-sensitive. MySQL's default comparison for utf8 ignores case, so a
        // plain SQL equality would find "B" for "b" and break this row.
        QTest::newRow("exacto") << "b"
                                << "" << QStringList({"No existe"});
        QTest::newRow("no existe") << "Z"
                                   << "" << QStringList({"No existe"});
        // Cancelling the input box ends like a search that finds nothing, message included.
        QTest::newRow("cancelado") << "<cancelar>"
                                   << "" << QStringList({"No existe"});
    }
    void buscar()
    {
        QFETCH(QString, respuesta);
        QFETCH(QString, mostrado);
        QFETCH(QStringList, mensajes);
        sembrar({"A", "B", "C"});
        Miembro w;
        mostrar(w);
        if (respuesta == "<cancelar>")
            guion.cancelar();
        else
            guion.escribir(respuesta);
        pulsar(w, B::Buscar);
        QCOMPARE(guion.llamadas().first().titulo, QString("buscar"));
        QCOMPARE(guion.llamadas().first().texto, QString("Codigo a buscar"));
        // The input box is itself the first recorded dialog, so it is skipped to leave only the
        // messages that followed it.
        QCOMPARE(guion.textos().mid(1), mensajes);
        if (!mensajes.isEmpty()) {
            QCOMPARE(guion.ultima().titulo, dialogos::tituloAplicacion());
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Informacion);
            QCOMPARE(w.rs.posicion(), 0);
        }
        QCOMPARE(w.Text_datos[0]->text(), mostrado);
        QCOMPARE(estados(w), mostrado.isEmpty() ? QString("00100") : QString("01110"));
    }

    // Modificar and Eliminar write the record shown, not whatever the key field holds by then.
    void escriturasSobreElRegistroMostrado()
    {
        sembrar({"A", "B"});
        Miembro w;
        mostrar(w);
        hacer(w, "primero");
        w.Text_datos[0]->setText("B");
        w.Text_datos[1]->setText("cambiado");
        pulsar(w, B::Modificar);
        QCOMPARE(guion.ultima().texto, QString("Los datos fueron Modificados satisfactoriamente"));
        // The row is still found under code "A": the "B" typed in the box neither chose the row to
        // update nor was written to it.
        QCOMPARE(nombreDe("A"), QString("cambiado"));
        QCOMPARE(nombreDe("B"), QString("nombre B"));

        guion.limpiar();
        hacer(w, "ultimo"); // B
        w.Text_datos[0]->setText("A");
        hacer(w, "eliminar");
        QCOMPARE(
            guion.textos(),
            QStringList({" ¿Esta usted seguro de querer borrar este registro?", "El Registro fue Eliminado Satisfactoriamente"}));
        QCOMPARE(guion.llamadas().first().titulo, QString("confirmar"));
        QCOMPARE(guion.llamadas().first().icono, dialogos::Icono::Pregunta);
        QCOMPARE(nombreDe("B"), QString("(no existe)"));
        QCOMPARE(nombreDe("A"), QString("cambiado"));
    }

    // A refused confirmation changes nothing: the question is the only dialog, the row remains and
    // the record is still on screen.
    void eliminarRespondiendoNo()
    {
        sembrar({"A"});
        Miembro w;
        mostrar(w);
        hacer(w, "primero");
        guion.responder(false);
        pulsar(w, B::Eliminar);
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(nombreDe("A"), QString("nombre A"));
        QCOMPARE(w.Text_datos[0]->text(), QString("A"));
    }

    // A write that matches no row is a failure: the record went away behind the window's back.
    void registroDesaparecido_data()
    {
        QTest::addColumn<int>("boton");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("modificar") << int(B::Modificar) << QStringList({"No se modificó"});
        QTest::newRow("eliminar") << int(B::Eliminar)
                                  << QStringList({" ¿Esta usted seguro de querer borrar este registro?", "No se eliminó"});
    }
    void registroDesaparecido()
    {
        QFETCH(int, boton);
        QFETCH(QStringList, mensajes);
        sembrar({"A"});
        Miembro w;
        mostrar(w);
        hacer(w, "primero");
        // Deleted directly in the database after the record is shown, so the editor still holds
        // the key of a row that no longer exists.
        Ejecutar("DELETE FROM prueba_editor");
        // Only the "eliminar" row asks for confirmation; in the "modificar" row this answer goes
        // unused.
        guion.responder(true);
        pulsar(w, static_cast<B>(boton));
        QCOMPARE(guion.textos(), mensajes);
        QCOMPARE(estados(w), QString("01110")); // still showing: nothing succeeded
        QCOMPARE(w.Text_datos[0]->text(), QString("A"));
    }

    // After Cancelar the buttons stay enabled over empty fields; they have no record to act on.
    void trasCancelarNoHayRegistro()
    {
        sembrar({"A"});
        Miembro w;
        mostrar(w);
        hacer(w, "nuevo primero cancelar");
        QCOMPARE(estados(w), QString("01110"));
        QVERIFY(!w.hayRegistroMostrado());
        w.Modificar();
        QCOMPARE(guion.textos(), QStringList({"No se modificó"}));
        guion.limpiar();
        // Answers yes in advance, so if Eliminar did go ahead the deletion would be carried out
        // and the checks below would notice it. Unlike Modificar, which reports a failure,
        // Eliminar without a record ends silently, before even asking.
        guion.responder(true);
        w.Eliminar();
        QVERIFY(guion.llamadas().isEmpty());
        QCOMPARE(nombreDe("A"), QString("nombre A"));
    }

    void botonOcultoNoSeUsa()
    {
        sembrar({"A"});
        Miembro seis(V::Seis);
        mostrar(seis);
        // A valid code is waiting, so if the hidden button did run its search it would find the
        // record and fill the box. trigger() is used because a hidden button offers nothing to
        // click.
        guion.escribir("A");
        seis.boton(B::Buscar)->trigger();
        QVERIFY(guion.llamadas().isEmpty());
        QVERIFY(seis.Text_datos[0]->text().isEmpty());

        // Here the button is hidden through the ocultos list, whereas the six-button form hides
        // Buscar by its variant. The changed name must stay on screen only and not reach the
        // table.
        Miembro sinModificar(V::Siete, {B::Modificar});
        mostrar(sinModificar);
        hacer(sinModificar, "primero");
        sinModificar.Text_datos[1]->setText("cambiado");
        sinModificar.boton(B::Modificar)->trigger();
        QCOMPARE(nombreDe("A"), QString("nombre A"));
    }

    void teclasDeLosCampos()
    {
        Miembro w;
        mostrar(w);
        pulsar(w, B::Nuevo);
        QTest::keyClicks(w.Text_datos[0], "uno");
        w.Text_datos[1]->setText("dos");
        // Enter follows the order given to fijarCampos and selects the text of the box it reaches,
        // so typing replaces it.
        QTest::keyClick(w.Text_datos[0], Qt::Key_Return);
        QVERIFY(w.Text_datos[1]->hasFocus());
        QCOMPARE(w.Text_datos[1]->selectedText(), QString("dos"));
        QTest::keyClick(w.Text_datos[1], Qt::Key_Return);
        QVERIFY(w.Text_datos[2]->hasFocus());
        QTest::keyClick(w.Text_datos[2], Qt::Key_Return); // the last field: nothing
        QVERIFY(w.Text_datos[2]->hasFocus());
        // Backspace moves back only from an empty box; in one with text it keeps its usual editing
        // role.
        QTest::keyClick(w.Text_datos[2], Qt::Key_Backspace); // empty: back, text selected
        QVERIFY(w.Text_datos[1]->hasFocus());
        QCOMPARE(w.Text_datos[1]->selectedText(), QString("dos"));
        w.Text_datos[0]->clear();
        w.Text_datos[0]->setFocus();
        QTest::keyClick(w.Text_datos[0], Qt::Key_Backspace); // the first field: nothing
        QVERIFY(w.Text_datos[0]->hasFocus());

        // a window may send Enter in the last field on to a control of its own
        auto *otro = new QLineEdit("siguiente", w.contenido());
        // A child created after its parent is already visible stays hidden until shown, and a
        // hidden widget cannot take the focus.
        otro->show();
        w.fijarCampoTrasUltimo(otro);
        w.Text_datos[2]->setFocus();
        QTest::keyClick(w.Text_datos[2], Qt::Key_Return);
        QVERIFY(otro->hasFocus());
        QCOMPARE(otro->selectedText(), QString("siguiente"));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included at the end,
// after the class definition.
TQ_TEST_MAIN(PruebaEditor)
#include "test_editor.moc"
