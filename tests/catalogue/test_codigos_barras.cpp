#include "catalogue/AllCodes.h"

#include <QImage>
#include <QtTest>
#include <zbar.h>

namespace {
struct Barra {
    double x, y, ancho, alto;
};
// Records what a drawing puts on its surface.
class Grabadora : public SuperficieBarras
{
public:
    QList<Barra> barras;
    QList<std::tuple<double, double, double, QString>> textos;
    void barra(double x, double y, double ancho, double alto) override { barras.append({x, y, ancho, alto}); }
    void texto(double x, double y, double tamano, const QString &t) override { textos.append({x, y, tamano, t}); }
};

int modulos(const QString &patron)
{
    int n = 0;
    for (const QChar c : patron)
        n += c.digitValue();
    return n;
}

// What a decoder reads in a picture: "TYPE:text" of each symbol found.
QStringList leer(const QImage &imagen)
{
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    QByteArray datos;
    for (int y = 0; y < gris.height(); ++y)
        datos.append(reinterpret_cast<const char *>(gris.constScanLine(y)), gris.width());
    zbar::ImageScanner lector;
    lector.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (const zbar::zbar_symbol_type_t s : {zbar::ZBAR_CODE39, zbar::ZBAR_CODE128, zbar::ZBAR_I25, zbar::ZBAR_CODABAR}) {
        lector.set_config(s, zbar::ZBAR_CFG_ENABLE, 1);
        // shops set their scanners to the lengths of their own codes; the decoder's defaults refuse
        // short Interleaved 2 of 5 and Codabar symbols
        lector.set_config(s, zbar::ZBAR_CFG_MIN_LEN, 1);
    }
    zbar::Image z(unsigned(gris.width()), unsigned(gris.height()), "Y800", datos.constData(), unsigned(datos.size()));
    lector.scan(z);
    QStringList r;
    for (auto s = z.symbol_begin(); s != z.symbol_end(); ++s)
        r << QString::fromStdString(s->get_type_name()) + u':' + QString::fromStdString(s->get_data());
    z.set_data(nullptr, 0);
    return r;
}

// Code 39 start/stop, Code 128 start B and stop, as the standards draw them.
const QString kAsterisco = QStringLiteral("121121211");
const QString kStartB = QStringLiteral("211214");
const QString kStop128 = QStringLiteral("2331112");
}

