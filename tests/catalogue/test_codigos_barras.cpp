#include "catalogue/AllCodes.h"
#include "platform/impresion/impresora.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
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

// The page of a PDF as a label printer of `ppp` dots per inch prints it, one pixel a dot: its top three
// inches, where the label is.
QImage rasterizar(const QString &pdf, int ppp)
{
    QProcess p;
    const QString base = pdf + QStringLiteral("-r");
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(ppp), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
             QStringLiteral("-H"), QString::number(3 * ppp), pdf, base});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(base + QStringLiteral(".pgm"));
}

// The widths of the dark and light runs across row y, from the first dark pixel to the last.
QList<int> tramos(const QImage &imagen, int y)
{
    QList<int> r;
    int x = 0;
    while (x < imagen.width() && qGray(imagen.pixel(x, y)) >= 128)
        ++x;
    int fin = imagen.width() - 1;
    while (fin > x && qGray(imagen.pixel(fin, y)) >= 128)
        --fin;
    while (x <= fin) {
        const bool oscuro = qGray(imagen.pixel(x, y)) < 128;
        int n = 0;
        while (x <= fin && (qGray(imagen.pixel(x, y)) < 128) == oscuro) {
            ++n;
            ++x;
        }
        r.append(n);
    }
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
        QTest::addColumn<int>("elementos"); // -1: not checked; 0: nothing drawn
        QTest::newRow("39 vacío") << "39"
                                  << ""
                                  << "" << kAsterisco + "1" + kAsterisco << 19;
        QTest::newRow("39 ab-1 en mayúsculas")
            << "39"
            << "ab-1"
            << "AB-1"
            << kAsterisco + "1" + "211112112" + "1" + "112112112" + "1" + "121111212" + "1" + "211211112" + "1" + kAsterisco
            << 59;
        QTest::newRow("39 ñ: nada") << "39"
                                    << "ñ1"
                                    << "ñ1"
                                    << "" << 0;
        // a = 65, l = 76: (104 + 65 x 1 + 76 x 2) mod 103 = 12
        QTest::newRow("128 al") << "128"
                                << "al"
                                << "al" << kStartB + "121124" + "221114" + "112232" + kStop128 << 31;
        QTest::newRow("128 letra acentuada: nada") << "128"
                                                   << "é1"
                                                   << "é1"
                                                   << "" << 0;
        QTest::newRow("128 vacío: control 1") << "128"
                                              << ""
                                              << "" << kStartB + "222122" + kStop128 << 19;
        QTest::newRow("2/5 vacío") << "2/5"
                                   << ""
                                   << ""
                                   << "1111311" << 7;
        QTest::newRow("2/5 205 como 0205") << "2/5"
                                           << "205"
                                           << "0205"
                                           << "" << 27;
        QTest::newRow("2/5 12A4 nada") << "2/5"
                                       << "12A4"
                                       << "12A4"
                                       << "" << 0;
        QTest::newRow("2/5 22 dígitos") << "2/5" << QString(22, u'1') << QString(22, u'1') << "" << 4 + 11 * 10 + 3;
        // the text's own A is its start; the stop it lacks is added
        QTest::newRow("Codabar a1") << "Codabar"
                                    << "a1"
                                    << "A1"
                                    << "1122121"
                                       "1"
                                       "1111221"
                                       "1"
                                       "1122121"
                                    << 23;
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
        QTest::newRow("39 #") << "39"
                              << "AB#12"
                              << "#"
                              << "\"#\"";
        QTest::newRow("39 * y ñ") << "39"
                                  << "ni*ño*"
                                  << "*ñ"
                                  << "\"*\", \"ñ\"";
        QTest::newRow("128 Ñ") << "128"
                               << "PAÑAL-1"
                               << "Ñ"
                               << "\"Ñ\"";
        QTest::newRow("128 tabulador") << "128"
                                       << "A\tB"
                                       << "\t"
                                       << "\"\t\"";
        QTest::newRow("Codabar B dentro") << "Codabar"
                                          << "12B34"
                                          << "B"
                                          << "solo pueden ir al principio o al final";
        QTest::newRow("Codabar e") << "Codabar"
                                   << "12e4"
                                   << "e"
                                   << "\"e\"";
        QTest::newRow("2/5 letra") << "2/5"
                                   << "12A4"
                                   << "A"
                                   << "\"A\"";
        QTest::newRow("2/5 espacio") << "2/5"
                                     << "12 34 5"
                                     << " "
                                     << "el espacio";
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
        for (const auto &[simbologia, codigo] : {std::pair{"39", "ab-1 $/+%."},
                                                 {"128", " ~{a}|"},
                                                 {"2/5", "0123456789"},
                                                 {"Codabar", "b12-$:/.+c"},
                                                 {"Codabar", "a"}}) {
            QCOMPARE(NoAdmitidos(simbologia, codigo), QString());
            QCOMPARE(MotivoNoDibujable(simbologia, codigo), QString());
            QVERIFY(!ImagenCodigoBarras(simbologia, codigo, 2).isNull());
        }
    }

    // The module of a printed label: whole dots, from about 0.33 mm down to 0.25 mm to fit its box.
    void moduloEnPuntos_data()
    {
        QTest::addColumn<double>("ppp");
        QTest::addColumn<int>("modulos");
        QTest::addColumn<double>("pulgadas");
        QTest::addColumn<int>("puntos");
        QTest::newRow("203 corto") << 203.0 << 100 << 4.0 << 3;
        QTest::newRow("203 largo: el mínimo") << 203.0 << 400 << 4.0 << 2;
        QTest::newRow("203 no cabe") << 203.0 << 600 << 4.0 << 0;
        QTest::newRow("300 corto") << 300.0 << 100 << 4.0 << 4;
        QTest::newRow("300 largo") << 300.0 << 600 << 7.1 << 3;
        QTest::newRow("600") << 600.0 << 600 << 7.1 << 7;
        QTest::newRow("192") << 192.0 << 100 << 4.0 << 2;
    }
    void moduloEnPuntos()
    {
        QFETCH(double, ppp);
        QFETCH(int, modulos);
        QFETCH(double, pulgadas);
        QFETCH(int, puntos);
        QCOMPARE(ModuloEnPuntos(ppp, modulos, pulgadas), puntos);
    }

    // Every symbology printed as a label through the printer to a PDF, as label printers of 203, 300
    // and 600 dots per inch print it, reads back as the product's code: every bar and space is a whole
    // number of modules of whole dots. Code 39 and Codabar read lower case as upper case (products are
    // found by code without regard to case), Codabar's scanners send its start and stop, and an odd count
    // of 2/5 digits reads with a leading zero.
    void etiquetaImpresa_data()
    {
        QTest::addColumn<QString>("simbologia");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("leido");
        QTest::addColumn<int>("ppp");
        const QString largo39 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-. $/+%Q");
        const QString largo128 = QStringLiteral("Caja-12 de \"jugo\" {naranja}; 1/2 l, #7 ~ ok!");
        const QString largo25 = QStringLiteral("12345678901234567890123456789012345678901234");
        const QString largoCodabar = QStringLiteral("A0123456789-$:/.+0123456789-$:/.+0123456789B");
        const struct {
            const char *simbologia;
            QString codigo, leido;
        } casos[] = {
            {"39", "7", "CODE-39:7"},
            {"39", "AB-12", "CODE-39:AB-12"},
            {"39", "ab-1 $/+%.", "CODE-39:AB-1 $/+%."},
            {"39", largo39, "CODE-39:" + largo39},
            {"128", "hello", "CODE-128:hello"},
            {"128", "Hello128", "CODE-128:Hello128"},
            {"128", "a~b {x}!", "CODE-128:a~b {x}!"},
            {"128", largo128, "CODE-128:" + largo128},
            {"2/5", "60064", "I2/5:060064"},
            {"2/5", "7750123456789", "I2/5:07750123456789"},
            {"2/5", "12345678", "I2/5:12345678"},
            {"2/5", largo25, "I2/5:" + largo25},
            {"Codabar", "12345", "Codabar:A12345A"},
            {"Codabar", "123456", "Codabar:A123456A"},
            {"Codabar", "c-$:/.+d", "Codabar:C-$:/.+D"},
            {"Codabar", largoCodabar, "Codabar:" + largoCodabar},
        };
        for (const int ppp : {203, 300, 600})
            for (const auto &c : casos)
                QTest::addRow("%s %s a %d", c.simbologia, qPrintable(c.codigo), ppp)
                    << QString::fromLatin1(c.simbologia) << c.codigo << c.leido << ppp;
    }
    void etiquetaImpresa()
    {
        QFETCH(QString, simbologia);
        QFETCH(QString, codigo);
        QFETCH(QString, leido);
        QFETCH(int, ppp);
        QCOMPARE(codigo.size() <= 44, true);
        QTemporaryDir salida;
        qputenv("TARVQUEN_CARPETA_SALIDA", QFile::encodeName(salida.path()));
        qputenv("TARVQUEN_RESOLUCION_ARCHIVO", QByteArray::number(ppp));
        impresion::Impresora impresora(QStringLiteral("PDF"));
        QCOMPARE(impresora.resolucion(), double(ppp));
        QCOMPARE(ImprimirEtiqueta(impresora, simbologia, codigo), QString());
        const QImage pagina = rasterizar(impresora.archivoPdf(), ppp);
        QVERIFY2(!pagina.isNull(), "pdftoppm (poppler-utils) no rasterizó el PDF");
        QCOMPARE(leer(pagina), QStringList{leido});

        // across the middle of the bars, every bar and space is 1 to 4 modules of whole dots
        const int modulos = [] {
            int n = 0;
            for (const QChar c : PatronBarras)
                n += c.digitValue();
            return n;
        }();
        const int modulo = ModuloEnPuntos(ppp, modulos, (impresora.anchoPagina() - 2000) / 1440);
        QVERIFY(modulo >= 2);
        const QList<int> medidos = tramos(pagina, int((500 + 750) * ppp / 1440));
        QCOMPARE(medidos.size(), PatronBarras.size());
        for (int i = 0; i < medidos.size(); ++i)
            QVERIFY2(medidos[i] == PatronBarras[i].digitValue() * modulo,
                     qPrintable(QStringLiteral("elemento %1: %2 puntos, no %3 x %4")
                                    .arg(i)
                                    .arg(medidos[i])
                                    .arg(PatronBarras[i])
                                    .arg(modulo)));
        qunsetenv("TARVQUEN_RESOLUCION_ARCHIVO");
        qunsetenv("TARVQUEN_CARPETA_SALIDA");
    }

    // A code a symbology cannot hold, or too long for the page, prints nothing and says why.
    void etiquetaRechazada()
    {
        QTemporaryDir salida;
        qputenv("TARVQUEN_CARPETA_SALIDA", QFile::encodeName(salida.path()));
        {
            impresion::Impresora impresora(QStringLiteral("PDF"));
            QVERIFY(ImprimirEtiqueta(impresora, QStringLiteral("128"), QStringLiteral("PAÑAL-1")).contains(u"\"Ñ\""));
            // at 72 dots per inch a 44-character Code 39 needs more than the letter page holds
            qputenv("TARVQUEN_RESOLUCION_ARCHIVO", "72");
            impresion::Impresora grande(QStringLiteral("PDF"));
            QVERIFY(ImprimirEtiqueta(grande, QStringLiteral("39"), QString(44, u'W')).contains(u"no cabe"));
            qunsetenv("TARVQUEN_RESOLUCION_ARCHIVO");
        }
        QVERIFY(QDir(salida.path()).isEmpty());
        qunsetenv("TARVQUEN_CARPETA_SALIDA");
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
