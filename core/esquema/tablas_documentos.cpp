// Issued documents, their lines and payments, the tax books, purchases and quotations. The program
// inserts into most of these by position, so the column order is part of the contract.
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

const QString kClaveDelDocumento = columnaClaveDelDocumento();

DefinicionTabla ventas()
{
    // `por_iva`: the IVA percentage of the document the line was sold on, so that a later change of the
    // rate does not restate what was sold; `total` and `totaldivisa`: the line's share of its document's
    // total (with IVA, in cents of local money and of foreign currency), so that the lines of a summary
    // add up to the documents; `unidades`: of a product counted in units too, the units the line took off
    // the shelves (0 for any other), so that a credit note gives back no more. NULL on lines stored before
    // lines carried them. Databases made before get the columns added.
    const QString porIva = QStringLiteral("double default NULL");
    return tabla(QStringLiteral("ventas"),
                 {
                     "id_venta int(11) NOT NULL auto_increment",
                     "cedula varchar(15) NOT NULL default '0'",
                     "cod_producto varchar(25) NOT NULL default '0'",
                     "cantidad double NOT NULL default '0'",
                     "id_usuario int(11) NOT NULL default '0'",
                     "nu_factura int(11) NOT NULL default '0'",
                     "precio double NOT NULL default '0'",
                     "fecha date NOT NULL default '2020-01-01'",
                     "montodivisa double NOT NULL default '0'",
                     "nu_pedido int(11) NOT NULL default '0'",
                     "tipo int(11) NOT NULL default '0' COMMENT '1 F 0 P'",
                     "id_tpv int(11) NOT NULL default '0'",
                     "desci int(11) NOT NULL default '0'",
                     "turno int(11) NOT NULL default '0'",
                     QStringLiteral("por_iva ") + porIva,
                     QStringLiteral("total ") + porIva,
                     QStringLiteral("totaldivisa ") + porIva,
                     QStringLiteral("unidades ") + porIva,
                     kClaveDelDocumento,
                 },
                 // a shift's closing sums its user's lines of that shift; a document's lines are found by
                 // its kind and number (the credit notes' series reads its last number off that key), an
                 // order printed on a form or a ticket by its order number; the period reports read a
                 // range of days from the last key alone, without the rows (with what gives each line its
                 // rate: its own, or its document's in the sales book); the summaries by customer and by
                 // product read a few customers' or products' lines of a range at a time, in name order,
                 // and show their first page without reading the whole range
                 {clavePrimaria(QStringLiteral("id_venta")),
                  indice(QStringLiteral("cierre"), QStringList{"id_usuario", "turno", "fecha"}),
                  indice(QStringLiteral("cliente"), QStringList{"cedula", "fecha"}),
                  indice(QStringLiteral("producto"), QStringList{"cod_producto", "fecha"}),
                  indice(QStringLiteral("documento"), QStringList{"id_tpv", "nu_factura"}),
                  indice(QStringLiteral("pedido"), QStringLiteral("nu_pedido")),
                  indice(QStringLiteral("periodo"),
                         QStringList{"fecha", "cod_producto", "cedula", "id_usuario", "cantidad", "precio", "montodivisa",
                                     "por_iva", "id_tpv", "nu_factura", "total", "totaldivisa"}),
                  indice(QStringLiteral("clave"), QStringLiteral("clave"))},
                 {},
                 {QStringLiteral("por_iva"), QStringLiteral("total"), QStringLiteral("totaldivisa"), QStringLiteral("unidades"),
                  QStringLiteral("clave")});
}

DefinicionTabla tiposVentas()
{
    return tabla(QStringLiteral("tipos_ventas"),
                 {
                     "id_tpv int(11) NOT NULL auto_increment",
                     "tpv varchar(15) NOT NULL default ''",
                 },
                 {clavePrimaria(QStringLiteral("id_tpv"))},
                 {insertar(QStringLiteral("tipos_ventas"), {"id_tpv", "tpv"}, {"(1,'Venta')", "(2,'Por Cobrar')"})});
}

