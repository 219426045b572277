#include "documentos/pagos.h"

#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/numeros.h"
#include "core/utilidades.h"
#include "documentos/clientes.h"
#include "core/datos/conexiones.h"
#include "documentos/totales.h"

#include <QRegularExpression>
#include <algorithm>

namespace pagos {
namespace {

// Money shown and compared in cents.
double centavos(double v) { return Centimos(v); }
} // namespace

ConfiguracionCobro LeerConfiguracionCobro(const QString &con) { return ConfiguracionCobroDe(LeerConfiguracion(con)); }

ConfiguracionCobro ConfiguracionCobroDeVenta() { return ConfiguracionCobroDe(ConfiguracionDeVenta()); }

ConfiguracionCobro ConfiguracionCobroDe(const DatosConfiguracion &d)
{
    ConfiguracionCobro c;
    if (!d.existe)
        return c;
    c.igtf = d.igtf == 1 ? 1 : 0;
    c.porIgtf = d.porIgtf;
    c.tasa = d.tasa;
    c.cobrarFacturas = d.cobrarFacturas;
    c.cobrarPedidos = d.cobrarPedidos;
    c.cobrarNe = d.cobrarNe;
    return c;
}

std::optional<double> LeerMontoTecleado(const QString &texto) { return LeerCaja(texto, QStringLiteral("PAGO"), rango::Pago); }

EstadoBotones BotonesAlCobrar(int tipoDocumentoUsuario, bool neCargada, const ConfiguracionCobro &config)
{
    EstadoBotones b;
    const int cobrar =
        tipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar ? config.cobrarFacturas : config.cobrarPedidos;
    if (cobrar == 0)
        b.facturar = true;
    b.notaEntrega = !neCargada && config.cobrarNe == 0;
    return b;
}

namespace {
// The IGTF the sale's foreign-currency payments paid so far: what they paid of the sale (its base) and the
// tax itself, both as charged. The shop's takes every payment of the window session, a table only its own.
// What a recalled document brought along paid its IGTF when it was taken: it is not charged again, and
// it counts in the base, as the fiscal receipt declares it, so that the IGTF a later payment adds
// brings the sale's to the printer's, its rate on the sum rounded once.
struct IgtfPagado {
    bool hay = false; // some foreign-currency payment was taken
    double base = 0;
    double igtf = 0;
};
IgtfPagado igtfPagado(const VentaEnCobro &venta, const QString &con)
{
    QList<QVariant> valores{venta.idUsuario, venta.sesion};
    if (venta.igtfDelNumero)
        valores << venta.numero << venta.sala;
    const Recordset div =
        ConsultarEn(con,
                    QStringLiteral("SELECT COUNT(*) AS pagos, SUM(monto) AS base, SUM(igtf) AS igtf FROM temp_pagos "
                                   "WHERE id_modopago IN (%1) AND (anticipo = 0 OR igtf > 0) AND id_usuario = ? AND "
                                   "sesion = ?%2")
                        .arg(codigos::listaSql(codigos::modosPagoDivisa),
                             venta.igtfDelNumero ? QStringLiteral(" AND nu_factura = ? AND id_sala = ?") : QString()),
                    valores);
    return {div.entero(QStringLiteral("pagos")) > 0, div.numero(QStringLiteral("base")), div.numero(QStringLiteral("igtf"))};
}

// The IGTF a payment in the mode pays: the tax falls on the modes the fiscal printer takes as foreign
// currency.
IgtfVenta igtfDeVenta(const IgtfPagado &pagado, const ConfiguracionCobro &config, int idModoPago)
{
    return {PorcentajeIgtf(config, idModoPago), pagado.base};
}
} // namespace

double PorcentajeIgtf(const ConfiguracionCobro &config, int idModoPago)
{
    return config.igtf == 1 && codigos::esModoDivisa(idModoPago) ? config.porIgtf : 0.0;
}

Saldo CalcularSaldo(const VentaEnCobro &venta, double montoDebido, double tasa, const ConfiguracionCobro &config,
                    const QString &con)
{
    Saldo s;
    s.pagado = ConsultarEn(con,
                           QStringLiteral("SELECT SUM(monto) AS total FROM temp_pagos WHERE id_usuario = ? AND nu_factura = ? "
                                          "AND sesion = ? AND id_sala = ?"),
                           {venta.idUsuario, venta.numero, venta.sesion, venta.sala})
                   .numero(QStringLiteral("total"));
    s.restante = centavos(montoDebido - s.pagado);
    s.restanteMostrado = s.restante;
    s.restanteDivisa = MontoEnDivisas(s.restante, tasa);
    if (config.igtf != 1)
        return s;
    s.mostrarIgtf = true;
    const IgtfPagado pagado = igtfPagado(venta, con);
    // the dollars still due are what pays the rest with its IGTF
    if (s.restante > 0)
        s.restanteDivisa =
            MontoEnDivisas(s.restante + IgtfDeParte({config.porIgtf, pagado.base}, dinero::Local(s.restante)).valor(), tasa);
    if (!pagado.hay)
        return s;
    s.igtf = centavos(pagado.igtf);
    s.totalConIgtf = centavos(montoDebido + pagado.igtf);
    return s;
}

QString VistaPreviaMonto(const QString &modo, const QString &texto, const QString &con)
{
    const std::optional<double> v = LeerNumeroEstricto(texto);
    if (!v)
        return texto;
    const Recordset m =
        ConsultarEn(con, QStringLiteral("SELECT divisa FROM modospagos WHERE modo = ? ORDER BY id_modopago LIMIT 1"), {modo});
    const bool divisa = !m.eof() && m.entero(QStringLiteral("divisa")) == codigos::divisa::Extranjera;
    return divisa ? totales::FormatoDivisa(*v) : totales::FormatoMoneda(*v);
}

ResultadoPago RegistrarPago(const VentaEnCobro &venta, const Pago &pago, double montoDebido, double tasaVentana,
                            const QString &con)
{
    ResultadoPago r;
    const ConfiguracionCobro config = ConfiguracionCobroDeVenta();

    Recordset modo = ConsultarEn(con,
                                 QStringLiteral("SELECT id_modopago, divisa FROM modospagos WHERE modo = ? "
                                                "ORDER BY id_modopago LIMIT 1"),
                                 {pago.modo});
    if (modo.eof()) {
        dialogos::mensaje(QStringLiteral("Debe seleccionar un modo de pago"), QStringLiteral("Falta Datos"),
                          dialogos::Icono::Error);
        r.resultado = Resultado::SinModo;
        return r;
    }
    r.idModoPago = int(modo.entero(QStringLiteral("id_modopago")));
    r.divisa = int(modo.entero(QStringLiteral("divisa")));

    double monto = 0;
    if (pago.denominacion) {
        bool ok = false;
        monto = pago.monto.trimmed().toInt(&ok);
        if (!ok || monto < 0)
            return r;
    } else {
        const auto leido = LeerMontoTecleado(pago.monto);
        if (!leido)
            return r;
        monto = *leido;
    }

    // a foreign-currency payment is taken at the sale's rate, the one its screen converts the amount due
    // with: a rate stored meanwhile (this till's rate box, another till) applies from the next sale on
    r.tasa = tasaVentana > 0 ? tasaVentana : config.tasa;

    const double pagado = ConsultarEn(con,
                                      QStringLiteral("SELECT SUM(monto) AS total FROM temp_pagos WHERE id_usuario = ? "
                                                     "AND nu_factura = ? AND sesion = ? AND id_sala = ?"),
                                      {venta.idUsuario, venta.numero, venta.sesion, venta.sala})
                              .numero(QStringLiteral("total"));
    const Cobro c = CalcularCobro(montoDebido, pagado, monto, r.divisa == codigos::divisa::Extranjera, r.tasa,
                                  igtfDeVenta(igtfPagado(venta, con), config, r.idModoPago));
    r.cubre = c.cubre;
    r.montoGuardado = c.montoGuardado;
    r.vuelto = c.vuelto;
    r.efectivoFinal = c.efectivoFinal;
    if (c.vueltoDivisa) {
        r.mostrarVueltoDivisa = VueltoDivisa::Mostrar;
        r.vueltoDivisa = *c.vueltoDivisa;
    } else if (!c.cubre) {
        r.mostrarVueltoDivisa = VueltoDivisa::Ocultar;
    }

    int banco = 0;
    if (!pago.banco.isEmpty()) {
        Recordset b = ConsultarEn(con, QStringLiteral("SELECT id_banco FROM bancos WHERE banco = ? ORDER BY id_banco LIMIT 1"),
                                  {pago.banco});
        if (b.eof()) {
            r.resultado = Resultado::BancoDesconocido;
            return r;
        }
        banco = int(b.entero(QStringLiteral("id_banco")));
    }

    // the row carries its own key: a payment lost on the way to the server is looked up, never taken twice
    const QString clave = conexiones::nuevaClave();
    conexiones::escribirConClave(
        con,
        {QStringLiteral("INSERT INTO temp_pagos (nu_factura, monto, cedula, id_usuario, id_modopago, nu_referencia, "
                        "id_banco, correo, envia, sesion, montodivisa, clave_escritura, id_sala, igtf, igtf_divisa) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {venta.numero, r.montoGuardado, clientes::CedulaDocumento(pago.letraCedula, pago.numeroCedula), venta.idUsuario,
          r.idModoPago, pago.referencia.isEmpty() ? QStringLiteral("0") : pago.referencia, banco, pago.correo, pago.envia,
          venta.sesion, c.montoDivisaGuardado, clave, venta.sala, c.igtf, c.igtfDivisa},
         QStringLiteral("SELECT id_pago FROM temp_pagos WHERE clave_escritura = ?"),
         {clave}});

    r.resultado = Resultado::Registrado;
    r.saldo = CalcularSaldo(venta, montoDebido, r.tasa, config, con);
    if (r.cubre) {
        r.botones.facturar = true;
        if (!venta.neCargada)
            r.botones.notaEntrega = true;
    }
    return r;
}

Recordset PagosDeVenta(const VentaEnCobro &venta, const QString &con)
{
    return ConsultarEn(con,
                       QStringLiteral("SELECT t.id_pago, t.monto, m.modo FROM temp_pagos t, modospagos m "
                                      "WHERE t.id_modopago = m.id_modopago AND t.id_usuario = ? AND t.nu_factura = ? "
                                      "AND t.sesion = ? AND t.id_sala = ? ORDER BY t.id_pago"),
                       {venta.idUsuario, venta.numero, venta.sesion, venta.sala});
}

namespace {
// The payments of the window session, or of its shown number only.
QVector<PagoVenta> leerPagos(const VentaEnCobro &venta, bool delNumero, const QString &con)
{
    QVariantList valores{venta.idUsuario, venta.sesion};
    if (delNumero)
        valores << venta.numero << venta.sala;
    QVector<PagoVenta> pagos;
    for (Recordset p = ConsultarEn(
             con,
             // the bank of the mode, as cobros::GuardarPagos takes it: the lowest id linked to it
             QStringLiteral("SELECT t.monto, t.id_modopago, m.divisa, t.nu_referencia, t.id_banco, t.correo, "
                            "t.envia, t.montodivisa, m.modo, COALESCE((SELECT MIN(b.id_banco) FROM bancos b "
                            "WHERE b.id_modopago = t.id_modopago), 0) AS banco_modo, t.anticipo, t.igtf, t.igtf_divisa "
                            "FROM temp_pagos t JOIN modospagos m ON t.id_modopago = m.id_modopago "
                            "WHERE t.id_usuario = ? AND t.sesion = ?%1 ORDER BY t.id_pago")
                 .arg(delNumero ? QStringLiteral(" AND t.nu_factura = ? AND t.id_sala = ?") : QString()),
             valores);
         !p.eof(); p.MoveNext())
        pagos.append({int(p.entero(QStringLiteral("id_modopago"))), int(p.entero(QStringLiteral("divisa"))),
                      p.numero(QStringLiteral("monto")), p.texto(QStringLiteral("nu_referencia")),
                      int(p.entero(QStringLiteral("id_banco"))), p.texto(QStringLiteral("correo")),
                      p.texto(QStringLiteral("envia")), p.numero(QStringLiteral("montodivisa")),
                      int(p.entero(QStringLiteral("banco_modo"))), p.texto(QStringLiteral("modo")),
                      p.entero(QStringLiteral("anticipo")) == 1, p.numero(QStringLiteral("igtf")),
                      p.numero(QStringLiteral("igtf_divisa"))});
    return pagos;
}
} // namespace

QVector<PagoVenta> PagosDeSesion(const VentaEnCobro &venta, const QString &con) { return leerPagos(venta, false, con); }

QVector<PagoVenta> PagosDelNumero(const VentaEnCobro &venta, const QString &con) { return leerPagos(venta, true, con); }

qint64 BorrarPagosDelNumero(const VentaEnCobro &venta, const QString &con)
{
    EjecutarEn(con,
               QStringLiteral("DELETE FROM temp_pagos WHERE id_usuario = ? AND sesion = ? AND nu_factura = ? AND id_sala = ?"),
               {venta.idUsuario, venta.sesion, venta.numero, venta.sala});
    return conexiones::filasAfectadas(con);
}

qint64 BorrarPagos(const VentaEnCobro &venta, const QString &con)
{
    // what a recalled note brought along was not taken here: it goes only with the sale; a table's
    // checkout drops that table's payments, never another's of the same session
    QVariantList valores{venta.idUsuario, venta.sesion};
    if (venta.igtfDelNumero)
        valores << venta.numero << venta.sala;
    EjecutarEn(con,
               QStringLiteral("DELETE FROM temp_pagos WHERE id_usuario = ? AND sesion = ? AND anticipo = 0%1")
                   .arg(venta.igtfDelNumero ? QStringLiteral(" AND nu_factura = ? AND id_sala = ?") : QString()),
               valores);
    return conexiones::filasAfectadas(con);
}
} // namespace pagos
