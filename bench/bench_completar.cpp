// Completing an invoice, and storing a delivery note, of 20 lines paid in two payments (printing mode
// 0): the whole document in one transaction, from the lines and payments read to the deletion of the
// work rows (the note also with its printing step), with the configuration as the sale read it at its
// checkout (a sale reads the row once). The same sale given back as a credit note, and taken as a
// receipt, each with its time and round trips only. Then a 20-line purchase stored from its work rows.
// The work rows are put back outside the timed part; the time of each document is measured by hand and
// the median reported, with its round trips (core/datos counts every statement, transaction start and
// commit).
//
// Each document's reference runs in the same loop, right after it: the same rows written set-based by
// bare statements. For the invoice and the note, what any completion must read (the rate and IVA, the
// payments, the lines with their components, whether the customer is known, under the customer's
// server lock) and write (the number, one INSERT a table, one stock statement, the work rows deleted),
// in one transaction; the note's printing step stages its rows in one INSERT under the staging table's
// lock. For the purchase, under its control number's lock: the duplicate checks, its work rows read,
// the head, the lines in one INSERT, the stock and costs in one UPDATE and the work rows deleted in
// one statement. Reported: both medians and their ratio. The reference keeps its read of the rate and
// IVA inside its transaction, which the sale's documents now take from the sale's one read: its
// figures stay comparable with those measured before.
#include "core/aplicacion.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "documentos/nota_entrega.h"
#include "purchases/compras.h"
#include "sales/completar_venta.h"
#include "sales/lineas_venta.h"
#include "support/bd_pruebas.h"
#include "banco.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

