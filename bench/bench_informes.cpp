// The back-office reports over a busy shop's month: 1,000,000 sale lines in the month asked for (and
// 500,000 in the months before it), 100,000 products (TARVQUEN_PRODUCTOS: run it at 100000 and 1000000),
// 5,000 customers, 300,000 payments, and a sales book of 200,000 rows in the month (400,000 in all); and
// a quiet day after the month, of 200 lines. Each report runs as the user's click does,
// staging included, and beside it, interleaved in the same loop so that the machine's load cancels
// out in the ratio, its reference: one read of the rows the report must read, summed by the server
// and nothing else, the least any report of them can cost. Last, the inventory report's staging at
// 100,000 and 1,000,000 products. Medians of 5 runs, in milliseconds, with the
// round trips of one run.
// Run by hand: ./build/bench/bench_informes [part of a report's name, to run only those; several apart by '|']
#include "support/bd_pruebas.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "catalogue/Form_Productos.h"
#include "catalogue/inventario.h"
#include "purchases/Form_LibroVentas.h"
#include "reports/Form_Consulta_VentaDiaria.h"
#include "reports/corridas.h"
#include "reports/form_Resumen.h"
#include "reports/resumen_ventas.h"
#include "core/reportes/Form_Reportes.h"
#include "core/reportes/datos_reporte.h"
#include "core/ventanas.h"
#include "platform/informes/composicion_informe.h"
#include "platform/informes/paginas_informe.h"
#include "platform/informes/visor_informe.h"
#include "support/guion_dialogos.h"
#include "banco.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QScrollBar>
#include <QFile>
#include <QTextDocument>
#include <QThreadPool>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QDate kDesde(2024, 5, 1);
const QDate kHasta(2024, 5, 31);
// a day of few sales: its summaries must not cost as much as the catalogue
const QDate kTranquilo(2024, 6, 15);
constexpr int kLineasTranquilo = 200;
// A short run lays out whole reports of a few pages only: their layout, not their rows, is what takes long.
int filas(int n) { return banco::corto() ? std::min(n, 600) : n; }
const int kProductos =
    filas(qEnvironmentVariableIsSet("TARVQUEN_PRODUCTOS") ? qEnvironmentVariableIntValue("TARVQUEN_PRODUCTOS") : 100000);
const int kClientes = filas(5000);
const int kCompradores = kClientes + kClientes / 10; // the customers the documents name, a tenth not registered
// TARVQUEN_LINEAS: the month's lines (100000 for the smaller run)
const int kLineasMes =
    filas(qEnvironmentVariableIsSet("TARVQUEN_LINEAS") ? qEnvironmentVariableIntValue("TARVQUEN_LINEAS") : 1000000);
const int kLineasAntes = filas(500000);
const int kPagos = filas(300000);
const int kLibroMes = filas(200000);

// a busy week that sold few products, spread over the catalogue: too many lines to read whole, too few
// products for a walk of the catalogue's names
const QDate kSemanaDesde(2024, 7, 1);
const QDate kSemanaHasta(2024, 7, 7);
const int kLineasSemana = filas(60000);
constexpr int kProductosSemana = 300;
// a busy week that sold 12,000 products whose names sort after every other (a new supplier's range):
// walking the catalogue's names from the start would read almost all of it before the first of them
const QDate kAlFinalDesde(2024, 7, 8);
const QDate kAlFinalHasta(2024, 7, 14);
const int kProductosAlFinal = filas(12000);
// customers on file who bought nothing in any range measured: a summary of a quiet day must not rank them
const int kClientesSinCompras = filas(300000);

