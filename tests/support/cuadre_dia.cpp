#include "support/cuadre_dia.h"

#include "core/caja/cierre_caja.h"
#include "core/caja/turnos.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "core/fiscal/reportes_fiscales.h"
#include "core/sesion.h"
#include "documentos/completar.h"
#include "documentos/factura_por_cobrar.h"
#include "documentos/impresion_documento.h"
#include "documentos/nota_entrega.h"
#include "documentos/pagos.h"
#include "documentos/totales.h"
#include "documentos/venta_abierta.h"
#include "money/abonos.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/rollo_fiscal.h"
#include "platform/fiscal/simulador.h"
#include "reports/reporte_caja.h"
#include "reports/resumen_caja.h"
#include "reports/resumen_ventas.h"
#include "sales/lineas_venta.h"
#include "sales/recuperar_documentos.h"
#include "support/bd_pruebas.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QVector>

namespace cuadre {
namespace {

using dinero::Moneda;
using dinero::Monto;

const QDate kDia(2024, 6, 3);
const QString kCajero = QStringLiteral("14");
constexpr int kTurno = 1;
constexpr int kSesion = 1;
const QString kPuerto = QStringLiteral("COM1:");
// modospagos as the schema seeds it
const QString kEfectivo = QStringLiteral("Efectivo"); // local cash
const QString kDebito = QStringLiteral("Débito"); // local, by card: never in the drawer
const QString kDivisa = QStringLiteral("Divisa"); // foreign cash
constexpr int kIdDivisa = 5;
constexpr int kIdEfectivo = 2;
constexpr int kProductos = 12;
// Products 0 to kSolos - 1 are only ever sold alone on their document, so that a summary's line of
// such a product can be told from its documents.
constexpr int kSolos = 4;
const lineas_venta::Venta kVenta{kCajero, kSesion};

struct Producto {
    QString codigo;
    Monto precio; // net of IVA, local
    bool gravado = true;
};

// An open document owed in foreign currency: a credit invoice or a delivery note not paid in full.
struct Deuda {
    abonos::Clase clase = abonos::Clase::Factura;
    int numero = 0;
    QString cedula;
    Monto deuda{Moneda::Divisa};
    Monto pagado{Moneda::Divisa}; // what the cashier counted against it, at the rate of each payment
    Monto baseIgtf{Moneda::Local}; // the local worth of its payments that paid the IGTF
};

// What the cashier saw and did, apart from what the program stored.
struct Caja {
    // the drawer: money handed over at the checkout less the change given in it, less the credit notes
    // paid back; per payment mode, in its own currency
    QHash<QString, Monto> porModo;
    Monto devuelto{Moneda::Local}; // what the credit notes gave back
    // the instalments taken, in the currency they were counted in
    Monto abonadoLocal{Moneda::Local};
    Monto abonadoDivisa{Moneda::Divisa};
    Monto igtfAbonadoDivisa{Moneda::Divisa}; // the IGTF the dollar instalments paid besides, in dollars
    Monto vendido{Moneda::Local}; // the screen's totals of the documents sold, less those given back
    Monto vendidoDivisa{Moneda::Divisa}; // the same, as the screen showed them in foreign currency
    Monto igtf{Moneda::Local}; // the IGTF the checkout showed on each invoice
    Monto igtfCobrado{Moneda::Local}; // the IGTF every payment paid, whatever document it went to
    QHash<QString, Monto> porProducto; // the screen's totals of the documents of one product alone
    Monto fiscalFacturas{Moneda::Local}; // the totals of the documents printed on the fiscal printer
    Monto fiscalNotas{Moneda::Local};
    Monto fiscalIva{Moneda::Local}, fiscalIvaNotas{Moneda::Local}; // their IVA as the shop stored it
    Monto fiscalDivisas{Moneda::Local}; // the foreign payments printed, at their local worth
};

class Generador
{
public:
    explicit Generador(quint32 semilla) : m_azar(semilla) {}
    int entre(int desde, int hasta) { return int(m_azar.bounded(desde, hasta + 1)); }
    qint64 entre64(qint64 desde, qint64 hasta) { return desde + qint64(m_azar.bounded(quint64(hasta - desde + 1))); }
    bool probabilidad(int porCiento) { return entre(1, 100) <= porCiento; }

private:
    QRandomGenerator m_azar;
};

Monto cero(Moneda m) { return Monto(m); }

void sumarModo(Caja &caja, const QString &modo, const Monto &m)
{
    auto i = caja.porModo.find(modo);
    if (i == caja.porModo.end())
        caja.porModo.insert(modo, m);
    else
        *i += m;
}

void preparar(Generador &g, double porIva, double tasa, bool igtf, QVector<Producto> &productos)
{
    soporte::vaciar({"productos", "productos_compuestos", "ventas", "ventas_productos", "facturas", "facturas_fpc", "pedidos",
                     "pagos", "pagos_abonos", "depositos", "libro_ventas", "clientes", "temp_venta", "temp_pagos", "aperturas",
                     "claves_documentos", "nu_facturaporcobrar", "notasentrega"});
    Ejecutar("UPDATE nu_factura SET numero = 0");
    Ejecutar("UPDATE configuracion SET por_iva = ?, valor_divisa = ?, igtf = ?, por_igtf = 3, dato1 = '0', agregarnota = 0, "
             "variasimpresoras = 0, cobrarfacturas = 1, cobrarne = 0, id_maquinafiscal = 'Z1B0000001'",
             {porIva, tasa, igtf ? 1 : 0});
    CaducarConfiguracionDeVenta();
    Ejecutar("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, id_usuario) "
             "VALUES (?, '08:00:00', ?, '00:00:00', ?, 0, ?)",
             {kDia, kDia, kTurno, kCajero});
    QStringList filas;
    QVariantList valores;
    for (int i = 0; i < kProductos; ++i) {
        // from a few cents to a few thousand, with any cents
        const qint64 centavos = g.probabilidad(20) ? g.entre(1, 999) : g.entre(100, 500000);
        Producto p{QStringLiteral("C%1").arg(i), Monto::Centavos(centavos), !g.probabilidad(25)};
        productos.append(p);
        filas << QStringLiteral("(?, ?, ?, ?, ?, 1000000, 0, 1, 0, '', '')");
        valores << p.codigo << QStringLiteral("PRODUCTO %1").arg(i) << QStringLiteral("PRODUCTO %1").arg(i)
                << (p.gravado ? QStringLiteral("NO") : QStringLiteral("SI")) << p.precio.valor();
    }
    Ejecutar(QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, cantidad, "
                            "und_ind, id_tipoproducto, cod_tipounidad, garantia, foto) VALUES ")
                 + filas.join(u','),
             valores);
}

LineaVenta lineaDe(const Producto &p, double cantidad, qint64 id)
{
    LineaVenta l;
    l.id = id;
    l.codigo = p.codigo;
    l.descripcion = p.codigo;
    l.producto = p.codigo;
    l.exento = p.gravado ? QStringLiteral("NO") : QStringLiteral("SI");
    l.tipo = codigos::tipoProducto::Producto;
    l.cantidad = cantidad;
    l.precio = p.precio.valor();
    return l;
}

completar::DatosCompletar datosDocumento(bool notaCredito, int modoImpresion)
{
    completar::DatosCompletar d;
    d.idUsuario = kCajero;
    d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Facturar;
    d.puedeCobrar = 1;
    d.modoImpresion = modoImpresion; // a form or the fiscal printer: the invoice has its sales-book row
    d.turno = kTurno;
    d.fecha = kDia;
    d.fechaNotaCredito = kDia;
    d.notaCredito = notaCredito;
    d.letraCedula = QStringLiteral("V");
    d.numeroCedula = QStringLiteral("100");
    d.nombre = QStringLiteral("CLIENTE");
    return d;
}

QString tecleado(const Monto &m) { return QString::number(double(m.centavos()) / 100.0, 'f', 2); }

Monto monto(const QString &sql, const QVariantList &valores = {}, Moneda moneda = Moneda::Local)
{
    return Monto::Desde(Consultar(sql, valores).numero(QStringLiteral("v")), moneda);
}

void comparar(Dia &dia, const QString &que, const Monto &programa, const Monto &esperado)
{
    if (programa.moneda() != esperado.moneda() || programa.centavos() != esperado.centavos())
        dia.diferencias << QStringLiteral("%1: el programa dice %2, la caja %3").arg(que, programa.Texto(), esperado.Texto());
}

// The open sale of the till: its lines written as the shop window writes them, read back as its grid
// and totals show them.
class Venta
{
public:
    Venta(double porIva, double tasa, double porIgtf) : m_porIva(porIva), m_tasa(tasa), m_porIgtf(porIgtf) {}

