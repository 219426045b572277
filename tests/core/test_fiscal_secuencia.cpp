#include "core/fiscal/modulo_fiscal.h"
#include "core/fiscal/reportes_fiscales.h"
#include "core/fiscal/secuencia_fiscal.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/extremo_fiscal.h"
#include "platform/fiscal/palabras_fiscales.h"
#include "platform/fiscal/simulador.h"
#include "support/atencion_ventana.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <functional>

Q_DECLARE_METATYPE(DocumentoFiscal)

namespace {

const QString kPuerto = QStringLiteral("COM1:");

ClienteFiscal cliente()
{
    return {QStringLiteral("José Pérez"), QStringLiteral("V-12345678"), QStringLiteral("Av. Bolívar\r\nPiso 3"),
            QStringLiteral("0212-5551234")};
}

// 2 x 15.50 taxed and 1 x 10.00 exempt: 31.00 + 4.96 IVA + 10.00 = 45.96 on the printer.
DocumentoFiscal factura(QList<PagoFiscal> pagos, bool igtf)
{
    DocumentoFiscal d;
    d.cliente = cliente();
    d.modoPago = QStringLiteral("Efectivo");
    d.lineas = {{QStringLiteral("NO"), 15.5, 2, QStringLiteral("HARINA")}, {QStringLiteral("SI"), 10, 1, QStringLiteral("PAN")}};
    d.pagos = std::move(pagos);
    d.igtf = igtf;
    return d;
}

DocumentoFiscal notaCredito(QList<PagoFiscal> pagos, bool igtf)
{
    DocumentoFiscal d = factura(std::move(pagos), igtf);
    d.notaCredito = true;
    d.facturaDevuelta = QStringLiteral("123");
    d.serialImpresora = QStringLiteral("Z1B7654321");
    d.fechaNotaCredito = QDate(2024, 3, 5);
    return d;
}

const QStringList kEncabezado{QStringLiteral("i01Nombre: José Pérez"), QStringLiteral("i02Cedula: V-12345678"),
                              QStringLiteral("i03Direccion: Av. Bolívar Piso 3"), QStringLiteral("i04Telefono: 0212-5551234"),
                              QStringLiteral("i05Modo de Pago: Efectivo")};
const QStringList kLineas{QStringLiteral("!000000155000002000HARINA"), QStringLiteral(" 000000100000001000PAN")};

// The trace lines written while f runs (the category is switched on for the test).
QStringList &trazasCapturadas()
{
    static QStringList t;
    return t;
}
std::function<void(const QString &)> &alTrazar()
{
    static std::function<void(const QString &)> f;
    return f;
}
QtMessageHandler &manejadorAnterior()
{
    static QtMessageHandler h = nullptr;
    return h;
}
void capturar(QtMsgType tipo, const QMessageLogContext &contexto, const QString &mensaje)
{
    if (contexto.category && QByteArray(contexto.category) == "tarvquen.fiscal") {
        trazasCapturadas().append(mensaje);
        if (alTrazar())
            alTrazar()(mensaje);
        return;
    }
    manejadorAnterior()(tipo, contexto, mensaje);
}
QStringList textosDeTraza()
{
    QStringList r;
    for (const QString &l : trazasCapturadas())
        r.append(l.mid(13)); // "HH:mm:ss" and five blanks
    return r;
}

}

class TestFiscalSecuencia : public QObject
{
    Q_OBJECT

