#include "documentos/completar.h"

#include "core/datos/conexiones.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/fiscal/secuencia_fiscal.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "documentos/clave_documento.h"
#include "documentos/clientes.h"
#include "documentos/contadores.h"
#include "documentos/deshacer.h"
#include "documentos/cobros.h"
#include "documentos/devoluciones.h"
#include "documentos/existencias.h"
#include "documentos/filas_ventas.h"
#include "documentos/fiscal_pendiente.h"
#include "documentos/impresion_documento.h"
#include "documentos/libro_ventas.h"
#include "documentos/recuperados.h"
#include "documentos/totales.h"
#include "documentos/transacciones.h"

#include <algorithm>

namespace completar {
namespace {

// A sale takes its stock unless it was already taken by the document recalled into it; a credit note
// gives back what its invoice's record says left the shelves, recalled or not.
bool mueveStock(const DatosCompletar &d) { return d.retirarProducto && (d.notaCredito || (!d.facturaCargada && !d.neCargada)); }

// The issued invoice recalled into the sale (not one on credit), whose credit note this is.
qint64 facturaRecuperada(const DatosCompletar &d) { return d.facturaCargada && !d.facturaPorCobrar ? d.nuFacturaCargada : 0; }

// What a table's dish took from stock when it was ordered: a product and a composite, nothing else.
bool tomadoEnMesa(int tipo) { return tipo == codigos::tipoProducto::Producto || tipo == codigos::tipoProducto::Compuesto; }

QString textoCantidad(double v) { return FormatoNumero(v, 3); }
} // namespace

DatosCompletar DatosCompletar::deLaSesion()
{
    const Sesion &s = sesion();
    DatosCompletar d;
    d.idUsuario = s.IdUsuario;
    d.tipoDocumentoUsuario = s.TipoDocumentoUsuario;
    d.puedeCobrar = s.PuedeCobrar;
    d.modoImpresion = s.ModoFiscalUsuario;
    d.turno = s.TurnoActual;
    d.fecha = reloj::hoy();
    d.fechaNotaCredito = reloj::hoy();
    return d;
}

DatosConfiguracion ConfiguracionDe(const DatosCompletar &d, const QString &con)
{
    return d.configuracion ? *d.configuracion : LeerConfiguracion(con);
}

namespace {
recuperados::Marcas marcasDe(const DatosCompletar &d, int factura)
{
    return {d.neCargada, d.nuNECargada, d.facturaCargada && d.facturaPorCobrar, d.nuFacturaCargada, d.nuPedidoCargado, factura};
}
} // namespace

double IvaDelDocumento(const DatosCompletar &d, const DatosConfiguracion &config, const QString &con)
{
    if (const std::optional<recuperados::Lineas> lineas = recuperados::LineasDe(recuperados::OrigenDe(marcasDe(d, 0)), con))
        return recuperados::IvaCobrado(*lineas, con).value_or(config.porIva);
    return config.porIva;
}

QVector<Pregunta> PreguntasDeUnidades(const DatosCompletar &d, const QVector<LineaVenta> &lineas)
{
    QVector<Pregunta> p;
    if (!mueveStock(d))
        return p;
    for (const LineaVenta &l : lineas) {
        if (l.tipo != codigos::tipoProducto::Otro)
            continue;
        p.append({Pregunta::Unidades, QStringLiteral("Ingrese la cantidad individual de este producto"),
                  l.producto + u':' + textoCantidad(l.cantidad) + u' ' + l.unidad, l.id});
    }
    return p;
}

QVector<Pregunta> PreguntasPendientes(const DatosCompletar &d, const QVector<LineaVenta> &lineas, const QString &con)
{
    QVector<Pregunta> p;
    // the invoice a credit note returns is asked unless it was recalled into the sale: then it is that
    // one, on the fiscal printer's header too, and no typing can point the note at another
    if (d.notaCredito && facturaRecuperada(d) == 0)
        p.append({Pregunta::FacturaADevolver, QStringLiteral("Ingrese el número de factura a devolver"), {}, 0});
    if (ConfiguracionDe(d, con).agregarNota == 1)
        p.append({Pregunta::Nota, QStringLiteral("Ingrese una nota si desea"), {}, 0});
    p += PreguntasDeUnidades(d, lineas);
    return p;
}

namespace {
// The units taken out of stock with a line: the whole answer, a whole number of units, never below 0.
// An answer that does not read is asked again, saying why; an empty or cancelled answer is none.
double unidadesRespondidas(const Pregunta &p, QString respuesta)
{
    for (;;) {
        const NumeroTecleado n = LeerTecleado(respuesta, rango::EnteroNoNegativo);
        if (n.ok())
            return n.valor;
        dialogos::mensaje(MensajeNumero(n, p.titulo, rango::EnteroNoNegativo), QStringLiteral("Verificación de Datos"),
                          dialogos::Icono::Error);
        respuesta = dialogos::entrada(p.texto, p.titulo);
    }
}
} // namespace

Respuestas Preguntar(const QVector<Pregunta> &preguntas)
{
    Respuestas r;
    for (const Pregunta &p : preguntas) {
        const QString respuesta = dialogos::entrada(p.texto, p.titulo);
        if (p.tipo == Pregunta::Nota)
            r.nota = respuesta;
        else if (p.tipo == Pregunta::Unidades)
            r.unidades.insert(p.idLinea, unidadesRespondidas(p, respuesta));
    }
    return r;
}

std::optional<Respuestas> PreguntarCompletar(const DatosCompletar &d, const QVector<LineaVenta> &lineas, const QString &con)
{
    QVector<Pregunta> preguntas = PreguntasPendientes(d, lineas, con);
    QString facturaADevolver;
    if (!preguntas.isEmpty() && preguntas.first().tipo == Pregunta::FacturaADevolver) {
        // the one prompt for the invoice a credit note returns: an answer that is no invoice number
        // refuses the note before anything is written
        if (d.mesa > 0) {
            const std::optional<QString> factura = PedirFacturaADevolverComoSeEscribe();
            if (!factura)
                return std::nullopt;
            facturaADevolver = *factura;
        } else {
            const std::optional<qint64> factura = PedirFacturaADevolver();
            if (!factura)
                return std::nullopt;
            facturaADevolver = QString::number(*factura);
        }
        preguntas.removeFirst();
    }
    Respuestas r = Preguntar(preguntas);
    r.facturaADevolver = facturaADevolver;
    return r;
}

QString DescripcionConUnidades(double unidades, const QString &descripcion)
{
    return textoCantidad(unidades) + QStringLiteral(" UDS. de ") + descripcion + u' ';
}

LineasEscritas EscribirLineas(const DatosCompletar &d, const Respuestas &respuestas, const QVector<LineaVenta> &lineas,
                              const PasoLineas &paso, const QString &con)
{
    const QString hora = reloj::hora().toString(QStringLiteral("HH:mm:ss"));
    const int tipoVenta = d.tipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar ? codigos::tipoVenta::Factura
                                                                                            : codigos::tipoVenta::Pedido;
    LineasEscritas r;
    // the components of every composite sold, in one statement
    QHash<QString, QVector<existencias::Componente>> componentesDe;
    if (paso.moverStock || paso.escribirLineas) {
        QStringList compuestos;
        for (const LineaVenta &v : lineas)
            if (v.tipo == codigos::tipoProducto::Compuesto && !compuestos.contains(v.codigo))
                compuestos << v.codigo;
        componentesDe = existencias::ComponentesDe(compuestos, con);
        // What comes back is what the goods took when they were sold, in the invoice returned when the
        // note names it, else as the composite last sold: a recipe changed since gives back neither more
        // nor less. A composite never recorded as sold has only its recipe to go by.
        if (paso.devolver) {
            std::optional<deshacer::DocumentoVendido> devuelta;
            bool ok = false;
            const qint64 numero = respuestas.facturaADevolver.toLongLong(&ok);
            if (ok && numero > 0) {
                devuelta = deshacer::DocumentoVendido{numero, codigos::documento::Factura, codigos::tipoVenta::Factura, {}};
                if (ConfiguracionDe(d, con).variasImpresoras == 1)
                    devuelta->idUsuario = d.idUsuario.toLongLong();
                // its rows, by its key when they carry it
                if (const std::optional<devoluciones::Emitida> emitida =
                        devoluciones::Buscar({numero, devuelta->idUsuario}, false, con))
                    devuelta->clave = emitida->clave;
            }
            const QHash<QString, QVector<existencias::Componente>> vendidos =
                deshacer::ComponentesVendidos(compuestos, devuelta, con);
            for (auto c = vendidos.cbegin(); c != vendidos.cend(); ++c)
                componentesDe.insert(c.key(), c.value());
        }
    }
    const QString cedula = clientes::CedulaDocumento(d.letraCedula, d.numeroCedula);
    const QVariant clave = paso.clave.isEmpty() ? QVariant() : QVariant(paso.clave);
    // every line's rows, sent as one INSERT a table once the lines are walked; a sold line's row is
    // finished once the document's total is known, for its share of it
    QVector<QVariantList> filasVentas;
    QVector<double> valores;
    QVector<double> unidades; // each ventas row's units
    QVariantList filasProductos;
    QVector<existencias::Movimiento> movimientos;
    for (const LineaVenta &v : lineas) {
        LineaDocumento l;
        static_cast<LineaVenta &>(l) = v;
        l.descripcionCatalogo = l.descripcion;
        l.precio = Centimos(v.precio);

        const dinero::Monto importe = l.importe();
        (dinero::Gravado(l.exento) ? r.gravada : r.exenta) += importe;

        // a table's dish took its components when it was served, as the table gives them (a component
        // changed there included); a shop sale takes the recipe as it stands now
        const QVector<existencias::Componente> componentes = l.tipo != codigos::tipoProducto::Compuesto
            ? QVector<existencias::Componente>{}
            : d.mesa > 0 && v.componentes ? *v.componentes
                                          : componentesDe.value(l.codigo);

        // a credit note puts back only what its invoice took off the shelves, as the invoice took it; a
        // table's note does so too, and gives back what its own dish took when it was ordered on the
        // note's table, so that only the invoice's goods come back in the end
        const double aMover = paso.devolver && !paso.repuestas.isEmpty() ? paso.repuestas.value(r.lineas.size()) : l.cantidad;
        const bool notaDeMesa = paso.devolver && d.mesa > 0;
        const QVector<existencias::Componente> devueltos =
            paso.devolver && l.tipo == codigos::tipoProducto::Compuesto ? componentesDe.value(l.codigo) : componentes;
        if (paso.moverStock || notaDeMesa) {
            if (paso.moverStock && l.tipo == codigos::tipoProducto::Otro) {
                l.unidades = aMover > 0 ? respuestas.unidades.value(v.id, 0.0) : 0.0;
                l.descripcion = DescripcionConUnidades(l.unidades, l.descripcion);
            }
            if (aMover > 0)
                movimientos += existencias::MovimientosDe(l.tipo, l.codigo, aMover, l.unidades, devueltos);
        }
        if (notaDeMesa && tomadoEnMesa(l.tipo))
            movimientos += existencias::MovimientosDe(l.tipo, l.codigo, l.cantidad, 0, componentes);

        if (paso.escribirLineas) {
            // desci: the line's stock left with this document, so deleting it or cancelling the order
            // gives back this line's stock and nothing more
            const bool tomado = paso.moverStock || (d.mesa > 0 && !paso.devolver && tomadoEnMesa(l.tipo));
            const double signo = paso.devolver ? -1 : 1;
            const filas_ventas::Importes importes = filas_ventas::DeLinea(dinero::Local(l.precio), paso.tasa);
            filasVentas.append({cedula, l.codigo, signo * l.cantidad, d.idUsuario, paso.numero, importes.precio.valor(), d.fecha,
                                importes.montodivisa.valor(), paso.nuPedido, tipoVenta, paso.idTpv, tomado ? 1 : 0, d.turno,
                                paso.porIva});
            valores.append(importe.valor() * dinero::FactorIva(dinero::Gravado(l.exento), paso.porIva));
            unidades.append(signo * l.unidades);
            if (paso.devolver && (!(paso.moverStock || notaDeMesa) || aMover <= 0)) {
                // nothing came back to the shelves
            } else if (l.tipo == codigos::tipoProducto::Compuesto) {
                for (const existencias::Componente &c : devueltos)
                    filasProductos << c.codigo << signo * aMover * c.cantidad << d.idUsuario << paso.numero << d.fecha << d.turno
                                   << codigos::tipoProducto::Compuesto << hora << l.codigo << tipoVenta << paso.idTpv << clave;
            } else {
                filasProductos << l.codigo << signo * aMover << d.idUsuario << paso.numero << d.fecha << d.turno << l.tipo << hora
                               << l.codigo << tipoVenta << paso.idTpv << clave;
            }
        }
        r.lineas.append(l);
    }
    // the document's total as its head stores it, the same rule and rounding as the totals under the
    // window's grid, shared among its lines
    const totales::Totales tot = totales::Calcular(r.gravada, r.exenta, paso.porIva, paso.tasa);
    const dinero::Monto total = paso.devolver ? -tot.total : tot.total;
    const dinero::Monto totalDivisa = tot.totalDivisa.value_or(dinero::Monto(dinero::Moneda::Divisa));
    const QVector<filas_ventas::Parte> partes =
        filas_ventas::Repartir(valores, total, paso.devolver ? -totalDivisa : totalDivisa);
    QVariantList filas;
    for (qsizetype i = 0; i < filasVentas.size(); ++i)
        filas << filasVentas.at(i) << partes.at(i).total.valor() << partes.at(i).totalDivisa.valor() << unidades.at(i) << clave;
    conexiones::insertarFilas(
        con,
        QStringLiteral("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, "
                       "fecha, montodivisa, nu_pedido, tipo, id_tpv, desci, turno, por_iva, total, totaldivisa, unidades, "
                       "clave)"),
        18, filas);
    conexiones::insertarFilas(
        con,
        QStringLiteral("INSERT INTO ventas_productos (cod_producto, cantidad, id_usuario, nu_factura, fecha, "
                       "turno, id_tipoproducto, hora, cod_productoma, tipo, id_tpv, clave)"),
        12, filasProductos);
    // every product's row once, in product order; a credit note undoes what those goods took
    if (paso.devolver)
        deshacer::Deshacer({movimientos, existencias::Sentido::Salida, existencias::Catalogo::Productos}, con);
    else
        existencias::Mover(movimientos, existencias::Sentido::Salida, con);
    return r;
}

void ExigirCuadre(const DatosCompletar &d, const QVector<LineaVenta> &lineas, double total, double pagado)
{
    if (lineas.isEmpty())
        throw ErrorBD(QStringLiteral("La venta no tiene productos: no se guarda un documento vacío."), QStringLiteral("TQ"));
    if (!d.notaCredito)
        for (const LineaVenta &l : lineas)
            if (l.cantidad < 0 || l.precio < 0)
                throw ErrorBD(
                    QStringLiteral("La línea de %1 tiene un precio por debajo de cero; corrija la venta antes de guardarla.")
                        .arg(l.descripcion),
                    QStringLiteral("TQ"));
    // a table's bill is its lines and the waiter's charge it prints; a table whose total went down after
    // it was paid (a dish cancelled, an extra swapped) is refused alike, and its payments cleared first
    const double debido = total + (d.mesa > 0 ? d.mesonero.value_or(0.0) : 0.0);
    const bool conAnticipos = d.neCargada || d.nuPedidoCargado != 0 || (d.facturaCargada && d.facturaPorCobrar);
    if (!conAnticipos && Centimos(pagado - debido) > 0)
        throw ErrorBD(QStringLiteral("Los pagos (%1) pasan del total de los productos del documento (%2); revise la venta antes "
                                     "de guardarla.")
                          .arg(FormatoMonto(pagado), FormatoMonto(debido)),
                      QStringLiteral("TQ"));
}

namespace {
// The invoice a credit note returns: the one recalled into the sale, or the number the cashier gave
// (both, and they must agree). Throws ErrorBD when the note names none.
devoluciones::Factura facturaDevuelta(const DatosCompletar &d, const QString &respuesta, const DatosConfiguracion &config)
{
    const qint64 recuperada = facturaRecuperada(d);
    bool ok = false;
    const qint64 escrita = respuesta.trimmed().toLongLong(&ok);
    if (!respuesta.trimmed().isEmpty() && (!ok || escrita <= 0))
        throw ErrorBD(QString::fromUtf8("\"%1\" no es un número de factura: la nota de crédito debe decir qué factura devuelve.")
                          .arg(respuesta),
                      devoluciones::kCodigo);
    if (recuperada > 0 && ok && escrita != recuperada)
        throw ErrorBD(QString::fromUtf8("La nota de crédito es de la factura Nº %1, la que se recuperó, no de la Nº %2.")
                          .arg(recuperada)
                          .arg(escrita),
                      devoluciones::kCodigo);
    const qint64 numero = recuperada > 0 ? recuperada : ok ? escrita : 0;
    if (numero <= 0)
        throw ErrorBD(QString::fromUtf8("La nota de crédito debe decir qué factura devuelve."), devoluciones::kCodigo);
    devoluciones::Factura f{numero, std::nullopt};
    // each user numbers his own invoices: the note returns one of its user's
    if (config.variasImpresoras == 1)
        f.idUsuario = d.idUsuario.toLongLong();
    return f;
}

// Lines priced under one IVA, priced under another so that each keeps the price with IVA the screen
// showed for it. Exempt lines keep theirs.
QVector<LineaVenta> alIva(QVector<LineaVenta> lineas, double desde, double hacia)
{
    if (desde == hacia)
        return lineas;
    for (LineaVenta &l : lineas)
        if (l.gravado())
            l.precio = Centimos(l.precio * dinero::FactorIva(true, desde) / dinero::FactorIva(true, hacia));
    return lineas;
}

// What each line of a credit note gives back, its share of the note's total as its row will store it.
QVector<devoluciones::LineaNota> lineasDeLaNota(const QVector<LineaVenta> &lineas, double porIva, double tasa,
                                                const QHash<qint64, double> &unidades)
{
    dinero::Monto gravada(dinero::Moneda::Local), exenta(dinero::Moneda::Local);
    QVector<double> valores;
    QVector<devoluciones::LineaNota> r;
    for (LineaVenta l : lineas) {
        l.precio = Centimos(l.precio);
        const dinero::Monto importe = l.importe();
        (dinero::Gravado(l.exento) ? gravada : exenta) += importe;
        valores.append(importe.valor() * dinero::FactorIva(dinero::Gravado(l.exento), porIva));
        r.append({l.codigo, l.descripcion, l.cantidad, dinero::Local(l.precio), dinero::Monto(dinero::Moneda::Local),
                  l.tipo == codigos::tipoProducto::Otro ? unidades.value(l.id, 0.0) : 0.0,
                  dinero::FactorIva(dinero::Gravado(l.exento), porIva)});
    }
    const totales::Totales tot = totales::Calcular(gravada, exenta, porIva, tasa);
    const QVector<filas_ventas::Parte> partes =
        filas_ventas::Repartir(valores, tot.total, tot.totalDivisa.value_or(dinero::Monto(dinero::Moneda::Divisa)));
    for (qsizetype i = 0; i < r.size(); ++i)
        r[i].total = partes.at(i).total;
    return r;
}

// A recalled delivery note is billed as it was recorded: its goods left with it and its money was
// counted by it, so a line added, taken off or changed on the way would bill what never left the
// shelves, or leave unbilled what did. Throws ErrorBD naming the note when the sale's lines differ.
void exigirNotaComoSeRegistro(int nota, const QVector<LineaVenta> &lineas, const QString &con)
{
    QHash<QString, QPair<double, qint64>> registrada, enVenta; // product: units, cents of the line
    const recuperados::Lineas deLaNota = *recuperados::LineasDe({recuperados::Origen::NotaEntrega, nota}, con);
    for (Recordset r =
             ConsultarEn(con, QStringLiteral("SELECT cod_producto, cantidad, precio FROM ventas v WHERE ") + deLaNota.condicion,
                         deLaNota.valores);
         !r.eof(); r.MoveNext()) {
        auto &l = registrada[r.texto(QStringLiteral("cod_producto"))];
        l.first += r.numero(QStringLiteral("cantidad"));
        l.second += dinero::Local(r.numero(QStringLiteral("precio"))).Por(r.numero(QStringLiteral("cantidad"))).centavos();
    }
    for (const LineaVenta &v : lineas) {
        auto &l = enVenta[v.codigo];
        l.first += v.cantidad;
        l.second += dinero::Local(v.precio).Por(v.cantidad).centavos();
    }
    bool igual = registrada.size() == enVenta.size();
    for (auto i = registrada.cbegin(); igual && i != registrada.cend(); ++i) {
        const auto j = enVenta.constFind(i.key());
        igual = j != enVenta.cend() && std::abs(j->first - i->first) < 0.0005 && j->second == i->second;
    }
    if (!igual)
        throw ErrorBD(QString::fromUtf8("La nota de entrega Nº %1 se factura como se registró: sus productos ya salieron con "
                                        "ella. Quite los cambios hechos a sus líneas (o pulse \"Nueva Factura\" y recupérela "
                                        "de nuevo) y facture otra venta aparte para lo que se agregue.")
                          .arg(nota),
                      QStringLiteral("TQ"));
}

// The document written in one transaction, committed, into `doc`.
void escribirDocumento(const DatosCompletar &d, const Respuestas &respuestas, const QVector<LineaVenta> &lineasVenta,
                       const QVector<PagoVenta> &pagos, const CerrarVenta &cerrarVenta, const clave_documento::Clave &clave,
                       DocumentoCompletado &doc, const QString &con)
{
    const bool esFactura = d.tipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar;
    const bool nc = d.notaCredito;
    const bool escribePedido = !esFactura && !nc;
    QVector<LineaVenta> lineas = lineasVenta;
    if (const std::optional<QString> no =
            recuperados::Negativa(d.facturaCargada && !d.facturaPorCobrar, d.nuFacturaCargada,
                                  nc ? recuperados::Documento::NotaCredito : recuperados::Documento::Factura))
        throw ErrorBD(*no, recuperados::kCodigoRecuperada);
    // An invoice user's invoice printed on the fiscal printer, a form or a ticket goes into the sales
    // book, from the shop and the restaurant alike; its credit note goes in beside it.
    const bool escribeLibro =
        esFactura && d.modoImpresion >= codigos::modoImpresion::Fiscal && d.modoImpresion <= codigos::modoImpresion::Tiquera;
    // A credit note writes what it gives back as lines of its own, even of a recalled document: the
    // day's figures must not keep counting what was refunded. A recalled note's or order's lines are
    // already the sale, counted the day they were stored: the invoice writes them no second time.
    const bool escribeLineas = nc || (!d.facturaCargada && !d.neCargada && d.nuPedidoCargado == 0);
    const bool moverStock = mueveStock(d);

    // Orders and credit notes number themselves from their own rows; the lock makes the next completion
    // wait until this one has committed (declared before the transaction, released after). The sales
    // book numbers its rows from a counter row of its month, raised late in the transaction.
    std::optional<contadores::BloqueoNumeracion> bloqueoNotas;
    if (nc)
        bloqueoNotas.emplace(contadores::SerieNotasCredito, con);
    std::optional<contadores::BloqueoNumeracion> bloqueo;
    if (escribePedido)
        bloqueo.emplace(contadores::SeriePedidos, con);

    const QString cedula = clientes::CedulaDocumento(d.letraCedula, d.numeroCedula);
    const clientes::BloqueoCliente bloqueoCliente(cedula, con);
    Transaccion t(con);
    const DatosConfiguracion config = ConfiguracionDe(d, con);
    // Every document stores its foreign figures from the rate: at 0 they would all be stored as 0. Both
    // sale windows complete through here, so both refuse alike.
    if (config.tasa <= 0)
        throw ErrorBD(dinero::kTasaInvalida, QStringLiteral("TQ"));

    doc = DocumentoCompletado();
    doc.tipo = nc ? DocumentoCompletado::NotaCredito : esFactura ? DocumentoCompletado::Factura : DocumentoCompletado::Pedido;
    doc.clave = clave.texto;
    doc.modoImpresion = d.modoImpresion;
    doc.tipoDocumentoUsuario = d.tipoDocumentoUsuario;
    doc.idUsuario = d.idUsuario;
    doc.fecha = d.fecha;
    doc.fechaNotaCredito = d.fechaNotaCredito;
    doc.facturaADevolver = respuestas.facturaADevolver;
    doc.cedula = cedula;
    doc.nombre = d.nombre;
    doc.direccion = d.direccion;
    doc.telefonos = d.telefonos;
    // the header names how it was paid: the mode last picked at the checkout; where the checkout took
    // nothing and the money is a recalled document's own, its list was never touched, and the last of
    // those payments says it
    const bool soloAnticipos =
        !pagos.isEmpty() && std::all_of(pagos.cbegin(), pagos.cend(), [](const PagoVenta &p) { return p.anticipo; });
    doc.modoPago = soloAnticipos ? cobros::ModoDeLosPagos(pagos, con) : d.modoPago;
    doc.nota = respuestas.nota;
    doc.condicion = QStringLiteral("Contado");
    doc.serialImpresora = config.serialImpresora;
    doc.igtf = config.igtf == 1;
    doc.tasa = config.tasa;
    doc.porcentajeIva = nc ? config.porIva : IvaDelDocumento(d, config, con);
    doc.mesa = d.mesa;
    doc.mesonero = d.mesonero;

    // An invoice's number is taken last (below), once everything that does not name it is written: the
    // counter row it locks is held from then to the COMMIT only, so tills completing at once wait for each
    // other that long and no longer. Its stock rows are taken before, each statement in key order, so two
    // invoices never wait for each other in a circle. A credit note leaves the invoices' counter alone:
    // the fiscal printer numbers its credit notes in a series of their own, and an invoice number spent on
    // one would leave a gap in the invoices.
    const bool numeroAlFinal = esFactura && !nc;
    if (nc)
        doc.numero = contadores::SiguienteNotaCredito(*bloqueoNotas);
    else if (numeroAlFinal)
        doc.numero = 0;
    else if (escribePedido)
        doc.numero = contadores::SiguientePedido(*bloqueo);
    else
        doc.numero = d.numeroMostrado;

    // a credit note has no head of its own: its key goes in a row of its own; it gives back no more
    // than its invoice sold and earlier notes left, and only the stock that left with the invoice
    Respuestas resp = respuestas;
    QVector<double> repuestas;
    if (nc) {
        clave_documento::Anotar(clave, doc.numero, d.fecha, con);
        const devoluciones::Factura devuelta = facturaDevuelta(d, respuestas.facturaADevolver, config);
        // a credit note gives back at the IVA its invoice charged: each line keeps the price with IVA the
        // screen showed for it
        doc.porcentajeIva = devoluciones::IvaCobrado(devuelta, con).value_or(config.porIva);
        lineas = alIva(lineas, d.porIvaVenta.value_or(doc.porcentajeIva), doc.porcentajeIva);
        if (resp.facturaADevolver.trimmed().isEmpty())
            resp.facturaADevolver = doc.facturaADevolver = QString::number(devuelta.numero);
        // a typed number names an invoice of the note's customer, when the note names one
        const std::optional<QString> cliente =
            facturaRecuperada(d) <= 0 && !d.numeroCedula.trimmed().isEmpty() ? std::optional<QString>(doc.cedula) : std::nullopt;
        repuestas = devoluciones::Registrar(
            devuelta, doc.numero,
            lineasDeLaNota(lineas, doc.porcentajeIva, doc.tasa, moverStock ? resp.unidades : QHash<qint64, double>{}), con,
            cliente);
    }

    // an order printed on a form or a ticket carries its number in nu_pedido as well
    const int nuPedido = escribePedido
            && (d.modoImpresion == codigos::modoImpresion::FormaLibre || d.modoImpresion == codigos::modoImpresion::Tiquera)
        ? doc.numero
        : 0;
    const LineasEscritas escritas =
        EscribirLineas(d, resp, lineas,
                       {doc.numero, nc ? codigos::documento::NotaCredito : codigos::documento::Factura, nuPedido, doc.tasa,
                        escribeLineas, moverStock, nc, doc.porcentajeIva, repuestas, clave.texto},
                       con);
    doc.lineas = escritas.lineas;
    // an order stored without taking its goods, whose invoice takes them now: its lines record that
    // they left, so that what undoes them gives them back
    if (!nc && d.nuPedidoCargado != 0 && moverStock) {
        const recuperados::Lineas delPedido = *recuperados::LineasDe({recuperados::Origen::Pedido, d.nuPedidoCargado}, con);
        EjecutarEn(con, QStringLiteral("UPDATE ventas v SET v.desci = 1 WHERE v.desci = 0 AND ") + delPedido.condicion,
                   delPedido.valores);
    }

    // the same rule and rounding as the totals under the window's grid
    const totales::Totales tot = totales::Calcular(escritas.gravada, escritas.exenta, doc.porcentajeIva, doc.tasa);
    doc.subtotal = tot.subtotal.valor();
    doc.iva = tot.iva.valor();
    doc.total = tot.total.valor();
    // stored in foreign cents, as every amount is kept in cents of its own currency
    doc.totalDivisa = tot.totalDivisa.value_or(dinero::Monto(dinero::Moneda::Divisa)).valor();
    doc.baseImponible = escritas.gravada.valor();
    doc.exento = escritas.exenta.valor();

    QVector<cobros::Pago> aGuardar;
    double pagado = 0;
    for (const PagoVenta &p : pagos) {
        doc.pagos.append({p.idModoPago, p.divisa, p.monto, p.anticipo, p.igtf});
        pagado += p.monto;
        aGuardar.append(cobros::PagoDe(p));
    }
    ExigirCuadre(d, lineas, doc.total, d.puedeCobrar == 1 && !nc ? pagado : 0);
    // The checkout enables FACTURAR only once the payments cover the amount due (when the shop asks
    // for payment); the document checks it again against the rows it stores, so a sale changed after
    // it was paid cannot be stored short.
    const int cobrar = esFactura ? config.cobrarFacturas : config.cobrarPedidos;
    if (d.puedeCobrar == 1 && !nc && cobrar != 0 && Centimos(doc.total - pagado) > 0)
        throw ErrorBD(QStringLiteral("Los pagos (%1) no cubren el total del documento (%2).")
                          .arg(FormatoMonto(pagado), FormatoMonto(doc.total)),
                      QStringLiteral("TQ"));
    if (d.puedeCobrar == 1 && !nc)
        cobros::GuardarPagos(aGuardar,
                             {doc.numero, doc.cedula, d.idUsuario, d.fecha, codigos::documentoPago::Factura, d.turno,
                              QStringLiteral("Factura"), doc.tasa, clave.texto},
                             con);

    // an order whose invoice the fiscal printer already issued: this invoice is that one, so it must
    // sell exactly what the order sold
    if (esFactura && d.nuPedidoCargado != 0) {
        const Recordset pedido = EjecutarEn(
            con, QStringLiteral("SELECT total, impreso_fiscal, clave FROM pedidos WHERE id_pedido = ?"), {d.nuPedidoCargado});
        doc.pedidoImpresoFiscal = !pedido.eof() && pedido.entero(QStringLiteral("impreso_fiscal")) == 1;
        // an order whose fiscal invoice was stored and not issued is issued as this invoice instead; one that
        // went to the printer unconfirmed must be settled first, or the sale could be on the record twice
        if (!pedido.eof() && !doc.pedidoImpresoFiscal && !pedido.texto(QStringLiteral("clave")).isEmpty())
            fiscal_pendiente::Retirar(pedido.texto(QStringLiteral("clave")),
                                      QStringLiteral("Abra de nuevo el programa en la caja del pedido para revisarla antes "
                                                     "de facturarlo."),
                                      con);
        if (doc.pedidoImpresoFiscal && Centimos(pedido.numero(QStringLiteral("total"))) != Centimos(doc.total))
            throw ErrorBD(QStringLiteral("La factura fiscal del pedido %1 ya fue impresa por %2: esta factura debe ser igual al "
                                         "pedido. Venda aparte lo que se agregó o quitó.")
                              .arg(d.nuPedidoCargado)
                              .arg(FormatoMonto(pedido.numero(QStringLiteral("total")))),
                          QStringLiteral("TQ"));
    }
    if (!nc && d.neCargada && d.nuNECargada > 0)
        exigirNotaComoSeRegistro(d.nuNECargada, lineas, con);

    // the open sale goes with the document, in the same transaction: both stay, or neither
    if (cerrarVenta)
        cerrarVenta(con);

    // the invoice's number, and with it the number of the rows written above
    if (numeroAlFinal)
        doc.numero = contadores::TomarFactura(d.idUsuario, config.variasImpresoras == 1, con, clave.texto);
    // a customer seen for the first time is stored under the number's lock: two tills storing new
    // customers at once would otherwise wait for each other's place in the customers' key, each forever
    clientes::GuardarClienteSiNuevo(bloqueoCliente, {doc.cedula, d.nombre, d.direccion, d.telefonos, QString()}, d.fecha);

    // the recalled documents this one closes, and the one it records as its origin
    const recuperados::Marcas marcas = marcasDe(d, doc.tipo == DocumentoCompletado::Factura ? doc.numero : 0);
    if (!nc) {
        const recuperados::Origen origen = recuperados::OrigenDe(marcas);
        if (esFactura)
            EjecutarEn(con,
                       QStringLiteral("INSERT INTO facturas (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, "
                                      "nu_factura, origen, nu_origen, clave) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {d.fecha, doc.cedula, doc.subtotal, doc.iva, doc.total, d.idUsuario, doc.totalDivisa, doc.numero,
                        int(origen.tipo), origen.numero, clave.texto});
        else
            EjecutarEn(con,
                       QStringLiteral("INSERT INTO pedidos (id_pedido, fecha, cedula, subtotal, iva, total, id_usuario, "
                                      "montodivisa, id_cobrado, clave) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {doc.numero, d.fecha, doc.cedula, doc.subtotal, doc.iva, doc.total, d.idUsuario, doc.totalDivisa,
                        codigos::cobro::Abierto, clave.texto});
    }

    if (escribeLibro && nc) {
        libro_ventas::Asiento a = libro_ventas::AsientoNotaCredito(doc.cedula, d.fecha, doc.numero, doc.facturaADevolver,
                                                                   doc.total, doc.baseImponible, doc.porcentajeIva, doc.iva);
        a.idUsuario = d.idUsuario;
        a.clave = clave.texto;
        libro_ventas::Anotar(a, con);
    } else if (escribeLibro) {
        const QString numero = QString::number(doc.numero);
        libro_ventas::Anotar({doc.cedula,
                              d.fecha,
                              numero,
                              numero,
                              doc.total,
                              doc.baseImponible,
                              doc.porcentajeIva,
                              doc.iva,
                              codigos::transaccionLibro::Factura,
                              {},
                              d.idUsuario,
                              clave.texto},
                             con);
    }

    recuperados::Cerrar(marcas, con);

    // what the fiscal printer is to issue is kept with the document, until the printer is seen to issue it
    if (d.modoImpresion == codigos::modoImpresion::Fiscal && !doc.pedidoImpresoFiscal) {
        QString error;
        const auto pasos = ArmarSecuenciaFiscal(DocumentoFiscalDe(doc), &error);
        if (!pasos)
            throw ErrorBD(error, QStringLiteral("TQ"));
        fiscal_pendiente::Anotar(clave.texto, int(doc.tipo), doc.numero, d.idUsuario, *pasos, con);
    }

    t.confirmar();
}
} // namespace

DocumentoCompletado GuardarDocumento(const DatosCompletar &d, const Respuestas &respuestas, const QVector<LineaVenta> &lineas,
                                     const QVector<PagoVenta> &pagos, const CerrarVenta &cerrarVenta, const QString &con)
{
    const clave_documento::Clave clave{d.notaCredito ? clave_documento::Cabecera::NotaCredito
                                           : d.tipoDocumentoUsuario == codigos::tipoDocumentoUsuario::Facturar
                                           ? clave_documento::Cabecera::Factura
                                           : clave_documento::Cabecera::Pedido,
                                       d.clave.isEmpty() ? conexiones::nuevaClave() : d.clave};
    DocumentoCompletado doc;
    clave_documento::Guardar(clave, con, doc,
                             [&] { escribirDocumento(d, respuestas, lineas, pagos, cerrarVenta, clave, doc, con); });
    return doc;
}

void DeshacerNegada(const CerrarVenta &siSeNiega, const QString &con)
{
    if (!siSeNiega)
        return;
    try {
        transacciones::ConReintentos([&] {
            Transaccion t(con);
            siSeNiega(con);
            t.confirmar();
        });
    } catch (const ErrorBD &e) {
        AnotarError(e, QStringLiteral("nota de crédito negada"));
        dialogos::mensaje(QStringLiteral("No se pudo deshacer lo pedido para la nota de crédito: ") + ExplicarError(e), {},
                          dialogos::Icono::Error);
    }
}

std::optional<DocumentoCompletado> Completar(const DatosCompletar &d, const Respuestas &respuestas,
                                             const QVector<LineaVenta> &lineas, const QVector<PagoVenta> &pagos,
                                             const CerrarVenta &cerrarVenta, const QString &con, const CerrarVenta &siSeNiega)
{
    try {
        return transacciones::ConReintentos([&] { return GuardarDocumento(d, respuestas, lineas, pagos, cerrarVenta, con); });
    } catch (const ErrorBD &e) {
        if (e.codigo() == clave_documento::kCodigoIncierto)
            throw;
        if (d.notaCredito && e.codigo() == devoluciones::kCodigo)
            DeshacerNegada(siSeNiega, con);
        if (e.codigo() == recuperados::kCodigoYaCerrado) {
            dialogos::mensaje(recuperados::kYaCerrado, {}, dialogos::Icono::Error);
        } else {
            AnotarError(e, QStringLiteral("guardar documento"));
            dialogos::mensaje(QStringLiteral("No se pudo guardar el documento: ") + ExplicarError(e), {}, dialogos::Icono::Error);
        }
        return std::nullopt;
    }
}
} // namespace completar
