// The restaurant checkout driven as a cashier does: payments with change, what remains and the IGTF,
// the customer by keys, keypad, keyboard and search, credit-note mode, the fiscal reports, and the
// table held while it is being charged.
#include "core/aplicacion.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/reportes/rpt_facturas.h"
#include "documentos/totales.h"
#include "platform/fiscal/simulador.h"
#include "platform/impresion/ajustes_plataforma.h"
#include "platform/impresion/impresora_predeterminada.h"
#include "platform/impresion/texto_impresora.h"
#include "documentos/fiscal_pendiente.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/bloqueo_mesa.h"
#include "restaurant/lineas_mesa.h"
#include "restaurant/cuenta_mesa.h"
#include "restaurant/componentes.h"
#include "restaurant/tickets_mesa.h"
#include "core/fiscal/secuencia_fiscal.h"
#include "documentos/impresion_documento.h"
#include "platform/fiscal/control_fiscal.h"
#include "conductor_restaurante.h"
#include "support/carrera.h"
#include "support/enlace_con_fallas.h"
#include "core/ajustes.h"
#include "documentos/clave_documento.h"
#include "sales/completar_venta.h"
#include "money/abonos.h"
#include "sales/recuperar_documentos.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/pulsar_cierre.h"
#include "../sales/cierre_tienda.h"

#include <QScopeGuard>
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
const QString kCajero = QStringLiteral("14"); // caja1, hall 1
const QString kPuerto = QStringLiteral("COM1:");

QStringList montos()
{
    QStringList r;
    for (Recordset p = Consultar("SELECT monto FROM temp_pagos ORDER BY id_pago"); !p.eof(); p.MoveNext())
        r << QString::number(p.numero("monto"));
    return r;
}

// One exempt dish of that price on table 1, so the bill is exactly the price.
void mesaDe(double total)
{
    Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, id_tipoproducto, cantidad, "
             "cod_categoria, foto) VALUES ('A', 'PARRILLA', 'PARRILLA', ?, 'SI', 2, 100, 1, '')",
             {total});
    lineas_mesa::AgregarPlato({kCajero, 1, 1}, {QStringLiteral("A"), 1, total, 2});
}

// ---- the table's document ----

const QString kOtro = QStringLiteral("15"); // caja2, the same hall

