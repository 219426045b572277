// Recalling a 20-line delivery note, a 20-line invoice and a 20-line order into the shop sale (the
// note and the invoice with their copy staged) as the history grows to 100,000 and 1,000,000 document
// lines, with 100,000 customers. Each recall runs beside its reference in the same loop: what any
// recall must do, as bare statements in one transaction: the document's lines read by their key, its
// customer by id, the window's work rows emptied and the lines written back in one statement (and the
// copy's rows staged in one). Medians of 15 runs in milliseconds, round trips of one recall (counted by
// core/datos) and the ratio to the reference; at the end one run at the largest size without the keys
// of the document numbers and customer ids, to show what they save.
// Run by hand: ./build/bench/bench_recuperar
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/sesion.h"
#include "sales/recuperar_documentos.h"
#include "support/bd_pruebas.h"
#include "banco.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
const int kClientes = banco::filas(100000);
// each kind's document of this number exists from 60,000 lines on (600 for a short run's)
const int kNumero = banco::corto() ? 10 : 1000;
// the two sizes of the history; a short run's both fit under its cap
const int kPrimeraHistoria = banco::corto() ? banco::kFilasCorto / 2 : 100000;
const int kHistoria = banco::filas(1000000);
const recuperar::Destino kDestino{QStringLiteral("14"), 1, 1, 0, {}};

using banco::mediana;
using banco::ms;

void prepararCatalogo()
{
    const banco::Llenado llenado;
    soporte::iniciarBaseDatos();
    sesion().IdUsuario = QStringLiteral("14");
    sesion().NombreUsuario = QStringLiteral("caja1");
    Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = 40, por_iva = 16"));
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, cantidad, "
                       "id_tipoproducto, foto) SELECT CONCAT('P', seq), CONCAT('PRODUCTO ', seq), CONCAT('PRODUCTO ', seq), "
                       "10, IF(seq MOD 3 = 0, 'SI', 'NO'), 1000, 1, '' FROM seq_0_to_49"));
    soporte::comoPropietario(
        QStringLiteral("INSERT INTO clientes (cedulapk, nombre, direccionh, tlfcasa, fecha_ingreso) "
                       "SELECT CONCAT('V-', 1000000 + seq), CONCAT('CLIENTE ', seq), 'CARACAS', '0212', '2024-01-01' "
                       "FROM seq_0_to_%1")
            .arg(kClientes - 1));
}

// Document lines `desde` to `hasta` - 1, 20 to a document, the documents a note, an invoice and an order
// in turn, each kind numbered on its own (the orders by another user); with the invoices' and orders'
// heads.
void agregarLineas(int desde, int hasta)
{
    const QString documento = QStringLiteral("(seq DIV 20)");
    const QString numero = QStringLiteral("(1 + (seq DIV 20) DIV 3)");
    const QString cedula = QStringLiteral("CONCAT('V-', 1000000 + (seq DIV 20) MOD %1)").arg(kClientes);
    banco::llenarPorTramos(
        QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, tipo, "
                       "id_tpv, desci, nu_pedido) SELECT %3, CONCAT('P', seq MOD 50), 1 + seq MOD 3, IF(%1 MOD 3 = 2, 15, 14), "
                       "%2, 10, '2024-03-01', IF(%1 MOD 3 = 2, 0, 1), IF(%1 MOD 3 = 0, 3, 1), 1, IF(%1 MOD 3 = 2, %2, 0) "
                       "FROM seq_%4_to_%5")
            .arg(documento, numero, cedula),
        hasta - 1, desde);
    const QString cabeza = QStringLiteral("SELECT '2024-03-01', %1, 400, 64, 464, 14, %2 FROM seq_%4_to_%5 WHERE seq MOD 20 = 0 "
                                          "AND (seq DIV 20) MOD 3 = %3")
                               .arg(cedula, numero);
    banco::llenarPorTramos(QStringLiteral("INSERT INTO facturas (fecha, cedula, subtotal, iva, total, id_usuario, nu_factura) ")
                               + cabeza.arg(1),
                           hasta - 1, desde);
    banco::llenarPorTramos(QStringLiteral("INSERT INTO pedidos (fecha, cedula, subtotal, iva, total, id_usuario, id_pedido) ")
                               + cabeza.arg(2),
                           hasta - 1, desde);
    soporte::comoPropietario(QStringLiteral("ANALYZE TABLE ventas, clientes, facturas, pedidos"));
}

void comprobar(int lineas, int copia, const char *que)
{
    if (lineas != 20 || copia != 20)
        qFatal("%s: %d lineas y %d filas de copia, no 20", que, lineas, copia);
}

void recuperarNota()
{
    const auto n = recuperar::CargarNota(kNumero, kDestino);
    recuperar::Copia c;
    c.tipo = recuperar::Copia::NotaEntrega;
    c.numero = kNumero;
    c.cliente = n->cliente.value_or(recuperar::Cliente{});
    c.porIva = 16;
    comprobar(n->lineas, recuperar::StageCopia(c, kDestino), "nota");
}

void recuperarFactura()
{
    const auto f = recuperar::CargarFactura(recuperar::ModoFactura::Ventas, kNumero, kDestino, QDate(2024, 5, 6));
    recuperar::Copia c;
    c.numero = kNumero;
    c.cliente = f->cliente.value_or(recuperar::Cliente{});
    c.fecha = f->fechaCopia;
    c.porIva = 16;
    comprobar(f->lineas, recuperar::StageCopia(c, kDestino), "factura");
}

