// Tills in a burst: 1, 8, 16 and 32 tills on one server, each a process of its own with its own
// connection and cashier, each completing invoices of 20 lines paid in two payments (printing mode 0) as fast as
// FACTURAR can be pressed, every till on its own customer, all of them selling from one catalogue of 2,000
// products (each sale 20 of them, drawn at random), stored for no printing (or the mode given). Reported for each count of tills: invoices a second
// over the whole burst, and the time of one FACTURAR (the completion, from its lines and payments read to
// its COMMIT, pressed again when it lost a deadlock) at the median, the 90th and the 99th percentile, and the throughput as a multiple of one
// till's. TARVQUEN_CAJAS: the counts of tills, apart by commas; TARVQUEN_FACTURAS: invoices a till.
// Run by hand: ./build/bench/bench_cajas
#include "core/aplicacion.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "documentos/transacciones.h"
#include "sales/completar_venta.h"
#include "support/bd_pruebas.h"
#include "support/carrera.h"
#include "banco.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace {
constexpr int kLineas = 20;
constexpr int kCatalogo = 2000;
// every till its own cashier, as in a shop
QString usuario(int caja) { return QString::number(100 + caja); }

void preparar()
{
    const banco::Llenado llenado;
    soporte::iniciarBaseDatos();
    // the payments are there to be stored, not to cover the sale
    Ejecutar("UPDATE configuracion SET cobrarfacturas = 0, valor_divisa = 40, por_iva = 16");
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, cantidad, und_ind, "
                       "id_tipoproducto, cod_tipounidad, garantia, foto) SELECT CONCAT('B', seq), CONCAT('PRODUCTO ', seq), "
                       "CONCAT('DESCRIPCION ', seq), IF(seq % 5 = 0, 'SI', 'NO'), 1.5 * (1 + seq % 40), 100000000, 100000000, "
                       "1, 0, '', '' FROM seq_1_to_%1")
            .arg(kCatalogo));
}

// One till's next sale: 20 products of the catalogue, two payments, under its own work rows.
void ventaAbierta(int caja)
{
    QVariantList filas;
    QString marcas;
    for (int i = 0; i < kLineas; ++i) {
        const int p = 1 + int(QRandomGenerator::global()->bounded(kCatalogo));
        filas << QStringLiteral("B%1").arg(p) << 2 << usuario(caja) << 1 << 1.5 << 3.0 << 0;
        marcas += (i ? QStringLiteral(",") : QString()) + QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
    }
    Transaccion t;
    Ejecutar("INSERT INTO temp_venta (id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, sesion) VALUES " + marcas,
             filas);
    Ejecutar(
        "INSERT INTO temp_pagos (nu_factura, monto, cedula, id_usuario, id_modopago, nu_referencia, id_banco, correo, envia, "
        "sesion) VALUES (1, 30, 'V-1', ?, 2, '0', 0, '', '', ?), (1, 10, 'V-1', ?, 5, '0', 0, '', '', ?)",
        {usuario(caja), 0, usuario(caja), 0});
    t.confirmar();
}

completar_venta::DatosCompletar datos(int caja)
{
    completar_venta::DatosCompletar d;
    d.configuracion = std::make_shared<const DatosConfiguracion>(ConfiguracionDeVenta());
    d.idUsuario = usuario(caja);
    d.tipoDocumentoUsuario = 1;
    d.puedeCobrar = 1;
    // TARVQUEN_MODO_IMPRESION: the printing mode the invoices are stored for (2, a form: with its row of the
    // sales book); the printing itself is no part of FACTURAR's time here
    d.modoImpresion = qEnvironmentVariableIntValue("TARVQUEN_MODO_IMPRESION");
    d.turno = 1;
    d.fecha = QDate(2024, 3, 10);
    d.fechaNotaCredito = d.fecha;
    d.letraCedula = "V";
    d.numeroCedula = QString::number(20000 + caja);
    d.nombre = QStringLiteral("CLIENTE %1").arg(caja);
    d.retirarProducto = true;
    return d;
}

