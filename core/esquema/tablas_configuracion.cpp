// Settings, users and document counters.
#include "core/ajustes.h"
#include "core/cifrado.h"
#include "core/esquema/tablas.h"

namespace esquema::detalle {
namespace {

// Plain company data of a new installation; the shop replaces them in the maintenance window.
const char *const kEmpresa = "MI EMPRESA, C.A.";
// The company texts stay readable in the source. valoresConfiguracion encrypts them when the seed
// is run, which is why the seed row holds '?' for them instead of a literal.
const char *const kRif = "J-00000000-0";
const char *const kDireccion = "DIRECCION FISCAL DE LA EMPRESA";
const char *const kTelefonos = "0000-0000000";

// Gives the values for the one seed statement of `configuracion`, so the statement's index is
// ignored. A second seed statement with placeholders would be handed these same four values unless
// the function began to tell the indices apart.
QVariantList valoresConfiguracion(int)
{
    // Reads the constants as UTF-8 and passes each through Encriptar, so these four columns start
    // out holding encrypted text. A reader of empresa, rif, direccion or telefonos has to expect
    // that form from the first row on.
    const auto s = [](const char *t) { return QVariant(Encriptar(QString::fromUtf8(t))); };
    // Same order as the placeholders of the seed row below. The discount password is not one of them: it
    // opens nothing until the owner sets it in maintenance.
    return {s(kEmpresa), s(kRif), s(kDireccion), s(kTelefonos)};
}

// Each seed user's password, and whether it is the one the system ships (which must be changed before it
// opens anything).
QVariantList valoresUsuarios(int)
{
    // Collects six values for the single seed statement of `usuarios`: a hash and a flag for each
    // of its three rows. The list is flat, so only its order ties a password to its user.
    QVariantList v;
    // The order of the settings has to follow the order of the seed rows: admin (13), caja1 (14),
    // caja2 (15). Swapping two names here would give one user the other's password without any
    // error from the server.
    for (const char *ajuste : {"clave_admin", "clave_caja1", "clave_caja2"}) {
        // The password is read when the seeds are asked for, so a setting changed before the
        // database is created is the one that gets stored.
        const QString clave = ajustes::valor(QString::fromLatin1(ajuste));
        // The comparison with the default is made on the plain text, because a salted hash of the
        // same password need not come out equal. If clave_caja1 was left as it ships and
        // clave_admin was changed, admin gets its hash and 0, and caja1 its hash and 1.
        v << hashClave(clave) << (clave == ajustes::predeterminado(QString::fromLatin1(ajuste)) ? 1 : 0);
    }
    return v;
}

// Defines the settings table, seeded with one row of id 1. The seed names each column except
// clavedes, which therefore takes its default, the empty string.
DefinicionTabla configuracion()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("configuracion");
    // The text defaults are quoted inside the definition because each entry goes to the server as
    // written. Apart from impresora the columns are NOT NULL, so an insert that leaves one out
    // gets its default and not NULL.
    t.crear = crear(t.nombre,
                    {
                        "id int(11) NOT NULL auto_increment",
                        "fiscal int(11) NOT NULL default '0'",
                        "puerto varchar(15) NOT NULL default ''",
                        "valor_divisa double NOT NULL default '0'",
                        "modo_venta int(11) NOT NULL default '0' COMMENT 'divisa=1'",
                        "impresora int(11) default NULL",
                        "por_iva double NOT NULL default '0'",
                        "nota varchar(255) NOT NULL default ''",
                        "cuentas varchar(255) NOT NULL default ''",
                        "empresa varchar(255) NOT NULL default ''",
                        "rif varchar(255) NOT NULL default ''",
                        "direccion varchar(2000) NOT NULL default ''",
                        "cantdesc int(11) NOT NULL default '0'",
                        "cantdesc2 int(11) NOT NULL default '0'",
                        "cantdesc3 int(11) NOT NULL default '0'",
                        "pordesc1 double NOT NULL default '0'",
                        "pordesc2 double NOT NULL default '0'",
                        "pordesc3 double NOT NULL default '0'",
                        "id_maquinafiscal varchar(45) NOT NULL default ''",
                        "variasimpresoras int(11) NOT NULL default '0'",
                        "agregarnota int(11) NOT NULL default '0'",
                        "cobrarpedidos int(11) NOT NULL default '0'",
                        "cobrarfacturas int(11) NOT NULL default '0'",
                        "igtf int(11) NOT NULL default '0'",
                        "pclaverest varchar(25) NOT NULL default '0'",
                        "tiposistema int(11) NOT NULL default '0'",
                        "mostrarmarca int(11) NOT NULL default '0'",
                        "por_m double NOT NULL default '0'",
                        "por_igtf double NOT NULL default '0'",
                        "trama_igtf int(11) NOT NULL default '0'",
                        "cobrarne int(11) NOT NULL default '0'",
                        // a salted hash, hence the width
                        "clavedes varchar(255) NOT NULL default ''",
                        "max_desc double NOT NULL default '0'",
                        "dato1 varchar(45) NOT NULL default ''",
                        "dato2 varchar(45) NOT NULL default ''",
                        "dato3 varchar(45) NOT NULL default ''",
                        "activar_fiscal int(11) NOT NULL default '0'",
                        "telefonos varchar(45) NOT NULL default ''",
                        "mostrardivisa int(11) NOT NULL default '0'",
                        "puertowindows varchar(15) NOT NULL default ''",
                        "impresoraw varchar(25) NOT NULL default ''",
                        "impresion int(11) NOT NULL default '0'",
                        "tamletra int(11) NOT NULL default '0'",
                        "activarbusprom int(11) NOT NULL default '0'",
                        "activarfamiliasver int(11) NOT NULL default '0'",
                        "activarverpc int(11) NOT NULL default '0'",
                        "admin_mv int(11) NOT NULL default '0'",
                    },
                    {clavePrimaria(QStringLiteral("id"))});
    // Each pair is a column and a piece of SQL, so a text needs its own single quotes inside the
    // C++ string while a number stands bare. The '?' are bound by position: empresa, rif,
    // direccion and, much further down, telefonos. Moving one of these pairs past another, or
    // adding a fifth '?', calls for the same change in valoresConfiguracion.
    t.semillas << insertarFila(t.nombre,
                               {
                                   {"id", "1"},
                                   {"fiscal", "3"},
                                   {"puerto", "'WINDOWS2:'"},
                                   {"valor_divisa", "36.53"},
                                   {"modo_venta", "1"},
                                   {"impresora", "812"},
                                   {"por_iva", "16"},
                                   {"nota", "''"},
                                   {"cuentas", "''"},
                                   {"empresa", "?"},
                                   {"rif", "?"},
                                   {"direccion", "?"},
                                   {"cantdesc", "50"},
                                   {"cantdesc2", "100"},
                                   {"cantdesc3", "500"},
                                   {"pordesc1", "5"},
                                   {"pordesc2", "10"},
                                   {"pordesc3", "15"},
                                   {"id_maquinafiscal", "'Q4K2758306'"},
                                   {"variasimpresoras", "0"},
                                   {"agregarnota", "0"},
                                   {"cobrarpedidos", "1"},
                                   {"cobrarfacturas", "1"},
                                   {"igtf", "0"},
                                   {"pclaverest", "''"},
                                   {"tiposistema", "1"},
                                   {"mostrarmarca", "0"},
                                   {"por_m", "10"},
                                   {"por_igtf", "3"},
                                   {"trama_igtf", "10"},
                                   {"cobrarne", "0"},
                                   {"max_desc", "10"},
                                   {"dato1", "''"},
                                   {"dato2", "''"},
                                   {"dato3", "''"},
                                   {"activar_fiscal", "0"},
                                   {"telefonos", "?"},
                                   {"mostrardivisa", "0"},
                                   {"puertowindows", "'WINDOWS2:'"},
                                   {"impresoraw", "''"},
                                   {"impresion", "1"},
                                   {"tamletra", "8"},
                                   {"activarbusprom", "1"},
                                   {"activarfamiliasver", "0"},
                                   {"activarverpc", "0"},
                                   {"admin_mv", "0"},
                               });
    // Stores the function and not its result, so building the definition encrypts nothing; the
    // values are worked out when the seed statements are prepared.
    t.valores = valoresConfiguracion;
    return t;
}

// Defines the users table and its three first users. The clave and clave_fabrica of each row come
// from valoresUsuarios, the other columns are fixed text in the seed.
DefinicionTabla usuarios()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("usuarios");
    t.crear = crear(t.nombre,
                    {
                        "id_usuario int(11) NOT NULL auto_increment",
                        "nombre_usuario varchar(50) NOT NULL default ''",
                        "login varchar(20) NOT NULL default ''",
                        // a salted hash, hence the width
                        "clave varchar(255) NOT NULL default ''",
                        "nivel varchar(20) NOT NULL default ''",
                        "fecha_ingreso varchar(15) NOT NULL default ''",
                        "estatus varchar(15) NOT NULL default ''",
                        "id_tipo int(11) NOT NULL default '0'",
                        "pfijo double NOT NULL default '0'",
                        "pcobrar int(11) NOT NULL default '0'",
                        "fiscal int(11) NOT NULL default '0'",
                        "sesion int(11) NOT NULL default '0'",
                        "sala int(11) NOT NULL default '0'",
                        // 1: the password is the one the system ships: the login asks for a new one first
                        "clave_fabrica tinyint(4) NOT NULL default '0'",
                    },
                    {clavePrimaria(QStringLiteral("id_usuario"))});
    // In each row the two '?' stand for clave and clave_fabrica, in that order, which is how
    // valoresUsuarios lays out its pairs. The column list puts clave_fabrica right after clave for
    // this, although the table has it last. The ids are given outright because the seed of
    // nu_factura names user 13; users added later are numbered from 16.
    t.semillas << insertar(t.nombre,
                           {"id_usuario", "nombre_usuario", "login", "clave", "clave_fabrica", "nivel", "fecha_ingreso",
                            "estatus", "id_tipo", "pfijo", "pcobrar", "fiscal", "sesion", "sala"},
                           {
                               "(13,'admin','admin',?,?,'Administrador','2022-08-03','Activo',1,10,1,3,0,1)",
                               "(14,'caja1','caja1',?,?,'Vendedor','2022-08-03','Activo',1,10,1,3,0,1)",
                               "(15,'caja2','caja2',?,?,'Vendedor','2024-04-18','Activo',1,10,1,3,0,2)",
                           });
    // Reads the password settings only when it is called, so listing the tables hashes nothing.
    t.valores = valoresUsuarios;
    // Must say the same as the clave_fabrica line in the CREATE TABLE above, since ajustar()
    // brings an older table to this text. There is no entry in definicionAlAnadir, so users stored
    // before the column existed get 0: their passwords do not count as the shipped ones.
    t.columnasCorregidas = {{QStringLiteral("clave_fabrica"), QStringLiteral("tinyint(4) NOT NULL default '0'")}};
    return t;
}

