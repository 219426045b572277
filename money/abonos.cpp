#include "money/abonos.h"
#include "documentos/clave_documento.h"
#include "core/codigos.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "core/redondeo_sql.h"
#include "documentos/cobros.h"
#include "documentos/pagos.h"
#include "documentos/recuperados.h"
#include "documentos/transacciones.h"
#include "documentos/venta_abierta.h"
#include "money/bancos.h"
#include "core/textos.h"

#include <algorithm>
#include <cmath>

namespace {

// the list's columns: number, FECHA, cedula, SUBTOTAL, IVA, TOTAL and the debt
abonos::Consulta columnas(abonos::Clase c)
{
    abonos::Consulta q;
    if (c == abonos::Clase::Nota) {
        q.tabla = QStringLiteral("notasentrega");
        q.columnas = QStringLiteral("numero,fecha as FECHA,cedula," TQ_SQL_CENTIMOS("subtotal") " AS SUBTOTAL," TQ_SQL_CENTIMOS(
            "iva") " AS IVA," TQ_SQL_CENTIMOS("total") " AS TOTAL," TQ_SQL_CENTIMOS("montodivisa") " as divisa");
        q.clave = QStringLiteral("numero");
        q.condicion = QStringLiteral("id_cobrado=0");
    } else {
        q.tabla = QStringLiteral("facturas_fpc");
        q.columnas = QStringLiteral("nu_fpc,fecha as FECHA,cedula," TQ_SQL_CENTIMOS("subtotal") " AS SUBTOTAL," TQ_SQL_CENTIMOS(
            "iva") " AS IVA," TQ_SQL_CENTIMOS("total") " AS TOTAL," TQ_SQL_CENTIMOS("totaldivisa") " as divisa");
        q.clave = QStringLiteral("nu_fpc");
    }
    return q;
}

abonos::Consulta buscar(abonos::Clase c, const QString &columna, const QString &texto)
{
    abonos::Consulta q = columnas(c);
    const QString como = columna + QStringLiteral(" like ?");
    q.condicion = q.condicion.isEmpty() ? como : q.condicion + QStringLiteral(" and ") + como;
    q.valores = {PatronLike(texto)};
    q.orden = QStringLiteral("fecha desc, ") + q.clave + QStringLiteral(" desc");
    return q;
}

bool esDivisa(int idModo, const QVariant &divisa)
{
    const auto &d = codigos::modosPagoDivisa;
    const auto &l = codigos::modosPagoMonedaLocal;
    if (std::find(d.begin(), d.end(), idModo) != d.end())
        return true;
    if (std::find(l.begin(), l.end(), idModo) != l.end())
        return false;
    // a mode deleted since: its currency is unknown, so it counts at its face value, the larger
    return divisa.isNull() || divisa.toInt() == codigos::divisa::Extranjera;
}

// The document's row, locked until the transaction ends; true while it is open.
bool bloquearAbierto(abonos::Clase c, int numero, const QString &con)
{
    if (c == abonos::Clase::Nota) {
        const Recordset rs =
            EjecutarEn(con, QStringLiteral("SELECT id_cobrado FROM notasentrega WHERE numero = ? FOR UPDATE"), {numero});
        for (int i = 0; i < rs.RecordCount(); ++i)
            if (rs.valorEn(i, QStringLiteral("id_cobrado")).toInt() == codigos::cobro::Abierto)
                return true;
        return false;
    }
    return !EjecutarEn(con, QStringLiteral("SELECT nu_fpc FROM facturas_fpc WHERE nu_fpc = ? FOR UPDATE"), {numero}).eof();
}

// The document's instalments (`pagos_abonos`, aliased t): those carrying its key; for a document stored
// before instalments carried it, those of its number, its kind and its customer, so that a receipt or
// another customer's payment kept under the same number never counts toward it.
recuperados::Lineas deDocumento(abonos::Clase c, int numero, const QString &con)
{
    const bool nota = c == abonos::Clase::Nota;
    return recuperados::PorClave(
        recuperados::ClaveDe({nota ? recuperados::Origen::NotaEntrega : recuperados::Origen::FacturaPorCobrar, numero}, con),
        QStringLiteral("pagos_abonos"), QStringLiteral("t"),
        {QStringLiteral("t.nu_factura = ? AND t.tipo = ? AND t.cedula = ")
             + (nota ? QStringLiteral("(SELECT n.cedula FROM notasentrega n WHERE n.numero = ? ORDER BY n.id_nef LIMIT 1)")
                     : QStringLiteral("(SELECT f.cedula FROM facturas_fpc f WHERE f.nu_fpc = ? ORDER BY f.id_factura_fpc "
                                      "LIMIT 1)")),
         {numero, abonos::tipoDe(c), numero}},
        con);
}

// The key an instalment of the document carries: its head's, the head the collections take. None for a
// head stored before its rows carried its key: its earlier instalments carry none, and they are found
// together, the old way.
QVariant claveDelDocumento(abonos::Clase c, int numero, const QString &con)
{
    const QString clave = recuperados::ClaveDeSusFilas(
        {c == abonos::Clase::Nota ? recuperados::Origen::NotaEntrega : recuperados::Origen::FacturaPorCobrar, numero}, con);
    return clave.isEmpty() ? QVariant() : QVariant(clave);
}

void escribirAbono(int numero, qint64 pagado, const QString &con)
{
    EjecutarEn(con, QStringLiteral("UPDATE notasentrega SET abono = ? WHERE numero = ?"), {double(pagado) / 100.0, numero});
}
}