namespace {
constexpr int kLineas = 20;
const QString kUsuario = QStringLiteral("14");

void preparar()
{
    const banco::Llenado llenado;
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
    preparar();
    completar_venta::DatosCompletar d;
    // the configuration as the sale read it once, at its checkout: the document reads it no more
    d.configuracion = std::make_shared<const DatosConfiguracion>(ConfiguracionDeVenta());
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

QString marcas(int filas, int columnas)
{
    const QString fila = u'(' + QStringList(columnas, QStringLiteral("?")).join(u',') + u')';
    return QStringList(filas, fila).join(u',');
}

// The invoice, or the note, as bare set-based statements.
void referencia(int numero, bool nota = false)
{
    Consultar("SELECT t.monto, t.id_modopago, m.divisa FROM temp_pagos t JOIN modospagos m ON m.id_modopago = t.id_modopago "
              "WHERE t.id_usuario = ? AND t.sesion = 0",
              {kUsuario});
    Consultar("SELECT GET_LOCK('cliente V-12345', 10) AS l");
    Transaccion t;
    Consultar("SELECT valor_divisa, por_iva FROM configuracion LIMIT 1");
    Ejecutar("UPDATE nu_factura SET numero = ? WHERE id_numero = 1", {numero});
    Consultar("SELECT id_cliente FROM clientes WHERE cedulapk = 'V-12345' LIMIT 1");
    QVariantList ventas, productos, stock, codigos;
    QString casos;
    int nv = 0, np = 0;
    QString ultimo;
    for (Recordset r = Consultar("SELECT t.id_tempventa, t.id_producto, t.cantidad, t.precio, p.id_tipoproducto, "
                                 "c.cod_producto AS componente, c.cantidad AS porunidad FROM temp_venta t JOIN productos p "
                                 "ON p.cod_producto = t.id_producto LEFT JOIN productos_compuestos c ON c.cod_producto_ma = "
                                 "p.cod_producto WHERE t.id_usuario = ? AND t.sesion = 0 ORDER BY t.id_tempventa, c.id_pc",
                                 {kUsuario});
         !r.eof(); r.MoveNext()) {
        const QString codigo = r.texto("id_producto");
        const double cantidad = r.numero("cantidad");
        const bool compuesto = !r.texto("componente").isEmpty();
        if (r.texto("id_tempventa") != ultimo) {
            ultimo = r.texto("id_tempventa");
            ventas << "V-12345" << codigo << cantidad << kUsuario << numero << r.numero("precio") << QDate(2024, 3, 10)
                   << r.numero("precio") / 40 << 0 << 1 << (nota ? 3 : 1) << 1 << 1;
            ++nv;
        }
        const QString mueve = compuesto ? r.texto("componente") : codigo;
        const double q = compuesto ? cantidad * r.numero("porunidad") : cantidad;
        productos << mueve << q << kUsuario << numero << QDate(2024, 3, 10) << 1 << r.entero("id_tipoproducto") << "10:00:00"
                  << codigo;
        ++np;
        if (!codigos.contains(mueve)) {
            casos += " WHEN ? THEN ?";
            stock << mueve << q;
            codigos << mueve;
        }
    }
    Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, "
             "nu_pedido, tipo, id_tpv, desci, turno) VALUES "
                 + marcas(nv, 13),
             ventas);
    Ejecutar("INSERT INTO ventas_productos (cod_producto, cantidad, id_usuario, nu_factura, fecha, turno, id_tipoproducto, "
             "hora, cod_productoma) VALUES "
                 + marcas(np, 9),
             productos);
    Ejecutar("UPDATE productos SET cantidad = cantidad - CASE cod_producto" + casos + " END WHERE cod_producto IN ("
                 + QStringList(int(codigos.size()), "?").join(u',') + ")",
             stock + codigos);
    if (nota)
        Ejecutar("INSERT INTO notasentrega (fecha, cedula, subtotal, iva, total, id_usuario, montodivisa, id_cobrado, numero, "
                 "abono) VALUES ('2024-03-10', 'V-12345', 10, 1.6, 11.6, ?, 11.6, 0, ?, 0)",
                 {kUsuario, numero});
    else
        Ejecutar("INSERT INTO facturas (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_factura) "
                 "VALUES ('2024-03-10', 'V-12345', 400, 64, 464, ?, 11.6, ?)",
                 {kUsuario, numero});
    Ejecutar("INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, nu_referencia, id_banco, correo, "
             "envia, tipo, turno) VALUES (?, 300, 'V-12345', ?, 2, '2024-03-10', '0', 1, '', '', 1, 1), "
             "(?, 2.5, 'V-12345', ?, 5, '2024-03-10', '0', 0, '', '', 1, 1)",
             {numero, kUsuario, numero, kUsuario});
    Ejecutar("INSERT INTO depositos (monto, fecha, id_banco, realizado, nu_factura) VALUES (300, '2024-03-10', 1, 'Factura', ?)",
             {numero});
    Ejecutar("DELETE FROM temp_venta WHERE id_usuario = ? AND sesion = 0", {kUsuario});
    Ejecutar("DELETE FROM temp_pagos WHERE id_usuario = ? AND sesion = 0", {kUsuario});
    t.confirmar();
    Consultar("SELECT RELEASE_LOCK('cliente V-12345') AS l");
    if (!nota)
        return;
    // the printing step: the note's rows staged for its report
    Consultar("SELECT GET_LOCK('rpt_facturas', 10) AS l");
    EjecutarAux("DELETE FROM rpt_facturas WHERE id_usuario = ?", {kUsuario});
    QVariantList filas;
    for (int i = 0; i < nv; ++i)
        for (int c = 0; c < 28; ++c)
            filas << (c < 17 ? QVariant(QStringLiteral("X")) : c == 18 ? QVariant(kUsuario) : QVariant(1.5));
    EjecutarAux("INSERT INTO rpt_facturas (nu_factura, nombre, direccion, telefono, cedula, cod_producto, descripcion, "
                "garantia, cpago, empresa, direccion_empresa, rif_empresa, dato1, nota, vendedor, unidad, fecha, "
                "precio, id_usuario, iva, cantidad, subtotal, iva_final, sub_final, exento, base, total, dato) VALUES "
                    + marcas(nv, 28),
                filas);
    Consultar("SELECT RELEASE_LOCK('rpt_facturas') AS l");
}

// A 20-line purchase's work rows, of products B1 to B20 (one of them twice).
void compraAbierta()
{
    Transaccion t;
    for (int i = 1; i <= kLineas; ++i)
        Ejecutar(
            "INSERT INTO temp_compras (nu_factura, cod_proveedor, cod_producto, producto, costo, cantidad, exento, subtotal) "
            "VALUES ('F', 'P1', ?, 'PRODUCTO', ?, 3, ?, ?)",
            {QString("B%1").arg(i == kLineas ? 1 : i), 1.25 * i, QString(i % 5 ? "NO" : "SI"), 3.75 * i});
    t.confirmar();
}

compras::Cabecera cabeceraCompra(int n)
{
    compras::Cabecera c;
    c.nuFactura = QString("F%1").arg(n);
    c.codProveedor = "P1";
    c.fecha = QDate(2024, 3, 10);
    c.idCondicion = 1;
    c.fechaVencimiento = c.fecha;
    return c;
}

// The purchase as bare set-based statements.
void referenciaCompra(int n)
{
    const QString control = QString("R%1-P1").arg(n);
    Consultar("SELECT GET_LOCK(?, 10) AS l", {control});
    Transaccion t;
    Consultar("SELECT id_compra FROM compras WHERE nu_factura = ? AND cod_proveedor = 'P1' LIMIT 1", {QString("R%1").arg(n)});
    Consultar("SELECT id_compra FROM compras WHERE nu_controli = ? LIMIT 1", {control});
    QVariantList lineas, ids, stock, codigos;
    QString casos, costos;
    int nl = 0;
    for (Recordset r = Consultar("SELECT id_tc, cod_producto, costo, cantidad, exento, subtotal FROM temp_compras ORDER BY id_tc "
                                 "FOR UPDATE");
         !r.eof(); r.MoveNext(), ++nl) {
        lineas << r.texto("cod_producto") << r.numero("costo") << r.numero("cantidad") << 0 << r.numero("subtotal") << control
               << 1 << 0;
        ids << r.valor("id_tc");
        if (!codigos.contains(r.texto("cod_producto"))) {
            casos += " WHEN ? THEN ?";
            costos += " WHEN ? THEN ?";
            stock << r.texto("cod_producto") << r.numero("cantidad");
            codigos << r.texto("cod_producto");
        }
    }
    Ejecutar("INSERT INTO compras (nu_factura, cod_proveedor, fecha, id_condicion, nu_controli, subtotal, iva, total, alicuota, "
             "base_imponible, nu_debito, nu_credito, nu_control, nu_lote, fecha_v) VALUES (?, 'P1', '2024-03-10', 1, ?, 100, 16, "
             "116, 16, 100, 0, 0, 0, 0, '2024-03-10')",
             {QString("R%1").arg(n), control});
    const QVariant id = conexiones::ultimoId(QString::fromLatin1(conexiones::cnLocal));
    for (int i = 7; i < lineas.size(); i += 8)
        lineas[i] = id;
    Ejecutar("INSERT INTO compras_productos (cod_producto, costo, cantidad, exento, subtotal, nu_controli, tipo_inventario, "
             "id_compra) VALUES "
                 + marcas(nl, 8),
             lineas);
    Ejecutar("UPDATE productos SET cantidad = cantidad + CASE cod_producto" + casos + " END, costo = CASE cod_producto" + costos
                 + " END WHERE cod_producto IN (" + QStringList(int(codigos.size()), "?").join(u',') + ")",
             stock + stock + codigos);
    Ejecutar("DELETE FROM temp_compras WHERE id_tc IN (" + QStringList(int(ids.size()), "?").join(u',') + ")", ids);
    t.confirmar();
    Consultar("SELECT RELEASE_LOCK(?) AS l", {control});
}

double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - desde).count();
}

