// Every way a stored document or an open sale is undone, recalled or moved, over one shop: a composite
// (CMB, two X1) whose recipe is changed to three X1 after it was sold, prepayments in local money and in
// dollars, a collection, IGTF on. After the step, the stock, the payments, instalments and deposits, the
// shift closing's takings by mode and the sales book are what the documents left say, to the cent; doing
// the step again is refused or changes nothing.
#include "core/caja/cierre_caja.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "core/esquema/registro_esquema.h"
#include "documentos/cobros.h"
#include "documentos/completar.h"
#include "documentos/devoluciones.h"
#include "documentos/factura_por_cobrar.h"
#include "documentos/fiscal_pendiente.h"
#include "documentos/nota_entrega.h"
#include "documentos/pagos.h"
#include "documentos/recuperados.h"
#include "maintenance/numeros_documento.h"
#include "maintenance/reinicio.h"
#include "money/abonos.h"
#include "purchases/compras.h"
#include "restaurant/anulaciones.h"
#include "restaurant/cuenta_mesa.h"
#include "restaurant/lineas_mesa.h"
#include "restaurant/mesas.h"
#include "sales/recuperar_documentos.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QScopeGuard>

#include <functional>

namespace {
const QDate kHoy(2024, 5, 3);
const QString kCajero = QStringLiteral("13");
constexpr int kSesion = 0; // usuarios.sesion of the cashier, the waiter's window's sale session
constexpr int kSala = 1;
constexpr double kTasa = 40;

QVector<LineaVenta> combos(double cantidad)
{
    LineaVenta l;
    l.id = 1;
    l.codigo = l.producto = l.descripcion = QStringLiteral("CMB");
    l.exento = QStringLiteral("NO");
    l.tipo = codigos::tipoProducto::Compuesto;
    l.cantidad = cantidad;
    l.precio = 50;
    return {l};
}

PagoVenta efectivo(double monto) { return {2, codigos::divisa::Local, monto, {}, 0, {}, {}}; }
PagoVenta dolares(double dolares) { return {5, codigos::divisa::Extranjera, dolares * kTasa, {}, 0, {}, {}, dolares}; }

// The cashier's invoice, printed on a form: it goes into the sales book.
completar::DatosCompletar datos()
{
    completar::DatosCompletar d;
    d.idUsuario = kCajero;
    d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Facturar;
    d.puedeCobrar = 1;
    d.modoImpresion = codigos::modoImpresion::FormaLibre;
    d.turno = 1;
    d.fecha = d.fechaNotaCredito = kHoy;
    d.letraCedula = QStringLiteral("V");
    d.numeroCedula = QStringLiteral("5");
    d.nombre = QStringLiteral("ANA");
    return d;
}

// Invoice 21: two CMB (116 with IVA), paid 76 in cash and 1 dollar.
void facturar() { completar::GuardarDocumento(datos(), {}, combos(2), {efectivo(76), dolares(1)}, {}); }

// Delivery note 1: two CMB, 116, of which `pago` was paid when it was issued.
void entregar(const PagoVenta &pago) { nota_entrega::Guardar(datos(), {}, combos(2), {pago}, true, {}); }

// A collection of 20 in cash on note 1.
void cobrarNota()
{
    abonos::Abono a;
    a.clase = abonos::Clase::Nota;
    a.numero = 1;
    a.cedula = QStringLiteral("V-5");
    a.deuda = abonos::leerDocumento(abonos::Clase::Nota, 1).deuda;
    a.modo = {2, codigos::divisa::Local};
    a.monto = QStringLiteral("20");
    a.idUsuario = kCajero;
    a.fecha = kHoy;
    a.turno = 1; // the shift the closing reads
    QCOMPARE(abonos::registrar(a, kTasa).resultado, abonos::Resultado::Registrado);
}

void cambiarReceta() { Ejecutar(QStringLiteral("UPDATE productos_compuestos SET cantidad = 3 WHERE cod_producto_ma = 'CMB'")); }

pagos::VentaEnCobro enCobro(int numero, bool nota = false) { return {kCajero, kSesion, numero, nota, false}; }
// A table's checkout: its payments are the table's, in its hall.
pagos::VentaEnCobro enMesa(int mesa) { return {kCajero, kSesion, mesa, false, true, kSala}; }

void pagar(const pagos::VentaEnCobro &v, const QString &modo, const QString &monto)
{
    pagos::Pago p;
    p.modo = modo;
    p.monto = monto;
    p.letraCedula = QStringLiteral("V");
    p.numeroCedula = QStringLiteral("5");
    QCOMPARE(pagos::RegistrarPago(v, p, 116, kTasa).resultado, pagos::Resultado::Registrado);
}

// The recalled note invoiced as the shop window completes it: the sale's payments as its checkout has
// them, its work rows going with the document.
void facturarNota(const QVector<PagoVenta> &pagos)
{
    completar::DatosCompletar d = datos();
    d.neCargada = true;
    d.nuNECargada = 1;
    d.retirarProducto = false;
    d.numeroMostrado = 21;
    completar::GuardarDocumento(d, {}, combos(2), pagos, [](const QString &con) {
        EjecutarEn(con, QStringLiteral("DELETE FROM temp_pagos WHERE id_usuario = ? AND sesion = ?"), {kCajero, kSesion});
    });
}

void recuperarNota()
{
    const std::optional<recuperar::NotaCargada> n = recuperar::CargarNota(1, {kCajero, kSesion, 21, 0, kCajero});
    QVERIFY(n);
    QCOMPARE(n->lineas, 1);
}

numeros_documento::Resultado eliminar(numeros_documento::Documento documento, qint64 numero)
{
    return numeros_documento::eliminar({documento, numero, kCajero}).resultado;
}

qint64 plato(int mesa) { return lineas_mesa::AgregarPlato({kCajero, mesa, kSala}, {QStringLiteral("CMB"), 2, 50, 3}); }

anulaciones::Registro registro() { return {kCajero, 1, QStringLiteral("J-1"), QDateTime(kHoy, QTime(12, 0))}; }

// The table's bill as the restaurant stores it.
void facturarMesa(int mesa)
{
    cuenta_mesa::DatosMesa m;
    static_cast<completar::DatosCompletar &>(m) = datos();
    m.mesa = mesa;
    m.sala = kSala;
    m.sesionVenta = kSesion;
    m.retirarProducto = false;
    cuenta_mesa::Controlador(m).guardar(m, {});
}

// An ErrorBD with that code, and nothing else, from `paso`.
void exigirError(const std::function<void()> &paso, const QString &codigo)
{
    try {
        paso();
    } catch (const ErrorBD &e) {
        QCOMPARE(e.codigo(), codigo);
        return;
    }
    QFAIL("stored");
}

// What the documents left say: X1's stock, the shift's takings by mode, the deposits, the instalments,
// the sales book and the payments still open at a checkout.
QString cifras()
{
    caja::Turno turno;
    turno.fechaApertura = turno.fechaCierre = kHoy;
    turno.horaApertura = turno.horaCierre = QStringLiteral("08:00:00");
    turno.turno = 1;
    const caja::ResumenCierre r = caja::leerResumen(QStringLiteral("J-1"), kCajero.toLongLong(), turno, kHoy,
                                                    QStringLiteral("20:00:00"), caja::factorIva());
    QStringList modos;
    for (const caja::ModoCierre &m : r.modos)
        modos << QStringLiteral("%1 %2").arg(m.modo, FormatoMonto(m.monto));
    const auto suma = [](const QString &sql) { return FormatoMonto(Consultar(sql).numero(QStringLiteral("n"))); };
    return QStringLiteral("X1 %1 | %2 | depositos %3 | abonos %4 | libro %5 | por cobrar %6 | igtf %7")
        .arg(FormatoNumero(Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = 'X1'"))
                               .numero(QStringLiteral("cantidad")),
                           0),
             modos.join(QStringLiteral(", ")), suma(QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS n FROM depositos")),
             suma(QStringLiteral("SELECT COUNT(*) AS n FROM pagos_abonos")),
             suma(QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS n FROM libro_ventas")),
             suma(QStringLiteral("SELECT COUNT(*) AS n FROM temp_pagos")),
             suma(QStringLiteral("SELECT COALESCE(SUM(igtf), 0) AS n FROM pagos")));
}

// Invoice 21 made from a recalled delivery note, order or invoice on credit (two CMB, 116), as the shop
// window completes it; `antes` runs once the document is stored, before it is recalled. `trabajo`: the
// reset job of its series.
void facturarRecuperado(const QString &serie, int *trabajo, const std::function<void()> &antes = {})
{
    if (serie == u"nota") {
        entregar(efectivo(40));
        if (antes)
            antes();
        recuperarNota();
        pagar(enCobro(21, true), QStringLiteral("Efectivo"), QStringLiteral("76"));
        facturarNota(pagos::PagosDeSesion(enCobro(21, true)));
        *trabajo = 3;
    } else if (serie == u"pedido") {
        completar::DatosCompletar d = datos();
        d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Pedidos;
        const int pedido = completar::GuardarDocumento(d, {}, combos(2), {efectivo(116)}, {}).numero;
        if (antes)
            antes();
        QCOMPARE(recuperar::CargarPedido(pedido, {kCajero, kSesion, 21, pedido, kCajero}).lineas, 1);
        completar::DatosCompletar f = datos();
        f.nuPedidoCargado = pedido;
        f.retirarProducto = false; // the order took its goods
        completar::GuardarDocumento(f, {}, combos(2), pagos::PagosDeSesion(enCobro(21)), [](const QString &con) {
            EjecutarEn(con, QStringLiteral("DELETE FROM temp_pagos WHERE id_usuario = ? AND sesion = ?"), {kCajero, kSesion});
        });
        *trabajo = 4;
    } else {
        // credit invoice 1 (two CMB at 1,25 dollars, written with its key as a till writes it), collected
        Ejecutar("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc, clave) "
                 "VALUES ('2024-05-01', 'V-5', 2.5, 0.4, 2.9, 13, 2.9, 1, 'fpc1')");
        Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, "
                 "tipo, id_tpv, desci, por_iva, total, clave) VALUES ('V-5', 'CMB', 2, 13, 1, 45, '2024-05-01', 1.25, 1, 2, "
                 "1, 16, 104.4, 'fpc1')");
        Ejecutar("UPDATE productos SET cantidad = 96 WHERE cod_producto = 'X1'");
        if (antes)
            antes();
        QVERIFY(recuperar::CargarFactura(recuperar::ModoFactura::PorCobrar, 1, {kCajero, kSesion, 21, 0, kCajero}, kHoy));
        completar::DatosCompletar d = datos();
        d.facturaCargada = d.facturaPorCobrar = true;
        d.nuFacturaCargada = 1;
        completar::GuardarDocumento(d, {}, combos(2), {efectivo(116)}, {});
        *trabajo = 7;
    }
}

// A credit note as a till makes it: what it gives back of which invoice, by whom. `factura` empty: the
// invoice was recalled into the sale (invoice 21), so nobody types its number.
struct Devolucion {
    QString factura;
    QString codigo;
    double cantidad = 0;
    double precio = 0;
    bool aceptada = false;
    QString usuario = kCajero;
    std::optional<double> ivaVenta = std::nullopt; // the IVA the till showed the note's prices at
};
// Why the last note refused was refused.
QString g_negativa;

// Stores the note through the one completion every window uses; a table's note as the restaurant
// makes it: the dish ordered on table 2, which takes its stock then, and the table closed as the note
// (the program takes the dish back when the note is refused, and says so in g_negativa when it did
// not). True when it was stored.
bool devolver(const Devolucion &n, bool mesa)
{
    completar::DatosCompletar d = datos();
    d.idUsuario = n.usuario;
    d.notaCredito = true;
    d.porIvaVenta = n.ivaVenta;
    completar::Respuestas r;
    if (mesa) {
        r.facturaADevolver = n.factura;
        const qint64 plato =
            lineas_mesa::AgregarPlato({n.usuario, 2, kSala},
                                      {n.codigo, n.cantidad, n.precio,
                                       n.codigo == u"CMB" ? codigos::tipoProducto::Compuesto : codigos::tipoProducto::Producto});
        cuenta_mesa::DatosMesa m;
        static_cast<completar::DatosCompletar &>(m) = d;
        m.mesa = 2;
        m.sala = kSala;
        m.sesionVenta = kSesion;
        m.retirarProducto = false;
        try {
            cuenta_mesa::Controlador(m).guardar(m, r);
            return true;
        } catch (const ErrorBD &e) {
            if (e.codigo() != devoluciones::kCodigo)
                throw;
            g_negativa = e.mensaje();
            // nothing was served or given back: the dish left the table with its stock, which is free again
            if (!Consultar(QStringLiteral("SELECT 1 FROM ventasmesas WHERE id_tempventa = ?"), {plato}).eof())
                g_negativa += QStringLiteral(" (y el plato quedó en la mesa)");
            if (!Consultar(QStringLiteral("SELECT 1 FROM mesas WHERE numero = 2 AND id_sala = ? AND estatus <> 0"), {kSala})
                     .eof())
                g_negativa += QStringLiteral(" (y la mesa quedó ocupada)");
            return false;
        }
    }
    r.facturaADevolver = n.factura;
    if (n.factura.isEmpty()) {
        d.facturaCargada = true;
        d.nuFacturaCargada = 21;
    }
    LineaVenta l = combos(n.cantidad).first();
    l.codigo = l.producto = l.descripcion = n.codigo;
    l.tipo = n.codigo == u"CMB" ? codigos::tipoProducto::Compuesto : codigos::tipoProducto::Producto;
    l.precio = n.precio;
    try {
        completar::GuardarDocumento(d, r, {l}, {}, {});
        return true;
    } catch (const ErrorBD &e) {
        if (e.codigo() != devoluciones::kCodigo)
            throw;
        g_negativa = e.mensaje();
        return false;
    }
}

// Credit notes of a product counted in units too: the goods and the units of each.
using Notas = QList<QPair<double, double>>;

// X1's stock and what the sales book adds up to.
QString existenciaYLibro()
{
    return QStringLiteral("X1 %1 | libro %2")
        .arg(FormatoNumero(Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = 'X1'"))
                               .numero(QStringLiteral("cantidad")),
                           0),
             FormatoMonto(
                 Consultar(QStringLiteral("SELECT COALESCE(SUM(monto), 0) AS n FROM libro_ventas")).numero(QStringLiteral("n"))));
}

// Invoice 21 of user 14 as well (one series per user): one X1 at 10, 11,60.
void facturarOtroUsuario(bool mismosCombos = false)
{
    Ejecutar("UPDATE configuracion SET variasimpresoras = 1");
    Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (20, 14)");
    completar::DatosCompletar d = datos();
    d.idUsuario = QStringLiteral("14");
    if (mismosCombos) {
        completar::GuardarDocumento(d, {}, combos(2), {efectivo(116)}, {});
        return;
    }
    LineaVenta l = combos(1).first();
    l.codigo = l.producto = l.descripcion = QStringLiteral("X1");
    l.tipo = codigos::tipoProducto::Producto;
    l.precio = 10;
    completar::GuardarDocumento(d, {}, {l}, {efectivo(11.6)}, {});
}
} // namespace

class PruebaDeshacer : public QObject
{
    Q_OBJECT