// A till: connected, says it is ready, waits for the start, completes its invoices and writes the
// milliseconds of each on one line.
int caja(const QStringList &args)
{
    const int numero = args.value(0).toInt();
    const int veces = args.value(1).toInt();
    const soporte::ConexionDeTerminal conexion;
    if (!conexion.abierta())
        return 1;
    const completar_venta::DatosCompletar d = datos(numero);
    ventaAbierta(numero);
    if (!soporte::esperarSalida())
        return 1;
    QStringList tiempos;
    const auto salida = std::chrono::steady_clock::now();
    try {
        for (int i = 0; i < veces; ++i) {
            const auto inicio = std::chrono::steady_clock::now();
            // as FACTURAR presses it: a transaction lost to another till's is pressed again
            transacciones::ConReintentos([&] { return completar_venta::GuardarDocumento(d, {}); });
            tiempos << QString::number(banco::msDesde(inicio), 'f', 2);
            ventaAbierta(numero);
        }
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "caja %d: %s\n", numero, qPrintable(e.mensaje()));
        return 1;
    }
    // when the run began and ended (the machine's monotonic clock, the same for every process), then each
    // FACTURAR
    const auto enMs = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
    };
    std::printf("%.3f %.3f %s\n", enMs(salida), enMs(std::chrono::steady_clock::now()), qPrintable(tiempos.join(u' ')));
    std::fflush(stdout);
    return 0;
}

double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// n tills started at once; invoices a second over the burst, and every FACTURAR's time.
std::pair<double, std::vector<double>> rafaga(int n, int veces)
{
    std::vector<std::unique_ptr<QProcess>> cajas;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--caja"), QString::number(i + 1), QString::number(veces)});
        if (!p->waitForStarted())
            qFatal("una caja no arrancó");
        cajas.push_back(std::move(p));
    }
    for (auto &p : cajas) {
        while (!p->canReadLine())
            if (!p->waitForReadyRead(120000))
                qFatal("una caja no se conectó: %s", p->readAllStandardError().constData());
        if (p->readLine().trimmed() != "listo")
            qFatal("una caja no quedó lista");
    }
    for (auto &p : cajas) {
        p->write("\n");
        p->waitForBytesWritten();
    }
    // the burst lasts from the start to the last till's last invoice (a process's own start and exit
    // are no part of it)
    std::vector<double> tiempos;
    double desde = std::numeric_limits<double>::max(), hasta = 0;
    for (auto &p : cajas) {
        if (!p->waitForFinished(600000) || p->exitCode() != 0)
            qFatal("una caja falló: %s", p->readAllStandardError().constData());
        const QList<QByteArray> campos = p->readAllStandardOutput().trimmed().split(' ');
        desde = std::min(desde, campos.value(0).toDouble());
        hasta = std::max(hasta, campos.value(1).toDouble());
        for (qsizetype i = 2; i < campos.size(); ++i)
            tiempos.push_back(campos.at(i).toDouble());
    }
    return {double(n * veces) / ((hasta - desde) / 1000.0), tiempos};
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--caja") == 0) {
        QCoreApplication app(argc, argv);
        configurarAplicacion();
        return caja(app.arguments().mid(2));
    }
    return CorrerSinVentanas(argc, argv, [](int &, char **) {
        preparar();
        const QString cajas =
            qEnvironmentVariableIsSet("TARVQUEN_CAJAS") ? qEnvironmentVariable("TARVQUEN_CAJAS") : QStringLiteral("1,8,16,32");
        const int veces = banco::veces(
            qEnvironmentVariableIsSet("TARVQUEN_FACTURAS") ? qEnvironmentVariableIntValue("TARVQUEN_FACTURAS") : 100);
        double una = 0;
        for (const QString &c : cajas.split(u',')) {
            const int n = banco::corto() ? std::min(c.toInt(), 2) : c.toInt();
            const auto [porSegundo, tiempos] = rafaga(n, veces);
            if (una == 0)
                una = porSegundo;
            std::printf("%2d cajas: %7.1f facturas/s (%4.2fx una caja)   FACTURAR p50 %7.1f ms  p90 %7.1f ms  p99 %7.1f ms\n", n,
                        porSegundo, porSegundo / una, percentil(tiempos, 0.5), percentil(tiempos, 0.9), percentil(tiempos, 0.99));
            std::fflush(stdout);
        }
    });
}