DefinicionTabla modoFiscal()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("modo_fiscal");
    t.crear = crear(t.nombre,
                    {
                        "id int(11) NOT NULL auto_increment",
                        "modofiscal varchar(15) NOT NULL default ''",
                        "id_modofiscal int(11) NOT NULL default '0'",
                    },
                    {clavePrimaria(QStringLiteral("id"))});
    // id and id_modofiscal are different numberings: 'Por Tiquera' has id 2 but mode 3, and
    // 'Fiscal' has id 4 but mode 1. Code that holds a mode has to look it up by id_modofiscal, not
    // by the key.
    t.semillas << insertar(QStringLiteral("modo_fiscal"), {"id", "modofiscal", "id_modofiscal"},
                           {"(1,'No Fiscal',0)", "(2,'Por Tiquera',3)", "(3,'Forma Libre',2)", "(4,'Fiscal',1)"});
    return t;
}

// Defines a table of one row without a key. Nothing in the table stops a second row, so running
// its seed twice would leave two, and a writer has to update the row instead of inserting another.
DefinicionTabla precios()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("precios");
    t.crear = crear(t.nombre,
                    {
                        "nombre1 varchar(25) default NULL",
                        "nombre2 varchar(25) default NULL",
                        "nombre3 varchar(25) default NULL",
                        "opcion int(11) default NULL",
                    },
                    {});
    // With no id to name, the row is told apart only by being the single one.
    t.semillas << insertar(QStringLiteral("precios"), {"nombre1", "nombre2", "nombre3", "opcion"},
                           {"('NORMAL','AMIGOS','NORMAL',0)"});
    return t;
}

