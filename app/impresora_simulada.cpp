// The simulated fiscal printer on the far end of a serial line, to try the program's link without a
// printer: on a serial device joined to the till by a null-modem cable, or on a pseudo-terminal whose
// name it prints (set that name as the port's fiscal_comN_dispositivo, with fiscal_comN_paridad
// "ninguna": a pseudo-terminal carries no parity).
#include "platform/fiscal/extremo_fiscal.h"
#include "platform/fiscal/linea_fiscal.h"
#include "platform/fiscal/puerto_fiscal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSerialPort>
#include <QTextStream>

// With no device named, LineaSimulada opens a pseudo-terminal and serves it; with one, the port is
// checked, opened and joined to an ExtremoFiscal. A line that cannot be opened returns 1 before
// the event loop starts, since all traffic is handled inside that loop.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tarvquen"));
    QCommandLineParser opciones;
    opciones.setApplicationDescription(QStringLiteral("Impresora fiscal simulada al otro extremo de una línea serie."));
    opciones.addHelpOption();
    opciones.addPositionalArgument(QStringLiteral("dispositivo"),
                                   QStringLiteral("Puerto serie (por ejemplo /dev/ttyS1); sin él, un pseudoterminal."));
    const QCommandLineOption carpeta(QStringLiteral("carpeta"), QStringLiteral("Carpeta de la impresora simulada."),
                                     QStringLiteral("carpeta"), QDir(fiscal::carpetaBase()).filePath(QStringLiteral("extremo")));
    const QCommandLineOption velocidad(QStringLiteral("velocidad"), QStringLiteral("Velocidad."), QStringLiteral("n"),
                                       QStringLiteral("9600"));
    const QCommandLineOption paridad(QStringLiteral("paridad"), QStringLiteral("par, impar o ninguna."), QStringLiteral("p"),
                                     QStringLiteral("par"));
    opciones.addOptions({carpeta, velocidad, paridad});
    opciones.process(app);
    QTextStream salida(stdout);
    QTextStream errores(stderr);
    QDir().mkpath(opciones.value(carpeta));

    if (opciones.positionalArguments().isEmpty()) {
        fiscal::LineaSimulada linea(opciones.value(carpeta));
        if (!linea.valida()) {
            errores << "No se pudo abrir un pseudoterminal.\n";
            return 1;
        }
        salida << "Impresora fiscal simulada en " << linea.dispositivo() << " (paridad ninguna). Ctrl+C termina.\n";
        // The stream buffers its text and exec() does not return while the printer runs, so
        // without this flush the device name might not be seen in time.
        salida.flush();
        return app.exec();
    }

    fiscal::LineaSerie ajustes;
    ajustes.dispositivo = opciones.positionalArguments().constFirst();
    // toInt() gives 0 for text that is no number, so a mistyped speed reaches revisarLinea() as 0.
    ajustes.velocidad = opciones.value(velocidad).toInt();
    ajustes.paridad = opciones.value(paridad);
    // An empty text means the settings were accepted; the check comes before the device is
    // touched.
    if (const QString motivo = fiscal::revisarLinea(ajustes); !motivo.isEmpty()) {
        errores << motivo << '\n';
        return 1;
    }
    QSerialPort puerto(ajustes.dispositivo);
    // The chain stops at its first failure, so errorString() speaks of that step. Parity falls
    // through to even: "impar" is odd, "ninguna" is none, "par" is even.
    if (!puerto.open(QIODevice::ReadWrite) || !puerto.setBaudRate(ajustes.velocidad)
        || !puerto.setParity(ajustes.paridad == u"impar"         ? QSerialPort::OddParity
                                 : ajustes.paridad == u"ninguna" ? QSerialPort::NoParity
                                                                 : QSerialPort::EvenParity)) {
        errores << ajustes.dispositivo << ": " << puerto.errorString() << '\n';
        return 1;
    }
    fiscal::ExtremoFiscal extremo(opciones.value(carpeta));
    // The lambda holds references to puerto and extremo, which outlive exec(). Bytes come in
    // chunks cut by the line's timing, not by message.
    QObject::connect(&puerto, &QSerialPort::readyRead, [&] { puerto.write(extremo.recibir(puerto.readAll())); });
    salida << "Impresora fiscal simulada en " << ajustes.dispositivo << ". Ctrl+C termina.\n";
    salida.flush();
    return app.exec();
}
