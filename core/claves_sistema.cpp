/*
 * Checks and replaces the system's secrets by way of the database, which receives a new value only
 * as a hash. Each Clave leads to a name, a wording for messages and a throttling class, and the
 * functions here combine these. A new value passes motivoRechazo before fijar sends it with the
 * session's token, and the procedure's answer decides whether it was taken.
 */
#include "core/claves_sistema.h"
#include "core/ajustes.h"
#include "core/cifrado.h"
#include "core/datos/conexiones.h"
#include "core/inicio/ingreso.h"

namespace claves_sistema {

QString ajuste(Clave c)
{
    switch (c) {
    case Clave::Mantenimiento: return QStringLiteral("clave_mantenimiento");
    case Clave::Reinicio: return QStringLiteral("codigo_reinicio");
    case Clave::Subida: return QStringLiteral("codigo_subida");
    case Clave::Descuento: return QStringLiteral("clave_descuento");
    }
    return {};
}

QString descripcion(Clave c)
{
    switch (c) {
    case Clave::Mantenimiento: return QStringLiteral("la clave de mantenimiento");
    case Clave::Reinicio: return QStringLiteral("el código para reiniciar tablas");
    case Clave::Subida: return QStringLiteral("el código para subir plantillas");
    case Clave::Descuento: return QStringLiteral("la clave de descuento");
    }
    return {};
}

QVector<Clave> deFabrica()
{
    QVector<Clave> faltan;
    for (Recordset r = EjecutarEn(QString::fromLatin1(conexiones::cnLocal), QStringLiteral("CALL tq_secretos_de_fabrica()"));
         !r.eof(); r.MoveNext())
        for (const Clave c : {Clave::Mantenimiento, Clave::Reinicio, Clave::Subida, Clave::Descuento})
            if (r.texto(QStringLiteral("nombre")) == ajuste(c))
                faltan << c;
    return faltan;
}

bool coincide(Clave c, const QString &tecleado, int *espera)
{
    if (espera)
        *espera = 0;
    // An empty text is turned down before it reaches the throttled check, with no wait reported.
    if (tecleado.isEmpty())
        return false;
    ingreso::Clase clase = ingreso::Clase::Mantenimiento;
    if (c == Clave::Reinicio)
        clase = ingreso::Clase::Reinicio;
    else if (c == Clave::Subida)
        clase = ingreso::Clase::Subida;
    else if (c == Clave::Descuento)
        clase = ingreso::Clase::Descuento;
    // These secrets belong to no user, hence the empty name. Only Valida counts as a match; Espera
    // also returns false, and *espera tells the two apart.
    const ingreso::Comprobacion r = ingreso::comprobarClave(clase, QString(), tecleado);
    if (espera && r.resultado == ingreso::Resultado::Espera)
        *espera = r.espera;
    return r.resultado == ingreso::Resultado::Valida;
}

QString motivoRechazo(Clave c, const QString &nuevo)
{
    QString que = descripcion(c);
    que[0] = que[0].toUpper();
    const int minimo = c == Clave::Descuento ? 4 : 6;
    // Blanks at the ends do not count towards the length: " 12345 " has 5 characters and fails the
    // minimum of 6. The value itself is compared and stored untrimmed.
    if (nuevo.trimmed().size() < minimo)
        return QStringLiteral("%1 debe tener al menos %2 caracteres.").arg(que).arg(minimo);
    if (nuevo == ajustes::predeterminado(ajuste(c)) || nuevo == ajustes::valor(ajuste(c)))
        return QStringLiteral("%1 no puede ser el valor que trae el sistema.").arg(que);
    return {};
}

bool fijar(const QString &token, Clave c, const QString &nuevo, QString *error)
{
    const QString motivo = motivoRechazo(c, nuevo);
    if (!motivo.isEmpty()) {
        if (error)
            *error = motivo;
        return false;
    }
    const QString con = QString::fromLatin1(conexiones::cnLocal);
    const Recordset r = c == Clave::Descuento
        ? EjecutarEn(con, QStringLiteral("CALL tq_descuento_fijar(?, ?)"), {token, hashClave(nuevo)})
        : EjecutarEn(con, QStringLiteral("CALL tq_secreto_fijar(?, ?, ?)"), {token, ajuste(c), hashClave(nuevo)});
    // Any answer but "hecho" is reported as a lack of permission, since the value itself was
    // already accepted above.
    if (r.texto(QStringLiteral("resultado")) == u"hecho")
        return true;
    if (error)
        *error = QStringLiteral("No tiene permiso para cambiar %1.").arg(descripcion(c));
    return false;
}
}