DefinicionTabla porVendedor()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("por_vendedor");
    // The column accepts NULL, unlike the numbers in the settings table, so a reader has to allow
    // for a NULL as well as for a 0.
    t.crear = crear(t.nombre, {"porcentaje double default '0'"}, {});
    // The seed sets 1; the column's default of 0 would apply only to a row inserted without a
    // value.
    t.semillas << insertar(QStringLiteral("por_vendedor"), {"porcentaje"}, {"(1)"});
    return t;
}

// A counter table with a key: the key, `numero` and any further int columns, and its one seed row.
DefinicionTabla contadorConClave(const QString &nombre, const QString &clave, const QStringList &extra, const QString &fila)
{
    // For nu_factura the call passes the key id_numero, the extra column id_usuario and the row
    // (1,0,13). This gives the columns id_numero, numero, id_usuario and a seed that sets them to
    // 1, 0 and 13.
    DefinicionTabla t;
    t.nombre = nombre;
    // The key comes first and `numero` second, ahead of the extra columns. The row in `fila` is
    // written against this order, so it needs two values plus one for each name in `extra`.
    QStringList columnas{clave + QStringLiteral(" int(11) NOT NULL auto_increment"),
                         QStringLiteral("numero int(11) NOT NULL default '0'")};
    // Kept in step with `columnas`: this list has the bare names for the INSERT, the other the
    // full definitions for the CREATE TABLE.
    QStringList nombres{clave, QStringLiteral("numero")};
    // An empty `extra`, as for nu_entrega and nu_recibo, skips the loop and leaves a table of two
    // columns.
    for (const QString &c : extra) {
        columnas << c + QStringLiteral(" int(11) NOT NULL default '0'");
        nombres << c;
    }
    t.crear = crear(nombre, columnas, {clavePrimaria(clave)});
    // `fila` goes in as raw SQL, parentheses included, so the caller picks the first number:
    // nu_recibo starts at 1 where nu_factura and nu_entrega start at 0.
    t.semillas << insertar(nombre, nombres, {fila});
    return t;
}

