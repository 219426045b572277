#include "core/fiscal/secuencia_fiscal.h"
#include "core/codigos.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "core/sesion.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/palabras_fiscales.h"
#include "platform/fiscal/puerto_fiscal.h"
#include "platform/impresion/texto_impresora.h"
#include "core/regional.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The value in units of its last decimal (cents with 2, thousandths with 3), rounded half away from zero
// on the value's shortest decimal form, so 2.675 is 2.68 as typed and large amounts stay exact.
std::optional<qint64> enUnidades(double valor, int decimales)
{
    if (!std::isfinite(valor) || valor < 0 || valor >= 1e15)
        return std::nullopt;
    const QString decimal = QLocale::c().toString(valor, 'f', QLocale::FloatingPointShortest);
    const qsizetype punto = decimal.indexOf(u'.');
    const QString entero = punto < 0 ? decimal : decimal.left(punto);
    const QString fraccion = (punto < 0 ? QString() : decimal.mid(punto + 1)).leftJustified(decimales + 1, u'0');
    qint64 escala = 1;
    for (int i = 0; i < decimales; ++i)
        escala *= 10;
    qint64 c = entero.toLongLong() * escala + fraccion.left(decimales).toLongLong();
    if (fraccion.at(decimales) >= u'5')
        ++c;
    return c;
}

std::optional<QString> campo(double valor, int ancho, int decimales)
{
    const auto c = enUnidades(valor, decimales);
    if (!c)
        return std::nullopt;
    // The width counts the rounded digits: 9.999 is 10.00.
    const QString digitos = QString::number(*c);
    if (digitos.size() > ancho)
        return std::nullopt;
    return digitos.rightJustified(ancho, u'0');
}

QString texto(const QString &t) { return impresion::textoImprimible(t); }

bool esDivisa(int idModoPago) { return codigos::esModoDivisa(idModoPago); }

// The mode a recalled document's foreign money is sent in: cash, which pays no IGTF.
constexpr int kModoAnticipo = 1;

PasoFiscal paso(const QString &comando, const QString &despues = {})
{
    PasoFiscal p;
    p.comando = comando;
    if (!despues.isEmpty())
        p.trazaDespues.append(despues);
    return p;
}

PasoFiscal pago(const QString &comando)
{
    PasoFiscal p;
    p.comando = comando;
    p.trazaAntes.append(QStringLiteral("Enviando Pago:"));
    p.trazaResultado = true;
    return p;
}

QString rechazo(const char *que, double valor)
{
    return QStringLiteral("%1 %2 no cabe en la impresora fiscal.").arg(QString::fromUtf8(que), QLocale().toString(valor, 'f', 2));
}

}

std::optional<QString> CampoPrecio(double valor) { return campo(valor, 10, 2); }
// The field holds thousandths: a weighed line goes with all three decimals, so the printer charges what
// the document says (1,235 kg cut to 1,24 would print another amount than the one stored).
std::optional<QString> CampoCantidad(double valor) { return campo(valor, 8, 3); }
std::optional<QString> CampoMonto(double valor) { return campo(valor, 12, 2); }

QString CodigoPagoFiscal(int idModoPago, bool igtf)
{
    switch (idModoPago) {
    case codigos::modoPago::Zelle: return QStringLiteral("05");
    case codigos::modoPago::Transferencia: return QStringLiteral("09");
    case codigos::modoPago::TDC: return QStringLiteral("10");
    default: return esDivisa(idModoPago) && igtf ? QStringLiteral("20") : QStringLiteral("01");
    }
}