// Products `desde` to `hasta` of the catalogue.
void agregarProductos(int desde, int hasta)
{
    banco::llenarPorTramos(
        QStringLiteral(
            "INSERT INTO productos (cod_producto, nombre_producto, descripcion, cantidad, costo, cod_categoria, foto, "
            "id_tipoproducto, exento) "
            "SELECT CONCAT('P', seq), CONCAT('PRODUCTO ', seq), CONCAT('DESCRIPCION ', seq), 100, 2, 1 + seq % 20, '', "
            "1, IF(seq % 7 = 0, 'SI', 'NO') FROM seq_%1_to_%2"),
        hasta, desde);
}

void preparar()
{
    const banco::Llenado llenado;
    soporte::iniciarBaseDatos();
    // rows made by the server from its number sequences: a million INSERTs from here would take longer
    // than everything measured
    agregarProductos(1, kProductos);
    soporte::comoPropietario(
        "INSERT INTO categoria (cod_categoria, categoria) SELECT seq, CONCAT('FAMILIA ', seq) FROM seq_1_to_20");
    soporte::comoPropietario(
        QStringLiteral(
            "INSERT INTO clientes (cedulapk, nombre) SELECT CONCAT('V-', seq), CONCAT('CLIENTE ', seq) FROM seq_1_to_%1")
            .arg(kClientes));
    // five months before the one asked for, 100,000 lines each, and 1,000,000 in it, each with the rate it
    // was sold at as the completion stores it; a customer of 5,500 documents (500 not registered), each
    // buying again what he bought before
    const QString cliente = QStringLiteral("CONCAT('V-', 1 + seq % %1)").arg(kCompradores);
    const QString producto =
        QStringLiteral("CONCAT('P', 1 + (seq % %1 * 7919 + seq % 37 * 101) % %2)").arg(kCompradores).arg(kProductos);
    const auto porPartes = [](const QString &sql, int hasta, int primera = 1) { banco::llenarPorTramos(sql, hasta, primera); };
    porPartes(
        QStringLiteral(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno, "
            "por_iva) "
            "SELECT %1, %2, 1 + seq % 3, 14 + seq % 2, seq, 10 + seq % 50, DATE_SUB('2024-04-30', INTERVAL seq % 150 DAY), "
            "0.25, 1, 16 FROM seq_%3_to_%4")
            .arg(cliente, producto),
        kLineasAntes);
    porPartes(
        QStringLiteral(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno, "
            "por_iva) "
            "SELECT %1, %2, 1 + seq % 3, 14 + seq % 2, seq, 10 + seq % 50, DATE_ADD('2024-05-01', INTERVAL seq % 31 DAY), "
            "0.25, 1 + seq % 2, 16 FROM seq_%3_to_%4")
            .arg(cliente, producto),
        kLineasMes);
    soporte::comoPropietario(
        QStringLiteral(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, turno, "
            "por_iva) SELECT %1, %2, 1 + seq % 3, 14 + seq % 2, seq, 10 + seq % 50, ?, 0.25, 1, 16 FROM seq_1_to_%3")
            .arg(cliente, producto)
            .arg(kLineasTranquilo),
        {kTranquilo});
    porPartes(QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, "
                             "montodivisa, turno, por_iva) "
                             "SELECT %1, CONCAT('P', 1 + seq % %2 * %3), 1 + seq % 3, 14 + seq % 2, seq, 10 + seq % 50, "
                             "DATE_ADD('2024-07-01', INTERVAL seq % 7 DAY), 0.25, 1, 16 FROM seq_%4_to_%5")
                  .arg(cliente)
                  .arg(kProductosSemana)
                  .arg(std::max(1, kProductos / kProductosSemana)),
              kLineasSemana);
    banco::llenarPorTramos(QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, cantidad, costo, "
                                          "cod_categoria, foto, id_tipoproducto, exento) "
                                          "SELECT CONCAT('Z', seq), CONCAT('ZZ PRODUCTO ', seq), CONCAT('ZZ DESCRIPCION ', seq), "
                                          "100, 2, 1 + seq % 20, '', 1, 'NO' FROM seq_%1_to_%2"),
                           kProductosAlFinal);
    porPartes(QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, "
                             "montodivisa, turno, por_iva) "
                             "SELECT %1, CONCAT('Z', 1 + seq % %2), 1 + seq % 3, 14 + seq % 2, seq, 10 + seq % 50, "
                             "DATE_ADD('%3', INTERVAL seq % 7 DAY), 0.25, 1, 16 FROM seq_%4_to_%5")
                  .arg(cliente)
                  .arg(kProductosAlFinal)
                  .arg(kAlFinalDesde.toString(Qt::ISODate)),
              kLineasSemana);
    banco::llenarPorTramos(QStringLiteral("INSERT INTO clientes (cedulapk, nombre) SELECT CONCAT('E-', seq), "
                                          "CONCAT('CLIENTE SIN COMPRAS ', seq) FROM seq_%1_to_%2"),
                           kClientesSinCompras);
    porPartes(QStringLiteral(
                  "INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, nu_referencia, id_banco, "
                  "correo, envia, turno) "
                  "SELECT seq, 10 + seq % 90, 'V-1', 14 + seq % 2, 1 + seq % 8, DATE_SUB('2024-05-31', INTERVAL seq % 300 DAY), "
                  "'', 1, '', '', 1 + seq % 2 FROM seq_%1_to_%2"),
              kPagos);
    soporte::comoPropietario(
        "INSERT INTO compras (nu_factura, cod_proveedor, fecha, nu_controli, total) "
        "SELECT seq, 'PR1', DATE_ADD('2024-05-01', INTERVAL seq % 31 DAY), CONCAT(seq, '-PR1'), 100 FROM seq_1_to_2000");
    soporte::comoPropietario(
        QStringLiteral(
            "INSERT INTO compras_productos (cod_producto, costo, cantidad, exento, subtotal, nu_controli, tipo_inventario) "
            "SELECT CONCAT('P', 1 + (seq * 31) % %1), 2, 5, 0, 10, CONCAT(1 + seq % 2000, '-PR1'), 1 FROM seq_1_to_10000")
            .arg(kProductos));
    soporte::comoPropietario("INSERT INTO gastos (fecha, pagina, totalnacional, totaldolares, tasadeldia) "
                             "SELECT DATE_ADD('2024-05-01', INTERVAL seq DAY), 1, 50, 1.25, 40 FROM seq_0_to_30");
    Ejecutar("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, id_usuario) "
             "VALUES ('2024-05-15', '08:00:00', '2024-05-15', '08:00:00', 1, 100, 14)");
    // the sales book: the month before and the month asked for, 200,000 invoices each, in the order written
    porPartes(
        QStringLiteral("INSERT INTO libro_ventas (nu_operacion, fecha, cedulapk, nu_factura, nu_control, id_tipo_transaccion, "
                       "monto, base_imponible, alicuota, impuesto_iva, mes) "
                       "SELECT 1 + seq % %1, DATE_ADD('2024-04-01', INTERVAL seq DIV %1 MONTH) + INTERVAL seq % %1 DIV %2 DAY, "
                       "%3, seq, seq, 1, 116, 100, 16, 16, '01' FROM seq_%4_to_%5")
            .arg(kLibroMes)
            .arg((kLibroMes + 27) / 28)
            .arg(cliente),
        2 * kLibroMes - 1, 0);
    soporte::comoPropietario(
        "INSERT INTO usuarios (id_usuario, nombre_usuario) VALUES (14, 'VENDEDOR 14') ON DUPLICATE KEY UPDATE "
        "nombre_usuario = 'VENDEDOR 14'");
    Ejecutar("UPDATE configuracion SET por_iva = 16, igtf = 1, por_igtf = 3, valor_divisa = 40, dato1 = '1', por_m = 10, "
             "mostrardivisa = 1");
    for (const char *t : {"productos", "clientes", "ventas", "pagos", "libro_ventas"})
        soporte::comoPropietario(QStringLiteral("ANALYZE TABLE ") + QLatin1String(t));
    reloj::fijar(QDateTime(QDate(2024, 5, 15), QTime(18, 0)));
    Sesion &s = sesion();
    s.IdUsuario = QStringLiteral("14");
    s.NombreUsuario = QStringLiteral("caja1");
    s.NivelUsuario = QStringLiteral("Administrador");
    s.TurnoActual = 1;
}

