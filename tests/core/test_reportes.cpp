/*
 * Tests the reports from the staged rows to what the cashier sees: the report window, the pages
 * and the PDF. A test stages rows under the session's user, sets sesion().NumeroReporte and shows
 * Form_Reportes, which reads the rows and lays them out; others hand data straight to
 * informes::componer. The layout checks fill a report with long values and let desbordes list what
 * breaks over lines or passes the margins. Long reports are checked page by page through the
 * viewer's paginado. Session, staged invoices and open windows are shared, so init and cleanup
 * reset them around each test.
 */
#include "core/datos/conexiones.h"
#include "core/reportes/Form_Reportes.h"
#include "core/reportes/datos_reporte.h"
#include "core/reportes/rpt_facturas.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "platform/informes/composicion_informe.h"
#include "platform/informes/paginas_informe.h"
#include "platform/informes/visor_informe.h"
#include "purchases/libros.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// An invoice of two lines staged as its completion leaves it, under the session's user.
void escenificarFactura(const QString &numero, const QString &cliente)
{
    // One record serves both lines: the header fields and totals are set once and only the product
    // fields change before the second AgregarRptFacturas, so each call stages two rows.
    FilaRptFacturas f;
    f.nu_factura = numero;
    f.nombre = cliente;
    f.direccion = QStringLiteral("Av. Bolívar\nPiso 3");
    f.telefono = QStringLiteral("0212-5551234");
    f.cedula = QStringLiteral("V-12345678");
    f.cpago = QStringLiteral("Contado");
    f.empresa = QStringLiteral("Bodega La Esquina");
    f.direccion_empresa = QStringLiteral("Calle 5, Maracay");
    f.rif_empresa = QStringLiteral("J-12345678-9");
    f.dato1 = QStringLiteral("FACTURA");
    f.vendedor = sesion().NombreUsuario;
    f.fecha = QStringLiteral("5/3/24");
    f.dato = 36.5;
    // The totals follow from the two lines: 2 × 15.5 = 31 taxed at 16 % gives 4.96, the exempt
    // line adds 10, so the subtotal is 41 and the total 45.96.
    f.iva_final = 4.96;
    f.sub_final = 41;
    f.exento = 10;
    f.base = 31;
    f.total = 45.96;
    f.cod_producto = QStringLiteral("001");
    f.descripcion = QStringLiteral("HARINA");
    f.unidad = QStringLiteral("KG");
    f.precio = 15.5;
    f.cantidad = 2;
    f.subtotal = 31;
    f.iva = 16;
    AgregarRptFacturas(f);
    f.cod_producto = QStringLiteral("002");
    f.descripcion = QStringLiteral("PAN");
    f.precio = 10;
    f.cantidad = 1;
    f.subtotal = 10;
    f.iva = 0;
    AgregarRptFacturas(f);
}

void comoUsuario(const QString &id, const QString &nombre)
{
    sesion().IdUsuario = id;
    sesion().NombreUsuario = nombre;
}

