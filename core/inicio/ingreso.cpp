#include "core/inicio/ingreso.h"
#include "core/cifrado.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"

#include <QDebug>

namespace ingreso {

bool claveCoincide(const QString &tecleada, const QString &almacenada, bool *legado)
{
    if (legado)
        *legado = false;
    if (esHashClave(almacenada))
        return verificarClave(tecleada, almacenada);
    if (Desencriptar(almacenada) != tecleada)
        return false;
    if (legado)
        *legado = true;
    return true;
}

namespace {
// The old cipher can be read back by anyone holding the key: once its owner has proved the password,
// it is stored the safe way. A failure here must not keep a rightful user out, so it is only logged
// and the old value waits for the next login.
void guardarHash(const QVariant &id, const QString &clave)
{
    try {
        Ejecutar(QStringLiteral("UPDATE usuarios SET clave = ? WHERE id_usuario = ?"), {hashClave(clave), id});
    } catch (const ErrorBD &e) {
        qWarning().noquote() << "No se pudo guardar la clave cifrada del usuario" << id.toString() << ":" << e.mensaje();
    }
}
}

int EsperaTras(int fallos)
{
    if (fallos < kFallosLibres)
        return 0;
    const int pasos = std::min(fallos - kFallosLibres, 8);
    return std::min(2 << pasos, kEsperaMaxima);
}

QString TextoEspera(int segundos)
{
    return QString::fromUtf8("Demasiados intentos fallidos con este usuario. Espere %1 segundos y vuelva a intentarlo.")
        .arg(segundos);
}

namespace {
// The login's failures are kept by the typed text itself (as far as the column holds it), whether or
// not an account has it: guessing an unknown login costs the same.
QString claveIntento(const QString &login) { return login.left(64); }

// The users walked for the login and password, in the server's order.
Resultado comprobarUsuarios(Recordset &rs, const QString &login, const QString &clave, Usuario *usuario);

// Seconds still to wait before an attempt for the login is judged (0: none).
int esperaPendiente(const QString &login)
{
    const Recordset r =
        Consultar(QStringLiteral("SELECT GREATEST(0, TIMESTAMPDIFF(SECOND, NOW(), hasta)) AS espera FROM ingresos_fallidos "
                                 "WHERE login = ? AND hasta IS NOT NULL"),
                  {claveIntento(login)});
    return r.eof() ? 0 : int(r.entero(QStringLiteral("espera")));
}

// One more failure; the next attempt waits as EsperaTras says, counted by the server's clock.
void anotarFallo(const QString &login)
{
    Ejecutar(QStringLiteral("INSERT INTO ingresos_fallidos (login, fallos, hasta) VALUES (?, 1, NULL) "
                            "ON DUPLICATE KEY UPDATE fallos = fallos + 1"),
             {claveIntento(login)});
    const int fallos =
        int(Consultar(QStringLiteral("SELECT fallos FROM ingresos_fallidos WHERE login = ?"), {claveIntento(login)})
                .entero(QStringLiteral("fallos")));
    const int espera = EsperaTras(fallos);
    if (espera > 0)
        Ejecutar(QStringLiteral("UPDATE ingresos_fallidos SET hasta = NOW() + INTERVAL ? SECOND WHERE login = ?"),
                 {espera, claveIntento(login)});
}
} // namespace

Resultado comprobar(const QString &login, const QString &clave, Usuario *usuario, int *espera)
{
    AbrirConfiguracion();
    Recordset &rs = AbrirUsuarios();
    if (rs.RecordCount() == 0)
        return Resultado::SinUsuarios;
    if (const int falta = esperaPendiente(login); falta > 0) {
        if (espera)
            *espera = falta;
        return Resultado::Espera;
    }
    const Resultado r = comprobarUsuarios(rs, login, clave, usuario);
    if (r == Resultado::NoValida)
        anotarFallo(login);
    else
        OlvidarFallos(login);
    return r;
}

void OlvidarFallos(const QString &login)
{
    Ejecutar(QStringLiteral("DELETE FROM ingresos_fallidos WHERE login = ?"), {claveIntento(login)});
}

namespace {
Resultado comprobarUsuarios(Recordset &rs, const QString &login, const QString &clave, Usuario *usuario)
{
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QVariant l = rs.valor(QStringLiteral("login"));
        const QVariant c = rs.valor(QStringLiteral("clave"));
        if (l.isNull() || c.isNull() || l.toString() != login)
            continue;
        bool legado = false;
        if (!claveCoincide(clave, c.toString(), &legado))
            continue;
        if (legado)
            guardarHash(rs.valor(QStringLiteral("id_usuario")), clave);
        if (rs.texto(QStringLiteral("estatus")) == codigos::estatusUsuario::Baja)
            return Resultado::Suspendida;
        if (usuario) {
            usuario->NombreUsuario = rs.texto(QStringLiteral("nombre_usuario"));
            usuario->NivelUsuario = rs.texto(QStringLiteral("nivel"));
            usuario->IdUsuario = rs.texto(QStringLiteral("id_usuario"));
            usuario->TipoDocumentoUsuario = int(rs.entero(QStringLiteral("id_tipo")));
            usuario->PuedeCobrar = int(rs.entero(QStringLiteral("pcobrar")));
            usuario->ModoFiscalUsuario = int(rs.entero(QStringLiteral("fiscal")));
        }
        return Resultado::Valida;
    }
    rs.MoveFirst();
    return Resultado::NoValida;
}
} // namespace

bool EsAdministrador(const QString &login, const QString &clave)
{
    for (Recordset r = Consultar(QStringLiteral("SELECT clave, nivel, estatus FROM usuarios WHERE login = ?"), {login}); !r.eof();
         r.MoveNext()) {
        if (r.valor(QStringLiteral("clave")).isNull() || !claveCoincide(clave, r.texto(QStringLiteral("clave"))))
            continue;
        return r.texto(QStringLiteral("nivel")) == codigos::nivel::Administrador
            && r.texto(QStringLiteral("estatus")) != codigos::estatusUsuario::Baja;
    }
    return false;
}

bool ClaveDescuentoCoincide(const QString &tecleada)
{
    const std::optional<QString> guardada = ClaveDescuentoGuardada();
    if (!guardada)
        return false;
    const QString almacenada = *guardada;
    if (esHashClave(almacenada))
        return verificarClave(tecleada, almacenada);
    if (almacenada != tecleada)
        return false;
    // As with the users' passwords: a failure to store the hash must not refuse the right password, so it
    // is only noted, without the password, and the plain value waits for the next use.
    try {
        ReemplazarClaveDescuento(almacenada, hashClave(tecleada));
    } catch (const ErrorBD &e) {
        qWarning().noquote() << "No se pudo guardar la clave de descuento cifrada:" << e.mensaje();
    }
    return true;
}
}
