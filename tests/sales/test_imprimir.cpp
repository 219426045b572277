#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/reportes/Form_Reportes.h"
#include "core/reportes/datos_reporte.h"
#include "core/reportes/rpt_facturas.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/simulador.h"
#include "platform/impresion/ajustes_plataforma.h"
#include "platform/impresion/texto_impresora.h"
#include "platform/informes/visor_informe.h"
#include "documentos/fiscal_pendiente.h"
#include "sales/completar_venta.h"
#include "sales/impresion_venta.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "cierre_tienda.h"
#include "venta_prueba.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QFile>
#include <QTextDocument>
#include <functional>

using completar_venta::DatosCompletar;
using completar_venta::DocumentoCompletado;

// A completed sale on its way to paper: the fiscal printer (invoice, credit note, a printer that stops
// answering), the invoice form staged per cashier for report 5, and the Windows-printer ticket.
namespace {
const QString kPuerto = QStringLiteral("COM1:");
const QString kCajero = QStringLiteral("14");

// The catalogue: a taxed product, an exempt service, a composite and a product sold by BULTO whose
// individual units are counted too.
void catalogo()
{
    soporte::vaciar({"productos", "productos_compuestos"});
    Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, cantidad, und_ind, "
             "id_tipoproducto, cod_tipounidad, garantia, foto) VALUES "
             "('P1', 'HARINA', 'HARINA PAN', 'NO', 10, 100, 0, 1, 0, '6 MESES', ''), "
             "('P2', 'MONTAJE', 'MONTAJE', 'SI', 5, 0, 0, 2, 0, '', ''), "
             "('P3', 'COMBO', 'COMBO AREPA', 'NO', 20, 7, 0, 3, 0, '', ''), "
             "('P4', 'ARROZ', 'ARROZ BLANCO', 'NO', 30, 40, 1000, 4, 4, '', '')");
    Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('P3', 2, 'P1')");
}

void linea(const QString &usuario, const QString &codigo, double cantidad, double precio)
{
    Ejecutar("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, sesion) "
             "VALUES ('', ?, ?, ?, 1, ?, ?, 0)",
             {codigo, cantidad, usuario, precio, cantidad * precio});
}

void pago(const QString &usuario, int modo, double monto)
{
    Ejecutar("INSERT INTO temp_pagos (nu_factura, monto, cedula, id_usuario, id_modopago, nu_referencia, id_banco, "
             "correo, envia, sesion) VALUES (1, ?, 'V-1', ?, ?, '', 0, '', '', 0)",
             {monto, usuario, modo});
}

// HARINA x3, MONTAJE x1 (exempt), COMBO x2, ARROZ x2: subtotal 135, taxed 130, IVA 20.80, total 155.80,
// paid 100 in cash and 55.80 in foreign currency.
void ventaCompleta(const QString &usuario = kCajero)
{
    linea(usuario, "P1", 3, 10);
    linea(usuario, "P2", 1, 5);
    linea(usuario, "P3", 2, 20);
    linea(usuario, "P4", 2, 30);
    pago(usuario, 2, 100);
    pago(usuario, 5, 55.8);
}

DatosCompletar datos(int modoImpresion, int tipoDocumento = 1)
{
    DatosCompletar d = DatosCompletar::deLaSesion();
    d.tipoDocumentoUsuario = tipoDocumento;
    d.modoImpresion = modoImpresion;
    d.fecha = QDate(2024, 3, 10);
    d.fechaNotaCredito = d.fecha;
    d.letraCedula = "V";
    d.numeroCedula = "12345";
    d.nombre = "ANA PEREZ";
    d.direccion = "CALLE 1";
    d.telefonos = "0212-5551234";
    d.modoPago = "Efectivo";
    return d;
}

// FACTURAR as the window runs it; the questions are answered from `respuestas`, the type-4 line's
// units with 24 unless given.
struct Resultado {
    std::optional<DocumentoCompletado> documento;
    bool impreso = false;
};
Resultado facturar(const DatosCompletar &d, GuionDialogos &guion, QStringList respuestas = {"24"})
{
    for (const QString &r : respuestas)
        guion.escribir(r);
    Resultado r;
    r.documento = venta_prueba::facturarTienda(d, [&r](const DocumentoCompletado &doc) { r.impreso = ImprimirDocumento(doc); });
    return r;
}

// Invoice 1 printed on the fiscal printer, and the same sale in hand as its credit note.
DatosCompletar notaDeLaFactura1(GuionDialogos &guion, bool &impresa)
{
    ventaCompleta();
    impresa = facturar(datos(1), guion).impreso;
    ventaCompleta();
    DatosCompletar d = datos(1);
    d.notaCredito = true;
    return d;
}

qint64 cuenta(const QString &tabla, const QString &donde = QStringLiteral("1"))
{
    return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM `%1` WHERE %2").arg(tabla, donde)).entero("n");
}