    QTemporaryDir carpeta;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(carpeta.isValid());
        qputenv("TARVQUEN_CARPETA_FISCAL", QFile::encodeName(carpeta.path()));
        qputenv("TARVQUEN_AJUSTES", QFile::encodeName(carpeta.filePath(QStringLiteral("tarvquen.ini"))));
        qputenv("TARVQUEN_FISCAL_REINTENTOS", "2");
        QLoggingCategory::setFilterRules(QStringLiteral("tarvquen.fiscal.debug=true"));
        manejadorAnterior() = qInstallMessageHandler(capturar);
    }

    void cleanupTestCase() { qInstallMessageHandler(manejadorAnterior()); }

    void init()
    {
        CloseFpctrl();
        fiscal::simulador::reiniciar(kPuerto);
        fiscal::simulador::fijarReloj(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        reloj::fijar(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 7)));
        reiniciarSesion();
        sesion().PuertoFiscal = kPuerto;
        sesion().ModoFiscalUsuario = 1;
        trazasCapturadas().clear();
        alTrazar() = nullptr;
    }

    void cleanup()
    {
        alTrazar() = nullptr;
        CloseFpctrl();
    }

    void campos_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("esperado"); // empty: the value does not fit
        QTest::newRow("precio 0,5") << "precio" << 0.5 << "0000000050";
        QTest::newRow("precio 15,5") << "precio" << 15.5 << "0000001550";
        QTest::newRow("precio 40.000.000") << "precio" << 40000000.0 << "4000000000";
        QTest::newRow("precio 9,999 redondea a 10") << "precio" << 9.999 << "0000001000";
        QTest::newRow("precio 0,005 redondea hacia arriba") << "precio" << 0.005 << "0000000001";
        QTest::newRow("precio 2,675 como se escribe") << "precio" << 2.675 << "0000000268";
        QTest::newRow("precio 12.345.678,90") << "precio" << 12345678.9 << "1234567890";
        QTest::newRow("precio mayor que el campo") << "precio" << 100000000.0 << "";
        QTest::newRow("precio que llega al campo al redondear") << "precio" << 99999999.996 << "";
        QTest::newRow("precio negativo") << "precio" << -1.0 << "";
        QTest::newRow("cantidad 1") << "cantidad" << 1.0 << "00001000";
        QTest::newRow("cantidad 2") << "cantidad" << 2.0 << "00002000";
        QTest::newRow("cantidad 0,5") << "cantidad" << 0.5 << "00000500";
        QTest::newRow("cantidad 12,5") << "cantidad" << 12.5 << "00012500";
        QTest::newRow("cantidad 1.000") << "cantidad" << 1000.0 << "01000000";
        QTest::newRow("cantidad pesada con sus milesimas") << "cantidad" << 1.235 << "00001235";
        QTest::newRow("cantidad de media milesima") << "cantidad" << 0.0005 << "00000001";
        QTest::newRow("cantidad mayor que el campo") << "cantidad" << 100000.0 << "";
        QTest::newRow("monto 150") << "monto" << 150.0 << "000000015000";
        QTest::newRow("monto 40.000.000") << "monto" << 40000000.0 << "004000000000";
        QTest::newRow("monto 100") << "monto" << 100.0 << "000000010000";
        QTest::newRow("monto mayor que el campo") << "monto" << 1e10 << "";
    }

    void campos()
    {
        QFETCH(QString, campo);
        QFETCH(double, valor);
        QFETCH(QString, esperado);
        const auto r = campo == u"precio" ? CampoPrecio(valor) : campo == u"cantidad" ? CampoCantidad(valor) : CampoMonto(valor);
        QCOMPARE(r.value_or(QString()), esperado);
    }

    void codigosPago_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("conIgtf");
        QTest::addColumn<QString>("sinIgtf");
        for (int m : {1, 2, 6, 10, 0, 12, 99})
            QTest::addRow("modo %d", m) << m << "01"
                                        << "01";
        QTest::newRow("modo 8") << 8 << "05"
                                << "05";
        QTest::newRow("modo 4") << 4 << "09"
                                << "09";
        QTest::newRow("modo 3") << 3 << "10"
                                << "10";
        for (int m : {5, 7, 9, 11})
            QTest::addRow("modo %d", m) << m << "20"
                                        << "01";
    }

    void codigosPago()
    {
        QFETCH(int, modo);
        QFETCH(QString, conIgtf);
        QFETCH(QString, sinIgtf);
        QCOMPARE(CodigoPagoFiscal(modo, true), conIgtf);
        QCOMPARE(CodigoPagoFiscal(modo, false), sinIgtf);
    }

    void secuencia_data()
    {
        QTest::addColumn<DocumentoFiscal>("documento");
        QTest::addColumn<QStringList>("comandos");
        const QStringList f = kEncabezado + kLineas;
        QTest::newRow("igtf apagado, efectivo") << factura({{1, 45.96}}, false) << f + QStringList{"101"};
        QTest::newRow("igtf apagado, divisa") << factura({{5, 45.96}}, false) << f + QStringList{"101"};
        QTest::newRow("igtf apagado, tres pagos: el primer modo")
            << factura({{8, 10}, {5, 20}, {1, 15.96}}, false) << f + QStringList{"101"};
        QTest::newRow("igtf apagado, tarjeta y punto") << factura({{8, 20}, {4, 25.96}}, false) << f + QStringList{"109"};
        QTest::newRow("igtf, un pago en divisa") << factura({{5, 100}}, true) << f + QStringList{"220000000010000", "101", "199"};
        QTest::newRow("igtf, un pago en modo 11")
            << factura({{11, 45.96}}, true) << f + QStringList{"220000000004596", "101", "199"};
        QTest::newRow("igtf, efectivo") << factura({{1, 45.96}}, true) << f + QStringList{"101", "199"};
        QTest::newRow("igtf, modo 8") << factura({{8, 45.96}}, true) << f + QStringList{"105", "199"};
        QTest::newRow("igtf, modo 3") << factura({{3, 45.96}}, true) << f + QStringList{"110", "199"};
        QTest::newRow("igtf, efectivo y divisa")
            << factura({{1, 15.46}, {5, 30.5}}, true) << f + QStringList{"220000000003050", "101", "199"};
        QTest::newRow("igtf, dos pagos en divisa")
            << factura({{7, 20}, {9, 10}, {1, 15.96}}, true) << f + QStringList{"220000000003000", "101", "199"};
        QTest::newRow("igtf, varios pagos sin divisa") << factura({{4, 20}, {3, 25.96}}, true) << f + QStringList{"110", "199"};
        QTest::newRow("sin pagos") << factura({}, false) << f + QStringList{"101"};
        QTest::newRow("igtf, sin pagos") << factura({}, true) << f + QStringList{"101", "199"};
        const QStringList nc{"iR*V-12345678",          "iS*José Pérez", "iF*123",
                             "iI*Z1B7654321",          "iD*05/03/2024", "d1000000155000002000HARINA",
                             "d0000000100000001000PAN"};
        QTest::newRow("nota de credito") << notaCredito({{1, 45.96}}, false) << nc + QStringList{"101"};
        QTest::newRow("nota de credito, igtf, divisa")
            << notaCredito({{5, 45.96}}, true) << nc + QStringList{"220000000004596", "101", "199"};
        DocumentoFiscal controles = factura({{1, 45.96}}, false);
        controles.cliente.nombre = QStringLiteral("José\tPérez\x01");
        controles.modoPago = QStringLiteral("Efectivo\r\n");
        controles.lineas[1].descripcion = QStringLiteral("PAN\r\nCANILLA");
        controles.lineas[1].exento = QStringLiteral("NO");
        QTest::newRow("controles fuera") << controles << QStringList{"i01Nombre: José Pérez",
                                                                     kEncabezado[1],
                                                                     kEncabezado[2],
                                                                     kEncabezado[3],
                                                                     "i05Modo de Pago: Efectivo ",
                                                                     kLineas[0],
                                                                     "!000000100000001000PAN CANILLA",
                                                                     "101"};
    }

    // The printer taxes a line exactly when the grid, the stored invoice and the closing do.
    void gravadaEnImpresora_data()
    {
        QTest::addColumn<QString>("exento");
        QTest::addColumn<QString>("factura");
        QTest::addColumn<QString>("nota");
        QTest::newRow("NO") << "NO"
                            << "!"
                            << "d1";
        QTest::newRow("SI") << "SI"
                            << " "
                            << "d0";
        QTest::newRow("vacío") << ""
                               << " "
                               << "d0";
        QTest::newRow("no") << "no"
                            << " "
                            << "d0";
    }
    void gravadaEnImpresora()
    {
        QFETCH(QString, exento);
        QFETCH(QString, factura);
        QFETCH(QString, nota);
        DocumentoFiscal f = ::factura({{1, 10}}, false);
        f.lineas = {{exento, 10, 1, QStringLiteral("PAN")}};
        DocumentoFiscal n = notaCredito({{1, 10}}, false);
        n.lineas = f.lineas;
        QCOMPARE(ComandosDe(*ArmarSecuenciaFiscal(f)).at(5), factura + QStringLiteral("000000100000001000PAN"));
        QCOMPARE(ComandosDe(*ArmarSecuenciaFiscal(n)).at(5), nota + QStringLiteral("000000100000001000PAN"));
    }

    void secuencia()
    {
        QFETCH(DocumentoFiscal, documento);
        QFETCH(QStringList, comandos);
        const auto pasos = ArmarSecuenciaFiscal(documento);
        QVERIFY(pasos);
        QCOMPARE(ComandosDe(*pasos), comandos);
    }

    void fueraDeCampo_data()
    {
        QTest::addColumn<DocumentoFiscal>("documento");
        QTest::addColumn<QString>("motivo");
        DocumentoFiscal precio = factura({{1, 1}}, false);
        precio.lineas[0].precio = 100000000;
        QTest::newRow("precio") << precio << "El precio 100.000.000,00 no cabe en la impresora fiscal.";
        DocumentoFiscal cantidad = factura({{1, 1}}, false);
        cantidad.lineas[1].cantidad = 250000;
        QTest::newRow("cantidad") << cantidad << "La cantidad 250.000,00 no cabe en la impresora fiscal.";
        QTest::newRow("pago") << factura({{5, 2e10}}, true) << "El pago 20.000.000.000,00 no cabe en la impresora fiscal.";
    }

    // A value the printer's fields cannot hold is refused before anything is sent or stored: with more
    // digits than the field, the printer would read the next field's digits into it.
    void fueraDeCampo()
    {
        QFETCH(DocumentoFiscal, documento);
        QFETCH(QString, motivo);
        QString error;
        QVERIFY(!ArmarSecuenciaFiscal(documento, &error));
        QCOMPARE(error, motivo);
    }

    void textoLogico_data()
    {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("-1") << -1ll << "True";
        QTest::newRow("0") << 0ll << "False";
        QTest::newRow("1") << 1ll << "True";
        QTest::newRow("137") << 137ll << "True";
    }

    void textoLogico()
    {
        QFETCH(qint64, valor);
        QFETCH(QString, texto);
        QCOMPARE(TextoLogico(valor), texto);
    }

    // The invoice reaches the printer whole: header, lines, payment, closed and counted; the customer's
    // accented name arrives intact and the two-line address on one line.
    void facturaEnLaImpresora()
    {
        const EnvioFiscal envio = EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 45.96}}, false)));
        QVERIFY2(envio.impreso, qPrintable(envio.motivo()));
        QVERIFY(!envio.rechazado);
        QCOMPARE(envio.enviados.size(), 8);
        QVERIFY(envio.motivo().isEmpty());
        const fiscal::EstadoFiscal e = fiscal::simulador::estado(kPuerto);
        QCOMPARE(e.ultimaFactura, 1);
        QVERIFY(!e.documento);
        QCOMPARE(e.diarios.facturas.cantidad, 1);
        QCOMPARE(e.diarios.facturas.total(), 4596);
        QCOMPARE(e.diarios.pagos.value(1), 4596);
        const QString papel = fiscal::simulador::papel(kPuerto);
        for (const char *texto :
             {"Nombre: José Pérez", "Cedula: V-12345678", "Direccion: Av. Bolívar Piso 3", "HARINA", "PAN", "45,96"})
            QVERIFY2(papel.contains(QString::fromUtf8(texto)), texto);
        // The port is free again for the next job.
        QVERIFY(OpenFpctrl("COM1:"));
    }

    void pagosEnLaImpresora_data()
    {
        QTest::addColumn<DocumentoFiscal>("documento");
        QTest::addColumn<qint64>("igtf");
        QTest::newRow("igtf, divisa") << factura({{5, 45.96}}, true) << 138ll;
        QTest::newRow("igtf, efectivo y divisa") << factura({{1, 25.96}, {5, 20}}, true) << 60ll;
        // "101" closes the invoice; the "199" after it finds nothing to close, which is no failure.
        QTest::newRow("igtf, efectivo") << factura({{1, 45.96}}, true) << 0ll;
        // dollars a recalled note took paid their IGTF then: the receipt declares them as dollars, so the
        // printer's IGTF is what the shop collected, then and now
        QTest::newRow("igtf, anticipo en divisa") << factura({{5, 45.96, true, 1.38}}, true) << 138ll;
        QTest::newRow("igtf, anticipo y divisa") << factura({{5, 25.96, true, 0.78}, {5, 20}}, true) << 138ll;
        // taken while no IGTF was charged: local money to the printer, as it was to the shop
        QTest::newRow("igtf, anticipo en divisa sin IGTF") << factura({{5, 45.96, true, 0}}, true) << 0ll;
        QTest::newRow("sin pagos") << factura({}, true) << 0ll;
    }

    void pagosEnLaImpresora()
    {
        QFETCH(DocumentoFiscal, documento);
        QFETCH(qint64, igtf);
        const EnvioFiscal envio = EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(documento));
        QVERIFY2(envio.impreso, qPrintable(envio.motivo()));
        const fiscal::EstadoFiscal e = fiscal::simulador::estado(kPuerto);
        QCOMPARE(e.diarios.facturas.cantidad, 1);
        QCOMPARE(e.diarios.facturas.igtf, igtf);
    }

    void notaDeCreditoEnLaImpresora()
    {
        EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 45.96}}, false)));
        const EnvioFiscal envio = EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(notaCredito({{1, 45.96}}, false)));
        QVERIFY2(envio.impreso, qPrintable(envio.motivo()));
        const fiscal::EstadoFiscal e = fiscal::simulador::estado(kPuerto);
        QCOMPARE(e.ultimaNotaCredito, 1);
        QCOMPARE(e.diarios.notasCredito.total(), 4596);
        const QString papel = fiscal::simulador::papel(kPuerto);
        QVERIFY(papel.contains(QStringLiteral("NOTA DE CREDITO")));
        // 5 March in the program's short date, whatever LANG the program was started with
        QVERIFY(papel.contains(QStringLiteral("FECHA NOTA DE CREDITO: 05/03/2024")));
    }

    // Switched off after the first line: the printer takes nothing more, the sending stops there, and
    // the completion is told the invoice was not printed.
    void impresoraApagadaDuranteLaFactura()
    {
        int lineas = 0;
        alTrazar() = [&lineas](const QString &linea) {
            if (linea.endsWith(QStringLiteral("Se envio PLU 1")) && ++lineas == 1)
                fiscal::simulador::apagar(kPuerto);
        };
        const EnvioFiscal envio = EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 45.96}}, false)));
        alTrazar() = nullptr;
        QVERIFY(!envio.impreso);
        QVERIFY(envio.rechazado);
        QCOMPARE(envio.rechazado->comando, kLineas[1]);
        QCOMPARE(envio.rechazado->error, fiscal::error::SinRespuesta);
        QCOMPARE(envio.enviados.size(), 7); // nothing after the refused line
        QVERIFY(envio.motivo().contains(QStringLiteral("No hay respuesta")));
        fiscal::simulador::encender(kPuerto);
        const fiscal::EstadoFiscal e = fiscal::simulador::estado(kPuerto);
        QCOMPARE(e.diarios.facturas.cantidad, 0);
        QVERIFY(e.documento);
        QCOMPARE(e.documento->lineas.size(), 1);
    }

    void enlaceSerie_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("falla");
        QTest::addColumn<int>("antes"); // the place of the command the fault meets; -1: before the document
        QTest::addColumn<QString>("texto"); // what the message says; when printed, the notice (none: empty)
        QTest::addColumn<bool>("impreso");
        QTest::addColumn<int>("tomados"); // commands the printer took
        QTest::addColumn<bool>("abierto"); // the printer is left holding the document
        const QString f = QStringLiteral("factura");
        // the second line meets a fault of the line: the sending stops there, and the completion is told why
        QTest::newRow("sin falla") << f << "" << 6 << "" << true << 8 << false;
        // refused, and its state report refused too: it may have been printed, so it is not sent again
        QTest::newRow("NAK") << f << "nak" << 6 << "No se sabe si la impresora fiscal tomó la línea \"PAN\"" << false << 6
                             << true;
        QTest::newRow("LRC dañado") << f << "lrc" << 6 << "No se sabe si la impresora fiscal tomó la línea \"PAN\"" << false << 6
                                    << true;
        // a printer that prints the line and then answers NAK: its state report shows the line, and the
        // invoice goes on without it twice
        QTest::newRow("NAK tras imprimir la línea") << f << "nak impreso" << 6 << "" << true << 8 << false;
        // silence after a command: it may have been taken, so it is not sent again
        QTest::newRow("deja de responder") << f << "calla" << 6 << "No se sabe si la impresora fiscal tomó la línea \"PAN\""
                                           << false << 6 << true;
        QTest::newRow("cable desenchufado") << f << "cable" << 6 << "dejó de responder al enviarle la línea \"PAN\"" << false << 6
                                            << true;
        // silent from the start (switched off, a speed or parity not the printer's): nothing is sent, and
        // the message names the line's settings
        QTest::newRow("callada desde antes")
            << f << "calla" << -1 << "La impresora fiscal no respondió: no se le envió este documento" << false << 0 << false;
        // an answer lost on the way: the printer's state shows the line taken, and the invoice goes on
        QTest::newRow("acuse perdido") << f << "perdido" << 6 << "" << true << 8 << false;
        QTest::newRow("acuse dañado") << f << "dañado" << 6 << "" << true << 8 << false;
        QTest::newRow("acuse tarde") << f << "tarde" << 6 << "" << true << 8 << false;
        QTest::newRow("estados dañados") << f << "estados" << 6 << "tomó todos los comandos del documento" << false << 8 << false;
        // a printer that answers the status request while it still prints: the state report decides
        QTest::newRow("estado durante la impresión, primera línea") << f << "atrasado" << 5 << "" << true << 8 << false;
        // a subtotal changes nothing the document holds: its lost answer does not stop a table's invoice
        QTest::newRow("subtotal, acuse perdido") << "mesa"
                                                 << "perdido" << 7 << "" << true << 11 << false;
        // a power cut between two lines: the printer annulled the invoice and the next line opened another
        QTest::newRow("corte de luz entre líneas")
            << f << "corte" << 6 << "emitió la factura N° 2 con 1 de las 2 líneas enviadas" << false << 8 << false;
        // the same cut, the line's answer lost with it: the line is not sent again into the new invoice,
        // and the cashier is told that invoice lacks the first line
        for (const char *d : {"factura", "mesa"})
            QTest::newRow(qPrintable(QStringLiteral("corte de luz y acuse perdido, %1").arg(QLatin1String(d))))
                << QString::fromLatin1(d) << "perdido corte" << 6
                << "la factura N° 2 quedó sin terminar en la impresora fiscal con 1 líneas y le faltan las primeras: la "
                   "impresora anuló la factura N° 1"
                << false << 7 << true;
        QTest::newRow("corte de luz entre líneas, nota de crédito")
            << "nota de credito"
            << "corte" << 6 << "emitió la nota de crédito N° 2 con 1 de las 2 líneas enviadas" << false << 8 << false;
        // a printer busy printing the first line past every wait: once it answers, the cashier is told
        // what it holds
        QTest::newRow("ocupada en la primera línea")
            << f << "ocupada" << 5 << "la factura N° 1 quedó sin terminar en la impresora fiscal con 1 líneas" << false << 6
            << true;
        // busy as well, but answering its status request meanwhile (with the state from before the line)
        QTest::newRow("ocupada en la primera línea, responde su estado")
            << f << "ocupada responde" << 5 << "la factura N° 1 quedó sin terminar en la impresora fiscal con 1 líneas" << false
            << 6 << true;
        QTest::newRow("ocupada en la primera línea, responde su estado, nota de crédito")
            << "nota de credito"
            << "ocupada responde" << 5 << "la nota de crédito N° 1 quedó sin terminar en la impresora fiscal con 1 líneas"
            << false << 6 << true;
        QTest::newRow("ocupada en la primera línea, responde su estado, mesa")
            << "mesa"
            << "ocupada responde" << 5 << "la factura N° 1 quedó sin terminar en la impresora fiscal con 1 líneas" << false << 6
            << true;
        // a state report that uploads, once, the state from before the last command: read again before
        // anything is decided or sent again
        QTest::newRow("estado viejo tras la factura") << f << "viejo" << 7 << "" << true << 8 << false;
        QTest::newRow("línea con acuse perdido y estado viejo") << f << "perdido viejo" << 6 << "" << true << 8 << false;
        QTest::newRow("pago con acuse perdido y estado viejo") << f << "perdido viejo" << 7 << "" << true << 8 << false;
        // the status request after the state report still shows the refused line's error word
        QTest::newRow("error que queda tras el estado")
            << f << "queda" << 6 << "la factura N° 1 quedó sin terminar en la impresora fiscal con 1 líneas" << false << 6
            << true;
        // a report line whose answer was lost goes again, and the report ends: the printer is not blocked
        const QString nf = QStringLiteral("no fiscal");
        QTest::newRow("no fiscal, acuse perdido") << nf << "perdido" << 2 << "puede salir dos veces" << true << 6 << false;
        QTest::newRow("no fiscal, acuse tarde") << nf << "tarde" << 2 << "puede salir dos veces" << true << 6 << false;
        QTest::newRow("no fiscal, primera línea con el estado durante la impresión")
            << nf << "atrasado" << 0 << "" << true << 5 << false;
        QTest::newRow("no fiscal, cierre con el estado durante la impresión")
            << nf << "atrasado" << 4 << "" << true << 5 << false;
        // a line refused: whether it printed is not in the printer's state, so it goes again as a line
        // whose answer was lost, and the report ends whole
        QTest::newRow("no fiscal, línea rechazada") << nf << "nak" << 2 << "puede salir dos veces" << true << 5 << false;
        QTest::newRow("no fiscal, última línea rechazada") << nf << "nak" << 3 << "puede salir dos veces" << true << 5 << false;
    }

    // A document over a serial line to the simulated printer on its far end, with a fault of the line
    // at one command: the sending stops where the printer refused or may not have taken a command and
    // tells the completion why, nothing the printer took is sent twice (a report line aside), the
    // printer is not left blocked where it answers, and the document counts printed only as the printer's
    // state report shows it issued whole.
    void enlaceSerie()
    {
        QFETCH(QString, documento);
        QFETCH(QString, falla);
        QFETCH(int, antes);
        QFETCH(QString, texto);
        QFETCH(bool, impreso);
        QFETCH(int, tomados);
        QFETCH(bool, abierto);
        const QString lejana = QStringLiteral("COM3:");
        fiscal::simulador::reiniciar(lejana);
        fiscal::LineaSimulada linea(fiscal::simulador::carpeta(lejana));
        QVERIFY(linea.valida());
        qputenv("TARVQUEN_FISCAL_COM2_DISPOSITIVO", linea.dispositivo().toLocal8Bit());
        qputenv("TARVQUEN_FISCAL_COM2_PARIDAD", "ninguna");
        sesion().PuertoFiscal = QStringLiteral("COM2:");
        // answers are waited for long enough that a busy machine never makes one late, until silence is tried
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "3000");
        QList<PasoFiscal> pasos;
        if (documento == u"no fiscal") {
            for (const char *c : {"800Documento No Fical", "800RESUMEN DE VENTAS", "800Usuario: CAJA 1", "800Efectivo 45,96",
                                  "810Fin de Documento"})
                pasos.append(PasoFiscal{QString::fromUtf8(c), {}, {}, false, false});
        } else {
            DocumentoFiscal d = documento == u"nota de credito" ? notaCredito({{1, 45.96}}, false)
                : documento == u"factura"                       ? factura({{1, 45.96}}, false)
                                                                : factura({{5, 45.96}}, true);
            d.subtotalAntesDePagos = documento == u"mesa";
            pasos = *ArmarSecuenciaFiscal(d);
        }
        const auto fallar = [&] {
            const bool silencio = falla == u"calla" || falla == u"cable";
            qputenv("TARVQUEN_FISCAL_ESPERA_MS", silencio ? "150" : "400");
            const std::pair<const char *, fiscal::ExtremoFiscal::Acuse> acuses[] = {
                {"perdido", fiscal::ExtremoFiscal::Acuse::Perdido},
                {"dañado", fiscal::ExtremoFiscal::Acuse::Danado},
                {"tarde", fiscal::ExtremoFiscal::Acuse::Tarde},
                {"atrasado", fiscal::ExtremoFiscal::Acuse::Perdido}};
            if (falla == u"nak impreso")
                linea.con([](fiscal::ExtremoFiscal &e) { e.fallarAcuses(fiscal::ExtremoFiscal::Acuse::Nak, 1); });
            for (const auto &[nombre, acuse] : acuses)
                if (falla.section(u' ', 0, 0) == QString::fromUtf8(nombre))
                    linea.con([a = acuse](fiscal::ExtremoFiscal &e) { e.fallarAcuses(a, 1); });
            if (falla.endsWith(u"viejo"))
                linea.con([](fiscal::ExtremoFiscal &e) { e.atrasarReportes(1); });
            if (falla == u"atrasado")
                linea.con([](fiscal::ExtremoFiscal &e) { e.atrasarEstados(1); });
            else if (falla == u"estados")
                linea.con([](fiscal::ExtremoFiscal &e) { e.danarRespuestas(1000); });
            else if (falla == u"ocupada")
                linea.con([](fiscal::ExtremoFiscal &e) { e.ocuparTras(3); }); // every status request of its check
            else if (falla == u"ocupada responde")
                linea.con([](fiscal::ExtremoFiscal &e) { e.ocuparTras(4, true); }); // its check, and a report after
            else if (falla == u"nak")
                // refused every time it goes, and nothing after it
                linea.con([n = documento == u"no fiscal" ? 3 : 100](fiscal::ExtremoFiscal &e) { e.rechazarSiguientes(n); });
            else if (falla == u"lrc")
                linea.con([](fiscal::ExtremoFiscal &e) { e.danarSiguientes(100); });
            else if (falla == u"calla")
                linea.con([](fiscal::ExtremoFiscal &e) { e.callarTras(0); });
            else if (falla == u"cable")
                linea.desenchufar();
            else if (falla.endsWith(u"corte"))
                linea.con([](fiscal::ExtremoFiscal &e) { e.impresora().anularDocumento(); });
            else if (falla == u"queda") {
                qputenv("TARVQUEN_FISCAL_REINTENTOS", "0");
                linea.con([](fiscal::ExtremoFiscal &e) {
                    e.impresora().fallarSiguiente(fiscal::error::Mecanico);
                    e.impresora().dejarErrorTrasEstado(true);
                });
            }
        };
        if (antes < 0)
            fallar();
        const EnvioFiscal envio = EnviarSecuenciaFiscal(pasos, [&](int i, int) {
            if (i == antes)
                fallar();
        });
        qputenv("TARVQUEN_FISCAL_REINTENTOS", "2");
        qunsetenv("TARVQUEN_FISCAL_COM2_DISPOSITIVO");
        qunsetenv("TARVQUEN_FISCAL_COM2_PARIDAD");
        const QByteArrayList tomadosPor = linea.con([](fiscal::ExtremoFiscal &e) { return e.tomados(); });
        QCOMPARE(envio.impreso, impreso);
        const QString dicho = impreso ? envio.aviso() : envio.motivo();
        QVERIFY2(texto.isEmpty() ? dicho.isEmpty() : dicho.contains(texto), qPrintable(dicho));
        QCOMPARE(tomadosPor.size(), tomados);
        // a report line sent again after its answer was lost is the only command taken twice
        const bool repetida = documento == u"no fiscal" && impreso && !texto.isEmpty() && falla != u"nak";
        QCOMPARE(QSet<QByteArray>(tomadosPor.begin(), tomadosPor.end()).size(), tomados - (repetida ? 1 : 0));
        QCOMPARE(fiscal::simulador::estado(lejana).documento.has_value(), abierto);
        if (antes < 0) {
            QVERIFY(envio.enviados.isEmpty());
            QVERIFY2(dicho.contains(QStringLiteral("fiscal_com2_velocidad"))
                         && dicho.contains(QStringLiteral("fiscal_com2_paridad")),
                     qPrintable(dicho));
        }
        if (impreso && documento != u"no fiscal") {
            const fiscal::EstadoFiscal e = fiscal::simulador::estado(lejana);
            QCOMPARE(e.diarios.facturas.total() + e.diarios.notasCredito.total(), 4596);
            QVERIFY(fiscal::simulador::papel(lejana).contains(QStringLiteral("José Pérez")));
        }
    }

    void noFiscalQueQuedoAbierto_data()
    {
        QTest::addColumn<QString>("falla");
        QTest::addColumn<QString>("texto"); // what the report's message says
        QTest::addColumn<bool>("repuesta"); // the printer answers, with paper, by the next invoice
        QTest::addColumn<QString>("siguiente"); // what the next invoice's message says; empty: it printed
        QTest::newRow("deja de responder")
            << "calla"
            << "El documento no fiscal pudo quedar abierto en la impresora fiscal: se terminará antes" << true << "";
        QTest::newRow("sin papel") << "papel"
                                   << "no tiene papel: el documento no fiscal quedó abierto y se terminará antes" << true << "";
        QTest::newRow("sigue sin papel")
            << "papel"
            << "no tiene papel" << false
            << "tiene abierto un documento anterior que no se terminó (el documento no fiscal N° 1): no se le envió este "
               "documento. No se pudo terminar aquel porque la impresora fiscal no tiene papel";
    }

    // A report stopped half-way by a silent printer or one out of paper leaves its non-fiscal document
    // open: the cashier is told, and the next invoice ends it before going, once the printer can take it.
    void noFiscalQueQuedoAbierto()
    {
        QFETCH(QString, falla);
        QFETCH(QString, texto);
        QFETCH(bool, repuesta);
        QFETCH(QString, siguiente);
        // the simulated printer on a serial line, answering
        ImpresoraCallada impresora;
        fiscal::LineaSimulada &linea = impresora.linea();
        linea.con([](fiscal::ExtremoFiscal &e) { e.callarTras(-1); });
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "400");
        sesion().PuertoFiscal = ImpresoraCallada::puerto();
        const QString lejana = QStringLiteral("COM3:");
        QList<PasoFiscal> reporte;
        for (const char *c : {"800Documento No Fical", "800RESUMEN DE VENTAS", "800Usuario: CAJA 1", "800Efectivo 45,96"})
            reporte.append(PasoFiscal{QString::fromUtf8(c), {}, {}, false, false});
        reporte.append(PasoFiscal{QStringLiteral("810Fin de Documento"), {}, {}, false, false});
        const EnvioFiscal envio = EnviarSecuenciaFiscal(reporte, [&](int i, int) {
            if (i != 2)
                return;
            if (falla == u"calla")
                linea.con([](fiscal::ExtremoFiscal &e) { e.callarTras(0); });
            else
                linea.con([](fiscal::ExtremoFiscal &e) { e.impresora().fijarSinPapel(true); });
        });
        QVERIFY(!envio.impreso);
        QVERIFY2(envio.motivo().contains(texto), qPrintable(envio.motivo()));
        QCOMPARE(fiscal::simulador::estado(lejana).documento->tipo, fiscal::TipoDocumento::NoFiscal);

        linea.con([repuesta](fiscal::ExtremoFiscal &e) {
            e.callarTras(-1);
            e.impresora().fijarSinPapel(!repuesta);
        });
        const EnvioFiscal factura1 = EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 45.96}}, false)));
        QCOMPARE(factura1.impreso, siguiente.isEmpty());
        QVERIFY2(siguiente.isEmpty() || factura1.motivo().contains(siguiente), qPrintable(factura1.motivo()));
        const fiscal::EstadoFiscal e = fiscal::simulador::estado(lejana);
        QCOMPARE(e.documento.has_value(), !repuesta);
        QCOMPARE(e.ultimaFactura, repuesta ? 1 : 0);
    }

    // Two tills on one serial port: the second sends nothing and says, in the program's words, that
    // another till holds the port.
    void puertoDeOtraCaja()
    {
        ImpresoraCallada callada;
        callada.linea().con([](fiscal::ExtremoFiscal &e) { e.callarTras(-1); });
        sesion().PuertoFiscal = ImpresoraCallada::puerto();
        QSerialPort otraCaja(qEnvironmentVariable("TARVQUEN_FISCAL_COM2_DISPOSITIVO"));
        QVERIFY(otraCaja.open(QIODevice::ReadWrite));
        const EnvioFiscal envio = EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 45.96}}, false)));
        QVERIFY(!envio.impreso);
        QVERIFY(envio.enviados.isEmpty());
        QVERIFY2(envio.motivo().contains(QStringLiteral("Otra caja tiene abierto el puerto COM2: de la impresora fiscal")),
                 qPrintable(envio.motivo()));
        QCOMPARE(callada.linea().con([](fiscal::ExtremoFiscal &e) { return e.tomados().size(); }), 0);
    }

    // A failure mid-invoice leaves it open on the printer: the user is told, and the next document is
    // not sent over it but told which document is still open.
    void documentoQueQuedoAbierto()
    {
        int lineas = 0;
        alTrazar() = [&lineas](const QString &linea) {
            if (linea.endsWith(QStringLiteral("Se envio PLU 1")) && ++lineas == 1)
                fiscal::simulador::fallarSiguiente(kPuerto, fiscal::error::Mecanico);
        };
        const EnvioFiscal primero = EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 45.96}}, false)));
        alTrazar() = nullptr;
        QVERIFY(primero.rechazado);
        QVERIFY(primero.documentoAbierto);
        QVERIFY2(
            primero.motivo().contains(QStringLiteral("la factura N° 1 quedó sin terminar en la impresora fiscal con 1 líneas")),
            qPrintable(primero.motivo()));

        const EnvioFiscal siguiente = EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 45.96}}, false)));
        QVERIFY(!siguiente.impreso);
        QVERIFY(siguiente.enviados.isEmpty());
        QVERIFY(siguiente.documentoPrevio);
        QVERIFY2(siguiente.motivo().contains(QStringLiteral("la factura N° 1, 1 líneas")), qPrintable(siguiente.motivo()));
        QVERIFY(siguiente.motivo().contains(QStringLiteral("Anule o termine")));
        const fiscal::EstadoFiscal e = fiscal::simulador::estado(kPuerto);
        QCOMPARE(e.documento->lineas.size(), 1);
        QCOMPARE(e.ultimaFactura, 1);
    }

    // The printer annulled the open invoice between its payments and "199" (a power cut): "199" is
    // refused with the printer idle, and the invoice is not counted printed.
    void cierreRechazadoConLaImpresoraEnEspera()
    {
        alTrazar() = [](const QString &linea) {
            if (linea.endsWith(QStringLiteral("Cierre de Documento:")))
                fiscal::simulador::anularDocumento(kPuerto);
        };
        const EnvioFiscal envio = EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{5, 45.96}}, true)));
        alTrazar() = nullptr;
        QVERIFY(!envio.impreso);
        QVERIFY(envio.anulado);
        QVERIFY2(envio.motivo().contains(QStringLiteral("anuló el documento")), qPrintable(envio.motivo()));
        QCOMPARE(fiscal::simulador::estado(kPuerto).diarios.facturas.cantidad, 0);
    }

    // A printer that does not answer keeps the job waiting, never the window: its event loop runs
    // throughout, and the progress window shows the job.
    void ventanaSinBloquear()
    {
        GuionDialogos guion;
        // the first progress window of the run builds its style and fonts, whatever the printer does
        EnviarReporteFiscal(ReporteFiscal::X);
        guion.limpiar();
        ImpresoraCallada callada;
        sesion().PuertoFiscal = ImpresoraCallada::puerto();
        ComandoEnviado x;
        const AtencionVentana a = MedirAtencion([&] { x = EnviarReporteFiscal(ReporteFiscal::X); });
        QVERIFY(!x.resultado);
        QVERIFY2(a.duro >= 600, qPrintable(a.texto()));
        QVERIFY2(!a.bloqueada(), qPrintable(a.texto()));
        QVERIFY(!guion.pasos().isEmpty());
        QVERIFY(guion.pasos().first().ventanaVisible);
    }

    void impresoraApagadaAntes()
    {
        fiscal::simulador::apagar(kPuerto);
        const EnvioFiscal envio = EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 45.96}}, false)));
        QVERIFY(!envio.impreso);
        QVERIFY(envio.enviados.isEmpty()); // a printer that does not answer its status gets no command
        QCOMPARE(envio.sinRespuesta, fiscal::error::SinRespuesta);
        QVERIFY2(envio.motivo().startsWith(QStringLiteral("La impresora fiscal no respondió")), qPrintable(envio.motivo()));
        QVERIFY(!envio.documentoAbierto);
    }

    // A port that does not open ends nothing but the document: the first command is refused.
    void puertoQueNoAbre_data()
    {
        QTest::addColumn<QString>("puerto");
        QTest::newRow("vacio") << QString();
        QTest::newRow("puerto de tiquera") << QStringLiteral("WINDOWS2:");
    }

    void puertoQueNoAbre()
    {
        QFETCH(QString, puerto);
        sesion().PuertoFiscal = puerto;
        const EnvioFiscal envio = EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 45.96}}, false)));
        QVERIFY(!envio.impreso);
        QCOMPARE(envio.sinRespuesta, fiscal::error::Comunicacion);
        QVERIFY2(envio.motivo().startsWith(QStringLiteral("No se pudo abrir el puerto")), qPrintable(envio.motivo()));
        QVERIFY(textosDeTraza().contains(QStringLiteral("OpenFpctrl = False")));
    }

    // The trace tells what was done and how the printer answered, and never whom the invoice was for.
    void trazaSinDatosDelCliente()
    {
        EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 25.96}, {5, 20}}, true)));
        const QStringList traza = textosDeTraza();
        const QStringList esperada{"**Open COM PORT**",
                                   "OpenFpctrl = True",
                                   "****** Datos del cliente:*******",
                                   "Se envio nombre",
                                   "Se envio cedula",
                                   "Se envio dirección",
                                   "Se envio Telf.",
                                   "****** Venta ********",
                                   "Se envio PLU 1",
                                   "Se envio PLU 1",
                                   "Enviando Pago:",
                                   "Resultado de la operación= True status = 5 error = 0",
                                   "Enviando Pago:",
                                   "Resultado de la operación= True status = 5 error = 0",
                                   "Cierre de Documento:",
                                   "**Close COM Port**",
                                   "CloseFpctrl = True"};
        QCOMPARE(traza, esperada);
        for (const QString &linea : trazasCapturadas()) {
            QVERIFY(linea.startsWith(QStringLiteral("10:00:07     ")));
            for (const char *dato : {"José", "Pérez", "12345678", "Bolívar", "5551234", "HARINA", "Efectivo"})
                QVERIFY2(!linea.contains(QString::fromUtf8(dato)), qPrintable(linea));
        }
    }

    // After an invoice the X report shows the day's totals and leaves the day open; the Z report
    // closes it into the fiscal memory.
    void reportesXyZ()
    {
        GuionDialogos guion;
        QVERIFY(EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 45.96}}, false))).impreso);

        guion.responder(true);
        const auto x = ImprimirReporteFiscal(ReporteFiscal::X);
        QVERIFY(x && x->resultado);
        QCOMPARE(x->comando, QStringLiteral("I0X"));
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().texto, QStringLiteral(" ¿Esta usted seguro de imprimir un reporte X ?"));
        QCOMPARE(guion.ultima().titulo, QStringLiteral("confirmar"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Pregunta);
        QVERIFY(textosDeTraza().contains(QStringLiteral("Reporte X = True")));
        fiscal::EstadoFiscal e = fiscal::simulador::estado(kPuerto);
        QCOMPARE(e.ultimoZ, 0);
        QCOMPARE(e.diarios.facturas.cantidad, 1);
        QVERIFY(fiscal::simulador::papel(kPuerto).contains(QStringLiteral("REPORTE X")));

        guion.responder(true);
        const auto z = ImprimirReporteFiscal(ReporteFiscal::Z);
        QVERIFY(z && z->resultado);
        QCOMPARE(guion.ultima().texto, QStringLiteral(" ¿Esta usted seguro de imprimir un reporte Z ?"));
        QVERIFY(textosDeTraza().contains(QStringLiteral("Reporte Z = True")));
        e = fiscal::simulador::estado(kPuerto);
        QCOMPARE(e.ultimoZ, 1);
        QCOMPARE(e.diarios.facturas.cantidad, 0);
        const auto memoria = fiscal::simulador::memoriaFiscal(kPuerto);
        QCOMPARE(memoria.size(), 1);
        QCOMPARE(memoria[0].totales.facturas.total(), 4596);
        QVERIFY(fiscal::simulador::papel(kPuerto).contains(QStringLiteral("REPORTE Z")));
        QCOMPARE(guion.llamadas().size(), 2); // the printed report is the only confirmation
    }

    // A Z the printer refused leaves its Z counter where it was: the day is not closed, and the cashier is
    // told so, never that it printed.
    void reporteZRechazado()
    {
        GuionDialogos guion;
        QVERIFY(EnviarSecuenciaFiscal(*ArmarSecuenciaFiscal(factura({{1, 45.96}}, false))).impreso);
        const int antes = fiscal::simulador::estado(kPuerto).ultimoZ;
        // out of paper: the printer answers its state, and refuses the report
        fiscal::simulador::quitarPapel(kPuerto);
        guion.responder(true);
        const auto z = ImprimirReporteFiscal(ReporteFiscal::Z);
        fiscal::simulador::reponerPapel(kPuerto);
        QVERIFY(z);
        QVERIFY(!z->resultado);
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimoZ, antes);
        QVERIFY2(guion.ultima().texto.startsWith(QStringLiteral("No se imprimió el reporte Z")),
                 qPrintable(guion.ultima().texto));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
    }

    void reporteNoPedido_data()
    {
        QTest::addColumn<bool>("respuesta");
        QTest::addColumn<int>("modo");
        QTest::newRow("respuesta No") << false << 1;
        QTest::newRow("modo ticket") << true << 3;
        QTest::newRow("sin impresion") << true << 0;
    }

    // A No sends nothing; a user who does not print on the fiscal printer is told nothing was printed.
    void reporteNoPedido()
    {
        QFETCH(bool, respuesta);
        QFETCH(int, modo);
        GuionDialogos guion;
        sesion().ModoFiscalUsuario = modo;
        guion.responder(respuesta);
        QVERIFY(!ImprimirReporteFiscal(ReporteFiscal::Z));
        QCOMPARE(guion.llamadas().size(), respuesta ? 2 : 1);
        if (respuesta) {
            QCOMPARE(guion.ultima().texto,
                     QStringLiteral("No se imprimió el reporte Z: el usuario no imprime en la impresora fiscal."));
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        }
        QVERIFY(fiscal::simulador::papel(kPuerto).isEmpty());
        QVERIFY(trazasCapturadas().isEmpty());
    }

    // With the printer off the report still opens and closes the port, and says nothing.
    void reporteConImpresoraApagada()
    {
        fiscal::simulador::apagar(kPuerto);
        const ComandoEnviado x = EnviarReporteFiscal(ReporteFiscal::X);
        QVERIFY(!x.resultado);
        QCOMPARE(x.error, fiscal::error::SinRespuesta);
        QCOMPARE(textosDeTraza(),
                 (QStringList{"**Open COM PORT**", "OpenFpctrl = True", "Reporte X = False", "**Close COM Port**",
                              "CloseFpctrl = True"}));
    }

    void verificarConexion_data()
    {
        QTest::addColumn<QString>("impresora"); // "encendida", "apagada", "callada" on a serial line, "paridad" refused
        QTest::addColumn<QString>("mensaje"); // how the message begins
        QTest::addColumn<QString>("ajuste"); // the setting the message names; empty: none
        QTest::addColumn<int>("icono");
        QTest::newRow("encendida") << "encendida"
                                   << "Impresora Conectada"
                                   << "" << int(dialogos::Icono::Informacion);
        QTest::newRow("apagada") << "apagada"
                                 << "Impresora No Conectada"
                                 << "" << int(dialogos::Icono::Error);
        QTest::newRow("callada por la línea") << "callada"
                                              << "Impresora No Conectada\r\nRevise"
                                              << "fiscal_com2_velocidad" << int(dialogos::Icono::Error);
        QTest::newRow("paridad que el dispositivo no acepta") << "paridad"
                                                              << "Impresora No Conectada\r\nEl dispositivo"
                                                              << "fiscal_com2_paridad" << int(dialogos::Icono::Error);
    }

    // The check says whether the printer answers, and when it does not, which setting to look at.
    void verificarConexion()
    {
        QFETCH(QString, impresora);
        QFETCH(QString, mensaje);
        QFETCH(QString, ajuste);
        QFETCH(int, icono);
        GuionDialogos guion;
        sesion().ModoFiscalUsuario = 3; // the check runs whatever the printing mode
        std::optional<ImpresoraCallada> callada;
        if (impresora == u"apagada")
            fiscal::simulador::apagar(kPuerto);
        if (impresora == u"callada" || impresora == u"paridad") {
            callada.emplace();
            sesion().PuertoFiscal = ImpresoraCallada::puerto();
            if (impresora == u"paridad")
                qputenv("TARVQUEN_FISCAL_COM2_PARIDAD", "par");
        }
        QCOMPARE(VerificarConexionFiscal(), impresora == u"encendida");
        QCOMPARE(guion.llamadas().size(), 1);
        QVERIFY2(guion.ultima().texto.startsWith(mensaje), qPrintable(guion.ultima().texto));
        QVERIFY(ajuste.isEmpty() ? !guion.ultima().texto.contains(u'\n') : guion.ultima().texto.contains(ajuste));
        QCOMPARE(guion.ultima().titulo, QStringLiteral("Verificación de la Impresora Fiscal"));
        QCOMPARE(int(guion.ultima().icono), icono);
        QVERIFY(OpenFpctrl("COM1:")); // the port was let go
    }

    void reporteNoImpreso_data()
    {
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<QString>("texto");
        // refused over an open invoice: which one, and what to do
        QTest::newRow("documento abierto")
            << "documento"
            << "No se imprimió el reporte X: la impresora fiscal tiene abierto la factura N° 1, 1 líneas. Anule";
        QTest::newRow("paridad que el dispositivo no acepta")
            << "paridad"
            << "No se imprimió el reporte X: no se pudo abrir el puerto de la impresora fiscal; no se le envió el "
               "reporte.\r\nEl dispositivo";
        QTest::newRow("puerto de otra caja")
            << "otra caja"
            << "No se imprimió el reporte X: no se pudo abrir el puerto de la impresora fiscal; no se le envió el "
               "reporte.\r\nOtra caja tiene abierto el puerto COM2:";
    }

    // An X that did not print says what the printer's state or the port showed, not a bare error word.
    void reporteNoImpreso()
    {
        QFETCH(QString, impresora);
        QFETCH(QString, texto);
        GuionDialogos guion;
        std::optional<ImpresoraCallada> callada;
        if (impresora == u"documento") {
            QVERIFY(OpenFpctrl("COM1:"));
            QVERIFY(EnviarComandoFiscal(kLineas[0]).resultado);
            CloseFpctrl();
        } else {
            callada.emplace();
            sesion().PuertoFiscal = ImpresoraCallada::puerto();
            if (impresora == u"paridad")
                qputenv("TARVQUEN_FISCAL_COM2_PARIDAD", "par");
        }
        // another till holds the port for as long as this one asks
        QSerialPort otraCaja(qEnvironmentVariable("TARVQUEN_FISCAL_COM2_DISPOSITIVO"));
        if (impresora == u"otra caja")
            QVERIFY(otraCaja.open(QIODevice::ReadWrite));
        guion.responder(true);
        const auto x = ImprimirReporteFiscal(ReporteFiscal::X);
        QVERIFY(x && !x->resultado);
        QCOMPARE(guion.llamadas().size(), 2);
        QVERIFY2(guion.ultima().texto.startsWith(texto), qPrintable(guion.ultima().texto));
        if (impresora == u"paridad")
            QVERIFY(guion.ultima().texto.contains(QStringLiteral("fiscal_com2_paridad")));
        QVERIFY(!fiscal::simulador::papel(kPuerto).contains(QStringLiteral("REPORTE X")));
    }

    // An X whose ACK came late from a printer that answered everything else: not known printed, and no
    // word of the cable or the line's settings, which are fine.
    void reporteXConAcuseTarde()
    {
        GuionDialogos guion;
        ImpresoraCallada impresora;
        sesion().PuertoFiscal = ImpresoraCallada::puerto();
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "400");
        impresora.linea().con([](fiscal::ExtremoFiscal &e) {
            e.callarTras(-1);
            e.fallarAcuses(fiscal::ExtremoFiscal::Acuse::Tarde, 1);
        });
        guion.responder(true);
        const auto x = ImprimirReporteFiscal(ReporteFiscal::X);
        QVERIFY(x);
        QCOMPARE(guion.llamadas().size(), 2);
        QVERIFY2(guion.ultima().texto.startsWith(QStringLiteral("No se sabe si se imprimió el reporte X")),
                 qPrintable(guion.ultima().texto));
        QVERIFY2(!guion.ultima().texto.contains(QStringLiteral("fiscal_com2_velocidad")), qPrintable(guion.ultima().texto));
    }

    void reporteSegunEstado_data()
    {
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<int>("reporte"); // 0: X, 1: Z
        QTest::addColumn<bool>("impreso");
        QTest::addColumn<QString>("texto"); // the message after the report; empty: none
        QTest::addColumn<int>("zetas"); // Z reports in the fiscal memory afterwards
        // the printer closed the day and warns its memory is filling: printed, with the warning beside it
        QTest::newRow("Z con aviso") << "aviso" << 1 << true
                                     << "Se imprimió el reporte Z. La impresora fiscal avisa: Memoria Fiscal llena." << 1;
        // a silent line or a printer whose state cannot be read gets nothing, and the line's settings are named
        QTest::newRow("Z con la impresora callada")
            << "callada" << 1 << false << "No se imprimió el reporte Z: la impresora fiscal no respondió; no se le envió" << 0;
        QTest::newRow("X con respuestas dañadas")
            << "dañada" << 0 << false << "No se imprimió el reporte X: la impresora fiscal no envió un reporte de estado legible"
            << 0;
        // the Z's answer lost, and the state report read after it from before it: read again, never sent twice
        QTest::newRow("Z con acuse perdido y estado viejo") << "viejo" << 1 << true << "" << 1;
        // printed with the memory's warning, and the state report read after it from before it: read again
        QTest::newRow("Z con aviso y estado viejo")
            << "aviso viejo" << 1 << true << "Se imprimió el reporte Z. La impresora fiscal avisa: Memoria Fiscal llena." << 1;
        // a report an earlier job could not end is ended first: it holds nothing fiscal
        QTest::newRow("Z tras un documento no fiscal abierto") << "no fiscal" << 1 << true << "" << 1;
    }

    // X and Z go only to a printer whose state was read, and a Z counts printed by the printer's Z counter.
    void reporteSegunEstado()
    {
        QFETCH(QString, impresora);
        QFETCH(int, reporte);
        QFETCH(bool, impreso);
        QFETCH(QString, texto);
        QFETCH(int, zetas);
        GuionDialogos guion;
        std::optional<ImpresoraCallada> callada;
        if (impresora == u"aviso") {
            fiscal::simulador::avisarTrasZ(kPuerto, fiscal::error::MemoriaFiscalLlena);
        } else if (impresora == u"no fiscal") {
            QVERIFY(OpenFpctrl("COM1:"));
            QVERIFY(EnviarComandoFiscal(QStringLiteral("800RESUMEN DE VENTAS")).resultado);
            CloseFpctrl();
        } else {
            callada.emplace();
            sesion().PuertoFiscal = ImpresoraCallada::puerto();
            qputenv("TARVQUEN_FISCAL_ESPERA_MS", "150");
            callada->linea().con([&impresora](fiscal::ExtremoFiscal &e) {
                if (impresora == u"callada")
                    return;
                e.callarTras(-1);
                if (impresora == u"dañada")
                    e.danarRespuestas(1000);
                if (impresora == u"viejo") {
                    e.fallarAcuses(fiscal::ExtremoFiscal::Acuse::Perdido, 1);
                    e.atrasarReportes(1);
                }
                if (impresora == u"aviso viejo") {
                    e.impresora().avisarTrasZ(fiscal::error::MemoriaFiscalLlena);
                    e.atrasarReportes(1);
                }
            });
        }
        guion.responder(true);
        const auto e = ImprimirReporteFiscal(reporte == 1 ? ReporteFiscal::Z : ReporteFiscal::X);
        QVERIFY(e);
        QCOMPARE(e->resultado, impreso);
        QCOMPARE(guion.llamadas().size(), texto.isEmpty() ? 1 : 2);
        if (!texto.isEmpty())
            QVERIFY2(guion.ultima().texto.startsWith(texto), qPrintable(guion.ultima().texto));
        if (impresora.endsWith(u"viejo")) {
            QCOMPARE(callada->linea().con([](fiscal::ExtremoFiscal &x) { return x.tomados(); }), QByteArrayList{"I0Z"});
            QCOMPARE(fiscal::simulador::memoriaFiscal(QStringLiteral("COM3:")).size(), zetas);
        } else if (callada) {
            QVERIFY2(guion.ultima().texto.contains(QStringLiteral("fiscal_com2_velocidad")), qPrintable(guion.ultima().texto));
            QCOMPARE(callada->linea().con([](fiscal::ExtremoFiscal &x) { return x.tomados().size(); }), 0);
        } else {
            QCOMPARE(fiscal::simulador::memoriaFiscal(kPuerto).size(), zetas);
            QVERIFY(!fiscal::simulador::estado(kPuerto).documento);
        }
    }

    void facturaADevolver_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("cancelar");
        QTest::addColumn<qint64>("factura"); // 0: refused
        QTest::newRow("numero") << "123" << false << 123ll;
        QTest::newRow("blancos alrededor") << " 45 " << false << 45ll;
        QTest::newRow("numero y texto") << "45abc" << false << 0ll;
        QTest::newRow("negativo") << "-45" << false << 0ll;
        QTest::newRow("once cifras") << "99999999999" << false << 0ll;
        QTest::newRow("el mayor número de factura") << "2147483647" << false << 2147483647ll;
        QTest::newRow("fracción") << "45,5" << false << 0ll;
        QTest::newRow("exponente") << "4e5" << false << 0ll;
        QTest::newRow("texto") << "abc" << false << 0ll;
        QTest::newRow("cero") << "0" << false << 0ll;
        QTest::newRow("vacio") << "" << false << 0ll;
        QTest::newRow("cancelar") << "" << true << 0ll;
    }

    void facturaADevolver()
    {
        QFETCH(QString, respuesta);
        QFETCH(bool, cancelar);
        QFETCH(qint64, factura);
        GuionDialogos guion;
        if (cancelar)
            guion.cancelar();
        else
            guion.escribir(respuesta);
        const auto r = PedirFacturaADevolver();
        QCOMPARE(r.value_or(0), factura);
        QCOMPARE(guion.llamadas().first().texto, QStringLiteral("Ingrese el número de factura a devolver"));
        if (factura) {
            QCOMPARE(guion.llamadas().size(), 1);
            return;
        }
        QCOMPARE(guion.llamadas().size(), 2);
        QCOMPARE(guion.ultima().texto, QStringLiteral("Debe ingresar un número de factura valido"));
        QCOMPARE(guion.ultima().titulo, QStringLiteral("Error de Datos"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
    }
};

TQ_TEST_MAIN(TestFiscalSecuencia)
#include "test_fiscal_secuencia.moc"
