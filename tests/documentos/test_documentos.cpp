#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "app/registro_ventanas.h"
#include "core/ventanas.h"
#include "documentos/cierre_venta.h"
#include "documentos/contadores.h"
#include "documentos/existencias.h"
#include "documentos/libro_ventas.h"
#include "documentos/transacciones.h"
#include "documentos/completar.h"
#include "documentos/nota_entrega.h"
#include "documentos/pagos.h"
#include "documentos/totales.h"
#include "documentos/venta_abierta.h"
#include "documentos/factura_por_cobrar.h"
#include "sales/lineas_venta.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/retencion.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>

// The document layer against the real server: numbers, the sales book and stock taken by two
// terminals at once, and the money rules as a stored document applies them.
namespace {
const QDate kFecha(2024, 3, 10);
const QString kCarrera = QStringLiteral("carrera");

// A work row of a shop window's open sale, for the steps that read their lines from there.
void lineaDeTrabajo(const QString &con, const QString &usuario, int sesion, const QString &codigo, double cantidad, double precio)
{
    conexiones::ejecutar(con,
                         "INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                         "sesion) VALUES ('', ?, ?, ?, 1, ?, ?, ?)",
                         {codigo, cantidad, usuario, precio, cantidad * precio, sesion}, false);
}

// A line of the product at that price, as a sale holds it.
LineaVenta linea(const QString &con, const QString &codigo, double cantidad, double precio)
{
    const Recordset p = conexiones::ejecutar(con,
                                             "SELECT exento, id_tipoproducto, descripcion, nombre_producto, garantia "
                                             "FROM productos WHERE cod_producto = ?",
                                             {codigo}, false);
    LineaVenta l;
    l.codigo = codigo;
    l.exento = p.texto("exento");
    l.tipo = int(p.entero("id_tipoproducto"));
    l.descripcion = p.texto("descripcion");
    l.producto = p.texto("nombre_producto");
    l.garantia = p.texto("garantia");
    l.cantidad = cantidad;
    l.precio = precio;
    return l;
}

completar::DatosCompletar datos(const QString &usuario, int tipoDocumento, int modoImpresion = 0)
{
    completar::DatosCompletar d;
    d.idUsuario = usuario;
    d.tipoDocumentoUsuario = tipoDocumento;
    d.puedeCobrar = 1;
    d.modoImpresion = modoImpresion;
    d.turno = 1;
    d.fecha = kFecha;
    d.fechaNotaCredito = kFecha;
    d.letraCedula = "V";
    d.numeroCedula = "1";
    d.nombre = "ANA";
    return d;
}

// One document of a racing terminal, in its own transaction, pressed again on a lock conflict as the
// completion does.
void documento(const std::function<void()> &escribir)
{
    transacciones::ConReintentos([&] {
        escribir();
        return 0;
    });
}

// What a racing terminal does, by name: `n` documents of its own on a connection of its own.
int correr(const QStringList &a)
{
    const QString &modo = a.at(0);
    const QString usuario = a.at(1);
    const int n = a.at(2).toInt();
    const QString con = kCarrera;
    if (modo == u"factura" || modo == u"compartida") {
        // the per-printer counter of one user shared by two terminals, or the one counter of every user
        for (int i = 0; i < n; ++i)
            documento([&] {
                Transaccion t(con);
                const int numero = contadores::TomarFactura(usuario, modo == u"factura", con);
                conexiones::ejecutar(con, "INSERT INTO facturas (nu_factura, id_usuario, fecha) VALUES (?, ?, ?)",
                                     {numero, usuario, kFecha}, false);
                t.confirmar();
            });
    } else if (modo == u"primera") {
        // the first invoice of n new users, one after another, numbered from 1000 + the second argument
        const int desde = 1000 + usuario.toInt();
        for (int i = 0; i < n; ++i)
            documento([&] {
                const QString nuevo = QString::number(desde + i);
                Transaccion t(con);
                const int numero = contadores::TomarFactura(nuevo, true, con);
                conexiones::ejecutar(con, "INSERT INTO facturas (nu_factura, id_usuario, fecha) VALUES (?, ?, ?)",
                                     {numero, nuevo, kFecha}, false);
                t.confirmar();
            });
    } else if (modo == u"libro") {
        // sales-book rows of one month from two writers that share no other lock, each transaction having
        // read the book before (its view of it older than the other's last row)
        for (int i = 0; i < n; ++i)
            documento([&] {
                Transaccion t(con);
                conexiones::ejecutar(con, "SELECT COUNT(*) AS n FROM libro_ventas", {}, false);
                libro_ventas::Anotar({usuario, kFecha, QString::number(i), QString::number(i), 10, 10, 16, 1.6}, con);
                t.confirmar();
            });
    } else if (modo == u"stock") {
        // single units of one product, through the whole completion, as invoices or as orders
        // each terminal its own customer, so no customer lock queues the two documents
        const int tipo = a.at(3).toInt();
        completar::DatosCompletar d = datos(usuario, tipo);
        d.numeroCedula = usuario;
        for (int i = 0; i < n; ++i)
            if (!completar::Completar(d, {}, {linea(con, "P1", 1, 10)}, {}, {}, con))
                return 4;
    } else if (modo == u"clientes") {
        // every document names a customer not stored yet, the same sequence on both terminals
        const int tipo = a.at(3).toInt();
        for (int i = 0; i < n; ++i) {
            completar::DatosCompletar d = datos(usuario, tipo);
            d.numeroCedula = QString::number(500 + i);
            if (!completar::Completar(d, {}, {linea(con, "P1", 1, 10)}, {}, {}, con))
                return 4;
        }
    } else if (modo == u"nota") {
        // the same recalled delivery note invoiced from two terminals
        // the sale's work row goes with the document: the loser's stays
        lineaDeTrabajo(con, usuario, 1, "P1", 1, 10);
        completar::DatosCompletar d = datos(usuario, 1);
        d.neCargada = true;
        d.nuNECargada = a.at(3).toInt();
        completar::Completar(
            d, {}, {linea(con, "P1", 1, 10)}, {},
            [&usuario](const QString &c) {
                conexiones::ejecutar(c, "DELETE FROM temp_venta WHERE id_usuario = ? AND sesion = 1", {usuario}, false);
            },
            con);
    } else if (modo == u"porcobrar") {
        // credit invoices of one line each, "ACEPTAR" after "ACEPTAR"
        const int sesion = a.at(3).toInt();
        for (int i = 0; i < n; ++i) {
            lineaDeTrabajo(con, usuario, sesion, "P1", 1, 10);
            factura_por_cobrar::Datos d;
            d.idUsuario = usuario;
            d.lineas = {usuario, sesion};
            d.fecha = kFecha;
            d.letra = "V";
            d.numeroCedula = "1";
            if (factura_por_cobrar::Guardar(d, con).resultado != factura_por_cobrar::Resultado::Guardada)
                return 4;
        }
    } else {
        return 6;
    }
    return 0;
}