std::optional<QList<PasoFiscal>> ArmarSecuenciaFiscal(const DocumentoFiscal &d, QString *error)
{
    const auto fallar = [error](const QString &motivo) {
        if (error)
            *error = motivo;
        return std::nullopt;
    };
    QList<PasoFiscal> pasos;
    const ClienteFiscal &c = d.cliente;

    if (!d.notaCredito) {
        pasos.append(paso(QStringLiteral("i01Nombre: ") + texto(c.nombre), QStringLiteral("Se envio nombre")));
        pasos.last().trazaAntes.append(QStringLiteral("****** Datos del cliente:*******"));
        pasos.append(paso(QStringLiteral("i02Cedula: ") + texto(c.cedula), QStringLiteral("Se envio cedula")));
        pasos.append(paso(QStringLiteral("i03Direccion: ") + texto(c.direccion), QStringLiteral("Se envio dirección")));
        pasos.append(paso(QStringLiteral("i04Telefono: ") + texto(c.telefonos)));
        pasos.append(paso(QStringLiteral("i05Modo de Pago: ") + texto(d.modoPago), QStringLiteral("Se envio Telf.")));
    } else {
        pasos.append(paso(QStringLiteral("iR*") + texto(c.cedula), QStringLiteral("Se envio cedula")));
        pasos.append(paso(QStringLiteral("iS*") + texto(c.nombre), QStringLiteral("Se envio nombre")));
        pasos.append(paso(QStringLiteral("iF*") + d.facturaDevuelta, QStringLiteral("Se envio facura")));
        pasos.append(paso(QStringLiteral("iI*") + texto(d.serialImpresora), QStringLiteral("Se envio Serial")));
        pasos.append(paso(QStringLiteral("iD*")
                              + (d.formatoFechaNotaCredito.isEmpty() ? regional::fechaCorta(d.fechaNotaCredito)
                                                                     : d.fechaNotaCredito.toString(d.formatoFechaNotaCredito)),
                          QStringLiteral("Se envio fecha")));
    }
    pasos.last().trazaDespues.append(QStringLiteral("****** Venta ********"));

    for (const LineaFiscal &l : d.lineas) {
        const bool exenta = !dinero::Gravado(l.exento);
        const QString impuesto = d.notaCredito ? (exenta ? QStringLiteral("d0") : QStringLiteral("d1"))
                                               : (exenta ? QStringLiteral(" ") : QStringLiteral("!"));
        const auto precio = CampoPrecio(l.precio);
        if (!precio)
            return fallar(rechazo("El precio", l.precio));
        const auto cantidad = CampoCantidad(l.cantidad);
        if (!cantidad)
            return fallar(rechazo("La cantidad", l.cantidad));
        pasos.append(paso(impuesto + *precio + *cantidad + texto(l.descripcion), QStringLiteral("Se envio PLU 1")));
    }
    if (d.mesonero) {
        // always exempt, one unit; the printed percentage is part of the text whatever is charged
        const auto monto = CampoPrecio(*d.mesonero);
        if (!monto)
            return fallar(rechazo("El cargo del mesonero", *d.mesonero));
        pasos.append(paso((d.notaCredito ? QStringLiteral("d0") : QStringLiteral(" ")) + *monto + *CampoCantidad(1)
                              + QStringLiteral("Por Mesonero(10) "),
                          QStringLiteral("Se envio PLU 1")));
    }
    if (d.igtf && d.subtotalAntesDePagos) {
        PasoFiscal subtotal = paso(QStringLiteral("3"));
        subtotal.trazaAntes.append(QStringLiteral("Subtotal"));
        pasos.append(subtotal);
    }

    // The payments as the sale's grouped query gives them: one sum per mode, in the order of the mode ids,
    // added in cents, as the printer adds them.
    std::map<int, dinero::Monto> porModo;
    dinero::Monto divisas;
    for (const PagoFiscal &p : d.pagos) {
        const dinero::Monto monto = dinero::Local(p.monto);
        const bool divisa = esDivisa(p.idModoPago) && (!p.anticipo || p.igtf > 0);
        porModo[divisa || !esDivisa(p.idModoPago) ? p.idModoPago : kModoAnticipo] += monto;
        if (divisa)
            divisas += monto;
    }
    // With no payment row the document is paid in cash, so it does not stay open on the printer.
    const int primerModo = porModo.empty() ? 1 : porModo.begin()->first;
    const dinero::Monto primeraSuma = porModo.empty() ? dinero::Monto() : porModo.begin()->second;
    const QString codigo = CodigoPagoFiscal(primerModo, d.igtf);

    if (d.igtf) {
        std::optional<dinero::Monto> enDivisa;
        if (d.pagos.size() <= 1 && codigo == u"20")
            enDivisa = primeraSuma;
        else if (d.pagos.size() > 1 && divisas > dinero::Monto())
            enDivisa = divisas;
        if (enDivisa) {
            const auto monto = CampoMonto(enDivisa->valor());
            if (!monto)
                return fallar(rechazo("El pago", enDivisa->valor()));
            pasos.append(pago(QStringLiteral("220") + *monto));
            pasos.append(pago(QStringLiteral("101")));
        } else {
            pasos.append(pago(QStringLiteral("1") + codigo));
        }
        PasoFiscal cierre = paso(QStringLiteral("199"));
        cierre.trazaAntes.append(QStringLiteral("Cierre de Documento:"));
        cierre.cierre = true;
        pasos.append(cierre);
    } else {
        pasos.append(pago(QStringLiteral("1") + codigo));
    }
    return pasos;
}