    GuionDialogos *m_guion = nullptr;

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        m_guion = new GuionDialogos;
        soporte::vaciar({"facturas",
                         "facturas_fpc",
                         "notasentrega",
                         "pedidos",
                         "pedidos_anulados",
                         "nu_factura",
                         "nu_entrega",
                         "pagos",
                         "pagos_abonos",
                         "depositos",
                         "ventas",
                         "ventas_productos",
                         "libro_ventas",
                         "productos",
                         "productos_compuestos",
                         "productos_eliminados",
                         "clientes",
                         "ventasmesas",
                         "pc_mesas",
                         "mesas",
                         "temp_pagos",
                         "temp_venta",
                         "compras",
                         "compras_productos",
                         "claves_documentos"});
        Ejecutar("UPDATE configuracion SET valor_divisa = 40, igtf = 1, por_igtf = 3, por_iva = 16, variasimpresoras = 0, "
                 "cobrarfacturas = 1, cobrarpedidos = 0, agregarnota = 0, modo_venta = 0");
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (20, 13)");
        Ejecutar("INSERT INTO nu_entrega (numero) VALUES (0)");
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, cantidad, und_ind, foto, "
                 "id_tipoproducto, cod_tipounidad) VALUES ('X1', 'X1', 'X1', 'NO', 100, 0, '', 1, 1), "
                 "('CMB', 'CMB', 'CMB', 'NO', 0, 0, '', 3, 1)");
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('CMB', 2, 'X1')");
        Ejecutar("INSERT INTO clientes (cedulapk, nombre) VALUES ('V-5', 'ANA')");
        Ejecutar("INSERT INTO mesas (numero, estatus, id_sala) VALUES (1, 0, 1), (3, 0, 1)");
    }
    void cleanup() { delete m_guion; }

    void deshacer_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<QString>("queda");
        const QString vendida = QStringLiteral("X1 96 | Efectivo 76,00, Divisa 1,00 | depositos 76,00 | abonos 0,00 | "
                                               "libro 116,00 | por cobrar 0,00 | igtf 0,00");
        const QString nada =
            QStringLiteral("X1 100 |  | depositos 0,00 | abonos 0,00 | libro 0,00 | por cobrar 0,00 | igtf 0,00");
        QTest::newRow("última factura eliminada") << "eliminar factura" << nada;
        QTest::newRow("última nota eliminada") << "eliminar nota" << nada;
        // the shift's closing counts the 20 collected on the note: its drawer took them
        QTest::newRow("nota con un cobro, no se elimina")
            << "eliminar nota cobrada"
            << "X1 96 | Efectivo 60,00 | depositos 40,00 | abonos 2,00 | libro 0,00 | por cobrar 0,00 | igtf 0,00";
        QTest::newRow("nota de crédito de un combo")
            << "nota de credito"
            << "X1 98 | Efectivo 76,00, Divisa 1,00 | depositos 76,00 | abonos 0,00 | libro 58,00 | por cobrar 0,00 | igtf 0,00";
        QTest::newRow("pedido anulado") << "anular pedido" << nada;
        QTest::newRow("plato quitado de la mesa") << "quitar plato" << nada;
        QTest::newRow("mesa anulada, sus pagos con ella")
            << "anular mesa"
            << "X1 96 |  | depositos 0,00 | abonos 0,00 | libro 0,00 | por cobrar 0,00 | igtf 0,00";
        // the dollar paid 38,83 of the bill and 1,16 of IGTF: the cash pays the rest, the drawer keeps the
        // whole dollar
        QTest::newRow("mesa movida con sus pagos y facturada")
            << "mover mesa"
            << "X1 96 | Efectivo 77,17, Divisa 1,00 | depositos 77,17 | abonos 0,00 | libro 116,00 | por cobrar 0,00 | igtf 1,16";
        QTest::newRow("nota pagada en bolívares, facturada")
            << "nota en bolivares"
            << "X1 96 | Efectivo 116,00 | depositos 116,00 | abonos 1,00 | libro 116,00 | por cobrar 0,00 | igtf 0,00";
        QTest::newRow("nota pagada en dólares, facturada") << "nota en dolares"
                                                           << "X1 96 | Efectivo 76,00, Divisa 1,00 | depositos 76,00 | "
                                                              "abonos 1,00 | libro 116,00 | por cobrar 0,00 | igtf 0,00";
        QTest::newRow("nota con un cobro, facturada")
            << "nota cobrada"
            << "X1 96 | Efectivo 116,00 | depositos 96,00 | abonos 2,00 | libro 116,00 | por cobrar 0,00 | igtf 0,00";
        QTest::newRow("factura de una por cobrar, no se elimina")
            << "por cobrar"
            << "X1 96 | Efectivo 116,00 | depositos 116,00 | abonos 0,00 | libro 116,00 | por cobrar 0,00 | igtf 0,00";
        QTest::newRow("factura emitida recuperada, no se vuelve a facturar") << "factura recuperada" << vendida;
        // the purchase brought 10 X1 to an empty shelf and the invoice took 4 of them: the 10 go out again
        QTest::newRow("compra eliminada con lo vendido")
            << "eliminar compra"
            << "X1 -4 | Efectivo 76,00, Divisa 1,00 | depositos 76,00 | abonos 0,00 | libro 116,00 | por cobrar 0,00 | igtf 0,00";
    }
    void deshacer()
    {
        QFETCH(QString, camino);
        using numeros_documento::Documento;
        using numeros_documento::Resultado;
        // the step, run once and run again
        std::function<void(bool)> paso;
        if (camino == u"eliminar factura") {
            facturar();
            cambiarReceta();
            paso = [](bool otra) {
                QCOMPARE(eliminar(Documento::Factura, 21), otra ? Resultado::NoEsUltimo : Resultado::Eliminado);
            };
        } else if (camino == u"eliminar nota") {
            entregar(efectivo(40));
            cambiarReceta();
            paso = [](bool otra) {
                QCOMPARE(eliminar(Documento::NotaEntrega, 1), otra ? Resultado::NoEsUltimo : Resultado::Eliminado);
            };
        } else if (camino == u"eliminar nota cobrada") {
            entregar(efectivo(40));
            cobrarNota();
            paso = [](bool) {
                const numeros_documento::Desenlace d = numeros_documento::eliminar({Documento::NotaEntrega, 1, kCajero});
                QCOMPARE(d.resultado, Resultado::ConAbonos);
                QCOMPARE(d.abonos, QStringList{QStringLiteral("20,00 Efectivo del 03/05/2024")});
            };
        } else if (camino == u"nota de credito") {
            facturar();
            cambiarReceta();
            paso = [](bool otra) {
                if (otra)
                    return; // a second credit note is a document of its own
                completar::DatosCompletar d = datos();
                d.notaCredito = true;
                completar::Respuestas r;
                r.facturaADevolver = QStringLiteral("21");
                completar::GuardarDocumento(d, r, combos(1), {}, {});
            };
        } else if (camino == u"anular pedido") {
            completar::DatosCompletar d = datos();
            d.idUsuario = QStringLiteral("15");
            d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Pedidos;
            d.puedeCobrar = 0;
            const int pedido = completar::GuardarDocumento(d, {}, combos(2), {}, {}).numero;
            cambiarReceta();
            paso = [pedido](bool otra) {
                QCOMPARE(recuperar::AnularPedido(pedido, QStringLiteral("error"), kHoy, QStringLiteral("15")),
                         otra ? recuperar::Anulacion::NoAbierto : recuperar::Anulacion::Anulado);
            };
        } else if (camino == u"quitar plato") {
            const qint64 id = plato(1);
            cambiarReceta();
            paso = [id](bool otra) { QCOMPARE(anulaciones::AnularItem(id, kSala), !otra); };
        } else if (camino == u"anular mesa") {
            plato(1);
            pagar(enMesa(1), QStringLiteral("Divisa"), QStringLiteral("1"));
            paso = [](bool otra) { QCOMPARE(anulaciones::AnularMesa(1, kSala, registro()), otra ? 0 : 1); };
        } else if (camino == u"mover mesa") {
            plato(1);
            pagar(enMesa(1), QStringLiteral("Divisa"), QStringLiteral("1"));
            pagar(enMesa(1), QStringLiteral("Efectivo"), QStringLiteral("77,17"));
            cambiarReceta();
            paso = [](bool otra) {
                int movidas = -1;
                QCOMPARE(mesas::Mover({kCajero, 1, kSala, 3, kSala, kCajero, kSesion}, &movidas),
                         mesas::ResultadoTraslado::Hecho);
                QCOMPARE(movidas, otra ? 0 : 1);
                if (!otra)
                    facturarMesa(3);
            };
        } else if (camino == u"nota en bolivares" || camino == u"nota en dolares" || camino == u"nota cobrada") {
            entregar(camino == u"nota en dolares" ? dolares(1) : efectivo(40));
            if (camino == u"nota cobrada")
                cobrarNota();
            cambiarReceta();
            recuperarNota();
            pagar(enCobro(21, true), QStringLiteral("Efectivo"),
                  camino == u"nota cobrada" ? QStringLiteral("56") : QStringLiteral("76"));
            // what the note took in local money was no foreign payment: no IGTF on it
            const pagos::Saldo s = pagos::CalcularSaldo(enCobro(21, true), 116, kTasa, pagos::LeerConfiguracionCobro());
            QCOMPARE(s.restante, 0.0);
            if (camino != u"nota en dolares")
                QVERIFY(!s.igtf);
            // pressed twice over the same sale: the note is closed by the first
            paso = [pagos = pagos::PagosDeSesion(enCobro(21, true))](bool otra) {
                if (otra)
                    exigirError([&] { facturarNota(pagos); }, recuperados::kCodigoYaCerrado);
                else
                    facturarNota(pagos);
            };
        } else if (camino == u"por cobrar") {
            // credit invoice 1: two CMB at 1,25 dollars, the stock taken when it was stored
            Ejecutar("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc) "
                     "VALUES ('2024-05-01', 'V-5', 2.5, 0.4, 2.9, 13, 2.9, 1)");
            Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, "
                     "tipo, id_tpv, desci) VALUES ('V-5', 'CMB', 2, 13, 1, 45, '2024-05-01', 1.25, 1, 2, 1)");
            Ejecutar("UPDATE productos SET cantidad = 96 WHERE cod_producto = 'X1'");
            QVERIFY(recuperar::CargarFactura(recuperar::ModoFactura::PorCobrar, 1, {kCajero, kSesion, 21, 0, kCajero}, kHoy));
            completar::DatosCompletar d = datos();
            d.facturaCargada = d.facturaPorCobrar = true;
            d.nuFacturaCargada = 1;
            completar::GuardarDocumento(d, {}, combos(2), {efectivo(116)}, {});
            QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas_fpc").entero("n"), 0);
            paso = [](bool) {
                const numeros_documento::Desenlace e = numeros_documento::eliminar({Documento::Factura, 21, kCajero});
                QCOMPARE(e.resultado, Resultado::DeUnaFacturaPorCobrar);
                QCOMPARE(e.nota, 1);
            };
        } else if (camino == u"factura recuperada") {
            facturar();
            QVERIFY(recuperar::CargarFactura(recuperar::ModoFactura::Ventas, 21, {kCajero, kSesion, 22, 0, kCajero}, kHoy));
            paso = [](bool) {
                completar::DatosCompletar d = datos();
                d.facturaCargada = true;
                d.nuFacturaCargada = 21;
                exigirError([&] { completar::GuardarDocumento(d, {}, combos(2), {efectivo(116)}, {}); },
                            recuperados::kCodigoRecuperada);
                exigirError([&] { nota_entrega::Guardar(d, {}, combos(2), {efectivo(116)}, true, {}); },
                            recuperados::kCodigoRecuperada);
                exigirError([&] { nota_entrega::GuardarRecibo(d, {}, combos(2), {efectivo(116)}, {}); },
                            recuperados::kCodigoRecuperada);
            };
        } else if (camino == u"eliminar compra") {
            Ejecutar("UPDATE productos SET cantidad = 10 WHERE cod_producto = 'X1'");
            Ejecutar("INSERT INTO compras (id_compra, nu_factura, cod_proveedor, fecha, nu_controli) "
                     "VALUES (1, 'A-1', 'P1', '2024-05-01', 'C-1')");
            Ejecutar("INSERT INTO compras_productos (cod_producto, costo, cantidad, nu_controli, tipo_inventario, id_compra) "
                     "VALUES ('X1', 10, 10, 'C-1', 1, 1)");
            facturar();
            paso = [](bool otra) { QCOMPARE(compras::Eliminar(1), otra ? 0 : 1); };
        } else {
            QFAIL("camino desconocido");
        }
        if (QTest::currentTestFailed())
            return;
        paso(false);
        if (QTest::currentTestFailed())
            return;
        QTEST(cifras(), "queda");
        paso(true);
        if (QTest::currentTestFailed())
            return;
        QTEST(cifras(), "queda");
    }

    // A credit note gives back at most what its invoice sold (invoice 21: two CMB at 50, 116), at the
    // price it sold it, less what earlier notes gave back, and puts on the shelves only what left them
    // with the invoice; every note goes through the one completion, shop and table alike.
    void devoluciones_data()
    {
        QTest::addColumn<QString>("factura"); // how invoice 21 was sold
        QTest::addColumn<QVector<Devolucion>>("notas");
        QTest::addColumn<QString>("queda");
        const QString n21 = QStringLiteral("21");
        const QString cmb = QStringLiteral("CMB");
        QTest::newRow("dos notas por el combo entero, una tercera no")
            << "tienda" << QVector<Devolucion>{{n21, cmb, 1, 50, true}, {n21, cmb, 1, 50, true}, {n21, cmb, 1, 50, false}}
            << "X1 100 | libro 0,00";
        QTest::newRow("una y luego dos de dos")
            << "tienda" << QVector<Devolucion>{{n21, cmb, 1, 50, true}, {n21, cmb, 2, 50, false}} << "X1 98 | libro 58,00";
        QTest::newRow("factura nunca emitida")
            << "tienda" << QVector<Devolucion>{{QStringLiteral("7"), cmb, 1, 50, false}} << "X1 96 | libro 116,00";
        QTest::newRow("producto que la factura no vendió")
            << "tienda" << QVector<Devolucion>{{n21, QStringLiteral("X1"), 1, 10, false}} << "X1 96 | libro 116,00";
        QTest::newRow("a un precio por encima del vendido")
            << "tienda" << QVector<Devolucion>{{n21, cmb, 1, 60, false}, {n21, cmb, 1, 50, true}} << "X1 98 | libro 58,00";
        QTest::newRow("vendido sin retirar producto: no vuelve nada al estante")
            << "sin retirar" << QVector<Devolucion>{{n21, cmb, 2, 50, true}, {n21, cmb, 1, 50, false}} << "X1 100 | libro 0,00";
        QTest::newRow("de la factura recuperada: vuelve lo que salió")
            << "tienda" << QVector<Devolucion>{{QString(), cmb, 2, 50, true}, {QString(), cmb, 1, 50, false}}
            << "X1 100 | libro 0,00";
        // the note's own dish took its stock when it was ordered: given back with the invoice's
        QTest::newRow("la mesa cobró 50 por plato")
            << "mesa" << QVector<Devolucion>{{n21, cmb, 1, 60, false}, {n21, cmb, 1, 50, true}, {n21, cmb, 2, 50, false}}
            << "X1 98 | libro 58,00";
        QTest::newRow("una serie por usuario: la factura 21 de cada uno")
            << "dos usuarios"
            << QVector<Devolucion>{{n21, cmb, 1, 50, false, QStringLiteral("14")},
                                   {n21, QStringLiteral("X1"), 1, 10, true, QStringLiteral("14")},
                                   {n21, cmb, 2, 50, true},
                                   {n21, QStringLiteral("X1"), 1, 10, false, QStringLiteral("14")}}
            << "X1 100 | libro 0,00";
        // each 21 sold two CMB: what one user's note returned is no return of the other's
        QTest::newRow("una serie por usuario: las dos 21 vendieron lo mismo")
            << "dos usuarios, lo mismo"
            << QVector<Devolucion>{{n21, cmb, 2, 50, true, QStringLiteral("14")},
                                   {n21, cmb, 2, 50, true},
                                   {n21, cmb, 1, 50, false}}
            << "X1 100 | libro 0,00";
    }
    void devoluciones()
    {
        QFETCH(QString, factura);
        QFETCH(QVector<Devolucion>, notas);
        QFETCH(QString, queda);
        // what was paid is not what this is about
        Ejecutar("UPDATE configuracion SET cobrarfacturas = 0");
        if (factura == u"mesa") {
            plato(1);
            facturarMesa(1);
        } else if (factura == u"sin retirar") {
            completar::DatosCompletar d = datos();
            d.retirarProducto = false;
            completar::GuardarDocumento(d, {}, combos(2), {efectivo(116)}, {});
        } else {
            facturar();
            if (factura.startsWith(QLatin1String("dos usuarios")))
                facturarOtroUsuario(factura.endsWith(QLatin1String("lo mismo")));
        }
        // the recipe changed since the sale gives back neither more nor less
        cambiarReceta();
        for (qsizetype i = 0; i < notas.size(); ++i) {
            g_negativa.clear();
            QVERIFY2(devolver(notas.at(i), factura == u"mesa") == notas.at(i).aceptada, qPrintable(QString::number(i)));
            QVERIFY2(!g_negativa.contains(QStringLiteral(" (y ")), qPrintable(g_negativa));
        }
        QCOMPARE(existenciaYLibro(), queda);
    }

    // Invoice 21 charged 16 % (two CMB, 116); the IVA is 12 % when the unit comes back: the note gives it
    // back at the invoice's IVA, at the price with IVA the till showed, and its refusal speaks in it.
    void devolucionTrasCambiarElIva_data()
    {
        QTest::addColumn<QString>("factura");
        QTest::addColumn<Devolucion>("nota");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("negativa");
        const QString n21 = QStringLiteral("21");
        const QString cmb = QStringLiteral("CMB");
        QTest::newRow("58 como se vendió, escrita la factura")
            << "tienda" << Devolucion{n21, cmb, 1, 58 / 1.12, true, kCajero, 12.0} << "X1 98 | libro 58,00" << QString();
        QTest::newRow("al precio del catálogo, 56 con el IVA de hoy")
            << "tienda" << Devolucion{n21, cmb, 1, 50, true, kCajero, 12.0} << "X1 98 | libro 60,00" << QString();
        QTest::newRow("por encima de lo vendido") << "tienda" << Devolucion{n21, cmb, 1, 60, false, kCajero, 12.0}
                                                  << "X1 96 | libro 116,00" << QStringLiteral("CMB a 67,20: se vendió a 58,00");
        QTest::newRow("factura recuperada, mostrada a su IVA")
            << "tienda" << Devolucion{QString(), cmb, 2, 50, true, kCajero, 16.0} << "X1 100 | libro 0,00" << QString();
        QTest::newRow("la mesa, 58 como se vendió")
            << "mesa" << Devolucion{n21, cmb, 1, 58 / 1.12, true, kCajero, 12.0} << "X1 98 | libro 58,00" << QString();
    }
    void devolucionTrasCambiarElIva()
    {
        QFETCH(QString, factura);
        QFETCH(Devolucion, nota);
        QFETCH(QString, queda);
        QFETCH(QString, negativa);
        Ejecutar("UPDATE configuracion SET cobrarfacturas = 0");
        if (factura == u"mesa") {
            plato(1);
            facturarMesa(1);
        } else {
            facturar();
        }
        Ejecutar("UPDATE configuracion SET por_iva = 12");
        const auto antes = qScopeGuard([] { Ejecutar("UPDATE configuracion SET por_iva = 16"); });
        g_negativa.clear();
        QCOMPARE(devolver(nota, factura == u"mesa"), nota.aceptada);
        QCOMPARE(existenciaYLibro(), queda);
        if (!negativa.isEmpty())
            QVERIFY2(g_negativa.contains(negativa), qPrintable(g_negativa));
        // the note's lines and its book row say the invoice's IVA
        if (nota.aceptada) {
            QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM ventas WHERE id_tpv = ? AND por_iva <> 16"),
                               {codigos::documento::NotaCredito})
                         .entero(QStringLiteral("n")),
                     0);
            QCOMPARE(
                Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM ventas WHERE id_tpv = ?"), {codigos::documento::NotaCredito})
                    .entero(QStringLiteral("n")),
                1);
        }
    }

    // A table's payments are its own, in its hall: table 7 is two tables when both halls have one.
    // Moving a table carries its money to the table it goes to, cancelling one drops its own, and
    // opening another table's checkout never drops what was taken at this one.
    void pagosDeLaMesaEnSuSala_data()
    {
        QTest::addColumn<QString>("paso");
        QTest::addColumn<QString>("pagado"); // hall 1's table 5 and 7, hall 2's table 7
        QTest::newRow("la 5 de la sala 1 pasa a la 7 de la sala 2") << "mover"
                                                                    << "0,00 10,00 70,00";
        QTest::newRow("la 7 de la sala 1 anulada") << "anular"
                                                   << "40,00 0,00 30,00";
        QTest::newRow("se borran los pagos de la 7 de la sala 1") << "borrar"
                                                                  << "40,00 0,00 30,00";
    }
    void pagosDeLaMesaEnSuSala()
    {
        QFETCH(QString, paso);
        QFETCH(QString, pagado);
        Ejecutar("INSERT INTO mesas (numero, estatus, id_sala) VALUES (5, 0, 1), (7, 0, 1), (7, 0, 2)");
        const auto mesa = [](int numero, int sala) { return pagos::VentaEnCobro{kCajero, kSesion, numero, false, true, sala}; };
        lineas_mesa::AgregarPlato({kCajero, 5, 1}, {QStringLiteral("CMB"), 2, 50, 3});
        lineas_mesa::AgregarPlato({kCajero, 7, 1}, {QStringLiteral("CMB"), 1, 50, 3});
        lineas_mesa::AgregarPlato({kCajero, 7, 2}, {QStringLiteral("CMB"), 1, 50, 3});
        pagar(mesa(5, 1), QStringLiteral("Efectivo"), QStringLiteral("40"));
        pagar(mesa(7, 1), QStringLiteral("Efectivo"), QStringLiteral("10"));
        pagar(mesa(7, 2), QStringLiteral("Efectivo"), QStringLiteral("30"));
        if (paso == u"mover") {
            QCOMPARE(mesas::Mover({kCajero, 5, 1, 7, 2, kCajero, kSesion}), mesas::ResultadoTraslado::Hecho);
        } else if (paso == u"anular") {
            QCOMPARE(anulaciones::AnularMesa(7, 1, registro()), 1);
        } else {
            pagos::BorrarPagos(mesa(7, 1));
        }
        const auto pagadoEn = [&](int numero, int sala) {
            return FormatoMonto(pagos::CalcularSaldo(mesa(numero, sala), 116, kTasa, pagos::LeerConfiguracionCobro()).pagado);
        };
        QCOMPARE(QStringList({pagadoEn(5, 1), pagadoEn(7, 1), pagadoEn(7, 2)}).join(u' '), pagado);
    }

    // A table paid in full, then a dish taken off: its bill is refused while the payments pass what it
    // now charges (no change given, the drawer keeping more than the bill), and stored once they are
    // cleared and taken again.
    void mesaPagadaDeMas()
    {
        Ejecutar("UPDATE configuracion SET igtf = 0");
        plato(1);
        const qint64 segundo = plato(1);
        pagos::Pago p;
        p.modo = QStringLiteral("Efectivo");
        p.monto = QStringLiteral("232");
        QCOMPARE(pagos::RegistrarPago(enMesa(1), p, 232, kTasa).resultado, pagos::Resultado::Registrado);
        QVERIFY(anulaciones::AnularItem(segundo, kSala));
        exigirError([] { facturarMesa(1); }, QStringLiteral("TQ"));
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas").entero("n"), 0);
        pagos::BorrarPagos(enMesa(1));
        pagar(enMesa(1), QStringLiteral("Efectivo"), QStringLiteral("116"));
        facturarMesa(1);
        QCOMPARE(Consultar("SELECT total FROM facturas").numero("total"), 116.0);
        QCOMPARE(Consultar("SELECT SUM(monto) AS n FROM pagos").numero("n"), 116.0);
    }

    // An order paid when it was taken (by an order user, 116 in cash): invoiced by another till, its
    // payment comes along and the customer is asked nothing more, the sale counted once; cancelled, its
    // payment leaves the shift that took it and the cashier is told what to hand back.
    // Paid in dollars, the customer handed over the IGTF too: $3 for 116 at 40 keep $2,99 (2,90 of the
    // order, 0,09 of its IGTF), and the cancellation hands all of them back.
    void pedidoPagado_data()
    {
        QTest::addColumn<bool>("anular");
        QTest::addColumn<bool>("enDolares");
        QTest::addColumn<QString>("queda"); // X1, lines sold, payments stored, bank deposits
        QTest::addColumn<QString>("aDevolver");
        QTest::newRow("facturado en otra caja") << false << false << "X1 96 | lineas 1 | pagos 116,00 | depositos 116,00"
                                                << "";
        QTest::newRow("anulado") << true << false << "X1 100 | lineas 0 | pagos 0,00 | depositos 0,00"
                                 << "116,00 Efectivo";
        QTest::newRow("anulado, pagado en dólares") << true << true << "X1 100 | lineas 0 | pagos 0,00 | depositos 0,00"
                                                    << "$2,99 Divisa";
    }
    void pedidoPagado()
    {
        QFETCH(bool, anular);
        QFETCH(bool, enDolares);
        QFETCH(QString, queda);
        completar::DatosCompletar d = datos();
        d.idUsuario = QStringLiteral("15");
        d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Pedidos;
        PagoVenta pago = efectivo(116);
        if (enDolares) {
            pago = dolares(0);
            const Cobro c = CalcularCobro(116, 0, 3, true, kTasa, {3, 0});
            pago.monto = c.montoGuardado;
            pago.montoDivisa = c.montoDivisaGuardado;
            pago.igtf = c.igtf;
            pago.igtfDivisa = c.igtfDivisa;
            QCOMPARE(c.vueltoDivisa, std::optional<double>(0.01));
        }
        const int pedido = completar::GuardarDocumento(d, {}, combos(2), {pago}, {}).numero;
        if (anular) {
            QStringList aDevolver;
            QCOMPARE(recuperar::AnularPedido(pedido, QStringLiteral("error"), kHoy, QStringLiteral("15"),
                                             QString::fromLatin1(conexiones::cnLocal), &aDevolver),
                     recuperar::Anulacion::Anulado);
            QTEST(aDevolver.join(QStringLiteral(", ")), "aDevolver");
        } else {
            const recuperar::PedidoCargado p = recuperar::CargarPedido(pedido, {kCajero, kSesion, 21, pedido, kCajero});
            QCOMPARE(p.lineas, 1);
            QCOMPARE(p.pagado, 116.0);
            QCOMPARE(pagos::CalcularSaldo(enCobro(21), 116, kTasa, pagos::LeerConfiguracionCobro()).restante, 0.0);
            completar::DatosCompletar f = datos();
            f.nuPedidoCargado = pedido;
            f.retirarProducto = false; // the order took its goods
            completar::GuardarDocumento(f, {}, combos(2), pagos::PagosDeSesion(enCobro(21)), [](const QString &con) {
                EjecutarEn(con, QStringLiteral("DELETE FROM temp_pagos WHERE id_usuario = ? AND sesion = ?"), {kCajero, kSesion});
            });
            QCOMPARE(Consultar("SELECT id_cobrado FROM pedidos WHERE id_pedido = ?", {pedido}).entero("id_cobrado"), 1);
        }
        QCOMPARE(
            QStringLiteral("X1 %1 | lineas %2 | pagos %3 | depositos %4")
                .arg(FormatoNumero(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'X1'").numero("cantidad"), 0))
                .arg(Consultar("SELECT COUNT(*) AS n FROM ventas").entero("n"))
                .arg(FormatoMonto(Consultar("SELECT COALESCE(SUM(monto), 0) AS n FROM pagos").numero("n")))
                .arg(FormatoMonto(Consultar("SELECT COALESCE(SUM(monto), 0) AS n FROM depositos").numero("n"))),
            queda);
    }

    // A note, an order or an invoice on credit recalled and invoiced as invoice 21 (two CMB, 116), then the
    // reset job of its series, with one counter or one per user: the invoice keeps what it sold and took
    // (its lines, the stock it moved, every payment in the closing), and a credit note of it is accepted
    // for what it sold and no more. The job empties its own series only.
    void reinicioDeUnaSerieFacturada_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<bool>("porUsuario");
        for (const bool porUsuario : {false, true}) {
            const QString modo = porUsuario ? QStringLiteral(", por usuario") : QString();
            QTest::newRow(qPrintable(QStringLiteral("nota") + modo)) << "nota" << porUsuario;
            QTest::newRow(qPrintable(QStringLiteral("pedido") + modo)) << "pedido" << porUsuario;
            QTest::newRow(qPrintable(QStringLiteral("por cobrar") + modo)) << "por cobrar" << porUsuario;
        }
    }
    void reinicioDeUnaSerieFacturada()
    {
        QFETCH(QString, serie);
        QFETCH(bool, porUsuario);
        Ejecutar("UPDATE configuracion SET variasimpresoras = ?", {porUsuario ? 1 : 0});
        const auto despues = qScopeGuard([] { Ejecutar("UPDATE configuracion SET variasimpresoras = 0"); });
        int trabajo = 0;
        facturarRecuperado(serie, &trabajo);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Consultar("SELECT nu_factura FROM facturas").entero("nu_factura"), 21);
        const QString antes = cifras();
        const std::optional<QVector<devoluciones::Devolvible>> vendido =
            devoluciones::Pendiente({21, porUsuario ? std::optional<qint64>(kCajero.toLongLong()) : std::nullopt}, false,
                                    QString::fromLatin1(conexiones::cnLocal));
        QVERIFY(vendido && vendido->size() == 1);

        reinicio::ejecutar(*reinicio::trabajo(trabajo));
        QCOMPARE(cifras(), antes);
        const std::optional<QVector<devoluciones::Devolvible>> queda =
            devoluciones::Pendiente({21, porUsuario ? std::optional<qint64>(kCajero.toLongLong()) : std::nullopt}, false,
                                    QString::fromLatin1(conexiones::cnLocal));
        QVERIFY(queda && queda->size() == 1);
        QCOMPARE(queda->first().codigo, QStringLiteral("CMB"));
        QCOMPARE(queda->first().cantidad, 2.0);
        // an invoice on credit's lines came back at the rate it was collected at: 45 each
        const double precio = serie == u"por cobrar" ? 45 : 50;
        QVERIFY(!devolver({QStringLiteral("21"), QStringLiteral("CMB"), 3, precio, true}, false));
        QVERIFY2(devolver({QStringLiteral("21"), QStringLiteral("CMB"), 2, precio, true}, false), qPrintable(g_negativa));
    }

    // An invoice of a recalled order paid in cash names cash as its mode of payment, not the mode the
    // untouched checkout list shows.
    void modoDePagoDeUnPedidoRecuperado()
    {
        completar::DatosCompletar d = datos();
        d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Pedidos;
        const int pedido = completar::GuardarDocumento(d, {}, combos(2), {efectivo(116)}, {}).numero;
        QCOMPARE(recuperar::CargarPedido(pedido, {kCajero, kSesion, 21, pedido, kCajero}).lineas, 1);
        completar::DatosCompletar f = datos();
        f.nuPedidoCargado = pedido;
        f.retirarProducto = false;
        f.modoPago = QStringLiteral("Débito");
        const completar::DocumentoCompletado doc =
            completar::GuardarDocumento(f, {}, combos(2), pagos::PagosDeSesion(enCobro(21)), {});
        QCOMPARE(doc.modoPago, QStringLiteral("Efectivo"));
    }

    // A fiscal invoice is reversed by a credit note, never deleted as the last invoice: the printer's
    // memory would keep an invoice the books no longer have. One sent to the printer and not confirmed
    // may be on its paper too; one stored and never sent is not, and goes with its record closed.
    void eliminarFacturaFiscal_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("enviado");
        QTest::addColumn<bool>("eliminada");
        QTest::newRow("emitida") << int(fiscal_pendiente::Emitido) << 1 << false;
        QTest::newRow("enviada sin confirmar") << int(fiscal_pendiente::Pendiente) << 1 << false;
        QTest::newRow("guardada sin enviar") << int(fiscal_pendiente::Pendiente) << 0 << true;
    }
    void eliminarFacturaFiscal()
    {
        QFETCH(int, estado);
        QFETCH(int, enviado);
        QFETCH(bool, eliminada);
        facturar();
        Ejecutar("DELETE FROM fiscal_pendientes");
        Ejecutar("INSERT INTO fiscal_pendientes (clave, tipo, numero, comandos, enviado, estado, creado) SELECT clave, ?, 21, "
                 "'[]', ?, ?, NOW() FROM facturas",
                 {int(fiscal_pendiente::Factura), enviado, estado});
        QCOMPARE(eliminar(numeros_documento::Documento::Factura, 21),
                 eliminada ? numeros_documento::Resultado::Eliminado : numeros_documento::Resultado::EmitidaFiscal);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas").entero("n"), eliminada ? 0 : 1);
        QCOMPARE(Consultar("SELECT estado FROM fiscal_pendientes").entero("estado"),
                 eliminada ? int(fiscal_pendiente::NoNecesario) : estado);
        Ejecutar("DELETE FROM fiscal_pendientes");
    }

    // The sales book numbers its month's rows: deleting the last invoice gives its row's number back only
    // when that row was the month's last. A credit note booked after it keeps its number, and the next
    // row takes a number of its own: no two rows share one.
    void libroTrasEliminarLaUltima()
    {
        facturar(); // 21
        completar::GuardarDocumento(datos(), {}, combos(1), {efectivo(58)}, {}); // 22
        QVERIFY(devolver({QStringLiteral("21"), QStringLiteral("CMB"), 1, 50, true}, false));
        QCOMPARE(eliminar(numeros_documento::Documento::Factura, 22), numeros_documento::Resultado::Eliminado);
        completar::GuardarDocumento(datos(), {}, combos(1), {efectivo(58)}, {}); // 22 again
        QCOMPARE(Consultar("SELECT GROUP_CONCAT(nu_operacion ORDER BY id) AS n FROM libro_ventas").texto("n"),
                 QStringLiteral("1,3,4"));
    }

    // A note, an order or an invoice on credit stored at 16 %, invoiced after the IVA moved to 12 %: the
    // invoice is charged, stored and booked at the document's 16 % (116, IVA 16), as the checkout showed.
    void ivaDelDocumentoRecuperado_data()
    {
        QTest::addColumn<QString>("serie");
        for (const char *s : {"nota", "pedido", "por cobrar"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void ivaDelDocumentoRecuperado()
    {
        QFETCH(QString, serie);
        const auto despues = qScopeGuard([] { Ejecutar("UPDATE configuracion SET por_iva = 16"); });
        int trabajo = 0;
        facturarRecuperado(serie, &trabajo, [] { Ejecutar("UPDATE configuracion SET por_iva = 12"); });
        if (QTest::currentTestFailed())
            return;
        const Recordset f = Consultar("SELECT total, iva FROM facturas WHERE nu_factura = 21");
        QCOMPARE(f.numero("total"), 116.0);
        QCOMPARE(f.numero("iva"), 16.0);
        QCOMPARE(Consultar("SELECT SUM(monto) AS n FROM libro_ventas").numero("n"), 116.0);
    }

    // An order whose fiscal invoice the printer already issued (116) is invoiced only as it was: one CMB
    // fewer or more is refused, nothing written.
    void pedidoImpresoFiscalComoSeImprimio_data()
    {
        QTest::addColumn<double>("combos");
        QTest::addColumn<bool>("guardado");
        QTest::newRow("una menos") << 1.0 << false;
        QTest::newRow("una más") << 3.0 << false;
        QTest::newRow("como se imprimió") << 2.0 << true;
    }
    void pedidoImpresoFiscalComoSeImprimio()
    {
        QFETCH(double, combos);
        QFETCH(bool, guardado);
        completar::DatosCompletar d = datos();
        d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Pedidos;
        const int pedido = completar::GuardarDocumento(d, {}, ::combos(2), {efectivo(116)}, {}).numero;
        Ejecutar("UPDATE pedidos SET impreso_fiscal = 1 WHERE id_pedido = ?", {pedido});
        completar::DatosCompletar f = datos();
        f.nuPedidoCargado = pedido;
        f.retirarProducto = false;
        f.puedeCobrar = 0;
        const auto facturar = [&] { completar::GuardarDocumento(f, {}, ::combos(combos), {}, {}); };
        if (guardado)
            facturar();
        else
            exigirError(facturar, QStringLiteral("TQ"));
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas").entero("n"), guardado ? 1 : 0);
    }

    // A recalled delivery note (two CMB, 40 prepaid) is billed as it was recorded: a line taken off or
    // added is refused before anything is stored, the stock and the money as the note left them.
    void notaRecuperadaSeFacturaComoSeRegistro_data()
    {
        QTest::addColumn<double>("combos");
        QTest::addColumn<bool>("guardada");
        QTest::newRow("una menos") << 1.0 << false;
        QTest::newRow("una más") << 3.0 << false;
        QTest::newRow("como se registró") << 2.0 << true;
    }
    void notaRecuperadaSeFacturaComoSeRegistro()
    {
        QFETCH(double, combos);
        QFETCH(bool, guardada);
        entregar(efectivo(40));
        recuperarNota();
        // the rest of what the sale on screen asks, paid
        pagos::Pago p;
        p.modo = QStringLiteral("Efectivo");
        p.monto = FormatoNumero(combos * 58 - 40, 2);
        if (combos * 58 > 40)
            QCOMPARE(pagos::RegistrarPago(enCobro(21, true), p, combos * 58, kTasa).resultado, pagos::Resultado::Registrado);
        completar::DatosCompletar d = datos();
        d.neCargada = true;
        d.nuNECargada = 1;
        d.retirarProducto = false;
        const auto guardar = [&] {
            completar::GuardarDocumento(d, {}, ::combos(combos), pagos::PagosDeSesion(enCobro(21, true)), {});
        };
        if (guardada)
            guardar();
        else
            exigirError(guardar, QStringLiteral("TQ"));
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas").entero("n"), guardada ? 1 : 0);
        QCOMPARE(Consultar("SELECT id_cobrado FROM notasentrega WHERE numero = 1").entero("id_cobrado"), guardada ? 1 : 0);
        QCOMPARE(existenciaYLibro(), guardada ? QStringLiteral("X1 96 | libro 116,00") : QStringLiteral("X1 96 | libro 0,00"));
    }

    // An invoice on credit with a dollar collected on it, recalled and invoiced: the dollar comes along,
    // the customer pays only the rest, and no money is stored twice.
    void facturaPorCobrarConAbono()
    {
        Ejecutar("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc) "
                 "VALUES ('2024-05-01', 'V-5', 2.5, 0.4, 2.9, 13, 2.9, 1)");
        Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, "
                 "tipo, id_tpv, desci) VALUES ('V-5', 'CMB', 2, 13, 1, 58, '2024-05-01', 1.45, 1, 2, 1)");
        Ejecutar("INSERT INTO pagos_abonos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, tipo) "
                 "VALUES (1, 1, 'V-5', 13, 5, '2024-05-02', 3)");
        const auto f = recuperar::CargarFactura(recuperar::ModoFactura::PorCobrar, 1, {kCajero, kSesion, 21, 0, kCajero}, kHoy);
        QVERIFY(f);
        QCOMPARE(f->abonado, 40.0);
        QCOMPARE(pagos::CalcularSaldo(enCobro(21), 116, kTasa, pagos::LeerConfiguracionCobro()).restante, 76.0);
        pagar(enCobro(21), QStringLiteral("Efectivo"), QStringLiteral("76"));
        completar::DatosCompletar d = datos();
        d.facturaCargada = d.facturaPorCobrar = true;
        d.nuFacturaCargada = 1;
        d.retirarProducto = false;
        completar::GuardarDocumento(d, {}, combos(2), pagos::PagosDeSesion(enCobro(21)), {});
        QCOMPARE(Consultar("SELECT COALESCE(SUM(monto), 0) AS n FROM pagos").numero("n"), 76.0);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM pagos_abonos").entero("n"), 1);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas_fpc").entero("n"), 0);
    }

    // The same invoice on credit, 40 in cash collected on it, recalled and stored as a delivery note: the
    // 40 is the note's now, once, as cash of the shift that took it, with nothing in dollars the customer
    // never handed over; what is paid now is the note's own payment and its sum.
    void facturaPorCobrarConAbonoANota_data()
    {
        QTest::addColumn<QString>("ahora"); // paid at the note's checkout
        QTest::addColumn<QString>("abonos"); // the note's instalments: mode amount shift
        QTest::newRow("sin pago") << ""
                                  << "2 40 1";
        QTest::newRow("con 10 en efectivo") << "10"
                                            << "5 0.25 0, 2 40 1";
    }
    void facturaPorCobrarConAbonoANota()
    {
        QFETCH(QString, ahora);
        QFETCH(QString, abonos);
        Ejecutar("INSERT INTO facturas_fpc (fecha, cedula, subtotal, iva, total, id_usuario, totaldivisa, nu_fpc) "
                 "VALUES ('2024-05-01', 'V-5', 2.5, 0.4, 2.9, 13, 2.9, 1)");
        Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, "
                 "tipo, id_tpv, desci) VALUES ('V-5', 'CMB', 2, 13, 1, 58, '2024-05-01', 1.45, 1, 2, 1)");
        Ejecutar("INSERT INTO pagos_abonos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, tipo, turno, monto_local) "
                 "VALUES (1, 40, 'V-5', 13, 2, '2024-05-02', 3, 1, 40)");
        QVERIFY(recuperar::CargarFactura(recuperar::ModoFactura::PorCobrar, 1, {kCajero, kSesion, 21, 0, kCajero}, kHoy));
        if (!ahora.isEmpty())
            pagar(enCobro(21), QStringLiteral("Efectivo"), ahora);
        completar::DatosCompletar d = datos();
        d.facturaCargada = d.facturaPorCobrar = true;
        d.nuFacturaCargada = 1;
        d.retirarProducto = false;
        const nota_entrega::Documento nota = nota_entrega::Guardar(d, {}, combos(2), pagos::PagosDeSesion(enCobro(21)), true, {});
        QStringList filas;
        for (Recordset r = Consultar("SELECT id_modopago, monto, turno FROM pagos_abonos WHERE nu_factura = ? AND tipo = 4 "
                                     "ORDER BY id_pago",
                                     {nota.numero});
             !r.eof(); r.MoveNext())
            filas << QStringLiteral("%1 %2 %3").arg(r.entero("id_modopago")).arg(r.numero("monto")).arg(r.entero("turno"));
        QCOMPARE(filas.join(", "), abonos);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM pagos_abonos WHERE tipo = 3").entero("n"), 0);
        // the note's money as its later collection and recall read it
        const cobros::DineroNota dinero = cobros::DineroDeNota(nota.numero, QStringLiteral("V-5"));
        QCOMPARE(dinero.abonos.size(), 1);
        QCOMPARE(dinero.abonos.first().monto, 40.0);
        QCOMPARE(dinero.anticipo.size(), ahora.isEmpty() ? 0 : 1);
    }

    // A table moved to another waiter carries its money to the session that waiter's window keeps (7
    // here, not the mover's 0): his checkout of the new table shows it paid, the old one nothing.
    void mesaMovidaAOtroMesero()
    {
        soporte::comoPropietario("UPDATE usuarios SET sesion = 7 WHERE id_usuario = 15");
        const auto restaurar =
            qScopeGuard([] { soporte::comoPropietario("UPDATE usuarios SET sesion = 0 WHERE id_usuario = 15"); });
        plato(1);
        pagar(enMesa(1), QStringLiteral("Efectivo"), QStringLiteral("40"));
        QCOMPARE(mesas::Mover({kCajero, 1, kSala, 3, kSala, QStringLiteral("15"), kSesion}), mesas::ResultadoTraslado::Hecho);
        const auto pagado = [](const QString &usuario, int sesion, int mesa) {
            return pagos::CalcularSaldo({usuario, sesion, mesa, false, true, kSala}, 116, kTasa, pagos::LeerConfiguracionCobro())
                .pagado;
        };
        QCOMPARE(pagado(QStringLiteral("15"), 7, 3), 40.0);
        QCOMPARE(pagado(kCajero, kSesion, 1), 0.0);
        QCOMPARE(pagado(QStringLiteral("15"), kSesion, 3), 0.0);
    }

    // Money the shop's checkout took is never dropped by storing the sale on credit: it is refused,
    // saying how much was taken, until the cashier clears it.
    void porCobrarConPagosTomados()
    {
        Ejecutar("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, sesion) "
                 "VALUES ('', 'X1', 1, ?, 1, 50, 50, ?)",
                 {kCajero, kSesion});
        pagar(enCobro(21), QStringLiteral("Efectivo"), QStringLiteral("50"));
        factura_por_cobrar::Datos credito;
        credito.idUsuario = kCajero;
        credito.lineas = {kCajero, kSesion};
        credito.tipoDocumentoUsuario = 1;
        credito.fecha = kHoy;
        credito.letra = QStringLiteral("V");
        credito.numeroCedula = QStringLiteral("5");
        const factura_por_cobrar::Guardado g = factura_por_cobrar::Guardar(credito);
        QCOMPARE(int(g.resultado), int(factura_por_cobrar::Resultado::ConPagos));
        QCOMPARE(g.pagado, 50.0);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas_fpc").entero("n"), 0);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM temp_pagos").entero("n"), 1);
        pagos::BorrarPagos(enCobro(21));
        QCOMPARE(int(factura_por_cobrar::Guardar(credito).resultado), int(factura_por_cobrar::Resultado::Guardada));
    }

    // Deleting the last invoice takes exactly its own rows: never one a credit note returned (the note
    // points at its number), never another user's invoice of the same number, never a credit note's
    // row of the sales book that shares it. Run twice: the second is refused or changes nothing.
    void eliminarSoloLoSuyo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("factura con una nota de crédito")
            << "devuelta" << int(numeros_documento::Resultado::Devuelta) << "X1 98 | libro 58,00";
        QTest::newRow("la 21 de otro usuario, mismo cliente y día")
            << "dos usuarios" << int(numeros_documento::Resultado::Eliminado) << "X1 99 | libro 11,60";
        QTest::newRow("una nota de crédito con el mismo número")
            << "nota 21" << int(numeros_documento::Resultado::Eliminado) << "X1 100 | libro -10,00";
    }
    void eliminarSoloLoSuyo()
    {
        QFETCH(QString, caso);
        QFETCH(int, resultado);
        QFETCH(QString, queda);
        if (caso == u"nota 21")
            Ejecutar("INSERT INTO libro_ventas (cedulapk, id_tipo_transaccion, fecha, nu_factura, nu_control, nu_nota_credito, "
                     "monto) VALUES ('V-5', 2, ?, '5', '21', '21', -10)",
                     {kHoy});
        // the other user's invoice is in the book first
        if (caso == u"dos usuarios")
            facturarOtroUsuario();
        facturar();
        if (caso == u"devuelta")
            QVERIFY(devolver({QStringLiteral("21"), QStringLiteral("CMB"), 1, 50, true}, false));
        const numeros_documento::Eliminacion e{numeros_documento::Documento::Factura, 21, kCajero};
        const numeros_documento::Desenlace d = numeros_documento::eliminar(e);
        QCOMPARE(int(d.resultado), resultado);
        if (d.resultado == numeros_documento::Resultado::Devuelta)
            QCOMPARE(d.notasCredito, QVector<qint64>{1});
        QCOMPARE(existenciaYLibro(), queda);
        const numeros_documento::Resultado otra = numeros_documento::eliminar(e).resultado;
        QVERIFY(otra != numeros_documento::Resultado::Eliminado);
        QCOMPARE(existenciaYLibro(), queda);
    }

    // Invoice 21 returned under one counter for the whole shop; then each user numbers his own (saved):
    // the invoice is the same one, so a second note of the same goods and deleting it are refused, also
    // for a return recorded before returns kept their invoice's key (linked at the upgrade).
    void devueltaTrasCambiarLaNumeracion_data()
    {
        QTest::addColumn<QString>("paso");
        QTest::addColumn<bool>("anterior");
        QTest::newRow("otra nota") << "nota" << false;
        QTest::newRow("eliminarla") << "eliminar" << false;
        QTest::newRow("otra nota, registro anterior") << "nota" << true;
        QTest::newRow("eliminarla, registro anterior") << "eliminar" << true;
    }
    void devueltaTrasCambiarLaNumeracion()
    {
        QFETCH(QString, paso);
        QFETCH(bool, anterior);
        facturar();
        QVERIFY(devolver({QStringLiteral("21"), QStringLiteral("CMB"), 2, 50, true}, false));
        if (anterior) {
            Ejecutar("UPDATE devoluciones SET id_factura = 0");
            QCOMPARE(esquema::enlazarDevoluciones(QString::fromLatin1(conexiones::cnLocal)), 1);
        }
        Ejecutar("UPDATE configuracion SET variasimpresoras = 1");
        const auto luego = qScopeGuard([] { Ejecutar("UPDATE configuracion SET variasimpresoras = 0"); });
        const QString antes = existenciaYLibro();
        if (paso == u"nota") {
            QVERIFY(!devolver({QStringLiteral("21"), QStringLiteral("CMB"), 2, 50, true}, false));
        } else {
            const numeros_documento::Desenlace d =
                numeros_documento::eliminar({numeros_documento::Documento::Factura, 21, kCajero});
            QCOMPARE(int(d.resultado), int(numeros_documento::Resultado::Devuelta));
        }
        QCOMPARE(existenciaYLibro(), antes);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas").entero("n"), 1);
    }

    // Two invoices 21 left by the numbering per user, now shared: a credit note of 21 names the last one
    // issued (CMB x5, which the counter names) and returns what it sold (its lines, by its key), never the
    // other's goods (CMB x2) as well.
    void devolucionConNumeroRepetido()
    {
        facturar();
        Ejecutar("INSERT INTO facturas (nu_factura, fecha, cedula, total, id_usuario, clave) VALUES (21, ?, 'V-5', 290, '99', "
                 "'otra21')",
                 {kHoy});
        Ejecutar(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, tipo, id_tpv, desci, "
            "por_iva, total, clave) VALUES ('V-5', 'CMB', 5, 99, 21, 50, ?, 1, 1, 1, 16, 290, 'otra21')",
            {kHoy});
        QVERIFY(!devolver({QStringLiteral("21"), QStringLiteral("CMB"), 6, 50, true}, false));
        QVERIFY(devolver({QStringLiteral("21"), QStringLiteral("CMB"), 3, 50, true}, false));
        QVERIFY(devolver({QStringLiteral("21"), QStringLiteral("CMB"), 2, 50, true}, false));
        QVERIFY(!devolver({QStringLiteral("21"), QStringLiteral("CMB"), 1, 50, true}, false));
    }

    // A product counted in units too: invoice 21 took two O1 and 10 of their units off the shelves. Its
    // credit notes put back at most those 10 units, in one note or several.
    void unidadesDevueltas_data()
    {
        QTest::addColumn<Notas>("notas"); // goods and units of each note
        QTest::addColumn<QList<bool>>("aceptadas");
        QTest::addColumn<double>("unidades"); // und_ind of O1 after them (500 before the sale)
        QTest::newRow("todas de una vez") << Notas{{2, 10}} << QList<bool>{true} << 500.0;
        QTest::newRow("más de las que salieron") << Notas{{2, 50}} << QList<bool>{false} << 490.0;
        QTest::newRow("en dos notas") << Notas{{1, 6}, {1, 4}} << QList<bool>{true, true} << 500.0;
        QTest::newRow("la segunda pasa de las que quedan") << Notas{{1, 6}, {1, 6}} << QList<bool>{true, false} << 496.0;
    }
    void unidadesDevueltas()
    {
        QFETCH(Notas, notas);
        QFETCH(QList<bool>, aceptadas);
        QFETCH(double, unidades);
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, cantidad, und_ind, foto, "
                 "id_tipoproducto, cod_tipounidad) VALUES ('O1', 'O1', 'O1', 'NO', 100, 500, '', 4, 1)");
        const auto linea = [](double cantidad) {
            LineaVenta l = combos(cantidad).first();
            l.codigo = l.producto = l.descripcion = QStringLiteral("O1");
            l.tipo = codigos::tipoProducto::Otro;
            l.precio = 10;
            return l;
        };
        completar::Respuestas venta;
        venta.unidades.insert(1, 10);
        completar::GuardarDocumento(datos(), venta, {linea(2)}, {efectivo(23.2)}, {});
        const auto undInd = [] { return Consultar("SELECT und_ind FROM productos WHERE cod_producto = 'O1'").numero("und_ind"); };
        QCOMPARE(undInd(), 490.0);
        for (qsizetype i = 0; i < notas.size(); ++i) {
            completar::DatosCompletar d = datos();
            d.notaCredito = true;
            completar::Respuestas r;
            r.facturaADevolver = QStringLiteral("21");
            r.unidades.insert(1, notas.at(i).second);
            bool guardada = true;
            try {
                completar::GuardarDocumento(d, r, {linea(notas.at(i).first)}, {}, {});
            } catch (const ErrorBD &e) {
                QCOMPARE(e.codigo(), devoluciones::kCodigo);
                guardada = false;
            }
            QCOMPARE(guardada, aceptadas.at(i));
        }
        QCOMPARE(undInd(), unidades);
    }

    // Only what left the shelves with the invoice comes back, however many lines of the note name the
    // product: invoice 21 sold X1 x3, two of them taken from stock; a note of X1 x2 and X1 x1 gives back 2.
    void reponerSoloLoQueSalio()
    {
        Ejecutar(
            "INSERT INTO facturas (nu_factura, fecha, cedula, total, id_usuario) VALUES (21, '2024-05-06', 'V-1', 34.8, '15')");
        Ejecutar(
            "INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, tipo, id_tpv, desci, "
            "total) VALUES ('V-1', 'X1', 2, 15, 21, 10, '2024-05-06', 1, 1, 1, 23.2), "
            "('V-1', 'X1', 1, 15, 21, 10, '2024-05-06', 1, 1, 0, 11.6)");
        const auto linea = [](double cantidad, double total) {
            return devoluciones::LineaNota{QStringLiteral("X1"), QStringLiteral("X1"), cantidad,
                                           dinero::Local(10),    dinero::Local(total), 0};
        };
        Transaccion t;
        const QVector<double> reponer = devoluciones::Registrar({21, std::nullopt}, 1, {linea(2, 23.2), linea(1, 11.6)},
                                                                QString::fromLatin1(conexiones::cnLocal));
        QCOMPARE(reponer, (QVector<double>{2, 0}));
        // and the record says so: nothing of it is to come back again
        const auto queda = devoluciones::Pendiente({21, std::nullopt}, false);
        QVERIFY(queda);
        QCOMPARE(queda->first().conExistencia, 0.0);
    }
};

TQ_TEST_MAIN(PruebaDeshacer)

#include "test_deshacer.moc"
