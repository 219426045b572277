/*
 * Works out what an issued invoice still has to give back, and records the credit notes that draw
 * on it. An invoice is first resolved to its head row; the key and issuer found there select its
 * sale lines, which are summed by product and reduced by the rows already in devoluciones.
 * Registrar checks a note against that balance and then adds rows of its own, which the next call
 * to Pendiente subtracts in turn. It must run inside the caller's transaction, because the lock
 * taken on the invoice's head lasts only as long as that transaction.
 */
#include "documentos/devoluciones.h"

#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "documentos/recuperados.h"

#include <QHash>

#include <cmath>

namespace devoluciones {
namespace {

// Units are compared to the thousandth: a weighed line is sold in grams.
constexpr double kHolgura = 0.0005;

// An invoice named without a user is recorded under user 0. Returns are read back by id_factura,
// so this value plays no part in the balance.
qint64 usuarioDe(const Factura &f) { return f.idUsuario.value_or(0); }

using Condicion = recuperados::Lineas;

// The invoice's own lines: those carrying its key; for one stored before lines carried it, those of its
// number and kind and of its user (each user numbering his own, or the one who issued the invoice the
// number names: another user's invoice of that number from a time of numbers per user is not this one).
Condicion lineasPropias(const Factura &f, const std::optional<Emitida> &emitida, const QString &con)
{
    // The values are bound by position, so each condition added below must append its value in the
    // same step. The callers' queries put only fixed text after this condition.
    Condicion c{QStringLiteral("v.nu_factura = ? AND v.id_tpv = ? AND v.tipo = ?"),
                {f.numero, codigos::documento::Factura, codigos::tipoVenta::Factura}};
    if (f.idUsuario) {
        c.condicion += QStringLiteral(" AND v.id_usuario = ?");
        c.valores << *f.idUsuario;
    } else if (emitida) {
        c.condicion += QStringLiteral(" AND v.id_usuario = ?");
        c.valores << emitida->idUsuario;
    }
    return recuperados::PorClave(emitida ? emitida->clave : QString(), QStringLiteral("ventas"), QStringLiteral("v"), c, con);
}

// The lines the invoice sold: its own, or for an invoice a recalled document became, that document's.
std::optional<Condicion> lineasDelOrigen(const Factura &f, const QString &con)
{
    const std::optional<QString> usuario = f.idUsuario ? std::optional<QString>(QString::number(*f.idUsuario)) : std::nullopt;
    return recuperados::LineasDe(recuperados::OrigenDeFactura(f.numero, usuario, con), con);
}

// Sums the lines into one entry for each product, placed by its lowest id_venta so that the order
// of sale is kept. Only lines with desci = 1 count towards conExistencia: a product sold as 3
// units with desci = 1 and 2 without gives cantidad 5 and conExistencia 3. Lines whose quantity is
// zero or negative are left out.
QVector<Devolvible> vendidos(const Condicion &c, const QString &con)
{
    QVector<Devolvible> r;
    for (Recordset v =
             ConsultarEn(con,
                         QStringLiteral("SELECT v.cod_producto, SUM(v.cantidad) AS cantidad, "
                                        "SUM(IF(v.desci = 1, v.cantidad, 0)) AS existencia, SUM(v.total) AS total, "
                                        "MAX(v.precio) AS precio, MIN(v.id_venta) AS primero, "
                                        "SUM(IF(v.desci = 1, v.unidades, 0)) AS unidades, "
                                        "SUM(v.desci = 1 AND v.unidades IS NULL) AS sin_unidades, "
                                        "MAX(p.descripcion) AS descripcion FROM ventas v "
                                        "LEFT JOIN productos p ON p.cod_producto = v.cod_producto WHERE ")
                             + c.condicion + QStringLiteral(" AND v.cantidad > 0 GROUP BY v.cod_producto ORDER BY primero"),
                         c.valores);
         !v.eof(); v.MoveNext()) {
        Devolvible d;
        d.codigo = v.texto(QStringLiteral("cod_producto"));
        d.descripcion = v.texto(QStringLiteral("descripcion"));
        // The join keeps products that are gone from the catalogue; they come without a
        // description and are shown by their code.
        if (d.descripcion.isEmpty())
            d.descripcion = d.codigo;
        d.cantidad = v.numero(QStringLiteral("cantidad"));
        d.conExistencia = v.numero(QStringLiteral("existencia"));
        d.total = dinero::Local(v.numero(QStringLiteral("total")));
        d.precio = dinero::Local(v.numero(QStringLiteral("precio")));
        // SUM skips NULL, so one desci = 1 line without units would make the total too low. In
        // that case unidades stays nullopt, and Registrar does not limit the units of that
        // product.
        if (v.entero(QStringLiteral("sin_unidades")) == 0)
            d.unidades = v.numero(QStringLiteral("unidades"));
        r.append(d);
    }
    return r;
}

QString textoUnidades(double cantidad)
{
    // A quantity within kHolgura of a whole number is written without decimals, others with three:
    // 2.0004 is told as 2, 1.25 with three decimals.
    return FormatoNumero(cantidad, std::fabs(cantidad - std::round(cantidad)) < kHolgura ? 0 : 3);
}

// "2 HARINA PAN (23,20)", one product after another; "nada" when all was returned.
QString textoPendiente(const QVector<Devolvible> &pendiente)
{
    QStringList partes;
    for (const Devolvible &d : pendiente)
        if (d.cantidad > kHolgura)
            partes << QStringLiteral("%1 %2 (%3)").arg(textoUnidades(d.cantidad), d.descripcion, FormatoMonto(d.total.valor()));
    return partes.isEmpty() ? QStringLiteral("nada") : partes.join(QStringLiteral(", "));
}
} // namespace

std::optional<Emitida> Buscar(const Factura &f, bool bloquear, const QString &con)
{
    // A number of zero or less names no invoice, so the database is not asked.
    if (f.numero <= 0)
        return std::nullopt;
    // The values follow the order of the placeholders in the query: the number, then the user when
    // there is one.
    QVariantList clave{f.numero};
    if (f.idUsuario)
        clave << QString::number(*f.idUsuario);
    const Recordset cabeza = ConsultarEn(
        con,
        QStringLiteral("SELECT id_factura, cedula, clave, fecha, id_usuario FROM facturas WHERE nu_factura = ?")
            + (f.idUsuario ? QStringLiteral(" AND id_usuario = ?") : QString())
            + QStringLiteral(" ORDER BY id_factura DESC LIMIT 1") + (bloquear ? QStringLiteral(" FOR UPDATE") : QString()),
        clave);
    if (cabeza.eof())
        return std::nullopt;
    return Emitida{cabeza.entero(QStringLiteral("id_factura")), cabeza.texto(QStringLiteral("cedula")),
                   cabeza.texto(QStringLiteral("clave")), cabeza.valor(QStringLiteral("fecha")).toDate(),
                   cabeza.texto(QStringLiteral("id_usuario"))};
}

// The head is looked up first because its key and issuer decide which lines match. With no head
// found, the condition still rests on the number, and on the user if one was given.
recuperados::Lineas LineasDeFactura(const Factura &f, const QString &con) { return lineasPropias(f, Buscar(f, false, con), con); }

std::optional<double> IvaCobrado(const Factura &f, const QString &con)
{
    // The origin document is consulted only when the invoice's own lines give no rate.
    if (const std::optional<double> iva = recuperados::IvaCobrado(lineasPropias(f, Buscar(f, false, con), con), con))
        return iva;
    if (const std::optional<Condicion> origen = lineasDelOrigen(f, con))
        return recuperados::IvaCobrado(*origen, con);
    return std::nullopt;
}

// Tells two cases apart: nullopt when no head is found, and an empty list when the head exists but
// no sold lines were found for it. Products returned in full stay in the list with a quantity of
// zero, so Registrar can still tell them from products the invoice did not sell.
std::optional<QVector<Devolvible>> Pendiente(const Factura &f, bool bloquear, const QString &con)
{
    const std::optional<Emitida> emitida = Buscar(f, bloquear, con);
    if (!emitida)
        return std::nullopt;

    QVector<Devolvible> r = vendidos(lineasPropias(f, emitida, con), con);
    if (r.isEmpty())
        if (const std::optional<Condicion> origen = lineasDelOrigen(f, con))
            r = vendidos(*origen, con);

    // Maps each code to its position, so returns can be subtracted in place without disturbing the
    // order of sale.
    QHash<QString, qsizetype> indice;
    for (qsizetype i = 0; i < r.size(); ++i)
        indice.insert(r.at(i).codigo, i);
    // Returns are matched by the head's id and not by the invoice number, so two invoices that
    // bore the same number keep separate balances.
    for (Recordset d = ConsultarEn(con,
                                   QStringLiteral("SELECT cod_producto, SUM(cantidad) AS cantidad, SUM(con_existencia) AS "
                                                  "existencia, SUM(total) AS total, SUM(unidades) AS unidades FROM devoluciones "
                                                  "WHERE id_factura = ? GROUP BY cod_producto"),
                                   {emitida->id});
         !d.eof(); d.MoveNext()) {
        const auto i = indice.find(d.texto(QStringLiteral("cod_producto")));
        // A returned code that is not among the products sold has no balance to reduce, so it is
        // passed over.
        if (i == indice.end())
            continue;
        Devolvible &v = r[*i];
        v.cantidad -= d.numero(QStringLiteral("cantidad"));
        v.conExistencia -= d.numero(QStringLiteral("existencia"));
        v.total -= dinero::Local(d.numero(QStringLiteral("total")));
        // The quantity is clamped first because it then caps the stock part. With 5 sold, 3 of
        // them from stock, and 4 returned with 1 to stock, the quantity left is 1 and the stock
        // part drops from 2 to 1.
        v.cantidad = std::max(0.0, v.cantidad);
        v.conExistencia = std::max(0.0, std::min(v.conExistencia, v.cantidad));
        if (v.unidades)
            v.unidades = std::max(0.0, *v.unidades - d.numero(QStringLiteral("unidades")));
        // Registrar lets a note exceed the amount left by a cent a line, so the difference can
        // fall below zero: 10.00 charged less 10.01 returned leaves 0, not -0.01.
        if (v.total < dinero::Monto(dinero::Moneda::Local))
            v.total = dinero::Monto(dinero::Moneda::Local);
    }
    return r;
}

// Makes every check before the single insert, so a refused note leaves no rows in devoluciones.
// The result has one entry for each line of the note, in the same order, while the rows written
// are one for each product.
QVector<double> Registrar(const Factura &f, int nuNota, const QVector<LineaNota> &lineas, const QString &con,
                          const std::optional<QString> &cedula)
{
    // This call locks the invoice's head before the earlier returns are read, so another note on
    // the same invoice waits here until this transaction ends.
    const std::optional<QVector<Devolvible>> pendiente = Pendiente(f, true, con);
    if (!pendiente)
        throw ErrorBD(QString::fromUtf8("La factura Nº %1 no existe: la nota de crédito no tiene qué devolver.").arg(f.numero),
                      kCodigo);
    // Pendiente hands back only the products, so the head is read again for its id and customer.
    // It is already locked by this transaction.
    const std::optional<Emitida> emitida = Buscar(f, false, con);
    if (cedula && emitida && emitida->cedula != *cedula)
        throw ErrorBD(QString::fromUtf8("La factura Nº %1 no es del cliente %2: la nota de crédito devuelve una factura de "
                                        "su cliente.")
                          .arg(f.numero)
                          .arg(*cedula),
                      kCodigo);
    // Always throws, and the checks below rely on it: after a product that was not sold, the code
    // goes on to use a pointer that would be null.
    const auto negar = [&](const QString &motivo) {
        throw ErrorBD(QString::fromUtf8("La nota de crédito no puede devolver %1. Queda por devolver de la factura Nº %2: %3.")
                          .arg(motivo)
                          .arg(f.numero)
                          .arg(textoPendiente(*pendiente)),
                      kCodigo);
    };

    // the note's products, in its order, with what it gives back of each
    struct Suma {
        double cantidad = 0;
        dinero::Monto total{dinero::Moneda::Local};
        // Sets the rounding allowance: with 10.00 left of a product, a note with three lines of it
        // may total 10.03 but not 10.04.
        int lineas = 0;
        double unidades = 0;
    };
    QHash<QString, Suma> porProducto;
    QStringList orden;
    // Holds pointers into pendiente, which is const and outlives them, so they stay valid to the
    // end of the function.
    QHash<QString, const Devolvible *> vendido;
    for (const Devolvible &d : *pendiente)
        vendido.insert(d.codigo, &d);
    for (const LineaNota &l : lineas) {
        const Devolvible *v = vendido.value(l.codigo);
        if (!v)
            negar(QString::fromUtf8("%1: la factura Nº %2 no lo vendió").arg(l.descripcion).arg(f.numero));
        // told in prices with IVA, as the screen shows them
        if (l.precio > v->precio)
            negar(QString::fromUtf8("%1 a %2: se vendió a %3")
                      .arg(l.descripcion, FormatoMonto(l.precio.valor() * l.factorIva),
                           FormatoMonto(v->precio.valor() * l.factorIva)));
        // Must come before the lookup below, which inserts the code; the other way round, orden
        // would stay empty and neither the limits nor the insert would see any product.
        if (!porProducto.contains(l.codigo))
            orden << l.codigo;
        Suma &s = porProducto[l.codigo];
        s.cantidad += l.cantidad;
        s.total += l.total;
        s.unidades += l.unidades;
        ++s.lineas;
    }
    // The limits apply to the sum of a product's lines, not to each line: with 5 units left, two
    // lines of 3 would each pass alone, but together they ask for 6 and are refused.
    for (const QString &codigo : orden) {
        const Devolvible &v = *vendido.value(codigo);
        const Suma &s = porProducto.value(codigo);
        if (s.cantidad > v.cantidad + kHolgura)
            negar(QStringLiteral("%1 %2").arg(textoUnidades(s.cantidad), v.descripcion));
        // each line's share of the note is rounded to the cent on its own: a cent a line may go over
        if (s.total > v.total + dinero::Monto::Centavos(s.lineas))
            negar(QStringLiteral("%1 por %2").arg(v.descripcion, FormatoMonto(s.total.valor())));
        // a product counted in units too puts back at most the units that left with the invoice
        if (v.unidades && s.unidades > *v.unidades + kHolgura)
            negar(QString::fromUtf8("%1 unidades de %2: salieron %3")
                      .arg(textoUnidades(s.unidades), v.descripcion, textoUnidades(*v.unidades)));
    }

    // the stock that comes back: of each product, only the units that left the shelves with the invoice
    QHash<QString, double> porReponer;
    // Starts from the stock still to come back after earlier notes, not from what the invoice
    // first took.
    for (const Devolvible &d : *pendiente)
        porReponer.insert(d.codigo, d.conExistencia);
    QVector<double> reponer;
    QHash<QString, double> repuesto;
    for (const LineaNota &l : lineas) {
        // A reference, so that each line uses up what later lines of the same product can take.
        // With 3 units of stock left, two lines of 2 put back 2 and then 1.
        double &queda = porReponer[l.codigo];
        const double u = std::max(0.0, std::min(l.cantidad, queda));
        queda -= u;
        repuesto[l.codigo] += u;
        reponer.append(u);
    }

    QVariantList filas;
    for (const QString &codigo : orden) {
        const Suma &s = porProducto.value(codigo);
        // Nine values a row, in the order of the columns named in the insert. con_existencia takes
        // the units really put back, not the units returned, since Pendiente subtracts it from the
        // stock part.
        filas << nuNota << f.numero << usuarioDe(f) << emitida->id << codigo << s.cantidad << repuesto.value(codigo)
              << s.total.valor() << s.unidades;
    }
    conexiones::insertarFilas(
        con,
        QStringLiteral("INSERT INTO devoluciones (nu_nota, nu_factura, id_usuario, id_factura, cod_producto, "
                       "cantidad, con_existencia, total, unidades)"),
        9, filas);
    return reponer;
}

// Registrar writes a row for each product, so DISTINCT is what lists a note that returned three
// products only once.
QVector<qint64> Notas(qint64 idFactura, const QString &con)
{
    QVector<qint64> r;
    for (Recordset n = ConsultarEn(
             con, QStringLiteral("SELECT DISTINCT nu_nota FROM devoluciones WHERE id_factura = ? ORDER BY nu_nota"), {idFactura});
         !n.eof(); n.MoveNext())
        r.append(n.entero(QStringLiteral("nu_nota")));
    return r;
}
} // namespace devoluciones