QStringList ComandosDe(const QList<PasoFiscal> &pasos)
{
    QStringList r;
    for (const PasoFiscal &p : pasos)
        r.append(p.comando);
    return r;
}

namespace {

// How many more times a state report that does not show the document ended is read before deciding.
constexpr int kRelecturasEstado = 2;

bool documentoAbierto(std::int32_t status)
{
    return status == fiscal::status::FacturaAbierta || status == fiscal::status::NotaCreditoAbierta
        || status == fiscal::status::NoFiscalAbierto;
}

// The kind of document a line command goes on.
std::optional<fiscal::TipoDocumento> tipoDeLinea(const QString &c)
{
    if (c.startsWith(u' ') || c.startsWith(u'!'))
        return fiscal::TipoDocumento::Factura;
    if (c.startsWith(u"d0") || c.startsWith(u"d1"))
        return fiscal::TipoDocumento::NotaCredito;
    if (c.startsWith(u"800"))
        return fiscal::TipoDocumento::NoFiscal;
    return std::nullopt;
}

// What a command is, for the cashier: never its digits.
QString describir(const QString &c)
{
    if (c.startsWith(u'i'))
        return QStringLiteral("una línea del encabezado");
    if (c.startsWith(u' ') || c.startsWith(u'!') || c.startsWith(u"d0") || c.startsWith(u"d1"))
        return QStringLiteral("la línea \"%1\"").arg(c.mid(c.startsWith(u'd') ? 20 : 19).trimmed());
    if (c == u"199")
        return QStringLiteral("el cierre del documento");
    if (c == u"3")
        return QStringLiteral("el subtotal");
    if (c == u"I0Z")
        return QStringLiteral("el reporte Z");
    if (c == u"I0X")
        return QStringLiteral("el reporte X");
    if (c.startsWith(u'1') || c.startsWith(u'2'))
        return QStringLiteral("un pago");
    if (c.startsWith(u"8"))
        return QStringLiteral("una línea del documento no fiscal");
    return QStringLiteral("un comando");
}

bool sinPapel(std::int32_t error) { return error == fiscal::error::FinPapel || error == fiscal::error::FinPapelYMecanico; }

QString quedaAbierto(const std::optional<fiscal::ReporteEstado> &r,
                     const std::optional<fiscal::DocumentoTerminado> &esperado = std::nullopt)
{
    const QString documento =
        r && r->abierto ? fiscal::nombreConNumero(*r->abierto, r->numeroAbierto) : QStringLiteral("el documento");
    if (r && r->abierto == fiscal::TipoDocumento::NoFiscal)
        return QStringLiteral("\r\n") + documento
            + QStringLiteral(" quedó abierto en la impresora fiscal: se terminará antes del próximo documento.");
    // the printer dropped the document being printed and a later line opened another: finished, it
    // would lack what went before
    if (r && r->abierto && esperado && r->numeroAbierto != esperado->numero)
        return QStringLiteral("\r\n%1 quedó sin terminar en la impresora fiscal con %2 líneas y le faltan las primeras: la "
                              "impresora anuló %3 (por ejemplo tras un corte de luz) y una línea siguiente abrió esta. "
                              "Anúlela en la impresora fiscal, no la termine.")
            .arg(documento)
            .arg(r->lineas)
            .arg(fiscal::nombreConNumero(esperado->tipo, esperado->numero));
    QString t = QStringLiteral("\r\n") + documento + QStringLiteral(" quedó sin terminar en la impresora fiscal");
    if (r && r->abierto && *r->abierto != fiscal::TipoDocumento::NoFiscal)
        t += QStringLiteral(" con %1 líneas").arg(r->lineas);
    return t + QStringLiteral(": anúlelo o termínelo en la impresora antes de imprimir otro documento.");
}

}

QString ComandoFinNoFiscal() { return QStringLiteral("810Fin de Documento"); }