int abonos::tipoDe(Clase c)
{
    return c == Clase::Nota ? codigos::documentoPago::Recibo : codigos::documentoPago::FacturaPorCobrar;
}

QString abonos::columnaNumero(Clase c) { return c == Clase::Nota ? QStringLiteral("numero") : QStringLiteral("nu_fpc"); }

abonos::Consulta abonos::lista(Clase c)
{
    Consulta q = columnas(c);
    q.orden = q.clave + QStringLiteral(" desc");
    return q;
}

abonos::Consulta abonos::buscarPorCedula(Clase c, const QString &texto) { return buscar(c, QStringLiteral("cedula"), texto); }

abonos::Consulta abonos::buscarPorNumero(Clase c, const QString &texto) { return buscar(c, columnaNumero(c), texto); }

abonos::Documento abonos::leerDocumento(Clase c, int numero, const QString &con)
{
    const Recordset rs = c == Clase::Nota
        ? ConsultarEn(
            con, QStringLiteral("SELECT cedula, montodivisa AS deuda FROM notasentrega WHERE numero = ? ORDER BY id_nef LIMIT 1"),
            {numero})
        : EjecutarEn(
            con,
            QStringLiteral(
                "SELECT cedula, totaldivisa AS deuda FROM facturas_fpc WHERE nu_fpc = ? ORDER BY id_factura_fpc LIMIT 1"),
            {numero});
    Documento d;
    d.numero = numero;
    if (rs.eof())
        return d;
    d.encontrado = true;
    d.cedula = rs.texto(QStringLiteral("cedula"));
    d.deuda = rs.numero(QStringLiteral("deuda"));
    return d;
}

Recordset abonos::instalmentos(Clase c, int numero, const QString &con)
{
    const recuperados::Lineas suyos = deDocumento(c, numero, con);
    return ConsultarEn(con,
                       QStringLiteral("SELECT t.id_pago, t.monto, m.modo FROM pagos_abonos t, modospagos m"
                                      " WHERE t.id_modopago = m.id_modopago AND %1 ORDER BY t.id_pago")
                           .arg(suyos.condicion),
                       suyos.valores);
}

abonos::Sumas abonos::sumas(Clase c, const QString &cedula, int numero, const QString &con)
{
    // the customer the window shows, as the document's own instalments name him
    const recuperados::Lineas suyos = deDocumento(c, numero, con);
    const QString sql = QStringLiteral("SELECT sum(t.monto) AS total FROM pagos_abonos t WHERE t.id_modopago IN (%1)"
                                       " AND t.cedula = ? AND ")
        + suyos.condicion;
    const QVariantList v = QVariantList{cedula} + suyos.valores;
    Sumas s;
    s.divisa =
        std::max(0.0, EjecutarEn(con, sql.arg(codigos::listaSql(codigos::modosPagoDivisa)), v).numero(QStringLiteral("total")));
    s.local = std::max(
        0.0, EjecutarEn(con, sql.arg(codigos::listaSql(codigos::modosPagoMonedaLocal)), v).numero(QStringLiteral("total")));
    return s;
}

double abonos::Sumas::enMonedaLocal(double tasa) const { return dinero::ALocal(divisa, tasa).value_or(0.0) + local; }
double abonos::Sumas::enDivisas(double tasa) const { return dinero::ADivisa(local, tasa).value_or(0.0) + divisa; }

qint64 abonos::centavos(double monto) { return std::llround(Redondear(monto, 2) * 100.0); }

qint64 abonos::centavosPagados(Clase c, int numero, double tasa, const QString &con)
{
    const recuperados::Lineas suyos = deDocumento(c, numero, con);
    const Recordset rs = ConsultarEn(con,
                                     QStringLiteral("SELECT t.id_modopago, t.monto, m.divisa FROM pagos_abonos t"
                                                    " LEFT JOIN modospagos m ON m.id_modopago = t.id_modopago WHERE ")
                                         + suyos.condicion,
                                     suyos.valores);
    qint64 total = 0;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const double monto = rs.valorEn(i, QStringLiteral("monto")).toDouble();
        const bool divisa =
            esDivisa(rs.valorEn(i, QStringLiteral("id_modopago")).toInt(), rs.valorEn(i, QStringLiteral("divisa")));
        total += centavos(divisa ? monto : dinero::ADivisa(monto, tasa).value_or(0.0));
    }
    return total;
}

