/*
 * Keeps an open quotation as rows in temp_venta and temp_pagos, told apart by user and by
 * kSesionCotizacion, until it is accepted. Product lookups run through a query function supplied
 * by the caller; Precio turns a catalogue price into a line, AgregarLinea stores it, and Lineas
 * and Sumar read the stored rows back. CopiarLineas feeds the same table from an earlier document.
 * Aceptar takes the number, writes the report rows and empties the lines on the connection it is
 * given, while adding and listing use the local one, so that connection must see the same
 * temp_venta rows.
 */
#include "quotations/cotizacion.h"
#include "documentos/venta_abierta.h"

#include "core/configuracion.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "core/reportes/rpt_facturas.h"
#include "documentos/clientes.h"
#include "documentos/contadores.h"
#include "core/datos/conexiones.h"
#include "core/textos.h"

#include <algorithm>

namespace cotizacion {

namespace {
QString local() { return QString::fromLatin1(conexiones::cnLocal); }
}

// Only a proposal: Aceptar ignores it and uses the number it gets from contadores::Tomar.
int NumeroPropuesto(const QString &con) { return contadores::Propuesto(contadores::Serie::Cotizacion, con); }

double Producto::precioNivel(int nivel) const
{
    // Levels 1 to 3 have their own price; any other value, including 0 or a negative, falls back
    // to the base price.
    switch (nivel) {
    case 1: return precio1;
    case 2: return precio2;
    case 3: return precio3;
    default: return precio;
    }
}

std::optional<Producto> PorCodigo(const QString &codigo, const Consulta &consulta)
{
    // BINARY: "abc" is not the product "ABC"; the unique index still answers it.
    Recordset r = consulta(QStringLiteral("SELECT id_producto, cod_producto, descripcion, nombre_producto, exento, "
                                          "garantia, precio, precio1, precio2, precio3, cantidad, costo, "
                                          "porcentajea, porcentajeb, porcentajec, id_tipoproducto FROM productos "
                                          "WHERE cod_producto = ? AND cod_producto = BINARY ?"),
                           {codigo, codigo});
    // An unknown code is an ordinary result, so the caller must test the optional before using it.
    if (r.eof())
        return std::nullopt;
    Producto p;
    p.id = r.entero(QStringLiteral("id_producto"));
    p.codigo = r.texto(QStringLiteral("cod_producto"));
    p.descripcion = r.texto(QStringLiteral("descripcion"));
    p.nombre = r.texto(QStringLiteral("nombre_producto"));
    p.exento = r.texto(QStringLiteral("exento"));
    p.garantia = r.texto(QStringLiteral("garantia"));
    p.precio = r.numero(QStringLiteral("precio"));
    p.precio1 = r.numero(QStringLiteral("precio1"));
    p.precio2 = r.numero(QStringLiteral("precio2"));
    p.precio3 = r.numero(QStringLiteral("precio3"));
    p.existencia = r.numero(QStringLiteral("cantidad"));
    p.costo = r.numero(QStringLiteral("costo"));
    p.porcentajeA = r.numero(QStringLiteral("porcentajea"));
    p.porcentajeB = r.numero(QStringLiteral("porcentajeb"));
    p.porcentajeC = r.numero(QStringLiteral("porcentajec"));
    p.tipo = int(r.entero(QStringLiteral("id_tipoproducto")));
    return p;
}

QByteArray Foto(const QString &codigo, const Consulta &consulta)
{
    Recordset r = consulta(QStringLiteral("SELECT foto FROM productos WHERE cod_producto = ?"), {codigo});
    // An empty array stands both for an unknown code and for a product without a photo; the caller
    // can't tell them apart.
    return r.eof() ? QByteArray() : r.valor(QStringLiteral("foto")).toByteArray();
}

Recordset Buscar(const QString &texto, int desde, int cuantas, const Consulta &consulta)
{
    // The same pattern is bound twice, once for the description and once for the code.
    // Descriptions can repeat, so id_producto breaks ties; without it a product could show up on
    // two pages or on none.
    const QString patron = PatronLike(texto);
    return consulta(QStringLiteral("SELECT cod_producto, descripcion, precio FROM productos "
                                   "WHERE descripcion LIKE ? OR cod_producto LIKE ? "
                                   "ORDER BY descripcion, id_producto LIMIT ? OFFSET ?"),
                    {patron, patron, cuantas, desde});
}

// The discount is an amount, not a percentage, and is taken off before conversion, so it must be
// in the catalogue's currency. If the conversion yields no value, the price becomes 0.
PrecioLinea Precio(double precioCaja, double descuento, double cantidad, bool catalogoEnDivisa, double tasa)
{
    double precio = precioCaja - descuento;
    if (catalogoEnDivisa)
        precio = dinero::ALocal(precio, tasa).value_or(0.0);
    PrecioLinea p;
    p.precio = Centimos(precio);
    // The subtotal uses the rounded unit price, so it agrees with the price shown on the line. At
    // 3.333 and quantity 3, the price is 3.33 and the subtotal 9.99, not 10.00.
    p.subtotal = Centimos(cantidad * p.precio);
    return p;
}

// Stores the price and subtotal as given, so they should come already rounded, as Precio returns
// them. The customer's cedula reaches these rows only when Aceptar updates them.
void AgregarLinea(const QString &idUsuario, qint64 idProducto, double cantidad, const PrecioLinea &p, int numero)
{
    EjecutarEn(local(),
               QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, "
                              "subtotal, sesion) VALUES ('', ?, ?, ?, ?, ?, ?, ?)"),
               {QString::number(idProducto), cantidad, idUsuario, numero, p.precio, p.subtotal, kSesionCotizacion});
}