qint64 cuenta(const QString &tabla, const QString &donde = QString(), const QVariantList &valores = {})
{
    return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`").arg(tabla)
                         + (donde.isEmpty() ? QString() : u" WHERE " + donde),
                     valores)
        .entero("n");
}

double existencia(const QString &codigo)
{
    return Consultar("SELECT cantidad FROM productos WHERE cod_producto = ?", {codigo}).numero("cantidad");
}

// POLLO taxed at 10, JUGO exempt at 20, the composite COMBO (ARROZ x2, PAPAS x1) taxed at 10 and the
// fiscal printer's PARRILLA and LOMO, taxed.
void carta()
{
    Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, id_tipoproducto, cantidad, "
             "cod_categoria, foto, garantia) VALUES "
             "('A1', 'POLLO', 'POLLO', 10, 'NO', 1, 100, 1, '', ''), ('B1', 'JUGO', 'JUGO', 20, 'SI', 2, 0, 1, '', ''), "
             "('C1', 'COMBO', 'COMBO', 10, 'NO', 3, 0, 1, '', ''), ('X1', 'ARROZ', 'ARROZ', 1, 'NO', 1, 100, 1, '', ''), "
             "('Y1', 'PAPAS', 'PAPAS', 1, 'NO', 1, 100, 1, '', ''), "
             "('P1', 'PARRILLA', 'PARRILLA', 12.5, 'NO', 2, 0, 1, '', ''), ('L1', 'LOMO', 'LOMO', 100, 'NO', 2, 0, 1, '', '')");
    Ejecutar(
        "INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C1', 2, 'X1'), ('C1', 1, 'Y1')");
}

void plato(const QString &codigo, double cantidad, double precio, int tipo, const QString &usuario = kCajero, int mesa = 1,
           const QString &con = QString::fromLatin1(conexiones::cnLocal))
{
    lineas_mesa::AgregarPlato({usuario, mesa, 1}, {codigo, cantidad, precio, tipo}, con);
}

// POLLO ordered as 1, 2 and 0.5, one JUGO, and a line of another waiter on the same table: the bill of
// this waiter is 55 net, 5.6 IVA, 60.6 in all.
void mesaCompleta()
{
    plato("A1", 1, 10, 1);
    plato("A1", 2, 10, 1);
    plato("A1", 0.5, 10, 1);
    plato("B1", 1, 20, 2);
    plato("A1", 1, 10, 1, kOtro);
}

// Invoice `numero` as it was issued for the dishes the waiter now has on table `mesa`: a credit note
// returns what an invoice sold, at the prices it sold it.
void facturaDeLaMesa(int numero, int mesa = 1, const QString &usuario = kCajero, const QString &cliente = "V-12345")
{
    Ejecutar("INSERT INTO facturas (nu_factura, fecha, cedula, total, id_usuario) VALUES (?, '2024-05-01', ?, 0, ?)",
             {numero, cliente, usuario});
    Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, total, tipo, id_tpv, "
             "desci) SELECT 'V-1', cod_producto, cantidad, id_usuario, ?, precio, '2024-05-01', cantidad * precio * 2, "
             "1, 1, 1 FROM ventasmesas WHERE nu_factura = ? AND id_usuario = ?",
             {numero, mesa, usuario});
}

void pagoMesa(int sesion, int modo, double monto, int banco = 0, int mesa = 1, const QString &usuario = kCajero,
              const QString &con = QString::fromLatin1(conexiones::cnLocal))
{
    conexiones::ejecutar(con,
                         "INSERT INTO temp_pagos (nu_factura, monto, cedula, id_usuario, id_modopago, nu_referencia, id_banco, "
                         "correo, envia, sesion, id_sala) VALUES (?, ?, 'V-12345', ?, ?, 'R1', ?, '', '', ?, 1)",
                         {mesa, monto, usuario, modo, banco, sesion}, false);
}

cuenta_mesa::DatosMesa datosMesa(int sesion, int mesa = 1, const QString &usuario = kCajero)
{
    cuenta_mesa::DatosMesa d;
    static_cast<completar::DatosCompletar &>(d) = completar::DatosCompletar::deLaSesion();
    d.idUsuario = usuario;
    d.tipoDocumentoUsuario = 1;
    d.puedeCobrar = 1;
    d.letraCedula = "V";
    d.numeroCedula = "12345";
    d.nombre = "José Pérez";
    d.direccion = "Av. Bolívar";
    d.telefonos = "0212-5551234";
    d.modoPago = "Efectivo";
    d.retirarProducto = false;
    d.mesa = mesa;
    d.sala = 1;
    d.sesionVenta = sesion;
    return d;
}

// FACTURAR (or NE) on the table of `d` as the table window presses them: the table's own store and the
// windows' CierreVenta (support/pulsar_cierre.h).
std::optional<completar::DocumentoCompletado>
facturarMesa(const cuenta_mesa::DatosMesa &d, const std::function<void(const completar::DocumentoCompletado &)> &imprimir = {})
{
    ControladorVenta venta = cuenta_mesa::Controlador(d);
    return soporte::facturar(venta, d, imprimir);
}
bool notaMesa(const cuenta_mesa::DatosMesa &d)
{
    ControladorVenta venta = cuenta_mesa::Controlador(d);
    return bool(soporte::notaEntrega(venta, d));
}

QString ultimoTicket(int antes)
{
    const QStringList txt = QDir(impresion::carpetaSalida()).entryList({"PRINCIPAL-*.txt"}, QDir::Files, QDir::Time);
    if (txt.size() <= antes)
        return {};
    QFile f(QDir(impresion::carpetaSalida()).filePath(txt.first()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The lines under the column headings, blanks folded: the printer sets them by columns of its font.
QStringList cuerpoTicket(const QStringList &lineas)
{
    QStringList resto;
    for (const QString &l : lineas.mid(17))
        if (!l.isEmpty())
            resto << l.simplified();
    return resto;
}

int tickets() { return int(QDir(impresion::carpetaSalida()).entryList({"PRINCIPAL-*.txt"}, QDir::Files).size()); }

// One terminal of a race: "tienda" presses FACTURAR (or NE) on shop sales of its own session as the
// shop window does, "mesa" closes tables of its waiter, "misma" presses FACTURAR once on table 1 with the sale
// session given. The documents are invoices, or delivery notes with "ne".
int terminal(const QStringList &a)
{
    const QString papel = a.value(2);
    const int n = a.value(3).toInt();
    const bool ne = a.value(4) == "ne";
    // each terminal is a program of its own, on its own connection
    const QString con = QString::fromLatin1(conexiones::cnLocal);
    const soporte::ConexionDeTerminal conexion;
    if (!conexion.abierta())
        return 2;
    GuionDialogos guion;
    reiniciarSesion();
    sesion().IdUsuario = papel == "tienda" ? kCajero : kOtro;
    if (!soporte::esperarSalida())
        return 3;
    try {
        for (int i = 0; i < n; ++i) {
            if (papel == "tienda") {
                completar_venta::DatosCompletar d;
                static_cast<completar::DatosCompletar &>(d) = datosMesa(77, 0, kCajero);
                d.retirarProducto = true;
                d.sesionVenta = 77;
                conexiones::ejecutar(con,
                                     "INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, "
                                     "subtotal, sesion) VALUES ('', 'A1', 1, ?, 1, 10, 10, 77)",
                                     {kCajero}, false);
                const bool guardado = ne ? bool(venta_prueba::notaTienda(d)) : bool(venta_prueba::facturarTienda(d));
                if (!guardado)
                    return 4;
            } else if (papel == "mesa") {
                const int mesa = i % 10 + 1;
                plato("B1", 1, 20, 2, kOtro, mesa, con);
                pagoMesa(88, 2, 20, 0, mesa, kOtro, con);
                const cuenta_mesa::DatosMesa d = datosMesa(88, mesa, kOtro);
                if (!(ne ? notaMesa(d) : bool(facturarMesa(d))))
                    return 4;
            } else {
                // the second terminal finds the table closed and is told so
                const cuenta_mesa::DatosMesa d = datosMesa(a.value(4).toInt());
                facturarMesa(d);
            }
        }
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 5;
    }
    return 0;
}
} // namespace

class PruebaCobroRestaurante : public QObject
{
    Q_OBJECT

    Form_Ventas_Restaurant *w = nullptr;
    Mesero mesero;
    GuionDialogos *guion = nullptr;
    QTemporaryDir fiscal;

    // The window on table 1 with its checkout open through the Cobrar button.
    void cobrar()
    {
        w = Form_Ventas_Restaurant::abrir();
        mesero = Mesero(w);
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        mesero.abrirMesa(0);
        mesero.cobrar();
        QVERIFY(mesero.cobroAbierto());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fiscal.isValid());
        qputenv("TARVQUEN_CARPETA_FISCAL", QFile::encodeName(fiscal.path()));
        qputenv("TARVQUEN_IMPRESORAS", "PDF,PRINCIPAL,COCINA,BARRA");
        soporte::iniciarBaseDatos();
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    void init()
    {
        soporte::vaciar({"ventasmesas",
                         "pc_mesas",
                         "productos",
                         "aperturas",
                         "categoria",
                         "temp_pagos",
                         "mesas",
                         "clientes",
                         "monedas",
                         "bancos",
                         "productos_compuestos",
                         "ventas",
                         "ventas_productos",
                         "facturas",
                         "pedidos",
                         "pagos",
                         "depositos",
                         "libro_ventas",
                         "rpt_facturas",
                         "notasentrega",
                         "nu_factura",
                         "nu_entrega",
                         "temp_venta",
                         "pagos_abonos"});
        QStringList filas;
        for (int n = 1; n <= 10; ++n)
            filas << QStringLiteral("(%1, 0, '', 1)").arg(n);
        Ejecutar(QStringLiteral("INSERT INTO mesas (numero, estatus, nombre, id_sala) VALUES ") + filas.join(u','));
        soporte::comoPropietario("UPDATE usuarios SET sesion = 0");
        Ejecutar("UPDATE configuracion SET valor_divisa = 40, por_iva = 16, modo_venta = 0, mostrardivisa = 1, dato1 = '0', "
                 "activar_fiscal = 0, igtf = 0, por_igtf = 3, cobrarfacturas = 1, puerto = ?, impresoraw = 'PRINCIPAL'",
                 {kPuerto});
        Ejecutar("INSERT INTO categoria (cod_categoria, categoria) VALUES (1, 'PLATOS')");
        Ejecutar("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, id_usuario) "
                 "VALUES ('2024-05-06', '08:00:00', '2024-05-06', '08:00:00', 1, 0, 14)");
        Ejecutar("INSERT INTO clientes (cedulapk, nombre, direccionh, tlfcasa) VALUES "
                 "('V-12345', 'José Pérez', 'Av. Bolívar', '0212-5551234'), ('J-300', 'Comercial Ñandú', 'Centro', '0241')");
        reiniciarSesion();
        Sesion &s = sesion();
        s.IdUsuario = kCajero;
        s.NombreUsuario = "caja1";
        s.NivelUsuario = "Vendedor";
        s.TipoDocumentoUsuario = 1;
        s.PuedeCobrar = 1;
        reloj::fijar(QDateTime(QDate(2024, 5, 6), QTime(12, 0)));
        guion = new GuionDialogos;
    }
    void cleanup()
    {
        if (w)
            w->close();
        w = nullptr;
        soporte::cerrarVentanas();
        soporte::procesarCierres();
        delete guion;
        guion = nullptr;
        BloqueoMesa::kEspera = 5;
    }

    // ---- payments ----

    void pagos_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("antes"); // a cash payment made first, when not empty
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<double>("tasa");
        QTest::addColumn<bool>("igtf");
        QTest::addColumn<QStringList>("filas");
        QTest::addColumn<QString>("vuelto");
        QTest::addColumn<QString>("vueltoDivisa");
        QTest::addColumn<QString>("restante");
        QTest::addColumn<QString>("restanteDivisa");
        QTest::addColumn<QStringList>("igtfTextos"); // Text8, Text9
        QTest::addColumn<bool>("cubre");
        QTest::addColumn<QString>("mensaje");
        const auto bs = [](double v) { return totales::FormatoMoneda(v); };
        const auto usd = [](double v) { return totales::FormatoDivisa(v); };
        QTest::newRow("116 con 150") << 116.0 << ""
                                     << "Efectivo"
                                     << "150" << 40.0 << false << QStringList{"116"} << bs(34) << "" << bs(0) << usd(0)
                                     << QStringList{} << true << "";
        QTest::newRow("resto en céntimos") << 116.0 << "115,9"
                                           << "Efectivo"
                                           << "1" << 40.0 << false << QStringList{"115.9", "0.1"} << bs(0.9) << "" << bs(0)
                                           << usd(0) << QStringList{} << true << "";
        QTest::newRow("parcial") << 116.0 << ""
                                 << "Efectivo"
                                 << "50" << 40.0 << false << QStringList{"50"} << ""
                                 << "" << bs(66) << usd(1.65) << QStringList{} << false << "";
        QTest::newRow("divisa con vuelto") << 600.0 << "300"
                                           << "Divisa"
                                           << "20" << 35.0 << false << QStringList{"300", "300"} << bs(400) << usd(400 / 35.0)
                                           << bs(0) << usd(0) << QStringList{} << true << "";
        QTest::newRow("coma decimal") << 116.0 << ""
                                      << "Efectivo"
                                      << "0,50" << 40.0 << false << QStringList{"0.5"} << ""
                                      << "" << bs(115.5) << usd(115.5 / 40) << QStringList{} << false << "";
        QTest::newRow("negativo") << 116.0 << ""
                                  << "Efectivo"
                                  << "-5" << 40.0 << false << QStringList{} << ""
                                  << ""
                                  << ""
                                  << "" << QStringList{} << false
                                  << QString::fromUtf8("El valor de «PAGO» no puede ser negativo.");
        // typed key by key, refused whole: no key is dropped to make a payment of what is left
        for (const char *texto : {"0,001", "0", "1e309", "1.2.3"}) {
            const QString t = QString::fromLatin1(texto);
            QTest::addRow("pago %s", texto) << 116.0 << ""
                                            << "Efectivo" << t << 40.0 << false << QStringList{} << ""
                                            << ""
                                            << ""
                                            << "" << QStringList{} << false
                                            << MensajeNumero(LeerTecleado(t, rango::Pago), QStringLiteral("PAGO"), rango::Pago);
        }
        QTest::newRow("modo desconocido") << 116.0 << ""
                                          << "Cheque"
                                          << "116" << 40.0 << false << QStringList{} << ""
                                          << ""
                                          << ""
                                          << "" << QStringList{} << false << "Debe seleccionar un modo de pago";
        QTest::newRow("igtf") << 1000.0 << ""
                              << "Divisa"
                              << "10" << 40.0 << true << QStringList{"388.35"} << ""
                              << "" << bs(611.65) << usd(15.75) << QStringList{bs(11.65), bs(1011.65)} << false << "";
    }
    void pagos()
    {
        QFETCH(double, total);
        QFETCH(QString, antes);
        QFETCH(QString, modo);
        QFETCH(QString, monto);
        QFETCH(double, tasa);
        QFETCH(bool, igtf);
        QFETCH(QStringList, filas);
        QFETCH(QString, vuelto);
        QFETCH(QString, vueltoDivisa);
        QFETCH(QString, restante);
        QFETCH(QString, restanteDivisa);
        QFETCH(QStringList, igtfTextos);
        QFETCH(bool, cubre);
        QFETCH(QString, mensaje);
        Ejecutar("UPDATE configuracion SET valor_divisa = ?, igtf = ?", {tasa, igtf ? 1 : 0});
        mesaDe(total);
        cobrar();
        if (!antes.isEmpty())
            mesero.pagar("Efectivo", antes);
        mesero.pagar(modo, monto);
        QCOMPARE(montos(), filas);
        // what is still owed is stored in cents (116 - 115,9 is 0,1, not 0.09999999999999432)
        // (compared exactly: QCOMPARE on doubles is fuzzy)
        for (Recordset p = Consultar("SELECT monto FROM temp_pagos"); !p.eof(); p.MoveNext())
            QVERIFY2(p.numero("monto") == Centimos(p.numero("monto")), qPrintable(QString::number(p.numero("monto"), 'g', 17)));
        QCOMPARE(mesero.cobro().vuelto(), vuelto);
        QCOMPARE(mesero.cobro().vueltoDivisa(), vueltoDivisa);
        QCOMPARE(mesero.cobro().restante(), restante);
        QCOMPARE(mesero.cobro().restanteDivisa(), restanteDivisa);
        QCOMPARE(mesero.cobro().marcoIgtf->isVisible(), igtf);
        if (igtf)
            QCOMPARE((QStringList{mesero.cobro().igtf(), mesero.cobro().totalConIgtf()}), igtfTextos);
        QCOMPARE(mesero.cobro().botonFacturar->isEnabled(), cubre);
        QCOMPARE(mesero.cobro().botonNotaEntrega->isEnabled(), cubre);
        if (cubre)
            QCOMPARE(QApplication::focusWidget(), mesero.cobro().botonFacturar);
        QCOMPARE(guion->ultima().texto, mensaje);
        QCOMPARE(mesero.cobro().modeloPagos->rowCount(), int(filas.size()));
        // every row names the table and the customer's id as typed so far
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM temp_pagos WHERE nu_factura = 1 AND sesion = ? AND cedula = 'V-'",
                           {mesero.sesionVenta()})
                     .entero("n"),
                 qint64(filas.size()));
    }

    // A denomination tile pays its face value in the mode shown; the "Débito" tile offers what is owed.
    void mosaicos()
    {
        Ejecutar("INSERT INTO monedas (moneda) VALUES (20), (50)");
        mesaDe(116);
        cobrar();
        QCOMPARE(mesero.cobro().billete[0]->text(), QStringLiteral("20"));
        QTest::mouseClick(mesero.cobro().medioPago[0], Qt::LeftButton); // "Débito" before any payment: the whole bill
        QCOMPARE(mesero.cobro().modoPago->currentText(), QStringLiteral("Débito"));
        QCOMPARE(mesero.cobro().monto->text(), QStringLiteral("116"));
        // the figure offered is typed over, not after
        QCOMPARE(QApplication::focusWidget(), mesero.cobro().monto);
        QTest::keyClicks(mesero.cobro().monto, QStringLiteral("100"));
        QCOMPARE(mesero.cobro().monto->text(), QStringLiteral("100"));
        mesero.cobro().modoPago->setEditText(QStringLiteral("Efectivo"));
        QTest::mouseClick(mesero.cobro().billete[1], Qt::LeftButton);
        QCOMPARE(montos(), (QStringList{"50"}));
        QTest::mouseClick(mesero.cobro().medioPago[0], Qt::LeftButton);
        QCOMPARE(mesero.cobro().monto->text(), QStringLiteral("66"));
        Ejecutar("INSERT INTO bancos (id_banco, banco) VALUES (3, 'BANCO TRES')");
        QTest::mouseClick(mesero.cobro().medioPago[3], Qt::LeftButton); // "Transf.": bank and reference
        QVERIFY(mesero.cobro().marcoTransferencia->isVisible() && mesero.cobro().marcoBanco->isVisible()
                && !mesero.cobro().marcoZelle->isVisible());
        QCOMPARE(QApplication::focusWidget(), mesero.cobro().bancos);
        QCOMPARE(mesero.cobro().bancos->findText(QStringLiteral("BANCO TRES")), 0);
        mesero.cobro().bancos->setEditText(QStringLiteral("BANCO TRES"));
        mesero.cobro().referencia->setText(QStringLiteral("778"));
        QTest::mouseClick(mesero.cobro().aceptarBanco, Qt::LeftButton);
        QVERIFY(!mesero.cobro().marcoTransferencia->isVisible());
        mesero.cobro().modoPago->setEditText(QStringLiteral("Efectivo"));
        QTest::mouseClick(mesero.cobro().billete[0], Qt::LeftButton);
        // the bank and reference stay for the payments that follow
        const Recordset r = Consultar("SELECT id_banco, nu_referencia FROM temp_pagos ORDER BY id_pago DESC LIMIT 1");
        QCOMPARE(r.entero("id_banco"), qint64(3));
        QCOMPARE(r.texto("nu_referencia"), QStringLiteral("778"));
    }

    // F6 and the Cobrar button keep the payments, the clearing image drops those of its own table only,
    // and a payment of another table of the session counts neither for the sums nor for the IGTF of
    // this one.
    void pagosDeLaMesa()
    {
        Ejecutar("UPDATE configuracion SET igtf = 1");
        mesaDe(116);
        lineas_mesa::AgregarPlato({kCajero, 2, 1}, {QStringLiteral("A"), 2, 116, 2});
        cobrar();
        mesero.pagar("Divisa", "1");
        QCOMPARE(montos(), (QStringList{"38.83"}));
        mesero.cerrarCobro();
        mesero.menuCobrar()->trigger();
        QCOMPARE(mesero.cobro().modeloPagos->rowCount(), 1);
        QCOMPARE(montos(), (QStringList{"38.83"}));

        mesero.cerrarCobro();
        mesero.abrirMesa(1); // table 2, 232 owed
        mesero.menuCobrar()->trigger();
        QCOMPARE(mesero.cobro().modeloPagos->rowCount(), 0);
        mesero.pagar("Efectivo", "32");
        QCOMPARE(mesero.cobro().restante(), totales::FormatoMoneda(200));
        QVERIFY(mesero.cobro().igtf().isEmpty());
        QCOMPARE(montos(), (QStringList{"38.83", "32"}));

        mesero.cobro().borrarPagos->click();
        QCOMPARE(montos(), (QStringList{"38.83"}));
        QVERIFY(!mesero.cobro().botonFacturar->isEnabled());
        QVERIFY(mesero.cobro().restante().isEmpty());
        QVERIFY(!mesero.cobro().marcoIgtf->isVisible());

        // Cobrar at table 1 again: its dollar is still there, and still owed against
        mesero.cerrarCobro();
        mesero.abrirMesa(0);
        mesero.cobrar();
        QCOMPARE(mesero.cobro().modeloPagos->rowCount(), 1);
        QCOMPARE(montos(), (QStringList{"38.83"}));
        // the dollar paid 38,83 of the bill and 1,16 of IGTF
        QCOMPARE(mesero.cobro().restante(), totales::FormatoMoneda(77.17));
        QCOMPARE(mesero.cobro().igtf(), totales::FormatoMoneda(1.16));
    }

    // The next table's checkout starts empty: nothing paid on the last table shows on it.
    void mesaNuevaSinPagosDeLaAnterior()
    {
        mesaDe(116);
        lineas_mesa::AgregarPlato({kCajero, 2, 1}, {QStringLiteral("A"), 2, 116, 2});
        cobrar();
        mesero.pagar("Efectivo", "50");
        QCOMPARE(mesero.cobro().pagado(), totales::FormatoMoneda(50));
        QTest::mouseClick(mesero.cobro().botonCerrar, Qt::LeftButton);
        mesero.abrirMesa(1);
        mesero.cobrar();
        QVERIFY(mesero.cobroAbierto());
        QCOMPARE(mesero.cobro().total(), totales::FormatoMoneda(232));
        QCOMPARE(mesero.cobro().modeloPagos->rowCount(), 0);
        for (const auto &[rol, texto] : mesero.cobro().montos())
            QVERIFY2(texto.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(rol), texto)));
    }

    // A payment whose connection dropped after the server stored it: found by its key on a fresh
    // connection, not sent again, nothing to tell, and the checkout shows it once.
    void pagoPerdidoSeEncuentraNoSeRepite()
    {
        mesaDe(116);
        cobrar();
        soporte::comoPropietario("ALTER TABLE temp_pagos ENGINE=MyISAM");
        soporte::comoPropietario("CREATE TABLE corte (n int) ENGINE=MyISAM");
        soporte::comoPropietario("INSERT INTO corte VALUES (1)");
        soporte::comoPropietario(
            "CREATE TRIGGER corta AFTER INSERT ON temp_pagos FOR EACH ROW BEGIN IF (SELECT COUNT(*) FROM corte) > 0 "
            "THEN DELETE FROM corte; KILL CONNECTION_ID(); END IF; END");
        auto deshacer = qScopeGuard([] {
            soporte::comoPropietario("DROP TRIGGER IF EXISTS corta");
            soporte::comoPropietario("DROP TABLE IF EXISTS corte");
            soporte::comoPropietario("ALTER TABLE temp_pagos ENGINE=InnoDB");
        });
        guion->limpiar();
        mesero.pagar("Efectivo", "50");
        QCOMPARE(soporte::comoPropietario("SELECT COUNT(*) AS n FROM corte").entero("n"), 0); // the connection was killed
        for (const dialogos::Llamada &l : guion->llamadas())
            QVERIFY2(l.icono != dialogos::Icono::Error, qPrintable(l.texto));
        QCOMPARE(cuenta("temp_pagos"), 1);
        QCOMPARE(mesero.cobro().modeloPagos->rowCount(), 1);
    }

    // ---- the customer ----

    void cliente()
    {
        mesaDe(116);
        cobrar();
        QCOMPARE(QApplication::focusWidget(), mesero.cobro().datosCliente[0]);
        // typed: only digits reach the id box
        QTest::keyClicks(mesero.cobro().datosCliente[0], "12a345");
        QCOMPARE(mesero.cobro().datosCliente[0]->text(), QStringLiteral("12345"));
        QTest::keyClick(mesero.cobro().datosCliente[0], Qt::Key_Return);
        QCOMPARE(mesero.cobro().datosCliente[1]->text(), QStringLiteral("José Pérez"));
        QCOMPARE(mesero.cobro().datosCliente[2]->text(), QStringLiteral("Av. Bolívar"));
        QCOMPARE(mesero.cobro().datosCliente[3]->text(), QStringLiteral("0212-5551234"));
        QCOMPARE(QApplication::focusWidget(), mesero.cobro().monto);

        // an unknown id on the keypad: the name box, its text selected
        mesero.cobro().datosCliente[0]->setFocus();
        mesero.limpiarCobro();
        QCOMPARE(mesero.cobro().datosCliente[0]->text(), QStringLiteral("1234"));
        mesero.teclaCobro(9);
        mesero.teclaCobro(10); // no comma in an id
        mesero.aceptarCobro();
        QCOMPARE(mesero.cobro().datosCliente[0]->text(), QStringLiteral("12349"));
        QCOMPARE(QApplication::focusWidget(), mesero.cobro().datosCliente[1]);
        QCOMPARE(mesero.cobro().datosCliente[1]->selectedText(), QStringLiteral("José Pérez"));

        // the letter keyboard types into the name and address boxes only
        mesero.cobro().datosCliente[1]->clear();
        mesero.abrirTeclado();
        QVERIFY(mesero.tecladoLetrasAbierto());
        mesero.mayuscula(0);
        for (int k : {19, 29, 27, 28})
            mesero.letra(k);
        QCOMPARE(mesero.cobro().datosCliente[1]->text(), QStringLiteral("Ñ ,."));
        mesero.limpiarTeclado();
        QCOMPARE(mesero.cobro().datosCliente[1]->text(), QStringLiteral("Ñ ,"));
        mesero.aceptarTeclado();
        QCOMPARE(QApplication::focusWidget(), mesero.cobro().datosCliente[2]);
        mesero.aceptarTeclado();
        mesero.letra(0);
        mesero.teclaCobro(5);
        QCOMPARE(mesero.cobro().datosCliente[3]->text(), QStringLiteral("0212-55512345"));

        // the amount: the keypad's Limpiar empties it, Aceptar pays
        mesero.cobro().monto->setEnabled(true);
        mesero.cobro().monto->setFocus();
        for (int k : {1, 10, 5})
            mesero.teclaCobro(k);
        QCOMPARE(mesero.cobro().monto->text(), QStringLiteral("1,5"));
        mesero.limpiarCobro();
        QVERIFY(mesero.cobro().monto->text().isEmpty());
        mesero.cobro().modoPago->setEditText(QStringLiteral("Efectivo"));
        mesero.teclaCobro(7);
        mesero.aceptarCobro();
        QCOMPARE(montos(), (QStringList{"7"}));
        QCOMPARE(Consultar("SELECT cedula FROM temp_pagos").texto("cedula"), QStringLiteral("V-12349"));
    }

    // The search lists by name or id and a pick fills the boxes from the table as it is now.
    void busquedaDeClientes()
    {
        mesaDe(116);
        cobrar();
        mesero.cobro().imagenClientes->click();
        QVERIFY(mesero.cobro().marcoBusquedaCliente->isVisible());
        Ejecutar("INSERT INTO clientes (cedulapk, nombre, direccionh, tlfcasa) VALUES ('E-77', 'Ana Pérez', 'Sur', '1')");
        QTest::keyClicks(mesero.cobro().palabraCliente, "rez");
        QCOMPARE(mesero.cobro().modeloClientes->rowCount(), 2);
        int fila = mesero.cobro().modeloClientes->valor(0, "CEDULA").toString() == "E-77" ? 0 : 1;
        mesero.panel()->elegirCliente(fila);
        QCOMPARE(mesero.cobro().letraCedula->currentText(), QStringLiteral("E"));
        QCOMPARE(mesero.cobro().datosCliente[0]->text(), QStringLiteral("77"));
        QCOMPARE(mesero.cobro().datosCliente[1]->text(), QStringLiteral("Ana Pérez"));
        QVERIFY(!mesero.cobro().marcoBusquedaCliente->isVisible());
        QCOMPARE(QApplication::focusWidget(), mesero.cobro().modoPago);

        mesero.cobro().imagenClientes->click();
        mesero.cobro().buscarPor->setCurrentText(QStringLiteral("Cédula"));
        mesero.cobro().palabraCliente->clear();
        QTest::keyClicks(mesero.cobro().palabraCliente, "300");
        QCOMPARE(mesero.cobro().modeloClientes->rowCount(), 1);
        QCOMPARE(mesero.cobro().modeloClientes->valor(0, "NOMBRE").toString(), QStringLiteral("Comercial Ñandú"));
        QTest::mouseClick(mesero.cobro().cerrarBusquedaCliente, Qt::LeftButton);
        QVERIFY(!mesero.cobro().marcoBusquedaCliente->isVisible());
        QCOMPARE(mesero.cobro().datosCliente[1]->text(), QStringLiteral("Ana Pérez"));

        // the seller frame opens and closes and changes nothing
        mesero.panel()->abrirVendedor();
        QVERIFY(mesero.cobro().marcoVendedor->isVisible());
        QCOMPARE(mesero.cobro().vendedores->count(), 0);
        QTest::mouseClick(mesero.cobro().cerrarVendedor, Qt::LeftButton);
        QVERIFY(!mesero.cobro().marcoVendedor->isVisible());
    }

    // ---- credit-note mode, the fiscal reports, Bloquear ----

    void notaDeCredito()
    {
        mesaDe(116);
        cobrar();
        guion->responder(false);
        mesero.panel()->activarNotaCredito();
        QCOMPARE(mesero.cobro().modoNotaCredito, 0);
        QCOMPARE(guion->ultima().titulo, QStringLiteral("VERIFIQUE EL PROCESO"));
        QCOMPARE(guion->ultima().icono, dialogos::Icono::Error);

        guion->responder(true);
        mesero.panel()->activarNotaCredito();
        QCOMPARE(mesero.cobro().modoNotaCredito, 1);
        QCOMPARE(mesero.cobro().botonFacturar->text(), QStringLiteral("Nota de Crédito"));
        QVERIFY(mesero.cobro().botonFacturar->isEnabled());
        QVERIFY(mesero.cobro().marcoFechaNotaCredito->isVisible() && mesero.cobro().fechaNotaCredito->isVisible());
        QCOMPARE(mesero.cobro().fechaNotaCredito->date(), QDate(2024, 5, 6));

        // a double click asks only its own question
        guion->limpiar();
        guion->responder(true);
        mesero.cobro().imagenNotaCredito->show();
        QTest::mouseDClick(mesero.cobro().imagenNotaCredito, Qt::LeftButton);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(guion->textos(), QStringList{QStringLiteral("Esta seguro de desactivar el modulo de Nota de Crédito")});
        QCOMPARE(mesero.cobro().modoNotaCredito, 0);
        QCOMPARE(mesero.cobro().botonFacturar->text(), QStringLiteral("Facturar"));
        QTest::mouseClick(mesero.cobro().cerrarFechaNotaCredito, Qt::LeftButton);
        QVERIFY(!mesero.cobro().marcoFechaNotaCredito->isVisible());

        mesero.bloquear();
        for (QWidget *c :
             std::initializer_list<QWidget *>{mesero.cobro().datosCliente[0], mesero.cobro().datosCliente[3],
                                              mesero.cobro().modoPago, mesero.cobro().monto, mesero.codigo(), mesero.busqueda()})
            QVERIFY(!c->isEnabled());
    }

    void reportesFiscales()
    {
        Ejecutar("UPDATE configuracion SET activar_fiscal = 1");
        fiscal::simulador::reiniciar(kPuerto);
        sesion().ModoFiscalUsuario = 1;
        w = Form_Ventas_Restaurant::abrir();
        mesero = Mesero(w);
        QVERIFY(mesero.menuReporteX()->isVisible());
        guion->responder(true);
        mesero.menuReporteX()->trigger();
        QCOMPARE(guion->ultima().texto, QStringLiteral(" ¿Esta usted seguro de imprimir un reporte X ?"));
        QVERIFY(fiscal::simulador::papel(kPuerto).contains(QStringLiteral("REPORTE X")));
        guion->responder(true);
        mesero.menuReporteZ()->trigger();
        QVERIFY(fiscal::simulador::papel(kPuerto).contains(QStringLiteral("REPORTE Z")));
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimoZ, 1);

        mesero.menuVerificarFiscal()->trigger();
        QCOMPARE(guion->ultima().texto, QStringLiteral("Impresora Conectada"));
        fiscal::simulador::apagar(kPuerto);
        mesero.menuVerificarFiscal()->trigger();
        QCOMPARE(guion->ultima().texto, QStringLiteral("Impresora No Conectada"));
        fiscal::simulador::encender(kPuerto);
    }

    // The fiscal switch saved while the window is open (the maintenance window's parameters) shows or
    // hides X, Z, the memory audit and a seller's credit note at once, not at the window's next opening.
    void interruptorFiscal()
    {
        Ejecutar("UPDATE configuracion SET activar_fiscal = 0");
        w = Form_Ventas_Restaurant::abrir();
        mesero = Mesero(w);
        const auto fiscales = [this](bool visibles) {
            for (QAction *a : {mesero.menuReporteX(), mesero.menuReporteZ(), mesero.menuVerificarFiscal()})
                QVERIFY2(a->isVisible() == visibles, qPrintable(a->objectName()));
            QCOMPARE(!mesero.cobro().imagenNotaCredito->isHidden(), visibles);
        };
        fiscales(false);
        for (int activar : {1, 0}) {
            QVERIFY(soporte::guardarInterruptorFiscal(activar));
            fiscales(activar == 1);
        }
    }

    // The pre-bill writes the customer onto the table's lines and prints them one by one with the
    // totals; on another ticket port it prints nothing.
    void corteDeCuenta_data()
    {
        QTest::addColumn<QString>("puerto");
        QTest::newRow("WINDOWS2:") << "WINDOWS2:";
        QTest::newRow("otro puerto") << "COM2:";
    }
    void corteDeCuenta()
    {
        QFETCH(QString, puerto);
        Ejecutar("UPDATE configuracion SET puertowindows = ?, dato1 = '1', por_m = 10", {puerto});
        impresion::establecerPredeterminada("PRINCIPAL");
        const int antes = QDir(impresion::carpetaSalida()).entryList({"PRINCIPAL-*.txt"}, QDir::Files).size();
        mesaDe(100);
        lineas_mesa::AgregarPlato({kCajero, 1, 1}, {QStringLiteral("A"), 2, 100, 2});
        cobrar();
        mesero.cobro().datosCliente[0]->setText(QStringLiteral("12 345"));
        mesero.cobro().datosCliente[1]->setText(QStringLiteral("José Pérez"));
        QTest::mouseClick(mesero.botonCorteCuenta(), Qt::LeftButton);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventasmesas WHERE cedula = 'V-12345'").entero("n"), qint64(2));
        const QStringList txt = QDir(impresion::carpetaSalida()).entryList({"PRINCIPAL-*.txt"}, QDir::Files, QDir::Time);
        if (puerto != "WINDOWS2:") {
            QCOMPARE(int(txt.size()), antes);
            return;
        }
        QCOMPARE(int(txt.size()), antes + 1);
        QFile f(QDir(impresion::carpetaSalida()).filePath(txt.first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString ticket = QString::fromUtf8(f.readAll());
        for (const QString &esperado : {QStringLiteral("        CORTE DE CUENTA"), QStringLiteral("Cliente  : José Pérez"),
                                        QStringLiteral("CI o RIF : V-12345"), QStringLiteral("Mesa : 1"),
                                        QStringLiteral("CANT.         PRODUCTO        PRECIO")})
            QVERIFY2(ticket.contains(esperado), qPrintable(ticket));
        QCOMPARE(ticket.count(QStringLiteral("PARRILLA")), 2);
        // 300 exempt, the waiter's 10 % with the IVA factor on it, and the total of the window
        QVERIFY2(ticket.contains(QRegularExpression(QStringLiteral("SUBTOTAL: .* ")
                                                    + QRegularExpression::escape(totales::FormatoMoneda(300)))),
                 qPrintable(ticket));
        QVERIFY(ticket.contains(
            QRegularExpression(QStringLiteral("% Mesonero: .* ") + QRegularExpression::escape(totales::FormatoMoneda(34.8)))));
        QVERIFY(ticket.contains(
            QRegularExpression(QStringLiteral("\\nTOTAL: .* ") + QRegularExpression::escape(totales::FormatoMoneda(334.8)))));
        QVERIFY(ticket.contains(QRegularExpression(QStringLiteral("\\n        EN DIVISA: +")
                                                   + QRegularExpression::escape(totales::FormatoDivisa(334.8 / 40)) + u'\n')));
        QCOMPARE(montos(), QStringList{});
    }

    // ---- FACTURAR ----

    // The waiter's lines grouped by product, the counter taken in the transaction, no stock moved, the
    // payments stored in their currency with one deposit, and the whole table freed with them.
    void facturar()
    {
        carta();
        mesaCompleta();
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (41, '14')");
        Ejecutar("INSERT INTO bancos (id_banco, banco) VALUES (3, 'BANCO TRES')");
        cobrar();
        pagoMesa(mesero.sesionVenta(), 5, 40);
        pagoMesa(mesero.sesionVenta(), 2, 20.6, 3);
        pagoMesa(mesero.sesionVenta(), 2, 9, 0, 2); // another table's payment of the session stays out
        mesero.cobro().datosCliente[0]->setText("12345");
        QTest::keyClick(mesero.cobro().datosCliente[0], Qt::Key_Return);
        mesero.cobro().botonFacturar->setEnabled(true);
        QTest::mouseClick(mesero.cobro().botonFacturar, Qt::LeftButton);
        QCOMPARE(guion->textos(), QStringList{});

        const Recordset f = Consultar("SELECT * FROM facturas");
        QCOMPARE(cuenta("facturas"), 1);
        QCOMPARE(f.entero("nu_factura"), 42);
        QCOMPARE(f.texto("cedula"), QStringLiteral("V-12345"));
        QCOMPARE(f.numero("subtotal"), 55.0);
        QCOMPARE(f.numero("iva"), 5.6);
        QCOMPARE(f.numero("total"), 60.6);
        QCOMPARE(f.numero("totaldivisa"), 1.52); // 1,515 in foreign cents
        QCOMPARE(Consultar("SELECT numero FROM nu_factura").entero("numero"), 42);
        Recordset v = Consultar("SELECT cod_producto, cantidad, precio, montodivisa, nu_factura, id_tpv, tipo, desci FROM ventas "
                                "ORDER BY cod_producto");
        QCOMPARE(v.texto("cod_producto"), QStringLiteral("A1"));
        QCOMPARE(v.numero("cantidad"), 3.5);
        QCOMPARE(v.numero("precio"), 10.0);
        QCOMPARE(v.numero("montodivisa"), 0.25);
        QCOMPARE(v.entero("nu_factura"), 42);
        // the dish's stock left with the table (desci), so deleting the invoice gives it back
        QCOMPARE(v.entero("id_tpv") * 100 + v.entero("tipo") * 10 + v.entero("desci"), 111);
        v.MoveNext();
        QCOMPARE(v.texto("cod_producto"), QStringLiteral("B1"));
        QCOMPARE(v.numero("cantidad"), 1.0);
        QCOMPARE(v.entero("desci"), 0); // a service takes nothing
        QCOMPARE(cuenta("ventas"), 2);
        // the dishes took their stock when they were ordered
        QCOMPARE(existencia("A1"), 95.5);

        Recordset p = Consultar("SELECT monto, id_modopago, id_banco, tipo, nu_factura FROM pagos ORDER BY id_pago");
        QCOMPARE(p.numero("monto"), 1.0);
        QCOMPARE(p.entero("id_modopago"), 5);
        p.MoveNext();
        QCOMPARE(p.numero("monto"), 20.6);
        QCOMPARE(p.entero("id_banco"), 3);
        QCOMPARE(p.entero("tipo"), 1);
        QCOMPARE(cuenta("pagos"), 2);
        const Recordset dep = Consultar("SELECT monto, id_banco, realizado, nu_factura FROM depositos");
        QCOMPARE(cuenta("depositos"), 1);
        QCOMPARE(dep.numero("monto"), 20.6);
        QCOMPARE(dep.entero("id_banco"), 3);
        QCOMPARE(dep.texto("realizado"), QStringLiteral("Factura"));
        QCOMPARE(dep.entero("nu_factura"), 42);

        // the waiter's lines and the payments the invoice stored are gone; the other waiter's dish stays
        // for his own bill, so the map shows the table busy
        QCOMPARE(cuenta("ventasmesas"), 1);
        QCOMPARE(cuenta("ventasmesas", "id_usuario = '15'"), 1);
        QCOMPARE(Consultar("SELECT estatus FROM mesas WHERE numero = 1").entero("estatus"), 1);
        QCOMPARE(montos(), QStringList{"9"});
        QCOMPARE(cuenta("libro_ventas"), 0);
        QVERIFY(!mesero.cobroAbierto());
        QVERIFY(!mesero.cobro().botonFacturar->isEnabled());
        QCOMPARE(mesero.cobro().botonFacturar->text(), QStringLiteral("Facturar"));
        QVERIFY(!mesero.cobro().datosCliente[0]->isEnabled());
        QVERIFY(mesero.cobro().datosCliente[1]->text().isEmpty());
        // the table is let go: another terminal may serve it again
        BloqueoMesa::kEspera = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("otra"));
            db.setDatabaseName(conexiones::cadenaLocal());
            QVERIFY(db.open());
        }
        plato("A1", 1, 10, 1, kOtro, 1, QStringLiteral("otra"));
        conexiones::cerrar(QStringLiteral("otra"));
        QCOMPARE(cuenta("ventasmesas"), 2);
    }

    // An extra swapped with the catalogue in foreign currency leaves the dish priced in cents: the table's
    // bill, paid exactly, is the invoice stored.
    void cambioEnDivisaFacturado()
    {
        Ejecutar("UPDATE configuracion SET modo_venta = 1, valor_divisa = 36.5731");
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, id_tipoproducto, cantidad, "
                 "cod_categoria, foto, garantia) VALUES ('C2', 'HAMBURGUESA', 'HAMBURGUESA', 10, 'NO', 3, 0, 1, '', ''), "
                 "('E1', 'Queso extra', 'QUESO', 1.11, 'NO', 1, 100, 1, '', ''), "
                 "('E2', 'Tocineta', 'TOCINETA', 1.48, 'NO', 1, 100, 1, '', '')");
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C2', 1, 'E1')");
        const qint64 id = lineas_mesa::AgregarPlato({kCajero, 1, 1}, {QStringLiteral("C2"), 3, 365.73, 3});
        // 0.37 more at 36.5731 is 13.532047
        QCOMPARE(componentes::Cambiar({{kCajero, 1, 1}, id, "C2", "Queso extra", "Tocineta", true, 36.5731}),
                 componentes::Resultado::Hecho);
        QCOMPARE(Consultar("SELECT precio FROM ventasmesas").numero("precio"), 379.26);
        QCOMPARE(Consultar("SELECT subtotal FROM ventasmesas").numero("subtotal"), 3 * 379.26);

        cobrar();
        // 1137.78 taxed: 182.04 of IVA
        QCOMPARE(mesero.total(), totales::FormatoMoneda(1319.82));
        pagoMesa(mesero.sesionVenta(), 2, 1319.82);
        QTest::keyClicks(mesero.cobro().datosCliente[0], "12345");
        mesero.facturarSinBoton();
        QCOMPARE(guion->textos(), QStringList{});
        const Recordset f = Consultar("SELECT subtotal, iva, total FROM facturas");
        QCOMPARE(f.RecordCount(), 1);
        QCOMPARE(f.numero("subtotal"), 1137.78);
        QCOMPARE(f.numero("iva"), 182.04);
        QCOMPARE(f.numero("total"), 1319.82);
        QCOMPARE(Consultar("SELECT precio FROM ventas").numero("precio"), 379.26);
        QCOMPARE(Consultar("SELECT SUM(monto) AS m FROM pagos").numero("m"), 1319.82);
    }

    // A composite's components, and the sales book by printing mode: numbered within its year and
    // month, the taxed base; mode 2 empties only this user's staging rows, mode 3 prints the ticket.
    void compuestosYLibro_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("libro");
        QTest::newRow("sin impresion") << 0 << 0;
        QTest::newRow("fiscal") << 1 << 1;
        QTest::newRow("forma libre") << 2 << 1;
        QTest::newRow("tiquera") << 3 << 1; // a ticket is an invoice of the book, as in the shop
    }
    void compuestosYLibro()
    {
        QFETCH(int, modo);
        QFETCH(int, libro);
        carta();
        Ejecutar("UPDATE configuracion SET puertowindows = 'WINDOWS2:', cobrarfacturas = 0");
        impresion::establecerPredeterminada("PRINCIPAL");
        CloseFpctrl();
        fiscal::simulador::reiniciar(kPuerto);
        sesion().ModoFiscalUsuario = modo;
        sesion().PuertoFiscal = kPuerto;
        Ejecutar("INSERT INTO libro_ventas (cedulapk, fecha, nu_operacion, mes) VALUES "
                 "('V-1', '2023-05-02', 7, '05'), ('V-1', '2024-04-30', 9, '04'), ('V-1', '2024-05-01', 2, '05')");
        plato("C1", 3, 10, 3);
        plato("B1", 1, 20, 2);
        const int antes = tickets();
        cobrar();
        Ejecutar("INSERT INTO rpt_facturas (nu_factura, id_usuario, descripcion) VALUES ('9', 14, 'MIO'), ('8', 15, 'OTRO')");
        QTest::keyClicks(mesero.cobro().datosCliente[0], "12345");
        mesero.facturar();

        Recordset vp = Consultar("SELECT cod_producto, cantidad, cod_productoma, id_tipoproducto FROM ventas_productos "
                                 "WHERE cod_productoma = 'C1' ORDER BY cod_producto");
        QCOMPARE(vp.texto("cod_producto") + QString::number(vp.numero("cantidad")), QStringLiteral("X16"));
        vp.MoveNext();
        QCOMPARE(vp.texto("cod_producto") + QString::number(vp.numero("cantidad")), QStringLiteral("Y13"));
        QCOMPARE(vp.entero("id_tipoproducto"), 3);
        QCOMPARE(Consultar("SELECT cantidad FROM ventas WHERE cod_producto = 'C1'").numero("cantidad"), 3.0);
        QCOMPARE(existencia("X1"), 94.0); // taken once, when the dish was ordered

        QCOMPARE(cuenta("libro_ventas", "fecha = '2024-05-06'"), libro);
        if (libro) {
            const Recordset l =
                Consultar("SELECT nu_operacion, base_imponible, monto, impuesto_iva, nu_factura FROM libro_ventas "
                          "WHERE fecha = '2024-05-06'");
            QCOMPARE(l.entero("nu_operacion"), 3);
            QCOMPARE(l.numero("base_imponible"), 30.0);
            QCOMPARE(l.numero("impuesto_iva"), 4.8);
            QCOMPARE(l.numero("monto"), 54.8);
            QCOMPARE(l.texto("nu_factura"), QStringLiteral("1"));
        }
        QCOMPARE(cuenta("rpt_facturas", "id_usuario = 15"), 1);
        QCOMPARE(cuenta("rpt_facturas", "id_usuario = 14"), modo == 2 ? 0 : 1);
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaFactura, modo == 1 ? 1 : 0);
        QCOMPARE(tickets(), antes + (modo == 3 ? 1 : 0));
        QCOMPARE(guion->textos(), QStringList{});
    }

    // The invoice ticket of a table: its heading, the lines grouped with their unit price, and the
    // totals the checkout showed, waiter's charge included.
    void ticketFactura()
    {
        carta();
        Ejecutar("UPDATE configuracion SET puertowindows = 'WINDOWS2:', cobrarfacturas = 0, dato1 = '1', por_m = 10");
        impresion::establecerPredeterminada("PRINCIPAL");
        sesion().ModoFiscalUsuario = 3;
        plato("C1", 1, 10, 3);
        plato("C1", 2, 10, 3);
        plato("B1", 1, 20, 2);
        const int antes = tickets();
        cobrar();
        sesion().NombreEmpresa = "EL FOGON";
        sesion().DireccionEmpresa = "Calle 5";
        sesion().TelefonosEmpresa = "0241-1";
        mesero.darCedula("12345");
        mesero.facturar();
        QCOMPARE(tickets(), antes + 1);
        const QStringList lineas = ultimoTicket(antes).split(u'\n');
        QCOMPARE(lineas.mid(0, 17),
                 (QStringList{"        FACTURA", " ", "EL FOGON ", " ", "Calle 5 ", "0241-1 ", " ", "Cliente  : José Pérez",
                              "CI o RIF : V-12345", "Direccion: Av. Bolívar", "Telefono : 0212-5551234", "Fecha: 06/05/2024",
                              "Hora: 12:00:00", "MESA: 1", tickets_mesa::kRaya, "CANT.         PRODUCTO        PRECIO",
                              tickets_mesa::kRaya}));
        const QStringList resto = cuerpoTicket(lineas);
        const auto bs = [](double v) { return totales::FormatoMoneda(v); };
        // in product-code order, as the invoice lists them: the juice (B1) before the combo (C1) ordered first
        QCOMPARE(resto,
                 (QStringList{"1 JUGO " + bs(20), "3 COMBO " + bs(10), tickets_mesa::kRaya, "SUBTOTAL: " + bs(50),
                              "IVA: " + bs(4.8), "% Mesonero: " + bs(5.8), tickets_mesa::kRaya, "TOTAL: " + bs(60.6),
                              tickets_mesa::kRaya, "EN DIVISA: " + totales::FormatoDivisa(60.6 / 40)}));
        // the quantity at column 2, the name at column 7, every amount ending with the rule
        QCOMPARE(lineas[17], QStringLiteral(" 1    JUGO").leftJustified(61 - bs(20).size(), u' ') + bs(20));
        for (const QString &l : lineas)
            QVERIFY2(l.size() <= 61, qPrintable(l));
    }

    // A credit note stores its customer, what it gave back (the table's lines, negative) and its row of
    // the sales book, frees the table and spends no invoice number; an order user's table becomes an
    // order of the shop's series, without an invoice number.
    void notaDeCreditoYPedido_data()
    {
        QTest::addColumn<bool>("notaCredito");
        QTest::newRow("nota de credito") << true;
        QTest::newRow("pedido") << false;
    }
    void notaDeCreditoYPedido()
    {
        QFETCH(bool, notaCredito);
        carta();
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (41, '14')");
        Ejecutar("INSERT INTO pedidos (id_pedido, fecha, cedula, id_usuario) VALUES (6, '2024-05-01', 'V-1', '15')");
        if (!notaCredito)
            sesion().TipoDocumentoUsuario = 0;
        mesaCompleta();
        if (notaCredito)
            facturaDeLaMesa(41, 1, kCajero, "V-555");
        cobrar();
        pagoMesa(mesero.sesionVenta(), 2, 60.6);
        QTest::keyClicks(mesero.cobro().datosCliente[0], "555");
        mesero.cobro().datosCliente[1]->setText("Cliente Nuevo");
        if (notaCredito) {
            guion->responder(true);
            mesero.panel()->activarNotaCredito();
            guion->escribir(QStringLiteral("41")); // the invoice it returns
        }
        mesero.facturarSinBoton();
        QCOMPARE(cuenta("clientes", "cedulapk = 'V-555' AND nombre = 'Cliente Nuevo'"), 1);
        QCOMPARE(cuenta("ventasmesas", "id_usuario = '14'"), 0);
        QCOMPARE(Consultar("SELECT numero FROM nu_factura").entero("numero"), 41);
        QCOMPARE(cuenta("facturas"), notaCredito ? 1 : 0); // only the invoice it returns
        // a table's credit note gives back what its own dishes took when they were ordered, and what the
        // invoice it returns took (3.5 each)
        QCOMPARE(existencia("A1"), notaCredito ? 102.5 : 95.5);
        if (notaCredito) {
            QCOMPARE(cuenta("ventas", "id_tpv = 4 AND cantidad < 0"), 2);
            // what came back of the invoice, as a shop's note records it
            QCOMPARE(
                Consultar("SELECT SUM(cantidad) AS n FROM ventas_productos WHERE id_tpv = 4 AND cod_producto = 'A1'").numero("n"),
                -3.5);
            for (const char *t : {"pagos", "depositos"})
                QCOMPARE(cuenta(t), 0);
            const int modo = sesion().ModoFiscalUsuario;
            QCOMPARE(cuenta("libro_ventas", "id_tipo_transaccion = 2 AND monto = -60.6"), modo >= 1 && modo <= 3 ? 1 : 0);
            QCOMPARE(cuenta("pedidos"), 1);
            QCOMPARE(mesero.cobro().modoNotaCredito, 0);
            QCOMPARE(mesero.cobro().botonFacturar->text(), QStringLiteral("Facturar"));
        } else {
            const Recordset p = Consultar("SELECT id_pedido, total, cedula FROM pedidos ORDER BY id_pedido DESC");
            QCOMPARE(p.entero("id_pedido"), 7);
            QCOMPARE(p.numero("total"), 60.6);
            QCOMPARE(cuenta("ventas", "nu_factura = 7 AND tipo = 0"), 2);
            QCOMPARE(cuenta("pagos", "nu_factura = 7"), 1);
            QCOMPARE(mesero.cobro().botonFacturar->text(), QStringLiteral("Pedido"));
        }
    }

    // What the fiscal printer is sent for a table: the lines, the waiter's exempt line, the subtotal
    // before the payments with the IGTF, and a credit note's reference dated with dashes.
    void comandosFiscales_data()
    {
        QTest::addColumn<bool>("notaCredito");
        QTest::addColumn<bool>("igtf");
        QTest::addColumn<bool>("mesonero");
        QTest::addColumn<QList<int>>("modos");
        QTest::addColumn<QList<double>>("montos");
        QTest::addColumn<QStringList>("comandos"); // from the first line on
        const QString parrilla = QStringLiteral("!000000125000002000PARRILLA");
        QTest::newRow("igtf apagado") << false << false << false << QList<int>{3, 4} << QList<double>{20, 9}
                                      << QStringList{parrilla, "110"};
        QTest::newRow("igtf una divisa") << false << true << false << QList<int>{7} << QList<double>{29}
                                         << QStringList{parrilla, "3", "220000000002900", "101", "199"};
        QTest::newRow("igtf efectivo") << false << true << false << QList<int>{2} << QList<double>{29}
                                       << QStringList{parrilla, "3", "101", "199"};
        QTest::newRow("nota de credito") << true << false << false << QList<int>{2} << QList<double>{29}
                                         << QStringList{"d1000000125000002000PARRILLA", "101"};
        QTest::newRow("mesonero") << false << false << true << QList<int>{2} << QList<double>{127.6}
                                  << QStringList{"!000001000000001000LOMO", " 000000116000001000Por Mesonero(10) ", "101"};
    }
    void comandosFiscales()
    {
        QFETCH(bool, notaCredito);
        QFETCH(bool, igtf);
        QFETCH(bool, mesonero);
        QFETCH(QList<int>, modos);
        QFETCH(QList<double>, montos);
        QFETCH(QStringList, comandos);
        carta();
        Ejecutar("UPDATE configuracion SET igtf = ?, id_maquinafiscal = 'Z1F000123'", {igtf ? 1 : 0});
        CloseFpctrl();
        fiscal::simulador::reiniciar(kPuerto);
        sesion().ModoFiscalUsuario = 1;
        sesion().PuertoFiscal = kPuerto;
        if (mesonero)
            plato("L1", 1, 100, 2);
        else
            plato("P1", 2, 12.5, 2);
        for (int i = 0; i < modos.size(); ++i)
            pagoMesa(3, modos[i], montos[i]);
        cuenta_mesa::DatosMesa d = datosMesa(3);
        d.notaCredito = notaCredito;
        d.cargo = {mesonero, 10};
        d.fechaNotaCredito = QDate(2024, 5, 2);
        if (notaCredito) {
            facturaDeLaMesa(77);
            guion->escribir(QStringLiteral("77")); // the invoice the credit note returns
        }
        bool impreso = false;
        const auto doc = facturarMesa(d, [&](const completar::DocumentoCompletado &c) { impreso = cuenta_mesa::Imprimir(d, c); });
        QVERIFY2(doc, qPrintable(guion->ultima().texto));
        QVERIFY(impreso);
        QCOMPARE(guion->llamadas().size(), notaCredito ? 1 : 0); // only the credit note's question
        QVERIFY(guion->sinRespuestasPendientes());
        const QStringList enviados = ComandosDe(*ArmarSecuenciaFiscal(DocumentoFiscalDe(*doc)));
        QCOMPARE(enviados.mid(5), comandos);
        if (notaCredito)
            QCOMPARE(enviados.mid(0, 5), (QStringList{"iR*V-12345", "iS*José Pérez", "iF*77", "iI*Z1F000123", "iD*02-05-2024"}));
        else
            QCOMPARE(enviados.first(), QStringLiteral("i01Nombre: José Pérez"));
        const fiscal::EstadoFiscal e = fiscal::simulador::estado(kPuerto);
        QCOMPARE(e.ultimaFactura + e.ultimaNotaCredito * 10, notaCredito ? 10 : 1);
        if (mesonero)
            QVERIFY(fiscal::simulador::papel(kPuerto).contains("Por Mesonero(10)"));
    }

    // A table's invoice stored while the printer had no paper stays to be issued: the till's next start
    // issues it, once.
    void facturaSinPapel()
    {
        carta();
        CloseFpctrl();
        fiscal::simulador::reiniciar(kPuerto);
        sesion().ModoFiscalUsuario = 1;
        sesion().PuertoFiscal = kPuerto;
        plato("P1", 2, 12.5, 2);
        pagoMesa(3, 2, 29);
        cuenta_mesa::DatosMesa d = datosMesa(3);
        fiscal::simulador::quitarPapel(kPuerto);
        bool impreso = true;
        QVERIFY(facturarMesa(d, [&](const completar::DocumentoCompletado &c) { impreso = cuenta_mesa::Imprimir(d, c); }));
        QVERIFY(!impreso);
        fiscal::simulador::reponerPapel(kPuerto);
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaFactura, 0);
        guion->limpiar();
        guion->responder(true);
        fiscal_pendiente::AlIniciar();
        QVERIFY2(guion->ultima().texto.startsWith(QStringLiteral("Quedaron guardados sin documento fiscal:")),
                 qPrintable(guion->ultima().texto));
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaFactura, 1);
        QVERIFY(fiscal::simulador::papel(kPuerto).contains(QStringLiteral("PARRILLA")));
        guion->limpiar();
        fiscal_pendiente::AlIniciar();
        QCOMPARE(guion->llamadas().size(), 0);
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaFactura, 1);
    }

    // A table's fiscal credit note sends the invoice it returns exactly as typed once it is digits; an
    // empty or cancelled answer ends it without a word and leaves the table as it was, and digits that make
    // 0 are refused saying so. The dishes go to the printer in product-code order.
    void notaDeCreditoFiscal_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("cancelar");
        QTest::addColumn<QString>("afectada"); // empty: no credit note
        QTest::addColumn<QStringList>("mensajes"); // after the question
        const QStringList ninguno;
        QTest::newRow("ceros delante") << "0042" << false << "0042" << ninguno;
        QTest::newRow("blancos alrededor") << " 0042 " << false << "0042" << ninguno;
        QTest::newRow("cancelada") << "" << true << "" << ninguno;
        QTest::newRow("vacía") << "" << false << "" << ninguno;
        QTest::newRow("no es un número") << "42abc" << false << "" << ninguno;
        QTest::newRow("cero") << "000" << false << "" << QStringList{"Debe ingresar un número de factura valido"};
    }
    void notaDeCreditoFiscal()
    {
        QFETCH(QString, respuesta);
        QFETCH(bool, cancelar);
        QFETCH(QString, afectada);
        QFETCH(QStringList, mensajes);
        carta();
        Ejecutar("UPDATE configuracion SET id_maquinafiscal = 'Z1F000123'");
        CloseFpctrl();
        fiscal::simulador::reiniciar(kPuerto);
        sesion().ModoFiscalUsuario = 1;
        sesion().PuertoFiscal = kPuerto;
        plato("P1", 2, 12.5, 2);
        plato("L1", 1, 100, 2);
        facturaDeLaMesa(42);
        cobrar();
        pagoMesa(mesero.sesionVenta(), 2, 145);
        mesero.darCedula("12345");
        guion->responder(true);
        mesero.panel()->activarNotaCredito();
        QCOMPARE(mesero.cobro().modoNotaCredito, 1);
        guion->limpiar();
        if (cancelar)
            guion->cancelar();
        else
            guion->escribir(respuesta);
        mesero.facturar();
        QCOMPARE(guion->textos(), QStringList{"Ingrese el número de factura a devolver"} + mensajes);
        const QString papel = fiscal::simulador::papel(kPuerto);
        if (afectada.isEmpty()) {
            QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaNotaCredito, 0);
            QCOMPARE(cuenta("ventasmesas"), 2);
            QVERIFY(mesero.cobroAbierto());
            QCOMPARE(mesero.cobro().modoNotaCredito, 1);
            return;
        }
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaNotaCredito, 1);
        QVERIFY2(papel.contains("FACTURA AFECTADA: " + afectada), qPrintable(papel));
        // LOMO (L1) before PARRILLA (P1), though the parrilla was ordered first
        QVERIFY2(papel.indexOf("LOMO") < papel.indexOf("PARRILLA") && papel.indexOf("LOMO") >= 0, qPrintable(papel));
        QCOMPARE(cuenta("ventasmesas"), 0);
    }

    // Nothing is written when the rate is not set, when the table has nothing left, or when a value does
    // not fit the fiscal printer: the cashier is told first.
    void rechazos_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("tasa 0") << "tasa" << cuenta_mesa::kSinTasa;
        QTest::newRow("mesa vacia") << "vacia" << cuenta_mesa::kMesaVacia;
        QTest::newRow("precio fiscal") << "fiscal" << QStringLiteral("El precio 100.000.000,00 no cabe en la impresora fiscal.");
    }
    void rechazos()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        carta();
        if (caso == "fiscal") {
            sesion().ModoFiscalUsuario = 1;
            plato("P1", 1, 100000000, 2);
        } else if (caso == "tasa") {
            plato("P1", 1, 10, 2);
            // as the table's checkout reads it
            Ejecutar("UPDATE configuracion SET valor_divisa = 0");
        }
        cobrar();
        if (caso == "vacia")
            Ejecutar("DELETE FROM ventasmesas");
        mesero.facturarSinBoton();
        QCOMPARE(guion->textos(), QStringList{mensaje});
        QCOMPARE(guion->ultima().icono, dialogos::Icono::Error);
        for (const char *t : {"facturas", "ventas", "nu_factura"})
            QCOMPARE(cuenta(t), 0);
        QCOMPARE(cuenta("clientes"), 2);
        QVERIFY(mesero.cobroAbierto());
    }

    // A payment the server refuses rolls the whole invoice back: the table keeps its lines and payments
    // and the counter its number, and pressing again stores the invoice once.
    void fallaDePagos()
    {
        carta();
        mesaCompleta();
        cobrar();
        pagoMesa(mesero.sesionVenta(), 2, 60.6);
        QTest::keyClicks(mesero.cobro().datosCliente[0], "999");
        mesero.cobro().datosCliente[1]->setText("Nuevo");
        soporte::comoPropietario("CREATE TRIGGER falla_pagos BEFORE INSERT ON pagos FOR EACH ROW "
                                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
        mesero.facturarSinBoton();
        soporte::comoPropietario("DROP TRIGGER falla_pagos");
        QCOMPARE(guion->textos(), QStringList{"No se pudo guardar el documento: falla de prueba"});
        QCOMPARE(guion->ultima().icono, dialogos::Icono::Error);
        for (const char *t : {"facturas", "ventas", "ventas_productos", "pagos", "depositos", "nu_factura"})
            QCOMPARE(cuenta(t), 0);
        QCOMPARE(cuenta("clientes", "cedulapk = 'V-999'"), 0);
        QCOMPARE(cuenta("ventasmesas"), 5);
        QCOMPARE(montos(), QStringList{"60.6"});
        QVERIFY(mesero.cobroAbierto());

        mesero.facturarSinBoton();
        QCOMPARE(cuenta("facturas"), 1);
        QCOMPARE(Consultar("SELECT nu_factura FROM facturas").entero("nu_factura"), 1);
        QCOMPARE(cuenta("pagos"), 1);
        QCOMPARE(cuenta("clientes", "cedulapk = 'V-999'"), 1);
        QCOMPARE(cuenta("ventasmesas", "id_usuario = '14'"), 0);
        QVERIFY(montos().isEmpty());
    }

    // The link drops at the COMMIT of the table's invoice. The server is asked by the invoice's key: it
    // was stored, so the window goes on as after any invoice (printed, the table's bill gone), once. With
    // the server gone the cashier hears it is not known yet and the bill stays, until a press finds the
    // server again and learns it was stored.
    void facturaConEnlacePerdido_data()
    {
        QTest::addColumn<int>("falla");
        QTest::newRow("respuesta del COMMIT perdida") << int(soporte::EnlaceConFallas::Falla::Cortar);
        QTest::newRow("servidor caido tras el COMMIT") << int(soporte::EnlaceConFallas::Falla::Caer);
        // stored, and then every link of the till falls silent, new ones included
        QTest::newRow("servidor callado tras guardar") << int(soporte::EnlaceConFallas::Falla::EnmudecerTras);
    }
    void facturaConEnlacePerdido()
    {
        QFETCH(int, falla);
        const auto contar = [](const QString &tabla, const QString &donde = QStringLiteral("1")) {
            return ConsultarAux(QStringLiteral("SELECT COUNT(*) AS n FROM `%1` WHERE %2").arg(tabla, donde)).entero("n");
        };
        carta();
        mesaCompleta();
        Ejecutar("UPDATE configuracion SET puertowindows = 'WINDOWS2:'");
        impresion::establecerPredeterminada("PRINCIPAL");
        sesion().ModoFiscalUsuario = 3; // the invoice's ticket
        const int antes = tickets();
        const bool callado = soporte::EnlaceConFallas::Falla(falla) == soporte::EnlaceConFallas::Falla::EnmudecerTras;
        if (callado)
            qputenv("TARVQUEN_PLAZO_RED", "2");
        auto plazo = qScopeGuard([] { qunsetenv("TARVQUEN_PLAZO_RED"); });
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(enlace);
        // a silence of the whole server: the second connection goes through the relay too
        const QByteArray puertoServidor = qgetenv("TARVQUEN_PUERTO");
        const auto conexion2 = [&](const QByteArray &puerto) {
            qputenv("TARVQUEN_PUERTO", puerto);
            AbrirConexion2();
            qputenv("TARVQUEN_PUERTO", puertoServidor);
        };
        auto devolver2 = qScopeGuard([&] {
            if (callado)
                conexion2(puertoServidor);
        });
        if (callado)
            conexion2(QByteArray::number(enlace.puerto()));
        cobrar();
        pagoMesa(mesero.sesionVenta(), 2, 60.6);
        QTest::keyClicks(mesero.cobro().datosCliente[0], "999");
        mesero.cobro().datosCliente[1]->setText("Nuevo");

        enlace.armar("COMMIT", soporte::EnlaceConFallas::Falla(falla));
        QElapsedTimer reloj;
        reloj.start();
        mesero.facturarSinBoton();
        QVERIFY(enlace.disparada());
        if (callado) {
            // the invoice is stored: the press is bounded, what it says is true, and the table's
            // checkout is closed as after any invoice
            QVERIFY2(reloj.elapsed() <= 2800, qPrintable(QString::number(reloj.elapsed())));
            QVERIFY2(guion->textos().size() <= 1, qPrintable(guion->textos().join(u'|')));
            for (const QString &t : guion->textos())
                QVERIFY2(!t.contains("No se cambió nada") && !t.contains("no se completó") && t != clave_documento::kIncierto,
                         qPrintable(t));
            QVERIFY(!mesero.cobroAbierto());
            enlace.volver();
            conexion2(puertoServidor);
            devolver2.dismiss();
            guion->limpiar();
            QCOMPARE(contar("facturas"), 1);
            QCOMPARE(contar("ventasmesas", "id_usuario = '14'"), 0);
            QCOMPARE(contar("temp_pagos"), 0);
            return;
        }
        if (soporte::EnlaceConFallas::Falla(falla) == soporte::EnlaceConFallas::Falla::Caer) {
            QCOMPARE(guion->textos(), QStringList{clave_documento::kIncierto});
            QCOMPARE(contar("facturas"), 1); // the server had kept it
            QCOMPARE(tickets(), antes);
            QVERIFY(mesero.cobroAbierto());
            enlace.volver();
            guion->limpiar();
            mesero.facturarSinBoton();
        }
        QCOMPARE(guion->textos(), QStringList{});
        QCOMPARE(contar("facturas"), 1);
        QCOMPARE(contar("pagos"), 1);
        QCOMPARE(contar("ventas"), 2);
        QCOMPARE(contar("ventasmesas", "id_usuario = '14'"), 0);
        QCOMPARE(contar("temp_pagos"), 0);
        QCOMPARE(tickets(), antes + 1);
        QVERIFY(!mesero.cobroAbierto());
    }

    // Another till went silent holding this waiter's printing lock (the same user on two tills): the
    // table's invoice is stored, its printing waits within plazo_red and says why, and the checkout
    // closes as after any invoice.
    void impresionRetenidaPorOtraCaja()
    {
        carta();
        mesaCompleta();
        sesion().ModoFiscalUsuario = 2; // the free-form invoice, staged under the lock
        const soporte::PlazoRed plazo(3);
        const QString bloqueo = BloqueoRptFacturas(QStringLiteral("14"));
        QCOMPARE(soporte::comoPropietario("SELECT GET_LOCK(CONCAT(DATABASE(), '.', ?), 0) AS n", {bloqueo}).entero("n"), 1);
        auto soltar =
            qScopeGuard([&] { soporte::comoPropietario("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.', ?))", {bloqueo}); });
        cobrar();
        pagoMesa(mesero.sesionVenta(), 2, 60.6);
        QTest::keyClicks(mesero.cobro().datosCliente[0], "999");
        mesero.cobro().datosCliente[1]->setText("Nuevo");
        QElapsedTimer reloj;
        reloj.start();
        mesero.facturarSinBoton();
        QVERIFY2(reloj.elapsed() <= 3800, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(guion->textos().size(), 1);
        QVERIFY2(guion->textos().first().startsWith("La venta quedó guardada") && !guion->textos().first().contains("conexión"),
                 qPrintable(guion->textos().first()));
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM facturas").entero("n"), 1);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventasmesas WHERE id_usuario = '14'").entero("n"), 0);
        QVERIFY(!mesero.cobroAbierto());
    }

    // The table leaves with its document, in one transaction: when freeing it fails, no document is
    // stored and the table keeps its dishes and payments, so the next press bills them once. A document
    // stored with the table still full would be billed a second time.
    void mesaLiberadaConSuDocumento_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::newRow("factura") << "factura";
        QTest::newRow("nota de entrega") << "ne";
        QTest::newRow("ventana") << "ventana";
    }
    void mesaLiberadaConSuDocumento()
    {
        QFETCH(QString, camino);
        const bool ne = camino == "ne";
        const QString cabecera = ne ? "notasentrega" : "facturas";
        const QString contador = ne ? "nu_entrega" : "nu_factura";
        carta();
        plato("A1", 2, 10, 1);
        plato("B1", 1, 20, 2);
        int sesionVenta = 6;
        if (camino == "ventana") {
            cobrar();
            sesionVenta = mesero.sesionVenta();
            mesero.darCedula("12345");
        }
        pagoMesa(sesionVenta, 2, 43.2);
        const auto cerrar = [&] {
            if (camino == "ventana") {
                mesero.facturarSinBoton();
                return;
            }
            const cuenta_mesa::DatosMesa d = datosMesa(sesionVenta);
            if (ne)
                cuenta_mesa::Controlador(d).guardarNota(d, {}, true);
            else
                cuenta_mesa::Controlador(d).guardar(d, {});
        };
        const auto estatus = [] { return Consultar("SELECT estatus FROM mesas WHERE numero = 1").entero("estatus"); };
        QCOMPARE(estatus(), 1);

        soporte::comoPropietario("CREATE TRIGGER falla_mesa BEFORE UPDATE ON mesas FOR EACH ROW "
                                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'mesa trabada'");
        {
            auto quitar = qScopeGuard([] { soporte::comoPropietario("DROP TRIGGER IF EXISTS falla_mesa"); });
            if (camino == "ventana") {
                cerrar();
                QCOMPARE(guion->textos(), QStringList{"No se pudo guardar el documento: mesa trabada"});
            } else {
                QVERIFY_THROWS_EXCEPTION(ErrorBD, cerrar());
            }
        }
        for (const QString &t : {cabecera, QStringLiteral("ventas"), QStringLiteral("pagos"), contador})
            QVERIFY2(cuenta(t) == 0, qPrintable(t));
        QCOMPARE(cuenta("ventasmesas"), 2);
        QCOMPARE(montos(), QStringList{"43.2"});
        QCOMPARE(estatus(), 1);

        cerrar();
        QCOMPARE(cuenta(cabecera), 1);
        QCOMPARE(cuenta("ventas"), 2);
        QCOMPARE(cuenta("pagos"), 1);
        QCOMPARE(cuenta("ventasmesas"), 0);
        QVERIFY(montos().isEmpty());
        QCOMPARE(estatus(), 0);
    }

    // ---- NE ----

    // The table as a delivery note: its own counter, the head in foreign currency, the payments as a
    // note's with one deposit (paid in full: no instalment, the note collected), the user's staging rows
    // only, the ticket when Check3 is ticked, and the table freed.
    void notaEntrega()
    {
        carta();
        mesaCompleta();
        Ejecutar("INSERT INTO nu_entrega (numero) VALUES (11)");
        Ejecutar("INSERT INTO bancos (id_banco, banco) VALUES (3, 'BANCO TRES')");
        Ejecutar("UPDATE configuracion SET puertowindows = 'WINDOWS2:'");
        impresion::establecerPredeterminada("PRINCIPAL");
        const int antes = tickets();
        cobrar();
        sesion().NombreEmpresa = "EL FOGON";
        sesion().DireccionEmpresa = "Calle 5";
        sesion().TelefonosEmpresa = "0241-1";
        Ejecutar("INSERT INTO rpt_facturas (nu_factura, id_usuario, descripcion) VALUES ('9', 14, 'MIO'), ('8', 15, 'OTRO')");
        pagoMesa(mesero.sesionVenta(), 5, 40);
        pagoMesa(mesero.sesionVenta(), 2, 20.6, 3);
        mesero.darCedula("12345");
        mesero.casillaTicket()->setChecked(true);
        mesero.cobro().botonNotaEntrega->setEnabled(true);
        QTest::mouseClick(mesero.cobro().botonNotaEntrega, Qt::LeftButton);
        QCOMPARE(guion->textos(), QStringList{});

        const Recordset n = Consultar("SELECT * FROM notasentrega");
        QCOMPARE(cuenta("notasentrega"), 1);
        QCOMPARE(n.entero("numero"), 12);
        QCOMPARE(n.texto("cedula"), QStringLiteral("V-12345"));
        // in foreign cents: 1,375 + 0,14 = 1,515
        QCOMPARE(n.numero("subtotal"), 1.38);
        QCOMPARE(n.numero("iva"), 0.14);
        QCOMPARE(n.numero("total"), 1.52);
        QCOMPARE(n.numero("montodivisa"), 1.52);
        // paid in full at the checkout: collected, so no collection or recall asks for it again
        QCOMPARE(n.entero("id_cobrado"), 1);
        QCOMPARE(n.numero("abono"), 0.0);
        QCOMPARE(cuenta("ventas", "nu_factura = 12 AND id_tpv = 3"), 2);
        QCOMPARE(cuenta("ventas", "nu_factura = 12 AND id_tpv = 3 AND desci = 1 AND cod_producto = 'A1'"), 1);
        QCOMPARE(Consultar("SELECT cantidad FROM ventas WHERE cod_producto = 'A1'").numero("cantidad"), 3.5);
        QCOMPARE(existencia("A1"), 95.5);
        Recordset p =
            Consultar("SELECT monto, id_modopago, id_banco FROM pagos WHERE tipo = 2 AND nu_factura = 12 ORDER BY id_pago");
        QCOMPARE(p.numero("monto"), 1.0);
        p.MoveNext();
        QCOMPARE(p.numero("monto"), 20.6);
        QCOMPARE(p.entero("id_banco"), 3);
        QCOMPARE(cuenta("pagos"), 2);
        QCOMPARE(cuenta("depositos", "realizado = 'NE' AND nu_factura = 12 AND monto = 20.6 AND id_banco = 3"), 1);
        QCOMPARE(cuenta("depositos"), 1);
        QCOMPARE(cuenta("pagos_abonos"), 0);
        QCOMPARE(cuenta("facturas"), 0);
        // this user's staging rows are the note's, the other user's stay
        QCOMPARE(cuenta("rpt_facturas", "id_usuario = 15"), 1);
        QCOMPARE(cuenta("rpt_facturas", "id_usuario = 14 AND dato1 = 'NOTA DE ENTREGA' AND nu_factura = '12'"), 2);
        QCOMPARE(Consultar("SELECT MAX(iva_final) AS i FROM rpt_facturas WHERE id_usuario = 14").numero("i"), 5.6);
        QCOMPARE(cuenta("ventasmesas", "id_usuario = '14'"), 0);
        QCOMPARE(Consultar("SELECT estatus FROM mesas WHERE numero = 1").entero("estatus"), 1);
        QVERIFY(montos().isEmpty());
        QVERIFY(!mesero.cobroAbierto());
        QVERIFY(!mesero.cobro().botonNotaEntrega->isEnabled() && !mesero.botonCobrar()->isEnabled());
        QVERIFY(mesero.casillaTicket()->isChecked());

        QCOMPARE(tickets(), antes + 1);
        const QStringList lineas = ultimoTicket(antes).split(u'\n');
        QCOMPARE(lineas.mid(0, 17),
                 (QStringList{"        NOTA DE ENTREGA", " ", " EL FOGON", " ", " Calle 5", " 0241-1", " ",
                              "Cliente  : José Pérez", "CI o RIF : V-12345", "Direccion: Av. Bolívar", "Telefono : 0212-5551234",
                              "Fecha: 06/05/2024", "Hora: 12:00:00", "NºFactura : 12", tickets_mesa::kRaya,
                              "CANT.         PRODUCTO        SUBTOTAL", tickets_mesa::kRaya}));
        const QStringList resto = cuerpoTicket(lineas);
        const auto bs = [](double v) { return totales::FormatoMoneda(v); };
        QCOMPARE(resto,
                 (QStringList{"3,5 POLLO " + bs(10), "1 JUGO " + bs(20), tickets_mesa::kRaya, "SUBTOTAL: " + bs(55),
                              "IVA: " + bs(5.6), QString(16, u'-') + u' ' + QString(44, u'-'), "TOTAL: " + bs(60.6),
                              tickets_mesa::kRaya, "EN DIVISA: " + totales::FormatoDivisa(60.6 / 40)}));
    }

    // A table's note paid at the checkout is owed only what was not paid: paid in full it is collected
    // and neither "Abonos" nor the shop's "Buscar NE" offers it; paid in part its instalment is what both
    // count, so only the rest is asked and nothing can be collected twice.
    void notaEntregaPagada_data()
    {
        QTest::addColumn<double>("pagado"); // local money, of a bill of 60.6 (1.515 at 40)
        QTest::addColumn<bool>("abierta");
        QTest::newRow("pagada completa") << 60.6 << false;
        QTest::newRow("pagada en parte") << 20.0 << true;
    }
    void notaEntregaPagada()
    {
        QFETCH(double, pagado);
        QFETCH(bool, abierta);
        carta();
        mesaCompleta();
        cobrar();
        pagoMesa(mesero.sesionVenta(), 2, pagado);
        mesero.darCedula("12345");
        mesero.cobro().botonNotaEntrega->setEnabled(true);
        QTest::mouseClick(mesero.cobro().botonNotaEntrega, Qt::LeftButton);
        QCOMPARE(guion->textos(), QStringList{});
        QCOMPARE(cuenta("notasentrega"), 1);
        const int numero = int(Consultar("SELECT numero FROM notasentrega").entero("numero"));
        QCOMPARE(Consultar("SELECT id_cobrado FROM notasentrega").entero("id_cobrado"), abierta ? 0 : 1);
        QCOMPARE(cuenta("pagos", "nu_factura = ? AND tipo = 2 AND monto = ?", {numero, pagado}), 1);

        // "Abonos": the open notes and what each has received
        const abonos::Consulta lista = abonos::lista(abonos::Clase::Nota);
        QCOMPARE(cuenta(lista.tabla, lista.condicion + QStringLiteral(" AND numero = ?"), {numero}), abierta ? 1 : 0);
        // the shop's "Buscar NE"
        bool enBuscarNE = false;
        for (Recordset r = recuperar::ListaNotas(); !r.eof(); r.MoveNext())
            enBuscarNE = enBuscarNE || r.entero("numero") == numero;
        QCOMPARE(enBuscarNE, abierta);

        abonos::Abono a;
        a.clase = abonos::Clase::Nota;
        a.numero = numero;
        a.cedula = "V-12345";
        a.deuda = abonos::leerDocumento(abonos::Clase::Nota, numero).deuda;
        a.modo = {2, 0};
        a.idUsuario = kCajero;
        a.fecha = QDate(2024, 5, 6);
        a.monto = "60,60"; // the whole bill again
        if (!abierta) {
            QCOMPARE(abonos::registrar(a, 40).resultado, abonos::Resultado::Cerrado);
            QCOMPARE(cuenta("pagos_abonos"), 0);
            return;
        }
        QCOMPARE(cuenta("pagos_abonos", "nu_factura = ? AND tipo = 4 AND id_modopago = 5 AND cedula = 'V-12345' AND monto = 0.5",
                        {numero}),
                 1);
        QCOMPARE(abonos::centavosPagados(abonos::Clase::Nota, numero, 40), qint64(50));
        QCOMPARE(abonos::registrar(a, 40).resultado, abonos::Resultado::Excede);

        // recalled into the shop's sale it brings what was paid: 40.6 is left to pay
        const std::optional<recuperar::NotaCargada> nota = recuperar::CargarNota(numero, {kCajero, 91, numero, 0, {}});
        QVERIFY(nota);
        QCOMPARE(nota->lineas, 2);
        QCOMPARE(nota->abonado, 20.0);
        QCOMPARE(Consultar("SELECT SUM(monto) AS m FROM temp_pagos WHERE sesion = 91").numero("m"), 20.0);

        // the rest at "Abonos" closes it
        a.monto = "40,60";
        QCOMPARE(abonos::registrar(a, 40).resultado, abonos::Resultado::Completo);
        QCOMPARE(abonos::cerrar(abonos::Clase::Nota, numero, a.deuda, 40), abonos::Cierre::Cerrado);
    }

    // Two waiters on one table: a document of one takes only his lines and their component rows; the
    // other's dishes stay and keep the table busy until his own bill frees it.
    void dosMeseros_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::newRow("factura") << "factura";
        QTest::newRow("nota de entrega") << "ne";
        QTest::newRow("nota de credito") << "nc";
    }
    void dosMeseros()
    {
        QFETCH(QString, documento);
        carta();
        plato("A1", 2, 10, 1);
        plato("C1", 1, 10, 3);
        plato("C1", 1, 10, 3, kOtro);
        plato("B1", 1, 20, 2, kOtro);
        const qint64 componentesOtro =
            cuenta("pc_mesas", "id_tempventa IN (SELECT id_tempventa FROM ventasmesas WHERE id_usuario = '15')");
        QCOMPARE(componentesOtro, 2);
        // what the dishes took when they were ordered; no bill gives it back or takes more
        const auto existencias = [] {
            return QStringList{QString::number(existencia("A1")), QString::number(existencia("X1")),
                               QString::number(existencia("Y1"))};
        };
        const QStringList tomadas{"98", "96", "98"};
        QCOMPARE(existencias(), tomadas);
        const auto cerrar = [&](const QString &usuario, int sesion) {
            pagoMesa(sesion, 2, usuario == kCajero ? 34.8 : 31.6, 0, 1, usuario); // each bill to the cent
            cuenta_mesa::DatosMesa d = datosMesa(sesion, 1, usuario);
            d.notaCredito = documento == "nc";
            if (d.notaCredito) {
                // each waiter's note returns the invoice of his own dishes
                const int factura = usuario == kCajero ? 70 : 71;
                facturaDeLaMesa(factura, 1, usuario);
                guion->escribir(QString::number(factura));
            }
            return documento == "ne" ? notaMesa(d) : bool(facturarMesa(d));
        };
        QVERIFY(cerrar(kCajero, 3));
        QCOMPARE(guion->textos(),
                 documento == "nc" ? QStringList{QStringLiteral("Ingrese el número de factura a devolver")} : QStringList{});
        QCOMPARE(cuenta("ventasmesas", "id_usuario = '14'"), 0);
        QCOMPARE(cuenta("ventasmesas", "id_usuario = '15'"), 2);
        QCOMPARE(cuenta("pc_mesas"), componentesOtro);
        QCOMPARE(cuenta("pc_mesas", "id_tempventa IN (SELECT id_tempventa FROM ventasmesas WHERE id_usuario = '15')"),
                 componentesOtro);
        QCOMPARE(Consultar("SELECT estatus FROM mesas WHERE numero = 1").entero("estatus"), 1);
        // the other's dishes are not on this document, and keep the stock they took for his own
        QCOMPARE(cuenta("ventas", "cod_producto = 'B1'"), 0);
        const qint64 b1 = documento == "nc" ? 2 : 1; // the invoice the other's note returns sold it too
        // a credit note gives back its own dishes' stock and what its invoice took: this waiter's A1 x2 and
        // C1 (X1 x2, Y1) twice over; an invoice or a note takes nothing more
        QCOMPARE(existencias(), documento == "nc" ? (QStringList{"102", "100", "100"}) : tomadas);

        QVERIFY(cerrar(kOtro, 4));
        QCOMPARE(cuenta("ventasmesas"), 0);
        QCOMPARE(cuenta("pc_mesas"), 0);
        QCOMPARE(Consultar("SELECT estatus FROM mesas WHERE numero = 1").entero("estatus"), 0);
        QCOMPARE(cuenta("ventas", "cod_producto = 'B1'"), b1);
        QCOMPARE(existencias(), documento == "nc" ? (QStringList{"102", "104", "102"}) : tomadas);
    }

    // ---- two terminals ----

    // A shop and a restaurant invoicing at once share one counter: every number once, none skipped;
    // then their delivery notes alike.
    void tiendaYRestaurante_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<QString>("numero");
        QTest::newRow("facturas") << "factura"
                                  << "facturas"
                                  << "nu_factura";
        QTest::newRow("notas de entrega") << "ne"
                                          << "notasentrega"
                                          << "numero";
    }
    void tiendaYRestaurante()
    {
        QFETCH(QString, documento);
        QFETCH(QString, cabecera);
        QFETCH(QString, numero);
        carta();
        Ejecutar("UPDATE configuracion SET cobrarfacturas = 0");
        Ejecutar("UPDATE productos SET cantidad = 100000 WHERE cod_producto = 'A1'");
        constexpr int kPorTerminal = 200;
        soporte::carrera({"tienda", QString::number(kPorTerminal), documento},
                         {"mesa", QString::number(kPorTerminal), documento});
        const Recordset f = Consultar(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT %2) AS distintos, MIN(%2) AS menor, "
                                                     "MAX(%2) AS mayor FROM %1")
                                          .arg(cabecera, numero));
        QCOMPARE(f.entero("n"), 2 * kPorTerminal);
        QCOMPARE(f.entero("distintos"), 2 * kPorTerminal);
        QCOMPARE(f.entero("menor"), 1);
        QCOMPARE(f.entero("mayor"), 2 * kPorTerminal);
        QCOMPARE(cuenta(cabecera, "id_usuario = 15"), kPorTerminal);
        QCOMPARE(cuenta("ventasmesas"), 0);
        QCOMPARE(existencia("A1"), 100000.0 - kPorTerminal);
    }

    // Two terminals pressing FACTURAR on one table: the first stores it, the second finds it closed.
    void dosTerminalesUnaMesa()
    {
        carta();
        Ejecutar("UPDATE configuracion SET cobrarfacturas = 0");
        mesaCompleta();
        soporte::carrera({"misma", "1", "1"}, {"misma", "1", "2"});
        QCOMPARE(cuenta("facturas"), 1);
        QCOMPARE(cuenta("ventas"), 2);
        QCOMPARE(cuenta("ventasmesas", "id_usuario = '14'"), 0);
    }

    // ---- the table in checkout ----

    // While a cashier charges a table no other terminal adds to it or opens its checkout; leaving the
    // checkout frees it.
    void mesaEnCobro()
    {
        mesaDe(116);
        cobrar();
        BloqueoMesa::kEspera = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("otro"));
            db.setDatabaseName(conexiones::cadenaLocal());
            QVERIFY(db.open());
        }
        QVERIFY_THROWS_EXCEPTION(
            ErrorBD,
            lineas_mesa::AgregarPlato({QStringLiteral("15"), 1, 1}, {QStringLiteral("A"), 1, 116, 2}, QStringLiteral("otro")));
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventasmesas").entero("n"), qint64(1));
        // this terminal still serves its own table
        lineas_mesa::AgregarPlato({kCajero, 1, 1}, {QStringLiteral("A"), 1, 116, 2});
        mesero.cerrarCobro();
        lineas_mesa::AgregarPlato({QStringLiteral("15"), 1, 1}, {QStringLiteral("A"), 1, 116, 2}, QStringLiteral("otro"));
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventasmesas").entero("n"), qint64(3));

        // held elsewhere, the checkout does not open and nothing is dropped
        Ejecutar(
            "INSERT INTO temp_pagos (nu_factura, monto, id_usuario, id_modopago, sesion, id_sala) VALUES (1, 5, 14, 2, ?, 1)",
            {mesero.sesionVenta()});
        {
            const BloqueoMesa otro(1, 1, QStringLiteral("otro"));
            mesero.cobrar();
            QVERIFY(guion->vio(BloqueoMesa::kOcupada));
            QVERIFY(!mesero.cobroAbierto());
            QCOMPARE(montos(), (QStringList{"5"}));
        }
        conexiones::cerrar(QStringLiteral("otro"));
    }

    // The server freed the table held in checkout with the window's killed connection. The next
    // payment takes the table back first, so another terminal still cannot serve it; a table another
    // terminal took meanwhile gets no payment here: its checkout closes and says why.
    void mesaEnCobroTrasReconexion_data()
    {
        QTest::addColumn<bool>("otroLaToma");
        QTest::newRow("nadie la toma") << false;
        QTest::newRow("otro terminal la toma") << true;
    }
    void mesaEnCobroTrasReconexion()
    {
        QFETCH(bool, otroLaToma);
        mesaDe(116);
        cobrar();
        BloqueoMesa::kEspera = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("otro"));
            db.setDatabaseName(conexiones::cadenaLocal());
            QVERIFY(db.open());
        }
        std::unique_ptr<BloqueoMesa> otro;
        auto cerrarOtro = qScopeGuard([&otro] {
            otro.reset();
            conexiones::cerrar(QStringLiteral("otro"));
        });
        EjecutarAux(QStringLiteral("KILL CONNECTION ") + QString::number(Consultar("SELECT CONNECTION_ID() AS id").entero("id")));
        // the killed session lets its locks go when the server gets round to it, not with the KILL
        QTRY_COMPARE_WITH_TIMEOUT(
            ConsultarAux("SELECT IS_FREE_LOCK(CONCAT(DATABASE(), '.', ?)) AS libre", {BloqueoMesa::Nombre(1, 1)}).entero("libre"),
            1, 5000);
        if (otroLaToma)
            otro = std::make_unique<BloqueoMesa>(1, 1, QStringLiteral("otro"));
        guion->limpiar();
        mesero.pagar("Efectivo", "50");

        if (otroLaToma) {
            QVERIFY2(guion->ultima().texto.contains(BloqueoMesa::kTomada), qPrintable(guion->ultima().texto));
            QVERIFY(!mesero.cobroAbierto());
            QCOMPARE(cuenta("temp_pagos"), 0);
            return;
        }
        for (const dialogos::Llamada &l : guion->llamadas())
            QVERIFY2(l.icono != dialogos::Icono::Error, qPrintable(l.texto));
        QCOMPARE(montos(), (QStringList{"50"}));
        QVERIFY_THROWS_EXCEPTION(ErrorBD, BloqueoMesa(1, 1, QStringLiteral("otro")));
    }
};

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
    QApplication app(argc, argv);
    configurarAplicacion();
    if (app.arguments().value(1) == QStringLiteral("--carrera"))
        return terminal(app.arguments());
    registrarTodasLasVentanas();
    PruebaCobroRestaurante prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_cobro_restaurante.moc"