    void escribir(const QVector<LineaVenta> &lineas)
    {
        for (const LineaVenta &l : lineas)
            lineas_venta::Escribir(kVenta, 0, l.codigo, l.cantidad, l.precio, l.cantidad * l.precio, 0);
    }
    // what the screen shows of the sale as it is stored now
    VentaAbierta pantalla() const
    {
        VentaAbierta v;
        v.fijarPorcentajeIva(m_porIva);
        v.fijarTasa(m_tasa);
        v.fijarLineas(lineas_venta::Leer(kVenta));
        return v;
    }
    pagos::VentaEnCobro cobro() const { return {kCajero, kSesion, 0, m_notaCargada}; }
    void fijarNotaCargada(bool n) { m_notaCargada = n; }
    AlmacenVenta::Cuenta tomar() const
    {
        bool nota = m_notaCargada;
        return lineas_venta::AlmacenTienda([] { return kVenta; }, [nota] { return nota; })
            .tomar(0, QString::fromLatin1(conexiones::cnLocal));
    }
    // what has been paid so far, as the checkout keeps it
    Monto pagado() const
    {
        return monto("SELECT SUM(monto) AS v FROM temp_pagos WHERE id_usuario = ? AND sesion = ?", {kCajero, kSesion});
    }

    // One payment typed at the checkout in its mode's currency. The drawer keeps what was handed over less
    // the change the screen said to give back, in the currency it said.
    void pagar(Dia &dia, Caja &caja, const QString &modo, const Monto &entregado, const Monto &debido)
    {
        const Monto igtfAntes = igtf(debido);
        const pagos::ResultadoPago r =
            pagos::RegistrarPago(cobro(), {modo, tecleado(entregado), false, {}, {}, {}, {}, {}, {}}, debido.valor(), m_tasa);
        if (r.resultado != pagos::Resultado::Registrado) {
            dia.diferencias << QStringLiteral("el pago de %1 en %2 no se registró").arg(entregado.Texto(), modo);
            return;
        }
        Monto vuelto(entregado.moneda());
        if (r.cubre)
            vuelto = entregado.moneda() == Moneda::Divisa
                ? (r.mostrarVueltoDivisa == pagos::VueltoDivisa::Mostrar ? dinero::Divisa(r.vueltoDivisa) : vuelto)
                : dinero::Local(r.vuelto);
        sumarModo(caja, modo, entregado - vuelto);
        caja.igtfCobrado += igtf(debido) - igtfAntes;
    }

    // The cashier takes what is still due: local cash rounded up, or part in local money and the rest in
    // whole dollars, or dollars, or part in dollars and the rest in local cash, or a card for the exact
    // amount, each with its change.
    void cobrarResto(Generador &g, Dia &dia, Caja &caja, const Monto &debido)
    {
        Monto falta = debido - pagado();
        if (falta <= Monto())
            return;
        const int forma = g.entre(0, 4);
        if (forma == 4) {
            pagar(dia, caja, kDebito, falta, debido);
            return;
        }
        if (forma == 0) {
            const Monto entregado = Monto::Centavos((falta.centavos() + 999) / 1000 * 1000 + 1000 * g.entre(0, 2));
            pagar(dia, caja, kEfectivo, entregado, debido);
            return;
        }
        if (forma == 3) {
            // some whole dollars that do not cover it, and the rest in local cash
            const qint64 cubren = falta.ConvertirO0(m_tasa).centavos() / 100;
            if (cubren >= 1) {
                ++dia.pagosMixtos;
                pagar(dia, caja, kDivisa, Monto::Centavos(100 * g.entre64(1, cubren), Moneda::Divisa), debido);
                falta = debido - pagado();
                if (falta > Monto())
                    pagar(dia, caja, kEfectivo, Monto::Centavos((falta.centavos() + 99) / 100 * 100 + 100 * g.entre(0, 3)),
                          debido);
                return;
            }
        }
        if (forma == 1) {
            const Monto parte = Monto::Centavos(g.entre64(0, falta.centavos()));
            if (!parte.esCero()) {
                ++dia.pagosMixtos;
                pagar(dia, caja, kEfectivo, parte, debido);
                falta = debido - pagado();
            }
        }
        if (falta <= Monto())
            return;
        // whole dollars that cover what is due with its IGTF, and sometimes a few more
        const Monto conIgtf = falta + (m_porIgtf > 0 ? falta.Iva(m_porIgtf) + Monto::Centavos(1) : Monto());
        qint64 dolares = (conIgtf.ConvertirO0(m_tasa).centavos() + 99) / 100 + g.entre(0, 3);
        while (Monto::Centavos(100 * dolares, Moneda::Divisa).ConvertirO0(m_tasa) < conIgtf)
            ++dolares;
        pagar(dia, caja, kDivisa, Monto::Centavos(100 * dolares, Moneda::Divisa), debido);
    }