DefinicionTabla ventasProductos()
{
    // `tipo` and `id_tpv` say which document the row is of, as on its `ventas` line: an invoice, an
    // order and a delivery note may share a number. Rows stored before they were written have id_tpv 0.
    // Databases made before get the columns added.
    const QString entero = QStringLiteral("int(11) NOT NULL default '0'");
    DefinicionTabla t = tabla(QStringLiteral("ventas_productos"),
                              {
                                  "id_ventap double NOT NULL auto_increment",
                                  "cod_producto varchar(25) NOT NULL default '0'",
                                  "cantidad double NOT NULL default '0'",
                                  "id_usuario int(11) NOT NULL default '0'",
                                  "nu_factura int(11) NOT NULL default '0'",
                                  "fecha date NOT NULL default '2020-01-01'",
                                  "turno int(11) NOT NULL default '0'",
                                  "id_tipoproducto int(11) NOT NULL default '0'",
                                  "hora varchar(15) NOT NULL default ''",
                                  "cod_productoma varchar(45) NOT NULL default ''",
                                  QStringLiteral("tipo ") + entero,
                                  QStringLiteral("id_tpv ") + entero,
                                  kClaveDelDocumento,
                              },
                              {clavePrimaria(QStringLiteral("id_ventap")),
                               indice(QStringLiteral("documento"), QStringList{"nu_factura", "id_tpv"}),
                               indice(QStringLiteral("clave"), QStringLiteral("clave"))},
                              {}, {QStringLiteral("clave")});
    t.columnasCorregidas << qMakePair(QStringLiteral("tipo"), entero) << qMakePair(QStringLiteral("id_tpv"), entero);
    return t;
}

// The head of an invoice, a credit invoice or an order: the same seven columns after the key, then
// what tells them apart.
QStringList cabecera(const QString &clave, const QString &divisa)
{
    return {
        clave + QStringLiteral(" int(20) NOT NULL auto_increment"),
        QStringLiteral("fecha date NOT NULL default '2020-01-01'"),
        QStringLiteral("cedula varchar(15) NOT NULL default ''"),
        QStringLiteral("subtotal double NOT NULL default '0'"),
        QStringLiteral("iva double NOT NULL default '0'"),
        QStringLiteral("total double NOT NULL default '0'"),
        QStringLiteral("id_usuario varchar(25) NOT NULL default '0'"),
        divisa + QStringLiteral(" double NOT NULL default '0'"),
    };
}

// The key the program makes for a document before it writes it, stored with its head in the same
// transaction: when the link drops at the COMMIT, finding it tells whether the document was kept. It is
// invisible, so the head's columns by position (SELECT *, INSERT ... VALUES) stay as they were; each key
// is unique, and heads stored before it have none.
const QString kColumnaClave = QStringLiteral("clave char(32) CHARACTER SET ascii COLLATE ascii_bin NULL DEFAULT NULL INVISIBLE");

// Whether every row the document wrote carries its key (1 for every head written since rows carried it;
// 0 for heads stored before, whose rows, or some of them, do not): such a document's rows are found by
// its key alone, and a row without a key is never one of its own, however few rows it has.
const QString kColumnaFilasConClave = QStringLiteral("filas_con_clave tinyint(1) NOT NULL DEFAULT 1 INVISIBLE");

DefinicionTabla conClave(const QString &nombre, const QStringList &columnas, const QStringList &claves,
                         const QStringList &anadidas = {})
{
    DefinicionTabla t = tabla(nombre, QStringList(columnas) << kColumnaClave << kColumnaFilasConClave,
                              QStringList(claves) << indiceUnico(QStringLiteral("clave"), QStringLiteral("clave")), {}, anadidas);
    t.columnasCorregidas << qMakePair(QStringLiteral("clave"), kColumnaClave.section(u' ', 1))
                         << qMakePair(QStringLiteral("filas_con_clave"), kColumnaFilasConClave.section(u' ', 1));
    t.definicionAlAnadir.insert(QStringLiteral("filas_con_clave"), QStringLiteral("tinyint(1) NOT NULL DEFAULT 0 INVISIBLE"));
    return t;
}