// A counter table of one column and no key, starting at 0.
DefinicionTabla contadorSinClave(const QString &nombre)
{
    // The row has no key to be addressed by, so the table must keep exactly one row: an UPDATE
    // without a condition would change them all, and a second row would make the number read
    // ambiguous.
    DefinicionTabla t;
    t.nombre = nombre;
    t.crear = crear(nombre, {QStringLiteral("numero int(11) NOT NULL default '0'")}, {});
    t.semillas << insertar(nombre, {QStringLiteral("numero")}, {QStringLiteral("(0)")});
    return t;
}
}

// The failed logins of each typed login, for every till at once: after a few, the next attempt waits
// until `hasta` (server time) before it is judged, and a right password clears the row.
DefinicionTabla ingresosFallidos()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("ingresos_fallidos");
    // The login is the key, so failures for one typed name add up in one row whichever till they
    // come from. It is wider than usuarios.login (64 against 20) and not tied to that table, so a
    // name that belongs to no user can be counted too. `hasta` may be NULL, for a row that has no
    // waiting time.
    t.crear = crear(t.nombre,
                    {
                        "login varchar(64) NOT NULL",
                        "fallos int(11) NOT NULL default '0'",
                        "hasta datetime NULL DEFAULT NULL",
                    },
                    {clavePrimaria(QStringLiteral("login"))});
    // Lets completarIndices() create the table in a database made before it existed. Tables marked
    // this way have to work empty, so no seeds are given here or in the three definitions below.
    t.creadaDespues = true;
    return t;
}

