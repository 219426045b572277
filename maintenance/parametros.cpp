#include "maintenance/parametros.h"
#include "core/cifrado.h"
#include "core/datos/conexiones.h"

#include <QRegularExpression>

namespace parametros {

const QStringList kTiposSistema = {QStringLiteral("Retail"), QStringLiteral("Restaurant"), QStringLiteral("Ambas")};

Parametros leer(const Recordset &rs)
{
    if (rs.eof())
        throw ErrorBD(QStringLiteral("No hay fila de configuración."), QStringLiteral("TQ"));
    Parametros p;
    for (size_t i = 0; i < kCasillas.size(); ++i) {
        const qint64 v = rs.entero(QString::fromLatin1(kCasillas[i]));
        if (v < 0 || v > 2)
            throw ErrorBD(QStringLiteral("Valor no válido en %1: %2").arg(QString::fromLatin1(kCasillas[i])).arg(v),
                          QStringLiteral("TQ"));
        p.casillas[i] = int(v);
    }
    p.refImpresora = rs.texto(QStringLiteral("id_maquinafiscal"));
    p.tramaIgtf = rs.texto(QStringLiteral("trama_igtf"));
    const qint64 tipo = rs.entero(QStringLiteral("tiposistema"));
    p.tipoSistema = tipo >= 0 && tipo < kTiposSistema.size() ? kTiposSistema.at(int(tipo)) : QString();
    p.variasImpresoras = rs.entero(QStringLiteral("variasimpresoras")) == 1;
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
    const auto casilla = [&](const char *columna) {
        for (size_t i = 0; i < kCasillas.size(); ++i)
            if (qstrcmp(kCasillas[i], columna) == 0)
                return QVariant(c.casillas[i]);
        return QVariant();
    };
    QString sql = QStringLiteral("UPDATE configuracion SET agregarnota = ?, cobrarpedidos = ?, cobrarfacturas = ?, igtf = ?, "
                                 "mostrarmarca = ?, tiposistema = ?, id_maquinafiscal = ?, trama_igtf = ?, cobrarne = ?, ");
    QVariantList v{casilla("agregarnota"), casilla("cobrarpedidos"), casilla("cobrarfacturas"), casilla("igtf"),
                   casilla("mostrarmarca"), kTiposSistema.indexOf(c.tipoSistema), c.refImpresora.trimmed(),
                   c.tramaIgtf.trimmed().toInt(), casilla("cobrarne")};
    const QString clave = c.claveDescuento.trimmed();
    if (!clave.isEmpty()) {
        sql += QStringLiteral("clavedes = ?, ");
        v << hashClave(clave);
    }
    sql += QStringLiteral("mostrardivisa = ?, activarverpc = ?, admin_mv = ?, activar_fiscal = ?");
    v << casilla("mostrardivisa") << casilla("activarverpc") << casilla("admin_mv") << casilla("activar_fiscal");
    return Ejecutar(sql, v).filasAfectadas() > 0;
}

bool guardarVariasImpresoras(const QString &texto)
{
    return Ejecutar(QStringLiteral("UPDATE configuracion SET variasimpresoras = ?"), {texto == QLatin1String("SI") ? 1 : 0})
               .filasAfectadas() > 0;
}
}
