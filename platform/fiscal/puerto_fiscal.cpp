/*
 * Keeps the one fiscal port this process may have open, with its lock and the device behind it,
 * simulated or serial as the port's settings say. abrirPuerto fills that shared state and
 * cerrarPuerto empties it; the accessors only look at it. A failed opening leaves no port open and
 * its reason in words, which stays readable until another opening is attempted.
 */
#include "platform/fiscal/puerto_fiscal.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <memory>

namespace fiscal {

namespace {

// dispositivo owns the device; simulada and serie are plain views of that same object, and at most
// one of them is set. Members are destroyed in reverse order, so at program exit the device goes
// before its lock.
struct Puerto {
    QString nombre;
    std::unique_ptr<QLockFile> cerrojo;
    std::unique_ptr<DispositivoFiscal> dispositivo;
    ImpresoraFiscal *simulada = nullptr;
    ImpresoraSerie *serie = nullptr;
};

Puerto &abierto()
{
    static Puerto p;
    return p;
}

// Kept outside Puerto so that closing a port does not erase the reason.
QString &motivo()
{
    static QString m;
    return m;
}

// Any name other than the four settings is worded as flow control.
QString textoAjuste(const QString &ajuste, const LineaSerie &l)
{
    if (ajuste == u"velocidad")
        return QStringLiteral("la velocidad %1").arg(l.velocidad);
    if (ajuste == u"bits_datos")
        return QStringLiteral("%1 bits de datos").arg(l.bitsDatos);
    if (ajuste == u"paridad")
        return QStringLiteral("la paridad \"%1\"").arg(l.paridad);
    if (ajuste == u"bits_parada")
        return QStringLiteral("%1 bits de parada").arg(l.bitsParada);
    return QStringLiteral("la línea sin control de flujo");
}

}

// The environment variable wins when it is set and not empty; it is read again at each call.
QString carpetaBase()
{
    const QString variable = qEnvironmentVariable("TARVQUEN_CARPETA_FISCAL");
    if (!variable.isEmpty())
        return variable;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/fiscal");
}

// "COM3:" gives the folder COM3 under the base, without the colon. An empty result is how callers
// learn that the name is no fiscal port.
QString carpetaPuerto(const QString &puerto)
{
    static const QRegularExpression nombre(QStringLiteral("^COM([1-9]|10):$"));
    const auto m = nombre.match(puerto);
    if (!m.hasMatch())
        return {};
    return QDir(carpetaBase()).filePath(QStringLiteral("COM") + m.captured(1));
}

bool abrirPuerto(const QString &puerto)
{
    Puerto &p = abierto();
    // A port already open is kept as it is, so changed line settings count only after
    // cerrarPuerto.
    if (p.dispositivo && p.nombre == puerto)
        return true;
    // The library holds one port at a time: opening another lets the first go.
    cerrarPuerto();
    motivo().clear();
    const QString carpeta = carpetaPuerto(puerto);
    if (carpeta.isEmpty()) {
        motivo() = QStringLiteral("\"%1\" no es un puerto de la impresora fiscal: debe ser uno de COM1: a COM10:.").arg(puerto);
        return false;
    }
    if (!QDir().mkpath(carpeta)) {
        motivo() = QStringLiteral("No se pudo crear la carpeta %1 de la impresora fiscal.").arg(carpeta);
        return false;
    }
    // A serial port belongs to one process at a time; so does the simulated printer's folder.
    auto cerrojo = std::make_unique<QLockFile>(QDir(carpeta).filePath(QStringLiteral("puerto.lock")));
    // By default QLockFile may take a lock older than 30 seconds for an abandoned one. A port can
    // stay open much longer, so age must not count here.
    cerrojo->setStaleLockTime(0);
    if (!cerrojo->tryLock(0)) {
        motivo() = QStringLiteral("Otro programa tiene abierto el puerto %1 de la impresora fiscal.").arg(puerto);
        return false;
    }
    // Until the end of the function the lock belongs to the local variable: each failed return
    // below destroys it and frees the port for other processes.
    const LineaSerie linea = leerLinea(puerto);
    if (linea.simulada()) {
        auto simulada = std::make_unique<ImpresoraFiscal>(carpeta);
        // The view is taken before the move, which leaves the local pointer null.
        p.simulada = simulada.get();
        p.dispositivo = std::move(simulada);
    } else {
        motivo() = revisarLinea(linea);
        if (!motivo().isEmpty())
            return false;
        auto serie = std::make_unique<ImpresoraSerie>(linea);
        if (!serie->abrir()) {
            const QString ajuste = serie->ajusteRechazado();
            // Names the setting to correct: "COM3:" loses its colon, and with "paridad" this gives
            // fiscal_com3_paridad. With no refused setting the key is incomplete, and the branches
            // for that case do not use it.
            const QString clave = QStringLiteral("fiscal_") + puerto.toLower().chopped(1) + u'_' + ajuste;
            const QFileInfo dispositivo(linea.dispositivo);
            // a device this user may use but cannot open is locked by whoever holds it: another till
            if (ajuste.isEmpty() && serie->errorApertura() == QSerialPort::PermissionError && dispositivo.isReadable()
                && dispositivo.isWritable())
                motivo() = QStringLiteral("Otra caja tiene abierto el puerto %1 de la impresora fiscal (el dispositivo %2): "
                                          "no se le envió nada. Imprima cuando aquella termine.")
                               .arg(puerto, linea.dispositivo);
            else if (ajuste.isEmpty())
                motivo() = QStringLiteral("No se pudo abrir el dispositivo %1 de la impresora fiscal: %2.")
                               .arg(linea.dispositivo, serie->errorDispositivo());
            else if (ajuste == u"paridad")
                motivo() = QStringLiteral("El dispositivo %1 no acepta %2 (%3). Un pseudo-terminal o un adaptador USB "
                                          "sin paridad necesita %3 = ninguna.")
                               .arg(linea.dispositivo, textoAjuste(ajuste, linea), clave);
            else
                motivo() = QStringLiteral("El dispositivo %1 no acepta %2 (%3).")
                               .arg(linea.dispositivo, textoAjuste(ajuste, linea), clave);
            return false;
        }
        p.serie = serie.get();
        p.dispositivo = std::move(serie);
    }
    // Nothing can fail from here on, so the name and the lock are recorded only for a port that
    // did open.
    p.nombre = puerto;
    p.cerrojo = std::move(cerrojo);
    return true;
}

// False only means that nothing was open, so abrirPuerto can call this without asking first. The
// views are cleared before their object dies, and the lock is released last, so that no other
// process gets the port while this one still holds the device.
bool cerrarPuerto()
{
    Puerto &p = abierto();
    if (!p.dispositivo)
        return false;
    p.simulada = nullptr;
    p.serie = nullptr;
    p.dispositivo.reset();
    p.cerrojo.reset();
    p.nombre.clear();
    return true;
}

QString motivoApertura() { return motivo(); }

// The advice is for a real line only; a simulated printer or an unknown port gives an empty text.
QString revisarSinRespuesta(const QString &puerto)
{
    if (carpetaPuerto(puerto).isEmpty())
        return {};
    const LineaSerie l = leerLinea(puerto);
    if (l.simulada())
        return {};
    // A speed or a parity other than the printer's garbles every byte: it answers nothing at all.
    const QString clave = QStringLiteral("fiscal_") + puerto.toLower().chopped(1) + u'_';
    // %2 is the key prefix, joined here to each setting name: for "COM3:" the speed is followed by
    // (fiscal_com3_velocidad).
    return QStringLiteral("Revise que la impresora fiscal esté encendida y conectada a %1 (%2dispositivo), y que la línea "
                          "sea la de la impresora: %3 (%2velocidad), %4 (%2paridad), %5 (%2bits_datos), %6 (%2bits_parada).")
        .arg(l.dispositivo, clave, textoAjuste(QStringLiteral("velocidad"), l), textoAjuste(QStringLiteral("paridad"), l),
             textoAjuste(QStringLiteral("bits_datos"), l), textoAjuste(QStringLiteral("bits_parada"), l));
}

// Null when no port is open. The pointer stays owned here and dies with cerrarPuerto or the
// opening of another port, so callers must not keep it.
DispositivoFiscal *dispositivoAbierto() { return abierto().dispositivo.get(); }

ImpresoraFiscal *impresoraAbierta() { return abierto().simulada; }

// Empty for the simulated printer as well as for no open port; otherwise a copy, which later
// commands do not change.
std::optional<InformeEnlace> informeEnlace()
{
    const ImpresoraSerie *serie = abierto().serie;
    return serie ? std::optional(serie->informe()) : std::nullopt;
}

QString puertoAbierto() { return abierto().nombre; }

}
