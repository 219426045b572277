// Customers, suppliers, employees, and the money set-up and movements outside the sale documents.
#include "core/esquema/tablas.h"

namespace esquema::detalle {
namespace {

// Describes, as data, the tables for customers, suppliers, employees, payment methods, banks,
// deposits, openings and expense sheets. Each builder fills a DefinicionTabla with its name, its
// CREATE statement and, where needed, starter rows in semillas or columns for existing databases
// in columnasCorregidas. tablasTercerosDinero() calls the builders and returns the results as one
// vector. The builders share no state and declare no foreign keys, so links such as
// bancos.id_modopago depend on the code that writes the rows. columnasHojaGastos() stands outside
// the file-local namespaces because the expense staging table uses it too.
DefinicionTabla clientes()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("clientes");
    t.crear = crear(t.nombre,
                    {
                        "id_cliente int(11) NOT NULL auto_increment",
                        "cedulapk varchar(25) NOT NULL default '0'",
                        "nombre varchar(100) NOT NULL default ''",
                        "ocupacion varchar(35) NOT NULL default ''",
                        "direccionh varchar(10000) NOT NULL default ''",
                        "tlfcasa varchar(100) NOT NULL default ''",
                        "email varchar(45) NOT NULL default ''",
                        "notas varchar(450) NOT NULL default ''",
                        "telf_cel varchar(45) NOT NULL default ''",
                        "fecha_ingreso date NOT NULL default '2020-01-01'",
                        "id_tpc int(11) NOT NULL default '0'",
                    },
                    // every document and recall finds its customer by id (not unique: older databases
                    // may hold one id twice); the summaries rank a range's buyers by name from the id
                    // and name alone
                    {clavePrimaria(QStringLiteral("id_cliente")), indice(QStringLiteral("cedula"), QStringLiteral("cedulapk")),
                     indice(QStringLiteral("cedula_nombre"), QStringList{"cedulapk", "nombre"})});
    return t;
}

// A type has two identifiers: idtp, the row's own key, and id_tpc, kept as text. The default 0 of
// clientes.id_tpc equals the id_tpc of 'Normal', whose idtp is 1. Matching a customer's 1 against
// idtp would give 'Normal' where id_tpc gives 'Vip'.
DefinicionTabla tiposClientes()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("tipos_clientes");
    t.crear = crear(t.nombre,
                    {
                        "idtp int(11) NOT NULL auto_increment",
                        "tpc varchar(15) NOT NULL default ''",
                        "id_tpc varchar(45) NOT NULL default ''",
                    },
                    {clavePrimaria(QStringLiteral("idtp"))});
    t.semillas << insertar(QStringLiteral("tipos_clientes"), {"idtp", "tpc", "id_tpc"}, {"(1,'Normal','0')", "(2,'Vip','1')"});
    return t;
}

// cod_proveedor has no unique key, so the table accepts two suppliers with the same code, or with
// an empty one; id_proveedor is what tells them apart.
DefinicionTabla proveedores()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("proveedores");
    t.crear = crear(t.nombre,
                    {
                        "id_proveedor int(11) NOT NULL auto_increment",
                        "cod_proveedor varchar(10) NOT NULL default ''",
                        "nombre_proveedor varchar(45) NOT NULL default ''",
                        "telefono1 varchar(20) NOT NULL default ''",
                        "telefono2 varchar(20) NOT NULL default ''",
                        "direccion varchar(455) NOT NULL default ''",
                        "correo varchar(50) NOT NULL default ''",
                        "rif varchar(15) NOT NULL default ''",
                    },
                    {clavePrimaria(QStringLiteral("id_proveedor"))});
    // The supplier of the software itself, so a new installation has one supplier to book against.
    t.semillas << insertar(
        QStringLiteral("proveedores"),
        {"id_proveedor", "cod_proveedor", "nombre_proveedor", "telefono1", "telefono2", "direccion", "correo", "rif"},
        {"(1,'X01','TARV QUEN SISTEMAS','0212-0000000','','CARACAS','soporte@tarvquen.example',"
         "'J-00000000-1')"});
    return t;
}

