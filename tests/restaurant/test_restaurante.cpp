// The restaurant sales window driven as a waiter does, against the real server: the shift check, the
// rate and the waiter switch, the map and the keypad, the lines and totals, lookup and search, adding
// dishes with their prices, stock and components, the kitchen and bar tickets, the components preview
// and swapping extras, cancelling items and tables, waste, moving a table, and several terminals
// serving one table at once.
#include "core/ajustes.h"
#include "core/aplicacion.h"
#include "core/caja/Form_AperturaCaja.h"
#include "core/controles.h"
#include "core/datos/conexiones.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "platform/impresion/ajustes_plataforma.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "documentos/busqueda_productos.h"
#include "documentos/modelo_busqueda.h"
#include "documentos/sesion_venta.h"
#include "documentos/totales.h"
#include "platform/impresion/impresora_predeterminada.h"
#include "platform/impresion/texto_impresora.h"
#include "core/cifrado.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/anulaciones.h"
#include "restaurant/bloqueo_mesa.h"
#include "restaurant/mesas.h"
#include "restaurant/lineas_mesa.h"
#include "conductor_restaurante.h"
#include "support/bd_pruebas.h"
#include "support/enlace_con_fallas.h"
#include "support/guion_dialogos.h"
#include "support/imagen_png.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSqlDatabase>
#include <QScopeGuard>
#include <QSqlError>
#include <QTableView>
#include <QToolButton>

#include <cstdio>
#include <functional>

namespace {
// The session's user id in init(). Lines in ventasmesas are stored under it, so a test that writes
// a dish with "13" instead plays a different waiter on the same table.
const QString kMesero = QStringLiteral("14"); // caja1, hall 1
// Monday 6 May 2024, noon.
QDateTime momento() { return QDateTime(QDate(2024, 5, 6), QTime(12, 0)); }
using controles::tw;

// Adds tables 1 to cuantas of a hall, free and unnamed, in one statement. Nothing is deleted
// first, so calling it again for a hall puts more rows beside the old ones: mapa() grows hall 1
// from 30 rows to 90 that way. cuantas must be at least 1, or the VALUES list comes out empty and
// the statement is not valid SQL.
void mesasPorSala(int sala, int cuantas)
{
    QStringList filas;
    for (int n = 1; n <= cuantas; ++n)
        filas << QStringLiteral("(%1, 0, '', %2)").arg(n).arg(sala);
    Ejecutar(QStringLiteral("INSERT INTO mesas (numero, estatus, nombre, id_sala) VALUES ") + filas.join(u','));
}

// A product row with workable defaults: priced 10, type 1, stock 100, taxed and without a kitchen
// or bar ticket. Tests name just what they need by position, so a new field belongs at the end;
// put in the middle, it would shift the meaning of lists such as {"E", "Exento", 50, 1, 100,
// "SI"}.
struct Producto {
    QString codigo;
    QString nombre;
    double precio = 10;
    // In these tests type 1 takes and gives back its own stock, type 2 leaves its stock alone, and
    // type 3 is a composite whose components are taken instead of itself. Type 4 is taken as a
    // component but is not given back when its own line is cancelled.
    int tipo = 1;
    double existencia = 100;
    // "NO" means IVA is added on top: a price of 10 at 16 % shows as 11.6 in the grid. "SI" keeps
    // it at 10 and puts the line in the exempt sum.
    QString exento = QStringLiteral("NO");
    QString descripcion = {};
    // With 0 the dish sends no ticket. The ticket tests use 1 here, together with a lugar that
    // picks the printer.
    int comanda = 0;
    // With comanda at 1, 2 sends the ticket to the COCINA printer and 3 to the BARRA printer.
    int lugar = 0;
};
// Writes the product in category 1 with an empty photo. A test that needs another category, price
// tiers or a picture either updates the row afterwards, as conExtras() does, or inserts its own,
// as busqueda() does.
void producto(const Producto &p)
{
    Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, id_tipoproducto, cantidad, "
             "cod_categoria, id_comanda, id_lugarcomanda, foto) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, '')",
             {p.codigo, p.nombre, p.descripcion.isEmpty() ? p.nombre : p.descripcion, p.precio, p.exento, p.tipo, p.existencia,
              p.comanda, p.lugar});
}

// Reads the stock from the database at each call, so a comparison before and after an action sees
// what was stored and not what the window shows.
double existencia(const QString &codigo)
{
    return Consultar("SELECT cantidad FROM productos WHERE cod_producto = ?", {codigo}).numero("cantidad");
}
// The table name is joined into the statement, since a name cannot be a bound parameter; callers
// pass literals.
qint64 cuenta(const QString &tabla) { return Consultar("SELECT COUNT(*) AS n FROM " + tabla).entero("n"); }

// The lines of the last ticket a printer printed, from its text copy.
QStringList ultimoTicket(const QString &impresora)
{
    const QDir dir(impresion::carpetaSalida());
    // QDir::Time lists the most recently modified file first, so first() is the last ticket of
    // that printer. The pattern is the printer's name followed by a dash.
    const QStringList txt = dir.entryList({impresora + QStringLiteral("-*.txt")}, QDir::Files, QDir::Time);
    // With no ticket yet the list is empty, so a caller that indexes it with at() must first have
    // made the printer print.
    if (txt.isEmpty())
        return {};
    QFile f(dir.filePath(txt.first()));
    f.open(QIODevice::ReadOnly);
    // Blank lines are dropped before the tests count positions. Lines holding "." stay, which is
    // why the feed at the end of a ticket shows up in the expected lists while an empty line would
    // not.
    return QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
}
// Counts the text copies found in the output folder. init() does not clear that folder, so tests
// take a count beforehand and compare the difference, not an absolute number.
int tickets(const QString &impresora)
{
    return QDir(impresion::carpetaSalida()).entryList({impresora + QStringLiteral("-*.txt")}, QDir::Files).size();
}

