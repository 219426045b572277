#include "support/cuadre_dia.h"

#include "core/caja/cierre_caja.h"
#include "core/caja/turnos.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "documentos/completar.h"
#include "documentos/factura_por_cobrar.h"
#include "documentos/venta_abierta.h"
#include "reports/resumen_ventas.h"
#include "support/bd_pruebas.h"

#include <QHash>
#include <QRandomGenerator>
#include <QVector>

namespace cuadre {
namespace {

using dinero::Moneda;
using dinero::Monto;

const QDate kDia(2024, 6, 3);
const QString kCajero = QStringLiteral("14");
constexpr int kTurno = 1;
constexpr int kEfectivo = 2; // modospagos: local cash
constexpr int kDivisa = 5; // foreign cash
constexpr int kProductos = 12;
// Products 0 to kSolos - 1 are only ever sold alone on their document, so that a summary's line of
// such a product can be told from its documents.
constexpr int kSolos = 4;

struct Producto {
    QString codigo;
    Monto precio; // net of IVA, local
    bool gravado = true;
};

// What the cashier saw and did, apart from what the program stored.
struct Caja {
    Monto efectivo{Moneda::Local}; // local cash in the drawer: handed over less the change given in it
    Monto divisa{Moneda::Divisa}; // foreign cash in the drawer
    Monto vendido{Moneda::Local}; // the screen's totals of the documents sold, less those given back
    QHash<QString, Monto> porProducto; // the screen's totals of the documents of one product alone
};

class Generador
{
public:
    explicit Generador(quint32 semilla) : m_azar(semilla) {}
    int entre(int desde, int hasta) { return int(m_azar.bounded(desde, hasta + 1)); }
    bool probabilidad(int porCiento) { return entre(1, 100) <= porCiento; }

private:
    QRandomGenerator m_azar;
};

void preparar(Generador &g, double porIva, double tasa, QVector<Producto> &productos)
{
    soporte::vaciar({"productos", "productos_compuestos", "ventas", "ventas_productos", "facturas", "facturas_fpc", "pedidos",
                     "pagos", "depositos", "libro_ventas", "clientes", "temp_venta", "temp_pagos", "aperturas",
                     "claves_documentos", "nu_facturaporcobrar"});
    Ejecutar("UPDATE nu_factura SET numero = 0");
    Ejecutar("UPDATE configuracion SET por_iva = ?, valor_divisa = ?, igtf = 0, dato1 = '0'", {porIva, tasa});
    Ejecutar("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, id_usuario) "
             "VALUES (?, '08:00:00', ?, '00:00:00', ?, 0, ?)",
             {kDia, kDia, kTurno, kCajero});
    QStringList filas;
    QVariantList valores;
    for (int i = 0; i < kProductos; ++i) {
        // from a few cents to a few thousand, with any cents
        const qint64 centavos = g.probabilidad(20) ? g.entre(1, 999) : g.entre(100, 500000);
        Producto p{QStringLiteral("C%1").arg(i), Monto::Centavos(centavos), !g.probabilidad(25)};
        productos.append(p);
        filas << QStringLiteral("(?, ?, ?, ?, ?, 1000000, 0, 1, 0, '', '')");
        valores << p.codigo << QStringLiteral("PRODUCTO %1").arg(i) << QStringLiteral("PRODUCTO %1").arg(i)
                << (p.gravado ? QStringLiteral("NO") : QStringLiteral("SI")) << p.precio.valor();
    }
    Ejecutar(QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, cantidad, "
                            "und_ind, id_tipoproducto, cod_tipounidad, garantia, foto) VALUES ")
                 + filas.join(u','),
             valores);
}

LineaVenta lineaDe(const Producto &p, double cantidad, qint64 id)
{
    LineaVenta l;
    l.id = id;
    l.codigo = p.codigo;
    l.descripcion = p.codigo;
    l.producto = p.codigo;
    l.exento = p.gravado ? QStringLiteral("NO") : QStringLiteral("SI");
    l.tipo = codigos::tipoProducto::Producto;
    l.cantidad = cantidad;
    l.precio = p.precio.valor();
    return l;
}

completar::DatosCompletar datosDocumento(bool notaCredito)
{
    completar::DatosCompletar d;
    d.idUsuario = kCajero;
    d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Facturar;
    d.puedeCobrar = 1;
    d.modoImpresion = 2; // a report: the invoice has its sales-book row
    d.turno = kTurno;
    d.fecha = kDia;
    d.fechaNotaCredito = kDia;
    d.notaCredito = notaCredito;
    d.letraCedula = QStringLiteral("V");
    d.numeroCedula = QStringLiteral("100");
    d.nombre = QStringLiteral("CLIENTE");
    return d;
}

// The cashier takes the money: local cash rounded up to the next ten, or part in local money and the
// rest in whole dollars, with change. The drawer gets what was handed over less the change the screen
// said to give back, in the currency it said.
void cobrar(Generador &g, VentaAbierta &venta, Caja &caja)
{
    const Monto debido = dinero::Local(venta.montoDebido());
    const int forma = g.entre(0, 2); // 0 local cash, 1 local then dollars, 2 dollars
    Monto falta = debido;
    if (forma == 1) {
        const Monto parte = Monto::Centavos(g.entre(0, int(std::min<qint64>(debido.centavos(), 2000000000))));
        const Cobro c = venta.tomarPago(PagoVenta{kEfectivo, 0, 0, {}, 0, {}, {}}, parte.valor());
        caja.efectivo += parte - dinero::Local(c.vuelto);
        falta = falta - parte;
    }
    if (forma == 0) {
        const Monto entregado = Monto::Centavos((falta.centavos() + 999) / 1000 * 1000 + 1000 * g.entre(0, 2));
        const Cobro c = venta.tomarPago(PagoVenta{kEfectivo, 0, 0, {}, 0, {}, {}}, entregado.valor());
        caja.efectivo += entregado - dinero::Local(c.vuelto);
        return;
    }
    const Monto enDivisa = falta.ConvertirO0(venta.tasa());
    // whole dollars that cover what is due, and sometimes a few more
    qint64 dolares = (enDivisa.centavos() + 99) / 100 + g.entre(0, 3);
    if (dinero::Divisa(double(dolares)).ConvertirO0(venta.tasa()) < falta)
        ++dolares;
    const Monto entregado = dinero::Divisa(double(dolares));
    const Cobro c = venta.tomarPago(PagoVenta{kDivisa, codigos::divisa::Extranjera, 0, {}, 0, {}, {}}, entregado.valor());
    caja.divisa += entregado - dinero::Divisa(c.vueltoDivisa.value_or(0.0));
}

Monto monto(const QString &sql, const QVariantList &valores = {}, Moneda moneda = Moneda::Local)
{
    return Monto::Desde(Consultar(sql, valores).numero(QStringLiteral("v")), moneda);
}

void comparar(Dia &dia, const QString &que, const Monto &programa, const Monto &esperado)
{
    if (programa.moneda() != esperado.moneda() || programa.centavos() != esperado.centavos())
        dia.diferencias << QStringLiteral("%1: el programa dice %2, la caja %3").arg(que, programa.Texto(), esperado.Texto());
}
} // namespace