void comoCajero(const QString &id, const QString &nombre, int tipoDocumento)
{
    sesion().IdUsuario = id;
    sesion().NombreUsuario = nombre;
    sesion().TipoDocumentoUsuario = tipoDocumento;
}

// Closed windows go at the next turn of the event loop; the registry forgets them then.
void cerrarVentanas()
{
    ventanas::cerrarTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString textoDelVisor()
{
    auto *w = ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes"));
    return w && w->crViewer->documento() ? w->crViewer->documento()->toPlainText() : QString();
}

QStringList archivosImpresos(const QString &filtro)
{
    return QDir(impresion::carpetaSalida()).entryList({filtro}, QDir::Files, QDir::Name);
}

// The fiscal trace, so a test can act at a given point of the sending.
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
        if (alTrazar())
            alTrazar()(mensaje);
        return;
    }
    manejadorAnterior()(tipo, contexto, mensaje);
}
} // namespace

class PruebaImprimir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        QLoggingCategory::setFilterRules(QStringLiteral("tarvquen.fiscal.debug=true"));
        manejadorAnterior() = qInstallMessageHandler(capturar);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(manejadorAnterior());
        soporte::terminarBaseDatos();
    }

    void init()
    {
        catalogo();
        soporte::vaciar({"temp_venta", "temp_pagos", "ventas", "ventas_productos", "facturas", "pedidos", "pagos", "depositos",
                         "libro_ventas", "clientes"});
        EjecutarAux("DELETE FROM rpt_facturas");
        Ejecutar("UPDATE nu_factura SET numero = 0");
        Ejecutar("UPDATE configuracion SET valor_divisa = 40, por_iva = 16, agregarnota = 0, variasimpresoras = 0, "
                 "igtf = 0, id_maquinafiscal = 'Z1B7654321', cobrarfacturas = 1");
        reiniciarSesion();
        comoCajero(kCajero, "caja1", 1);
        Sesion &s = sesion();
        s.PuedeCobrar = 1;
        s.TurnoActual = 1;
        s.NombreEmpresa = "BODEGA LA ESQUINA, C.A.";
        s.DireccionEmpresa = "Av. Bolívar, Maracay";
        s.TelefonosEmpresa = "0243-5551234";
        s.RifEmpresa = "J-12345678-9";
        s.PuertoFiscal = kPuerto;
        s.PuertoTicket = kPuertoTicketWindows;
        s.TamanoLetra = 9;
        reloj::fijar(QDateTime(QDate(2024, 3, 10), QTime(10, 30)));
        CloseFpctrl();
        fiscal::simulador::reiniciar(kPuerto);
        fiscal::simulador::fijarReloj(QDateTime(QDate(2024, 3, 10), QTime(10, 30)));
        alTrazar() = nullptr;
    }
    void cleanup()
    {
        alTrazar() = nullptr;
        CloseFpctrl();
        cerrarVentanas();
    }

    // The stored invoice reaches the fiscal printer whole: customer, every line (the type-4 one with
    // its units), the payments by their fiscal codes, closed and counted in the day's totals.
    void facturaFiscal_data()
    {
        QTest::addColumn<int>("igtf");
        QTest::addColumn<qint64>("efectivo"); // cents by payment code
        QTest::addColumn<qint64>("divisa");
        QTest::addColumn<bool>("cobraIgtf");
        QTest::newRow("sin igtf: todo en el código del primer modo") << 0 << 15580ll << 0ll << false;
        QTest::newRow("con igtf: divisa aparte y cierre") << 1 << 10000ll << 5580ll << true;
    }
    void facturaFiscal()
    {
        QFETCH(int, igtf);
        QFETCH(qint64, efectivo);
        QFETCH(qint64, divisa);
        QFETCH(bool, cobraIgtf);
        Ejecutar("UPDATE configuracion SET igtf = ?", {igtf});
        ventaCompleta();
        GuionDialogos guion;
        const Resultado r = facturar(datos(1), guion);
        QVERIFY(r.documento);
        QVERIFY(r.impreso);
        QCOMPARE(guion.llamadas().size(), 1); // the units of ARROZ, and nothing after the printing

        const fiscal::EstadoFiscal e = fiscal::simulador::estado(kPuerto);
        QVERIFY(!e.documento);
        QCOMPARE(e.ultimaFactura, 1);
        QCOMPARE(e.diarios.facturas.cantidad, 1);
        QCOMPARE(e.diarios.facturas.exento, 500);
        QCOMPARE(e.diarios.facturas.baseGravada, 13000);
        QCOMPARE(e.diarios.facturas.iva, 2080);
        QCOMPARE(e.diarios.facturas.igtf > 0, cobraIgtf);
        QCOMPARE(e.diarios.pagos.value(1), efectivo);
        QCOMPARE(e.diarios.pagos.value(20), divisa);
        const QString papel = fiscal::simulador::papel(kPuerto);
        for (const char *t : {"Nombre: ANA PEREZ", "Cedula: V-12345", "Modo de Pago: Efectivo", "HARINA PAN", "MONTAJE",
                              "COMBO AREPA", "24 UDS. de ARROZ BLANCO", "155,80"})
            QVERIFY2(papel.contains(QString::fromUtf8(t)), t);
        QCOMPARE(cuenta("facturas"), 1);
    }

    // A credit note returns the invoice the cashier names: its own header, "d" lines, and the day's
    // credit-note totals.
    void notaCreditoFiscal()
    {
        GuionDialogos guion;
        bool impresa = false;
        const DatosCompletar d = notaDeLaFactura1(guion, impresa);
        QVERIFY(impresa);
        const Resultado r = facturar(d, guion, {"1", "24"});
        QVERIFY(r.documento);
        QCOMPARE(r.documento->tipo, DocumentoCompletado::NotaCredito);
        QVERIFY2(r.impreso, qPrintable(guion.ultima().texto));
        const fiscal::EstadoFiscal e = fiscal::simulador::estado(kPuerto);
        QCOMPARE(e.ultimaNotaCredito, 1);
        QCOMPARE(e.diarios.notasCredito.cantidad, 1);
        QCOMPARE(e.diarios.notasCredito.total(), 15580);
        QCOMPARE(e.diarios.facturas.cantidad, 1);
        const QString papel = fiscal::simulador::papel(kPuerto);
        for (const char *t : {"NOTA DE CREDITO", "FACTURA AFECTADA: 1", "SERIAL IMPRESORA: Z1B7654321", "RIF/C.I.: V-12345",
                              "RAZON SOCIAL: ANA PEREZ"})
            QVERIFY2(papel.contains(QString::fromUtf8(t)), t);
    }

    // A credit note the printer could not issue (out of paper) is stored, and told as the refund it is.
    void notaCreditoSinPapel()
    {
        GuionDialogos guion;
        bool impresa = false;
        const DatosCompletar d = notaDeLaFactura1(guion, impresa);
        QVERIFY(impresa);
        fiscal::simulador::quitarPapel(kPuerto);
        const Resultado r = facturar(d, guion, {"1", "24"});
        QVERIFY(r.documento);
        QVERIFY(!r.impreso);
        QVERIFY2(guion.ultima().texto.startsWith(QStringLiteral("La nota de crédito N° 1 quedó guardada")),
                 qPrintable(guion.ultima().texto));
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaNotaCredito, 0);
        fiscal::simulador::reponerPapel(kPuerto);
    }

    // A fiscal document stored and not issued stays known as such until the printer issues it, once:
    // settled against the printer's counters before the next document or at the till's start, and by a
    // person where the counters cannot tell.
    void documentoSinEmitir_data()
    {
        QTest::addColumn<QString>("falla");
        QTest::addColumn<bool>("alIniciar"); // settled at the till's start, else by the next invoice
        QTest::addColumn<QString>("respuestas"); // the answers to the questions, in order: s yes, n no
        QTest::addColumn<QStringList>("preguntas"); // the questions asked, by how they start
        QTest::addColumn<int>("facturas"); // the printer's last invoice and credit-note numbers at the end
        QTest::addColumn<int>("notas");
        const QString imprimir = QStringLiteral("Quedaron guardados sin documento fiscal:");
        const QString persona = QStringLiteral("No se sabe si la impresora fiscal emitió la factura N° 1");
        QTest::newRow("nota sin papel, la siguiente factura") << "sin papel" << false << "s" << QStringList{imprimir} << 2 << 1;
        QTest::newRow("nota sin papel, sin imprimirla aún") << "sin papel" << false << "n" << QStringList{imprimir} << 2 << 0;
        QTest::newRow("caja cerrada tras guardar") << "sin imprimir" << true << "s" << QStringList{imprimir} << 1 << 0;
        QTest::newRow("emitida sin anotarse") << "sin anotarse" << true << "" << QStringList{} << 1 << 0;
        QTest::newRow("emitida sin anotarse, la siguiente factura") << "sin anotarse" << false << "" << QStringList{} << 2 << 0;
        QTest::newRow("anulada por un corte de luz") << "corte" << true << "s" << QStringList{imprimir} << 2 << 0;
        QTest::newRow("sin estado, se emitió") << "sin estado" << true << "s" << QStringList{persona} << 1 << 0;
        QTest::newRow("sin estado, no se emitió") << "sin estado" << true << "ns" << QStringList{persona, imprimir} << 2 << 0;
    }
    void documentoSinEmitir()
    {
        QFETCH(QString, falla);
        QFETCH(bool, alIniciar);
        QFETCH(QString, respuestas);
        QFETCH(QStringList, preguntas);
        QFETCH(int, facturas);
        QFETCH(int, notas);
        GuionDialogos guion;
        int lineas = 0;
        if (falla == "sin papel") {
            bool impresa = false;
            const DatosCompletar d = notaDeLaFactura1(guion, impresa);
            QVERIFY(impresa);
            fiscal::simulador::quitarPapel(kPuerto);
            QVERIFY(!facturar(d, guion, {"1", "24"}).impreso);
            fiscal::simulador::reponerPapel(kPuerto);
        } else if (falla == "sin imprimir") {
            // the till is gone between the COMMIT and the printer
            ventaCompleta();
            guion.escribir("24");
            QVERIFY(venta_prueba::facturarTienda(datos(1), [](const DocumentoCompletado &) {}));
        } else if (falla == "corte") {
            alTrazar() = [&lineas](const QString &t) {
                if (t.endsWith(QStringLiteral("Se envio PLU 1")) && ++lineas == 1)
                    fiscal::simulador::apagar(kPuerto);
            };
            ventaCompleta();
            QVERIFY(!facturar(datos(1), guion).impreso);
            alTrazar() = nullptr;
            fiscal::simulador::encender(kPuerto);
            fiscal::simulador::anularDocumento(kPuerto);
        } else {
            ventaCompleta();
            guion.escribir("24");
            QVERIFY(venta_prueba::facturarTienda(datos(1), [](const DocumentoCompletado &) {}));
            // the printer issued it, and the note of it never reached the database (nor, without a
            // state report, the printer's last number before it)
            const QVector<fiscal_pendiente::Registro> pendientes = fiscal_pendiente::DeEstaImpresora();
            QCOMPARE(pendientes.size(), 1);
            QVERIFY(EnviarSecuenciaFiscal(pendientes.first().pasos).impreso);
            Ejecutar(falla == "sin estado" ? "UPDATE fiscal_pendientes SET enviado = 1, ultimo_antes = NULL"
                                           : "UPDATE fiscal_pendientes SET enviado = 1, ultimo_antes = 0");
        }
        QCOMPARE(cuenta("fiscal_pendientes", "estado = 0"), 1);

        guion.limpiar();
        for (const QChar c : respuestas)
            guion.responder(c == u's');
        if (alIniciar) {
            fiscal_pendiente::AlIniciar();
        } else {
            ventaCompleta();
            QVERIFY2(facturar(datos(1), guion).impreso, qPrintable(guion.ultima().texto));
        }
        QStringList hechas;
        for (const dialogos::Llamada &l : guion.llamadas())
            if (l.tipo == dialogos::Llamada::Pregunta)
                hechas.append(l.texto);
        QCOMPARE(hechas.size(), preguntas.size());
        for (qsizetype i = 0; i < preguntas.size(); ++i)
            QVERIFY2(hechas[i].startsWith(preguntas[i]), qPrintable(hechas[i]));
        QVERIFY(guion.sinRespuestasPendientes());
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaFactura, facturas);
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaNotaCredito, notas);
        QCOMPARE(cuenta("fiscal_pendientes", "estado = 0"), notas == 0 && respuestas == "n" ? 1 : 0);
        // a settled record keeps no commands: the table does not grow by a document's printing each sale
        QCOMPARE(cuenta("fiscal_pendientes", "estado <> 0 AND comandos <> ''"), 0);

        // settled once: the next start asks nothing and prints nothing
        if (cuenta("fiscal_pendientes", "estado = 0") == 0) {
            guion.limpiar();
            fiscal_pendiente::AlIniciar();
            QCOMPARE(guion.llamadas().size(), 0);
            QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaFactura, facturas);
            QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaNotaCredito, notas);
        }
    }

    // Another till's document left unissued is told at this till's start, and left to that till's printer.
    void documentoSinEmitirDeOtraCaja()
    {
        GuionDialogos guion;
        ventaCompleta();
        guion.escribir("24");
        QVERIFY(venta_prueba::facturarTienda(datos(1), [](const DocumentoCompletado &) {}));
        Ejecutar("UPDATE fiscal_pendientes SET equipo = 'CAJA-2', puerto = 'COM3:'");
        guion.limpiar();
        fiscal_pendiente::AlIniciar();
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().tipo, dialogos::Llamada::Mensaje);
        QVERIFY2(guion.ultima().texto.contains(QStringLiteral("la factura N° 1 (10/03/2024), en CAJA-2 COM3:")),
                 qPrintable(guion.ultima().texto));
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimaFactura, 0);
        QCOMPARE(cuenta("fiscal_pendientes", "estado = 0"), 1);
    }

    // The printer stops answering, or never answers: the sale stays stored as a sale, and the cashier
    // is told the fiscal document may not exist.
    void impresoraQueFalla_data()
    {
        QTest::addColumn<QString>("falla");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("apagada tras la primera línea") << "durante"
                                                       << "No hay respuesta";
        QTest::newRow("apagada desde antes") << "antes"
                                             << "No hay respuesta";
        QTest::newRow("puerto que no abre") << "puerto"
                                            << "No se pudo abrir el puerto de la impresora fiscal";
        QTest::newRow("sin papel") << "papel"
                                   << "no aceptó el documento";
    }
    void impresoraQueFalla()
    {
        QFETCH(QString, falla);
        QFETCH(QString, motivo);
        int lineas = 0; // outlives the send: the trace hook counts into it
        if (falla == "durante") {
            alTrazar() = [&lineas](const QString &t) {
                if (t.endsWith(QStringLiteral("Se envio PLU 1")) && ++lineas == 1)
                    fiscal::simulador::apagar(kPuerto);
            };
        } else if (falla == "antes") {
            fiscal::simulador::apagar(kPuerto);
        } else if (falla == "puerto") {
            sesion().PuertoFiscal = QString();
        } else {
            fiscal::simulador::quitarPapel(kPuerto);
        }
        ventaCompleta();
        GuionDialogos guion;
        const Resultado r = facturar(datos(1), guion);
        alTrazar() = nullptr;
        QVERIFY(r.documento);
        QVERIFY(!r.impreso);
        QCOMPARE(guion.llamadas().size(), 2);
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        QVERIFY2(guion.ultima().texto.startsWith(
                     QStringLiteral("La venta quedó guardada, pero el documento fiscal puede no existir.")),
                 qPrintable(guion.ultima().texto));
        QVERIFY2(guion.ultima().texto.contains(motivo), qPrintable(guion.ultima().texto));
        // every row of the sale is there, and the open sale is gone
        QCOMPARE(cuenta("facturas"), 1);
        QCOMPARE(cuenta("ventas"), 4);
        QCOMPARE(cuenta("pagos"), 2);
        QCOMPARE(cuenta("libro_ventas"), 1);
        QCOMPARE(cuenta("temp_venta"), 0);
        fiscal::simulador::encender(kPuerto);
        QCOMPARE(fiscal::simulador::estado(kPuerto).diarios.facturas.cantidad, 0);
    }

    // A value the printer's fields cannot hold stops FACTURAR before anything is asked or stored; the
    // same sale prints in the modes that have no such fields.
    void valorQueNoCabe_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<double>("precio");
        QTest::addColumn<double>("cantidad");
        QTest::addColumn<double>("divisa");
        QTest::addColumn<QString>("mensaje"); // empty: completed
        QTest::newRow("precio") << 1 << 100000000.0 << 1.0 << 10.0 << "El precio 100.000.000,00 no cabe en la impresora fiscal.";
        QTest::newRow("cantidad") << 1 << 1.0 << 100000.0 << 10.0 << "La cantidad 100.000,00 no cabe en la impresora fiscal.";
        QTest::newRow("pago en divisa con igtf")
            << 1 << 1.0 << 1.0 << 1e10 << "El pago 10.000.000.000,00 no cabe en la impresora fiscal.";
        QTest::newRow("forma libre") << 2 << 100000000.0 << 1.0 << 10.0 << "";
    }
    void valorQueNoCabe()
    {
        QFETCH(int, modo);
        QFETCH(double, precio);
        QFETCH(double, cantidad);
        QFETCH(double, divisa);
        QFETCH(QString, mensaje);
        // the payments are there for the printer's fields, not to cover the sale
        Ejecutar("UPDATE configuracion SET igtf = 1, cobrarfacturas = 0");
        linea(kCajero, "P1", cantidad, precio);
        linea(kCajero, "P4", 1, 30);
        pago(kCajero, 2, 1);
        pago(kCajero, 5, divisa);
        GuionDialogos guion;
        const Resultado r = facturar(datos(modo), guion);
        QCOMPARE(bool(r.documento), mensaje.isEmpty());
        if (!mensaje.isEmpty()) {
            QCOMPARE(guion.llamadas().size(), 1); // not even the units were asked
            QCOMPARE(guion.ultima().texto, mensaje);
            QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
            QCOMPARE(cuenta("facturas"), 0);
            QCOMPARE(cuenta("temp_venta"), 2);
            QCOMPARE(Consultar("SELECT numero FROM nu_factura LIMIT 1").entero("numero"), 0);
            QVERIFY(fiscal::simulador::papel(kPuerto).isEmpty());
        }
    }

    // Printing mode 2 stages the form per cashier: an invoice of one and an order of another, staged
    // one after the other, each keep their own rows, and report 5 of each shows only their own.
    // Another cashier's till gone silent while it stages its form holds its own lock, never this
    // cashier's: the invoice's form is printed at once, with no message.
    void formaLibreConOtraCajaCallada()
    {
        const QString otro = BloqueoRptFacturas(QStringLiteral("15"));
        QCOMPARE(soporte::comoPropietario("SELECT GET_LOCK(CONCAT(DATABASE(), '.', ?), 0) AS n", {otro}).entero("n"), 1);
        const auto soltar =
            qScopeGuard([&] { soporte::comoPropietario("SELECT RELEASE_LOCK(CONCAT(DATABASE(), '.', ?))", {otro}); });
        GuionDialogos guion;
        ventaCompleta();
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(facturar(datos(2), guion).impreso);
        QVERIFY2(reloj.elapsed() < 10000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(guion.llamadas().size(), 1); // the type-4 line's units
        QCOMPARE(cuenta("rpt_facturas", "id_usuario = 14"), 4);
        cerrarVentanas();
    }

    void formaLibrePorCajero()
    {
        GuionDialogos guion;
        EjecutarAux("INSERT INTO rpt_facturas (nu_factura, nombre, id_usuario) VALUES ('0', 'ANTERIOR', 14)");
        ventaCompleta();
        QVERIFY(facturar(datos(2), guion).impreso);
        QCOMPARE(ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes"))->reporteMostrado(), 5);
        QVERIFY(textoDelVisor().contains(QStringLiteral("ANA PEREZ")));
        cerrarVentanas();

        comoCajero("15", "caja2", 0);
        Ejecutar("INSERT INTO pedidos (id_pedido, fecha, cedula, id_usuario) VALUES (57, '2024-03-01', 'V-1', '15')");
        ventaCompleta("15");
        DatosCompletar pedido = datos(2, 0);
        pedido.nombre = "LUIS ROJAS";
        pedido.retirarProducto = false;
        QVERIFY(facturar(pedido, guion, {}).impreso);
        QVERIFY(textoDelVisor().contains(QStringLiteral("LUIS ROJAS")));
        QVERIFY(!textoDelVisor().contains(QStringLiteral("ANA PEREZ")));
        cerrarVentanas();

        QCOMPARE(cuenta("rpt_facturas", "id_usuario = 14"), 4);
        QCOMPARE(cuenta("rpt_facturas", "id_usuario = 15"), 4);
        QCOMPARE(cuenta("rpt_facturas", "id_usuario = 15 AND nu_factura = '58' AND dato1 = 'PEDIDO'"), 4);
        QCOMPARE(cuenta("rpt_facturas", "id_usuario = 15 AND descripcion = 'ARROZ BLANCO'"), 1);

        Recordset f = ConsultarAux("SELECT * FROM rpt_facturas WHERE id_usuario = 14 ORDER BY id");
        QStringList lineas;
        for (; !f.eof(); f.MoveNext()) {
            lineas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                          .arg(f.texto("cod_producto"), f.texto("descripcion"), f.texto("unidad"), f.texto("garantia"))
                          .arg(f.numero("cantidad"))
                          .arg(f.numero("precio"))
                          .arg(f.numero("iva"));
            QCOMPARE(f.numero("subtotal"), f.numero("cantidad") * f.numero("precio"));
            QCOMPARE(f.texto("nu_factura"), QString("1"));
            QCOMPARE(f.texto("dato1"), QString("FACTURA"));
            QCOMPARE(f.texto("cedula"), QString("V-12345"));
            QCOMPARE(f.texto("nombre"), QString("ANA PEREZ"));
            QCOMPARE(f.texto("vendedor"), QString("caja1"));
            QCOMPARE(f.texto("empresa"), QString("BODEGA LA ESQUINA, C.A."));
            QCOMPARE(f.texto("cpago"), QString("Contado"));
            QCOMPARE(f.texto("fecha"), QString("10/03/2024"));
            QCOMPARE(f.numero("iva_final"), 20.8);
            QCOMPARE(f.numero("sub_final"), 135.0);
            QCOMPARE(f.numero("exento"), 5.0);
            QCOMPARE(f.numero("base"), 130.0);
            QCOMPARE(f.numero("total"), 155.8);
            QCOMPARE(f.numero("dato"), 40.0);
        }
        QCOMPARE(lineas,
                 QStringList({"P1|HARINA PAN|UND|6 MESES|3|10|16", "P2|MONTAJE|UND||1|5|0", "P3|COMBO AREPA|UND||2|20|16",
                              "P4|24 UDS. de ARROZ BLANCO |BULTO||2|30|16"}));

        // the first cashier's form, again: on screen by the reprint button, and as a PDF
        comoCajero(kCajero, "caja1", 1);
        MostrarFactura();
        QVERIFY(textoDelVisor().contains(QStringLiteral("ANA PEREZ")));
        QVERIFY(!textoDelVisor().contains(QStringLiteral("LUIS ROJAS")));
        const QString ruta = soporte::carpetaTemporal() + QStringLiteral("/factura-5.pdf");
        QString error;
        QVERIFY2(GuardarReportePdf(5, ruta, &error), qPrintable(error));
        QFile pdf(ruta);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    }

    // Long texts reach the form cut to its columns instead of refusing the whole form.
    void formaLibreConTextosLargos()
    {
        sesion().NombreEmpresa = QString(60, u'E');
        Ejecutar("UPDATE productos SET descripcion = ? WHERE cod_producto = 'P1'", {QString(1500, u'D')});
        Ejecutar("UPDATE tipo_unidad SET unidad = 'PAQUETE X 12' WHERE cod_tipounidad = 4");
        ventaCompleta();
        DatosCompletar d = datos(2);
        d.telefonos = QString(80, u'4');
        GuionDialogos guion;
        const Resultado r = facturar(d, guion);
        Ejecutar("UPDATE tipo_unidad SET unidad = 'BULTO' WHERE cod_tipounidad = 4");
        QVERIFY2(r.impreso, qPrintable(guion.ultima().texto));
        QCOMPARE(cuenta("rpt_facturas", "id_usuario = 14"), 4);
        Recordset f = ConsultarAux("SELECT * FROM rpt_facturas WHERE cod_producto IN ('P1', 'P4') ORDER BY id");
        QCOMPARE(f.texto("descripcion"), QString(1000, u'D'));
        QCOMPARE(f.texto("empresa"), QString(45, u'E'));
        QCOMPARE(f.texto("telefono"), QString(45, u'4'));
        f.MoveNext();
        QCOMPARE(f.texto("unidad"), QString("PAQUETE X "));
    }

    // Printing mode 3: the ticket of an invoice and of an order, on the Windows printer only when the
    // ticket port is the Windows one.
    void tiquera_data()
    {
        QTest::addColumn<int>("tipoDocumento");
        QTest::addColumn<QString>("puerto");
        QTest::addColumn<QString>("numero"); // line 14; empty: nothing printed
        QTest::newRow("factura") << 1 << "WINDOWS2:"
                                 << "NºFactura : 1";
        QTest::newRow("pedido") << 0 << "WINDOWS2:"
                                << "Nº Pedido: 58";
        QTest::newRow("otro puerto") << 1 << "WINDOWS:"
                                     << "";
    }
    void tiquera()
    {
        QFETCH(int, tipoDocumento);
        QFETCH(QString, puerto);
        QFETCH(QString, numero);
        sesion().PuertoTicket = puerto;
        sesion().TipoDocumentoUsuario = tipoDocumento;
        Ejecutar("INSERT INTO pedidos (id_pedido, fecha, cedula, id_usuario) VALUES (57, '2024-03-01', 'V-1', '14')");
        const QStringList antes = archivosImpresos("*.txt");
        ventaCompleta();
        GuionDialogos guion;
        const Resultado r = facturar(datos(3, tipoDocumento), guion);
        QVERIFY(r.documento);
        QVERIFY(r.impreso);
        QCOMPARE(guion.llamadas().size(), 1);

        const QString regla(61, u'-');
        const auto alFinal = [](const QString &izquierda, const QString &monto) -> QString {
            return izquierda.leftJustified(61 - monto.size(), u' ') + monto;
        };
        const QStringList esperado{
            "        FACTURA", " ", "BODEGA LA ESQUINA, C.A. ", " ", "Av. Bolívar, Maracay ", "0243-5551234 ", " ",
            "Cliente  : ANA PEREZ", "ID : V-12345", "Direccion: CALLE 1", "Telefono : 0212-5551234", "Fecha: 10/03/2024",
            "Hora: 10:30 A.\u00A0M.", numero, regla, "CANT.         PRODUCTO        SUBTOTAL", regla,
            // the unit price under SUBTOTAL at the rule's end, and ARROZ without its units
            alFinal("3 HARINA PAN", "Bs.S10,00"), alFinal("1 MONTAJE", "Bs.S5,00"), alFinal("2 COMBO AREPA", "Bs.S20,00"),
            alFinal("2 ARROZ BLANCO", "Bs.S30,00"), regla, alFinal("SUBTOTAL:", "Bs.S135,00"), alFinal("IVA:", "Bs.S20,80"),
            regla, alFinal("TOTAL:", "Bs.S155,80"), regla};
        if (!numero.isEmpty())
            QCOMPARE(impresion::TextoRenglones(LineasTicket(*r.documento, reloj::hora()), kAnchoTicketVenta), esperado);

        QStringList nuevos = archivosImpresos("*.txt");
        nuevos.removeIf([&antes](const QString &n) { return antes.contains(n); });
        QCOMPARE(nuevos.size(), numero.isEmpty() ? 0 : 1);
        if (numero.isEmpty())
            return;
        QFile copia(QDir(impresion::carpetaSalida()).filePath(nuevos.first()));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(copia.readAll()), esperado.join(u'\n') + u'\n');
    }

    // The sales window's "Acciones" items on the fiscal printer: X and Z only after Yes and in the
    // fiscal printing mode, the connection check whatever the mode, and nothing said after a report.
    void menuFiscalDeLaVentana()
    {
        venta_prueba::iniciarSesion();
        venta_prueba::reiniciarDatos();
        Ejecutar("UPDATE configuracion SET activar_fiscal = 1, puerto = ?", {kPuerto});
        sesion().ModoFiscalUsuario = 1;
        GuionDialogos guion;
        Form_venta *w = venta_prueba::abrirVentana();
        QVERIFY(cajero(w).menu("rptx")->isVisible() && cajero(w).menu("rptz")->isVisible() && cajero(w).menu("vrp")->isVisible());
        guion.limpiar();

        cajero(w).menu("rptx")->trigger(); // No
        QCOMPARE(guion.ultima().texto, QStringLiteral(" ¿Esta usted seguro de imprimir un reporte X ?"));
        QVERIFY(fiscal::simulador::papel(kPuerto).isEmpty());
        guion.responder(true);
        cajero(w).menu("rptx")->trigger();
        QVERIFY(fiscal::simulador::papel(kPuerto).contains(QStringLiteral("REPORTE X")));
        guion.responder(true);
        cajero(w).menu("rptz")->trigger();
        QCOMPARE(guion.ultima().texto, QStringLiteral(" ¿Esta usted seguro de imprimir un reporte Z ?"));
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimoZ, 1);
        QCOMPARE(guion.llamadas().size(), 3); // the three questions, nothing after the reports

        sesion().ModoFiscalUsuario = 3;
        guion.responder(true);
        cajero(w).menu("rptz")->trigger();
        QCOMPARE(fiscal::simulador::estado(kPuerto).ultimoZ, 1);

        cajero(w).menu("vrp")->trigger();
        QCOMPARE(guion.ultima().texto, QStringLiteral("Impresora Conectada"));
        QCOMPARE(guion.ultima().titulo, QStringLiteral("Verificación de la Impresora Fiscal"));
        fiscal::simulador::apagar(kPuerto);
        cajero(w).menu("vrp")->trigger();
        QCOMPARE(guion.ultima().texto, QStringLiteral("Impresora No Conectada"));
        QCOMPARE(guion.ultima().icono, dialogos::Icono::Error);
        venta_prueba::cerrarVentanas();
    }

    // The hidden fiscal switch: only the access code changes the session, and "Fiscal Si" gives the
    // fiscal documents their port back.
    void interruptorFiscal()
    {
        venta_prueba::iniciarSesion();
        venta_prueba::reiniciarDatos();
        Ejecutar("UPDATE configuracion SET puerto = ?", {kPuerto});
        Sesion &s = sesion();
        s.ModoFiscalUsuario = 1;
        GuionDialogos guion;
        Form_venta *w = venta_prueba::abrirVentana();
        QVERIFY(!cajero(w).menu("fsi_menu")->isVisible() && !cajero(w).menu("fno_menu")->isVisible());
        s.PuertoTicket = "WINDOWS2:";
        s.TamanoLetraConfig = 11;
        guion.limpiar();

        guion.escribir("8045");
        cajero(w).menu("fno_menu")->trigger();
        QCOMPARE(guion.llamadas().size(), 1);
        QCOMPARE(guion.ultima().texto, QStringLiteral("Ingrese la clave"));
        QCOMPARE(guion.ultima().titulo, QStringLiteral("Seguridad"));
        QCOMPARE(s.ModoFiscalUsuario, 1);

        guion.escribir("8046");
        cajero(w).menu("fno_menu")->trigger();
        QCOMPARE(guion.ultima().texto, QStringLiteral(" Desactivado el Modo Fiscal"));
        QCOMPARE(guion.ultima().titulo, QStringLiteral("Activación Fiscal"));
        QCOMPARE(s.ModoFiscalUsuario, 3);
        QCOMPARE(s.PuertoFiscal, QStringLiteral("WINDOWS2:"));
        QCOMPARE(s.TamanoLetra, 11);

        guion.escribir("8046");
        cajero(w).menu("fsi_menu")->trigger();
        QCOMPARE(guion.ultima().texto, QStringLiteral(" Activado el Modo Fiscal"));
        QCOMPARE(s.ModoFiscalUsuario, 1);
        QCOMPARE(s.PuertoFiscal, kPuerto);
        QCOMPARE(s.TamanoLetra, 11);
        venta_prueba::cerrarVentanas();
    }

    // "Imprimir Factura" shows the form the cashier staged last.
    void botonImprimirFactura()
    {
        venta_prueba::iniciarSesion();
        venta_prueba::reiniciarDatos();
        GuionDialogos guion;
        Form_venta *w = venta_prueba::abrirVentana();
        catalogo();
        ventaCompleta();
        QVERIFY(facturar(datos(2), guion).impreso);
        cerrarVentanas();
        cajero(w).imprimir();
        QCOMPARE(ventanas::abierta<Form_Reportes>(QStringLiteral("Form_Reportes"))->reporteMostrado(), 5);
        QVERIFY(textoDelVisor().contains(QStringLiteral("ANA PEREZ")));
        venta_prueba::cerrarVentanas();
    }
};

TQ_TEST_MAIN(PruebaImprimir)
#include "test_imprimir.moc"