Recordset Lineas(const QString &idUsuario)
{
    // The inner join leaves out a line whose product is no longer in productos. The order matches
    // the one Aceptar uses for the report rows.
    return ConsultarEn(local(),
                       QStringLiteral("SELECT p.descripcion, t.precio, t.cantidad, t.id_usuario FROM temp_venta t "
                                      "JOIN productos p ON p.id_producto = t.id_producto "
                                      "WHERE t.id_usuario = ? AND t.sesion = ? ORDER BY t.id_tempventa"),
                       {idUsuario, kSesionCotizacion});
}

// Splits the total into taxed and exempt parts in a single query. Each subtotal is rounded to
// cents before it is added, and COALESCE turns the NULL that SUM gives for no lines into 0.
Sumas Sumar(const QString &idUsuario)
{
    Recordset r =
        ConsultarEn(local(),
                    QStringLiteral("SELECT COALESCE(SUM(IF(%1, %2, 0)), 0) AS gravada, "
                                   "COALESCE(SUM(IF(p.exento = BINARY 'SI', %2, 0)), 0) AS exenta FROM temp_venta t "
                                   "JOIN productos p ON p.id_producto = t.id_producto WHERE t.id_usuario = ? AND t.sesion = ?")
                        .arg(QLatin1String(dinero::kSqlGravado), SqlCentimos(QStringLiteral("t.subtotal"))),
                    {idUsuario, kSesionCotizacion});
    Sumas s;
    if (!r.eof()) {
        s.gravada = dinero::Local(r.numero(QStringLiteral("gravada")));
        s.exenta = dinero::Local(r.numero(QStringLiteral("exenta")));
    }
    return s;
}

// Takes the connection as a parameter so that Aceptar can empty the lines inside its own
// transaction.
void Borrar(const QString &idUsuario, const QString &con) { VaciarVentaAbierta(idUsuario, kSesionCotizacion, con); }