// `abrir` puts the work rows back before each document and each reference, untimed. A document with no
// `referencia` (the credit note, the receipt) reports its own time and round trips only.
template <typename F>
void medir(benchmark::State &estado, F &&documento, const std::function<void(int)> &referencia,
           const std::function<void()> &abrir = ventaAbierta)
{
    preparar();
    std::vector<double> tiempos, referencias, idas;
    int n = 0;
    for (auto _ : estado) {
        abrir();
        const quint64 antes = conexiones::idasYVueltas();
        const auto inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(documento());
        tiempos.push_back(ms(inicio));
        idas.push_back(double(conexiones::idasYVueltas() - antes));
        estado.SetIterationTime(tiempos.back() / 1000);
        if (!referencia)
            continue;
        abrir();
        const auto r0 = std::chrono::steady_clock::now();
        referencia(1000000 + ++n);
        referencias.push_back(ms(r0));
    }
    estado.counters["mediana_ms"] = mediana(tiempos);
    estado.counters["idas_y_vueltas"] = mediana(idas);
    if (referencias.empty())
        return;
    estado.counters["referencia_ms"] = mediana(referencias);
    estado.counters["razon"] = mediana(tiempos) / mediana(referencias);
}

void BM_CompletarFactura(benchmark::State &estado)
{
    const completar_venta::DatosCompletar d = datos();
    medir(
        estado, [&d] { return completar_venta::GuardarDocumento(d, {}).numero; }, [](int n) { referencia(n); });
}