int terminal(const QStringList &argumentos)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), kCarrera);
        db.setDatabaseName(conexiones::cadenaLocal());
        if (!db.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
            return 2;
        }
    }
    struct Cierre {
        ~Cierre() { conexiones::cerrar(kCarrera); }
    } cierre;
    GuionDialogos guion;
    std::printf("listo\n");
    std::fflush(stdout);
    char salida[8];
    if (!std::fgets(salida, sizeof salida, stdin))
        return 3;
    try {
        const int r = correr(argumentos);
        for (const auto &l : guion.llamadas())
            std::fprintf(stderr, "%s\n", qPrintable(l.texto));
        return r;
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 5;
    }
}

qint64 entero(const QString &sql, const QVariantList &valores = {}) { return Consultar(sql, valores).entero("n"); }
// what the server's lists of sessions and transactions show of every account
qint64 enteroDelServidor(const QString &sql) { return soporte::comoPropietario(sql).entero("n"); }

// The next number of a counter, by name, for `usuario` where the counter is the invoices'.
int tomarContador(const QString &contador, const QString &usuario, const QString &con)
{
    if (contador == u"factura" || contador == u"usuario")
        return contadores::TomarFactura(usuario, contador == u"usuario", con);
    if (contador == u"nota")
        return contadores::TomarEntrega(con);
    if (contador == u"recibo")
        return contadores::TomarRecibo(con);
    if (contador == u"procedimiento")
        return contadores::Tomar(contadores::Serie::Procedimiento, con);
    if (contador == u"porcobrar")
        return contadores::Tomar(contadores::Serie::FacturaPorCobrar, con);
    return contadores::Tomar(contadores::Serie::Cotizacion, con);
}

// A terminal on a connection of its own that takes a counter's number as the completion does (pressed
// again on a lock conflict), and holds it uncommitted until `confirmar`.
struct Terminal {
    std::thread hilo;
    std::atomic<bool> abierta{false};
    std::atomic<bool> tomado{false};
    std::atomic<bool> termino{false};
    int numero = 0;
    QString falla;
};

void tomarEnTerminal(Terminal &t, const QString &nombre, const QString &contador, const QString &usuario, const QString &alAbrir,
                     const std::atomic<bool> &confirmar)
{
    t.hilo = std::thread([&t, nombre, contador, usuario, alAbrir, &confirmar] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombre);
            db.setDatabaseName(conexiones::cadenaLocal());
            if (!db.open())
                t.falla = db.lastError().text();
        }
        t.abierta = true;
        if (t.falla.isEmpty()) {
            try {
                if (!alAbrir.isEmpty())
                    EjecutarEn(nombre, alAbrir);
                t.numero = transacciones::ConReintentos([&] {
                    Transaccion tr(nombre);
                    const int n = tomarContador(contador, usuario, nombre);
                    t.tomado = true;
                    while (!confirmar)
                        QThread::msleep(10);
                    tr.confirmar();
                    return n;
                });
            } catch (const ErrorBD &e) {
                t.falla = e.mensaje();
            }
        }
        conexiones::cerrar(nombre);
        t.termino = true;
    });
}

// Waits up to 20 seconds for `hecho`, asking every 150 ms.
bool esperar(const std::function<bool()> &hecho)
{
    QElapsedTimer espera;
    espera.start();
    while (!hecho()) {
        if (espera.elapsed() > 20000)
            return false;
        QThread::msleep(150);
    }
    return true;
}

// A shop window's store that counts how often a document takes the sale from it.
class TiendaContada : public lineas_venta::AlmacenTienda
{
public:
    explicit TiendaContada(int *tomas)
        : AlmacenTienda(
            [] {
                return lineas_venta::Venta{QStringLiteral("14"), 0};
            },
            [] { return false; }),
          m_tomas(tomas)
    {}
    Cuenta tomar(int numero, const QString &con) const override
    {
        ++*m_tomas;
        return AlmacenTienda::tomar(numero, con);
    }

private:
    int *m_tomas;
};
} // namespace

class PruebaDocumentos : public QObject
{
    Q_OBJECT

    QStringList m_salidas; // what each terminal of the last race said

