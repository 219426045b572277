// Products and their look-up tables.
#include "core/esquema/tablas.h"

namespace esquema::detalle {
namespace {

// What a sale line is priced and shown from, kept by the server: every writer that changes a price, a
// tax, a discount step, a name or a kitchen ticket changes it, while a stock move leaves it alone (and
// costs nothing for it). A line priced a while ago compares it instead of its columns
// (busqueda_productos::SentenciaSigueIgual). Invisible, so the columns by position stay as they were.
const char *const kHuellaVenta =
    "huella_venta binary(16) AS (UNHEX(MD5(CONCAT_WS(CHAR(31), cod_producto, descripcion, exento, garantia, precio, precio1, "
    "precio2, precio3, id_tipoproducto, cantdesca1, cantdesca2, cantdescb1, cantdescb2, cantdescc1, cantdescc2, cantdescd1, "
    "cantdescd2, pordes1, pordes2, pordes3, pordes4, nombre_producto, id_comanda, id_lugarcomanda, cod_tipounidad)))) "
    "STORED INVISIBLE";

DefinicionTabla productos()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("productos");
    t.crear = crear(t.nombre,
                    {
                        "id_producto int(11) NOT NULL auto_increment",
                        "cod_producto varchar(45) NOT NULL default '0'",
                        "nombre_producto varchar(100) NOT NULL default ''",
                        "descripcion varchar(2500) NOT NULL default ''",
                        "costo double NOT NULL default '0'",
                        "cantidad double NOT NULL default '0'",
                        "cantidad_min double NOT NULL default '0'",
                        "cant_max int(11) NOT NULL default '0'",
                        "exento varchar(2) NOT NULL default ''",
                        "precio double NOT NULL default '0'",
                        "precio1 double NOT NULL default '0'",
                        "precio2 double NOT NULL default '0'",
                        "precio3 double NOT NULL default '0'",
                        "cod_categoria int(11) NOT NULL default '0'",
                        "foto longblob NOT NULL",
                        "garantia varchar(15) NOT NULL default ''",
                        "preciofinal double NOT NULL default '0'",
                        "preciofinal2 double NOT NULL default '0'",
                        "preciofinal3 double NOT NULL default '0'",
                        "preciofinal4 double NOT NULL default '0'",
                        "id_tipoproducto int(11) NOT NULL default '0'",
                        "porcentajea double NOT NULL default '0'",
                        "porcentajeb double NOT NULL default '0'",
                        "porcentajec double NOT NULL default '0'",
                        "cantdesca1 double NOT NULL default '0'",
                        "cantdesca2 double NOT NULL default '0'",
                        "cantdescb1 double NOT NULL default '0'",
                        "cantdescb2 double NOT NULL default '0'",
                        "cantdescc1 double NOT NULL default '0'",
                        "cantdescc2 double NOT NULL default '0'",
                        "cantdescd1 double NOT NULL default '0'",
                        "cantdescd2 double NOT NULL default '0'",
                        "pordes1 double NOT NULL default '0'",
                        "pordes2 double NOT NULL default '0'",
                        "pordes3 double NOT NULL default '0'",
                        "pordes4 double NOT NULL default '0'",
                        "id_marca int(11) NOT NULL default '0'",
                        "ubicacion varchar(25) NOT NULL default ''",
                        "und_ind int(11) NOT NULL default '0'",
                        "cod_tipounidad int(11) NOT NULL default '0'",
                        "id_comanda int(11) NOT NULL default '0'",
                        "id_lugarcomanda int(11) NOT NULL default '0'",
                        kHuellaVenta,
                    },
                    {clavePrimaria(QStringLiteral("id_producto")),
                     indiceUnico(QStringLiteral("cod_producto"), QStringLiteral("cod_producto")),
                     indice(QStringLiteral("categoria"), QStringLiteral("cod_categoria")),
                     // the product window's lists are in name order: a page is read off the index
                     indice(QStringLiteral("nombre_producto"), QStringLiteral("nombre_producto")),
                     // the searches' pictures: the few products that have one are found without reading
                     // the catalogue (one byte of the picture tells an empty one)
                     QStringLiteral("KEY `con_foto` (`foto`(1))"),
                     // the list of every product in description order: its first characters in order bound
                     // a page to a short range (the column is too long for a key to order it whole)
                     QStringLiteral("KEY `descripcion` (`descripcion`(64))"),
                     // the sales summaries put the codes a range sold in name order from the code and
                     // name alone
                     indice(QStringLiteral("codigo_nombre"), QStringList{"cod_producto", "nombre_producto"})});
    // databases made before it get it at the next login, computed for every product then
    t.columnasCorregidas = columnasAnadidas({QLatin1String(kHuellaVenta)}, {QStringLiteral("huella_venta")});
    return t;
}

DefinicionTabla productosCompuestos()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("productos_compuestos");
    t.crear = crear(
        t.nombre,
        {
            "id_pc int(11) NOT NULL auto_increment",
            "cod_producto_ma varchar(45) NOT NULL default ''",
            "cantidad double NOT NULL default '0'",
            "cod_producto varchar(45) NOT NULL default ''",
        },
        // a composite's components are looked up by its code on every dish and every sale
        {clavePrimaria(QStringLiteral("id_pc")), indice(QStringLiteral("cod_producto_ma"), QStringLiteral("cod_producto_ma"))});
    return t;
}

