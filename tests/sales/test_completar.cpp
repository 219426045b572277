#include "core/aplicacion.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "app/registro_ventanas.h"
#include "core/ventanas.h"
#include "sales/completar_venta.h"
#include "sales/lineas_venta.h"
#include "documentos/factura_por_cobrar.h"
#include "sales/recuperar_documentos.h"
#include "reports/corridas.h"
#include "reports/resumen_ventas.h"
#include "documentos/clientes.h"
#include "documentos/contadores.h"
#include "core/ajustes.h"
#include "support/bd_pruebas.h"
#include "support/carrera.h"
#include "support/enlace_con_fallas.h"
#include "support/guion_dialogos.h"
#include "cierre_tienda.h"

#include <QFile>
#include <QLocale>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>

#include <memory>
#include <vector>
#include <QTest>

#include <cstdio>

using completar_venta::DatosCompletar;
using completar_venta::DocumentoCompletado;

// The completion of a shop sale against the real server: the rows, numbers and stock moves of an
// invoice, an order and a credit note; documents recalled into the sale; questions asked before
// anything is written; a failure half-way that leaves nothing behind; and two terminals racing.
namespace {
const QString kUsuario = QStringLiteral("14");
const QDate kFecha(2024, 3, 10);

// The catalogue of every case: a product, a service, a composite of HARINA x2 and SALSA x1, and a
// product sold by BULTO whose individual units are counted too.
void catalogo()
{
    soporte::vaciar({"productos", "productos_compuestos"});
    Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, cantidad, und_ind, "
             "id_tipoproducto, cod_tipounidad, garantia, foto) VALUES "
             "('P1', 'HARINA', 'HARINA PAN', 'NO', 10, 100, 0, 1, 0, '', ''), "
             "('P2', 'MONTAJE', 'MONTAJE', 'SI', 5, 0, 0, 2, 0, '', ''), "
             "('P3', 'COMBO', 'COMBO AREPA', 'NO', 20, 7, 0, 3, 0, '', ''), "
             "('P4', 'ARROZ', 'ARROZ BLANCO', 'NO', 30, 40, 1000, 4, 4, '', ''), "
             "('P5', 'SALSA', 'SALSA', 'SI', 1, 50, 0, 1, 0, '', '')");
    Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES "
             "('P3', 2, 'P1'), ('P3', 1, 'P5')");
}

void linea(const QString &con, const QString &usuario, int sesion, const QString &codigo, double cantidad, double precio)
{
    conexiones::ejecutar(con,
                         "INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                         "sesion) VALUES ('', ?, ?, ?, 1, ?, ?, ?)",
                         {codigo, cantidad, usuario, precio, cantidad * precio, sesion}, false);
}

void pago(const QString &con, const QString &usuario, int sesion, int modo, double monto, int banco = 0)
{
    conexiones::ejecutar(con,
                         "INSERT INTO temp_pagos (nu_factura, monto, cedula, id_usuario, id_modopago, nu_referencia, "
                         "id_banco, correo, envia, sesion) VALUES (1, ?, 'V-1', ?, ?, 'R1', ?, '', '', ?)",
                         {monto, usuario, modo, banco, sesion}, false);
}

// Invoice `numero` as it was issued for the lines of the open sale, at their prices (a price below zero
// as its opposite), charged at no less than their IVA would make them: what a credit note of them returns.
void facturaDeLaVenta(int numero, int sesion = 0, const QString &cliente = "V-12345")
{
    Ejecutar("INSERT INTO facturas (nu_factura, fecha, cedula, total, id_usuario) VALUES (?, '2024-03-01', ?, 0, ?)",
             {numero, cliente, kUsuario});
    Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, total, tipo, id_tpv, "
             "desci) SELECT 'V-1', id_producto, cantidad, id_usuario, ?, ABS(precio), '2024-03-01', "
             "cantidad * ABS(precio) * 2, 1, 1, 1 FROM temp_venta WHERE id_usuario = ? AND sesion = ?",
             {numero, kUsuario, sesion});
}

// HARINA x3, MONTAJE x1, COMBO x2, ARROZ x2 (subtotal 135, taxed 130, IVA 20.8 at 16 %), paid in cash
// and in foreign currency.
void ventaCompleta(int sesion = 0)
{
    linea(conexiones::cnLocal, kUsuario, sesion, "P1", 3, 10);
    linea(conexiones::cnLocal, kUsuario, sesion, "P2", 1, 5);
    linea(conexiones::cnLocal, kUsuario, sesion, "P3", 2, 20);
    linea(conexiones::cnLocal, kUsuario, sesion, "P4", 2, 30);
    pago(conexiones::cnLocal, kUsuario, sesion, 2, 100);
    pago(conexiones::cnLocal, kUsuario, sesion, 5, 55.8, 3);
}

DatosCompletar datos(int tipoDocumento = 1, int modoImpresion = 0)
{
    DatosCompletar d;
    d.idUsuario = kUsuario;
    d.tipoDocumentoUsuario = tipoDocumento;
    d.puedeCobrar = 1;
    d.modoImpresion = modoImpresion;
    d.turno = 2;
    d.fecha = kFecha;
    d.fechaNotaCredito = kFecha;
    d.letraCedula = "v";
    d.numeroCedula = "12 345";
    d.nombre = "ANA PEREZ";
    d.direccion = "CALLE 1";
    d.telefonos = "0212 / 0414";
    d.modoPago = "Efectivo";
    return d;
}