// The owner's maintenance secrets, each a salted hash under its setting's name (core/claves_sistema.h).
DefinicionTabla clavesSistema()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("claves_sistema");
    // With the name as key there is one hash for each secret, so setting a secret again has to
    // replace its row. Neither column has a default: an insert must give both.
    t.crear = crear(t.nombre,
                    {
                        "nombre varchar(64) NOT NULL",
                        "hash varchar(255) NOT NULL",
                    },
                    {clavePrimaria(QStringLiteral("nombre"))});
    t.creadaDespues = true;
    return t;
}

// Who last changed each column of a row that several users edit (core/datos/cambios.h): a window whose
// change another user's overtook names him.
DefinicionTabla cambiosRegistros()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("cambios_registros");
    // `clave` is text so that rows of tables with different kinds of key fit in one place. The
    // user's name is stored beside the id, so it can be shown without reading `usuarios`.
    t.crear = crear(t.nombre,
                    {
                        "tabla varchar(64) NOT NULL",
                        "clave varchar(64) NOT NULL",
                        "columna varchar(64) NOT NULL",
                        "id_usuario int(11) NOT NULL default '0'",
                        "usuario varchar(45) NOT NULL default ''",
                        "momento datetime NOT NULL",
                    },
                    {QStringLiteral("PRIMARY KEY (`tabla`,`clave`,`columna`)")});
    // The three-part key leaves one row for each column of a record, so a later change has to
    // overwrite the earlier one; this keeps the last writer and not a history.
    t.creadaDespues = true;
    return t;
}

// The tokens of the program's sessions (a login, the maintenance password), as their hashes: what the
// database's procedures ask of a write only a session may make (core/esquema/guardia.h).
DefinicionTabla sesionesPrograma()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("sesiones_programa");
    // The token column is ascii although the table is utf8: its 64 characters then take one byte
    // each in the key. As the primary key it makes a session's look-up a single read and refuses
    // the same token twice.
    t.crear = crear(t.nombre,
                    {
                        "token char(64) CHARACTER SET ascii NOT NULL",
                        "id_usuario int(11) NOT NULL default '0'",
                        "clase varchar(16) NOT NULL default ''",
                        "creada datetime NOT NULL",
                    },
                    {clavePrimaria(QStringLiteral("token"))});
    t.creadaDespues = true;
    return t;
}

// Builds the definitions anew at each call, in creation order. The first eleven tables carry a
// seed row or more; the last four have none and are marked creadaDespues. A new table for
// databases already in use belongs with those four, with the flag set, or the upgrade would not
// create it.
QVector<DefinicionTabla> tablasConfiguracion()
{
    return {
        configuracion(),
        usuarios(),
        modoFiscal(),
        precios(),
        porVendedor(),
        contadorConClave(QStringLiteral("nu_factura"), QStringLiteral("id_numero"), {QStringLiteral("id_usuario")},
                         QStringLiteral("(1,0,13)")),
        contadorConClave(QStringLiteral("nu_entrega"), QStringLiteral("id_nu_entrega"), {}, QStringLiteral("(1,0)")),
        contadorConClave(QStringLiteral("nu_recibo"), QStringLiteral("id_numero"), {}, QStringLiteral("(1,1)")),
        contadorSinClave(QStringLiteral("nu_cotizacion")),
        contadorSinClave(QStringLiteral("nu_procedimiento")),
        contadorSinClave(QStringLiteral("nu_facturaporcobrar")),
        ingresosFallidos(),
        clavesSistema(),
        cambiosRegistros(),
        sesionesPrograma(),
    };
}
}
