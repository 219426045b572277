#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "support/bd_pruebas.h"
#include "support/principal.h"

#include <QSqlDatabase>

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
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    void init()
    {
        soporte::vaciar({"articulos", "notas", "temp_compras"});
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
        QTest::newRow("con clave") << "articulos" << "nombre";
        QTest::newRow("sin clave") << "notas" << "texto";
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
        QCOMPARE(AbrirTempCompras().RecordCount(), 1);
        QCOMPARE(rsTempCompras.texto("codigo"), QString("A1"));
        conexiones::cerrar(conexiones::cnLocal2);
        QVERIFY_THROWS_EXCEPTION(ErrorBD, AbrirTempCompras()); // cnLocal is open, cnLocal2 is not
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
