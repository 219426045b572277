#include "maintenance/numeros_documento.h"
#include "documentos/contadores.h"
#include "core/datos/cambios.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "core/regional.h"
#include "documentos/clave_documento.h"
#include "documentos/fiscal_pendiente.h"
#include "documentos/cobros.h"
#include "documentos/deshacer.h"
#include "documentos/devoluciones.h"
#include "documentos/recuperados.h"
#include "documentos/transacciones.h"

namespace numeros_documento {
namespace {

QVariant entero(const QString &id) { return QVariant(id.toLongLong()); }

Recordset primerContadorFactura(bool porUsuario, const QString &id, bool bloquear)
{
    const QString cola = bloquear ? QStringLiteral(" FOR UPDATE") : QString();
    if (porUsuario)
        return Consultar(QStringLiteral("SELECT numero FROM nu_factura WHERE id_usuario = ? ORDER BY id_numero") + cola,
                         {entero(id)});
    // the shared series goes on from its highest row (rows of a time with a counter per user may differ)
    return Consultar(QStringLiteral("SELECT MAX(numero) AS numero FROM nu_factura HAVING COUNT(*) > 0") + cola);
}

// Who stored a document's lines, and when: the same on each of its lines.
struct Origen {
    QVariant usuario, fecha, turno;
};

// The document's rows of products sold, which the production and sales runs count: those of its kind
// (the same condition as its lines). A row stored before the rows carried their kind (id_tpv 0) is
// told only by number, user, date and shift, so it goes only when no other document's line left
// shares all four; otherwise nothing says whose it is, and it stays. Runs after the lines are deleted.
void eliminarProductosVendidos(const QString &deDocumento, const QVariantList &valores, const std::optional<Origen> &origen)
{
    Ejecutar(QStringLiteral("DELETE FROM ventas_productos WHERE ") + deDocumento, valores);
    if (!origen)
        return;
    const QVariantList clave{valores.first(), origen->usuario, origen->fecha, origen->turno};
    const QString mismos = QStringLiteral("nu_factura = ? AND id_usuario = ? AND fecha = ? AND turno = ?");
    if (Consultar(QStringLiteral("SELECT 1 FROM ventas WHERE ") + mismos + QStringLiteral(" LIMIT 1"), clave).eof())
        Ejecutar(QStringLiteral("DELETE FROM ventas_productos WHERE id_tpv = 0 AND ") + mismos, clave);
}

// The bank deposits the document's local payments made, one for each (the deposit carries no user,
// so it is matched by its amount, day and bank as the payment wrote it). Runs before the payments go.
void eliminarDepositos(const QString &dePagos, const QVariantList &valores, const QString &realizado, int numero)
{
    QVector<QVariantList> depositos;
    for (Recordset p = Consultar(QStringLiteral("SELECT p.monto, p.fecha, p.id_banco, p.clave FROM pagos p "
                                                "LEFT JOIN modospagos m ON m.id_modopago = p.id_modopago WHERE ")
                                     + dePagos + QStringLiteral(" AND COALESCE(m.divisa, 0) <> ? ORDER BY p.id_pago"),
                                 valores + QVariantList{codigos::divisa::Extranjera});
         !p.eof(); p.MoveNext())
        depositos.append({p.valor(QStringLiteral("monto")), p.valor(QStringLiteral("fecha")), p.valor(QStringLiteral("id_banco")),
                          p.texto(QStringLiteral("clave"))});
    for (const QVariantList &d : depositos)
        cobros::BorrarDeposito(d.at(0), d.at(1), d.at(2), realizado, numero, QString::fromLatin1(conexiones::cnLocal),
                               d.at(3).toString());
}

// A note is closed three ways: paid in full at the checkout (its payments stored, no instalment, as
// one paid short always has), collected in full by instalments, or recalled into an invoice or an
// order, which takes its lines as its own and carries it on. Only the first leaves the note its own
// document; the other two made it part of others' money or goods.
bool cerradaPorOtro(const Recordset &nota, qint64 numero)
{
    if (nota.entero(QStringLiteral("id_cobrado")) == codigos::cobro::Abierto)
        return false;
    // its payments and instalments: those carrying its key, or before they carried it, those of its number,
    // customer and kind
    const auto tiene = [&](const QString &tabla, int tipo) {
        const recuperados::Lineas suyas =
            recuperados::PorClave(nota.texto(QStringLiteral("clave")), tabla, QStringLiteral("p"),
                                  {QStringLiteral("p.nu_factura = ? AND p.cedula = ? AND p.tipo = ?"),
                                   {numero, nota.texto(QStringLiteral("cedula")), tipo}},
                                  QString::fromLatin1(conexiones::cnLocal));
        return !Consultar(QStringLiteral("SELECT 1 FROM %1 p WHERE %2 LIMIT 1").arg(tabla, suyas.condicion), suyas.valores).eof();
    };
    return !tiene(QStringLiteral("pagos"), codigos::documentoPago::NotaEntrega)
        || tiene(QStringLiteral("pagos_abonos"), codigos::documentoPago::Recibo);
}

// Whether the head of that key is still stored, asked after the link dropped while it was being deleted:
// a shared read waits while the session that deleted it still holds it, and then sees whether that
// session committed. nullopt while the server does not answer.
std::optional<bool> cabezaGuardada(Documento documento, qint64 id)
{
    const QString sql = documento == Documento::Factura
        ? QStringLiteral("SELECT 1 AS n FROM facturas WHERE id_factura = ? LOCK IN SHARE MODE")
        : QStringLiteral("SELECT 1 AS n FROM notasentrega WHERE id_nef = ? LOCK IN SHARE MODE");
    // the first try may only find the dead link: the second goes on a new one
    for (int intento = 0; intento < 2; ++intento) {
        try {
            return !Consultar(sql, {id}).eof();
        } catch (const ErrorBD &e) {
            if (!clave_documento::Perdida(e))
                throw;
        }
    }
    return std::nullopt;
}

Desenlace eliminarUnaVez(const Eliminacion &e, std::optional<qint64> &cabeza)
{
    const bool factura = e.documento == Documento::Factura;
    const QVariant n = e.numero;
    const QVariant usuarioTexto = e.idUsuario;
    const QVariant usuarioEntero = entero(e.idUsuario);
    const int tipoPago = factura ? codigos::documentoPago::Factura : codigos::documentoPago::NotaEntrega;
    const int idTpv = factura ? codigos::documento::Factura : codigos::documento::NotaEntrega;

    Transaccion t;
    // the numbering as stored, held until the deletion ends: a parameter saved meanwhile waits for it
    const bool u = factura
        && Consultar(QStringLiteral("SELECT variasimpresoras FROM configuracion LIMIT 1 LOCK IN SHARE MODE"))
                .entero(QStringLiteral("variasimpresoras"))
            == 1;
    if (u && e.idUsuario.isEmpty())
        return {Resultado::SinUsuario};
    // The counter row is locked first: no sale can take the next number while it is stepped back.
    const Recordset contador = factura
        ? primerContadorFactura(u, e.idUsuario, true)
        : Consultar(QStringLiteral("SELECT numero FROM nu_entrega ORDER BY id_nu_entrega FOR UPDATE"));
    if (contador.eof() || contador.entero(QStringLiteral("numero")) != e.numero)
        return {Resultado::NoEsUltimo};

    QVariantList buscado{n};
    if (u)
        buscado << usuarioTexto;
    const Recordset doc = factura
        ? Consultar(QStringLiteral("SELECT id_factura, fecha, cedula, id_usuario, clave FROM facturas WHERE nu_factura = ?")
                        + (u ? QStringLiteral(" AND id_usuario = ?") : QString())
                        + QStringLiteral(" ORDER BY id_factura DESC LIMIT 1 FOR UPDATE"),
                    buscado)
        : Consultar(QStringLiteral("SELECT id_nef, cedula, id_cobrado, nu_factura, clave FROM notasentrega WHERE numero = ?")
                        + (u ? QStringLiteral(" AND id_usuario = ?") : QString())
                        + QStringLiteral(" ORDER BY id_nef LIMIT 1 FOR UPDATE"),
                    buscado);
    if (doc.eof())
        return {Resultado::NoExiste};
    cabeza = doc.entero(factura ? QStringLiteral("id_factura") : QStringLiteral("id_nef"));
    // a note an invoice or an order took over: its lines and stock are that document's now
    if (!factura && cerradaPorOtro(doc, e.numero))
        return {Resultado::Facturada, doc.entero(QStringLiteral("nu_factura"))};
    // A note that collected instalments since it was issued: that money was counted in a shift, maybe
    // of another day, and the next note of this number would count it as paid. Refused, naming them;
    // the payment taken when the note was issued goes with it.
    if (!factura) {
        const cobros::DineroNota dinero = cobros::DineroDeNota(e.numero, doc.texto(QStringLiteral("cedula")));
        if (!dinero.abonos.isEmpty()) {
            Desenlace r{Resultado::ConAbonos};
            for (const cobros::PagoGuardado &a : dinero.abonos)
                r.abonos << QString::fromUtf8("%1 %2 del %3").arg(FormatoMonto(a.monto), a.modo, regional::fechaCorta(a.fecha));
            return r;
        }
    }
    // An invoice a recalled document became: deleted, a note would stay closed by an invoice that no
    // longer exists (its goods delivered and never billed, its money gone with the invoice's payments),
    // an order likewise, and an invoice on credit, whose header went when it was collected, would leave
    // its debt and its goods unaccounted for. Refused, naming it.
    if (factura) {
        const recuperados::Origen origen = recuperados::OrigenDeFactura(
            e.numero, u ? std::optional<QString>(e.idUsuario) : std::nullopt, QString::fromLatin1(conexiones::cnLocal));
        if (origen.tipo == recuperados::Origen::NotaEntrega)
            return {Resultado::DeUnaNota, 0, origen.numero};
        if (origen.tipo == recuperados::Origen::Pedido)
            return {Resultado::DeUnPedido, 0, origen.numero};
        if (origen.tipo == recuperados::Origen::FacturaPorCobrar)
            return {Resultado::DeUnaFacturaPorCobrar, 0, origen.numero};
        // A credit note returned it: the note's refund and stock point at this number, and the next
        // invoice to take it would read as returned.
        const QVector<qint64> notas = devoluciones::Notas(doc.entero(QStringLiteral("id_factura")));
        if (!notas.isEmpty())
            return {Resultado::Devuelta, 0, 0, {}, notas};
        // A fiscal invoice the printer issued is reversed by a credit note; one sent and not confirmed may
        // have been issued all the same.
        if (!doc.texto(QStringLiteral("clave")).isEmpty()
            && !Consultar(QStringLiteral("SELECT 1 FROM fiscal_pendientes WHERE clave = ? AND (estado = ? OR (estado = ? "
                                         "AND enviado <> 0)) LOCK IN SHARE MODE"),
                          {doc.texto(QStringLiteral("clave")), int(fiscal_pendiente::Emitido), int(fiscal_pendiente::Pendiente)})
                    .eof())
            return {Resultado::EmitidaFiscal};
    }

    const QString deUsuario = u ? QStringLiteral(" AND id_usuario = ?") : QString();
    // the document's key, which its rows carry (none for one stored before they did)
    const QString clave = doc.texto(QStringLiteral("clave"));
    if (factura) {
        // a deleted invoice is not to be issued by the fiscal printer later
        if (!clave.isEmpty())
            fiscal_pendiente::Retirar(clave, {}, QString::fromLatin1(conexiones::cnLocal));
        Ejecutar(QStringLiteral("DELETE FROM facturas WHERE id_factura = ?"), {doc.valor(QStringLiteral("id_factura"))});
        // The invoice's own row of the sales book: the one carrying its key; for an invoice stored before
        // the book's rows carried it, an invoice's (not a credit note's of the same number) of its number,
        // date and customer, and of its user where the row names one (rows written before the book
        // recorded users do not; one of them goes only when no row of its user is there). An invoice
        // printed without a book row has none to delete.
        // Its operation number goes back to its month's counter when it was the last one, as the invoice's
        // number goes back to the invoices'.
        Recordset asiento = Consultar(QStringLiteral("SELECT id, nu_operacion, fecha FROM libro_ventas WHERE clave = ? AND "
                                                     "id_tipo_transaccion = ? ORDER BY id LIMIT 1 FOR UPDATE"),
                                      {clave.isEmpty() ? QVariant() : QVariant(clave), codigos::transaccionLibro::Factura});
        if (asiento.eof())
            asiento =
                Consultar(QStringLiteral("SELECT id, nu_operacion, fecha FROM libro_ventas WHERE id_tipo_transaccion = ? AND "
                                         "nu_control = ? AND fecha = ? AND cedulapk = ? AND (id_usuario = ? OR id_usuario "
                                         "IS NULL) AND clave IS NULL ORDER BY id_usuario IS NULL, id LIMIT 1 FOR UPDATE"),
                          {codigos::transaccionLibro::Factura, QString::number(e.numero), doc.valor(QStringLiteral("fecha")),
                           doc.texto(QStringLiteral("cedula")), entero(doc.texto(QStringLiteral("id_usuario")))});
        if (!asiento.eof()) {
            Ejecutar(QStringLiteral("DELETE FROM libro_ventas WHERE id = ?"), {asiento.valor(QStringLiteral("id"))});
            const QDate fecha = asiento.valor(QStringLiteral("fecha")).toDate();
            contadores::DevolverOperacionLibro(fecha.year(), fecha.month(), int(asiento.entero(QStringLiteral("nu_operacion"))),
                                               QString::fromLatin1(conexiones::cnLocal));
        }
        // Payments stored with the invoice's key are found by it alone; before payments carried it, an
        // order's carry its number with the same type as an invoice's, and the invoice's are those of
        // its own user.
        const recuperados::Lineas pagos =
            recuperados::PorClave(clave, QStringLiteral("pagos"), QStringLiteral("p"),
                                  {QStringLiteral("p.nu_factura = ? AND p.tipo = ? AND p.id_usuario = ?"),
                                   {n, tipoPago, entero(doc.texto(QStringLiteral("id_usuario")))}});
        eliminarDepositos(pagos.condicion, pagos.valores, QStringLiteral("Factura"), e.numero);
        Ejecutar(QStringLiteral("DELETE p FROM pagos p WHERE ") + pagos.condicion, pagos.valores);
    } else {
        Ejecutar(QStringLiteral("DELETE FROM notasentrega WHERE id_nef = ?"), {doc.valor(QStringLiteral("id_nef"))});
        // its payments and their deposits, and its instalments (the next note takes this number, and they
        // would be counted as paid on it): by its key, or before they carried it, by its number and kind
        const recuperados::Lineas pagos =
            recuperados::PorClave(clave, QStringLiteral("pagos"), QStringLiteral("p"),
                                  {QStringLiteral("p.nu_factura = ? AND p.tipo = ?"), {n, tipoPago}});
        const recuperados::Lineas abonos =
            recuperados::PorClave(clave, QStringLiteral("pagos_abonos"), QStringLiteral("p"),
                                  {QStringLiteral("p.nu_factura = ? AND p.tipo = ? AND p.cedula = ?"),
                                   {n, codigos::documentoPago::Recibo, doc.texto(QStringLiteral("cedula"))}});
        eliminarDepositos(pagos.condicion, pagos.valores, QStringLiteral("NE"), e.numero);
        Ejecutar(QStringLiteral("DELETE p FROM pagos p WHERE ") + pagos.condicion, pagos.valores);
        Ejecutar(QStringLiteral("DELETE p FROM pagos_abonos p WHERE ") + abonos.condicion, abonos.valores);
    }

    // The document's own rows: those carrying its key; before rows carried it, an order's lines carry
    // its number as an invoice's do, told apart by tipo.
    QString deDocumento = QStringLiteral("nu_factura = ? AND id_tpv = ?")
        + (factura ? QStringLiteral(" AND tipo = %1").arg(codigos::tipoVenta::Factura) : QString()) + deUsuario;
    QVariantList lineas{n, idTpv};
    if (u)
        lineas << usuarioEntero;
    // (a document stored before its rows carried its key has none: its rows are found as before)
    const bool filasConClave = recuperados::FilasPorClave(clave, QStringLiteral("ventas"));
    if (filasConClave) {
        deDocumento = QStringLiteral("clave = ?");
        lineas = {clave};
    } else {
        deDocumento += QStringLiteral(" AND clave IS NULL");
    }
    // The stock goes back as the sale recorded taking it, and only from the lines whose stock left with
    // the document: a sale stored with "Retirar Producto" unchecked took none.
    deshacer::DocumentoVendido vendido{e.numero, idTpv, std::nullopt, std::nullopt, filasConClave ? clave : QString()};
    if (factura)
        vendido.tipo = codigos::tipoVenta::Factura;
    if (u)
        vendido.idUsuario = usuarioEntero.toLongLong();
    deshacer::Deshacer(deshacer::DeVenta(vendido, QString::fromLatin1(conexiones::cnLocal)));
    std::optional<Origen> origen;
    if (const Recordset r = Consultar(QStringLiteral("SELECT id_usuario, fecha, turno FROM ventas WHERE ") + deDocumento
                                          + QStringLiteral(" ORDER BY id_venta LIMIT 1"),
                                      lineas);
        !r.eof() && !filasConClave)
        origen =
            Origen{r.valor(QStringLiteral("id_usuario")), r.valor(QStringLiteral("fecha")), r.valor(QStringLiteral("turno"))};
    Ejecutar(QStringLiteral("DELETE FROM ventas WHERE ") + deDocumento, lineas);
    eliminarProductosVendidos(deDocumento, lineas, origen);

    // the counter goes back to the number before, never below one an invoice of the series still bears (a
    // counter switch of an older version gave a number twice: the other invoice keeps it)
    if (factura && u)
        Ejecutar(QStringLiteral("UPDATE nu_factura SET numero = GREATEST(?, (SELECT COALESCE(MAX(nu_factura), 0) FROM facturas "
                                "WHERE id_usuario = ?)) WHERE id_usuario = ?"),
                 {e.numero - 1, usuarioTexto, usuarioEntero});
    else if (factura)
        Ejecutar(
            QStringLiteral("UPDATE nu_factura SET numero = GREATEST(?, (SELECT COALESCE(MAX(nu_factura), 0) FROM facturas))"),
            {e.numero - 1});
    else
        Ejecutar(QStringLiteral("UPDATE nu_entrega SET numero = ?"), {e.numero - 1});
    // the deleted invoice's key is never handed out again: a key names one document for good
    t.confirmar();
    return {Resultado::Eliminado};
}
} // namespace

QStringList nombresUsuarios()
{
    QStringList r;
    for (Recordset rs = Consultar(QStringLiteral("SELECT nombre_usuario FROM usuarios ORDER BY id_usuario")); !rs.eof();
         rs.MoveNext())
        r << rs.texto(QStringLiteral("nombre_usuario"));
    return r;
}

std::optional<QString> idUsuario(const QString &nombre)
{
    if (nombre.isEmpty())
        return std::nullopt;
    // the server compares without case; the name must match exactly
    for (Recordset rs = Consultar(QStringLiteral("SELECT id_usuario, nombre_usuario FROM usuarios WHERE nombre_usuario = ? "
                                                 "ORDER BY id_usuario"),
                                  {nombre});
         !rs.eof(); rs.MoveNext())
        if (rs.texto(QStringLiteral("nombre_usuario")) == nombre)
            return rs.texto(QStringLiteral("id_usuario"));
    return std::nullopt;
}

std::optional<qint64> contadorFactura(bool porUsuario, const QString &id)
{
    const Recordset r = primerContadorFactura(porUsuario, id, false);
    if (r.eof())
        return std::nullopt;
    return r.entero(QStringLiteral("numero"));
}

std::optional<qint64> contadorEntrega()
{
    const Recordset r = Consultar(QStringLiteral("SELECT numero FROM nu_entrega ORDER BY id_nu_entrega"));
    if (r.eof())
        return std::nullopt;
    return r.entero(QStringLiteral("numero"));
}

namespace {
// The counter row shown set to `numero` through the one guarded write of a shared row: a counter that
// moved since it was shown is not set over.
void escribirContador(const QString &tabla, const QString &columnaClave, const Recordset &fila, qint64 numero, qint64 mostrado,
                      const QString &nombre)
{
    EdicionRegistro e;
    e.tabla = tabla;
    e.columnaClave = columnaClave;
    e.clave = fila.valor(columnaClave);
    e.leidos = {{QStringLiteral("numero"), mostrado}};
    e.mostrados = {{QStringLiteral("numero"), mostrado}};
    e.ahora = {{QStringLiteral("numero"), numero}};
    e.nombres = {{QStringLiteral("numero"), nombre}};
    // the row is locked by the caller's transaction: it cannot have gone
    if (escribirEdicion(e) == 0)
        throw ErrorBD(QStringLiteral("El contador ya no existe."), QStringLiteral("TQ"));
}
} // namespace

Fijacion fijarContadorFactura(qint64 numero, qint64 mostrado, bool porUsuario, const QString &id)
{
    return transacciones::ConReintentos([&] {
        Fijacion f;
        if (numero > kMayorContador) {
            f.resultado = Fijacion::FueraDeRango;
            return f;
        }
        Transaccion t;
        // the counter rows are locked first: no invoice takes a number while the floor is read
        const Recordset fila = porUsuario
            ? Consultar(
                QStringLiteral("SELECT id_numero, numero FROM nu_factura WHERE id_usuario = ? ORDER BY id_numero FOR UPDATE"),
                {entero(id)})
            : Consultar(QStringLiteral("SELECT id_numero, numero FROM nu_factura ORDER BY id_numero FOR UPDATE"));
        if (fila.eof()) {
            f.resultado = Fijacion::SinContador;
            return f;
        }
        f.emitido = porUsuario
            ? Consultar(QStringLiteral("SELECT COALESCE(MAX(nu_factura), 0) AS n FROM facturas "
                                       "WHERE id_usuario = ?"),
                        {id})
                  .entero(QStringLiteral("n"))
            : Consultar(QStringLiteral("SELECT COALESCE(MAX(nu_factura), 0) AS n FROM facturas")).entero(QStringLiteral("n"));
        if (numero < f.emitido) {
            f.resultado = Fijacion::MenorQueEmitido;
            return f;
        }
        escribirContador(QStringLiteral("nu_factura"), QStringLiteral("id_numero"), fila, numero, mostrado,
                         QString::fromUtf8("Nº DE FACTURA"));
        // the shared counter is the first row; the users' rows follow it, so that a switch to one counter
        // per user goes on from it
        if (!porUsuario)
            Ejecutar(QStringLiteral("UPDATE nu_factura SET numero = ? WHERE id_numero <> ?"),
                     {numero, fila.valor(QStringLiteral("id_numero"))});
        t.confirmar();
        return f;
    });
}

Fijacion fijarContadorEntrega(qint64 numero, qint64 mostrado)
{
    return transacciones::ConReintentos([&] {
        Fijacion f;
        if (numero > kMayorContador) {
            f.resultado = Fijacion::FueraDeRango;
            return f;
        }
        Transaccion t;
        const Recordset fila =
            Consultar(QStringLiteral("SELECT id_nu_entrega, numero FROM nu_entrega ORDER BY id_nu_entrega FOR UPDATE"));
        if (fila.eof()) {
            f.resultado = Fijacion::SinContador;
            return f;
        }
        f.emitido =
            Consultar(QStringLiteral("SELECT COALESCE(MAX(numero), 0) AS n FROM notasentrega")).entero(QStringLiteral("n"));
        if (numero < f.emitido) {
            f.resultado = Fijacion::MenorQueEmitido;
            return f;
        }
        escribirContador(QStringLiteral("nu_entrega"), QStringLiteral("id_nu_entrega"), fila, numero, mostrado,
                         QString::fromUtf8("Nº DE G/NE"));
        Ejecutar(QStringLiteral("UPDATE nu_entrega SET numero = ? WHERE id_nu_entrega <> ?"),
                 {numero, fila.valor(QStringLiteral("id_nu_entrega"))});
        t.confirmar();
        return f;
    });
}

Desenlace eliminar(const Eliminacion &e)
{
    std::optional<qint64> cabeza;
    try {
        // a lock conflict rolled the transaction back whole: it can simply run again
        return transacciones::ConReintentos([&] {
            cabeza.reset();
            return eliminarUnaVez(e, cabeza);
        });
    } catch (const ErrorBD &error) {
        if (!cabeza || !clave_documento::Perdida(error))
            throw;
        const std::optional<bool> guardada = cabezaGuardada(e.documento, *cabeza);
        if (!guardada)
            return {Resultado::Incierto};
        if (*guardada)
            throw;
        return {Resultado::Eliminado};
    }
}
}