// A run as the user sees it: staged, and the grid's first screen read.
int primeraPantalla(const resumen_ventas::Resultado &r) { return r.escenificadas + r.filas(0, 200).RecordCount(); }

// One read of the month's sale lines from their period key, summed.
void referenciaMes()
{
    Consultar("SELECT COUNT(*) AS n, SUM(cantidad * precio) AS s FROM ventas WHERE fecha BETWEEN ? AND ?", {kDesde, kHasta});
}

// The machine's load average over the last minute, printed beside each figure.
QString carga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 0) : QString();
}

QString g_solo; // the reports run: those whose name holds this text, or one of the texts between '|'

bool elegido(const QString &nombre)
{
    for (const QString &parte : g_solo.split(u'|'))
        if (nombre.contains(parte, Qt::CaseInsensitive))
            return true;
    return false;
}

// The report run beside its reference, interleaved; the rows it staged or listed, and its round trips.
void medir(const char *nombre, const std::function<int()> &corrida, const std::function<void()> &referencia)
{
    if (!elegido(QString::fromLatin1(nombre)))
        return;
    std::vector<double> tCorrida, tReferencia;
    int filas = 0;
    corrida(); // the first read brings the month into the server's cache for both alike
    const quint64 antes = conexiones::idasYVueltas();
    filas = corrida();
    const quint64 idas = conexiones::idasYVueltas() - antes;
    for (int i = 0; i < banco::veces(5); ++i) {
        tReferencia.push_back(banco::ms(referencia));
        tCorrida.push_back(banco::ms([&] { filas = corrida(); }));
    }
    const double c = banco::mediana(tCorrida), r = banco::mediana(tReferencia);
    std::printf("%-24s %8.1f ms   referencia %7.1f ms   %5.2fx   %3llu idas y vueltas   %7d filas   carga %s\n", nombre, c, r,
                c / r, static_cast<unsigned long long>(idas), filas, qPrintable(carga()));
    std::fflush(stdout);
}