// A terminal of its own for the concurrency cases: its own connection, "listo" on stdout, then on a
// line from stdin the work; 0 when it went through.
template <class F> int enTerminal(F trabajo)
{
    const QString con = QStringLiteral("terminal");
    {
        // The block ends the life of the db handle before the work starts. Qt wants no
        // QSqlDatabase copy left alive when a connection is removed by name, and Cierre closes
        // this one by name on the way out.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), con);
        db.setDatabaseName(conexiones::cadenaLocal());
        if (!db.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
            // Exit codes tell the parent where a terminal stopped: 2 when it could not connect, 3
            // when stdin closed before the signal, 1 when the work threw and 0 when it finished.
            // The parent prints stderr when the code is not 0.
            return 2;
        }
    }
    // Closes the connection on each way out after this point: no signal from the parent, an
    // exception in the work, or normal completion. It holds the name and not a handle, so it keeps
    // no copy of the connection alive.
    struct Cierre {
        QString con;
        ~Cierre() { conexiones::cerrar(con); }
    } cierre{con};
    std::printf("listo\n");
    // Stdout is a pipe here and is buffered in blocks, so without the flush "listo" would sit in
    // this process while the parent waits for the line and the child waits for the parent.
    std::fflush(stdout);
    char salida[8];
    // Blocks until the parent writes a newline. The parent does so once its terminals are
    // connected, so connection time does not spread out their starts and the work really overlaps.
    if (!std::fgets(salida, sizeof salida, stdin))
        return 3;
    // Raises the wait for a table another terminal holds, so that a terminal queues for its turn
    // instead of giving up under contention. The value belongs to this process; setting it in the
    // parent would not reach here.
    BloqueoMesa::kEspera = 60;
    try {
        trabajo(con);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

// The second terminal of the race: n dishes on table 5 of hall 1, every other one a composite.
int agregarEnCarrera(const QString &usuario, int n)
{
    // Even turns add the plain dish A as type 1, odd turns the composite C as type 3. With n = 200
    // that is 100 of each, which the stock and row counts in carrera() rest on. No product
    // fingerprint is passed, and the price sent is 10 for both.
    return enTerminal([&](const QString &con) {
        for (int i = 0; i < n; ++i)
            lineas_mesa::AgregarPlato({usuario, 5, 1}, {i % 2 ? QStringLiteral("C") : QStringLiteral("A"), 1, 10, i % 2 ? 3 : 1},
                                      con);
    });
}

// The item cancel of a line, printing 1 when this terminal took it off.
int anularEnCarrera(qint64 idLinea)
{
    // The parent adds up what the two terminals print and expects exactly 1, so a line already
    // taken by the other one must print 0 and still exit with code 0.
    return enTerminal([&](const QString &con) { std::printf("%d\n", anulaciones::AnularItem(idLinea, 1, con) ? 1 : 0); });
}

// Starts a terminal of this program in one of its race modes and waits until it is connected.
QProcess *terminal(QObject *padre, const QStringList &argumentos)
{
    // The process belongs to padre, so Qt deletes it with the test object even when a check
    // returns early.
    auto *p = new QProcess(padre);
    p->start(QCoreApplication::applicationFilePath(), argumentos);
    // A process that did not start is handed back as it is, and the callers' own checks catch it:
    // waitForFinished() returns false in the cancel race, and in mientrasOtroAgrega() the loop
    // body does not run, so vueltas stays 0.
    if (!p->waitForStarted())
        return p;
    // Each wait allows 60 seconds for new output. If none comes, or the process ends, the loop
    // gives up and leaves the failure to show in the caller's checks.
    while (!p->canReadLine())
        if (!p->waitForReadyRead(60000))
            break;
    // Takes the "listo" line out of the pipe. The cancel race later turns everything still unread
    // into a number, and a leftover "listo" would make that 0.
    p->readLine();
    return p;
}

// Everything a cancel, a waste, a move or a swap could touch, as one text to compare.
QString estado()
{
    // Each kind of row carries its own letter: v for table lines, c for component rows, p for
    // stock, m for tables and e for the waste count. Tests compare the text before and after an
    // action that must change nothing, and moverMesa() filters the m rows alone.
    QStringList r;
    for (Recordset v = Consultar("SELECT * FROM ventasmesas ORDER BY id_tempventa"); !v.eof(); v.MoveNext())
        r << QStringLiteral("v %1 %2 %3 %4 %5 %6 %7")
                 .arg(v.texto("id_tempventa"), v.texto("cod_producto"), v.texto("cantidad"), v.texto("precio"),
                      v.texto("subtotal"), v.texto("nu_factura"), v.texto("id_sala"));
    for (Recordset c = Consultar("SELECT * FROM pc_mesas ORDER BY id_pc"); !c.eof(); c.MoveNext())
        r << QStringLiteral("c %1 %2 %3 %4 %5")
                 .arg(c.texto("cod_producto"), c.texto("cantidad"), c.texto("mesa"), c.texto("sala"), c.texto("id_tempventa"));
    for (Recordset p = Consultar("SELECT cod_producto, cantidad FROM productos ORDER BY cod_producto"); !p.eof(); p.MoveNext())
        r << QStringLiteral("p %1 %2").arg(p.texto("cod_producto"), p.texto("cantidad"));
    // Lists just the occupied tables, so a freed table disappears from the text. A row reads
    // number then hall: "m 9 2" is table 9 of hall 2.
    for (Recordset m = Consultar("SELECT numero, id_sala FROM mesas WHERE estatus = 1 ORDER BY id_sala, numero"); !m.eof();
         m.MoveNext())
        r << QStringLiteral("m %1 %2").arg(m.texto("numero"), m.texto("id_sala"));
    r << QStringLiteral("e %1").arg(cuenta("productos_eliminados"));
    return r.join(u'\n');
}

// productos_eliminados as "code quantity table" rows, in the order written.
QStringList eliminados()
{
    // QString::number writes 2.0 as "2" and 0.5 as "0.5", so the expected rows can be written
    // plainly, as in "A 2 7" for two units of A on table 7.
    QStringList r;
    for (Recordset e = Consultar("SELECT * FROM productos_eliminados ORDER BY id_pe"); !e.eof(); e.MoveNext())
        r << QStringLiteral("%1 %2 %3").arg(e.texto("cod_producto"), QString::number(e.numero("cantidad")), e.texto("mesa"));
    return r;
}
} // namespace

// Each test runs between init(), which rebuilds the tables and the session, and cleanup(), which
// closes the windows. A test first writes its products and configuration and then calls abrir(),
// because the window loads values such as the rate when it opens. From there it acts through
// mesero and checks both the window and the stored rows.
class PruebaRestaurante : public QObject
{
    Q_OBJECT

    Form_Ventas_Restaurant *w = nullptr;
    // Drives the controls of the window in w. It is replaced each time abrir() runs, so it must
    // not be used for a window before that call.
    Mesero mesero;
    // Answers the program's dialogs and keeps what they said. A new one is made for each test, so
    // counts such as llamadas().size() start from zero.
    GuionDialogos *guion = nullptr;

    // Opens the window and binds the driver to it. Call it after the products, prices and
    // configuration of the test are in place, unless the test is about a change made while the
    // window is open.
    Form_Ventas_Restaurant *abrir()
    {
        w = Form_Ventas_Restaurant::abrir();
        mesero = Mesero(w);
        w->show();
        // Focus checks such as hasFocus() and QApplication::focusWidget() need an active window.
        // Failing to get one just warns here, since many tests do not look at the focus; those
        // that do will then fail on their own checks.
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            qWarning("la ventana no quedó activa");
        return w;
    }
    // A row of ventasmesas as stored, with the price and subtotal before IVA. mesa is the table
    // number from 1, not the map position from 0 that abrirMesa() takes: abrirMesa(6) gives lines
    // with mesa 7.
    struct Linea {
        QString codigo;
        double cantidad, precio, subtotal;
        int mesa;
        qint64 id;
    };
    // Returns the lines of all tables and waiters in the order they were written, so lineas()[1]
    // is the second dish added in the test, whichever table it went to.
    static QList<Linea> lineas()
    {
        QList<Linea> r;
        for (Recordset rs = Consultar("SELECT * FROM ventasmesas ORDER BY id_tempventa"); !rs.eof(); rs.MoveNext())
            r.append({rs.texto("cod_producto"), rs.numero("cantidad"), rs.numero("precio"), rs.numero("subtotal"),
                      int(rs.entero("nu_factura")), rs.entero("id_tempventa")});
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before the database and the first window, so that whatever reads the printer list
        // finds it. The names must cover those that init() writes to the configuration and the
        // session.
        qputenv("TARVQUEN_IMPRESORAS", "PDF,PRINCIPAL,COCINA,BARRA");
        soporte::iniciarBaseDatos();
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    // Starts each test from the same data, so that tests do not depend on their order. Tables not
    // emptied here keep what a test did to them, which is why comandaSinOpciones() restores
    // cocciones and tipo_entrega itself.
    void init()
    {
        soporte::vaciar({"ventasmesas", "pc_mesas", "productos", "productos_compuestos", "promociones", "aperturas", "categoria",
                         "temp_pagos", "mesas", "productos_eliminados"});
        // Users from 20 up are those ingresoAdministrador() adds as 20 and 21. Deleting them here
        // lets its next row insert the same ids again, while the lower ids, such as 13, 14 and 15
        // used by the tests, stay.
        soporte::comoPropietario("DELETE FROM usuarios WHERE id_usuario >= 20");
        // Both halls have tables 1 to 84. moverRechazado() counts on 85 not existing, and the map
        // still opens with this many tables.
        mesasPorSala(1, 84);
        mesasPorSala(2, 84);
        soporte::comoPropietario("UPDATE usuarios SET sesion = 0");
        // The figures most expected sums rest on: a rate of 40, IVA at 16 %, the waiter's 10 %
        // switched on and a catalogue in bolívares. A taxed 100 gives 16 of IVA, 11.6 for the
        // waiter, 127.6 in total and 3.19 in foreign currency.
        Ejecutar("UPDATE configuracion SET valor_divisa = 40, por_iva = 16, modo_venta = 0, mostrardivisa = 1, dato1 = '1', "
                 "por_m = 10, activarverpc = 0, activarfamiliasver = 1, mostrarmarca = 0, activar_fiscal = 0, "
                 "impresoraw = 'PRINCIPAL', pclaverest = 'COCINA', dato3 = 'BARRA'");
        Ejecutar("INSERT INTO categoria (cod_categoria, categoria) VALUES (1, 'PLATOS')");
        // A shift for today, without which the window asks for the cash opening and its map stays
        // inert. sinTurno() empties this table to get exactly that.
        Ejecutar("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, id_usuario) "
                 "VALUES (?, '08:00:00', ?, '08:00:00', 1, 0, 14)",
                 {momento().date(), momento().date()});
        // Reset first and filled afterwards; in the other order the reset would wipe the user and
        // printers set below.
        reiniciarSesion();
        Sesion &s = sesion();
        s.IdUsuario = kMesero;
        s.NombreUsuario = "caja1";
        s.NivelUsuario = "Vendedor";
        s.TipoDocumentoUsuario = 1;
        s.NombreEmpresa = "EL FOGON, C.A.";
        s.RifEmpresa = "J-30123456-7";
        s.ImpresoraCocina = "COCINA";
        s.ImpresoraBarra = "BARRA";
        s.TamanoLetra = 9;
        // Kitchen and bar tickets change the default printer for a moment. The tests check that it
        // is PRINCIPAL again afterwards, so it has to start as that.
        impresion::establecerPredeterminada("PRINCIPAL");
        // Fixes the clock before a window opens. Ticket dates, the shift of the day, the waste
        // records and the Monday promotion are all compared with this moment.
        reloj::fijar(momento());
        guion = new GuionDialogos;
    }
    // Closes the windows and lets their pending closes run before the dialog script is deleted, so
    // a message raised while closing still finds it. w is then cleared, since the next test may
    // not call abrir().
    void cleanup()
    {
        ventanas::cerrarTodas();
        if (w)
            w->close();
        w = nullptr;
        soporte::cerrarVentanas();
        soporte::procesarCierres();
        delete guion;
        guion = nullptr;
        // The wait is a static value shared by the tests of this process. mesaOcupada() lowers it
        // to 1 and mientrasOtroAgrega() raises it to 60, so it is put back here even when they
        // fail half-way.
        BloqueoMesa::kEspera = 5;
    }

    // ---- the window and its state ----

    void sinTurno_data()
    {
        // turnos lists the shifts of today already on file and ofrecido the one the cash opening
        // should propose: none on file gives 1, and 1 and 2 on file give 3.
        QTest::addColumn<QString>("turnos");
        QTest::addColumn<QString>("ofrecido");
        QTest::newRow("ninguno hoy") << QString() << "1";
        QTest::newRow("el 2 cerrado") << "1,2"
                                      << "3";
    }
    void sinTurno()
    {
        QFETCH(QString, turnos);
        QFETCH(QString, ofrecido);
        // Removes the shift init() wrote, so that just the ones named in turnos are left. An empty
        // text is split into no parts at all and the table stays empty.
        soporte::vaciar({"aperturas"});
        for (const QString &t : turnos.split(u',', Qt::SkipEmptyParts))
            Ejecutar("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, id_usuario) "
                     "VALUES (?, '08:00:00', ?, '12:00:00', ?, 0, 14)",
                     {momento().date(), momento().date(), t.toInt()});
        abrir();
        QVERIFY(guion->vio("Debe primero aperturar la caja"));
        auto *caja = ventanas::abierta<Form_AperturaCaja>("Form_AperturaCaja");
        QVERIFY(caja);
        QCOMPARE(caja->Combo_Turno->currentText(), ofrecido);
        QVERIFY(mesero.mapaAbierto());
        QVERIFY(!mesero.mapaActivo());
        // Without a shift the map can be seen but not used: picking position 3, which is table 4,
        // leaves no table shown.
        mesero.abrirMesa(3);
        QCOMPARE(mesero.mesaMostrada(), QString());
    }

    // Both decimal marks are read as 41.5. Text that is not a number, and zero, leave the stored
    // 40; a rate of zero would leave nothing to divide by.
    void tasa_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("guardada");
        QTest::newRow("punto") << "41.5" << 41.5;
        QTest::newRow("coma") << "41,5" << 41.5;
        QTest::newRow("letras") << "abc" << 40.0;
        QTest::newRow("cero") << "0" << 40.0;
    }
    void tasa()
    {
        QFETCH(QString, texto);
        QFETCH(double, guardada);
        abrir();
        mesero.menuTasa()->trigger();
        QVERIFY(mesero.tasaAbierta());
        QCOMPARE(LeerNumero(mesero.cajaTasa()->text()), 40.0);
        mesero.teclear(mesero.cajaTasa(), texto);
        mesero.enter(mesero.cajaTasa());
        QCOMPARE(Consultar("SELECT valor_divisa FROM configuracion").numero("valor_divisa"), guardada);
        // guardada also says whether the change was accepted: a value other than the initial 40
        // means the confirmation must have been shown, and 40 means it must not.
        QCOMPARE(guion->vio("Datos Actualizados"), guardada != 40.0);
        // the window keeps the rate it loaded; Procesar reads the stored one
        QCOMPARE(mesero.venta().tasa(), 40.0);
    }

    // Switching the waiter's charge off and on must change the stored setting, the menu text and
    // the totals of the open table at once. On reads 127.6 and off reads 116 for the same dish of
    // 100.
    void mesonero()
    {
        producto({"P1", "Pasta", 100});
        abrir();
        QCOMPARE(mesero.menuMesonero()->text(), "Desactivar % de Mesonero");
        mesero.abrirMesa(0);
        mesero.pedir("P1");
        // The charge is taken on the amount with IVA: 100 plus 16 is 116, and 10 % of that is
        // 11.6. With the charge off the caption is a bare "0" and not a money amount.
        QCOMPARE(mesero.cargoMesonero(), totales::FormatoMoneda(11.6));
        mesero.menuMesonero()->trigger();
        QCOMPARE(Consultar("SELECT dato1 FROM configuracion").texto("dato1"), "0");
        QCOMPARE(mesero.menuMesonero()->text(), "Activar % de Mesonero");
        QCOMPARE(mesero.cargoMesonero(), "0");
        QCOMPARE(mesero.total(), totales::FormatoMoneda(116));
        mesero.menuMesonero()->trigger();
        QCOMPARE(Consultar("SELECT dato1 FROM configuracion").texto("dato1"), "1");
        QCOMPARE(mesero.menuMesonero()->text(), "Desactivar % de Mesonero");
        QCOMPARE(mesero.total(), totales::FormatoMoneda(127.6));
    }

    // The reservation is a local that lives to the end of the test, so session 0 is still held
    // when the window opens and has to choose its own.
    void sesionReservada()
    {
        // a shop window of the same user holds session 0: the restaurant's payments never mix with it
        sesion_venta::Reserva tienda(kMesero, 0);
        abrir();
        QVERIFY(mesero.sesionVenta() != 0);
    }

    // ---- the map and the keypad ----

    void mapa()
    {
        // Hall 1 keeps tables 1 to 30, which leaves map positions 30 and up without a number to
        // show.
        Ejecutar("DELETE FROM mesas WHERE id_sala = 1 AND numero > 30");
        Ejecutar("UPDATE mesas SET estatus = 1 WHERE id_sala = 1 AND numero = 3");
        abrir();
        QVERIFY(mesero.mapaAbierto());
        QCOMPARE(mesero.numeroDelMapa(2)->text(), "3");
        // Green marks an occupied table and red a free one. The status was set before opening
        // because the map takes its colours from the stored tables.
        QVERIFY(mesero.numeroDelMapa(2)->styleSheet().contains("#00ff00"));
        QVERIFY(mesero.numeroDelMapa(0)->styleSheet().contains("#ff0000"));
        QVERIFY(!mesero.mesaDelMapa(0)->icon().isNull());
        QCOMPARE(mesero.numeroDelMapa(40)->text(), QString());
        QVERIFY(!mesero.botonCobrar()->isEnabled());
        // Position 40 has no table on file and shows no number, yet it can be picked and opens as
        // table 41, since a position stands for its number minus one.
        QTest::mouseClick(mesero.mesaDelMapa(40), Qt::LeftButton);
        QCOMPARE(mesero.mesaMostrada(), "41");
        QVERIFY(!mesero.mapaAbierto());
        QVERIFY(mesero.botonCobrar()->isEnabled());
        QCOMPARE(mesero.filas(), 0);
        QCOMPARE(mesero.total(), totales::FormatoMoneda(0));
        QCOMPARE(mesero.cargoMesonero(), "0");
        // back to the map: Cobrar off, the table in hand kept; a pick by the number label works too
        QTest::mouseClick(mesero.botonMesas(), Qt::LeftButton);
        QVERIFY(mesero.mapaAbierto());
        QVERIFY(!mesero.botonCobrar()->isEnabled());
        QCOMPARE(mesero.mesaMostrada(), "41");
        QTest::mouseClick(mesero.numeroDelMapa(1), Qt::LeftButton);
        QCOMPARE(mesero.mesaMostrada(), "2");

        // a hall too big for the map is served without it
        mesasPorSala(1, 60);
        // Hall 1 now has 90 rows, the 30 kept and 60 more, and the button that goes back to the
        // tables no longer opens the map.
        QTest::mouseClick(mesero.botonMesas(), Qt::LeftButton);
        QVERIFY(!mesero.mapaAbierto());
    }

    // Checks which box the on-screen keys type into. The window remembers the last box focused as
    // a code, because clicking a key must not send the digits anywhere else: 1 is the quantity, 3
    // a checkout box, and 4 to 10 the boxes of the move and cancel frames.
    void teclado()
    {
        producto({"P1", "Pasta", 10});
        abrir();
        mesero.abrirMesa(0);
        mesero.teclear(mesero.codigo(), "P1");
        mesero.enter(mesero.codigo());
        QVERIFY(mesero.cantidad()->hasFocus());
        QCOMPARE(mesero.campoTeclado(), 1);
        for (int d : {1, 2})
            QTest::mouseClick(mesero.tecla(d), Qt::LeftButton);
        QCOMPARE(mesero.cantidad()->text(), "12");
        // One Ok from the quantity box is enough to write the dish: the keypad does not stop at
        // the discount.
        QTest::mouseClick(mesero.teclaOk(), Qt::LeftButton);
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(lineas().at(0).cantidad, 12.0);

        // a checkout box focused last: the keys type nowhere
        mesero.cobro().monto->setFocus();
        QCOMPARE(mesero.campoTeclado(), 3);
        QTest::mouseClick(mesero.tecla(5), Qt::LeftButton);
        QCOMPARE(mesero.cobro().monto->text(), QString());
        // the boxes of the move and cancel frames, each by its code
        const std::pair<QLineEdit *, int> cajas[] = {{mesero.cajaMoverMesa(0), 4},  {mesero.cajaMoverMesa(1), 5},
                                                     {mesero.cajaAnularMesa(0), 6}, {mesero.cajaAnularMesa(1), 7},
                                                     {mesero.cajaAnularMesa(2), 8}, {mesero.cajaAnularItem(0), 9},
                                                     {mesero.cajaAnularItem(1), 10}};
        for (const auto &[caja, codigo] : cajas) {
            // A hidden widget cannot take the focus, so the frame that holds the box is shown
            // first. Each box then gets 7 and 0, must read "70", and is emptied by the clear key.
            caja->parentWidget()->show();
            caja->setFocus();
            QCOMPARE(mesero.campoTeclado(), codigo);
            QTest::mouseClick(mesero.tecla(7), Qt::LeftButton);
            QTest::mouseClick(mesero.tecla(0), Qt::LeftButton);
            QCOMPARE(caja->text(), "70");
            QTest::mouseClick(mesero.teclaLimpiar(), Qt::LeftButton);
            QCOMPARE(caja->text(), QString());
        }
    }

    // ---- lines and totals ----

    void totales_data()
    {
        // The charge is worked out on the amount with IVA at 16 %, also for an exempt sum: 50
        // gives no IVA, but 50 × 1.16 × 0.10 = 5.8 for the waiter and 55.8 in total. At a rate of
        // 40 that is 1.395, shown as "1,40".
        QTest::addColumn<double>("gravada");
        QTest::addColumn<double>("exenta");
        QTest::addColumn<bool>("conMesonero");
        QTest::addColumn<double>("iva");
        QTest::addColumn<double>("cargo");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("divisa");
        QTest::newRow("gravada con mesonero") << 100.0 << 0.0 << true << 16.0 << 11.6 << 127.6 << "3,19";
        QTest::newRow("gravada sin mesonero") << 100.0 << 0.0 << false << 16.0 << 0.0 << 116.0 << "2,90";
        QTest::newRow("solo exenta") << 0.0 << 50.0 << true << 0.0 << 5.8 << 55.8 << "1,40";
        QTest::newRow("mesa vacía") << 0.0 << 0.0 << true << 0.0 << 0.0 << 0.0 << "0,00";
    }
    // Runs each row twice: first through totales::Calcular alone, then through a window with the
    // same dishes. A difference in the second half but not the first points at how the window
    // gathers its sums.
    void totales()
    {
        QFETCH(double, gravada);
        QFETCH(double, exenta);
        QFETCH(bool, conMesonero);
        QFETCH(double, iva);
        QFETCH(double, cargo);
        QFETCH(double, total);
        QFETCH(QString, divisa);
        const totales::Totales t = totales::Calcular(dinero::Local(gravada), dinero::Local(exenta), 16, 40, {conMesonero, 10});
        QCOMPARE(t.iva.valor(), iva);
        QCOMPARE(t.cargo.valor(), cargo);
        QCOMPARE(t.total.valor(), total);
        QCOMPARE(totales::FormatoDosDecimales(*t.totalDivisa), divisa);
        // A rate of 0 gives a result without a foreign total, instead of dividing by it. Code that
        // reads totalDivisa has to check that it holds a value.
        QVERIFY(!totales::Calcular(dinero::Local(gravada), dinero::Local(exenta), 16, 0, {conMesonero, 10}).totalDivisa);

        // the same figures in the window's captions
        Ejecutar("UPDATE configuracion SET dato1 = ?", {conMesonero ? "1" : "0"});
        producto({"G", "Gravado", 50});
        producto({"E", "Exento", 50, 1, 100, "SI"});
        abrir();
        mesero.abrirMesa(0);
        // Both products cost 50, so 100 taxed takes two orders and 0 takes none. The amounts in
        // the data rows have to be multiples of 50 for the window to reach the same sums.
        for (double resto = gravada; resto > 0; resto -= 50)
            mesero.pedir("G");
        for (double resto = exenta; resto > 0; resto -= 50)
            mesero.pedir("E");
        QCOMPARE(mesero.subtotal(), totales::FormatoMoneda(gravada + exenta));
        QCOMPARE(mesero.iva(), totales::FormatoMoneda(iva));
        // The caption is a plain "0" in two cases: the charge is switched off, or the table is
        // empty. The empty table row has the charge on and still expects "0".
        QCOMPARE(mesero.cargoMesonero(), conMesonero && total > 0 ? totales::FormatoMoneda(cargo) : QStringLiteral("0"));
        QCOMPARE(mesero.total(), totales::FormatoMoneda(total));
        QCOMPARE(mesero.totalDivisa(), divisa);
    }

    void grilla()
    {
        producto({"G", "Gravado", 10});
        producto({"E", "Exento", 10, 1, 100, "SI"});
        producto({"C", "Combo", 5, 3});
        // Table 4 of hall 1, which is map position 3 when the window opens it. The lines are
        // written directly, without the window, so the grid is checked against rows it did not add
        // itself.
        const lineas_mesa::Mesa m{kMesero, 4, 1};
        lineas_mesa::AgregarPlato(m, {"G", 2, 10, 1});
        lineas_mesa::AgregarPlato(m, {"G", 1, 8, 1});
        lineas_mesa::AgregarPlato(m, {"G", 1, 10, 1});
        lineas_mesa::AgregarPlato(m, {"E", 1, 10, 1});
        const qint64 combo = lineas_mesa::AgregarPlato(m, {"C", 1, 5, 3});
        // the same table number in the other hall, and another waiter's line, are not this table's
        lineas_mesa::AgregarPlato({kMesero, 4, 2}, {"G", 1, 10, 1});
        lineas_mesa::AgregarPlato({"13", 4, 1}, {"G", 1, 10, 1});

        // the window: the table's five lines, prices with IVA for taxed products only, in cents
        abrir();
        mesero.abrirMesa(3);
        const Mesero &d = mesero;
        QCOMPARE(d.filas(), 5);
        // Column 2 is the unit price and column 4 the amount, both with IVA: 10 × 1.16 = 11.6, and
        // two units make 23.2.
        QCOMPARE(d.celda(0, 2).toDouble(), 11.6);
        QCOMPARE(d.celda(0, 4).toDouble(), 23.2);
        QCOMPARE(d.celda(3, 2).toDouble(), 10.0); // exempt: no IVA
        // a composite line picked shows its components button
        mesero.elegirLinea(4);
        // The line picked is kept as its id_tempventa and not as a row number, so it still names
        // the same dish when the grid is read again. 0 means no line is picked.
        QCOMPARE(mesero.lineaElegida(), double(combo));
        QVERIFY(mesero.botonVerCompuesto()->isVisible());
        mesero.elegirLinea(0);
        QVERIFY(!mesero.botonVerCompuesto()->isVisible());
        // grouped by product and price: G at 10 (3 units), G at 8, E, C; the rows add up to the totals
        mesero.verAgrupados();
        QCOMPARE(d.filas(), 4);
        // The lines of 2 and 1 at price 10 join into 3 units worth 34.8, while the unit sold at 8
        // stays apart because its price differs.
        QCOMPARE(d.celda(0, 3).toDouble(), 3.0);
        QCOMPARE(d.celda(0, 4).toDouble(), 34.8);
        double suma = 0;
        for (int i = 0; i < d.filas(); ++i)
            suma += d.celda(i, 4).toDouble();
        // The taxed sum is 20 + 8 + 10 + 5 = 43 before IVA, the composite included, and the exempt
        // sum is 10. The lines of the other hall and the other waiter would show here if they
        // leaked in.
        QCOMPARE(d.venta().sumaGravada().valor(), 43.0);
        QCOMPARE(d.venta().sumaExenta().valor(), 10.0);
        // Calcular is called without the waiter's charge, because grid rows do not include it.
        // Both sides come to 59.88: 43 × 1.16 is 49.88, plus the exempt 10.
        QCOMPARE(suma, totales::Calcular(d.venta().sumaGravada(), d.venta().sumaExenta(), 16, 40).total.valor());
        mesero.verDetallado();
        QCOMPARE(d.filas(), 5);
    }

    // ---- lookup and search ----

    void nivelDePrecio()
    {
        // Four different prices, 10, 9, 8 and 7, so that the figure shown tells which level was
        // read, and a first tier from 2 to 5 units at 10 %.
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, precio1, precio2, precio3, exento, "
                 "id_tipoproducto, cantidad, cod_categoria, cantdesca1, cantdesca2, pordes1, foto) "
                 "VALUES ('N2', 'Filete', 'Filete', 10, 9, 8, 7, 'NO', 1, 50, 1, 2, 5, 10, '')");
        abrir();
        mesero.abrirMesa(0);
        // Button 3 selects level 2, whose price is precio2, so the box must show 8. The first
        // tier's frame still quotes precio1, 9.
        QTest::mouseClick(mesero.botonNivel(3), Qt::LeftButton);
        QCOMPARE(mesero.venta().nivelPrecio(), 2);
        mesero.teclear(mesero.codigo(), "N2");
        mesero.enter(mesero.codigo());
        QCOMPARE(mesero.precio()->text(), "8");
        QCOMPARE(mesero.venta().precioEnMano(), 8.0);
        // The foreign price comes from the base price and not from the chosen level: 10 / 40 is
        // 0.25, while level 2 would have given 0.20.
        QCOMPARE(mesero.promocion(6), "$0,25"); // 10 Bs at 40
        QVERIFY(mesero.promocionAbierta());
        QCOMPARE(mesero.promocion(0), "A partir de 2 hasta 5");
        QCOMPARE(mesero.promocion(9), "Precio: " + totales::FormatoMoneda(9));
        QCOMPARE(mesero.promocion(3), "10%");
        QVERIFY(mesero.precio()->isReadOnly()); // only a "Privilegiado" user types a price
        // an unknown code empties the boxes and keeps the product in hand
        mesero.teclear(mesero.codigo(), "NADA");
        mesero.enter(mesero.codigo());
        QCOMPARE(mesero.producto()->text(), QString());
        // Clearing the boxes does not clear the product held by the sale, so code that asks which
        // product is in hand must not infer it from the text boxes.
        QCOMPARE(mesero.venta().productoEnMano()->codigo, "N2");
    }

    void busqueda()
    {
        // With PLATOS from init() there are 20 families. A page holds 17, so position 16 is family
        // 17 and the second page holds 18, 19 and 20 in its first three positions.
        for (int f = 2; f <= 20; ++f)
            Ejecutar("INSERT INTO categoria (cod_categoria, categoria) VALUES (?, ?)",
                     {f, QStringLiteral("FAMILIA %1").arg(f, 2, 10, QChar('0'))});
        const QByteArray foto = pngDeColor(Qt::red);
        // Forty products, of which 35 have a picture: more than the 33 photo slots, so the limit
        // is reached, and five without one to tell listed rows from pictures.
        for (int i = 1; i <= 40; ++i)
            Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, id_tipoproducto, "
                     "cantidad, cod_categoria, foto) VALUES (?, ?, ?, 10, 'NO', 1, 5, 1, ?)",
                     {QStringLiteral("PL%1").arg(i, 2, 10, QChar('0')), "Plato",
                      QStringLiteral("PLATO %1").arg(i, 2, 10, QChar('0')), i <= 35 ? foto : QByteArray("")});
        abrir();
        mesero.abrirMesa(0);
        mesero.busqueda()->setFocus();
        QVERIFY(mesero.familiasAbiertas());
        QCOMPARE(mesero.familia(0)->text(), "PLATOS");
        QCOMPARE(mesero.familia(16)->text(), "FAMILIA 17");
        mesero.familiasSiguientes();
        QCOMPARE(mesero.familia(2)->text(), "FAMILIA 20");
        QCOMPARE(mesero.familia(3)->text(), QString());
        mesero.familiasAnteriores();
        // Going back once more from the first page stays on page 0.
        mesero.familiasAnteriores();
        QCOMPARE(mesero.paginaFamilias(), 0);

        QTest::mouseClick(mesero.familia(0), Qt::LeftButton);
        QCOMPARE(mesero.busqueda()->text(), "PLATOS");
        // The search is read apart from the window, so its results arrive later. Checks that
        // depend on the list wait for it with QTRY instead of comparing at once.
        QTRY_COMPARE(mesero.listaBusqueda()->rowCount(), 40);
        int vistas = 0;
        for (QToolButton *b : mesero.fotos())
            vistas += b->isVisible() ? 1 : 0;
        QCOMPARE(vistas, 33);
        // each slot shows its picture filling the slot
        for (QToolButton *b : {mesero.foto(0), mesero.foto(32)}) {
            // The icon must hold one picture of exactly the slot's size. A smaller one would leave
            // a border, and its corner pixel would not be red.
            QCOMPARE(b->icon().availableSizes(), QList<QSize>{b->iconSize()});
            QCOMPARE(b->icon().pixmap(b->iconSize()).toImage().pixelColor(0, 0), QColor(Qt::red));
        }
        QCOMPARE(mesero.nombreFoto(32), "PLATO 33");
        QCOMPARE(mesero.alturaBusqueda(), tw(9705));
        // The last code follows the pictures: it is the product in the final slot, PL33, although
        // the list goes on to PL40.
        QCOMPARE(mesero.ultimoCodigoBusqueda(), "PL33");
        // the search price carries IVA for a taxed product
        QCOMPARE(mesero.listaBusqueda()->data(mesero.listaBusqueda()->index(0, 3), Qt::DisplayRole).toString(),
                 FormatoMonto(11.6));

        // Enter takes the last listed product by its exact code, read apart: the window never waits for it
        const quint64 idas = conexiones::idasYVueltasDelHilo();
        mesero.enter(mesero.busqueda());
        // The counter covers the round trips of this thread alone. It must not move at the Enter
        // nor while the code arrives, which shows that the lookup ran elsewhere.
        QCOMPARE(conexiones::idasYVueltasDelHilo(), idas);
        QVERIFY(!mesero.familiasAbiertas());
        QTRY_COMPARE(mesero.codigo()->text(), "PL33");
        QCOMPARE(conexiones::idasYVueltasDelHilo(), idas);
        // a photo puts its product in hand, ready for the quantity on the keypad
        QTest::mouseClick(mesero.foto(4), Qt::LeftButton);
        QCOMPARE(mesero.venta().productoEnMano()->codigo, "PL05");
        QCOMPARE(mesero.campoTeclado(), 1);
        QVERIFY(mesero.cantidad()->hasFocus());
        // Picking a product shrinks the frame from its tall size, used for many pictures, to its
        // normal one.
        QCOMPARE(mesero.alturaBusqueda(), tw(5085));

        // few pictures: the frame back to its normal height; photos off: the slots stay as they were
        mesero.teclear(mesero.busqueda(), "PLATO 0");
        // "PLATO 0" matches 01 to 09. Nine pictures still need the tall frame, while the single
        // one of "PLATO 35" fits the normal height.
        QTRY_COMPARE(mesero.listaBusqueda()->rowCount(), 9);
        QCOMPARE(mesero.alturaBusqueda(), tw(9705));
        mesero.teclear(mesero.busqueda(), "PLATO 35");
        // Waits for the text the list was read for and not for a row count, which could match the
        // earlier list before the new one arrives.
        QTRY_COMPARE(mesero.listaBusqueda()->busqueda().texto, "PLATO 35");
        QCOMPARE(mesero.alturaBusqueda(), tw(5085));
        QVERIFY(mesero.foto(0)->isVisible());
        QVERIFY(!mesero.foto(1)->isVisible());
        mesero.menuFotos()->trigger();
        QCOMPARE(mesero.menuFotos()->text(), "Activar ver fotos en las busquedas");
        mesero.teclear(mesero.busqueda(), "PLATO 1");
        QTRY_COMPARE(mesero.listaBusqueda()->rowCount(), 10);
        // With photos off the slots are not touched, so the first one still names the product of
        // the earlier search although the list already shows ten others.
        QCOMPARE(mesero.nombreFoto(0), "PLATO 35");

        // Enter before the list typed is read waits for it without stopping the window, then takes
        // that list's last product
        mesero.menuFotos()->trigger();
        mesero.teclear(mesero.busqueda(), "PLATO 2");
        mesero.enter(mesero.busqueda());
        // The list for "PLATO 2" has not been read yet, so the Enter is kept pending. Once it
        // arrives the last of PL20 to PL29 is taken, not one from the list that was on screen when
        // Enter was pressed.
        QVERIFY(mesero.enterEsperando());
        QTRY_VERIFY(!mesero.enterEsperando());
        QCOMPARE(mesero.listaBusqueda()->busqueda().texto, "PLATO 2");
        QCOMPARE(mesero.codigo()->text(), "PL29");
    }

    // ---- adding a dish ----

    // What the waiter sees once a dish is added, picked from a photo of a search or by its code: the
    // entry empty with the quantity shut, the price tiers' frame gone, no photo slot nor caption left,
    // the focus on the search box in the focus colour with its word selected (the box it came from
    // white again), and the dish on the grid and in the totals.
    void pantallaTrasElPlato_data()
    {
        // The two rows end in the same checks, because a photo and a typed code must leave the
        // window in the same state. They differ in the search box, which holds the word "PLATO"
        // selected or nothing.
        QTest::addColumn<bool>("desdeFoto");
        QTest::newRow("foto de una búsqueda") << true;
        QTest::newRow("por su código") << false;
    }
    void pantallaTrasElPlato()
    {
        QFETCH(bool, desdeFoto);
        const QByteArray foto = pngDeColor(Qt::red);
        // Each product has a tier from 10 to 20 units at 5 %, so that picking it opens the tier
        // frame and the test can see it close again.
        for (int i = 1; i <= 8; ++i)
            Ejecutar(
                "INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, id_tipoproducto, "
                "cantidad, cod_categoria, foto, cantdesca1, cantdesca2, pordes1) VALUES (?, 'Plato', ?, 10, 'NO', 1, 5, 1, ?, "
                "10, 20, 5)",
                {QStringLiteral("PL%1").arg(i), QStringLiteral("PLATO %1").arg(i), foto});
        abrir();
        mesero.abrirMesa(6);
        if (desdeFoto) {
            mesero.teclear(mesero.busqueda(), "PLATO");
            // Waiting for the eighth slot makes sure the pictures are in place before the click.
            // Slot 2 is PL3, the same product the other row types.
            QTRY_VERIFY(mesero.foto(7)->isVisible());
            QTest::mouseClick(mesero.foto(2), Qt::LeftButton);
        } else {
            mesero.teclear(mesero.codigo(), "PL3");
            mesero.enter(mesero.codigo());
        }
        QVERIFY(mesero.promocionAbierta());
        QCOMPARE(mesero.cantidad()->palette().color(QPalette::Base), kColorFoco);
        // Enter goes from the quantity to the discount and then to the button. The button is
        // clicked with the mouse here; procesarConEnter() covers pressing it from the keyboard.
        mesero.enter(mesero.cantidad());
        mesero.enter(mesero.descuento());
        QTest::mouseClick(mesero.botonProcesar(), Qt::LeftButton);

        QCOMPARE(lineas().size(), 1);
        QCOMPARE(mesero.filas(), 1);
        QCOMPARE(mesero.celda(0, 1).toString(), "PLATO 3");
        // One dish of 10 makes 11.6 with IVA and 12.76 with the waiter's 10 %. It is computed with
        // the same function the window uses, so this checks which amounts reach it and not the
        // arithmetic.
        QCOMPARE(mesero.total(),
                 totales::FormatoMoneda(totales::Calcular(dinero::Local(10), dinero::Local(0), 16, 40, {true, 10}).total));
        for (QLineEdit *c : {mesero.codigo(), mesero.producto(), mesero.precio(), mesero.cantidad(), mesero.descuento()})
            QVERIFY2(c->text().isEmpty(), qPrintable(c->objectName()));
        QVERIFY(!mesero.cantidad()->isEnabled());
        QVERIFY(!mesero.botonProcesar()->isEnabled());
        QVERIFY(!mesero.promocionAbierta());
        // Goes through all 33 slots, also those the search did not fill, since a caption left from
        // an earlier list would count as a leftover too.
        for (int i = 0; i < 33; ++i) {
            QVERIFY(!mesero.foto(i)->isVisible());
            QVERIFY(mesero.nombreFoto(i).isEmpty());
        }
        QCOMPARE(QApplication::focusWidget(), mesero.busqueda());
        QCOMPARE(mesero.busqueda()->selectedText(), desdeFoto ? "PLATO" : "");
        QCOMPARE(mesero.busqueda()->palette().color(QPalette::Base), kColorFoco);
        QCOMPARE(mesero.cantidad()->palette().color(QPalette::Base), QColor(Qt::white));
    }

    void procesar_data()
    {
        // What to change before processing: a SET list for productos, or one of the words "promo",
        // "promo N" and "divisa", which procesar() handles apart. The remaining columns are what
        // is typed and what the stored line must then hold.
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("descuento");
        QTest::addColumn<double>("enLinea");
        QTest::addColumn<double>("precio");
        QTest::addColumn<int>("descuentoAplicado");
        QTest::addColumn<bool>("trasElegir"); // the product changes after the pick: the dish is priced as it is now
        // An empty quantity counts as one unit.
        QTest::newRow("cantidad vacía") << ""
                                        << ""
                                        << "" << 1.0 << 10.0 << 0 << false;
        // Fractions are kept as typed: 1.5 units leave 98.5 of the 100 in stock.
        QTest::newRow("1.5") << ""
                             << "1.5"
                             << "" << 1.5 << 10.0 << 0 << false;
        // Six units fall between 5 and 10. With the tier's percentage at 0 the price comes from
        // precio1, so the line costs 8 a unit and still counts as discounted.
        QTest::newRow("tramo b 0 %") << "cantdescb1 = 5, cantdescb2 = 10, pordes2 = 0, precio1 = 8"
                                     << "6"
                                     << "" << 6.0 << 8.0 << 1 << false;
        // With a percentage the tier works on the base price: 20 less 10 % is 18.
        QTest::newRow("tramo b 10 %") << "precio = 20, cantdescb1 = 5, cantdescb2 = 10, pordes2 = 10"
                                      << "6"
                                      << "" << 6.0 << 18.0 << 1 << false;
        // 30 units are past tier c, which ends at 20, and inside tier d, from 21 to 50, so precio3
        // = 6 applies and not precio2 = 7.
        QTest::newRow("c y d") << "cantdescc1 = 10, cantdescc2 = 20, precio2 = 7, cantdescd1 = 21, cantdescd2 = 50, precio3 = 6"
                               << "30"
                               << "" << 30.0 << 6.0 << 1 << false;
        // The promotion stores 116 with IVA included; the line holds the price before it, 116 /
        // 1.16 = 100.
        QTest::newRow("promoción") << "promo"
                                   << ""
                                   << "" << 1.0 << 100.0 << 0 << false;
        // With a catalogue in foreign currency the product costs 2 and the discount takes 0.5 off
        // it before the conversion: 1.5 × 40 = 60.
        QTest::newRow("divisa") << "divisa"
                                << ""
                                << "0.5" << 1.0 << 60.0 << 0 << false;
        QTest::newRow("precio tras elegirlo") << "precio = 12"
                                              << ""
                                              << "" << 1.0 << 12.0 << 0 << true;
        // The tier did not exist when the product was picked. The line must still get it: 10 less
        // 10 % is 9.
        QTest::newRow("tramo tras elegirlo") << "cantdescb1 = 5, cantdescb2 = 10, pordes2 = 10"
                                             << "6"
                                             << "" << 6.0 << 9.0 << 1 << true;
        QTest::newRow("promoción tras elegirlo") << "promo"
                                                 << ""
                                                 << "" << 1.0 << 100.0 << 0 << true;
        // The price stays 10 before and after. What changes is the IVA, which the last check of
        // procesar() catches by comparing the captions with a full re-read.
        QTest::newRow("exento tras elegirlo") << "exento = 'SI'"
                                              << ""
                                              << "" << 1.0 << 10.0 << 0 << true;
        // The product is picked under a promotion of 116 and processed when that is 232, so the
        // line must hold 232 / 1.16 = 200 and not 100.
        QTest::newRow("otra promoción tras elegirlo") << "promo 232"
                                                      << ""
                                                      << "" << 1.0 << 200.0 << 0 << true;
    }
    void procesar()
    {
        QFETCH(QString, preparar);
        QFETCH(QString, cantidad);
        QFETCH(QString, descuento);
        QFETCH(double, enLinea);
        QFETCH(double, precio);
        QFETCH(int, descuentoAplicado);
        QFETCH(bool, trasElegir);
        producto({"P1", "Pasta", 10});
        // Valid on the day of the fixed clock, from 08:00 to 23:00 and on Mondays alone. The clock
        // stands at a Monday noon, so moving it to another weekday would make the promotion rows
        // fail.
        const auto promocion = [] {
            Ejecutar("INSERT INTO promociones (cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, lunes, "
                     "martes, miercoles, jueves, viernes, sabado, domingo, precio, activo) "
                     "VALUES ('P1', ?, ?, '08:00', '23:00', 1, 0, 0, 0, 0, 0, 0, 116, 1)",
                     {momento().date(), momento().date()});
        };
        // "promo N": the product had its promotion when it was picked, at another price by Procesar
        if (preparar.startsWith("promo "))
            promocion();
        // Applies the row's change. It runs before the window opens, or is handed to pedir() to
        // run between the pick and Procesar when trasElegir is set.
        const auto cambiar = [&] {
            if (preparar == "promo") {
                promocion();
            } else if (preparar.startsWith("promo ")) {
                // mid(6) skips "promo " and leaves the new price, 232 for "promo 232". The
                // promotion itself was already inserted above.
                Ejecutar("UPDATE promociones SET precio = ?", {preparar.mid(6).toDouble()});
            } else if (preparar == "divisa") {
                Ejecutar("UPDATE productos SET precio = 2");
                Ejecutar("UPDATE configuracion SET modo_venta = 1");
            } else if (!preparar.isEmpty()) {
                Ejecutar("UPDATE productos SET " + preparar);
            }
        };
        if (!trasElegir)
            cambiar();
        if (!descuento.isEmpty())
            sesion().NivelUsuario = "Administrador"; // the only level whose discount box is open
        abrir();
        mesero.abrirMesa(6);
        mesero.pedir("P1", cantidad, descuento, trasElegir ? std::function<void()>(cambiar) : std::function<void()>());
        const QList<Linea> l = lineas();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].cantidad, enLinea);
        QCOMPARE(l[0].precio, precio);
        QCOMPARE(l[0].subtotal, enLinea * precio);
        QCOMPARE(l[0].mesa, 7);
        QCOMPARE(mesero.descuentoAplicado(), descuentoAplicado);
        // The stock drops by the quantity of the line, whatever price, tier or promotion applied
        // to it.
        QCOMPARE(existencia("P1"), 100 - enLinea);
        QCOMPARE(Consultar("SELECT estatus FROM mesas WHERE id_sala = 1 AND numero = 7").entero("estatus"), 1);
        QVERIFY(mesero.codigo()->text().isEmpty()); // the entry is clear for the next dish
        QCOMPARE(mesero.filas(), 1);
        // what the window shows of the dish is what the table holds
        const QStringList totales{mesero.iva(), mesero.total()};
        // Reads the lines from the database again and recomputes the totals. The captions taken
        // just before came from adding the single dish to what was on screen, so any drift between
        // the two ways shows here.
        mesero.refrescarLineas();
        mesero.totalizar();
        QCOMPARE((QStringList{mesero.iva(), mesero.total()}), totales);
    }

    // The price beside the code is shown in the other currency of the catalogue: a price in bolívares as
    // dollars, a dollar price as bolívares, never the price times the rate as bolívares.
    void precioEnOtraMoneda_data()
    {
        // At a rate of 40, a price of 100 bolívares is 2.50 in dollars, and a price of 2.50 in
        // dollars is 100 bolívares. The rate divides in one direction and multiplies in the other.
        QTest::addColumn<int>("modoVenta");
        QTest::addColumn<double>("precio");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("catálogo en Bs") << 0 << 100.0 << "$2,50";
        QTest::newRow("catálogo en $") << 1 << 2.5 << QLocale().toCurrencyString(100.0);
    }
    void precioEnOtraMoneda()
    {
        QFETCH(int, modoVenta);
        QFETCH(double, precio);
        QFETCH(QString, mostrado);
        Ejecutar("UPDATE configuracion SET modo_venta = ?", {modoVenta});
        producto({"P1", "Pasta", precio});
        abrir();
        mesero.abrirMesa(6);
        mesero.teclear(mesero.codigo(), "P1");
        mesero.enter(mesero.codigo());
        QCOMPARE(mesero.otraMoneda(), mostrado);
    }

    // A dish checks at its write that its product is still as picked, whoever changed it since (here
    // another connection, by a plain statement): whatever a line is priced or shown from refuses it and
    // writes nothing; the stock, or a column no line reads, does not.
    void productoTrasElegirlo_data()
    {
        // cambio is a SET list applied after the pick. The columns that must refuse the dish are
        // those its line or ticket depends on; the stock and the cost must not, or two terminals
        // selling the same product would keep refusing each other.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("rechazado");
        QTest::newRow("precio") << "precio = 12" << true;
        QTest::newRow("nivel 3") << "precio3 = 7" << true;
        QTest::newRow("tramo") << "pordes4 = 5" << true;
        QTest::newRow("exento") << "exento = 'SI'" << true;
        QTest::newRow("nombre") << "nombre_producto = 'Pasta larga'" << true;
        QTest::newRow("unidad") << "cod_tipounidad = 2" << true;
        QTest::newRow("comanda") << "id_lugarcomanda = 3" << true;
        QTest::newRow("existencia") << "cantidad = cantidad - 40" << false;
        QTest::newRow("costo") << "costo = 4" << false;
        // Writing the same value again is no change, so the check compares contents and not
        // whether the row was touched.
        QTest::newRow("mismo precio") << "precio = 10" << false;
    }
    void productoTrasElegirlo()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, rechazado);
        producto({"P1", "Pasta", 10});
        // huella is the fingerprint of the product as read. AgregarPlato() receives it below and
        // compares it at the write; calls that leave it out, as in grilla(), do not take part in
        // this check.
        const std::optional<busqueda_productos::Producto> p = busqueda_productos::VendiblePorCodigo("P1", reloj::hoy(), true);
        QVERIFY(p && !p->huella.isEmpty());
        EjecutarAux("UPDATE productos SET " + cambio + " WHERE cod_producto = 'P1'");
        const double antes = existencia("P1");
        bool fueRechazado = false;
        try {
            lineas_mesa::AgregarPlato({kMesero, 7, 1}, {"P1", 1, 10, p->tipo, p->huella});
        } catch (const ErrorBD &e) {
            // Any other database error would also land in this catch. The check makes sure it is
            // the one for a changed product, so that a plain failure does not pass as a refusal.
            QVERIFY2(busqueda_productos::ProductoCambiado(e), qPrintable(e.mensaje()));
            fueRechazado = true;
        }
        QCOMPARE(fueRechazado, rechazado);
        QCOMPARE(cuenta("ventasmesas"), rechazado ? 0 : 1);
        // The stock row takes 40 away first, so an accepted dish leaves 59 and not 99. For this
        // reason antes is read after the change and not before.
        QCOMPARE(existencia("P1"), rechazado ? antes : antes - 1);
    }

    // A product deleted between its pick and Procesar adds nothing, and the waiter is told.
    void productoBorradoTrasElegirlo()
    {
        producto({"P1", "Pasta", 10});
        abrir();
        mesero.abrirMesa(6);
        // The last argument runs between the pick and Procesar, so the product is in hand when it
        // is deleted. Exactly one message must follow, and table 7 must not be marked as occupied.
        mesero.pedir("P1", {}, {}, [] { Ejecutar("DELETE FROM productos WHERE cod_producto = 'P1'"); });
        QVERIFY(lineas().isEmpty());
        QCOMPARE(guion->llamadas().size(), 1);
        QCOMPARE(guion->ultima().texto, "No existe un producto con el código P1");
        QCOMPARE(Consultar("SELECT estatus FROM mesas WHERE id_sala = 1 AND numero = 7").entero("estatus"), 0);
    }

    // The quantity and the discount are read whole when the dish is processed, typed key by key or
    // pasted: a negative, garbled or infinite value, a quantity of nothing and more decimals than the box
    // keeps are refused naming the box and no dish is added; no key is dropped to make a number of it.
    void montosDelPlato_data()
    {
        // The limit on decimals differs by box: the quantity takes three, so "1,0005" is refused,
        // and the discount two, so "1,005" is.
        QTest::addColumn<bool>("descuento"); // the text goes in the discount box, else in the quantity box
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("tecleado");
        // the waiter types the quantity; the discount is the window's to fill
        for (bool d : {false, true})
            for (const char *t : {"-5", "12abc", "1e309", "inf", d ? "1,005" : "1,0005"})
                QTest::addRow("%s %s pegado", d ? "descuento" : "cantidad", t) << d << QString::fromLatin1(t) << false;
        // Zero and "0,0001" are typed in the quantity box only, because a quantity of nothing is
        // refused there.
        for (const char *t : {"-5", "12abc", "1e309", "1,0005", "0", "0,0001"})
            QTest::addRow("cantidad %s tecleado", t) << false << QString::fromLatin1(t) << true;
    }
    void montosDelPlato()
    {
        QFETCH(bool, descuento);
        QFETCH(QString, texto);
        QFETCH(bool, tecleado);
        producto({"P1", "Pasta", 10});
        abrir();
        mesero.abrirMesa(6);
        mesero.teclear(mesero.codigo(), "P1");
        mesero.enter(mesero.codigo());
        // The two Enters go through the quantity and the discount so that Procesar is enabled. The
        // bad text is put in afterwards, and what is tested is the reading at Procesar and not a
        // check on leaving the box.
        mesero.enter(mesero.cantidad());
        mesero.enter(mesero.descuento());
        QLineEdit *caja = descuento ? mesero.descuento() : mesero.cantidad();
        if (tecleado) {
            caja->clear();
            caja->setFocus();
            QTest::keyClicks(caja, texto);
            // The text must stay exactly as typed. If the box filtered keys, "12abc" would turn
            // into 12 and be sold as twelve units.
            QCOMPARE(caja->text(), texto);
        } else {
            caja->setText(texto);
        }
        guion->limpiar();
        QTest::mouseClick(mesero.botonProcesar(), Qt::LeftButton);
        QCOMPARE(guion->ultima().icono, dialogos::Icono::Error);
        const QString nombre = descuento ? "«Descuento»" : "«Cantidad»";
        QVERIFY2(guion->ultima().texto.contains(nombre), qPrintable(guion->ultima().texto));
        QCOMPARE(lineas().size(), 0);
    }

    // The waiter's keys alone: code, Enter, quantity, Enter, Enter leave "Procesar" focused, and Enter
    // there adds the dish; the next word then starts a new dish.
    void procesarConEnter()
    {
        producto({"P1", "Pasta", 10});
        producto({"Q1", "Queso", 5});
        abrir();
        mesero.abrirMesa(6);
        mesero.teclear(mesero.codigo(), "P1");
        // Enter goes to whatever has the focus and not to a named box, so the test fails if the
        // focus stops moving on by itself.
        mesero.enter(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget(), mesero.cantidad());
        QTest::keyClicks(mesero.cantidad(), "2");
        mesero.enter(QApplication::focusWidget());
        mesero.enter(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget(), mesero.botonProcesar());
        mesero.enter(QApplication::focusWidget());
        QList<Linea> l = lineas();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].codigo, "P1");
        QCOMPARE(l[0].cantidad, 2.0);
        QVERIFY(mesero.codigo()->text().isEmpty());
        mesero.pedir("Q1");
        l = lineas();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[1].codigo, "Q1");
    }

    // Each dish costs a few round trips and changes the grid by its own row, yet what the window shows
    // is what the table holds: the grid and the totals after several dishes (taxed, exempt, composite,
    // one viewed grouped) equal a full re-read; another waiter's dish on the table never shows; one the
    // same waiter added from another terminal shows with the next dish. Families are read again for a
    // new table, not for each dish.
    void platosSinReleer()
    {
        producto({"G", "Gravado", 10});
        producto({"E", "Exento", 7.5, 1, 100, "SI"});
        producto({"A", "Arroz", 1});
        producto({"C", "Pabellón", 30, 3});
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C', 2, 'A')");
        abrir();
        mesero.abrirMesa(6);
        // Takes a dish from its code to Procesar and returns how many round trips the final click
        // took. The pick itself is left out, because the counter is read right before the click.
        const auto procesar = [this](const QString &codigo, const QString &cantidad) {
            mesero.teclear(mesero.codigo(), codigo);
            mesero.enter(mesero.codigo());
            mesero.teclear(mesero.cantidad(), cantidad);
            mesero.enter(mesero.cantidad());
            mesero.enter(mesero.descuento());
            const quint64 antes = conexiones::idasYVueltas();
            QTest::mouseClick(mesero.botonProcesar(), Qt::LeftButton);
            return conexiones::idasYVueltas() - antes;
        };
        const Mesero &d = mesero;
        // Collects the five captions and five columns of each grid row as text, so the screen can
        // be compared as a whole before and after a re-read.
        const auto vista = [&] {
            QStringList v{mesero.subtotal(), mesero.iva(), mesero.cargoMesonero(), mesero.total(), mesero.totalDivisa()};
            for (int f = 0; f < d.filas(); ++f)
                for (int c = 0; c < 5; ++c)
                    v << d.celda(f, c).toString();
            return v;
        };

        // the product as picked (a composite with its components), then the write's one block: a link
        // with nothing waiting on its socket is not pinged; the families on the search box's first focus
        // at a table
        QCOMPARE(procesar("G", "2"), 2u);
        lineas_mesa::AgregarPlato({"13", 7, 1}, {"G", 1, 10, 1}); // another waiter's dish on the table
        QCOMPARE(procesar("E", ""), 1u);
        mesero.verAgrupados();
        // Adding a dish while the grouped view is on brings the grid back to single lines, and it
        // still takes one round trip.
        QCOMPARE(procesar("C", "1.5"), 1u);
        QCOMPARE(d.filas(), 3); // back to the dishes one by one
        QCOMPARE(procesar("G", ""), 1u);
        QCOMPARE(d.filas(), 4);
        const QStringList mostrada = vista();
        // Taxed: 2 × 10, the composite's 1.5 × 30 = 45 and one more 10 make 75. Exempt: one at
        // 7.5. The other waiter's 10 is not part of it.
        QCOMPARE(mesero.total(),
                 totales::FormatoMoneda(totales::Calcular(dinero::Local(75), dinero::Local(7.5), 16, 40, {true, 10}).total));
        mesero.refrescarLineas();
        mesero.totalizar();
        QCOMPARE(vista(), mostrada);

        // the same waiter on another terminal: its dish shows with this terminal's next one
        lineas_mesa::AgregarPlato({kMesero, 7, 1}, {"E", 2, 7.5, 1});
        procesar("G", "");
        QCOMPARE(d.filas(), 6);
        // Taxed is now 75 + 10 = 85. Exempt is 7.5 plus the two units of 7.5 the other terminal
        // added, 22.5.
        QCOMPARE(mesero.subtotal(), totales::FormatoMoneda(85 + 22.5));
        const QStringList conElOtro = vista();
        mesero.refrescarLineas();
        mesero.totalizar();
        QCOMPARE(vista(), conElOtro);

        // a family added meanwhile shows once another table is picked
        mesero.busqueda()->setFocus();
        Ejecutar("INSERT INTO categoria (cod_categoria, categoria) VALUES (2, 'POSTRES')");
        procesar("G", "");
        QCOMPARE(mesero.familia(1)->text(), QString());
        mesero.abrirMesa(3);
        // The focus goes to the code box first, so that setting it on the search box is a real
        // change of focus; the families are read when that box gains it.
        mesero.codigo()->setFocus();
        mesero.busqueda()->setFocus();
        QCOMPARE(mesero.familia(1)->text(), "POSTRES");
    }

    // A new table starts with an empty search: the last table's word is not typed onto, nor its list
    // (with the stock as it was then) offered, not even one still being read when the table changed.
    void mesaNuevaBuscaDesdeCero()
    {
        producto({"Q1", "QUESO", 5});
        abrir();
        mesero.abrirMesa(4);
        mesero.teclear(mesero.busqueda(), "QUES");
        // Waits for the list of table 5 to be shown, so that the change of table below has
        // something to clear.
        QTRY_COMPARE(mesero.listaBusqueda()->rowCount(), 1);
        mesero.abrirMesa(6);
        QVERIFY(mesero.busqueda()->text().isEmpty());
        QCOMPARE(mesero.listaBusqueda()->rowCount(), 0);
        mesero.abrirMesa(4);
        mesero.teclear(mesero.busqueda(), "QUESO");
        // Changes table without waiting, so the read for "QUESO" is probably still under way. Its
        // answer belongs to the old table and must be dropped when it arrives.
        mesero.abrirMesa(6);
        // Gives the late answer time to come in. Checking at once would pass simply because
        // nothing had arrived yet.
        QTest::qWait(300);
        QCOMPARE(mesero.listaBusqueda()->rowCount(), 0);
        QVERIFY(mesero.busqueda()->text().isEmpty());
        QTest::keyClicks(mesero.busqueda(), "QUES");
        QCOMPARE(mesero.busqueda()->text(), "QUES");
        QTRY_COMPARE(mesero.listaBusqueda()->rowCount(), 1);
    }

    // Procesar before a table is picked writes nothing, takes no stock and tells the waiter why.
    void sinMesaNadaSeEscribe()
    {
        producto({"P1", "Pasta", 10});
        abrir();
        mesero.pedir("P1");
        QCOMPARE(lineas().size(), 0);
        QCOMPARE(existencia("P1"), 100.0);
        // Compares the whole list of messages, so a second dialog after the warning would fail
        // too.
        QCOMPARE(guion->textos(), QStringList{Form_Ventas_Restaurant::kSinMesa});
        QCOMPARE(guion->ultima().icono, dialogos::Icono::Advertencia);
    }

    // One unit in stock and two asked for. Answering No writes nothing and occupies no table;
    // answering Yes sells them anyway and leaves the stock at -1, so negative stock is a valid
    // state.
    void pocaExistencia()
    {
        producto({"P1", "Pasta", 10, 1, 1});
        abrir();
        mesero.abrirMesa(0);
        guion->responder(false);
        mesero.pedir("P1", "2");
        QVERIFY(guion->vio("Esta solicitando una cantidad mayor a la existente en inventario, desea continuar"));
        QCOMPARE(lineas().size(), 0);
        QCOMPARE(existencia("P1"), 1.0);
        QCOMPARE(Consultar("SELECT SUM(estatus) AS s FROM mesas").entero("s"), 0);
        guion->responder(true);
        mesero.pedir("P1", "2");
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(existencia("P1"), -1.0);
    }

    // Two of C take 2 × 2 = 4 of A and 2 × 0.5 = 1 of B, from stocks of 100. The stock of C itself
    // and that of the service S do not move.
    void compuesto()
    {
        producto({"A", "Arroz", 1});
        producto({"B", "Caraotas", 1, 4});
        producto({"C", "Pabellón", 30, 3, 10});
        producto({"S", "Servicio", 5, 2, 10});
        Ejecutar(
            "INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C', 2, 'A'), ('C', 0.5, 'B')");
        abrir();
        mesero.abrirMesa(1);
        mesero.pedir("S");
        mesero.pedir("C", "2");
        const QList<Linea> l = lineas();
        QCOMPARE(l.size(), 2);
        Recordset pc = Consultar("SELECT * FROM pc_mesas ORDER BY id_pc");
        QCOMPARE(pc.RecordCount(), 2);
        QCOMPARE(pc.texto("cod_producto"), "A");
        QCOMPARE(pc.numero("cantidad"), 4.0);
        // Each component row points to its dish through id_tempventa. C is the second line, so a
        // link to the first one, the service, would show here.
        QCOMPARE(qint64(pc.numero("id_tempventa")), l[1].id);
        QCOMPARE(pc.entero("mesa"), 2);
        QCOMPARE(pc.entero("sala"), 1);
        pc.MoveNext();
        QCOMPARE(pc.texto("cod_producto"), "B");
        QCOMPARE(pc.numero("cantidad"), 1.0);
        QCOMPARE(existencia("A"), 96.0);
        QCOMPARE(existencia("B"), 99.0);
        QCOMPARE(existencia("C"), 10.0);
        QCOMPARE(existencia("S"), 10.0);
    }

    // A composite's components as they are when the dish is written, whatever they were when it was
    // picked: its component rows and the stock they take.
    void recetaTrasElegir_data()
    {
        // escrito describes both the component rows and the stock taken, for a dish of 2. A recipe
        // quantity of 3 gives "A 6", and the added D at 1 gives "D 2".
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("escrito"); // the component rows of a dish of 2, and the stock they take
        QTest::newRow("cantidad") << "UPDATE productos_compuestos SET cantidad = 3 WHERE cod_producto = 'A'"
                                  << "A 6, B 1";
        QTest::newRow("uno más")
            << "INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C', 1, 'D')"
            << "A 4, B 1, D 2";
        QTest::newRow("uno menos") << "DELETE FROM productos_compuestos WHERE cod_producto = 'A'"
                                   << "B 1";
        QTest::newRow("otro código") << "UPDATE productos_compuestos SET cod_producto = 'D' WHERE cod_producto = 'B'"
                                     << "A 4, D 1";
    }
    void recetaTrasElegir()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, escrito);
        for (const char *c : {"A", "B", "D"})
            producto({c, c, 1});
        producto({"C", "Pabellón", 30, 3, 10});
        Ejecutar(
            "INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C', 2, 'A'), ('C', 0.5, 'B')");
        abrir();
        mesero.abrirMesa(1);
        // The recipe changes after C was picked and before it is written. Prices and names are not
        // touched, so the dish must go through and not be refused.
        mesero.pedir("C", "2", {}, [&] { Ejecutar(cambio); });
        QStringList filas;
        for (Recordset pc = Consultar("SELECT cod_producto, cantidad FROM pc_mesas ORDER BY id_pc"); !pc.eof(); pc.MoveNext())
            filas << pc.texto("cod_producto") + u' ' + QString::number(pc.numero("cantidad"));
        QCOMPARE(filas.join(", "), escrito);
        QCOMPARE(lineas().size(), 1);
        QStringList stock;
        // Each component starts at 100, so what is missing from it is what the dish took. Those
        // left untouched are skipped, and the text can be compared with the component rows.
        for (const char *c : {"A", "B", "D"})
            if (const double tomado = 100 - existencia(c); tomado != 0)
                stock << c + (u' ' + QString::number(tomado));
        QCOMPARE(stock.join(", "), escrito); // the rows above are in code order too
        QCOMPARE(existencia("C"), 10.0);
    }

    void falloNoDejaNada()
    {
        producto({"A", "Arroz", 1});
        producto({"C", "Pabellón", 30, 3, 10});
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C', 2, 'A')");
        // The trigger makes the insert of component rows fail, which comes after the dish line in
        // the same operation. The line, the stock and the table's status must all be undone with
        // it.
        EjecutarServidor(QStringLiteral("CREATE TRIGGER `%1`.falla_pc BEFORE INSERT ON `%1`.pc_mesas FOR EACH ROW "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'")
                             .arg(soporte::nombreBase()));
        // A failed check returns from the test at once. The destructor drops the trigger in that
        // case too, or later tests could not add composites.
        struct Quitar {
            ~Quitar() { EjecutarServidor(QStringLiteral("DROP TRIGGER IF EXISTS `%1`.falla_pc").arg(soporte::nombreBase())); }
        } quitar;
        abrir();
        mesero.abrirMesa(0);
        mesero.pedir("C");
        QCOMPARE(guion->ultima().icono, dialogos::Icono::Error);
        QCOMPARE(lineas().size(), 0);
        QCOMPARE(existencia("A"), 100.0);
        QCOMPARE(Consultar("SELECT SUM(estatus) AS s FROM mesas").entero("s"), 0);
    }

    // A dish whose link drops on the way, after the server stored it (its answer lost) or before it
    // reached the server: looked up by its key and, when not there, sent once more. One line, the stock
    // taken once, the table occupied, no message, the window showing the dish once.
    void platoPerdido_data()
    {
        using F = soporte::EnlaceConFallas::Falla;
        QTest::addColumn<F>("falla");
        // After Cortar the dish is stored but the terminal does not know it, so sending it blindly
        // again would double it. After Perder nothing is stored, so not sending it again would
        // lose it. Both must end with one line.
        QTest::newRow("tras llegar") << F::Cortar;
        QTest::newRow("antes de llegar") << F::Perder;
    }
    void platoPerdido()
    {
        QFETCH(soporte::EnlaceConFallas::Falla, falla);
        producto({"G", "Gravado", 10});
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        // While this object lives the window's connection goes through the faulty link. It is made
        // before abrir() so that the window uses it from the start.
        const soporte::ConexionPorElEnlace directa(enlace);
        abrir();
        mesero.abrirMesa(6);
        guion->limpiar();
        // Armed after the table is open, so that the fault hits the insert of the dish and nothing
        // the window reads while opening.
        enlace.armar("INSERT INTO ventasmesas", falla);
        mesero.pedir("G", "2");
        // Without this check the test would also pass if the fault had not fired and the dish had
        // gone through normally.
        QVERIFY(enlace.disparada());
        for (const dialogos::Llamada &l : guion->llamadas())
            QVERIFY2(l.icono != dialogos::Icono::Error, qPrintable(l.texto));
        QCOMPARE(lineas().size(), 1);
        QCOMPARE(lineas().first().cantidad, 2.0);
        QCOMPARE(existencia("G"), 98.0);
        QCOMPARE(Consultar("SELECT estatus FROM mesas WHERE id_sala = 1 AND numero = 7").entero("estatus"), 1);
        QCOMPARE(mesero.filas(), 1);
        QCOMPARE(mesero.subtotal(), totales::FormatoMoneda(20));
    }

    // ---- kitchen and bar tickets ----

    void comandas()
    {
        // K1 and K2 have the same type and ticket settings, but just K1 is asked for its cooking
        // point; they differ in name, description and price. B1 goes to the bar, which asks
        // nothing.
        producto({"K1", "Parrilla", 30, 2, 0, "NO", "Lomito a la parrilla", 1, 2});
        producto({"K2", "Sopa", 8, 2, 0, "NO", "Sopa de res", 1, 2});
        producto({"B1", "Cerveza", 2, 2, 0, "NO", "Cerveza", 1, 3});
        abrir();
        mesero.abrirMesa(6);

        mesero.pedir("K1");
        QVERIFY(mesero.coccionAbierta());
        QCOMPARE(mesero.coccion(3)->text(), "TERMINO MEDIO");
        // the pending ticket is not overwritten by a further dish
        QTest::mouseClick(mesero.botonProcesar(), Qt::LeftButton);
        // While a question is open another Procesar is ignored. Otherwise a second line would be
        // written and the first dish would lose its ticket.
        QCOMPARE(lineas().size(), 1);
        QTest::mouseClick(mesero.coccion(3), Qt::LeftButton);
        QVERIFY(!mesero.coccionAbierta());
        QVERIFY(mesero.entregaAbierta());
        QCOMPARE(mesero.entrega(1)->text(), "PICK UP");
        QTest::mouseClick(mesero.entrega(1), Qt::LeftButton);
        // The kitchen ticket is printed after the last question, not at Procesar. The quantity has
        // its own line here, while the bar puts it after the dish's name.
        QCOMPARE(ultimoTicket("COCINA"),
                 (QStringList{" ---------------------------", "         COMANDA", " ---------------------------",
                              " SALA: 1 MESA: 7", " PEDIDO: Parrilla", " CANT: 1", " FECHA: 06/05/2024", " HORA: 12:00:00",
                              " COCCIÓN: TERMINO MEDIO", " T.E.: PICK UP", ".", "."}));
        QCOMPARE(impresion::predeterminada(), "PRINCIPAL");
        QVERIFY(mesero.codigo()->text().isEmpty());

        // soup: straight to the delivery type, no cooking line
        mesero.pedir("K2", "2");
        QVERIFY(!mesero.coccionAbierta());
        QTest::mouseClick(mesero.entrega(2), Qt::LeftButton);
        const QStringList sopa = ultimoTicket("COCINA");
        QCOMPARE(sopa.at(5), " CANT: 2");
        // Without the cooking point the delivery type moves up one position, to 8. On the ticket
        // of K1 it is at 9, after "COCCIÓN".
        QCOMPARE(sopa.at(8), " T.E.: COMER AQUI");
        QVERIFY(!sopa.join(u'\n').contains("COCCIÓN"));

        mesero.pedir("B1", "2");
        QCOMPARE(ultimoTicket("BARRA"),
                 (QStringList{" ---------------------------", "         COMANDA", " ---------------------------",
                              "SALA: 1 MESA: 7", " PEDIDO: Cerveza  2", " FECHA: 06/05/2024", " HORA: 12:00:00", ".", ".", "."}));
        QCOMPARE(impresion::predeterminada(), "PRINCIPAL");
        QCOMPARE(lineas().size(), 3);

        // a printer that fails: said, the line stays, the main printer is the default again
        const int antes = tickets("BARRA");
        // Keeps the output folder and points the program at a path below /dev/null, which is not a
        // directory, so writing the ticket has to fail. The variable is restored before the
        // checks, since tickets() reads the folder it names.
        const QByteArray carpeta = qgetenv("TARVQUEN_CARPETA_SALIDA");
        qputenv("TARVQUEN_CARPETA_SALIDA", "/dev/null/salida");
        mesero.pedir("B1");
        qputenv("TARVQUEN_CARPETA_SALIDA", carpeta);
        QVERIFY(guion->ultima().texto.startsWith("No se pudo imprimir la comanda"));
        QCOMPARE(lineas().size(), 4);
        QCOMPARE(tickets("BARRA"), antes);
        QCOMPARE(impresion::predeterminada(), "PRINCIPAL");
    }

    // A question with nothing to choose is not asked: no cooking point on file sends a meat dish straight
    // to its delivery type, and no delivery type either sends the ticket at once; Procesar is free again.
    void comandaSinOpciones_data()
    {
        QTest::addColumn<bool>("conEntregas");
        QTest::newRow("sin cocciones") << true;
        QTest::newRow("sin cocciones ni tipos de entrega") << false;
    }
    void comandaSinOpciones()
    {
        QFETCH(bool, conEntregas);
        producto({"K1", "Parrilla", 30, 2, 0, "NO", "Lomito a la parrilla", 1, 2});
        // The copies are temporary tables, which live as long as this connection, so they must be
        // restored and dropped through the same one.
        Ejecutar("CREATE TEMPORARY TABLE copia_cocciones AS SELECT * FROM cocciones");
        Ejecutar("CREATE TEMPORARY TABLE copia_entregas AS SELECT * FROM tipo_entrega");
        // Restores both tables on any way out, a failed check included. They are not among those
        // init() refills, so the tests that follow would find no cooking points or delivery types.
        const auto restaurar = qScopeGuard([] {
            Ejecutar("DELETE FROM cocciones");
            Ejecutar("INSERT INTO cocciones SELECT * FROM copia_cocciones");
            Ejecutar("DELETE FROM tipo_entrega");
            Ejecutar("INSERT INTO tipo_entrega SELECT * FROM copia_entregas");
            Ejecutar("DROP TEMPORARY TABLE copia_cocciones, copia_entregas");
        });
        Ejecutar("DELETE FROM cocciones");
        if (!conEntregas)
            Ejecutar("DELETE FROM tipo_entrega");
        abrir();
        mesero.abrirMesa(6);
        const int antes = tickets("COCINA");
        mesero.pedir("K1");
        QVERIFY(!mesero.coccionAbierta());
        QCOMPARE(mesero.entregaAbierta(), conEntregas);
        if (conEntregas)
            QTest::mouseClick(mesero.entrega(1), Qt::LeftButton);
        QVERIFY(!mesero.entregaAbierta());
        QCOMPARE(tickets("COCINA"), antes + 1);
        const QStringList t = ultimoTicket("COCINA");
        QVERIFY(!t.join(u'\n').contains("COCCIÓN"));
        // The delivery line is printed even when there is no type to choose, with nothing after
        // the colon.
        QCOMPARE(t.at(8), conEntregas ? " T.E.: PICK UP" : " T.E.: ");
        QVERIFY(mesero.codigo()->text().isEmpty());
        // A second dish shows that no question is left pending; if one were, Procesar would be
        // ignored and there would be a single line.
        mesero.pedir("K1");
        QCOMPARE(lineas().size(), 2);
        QVERIFY(guion->textos().isEmpty());
    }

    // Every kitchen question has a way out, Esc or its X: the dish it was about is taken back with its
    // stock, no ticket goes out, a table that had nothing else is free again, and the next dish is taken.
    void comandaCancelada_data()
    {
        // The rows cross the two questions with the two ways out, and the table holds an earlier
        // dish in two of them. That dish must survive, and it decides whether the table ends
        // occupied or free.
        QTest::addColumn<bool>("enEntrega"); // the delivery type asked, after the cooking point
        QTest::addColumn<bool>("conEsc");
        QTest::addColumn<bool>("otroPlato"); // the table held a dish before
        QTest::newRow("Esc en la cocción") << false << true << false;
        QTest::newRow("X de la cocción") << false << false << true;
        QTest::newRow("Esc en el tipo de entrega") << true << true << true;
        QTest::newRow("X del tipo de entrega") << true << false << false;
    }
    void comandaCancelada()
    {
        QFETCH(bool, enEntrega);
        QFETCH(bool, conEsc);
        QFETCH(bool, otroPlato);
        producto({"K1", "Carne", 30, 1, 10, "NO", "Carne asada", 1, 2});
        producto({"S1", "Sopa", 8});
        abrir();
        mesero.abrirMesa(6);
        if (otroPlato)
            mesero.pedir("S1");
        const int antes = tickets("COCINA");
        mesero.pedir("K1", "2");
        QVERIFY(mesero.coccionAbierta());
        // The stock is taken at Procesar, before the questions are answered: 10 less 2 is 8.
        // Cancelling therefore has to give it back and cannot merely drop the ticket.
        QCOMPARE(existencia("K1"), 8.0);
        if (enEntrega) {
            QTest::mouseClick(mesero.coccion(3), Qt::LeftButton);
            QVERIFY(mesero.entregaAbierta());
        }
        // Esc goes to the window and not to the frame, so it has to work wherever the focus is.
        if (conEsc)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            QTest::mouseClick(enEntrega ? mesero.cancelarEntrega() : mesero.cancelarCoccion(), Qt::LeftButton);
        QVERIFY(!mesero.coccionAbierta() && !mesero.entregaAbierta());
        QCOMPARE(lineas().size(), otroPlato ? 1 : 0);
        QCOMPARE(existencia("K1"), 10.0);
        QCOMPARE(Consultar("SELECT estatus FROM mesas WHERE id_sala = 1 AND numero = 7").entero("estatus"), otroPlato ? 1 : 0);
        QCOMPARE(tickets("COCINA"), antes);
        QVERIFY(mesero.codigo()->text().isEmpty());
        QCOMPARE(mesero.filas(), otroPlato ? 1 : 0);
        // the next dish is asked about from the start, with no cooking point left over
        mesero.pedir("K1");
        QVERIFY(mesero.coccionAbierta());
        QTest::mouseClick(mesero.coccion(0), Qt::LeftButton);
        QTest::mouseClick(mesero.entrega(0), Qt::LeftButton);
        // Exactly one ticket more than at the start: the cancelled dish printed none, and the next
        // one printed its own.
        QCOMPARE(tickets("COCINA"), antes + 1);
        QCOMPARE(lineas().size(), otroPlato ? 2 : 1);
        QVERIFY(guion->textos().isEmpty());
    }

    // A fresh installation names no kitchen, bar or main printer: the dishes' tickets go to the
    // program's default printer, and the waiter is told so once, not at every dish.
    void comandasSinImpresora()
    {
        producto({"K2", "Sopa", 8, 2, 0, "NO", "Sopa de res", 1, 2});
        producto({"B1", "Cerveza", 2, 2, 0, "NO", "Cerveza", 1, 3});
        // The names are emptied both in the configuration and in the session, since init() fills
        // both and either could still supply a printer.
        Ejecutar("UPDATE configuracion SET impresoraw = '', pclaverest = '', dato3 = ''");
        Sesion &s = sesion();
        s.ImpresoraCocina.clear();
        s.ImpresoraBarra.clear();
        s.ImpresoraPrincipal.clear();
        impresion::establecerPredeterminada("PDF");
        const int antes = tickets("PDF");
        abrir();
        mesero.abrirMesa(6);
        mesero.pedir("K2");
        QTest::mouseClick(mesero.entrega(2), Qt::LeftButton);
        mesero.pedir("B1");
        mesero.pedir("B1", "2");
        QCOMPARE(lineas().size(), 3);
        // One kitchen ticket and two bar tickets all land on the default printer, and the single
        // message checked below covers the three dishes.
        QCOMPARE(tickets("PDF"), antes + 3);
        QCOMPARE(ultimoTicket("PDF").at(4), " PEDIDO: Cerveza  2");
        QCOMPARE(guion->llamadas().size(), 1);
        QVERIFY(guion->ultima().texto.contains("\"Configuración Impresoras\""));
        QCOMPARE(impresion::predeterminada(), "PDF");
    }

    // ---- two terminals on one table ----

    void mesaOcupada()
    {
        producto({"P1", "Pasta", 10});
        abrir();
        mesero.abrirMesa(4);
        // Shortens the wait so that the refusal comes quickly. cleanup() puts the usual value
        // back.
        BloqueoMesa::kEspera = 1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("otro"));
            db.setDatabaseName(conexiones::cadenaLocal());
            QVERIFY(db.open());
        }
        {
            // Takes hall 1, table 5 through the other connection, which is the table opened at
            // position 4. The lock is released at the end of the block, and the same order then
            // goes through.
            const BloqueoMesa otro(1, 5, QStringLiteral("otro"));
            mesero.pedir("P1");
            QVERIFY(guion->vio(BloqueoMesa::kOcupada));
            QCOMPARE(lineas().size(), 0);
            QCOMPARE(existencia("P1"), 100.0);
        }
        conexiones::cerrar(QStringLiteral("otro"));
        mesero.pedir("P1");
        QCOMPARE(lineas().size(), 1);
    }

    // Two processes of this same program add 200 dishes each to one table, as users 14 and 13.
    // What is checked is that no line, component row or stock change is lost or mixed up between
    // them.
    void carrera()
    {
        constexpr int kPorTerminal = 200;
        producto({"A", "Arroz", 1, 1, 5000});
        producto({"B", "Caraotas", 1, 1, 5000});
        producto({"C", "Pabellón", 30, 3, 0});
        Ejecutar(
            "INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C', 2, 'A'), ('C', 0.5, 'B')");
        QList<QProcess *> terminales;
        for (const char *usuario : {"14", "13"}) {
            auto *p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--carrera"), usuario, QString::number(kPorTerminal)});
            QVERIFY(p->waitForStarted());
            terminales << p;
        }
        // Waits until both terminals have said they are connected before either gets its signal.
        // Releasing the first one earlier would let it finish much of its work alone.
        for (QProcess *p : terminales) {
            while (!p->canReadLine())
                QVERIFY(p->waitForReadyRead(60000));
            QCOMPARE(p->readLine().trimmed(), QByteArray("listo"));
        }
        for (QProcess *p : terminales)
            p->write("\n");
        for (QProcess *p : terminales) {
            QVERIFY(p->waitForFinished(600000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QCOMPARE(cuenta("ventasmesas"), 2 * kPorTerminal);
        // 400 lines, half of them composites, make 200 × 2 = 400 component rows.
        QCOMPARE(cuenta("pc_mesas"), 2 * kPorTerminal); // half the lines are composites of two components
        // every composite line has exactly its own two component rows
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventasmesas v WHERE v.cod_producto = 'C' AND "
                           "(SELECT COUNT(*) FROM pc_mesas c WHERE c.id_tempventa = v.id_tempventa) <> 2")
                     .entero("n"),
                 0);
        // The reverse check: a component row whose line does not exist, or belongs to a plain
        // dish, is counted. The left join keeps rows without a line, which then show a null
        // product.
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM pc_mesas c LEFT JOIN ventasmesas v ON v.id_tempventa = c.id_tempventa "
                           "WHERE v.cod_producto IS NULL OR v.cod_producto <> 'C'")
                     .entero("n"),
                 0);
        // half the dishes plain A, half composites of 2 A and 0.5 B
        QCOMPARE(existencia("A"), 5000.0 - kPorTerminal - kPorTerminal * 2);
        // 200 composites of half a unit take 100 of B and leave 4900. For A it is 200 plain dishes
        // and 200 × 2 in composites, 600 in all, leaving 4400.
        QCOMPARE(existencia("B"), 5000.0 - kPorTerminal * 0.5);
    }

    // The titles of the totals show whole ("% MESONERO:", not "% MESONERC").
    void titulosDeTotales()
    {
        abrir();
        // Compares the width the text needs with the width the label has. A label that is too
        // narrow cuts its text without any error.
        for (int i : {1, 2, 3, 6})
            QVERIFY2(mesero.rotuloTotales(i)->sizeHint().width() <= mesero.rotuloTotales(i)->width(),
                     qPrintable(mesero.rotuloTotales(i)->text()));
    }

    // The window's own close button takes its frame in the main window's area with it: no empty
    // "[Ventas Restaurante]" is left behind.
    void cerrarConSuBoton()
    {
        QMdiArea area;
        area.resize(1280, 900);
        area.show();
        ventanas::fijarAreaMdi(&area);
        // Opened through ventanas::mostrar, as the main window does, and not through abrir(),
        // which would give it no frame in the area. w stays null and cleanup() leaves this window
        // alone.
        auto *v = ventanas::mostrar<Form_Ventas_Restaurant>(QStringLiteral("Form_Ventas_Restaurant"));
        QVERIFY(v);
        QCOMPARE(area.subWindowList().size(), 1);
        QTest::mouseClick(Mesero(v).botonSalir(), Qt::LeftButton);
        QTRY_VERIFY(area.subWindowList().isEmpty());
        QVERIFY(!ventanas::abierta(QStringLiteral("Form_Ventas_Restaurant")));
        // The area is a local of this test, so the program must stop pointing to it before it is
        // destroyed.
        ventanas::fijarAreaMdi(nullptr);
    }

    // ---- taking dishes back off a table ----

    // Table 7: H × 2, and the composite C × 2 of A × 1 and B × 0.5, with its two component rows.
    void mesaSiete()
    {
        producto({"H", "Helado", 5});
        producto({"A", "Arroz", 1});
        producto({"B", "Caraotas", 1});
        producto({"C", "Pabellón", 30, 3, 10});
        Ejecutar(
            "INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C', 1, 'A'), ('C', 0.5, 'B')");
        abrir();
        mesero.abrirMesa(6);
        mesero.pedir("H", "2");
        mesero.pedir("C", "2");
    }
    // Fills in the login boxes of either cancel frame. The defaults are the administrator the
    // tests expect to be accepted; ingresoAdministrador() passes others.
    void administrador(QLineEdit *usuario, QLineEdit *clave, const QString &login = "admin", const QString &pass = "admin")
    {
        mesero.teclear(usuario, login);
        mesero.teclear(clave, pass);
    }

    void anular_data()
    {
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<QList<double>>("existencias"); // H, A, B afterwards
        QTest::addColumn<QStringList>("lineasQuedan");
        QTest::addColumn<int>("componentes");
        QTest::addColumn<QStringList>("registrados");
        QTest::addColumn<int>("estatus");
        // Cancelling the item gives the components back and records nothing. H keeps its line, so
        // the table stays occupied.
        QTest::newRow("item") << "item" << QList<double>{98, 100, 100} << QStringList{"H"} << 0 << QStringList{} << 1;
        // Waste takes the line off without returning its stock, and writes down the components
        // lost, A 2 and B 1, instead of the composite C. The component rows remain in pc_mesas.
        QTest::newRow("merma") << "merma" << QList<double>{98, 98, 99} << QStringList{"H"} << 2 << QStringList{"A 2 7", "B 1 7"}
                               << 1;
        // Cancelling the table also returns no stock. H is recorded as itself and C through its
        // components, the component rows go, and the table is freed.
        QTest::newRow("mesa") << "mesa" << QList<double>{98, 98, 99} << QStringList{} << 0
                              << QStringList{"H 2 7", "A 2 7", "B 1 7"} << 0;
    }
    void anular()
    {
        QFETCH(QString, operacion);
        mesaSiete();
        QCOMPARE(existencia("A"), 98.0);
        mesero.elegirLinea(1);
        guion->responder(true);
        if (operacion == "item") {
            QTest::mouseClick(mesero.botonAnularItem(), Qt::LeftButton);
            QVERIFY(mesero.anularItemAbierto());
            QVERIFY(mesero.tecladoVisible());
            administrador(mesero.cajaAnularItem(0), mesero.cajaAnularItem(1));
            QTest::mouseClick(mesero.aceptarAnularItem(), Qt::LeftButton);
            QVERIFY(!mesero.anularItemAbierto());
            QVERIFY(mesero.cajaAnularItem(0)->text().isEmpty());
        } else if (operacion == "merma") {
            QTest::mouseClick(mesero.botonMerma(), Qt::LeftButton);
            QCOMPARE(mesero.lineaElegida(), 0.0);
        } else {
            QTest::mouseClick(mesero.botonAnularMesa(), Qt::LeftButton);
            QVERIFY(mesero.anularMesaAbierto());
            mesero.teclear(mesero.cajaAnularMesa(0), "7");
            administrador(mesero.cajaAnularMesa(1), mesero.cajaAnularMesa(2));
            QTest::mouseClick(mesero.aceptarAnularMesa(), Qt::LeftButton);
            QVERIFY(!mesero.anularMesaAbierto());
            QCOMPARE(mesero.cajaAnularMesa(0)->text(), "7");
            QVERIFY(mesero.mapaAbierto());
            // Table 7 must look like table 1, which this test did not use, so the test does not
            // need to repeat the colour.
            QCOMPARE(mesero.numeroDelMapa(6)->styleSheet(), mesero.numeroDelMapa(0)->styleSheet()); // drawn free
        }
        QCOMPARE(guion->llamadas().first().texto,
                 operacion == "mesa" ? " ¿Esta usted seguro anular la mesa ?" : " ¿Esta usted seguro anular este item ?");
        QFETCH(QList<double>, existencias);
        QCOMPARE((QList<double>{existencia("H"), existencia("A"), existencia("B")}), existencias);
        QStringList quedan;
        for (const Linea &l : lineas())
            quedan << l.codigo;
        QTEST(quedan, "lineasQuedan");
        QCOMPARE(mesero.filas(), quedan.size());
        QTEST(int(cuenta("pc_mesas")), "componentes");
        QTEST(eliminados(), "registrados");
        QTEST(int(Consultar("SELECT estatus FROM mesas WHERE numero = 7 AND id_sala = 1").entero("estatus")), "estatus");
        // For the item cancel there are no rows and the loop does not run. For the others each
        // record carries the moment, shift and company, and both user columns hold the waiter, not
        // the administrator who typed the password.
        for (Recordset e = Consultar("SELECT * FROM productos_eliminados"); !e.eof(); e.MoveNext()) {
            QCOMPARE(e.valor("fecha").toDate(), QDate(2024, 5, 6));
            QCOMPARE(e.texto("hora"), "12:00:00");
            QCOMPARE(e.entero("turno"), sesion().TurnoActual);
            QCOMPARE(e.texto("rif"), "J-30123456-7");
            QCOMPARE(e.texto("id_usuario"), kMesero);
            QCOMPARE(e.texto("id_usuarioe"), kMesero);
        }
        if (operacion == "merma") {
            // the pick is gone: a second waste asks for a line first
            QTest::mouseClick(mesero.botonMerma(), Qt::LeftButton);
            QCOMPARE(guion->ultima().texto, "Debe seleccionar un item");
            QCOMPARE(guion->ultima().titulo, "Verifique e intente nuevamente");
        }
    }

    // The search list shows the stock as the database holds it after each dish and after an item's
    // cancel, which gives it back, the list still the one typed.
    void existenciaEnLaBusqueda_data()
    {
        QTest::addColumn<QString>("operacion");
        QTest::newRow("dos platos") << "plato";
        QTest::newRow("anular item") << "item";
    }
    void existenciaEnLaBusqueda()
    {
        QFETCH(QString, operacion);
        // Both names start with "PA", so the list holds the dish being sold and another one whose
        // stock must not change.
        producto({"PB", "PABELLON", 30, 1, 50});
        producto({"PS", "PASTICHO", 25, 1, 10});
        abrir();
        mesero.abrirMesa(6);
        mesero.teclear(mesero.busqueda(), "PA");
        QTRY_COMPARE(mesero.listaBusqueda()->rowCount(), 2);
        auto *grid = hallarControl<QTableView>(w, QStringLiteral("DataGrid2"), "the restaurant window");
        // Finds the row by its code, since the order could change when the list is read again.
        // Column 4 is the stock, and "sin fila" makes a missing row show up clearly in a failed
        // comparison.
        const auto mostrada = [&](const QString &codigo) {
            const ModeloBusqueda *m = mesero.listaBusqueda();
            for (int f = 0; f < m->rowCount(); ++f)
                if (m->codigo(f) == codigo)
                    return m->data(m->index(f, 4), Qt::DisplayRole).toString();
            return QStringLiteral("sin fila");
        };
        QCOMPARE(mostrada("PB"), FormatoNumero(50, 3));
        const auto servir = [&] {
            const ModeloBusqueda *m = mesero.listaBusqueda();
            // The list has two rows, so PB is in the second whenever it is not in the first. The
            // click goes to the grid itself, to pick the product as the waiter would.
            const int fila = m->codigo(0) == u"PB" ? 0 : 1;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(m->index(fila, 1)).center());
            QCOMPARE(mesero.venta().productoEnMano()->codigo, "PB");
            mesero.teclear(mesero.cantidad(), "2");
            mesero.enter(mesero.cantidad());
            mesero.enter(mesero.descuento());
            QTest::mouseClick(mesero.botonProcesar(), Qt::LeftButton);
        };
        servir();
        // The list refreshes its stock after the dish is written, so the new figure is waited for:
        // 50 goes to 48, then to 46 with a second dish, or back to 50 when the first is cancelled.
        QTRY_COMPARE(mostrada("PB"), FormatoNumero(48, 3));
        if (operacion == "plato") {
            servir();
            QTRY_COMPARE(mostrada("PB"), FormatoNumero(46, 3));
        } else {
            guion->responder(true);
            mesero.elegirLinea(0);
            QTest::mouseClick(mesero.botonAnularItem(), Qt::LeftButton);
            administrador(mesero.cajaAnularItem(0), mesero.cajaAnularItem(1));
            QTest::mouseClick(mesero.aceptarAnularItem(), Qt::LeftButton);
            QTRY_COMPARE(mostrada("PB"), FormatoNumero(50, 3));
        }
        QCOMPARE(mostrada("PB"), FormatoNumero(existencia("PB"), 3));
        QCOMPARE(mostrada("PS"), FormatoNumero(10, 3));
        QCOMPARE(mesero.listaBusqueda()->busqueda().texto, "PA");
    }

    void anularPorTipo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<double>("vuelve");
        QTest::newRow("producto, uno y medio") << 1 << "1,5" << 1.5;
        QTest::newRow("servicio") << 2 << "3" << 0.0;
        QTest::newRow("otro") << 4 << "2" << 0.0;
    }
    void anularPorTipo()
    {
        QFETCH(int, tipo);
        QFETCH(QString, cantidad);
        producto({"P", "Plato", 10, tipo, 50});
        abrir();
        mesero.abrirMesa(2);
        mesero.pedir("P", cantidad);
        // Read after the dish was added, so the difference further down is what the cancel
        // returns, and not the sale and the cancel together.
        const double antes = existencia("P");
        mesero.elegirLinea(0);
        QTest::mouseClick(mesero.botonAnularItem(), Qt::LeftButton);
        administrador(mesero.cajaAnularItem(0), mesero.cajaAnularItem(1));
        guion->responder(true);
        QTest::mouseClick(mesero.aceptarAnularItem(), Qt::LeftButton);
        QCOMPARE(lineas().size(), 0);
        QTEST(existencia("P") - antes, "vuelve");
        // the table stays occupied; the waste of a line no longer stored does nothing
        QCOMPARE(Consultar("SELECT estatus FROM mesas WHERE numero = 3 AND id_sala = 1").entero("estatus"), 1);
        guion->responder(true);
        // The line was just cancelled, so there is nothing to waste. Neither an old pick nor the
        // Yes waiting in the script may produce a record.
        QTest::mouseClick(mesero.botonMerma(), Qt::LeftButton);
        QCOMPARE(cuenta("productos_eliminados"), 0);
    }

    void ingresoAdministrador_data()
    {
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("aceptado");
        QTest::newRow("administrador") << "item"
                                       << "admin"
                                       << "admin" << true;
        QTest::newRow("gerente") << "item"
                                 << "gerente"
                                 << "1234" << false;
        QTest::newRow("administrador en baja") << "item"
                                               << "baja"
                                               << "1234" << false;
        QTest::newRow("clave de otro") << "item"
                                       << "admin"
                                       << "1234" << false;
        // Quotes and SQL words are just the text of a login that does not exist. These rows must
        // end like a wrong password, with the same message.
        QTest::newRow("inyección") << "item"
                                   << "admin' OR '1'='1' -- "
                                   << "x' OR '1'='1" << false;
        QTest::newRow("mesa, gerente") << "mesa"
                                       << "gerente"
                                       << "1234" << false;
        QTest::newRow("mesa, inyección") << "mesa"
                                         << "' OR 1=1 OR login='"
                                         << "' OR '1'='1" << false;
    }
    void ingresoAdministrador()
    {
        QFETCH(QString, operacion);
        QFETCH(QString, login);
        QFETCH(QString, clave);
        QFETCH(bool, aceptado);
        // One user has an active account but a level that is not enough, the other the right level
        // but an account that is not active. Their ids start at 20 so that init() removes them.
        soporte::comoPropietario(
            "INSERT INTO usuarios (id_usuario, nombre_usuario, login, clave, nivel, estatus, sala) VALUES "
            "(20, 'gerente', 'gerente', ?, 'Gerente', 'Activo', 1), (21, 'baja', 'baja', ?, 'Administrador', 'Baja', 1)",
            {hashClave("1234"), hashClave("1234")});
        mesaSiete();
        mesero.elegirLinea(0);
        guion->responder(true);
        QGroupBox *marco = operacion == "item" ? mesero.marcoAnularItem() : mesero.marcoAnularMesa();
        QLineEdit *usuario = operacion == "item" ? mesero.cajaAnularItem(0) : mesero.cajaAnularMesa(1);
        if (operacion == "item") {
            QTest::mouseClick(mesero.botonAnularItem(), Qt::LeftButton);
            administrador(mesero.cajaAnularItem(0), mesero.cajaAnularItem(1), login, clave);
            QTest::mouseClick(mesero.aceptarAnularItem(), Qt::LeftButton);
        } else {
            QTest::mouseClick(mesero.botonAnularMesa(), Qt::LeftButton);
            mesero.teclear(mesero.cajaAnularMesa(0), "7");
            administrador(mesero.cajaAnularMesa(1), mesero.cajaAnularMesa(2), login, clave);
            QTest::mouseClick(mesero.aceptarAnularMesa(), Qt::LeftButton);
        }
        // mesaSiete() leaves two lines. The single accepted row cancels an item, so one remains;
        // each refused row must leave both.
        QCOMPARE(lineas().size(), aceptado ? 1 : 2);
        QCOMPARE(marco->isVisible(), !aceptado);
        if (!aceptado) {
            QCOMPARE(guion->ultima().texto,
                     operacion == "item" ? "Clave Erronea ó el nivel no tiene autorización" : "Clave Erronea");
            QCOMPARE(guion->ultima().titulo, "Anulación de Mesas");
            QCOMPARE(guion->ultima().icono, dialogos::Icono::Error);
            // After a refusal the frame stays open with the login as typed, so the user can
            // correct it without starting again.
            QCOMPARE(usuario->text(), login);
            QCOMPARE(cuenta("productos_eliminados"), 0);
        }
    }

    // The table to cancel is read whole, typed or pasted: "1.2" or "7abc" cancels no table; the box is
    // named and nothing changes.
    void anularMesaIlegible_data()
    {
        // Letters after the number, a sign, a decimal part, and a number too large for a 32-bit
        // integer.
        QTest::addColumn<QString>("mesa");
        for (const char *t : {"7abc", "-7", "1.2", "99999999999"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void anularMesaIlegible()
    {
        QFETCH(QString, mesa);
        mesaSiete();
        const QString antes = estado();
        QTest::mouseClick(mesero.botonAnularMesa(), Qt::LeftButton);
        mesero.cajaAnularMesa(0)->setText(mesa);
        administrador(mesero.cajaAnularMesa(1), mesero.cajaAnularMesa(2));
        guion->limpiar();
        // The script would answer Yes, so if the table number were read as 7 the cancel would go
        // through and the comparison of estado() would show it.
        guion->responder(true);
        QTest::mouseClick(mesero.aceptarAnularMesa(), Qt::LeftButton);
        QCOMPARE(guion->ultima().icono, dialogos::Icono::Error);
        QVERIFY2(guion->ultima().texto.contains("«Mesa»"), qPrintable(guion->ultima().texto));
        QVERIFY(mesero.anularMesaAbierto());
        QCOMPARE(estado(), antes);
        QCOMPARE(cuenta("productos_eliminados"), 0);
    }

    void sinLineaNiRespuesta()
    {
        mesaSiete();
        QTest::mouseClick(mesero.botonAnularItem(), Qt::LeftButton);
        QCOMPARE(guion->ultima().texto, "Debe seleccionar un item");
        QVERIFY(!mesero.anularItemAbierto());
        // answered No: nothing changes and the pick stays
        mesero.elegirLinea(0);
        const QString antes = estado();
        // Answers No to the waste, and again to the table cancel further down. The two operations
        // share one before-and-after comparison, which covers lines, stock, components, tables and
        // records.
        guion->responder(false);
        QTest::mouseClick(mesero.botonMerma(), Qt::LeftButton);
        QVERIFY(mesero.lineaElegida() != 0);
        QTest::mouseClick(mesero.botonAnularMesa(), Qt::LeftButton);
        mesero.teclear(mesero.cajaAnularMesa(0), "7");
        administrador(mesero.cajaAnularMesa(1), mesero.cajaAnularMesa(2));
        guion->responder(false);
        QTest::mouseClick(mesero.aceptarAnularMesa(), Qt::LeftButton);
        QCOMPARE(estado(), antes);
        // the keypad walks the table cancel's boxes: Aceptar moves on, then cancels
        mesero.cajaAnularMesa(0)->clear();
        mesero.cajaAnularMesa(0)->setFocus();
        QCOMPARE(mesero.campoTeclado(), 6);
        mesero.pulsar(7);
        // The codes go 6, 7 and 8 through the table, the login and the password, and the Ok on the
        // last one cancels. The login and password typed before the No are still in their boxes,
        // so just the table number is entered again.
        mesero.ok();
        QCOMPARE(mesero.campoTeclado(), 7);
        mesero.ok();
        QCOMPARE(mesero.campoTeclado(), 8);
        guion->responder(true);
        mesero.ok();
        QCOMPARE(lineas().size(), 0);
        // a table without lines is freed all the same and records nothing more
        Ejecutar("UPDATE mesas SET estatus = 1 WHERE numero = 8 AND id_sala = 1");
        anulaciones::AnularMesa(8, 1, {kMesero, 1, {}, momento()});
        QCOMPARE(Consultar("SELECT estatus FROM mesas WHERE numero = 8 AND id_sala = 1").entero("estatus"), 0);
        // The three records are those of table 7: H, and A and B for the composite. Table 8 had no
        // lines and adds none.
        QCOMPARE(cuenta("productos_eliminados"), 3);
    }

    void dosTerminalesAnulanLaMismaLinea()
    {
        producto({"A", "Arroz", 1, 1, 100});
        producto({"B", "Caraotas", 1, 1, 100});
        producto({"C", "Pabellón", 30, 3, 0});
        Ejecutar(
            "INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C', 2, 'A'), ('C', 0.5, 'B')");
        // Three of C take 6 of A and 1.5 of B, leaving 94 and 98.5. If both terminals returned
        // them, A would end at 106 and not at 100.
        const qint64 id = lineas_mesa::AgregarPlato({kMesero, 5, 1}, {"C", 3, 30, 3});
        QCOMPARE(existencia("A"), 94.0);
        QList<QProcess *> terminales;
        for (int i = 0; i < 2; ++i)
            terminales << terminal(this, {QStringLiteral("--anular"), QString::number(id)});
        for (QProcess *p : terminales)
            p->write("\n");
        int tomadas = 0;
        for (QProcess *p : terminales) {
            QVERIFY(p->waitForFinished(60000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            tomadas += p->readAll().trimmed().toInt();
        }
        // One terminal reports the cancel as its own and the other finds the line gone. Both must
        // exit with 0, because arriving second is not an error.
        QCOMPARE(tomadas, 1);
        QCOMPARE(existencia("A"), 100.0);
        QCOMPARE(existencia("B"), 100.0);
        QCOMPARE(cuenta("pc_mesas"), 0);
    }

    // While another terminal adds `platos` dishes to table 5 (A, and the composite C of 2 A and 0.5 B, in
    // turn), this one runs `accion` again and again.
    void mientrasOtroAgrega(int platos, const std::function<void()> &accion)
    {
        producto({"A", "Arroz", 1, 1, 5000});
        producto({"B", "Caraotas", 1, 1, 5000});
        producto({"C", "Pabellón", 30, 3, 0});
        Ejecutar(
            "INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C', 2, 'A'), ('C', 0.5, 'B')");
        // This process competes for the table as well, so its own wait is raised to match the
        // other terminal's.
        BloqueoMesa::kEspera = 60;
        QProcess *p = terminal(this, {QStringLiteral("--carrera"), kMesero, QString::number(platos)});
        p->write("\n");
        int vueltas = 0;
        while (p->state() != QProcess::NotRunning) {
            accion();
            ++vueltas;
            // Pauses up to 5 milliseconds and lets QProcess notice that the child has ended. No
            // event loop runs here, so without this call state() would not change and the loop
            // would not end.
            p->waitForFinished(5);
        }
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        // At least one turn must have run while the other terminal was at work; otherwise the test
        // would have proved nothing about the two together.
        QVERIFY(vueltas > 0);
    }

    void anularMesaMientrasOtroAgrega()
    {
        constexpr int kPlatos = 60;
        mientrasOtroAgrega(kPlatos, [] { anulaciones::AnularMesa(5, 1, {kMesero, 1, {}, momento()}); });
        // A failed check inside mientrasOtroAgrega() returns from that helper alone. This stops
        // the test here, so the counts below do not add failures of their own.
        if (QTest::currentTestFailed())
            return;
        // each dish either recorded and gone, or still on the table with its own component rows
        const auto quedan = [](const char *codigo) {
            return Consultar("SELECT COUNT(*) AS n FROM ventasmesas WHERE cod_producto = ?", {codigo}).entero("n");
        };
        // The quantity tells where a record came from: A with 1 is a plain dish, A with 2 is part
        // of a composite, and B with 0.5 stands for one composite.
        const auto registrados = [](const char *codigo, double cantidad) {
            return Consultar("SELECT COUNT(*) AS n FROM productos_eliminados WHERE cod_producto = ? AND cantidad = ?",
                             {codigo, cantidad})
                .entero("n");
        };
        // 60 dishes are 30 of A and 30 of C. Each must be either still on the table or recorded,
        // so the two counts add up to 30; a dish lost or recorded twice breaks the sum.
        QCOMPARE(quedan("A") + registrados("A", 1), kPlatos / 2);
        QCOMPARE(quedan("C") + registrados("B", 0.5), kPlatos / 2);
        QCOMPARE(registrados("A", 2), registrados("B", 0.5));
        QCOMPARE(cuenta("pc_mesas"), 2 * quedan("C"));
    }

    // ---- moving a table ----

    // caja1 (hall 1) has two lines on table 5, one of them a composite; admin has a composite there too.
    void mesaCinco()
    {
        producto({"A", "Arroz", 1});
        producto({"B", "Caraotas", 1});
        producto({"C", "Pabellón", 30, 3, 10});
        producto({"H", "Helado", 5});
        Ejecutar(
            "INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C', 1, 'A'), ('C', 0.5, 'B')");
        // Written directly under user 13 and before the window opens, so table 5 holds a line that
        // the waiter's own moves must leave where it is.
        lineas_mesa::AgregarPlato({"13", 5, 1}, {"C", 1, 30, 3});
        abrir();
        mesero.abrirMesa(4);
        mesero.pedir("H");
        mesero.pedir("C");
    }

    void moverMesa()
    {
        mesaCinco();
        QTest::mouseClick(mesero.botonMoverMesa(), Qt::LeftButton);
        QVERIFY(mesero.moverMesaAbierto());
        // The frame opens on the current waiter and hall, so a move within the hall needs just the
        // two table numbers.
        QCOMPARE(mesero.comboMesero()->currentText(), "caja1");
        QCOMPARE(mesero.comboSala()->currentText(), "1");
        mesero.teclear(mesero.cajaMoverMesa(0), "5");
        mesero.enter(mesero.cajaMoverMesa(0));
        QCOMPARE(mesero.campoTeclado(), 5);
        mesero.teclear(mesero.cajaMoverMesa(1), "9");
        QCOMPARE(soporte::elegirConRaton(mesero.comboMesero(), "caja2"), "caja2");
        QCOMPARE(mesero.comboMesero()->currentText(), "caja2");
        QCOMPARE(mesero.comboMesero()->findText("caja2"), 2);
        // Choosing a cashier changes the hall to that cashier's own, here 2, and the move then
        // goes to table 9 of hall 2.
        QCOMPARE(mesero.comboSala()->currentText(), "2");
        QTest::mouseClick(mesero.aceptarMoverMesa(), Qt::LeftButton);
        QVERIFY(!mesero.moverMesaAbierto());
        QVERIFY(mesero.cajaMoverMesa(0)->text().isEmpty());
        QCOMPARE(mesero.filas(), 0);
        // The lines change table, hall and user together, to 9, 2 and 15. Listing them by id also
        // shows that they kept their order.
        QCOMPARE(Consultar("SELECT GROUP_CONCAT(cod_producto ORDER BY id_tempventa) AS c FROM ventasmesas "
                           "WHERE nu_factura = 9 AND id_sala = 2 AND id_usuario = 15")
                     .texto("c"),
                 "H,C");
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventasmesas WHERE nu_factura = 5 AND id_sala = 1 AND id_usuario = 13")
                     .entero("n"),
                 1);
        // each composite's component rows went with its own line
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM pc_mesas c JOIN ventasmesas v ON v.id_tempventa = c.id_tempventa "
                           "WHERE c.mesa = v.nu_factura AND c.sala = v.id_sala")
                     .entero("n"),
                 4);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM pc_mesas WHERE mesa = 9 AND sala = 2").entero("n"), 2);
        // admin's line keeps table 5 occupied; the target is occupied too, and the map of hall 1 is redrawn
        QCOMPARE(estado().split(u'\n').filter(QRegularExpression("^m ")), (QStringList{"m 5 1", "m 9 2"}));
        QVERIFY(mesero.mapaAbierto());
        // once the last line of table 5 leaves, it is free
        Ejecutar("UPDATE ventasmesas SET id_usuario = 14 WHERE nu_factura = 5");
        QTest::mouseClick(mesero.botonMoverMesa(), Qt::LeftButton);
        mesero.teclear(mesero.cajaMoverMesa(0), "5");
        mesero.teclear(mesero.cajaMoverMesa(1), "6");
        QTest::mouseClick(mesero.aceptarMoverMesa(), Qt::LeftButton);
        // Table 5 drops out of the list because its last line has left, and 6 comes in. Table 9 of
        // the other hall is not touched by this second move.
        QCOMPARE(estado().split(u'\n').filter(QRegularExpression("^m ")), (QStringList{"m 6 1", "m 9 2"}));
    }

    void moverRechazado_data()
    {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("cajero");
        QTest::addColumn<QString>("sala");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        const QString mesas = "Debe colocar las mesas de orgine o destino";
        // a table box reads its whole text: a garbled or negative number is refused naming the box
        const auto rechazo = [](const char *t, const char *caja) {
            return MensajeNumero(LeerTecleado(t, rango::EnteroNoNegativo), caja, rango::EnteroNoNegativo);
        };
        QTest::newRow("sin destino") << "5"
                                     << ""
                                     << "caja1"
                                     << "1" << mesas << "Verificar los datos";
        QTest::newRow("origen sin número") << "x"
                                           << "9"
                                           << "caja1"
                                           << "1" << rechazo("x", "Origen") << "Verificación de Datos";
        QTest::newRow("origen con letras") << "5a"
                                           << "9"
                                           << "caja1"
                                           << "1" << rechazo("5a", "Origen") << "Verificación de Datos";
        QTest::newRow("destino con letras") << "5"
                                            << "9abc"
                                            << "caja1"
                                            << "1" << rechazo("9abc", "Destino") << "Verificación de Datos";
        QTest::newRow("destino negativo") << "5"
                                          << "-9"
                                          << "caja1"
                                          << "1" << rechazo("-9", "Destino") << "Verificación de Datos";
        QTest::newRow("cajero desconocido") << "5"
                                            << "9"
                                            << "nadie' OR '1'='1"
                                            << "1"
                                            << "Debe tener un cajero seleccionado"
                                            << "Verificar Datos";
        // The halls have tables 1 to 84, so 85 is a well-formed number without a table behind it.
        // It gets the same message as an empty box.
        QTest::newRow("mesa que la sala no tiene") << "5"
                                                   << "85"
                                                   << "caja1"
                                                   << "1" << mesas << "Verificar los datos";
        QTest::newRow("sala que no existe") << "5"
                                            << "9"
                                            << "caja1"
                                            << "7" << mesas << "Verificar los datos";
    }
    void moverRechazado()
    {
        mesaCinco();
        const QString antes = estado();
        QTest::mouseClick(mesero.botonMoverMesa(), Qt::LeftButton);
        QFETCH(QString, origen);
        // The texts are set directly and not typed, so what is tested is the check made on
        // accepting, whatever the boxes or combos would let through from the keyboard.
        mesero.cajaMoverMesa(0)->setText(origen);
        QFETCH(QString, destino);
        mesero.cajaMoverMesa(1)->setText(destino);
        QFETCH(QString, cajero);
        QFETCH(QString, sala);
        mesero.comboMesero()->setEditText(cajero);
        mesero.comboSala()->setEditText(sala);
        QTest::mouseClick(mesero.aceptarMoverMesa(), Qt::LeftButton);
        QTEST(guion->ultima().texto, "mensaje");
        QTEST(guion->ultima().titulo, "titulo");
        QCOMPARE(guion->ultima().icono, dialogos::Icono::Error);
        QVERIFY(mesero.moverMesaAbierto());
        QCOMPARE(mesero.cajaMoverMesa(1)->text(), destino);
        QCOMPARE(estado(), antes);
    }

    void moverMientrasOtroAgrega()
    {
        constexpr int kPlatos = 60;
        // Moves from table 5 to table 9 within hall 1 for the same waiter, over and over. A turn
        // that finds table 5 empty must pass without an error.
        mientrasOtroAgrega(kPlatos, [] { mesas::Mover({kMesero, 5, 1, 9, 1, kMesero}); });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(cuenta("ventasmesas"), kPlatos);
        // Counts lines that sit on a table marked as free. This is what would happen if a dish
        // arrived between moving the lines and freeing the table.
        QCOMPARE(
            Consultar("SELECT COUNT(*) AS n FROM ventasmesas v JOIN mesas m ON m.numero = v.nu_factura AND m.id_sala = v.id_sala "
                      "WHERE m.estatus = 0")
                .entero("n"),
            0);
        // 30 of the 60 dishes are composites with two components, which makes 60 rows. Each must
        // carry the table and hall of its own line; one left behind by a move would lower the
        // count.
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM pc_mesas c JOIN ventasmesas v ON v.id_tempventa = c.id_tempventa "
                           "WHERE c.mesa = v.nu_factura AND c.sala = v.id_sala")
                     .entero("n"),
                 kPlatos);
    }

    // ---- a statement that fails half-way changes nothing ----

    void falloAMitad_data()
    {
        // For each operation, the statement that is made to fail. %1 stands for the database name,
        // filled in together with the one in the trigger's own name.
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<QString>("disparador");
        QTest::newRow("item") << "item"
                              << "BEFORE DELETE ON `%1`.pc_mesas";
        QTest::newRow("mesa") << "mesa"
                              << "BEFORE UPDATE ON `%1`.mesas";
        QTest::newRow("mover") << "mover"
                               << "BEFORE UPDATE ON `%1`.pc_mesas";
        QTest::newRow("merma") << "merma"
                               << "AFTER INSERT ON `%1`.productos_eliminados";
        QTest::newRow("cambio") << "cambio"
                                << "BEFORE UPDATE ON `%1`.ventasmesas";
    }
    void falloAMitad()
    {
        QFETCH(QString, operacion);
        QFETCH(QString, disparador);
        mesaSiete();
        const QString antes = estado();
        EjecutarServidor(QString(QStringLiteral("CREATE TRIGGER `%1`.falla_mitad ") + disparador
                                 + QStringLiteral(" FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla a mitad'"))
                             .arg(soporte::nombreBase()));
        struct Quitar {
            ~Quitar() { EjecutarServidor(QStringLiteral("DROP TRIGGER IF EXISTS `%1`.falla_mitad").arg(soporte::nombreBase())); }
        } quitar;
        mesero.elegirLinea(1);
        guion->responder(true);
        if (operacion == "item") {
            QTest::mouseClick(mesero.botonAnularItem(), Qt::LeftButton);
            administrador(mesero.cajaAnularItem(0), mesero.cajaAnularItem(1));
            QTest::mouseClick(mesero.aceptarAnularItem(), Qt::LeftButton);
            QVERIFY(mesero.anularItemAbierto());
        } else if (operacion == "merma") {
            QTest::mouseClick(mesero.botonMerma(), Qt::LeftButton);
        } else if (operacion == "cambio") {
            // names are looked up whatever their family: the rice of the dish for beans
            QTest::mouseClick(mesero.botonVerCompuesto(), Qt::LeftButton);
            QTest::mouseClick(mesero.botonCambiarExtra(), Qt::LeftButton);
            mesero.extraActual()->setEditText("Arroz");
            mesero.extraNuevo()->setEditText("Caraotas");
            QTest::mouseClick(mesero.botonCambioMesa(), Qt::LeftButton);
            QVERIFY(mesero.cambioMesaAbierto());
        } else if (operacion == "mesa") {
            QTest::mouseClick(mesero.botonAnularMesa(), Qt::LeftButton);
            mesero.teclear(mesero.cajaAnularMesa(0), "7");
            administrador(mesero.cajaAnularMesa(1), mesero.cajaAnularMesa(2));
            QTest::mouseClick(mesero.aceptarAnularMesa(), Qt::LeftButton);
            QVERIFY(mesero.anularMesaAbierto());
        } else {
            QTest::mouseClick(mesero.botonMoverMesa(), Qt::LeftButton);
            mesero.teclear(mesero.cajaMoverMesa(0), "7");
            mesero.teclear(mesero.cajaMoverMesa(1), "9");
            QTest::mouseClick(mesero.aceptarMoverMesa(), Qt::LeftButton);
            QVERIFY(mesero.moverMesaAbierto());
        }
        // The trigger's own text must reach the user. This also shows that the operation got as
        // far as the failing statement and was not refused earlier for some other reason.
        QVERIFY2(guion->ultima().texto.contains("falla a mitad"), qPrintable(guion->ultima().texto));
        QCOMPARE(guion->ultima().icono, dialogos::Icono::Error);
        QVERIFY(w->isVisible());
        QCOMPARE(estado(), antes);
    }

    // ---- composite dishes: extras and swaps ----

    // The composite C (rice and a cheese extra) and D (the cheese extra twice), and four extras.
    void conExtras(int comanda = 0, int lugar = 0)
    {
        // The extras belong to a category of their own, named after extras, and the swap lists are
        // filled from there. The products are created in category 1 and moved below, since
        // producto() does not take a category.
        Ejecutar("INSERT INTO categoria (cod_categoria, categoria) VALUES (2, 'Extras de cocina')");
        producto({"A", "Arroz", 1});
        producto({"E1", "Queso extra", 2});
        producto({"E2", "Tocineta", 3});
        producto({"E0", "Cebolla", 1});
        producto({"E3", "Huevo", 2});
        producto({"C", "Pabellón", 30, 3, 10, "NO", "Pabellón criollo", comanda, lugar});
        producto({"D", "Doble queso", 20, 3, 10});
        Ejecutar("UPDATE productos SET cod_categoria = 2 WHERE cod_producto LIKE 'E%'");
        // D has the same extra in two separate rows, not one row of 2, so a swap has to deal with
        // both.
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES "
                 "('C', 1, 'A'), ('C', 1, 'E1'), ('D', 1, 'E1'), ('D', 1, 'E1')");
    }
    // Returns the codes in the order the rows were written. A swap must keep the position, so rice
    // stays first and the new extra takes the place of the old one.
    QStringList componentesDe(qint64 id)
    {
        QStringList r;
        for (Recordset c = Consultar("SELECT cod_producto FROM pc_mesas WHERE id_tempventa = ? ORDER BY id_pc", {id}); !c.eof();
             c.MoveNext())
            r << c.texto("cod_producto");
        return r;
    }
    QStringList lista(QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }

    // precio is the change in the unit price, the new extra's price less the old one's: bacon at 3
    // for cheese at 2 adds 1, and onion at 1 takes 1 off. vuelve is the stock returned to the old
    // extra.
    void cambio_data()
    {
        QTest::addColumn<QString>("plato");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<int>("modoVenta");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<bool>("hecho");
        QTest::addColumn<double>("precio"); // the unit price's change
        QTest::addColumn<double>("vuelve"); // stock back to the current extra
        QTest::addColumn<QString>("codigoNuevo");
        QTest::addColumn<QStringList>("filas"); // the line's component rows afterwards
        QTest::newRow("más caro") << "C"
                                  << "1" << 0 << "Queso extra"
                                  << "Tocineta" << true << 1.0 << 1.0 << "E2" << QStringList{"A", "E2"};
        QTest::newRow("más barato") << "C"
                                    << "1" << 0 << "Queso extra"
                                    << "Cebolla" << true << -1.0 << 1.0 << "E0" << QStringList{"A", "E0"};
        QTest::newRow("igual") << "C"
                               << "1" << 0 << "Queso extra"
                               << "Huevo" << true << 0.0 << 1.0 << "E3" << QStringList{"A", "E3"};
        QTest::newRow("el mismo") << "C"
                                  << "1" << 0 << "Queso extra"
                                  << "Queso extra" << true << 0.0 << 0.0 << "E1" << QStringList{"A", "E1"};
        // The unit price rises by 1, whatever the quantity, but two units of cheese go back and
        // two of bacon are taken.
        QTest::newRow("línea de 2") << "C"
                                    << "2" << 0 << "Queso extra"
                                    << "Tocineta" << true << 1.0 << 2.0 << "E2" << QStringList{"A", "E2"};
        // Prices are in foreign currency here, so the difference of 1 becomes 40 on the line.
        QTest::newRow("catálogo en divisa") << "C"
                                            << "1" << 1 << "Queso extra"
                                            << "Tocineta" << true << 40.0 << 1.0 << "E2" << QStringList{"A", "E2"};
        // The name must match in full: "Queso" does not find "Queso extra". Nothing changes and
        // the frame stays open.
        QTest::newRow("actual desconocido") << "C"
                                            << "1" << 0 << "Queso"
                                            << "Tocineta" << false << 0.0 << 0.0 << "E2" << QStringList{"A", "E1"};
        QTest::newRow("nuevo desconocido") << "C"
                                           << "1" << 0 << "Queso extra"
                                           << "Tocineta' OR '1'='1" << false << 0.0 << 0.0 << "E2" << QStringList{"A", "E1"};
        // The two cheese rows are swapped together and two units move, yet the price changes by
        // the difference for one unit, 1.
        QTest::newRow("extra dos veces") << "D"
                                         << "1" << 0 << "Queso extra"
                                         << "Tocineta" << true << 1.0 << 2.0 << "E2" << QStringList{"E2", "E2"};
    }
    void cambio()
    {
        QFETCH(QString, plato);
        QFETCH(QString, cantidad);
        QFETCH(int, modoVenta);
        QFETCH(bool, hecho);
        QFETCH(QString, codigoNuevo);
        conExtras();
        Ejecutar("UPDATE configuracion SET modo_venta = ?", {modoVenta});
        abrir();
        mesero.abrirMesa(0);
        mesero.pedir(plato, cantidad);
        const Linea antes = lineas().first();
        const double e1 = existencia("E1"), nuevoAntes = existencia(codigoNuevo);
        mesero.elegirLinea(0);
        QVERIFY(mesero.botonVerCompuesto()->isVisible());
        QTest::mouseClick(mesero.botonVerCompuesto(), Qt::LeftButton);
        QCOMPARE(mesero.filas(), 2);
        QVERIFY(!mesero.botonAnularItem()->isVisible());
        QTest::mouseClick(mesero.botonCambiarExtra(), Qt::LeftButton);
        QVERIFY(mesero.cambioMesaAbierto());
        // The combos fill when they get the focus, so it is set before their contents are read.
        mesero.extraActual()->setFocus();
        QCOMPARE(lista(mesero.extraActual()),
                 (plato == "C" ? QStringList{"Queso extra"} : QStringList{"Queso extra", "Queso extra"}));
        mesero.extraNuevo()->setFocus();
        QCOMPARE(lista(mesero.extraNuevo()), (QStringList{"Queso extra", "Tocineta", "Cebolla", "Huevo"}));
        QFETCH(QString, actual);
        QFETCH(QString, nuevo);
        mesero.extraActual()->setEditText(actual);
        mesero.extraNuevo()->setEditText(nuevo);
        QTest::mouseClick(mesero.botonCambioMesa(), Qt::LeftButton);
        QCOMPARE(guion->ultima().texto, hecho ? "Producto cambiado con  exíto" : "Producto no encontrado");
        QCOMPARE(guion->ultima().titulo, "Cambio de Producto");
        QCOMPARE(guion->ultima().icono, hecho ? dialogos::Icono::Informacion : dialogos::Icono::Error);
        QVERIFY(mesero.extraActual()->currentText().isEmpty());
        QCOMPARE(mesero.cambioMesaAbierto(), !hecho);
        const Linea despues = lineas().first();
        QTEST(despues.precio - antes.precio, "precio");
        QCOMPARE(despues.subtotal, despues.cantidad * despues.precio);
        QFETCH(double, vuelve);
        // When an extra is swapped for itself, what goes back is taken again and the stock must
        // end where it was, so the two separate differences do not apply.
        if (codigoNuevo != "E1") {
            QCOMPARE(existencia("E1") - e1, vuelve);
            QCOMPARE(nuevoAntes - existencia(codigoNuevo), vuelve);
        } else {
            QCOMPARE(existencia("E1"), e1);
        }
        QTEST(componentesDe(antes.id), "filas");
        if (hecho) // the grid stays on the dish's components, with the new one
            QCOMPARE(mesero.celda(1, 0).toString(),
                     Consultar("SELECT nombre_producto FROM productos WHERE cod_producto = ?", {codigoNuevo})
                         .texto("nombre_producto"));
    }

    void anularTrasCambio()
    {
        conExtras();
        abrir();
        mesero.abrirMesa(0);
        mesero.pedir("C");
        mesero.pedir("C");
        mesero.elegirLinea(0);
        QTest::mouseClick(mesero.botonVerCompuesto(), Qt::LeftButton);
        QTest::mouseClick(mesero.botonCambiarExtra(), Qt::LeftButton);
        mesero.extraActual()->setEditText("Queso extra");
        mesero.extraNuevo()->setEditText("Tocineta");
        QTest::mouseClick(mesero.botonCambioMesa(), Qt::LeftButton);
        // Two dishes took 2 of A and 2 of cheese. The swap on the first returns one cheese, giving
        // 99, and takes one bacon, also 99.
        QCOMPARE((QList<double>{existencia("A"), existencia("E1"), existencia("E2")}), (QList<double>{98, 99, 99}));
        // the bacon goes back, and the other line's cheese stays taken
        QTest::mouseClick(mesero.botonDetallado(), Qt::LeftButton);
        mesero.elegirLinea(0);
        QTest::mouseClick(mesero.botonAnularItem(), Qt::LeftButton);
        administrador(mesero.cajaAnularItem(0), mesero.cajaAnularItem(1));
        guion->responder(true);
        QTest::mouseClick(mesero.aceptarAnularItem(), Qt::LeftButton);
        // The cancel follows the component rows of the line and not the recipe. By the recipe,
        // cheese would have gone back to 100 and the bacon would have stayed at 99.
        QCOMPARE((QList<double>{existencia("A"), existencia("E1"), existencia("E2")}), (QList<double>{99, 99, 100}));
        QCOMPARE(componentesDe(lineas().first().id), (QStringList{"A", "E1"}));
        QCOMPARE(cuenta("pc_mesas"), 2);
    }

    void previo_data()
    {
        QTest::addColumn<int>("comanda");
        QTest::addColumn<int>("lugar");
        QTest::addColumn<bool>("conCambio");
        QTest::newRow("barra") << 1 << 3 << false;
        QTest::newRow("barra con cambio") << 1 << 3 << true;
        QTest::newRow("cocina con cambio") << 1 << 2 << true;
        QTest::newRow("sin comanda, con cambio") << 0 << 0 << true;
    }
    void previo()
    {
        QFETCH(int, comanda);
        QFETCH(int, lugar);
        QFETCH(bool, conCambio);
        conExtras(comanda, lugar);
        producto({"K2", "Sopa", 8, 2, 0, "NO", "Sopa de res", 1, 2});
        producto({"B1", "Cerveza", 2, 2, 0, "NO", "Cerveza", 1, 3});
        // Turns on the components preview, which init() leaves off. With it, a composite stops at
        // the preview before its ticket goes out.
        Ejecutar("UPDATE configuracion SET activarverpc = 1");
        const int barra = tickets("BARRA"), cocina = tickets("COCINA");
        abrir();
        mesero.abrirMesa(0);
        mesero.pedir("C");
        QVERIFY(mesero.previoAbierto());
        QCOMPARE(mesero.tituloPrevio(), "Pabellón");
        QCOMPARE(mesero.componentesPrevio(), 2);
        // The line is already written at this point, but its ticket waits for the preview to be
        // closed, because a swap there must appear on it.
        QCOMPARE(tickets("BARRA") + tickets("COCINA"), barra + cocina);
        // no other dish while the preview waits
        QTest::mouseClick(mesero.botonProcesar(), Qt::LeftButton);
        QCOMPARE(lineas().size(), 1);
        if (conCambio) {
            QTest::mouseClick(mesero.botonCambioEnPrevio(), Qt::LeftButton);
            QVERIFY(mesero.cambioPrevioAbierto());
            mesero.extraActualPrevio()->setFocus();
            QCOMPARE(lista(mesero.extraActualPrevio()), QStringList{"Queso extra"});
            mesero.extraActualPrevio()->setEditText("Queso extra");
            mesero.extraNuevoPrevio()->setEditText("Tocineta");
            // Making the swap also closes the preview and sends the dish on, so this path needs no
            // separate press of its Procesar button.
            QTest::mouseClick(mesero.botonCambioPrevio(), Qt::LeftButton);
            QCOMPARE(guion->ultima().texto, "Producto cambiado con  exíto");
            QCOMPARE(componentesDe(lineas().first().id), (QStringList{"A", "E2"}));
        } else {
            QTest::mouseClick(mesero.procesarPrevio(), Qt::LeftButton);
        }
        QVERIFY(!mesero.previoAbierto());
        const QStringList cambio{" CAMBIO DE: Queso extra", ".", " POR: Tocineta", "."};
        if (lugar == 3) {
            // The swap lines go between the first "." and the last two, so the ticket without a
            // swap is the same text with three dots at its end.
            const QStringList esperado = QStringList{" ---------------------------",
                                                     "         COMANDA",
                                                     " ---------------------------",
                                                     "SALA: 1 MESA: 1",
                                                     " PEDIDO: Pabellón  1",
                                                     " FECHA: 06/05/2024",
                                                     " HORA: 12:00:00",
                                                     "."}
                + (conCambio ? cambio : QStringList{}) + QStringList{".", "."};
            QCOMPARE(ultimoTicket("BARRA"), esperado);
            QVERIFY(mesero.codigo()->text().isEmpty());
            mesero.pedir("B1");
            // The swap's text is kept by the window until the ticket is printed. The next dish
            // must not print it again.
            QVERIFY(!ultimoTicket("BARRA").join(u'\n').contains("CAMBIO"));
        } else if (lugar == 2) {
            QVERIFY(mesero.entregaAbierta());
            QTest::mouseClick(mesero.entrega(0), Qt::LeftButton);
            const QStringList t = ultimoTicket("COCINA");
            QCOMPARE(t.mid(4, 2), (QStringList{" PEDIDO: Pabellón", " CANT: 1"}));
            // Looks for the swap by its first line and not by a fixed position. If it were
            // missing, indexOf would give -1 and the comparison would fail.
            QCOMPARE(t.mid(t.indexOf(" CAMBIO DE: Queso extra"), 4), cambio);
            mesero.pedir("K2");
            QTest::mouseClick(mesero.entrega(0), Qt::LeftButton);
            QCOMPARE(ultimoTicket("COCINA").at(4), " PEDIDO: Sopa");
            QVERIFY(!ultimoTicket("COCINA").join(u'\n').contains("CAMBIO"));
        } else {
            QCOMPARE(tickets("BARRA") + tickets("COCINA"), barra + cocina);
            QVERIFY(mesero.codigo()->text().isEmpty());
            QVERIFY(mesero.cambioPor().isEmpty());
        }
        // In the rows with a ticket, the composite and the dish after it print one each. Without
        // one, the composite prints nothing and no second dish is ordered.
        QCOMPARE(tickets("BARRA") + tickets("COCINA"), barra + cocina + (comanda ? 2 : 0));
        // a swap leaves the grid on the dish's components
        QCOMPARE(mesero.botonCambiarExtra()->isVisible(), conCambio);
    }
};

