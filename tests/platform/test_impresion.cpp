/*
 * Prints through a printer named "PDF" and checks both what it placed on the page and what it left
 * on disk. The printing tests build a printer, send it text, compare the recorded pieces or lines,
 * and in several cases end the document and read its text copy back. Cleaning text, converting it
 * to code page 1252 and wrapping ticket lines are also checked without a printer. The tests share
 * one temporary folder, which an environment variable names before the first of them runs and
 * which is emptied before every test and data row, so that files can be counted from zero.
 */
#include "platform/impresion/impresora.h"
#include "platform/impresion/renglones.h"
#include "platform/impresion/texto_impresora.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace impresion;

namespace {

// A file that cannot be opened gives an empty string, so a missing copy shows up as a failed
// comparison with the expected text. The file is opened without text mode, so line ends are
// compared as they were written.
QString leerTexto(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

}

class TestImpresion : public QObject
{
    Q_OBJECT

    QTemporaryDir salida;

    // Files of both kinds count here, the PDF and its text copy, so one finished job adds two
    // names.
    QStringList archivosSalida() const { return QDir(salida.path()).entryList(QDir::Files, QDir::Name); }

private Q_SLOTS:
    // Qt Test runs this once before the other slots, and a failure here stops them from running.
    // The variable has to be set before a printer writes anything.
    void initTestCase()
    {
        QVERIFY(salida.isValid());
        // Environment values are bytes, so the path goes through the file system's own encoding.
        qputenv("TARVQUEN_CARPETA_SALIDA", QFile::encodeName(salida.path()));
    }

    // Qt Test calls this before every data row too, not just every function; without it the counts
    // of 0, 2 and 4 files would include what earlier rows left.
    void init()
    {
        for (const QString &f : archivosSalida())
            QFile::remove(QDir(salida.path()).filePath(f));
    }

    // The rule behind the rows: a run of line breaks and tabs becomes one blank, other control
    // characters vanish, and printable text stays.
    void textoImprimible_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("direccion en dos lineas")
            << QStringLiteral("Av. Bolívar\r\nPiso 3") << QStringLiteral("Av. Bolívar Piso 3");
        QTest::newRow("salto solo") << QStringLiteral("a\nb") << QStringLiteral("a b");
        // Five characters in a row, CR LF CR LF and a tab, give a single blank.
        QTest::newRow("lineas vacias seguidas") << QStringLiteral("a\r\n\r\n\tb") << QStringLiteral("a b");
        QTest::newRow("tabulador") << QStringLiteral("a\tb") << QStringLiteral("a b");
        // The escape character goes but the "[0m" after it stays, since those three are ordinary
        // printable characters.
        QTest::newRow("controles sueltos") << QStringLiteral("a\x01\x1b[0mb\x7f") << QStringLiteral("a[0mb");
        // A QString carries its length, so the "c" after the null must survive; code that stopped
        // at the null would give "ab".
        QTest::newRow("nulo") << QString(QStringLiteral("ab") + QChar(0) + QStringLiteral("c")) << QStringLiteral("abc");
        // 0x85 counts as a line break and gives the first blank; 0x9B followed by U+2028 gives one
        // blank, not two.
        QTest::newRow("C1 y separador de linea") << QString(QStringLiteral("a") + QChar(0x85) + QStringLiteral("b") + QChar(0x9b)
                                                            + QChar(0x2028) + QStringLiteral("c"))
                                                 << QStringLiteral("a b c");
        QTest::newRow("acentos y euro") << QStringLiteral("Ñandú 5€") << QStringLiteral("Ñandú 5€");
    }