// The keys of the documents with no head of their own to carry one (a credit note, a receipt), each
// stored in its document's transaction: finding the key after a link lost at the COMMIT tells whether
// the document was kept. `tipo` says which kind of document, `numero` and `fecha` which one.
DefinicionTabla clavesDocumentos()
{
    DefinicionTabla t = tabla(QStringLiteral("claves_documentos"),
                              {
                                  "clave char(32) CHARACTER SET ascii COLLATE ascii_bin NOT NULL",
                                  "tipo tinyint(4) NOT NULL",
                                  "numero int(11) NOT NULL",
                                  "fecha date NOT NULL",
                              },
                              {clavePrimaria(QStringLiteral("clave"))});
    t.creadaDespues = true;
    return t;
}

// What each credit note gave back of the invoice it returns, one row per product: the units, those
// whose stock came back to the shelves, and the money (IVA included). An invoice is returned at most
// once over, whatever number of notes, tills or users return it. `id_factura` is the invoice's head,
// by which its returns are found whatever numbering is in force later; `nu_factura` and `id_usuario` (the
// invoice's user where each user numbers his own invoices, else 0) say how it was named. Rows recorded
// before the head was kept get it when the database is upgraded.
DefinicionTabla devoluciones()
{
    DefinicionTabla t =
        tabla(QStringLiteral("devoluciones"),
              {
                  "id int(11) NOT NULL auto_increment",
                  "nu_nota int(11) NOT NULL default '0'",
                  "nu_factura int(11) NOT NULL default '0'",
                  "id_usuario int(11) NOT NULL default '0'",
                  "cod_producto varchar(45) NOT NULL default ''",
                  "cantidad double NOT NULL default '0'",
                  "con_existencia double NOT NULL default '0'",
                  "total double NOT NULL default '0'",
                  "id_factura int(11) NOT NULL default '0'",
                  "unidades double NOT NULL default '0'",
              },
              {clavePrimaria(QStringLiteral("id")), indice(QStringLiteral("factura"), QStringList{"nu_factura", "id_usuario"}),
               indice(QStringLiteral("nota"), QStringList{"nu_nota"}),
               indice(QStringLiteral("id_factura"), QStringLiteral("id_factura"))},
              {}, {QStringLiteral("id_factura"), QStringLiteral("unidades")});
    t.creadaDespues = true;
    return t;
}

// A fiscal document the shop stored and the printer has not been seen to issue: written with the
// document, in its transaction, with the commands that print it, and marked once the printer's state
// shows it issued. `enviado` says the commands went to the printer and `ultimo_antes` the printer's last
// number of that kind just before (NULL when it could not be read): comparing it with the printer's
// state later tells issued from not issued, without sending anything. `equipo` and `puerto` name the
// printer; `estado` 0 pending, 1 issued, 2 found not needed (both keep no commands); `revisar` 1 when
// the printer's state cannot
// tell, and a person must look at the paper.
// The sales book's operation numbers, one counter a year and month: the last number that month's rows
// took. A row is numbered by raising its counter row in its document's transaction, which holds it until
// the COMMIT only; a month's first row starts it from what the book already holds.
DefinicionTabla nuLibroVentas()
{
    DefinicionTabla t = tabla(QStringLiteral("nu_libro_ventas"),
                              {
                                  "anio smallint(6) NOT NULL default '0'",
                                  "mes tinyint(4) NOT NULL default '0'",
                                  "numero int(11) NOT NULL default '0'",
                              },
                              {QStringLiteral("PRIMARY KEY (`anio`,`mes`)")});
    t.creadaDespues = true;
    return t;
}