std::optional<abonos::ModoPago> abonos::buscarModo(const Recordset &modos, const QString &nombre)
{
    for (int i = 0; i < modos.RecordCount(); ++i)
        if (modos.valorEn(i, QStringLiteral("modo")).toString() == nombre)
            return ModoPago{modos.valorEn(i, QStringLiteral("id_modopago")).toInt(),
                            modos.valorEn(i, QStringLiteral("divisa")).toInt()};
    return std::nullopt;
}

std::optional<double> abonos::leerMonto(const QString &texto)
{
    // an instalment never lowers what was paid, and is taken to the cent as typed
    const NumeroTecleado n = LeerTecleado(texto, rango::Pago);
    if (!n.ok())
        return std::nullopt;
    return n.valor;
}

abonos::ResultadoAbono abonos::registrar(const Abono &a, double tasa, const QString &con)
{
    ResultadoAbono r;
    if (!(tasa > 0)) {
        r.resultado = Resultado::TasaNoValida;
        return r;
    }
    const std::optional<double> monto = leerMonto(a.monto);
    if (!monto) {
        r.resultado = Resultado::MontoNoValido;
        return r;
    }
    int idBanco = 0;
    if (!a.banco.isEmpty()) {
        const std::optional<int> b = bancos::idPorNombre(a.banco, con);
        if (!b) {
            r.resultado = Resultado::BancoDesconocido;
            return r;
        }
        idBanco = *b;
    }
    const qint64 nuevo =
        centavos(a.modo.divisa == codigos::divisa::Extranjera ? *monto : dinero::ADivisa(*monto, tasa).value_or(0.0));
    const clave_documento::Clave clave{clave_documento::Cabecera::Abono, a.clave.isEmpty() ? conexiones::nuevaClave() : a.clave};
    return transacciones::ConReintentos([&] {
        ResultadoAbono r;
        clave_documento::Guardar(clave, con, r, [&] { guardar(a, *monto, idBanco, nuevo, tasa, clave, r, con); });
        return r;
    });
}

void abonos::guardar(const Abono &a, double monto, int idBanco, qint64 nuevo, double tasa, const clave_documento::Clave &clave,
                     ResultadoAbono &r, const QString &con)
{
    r = ResultadoAbono{};
    Transaccion t(con);
    if (!bloquearAbierto(a.clase, a.numero, con)) {
        r.resultado = Resultado::Cerrado;
        return;
    }
    const qint64 antes = centavosPagados(a.clase, a.numero, tasa, con);
    r.pagado = antes;
    if (antes + nuevo > centavos(a.deuda)) {
        r.resultado = Resultado::Excede;
        return;
    }
    // the IGTF as the configuration stands inside the transaction, which the window asked with the same rule
    const Igtf igtf = igtfDe(a.clase, a.numero, a.cedula, a.modo, monto, tasa, con);
    EjecutarEn(
        con,
        QStringLiteral("INSERT INTO pagos_abonos (id_pago, nu_factura, monto, cedula, id_usuario, id_modopago,"
                       " fecha, nu_referencia, id_banco, correo, envia, tipo, turno, monto_local, igtf, igtf_divisa, clave)"
                       " VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {a.numero, monto, a.cedula, a.idUsuario.toInt(), a.modo.id, a.fecha,
         a.referencia.isEmpty() ? QStringLiteral("0") : a.referencia, idBanco, a.correo, a.envia, tipoDe(a.clase), a.turno,
         // what it is worth in local money at the rate it is taken at
         a.modo.divisa == codigos::divisa::Extranjera ? Centimos(dinero::ALocal(monto, tasa).value_or(0.0)) : Centimos(monto),
         igtf.local, igtf.enSuMoneda, claveDelDocumento(a.clase, a.numero, con)});
    r.pagado = antes + nuevo;
    r.resultado = r.pagado == centavos(a.deuda) ? Resultado::Completo : Resultado::Registrado;
    // a note that stays open shows what it has received; one about to be closed keeps it until then
    if (a.clase == Clase::Nota && r.resultado == Resultado::Registrado)
        escribirAbono(a.numero, r.pagado, con);
    clave_documento::Anotar(clave, a.numero, a.fecha, con);
    t.confirmar();
}