// Besides the key, foto is the one column without a default, as MySQL takes no literal default on
// a BLOB. In strict SQL mode an INSERT must therefore name it, with empty bytes when there is no
// picture.
DefinicionTabla empleados()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("empleados");
    t.crear = crear(t.nombre,
                    {
                        "id_empleado int(11) NOT NULL auto_increment",
                        "nombres varchar(60) NOT NULL default ''",
                        "apellidos varchar(60) NOT NULL default ''",
                        "letra varchar(1) NOT NULL default ''",
                        "cedula varchar(20) NOT NULL default ''",
                        "telefonos varchar(100) NOT NULL default ''",
                        "direccion varchar(1000) NOT NULL default ''",
                        "observaciones varchar(2500) NOT NULL default ''",
                        "fecha_ingreso date NOT NULL default '0000-00-00'",
                        "sexo varchar(1) NOT NULL default ''",
                        "foto longblob NOT NULL",
                        "sueldo double NOT NULL default '0'",
                    },
                    {clavePrimaria(QStringLiteral("id_empleado"))});
    return t;
}

// Rows carry a cedula and no id_empleado, so changing the cedula in empleados leaves earlier rows
// under the old one. The key is a double, which counts exactly up to 2^53.
DefinicionTabla empleadosVales()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("empleados_vales");
    t.crear = crear(t.nombre,
                    {
                        "id_ev double NOT NULL auto_increment",
                        "fecha date NOT NULL default '0000-00-00'",
                        "monto double NOT NULL default '0'",
                        "cedula varchar(25) NOT NULL default ''",
                        "motivo varchar(400) NOT NULL default ''",
                    },
                    {clavePrimaria(QStringLiteral("id_ev"))});
    return t;
}

DefinicionTabla modosPagos()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("modospagos");
    t.crear = crear(t.nombre,
                    {
                        "id_modopago int(11) NOT NULL auto_increment",
                        "modo varchar(25) NOT NULL default ''",
                        "divisa int(11) NOT NULL default '0'",
                        "exentom int(11) NOT NULL default '0'",
                    },
                    {clavePrimaria(QStringLiteral("id_modopago"))});
    // The keys are written out because bancos and temp_pagos have an id_modopago of their own:
    // renumbering a seed would turn stored rows over to another method. The accent in 'Débito'
    // needs this source kept in UTF-8, which QString assumes for narrow literals.
    t.semillas << insertar(QStringLiteral("modospagos"), {"id_modopago", "modo", "divisa", "exentom"},
                           {"(1,'Débito',0,0)", "(2,'Efectivo',0,0)", "(3,'TDC',0,0)", "(4,'Transf.',0,0)", "(5,'Divisa',1,0)",
                            "(6,'Pago Movil',0,0)", "(7,'Paypal',1,0)", "(8,'Zelle',0,0)"});
    return t;
}

// moneda is an int, so a value such as 0.50 would be rounded to a whole number.
DefinicionTabla monedas()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("monedas");
    t.crear = crear(t.nombre,
                    {
                        "id_moneda int(11) NOT NULL auto_increment",
                        "moneda int(11) NOT NULL default '0'",
                    },
                    {clavePrimaria(QStringLiteral("id_moneda"))});
    t.semillas << insertar(QStringLiteral("monedas"), {"id_moneda", "moneda"},
                           {"(1,1)", "(2,5)", "(3,10)", "(4,20)", "(5,50)", "(6,100)"});
    return t;
}

// The default id_modopago of 0 matches no seeded method, since those begin at 1, so a bank stored
// without one is tied to none. A name over 15 characters is refused in strict SQL mode and cut
// otherwise.
DefinicionTabla bancos()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("bancos");
    t.crear = crear(t.nombre,
                    {
                        "id_banco int(11) NOT NULL auto_increment",
                        "banco varchar(15) NOT NULL default ''",
                        "id_modopago int(11) NOT NULL default '0'",
                    },
                    {clavePrimaria(QStringLiteral("id_banco"))});
    return t;
}