    // Part of it, for a document that may stay owed: nothing, some local money or some dollars.
    void cobrarParte(Generador &g, Dia &dia, Caja &caja, const Monto &debido)
    {
        const int forma = g.entre(0, 3);
        if (forma == 0)
            return;
        if (forma == 3) {
            cobrarResto(g, dia, caja, debido);
            return;
        }
        const Monto falta = debido - pagado();
        if (forma == 1) {
            const Monto parte = Monto::Centavos(g.entre64(1, std::max<qint64>(1, falta.centavos() - 1)));
            pagar(dia, caja, kEfectivo, parte, debido);
        } else {
            const qint64 cubren = (falta.ConvertirO0(m_tasa).centavos() - 1) / 100;
            if (cubren >= 1)
                pagar(dia, caja, kDivisa, Monto::Centavos(100 * g.entre64(1, cubren), Moneda::Divisa), debido);
        }
    }

    // The IGTF the checkout shows on the sale's foreign payments, read from its caption.
    Monto igtf(const Monto &debido) const
    {
        const pagos::Saldo s = pagos::CalcularSaldo(cobro(), debido.valor(), m_tasa, pagos::ConfiguracionCobroDeVenta());
        return dinero::Local(totales::LeerMoneda(totales::FormatoMoneda(s.igtf.value_or(0.0))));
    }

private:
    double m_porIva = 0;
    double m_tasa = 0;
    double m_porIgtf = 0; // 0: not charged
    bool m_notaCargada = false;
};

// What the fiscal printer added up for the document just sent to it.
struct Impreso {
    bool ok = false;
    Monto total{Moneda::Local};
    Monto iva{Moneda::Local};
    Monto igtf{Moneda::Local};
};
Impreso imprimir(const completar::DocumentoCompletado &doc)
{
    const fiscal::EstadoFiscal antes = fiscal::simulador::estado(kPuerto);
    Impreso i;
    i.ok = ImprimirDocumento(doc);
    const fiscal::EstadoFiscal despues = fiscal::simulador::estado(kPuerto);
    const bool nota = doc.tipo == completar::DocumentoCompletado::NotaCredito;
    const fiscal::TotalesDocumentos &a = nota ? antes.diarios.notasCredito : antes.diarios.facturas;
    const fiscal::TotalesDocumentos &d = nota ? despues.diarios.notasCredito : despues.diarios.facturas;
    i.total = Monto::Centavos(d.total() - a.total());
    i.iva = Monto::Centavos(d.iva - a.iva);
    i.igtf = Monto::Centavos(d.igtf - a.igtf);
    return i;
}

// The amounts the paper roll prints against a caption ("TOTAL", "IGTF 3,00%"), one per line that
// carries it, from line `desde` on.
QVector<Monto> enRollo(const QStringList &rollo, const QString &rotulo, qsizetype desde = 0)
{
    static const QRegularExpression linea(QStringLiteral("^(\\S.*\\S)\\s+(-?[0-9.]+,[0-9]{2})$"));
    QVector<Monto> montos;
    for (qsizetype i = desde; i < rollo.size(); ++i) {
        const QRegularExpressionMatch m = linea.match(rollo.at(i));
        if (m.hasMatch() && m.captured(1) == rotulo)
            montos << Monto::Centavos(m.captured(2).remove(u'.').remove(u',').toLongLong());
    }
    return montos;
}
Monto sumar(const QVector<Monto> &montos)
{
    Monto s;
    for (const Monto &m : montos)
        s += m;
    return s;
}
} // namespace

