// The cash-closing summary of a 10,000-line day (2,000 products, 10,000 payments) as the history of
// other days, users and shifts grows to 1,000,000 and 5,000,000 sale lines and as many payments. Each
// size runs the summary and, interleaved with it, its reference: one read of the day's lines by the
// shift's key, the least any summary must do. Medians of 7 runs each, in milliseconds; at the end one
// run at the largest size without the shift's keys, to show what they save. The day's upload to the remote
// server is counted once, in round trips.
// Run by hand: ./build/bench/bench_cierre
#include "core/aplicacion.h"
#include "core/caja/cierre_caja.h"
#include "core/datos/conexiones.h"
#include "support/bd_pruebas.h"
#include "banco.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr qint64 kUsuario = 7;
const QDate kDia(2024, 3, 10);
constexpr int kProductos = 2000;
const int kLineasDelDia = banco::filas(10000);

using banco::mediana;
using banco::ms;

void prepararDia()
{
    const banco::Llenado llenado;
    soporte::comoPropietario(
        "INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, cantidad, "
        "id_tipoproducto, cod_tipounidad, garantia, foto) "
        "SELECT CONCAT('H', seq), CONCAT('PRODUCTO ', seq), 'D', IF(seq % 5 = 0, 'SI', 'NO'), 5, 100, 1, 0, '', '' "
        "FROM seq_1_to_2000");
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO ventas (cod_producto, cantidad, id_usuario, precio, fecha, montodivisa, turno, tipo, id_tpv) "
                       "SELECT CONCAT('H', seq % ? + 1), 1, ?, 5, ?, 0.1, 1, 1, 1 FROM seq_1_to_%1")
            .arg(kLineasDelDia),
        {kProductos, kUsuario, kDia});
    soporte::comoPropietario(QStringLiteral("INSERT INTO pagos (id_modopago, monto, id_usuario, fecha, turno, tipo) "
                                            "SELECT seq % 5 + 1, 5.8, ?, ?, 1, 1 FROM seq_1_to_%1")
                                 .arg(kLineasDelDia),
                             {kUsuario, kDia});
}

// History rows of other users, other shifts and earlier days, `n` more of each.
void agregarHistoria(int n)
{
    const banco::Llenado llenado;
    const QString usuario = QString::number(kUsuario), dia = kDia.toString(Qt::ISODate);
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO ventas (cod_producto, cantidad, id_usuario, precio, fecha, montodivisa, turno, tipo, id_tpv) "
                       "SELECT CONCAT('H', seq % 2000 + 1), 1, IF(seq % 4 = 0, %1, seq % 20 + 10), 5, "
                       "DATE_SUB('%2', INTERVAL seq % 700 + 1 DAY), 0.1, seq % 3 + 1, 1, 1 FROM seq_%3_to_%4")
            .arg(usuario, dia),
        n);
    banco::llenarPorTramos(QStringLiteral("INSERT INTO pagos (id_modopago, monto, id_usuario, fecha, turno, tipo) "
                                          "SELECT seq % 5 + 1, 5.8, IF(seq % 4 = 0, %1, seq % 20 + 10), "
                                          "DATE_SUB('%2', INTERVAL seq % 700 + 1 DAY), seq % 3 + 1, 1 FROM seq_%3_to_%4")
                               .arg(usuario, dia),
                           n);
}

caja::ResumenCierre resumen()
{
    const caja::Turno turno{kDia, QStringLiteral("08:00:00"), kDia, QStringLiteral("08:00:00"), 1, 100};
    return caja::leerResumen(QStringLiteral("J-1"), kUsuario, turno, kDia, QStringLiteral("20:00:00"), 1.16);
}

double referencia()
{
    return Consultar(
               "SELECT SUM(precio * cantidad) AS s FROM ventas WHERE id_usuario = ? AND turno = 1 AND fecha BETWEEN ? AND ?",
               {kUsuario, kDia, kDia})
        .numero(QStringLiteral("s"));
}

void medir(const char *historia)
{
    std::vector<double> tResumen, tReferencia;
    int productos = 0;
    for (int i = 0; i < banco::veces(7); ++i) {
        tReferencia.push_back(ms([] { referencia(); }));
        tResumen.push_back(ms([&] { productos = int(resumen().productos.size()); }));
    }
    std::printf("%-12s resumen %8.1f ms   referencia %7.1f ms   (%d productos)\n", historia, mediana(tResumen),
                mediana(tReferencia), productos);
    std::fflush(stdout);
}
// The day's summary sent to the remote server (a database of this server, as the tests use): its round
// trips, counted by core/datos, and its time.
void medirSubida()
{
    soporte::crearBaseRemota();
    const caja::ResumenCierre r = resumen();
    const quint64 antes = conexiones::idasYVueltas();
    caja::Subida s = caja::Subida::Fallido;
    const double t = ms([&] { s = caja::subirResumen(r); });
    if (s != caja::Subida::Enviado)
        qFatal("el resumen no llegó al servidor remoto");
    std::printf("subida       %8.1f ms   %llu idas y vueltas (%d productos, %d modos)\n", t,
                static_cast<unsigned long long>(conexiones::idasYVueltas() - antes), int(r.productos.size()),
                int(r.modos.size()));
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    return CorrerSinVentanas(argc, argv, [](int &, char **) {
        soporte::iniciarBaseDatos();
        prepararDia();
        medir("0");
        medirSubida();
        agregarHistoria(banco::filas(1000000));
        medir("1.000.000");
        agregarHistoria(banco::filas(4000000));
        medir("5.000.000");
        soporte::comoPropietario("ALTER TABLE ventas DROP KEY cierre");
        soporte::comoPropietario("ALTER TABLE pagos DROP KEY cierre");
        const double sinIndice = ms([] { resumen(); });
        std::printf("%-12s resumen %8.1f ms   sin las claves del turno (una vez)\n", "5.000.000", sinIndice);
    });
}