class PruebaCodigosBarras : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void patrones_data()
    {
        QTest::addColumn<QString>("simbologia");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("preparado");
        QTest::addColumn<QString>("patron"); // the whole width string, or "" for any
        QTest::addColumn<int>("elementos");  // -1: not checked; 0: nothing drawn
        QTest::newRow("39 vacío") << "39" << "" << "" << kAsterisco + "1" + kAsterisco << 19;
        QTest::newRow("39 ab-1 en mayúsculas") << "39" << "ab-1" << "AB-1"
                                               << kAsterisco + "1" + "211112112" + "1" + "112112112" + "1"
                                                      + "121111212" + "1" + "211211112" + "1" + kAsterisco
                                               << 59;
        QTest::newRow("39 ñ: nada") << "39" << "ñ1" << "ñ1" << "" << 0;
        // a = 65, l = 76: (104 + 65 x 1 + 76 x 2) mod 103 = 12
        QTest::newRow("128 al") << "128" << "al" << "al" << kStartB + "121124" + "221114" + "112232" + kStop128 << 31;
        QTest::newRow("128 letra acentuada: nada") << "128" << "é1" << "é1" << "" << 0;
        QTest::newRow("128 vacío: control 1") << "128" << "" << "" << kStartB + "222122" + kStop128 << 19;
        QTest::newRow("2/5 vacío") << "2/5" << "" << "" << "1111311" << 7;
        QTest::newRow("2/5 205 como 0205") << "2/5" << "205" << "0205" << "" << 27;
        QTest::newRow("2/5 12A4 nada") << "2/5" << "12A4" << "12A4" << "" << 0;
        QTest::newRow("2/5 22 dígitos") << "2/5" << QString(22, u'1') << QString(22, u'1') << "" << 4 + 11 * 10 + 3;
        // the text's own A is its start; the stop it lacks is added
        QTest::newRow("Codabar a1") << "Codabar" << "a1" << "A1" << "1122121" "1" "1111221" "1" "1122121" << 23;
    }

    void patrones()
    {
        QFETCH(QString, simbologia);
        QFETCH(QString, texto);
        QFETCH(QString, preparado);
        QFETCH(QString, patron);
        QFETCH(int, elementos);
        Grabadora g;
        PintarCodigoBarras(simbologia, texto, g, 2, 60, 20, 20);
        QCOMPARE(texto, preparado);
        if (elementos == 0) {
            QVERIFY(g.barras.isEmpty());
            QVERIFY(g.textos.isEmpty());
            return;
        }
        if (!patron.isEmpty())
            QCOMPARE(PatronBarras, patron);
        QCOMPARE(PatronBarras.size(), elementos);
        QCOMPARE(g.barras.size(), (elementos + 1) / 2);
        QCOMPARE(std::get<3>(g.textos.value(0)), preparado);
    }

    // A code with characters its symbology cannot hold is refused, naming them, and nothing is drawn:
    // a label without them would carry another code.
    void rechazados_data()
    {
        QTest::addColumn<QString>("simbologia");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("fuera");
        QTest::addColumn<QString>("nombrados");
        QTest::newRow("39 #") << "39" << "AB#12" << "#" << "\"#\"";
        QTest::newRow("39 * y ñ") << "39" << "ni*ño*" << "*ñ" << "\"*\", \"ñ\"";
        QTest::newRow("128 Ñ") << "128" << "PAÑAL-1" << "Ñ" << "\"Ñ\"";
        QTest::newRow("128 tabulador") << "128" << "A\tB" << "\t" << "\"\t\"";
        QTest::newRow("Codabar B dentro") << "Codabar" << "12B34" << "B" << "solo pueden ir al principio o al final";
        QTest::newRow("Codabar e") << "Codabar" << "12e4" << "e" << "\"e\"";
        QTest::newRow("2/5 letra") << "2/5" << "12A4" << "A" << "\"A\"";
        QTest::newRow("2/5 espacio") << "2/5" << "12 34 5" << " " << "el espacio";
    }
    void rechazados()
    {
        QFETCH(QString, simbologia);
        QFETCH(QString, codigo);
        QFETCH(QString, fuera);
        QFETCH(QString, nombrados);
        QCOMPARE(NoAdmitidos(simbologia, codigo), fuera);
        const QString motivo = MotivoNoDibujable(simbologia, codigo);
        QVERIFY2(motivo.contains(nombrados) && motivo.contains(codigo), qPrintable(motivo));
        QVERIFY(ImagenCodigoBarras(simbologia, codigo, 2).isNull());
        Grabadora g;
        PintarCodigoBarras(simbologia, codigo, g, 2, 60, 20, 20);
        QVERIFY(g.barras.isEmpty() && g.textos.isEmpty());
    }

    // What each symbology holds is drawn: lower case where it reads as upper case, Codabar's own start
    // and stop letters at the ends, the blank and punctuation in Code 128.
    void admitidos()
    {
        for (const auto &[simbologia, codigo] : {std::pair{"39", "ab-1 $/+%."}, {"128", " ~{a}|"}, {"2/5", "0123456789"},
                                                 {"Codabar", "b12-$:/.+c"}, {"Codabar", "a"}}) {
            QCOMPARE(NoAdmitidos(simbologia, codigo), QString());
            QCOMPARE(MotivoNoDibujable(simbologia, codigo), QString());
            QVERIFY(!ImagenCodigoBarras(simbologia, codigo, 2).isNull());
        }
    }

    void interleaved2de5()
    {
        // 20: "2" wide-first bars NWNNW, "0" spaces NNWWN
        CodificarI2de5(QStringLiteral("20"));
        QCOMPARE(PatronBarras, QStringLiteral("1111") + "1131131331" + "311");
    }

    // Every Code 128 symbol is 11 modules wide (the stop 13): a mistyped table entry would show.
    void anchoCode128()
    {
        for (QChar c = u' '; c <= u'~'; c = QChar(c.unicode() + 1)) {
            CodificarCode128(QString(c));
            QCOMPARE(modulos(PatronBarras), 11 * 3 + 13);
        }
    }

    // The printed barcode: first bar at 1000, 500 twips, bars and spaces 15 x the digit wide, bars 1500
    // high, the text at 1000, 2100 in size 16.
    void geometriaImpresa()
    {
        Grabadora g;
        QString codigo = QStringLiteral("1");
        PintarCodigoBarras(QStringLiteral("39"), codigo, g, 15, 1500, 1000, 500);
        QCOMPARE(g.barras.first().x, 1000.0);
        QCOMPARE(g.barras.first().y, 500.0);
        QCOMPARE(g.barras.first().ancho, 15.0); // "*" starts with a narrow bar
        QCOMPARE(g.barras.first().alto, 1500.0);
        // "*" = 1 2 1 1 2 1 2 1 1: second bar after bar 15 and wide space 30
        QCOMPARE(g.barras.at(1).x, 1000.0 + 15 + 30);
        QCOMPARE(g.barras.at(1).ancho, 15.0);
        QCOMPARE(g.barras.at(2).ancho, 30.0);
        QCOMPARE(g.textos.size(), 1);
        QCOMPARE(std::get<0>(g.textos.first()), 1000.0);
        QCOMPARE(std::get<1>(g.textos.first()), 2100.0);
        QCOMPARE(std::get<2>(g.textos.first()), 16.0);
    }

    // Every symbology, drawn at the module widths the product window uses (2 pixels for the preview and
    // its saved picture, 15 for the printed page's twips), reads back as the text it was drawn from.
    void seLee_data()
    {
        QTest::addColumn<QString>("simbologia");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("leido");
        QTest::addColumn<int>("modulo");
        const struct {
            const char *simbologia, *texto, *leido;
        } casos[] = {
            {"39", "ABC-123", "CODE-39:ABC-123"},
            {"39", "hello 2", "CODE-39:HELLO 2"},
            {"39", "1234", "CODE-39:1234"},
            {"39", "7", "CODE-39:7"},
            {"128", "hello", "CODE-128:hello"},
            {"128", "Hello128", "CODE-128:Hello128"},
            {"128", "ABC", "CODE-128:ABC"},
            {"128", "7750123456789", "CODE-128:7750123456789"},
            {"128", "a~b {x}", "CODE-128:a~b {x}"},
            {"2/5", "205", "I2/5:0205"},
            {"2/5", "12345678", "I2/5:12345678"},
            {"2/5", "7750123456789", "I2/5:07750123456789"},
            {"2/5", "60064", "I2/5:060064"},
            {"Codabar", "A40156B", "Codabar:A40156B"},
            {"Codabar", "123456", "Codabar:A123456A"},
            {"Codabar", "12345", "Codabar:A12345A"},
            {"Codabar", "c-$:/.+d", "Codabar:C-$:/.+D"},
            {"Codabar", "a12", "Codabar:A12A"},
        };
        for (const int modulo : {2, 15})
            for (const auto &c : casos)
                QTest::addRow("%s %s a %d", c.simbologia, c.texto, modulo)
                    << QString::fromLatin1(c.simbologia) << QString::fromLatin1(c.texto) << QString::fromLatin1(c.leido)
                    << modulo;
    }
    void seLee()
    {
        QFETCH(QString, simbologia);
        QFETCH(QString, texto);
        QFETCH(QString, leido);
        QFETCH(int, modulo);
        const QImage imagen = ImagenCodigoBarras(simbologia, texto, modulo);
        QVERIFY(!imagen.isNull());
        QCOMPARE(leer(imagen), QStringList{leido});
    }
};

QTEST_MAIN(PruebaCodigosBarras)
#include "test_codigos_barras.moc"
