// The date box as an owner types a date into it: a click on a part of the date (or Tab into the box,
// or all its text selected), a date typed with or without its separators, then a click on the button
// that reads it.
#include "core/selector_fecha.h"
#include "support/principal.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class PruebaCajaFecha : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tecleo_data()
    {
        QTest::addColumn<QString>("entrada"); // dia, mes, anio: a click on that part; tab; todo: all selected
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QDate>("leida");
        const QDate junio(2023, 6, 1);
        QTest::newRow("día, con barras") << "dia"
                                         << "01/06/2023" << junio;
        QTest::newRow("día, sin barras") << "dia"
                                         << "01062023" << junio;
        QTest::newRow("día, cortos") << "dia"
                                     << "1/6/2023" << junio;
        QTest::newRow("día, con guiones") << "dia"
                                          << "1-6-2023" << junio;
        QTest::newRow("día solo") << "dia"
                                  << "5" << QDate(2024, 7, 5);
        QTest::newRow("mes") << "mes"
                             << "02" << QDate(2024, 2, 20);
        QTest::newRow("año") << "anio"
                             << "2023" << QDate(2023, 7, 20);
        QTest::newRow("tab") << "tab"
                             << "01/06/2023" << junio;
        QTest::newRow("todo seleccionado") << "todo"
                                           << "01/06/2023" << junio;
        // what is no date is refused: the box keeps the date it had, never a nearby one
        const QDate antes(2024, 7, 20);
        QTest::newRow("día 32, mes 13") << "dia"
                                        << "32/13/2024" << antes;
        QTest::newRow("todo ceros") << "dia"
                                    << "00/00/0000" << antes;
        QTest::newRow("31 de febrero") << "dia"
                                       << "31/02/2025" << antes;
        QTest::newRow("31 de febrero, sin barras") << "dia"
                                                   << "31022025" << antes;
        QTest::newRow("29 de febrero de un año común") << "dia"
                                                       << "29/02/2023" << antes;
        QTest::newRow("29 de febrero de un bisiesto") << "dia"
                                                      << "29/02/2024" << QDate(2024, 2, 29);
    }
    void tecleo()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, tecleado);
        QWidget ventana;
        auto *capa = new QVBoxLayout(&ventana);
        CajaFecha *caja = selectorFecha(&ventana, "DTPicker1");
        auto *boton = new QPushButton(QStringLiteral("Por Productos"), &ventana);
        capa->addWidget(caja);
        capa->addWidget(boton);
        QDate leida;
        connect(boton, &QPushButton::clicked, this, [&] { leida = caja->date(); });
        caja->setDate(QDate(2024, 7, 20));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QApplication::setActiveWindow(&ventana);
        boton->setFocus();
        auto *texto = caja->findChild<QLineEdit *>();
        QCOMPARE(texto->text(), QStringLiteral("20/07/2024"));
        // the middle of the part's characters, where the owner clicks
        const auto clic = [&](int desde, int cuantos) {
            const QFontMetrics fm(texto->font());
            const int x = texto->contentsRect().left() + 2 + fm.horizontalAdvance(texto->text().left(desde))
                + fm.horizontalAdvance(texto->text().mid(desde, cuantos)) / 2;
            QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(x, texto->height() / 2));
        };
        if (entrada == u"dia")
            clic(0, 2);
        else if (entrada == u"mes")
            clic(3, 2);
        else if (entrada == u"anio")
            clic(6, 4);
        else if (entrada == u"tab")
            caja->setFocus(Qt::TabFocusReason);
        else {
            clic(0, 2);
            QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        }
        QVERIFY(caja->hasFocus());
        QTest::keyClicks(caja, tecleado);
        QTest::mouseClick(boton, Qt::LeftButton);
        QTEST(leida, "leida");
        QTEST(caja->date(), "leida");
        QCOMPARE(texto->text(), caja->date().toString(caja->displayFormat()));
    }
};

TQ_TEST_MAIN(PruebaCajaFecha)
#include "test_caja_fecha.moc"
