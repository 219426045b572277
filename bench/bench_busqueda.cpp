// Searches that must not stop a window, over a catalogue of TARVQUEN_PRODUCTOS products (100,000 unless set:
// run it at 100000 and 1000000). Each repetition measures the new way and, right after it in the same loop,
// a reference, so the machine's shared load cancels out in their ratio; round trips are counted by core/datos
// (the reader threads' statements included).
//
// BM_EnterPalabra: in the shop window, quick scan on, words typed and Enter at once, as a cashier does; the
//   first products of the list have a camera's pictures. Reported: the longest the window's event loop went
//   without answering from the Enter on (the largest gap between the ticks of a 1 ms timer) until the line is
//   written, its median and worst of the run, and how long the line took. Reference: the same Enter as the
//   window did it while it waited: the list read (BusP) and then the last code of the list (UltimoCodigo),
//   both in the window's thread. Beside it, the floor: the longest gap of the same loop left idle as long.
//   On the error output, every stall of the run and what the worst was made of: the events the window's
//   thread delivered in it (wall and processor time, its own round trips), the time outside any event and the time
//   the thread waited for a processor; TARVQUEN_CADA_PARADA=1 tells it for every stall.
// BM_Tecleo/<window>: a letter typed into the search box of the restaurant, product, promotions and
//   quotation windows: the longest stall until the new list shows. Reference: the same first page read in
//   the window's thread.
// BM_PrimeraPagina/<text>: what a search reads before its list shows (LeerPrimeraPagina: the page, its
//   pictures, the last code when known). Reference: the page as one statement sorted whole by the server
//   (checked to hold the same rows). Also reported: the page that scrolling reads next and the hundredth
//   page, each beside that statement from its row; the reading as it was (that statement,
//   then a pass over the list for the pictures).
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/datos/lector_aparte.h"
#include "core/editor/editor_registros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/textos.h"
#include "catalogue/Form_Productos.h"
#include "catalogue/Form_Promociones.h"
#include "catalogue/inventario.h"
#include "documentos/busqueda_productos.h"
#include "documentos/modelo_busqueda.h"
#include "quotations/Form_cotizacion.h"
#include "quotations/cotizacion.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "tests/restaurant/conductor_restaurante.h"
#include "sales/Form_venta.h"
#include "sales/conductor_venta.h"
#include "support/guion_dialogos.h"
#include "support/controles_entrada.h"
#include "support/ventanas_prueba.h"
#include "banco.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {
const int kProductos = banco::filas("TARVQUEN_PRODUCTOS", 100000);
const QString kPalabra = QStringLiteral("NUMERO 42");

void llenar()
{
    const banco::Llenado llenado;
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    soporte::iniciarBaseDatos();
    Ejecutar(QStringLiteral("INSERT INTO categoria (cod_categoria, categoria) VALUES (1,'VIVERES'),(2,'BEBIDAS'),(3,'LIMPIEZA'),"
                            "(4,'CHARCUTERIA'),(5,'VARIOS')"));
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, precio1, exento, "
                       "id_tipoproducto, cantidad, cod_categoria, id_marca, foto) "
                       "SELECT CONCAT('75900', LPAD(seq, 8, '0')), CONCAT('PRODUCTO ', seq), "
                       "CONCAT('PRODUCTO DE PRUEBA NUMERO ', seq), 1 + (seq MOD 50) / 10, 1 + (seq MOD 50) / 12, "
                       "IF(seq MOD 7 = 0, 'SI', 'NO'), 1 + seq MOD 4, 1000000, 1 + seq MOD 5, 1, '' "
                       "FROM seq_%1_to_%2"),
        kProductos);
    Ejecutar(QStringLiteral("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, "
                            "id_usuario) VALUES (?, '08:00:00', ?, '08:00:00', 1, 0, 14)"),
             {reloj::hoy(), reloj::hoy()});
    soporte::comoPropietario(QStringLiteral("ANALYZE TABLE productos"));
    Sesion &s = sesion();
    s.IdUsuario = QStringLiteral("14");
    s.NivelUsuario = QStringLiteral("Administrador");
    s.TipoDocumentoUsuario = 1;
    s.NombreEmpresa = QStringLiteral("BODEGA LA ESQUINA, C.A.");
}

