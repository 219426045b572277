// Stored documents taken back into the shop sale as an administrator does it: a delivery note with
// its partial payments and its copy, invoices issued and on credit with their copies, the sale stored
// as an invoice on credit (new, attached, refused, failing half-way), and open orders picked and
// cancelled.
#include "core/codigos.h"
#include "core/reportes/Form_Reportes.h"
#include "documentos/recuperados.h"
#include "documentos/contadores.h"
#include "documentos/totales.h"
#include "documentos/factura_por_cobrar.h"
#include "sales/recuperar_documentos.h"
#include "support/principal.h"
#include "venta_prueba.h"
#include "support/controles_cobro.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QTableView>
#include <cmath>

using namespace venta_prueba;

namespace {
qint64 entero(const QString &sql, const QVariantList &valores = {})
{
    return Consultar(sql, valores).entero(QStringLiteral("n"));
}

double existencia(const QString &codigo)
{
    return Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = ?"), {codigo})
        .numero(QStringLiteral("cantidad"));
}

void cliente(const QString &cedula, const QString &nombre)
{
    Ejecutar(
        QStringLiteral("INSERT INTO clientes (cedulapk, nombre, direccionh, tlfcasa) VALUES (?, ?, 'Av. Principal', '0212-1')"),
        {cedula, nombre});
}

// A stored document line.
void venta(int tpv, int numero, const QString &cedula, const QString &codigo, double cantidad, double precio,
           const QString &usuario = QStringLiteral("14"), int desci = 1, int nuPedido = 0, int tipo = 1)
{
    Ejecutar(QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, "
                            "nu_pedido, tipo, id_tpv, desci) VALUES (?, ?, ?, ?, ?, ?, '2024-04-20', ?, ?, ?, ?)"),
             {cedula, codigo, cantidad, usuario, numero, precio, nuPedido, tipo, tpv, desci});
}

void nota(int numero, const QString &cedula, const QString &usuario = QStringLiteral("14"), int cobrado = 0)
{
    Ejecutar(QStringLiteral("INSERT INTO notasentrega (fecha, cedula, subtotal, iva, total, id_usuario, numero, id_cobrado) "
                            "VALUES ('2024-04-20', ?, 3.25, 0.4, 3.65, ?, ?, ?)"),
             {cedula, usuario, numero, cobrado});
}

QList<double> columna(const QString &sql)
{
    QList<double> r;
    for (Recordset rs = Consultar(sql); !rs.eof(); rs.MoveNext())
        r << rs.numero(QStringLiteral("v"));
    return r;
}

Form_Reportes *visor() { return ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes")); }
} // namespace

class PruebaRecuperar : public QObject
{
    Q_OBJECT

