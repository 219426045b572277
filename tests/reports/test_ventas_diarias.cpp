#include "core/caja/cierre_caja.h"
#include "core/caja/turnos.h"
#include "core/datos/conexiones.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/reportes/Form_Reportes.h"
#include "core/reportes/datos_reporte.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/extremo_fiscal.h"
#include "platform/fiscal/simulador.h"
#include "platform/impresion/ajustes_plataforma.h"
#include "platform/impresion/impresora.h"
#include "platform/informes/composicion_informe.h"
#include "platform/informes/visor_informe.h"
#include "reports/Form_Consulta_VentaDiaria.h"
#include "reports/corridas.h"
#include "reports/reporte_caja.h"
#include "reports/resumen_caja.h"
#include "reports/resumen_ventas.h"
#include "core/configuracion.h"
#include "core/dinero.h"
#include "documentos/completar.h"
#include "documentos/factura_por_cobrar.h"
#include "support/atencion_ventana.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <tuple>
#include "filas_prueba.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <functional>

// A figure a report shows, worked out as its window does, with the configuration as it stands.
using CifraReporte = std::function<double()>;
Q_DECLARE_METATYPE(CifraReporte)

// The daily sales window's cash summary in its three variants, its drill-down and levels, and the day
// and cash-count reports on the fiscal printer and the Windows printer.
using namespace filas_prueba;

