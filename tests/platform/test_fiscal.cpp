#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/extremo_fiscal.h"
#include "platform/fiscal/impresora_fiscal.h"
#include "platform/fiscal/linea_fiscal.h"
#include "platform/fiscal/palabras_fiscales.h"
#include "platform/fiscal/puerto_fiscal.h"
#include "platform/fiscal/reporte_estado.h"
#include "platform/fiscal/rollo_fiscal.h"
#include "platform/fiscal/simulador.h"
#include "platform/fiscal/trama_fiscal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace fiscal;

namespace {

struct Envio {
    std::int32_t resultado = 0, status = -1, error = -1;
};

QByteArray ansi(const QString &texto)
{
    QStringEncoder cp1252("windows-1252");
    return cp1252.encode(texto);
}

Envio enviar(const QString &comando)
{
    Envio e;
    e.resultado = SendCmd(e.status, e.error, ansi(comando).constData());
    return e;
}

// Sends each command and fails the test at the first one the printer refuses.
void enviarTodos(const QStringList &comandos)
{
    for (const QString &c : comandos) {
        const Envio e = enviar(c);
        QVERIFY2(e.resultado != 0 && e.error == error::Ninguno,
                 qPrintable(QStringLiteral("%1 refused, error %2").arg(c).arg(e.error)));
    }
}

Envio leerEstado()
{
    Envio e;
    e.resultado = ReadFpStatus(e.status, e.error);
    return e;
}

const QStringList kEncabezadoFactura{QStringLiteral("i01Nombre: José Pérez"), QStringLiteral("i02Cedula: V12345678"),
                                     QStringLiteral("i03Direccion: Av. Bolívar, Edificio Centro Comercial, Piso 3, Local 12"),
                                     QStringLiteral("i04Telefono: 0212-5551234"), QStringLiteral("i05Modo de Pago: Efectivo")};

const QStringList kEncabezadoNota{QStringLiteral("iR*V12345678"), QStringLiteral("iS*José Pérez"), QStringLiteral("iF*123"),
                                  QStringLiteral("iI*Q4K2758306"), QStringLiteral("iD*5/3/24")};

// 2 x 15.50 taxed and 1 x 10.00 exempt: 31.00 + 4.96 IVA + 10.00 = 45.96.
const QStringList kLineasFactura{QStringLiteral("!000000155000002000HARINA"), QStringLiteral(" 000000100000001000PAN")};

const QString kCom1 = QStringLiteral("COM1:");
const QString kCom2 = QStringLiteral("COM2:");
// The folder of the simulated printer at the far end of COM2's serial line.
const QString kCom3 = QStringLiteral("COM3:");
constexpr int kReintentos = 2;

// COM2 leads to a pseudo-terminal with the simulated printer of COM3's folder on its far end.
struct PorLaLinea {
    LineaSimulada linea{simulador::carpeta(kCom3)};
    PorLaLinea()
    {
        qputenv("TARVQUEN_FISCAL_COM2_DISPOSITIVO", linea.dispositivo().toLocal8Bit());
        qputenv("TARVQUEN_FISCAL_COM2_PARIDAD", "ninguna"); // a pseudo-terminal carries no parity
    }
    ~PorLaLinea()
    {
        CloseFpctrl();
        qunsetenv("TARVQUEN_FISCAL_COM2_DISPOSITIVO");
        qunsetenv("TARVQUEN_FISCAL_COM2_PARIDAD");
    }
    QByteArrayList tomados()
    {
        return linea.con([](ExtremoFiscal &e) { return e.tomados(); });
    }
    int tramas()
    {
        return linea.con([](ExtremoFiscal &e) { return e.tramasRecibidas(); });
    }
};

// A step of a sequence: a command for SendCmd, or with ">" in front one for UploadReportCmd.
Envio paso(const QString &texto, const QString &archivo)
{
    Envio e;
    if (texto.startsWith(u'>'))
        e.resultado = UploadReportCmd(e.status, e.error, ansi(texto.mid(1)).constData(), QFile::encodeName(archivo).constData());
    else
        e.resultado = SendCmd(e.status, e.error, ansi(texto).constData());
    return e;
}

// "S1" into the file, as the program reads the printer's state before a document.
bool subirEstado(const QString &archivo)
{
    std::int32_t s = 0, e = 0;
    return UploadStatusCmd(s, e, "S1", QFile::encodeName(archivo).constData()) != 0;
}

bool esLineaDeDocumento(const QString &c) { return c.startsWith(u'!') || c.startsWith(u' ') || c.startsWith(u'd'); }

QString leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}

class TestFiscal : public QObject
{
    Q_OBJECT

    QTemporaryDir carpeta;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(carpeta.isValid());
        qputenv("TARVQUEN_CARPETA_FISCAL", QFile::encodeName(carpeta.path()));
        // the ports' settings are the test's own; the serial line's waits are short
        qputenv("TARVQUEN_AJUSTES", QFile::encodeName(carpeta.filePath(QStringLiteral("tarvquen.ini"))));
        qputenv("TARVQUEN_FISCAL_REINTENTOS", QByteArray::number(kReintentos));
        simulador::fijarReloj(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }

    void init()
    {
        // Long enough that a busy machine never makes an answer late; short only where silence is tried.
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "3000");
        CloseFpctrl();
        simulador::reiniciar(kCom1);
        simulador::reiniciar(kCom2);
        simulador::reiniciar(kCom3);
        simulador::fijarReloj(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }

    void cleanup() { CloseFpctrl(); }

    void abrirPuerto_data()
    {
        QTest::addColumn<QByteArray>("puerto");
        QTest::addColumn<bool>("abre");
        QTest::newRow("COM1:") << QByteArray("COM1:") << true;
        QTest::newRow("COM10:") << QByteArray("COM10:") << true;
        QTest::newRow("COM11:") << QByteArray("COM11:") << false;
        QTest::newRow("COM0:") << QByteArray("COM0:") << false;
        QTest::newRow("sin dos puntos") << QByteArray("COM1") << false;
        QTest::newRow("minusculas") << QByteArray("com1:") << false;
        QTest::newRow("puerto de ticket") << QByteArray("WINDOWS2:") << false;
        QTest::newRow("LPT1:") << QByteArray("LPT1:") << false;
        QTest::newRow("vacio") << QByteArray("") << false;
    }

    void abrirPuerto()
    {
        QFETCH(QByteArray, puerto);
        QFETCH(bool, abre);
        QCOMPARE(OpenFpctrl(puerto.constData()) != 0, abre);
        QCOMPARE(CheckFprinter() != 0, abre);
        QCOMPARE(CloseFpctrl() != 0, abre);
    }