double ms(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - desde).count();
}

using banco::mediana;

double mayor(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// What the window's thread did in its longest stall: the events it delivered then, longest first, each
// with its wall time, the thread's processor time and the round trips it sent to the server; the part of the stall spent outside any event (the loop's own work, or the thread waiting to
// run); and how long the thread waited for a processor meanwhile (ready to run, on a busy machine).
struct Parada {
    double ms = 0;
    QString causa;
};

// ns the calling thread has waited, ready, for a processor since it started (the kernel's scheduler
// statistics; 0 where they are not kept)
qint64 esperaProcesador()
{
    FILE *f = std::fopen("/proc/thread-self/schedstat", "r");
    if (!f)
        return 0;
    unsigned long long enCpu = 0, esperando = 0;
    const int leidos = std::fscanf(f, "%llu %llu", &enCpu, &esperando);
    std::fclose(f);
    return leidos == 2 ? qint64(esperando) : 0;
}

QString describir(const std::vector<AplicacionBanco::Entrega> &eventos, qint64 desde, qint64 hasta, qint64 cpu,
                  qint64 sinProcesador)
{
    std::vector<AplicacionBanco::Entrega> dentro;
    qint64 ocupado = 0, cpuEventos = 0;
    for (const AplicacionBanco::Entrega &e : eventos) {
        const qint64 a = std::max(e.inicio, desde), b = std::min(e.fin, hasta);
        if (b <= a)
            continue;
        ocupado += b - a;
        cpuEventos += e.cpu;
        dentro.push_back(e);
    }
    std::sort(dentro.begin(), dentro.end(), [](const auto &x, const auto &y) { return x.fin - x.inicio > y.fin - y.inicio; });
    QString t = QStringLiteral("%1 eventos, fuera de eventos %2 ms (cpu %3), esperando procesador %4 ms")
                    .arg(dentro.size())
                    .arg(double(hasta - desde - ocupado) / 1e6, 0, 'f', 1)
                    .arg(double(std::max<qint64>(0, cpu - cpuEventos)) / 1e6, 0, 'f', 1)
                    .arg(double(sinProcesador) / 1e6, 0, 'f', 1);
    for (size_t i = 0; i < dentro.size() && i < 4; ++i) {
        const AplicacionBanco::Entrega &e = dentro[i];
        t += QStringLiteral("; [%1] %2 ms (cpu %3, idas %4)")
                 .arg(e.que)
                 .arg(double(e.fin - e.inicio) / 1e6, 0, 'f', 1)
                 .arg(double(e.cpu) / 1e6, 0, 'f', 1)
                 .arg(e.idas);
    }
    return t;
}

// The largest gap between the ticks of a 1 ms timer while `hasta` is false, painting included, and then
// for 30 ms more, with what filled it; how long `hasta` took to become true goes to `espera`.
Parada paradaMayor(const std::function<void()> &accion, const std::function<bool()> &hasta, double &espera)
{
    const QElapsedTimer &reloj = AplicacionBanco::reloj();
    std::vector<AplicacionBanco::Entrega> eventos;
    eventos.reserve(8192);
    AplicacionBanco::instancia()->observador = [&](const AplicacionBanco::Entrega &e) { eventos.push_back(e); };
    qint64 ultimoTic = reloj.nsecsElapsed(), desde = ultimoTic, hueco = 0;
    qint64 esperaTic = esperaProcesador(), sinProcesador = 0, cpuTic = AplicacionBanco::cpuHilo(), cpuHueco = 0;
    QTimer tic;
    tic.setTimerType(Qt::PreciseTimer);
    tic.setInterval(1);
    QObject::connect(&tic, &QTimer::timeout, [&] {
        const qint64 ahora = reloj.nsecsElapsed();
        const qint64 q = esperaProcesador(), c = AplicacionBanco::cpuHilo();
        if (ahora - ultimoTic > hueco) {
            hueco = ahora - ultimoTic;
            desde = ultimoTic;
            sinProcesador = q - esperaTic;
            cpuHueco = c - cpuTic;
        }
        ultimoTic = ahora;
        esperaTic = q;
        cpuTic = c;
    });
    tic.start();
    const auto t = std::chrono::steady_clock::now();
    accion(); // a key sent is an event of its own
    while (!hasta())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    espera = ms(t);
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
    while (std::chrono::steady_clock::now() < fin)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    tic.stop();
    AplicacionBanco::instancia()->observador = nullptr;
    // the gap still open when the loop ended counts too
    const qint64 ahora = reloj.nsecsElapsed();
    if (ahora - ultimoTic > hueco) {
        hueco = ahora - ultimoTic;
        desde = ultimoTic;
        sinProcesador = esperaProcesador() - esperaTic;
        cpuHueco = AplicacionBanco::cpuHilo() - cpuTic;
    }
    return {double(hueco) / 1e6, describir(eventos, desde, desde + hueco, cpuHueco, sinProcesador)};
}

struct Medidas {
    std::vector<double> paradas, esperas, referencias, idas;
    // the longest gap of the same loop left idle as long: the machine's own share of any stall
    std::vector<double> pisos;
    QString causaPeor;
    void anotar(const Parada &p)
    {
        if (qEnvironmentVariableIsSet("TARVQUEN_CADA_PARADA"))
            std::cerr << "  " << p.ms << " ms: " << p.causa.toStdString() << "\n";
        if (paradas.empty() || p.ms > mayor(paradas))
            causaPeor = p.causa;
        paradas.push_back(p.ms);
    }
    void informar(benchmark::State &estado, const char *nombre) const
    {
        estado.counters["parada_max_ms"] = mediana(paradas);
        estado.counters["peor_parada_ms"] = mayor(paradas);
        estado.counters["lista_ms"] = mediana(esperas);
        estado.counters["referencia_ms"] = mediana(referencias);
        estado.counters["razon"] = mediana(referencias) > 0 ? mediana(paradas) / mediana(referencias) : 0;
        estado.counters["idas_y_vueltas"] = mediana(idas);
        if (!pisos.empty()) {
            estado.counters["piso_ms"] = mediana(pisos);
            estado.counters["peor_piso_ms"] = mayor(pisos);
        }
        // every stall of the run, and what the worst was made of, beside the figures
        QString todas;
        for (double p : paradas)
            todas += QString::number(p, 'f', 1) + u' ';
        std::cerr << nombre << ": paradas " << todas.toStdString() << "\n  la peor: " << causaPeor.toStdString() << "\n";
    }
};

// ---- item: Enter on words in the shop window

// A product's picture as a phone camera takes it: a 3000 x 2000 JPEG (the catalogue keeps the chosen file's
// bytes unchanged).
QByteArray fotoDeCamara()
{
    QImage img(3000, 2000, QImage::Format_RGB32);
    quint32 semilla = 42;
    for (int y = 0; y < img.height(); ++y) {
        auto *fila = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            semilla = semilla * 1103515245 + 12345;
            const int ruido = int((semilla >> 16) & 0x1F);
            fila[x] = qRgb((x / 12 + ruido) & 0xFF, (y / 8 + ruido) & 0xFF, ((x + y) / 20 + ruido) & 0xFF);
        }
    }
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPEG", 90);
    return bytes;
}

