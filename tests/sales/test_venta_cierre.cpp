// The shop sales window's checkout driven as a cashier drives it: payments in both currencies with
// change, the IGTF, the transfer panel, the customer found by number and by search, and FACTURAR
// storing an invoice, an order or a credit note and starting the next sale.
#include "support/bd_pruebas.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/simulador.h"
#include "core/configuracion.h"
#include "core/dinero.h"
#include "documentos/contadores.h"
#include "documentos/totales.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"
#include "venta_prueba.h"
#include "support/controles_cobro.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <functional>
#include <utility>

using namespace venta_prueba;

namespace {
const QString kPuerto = QStringLiteral("COM1:");

qint64 cuenta(const QString &tabla, const QString &donde = QStringLiteral("1"), const QVariantList &valores = {})
{
    return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM `%1` WHERE %2").arg(tabla, donde), valores)
        .entero(QStringLiteral("n"));
}

double existencia(const QString &codigo)
{
    return Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = ?"), {codigo})
        .numero(QStringLiteral("cantidad"));
}

QString moneda(double v) { return totales::FormatoMoneda(v); }

struct Pago {
    double monto;
    int modo;
    int banco;
    QString referencia;
};
QList<Pago> pagosTemporales()
{
    QList<Pago> r;
    for (Recordset rs =
             Consultar(QStringLiteral("SELECT monto, id_modopago, id_banco, nu_referencia FROM temp_pagos ORDER BY id_pago"));
         !rs.eof(); rs.MoveNext())
        r.append({rs.numero(QStringLiteral("monto")), int(rs.entero(QStringLiteral("id_modopago"))),
                  int(rs.entero(QStringLiteral("id_banco"))), rs.texto(QStringLiteral("nu_referencia"))});
    return r;
}

// The payment-mode tiles as the built-in modes caption them.
enum Tile { Debito, Efectivo, TDC, Transf, Divisa, PagoMovil, Paypal, Zelle };
// The denomination tiles: 1, 5, 10, 20, 50, 100.
constexpr int kBillete20 = 3;

// A cashier who presses FACTURAR again while the note is being asked.
class GuionConSegundaPulsacion : public GuionDialogos
{
public:
    QPushButton *boton = nullptr;
    bool habilitadoAlPreguntar = true;
    QString entrada(const dialogos::Llamada &l, const QString &d, bool *cancelado, bool oculto) override
    {
        if (QPushButton *b = std::exchange(boton, nullptr)) {
            habilitadoAlPreguntar = b->isEnabled();
            b->setEnabled(true); // even a button that came back on must not store the sale again
            QTest::mouseClick(b, Qt::LeftButton);
        }
        return GuionDialogos::entrada(l, d, cancelado, oculto);
    }
};
} // namespace

class PruebaVentaCierre : public QObject
{
    Q_OBJECT

    GuionDialogos *m_guion = nullptr;

    static void configurar(const QString &asignaciones, const QVariantList &valores = {})
    {
        Ejecutar(QStringLiteral("UPDATE configuracion SET ") + asignaciones, valores);
    }