DefinicionTabla fiscalPendientes()
{
    DefinicionTabla t = tabla(QStringLiteral("fiscal_pendientes"),
                              {
                                  "id int(11) NOT NULL auto_increment",
                                  "clave char(32) CHARACTER SET ascii COLLATE ascii_bin NOT NULL",
                                  "tipo tinyint(4) NOT NULL",
                                  "numero int(11) NOT NULL",
                                  "id_usuario varchar(20) NOT NULL default ''",
                                  "equipo varchar(64) NOT NULL default ''",
                                  "puerto varchar(64) NOT NULL default ''",
                                  "comandos mediumtext NOT NULL",
                                  "lineas int(11) NOT NULL default '0'",
                                  "enviado tinyint(4) NOT NULL default '0'",
                                  "ultimo_antes bigint(20) NULL default NULL",
                                  "revisar tinyint(4) NOT NULL default '0'",
                                  "estado tinyint(4) NOT NULL default '0'",
                                  "creado datetime NOT NULL",
                                  "resuelto datetime NULL default NULL",
                                  "id_usuario_resolvio varchar(20) NOT NULL default ''",
                              },
                              {clavePrimaria(QStringLiteral("id")), indiceUnico(QStringLiteral("clave"), QStringLiteral("clave")),
                               indice(QStringLiteral("pendientes"), QStringList{"estado", "equipo", "puerto"})});
    t.creadaDespues = true;
    return t;
}

DefinicionTabla facturas()
{
    const QString clave = QStringLiteral("id_factura");
    // `origen` and `nu_origen`: the document a recalled sale made this invoice of (1 a delivery note, 2 an
    // order, 3 an invoice on credit, 0 none), so that deleting the invoice can name what it would orphan.
    // Databases made before get the columns added.
    const QStringList columnas = cabecera(clave, QStringLiteral("totaldivisa"))
        << QStringLiteral("nu_factura int(11) NOT NULL default '0'") << QStringLiteral("origen int(11) NOT NULL default '0'")
        << QStringLiteral("nu_origen int(11) NOT NULL default '0'");
    return conClave(QStringLiteral("facturas"), columnas, {clavePrimaria(clave), indice(clave, clave)},
                    {QStringLiteral("origen"), QStringLiteral("nu_origen")});
}

DefinicionTabla facturasFpc()
{
    const QString clave = QStringLiteral("id_factura_fpc");
    // the instalments window lists by number and searches newest first, a page at a time
    return conClave(QStringLiteral("facturas_fpc"),
                    cabecera(clave, QStringLiteral("totaldivisa")) << QStringLiteral("nu_fpc int(11) NOT NULL default '0'"),
                    {clavePrimaria(clave), indice(clave, clave), indice(QStringLiteral("nu_fpc"), QStringLiteral("nu_fpc")),
                     QStringLiteral("KEY `fecha_fpc` (`fecha`,`nu_fpc`)")});
}

DefinicionTabla notasEntrega()
{
    const QString clave = QStringLiteral("id_nef");
    // `nu_factura`: the invoice a recalled note became (0 while it is none), so that a refusal to delete
    // the note can name it. Databases made before get the column added.
    const QStringList columnas = cabecera(clave, QStringLiteral("montodivisa"))
        << QStringLiteral("id_cobrado int(11) NOT NULL default '0'") << QStringLiteral("numero int(11) NOT NULL default '0'")
        << QStringLiteral("abono double NOT NULL default '0'") << QStringLiteral("nu_factura int(11) NOT NULL default '0'");
    return conClave(QStringLiteral("notasentrega"), columnas,
                    // a note is found by its number; the open ones are listed by number and by date
                    {clavePrimaria(clave), indice(clave, clave), indice(QStringLiteral("numero"), QStringLiteral("numero")),
                     QStringLiteral("KEY `cobro_numero` (`id_cobrado`,`numero`)"),
                     QStringLiteral("KEY `cobro_fecha` (`id_cobrado`,`fecha`,`numero`)")},
                    {QStringLiteral("nu_factura")});
}

