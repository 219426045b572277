/*
 * Lets tests handle and inspect the simulated printer of a port. The calls that act on a printer
 * pass a lambda to conImpresora, which runs it on the live printer when the port is the open one,
 * and otherwise on a printer built over the port's folder just for that call. The clock is the
 * exception: it takes no port, being set on the class and not on one printer.
 */
#include "platform/fiscal/simulador.h"

#include "platform/fiscal/puerto_fiscal.h"

#include <QFile>

namespace fiscal::simulador {

namespace {

// The lambdas passed in return by value, so a state or list outlives guardada. For an unknown port
// the action does not run and the result is a default one, such as an empty list.
template <typename F> auto conImpresora(const QString &puerto, F &&accion) -> decltype(accion(std::declval<ImpresoraFiscal &>()))
{
    using Resultado = decltype(accion(std::declval<ImpresoraFiscal &>()));
    if (ImpresoraFiscal *abierta = impresoraAbierta(); abierta && puertoAbierto() == puerto)
        return accion(*abierta);
    const QString dir = carpetaPuerto(puerto);
    if (dir.isEmpty())
        return Resultado();
    ImpresoraFiscal guardada(dir);
    return accion(guardada);
}

}

void encender(const QString &puerto)
{
    conImpresora(puerto, [](ImpresoraFiscal &i) { i.encender(true); });
}
void apagar(const QString &puerto)
{
    conImpresora(puerto, [](ImpresoraFiscal &i) { i.encender(false); });
}
void quitarPapel(const QString &puerto)
{
    conImpresora(puerto, [](ImpresoraFiscal &i) { i.fijarSinPapel(true); });
}
void reponerPapel(const QString &puerto)
{
    conImpresora(puerto, [](ImpresoraFiscal &i) { i.fijarSinPapel(false); });
}

void fallarSiguiente(const QString &puerto, std::int32_t palabra)
{
    conImpresora(puerto, [palabra](ImpresoraFiscal &i) { i.fallarSiguiente(palabra); });
}

void avisarTrasZ(const QString &puerto, std::int32_t palabra)
{
    conImpresora(puerto, [palabra](ImpresoraFiscal &i) { i.avisarTrasZ(palabra); });
}

void anularDocumento(const QString &puerto)
{
    conImpresora(puerto, [](ImpresoraFiscal &i) { i.anularDocumento(); });
}

void reiniciar(const QString &puerto)
{
    conImpresora(puerto, [](ImpresoraFiscal &i) { i.reiniciar(); });
}

EstadoFiscal estado(const QString &puerto)
{
    return conImpresora(puerto, [](ImpresoraFiscal &i) { return i.estado(); });
}

QList<RegistroZ> memoriaFiscal(const QString &puerto)
{
    return conImpresora(puerto, [](ImpresoraFiscal &i) { return i.memoriaFiscal(); });
}

QList<CopiaDocumento> memoriaAuditoria(const QString &puerto)
{
    return conImpresora(puerto, [](ImpresoraFiscal &i) { return i.memoriaAuditoria(); });
}

QString papel(const QString &puerto)
{
    const QString ruta = conImpresora(puerto, [](ImpresoraFiscal &i) { return i.rutaPapel(); });
    QFile f(ruta);
    // An unknown port gives an empty path, which reads as empty text, just like a roll that cannot
    // be opened.
    return !ruta.isEmpty() && f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString carpeta(const QString &puerto) { return carpetaPuerto(puerto); }

void fijarReloj(std::optional<QDateTime> momento) { ImpresoraFiscal::fijarReloj(std::move(momento)); }

}
