#include "core/ajustes.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/redondeo_sql.h"
#include "support/guion_dialogos.h"
#include "core/textos.h"
#include "support/bd_pruebas.h"
#include "support/enlace_con_fallas.h"
#include "support/principal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <optional>

namespace {
// The server ends this process's connection, as a restart or wait_timeout would; only its own id.
void matarConexion()
{
    const qint64 id = Consultar("SELECT CONNECTION_ID() AS id").entero("id");
    EjecutarAux("KILL CONNECTION " + QString::number(id));
}

qint64 documentosGuardados() { return Consultar("SELECT COUNT(*) AS n FROM articulos WHERE nombre LIKE 'doc%'").entero("n"); }
}

// Data access against the real server: snapshots, write-back with the optimistic check, helpers bound
// to their own connection, and values that always travel bound.
class PruebaDatos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos(false);
        Ejecutar("CREATE TABLE articulos (id int(11) NOT NULL AUTO_INCREMENT, nombre varchar(60) NOT NULL, "
                 "precio double NOT NULL DEFAULT 0, alta date NOT NULL DEFAULT '0000-00-00', PRIMARY KEY (id)) "
                 "ENGINE=InnoDB DEFAULT CHARSET=utf8");
        Ejecutar("CREATE TABLE notas (texto varchar(60), monto float) ENGINE=InnoDB DEFAULT CHARSET=utf8");
        Ejecutar("CREATE TABLE temp_compras (codigo varchar(20), cantidad double) ENGINE=InnoDB DEFAULT CHARSET=utf8");
        Ejecutar("CREATE TABLE cuenta (id int NOT NULL PRIMARY KEY, n int NOT NULL) ENGINE=InnoDB");
        Ejecutar("CREATE TABLE escrituras (id int NOT NULL AUTO_INCREMENT PRIMARY KEY, nombre varchar(20) NOT NULL, "
                 "clave char(36) DEFAULT NULL, UNIQUE KEY clave (clave)) ENGINE=InnoDB");
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    void init()
    {
        soporte::vaciar({"articulos", "notas", "temp_compras", "cuenta"});
        if (!conexiones::estaAbierta(conexiones::cnLocal2))
            AbrirConexion2();
        for (int i = 1; i <= 3; ++i)
            Ejecutar("INSERT INTO articulos (nombre, precio) VALUES (?, ?)", {QString("art%1").arg(i), i * 1.5});
    }

    void recorreEnAmbosSentidos()
    {
        Recordset rs = Consultar("SELECT nombre FROM articulos ORDER BY id");
        QCOMPARE(rs.RecordCount(), 3);
        QStringList ida, vuelta;
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
            ida << rs.texto("nombre");
        for (rs.MoveLast(); !rs.bof(); rs.MovePrevious())
            vuelta << rs.texto("NOMBRE");
        QCOMPARE(ida, QStringList({"art1", "art2", "art3"}));
        QCOMPARE(vuelta, QStringList({"art3", "art2", "art1"}));
        QVERIFY_THROWS_EXCEPTION(ErrorBD, rs.valor("nombre")); // before the first row
        QVERIFY_THROWS_EXCEPTION(ErrorBD, (rs.MoveFirst(), rs.valor("no_existe")));
    }

    void consultaAnidadaNoPisaElRecorrido()
    {
        Recordset externo = Consultar("SELECT id FROM articulos ORDER BY id");
        QList<qint64> vistos;
        for (; !externo.eof(); externo.MoveNext()) {
            Recordset interno = Consultar("SELECT precio FROM articulos WHERE id = ?", {externo.entero("id")});
            QVERIFY(!interno.eof());
            Ejecutar("UPDATE articulos SET precio = precio + 1 WHERE id = ?", {externo.entero("id")});
            vistos << externo.entero("id");
        }
        QCOMPARE(vistos.size(), 3);
    }

    void actualizacionOptimistaFallaSiLaFilaCambio()
    {
        Recordset rs = Ejecutar("SELECT * FROM articulos WHERE nombre = ?", {"art2"});
        QVERIFY(rs.actualizable());
        // the row changes through the other local connection after it was fetched
        EjecutarAux("UPDATE articulos SET precio = 99 WHERE nombre = ?", {"art2"});
        rs.asignar("nombre", "cambiado");
        QVERIFY_THROWS_EXCEPTION(ErrorBD, rs.Update());
        QCOMPARE(Consultar("SELECT nombre FROM articulos WHERE precio = 99").texto("nombre"), QString("art2"));

        // fetched again, the same write goes through, and a second one on the updated snapshot too
        rs = Ejecutar("SELECT * FROM articulos WHERE nombre = ?", {"art2"});
        rs.asignar("nombre", "cambiado");
        rs.Update();
        rs.asignar("precio", 7.25);
        rs.Update();
        Recordset leido = Consultar("SELECT nombre, precio FROM articulos WHERE id = ?", {rs.entero("id")});
        QCOMPARE(leido.texto("nombre"), QString("cambiado"));
        QCOMPARE(leido.numero("precio"), 7.25);
    }

    void borradoOptimistaFallaSiLaFilaYaNoEsta()
    {
        Recordset rs = Ejecutar("SELECT * FROM articulos ORDER BY id");
        EjecutarAux("DELETE FROM articulos WHERE id = ?", {rs.entero("id")});
        QVERIFY_THROWS_EXCEPTION(ErrorBD, rs.Delete());
    }

    void altaYBorradoConYSinClave_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::newRow("con clave") << "articulos"
                                   << "nombre";
        QTest::newRow("sin clave") << "notas"
                                   << "texto";
    }
    void altaYBorradoConYSinClave()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        Recordset rs = Ejecutar(QString("SELECT * FROM %1").arg(tabla));
        const int antes = rs.RecordCount();
        rs.AddNew();
        rs.asignar(columna, "nuevo");
        rs.Update();
        QCOMPARE(rs.RecordCount(), antes + 1);
        QCOMPARE(rs.texto(columna), QString("nuevo"));
        if (tabla == "articulos")
            QVERIFY(rs.entero("id") > 3); // the snapshot learns the generated key
        // a second identical keyless row: the delete removes exactly one
        rs.AddNew();
        rs.asignar(columna, "nuevo");
        rs.Update();
        rs.Delete();
        QCOMPARE(Consultar(QString("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?").arg(tabla, columna), {"nuevo"}).entero("n"), 1);
        rs.MoveFirst();
        while (!rs.eof() && rs.texto(columna) != "nuevo")
            rs.MoveNext();
        rs.Delete();
        QCOMPARE(Consultar(QString("SELECT COUNT(*) AS n FROM %1 WHERE %2 = ?").arg(tabla, columna), {"nuevo"}).entero("n"), 0);
    }

    void soloLecturaRechazaEscrituras()
    {
        Recordset rs = Consultar("SELECT * FROM articulos");
        QVERIFY(!rs.actualizable());
        QVERIFY_THROWS_EXCEPTION(ErrorBD, rs.AddNew());
        QVERIFY_THROWS_EXCEPTION(ErrorBD, rs.Delete());
        QVERIFY_THROWS_EXCEPTION(ErrorBD, rs.asignar("nombre", "x"));
        // a join has no single table to write back to
        QVERIFY(!Ejecutar("SELECT a.id FROM articulos a JOIN articulos b ON a.id = b.id").actualizable());
    }

    void valoresSiempreLigados()
    {
        const QString malicioso = "O'Brien'; DROP TABLE usuarios; --";
        Ejecutar("CREATE TABLE IF NOT EXISTS usuarios (login varchar(60)) ENGINE=InnoDB DEFAULT CHARSET=utf8");
        Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {malicioso});
        QCOMPARE(Consultar("SELECT nombre FROM articulos WHERE nombre = ?", {malicioso}).texto("nombre"), malicioso);
        QVERIFY(!Consultar("SHOW TABLES LIKE 'usuarios'").eof());
        const QString raros = QString("a\\b\"c'd") + QChar(0) + "e";
        Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {raros});
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM articulos WHERE nombre = ?", {raros}).entero("n"), 1);
        // a placeholder count that does not match the values is refused before reaching the server
        QVERIFY_THROWS_EXCEPTION(ErrorBD, Consultar("SELECT * FROM articulos WHERE id = ? AND nombre = ?", {1}));
        QVERIFY_THROWS_EXCEPTION(ErrorBD, Consultar("SELECT '?' FROM articulos WHERE id = ?", {}));
    }

    // Rows sent in several statements: each row whole, in the order given, keys numbered in that order
    // from a NULL key, at every count around a statement's size; none at all sends nothing.
    void insertarMuchasFilas_data()
    {
        QTest::addColumn<int>("filas");
        const int n = conexiones::filasPorSentencia(4);
        QTest::newRow("ninguna") << 0;
        QTest::newRow("una") << 1;
        QTest::newRow("una sentencia justa") << n;
        QTest::newRow("una fila de más") << n + 1;
        QTest::newRow("varias sentencias") << 3 * n - 1;
    }
    void insertarMuchasFilas()
    {
        QFETCH(int, filas);
        Ejecutar("DELETE FROM articulos");
        QVariantList valores;
        for (int i = 0; i < filas; ++i)
            valores << QVariant() << QString("fila %1").arg(i) << i * 0.25 << QDate(2024, 1, 1).addDays(i);
        {
            // inside a transaction, as its writers call it: every round trip is one statement
            Transaccion t;
            const quint64 antes = conexiones::idasYVueltas();
            conexiones::insertarFilas(QString::fromLatin1(conexiones::cnLocal),
                                      "INSERT INTO articulos (id, nombre, precio, alta)", 4, valores);
            const int porSentencia = conexiones::filasPorSentencia(4);
            QCOMPARE(conexiones::idasYVueltas() - antes, quint64((filas + porSentencia - 1) / porSentencia));
            t.confirmar();
        }
        QStringList esperadas, leidas;
        for (int i = 0; i < filas; ++i)
            esperadas << QString("%1 %2 %3")
                             .arg(valores.at(4 * i + 1).toString())
                             .arg(valores.at(4 * i + 2).toDouble())
                             .arg(valores.at(4 * i + 3).toDate().toString(Qt::ISODate));
        qint64 anterior = 0;
        for (Recordset r = Consultar("SELECT id, nombre, precio, alta FROM articulos ORDER BY id"); !r.eof(); r.MoveNext()) {
            QVERIFY(r.entero("id") > anterior);
            anterior = r.entero("id");
            leidas << QString("%1 %2 %3")
                          .arg(r.texto("nombre"))
                          .arg(r.numero("precio"))
                          .arg(r.valor("alta").toDate().toString(Qt::ISODate));
        }
        QCOMPARE(leidas, esperadas);
    }

    void filasCoincidentesYErrores()
    {
        Ejecutar("UPDATE articulos SET precio = precio WHERE nombre = ?", {"art1"});
        QCOMPARE(FilasAfectadas(), 1); // matched, even though nothing changed
        Ejecutar("UPDATE articulos SET precio = 1 WHERE nombre = ?", {"nadie"});
        QCOMPARE(FilasAfectadas(), 0);
        try {
            Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {QString(61, 'x')});
            QFAIL("a value too long must be refused");
        } catch (const ErrorBD &e) {
            QVERIFY(e.mensaje().contains("too long", Qt::CaseInsensitive));
            QVERIFY(!e.sentencia().contains("xxxx"));
        }
    }

    void ayudantesUsanSuConexion()
    {
        Ejecutar("INSERT INTO temp_compras VALUES (?, ?)", {"A1", 2.5});
        const Recordset compras = EjecutarAux("SELECT * FROM temp_compras");
        QCOMPARE(compras.RecordCount(), 1);
        QCOMPARE(compras.texto("codigo"), QString("A1"));
        conexiones::cerrar(conexiones::cnLocal2);
        QVERIFY_THROWS_EXCEPTION(ErrorBD, EjecutarAux("SELECT * FROM temp_compras")); // cnLocal is open, cnLocal2 is not
        QVERIFY_THROWS_EXCEPTION(ErrorBD, ConsultarAux("SELECT 1"));
        QVERIFY(!Consultar("SELECT 1 AS uno").eof());
        AbrirConexion2();
        QCOMPARE(ConsultarAux("SELECT COUNT(*) AS n FROM temp_compras").entero("n"), 1);
        // reopening closes what it replaces: still one connection under the name
        AbrirConexion();
        AbrirConexion();
        QVERIFY(conexiones::estaAbierta(conexiones::cnLocal));
    }

    void transaccionDeshaceSiNoSeConfirma()
    {
        {
            Transaccion t;
            Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"a medias"});
        }
        QVERIFY(Consultar("SELECT * FROM articulos WHERE nombre = ?", {"a medias"}).eof());
        {
            Transaccion t;
            Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"entero"});
            t.confirmar();
        }
        QVERIFY(!Consultar("SELECT * FROM articulos WHERE nombre = ?", {"entero"}).eof());
    }

    // The server dropped the connection. Outside a transaction the statement goes again on a fresh
    // connection; a transaction that had written is lost whole and the next statement works; one that
    // had not written yet simply starts on a fresh connection.
    void conexionPerdida_data()
    {
        QTest::addColumn<int>("momento");
        QTest::addColumn<int>("guardados");
        QTest::newRow("entre dos sentencias") << 0 << 2;
        QTest::newRow("antes de la transaccion") << 1 << 2;
        QTest::newRow("dentro de la transaccion") << 2 << 0;
        QTest::newRow("bajo un bloqueo del servidor") << 3 << 1; // the server freed it with the connection
    }
    void conexionPerdida()
    {
        QFETCH(int, momento);
        const qint64 antes = Consultar("SELECT CONNECTION_ID() AS id").entero("id");
        if (momento == 3) {
            BloqueoServidor bloqueo(QStringLiteral("prueba"), QString::fromLatin1(conexiones::cnLocal));
            Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc1"});
            matarConexion();
            QVERIFY_THROWS_EXCEPTION(ErrorBD, Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc2"}));
        } else if (momento == 0) {
            matarConexion();
            Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc1"});
            Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc2"});
        } else {
            if (momento == 1)
                matarConexion();
            Transaccion t;
            Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc1"});
            if (momento == 2) {
                matarConexion();
                try {
                    Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc2"});
                    QFAIL("a transaction whose connection died cannot go on");
                } catch (const ErrorBD &e) {
                    QVERIFY(e.conexionPerdida());
                }
            } else {
                Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc2"});
                t.confirmar();
            }
        }
        QFETCH(int, guardados);
        QCOMPARE(documentosGuardados(), qint64(guardados));
        QVERIFY(Consultar("SELECT CONNECTION_ID() AS id").entero("id") != antes);
        // and the connection works as before: a document after the loss is stored whole
        {
            Transaccion t;
            Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc3"});
            t.confirmar();
        }
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM articulos WHERE nombre = 'doc3'").entero("n"), 1);
    }

    // What the server answers in its own words (English) reaches the user as what failed and what to do,
    // in Spanish; its words and the statement go to the log. The program's own texts, and one a trigger
    // raises on purpose, are told as they are.
    void errorParaElUsuario_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("servidor"); // a piece of the server's words
        QTest::addColumn<QString>("usuario"); // a piece of what the user is told
        QTest::newRow("conexión perdida") << 0 << ""
                                          << "Se perdió la conexión con el servidor de datos";
        QTest::newRow("clave repetida") << 1 << "Duplicate entry"
                                        << "Ya existe un registro con esos datos";
        QTest::newRow("tabla que falta") << 2 << "doesn't exist"
                                         << "le falta una tabla";
        QTest::newRow("texto largo") << 3 << "too long"
                                     << "demasiado largo";
        QTest::newRow("espera de bloqueo") << 4 << "Lock wait timeout"
                                           << "Otro usuario estaba guardando";
        QTest::newRow("autoincremento") << 5 << "auto-increment"
                                        << "Otro usuario estaba guardando";
        QTest::newRow("señal de un disparador") << 6 << ""
                                                << "caja cerrada por inventario";
        QTest::newRow("del programa") << 7 << ""
                                      << "La conexión no está abierta.";
    }
    void errorParaElUsuario()
    {
        QFETCH(int, caso);
        QFETCH(QString, servidor);
        QFETCH(QString, usuario);
        std::optional<ErrorBD> error;
        try {
            switch (caso) {
            case 0: {
                Transaccion t;
                Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc1"});
                matarConexion();
                Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc2"});
                break;
            }
            case 1: Ejecutar("INSERT INTO articulos (id, nombre) SELECT id, 'otro' FROM articulos LIMIT 1"); break;
            case 2: Consultar("SELECT * FROM tq_no_existe"); break;
            case 3: Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {QString(61, 'x')}); break;
            case 4: {
                // another terminal holds the row
                EjecutarAux("SET SESSION autocommit = 0");
                EjecutarAux("SELECT * FROM articulos WHERE nombre = 'art1' FOR UPDATE");
                auto suelta = qScopeGuard([] {
                    EjecutarAux("ROLLBACK");
                    EjecutarAux("SET SESSION autocommit = 1");
                });
                Ejecutar("SET SESSION innodb_lock_wait_timeout = 1");
                auto espera = qScopeGuard([] { Ejecutar("SET SESSION innodb_lock_wait_timeout = DEFAULT"); });
                Ejecutar("UPDATE articulos SET precio = 9 WHERE nombre = 'art1'");
                break;
            }
            case 5: throw ErrorBD("Failed to read auto-increment value from storage engine", "1467", "INSERT INTO nu_factura");
            case 6: Ejecutar("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'caja cerrada por inventario'"); break;
            case 7: throw ErrorBD("La conexión no está abierta.", "TQ");
            }
        } catch (const ErrorBD &e) {
            error = e;
        }
        QVERIFY(error);
        QVERIFY2(error->mensaje().contains(servidor), qPrintable(error->mensaje()));
        const QString texto = ExplicarError(*error);
        QVERIFY2(texto.contains(usuario), qPrintable(texto));
        if (caso < 6) {
            QVERIFY2(!texto.contains(error->mensaje()), qPrintable(texto));
            for (const char *ingles : {"server", "Duplicate", "doesn't exist", "too long", "Lock", "Failed"})
                QVERIFY2(!texto.contains(QLatin1String(ingles)), qPrintable(texto));
        }

        // the boundary of a handler says the same, and logs the server's words
        GuionDialogos guion;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(error->mensaje().left(20))));
        protegido([&] { throw *error; });
        QCOMPARE(guion.ultima().texto, texto);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);

        // a step that passes the server's words on as it caught them gets the program's explanation in
        // their place, and fails the test under way
        if (error->vieneDelServidor() && caso != 6) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Un mensaje iba a mostrar")));
            QEXPECT_FAIL("", "the box was asked to show the server's words", Continue);
            dialogos::mensaje(QStringLiteral("No se pudo: ") + error->mensaje());
            QCOMPARE(guion.ultima().texto, QStringLiteral("No se pudo: ") + texto);
            QVERIFY(guion.ultima().palabrasDelServidor);
            // spelled otherwise (upper case, a piece run into the program's words, other quotes) they are
            // caught alike
            const QString linea = error->mensaje().split(u'\n', Qt::SkipEmptyParts).first();
            QString otrasComillas = linea;
            otrasComillas.replace(u'\'', u'\u00AB');
            const QStringList variantes{QStringLiteral("EXPLICACION: ") + error->mensaje().toUpper(),
                                        QStringLiteral("Falló (") + linea.left(25) + QStringLiteral("...)"),
                                        // its quotes changed, its blanks doubled
                                        QStringLiteral("Falló: ") + otrasComillas.replace(u' ', QStringLiteral("  "))};
            for (const QString &variante : variantes) {
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Un mensaje iba a mostrar")));
                QEXPECT_FAIL("", "the box was asked to show the server's words", Continue);
                dialogos::mensaje(variante);
                QVERIFY(guion.ultima().palabrasDelServidor);
                QCOMPARE(guion.ultima().texto, texto);
            }
        }
    }

    // The server's words are known whatever quotes and blanks a text puts round them: a line whose every
    // stretch of kFragmento characters holds a quote is no escape.
    void palabrasDelServidorConOtrasComillas()
    {
        const ErrorBD e = ErrorBD::delServidor(QStringLiteral("Unknown column 'x' in 'field list'"), "1054", "SELECT x");
        for (const QString &texto : {QStringLiteral("Unknown column «x» in «field list»"),
                                     QStringLiteral("unknown column \u201Cx\u201D in  `field list`")})
            QVERIFY2(ErrorBD::palabrasDelServidorEn(texto), qPrintable(texto));
        QVERIFY(!ErrorBD::palabrasDelServidorEn(QStringLiteral("No se pudo leer la lista de columnas.")));
    }

    // The driver set-up lives in one folder of the user's: a run leaves no folder of its own behind.
    void preparacionOdbcSinCarpetaPorEjecucion()
    {
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/tarvquen-odbc-") + pid));
        const QString dir = QFile::decodeName(qgetenv("ODBCSYSINI"));
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/odbcinst.ini")));
        QVERIFY2(!dir.contains(pid), qPrintable(dir));
    }

    // Only a server that stays away is the user's business; once it is back, the next statement works.
    void servidorQueNoResponde()
    {
        soporte::EnlaceConFallas pasarela(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(pasarela);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM articulos").entero("n"), 3);
        // the relay's own sockets in this process do not hide the connection's: a write asks nothing first
        quint64 antes = conexiones::idasYVueltas();
        Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc1"});
        QCOMPARE(conexiones::idasYVueltas() - antes, 1u);
        // a server gone and back while the link sat idle: the reset is seen before the write, which goes
        // once on a fresh connection instead of being told unknown
        pasarela.caer();
        pasarela.volver();
        Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc2"});
        QCOMPARE(documentosGuardados(), 2);

        pasarela.caer();
        for (int intento = 0; intento < 2; ++intento) {
            try {
                Consultar("SELECT COUNT(*) AS n FROM articulos");
                QFAIL("no server answers");
            } catch (const ErrorBD &e) {
                QVERIFY2(e.mensaje().startsWith(QStringLiteral("Se perdió la conexión con el servidor")),
                         qPrintable(e.codigo() + u' ' + e.estado() + u' ' + e.mensaje()));
            }
        }
        pasarela.volver();
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM articulos").entero("n"), 5);
    }

    // The link drops after the server ran a statement and before its answer came back. A write goes at
    // most once, whatever its text holds, and the caller hears it may be stored; a read goes again on a
    // fresh connection without anyone noticing. Both the prepared and the direct way are covered.
    void respuestaPerdida_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<QByteArray>("marca");
        QTest::addColumn<bool>("lectura");
        QTest::newRow("update set") << "UPDATE cuenta SET n = n + 1 WHERE id = ?" << QVariantList{1} << QByteArray("n = n + 1")
                                    << false;
        QTest::newRow("update set sin valores")
            << "UPDATE cuenta SET n = n + 1 WHERE id = 1" << QVariantList{} << QByteArray("n = n + 1") << false;
        QTest::newRow("insert select") << "INSERT INTO cuenta (id, n) SELECT MAX(id) + 1, ? FROM cuenta" << QVariantList{1}
                                       << QByteArray("MAX(id) + 1") << false;
        QTest::newRow("set statement for update") << "SET STATEMENT max_statement_time = 30 FOR UPDATE cuenta SET n = n + 1"
                                                  << QVariantList{} << QByteArray("n = n + 1") << false;
        QTest::newRow("lectura") << "SELECT SUM(n) AS n FROM cuenta WHERE id >= ?" << QVariantList{0} << QByteArray("SUM(n)")
                                 << true;
    }
    void respuestaPerdida()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, valores);
        QFETCH(QByteArray, marca);
        QFETCH(bool, lectura);
        Ejecutar("INSERT INTO cuenta (id, n) VALUES (1, 0)");
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(enlace);
        // prepared before, as the driver keeps it: only its execution crosses the link afterwards
        if (!valores.isEmpty() && !lectura) {
            Transaccion t;
            Ejecutar(sql, valores);
        }
        const qint64 antes = ConsultarAux("SELECT SUM(n) AS n FROM cuenta").entero("n");
        enlace.armar(marca, soporte::EnlaceConFallas::Falla::Cortar);
        if (lectura) {
            QCOMPARE(Consultar(sql, valores).entero("n"), antes);
        } else {
            try {
                Ejecutar(sql, valores);
                QFAIL("the link dropped before the answer");
            } catch (const ErrorBD &e) {
                QVERIFY2(e.escrituraIncierta(), qPrintable(e.codigo() + u' ' + e.mensaje()));
            }
        }
        QVERIFY(enlace.disparada());
        // the server ran it once, never twice
        QCOMPARE(ConsultarAux("SELECT SUM(n) AS n FROM cuenta").entero("n"), antes + (lectura ? 0 : 1));
        // and the connection works on
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM cuenta WHERE id = 1").entero("n"), 1);
    }

    // A write that carries its own key, lost after the server ran it or before it reached it, or whose
    // answer never came on a link gone silent alone: stored once, and the caller gets the row's answer as
    // if nothing had happened. Only a network that stays silent, where no server can be asked, leaves it
    // unknown.
    void escrituraConClave_data()
    {
        using F = soporte::EnlaceConFallas::Falla;
        QTest::addColumn<F>("falla");
        QTest::addColumn<bool>("incierta");
        QTest::newRow("respuesta perdida") << F::Cortar << false;
        QTest::newRow("sentencia perdida") << F::Perder << false;
        QTest::newRow("enlace callado") << F::Callar << false;
        QTest::newRow("red callada") << F::Enmudecer << true;
    }
    void escrituraConClave()
    {
        QFETCH(soporte::EnlaceConFallas::Falla, falla);
        QFETCH(bool, incierta);
        qputenv("TARVQUEN_PLAZO_RED", "2");
        EjecutarAux("DELETE FROM escrituras");
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(enlace);
        // gone before the relay, so the connection opens again with the usual waits
        auto plazo = qScopeGuard([] { qunsetenv("TARVQUEN_PLAZO_RED"); });
        const QString con = QString::fromLatin1(conexiones::cnLocal);
        const auto escribir = [&](const QString &nombre) {
            const QString clave = conexiones::nuevaClave();
            return conexiones::escribirConClave(con,
                                                {"INSERT INTO escrituras (nombre, clave) VALUES (?, ?) RETURNING id",
                                                 {nombre, clave},
                                                 "SELECT id FROM escrituras WHERE clave = ?",
                                                 {clave}})
                .entero("id");
        };
        escribir("antes"); // prepared already, as a window's statements are
        enlace.armar("INSERT INTO escrituras", falla);
        try {
            const qint64 id = escribir("perdida");
            QVERIFY(!incierta);
            QCOMPARE(ConsultarAux("SELECT nombre FROM escrituras WHERE id = ?", {id}).texto("nombre"), "perdida");
        } catch (const ErrorBD &e) {
            QVERIFY2(incierta && e.escrituraIncierta(), qPrintable(e.codigo() + u' ' + e.mensaje()));
        }
        QVERIFY(enlace.disparada());
        // a silent link let the statement through as well: it is the answer that never came
        QCOMPARE(ConsultarAux("SELECT COUNT(*) AS n FROM escrituras WHERE nombre = 'perdida'").entero("n"), 1);
        // and the next write goes on a working connection
        if (!incierta)
            escribir("despues");
    }

    // A read whose connection cannot even be opened again, the server gone, is told as a read: nothing
    // was changed. The program's connection and a reader's own connection alike.
    void lecturaSinServidor_data()
    {
        QTest::addColumn<bool>("aparte");
        QTest::newRow("la conexión del programa") << false;
        QTest::newRow("la conexión de un lector aparte") << true;
    }
    void lecturaSinServidor()
    {
        QFETCH(bool, aparte);
        const QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM cuenta");
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(enlace);
        const QByteArray puerto = qgetenv("TARVQUEN_PUERTO");
        qputenv("TARVQUEN_PUERTO", QByteArray::number(enlace.puerto()));
        auto devolverPuerto = qScopeGuard([&] { qputenv("TARVQUEN_PUERTO", puerto); });
        conexiones::ConexionPropia propia(QStringLiteral("lecturaSinServidor"));
        propia.consultar(conexiones::cadenaLocal(), sql, {}); // open, as a reader that has read before
        enlace.caer();
        try {
            aparte ? propia.consultar(conexiones::cadenaLocal(), sql, {}) : Consultar(sql);
            QFAIL("the server is gone");
        } catch (const ErrorBD &e) {
            QCOMPARE(e.sentencia(), sql);
            QVERIFY2(ExplicarError(e).startsWith(QStringLiteral("No se pudieron leer los datos")), qPrintable(ExplicarError(e)));
        }
        propia.cerrar();
        enlace.volver();
    }

    // A link gone silent (a cable cut, a frozen server host) gives control back within the network
    // timeout, for a read and for a write alike; the write is told as perhaps stored, never sent again.
    void enlaceCallado_data()
    {
        QTest::addColumn<bool>("lectura");
        QTest::newRow("lectura") << true;
        QTest::newRow("escritura") << false;
    }
    void enlaceCallado()
    {
        QFETCH(bool, lectura);
        constexpr int kPlazo = 2;
        qputenv("TARVQUEN_PLAZO_RED", QByteArray::number(kPlazo));
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(enlace);
        // gone before the relay, so the connection opens again with the usual waits
        auto plazo = qScopeGuard([] { qunsetenv("TARVQUEN_PLAZO_RED"); });
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM articulos").entero("n"), 3);
        enlace.callar();
        QElapsedTimer reloj;
        reloj.start();
        try {
            if (lectura)
                Consultar("SELECT COUNT(*) AS n FROM articulos");
            else
                Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {"doc1"});
            QFAIL("nothing answers");
        } catch (const ErrorBD &e) {
            QVERIFY2(lectura ? e.mensaje().contains(QStringLiteral("no respondió")) : e.escrituraIncierta(),
                     qPrintable(e.mensaje()));
        }
        QVERIFY2(reloj.elapsed() < (kPlazo + 1) * 1000, qPrintable(QString::number(reloj.elapsed())));
    }

    // An amount the server rounds agrees to the cent with the program's own rounding: half away from
    // zero, also where ROUND() on a DOUBLE gives the even neighbour (0,125 is 0,13, not 0,12); and rounded
    // once, from all its digits: 0,4445 is 0,44, where a first rounding to 3 decimals would make it 0,45.
    void centimosEnElServidor_data()
    {
        QTest::addColumn<double>("monto");
        for (double v : {0.125, 0.135, 2.675, 1.005, -0.125, 1234567.895, 588.1500000000001, 0.09999999999999432, 10.0, 0.4445,
                         -0.4445, 1.00499, 0.444951})
            QTest::newRow(qPrintable(QString::number(v, 'g', 17))) << v;
    }
    void centimosEnElServidor()
    {
        QFETCH(double, monto);
        const double servidor = Consultar("SELECT " TQ_SQL_CENTIMOS("?") " AS c", {monto}).numero("c");
        // compared exactly: QCOMPARE on doubles is fuzzy
        QVERIFY2(servidor == Centimos(monto), qPrintable(QString::number(servidor, 'g', 17)));
    }

    // What the user types into a search finds itself: '%' and '_' are no wildcards.
    void busquedaLiteral_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("encontrados");
        QTest::newRow("porcentaje") << "50%" << QStringList{"50% menos"};
        QTest::newRow("subrayado") << "a_b" << QStringList{"a_b"};
        QTest::newRow("barra invertida") << "c:\\" << QStringList{"c:\\x"};
        QTest::newRow("texto llano") << "50" << QStringList{"50% menos", "500 gramos"};
    }
    void busquedaLiteral()
    {
        QFETCH(QString, texto);
        for (const char *n : {"50% menos", "500 gramos", "a_b", "axb", "c:\\x"})
            Ejecutar("INSERT INTO notas (texto) VALUES (?)", {QString::fromUtf8(n)});
        QStringList vistos;
        for (Recordset r = Consultar("SELECT texto FROM notas WHERE texto LIKE ? ORDER BY texto", {PatronLike(texto)}); !r.eof();
             r.MoveNext())
            vistos << r.texto("texto");
        QTEST(vistos, "encontrados");
    }

    // The tables are utf8: an emoji reaching a statement is refused with words the user understands.
    void textoQueLasTablasNoGuardan()
    {
        try {
            Ejecutar("INSERT INTO articulos (nombre) VALUES (?)", {QStringLiteral("pan \U0001F35E")});
            QFAIL("an emoji cannot be stored");
        } catch (const ErrorBD &e) {
            QVERIFY(e.mensaje().contains("emojis"));
        }
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM articulos").entero("n"), 3);
    }

    // Several writes under a named lock in one round trip: the second statement sees the first one's
    // key, the rows come back, and a connection that holds the lock already keeps it afterwards.
    void unaIda()
    {
        conexiones::TrabajoEnUnaIda t;
        t.bloqueo = QStringLiteral("prueba");
        t.variables = {QStringLiteral("nuevo BIGINT")};
        t.sentencias = {{QStringLiteral("INSERT INTO articulos (nombre, precio) VALUES (?, ?)"), {QStringLiteral("plato"), 2.5}},
                        {QStringLiteral("SET nuevo = LAST_INSERT_ID()"), {}},
                        {QStringLiteral("INSERT INTO notas (texto, monto) VALUES (CONCAT('de ', nuevo), ?)"), {7}}};
        t.resultado = QStringLiteral("SELECT nuevo AS id, COUNT(*) AS n FROM articulos");
        const QString cnLocal = QString::fromLatin1(conexiones::cnLocal);
        for (int vez = 1; vez <= 2; ++vez) {
            const quint64 antes = conexiones::idasYVueltas();
            const Recordset r = conexiones::ejecutarEnUnaIda(cnLocal, t);
            QCOMPARE(conexiones::idasYVueltas() - antes, 1u); // the block: a quiet link is not pinged
            const qint64 id = r.entero("id");
            QCOMPARE(Consultar("SELECT nombre FROM articulos WHERE id = ?", {id}).texto("nombre"), "plato");
            QCOMPARE(r.entero("n"), 3 + vez);
            QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM notas WHERE texto = ?", {QStringLiteral("de %1").arg(id)}).entero("n"),
                     1);
        }
        // the lock is free again for another connection, and one held by this connection stays held
        QCOMPARE(ConsultarAux("SELECT IS_FREE_LOCK(CONCAT(DATABASE(), '.prueba')) AS libre").entero("libre"), 1);
        {
            BloqueoServidor mio(QStringLiteral("prueba"), cnLocal);
            conexiones::ejecutarEnUnaIda(cnLocal, t);
            QCOMPARE(ConsultarAux("SELECT IS_FREE_LOCK(CONCAT(DATABASE(), '.prueba')) AS libre").entero("libre"), 0);
        }
        QCOMPARE(ConsultarAux("SELECT IS_FREE_LOCK(CONCAT(DATABASE(), '.prueba')) AS libre").entero("libre"), 1);
    }

    // A statement that fails, or a lock another connection holds, leaves nothing written, the lock free
    // and the connection working.
    void unaIdaFalla_data()
    {
        QTest::addColumn<bool>("ocupado");
        QTest::newRow("sentencia que falla") << false;
        QTest::newRow("bloqueo de otro") << true;
    }
    void unaIdaFalla()
    {
        QFETCH(bool, ocupado);
        conexiones::TrabajoEnUnaIda t;
        t.bloqueo = QStringLiteral("prueba");
        t.segundos = 1;
        t.ocupado = QStringLiteral("Ocupado en otro terminal.");
        t.sentencias = {{QStringLiteral("INSERT INTO articulos (nombre) VALUES (?)"), {QStringLiteral("doc1")}},
                        {QStringLiteral("INSERT INTO notas (texto, monto) VALUES (?, ?)"), {QStringLiteral("nota"), 1}}};
        if (!ocupado)
            t.sentencias.append({QStringLiteral("INSERT INTO articulos (nombre) VALUES (NULL)"), {}});
        std::optional<BloqueoServidor> otro;
        if (ocupado)
            otro.emplace(QStringLiteral("prueba"), QString::fromLatin1(conexiones::cnLocal2));
        try {
            conexiones::ejecutarEnUnaIda(QString::fromLatin1(conexiones::cnLocal), t);
            QFAIL("the work must fail");
        } catch (const ErrorBD &e) {
            QVERIFY2(ocupado == (e.mensaje() == t.ocupado), qPrintable(e.mensaje()));
        }
        otro.reset();
        QCOMPARE(documentosGuardados(), 0);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM notas").entero("n"), 0);
        QCOMPARE(ConsultarAux("SELECT IS_FREE_LOCK(CONCAT(DATABASE(), '.prueba')) AS libre").entero("libre"), 1);
        Ejecutar("INSERT INTO notas (texto) VALUES (?)", {QStringLiteral("después")});
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM notas").entero("n"), 1);
    }

    // A named lock held by another session that will not let it go (a till gone silent): the wait ends
    // within the statement's own wait, in the caller's words, never as a lost link; the connection
    // goes on.
    void bloqueoAjenoDentroDelPlazo_data()
    {
        QTest::addColumn<bool>("unaIda");
        QTest::newRow("bloqueo del servidor") << false;
        QTest::newRow("trabajo de una ida") << true;
    }
    void bloqueoAjenoDentroDelPlazo()
    {
        QFETCH(bool, unaIda);
        const soporte::PlazoRed plazo(3);
        const QString ocupado = QStringLiteral("Ocupado en otro terminal.");
        const BloqueoServidor otro(QStringLiteral("prueba"), QString::fromLatin1(conexiones::cnLocal2));
        QElapsedTimer reloj;
        reloj.start();
        try {
            if (unaIda) {
                conexiones::TrabajoEnUnaIda t;
                t.bloqueo = QStringLiteral("prueba");
                t.segundos = 10;
                t.ocupado = ocupado;
                t.sentencias = {{QStringLiteral("INSERT INTO notas (texto, monto) VALUES (?, ?)"), {QStringLiteral("nota"), 1}}};
                conexiones::ejecutarEnUnaIda(QString::fromLatin1(conexiones::cnLocal), t);
            } else {
                const BloqueoServidor mio(QStringLiteral("prueba"), QString::fromLatin1(conexiones::cnLocal), 10, ocupado);
            }
            QFAIL("the lock is held elsewhere");
        } catch (const ErrorBD &e) {
            QCOMPARE(e.mensaje(), ocupado);
        }
        QVERIFY2(reloj.elapsed() < 3000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM notas").entero("n"), 0);
    }

    void remotoInalcanzable()
    {
        qputenv("TARVQUEN_PUERTO_REMOTO", "1");
        QVERIFY(!AbrirConexionRemota());
        QVERIFY_THROWS_EXCEPTION(ErrorBD, ConsultarRemoto("SELECT 1"));
        qunsetenv("TARVQUEN_PUERTO_REMOTO");
    }

    // Unset, the remote settings are the local server's, on whatever port it listens.
    void remotoSigueAlServidorLocal()
    {
        soporte::crearBaseRemota();
        QHash<const char *, QByteArray> antes;
        for (const char *v : {"TARVQUEN_SERVIDOR_REMOTO", "TARVQUEN_PUERTO_REMOTO"}) {
            if (qEnvironmentVariableIsSet(v))
                antes[v] = qgetenv(v);
            qunsetenv(v);
        }
        const bool abierta = AbrirConexionRemota();
        const QString puertoRemoto = abierta ? ConsultarRemoto("SELECT @@port AS p").texto("p") : QString();
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            qputenv(it.key(), it.value());
        QVERIFY(abierta);
        QCOMPARE(puertoRemoto, qEnvironmentVariable("TARVQUEN_PUERTO"));
    }
};

TQ_TEST_MAIN(PruebaDatos)
#include "test_datos.moc"