DefinicionTabla depositos()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("depositos");
    // Every insert gives all six values by position. `realizado` holds "Factura", "NE", "Recibo" or
    // whatever is typed in the banks window, so it gets room for a short sentence.
    t.crear = crear(t.nombre,
                    {
                        "id int(11) NOT NULL auto_increment",
                        "monto double NOT NULL default '0'",
                        "fecha date NOT NULL default '2020-01-01'",
                        "id_banco int(11) NOT NULL default '0'",
                        "realizado varchar(100) NOT NULL default ''",
                        "nu_factura int(11) NOT NULL default '0'",
                        columnaClaveDelDocumento(),
                    },
                    {clavePrimaria(QStringLiteral("id")), indice(QStringLiteral("clave"), QStringLiteral("clave"))});
    // A table made before clave existed gets the column from this list, while crear() covers a new
    // one. Both take the definition from columnaClaveDelDocumento(), so the column has the same
    // type either way.
    t.columnasCorregidas = columnasAnadidas({columnaClaveDelDocumento()}, {QStringLiteral("clave")});
    return t;
}

// A row inserted with its opening values alone keeps '0000-00-00' as fecha_cierre, so a missing
// closing shows as a zero date and not as NULL. MySQL rejects such a default when strict mode and
// NO_ZERO_DATE are both on.
DefinicionTabla aperturas()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("aperturas");
    // The hours are text, so SQL compares them character by character: '9:05:00' sorts after
    // '10:00:00' unless the hour is padded.
    t.crear = crear(t.nombre,
                    {
                        "id_aperturas int(11) NOT NULL auto_increment",
                        "fecha_apertura date NOT NULL default '0000-00-00'",
                        "hora_apertura varchar(15) NOT NULL default '00:00:00'",
                        "fecha_cierre date NOT NULL default '0000-00-00'",
                        "hora_cierre varchar(15) NOT NULL default '00:00:00'",
                        "turno int(11) NOT NULL default '0'",
                        "fondo double NOT NULL default '0'",
                        "id_usuario int(11) NOT NULL default '0'",
                    },
                    {clavePrimaria(QStringLiteral("id_aperturas"))});
    return t;
}
}

// The columns of an expense sheet after its key; the expense staging table repeats them.
QStringList columnasHojaGastos()
{
    QStringList c;
    // All the e columns come before all the m columns, so two with the same number stand 32 places
    // apart: e5 is item 5 of the list and m5 is item 37.
    for (int i = 1; i <= 32; ++i)
        c << QStringLiteral("e%1 varchar(15) NOT NULL default ''").arg(i);
    for (int i = 1; i <= 32; ++i)
        c << QStringLiteral("m%1 double NOT NULL default '0'").arg(i);
    c << QStringLiteral("fecha date NOT NULL default '0000-00-00'") << QStringLiteral("pagina int(11) NOT NULL default '0'")
      << QStringLiteral("totalnacional double NOT NULL default '0'") << QStringLiteral("totaldolares double NOT NULL default '0'")
      << QStringLiteral("tasadeldia double NOT NULL default '0'");
    return c;
}

namespace {
DefinicionTabla gastos()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("gastos");
    // The key goes in front of the 69 shared columns (32 + 32 + 5), making 70. A column added to
    // the shared list changes this CREATE and the staging table together; a gastos table that
    // already exists would also need it in columnasCorregidas, as depositos() does for clave.
    t.crear = crear(t.nombre, QStringList{QStringLiteral("id_gastos double NOT NULL auto_increment")} + columnasHojaGastos(),
                    {clavePrimaria(QStringLiteral("id_gastos"))});
    return t;
}
}

QVector<DefinicionTabla> tablasTercerosDinero()
{
    // A new builder takes effect only once it is listed here. With no foreign keys between the
    // tables, their order is free: bancos does not need modospagos to exist first.
    return {clientes(), tiposClientes(), proveedores(), empleados(), empleadosVales(), modosPagos(),
            monedas(),  bancos(),        depositos(),   aperturas(), gastos()};
}
}
