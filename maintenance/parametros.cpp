#include "maintenance/parametros.h"
#include "core/cifrado.h"

#include <QRegularExpression>

namespace parametros {

const QStringList kTiposSistema = {QStringLiteral("Retail"), QStringLiteral("Restaurant"), QStringLiteral("Ambas")};

namespace {
// The switches in the order of kCasillas.
std::array<int *, 10> casillasDe(DatosConfiguracion &c)
{
    return {&c.agregarNota, &c.cobrarPedidos, &c.cobrarFacturas, &c.igtf,    &c.mostrarMarca,
            &c.cobrarNe,    &c.mostrarDivisa, &c.activarVerPc,   &c.adminMv, &c.activarFiscal};
}
}

Parametros leer(const DatosConfiguracion &configuracion)
{
    if (!configuracion.existe)
        throw ErrorBD(QStringLiteral("No hay fila de configuración."), QStringLiteral("TQ"));
    DatosConfiguracion c = configuracion;
    const std::array<int *, 10> casillas = casillasDe(c);
    Parametros p;
    for (size_t i = 0; i < kCasillas.size(); ++i) {
        const int v = *casillas[i];
        if (v < 0 || v > 2)
            throw ErrorBD(QStringLiteral("Valor no válido en %1: %2").arg(QString::fromLatin1(kCasillas[i])).arg(v),
                          QStringLiteral("TQ"));
        p.casillas[i] = v;
    }
    p.refImpresora = c.serialImpresora;
    p.tramaIgtf = QString::number(c.tramaIgtf);
    const int tipo = c.tipoSistema;
    p.tipoSistema = tipo >= 0 && tipo < kTiposSistema.size() ? kTiposSistema.at(tipo) : QString();
    p.variasImpresoras = c.variasImpresoras == 1;
    return p;
}

std::optional<QString> validar(const Cambios &c)
{
    if (!kTiposSistema.contains(c.tipoSistema))
        return QStringLiteral("Elija el Tipo de Sistema de la lista: Retail, Restaurant o Ambas.");
    static const QRegularExpression entero(QStringLiteral("^[0-9]{1,9}$"));
    if (!entero.match(c.tramaIgtf.trimmed()).hasMatch())
        return QStringLiteral("La Trama IGTF debe ser un número entero.");
    return std::nullopt;
}

bool guardar(const Cambios &c)
{
    if (const auto error = validar(c))
        throw ErrorBD(*error, QStringLiteral("TQ"));
    DatosConfiguracion d;
    const std::array<int *, 10> casillas = casillasDe(d);
    for (size_t i = 0; i < kCasillas.size(); ++i)
        *casillas[i] = c.casillas[i];
    d.tipoSistema = int(kTiposSistema.indexOf(c.tipoSistema));
    d.serialImpresora = c.refImpresora.trimmed();
    d.tramaIgtf = c.tramaIgtf.trimmed().toInt();
    const QString clave = c.claveDescuento.trimmed();
    return GuardarParametros(d, clave.isEmpty() ? QString() : hashClave(clave));
}

bool guardarVariasImpresoras(const QString &texto) { return GuardarVariasImpresoras(texto == QLatin1String("SI")); }
}
