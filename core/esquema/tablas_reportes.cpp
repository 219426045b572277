// Report staging tables: a report window empties one, fills it and the report engine reads it.
#include "core/esquema/tablas.h"

namespace esquema::detalle {
namespace {

// Builds one table definition from a name, a key column and full column definitions. It fills in
// only nombre and crear. A table whose columns must be corrected in existing databases sets
// columnasCorregidas on the returned value, as rptInventario does. The key must be one of the
// names that open an entry in columnas, because MySQL rejects a primary key on a column the table
// lacks, and an auto_increment column that is not a key.
DefinicionTabla tabla(const QString &nombre, const QString &clave, const QStringList &columnas)
{
    DefinicionTabla t;
    t.nombre = nombre;
    // The same nombre goes into the SQL and into t.nombre, so the definition can't be filed under
    // one name and create another. The primary key is the only extra clause passed, so these
    // tables declare no secondary indexes or foreign keys here.
    t.crear = crear(nombre, columnas, {clavePrimaria(clave)});
    return t;
}

// Every column is NOT NULL with a default, so an insert may leave out whatever it has no value
// for. The zero date makes an unset date stand out from a real one, but MySQL takes such a default
// only while the SQL mode allows zero dates.
DefinicionTabla rptClientes()
{
    return tabla(QStringLiteral("rpt_clientes"), QStringLiteral("id"),
                 {
                     "id int(11) NOT NULL auto_increment",
                     "nombre varchar(150) NOT NULL default ''",
                     "tlf varchar(45) NOT NULL default ''",
                     "email varchar(45) NOT NULL default ''",
                     "fecha date NOT NULL default '0000-00-00'",
                     "desde date NOT NULL default '0000-00-00'",
                     "hasta date NOT NULL default '0000-00-00'",
                 });
}

// id_productof is text whose default is the character '0', not a number, so compare it as a
// string. Here an unset fecha reads as 1 January 2020, which looks like a real date; an insert
// that forgets the column fails silently rather than with an error.
DefinicionTabla rptEProductosTerminados()
{
    return tabla(QStringLiteral("rpt_eproductosterminados"), QStringLiteral("id_productotrpt"),
                 {
                     "id_productotrpt int(11) NOT NULL auto_increment",
                     "nombre varchar(100) NOT NULL default ''",
                     "id_productof varchar(25) NOT NULL default '0'",
                     "cantidad double NOT NULL default '0'",
                     "nombrepf varchar(255) NOT NULL default '0'",
                     "fecha date NOT NULL default '2020-01-01'",
                     "usuario varchar(45) NOT NULL default ''",
                     "cantidadfinal double NOT NULL default '0'",
                 });
}

// Flat layout: customer, product line, totals and company details share one row, so an invoice
// with three lines repeats its header values three times. The text columns add up to 6570
// characters, or 26280 bytes at four bytes each, which stays below MySQL's limit of 65535 bytes a
// row. fecha is text of ten characters, just enough for a form like 2020-01-31 but not for a time
// after it.
DefinicionTabla rptFacturas()
{
    return tabla(QStringLiteral("rpt_facturas"), QStringLiteral("id"),
                 {
                     "id int(11) NOT NULL auto_increment",
                     "nu_factura varchar(45) NOT NULL default ''",
                     "nombre varchar(100) NOT NULL default ''",
                     "direccion varchar(1000) NOT NULL default ''",
                     "telefono varchar(45) NOT NULL default ''",
                     "cedula varchar(45) NOT NULL default ''",
                     "precio double NOT NULL default '0'",
                     "cod_producto varchar(45) NOT NULL default ''",
                     "descripcion varchar(1000) NOT NULL default ''",
                     "iva double NOT NULL default '0'",
                     "cantidad double NOT NULL default '0'",
                     "subtotal double NOT NULL default '0'",
                     "garantia varchar(45) NOT NULL default ''",
                     "iva_final double NOT NULL default '0'",
                     "sub_final double NOT NULL default '0'",
                     "exento double NOT NULL default '0'",
                     "base double NOT NULL default '0'",
                     "total double NOT NULL default '0'",
                     "cpago varchar(45) NOT NULL default ''",
                     "id_usuario int(11) NOT NULL default '0'",
                     "empresa varchar(45) NOT NULL default ''",
                     "direccion_empresa varchar(2000) NOT NULL default ''",
                     "rif_empresa varchar(45) NOT NULL default ''",
                     "dato1 varchar(45) NOT NULL default ''",
                     "nota varchar(2000) NOT NULL default ''",
                     "vendedor varchar(45) NOT NULL default ''",
                     "unidad varchar(10) NOT NULL default ''",
                     "fecha varchar(10) NOT NULL default ''",
                     "dato double NOT NULL default '0'",
                 });
}

// fecha_inicio and fecha_final are plain text here, unlike the date columns of most sibling
// tables. MySQL stores them exactly as written and doesn't check them, so the writer decides the
// format the report shows.
DefinicionTabla rptGrafico()
{
    return tabla(QStringLiteral("rpt_grafico"), QStringLiteral("id_rpt_grafico"),
                 {
                     "id_rpt_grafico int(11) NOT NULL auto_increment",
                     "cantidad double NOT NULL default '0'",
                     "producto varchar(45) NOT NULL default ''",
                     "fecha_inicio varchar(45) NOT NULL default ''",
                     "fecha_final varchar(45) NOT NULL default ''",
                     "categoria varchar(45) NOT NULL default ''",
                     "costo double NOT NULL default '0'",
                     "costototal double NOT NULL default '0'",
                     "precio double NOT NULL default '0'",
                 });
}

// The type of cantidad is written once and used twice, in the create statement and in the
// correction list. A new database and a corrected one therefore end up with the same column.
DefinicionTabla rptInventario()
{
    // Stock sold by weight has decimals (1.5 kg): an int column listed it as 2, so databases made with
    // it get the decimal column.
    const QString cantidad = QStringLiteral("double NOT NULL default '0'");
    // The trailing space in the literal matters: "cantidad " joined to the type gives "cantidad
    // double NOT NULL default '0'". Without it the name and the type would run together and the
    // SQL would be invalid.
    DefinicionTabla t = tabla(QStringLiteral("rpt_inventario"), QStringLiteral("id_rpt"),
                              {
                                  "id_rpt int(11) NOT NULL auto_increment",
                                  "codigo varchar(45) NOT NULL default ''",
                                  "producto varchar(255) NOT NULL default ''",
                                  QStringLiteral("cantidad ") + cantidad,
                                  "costo double NOT NULL default '0'",
                                  "precio double NOT NULL default '0'",
                                  "subtotal double NOT NULL default '0'",
                                  "categoria varchar(45) NOT NULL default ''",
                              });
    // The correction takes the column name and the type as separate values, so the name must match
    // the one in the create list letter for letter. A later change of type belongs in the shared
    // string, not in one of the two places.
    t.columnasCorregidas = {{QStringLiteral("cantidad"), cantidad}};
    return t;
}

// Four columns have their types held in named strings because each is needed both to create the
// table and to widen an older one. The other columns appear only in the create list, so changing
// one of those affects new tables unless it is added to columnasCorregidas as well.
DefinicionTabla rptLibroCompras()
{
    // Each column is as wide as the widest column either book copies into it: a tax book that cut a
    // supplier's invoice number would print two invoices alike. Databases made with the narrower
    // columns are widened before the books stage.
    const QString factura = QStringLiteral("varchar(25) NOT NULL default ''");
    const QString empresa = QStringLiteral("varchar(255) NOT NULL default ''");
    const QString direccion = QStringLiteral("varchar(2000) NOT NULL default ''");
    const QString rif = QStringLiteral("varchar(255) NOT NULL default ''");
    // The key is a double, which MySQL can also auto-increment; its whole numbers stay exact up to
    // 2^53, far beyond what a staging table reaches. fecha_inicio is a date but fecha_final is
    // text, so the two ends of the period aren't the same type when compared or formatted.
    DefinicionTabla t = tabla(QStringLiteral("rpt_libro_compras"), QStringLiteral("id"),
                              {
                                  "id double NOT NULL auto_increment",
                                  "nu_operacion varchar(12) NOT NULL default ''",
                                  "fecha date NOT NULL default '2020-01-01'",
                                  "rif_proveedor varchar(45) NOT NULL default '0'",
                                  QStringLiteral("nu_factura ") + factura,
                                  "nu_control varchar(12) NOT NULL default ''",
                                  "nu_nota_debito varchar(12) NOT NULL default ''",
                                  "proveedor varchar(100) NOT NULL default ''",
                                  "tipo_transaccion varchar(45) NOT NULL default '0'",
                                  "monto double NOT NULL default '0'",
                                  "base_imponible double NOT NULL default '0'",
                                  "alicuota double NOT NULL default '0'",
                                  "impuesto_iva double NOT NULL default '0'",
                                  "fecha_inicio date NOT NULL default '2020-01-01'",
                                  "fecha_final varchar(45) NOT NULL default ''",
                                  QStringLiteral("empresa ") + empresa,
                                  QStringLiteral("direccion ") + direccion,
                                  QStringLiteral("rif ") + rif,
                                  "nu_nota_credito varchar(12) NOT NULL default ''",
                              });
    // Each pair reuses the string that built the create list, so widening nu_factura from 25 to
    // 30, say, takes one edit. Leaving a pair out would let older databases keep their narrow
    // column while new ones get the wide one.
    t.columnasCorregidas = {{QStringLiteral("nu_factura"), factura},
                            {QStringLiteral("empresa"), empresa},
                            {QStringLiteral("direccion"), direccion},
                            {QStringLiteral("rif"), rif}};
    return t;
}

// nu_factura is an integer in this table, while rptFacturas keeps it as text. Only plain numbers
// up to 2147483647 fit, and leading zeros are lost: 00123 is stored as 123.
DefinicionTabla rptPagos()
{
    return tabla(QStringLiteral("rpt_pagos"), QStringLiteral("id_pagosrpt"),
                 {
                     "id_pagosrpt int(11) NOT NULL auto_increment",
                     "nu_factura int(11) NOT NULL default '0'",
                     "monto double NOT NULL default '0'",
                     "cedula varchar(45) NOT NULL default ''",
                     "modo varchar(45) NOT NULL default ''",
                     "referencia varchar(45) NOT NULL default ''",
                     "banco varchar(45) NOT NULL default ''",
                     "fecha date NOT NULL default '2020-01-01'",
                     "fecha_inicio date NOT NULL default '2020-01-01'",
                     "fecha_final date NOT NULL default '2020-01-01'",
                     "correo varchar(45) NOT NULL default ''",
                     "envia varchar(45) NOT NULL default ''",
                     "usuario varchar(45) NOT NULL default ''",
                     "tipo int(11) NOT NULL default '0'",
                 });
}

// The period columns are called fecha_desde and fecha_hasta here, not fecha_inicio and fecha_final
// as in rptPagos. An insert copied from one of those tables has to be renamed or MySQL reports an
// unknown column.
DefinicionTabla rptPedidosAnulados()
{
    return tabla(QStringLiteral("rpt_pedidos_anulados"), QStringLiteral("id_pa"),
                 {
                     "id_pa int(11) NOT NULL auto_increment",
                     "nu_pedido int(11) NOT NULL default '0'",
                     "fecha date NOT NULL default '2020-01-01'",
                     "motivo varchar(1000) NOT NULL default ''",
                     "usuario varchar(25) NOT NULL default '0'",
                     "fecha_desde date NOT NULL default '2020-01-01'",
                     "fecha_hasta date NOT NULL default '2020-01-01'",
                 });
}

// cliente and producto are stored as text of up to 45 characters, not as ids, so a row can be read
// without a join. montobs and montods are independent columns: writing one leaves the other at 0.
DefinicionTabla rptProductosClientes()
{
    return tabla(QStringLiteral("rpt_productosclientes"), QStringLiteral("id_rp"),
                 {
                     "id_rp int(11) NOT NULL auto_increment",
                     "cliente varchar(45) NOT NULL default ''",
                     "producto varchar(45) NOT NULL default ''",
                     "cantidad double NOT NULL default '0'",
                     "montobs double NOT NULL default '0'",
                     "montods double NOT NULL default '0'",
                     "fecha_inicio date NOT NULL default '2020-01-01'",
                     "fecha_final date NOT NULL default '2020-01-01'",
                 });
}

// Has the same twenty columns, in the same order, as the start of rptFacturas, but not the same
// types. nu_factura is an integer here, direccion holds 255 characters instead of 1000 and
// descripcion 100 instead of 1000, whereas telefono is wider, 100 against 45. Check the widths
// before copying rows from one to the other.
DefinicionTabla rptTempVenta()
{
    return tabla(QStringLiteral("rpt_temp_venta"), QStringLiteral("id"),
                 {
                     "id int(11) NOT NULL auto_increment",
                     "nu_factura int(11) NOT NULL default '0'",
                     "nombre varchar(150) NOT NULL default ''",
                     "direccion varchar(255) NOT NULL default ''",
                     "telefono varchar(100) NOT NULL default ''",
                     "cedula varchar(25) NOT NULL default ''",
                     "precio double NOT NULL default '0'",
                     "cod_producto varchar(45) NOT NULL default ''",
                     "descripcion varchar(100) NOT NULL default ''",
                     "iva double NOT NULL default '0'",
                     "cantidad double NOT NULL default '0'",
                     "subtotal double NOT NULL default '0'",
                     "garantia varchar(45) NOT NULL default ''",
                     "iva_final double NOT NULL default '0'",
                     "sub_final double NOT NULL default '0'",
                     "exento double NOT NULL default '0'",
                     "base double NOT NULL default '0'",
                     "total double NOT NULL default '0'",
                     "cpago varchar(45) NOT NULL default ''",
                     "id_usuario int(11) NOT NULL default '0'",
                 });
}

// precio is text while the other amounts are doubles. Sorting on it compares characters, so "10"
// comes before "9"; a numeric order or a sum needs a conversion first.
DefinicionTabla rptVentaProductos()
{
    // The last five columns hold a type name (up to 45 characters), a time of day as text, and three
    // figures with decimals. Quantities sold by weight have decimals too: an int column turned 1.5 kg
    // into 2, so databases made with it get the decimal column.
    const QString cantidad = QStringLiteral("double NOT NULL default '0'");
    DefinicionTabla t = tabla(QStringLiteral("rpt_venta_productos"), QStringLiteral("id_vp"),
                              {
                                  "id_vp int(11) NOT NULL auto_increment",
                                  "cod_producto varchar(100) NOT NULL default ''",
                                  "fecha date NOT NULL default '2020-01-01'",
                                  QStringLiteral("cantidad ") + cantidad,
                                  "fecha_inicio date NOT NULL default '2020-01-01'",
                                  "fecha_final date NOT NULL default '2020-01-01'",
                                  "nombre_producto varchar(450) NOT NULL default ''",
                                  "precio varchar(45) NOT NULL default ''",
                                  "hora varchar(15) NOT NULL default ''",
                                  "cantreal double NOT NULL default '0'",
                                  "venta double NOT NULL default '0'",
                                  "dato double NOT NULL default '0'",
                              });
    // Only cantidad needs correcting in existing tables. It shares its string with the create list
    // above, so both routes give a decimal column and 1.5 stays 1.5.
    t.columnasCorregidas = {{QStringLiteral("cantidad"), cantidad}};
    return t;
}

// Each row carries the limits of its period beside its product, so the report can print the range
// from any row. The three quantities are separate decimals and nothing in the table derives one
// from another.
DefinicionTabla rptInvPorPeriodo()
{
    return tabla(QStringLiteral("rpt_invporperiodo"), QStringLiteral("id"),
                 {
                     "id int(11) NOT NULL auto_increment",
                     "fecha_inicio date NOT NULL default '0000-00-00'",
                     "fecha_final date NOT NULL default '0000-00-00'",
                     "categoria varchar(45) NOT NULL default ''",
                     "cod_producto varchar(45) NOT NULL default ''",
                     "producto varchar(100) NOT NULL default ''",
                     "cantidad double NOT NULL default '0'",
                     "cantfinal double NOT NULL default '0'",
                     "cantreal double NOT NULL default '0'",
                 });
}

// Both amounts and the rate are stored, none of them computed by the database. If montomn or
// tasadeldia changes after the insert, montodivisa keeps its old value until it is written again.
DefinicionTabla rptGastos()
{
    return tabla(QStringLiteral("rpt_gastos"), QStringLiteral("id_rptgastos"),
                 {
                     "id_rptgastos int(11) NOT NULL auto_increment",
                     "fecha date NOT NULL default '0000-00-00'",
                     "montomn double NOT NULL default '0'",
                     "montodivisa double NOT NULL default '0'",
                     "tasadeldia double NOT NULL default '0'",
                     "fecha_inicio date NOT NULL default '0000-00-00'",
                     "fecha_final date NOT NULL default '0000-00-00'",
                 });
}

// Only the key is spelled out here; the remaining columns come from columnasHojaGastos(), so a
// change there changes this table too. That list must not contain id_rptgastos, since MySQL
// rejects a table with the same column twice.
DefinicionTabla rptGastosPorDia()
{
    // The key is wrapped in a QStringList so that + joins two lists and puts the key first.
    return tabla(QStringLiteral("rpt_gastosxdia"), QStringLiteral("id_rptgastos"),
                 QStringList{QStringLiteral("id_rptgastos double NOT NULL auto_increment")} + columnasHojaGastos());
}

// exento is text of at most two characters here, whereas the column of that name in rptFacturas
// and rptTempVenta is a double. The same value can't be written to all three.
DefinicionTabla rptTempCompras()
{
    return tabla(QStringLiteral("rpt_temp_compras"), QStringLiteral("id_rtc"),
                 {
                     "id_rtc int(11) NOT NULL auto_increment",
                     "nu_factura varchar(45) NOT NULL default ''",
                     "proveedor varchar(45) NOT NULL default ''",
                     "cod_producto varchar(45) NOT NULL default ''",
                     "producto varchar(255) NOT NULL default ''",
                     "costo double NOT NULL default '0'",
                     "cantidad int(11) NOT NULL default '0'",
                     "exento varchar(2) NOT NULL default ''",
                     "subtotal double NOT NULL default '0'",
                     "fecha_emision date NOT NULL default '0000-00-00'",
                     "iva double NOT NULL default '0'",
                     "condicion varchar(15) NOT NULL default ''",
                     "subiva double NOT NULL default '0'",
                 });
}

// The four quantities are independent. With produccion 10, pvendidos 6.5 and eliminados 0.5,
// restante stays at 0 unless the writer supplies it.
DefinicionTabla rptProduccionVenta()
{
    // Quantities with decimals, as their sources (sales lines, stock, production, waste) keep them;
    // the name is as wide as a product's name.
    return tabla(QStringLiteral("rpt_produccionventa"), QStringLiteral("id"),
                 {
                     "id int(11) NOT NULL auto_increment",
                     "nombre_producto varchar(100) NOT NULL default ''",
                     "pvendidos double NOT NULL default '0'",
                     "restante double NOT NULL default '0'",
                     "produccion double NOT NULL default '0'",
                     "fecha date NOT NULL default '2020-01-01'",
                     "eliminados double NOT NULL default '0'",
                 });
}

// Each row has its own fecha plus the desde and hasta of the period, the same names rptClientes
// uses. The defaults of 2020-01-01 are valid dates, so a missing limit shows up as that day and
// not as a blank.
DefinicionTabla rptVcg()
{
    return tabla(QStringLiteral("rpt_vcg"), QStringLiteral("id"),
                 {
                     "id int(11) NOT NULL auto_increment",
                     "fecha date NOT NULL default '2020-01-01'",
                     "venta double NOT NULL default '0'",
                     "divisa double NOT NULL default '0'",
                     "totalnacional double NOT NULL default '0'",
                     "totaldolares double NOT NULL default '0'",
                     "compras double NOT NULL default '0'",
                     "compras2 double NOT NULL default '0'",
                     "desde date NOT NULL default '2020-01-01'",
                     "hasta date NOT NULL default '2020-01-01'",
                     "tasadeldia double NOT NULL default '0'",
                 });
}
}

// The other functions sit in an unnamed namespace, so this list is the only way their definitions
// leave the file. A new table function has to be added here too; otherwise its definition reaches
// no caller, and the compiler gives at most a warning about an unused function.
QVector<DefinicionTabla> tablasEstadoReportes()
{
    // The definitions are built anew on each call and returned by value, so a caller may alter its
    // copy without affecting the next one. They come out in the order written, and since none
    // declares a foreign key here, no table has to precede another.
    return {rptClientes(),
            rptEProductosTerminados(),
            rptFacturas(),
            rptGrafico(),
            rptInventario(),
            rptLibroCompras(),
            rptPagos(),
            rptPedidosAnulados(),
            rptProductosClientes(),
            rptTempVenta(),
            rptVentaProductos(),
            rptInvPorPeriodo(),
            rptGastos(),
            rptGastosPorDia(),
            rptTempCompras(),
            rptProduccionVenta(),
            rptVcg()};
}
}
