// Completing an invoice, and storing a delivery note, of 20 lines paid in two payments (printing mode
// 0): the whole document in one transaction, from the configuration read to the deletion of the work
// rows (the note also with its printing step). The work rows are put back outside the timed part; the
// time of each completion is measured by hand and the median reported.
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "documentos/nota_entrega.h"
#include "sales/completar_venta.h"
#include "sales/lineas_venta.h"
#include "support/bd_pruebas.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {
constexpr int kLineas = 20;
const QString kUsuario = QStringLiteral("14");

void preparar()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    soporte::iniciarBaseDatos();
    Ejecutar("INSERT INTO bancos (banco, id_modopago) VALUES ('BANCO A', 2)");
    // the payments are there to be stored, not to cover the sale
    Ejecutar("UPDATE configuracion SET cobrarfacturas = 0, valor_divisa = 40, por_iva = 16");
    Transaccion t;
    // types 1 to 4 in turn; every composite has two components
    for (int i = 1; i <= kLineas; ++i)
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, cantidad, und_ind, "
                 "id_tipoproducto, cod_tipounidad, garantia, foto) VALUES (?, ?, ?, ?, ?, 1000000, 1000000, ?, 0, '', '')",
                 {QString("B%1").arg(i), QString("PRODUCTO %1").arg(i), QString("DESCRIPCION %1").arg(i),
                  QString(i % 5 ? "NO" : "SI"), 1.5 * i, (i - 1) % 4 + 1});
    for (int i = 3; i <= kLineas; i += 4)
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES (?, 2, 'B1'), (?, 1, 'B2')",
                 {QString("B%1").arg(i), QString("B%1").arg(i)});
    t.confirmar();
}

void ventaAbierta()
{
    Transaccion t;
    for (int i = 1; i <= kLineas; ++i)
        Ejecutar("INSERT INTO temp_venta (id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, sesion) "
                 "VALUES (?, 2, ?, 1, ?, ?, 0)",
                 {QString("B%1").arg(i), kUsuario, 1.5 * i, 3.0 * i});
    Ejecutar("INSERT INTO temp_pagos (nu_factura, monto, cedula, id_usuario, id_modopago, nu_referencia, id_banco, "
             "correo, envia, sesion) VALUES (1, 300, 'V-1', ?, 2, '0', 0, '', '', 0), (1, 100, 'V-1', ?, 5, '0', 0, '', '', 0)",
             {kUsuario, kUsuario});
    t.confirmar();
}

completar_venta::DatosCompletar datos()
{
    completar_venta::DatosCompletar d;
    d.idUsuario = kUsuario;
    d.tipoDocumentoUsuario = 1;
    d.puedeCobrar = 1;
    d.modoImpresion = 0;
    d.turno = 1;
    d.fecha = QDate(2024, 3, 10);
    d.fechaNotaCredito = d.fecha;
    d.letraCedula = "V";
    d.numeroCedula = "12345";
    d.nombre = "CLIENTE";
    d.retirarProducto = true;
    return d;
}

template <typename F> void medir(benchmark::State &estado, F &&documento)
{
    preparar();
    std::vector<double> tiempos;
    for (auto _ : estado) {
        ventaAbierta();
        const auto inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(documento());
        const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
        estado.SetIterationTime(s.count());
        tiempos.push_back(s.count() * 1000);
    }
    std::sort(tiempos.begin(), tiempos.end());
    if (!tiempos.empty())
        estado.counters["mediana_ms"] = tiempos[tiempos.size() / 2];
}

void BM_CompletarFactura(benchmark::State &estado)
{
    const completar_venta::DatosCompletar d = datos();
    medir(estado, [&d] { return completar_venta::GuardarDocumento(d, {}).numero; });
}

// NE as the window presses it: the sale's lines and payments read, the note stored, its printing step.
void BM_NotaEntrega(benchmark::State &estado)
{
    const completar_venta::DatosCompletar d = datos();
    const completar::CerrarVenta cerrar = [](const QString &con) { lineas_venta::Borrar({kUsuario, 0}, con); };
    medir(estado, [&] {
        const auto nota = nota_entrega::Guardar(d, {}, completar_venta::LineasDeVenta(d), completar_venta::PagosDeVenta(d),
                                                true, cerrar);
        nota_entrega::Imprimir(nota);
        return nota.numero;
    });
}
} // namespace

BENCHMARK(BM_CompletarFactura)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotaEntrega)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    configurarAplicacion();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    soporte::terminarBaseDatos();
    return 0;
}
