// The shop sales window's delivery note and receipt, driven as a cashier drives them: the rows, the
// figures in both currencies, the counters, the recalled invoice on credit, printing by mode, the
// window closed afterwards; a failure half-way that leaves nothing behind; and two terminals storing
// notes and receipts at once.
#include "support/bd_pruebas.h"
#include "core/aplicacion.h"
#include "core/caja/cierre_caja.h"
#include "core/dinero.h"
#include "core/reportes/Form_Reportes.h"
#include "core/reportes/datos_reporte.h"
#include "platform/informes/composicion_informe.h"
#include "core/ventanas.h"
#include "documentos/contadores.h"
#include "documentos/impresion_documento.h"
#include "documentos/nota_entrega.h"
#include "core/codigos.h"
#include "money/abonos.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/simulador.h"
#include "platform/impresion/ajustes_plataforma.h"
#include "platform/impresion/texto_impresora.h"
#include "support/principal.h"
#include "support/carrera.h"
#include "cierre_tienda.h"
#include "venta_prueba.h"
#include "support/controles_cobro.h"
#include "documentos/totales.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <tuple>
#include <algorithm>
#include <cstdio>

using namespace venta_prueba;

namespace {
qint64 cuenta(const QString &tabla, const QString &donde = QStringLiteral("1"), const QVariantList &valores = {})
{
    return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM `%1` WHERE %2").arg(tabla, donde), valores)
        .entero(QStringLiteral("n"));
}

double existencia(const QString &codigo, const QString &columna = QStringLiteral("cantidad"))
{
    return Consultar(QStringLiteral("SELECT %1 AS v FROM productos WHERE cod_producto = ?").arg(columna), {codigo})
        .numero(QStringLiteral("v"));
}

qint64 contador(const QString &tabla)
{
    return Consultar(QStringLiteral("SELECT numero FROM %1 ORDER BY 1 LIMIT 1").arg(tabla)).entero(QStringLiteral("numero"));
}

// Everything a note or a receipt may write, to prove a refused or failed one wrote nothing.
QList<qint64> huella()
{
    QList<qint64> h;
    for (const char *t : {"ventas", "ventas_productos", "notasentrega", "pagos", "pagos_abonos", "depositos", "clientes",
                          "temp_venta", "temp_pagos", "facturas_fpc"})
        h << cuenta(QLatin1String(t));
    h << contador(QStringLiteral("nu_entrega")) << contador(QStringLiteral("nu_recibo"));
    h << qint64(existencia(QStringLiteral("TV")) * 1000);
    return h;
}

QStringList archivosImpresos(const QString &filtro)
{
    return QDir(impresion::carpetaSalida()).entryList({filtro}, QDir::Files, QDir::Name);
}

// The payment-mode tiles as the built-in modes caption them.
enum Tile { Debito, Efectivo, TDC, Transf, Divisa };

// A terminal of the race: `n` notes, then `n` receipts, each over a sale of its own user and session,
// pressed as the shop window presses NE and Recibo; writes down the receipts' numbers.
int terminal(const QStringList &args)
{
    const QString usuario = args.value(0);
    const int sesionVenta = args.value(1).toInt();
    const int n = args.value(2).toInt();
    // each terminal is a program of its own, on its own connection
    const QString con = QString::fromLatin1(conexiones::cnLocal);
    const soporte::ConexionDeTerminal conexion;
    if (!conexion.abierta())
        return 2;
    GuionDialogos guion;
    if (!soporte::esperarSalida())
        return 3;

    completar_venta::DatosCompletar d;
    d.idUsuario = usuario;
    d.sesionVenta = sesionVenta;
    d.tipoDocumentoUsuario = 1;
    d.puedeCobrar = 1;
    d.fecha = momento().date();
    d.letraCedula = QStringLiteral("V");
    d.numeroCedula = usuario;
    d.retirarProducto = true;
    QStringList recibos;
    try {
        for (int i = 0; i < 2 * n; ++i) {
            conexiones::ejecutar(con,
                                 QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, "
                                                "precio, subtotal, sesion) VALUES ('', 'TV', 1, ?, 1, 100, 100, ?)"),
                                 {usuario, sesionVenta}, false);
            conexiones::ejecutar(con,
                                 QStringLiteral("INSERT INTO temp_pagos (nu_factura, monto, cedula, id_usuario, id_modopago, "
                                                "nu_referencia, id_banco, correo, envia, sesion) "
                                                "VALUES (1, 50, '', ?, 1, '', 0, '', '', ?)"),
                                 {usuario, sesionVenta}, false);
            const auto doc = notaTienda(d, i >= n);
            if (!doc) {
                std::fprintf(stderr, "%s\n", qPrintable(guion.ultima().texto));
                return 4;
            }
            if (i >= n)
                recibos << QString::number(doc->numero);
        }
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 5;
    }
    QFile salida(args.value(3));
    if (!salida.open(QIODevice::WriteOnly) || salida.write(recibos.join(u',').toLatin1()) < 0)
        return 6;
    return 0;
}
} // namespace

class PruebaNotaEntrega : public QObject
{
    Q_OBJECT

    GuionDialogos *m_guion = nullptr;

    static void configurar(const QString &asignaciones, const QVariantList &valores = {})
    {
        Ejecutar(QStringLiteral("UPDATE configuracion SET ") + asignaciones, valores);
    }

    // The sale on the counter, the customer typed and the checkout opened with "Cobrar".
    static Form_venta *ventaEnCaja(const QList<std::pair<QString, QString>> &lineas)
    {
        Form_venta *w = abrirVentana();
        for (const auto &[codigo, cantidad] : lineas)
            cajero(w).agregar(codigo, cantidad);
        cajero(w).cobrar();
        cobro(w).datosCliente[0]->setText(QStringLiteral("12345"));
        cobro(w).datosCliente[1]->setText(QStringLiteral("ANA PEREZ"));
        cobro(w).datosCliente[2]->setText(QStringLiteral("CALLE 1"));
        cobro(w).datosCliente[3]->setText(QStringLiteral("0212-5551234"));
        return w;
    }