// NE as the window presses it: the sale's lines and payments read, the note stored, its printing step.
void BM_NotaEntrega(benchmark::State &estado)
{
    const completar_venta::DatosCompletar d = datos();
    const completar::CerrarVenta cerrar = [](const QString &con) { lineas_venta::Borrar({kUsuario, 0}, con); };
    medir(
        estado,
        [&] {
            const auto nota =
                nota_entrega::Guardar(d, {}, completar_venta::LineasDeVenta(d), completar_venta::PagosDeVenta(d), true, cerrar);
            nota_entrega::Imprimir(nota);
            return nota.numero;
        },
        [](int n) { referencia(n, true); });
}

// The same 20 lines given back as a credit note (printed on no fiscal printer).
void BM_NotaCredito(benchmark::State &estado)
{
    completar_venta::DatosCompletar d = datos();
    d.notaCredito = true;
    // the invoice they come from, sold in quantities no run of notes exhausts
    preparar();
    if (Consultar("SELECT 1 FROM facturas WHERE nu_factura = 900000").eof()) {
        Ejecutar(
            "INSERT INTO facturas (nu_factura, fecha, cedula, total, id_usuario) VALUES (900000, '2024-03-01', 'V-12345', 0, ?)",
            {kUsuario});
        Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, total, tipo, "
                 "id_tpv, desci) SELECT 'V-1', cod_producto, 1000000, ?, 900000, 1000, '2024-03-01', 1000000000, 1, 1, 1 "
                 "FROM productos WHERE cod_producto LIKE 'B%'",
                 {kUsuario});
    }
    completar_venta::Respuestas r;
    r.facturaADevolver = QStringLiteral("900000");
    medir(estado, [&d, &r] { return completar_venta::GuardarDocumento(d, r).numero; }, {});
}

// Recibo as the window presses it, without its report: the sale's lines and payments read, the receipt
// stored.
void BM_Recibo(benchmark::State &estado)
{
    const completar_venta::DatosCompletar d = datos();
    const completar::CerrarVenta cerrar = [](const QString &con) { lineas_venta::Borrar({kUsuario, 0}, con); };
    medir(estado,
          [&] {
              return nota_entrega::GuardarRecibo(d, {}, completar_venta::LineasDeVenta(d), completar_venta::PagosDeVenta(d),
                                                 cerrar)
                  .numero;
          },
          {});
}

// A 20-line purchase of final products, as "Guardar" stores it.
void BM_Compra(benchmark::State &estado)
{
    int n = 0;
    medir(
        estado,
        [&n] {
            if (compras::Guardar(cabeceraCompra(++n), compras::Catalogo::Productos, 16) != compras::Resultado::Guardada)
                qFatal("la compra no se guardó");
            return n;
        },
        referenciaCompra,
        [] {
            Ejecutar("DELETE FROM temp_compras");
            compraAbierta();
        });
}
} // namespace

BENCHMARK(BM_CompletarFactura)->UseManualTime()->Iterations(banco::veces(200))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotaEntrega)->UseManualTime()->Iterations(banco::veces(200))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotaCredito)->UseManualTime()->Iterations(banco::veces(200))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recibo)->UseManualTime()->Iterations(banco::veces(200))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compra)->UseManualTime()->Iterations(banco::veces(200))->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return CorrerBancos(argc, argv); }