    // Nothing reaches a printer without an open port, also after a port was open and closed.
    void puertoCerradoRechazaTodo()
    {
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            const Envio e = enviar(QStringLiteral("I0X"));
            QCOMPARE(e.resultado, 0);
            QCOMPARE(e.error, error::Comunicacion);
            QCOMPARE(leerEstado().error, error::Comunicacion);
            QCOMPARE(CheckFprinter(), 0);
            std::int32_t s = 0, err = 0;
            QCOMPARE(UploadReportCmd(s, err, "U3A000001000001", QFile::encodeName(carpeta.filePath("r.txt")).constData()), 0);
            QCOMPARE(err, error::Comunicacion);
            QCOMPARE(CloseFpctrl(), 0);
            QVERIFY(OpenFpctrl("COM1:"));
            QVERIFY(CloseFpctrl());
        }
        QVERIFY(simulador::papel(kCom1).isEmpty());
    }

    void facturaCompleta()
    {
        QVERIFY(OpenFpctrl("COM1:"));
        enviarTodos(kEncabezadoFactura);
        QCOMPARE(leerEstado().status, status::EnEspera); // the header waits for the first line
        enviarTodos(kLineasFactura);
        QCOMPARE(leerEstado().status, status::FacturaAbierta);
        const Envio pago = enviar(QStringLiteral("101"));
        QCOMPARE(pago.resultado, 1);
        QCOMPARE(pago.status, status::EnEspera);
        QVERIFY(CloseFpctrl());

        const EstadoFiscal e = simulador::estado(kCom1);
        QCOMPARE(e.ultimaFactura, 1);
        QVERIFY(!e.documento);
        QVERIFY(e.encabezado.isEmpty());
        QCOMPARE(e.diarios.facturas.cantidad, 1);
        QCOMPARE(e.diarios.facturas.exento, 1000);
        QCOMPARE(e.diarios.facturas.baseGravada, 3100);
        QCOMPARE(e.diarios.facturas.iva, 496);
        QCOMPARE(e.diarios.facturas.total(), 4596);
        QCOMPARE(e.diarios.pagos.value(1), 4596);

        const QString papel = simulador::papel(kCom1);
        for (const char *esperado : {"FACTURA", "N° 00000001", "FECHA: 05/03/2024", "Nombre: José Pérez",
                                     "Direccion: Av. Bolívar", "Piso 3, Local 12", "Modo de Pago: Efectivo", "HARINA",
                                     "2,000 x 15,50", "31,00 G", "PAN", "10,00 E", "IVA G 16,00%", "45,96", "PAGO 01"})
            QVERIFY2(papel.contains(QString::fromUtf8(esperado)), esperado);
        QVERIFY(papel.indexOf(QStringLiteral("Nombre:")) < papel.indexOf(QStringLiteral("HARINA")));
        for (const QString &linea : papel.split(u'\n'))
            QVERIFY2(linea.size() <= 40, qPrintable(linea));

        const auto copias = simulador::memoriaAuditoria(kCom1);
        QCOMPARE(copias.size(), 1);
        QCOMPARE(copias[0].numero, 1);
        QVERIFY(copias[0].texto.join(u'\n').contains(QStringLiteral("HARINA")));
    }

    void totales_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<qint64>("exento");
        QTest::addColumn<qint64>("base");
        QTest::addColumn<qint64>("iva");
        QTest::newRow("media unidad") << QStringList{"!000000001000000500X"} << 0ll << 5ll << 1ll;
        QTest::newRow("iva sobre la base, no por linea")
            << QStringList{"!000000000300001000A", "!000000000300001000B", "!000000000300001000C"} << 0ll << 9ll << 1ll;
        QTest::newRow("cantidad con milesimas") << QStringList{"!000000003300000333X"} << 0ll << 11ll << 2ll;
        QTest::newRow("precio grande") << QStringList{"!999999999901000000X"} << 0ll << 9999999999000ll << 1599999999840ll;
        QTest::newRow("exenta y gravada") << QStringList{" 000000155000002000A", "!000000155000002000B"} << 3100ll << 3100ll
                                          << 496ll;
    }

    // The printer's own arithmetic: whole cents, halves away from zero, IVA on the document's base.
    void totales()
    {
        QFETCH(QStringList, lineas);
        QFETCH(qint64, exento);
        QFETCH(qint64, base);
        QFETCH(qint64, iva);
        ImpresoraFiscal impresora(simulador::carpeta(kCom2));
        for (const QString &l : lineas)
            QVERIFY(impresora.ejecutar(l).aceptado);
        const Documento &d = *impresora.estado().documento;
        QCOMPARE(d.exento(), exento);
        QCOMPARE(d.baseGravada(), base);
        QCOMPARE(d.iva(), iva);
        QVERIFY(impresora.ejecutar(QStringLiteral("101")).aceptado);
        QCOMPARE(impresora.estado().diarios.pagos.value(1), exento + base + iva);
    }

    void pagos_data()
    {
        QTest::addColumn<QStringList>("comandos");
        QTest::addColumn<QList<bool>>("aceptados");
        QTest::addColumn<bool>("cerrada");
        QTest::addColumn<qint64>("igtf");
        // total 45.96
        QTest::newRow("igtf apagado, un pago") << QStringList{"101"} << QList<bool>{true} << true << 0ll;
        QTest::newRow("tarjeta") << QStringList{"110"} << QList<bool>{true} << true << 0ll;
        QTest::newRow("igtf, pago en bolivares") << QStringList{"101", "199"} << QList<bool>{true, false} << true << 0ll;
        QTest::newRow("igtf, divisa completa")
            << QStringList{"220000000004596", "101", "199"} << QList<bool>{true, true, true} << true << 138ll;
        QTest::newRow("igtf, divisa y bolivares")
            << QStringList{"220000000002000", "101", "199"} << QList<bool>{true, true, true} << true << 60ll;
        QTest::newRow("bolivares y resto en divisa")
            << QStringList{"201000000002000", "120", "199"} << QList<bool>{true, true, true} << true << 78ll;
        QTest::newRow("divisa sin cierre queda abierta")
            << QStringList{"220000000005000", "101"} << QList<bool>{true, true} << false << 0ll;
        QTest::newRow("cierre antes de cubrir el total")
            << QStringList{"220000000001000", "199"} << QList<bool>{true, false} << false << 0ll;
        QTest::newRow("pagos parciales en bolivares cierran")
            << QStringList{"201000000004000", "209000000000596"} << QList<bool>{true, true} << true << 0ll;
        QTest::newRow("vuelto") << QStringList{"201000000005000"} << QList<bool>{true} << true << 0ll;
        QTest::newRow("no hay mas lineas tras un pago")
            << QStringList{"201000000001000", "!000000100000001000X", "101"} << QList<bool>{true, false, true} << true << 0ll;
    }

    void pagos()
    {
        QFETCH(QStringList, comandos);
        QFETCH(QList<bool>, aceptados);
        QFETCH(bool, cerrada);
        QFETCH(qint64, igtf);
        QVERIFY(OpenFpctrl("COM1:"));
        enviarTodos(kEncabezadoFactura + kLineasFactura);
        for (qsizetype i = 0; i < comandos.size(); ++i) {
            const Envio e = enviar(comandos[i]);
            QVERIFY2((e.resultado != 0) == aceptados[i], qPrintable(comandos[i]));
            QCOMPARE(e.error, aceptados[i] ? error::Ninguno : error::Fiscal);
        }
        const EstadoFiscal e = simulador::estado(kCom1);
        QCOMPARE(!e.documento, cerrada);
        QCOMPARE(leerEstado().status, cerrada ? status::EnEspera : status::FacturaAbierta);
        if (cerrada) {
            QCOMPARE(e.diarios.facturas.total(), 4596);
            QCOMPARE(e.diarios.facturas.igtf, igtf);
            QCOMPARE(simulador::papel(kCom1).contains(QStringLiteral("IGTF 3,00%")), igtf > 0);
        }
    }

    void notaDeCredito()
    {
        QVERIFY(OpenFpctrl("COM1:"));
        enviarTodos(kEncabezadoFactura + kLineasFactura + QStringList{"101"});
        // A credit note needs the invoice it returns; its lines are not an invoice's.
        QCOMPARE(enviar(QStringLiteral("d1000000155000001000HARINA")).error, error::Fiscal);
        enviarTodos(kEncabezadoNota);
        enviarTodos({QStringLiteral("d1000000155000001000HARINA"), QStringLiteral("d0000000100000001000PAN")});
        QCOMPARE(leerEstado().status, status::NotaCreditoAbierta);
        QCOMPARE(enviar(QStringLiteral("!000000155000001000HARINA")).error, error::Fiscal);
        enviarTodos({QStringLiteral("101")});

        const EstadoFiscal e = simulador::estado(kCom1);
        QCOMPARE(e.ultimaFactura, 1);
        QCOMPARE(e.ultimaNotaCredito, 1);
        QCOMPARE(e.diarios.notasCredito.cantidad, 1);
        QCOMPARE(e.diarios.notasCredito.total(), 1550 + 248 + 1000);
        QCOMPARE(e.diarios.facturas.total(), 4596);
        const QString papel = simulador::papel(kCom1);
        for (const char *esperado : {"NOTA DE CREDITO", "RIF/C.I.: V12345678", "RAZON SOCIAL: José Pérez",
                                     "FACTURA AFECTADA: 123", "SERIAL IMPRESORA: Q4K2758306"})
            QVERIFY2(papel.contains(QString::fromUtf8(esperado)), esperado);
        // The invoice's customer block is not repeated on the credit note.
        QCOMPARE(papel.count(QStringLiteral("Nombre: José Pérez")), 1);
    }

    void reportesXyZ()
    {
        QVERIFY(OpenFpctrl("COM1:"));
        enviarTodos(kLineasFactura);
        QCOMPARE(enviar(QStringLiteral("I0X")).error, error::Fiscal); // not with a document open
        QCOMPARE(enviar(QStringLiteral("I0Z")).error, error::Fiscal);
        enviarTodos({QStringLiteral("101"), QStringLiteral("I0X")});
        EstadoFiscal e = simulador::estado(kCom1);
        QCOMPARE(e.ultimoZ, 0);
        QCOMPARE(e.diarios.facturas.total(), 4596);
        QVERIFY(simulador::papel(kCom1).contains(QStringLiteral("REPORTE X")));

        enviarTodos({QStringLiteral("I0Z")});
        e = simulador::estado(kCom1);
        QCOMPARE(e.ultimoZ, 1);
        QCOMPARE(e.diarios.facturas.cantidad, 0);
        QCOMPARE(e.diarios.facturas.total(), 0);
        QVERIFY(e.diarios.pagos.isEmpty());
        QCOMPARE(e.ultimaFactura, 1); // invoice numbers run on across the day's close
        QVERIFY(simulador::papel(kCom1).contains(QStringLiteral("REPORTE Z")));

        simulador::fijarReloj(QDateTime(QDate(2024, 3, 6), QTime(21, 0)));
        enviarTodos(kLineasFactura + QStringList{"101", "I0Z"});
        const auto memoria = simulador::memoriaFiscal(kCom1);
        QCOMPARE(memoria.size(), 2);
        QCOMPARE(memoria[0].numero, 1);
        QCOMPARE(memoria[0].totales.facturas.total(), 4596);
        QCOMPARE(memoria[0].fechaHora.date(), QDate(2024, 3, 5));
        QCOMPARE(memoria[1].numero, 2);
        QCOMPARE(memoria[1].totales.facturas.primero, 2);

        // Extracts of the fiscal memory, printed and uploaded.
        enviarTodos({QStringLiteral("I3A000001000002"), QStringLiteral("I2A060324060324")});
        QVERIFY(simulador::papel(kCom1).contains(QStringLiteral("MEMORIA FISCAL")));
        const QString archivo = carpeta.filePath(QStringLiteral("Lectura.txt"));
        std::int32_t s = 0, err = 0;
        QCOMPARE(UploadReportCmd(s, err, "U2A060324060324", QFile::encodeName(archivo).constData()), 1);
        QFile lectura(archivo);
        QVERIFY(lectura.open(QIODevice::ReadOnly));
        const QString extracto = QString::fromUtf8(lectura.readAll());
        QVERIFY(extracto.contains(QStringLiteral("Z N° 0002")));
        QVERIFY(!extracto.contains(QStringLiteral("Z N° 0001")));
        // Uploads go only to a file, prints only to paper.
        QCOMPARE(enviar(QStringLiteral("U3A000001000002")).error, error::Fiscal);
        QCOMPARE(UploadReportCmd(s, err, "I3A000001000002", QFile::encodeName(archivo).constData()), 0);
        QCOMPARE(err, error::Fiscal);
    }

    void memoriaDeAuditoria()
    {
        QVERIFY(OpenFpctrl("COM1:"));
        enviarTodos(kLineasFactura + QStringList{"101"});
        simulador::fijarReloj(QDateTime(QDate(2024, 3, 7), QTime(9, 0)));
        enviarTodos({QStringLiteral("!000000777700001000CAFE"), QStringLiteral("101")});
        enviarTodos({QStringLiteral("RF00000020000002")});
        QString papel = simulador::papel(kCom1);
        const QString copia = papel.mid(papel.lastIndexOf(QStringLiteral("MEMORIA DE AUDITORIA")));
        QVERIFY(copia.contains(QStringLiteral("CAFE")));
        QVERIFY(!copia.contains(QStringLiteral("HARINA")));
        enviarTodos({QStringLiteral("Rf02403050240305")});
        papel = simulador::papel(kCom1);
        const QString porFecha = papel.mid(papel.lastIndexOf(QStringLiteral("MEMORIA DE AUDITORIA")));
        QVERIFY(porFecha.contains(QStringLiteral("HARINA")));
        QVERIFY(!porFecha.contains(QStringLiteral("CAFE")));
        enviarTodos({QStringLiteral("E")});
        QVERIFY(simulador::papel(kCom1).contains(QStringLiteral("FACTURAS GUARDADAS                     2")));
    }

    void documentoNoFiscal()
    {
        QVERIFY(OpenFpctrl("COM1:"));
        enviarTodos({QStringLiteral("800Documento No Fical"), QStringLiteral("800Usuario: María")});
        QCOMPARE(leerEstado().status, status::NoFiscalAbierto);
        QCOMPARE(enviar(kLineasFactura[0]).error, error::Fiscal);
        enviarTodos({QStringLiteral("810Fin de Documento")});
        QCOMPARE(leerEstado().status, status::EnEspera);
        enviarTodos(kLineasFactura);
        QCOMPARE(enviar(QStringLiteral("800Texto")).error, error::Fiscal); // not inside an invoice
        const EstadoFiscal e = simulador::estado(kCom1);
        QCOMPARE(e.ultimoNoFiscal, 1);
        QCOMPARE(e.diarios.noFiscales, 1);
        const QString papel = simulador::papel(kCom1);
        QVERIFY(papel.contains(QStringLiteral("Usuario: María")));
        QVERIFY(papel.contains(QStringLiteral("Fin de Documento")));
    }

    void comandosAceptados_data()
    {
        QTest::addColumn<QString>("comando");
        for (const char *c :
             {"i01Nombre: ", "i05Modo de Pago: Efectivo", "iR*", "iF* 42 ", "iD*05/03/2024", "iD*5-3-24", "iD*05.03.24", "I0X",
              "I2A010124311224", "I3A000001000001", "Rf02401010240131", "RF00000010000001", "E", "800Documento No Fical"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }

    // The forms the program sends, the edge of each field included, taken by an idle printer.
    void comandosAceptados()
    {
        QFETCH(QString, comando);
        ImpresoraFiscal impresora(simulador::carpeta(kCom2));
        const Respuesta r = impresora.ejecutar(comando);
        QVERIFY(r.aceptado);
        QCOMPARE(r.error, error::Ninguno);
    }

    void comandosRechazados_data()
    {
        QTest::addColumn<QString>("comando");
        const std::pair<const char *, const char *> casos[] = {
            {"vacio", ""},
            {"desconocido", "X"},
            {"linea de encabezado 6", "i06Hola"},
            {"campo de nota desconocido", "iX*1"},
            {"factura no numerica", "iF*12a"},
            {"factura vacia", "iF*"},
            {"fecha imposible", "iD*31/02/24"},
            {"fecha sin forma", "iD*ayer"},
            {"linea corta", "!12345"},
            {"precio con letra", "!00000015a000002000HARINA"},
            {"cantidad cero", "!000000155000000000HARINA"},
            {"marca desconocida", "#000000155000002000HARINA"},
            {"marca de nota desconocida", "d2000000155000002000HARINA"},
            {"pago sin codigo", "1"},
            {"codigo 00", "100"},
            {"codigo 25", "125"},
            {"pago directo largo", "1011"},
            {"pago parcial corto", "22000000000100"},
            {"pago parcial cero", "220000000000000"},
            {"reporte desconocido", "I0Y"},
            {"fechas cortas", "I2A010124"},
            {"fecha invalida", "I2A320124010124"},
            {"fechas al reves", "I2A020124010124"},
            {"numeros sin ceros", "I3A0010010"},
            {"z vacios", "I3A0000"},
            {"z al reves", "I3A000002000001"},
            {"auditoria sin cero", "Rf24010112401011"},
            {"auditoria numeros cortos", "RF000001000001"},
            {"caracter de control", "!000000155000002000HAR\nINA"},
            {"cierre no fiscal sin documento", "810Fin de Documento"},
            {"cierre sin documento", "199"},
            {"pago sin documento", "101"},
            {"subtotal sin documento", "3"},
            {"nota sin factura afectada", "d1000000155000002000HARINA"},
        };
        for (const auto &[nombre, comando] : casos)
            QTest::newRow(nombre) << QString::fromLatin1(comando);
    }

    void comandosRechazados()
    {
        QFETCH(QString, comando);
        QVERIFY(OpenFpctrl("COM1:"));
        const Envio e = enviar(comando);
        QCOMPARE(e.resultado, 0);
        QCOMPARE(e.error, error::Fiscal);
        QCOMPARE(e.status, status::EnEspera);
        QCOMPARE(leerEstado().error, error::Fiscal);
        const EstadoFiscal estado = simulador::estado(kCom1);
        QVERIFY(!estado.documento);
        QVERIFY(estado.encabezado.isEmpty());
        QCOMPARE(estado.ultimaFactura + estado.ultimaNotaCredito + estado.ultimoNoFiscal + estado.ultimoZ, 0);
        QVERIFY(simulador::papel(kCom1).isEmpty());
        // The next good command clears the error word.
        enviarTodos({QStringLiteral("I0X")});
        QCOMPARE(leerEstado().error, error::Ninguno);
    }

    void apagadaSinPapelYFallos()
    {
        QVERIFY(OpenFpctrl("COM1:"));
        enviarTodos({kLineasFactura[0]});

        simulador::apagar(kCom1);
        QCOMPARE(CheckFprinter(), 0);
        Envio e = leerEstado();
        QCOMPARE(e.status, status::Desconocido);
        QCOMPARE(e.error, error::SinRespuesta);
        QCOMPARE(textoError(e.error), QStringLiteral("No hay respuesta"));
        e = enviar(kLineasFactura[1]);
        QCOMPARE(e.resultado, 0);
        QCOMPARE(e.error, error::SinRespuesta);
        simulador::encender(kCom1);
        QCOMPARE(CheckFprinter(), 1);

        simulador::quitarPapel(kCom1);
        QCOMPARE(CheckFprinter(), 1); // it answers, it cannot print
        QCOMPARE(leerEstado().error, error::FinPapel);
        QCOMPARE(textoError(error::FinPapel), QStringLiteral("Error fin de papel"));
        const QString antes = simulador::papel(kCom1);
        e = enviar(kLineasFactura[1]);
        QCOMPARE(e.resultado, 0);
        QCOMPARE(e.error, error::FinPapel);
        QCOMPARE(e.status, status::FacturaAbierta);
        QCOMPARE(simulador::papel(kCom1), antes);
        simulador::reponerPapel(kCom1);

        simulador::fallarSiguiente(kCom1, error::Mecanico);
        e = enviar(kLineasFactura[1]);
        QCOMPARE(e.resultado, 0);
        QCOMPARE(e.error, error::Mecanico);
        QCOMPARE(simulador::estado(kCom1).documento->lineas.size(), 1);

        // The document survives all of it and ends as if nothing happened.
        enviarTodos({kLineasFactura[1], QStringLiteral("101")});
        QCOMPARE(simulador::estado(kCom1).diarios.facturas.total(), 4596);
    }

    void persistencia()
    {
        QVERIFY(OpenFpctrl("COM2:"));
        enviarTodos(kEncabezadoFactura + QStringList{kLineasFactura[0]});
        QVERIFY(CloseFpctrl());
        simulador::quitarPapel(kCom2);

        QVERIFY(OpenFpctrl("COM2:"));
        QCOMPARE(leerEstado().status, status::FacturaAbierta);
        QCOMPARE(leerEstado().error, error::FinPapel);
        simulador::reponerPapel(kCom2);
        enviarTodos({kLineasFactura[1], QStringLiteral("101"), QStringLiteral("I0Z")});
        // Opening another port lets this one go; each port is a printer of its own.
        QVERIFY(OpenFpctrl("COM1:"));
        QCOMPARE(simulador::estado(kCom1).ultimaFactura, 0);
        QVERIFY(CloseFpctrl());

        QVERIFY(OpenFpctrl("COM2:"));
        enviarTodos(kLineasFactura + QStringList{"101"});
        QVERIFY(CloseFpctrl());
        const EstadoFiscal e = simulador::estado(kCom2);
        QCOMPARE(e.ultimaFactura, 2);
        QCOMPARE(e.ultimoZ, 1);
        QCOMPARE(e.diarios.facturas.cantidad, 1);
        QCOMPARE(simulador::memoriaFiscal(kCom2).size(), 1);
        QCOMPARE(simulador::memoriaFiscal(kCom2)[0].totales.facturas.total(), 4596);
        QCOMPARE(simulador::memoriaAuditoria(kCom2).size(), 2);
        QCOMPARE(simulador::papel(kCom2).count(QStringLiteral("Nombre: José Pérez")), 1);
    }

    // A state the printer cannot read is refused, never replaced by a blank one that would issue
    // invoice numbers and Z reports a second time.
    void memoriaDanada()
    {
        QVERIFY(OpenFpctrl("COM1:"));
        enviarTodos(kLineasFactura + QStringList{"101"});
        QVERIFY(CloseFpctrl());
        const QString ruta = QDir(simulador::carpeta(kCom1)).filePath(QStringLiteral("estado.json"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{\"ultimaFactura\": ");
        f.close();

        QVERIFY(OpenFpctrl("COM1:"));
        QCOMPARE(leerEstado().error, error::MemoriaFiscal);
        const Envio e = enviar(kLineasFactura[0]);
        QCOMPARE(e.resultado, 0);
        QCOMPARE(e.error, error::MemoriaFiscal);
        QVERIFY(CloseFpctrl());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("{\"ultimaFactura\": "));
    }

    void trama_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("eventos"); // A ack, N nak, Q enq, E eot, T frame, D broken frame, R noise
        QTest::addColumn<QByteArray>("texto"); // the text of the last frame
        QTest::newRow("comando") << QByteArray("\x02I0X\x03\x22", 6) << "T" << QByteArray("I0X");
        QTest::newRow("lrc que vale STX") << trama::armar("101") << "T" << QByteArray("101");
        QTest::newRow("lrc dañado") << QByteArray("\x02I0X\x03\x23", 6) << "D" << QByteArray("I0X");
        QTest::newRow("respuestas sueltas") << QByteArray("\x06\x15\x05\x04", 4) << "ANQE" << QByteArray();
        QTest::newRow("ruido antes de la trama") << QByteArray("xy") + trama::armar("E") << "RRT" << QByteArray("E");
        QTest::newRow("trama cortada por otra") << QByteArray("\x02I0") + trama::armar("I0Z") << "RT" << QByteArray("I0Z");
        QTest::newRow("acuse y estado") << QByteArray(1, trama::ACK) + trama::armar(trama::textoEstado(5, 0)) << "AT"
                                        << QByteArray("00050000");
    }

    // Frames read back whatever pieces the line delivers them in: here one byte at a time.
    void trama()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, eventos);
        QFETCH(QByteArray, texto);
        trama::Lector lector;
        QString vistos;
        QByteArray ultimo;
        for (char c : bytes) {
            lector.agregar(QByteArrayView(&c, 1));
            while (const auto e = lector.siguiente()) {
                vistos += QStringLiteral("ANQETDR").at(int(e->tipo));
                if (!e->texto.isEmpty())
                    ultimo = e->texto;
            }
        }
        QCOMPARE(vistos, eventos);
        QCOMPARE(ultimo, texto);
        QCOMPARE(trama::lrc("I0X\x03"), char(0x22));
        QCOMPARE(trama::leerEstado(trama::textoEstado(status::FacturaAbierta, error::SinRespuesta))->error, error::SinRespuesta);
        QVERIFY(!trama::cabe(QByteArray("I0X\x03", 4)));
    }

    void porLaLinea_data()
    {
        QTest::addColumn<QStringList>("antes"); // sent the same way first, not compared
        QTest::addColumn<QStringList>("pasos");
        const QStringList factura = kEncabezadoFactura + kLineasFactura + QStringList{"101"};
        // a refused command on the way: the same words come back as from the printer at hand
        QTest::newRow("factura") << QStringList{}
                                 << kEncabezadoFactura + kLineasFactura
                + QStringList{"I0Z", "220000000002000", "101", "199", "199"};
        QTest::newRow("nota de credito") << factura
                                         << kEncabezadoNota
                + QStringList{"d1000000155000001000HARINA", "d0000000100000001000PAN", "101"};
        QTest::newRow("reporte X") << factura << QStringList{"I0X"};
        QTest::newRow("reporte Z") << factura << QStringList{"I0Z", "I0Z"};
        QTest::newRow("auditoria por fechas")
            << factura + QStringList{"I0Z"}
            << QStringList{"I2A050324050324", "Rf02403050240305", ">U2A050324050324", ">I2A050324050324", "E"};
        QTest::newRow("auditoria por numeros")
            << factura + QStringList{"I0Z"}
            << QStringList{"I3A000001000001", "RF00000010000001", ">U3A000001000001", "U3A000001000001", "RF00000010000009"};
    }

    // The same commands give the same paper, the same words and the same report files through the
    // serial link to the simulator at its far end as on the simulator itself.
    void porLaLinea()
    {
        QFETCH(QStringList, antes);
        QFETCH(QStringList, pasos);
        const auto correr = [&](const QString &puerto, const QString &archivo) {
            QList<QList<int>> palabras;
            if (!OpenFpctrl(ansi(puerto).constData()))
                return palabras;
            for (const QString &c : antes)
                paso(c, archivo);
            for (const QString &c : pasos) {
                const Envio e = paso(c, archivo);
                palabras.append({e.resultado, e.status, e.error});
            }
            Envio e = leerEstado();
            palabras.append({e.resultado, e.status, e.error});
            CloseFpctrl();
            return palabras;
        };
        const QList<QList<int>> directo = correr(kCom1, carpeta.filePath(QStringLiteral("directo.txt")));
        QCOMPARE(directo.size(), pasos.size() + 1);

        PorLaLinea l;
        const QList<QList<int>> serie = correr(kCom2, carpeta.filePath(QStringLiteral("serie.txt")));
        QCOMPARE(serie, directo);
        QVERIFY(!simulador::papel(kCom1).isEmpty());
        QCOMPARE(simulador::papel(kCom3), simulador::papel(kCom1));
        QCOMPARE(leer(carpeta.filePath(QStringLiteral("serie.txt"))), leer(carpeta.filePath(QStringLiteral("directo.txt"))));
        QCOMPARE(simulador::memoriaAuditoria(kCom3).size(), simulador::memoriaAuditoria(kCom1).size());
        // every command the printer took, taken once, in order
        QByteArrayList tomados;
        for (const QString &c : antes + pasos)
            tomados.append(ansi(c.startsWith(u'>') ? c.mid(1) : c));
        QByteArrayList esperados;
        for (qsizetype i = 0; i < tomados.size(); ++i)
            if (i < antes.size() || directo[i - antes.size()][0])
                esperados.append(tomados[i]);
        QCOMPARE(l.tomados(), esperados);
        QVERIFY(simulador::papel(kCom2).isEmpty()); // COM2's own folder holds no printer
    }

    void fallasDeLaLinea_data()
    {
        QTest::addColumn<QString>("falla");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("status");
        // command frames the far end reads for the refused line: a command that may have been taken is
        // not sent again. A NAK or a broken frame is followed by the printer's state report, which the
        // same fault keeps from coming (its tries): whether the line was taken is not known, and it is
        // not sent again.
        QTest::addColumn<int>("tramas");
        QTest::newRow("NAK") << "nak" << int(error::Comunicacion) << int(status::FacturaAbierta) << 2 + kReintentos;
        QTest::newRow("LRC dañado") << "lrc" << int(error::Comunicacion) << int(status::FacturaAbierta) << 2 + kReintentos;
        QTest::newRow("deja de responder") << "calla" << int(error::SinRespuesta) << int(status::Desconocido) << 1;
        QTest::newRow("cable desenchufado") << "cable" << int(error::SinRespuesta) << int(status::Desconocido) << 0;
    }

    // Mid-invoice, the second line meets a fault of the line: it is refused with the link's own error
    // word, which has its text for the caller's message; it went out at most the resend limit again, and
    // nothing the printer had taken was sent twice.
    void fallasDeLaLinea()
    {
        QFETCH(QString, falla);
        QFETCH(int, error);
        QFETCH(int, status);
        QFETCH(int, tramas);
        PorLaLinea l;
        QVERIFY(OpenFpctrl("COM2:"));
        enviarTodos(kEncabezadoFactura + QStringList{kLineasFactura[0]});
        const int antes = l.tramas();
        // silence is waited for briefly; an answer that comes is never late, however busy the machine
        if (falla == u"calla" || falla == u"cable")
            qputenv("TARVQUEN_FISCAL_ESPERA_MS", "150");
        if (falla == u"nak")
            l.linea.con([](ExtremoFiscal &e) { e.rechazarSiguientes(100); });
        else if (falla == u"lrc")
            l.linea.con([](ExtremoFiscal &e) { e.danarSiguientes(100); });
        else if (falla == u"calla")
            l.linea.con([](ExtremoFiscal &e) { e.callarTras(0); });
        else
            l.linea.desenchufar();

        const Envio e = enviar(kLineasFactura[1]);
        QCOMPARE(e.resultado, 0);
        QCOMPARE(e.error, error);
        QCOMPARE(e.status, status);
        QVERIFY(!textoError(e.error).isEmpty());
        QCOMPARE(l.tramas() - antes, tramas);
        QVERIFY(informeEnlace());
        QVERIFY(informeEnlace()->envios <= 1 + kReintentos);
        QCOMPARE(l.tomados().size(), kEncabezadoFactura.size() + 1);
        QCOMPARE(simulador::estado(kCom3).documento->lineas.size(), 1);
        QCOMPARE(simulador::papel(kCom3).count(QStringLiteral("HARINA")), 1);
        if (falla == u"cable") {
            // gone for good: every call says so at once, and the port still closes
            QCOMPARE(CheckFprinter(), 0);
            QCOMPARE(leerEstado().error, error::SinRespuesta);
            QVERIFY(CloseFpctrl());
            QCOMPARE(OpenFpctrl("COM2:"), 0);
        }
    }

    // A fault that passes is resent through; a status answer broken every time is the link's word.
    void lineaQueSeRecupera()
    {
        PorLaLinea l;
        QVERIFY(OpenFpctrl("COM2:"));
        QVERIFY(subirEstado(carpeta.filePath(QStringLiteral("estado.txt"))));
        l.linea.con([](ExtremoFiscal &e) { e.rechazarSiguientes(1); });
        enviarTodos({kLineasFactura[0]});
        QCOMPARE(informeEnlace()->envios, 2);
        // the broken line, then its state report broken once, read again: the line was not taken and goes again
        l.linea.con([](ExtremoFiscal &e) { e.danarSiguientes(kReintentos); });
        enviarTodos({kLineasFactura[1]});
        QCOMPARE(informeEnlace()->envios, 2);
        l.linea.con([](ExtremoFiscal &e) { e.danarRespuestas(1); });
        Envio estado = leerEstado();
        QCOMPARE(estado.resultado, 1);
        QCOMPARE(estado.status, status::FacturaAbierta);
        QCOMPARE(informeEnlace()->envios, 2);
        l.linea.con([](ExtremoFiscal &e) { e.danarRespuestas(100); });
        estado = leerEstado();
        QCOMPARE(estado.resultado, 0);
        QCOMPARE(estado.error, error::Comunicacion);
        QCOMPARE(informeEnlace()->visto, VistoEnlace::TramaDanada);
        QCOMPARE(CheckFprinter(), 0);
        l.linea.con([](ExtremoFiscal &e) { e.danarRespuestas(0); });
        // a broken report line is asked for again
        enviarTodos({QStringLiteral("101"), QStringLiteral("I0Z")});
        l.linea.con([](ExtremoFiscal &e) { e.danarRespuestas(2); });
        std::int32_t s = 0, err = 0;
        const QString archivo = carpeta.filePath(QStringLiteral("Reporte.txt"));
        QCOMPARE(UploadReportCmd(s, err, "U3A000001000001", QFile::encodeName(archivo).constData()), 1);
        QVERIFY(leer(archivo).contains(QStringLiteral("Z N° 0001")));
        QCOMPARE(l.tomados(),
                 (QByteArrayList{ansi(kLineasFactura[0]), ansi(kLineasFactura[1]), "101", "I0Z", "U3A000001000001"}));
        // a printer switched off answers nothing
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "150");
        l.linea.con([](ExtremoFiscal &e) { e.impresora().encender(false); });
        QCOMPARE(CheckFprinter(), 0);
        QCOMPARE(leerEstado().error, error::SinRespuesta);
        QCOMPARE(informeEnlace()->visto, VistoEnlace::SinRespuesta);
    }

    // Broken report lines during an upload: each is asked for again up to the line's resend limit; one
    // more and the upload is given up as a fault of the line, with no file written.
    void subidaConLineasRotas_data()
    {
        QTest::addColumn<int>("rotas");
        QTest::addColumn<bool>("subido");
        QTest::newRow("hasta el límite") << kReintentos << true;
        QTest::newRow("una más que el límite") << kReintentos + 1 << false;
    }
    void subidaConLineasRotas()
    {
        QFETCH(int, rotas);
        QFETCH(bool, subido);
        PorLaLinea l;
        QVERIFY(OpenFpctrl("COM2:"));
        enviarTodos(kEncabezadoFactura + kLineasFactura + QStringList{QStringLiteral("101"), QStringLiteral("I0Z")});
        l.linea.con([rotas](ExtremoFiscal &e) { e.danarRespuestas(rotas); });
        std::int32_t s = 0, err = 0;
        const QString archivo = carpeta.filePath(QStringLiteral("ReporteRoto.txt"));
        QFile::remove(archivo);
        QCOMPARE(UploadReportCmd(s, err, "U3A000001000001", QFile::encodeName(archivo).constData()), int(subido));
        QCOMPARE(err, subido ? error::Ninguno : error::Comunicacion);
        QCOMPARE(QFile::exists(archivo), subido);
        if (subido)
            QVERIFY(leer(archivo).contains(QStringLiteral("Z N° 0001")));
        // the line is sound again afterwards
        QCOMPARE(leerEstado().resultado, 1);
    }

    void acusePerdido_data()
    {
        QTest::addColumn<int>("falla");
        QTest::addColumn<bool>("atrasado"); // the status request is answered while the command prints
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QStringList>("despues");
        const QStringList factura = kEncabezadoFactura + kLineasFactura;
        const std::pair<const char *, ExtremoFiscal::Acuse> fallas[] = {{"dañado", ExtremoFiscal::Acuse::Danado},
                                                                        {"perdido", ExtremoFiscal::Acuse::Perdido},
                                                                        {"tarde", ExtremoFiscal::Acuse::Tarde},
                                                                        {"NAK tras imprimirlo", ExtremoFiscal::Acuse::Nak}};
        for (const auto &[nombre, falla] : fallas) {
            for (const bool atrasado : {false, true}) {
                if (atrasado && falla != ExtremoFiscal::Acuse::Perdido)
                    continue;
                const char *estado = atrasado ? ", estado durante la impresion" : "";
                QTest::addRow("linea, acuse %s%s", nombre, estado)
                    << int(falla) << atrasado << kEncabezadoFactura + QStringList{kLineasFactura[0]} << kLineasFactura[1]
                    << QStringList{"101"};
                QTest::addRow("primera linea, acuse %s%s", nombre, estado)
                    << int(falla) << atrasado << kEncabezadoFactura << kLineasFactura[0] << QStringList{kLineasFactura[1], "101"};
                QTest::addRow("pago en divisa, acuse %s%s", nombre, estado)
                    << int(falla) << atrasado << factura << QStringLiteral("220000000002000") << QStringList{"101", "199"};
                QTest::addRow("pago que cierra, acuse %s%s", nombre, estado)
                    << int(falla) << atrasado << factura << QStringLiteral("101") << QStringList{};
                QTest::addRow("cierre, acuse %s%s", nombre, estado)
                    << int(falla) << atrasado << factura + QStringList{"220000000002000", "101"} << QStringLiteral("199")
                    << QStringList{};
                QTest::addRow("reporte Z, acuse %s%s", nombre, estado)
                    << int(falla) << atrasado << factura + QStringList{"101"} << QStringLiteral("I0Z") << QStringList{};
                QTest::addRow("primera linea no fiscal, acuse %s%s", nombre, estado)
                    << int(falla) << atrasado << QStringList{} << QStringLiteral("800HARINA") << QStringList{"810PAN"};
                QTest::addRow("cierre no fiscal, acuse %s%s", nombre, estado)
                    << int(falla) << atrasado << QStringList{"800HARINA"} << QStringLiteral("810PAN") << QStringList{};
            }
        }
    }

    // The printer takes the command and its ACK is broken, lost, late or a NAK, and may answer the
    // status request as it was before the command: its state report settles it, nothing is printed
    // twice, and the command counts as taken.
    void acusePerdido()
    {
        QFETCH(int, falla);
        QFETCH(bool, atrasado);
        QFETCH(QStringList, antes);
        QFETCH(QString, comando);
        QFETCH(QStringList, despues);
        PorLaLinea l;
        QVERIFY(OpenFpctrl("COM2:"));
        enviarTodos(antes);
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "500");
        l.linea.con([falla, atrasado](ExtremoFiscal &e) {
            e.fallarAcuses(ExtremoFiscal::Acuse(falla), 1);
            e.atrasarEstados(atrasado ? 1 : 0);
        });
        const Envio e = enviar(comando);
        QCOMPARE(e.resultado, 1);
        QCOMPARE(informeEnlace()->envios, 1);
        enviarTodos(despues);
        QVERIFY(CloseFpctrl());
        QCOMPARE(l.tomados().count(ansi(comando)), 1);
        const EstadoFiscal f = simulador::estado(kCom3);
        QVERIFY(!f.documento);
        const QString papel = simulador::papel(kCom3);
        QCOMPARE(papel.count(QStringLiteral("HARINA")), 1);
        QCOMPARE(papel.count(QStringLiteral("PAN")), 1);
        if (comando.startsWith(u'8')) {
            QCOMPARE(f.diarios.noFiscales, 1);
        } else if (comando == u"I0Z") {
            QCOMPARE(f.ultimoZ, 1);
            QCOMPARE(papel.count(QStringLiteral("REPORTE Z")), 1);
        } else {
            QCOMPARE(f.diarios.facturas.cantidad, 1);
            QCOMPARE(f.diarios.facturas.total(), 4596);
            QCOMPARE(papel.count(QStringLiteral("PAGO 20 DIVISAS")),
                     comando.startsWith(u'2') || despues.contains("199") || comando == u"199" ? 1 : 0);
        }
    }

    // Where the state cannot tell, nothing is sent again and the call says the command may have been
    // taken: an X report prints nothing the printer keeps.
    void acusePerdidoSinEstadoQueLoDiga()
    {
        PorLaLinea l;
        QVERIFY(OpenFpctrl("COM2:"));
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "500");
        l.linea.con([](ExtremoFiscal &e) { e.fallarAcuses(ExtremoFiscal::Acuse::Perdido, 1); });
        const Envio e = enviar(QStringLiteral("I0X"));
        QCOMPARE(e.resultado, 0);
        QCOMPARE(e.status, status::EnEspera);
        QCOMPARE(informeEnlace()->visto, VistoEnlace::Incierto);
        QVERIFY(!informeEnlace()->duda.isEmpty());
        QCOMPARE(informeEnlace()->envios, 1);
        QCOMPARE(simulador::papel(kCom3).count(QStringLiteral("REPORTE X")), 1);
    }

    void corteDeLuz_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("tras"); // 1: the printer takes the command and the power goes before its ACK; 0: lost in the cut
        const QStringList factura = kEncabezadoFactura + kLineasFactura;
        QTest::newRow("linea tomada") << kEncabezadoFactura + QStringList{kLineasFactura[0]} << kLineasFactura[1] << 1;
        QTest::newRow("primera linea tomada") << kEncabezadoFactura << kLineasFactura[0] << 1;
        QTest::newRow("pago en divisa tomado") << factura << QStringLiteral("220000000002000") << 1;
        QTest::newRow("pago que cierra, perdido") << factura << QStringLiteral("101") << 0;
        QTest::newRow("cierre, perdido") << factura + QStringList{"220000000004596"} << QStringLiteral("199") << 0;
    }

    // A power cut as a command goes: the printer comes back having annulled the open document. Whatever
    // became of the command, the document does not exist: the call says it cannot tell, and nothing is
    // sent again nor counted issued.
    void corteDeLuz()
    {
        QFETCH(QStringList, antes);
        QFETCH(QString, comando);
        QFETCH(int, tras);
        PorLaLinea l;
        QVERIFY(OpenFpctrl("COM2:"));
        enviarTodos(antes);
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "500");
        l.linea.con([tras](ExtremoFiscal &e) { e.cortarLuzTras(tras); });
        const Envio e = enviar(comando);
        QCOMPARE(e.resultado, 0);
        QCOMPARE(informeEnlace()->visto, VistoEnlace::Incierto);
        QCOMPARE(informeEnlace()->envios, 1);
        QCOMPARE(l.tomados().count(ansi(comando)), tras);
        const EstadoFiscal f = simulador::estado(kCom3);
        QVERIFY(!f.documento);
        QVERIFY(f.anterior && f.anterior->anulado);
        QCOMPARE(f.diarios.facturas.cantidad, 0);
    }

    void rechazoConAcusePerdido_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("comando");
        const QStringList factura = kEncabezadoFactura + kLineasFactura;
        QTest::newRow("linea") << kEncabezadoFactura + QStringList{kLineasFactura[0]} << kLineasFactura[1];
        QTest::newRow("primera linea") << kEncabezadoFactura << kLineasFactura[0];
        QTest::newRow("pago en divisa") << factura << QStringLiteral("220000000002000");
        QTest::newRow("pago que cierra") << factura << QStringLiteral("101");
        QTest::newRow("cierre") << factura + QStringList{"220000000004596"} << QStringLiteral("199");
        QTest::newRow("reporte Z") << factura + QStringList{"101"} << QStringLiteral("I0Z");
        QTest::newRow("primera linea no fiscal") << QStringList{} << QStringLiteral("800HARINA");
        QTest::newRow("cierre no fiscal") << QStringList{"800HARINA"} << QStringLiteral("810PAN");
    }

    // The command arrives broken and its NAK is lost: the state report shows it did not take effect, so
    // it goes again, once, and the printer takes it.
    void rechazoConAcusePerdido()
    {
        QFETCH(QStringList, antes);
        QFETCH(QString, comando);
        PorLaLinea l;
        QVERIFY(OpenFpctrl("COM2:"));
        enviarTodos(antes);
        // the program reads the printer's state before a document, as before any command it weighs
        QVERIFY(subirEstado(carpeta.filePath(QStringLiteral("antes.txt"))));
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "500");
        l.linea.con([](ExtremoFiscal &e) {
            e.danarSiguientes(1);
            e.fallarAcuses(ExtremoFiscal::Acuse::Perdido, 1);
        });
        const Envio e = enviar(comando);
        QCOMPARE(e.resultado, 1);
        QCOMPARE(informeEnlace()->envios, 2);
        QCOMPARE(l.tomados().count(ansi(comando)), 1);
        const EstadoFiscal f = simulador::estado(kCom3);
        if (comando.startsWith(u"22"))
            QCOMPARE(f.documento->pagadoDivisa(), 2000);
        else if (comando == u"I0Z")
            QCOMPARE(f.ultimoZ, 1);
        else if (esLineaDeDocumento(comando))
            QCOMPARE(f.documento->lineas.size(), antes.size() - kEncabezadoFactura.size() + 1);
        else
            QVERIFY(comando.startsWith(u"800") ? f.documento.has_value() : !f.documento);
    }

    // The Z refused (an invoice is open) with its NAK lost, when the printer's state could not be read
    // before it: without the last Z's number nothing tells whether it printed, and it is not sent again.
    void reporteZSinNumeroConocido()
    {
        PorLaLinea l;
        QVERIFY(OpenFpctrl("COM2:"));
        enviarTodos(kEncabezadoFactura + kLineasFactura + QStringList{"101", "I0Z", kLineasFactura[0]});
        // a new opening knows nothing of the printer; its state report breaks on the way
        QVERIFY(CloseFpctrl());
        QVERIFY(OpenFpctrl("COM2:"));
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "500");
        l.linea.con([](ExtremoFiscal &e) {
            e.danarRespuestas(1 + kReintentos);
            e.fallarAcuses(ExtremoFiscal::Acuse::Perdido, 1);
        });
        const int tramas = l.tramas();
        const Envio e = enviar(QStringLiteral("I0Z"));
        QCOMPARE(e.resultado, 0);
        QCOMPARE(informeEnlace()->visto, VistoEnlace::Incierto);
        QVERIFY2(informeEnlace()->duda.contains(QStringLiteral("último reporte Z")), qPrintable(informeEnlace()->duda));
        QCOMPARE(l.tomados().count("I0Z"), 1);
        QCOMPARE(simulador::estado(kCom3).ultimoZ, 1);
        // the state report before it, the Z once, and the state reports after it: never the Z again
        QCOMPARE(l.tramas() - tramas, 3);
    }

    // A NAK that comes late belongs to the first try: the state shows the line not taken, it goes again
    // once, and the printer's answer to that try is the one read.
    void rechazoTardioNoEsLaRespuestaDelReenvio()
    {
        PorLaLinea l;
        QVERIFY(OpenFpctrl("COM2:"));
        enviarTodos({kLineasFactura[0]});
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "500");
        l.linea.con([](ExtremoFiscal &e) {
            e.rechazarSiguientes(1);
            e.fallarAcuses(ExtremoFiscal::Acuse::Tarde, 1);
        });
        const Envio e = enviar(kLineasFactura[1]);
        QCOMPARE(e.resultado, 1);
        QCOMPARE(informeEnlace()->envios, 2);
        QCOMPARE(l.tomados(), (QByteArrayList{ansi(kLineasFactura[0]), ansi(kLineasFactura[1])}));
        QCOMPARE(simulador::estado(kCom3).documento->lineas.size(), 2);
        // the line counted for the resend: a third one refused with its NAK lost is seen not taken
        l.linea.con([](ExtremoFiscal &e) {
            e.rechazarSiguientes(1);
            e.fallarAcuses(ExtremoFiscal::Acuse::Perdido, 1);
        });
        QCOMPARE(enviar(QStringLiteral("!000000050000001000SAL")).resultado, 1);
        QCOMPARE(informeEnlace()->envios, 2);
        QCOMPARE(simulador::estado(kCom3).documento->lineas.size(), 3);
    }

    // A command the printer acknowledged is taken, also when the status after it cannot be read.
    void tomadoSinEstadoLegible()
    {
        PorLaLinea l;
        QVERIFY(OpenFpctrl("COM2:"));
        enviarTodos({kLineasFactura[0]});
        l.linea.con([](ExtremoFiscal &e) { e.danarRespuestas(100); });
        const Envio e = enviar(kLineasFactura[1]);
        QCOMPARE(e.resultado, 1);
        QCOMPARE(e.status, status::Desconocido);
        QCOMPARE(e.error, error::Comunicacion);
        QCOMPARE(informeEnlace()->envios, 1);
        QCOMPARE(simulador::estado(kCom3).documento->lineas.size(), 2);
    }

    // The wait and the resend limit hold from the next command on, with the port already open.
    void esperasDelSiguienteComando()
    {
        PorLaLinea l;
        QVERIFY(OpenFpctrl("COM2:"));
        enviarTodos({kLineasFactura[0]});
        // every frame refused, the state report's too: the line is not known taken, and goes once
        l.linea.con([](ExtremoFiscal &e) { e.rechazarSiguientes(100); });
        qputenv("TARVQUEN_FISCAL_REINTENTOS", "0");
        QCOMPARE(enviar(kLineasFactura[1]).error, error::Comunicacion);
        QCOMPARE(informeEnlace()->envios, 1);
        QCOMPARE(informeEnlace()->visto, VistoEnlace::Incierto);
        qputenv("TARVQUEN_FISCAL_REINTENTOS", QByteArray::number(kReintentos));
        // silence: waited for 3 s a try when the port opened, 150 ms now
        l.linea.con([](ExtremoFiscal &e) { e.callarTras(0); });
        qputenv("TARVQUEN_FISCAL_ESPERA_MS", "150");
        QElapsedTimer reloj;
        reloj.start();
        QCOMPARE(leerEstado().error, error::SinRespuesta);
        QVERIFY2(reloj.elapsed() < 2500, qPrintable(QString::number(reloj.elapsed())));
    }

    // The device refuses the line's parity: the port does not open, and the reason names the setting.
    void paridadRechazada()
    {
        PorLaLinea l;
        qputenv("TARVQUEN_FISCAL_COM2_PARIDAD", "par");
        QCOMPARE(OpenFpctrl("COM2:"), 0);
        QVERIFY2(motivoApertura().contains(QStringLiteral("fiscal_com2_paridad")), qPrintable(motivoApertura()));
        QVERIFY(motivoApertura().contains(QStringLiteral("ninguna")));
        qputenv("TARVQUEN_FISCAL_COM2_PARIDAD", "ninguna");
        QVERIFY(OpenFpctrl("COM2:"));
        QVERIFY(motivoApertura().isEmpty());
    }

    void reporteDeEstado_data()
    {
        QTest::addColumn<QStringList>("comandos");
        QTest::addColumn<bool>("anular");
        QTest::addColumn<QString>("abierto"); // "FACTURA 1", or empty with none open
        QTest::addColumn<int>("lineas");
        QTest::addColumn<qint64>("pagado");
        QTest::addColumn<QString>("anterior"); // "FACTURA 1 CERRADO", or empty with none
        QTest::newRow("nueva") << QStringList{} << false << "" << 0 << 0ll << "";
        QTest::newRow("factura abierta") << kLineasFactura + QStringList{"220000000002000"} << false << "FACTURA 1" << 2 << 2000ll
                                         << "";
        QTest::newRow("factura cerrada") << kLineasFactura + QStringList{"101"} << false << "" << 0 << 0ll
                                         << "FACTURA 1 CERRADO LINEAS 2";
        QTest::newRow("factura anulada") << kLineasFactura << true << "" << 0 << 0ll << "FACTURA 1 ANULADO LINEAS 2";
        QTest::newRow("no fiscal") << QStringList{"800Hola", "810Fin"} << false << "" << 0 << 0ll
                                   << "DOCUMENTO NO FISCAL 1 CERRADO LINEAS 0";
    }

    // The state report reads back the same over the line as on the printer at hand.
    void reporteDeEstado()
    {
        QFETCH(QStringList, comandos);
        QFETCH(bool, anular);
        QFETCH(QString, abierto);
        QFETCH(int, lineas);
        QFETCH(qint64, pagado);
        QFETCH(QString, anterior);
        const auto leer = [&](const QString &puerto, const QString &archivo) {
            if (!OpenFpctrl(ansi(puerto).constData()))
                return std::optional<ReporteEstado>();
            enviarTodos(comandos);
            if (anular)
                simulador::anularDocumento(puerto);
            std::int32_t s = 0, err = 0;
            const bool subido = UploadStatusCmd(s, err, "S1", QFile::encodeName(archivo).constData());
            CloseFpctrl();
            return subido ? leerReporteEstado(::leer(archivo).split(u'\n', Qt::SkipEmptyParts)) : std::nullopt;
        };
        const auto directo = leer(kCom1, carpeta.filePath(QStringLiteral("estado1.txt")));
        QVERIFY(directo);
        QCOMPARE(directo->abierto ? rollo::nombreDocumento(*directo->abierto) + u' ' + QString::number(directo->numeroAbierto)
                                  : QString(),
                 abierto);
        QCOMPARE(directo->lineas, lineas);
        QCOMPARE(directo->pagado, pagado);
        const auto &a = directo->anterior;
        QCOMPARE(a ? QStringLiteral("%1 %2 %3 LINEAS %4")
                         .arg(rollo::nombreDocumento(a->tipo))
                         .arg(a->numero)
                         .arg(a->anulado ? QLatin1String("ANULADO") : QLatin1String("CERRADO"))
                         .arg(a->lineas)
                   : QString(),
                 anterior);
        if (anular)
            return; // the hand acts on the printer at hand only
        PorLaLinea l;
        QCOMPARE(leer(kCom2, carpeta.filePath(QStringLiteral("estado2.txt"))).has_value(), true);
        QCOMPARE(::leer(carpeta.filePath(QStringLiteral("estado2.txt"))),
                 ::leer(carpeta.filePath(QStringLiteral("estado1.txt"))));
    }

    void ajustesDeLinea_data()
    {
        QTest::addColumn<QString>("dispositivo");
        QTest::addColumn<int>("velocidad");
        QTest::addColumn<QString>("paridad");
        QTest::addColumn<bool>("valida");
        QTest::newRow("simulada") << "" << 9600 << "par" << true;
        QTest::newRow("usb") << "/dev/ttyUSB0" << 19200 << "ninguna" << true;
        QTest::newRow("fuera de /dev") << "/home/caja/papel.txt" << 9600 << "par" << false;
        QTest::newRow("subiendo de /dev") << "/dev/../etc/passwd" << 9600 << "par" << false;
        QTest::newRow("velocidad rara") << "/dev/ttyS0" << 9601 << "par" << false;
        QTest::newRow("paridad desconocida") << "/dev/ttyS0" << 9600 << "marca" << false;
    }

    // The device and line of a port are stored and read back; a setting the link cannot use stores nothing.
    void ajustesDeLinea()
    {
        QFETCH(QString, dispositivo);
        QFETCH(int, velocidad);
        QFETCH(QString, paridad);
        QFETCH(bool, valida);
        LineaSerie l;
        l.dispositivo = dispositivo;
        l.velocidad = velocidad;
        l.paridad = paridad;
        l.bitsParada = 2;
        QCOMPARE(guardarLinea(QStringLiteral("COM7:"), l), valida);
        const LineaSerie leida = leerLinea(QStringLiteral("COM7:"));
        QCOMPARE(leida.dispositivo, valida ? dispositivo : QString());
        QCOMPARE(leida.velocidad, valida ? velocidad : 9600);
        QCOMPARE(leida.paridad, valida ? paridad : QStringLiteral("par"));
        QCOMPARE(leida.bitsParada, valida ? 2 : 1);
        QCOMPARE(leida.esperaMs, 3000); // the test's own wait
        QVERIFY(!guardarLinea(QStringLiteral("LPT1:"), LineaSerie{}));
        guardarLinea(QStringLiteral("COM7:"), LineaSerie{});
        // a device that is no serial port does not open: the port is refused, not the simulator put behind it
        qputenv("TARVQUEN_FISCAL_COM7_DISPOSITIVO", "/dev/null");
        QCOMPARE(OpenFpctrl("COM7:"), 0);
        qunsetenv("TARVQUEN_FISCAL_COM7_DISPOSITIVO");
    }

    void variosComandos()
    {
        QVERIFY(OpenFpctrl("COM1:"));
        std::int32_t s = 0, e = 0;
        QCOMPARE(SendNCmd(s, e, "!000000155000002000HARINA\r\n101\nI0X\n"), 1);
        QCOMPARE(SendNCmd(s, e, "I0X\n199\nI0Z"), 0);
        QCOMPARE(e, error::Fiscal);
        QCOMPARE(simulador::estado(kCom1).ultimoZ, 0); // stopped at the refused one
        QCOMPARE(simulador::estado(kCom1).ultimaFactura, 1);
    }
};

QTEST_GUILESS_MAIN(TestFiscal)
#include "test_fiscal.moc"
