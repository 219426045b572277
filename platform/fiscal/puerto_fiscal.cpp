#include "platform/fiscal/puerto_fiscal.h"

#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <memory>

namespace fiscal {

namespace {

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

}

QString carpetaBase()
{
    const QString variable = qEnvironmentVariable("TARVQUEN_CARPETA_FISCAL");
    if (!variable.isEmpty())
        return variable;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/fiscal");
}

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
    if (p.dispositivo && p.nombre == puerto)
        return true;
    // The library holds one port at a time: opening another lets the first go.
    cerrarPuerto();
    const QString carpeta = carpetaPuerto(puerto);
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta))
        return false;
    // A serial port belongs to one process at a time; so does the simulated printer's folder.
    auto cerrojo = std::make_unique<QLockFile>(QDir(carpeta).filePath(QStringLiteral("puerto.lock")));
    cerrojo->setStaleLockTime(0);
    if (!cerrojo->tryLock(0))
        return false;
    const LineaSerie linea = leerLinea(puerto);
    if (linea.simulada()) {
        auto simulada = std::make_unique<ImpresoraFiscal>(carpeta);
        p.simulada = simulada.get();
        p.dispositivo = std::move(simulada);
    } else {
        if (!revisarLinea(linea).isEmpty())
            return false;
        auto serie = std::make_unique<ImpresoraSerie>(linea);
        if (!serie->abrir())
            return false;
        p.serie = serie.get();
        p.dispositivo = std::move(serie);
    }
    p.nombre = puerto;
    p.cerrojo = std::move(cerrojo);
    return true;
}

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

DispositivoFiscal *dispositivoAbierto() { return abierto().dispositivo.get(); }

ImpresoraFiscal *impresoraAbierta() { return abierto().simulada; }

std::optional<InformeEnlace> informeEnlace()
{
    const ImpresoraSerie *serie = abierto().serie;
    return serie ? std::optional(serie->informe()) : std::nullopt;
}

QString puertoAbierto() { return abierto().nombre; }

}