    void textoImprimible()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        // The namespace is needed: inside the class the bare name finds this test slot, which
        // takes no arguments.
        QCOMPARE(impresion::textoImprimible(texto), esperado);
    }

    // The two conversions must agree: the text says what will be readable, the bytes are its code
    // page 1252 form, and a character outside the page is one question mark in both.
    void repertorio1252_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("latino") << QStringLiteral("José") << QStringLiteral("José") << QByteArray("Jos\xe9");
        QTest::newRow("euro y comillas") << QStringLiteral("€“x”") << QStringLiteral("€“x”") << QByteArray("\x80\x93x\x94");
        QTest::newRow("fuera de la pagina") << QStringLiteral("a✓b") << QStringLiteral("a?b") << QByteArray("a?b");
        // This character takes two UTF-16 units yet must give one question mark, not two. The
        // literal is split before "b" because b is a hex digit and would otherwise be read as part
        // of the \x80 escape.
        QTest::newRow("fuera del plano basico") << QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                                     "b")
                                                << QStringLiteral("a?b") << QByteArray("a?b");
    }

    void repertorio1252()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QFETCH(QByteArray, bytes);
        QCOMPARE(enRepertorio1252(texto), esperado);
        QCOMPARE(aCodigo1252(texto), bytes);
    }

    void imprimirLineas_data()
    {
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("lineas");
        // Empty text and a single blank differ: the first starts no document at all, the second
        // prints one line.
        QTest::newRow("texto vacio no imprime") << QStringList{QString()} << QStringList{};
        QTest::newRow("un blanco es una linea vacia") << QStringList{QStringLiteral(" ")} << QStringList{QStringLiteral(" ")};
        QTest::newRow("CR LF separa") << QStringList{QStringLiteral("A\r\nB\r\nC")} << QStringList{"A", "B", "C"};
        // CR LF separates rather than ends lines, so "A\r\n" splits into "A" and an empty piece,
        // which still takes a line.
        QTest::newRow("CR LF al final deja una linea vacia") << QStringList{QStringLiteral("A\r\n")} << QStringList{"A", ""};
        // A lone CR or LF is cleaned to a blank within the line, as in textoImprimible.
        QTest::newRow("CR o LF solos no separan") << QStringList{QStringLiteral("A\nB\rC")} << QStringList{"A B C"};
        QTest::newRow("llamadas seguidas, lineas seguidas")
            << QStringList{QStringLiteral("        FACTURA"), QStringLiteral(" "), QStringLiteral("Cliente  : José\r\nPérez")}
            << QStringList{"        FACTURA", " ", "Cliente  : José", "Pérez"};
    }

    // The ticket's lines go out one under the other, each starting at the column given; the text copy
    // in the output folder holds exactly them, in UTF-8.
    void imprimirLineas()
    {
        QFETCH(QStringList, textos);
        QFETCH(QStringList, lineas);
        Impresora impresora(QStringLiteral("PDF"));
        QVERIFY(impresora.imprimeEnArchivo());
        impresora.fijarFuente(QStringLiteral("Times New Roman"));
        impresora.fijarTamanoFuente(10);
        for (const QString &t : textos)
            ImprimirLineas(impresora, t, 10, 10, 0);
        QCOMPARE(impresora.lineas(), lineas);
        const QList<Trazo> trazos = impresora.trazos();
        for (qsizetype i = 0; i < trazos.size(); ++i) {
            // x 0 lies 10 twips left of the page's left edge; each piece on the next line.
            QCOMPARE(trazos[i].x, -10.0);
            // Lines follow without extra spacing: the third piece, i = 2, stands exactly two text
            // heights down.
            QCOMPARE(trazos[i].y, i * impresora.altoTexto());
        }
        impresora.terminarDocumento();
        // Ending a job in which nothing was printed must create neither file.
        if (lineas.isEmpty()) {
            QVERIFY(archivosSalida().isEmpty());
            return;
        }
        QVERIFY(QFile::exists(impresora.archivoPdf()));
        QFile pdf(impresora.archivoPdf());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // The copy ends every line with a newline, the last included, so the lines "A" and "" are
        // stored as "A\n\n".
        QCOMPARE(leerTexto(impresora.archivoTexto()), lineas.join(u'\n') + u'\n');
        QCOMPARE(archivosSalida().size(), 2);
    }

    void columnas_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("izquierda");
        QTest::newRow("columna 0") << 0 << 10;
        // Expected x is 500 - 10 = 490, since pieces are recorded from the page's edge and not
        // from the origin.
        QTest::newRow("columna 500") << 500 << 10;
        QTest::newRow("columna 2, origen 0") << 2 << 0;
        QTest::newRow("centrado") << 1 << 10;
        QTest::newRow("centrado, origen 0") << 1 << 0;
    }

    // Column 1 centres each piece by its own width on the page's width; any other column is the x
    // coordinate, measured from the origin given.
    void columnas()
    {
        QFETCH(int, columna);
        QFETCH(int, izquierda);
        Impresora impresora(QStringLiteral("PDF"));
        ImprimirLineas(impresora, QStringLiteral("TARV\r\nUna línea bastante más larga"), izquierda, 10, qint16(columna));
        const QList<Trazo> trazos = impresora.trazos();
        QCOMPARE(trazos.size(), 2);
        for (const Trazo &t : trazos) {
            if (columna == 1) {
                // The middle of the piece is compared, not its start. On letter paper, 12240 twips
                // wide, with origin 10 it must lie at 12240 / 2 - 10 = 6110.
                const double centro = t.x + impresora.anchoTexto(t.texto) / 2;
                QVERIFY2(qAbs(centro - (std::trunc(impresora.anchoPagina()) / 2 - izquierda)) < 0.01,
                         qPrintable(QString::number(centro)));
            } else {
                QCOMPARE(t.x, double(columna - izquierda));
            }
        }
        // The shorter piece has to start further right; centring both lines as one block would
        // give them the same x.
        if (columna == 1)
            QVERIFY(trazos[0].x > trazos[1].x);
    }

    // Items printed at columns stand at those columns in the text copy, counted from the page's left as
    // on the paper: two lines at columns 2 and 16 line up, also when a blank at the margin was printed
    // on the second before them (what closes a list of modes), and under a heading at the margin.
    void copiaEnColumnas()
    {
        Impresora impresora(QStringLiteral("PDF"));
        impresora.fijarFuente(QStringLiteral("MS Sans Serif"));
        ImprimirLineas(impresora, QStringLiteral("FORMAS DE PAGO"), 10, 10, 0);
        // Columns count from 1, so column 2 leaves one blank before the text in the copy.
        impresora.imprimirEnColumna(2, QStringLiteral("Efectivo "));
        impresora.imprimirEnColumna(16, QStringLiteral("500,00"));
        // The pen is already past column 2 after the amount, so this item starts a new line, while
        // column 16 was still ahead of "Efectivo " and stayed on its line.
        impresora.imprimirEnColumna(2, QStringLiteral("Divisa "));
        impresora.imprimirEnColumna(16, QStringLiteral("$20,00"));
        ImprimirLineas(impresora, QStringLiteral(" "), 10, 10, 0);
        impresora.terminarDocumento();
        // Skipping empty parts drops what follows the last newline. A row holding just a blank is
        // not empty and would make a fourth entry, so the closing blank must not add a row to the
        // copy.
        const QStringList lineas = leerTexto(impresora.archivoTexto()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lineas,
                 (QStringList{QStringLiteral("FORMAS DE PAGO"), QStringLiteral(" Efectivo      500,00"),
                              QStringLiteral(" Divisa        $20,00")}));
    }

    // A long ticket goes on to a second page instead of running off the paper.
    void paginaNueva()
    {
        Impresora impresora(QStringLiteral("PDF"));
        // Rounded down, as a line that fits just in part belongs to the next page: a height of 100
        // with lines of 30 gives 3.
        const int porPagina = int(impresora.altoPagina() / impresora.altoTexto());
        for (int i = 0; i < porPagina + 3; ++i)
            ImprimirLineas(impresora, QStringLiteral("línea %1").arg(i), 10, 10, 0);
        const QList<Trazo> trazos = impresora.trazos();
        // Pages count from 1 and pieces from 0, so index porPagina - 1 is the last line of page 1
        // and porPagina the first of page 2.
        QCOMPARE(trazos[porPagina - 1].pagina, 1);
        QCOMPARE(trazos[porPagina].pagina, 2);
        QCOMPARE(trazos[porPagina].y, 0.0);
        impresora.terminarDocumento();
        // The page break leaves no line of its own in the copy.
        QCOMPARE(leerTexto(impresora.archivoTexto()).count(u'\n'), porPagina + 3);
    }

    // Two jobs on one printer are two documents; a job never ended leaves nothing behind.
    void trabajos()
    {
        {
            Impresora impresora(QStringLiteral("PDF"));
            ImprimirLineas(impresora, QStringLiteral("uno"), 10, 10, 0);
            impresora.terminarDocumento();
            // Kept now because the printer reports the newest job's file once another one has
            // ended.
            const QString primero = impresora.archivoTexto();
            ImprimirLineas(impresora, QStringLiteral("dos"), 10, 10, 0);
            QCOMPARE(impresora.trazos().first().y, 0.0);
            impresora.terminarDocumento();
            // With a repeated name the second job would overwrite the first.
            QVERIFY(impresora.archivoTexto() != primero);
            QCOMPARE(leerTexto(primero), QStringLiteral("uno\n"));
            QCOMPARE(leerTexto(impresora.archivoTexto()), QStringLiteral("dos\n"));
        }
        QCOMPARE(archivosSalida().size(), 4);
        {
            // The inner block destroys the printer before the files are counted, still the four of
            // the two finished jobs.
            Impresora abandonada(QStringLiteral("PDF"));
            ImprimirLineas(abandonada, QStringLiteral("a medias"), 10, 10, 0);
        }
        QCOMPARE(archivosSalida().size(), 4);
    }

    void fuenteYOrigen()
    {
        Impresora impresora(QStringLiteral("PDF"));
        QCOMPARE(impresora.nombreDispositivo(), QStringLiteral("PDF"));
        impresora.fijarFuente(QStringLiteral("Times New Roman"));
        impresora.fijarTamanoFuente(12);
        QCOMPARE(impresora.fuente(), QStringLiteral("Times New Roman"));
        QCOMPARE(impresora.tamanoFuente(), 12.0);
        const double alto12 = impresora.altoTexto();
        impresora.fijarTamanoFuente(6);
        QVERIFY(impresora.altoTexto() < alto12);
        // Letter paper: 8.5 inches.
        QCOMPARE(impresora.anchoPagina(), 8.5 * kTwipsPorPulgada);
        // A new origin leaves the pen where it is on the page.
        impresora.fijarX(100);
        impresora.fijarOrigen(40, 0);
        // A coordinate is the place on the page plus the origin: the pen stays at 100, which now
        // reads 100 + 40.
        QCOMPARE(impresora.x(), 140.0);
    }

    // A ticket line within its width: the quantity and the amount whole, the name wrapped at its blanks
    // in the room between them, a word wider than that room cut where it fills it.
    void renglones_data()
    {
        // Widths and columns are in characters, and text columns count from 0: with columnaTexto 6
        // the name has six characters before it.
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("derecha");
        QTest::addColumn<QString>("izquierda");
        QTest::addColumn<int>("columnaTexto");
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("cabe") << 30 << "JUGO"
                              << "Bs.20,00"
                              << "1" << 6 << QStringList{" 1    JUGO            Bs.20,00"};
        // The amount takes 11 of 30 characters and starts at 19, leaving 12 for the name after one
        // blank. "PIZZA FAMILIAR" needs 14, so it wraps. Later lines keep that room of 12 although
        // no amount stands beside them: "JAMON Y QUESO" needs 13 and wraps too.
        QTest::newRow("nombre largo") << 30 << "PIZZA FAMILIAR DE JAMON Y QUESO"
                                      << "Bs.1.234,50"
                                      << "12,5" << 6
                                      << QStringList{" 12,5 PIZZA        Bs.1.234,50", "      FAMILIAR DE", "      JAMON Y",
                                                     "      QUESO"};
        // The quantity ends at 8, beyond text column 6, so the name moves to 9, one blank after
        // it.
        QTest::newRow("cantidad larga") << 30 << "AGUA"
                                        << "Bs.5,00"
                                        << "1000,25" << 6 << QStringList{" 1000,25 AGUA          Bs.5,00"};
        // An exact fit: 1 + 20 for the label, one blank and 9 for the amount make 31.
        QTest::newRow("etiqueta mas ancha que su columna") << 31 << "NOTAS DE CREDITO (1)"
                                                           << "Bs.-74,80"
                                                           << "" << 1 << QStringList{" NOTAS DE CREDITO (1) Bs.-74,80"};
        QTest::newRow("etiqueta que no cabe") << 24 << "NOTAS DE CREDITO (12)"
                                              << "Bs.-1.074,80"
                                              << "" << 1 << QStringList{" NOTAS DE   Bs.-1.074,80", " CREDITO", " (12)"};
        // Beside the amount there is room for 4 characters and "TOTAL:" has 6. As it fits the full
        // width of 16, it is kept whole and the amount goes to the next line, flush right.
        QTest::newRow("palabra que solo cabe sin el monto") << 16 << "TOTAL:"
                                                            << "Bs.1.234,50"
                                                            << "" << 0 << QStringList{"TOTAL:", "     Bs.1.234,50"};
        QTest::newRow("palabra sin blancos") << 20 << "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             << ""
                                             << "" << 0 << QStringList{"ABCDEFGHIJKLMNOPQRST", "UVWXYZ"};
        // The quantity ends at 9 and the amount would have to start at 1, so they take a line
        // each.
        QTest::newRow("sin sitio para el monto") << 12 << ""
                                                 << "Bs.1.234,50"
                                                 << "100000,5" << 6 << QStringList{" 100000,5", " Bs.1.234,50"};
        // Blanks in front are indentation and are kept; they are not places to wrap.
        QTest::newRow("blancos delante") << 30 << "        FACTURA"
                                         << ""
                                         << "" << 0 << QStringList{"        FACTURA"};
        QTest::newRow("linea en blanco") << 30 << " "
                                         << ""
                                         << "" << 0 << QStringList{" "};
    }
    void renglones()
    {
        QFETCH(int, ancho);
        QFETCH(QString, texto);
        QFETCH(QString, derecha);
        QFETCH(QString, izquierda);
        QFETCH(int, columnaTexto);
        QFETCH(QStringList, lineas);
        // The fourth value is the column of the left-hand text: 1 when there is a quantity, 0 when
        // there is none.
        const Renglon r{texto, derecha, izquierda, izquierda.isEmpty() ? 0 : 1, columnaTexto};
        QCOMPARE(TextoRenglones({r}, ancho), lineas);
    }

    // On paper the same lines end within the printed rule, and within the paper when the rule is wider
    // than it: a wide name in a wide font wraps sooner there, and the text copy says what was printed.
    void renglonesImpresos_data()
    {
        QTest::addColumn<double>("puntos");
        QTest::newRow("10 puntos") << 10.0;
        QTest::newRow("regla mas ancha que el papel") << 60.0;
    }
    void renglonesImpresos()
    {
        QFETCH(double, puntos);
        constexpr int ancho = 61;
        const QString nombre = QStringLiteral("WWWWWW MMMMMMMM PIZZA FAMILIAR CON JAMON QUESO Y EXTRA DE WWWWWWWW");
        const QString monto = QStringLiteral("Bs.1.234.567,89");
        Impresora impresora(QStringLiteral("PDF"));
        impresora.fijarFuente(QStringLiteral("MS Sans Serif"));
        impresora.fijarTamanoFuente(puntos);
        impresora.fijarOrigen(10, 10);
        ImprimirRenglones(impresora,
                          {Renglon::regla(), Renglon{nombre, monto, QStringLiteral("1000,5"), 1, 6},
                           Renglon::monto(QStringLiteral("TOTAL: "), monto), Renglon::regla()},
                          ancho);
        // Measured from x 0 and not from the page's edge: with the origin at 10 the paper's right
        // edge lies at its width plus 10. The narrower of rule and paper is the limit.
        const double fin = std::min(impresora.anchoTexto(QString(ancho, u'-')), impresora.anchoPagina() + 10);
        QStringList palabras;
        for (const Trazo &t : impresora.trazos()) {
            QVERIFY2(t.x + impresora.anchoTexto(t.texto) <= impresora.anchoPagina() + 0.5, qPrintable(t.texto));
            // The piece's x counts from the page's edge, so the origin's 10 is added back before
            // comparing with the limit. Half a twip allows for rounding.
            QVERIFY2(t.x + 10 + impresora.anchoTexto(t.texto) <= fin + 0.5, qPrintable(t.texto));
            // Leaves out the amounts, the quantity, the rules and the total's label, so that what
            // remains is the name's pieces in printed order.
            if (t.texto != monto && t.texto != QStringLiteral("1000,5") && !t.texto.startsWith(u'-')
                && !t.texto.startsWith(QStringLiteral("TOTAL:")))
                palabras << t.texto.split(u' ');
        }
        // no character lost; at 10 points no word cut either (at 60 the widest are wider than the room)
        QCOMPARE(palabras.join(QString()).remove(u' '), QString(nombre).remove(u' '));
        // Joined with single blanks the pieces must rebuild the name, so none was cut inside a
        // word or printed with a blank left at its end.
        if (puntos == 10)
            QCOMPARE(palabras.join(u' '), nombre);
        const QStringList copia = impresora.lineas();
        impresora.terminarDocumento();
        // Two rules, the item and the total make four lines when nothing wraps, so more than four
        // shows that the name did.
        QVERIFY(copia.size() > 4);
        for (const QString &l : copia)
            QVERIFY2(l.size() <= ancho, qPrintable(l));
        QCOMPARE(copia.filter(monto).size(), 2); // the amount whole, twice
        if (puntos == 10) {
            QVERIFY(copia[1].startsWith(QStringLiteral(" 1000,5 ")) && copia[1].endsWith(monto));
            QVERIFY(copia[copia.size() - 2].startsWith(QStringLiteral("TOTAL: ")) && copia[copia.size() - 2].endsWith(monto));
        }
        // the picture of the page, to look at
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                           QStringLiteral("-H"), QStringLiteral("500"), impresora.archivoPdf(), impresora.archivoPdf()});
    }
};

// Measuring text needs a GUI application object, which this macro creates before running the
// tests.
QTEST_MAIN(TestImpresion)
#include "test_impresion.moc"
