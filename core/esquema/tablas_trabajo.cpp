// Work rows of documents being entered, the restaurant's tables and open orders, and production.
#include "core/esquema/tablas.h"

namespace esquema::detalle {
namespace {

DefinicionTabla tabla(const QString &nombre, const QStringList &columnas, const QStringList &claves,
                      const QStringList &semillas = {}, const QStringList &anadidas = {})
{
    DefinicionTabla t;
    t.nombre = nombre;
    t.crear = crear(nombre, columnas, claves);
    t.semillas = semillas;
    t.columnasCorregidas = columnasAnadidas(columnas, anadidas);
    return t;
}

// The key a single write outside a transaction carries (conexiones::escribirConClave): the program makes
// it, so after a link lost on the way the row is looked up by it instead of being guessed at. Rows
// written otherwise hold none, which the unique key lets any number of rows do. Databases made before it
// get the column and its key added.
const char *const kClaveEscritura = "clave_escritura";
QString definicionClaveEscritura() { return QStringLiteral("char(36) CHARACTER SET ascii DEFAULT NULL"); }
QString columnaClaveEscritura() { return QLatin1String(kClaveEscritura) + u' ' + definicionClaveEscritura(); }

DefinicionTabla conClaveEscritura(DefinicionTabla t)
{
    t.columnasCorregidas.append({QLatin1String(kClaveEscritura), definicionClaveEscritura()});
    return t;
}

// The open lines of a sale window. id_producto holds what each writer keys its lines by: the shop's
// sale windows (sales/: the lines typed and the documents recalled) the product's code
// (productos.cod_producto); the quotation window (quotations/, its rows under the session number
// kSesionCotizacion) the product's id (productos.id_producto, as text). A reader joins a row to productos
// by the column its own writer stored.
DefinicionTabla tempVenta()
{
    return tabla(QStringLiteral("temp_venta"),
                 {
                     "id_tempventa int(11) NOT NULL auto_increment",
                     "cedula varchar(15) NOT NULL default '0'",
                     "id_producto varchar(45) NOT NULL default '0'",
                     "cantidad double NOT NULL default '0'",
                     "id_usuario varchar(15) NOT NULL default '0'",
                     "nu_factura int(11) NOT NULL default '0'",
                     "precio double NOT NULL default '0'",
                     "subtotal double NOT NULL default '0'",
                     "sesion int(11) NOT NULL default '0'",
                     columnaClaveEscritura(),
                 },
                 // every scan looks for its product among the lines of one sale window
                 {clavePrimaria(QStringLiteral("id_tempventa")),
                  indice(QStringLiteral("venta"), QStringList{"id_usuario", "sesion", "id_producto"}),
                  indiceUnico(QLatin1String(kClaveEscritura), QLatin1String(kClaveEscritura))});
}

DefinicionTabla tempPagos()
{
    // `montodivisa`: a foreign-currency payment as the cashier counted it, in cents of that currency (0 on
    // a local one), beside `monto`, its worth in local money. `anticipo` 1: money a recalled delivery note
    // had already taken, which no document stores again. Databases made before get the columns added.
    return tabla(QStringLiteral("temp_pagos"),
                 {
                     "id_pago double NOT NULL auto_increment",
                     "nu_factura int(11) NOT NULL default '0'",
                     "monto double NOT NULL default '0'",
                     "cedula varchar(15) NOT NULL default ''",
                     "id_usuario int(11) NOT NULL default '0'",
                     "id_modopago int(11) NOT NULL default '0'",
                     "nu_referencia varchar(15) NOT NULL default ''",
                     "id_banco int(11) NOT NULL default '0'",
                     "correo varchar(45) NOT NULL default ''",
                     "envia varchar(45) NOT NULL default ''",
                     "sesion int(11) NOT NULL default '0'",
                     "montodivisa double NOT NULL default '0'",
                     columnaClaveEscritura(),
                     "anticipo int(11) NOT NULL default '0'",
                     // a table's hall: the same table number in two halls is two tables
                     "id_sala int(11) NOT NULL default '0'",
                     // the IGTF a payment paid: in local money as charged, and the money the drawer
                     // kept for it in the payment's currency
                     "igtf double NOT NULL default '0'",
                     "igtf_divisa double NOT NULL default '0'",
                 },
                 {clavePrimaria(QStringLiteral("id_pago")), indice(QStringLiteral("venta"), QStringList{"id_usuario", "sesion"}),
                  indiceUnico(QLatin1String(kClaveEscritura), QLatin1String(kClaveEscritura))},
                 {},
                 {QStringLiteral("montodivisa"), QStringLiteral("anticipo"), QStringLiteral("id_sala"), QStringLiteral("igtf"),
                  QStringLiteral("igtf_divisa")});
}

DefinicionTabla tempCompras()
{
    return tabla(QStringLiteral("temp_compras"),
                 {
                     "id_tc int(11) NOT NULL auto_increment",
                     "nu_factura varchar(45) NOT NULL default ''",
                     "cod_proveedor varchar(45) NOT NULL default ''",
                     "cod_producto varchar(45) NOT NULL default ''",
                     "producto varchar(255) NOT NULL default ''",
                     "costo double NOT NULL default '0'",
                     "cantidad int(11) NOT NULL default '0'",
                     "exento varchar(2) NOT NULL default ''",
                     "subtotal double NOT NULL default '0'",
                 },
                 {clavePrimaria(QStringLiteral("id_tc"))});
}

DefinicionTabla tempEProductosTerminados()
{
    const QString clave = QStringLiteral("id_productot");
    // Each recipe window composes its own list: `puesto` marks the window's rows, so two people
    // composing at once never see, store or empty each other's lines. Databases made before it get
    // the column added.
    const QString puesto = QStringLiteral("varchar(36) NOT NULL default ''");
    DefinicionTabla t =
        tabla(QStringLiteral("temp_eproductosterminados"),
              {
                  "id_productot int(11) NOT NULL auto_increment",
                  "nombre varchar(100) NOT NULL default ''",
                  "id_productof varchar(25) NOT NULL default '0'",
                  "cantidad double NOT NULL default '0'",
                  QStringLiteral("puesto ") + puesto,
              },
              {clavePrimaria(clave), indiceUnico(clave, clave), indice(QStringLiteral("puesto"), QStringLiteral("puesto"))});
    t.columnasCorregidas = {{QStringLiteral("puesto"), puesto}};
    return t;
}

// 84 tables in each of halls 1 and 2, in four statements of 57, 56, 53 and 2 rows.
QStringList semillasMesas()
{
    const QStringList columnas{"id_mesa", "numero", "estatus", "nombre", "id_sala"};
    QStringList sentencias;
    int id = 1;
    for (int filas : {57, 56, 53, 2}) {
        QStringList valores;
        for (int i = 0; i < filas; ++i, ++id) {
            const int sala = id <= 84 ? 1 : 2;
            const int numero = sala == 1 ? id : id - 84;
            valores << QStringLiteral("(%1,%2,0,'',%3)").arg(id).arg(numero).arg(sala);
        }
        sentencias << insertar(QStringLiteral("mesas"), columnas, valores);
    }
    return sentencias;
}

DefinicionTabla mesas()
{
    return tabla(QStringLiteral("mesas"),
                 {
                     "id_mesa int(11) NOT NULL auto_increment",
                     "numero int(11) NOT NULL default '0'",
                     "estatus int(11) NOT NULL default '0'",
                     "nombre varchar(15) NOT NULL default ''",
                     "id_sala int(11) NOT NULL default '0'",
                 },
                 // a table is found by its hall and number on every dish: the dish's write then locks that one
                 // row, not the whole map, until it commits
                 {clavePrimaria(QStringLiteral("id_mesa")),
                  indice(QStringLiteral("sala_numero"), QStringList{QStringLiteral("id_sala"), QStringLiteral("numero")})},
                 semillasMesas());
}

DefinicionTabla ventasMesas()
{
    return tabla(QStringLiteral("ventasmesas"),
                 {
                     "id_tempventa int(11) NOT NULL auto_increment",
                     "cedula varchar(15) NOT NULL default '0'",
                     "cod_producto varchar(25) NOT NULL default '0'",
                     "cantidad double NOT NULL default '0'",
                     "id_usuario int(11) NOT NULL default '0'",
                     "nu_factura int(11) NOT NULL default '0'",
                     "precio double NOT NULL default '0'",
                     "subtotal double NOT NULL default '0'",
                     "id_sala int(11) NOT NULL default '0'",
                     columnaClaveEscritura(),
                 },
                 // a waiter's lines of a table are read by its number, hall and waiter on every dish added: the
                 // other halls' and waiters' lines of that number are not walked, nor those of theirs taken off
                 // and not yet purged
                 {clavePrimaria(QStringLiteral("id_tempventa")),
                  indice(QStringLiteral("mesa_sala_usuario"), QStringList{"nu_factura", "id_sala", "id_usuario"}),
                  indiceUnico(QLatin1String(kClaveEscritura), QLatin1String(kClaveEscritura))});
}

DefinicionTabla pcMesas()
{
    return tabla(QStringLiteral("pc_mesas"),
                 {
                     "id_pc int(11) NOT NULL auto_increment",
                     "cantidad double NOT NULL default '0'",
                     "cod_producto varchar(45) NOT NULL default ''",
                     "mesa int(11) NOT NULL default '0'",
                     "sala int(11) NOT NULL default '0'",
                     "id_tempventa double NOT NULL default '0'",
                 },
                 {clavePrimaria(QStringLiteral("id_pc")), indice(QStringLiteral("linea"), QStringLiteral("id_tempventa"))});
}

DefinicionTabla cocciones()
{
    return tabla(QStringLiteral("cocciones"),
                 {
                     "id int(11) NOT NULL auto_increment",
                     "tipocc varchar(45) NOT NULL default ''",
                     "id_tpcc int(11) NOT NULL default '0'",
                 },
                 {clavePrimaria(QStringLiteral("id"))},
                 {insertar(QStringLiteral("cocciones"), {"id", "tipocc", "id_tpcc"},
                           {"(1,'NINGUNO',0)", "(2,'BIEN COCIDO',1)", "(3,'TRES CUARTOS',2)", "(4,'TERMINO MEDIO',3)",
                            "(5,'ROJO INGLES',4)", "(6,'BLUE O AZUL',5)"})});
}

DefinicionTabla tipoEntrega()
{
    return tabla(
        QStringLiteral("tipo_entrega"),
        {
            "id_tpe int(11) NOT NULL auto_increment",
            "tpe varchar(45) NOT NULL default ''",
        },
        {clavePrimaria(QStringLiteral("id_tpe"))},
        {insertar(QStringLiteral("tipo_entrega"), {"id_tpe", "tpe"}, {"(1,'DELIVERY')", "(2,'PICK UP')", "(3,'COMER AQUI')"})});
}

DefinicionTabla productosCambios()
{
    return tabla(QStringLiteral("productos_cambios"),
                 {
                     "id_pc int(11) NOT NULL auto_increment",
                     "cod_producti varchar(45) NOT NULL default ''",
                     "fecha date NOT NULL default '0000-00-00'",
                     "hora varchar(25) NOT NULL default ''",
                     "id_usuario int(11) NOT NULL default '0'",
                     "mesa int(11) NOT NULL default '0'",
                     "turno int(11) NOT NULL default '0'",
                     "sala varchar(45) NOT NULL default ''",
                 },
                 {clavePrimaria(QStringLiteral("id_pc"))});
}

DefinicionTabla productosEliminados()
{
    return tabla(QStringLiteral("productos_eliminados"),
                 {
                     "id_pe int(11) NOT NULL auto_increment",
                     "cod_producto varchar(45) NOT NULL default '0'",
                     "cantidad double NOT NULL default '0'",
                     "fecha date NOT NULL default '1901-01-01'",
                     "hora varchar(45) NOT NULL default ''",
                     "id_usuario int(11) NOT NULL default '0'",
                     "mesa varchar(25) NOT NULL default ''",
                     "turno int(11) NOT NULL default '0'",
                     "rif varchar(25) NOT NULL default ''",
                     "id_usuarioe int(11) NOT NULL default '0'",
                 },
                 {clavePrimaria(QStringLiteral("id_pe"))});
}

DefinicionTabla productosFabrica()
{
    const QString clave = QStringLiteral("id_productof");
    return tabla(QStringLiteral("productos_fabrica"),
                 {
                     "id_productof int(11) NOT NULL auto_increment",
                     "cod_productof varchar(20) NOT NULL default '0'",
                     "nombre varchar(100) NOT NULL default ''",
                     "descripcion varchar(255) NOT NULL default ''",
                     "costo double NOT NULL default '0'",
                     "cantidad double NOT NULL default '0'",
                     "cantidad_min double NOT NULL default '0'",
                     "exento varchar(2) NOT NULL default ''",
                     "costof double NOT NULL default '0'",
                 },
                 // recipes and productions name raw materials by code
                 {clavePrimaria(clave), indiceUnico(clave, clave),
                  indice(QStringLiteral("cod_productof"), QStringLiteral("cod_productof"))});
}

DefinicionTabla productosTerminados()
{
    const QString clave = QStringLiteral("id_productot");
    return tabla(QStringLiteral("productos_terminados"),
                 {
                     "id_productot int(11) NOT NULL auto_increment",
                     "nombre varchar(100) NOT NULL default ''",
                     "id_productof varchar(25) NOT NULL default '0'",
                     "cantidad double NOT NULL default '0'",
                     "numero int(11) NOT NULL default '0'",
                     "cantidadfinal double NOT NULL default '0'",
                 },
                 // a recipe is its number; production from the product window finds it by name
                 {clavePrimaria(clave), indiceUnico(clave, clave), indice(QStringLiteral("numero"), QStringLiteral("numero")),
                  indice(QStringLiteral("nombre"), QStringLiteral("nombre"))});
}

DefinicionTabla produccion()
{
    return tabla(QStringLiteral("produccion"),
                 {
                     "id_produccion int(11) NOT NULL auto_increment",
                     "cod_producto varchar(25) NOT NULL default ''",
                     "cantidad double NOT NULL default '0'",
                     "fecha date NOT NULL default '0000-00-00'",
                     "id_usuario int(11) NOT NULL default '0'",
                     "hora varchar(25) NOT NULL default ''",
                 },
                 {clavePrimaria(QStringLiteral("id_produccion"))});
}

DefinicionTabla procedimientos()
{
    return tabla(QStringLiteral("procedimientos"),
                 {
                     "id int(11) NOT NULL auto_increment",
                     "nu_procedimiento int(15) NOT NULL default '0'",
                     "precio double NOT NULL default '0'",
                     "cod_producto varchar(50) NOT NULL default ''",
                     "descripcion varchar(255) NOT NULL default ''",
                     "nombre_producto varchar(50) NOT NULL default ''",
                     "iva int(5) NOT NULL default '0'",
                     "cantidad int(11) NOT NULL default '0'",
                     "subtotal double NOT NULL default '0'",
                     "garantia varchar(15) NOT NULL default ''",
                     "costo double NOT NULL default '0'",
                     "categoria varchar(45) NOT NULL default ''",
                     "iva_final double NOT NULL default '0'",
                     "sub_final double NOT NULL default '0'",
                     "iva_ind varchar(4) NOT NULL default '0'",
                     "iva_ind2 double NOT NULL default '0'",
                     "exento double NOT NULL default '0'",
                     "base double NOT NULL default '0'",
                 },
                 {clavePrimaria(QStringLiteral("id"))});
}

DefinicionTabla procedimientosPc()
{
    return tabla(QStringLiteral("procedimientos_pc"),
                 {
                     "nu_procedimiento int(11) NOT NULL default '0'",
                     "subtotal double NOT NULL default '0'",
                     "iva double NOT NULL default '0'",
                     "total double NOT NULL default '0'",
                     "procedimiento varchar(45) NOT NULL default ''",
                 },
                 {clavePrimaria(QStringLiteral("nu_procedimiento"))});
}
}

QVector<DefinicionTabla> tablasTrabajo()
{
    // the rows written one at a time outside a transaction carry their key
    return {conClaveEscritura(tempVenta()),
            conClaveEscritura(tempPagos()),
            tempCompras(),
            tempEProductosTerminados(),
            mesas(),
            conClaveEscritura(ventasMesas()),
            pcMesas(),
            cocciones(),
            tipoEntrega(),
            productosCambios(),
            productosEliminados(),
            productosFabrica(),
            productosTerminados(),
            produccion(),
            procedimientos(),
            procedimientosPc()};
}
}