Dia Correr(quint32 semilla, int ventas, const Opciones &opciones)
{
    Generador g(semilla);
    Dia dia;
    // a rate of two or four decimals, and an IVA with or without decimals; the fiscal printer is set up
    // at 16 % and 3 % of IGTF
    const double tasa = g.probabilidad(50) ? g.entre(3000, 4599) / 100.0 : g.entre(300000, 459999) / 10000.0;
    dia.fiscal = g.probabilidad(50);
    dia.igtf = g.probabilidad(50);
    dia.fiscal = opciones.fiscal.value_or(dia.fiscal);
    dia.igtf = opciones.igtf.value_or(dia.igtf);
    const double porIva = dia.fiscal || g.probabilidad(80) ? 16.0 : 12.5;
    const int modoImpresion = dia.fiscal ? codigos::modoImpresion::Fiscal : codigos::modoImpresion::FormaLibre;
    QVector<Producto> productos;
    preparar(g, porIva, tasa, dia.igtf, productos);
    soporte::crearBaseRemota();
    if (dia.fiscal) {
        sesion().PuertoFiscal = kPuerto;
        CloseFpctrl();
        fiscal::simulador::reiniciar(kPuerto);
    }
    Caja caja;
    QVector<int> facturas; // stored invoices that a credit note may give back
    QHash<int, QVector<LineaVenta>> lineasDe;
    QVector<Deuda> deudas; // credit invoices and notes still owed
    QVector<Deuda> cerradas;
    Monto abonosDeNotas(Moneda::Divisa); // what the notes issued short wrote as their own first instalment
    qint64 id = 0;

    const auto contar = [&](const Monto &total, const Monto &totalDivisa, const QVector<LineaVenta> &lineas) {
        caja.vendido += total;
        caja.vendidoDivisa += totalDivisa;
        if (lineas.size() == 1 && lineas.first().codigo.mid(1).toInt() < kSolos)
            caja.porProducto[lineas.first().codigo] += total;
    };
    // what the fiscal printer made of an invoice or a credit note, against the screen
    const auto imprimirFiscal = [&](const completar::DocumentoCompletado &doc, const Monto &total, const Monto &igtf) {
        if (!dia.fiscal)
            return;
        const Impreso i = imprimir(doc);
        const QString que = QStringLiteral("impresora fiscal, %1 %2")
                                .arg(doc.tipo == completar::DocumentoCompletado::NotaCredito ? QStringLiteral("nota de crédito")
                                                                                             : QStringLiteral("factura"))
                                .arg(doc.numero);
        if (!i.ok) {
            dia.diferencias << que + QStringLiteral(": no se imprimió");
            return;
        }
        comparar(dia, que + QStringLiteral(": total"), i.total, total);
        comparar(dia, que + QStringLiteral(": IVA"), i.iva, dinero::Local(doc.iva));
        comparar(dia, que + QStringLiteral(": IGTF"), i.igtf, igtf);
        (doc.tipo == completar::DocumentoCompletado::NotaCredito ? caja.fiscalNotas : caja.fiscalFacturas) += total;
        (doc.tipo == completar::DocumentoCompletado::NotaCredito ? caja.fiscalIvaNotas : caja.fiscalIva) +=
            dinero::Local(doc.iva);
    };
    // what payments taken at the checkout come to in dollars, each as the drawer got it
    const auto enDolares = [tasa](const QVector<PagoVenta> &pagos) {
        Monto recibido(Moneda::Divisa);
        for (const PagoVenta &p : pagos)
            recibido += p.divisa == codigos::divisa::Extranjera ? dinero::Divisa(p.montoDivisa)
                                                                : dinero::Local(p.monto).ConvertirO0(tasa);
        return recibido;
    };
    // an invoice as the shop stores it: the head and its sales-book row are the screen's total
    const auto revisarFactura = [&](const completar::DocumentoCompletado &doc, const VentaAbierta &pantalla) {
        const Monto total = pantalla.debido();
        comparar(dia, QStringLiteral("factura %1").arg(doc.numero),
                 monto("SELECT total AS v FROM facturas WHERE nu_factura = ?", {doc.numero}), total);
        comparar(dia, QStringLiteral("factura %1 en divisas").arg(doc.numero),
                 monto("SELECT totaldivisa AS v FROM facturas WHERE nu_factura = ?", {doc.numero}, Moneda::Divisa),
                 pantalla.debidoDivisa().value_or(cero(Moneda::Divisa)));
        const QVariantList fila{QString::number(doc.numero), codigos::transaccionLibro::Factura};
        comparar(dia, QStringLiteral("libro de ventas, factura %1").arg(doc.numero),
                 monto("SELECT monto AS v FROM libro_ventas WHERE nu_factura = ? AND id_tipo_transaccion = ?", fila), total);
        comparar(dia, QStringLiteral("libro de ventas, IVA de la factura %1").arg(doc.numero),
                 monto("SELECT impuesto_iva AS v FROM libro_ventas WHERE nu_factura = ? AND id_tipo_transaccion = ?", fila),
                 pantalla.totales().iva);
    };

    for (int v = 0; v < ventas; ++v) {
        ++dia.ventas;
        // the lines: one product alone, or several of the others
        QVector<LineaVenta> lineas;
        const bool solo = g.probabilidad(30);
        if (solo) {
            lineas.append(lineaDe(productos.at(g.entre(0, kSolos - 1)), g.entre(1, 4), ++id));
        } else {
            const int n = g.entre(1, 4);
            QVector<int> usados;
            for (int i = 0; i < n; ++i) {
                const int p = g.entre(kSolos, kProductos - 1);
                if (usados.contains(p))
                    continue;
                usados << p;
                // many sold by weight, so that documents with several weighed lines, whose amounts each
                // round to the cent, are common
                const double cantidad = g.probabilidad(40) ? g.entre(1, 3000) / 1000.0 : g.entre(1, 6);
                lineas.append(lineaDe(productos.at(p), cantidad, ++id));
            }
        }
        Venta venta(porIva, tasa, dia.igtf ? 3.0 : 0.0);
        const int tipo = g.entre(1, 100);

        if (tipo <= 9 && !facturas.isEmpty()) {
            // a credit note gives back the lines of an earlier invoice, all of them, in local cash
            const int devuelta = facturas.takeAt(g.entre(0, int(facturas.size()) - 1));
            VentaAbierta nota;
            nota.fijarPorcentajeIva(porIva);
            nota.fijarTasa(tasa);
            nota.fijarLineas(lineasDe.value(devuelta));
            completar::Respuestas r;
            r.facturaADevolver = QString::number(devuelta);
            const completar::DocumentoCompletado doc =
                completar::GuardarDocumento(datosDocumento(true, modoImpresion), r, nota.lineas(), {}, nullptr);
            const Monto devuelto = nota.debido();
            caja.devuelto += devuelto;
            // the book counts it against the day's sales
            const QVariantList fila{QString::number(doc.numero), codigos::transaccionLibro::NotaCredito};
            comparar(dia, QStringLiteral("libro de ventas, nota de crédito %1").arg(doc.numero),
                     monto("SELECT monto AS v FROM libro_ventas WHERE nu_nota_credito = ? AND id_tipo_transaccion = ?", fila),
                     -devuelto);
            comparar(
                dia, QStringLiteral("libro de ventas, IVA de la nota de crédito %1").arg(doc.numero),
                monto("SELECT impuesto_iva AS v FROM libro_ventas WHERE nu_nota_credito = ? AND id_tipo_transaccion = ?", fila),
                -nota.totales().iva);
            contar(-devuelto, -nota.debidoDivisa().value_or(cero(Moneda::Divisa)), nota.lineas());
            imprimirFiscal(doc, devuelto, Monto());
            ++dia.notasCredito;
            continue;
        }

        if (tipo >= 40 && tipo <= 49 && !deudas.isEmpty()) {
            // an instalment on an open credit invoice or note, in local money or dollars; sometimes the
            // rest, which closes it
            const int i = g.entre(0, int(deudas.size()) - 1);
            Deuda &d = deudas[i];
            const Monto falta = d.deuda - d.pagado;
            const bool resto = g.probabilidad(40);
            const bool enDivisa = g.probabilidad(50);
            Monto abono = resto ? falta : Monto::Centavos(g.entre64(1, std::max<qint64>(1, falta.centavos())), Moneda::Divisa);
            Monto entregado = enDivisa ? abono : abono.ConvertirO0(tasa);
            const Monto cuenta = enDivisa ? entregado : entregado.ConvertirO0(tasa);
            if (cuenta > falta || entregado.esCero())
                continue;
            abonos::Abono a;
            a.clase = d.clase;
            a.numero = d.numero;
            a.cedula = d.cedula;
            a.deuda = d.deuda.valor();
            a.modo = enDivisa ? abonos::ModoPago{kIdDivisa, codigos::divisa::Extranjera} : abonos::ModoPago{kIdEfectivo, 0};
            a.monto = tecleado(entregado);
            a.idUsuario = kCajero;
            a.fecha = kDia;
            a.turno = kTurno;
            const abonos::ResultadoAbono r = abonos::registrar(a, tasa);
            ++dia.abonos;
            if (r.resultado != abonos::Resultado::Registrado && r.resultado != abonos::Resultado::Completo) {
                dia.diferencias << QStringLiteral("el abono de %1 a %2 no se registró (%3)")
                                       .arg(entregado.Texto())
                                       .arg(d.numero)
                                       .arg(int(r.resultado));
                continue;
            }
            d.pagado += cuenta;
            (enDivisa ? caja.abonadoDivisa : caja.abonadoLocal) += entregado;
            // a dollar instalment pays the IGTF besides, as a dollar payment at the checkout does
            // (the document's IGTF is 3 % of all it was paid so, rounded once: each payment pays what it adds)
            if (enDivisa && dia.igtf) {
                const auto tresPorCiento = [](const Monto &m) { return m.esCero() ? m : m.Iva(3); };
                const Monto local = entregado.ConvertirO0(tasa);
                const Monto igtf = tresPorCiento(d.baseIgtf + local) - tresPorCiento(d.baseIgtf);
                d.baseIgtf += local;
                caja.igtfCobrado += igtf;
                caja.igtfAbonadoDivisa += igtf.ConvertirO0(tasa);
            }
            comparar(dia, QStringLiteral("abonos a %1").arg(d.numero), Monto::Centavos(r.pagado, Moneda::Divisa), d.pagado);
            if ((r.resultado == abonos::Resultado::Completo) != (d.pagado == d.deuda))
                dia.diferencias << QStringLiteral("abonos a %1: el programa la da por %2 con %3 de %4")
                                       .arg(d.numero)
                                       .arg(r.resultado == abonos::Resultado::Completo ? QStringLiteral("pagada")
                                                                                       : QStringLiteral("abierta"),
                                            d.pagado.Texto(), d.deuda.Texto());
            if (r.resultado == abonos::Resultado::Completo) {
                if (abonos::cerrar(d.clase, d.numero, d.deuda.valor(), tasa) != abonos::Cierre::Cerrado)
                    dia.diferencias << QStringLiteral("el documento %1 pagado no se cerró").arg(d.numero);
                cerradas << deudas.takeAt(i);
            }
            continue;
        }

        // An open note or credit invoice recalled into the sale and invoiced for what it still owes (what
        // was paid on it comes along); the sale was counted when the document was made.
        const auto facturarRecuperado = [&](abonos::Clase clase) -> bool {
            QVector<int> abiertas;
            for (const Deuda &d : std::as_const(deudas))
                if (d.clase == clase)
                    abiertas << d.numero;
            if (abiertas.isEmpty())
                return false;
            const int numero = abiertas.at(g.entre(0, int(abiertas.size()) - 1));
            completar::DatosCompletar datos = datosDocumento(false, modoImpresion);
            const recuperar::Destino destino{kCajero, kSesion, 0, 0, kCajero};
            bool cargado = false;
            if (clase == abonos::Clase::Nota) {
                const std::optional<recuperar::NotaCargada> nota = recuperar::CargarNota(numero, destino);
                cargado = nota && nota->lineas > 0;
                if (cargado) {
                    venta.fijarNotaCargada(true);
                    datos.neCargada = true;
                    datos.nuNECargada = numero;
                    datos.letraCedula = nota->cliente->letra();
                    datos.numeroCedula = nota->cliente->numero();
                }
            } else {
                const std::optional<recuperar::FacturaCargada> factura =
                    recuperar::CargarFactura(recuperar::ModoFactura::PorCobrar, numero, destino, kDia);
                cargado = factura && factura->lineas > 0;
                datos.facturaCargada = datos.facturaPorCobrar = true;
                datos.nuFacturaCargada = numero;
                datos.retirarProducto = false;
                datos.letraCedula = QStringLiteral("V");
                datos.numeroCedula = QStringLiteral("200");
            }
            if (!cargado) {
                dia.diferencias << QStringLiteral("el documento %1 no se recuperó").arg(numero);
                return true;
            }
            const VentaAbierta pantalla = venta.pantalla();
            const Monto total = pantalla.debido();
            venta.cobrarResto(g, dia, caja, total);
            const Monto igtf = venta.igtf(total);
            const AlmacenVenta::Cuenta cuenta = venta.tomar();
            const completar::DocumentoCompletado doc =
                completar::GuardarDocumento(datos, {}, cuenta.lineas, cuenta.pagos, cuenta.cerrar);
            revisarFactura(doc, pantalla);
            caja.igtf += igtf;
            imprimirFiscal(doc, total, igtf);
            for (qsizetype i = 0; i < deudas.size(); ++i)
                if (deudas.at(i).clase == clase && deudas.at(i).numero == numero)
                    deudas.removeAt(i);
            ++(clase == abonos::Clase::Nota ? dia.recuperadas : dia.porCobrarFacturadas);
            return true;
        };
        if (tipo >= 50 && tipo <= 57 && facturarRecuperado(abonos::Clase::Nota))
            continue;
        if (tipo >= 58 && tipo <= 62 && facturarRecuperado(abonos::Clase::Factura))
            continue;

        venta.escribir(lineas);
        const VentaAbierta pantalla = venta.pantalla();
        const Monto total = pantalla.debido();

        if (tipo <= 20) {
            // an invoice on credit: the sale's work rows become the document, owed in dollars
            factura_por_cobrar::Datos d;
            d.idUsuario = kCajero;
            d.lineas = {kCajero, kSesion};
            d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Facturar;
            d.turno = kTurno;
            d.fecha = kDia;
            d.letra = QStringLiteral("V");
            d.numeroCedula = QStringLiteral("200");
            d.nombre = QStringLiteral("DEUDOR");
            const factura_por_cobrar::Guardado guardado = factura_por_cobrar::Guardar(d);
            if (guardado.resultado != factura_por_cobrar::Resultado::Guardada) {
                dia.diferencias << QStringLiteral("la factura por cobrar de la venta %1 no se guardó").arg(v);
                continue;
            }
            const Monto debe = pantalla.debidoDivisa().value_or(cero(Moneda::Divisa));
            comparar(dia, QStringLiteral("factura por cobrar %1").arg(guardado.numero),
                     monto("SELECT totaldivisa AS v FROM facturas_fpc WHERE nu_fpc = ?", {guardado.numero}, Moneda::Divisa),
                     debe);
            comparar(dia, QStringLiteral("líneas de la factura por cobrar %1").arg(guardado.numero),
                     monto("SELECT SUM(total) AS v FROM ventas WHERE nu_factura = ? AND id_tpv = ?",
                           {guardado.numero, codigos::documento::FacturaPorCobrar}),
                     total);
            deudas.append(
                {abonos::Clase::Factura, guardado.numero, guardado.cedula, debe, cero(Moneda::Divisa), cero(Moneda::Local)});
            contar(total, pantalla.debidoDivisa().value_or(cero(Moneda::Divisa)), lineas);
            ++dia.porCobrar;
            continue;
        }

        if (tipo <= 30) {
            // a delivery note, paid in full, in part or not at all
            venta.cobrarParte(g, dia, caja, total);
            const Monto pagado = venta.pagado();
            const AlmacenVenta::Cuenta cuenta = venta.tomar();
            completar::DatosCompletar datos = datosDocumento(false, modoImpresion);
            datos.numeroCedula = QString::number(300 + g.entre(0, 20));
            const nota_entrega::Documento doc =
                nota_entrega::Guardar(datos, {}, cuenta.lineas, cuenta.pagos, true, cuenta.cerrar);
            const Monto debe = pantalla.debidoDivisa().value_or(cero(Moneda::Divisa));
            comparar(dia, QStringLiteral("nota de entrega %1").arg(doc.numero),
                     monto("SELECT montodivisa AS v FROM notasentrega WHERE numero = ?", {doc.numero}, Moneda::Divisa), debe);
            comparar(dia, QStringLiteral("líneas de la nota de entrega %1").arg(doc.numero),
                     monto("SELECT SUM(total) AS v FROM ventas WHERE nu_factura = ? AND id_tpv = ?",
                           {doc.numero, codigos::documento::NotaEntrega}),
                     total);
            contar(total, pantalla.debidoDivisa().value_or(cero(Moneda::Divisa)), lineas);
            if (pagado < total) {
                const Monto recibido = enDolares(cuenta.pagos);
                abonosDeNotas += recibido;
                Monto baseIgtf(Moneda::Local);
                for (const PagoVenta &p : cuenta.pagos)
                    if (p.igtf > 0)
                        baseIgtf += dinero::Local(p.monto);
                deudas.append({abonos::Clase::Nota, doc.numero, doc.cedula, debe, recibido, baseIgtf});
            }
            ++dia.notasEntrega;
            continue;
        }

        if (tipo <= 34) {
            // a receipt: its payments, no goods
            venta.cobrarParte(g, dia, caja, total);
            // short of the sale's total, what it took is written as an instalment of its note number
            if (venta.pagado() < total)
                abonosDeNotas += enDolares(venta.tomar().pagos);
            const AlmacenVenta::Cuenta cuenta = venta.tomar();
            nota_entrega::GuardarRecibo(datosDocumento(false, modoImpresion), {}, cuenta.lineas, cuenta.pagos, cuenta.cerrar);
            ++dia.recibos;
            continue;
        }

        // an invoice paid at the checkout
        venta.cobrarResto(g, dia, caja, total);
        const Monto igtf = venta.igtf(total);
        const AlmacenVenta::Cuenta cuenta = venta.tomar();
        const completar::DocumentoCompletado doc =
            completar::GuardarDocumento(datosDocumento(false, modoImpresion), {}, cuenta.lineas, cuenta.pagos, cuenta.cerrar);
        revisarFactura(doc, pantalla);
        contar(total, pantalla.debidoDivisa().value_or(cero(Moneda::Divisa)), pantalla.lineas());
        caja.igtf += igtf;
        imprimirFiscal(doc, total, igtf);
        facturas << doc.numero;
        lineasDe.insert(doc.numero, pantalla.lineas());
        ++dia.facturas;
    }

    // every amount stored in whole cents of its currency
    for (const char *columna : {"ventas.precio", "ventas.montodivisa", "ventas.total", "ventas.totaldivisa", "facturas.total",
                                "facturas.totaldivisa", "facturas_fpc.total", "facturas_fpc.iva", "facturas_fpc.subtotal",
                                "facturas_fpc.totaldivisa", "notasentrega.montodivisa", "notasentrega.abono", "pagos.monto",
                                "pagos_abonos.monto", "depositos.monto", "libro_ventas.monto"}) {
        const QString tabla = QString::fromLatin1(columna).section(u'.', 0, 0);
        const qint64 n =
            Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE ABS(%2 * 100 - FLOOR(%2 * 100 + 0.5)) > 1e-6")
                          .arg(tabla, QString::fromLatin1(columna)))
                .entero(QStringLiteral("n"));
        if (n > 0)
            dia.diferencias << QStringLiteral("%1: %2 filas con fracciones de céntimo").arg(QString::fromLatin1(columna)).arg(n);
    }

    // a head kept in dollars adds up as its local one does: subtotal and IVA make its total
    for (const char *tabla : {"notasentrega", "facturas_fpc"}) {
        const qint64 n = Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE ABS(subtotal + iva - total) > 0.001")
                                       .arg(QLatin1String(tabla)))
                             .entero(QStringLiteral("n"));
        if (n > 0)
            dia.diferencias
                << QStringLiteral("%1: %2 cabeceras cuyo subtotal más IVA no es su total").arg(QLatin1String(tabla)).arg(n);
    }

    // the instalments: what each open document has received, and the money taken for them by currency
    for (const Deuda &d : std::as_const(deudas))
        comparar(dia, QStringLiteral("pagado de %1").arg(d.numero),
                 Monto::Centavos(abonos::centavosPagados(d.clase, d.numero, tasa), Moneda::Divisa), d.pagado);
    for (const Deuda &d : std::as_const(cerradas)) {
        const bool abierta = d.clase == abonos::Clase::Nota
            ? Consultar("SELECT id_cobrado AS n FROM notasentrega WHERE numero = ?", {d.numero}).entero(QStringLiteral("n")) == 0
            : !Consultar("SELECT nu_fpc FROM facturas_fpc WHERE nu_fpc = ?", {d.numero}).eof();
        if (abierta)
            dia.diferencias << QStringLiteral("el documento %1 pagado sigue abierto").arg(d.numero);
    }
    comparar(dia, QStringLiteral("abonos en moneda local"),
             monto(QStringLiteral("SELECT SUM(monto) AS v FROM pagos_abonos WHERE id_modopago IN (%1)")
                       .arg(codigos::listaSql(codigos::modosPagoMonedaLocal))),
             caja.abonadoLocal);
    comparar(dia, QStringLiteral("abonos en divisas"),
             monto(QStringLiteral("SELECT SUM(monto) AS v FROM pagos_abonos WHERE id_modopago IN (%1)")
                       .arg(codigos::listaSql(codigos::modosPagoDivisa)),
                   {}, Moneda::Divisa),
             caja.abonadoDivisa + abonosDeNotas);

    // the shift's closing by mode: each mode what the drawer got in it, and the credit notes what left it
    const std::optional<caja::Turno> turno = caja::buscarTurno(kCajero.toLongLong(), kDia, kTurno);
    const caja::ResumenCierre cierre = caja::leerResumen(QStringLiteral("J-1"), kCajero.toLongLong(), *turno, kDia,
                                                         QStringLiteral("23:59:59"), 1 + porIva / 100);
    // the instalments the shift collected went into its drawer too
    const auto enModo = [&caja](const QString &modo) {
        const Monto pagos = caja.porModo.value(modo, cero(modo == kDivisa ? Moneda::Divisa : Moneda::Local));
        return modo == kDivisa  ? pagos + caja.abonadoDivisa + caja.igtfAbonadoDivisa
            : modo == kEfectivo ? pagos + caja.abonadoLocal
                                : pagos;
    };
    QStringList modosVistos;
    for (const caja::ModoCierre &m : cierre.modos) {
        modosVistos << m.modo;
        comparar(dia, QStringLiteral("cierre: %1").arg(m.modo),
                 Monto::Desde(m.monto, m.modo == kDivisa ? Moneda::Divisa : Moneda::Local), enModo(m.modo));
    }
    for (const QString &modo : caja.porModo.keys() + QStringList{kEfectivo, kDivisa})
        if (!modosVistos.contains(modo) && !enModo(modo).esCero())
            dia.diferencias << QStringLiteral("cierre: falta el modo %1 (%2)").arg(modo, enModo(modo).Texto());
    comparar(dia, QStringLiteral("cierre: notas de crédito"), dinero::Local(cierre.notasCredito.total), -caja.devuelto);
    comparar(dia, QStringLiteral("cierre: ingreso"), dinero::Local(cierre.ingreso), caja.vendido);
    comparar(dia, QStringLiteral("cierre: ingreso en divisas"), dinero::Divisa(cierre.divisa), caja.vendidoDivisa);

    // the cash report: the drawer by currency, and the IGTF charged
    {
        const reporte_caja::Reporte r =
            reporte_caja::leer(reporte_caja::Tipo::PorTurno, kCajero.toLongLong(), kDia, kDia, kTurno);
        comparar(dia, QStringLiteral("reporte de caja: moneda local"), dinero::Local(r.totalLocal()),
                 enModo(kEfectivo) + enModo(kDebito) - caja.devuelto);
        comparar(dia, QStringLiteral("reporte de caja: divisas"), dinero::Divisa(r.totalDivisa()), enModo(kDivisa));
        // the shift's summary: the IGTF as every payment paid it
        const resumen_caja::Configuracion conf = resumen_caja::leerConfiguracion();
        Monto igtfResumen;
        for (const resumen_caja::Fila &f :
             resumen_caja::calcular({resumen_caja::Variante::Turno, kCajero.toLongLong(), kDia, kDia, kTurno}, conf))
            if (f.tipo == resumen_caja::TipoFila::Igtf)
                igtfResumen = dinero::Local(f.monto);
        comparar(dia, QStringLiteral("resumen del turno: IGTF"), igtfResumen, caja.igtfCobrado);
    }

    // the closing as the remote server holds it
    if (caja::subirResumen(cierre) != caja::Subida::Enviado) {
        dia.diferencias << QStringLiteral("el cierre no se subió al servidor remoto");
    } else if (AbrirConexionRemota()) {
        const Recordset c = ConsultarRemoto(QStringLiteral("SELECT id_cierre, ingreso, divisa FROM cierrescajas"));
        comparar(dia, QStringLiteral("servidor remoto: ingreso"), dinero::Local(c.numero(QStringLiteral("ingreso"))),
                 caja.vendido);
        comparar(dia, QStringLiteral("servidor remoto: ingreso en divisas"), dinero::Divisa(c.numero(QStringLiteral("divisa"))),
                 caja.vendidoDivisa);
        QHash<QString, Monto> remotos;
        for (Recordset m = ConsultarRemoto(QStringLiteral("SELECT modo, monto FROM cierres_modospagos WHERE id_cierre = ?"),
                                           {c.valor(QStringLiteral("id_cierre"))});
             !m.eof(); m.MoveNext()) {
            const QString modo = m.texto(QStringLiteral("modo"));
            remotos.insert(modo,
                           Monto::Desde(m.numero(QStringLiteral("monto")), modo == kDivisa ? Moneda::Divisa : Moneda::Local));
        }
        for (const QString &modo : {kEfectivo, kDebito, kDivisa})
            comparar(dia, QStringLiteral("servidor remoto: %1").arg(modo),
                     remotos.value(modo, cero(modo == kDivisa ? Moneda::Divisa : Moneda::Local)), enModo(modo));
        if (cierre.notasCredito.cantidad > 0)
            comparar(dia, QStringLiteral("servidor remoto: notas de crédito"),
                     remotos.value(caja::textoNotasCredito(cierre.notasCredito.cantidad), cero(Moneda::Local)), -caja.devuelto);
        conexiones::cerrar(QString::fromLatin1(conexiones::cnRemota));
    }

    // the fiscal printer's day: the documents it issued add up to those the till printed
    if (dia.fiscal) {
        const fiscal::EstadoFiscal e = fiscal::simulador::estado(kPuerto);
        comparar(dia, QStringLiteral("impresora fiscal: facturas del día"), Monto::Centavos(e.diarios.facturas.total()),
                 caja.fiscalFacturas);
        comparar(dia, QStringLiteral("impresora fiscal: notas de crédito del día"),
                 Monto::Centavos(e.diarios.notasCredito.total()), caja.fiscalNotas);
        comparar(dia, QStringLiteral("impresora fiscal: IGTF del día"), Monto::Centavos(e.diarios.facturas.igtf), caja.igtf);
        comparar(dia, QStringLiteral("impresora fiscal: IVA del día"), Monto::Centavos(e.diarios.facturas.iva), caja.fiscalIva);
        comparar(dia, QStringLiteral("impresora fiscal: IVA de las notas de crédito"),
                 Monto::Centavos(e.diarios.notasCredito.iva), caja.fiscalIvaNotas);
        qint64 cobrado = 0;
        for (qint64 m : e.diarios.pagos)
            cobrado += m;
        comparar(dia, QStringLiteral("impresora fiscal: pagos del día"), Monto::Centavos(cobrado), caja.fiscalFacturas);
        CloseFpctrl();

        // the paper roll: every document's total as printed, then the X report's and the Z report's totals,
        // and the Z as the fiscal memory keeps it
        const auto rollo = [] { return fiscal::simulador::papel(kPuerto).split(u'\n'); };
        comparar(dia, QStringLiteral("rollo: totales de los documentos"), sumar(enRollo(rollo(), QStringLiteral("TOTAL"))),
                 caja.fiscalFacturas + caja.fiscalNotas);
        const auto reporte = [&](ReporteFiscal cual, const QString &nombre) {
            const qsizetype desde = rollo().size();
            if (!EnviarReporteFiscal(cual).resultado) {
                dia.diferencias << QStringLiteral("el reporte %1 no se imprimió").arg(nombre);
                return;
            }
            const QStringList r = rollo();
            const QString igtf = QStringLiteral("IGTF ") + fiscal::rollo::porcentaje(fiscal::kTasaIgtf);
            const QVector<Monto> igtfs = enRollo(r, igtf, desde);
            comparar(dia, QStringLiteral("reporte %1: facturas").arg(nombre),
                     sumar(enRollo(r, QStringLiteral("TOTAL FACTURAS"), desde)), caja.fiscalFacturas);
            comparar(dia, QStringLiteral("reporte %1: notas de crédito").arg(nombre),
                     sumar(enRollo(r, QStringLiteral("TOTAL NOTAS DE CREDITO"), desde)), caja.fiscalNotas);
            comparar(dia, QStringLiteral("reporte %1: IGTF").arg(nombre), igtfs.value(0), caja.igtf);
        };
        reporte(ReporteFiscal::X, QStringLiteral("X"));
        reporte(ReporteFiscal::Z, QStringLiteral("Z"));
        const QList<fiscal::RegistroZ> memoria = fiscal::simulador::memoriaFiscal(kPuerto);
        if (memoria.isEmpty()) {
            dia.diferencias << QStringLiteral("la memoria fiscal no guardó el Z");
        } else {
            const fiscal::TotalesDiarios &z = memoria.last().totales;
            comparar(dia, QStringLiteral("memoria fiscal: facturas"), Monto::Centavos(z.facturas.total()), caja.fiscalFacturas);
            comparar(dia, QStringLiteral("memoria fiscal: notas de crédito"), Monto::Centavos(z.notasCredito.total()),
                     caja.fiscalNotas);
            comparar(dia, QStringLiteral("memoria fiscal: IGTF"), Monto::Centavos(z.facturas.igtf), caja.igtf);
            comparar(dia, QStringLiteral("memoria fiscal: IVA"), Monto::Centavos(z.facturas.iva), caja.fiscalIva);
        }
    }

    // the summaries count every document as it was sold, and a product sold alone as its documents
    const escenario::Rango rango{kDia, kDia};
    {
        BloqueoServidor bloqueo(QStringLiteral("rpt_grafico"));
        const resumen_ventas::Resultado r = resumen_ventas::productos(rango, {}, porIva);
        comparar(dia, QStringLiteral("resumen por productos"), dinero::Local(r.totales.local), caja.vendido);
        comparar(dia, QStringLiteral("resumen por productos en divisas"), dinero::Divisa(r.totales.divisa), caja.vendidoDivisa);
        for (auto i = caja.porProducto.cbegin(); i != caja.porProducto.cend(); ++i)
            comparar(dia, QStringLiteral("resumen por productos: %1").arg(i.key()),
                     monto("SELECT SUM(r.precio) AS v FROM rpt_grafico r WHERE r.producto = ?",
                           {QStringLiteral("PRODUCTO %1").arg(i.key().mid(1))}),
                     i.value());
    }
    {
        BloqueoServidor bloqueo(QStringLiteral("rpt_productosclientes"));
        comparar(dia, QStringLiteral("resumen por clientes"),
                 dinero::Local(resumen_ventas::clientes(rango, 0, porIva).totales.local), caja.vendido);
        comparar(dia, QStringLiteral("resumen por vendedor"),
                 dinero::Local(resumen_ventas::clientes(rango, kCajero.toLongLong(), porIva).totales.local), caja.vendido);
    }
    return dia;
}
} // namespace cuadre