QString DocumentoAbierto(const fiscal::ReporteEstado &r)
{
    if (!r.abierto)
        return QStringLiteral("un documento");
    const QString nombre = fiscal::nombreConNumero(*r.abierto, r.numeroAbierto);
    return *r.abierto == fiscal::TipoDocumento::NoFiscal ? nombre : QStringLiteral("%1, %2 líneas").arg(nombre).arg(r.lineas);
}

bool TerminarNoFiscalPendiente(std::optional<fiscal::ReporteEstado> &estado, std::int32_t &status)
{
    if (estado ? estado->abierto != fiscal::TipoDocumento::NoFiscal : status != fiscal::status::NoFiscalAbierto)
        return false;
    AgregarLog(QStringLiteral("Fin del documento no fiscal que quedó abierto"));
    const ComandoEnviado fin = EnviarComandoFiscal(ComandoFinNoFiscal());
    std::int32_t error = 0;
    estado = LeerReporteEstadoFiscal();
    if (!estado && ReadFpStatus(status, error) == 0)
        status = fiscal::status::Desconocido;
    if (estado)
        status = estado->status;
    return fin.resultado;
}

QString EnvioFiscal::motivo() const
{
    if (impreso)
        return {};
    const auto palabras = [](std::int32_t status, std::int32_t error) {
        QString t = QStringLiteral("\r\nStatus: %1\r\n Error: %2").arg(status).arg(error);
        const QString explicacion = fiscal::textoError(error);
        if (!explicacion.isEmpty())
            t += QStringLiteral("\r\n") + explicacion;
        return t;
    };
    if (!sinAnotar.isEmpty())
        return QStringLiteral("No se le envió este documento a la impresora fiscal: ") + sinAnotar;
    if (sinRespuesta) {
        if (!motivoPuerto.isEmpty())
            return QStringLiteral("No se pudo abrir el puerto de la impresora fiscal: no se le envió este documento.\r\n")
                + motivoPuerto;
        QString t = QStringLiteral("La impresora fiscal no respondió: no se le envió este documento.")
            + palabras(fiscal::status::Desconocido, *sinRespuesta);
        if (!revisarLinea.isEmpty())
            t += QStringLiteral("\r\n") + revisarLinea;
        return t;
    }
    if (documentoPrevio) {
        const fiscal::ReporteEstado &r = *documentoPrevio;
        QString t = QStringLiteral("La impresora fiscal tiene abierto un documento anterior que no se terminó");
        if (r.abierto)
            t += QStringLiteral(" (%1)").arg(DocumentoAbierto(r));
        if (r.abierto == fiscal::TipoDocumento::NoFiscal)
            return t
                + QStringLiteral(": no se le envió este documento. No se pudo terminar aquel%1; imprima de nuevo cuando "
                                 "la impresora fiscal lo acepte.")
                      .arg(sinPapel ? QStringLiteral(" porque la impresora fiscal no tiene papel") : QString());
        return t
            + QStringLiteral(": no se le envió este documento. Anule o termine aquel en la impresora fiscal antes "
                             "de imprimir otro documento.");
    }
    QString terminado = noFiscalTerminado ? QStringLiteral("\r\nSe terminó el documento no fiscal: el reporte quedó "
                                                           "incompleto en el papel; imprímalo de nuevo.")
                                          : QString();
    if (noFiscalPendiente)
        terminado = sinPapel ? QStringLiteral("\r\nLa impresora fiscal no tiene papel: el documento no fiscal quedó abierto y "
                                              "se terminará antes del próximo documento. Ponga papel e imprima el reporte "
                                              "de nuevo.")
                             : QStringLiteral("\r\nEl documento no fiscal pudo quedar abierto en la impresora fiscal: se "
                                              "terminará antes del próximo documento. Imprima el reporte de nuevo.");
    if (incierto) {
        QString t = QStringLiteral("No se sabe si la impresora fiscal tomó %1: no confirmó que lo recibió y %2. No se le "
                                   "envió nada más; revise el papel de la impresora fiscal.")
                        .arg(describir(incierto->comando), incierto->duda);
        if (documentoAbierto)
            t += quedaAbierto(estadoFinal, esperado);
        return t + terminado;
    }
    if (rechazado) {
        // a printer that stopped answering did not refuse anything
        const bool callada = rechazado->error == fiscal::error::SinRespuesta;
        QString t = callada ? QStringLiteral("La impresora fiscal dejó de responder al enviarle %1: no se le envió nada más.")
                                  .arg(describir(rechazado->comando))
                            : QStringLiteral("La impresora fiscal no aceptó el documento.");
        t += palabras(rechazado->status, rechazado->error);
        if (!motivoPuerto.isEmpty() && rechazado->error == fiscal::error::Comunicacion)
            t += QStringLiteral("\r\n") + motivoPuerto;
        if (callada && !revisarLinea.isEmpty())
            t += QStringLiteral("\r\n") + revisarLinea;
        if (documentoAbierto)
            t += quedaAbierto(estadoFinal, esperado);
        return t + terminado;
    }
    if (emitido && esperado) {
        const QString nombre = fiscal::nombreConNumero(emitido->tipo, emitido->numero);
        QString t = QStringLiteral("La impresora fiscal no emitió el documento como se le envió: emitió %1 con %2 de las %3 "
                                   "líneas enviadas")
                        .arg(nombre)
                        .arg(emitido->lineas)
                        .arg(esperado->lineas);
        if (esperado->numero > 0 && emitido->numero != esperado->numero)
            t += QStringLiteral(", y %1 no consta emitida (la impresora la anuló, por ejemplo tras un corte de luz)")
                     .arg(fiscal::nombreConNumero(esperado->tipo, esperado->numero));
        t += QStringLiteral(". Lo impreso no cubre el documento: revise el papel de la impresora fiscal");
        if (emitido->tipo == fiscal::TipoDocumento::Factura)
            t += QStringLiteral(" y anule %1 con una nota de crédito").arg(nombre);
        return t + u'.';
    }
    if (anulado)
        return QStringLiteral("La impresora fiscal anuló el documento (lo dejó sin emitir, por ejemplo tras un corte de "
                              "luz): no existe.");
    if (sinConfirmar)
        return QStringLiteral("La impresora fiscal tomó todos los comandos del documento, pero no se pudo leer su estado "
                              "para confirmar que lo emitió.");
    if (documentoAbierto)
        return QStringLiteral("La impresora fiscal no cerró el documento.") + quedaAbierto(estadoFinal, esperado);
    return QStringLiteral("La impresora fiscal no respondió.");
}

