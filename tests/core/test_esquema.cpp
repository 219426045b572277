// The schema the first run creates: every table's columns, keys and seed rows, read back from the
// server's own catalogue, plus the inserts by position that the windows rely on.
#include "core/cifrado.h"
#include "core/creacion_bd.h"
#include "core/datos/conexiones.h"
#include "core/esquema/registro_esquema.h"
#include "core/ajustes.h"
#include "support/bd_pruebas.h"
#include "support/esquema_servidor.h"
#include "support/enlace_con_fallas.h"
#include "support/principal.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

using soporte::clavesEnServidor;
using soporte::columnasEnServidor;

// Every row of a query as "v1|v2|...", rows joined by ";".
QString filas(const QString &sql)
{
    // The recordset already stands on its first row when Consultar returns, so the loop reads
    // before it moves. A query without rows gives an empty text.
    Recordset r = Consultar(sql);
    QStringList filas;
    // Neither separator is escaped: an expected text is only unambiguous while no value holds a
    // bar or a semicolon, which is true of the seed rows compared here.
    for (; !r.eof(); r.MoveNext()) {
        QStringList v;
        // Columns are read by position, so the order of the SELECT list is the order inside each
        // piece. With SELECT * that is the table's own column order, and invisible columns are
        // left out by the server.
        for (int i = 0; i < r.columnas().size(); ++i)
            v << r.valor(i).toString();
        // Numbers turn into their shortest text: the user commission stored as a double 10 appears
        // as "10", not "10.0", and the expected texts are written that way.
        filas << v.join(u'|');
    }
    return filas.join(u';');
}
}