void recuperarPedido()
{
    const auto p = recuperar::CargarPedido(kNumero, kDestino);
    comprobar(p.lineas, p.lineas, "pedido");
}

QString marcas(int filas, int columnas) { return QStringList(filas, u'(' + conexiones::signos(columnas) + u')').join(u','); }

// The least a recall does, as bare statements: `donde` picks the document's lines by their key.
void referencia(const QString &donde, const QVariantList &valores, bool copia)
{
    {
        Transaccion t;
        const Recordset lineas = Consultar(QStringLiteral("SELECT cod_producto, cantidad, precio, cedula FROM ventas WHERE ")
                                               + donde + QStringLiteral(" ORDER BY id_venta"),
                                           valores);
        Consultar(QStringLiteral("SELECT cedulapk, nombre, direccionh, tlfcasa FROM clientes WHERE cedulapk = ?"),
                  {lineas.texto(QStringLiteral("cedula"))});
        Ejecutar(QStringLiteral("DELETE FROM temp_venta WHERE id_usuario = 14 AND sesion = 1"));
        QVariantList v;
        int n = 0;
        for (Recordset r = lineas; !r.eof(); r.MoveNext(), ++n)
            v << r.texto(QStringLiteral("cedula")) << r.texto(QStringLiteral("cod_producto"))
              << r.numero(QStringLiteral("cantidad")) << 14 << 0 << r.numero(QStringLiteral("precio"))
              << r.numero(QStringLiteral("precio")) << 1;
        Ejecutar(
            QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                           "sesion) VALUES ")
                + marcas(n, 8),
            v);
        t.confirmar();
    }
    if (!copia)
        return;
    EjecutarAux(QStringLiteral("DELETE FROM rpt_facturas WHERE id_usuario = 14"));
    QVariantList v;
    int n = 0;
    for (Recordset r =
             Consultar(QStringLiteral("SELECT t.precio, t.cantidad, t.id_producto, p.descripcion, u.unidad FROM temp_venta t "
                                      "JOIN productos p ON t.id_producto = p.cod_producto JOIN tipo_unidad u ON "
                                      "u.cod_tipounidad = p.cod_tipounidad WHERE t.id_usuario = 14 AND t.sesion = 1 "
                                      "ORDER BY t.id_tempventa"));
         !r.eof(); r.MoveNext(), ++n)
        v << QString::number(kNumero) << r.numero(QStringLiteral("precio")) << r.texto(QStringLiteral("id_producto"))
          << r.texto(QStringLiteral("descripcion")) << r.numero(QStringLiteral("cantidad")) << r.texto(QStringLiteral("unidad"))
          << 14;
    EjecutarAux(QStringLiteral("INSERT INTO rpt_facturas (nu_factura, precio, cod_producto, descripcion, cantidad, unidad, "
                               "id_usuario) VALUES ")
                    + marcas(n, 7),
                v);
}

struct Recuperacion {
    const char *nombre;
    std::function<void()> recuperar;
    std::function<void()> referencia;
};

const std::vector<Recuperacion> &recuperaciones()
{
    static const std::vector<Recuperacion> r{
        {"nota de entrega", recuperarNota, [] { referencia(QStringLiteral("nu_factura = ? AND id_tpv = 3"), {kNumero}, true); }},
        {"factura", recuperarFactura,
         [] { referencia(QStringLiteral("nu_factura = ? AND id_tpv = 1 AND id_usuario = 14"), {kNumero}, true); }},
        {"pedido", recuperarPedido, [] { referencia(QStringLiteral("nu_pedido = ?"), {kNumero}, false); }},
    };
    return r;
}

void medir(const char *historia)
{
    for (const Recuperacion &r : recuperaciones()) {
        std::vector<double> t, tr, idas;
        for (int i = 0; i < banco::veces(15); ++i) {
            tr.push_back(ms(r.referencia));
            const quint64 antes = conexiones::idasYVueltas();
            t.push_back(ms(r.recuperar));
            idas.push_back(double(conexiones::idasYVueltas() - antes));
        }
        std::printf("%-10s %-16s %7.2f ms   referencia %6.2f ms   razon %5.2f   %2.0f idas y vueltas\n", historia, r.nombre,
                    mediana(t), mediana(tr), mediana(t) / mediana(tr), mediana(idas));
    }
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    return CorrerSinVentanas(argc, argv, [](int &, char **) {
        prepararCatalogo();
        agregarLineas(0, kPrimeraHistoria);
        medir("100.000");
        agregarLineas(kPrimeraHistoria, kHistoria);
        ExplicarConsulta(
            "lineas del pedido",
            QStringLiteral("SELECT cod_producto FROM ventas WHERE nu_pedido = ? OR (nu_pedido = 0 AND nu_factura = ? "
                           "AND tipo = 0 AND id_tpv = 1) ORDER BY id_venta"),
            {kNumero, kNumero});
        ExplicarConsulta("cliente", QStringLiteral("SELECT nombre FROM clientes WHERE cedulapk = ? ORDER BY id_cliente"),
                         {QStringLiteral("V-1001000")});
        medir("1.000.000");
        soporte::comoPropietario(QStringLiteral("ALTER TABLE ventas DROP KEY documento, DROP KEY pedido"));
        soporte::comoPropietario(QStringLiteral("ALTER TABLE clientes DROP KEY cedula"));
        for (const Recuperacion &r : recuperaciones())
            std::printf("%-10s %-16s %7.2f ms   sin las claves (una vez)\n", "1.000.000", r.nombre, ms(r.recuperar));
    });
}
