#include "core/numeros.h"
#include "documentos/venta_abierta.h"

#include <QTest>

// The open sale as a model, without a window or a database: totals in both currencies, the product in
// hand priced by level and tier, and payments in either currency with their change.
namespace {
LineaVenta linea(const QString &exento, double cantidad, double precio)
{
    LineaVenta l;
    l.exento = exento;
    l.cantidad = cantidad;
    l.precio = precio;
    return l;
}

// Two taxed lines (2 x 10.00, 1 x 5.50) and one exempt (3 x 2.00), IVA 16 %.
VentaAbierta ventaMixta(double tasa)
{
    VentaAbierta v;
    v.fijarPorcentajeIva(16);
    v.fijarTasa(tasa);
    v.fijarLineas({linea("NO", 2, 10), linea("NO", 1, 5.5), linea("SI", 3, 2)});
    return v;
}

PagoVenta pago(int divisa)
{
    PagoVenta p;
    p.idModoPago = divisa ? 5 : 1;
    p.divisa = divisa;
    return p;
}
} // namespace

class PruebaVentaAbierta : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void totalesEnDosMonedas()
    {
        const VentaAbierta v = ventaMixta(36.5);
        QCOMPARE(v.sumaGravada().valor(), 25.5);
        QCOMPARE(v.sumaExenta().valor(), 6.0);
        const totales::Totales t = v.totales();
        QCOMPARE(t.subtotal.valor(), 31.5);
        QCOMPARE(t.iva.valor(), 4.08);
        QCOMPARE(t.total.valor(), 35.58);
        QCOMPARE(v.montoDebido(), 35.58);
        QVERIFY(v.debidoDivisa());
        QCOMPARE(v.debidoDivisa()->centavos(), 97);
        QCOMPARE(v.restante().valor(), 35.58);
    }

    // A weighed line is charged its amount in cents, as the fiscal printer charges it: two lines of
    // 1,005 kg at 1,00 are 1,01 each, and the sale 2,02 + 0,32 of IVA, where the unrounded sum (2,01)
    // would show a cent less than the printer prints.
    void lineasPesadas()
    {
        VentaAbierta v;
        v.fijarPorcentajeIva(16);
        v.fijarTasa(36.5);
        v.fijarLineas({linea("NO", 1.005, 1), linea("NO", 1.005, 1)});
        QCOMPARE(v.lineas().first().importe().centavos(), 101);
        const totales::Totales t = v.totales();
        QCOMPARE(t.subtotal.centavos(), 202);
        QCOMPARE(t.iva.centavos(), 32);
        QCOMPARE(t.total.centavos(), 234);
    }

    // Without a rate nothing is shown or taken in the other currency, and the local figures stand.
    void tasaCero()
    {
        VentaAbierta v = ventaMixta(0);
        QCOMPARE(v.montoDebido(), 35.58);
        QVERIFY(!v.debidoDivisa());
        QVERIFY(!v.restanteDivisa());
        const Cobro c = v.tomarPago(pago(1), 10);
        QCOMPARE(c.monto, 0.0);
        QVERIFY(!c.cubre);
        QVERIFY(v.pagado().esCero());
        QCOMPARE(v.restante().valor(), 35.58);
    }

    // The product in hand: the level picks its price, the quantity its tier.
    void nivelesYTramos_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<int>("tramo");
        QTest::addColumn<double>("precio");
        QTest::newRow("base, sin tramo") << 0 << 9.0 << -1 << 100.0;
        QTest::newRow("base, tramo a 5 %") << 0 << 10.0 << 0 << 95.0;
        QTest::newRow("base, tramo b al nivel 1") << 0 << 20.0 << 1 << 80.0;
        QTest::newRow("base, tramo c al nivel 2") << 0 << 59.5 << 2 << 70.0;
        QTest::newRow("nivel 3, sin tramo") << 3 << 60.0 << -1 << 60.0;
        QTest::newRow("nivel 2, tramo a 5 %") << 2 << 15.0 << 0 << 66.5;
    }
    void nivelesYTramos()
    {
        QFETCH(int, nivel);
        QFETCH(double, cantidad);
        QFETCH(int, tramo);
        QFETCH(double, precio);
        busqueda_productos::Producto p;
        p.codigo = "T1";
        p.exento = "NO";
        p.precio = 100;
        p.precio1 = 80;
        p.precio2 = 70;
        p.precio3 = 60;
        p.tramos = {{{10, 20, 5}, {20, 50, 0}, {50, 60, 0}, {0, 0, 0}}};
        VentaAbierta v;
        v.fijarPorcentajeIva(16);
        v.fijarNivelPrecio(nivel);
        v.tomarProducto(p);
        const precios_venta::Resultado r = precios_venta::PrecioDeLinea(v.entradaDeLinea(cantidad));
        QCOMPARE(r.tramo, tramo);
        QCOMPARE(r.precio, precio);
        QCOMPARE(r.subtotal, cantidad * precio);
        // the quick scan never takes a tier
        QCOMPARE(precios_venta::PrecioDeLinea(v.entradaDeLinea(cantidad, false)).tramo, -1);
        v.soltarProducto();
        QVERIFY(!v.productoEnMano());
    }

    // 20,00 in local money, then one dollar at 36,50: the dollar covers the 15,58 still due and the
    // change is 20,92, which for a dollar payment is also given in dollars.
    void pagosEnDosMonedasConVuelto()
    {
        VentaAbierta v = ventaMixta(36.5);
        const Cobro local = v.tomarPago(pago(0), 20);
        QVERIFY(!local.cubre);
        QCOMPARE(local.montoGuardado, 20.0);
        QCOMPARE(local.efectivoFinal, 20.0);
        QVERIFY(!local.vueltoDivisa);
        QCOMPARE(v.restante().valor(), 15.58);
        QCOMPARE(v.restanteDivisa()->centavos(), 43);

        const Cobro dolar = v.tomarPago(pago(1), 1);
        QCOMPARE(dolar.monto, 36.5);
        QVERIFY(dolar.cubre);
        QCOMPARE(Centimos(dolar.montoGuardado), 15.58);
        QCOMPARE(dolar.vuelto, 20.92);
        QVERIFY(dolar.vueltoDivisa);
        QCOMPARE(Redondear(*dolar.vueltoDivisa, 2), 0.57);
        QCOMPARE(dolar.efectivoFinal, 35.58);
        QCOMPARE(v.pagos().size(), 2);
        QCOMPARE(v.pagado().valor(), 35.58);
        QVERIFY(v.restante().esCero());

        // local money over the amount due: the change is local only
        VentaAbierta w = ventaMixta(36.5);
        const Cobro exacto = w.tomarPago(pago(0), 40);
        QVERIFY(exacto.cubre);
        QCOMPARE(exacto.vuelto, 4.42);
        QVERIFY(!exacto.vueltoDivisa);
        QCOMPARE(w.pagado().valor(), 35.58);
    }
};

QTEST_GUILESS_MAIN(PruebaVentaAbierta)
#include "test_venta_abierta.moc"
