// The closing's upload to the remote server (a database of this server, as the tests use) of a day of
// 2,000 and of 10,000 products sold, five payment modes and 200 deleted items. Each run opens the
// remote connection afresh, as a closing does, so every statement is prepared anew.
//
// In the same loop as the upload (caja::subirResumen, through conexiones::insertarFilas), its
// references: the same rows sent by bare statements over a fresh connection in one transaction, in
// slices of 100 to 2,500 rows a statement, and the whole table in one statement. Reported: the median of
// each in milliseconds, the round trips of the upload, and its ratio to the fastest slicing.
// Run by hand: ./build/bench/bench_subida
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
#include <map>
#include <vector>

namespace {
const QString kRemota = QString::fromLatin1(conexiones::cnRemota);

using banco::mediana;
using banco::ms;

caja::ResumenCierre resumen(int productos)
{
    caja::ResumenCierre r;
    r.rif = QStringLiteral("J-123456789");
    r.usuario = 7;
    r.turno = 1;
    r.fechaApertura = r.fechaCierre = QDate(2024, 3, 10);
    r.horaApertura = QStringLiteral("08:00:00");
    r.horaCierre = QStringLiteral("20:00:00");
    r.fondo = 100;
    r.ingreso = 12345.67;
    r.divisa = 308.64;
    for (int i = 1; i <= 5; ++i)
        r.modos.append({QStringLiteral("MODO %1").arg(i), 1000.0 * i});
    for (int i = 1; i <= productos; ++i)
        r.productos.append({QStringLiteral("PRODUCTO DE PRUEBA NUMERO %1").arg(i), double(i % 7 + 1), double(i % 50)});
    for (int i = 1; i <= 200; ++i)
        r.eliminados.append({QStringLiteral("PLATO %1").arg(i), 1,
                             QStringLiteral("12:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')), 7,
                             QStringLiteral("MESA %1").arg(i % 20)});
    return r;
}

void vaciarRemota()
{
    AbrirConexionRemota();
    for (const char *t : {"cierrescajas", "cierres_modospagos", "productos_vendidos", "productos_eliminados"})
        EjecutarRemoto(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    conexiones::cerrar(kRemota);
}

// A table's rows in statements of `porSentencia` rows (0: all in one).
void enviar(const QString &cabecera, int columnas, const QVariantList &valores, int porSentencia)
{
    const int filas = int(valores.size()) / columnas;
    const int n0 = porSentencia > 0 ? porSentencia : filas;
    const QString fila = u'(' + conexiones::signos(columnas) + u')';
    for (int desde = 0; desde < filas; desde += n0) {
        const int n = std::min(n0, filas - desde);
        conexiones::ejecutar(kRemota, cabecera + QStringLiteral(" VALUES ") + QStringList(n, fila).join(u','),
                             valores.mid(desde * columnas, n * columnas), false);
    }
}

// The upload as bare statements: the same connection, checks, rows and transaction.
void referencia(const caja::ResumenCierre &r, int porSentencia)
{
    AbrirConexionRemota();
    {
        Transaccion t(kRemota);
        ConsultarRemoto(QStringLiteral("SELECT id_cierre FROM cierrescajas WHERE rif = ? AND fecha_cierre = ? AND turno = ? "
                                       "AND id_usuario = ?"),
                        {r.rif, r.fechaCierre, r.turno, r.usuario});
        EjecutarRemoto(QStringLiteral("INSERT INTO cierrescajas VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {r.rif, r.fechaApertura, r.horaApertura, r.fechaCierre, r.turno, r.fondo, r.usuario, r.ingreso, r.divisa,
                        r.horaCierre});
        const QVariant id = conexiones::ultimoId(kRemota);
        QVariantList v;
        for (const caja::ModoCierre &m : r.modos)
            v << QVariant() << m.modo << m.monto << id;
        enviar(QStringLiteral("INSERT INTO cierres_modospagos"), 4, v, porSentencia);
        v.clear();
        for (const caja::ProductoVendido &p : r.productos)
            v << QVariant() << p.nombre << r.fechaCierre << p.cantidad << r.rif << r.usuario << r.turno << p.restante;
        enviar(QStringLiteral("INSERT INTO productos_vendidos"), 8, v, porSentencia);
        v.clear();
        for (const caja::ProductoEliminado &e : r.eliminados)
            v << QVariant() << e.nombre << e.cantidad << r.fechaCierre << e.hora << e.usuarioElimina << e.mesa << r.turno << r.rif
              << e.usuarioElimina;
        enviar(QStringLiteral("INSERT INTO productos_eliminados"), 10, v, porSentencia);
        t.confirmar();
    }
    conexiones::cerrar(kRemota);
}

void medir(int productos)
{
    const caja::ResumenCierre r = resumen(productos);
    // the whole table in one statement only while it binds fewer than the server's 65,535 values
    std::vector<int> cortes{25, 50, 100, 200, 500, 1000, 2000};
    if (productos * 8 < 65535)
        cortes.push_back(0);
    std::map<int, std::vector<double>> tCortes, idasCortes;
    std::vector<double> tSubida, idas;
    for (int i = 0; i < banco::veces(15); ++i) {
        for (int corte : cortes) {
            const quint64 antes = conexiones::idasYVueltas();
            tCortes[corte].push_back(ms([&] { referencia(r, corte); }));
            idasCortes[corte].push_back(double(conexiones::idasYVueltas() - antes));
            vaciarRemota();
        }
        const quint64 antes = conexiones::idasYVueltas();
        tSubida.push_back(ms([&] {
            if (caja::subirResumen(r) != caja::Subida::Enviado)
                qFatal("el resumen no llegó al servidor remoto");
        }));
        idas.push_back(double(conexiones::idasYVueltas() - antes));
        vaciarRemota();
    }
    double mejor = 1e9;
    int mejorCorte = 0;
    std::printf("%d productos:\n", productos);
    for (int corte : cortes) {
        const double t = mediana(tCortes[corte]);
        std::printf("  referencia, %5s filas por sentencia %8.1f ms   %3.0f idas y vueltas\n",
                    corte ? QByteArray::number(corte).constData() : "todas", t, mediana(idasCortes[corte]));
        if (t < mejor) {
            mejor = t;
            mejorCorte = corte;
        }
    }
    std::printf("  subida (%d filas por sentencia)      %8.1f ms   %2.0f idas y vueltas\n", conexiones::filasPorSentencia(8),
                mediana(tSubida), mediana(idas));
    std::printf("  razon subida / mejor corte (%d)     %8.2f\n", mejorCorte, mediana(tSubida) / mejor);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    return CorrerSinVentanas(argc, argv, [](int &, char **) {
        soporte::iniciarBaseDatos();
        soporte::crearBaseRemota();
        medir(banco::corto() ? 200 : 2000);
        medir(banco::corto() ? 1000 : 10000);
    });
}
