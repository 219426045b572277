// The shop sales window keeps selling after the server dropped its connection (restarted, killed,
// idle past wait_timeout): killed between two sales, killed in the middle of a completion, and a new
// sales window opened after the loss. Only this process's own connections are killed.
#include "support/bd_pruebas.h"
#include "support/principal.h"
#include "venta_prueba.h"
#include "documentos/totales.h"
#include "documentos/clave_documento.h"
#include "documentos/panel_cobro.h"
#include "core/ajustes.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/simulador.h"
#include "support/enlace_con_fallas.h"
#include "quotations/Form_cotizacion.h"
#include "support/controles_cobro.h"
#include "documentos/sesion_venta.h"
#include "documentos/transacciones.h"

#include <QGroupBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDatabase>
#include <QProcess>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>
#include <QTableView>
#include <QThread>

using namespace venta_prueba;

namespace {
qint64 cuenta(const QString &tabla)
{
    return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`").arg(tabla)).entero(QStringLiteral("n"));
}

double existencia(const QString &codigo)
{
    return Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = ?"), {codigo})
        .numero(QStringLiteral("cantidad"));
}

// The server ends one of the program's connections; the KILL comes from the other one.
void matar(const char *conexion)
{
    const bool local = qstrcmp(conexion, conexiones::cnLocal) == 0;
    const QString sql = QStringLiteral("SELECT CONNECTION_ID() AS id");
    const qint64 id = (local ? Consultar(sql) : ConsultarAux(sql)).entero(QStringLiteral("id"));
    const QString kill = QStringLiteral("KILL CONNECTION ") + QString::number(id);
    local ? EjecutarAux(kill) : Ejecutar(kill);
    // KILL returns before the session is gone: its named locks are freed only when its thread ends, and a
    // test that takes them from elsewhere right away would race that
    const QString viva = QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID = ?");
    QElapsedTimer reloj;
    reloj.start();
    while ((local ? ConsultarAux(viva, {id}) : Consultar(viva, {id})).entero(QStringLiteral("n")) > 0 && reloj.elapsed() < 5000)
        QThread::msleep(10);
}

constexpr int kEfectivo = 1; // the cash tile

void cobrar(Form_venta *w, const QString &codigo, const QString &cantidad, const QString &monto)
{
    cajero(w).agregar(codigo, cantidad);
    cajero(w).cobrar();
    cajero(w).pagar(kEfectivo, monto);
}

// The window's connection goes through a relay that fails on command: the checks read on the other one.
qint64 contar(const QString &tabla, const QString &donde = QStringLiteral("1"))
{
    return ConsultarAux(QStringLiteral("SELECT COUNT(*) AS n FROM `%1` WHERE %2").arg(tabla, donde)).entero(QStringLiteral("n"));
}

// One press of the cashier, timed, and the boxes it showed: the network's faults may hold a window no
// longer than plazo_red and a short look at whether the server answers at all, and tell the cashier once.
struct Pulsacion {
    qint64 milisegundos = 0;
    qsizetype mensajes = 0;
};
template <typename F> Pulsacion medir(const GuionDialogos &guion, F &&pulsar)
{
    const qsizetype antes = guion.llamadas().size();
    QElapsedTimer reloj;
    reloj.start();
    pulsar();
    Pulsacion p{reloj.elapsed(), 0};
    for (qsizetype i = antes; i < guion.llamadas().size(); ++i)
        p.mensajes += guion.llamadas().at(i).tipo == dialogos::Llamada::Mensaje ? 1 : 0;
    return p;
}
// The most a press may wait with plazo_red at `plazo` seconds: a look at the server and an opening after
// a silence fit in it.
constexpr qint64 esperaMaxima(int plazo) { return plazo * 1000 + 800; }

// A day at the till in a process of its own, ended the way the program ends: two invoices, a third
// sale left on the open window, then the quit. Its exit code is the test's verdict.
int dia(const QStringList &)
{
    registrarTodasLasVentanas();
    GuionDialogos guion;
    iniciarSesion();
    try {
        AbrirConexion();
        AbrirConexion2();
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 2;
    }
    Form_venta *w = abrirVentana();
    cobrar(w, QStringLiteral("QUESO"), QString(), QStringLiteral("100"));
    cajero(w).facturar();
    cobrar(w, QStringLiteral("HARINA"), QStringLiteral("2"), QStringLiteral("40"));
    cajero(w).facturar();
    cajero(w).agregar(QStringLiteral("QUESO"), QStringLiteral("1"));
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return ejecutarHastaSalir(*qApp);
}
}

class PruebaVentaReconexion : public QObject
{
    Q_OBJECT

    GuionDialogos *m_guion = nullptr;

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        iniciarSesion();
        reiniciarDatos();
        soporte::vaciar({QStringLiteral("ventas"), QStringLiteral("ventas_productos"), QStringLiteral("facturas"),
                         QStringLiteral("pagos"), QStringLiteral("depositos"), QStringLiteral("libro_ventas")});
        Ejecutar(QStringLiteral("UPDATE nu_factura SET numero = 0"));
        Ejecutar(QStringLiteral("UPDATE configuracion SET modo_venta = 0, valor_divisa = 40, igtf = 0, cobrarfacturas = 1, "
                                "cobrarpedidos = 1, cobrarne = 0, agregarnota = 0, variasimpresoras = 0"));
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

    void entreDosVentas_data()
    {
        QTest::addColumn<QString>("conexion");
        QTest::newRow("la conexion de las ventas") << QString::fromLatin1(conexiones::cnLocal);
        QTest::newRow("la segunda conexion") << QString::fromLatin1(conexiones::cnLocal2);
        QTest::newRow("las dos") << QString();
    }
    void entreDosVentas()
    {
        QFETCH(QString, conexion);
        Form_venta *w = abrirVentana();
        cobrar(w, QStringLiteral("QUESO"), QString(), QStringLiteral("100"));
        cajero(w).facturar();
        QCOMPARE(cuenta(QStringLiteral("facturas")), 1);

        if (conexion.isEmpty()) {
            matar(conexiones::cnLocal);
            matar(conexiones::cnLocal2);
        } else {
            matar(qPrintable(conexion));
        }
        cobrar(w, QStringLiteral("QUESO"), QStringLiteral("2"), QStringLiteral("200"));
        cajero(w).facturar();
        QCOMPARE(cuenta(QStringLiteral("facturas")), 2);
        QCOMPARE(cuenta(QStringLiteral("ventas")), 2);
        QCOMPARE(cuenta(QStringLiteral("pagos")), 2);
        QCOMPARE(cajero(w).numeroFactura(), QStringLiteral("3"));
        for (const dialogos::Llamada &l : m_guion->llamadas())
            QVERIFY2(l.icono != dialogos::Icono::Error, qPrintable(l.texto)); // the cashier heard nothing of it

        // "Nueva Ventana de Venta" after a loss
        matar(conexiones::cnLocal);
        matar(conexiones::cnLocal2);
        Form_venta *otra = Form_venta::abrirNueva(w);
        QVERIFY(otra);
        otra->show();
        QApplication::setActiveWindow(otra);
        cobrar(otra, QStringLiteral("HARINA"), QStringLiteral("1"), QStringLiteral("20"));
        cajero(otra).facturar();
        QCOMPARE(cuenta(QStringLiteral("facturas")), 3);
        QCOMPARE(existencia(QStringLiteral("HARINA")), 49.0);
    }

    // Another till fell silent in the middle of its own invoice, holding what an invoice takes last
    // (the invoice number's row, the month's sales-book row) or a lock of the server: this till's link
    // is fine. Its FACTURAR waits for the lock within its plazo_red and then says so, true to what
    // happened: nothing stored, the sale on screen; once the other's session is gone, the next press
    // stores it.
    void otraCajaCallada_data()
    {
        QTest::addColumn<QString>("retencion");
        QTest::addColumn<int>("modo"); // ModoFiscalUsuario
        QTest::newRow("numero de factura") << QStringLiteral("SELECT numero FROM nu_factura FOR UPDATE") << 0;
        QTest::newRow("libro de ventas del mes") << QStringLiteral("SELECT numero FROM nu_libro_ventas FOR UPDATE") << 2;
        QTest::newRow("bloqueo del servidor de la impresion")
            << QStringLiteral("SELECT GET_LOCK(CONCAT(DATABASE(), '.', 'rpt_facturas 14'), 0)") << 2;
    }
    void otraCajaCallada()
    {
        QFETCH(QString, retencion);
        QFETCH(int, modo);
        constexpr int kPlazo = 3;
        const soporte::PlazoRed plazo(kPlazo);
        sesion().ModoFiscalUsuario = modo;
        // the month's counter row exists once a book row was numbered this month
        Ejecutar(QStringLiteral("INSERT IGNORE INTO nu_libro_ventas (anio, mes, numero) VALUES (YEAR(CURDATE()), "
                                "MONTH(CURDATE()), 0)"));
        Form_venta *w = abrirVentana();
        cobrar(w, QStringLiteral("HARINA"), QStringLiteral("3"), QStringLiteral("40"));
        m_guion->limpiar();
        const QString otra = QStringLiteral("otraCaja");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), otra);
            db.setDatabaseName(conexiones::cadenaLocal());
            QVERIFY(db.open());
            QVERIFY(db.transaction());
            QSqlQuery q(db);
            QVERIFY2(q.exec(retencion), qPrintable(q.lastError().text()));
        }
        auto soltar = qScopeGuard([&] { QSqlDatabase::removeDatabase(otra); });
        const Pulsacion p = medir(*m_guion, [&] { QTest::mouseClick(cobro(w).botonFacturar, Qt::LeftButton); });
        qInfo("espera de la pulsacion: %lld ms", p.milisegundos);
        const bool impresion = retencion.contains(QStringLiteral("GET_LOCK"));
        QVERIFY2(p.milisegundos <= esperaMaxima(kPlazo) * (impresion ? 1 : transacciones::kReintentos + 1),
                 qPrintable(QString::number(p.milisegundos)));
        QCOMPARE(p.mensajes, 1);
        const QString aviso = m_guion->ultima().texto;
        QVERIFY2(!aviso.contains(QStringLiteral("conexión")) && !aviso.contains(QStringLiteral("no respondió")),
                 qPrintable(aviso));
        if (impresion) {
            // the invoice is stored; only its printing waited on the other till
            QCOMPARE(contar(QStringLiteral("facturas")), 1);
            QVERIFY2(aviso.startsWith(QStringLiteral("La venta quedó guardada")), qPrintable(aviso));
            return;
        }
        QVERIFY2(aviso.contains(QStringLiteral("Otro usuario")), qPrintable(aviso));
        QCOMPARE(contar(QStringLiteral("facturas")), 0);
        QCOMPARE(contar(QStringLiteral("temp_venta")), 1);
        QVERIFY(cobro(w).botonFacturar->isEnabled());
        // the server ends the silent session, and with it what it held
        QSqlDatabase::database(otra, false).close();
        m_guion->limpiar();
        QTest::mouseClick(cobro(w).botonFacturar, Qt::LeftButton);
        QCOMPARE(contar(QStringLiteral("facturas")), 1);
        QCOMPARE(contar(QStringLiteral("temp_venta")), 0);
    }

    // The connection dies while the document is being written: nothing of it is stored, the sale
    // stays on the counter, and the next press stores it once.
    void aMitadDeLaVenta()
    {
        Form_venta *w = abrirVentana();
        cobrar(w, QStringLiteral("HARINA"), QStringLiteral("3"), QStringLiteral("40"));
        QVERIFY(cobro(w).botonFacturar->isEnabled());
        // the server ends the connection while it inserts the payments, after lines, stock and header
        soporte::comoPropietario(
            QStringLiteral("CREATE TRIGGER corta_pagos BEFORE INSERT ON pagos FOR EACH ROW KILL CONNECTION_ID()"));
        cajero(w).facturar();
        soporte::comoPropietario(QStringLiteral("DROP TRIGGER corta_pagos"));
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        QCOMPARE(cuenta(QStringLiteral("facturas")), 0);
        QCOMPARE(cuenta(QStringLiteral("ventas")), 0);
        QCOMPARE(cuenta(QStringLiteral("pagos")), 0);
        QCOMPARE(cuenta(QStringLiteral("libro_ventas")), 0);
        QCOMPARE(existencia(QStringLiteral("HARINA")), 50.0);
        QCOMPARE(Consultar(QStringLiteral("SELECT numero FROM nu_factura ORDER BY id_numero LIMIT 1"))
                     .entero(QStringLiteral("numero")),
                 0);
        QCOMPARE(lineas().size(), 1);
        QVERIFY(cajero(w).panelCobro()->isVisible());

        cajero(w).facturar();
        QCOMPARE(cuenta(QStringLiteral("facturas")), 1);
        QCOMPARE(cuenta(QStringLiteral("ventas")), 1);
        QCOMPARE(cuenta(QStringLiteral("pagos")), 1);
        QCOMPARE(existencia(QStringLiteral("HARINA")), 47.0);
        QCOMPARE(cajero(w).numeroFactura(), QStringLiteral("2"));
    }

    // A line or a payment whose link drops on the way: after the server stored it (its answer lost), or
    // before it reached the server. The window looks the write's key up on a fresh connection and either
    // finds it or sends it once more: the row is there once, the cashier hears nothing of it, the window
    // shows it once, and the sale completes with it once.
    void escrituraPerdidaSeResuelve_data()
    {
        using F = soporte::EnlaceConFallas::Falla;
        QTest::addColumn<QString>("escritura");
        QTest::addColumn<F>("falla");
        for (const auto &[donde, falla] : {std::pair{"tras llegar", F::Cortar}, std::pair{"antes de llegar", F::Perder}})
            for (const char *escritura : {"linea nueva", "linea sumada", "pago"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(escritura), QLatin1String(donde))))
                    << QString::fromLatin1(escritura) << falla;
    }
    void escrituraPerdidaSeResuelve()
    {
        QFETCH(QString, escritura);
        QFETCH(soporte::EnlaceConFallas::Falla, falla);
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(enlace);
        Form_venta *w = abrirVentana();
        const bool pago = escritura == QStringLiteral("pago");
        if (escritura == QStringLiteral("linea sumada"))
            cajero(w).agregar(QStringLiteral("HARINA"), QStringLiteral("1"));
        if (pago) {
            cajero(w).agregar(QStringLiteral("HARINA"), QStringLiteral("3"));
            cajero(w).cobrar();
            QTest::mouseClick(cobro(w).medioPago[kEfectivo], Qt::LeftButton);
        }
        m_guion->limpiar();
        enlace.armar(pago                                             ? "INSERT INTO temp_pagos"
                         : escritura == QStringLiteral("linea nueva") ? "INSERT INTO temp_venta"
                                                                      : "UPDATE temp_venta SET cantidad = cantidad + ?",
                     falla);
        if (pago) {
            teclear(cobro(w).monto, QStringLiteral("40"));
            enter(cobro(w).monto);
        } else {
            cajero(w).agregar(QStringLiteral("HARINA"),
                              escritura == QStringLiteral("linea nueva") ? QStringLiteral("3") : QStringLiteral("2"));
        }
        QVERIFY(enlace.disparada());
        for (const dialogos::Llamada &l : m_guion->llamadas())
            QVERIFY2(l.icono != dialogos::Icono::Error, qPrintable(l.texto));
        QCOMPARE(cuenta(QStringLiteral("temp_venta")), 1);
        QCOMPARE(Consultar(QStringLiteral("SELECT SUM(cantidad) AS n FROM temp_venta")).numero(QStringLiteral("n")), 3.0);
        QCOMPARE(cuenta(QStringLiteral("temp_pagos")), pago ? 1 : 0);
        QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 1);
        QCOMPARE(cajero(w).total(), totales::FormatoMoneda(34.8));
        if (pago) {
            QCOMPARE(cobro(w).tablaPagos->model()->rowCount(), 1);
            QVERIFY(cobro(w).botonFacturar->isEnabled());
        } else {
            cajero(w).cobrar();
            QTest::mouseClick(cobro(w).medioPago[kEfectivo], Qt::LeftButton);
            teclear(cobro(w).monto, QStringLiteral("40"));
            enter(cobro(w).monto);
        }
        cajero(w).facturar();
        QCOMPARE(cuenta(QStringLiteral("facturas")), 1);
        QCOMPARE(cuenta(QStringLiteral("pagos")), 1);
        QCOMPARE(Consultar(QStringLiteral("SELECT SUM(cantidad) AS n FROM ventas")).numero(QStringLiteral("n")), 3.0);
        QCOMPARE(existencia(QStringLiteral("HARINA")), 47.0);
    }

    // The till's network falls silent, or one answer comes late, as a code is scanned: the scan holds the
    // window no longer than plazo_red and a look at whether the server answers at all, and tells the
    // cashier once. A line the server stored while its answer was late is found by its key, and the
    // cashier hears nothing of it.
    void escaneoConRedCallada_data()
    {
        using F = soporte::EnlaceConFallas::Falla;
        QTest::addColumn<QByteArray>("marca");
        QTest::addColumn<int>("falla");
        QTest::addColumn<int>("lineas"); // stored on the server
        QTest::addColumn<QString>("aviso"); // what the one message says; empty: none
        QTest::addColumn<int>("plazo"); // plazo_red, seconds
        QTest::newRow("red callada en la lectura del producto")
            << QByteArray("FROM productos") << int(F::Enmudecer) << 0 << QStringLiteral("No se pudieron leer los datos") << 2;
        // new links still get the server's greeting and then hang in their login: the look and the
        // opening after a silence fit in the press's plazo_red too
        QTest::newRow("red atascada en la lectura del producto")
            << QByteArray("FROM productos") << int(F::Atascar) << 0 << QStringLiteral("No se pudieron leer los datos") << 2;
        QTest::newRow("red atascada en la linea") << QByteArray("INSERT INTO temp_venta") << int(F::Atascar) << 1
                                                  << QStringLiteral("no se sabe si quedó guardado") << 3;
        QTest::newRow("red callada en la linea") << QByteArray("INSERT INTO temp_venta") << int(F::Enmudecer) << 1
                                                 << QStringLiteral("no se sabe si quedó guardado") << 2;
        QTest::newRow("respuesta tardia de la linea")
            << QByteArray("INSERT INTO temp_venta") << int(F::Demorar) << 1 << QString() << 2;
        // a plazo_red well above the look at the server: the look is short whatever plazo_red is
        QTest::newRow("red callada en la linea, plazo de 6 s") << QByteArray("INSERT INTO temp_venta") << int(F::Enmudecer) << 1
                                                               << QStringLiteral("no se sabe si quedó guardado") << 6;
    }
    void escaneoConRedCallada()
    {
        QFETCH(QByteArray, marca);
        QFETCH(int, falla);
        QFETCH(int, lineas);
        QFETCH(QString, aviso);
        QFETCH(int, plazo);
        const int kPlazo = plazo;
        qputenv("TARVQUEN_PLAZO_RED", QByteArray::number(kPlazo));
        auto sinPlazo = qScopeGuard([] { qunsetenv("TARVQUEN_PLAZO_RED"); });
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(enlace);
        // the readers apart open their connections when first asked: through the same network
        const QByteArray puerto = qgetenv("TARVQUEN_PUERTO");
        qputenv("TARVQUEN_PUERTO", QByteArray::number(enlace.puerto()));
        auto devolverPuerto = qScopeGuard([&] { qputenv("TARVQUEN_PUERTO", puerto); });
        Form_venta *w = abrirVentana();
        activarEscaneoRapido(w, *m_guion);
        teclear(cajero(w).busqueda(), QStringLiteral("HARINA"));
        m_guion->limpiar();
        // the late answer comes well after the window stopped waiting for it
        enlace.armar(marca, soporte::EnlaceConFallas::Falla(falla), (kPlazo + 2) * 1000);
        // the product is read apart: the press lasts until its line is written or the cashier is told
        bool acabada = false;
        const Pulsacion p = medir(*m_guion, [&] {
            enter(cajero(w).busqueda());
            acabada = QTest::qWaitFor([&] { return !cajero(w).esperandoEnter(); }, int(esperaMaxima(kPlazo)) * 2);
        });
        // the network comes back before the server is asked what it holds
        qputenv("TARVQUEN_PUERTO", puerto);
        enlace.volver();
        qInfo("espera de la pulsacion: %lld ms", p.milisegundos);
        QVERIFY(acabada);
        QVERIFY(enlace.disparada());
        QVERIFY2(p.milisegundos <= esperaMaxima(kPlazo), qPrintable(QString::number(p.milisegundos)));
        QCOMPARE(p.mensajes, aviso.isEmpty() ? 0 : 1);
        if (!aviso.isEmpty())
            QVERIFY2(m_guion->ultima().texto.contains(aviso), qPrintable(m_guion->ultima().texto));
        QCOMPARE(contar(QStringLiteral("temp_venta")), lineas);
        if (aviso.isEmpty())
            QCOMPARE(cajero(w).tablaLineas()->model()->rowCount(), 1);
    }

    // The link drops while a document is being stored: an invoice, a delivery note, an invoice on credit,
    // and those with no head of their own: a credit note, a receipt, a sale added to a stored invoice on
    // credit. The server is asked by the document's key what
    // became of it: stored, and the window goes on as after any completion (printed, the sale cleared);
    // not stored, and the sale is on screen to be completed once; the server gone, and the cashier hears
    // that it is not known yet, the sale kept, until a press finds the server again.
    void documentoConEnlacePerdido_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QByteArray>("marca");
        QTest::addColumn<int>("falla");
        QTest::addColumn<QString>("desenlace");
        using F = soporte::EnlaceConFallas::Falla;
        const std::pair<const char *, const char *> documentos[] = {{"factura", "INSERT INTO facturas"},
                                                                    {"nota", "INSERT INTO notasentrega"},
                                                                    {"nota de credito", "INSERT INTO claves_documentos"},
                                                                    {"recibo", "INSERT INTO claves_documentos"},
                                                                    {"por cobrar", "INSERT INTO facturas_fpc"},
                                                                    {"anexo por cobrar", "INSERT INTO claves_documentos"},
                                                                    {"por cobrar de la cotizacion", "INSERT INTO facturas_fpc"}};
        for (const auto &[doc, antes] : documentos) {
            const QString d = QString::fromLatin1(doc);
            QTest::addRow("%s: respuesta del COMMIT perdida", doc) << d << QByteArray("COMMIT") << int(F::Cortar) << "guardado";
            QTest::addRow("%s: enlace callado en el COMMIT", doc) << d << QByteArray("COMMIT") << int(F::Callar) << "guardado";
            QTest::addRow("%s: perdida antes del COMMIT", doc) << d << QByteArray(antes) << int(F::Cortar) << "no guardado";
            QTest::addRow("%s: servidor caido tras el COMMIT", doc) << d << QByteArray("COMMIT") << int(F::Caer) << "incierto";
            // stored, and then every link of the till falls silent, new ones included, as its printing starts
            QTest::addRow("%s: servidor callado tras guardar", doc)
                << d << QByteArray("COMMIT") << int(F::EnmudecerTras) << "guardado y callado";
        }
        // the till's whole network falls silent, new connections included: the window waits once
        QTest::addRow("factura: red callada antes del COMMIT")
            << QStringLiteral("factura") << QByteArray("INSERT INTO facturas") << int(F::Enmudecer) << "no guardado";
        QTest::addRow("factura: red callada en el COMMIT")
            << QStringLiteral("factura") << QByteArray("COMMIT") << int(F::Enmudecer) << "incierto";
        // the COMMIT never reached the server: once it answers again the document is found not stored,
        // and nothing of it is asked again
        QTest::addRow("factura: red aislada en el COMMIT")
            << QStringLiteral("factura") << QByteArray("COMMIT") << int(F::Aislar) << "incierto";
        // the server is still finishing the COMMIT as the key is looked up: the look waits for it
        QTest::addRow("factura: COMMIT retenido mientras se pregunta")
            << QStringLiteral("factura") << QByteArray("COMMIT") << int(F::Retener) << "guardado";
    }
    void documentoConEnlacePerdido()
    {
        QFETCH(QString, documento);
        QFETCH(QByteArray, marca);
        QFETCH(int, falla);
        QFETCH(QString, desenlace);
        const bool notaCredito = documento == u"nota de credito";
        const bool recibo = documento == u"recibo";
        const bool anexo = documento == u"anexo por cobrar";
        const bool cotizacion = documento == u"por cobrar de la cotizacion";
        const bool porCobrar = anexo || cotizacion || documento == u"por cobrar";
        constexpr int kPlazo = 2;
        qputenv("TARVQUEN_PLAZO_RED", QByteArray::number(kPlazo));
        auto plazo = qScopeGuard([] {
            qunsetenv("TARVQUEN_PLAZO_RED");
            CloseFpctrl();
        });
        soporte::vaciar({QStringLiteral("notasentrega"), QStringLiteral("rpt_facturas"), QStringLiteral("claves_documentos"),
                         QStringLiteral("facturas_fpc")});
        if (anexo)
            Ejecutar(QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, nu_fpc) VALUES (CURDATE(), 'V-5', 1)"));
        Ejecutar(QStringLiteral("UPDATE nu_entrega SET numero = 0"));
        Ejecutar(QStringLiteral("UPDATE nu_recibo SET numero = 1"));
        // a credit note goes to the fiscal printer; the rest are free-form documents, whose printing
        // stages their rows
        sesion().ModoFiscalUsuario = notaCredito ? 1 : 2;
        const QString puerto = QStringLiteral("COM1:");
        if (notaCredito) {
            Ejecutar(QStringLiteral("UPDATE configuracion SET puerto = ?"), {puerto});
            CloseFpctrl();
            fiscal::simulador::reiniciar(puerto);
            // invoice 1234 sold the three HARINA the note returns
            Ejecutar(QStringLiteral("INSERT INTO facturas (nu_factura, fecha, cedula, total, id_usuario) VALUES (1234, "
                                    "'2024-01-02', 'V-1', 0, ?)"),
                     {sesion().IdUsuario});
            Ejecutar(QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, "
                                    "total, tipo, id_tpv, desci) SELECT 'V-1', cod_producto, 3, ?, 1234, precio, '2024-01-02', "
                                    "9999, 1, 1, 1 FROM productos WHERE cod_producto = 'HARINA'"),
                     {sesion().IdUsuario});
        }
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(enlace);
        // a silence of the whole server: every connection of the till goes through the relay, the
        // second one and the readers apart too
        const bool todoCallado = desenlace == u"guardado y callado";
        const QByteArray puertoServidor = qgetenv("TARVQUEN_PUERTO");
        auto devolverPuerto = qScopeGuard([&] {
            if (!todoCallado)
                return;
            qputenv("TARVQUEN_PUERTO", puertoServidor);
            AbrirConexion2();
        });
        if (todoCallado) {
            qputenv("TARVQUEN_PUERTO", QByteArray::number(enlace.puerto()));
            AbrirConexion2();
        }
        Form_venta *w = abrirVentana();
        // the quotation window stores its lines on credit through the same document
        std::unique_ptr<Form_cotizacion> q;
        if (cotizacion) {
            q = std::make_unique<Form_cotizacion>();
            q->show();
            QApplication::setActiveWindow(q.get());
            QVERIFY(QTest::qWaitForWindowActive(q.get()));
            // the quotation's line, keyed by the product's id
            EjecutarAux(QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, "
                                       "subtotal, sesion) SELECT '', id_producto, 3, ?, 1, 10, 30, -1 FROM productos "
                                       "WHERE cod_producto = 'HARINA'"),
                        {sesion().IdUsuario});
            q->Llenar_datagrip();
            m_guion->responder(true);
            q->PasarPorCobrar();
            q->Text_Datos_PorCobrar[0]->setText(QStringLiteral("V-5"));
            q->Text_Datos_PorCobrar[1]->setText(QStringLiteral("ANA PEREZ"));
        } else if (notaCredito) {
            cajero(w).agregar(QStringLiteral("HARINA"), QStringLiteral("3"));
            QTest::mouseClick(cajero(w).botonCobrar(), Qt::LeftButton);
            m_guion->responder(true);
            cajero(w).panelCobro()->activarNotaCredito();
            cobro(w).botonFacturar->setEnabled(true);
        } else if (porCobrar) {
            cajero(w).agregar(QStringLiteral("HARINA"), QStringLiteral("3"));
            m_guion->responder(true);
            QTest::mouseClick(cajero(w).botonGuardar(), Qt::LeftButton);
            teclear(cajero(w).datoCliente(0), QStringLiteral("5"));
            teclear(cajero(w).datoCliente(1), QStringLiteral("ANA PEREZ"));
            if (anexo)
                teclear(cajero(w).anexarFactura(), QStringLiteral("1"));
        } else {
            cobrar(w, QStringLiteral("HARINA"), QStringLiteral("3"), QStringLiteral("40"));
        }
        QPushButton *boton = recibo ? cajero(w).botonRecibo()
            : cotizacion            ? q->botonctaporcobrar
            : porCobrar             ? cajero(w).botonAceptarPorCobrar()
            : documento == u"nota"  ? cobro(w).botonNotaEntrega
                                    : cobro(w).botonFacturar;
        const QString cabecera = documento == u"factura" ? QStringLiteral("facturas")
            : documento == u"nota"                       ? QStringLiteral("notasentrega")
            : anexo                                      ? QStringLiteral("claves_documentos")
            : porCobrar                                  ? QStringLiteral("facturas_fpc")
                                                         : QStringLiteral("claves_documentos");
        // each press that gets as far as the credit note's question answers it; none waits longer than
        // plazo_red and a look at the server, and none tells the cashier twice
        Pulsacion peor;
        const auto pulsar = [&] {
            m_guion->escribir(QStringLiteral("1234"));
            const Pulsacion p = medir(*m_guion, [&] { QTest::mouseClick(boton, Qt::LeftButton); });
            peor = {std::max(peor.milisegundos, p.milisegundos), std::max(peor.mensajes, p.mensajes)};
        };
        auto acotada = qScopeGuard([&] {
            qInfo("espera mas larga de una pulsacion: %lld ms", peor.milisegundos);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(peor.milisegundos <= esperaMaxima(kPlazo), qPrintable(QString::number(peor.milisegundos)));
            QVERIFY2(peor.mensajes <= 1, qPrintable(m_guion->textos().join(u'|')));
        });
        // an invoice on credit prints nothing: the shop announces it, the quotation window closes its panel
        const auto impresos = [&] {
            if (cotizacion)
                return qint64(q->Frame_porcobrar->isHidden() ? 1 : 0);
            if (porCobrar)
                return qint64(
                    std::count_if(m_guion->llamadas().begin(), m_guion->llamadas().end(), [](const dialogos::Llamada &l) {
                        return l.texto.startsWith(QStringLiteral("Factura guardada con exito"));
                    }));
            return notaCredito ? fiscal::simulador::estado(puerto).ultimaNotaCredito
                               : contar(QStringLiteral("rpt_facturas"), QStringLiteral("nu_factura = '1'"));
        };
        m_guion->limpiar();

        const auto completada = [&] {
            QCOMPARE(contar(cabecera), 1);
            // the note's own line, beside the invoice it returns
            QCOMPARE(contar(QStringLiteral("ventas"), notaCredito ? QStringLiteral("id_tpv = 4") : QStringLiteral("1 = 1")),
                     recibo ? 0 : 1);
            QCOMPARE(contar(QStringLiteral("pagos")), notaCredito || porCobrar ? 0 : 1);
            QCOMPARE(contar(QStringLiteral("temp_venta")), 0);
            // the goods leave with a sale and come back with a credit note; a receipt moves none
            QCOMPARE(ConsultarAux(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = 'HARINA'"))
                         .numero(QStringLiteral("cantidad")),
                     notaCredito  ? 53.0
                         : recibo ? 50.0
                                  : 47.0);
            QCOMPARE(impresos(), 1);
            // a quotation stored on credit stays on screen until the next one starts; the shop window
            // starts the next sale
            QCOMPARE((cotizacion ? q->DataGrid1 : cajero(w).tablaLineas())->model()->rowCount(), porCobrar && cotizacion ? 1 : 0);
            if (porCobrar && !cotizacion)
                QVERIFY(cajero(w).marcoPorCobrar()->isHidden());
            // FACTURAR waits for the next sale; the credit invoice's ACEPTAR is on again behind its
            // closed frame, for the next one
            QCOMPARE(boton->isEnabled(), porCobrar);
        };
        const auto intacta = [&] {
            QCOMPARE(impresos(), 0);
            QCOMPARE((cotizacion ? q->DataGrid1 : cajero(w).tablaLineas())->model()->rowCount(), 1);
            QVERIFY((cotizacion      ? static_cast<QWidget *>(q->Frame_porcobrar)
                         : porCobrar ? static_cast<QWidget *>(cajero(w).marcoPorCobrar())
                                     : cajero(w).panelCobro())
                        ->isVisible());
            QVERIFY(boton->isEnabled());
        };

        using F = soporte::EnlaceConFallas::Falla;
        // a COMMIT held back arrives within one statement's wait at this plazo_red (a second, its look the other)
        enlace.armar(marca, F(falla), F(falla) == F::Retener ? 700 : 1500);
        pulsar();
        QVERIFY(enlace.disparada());
        if (desenlace == u"guardado") {
            for (const dialogos::Llamada &l : m_guion->llamadas())
                QVERIFY2(l.icono != dialogos::Icono::Error && l.icono != dialogos::Icono::Advertencia, qPrintable(l.texto));
            completada();
            return;
        }
        if (todoCallado) {
            // the document is stored: whatever the silence costs its printing, the cashier is told the truth
            // and the window has moved on
            for (const dialogos::Llamada &l : m_guion->llamadas()) {
                QVERIFY2(!l.texto.contains(QStringLiteral("No se cambió nada"))
                             && !l.texto.contains(QStringLiteral("no se completó")) && l.texto != clave_documento::kIncierto,
                         qPrintable(m_guion->textos().join(u'|')));
            }
            enlace.volver();
            // the checks read straight from the server
            devolverPuerto.dismiss();
            qputenv("TARVQUEN_PUERTO", puertoServidor);
            AbrirConexion2();
            QCOMPARE(contar(cabecera), 1);
            QCOMPARE(contar(QStringLiteral("temp_venta")), 0);
            QCOMPARE((cotizacion ? q->DataGrid1 : cajero(w).tablaLineas())->model()->rowCount(), porCobrar && cotizacion ? 1 : 0);
            QCOMPARE(boton->isEnabled(), porCobrar);
            return;
        }
        if (desenlace == u"no guardado") {
            QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
            QVERIFY2(m_guion->ultima().texto.contains(QStringLiteral("no se completó")), qPrintable(m_guion->ultima().texto));
            QCOMPARE(contar(cabecera), 0);
            QCOMPARE(contar(QStringLiteral("temp_venta")), 1);
        } else {
            QCOMPARE(m_guion->ultima().texto, clave_documento::kIncierto);
            QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Advertencia);
            // still unknown while the server is away: asked again, told again, nothing else done
            m_guion->limpiar();
            pulsar();
            QCOMPARE(m_guion->ultima().texto, clave_documento::kIncierto);
            QCOMPARE(contar(cabecera), falla == int(F::Aislar) ? 0 : 1); // whether the server had kept it
        }
        enlace.volver();
        intacta();
        m_guion->limpiar();
        pulsar();
        for (const dialogos::Llamada &l : m_guion->llamadas())
            QVERIFY2(l.icono != dialogos::Icono::Error && l.icono != dialogos::Icono::Advertencia, qPrintable(l.texto));
        completada();
        if (falla != int(F::Aislar))
            return;
        // the document found not stored is done with: a later press with the server away tells of its
        // own sale, never again of that one
        cobrar(w, QStringLiteral("HARINA"), QStringLiteral("1"), QStringLiteral("20"));
        enlace.caer();
        m_guion->limpiar();
        pulsar();
        QVERIFY(!m_guion->vio(clave_documento::kIncierto));
        enlace.volver();
    }

    // The killed connection took the sale locks of every window with it: the windows share it. Each
    // window takes its own back before its next write, so another terminal cannot open onto its sale;
    // a window whose sale another terminal took meanwhile stores and deletes nothing more and says why,
    // even once the other lets it go, while the other window goes on selling.
    void reservaTrasReconexion_data()
    {
        QTest::addColumn<bool>("otroLaToma");
        QTest::newRow("nadie la toma") << false;
        QTest::newRow("otro terminal la toma") << true;
    }
    void reservaTrasReconexion()
    {
        QFETCH(bool, otroLaToma);
        Form_venta *w = abrirVentana();
        Form_venta *segunda = Form_venta::abrirNueva(w);
        const auto usar = [](Form_venta *v) {
            QApplication::setActiveWindow(v);
            return v;
        };
        cajero(usar(w)).agregar(QStringLiteral("QUESO"), QStringLiteral("1"));
        // another terminal of the same user is another server session: the second connection
        const QString nombre = QStringLiteral("CONCAT(DATABASE(), '.venta.', ?, '.', ?)");
        const auto clave = [](Form_venta *v) { return QVariantList{v->venta().idUsuario, v->venta().sesion}; };
        const auto tomarDesdeOtro = [&](Form_venta *v) {
            return ConsultarAux(QStringLiteral("SELECT GET_LOCK(%1, 0) AS ok").arg(nombre), clave(v)).entero(QStringLiteral("ok"))
                == 1;
        };
        const auto duena = [&](Form_venta *v) {
            return ConsultarAux(QStringLiteral("SELECT IS_USED_LOCK(%1) AS id").arg(nombre), clave(v))
                .entero(QStringLiteral("id"));
        };
        const auto lineasDe = [](Form_venta *v) {
            return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM temp_venta WHERE sesion = ?"), {cajero(v).sesion()})
                .entero(QStringLiteral("n"));
        };
        auto soltarlas = qScopeGuard([&] {
            for (Form_venta *v : {w, segunda})
                ConsultarAux(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(nombre), clave(v));
        });

        matar(conexiones::cnLocal);
        if (otroLaToma)
            QVERIFY(tomarDesdeOtro(w));
        m_guion->limpiar();
        cajero(usar(w)).agregar(QStringLiteral("HARINA"), QStringLiteral("1"));

        if (otroLaToma) {
            QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
            QVERIFY2(m_guion->ultima().texto.contains(sesion_venta::Reserva::kPerdida), qPrintable(m_guion->ultima().texto));
            QCOMPARE(lineasDe(w), 1);
            QVERIFY(!cajero(w).codigo()->isEnabled());
            // lost for good: the other may have sold on it; a new sale here would delete its lines
            ConsultarAux(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(nombre), clave(w));
            m_guion->limpiar();
            cajero(w).nuevo();
            QVERIFY2(m_guion->ultima().texto.contains(sesion_venta::Reserva::kPerdida), qPrintable(m_guion->ultima().texto));
            QCOMPARE(lineasDe(w), 1);
        } else {
            for (const dialogos::Llamada &l : m_guion->llamadas())
                QVERIFY2(l.icono != dialogos::Icono::Error, qPrintable(l.texto));
            QCOMPARE(lineasDe(w), 2);
            QVERIFY(!tomarDesdeOtro(w));
        }

        // the other window sharing the connection is not held back: it takes its own sale back and sells
        m_guion->limpiar();
        cajero(usar(segunda)).agregar(QStringLiteral("HARINA"), QStringLiteral("2"));
        for (const dialogos::Llamada &l : m_guion->llamadas())
            QVERIFY2(l.icono != dialogos::Icono::Error, qPrintable(l.texto));
        QCOMPARE(lineasDe(segunda), 1);
        QCOMPARE(duena(segunda), Consultar(QStringLiteral("SELECT CONNECTION_ID() AS id")).entero(QStringLiteral("id")));
        QVERIFY(!tomarDesdeOtro(segunda));
    }

    // The program quits cleanly after a day's work with a sale still open: the connections and their
    // statements go while the driver still has them, whatever order Qt tears itself down in.
    void salidaTrasUnDia()
    {
        QProcess programa;
        programa.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--terminal")});
        QVERIFY(programa.waitForFinished(120000));
        const QString errores = QString::fromLocal8Bit(programa.readAllStandardError()).right(2000);
        QVERIFY2(programa.exitStatus() == QProcess::NormalExit && programa.exitCode() == 0,
                 qPrintable(QStringLiteral("salida %1: %2").arg(programa.exitCode()).arg(errores)));
        QCOMPARE(cuenta(QStringLiteral("facturas")), 2);
    }
};

TQ_TEST_MAIN_TERMINAL(PruebaVentaReconexion, dia)
#include "test_venta_reconexion.moc"