qint64 cuenta(const QString &tabla) { return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`").arg(tabla)).entero("n"); }

double existencia(const QString &codigo, const char *columna = "cantidad")
{
    return Consultar(QStringLiteral("SELECT %1 AS v FROM productos WHERE cod_producto = ?").arg(columna), {codigo}).numero("v");
}

qint64 contadorFactura() { return Consultar("SELECT numero FROM nu_factura ORDER BY id_numero LIMIT 1").entero("numero"); }

std::optional<DocumentoCompletado> facturar(const DatosCompletar &d) { return venta_prueba::facturarTienda(d); }

// Everything a completion may write, to prove a refused or failed one wrote nothing.
QList<qint64> huella()
{
    QList<qint64> h;
    for (const char *t : {"ventas", "ventas_productos", "facturas", "pedidos", "pagos", "depositos", "libro_ventas", "clientes",
                          "temp_venta", "temp_pagos"})
        h << cuenta(t);
    h << contadorFactura();
    for (const char *p : {"P1", "P4", "P5"})
        h << qint64(existencia(p) * 1000);
    h << qint64(existencia("P4", "und_ind"));
    return h;
}

// Every row a completion leaves, as text in key order, without the keys the server numbers: the same
// sale must leave the same rows however the statements that write them are sent.
QStringList filasEscritas()
{
    QStringList filas;
    for (const char *t : {"ventas", "ventas_productos", "facturas", "pedidos", "pagos", "depositos", "libro_ventas", "clientes",
                          "nu_factura", "temp_venta", "temp_pagos"}) {
        const QString clave = Consultar("SELECT COLUMN_NAME AS c FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND TABLE_NAME = ? AND EXTRA LIKE '%auto_increment%'",
                                        {QString::fromLatin1(t)})
                                  .texto("c");
        const QString orden = clave.isEmpty() ? QString() : QStringLiteral(" ORDER BY `%1`").arg(clave);
        for (Recordset r = Consultar(QStringLiteral("SELECT * FROM `%1`%2").arg(QString::fromLatin1(t), orden)); !r.eof();
             r.MoveNext()) {
            QStringList celdas;
            for (const QString &c : r.columnas())
                if (c != clave)
                    celdas << c + u'=' + r.texto(c);
            filas << QString::fromLatin1(t) + QStringLiteral(": ") + celdas.join(QStringLiteral(", "));
        }
    }
    for (Recordset r = Consultar("SELECT cod_producto, cantidad, und_ind FROM productos ORDER BY cod_producto"); !r.eof();
         r.MoveNext())
        filas << QStringLiteral("productos: %1 %2 %3").arg(r.texto("cod_producto"), r.texto("cantidad"), r.texto("und_ind"));
    return filas;
}

// The rows the completion wrote, one sale after another, when its lines and stock were sent a row at a
// time (tests/sales/completar_filas.txt, section by section).
QStringList filasDeReferencia(const QString &caso)
{
    QFile f(soporte::raiz() + QStringLiteral("/tests/sales/completar_filas.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList filas;
    bool dentro = false;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (l.startsWith(u'['))
            dentro = l == u'[' + caso + u']';
        else if (dentro && !l.isEmpty())
            filas << l;
    }
    return filas;
}

// A child of the race: a terminal of its own, which presses FACTURAR for `n` invoices (or orders) of its
// own user and session, pressing again any that fails, and reports how many failed.
int completarEnCarrera(const QString &usuario, int sesion, int n, int tipoDocumento)
{
    // each terminal is a program of its own, on its own connection
    const QString con = QString::fromLatin1(conexiones::cnLocal);
    const soporte::ConexionDeTerminal conexion;
    if (!conexion.abierta())
        return 2;
    GuionDialogos guion;
    if (!soporte::esperarSalida())
        return 3;

    // each terminal its own customer, so no customer lock queues its documents behind another's, and
    // invoices printed on a form, which go into the sales book
    DatosCompletar d = datos(tipoDocumento, codigos::modoImpresion::FormaLibre);
    d.idUsuario = usuario;
    d.numeroCedula = usuario;
    d.sesionVenta = sesion;
    int fallos = 0;
    try {
        for (int i = 0; i < n; ++i) {
            linea(con, usuario, sesion, "P1", 1, 10);
            linea(con, usuario, sesion, "P3", 1, 20);
            pago(con, usuario, sesion, 2, 34.8);
            while (!facturar(d))
                if (++fallos > 100)
                    return 4;
        }
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 5;
    }
    std::printf("fallos %d\n", fallos);
    return 0;
}
} // namespace

class PruebaCompletar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        Ejecutar("INSERT INTO bancos (id_banco, banco, id_modopago) VALUES (7, 'BANCO A', 2), (8, 'BANCO B', 2)");
        Ejecutar("INSERT INTO clientes (cedulapk, nombre, fecha_ingreso) VALUES ('V-999', 'EXISTENTE', '2020-01-01')");
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    void init()
    {
        catalogo();
        soporte::vaciar({"temp_venta", "temp_pagos", "ventas", "ventas_productos", "facturas", "pedidos", "pagos", "depositos",
                         "libro_ventas", "notasentrega", "facturas_fpc"});
        Ejecutar("DELETE FROM clientes WHERE cedulapk <> 'V-999'");
        Ejecutar("DELETE FROM nu_factura WHERE id_numero > 1");
        Ejecutar("UPDATE nu_factura SET numero = 0");
        Ejecutar("UPDATE configuracion SET valor_divisa = 40, por_iva = 16, agregarnota = 0, variasimpresoras = 0, igtf = 0, "
                 "cobrarfacturas = 1, cobrarpedidos = 1");
    }

    // A till whose network goes silent in the middle of its walk-in invoice gets control back within the
    // network timeout, and the server drops its session, with the counter row and locks it held, after
    // the session timeout: another till's walk-in invoice waits no longer than that, and is stored.
    void tillCalladaNoDetieneALasOtras()
    {
        constexpr int kPlazo = 3, kSesion = 3, kBloqueo = 1;
        qputenv("TARVQUEN_PLAZO_RED", QByteArray::number(kPlazo));
        qputenv("TARVQUEN_ESPERA_SESION", QByteArray::number(kSesion));
        qputenv("TARVQUEN_ESPERA_BLOQUEO", QByteArray::number(kBloqueo));
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const QByteArray puerto = qgetenv("TARVQUEN_PUERTO");
        qputenv("TARVQUEN_PUERTO", QByteArray::number(enlace.puerto()));
        AbrirConexion2(); // the silent till
        qputenv("TARVQUEN_PUERTO", puerto);
        AbrirConexion(); // the other till, straight to the server
        auto restaurar = qScopeGuard([] {
            for (const char *v : {"TARVQUEN_PLAZO_RED", "TARVQUEN_ESPERA_SESION", "TARVQUEN_ESPERA_BLOQUEO"})
                qunsetenv(v);
            AbrirConexion();
            AbrirConexion2();
        });
        const QString muda = QString::fromLatin1(conexiones::cnLocal2), otra = QString::fromLatin1(conexiones::cnLocal);
        DatosCompletar d = datos();
        d.letraCedula = "V";
        d.numeroCedula = "";
        linea(muda, kUsuario, 0, "P1", 1, 10);
        pago(muda, kUsuario, 0, 2, 11.6);
        DatosCompletar e = d;
        e.idUsuario = "15";
        linea(otra, "15", 0, "P1", 2, 10);
        pago(otra, "15", 0, 2, 23.2);

        // the invoice row reaches the server, after the counter; nothing comes back from then on
        enlace.armar("INSERT INTO facturas", soporte::EnlaceConFallas::Falla::Callar);
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY_THROWS_EXCEPTION(ErrorBD, completar_venta::GuardarDocumento(d, {}, muda));
        QVERIFY(enlace.disparada());
        QVERIFY2(reloj.elapsed() < (kPlazo + 2) * 1000, qPrintable(QString::number(reloj.elapsed())));

        reloj.restart();
        GuionDialogos guion;
        const auto doc = facturar(e);
        QVERIFY2(doc, qPrintable(guion.ultima().texto));
        QVERIFY2(reloj.elapsed() < (kSesion + kBloqueo + 2) * 1000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(doc->numero, 1); // the silent till's number went back with its session
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas").entero("n"), 1);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM temp_venta WHERE id_usuario = ?", {kUsuario}).entero("n"), 1);
    }

    // Every sale without a customer names the walk-in one: holding it locks out no other till, while a
    // customer of its own is still locked for as long as its document is stored.
    void clienteDeMostradorSinBloqueo_data()
    {
        QTest::addColumn<QString>("cedula");
        QTest::addColumn<bool>("libre");
        QTest::newRow("de mostrador") << "V-" << true;
        QTest::newRow("con cedula") << "V-123" << false;
    }
    void clienteDeMostradorSinBloqueo()
    {
        QFETCH(QString, cedula);
        QFETCH(bool, libre);
        const clientes::BloqueoCliente bloqueo(cedula, QString::fromLatin1(conexiones::cnLocal));
        QCOMPARE(ConsultarAux("SELECT IS_FREE_LOCK(CONCAT(DATABASE(), '.cliente.', ?)) AS libre", {cedula}).entero("libre"),
                 libre ? 1 : 0);
    }

    void factura_data()
    {
        QTest::addColumn<bool>("retirar");
        QTest::addColumn<int>("puedeCobrar");
        QTest::addColumn<int>("modoImpresion");
        QTest::newRow("fiscal, retira y cobra") << true << 1 << 1;
        QTest::newRow("sin retirar producto") << false << 1 << 1;
        QTest::newRow("sin cobrar") << true << 0 << 3;
        QTest::newRow("sin impresión") << true << 1 << 0;
    }
    void factura()
    {
        QFETCH(bool, retirar);
        QFETCH(int, puedeCobrar);
        QFETCH(int, modoImpresion);
        ventaCompleta();
        ventaCompleta(1); // the same user's other window
        DatosCompletar d = datos(1, modoImpresion);
        d.retirarProducto = retirar;
        d.puedeCobrar = puedeCobrar;

        GuionDialogos guion;
        guion.escribir("24");
        const auto doc = facturar(d);
        QVERIFY(doc);
        QVERIFY(guion.sinRespuestasPendientes() == retirar);
        if (retirar) {
            QCOMPARE(guion.ultima().texto, QString("Ingrese la cantidad individual de este producto"));
            QCOMPARE(guion.ultima().titulo, QString("ARROZ:2 BULTO"));
        }
        QCOMPARE(doc->tipo, DocumentoCompletado::Factura);
        QCOMPARE(doc->numero, 1);
        QCOMPARE(contadorFactura(), 1);
        QCOMPARE(doc->cedula, QString("V-12345"));
        QCOMPARE(doc->subtotal, 135.0);
        QCOMPARE(doc->iva, 20.8);
        QCOMPARE(doc->baseImponible, 130.0);
        QCOMPARE(doc->pagos.size(), 2);
        QCOMPARE(doc->lineas.size(), 4);
        QCOMPARE(doc->lineas[3].descripcion, retirar ? QString("24 UDS. de ARROZ BLANCO ") : QString("ARROZ BLANCO"));

        // stock: HARINA 3 + 2 x 2 in the combo, SALSA 2 in the combo, ARROZ 2 and 24 units; service and combo stay
        QCOMPARE(existencia("P1"), retirar ? 93.0 : 100.0);
        QCOMPARE(existencia("P5"), retirar ? 48.0 : 50.0);
        QCOMPARE(existencia("P4"), retirar ? 38.0 : 40.0);
        QCOMPARE(existencia("P4", "und_ind"), retirar ? 976.0 : 1000.0);
        QCOMPARE(existencia("P2"), 0.0);
        QCOMPARE(existencia("P3"), 7.0);

        Recordset v = Consultar("SELECT * FROM ventas ORDER BY id_venta");
        QCOMPARE(v.RecordCount(), 4);
        for (; !v.eof(); v.MoveNext()) {
            QCOMPARE(v.entero("nu_factura"), 1);
            QCOMPARE(v.texto("cedula"), QString("V-12345"));
            QCOMPARE(v.entero("tipo"), 1);
            QCOMPARE(v.entero("id_tpv"), 1);
            QCOMPARE(v.entero("desci"), retirar ? 1 : 0);
            QCOMPARE(v.entero("turno"), 2);
            QCOMPARE(v.entero("nu_pedido"), 0);
            // the unit price in cents of dollars, converted once
            QCOMPARE(v.numero("montodivisa"), Centimos(v.numero("precio") / 40));
        }
        Recordset vp = Consultar("SELECT cod_producto, cantidad, id_tipoproducto, cod_productoma FROM ventas_productos "
                                 "ORDER BY id_ventap");
        QStringList filas;
        for (; !vp.eof(); vp.MoveNext())
            filas << QStringLiteral("%1 %2 %3 %4")
                         .arg(vp.texto("cod_producto"))
                         .arg(vp.numero("cantidad"))
                         .arg(vp.entero("id_tipoproducto"))
                         .arg(vp.texto("cod_productoma"));
        QCOMPARE(filas, QStringList({"P1 3 1 P1", "P2 1 2 P2", "P1 4 3 P3", "P5 2 3 P3", "P4 2 4 P4"}));

        Recordset f = Consultar("SELECT * FROM facturas");
        QCOMPARE(f.RecordCount(), 1);
        QCOMPARE(f.entero("nu_factura"), 1);
        QCOMPARE(f.numero("total"), 155.8);
        QCOMPARE(f.numero("totaldivisa"), 3.9); // 3,895 kept in foreign cents
        QCOMPARE(f.texto("id_usuario"), kUsuario);

        // cash goes to the bank of its mode with a deposit; foreign currency is stored in that currency
        Recordset p = Consultar("SELECT * FROM pagos ORDER BY id_pago");
        QCOMPARE(p.RecordCount(), puedeCobrar ? 2 : 0);
        if (puedeCobrar) {
            QCOMPARE(p.numero("monto"), 100.0);
            QCOMPARE(p.entero("id_banco"), 7);
            QCOMPARE(p.entero("tipo"), 1);
            QCOMPARE(p.entero("turno"), 2);
            QCOMPARE(p.texto("nu_referencia"), QString("R1"));
            p.MoveNext();
            QCOMPARE(p.numero("monto"), 1.4); // 1,395 in foreign cents
            QCOMPARE(p.entero("id_banco"), 3);
            Recordset dep = Consultar("SELECT * FROM depositos");
            QCOMPARE(dep.RecordCount(), 1);
            QCOMPARE(dep.numero("monto"), 100.0);
            QCOMPARE(dep.entero("id_banco"), 7);
            QCOMPARE(dep.texto("realizado"), QString("Factura"));
            QCOMPARE(dep.entero("nu_factura"), 1);
        }
        QCOMPARE(cuenta("depositos"), puedeCobrar ? 1 : 0);

        Recordset libro = Consultar("SELECT * FROM libro_ventas");
        QCOMPARE(libro.RecordCount(), modoImpresion == 0 ? 0 : 1);
        if (!libro.eof()) {
            QCOMPARE(libro.entero("nu_operacion"), 1);
            QCOMPARE(libro.texto("nu_factura"), QString("1"));
            QCOMPARE(libro.texto("nu_control"), QString("1"));
            QCOMPARE(libro.numero("monto"), 155.8);
            QCOMPARE(libro.numero("base_imponible"), 130.0);
            QCOMPARE(libro.numero("impuesto_iva"), 20.8);
            QCOMPARE(libro.numero("alicuota"), 16.0);
            QCOMPARE(libro.texto("mes"), QString("03"));
            QCOMPARE(libro.entero("id_tipo_transaccion"), 1);
        }

        Recordset cliente = Consultar("SELECT * FROM clientes WHERE cedulapk = 'V-12345'");
        QCOMPARE(cliente.RecordCount(), 1);
        QCOMPARE(cliente.texto("tlfcasa"), QString("0212 / 0414"));

        // this window's sale is gone, the other window's stays
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM temp_venta WHERE sesion = 0").entero("n"), 0);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM temp_pagos WHERE sesion = 0").entero("n"), 0);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM temp_venta WHERE sesion = 1").entero("n"), 4);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM temp_pagos WHERE sesion = 1").entero("n"), 2);
    }

    // The same sale completed as an invoice to the fiscal printer (with the sales book), an order on a
    // form, and a credit note: every row written, the stock and the counters, as before.
    void filasComoAntes_data()
    {
        QTest::addColumn<int>("tipoDocumento");
        QTest::addColumn<int>("modoImpresion");
        QTest::addColumn<bool>("notaCredito");
        QTest::addColumn<QStringList>("respuestas");
        QTest::newRow("factura fiscal") << 1 << 1 << false << QStringList{"24"};
        QTest::newRow("pedido en forma libre") << 0 << 2 << false << QStringList{"6"};
        QTest::newRow("nota de credito") << 1 << 1 << true << QStringList{"1234", "24"};
    }
    void filasComoAntes()
    {
        QFETCH(int, tipoDocumento);
        QFETCH(int, modoImpresion);
        QFETCH(bool, notaCredito);
        QFETCH(QStringList, respuestas);
        reloj::fijar(QDateTime(kFecha, QTime(9, 30)));
        const auto soltarReloj = qScopeGuard([] { reloj::liberar(); });
        // a product in two lines' moves (HARINA alone and in the combo), two composites sharing a
        // component, payments to a mode with two banks and in foreign currency
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('P2', 3, 'P5')");
        Ejecutar("UPDATE productos SET id_tipoproducto = 3 WHERE cod_producto = 'P2'");
        ventaCompleta();
        linea(conexiones::cnLocal, kUsuario, 0, "P5", 1.5, 1);
        pago(conexiones::cnLocal, kUsuario, 0, 2, 1.5, 9); // what was still due
        DatosCompletar d = datos(tipoDocumento, modoImpresion);
        d.notaCredito = notaCredito;
        if (notaCredito)
            facturaDeLaVenta(1234);
        GuionDialogos guion;
        for (const QString &r : respuestas)
            guion.escribir(r);
        QVERIFY2(facturar(d), qPrintable(guion.ultima().texto));
        // the invoice returned is not among what the note wrote
        Ejecutar("DELETE FROM ventas WHERE nu_factura = 1234 AND id_tpv = 1");
        Ejecutar("DELETE FROM facturas WHERE nu_factura = 1234");
        const QStringList filas = filasEscritas();
        const QStringList antes = filasDeReferencia(QString::fromLatin1(QTest::currentDataTag()));
        for (int i = 0; i < std::min(filas.size(), antes.size()); ++i)
            QCOMPARE(filas[i], antes[i]);
        QCOMPARE(filas.size(), antes.size());
    }

    void pedido_data()
    {
        QTest::addColumn<int>("modoImpresion");
        QTest::addColumn<int>("nuPedido");
        QTest::newRow("sin impresión") << 0 << 0;
        QTest::newRow("forma libre") << 2 << 58;
        QTest::newRow("tiquera") << 3 << 58;
    }
    void pedido()
    {
        QFETCH(int, modoImpresion);
        QFETCH(int, nuPedido);
        Ejecutar("INSERT INTO pedidos (id_pedido, fecha, cedula, id_usuario) VALUES (57, '2024-03-01', 'V-1', '14')");
        // an earlier order's line still without an order number keeps it
        Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, nu_pedido, tipo) "
                 "VALUES ('V-1', 'P1', 1, 14, 57, 0, 0)");
        ventaCompleta();
        GuionDialogos guion;
        guion.escribir(QString()); // no single units of ARROZ
        const auto doc = facturar(datos(0, modoImpresion));
        QVERIFY2(doc, qPrintable(guion.ultima().texto));
        QCOMPARE(doc->tipo, DocumentoCompletado::Pedido);
        QCOMPARE(doc->numero, 58);
        QCOMPARE(contadorFactura(), 0);
        Recordset p = Consultar("SELECT * FROM pedidos WHERE id_pedido = 58");
        QCOMPARE(p.RecordCount(), 1);
        QCOMPARE(p.entero("id_cobrado"), 0);
        QCOMPARE(p.numero("total"), 155.8);
        QCOMPARE(p.numero("montodivisa"), 3.9);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventas WHERE nu_factura = 58 AND tipo = 0 AND nu_pedido = ?", {nuPedido})
                     .entero("n"),
                 4);
        QCOMPARE(Consultar("SELECT nu_pedido FROM ventas WHERE nu_factura = 57").entero("nu_pedido"), 0);
        QCOMPARE(cuenta("ventas_productos"), 5);
        QCOMPARE(cuenta("pagos"), 2);
        QCOMPARE(cuenta("facturas"), 0);
        QCOMPARE(cuenta("libro_ventas"), 0);
        QCOMPARE(existencia("P1"), 93.0);
    }

    void notaCredito()
    {
        ventaCompleta();
        Ejecutar("INSERT INTO pedidos (id_pedido, fecha, cedula, id_usuario) VALUES (3, '2024-03-01', 'V-1', '14')");
        DatosCompletar d = datos(1, 1);
        d.notaCredito = true;
        d.nuPedidoCargado = 3;
        facturaDeLaVenta(1234);
        GuionDialogos guion;
        guion.escribir("1234");
        guion.escribir("24");
        const auto doc = facturar(d);
        QVERIFY2(doc, qPrintable(guion.ultima().texto));
        QCOMPARE(guion.llamadas()[0].texto, QString("Ingrese el número de factura a devolver"));
        QCOMPARE(doc->tipo, DocumentoCompletado::NotaCredito);
        QCOMPARE(doc->facturaADevolver, QStringLiteral("1234"));
        QCOMPARE(doc->lineas.size(), 4);
        QCOMPARE(doc->pagos.size(), 2);
        // the stock comes back by the amounts a sale takes
        QCOMPARE(existencia("P1"), 107.0);
        QCOMPARE(existencia("P5"), 52.0);
        QCOMPARE(existencia("P4"), 42.0);
        QCOMPARE(existencia("P4", "und_ind"), 1024.0);
        // the credit note numbers itself in its own series and leaves the invoices' counter alone; it
        // stores what it gave back as negative lines and its row of the sales book, and no payment
        QCOMPARE(doc->numero, 1);
        QCOMPARE(contadorFactura(), 0);
        QCOMPARE(
            Consultar("SELECT COUNT(*) AS n, SUM(cantidad) AS c FROM ventas WHERE id_tpv = 4 AND nu_factura = 1").numero("c"),
            -8.0);
        QCOMPARE(Consultar("SELECT SUM(cantidad) AS c FROM ventas_productos").numero("c"), -12.0);
        Recordset libro = Consultar("SELECT * FROM libro_ventas");
        QCOMPARE(libro.RecordCount(), 1);
        QCOMPARE(libro.entero("id_tipo_transaccion"), 2);
        QCOMPARE(libro.texto("nu_nota_credito"), QString("1"));
        QCOMPARE(libro.texto("nu_factura"), QString("1234"));
        QCOMPARE(libro.numero("monto"), -155.8);
        QCOMPARE(libro.numero("base_imponible"), -130.0);
        QCOMPARE(libro.numero("impuesto_iva"), -20.8);
        for (const char *t : {"facturas", "pedidos", "pagos", "depositos"})
            QCOMPARE(cuenta(t), qint64(QByteArray(t) == "pedidos" || QByteArray(t) == "facturas" ? 1 : 0));
        QCOMPARE(Consultar("SELECT id_cobrado FROM pedidos WHERE id_pedido = 3").entero("id_cobrado"), 1);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM clientes WHERE cedulapk = 'V-12345'").entero("n"), 1);
        QCOMPARE(cuenta("temp_venta"), 0);
        QCOMPARE(cuenta("temp_pagos"), 0);
    }

    void notaCreditoRechazada_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("cancelada");
        QTest::newRow("cero") << "0" << false;
        QTest::newRow("negativa") << "-5" << false;
        QTest::newRow("blancos") << "   " << false;
        QTest::newRow("vacía") << "" << false;
        QTest::newRow("sin número") << "abc" << false;
        QTest::newRow("cancelada") << "" << true;
    }
    void notaCreditoRechazada()
    {
        QFETCH(QString, respuesta);
        QFETCH(bool, cancelada);
        ventaCompleta();
        Ejecutar("UPDATE configuracion SET agregarnota = 1");
        const QList<qint64> antes = huella();
        DatosCompletar d = datos(1, 1);
        d.notaCredito = true;
        GuionDialogos guion;
        cancelada ? guion.cancelar() : guion.escribir(respuesta);
        // questions first, the document only when they are all answered
        QVERIFY(!facturar(d));
        QCOMPARE(guion.llamadas().size(), 2); // no note asked after the refusal
        QCOMPARE(guion.ultima().texto, QString("Debe ingresar un número de factura valido"));
        QCOMPARE(guion.ultima().titulo, QString("Error de Datos"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QCOMPARE(huella(), antes);
    }

    void preguntasEnOrden()
    {
        ventaCompleta();
        Ejecutar("UPDATE configuracion SET agregarnota = 1");
        DatosCompletar d = datos(1, 1);
        d.notaCredito = true;
        const auto p = completar_venta::PreguntasPendientes(d);
        QCOMPARE(p.size(), 3);
        QCOMPARE(p[0].tipo, completar_venta::Pregunta::FacturaADevolver);
        QCOMPARE(p[1].tipo, completar_venta::Pregunta::Nota);
        QCOMPARE(p[1].texto, QString("Ingrese una nota si desea"));
        QCOMPARE(p[2].tipo, completar_venta::Pregunta::Unidades);
        // every note says which invoice it returns: other printing modes ask too, unless the invoice was
        // recalled into the sale
        d.modoImpresion = 2;
        QCOMPARE(completar_venta::PreguntasPendientes(d).size(), 3);
        d.retirarProducto = false;
        QCOMPARE(completar_venta::PreguntasPendientes(d).size(), 2);
        d.facturaCargada = true;
        d.nuFacturaCargada = 7;
        QCOMPARE(completar_venta::PreguntasPendientes(d).size(), 1);
        QCOMPARE(completar_venta::PreguntasPendientes(d).first().tipo, completar_venta::Pregunta::Nota);
        // on the fiscal printer too: the recalled invoice is the one its header names
        d.modoImpresion = 1;
        QCOMPARE(completar_venta::PreguntasPendientes(d).size(), 1);
        QCOMPARE(completar_venta::PreguntasPendientes(d).first().tipo, completar_venta::Pregunta::Nota);
    }

    // A typed invoice number names an invoice of the note's customer: another customer's is refused and
    // nothing is written.
    void notaCreditoDeOtroCliente()
    {
        ventaCompleta();
        DatosCompletar d = datos(1, 1);
        d.notaCredito = true;
        facturaDeLaVenta(1234, 0, "V-999");
        const QList<qint64> antes = huella();
        GuionDialogos guion;
        guion.escribir("1234");
        guion.escribir("24");
        QVERIFY(!facturar(d));
        QVERIFY2(guion.ultima().texto.contains("no es del cliente V-12345"), qPrintable(guion.ultima().texto));
        QCOMPARE(huella(), antes);
    }

    // The units answer is read whole as a whole number of units: an answer that does not read is
    // refused naming the product and asked again (here answered 24); empty is none.
    void unidadesRespondidas_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<double>("unidades");
        QTest::newRow("7") << "7" << 7.0;
        QTest::newRow("vacía") << "" << 0.0;
        for (const char *t : {"-5", "12abc", "1e309", "NaN", "2,5", "99999999999"})
            QTest::newRow(t) << QString::fromLatin1(t) << 24.0;
    }
    void unidadesRespondidas()
    {
        QFETCH(QString, respuesta);
        QFETCH(double, unidades);
        ventaCompleta();
        GuionDialogos guion;
        guion.escribir(respuesta);
        guion.escribir("24");
        const auto r = completar_venta::PreguntarCompletar(datos(1, 1));
        QVERIFY(r);
        QCOMPARE(r->unidades.size(), 1);
        QCOMPARE(r->unidades.begin().value(), unidades);
        const bool rechazada = unidades == 24.0;
        QCOMPARE(guion.llamadas().size(), rechazada ? 3 : 1);
        if (rechazada) {
            QCOMPARE(guion.llamadas()[1].icono, dialogos::Icono::Error);
            QVERIFY2(guion.llamadas()[1].texto.contains(QString("«ARROZ:2 BULTO»")), qPrintable(guion.llamadas()[1].texto));
            QCOMPARE(guion.ultima().titulo, QString("ARROZ:2 BULTO"));
        }
    }

    // The recalled document is closed with the sale: a note or an order only while open, an invoice
    // on credit only after an on-credit recall (an issued invoice sharing its number leaves it alone).
    // One another terminal closed first rolls the whole sale back and says so.
    // A sale on credit leaves the lines a walk-in invoice of the same sale leaves (the local unit price, and
    // the foreign one beside it), so the products' summary counts both alike. Recalled and invoiced, it is
    // collected at the rate of the day it is collected.
    void creditoComoContado_data()
    {
        QTest::addColumn<double>("tasaCobro");
        QTest::addColumn<double>("cobrado");
        QTest::newRow("la misma tasa") << 36.53 << 109.59;
        QTest::newRow("una tasa nueva") << 40.0 << 120.0;
    }
    void creditoComoContado()
    {
        QFETCH(double, tasaCobro);
        QFETCH(double, cobrado);
        Ejecutar("UPDATE configuracion SET valor_divisa = 36.53");
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, cantidad, und_ind, "
                 "id_tipoproducto, cod_tipounidad, garantia, foto) VALUES ('P6', 'QUESILLO', 'QUESILLO', 'SI', 109.59, 10, 0, 1, "
                 "0, '', '')");
        GuionDialogos guion;
        linea(conexiones::cnLocal, kUsuario, 0, "P6", 1, 109.59);
        pago(conexiones::cnLocal, kUsuario, 0, 2, 109.59);
        QVERIFY(facturar(datos(1, 0)));

        linea(conexiones::cnLocal, kUsuario, 0, "P6", 1, 109.59);
        factura_por_cobrar::Datos c;
        c.idUsuario = kUsuario;
        c.lineas.usuario = kUsuario;
        c.tipoDocumentoUsuario = 1;
        c.fecha = kFecha;
        c.letra = "v";
        c.numeroCedula = "12 345";
        c.nombre = "ANA PEREZ";
        const factura_por_cobrar::Guardado g = factura_por_cobrar::Guardar(c);
        QCOMPARE(int(g.resultado), int(factura_por_cobrar::Resultado::Guardada));
        QCOMPARE(g.total, dinero::Divisa(3));

        const QString lineas = "SELECT id_tpv, precio, montodivisa FROM ventas WHERE cod_producto = 'P6' ORDER BY id_venta";
        QStringList filas;
        for (Recordset r = Consultar(lineas); !r.eof(); r.MoveNext())
            filas << QStringLiteral("%1 %2 %3")
                         .arg(r.entero("id_tpv"))
                         .arg(r.numero("precio"))
                         .arg(Centimos(r.numero("montodivisa")));
        QCOMPARE(filas, (QStringList{"1 109.59 3", "2 109.59 3"}));
        {
            BloqueoServidor grafico(QStringLiteral("rpt_grafico"));
            const auto r = resumen_ventas::productos(corridas::Rango{kFecha, kFecha}, {}, 16);
            const Recordset resumen = r.filas(0, 100);
            QCOMPARE(resumen.RecordCount(), 1);
            QCOMPARE(resumen.valorEn(0, QStringLiteral("PRODUCTO")).toString(), QStringLiteral("QUESILLO"));
            QCOMPARE(resumen.valorEn(0, QStringLiteral("INGRESO")).toDouble(), 219.18);
        }

        Ejecutar("UPDATE configuracion SET valor_divisa = ?", {tasaCobro});
        const auto f =
            recuperar::CargarFactura(recuperar::ModoFactura::PorCobrar, g.numero, {kUsuario, 0, 0, 0, kUsuario}, kFecha);
        QVERIFY(f);
        QCOMPARE(f->lineas, 1);
        QCOMPARE(Consultar("SELECT precio FROM temp_venta").numero("precio"), cobrado);
        pago(conexiones::cnLocal, kUsuario, 0, 2, cobrado);
        DatosCompletar d = datos(1, 0);
        d.facturaCargada = true;
        d.facturaPorCobrar = true;
        d.nuFacturaCargada = g.numero;
        QVERIFY(facturar(d));
        QCOMPARE(Consultar("SELECT total FROM facturas ORDER BY id_factura DESC LIMIT 1").numero("total"), cobrado);
        QCOMPARE(cuenta("facturas_fpc"), 0);
        QCOMPARE(Consultar(lineas).RecordCount(), 2); // the credit invoice's lines are the sale's
        QCOMPARE(existencia("P6"), 8.0);
    }

    void documentoRecuperado_data()
    {
        QTest::addColumn<bool>("deNotaEntrega");
        QTest::addColumn<bool>("porCobrar");
        QTest::addColumn<int>("cobradoAntes"); // the note's id_cobrado before the sale
        QTest::addColumn<bool>("guardada");
        QTest::newRow("nota de entrega") << true << false << 0 << true;
        QTest::newRow("nota ya cerrada") << true << false << 1 << false;
        QTest::newRow("factura por cobrar") << false << true << 0 << true;
        // an issued invoice is recalled for its copy and its credit note: never billed again
        QTest::newRow("factura de ventas") << false << false << 0 << false;
    }
    void documentoRecuperado()
    {
        QFETCH(bool, deNotaEntrega);
        QFETCH(bool, porCobrar);
        QFETCH(int, cobradoAntes);
        QFETCH(bool, guardada);
        ventaCompleta();
        Ejecutar(
            "INSERT INTO notasentrega (fecha, cedula, id_usuario, id_cobrado, numero) VALUES ('2024-03-01', 'V-1', '14', ?, 5)",
            {cobradoAntes});
        // the lines the note delivered, as the sale holds them
        Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, id_tpv, desci) "
                 "SELECT 'V-1', id_producto, cantidad, id_usuario, 5, precio, '2024-03-01', 3, 1 FROM temp_venta");
        Ejecutar("INSERT INTO facturas_fpc (fecha, cedula, id_usuario, nu_fpc) VALUES ('2024-03-01', 'V-1', '14', 6), "
                 "('2024-03-01', 'V-1', '14', 9)");
        DatosCompletar d = datos(1, 1);
        d.neCargada = deNotaEntrega;
        d.nuNECargada = deNotaEntrega ? 5 : 0;
        d.facturaCargada = !deNotaEntrega;
        d.facturaPorCobrar = porCobrar;
        d.nuFacturaCargada = deNotaEntrega ? 0 : 6;
        QVERIFY(completar_venta::PreguntasPendientes(d).isEmpty()); // no stock moves, no units asked
        GuionDialogos guion;
        const auto doc = facturar(d);
        QCOMPARE(bool(doc), guardada);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas_fpc WHERE nu_fpc = 6").entero("n"), porCobrar ? 0 : 1);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas_fpc WHERE nu_fpc = 9").entero("n"), 1);
        QCOMPARE(Consultar("SELECT id_cobrado FROM notasentrega WHERE numero = 5").entero("id_cobrado"), deNotaEntrega ? 1 : 0);
        if (!guardada) {
            QCOMPARE(guion.ultima().texto.contains(QString::fromUtf8("se recuperó para imprimir su copia")),
                     !deNotaEntrega && !porCobrar);
            if (deNotaEntrega)
                QCOMPARE(guion.ultima().texto, QString("Este documento ya fue cerrado por otro usuario"));
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
            QCOMPARE(cuenta("facturas"), 0);
            QCOMPARE(cuenta("pagos"), 0);
            QVERIFY(cuenta("temp_venta") > 0); // the sale stays open
            return;
        }
        // the recalled document's lines and stock moves are stored already (the note's four, here)
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventas WHERE id_tpv <> 3").entero("n"), 0);
        QCOMPARE(cuenta("ventas_productos"), 0);
        QCOMPARE(existencia("P1"), 100.0);
        QCOMPARE(Consultar("SELECT nu_factura FROM facturas").entero("nu_factura"), 1);
        QCOMPARE(cuenta("pagos"), 2);
        QCOMPARE(cuenta("libro_ventas"), 1);
    }

    void contadorFacturaPorImpresora_data()
    {
        QTest::addColumn<bool>("varias");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QList<qint64>>("filas"); // numero of the rows of users 13 and 14 afterwards
        // the shared counter goes on above a user's own (his invoices up to 30 were issued)
        QTest::newRow("una impresora") << false << "14" << 31 << QList<qint64>{31, 31};
        QTest::newRow("por usuario") << true << "14" << 31 << QList<qint64>{10, 31};
        QTest::newRow("usuario sin fila") << true << "15" << 1 << QList<qint64>{10, 30};
    }
    void contadorFacturaPorImpresora()
    {
        QFETCH(bool, varias);
        QFETCH(QString, usuario);
        QFETCH(int, numero);
        QFETCH(QList<qint64>, filas);
        Ejecutar("UPDATE nu_factura SET numero = 10");
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (30, 14)");
        Ejecutar("UPDATE configuracion SET variasimpresoras = ?", {varias ? 1 : 0});
        QCOMPARE(contadores::FacturaPropuesta(usuario, varias), numero);
        linea(conexiones::cnLocal, usuario, 0, "P2", 1, 5);
        pago(conexiones::cnLocal, usuario, 0, 2, 5);
        DatosCompletar d = datos();
        d.idUsuario = usuario;
        const auto doc = facturar(d);
        QVERIFY(doc);
        QCOMPARE(doc->numero, numero);
        QList<qint64> vistas;
        for (Recordset r = Consultar("SELECT numero FROM nu_factura WHERE id_usuario IN (13, 14) ORDER BY id_numero"); !r.eof();
             r.MoveNext())
            vistas << r.entero("numero");
        QCOMPARE(vistas, filas);
        QCOMPARE(Consultar("SELECT numero FROM nu_factura WHERE id_usuario = ?", {usuario}).entero("numero"), numero);
    }

    void operacionDelLibroPorAnioYMes()
    {
        Ejecutar("INSERT INTO libro_ventas (nu_operacion, fecha, mes) VALUES (9, '2023-03-05', '03'), "
                 "(4, '2024-03-02', '03'), (12, '2024-02-02', '02')");
        QCOMPARE(contadores::OperacionLibroPropuesta(2024, 3), 5);
        QCOMPARE(contadores::OperacionLibroPropuesta(2025, 3), 1);
        linea(conexiones::cnLocal, kUsuario, 0, "P2", 1, 5);
        pago(conexiones::cnLocal, kUsuario, 0, 2, 5);
        QVERIFY(facturar(datos(1, 2)));
        QCOMPARE(Consultar("SELECT nu_operacion FROM libro_ventas WHERE nu_factura = '1'").entero("nu_operacion"), 5);
    }

    // Paid in full, then ten more HARINA added: 155.80 + 116.00 = 271.80 against 155.80 paid. The
    // document refuses to be stored short and writes nothing; where the shop takes no payment first,
    // or the user cannot collect, it is stored.
    void pagoQueNoCubre_data()
    {
        QTest::addColumn<int>("cobrarFacturas");
        QTest::addColumn<int>("puedeCobrar");
        QTest::addColumn<bool>("guardado");
        QTest::newRow("se cobra antes") << 1 << 1 << false;
        QTest::newRow("no se cobra antes") << 0 << 1 << true;
        QTest::newRow("usuario que no cobra") << 1 << 0 << true;
    }
    void pagoQueNoCubre()
    {
        QFETCH(int, cobrarFacturas);
        QFETCH(int, puedeCobrar);
        QFETCH(bool, guardado);
        Ejecutar("UPDATE configuracion SET cobrarfacturas = ?", {cobrarFacturas});
        ventaCompleta();
        linea(conexiones::cnLocal, kUsuario, 0, "P1", 10, 10);
        const QList<qint64> antes = huella();
        DatosCompletar d = datos(1, 2);
        d.puedeCobrar = puedeCobrar;
        GuionDialogos guion;
        guion.escribir(QString());
        const auto doc = facturar(d);
        QCOMPARE(bool(doc), guardado);
        if (!guardado) {
            QCOMPARE(guion.ultima().texto,
                     QString("No se pudo guardar el documento: Los pagos (155,80) no cubren el total del documento (271,80)."));
            QCOMPARE(huella(), antes);
        } else {
            QCOMPARE(doc->total, 271.8);
        }
    }

    // A document is what its lines add up to: no lines, a line below 0 (by its price or by its quantity)
    // or more paid than the lines hold, by 50 as by one cent (lines and payments taken from different
    // sales), is refused whole; a credit note gives back, so its lines may be below 0.
    void documentoQueNoCuadra_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje"); // empty: stored
        QTest::newRow("sin líneas, pagado") << "sin lineas"
                                            << "La venta no tiene productos: no se guarda un documento vacío.";
        QTest::newRow("pagos de más") << "pagos de mas"
                                      << "Los pagos (205,80) pasan del total de los productos del documento (155,80); revise la "
                                         "venta antes de guardarla.";
        QTest::newRow("línea bajo cero") << "negativa"
                                         << "La línea de SALSA tiene un precio por debajo de cero; corrija la venta antes de "
                                            "guardarla.";
        QTest::newRow("un céntimo de más") << "un centimo de mas"
                                           << "Los pagos (155,81) pasan del total de los productos del documento (155,80); "
                                              "revise la venta antes de guardarla.";
        QTest::newRow("cantidad bajo cero") << "cantidad negativa"
                                            << "La línea de SALSA tiene un precio por debajo de cero; corrija la venta antes "
                                               "de guardarla.";
        QTest::newRow("nota de crédito con línea bajo cero") << "nota de credito"
                                                             << "";
    }
    void documentoQueNoCuadra()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        if (caso == "sin lineas") {
            pago(conexiones::cnLocal, kUsuario, 0, 2, 116);
        } else {
            ventaCompleta();
            if (caso == "pagos de mas")
                pago(conexiones::cnLocal, kUsuario, 0, 2, 50);
            else if (caso == "un centimo de mas")
                pago(conexiones::cnLocal, kUsuario, 0, 2, 0.01);
            else if (caso == "cantidad negativa") {
                // one SALSA given back inside a sale that takes two, paid to the cent: only the sign tells
                linea(conexiones::cnLocal, kUsuario, 0, "P5", 2, 5);
                linea(conexiones::cnLocal, kUsuario, 0, "P5", -1, 5);
                pago(conexiones::cnLocal, kUsuario, 0, 2, 5);
            } else
                linea(conexiones::cnLocal, kUsuario, 0, "P5", 2, -5);
        }
        const QList<qint64> antes = huella();
        DatosCompletar d = datos(1, 0);
        d.notaCredito = caso == "nota de credito";
        GuionDialogos guion;
        if (d.notaCredito) {
            facturaDeLaVenta(1234);
            guion.escribir("1234");
        }
        guion.escribir(QString());
        const auto doc = facturar(d);
        QCOMPARE(bool(doc), mensaje.isEmpty());
        if (!mensaje.isEmpty()) {
            QCOMPARE(guion.ultima().texto, "No se pudo guardar el documento: " + mensaje);
            QCOMPARE(huella(), antes);
        }
    }

    void falloAMitadNoDejaNada()
    {
        ventaCompleta();
        Ejecutar("INSERT INTO pedidos (id_pedido, fecha, cedula, id_usuario) VALUES (3, '2024-03-01', 'V-1', '14')");
        // the payments come after the lines, the stock moves and the header
        soporte::comoPropietario("CREATE TRIGGER falla_pagos BEFORE INSERT ON pagos FOR EACH ROW "
                                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
        const QList<qint64> antes = huella();
        DatosCompletar d = datos(1, 1);
        d.nuPedidoCargado = 3;
        GuionDialogos guion;
        guion.escribir("24"); // single units of ARROZ
        const auto fallido = facturar(d);
        soporte::comoPropietario("DROP TRIGGER falla_pagos");
        QVERIFY(!fallido);
        // the units asked, then the one failure
        QCOMPARE(guion.llamadas().size(), 2);
        QCOMPARE(guion.llamadas().first().titulo, QString("ARROZ:2 BULTO"));
        QCOMPARE(guion.ultima().texto, QString("No se pudo guardar el documento: falla de prueba"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QCOMPARE(huella(), antes);
        QCOMPARE(Consultar("SELECT id_cobrado FROM pedidos WHERE id_pedido = 3").entero("id_cobrado"), 0);

        // the open sale is intact: pressing again stores it under the number the failure gave back
        guion.escribir("24");
        const auto doc = facturar(d);
        QVERIFY2(doc, qPrintable(guion.ultima().texto));
        QCOMPARE(doc->numero, 1);
        // the recalled order's lines are the sale: the invoice writes none of its own
        QCOMPARE(cuenta("ventas"), 0);
        QCOMPARE(Consultar("SELECT id_cobrado FROM pedidos WHERE id_pedido = 3").entero("id_cobrado"), 1);
        QCOMPARE(cuenta("pagos"), 2);
        QCOMPARE(existencia("P1"), 93.0);
    }

    void dosTerminalesALaVez_data()
    {
        QTest::addColumn<int>("tipoDocumento");
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<QString>("numero");
        QTest::newRow("facturas") << 1 << "facturas"
                                  << "nu_factura";
        QTest::newRow("pedidos") << 0 << "pedidos"
                                 << "id_pedido";
    }
    void dosTerminalesALaVez()
    {
        QFETCH(int, tipoDocumento);
        QFETCH(QString, cabecera);
        QFETCH(QString, numero);
        constexpr int kPorTerminal = 200;
        Ejecutar("UPDATE productos SET cantidad = 5000 WHERE cod_producto IN ('P1', 'P5')");
        correrTerminales({{"14", "1", tipoDocumento}, {"15", "2", tipoDocumento}}, kPorTerminal);
        if (QTest::currentTestFailed())
            return;

        const int total = 2 * kPorTerminal;
        Recordset f = Consultar(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT %2) AS distintos, MIN(%2) AS menor, "
                                               "MAX(%2) AS mayor FROM %1")
                                    .arg(cabecera, numero));
        QCOMPARE(f.entero("n"), total);
        QCOMPARE(f.entero("distintos"), total);
        QCOMPARE(f.entero("menor"), 1);
        QCOMPARE(f.entero("mayor"), total); // no gaps
        QCOMPARE(contadorFactura(), tipoDocumento == 1 ? total : 0);
        // every invoice has its row in the sales book, each with an operation number of its own
        Recordset libro = Consultar("SELECT COUNT(*) AS n, COUNT(DISTINCT nu_operacion) AS distintos, MAX(nu_operacion) AS mayor "
                                    "FROM libro_ventas");
        QCOMPARE(libro.entero("n"), tipoDocumento == 1 ? total : 0);
        QCOMPARE(libro.entero("distintos"), libro.entero("n"));
        QCOMPARE(libro.entero("mayor"), libro.entero("n"));
        // every line carries the number of its own user's document
        QCOMPARE(cuenta("ventas"), 2 * total);
        QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM ventas v JOIN %1 c ON c.%2 = v.nu_factura "
                                          "AND c.id_usuario = v.id_usuario")
                               .arg(cabecera, numero))
                     .entero("n"),
                 2 * total);
        // each sale takes HARINA 1 + 2 in the combo and SALSA 1
        QCOMPARE(existencia("P1"), 5000.0 - 3 * total);
        QCOMPARE(existencia("P5"), 5000.0 - total);
    }

    // Invoices and orders of four terminals over the same products at once: every number distinct and
    // without gaps in each series and in the sales book, the stock exact, and no lock conflict ever
    // shown to a cashier.
    void facturasYPedidosALaVez()
    {
        constexpr int kPorTerminal = 300;
        Ejecutar("UPDATE productos SET cantidad = 5000 WHERE cod_producto IN ('P1', 'P5')");
        correrTerminales({{"14", "1", 1}, {"15", "2", 1}, {"16", "3", 0}, {"17", "4", 0}}, kPorTerminal);
        if (QTest::currentTestFailed())
            return;
        for (const auto &[cabecera, numero] : {std::pair{"facturas", "nu_factura"}, std::pair{"pedidos", "id_pedido"}}) {
            Recordset f = Consultar(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT %2) AS distintos, MIN(%2) AS menor, "
                                                   "MAX(%2) AS mayor FROM %1")
                                        .arg(QLatin1String(cabecera), QLatin1String(numero)));
            QCOMPARE(f.entero("n"), 2 * kPorTerminal);
            QCOMPARE(f.entero("distintos"), 2 * kPorTerminal);
            QCOMPARE(f.entero("menor"), 1);
            QCOMPARE(f.entero("mayor"), 2 * kPorTerminal);
        }
        QCOMPARE(Consultar("SELECT COUNT(DISTINCT nu_operacion) AS n FROM libro_ventas").entero("n"), 2 * kPorTerminal);
        QCOMPARE(existencia("P1"), 5000.0 - 3 * 4 * kPorTerminal);
        QCOMPARE(existencia("P5"), 5000.0 - 4 * kPorTerminal);
    }

private:
    struct Terminal {
        const char *usuario;
        const char *sesion;
        int tipoDocumento;
    };
    // Starts one process per terminal, lets them all connect, then sets them off together; each must
    // finish every completion on the first press.
    void correrTerminales(const QList<Terminal> &terminales, int porTerminal)
    {
        std::vector<std::unique_ptr<QProcess>> procesos;
        for (const Terminal &t : terminales) {
            auto p = std::make_unique<QProcess>();
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--carrera"), QLatin1String(t.usuario), QLatin1String(t.sesion),
                      QString::number(porTerminal), QString::number(t.tipoDocumento)});
            QVERIFY(p->waitForStarted());
            procesos.push_back(std::move(p));
        }
        // all connected before any starts, so they really overlap
        for (auto &p : procesos) {
            while (!p->canReadLine())
                QVERIFY(p->waitForReadyRead(60000));
            QCOMPARE(p->readLine().trimmed(), QByteArray("listo"));
        }
        for (auto &p : procesos) {
            p->write("\n");
            QVERIFY(p->waitForBytesWritten());
        }
        for (auto &p : procesos) {
            QVERIFY(p->waitForFinished(600000));
            const QString salida = QString::fromLocal8Bit(p->readAllStandardOutput() + p->readAllStandardError()).trimmed();
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     qPrintable(QStringLiteral("salida %1: %2").arg(p->exitCode()).arg(salida)));
            // a deadlock or lock wait the completion could not absorb would have reached the cashier
            QCOMPARE(salida, QStringLiteral("fallos 0"));
        }
    }
};

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
    if (argc == 6 && qstrcmp(argv[1], "--carrera") == 0) {
        QCoreApplication app(argc, argv);
        configurarAplicacion();
        return completarEnCarrera(QString::fromLatin1(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
    }
    QApplication app(argc, argv);
    configurarAplicacion();
    registrarTodasLasVentanas();
    PruebaCompletar prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_completar.moc"