QString EnvioFiscal::aviso() const
{
    if (!impreso || repetidas.isEmpty())
        return {};
    QStringList lineas;
    for (const QString &c : repetidas)
        lineas.append(QStringLiteral("\"%1\"").arg(c.mid(3)));
    return QStringLiteral("La impresora fiscal no confirmó que recibió %1 y se le envió de nuevo: puede salir dos veces "
                          "en el papel. El documento no fiscal se terminó completo.")
        .arg((lineas.size() == 1 ? QStringLiteral("la línea ") : QStringLiteral("las líneas "))
             + lineas.join(QStringLiteral(", ")));
}

std::optional<fiscal::ReporteEstado> LeerReporteEstadoFiscal()
{
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        return std::nullopt;
    const QString archivo = carpeta.filePath(QStringLiteral("estado.txt"));
    std::int32_t status = 0, error = 0;
    if (!UploadStatusCmd(status, error, "S1", QFile::encodeName(archivo).constData()))
        return std::nullopt;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fiscal::leerReporteEstado(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts));
}

std::optional<FormaDocumento> FormaDe(const QList<PasoFiscal> &pasos)
{
    std::optional<FormaDocumento> forma;
    for (const PasoFiscal &p : pasos) {
        if (const auto t = tipoDeLinea(p.comando)) {
            if (!forma)
                forma = FormaDocumento{*t, 0};
            if (*t != fiscal::TipoDocumento::NoFiscal)
                ++forma->lineas;
        }
    }
    return forma;
}

std::optional<fiscal::ReporteEstado> LeerEstadoImpresora(const QString &puerto)
{
    AbrirPuertoFiscal(puerto);
    std::int32_t status = 0, error = 0;
    std::optional<fiscal::ReporteEstado> r;
    if (ReadFpStatus(status, error) != 0)
        r = LeerReporteEstadoFiscal();
    CerrarPuertoFiscal();
    return r;
}