    // The sale on the counter and the checkout opened with "Cobrar".
    static Form_venta *ventaEnCaja(const QString &codigo, const QString &cantidad = {})
    {
        Form_venta *w = abrirVentana();
        cajero(w).agregar(codigo, cantidad);
        cajero(w).cobrar();
        return w;
    }

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        iniciarSesion();
        reiniciarDatos();
        soporte::vaciar({QStringLiteral("ventas"), QStringLiteral("ventas_productos"), QStringLiteral("facturas"),
                         QStringLiteral("pagos"), QStringLiteral("depositos"), QStringLiteral("libro_ventas"),
                         QStringLiteral("clientes"), QStringLiteral("bancos")});
        Ejecutar(QStringLiteral("UPDATE nu_factura SET numero = 0"));
        // a catalogue in local currency: the amounts due are the prices
        configurar(QStringLiteral("modo_venta = 0, valor_divisa = 40, igtf = 0, por_igtf = 3, cobrarfacturas = 1, "
                                  "cobrarpedidos = 1, cobrarne = 0, agregarnota = 0, variasimpresoras = 0"));
        agregarProducto({QStringLiteral("CESTA"), QStringLiteral("CESTA NAVIDEÑA"), 700, QStringLiteral("SI")});
        agregarProducto({QStringLiteral("QUESO"), QStringLiteral("QUESO BLANCO"), 100, QStringLiteral("SI")});
        agregarProducto({QStringLiteral("HARINA"), QStringLiteral("HARINA DE MAIZ"), 10, QStringLiteral("NO"), 1, 50});
        m_guion = new GuionDialogos;
    }
    void cleanup()
    {
        cerrarVentanas();
        delete m_guion;
        m_guion = nullptr;
    }

    // ---- the checkout ----

    // With the checkout open, "−" and "+" move its amounts with the sale's totals, and "MONTO EN DIVISAS"
    // is the sale's total in dollars, the IGTF a dollar payment would add kept apart.
    void montoDelCobroSigueLaVenta_data()
    {
        QTest::addColumn<int>("igtf");
        QTest::newRow("sin IGTF") << 0;
        QTest::newRow("con IGTF") << 1;
    }
    void montoDelCobroSigueLaVenta()
    {
        QFETCH(int, igtf);
        configurar(QStringLiteral("igtf = ?"), {igtf});
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"), QStringLiteral("3"));
        QCOMPARE(cobro(w).total(), moneda(300));
        QCOMPARE(cobro(w).totalDivisa(), QStringLiteral("7,50"));
        const QModelIndex linea = cajero(w).tablaLineas()->model()->index(0, 1);
        QTest::mouseClick(cajero(w).tablaLineas()->viewport(), Qt::LeftButton, {},
                          cajero(w).tablaLineas()->visualRect(linea).center());
        cajero(w).borrarLinea();
        QCOMPARE(cajero(w).total(), moneda(200));
        QCOMPARE(cobro(w).total(), moneda(200));
        QCOMPARE(cobro(w).totalDivisa(), QStringLiteral("5,00"));
        cajero(w).sumarLinea();
        cajero(w).sumarLinea();
        QCOMPARE(cobro(w).total(), moneda(400));
        QCOMPARE(cobro(w).totalDivisa(), QStringLiteral("10,00"));
    }

    // 700 due at 36.53: cash by a note tile and typed below 1, then dollars that cover the rest with
    // change given in both currencies; then the payments deleted.
    void pagosEnDosMonedasConVuelto()
    {
        configurar(QStringLiteral("valor_divisa = 36.53"));
        Form_venta *w = ventaEnCaja(QStringLiteral("CESTA"));
        QVERIFY(cajero(w).panelCobro()->isVisible());
        QCOMPARE(cobro(w).total(), moneda(700));
        QCOMPARE(cobro(w).totalDivisa(), QStringLiteral("19,16")); // 700 / 36.53, amount due in dollars
        QVERIFY(!cobro(w).botonFacturar->isEnabled());

        QTest::mouseClick(cobro(w).medioPago[Efectivo], Qt::LeftButton);
        QCOMPARE(cobro(w).modoPago->currentText(), QStringLiteral("Efectivo"));
        QCOMPARE(cobro(w).medioPago[Efectivo]->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(cobro(w).medioPago[Debito]->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0x80));
        QTest::mouseClick(cobro(w).billete[kBillete20], Qt::LeftButton);
        QCOMPARE(cobro(w).restante(), moneda(680));
        teclear(cobro(w).monto, QStringLiteral("0,50"));
        // the typed amount in the currency of the mode it goes to: local money for cash
        QCOMPARE(cobro(w).pagoEnCurso(), moneda(0.5));
        enter(cobro(w).monto);
        QCOMPARE(cobro(w).restante(), moneda(679.5));
        QCOMPARE(cobro(w).restanteDivisa(), QStringLiteral("$18,60"));
        QCOMPARE(cobro(w).pagado(), moneda(20.5));
        QVERIFY(cobro(w).vuelto().isEmpty());
        QVERIFY(cobro(w).monto->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), cobro(w).monto);
        QVERIFY(!cobro(w).botonFacturar->isEnabled());

        cajero(w).pagar(Divisa, QStringLiteral("20"));
        const QList<Pago> p = pagosTemporales();
        QCOMPARE(p.size(), 3);
        QCOMPARE(p[0].monto, 20.0);
        QCOMPARE(p[1].monto, 0.5);
        QCOMPARE(p[2].monto, 679.5); // 730.60 given, only what was due is kept
        QCOMPARE(p[2].modo, 5);
        QCOMPARE(cobro(w).vuelto(), moneda(51.1));
        QCOMPARE(cobro(w).vueltoDivisa(), QStringLiteral("$1,40"));
        QCOMPARE(cobro(w).restante(), moneda(0));
        QCOMPARE(cobro(w).pagado(), moneda(700));
        QVERIFY(cobro(w).botonFacturar->isEnabled());
        QVERIFY(cobro(w).botonNotaEntrega->isEnabled());
        QCOMPARE(QApplication::focusWidget(), cobro(w).botonFacturar);
        QCOMPARE(cobro(w).tablaPagos->model()->rowCount(), 3);
        QVERIFY(!cobro(w).marcoIgtf->isVisible());

        // "X" closes the checkout and "Cobrar" opens it on the same payments
        QTest::mouseClick(cobro(w).botonCerrar, Qt::LeftButton);
        QVERIFY(!cajero(w).panelCobro()->isVisible());
        cajero(w).cobrar();
        QCOMPARE(cobro(w).tablaPagos->model()->rowCount(), 3);

        QTest::mouseClick(cobro(w).borrarPagos, Qt::LeftButton);
        QVERIFY(pagosTemporales().isEmpty());
        QCOMPARE(cobro(w).tablaPagos->model()->rowCount(), 0);
        QVERIFY(!cobro(w).botonFacturar->isEnabled());
        QVERIFY(!cobro(w).botonNotaEntrega->isEnabled());
        QVERIFY(cobro(w).restante().isEmpty());
        // nothing paid: "Débito" offers the whole amount again
        QTest::mouseClick(cobro(w).medioPago[Debito], Qt::LeftButton);
        QCOMPARE(cobro(w).monto->text(), QStringLiteral("700"));
        QVERIFY(m_guion->llamadas().isEmpty());
    }

    // Paid in full, "X", ten more, "Cobrar": the payments no longer cover 1,100, so FACTURAR is off and
    // what remains is 1,000; the document refuses to be stored short even if pressed; paying the rest
    // turns it on again; a new sale starts with both buttons off.
    void ventaCambiadaTrasPagar()
    {
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        cajero(w).pagar(Efectivo, QStringLiteral("100"));
        QVERIFY(cobro(w).botonFacturar->isEnabled());
        QTest::mouseClick(cobro(w).botonCerrar, Qt::LeftButton);
        cajero(w).agregar(QStringLiteral("QUESO"), QStringLiteral("10"));
        cajero(w).cobrar();
        QCOMPARE(cobro(w).total(), moneda(1100));
        QCOMPARE(cobro(w).restante(), moneda(1000));
        QVERIFY(!cobro(w).botonFacturar->isEnabled());
        cajero(w).facturarSinBoton();
        QCOMPARE(
            m_guion->ultima().texto,
            QStringLiteral("No se pudo guardar el documento: Los pagos (100,00) no cubren el total del documento (1.100,00)."));
        QCOMPARE(cuenta(QStringLiteral("facturas")), 0);
        cajero(w).pagar(Efectivo, QStringLiteral("1000"));
        QVERIFY(cobro(w).botonFacturar->isEnabled());
        cajero(w).nuevo();
        QVERIFY(!cobro(w).botonFacturar->isEnabled());
        QVERIFY(!cobro(w).botonNotaEntrega->isEnabled());
    }

    // The highlighted tile and the mode stored are the same; deleting the payments empties every
    // figure they left.
    void modoMostradoEsElGuardado()
    {
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        QCOMPARE(cobro(w).modoPago->currentText(), cobro(w).medioPago[Debito]->text());
        QCOMPARE(cobro(w).medioPago[Debito]->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
        teclear(cobro(w).monto, QStringLiteral("150"));
        enter(cobro(w).monto);
        QCOMPARE(pagosTemporales().size(), 1);
        QCOMPARE(pagosTemporales()[0].modo, 1);
        QCOMPARE(cobro(w).vuelto(), moneda(50));
        QTest::mouseClick(cobro(w).borrarPagos, Qt::LeftButton);
        for (const auto &[rol, texto] : cobro(w).montos())
            QVERIFY2(texto.isEmpty(), rol);
        // picking a mode in the list highlights its tile
        cobro(w).modoPago->setCurrentText(cobro(w).medioPago[TDC]->text());
        Q_EMIT cobro(w).modoPago->activated(cobro(w).modoPago->currentIndex());
        QCOMPARE(cobro(w).medioPago[TDC]->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
        QCOMPARE(cobro(w).medioPago[Debito]->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0x80));
    }

    // 100 due at 40: 40 in dollars first, then the rest in cash. With the IGTF charged the dollars pay
    // 38,83 of the sale and 1,16 of IGTF, the dollars still due pay theirs, and the cash must reach the rest.
    void igtf_data()
    {
        QTest::addColumn<int>("igtf");
        QTest::addColumn<QString>("restante");
        QTest::addColumn<QString>("restanteDivisa");
        QTest::addColumn<QString>("efectivo");
        QTest::newRow("sin igtf") << 0 << moneda(60) << QStringLiteral("$1,50") << QStringLiteral("60");
        QTest::newRow("con igtf") << 1 << moneda(61.17) << QStringLiteral("$1,58") << QStringLiteral("61,17");
    }
    void igtf()
    {
        QFETCH(int, igtf);
        QFETCH(QString, efectivo);
        configurar(QStringLiteral("igtf = ?"), {igtf});
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        cajero(w).pagar(Divisa, QStringLiteral("1"));
        QTEST(cobro(w).restante(), "restante");
        QTEST(cobro(w).restanteDivisa(), "restanteDivisa");
        QCOMPARE(cobro(w).marcoIgtf->isVisible(), igtf == 1);
        if (igtf == 1) {
            QCOMPARE(cobro(w).igtf(), moneda(1.16));
            QCOMPARE(cobro(w).totalConIgtf(), moneda(101.16));
            // a cent short of the rest does not enable FACTURAR
            cajero(w).pagar(Efectivo, QStringLiteral("61,16"));
            QVERIFY(!cobro(w).botonFacturar->isEnabled());
            QTest::mouseClick(cobro(w).borrarPagos, Qt::LeftButton);
            cajero(w).pagar(Divisa, QStringLiteral("1"));
        }
        cajero(w).pagar(Efectivo, efectivo);
        QCOMPARE(cobro(w).restante(), moneda(0));
        QVERIFY(cobro(w).botonFacturar->isEnabled());
        QCOMPARE(cobro(w).marcoIgtf->isVisible(), igtf == 1);
        QVERIFY(cobro(w).vueltoDivisa().isEmpty());
    }

    void igtfSoloConPagosEnDivisa()
    {
        configurar(QStringLiteral("igtf = 1"));
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        cajero(w).pagar(Efectivo, QStringLiteral("50"));
        QVERIFY(cobro(w).marcoIgtf->isVisible());
        QVERIFY(cobro(w).igtf().isEmpty());
        QVERIFY(cobro(w).totalConIgtf().isEmpty());
        QCOMPARE(cobro(w).restante(), moneda(50));
        // the 50 still due paid in dollars pay 1,50 of IGTF: $1,29 (51,60) covers it, with 0,10 back
        cajero(w).pagar(Divisa, QStringLiteral("1,29"));
        QCOMPARE(cobro(w).igtf(), moneda(1.5));
        QCOMPARE(cobro(w).totalConIgtf(), moneda(101.5));
        QCOMPARE(cobro(w).restante(), moneda(0));
        QCOMPARE(cobro(w).vuelto(), moneda(0.1));
    }

    void botonesAlAbrirElCobro_data()
    {
        QTest::addColumn<int>("cobrarFacturas");
        QTest::addColumn<int>("cobrarNe");
        QTest::addColumn<bool>("conBoton"); // "Cobrar", or F6
        QTest::addColumn<bool>("facturar");
        QTest::addColumn<bool>("notaEntrega");
        QTest::newRow("cobrar, pago exigido") << 1 << 0 << true << false << true;
        QTest::newRow("cobrar, sin pago exigido") << 0 << 1 << true << true << false;
        QTest::newRow("F6, sin pago exigido") << 0 << 0 << false << false << false;
    }
    void botonesAlAbrirElCobro()
    {
        QFETCH(int, cobrarFacturas);
        QFETCH(int, cobrarNe);
        QFETCH(bool, conBoton);
        configurar(QStringLiteral("cobrarfacturas = ?, cobrarne = ?"), {cobrarFacturas, cobrarNe});
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("QUESO"));
        if (conBoton)
            cajero(w).cobrar();
        else
            QTest::keyClick(w, Qt::Key_F6);
        QVERIFY(cajero(w).panelCobro()->isVisible());
        QCOMPARE(cobro(w).total(), moneda(100));
        QTEST(cobro(w).botonFacturar->isEnabled(), "facturar");
        QTEST(cobro(w).botonNotaEntrega->isEnabled(), "notaEntrega");
        // a covering payment enables both
        cajero(w).pagar(Efectivo, QStringLiteral("100"));
        QVERIFY(cobro(w).botonFacturar->isEnabled());
        QVERIFY(cobro(w).botonNotaEntrega->isEnabled());
    }

    // Bank and reference go with the payment, and stay for the next one; a bank nobody has takes nothing.
    void panelDeTransferencia()
    {
        Ejecutar(QStringLiteral("INSERT INTO bancos (id_banco, banco, id_modopago) VALUES (3, 'BANCO SUR', 4)"));
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        QTest::mouseClick(cobro(w).medioPago[Transf], Qt::LeftButton);
        QVERIFY(cobro(w).marcoTransferencia->isVisible());
        QVERIFY(cobro(w).marcoBanco->isVisible());
        QVERIFY(!cobro(w).marcoZelle->isVisible());
        QCOMPARE(QApplication::focusWidget(), cobro(w).bancos);
        QCOMPARE(cobro(w).bancos->count(), 1);
        QTest::keyClicks(cobro(w).bancos, QStringLiteral("BANCO NORTE"));
        teclear(cobro(w).referencia, QStringLiteral("778899"));
        enter(cobro(w).referencia);
        QCOMPARE(QApplication::focusWidget(), cobro(w).aceptarBanco);
        QTest::mouseClick(cobro(w).aceptarBanco, Qt::LeftButton);
        QVERIFY(!cobro(w).marcoTransferencia->isVisible());
        QCOMPARE(QApplication::focusWidget(), cobro(w).monto);

        QTest::keyClicks(cobro(w).monto, QStringLiteral("30"));
        enter(cobro(w).monto);
        QVERIFY(pagosTemporales().isEmpty());
        QCOMPARE(cobro(w).monto->text(), QStringLiteral("30"));
        QVERIFY(cobro(w).restante().isEmpty());
        QVERIFY(cobro(w).pagado().isEmpty());
        QCOMPARE(cobro(w).tablaPagos->model()->rowCount(), 0);

        cobro(w).bancos->setCurrentText(QStringLiteral("BANCO SUR"));
        enter(cobro(w).monto);
        cajero(w).pagar(Efectivo, QStringLiteral("70"));
        const QList<Pago> p = pagosTemporales();
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0].modo, 4);
        QCOMPARE(p[0].banco, 3);
        QCOMPARE(p[0].referencia, QStringLiteral("778899"));
        QCOMPARE(p[1].modo, 2);
        QCOMPARE(p[1].banco, 3);
        QCOMPARE(p[1].referencia, QStringLiteral("778899"));

        // Zelle asks for mail and sender; the list opens the bank panel for "Pago Movil", the tile does not
        QTest::mouseClick(cobro(w).medioPago[Zelle], Qt::LeftButton);
        QVERIFY(cobro(w).marcoZelle->isVisible());
        QVERIFY(!cobro(w).marcoBanco->isVisible());
        QCOMPARE(QApplication::focusWidget(), cobro(w).datosZelle[0]);
        QTest::mouseClick(cobro(w).aceptarZelle, Qt::LeftButton);
        QTest::mouseClick(cobro(w).medioPago[PagoMovil], Qt::LeftButton);
        QVERIFY(!cobro(w).marcoTransferencia->isVisible());
        cobro(w).modoPago->setFocus();
        QCOMPARE(cobro(w).modoPago->count(), 8);
        cobro(w).modoPago->setCurrentIndex(PagoMovil);
        Q_EMIT cobro(w).modoPago->activated(PagoMovil);
        QVERIFY(cobro(w).marcoTransferencia->isVisible());
        QVERIFY(cobro(w).marcoBanco->isVisible());
    }

    // The mode, the bank and the seller picked with the mouse stay picked: the payment is stored
    // under the mode and bank picked.
    void listasElegidasConElRaton()
    {
        Ejecutar(QStringLiteral("INSERT INTO bancos (id_banco, banco, id_modopago) VALUES (3, 'BANCO SUR', 4)"));
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        QCOMPARE(soporte::elegirConRaton(cobro(w).modoPago, QStringLiteral("Pago Movil")), QStringLiteral("Pago Movil"));
        QCOMPARE(cobro(w).modoPago->currentText(), QStringLiteral("Pago Movil"));
        QVERIFY(cobro(w).marcoBanco->isVisible());
        QCOMPARE(soporte::elegirConRaton(cobro(w).bancos, QStringLiteral("BANCO SUR")), QStringLiteral("BANCO SUR"));
        QCOMPARE(cobro(w).bancos->currentText(), QStringLiteral("BANCO SUR"));
        teclear(cobro(w).referencia, QStringLiteral("55"));
        QTest::mouseClick(cobro(w).aceptarBanco, Qt::LeftButton);
        teclear(cobro(w).monto, QStringLiteral("100"));
        enter(cobro(w).monto);
        const QList<Pago> p = pagosTemporales();
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].modo, 6);
        QCOMPARE(p[0].banco, 3);

        QTest::mouseClick(cobro(w).imagenVendedor, Qt::LeftButton);
        const QString vendedor = soporte::elegirConRaton(cobro(w).vendedores);
        QVERIFY(!vendedor.isEmpty());
        QCOMPARE(cobro(w).vendedores->currentText(), vendedor);
    }

    // ---- the customer ----

    // The customer is stored after the window opened: every look-up reads the table as it is now.
    void clienteEncontrado_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("número tecleado") << "numero";
        QTest::newRow("búsqueda por cédula") << "cedula";
        QTest::newRow("búsqueda por nombre, clic en el nombre") << "nombre";
    }
    void clienteEncontrado()
    {
        QFETCH(QString, como);
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        Ejecutar(QStringLiteral("INSERT INTO clientes (cedulapk, nombre, direccionh, tlfcasa, telf_cel, fecha_ingreso) VALUES "
                                "('E-8123456', 'ANA PEREZ', 'CALLE 1, MARACAY', '0243-555', '', '2020-01-01'), "
                                "('V-555', 'LUIS DIAZ', 'AV. 2', '0212', '0414', '2020-01-01')"));
        if (como == QStringLiteral("numero")) {
            cobro(w).letraCedula->setCurrentText(QStringLiteral("E"));
            teclear(cobro(w).datosCliente[0], QStringLiteral("81234a56")); // the number box takes digits only
            QCOMPARE(cobro(w).datosCliente[0]->text(), QStringLiteral("8123456"));
            enter(cobro(w).datosCliente[0]);
            QCOMPARE(QApplication::focusWidget(), cobro(w).monto);
        } else {
            QTest::mouseClick(cobro(w).imagenClientes, Qt::LeftButton);
            QVERIFY(cobro(w).marcoBusquedaCliente->isVisible());
            QCOMPARE(QApplication::focusWidget(), cobro(w).palabraCliente);
            cobro(w).buscarPor->setCurrentText(como == QStringLiteral("cedula") ? QStringLiteral("Cédula")
                                                                                : QStringLiteral("Nombre"));
            QTest::keyClicks(cobro(w).palabraCliente,
                             como == QStringLiteral("cedula") ? QStringLiteral("812") : QStringLiteral("ana"));
            QTableView *g = cobro(w).tablaClientes;
            QCOMPARE(g->model()->rowCount(), 1);
            const QModelIndex celda = g->model()->index(0, como == QStringLiteral("cedula") ? 0 : 1);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celda).center());
            QVERIFY(!cobro(w).marcoBusquedaCliente->isVisible());
            QCOMPARE(QApplication::focusWidget(), cobro(w).modoPago);
        }
        QCOMPARE(cobro(w).letraCedula->currentText(), QStringLiteral("E"));
        QCOMPARE(cobro(w).datosCliente[0]->text(), QStringLiteral("8123456"));
        QCOMPARE(cobro(w).datosCliente[1]->text(), QStringLiteral("ANA PEREZ"));
        QCOMPARE(cobro(w).datosCliente[2]->text(), QStringLiteral("CALLE 1, MARACAY"));
        QCOMPARE(cobro(w).datosCliente[3]->text(), QStringLiteral("0243-555 / "));
        QVERIFY(m_guion->llamadas().isEmpty());
    }

    // Not found: the cashier types the customer in, box by box, and goes on to the payment mode.
    void clienteNuevo()
    {
        Ejecutar(
            QStringLiteral("INSERT INTO clientes (cedulapk, nombre, fecha_ingreso) VALUES ('V-8123456', 'ANA', '2020-01-01')"));
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        cobro(w).letraCedula->setCurrentText(QStringLiteral("J"));
        teclear(cobro(w).datosCliente[0], QStringLiteral("8123456"));
        enter(cobro(w).datosCliente[0]);
        QCOMPARE(QApplication::focusWidget(), cobro(w).datosCliente[1]);
        QVERIFY(cobro(w).datosCliente[1]->text().isEmpty());
        for (int i = 1; i <= 3; ++i) {
            QTest::keyClicks(cobro(w).datosCliente[i], QStringLiteral("DATO %1").arg(i));
            enter(cobro(w).datosCliente[i]);
        }
        QCOMPARE(QApplication::focusWidget(), cobro(w).modoPago);
        // Backspace in an empty box goes back to the one before
        cobro(w).datosCliente[2]->clear();
        cobro(w).datosCliente[2]->setFocus();
        QTest::keyClick(cobro(w).datosCliente[2], Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), cobro(w).datosCliente[1]);
    }

    // The customer boxes of an invoice on credit: the same look-ups, the home phone alone.
    void clienteDeFacturaPorCobrar()
    {
        Ejecutar(QStringLiteral("INSERT INTO clientes (cedulapk, nombre, direccionh, tlfcasa, telf_cel, fecha_ingreso) VALUES "
                                "('V-777', 'EVA ROJAS', 'SECTOR 3', '0251', '0416', '2020-01-01')"));
        Form_venta *w = abrirVentana();
        cajero(w).marcoPorCobrar()->show();
        teclear(cajero(w).datoCliente(0), QStringLiteral("777"));
        enter(cajero(w).datoCliente(0));
        QCOMPARE(cajero(w).datoCliente(1)->text(), QStringLiteral("EVA ROJAS"));
        QCOMPARE(cajero(w).datoCliente(3)->text(), QStringLiteral("0251"));
        QCOMPARE(QApplication::focusWidget(), cajero(w).botonAceptarPorCobrar());

        for (QLineEdit *t : cajero(w).datosCliente())
            t->clear();
        cajero(w).buscarClientes();
        QVERIFY(cajero(w).marcoBusquedaCliente()->isVisible());
        QTest::keyClicks(cajero(w).palabraCliente(), QStringLiteral("77"));
        QCOMPARE(cajero(w).tablaClientes()->model()->rowCount(), 1);
        const QModelIndex celda = cajero(w).tablaClientes()->model()->index(0, 0);
        QTest::mouseClick(cajero(w).tablaClientes()->viewport(), Qt::LeftButton, {},
                          cajero(w).tablaClientes()->visualRect(celda).center());
        QVERIFY(!cajero(w).marcoBusquedaCliente()->isVisible());
        QCOMPARE(cajero(w).datoCliente(0)->text(), QStringLiteral("777"));
        QCOMPARE(cajero(w).datoCliente(2)->text(), QStringLiteral("SECTOR 3"));
        QCOMPARE(QApplication::focusWidget(), cajero(w).anexarFactura());
    }

    // ---- FACTURAR ----

    void completarDesdeLaVentana_data()
    {
        QTest::addColumn<int>("tipoDocumento");
        QTest::newRow("factura") << 1;
        QTest::newRow("pedido") << 0;
    }
    void completarDesdeLaVentana()
    {
        QFETCH(int, tipoDocumento);
        iniciarSesion(QStringLiteral("Vendedor"), tipoDocumento);
        configurar(QStringLiteral("agregarnota = 1"));
        Form_venta *w = abrirVentana();
        QCOMPARE(cajero(w).numeroFactura(), QStringLiteral("1"));
        cajero(w).agregar(QStringLiteral("HARINA"), QStringLiteral("3")); // 34.80 with IVA
        cajero(w).cobrar();
        teclear(cobro(w).datosCliente[0], QStringLiteral("12345"));
        enter(cobro(w).datosCliente[0]);
        QTest::keyClicks(cobro(w).datosCliente[1], QStringLiteral("ANA PEREZ"));
        cajero(w).pagar(Efectivo, QStringLiteral("20"));
        cajero(w).pagar(Divisa, QStringLiteral("1"));
        QVERIFY(cobro(w).botonFacturar->isEnabled());

        delete m_guion;
        auto *guion = new GuionConSegundaPulsacion;
        m_guion = guion;
        guion->boton = cobro(w).botonFacturar;
        guion->escribir(QStringLiteral("entregar en la tarde"));
        cajero(w).facturar();
        QVERIFY(!guion->habilitadoAlPreguntar);
        QCOMPARE(guion->textos(), QStringList{QStringLiteral("Ingrese una nota si desea")});

        // the document, once
        const bool factura = tipoDocumento == 1;
        QCOMPARE(cuenta(QStringLiteral("facturas")), factura ? 1 : 0);
        QCOMPARE(cuenta(QStringLiteral("pedidos")), factura ? 0 : 1);
        QCOMPARE(cuenta(factura ? QStringLiteral("facturas") : QStringLiteral("pedidos"),
                        factura ? QStringLiteral("nu_factura = 1 AND cedula = 'V-12345'")
                                : QStringLiteral("id_pedido = 1 AND cedula = 'V-12345' AND id_cobrado = 0")),
                 1);
        QCOMPARE(cuenta(QStringLiteral("ventas"),
                        QStringLiteral("nu_factura = 1 AND cod_producto = 'HARINA' AND cantidad = 3 AND tipo = ?"),
                        {factura ? 1 : 0}),
                 1);
        QCOMPARE(cuenta(QStringLiteral("pagos"), QStringLiteral("nu_factura = 1")), 2);
        QCOMPARE(cuenta(QStringLiteral("clientes"), QStringLiteral("cedulapk = 'V-12345' AND nombre = 'ANA PEREZ'")), 1);
        QCOMPARE(existencia(QStringLiteral("HARINA")), 47.0);
        QCOMPARE(Consultar(QStringLiteral("SELECT numero FROM nu_factura ORDER BY id_numero LIMIT 1"))
                     .entero(QStringLiteral("numero")),
                 factura ? 1 : 0);
        QCOMPARE(cuenta(QStringLiteral("temp_venta")), 0);
        QCOMPARE(cuenta(QStringLiteral("temp_pagos")), 0);

        // the next sale
        QCOMPARE(cajero(w).numeroFactura(), QStringLiteral("2"));
        QVERIFY(!cajero(w).panelCobro()->isVisible());
        QVERIFY(!cobro(w).botonFacturar->isEnabled());
        QVERIFY(!cobro(w).botonNotaEntrega->isEnabled());
        QCOMPARE(cobro(w).botonFacturar->text(), QStringLiteral("FACTURAR"));
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 0);
        QCOMPARE(cobro(w).tablaPagos->model()->rowCount(), 0);
        QVERIFY(cobro(w).datosCliente[0]->text().isEmpty());
        QVERIFY(cobro(w).total().isEmpty());
        QVERIFY(cajero(w).busqueda()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), cajero(w).busqueda());

        // and it sells again, under the new number
        cajero(w).agregar(QStringLiteral("QUESO"));
        cajero(w).cobrar();
        cajero(w).pagar(Efectivo, QStringLiteral("100"));
        guion->escribir(QString());
        cajero(w).facturar();
        QCOMPARE(cuenta(QStringLiteral("ventas"), QStringLiteral("nu_factura = 2 AND cod_producto = 'QUESO'")), 1);
        QCOMPARE(cajero(w).numeroFactura(), QStringLiteral("3"));
    }

    // The search list left as it was across a sale shows the stock the sale took, once it is stored.
    void existenciaEnLaBusquedaTrasFacturar()
    {
        iniciarSesion(QStringLiteral("Vendedor"), 1);
        Form_venta *w = abrirVentana();
        ModeloBusqueda *lista = cajero(w).modeloBusqueda();
        const auto mostrada = [&] {
            for (int f = 0; f < lista->rowCount(); ++f)
                if (lista->codigo(f) == u"HARINA")
                    return lista->data(lista->index(f, lista->columnCount() - 1), Qt::DisplayRole).toString();
            return QStringLiteral("sin fila");
        };
        QTRY_COMPARE(mostrada(), FormatoNumero(50, 3));
        cajero(w).agregar(QStringLiteral("HARINA"), QStringLiteral("3"));
        cajero(w).cobrar();
        cajero(w).pagar(Efectivo, QStringLiteral("100"));
        cajero(w).facturar();
        QCOMPARE(existencia(QStringLiteral("HARINA")), 47.0);
        QTRY_COMPARE(mostrada(), FormatoNumero(47, 3));
    }

    // After FACTURAR the next sale proposes the numbers the counters give at that moment, other
    // terminals' documents since the window opened included: the invoice's or the order's follows the
    // number the document took (of the shared counter, of the user's own, or the orders'), as reading
    // it again would give.
    void numerosTrasFacturar_data()
    {
        QTest::addColumn<int>("tipoDocumento");
        QTest::addColumn<int>("variasImpresoras");
        QTest::addColumn<int>("siguiente");
        QTest::newRow("factura") << 1 << 0 << 92;
        QTest::newRow("factura por usuario") << 1 << 1 << 43;
        QTest::newRow("pedido") << 0 << 0 << 43;
    }
    void numerosTrasFacturar()
    {
        QFETCH(int, tipoDocumento);
        QFETCH(int, variasImpresoras);
        QFETCH(int, siguiente);
        iniciarSesion(QStringLiteral("Vendedor"), tipoDocumento);
        configurar(QStringLiteral("variasimpresoras = ?"), {variasImpresoras});
        soporte::vaciar(
            {QStringLiteral("pedidos"), QStringLiteral("nu_factura"), QStringLiteral("nu_entrega"), QStringLiteral("nu_recibo")});
        // another user's invoice row comes first
        Ejecutar(QStringLiteral("INSERT INTO nu_factura (numero, id_usuario) VALUES (80, '99'), (30, ?)"), {sesion().IdUsuario});
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        // other terminals' documents since the window showed its numbers
        Ejecutar(QStringLiteral("UPDATE nu_factura SET numero = IF(id_usuario = '99', 90, 41)"));
        Ejecutar(
            QStringLiteral("INSERT INTO pedidos (id_pedido, fecha, cedula, id_usuario) VALUES (41, '2024-03-01', 'V-1', '99')"));
        Ejecutar(QStringLiteral("INSERT INTO nu_entrega (numero) VALUES (7)"));
        Ejecutar(QStringLiteral("INSERT INTO nu_recibo (numero) VALUES (4)"));
        cajero(w).pagar(Efectivo, QStringLiteral("200"));
        cajero(w).facturar();
        QCOMPARE(cuenta(tipoDocumento == 1 ? QStringLiteral("facturas") : QStringLiteral("pedidos"),
                        tipoDocumento == 1 ? QStringLiteral("nu_factura = ?") : QStringLiteral("id_pedido = ?"), {siguiente - 1}),
                 1);
        const QString usuario = sesion().IdUsuario;
        QCOMPARE(tipoDocumento == 1 ? contadores::FacturaPropuesta(usuario, variasImpresoras == 1)
                                    : contadores::PedidoPropuesto(),
                 siguiente);
        QCOMPARE(cajero(w).numeroFactura(), QString::number(siguiente));
        QCOMPARE(cajero(w).numeroNE(), QStringLiteral("8"));
        QCOMPARE(cajero(w).numeroRecibo(), QStringLiteral("4"));
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 0);
        QCOMPARE(cuenta(QStringLiteral("temp_venta")), 0);
    }

    // Money is stored in cents of its own currency as the cashier counted it: a foreign payment is the
    // dollars handed over, less the change given back in whole dollar cents, never its local worth
    // converted back (2,74 $ at 36,5731 pay 100, which is 2,73425 $). The head keeps its foreign total
    // in cents, and a note paid in part its instalment as received.
    void dineroEnSuMoneda_data()
    {
        QTest::addColumn<bool>("nota");
        QTest::addColumn<double>("tasa");
        QTest::addColumn<QString>("producto");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QStringList>("pagos"); // "tile:amount" as typed
        QTest::addColumn<QList<double>>("filas"); // pagos.monto, each in its own currency
        QTest::addColumn<double>("totalDivisa"); // facturas.totaldivisa or notasentrega.montodivisa
        QTest::addColumn<double>("abono"); // the note's instalment (0: none)
        const QString divisa = QString::number(Divisa) + u':';
        const QString efectivo = QString::number(Efectivo) + u':';
        // 2,74 $ for 100 at 36,5731: 0,21 or 0,01 $ back, as the screen shows, and 2,73 $ stay
        QTest::newRow("2,74 $ pagan 100") << false << 36.5731 << "QUESO"
                                          << "" << QStringList{divisa + "2,74"} << QList<double>{2.73} << 2.73 << 0.0;
        QTest::newRow("nota de 3,00 $") << true << 36.53 << "TRES"
                                        << "" << QStringList{divisa + "3"} << QList<double>{3.0} << 3.0 << 0.0;
        QTest::newRow("mixto") << false << 36.5731 << "QUESO"
                               << "2" << QStringList{divisa + "1,50", efectivo + "150"} << QList<double>{1.5, 145.14} << 5.47
                               << 0.0;
        // 20 $ for 700: the screen says 30,60 or 0,84 $ back (0,8377 $), and 19,16 $ stay
        QTest::newRow("vuelto en divisa") << false << 36.53 << "CESTA"
                                          << "" << QStringList{divisa + "20"} << QList<double>{19.16} << 19.16 << 0.0;
        QTest::newRow("nota pagada en parte") << true << 36.5731 << "QUESO"
                                              << "2" << QStringList{divisa + "2,74"} << QList<double>{2.74} << 5.47 << 2.74;
    }
    void dineroEnSuMoneda()
    {
        QFETCH(bool, nota);
        QFETCH(double, tasa);
        QFETCH(QString, producto);
        QFETCH(QString, cantidad);
        QFETCH(QStringList, pagos);
        QFETCH(QList<double>, filas);
        QFETCH(double, totalDivisa);
        QFETCH(double, abono);
        soporte::vaciar({QStringLiteral("notasentrega"), QStringLiteral("pagos_abonos")});
        Ejecutar(QStringLiteral("UPDATE nu_entrega SET numero = 0"));
        configurar(QStringLiteral("valor_divisa = ?"), {tasa});
        agregarProducto({QStringLiteral("TRES"), QStringLiteral("TRES DOLARES"), 109.59, QStringLiteral("SI")});
        Form_venta *w = ventaEnCaja(producto, cantidad);
        teclear(cobro(w).datosCliente[0], QStringLiteral("12345"));
        enter(cobro(w).datosCliente[0]);
        QTest::keyClicks(cobro(w).datosCliente[1], QStringLiteral("ANA PEREZ"));
        for (const QString &p : pagos)
            cajero(w).pagar(p.section(u':', 0, 0).toInt(), p.section(u':', 1));
        m_guion->responder(true); // a note's "moneda nacional"
        QTest::mouseClick(nota ? cobro(w).botonNotaEntrega : cobro(w).botonFacturar, Qt::LeftButton);
        QCOMPARE(cuenta(nota ? QStringLiteral("notasentrega") : QStringLiteral("facturas")), 1);

        QList<double> guardadas;
        for (Recordset r = Consultar(QStringLiteral("SELECT monto FROM pagos ORDER BY id_pago")); !r.eof(); r.MoveNext())
            guardadas << r.numero(QStringLiteral("monto"));
        QCOMPARE(guardadas, filas);
        const Recordset cabeza = Consultar(nota ? QStringLiteral("SELECT montodivisa AS d FROM notasentrega")
                                                : QStringLiteral("SELECT totaldivisa AS d FROM facturas"));
        QCOMPARE(cabeza.numero(QStringLiteral("d")), totalDivisa);
        const Recordset abonos =
            Consultar(QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(monto), 0) AS m FROM pagos_abonos"));
        QCOMPARE(abonos.entero(QStringLiteral("n")), abono > 0 ? 1 : 0);
        QCOMPARE(abonos.numero(QStringLiteral("m")), abono);
    }

    // The store refuses the document: the cashier is told, the sale stays on the counter and
    // FACTURAR stores it once pressed again.
    void fallaAlGuardarYReintento()
    {
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        cajero(w).pagar(Efectivo, QStringLiteral("100"));
        soporte::comoPropietario(QStringLiteral("CREATE TRIGGER falla_facturas BEFORE INSERT ON facturas FOR EACH ROW "
                                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'"));
        cajero(w).facturar();
        soporte::comoPropietario(QStringLiteral("DROP TRIGGER falla_facturas"));
        QVERIFY(!m_guion->llamadas().isEmpty());
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("No se pudo guardar el documento: disco lleno"));
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        QCOMPARE(cuenta(QStringLiteral("ventas")), 0);
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(pagosTemporales().size(), 1);
        QVERIFY(cajero(w).panelCobro()->isVisible());
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 1);
        QCOMPARE(cobro(w).tablaPagos->model()->rowCount(), 1);
        QVERIFY(cobro(w).botonFacturar->isEnabled());

        cajero(w).facturar();
        QCOMPARE(cuenta(QStringLiteral("facturas")), 1);
        QCOMPARE(cuenta(QStringLiteral("pagos")), 1);
        QCOMPARE(cajero(w).numeroFactura(), QStringLiteral("2"));
    }

    // Without a rate in force the invoice's foreign-currency amounts would be stored as 0: the cashier
    // is told before anything is asked or written, and the sale stays on the counter.
    void sinTasaNoSeGuarda()
    {
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        cajero(w).pagar(Efectivo, QStringLiteral("100"));
        // the sale reads the rate when its checkout opens
        configurar(QStringLiteral("valor_divisa = 0"));
        cajero(w).cobrar();
        cajero(w).facturar();
        QCOMPARE(m_guion->textos(), QStringList{dinero::kTasaInvalida});
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        for (const char *t : {"facturas", "ventas", "pagos"})
            QCOMPARE(cuenta(QString::fromLatin1(t)), 0);
        QCOMPARE(existencia(QStringLiteral("QUESO")), 100.0);
        QCOMPARE(Consultar(QStringLiteral("SELECT numero FROM nu_factura")).entero(QStringLiteral("numero")), 0);
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(pagosTemporales().size(), 1);
        QVERIFY(cajero(w).panelCobro()->isVisible());
        QVERIFY(cobro(w).botonFacturar->isEnabled());
    }

    // A sale reads the configuration once, when its checkout opens, and its document takes that copy:
    // a rate another terminal sets meanwhile reaches the next sale, one set from this program at once.
    void tasaDeLaVenta()
    {
        const double tasa =
            Consultar(QStringLiteral("SELECT valor_divisa FROM configuracion")).numero(QStringLiteral("valor_divisa"));
        const auto venderCon = [](Form_venta *w, const std::function<void()> &antesDeFacturar) {
            cajero(w).agregar(QStringLiteral("QUESO"));
            cajero(w).cobrar();
            cajero(w).pagar(Efectivo, QStringLiteral("100"));
            antesDeFacturar();
            cajero(w).facturar();
        };
        const auto tasaGuardada = [](int factura) {
            const Recordset r =
                Consultar(QStringLiteral("SELECT total, totaldivisa FROM facturas WHERE nu_factura = ?"), {factura});
            return r.eof() ? 0.0 : r.numero(QStringLiteral("total")) / r.numero(QStringLiteral("totaldivisa"));
        };
        Form_venta *w = abrirVentana();
        venderCon(w, [&] { configurar(QStringLiteral("valor_divisa = ?"), {tasa * 2}); });
        venderCon(w, [] {});
        venderCon(w, [&] { QVERIFY(GuardarTasa(tasa * 4)); });
        QVERIFY(m_guion->textos().isEmpty());
        QVERIFY(qAbs(tasaGuardada(1) / tasa - 1) < 0.01);
        QVERIFY(qAbs(tasaGuardada(2) / (tasa * 2) - 1) < 0.01);
        QVERIFY(qAbs(tasaGuardada(3) / (tasa * 4) - 1) < 0.01);
    }

    // A refusal in the server's own words (English) reaches the cashier as what failed and what to do
    // in Spanish; the server's words go to the log, and the sale stays on the counter.
    void errorDelServidorEnCastellano()
    {
        Form_venta *w = ventaEnCaja(QStringLiteral("QUESO"));
        cajero(w).pagar(Efectivo, QStringLiteral("100"));
        soporte::comoPropietario(QStringLiteral("CREATE TRIGGER falla_facturas BEFORE INSERT ON facturas FOR EACH ROW "
                                                "INSERT INTO tq_no_existe VALUES (1)"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("tq_no_existe' doesn't exist")));
        cajero(w).facturar();
        soporte::comoPropietario(QStringLiteral("DROP TRIGGER falla_facturas"));
        QCOMPARE(m_guion->ultima().texto,
                 QStringLiteral("No se pudo guardar el documento: A la base de datos le falta una tabla o una columna que "
                                "esta operación necesita; no se hizo nada. Consulte al administrador del sistema."));
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        QCOMPARE(cuenta(QStringLiteral("ventas")), 0);
        QCOMPARE(lineas().size(), 1);
    }

    // A fiscal credit note: the invoice to return is asked first; a refusal writes nothing and leaves
    // the note ready to be completed.
    // The IVA changed at another till while the sale was open: the checkout asks the total the invoice
    // will store, and the invoice takes exactly what was paid.
    void ivaCambiadoConLaVentaAbierta()
    {
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("HARINA"), QStringLiteral("3")); // 34.80 with IVA at 16 %
        configurar(QStringLiteral("por_iva = 20"));
        cajero(w).cobrar();
        QCOMPARE(cobro(w).total(), moneda(36));
        cajero(w).pagar(Efectivo, QStringLiteral("36"));
        QVERIFY(cobro(w).botonFacturar->isEnabled());
        cajero(w).facturar();
        QCOMPARE(Consultar(QStringLiteral("SELECT total FROM facturas")).numero(QStringLiteral("total")), 36.0);
        QCOMPARE(Consultar(QStringLiteral("SELECT SUM(monto) AS n FROM pagos")).numero(QStringLiteral("n")), 36.0);
    }

    // An order user who prints fiscally is issued the order's fiscal invoice; the invoice that order
    // becomes is stored without a second one (the sale is declared once), and one that sells other goods
    // than the printed order is refused. An order whose fiscal invoice the printer did not issue is
    // issued as its invoice, once; one whose printing is not known is not invoiced until it is settled.
    void pedidoFiscalUnaVez_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("facturas"); // invoices stored
        QTest::addColumn<int>("fiscales"); // the printer's last invoice number
        QTest::addColumn<QString>("aviso"); // how the one box shown at the invoice starts; empty: none
        QTest::newRow("el mismo pedido") << "impreso" << 1 << 1 << "La factura fiscal de este pedido ya fue impresa";
        QTest::newRow("con otro producto") << "agregado" << 0 << 1 << "No se pudo guardar el documento: La factura fiscal";
        QTest::newRow("pedido sin papel") << "sin papel" << 1 << 1 << "";
        QTest::newRow("pedido sin confirmar") << "sin confirmar" << 0 << 0
                                              << "No se pudo guardar el documento: No se sabe todavía si la impresora "
                                                 "fiscal emitió la factura fiscal del pedido N° 1";
    }
    void pedidoFiscalUnaVez()
    {
        QFETCH(QString, caso);
        QFETCH(int, facturas);
        QFETCH(int, fiscales);
        QFETCH(QString, aviso);
        const bool agregado = caso == "agregado";
        configurar(QStringLiteral("puerto = ?"), {kPuerto});
        CloseFpctrl();
        fiscal::simulador::reiniciar(kPuerto);
        sesion().ModoFiscalUsuario = 1;
        sesion().TipoDocumentoUsuario = 0;
        Form_venta *w = ventaEnCaja(QStringLiteral("HARINA"), QStringLiteral("2"));
        cajero(w).pagar(Efectivo, QStringLiteral("23,20"));
        if (caso != "impreso" && !agregado)
            fiscal::simulador::quitarPapel(kPuerto);
        cajero(w).facturar();
        fiscal::simulador::reponerPapel(kPuerto);
        QCOMPARE(cuenta(QStringLiteral("pedidos")), 1);
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaFactura, caso == "impreso" || agregado ? 1 : 0);
        // the answer to its first line lost: the printer may hold it
        if (caso == "sin confirmar")
            Ejecutar("UPDATE fiscal_pendientes SET enviado = 1, ultimo_antes = 0");
        const qint64 pedido = Consultar(QStringLiteral("SELECT id_pedido FROM pedidos")).entero(QStringLiteral("id_pedido"));

        sesion().TipoDocumentoUsuario = 1;
        cajero(w).nuevo();
        cajero(w).buscarPedidos();
        elegir(cajero(w).tablaPedidos(), pedido);
        if (agregado)
            cajero(w).agregar(QStringLiteral("QUESO"));
        cajero(w).cobrar();
        if (agregado)
            cajero(w).pagar(Efectivo, QStringLiteral("100"));
        m_guion->limpiar();
        cajero(w).facturar();
        QCOMPARE(cuenta(QStringLiteral("facturas")), facturas);
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaFactura, fiscales);
        QCOMPARE(m_guion->llamadas().size(), aviso.isEmpty() ? 0 : 1);
        if (!aviso.isEmpty())
            QVERIFY2(m_guion->ultima().texto.startsWith(aviso), qPrintable(m_guion->ultima().texto));
        // nothing is left to issue but what is not known
        QCOMPARE(cuenta(QStringLiteral("fiscal_pendientes"), QStringLiteral("estado = 0")), caso == "sin confirmar" ? 1 : 0);
        CloseFpctrl();
    }

    void notaDeCredito_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("aceptada");
        QTest::newRow("factura 1234") << "1234" << true;
        QTest::newRow("sin número") << "" << false;
        QTest::newRow("texto") << "ninguna" << false;
    }
    void notaDeCredito()
    {
        QFETCH(QString, respuesta);
        QFETCH(bool, aceptada);
        configurar(QStringLiteral("puerto = ?"), {kPuerto});
        CloseFpctrl();
        fiscal::simulador::reiniciar(kPuerto);
        sesion().ModoFiscalUsuario = 1;
        Form_venta *w = ventaEnCaja(QStringLiteral("HARINA"), QStringLiteral("2"));
        // the credit-note switch, as the cashier turns it on; its question is not what this test is about
        m_guion->responder(true);
        cajero(w).panelCobro()->activarNotaCredito();
        m_guion->limpiar();
        cobro(w).botonFacturar->setEnabled(true);

        // invoice 1234 sold the two HARINA it returns
        Ejecutar(
            "INSERT INTO facturas (nu_factura, fecha, cedula, total, id_usuario) VALUES (1234, '2024-01-02', 'V-1', 23.2, ?)",
            {sesion().IdUsuario});
        Ejecutar(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, total, tipo, id_tpv, "
            "desci) SELECT 'V-1', cod_producto, 2, ?, 1234, precio, '2024-01-02', 9999, 1, 1, 1 FROM productos "
            "WHERE cod_producto = 'HARINA'",
            {sesion().IdUsuario});

        m_guion->escribir(respuesta);
        cajero(w).facturar();
        QCOMPARE(m_guion->llamadas().first().texto, QStringLiteral("Ingrese el número de factura a devolver"));
        QCOMPARE(cuenta(QStringLiteral("facturas")), 1);
        QCOMPARE(cuenta(QStringLiteral("pagos")), 0);
        // a stored credit note keeps what it gave back and its row of the sales book
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventas WHERE id_tpv = 4").entero("n"), aceptada ? 1 : 0);
        QCOMPARE(cuenta(QStringLiteral("libro_ventas")), aceptada ? 1 : 0);
        if (aceptada) {
            QCOMPARE(existencia(QStringLiteral("HARINA")), 52.0); // the stock comes back
            QCOMPARE(cobro(w).modoNotaCredito, 0);
            QVERIFY(lineas().isEmpty());
            QVERIFY(!cajero(w).panelCobro()->isVisible());
            // the credit note spent no invoice number
            QCOMPARE(cajero(w).numeroFactura(), QStringLiteral("1"));
            QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaNotaCredito, 1);
        } else {
            QCOMPARE(m_guion->llamadas().size(), 2);
            QCOMPARE(m_guion->ultima().texto, QStringLiteral("Debe ingresar un número de factura valido"));
            QCOMPARE(existencia(QStringLiteral("HARINA")), 50.0);
            QCOMPARE(Consultar(QStringLiteral("SELECT numero FROM nu_factura ORDER BY id_numero LIMIT 1"))
                         .entero(QStringLiteral("numero")),
                     0);
            QCOMPARE(cuenta(QStringLiteral("clientes")), 0);
            QCOMPARE(cobro(w).modoNotaCredito, 1);
            QCOMPARE(lineas().size(), 1);
            QVERIFY(cajero(w).panelCobro()->isVisible());
            QVERIFY(cobro(w).botonFacturar->isEnabled());
        }
        CloseFpctrl();
    }
};

TQ_TEST_MAIN(PruebaVentaCierre)
#include "test_venta_cierre.moc"