DefinicionTabla ventasNotaEntrega()
{
    return tabla(QStringLiteral("ventasnotaentrega"),
                 {
                     "id_ne int(11) NOT NULL auto_increment",
                     "cedula varchar(15) NOT NULL default '0'",
                     "cod_producto varchar(25) NOT NULL default '0'",
                     "cantidad double NOT NULL default '0'",
                     "id_usuario int(11) NOT NULL default '0'",
                     "precio double NOT NULL default '0'",
                     "fecha date NOT NULL default '2020-01-01'",
                     "montodivisa double NOT NULL default '0'",
                     "nu_pedido int(11) NOT NULL default '0'",
                     "tipo int(11) NOT NULL default '0' COMMENT '1 F 0 P'",
                 },
                 {clavePrimaria(QStringLiteral("id_ne"))});
}

DefinicionTabla pedidos()
{
    const QString clave = QStringLiteral("id_pedido");
    // `nu_factura`: the invoice a recalled order became (0 while it is none), so that deleting that
    // invoice can name it. `impreso_fiscal`: the fiscal printer issued the order's invoice, so the
    // invoice it becomes is not issued a second time. Databases made before get the columns added.
    const QStringList columnas = cabecera(clave, QStringLiteral("montodivisa"))
        << QStringLiteral("id_cobrado int(11) NOT NULL default '0'") << QStringLiteral("nu_factura int(11) NOT NULL default '0'")
        << QStringLiteral("impreso_fiscal tinyint(1) NOT NULL default '0'");
    return conClave(QStringLiteral("pedidos"), columnas, {clavePrimaria(clave), indice(clave, clave)},
                    {QStringLiteral("nu_factura"), QStringLiteral("impreso_fiscal")});
}

DefinicionTabla pedidosAnulados()
{
    return tabla(QStringLiteral("pedidos_anulados"),
                 {
                     "id_peda int(11) NOT NULL auto_increment",
                     "nu_pedido int(11) NOT NULL default '0'",
                     "fecha date NOT NULL default '2020-01-01'",
                     "motivo varchar(1000) NOT NULL default ''",
                     "id_usuario int(11) NOT NULL default '0'",
                 },
                 {clavePrimaria(QStringLiteral("id_peda"))});
}

// A payment row: `pagos` and `pagos_abonos` close with `tipo` and `turno` (the cash shift that took it).
const QString kMontoLocal = QStringLiteral("monto_local double NOT NULL default '0'");

QStringList columnasPago()
{
    return {
        "id_pago double NOT NULL auto_increment",   "nu_factura int(11) NOT NULL default '0'",
        "monto double NOT NULL default '0'",        "cedula varchar(15) NOT NULL default ''",
        "id_usuario int(11) NOT NULL default '0'",  "id_modopago int(11) NOT NULL default '0'",
        "fecha date NOT NULL default '2020-01-01'", "nu_referencia varchar(15) NOT NULL default ''",
        "id_banco int(11) NOT NULL default '0'",    "correo varchar(45) NOT NULL default ''",
        "envia varchar(45) NOT NULL default ''",    "tipo int(11) NOT NULL default '0'",
    };
}

DefinicionTabla pagos()
{
    // the day's takings of every seller by mode are read from the period key alone, however many days of
    // payments the table holds. A payment keeps the IGTF it paid as it was charged, in local money (`igtf`),
    // and the money the drawer kept for it in the payment's currency (`igtf_divisa`, dollars for a foreign
    // one), and what it was worth in local money when it was taken (`monto_local`: a foreign payment
    // carried to another document keeps that value, whatever the rate is then; 0 on rows stored before
    // it was kept). Databases made before get them added.
    return tabla(
        QStringLiteral("pagos"),
        columnasPago() << QStringLiteral("turno int(11) NOT NULL default '0'")
                       << QStringLiteral("igtf double NOT NULL default '0'")
                       << QStringLiteral("igtf_divisa double NOT NULL default '0'") << kMontoLocal << kClaveDelDocumento,
        {clavePrimaria(QStringLiteral("id_pago")), indice(QStringLiteral("cierre"), QStringList{"id_usuario", "turno", "fecha"}),
         indice(QStringLiteral("periodo"),
                QStringList{"fecha", "id_modopago", "id_usuario", "turno", "monto", "igtf_divisa", "igtf"}),
         indice(QStringLiteral("clave"), QStringLiteral("clave")),
         // a document stored before payments carried its key finds them by its number and kind, as an
         // instalment is found
         indice(QStringLiteral("documento"), QStringList{"nu_factura", "tipo"})},
        {}, {QStringLiteral("igtf"), QStringLiteral("igtf_divisa"), QStringLiteral("monto_local"), QStringLiteral("clave")});
}