EnvioFiscal EnviarSecuenciaFiscal(const QList<PasoFiscal> &pasos, const std::function<void(int, int)> &avance,
                                  const std::optional<QString> &puerto, const AntesDelPrimero &antesDelPrimero)
{
    EnvioFiscal envio;
    const QString nombre = puerto.value_or(sesion().PuertoFiscal);
    AbrirPuertoFiscal(nombre);
    envio.motivoPuerto = fiscal::motivoApertura();
    envio.revisarLinea = fiscal::revisarSinRespuesta(nombre);
    std::int32_t status = 0, error = 0;
    // A printer that does not answer the status request would keep every command waiting in vain.
    if (ReadFpStatus(status, error) == 0) {
        envio.sinRespuesta = error;
        CerrarPuertoFiscal();
        return envio;
    }
    // The printer's counters before the document: what it issues must carry the next number of its kind.
    auto antes = LeerReporteEstadoFiscal();
    envio.noFiscalPrevioTerminado = TerminarNoFiscalPendiente(antes, status);
    // A document an earlier job left open would take this one's lines or refuse them all: the user
    // must deal with it at the printer first.
    if (antes ? antes->abierto.has_value() : documentoAbierto(status)) {
        envio.documentoAbierto = true;
        envio.documentoPrevio = antes;
        if (!antes) {
            envio.documentoPrevio.emplace();
            envio.documentoPrevio->status = status;
        }
        envio.sinPapel = ReadFpStatus(status, error) != 0 && sinPapel(error);
        CerrarPuertoFiscal();
        return envio;
    }
    const std::optional<FormaDocumento> forma = FormaDe(pasos);
    std::optional<fiscal::TipoDocumento> tipo;
    if (forma)
        tipo = forma->tipo;
    const int lineas = forma ? forma->lineas : 0;
    if (antesDelPrimero) {
        envio.sinAnotar = antesDelPrimero(antes);
        if (!envio.sinAnotar.isEmpty()) {
            CerrarPuertoFiscal();
            return envio;
        }
    }
    for (qsizetype i = 0; i < pasos.size(); ++i) {
        const PasoFiscal &p = pasos[i];
        if (avance)
            avance(int(i), int(pasos.size()));
        for (const QString &t : p.trazaAntes)
            AgregarLog(t);
        ComandoEnviado e = EnviarComandoFiscal(p.comando);
        envio.enviados.append(e);
        if (!e.resultado && e.incierto && tipoDeLinea(p.comando) == fiscal::TipoDocumento::NoFiscal
            && e.status == fiscal::status::NoFiscalAbierto) {
            // Nothing fiscal rests on a report line: sent again it may come out twice, never missing.
            envio.repetidas.append(p.comando);
            e = EnviarComandoFiscal(p.comando);
            envio.enviados.append(e);
        }
        for (const QString &t : p.trazaDespues)
            AgregarLog(t);
        if (p.trazaResultado)
            AgregarLog(QStringLiteral("Resultado de la operación= ") + TextoLogico(e.resultado) + QStringLiteral(" status = ")
                       + Hexadecimal(e.status) + QStringLiteral(" error = ") + Hexadecimal(e.error));
        if (e.resultado)
            continue;
        // a subtotal changes nothing the document holds, printed or not
        if (e.incierto && p.comando == u"3")
            continue;
        // With the payments taken the printer closes a document paid in local money by itself, and then
        // has no document for "199" to close; its state report, read below, tells that from a document dropped.
        if (!e.incierto && p.cierre && e.status == fiscal::status::EnEspera)
            continue;
        (e.incierto ? envio.incierto : envio.rechazado) = e;
        // A non-fiscal document left open would refuse every later invoice: its last command ends it, once
        // the printer can take it. Without paper it cannot; a silent printer is not asked again.
        if (tipo == fiscal::TipoDocumento::NoFiscal && pasos.last().comando.startsWith(u"810")) {
            std::int32_t st = e.status, err = e.error;
            const bool responde = e.error != fiscal::error::SinRespuesta && (!e.incierto || ReadFpStatus(st, err) != 0);
            envio.sinPapel = responde && (sinPapel(e.error) || sinPapel(err));
            if (responde && st == fiscal::status::NoFiscalAbierto && !envio.sinPapel) {
                const ComandoEnviado fin = EnviarComandoFiscal(pasos.last().comando);
                envio.enviados.append(fin);
                envio.noFiscalTerminado = fin.resultado;
            }
            envio.noFiscalPendiente = !envio.noFiscalTerminado && (!responde || st == fiscal::status::NoFiscalAbierto);
        }
        break;
    }
    const ComandoEnviado *fallo = envio.incierto ? &*envio.incierto : envio.rechazado ? &*envio.rechazado : nullptr;
    if (!fallo) {
        auto r = LeerReporteEstadoFiscal();
        // A printer may upload its state from before the command it is still printing: a report that
        // does not show this document ended under a new number is read again, a few times, first.
        const auto terminado = [&](const fiscal::ReporteEstado &e) {
            return !e.abierto && (!antes || !tipo || e.ultimo(*tipo) > antes->ultimo(*tipo));
        };
        for (int i = 0; i < kRelecturasEstado && r && !terminado(*r); ++i)
            r = LeerReporteEstadoFiscal();
        if (r && r->abierto) {
            envio.documentoAbierto = true;
            envio.estadoFinal = r;
        } else if (!r || !r->anterior) {
            envio.sinConfirmar = true;
        } else if (r->anterior->anulado) {
            envio.anulado = true;
        } else {
            // Counted printed only as the printer's own counters show it: every command taken is not enough
            // when it dropped the document at a power cut and a later line opened another.
            const fiscal::DocumentoTerminado &a = *r->anterior;
            const fiscal::TipoDocumento t = tipo.value_or(a.tipo);
            const qint64 numero = antes ? antes->ultimo(t) + 1 : 0;
            const bool completo =
                a.tipo == t && (!antes || a.numero == numero) && (t == fiscal::TipoDocumento::NoFiscal || a.lineas == lineas);
            envio.impreso = completo;
            if (!completo) {
                envio.esperado = fiscal::DocumentoTerminado{t, numero, false, lineas};
                envio.emitido = a;
            }
        }
    } else if (envio.noFiscalTerminado || envio.noFiscalPendiente) {
        // the report's document was dealt with above
    } else if (fallo->incierto) {
        // A printer busy with the command answers again once it is done: the cashier is told what it holds.
        // Its status request is no help meanwhile, answered or not: it tells the state from before the
        // command it is still printing.
        if (auto r = LeerReporteEstadoFiscal(); r && r->abierto) {
            envio.documentoAbierto = true;
            envio.estadoFinal = std::move(r);
        }
    } else if (fallo->error != fiscal::error::SinRespuesta && ReadFpStatus(status, error) != 0 && documentoAbierto(status)) {
        // A printer that stopped answering is not asked again; one that answers tells what it holds.
        envio.documentoAbierto = true;
        envio.estadoFinal = LeerReporteEstadoFiscal();
    }
    // the document left open is not the one this send opened when the printer dropped that one
    if (envio.estadoFinal && envio.estadoFinal->abierto && antes && tipo && *tipo != fiscal::TipoDocumento::NoFiscal
        && !envio.emitido)
        envio.esperado = fiscal::DocumentoTerminado{*tipo, antes->ultimo(*tipo) + 1, false, lineas};
    CerrarPuertoFiscal();
    return envio;
}