DefinicionTabla categoria()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("categoria");
    t.crear = crear(t.nombre,
                    {
                        "cod_categoria int(11) NOT NULL auto_increment",
                        "categoria varchar(25) NOT NULL default ''",
                    },
                    {clavePrimaria(QStringLiteral("cod_categoria"))});
    return t;
}

DefinicionTabla marcas()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("marcas");
    t.crear = crear(t.nombre,
                    {
                        "id_m int(11) NOT NULL auto_increment",
                        "marca varchar(45) NOT NULL default ''",
                        "id_marca int(11) NOT NULL default '0'",
                    },
                    {clavePrimaria(QStringLiteral("id_m"))});
    t.semillas << insertar(QStringLiteral("marcas"), {"id_m", "marca", "id_marca"},
                           {"(1,'NINGUNA',0)", "(2,'MARCA 1',1)", "(3,'MARCA 2',2)"});
    return t;
}

DefinicionTabla tipoProducto()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("tipo_producto");
    t.crear = crear(t.nombre,
                    {
                        "id_tipoproducto int(11) NOT NULL auto_increment",
                        "tipoproducto varchar(45) NOT NULL default ''",
                    },
                    {clavePrimaria(QStringLiteral("id_tipoproducto"))});
    t.semillas << insertar(QStringLiteral("tipo_producto"), {"id_tipoproducto", "tipoproducto"},
                           {"(1,'PRODUCTO')", "(2,'SERVICIO')", "(3,'COMPUESTO')", "(4,'OTRO')"});
    return t;
}

DefinicionTabla tipoUnidad()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("tipo_unidad");
    t.crear = crear(t.nombre,
                    {
                        "id int(11) NOT NULL auto_increment",
                        "unidad varchar(15) NOT NULL default ''",
                        "cod_tipounidad int(11) NOT NULL default '0'",
                    },
                    {clavePrimaria(QStringLiteral("id"))});
    t.semillas << insertar(QStringLiteral("tipo_unidad"), {"id", "unidad", "cod_tipounidad"},
                           {"(1,'CAJA',1)", "(2,'KG',2)", "(3,'GR',3)", "(4,'BULTO',4)", "(5,'UND',0)"});
    return t;
}

DefinicionTabla lugarComanda()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("lugarcomanda");
    t.crear = crear(t.nombre,
                    {
                        "id_lugarcomanda int(11) NOT NULL auto_increment",
                        "lugar varchar(45) NOT NULL default ''",
                    },
                    {clavePrimaria(QStringLiteral("id_lugarcomanda"))});
    t.semillas << insertar(QStringLiteral("lugarcomanda"), {"id_lugarcomanda", "lugar"},
                           {"(1,'NINGUNA')", "(2,'COCINA')", "(3,'BARRA')", "(4,'CUARTO FRIO')", "(5,'CUARTO CALIENTE')"});
    return t;
}

DefinicionTabla promociones()
{
    DefinicionTabla t;
    t.nombre = QStringLiteral("promociones");
    t.crear = crear(
        t.nombre,
        {
            "id_promocion int(11) NOT NULL auto_increment",
            "cod_producto varchar(25) NOT NULL default ''",
            "fecha_inicio date NOT NULL default '0000-00-00'",
            "fecha_final date NOT NULL default '0000-00-00'",
            "hora_inicio varchar(10) NOT NULL default ''",
            "hora_final varchar(10) NOT NULL default ''",
            "lunes int(11) NOT NULL default '0'",
            "martes int(11) NOT NULL default '0'",
            "miercoles int(11) NOT NULL default '0'",
            "jueves int(11) NOT NULL default '0'",
            "viernes int(11) NOT NULL default '0'",
            "sabado int(11) NOT NULL default '0'",
            "domingo int(11) NOT NULL default '0'",
            "precio double NOT NULL default '0'",
            "activo int(11) NOT NULL default '0'",
        },
        // the sale windows look a product's promotion up at every line
        {clavePrimaria(QStringLiteral("id_promocion")), indice(QStringLiteral("cod_producto"), QStringLiteral("cod_producto"))});
    return t;
}
}

QVector<DefinicionTabla> tablasCatalogo()
{
    return {productos(),    productosCompuestos(), categoria(),    marcas(),
            tipoProducto(), tipoUnidad(),          lugarComanda(), promociones()};
}
}