Aceptada Aceptar(const Aceptacion &a, const QString &con)
{
    Aceptada r;
    r.cedula = clientes::CedulaDocumento(a.letra, a.numeroCedula);
    const DatosConfiguracion config = LeerConfiguracion(con);

    // The customer lock is declared before the transaction, so it is released after it: C++
    // destroys locals in reverse order. Swapping the two would free the customer while the
    // transaction was still open.
    const clientes::BloqueoCliente bloqueoCliente(r.cedula, con);
    Transaccion t(con);
    clientes::GuardarClienteSiNuevo(bloqueoCliente, {r.cedula, a.nombre, a.direccion, a.telefonos, a.telefonos}, a.fecha);
    // The cedula is cut to 15 characters here, as in GuardarPago; the report rows and the returned
    // value carry it whole.
    EjecutarEn(con, QStringLiteral("UPDATE temp_venta SET cedula = ? WHERE id_usuario = ? AND sesion = ?"),
               {r.cedula.left(15), a.idUsuario, kSesionCotizacion});
    r.numero = contadores::Tomar(contadores::Serie::Cotizacion, con);

    // Cleared before the loop so that the report holds only this quotation's rows.
    VaciarRptFacturas(con);
    Recordset l = ConsultarEn(con,
                              QStringLiteral("SELECT t.precio, t.cantidad, p.exento, p.descripcion, p.cod_producto, "
                                             "p.garantia FROM temp_venta t JOIN productos p ON p.id_producto = "
                                             "t.id_producto WHERE t.id_usuario = ? AND t.sesion = ? "
                                             "ORDER BY t.id_tempventa"),
                              {a.idUsuario, kSesionCotizacion});
    // The IVA and the total run line by line, so the last row carries the quotation's whole.
    double subtotales = 0, gravada = 0;
    for (; !l.eof(); l.MoveNext()) {
        FilaRptFacturas f;
        f.nu_factura = QString::number(r.numero);
        f.nombre = a.nombre;
        f.direccion = a.direccion;
        f.telefono = a.telefonos;
        f.cedula = r.cedula;
        f.precio = l.numero(QStringLiteral("precio"));
        f.cod_producto = l.texto(QStringLiteral("cod_producto"));
        f.descripcion = l.texto(QStringLiteral("descripcion"));
        const bool gravado = dinero::Gravado(l.texto(QStringLiteral("exento")));
        f.iva = gravado ? config.porIva : 0;
        f.cantidad = l.numero(QStringLiteral("cantidad"));
        // Worked out again from quantity and price; the subtotal stored in temp_venta is not read
        // here.
        f.subtotal = Centimos(f.cantidad * f.precio);
        f.garantia = l.texto(QStringLiteral("garantia"));
        subtotales += f.subtotal;
        if (gravado)
            gravada += f.subtotal;
        // Tax is computed on the taxed amount accumulated so far, not by adding up rounded taxes
        // per line, so rounding differences don't pile up. At 16 percent, a taxed line of 100.00
        // gives iva_final 16.00 and total 116.00; an exempt line of 50.00 after it keeps 16.00 and
        // raises the total to 166.00.
        f.iva_final = RedondearPar(dinero::Iva(gravada, config.porIva));
        f.total = RedondearPar(subtotales) + f.iva_final;
        f.cpago = QStringLiteral("Contado");
        f.empresa = a.empresa;
        f.direccion_empresa = a.direccionEmpresa;
        f.rif_empresa = a.rifEmpresa;
        f.dato1 = QStringLiteral("NOTA DE ENTREGA");
        AgregarRptFacturas(f, con);
        ++r.lineas;
    }
    // The lines are emptied before confirmar, so their removal belongs to the same transaction as
    // the number and the report rows.
    Borrar(a.idUsuario, con);
    t.confirmar();
    return r;
}

// Adds the lines of an earlier document to whatever the user already has open; nothing is cleared
// first. Products are matched by code, and a line whose code is no longer in productos is skipped
// and not counted in the result.
int CopiarLineas(Origen origen, int numeroOrigen, const QString &idUsuario, int numeroCotizacion)
{
    // table and column names are the program's own
    const char *tabla = origen == Origen::Cotizacion ? "cotizaciones"
        : origen == Origen::Procedimiento            ? "procedimientos"
                                                     : "facturasporcobrar";
    // Must pick the same case as the table above, since each table has its own number column. Any
    // origin other than the first two reads facturasporcobrar.
    const char *columna = origen == Origen::Cotizacion ? "nu_cotizacion"
        : origen == Origen::Procedimiento              ? "nu_procedimiento"
                                                       : "nu_factura";
    Recordset r = ConsultarEn(local(),
                              QStringLiteral("SELECT p.id_producto, o.precio, o.cantidad FROM %1 o "
                                             "JOIN productos p ON p.cod_producto = o.cod_producto WHERE o.%2 = ?")
                                  .arg(QLatin1String(tabla), QLatin1String(columna)),
                              {numeroOrigen});
    int n = 0;
    for (; !r.eof(); r.MoveNext(), ++n) {
        PrecioLinea p;
        // Keeps the price of the source document rather than today's catalogue price; only the
        // subtotal is recomputed.
        p.precio = r.numero(QStringLiteral("precio"));
        const double cantidad = r.numero(QStringLiteral("cantidad"));
        p.subtotal = Centimos(cantidad * p.precio);
        AgregarLinea(idUsuario, r.entero(QStringLiteral("id_producto")), cantidad, p, numeroCotizacion);
    }
    return n;
}