GuionDialogos *g_guion = nullptr;

void medirTodo()
{
    g_guion = new GuionDialogos;
    medir(
        "Por Clientes",
        [] {
            BloqueoServidor b(QStringLiteral("rpt_productosclientes"));
            return primeraPantalla(resumen_ventas::clientes({kDesde, kHasta}, 0, 16));
        },
        referenciaMes);
    medir(
        "Por Productos",
        [] {
            BloqueoServidor b(QStringLiteral("rpt_grafico"));
            return primeraPantalla(resumen_ventas::productos({kDesde, kHasta}, {}, 16));
        },
        referenciaMes);
    medir(
        "Por Vendedor",
        [] {
            BloqueoServidor b(QStringLiteral("rpt_productosclientes"));
            return primeraPantalla(resumen_ventas::clientes({kDesde, kHasta}, 14, 16));
        },
        referenciaMes);
    medir(
        "Movimiento inventario",
        [] {
            BloqueoServidor b(QStringLiteral("rpt_invporperiodo"));
            return primeraPantalla(resumen_ventas::movimiento({kDesde, kHasta}, 0, {}));
        },
        referenciaMes);
    medir(
        "Ventas compras gastos",
        [] {
            BloqueoServidor b(QStringLiteral("rpt_vcg"));
            return corridas::ventasComprasGastos({kDesde, kHasta}, 16);
        },
        referenciaMes);
    {
        Form_LibroVentas w;
        w.resize(1280, 800);
        w.show();
        w.DTPicker2->setDate(kDesde);
        w.DTPicker3->setDate(kHasta);
        medir(
            "Libro de ventas Buscar",
            [&] {
                QTest::mouseClick(w.Command_Buscar, Qt::LeftButton);
                return w.DataGrid1->model()->rowCount();
            },
            [] {
                Consultar("SELECT COUNT(*) AS n, SUM(monto) AS s FROM libro_ventas WHERE fecha BETWEEN ? AND ?",
                          {kDesde, kHasta});
            });
    }
    // the logged-in seller's day and shift: a thirty-first of the month's lines, half of them his
    medir(
        "Ventas del dia (carga)",
        [] {
            Form_Consulta_VentaDiaria w;
            return w.DataGrid1->model()->rowCount();
        },
        [] {
            Consultar(
                "SELECT COUNT(*) AS n, SUM(cantidad * precio) AS s FROM ventas WHERE id_usuario = 14 AND turno = 1 AND fecha = ?",
                {reloj::hoy()});
        });
}