// Closed windows go at the next turn of the event loop; the registry forgets them then.
void cerrarVentanas()
{
    ventanas::cerrarTodas();
    // Delivers the pending deletions of all objects at once, without waiting for an event loop;
    // otherwise the next mostrar could still find the window just closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString textoMostrado(Form_Reportes *w)
{
    // Empty for a null window, for one that shows nothing and for a report shown through paginado,
    // which has no documento; a check that a text is absent should therefore come with one that
    // some text is present.
    return w && w->crViewer->documento() ? w->crViewer->documento()->toPlainText() : QString();
}

using informes::Formato;

// A value of the format as long as a shop's values get: 7-digit amounts, 14-character document
// numbers, 12-character RIFs, long names.
QVariant valorLargo(Formato f, const QString &columna)
{
    switch (f) {
    case Formato::Monto:
    case Formato::MontoOVacio: return 1234567.89;
    case Formato::Cantidad: return 1234567.125;
    case Formato::Porcentaje: return 16.0;
    case Formato::Fecha: return QDate(2025, 3, 30);
    case Formato::Codigo:
        // The column's name decides between the two kinds of code, because the format alone does
        // not tell a RIF from a document number: rif_proveedor gets the 12 characters, nu_factura
        // the 14.
        return columna.contains(QStringLiteral("rif")) || columna.contains(QStringLiteral("cedula"))
            ? QStringLiteral("J-40000001-0")
            : QStringLiteral("FAC-2024-00123");
    case Formato::Texto: break;
    }
    return QStringLiteral("COMERCIALIZADORA Y DISTRIBUIDORA DE ALIMENTOS EL BUEN SABOR");
}

// Rows for a report with every column it reads filled with long values, in two documents and two
// sections where the report has them.
informes::Datos datosLargos(const informes::Definicion &d)
{
    informes::Fila fila;
    // Adds a column to the row once, under its name without the table: rpt_gastos.fecha becomes
    // fecha. The first format to claim a name wins, so the body columns, which go first, decide
    // over fields and totals. Names that begin with Parametro are left out because they refer to
    // the report's parameters, not to columns of its rows.
    const auto poner = [&fila](const QString &columna, Formato f) {
        if (columna.isEmpty() || columna.startsWith(QStringLiteral("Parametro")))
            return;
        const QString nombre = columna.section(u'.', -1);
        if (!fila.contains(nombre))
            fila.insert(nombre, valorLargo(f, nombre));
    };
    for (const informes::Columna &c : d.columnas) {
        poner(c.columna, c.formato);
        poner(c.detalle, Formato::Texto);
        // A column may be fed by numbered ones besides the one of its own name: a pattern e%1 is
        // filled as e1, e2 and e3, in the format of the column it belongs to.
        for (const auto &[linea, patron] : d.lineas.columnas)
            if (linea == c.columna)
                for (int k = 1; k <= 3; ++k)
                    fila.insert(patron.arg(k), valorLargo(c.formato, linea));
    }
    for (const QList<informes::Campo> *campos : {&d.membrete, &d.documento, &d.encabezado, &d.pie})
        for (const informes::Campo &c : *campos)
            poner(c.columna, c.formato);
    for (const informes::Total &t : d.totales)
        poner(t.columna, t.formato);
    for (auto it = d.respaldos.cbegin(); it != d.respaldos.cend(); ++it)
        poner(it.value(), Formato::Monto);
    poner(d.marcaTotales, Formato::Monto);
    informes::Datos datos;
    QList<informes::Fila> filas;
    // Four rows cover every pair of the two documents and two sections: DOC-0 with sections 1 and
    // 2, then DOC-1 with 1 and 2. These values replace the long ones, which would be equal in all
    // rows and make a single group.
    for (int i = 0; i < 4; ++i) {
        informes::Fila f = fila;
        if (!d.agrupar.isEmpty())
            f.insert(d.agrupar, QStringLiteral("DOC-%1").arg(i / 2));
        if (!d.seccion.isEmpty())
            f.insert(d.seccion, QStringLiteral("SECCION %1").arg(i % 2 == 0 ? 1 : 2));
        filas.append(f);
    }
    for (const informes::Fuente &fuente : d.fuentes)
        datos.tablas.insert(fuente.tabla, filas);
    return datos;
}

// A cell's text whole on one line inside its cell; empty when it is, else what is wrong.
QString unaLinea(const QTextTableCell &celda)
{
    // Walks the blocks of the cell and stops at the first that fails. An invalid block stands for
    // a nested frame and an empty one has nothing to cut, so both are passed over.
    for (QTextFrame::iterator it = celda.begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        if (!b.isValid() || b.text().isEmpty())
            continue;
        const QTextLayout *l = b.layout();
        if (l->lineCount() != 1)
            return QStringLiteral("«%1» en %2 líneas").arg(b.text()).arg(l->lineCount());
        // A single line can still be too wide when its text has no place to break. The half unit
        // absorbs rounding in the layout's widths.
        if (l->lineAt(0).naturalTextWidth() > l->lineAt(0).width() + 0.5)
            return QStringLiteral("«%1» más ancho que su celda").arg(b.text());
    }
    return {};
}

// What of a laid-out report does not fit: a cell of a number, date or code column broken over lines or
// wider than its cell, a total likewise, a table wider than the page inside its margins.
QStringList desbordes(const QTextDocument &doc, const informes::Definicion &d)
{
    QStringList r;
    const QTextFrameFormat marco = doc.rootFrame()->frameFormat();
    const double ancho = doc.pageSize().width() - marco.leftMargin() - marco.rightMargin();
    int celdas = 0;
    for (QTextFrame *f : doc.rootFrame()->childFrames()) {
        auto *tabla = qobject_cast<QTextTable *>(f);
        if (!tabla)
            continue;
        if (doc.documentLayout()->frameBoundingRect(tabla).width() > ancho + 0.5)
            r << QStringLiteral("tabla más ancha que la página en «%1»")
                     .arg(tabla->cellAt(0, 0).firstCursorPosition().block().text());
        // The body is recognised by its shape, as many columns as the definition and the first
        // title in its first cell, because the document holds other tables too, such as the
        // totals. A table with only the title row has no figures to check.
        const bool cuerpo = tabla->columns() == d.columnas.size() && tabla->rows() > 1 && !d.columnas.isEmpty()
            && tabla->cellAt(0, 0).firstCursorPosition().block().text() == d.columnas.first().titulo;
        // a totals table: a blank, the label and the figure
        const bool totales = tabla->columns() == 3 && tabla->cellAt(0, 0).firstCursorPosition().block().text().isEmpty();
        for (int fila = cuerpo ? 1 : 0; fila < tabla->rows(); ++fila)
            for (int c = 0; c < tabla->columns(); ++c) {
                // Checks a body cell only when its format may not be split, and of a totals table
                // only the third column, the figure.
                if (!(cuerpo && !informes::seParte(d.columnas[c].formato)) && !(totales && c == 2))
                    continue;
                ++celdas;
                const QString falla = unaLinea(tabla->cellAt(fila, c));
                if (!falla.isEmpty())
                    r << falla;
            }
    }
    // Without a single cell checked the list would be empty and the test would pass having
    // measured nothing, so that counts as a failure too.
    if (celdas == 0)
        r << QStringLiteral("ninguna cifra, fecha ni código");
    return r;
}

// Rows made up as they are asked for, the furthest asked for counted.
class OrigenContado : public informes::Origen
{
public:
    explicit OrigenContado(qsizetype filas) : m_filas(filas) {}
    // Answers how many of the first n rows exist: hasta(500) of 300 gives 300. The 500 asked for
    // goes into mayor, not the 300, so a request too far ahead shows even in a short source.
    qsizetype hasta(qsizetype n) override
    {
        mayor = std::max(mayor, n);
        return std::min(n, m_filas);
    }
    QList<informes::Fila> leer(qsizetype desde, qsizetype cuantas) override
    {
        QList<informes::Fila> filas;
        // Cut at the end of the source: leer(290, 40) of 300 rows gives ten, and from 300 on an
        // empty list.
        for (qsizetype i = desde; i < std::min(desde + cuantas, m_filas); ++i)
            filas.append(fila(i));
        mayor = std::max(mayor, desde + filas.size());
        return filas;
    }
    QList<informes::Fila> muestra() override { return {fila(0)}; }
    qsizetype mayor = 0; // the furthest row asked for

private:
    static informes::Fila fila(qsizetype i)
    {
        // Forty rows to a client: rows 0 to 39 are CLIENTE 0 and row 40 opens CLIENTE 1. The
        // product number is the row's index, so a lost or repeated row can be told from the
        // printed text.
        return {{QStringLiteral("cliente"), QStringLiteral("CLIENTE %1").arg(i / 40)},
                {QStringLiteral("producto"), QStringLiteral("PRODUCTO %1").arg(i)},
                {QStringLiteral("cantidad"), 1.0},
                {QStringLiteral("montobs"), 10.0},
                {QStringLiteral("montods"), 0.25},
                {QStringLiteral("fecha_inicio"), QDate(2024, 6, 3)},
                {QStringLiteral("fecha_final"), QDate(2024, 6, 3)}};
    }
    const qsizetype m_filas;
};

}

