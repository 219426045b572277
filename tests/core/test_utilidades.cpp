#include "core/numeros.h"
#include "core/utilidades.h"
#include "support/principal.h"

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
        QTest::addColumn<QString>("numeros");     // what SoloNumeros keeps
        QTest::addColumn<QString>("signo");       // what SoloNumerosSigno keeps
        QTest::addColumn<QString>("decimales");   // what SoloDecimales keeps
        QTest::newRow("digitos") << "0123456789" << "0123456789" << "0123456789" << "0123456789";
        QTest::newRow("separadores") << ".,-" << "." << ",-" << ".,";
        QTest::newRow("otros") << "a -+\tA" << "" << "-" << "";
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

    void numeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("coma") << "2,5" << 2.5;
        QTest::newRow("punto") << "2.5" << 2.5;
        QTest::newRow("medio") << "0,5" << 0.5;
        QTest::newRow("miles y coma") << "1.234,5" << 1234.5;
        QTest::newRow("miles y punto") << "1,234.5" << 1234.5;
        QTest::newRow("miles repetidos") << "1.234.567" << 1234567.0;
        QTest::newRow("blancos") << "  1 2,5 " << 12.5;
        QTest::newRow("texto detras") << "12abc" << 12.0;
        QTest::newRow("sin numero") << "abc" << 0.0;
        QTest::newRow("vacio") << "" << 0.0;
        QTest::newRow("negativo") << "-3,25" << -3.25;
        QTest::newRow("punto final") << "7." << 7.0;
        QTest::newRow("solo decimal") << ",75" << 0.75;
    }
    void numeros()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QCOMPARE(LeerNumero(texto), valor);
    }

    void numeroEstricto()
    {
        QCOMPARE(LeerNumeroEstricto("150,75").value_or(-1), 150.75);
        QVERIFY(!LeerNumeroEstricto("12abc"));
        QVERIFY(!LeerNumeroEstricto(""));
        QVERIFY(!LeerNumeroEstricto("abc"));
        QCOMPARE(LeerEntero("7,9"), 7);
    }

    void formatos()
    {
        QCOMPARE(FormatoMonto(1234.5), QString("1.234,50"));
        QCOMPARE(FormatoMonto(2.675), QString("2,68"));
        QCOMPARE(FormatoNumero(2.5), QString("2,5"));
        QCOMPARE(FormatoNumero(3.0), QString("3"));
        QCOMPARE(Redondear(-2.675), -2.68);
        QCOMPARE(Redondear(40000000.0), 40000000.0);
        QCOMPARE(Redondear(5000000.004), 5000000.0);
        QCOMPARE(FormatoMonto(12345678.905), QString("12.345.678,91"));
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
        b->clear();
        QTest::keyClick(b, Qt::Key_Backspace); // empty: back to the previous field
        QVERIFY(a->hasFocus());
        QTest::keyClick(a, Qt::Key_Return);
        b->setText("9");
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY(c->hasFocus());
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