Recordset BuscarCotizaciones(CampoCotizacion campo, const QString &texto, int desde, int cuantas)
{
    // A column name can't be bound as a parameter, so it is chosen from two fixed literals and
    // only the search text is bound.
    const QLatin1String columna(campo == CampoCotizacion::Cedula ? "cedula" : "nu_cotizacion");
    return ConsultarEn(local(),
                       QStringLiteral("SELECT nu_cotizacion, fecha AS FECHA, cedula, subtotal AS SUBTOTAL, iva AS IVA, "
                                      "total AS TOTAL FROM cotizaciones_pc WHERE %1 LIKE ? "
                                      "ORDER BY nu_cotizacion DESC LIMIT ? OFFSET ?")
                           .arg(columna),
                       {PatronLike(texto), cuantas, desde});
}

// Unlike BuscarCotizaciones, this has no paging and returns every match.
Recordset BuscarProcedimientos(bool porNombre, const QString &texto)
{
    const QLatin1String columna(porNombre ? "procedimiento" : "nu_procedimiento");
    return ConsultarEn(local(),
                       QStringLiteral("SELECT nu_procedimiento, procedimiento, subtotal AS SUBTOTAL, iva AS IVA, "
                                      "total AS TOTAL FROM procedimientos_pc WHERE %1 LIKE ? ORDER BY nu_procedimiento")
                           .arg(columna),
                       {PatronLike(texto)});
}

// Only monto is converted; total and pagadoAntes must already be in local currency, and the change
// comes out in it too. If the conversion yields no value, the payment counts as 0.
Pago CalcularPago(double monto, bool enDivisa, double tasa, double total, double pagadoAntes)
{
    if (enDivisa)
        monto = dinero::ALocal(monto, tasa).value_or(0.0);
    monto = Centimos(monto);
    Pago p;
    // in cents, so 0.1 + 0.2 covers 0.30
    const double diferencia = Centimos(monto + pagadoAntes - total);
    p.completo = diferencia >= 0;
    if (p.completo) {
        p.vuelto = diferencia;
        // Records only the part that was still owed, so the change is never counted as paid. With
        // a total of 100, 60 paid before and 50 handed over, the change is 10, 40 is recorded and
        // pagado is 100. Handing over 30 instead records 30 and leaves pagado at 90.
        p.aRegistrar = Centimos(monto - diferencia);
        p.pagado = total;
    } else {
        p.aRegistrar = monto;
        p.pagado = Centimos(monto + pagadoAntes);
    }
    return p;
}

double Pagado(const QString &idUsuario, int numero)
{
    Recordset r = ConsultarEn(local(),
                              QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS total FROM temp_pagos "
                                             "WHERE id_usuario = ? AND nu_factura = ? AND sesion = ?"),
                              {idUsuario, numero, kSesionCotizacion});
    // No payments add up to 0, and a negative sum is also reported as 0.
    return std::max(0.0, r.numero(QStringLiteral("total")));
}

// Stores monto without rounding or capping it. Passing aRegistrar from CalcularPago keeps the
// change out of the sum that Pagado returns.
void GuardarPago(const QString &idUsuario, int numero, const QString &cedula, int idModo, double monto)
{
    EjecutarEn(local(),
               QStringLiteral("INSERT INTO temp_pagos (nu_factura, monto, cedula, id_usuario, id_modopago, sesion) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {numero, monto, cedula.left(15), idUsuario, idModo, kSesionCotizacion});
}

// Deletes the user's quotation payments under every number, whereas Pagado looks at one number
// only.
void BorrarPagos(const QString &idUsuario)
{
    EjecutarEn(local(), QStringLiteral("DELETE FROM temp_pagos WHERE id_usuario = ? AND sesion = ?"),
               {idUsuario, kSesionCotizacion});
}

// Keeps the text before the first comma, in upper case: "Caja 1,winspool" gives "CAJA 1". Without
// a comma the whole text is kept.
QString NombreImpresora(const QString &entrada) { return entrada.section(u',', 0, 0).toUpper(); }

} // namespace cotizacion