// Whether a paint event reached the widget or one of its children since the last look.
class Pintado : public QObject
{
public:
    explicit Pintado(QWidget *w) : m_w(w) { qApp->installEventFilter(this); }
    ~Pintado() override { qApp->removeEventFilter(this); }
    bool visto = false;
    // Runs the event loop until the widget has painted; false past the time given.
    bool esperar(int ms = 120000)
    {
        QElapsedTimer t;
        t.start();
        while (!visto && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return visto;
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && m_w && (o == m_w || m_w->isAncestorOf(static_cast<QWidget *>(o))))
            visto = true;
        return false;
    }

private:
    QPointer<QWidget> m_w;
};

// The longest the program's thread spent on one event while it ran f.
double mayorEspera(const std::function<void()> &f)
{
    double mayor = 0;
    AplicacionBanco::instancia()->observador = [&](const AplicacionBanco::Entrega &e) {
        mayor = std::max(mayor, (e.fin - e.inicio) / 1e6);
    };
    f();
    AplicacionBanco::instancia()->observador = nullptr;
    return mayor;
}

void cerrarVisor()
{
    ventanas::cerrarTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The process's resident memory now (VmRSS), or the most it has held since the last reset (VmHWM), in MB.
double memoria(const char *campo = "VmRSS:")
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linea : f.readAll().split('\n'))
        if (linea.startsWith(campo))
            return linea.mid(int(qstrlen(campo))).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The most held from here on is measured afresh.
void reiniciarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Runs the event loop until the viewer has the whole report laid out and shown.
void esperarCompleto(informes::Visor *visor)
{
    QElapsedTimer t;
    t.start();
    while (visor && !visor->completo() && t.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Scrolls the viewer from its first page to its last, painting each view on the way, as a user
// browsing the report would.
void hojear(informes::Visor *visor)
{
    QScrollBar *barra = visor->vista->verticalScrollBar();
    // a hundred views spread over the report, and the last: every view of a month's report would
    // take longer than the rest of the run
    constexpr int kVistas = 100;
    for (int i = 0; i <= kVistas; ++i) {
        barra->setValue(int(qint64(barra->maximum()) * i / kVistas));
        visor->vista->viewport()->repaint();
        QCoreApplication::processEvents();
    }
}

// The summary click as the user waits for it: the rows staged and the report viewer showing the
// report's first page, painted; then, while the other pages are laid out between the window's
// events, the longest the window's thread is busy with one event, and when every page is known.
// Then the whole report browsed a view at a time, and saved as a PDF, with the most memory the
// program held meanwhile. Beside them, the floor: one read of the range's sale lines, summed.
void medirClic(const char *nombre, int boton, const QDate &desde, const QDate &hasta, int veces)
{
    if (!elegido(QString::fromLatin1(nombre)))
        return;
    const auto referencia = [&] {
        Consultar("SELECT COUNT(*) AS n, SUM(cantidad * precio) AS s FROM ventas WHERE fecha BETWEEN ? AND ?", {desde, hasta});
    };
    // and the bare grouping the report shows, by product or by customer (a seller's: of user 14), read whole
    const auto agrupar = [&] {
        Consultar(boton == 1       ? "SELECT cod_producto, SUM(cantidad) AS c, SUM(cantidad * precio) AS s FROM ventas "
                                     "WHERE fecha BETWEEN ? AND ? GROUP BY cod_producto"
                      : boton == 0 ? "SELECT cedula, SUM(cantidad) AS c, SUM(cantidad * precio) AS s FROM ventas "
                                     "WHERE fecha BETWEEN ? AND ? GROUP BY cedula"
                                   : "SELECT cedula, SUM(cantidad) AS c, SUM(cantidad * precio) AS s FROM ventas "
                                     "WHERE fecha BETWEEN ? AND ? AND id_usuario = 14 GROUP BY cedula",
                  {desde, hasta});
    };
    // TARVQUEN_SOLO_PRIMERA: the first page only (a month of a million lines takes many minutes to lay
    // out and save whole)
    const bool soloPrimera = qEnvironmentVariableIsSet("TARVQUEN_SOLO_PRIMERA");
    std::vector<double> tRef, tAgrupar, tClic, tTodo, tEspera, tMem, tHojear, tPdf, tMemPdf, tCerrar;
    int paginas = 0;
    const QString pdf = QDir::temp().filePath(QStringLiteral("bench_informes_%1.pdf").arg(QCoreApplication::applicationPid()));
    for (int i = 0; i < veces; ++i) {
        tRef.push_back(banco::ms(referencia));
        tAgrupar.push_back(banco::ms(agrupar));
        form_Resumen w;
        w.resize(1280, 800);
        w.show();
        w.DTPicker1->setDate(desde);
        w.DTPicker2->setDate(hasta);
        w.Combo1->setCurrentText(QStringLiteral("VENDEDOR 14"));
        QCoreApplication::processEvents();
        reiniciarPico();
        const auto inicio = std::chrono::steady_clock::now();
        QTest::mouseClick(boton == 0 ? w.Command2 : boton == 1 ? w.Boton_Procesar : w.Command1, Qt::LeftButton);
        QPointer<Form_Reportes> visor = ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes"));
        if (visor) {
            Pintado pintado(visor->crViewer->vista);
            pintado.esperar();
            tClic.push_back(banco::msDesde(inicio));
            if (soloPrimera) {
                tMem.push_back(memoria("VmHWM:"));
                tCerrar.push_back(banco::ms(cerrarVisor));
                continue;
            }
            tEspera.push_back(mayorEspera([&] { esperarCompleto(visor ? visor->crViewer : nullptr); }));
            tTodo.push_back(banco::msDesde(inicio));
            paginas = visor->crViewer->vista->pageCount();
            tHojear.push_back(banco::ms([&] { hojear(visor->crViewer); }));
            tMem.push_back(memoria("VmHWM:"));
            reiniciarPico();
            tPdf.push_back(banco::ms([&] { visor->crViewer->guardarPdf(pdf); }));
            tMemPdf.push_back(memoria("VmHWM:"));
            QFile::remove(pdf);
        }
        tCerrar.push_back(banco::ms(cerrarVisor));
    }
    const double r = banco::mediana(tRef);
    std::printf("%-24s primera pagina %8.1f ms (%5.2fx ref %6.1f ms, meta 1000 ms)   todas %8.1f ms   mayor evento %6.1f ms   "
                "%6d paginas   carga %s\n",
                nombre, banco::mediana(tClic), banco::mediana(tClic) / r, r, banco::mediana(tTodo), banco::mediana(tEspera),
                paginas, qPrintable(carga()));
    std::printf("%-24s   agrupacion sola %7.1f ms: primera pagina %5.2fx\n", "", banco::mediana(tAgrupar),
                banco::mediana(tClic) / banco::mediana(tAgrupar));
    if (soloPrimera) {
        std::printf("%-24s   pico %6.0f MB (meta 300)\n", "", banco::mediana(tMem));
        std::fflush(stdout);
        return;
    }
    std::printf("%-24s   hojear %8.1f ms  pico %6.0f MB (meta 300)   PDF %8.1f ms (meta 60000)  pico %6.0f MB (meta 300)   "
                "cerrar %6.1f ms\n",
                "", banco::mediana(tHojear), banco::mediana(tMem), banco::mediana(tPdf), banco::mediana(tMemPdf),
                banco::mediana(tCerrar));
    std::fflush(stdout);
}

// What the keys on customer and date and on product and date cost a sale: 20-line sales written with
// them and without them, in alternate rounds (the keys dropped and built again between them), each a
// multi-row INSERT as a completion writes its lines. Medians in milliseconds a sale.
void medirAltaDeVenta()
{
    if (!elegido(QStringLiteral("Alta de venta")))
        return;
    const int ventas = banco::veces(200);
    QStringList filas;
    for (int i = 0; i < 20; ++i)
        filas << QStringLiteral("(?, ?, 1, 14, ?, 10.5, '2024-06-02', 0.25, 1, 16)");
    const QString sql =
        QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, "
                       "montodivisa, turno, por_iva) VALUES ")
        + filas.join(u',');
    int n = 0;
    const auto ronda = [&] {
        std::vector<double> t;
        for (int i = 0; i < ventas; ++i) {
            QVariantList v;
            ++n;
            for (int k = 0; k < 20; ++k)
                v << QStringLiteral("V-%1").arg(1 + (n * 7 + k) % kCompradores)
                  << QStringLiteral("P%1").arg(1 + (n * 31 + k) % kProductos) << 900000000 + n;
            t.push_back(banco::ms([&] { Ejecutar(sql, v); }));
        }
        return banco::mediana(t);
    };
    std::vector<double> con, sin;
    for (int r = 0; r < 3; ++r) {
        con.push_back(ronda());
        {
            const banco::Llenado llenado;
            soporte::comoPropietario("ALTER TABLE ventas DROP KEY cliente, DROP KEY producto");
        }
        sin.push_back(ronda());
        const banco::Llenado llenado;
        soporte::comoPropietario("ALTER TABLE ventas ADD KEY cliente (cedula, fecha), ADD KEY producto (cod_producto, fecha)");
    }
    const double c = banco::mediana(con), s = banco::mediana(sin);
    std::printf("%-24s con las claves cliente y producto %6.3f ms   sin ellas %6.3f ms   +%6.3f ms por venta de 20 lineas   "
                "carga %s\n",
                "Alta de venta", c, s, c - s, qPrintable(carga()));
    Ejecutar("DELETE FROM ventas WHERE nu_factura > 900000000");
    std::fflush(stdout);
}

void medirVisor()
{
    // a month's report takes a while to browse and save whole: BANCO_VECES=1 for a quick look
    const int veces = banco::corto()               ? 1
        : qEnvironmentVariableIsSet("BANCO_VECES") ? qEnvironmentVariableIntValue("BANCO_VECES")
                                                   : 3;
    medirClic("Clic Por Clientes dia tranquilo", 0, kTranquilo, kTranquilo, veces);
    medirClic("Clic Por Productos dia tranquilo", 1, kTranquilo, kTranquilo, veces);
    medirClic("Clic Por Vendedor dia tranquilo", 2, kTranquilo, kTranquilo, veces);
    medirClic("Clic Por Clientes dia", 0, kDesde, kDesde, veces);
    medirClic("Clic Por Productos dia", 1, kDesde, kDesde, veces);
    medirClic("Clic Por Clientes mes", 0, kDesde, kHasta, veces);
    medirClic("Clic Por Productos mes", 1, kDesde, kHasta, veces);
    medirClic("Clic Por Productos semana de pocos", 1, kSemanaDesde, kSemanaHasta, veces);
    medirClic("Clic Por Clientes semana de pocos", 0, kSemanaDesde, kSemanaHasta, veces);
    medirClic("Clic Por Vendedor semana de pocos", 2, kSemanaDesde, kSemanaHasta, veces);
    medirClic("Clic Por Vendedor mes", 2, kDesde, kHasta, veces);
    medirClic("Clic Por Productos semana al final", 1, kAlFinalDesde, kAlFinalHasta, veces);
    medirClic("Clic Por Clientes semana al final", 0, kAlFinalDesde, kAlFinalHasta, veces);
    medirClic("Clic Por Vendedor semana al final", 2, kAlFinalDesde, kAlFinalHasta, veces);
}

// The product window opened as the user opens it, until its first product is painted, and closed: at
// 100,000 products, and after medirInventario at a million. Beside it, the least any opening costs: the
// first product read by its key.
void medirVentanaProductos()
{
    if (!elegido(QStringLiteral("Ventana de productos")))
        return;
    const int productos = int(Consultar("SELECT COUNT(*) AS n FROM productos").entero("n"));
    std::vector<double> tAbrir, tRef;
    for (int i = 0; i < banco::veces(5); ++i) {
        tRef.push_back(banco::ms([] { Consultar("SELECT * FROM productos ORDER BY cod_producto LIMIT 1"); }));
        tAbrir.push_back(banco::ms([] {
            auto w = std::make_unique<Form_Productos>();
            w->show();
            QCoreApplication::processEvents();
        }));
    }
    const double a = banco::mediana(tAbrir), r = banco::mediana(tRef);
    std::printf("%-24s %8.1f ms (meta 1000 ms)   referencia %7.1f ms   %7d productos   carga %s\n", "Ventana de productos", a, r,
                productos, qPrintable(carga()));
    std::fflush(stdout);
}

// The whole inventory staged (report 15): at 100,000 products, and again at 1,000,000, the month's
// lines gone first so that one large data set is held at a time. Its reference is one read of the
// catalogue in its stored order with each product's family looked up by key.
void medirInventario()
{
    if (!elegido(QStringLiteral("Inventario 100.000 1.000.000")))
        return;
    {
        const banco::Llenado llenado;
        for (const char *t : {"ventas", "libro_ventas", "pagos"})
            soporte::comoPropietario(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    }
    const auto corrida = [] {
        BloqueoServidor b(inventario::kTablaReporte);
        return inventario::EscenificarInventario(16);
    };
    const auto referencia = [] {
        Consultar("SELECT COUNT(*) AS n, SUM(p.precio) AS s FROM productos p STRAIGHT_JOIN categoria c ON c.cod_categoria = "
                  "p.cod_categoria");
    };
    const auto nombre = [](int productos) {
        return QStringLiteral("Inventario %L1").arg(productos).replace(u',', u'.').toLatin1();
    };
    medir(nombre(kProductos).constData(), corrida, referencia);
    // the catalogue grown to a million products (ten times a short run's)
    const int grande = banco::corto() ? 10 * kProductos : std::max(kProductos, 1000000);
    if (grande == kProductos)
        return;
    {
        const banco::Llenado llenado;
        agregarProductos(kProductos + 1, grande);
        soporte::comoPropietario("ANALYZE TABLE productos");
    }
    medir(nombre(grande).constData(), corrida, referencia);
}
}

int main(int argc, char **argv)
{
    return CorrerConVentanas(
        argc, argv,
        [](int &argc, char **argv) {
            if (argc > 1)
                g_solo = QString::fromLocal8Bit(argv[1]);
            preparar();
            medirTodo();
            medirVisor();
            medirAltaDeVenta();
            medirVentanaProductos();
            medirInventario();
            medirVentanaProductos();
        },
        [] { delete g_guion; });
}
