#include "core/reportes/informes_documentos.h"
#include "platform/informes/composicion_informe.h"
#include "platform/informes/definicion_informe.h"
#include "platform/informes/paginas_informe.h"
#include "platform/informes/visor_informe.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QLocale>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QtTest>

using namespace informes;

namespace {

// How long a test waits for the viewer to lay out the rest of a report in the background: about a second
// in the plain build, over half a minute under AddressSanitizer on a machine busy compiling. Only a hang
// should reach it.
constexpr int kEsperaDelEntero = 180000;

Fila fila(const QString &factura, const QString &descripcion, double cantidad, double precio, double iva, double ivaFinal,
          double total, const QString &nombre = QStringLiteral("José Pérez"))
{
    return {{"nu_factura", factura},
            {"nombre", nombre},
            {"direccion", QStringLiteral("Av. Bolívar\nPiso 3")},
            {"telefono", QStringLiteral("0212-5551234")},
            {"cedula", QStringLiteral("V-12345678")},
            {"precio", precio},
            {"cod_producto", QString(QStringLiteral("P-") + descripcion.left(3))},
            {"descripcion", descripcion},
            {"iva", iva},
            {"cantidad", cantidad},
            {"subtotal", cantidad * precio},
            {"garantia", QString()},
            {"iva_final", ivaFinal},
            {"sub_final", 0.0},
            {"exento", 0.0},
            {"base", 0.0},
            {"total", total},
            {"cpago", QStringLiteral("Contado")},
            {"id_usuario", 1},
            {"empresa", QStringLiteral("Bodega La Esquina")},
            {"direccion_empresa", QStringLiteral("Calle 5, Maracay")},
            {"rif_empresa", QStringLiteral("J-12345678-9")},
            {"dato1", QStringLiteral("FACTURA")},
            {"nota", QString()},
            {"vendedor", QStringLiteral("caja1")},
            {"unidad", QStringLiteral("KG")},
            {"fecha", QStringLiteral("5/3/24")},
            {"dato", 36.5}};
}

// An invoice as its completion leaves it: the totals of the document on every row.
QList<Fila> factura(const QString &numero)
{
    QList<Fila> filas{fila(numero, QStringLiteral("HARINA"), 2, 15.5, 16, 4.96, 45.96),
                      fila(numero, QStringLiteral("PAN"), 1, 10, 0, 4.96, 45.96)};
    for (Fila &f : filas) {
        f["sub_final"] = 41.0;
        f["exento"] = 10.0;
        f["base"] = 31.0;
    }
    return filas;
}

Datos datos(const QList<Fila> &filas) { return {{{QStringLiteral("rpt_facturas"), filas}}, {}}; }

// A month's sales by customer: a section and its subtotals per customer, the totals at the end.
Definicion ventasPorCliente()
{
    Definicion d;
    d.nombre = QStringLiteral("prueba_clientes");
    d.fuentes = {{QStringLiteral("rpt_prueba"), {}, QStringLiteral("id")}};
    d.membrete = {campo("Productos Vendidos por Cliente", "")};
    d.seccion = QStringLiteral("cliente");
    d.etiquetaSeccion = QStringLiteral("Cliente");
    d.columnas = {{QStringLiteral("Producto"), QStringLiteral("producto"), Formato::Texto, 60, {}, {}},
                  {QStringLiteral("Cantidad"), QStringLiteral("cantidad"), Formato::Cantidad, 20, {}, {}},
                  {QStringLiteral("Monto"), QStringLiteral("monto"), Formato::Monto, 20, {}, {}}};
    d.totales = {{QStringLiteral("Monto"), QStringLiteral("monto"), Calculo::Suma, Formato::Monto, true}};
    return d;
}

Datos ventas(int filas, const QString &prefijo = QStringLiteral("PRODUCTO"), int porCliente = 37)
{
    QList<Fila> r;
    for (int i = 0; i < filas; ++i)
        r.append({{"cliente", QStringLiteral("CLIENTE %1").arg(i / porCliente)},
                  {"producto", QStringLiteral("%1 %2").arg(prefijo).arg(i)},
                  {"cantidad", 1 + i % 3},
                  {"monto", 10.25 * (1 + i % 7)}});
    return {{{QStringLiteral("rpt_prueba"), r}}, {}};
}

// Rows kept here and handed out a slice at a time, as a staging table's copy gives them; it counts the
// rows read.
class OrigenEnMemoria : public Origen
{
public:
    explicit OrigenEnMemoria(QList<Fila> filas) : m_filas(std::move(filas)) {}
    qsizetype hasta(qsizetype n) override { return std::min(n, m_filas.size()); }
    QList<Fila> leer(qsizetype desde, qsizetype cuantas) override
    {
        const QList<Fila> r = m_filas.mid(desde, cuantas);
        leidas += r.size();
        return r;
    }
    QList<Fila> muestra() override { return m_filas; }
    qsizetype leidas = 0;

private:
    QList<Fila> m_filas;
};

QString texto(const QString &nombre, const Datos &d)
{
    return componer(*definicion(nombre), d, QStringLiteral("Factura"))->toPlainText();
}

int paginas(const QString &nombre, const Datos &d)
{
    auto doc = componer(*definicion(nombre), d, QStringLiteral("Factura"));
    doc->setPageSize(QSizeF(600, 800));
    return doc->pageCount();
}

}

class TestInformes : public QObject
{
    Q_OBJECT