void BM_EnterPalabra(benchmark::State &estado)
{
    llenar();
    static GuionDialogos guion;
    Form_venta *w = Form_venta::abrirPrimera();
    w->show();
    // found once: a lookup by name inside a timed step would be timed with it
    QLineEdit *const busqueda = cajero(w).busqueda();
    // its first paint (a window's opening) is no part of any Enter
    if (!QTest::qWaitForWindowExposed(w))
        qFatal("la ventana no se mostró");
    guion.responder(true);
    cajero(w).menu("aer_menu")->trigger(); // quick scan on
    // the first products of the list have their pictures, as a shop's do: too few to tell the list's last
    // product, which still takes a pass over it
    const QByteArray foto = fotoDeCamara();
    const Recordset primeros = busqueda_productos::Pagina({kPalabra, false}, 0, 7);
    for (int i = 0; i < primeros.RecordCount(); ++i)
        Ejecutar(QStringLiteral("UPDATE productos SET foto = ? WHERE cod_producto = ?"),
                 {foto, primeros.valorEn(i, QStringLiteral("cod_producto"))});
    std::cerr << "EnterPalabra: " << primeros.RecordCount() << " fotos de " << foto.size() / 1024 << " KB\n";
    const auto lineas = [] {
        return Consultar(QStringLiteral("SELECT SUM(cantidad) AS n FROM temp_venta")).entero(QStringLiteral("n"));
    };
    Medidas m;
    for (auto _ : estado) {
        // the list shown is another one, and the box was still: the worst case, nothing read yet
        busqueda->setText(QStringLiteral("NUMERO 77"));
        cajero(w).listar();
        busqueda->setFocus();
        busqueda->selectAll();
        // the window shows that list as it did long before a cashier's Enter: painted
        QTest::qWait(30);
        const qint64 antes = lineas();
        const quint64 idas = conexiones::idasYVueltas();
        double espera = 0;
        // the words typed a moment before Enter (the box not yet still): a cashier's keys come one event
        // apart, so only Enter and what follows it are timed
        QTest::keyClicks(busqueda, kPalabra);
        m.anotar(paradaMayor([&] { QTest::keyClick(busqueda, Qt::Key_Return); },
                             [&] { return !cajero(w).esperandoEnter() && busqueda->text().isEmpty(); }, espera));
        m.esperas.push_back(espera);
        m.idas.push_back(double(conexiones::idasYVueltas() - idas));
        estado.SetIterationTime(m.paradas.back() / 1000);
        const auto finPiso = std::chrono::steady_clock::now() + std::chrono::milliseconds(qint64(espera));
        double nada = 0;
        m.pisos.push_back(paradaMayor([] {}, [&] { return std::chrono::steady_clock::now() >= finPiso; }, nada).ms);
        if (lineas() != antes + 1) {
            qFatal("Enter no escribió la línea: %lld, caja '%s', codigo '%s'", lineas() - antes, qPrintable(busqueda->text()),
                   qPrintable(cajero(w).codigo()->text()));
        }

        // the reference: the list and its last code read while the window waits, as Enter did
        busqueda->blockSignals(true);
        busqueda->setText(kPalabra);
        busqueda->blockSignals(false);
        const auto r = std::chrono::steady_clock::now();
        cajero(w).listar();
        benchmark::DoNotOptimize(busqueda_productos::UltimoCodigo(cajero(w).modeloBusqueda()->busqueda()));
        m.referencias.push_back(ms(r));
        busqueda->clear();
    }
    m.informar(estado, "EnterPalabra");
    Ejecutar(QStringLiteral("DELETE FROM temp_venta"));
    // the other measures read the catalogue as it was
    Ejecutar(QStringLiteral("UPDATE productos SET foto = '' WHERE foto >= x'00'"));
    w->close();
    soporte::procesarCierres();
}