DefinicionTabla pagosAbonos()
{
    // a document's instalments are read by its number and type; the shift's closing counts those its
    // till took (`turno`; 0 on instalments stored before it was kept, and on a note's record of what it
    // was paid when issued, which its payments already count), and what an instalment was worth in local
    // money when it was taken (`monto_local`, as a payment keeps it), and the IGTF a foreign-currency
    // instalment paid besides, as a payment keeps it (`igtf` local, `igtf_divisa` in its currency), and
    // the key of the document it pays (`clave`). Databases made before get them added.
    return tabla(QStringLiteral("pagos_abonos"),
                 columnasPago() << QStringLiteral("turno int(11) NOT NULL default '0'") << kMontoLocal
                                << QStringLiteral("igtf double NOT NULL default '0'")
                                << QStringLiteral("igtf_divisa double NOT NULL default '0'") << kClaveDelDocumento,
                 {clavePrimaria(QStringLiteral("id_pago")), QStringLiteral("KEY `documento` (`nu_factura`,`tipo`)"),
                  indice(QStringLiteral("clave"), QStringLiteral("clave"))},
                 {},
                 {QStringLiteral("turno"), QStringLiteral("monto_local"), QStringLiteral("igtf"), QStringLiteral("igtf_divisa"),
                  QStringLiteral("clave")});
}

DefinicionTabla libroVentas()
{
    return tabla(QStringLiteral("libro_ventas"),
                 {
                     "id double NOT NULL auto_increment",
                     "nu_operacion int(11) NOT NULL default '0'",
                     "fecha date NOT NULL default '2020-01-01'",
                     "cedulapk varchar(15) NOT NULL default '0'",
                     "nu_factura varchar(12) NOT NULL default ''",
                     "nu_control varchar(12) NOT NULL default ''",
                     "nu_nota_debito varchar(12) NOT NULL default ''",
                     "nu_nota_credito varchar(12) NOT NULL default ''",
                     "id_tipo_transaccion int(11) NOT NULL default '0'",
                     "ventas_internas varchar(45) NOT NULL default ''",
                     "monto double NOT NULL default '0'",
                     "base_imponible double NOT NULL default '0'",
                     "alicuota double NOT NULL default '0'",
                     "impuesto_iva double NOT NULL default '0'",
                     "mes varchar(15) NOT NULL default ''",
                     // the user who issued the document: with one invoice series per user two rows may
                     // share a number, a day and a customer, and deleting one must not take the other.
                     // Invisible, so the book's columns by position stay as they were; rows written
                     // before it have none.
                     "id_usuario int(11) NULL DEFAULT NULL INVISIBLE",
                     kClaveDelDocumento,
                 },
                 // the book's window and report read a month of it by date; the reports find an invoice's
                 // row by its number and day
                 {clavePrimaria(QStringLiteral("id")), indice(QStringLiteral("periodo"), QStringList{"fecha"}),
                  indice(QStringLiteral("factura"), QStringList{"nu_factura", "fecha"}),
                  indice(QStringLiteral("clave"), QStringLiteral("clave"))},
                 {}, {QStringLiteral("id_usuario"), QStringLiteral("clave")});
}

DefinicionTabla tipoTransacciones()
{
    return tabla(QStringLiteral("tipo_transacciones"),
                 {
                     "id_tipo_transaccion int(11) NOT NULL auto_increment",
                     "tipo varchar(45) NOT NULL default ''",
                 },
                 {clavePrimaria(QStringLiteral("id_tipo_transaccion"))},
                 {insertar(QStringLiteral("tipo_transacciones"), {"id_tipo_transaccion", "tipo"}, {"(1,'1')", "(2,'2')"})});
}