namespace {

const QDate kHoy(2024, 5, 10);
const QString kPuerto = QStringLiteral("COM1:");

QString fila(Form_Consulta_VentaDiaria *w, int i) { return w->Label_total[i]->text() + u'=' + w->Label_Etiqueta[i]->text(); }

QStringList filas(Form_Consulta_VentaDiaria *w)
{
    QStringList r;
    for (int i = 0; i < w->Label_total.size(); ++i)
        if (!w->Label_total[i]->text().isEmpty())
            r << fila(w, i);
    return r;
}

Form_Consulta_VentaDiaria *ventana()
{
    return ventanas::mostrar<Form_Consulta_VentaDiaria>(QStringLiteral("Form_Consulta_VentaDiaria"));
}

QString moneda(double v) { return QLocale().toCurrencyString(v); }

QStringList archivosImpresos()
{
    return QDir(impresion::carpetaSalida()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
}

// A document of the seller's shift stored by the completion every sale window uses: an invoice or a
// credit note of the shop, or of a restaurant table (which took its stock dish by dish).
completar::DocumentoCompletado documento(const QString &codigo, double precio, bool notaCredito, int mesa, int modoImpresion,
                                         int facturaDevuelta = 0)
{
    completar::DatosCompletar d;
    d.idUsuario = QString::number(kCaja1);
    d.tipoDocumentoUsuario = 1;
    d.puedeCobrar = 1;
    d.modoImpresion = modoImpresion;
    d.turno = 1;
    d.fecha = kHoy;
    d.fechaNotaCredito = kHoy;
    d.notaCredito = notaCredito;
    d.letraCedula = QStringLiteral("V");
    d.numeroCedula = QStringLiteral("1");
    d.nombre = QStringLiteral("ANA");
    d.mesa = mesa;
    d.retirarProducto = mesa == 0;
    const Recordset p =
        Consultar("SELECT exento, id_tipoproducto, descripcion, nombre_producto FROM productos WHERE cod_producto = ?", {codigo});
    LineaVenta l;
    l.codigo = codigo;
    l.exento = p.texto("exento");
    l.tipo = int(p.entero("id_tipoproducto"));
    l.descripcion = p.texto("descripcion");
    l.producto = p.texto("nombre_producto");
    l.cantidad = 1;
    l.precio = precio;
    completar::Respuestas r;
    r.facturaADevolver = facturaDevuelta > 0 ? QString::number(facturaDevuelta) : QString();
    const double total = Centimos(precio * dinero::FactorIva(l.gravado(), LeerConfiguracion().porIva));
    return completar::GuardarDocumento(d, r, {l}, {PagoVenta{2, 0, total, {}, 0, {}, {}}}, nullptr);
}

const resumen_caja::Consulta kDia{resumen_caja::Variante::Dia, kCaja1, kHoy, kHoy, 1};
const escenario::Rango kRango{kHoy, kHoy};
double porIva() { return resumen_caja::leerConfiguracion().porIva; }

double filaResumen(resumen_caja::TipoFila tipo)
{
    for (const resumen_caja::Fila &f : resumen_caja::calcular(kDia, resumen_caja::leerConfiguracion()))
        if (f.tipo == tipo)
            return f.monto;
    return 0;
}

double suma(Recordset r, const QString &columna)
{
    double total = 0;
    for (; !r.eof(); r.MoveNext())
        total += r.numero(columna);
    return total;
}

double ventaDelDia(const QString &columna)
{
    BloqueoServidor bloqueo(QStringLiteral("rpt_vcg"));
    corridas::ventasComprasGastos(kRango, porIva());
    return suma(ConsultarAux(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM rpt_vcg")), columna);
}

caja::ResumenCierre cierre()
{
    return caja::leerResumen(QStringLiteral("J-1"), kCaja1, *caja::buscarTurno(kCaja1, kHoy, 1), kHoy, QStringLiteral("18:00:00"),
                             caja::factorIva());
}
}

class TestVentasDiarias : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        // two taxed products and an exempt one
        Ejecutar(
            "INSERT INTO productos (cod_producto, nombre_producto, descripcion, cantidad, foto, id_tipoproducto, exento) VALUES "
            "('P1', 'PIZZA', 'PIZZA', 50, '', 1, 'NO'), ('P2', 'REFRESCO', 'REFRESCO', 20, '', 1, 'NO'), "
            "('E1', 'AGUA', 'AGUA', 40, '', 1, 'SI')");
        Ejecutar("INSERT INTO bancos (id_banco, banco) VALUES (1, 'Banesco')");
        Ejecutar("INSERT INTO modospagos (id_modopago, modo, divisa) VALUES (9, 'Transferencia', 0)");
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    void init()
    {
        reiniciarSesion();
        reloj::fijar(QDateTime(kHoy, QTime(18, 0)));
        Sesion &s = sesion();
        s.IdUsuario = QString::number(kCaja1);
        s.NombreUsuario = QStringLiteral("caja1");
        s.NivelUsuario = QStringLiteral("Administrador");
        s.TurnoActual = 1;
        soporte::vaciar({"ventas", "ventas_productos", "pagos", "aperturas", "notasentrega", "productos_eliminados",
                         "libro_ventas", "facturas_fpc", "temp_venta", "pagos_abonos"});
        configurar(QStringLiteral("1"), 10, 16, 1, 3, 40);
    }
    void cleanup()
    {
        soporte::cerrarVentanas();
        reloj::liberar();
    }

    // The day at load: fund, waiter share, takings by mode (local first; the dollars with those kept for
    // their IGTF), the IGTF as it was charged (at the rate of its day, not today's), the
    // instalments on delivery notes, and the products sold with IVA on taxed products only; other
    // sellers, shifts and days stay out of the seller's rows. Each amount in its own currency: the
    // fund, the waiter share and local modes in local money, a foreign mode and the instalments (a
    // delivery note's money is foreign) in dollars.
    void resumenDelDia()
    {
        GuionDialogos guion;
        apertura(kCaja1, kHoy, 1, 100);
        venta(kCaja1, kHoy, 1, QStringLiteral("P1"), 2, 100, 2.5);
        venta(kCaja1, kHoy, 1, QStringLiteral("E1"), 1, 50, 1.25);
        pago(kCaja1, kHoy, 1, 2, 500);
        pagoConIgtf(kCaja1, kHoy, 1, 5, 20, 21.94, 0.6);
        Ejecutar("INSERT INTO notasentrega (fecha, cedula, id_usuario, numero, abono) VALUES (?, 'V-1', ?, 1, 3)",
                 {kHoy, QString::number(kCaja1)});
        // another shift, another seller, another day
        venta(kCaja1, kHoy, 2, QStringLiteral("P1"), 9, 100);
        pago(kCaja1, kHoy, 2, 2, 999);
        pago(kCaja2, kHoy, 1, 2, 777);
        pago(kCaja1, kHoy.addDays(-1), 1, 2, 555);

        auto *w = ventana();
        QCOMPARE(filas(w),
                 (QStringList{QStringLiteral("FONDO=") + moneda(100), QStringLiteral("% MESONERO=") + moneda(28.2),
                              QStringLiteral("Efectivo=") + moneda(500), QStringLiteral("Divisa=$20,60"),
                              QStringLiteral("Pago IGTF=") + moneda(21.94), QStringLiteral("Abonos=$3,00")}));
        const auto *m = w->DataGrid1->model();
        QCOMPARE(m->rowCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const bool agua = m->index(i, 0).data().toString() == QStringLiteral("AGUA");
            QCOMPARE(m->index(i, 2).data().toString(), agua ? QStringLiteral("50,00") : QStringLiteral("232,00"));
        }
        QVERIFY(w->DataGrid1->isColumnHidden(3));
        QVERIFY(guion.llamadas().isEmpty());
    }

    // Instalments the till collected count in the day's takings as the shift closing and the printed day
    // report count them, each in its mode's currency; a delivery note's record of what it was paid when
    // issued (no shift) is no takings of its own.
    void abonosCobradosEnElDia()
    {
        GuionDialogos guion;
        apertura(kCaja1, kHoy, 1, 100);
        pago(kCaja1, kHoy, 1, 2, 500);
        pago(kCaja1, kHoy, 1, 5, 20);
        for (const auto &[modo, monto, turno] : {std::tuple{2, 100.0, 1}, {5, 1.0, 1}, {2, 40.0, 0}})
            Ejecutar("INSERT INTO pagos_abonos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, tipo, turno) "
                     "VALUES (7, ?, 'V-1', ?, ?, ?, 3, ?)",
                     {monto, kCaja1, modo, kHoy, turno});
        auto *w = ventana();
        QCOMPARE(filas(w).mid(2, 2), (QStringList{QStringLiteral("Efectivo=") + moneda(600), QStringLiteral("Divisa=$21,00")}));
        QStringList cierre;
        for (const resumen_caja::Fila &f : resumen_caja::sumasPorModo(kCaja1, kHoy, kHoy, 1))
            cierre << f.nombre + u'=' + f.texto();
        QCOMPARE(filas(w).mid(2, 2), cierre);
        QVERIFY(guion.llamadas().isEmpty());
    }

    // Consolidated over days (every shift) and by shift; the IGTF of the shift summary is the seller's
    // own, that of the consolidated one every seller's.
    void resumenConsolidadoYTurno()
    {
        GuionDialogos guion;
        configurar(QStringLiteral("0"), 10, 16, 1, 3, 40);
        apertura(kCaja2, kHoy.addDays(-1), 1, 50);
        apertura(kCaja2, kHoy, 2, 70);
        pago(kCaja2, kHoy.addDays(-1), 1, 2, 100);
        pago(kCaja2, kHoy, 2, 2, 30);
        pagoConIgtf(kCaja2, kHoy, 2, 5, 10, 10.97, 0.3);
        pagoConIgtf(kCaja1, kHoy, 1, 5, 10, 11.5, 0.3);
        auto *w = ventana();
        w->DTPicker1->setDate(kHoy.addDays(-1));
        w->Combo_Usuarios->setEditText(QStringLiteral("caja2"));
        w->Boton_Procesar->click();
        QCOMPARE(filas(w),
                 (QStringList{QStringLiteral("FONDO=") + moneda(50), QStringLiteral("Efectivo=") + moneda(130),
                              QStringLiteral("Divisa=$10,30"), QStringLiteral("Pago IGTF=") + moneda(22.47)}));

        w->DTPicker3->setDate(kHoy.addDays(-1));
        w->Combo1->setEditText(QStringLiteral("caja2"));
        w->Combo_Turno->setEditText(QStringLiteral("2"));
        w->Command1->click();
        QCOMPARE(filas(w),
                 (QStringList{QStringLiteral("FONDOS=") + moneda(70), QStringLiteral("Efectivo=") + moneda(30),
                              QStringLiteral("Divisa=$10,30"), QStringLiteral("Pago IGTF=") + moneda(10.97)}));
        QVERIFY(guion.llamadas().isEmpty());
    }

    // More modes than the eleven rows of the design: the rows grow.
    void filasCrecen()
    {
        for (int m = 20; m < 32; ++m) {
            Ejecutar("INSERT INTO modospagos (id_modopago, modo, divisa) VALUES (?, ?, 0)",
                     {m, QStringLiteral("Modo %1").arg(m)});
            pago(kCaja1, kHoy, 1, m, m);
        }
        auto *w = ventana();
        QCOMPARE(filas(w).size(), 1 + 1 + 12 + 1);
        QCOMPARE(fila(w, 13), QStringLiteral("Modo 31=") + moneda(31));
        Ejecutar("DELETE FROM modospagos WHERE id_modopago >= 20");
    }

    void rechazos_data()
    {
        QTest::addColumn<QString>("turno");
        QTest::addColumn<QString>("vendedor");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("turno vacío") << ""
                                     << "caja2"
                                     << "Debe seleccionar un turno";
        QTest::newRow("turno cero") << "0"
                                    << "caja2"
                                    << "Debe seleccionar un turno";
        QTest::newRow("turno con letra") << "a1"
                                         << "caja2"
                                         << "Debe seleccionar un turno";
        QTest::newRow("vendedor desconocido") << "1"
                                              << "nadie' OR '1'='1"
                                              << "Debe seleccionar un usuario";
    }
    void rechazos()
    {
        QFETCH(QString, turno);
        QFETCH(QString, vendedor);
        QFETCH(QString, mensaje);
        GuionDialogos guion;
        auto *w = ventana();
        w->Combo_Turno->setEditText(turno);
        w->Combo1->setEditText(vendedor);
        w->Command1->click();
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(guion.ultima().titulo, QStringLiteral("Verifique e Intente Nuevamente"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY(w->Label_total[0]->text().isEmpty());
    }

    // "Vendedor" loses the shift query and two runs, in the window and in their handlers; other
    // levels keep them.
    void niveles()
    {
        GuionDialogos guion;
        sesion().NivelUsuario = QStringLiteral("Vendedor");
        auto *w = ventana();
        QVERIFY(w->Frame_Gerencia->isHidden());
        QVERIFY(w->Btn_PVSM->isHidden());
        QVERIFY(w->Bton_VCG->isHidden());
        w->Combo1->setEditText(QStringLiteral("caja2"));
        w->Command1->click();
        w->Bton_VCG->click();
        w->Btn_PVSM->click();
        w->Command8->click();
        QCOMPARE(guion.llamadas().size(), 4);
        for (const auto &l : guion.llamadas())
            QCOMPARE(l.texto, QStringLiteral("Su nivel de acceso no le permite usar esta opción"));
        soporte::cerrarVentanas();

        sesion().NivelUsuario = QStringLiteral("Vendedor II");
        w = ventana();
        QVERIFY(!w->Frame_Gerencia->isHidden());
        QVERIFY(!w->Bton_VCG->isHidden());
    }

    // A click on a row's name lists the payments of that mode behind the last summary: its seller,
    // days and shift only; "Transferencia" with reference and bank; a row that is no mode, nothing.
    void pagosDeUnaFila()
    {
        apertura(kCaja1, kHoy, 1, 100);
        pago(kCaja1, kHoy, 1, 2, 500, {}, 0, 11);
        pago(kCaja1, kHoy, 1, 2, 25, {}, 0, 12);
        pago(kCaja1, kHoy, 2, 2, 999, {}, 0, 13);
        pago(kCaja2, kHoy, 1, 2, 777, {}, 0, 14);
        pago(kCaja1, kHoy, 1, 9, 80, QStringLiteral("REF-9"), 1, 15);
        auto *w = ventana();
        const auto clic = [w](const QString &nombre) {
            for (QLabel *l : w->Label_total)
                if (l->text() == nombre) {
                    QTest::mouseClick(l, Qt::LeftButton);
                    return true;
                }
            return false;
        };
        QVERIFY(clic(QStringLiteral("Efectivo")));
        const auto *m = w->DataGrid1->model();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->columnCount(), 2);
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("11"));
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("12"));
        QVERIFY(clic(QStringLiteral("Transferencia")));
        QCOMPARE(m->columnCount(), 4);
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("REF-9"));
        QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("Banesco"));
        QVERIFY(clic(QStringLiteral("FONDO")));
        QCOMPARE(m->rowCount(), 0);
    }

    // A shop invoice of 54,80 and a table's invoice of 20,00 (printed as a ticket), each then given back
    // by a credit note: every document goes into the sales book, the notes as kind 2 with their own
    // numbers and negative amounts, and no note spends an invoice number. The seller's day summary, day
    // report and closing count both notes, so the takings less what was given back are what the
    // drawer holds.
    void notasDeCredito()
    {
        configurar(QStringLiteral("0"), 0, 16, 0, 0, 40);
        Ejecutar("UPDATE nu_factura SET numero = 0");
        apertura(kCaja1, kHoy, 1, 100);
        const auto factura = documento(QStringLiteral("P1"), 47.24, false, 0, 1);
        const auto mesa = documento(QStringLiteral("E1"), 20, false, 5, 3);
        QCOMPARE(factura.numero, 1);
        QCOMPARE(mesa.numero, 2);
        const auto nota = documento(QStringLiteral("P1"), 47.24, true, 0, 1, factura.numero);
        const auto notaMesa = documento(QStringLiteral("E1"), 20, true, 5, 3, mesa.numero);
        QCOMPARE(nota.tipo, completar::DocumentoCompletado::NotaCredito);
        QCOMPARE(nota.numero, 1);
        QCOMPARE(notaMesa.numero, 2);
        QCOMPARE(Consultar("SELECT MAX(numero) AS n FROM nu_factura").entero("n"), 2);
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad"), 50.0);

        Recordset libro = Consultar("SELECT id_tipo_transaccion, nu_factura, nu_nota_credito, monto, base_imponible, alicuota, "
                                    "impuesto_iva FROM libro_ventas ORDER BY id");
        QStringList filasLibro;
        for (; !libro.eof(); libro.MoveNext())
            filasLibro << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                              .arg(libro.entero("id_tipo_transaccion"))
                              .arg(libro.texto("nu_factura"), libro.texto("nu_nota_credito"))
                              .arg(libro.numero("monto"))
                              .arg(libro.numero("base_imponible"))
                              .arg(libro.numero("alicuota"))
                              .arg(libro.numero("impuesto_iva"));
        QCOMPARE(filasLibro,
                 (QStringList{"1 1  54.8 47.24 16 7.56", "1 2  20 0 16 0", "2 1 1 -54.8 -47.24 16 -7.56", "2 2 2 -20 0 16 0"}));

        const resumen_caja::Consulta dia{resumen_caja::Variante::Dia, kCaja1, kHoy, kHoy, 1};
        QStringList resumen;
        for (const resumen_caja::Fila &f : resumen_caja::calcular(dia, resumen_caja::leerConfiguracion()))
            resumen << f.nombre + u'=' + f.texto();
        QCOMPARE(resumen,
                 (QStringList{QStringLiteral("FONDO=") + moneda(100), QStringLiteral("Efectivo=") + moneda(74.8),
                              QStringLiteral("NOTAS DE CREDITO (2)=") + moneda(-74.8)}));

        const auto reporte = reporte_caja::leer(reporte_caja::Tipo::Dia, kCaja1, kHoy, kHoy, 1);
        QCOMPARE(reporte_caja::lineasDeModos(reporte).last(), (QPair<QString, QString>{"NOTAS DE CREDITO (2)", moneda(-74.8)}));
        QVERIFY(reporte_caja::pieTicket(reporte).contains(QStringLiteral("VENTA TOTAL: ") + moneda(0)));
        QVERIFY(reporte_caja::comandosFiscales(reporte).contains(QStringLiteral("800NOTAS DE CREDITO (2) ") + moneda(-74.8)));
        // on the ticket, the notes' amount on their own line at the rule's end, in both fonts sizes
        for (const int tamano : {9, 7}) {
            sesion().ModoFiscalUsuario = 3;
            sesion().PuertoTicket = QStringLiteral("WINDOWS2:");
            sesion().TamanoLetra = tamano;
            const QStringList antes = archivosImpresos();
            QVERIFY(reporte_caja::imprimir(reporte));
            QStringList nuevos = archivosImpresos();
            for (const QString &a : antes)
                nuevos.removeAll(a);
            QCOMPARE(nuevos.size(), 1);
            QFile copia(QDir(impresion::carpetaSalida()).filePath(nuevos.first()));
            QVERIFY(copia.open(QIODevice::ReadOnly));
            const QStringList lineas = QString::fromUtf8(copia.readAll()).split(u'\n');
            QVERIFY(lineas.contains(QStringLiteral(" NOTAS DE CREDITO (2)").leftJustified(56 - moneda(-74.8).size(), u' ')
                                    + moneda(-74.8)));
            for (const QString &l : lineas)
                QVERIFY2(l.size() <= 56, qPrintable(l));
        }

        const caja::ResumenCierre cierre = caja::leerResumen(QStringLiteral("J-1"), kCaja1, *caja::buscarTurno(kCaja1, kHoy, 1),
                                                             kHoy, QStringLiteral("18:00:00"), 1.16);
        QCOMPARE(cierre.notasCredito.cantidad, 2);
        QCOMPARE(cierre.notasCredito.total, -74.8);
        // the sales of the shift less what the notes gave back
        QCOMPARE(Centimos(cierre.ingreso), 0.0);
    }

    // What was sold keeps the IVA it was sold with: the day's documents at 16 % (a taxed invoice, an
    // exempt one, a credit note, an invoice on credit, which has no sales-book row, lines stored before
    // lines carried their rate: an invoice's and a credit note's, each found by its own sales-book row,
    // and an invoice on credit's line stored before lines carried their share of the document) show the same figures in every report once the rate is 12 %, while an invoice
    // sold at 12 % counts at 12 %.
    void cifrasConLaTasaDeCadaVenta_data()
    {
        using TF = resumen_caja::TipoFila;
        QTest::addColumn<CifraReporte>("cifra");
        QTest::addColumn<double>("antes"); // the day at 16 %, before and after the change
        QTest::addColumn<double>("despues"); // with an invoice of 47,24 + 12 % sold after it
        QTest::newRow("resumen: % mesonero") << CifraReporte([] { return filaResumen(TF::Mesonero); }) << 12.94 << 18.23;
        QTest::newRow("resumen: notas de crédito")
            << CifraReporte([] { return filaResumen(TF::NotasCredito); }) << -23.2 << -23.2;
        QTest::newRow("resumen: productos vendidos")
            << CifraReporte([] { return suma(resumen_caja::productosVendidos(kDia, porIva()), QStringLiteral("MONTO")); })
            << 129.4 << 182.31;
        QTest::newRow("resumen: productos vendidos $")
            << CifraReporte([] { return suma(resumen_caja::productosVendidos(kDia, porIva()), QStringLiteral("DIVISA")); })
            << 3.24 << 4.56;
        QTest::newRow("reporte del día: notas de crédito")
            << CifraReporte([] { return reporte_caja::leer(reporte_caja::Tipo::Dia, kCaja1, kHoy, kHoy, 1).notasCredito.total; })
            << -23.2 << -23.2;
        QTest::newRow("corrida: ventas del día")
            << CifraReporte([] { return ventaDelDia(QStringLiteral("venta")); }) << 129.4 << 182.31;
        QTest::newRow("corrida: ventas del día $")
            << CifraReporte([] { return ventaDelDia(QStringLiteral("divisa")); }) << 3.24 << 4.56;
        QTest::newRow("corrida: desglose") << CifraReporte([] {
            BloqueoServidor bloqueo(QStringLiteral("rpt_venta_productos"));
            return corridas::desglose(kRango, QStringLiteral("PIZZA"), porIva()).total;
        }) << 129.4 << 182.31;
        QTest::newRow("resumen de ventas: por productos") << CifraReporte([] {
            BloqueoServidor bloqueo(QStringLiteral("rpt_grafico"));
            return resumen_ventas::productos(kRango, {}, porIva()).totales.local;
        }) << 129.4 << 182.31;
        QTest::newRow("resumen de ventas: por productos $") << CifraReporte([] {
            BloqueoServidor bloqueo(QStringLiteral("rpt_grafico"));
            return resumen_ventas::productos(kRango, {}, porIva()).totales.divisa;
        }) << 3.24 << 4.56;
        QTest::newRow("resumen de ventas: por clientes") << CifraReporte([] {
            BloqueoServidor bloqueo(QStringLiteral("rpt_productosclientes"));
            return resumen_ventas::clientes(kRango, 0, porIva()).totales.local;
        }) << 129.4 << 182.31;
        // the rows as staged for the printed report, summed
        QTest::newRow("resumen de ventas: filas por productos") << CifraReporte([] {
            BloqueoServidor bloqueo(QStringLiteral("rpt_grafico"));
            resumen_ventas::productos(kRango, {}, porIva());
            return Consultar(QStringLiteral("SELECT SUM(precio) AS s FROM rpt_grafico")).numero(QStringLiteral("s"));
        }) << 129.4 << 182.31;
        QTest::newRow("resumen de ventas: filas por clientes") << CifraReporte([] {
            BloqueoServidor bloqueo(QStringLiteral("rpt_productosclientes"));
            resumen_ventas::clientes(kRango, 0, porIva());
            return Consultar(QStringLiteral("SELECT SUM(montobs) AS s FROM rpt_productosclientes")).numero(QStringLiteral("s"));
        }) << 129.4 << 182.31;
        QTest::newRow("cierre: ingreso") << CifraReporte([] { return cierre().ingreso; }) << 129.4 << 182.31;
        QTest::newRow("cierre: divisa") << CifraReporte([] { return cierre().divisa; }) << 3.24 << 4.56;
        QTest::newRow("cierre: notas de crédito") << CifraReporte([] { return cierre().notasCredito.total; }) << -23.2 << -23.2;
    }
    void cifrasConLaTasaDeCadaVenta()
    {
        QFETCH(CifraReporte, cifra);
        QFETCH(double, antes);
        QFETCH(double, despues);
        configurar(QStringLiteral("1"), 10, 16, 0, 0, 40);
        apertura(kCaja1, kHoy, 1, 100);
        const auto factura = documento(QStringLiteral("P1"), 47.24, false, 0, 1);
        documento(QStringLiteral("E1"), 5, false, 0, 1);
        // the REFRESCO the credit note gives back was sold yesterday, in another shift
        Ejecutar("INSERT INTO facturas (nu_factura, fecha, cedula, total, id_usuario) VALUES (50, ?, 'V-1', 11.6, ?)",
                 {kHoy.addDays(-1), QString::number(kCaja1)});
        Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, total, tipo, "
                 "id_tpv, desci, turno) VALUES ('V-1', 'P2', 1, ?, 50, 10, ?, 11.6, 1, 1, 1, 0)",
                 {kCaja1, kHoy.addDays(-1)});
        documento(QStringLiteral("P2"), 10, true, 0, 1, 50);
        QCOMPARE(Consultar("SELECT COUNT(*) AS n FROM ventas WHERE por_iva = 16").entero("n"), 3);
        Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, tipo, "
                 "id_tpv, turno) VALUES ('V-1', 'P2', 2, ?, 900, 20, ?, 0.5, 1, 1, 1)",
                 {kCaja1, kHoy});
        Ejecutar("INSERT INTO libro_ventas (nu_operacion, fecha, cedulapk, nu_factura, nu_control, id_tipo_transaccion, monto, "
                 "base_imponible, alicuota, impuesto_iva) VALUES (9, ?, 'V-1', '900', '900', 1, 46.4, 40, 16, 6.4)",
                 {kHoy});
        // an older credit note, numbered 77 in its own series, whose book row keeps its rate; the day's
        // invoice 77 of another series, at another rate, is not its row
        Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, tipo, "
                 "id_tpv, turno) VALUES ('V-1', 'P2', -1, ?, 77, 10, ?, 0.25, 1, 4, 1)",
                 {kCaja1, kHoy});
        Ejecutar("INSERT INTO libro_ventas (nu_operacion, fecha, cedulapk, nu_factura, nu_control, nu_nota_credito, "
                 "id_tipo_transaccion, monto, base_imponible, alicuota, impuesto_iva) VALUES "
                 "(10, ?, 'V-1', '900', '77', '77', 2, -11.6, -10, 16, -1.6), "
                 "(11, ?, 'V-2', '77', '77', '', 1, 10.8, 10, 8, 0.8)",
                 {kHoy, kHoy});
        // an invoice on credit stored before lines carried their share of their document: its line keeps
        // the rate it was sold at, and nothing else says it
        Ejecutar("INSERT INTO ventas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, fecha, montodivisa, tipo, "
                 "id_tpv, turno, por_iva) VALUES ('V-1', 'P1', 1, ?, 31, 20, ?, 0.5, 1, 2, 1, 16)",
                 {kCaja1, kHoy});
        // an invoice on credit, which has no book row: its lines keep the rate they were sold at
        Ejecutar("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, sesion) "
                 "VALUES ('', 'P1', 1, ?, 1, 20, 20, 7)",
                 {kCaja1});
        factura_por_cobrar::Datos credito;
        credito.idUsuario = QString::number(kCaja1);
        credito.lineas = {credito.idUsuario, 7};
        credito.tipoDocumentoUsuario = 1;
        credito.turno = 1;
        credito.fecha = kHoy;
        credito.letra = QStringLiteral("V");
        credito.numeroCedula = QStringLiteral("1");
        QCOMPARE(int(factura_por_cobrar::Guardar(credito).resultado), int(factura_por_cobrar::Resultado::Guardada));
        QCOMPARE(Centimos(cifra()), antes);

        configurar(QStringLiteral("1"), 10, 12, 0, 0, 40);
        QCOMPARE(Centimos(cifra()), antes);
        documento(QStringLiteral("P1"), 47.24, false, 0, 1);
        QCOMPARE(Centimos(cifra()), despues);
    }

    // Mode 1: the non-fiscal document, command by command, with the logged-in user's name whoever
    // the report is about; by seller and day every shift of the range counts.
    void cuadraturaFiscal()
    {
        GuionDialogos guion;
        sesion().ModoFiscalUsuario = 1;
        sesion().PuertoTicket = QStringLiteral("WINDOWS2:");
        sesion().PuertoFiscal = kPuerto;
        fiscal::simulador::reiniciar(kPuerto);
        apertura(kCaja2, kHoy, 1, 100);
        apertura(kCaja2, kHoy, 2, 100);
        pago(kCaja2, kHoy, 1, 2, 500);
        pago(kCaja2, kHoy, 2, 2, 250);
        // the dollars in the drawer: the payment and what it kept for its IGTF
        pagoConIgtf(kCaja2, kHoy, 1, 5, 20, 21.94, 0.6);
        pago(kCaja2, kHoy, 1, 1, -5);
        const auto r = reporte_caja::leer(reporte_caja::Tipo::PorDia, kCaja2, kHoy, kHoy, std::nullopt);
        QCOMPARE(reporte_caja::comandosFiscales(r),
                 (QStringList{"800Documento No Fical", "800RESUMEN DE VENTAS", "800Usuario: caja1",
                              "800-------------------------------------", "800MODO DE PAGO     MONTO",
                              "800Efectivo " + moneda(750), "800Divisa $20,60", "800Pago IGTF " + moneda(21.94),
                              "800IGTF en las divisas $0,60", "810Fin de Documento"}));
        auto *w = ventana();
        w->Combo_Usuarios->setEditText(QStringLiteral("caja2"));
        w->Command9->click();
        QVERIFY(guion.llamadas().isEmpty());
        const QString papel = fiscal::simulador::papel(kPuerto);
        QVERIFY2(papel.contains(QStringLiteral("RESUMEN DE VENTAS")), qPrintable(papel));
        QVERIFY(papel.contains(QStringLiteral("Usuario: caja1")));

        // a printer that is off is told, and nothing is left half-printed
        fiscal::simulador::apagar(kPuerto);
        w->Command9->click();
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        fiscal::simulador::encender(kPuerto);
    }

    // The report over a serial line. A line whose answer was lost goes again and the report ends: the
    // user is told the line may be on the paper twice, and the printer is free for the next invoice. A
    // printer that answers nothing keeps the job waiting, not the window, and is told.
    void cuadraturaFiscalPorLaLinea()
    {
        GuionDialogos guion;
        sesion().ModoFiscalUsuario = 1;
        apertura(kCaja2, kHoy, 1, 100);
        pago(kCaja2, kHoy, 1, 2, 500);
        auto *w = ventana();
        w->Combo_Usuarios->setEditText(QStringLiteral("caja2"));
        {
            const QString lejana = QStringLiteral("COM3:");
            fiscal::simulador::reiniciar(lejana);
            fiscal::LineaSimulada linea(fiscal::simulador::carpeta(lejana));
            qputenv("TARVQUEN_FISCAL_COM2_DISPOSITIVO", linea.dispositivo().toLocal8Bit());
            qputenv("TARVQUEN_FISCAL_COM2_PARIDAD", "ninguna");
            qputenv("TARVQUEN_FISCAL_ESPERA_MS", "400");
            sesion().PuertoFiscal = QStringLiteral("COM2:");
            // the answer to "800Usuario: caja1" is lost
            linea.con([](fiscal::ExtremoFiscal &e) { e.fallarAcuses(fiscal::ExtremoFiscal::Acuse::Perdido, 1, 2); });
            w->Command9->click();
            CloseFpctrl();
            qunsetenv("TARVQUEN_FISCAL_COM2_DISPOSITIVO");
            qunsetenv("TARVQUEN_FISCAL_COM2_PARIDAD");
            QCOMPARE(guion.llamadas().size(), 1);
            QVERIFY2(guion.ultima().texto.contains(QStringLiteral("\"Usuario: caja1\" y se le envió de nuevo")),
                     qPrintable(guion.ultima().texto));
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Informacion);
            const fiscal::EstadoFiscal e = fiscal::simulador::estado(lejana);
            QVERIFY(!e.documento);
            QCOMPARE(e.diarios.noFiscales, 1);
            QVERIFY(fiscal::simulador::papel(lejana).contains(QStringLiteral("Fin de Documento")));
        }
        guion.limpiar();
        ImpresoraCallada callada;
        sesion().PuertoFiscal = ImpresoraCallada::puerto();
        const AtencionVentana a = MedirAtencion([&] { w->Command9->click(); });
        QVERIFY2(!a.bloqueada(), qPrintable(a.texto()));
        QCOMPARE(guion.llamadas().size(), 1);
        QVERIFY2(guion.ultima().texto.startsWith(QStringLiteral("La impresora fiscal no respondió")),
                 qPrintable(guion.ultima().texto));
        QVERIFY(!guion.pasos().isEmpty());
    }

    // Mode 3 with "WINDOWS2:": the ticket's lines, each mode at columns 2 and 16 of one line, in the
    // text copy as on the paper; a foreign mode in its own currency and out of the local total, with a
    // total of its own; mode 0, or another ticket port, prints nothing. The day report always ends at
    // the cash-shift window.
    void ticketYSalida()
    {
        GuionDialogos guion;
        sesion().ModoFiscalUsuario = 3;
        sesion().PuertoTicket = QStringLiteral("WINDOWS2:");
        sesion().TamanoLetra = 9;
        apertura(kCaja1, kHoy, 1, 100);
        pago(kCaja1, kHoy, 1, 2, 500);
        pago(kCaja1, kHoy, 1, 5, 20);
        const QStringList antes = archivosImpresos();
        auto *w = ventana();
        w->Boton_rp->click();
        soporte::procesarCierres();
        QCoreApplication::processEvents();
        QVERIFY(!ventanas::abierta(QStringLiteral("Form_Consulta_VentaDiaria")));
        QVERIFY(ventanas::abierta(QStringLiteral("Form_AperturaCaja")));
        QStringList nuevos = archivosImpresos();
        for (const QString &a : antes)
            nuevos.removeAll(a);
        QCOMPARE(nuevos.size(), 1);
        QFile copia(QDir(impresion::carpetaSalida()).filePath(nuevos.first()));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        const QStringList lineas = QString::fromUtf8(copia.readAll()).split(u'\n', Qt::SkipEmptyParts);
        const QString raya(56, u'-');
        // the layout's lines, a second mode line (each mode line closes itself, in place of the " "
        // after the modes), the IGTF charged (none) and the foreign total
        QCOMPARE(lineas.size(), 22);
        QCOMPARE(lineas[0], QStringLiteral("      REPORTE DE DIA"));
        QCOMPARE(lineas[2], QStringLiteral("Fecha Impresion: 10/05/2024"));
        QCOMPARE(lineas[3], QStringLiteral("Caja: caja1   Turno: 1"));
        QCOMPARE(lineas[5], QStringLiteral("Apertura: 10/05/2024  08:00:00"));
        QCOMPARE(lineas[7], QStringLiteral("Inicio de Caja: ") + moneda(100));
        QCOMPARE(lineas[12], QStringLiteral("FORMAS DE PAGO         MONTO   "));
        QCOMPARE(lineas[13], raya);
        // each amount at the rule's end
        QCOMPARE(lineas[14], QStringLiteral(" Efectivo").leftJustified(56 - moneda(500).size(), u' ') + moneda(500));
        QCOMPARE(lineas[15], QStringLiteral(" Divisa").leftJustified(50, u' ') + QStringLiteral("$20,00"));
        QCOMPARE(lineas[16], QStringLiteral(" Pago IGTF").leftJustified(56 - moneda(0).size(), u' ') + moneda(0));
        QCOMPARE(lineas[17], raya);
        QCOMPARE(lineas[18], QStringLiteral("VENTA TOTAL: ") + moneda(500));
        QCOMPARE(lineas[19], QStringLiteral("VENTA TOTAL DIVISAS: $20,00"));
        QCOMPARE(lineas[21], QStringLiteral(" "));
        soporte::cerrarVentanas();

        for (const auto &[modo, puerto] : {std::pair{0, QStringLiteral("WINDOWS2:")}, std::pair{3, QStringLiteral("WINDOWS:")}}) {
            sesion().ModoFiscalUsuario = modo;
            sesion().PuertoTicket = puerto;
            const QStringList previos = archivosImpresos();
            w = ventana();
            w->Boton_rp->click();
            soporte::procesarCierres();
            QCoreApplication::processEvents();
            QCOMPARE(archivosImpresos(), previos);
            QVERIFY(ventanas::abierta(QStringLiteral("Form_AperturaCaja")));
            soporte::cerrarVentanas();
        }
        QVERIFY(guion.llamadas().isEmpty());
    }
};

TQ_TEST_MAIN(TestVentasDiarias)
#include "test_ventas_diarias.moc"
