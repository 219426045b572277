#include "core/numeros.h"
#include "core/textos.h"
#include "core/utilidades.h"
#include "core/ajustes.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QFile>
#include <QTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

class PruebaUtilidades : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filtros_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("numeros"); // what SoloNumeros keeps
        QTest::addColumn<QString>("signo"); // what SoloNumerosSigno keeps
        QTest::addColumn<QString>("decimales"); // what SoloDecimales keeps
        QTest::newRow("digitos") << "0123456789"
                                 << "0123456789"
                                 << "0123456789"
                                 << "0123456789";
        QTest::newRow("separadores") << ".,-"
                                     << "."
                                     << ",-"
                                     << ".,";
        QTest::newRow("otros") << "a -+\tA"
                               << ""
                               << "-"
                               << "";
    }
    void filtros()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, numeros);
        QFETCH(QString, signo);
        QFETCH(QString, decimales);
        auto pasar = [&](int (*f)(int)) {
            QString r;
            for (QChar c : teclas)
                if (f(c.unicode()))
                    r.append(c);
            return r;
        };
        QCOMPARE(pasar(SoloNumeros), numeros);
        QCOMPARE(pasar(SoloNumerosSigno), signo);
        QCOMPARE(pasar(SoloDecimales), decimales);
        for (auto f : {SoloNumeros, SoloNumerosSigno, SoloDecimales}) {
            QCOMPARE(f(13), 13);
            QCOMPARE(f(8), 8);
            QCOMPARE(f(22), 0); // the paste shortcut
        }
    }

    // A refused box says why, naming it, and takes the focus with its text selected.
    void cajaRechazada()
    {
        GuionDialogos guion;
        QWidget w;
        auto *lay = new QVBoxLayout(&w);
        QLineEdit *caja = new QLineEdit, *otra = new QLineEdit;
        lay->addWidget(caja);
        lay->addWidget(otra);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        otra->setFocus();
        caja->setText("-5");
        QVERIFY(!LeerCaja(caja, QStringLiteral("FONDO"), rango::NoNegativo));
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().texto, QStringLiteral("El valor de «FONDO» no puede ser negativo."));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(caja->hasFocus());
        QCOMPARE(caja->selectedText(), QStringLiteral("-5"));
        caja->setText("1.500,5");
        QCOMPARE(LeerCaja(caja, QStringLiteral("FONDO"), rango::NoNegativo), std::optional<double>(1500.5));
        QCOMPARE(guion.llamadas().size(), 1);
    }

    // Emoji and other characters beyond three bytes never stay in a box: they are taken out again and
    // the user is told why. They come typed, pasted or from an input method's picker.
    void textoQueNoCabe()
    {
        GuionDialogos guion;
        QWidget w;
        auto *lay = new QVBoxLayout(&w);
        QLineEdit *caja = new QLineEdit;
        lay->addWidget(caja);
        FiltroCampos filtro(&w);
        filtro.agregar(caja);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        caja->setFocus();
        QTest::keyClicks(caja, "Caf");
        QInputMethodEvent picker;
        picker.setCommitString(QStringLiteral("é \U0001F600"));
        QApplication::sendEvent(caja, &picker);
        QCOMPARE(caja->text(), QStringLiteral("Café "));
        QCOMPARE(guion.llamadas().size(), 1);
        QVERIFY(guion.ultima().texto.contains(QStringLiteral("emojis")));
        QVERIFY(CabeEnTablas(QStringLiteral("ñandú ÁÉÍÓÚ € ½")));
        QVERIFY(!CabeEnTablas(QStringLiteral("\U0001F600")));
    }

    // A list refilled while the user is in it keeps what was picked; the same items move nothing.
    void listaRellenada()
    {
        QComboBox lista;
        lista.setEditable(true);
        RellenarLista(&lista, {"Fiscal", "Ticket"});
        lista.setCurrentIndex(1);
        int cambios = 0;
        connect(&lista, &QComboBox::currentIndexChanged, &lista, [&] { ++cambios; });
        RellenarLista(&lista, {"Fiscal", "Ticket"});
        QCOMPARE(cambios, 0);
        RellenarLista(&lista, {"Fiscal", "Nota", "Ticket"});
        QCOMPARE(lista.currentText(), QStringLiteral("Ticket"));
        QCOMPARE(lista.currentIndex(), 2);
        QCOMPARE(lista.count(), 3);
    }

    // A list read afresh at every entry: a row picked with the mouse stays picked though the list
    // changes at every read (the popup closing is no entry), an entry by key reads it again under the
    // pick, and a list that cannot be read keeps what it had. With vaciar an entry starts it empty.
    void listaAlEntrar_data()
    {
        QTest::addColumn<bool>("vaciar");
        QTest::newRow("conserva") << false;
        QTest::newRow("vacia") << true;
    }
    void listaAlEntrar()
    {
        QFETCH(bool, vaciar);
        QWidget w;
        auto *lay = new QVBoxLayout(&w);
        auto *otro = new QLineEdit;
        auto *lista = new QComboBox;
        lista->setEditable(true);
        lay->addWidget(otro);
        lay->addWidget(lista);
        int lecturas = 0;
        bool falla = false;
        RellenarAlEntrar(
            lista,
            [&] {
                if (falla)
                    throw std::runtime_error("sin servidor");
                ++lecturas;
                return QStringList{"Normal", "Especial", QStringLiteral("leída %1").arg(lecturas)};
            },
            vaciar);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        otro->setFocus(Qt::OtherFocusReason);

        QCOMPARE(soporte::elegirConRaton(lista, "Normal"), QString("Normal"));
        QCOMPARE(lista->currentText(), QString("Normal"));
        QCOMPARE(lista->currentIndex(), 0);
        QCOMPARE(lecturas, 1);

        otro->setFocus(Qt::TabFocusReason);
        lista->setFocus(Qt::TabFocusReason);
        QCOMPARE(lecturas, 2);
        QCOMPARE(lista->itemText(2), QString("leída 2"));
        QCOMPARE(lista->currentText(), vaciar ? QString() : QString("Normal"));

        // coming back to the window is no entry: the pick stays, whatever vaciar says
        QCOMPARE(soporte::elegirConRaton(lista, "Especial"), QString("Especial"));
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&w);
        QCOMPARE(lista->currentText(), QString("Especial"));

        falla = true;
        otro->setFocus(Qt::TabFocusReason);
        lista->setFocus(Qt::TabFocusReason);
        QCOMPARE(lista->count(), 3);
        QCOMPARE(lista->currentText(), QString("Especial"));
    }

    // The program started on its own reaches the server ./run.sh starts: its default port is the one
    // the scripts and the README give.
    void puertoPredeterminadoDelServidor()
    {
        const QByteArray puerto = qgetenv("TARVQUEN_PUERTO");
        const QByteArray archivo = qgetenv("TARVQUEN_AJUSTES");
        const auto volver = qScopeGuard([&] {
            qputenv("TARVQUEN_PUERTO", puerto);
            qputenv("TARVQUEN_AJUSTES", archivo);
        });
        qunsetenv("TARVQUEN_PUERTO");
        qputenv("TARVQUEN_AJUSTES", QFile::encodeName(soporte::carpetaTemporal() + "/sin_ajustes.ini"));
        const auto leer = [](const QString &nombre) {
            QFile f(soporte::raiz() + u'/' + nombre);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("TARVQUEN_PUERTO:-(\\d+)")).match(leer("run.sh"));
        QVERIFY(m.hasMatch());
        QCOMPARE(ajustes::valor(QStringLiteral("puerto")), m.captured(1));
        QVERIFY(leer("README.md").contains(QStringLiteral("port ") + m.captured(1)));
    }

    // The input box leaves room for its whole title (a box sized to its prompt cut "CONFIRMACION" to
    // "CONFI...ACION"), and Qt's own boxes speak Spanish ("Ver en:", not "Look in:").
    void cajaDeEntradaYTextosDeQt()
    {
        dialogos::instalar(nullptr);
        QString titulo;
        int ancho = 0;
        QTimer::singleShot(0, [&] {
            if (auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
                titulo = d->windowTitle();
                ancho = d->width();
                d->reject();
            }
        });
        bool cancelado = false;
        dialogos::entrada(QStringLiteral("INGRESE LA CLAVE"), QStringLiteral("CONFIRMACION"), {}, &cancelado);
        QVERIFY(cancelado);
        QCOMPARE(titulo, QStringLiteral("CONFIRMACION"));
        QFont negrita = QApplication::font();
        negrita.setBold(true);
        // the title in a bold face, with room for the icon and the three buttons of a title bar
        QVERIFY2(ancho >= QFontMetrics(negrita).horizontalAdvance(titulo) + 160, qPrintable(QString::number(ancho)));

        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Ver en:"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Nombre de fichero:"));
    }

    // Message and question boxes leave room for their whole title too, however short their text.
    void cajasDeMensajeConSuTitulo_data()
    {
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("mensaje") << false << QStringLiteral("Actualizacion de Parametros del Sistema");
        QTest::newRow("pregunta") << true << QStringLiteral("Verifique e intente de nuevo nuevamente");
    }
    void cajasDeMensajeConSuTitulo()
    {
        QFETCH(bool, pregunta);
        QFETCH(QString, titulo);
        dialogos::instalar(nullptr);
        QString visto;
        int ancho = 0;
        QTimer::singleShot(0, [&] {
            if (auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                visto = b->windowTitle();
                ancho = b->width();
                b->reject();
            }
        });
        if (pregunta)
            dialogos::pregunta(QStringLiteral("¿Seguro?"), titulo);
        else
            dialogos::mensaje(QStringLiteral("Listo"), titulo);
        QCOMPARE(visto, titulo);
        QFont negrita = QApplication::font();
        negrita.setBold(true);
        QVERIFY2(ancho >= QFontMetrics(negrita).horizontalAdvance(titulo) + 160, qPrintable(QString::number(ancho)));
    }

    void campos()
    {
        QWidget w;
        auto *lay = new QVBoxLayout(&w);
        QLineEdit *a = new QLineEdit, *b = new QLineEdit, *c = new QLineEdit;
        for (auto *e : {a, b, c})
            lay->addWidget(e);
        FiltroCampos filtro(&w);
        filtro.agregar(a);
        filtro.agregar(b, FiltroCampos::Filtro::SoloNumeros);
        filtro.agregar(c);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);

        a->setFocus();
        QTest::keyClicks(a, "hola");
        QCOMPARE(a->palette().color(QPalette::Base), kColorFoco);
        QTest::keyClick(a, Qt::Key_Return);
        QVERIFY(b->hasFocus());
        QCOMPARE(a->palette().color(QPalette::Base), QColor(Qt::white));
        QTest::keyClicks(b, "1a2,3.4-");
        QCOMPARE(b->text(), QString("123.4"));
        filtro.fijarFiltro(b, FiltroCampos::Filtro::SoloDecimales);
        b->clear();
        QTest::keyClicks(b, "2,5");
        QCOMPARE(b->text(), QString("2,5")); // amounts and quantities take the decimal comma
        b->clear();
        QTest::keyClick(b, Qt::Key_Backspace); // empty: back to the previous field
        QVERIFY(a->hasFocus());
        QTest::keyClick(a, Qt::Key_Return);
        b->setText("9");
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY(c->hasFocus());
    }

    // An amount box, on its own or in a window's field array: the figure it holds is replaced by what
    // is typed however the box takes the focus, the keyboard's Ctrl+A selects it, and no key is dropped,
    // so what is read is what was typed.
    void cajaDeNumero_data()
    {
        QTest::addColumn<QString>("entrada"); // how the focus comes
        QTest::addColumn<bool>("enArreglo");
        for (bool arreglo : {false, true})
            for (const char *e : {"clic", "programa", "tab", "enter"})
                if (arreglo || qstrcmp(e, "enter") != 0) // Enter moves along the array only
                    QTest::addRow("%s%s", e, arreglo ? " en el arreglo" : "") << QString::fromLatin1(e) << arreglo;
    }
    void cajaDeNumero()
    {
        QFETCH(QString, entrada);
        QFETCH(bool, enArreglo);
        QWidget w;
        auto *lay = new QVBoxLayout(&w);
        QLineEdit *antes = new QLineEdit, *caja = new QLineEdit;
        lay->addWidget(antes);
        lay->addWidget(caja);
        FiltroCampos filtro(&w);
        filtro.agregar(antes);
        if (enArreglo)
            filtro.agregar(caja, FiltroCampos::Filtro::Numero);
        else
            CajaDeNumero(caja);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        caja->setText(QStringLiteral("127,12"));
        antes->setFocus();
        if (entrada == u"clic")
            QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() - 4, caja->height() / 2));
        else if (entrada == u"programa")
            caja->setFocus();
        else
            QTest::keyClick(antes, entrada == u"tab" ? Qt::Key_Tab : Qt::Key_Return);
        QVERIFY(caja->hasFocus());
        QTest::keyClicks(caja, QStringLiteral("-1e3"));
        QCOMPARE(caja->text(), QStringLiteral("-1e3"));
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(caja->selectedText(), QStringLiteral("-1e3"));
        QTest::keyClicks(caja, QStringLiteral("10"));
        QCOMPARE(caja->text(), QStringLiteral("10"));
    }

    void centrado()
    {
        QWidget w;
        w.resize(300, 90);
        CentrarFormulario(&w);
        const QRect p = w.screen()->geometry();
        const int alto = w.frameGeometry().height();
        QCOMPARE(w.frameGeometry().top(), p.height() / 2 - alto / 2 - (alto / 2) / 3);
    }
};

TQ_TEST_MAIN(PruebaUtilidades)
#include "test_utilidades.moc"