Dia Correr(quint32 semilla, int ventas)
{
    Generador g(semilla);
    Dia dia;
    // a rate of two or four decimals, and an IVA with or without decimals
    const double tasa = g.probabilidad(50) ? g.entre(3000, 4599) / 100.0 : g.entre(300000, 459999) / 10000.0;
    const double porIva = g.probabilidad(80) ? 16.0 : 12.5;
    QVector<Producto> productos;
    preparar(g, porIva, tasa, productos);
    Caja caja;
    QVector<int> facturas; // stored invoices that a credit note may give back
    QHash<int, QVector<LineaVenta>> lineasDe;
    qint64 id = 0;

    for (int v = 0; v < ventas; ++v) {
        ++dia.ventas;
        // the lines: one product alone, or several of the others
        QVector<LineaVenta> lineas;
        const bool solo = g.probabilidad(30);
        if (solo) {
            lineas.append(lineaDe(productos.at(g.entre(0, kSolos - 1)), g.entre(1, 4), ++id));
        } else {
            const int n = g.entre(1, 4);
            QVector<int> usados;
            for (int i = 0; i < n; ++i) {
                const int p = g.entre(kSolos, kProductos - 1);
                if (usados.contains(p))
                    continue;
                usados << p;
                // a few sold by weight
                const double cantidad = g.probabilidad(15) ? g.entre(1, 3000) / 1000.0 : g.entre(1, 6);
                lineas.append(lineaDe(productos.at(p), cantidad, ++id));
            }
        }
        VentaAbierta venta;
        venta.fijarPorcentajeIva(porIva);
        venta.fijarTasa(tasa);
        venta.fijarLineas(lineas);
        const Monto total = dinero::Local(venta.montoDebido());

        const int tipo = g.entre(1, 100);
        if (tipo <= 12 && !facturas.isEmpty()) {
            // a credit note gives back the lines of an earlier invoice, all of them
            const int devuelta = facturas.takeAt(g.entre(0, int(facturas.size()) - 1));
            VentaAbierta nota;
            nota.fijarPorcentajeIva(porIva);
            nota.fijarTasa(tasa);
            nota.fijarLineas(lineasDe.value(devuelta));
            completar::Respuestas r;
            r.facturaADevolver = QString::number(devuelta);
            completar::GuardarDocumento(datosDocumento(true), r, nota.lineas(), {}, nullptr);
            const Monto devuelto = dinero::Local(nota.montoDebido());
            caja.vendido -= devuelto;
            if (nota.lineas().size() == 1 && nota.lineas().first().codigo.mid(1).toInt() < kSolos)
                caja.porProducto[nota.lineas().first().codigo] -= devuelto;
            ++dia.notasCredito;
            continue;
        }
        if (tipo <= 25) {
            // an invoice on credit: the sale's work rows become the document
            for (const LineaVenta &l : lineas)
                Ejecutar(
                    "INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, sesion) "
                    "VALUES ('', ?, ?, ?, 1, ?, ?, 1)",
                    {l.codigo, l.cantidad, kCajero, l.precio, l.subtotal()});
            factura_por_cobrar::Datos d;
            d.idUsuario = kCajero;
            d.lineas = {kCajero, 1};
            d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Facturar;
            d.turno = kTurno;
            d.fecha = kDia;
            d.letra = QStringLiteral("V");
            d.numeroCedula = QStringLiteral("200");
            d.nombre = QStringLiteral("DEUDOR");
            const factura_por_cobrar::Guardado guardado = factura_por_cobrar::Guardar(d);
            if (guardado.resultado != factura_por_cobrar::Resultado::Guardada) {
                dia.diferencias << QStringLiteral("la factura por cobrar de la venta %1 no se guardó").arg(v);
                continue;
            }
            // the head in dollars is its lines' dollars, as stored
            comparar(dia, QStringLiteral("factura por cobrar %1").arg(guardado.numero),
                     monto("SELECT total AS v FROM facturas_fpc WHERE nu_fpc = ?", {guardado.numero}, Moneda::Divisa),
                     guardado.total);
            caja.vendido += total;
            if (solo)
                caja.porProducto[lineas.first().codigo] += total;
            ++dia.porCobrar;
            continue;
        }
        cobrar(g, venta, caja);
        const completar::DocumentoCompletado doc =
            completar::GuardarDocumento(datosDocumento(false), {}, venta.lineas(), venta.pagos(), nullptr);
        comparar(dia, QStringLiteral("factura %1").arg(doc.numero),
                 monto("SELECT total AS v FROM facturas WHERE nu_factura = ?", {doc.numero}), total);
        comparar(dia, QStringLiteral("libro de ventas, factura %1").arg(doc.numero),
                 monto("SELECT monto AS v FROM libro_ventas WHERE nu_factura = ? AND id_tipo_transaccion = 1",
                       {QString::number(doc.numero)}),
                 total);
        caja.vendido += total;
        if (solo)
            caja.porProducto[lineas.first().codigo] += total;
        facturas << doc.numero;
        lineasDe.insert(doc.numero, venta.lineas());
        ++dia.facturas;
    }

    // every amount stored in whole cents of its currency
    for (const char *columna :
         {"ventas.precio", "ventas.montodivisa", "facturas.total", "facturas.totaldivisa", "facturas_fpc.total",
          "facturas_fpc.iva", "facturas_fpc.subtotal", "pagos.monto", "libro_ventas.monto"}) {
        const QString tabla = QString::fromLatin1(columna).section(u'.', 0, 0);
        const qint64 n =
            Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE ABS(%2 * 100 - FLOOR(%2 * 100 + 0.5)) > 1e-6")
                          .arg(tabla, QString::fromLatin1(columna)))
                .entero(QStringLiteral("n"));
        if (n > 0)
            dia.diferencias << QStringLiteral("%1: %2 filas con fracciones de céntimo").arg(QString::fromLatin1(columna)).arg(n);
    }

    // the drawer, by currency, against what the shift's closing says it should hold
    const std::optional<caja::Turno> turno = caja::buscarTurno(kCajero.toLongLong(), kDia, kTurno);
    const caja::ResumenCierre cierre = caja::leerResumen(QStringLiteral("J-1"), kCajero.toLongLong(), *turno, kDia,
                                                         QStringLiteral("23:59:59"), 1 + porIva / 100);
    Monto efectivo(Moneda::Local), divisa(Moneda::Divisa);
    for (const caja::ModoCierre &m : cierre.modos) {
        if (m.modo == QStringLiteral("Efectivo"))
            efectivo = dinero::Local(m.monto);
        else if (m.modo == QStringLiteral("Divisa"))
            divisa = dinero::Divisa(m.monto);
    }
    comparar(dia, QStringLiteral("cierre: efectivo"), efectivo, caja.efectivo);
    comparar(dia, QStringLiteral("cierre: divisa"), divisa, caja.divisa);
    comparar(dia, QStringLiteral("cierre: ingreso"), dinero::Local(cierre.ingreso), caja.vendido);

    // the summaries count every document as it was sold, and a product sold alone as its documents
    const escenario::Rango rango{kDia, kDia};
    {
        BloqueoServidor bloqueo(QStringLiteral("rpt_grafico"));
        const resumen_ventas::Resultado r = resumen_ventas::productos(rango, {}, porIva);
        comparar(dia, QStringLiteral("resumen por productos"), dinero::Local(r.totales.local), caja.vendido);
        for (auto i = caja.porProducto.cbegin(); i != caja.porProducto.cend(); ++i)
            comparar(dia, QStringLiteral("resumen por productos: %1").arg(i.key()),
                     monto("SELECT SUM(r.precio) AS v FROM rpt_grafico r WHERE r.producto = ?",
                           {QStringLiteral("PRODUCTO %1").arg(i.key().mid(1))}),
                     i.value());
    }
    {
        BloqueoServidor bloqueo(QStringLiteral("rpt_productosclientes"));
        comparar(dia, QStringLiteral("resumen por clientes"),
                 dinero::Local(resumen_ventas::clientes(rango, 0, porIva).totales.local), caja.vendido);
        comparar(dia, QStringLiteral("resumen por vendedor"),
                 dinero::Local(resumen_ventas::clientes(rango, kCajero.toLongLong(), porIva).totales.local), caja.vendido);
    }
    return dia;
}
} // namespace cuadre