// Runs the tests, or plays a single terminal when started with "--carrera user count" or "--anular
// line". Those modes are chosen by the exact number of arguments and the first word, so the usual
// Qt Test options pass through to qExec.
int main(int argc, char **argv)
{
    // Lets the tests run without a screen, unless the caller chose a platform. It must be set
    // before the QApplication is created, which is when Qt reads it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The expected texts use this locale, with a comma for decimals as in "3,19" and "$2,50". It
    // applies to the terminal modes too, as it is set before they branch off.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
    if (argc == 4 && qstrcmp(argv[1], "--carrera") == 0) {
        // A terminal opens no windows, so it runs with a QCoreApplication and needs no display
        // platform. It still has to load the program's settings, from which enTerminal() takes its
        // connection.
        QCoreApplication app(argc, argv);
        configurarAplicacion();
        return agregarEnCarrera(QString::fromLatin1(argv[2]), atoi(argv[3]));
    }
    if (argc == 3 && qstrcmp(argv[1], "--anular") == 0) {
        QCoreApplication app(argc, argv);
        configurarAplicacion();
        return anularEnCarrera(atoll(argv[2]));
    }
    QApplication app(argc, argv);
    configurarAplicacion();
    // Some tests look windows up or open them by name, such as the cash opening, so the names are
    // registered before the first test runs.
    registrarTodasLasVentanas();
    PruebaRestaurante prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_restaurante.moc"