    GuionDialogos *m_guion = nullptr;

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        iniciarSesion(QStringLiteral("Administrador"));
        reiniciarDatos();
        soporte::vaciar({QStringLiteral("ventas"), QStringLiteral("notasentrega"), QStringLiteral("pagos_abonos"),
                         QStringLiteral("facturas"), QStringLiteral("facturas_fpc"), QStringLiteral("clientes"),
                         QStringLiteral("rpt_facturas"), QStringLiteral("pedidos_anulados"),
                         QStringLiteral("nu_facturaporcobrar")});
        Ejecutar(QStringLiteral("UPDATE configuracion SET modo_venta = 0, valor_divisa = 40, igtf = 1, por_igtf = 3, "
                                "por_iva = 16, variasimpresoras = 0, cobrarfacturas = 1"));
        agregarProducto({QStringLiteral("A"), QStringLiteral("ARROZ"), 50, QStringLiteral("NO")});
        agregarProducto({QStringLiteral("B"), QStringLiteral("BOLSA"), 30, QStringLiteral("SI")});
        cliente(QStringLiteral("V-5"), QStringLiteral("ANA PEREZ"));
        m_guion = new GuionDialogos;
    }
    void cleanup()
    {
        if (Form_Reportes *v = visor())
            v->close();
        cerrarVentanas();
        delete m_guion;
    }

    // Note 12: A 2 x 50 taxed, B 1 x 30 exempt, 10 paid in a foreign-currency mode, rate 40, IGTF 3 %.
    void notaConAbono()
    {
        nota(12, QStringLiteral("V-5"));
        venta(3, 12, QStringLiteral("V-5"), QStringLiteral("A"), 2, 50);
        venta(3, 12, QStringLiteral("V-5"), QStringLiteral("B"), 1, 30);
        Ejecutar(QStringLiteral("INSERT INTO pagos_abonos (nu_factura, monto, cedula, id_usuario, id_modopago, tipo) "
                                "VALUES (12, 10, 'V-5', 14, 5, 4)"));
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("B")); // a sale in hand is discarded by the search
        cajero(w).buscarNotas();
        QVERIFY(cajero(w).marcoNotas()->isVisible());
        QCOMPARE(listados(cajero(w).tablaNotas()), QList<qint64>{12});
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 0);
        elegir(cajero(w).tablaNotas(), 12);

        QCOMPARE(columna(QStringLiteral("SELECT subtotal AS v FROM temp_venta ORDER BY id_tempventa")), (QList<double>{100, 30}));
        QCOMPARE(columna(QStringLiteral("SELECT monto AS v FROM temp_pagos")), QList<double>{400});
        QCOMPARE(cajero(w).recuperado().nota, true);
        QCOMPARE(cajero(w).recuperado().numeroNota, 12);
        QCOMPARE(cajero(w).recuperado().abonos, true);
        QVERIFY(cajero(w).panelCobro()->isVisible());
        QVERIFY(!cobro(w).botonNotaEntrega->isEnabled());
        QVERIFY(cajero(w).retirarProducto()->isHidden()); // the note took the stock when it was issued
        QCOMPARE(cobro(w).letraCedula->currentText(), QStringLiteral("V"));
        QCOMPARE(cobro(w).datosCliente[0]->text(), QStringLiteral("5"));
        QCOMPARE(cobro(w).datosCliente[1]->text(), QStringLiteral("ANA PEREZ"));
        // the note's dollars paid their IGTF when they were taken: it is not charged again
        QVERIFY(cobro(w).igtf().isEmpty());
        QCOMPARE(cobro(w).pagado(), totales::FormatoMoneda(400));
        // 100 + 16 + 30 due, 400 paid
        QCOMPARE(cobro(w).restante(), totales::FormatoMoneda(146 - 400));

        Recordset copia = Consultar(QStringLiteral("SELECT * FROM rpt_facturas ORDER BY id"));
        QCOMPARE(copia.RecordCount(), 2);
        QCOMPARE(columna(QStringLiteral("SELECT dato AS v FROM rpt_facturas")), (QList<double>{10, 10}));
        QCOMPARE(columna(QStringLiteral("SELECT iva_final AS v FROM rpt_facturas ORDER BY id")), (QList<double>{16, 0}));
        QCOMPARE(copia.texto(QStringLiteral("dato1")), QStringLiteral("NOTA DE ENTREGA"));
        QCOMPARE(copia.texto(QStringLiteral("nu_factura")), QStringLiteral("12"));
        QCOMPARE(copia.texto(QStringLiteral("fecha")), QStringLiteral("20/04/2024"));
        QCOMPARE(copia.texto(QStringLiteral("vendedor")), QStringLiteral("caja1"));
        QVERIFY(visor());
        QCOMPARE(visor()->reporteMostrado(), 8);
        QVERIFY(cajero(w).marcoNotas()->isHidden());
    }

    // The searches: the number among every user's open notes, the customer id among the user's own.
    void buscarNotas_data()
    {
        QTest::addColumn<bool>("porNumero");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<qint64>>("notas");
        QTest::newRow("número 1") << true << "1" << QList<qint64>{21, 12, 10, 1};
        QTest::newRow("número vacío") << true << "" << QList<qint64>{21, 12, 10, 3, 1};
        QTest::newRow("cédula de otro usuario") << false << "V-7" << QList<qint64>{};
        QTest::newRow("cédula") << false << "V-" << QList<qint64>{21, 12, 3, 1};
        QTest::newRow("comilla") << false << "'" << QList<qint64>{};
    }
    void buscarNotas()
    {
        QFETCH(bool, porNumero);
        QFETCH(QString, texto);
        for (int n : {1, 3, 12, 21})
            nota(n, QStringLiteral("V-5"));
        nota(10, QStringLiteral("V-7"), QStringLiteral("15"));
        nota(100, QStringLiteral("V-5"), QStringLiteral("14"), 1); // closed
        Form_venta *w = abrirVentana();
        cajero(w).buscarNotas();
        QCOMPARE(listados(cajero(w).tablaNotas()), (QList<qint64>{21, 12, 10, 3, 1}));
        QLineEdit *caja = porNumero ? cajero(w).notasPorNumero() : cajero(w).notasPorCedula();
        teclear(caja, QStringLiteral("x"));
        teclear(caja, texto);
        if (texto.isEmpty())
            caja->clear();
        QTEST(listados(cajero(w).tablaNotas()), "notas");
        QVERIFY(m_guion->llamadas().isEmpty());
    }

    // Without a rate the pick keeps the sale in hand; a cashier's window never recalls.
    void notaSinTasaNiNivel()
    {
        nota(12, QStringLiteral("V-5"));
        venta(3, 12, QStringLiteral("V-5"), QStringLiteral("A"), 2, 50);
        Form_venta *w = abrirVentana();
        cajero(w).buscarNotas();
        cajero(w).agregar(QStringLiteral("B"));
        Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = 0"));
        elegir(cajero(w).tablaNotas(), 12);
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("La tasa de cambio debe ser mayor a cero"));
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(lineas().at(0).codigo, QStringLiteral("B"));
        QCOMPARE(cajero(w).recuperado().nota, false);

        Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = 40"));
        sesion().NivelUsuario = QStringLiteral("Administrador Oculto");
        elegir(cajero(w).tablaNotas(), 12);
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(cajero(w).recuperado().nota, false);
    }

    // An invoice on credit comes back in local money at today's rate, its copy dated by its header;
    // an issued invoice as stored. Only an invoice on credit is marked for collection.
    void facturas_data()
    {
        QTest::addColumn<bool>("porCobrar");
        QTest::addColumn<QList<double>>("precios");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<bool>("filasEnDolares");
        // written since lines carry their document's key: the document's lines are those carrying it (an
        // invoice on credit's annex by another cashier too), not a line an older reset left under its number
        QTest::addColumn<bool>("conClave");
        QTest::newRow("por cobrar") << true << QList<double>{100, 40} << "01/04/2024" << false << false;
        // stored before a credit invoice's rows held local prices: the dollar price, the dollar line total
        QTest::newRow("por cobrar, filas en dólares") << true << QList<double>{100, 40} << "01/04/2024" << true << false;
        QTest::newRow("ventas") << false << QList<double>{2.5, 1} << "02/04/2024" << false << false;
        QTest::newRow("por cobrar, con su clave") << true << QList<double>{100, 40, 40} << "01/04/2024" << false << true;
        QTest::newRow("ventas, con su clave") << false << QList<double>{2.5, 1} << "02/04/2024" << false << true;
    }
    void facturas()
    {
        QFETCH(bool, porCobrar);
        QFETCH(bool, filasEnDolares);
        QFETCH(bool, conClave);
        Ejecutar(QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc) "
                                "VALUES ('2024-04-01', 'V-5', 4.5, 0.4, 4.9, 14, 4.9, 7)"));
        Ejecutar(QStringLiteral("INSERT INTO facturas (fecha, cedula, subtotal, iva, total, id_usuario, nu_factura) "
                                "VALUES ('2024-04-02', 'V-5', 4.5, 0.4, 4.9, 14, 7)"));
        const int tpv = porCobrar ? 2 : 1;
        venta(tpv, 7, QStringLiteral("V-5"), QStringLiteral("A"), 1, 2.5);
        venta(tpv, 7, QStringLiteral("V-5"), QStringLiteral("B"), 2, 1);
        venta(tpv, 7, QStringLiteral("V-5"), QStringLiteral("B"), 5, 1, QStringLiteral("15")); // another user's line
        // the same user's order 7, which was printed as its own kind of document, is no line of the invoice
        venta(1, 7, QStringLiteral("V-5"), QStringLiteral("C"), 4, 9, QStringLiteral("14"), 0, 0, 0);
        if (conClave) {
            Ejecutar(QStringLiteral("UPDATE facturas_fpc SET clave = 'c7'"));
            Ejecutar(QStringLiteral("UPDATE facturas SET clave = 'c7'"));
            Ejecutar(QStringLiteral("UPDATE ventas SET clave = 'c7' WHERE id_tpv = ? AND (id_usuario = 14 OR id_tpv = 2) "
                                    "AND tipo = 1"),
                     {tpv});
            venta(tpv, 7, QStringLiteral("V-5"), QStringLiteral("A"), 9, 2.5);
        }
        // the credit invoice's lines as they are stored: the local price of their day's rate (36), the foreign
        // one beside it; it comes back from the foreign one at today's rate
        if (filasEnDolares)
            Ejecutar(QStringLiteral("UPDATE ventas SET montodivisa = cantidad * precio WHERE id_tpv = 2"));
        else
            Ejecutar(QStringLiteral("UPDATE ventas SET montodivisa = precio, precio = precio * 36 WHERE id_tpv = 2"));
        Form_venta *w = abrirVentana();
        cajero(w).buscarFactura();
        if (!porCobrar)
            cajero(w).facturasEmitidas();
        QCOMPARE(listados(cajero(w).tablaFacturas()), QList<qint64>{7});
        elegir(cajero(w).tablaFacturas(), 7);

        QTEST(columna(QStringLiteral("SELECT precio AS v FROM temp_venta ORDER BY id_tempventa")), "precios");
        QCOMPARE(cajero(w).recuperado().factura, true);
        QCOMPARE(cajero(w).recuperado().numeroFactura, 7);
        QCOMPARE(cajero(w).recuperado().porCobrar, porCobrar);
        QVERIFY(cajero(w).panelCobro()->isVisible());
        QCOMPARE(cobro(w).datosCliente[1]->text(), QStringLiteral("ANA PEREZ"));
        Recordset copia = Consultar(QStringLiteral("SELECT * FROM rpt_facturas ORDER BY id DESC"));
        QFETCH(QList<double>, precios);
        QCOMPARE(copia.RecordCount(), precios.size());
        QCOMPARE(copia.texto(QStringLiteral("dato1")), QStringLiteral("Factura Copia"));
        QTEST(copia.texto(QStringLiteral("fecha")), "fecha");
        if (porCobrar) {
            QCOMPARE(copia.numero(QStringLiteral("iva_final")), 16.0);
            QCOMPARE(copia.numero(QStringLiteral("total")), conClave ? 396.0 : 196.0);
        }
        QCOMPARE(visor()->reporteMostrado(), 16);
        QVERIFY(cajero(w).marcoFacturas()->isHidden());
    }

    // A credit invoice with an instalment: recalled, the checkout shows at once what was paid and what is
    // left, before the cashier types anything.
    void porCobrarConAbonoRecuperada()
    {
        Ejecutar(QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc) "
                                "VALUES ('2024-04-01', 'V-5', 2.5, 0.4, 2.9, 14, 2.9, 7)"));
        venta(2, 7, QStringLiteral("V-5"), QStringLiteral("A"), 1, 2.5);
        Ejecutar(QStringLiteral("UPDATE ventas SET montodivisa = precio, precio = precio * 36 WHERE id_tpv = 2"));
        Ejecutar(
            QStringLiteral("INSERT INTO pagos_abonos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, tipo, turno) "
                           "VALUES (7, 1, 'V-5', 14, 5, '2024-04-10', ?, 1)"),
            {codigos::documentoPago::FacturaPorCobrar});
        Form_venta *w = abrirVentana();
        cajero(w).buscarFactura();
        elegir(cajero(w).tablaFacturas(), 7);
        // 2,50 $ + 16 % at today's 40: 116; the 1 $ paid counts 40
        QCOMPARE(cobro(w).pagado(), totales::FormatoMoneda(40));
        QCOMPARE(cobro(w).restante(), totales::FormatoMoneda(76));
    }

    // A note stored with nothing paid (an older database kept a prepayment row of 0 for it), recalled
    // and invoiced paid in cash: the invoice's payments are the cash alone, no row of 0 beside it, not
    // even when the cashier also typed 0 in dollars once the cash covered it.
    void notaSinAbonoFacturada_data()
    {
        QTest::addColumn<bool>("ceroEnDolares");
        QTest::newRow("en efectivo") << false;
        QTest::newRow("y 0 en dólares") << true;
    }
    void notaSinAbonoFacturada()
    {
        QFETCH(bool, ceroEnDolares);
        Ejecutar(QStringLiteral("UPDATE configuracion SET igtf = 0"));
        Ejecutar(QStringLiteral("DELETE FROM pagos"));
        Ejecutar(QStringLiteral("DELETE FROM depositos"));
        Ejecutar(QStringLiteral("UPDATE nu_factura SET numero = 0"));
        nota(12, QStringLiteral("V-5"));
        venta(3, 12, QStringLiteral("V-5"), QStringLiteral("B"), 1, 30);
        Ejecutar(QStringLiteral("INSERT INTO pagos_abonos (nu_factura, monto, cedula, id_usuario, id_modopago, tipo) "
                                "VALUES (12, 0, 'V-5', 14, 5, 4)"));
        Form_venta *w = abrirVentana();
        cajero(w).buscarNotas();
        elegir(cajero(w).tablaNotas(), 12);
        QCOMPARE(cajero(w).recuperado().nota, true);
        QTest::mouseClick(cobro(w).medioPago[1], Qt::LeftButton); // Efectivo
        teclear(cobro(w).monto, QStringLiteral("30"));
        enter(cobro(w).monto);
        if (ceroEnDolares) {
            // a payment of nothing is refused at the box: no row of 0 to take along
            cajero(w).pagar(4, QStringLiteral("0")); // Divisa
            QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM temp_pagos WHERE id_modopago = 5")), 0);
        }
        cajero(w).facturar();

        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE total = 30")), 1);
        QCOMPARE(columna(QStringLiteral("SELECT monto AS v FROM pagos ORDER BY id_pago")), QList<double>{30});
        QCOMPARE(columna(QStringLiteral("SELECT monto AS v FROM depositos")), QList<double>{30});
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM notasentrega WHERE numero = 12 AND id_cobrado = 1")), 1);
        QCOMPARE(existencia(QStringLiteral("B")), 100.0);
    }

    // Invoice 7 (A x 2) recalled, then left for a new sale of B x 1 paid 30: the new invoice holds B's
    // line and takes its stock, and the recalled invoice (one on credit stays owed) is left as it was.
    void recuperadaYAbandonada_data()
    {
        QTest::addColumn<bool>("porCobrar");
        QTest::addColumn<QString>("salida");
        QTest::newRow("por cobrar, nueva factura") << true << "nueva";
        QTest::newRow("ventas, nueva factura") << false << "nueva";
        QTest::newRow("por cobrar, buscar NE") << true << "buscar NE";
    }
    void recuperadaYAbandonada()
    {
        QFETCH(bool, porCobrar);
        QFETCH(QString, salida);
        Ejecutar(QStringLiteral("UPDATE configuracion SET igtf = 0"));
        Ejecutar(QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc) "
                                "VALUES ('2024-04-01', 'V-5', 2.5, 0.4, 2.9, 14, 2.9, 7)"));
        Ejecutar(QStringLiteral("INSERT INTO facturas (fecha, cedula, subtotal, iva, total, id_usuario, nu_factura) "
                                "VALUES ('2024-04-02', 'V-5', 100, 16, 116, 14, 7)"));
        venta(porCobrar ? 2 : 1, 7, QStringLiteral("V-5"), QStringLiteral("A"), 2, porCobrar ? 1.25 : 50);
        Form_venta *w = abrirVentana();
        cajero(w).buscarFactura();
        if (!porCobrar)
            cajero(w).facturasEmitidas();
        elegir(cajero(w).tablaFacturas(), 7);
        QCOMPARE(cajero(w).recuperado().factura, true);
        if (salida == QStringLiteral("nueva")) {
            cajero(w).nuevo();
        } else {
            cajero(w).buscarNotas();
            cajero(w).cerrarNotas();
        }

        cajero(w).agregar(QStringLiteral("B"));
        cajero(w).cobrar();
        QTest::mouseClick(cobro(w).medioPago[1], Qt::LeftButton); // Efectivo
        teclear(cobro(w).monto, QStringLiteral("30"));
        enter(cobro(w).monto);
        cajero(w).facturar();

        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE total = 30")), 1);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM ventas v JOIN facturas f ON f.nu_factura = v.nu_factura "
                                       "WHERE f.total = 30 AND v.id_tpv = 1 AND v.cod_producto = 'B'")),
                 1);
        QCOMPARE(existencia(QStringLiteral("B")), 99.0);
        QCOMPARE(existencia(QStringLiteral("A")), 100.0);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM facturas_fpc WHERE nu_fpc = 7")), 1);
        QCOMPARE(cajero(w).recuperado().factura, false);
        QCOMPARE(cajero(w).recuperado().porCobrar, false);
        QCOMPARE(cajero(w).recuperado().numeroFactura, 0);
    }

    // Issued invoice 7 (A x 2, 116) recalled from "Ventas" and paid again: FACTURAR, NE and "Recibo" are
    // refused saying what the recall is for, also after a product is scanned on top of it and after
    // the checkout is closed and opened again; nothing is stored, no stock moves, the recall stays.
    void facturaEmitidaSoloCopia_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("antes");
        QTest::newRow("FACTURAR") << "facturar"
                                  << "";
        QTest::newRow("NE") << "nota"
                            << "";
        QTest::newRow("Recibo") << "recibo"
                                << "";
        QTest::newRow("FACTURAR tras escanear otro") << "facturar"
                                                     << "escanear";
        QTest::newRow("FACTURAR tras cerrar el cobro") << "facturar"
                                                       << "cerrar cobro";
    }
    void facturaEmitidaSoloCopia()
    {
        QFETCH(QString, accion);
        QFETCH(QString, antes);
        Ejecutar(QStringLiteral("UPDATE configuracion SET igtf = 0"));
        Ejecutar(QStringLiteral("INSERT INTO facturas (fecha, cedula, subtotal, iva, total, id_usuario, nu_factura) "
                                "VALUES ('2024-04-02', 'V-5', 100, 16, 116, 14, 7)"));
        venta(1, 7, QStringLiteral("V-5"), QStringLiteral("A"), 2, 50);
        Form_venta *w = abrirVentana();
        cajero(w).buscarFactura();
        cajero(w).facturasEmitidas();
        elegir(cajero(w).tablaFacturas(), 7);
        QCOMPARE(cajero(w).recuperado().factura, true);
        if (antes == u"escanear") {
            cajero(w).agregar(QStringLiteral("B"));
        } else if (antes == u"cerrar cobro") {
            QTest::mouseClick(cobro(w).botonCerrar, Qt::LeftButton);
            cajero(w).cobrar();
        }
        cajero(w).pagar(1, antes == u"escanear" ? QStringLiteral("146") : QStringLiteral("116"));
        const qint64 lineas = entero(QStringLiteral("SELECT COUNT(*) AS n FROM ventas"));
        const qint64 pagos = entero(QStringLiteral("SELECT COUNT(*) AS n FROM pagos"));
        m_guion->limpiar();
        if (accion == u"facturar")
            cajero(w).facturarSinBoton();
        else
            cajero(w).entregarSinBoton(accion == u"recibo");

        QCOMPARE(m_guion->llamadas().size(), 1);
        QVERIFY2(m_guion->ultima().texto.startsWith(QString::fromUtf8("La factura Nº 7 se recuperó para imprimir su copia")),
                 qPrintable(m_guion->ultima().texto));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM facturas")), 1);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM notasentrega")), 0);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM pagos")), pagos);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM ventas")), lineas);
        QCOMPARE(existencia(QStringLiteral("A")), 100.0);
        QCOMPARE(cajero(w).recuperado().factura, true);
        QCOMPARE(cajero(w).recuperado().numeroFactura, 7);
    }

    // "Guardar" over a recalled note, invoice on credit or issued invoice (a line typed before the recall
    // and one after it): refused, saying why; nothing is stored, no stock moves, the document stays open.
    // With the credit-invoice frame opened before the recall, ACEPTAR refuses the same.
    void guardarTrasRecuperar_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("marcoAntes");
        QTest::newRow("nota") << "nota" << false;
        QTest::newRow("por cobrar") << "por cobrar" << false;
        QTest::newRow("ventas") << "ventas" << false;
        QTest::newRow("por cobrar, marco ya abierto") << "por cobrar" << true;
    }
    void guardarTrasRecuperar()
    {
        QFETCH(QString, documento);
        QFETCH(bool, marcoAntes);
        nota(12, QStringLiteral("V-5"));
        venta(3, 12, QStringLiteral("V-5"), QStringLiteral("A"), 2, 50);
        Ejecutar(QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc) "
                                "VALUES ('2024-04-01', 'V-5', 2.5, 0.4, 2.9, 14, 2.9, 7)"));
        venta(2, 7, QStringLiteral("V-5"), QStringLiteral("A"), 2, 1.25);
        Ejecutar(QStringLiteral("INSERT INTO facturas (fecha, cedula, subtotal, iva, total, id_usuario, nu_factura) "
                                "VALUES ('2024-04-02', 'V-5', 100, 16, 116, 14, 7)"));
        venta(1, 7, QStringLiteral("V-5"), QStringLiteral("A"), 2, 50);
        const qint64 lineas = entero(QStringLiteral("SELECT COUNT(*) AS n FROM ventas"));

        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("A"));
        if (marcoAntes) {
            m_guion->responder(true);
            cajero(w).guardar();
            QVERIFY(cajero(w).marcoPorCobrar()->isVisible());
        }
        if (documento == QStringLiteral("nota")) {
            cajero(w).buscarNotas();
            elegir(cajero(w).tablaNotas(), 12);
        } else {
            cajero(w).buscarFactura();
            if (documento == QStringLiteral("ventas"))
                cajero(w).facturasEmitidas();
            elegir(cajero(w).tablaFacturas(), 7);
        }
        const bool guardarApagado = !cajero(w).botonGuardar()->isEnabled();
        m_guion->limpiar();
        if (marcoAntes) {
            cajero(w).marcoPorCobrar()->show();
            teclear(cajero(w).datoCliente(0), QStringLiteral("5"));
            cajero(w).aceptarPorCobrar();
        } else {
            // a line typed after the recall gives the button back; the refusal does not depend on it
            cajero(w).agregar(QStringLiteral("B"));
            m_guion->responder(true);
            cajero(w).guardar();
            QVERIFY(cajero(w).marcoPorCobrar()->isHidden());
        }
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM ventas")), lineas);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM facturas_fpc")), 1);
        QCOMPARE(existencia(QStringLiteral("A")), 100.0);
        QCOMPARE(existencia(QStringLiteral("B")), 100.0);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM notasentrega WHERE id_cobrado = 0")), 1);
        QVERIFY(entero(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")) > 0);
        QCOMPARE(m_guion->ultima().texto, factura_por_cobrar::kDocumentoRecuperado);
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        QVERIFY(guardarApagado);
    }

    // "ACEPTAR" by hand: the worked example as a new credit invoice and attached to a stored one; a
    // number no header carries, an empty sale or no rate write nothing.
    void porCobrar_data()
    {
        QTest::addColumn<QString>("anexar");
        QTest::addColumn<double>("tasa");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QList<double>>("cabecera");
        // the stored invoice 3's key ("" for one stored before heads had one) and its lines' keys after
        // ("nueva": the new invoice's own; "3": invoice 3's; "-": none)
        QTest::addColumn<QString>("claveDeLa3");
        QTest::addColumn<QString>("clavesLineas");
        using R = factura_por_cobrar::Resultado;
        QTest::newRow("nueva") << " x" << 40.0 << int(R::Guardada) << 4 << QList<double>{6, 0.8, 6.8, 6.8, 10, 1.6, 11.6, 11.6}
                               << ""
                               << "nueva";
        QTest::newRow("anexada") << "3" << 40.0 << int(R::Guardada) << 3 << QList<double>{16, 2.4, 18.4, 18.4} << ""
                                 << "-";
        QTest::newRow("anexada a una con su clave")
            << "3" << 40.0 << int(R::Guardada) << 3 << QList<double>{16, 2.4, 18.4, 18.4} << "kf3"
            << "3";
        QTest::newRow("anexo inexistente") << "9" << 40.0 << int(R::NoExisteAnexo) << 9 << QList<double>{10, 1.6, 11.6, 11.6}
                                           << ""
                                           << "";
        QTest::newRow("sin tasa") << "" << 0.0 << int(R::TasaInvalida) << 0 << QList<double>{10, 1.6, 11.6, 11.6} << ""
                                  << "";
    }
    void porCobrar()
    {
        QFETCH(QString, anexar);
        QFETCH(double, tasa);
        QFETCH(int, numero);
        QFETCH(QString, claveDeLa3);
        QFETCH(QString, clavesLineas);
        Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = ?"), {tasa});
        Ejecutar(QStringLiteral("INSERT INTO nu_facturaporcobrar (numero) VALUES (3)"));
        Ejecutar(QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc, "
                                "clave) VALUES ('2024-04-01', 'V-5', 10, 1.6, 11.6, 14, 11.6, 3, ?)"),
                 {claveDeLa3.isEmpty() ? QVariant() : QVariant(claveDeLa3)});
        Ejecutar(QStringLiteral("UPDATE productos SET precio = 100 WHERE cod_producto = 'A'"));
        Ejecutar(QStringLiteral("UPDATE productos SET precio = 40 WHERE cod_producto = 'B'"));
        Ejecutar(QStringLiteral("INSERT INTO temp_venta (id_producto, cantidad, id_usuario, precio, subtotal, sesion) VALUES "
                                "('A', 2, '14', 100, 200, 1), ('B', 1, '14', 40, 40, 1)"));
        factura_por_cobrar::Datos d;
        d.idUsuario = QStringLiteral("14");
        d.lineas = {d.idUsuario, 1};
        d.tipoDocumentoUsuario = 1;
        d.fecha = QDate(2024, 5, 6);
        d.letra = QStringLiteral("v");
        d.numeroCedula = QStringLiteral("80 44");
        d.nombre = QStringLiteral("JOSE");
        d.anexar = factura_por_cobrar::NumeroAnexo(anexar);
        const factura_por_cobrar::Guardado g = factura_por_cobrar::Guardar(d);
        QTEST(int(g.resultado), "resultado");
        QCOMPARE(g.numero, numero);
        QList<double> cabecera;
        for (Recordset r = Consultar(
                 QStringLiteral("SELECT subtotal, iva, total, totaldivisa FROM facturas_fpc ORDER BY id_factura_fpc DESC"));
             !r.eof(); r.MoveNext())
            for (const char *c : {"subtotal", "iva", "total", "totaldivisa"})
                cabecera << std::round(r.numero(QString::fromLatin1(c)) * 1e6) / 1e6;
        QTEST(cabecera, "cabecera");
        const bool guardada = g.resultado == factura_por_cobrar::Resultado::Guardada;
        QCOMPARE(entero(QStringLiteral("SELECT numero AS n FROM nu_facturaporcobrar")), numero == 4 ? 4 : 3);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), guardada ? 0 : 2);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE cedulapk = 'V-8044'")), guardada ? 1 : 0);
        QCOMPARE(existencia(QStringLiteral("A")), guardada ? 98.0 : 100.0);
        QCOMPARE(existencia(QStringLiteral("B")), guardada ? 99.0 : 100.0);
        QCOMPARE(columna(QStringLiteral("SELECT precio AS v FROM ventas ORDER BY id_venta")),
                 (guardada ? QList<double>{100, 40} : QList<double>{}));
        if (guardada) {
            QCOMPARE(columna(QStringLiteral("SELECT montodivisa AS v FROM ventas ORDER BY id_venta")), (QList<double>{2.5, 1}));
            // each line with the IVA rate it was sold at, which the reports take
            QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM ventas WHERE cedula = 'V-8044' AND nu_factura = ? "
                                           "AND id_tpv = 2 AND desci = 1 AND tipo = 1 AND por_iva = 16"),
                            {numero}),
                     2);
            // an annex's lines are its invoice's: they carry its key, and the invoice's lines are found by it,
            // not a line an older reset left under its number without one
            const QString clave = clavesLineas == u"nueva"
                ? Consultar(QStringLiteral("SELECT clave FROM facturas_fpc WHERE nu_fpc = 4")).texto(QStringLiteral("clave"))
                : clavesLineas == u"3" ? claveDeLa3
                                       : QStringLiteral("-");
            QCOMPARE(Consultar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT COALESCE(clave, '-')) AS v FROM ventas"))
                         .texto(QStringLiteral("v")),
                     clave);
            venta(codigos::documento::FacturaPorCobrar, numero, QStringLiteral("V-8044"), QStringLiteral("B"), 7, 40);
            const std::optional<recuperados::Lineas> suyas =
                recuperados::LineasDe({recuperados::Origen::FacturaPorCobrar, numero});
            QVERIFY(suyas);
            QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM ventas v WHERE ") + suyas->condicion, suyas->valores),
                     clave == u"-" ? 3 : 2);
        }
    }

    // A line that cannot be stored (a code wider than the document keeps) after one that could: nothing
    // of the document stays, and the sale is still open to correct.
    void porCobrarFallaAMitad()
    {
        const QString largo = QStringLiteral("CODIGO-DEMASIADO-LARGO-PARA-VENTAS");
        agregarProducto({largo, QStringLiteral("RARO"), 10, QStringLiteral("NO")});
        Ejecutar(QStringLiteral("INSERT INTO temp_venta (id_producto, cantidad, id_usuario, precio, subtotal, sesion) VALUES "
                                "('A', 2, '14', 100, 200, 1), (?, 1, '14', 10, 10, 1)"),
                 {largo});
        factura_por_cobrar::Datos d;
        d.idUsuario = QStringLiteral("14");
        d.lineas = {d.idUsuario, 1};
        d.letra = QStringLiteral("V");
        d.numeroCedula = QStringLiteral("9");
        d.fecha = QDate(2024, 5, 6);
        QVERIFY_THROWS_EXCEPTION(ErrorBD, factura_por_cobrar::Guardar(d));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM ventas")), 0);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM facturas_fpc")), 0);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM nu_facturaporcobrar")), 0);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE cedulapk = 'V-9'")), 0);
        QCOMPARE(existencia(QStringLiteral("A")), 100.0);
        QCOMPARE(existencia(largo), 100.0);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta")), 2);
    }

    // "Guardar" in the window: asked, the frame filled, ACEPTAR stores the sale and the window starts the
    // next one, as after an invoice: nothing of the stored sale is left on it.
    void porCobrarEnVentana()
    {
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("A"), QStringLiteral("2"));
        QVERIFY(cajero(w).botonGuardar()->isEnabled());
        m_guion->responder(true);
        cajero(w).guardar();
        QVERIFY(cajero(w).marcoPorCobrar()->isVisible());
        QCOMPARE(cajero(w).facturaPorCobrar()->text(), QStringLiteral("1"));
        QCOMPARE(cajero(w).montoPorCobrar()->text(), cajero(w).total());
        teclear(cajero(w).datoCliente(0), QStringLiteral("5"));
        enter(cajero(w).datoCliente(0));
        QCOMPARE(cajero(w).datoCliente(1)->text(), QStringLiteral("ANA PEREZ"));
        // another terminal stores a credit invoice meanwhile: the shown number was a proposal
        contadores::Tomar(contadores::Serie::FacturaPorCobrar);
        cajero(w).aceptarPorCobrar();
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Factura guardada con exito con el Nº 2"));
        QCOMPARE(m_guion->ultima().titulo, QStringLiteral("Facturas por Cobrar"));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM facturas_fpc WHERE nu_fpc = 2 AND cedula = 'V-5'")), 1);
        QVERIFY(cajero(w).marcoPorCobrar()->isHidden());
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 0);
        QVERIFY(cajero(w).busqueda()->isEnabled());
        QVERIFY(cajero(w).botonSalir()->isEnabled());

        // the next sale, typed at once, goes on credit too: its ACEPTAR stores it
        cajero(w).agregar(QStringLiteral("A"), QStringLiteral("1"));
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 1);
        m_guion->responder(true);
        cajero(w).guardar();
        QVERIFY(cajero(w).marcoPorCobrar()->isVisible());
        QVERIFY(cajero(w).botonAceptarPorCobrar()->isEnabled());
        teclear(cajero(w).datoCliente(0), QStringLiteral("5"));
        enter(cajero(w).datoCliente(0));
        cajero(w).aceptarPorCobrar();
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Factura guardada con exito"));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM facturas_fpc WHERE nu_fpc = 3 AND cedula = 'V-5'")), 1);
    }

    // An order's lines one by one (two equal lines stay two), found by nu_pedido or, for an order
    // printed in modes 0 and 1, as an order line's nu_factura; the sale in hand keeps its lines.
    // A recalled document comes back at the IVA it charged, which the sale then bills or returns at; one
    // whose lines recorded none comes back at today's.
    void ivaDelDocumento_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("registrado"); // its lines recorded their IVA
        for (const char *d : {"nota", "pedido", "por cobrar", "factura"}) {
            QTest::newRow(d) << QString::fromLatin1(d) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, de antes").arg(QLatin1String(d)))) << QString::fromLatin1(d) << false;
        }
    }
    void ivaDelDocumento()
    {
        QFETCH(QString, documento);
        QFETCH(bool, registrado);
        const recuperar::Destino destino{QStringLiteral("14"), 1, 0, 0, {}};
        std::optional<double> iva;
        if (documento == u"nota") {
            nota(7, QStringLiteral("V-5"));
            venta(codigos::documento::NotaEntrega, 7, QStringLiteral("V-5"), QStringLiteral("A"), 1, 50);
        } else if (documento == u"pedido") {
            Ejecutar(QStringLiteral("INSERT INTO pedidos (id_pedido, fecha, cedula, subtotal, total, id_usuario, id_cobrado) "
                                    "VALUES (7, '2024-04-20', 'V-5', 50, 58, 14, 0)"));
            venta(codigos::documento::Factura, 7, QStringLiteral("V-5"), QStringLiteral("A"), 1, 50, QStringLiteral("14"), 1, 0,
                  codigos::tipoVenta::Pedido);
        } else {
            venta(documento == u"factura" ? codigos::documento::Factura : codigos::documento::FacturaPorCobrar, 7,
                  QStringLiteral("V-5"), QStringLiteral("A"), 1, documento == u"factura" ? 50 : 1.25);
            if (documento == u"factura")
                Ejecutar(QStringLiteral("INSERT INTO facturas (fecha, cedula, subtotal, iva, total, id_usuario, nu_factura) "
                                        "VALUES ('2024-04-20', 'V-5', 50, 8, 58, 14, 7)"));
        }
        if (registrado)
            Ejecutar(QStringLiteral("UPDATE ventas SET por_iva = 16"));
        Ejecutar(QStringLiteral("UPDATE configuracion SET por_iva = 12"));
        if (documento == u"nota")
            iva = recuperar::CargarNota(7, destino)->porIva;
        else if (documento == u"pedido")
            iva = recuperar::CargarPedido(7, destino).porIva;
        else
            iva = recuperar::CargarFactura(documento == u"factura" ? recuperar::ModoFactura::Ventas
                                                                   : recuperar::ModoFactura::PorCobrar,
                                           7, destino, QDate(2024, 4, 20))
                      ->porIva;
        QCOMPARE(iva, registrado ? std::optional<double>(16) : std::nullopt);
    }

    // An order and an invoice of the same number and user: the order brings back its own lines and
    // payments, found by its key, never the invoice's.
    void pedidoPorSuClave()
    {
        Ejecutar(QStringLiteral("INSERT INTO pedidos (id_pedido, fecha, cedula, subtotal, total, id_usuario, id_cobrado, clave) "
                                "VALUES (40, '2024-04-20', 'V-5', 50, 58, 15, 0, 'kp40')"));
        Ejecutar(QStringLiteral("INSERT INTO facturas (fecha, cedula, subtotal, iva, total, id_usuario, nu_factura, clave) "
                                "VALUES ('2024-04-20', 'V-5', 30, 4.8, 34.8, 15, 40, 'kf40')"));
        venta(codigos::documento::Factura, 40, QStringLiteral("V-5"), QStringLiteral("A"), 1, 50, QStringLiteral("15"), 0, 0,
              codigos::tipoVenta::Pedido);
        Ejecutar(QStringLiteral("UPDATE ventas SET clave = 'kp40'"));
        venta(codigos::documento::Factura, 40, QStringLiteral("V-5"), QStringLiteral("B"), 1, 30, QStringLiteral("15"));
        Ejecutar(QStringLiteral("UPDATE ventas SET clave = 'kf40' WHERE clave IS NULL"));
        Ejecutar(
            QStringLiteral("INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, tipo, clave) VALUES "
                           "(40, 58, 'V-5', 15, 2, '2024-04-20', 1, 'kp40'), (40, 34.8, 'V-5', 15, 2, '2024-04-20', 1, "
                           "'kf40')"));
        recuperar::CargarPedido(40, {QStringLiteral("15"), 1, 0, 0, {}});
        QCOMPARE(columna(QStringLiteral("SELECT cantidad AS v FROM temp_venta")), QList<double>{1});
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta WHERE id_producto = 'A'")), 1);
        QCOMPARE(columna(QStringLiteral("SELECT monto AS v FROM temp_pagos")), QList<double>{58});
    }

    // A note or an order written since rows carry its key and paid nothing: a payment an older reset
    // left without a key under the same number, customer and user is not brought back with it.
    void pagosSinClaveDeOtroDocumento_data()
    {
        QTest::addColumn<bool>("enNota");
        QTest::newRow("nota de entrega") << true;
        QTest::newRow("pedido") << false;
    }
    void pagosSinClaveDeOtroDocumento()
    {
        QFETCH(bool, enNota);
        if (enNota) {
            nota(9, QStringLiteral("V-5"), QStringLiteral("15"));
            Ejecutar(QStringLiteral("UPDATE notasentrega SET clave = 'k9' WHERE numero = 9"));
            venta(codigos::documento::NotaEntrega, 9, QStringLiteral("V-5"), QStringLiteral("A"), 2, 50, QStringLiteral("15"));
        } else {
            Ejecutar(QStringLiteral("INSERT INTO pedidos (id_pedido, fecha, cedula, subtotal, total, id_usuario, id_cobrado, "
                                    "clave) VALUES (9, '2024-04-20', 'V-5', 50, 58, 15, 0, 'k9')"));
            venta(codigos::documento::Factura, 9, QStringLiteral("V-5"), QStringLiteral("A"), 2, 50, QStringLiteral("15"), 0, 0,
                  codigos::tipoVenta::Pedido);
        }
        Ejecutar(QStringLiteral("UPDATE ventas SET clave = 'k9'"));
        Ejecutar(QStringLiteral("INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, tipo) VALUES "
                                "(9, 77, 'V-5', 15, 2, '2023-01-10', ?)"),
                 {enNota ? codigos::documentoPago::NotaEntrega : codigos::documentoPago::Factura});
        if (enNota)
            QVERIFY(recuperar::CargarNota(9, {QStringLiteral("15"), 1, 0, 0, {}}));
        else
            recuperar::CargarPedido(9, {QStringLiteral("15"), 1, 0, 0, {}});
        QCOMPARE(columna(QStringLiteral("SELECT cantidad AS v FROM temp_venta")), QList<double>{2});
        QCOMPARE(columna(QStringLiteral("SELECT monto AS v FROM temp_pagos")), QList<double>{});
    }

    // A note and an order stored while heads carried their key and rows did not yet: their lines and
    // payments are found as before, by number.
    void documentoDeAntesDeLasClaves()
    {
        nota(8, QStringLiteral("V-5"));
        // heads with their key, stored before their rows carried it (as the upgrade leaves them)
        Ejecutar(QStringLiteral("UPDATE notasentrega SET clave = 'kn8', filas_con_clave = 0 WHERE numero = 8"));
        venta(codigos::documento::NotaEntrega, 8, QStringLiteral("V-5"), QStringLiteral("A"), 2, 50);
        const std::optional<recuperar::NotaCargada> n = recuperar::CargarNota(8, {QStringLiteral("14"), 1, 0, 0, {}});
        QVERIFY(n);
        QCOMPARE(columna(QStringLiteral("SELECT cantidad AS v FROM temp_venta")), QList<double>{2});

        Ejecutar(QStringLiteral("DELETE FROM temp_venta"));
        Ejecutar(QStringLiteral("INSERT INTO pedidos (id_pedido, fecha, cedula, subtotal, total, id_usuario, id_cobrado, clave, "
                                "filas_con_clave) VALUES (41, '2024-04-20', 'V-5', 50, 58, 15, 0, 'kp41', 0)"));
        venta(codigos::documento::Factura, 41, QStringLiteral("V-5"), QStringLiteral("A"), 3, 50, QStringLiteral("15"), 0, 0,
              codigos::tipoVenta::Pedido);
        Ejecutar(QStringLiteral("INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, tipo) VALUES "
                                "(41, 58, 'V-5', 15, 2, '2024-04-20', 1)"));
        recuperar::CargarPedido(41, {QStringLiteral("15"), 1, 0, 0, {}});
        QCOMPARE(columna(QStringLiteral("SELECT cantidad AS v FROM temp_venta")), QList<double>{3});
        QCOMPARE(columna(QStringLiteral("SELECT monto AS v FROM temp_pagos")), QList<double>{58});
    }

    void pedido()
    {
        Ejecutar(QStringLiteral("INSERT INTO pedidos (id_pedido, fecha, cedula, subtotal, total, id_usuario, id_cobrado) VALUES "
                                "(30, '2024-04-20', 'V-5', 5, 5, 15, 0), (31, '2024-04-20', 'V-5', 5, 5, 15, 0)"));
        venta(1, 30, QStringLiteral("V-5"), QStringLiteral("A"), 1, 50, QStringLiteral("15"), 0, 0, 0);
        venta(1, 30, QStringLiteral("V-5"), QStringLiteral("A"), 1, 50, QStringLiteral("15"), 0, 0, 0);
        venta(1, 31, QStringLiteral("V-5"), QStringLiteral("B"), 3, 30, QStringLiteral("15"), 0, 31, 0);
        venta(1, 30, QStringLiteral("V-5"), QStringLiteral("B"), 9, 30, QStringLiteral("15"), 0, 0, 1); // invoice 30
        Form_venta *w = abrirVentana();
        cajero(w).agregar(QStringLiteral("B"));
        cajero(w).buscarPedidos();
        QVERIFY(cajero(w).marcoPedidos()->isVisible());
        QCOMPARE(listados(cajero(w).tablaPedidos()), (QList<qint64>{30, 31}));
        teclear(cajero(w).pedidosPorCliente(), QStringLiteral("ANA"));
        QCOMPARE(listados(cajero(w).tablaPedidos()), (QList<qint64>{30, 31}));
        elegir(cajero(w).tablaPedidos(), 30);
        QCOMPARE(cajero(w).recuperado().pedido, 30);
        QCOMPARE(columna(QStringLiteral("SELECT cantidad AS v FROM temp_venta ORDER BY id_tempventa")), (QList<double>{1, 1, 1}));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta WHERE nu_factura = 30")), 2);
        QCOMPARE(cobro(w).datosCliente[1]->text(), QStringLiteral("ANA PEREZ"));
        QVERIFY(cajero(w).retirarProducto()->isVisible());
        QVERIFY(cajero(w).panelCobro()->isVisible());
        QVERIFY(cajero(w).marcoPedidos()->isHidden());

        // a table's order marks the dishes that took stock, whichever line comes last: its invoice takes none
        Ejecutar(QStringLiteral("INSERT INTO pedidos (id_pedido, fecha, cedula, subtotal, total, id_usuario, id_cobrado) VALUES "
                                "(33, '2024-04-20', 'V-5', 5, 5, 15, 0)"));
        venta(1, 33, QStringLiteral("V-5"), QStringLiteral("B"), 1, 30, QStringLiteral("15"), 1, 33, 0);
        venta(1, 33, QStringLiteral("V-5"), QStringLiteral("A"), 1, 50, QStringLiteral("15"), 0, 33, 0);
        cajero(w).buscarPedidos();
        elegir(cajero(w).tablaPedidos(), 33);
        QVERIFY(cajero(w).retirarProducto()->isHidden());
        // a product scanned on top keeps the order the sale's (its invoice closes it), and what its lines
        // took is not taken again
        cajero(w).agregar(QStringLiteral("A"));
        QCOMPARE(cajero(w).recuperado().pedido, 33);
        QVERIFY(cajero(w).retirarProducto()->isHidden());
        QVERIFY(!cajero(w).retirarProducto()->isChecked());
    }

    // Cancelling: stock back, the order marked and recorded, once; a second try says so and changes
    // nothing, and no number changes nothing.
    void anularPedido()
    {
        Ejecutar(QStringLiteral(
            "INSERT INTO pedidos (id_pedido, fecha, cedula, id_usuario, id_cobrado) VALUES (31, '2024-04-20', 'V-5', 15, 0)"));
        venta(1, 31, QStringLiteral("V-5"), QStringLiteral("B"), 3, 30, QStringLiteral("15"), 1, 31, 0);
        venta(1, 31, QStringLiteral("V-5"), QStringLiteral("B"), 3, 30, QStringLiteral("15"), 1, 31, 0);
        Form_venta *w = abrirVentana();
        const auto anular = [&](const QString &numero) {
            m_guion->responder(true);
            m_guion->escribir(numero);
            m_guion->escribir(QStringLiteral("cliente desistió"));
            cajero(w).anularNota();
        };
        anular(QStringLiteral("31"));
        QCOMPARE(existencia(QStringLiteral("B")), 106.0);
        QCOMPARE(entero(QStringLiteral("SELECT id_cobrado AS n FROM pedidos WHERE id_pedido = 31")), 2);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM pedidos_anulados WHERE nu_pedido = 31 AND id_usuario = 14 "
                                       "AND motivo = 'cliente desistió' AND fecha = '2024-05-06'")),
                 1);
        QVERIFY(m_guion->llamadas().size() == 3);

        anular(QStringLiteral("31"));
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("El pedido Nº 31 no está abierto: no se puede anular"));
        m_guion->limpiar();
        anular(QStringLiteral("treinta"));
        QCOMPARE(m_guion->llamadas().size(), 2); // the question and the number, nothing after
        QCOMPARE(existencia(QStringLiteral("B")), 106.0);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM pedidos_anulados")), 1);

        // an order stored with "Retirar Producto" unchecked took nothing, and gives nothing back
        Ejecutar(QStringLiteral(
            "INSERT INTO pedidos (id_pedido, fecha, cedula, id_usuario, id_cobrado) VALUES (32, '2024-04-20', 'V-5', 15, 0)"));
        venta(1, 32, QStringLiteral("V-5"), QStringLiteral("B"), 4, 30, QStringLiteral("15"), 0, 32, 0);
        m_guion->limpiar();
        anular(QStringLiteral("32"));
        QCOMPARE(entero(QStringLiteral("SELECT id_cobrado AS n FROM pedidos WHERE id_pedido = 32")), 2);
        QCOMPARE(existencia(QStringLiteral("B")), 106.0);
        // what the order was paid goes back; another user's invoice of the same number and customer keeps
        // its payment
        Ejecutar(QStringLiteral(
            "INSERT INTO pedidos (id_pedido, fecha, cedula, id_usuario, id_cobrado) VALUES (34, '2024-04-20', 'V-5', 15, 0)"));
        venta(1, 34, QStringLiteral("V-5"), QStringLiteral("B"), 1, 30, QStringLiteral("15"), 1, 34, 0);
        Ejecutar(QStringLiteral("INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, tipo) VALUES "
                                "(34, 20, 'V-5', 15, 1, '2024-04-20', 1), (34, 50, 'V-5', 14, 1, '2024-04-20', 1)"));
        QStringList aDevolver;
        QCOMPARE(recuperar::AnularPedido(34, QStringLiteral("sin stock"), QDate(2024, 5, 6), QStringLiteral("14"),
                                         QString::fromLatin1(conexiones::cnLocal), &aDevolver),
                 recuperar::Anulacion::Anulado);
        QCOMPARE(aDevolver.size(), 1);
        QVERIFY2(aDevolver.first().startsWith(QStringLiteral("20,00")), qPrintable(aDevolver.join(u'|')));
        QCOMPARE(
            entero(QStringLiteral("SELECT COUNT(*) AS n FROM pagos WHERE nu_factura = 34 AND id_usuario = 14 AND monto = 50")),
            1);
    }
};

TQ_TEST_MAIN(PruebaRecuperar)
#include "test_recuperar.moc"