// ---- item: the searches of the other windows

// Types the last letter of kPalabra into `caja` (the rest already there) and waits for `modelo` to show
// a new list; the reference reads the same first page in the window's thread.
void medirTecleo(benchmark::State &estado, const char *nombre, QLineEdit *caja, QAbstractItemModel *modelo,
                 const std::function<void()> &referencia)
{
    Medidas m;
    bool mostrada = false;
    const QMetaObject::Connection c = QObject::connect(modelo, &QAbstractItemModel::modelReset, [&] { mostrada = true; });
    for (auto _ : estado) {
        caja->setFocus();
        caja->blockSignals(true);
        caja->setText(kPalabra.chopped(1));
        caja->blockSignals(false);
        QTest::qWait(20);
        mostrada = false;
        const quint64 idas = conexiones::idasYVueltas();
        double espera = 0;
        m.anotar(paradaMayor([&] { QTest::keyClicks(caja, kPalabra.right(1)); }, [&] { return mostrada; }, espera));
        m.esperas.push_back(espera);
        m.idas.push_back(double(conexiones::idasYVueltas() - idas));
        estado.SetIterationTime(m.paradas.back() / 1000);
        if (modelo->rowCount() == 0)
            qFatal("la lista tecleada no se mostró");
        const auto r = std::chrono::steady_clock::now();
        referencia();
        m.referencias.push_back(ms(r));
    }
    QObject::disconnect(c);
    m.informar(estado, nombre);
}