    // After a stored note or receipt: the sale is gone, entry is locked, the checkout stays in view.
    static void ventanaCerrada(Form_venta *w)
    {
        QCOMPARE(cuenta(QStringLiteral("temp_venta")), 0);
        QCOMPARE(cuenta(QStringLiteral("temp_pagos")), 0);
        for (QWidget *c :
             std::initializer_list<QWidget *>{cobro(w).botonFacturar, cobro(w).botonNotaEntrega, cajero(w).botonRecibo(),
                                              cajero(w).botonCobrar(), cajero(w).botonBuscarProducto(), cajero(w).busqueda(),
                                              cajero(w).botonGuardar(), cobro(w).monto, cajero(w).codigo()})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        QVERIFY(cajero(w).panelCobro()->isVisible());
        QCOMPARE(cajero(w).recuperado().factura, false);
        QCOMPARE(cobro(w).modoNotaCredito, 0);
        // it shows the sale to come: no payment listed, and none taken on it (a tile is still there to click)
        QCOMPARE(cobro(w).modeloPagos->rowCount(), 0);
        QVERIFY(!cobro(w).billete[0]->text().isEmpty());
        QTest::mouseClick(cobro(w).billete[0], Qt::LeftButton);
        QCOMPARE(cuenta(QStringLiteral("temp_pagos")), 0);
        QVERIFY(!cobro(w).botonFacturar->isEnabled());
    }

private Q_SLOTS:
    void initTestCase() { soporte::iniciarBaseDatos(); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        iniciarSesion();
        Sesion &s = sesion();
        s.DireccionEmpresa = QStringLiteral("Av. Bolívar, Maracay");
        s.TelefonosEmpresa = QStringLiteral("0243-5551234");
        s.RifEmpresa = QStringLiteral("J-12345678-9");
        s.TamanoLetra = 9;
        reiniciarDatos();
        soporte::vaciar({QStringLiteral("ventas"), QStringLiteral("ventas_productos"), QStringLiteral("notasentrega"),
                         QStringLiteral("pagos"), QStringLiteral("pagos_abonos"), QStringLiteral("depositos"),
                         QStringLiteral("clientes"), QStringLiteral("bancos"), QStringLiteral("rpt_facturas"),
                         QStringLiteral("facturas_fpc")});
        Ejecutar(QStringLiteral("UPDATE nu_entrega SET numero = 0"));
        Ejecutar(QStringLiteral("UPDATE nu_recibo SET numero = 7"));
        Ejecutar(QStringLiteral("INSERT INTO bancos (id_banco, banco, id_modopago) VALUES (7, 'BANCO A', 2)"));
        // a catalogue in local currency: the amounts due are the prices
        configurar(QStringLiteral("modo_venta = 0, valor_divisa = 40, por_iva = 16, igtf = 0, cobrarfacturas = 1, "
                                  "cobrarpedidos = 1, cobrarne = 0, agregarnota = 0"));
        agregarProducto({QStringLiteral("TV"), QStringLiteral("TELEVISOR"), 100, QStringLiteral("NO")});
        agregarProducto({QStringLiteral("RADIO"), QStringLiteral("RADIO PORTATIL"), 100, QStringLiteral("NO")});
        agregarProducto({QStringLiteral("LIBRO"), QStringLiteral("LIBRO DE COCINA"), 50, QStringLiteral("SI")});
        agregarProducto({QStringLiteral("NEVERA"), QStringLiteral("NEVERA"), 400, QStringLiteral("SI")});
        agregarProducto({QStringLiteral("ARROZ"), QStringLiteral("ARROZ BLANCO"), 30, QStringLiteral("NO"), 4});
        Ejecutar(QStringLiteral("UPDATE productos SET und_ind = 1000 WHERE cod_producto = 'ARROZ'"));
        m_guion = new GuionDialogos;
    }
    void cleanup()
    {
        if (QWidget *visor = ventanas::abierta(QStringLiteral("Form_Reportes")))
            visor->close();
        cerrarVentanas();
        delete m_guion;
        m_guion = nullptr;
    }

    // ---- the delivery note ----

    // Taxed 2 x 100 with 100 paid at 40, local currency on the report: the head in foreign currency,
    // the payment with its deposit, the prepayment of what was paid, the lines and their stock.
    void notaConAbono()
    {
        Form_venta *w = ventaEnCaja({{QStringLiteral("TV"), QStringLiteral("2")}});
        cajero(w).pagar(Efectivo, QStringLiteral("100"));
        QVERIFY(cobro(w).botonNotaEntrega->isEnabled());
        m_guion->limpiar();
        m_guion->responder(true);
        cajero(w).notaEntrega();

        QCOMPARE(m_guion->llamadas().size(), 1);
        QCOMPARE(m_guion->ultima().texto, nota_entrega::kPreguntaMoneda);
        QCOMPARE(m_guion->ultima().titulo, QStringLiteral("Confirmar"));
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Pregunta);

        Recordset n = Consultar(QStringLiteral("SELECT * FROM notasentrega"));
        QCOMPARE(n.RecordCount(), 1);
        QCOMPARE(n.entero(QStringLiteral("numero")), 1);
        QCOMPARE(n.texto(QStringLiteral("cedula")), QStringLiteral("V-12345"));
        QCOMPARE(n.numero(QStringLiteral("subtotal")), 5.0);
        QCOMPARE(n.numero(QStringLiteral("iva")), 0.8);
        QCOMPARE(n.numero(QStringLiteral("total")), 5.8);
        QCOMPARE(n.numero(QStringLiteral("montodivisa")), 5.8);
        QCOMPARE(n.entero(QStringLiteral("id_cobrado")), 0);
        QCOMPARE(n.numero(QStringLiteral("abono")), 0.0);
        QCOMPARE(contador(QStringLiteral("nu_entrega")), 1);
        // what stays on screen is the sale to come: the next note's number, nothing to pay
        QCOMPARE(cajero(w).numeroNE(), QStringLiteral("2"));
        for (const QString &cifra : {cajero(w).subtotal(), cajero(w).iva(), cajero(w).total()})
            QCOMPARE(cifra, totales::FormatoMoneda(0));

        Recordset v = Consultar(QStringLiteral("SELECT * FROM ventas"));
        QCOMPARE(v.RecordCount(), 1);
        QCOMPARE(v.entero(QStringLiteral("id_tpv")), 3);
        QCOMPARE(v.entero(QStringLiteral("nu_factura")), 1);
        QCOMPARE(v.entero(QStringLiteral("tipo")), 1);
        QCOMPARE(v.entero(QStringLiteral("desci")), 1);
        QCOMPARE(v.numero(QStringLiteral("montodivisa")), 2.5);
        QCOMPARE(cuenta(QStringLiteral("ventas_productos"), QStringLiteral("nu_factura = 1 AND cantidad = 2")), 1);
        QCOMPARE(existencia(QStringLiteral("TV")), 98.0);

        Recordset p = Consultar(QStringLiteral("SELECT * FROM pagos"));
        QCOMPARE(p.RecordCount(), 1);
        QCOMPARE(p.numero(QStringLiteral("monto")), 100.0);
        QCOMPARE(p.entero(QStringLiteral("tipo")), 2);
        QCOMPARE(p.entero(QStringLiteral("id_banco")), 7);
        QCOMPARE(cuenta(QStringLiteral("depositos"),
                        QStringLiteral("monto = 100 AND realizado = 'NE' AND nu_factura = 1 AND id_banco = 7")),
                 1);
        Recordset a = Consultar(QStringLiteral("SELECT * FROM pagos_abonos"));
        QCOMPARE(a.RecordCount(), 1);
        QCOMPARE(a.numero(QStringLiteral("monto")), 2.5);
        QCOMPARE(a.entero(QStringLiteral("id_modopago")), 5);
        QCOMPARE(a.entero(QStringLiteral("tipo")), 4);
        QCOMPARE(a.entero(QStringLiteral("nu_factura")), 1);
        QCOMPARE(a.valor(QStringLiteral("fecha")).toDate(), momento().date());
        QCOMPARE(cuenta(QStringLiteral("clientes"), QStringLiteral("cedulapk = 'V-12345' AND nombre = 'ANA PEREZ'")), 1);