abonos::Igtf abonos::igtfDe(Clase c, int numero, const QString &cedula, const ModoPago &modo, double monto, double tasa,
                            const QString &con)
{
    const pagos::ConfiguracionCobro config = pagos::LeerConfiguracionCobro(con);
    const double porcentaje = pagos::PorcentajeIgtf(config, modo.id);
    if (porcentaje <= 0)
        return {};
    // what the document's earlier payments that paid the IGTF were worth when taken
    const cobros::DineroNota dinero = c == Clase::Nota
        ? cobros::DineroDeNota(numero, cedula, con)
        : cobros::DineroNota{{}, cobros::AbonosDeFacturaPorCobrar(numero, cedula, con)};
    dinero::Monto base = dinero::Local(0);
    for (const auto *lista : {&dinero.anticipo, &dinero.abonos})
        for (const cobros::PagoGuardado &p : *lista)
            if (p.igtf > 0)
                base += dinero::Local(p.montoLocal > 0                              ? p.montoLocal
                                          : p.divisa == codigos::divisa::Extranjera ? dinero::ALocal(p.monto, tasa).value_or(0.0)
                                                                                    : p.monto);
    const bool enDivisa = modo.divisa == codigos::divisa::Extranjera;
    const dinero::Monto entregado = enDivisa ? dinero::Divisa(monto) : dinero::Local(monto);
    const dinero::Monto igtf = IgtfDeParte({porcentaje, base.valor()}, enDivisa ? entregado.ConvertirO0(tasa) : entregado);
    return {igtf.valor(), enDivisa ? igtf.ConvertirO0(tasa).valor() : igtf.valor()};
}

abonos::Cierre abonos::cerrar(Clase c, int numero, double deuda, double tasa, const QString &con)
{
    return transacciones::ConReintentos([&] { return cerrarUnaVez(c, numero, deuda, tasa, con); });
}

abonos::Cierre abonos::cerrarUnaVez(Clase c, int numero, double deuda, double tasa, const QString &con)
{
    Transaccion t(con);
    if (!bloquearAbierto(c, numero, con))
        return Cierre::YaCerrado;
    if (!(tasa > 0) || centavosPagados(c, numero, tasa, con) != centavos(deuda))
        return Cierre::Incompleto;
    if (c == Clase::Nota)
        EjecutarEn(con, QStringLiteral("UPDATE notasentrega SET id_cobrado = ? WHERE numero = ? AND id_cobrado = ?"),
                   {codigos::cobro::Facturado, numero, codigos::cobro::Abierto});
    else
        EjecutarEn(con, QStringLiteral("DELETE FROM facturas_fpc WHERE nu_fpc = ?"), {numero});
    t.confirmar();
    return Cierre::Cerrado;
}

abonos::Borrado abonos::eliminar(Clase c, int numero, qint64 idPago, double tasa, const QString &con)
{
    try {
        return transacciones::ConReintentos([&] { return eliminarUnaVez(c, numero, idPago, tasa, con); });
    } catch (const ErrorBD &e) {
        if (!clave_documento::Perdida(e))
            throw;
        // the link dropped on the way: the row, by its key, says whether the deletion was kept. A shared
        // read waits while the session that deleted it still holds it; the first try may only find the
        // dead link, the second goes on a new one.
        std::optional<bool> sigue;
        for (int intento = 0; intento < 2 && !sigue; ++intento) {
            try {
                sigue = !ConsultarEn(con, QStringLiteral("SELECT 1 AS n FROM pagos_abonos WHERE id_pago = ? LOCK IN SHARE MODE"),
                                     {idPago})
                             .eof();
            } catch (const ErrorBD &otra) {
                if (!clave_documento::Perdida(otra))
                    throw;
            }
        }
        if (!sigue)
            return Borrado::Incierto;
        if (*sigue)
            throw;
        return Borrado::Eliminado;
    }
}

abonos::Borrado abonos::eliminarUnaVez(Clase c, int numero, qint64 idPago, double tasa, const QString &con)
{
    Transaccion t(con);
    // the document's row first, as a registration and a closing take it: an instalment of a document
    // already closed (paid off, or carried into the invoice it became) stays
    const bool abierto = bloquearAbierto(c, numero, con);
    // the instalment by its own key, of that kind of document and number (a collected invoice on credit
    // has no head left to name its key)
    const bool existe =
        !EjecutarEn(con, QStringLiteral("SELECT id_pago FROM pagos_abonos WHERE id_pago = ? AND nu_factura = ? AND tipo = ?"),
                    {idPago, numero, tipoDe(c)})
             .eof();
    if (!existe)
        return Borrado::NoEsta;
    if (!abierto)
        return Borrado::Cerrado;
    EjecutarEn(con, QStringLiteral("DELETE FROM pagos_abonos WHERE id_pago = ? LIMIT 1"), {idPago});
    if (c == Clase::Nota && tasa > 0)
        escribirAbono(numero, centavosPagados(c, numero, tasa, con), con);
    t.confirmar();
    return Borrado::Eliminado;
}