DefinicionTabla compras()
{
    return tabla(QStringLiteral("compras"),
                 {
                     "id_compra int(11) NOT NULL auto_increment",
                     "nu_factura varchar(25) NOT NULL default ''",
                     "cod_proveedor varchar(10) NOT NULL default ''",
                     "fecha date NOT NULL default '2020-01-01'",
                     "id_condicion int(11) NOT NULL default '0'",
                     "nu_controli varchar(45) NOT NULL default ''",
                     "subtotal double NOT NULL default '0'",
                     "iva double NOT NULL default '0'",
                     "total double NOT NULL default '0'",
                     "alicuota double NOT NULL default '0'",
                     "base_imponible double NOT NULL default '0'",
                     "nu_debito int(11) NOT NULL default '0'",
                     "nu_credito int(11) NOT NULL default '0'",
                     "nu_control int(11) NOT NULL default '0'",
                     "nu_lote int(11) NOT NULL default '0'",
                     "fecha_v date NOT NULL default '2020-01-01'",
                 },
                 // the period reports take a range of purchase days; a save looks for its control number
                 {clavePrimaria(QStringLiteral("id_compra")), indice(QStringLiteral("fecha"), QStringLiteral("fecha")),
                  indice(QStringLiteral("controli"), QStringLiteral("nu_controli"))});
}

DefinicionTabla comprasProductos()
{
    // The purchase the line belongs to; 0 on lines stored before lines carried it, which belong to
    // their control number's one purchase. Databases made before it get the column added.
    const QString compra = QStringLiteral("int(11) NOT NULL default '0'");
    DefinicionTabla t =
        tabla(QStringLiteral("compras_productos"),
              {
                  "id_cp int(11) NOT NULL auto_increment",
                  "cod_producto varchar(45) NOT NULL default '0'",
                  "costo double NOT NULL default '0'",
                  "cantidad int(11) NOT NULL default '0'",
                  "exento int(11) NOT NULL default '0'",
                  "subtotal double NOT NULL default '0'",
                  "nu_controli varchar(45) NOT NULL default ''",
                  "tipo_inventario int(11) NOT NULL default '0'",
                  QStringLiteral("id_compra ") + compra,
              },
              {clavePrimaria(QStringLiteral("id_cp")), indice(QStringLiteral("compra"), QStringLiteral("nu_controli")),
               indice(QStringLiteral("id_compra"), QStringLiteral("id_compra"))});
    t.columnasCorregidas = {{QStringLiteral("id_compra"), compra}};
    return t;
}

DefinicionTabla condicionesCompra()
{
    return tabla(
        QStringLiteral("condiciones_compra"),
        {
            "id_condicion int(11) NOT NULL auto_increment",
            "condicion varchar(45) NOT NULL default ''",
        },
        {clavePrimaria(QStringLiteral("id_condicion"))},
        {insertar(QStringLiteral("condiciones_compra"), {"id_condicion", "condicion"}, {"(1,'CONTADO')", "(2,'CREDITO')"})});
}

DefinicionTabla libroCompras()
{
    return tabla(QStringLiteral("libro_compras"),
                 {
                     "id double NOT NULL auto_increment",
                     "nu_operacion varchar(12) NOT NULL default '0'",
                     "fecha date NOT NULL default '2020-01-01'",
                     "id_proveedor int(11) NOT NULL default '0'",
                     "nu_factura varchar(12) NOT NULL default ''",
                     "nu_control varchar(12) NOT NULL default ''",
                     "nu_nota_debito varchar(12) NOT NULL default ''",
                     "nu_nota_credito varchar(12) NOT NULL default ''",
                     "id_tipo_transaccion int(11) NOT NULL default '0'",
                     "compras_internas varchar(45) NOT NULL default ''",
                     "monto double NOT NULL default '0'",
                     "base_imponible double NOT NULL default '0'",
                     "alicuota double NOT NULL default '0'",
                     "impuesto_iva double NOT NULL default '0'",
                 },
                 {clavePrimaria(QStringLiteral("id"))});
}

