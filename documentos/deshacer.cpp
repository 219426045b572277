/*
 * Reverses the stock effect of stored documents from the rows they left behind. DeVenta turns a
 * sale's lines and rows of products sold into a Registro, and Deshacer plays a Registro back in
 * the opposite direction. ComponentesVendidos reads the same rows to work out a composite's recipe
 * per unit as it was sold. Both readers first pass a given document through porSusFilas, which
 * decides whether its key can be used, and then build their filters with delDocumento, so lines
 * and products sold are matched by the same condition.
 */
#include "documentos/deshacer.h"
#include "documentos/recuperados.h"

#include "core/codigos.h"
#include "core/datos/conexiones.h"

#include <QSet>

namespace deshacer {

void Deshacer(const Registro &r, const QString &con)
{
    // The direction is inverted: a record that went out comes back in, and one that came in goes
    // out.
    const bool salio = r.comoSeMovio == existencias::Sentido::Salida;
    if (r.catalogo == existencias::Catalogo::Productos) {
        existencias::Mover(r.movidos, salio ? existencias::Sentido::Entrada : existencias::Sentido::Salida, con);
        return;
    }
    // raw materials have no units and no type: only their quantity moved
    QVector<existencias::Recepcion> lineas;
    for (const existencias::Movimiento &m : r.movidos)
        lineas.append({m.codigo, m.cantidad, 0});
    // Undoing a consumption receives the quantities again; undoing a purchase hands them back.
    if (salio)
        existencias::Recibir(lineas, r.catalogo, con);
    else
        existencias::Devolver(lineas, r.catalogo, con);
}

namespace {
// The condition and values that find a document's rows, the same on its lines and its rows of products
// sold.
QPair<QString, QVariantList> delDocumento(const DocumentoVendido &d, const QString &alias = {})
{
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    // A key is enough by itself, so number, kind, type and user are ignored when it is present.
    if (!d.clave.isEmpty())
        return {QStringLiteral("%1clave = ?").arg(a), {d.clave}};
    // Values are bound by position: each condition added to the text must append its value in the
    // same order.
    QString texto = QStringLiteral("%1nu_factura = ? AND %1id_tpv = ?").arg(a);
    QVariantList valores{d.numero, d.idTpv};
    if (d.tipo) {
        texto += QStringLiteral(" AND %1tipo = ?").arg(a);
        valores << *d.tipo;
    }
    if (d.idUsuario) {
        texto += QStringLiteral(" AND %1id_usuario = ?").arg(a);
        valores << *d.idUsuario;
    }
    return {texto, valores};
}

// A row of products sold as the stock it moved: a product and a composite's component their quantity, a
// product counted in units too its quantity with its units, a service nothing.
std::optional<existencias::Movimiento> movido(const Recordset &p)
{
    // The type is the one stored in the row, so a product reclassified later is still undone as it
    // was sold. The last flag of the movement is what marks a product counted in units too.
    const int tipo = int(p.entero(QStringLiteral("id_tipoproducto")));
    const QString codigo = p.texto(QStringLiteral("cod_producto"));
    const double cantidad = p.numero(QStringLiteral("cantidad"));
    if (tipo == codigos::tipoProducto::Producto || tipo == codigos::tipoProducto::Compuesto)
        return existencias::Movimiento{codigo, cantidad, 0, false};
    if (tipo == codigos::tipoProducto::Otro)
        return existencias::Movimiento{codigo, cantidad, 0, true};
    return std::nullopt;
}

// Whether the document's rows of products sold hold the composite's components.
bool vendio(const DocumentoVendido &d, const QString &compuesto, const QString &con)
{
    // Only positive quantities count, so a document that merely returned the composite does not
    // qualify as having sold it.
    const auto [condicion, valores] = delDocumento(d);
    return !ConsultarEn(con,
                        QStringLiteral("SELECT 1 FROM ventas_productos WHERE ") + condicion
                            + QStringLiteral(" AND cod_productoma = ? AND id_tipoproducto = ? AND cantidad > 0 LIMIT 1"),
                        valores + QVariantList{compuesto, codigos::tipoProducto::Compuesto})
                .eof();
}
} // namespace

// A document stored before its rows carried its key is found as before (the one rule that says which,
// recuperados::PorClave).
DocumentoVendido porSusFilas(DocumentoVendido d, const QString &con)
{
    // With the key emptied, delDocumento falls back to number and kind, plus type and user where
    // given. The document is taken by value, so the caller's copy keeps its key.
    if (!recuperados::FilasPorClave(d.clave, QStringLiteral("ventas"), con))
        d.clave.clear();
    return d;
}

Registro DeVenta(const DocumentoVendido &documento, const QString &con)
{
    const DocumentoVendido d = porSusFilas(documento, con);
    const auto [condicion, valores] = delDocumento(d);
    QVector<existencias::Movimiento> lineas;
    // Codes of the lines that took stock; the rows of products sold are matched to them through
    // cod_productoma.
    QSet<QString> tomados;
    for (Recordset r = ConsultarEn(con,
                                   QStringLiteral("SELECT cod_producto, cantidad FROM ventas WHERE ") + condicion
                                       + QStringLiteral(" AND desci = 1 ORDER BY id_venta"),
                                   valores);
         !r.eof(); r.MoveNext()) {
        lineas.append({r.texto(QStringLiteral("cod_producto")), r.numero(QStringLiteral("cantidad"))});
        tomados.insert(lineas.last().codigo);
    }
    Registro registro;
    if (lineas.isEmpty())
        return registro;
    QSet<QString> anotados;
    for (Recordset p = ConsultarEn(con,
                                   QStringLiteral("SELECT cod_producto, cantidad, id_tipoproducto, cod_productoma "
                                                  "FROM ventas_productos WHERE ")
                                       + condicion + QStringLiteral(" ORDER BY id_ventap"),
                                   valores);
         !p.eof(); p.MoveNext()) {
        // the rows of the lines whose stock stayed on the shelves gave nothing
        const QString de = p.texto(QStringLiteral("cod_productoma"));
        if (!tomados.contains(de))
            continue;
        // Noted before movido is asked: a service has rows but moves nothing, and must not be
        // mistaken below for a line without rows and counted by the catalogue.
        anotados.insert(de);
        if (const std::optional<existencias::Movimiento> m = movido(p))
            registro.movidos.append(*m);
    }
    // Lines left without rows are kept one by one, so a product repeated on two lines counts both
    // quantities.
    QVector<existencias::Movimiento> sinFilas;
    for (const existencias::Movimiento &l : lineas)
        if (!anotados.contains(l.codigo))
            sinFilas.append(l);
    registro.movidos += existencias::MovimientosDeLineas(sinFilas, con);
    return registro;
}

QHash<QString, QVector<existencias::Componente>>
ComponentesVendidos(const QStringList &compuestos, const std::optional<DocumentoVendido> &documento, const QString &con)
{
    QHash<QString, QVector<existencias::Componente>> r;
    for (const QString &compuesto : compuestos) {
        // A composite repeated in the list is answered once.
        if (r.contains(compuesto))
            continue;
        // the document named, when it sold the composite; otherwise the last sale of it that took its
        // components (a credit note's own rows are negative)
        std::optional<DocumentoVendido> fuente = documento ? std::optional(porSusFilas(*documento, con)) : std::nullopt;
        if (fuente && !vendio(*fuente, compuesto, con))
            fuente.reset();
        if (!fuente) {
            // The highest id_ventap is the latest sale. Only invoices, receivable invoices and
            // delivery notes are searched.
            const Recordset ultimo = ConsultarEn(
                con,
                QStringLiteral("SELECT nu_factura, id_tpv, tipo, id_usuario FROM ventas_productos WHERE cod_productoma = ? "
                               "AND id_tipoproducto = ? AND cantidad > 0 AND id_tpv IN (?, ?, ?) "
                               "ORDER BY id_ventap DESC LIMIT 1"),
                {compuesto, codigos::tipoProducto::Compuesto, codigos::documento::Factura, codigos::documento::FacturaPorCobrar,
                 codigos::documento::NotaEntrega});
            if (ultimo.eof())
                continue;
            // This source carries no key, so its rows are found by all four values read here.
            fuente = DocumentoVendido{ultimo.entero(QStringLiteral("nu_factura")), int(ultimo.entero(QStringLiteral("id_tpv"))),
                                      int(ultimo.entero(QStringLiteral("tipo"))), ultimo.entero(QStringLiteral("id_usuario"))};
        }
        const auto [condicion, valores] = delDocumento(*fuente);
        const double vendidos = ConsultarEn(con,
                                            QStringLiteral("SELECT SUM(cantidad) AS n FROM ventas WHERE ") + condicion
                                                + QStringLiteral(" AND cod_producto = ?"),
                                            valores + QVariantList{compuesto})
                                    .numero(QStringLiteral("n"));
        // The divisor below: without a positive quantity sold there is no amount per unit, and the
        // composite is left out.
        if (vendidos <= 0)
            continue;
        QVector<existencias::Componente> porUnidad;
        // Rows of one component are summed over the whole document and divided by the units sold:
        // 2 dishes whose rows add up to 6 of a component give 3 per unit. MIN(id_ventap) keeps the
        // components in the order they were first recorded.
        for (Recordset c = ConsultarEn(con,
                                       QStringLiteral("SELECT cod_producto, SUM(cantidad) AS cantidad, MIN(id_ventap) AS primero "
                                                      "FROM ventas_productos WHERE ")
                                           + condicion
                                           + QStringLiteral(" AND cod_productoma = ? AND id_tipoproducto = ? "
                                                            "GROUP BY cod_producto ORDER BY primero"),
                                       valores + QVariantList{compuesto, codigos::tipoProducto::Compuesto});
             !c.eof(); c.MoveNext())
            porUnidad.append({c.texto(QStringLiteral("cod_producto")), c.numero(QStringLiteral("cantidad")) / vendidos});
        if (!porUnidad.isEmpty())
            r.insert(compuesto, porUnidad);
    }
    return r;
}
} // namespace deshacer
