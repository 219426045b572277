#include "core/claves_sistema.h"
#include "core/ajustes.h"
#include "core/cifrado.h"
#include "core/datos/conexiones.h"

namespace claves_sistema {

namespace {
// the row's name in claves_sistema: the setting's
QString nombre(Clave c) { return ajuste(c); }

QString almacenada(Clave c)
{
    const Recordset r = Consultar(QStringLiteral("SELECT hash FROM claves_sistema WHERE nombre = ?"), {nombre(c)});
    return r.eof() ? QString() : r.texto(QStringLiteral("hash"));
}
} // namespace

QString ajuste(Clave c)
{
    switch (c) {
    case Clave::Mantenimiento: return QStringLiteral("clave_mantenimiento");
    case Clave::Reinicio: return QStringLiteral("codigo_reinicio");
    case Clave::Subida: return QStringLiteral("codigo_subida");
    }
    return {};
}

QString descripcion(Clave c)
{
    switch (c) {
    case Clave::Mantenimiento: return QStringLiteral("la clave de mantenimiento");
    case Clave::Reinicio: return QStringLiteral("el código para reiniciar tablas");
    case Clave::Subida: return QStringLiteral("el código para subir plantillas");
    }
    return {};
}

QVector<Clave> deFabrica()
{
    QVector<Clave> faltan;
    for (const Clave c : {Clave::Mantenimiento, Clave::Reinicio, Clave::Subida}) {
        if (!esHashClave(almacenada(c)))
            faltan << c;
    }
    return faltan;
}

bool coincide(Clave c, const QString &tecleado)
{
    if (tecleado.isEmpty())
        return false;
    const QString hash = almacenada(c);
    if (esHashClave(hash))
        return verificarClave(tecleado, hash);
    return tecleado == ajustes::valor(ajuste(c));
}

QString motivoRechazo(Clave c, const QString &nuevo)
{
    QString que = descripcion(c);
    que[0] = que[0].toUpper();
    if (nuevo.trimmed().size() < 6)
        return QStringLiteral("%1 debe tener al menos 6 caracteres.").arg(que);
    if (nuevo == ajustes::valor(ajuste(c)))
        return QStringLiteral("%1 no puede ser el valor que trae el sistema.").arg(que);
    return {};
}

bool fijar(Clave c, const QString &nuevo, QString *error)
{
    const QString motivo = motivoRechazo(c, nuevo);
    if (!motivo.isEmpty()) {
        if (error)
            *error = motivo;
        return false;
    }
    Ejecutar(
        QStringLiteral("INSERT INTO claves_sistema (nombre, hash) VALUES (?, ?) ON DUPLICATE KEY UPDATE hash = VALUES(hash)"),
        {nombre(c), hashClave(nuevo)});
    return true;
}
}