std::optional<qint64> PedirFacturaADevolver()
{
    // the whole text as a number of the invoice column: "45abc" is a mistyped number, not invoice 45, and
    // an eleven-digit one is no invoice at all rather than another invoice cut down to fit
    constexpr RangoNumero kFactura{1, 2147483647.0, true};
    const NumeroTecleado leido =
        LeerTecleado(dialogos::entrada(QStringLiteral("Ingrese el número de factura a devolver")), kFactura);
    const qint64 factura = leido.ok() ? qint64(leido.valor) : 0;
    if (factura <= 0) {
        dialogos::mensaje(QStringLiteral("Debe ingresar un número de factura valido"), QStringLiteral("Error de Datos"),
                          dialogos::Icono::Error);
        return std::nullopt;
    }
    return factura;
}

std::optional<QString> PedirFacturaADevolverComoSeEscribe()
{
    const QString respuesta = dialogos::entrada(QStringLiteral("Ingrese el número de factura a devolver")).trimmed();
    static const QRegularExpression kDigitos(QStringLiteral("^[0-9]+$"));
    if (!kDigitos.match(respuesta).hasMatch())
        return std::nullopt;
    if (respuesta.count(u'0') == respuesta.size()) {
        dialogos::mensaje(QStringLiteral("Debe ingresar un número de factura valido"), QStringLiteral("Error de Datos"),
                          dialogos::Icono::Error);
        return std::nullopt;
    }
    return respuesta;
}