void BM_TecleoRestaurante(benchmark::State &estado)
{
    llenar();
    static GuionDialogos guion;
    Form_Ventas_Restaurant *w = Form_Ventas_Restaurant::abrir();
    Mesero mesero(w);
    w->show();
    mesero.abrirMesa(7);
    const DatosConfiguracion &c = ConfiguracionVigente();
    const busqueda_productos::Busqueda b{kPalabra, c.mostrarMarca == 1};
    medirTecleo(estado, "TecleoRestaurante", mesero.busqueda(), mesero.listaBusqueda(), [&] {
        benchmark::DoNotOptimize(busqueda_productos::LeerPrimeraPagina(b, ModeloBusqueda::kPagina, 33).fotos.size());
    });
    w->close();
    soporte::procesarCierres();
}

void BM_TecleoProductos(benchmark::State &estado)
{
    llenar();
    auto w = soporte::abrirVentana<Form_Productos>();
    w->SSTab1->setCurrentIndex(1);
    medirTecleo(estado, "TecleoProductos", w->Text2, w->DataGrid1->model(),
                [&] { benchmark::DoNotOptimize(inventario::PorPalabra(kPalabra, false, 0, 200).RecordCount()); });
}

void BM_TecleoPromociones(benchmark::State &estado)
{
    llenar();
    auto w = soporte::abrirVentana<Form_Promociones>();
    soporte::pulsar(*w, EditorRegistros::Boton::Nuevo);
    busqueda_productos::Busqueda b;
    b.texto = kPalabra;
    b.conMarca = LeerConfiguracion().mostrarMarca == 1;
    b.exigirMarca = true;
    b.conNombre = true;
    medirTecleo(estado, "TecleoPromociones", w->Text_Busqueda, w->DataGrid2->model(),
                [&] { benchmark::DoNotOptimize(busqueda_productos::Pagina(b, 0, ModeloBusqueda::kPagina).RecordCount()); });
}

void BM_TecleoCotizacion(benchmark::State &estado)
{
    llenar();
    auto *w = new Form_cotizacion;
    w->show();
    QTest::mouseClick(w->boton_nuevo, Qt::LeftButton);
    medirTecleo(estado, "TecleoCotizacion", w->Text_Busqueda, w->DataGrid2->model(),
                [&] { benchmark::DoNotOptimize(cotizacion::Buscar(kPalabra, 0, ModeloBusqueda::kPagina).RecordCount()); });
    w->close();
    soporte::procesarCierres();
}

// ---- item: the first page of a search

// A page as one statement over the catalogue, sorted whole by the server (how every list was read before
// the description key bounded the list of every product): the floor of a page read without that key.
Recordset paginaDesnuda(const QString &texto, int desde)
{
    QString sql =
        QStringLiteral("SELECT STRAIGHT_JOIN p.cod_producto, p.descripcion, p.precio, p.exento, p.cantidad FROM productos p "
                       "WHERE p.cod_categoria IN (1, 2, 3, 4, 5)");
    QVariantList valores;
    if (!texto.isEmpty()) {
        sql += QStringLiteral(" AND (p.descripcion LIKE ? OR p.cod_producto LIKE ?)");
        valores << PatronLike(texto) << PatronLike(texto);
    }
    return Consultar(sql + QStringLiteral(" ORDER BY p.descripcion, p.cod_producto LIMIT ? OFFSET ?"),
                     valores + QVariantList{ModeloBusqueda::kPagina, desde});
}

QStringList codigos(Recordset r)
{
    QStringList c;
    for (; !r.eof(); r.MoveNext())
        c << r.texto(QStringLiteral("cod_producto"));
    return c;
}