        // printing mode 0 prints nothing; the rows stay staged as the note left them
        QVERIFY(!ventanas::abierta(QStringLiteral("Form_Reportes")));
        Recordset r = Consultar(QStringLiteral("SELECT * FROM rpt_facturas"));
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.numero(QStringLiteral("precio")), 100.0);
        QCOMPARE(r.numero(QStringLiteral("iva_final")), 32.0);
        QCOMPARE(r.numero(QStringLiteral("total")), 0.0);
        QCOMPARE(r.texto(QStringLiteral("dato1")), QStringLiteral("NOTA DE ENTREGA"));
        ventanaCerrada(w);

        // only Nuevo leads back, at the product box: what is scanned next goes
        // there, not into the customer's boxes the checkout left over it
        cajero(w).nuevo();
        QCOMPARE(cajero(w).numeroNE(), QStringLiteral("2"));
        QVERIFY(cajero(w).botonRecibo()->isEnabled());
        QVERIFY(!cajero(w).panelCobro()->isVisible());
        QVERIFY(cajero(w).busqueda()->isVisible());
        QCOMPARE(QApplication::focusWidget(), cajero(w).busqueda());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7591"));
        QCOMPARE(cajero(w).busqueda()->text(), QStringLiteral("7591"));
        for (QLineEdit *t : cobro(w).datosCliente)
            QVERIFY(t->text().isEmpty());
    }

    // A note takes a composite's stock from its components, by the recipe as it stands, and names the
    // composite on each component's row; the composite's own count stays.
    void notaConCompuesto()
    {
        agregarProducto({QStringLiteral("COMBO"), QStringLiteral("COMBO HOGAR"), 250, QStringLiteral("NO"), 3});
        soporte::vaciar({QStringLiteral("productos_compuestos")});
        Ejecutar(QStringLiteral("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES "
                                "('COMBO', 1, 'TV'), ('COMBO', 2, 'LIBRO')"));
        Form_venta *w =
            ventaEnCaja({{QStringLiteral("COMBO"), QStringLiteral("2")}, {QStringLiteral("TV"), QStringLiteral("1")}});
        cajero(w).pagar(Efectivo, QStringLiteral("100"));
        m_guion->responder(true);
        cajero(w).notaEntrega();
        QCOMPARE(cuenta(QStringLiteral("notasentrega")), 1);
        QCOMPARE(existencia(QStringLiteral("TV")), 97.0);
        QCOMPARE(existencia(QStringLiteral("LIBRO")), 96.0);
        QCOMPARE(existencia(QStringLiteral("COMBO")), 100.0);
        QCOMPARE(cuenta(QStringLiteral("ventas"), QStringLiteral("cod_producto = 'COMBO' AND cantidad = 2")), 1);
        QCOMPARE(cuenta(QStringLiteral("ventas_productos"),
                        QStringLiteral("cod_producto = 'TV' AND cantidad = 2 AND cod_productoma = 'COMBO'")),
                 1);
        QCOMPARE(cuenta(QStringLiteral("ventas_productos"),
                        QStringLiteral("cod_producto = 'LIBRO' AND cantidad = 4 AND cod_productoma = 'COMBO'")),
                 1);
        QCOMPARE(cuenta(QStringLiteral("ventas_productos"),
                        QStringLiteral("cod_producto = 'TV' AND cantidad = 1 AND cod_productoma = 'TV'")),
                 1);
    }

    // The note's money, by who records payments and how much was paid.
    void pagosYAbono_data()
    {
        QTest::addColumn<int>("puedeCobrar");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<int>("pagos");
        QTest::addColumn<int>("depositos");
        QTest::addColumn<int>("abonos");
        QTest::addColumn<double>("abono");
        QTest::addColumn<int>("cobrada"); // id_cobrado: paid in full, no collection asks for it again
        QTest::addColumn<double>("tasa");
        QTest::addColumn<double>("deuda"); // the head's foreign total, in cents
        QTest::newRow("pagada completa") << 1 << "232" << 1 << 1 << 0 << 0.0 << 1 << 40.0 << 5.8;
        // nothing received is no instalment: no row of 0 for the collection or a recall to find
        QTest::newRow("no registra pagos") << 0 << "100" << 0 << 0 << 0 << 0.0 << 0 << 40.0 << 5.8;
        // 232 / 36,5731 and 100 / 36,5731, each kept in foreign cents
        QTest::newRow("en parte, tasa con decimales") << 1 << "100" << 1 << 1 << 1 << 2.73 << 0 << 36.5731 << 6.34;
    }
    void pagosYAbono()
    {
        QFETCH(int, puedeCobrar);
        QFETCH(QString, pago);
        QFETCH(int, pagos);
        QFETCH(int, depositos);
        QFETCH(int, abonos);
        QFETCH(double, abono);
        QFETCH(int, cobrada);
        QFETCH(double, tasa);
        QFETCH(double, deuda);
        configurar(QStringLiteral("valor_divisa = ?"), {tasa});
        sesion().PuedeCobrar = puedeCobrar;
        Form_venta *w = ventaEnCaja({{QStringLiteral("TV"), QStringLiteral("2")}});
        cajero(w).pagar(Efectivo, pago);
        m_guion->responder(true);
        cajero(w).notaEntrega();
        QCOMPARE(cuenta(QStringLiteral("notasentrega")), 1);
        QCOMPARE(Consultar(QStringLiteral("SELECT id_cobrado FROM notasentrega")).entero(QStringLiteral("id_cobrado")), cobrada);
        QCOMPARE(Consultar(QStringLiteral("SELECT montodivisa FROM notasentrega")).numero(QStringLiteral("montodivisa")), deuda);
        QCOMPARE(cuenta(QStringLiteral("pagos"), QStringLiteral("monto = 0")), 0);
        QCOMPARE(cuenta(QStringLiteral("pagos")), pagos);
        QCOMPARE(cuenta(QStringLiteral("depositos")), depositos);
        QCOMPARE(cuenta(QStringLiteral("pagos_abonos")), abonos);
        if (abonos)
            QCOMPARE(Consultar(QStringLiteral("SELECT monto FROM pagos_abonos")).numero(QStringLiteral("monto")), abono);
        ventanaCerrada(w);
    }

    // Printing mode 2 answered No: prices and the amount paid in foreign currency on report 8, every
    // total in local money; an exempt 400 x 2 paid whole.
    void formaLibreEnDivisas()
    {
        sesion().ModoFiscalUsuario = 2;
        Form_venta *w = ventaEnCaja({{QStringLiteral("NEVERA"), QStringLiteral("2")}});
        cajero(w).pagar(Efectivo, QStringLiteral("800"));
        m_guion->responder(false);
        cajero(w).notaEntrega();

        QCOMPARE(Consultar(QStringLiteral("SELECT subtotal FROM notasentrega")).numero(QStringLiteral("subtotal")), 20.0);
        QCOMPARE(cuenta(QStringLiteral("pagos_abonos")), 0);
        Recordset r = Consultar(QStringLiteral("SELECT * FROM rpt_facturas"));
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.numero(QStringLiteral("precio")), 10.0);
        QCOMPARE(r.numero(QStringLiteral("subtotal")), 800.0);
        QCOMPARE(r.numero(QStringLiteral("iva")), 0.0);
        QCOMPARE(r.numero(QStringLiteral("sub_final")), 800.0);
        QCOMPARE(r.numero(QStringLiteral("total")), 800.0);
        QCOMPARE(r.numero(QStringLiteral("exento")), 800.0);
        QCOMPARE(r.numero(QStringLiteral("base")), 0.0);
        QCOMPARE(r.numero(QStringLiteral("dato")), 20.0);
        QCOMPARE(r.texto(QStringLiteral("cpago")), QStringLiteral("Efectivo"));
        QCOMPARE(r.texto(QStringLiteral("nu_factura")), QStringLiteral("1"));
        QCOMPARE(r.texto(QStringLiteral("rif_empresa")), QStringLiteral("0243-5551234 /  J-12345678-9"));
        QCOMPARE(r.entero(QStringLiteral("id_usuario")), 14);
        QCOMPARE(sesion().NumeroReporte, 8);
        QVERIFY(ventanas::abierta(QStringLiteral("Form_Reportes")));
        ventanaCerrada(w);
    }

    // Printing mode 3 on the Windows ticket port: the "NOTA DE PEDIDO" ticket with the catalogue's
    // description, and the units asked for the type-4 line before anything is written.
    void ticketYUnidades()
    {
        Sesion &s = sesion();
        s.ModoFiscalUsuario = 3;
        s.PuertoTicket = kPuertoTicketWindows;
        s.TipoDocumentoUsuario = 0;
        Form_venta *w = ventaEnCaja({{QStringLiteral("ARROZ"), QStringLiteral("2")}, {QStringLiteral("LIBRO"), {}}});
        cajero(w).pagar(Efectivo, QStringLiteral("200"));
        const QStringList antes = archivosImpresos(QStringLiteral("*.txt"));
        m_guion->limpiar();
        m_guion->responder(true);
        m_guion->escribir(QStringLiteral("3"));
        cajero(w).notaEntrega();

        QCOMPARE(m_guion->llamadas().size(), 2);
        QCOMPARE(m_guion->ultima().texto, QStringLiteral("Ingrese la cantidad individual de este producto"));
        QCOMPARE(m_guion->ultima().titulo, QStringLiteral("ARROZ BLANCO:2 UND"));
        QCOMPARE(existencia(QStringLiteral("ARROZ"), QStringLiteral("und_ind")), 997.0);
        QCOMPARE(existencia(QStringLiteral("ARROZ")), 98.0);
        QCOMPARE(Consultar(QStringLiteral("SELECT descripcion FROM rpt_facturas WHERE cod_producto = 'ARROZ'"))
                     .texto(QStringLiteral("descripcion")),
                 QStringLiteral("3 UDS. de ARROZ BLANCO "));

        QStringList nuevos = archivosImpresos(QStringLiteral("*.txt"));
        nuevos.removeIf([&antes](const QString &n) { return antes.contains(n); });
        QCOMPARE(nuevos.size(), 1);
        QFile copia(QDir(impresion::carpetaSalida()).filePath(nuevos.first()));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        const QString regla(61, u'-');
        // amounts end at the rule's end
        const auto alFinal = [](const QString &izquierda, const QString &monto) -> QString {
            return izquierda.leftJustified(61 - monto.size(), u' ') + monto;
        };
        const QStringList esperado{"        NOTA DE PEDIDO",
                                   " ",
                                   "BODEGA LA ESQUINA, C.A. ",
                                   " ",
                                   "Av. Bolívar, Maracay ",
                                   "0243-5551234 ",
                                   " ",
                                   "Cliente  : ANA PEREZ",
                                   "CI o RIF : V-12345",
                                   "Direccion: CALLE 1",
                                   "Telefono : 0212-5551234",
                                   "Fecha: 06/05/2024",
                                   "Hora: 12:00 P.\u00A0M.",
                                   "Nº Pedido: 1",
                                   regla,
                                   "CANT.         PRODUCTO        SUBTOTAL",
                                   regla,
                                   alFinal("2 ARROZ BLANCO", "Bs.S30,00"),
                                   alFinal("1 LIBRO DE COCINA", "Bs.S50,00"),
                                   regla,
                                   alFinal("SUBTOTAL:", "Bs.S110,00"),
                                   alFinal("IVA:", "Bs.S9,60"),
                                   regla,
                                   alFinal("TOTAL:", "Bs.S119,60"),
                                   regla};
        QCOMPARE(QString::fromUtf8(copia.readAll()), esperado.join(u'\n') + u'\n');
        ventanaCerrada(w);
    }

    // A recalled invoice on credit: the note stores no lines and moves no stock, and collects the
    // invoice; when another terminal collected it first, everything rolls back and the cashier is told.
    void facturaPorCobrarRecuperada_data()
    {
        QTest::addColumn<bool>("cobradaPorOtro");
        QTest::newRow("abierta") << false;
        QTest::newRow("cobrada por otro") << true;
    }
    void facturaPorCobrarRecuperada()
    {
        QFETCH(bool, cobradaPorOtro);
        Form_venta *w = ventaEnCaja({{QStringLiteral("TV"), QStringLiteral("2")}});
        cajero(w).pagar(Efectivo, QStringLiteral("232"));
        if (!cobradaPorOtro)
            Ejecutar(QStringLiteral("INSERT INTO facturas_fpc (fecha, cedula, nu_fpc) VALUES ('2024-05-01', 'V-12345', 31)"));
        cajero(w).fingirFacturaRecuperada(31, true);
        const QList<qint64> antes = huella();
        m_guion->limpiar();
        m_guion->responder(true);
        cajero(w).notaEntrega();
        if (cobradaPorOtro) {
            QCOMPARE(m_guion->ultima().texto, QStringLiteral("Este documento ya fue cerrado por otro usuario"));
            QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
            QCOMPARE(huella(), antes);
            QVERIFY(cobro(w).botonNotaEntrega->isEnabled());
            QCOMPARE(cajero(w).recuperado().factura, true);
            return;
        }
        QCOMPARE(cuenta(QStringLiteral("facturas_fpc")), 0);
        QCOMPARE(cuenta(QStringLiteral("notasentrega")), 1);
        QCOMPARE(cuenta(QStringLiteral("ventas")), 0);
        QCOMPARE(cuenta(QStringLiteral("ventas_productos")), 0);
        QCOMPARE(existencia(QStringLiteral("TV")), 100.0);
        QCOMPARE(cuenta(QStringLiteral("pagos")), 1);
        ventanaCerrada(w);
    }

    // A note keeps the value it was made with: its lines the prices and IVA it charged, a dollar paid on it
    // what it was worth when it was taken, whatever the rate or the IVA are when it is recalled; the
    // checkout asks the rest, to the cent, in both catalogues. Note: 1 x 100 + 16 % = 116.
    void notaRecuperadaConSuValor_data()
    {
        QTest::addColumn<int>("modoVenta"); // the catalogue: 0 in local money, 1 in dollars
        QTest::addColumn<double>("tasaNota");
        QTest::addColumn<QString>("dolares"); // paid on the note
        QTest::addColumn<double>("tasaLuego");
        QTest::addColumn<double>("ivaLuego");
        QTest::addColumn<double>("pagado"); // what the checkout counts the dollars as
        QTest::newRow("la tasa sube, catálogo en bolívares") << 0 << 40.0 << "2" << 50.0 << 16.0 << 80.0;
        QTest::newRow("la tasa sube, catálogo en dólares") << 1 << 40.0 << "2" << 50.0 << 16.0 << 80.0;
        QTest::newRow("el IVA baja") << 0 << 40.0 << "2" << 40.0 << 12.0 << 80.0;
        QTest::newRow("tasa con decimales, sin cambio") << 0 << 36.53 << "1,37" << 36.53 << 16.0 << 50.05;
    }
    void notaRecuperadaConSuValor()
    {
        QFETCH(int, modoVenta);
        QFETCH(double, tasaNota);
        QFETCH(QString, dolares);
        QFETCH(double, tasaLuego);
        QFETCH(double, ivaLuego);
        QFETCH(double, pagado);
        sesion().NivelUsuario = QStringLiteral("Administrador"); // who may recall a note
        configurar(QStringLiteral("modo_venta = ?, valor_divisa = ?"), {modoVenta, tasaNota});
        if (modoVenta == 1)
            Ejecutar(QStringLiteral("UPDATE productos SET precio = ? WHERE cod_producto = 'TV'"), {100 / tasaNota});
        Form_venta *w = ventaEnCaja({{QStringLiteral("TV"), QStringLiteral("1")}});
        cajero(w).pagar(Divisa, dolares);
        m_guion->responder(true);
        cajero(w).notaEntrega();
        QCOMPARE(cuenta(QStringLiteral("notasentrega")), 1);

        configurar(QStringLiteral("valor_divisa = ?, por_iva = ?, cobrarne = 1"), {tasaLuego, ivaLuego});
        cajero(w).nuevo();
        cajero(w).buscarNotas();
        elegir(cajero(w).tablaNotas(), 1);
        // the checkout opened again reads the configuration saved meanwhile
        QVERIFY(cajero(w).botonCobrar()->isEnabled());
        cajero(w).cobrar();
        QCOMPARE(cobro(w).pagado(), totales::FormatoMoneda(pagado));
        QCOMPARE(cobro(w).restante(), totales::FormatoMoneda(116 - pagado));
        QCOMPARE(cajero(w).total(), totales::FormatoMoneda(116));
        // invoiced: the invoice and the drawer say what the note charged
        cajero(w).pagar(Efectivo, FormatoMonto(116 - pagado));
        m_guion->responder(true);
        cajero(w).facturar();
        QCOMPARE(Consultar(QStringLiteral("SELECT total FROM facturas")).numero(QStringLiteral("total")), 116.0);
        QCOMPARE(Consultar(QStringLiteral("SELECT SUM(monto) AS m FROM pagos WHERE id_modopago = 2 AND tipo = 1"))
                     .numero(QStringLiteral("m")),
                 116 - pagado);
        // the shift closing counts the sale as invoiced, whatever the IVA or rate is now
        const auto turno = caja::buscarTurno(14, momento().date(), 1);
        QVERIFY(turno);
        const caja::ResumenCierre cierre =
            caja::leerResumen(QStringLiteral("J-1"), 14, *turno, momento().date(), QStringLiteral("23:00:00"), caja::factorIva());
        QCOMPARE(cierre.ingreso, 116.0);
    }

    // A note paid in dollars with the IGTF charged, recalled and invoiced on the fiscal printer: the
    // receipt declares the note's dollars as dollars, so the printer's IGTF of the day is all the shop
    // collected, on the note and on the invoice.
    void igtfDeLaNotaEnLaFactura_data()
    {
        QTest::addColumn<QString>("enLaNota"); // dollars; empty: the note is stored unpaid
        QTest::addColumn<QStringList>("abonos"); // dollar instalments on the note before it is invoiced
        QTest::addColumn<QString>("alFacturar");
        QTest::newRow("dólares en la nota, el resto en efectivo") << "1" << QStringList{} << "";
        QTest::newRow("dólares en la nota y al facturar") << "1" << QStringList{} << "0,5";
        // each instalment pays what it adds to the note's IGTF: 0,08 and 0,09, the printer's 0,17 on 5,60
        QTest::newRow("abonos en dólares") << "" << QStringList{"0,07", "0,07"} << "";
        QTest::newRow("dólares en la nota y en un abono") << "1" << QStringList{"0,07"} << "0,5";
    }
    void igtfDeLaNotaEnLaFactura()
    {
        QFETCH(QString, enLaNota);
        QFETCH(QStringList, abonos);
        QFETCH(QString, alFacturar);
        const QString puerto = QStringLiteral("COM1:");
        soporte::vaciar({QStringLiteral("facturas")});
        configurar(QStringLiteral("igtf = 1, por_igtf = 3, puerto = ?"), {puerto});
        CloseFpctrl();
        fiscal::simulador::reiniciar(puerto);
        sesion().NivelUsuario = QStringLiteral("Administrador"); // who may recall a note
        Form_venta *w = ventaEnCaja({{QStringLiteral("TV"), QStringLiteral("1")}});
        if (!enLaNota.isEmpty())
            cajero(w).pagar(Divisa, enLaNota);
        m_guion->responder(true);
        cajero(w).notaEntrega();
        QCOMPARE(cuenta(QStringLiteral("notasentrega")), 1);
        const Recordset nota = Consultar(QStringLiteral("SELECT numero, cedula, montodivisa FROM notasentrega"));
        for (const QString &abono : abonos) {
            abonos::Abono a;
            a.clase = abonos::Clase::Nota;
            a.numero = int(nota.entero(QStringLiteral("numero")));
            a.cedula = nota.texto(QStringLiteral("cedula"));
            a.deuda = nota.numero(QStringLiteral("montodivisa"));
            a.modo = {5, codigos::divisa::Extranjera};
            a.monto = abono;
            a.idUsuario = sesion().IdUsuario;
            a.fecha = momento().date();
            a.turno = 1;
            QCOMPARE(abonos::registrar(a, 40).resultado, abonos::Resultado::Registrado);
        }

        configurar(QStringLiteral("cobrarne = 1"));
        sesion().ModoFiscalUsuario = 1;
        cajero(w).nuevo();
        cajero(w).buscarNotas();
        elegir(cajero(w).tablaNotas(), 1);
        cajero(w).cobrar();
        if (!alFacturar.isEmpty())
            cajero(w).pagar(Divisa, alFacturar);
        cajero(w).pagar(Efectivo, QStringLiteral("200"));
        m_guion->responder(true);
        cajero(w).facturar();
        QCOMPARE(cuenta(QStringLiteral("facturas")), 1);
        const qint64 cobrado = qRound64(Consultar(QStringLiteral("SELECT (SELECT COALESCE(SUM(igtf), 0) FROM pagos) + (SELECT "
                                                                 "COALESCE(SUM(igtf), 0) FROM pagos_abonos) AS n"))
                                            .numero(QStringLiteral("n"))
                                        * 100);
        QVERIFY(cobrado > 0);
        QCOMPARE(fiscal::simulador::estado(puerto).diarios.facturas.igtf, cobrado);
        QVERIFY(fiscal::simulador::papel(puerto).contains(QStringLiteral("PAGO 20")));
        CloseFpctrl();
    }

    // ---- the receipt ----

    // Counter at 7, two taxed 100 and an exempt 50 (250 / 32 / 282 / 200 / 50), 100 paid: the receipt's
    // number on its rows, the payments and the instalment under a note number of their own (another
    // terminal's notes took 1 to 4 meanwhile), report 29; no lines, head or stock.
    void reciboConAbono()
    {
        sesion().ModoFiscalUsuario = 1; // the receipt prints the same in every mode
        Form_venta *w = ventaEnCaja({{QStringLiteral("TV"), {}}, {QStringLiteral("RADIO"), {}}, {QStringLiteral("LIBRO"), {}}});
        cajero(w).pagar(Efectivo, QStringLiteral("100"));
        QCOMPARE(cajero(w).numeroNE(), QStringLiteral("1"));
        Ejecutar(QStringLiteral("UPDATE nu_entrega SET numero = 4")); // another terminal's notes meanwhile
        m_guion->limpiar();
        cajero(w).recibo();
        QVERIFY2(m_guion->llamadas().isEmpty(), qPrintable(m_guion->ultima().texto));

        QCOMPARE(contador(QStringLiteral("nu_recibo")), 8);
        QCOMPARE(contador(QStringLiteral("nu_entrega")), 5);
        QCOMPARE(cajero(w).numeroRecibo(), QStringLiteral("8")); // the next receipt's
        QCOMPARE(cuenta(QStringLiteral("pagos"), QStringLiteral("nu_factura = 5 AND tipo = 4 AND monto = 100")), 1);
        QCOMPARE(cuenta(QStringLiteral("depositos"), QStringLiteral("nu_factura = 5 AND realizado = 'Recibo' AND monto = 100")),
                 1);
        Recordset a = Consultar(QStringLiteral("SELECT * FROM pagos_abonos"));
        QCOMPARE(a.RecordCount(), 1);
        QCOMPARE(a.entero(QStringLiteral("nu_factura")), 5);
        QCOMPARE(a.numero(QStringLiteral("monto")), 2.5);
        QCOMPARE(a.entero(QStringLiteral("id_modopago")), 5);
        QCOMPARE(a.entero(QStringLiteral("tipo")), 4);
        for (const char *t : {"ventas", "ventas_productos", "notasentrega"})
            QCOMPARE(cuenta(QLatin1String(t)), 0);
        QCOMPARE(existencia(QStringLiteral("TV")), 100.0);

        Recordset r = Consultar(QStringLiteral("SELECT * FROM rpt_facturas ORDER BY id"));
        QCOMPARE(r.RecordCount(), 3);
        const QList<double> ivas{16, 16, 0};
        for (int i = 0; i < 3; ++i, r.MoveNext()) {
            QCOMPARE(r.texto(QStringLiteral("nu_factura")), QStringLiteral("7"));
            QCOMPARE(r.numero(QStringLiteral("iva")), ivas[i]);
            QCOMPARE(r.numero(QStringLiteral("sub_final")), 250.0);
            QCOMPARE(r.numero(QStringLiteral("iva_final")), 32.0);
            QCOMPARE(r.numero(QStringLiteral("total")), 282.0);
            QCOMPARE(r.numero(QStringLiteral("base")), 200.0);
            QCOMPARE(r.numero(QStringLiteral("exento")), 50.0);
            QCOMPARE(r.numero(QStringLiteral("dato")), 100.0);
            QCOMPARE(r.texto(QStringLiteral("cpago")), QStringLiteral("Efectivo"));
            QCOMPARE(r.texto(QStringLiteral("dato1")), QStringLiteral("NOTA DE ENTREGA"));
            QCOMPARE(r.texto(QStringLiteral("vendedor")), QStringLiteral("caja1"));
        }
        QCOMPARE(sesion().NumeroReporte, 29);
        auto *visor = ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes"));
        QVERIFY(visor);
        QCOMPARE(visor->reporteMostrado(), 29);
        ventanaCerrada(w);
    }

    // V-111 pays 40 of 116 and takes a receipt; the next sale, 116 (2.90 $ at 40) for V-222, is stored
    // as a note without payment, and V-222 pays 1.90 $ of it: the note is not collected by V-111's
    // money, under whatever number it stands.
    void reciboYNotaDeOtroCliente()
    {
        const auto venta = [this](const QString &cedula, const QString &pago, bool recibo) {
            Form_venta *w = Form_venta::instancias().isEmpty() ? abrirVentana() : Form_venta::instancias().first();
            cajero(w).nuevo();
            cajero(w).agregar(QStringLiteral("TV"));
            cajero(w).cobrar();
            cobro(w).datosCliente[0]->setText(cedula);
            cobro(w).datosCliente[1]->setText(QStringLiteral("CLIENTE ") + cedula);
            if (!pago.isEmpty())
                cajero(w).pagar(Efectivo, pago);
            m_guion->responder(true);
            QTest::mouseClick(recibo ? cajero(w).botonRecibo() : cobro(w).botonNotaEntrega, Qt::LeftButton);
        };
        venta(QStringLiteral("111"), QStringLiteral("40"), true);
        venta(QStringLiteral("222"), QString(), false);
        const Recordset n = Consultar(QStringLiteral("SELECT numero, montodivisa FROM notasentrega WHERE cedula = 'V-222'"));
        QCOMPARE(n.RecordCount(), 1);
        QCOMPARE(n.numero(QStringLiteral("montodivisa")), 2.9);
        const int numero = int(n.entero(QStringLiteral("numero")));

        abonos::Abono a;
        a.clase = abonos::Clase::Nota;
        a.numero = numero;
        a.cedula = QStringLiteral("V-222");
        a.deuda = 2.9;
        a.modo = {5, 1};
        a.monto = QStringLiteral("1,90");
        a.idUsuario = QStringLiteral("14");
        a.fecha = momento().date();
        const abonos::ResultadoAbono r = abonos::registrar(a, 40);
        QCOMPARE(r.resultado, abonos::Resultado::Registrado);
        QCOMPARE(r.pagado, qint64(190));
        QCOMPARE(abonos::cerrar(abonos::Clase::Nota, numero, 2.9, 40), abonos::Cierre::Incompleto);
        QCOMPARE(Consultar(QStringLiteral("SELECT id_cobrado FROM notasentrega")).entero(QStringLiteral("id_cobrado")), 0);
        QCOMPARE(cuenta(QStringLiteral("pagos_abonos"), QStringLiteral("nu_factura = ? AND cedula = 'V-111'"), {numero}), 0);
    }

    // 500 of 1000 paid in dollars at 50: the payment kept in dollars with no deposit, the instalment
    // in dollars; the staged amount paid stays local. Paid whole: still a number and report 29.
    void reciboEnDivisaYCompleto_data()
    {
        QTest::addColumn<QString>("dolares");
        QTest::addColumn<int>("abonos");
        QTest::newRow("mitad en divisa") << "10" << 1;
        QTest::newRow("pagado completo") << "20" << 0;
    }
    void reciboEnDivisaYCompleto()
    {
        QFETCH(QString, dolares);
        QFETCH(int, abonos);
        configurar(QStringLiteral("valor_divisa = 50"));
        Ejecutar(QStringLiteral("UPDATE productos SET precio = 1000 WHERE cod_producto = 'NEVERA'"));
        Form_venta *w = ventaEnCaja({{QStringLiteral("NEVERA"), {}}});
        cajero(w).pagar(Divisa, dolares);
        cajero(w).recibo();

        const double pagado = dolares.toDouble();
        QCOMPARE(cuenta(QStringLiteral("pagos"), QStringLiteral("monto = ? AND id_modopago = 5"), {pagado}), 1);
        QCOMPARE(cuenta(QStringLiteral("depositos")), 0);
        QCOMPARE(cuenta(QStringLiteral("pagos_abonos"), QStringLiteral("monto = ? AND id_modopago = 5"), {pagado}), abonos);
        QCOMPARE(cuenta(QStringLiteral("pagos_abonos")), abonos);
        Recordset r = Consultar(QStringLiteral("SELECT * FROM rpt_facturas"));
        QCOMPARE(r.numero(QStringLiteral("dato")), pagado * 50);
        QCOMPARE(r.texto(QStringLiteral("cpago")), QStringLiteral("Divisa"));
        QCOMPARE(r.texto(QStringLiteral("nu_factura")), QStringLiteral("7"));
        QCOMPARE(contador(QStringLiteral("nu_recibo")), 8);
        QCOMPARE(sesion().NumeroReporte, 29);
        ventanaCerrada(w);
    }

    // ---- reports 8 and 29 ----

    // Report 8 of a completed note reads the totals its rows carry; of a stored note's copy (totals 0,
    // each line's own IVA) it adds them up from the lines. Report 29 prints its own title.
    void informes_data()
    {
        QTest::addColumn<int>("reporte");
        QTest::addColumn<bool>("copia");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("nota") << 8 << false
                              << QStringList{"NOTA DE ENTREGA",
                                             "Nº: 1",
                                             "ANA PEREZ",
                                             "caja1",
                                             "Efectivo",
                                             "TELEVISOR",
                                             "Sub-Total: 250,00",
                                             "Exento: 50,00",
                                             "Base Imponible: 200,00",
                                             "IVA: 32,00",
                                             "TOTAL: 282,00",
                                             "Abonado: 100,00"};
        QTest::newRow("copia de nota") << 8 << true << QStringList{"NOTA DE ENTREGA",        "Nº: 1",
                                                                   "Sub-Total: 250,00",      "Exento: 50,00",
                                                                   "Base Imponible: 200,00", "IVA: 32,00",
                                                                   "TOTAL: 282,00",          "Abonado: 2,50"};
        QTest::newRow("recibo") << 29 << false << QStringList{"Recibo de Pago", "Nº: 1",           "ANA PEREZ",
                                                              "RADIO PORTATIL", "LIBRO DE COCINA", "Sub-Total: 250,00",
                                                              "IVA: 32,00",     "TOTAL: 282,00",   "Monto pagado: 100,00"};
    }
    void informes()
    {
        QFETCH(int, reporte);
        QFETCH(bool, copia);
        QFETCH(QStringList, esperado);
        nota_entrega::Documento doc;
        doc.numero = 1;
        doc.fecha = momento().date();
        doc.cedula = QStringLiteral("V-12345");
        doc.nombre = QStringLiteral("ANA PEREZ");
        doc.porcentajeIva = 16;
        doc.tasa = 40;
        doc.subtotal = 250;
        doc.iva = 32;
        doc.total = 282;
        doc.baseImponible = 200;
        doc.exento = 50;
        doc.pagado = 100;
        doc.modoPago = QStringLiteral("Efectivo");
        for (const auto &[codigo, descripcion, precio, exento] :
             {std::tuple{"TV", "TELEVISOR", 100.0, "NO"}, std::tuple{"RADIO", "RADIO PORTATIL", 100.0, "NO"},
              std::tuple{"LIBRO", "LIBRO DE COCINA", 50.0, "SI"}}) {
            completar::LineaDocumento l;
            l.codigo = QLatin1String(codigo);
            l.descripcion = QString::fromUtf8(descripcion);
            l.cantidad = 1;
            l.precio = precio;
            l.exento = QLatin1String(exento);
            doc.lineas.append(l);
        }
        QVector<FilaRptFacturas> filas = nota_entrega::Filas(doc, !copia);
        if (copia) {
            // as the recall stages a stored note: each line's own IVA, the amount paid in dollars
            for (FilaRptFacturas &f : filas) {
                f.iva_final = f.iva == 0 ? 0 : f.subtotal * 0.16;
                f.dato = 2.5;
            }
        }
        StageFilasRpt(filas);
        const informes::Reporte *r = informes::reporte(reporte);
        const informes::Definicion *def = informes::definicion(r->definicion);
        QVERIFY(def);
        QString t = informes::componer(*def, LeerDatosReporte(*def), r->titulo)->toPlainText();
        t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        for (const QString &e : esperado)
            QVERIFY2(t.contains(e), qPrintable(e + QStringLiteral(" en ") + t));
        if (reporte == 29)
            QVERIFY(!t.contains(QStringLiteral("NOTA DE ENTREGA")));
    }

    // A note's rows take the place of the cashier's last staged document, whole and in order, and
    // another cashier's rows stay, whether the note fits one INSERT or needs several.
    void escenificadaPorCajero_data()
    {
        QTest::addColumn<int>("lineas");
        QTest::newRow("3 líneas") << 3;
        QTest::newRow("más de un INSERT") << conexiones::filasPorSentencia(28) + 5;
    }
    void escenificadaPorCajero()
    {
        QFETCH(int, lineas);
        EjecutarAux(QStringLiteral("INSERT INTO rpt_facturas (nu_factura, cod_producto, id_usuario) VALUES ('1', 'VIEJA', ?), "
                                   "('1', 'VIEJA', ?), ('9', 'OTRA', 99)"),
                    {sesion().IdUsuario, sesion().IdUsuario});
        nota_entrega::Documento doc;
        doc.numero = 2;
        doc.fecha = momento().date();
        doc.porcentajeIva = 16;
        doc.tasa = 40;
        for (int i = 0; i < lineas; ++i) {
            completar::LineaDocumento l;
            l.codigo = QStringLiteral("P%1").arg(i);
            l.descripcion = QStringLiteral("PRODUCTO %1").arg(i);
            l.cantidad = 1;
            l.precio = 10;
            l.exento = QStringLiteral("NO");
            doc.lineas.append(l);
        }
        QVERIFY(nota_entrega::Imprimir(doc));
        QStringList esperado, guardado;
        for (int i = 0; i < lineas; ++i)
            esperado << QStringLiteral("2 P%1").arg(i);
        for (Recordset r = ConsultarAux(QStringLiteral("SELECT nu_factura, cod_producto FROM rpt_facturas WHERE id_usuario = ? "
                                                       "ORDER BY id"),
                                        {sesion().IdUsuario});
             !r.eof(); r.MoveNext())
            guardado << r.texto(QStringLiteral("nu_factura")) + u' ' + r.texto(QStringLiteral("cod_producto"));
        QCOMPARE(guardado, esperado);
        QCOMPARE(cuenta(QStringLiteral("rpt_facturas"), QStringLiteral("id_usuario = 99 AND cod_producto = 'OTRA'")), 1);
    }

    // ---- whole documents ----

    // A rate of 0 is refused before any question; a statement failing half-way leaves nothing behind
    // and the sale open, and pressing again stores it.
    void faltasAntesYDurante_data()
    {
        QTest::addColumn<bool>("recibo");
        QTest::addColumn<bool>("sinTasa");
        QTest::newRow("nota sin tasa") << false << true;
        QTest::newRow("recibo sin tasa") << true << true;
        QTest::newRow("nota que falla") << false << false;
        QTest::newRow("recibo que falla") << true << false;
    }
    void faltasAntesYDurante()
    {
        QFETCH(bool, recibo);
        QFETCH(bool, sinTasa);
        Form_venta *w = ventaEnCaja({{QStringLiteral("TV"), QStringLiteral("2")}});
        cajero(w).pagar(Efectivo, QStringLiteral("100"));
        QPushButton *boton = recibo ? cajero(w).botonRecibo() : cobro(w).botonNotaEntrega;
        if (sinTasa) {
            // the sale reads the rate when its checkout opens
            configurar(QStringLiteral("valor_divisa = 0"));
            cajero(w).cobrar();
        } else // the payments come after the customer, the lines, the stock and the head
            soporte::comoPropietario(QStringLiteral("CREATE TRIGGER falla_pagos BEFORE INSERT ON pagos FOR EACH ROW "
                                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'"));
        const QList<qint64> antes = huella();
        m_guion->limpiar();
        m_guion->responder(true);
        QTest::mouseClick(boton, Qt::LeftButton);
        if (!sinTasa)
            soporte::comoPropietario(QStringLiteral("DROP TRIGGER falla_pagos"));
        QCOMPARE(m_guion->ultima().texto,
                 sinTasa ? dinero::kTasaInvalida : QStringLiteral("No se pudo guardar el documento: falla de prueba"));
        QCOMPARE(m_guion->ultima().icono, dialogos::Icono::Error);
        QCOMPARE(m_guion->llamadas().size(), sinTasa || recibo ? 1 : 2);
        QCOMPARE(huella(), antes);
        QVERIFY(boton->isEnabled());
        QVERIFY(cajero(w).busqueda()->isEnabled());

        if (sinTasa)
            configurar(QStringLiteral("valor_divisa = 40"));
        m_guion->responder(true);
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(cuenta(QStringLiteral("pagos")), 1);
        QCOMPARE(cuenta(QStringLiteral("notasentrega")), recibo ? 0 : 1);
        QCOMPARE(contador(recibo ? QStringLiteral("nu_recibo") : QStringLiteral("nu_entrega")), recibo ? 8 : 1);
        ventanaCerrada(w);
    }

    // A cashier who presses NE again while the currency is asked stores one note.
    void segundaPulsacion()
    {
        class Guion : public GuionDialogos
        {
        public:
            QPushButton *boton = nullptr;
            bool pregunta(const dialogos::Llamada &l) override
            {
                if (QPushButton *b = std::exchange(boton, nullptr)) {
                    b->setEnabled(true);
                    QTest::mouseClick(b, Qt::LeftButton);
                }
                return GuionDialogos::pregunta(l);
            }
        };
        delete m_guion;
        auto *guion = new Guion;
        m_guion = guion;
        Form_venta *w = ventaEnCaja({{QStringLiteral("TV"), QStringLiteral("2")}});
        cajero(w).pagar(Efectivo, QStringLiteral("232"));
        guion->boton = cobro(w).botonNotaEntrega;
        guion->responder(true);
        cajero(w).notaEntrega();
        QCOMPARE(guion->llamadas().size(), 1);
        QCOMPARE(cuenta(QStringLiteral("notasentrega")), 1);
        QCOMPARE(contador(QStringLiteral("nu_entrega")), 1);
        ventanaCerrada(w);
    }

    // Two terminals storing 200 notes, then 200 receipts each at once: every receipt number once with
    // no gaps, every note number once and never a receipt's, and the stock exactly what the notes took.
    void dosTerminales()
    {
        constexpr int n = 200;
        Ejecutar(QStringLiteral("UPDATE productos SET cantidad = 1000 WHERE cod_producto = 'TV'"));
        Ejecutar(QStringLiteral("UPDATE nu_recibo SET numero = 1"));
        QTemporaryDir carpeta;
        soporte::carrera({QStringLiteral("14"), QStringLiteral("1"), QString::number(n), carpeta.filePath(QStringLiteral("14"))},
                         {QStringLiteral("15"), QStringLiteral("2"), QString::number(n), carpeta.filePath(QStringLiteral("15"))});
        if (QTest::currentTestFailed())
            return;
        // the receipts' numbers are only printed: each terminal wrote down its own
        QList<int> recibos;
        for (const QString &archivo : {carpeta.filePath(QStringLiteral("14")), carpeta.filePath(QStringLiteral("15"))}) {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::ReadOnly));
            for (const QByteArray &numero : f.readAll().split(','))
                recibos << numero.trimmed().toInt();
        }
        std::sort(recibos.begin(), recibos.end());
        QCOMPARE(recibos.size(), 2 * n);
        for (int i = 0; i < 2 * n; ++i)
            QCOMPARE(recibos[i], i + 1);
        Recordset f = Consultar(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT numero) AS d FROM notasentrega"));
        QCOMPARE(f.entero(QStringLiteral("n")), 2 * n);
        QCOMPARE(f.entero(QStringLiteral("d")), 2 * n);
        // the receipts' payments took note numbers of their own: none is any note's
        Recordset r =
            Consultar(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT nu_factura) AS d FROM pagos WHERE tipo = 4"));
        QCOMPARE(r.entero(QStringLiteral("n")), 2 * n);
        QCOMPARE(r.entero(QStringLiteral("d")), 2 * n);
        QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM pagos p JOIN notasentrega e ON e.numero = p.nu_factura "
                                          "WHERE p.tipo = 4"))
                     .entero(QStringLiteral("n")),
                 0);
        QCOMPARE(contador(QStringLiteral("nu_entrega")), 4 * n);
        QCOMPARE(contador(QStringLiteral("nu_recibo")), 2 * n + 1);
        QCOMPARE(existencia(QStringLiteral("TV")), 1000.0 - 2 * n);
        QCOMPARE(cuenta(QStringLiteral("ventas"), QStringLiteral("id_tpv = 3")), 2 * n);
        // every note's line carries its own user's note number
        QCOMPARE(Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM ventas v JOIN notasentrega e ON e.numero = v.nu_factura "
                                          "AND e.id_usuario = v.id_usuario"))
                     .entero(QStringLiteral("n")),
                 2 * n);
    }
};

TQ_TEST_MAIN_CARRERA(PruebaNotaEntrega, terminal)

#include "test_nota_entrega.moc"
