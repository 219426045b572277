#include "documentos/factura_por_cobrar.h"
#include "documentos/venta_abierta.h"
#include "core/numeros.h"

#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "documentos/clave_documento.h"
#include "documentos/clientes.h"
#include "documentos/contadores.h"
#include "documentos/existencias.h"
#include "documentos/filas_ventas.h"
#include "documentos/totales.h"
#include "documentos/transacciones.h"

#include <QVector>

namespace factura_por_cobrar {
namespace {

using dinero::Moneda;
using dinero::Monto;

struct Linea {
    QString codigo;
    int tipo = 0;
    double cantidad = 0;
    filas_ventas::Importes importes; // the unit price in both currencies
    bool gravado = false;
};

QString cedulaDe(const Datos &d)
{
    if (!d.letra.isEmpty())
        return clientes::CedulaDocumento(d.letra, d.numeroCedula);
    // the box holds the whole document: letter, dash and number
    QString c = d.numeroCedula;
    c.remove(u' ');
    return c.toUpper();
}

// One attempt into `g`, which stands as written when the link drops at the COMMIT.
void guardar(const Datos &d, const clave_documento::Clave &clave, Guardado &g, const QString &con)
{
    g = Guardado{};
    if (d.documentoRecuperado) {
        g.resultado = Resultado::DocumentoRecuperado;
        return;
    }
    g.cedula = cedulaDe(d);
    const clientes::BloqueoCliente bloqueo(g.cedula, con);
    Transaccion t(con);
    const DatosConfiguracion config = LeerConfiguracion(con);
    if (config.tasa <= 0) {
        g.resultado = Resultado::TasaInvalida;
        return;
    }
    // money the checkout took for this sale is the customer's: the debt stored whole beside it would
    // charge it twice, and the work rows going with the document would lose it without a word
    g.pagado = ConsultarEn(
                   con, QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS n FROM temp_pagos WHERE id_usuario = ? AND sesion = ?"),
                   {d.lineas.usuario, d.lineas.sesion})
                   .numero(QStringLiteral("n"));
    if (Centimos(g.pagado) > 0) {
        g.resultado = Resultado::ConPagos;
        return;
    }

    const QString union_ = d.lineas.porIdProducto ? QStringLiteral("p.id_producto = t.id_producto")
                                                  : QStringLiteral("p.cod_producto = t.id_producto");
    QVector<Linea> lineas;
    // the sale as its window showed it, in local money: what each line is worth of it
    Monto gravadaLocal, exentaLocal;
    QVector<double> valores;
    QStringList compuestos;
    for (Recordset r = ConsultarEn(con,
                                   QStringLiteral("SELECT t.precio, t.cantidad, p.cod_producto, p.exento, p.id_tipoproducto "
                                                  "FROM temp_venta t JOIN productos p ON %1 "
                                                  "WHERE t.id_usuario = ? AND t.sesion = ? ORDER BY t.id_tempventa")
                                       .arg(union_),
                                   {d.lineas.usuario, d.lineas.sesion});
         !r.eof(); r.MoveNext()) {
        // the price as the sale showed it, in cents, and its worth in foreign currency at today's rate:
        // converted once, here, and never again from a rate
        Linea l{r.texto(QStringLiteral("cod_producto")), int(r.entero(QStringLiteral("id_tipoproducto"))),
                r.numero(QStringLiteral("cantidad")),
                filas_ventas::DeLinea(dinero::Local(r.numero(QStringLiteral("precio"))), config.tasa),
                dinero::Gravado(r.texto(QStringLiteral("exento")))};
        const Monto local = l.importes.precio.Por(l.cantidad);
        (l.gravado ? gravadaLocal : exentaLocal) += local;
        valores.append(local.valor() * dinero::FactorIva(l.gravado, config.porIva));
        if (l.tipo == codigos::tipoProducto::Compuesto && !compuestos.contains(l.codigo))
            compuestos << l.codigo;
        lineas.append(l);
    }
    if (lineas.isEmpty())
        return;
    g.lineas = int(lineas.size());
    // The dollars owed are the sale's total as its window showed it, converted once: a sum of unit prices
    // each rounded to dollar cents would owe cents the screen never showed.
    const totales::Totales tot = totales::Calcular(gravadaLocal, exentaLocal, config.porIva, config.tasa);
    const totales::TotalesDivisa divisa = totales::EnDivisa(tot, config.tasa);
    g.subtotal = divisa.subtotal;
    g.iva = divisa.iva;
    g.total = divisa.total;

    QVariant claveLineas = clave.texto;
    if (d.anexar >= 1) {
        // added to what the head holds when this commits, whoever added before; a number no head
        // carries is refused, since the counter would give it to another customer's invoice later
        g.numero = d.anexar;
        const Recordset cabeza =
            EjecutarEn(con,
                       QStringLiteral("SELECT id_factura_fpc, subtotal, iva, total, totaldivisa, "
                                      "IF(filas_con_clave = 1, clave, NULL) AS clave_cabeza "
                                      "FROM facturas_fpc WHERE nu_fpc = ? ORDER BY id_factura_fpc FOR UPDATE"),
                       {g.numero});
        if (cabeza.eof()) {
            g.resultado = Resultado::NoExisteAnexo;
            return;
        }
        for (int i = 0; i < cabeza.RecordCount(); ++i) {
            // the sums are made here, in cents: the server's sum of two doubles would store binary noise
            const auto mas = [&](const char *columna, const Monto &monto) {
                return (dinero::Divisa(cabeza.valorEn(i, QLatin1String(columna)).toDouble()) + monto).valor();
            };
            EjecutarEn(con,
                       QStringLiteral("UPDATE facturas_fpc SET subtotal = ?, iva = ?, total = ?, totaldivisa = ? "
                                      "WHERE id_factura_fpc = ?"),
                       {mas("subtotal", g.subtotal), mas("iva", g.iva), mas("total", g.total), mas("totaldivisa", g.total),
                        cabeza.valorEn(i, QStringLiteral("id_factura_fpc"))});
        }
        // the stored head has its own key: this sale's is a row of its own. Its lines are the invoice's,
        // with the head's key (none for a head stored before its lines carried it, whose lines are found
        // together the old way)
        clave_documento::Anotar(clave, g.numero, d.fecha, con);
        claveLineas = cabeza.valor(QStringLiteral("clave_cabeza"));
    } else {
        g.numero = contadores::Tomar(contadores::Serie::FacturaPorCobrar, con);
        EjecutarEn(con,
                   QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, "
                                  "nu_fpc, clave) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {d.fecha, g.cedula, g.subtotal.valor(), g.iva.valor(), g.total.valor(), d.idUsuario, g.total.valor(), g.numero,
                    clave.texto});
    }