    QTemporaryDir carpeta;

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
        QVERIFY(carpeta.isValid());
        registrarInformesDocumentos();
    }

    void catalogo_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("definido");
        QTest::newRow("1") << 1 << "REPORTE CLIENTES"
                           << "clientes" << false;
        QTest::newRow("2") << 2 << "Cotización"
                           << "cotizacion" << false;
        QTest::newRow("5") << 5 << "Factura"
                           << "factura" << true;
        QTest::newRow("6") << 6 << "Inventario"
                           << "rp_invetario" << false;
        QTest::newRow("7 como 5") << 7 << "Factura"
                                  << "factura" << true;
        QTest::newRow("15") << 15 << "Inventario por Categoría"
                            << "rp_inventario" << false;
        QTest::newRow("16") << 16 << "Copia Factura"
                            << "cfact" << true;
        QTest::newRow("17") << 17 << "Productos Vendidos"
                            << "Grafico2" << false;
        QTest::newRow("18") << 18 << "Productos Vendidos"
                            << "resumen" << false;
        QTest::newRow("19") << 19 << "Productos Vendidos"
                            << "invpor_periodo" << false;
        QTest::newRow("23") << 23 << "Producción, Venta, Stock y Merma"
                            << "Rpt_produccionventa" << false;
        QTest::newRow("29") << 29 << "Recibo de Pago"
                            << "recibo" << false;
    }

    void catalogo()
    {
        QFETCH(int, numero);
        QFETCH(QString, titulo);
        QFETCH(QString, nombre);
        QFETCH(bool, definido);
        const Reporte *r = reporte(numero);
        QVERIFY(r);
        QCOMPARE(r->numero, numero);
        QCOMPARE(r->titulo, titulo);
        QCOMPARE(r->definicion, nombre);
        QCOMPARE(definicion(nombre) != nullptr, definido);
    }

    void fueraDelCatalogo()
    {
        QVERIFY(!reporte(0));
        QVERIFY(!reporte(30));
        QVERIFY(!reporte(-5));
        for (int n = 1; n <= 29; ++n)
            QVERIFY(reporte(n));
    }

    // The invoice reads only the session user's rows of its staging table, in the order they were staged.
    void consultas()
    {
        for (const char *nombre : {"factura", "cfact"}) {
            const Definicion *d = definicion(QString::fromLatin1(nombre));
            QCOMPARE(d->fuentes.size(), 1);
            QCOMPARE(consulta(d->fuentes.first()), QStringLiteral("SELECT * FROM rpt_facturas WHERE id_usuario = ? ORDER BY id"));
        }
        QCOMPARE(consulta({QStringLiteral("rpt_clientes"), {}, {}}), QStringLiteral("SELECT * FROM rpt_clientes"));
        QCOMPARE(consulta({QStringLiteral("rpt_invporperiodo"), {}, QStringLiteral("id")},
                          QStringLiteral("cantidad - cantfinal AS restante")),
                 QStringLiteral("SELECT *, cantidad - cantfinal AS restante FROM rpt_invporperiodo ORDER BY id"));
    }

    void formatos_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("monto") << QVariant(1234.5) << int(Formato::Monto) << "1.234,50";
        QTest::newRow("monto redondeado") << QVariant(0.125 + 1e-9) << int(Formato::Monto) << "0,13";
        QTest::newRow("cantidad entera") << QVariant(2.0) << int(Formato::Cantidad) << "2";
        QTest::newRow("cantidad con mil") << QVariant(1000.0) << int(Formato::Cantidad) << "1.000";
        QTest::newRow("media cantidad") << QVariant(12.5) << int(Formato::Cantidad) << "12,5";
        QTest::newRow("milesimas") << QVariant(0.333) << int(Formato::Cantidad) << "0,333";
        QTest::newRow("porcentaje") << QVariant(16) << int(Formato::Porcentaje) << "16%";
        QTest::newRow("texto") << QVariant(QStringLiteral("a < b")) << int(Formato::Texto) << "a < b";
    }

    void formatos()
    {
        QFETCH(QVariant, valor);
        QFETCH(int, formato);
        QFETCH(QString, esperado);
        QCOMPARE(formatear(valor, Formato(formato)), esperado);
    }

    // Report 5: the company, the document, the customer, each line and the totals its rows carry.
    void factura()
    {
        QList<Fila> filas = ::factura(QStringLiteral("00000123"));
        filas[0]["garantia"] = QStringLiteral("6 meses");
        filas[1]["nota"] = QStringLiteral("Entregar en la tarde");
        const QString t = texto(QStringLiteral("factura"), datos(filas));
        for (const char *esperado : {"Bodega La Esquina",
                                     "Calle 5, Maracay",
                                     "RIF: J-12345678-9",
                                     "FACTURA",
                                     "Nº: 00000123",
                                     "Fecha: 5/3/24",
                                     "José Pérez",
                                     "V-12345678",
                                     "Av. Bolívar",
                                     "Piso 3",
                                     "0212-5551234",
                                     "caja1",
                                     "Contado",
                                     "HARINA",
                                     "Garantía: 6 meses",
                                     "15,50",
                                     "31,00",
                                     "16%",
                                     "PAN",
                                     "10,00",
                                     "Sub-Total:",
                                     "41,00",
                                     "Exento:",
                                     "Base Imponible:",
                                     "IVA:",
                                     "4,96",
                                     "TOTAL:",
                                     "45,96",
                                     "Nota: Entregar en la tarde"})
            QVERIFY2(t.contains(QString::fromUtf8(esperado)), esperado);
        QVERIFY(t.indexOf(QStringLiteral("HARINA")) < t.indexOf(QStringLiteral("PAN")));
        QVERIFY(t.indexOf(QStringLiteral("PAN")) < t.indexOf(QStringLiteral("TOTAL:")));
    }

    // The copy's rows carry running IVA and totals and no subtotal: the subtotal is the lines' sum and
    // the IVA and total those of the last row.
    void copiaFactura()
    {
        QList<Fila> filas{fila(QStringLiteral("77"), QStringLiteral("HARINA"), 2, 15.5, 16, 4.96, 35.96),
                          fila(QStringLiteral("77"), QStringLiteral("PAN"), 1, 10, 0, 4.96, 45.96)};
        for (Fila &f : filas)
            f["dato1"] = QStringLiteral("Factura Copia");
        const QString t = texto(QStringLiteral("cfact"), datos(filas));
        QVERIFY(t.contains(QStringLiteral("Factura Copia")));
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Sub-Total:\\s+41,00"))));
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("TOTAL:\\s+45,96"))));
        QVERIFY(!t.contains(QStringLiteral("35,96")));
        QVERIFY(!t.contains(QStringLiteral("Exento")));
    }

    // What customers type is text, never markup.
    void textoDelCliente()
    {
        QList<Fila> filas = ::factura(QStringLiteral("1"));
        for (Fila &f : filas)
            f["nombre"] = QStringLiteral("<b>Pérez</b> & Hijos <img src=x> %1 %2");
        const QString t = texto(QStringLiteral("factura"), datos(filas));
        QVERIFY(t.contains(QStringLiteral("<b>Pérez</b> & Hijos <img src=x> %1 %2")));
    }

    // Each document of the rows starts on its own page.
    void documentosPorPagina()
    {
        QCOMPARE(paginas(QStringLiteral("factura"), datos(::factura(QStringLiteral("1")))), 1);
        QCOMPARE(paginas(QStringLiteral("factura"), datos(::factura(QStringLiteral("1")) + ::factura(QStringLiteral("2")))), 2);
    }

    // The rule under the head of a report with a title and no document box runs across the page below
    // the head; nothing is drawn in the right margin.
    void reglaDeLaCabecera()
    {
        Definicion d;
        d.nombre = QStringLiteral("prueba_regla");
        d.fuentes = {{QStringLiteral("rpt_prueba"), {}, QStringLiteral("id")}};
        d.membrete = {campo("Reporte de Prueba", ""), campo("Desde", "desde", Formato::Fecha)};
        d.columnas = {{QStringLiteral("Monto"), QStringLiteral("monto"), Formato::Monto, 100, {}, {}}};
        const Datos datos{{{QStringLiteral("rpt_prueba"), {Fila{{"desde", QDate(2024, 6, 3)}, {"monto", 12.5}}}}}, {}};
        auto doc = componer(d, datos, QStringLiteral("Prueba"));
        const int ancho = 500;
        doc->setTextWidth(ancho);
        QImage imagen(ancho + 200, int(doc->size().height()), QImage::Format_RGB32);
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        doc->drawContents(&pintor);
        pintor.end();
        // the document carries the page's margins
        const QTextFrameFormat marco = doc->rootFrame()->frameFormat();
        const int izquierda = int(marco.leftMargin());
        const int derecha = ancho - int(marco.rightMargin());
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = derecha + 2; x < imagen.width(); ++x)
                QVERIFY2(imagen.pixel(x, y) == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("trazo en el margen en %1,%2").arg(x).arg(y)));
        // the first line across the width lies straight under the head's text
        int regla = -1;
        for (int y = 0; y < imagen.height() && regla < 0; ++y) {
            int puntos = 0;
            for (int x = izquierda; x < derecha; ++x)
                puntos += qGray(imagen.pixel(x, y)) < 200;
            if (puntos > (derecha - izquierda) * 9 / 10)
                regla = y;
        }
        const qreal bajoCabecera =
            doc->documentLayout()->blockBoundingRect(doc->find(QStringLiteral("03/06/2024")).block()).bottom();
        QVERIFY2(regla >= bajoCabecera && regla <= bajoCabecera + 4, qPrintable(QString::number(regla)));
    }

    void sinFilas()
    {
        const QString t = texto(QStringLiteral("factura"), datos({}));
        QVERIFY(t.contains(QStringLiteral("Factura")));
        QVERIFY(t.contains(QStringLiteral("No hay datos para mostrar.")));
    }

    void pdf()
    {
        auto doc = componer(*definicion(QStringLiteral("factura")), datos(::factura(QStringLiteral("00000123"))),
                            QStringLiteral("Factura"));
        const QString ruta = carpeta.filePath(QStringLiteral("factura.pdf"));
        QString error;
        QVERIFY2(guardarPdf(*doc, ruta, &error), qPrintable(error));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
        QVERIFY(f.size() > 1000);

        const QString imposible = carpeta.filePath(QStringLiteral("no/existe/factura.pdf"));
        QVERIFY(!guardarPdf(*doc, imposible, &error));
        QVERIFY(error.contains(imposible));
    }

    void visor()
    {
        Visor visor;
        visor.show();
        QVERIFY(!visor.accionImprimir->isEnabled());
        QVERIFY(!visor.accionGuardarPdf->isEnabled());
        QString error;
        QVERIFY(!visor.guardarPdf(carpeta.filePath(QStringLiteral("vacio.pdf")), &error));
        visor.mostrar(
            componer(*definicion(QStringLiteral("factura")), datos(::factura(QStringLiteral("9"))), QStringLiteral("Factura")));
        QVERIFY(visor.accionImprimir->isEnabled());
        QVERIFY(visor.accionGuardarPdf->isEnabled());
        QVERIFY(visor.documento()->toPlainText().contains(QStringLiteral("HARINA")));
        QVERIFY(visor.guardarPdf(carpeta.filePath(QStringLiteral("visor.pdf")), &error));
        visor.vaciar();
        QVERIFY(!visor.documento());
        QVERIFY(!visor.accionGuardarPdf->isEnabled());
    }

    // A page as printing draws it.
    static QImage pagina(const QTextDocument &doc, int numero)
    {
        const QSizeF tam = doc.pageSize();
        QImage imagen(tam.toSize(), QImage::Format_RGB32);
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        pintor.translate(0, -numero * tam.height());
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = QRectF(QPointF(0, numero * tam.height()), tam);
        pintor.setClipRect(contexto.clip);
        doc.documentLayout()->draw(&pintor, contexto);
        return imagen;
    }

    // The first rows of a report laid out alone give, page for page, the pages the whole report begins
    // with, wherever they are cut: in a customer's rows, just before the page is full, or where the
    // subtotals that close the shorter report would not fit at the foot of the page and a row would.
    void primerasPaginasDelEntero()
    {
        const Definicion d = ventasPorCliente();
        const Composicion composicion(d, ventas(1500), QStringLiteral("Prueba"));
        const auto entero = composicion.documento();
        QList<QImage> paginasEnteras;
        for (int p = 0; p < 12; ++p)
            paginasEnteras.append(pagina(*entero, p));
        int recortadas = 0;
        for (qsizetype filas = 40; filas <= 300; filas += 7) {
            const auto primeras = composicion.documento(filas);
            const int compartidas = paginasCompartidas(*primeras);
            QVERIFY(compartidas >= (filas > 60 ? 1 : 0));
            QVERIFY(compartidas < primeras->pageCount());
            if (compartidas < primeras->pageCount() - 1)
                ++recortadas;
            for (int p = 0; p < compartidas; ++p)
                QVERIFY2(pagina(*primeras, p) == paginasEnteras.value(p),
                         qPrintable(QStringLiteral("%1 filas, página %2").arg(filas).arg(p + 1)));
        }
        // some cuts fall where the shorter report's closing lines start a page of their own
        QVERIFY(recortadas > 0);
    }

    // The view but for its bottom edge: at the end of the first pages it borders on where the page
    // after them begins.
    static QImage hojas(const QImage &vista) { return vista.copy(0, 0, vista.width(), vista.height() - 20); }

    // A long report shows its first pages before the whole is laid out: they are the whole report's
    // pages, to the pixel, and the whole takes their place where the user has scrolled to.
    void visorPrimerasPaginas()
    {
        const Definicion d = ventasPorCliente();
        const Datos filas = ventas(3000);
        Visor visor;
        visor.resize(900, 700);
        visor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&visor));
        // A reader who lingers: the pool's idle threads end meanwhile (here at once), and with them what
        // their text shaping kept of the fonts; the rest of the report is still painted from its layout.
        const int expiracion = QThreadPool::globalInstance()->expiryTimeout();
        QThreadPool::globalInstance()->setExpiryTimeout(1);
        auto restaurar = qScopeGuard([expiracion] { QThreadPool::globalInstance()->setExpiryTimeout(expiracion); });
        // watched from the start: the rest may be laid out by the time the first pages are looked at
        QSignalSpy completado(&visor, &Visor::completado);
        visor.mostrar(d, filas, QStringLiteral("Prueba"));
        QVERIFY(!visor.completo());
        QVERIFY(visor.accionImprimir->isEnabled());
        const int primeras = visor.vista->pageCount();
        QVERIFY(primeras >= 1);
        QCOMPARE(visor.vista->verticalScrollBar()->value(), 0);
        const QImage primera = visor.vista->viewport()->grab().toImage();
        // the last of the first pages, where the rows laid out at once end
        QScrollBar *barra = visor.vista->verticalScrollBar();
        barra->setValue(barra->maximum());
        const int lugar = barra->value();
        const QImage ultima = hojas(visor.vista->viewport()->grab().toImage());

        QTRY_VERIFY_WITH_TIMEOUT(visor.completo(), kEsperaDelEntero);
        QCOMPARE(completado.size(), 1);
        QTest::qWait(300);
        const auto entero = componer(d, filas, QStringLiteral("Prueba"));
        QVERIFY(visor.vista->pageCount() > primeras + 1);
        QCOMPARE(visor.vista->pageCount(), entero->pageCount());
        QCOMPARE(barra->value(), lugar);
        QCOMPARE(hojas(visor.vista->viewport()->grab().toImage()), ultima);
        // painted again from the whole report
        visor.accionAcercar->trigger();
        visor.accionAjustar->trigger();
        barra->setValue(lugar);
        QCOMPARE(hojas(visor.vista->viewport()->grab().toImage()), ultima);
        barra->setValue(0);
        QCOMPARE(visor.vista->viewport()->grab().toImage(), primera);
        QCOMPARE(visor.documento()->toPlainText(), entero->toPlainText());
        QVERIFY(visor.documento()->toPlainText().contains(QStringLiteral("PRODUCTO 2999")));
    }

    // A long report laid out a page at a time: each page is one page, every row is on exactly one of
    // them in order, each section's subtotal closes it with the section's sum, and the report's total
    // closes the last page; the same rows and figures as the report laid out whole.
    void paginadoComoElEntero()
    {
        const Definicion d = ventasPorCliente();
        const Datos datos = ventas(3000);
        const QList<Fila> filas = datos.tablas.value(QStringLiteral("rpt_prueba"));
        auto origen = std::make_shared<OrigenEnMemoria>(filas);
        Paginado paginado(d, origen, QStringLiteral("Prueba"));
        QString todo;
        int k = 0;
        for (; const Hoja *hoja = paginado.hoja(k); ++k)
            todo += hoja->texto() + u'\n';
        QVERIFY(paginado.terminado());
        QCOMPARE(paginado.paginas(), k);
        const auto entero = componer(d, datos, QStringLiteral("Prueba"));
        QCOMPARE(k, entero->pageCount());
        // page by page: each begins with the same row in both
        QStringList primerasEnteras(k), primerasPaginadas;
        const double alto = entero->pageSize().height();
        for (QTextBlock b = entero->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(QStringLiteral("PRODUCTO "))) {
                QString &primera = primerasEnteras[int(entero->documentLayout()->blockBoundingRect(b).top() / alto)];
                if (primera.isEmpty())
                    primera = b.text();
            }
        for (int p = 0; p < k; ++p) {
            const QStringList textos = paginado.hoja(p)->texto().split(u'\n');
            const auto fila = std::find_if(textos.cbegin(), textos.cend(),
                                           [](const QString &t) { return t.startsWith(QStringLiteral("PRODUCTO ")); });
            primerasPaginadas.append(fila == textos.cend() ? QString() : *fila);
        }
        QCOMPARE(primerasPaginadas, primerasEnteras);
        qsizetype desde = 0;
        QMap<QString, double> secciones;
        double total = 0;
        for (const Fila &f : filas) {
            const QString producto = f.value(QStringLiteral("producto")).toString() + u'\n';
            const qsizetype donde = todo.indexOf(producto, desde);
            QVERIFY2(donde >= 0, qPrintable(producto));
            QCOMPARE(todo.indexOf(producto, donde + 1), -1);
            desde = donde + producto.size();
            secciones[f.value(QStringLiteral("cliente")).toString()] += f.value(QStringLiteral("monto")).toDouble();
            total += f.value(QStringLiteral("monto")).toDouble();
        }
        const QString marca = QStringLiteral("Subtotal Monto:");
        QCOMPARE(todo.count(marca), secciones.size());
        QCOMPARE(todo.count(QStringLiteral("Cliente: CLIENTE ")), secciones.size());
        for (auto it = secciones.cbegin(); it != secciones.cend(); ++it) {
            const qsizetype titulo = todo.indexOf(QStringLiteral("Cliente: ") + it.key() + u'\n');
            QVERIFY(titulo >= 0);
            const qsizetype subtotal = todo.indexOf(marca, titulo);
            QCOMPARE(todo.mid(subtotal + marca.size()).trimmed().section(u'\n', 0, 0), formatear(*it, Formato::Monto));
        }
        QVERIFY2(todo.trimmed().endsWith(formatear(total, Formato::Monto)), qPrintable(todo.right(80)));
        QCOMPARE(formatear(total, Formato::Monto), entero->toPlainText().trimmed().section(u'\n', -1));
        // laid out again from where a page begins, a page comes out as it did the first time
        for (int i : {1, k - 1}) {
            const QString antes = paginado.hoja(i)->texto();
            for (int j = 0; j < k; ++j)
                paginado.hoja((i + j + 1) % k);
            QCOMPARE(paginado.hoja(i)->texto(), antes);
        }
    }

    // A customer's name never ends a page with the customer's rows on the next, nor do the customer's
    // subtotals (any of them) start a page after the last row: the name, or the last row, starts that
    // page instead, in the report laid out at once (shown, printed and saved from one document) and in
    // one laid out a page at a time: one rule whichever draws it. Rows and figures stay as they were.
    // The sales by customer print three subtotals, which a page may split as one.
    void seccionesConSusFilas_data()
    {
        QTest::addColumn<int>("porCliente"); // 0: from 1 to 11, customer by customer
        QTest::addColumn<bool>("tresSubtotales");
        for (int n : {1, 3, 5, 11})
            QTest::addRow("%d por cliente", n) << n << false;
        QTest::addRow("150 clientes de 1 a 11, tres subtotales") << 0 << true;
        QTest::addRow("3 por cliente, tres subtotales") << 3 << true;
    }
    void seccionesConSusFilas()
    {
        QFETCH(int, porCliente);
        QFETCH(bool, tresSubtotales);
        Definicion d = ventasPorCliente();
        Datos datos = ventas(160, QStringLiteral("PRODUCTO"), std::max(porCliente, 1));
        if (tresSubtotales) {
            // as the sales by customer print them
            d.columnas.append({QStringLiteral("Monto $"), QStringLiteral("montods"), Formato::Monto, 20, {}, {}});
            d.totales = {{QStringLiteral("Cantidad"), QStringLiteral("cantidad"), Calculo::Suma, Formato::Cantidad, false},
                         {QStringLiteral("Monto Bs."), QStringLiteral("monto"), Calculo::Suma, Formato::Monto, false},
                         {QStringLiteral("Monto $"), QStringLiteral("montods"), Calculo::Suma, Formato::Monto, true}};
        }
        if (porCliente == 0) {
            QList<Fila> filas;
            for (int c = 0, i = 0; c < 150; ++c)
                for (int k = 0; k < 1 + (c * 7 + 3) % 11; ++k, ++i)
                    filas.append({{"cliente", QStringLiteral("CLIENTE %1").arg(c, 3, 10, QLatin1Char('0'))},
                                  {"producto", QStringLiteral("PRODUCTO %1").arg(i)},
                                  {"cantidad", 1 + i % 3},
                                  {"monto", 10.25 * (1 + i % 7)}});
            datos.tablas[QStringLiteral("rpt_prueba")] = filas;
        }
        for (Fila &f : datos.tablas[QStringLiteral("rpt_prueba")])
            f.insert(QStringLiteral("montods"), f.value(QStringLiteral("monto")).toDouble() / 40);
        const QString etiqueta = QStringLiteral("Cliente: ");
        const auto esSubtotal = [](const QString &t) { return t.startsWith(QStringLiteral("Subtotal ")); };
        QHash<QString, QString> primera, ultima; // of each customer's title
        for (const Fila &f : datos.tablas.value(QStringLiteral("rpt_prueba"))) {
            const QString titulo = etiqueta + f.value(QStringLiteral("cliente")).toString();
            if (!primera.contains(titulo))
                primera[titulo] = f.value(QStringLiteral("producto")).toString();
            ultima[titulo] = f.value(QStringLiteral("producto")).toString();
        }

        const auto doc = componer(d, datos, QStringLiteral("Prueba"));
        const double alto = doc->pageSize().height();
        const auto pagina = [&](const QTextBlock &b) { return int(doc->documentLayout()->blockBoundingRect(b).top() / alto); };
        int abrenPagina = 0, subtotales = 0;
        QString titulo;
        QTextBlock fila;
        // every page the rule fails on, told at the end
        QMap<int, QString> faltas;
        // the report's totals: whole on one page
        QStringList etiquetasTotales;
        for (const Total &t : d.totales)
            etiquetasTotales << t.etiqueta + u':';
        QSet<int> paginasTotales;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            const auto falta = [&](const QTextBlock &otro) {
                faltas.insert(pagina(b) + 1,
                              QStringLiteral("%1 en la página %2, %3 en la %4")
                                  .arg(b.text())
                                  .arg(pagina(b) + 1)
                                  .arg(otro.text())
                                  .arg(pagina(otro) + 1));
            };
            if (b.text().startsWith(etiqueta)) {
                titulo = b.text();
                QTextBlock f = b.next();
                while (f.isValid() && f.text() != primera[titulo])
                    f = f.next();
                QVERIFY2(f.isValid(), qPrintable(titulo));
                if (pagina(f) != pagina(b))
                    falta(f);
                if (pagina(b.previous()) < pagina(b))
                    ++abrenPagina;
            } else if (b.text().startsWith(QStringLiteral("PRODUCTO "))) {
                fila = b;
            } else if (esSubtotal(b.text())) {
                QCOMPARE(fila.text(), ultima[titulo]);
                if (pagina(fila) != pagina(b))
                    falta(fila);
                ++subtotales;
            } else if (etiquetasTotales.contains(b.text())) {
                paginasTotales.insert(pagina(b));
            }
        }
        QVERIFY2(paginasTotales.size() == 1, qPrintable(QStringLiteral("los totales en %1 páginas").arg(paginasTotales.size())));
        QVERIFY2(faltas.isEmpty(),
                 qPrintable(QStringLiteral("%1 de %2 páginas: %3")
                                .arg(faltas.size())
                                .arg(doc->pageCount())
                                .arg(QStringList(faltas.values()).join(QStringLiteral("; ")))));
        QCOMPARE(subtotales, primera.size() * (tresSubtotales ? 3 : 1));
        // the fixture does bring a name to where a page ends
        QVERIFY(abrenPagina > 0);
        // the same texts, but for the heading of a table that starts a page
        QTextDocument tal;
        tal.setHtml(html(d, datos, QStringLiteral("Prueba")));
        const auto textos = [&](const QTextDocument &t) {
            QStringList r = t.toPlainText().split(u'\n', Qt::SkipEmptyParts);
            r.removeIf([](const QString &x) { return QStringList{"Producto", "Cantidad", "Monto", "Monto $"}.contains(x); });
            return r;
        };
        QCOMPARE(textos(*doc), textos(tal));

        Paginado paginado(d, std::make_shared<OrigenEnMemoria>(datos.tablas.value(QStringLiteral("rpt_prueba"))),
                          QStringLiteral("Prueba"));
        subtotales = 0;
        paginasTotales.clear();
        for (int k = 0; const Hoja *hoja = paginado.hoja(k); ++k) {
            const QStringList textos = hoja->texto().split(u'\n');
            QString ultimaFila; // of this page
            for (qsizetype i = 0; i < textos.size(); ++i) {
                if (textos[i].startsWith(etiqueta)) {
                    titulo = textos[i];
                    // under the table's heading, on the same page
                    qsizetype f = i + 1;
                    while (f < textos.size() && !textos[f].startsWith(QStringLiteral("PRODUCTO ")))
                        ++f;
                    QCOMPARE(textos.value(f), primera[titulo]);
                } else if (textos[i].startsWith(QStringLiteral("PRODUCTO "))) {
                    ultimaFila = textos[i];
                } else if (esSubtotal(textos[i])) {
                    QVERIFY2(ultimaFila == ultima[titulo],
                             qPrintable(QStringLiteral("%1 de %2 en la página %3 tras '%4'")
                                            .arg(textos[i], titulo)
                                            .arg(k + 1)
                                            .arg(ultimaFila)));
                    ++subtotales;
                } else if (etiquetasTotales.contains(textos[i])) {
                    paginasTotales.insert(k);
                }
            }
        }
        QCOMPARE(subtotales, primera.size() * (tresSubtotales ? 3 : 1));
        QCOMPARE(paginasTotales.size(), 1);
    }

    // Whatever the report's length, its totals are read on one page: where they would start under the
    // last row and end on the next page, they start that page instead, in the report laid out whole and
    // in the one laid out a page at a time, which have the same pages. The lengths cover a page's worth
    // of rows, so in any type some of them bring the totals to where a page ends.
    void totalesEnterosACualquierLargo()
    {
        Definicion d = ventasPorCliente();
        d.totales = {{QStringLiteral("Cantidad"), QStringLiteral("cantidad"), Calculo::Suma, Formato::Cantidad, false},
                     {QStringLiteral("Monto Bs."), QStringLiteral("monto"), Calculo::Suma, Formato::Monto, false},
                     {QStringLiteral("Monto"), QStringLiteral("monto"), Calculo::Suma, Formato::Monto, true}};
        QStringList etiquetas;
        for (const Total &t : d.totales)
            etiquetas << t.etiqueta + u':';
        int aparte = 0;
        for (const bool conSecciones : {true, false}) {
            if (!conSecciones)
                d.seccion.clear();
            for (int n = 60; n < 140; ++n) {
                const Datos datos = ventas(n, QStringLiteral("PRODUCTO"), 3);
                const auto doc = componer(d, datos, QStringLiteral("Prueba"));
                const double alto = doc->pageSize().height();
                QSet<int> paginas;
                int ultimaFila = -1;
                for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                    const int pagina = int(doc->documentLayout()->blockBoundingRect(b).top() / alto);
                    if (etiquetas.contains(b.text()))
                        paginas.insert(pagina);
                    else if (b.text().startsWith(QStringLiteral("PRODUCTO ")))
                        ultimaFila = pagina;
                }
                const QString caso = QStringLiteral("%1 filas%2").arg(n).arg(conSecciones ? " por cliente" : "");
                QVERIFY2(paginas.size() == 1, qPrintable(caso));
                QVERIFY2(*paginas.cbegin() == doc->pageCount() - 1, qPrintable(caso));
                if (*paginas.cbegin() > ultimaFila)
                    ++aparte;
                Paginado paginado(d, std::make_shared<OrigenEnMemoria>(datos.tablas.value(QStringLiteral("rpt_prueba"))),
                                  QStringLiteral("Prueba"));
                paginado.avanzar(60000);
                QVERIFY2(paginado.terminado(), qPrintable(caso));
                QVERIFY2(paginado.paginas() == doc->pageCount(),
                         qPrintable(caso + QStringLiteral(": %1 / %2").arg(paginado.paginas()).arg(doc->pageCount())));
                const QString ultima = paginado.hoja(paginado.paginas() - 1)->texto();
                for (const QString &e : etiquetas)
                    QVERIFY2(ultima.contains(e), qPrintable(caso));
            }
        }
        // the lengths did bring the totals to a page of their own
        QVERIFY(aparte > 0);
    }

    // The viewer shows a long report's first page having read a slice of its rows, lays out the rest
    // while the window stays in use, and prints and saves it whole.
    // A page draws alike on the screen and on paper: its type is sized for the page, not for the
    // device's resolution, so the ink covers the same part of the page at 72 and at 600 dots an inch.
    void paginaIgualEnCualquierResolucion()
    {
        Paginado paginado(ventasPorCliente(),
                          std::make_shared<OrigenEnMemoria>(ventas(300).tablas.value(QStringLiteral("rpt_prueba"))),
                          QStringLiteral("Prueba"));
        const auto tinta = [&](double dpi) {
            const double escala = dpi / 96;
            QImage imagen((paginado.pagina() * escala).toSize(), QImage::Format_RGB32);
            imagen.setDotsPerMeterX(qRound(dpi / 0.0254));
            imagen.setDotsPerMeterY(qRound(dpi / 0.0254));
            imagen.fill(Qt::white);
            QPainter p(&imagen);
            p.scale(escala, escala);
            paginado.pintar(p, 0);
            p.end();
            QRect r;
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x)
                    if (qGray(imagen.pixel(x, y)) < 100)
                        r |= QRect(x, y, 1, 1);
            return QRectF(r.x() / escala, r.y() / escala, r.width() / escala, r.height() / escala);
        };
        const QRectF pantalla = tinta(72), papel = tinta(600);
        QVERIFY(!pantalla.isEmpty());
        for (const auto &[a, b] : {std::pair{pantalla.left(), papel.left()},
                                   {pantalla.right(), papel.right()},
                                   {pantalla.top(), papel.top()},
                                   {pantalla.bottom(), papel.bottom()}})
            QVERIFY2(qAbs(a - b) < 4, qPrintable(QStringLiteral("%1 / %2").arg(a).arg(b)));
    }

    void visorPaginado()
    {
        const Definicion d = ventasPorCliente();
        auto origen = std::make_shared<OrigenEnMemoria>(ventas(6000).tablas.value(QStringLiteral("rpt_prueba")));
        Visor visor;
        visor.resize(900, 700);
        // watched from the start: the whole may be ready while the first pages are checked
        QSignalSpy completado(&visor, &Visor::completado);
        // the first page is painted from its own rows: the rest of them, and the next pages', are read after
        qsizetype alPintar = -1;
        connect(visor.vista, &Paginas::pintada, this, [&] {
            if (alPintar < 0)
                alPintar = origen->leidas;
        });
        // as the report's window does: the report is given before the window shows
        visor.mostrar(d, origen, QStringLiteral("Prueba"));
        QVERIFY(visor.paginado());
        QVERIFY(!visor.completo());
        QVERIFY(visor.vista->pageCount() >= 1);
        visor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&visor));
        QTRY_VERIFY(alPintar >= 0);
        QVERIFY2(alPintar > 0 && alPintar <= 100, qPrintable(QString::number(alPintar)));
        QTRY_VERIFY(!visor.preparando->isHidden());
        QVERIFY(visor.accionGuardarPdf->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(visor.completo(), kEsperaDelEntero);
        QCOMPARE(completado.size(), 1);
        QTRY_VERIFY(visor.preparando->isHidden());
        QCOMPARE(visor.vista->pageCount(), visor.paginado()->paginas());
        QVERIFY(visor.vista->pageCount() > 50);
        // the last page painted, read again from the origin
        visor.vista->verticalScrollBar()->setValue(visor.vista->verticalScrollBar()->maximum());
        QVERIFY(!visor.vista->viewport()->grab().toImage().isNull());
        QString error;
        const QString ruta = carpeta.filePath(QStringLiteral("paginado.pdf"));
        QVERIFY2(visor.guardarPdf(ruta, &error), qPrintable(error));
        QFile pdf(ruta);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QString contenido = QString::fromLatin1(pdf.readAll());
        QCOMPARE(contenido.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), visor.vista->pageCount());
        // a report shown whole afterwards takes the pages' place
        visor.mostrar(componer(d, ventas(30), QStringLiteral("Prueba")));
        QVERIFY(!visor.paginado());
        QVERIFY(visor.completo());
    }

    // Asked for the report while it is still being laid out, the viewer gives the whole: printing and
    // saving never take the first pages alone.
    void visorEsperaElReporteEntero()
    {
        const Definicion d = ventasPorCliente();
        const Datos filas = ventas(3000);
        const auto entero = componer(d, filas, QStringLiteral("Prueba"));
        Visor visor;
        visor.mostrar(d, filas, QStringLiteral("Prueba"));
        QVERIFY(!visor.completo());
        QString error;
        QVERIFY(visor.guardarPdf(carpeta.filePath(QStringLiteral("entero.pdf")), &error));
        QVERIFY(visor.completo());
        QCOMPARE(visor.documento()->pageCount(), entero->pageCount());
        QCOMPARE(visor.vista->pageCount(), entero->pageCount());
        const QString texto = visor.documento()->toPlainText();
        QCOMPARE(texto, entero->toPlainText());
        // the report's total closes it
        double total = 0;
        for (const Fila &f : filas.tablas.value(QStringLiteral("rpt_prueba")))
            total += f.value(QStringLiteral("monto")).toDouble();
        QVERIFY2(texto.trimmed().endsWith(formatear(total, Formato::Monto)), qPrintable(texto.right(80)));
    }

    // The pages fill the view's width, also as the window is resized, until the user zooms; "Ajustar al
    // ancho" brings them back to it. A report at its top stays there as it is zoomed.
    void visorZoom()
    {
        Visor visor;
        visor.resize(900, 700);
        visor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&visor));
        visor.mostrar(componer(ventasPorCliente(), ventas(300), QStringLiteral("Prueba")));
        Paginas *vista = visor.vista;
        const double ancho = visor.documento()->pageSize().width();
        const auto llena = [&] { return qAbs(vista->zoomFactor() * ancho - (vista->viewport()->width() - 20)) < 1; };
        QVERIFY(llena());
        visor.resize(1200, 700);
        QTRY_VERIFY(llena());
        QCOMPARE(vista->verticalScrollBar()->value(), 0);
        QCOMPARE(vista->currentPage(), 1);

        const double ajustado = vista->zoomFactor();
        visor.accionAcercar->trigger();
        QVERIFY(vista->zoomFactor() > ajustado);
        QCOMPARE(vista->verticalScrollBar()->value(), 0);
        visor.accionAlejar->trigger();
        visor.accionAlejar->trigger();
        QVERIFY(vista->zoomFactor() < ajustado);
        visor.resize(1000, 700);
        QTRY_COMPARE(vista->viewport()->width(), 1000 - vista->verticalScrollBar()->width() - 2 * vista->frameWidth());
        QVERIFY(!llena());
        visor.accionAjustar->trigger();
        QVERIFY(llena());
        vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->maximum());
        QCOMPARE(vista->currentPage(), vista->pageCount());
    }

    // A report replaced or closed while it is being laid out: the next one shows alone, and a closed
    // viewer's work ends without touching it.
    void visorReemplazadoOCerrado()
    {
        const Definicion d = ventasPorCliente();
        auto *visor = new Visor;
        visor->mostrar(d, ventas(3000, QStringLiteral("VIEJO")), QStringLiteral("Prueba"));
        visor->mostrar(d, ventas(2000, QStringLiteral("NUEVO")), QStringLiteral("Prueba"));
        QTRY_VERIFY_WITH_TIMEOUT(visor->completo(), kEsperaDelEntero);
        hilosDeComposicion().waitForDone();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        const QString texto = visor->documento()->toPlainText();
        QVERIFY(texto.contains(QStringLiteral("NUEVO 1999")));
        QVERIFY(!texto.contains(QStringLiteral("VIEJO")));
        visor->mostrar(d, ventas(3000), QStringLiteral("Prueba"));
        QVERIFY(!visor->completo());
        delete visor;
        hilosDeComposicion().waitForDone();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestInformes)
#include "test_informes.moc"