    // Two terminals started together, both connected before either begins.
    void carrera(const QStringList &a, const QStringList &b)
    {
        QList<QProcess *> terminales;
        m_salidas.clear();
        for (const QStringList &args : {a, b}) {
            auto *p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--carrera")} + args);
            QVERIFY(p->waitForStarted());
            terminales << p;
        }
        for (QProcess *p : terminales) {
            while (!p->canReadLine())
                QVERIFY(p->waitForReadyRead(60000));
            QCOMPARE(p->readLine().trimmed(), QByteArray("listo"));
        }
        for (QProcess *p : terminales) {
            p->write("\n");
            QVERIFY(p->waitForBytesWritten());
        }
        for (QProcess *p : terminales) {
            QVERIFY(p->waitForFinished(300000));
            const QString salida = QString::fromLocal8Bit(p->readAllStandardError()).trimmed();
            m_salidas << salida;
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     qPrintable(QStringLiteral("salida %1: %2").arg(p->exitCode()).arg(salida)));
        }
        qDeleteAll(terminales);
    }

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    void init()
    {
        soporte::vaciar({"productos", "productos_compuestos", "temp_venta", "temp_pagos", "ventas", "ventas_productos",
                         "facturas", "pedidos", "pagos", "depositos", "libro_ventas", "notasentrega", "pagos_abonos",
                         "nu_entrega"});
        Ejecutar("DELETE FROM nu_factura WHERE id_numero > 1");
        Ejecutar("UPDATE nu_factura SET numero = 0");
        Ejecutar("UPDATE configuracion SET valor_divisa = 40, por_iva = 16, agregarnota = 0, variasimpresoras = 0, igtf = 0, "
                 "cobrarfacturas = 0, cobrarpedidos = 0");
        Ejecutar(
            "INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, cantidad, "
            "id_tipoproducto, cod_tipounidad, garantia, foto) VALUES ('P1', 'HARINA', 'HARINA', 'NO', 10, 1000, 1, 0, '', '')");
    }

    // Each counter takes its number in one round trip, with or without its row: a document that rolls
    // back gives the number back, and the next one carries the following number. One shared invoice
    // counter goes on above the rows left from a time with one printer per user, and brings them along.
    void contadorEnUnaIda_data()
    {
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("primero");
        QTest::newRow("factura compartida") << "factura"
                                            << "INSERT INTO nu_factura (numero, id_usuario) VALUES (5, 13), (9, 14)" << 10;
        QTest::newRow("factura compartida sin fila") << "factura"
                                                     << "" << 1;
        QTest::newRow("factura por usuario") << "usuario"
                                             << "INSERT INTO nu_factura (numero, id_usuario) VALUES (5, 13), (9, 14)" << 10;
        QTest::newRow("factura por usuario sin fila") << "usuario"
                                                      << "INSERT INTO nu_factura (numero, id_usuario) VALUES (5, 13)" << 1;
        QTest::newRow("nota") << "nota"
                              << "INSERT INTO nu_entrega (numero) VALUES (41)" << 42;
        QTest::newRow("nota sin fila") << "nota"
                                       << "" << 1;
        QTest::newRow("recibo") << "recibo"
                                << "INSERT INTO nu_recibo (numero) VALUES (7)" << 7;
        QTest::newRow("recibo sin fila") << "recibo"
                                         << "" << 1;
        QTest::newRow("cotización") << "cotizacion"
                                    << "INSERT INTO nu_cotizacion (numero) VALUES (3)" << 4;
        QTest::newRow("cotización sin fila") << "cotizacion"
                                             << "" << 1;
    }
    void contadorEnUnaIda()
    {
        QFETCH(QString, contador);
        QFETCH(QString, antes);
        QFETCH(int, primero);
        soporte::vaciar({"nu_factura", "nu_entrega", "nu_recibo", "nu_cotizacion"});
        if (!antes.isEmpty())
            Ejecutar(antes);
        const auto tomar = [&] { return tomarContador(contador, "14", QString::fromLatin1(conexiones::cnLocal)); };
        {
            Transaccion deshecha;
            QCOMPARE(tomar(), primero);
        }
        for (int n : {primero, primero + 1}) {
            Transaccion t;
            const quint64 idas = conexiones::idasYVueltas();
            QCOMPARE(tomar(), n);
            QCOMPARE(conexiones::idasYVueltas() - idas, quint64(1));
            t.confirmar();
        }
        if (contador == u"factura")
            QCOMPARE(entero("SELECT COUNT(*) AS n FROM nu_factura WHERE numero <> ?", {primero + 1}), 0);
        if (contador == u"usuario")
            QCOMPARE(entero("SELECT COUNT(*) AS n FROM nu_factura WHERE id_usuario = 14"), 1);
    }

    // Two terminals of one user with a printer each raise the same counter row 200 times each: every
    // number once, none skipped.
    void contadorPorImpresoraEnCarrera()
    {
        constexpr int n = 200;
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (0, 14)");
        carrera({"factura", "14", QString::number(n)}, {"factura", "14", QString::number(n)});
        QCOMPARE(entero("SELECT COUNT(DISTINCT nu_factura) AS n FROM facturas"), 2 * n);
        QCOMPARE(entero("SELECT MAX(nu_factura) AS n FROM facturas"), 2 * n);
        QCOMPARE(entero("SELECT numero AS n FROM nu_factura WHERE id_usuario = 14"), 2 * n);
    }

    // FACTURAR, NE and Recibo take the sale from its store once: the lines and payments read for the
    // checks and questions are the ones stored, not read again for the write.
    void cierreTomaLaVentaUnaVez_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("factura") << "factura"
                                 << "facturas";
        QTest::newRow("nota de entrega") << "nota"
                                         << "notasentrega";
        QTest::newRow("recibo") << "recibo"
                                << "pagos";
    }
    void cierreTomaLaVentaUnaVez()
    {
        QFETCH(QString, documento);
        QFETCH(QString, tabla);
        lineaDeTrabajo(conexiones::cnLocal, "14", 0, "P1", 2, 10);
        Ejecutar("INSERT INTO temp_pagos (nu_factura, monto, cedula, id_usuario, id_modopago, nu_referencia, id_banco, correo, "
                 "envia, sesion) VALUES (1, 23.2, 'V-1', '14', 2, '0', 0, '', '', 0)");
        int tomas = 0;
        ControladorVenta venta(std::make_unique<TiendaContada>(&tomas));
        CierreVenta cierre(venta);
        GuionDialogos guion;
        const CierreVenta::Ventana ventana{nullptr, datos("14", 1), {}};
        const bool guardado = documento == u"factura" ? cierre.facturar(ventana, [](const completar::DocumentoCompletado &) {})
                                                      : cierre.notaEntrega(ventana, {documento == u"recibo", false, {}});
        QVERIFY2(guardado, qPrintable(guion.llamadas().isEmpty() ? QString() : guion.llamadas().last().texto));
        QCOMPARE(tomas, 1);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(tabla)), 1);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_venta"), 0);
    }

    // Two users' terminals share the one invoice counter, whose table still holds a row per user, 200
    // invoices each: every number once, none skipped, and every row at the last.
    void contadorCompartidoEnCarrera()
    {
        constexpr int n = 200;
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (0, 14), (0, 15)");
        carrera({"compartida", "14", QString::number(n)}, {"compartida", "15", QString::number(n)});
        QCOMPARE(entero("SELECT COUNT(DISTINCT nu_factura) AS n FROM facturas"), 2 * n);
        QCOMPARE(entero("SELECT MAX(nu_factura) AS n FROM facturas"), 2 * n);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM nu_factura WHERE numero <> ?", {2 * n}), 0);
    }

    // The first invoice of a new user on two terminals at once, for 40 new users: 1 and 2 each time,
    // and one counter row per user.
    void primeraFacturaDeUsuarioNuevo()
    {
        constexpr int n = 40;
        carrera({"primera", "0", QString::number(n)}, {"primera", "0", QString::number(n)});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM facturas"), 2 * n);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM (SELECT id_usuario FROM facturas GROUP BY id_usuario "
                        "HAVING MIN(nu_factura) = 1 AND MAX(nu_factura) = 2) u"),
                 n);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM nu_factura WHERE id_usuario >= 1000"), n);
    }

    // A counter's first number on two terminals at once: the second asks while the first holds the
    // counter's new row uncommitted ("retiene"), or while the first has found no row and not yet
    // created it ("pausa": a trigger stops its insert on a named lock the test holds). Either the second
    // waits and takes the number after the first's, or one of them dies of a deadlock and is pressed
    // again as the completion does: 1 and 2, and one counter row. The second session is at READ
    // COMMITTED where it was set to it after opening ("sesion"), or both sessions open while that is
    // the server's default ("servidor", as a shared server's owner may set it).
    void primerNumeroEnDosConexiones_data()
    {
        QTest::addColumn<QString>("contador");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("momento");
        QTest::addColumn<QString>("nivel");
        QTest::newRow("factura del usuario retenida") << "usuario"
                                                      << "nu_factura"
                                                      << "retiene"
                                                      << "";
        QTest::newRow("factura del usuario retenida, sesión") << "usuario"
                                                              << "nu_factura"
                                                              << "retiene"
                                                              << "sesion";
        const std::pair<const char *, const char *> contadores[]{{"usuario", "nu_factura"},
                                                                 {"factura", "nu_factura"},
                                                                 {"nota", "nu_entrega"},
                                                                 {"recibo", "nu_recibo"},
                                                                 {"cotizacion", "nu_cotizacion"},
                                                                 {"procedimiento", "nu_procedimiento"},
                                                                 {"porcobrar", "nu_facturaporcobrar"}};
        for (const auto &[contador, tabla] : contadores)
            QTest::addRow("%s en pausa, servidor", contador) << contador << tabla << "pausa"
                                                             << "servidor";
    }
    void primerNumeroEnDosConexiones()
    {
        QFETCH(QString, contador);
        QFETCH(QString, tabla);
        QFETCH(QString, momento);
        QFETCH(QString, nivel);
        // the per-user counter finds another user's row; the others find none
        soporte::vaciar({"nu_factura", "nu_entrega", "nu_recibo", "nu_cotizacion", "nu_procedimiento", "nu_facturaporcobrar"});
        if (contador == u"usuario")
            Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (5, 13)");
        const QString usuario = QStringLiteral("2000");
        const bool pausa = momento == u"pausa";
        if (pausa) {
            soporte::comoPropietario(
                QStringLiteral("CREATE TRIGGER tq_pausa BEFORE INSERT ON %1 FOR EACH ROW DO IF(@tq_pausa, "
                               "GET_LOCK(CONCAT(DATABASE(), '.pausa'), 30) + RELEASE_LOCK(CONCAT(DATABASE(), '.pausa')), 0)")
                    .arg(tabla));
            QCOMPARE(entero("SELECT GET_LOCK(CONCAT(DATABASE(), '.pausa'), 5) AS n"), 1);
        }
        const auto soltarPausa = [] { Ejecutar("DO RELEASE_LOCK(CONCAT(DATABASE(), '.pausa'))"); };
        const auto sinPausa = qScopeGuard([&] {
            soltarPausa();
            soporte::comoPropietario("DROP TRIGGER IF EXISTS tq_pausa");
        });
        const QString nivelGlobal = Consultar("SELECT @@GLOBAL.tx_isolation AS n").texto("n");
        const auto restaurarNivel = [&] { soporte::comoPropietario("SET GLOBAL tx_isolation = ?", {nivelGlobal}); };
        const auto restaurar = qScopeGuard(restaurarNivel);
        if (nivel == u"servidor")
            soporte::comoPropietario("SET GLOBAL tx_isolation = 'READ-COMMITTED'");

        std::atomic<bool> soltar{pausa};
        const std::atomic<bool> siempre{true};
        Terminal primera;
        Terminal segunda;
        // a failed check returns first: the terminals are let go, then joined
        const auto unir = qScopeGuard([&] {
            soltar = true;
            soltarPausa();
            for (Terminal *t : {&primera, &segunda})
                if (t->hilo.joinable())
                    t->hilo.join();
        });
        tomarEnTerminal(primera, "primera_terminal", contador, usuario, pausa ? "SET @tq_pausa = 1" : "", soltar);
        QVERIFY(esperar([&] {
            return primera.termino
                || (pausa
                        ? enteroDelServidor("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE STATE = 'User lock' "
                                            "AND DB = DATABASE()")
                            > 0
                        : bool(primera.tomado));
        }));
        tomarEnTerminal(segunda, "segunda_terminal", contador, usuario,
                        nivel == u"sesion" ? "SET SESSION tx_isolation = 'READ-COMMITTED'" : "", siempre);
        QVERIFY(esperar([&] { return bool(segunda.abierta); }));
        restaurarNivel();
        // the second waits for a lock of the first's, or has ended (the server refreshes its list of
        // transactions only when nobody read it in the last tenth of a second)
        QVERIFY(esperar([&] {
            return segunda.termino
                || enteroDelServidor(
                       "SELECT COUNT(*) AS n FROM information_schema.INNODB_TRX WHERE trx_state = 'LOCK WAIT' AND "
                       "trx_mysql_thread_id IN (SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE())")
                > 0;
        }));
        if (pausa)
            soltarPausa();
        soltar = true;
        primera.hilo.join();
        segunda.hilo.join();
        QVERIFY2(primera.falla.isEmpty(), qPrintable(primera.falla));
        QVERIFY2(segunda.falla.isEmpty(), qPrintable(segunda.falla));
        const QList<int> numeros{std::min(primera.numero, segunda.numero), std::max(primera.numero, segunda.numero)};
        QCOMPARE(numeros, QList<int>({1, 2}));
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM %1 %2")
                            .arg(tabla, contador == u"usuario" ? QStringLiteral("WHERE id_usuario = 2000") : QString())),
                 1);
    }

    // Right after the invoices are reset (no counter row at all, one printer per user) new users issue
    // their first invoices on two terminals at once: the server may answer the counter's insert with
    // "Failed to read auto-increment value" when it resolves the lock conflict, and that attempt is
    // pressed again as a deadlock is. Every user gets invoice 1 and one counter row.
    void primerasFacturasTrasReinicio()
    {
        constexpr int n = 200;
        Ejecutar("DELETE FROM nu_factura");
        carrera({"primera", "0", QString::number(n)}, {"primera", "1000", QString::number(n)});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM facturas WHERE nu_factura = 1"), 2 * n);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM nu_factura"), 2 * n);
        QCOMPARE(entero("SELECT COUNT(DISTINCT id_usuario) AS n FROM nu_factura"), 2 * n);
    }

    // Two writers of the sales book in the same month, 200 rows each: 400 operation numbers, 1 to 400.
    void libroDeVentasEnCarrera()
    {
        constexpr int n = 200;
        carrera({"libro", "V-1", QString::number(n)}, {"libro", "V-2", QString::number(n)});
        QCOMPARE(entero("SELECT COUNT(DISTINCT nu_operacion) AS n FROM libro_ventas"), 2 * n);
        QCOMPARE(entero("SELECT MAX(nu_operacion) AS n FROM libro_ventas"), 2 * n);
    }

    // An invoice terminal and an order terminal sell single units of the same product at once, 100
    // each, from 1,000 in stock: exactly 800 remain. The two documents share no number lock, so only
    // relative stock moves keep every withdrawal.
    void existenciaEnCarrera()
    {
        constexpr int n = 100;
        carrera({"stock", "14", QString::number(n), "1"}, {"stock", "15", QString::number(n), "0"});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM facturas"), n);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM pedidos"), n);
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad"), 800.0);
    }

    // Two invoice terminals sell single units of one product at once, 100 each: every invoice takes its
    // number at the end of its transaction, and the numbers run 1 to 200 with no gap and no repeat, each
    // invoice's line and its row of products sold carrying its own, whichever terminal wrote it first.
    void facturasEnCarrera()
    {
        constexpr int n = 100;
        carrera({"stock", "14", QString::number(n), "1"}, {"stock", "15", QString::number(n), "1"});
        QCOMPARE(entero("SELECT COUNT(DISTINCT nu_factura) AS n FROM facturas"), 2 * n);
        QCOMPARE(entero("SELECT MIN(nu_factura) * 1000 + MAX(nu_factura) AS n FROM facturas"), 1000 + 2 * n);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM ventas v JOIN facturas f ON f.clave = v.clave "
                        "WHERE v.nu_factura = f.nu_factura AND v.id_usuario = f.id_usuario"),
                 2 * n);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM ventas_productos p JOIN facturas f ON f.clave = p.clave "
                        "WHERE p.nu_factura = f.nu_factura"),
                 2 * n);
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad"), 800.0);
    }

    // An invoice terminal and an order terminal issue documents to the same new customers at once
    // (the table has no unique key on the id): each customer is stored once.
    void clienteNuevoEnCarrera()
    {
        constexpr int n = 40;
        soporte::vaciar({"clientes"});
        carrera({"clientes", "14", QString::number(n), "1"}, {"clientes", "15", QString::number(n), "0"});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM facturas"), n);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM clientes"), n);
        QCOMPARE(entero("SELECT COUNT(DISTINCT cedulapk) AS n FROM clientes"), n);
    }

    // Two terminals invoice one recalled delivery note at once: one invoice is stored and closes it;
    // the other terminal's sale rolls back whole and stays open, and its cashier is told.
    void notaRecuperadaEnCarrera()
    {
        soporte::vaciar({"notasentrega"});
        Ejecutar(
            "INSERT INTO notasentrega (fecha, cedula, id_usuario, id_cobrado, numero) VALUES ('2024-03-01', 'V-1', '14', 0, 5)");
        // the one HARINA it delivered
        Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, id_tpv, desci) "
                 "VALUES ('V-1', 'P1', 1, 14, 5, 10, '2024-03-01', 3, 1)");
        carrera({"nota", "14", "1", "5"}, {"nota", "15", "1", "5"});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM facturas"), 1);
        QCOMPARE(entero("SELECT id_cobrado AS n FROM notasentrega WHERE numero = 5"), 1);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_venta"), 1);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM pagos"), 0);
        QCOMPARE(m_salidas.filter("Este documento ya fue cerrado por otro usuario").size(), 1);
    }

    // Two terminals press "ACEPTAR" of the credit-invoice frame at once, 40 times each: every credit
    // invoice gets a number of its own, none skipped, and the counter holds the last.
    void facturasPorCobrarEnCarrera()
    {
        constexpr int n = 40;
        soporte::vaciar({"facturas_fpc", "nu_facturaporcobrar"});
        carrera({"porcobrar", "14", QString::number(n), "1"}, {"porcobrar", "15", QString::number(n), "2"});
        QCOMPARE(entero("SELECT COUNT(DISTINCT nu_fpc) AS n FROM facturas_fpc"), 2 * n);
        QCOMPARE(entero("SELECT MAX(nu_fpc) AS n FROM facturas_fpc"), 2 * n);
        QCOMPARE(entero("SELECT numero AS n FROM nu_facturaporcobrar"), 2 * n);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM ventas WHERE id_tpv = 2"), 2 * n);
    }

    // Stock moves by type, several lines of one product added together, and a credit note's way back.
    void movimientosPorTipo()
    {
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, cantidad, und_ind, id_tipoproducto, foto) VALUES "
                 "('P2', 'SERVICIO', 0, 0, 2, ''), ('P3', 'COMBO', 7, 0, 3, ''), ('P4', 'ARROZ', 40, 1000, 4, ''), "
                 "('P5', 'SALSA', 50, 0, 1, '')");
        Ejecutar(
            "INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('P3', 2, 'P1'), ('P3', 1, 'P5')");
        QVector<existencias::Movimiento> m;
        m += existencias::MovimientosDe(1, "P1", 3, 0, {});
        m += existencias::MovimientosDe(2, "P2", 1, 0, {});
        m += existencias::MovimientosDe(3, "P3", 2, 0, existencias::Componentes("P3"));
        m += existencias::MovimientosDe(4, "P4", 2, 24, {});
        {
            Transaccion t;
            existencias::Mover(m, existencias::Sentido::Salida);
            t.confirmar();
        }
        const auto stock = [](const char *codigo, const char *columna = "cantidad") {
            return Consultar(QStringLiteral("SELECT %1 AS v FROM productos WHERE cod_producto = ?").arg(columna), {codigo})
                .numero("v");
        };
        QCOMPARE(stock("P1"), 993.0); // 3 + 2 x 2 in the combo
        QCOMPARE(stock("P5"), 48.0);
        QCOMPARE(stock("P3"), 7.0);
        QCOMPARE(stock("P2"), 0.0);
        QCOMPARE(stock("P4"), 38.0);
        QCOMPARE(stock("P4", "und_ind"), 976.0);
        existencias::Mover(m, existencias::Sentido::Entrada);
        QCOMPARE(stock("P1"), 1000.0);
        QCOMPARE(stock("P4", "und_ind"), 1000.0);
        // a component typed "p1 " is the row of "P1": both quantities leave it
        existencias::Mover({{"p1 ", 2}, {"P1", 3}}, existencias::Sentido::Salida);
        QCOMPARE(stock("P1"), 995.0);
        // so is one typed without its accent: the server's collation makes it the same row
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, cantidad, und_ind, id_tipoproducto, foto) VALUES "
                 "('CAFÉ', 'CAFE', 100, 500, 4, '')");
        existencias::Mover({{"CAFÉ", 2, 10, true}, {"cafe", 3, 20, true}}, existencias::Sentido::Salida);
        QCOMPARE(stock("CAFÉ"), 95.0);
        QCOMPARE(stock("CAFÉ", "und_ind"), 470.0);
        existencias::Recibir({{"Cafe", 4, 1.5}, {"CAFÉ", 1, 1.5}}, existencias::Catalogo::Productos);
        QCOMPARE(stock("CAFÉ"), 100.0);
    }

    // "ß1" and "SS1" are two codes to the server (its collation takes ß for one s): every stock move
    // keeps them apart, as it joins "s1" and "S1". A sale, its deletion's give-back, a purchase and a
    // composite's recipe alike.
    void codigosComoLosComparaElServidor()
    {
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, cantidad, id_tipoproducto, foto) "
                 "VALUES ('ß1', 'A', 'A', 'NO', 100, 1, ''), ('SS1', 'B', 'B', 'NO', 100, 1, ''), "
                 "('Kß', 'K1', 'K1', 'NO', 0, 3, ''), ('KSS', 'K2', 'K2', 'NO', 0, 3, '')");
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('Kß', 1, 'ß1'), ('KSS', 10, "
                 "'SS1')");
        const auto stock = [](const QString &codigo) {
            return Consultar("SELECT cantidad FROM productos WHERE cod_producto = ? AND BINARY cod_producto = ?",
                             {codigo, codigo})
                .numero("cantidad");
        };
        existencias::Mover({{"ß1", 1}, {"SS1", 2}}, existencias::Sentido::Salida);
        QCOMPARE(stock("ß1"), 99.0);
        QCOMPARE(stock("SS1"), 98.0);
        existencias::Mover({{"ß1", 1}, {"ss1", 2}, {"SS1 ", 1}}, existencias::Sentido::Entrada);
        QCOMPARE(stock("ß1"), 100.0);
        QCOMPARE(stock("SS1"), 101.0);

        // a composite's components and a stored line's product found as the server finds them
        const QVector<existencias::Movimiento> devueltos =
            existencias::MovimientosDeLineas({{"kß", 1}, {"kss", 1}, {"ß1", 2}, {"SS1", 3}});
        QVector<existencias::Movimiento> esperados{{"ß1", 1}, {"SS1", 10}, {"ß1", 2}, {"SS1", 3}};
        QCOMPARE(devueltos.size(), esperados.size());
        for (int i = 0; i < devueltos.size(); ++i) {
            QCOMPARE(devueltos[i].codigo, esperados[i].codigo);
            QCOMPARE(devueltos[i].cantidad, esperados[i].cantidad);
        }

        existencias::Recibir({{"ß1", 4, 1}, {"SS1", 5, 2}}, existencias::Catalogo::Productos);
        QCOMPARE(stock("ß1"), 104.0);
        QCOMPARE(stock("SS1"), 106.0);
        existencias::Devolver({{"ß1", 4, 1}, {"SS1", 6, 2}}, existencias::Catalogo::Productos);
        QCOMPARE(stock("ß1"), 100.0);
        QCOMPARE(stock("SS1"), 100.0);

        // an invoice of ß1 x 1, SS1 x 2 and one of each composite
        GuionDialogos guion;
        const auto doc = completar::Completar(datos("14", 1), {},
                                              {linea(conexiones::cnLocal, "ß1", 1, 10), linea(conexiones::cnLocal, "SS1", 2, 10),
                                               linea(conexiones::cnLocal, "Kß", 1, 10), linea(conexiones::cnLocal, "KSS", 1, 10)},
                                              {}, {});
        QVERIFY(doc);
        QCOMPARE(stock("ß1"), 98.0);
        QCOMPARE(stock("SS1"), 88.0);
    }

    // The payments of a document against its total, in cents, as the checkout takes them and the
    // invoice or the delivery note stores them: the IVA is owed too, a floating sum a hair below the
    // total is the total, a cent short is short, and another number of the same session (another
    // table) keeps its own payments.
    void pagosContraElTotal_data()
    {
        QTest::addColumn<bool>("nota");
        QTest::addColumn<double>("exenta"); // an exempt line beside a taxed 100 at 16 %
        QTest::addColumn<double>("otroNumero"); // paid before for another number of the session
        QTest::addColumn<QStringList>("montos");
        QTest::addColumn<bool>("cubre");
        for (const bool nota : {false, true}) {
            const char *doc = nota ? "nota de entrega" : "factura";
            QTest::addRow("%s: el total", doc) << nota << 5.4 << 0.0 << QStringList{"121,40"} << true;
            QTest::addRow("%s: el subtotal sin IVA", doc) << nota << 5.4 << 0.0 << QStringList{"105,40"} << false;
            QTest::addRow("%s: suma un pelo bajo el total", doc) << nota << 5.4 << 0.0 << QStringList{"3,30", "118,10"} << true;
            QTest::addRow("%s: un céntimo corto", doc) << nota << 0.0 << 0.0 << QStringList{"10", "105,99"} << false;
            QTest::addRow("%s: otro número pagado en la sesión", doc)
                << nota << 5.4 << 50.0 << QStringList{"100", "21,40"} << true;
        }
    }
    void pagosContraElTotal()
    {
        QFETCH(bool, nota);
        QFETCH(double, exenta);
        QFETCH(double, otroNumero);
        QFETCH(QStringList, montos);
        QFETCH(bool, cubre);
        Ejecutar("UPDATE configuracion SET cobrarfacturas = 1");
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, cantidad, "
                 "id_tipoproducto, cod_tipounidad, garantia, foto) VALUES ('P2', 'AGUA', 'AGUA', 'SI', 0, 100, 1, 0, '', '')");
        QVector<LineaVenta> lineas{linea(conexiones::cnLocal, "P1", 1, 100)};
        if (exenta > 0)
            lineas << linea(conexiones::cnLocal, "P2", 1, exenta);
        const double total = totales::Calcular(dinero::Local(100), dinero::Local(exenta), 16, 40).total.valor();
        GuionDialogos guion;
        const auto cobro = [](int numero) { return pagos::VentaEnCobro{"14", 0, numero, false, true}; };
        const auto pagar = [&](int numero, const QString &monto, double debido) {
            pagos::Pago p;
            p.modo = "Efectivo";
            p.monto = monto;
            p.letraCedula = "V";
            p.numeroCedula = "1";
            return pagos::RegistrarPago(cobro(numero), p, debido, 40);
        };
        if (otroNumero > 0)
            pagar(2, QString::number(otroNumero), 200);
        pagos::ResultadoPago r;
        double tecleado = 0;
        for (const QString &m : montos) {
            r = pagar(1, m, total);
            tecleado += *pagos::LeerMontoTecleado(m);
        }
        QCOMPARE(r.cubre, cubre);
        const QVector<PagoVenta> hechos = pagos::PagosDelNumero(cobro(1));
        double guardado = 0;
        for (const PagoVenta &p : hechos)
            guardado += p.monto;
        QCOMPARE(Centimos(guardado), Centimos(tecleado));

        if (!nota) {
            const auto doc = completar::Completar(datos("14", 1), {}, lineas, hechos, {});
            QCOMPARE(bool(doc), cubre);
            QCOMPARE(entero("SELECT COUNT(*) AS n FROM facturas"), cubre ? 1 : 0);
        } else {
            const auto doc = nota_entrega::Completar(datos("14", 1), {}, lineas, hechos, true, {});
            QVERIFY(doc);
            // paid short it stays open, and its instalment says what it has received
            QCOMPARE(entero("SELECT id_cobrado AS n FROM notasentrega WHERE numero = ?", {doc->numero}), cubre ? 1 : 0);
            QCOMPARE(entero("SELECT COUNT(*) AS n FROM pagos_abonos WHERE nu_factura = ?", {doc->numero}), cubre ? 0 : 1);
        }
    }

    // Another terminal holds the sale's work row longer than the server lets the document wait for it:
    // the wait times out at the document's last step, the document is pressed again from the start, and
    // it is stored once, its number and its stock taken once.
    void esperaAgotadaSeRepiteEntera_data()
    {
        QTest::addColumn<bool>("nota");
        QTest::newRow("factura") << false;
        QTest::newRow("nota de entrega") << true;
    }
    void esperaAgotadaSeRepiteEntera()
    {
        QFETCH(bool, nota);
        lineaDeTrabajo(conexiones::cnLocal, "14", 1, "P1", 2, 10);
        const auto cerrar = [](const QString &con) {
            conexiones::ejecutar(con, "DELETE FROM temp_venta WHERE id_usuario = '14' AND sesion = 1", {}, false);
        };
        const qint64 yo = entero("SELECT CONNECTION_ID() AS n");
        Ejecutar("SET SESSION innodb_lock_wait_timeout = 1");
        auto restaurar = qScopeGuard([] { Ejecutar("SET SESSION innodb_lock_wait_timeout = DEFAULT"); });
        soporte::FilasRetenidas otra("SELECT id_tempventa FROM temp_venta WHERE id_usuario = ? FOR UPDATE", {"14"}, yo);
        QVERIFY(otra.retenidas());
        GuionDialogos guion;
        const QVector<LineaVenta> lineas{linea(conexiones::cnLocal, "P1", 2, 10)};
        std::optional<int> numero;
        if (nota) {
            if (const auto n = nota_entrega::Completar(datos("14", 1), {}, lineas, {}, true, cerrar))
                numero = n->numero;
        } else if (const auto f = completar::Completar(datos("14", 1), {}, lineas, {}, cerrar)) {
            numero = f->numero;
        }
        QCOMPARE(otra.esperas(), 2);
        QVERIFY2(numero, qPrintable(guion.llamadas().isEmpty() ? QString() : guion.ultima().texto));
        QCOMPARE(*numero, 1);
        QCOMPARE(entero(nota ? "SELECT COUNT(*) AS n FROM notasentrega" : "SELECT COUNT(*) AS n FROM facturas"), 1);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM ventas"), 1);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM ventas_productos"), 1);
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad"), 998.0);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_venta"), 0);
    }

    // Whether a line is taxed follows `exento` exactly "NO" in the grid's sums and the stored invoice.
    void gravadoEnDocumento_data()
    {
        QTest::addColumn<QString>("exento");
        QTest::addColumn<double>("iva");
        QTest::newRow("NO") << "NO" << 16.0;
        QTest::newRow("SI") << "SI" << 0.0;
        QTest::newRow("vacío") << "" << 0.0;
        QTest::newRow("no") << "no" << 0.0;
    }
    void gravadoEnDocumento()
    {
        QFETCH(QString, exento);
        QFETCH(double, iva);
        Ejecutar("UPDATE productos SET exento = ?, precio = 100 WHERE cod_producto = 'P1'", {exento});
        VentaAbierta venta;
        venta.fijarLineas({linea(conexiones::cnLocal, "P1", 1, 100)});
        QCOMPARE(venta.sumaGravada().valor(), iva > 0 ? 100.0 : 0.0);
        QCOMPARE(venta.sumaExenta().valor(), iva > 0 ? 0.0 : 100.0);
        GuionDialogos guion;
        const auto doc = completar::Completar(datos("14", 1, 2), {}, venta.lineas(), {}, {});
        QVERIFY(doc);
        Recordset f = Consultar("SELECT subtotal, iva, total FROM facturas");
        QCOMPARE(f.numero("subtotal"), 100.0);
        QCOMPARE(f.numero("iva"), iva);
        QCOMPARE(f.numero("total"), 100.0 + iva);
        Recordset l = Consultar("SELECT base_imponible, impuesto_iva FROM libro_ventas");
        QCOMPARE(l.numero("base_imponible"), iva > 0 ? 100.0 : 0.0);
        QCOMPARE(l.numero("impuesto_iva"), iva);
    }

    // A percentage of 16.5 is 16.5 on the stored invoice and the sales book: 2 x 10.30 taxed is 20.60,
    // IVA 3.399 -> 3.40, total 24.00.
    void porcentajeIvaExacto()
    {
        Ejecutar("UPDATE configuracion SET por_iva = 16.5");
        GuionDialogos guion;
        const auto doc = completar::Completar(datos("14", 1, 2), {}, {linea(conexiones::cnLocal, "P1", 2, 10.3)}, {}, {});
        QVERIFY(doc);
        QCOMPARE(doc->porcentajeIva, 16.5);
        Recordset f = Consultar("SELECT iva, total FROM facturas");
        QCOMPARE(f.numero("iva"), 3.4);
        QCOMPARE(f.numero("total"), 24.0);
        Recordset l = Consultar("SELECT alicuota, impuesto_iva FROM libro_ventas");
        QCOMPARE(l.numero("alicuota"), 16.5);
        QCOMPARE(l.numero("impuesto_iva"), 3.4);
    }

    // A lock conflict is pressed again; any other error and the last conflict reach the caller.
    void reintentos()
    {
        int intentos = 0;
        QCOMPARE(transacciones::ConReintentos([&] {
                     if (++intentos < 3)
                         throw ErrorBD("Deadlock found when trying to get lock; try restarting transaction", "1213");
                     return 7;
                 }),
                 7);
        QCOMPARE(intentos, 3);
        intentos = 0;
        QVERIFY_THROWS_EXCEPTION(ErrorBD, transacciones::ConReintentos([&]() -> int {
                                     ++intentos;
                                     throw ErrorBD("Lock wait timeout exceeded; try restarting transaction", "1205");
                                 }));
        QCOMPARE(intentos, 1 + transacciones::kReintentos);
        // the server's answer to a lock conflict met while taking an auto-increment value
        intentos = 0;
        QCOMPARE(transacciones::ConReintentos([&] {
                     if (++intentos < 2)
                         throw ErrorBD("Failed to read auto-increment value from storage engine", "1467");
                     return 7;
                 }),
                 7);
        QCOMPARE(intentos, 2);
        intentos = 0;
        QVERIFY_THROWS_EXCEPTION(ErrorBD, transacciones::ConReintentos([&]() -> int {
                                     ++intentos;
                                     throw ErrorBD("Duplicate entry", "1062");
                                 }));
        QCOMPARE(intentos, 1);
    }
};

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
    if (argc > 2 && qstrcmp(argv[1], "--carrera") == 0) {
        QCoreApplication app(argc, argv);
        configurarAplicacion();
        return terminal(app.arguments().mid(2));
    }
    QApplication app(argc, argv);
    configurarAplicacion();
    registrarTodasLasVentanas();
    PruebaDocumentos prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_documentos.moc"
