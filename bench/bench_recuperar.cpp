// Recalling a 20-line delivery note and a 20-line invoice into the shop sale, with its copy staged,
// over 1,000,000 document lines and 100,000 customers. The document-number columns of `ventas` have
// no index, so each recall reads the table once; everything else it does is by key or by session.
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "sales/recuperar_documentos.h"
#include "support/bd_pruebas.h"
#include "banco.h"

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <iostream>

namespace {
constexpr int kLineas = 1000000;
constexpr int kClientes = 100000;
constexpr int kNumero = 4242;
const recuperar::Destino kDestino{QStringLiteral("14"), 1, 1, 0};

void preparar()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    soporte::iniciarBaseDatos();
    sesion().IdUsuario = QStringLiteral("14");
    sesion().NombreUsuario = QStringLiteral("caja1");
    Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = 40, por_iva = 16"));
    Ejecutar(QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, cantidad, "
                            "id_tipoproducto, foto) SELECT CONCAT('P', seq), CONCAT('PRODUCTO ', seq), CONCAT('PRODUCTO ', seq), "
                            "10, IF(seq MOD 3 = 0, 'SI', 'NO'), 1000, 1, '' FROM seq_0_to_49"));
    Ejecutar(QStringLiteral("INSERT INTO clientes (cedulapk, nombre, direccionh, tlfcasa, fecha_ingreso) "
                            "SELECT CONCAT('V-', 1000000 + seq), CONCAT('CLIENTE ', seq), 'CARACAS', '0212', '2024-01-01' "
                            "FROM seq_0_to_%1")
                 .arg(kClientes - 1));
    // half notes, half invoices, 20 lines a document
    Ejecutar(QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, tipo, "
                            "id_tpv, desci) SELECT CONCAT('V-', 1000000 + ((seq DIV 2) DIV 20) MOD %2), CONCAT('P', seq MOD 50), "
                            "1 + seq MOD 3, 14, 1 + (seq DIV 2) DIV 20, 10, '2024-03-01', 1, IF(seq MOD 2 = 0, 3, 1), 1 "
                            "FROM seq_0_to_%1")
                 .arg(kLineas - 1)
                 .arg(kClientes));
    Ejecutar(QStringLiteral("INSERT INTO facturas (fecha, cedula, subtotal, iva, total, id_usuario, nu_factura) "
                            "SELECT '2024-03-01', CONCAT('V-', 1000000 + seq MOD %2), 400, 64, 464, 14, seq FROM seq_1_to_%1")
                 .arg(kLineas / 40)
                 .arg(kClientes));
    Ejecutar(QStringLiteral("ANALYZE TABLE ventas, clientes, facturas"));
    ExplicarConsulta("lineas", QStringLiteral("SELECT cod_producto FROM ventas WHERE nu_factura = ? AND id_tpv = ? ORDER BY id_venta"), {kNumero, 3});
    ExplicarConsulta("cliente", QStringLiteral("SELECT nombre FROM clientes WHERE cedulapk = ? ORDER BY id_cliente"), {QStringLiteral("V-1004242")});
}

void comprobar(int lineas, int copia, const char *que)
{
    if (lineas != 20 || copia != 20)
        qFatal("%s: %d lineas y %d filas de copia, no 20", que, lineas, copia);
}

void BM_RecuperarNota(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        const auto n = recuperar::CargarNota(kNumero, kDestino);
        recuperar::Copia c;
        c.tipo = recuperar::Copia::NotaEntrega;
        c.numero = kNumero;
        c.cliente = n->cliente.value_or(recuperar::Cliente{});
        c.porIva = 16;
        comprobar(n->lineas, recuperar::StageCopia(c, kDestino), "nota");
    }
}

void BM_RecuperarFactura(benchmark::State &estado)
{
    preparar();
    for (auto _ : estado) {
        const auto f = recuperar::CargarFactura(recuperar::ModoFactura::Ventas, kNumero, kDestino, QDate(2024, 5, 6));
        recuperar::Copia c;
        c.numero = kNumero;
        c.cliente = f->cliente.value_or(recuperar::Cliente{});
        c.fecha = f->fechaCopia;
        c.porIva = 16;
        comprobar(f->lineas, recuperar::StageCopia(c, kDestino), "factura");
    }
}
} // namespace

BENCHMARK(BM_RecuperarNota)->Iterations(1)->Repetitions(15)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecuperarFactura)->Iterations(1)->Repetitions(15)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return CorrerBancosConVentanas(argc, argv); }
