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
    std::unique_ptr<ImpresoraFiscal> impresora;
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
    if (p.impresora && p.nombre == puerto)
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
    p.nombre = puerto;
    p.cerrojo = std::move(cerrojo);
    p.impresora = std::make_unique<ImpresoraFiscal>(carpeta);
    return true;
}

bool cerrarPuerto()
{
    Puerto &p = abierto();
    if (!p.impresora)
        return false;
    p.impresora.reset();
    p.cerrojo.reset();
    p.nombre.clear();
    return true;
}

ImpresoraFiscal *impresoraAbierta() { return abierto().impresora.get(); }

QString puertoAbierto() { return abierto().nombre; }

}