// Builds the database once from the registry and lets each slot read it back through the server.
// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. All of them share one database, so the order
// matters: the slots that check definitions and seed rows come first, then those that insert by
// position or re-create tables, then those that strip columns, keys or tables to imitate an older
// database and let completarIndices bring them back. The last slot drops nearly every column and
// loses the rows with them.
class TestEsquema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test slot, and leaves the freshly created database the others
    // read. The steps depend on each other: the old database goes, a new one is made, then the
    // report tables and the data tables are created in it.
    void initTestCase()
    {
        soporte::iniciarBaseDatos(false);
        // as on a first run: the server without the database
        EliminarBD();
        // Started after the drop, so the time reported covers only the creation of the database
        // and of both groups of tables.
        QElapsedTimer reloj;
        reloj.start();
        CrearBD();
        CrearTablasReportes();
        CrearTablas();
        // The %d in the format needs an int while the lists' size() is a wider type, hence the
        // cast; %lld matches the 64-bit value elapsed() returns.
        qInfo("Base de datos con sus %d tablas creada en %lld ms",
              int(esquema::tablasDatos().size() + esquema::tablasReportes().size()), reloj.elapsed());
        // Comes last because the database was dropped at the top of this slot and is whole again
        // only after the three creation calls.
        AbrirConexion2();
    }

    // Qt Test calls this after the last slot even when some slots failed, so the database support
    // is shut down either way.
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    // Looks only at the registry in memory and asks the server nothing, so a failure here points
    // at the definitions themselves and not at how they were created.
    void registro()
    {
        // Fixed counts, so a table cannot enter or leave the registry unnoticed. Adding one means
        // changing the number here as well; the two lists add up to 91 tables.
        QCOMPARE(esquema::tablasDatos().size(), 74);
        QCOMPARE(esquema::tablasReportes().size(), 17);
        // Declared outside both loops so that a name is also caught when it appears once in each
        // list, not only twice in the same one.
        QSet<QString> nombres;
        for (const auto *lista : {&esquema::tablasDatos(), &esquema::tablasReportes()})
            for (const esquema::DefinicionTabla &t : *lista) {
                // Servers differ in whether table names keep their case: a name in lower case is
                // found under the same spelling on those that distinguish it and those that fold
                // it.
                QCOMPARE(t.nombre, t.nombre.toLower());
                // Compares two booleans, so it checks both directions: a report table must carry
                // the rpt_ prefix and a data table must not. Comparing addresses works because the
                // registry functions return references to the same lists on every call.
                QCOMPARE(t.nombre.startsWith(QLatin1String("rpt_")), lista == &esquema::tablasReportes());
                QVERIFY2(!nombres.contains(t.nombre), qPrintable(t.nombre));
                nombres.insert(t.nombre);
                // Ties the entry's name to the name inside its own CREATE statement. Without this
                // an entry copied from another table could pass the name checks and still create
                // the wrong table.
                QVERIFY(t.crear.startsWith(QStringLiteral("CREATE TABLE `%1` (").arg(t.nombre)));
                // Engine and character set are written out in each statement, so the tables do not
                // depend on the server's defaults. The check is on the exact ending, so another
                // option added after the character set fails too.
                QVERIFY(t.crear.endsWith(QLatin1String(") ENGINE=InnoDB DEFAULT CHARSET=utf8")));
                // Pointer equality, not a comparison of contents: the lookup by name must hand out
                // the registry's own entry, not a copy.
                QCOMPARE(esquema::tabla(t.nombre), &t);
            }
        // An unknown name gives a null pointer, so a caller must test the result or use a
        // registered name, as the slots below that dereference it directly do.
        QCOMPARE(esquema::tabla(QStringLiteral("no_existe")), nullptr);
    }

    // Exactly the registry's tables, each InnoDB in utf8.
    void tablasEnServidor()
    {
        // DATABASE() limits the catalogue to the database this connection is using; without it the
        // tables of other databases on the same server would be counted as extra.
        Recordset r = Consultar(QStringLiteral("SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
                                               "WHERE TABLE_SCHEMA = DATABASE()"));
        QSet<QString> enServidor;
        for (; !r.eof(); r.MoveNext()) {
            enServidor.insert(r.texto(QStringLiteral("TABLE_NAME")));
            // A failed check leaves the slot at once, so the first table with another engine or
            // collation ends the loop before the name sets are compared.
            QCOMPARE(r.texto(QStringLiteral("ENGINE")), QStringLiteral("InnoDB"));
            // The same three-byte character set is reported as utf8mb3 by some servers and as utf8
            // by others, so both spellings of the collation are accepted. The underscore keeps
            // utf8mb4 collations out.
            QVERIFY2(r.texto(QStringLiteral("TABLE_COLLATION")).startsWith(QLatin1String("utf8mb3_"))
                         || r.texto(QStringLiteral("TABLE_COLLATION")).startsWith(QLatin1String("utf8_")),
                     qPrintable(r.texto(QStringLiteral("TABLE_COLLATION"))));
        }
        QSet<QString> registro;
        for (const auto *lista : {&esquema::tablasDatos(), &esquema::tablasReportes()})
            for (const esquema::DefinicionTabla &t : *lista)
                registro.insert(t.nombre);
        // Comparing sets works in both directions, whatever order the catalogue returns: a
        // registered table that was not created fails, and so does a table on the server that the
        // registry does not know.
        QCOMPARE(enServidor, registro);
    }

    // The expected definition of each table, written in the notation columnasEnServidor and
    // clavesEnServidor produce. Each row's tag is the table name and definicion() uses it to query
    // the server, so it has to match exactly. A table is compared column by column only if it has
    // a row here.
    void definicion_data()
    {
        // Columns are separated by bars and listed in table order. Each is a name and a type, then
        // its notes: "ai" for auto-increment, "null" where NULL is allowed, "=value" for a
        // default, "nodef" for none, "invisible" where SELECT * skips it. A column made as
        // char(32) NULL DEFAULT NULL INVISIBLE, for example, is written "clave char(32) null
        // invisible".
        QTest::addColumn<QString>("columnas");
        // One entry for every column of every key, separated by a comma and a space.
        // "cierre(id_usuario), cierre(turno), cierre(fecha)" is therefore a single key over three
        // columns, not three keys; a unique key has UNIQUE before its name.
        QTest::addColumn<QString>("claves");
        // The 47 columns here are the same 47 that configuracion() counts in the seeded row. Text
        // after # belongs to the expected text as well, so changing it in the registry fails this
        // row.
        QTest::newRow("configuracion") << QStringLiteral(
            "id int(11) ai|fiscal int(11)|puerto varchar(15)|valor_divisa double|modo_venta int(11) #divisa=1|"
            "impresora int(11) null|por_iva double|nota varchar(255)|cuentas varchar(255)|empresa varchar(255)|"
            "rif varchar(255)|direccion varchar(2000)|cantdesc int(11)|cantdesc2 int(11)|cantdesc3 int(11)|"
            "pordesc1 double|pordesc2 double|pordesc3 double|id_maquinafiscal varchar(45)|"
            "variasimpresoras int(11)|agregarnota int(11)|cobrarpedidos int(11)|cobrarfacturas int(11)|"
            "igtf int(11)|pclaverest varchar(25)='0'|tiposistema int(11)|mostrarmarca int(11)|por_m double|"
            "por_igtf double|trama_igtf int(11)|cobrarne int(11)|clavedes varchar(255)|max_desc double|"
            "dato1 varchar(45)|dato2 varchar(45)|dato3 varchar(45)|activar_fiscal int(11)|telefonos varchar(45)|"
            "mostrardivisa int(11)|puertowindows varchar(15)|impresoraw varchar(25)|impresion int(11)|"
            "tamletra int(11)|activarbusprom int(11)|activarfamiliasver int(11)|activarverpc int(11)|"
            "admin_mv int(11)") << QStringLiteral("PRIMARY(id)");
        // The wide clave column holds a hash and not the password itself; usuarios() checks the
        // stored text with esHashClave and verificarClave.
        QTest::newRow("usuarios") << QStringLiteral(
            "id_usuario int(11) ai|nombre_usuario varchar(50)|login varchar(20)|clave varchar(255)|"
            "nivel varchar(20)|fecha_ingreso varchar(15)|estatus varchar(15)|id_tipo int(11)|pfijo double|"
            "pcobrar int(11)|fiscal int(11)|sesion int(11)|sala int(11)|clave_fabrica tinyint(4)=0")
                                  << QStringLiteral("PRIMARY(id_usuario)");
        QTest::newRow("modo_fiscal") << QStringLiteral("id int(11) ai|modofiscal varchar(15)|id_modofiscal int(11)")
                                     << QStringLiteral("PRIMARY(id)");
        // An empty second text stands for a table without any key. Such a table has nothing that
        // tells its rows apart, and cadaColumnaDeUnaBaseAnterior has to leave it whole.
        QTest::newRow("precios") << QStringLiteral(
            "nombre1 varchar(25) null|nombre2 varchar(25) null|nombre3 varchar(25) null|opcion int(11) null")
                                 << QStringLiteral("");
        QTest::newRow("por_vendedor") << QStringLiteral("porcentaje double null=0") << QStringLiteral("");
        QTest::newRow("nu_factura") << QStringLiteral("id_numero int(11) ai|numero int(11)|id_usuario int(11)")
                                    << QStringLiteral("PRIMARY(id_numero)");
        QTest::newRow("nu_entrega") << QStringLiteral("id_nu_entrega int(11) ai|numero int(11)")
                                    << QStringLiteral("PRIMARY(id_nu_entrega)");
        QTest::newRow("nu_recibo") << QStringLiteral("id_numero int(11) ai|numero int(11)")
                                   << QStringLiteral("PRIMARY(id_numero)");
        // A key over a longblob such as foto needs a prefix length on the server. The notation
        // shows only the column, so a change to that length does not show up here.
        QTest::newRow("productos") << QStringLiteral(
            "id_producto int(11) ai|cod_producto varchar(45)='0'|nombre_producto varchar(100)|"
            "descripcion varchar(2500)|costo double|cantidad double|cantidad_min double|cant_max int(11)|"
            "exento varchar(2)|precio double|precio1 double|precio2 double|precio3 double|cod_categoria int(11)|"
            "foto longblob nodef|garantia varchar(15)|preciofinal double|preciofinal2 double|preciofinal3 double|"
            "preciofinal4 double|id_tipoproducto int(11)|porcentajea double|porcentajeb double|"
            "porcentajec double|cantdesca1 double|cantdesca2 double|cantdescb1 double|cantdescb2 double|"
            "cantdescc1 double|cantdescc2 double|cantdescd1 double|cantdescd2 double|pordes1 double|"
            "pordes2 double|pordes3 double|pordes4 double|id_marca int(11)|ubicacion varchar(25)|und_ind int(11)|"
            "cod_tipounidad int(11)|id_comanda int(11)|id_lugarcomanda int(11)|huella_venta binary(16) null invisible")
                                   << QStringLiteral(
                                          "PRIMARY(id_producto), UNIQUE cod_producto(cod_producto), categoria(cod_categoria), "
                                          "nombre_producto(nombre_producto), con_foto(foto), descripcion(descripcion), "
                                          "codigo_nombre(cod_producto), codigo_nombre(nombre_producto)");
        QTest::newRow("productos_compuestos")
            << QStringLiteral("id_pc int(11) ai|cod_producto_ma varchar(45)|cantidad double|cod_producto varchar(45)")
            << QStringLiteral("PRIMARY(id_pc), cod_producto_ma(cod_producto_ma)");
        QTest::newRow("categoria") << QStringLiteral("cod_categoria int(11) ai|categoria varchar(25)")
                                   << QStringLiteral("PRIMARY(cod_categoria)");
        QTest::newRow("marcas") << QStringLiteral("id_m int(11) ai|marca varchar(45)|id_marca int(11)")
                                << QStringLiteral("PRIMARY(id_m)");
        QTest::newRow("tipo_producto") << QStringLiteral("id_tipoproducto int(11) ai|tipoproducto varchar(45)")
                                       << QStringLiteral("PRIMARY(id_tipoproducto)");
        QTest::newRow("tipo_unidad") << QStringLiteral("id int(11) ai|unidad varchar(15)|cod_tipounidad int(11)")
                                     << QStringLiteral("PRIMARY(id)");
        QTest::newRow("lugarcomanda") << QStringLiteral("id_lugarcomanda int(11) ai|lugar varchar(45)")
                                      << QStringLiteral("PRIMARY(id_lugarcomanda)");
        // The zero date as a default is accepted only while the server's SQL mode allows it:
        // strict mode together with NO_ZERO_DATE refuses a table defined this way.
        QTest::newRow("promociones") << QStringLiteral(
            "id_promocion int(11) ai|cod_producto varchar(25)|fecha_inicio date='0000-00-00'|"
            "fecha_final date='0000-00-00'|hora_inicio varchar(10)|hora_final varchar(10)|lunes int(11)|"
            "martes int(11)|miercoles int(11)|jueves int(11)|viernes int(11)|sabado int(11)|domingo int(11)|"
            "precio double|activo int(11)")
                                     << QStringLiteral("PRIMARY(id_promocion), cod_producto(cod_producto)");
        // Two keys start with the same column. cedula covers the column alone, while cedula_nombre
        // covers cedulapk and nombre together; both must exist under their own names, and
        // indicesDeUnaBaseAnterior drops and expects both.
        QTest::newRow("clientes") << QStringLiteral(
            "id_cliente int(11) ai|cedulapk varchar(25)='0'|nombre varchar(100)|ocupacion varchar(35)|"
            "direccionh varchar(10000)|tlfcasa varchar(100)|email varchar(45)|notas varchar(450)|"
            "telf_cel varchar(45)|fecha_ingreso date='2020-01-01'|id_tpc int(11)")
                                  << QStringLiteral(
                                         "PRIMARY(id_cliente), cedula(cedulapk), cedula_nombre(cedulapk), cedula_nombre(nombre)");
        QTest::newRow("tipos_clientes") << QStringLiteral("idtp int(11) ai|tpc varchar(15)|id_tpc varchar(45)")
                                        << QStringLiteral("PRIMARY(idtp)");
        QTest::newRow("proveedores") << QStringLiteral(
            "id_proveedor int(11) ai|cod_proveedor varchar(10)|nombre_proveedor varchar(45)|"
            "telefono1 varchar(20)|telefono2 varchar(20)|direccion varchar(455)|correo varchar(50)|"
            "rif varchar(15)") << QStringLiteral("PRIMARY(id_proveedor)");
        QTest::newRow("empleados") << QStringLiteral(
            "id_empleado int(11) ai|nombres varchar(60)|apellidos varchar(60)|letra varchar(1)|"
            "cedula varchar(20)|telefonos varchar(100)|direccion varchar(1000)|observaciones varchar(2500)|"
            "fecha_ingreso date='0000-00-00'|sexo varchar(1)|foto longblob nodef|sueldo double")
                                   << QStringLiteral("PRIMARY(id_empleado)");
        // The auto-increment column is a double in this table, as in several others below. A
        // double holds whole numbers exactly up to 2 to the 53rd power, so the ids remain exact
        // far beyond the range of an int.
        QTest::newRow("empleados_vales") << QStringLiteral(
            "id_ev double ai|fecha date='0000-00-00'|monto double|cedula varchar(25)|motivo varchar(400)")
                                         << QStringLiteral("PRIMARY(id_ev)");
        QTest::newRow("modospagos") << QStringLiteral("id_modopago int(11) ai|modo varchar(25)|divisa int(11)|exentom int(11)")
                                    << QStringLiteral("PRIMARY(id_modopago)");
        QTest::newRow("monedas") << QStringLiteral("id_moneda int(11) ai|moneda int(11)") << QStringLiteral("PRIMARY(id_moneda)");
        QTest::newRow("bancos") << QStringLiteral("id_banco int(11) ai|banco varchar(15)|id_modopago int(11)")
                                << QStringLiteral("PRIMARY(id_banco)");
        // clave is invisible, so SELECT * and an INSERT without a column list pass over it. That
        // is what lets insercionPorPosicion fill this table with the key and five values although
        // it has seven columns.
        QTest::newRow("depositos") << QStringLiteral(
            "id int(11) ai|monto double|fecha date='2020-01-01'|id_banco int(11)|realizado varchar(100)|"
            "nu_factura int(11)|clave char(32) null invisible")
                                   << QStringLiteral("PRIMARY(id), clave(clave)");
        QTest::newRow("aperturas") << QStringLiteral(
            "id_aperturas int(11) ai|fecha_apertura date='0000-00-00'|hora_apertura varchar(15)='00:00:00'|"
            "fecha_cierre date='0000-00-00'|hora_cierre varchar(15)='00:00:00'|turno int(11)|fondo double|"
            "id_usuario int(11)") << QStringLiteral("PRIMARY(id_aperturas)");
        // Seventy columns: the key, 32 texts, 32 amounts and five more. The order is part of the
        // check, so the texts have to come before all the amounts and not alternate with them.
        QTest::newRow("gastos") << QStringLiteral(
            "id_gastos double ai|e1 varchar(15)|e2 varchar(15)|e3 varchar(15)|e4 varchar(15)|e5 varchar(15)|"
            "e6 varchar(15)|e7 varchar(15)|e8 varchar(15)|e9 varchar(15)|e10 varchar(15)|e11 varchar(15)|"
            "e12 varchar(15)|e13 varchar(15)|e14 varchar(15)|e15 varchar(15)|e16 varchar(15)|e17 varchar(15)|"
            "e18 varchar(15)|e19 varchar(15)|e20 varchar(15)|e21 varchar(15)|e22 varchar(15)|e23 varchar(15)|"
            "e24 varchar(15)|e25 varchar(15)|e26 varchar(15)|e27 varchar(15)|e28 varchar(15)|e29 varchar(15)|"
            "e30 varchar(15)|e31 varchar(15)|e32 varchar(15)|m1 double|m2 double|m3 double|m4 double|m5 double|"
            "m6 double|m7 double|m8 double|m9 double|m10 double|m11 double|m12 double|m13 double|m14 double|"
            "m15 double|m16 double|m17 double|m18 double|m19 double|m20 double|m21 double|m22 double|m23 double|"
            "m24 double|m25 double|m26 double|m27 double|m28 double|m29 double|m30 double|m31 double|m32 double|"
            "fecha date='0000-00-00'|pagina int(11)|totalnacional double|totaldolares double|tasadeldia double")
                                << QStringLiteral("PRIMARY(id_gastos)");
        // Adjacent literals are joined as they stand, so the space before a line break counts:
        // "por_iva double " followed by "null|" makes "por_iva double null|". The periodo key
        // spans twelve columns starting with fecha, which lets the server answer a query by date
        // on those columns from the key alone. A column taken out of that list has to leave the
        // key too, as the por_iva and total rows of ajusteDeColumnas_data do.
        QTest::newRow("ventas")
            << QStringLiteral("id_venta int(11) ai|cedula varchar(15)='0'|cod_producto varchar(25)='0'|cantidad double|"
                              "id_usuario int(11)|nu_factura int(11)|precio double|fecha date='2020-01-01'|montodivisa double|"
                              "nu_pedido int(11)|tipo int(11) #1 F 0 P|id_tpv int(11)|desci int(11)|turno int(11)|por_iva double "
                              "null|total double null|"
                              "totaldivisa double null|unidades double null|clave char(32) null invisible")
            << QStringLiteral(
                   "PRIMARY(id_venta), cierre(id_usuario), cierre(turno), cierre(fecha), clave(clave), cliente(cedula), "
                   "cliente(fecha), "
                   "documento(id_tpv), "
                   "documento(nu_factura), pedido(nu_pedido), periodo(fecha), "
                   "periodo(cod_producto), periodo(cedula), periodo(id_usuario), periodo(cantidad), periodo(precio), "
                   "periodo(montodivisa), periodo(por_iva), periodo(id_tpv), periodo(nu_factura), periodo(total), "
                   "periodo(totaldivisa), producto(cod_producto), "
                   "producto(fecha)");
        QTest::newRow("tipos_ventas") << QStringLiteral("id_tpv int(11) ai|tpv varchar(15)") << QStringLiteral("PRIMARY(id_tpv)");
        // The documento key has nu_factura and id_tpv, because a document number alone does not
        // identify one document: the same number can occur under different id_tpv values.
        QTest::newRow("ventas_productos") << QStringLiteral(
            "id_ventap double ai|cod_producto varchar(25)='0'|cantidad double|id_usuario int(11)|"
            "nu_factura int(11)|fecha date='2020-01-01'|turno int(11)|id_tipoproducto int(11)|hora varchar(15)|"
            "cod_productoma varchar(45)|tipo int(11)|id_tpv int(11)|clave char(32) null invisible")
                                          << QStringLiteral(
                                                 "PRIMARY(id_ventap), clave(clave), documento(nu_factura), documento(id_tpv)");
        // The unique key on clave still admits any number of rows where it is NULL, since a unique
        // key does not treat two NULLs as equal. filas_con_clave defaults to 1, so an INSERT that
        // does not name it marks the head as having its rows keyed;
        // filasConClaveDeCabezasAnteriores checks that.
        QTest::newRow("facturas") << QStringLiteral(
            "id_factura int(20) ai|fecha date='2020-01-01'|cedula varchar(15)|subtotal double|iva double|"
            "total double|id_usuario varchar(25)='0'|totaldivisa double|nu_factura int(11)|origen int(11)|"
            "nu_origen int(11)|clave char(32) null invisible|filas_con_clave tinyint(1) invisible=1")
                                  << QStringLiteral("PRIMARY(id_factura), id_factura(id_factura), UNIQUE clave(clave)");
        QTest::newRow("facturas_fpc")
            << QStringLiteral(
                   "id_factura_fpc int(20) ai|fecha date='2020-01-01'|cedula varchar(15)|subtotal double|iva double|"
                   "total double|id_usuario varchar(25)='0'|totaldivisa double|nu_fpc int(11)|clave char(32) null invisible|"
                   "filas_con_clave tinyint(1) invisible=1")
            << QStringLiteral("PRIMARY(id_factura_fpc), id_factura_fpc(id_factura_fpc), nu_fpc(nu_fpc), fecha_fpc(fecha), "
                              "fecha_fpc(nu_fpc), UNIQUE clave(clave)");
        // Both cobro keys begin with id_cobrado, one going on with numero and the other with fecha
        // and then numero. The twelve visible columns are the key and the eleven values that
        // insercionPorPosicion gives.
        QTest::newRow("notasentrega")
            << QStringLiteral("id_nef int(20) ai|fecha date='2020-01-01'|cedula varchar(15)|subtotal double|iva double|"
                              "total double|id_usuario varchar(25)='0'|montodivisa double|id_cobrado int(11)|numero int(11)|"
                              "abono double|nu_factura int(11)|clave char(32) null invisible|"
                              "filas_con_clave tinyint(1) invisible=1")
            << QStringLiteral("PRIMARY(id_nef), id_nef(id_nef), numero(numero), cobro_numero(id_cobrado), cobro_numero(numero), "
                              "cobro_fecha(id_cobrado), cobro_fecha(fecha), cobro_fecha(numero), UNIQUE clave(clave)");
        QTest::newRow("ventasnotaentrega") << QStringLiteral(
            "id_ne int(11) ai|cedula varchar(15)='0'|cod_producto varchar(25)='0'|cantidad double|"
            "id_usuario int(11)|precio double|fecha date='2020-01-01'|montodivisa double|nu_pedido int(11)|"
            "tipo int(11) #1 F 0 P") << QStringLiteral("PRIMARY(id_ne)");
        QTest::newRow("pedidos") << QStringLiteral(
            "id_pedido int(20) ai|fecha date='2020-01-01'|cedula varchar(15)|subtotal double|iva double|"
            "total double|id_usuario varchar(25)='0'|montodivisa double|id_cobrado int(11)|nu_factura int(11)|"
            "impreso_fiscal tinyint(1)=0|clave char(32) null invisible|filas_con_clave tinyint(1) invisible=1")
                                 << QStringLiteral("PRIMARY(id_pedido), id_pedido(id_pedido), UNIQUE clave(clave)");
        QTest::newRow("pedidos_anulados") << QStringLiteral(
            "id_peda int(11) ai|nu_pedido int(11)|fecha date='2020-01-01'|motivo varchar(1000)|"
            "id_usuario int(11)") << QStringLiteral("PRIMARY(id_peda)");
        // The primary key has two columns and neither is auto-increment: there can be one row for
        // each year and month, and whoever inserts must supply both.
        QTest::newRow("nu_libro_ventas") << QStringLiteral("anio smallint(6)=0|mes tinyint(4)=0|numero int(11)")
                                         << QStringLiteral("PRIMARY(anio), PRIMARY(mes)");
        // None of the four columns has a default, so a strict server refuses an INSERT that leaves
        // one out. The primary key on clave is what stops the same key from being recorded twice.
        QTest::newRow("claves_documentos") << QStringLiteral(
            "clave char(32) nodef|tipo tinyint(4) nodef|numero int(11) nodef|fecha date nodef")
                                           << QStringLiteral("PRIMARY(clave)");
        // As in ventas, periodo is a long key starting with fecha that includes the amounts. It
        // contains igtf and igtf_divisa, so imitating a database without those columns means
        // dropping the key too.
        QTest::newRow("pagos") << QStringLiteral(
            "id_pago double ai|nu_factura int(11)|monto double|cedula varchar(15)|id_usuario int(11)|"
            "id_modopago int(11)|fecha date='2020-01-01'|nu_referencia varchar(15)|id_banco int(11)|"
            "correo varchar(45)|envia varchar(45)|tipo int(11)|turno int(11)|igtf double|igtf_divisa double|"
            "monto_local double|clave char(32) null invisible")
                               << QStringLiteral(
                                      "PRIMARY(id_pago), cierre(id_usuario), cierre(turno), cierre(fecha), clave(clave), "
                                      "documento(nu_factura), documento(tipo), periodo(fecha), "
                                      "periodo(id_modopago), "
                                      "periodo(id_usuario), periodo(turno), periodo(monto), periodo(igtf_divisa), periodo(igtf)");
        QTest::newRow("pagos_abonos") << QStringLiteral(
            "id_pago double ai|nu_factura int(11)|monto double|cedula varchar(15)|id_usuario int(11)|"
            "id_modopago int(11)|fecha date='2020-01-01'|nu_referencia varchar(15)|id_banco int(11)|"
            "correo varchar(45)|envia varchar(45)|tipo int(11)|turno int(11)|monto_local double|igtf double|igtf_divisa double|"
            "clave char(32) null invisible")
                                      << QStringLiteral("PRIMARY(id_pago), clave(clave), documento(nu_factura), documento(tipo)");
        // Two invisible columns end the table, id_usuario and clave. A SELECT * or an INSERT by
        // position sees fifteen columns and not seventeen, so code written for the fifteen still
        // fits.
        QTest::newRow("libro_ventas") << QStringLiteral(
            "id double ai|nu_operacion int(11)|fecha date='2020-01-01'|cedulapk varchar(15)='0'|"
            "nu_factura varchar(12)|nu_control varchar(12)|nu_nota_debito varchar(12)|"
            "nu_nota_credito varchar(12)|id_tipo_transaccion int(11)|ventas_internas varchar(45)|monto double|"
            "base_imponible double|alicuota double|impuesto_iva double|mes varchar(15)|id_usuario int(11) null invisible|"
            "clave char(32) null invisible")
                                      << QStringLiteral(
                                             "PRIMARY(id), clave(clave), factura(nu_factura), factura(fecha), periodo(fecha)");
        QTest::newRow("ingresos_fallidos") << QStringLiteral("login varchar(64) nodef|fallos int(11)|hasta datetime null")
                                           << QStringLiteral("PRIMARY(login)");
        QTest::newRow("claves_sistema") << QStringLiteral("nombre varchar(64) nodef|hash varchar(255) nodef")
                                        << QStringLiteral("PRIMARY(nombre)");
        QTest::newRow("devoluciones") << QStringLiteral(
            "id int(11) ai|nu_nota int(11)|nu_factura int(11)|id_usuario int(11)|cod_producto varchar(45)|"
            "cantidad double|con_existencia double|total double|id_factura int(11)|unidades double")
                                      << QStringLiteral("PRIMARY(id), factura(nu_factura), factura(id_usuario), nota(nu_nota), "
                                                        "id_factura(id_factura)");
        QTest::newRow("tipo_transacciones") << QStringLiteral("id_tipo_transaccion int(11) ai|tipo varchar(45)")
                                            << QStringLiteral("PRIMARY(id_tipo_transaccion)");
        QTest::newRow("compras") << QStringLiteral(
            "id_compra int(11) ai|nu_factura varchar(25)|cod_proveedor varchar(10)|fecha date='2020-01-01'|"
            "id_condicion int(11)|nu_controli varchar(45)|subtotal double|iva double|total double|"
            "alicuota double|base_imponible double|nu_debito int(11)|nu_credito int(11)|nu_control int(11)|"
            "nu_lote int(11)|fecha_v date='2020-01-01'")
                                 << QStringLiteral("PRIMARY(id_compra), fecha(fecha), controli(nu_controli)");
        QTest::newRow("compras_productos") << QStringLiteral(
            "id_cp int(11) ai|cod_producto varchar(45)='0'|costo double|cantidad int(11)|exento int(11)|"
            "subtotal double|nu_controli varchar(45)|tipo_inventario int(11)|id_compra int(11)")
                                           << QStringLiteral("PRIMARY(id_cp), compra(nu_controli), id_compra(id_compra)");
        QTest::newRow("condiciones_compra") << QStringLiteral("id_condicion int(11) ai|condicion varchar(45)")
                                            << QStringLiteral("PRIMARY(id_condicion)");
        QTest::newRow("libro_compras") << QStringLiteral(
            "id double ai|nu_operacion varchar(12)='0'|fecha date='2020-01-01'|id_proveedor int(11)|"
            "nu_factura varchar(12)|nu_control varchar(12)|nu_nota_debito varchar(12)|"
            "nu_nota_credito varchar(12)|id_tipo_transaccion int(11)|compras_internas varchar(45)|monto double|"
            "base_imponible double|alicuota double|impuesto_iva double")
                                       << QStringLiteral("PRIMARY(id)");
        QTest::newRow("cotizaciones_pc") << QStringLiteral(
            "nu_cotizacion int(20)|fecha date='2020-01-01'|cedula varchar(15)|id_usuario int(11)|"
            "modo_pago varchar(20)|subtotal double|iva double|total double")
                                         << QStringLiteral("PRIMARY(nu_cotizacion), id_usuario(id_usuario)");
        // clave_escritura is unique but nullable: a second row with the same value is refused,
        // while rows that leave it NULL do not collide with each other.
        QTest::newRow("temp_venta")
            << QStringLiteral("id_tempventa int(11) ai|cedula varchar(15)='0'|id_producto varchar(45)='0'|cantidad double|"
                              "id_usuario varchar(15)='0'|nu_factura int(11)|precio double|subtotal double|sesion int(11)|"
                              "clave_escritura char(36) null")
            << QStringLiteral("PRIMARY(id_tempventa), UNIQUE clave_escritura(clave_escritura), venta(id_usuario), venta(sesion), "
                              "venta(id_producto)");
        QTest::newRow("temp_pagos")
            << QStringLiteral(
                   "id_pago double ai|nu_factura int(11)|monto double|cedula varchar(15)|id_usuario int(11)|"
                   "id_modopago int(11)|nu_referencia varchar(15)|id_banco int(11)|correo varchar(45)|envia varchar(45)|"
                   "sesion int(11)|montodivisa double|clave_escritura char(36) null|anticipo int(11)|id_sala int(11)|"
                   "igtf double|igtf_divisa double")
            << QStringLiteral("PRIMARY(id_pago), UNIQUE clave_escritura(clave_escritura), venta(id_usuario), venta(sesion)");
        QTest::newRow("temp_compras") << QStringLiteral(
            "id_tc int(11) ai|nu_factura varchar(45)|cod_proveedor varchar(45)|cod_producto varchar(45)|"
            "producto varchar(255)|costo double|cantidad int(11)|exento varchar(2)|subtotal double")
                                      << QStringLiteral("PRIMARY(id_tc)");
        QTest::newRow("temp_eproductosterminados")
            << QStringLiteral(
                   "id_productot int(11) ai|nombre varchar(100)|id_productof varchar(25)='0'|cantidad double|puesto varchar(36)")
            << QStringLiteral("PRIMARY(id_productot), UNIQUE id_productot(id_productot), puesto(puesto)");
        QTest::newRow("mesas") << QStringLiteral(
            "id_mesa int(11) ai|numero int(11)|estatus int(11)|nombre varchar(15)|id_sala int(11)")
                               << QStringLiteral("PRIMARY(id_mesa), sala_numero(id_sala), sala_numero(numero)");
        QTest::newRow("ventasmesas") << QStringLiteral(
            "id_tempventa int(11) ai|cedula varchar(15)='0'|cod_producto varchar(25)='0'|cantidad double|"
            "id_usuario int(11)|nu_factura int(11)|precio double|subtotal double|id_sala int(11)|clave_escritura char(36) null")
                                     << QStringLiteral("PRIMARY(id_tempventa), UNIQUE clave_escritura(clave_escritura), "
                                                       "mesa_sala_usuario(nu_factura), "
                                                       "mesa_sala_usuario(id_sala), mesa_sala_usuario(id_usuario)");
        QTest::newRow("pc_mesas") << QStringLiteral(
            "id_pc int(11) ai|cantidad double|cod_producto varchar(45)|mesa int(11)|sala int(11)|"
            "id_tempventa double") << QStringLiteral("PRIMARY(id_pc), linea(id_tempventa)");
        QTest::newRow("cocciones") << QStringLiteral("id int(11) ai|tipocc varchar(45)|id_tpcc int(11)")
                                   << QStringLiteral("PRIMARY(id)");
        QTest::newRow("tipo_entrega") << QStringLiteral("id_tpe int(11) ai|tpe varchar(45)") << QStringLiteral("PRIMARY(id_tpe)");
        QTest::newRow("productos_cambios") << QStringLiteral(
            "id_pc int(11) ai|cod_producti varchar(45)|fecha date='0000-00-00'|hora varchar(25)|"
            "id_usuario int(11)|mesa int(11)|turno int(11)|sala varchar(45)")
                                           << QStringLiteral("PRIMARY(id_pc)");
        QTest::newRow("productos_eliminados")
            << QStringLiteral("id_pe int(11) ai|cod_producto varchar(45)='0'|cantidad double|fecha date='1901-01-01'|"
                              "hora varchar(45)|id_usuario int(11)|mesa varchar(25)|turno int(11)|rif varchar(25)|"
                              "id_usuarioe int(11)")
            << QStringLiteral("PRIMARY(id_pe)");
        QTest::newRow("productos_fabrica")
            << QStringLiteral(
                   "id_productof int(11) ai|cod_productof varchar(20)='0'|nombre varchar(100)|descripcion varchar(255)|"
                   "costo double|cantidad double|cantidad_min double|exento varchar(2)|costof double")
            << QStringLiteral("PRIMARY(id_productof), UNIQUE id_productof(id_productof), cod_productof(cod_productof)");
        QTest::newRow("productos_terminados")
            << QStringLiteral("id_productot int(11) ai|nombre varchar(100)|id_productof varchar(25)='0'|cantidad double|"
                              "numero int(11)|cantidadfinal double")
            << QStringLiteral("PRIMARY(id_productot), UNIQUE id_productot(id_productot), numero(numero), nombre(nombre)");
        QTest::newRow("produccion") << QStringLiteral(
            "id_produccion int(11) ai|cod_producto varchar(25)|cantidad double|fecha date='0000-00-00'|"
            "id_usuario int(11)|hora varchar(25)")
                                    << QStringLiteral("PRIMARY(id_produccion)");
        QTest::newRow("rpt_clientes") << QStringLiteral(
            "id int(11) ai|nombre varchar(150)|tlf varchar(45)|email varchar(45)|fecha date='0000-00-00'|"
            "desde date='0000-00-00'|hasta date='0000-00-00'")
                                      << QStringLiteral("PRIMARY(id)");
        QTest::newRow("rpt_eproductosterminados")
            << QStringLiteral("id_productotrpt int(11) ai|nombre varchar(100)|id_productof varchar(25)='0'|cantidad double|"
                              "nombrepf varchar(255)='0'|fecha date='2020-01-01'|usuario varchar(45)|cantidadfinal double")
            << QStringLiteral("PRIMARY(id_productotrpt)");
        QTest::newRow("rpt_facturas") << QStringLiteral(
            "id int(11) ai|nu_factura varchar(45)|nombre varchar(100)|direccion varchar(1000)|"
            "telefono varchar(45)|cedula varchar(45)|precio double|cod_producto varchar(45)|"
            "descripcion varchar(1000)|iva double|cantidad double|subtotal double|garantia varchar(45)|"
            "iva_final double|sub_final double|exento double|base double|total double|cpago varchar(45)|"
            "id_usuario int(11)|empresa varchar(45)|direccion_empresa varchar(2000)|rif_empresa varchar(45)|"
            "dato1 varchar(45)|nota varchar(2000)|vendedor varchar(45)|unidad varchar(10)|fecha varchar(10)|"
            "dato double") << QStringLiteral("PRIMARY(id)");
        QTest::newRow("rpt_grafico") << QStringLiteral(
            "id_rpt_grafico int(11) ai|cantidad double|producto varchar(45)|fecha_inicio varchar(45)|"
            "fecha_final varchar(45)|categoria varchar(45)|costo double|costototal double|precio double")
                                     << QStringLiteral("PRIMARY(id_rpt_grafico)");
        QTest::newRow("rpt_inventario") << QStringLiteral(
            "id_rpt int(11) ai|codigo varchar(45)|producto varchar(255)|cantidad double|costo double|"
            "precio double|subtotal double|categoria varchar(45)")
                                        << QStringLiteral("PRIMARY(id_rpt)");
        QTest::newRow("rpt_libro_compras") << QStringLiteral(
            "id double ai|nu_operacion varchar(12)|fecha date='2020-01-01'|rif_proveedor varchar(45)='0'|"
            "nu_factura varchar(25)|nu_control varchar(12)|nu_nota_debito varchar(12)|proveedor varchar(100)|"
            "tipo_transaccion varchar(45)='0'|monto double|base_imponible double|alicuota double|"
            "impuesto_iva double|fecha_inicio date='2020-01-01'|fecha_final varchar(45)|empresa varchar(255)|"
            "direccion varchar(2000)|rif varchar(255)|nu_nota_credito varchar(12)")
                                           << QStringLiteral("PRIMARY(id)");
        QTest::newRow("rpt_pagos") << QStringLiteral(
            "id_pagosrpt int(11) ai|nu_factura int(11)|monto double|cedula varchar(45)|modo varchar(45)|"
            "referencia varchar(45)|banco varchar(45)|fecha date='2020-01-01'|fecha_inicio date='2020-01-01'|"
            "fecha_final date='2020-01-01'|correo varchar(45)|envia varchar(45)|usuario varchar(45)|tipo int(11)")
                                   << QStringLiteral("PRIMARY(id_pagosrpt)");
        QTest::newRow("rpt_pedidos_anulados")
            << QStringLiteral("id_pa int(11) ai|nu_pedido int(11)|fecha date='2020-01-01'|motivo varchar(1000)|"
                              "usuario varchar(25)='0'|fecha_desde date='2020-01-01'|fecha_hasta date='2020-01-01'")
            << QStringLiteral("PRIMARY(id_pa)");
        QTest::newRow("rpt_productosclientes")
            << QStringLiteral("id_rp int(11) ai|cliente varchar(45)|producto varchar(45)|cantidad double|montobs double|"
                              "montods double|fecha_inicio date='2020-01-01'|fecha_final date='2020-01-01'")
            << QStringLiteral("PRIMARY(id_rp)");
        QTest::newRow("rpt_temp_venta") << QStringLiteral(
            "id int(11) ai|nu_factura int(11)|nombre varchar(150)|direccion varchar(255)|telefono varchar(100)|"
            "cedula varchar(25)|precio double|cod_producto varchar(45)|descripcion varchar(100)|iva double|"
            "cantidad double|subtotal double|garantia varchar(45)|iva_final double|sub_final double|"
            "exento double|base double|total double|cpago varchar(45)|id_usuario int(11)")
                                        << QStringLiteral("PRIMARY(id)");
        QTest::newRow("rpt_venta_productos")
            << QStringLiteral("id_vp int(11) ai|cod_producto varchar(100)|fecha date='2020-01-01'|cantidad double|"
                              "fecha_inicio date='2020-01-01'|fecha_final date='2020-01-01'|nombre_producto varchar(450)|"
                              "precio varchar(45)|hora varchar(15)|cantreal double|venta double|dato double")
            << QStringLiteral("PRIMARY(id_vp)");
        QTest::newRow("rpt_invporperiodo") << QStringLiteral(
            "id int(11) ai|fecha_inicio date='0000-00-00'|fecha_final date='0000-00-00'|categoria varchar(45)|"
            "cod_producto varchar(45)|producto varchar(100)|cantidad double|cantfinal double|cantreal double")
                                           << QStringLiteral("PRIMARY(id)");
        QTest::newRow("rpt_gastos") << QStringLiteral(
            "id_rptgastos int(11) ai|fecha date='0000-00-00'|montomn double|montodivisa double|tasadeldia double|"
            "fecha_inicio date='0000-00-00'|fecha_final date='0000-00-00'")
                                    << QStringLiteral("PRIMARY(id_rptgastos)");
        // Apart from the name of its key this is the same list as gastos, in the same order: 32
        // texts, 32 amounts and the five closing columns.
        QTest::newRow("rpt_gastosxdia") << QStringLiteral(
            "id_rptgastos double ai|e1 varchar(15)|e2 varchar(15)|e3 varchar(15)|e4 varchar(15)|e5 varchar(15)|"
            "e6 varchar(15)|e7 varchar(15)|e8 varchar(15)|e9 varchar(15)|e10 varchar(15)|e11 varchar(15)|"
            "e12 varchar(15)|e13 varchar(15)|e14 varchar(15)|e15 varchar(15)|e16 varchar(15)|e17 varchar(15)|"
            "e18 varchar(15)|e19 varchar(15)|e20 varchar(15)|e21 varchar(15)|e22 varchar(15)|e23 varchar(15)|"
            "e24 varchar(15)|e25 varchar(15)|e26 varchar(15)|e27 varchar(15)|e28 varchar(15)|e29 varchar(15)|"
            "e30 varchar(15)|e31 varchar(15)|e32 varchar(15)|m1 double|m2 double|m3 double|m4 double|m5 double|"
            "m6 double|m7 double|m8 double|m9 double|m10 double|m11 double|m12 double|m13 double|m14 double|"
            "m15 double|m16 double|m17 double|m18 double|m19 double|m20 double|m21 double|m22 double|m23 double|"
            "m24 double|m25 double|m26 double|m27 double|m28 double|m29 double|m30 double|m31 double|m32 double|"
            "fecha date='0000-00-00'|pagina int(11)|totalnacional double|totaldolares double|tasadeldia double")
                                        << QStringLiteral("PRIMARY(id_rptgastos)");
        QTest::newRow("rpt_temp_compras") << QStringLiteral(
            "id_rtc int(11) ai|nu_factura varchar(45)|proveedor varchar(45)|cod_producto varchar(45)|"
            "producto varchar(255)|costo double|cantidad int(11)|exento varchar(2)|subtotal double|"
            "fecha_emision date='0000-00-00'|iva double|condicion varchar(15)|subiva double")
                                          << QStringLiteral("PRIMARY(id_rtc)");
        QTest::newRow("rpt_produccionventa")
            << QStringLiteral("id int(11) ai|nombre_producto varchar(100)|pvendidos double|restante double|produccion double|"
                              "fecha date='2020-01-01'|eliminados double")
            << QStringLiteral("PRIMARY(id)");
        QTest::newRow("rpt_vcg") << QStringLiteral(
            "id int(11) ai|fecha date='2020-01-01'|venta double|divisa double|totalnacional double|"
            "totaldolares double|compras double|compras2 double|desde date='2020-01-01'|hasta date='2020-01-01'|"
            "tasadeldia double") << QStringLiteral("PRIMARY(id)");
        // The number in int(15) or int(5) is only a display width and does not change the range of
        // values. It is compared all the same, because the catalogue text includes it.
        QTest::newRow("cotizaciones") << QStringLiteral(
            "nu_cotizacion int(15)|nombre varchar(50)|direccion varchar(255)|telefono varchar(50)|"
            "cedula varchar(50)|precio double|cod_producto varchar(50)|descripcion varchar(255)|"
            "nombre_producto varchar(50)|modo_pago varchar(20)|iva int(5)|cantidad int(11)|subtotal double|"
            "garantia varchar(15)|costo double|cheque varchar(45)|numero_cheque int(11)|banco varchar(45)|"
            "categoria varchar(45)|iva_final double|sub_final double|iva_ind varchar(4)='0'|iva_ind2 double|"
            "exento double|base double|cpago varchar(45)")
                                      << QStringLiteral("");
        // Differs from cotizaciones in two places only: the name of the first column and cedula,
        // which holds 20 characters here and 50 there.
        QTest::newRow("facturasporcobrar") << QStringLiteral(
            "nu_factura int(15)|nombre varchar(50)|direccion varchar(255)|telefono varchar(50)|"
            "cedula varchar(20)|precio double|cod_producto varchar(50)|descripcion varchar(255)|"
            "nombre_producto varchar(50)|modo_pago varchar(20)|iva int(5)|cantidad int(11)|subtotal double|"
            "garantia varchar(15)|costo double|cheque varchar(45)|numero_cheque int(11)|banco varchar(45)|"
            "categoria varchar(45)|iva_final double|sub_final double|iva_ind varchar(4)='0'|iva_ind2 double|"
            "exento double|base double|cpago varchar(45)")
                                           << QStringLiteral("");
        QTest::newRow("procedimientos") << QStringLiteral(
            "id int(11) ai|nu_procedimiento int(15)|precio double|cod_producto varchar(50)|"
            "descripcion varchar(255)|nombre_producto varchar(50)|iva int(5)|cantidad int(11)|subtotal double|"
            "garantia varchar(15)|costo double|categoria varchar(45)|iva_final double|sub_final double|"
            "iva_ind varchar(4)='0'|iva_ind2 double|exento double|base double")
                                        << QStringLiteral("PRIMARY(id)");
        QTest::newRow("procedimientos_pc") << QStringLiteral(
            "nu_procedimiento int(11)|subtotal double|iva double|total double|procedimiento varchar(45)")
                                           << QStringLiteral("PRIMARY(nu_procedimiento)");
        // This table and the two after it hold one column and no key. semillas_data expects a
        // single row with 0 in each.
        QTest::newRow("nu_cotizacion") << QStringLiteral("numero int(11)") << QStringLiteral("");
        QTest::newRow("nu_procedimiento") << QStringLiteral("numero int(11)") << QStringLiteral("");
        QTest::newRow("nu_facturaporcobrar") << QStringLiteral("numero int(11)") << QStringLiteral("");
    }

    // Compares one table as the server describes it with its row of expected text. Nothing is
    // changed, so the rows can run in any order or alone.
    void definicion()
    {
        QFETCH(QString, columnas);
        QFETCH(QString, claves);
        // The tag doubles as the table name, which spares a third data column; the names are plain
        // ASCII, so Latin-1 decoding is exact.
        const QString tabla = QString::fromLatin1(QTest::currentDataTag());
        const QStringList esperadas = columnas.split(u'|');
        const QStringList reales = columnasEnServidor(tabla);
        // Goes only as far as the shorter list, and before the sizes are compared. A column
        // inserted in the middle then fails at its own position with both texts shown, where a
        // size check first would only say that 14 is not 13.
        for (int i = 0; i < qMin(esperadas.size(), reales.size()); ++i)
            QCOMPARE(reales.at(i), esperadas.at(i));
        QCOMPARE(reales.size(), esperadas.size());
        // Splitting an empty text gives a list with one empty entry, not an empty list, so a table
        // without keys needs its own case or it would never match the server's empty list.
        QStringList k = claves.isEmpty() ? QStringList() : claves.split(QStringLiteral(", "));
        // Sorted because clavesEnServidor returns its entries in sorted order while the expected
        // text groups them for reading. The three entries of cierre in ventas become fecha,
        // id_usuario, turno, so which columns a key has is checked here, but not their order
        // inside it.
        k.sort();
        QCOMPARE(clavesEnServidor(tabla), k);
    }

    // Rows of every table after the creation; the content of the look-up tables in key order.
    void semillas_data()
    {
        // Both columns are filled for every registered table, including those that start empty,
        // for which the count is 0.
        QTest::addColumn<int>("cuantas");
        QTest::addColumn<QString>("contenido"); // empty: only counted
        // Holds only the tables that have seed rows. An empty second value is used where the
        // contents depend on hashing or enciphering, or are checked by a slot of their own, as
        // with usuarios, configuracion and mesas.
        const QMap<QString, QPair<int, QString>> sembradas = {
            {"condiciones_compra", {2, "1|CONTADO;2|CREDITO"}},
            {"configuracion", {1, {}}},
            {"lugarcomanda", {5, "1|NINGUNA;2|COCINA;3|BARRA;4|CUARTO FRIO;5|CUARTO CALIENTE"}},
            {"marcas", {3, "1|NINGUNA|0;2|MARCA 1|1;3|MARCA 2|2"}},
            {"mesas", {168, {}}},
            {"modo_fiscal", {4, "1|No Fiscal|0;2|Por Tiquera|3;3|Forma Libre|2;4|Fiscal|1"}},
            {"modospagos",
             {8,
              "1|Débito|0|0;2|Efectivo|0|0;3|TDC|0|0;4|Transf.|0|0;5|Divisa|1|0;6|Pago Movil|0|0;7|Paypal|1|0;"
              "8|Zelle|0|0"}},
            {"monedas", {6, "1|1;2|5;3|10;4|20;5|50;6|100"}},
            {"nu_cotizacion", {1, "0"}},
            {"nu_entrega", {1, "1|0"}},
            {"nu_factura", {1, "1|0|13"}},
            {"nu_facturaporcobrar", {1, "0"}},
            {"nu_procedimiento", {1, "0"}},
            {"por_vendedor", {1, "1"}},
            {"precios", {1, "NORMAL|AMIGOS|NORMAL|0"}},
            {"proveedores", {1, {}}},
            {"tipo_producto", {4, "1|PRODUCTO;2|SERVICIO;3|COMPUESTO;4|OTRO"}},
            {"tipo_transacciones", {2, "1|1;2|2"}},
            {"tipo_unidad", {5, "1|CAJA|1;2|KG|2;3|GR|3;4|BULTO|4;5|UND|0"}},
            {"tipos_clientes", {2, "1|Normal|0;2|Vip|1"}},
            {"tipos_ventas", {2, "1|Venta;2|Por Cobrar"}},
            {"usuarios", {3, {}}},
            {"cocciones", {6, "1|NINGUNO|0;2|BIEN COCIDO|1;3|TRES CUARTOS|2;4|TERMINO MEDIO|3;5|ROJO INGLES|4;6|BLUE O AZUL|5"}},
            {"tipo_entrega", {3, "1|DELIVERY;2|PICK UP;3|COMER AQUI"}},
            {"nu_recibo", {1, "1|1"}},
        };
        for (const auto *lista : {&esquema::tablasDatos(), &esquema::tablasReportes()})
            for (const esquema::DefinicionTabla &t : *lista) {
                // A table not in the map falls back to 0 rows and no text, so a seed row added to
                // any other table fails until it is listed. The lookup goes from the registry to
                // the map, so a map name that the registry does not have is simply not used.
                const auto s = sembradas.value(t.nombre, {0, QString()});
                // newRow keeps its own copy of the tag, so the temporary text behind qPrintable
                // may end with the statement.
                QTest::newRow(qPrintable(t.nombre)) << s.first << s.second;
            }
    }

    // Reads the tables as the creation left them. The slots that insert, empty or re-create tables
    // are declared later for that reason.
    void semillas()
    {
        QFETCH(int, cuantas);
        QFETCH(QString, contenido);
        const QString tabla = QString::fromLatin1(QTest::currentDataTag());
        // Counted first and for every table, so extra rows in a table without expected text are
        // still noticed.
        QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`").arg(tabla)).entero(QStringLiteral("n")), cuantas);
        // ORDER BY 1 sorts by the first column. Where that is the numeric id the rows come as 1,
        // 2, 3; without it the server could return them in any order and the joined text would not
        // be stable.
        if (!contenido.isEmpty())
            QCOMPARE(filas(QStringLiteral("SELECT * FROM `%1` ORDER BY 1").arg(tabla)), contenido);
    }

    void mesas()
    {
        // 84 free tables in each hall, numbered 1 to 84, none twice in a hall
        QCOMPARE(filas(QStringLiteral("SELECT id_sala, COUNT(*), COUNT(DISTINCT numero), MIN(numero), MAX(numero), "
                                      "SUM(estatus), SUM(nombre <> '') FROM mesas GROUP BY id_sala ORDER BY id_sala")),
                 QStringLiteral("1|84|84|1|84|0|0;2|84|84|1|84|0|0"));
        // Checks each row's own place, which the totals above cannot: ids 1 to 84 belong to hall 1
        // with the id as number, ids 85 to 168 to hall 2 with the id minus 84. Id 85 must be table
        // 1 of hall 2 and id 168 table 84. The query counts the rows that break this, hence the
        // expected 0.
        QCOMPARE(filas(QStringLiteral("SELECT COUNT(*) FROM mesas WHERE id_sala <> IF(id_mesa <= 84, 1, 2) "
                                      "OR numero <> IF(id_mesa <= 84, id_mesa, id_mesa - 84)")),
                 QStringLiteral("0"));
        // Looks at the seed statements and not at the stored rows: how many tables each INSERT
        // carries.
        QList<int> porSentencia;
        // Every row after the first in a statement is preceded by "),(", so the rows are the
        // number of those separators plus one. This depends on the statements being written
        // without spaces around that comma.
        for (const esquema::Sentencia &s : esquema::sentenciasSemilla(*esquema::tabla(QStringLiteral("mesas"))))
            porSentencia << int(s.sql.count(QLatin1String("),(")) + 1);
        // 57 + 56 + 53 + 2 = 168, the number of rows semillas_data expects. Regrouping the rows
        // into other statements fails here even if the table ends up the same.
        QCOMPARE(porSentencia, (QList<int>{57, 56, 53, 2}));
    }

    // Checks the plain columns by exact text and the passwords apart, because a salted hash
    // differs on every creation and cannot be written down as an expected value.
    void usuarios()
    {
        // The ids start at 13, and the seed row of nu_factura carries that same 13 as its user.
        // Changing the first id here breaks that link.
        QCOMPARE(filas(QStringLiteral("SELECT id_usuario, nombre_usuario, login, nivel, fecha_ingreso, estatus, id_tipo, pfijo, "
                                      "pcobrar, fiscal, sesion, sala FROM usuarios ORDER BY id_usuario")),
                 QStringLiteral("13|admin|admin|Administrador|2022-08-03|Activo|1|10|1|3|0|1;"
                                "14|caja1|caja1|Vendedor|2022-08-03|Activo|1|10|1|3|0|1;"
                                "15|caja2|caja2|Vendedor|2024-04-18|Activo|1|10|1|3|0|2"));
        // Sorted by id so that the rows come in the same order as the list of passwords below; the
        // loop pairs them by position alone.
        Recordset r = Consultar(QStringLiteral("SELECT login, clave FROM usuarios ORDER BY id_usuario"));
        const QStringList claves{QStringLiteral("admin"), QStringLiteral("1234"), QStringLiteral("1234")};
        QStringList hashes;
        for (const QString &clave : claves) {
            const QString guardada = r.texto(QStringLiteral("clave"));
            // Confirms the stored text has the form of a hash before verifying it, so a password
            // stored as plain text would fail here.
            QVERIFY(esHashClave(guardada));
            QVERIFY2(verificarClave(clave, guardada), qPrintable(r.texto(QStringLiteral("login"))));
            // The same password with one more character must be refused. Without this line a
            // verification that accepted everything would pass the one above.
            QVERIFY(!verificarClave(clave + u'x', guardada));
            hashes << guardada;
            r.MoveNext();
        }
        QVERIFY(hashes.at(1) != hashes.at(2)); // salted: the same password never stores the same text
    }

    // Checks every column of the single settings row: 42 by exact text in the first list, four
    // enciphered ones in the second and clavedes at the end, 47 in all.
    void configuracion()
    {
        Recordset r = Consultar(QStringLiteral("SELECT * FROM configuracion"));
        QCOMPARE(r.RecordCount(), 1);
        // Counts the columns SELECT * returns. A new column changes this number and should get its
        // value in one of the lists below.
        QCOMPARE(r.columnas().size(), 47);
        // Values are written as the text the recordset gives, also for numeric columns: the rate
        // as "36.53" and the percentage as "16", without decimals.
        const QList<QPair<const char *, QString>> esperado = {
            {"id", "1"},
            {"fiscal", "3"},
            {"puerto", "WINDOWS2:"},
            {"valor_divisa", "36.53"},
            {"modo_venta", "1"},
            {"impresora", "812"},
            {"por_iva", "16"},
            {"nota", ""},
            {"cuentas", ""},
            {"cantdesc", "50"},
            {"cantdesc2", "100"},
            {"cantdesc3", "500"},
            {"pordesc1", "5"},
            {"pordesc2", "10"},
            {"pordesc3", "15"},
            {"id_maquinafiscal", "Q4K2758306"},
            {"variasimpresoras", "0"},
            {"agregarnota", "0"},
            {"cobrarpedidos", "1"},
            {"cobrarfacturas", "1"},
            {"igtf", "0"},
            {"pclaverest", ""},
            {"tiposistema", "1"},
            {"mostrarmarca", "0"},
            {"por_m", "10"},
            {"por_igtf", "3"},
            {"trama_igtf", "10"},
            {"cobrarne", "0"},
            {"max_desc", "10"},
            {"dato1", ""},
            {"dato2", ""},
            {"dato3", ""},
            {"activar_fiscal", "0"},
            {"mostrardivisa", "0"},
            {"puertowindows", "WINDOWS2:"},
            {"impresoraw", ""},
            {"impresion", "1"},
            {"tamletra", "8"},
            {"activarbusprom", "1"},
            {"activarfamiliasver", "0"},
            {"activarverpc", "0"},
            {"admin_mv", "0"},
        };
        // A failure stops at the first differing column, and only the values are printed; the
        // position in the list tells which column it was.
        for (const auto &[columna, valor] : esperado)
            QCOMPARE(r.texto(QString::fromLatin1(columna)), valor);
        // the company fields are stored enciphered and read back whole
        const QList<QPair<const char *, QString>> empresa = {
            {"empresa", "MI EMPRESA, C.A."},
            {"rif", "J-00000000-0"},
            {"direccion", "DIRECCION FISCAL DE LA EMPRESA"},
            {"telefonos", "0000-0000000"},
        };
        for (const auto &[columna, plano] : empresa) {
            // Two checks are needed: the stored text must differ from the plain one, which proves
            // it was enciphered, and must turn back into it, which proves that nothing was cut off
            // by the column's width.
            const QString guardado = r.texto(QString::fromLatin1(columna));
            QVERIFY(guardado != plano);
            QCOMPARE(Desencriptar(guardado), plano);
        }
        // the discount password the system ships opens nothing: unset until the owner sets one
        QCOMPARE(r.texto(QStringLiteral("clavedes")), QString());
    }

    // Tables the windows fill by position, with the longest values they are said to hold.
    void insercionPorPosicion_data()
    {
        // Each row names a table and the values for its visible columns after the key, in table
        // order. A wrong order often shows only in the comparison afterwards, since the server
        // converts many values without complaint.
        QTest::addColumn<QString>("tabla");
        // For notasentrega the list has eleven entries, from fecha to nu_factura. The amounts
        // agree with each other: 10.5 + 1.68 = 12.18, which at a rate of 36.53 is 0.33.
        QTest::addColumn<QVariantList>("valores"); // after the NULL key
        // the eleven values of a note, and the invoice it became
        QTest::newRow("nota de entrega de once valores y su factura")
            << "notasentrega" << QVariantList{QDate(2024, 5, 1), "V-12345678", 10.5, 1.68, 12.18, "13", 0.33, 0, 7, 0.0, 21};
        // Five values for monto, fecha, id_banco, realizado and nu_factura. The sixth column after
        // the key, clave, is invisible and is not counted.
        QTest::newRow("deposito de una venta") << "depositos" << QVariantList{1234.56, QDate(2024, 5, 1), 1, "Factura", 15};
        // One hundred characters fill realizado, a varchar(100), to its last place; a narrower
        // column would cut the text or refuse the row.
        QTest::newRow("deposito tecleado en bancos")
            << "depositos" << QVariantList{99.5, QDate(2024, 5, 2), 2, QString(100, u'd'), 0};
        // Here precio is a varchar(45) and gets 45 characters, and the time of 14 characters fits
        // the 15 of hora. The whole number 3 goes into cantidad, a double, and must come back
        // reading "3".
        QTest::newRow("resumen detallado de movimientos") << "rpt_venta_productos"
                                                          << QVariantList{"P-001",
                                                                          QDate(2024, 5, 1),
                                                                          3,
                                                                          QDate(2024, 5, 1),
                                                                          QDate(2024, 5, 31),
                                                                          "Pan canilla",
                                                                          QString(45, u't'),
                                                                          "23:59:59 p. m.",
                                                                          2.5,
                                                                          0.0,
                                                                          0.0};
        QTest::newRow("produccion y venta del dia")
            << "rpt_produccionventa" << QVariantList{"Pan canilla", 12.5, 30.25, 40.0, QDate(2024, 5, 1), 2.5};
        // Ten values that agree with the rate in the last one: 1500.75 / 36.53 = 41.08 and 120 /
        // 36.53 = 3.29, both rounded to two decimals.
        QTest::newRow("ventas compras y gastos del dia")
            << "rpt_vcg" << QVariantList{QDate(2024, 5, 1),  1500.75, 41.08, 120.0, 3.29, 800.0, 800.0, QDate(2024, 5, 1),
                                         QDate(2024, 5, 31), 36.53};
    }

    // Inserts one row without naming its columns, reads it back and compares every value at its
    // position. Adding a visible column to one of these tables makes the INSERT fail, since the
    // number of values no longer matches.
    void insercionPorPosicion()
    {
        QFETCH(QString, tabla);
        QFETCH(QVariantList, valores);
        // One placeholder for each value. For depositos, with five, the statement becomes INSERT
        // INTO `depositos` VALUES (NULL,?,?,?,?,?), where the NULL makes the server assign the
        // next id.
        QStringList marcas(valores.size(), QStringLiteral("?"));
        Ejecutar(QStringLiteral("INSERT INTO `%1` VALUES (NULL,%2)").arg(tabla, marcas.join(u',')), valores);
        // Asked for right after the INSERT and before the next query. Comparing it with the id of
        // the newest row also checks that the last id can be had for these tables.
        const QVariant id = conexiones::ultimoId(QString::fromLatin1(conexiones::cnLocal));
        Recordset r = Consultar(QStringLiteral("SELECT * FROM `%1` ORDER BY 1 DESC LIMIT 1").arg(tabla));
        QCOMPARE(r.valor(0).toLongLong(), id.toLongLong());
        // Column 0 is the key the server assigned, so value i is found in column i + 1.
        for (int i = 0; i < valores.size(); ++i) {
            const QVariant &v = valores.at(i);
            // Each value is compared by its own kind. QCOMPARE allows for rounding between
            // doubles, dates are compared as dates whatever text the driver would give them, and
            // the rest is compared as text, so an int put into a double column still matches.
            if (v.typeId() == QMetaType::Double)
                QCOMPARE(r.valor(i + 1).toDouble(), v.toDouble());
            else if (v.typeId() == QMetaType::QDate)
                QCOMPARE(r.valor(i + 1).toDate(), v.toDate());
            else
                QCOMPARE(r.valor(i + 1).toString(), v.toString());
        }
        // Leaves the table empty for the slots that follow. A failed comparison returns before
        // this line and its row stays, but the next case still reads its own row because that one
        // has the highest id.
        soporte::vaciar({tabla});
    }

    // The maintenance reset jobs re-create single tables; the seed passwords follow the settings of the moment.
    void tablaPorSeparado()
    {
        // Set before the table is seeded, since the seed looks up the password at that moment and
        // not when the program starts.
        qputenv("TARVQUEN_CLAVE_ADMIN", "otra clave");
        // The guard runs on every way out of the slot, also when a failed check returns early, so
        // the changed password does not reach a later seeding in the same process.
        const auto restaurar = qScopeGuard([] { qunsetenv("TARVQUEN_CLAVE_ADMIN"); });
        Ejecutar(QStringLiteral("DROP TABLE `usuarios`"));
        const QString local = QString::fromLatin1(conexiones::cnLocal);
        // Creating and seeding are two separate calls and each works on one table alone; the order
        // matters because the second inserts into what the first made.
        esquema::crearTabla(*esquema::tabla(QStringLiteral("usuarios")), local);
        esquema::sembrarTabla(*esquema::tabla(QStringLiteral("usuarios")), local);
        const QString clave = Consultar(QStringLiteral("SELECT clave FROM usuarios WHERE login = ?"), {QStringLiteral("admin")})
                                  .texto(QStringLiteral("clave"));
        QVERIFY(verificarClave(QStringLiteral("otra clave"), clave));
        // Three users again and not six: the DROP removed the earlier rows and the seed ran once.
        QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM usuarios")).entero(QStringLiteral("n")), 3);

        // Only created this time, not seeded: crearTabla by itself must leave the table empty.
        // mesas stays empty from here on, so the slots that check its seed rows have to be
        // declared before this one.
        Ejecutar(QStringLiteral("DROP TABLE `mesas`"));
        esquema::crearTabla(*esquema::tabla(QStringLiteral("mesas")), local);
        QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM mesas")).entero(QStringLiteral("n")), 0);
    }

    // A database made when the staged quantities were whole numbers gets the decimal columns, and one
    // made before the recipe lists were kept apart gets their column and its key, at the next login (as
    // do those made before a note kept its invoice or a payment its counted foreign amount); a second
    // pass changes nothing.
    void ajusteDeColumnas_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        // Goes straight after the table name in an ALTER TABLE, so it may hold several changes
        // separated by commas. It has to undo everything the upgrade is expected to bring back,
        // keys included.
        QTest::addColumn<QString>("antes"); // how an older database had it
        // The type the column must have after the upgrade. The slot also requires that it does not
        // have that type beforehand.
        QTest::addColumn<QString>("tipo");
        // What completarIndices must return: each key it adds, as table.key. Added or changed
        // columns are not reported, so a row that only drops a column expects an empty list.
        QTest::addColumn<QStringList>("claves");
        QTest::newRow("ventas de productos") << "rpt_venta_productos"
                                             << "cantidad"
                                             << "MODIFY cantidad int(11) NOT NULL default '0'"
                                             << "double" << QStringList{};
        QTest::newRow("inventario") << "rpt_inventario"
                                    << "cantidad"
                                    << "MODIFY cantidad int(11) NOT NULL default '0'"
                                    << "double" << QStringList{};
        QTest::newRow("lista de recetas") << "temp_eproductosterminados"
                                          << "puesto"
                                          << "DROP KEY puesto, DROP COLUMN puesto"
                                          << "varchar(36)" << QStringList{"temp_eproductosterminados.puesto"};
        QTest::newRow("compra de cada línea") << "compras_productos"
                                              << "id_compra"
                                              << "DROP KEY id_compra, DROP COLUMN id_compra"
                                              << "int(11)" << QStringList{"compras_productos.id_compra"};
        // The key on clave goes first in the statement and is expected back by name. This is the
        // unique key that keeps two heads from sharing one clave.
        QTest::newRow("clave del documento") << "facturas"
                                             << "clave"
                                             << "DROP KEY clave, DROP COLUMN clave"
                                             << "char(32)" << QStringList{"facturas.clave"};
        // Drops two columns but only id_tpv is checked by type; tipo is covered by the comparison
        // of the whole column list at the end of the slot.
        QTest::newRow("documento de los productos vendidos") << "ventas_productos"
                                                             << "id_tpv"
                                                             << "DROP KEY documento, DROP COLUMN tipo, DROP COLUMN id_tpv"
                                                             << "int(11)" << QStringList{"ventas_productos.documento"};
        QTest::newRow("factura de una nota") << "notasentrega"
                                             << "nu_factura"
                                             << "DROP COLUMN nu_factura"
                                             << "int(11)" << QStringList{};
        QTest::newRow("factura de un pedido") << "pedidos"
                                              << "nu_factura"
                                              << "DROP COLUMN nu_factura"
                                              << "int(11)" << QStringList{};
        QTest::newRow("devolución por su factura") << "devoluciones"
                                                   << "id_factura"
                                                   << "DROP KEY id_factura, DROP COLUMN id_factura"
                                                   << "int(11)" << QStringList{"devoluciones.id_factura"};
        QTest::newRow("unidades de una línea") << "ventas"
                                               << "unidades"
                                               << "DROP COLUMN unidades"
                                               << "double" << QStringList{};
        QTest::newRow("unidades devueltas") << "devoluciones"
                                            << "unidades"
                                            << "DROP COLUMN unidades"
                                            << "double" << QStringList{};
        QTest::newRow("pedido con su factura fiscal") << "pedidos"
                                                      << "impreso_fiscal"
                                                      << "DROP COLUMN impreso_fiscal"
                                                      << "tinyint(1)" << QStringList{};
        QTest::newRow("pago en divisa contado") << "temp_pagos"
                                                << "montodivisa"
                                                << "DROP COLUMN montodivisa"
                                                << "double" << QStringList{};
        // Both columns of the pair are dropped and one is named for the type check. The full list
        // of columns shows whether origen came back too, and in its place.
        QTest::newRow("origen de una factura") << "facturas"
                                               << "nu_origen"
                                               << "DROP COLUMN origen, DROP COLUMN nu_origen"
                                               << "int(11)" << QStringList{};
        // The key periodo of pagos includes both columns, so it is dropped along with them, and
        // its name is the one the upgrade must report.
        QTest::newRow("IGTF de un pago") << "pagos"
                                         << "igtf_divisa"
                                         << "DROP KEY periodo, DROP COLUMN igtf, DROP COLUMN igtf_divisa"
                                         << "double" << QStringList{"pagos.periodo"};
        QTest::newRow("anticipo de una nota") << "temp_pagos"
                                              << "anticipo"
                                              << "DROP COLUMN anticipo"
                                              << "int(11)" << QStringList{};
        // This row and the next use the same key of ventas with different columns. Each starts
        // from the state the previous row restored, so a row that fails halfway can bring down the
        // ones after it.
        QTest::newRow("tasa de cada línea vendida") << "ventas"
                                                    << "por_iva"
                                                    << "DROP KEY periodo, DROP COLUMN por_iva"
                                                    << "double" << QStringList{"ventas.periodo"};
        QTest::newRow("parte de cada línea en su documento") << "ventas"
                                                             << "totaldivisa"
                                                             << "DROP KEY periodo, DROP COLUMN total, DROP COLUMN totaldivisa"
                                                             << "double" << QStringList{"ventas.periodo"};
        // The column is dropped with no key and none is reported. As it is invisible, a SELECT *
        // would not show whether it came back; the catalogue does.
        QTest::newRow("huella de venta de los productos") << "productos"
                                                          << "huella_venta"
                                                          << "DROP COLUMN huella_venta"
                                                          << "binary(16)" << QStringList{};
        // Three tables need the same change, so their rows are made in a loop with the table name
        // in the tag, which keeps the tags distinct.
        for (const char *t : {"temp_venta", "temp_pagos", "ventasmesas"})
            QTest::newRow(qPrintable(QStringLiteral("clave de escritura de %1").arg(QLatin1String(t))))
                << QString::fromLatin1(t) << "clave_escritura"
                << "DROP KEY clave_escritura, DROP COLUMN clave_escritura"
                << "char(36)" << QStringList{QStringLiteral("%1.clave_escritura").arg(QLatin1String(t))};
    }
    // Takes a table back to its older form, runs the upgrade twice and requires the first pass to
    // restore it and the second to do nothing.
    void ajusteDeColumnas()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(QString, antes);
        QFETCH(QString, tipo);
        QFETCH(QStringList, claves);
        const QString con = QString::fromLatin1(conexiones::cnLocal);
        // Taken before the table is altered, to serve as the model. It is compared as a whole at
        // the end, so order, defaults and notes count and not just the type of the one column.
        const QStringList nuevas = columnasEnServidor(tabla);
        // Gives the column's type as the server states it now, or an empty text when the column
        // does not exist. It captures by reference and queries anew at each call, so the three
        // uses see three different moments.
        const auto tipoActual = [&] {
            const Recordset r =
                Consultar(QStringLiteral("SELECT COLUMN_TYPE FROM information_schema.COLUMNS "
                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
                          {tabla, columna});
            return r.eof() ? QString() : r.texto(QStringLiteral("COLUMN_TYPE"));
        };
        Ejecutar(QStringLiteral("ALTER TABLE `%1` %2").arg(tabla, antes));
        // Proves the older state is really in place. If the ALTER had left the column as it was,
        // the checks that follow would pass without testing anything; a dropped column gives an
        // empty text, which differs from any type.
        QVERIFY(tipoActual() != tipo);
        // The first pass makes the changes and returns only the keys it added, so for a pure
        // column change the proof is in the type checked on the next line.
        QCOMPARE(esquema::completarIndices(con), claves);
        QCOMPARE(tipoActual(), tipo);
        // The second pass must have nothing left to do, since the upgrade runs at every login and
        // not only once.
        QVERIFY(esquema::completarIndices(con).isEmpty());
        QCOMPARE(tipoActual(), tipo);
        // each column where a new database has it, as it has it
        QCOMPARE(columnasEnServidor(tabla), nuevas);
        // Only the two tables whose quantity was a whole number get this check. The other columns
        // take their defaults, and a fraction has to survive: an int column would have stored 1.5
        // as 2.
        if (columna == u"cantidad") {
            Ejecutar(QStringLiteral("INSERT INTO `%1` (cantidad) VALUES (1.5)").arg(tabla));
            QCOMPARE(Consultar(QStringLiteral("SELECT cantidad FROM `%1`").arg(tabla)).numero(QStringLiteral("cantidad")), 1.5);
            // Empties the table again, so that the SELECT without a condition in a later run of
            // this block can only find its own row.
            Ejecutar(QStringLiteral("DELETE FROM `%1`").arg(tabla));
        }
    }

    // Two terminals bring an older database up to date at the same login moment, and the other adds a
    // column between this one's look and its change: no failure, the column is there once and this one
    // goes on to its key.
    void columnaQueOtraTerminalAgrego()
    {
        const QString con = QString::fromLatin1(conexiones::cnLocal);
        const QStringList columnas = columnasEnServidor(QStringLiteral("facturas"));
        Ejecutar(QStringLiteral("ALTER TABLE facturas DROP KEY clave, DROP COLUMN clave"));
        // Read before the link and its connection exist, so the second terminal opens with the
        // connection string as it was until then.
        const QString cadena = conexiones::cadenaLocal();
        // Starts as a failure text on purpose. If the callback is never called, the text stays and
        // the check after the upgrade fails, where an empty start would let the test pass without
        // any clash.
        QString fallo = QStringLiteral("no llegó");
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(enlace);
        // The callback is tied to the statement that adds the column, written with back quotes as
        // the upgrade sends it. The callback's own ALTER writes clave without them, so it does not
        // match the same text.
        enlace.alPasar("ADD COLUMN `clave`", [&] {
            const QString nombre = QStringLiteral("otra_terminal");
            {
                // The inner block ends the query and the database handle before removeDatabase is
                // called; Qt warns that the connection is still in use while a copy of either is
                // alive.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombre);
                db.setDatabaseName(cadena);
                QSqlQuery q(db);
                // exec runs only if open succeeded. Success gives an empty text, and any failure
                // gives the query's error followed by the connection's, so whichever of the two
                // happened is kept for the message.
                fallo = db.open()
                        && q.exec(QStringLiteral("ALTER TABLE facturas ADD COLUMN clave char(32) CHARACTER SET ascii COLLATE "
                                                 "ascii_bin NULL DEFAULT NULL INVISIBLE"))
                    ? QString()
                    : q.lastError().text() + db.lastError().text();
                db.close();
            }
            QSqlDatabase::removeDatabase(nombre);
        });
        // The column already exists when this connection's own ALTER arrives, and the upgrade must
        // still go on and add the key, which is the single entry reported.
        QCOMPARE(esquema::completarIndices(con), QStringList{QStringLiteral("facturas.clave")});
        // Checked after the upgrade because the callback runs during it. It separates a problem of
        // the second connection from one of the upgrade.
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        // the same columns, the one added last now at the end
        QStringList ahora = columnasEnServidor(QStringLiteral("facturas")), antes = columnas;
        // Both lists are sorted because a column added without a position lands at the end, after
        // filas_con_clave. The following slot drops filas_con_clave from facturas and has it added
        // again in its place as last column, which restores the usual order before the final slot
        // compares it.
        ahora.sort();
        antes.sort();
        QCOMPARE(ahora, antes);
    }

    // A head stored before its rows carried its key says so once its table gets the column (0), and every
    // head written from then on says its rows carry it (1).
    void filasConClaveDeCabezasAnteriores_data()
    {
        QTest::addColumn<QString>("tabla");
        // The column that holds the document number, which has a different name in each of the
        // four tables. In pedidos it is the auto-increment key itself, which accepts the explicit
        // 7 and 8.
        QTest::addColumn<QString>("numero");
        QTest::newRow("factura") << "facturas"
                                 << "nu_factura";
        QTest::newRow("factura por cobrar") << "facturas_fpc"
                                            << "nu_fpc";
        QTest::newRow("nota de entrega") << "notasentrega"
                                         << "numero";
        QTest::newRow("pedido") << "pedidos"
                                << "id_pedido";
    }
    // Goes through the change with one row written before it and one after, then reads the mark of
    // both together.
    void filasConClaveDeCabezasAnteriores()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, numero);
        const QString con = QString::fromLatin1(conexiones::cnLocal);
        Ejecutar(QStringLiteral("DELETE FROM `%1`").arg(tabla));
        // From here the table is as it was before the mark existed, and the row inserted next
        // cannot carry one.
        Ejecutar(QStringLiteral("ALTER TABLE `%1` DROP COLUMN filas_con_clave").arg(tabla));
        Ejecutar(QStringLiteral("INSERT INTO `%1` (%2, cedula, clave) VALUES (7, 'V-1', 'antes')").arg(tabla, numero));
        // An empty list although the column is added, because only keys and tables are reported.
        // That the pass did its work is seen in the values read at the end.
        QCOMPARE(esquema::completarIndices(con), QStringList{});
        QVERIFY(esquema::completarIndices(con).isEmpty());
        // Leaves filas_con_clave unnamed, so its value comes from the column's default of 1. The
        // clave differs from the first row's because the column is unique.
        Ejecutar(QStringLiteral("INSERT INTO `%1` (%2, cedula, clave) VALUES (8, 'V-1', 'despues')").arg(tabla, numero));
        // Joins both rows into one text, sorted by clave, so "antes" comes before "despues". The
        // older row must read 0 even though the default is 1: adding a column with that default
        // and nothing more would have given it a 1.
        QCOMPARE(
            Consultar(QStringLiteral("SELECT GROUP_CONCAT(clave, '=', filas_con_clave ORDER BY clave) AS v FROM `%1`").arg(tabla))
                .texto(QStringLiteral("v")),
            QStringLiteral("antes=0,despues=1"));
        Ejecutar(QStringLiteral("DELETE FROM `%1`").arg(tabla));
    }

    // A database made before the documents' key table gets it, as the registry has it, at the next
    // login, once.
    void tablaDeUnaBaseAnterior()
    {
        const QString con = QString::fromLatin1(conexiones::cnLocal);
        const QString tabla = QStringLiteral("claves_documentos");
        // Columns and keys are noted before the DROP, since afterwards the server has nothing left
        // to compare the new table with.
        const QStringList columnas = columnasEnServidor(tabla);
        const QStringList claves = clavesEnServidor(tabla);
        Ejecutar(QStringLiteral("DROP TABLE claves_documentos"));
        // A table that does not exist has no columns in the catalogue, so an empty list shows that
        // the DROP took effect.
        QVERIFY(columnasEnServidor(tabla).isEmpty());
        // A table made whole is reported by its name alone; its primary key does not appear as a
        // separate entry.
        QCOMPARE(esquema::completarIndices(con), QStringList{tabla});
        QCOMPARE(columnasEnServidor(tabla), columnas);
        QCOMPARE(clavesEnServidor(tabla), claves);
        QVERIFY(esquema::completarIndices(con).isEmpty());
    }

    // A database made before a key was added to the registry gets it at the next login, once.
    void indicesDeUnaBaseAnterior()
    {
        const QString con = QString::fromLatin1(conexiones::cnLocal);
        const QStringList antes = clavesEnServidor(QStringLiteral("ventas"));
        const QStringList clientesAntes = clavesEnServidor(QStringLiteral("clientes"));
        // Drops seven keys and leaves only the primary one, which the check below confirms. With
        // the one of temp_venta and the two of clientes that makes ten, the number of names the
        // upgrade must return.
        Ejecutar(QStringLiteral("ALTER TABLE ventas DROP KEY cierre, DROP KEY clave, DROP KEY cliente, DROP KEY documento, "
                                "DROP KEY pedido, DROP KEY periodo, DROP KEY producto"));
        Ejecutar(QStringLiteral("ALTER TABLE temp_venta DROP KEY venta"));
        Ejecutar(QStringLiteral("ALTER TABLE clientes DROP KEY cedula, DROP KEY cedula_nombre"));
        QCOMPARE(clavesEnServidor(QStringLiteral("ventas")), QStringList{QStringLiteral("PRIMARY(id_venta)")});
        // Sorted before comparing, so the test does not depend on the order in which the upgrade
        // goes through the tables.
        QStringList agregados = esquema::completarIndices(con);
        agregados.sort();
        QCOMPARE(
            agregados,
            QStringList({QStringLiteral("clientes.cedula"), QStringLiteral("clientes.cedula_nombre"),
                         QStringLiteral("temp_venta.venta"), QStringLiteral("ventas.cierre"), QStringLiteral("ventas.clave"),
                         QStringLiteral("ventas.cliente"), QStringLiteral("ventas.documento"), QStringLiteral("ventas.pedido"),
                         QStringLiteral("ventas.periodo"), QStringLiteral("ventas.producto")}));
        // The names returned say that keys were added; this says they cover the right columns, by
        // comparing with the list taken before the drop.
        QCOMPARE(clavesEnServidor(QStringLiteral("ventas")), antes);
        QCOMPARE(clavesEnServidor(QStringLiteral("clientes")), clientesAntes);
        QVERIFY(esquema::completarIndices(con).isEmpty());
    }

    // A return recorded before it kept its invoice's head, under a number two invoices bore (a counter
    // switch of an older version): the upgrade links it to the note's own customer's invoice that sold the
    // product, or the user's the row names; the first only when nothing tells them apart.
    void devolucionesAnteriores_data()
    {
        QTest::addColumn<QString>("segunda"); // the second invoice 22's customer and product (the first: V-6, P)
        QTest::addColumn<QString>("nota"); // the credit note's customer and the product it returned
        QTest::addColumn<int>("usuario"); // of the return's row (0: numbers shared then)
        QTest::addColumn<int>("factura"); // which 22 it is linked to (1, 2)
        // The second invoice was sold to V-7 and so was the note, while the first belongs to V-6.
        // With user 0 in the return's row the customer decides, giving invoice 2.
        QTest::newRow("el cliente de la nota") << "V-7 Q"
                                               << "V-7 Q" << 0 << 2;
        // Both invoices belong to V-6, so the customer does not separate them. Only the second
        // sold product Q, the one returned, giving invoice 2.
        QTest::newRow("el producto devuelto") << "V-6 Q"
                                              << "V-6 Q" << 0 << 2;
        // Customer and product both point to the second invoice, but the return names user 13, who
        // made the first. The named user outweighs them, giving invoice 1.
        QTest::newRow("el usuario que nombra") << "V-7 Q"
                                               << "V-7 Q" << 13 << 1;
        // Customer and product are the same on both invoices and no user is named, so the first
        // one is taken, giving invoice 1.
        QTest::newRow("nada las distingue") << "V-6 P"
                                            << "V-6 P" << 0 << 1;
    }
    // Builds two invoices with the same number, a credit note and its return by hand, then runs
    // only the step that links returns to their invoices.
    void devolucionesAnteriores()
    {
        QFETCH(QString, segunda);
        QFETCH(QString, nota);
        QFETCH(int, usuario);
        QFETCH(int, factura);
        // The three tables are emptied first because the ids are fixed: a row left behind with id
        // 1 or 2 would make the inserts fail, and another return would change the number linked.
        soporte::vaciar({QStringLiteral("facturas"), QStringLiteral("ventas"), QStringLiteral("devoluciones")});
        // Stores an invoice's head and its one sold line. Both invoices get number 22 and the same
        // date, so only the customer, product and user can tell them apart. The id is given
        // explicitly, which lets the expected value 1 or 2 be compared directly with the linked
        // id.
        const auto vendida = [](int id, int idUsuario, const QString &clienteYProducto) {
            // Splits a pair such as "V-6 P" at the space into customer "V-6" and product "P".
            const QString cedula = clienteYProducto.section(u' ', 0, 0), producto = clienteYProducto.section(u' ', 1, 1);
            Ejecutar(QStringLiteral("INSERT INTO facturas (id_factura, nu_factura, fecha, cedula, total, id_usuario) "
                                    "VALUES (?, 22, '2024-05-06', ?, 58, ?)"),
                     {id, cedula, QString::number(idUsuario)});
            // The user goes in as a number here and as text in the head above, following the types
            // of the two columns: int in ventas and varchar in facturas.
            Ejecutar(QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, "
                                    "tipo, id_tpv) VALUES (?, ?, 1, ?, 22, 50, '2024-05-06', 1, 1)"),
                     {cedula, producto, idUsuario});
        };
        vendida(1, 13, QStringLiteral("V-6 P"));
        vendida(2, 14, segunda);
        // The credit note's own line: a quantity of -1, number 1 and id_tpv 4, where the invoices'
        // lines have id_tpv 1. Its customer is the one the link is decided by, since the return's
        // row does not hold any.
        Ejecutar(
            QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, tipo, "
                           "id_tpv) VALUES (?, ?, -1, 14, 1, 50, '2024-05-07', 1, 4)"),
            {nota.section(u' ', 0, 0), nota.section(u' ', 1, 1)});
        // The return names note 1 and invoice number 22 but leaves out id_factura, as rows
        // recorded before that column did. The product is the one on the note's line.
        Ejecutar(QStringLiteral("INSERT INTO devoluciones (nu_nota, nu_factura, id_usuario, cod_producto, cantidad, total) "
                                "VALUES (1, 22, ?, ?, 1, 58)"),
                 {usuario, nota.section(u' ', 1, 1)});
        // Returns how many rows were linked, here the single return.
        QCOMPARE(esquema::enlazarDevoluciones(QString::fromLatin1(conexiones::cnLocal)), 1);
        QCOMPARE(Consultar(QStringLiteral("SELECT id_factura FROM devoluciones")).entero(QStringLiteral("id_factura")), factura);
        // Once linked, a row is left alone: the second run finds nothing to do.
        QCOMPARE(esquema::enlazarDevoluciones(QString::fromLatin1(conexiones::cnLocal)), 0);
        soporte::vaciar({QStringLiteral("facturas"), QStringLiteral("ventas"), QStringLiteral("devoluciones")});
    }

    // Whatever column a table of an older database lacks, the upgrade adds it, where a new database has it
    // and as it has it, with its keys: every table with all but its primary key's columns dropped comes
    // back equal to a new one. Its rows are lost, so this runs last.
    void cadaColumnaDeUnaBaseAnterior()
    {
        const QString con = QString::fromLatin1(conexiones::cnLocal);
        // Keeps the full definition of each table, by name, from before anything is dropped, as
        // the model for the comparison at the end.
        QHash<QString, QStringList> columnas, claves;
        // Covers the data tables only; the report tables are neither stripped here nor compared.
        for (const esquema::DefinicionTabla &t : esquema::tablasDatos()) {
            columnas.insert(t.nombre, columnasEnServidor(t.nombre));
            claves.insert(t.nombre, clavesEnServidor(t.nombre));
            // Collects the columns that have to stay. A primary key over two columns gives two
            // entries, so nu_libro_ventas keeps both anio and mes.
            QStringList primaria;
            // "PRIMARY(" has eight characters, so mid(8) leaves "id_venta)" from
            // "PRIMARY(id_venta)" and chopped(1) removes the bracket.
            for (const QString &k : std::as_const(claves[t.nombre]))
                if (k.startsWith(QLatin1String("PRIMARY(")))
                    primaria << k.mid(8).chopped(1);
            // A table cannot lose all its columns, so one without a primary key, such as precios,
            // is left as it is; the same goes for one where the primary key is all there is.
            QStringList quitar;
            for (const QString &c : std::as_const(columnas[t.nombre])) {
                // The name is the part before the first space: "cedula varchar(15)='0'" gives
                // "cedula".
                const QString nombre = c.section(u' ', 0, 0);
                // Column names ignore case on the server, so the comparison with the key's columns
                // does too.
                if (!primaria.contains(nombre, Qt::CaseInsensitive))
                    quitar << QStringLiteral("DROP COLUMN `%1`").arg(nombre);
            }
            // the table copied whole, as an older version made it: a column dropped in place keeps its room
            if (!primaria.isEmpty() && !quitar.isEmpty())
                Ejecutar(QStringLiteral("ALTER TABLE `%1` %2, ALGORITHM=COPY").arg(t.nombre, quitar.join(QStringLiteral(", "))));
        }
        // One call for all the tables. The names it returns are not compared here because the full
        // definitions are checked right after.
        esquema::completarIndices(con);
        for (const esquema::DefinicionTabla &t : esquema::tablasDatos()) {
            // The lists are compared in order, so a column that comes back at the end and not in
            // its place fails as well.
            QCOMPARE(columnasEnServidor(t.nombre), columnas.value(t.nombre));
            QCOMPARE(clavesEnServidor(t.nombre), claves.value(t.nombre));
        }
        // After so large a change the next pass must again find nothing to add, in these tables or
        // any other.
        QVERIFY(esquema::completarIndices(con).isEmpty());
    }
};

// The generated moc file is included after this line because the class with Q_OBJECT is defined in
// a .cpp and not in a header; without it the class's meta-object code would not be linked in.
TQ_TEST_MAIN(TestEsquema)
#include "test_esquema.moc"