    clientes::GuardarClienteSiNuevo(bloqueo, {g.cedula, d.nombre, d.direccion, d.telefonos, QString()}, d.fecha);

    // the goods leave by product type, as with every document, so that giving them back by the record
    // returns what was taken
    const QHash<QString, QVector<existencias::Componente>> componentes =
        compuestos.isEmpty() ? QHash<QString, QVector<existencias::Componente>>{} : existencias::ComponentesDe(compuestos, con);
    QVector<existencias::Movimiento> movimientos;
    QVariantList filas;
    // each line's share of the document, in local money as the sale showed it and in the dollars owed
    const QVector<filas_ventas::Parte> partes = filas_ventas::Repartir(valores, tot.total, g.total);
    qsizetype i = 0;
    const int tipoVenta = d.tipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar ? codigos::tipoVenta::Factura
                                                                                            : codigos::tipoVenta::Pedido;
    for (const Linea &l : std::as_const(lineas)) {
        movimientos += existencias::MovimientosDe(l.tipo, l.codigo, l.cantidad, 0, componentes.value(l.codigo));
        // its lines as every other document's, with the rate they were sold at
        filas << g.cedula << l.codigo << l.cantidad << d.idUsuario << g.numero << l.importes.precio.valor() << d.fecha
              << l.importes.montodivisa.valor() << 0 << tipoVenta << codigos::documento::FacturaPorCobrar << 1 << d.turno
              << config.porIva << partes.at(i).total.valor() << partes.at(i).totalDivisa.valor() << claveLineas;
        ++i;
    }
    conexiones::insertarFilas(con,
                              QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, "
                                             "precio, fecha, montodivisa, nu_pedido, tipo, id_tpv, desci, turno, por_iva, "
                                             "total, totaldivisa, clave)"),
                              17, filas);
    existencias::Mover(movimientos, existencias::Sentido::Salida, con);
    if (d.ademas)
        d.ademas(con, g.numero, g.cedula);

    // the sale goes with the document: a second press finds nothing to store
    VaciarVentaAbierta(d.lineas.usuario, d.lineas.sesion, con);
    g.resultado = Resultado::Guardada;
    t.confirmar();
}
} // namespace

int NumeroAnexo(const QString &texto)
{
    const QString t = texto.trimmed();
    int i = 0;
    while (i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9' && i < 9)
        ++i;
    return i == 0 ? 0 : t.left(i).toInt();
}

Guardado Guardar(const Datos &d, const QString &con)
{
    const clave_documento::Clave clave{d.anexar >= 1 ? clave_documento::Cabecera::AnexoPorCobrar
                                                     : clave_documento::Cabecera::FacturaPorCobrar,
                                       d.clave.isEmpty() ? conexiones::nuevaClave() : d.clave};
    return transacciones::ConReintentos([&] {
        Guardado g;
        clave_documento::Guardar(clave, con, g, [&] { guardar(d, clave, g, con); });
        return g;
    });
}

std::optional<CierreDocumento::Propio> Completar(const Datos &d, const std::function<void(const Guardado &)> &guardada)
{
    Guardado g;
    try {
        g = Guardar(d);
    } catch (const clave_documento::Incierto<Guardado> &e) {
        return CierreDocumento::Propio{[guardada, doc = e.documento()] { guardada(doc); }, true, e.clave()};
    }
    const auto rehusar = [](const QString &texto) {
        dialogos::mensaje(texto, kTituloPorCobrar, dialogos::Icono::Error);
        return std::nullopt;
    };
    switch (g.resultado) {
    case Resultado::SinLineas: return rehusar(QStringLiteral("No hay productos en la venta"));
    case Resultado::TasaInvalida: return rehusar(dinero::kTasaInvalida);
    case Resultado::NoExisteAnexo: return rehusar(QStringLiteral("No existe la factura por cobrar"));
    case Resultado::DocumentoRecuperado: return rehusar(kDocumentoRecuperado);
    case Resultado::ConPagos:
        return rehusar(QString::fromUtf8("El cobro de esta venta ya tomó %1. Para guardarla por cobrar, borre antes esos pagos "
                                         "(\"Borrar los Pagos\") y devuelva el dinero, o cóbrela con FACTURAR.")
                           .arg(FormatoMonto(g.pagado)));
    case Resultado::Guardada: break;
    }
    return CierreDocumento::Propio{[guardada, g] { guardada(g); }, false, {}};
}
} // namespace factura_por_cobrar