// `cotizaciones` and `facturasporcobrar` differ only in the first column's name and `cedula`'s width.
QStringList lineasCotizacion(const QString &primera, int anchoCedula)
{
    return {
        primera + QStringLiteral(" int(15) NOT NULL default '0'"),
        QStringLiteral("nombre varchar(50) NOT NULL default ''"),
        QStringLiteral("direccion varchar(255) NOT NULL default ''"),
        QStringLiteral("telefono varchar(50) NOT NULL default ''"),
        QStringLiteral("cedula varchar(%1) NOT NULL default ''").arg(anchoCedula),
        QStringLiteral("precio double NOT NULL default '0'"),
        QStringLiteral("cod_producto varchar(50) NOT NULL default ''"),
        QStringLiteral("descripcion varchar(255) NOT NULL default ''"),
        QStringLiteral("nombre_producto varchar(50) NOT NULL default ''"),
        QStringLiteral("modo_pago varchar(20) NOT NULL default ''"),
        QStringLiteral("iva int(5) NOT NULL default '0'"),
        QStringLiteral("cantidad int(11) NOT NULL default '0'"),
        QStringLiteral("subtotal double NOT NULL default '0'"),
        QStringLiteral("garantia varchar(15) NOT NULL default ''"),
        QStringLiteral("costo double NOT NULL default '0'"),
        QStringLiteral("cheque varchar(45) NOT NULL default ''"),
        QStringLiteral("numero_cheque int(11) NOT NULL default '0'"),
        QStringLiteral("banco varchar(45) NOT NULL default ''"),
        QStringLiteral("categoria varchar(45) NOT NULL default ''"),
        QStringLiteral("iva_final double NOT NULL default '0'"),
        QStringLiteral("sub_final double NOT NULL default '0'"),
        QStringLiteral("iva_ind varchar(4) NOT NULL default '0'"),
        QStringLiteral("iva_ind2 double NOT NULL default '0'"),
        QStringLiteral("exento double NOT NULL default '0'"),
        QStringLiteral("base double NOT NULL default '0'"),
        QStringLiteral("cpago varchar(45) NOT NULL default ''"),
    };
}

DefinicionTabla cotizaciones()
{
    return tabla(QStringLiteral("cotizaciones"), lineasCotizacion(QStringLiteral("nu_cotizacion"), 50), {});
}

DefinicionTabla facturasPorCobrar()
{
    return tabla(QStringLiteral("facturasporcobrar"), lineasCotizacion(QStringLiteral("nu_factura"), 20), {});
}

DefinicionTabla cotizacionesPc()
{
    return tabla(
        QStringLiteral("cotizaciones_pc"),
        {
            "nu_cotizacion int(20) NOT NULL default '0'",
            "fecha date NOT NULL default '2020-01-01'",
            "cedula varchar(15) NOT NULL default ''",
            "id_usuario int(11) NOT NULL default '0'",
            "modo_pago varchar(20) NOT NULL default ''",
            "subtotal double NOT NULL default '0'",
            "iva double NOT NULL default '0'",
            "total double NOT NULL default '0'",
        },
        {clavePrimaria(QStringLiteral("nu_cotizacion")), indice(QStringLiteral("id_usuario"), QStringLiteral("id_usuario"))});
}
}

QVector<DefinicionTabla> tablasDocumentos()
{
    return {ventas(),
            tiposVentas(),
            ventasProductos(),
            facturas(),
            facturasFpc(),
            notasEntrega(),
            ventasNotaEntrega(),
            pedidos(),
            pedidosAnulados(),
            pagos(),
            pagosAbonos(),
            libroVentas(),
            tipoTransacciones(),
            compras(),
            comprasProductos(),
            condicionesCompra(),
            libroCompras(),
            cotizaciones(),
            cotizacionesPc(),
            facturasPorCobrar(),
            clavesDocumentos(),
            devoluciones(),
            fiscalPendientes(),
            nuLibroVentas()};
}
}
