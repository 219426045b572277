/*
 * Wraps the fiscal printer's port calls with a trace and packs the answer to one command into a
 * ComandoEnviado. A job opens the port, sends its commands and closes it; EnviarComandoFiscal does
 * not open it by itself.
 */
#include "core/fiscal/modulo_fiscal.h"
#include "core/cifrado.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/puerto_fiscal.h"
#include "platform/impresion/texto_impresora.h"

Q_LOGGING_CATEGORY(lcTrazaFiscal, "tarvquen.fiscal", QtInfoMsg)

void AbrirPuertoFiscal() { AbrirPuertoFiscal(sesion().PuertoFiscal); }

void AbrirPuertoFiscal(const QString &nombre)
{
    // A port that does not open shows in the answers of the calls that follow; nothing stops here.
    try {
        AgregarLog(QStringLiteral("**Open COM PORT**"));
        // Held in a variable so the pointer handed to OpenFpctrl stays valid during the call.
        const QByteArray puerto = aWindows1252(nombre);
        AgregarLog(QStringLiteral("OpenFpctrl = ") + TextoLogico(OpenFpctrl(puerto.constData())));
    } catch (...) {
    }
}

void CerrarPuertoFiscal()
{
    try {
        AgregarLog(QStringLiteral("**Close COM Port**"));
        AgregarLog(QStringLiteral("CloseFpctrl = ") + TextoLogico(CloseFpctrl()));
    } catch (...) {
    }
}

void AgregarLog(const QString &texto)
{
    // With the category off, the time is not read and the line is not put together.
    qCDebug(lcTrazaFiscal).noquote() << reloj::hora().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("     ") + texto;
}

QString TextoLogico(qint64 valor) { return valor != 0 ? QStringLiteral("True") : QStringLiteral("False"); }

// The unsigned cast keeps the bit pattern: -1 gives "FFFFFFFF", not "-1".
QString Hexadecimal(std::int32_t palabra) { return QString::number(quint32(palabra), 16).toUpper(); }

ComandoEnviado EnviarComandoFiscal(const QString &comando)
{
    ComandoEnviado e;
    // The result keeps the text as sent, which can differ from the one passed in.
    e.comando = impresion::textoImprimible(comando);
    const QByteArray ansi = aWindows1252(e.comando);
    e.resultado = SendCmd(e.status, e.error, ansi.constData()) != 0;
    // Read right after sending, so that the report belongs to this command.
    if (const auto informe = fiscal::informeEnlace(); informe && informe->visto == fiscal::VistoEnlace::Incierto) {
        e.incierto = true;
        e.duda = informe->duda;
    }
    return e;
}