// Qt Test runs init and cleanup around every test function and every data row, also when a check
// fails. A failing QVERIFY or QCOMPARE returns from the function at once, which is why
// errorDeLectura gives its table the old name back before the first check and
// reporteLargoPorPaginas empties its own through a guard.
class TestReportes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    void init()
    {
        reiniciarSesion();
        comoUsuario(QStringLiteral("1"), QStringLiteral("caja1"));
        // Removes the rows of every user, which VaciarRptFacturas would not.
        EjecutarAux(QStringLiteral("DELETE FROM rpt_facturas"));
    }

    void cleanup() { cerrarVentanas(); }

    void numeros_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("muestra");
        QTest::newRow("5") << 5 << "Factura" << true;
        QTest::newRow("7, el mismo que 5") << 7 << "Factura" << true;
        QTest::newRow("16") << 16 << "Copia Factura" << true;
        QTest::newRow("8") << 8 << "NOTA DE ENTREGA" << true;
        QTest::newRow("29") << 29 << "Recibo de Pago" << true;
        // 6 has a title in the report table but no definition, while 0 and 30 get only the generic
        // title Reporte; all three must end in the error box.
        QTest::newRow("6 sin definicion") << 6 << "Inventario" << false;
        QTest::newRow("0") << 0 << "Reporte" << false;
        QTest::newRow("30") << 30 << "Reporte" << false;
    }

    // The caption comes from the report table; a number the engine has no report for says so with the
    // error icon and leaves the window open and empty.
    void numeros()
    {
        QFETCH(int, numero);
        QFETCH(QString, titulo);
        QFETCH(bool, muestra);
        GuionDialogos guion;
        // Staged for the numbers without a report as well, so that their empty window comes from
        // the missing report and not from a lack of rows.
        escenificarFactura(QStringLiteral("00000123"), QStringLiteral("Ana Rojas"));
        sesion().NumeroReporte = numero;
        auto *w = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), titulo);
        QCOMPARE(w->reporteMostrado(), muestra ? numero : 0);
        QCOMPARE(w->crViewer->documento() != nullptr, muestra);
        // A wait cursor set during the load must be gone by now, on the failing path too.
        QVERIFY(!QApplication::overrideCursor());
        if (muestra) {
            QVERIFY(guion.llamadas().isEmpty());
            QVERIFY(textoMostrado(w).contains(QStringLiteral("Ana Rojas")));
            return;
        }
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().texto,
                 QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de instalación"));
        QCOMPARE(guion.ultima().titulo, dialogos::tituloAplicacion());
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(w->isVisible());
    }

    // Two cashiers stage their invoices at once: each sees only their own, and clearing one's rows
    // leaves the other's.
    void porUsuario()
    {
        GuionDialogos guion;
        escenificarFactura(QStringLiteral("00000123"), QStringLiteral("Ana Rojas"));
        comoUsuario(QStringLiteral("2"), QStringLiteral("caja2"));
        // The quotes, backslash, semicolon and dashes would end or alter a statement put together
        // as text; they must come back unchanged.
        escenificarFactura(QStringLiteral("00000124"), QStringLiteral("O'Brien \\ \"Beto\"; --"));

        sesion().NumeroReporte = 5;
        QString texto = textoMostrado(ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes")));
        QVERIFY(texto.contains(QStringLiteral("O'Brien \\ \"Beto\"; --")));
        QVERIFY(texto.contains(QStringLiteral("00000124")));
        QVERIFY(!texto.contains(QStringLiteral("Ana Rojas")));
        cerrarVentanas();

        comoUsuario(QStringLiteral("1"), QStringLiteral("caja1"));
        VaciarRptFacturas();
        QCOMPARE(ConsultarAux(QStringLiteral("SELECT COUNT(*) AS n FROM rpt_facturas WHERE id_usuario = 2"))
                     .entero(QStringLiteral("n")),
                 2);
        QCOMPARE(ConsultarAux(QStringLiteral("SELECT COUNT(*) AS n FROM rpt_facturas WHERE id_usuario = 1"))
                     .entero(QStringLiteral("n")),
                 0);
        // The session's report is still 5, but this user has no rows left: the report lays out
        // with the notice instead of failing, and the rows of caja2 do not appear.
        texto = textoMostrado(ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes")));
        QVERIFY(texto.contains(QStringLiteral("No hay datos para mostrar.")));
        QVERIFY(!texto.contains(QStringLiteral("Beto")));
    }

    // The window exists once: asking for another report while it is open shows the new one in it, read
    // from the rows staged now.
    void unaSolaVentana()
    {
        GuionDialogos guion;
        escenificarFactura(QStringLiteral("00000123"), QStringLiteral("Ana Rojas"));
        sesion().NumeroReporte = 5;
        auto *primera = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
        QVERIFY(textoMostrado(primera).contains(QStringLiteral("Ana Rojas")));
        // Clearing the staging table does not touch the report on screen, so Beto Lara can appear
        // only if the second mostrar reads again.
        VaciarRptFacturas();
        escenificarFactura(QStringLiteral("00000124"), QStringLiteral("Beto Lara"));
        sesion().NumeroReporte = 16;
        auto *segunda = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
        QCOMPARE(segunda, primera);
        QCOMPARE(segunda->windowTitle(), QStringLiteral("Copia Factura"));
        QCOMPARE(segunda->reporteMostrado(), 16);
        QVERIFY(textoMostrado(segunda).contains(QStringLiteral("Beto Lara")));
        QVERIFY(!textoMostrado(segunda).contains(QStringLiteral("Ana Rojas")));
        QVERIFY(segunda->isMaximized() || segunda->windowState().testFlag(Qt::WindowMaximized));
    }

    // A report of several pages opens at its first page, also when it replaces one already shown.
    void abreEnLaPrimeraPagina()
    {
        GuionDialogos guion;
        for (int i = 0; i < 60; ++i)
            escenificarFactura(QStringLiteral("00000123"), QStringLiteral("Ana Rojas"));
        sesion().NumeroReporte = 5;
        for (int vez = 0; vez < 2; ++vez) {
            auto *w = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
            QVERIFY(w);
            // Lets the event loop run so that the pages are laid out and the scroll bar has its
            // range before it is read.
            QTest::qWait(50);
            informes::Paginas *vista = w->crViewer->vista;
            QVERIFY(vista->pageCount() > 2);
            QScrollBar *barra = vista->verticalScrollBar();
            QVERIFY(barra->maximum() > 0);
            QCOMPARE(barra->value(), barra->minimum());
            QCOMPARE(vista->currentPage(), 1);
            // Leaves the view at the end, so the second pass, with the window still open, proves
            // that showing a report scrolls back to the top.
            barra->setValue(barra->maximum());
        }
    }

    // A failing read is told in the program's words with the error icon, never in the server's (which name
    // the table); the window stays open, empty.
    void errorDeLectura()
    {
        GuionDialogos guion;
        soporte::comoPropietario(QStringLiteral("RENAME TABLE rpt_facturas TO rpt_facturas_aparte"));
        sesion().NumeroReporte = 5;
        auto *w = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
        // The name goes back before the first check: a failing check would return and leave the
        // DELETE in every later init without its table.
        soporte::comoPropietario(QStringLiteral("RENAME TABLE rpt_facturas_aparte TO rpt_facturas"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Factura"));
        QVERIFY(!w->crViewer->documento());
        QCOMPARE(w->reporteMostrado(), 0);
        QCOMPARE(guion.llamadas().size(), 1);
        QVERIFY2(guion.ultima().texto.contains(QStringLiteral("le falta una tabla")), qPrintable(guion.ultima().texto));
        QVERIFY2(!guion.ultima().texto.contains(QStringLiteral("rpt_facturas")), qPrintable(guion.ultima().texto));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(!QApplication::overrideCursor());
    }

    void parametros()
    {
        GuionDialogos guion;
        escenificarFactura(QStringLiteral("1"), QStringLiteral("Ana Rojas"));
        sesion().NumeroReporte = 5;
        // Reads through LeerDatosReporte alone, without a window: the parameters passed in come
        // back in datos.parametros and the rows under their table's name, the first line staged
        // coming first.
        const auto datos = LeerDatosReporte(*informes::definicion(QStringLiteral("factura")),
                                            {{QStringLiteral("Parametro1"), QStringLiteral("x")}});
        QCOMPARE(datos.parametros.value(QStringLiteral("Parametro1")).toString(), QStringLiteral("x"));
        QCOMPARE(datos.tablas.value(QStringLiteral("rpt_facturas")).size(), 2);
        QCOMPARE(datos.tablas.value(QStringLiteral("rpt_facturas")).first().value(QStringLiteral("descripcion")).toString(),
                 QStringLiteral("HARINA"));
    }

    void cadaReporteCabe_data()
    {
        QTest::addColumn<int>("numero");
        for (int n = 1; n <= 29; ++n) {
            // Numbers 1 to 29 are all expected to have an entry in the report table, but some,
            // like 6, have no definition and get no data row.
            const informes::Reporte *r = informes::reporte(n);
            if (informes::definicion(r->definicion))
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(n).arg(r->definicion))) << n;
        }
    }
    // Every report, filled with the longest values a shop has, lays out with no number, date or code
    // broken over two lines or cut by its cell, every total whole, and nothing past the page's margins.
    void cadaReporteCabe()
    {
        QFETCH(int, numero);
        const informes::Reporte *r = informes::reporte(numero);
        const informes::Definicion *d = informes::definicion(r->definicion);
        // Composed from made-up rows, with no staging table or window. desbordes returns every
        // misfit it finds, so one run names all the cells that fail and not just the first.
        const auto doc = informes::componer(*d, datosLargos(*d), r->titulo);
        const QStringList fallas = desbordes(*doc, *d);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("; "))));
    }

    // The two tax books from the program's own staging: a supplier's 14-character invoice number stays
    // whole (two invoices that differ in the last characters print apart), and the books lie across a
    // landscape page with every figure, date, RIF and number on one line.
    void librosEnteros()
    {
        // The counts expected below, 2 purchases and 1 sale, hold only with the rows inserted
        // here, so the four tables are emptied first.
        soporte::vaciar({"compras", "proveedores", "libro_ventas", "clientes"});
        Ejecutar(
            "INSERT INTO proveedores (cod_proveedor, nombre_proveedor, rif) VALUES ('PR1', 'DISTRIBUIDORA NACIONAL DE VIVERES', "
            "'J-40000001-0')");
        // The amounts agree with each other, 9602262.07 + 1536361.93 = 11138624 and 5140.34 +
        // 822.45 = 5962.79, and the two invoice numbers differ only in the last digit, so a cut
        // number would make them print alike.
        Ejecutar(
            "INSERT INTO compras (nu_factura, cod_proveedor, fecha, id_condicion, nu_controli, subtotal, iva, total, alicuota, "
            "base_imponible, nu_debito, nu_credito, nu_control) VALUES "
            "('FAC-2024-00123', 'PR1', '2025-03-30', 1, 'X1', 9602262.07, 1536361.93, 11138624, 16, 9602262.07, 12345678, "
            "23456789, 1234567890), ('FAC-2024-00124', 'PR1', '2025-03-30', 2, 'X2', 5140.34, 822.45, 5962.79, 16, 5140.34, 0, "
            "0, 7)");
        Ejecutar("INSERT INTO clientes (cedulapk, nombre) VALUES ('J-40000001-0', 'INVERSIONES Y SUMINISTROS DEL CENTRO')");
        Ejecutar("INSERT INTO libro_ventas (nu_operacion, fecha, cedulapk, nu_factura, nu_control, id_tipo_transaccion, monto, "
                 "base_imponible, alicuota, impuesto_iva, mes) VALUES (1, '2025-03-30', 'J-40000001-0', '000012345678', "
                 "'000012345678', 1, 1160000.99, 1000000.85, 16, 160000.14, '03')");
        const libros::Empresa empresa{QStringLiteral("Bodega La Esquina"), QStringLiteral("Calle 5, Maracay"),
                                      QStringLiteral("J-12345678-9")};
        const QDate dia(2025, 3, 30);
        for (const int numero : {libros::kReporteCompras, libros::kReporteVentas}) {
            // Held until the end of the pass, so one book's staging, reading and PDF are done
            // before the other's staging begins; both books go through the same staging table.
            BloqueoServidor bloqueo(libros::kRptLibro);
            if (numero == libros::kReporteCompras)
                QCOMPARE(libros::PrepararCompras({dia, dia, {}, {}}, empresa), 2);
            else
                QCOMPARE(libros::PrepararVentas({dia, dia}, empresa), 1);
            const informes::Definicion *d = informes::definicion(informes::reporte(numero)->definicion);
            const auto doc = informes::componer(*d, LeerDatosReporte(*d), informes::reporte(numero)->titulo);
            QVERIFY(informes::apaisado(*doc));
            const QStringList fallas = desbordes(*doc, *d);
            QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("; "))));
            const QString texto = doc->toPlainText();
            QVERIFY(texto.contains(QStringLiteral("30/03/2025")));
            QVERIFY(texto.contains(QStringLiteral("J-40000001-0")));
            if (numero == libros::kReporteCompras) {
                QVERIFY2(texto.contains(QStringLiteral("FAC-2024-00123")), qPrintable(texto));
                QVERIFY(texto.contains(QStringLiteral("FAC-2024-00124")));
                QVERIFY(texto.contains(QStringLiteral("11.138.624,00")));
            }
            QString error;
            const QString pdf = QDir(soporte::carpetaTemporal()).filePath(QStringLiteral("libro-%1.pdf").arg(numero));
            QVERIFY2(informes::guardarPdf(*doc, pdf, &error), qPrintable(error));
        }
    }

    // The staging table of the books is as wide as what it copies, as the reset jobs make it too.
    void anchosDelEscenario_data()
    {
        QTest::addColumn<QString>("escenario");
        QTest::addColumn<QString>("origen");
        QTest::newRow("factura de compra") << "rpt_libro_compras.nu_factura"
                                           << "compras.nu_factura";
        QTest::newRow("factura de venta") << "rpt_libro_compras.nu_factura"
                                          << "libro_ventas.nu_factura";
        QTest::newRow("nota de crédito") << "rpt_libro_compras.nu_nota_credito"
                                         << "libro_ventas.nu_nota_credito";
        QTest::newRow("rif del proveedor") << "rpt_libro_compras.rif_proveedor"
                                           << "proveedores.rif";
        QTest::newRow("cédula del cliente") << "rpt_libro_compras.rif_proveedor"
                                            << "clientes.cedulapk";
        QTest::newRow("proveedor") << "rpt_libro_compras.proveedor"
                                   << "proveedores.nombre_proveedor";
        QTest::newRow("cliente") << "rpt_libro_compras.proveedor"
                                 << "clientes.nombre";
        QTest::newRow("empresa") << "rpt_libro_compras.empresa"
                                 << "configuracion.empresa";
        QTest::newRow("rif de la empresa") << "rpt_libro_compras.rif"
                                           << "configuracion.rif";
    }
    void anchosDelEscenario()
    {
        QFETCH(QString, escenario);
        QFETCH(QString, origen);
        const auto ancho = [](const QString &columna) {
            // A text column answers with its length; a numeric one has none, so COALESCE takes its
            // digits plus one: precision 10 needs 11 characters.
            return Consultar(QStringLiteral("SELECT COALESCE(CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION + 1) AS n FROM "
                                            "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                            "AND COLUMN_NAME = ?"),
                             {columna.section(u'.', 0, 0), columna.section(u'.', 1)})
                .entero(QStringLiteral("n"));
        };
        // An origin of width 0 would pass the comparison below with any staging column, so it is
        // ruled out first.
        QVERIFY(ancho(origen) > 0);
        QVERIFY2(ancho(escenario) >= ancho(origen),
                 qPrintable(QStringLiteral("%1 < %2").arg(ancho(escenario)).arg(ancho(origen))));
    }

    // The reports whose rows carry dates as text, each in the form its window stages, print them in the
    // program's short date like every other report.
    void fechasDeUnaForma_data()
    {
        QTest::addColumn<QString>("definicion");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QVariantMap>("fila");
        // The rpt_grafico rows carry the day first and the expense rows the year first. The last
        // day, 31 March, appears in every row under one column or another and is what the test
        // looks for.
        const QVariantMap grafico{{"producto", "PIZZA"},
                                  {"cantidad", 2},
                                  {"precio", 23.2},
                                  {"costo", 4},
                                  {"costototal", 8},
                                  {"fecha_inicio", "30-03-2025"},
                                  {"fecha_final", "31-03-2025"},
                                  {"categoria", ""}};
        QTest::newRow("17") << "Grafico2"
                            << "rpt_grafico" << grafico;
        QTest::newRow("18") << "resumen"
                            << "rpt_grafico" << grafico;
        QTest::newRow("21") << "gastos"
                            << "rpt_gastos" << QVariantMap{{"fecha", "2025-03-30"},
                                                           {"montomn", 10},
                                                           {"montodivisa", 1},
                                                           {"tasadeldia", 40},
                                                           {"fecha_inicio", "2025-03-30"},
                                                           {"fecha_final", "2025-03-31"}};
        QTest::newRow("22") << "Rpt_gastosxdia"
                            << "rpt_gastosxdia" << QVariantMap{{"fecha", "2025-03-31"}, {"pagina", 1}, {"tasadeldia", 40},
                                                               {"e1", "LUZ"},           {"m1", 10},    {"totalnacional", 10},
                                                               {"totaldolares", 0.25}};
    }
    void fechasDeUnaForma()
    {
        QFETCH(QString, definicion);
        QFETCH(QString, tabla);
        QFETCH(QVariantMap, fila);
        informes::Datos datos;
        datos.tablas.insert(tabla, {fila});
        const QString texto = informes::componer(*informes::definicion(definicion), datos, QStringLiteral("x"))->toPlainText();
        QVERIFY2(texto.contains(QStringLiteral("31/03/2025")), qPrintable(texto));
        // The piece -03- is common to 30-03-2025 and 2025-03-30, so its absence shows that no date
        // was printed as staged.
        QVERIFY(!texto.contains(QStringLiteral("-03-")));
    }

    // Report 5 from staged rows straight into a PDF.
    // A report of thousands of rows is read a slice at a time from its own copy of the staged rows and
    // laid out a page at a time: its first page shows at once, the staging table may be filled again
    // meanwhile, and the last page closes with the total of every row, as a PDF too.
    void reporteLargoPorPaginas()
    {
        informes::Definicion d;
        d.nombre = QStringLiteral("RP_ClientesProductos");
        d.fuentes = {{QStringLiteral("rpt_productosclientes"), {}, QStringLiteral("id_rp")}};
        d.membrete = {informes::campo("Productos Vendidos por Cliente", "")};
        d.seccion = QStringLiteral("cliente");
        d.etiquetaSeccion = QStringLiteral("Cliente");
        d.columnas = {{QStringLiteral("Producto"), QStringLiteral("producto"), Formato::Texto, 60, {}, {}},
                      {QStringLiteral("Monto Bs."), QStringLiteral("montobs"), Formato::Monto, 20, {}, {}}};
        d.totales = {{QStringLiteral("Monto Bs."), QStringLiteral("montobs"), informes::Calculo::Suma, Formato::Monto, true}};
        // Registered before report 13 is asked for, since the checks below rely on these columns,
        // the section label and the closing total.
        informes::registrar(d);
        EjecutarAux(QStringLiteral("DELETE FROM rpt_productosclientes"));
        // The guard empties the table on any return, early ones from a failing check included.
        const auto vaciar = qScopeGuard([] { EjecutarAux(QStringLiteral("DELETE FROM rpt_productosclientes")); });
        // The server makes the 7000 rows itself from the MariaDB sequence seq_1_to_7000. Row 1 is
        // worth 1.01 and row 7000 is worth 71.00; the sum is 0.01 × 24503500 + 7000 = 252035.
        soporte::comoPropietario(
            QStringLiteral("INSERT INTO rpt_productosclientes (cliente, producto, cantidad, montobs, montods) "
                           "SELECT CONCAT('CLIENTE ', LPAD(seq DIV 40, 3, '0')), CONCAT('PRODUCTO ', seq), 1, seq * 0.01 + 1, 0 "
                           "FROM seq_1_to_7000"));
        // Taken now because the table is emptied before the last page is compared with this sum.
        const double total =
            ConsultarAux(QStringLiteral("SELECT SUM(montobs) AS s FROM rpt_productosclientes")).numero(QStringLiteral("s"));
        const QString ruta = soporte::carpetaTemporal() + QStringLiteral("/largo.pdf");
        QString error;
        QVERIFY2(GuardarReportePdf(13, ruta, &error), qPrintable(error));
        QVERIFY(QFile(ruta).size() > 1000);

        sesion().NumeroReporte = 13;
        auto *w = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
        informes::Paginado *paginado = w->crViewer->paginado();
        QVERIFY(paginado);
        QVERIFY(!w->crViewer->documento());
        QVERIFY(w->crViewer->vista->pageCount() >= 1);
        // Emptied while the layout may still be going on: any row read from here on must come from
        // the report's own copy.
        EjecutarAux(QStringLiteral("DELETE FROM rpt_productosclientes"));
        // laid out in the background: seconds in the plain build, minutes under a sanitizer on a busy machine
        QTRY_VERIFY_WITH_TIMEOUT(w->crViewer->completo(), 180000);
        const int paginas = paginado->paginas();
        const auto texto = [&](int pagina) { return paginado->hoja(pagina)->texto(); };
        // Pages count from 0, so paginas - 1 is the last. The total must be the very end of its
        // text, after the last product, and equal the server's sum.
        QVERIFY(texto(paginas - 1).contains(QStringLiteral("PRODUCTO 7000")));
        QVERIFY2(texto(paginas - 1).trimmed().endsWith(informes::formatear(total, Formato::Monto)),
                 qPrintable(texto(paginas - 1).right(60)));
        // the first rows read again, from the copy: the staging table is empty now
        QVERIFY(texto(0).contains(QStringLiteral("PRODUCTO 1\n")));
        // Rows 1 to 39 divided by 40 give 0, padded to 000. The line break in the check above
        // keeps PRODUCTO 10 or 100 from passing for PRODUCTO 1.
        QVERIFY(texto(0).contains(QStringLiteral("Cliente: CLIENTE 000")));
    }

    // A report handed over by the window that reads it as it goes shows its first page from that page's
    // rows, long or short: it is not read two thousand rows ahead to tell which first.
    void origenDesdeSuPrimeraPagina_data()
    {
        QTest::addColumn<qsizetype>("filas");
        QTest::newRow("largo") << qsizetype(3000);
        QTest::newRow("corto") << qsizetype(300);
    }
    void origenDesdeSuPrimeraPagina()
    {
        QFETCH(qsizetype, filas);
        auto origen = std::make_shared<OrigenContado>(filas);
        // The first row is put in the source's own data beforehand; this read already sets mayor
        // to 1, far under the limit checked below.
        origen->datos.tablas.insert(QStringLiteral("rpt_productosclientes"), origen->leer(0, 1));
        Form_Reportes::PasarOrigen(13, origen);
        sesion().NumeroReporte = 13;
        auto *w = ventanas::mostrar<Form_Reportes>(QStringLiteral("Form_Reportes"));
        QVERIFY(w->crViewer->paginado());
        QVERIFY(w->crViewer->vista->pageCount() >= 1);
        // Checked before the wait below, because completing the report reads all the rows and
        // would carry mayor to the end. Asking for 2000 rows ahead would fail here even with 300
        // rows, since hasta counts what was asked.
        QVERIFY2(origen->mayor <= 100, qPrintable(QString::number(origen->mayor)));
        QVERIFY(w->crViewer->paginado()->hoja(0)->texto().contains(QStringLiteral("PRODUCTO 0\n")));
        QTRY_VERIFY_WITH_TIMEOUT(w->crViewer->completo(), 180000);
        // and the rest read after it, every row once
        informes::Paginado *paginado = w->crViewer->paginado();
        QString todo;
        for (int k = 0; k < paginado->paginas(); ++k)
            todo += paginado->hoja(k)->texto() + u'\n';
        // Each row prints PRODUCTO once, so the count shows rows lost or repeated where one page
        // or slice ends and the next begins. The comparison minds case, so the column title
        // Producto is not counted.
        QCOMPARE(todo.count(QStringLiteral("PRODUCTO ")), filas);
        QVERIFY(todo.contains(QStringLiteral("PRODUCTO %1\n").arg(filas - 1)));
    }

    void pdf()
    {
        escenificarFactura(QStringLiteral("00000123"), QStringLiteral("Ana Rojas"));
        const QString ruta = soporte::carpetaTemporal() + QStringLiteral("/factura.pdf");
        QString error;
        QVERIFY2(GuardarReportePdf(5, ruta, &error), qPrintable(error));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
        QVERIFY(f.size() > 1000);

        // Report 6 has no definition: the call returns false, gives the reason in error and leaves
        // no file behind.
        QVERIFY(!GuardarReportePdf(6, soporte::carpetaTemporal() + QStringLiteral("/inventario.pdf"), &error));
        QCOMPARE(error, kReporteNoEncontrado);
        QVERIFY(!QFile::exists(soporte::carpetaTemporal() + QStringLiteral("/inventario.pdf")));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is declared in this .cpp file.
TQ_TEST_MAIN(TestReportes)
#include "test_reportes.moc"
