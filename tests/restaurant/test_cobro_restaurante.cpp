// The restaurant checkout driven as a cashier does: payments with change, what remains and the IGTF,
// the customer by keys, keypad, keyboard and search, credit-note mode, the fiscal reports, and the
// table held while it is being charged.
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/modelo_recordset.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "documentos/totales.h"
#include "platform/fiscal/simulador.h"
#include "platform/impresion/ajustes_plataforma.h"
#include "platform/impresion/impresora_predeterminada.h"
#include "platform/impresion/texto_impresora.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/bloqueo_mesa.h"
#include "restaurant/lineas_mesa.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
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
} // namespace

class PruebaCobroRestaurante : public QObject
{
    Q_OBJECT

    Form_Ventas_Restaurant *w = nullptr;
    GuionDialogos *guion = nullptr;
    QTemporaryDir fiscal;

    // The window on table 1 with its checkout open through the Cobrar button.
    void cobrar()
    {
        w = Form_Ventas_Restaurant::abrir();
        w->show();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->elegirMesa(0);
        QTest::mouseClick(w->Boton_Cobrar, Qt::LeftButton);
        QVERIFY(w->Frame_Cobro->isVisible());
    }
    void pagar(const QString &modo, const QString &monto)
    {
        w->Combo_modo_de_pago->setEditText(modo);
        w->Text_efectivo->setEnabled(true);
        w->Text_efectivo->setFocus();
        w->Text_efectivo->clear();
        QTest::keyClicks(w->Text_efectivo, monto);
        QTest::keyClick(w->Text_efectivo, Qt::Key_Return);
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
        soporte::vaciar({"ventasmesas", "pc_mesas", "productos", "aperturas", "categoria", "temp_pagos", "mesas", "clientes",
                         "monedas", "bancos"});
        QStringList filas;
        for (int n = 1; n <= 10; ++n)
            filas << QStringLiteral("(%1, 0, '', 1)").arg(n);
        Ejecutar(QStringLiteral("INSERT INTO mesas (numero, estatus, nombre, id_sala) VALUES ") + filas.join(u','));
        Ejecutar("UPDATE usuarios SET sesion = 0");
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
        QTest::addColumn<QString>("antes");   // a cash payment made first, when not empty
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
        QTest::newRow("116 con 150") << 116.0 << "" << "Efectivo" << "150" << 40.0 << false << QStringList{"116"} << bs(34)
                                     << "" << bs(0) << usd(0) << QStringList{} << true << "";
        QTest::newRow("parcial") << 116.0 << "" << "Efectivo" << "50" << 40.0 << false << QStringList{"50"} << "" << ""
                                 << bs(66) << usd(1.65) << QStringList{} << false << "";
        QTest::newRow("divisa con vuelto") << 600.0 << "300" << "Divisa" << "20" << 35.0 << false << QStringList{"300", "300"}
                                           << bs(400) << bs(400 / 35.0) << bs(0) << usd(0) << QStringList{} << true << "";
        QTest::newRow("coma decimal") << 116.0 << "" << "Efectivo" << "0,50" << 40.0 << false << QStringList{"0.5"} << ""
                                      << "" << bs(115.5) << usd(115.5 / 40) << QStringList{} << false << "";
        QTest::newRow("negativo") << 116.0 << "" << "Efectivo" << "-5" << 40.0 << false << QStringList{} << "" << "" << ""
                                  << "" << QStringList{} << false << QString::fromUtf8("El valor de «PAGO» no puede ser negativo.");
        QTest::newRow("modo desconocido") << 116.0 << "" << "Cheque" << "116" << 40.0 << false << QStringList{} << "" << ""
                                          << "" << "" << QStringList{} << false << "Debe seleccionar un modo de pago";
        QTest::newRow("igtf") << 1000.0 << "" << "Divisa" << "10" << 40.0 << true << QStringList{"400"} << "" << "" << bs(612)
                              << usd(15) << QStringList{bs(12), bs(1012)} << false << "";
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
            pagar("Efectivo", antes);
        pagar(modo, monto);
        QCOMPARE(montos(), filas);
        QCOMPARE(w->Text_vuelto->text(), vuelto);
        QCOMPARE(w->Label_Vueltodivisa->isVisible() ? w->Label_Vueltodivisa->text() : QString(), vueltoDivisa);
        QCOMPARE(w->Text6->text(), restante);
        QCOMPARE(w->Text7->text(), restanteDivisa);
        QCOMPARE(w->Frame_IGTF->isVisible(), igtf);
        if (igtf)
            QCOMPARE((QStringList{w->Text8->text(), w->Text9->text()}), igtfTextos);
        QCOMPARE(w->boton_aceptar->isEnabled(), cubre);
        QCOMPARE(w->Command10->isEnabled(), cubre);
        if (cubre)
            QCOMPARE(QApplication::focusWidget(), w->boton_aceptar);
        QCOMPARE(guion->ultima().texto, mensaje);
        QCOMPARE(w->modeloPagos->rowCount(), int(filas.size()));
        // every row names the table and the customer's id as typed so far
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM temp_pagos WHERE nu_factura = 1 AND sesion = ? AND cedula = 'V-'",
                           {w->SesionVenta})
                     .entero("n"),
                 qint64(filas.size()));
    }

    // A denomination tile pays its face value in the mode shown; the "Débito" tile offers what is owed.
    void mosaicos()
    {
        Ejecutar("INSERT INTO monedas (moneda) VALUES (20), (50)");
        mesaDe(116);
        cobrar();
        QCOMPARE(w->Label_Monedas[0]->text(), QStringLiteral("20"));
        w->Label_MedioPago_Click(0); // "Débito" before any payment: the whole bill
        QCOMPARE(w->Combo_modo_de_pago->currentText(), QStringLiteral("Débito"));
        QCOMPARE(w->Text_efectivo->text(), QStringLiteral("116"));
        w->Combo_modo_de_pago->setEditText(QStringLiteral("Efectivo"));
        QTest::mouseClick(w->Label_Monedas[1], Qt::LeftButton);
        QCOMPARE(montos(), (QStringList{"50"}));
        w->Label_MedioPago_Click(0);
        QCOMPARE(w->Text_efectivo->text(), QStringLiteral("66"));
        Ejecutar("INSERT INTO bancos (id_banco, banco) VALUES (3, 'BANCO TRES')");
        w->Label_MedioPago_Click(3); // "Transf.": bank and reference
        QVERIFY(w->Frame_DatosTransferecnia->isVisible() && w->Frame1->isVisible() && !w->Frame2->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->Combo_Bancos);
        QCOMPARE(w->Combo_Bancos->findText(QStringLiteral("BANCO TRES")), 0);
        w->Combo_Bancos->setEditText(QStringLiteral("BANCO TRES"));
        w->Text_Nu_Refencia->setText(QStringLiteral("778"));
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        QVERIFY(!w->Frame_DatosTransferecnia->isVisible());
        w->Combo_modo_de_pago->setEditText(QStringLiteral("Efectivo"));
        QTest::mouseClick(w->Label_Monedas[0], Qt::LeftButton);
        // the bank and reference stay for the payments that follow
        const Recordset r = Consultar("SELECT id_banco, nu_referencia FROM temp_pagos ORDER BY id_pago DESC LIMIT 1");
        QCOMPARE(r.entero("id_banco"), qint64(3));
        QCOMPARE(r.texto("nu_referencia"), QStringLiteral("778"));
    }

    // F6 keeps the payments, the Cobrar button and the clearing image drop them, and a payment of
    // another table of the session counts neither for the sums nor for the IGTF of this one.
    void pagosDeLaMesa()
    {
        Ejecutar("UPDATE configuracion SET igtf = 1");
        mesaDe(116);
        lineas_mesa::AgregarPlato({kCajero, 2, 1}, {QStringLiteral("A"), 2, 116, 2});
        cobrar();
        pagar("Divisa", "1");
        QCOMPARE(montos(), (QStringList{"40"}));
        w->Command8_Click();
        w->cobrar_menu->trigger();
        QCOMPARE(w->modeloPagos->rowCount(), 1);
        QCOMPARE(montos(), (QStringList{"40"}));

        w->Command8_Click();
        w->elegirMesa(1); // table 2, 232 owed
        w->cobrar_menu->trigger();
        QCOMPARE(w->modeloPagos->rowCount(), 0);
        pagar("Efectivo", "32");
        QCOMPARE(w->Text6->text(), totales::FormatoMoneda(200));
        QVERIFY(w->Text8->text().isEmpty());
        QCOMPARE(montos(), (QStringList{"40", "32"}));

        w->Image2_Click();
        QVERIFY(montos().isEmpty());
        QVERIFY(!w->boton_aceptar->isEnabled());
        QVERIFY(w->Text6->text().isEmpty());
        QVERIFY(!w->Frame_IGTF->isVisible());
    }

    // ---- the customer ----

    void cliente()
    {
        mesaDe(116);
        cobrar();
        QCOMPARE(QApplication::focusWidget(), w->Text_datos[0]);
        // typed: only digits reach the id box
        QTest::keyClicks(w->Text_datos[0], "12a345");
        QCOMPARE(w->Text_datos[0]->text(), QStringLiteral("12345"));
        QTest::keyClick(w->Text_datos[0], Qt::Key_Return);
        QCOMPARE(w->Text_datos[1]->text(), QStringLiteral("José Pérez"));
        QCOMPARE(w->Text_datos[2]->text(), QStringLiteral("Av. Bolívar"));
        QCOMPARE(w->Text_datos[3]->text(), QStringLiteral("0212-5551234"));
        QCOMPARE(QApplication::focusWidget(), w->Text_efectivo);

        // an unknown id on the keypad: the name box, its text selected
        w->Text_datos[0]->setFocus();
        w->Command17_Click();
        QCOMPARE(w->Text_datos[0]->text(), QStringLiteral("1234"));
        w->Bton_numerico2_Click(9);
        w->Bton_numerico2_Click(10); // no comma in an id
        w->Command19_Click();
        QCOMPARE(w->Text_datos[0]->text(), QStringLiteral("12349"));
        QCOMPARE(QApplication::focusWidget(), w->Text_datos[1]);
        QCOMPARE(w->Text_datos[1]->selectedText(), QStringLiteral("José Pérez"));

        // the letter keyboard types into the name and address boxes only
        w->Text_datos[1]->clear();
        w->Image11_Click();
        QVERIFY(w->Frame_Letras->isVisible());
        w->Btn_Mayuscula_Click(0);
        for (int k : {19, 29, 27, 28})
            w->Bton_Letra_Click(k);
        QCOMPARE(w->Text_datos[1]->text(), QStringLiteral("Ñ ,."));
        w->Command23_Click();
        QCOMPARE(w->Text_datos[1]->text(), QStringLiteral("Ñ ,"));
        w->Command22_Click();
        QCOMPARE(QApplication::focusWidget(), w->Text_datos[2]);
        w->Command22_Click();
        w->Bton_Letra_Click(0);
        w->Bton_numerico2_Click(5);
        QCOMPARE(w->Text_datos[3]->text(), QStringLiteral("0212-55512345"));

        // the amount: the keypad's Limpiar empties it, Aceptar pays
        w->Text_efectivo->setEnabled(true);
        w->Text_efectivo->setFocus();
        for (int k : {1, 10, 5})
            w->Bton_numerico2_Click(k);
        QCOMPARE(w->Text_efectivo->text(), QStringLiteral("1,5"));
        w->Command17_Click();
        QVERIFY(w->Text_efectivo->text().isEmpty());
        w->Combo_modo_de_pago->setEditText(QStringLiteral("Efectivo"));
        w->Bton_numerico2_Click(7);
        w->Command19_Click();
        QCOMPARE(montos(), (QStringList{"7"}));
        QCOMPARE(Consultar("SELECT cedula FROM temp_pagos").texto("cedula"), QStringLiteral("V-12349"));
    }

    // The search lists by name or id and a pick fills the boxes from the table as it is now.
    void busquedaDeClientes()
    {
        mesaDe(116);
        cobrar();
        w->Image4_Click();
        QVERIFY(w->Frame_BusquedaCliente->isVisible());
        Ejecutar("INSERT INTO clientes (cedulapk, nombre, direccionh, tlfcasa) VALUES ('E-77', 'Ana Pérez', 'Sur', '1')");
        QTest::keyClicks(w->Palabra, "rez");
        QCOMPARE(w->modeloClientes->rowCount(), 2);
        int fila = w->modeloClientes->valor(0, "CEDULA").toString() == "E-77" ? 0 : 1;
        w->elegirCliente(fila);
        QCOMPARE(w->Combo_CI->currentText(), QStringLiteral("E"));
        QCOMPARE(w->Text_datos[0]->text(), QStringLiteral("77"));
        QCOMPARE(w->Text_datos[1]->text(), QStringLiteral("Ana Pérez"));
        QVERIFY(!w->Frame_BusquedaCliente->isVisible());
        QCOMPARE(QApplication::focusWidget(), w->Combo_modo_de_pago);

        w->Image4_Click();
        w->BuscarPor->setCurrentText(QStringLiteral("Cédula"));
        w->Palabra->clear();
        QTest::keyClicks(w->Palabra, "300");
        QCOMPARE(w->modeloClientes->rowCount(), 1);
        QCOMPARE(w->modeloClientes->valor(0, "NOMBRE").toString(), QStringLiteral("Comercial Ñandú"));
        QTest::mouseClick(w->Atras, Qt::LeftButton);
        QVERIFY(!w->Frame_BusquedaCliente->isVisible());
        QCOMPARE(w->Text_datos[1]->text(), QStringLiteral("Ana Pérez"));

        // the seller frame opens and closes and changes nothing
        w->Image1_Click();
        QVERIFY(w->Frame_Vendedor->isVisible());
        QCOMPARE(w->Combo_Usuario->count(), 0);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(!w->Frame_Vendedor->isVisible());
    }

    // ---- credit-note mode, the fiscal reports, Bloquear ----

    void notaDeCredito()
    {
        mesaDe(116);
        cobrar();
        guion->responder(false);
        w->Image_NC_Click();
        QCOMPARE(w->ModoNotaCredito, 0);
        QCOMPARE(guion->ultima().titulo, QStringLiteral("VERIFIQUE EL PROCESO"));
        QCOMPARE(guion->ultima().icono, dialogos::Icono::Error);

        guion->responder(true);
        w->Image_NC_Click();
        QCOMPARE(w->ModoNotaCredito, 1);
        QCOMPARE(w->boton_aceptar->text(), QStringLiteral("Nota de Crédito"));
        QVERIFY(w->boton_aceptar->isEnabled());
        QVERIFY(w->Frame_FNC->isVisible() && w->DTPicker1->isVisible());
        QCOMPARE(w->DTPicker1->date(), QDate(2024, 5, 6));

        // a double click asks only its own question
        guion->limpiar();
        guion->responder(true);
        w->Image_NC->show();
        QTest::mouseDClick(w->Image_NC, Qt::LeftButton);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QCOMPARE(guion->textos(), QStringList{QStringLiteral("Esta seguro de desactivar el modulo de Nota de Crédito")});
        QCOMPARE(w->ModoNotaCredito, 0);
        QCOMPARE(w->boton_aceptar->text(), QStringLiteral("Facturar"));
        QTest::mouseClick(w->Command20, Qt::LeftButton);
        QVERIFY(!w->Frame_FNC->isVisible());

        w->Bloquear();
        for (QWidget *c : std::initializer_list<QWidget *>{w->Text_datos[0], w->Text_datos[3], w->Combo_modo_de_pago,
                                                           w->Text_efectivo, w->Text_codigo, w->Text_Busqueda})
            QVERIFY(!c->isEnabled());
    }

    void reportesFiscales()
    {
        Ejecutar("UPDATE configuracion SET activar_fiscal = 1");
        fiscal::simulador::reiniciar(kPuerto);
        sesion().ModoFiscalUsuario = 1;
        w = Form_Ventas_Restaurant::abrir();
        QVERIFY(w->rptx->isVisible());
        guion->responder(true);
        w->rptx->trigger();
        QCOMPARE(guion->ultima().texto, QStringLiteral(" ¿Esta usted seguro de imprimir un reporte X ?"));
        QVERIFY(fiscal::simulador::papel(kPuerto).contains(QStringLiteral("REPORTE X")));
        guion->responder(true);
        w->rptz->trigger();
        QVERIFY(fiscal::simulador::papel(kPuerto).contains(QStringLiteral("REPORTE Z")));
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimoZ, 1);

        w->vrp->trigger();
        QCOMPARE(guion->ultima().texto, QStringLiteral("Impresora Conectada"));
        fiscal::simulador::apagar(kPuerto);
        w->vrp->trigger();
        QCOMPARE(guion->ultima().texto, QStringLiteral("Impresora No Conectada"));
        fiscal::simulador::encender(kPuerto);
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
        w->Text_datos[0]->setText(QStringLiteral("12 345"));
        w->Text_datos[1]->setText(QStringLiteral("José Pérez"));
        QTest::mouseClick(w->Command7, Qt::LeftButton);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventasmesas WHERE cedula = 'V-12345'").entero("n"), qint64(2));
        const QStringList txt = QDir(impresion::carpetaSalida()).entryList({"PRINCIPAL-*.txt"}, QDir::Files, QDir::Time);
        if (puerto != "WINDOWS2:") {
            QCOMPARE(int(txt.size()), antes);
            return;
        }
        QCOMPARE(int(txt.size()), antes + 1);
        QFile f(QDir(impresion::carpetaSalida()).filePath(txt.first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString ticket = impresion::desdeCodigo1252(f.readAll());
        for (const QString &esperado : {QStringLiteral("        CORTE DE CUENTA"), QStringLiteral("Cliente  : José Pérez"),
                                        QStringLiteral("CI o RIF : V-12345"), QStringLiteral("Mesa : 1"),
                                        QStringLiteral("CANT.         PRODUCTO        PRECIO")})
            QVERIFY2(ticket.contains(esperado), qPrintable(ticket));
        QCOMPARE(ticket.count(QStringLiteral("PARRILLA")), 2);
        // 300 exempt, the waiter's 10 % with the IVA factor on it, and the total of the window
        QVERIFY2(ticket.contains(QRegularExpression(QStringLiteral("SUBTOTAL: .* ") + QRegularExpression::escape(totales::FormatoMoneda(300)))),
                 qPrintable(ticket));
        QVERIFY(ticket.contains(QRegularExpression(QStringLiteral("% Mesonero: .* ") + QRegularExpression::escape(totales::FormatoMoneda(34.8)))));
        QVERIFY(ticket.contains(QRegularExpression(QStringLiteral("\\nTOTAL: .* ") + QRegularExpression::escape(totales::FormatoMoneda(334.8)))));
        QVERIFY(ticket.contains(QStringLiteral("        EN DIVISA:         ") + totales::FormatoDivisa(334.8 / 40)));
        QCOMPARE(montos(), QStringList{});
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
        QVERIFY_THROWS_EXCEPTION(ErrorBD, lineas_mesa::AgregarPlato({QStringLiteral("15"), 1, 1}, {QStringLiteral("A"), 1, 116, 2},
                                                                    QStringLiteral("otro")));
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventasmesas").entero("n"), qint64(1));
        // this terminal still serves its own table
        lineas_mesa::AgregarPlato({kCajero, 1, 1}, {QStringLiteral("A"), 1, 116, 2});
        w->Command8_Click();
        lineas_mesa::AgregarPlato({QStringLiteral("15"), 1, 1}, {QStringLiteral("A"), 1, 116, 2}, QStringLiteral("otro"));
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventasmesas").entero("n"), qint64(3));

        // held elsewhere, the checkout does not open and nothing is dropped
        Ejecutar("INSERT INTO temp_pagos (nu_factura, monto, id_usuario, id_modopago, sesion) VALUES (1, 5, 14, 2, ?)",
                 {w->SesionVenta});
        {
            const BloqueoMesa otro(1, 1, QStringLiteral("otro"));
            QTest::mouseClick(w->Boton_Cobrar, Qt::LeftButton);
            QVERIFY(guion->vio(BloqueoMesa::kOcupada));
            QVERIFY(!w->Frame_Cobro->isVisible());
            QCOMPARE(montos(), (QStringList{"5"}));
        }
        conexiones::cerrar(QStringLiteral("otro"));
    }
};

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Venezuela));
    QApplication app(argc, argv);
    configurarAplicacion();
    registrarTodasLasVentanas();
    PruebaCobroRestaurante prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_cobro_restaurante.moc"