void primeraPagina(benchmark::State &estado, const QString &texto)
{
    llenar();
    const busqueda_productos::Busqueda b{texto, false};
    constexpr int kLejos = 99 * ModeloBusqueda::kPagina;
    std::vector<double> primera, referencia, antes, idas, siguiente, siguienteReferencia, lejana, lejanaReferencia;
    for (auto _ : estado) {
        const quint64 i = conexiones::idasYVueltas();
        auto t = std::chrono::steady_clock::now();
        const busqueda_productos::PrimeraPagina p = busqueda_productos::LeerPrimeraPagina(b, ModeloBusqueda::kPagina, 8);
        primera.push_back(ms(t));
        idas.push_back(double(conexiones::idasYVueltas() - i));
        if (p.pagina.RecordCount() == 0)
            qFatal("la busqueda no listó nada");
        estado.SetIterationTime(primera.back() / 1000);

        t = std::chrono::steady_clock::now();
        const Recordset desnuda = paginaDesnuda(texto, 0);
        referencia.push_back(ms(t));
        if (codigos(desnuda) != codigos(p.pagina))
            qFatal("la primera página no es la de la sentencia sola");

        // the page that scrolling reads next
        t = std::chrono::steady_clock::now();
        const Recordset otra = busqueda_productos::Pagina(b, ModeloBusqueda::kPagina, ModeloBusqueda::kPagina);
        siguiente.push_back(ms(t));
        t = std::chrono::steady_clock::now();
        const Recordset otraDesnuda = paginaDesnuda(texto, ModeloBusqueda::kPagina);
        siguienteReferencia.push_back(ms(t));
        if (codigos(otra) != codigos(otraDesnuda))
            qFatal("la página siguiente no es la de la sentencia sola");
        // the hundredth page
        t = std::chrono::steady_clock::now();
        const Recordset lejos = busqueda_productos::Pagina(b, kLejos, ModeloBusqueda::kPagina);
        lejana.push_back(ms(t));
        t = std::chrono::steady_clock::now();
        const Recordset lejosDesnuda = paginaDesnuda(texto, kLejos);
        lejanaReferencia.push_back(ms(t));
        if (codigos(lejos) != codigos(lejosDesnuda))
            qFatal("la página lejana no es la de la sentencia sola");

        // as it was read before: the page, then the first pictures of the whole list, row by row
        t = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(paginaDesnuda(texto, 0).RecordCount());
        benchmark::DoNotOptimize(
            Consultar(QStringLiteral("SELECT STRAIGHT_JOIN p.cod_producto, p.foto FROM productos p IGNORE INDEX "
                                     "(con_foto) WHERE LENGTH(p.foto) > 0 AND (p.descripcion LIKE ? OR "
                                     "p.cod_producto LIKE ?) ORDER BY p.descripcion, p.cod_producto LIMIT 8"),
                      {PatronLike(texto), PatronLike(texto)})
                .RecordCount());
        antes.push_back(ms(t));
    }
    estado.counters["primera_pagina_ms"] = mediana(primera);
    estado.counters["referencia_ms"] = mediana(referencia);
    estado.counters["razon"] = mediana(primera) / mediana(referencia);
    estado.counters["antes_ms"] = mediana(antes);
    estado.counters["idas_y_vueltas"] = mediana(idas);
    estado.counters["siguiente_ms"] = mediana(siguiente);
    estado.counters["siguiente_referencia_ms"] = mediana(siguienteReferencia);
    estado.counters["pagina_100_ms"] = mediana(lejana);
    estado.counters["pagina_100_referencia_ms"] = mediana(lejanaReferencia);
}

void BM_PrimeraPaginaVacia(benchmark::State &estado) { primeraPagina(estado, QString()); }
void BM_PrimeraPaginaPalabra(benchmark::State &estado) { primeraPagina(estado, kPalabra); }
}

BENCHMARK(BM_PrimeraPaginaVacia)->Iterations(banco::veces(10))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimeraPaginaPalabra)->Iterations(banco::veces(10))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterPalabra)->Iterations(banco::veces(10))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TecleoRestaurante)->Iterations(banco::veces(10))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TecleoProductos)->Iterations(banco::veces(10))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TecleoPromociones)->Iterations(banco::veces(10))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TecleoCotizacion)->Iterations(banco::veces(10))->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return CorrerBancosConVentanas(argc, argv); }
