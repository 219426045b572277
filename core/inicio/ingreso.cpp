/*
 * Puts typed passwords to the database's check and turns its answer into a Comprobacion. The
 * public functions differ in the class they check and in the purpose they pass on, and they meet
 * in comprobarPara. That fetches the stored salts, derives the typed text under each one, sends
 * the results in a single call and reads back the verdict, the wait, the user and the token.
 */
#include "core/inicio/ingreso.h"
#include "core/cifrado.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/textos.h"

namespace ingreso {

int EsperaTras(int fallos)
{
    if (fallos < kFallosLibres)
        return 0;
    // Three failures give 2 seconds, four give 4, ten give 256, and eleven reach 512, which the
    // cap cuts to 300. Limiting the steps to 8 also keeps the shift within an int however many
    // failures there are.
    const int pasos = std::min(fallos - kFallosLibres, 8);
    return std::min(2 << pasos, kEsperaMaxima);
}

QString TextoEspera(int segundos)
{
    return QString::fromUtf8("Demasiados intentos fallidos con este usuario. Espere %1 segundos y vuelva a intentarlo.")
        .arg(segundos);
}

namespace {
// What the database's checks take of a login or a name: anything longer names no account.
constexpr qsizetype kLargoMaximo = 255;

// These words are arguments of tq_sal and tq_comprobar, so a change here must be matched in the
// database.
QString nombreClase(Clase c)
{
    switch (c) {
    case Clase::Login: return QStringLiteral("login");
    case Clase::Nombre: return QStringLiteral("nombre");
    case Clase::Descuento: return QStringLiteral("descuento");
    case Clase::Mantenimiento: return QStringLiteral("clave_mantenimiento");
    case Clase::Reinicio: return QStringLiteral("codigo_reinicio");
    case Clase::Subida: return QStringLiteral("codigo_subida");
    }
    return {};
}

Resultado leerResultado(const QString &r)
{
    if (r == u"valida")
        return Resultado::Valida;
    if (r == u"espera")
        return Resultado::Espera;
    if (r == u"suspendida")
        return Resultado::Suspendida;
    if (r == u"sin_usuarios")
        return Resultado::SinUsuarios;
    if (r == u"de_fabrica")
        return Resultado::DeFabrica;
    if (r == u"no_admin")
        return Resultado::NoAdministrador;
    // Any word not listed above, an empty one included, counts as a refusal, so a new answer in
    // the database has to be mapped here before it has an effect.
    return Resultado::NoValida;
}

// `para`: what the check is for, as the database's tq_comprobar takes it.
Comprobacion comprobarPara(Clase clase, const QString &quien, const QString &clave, const QString &para)
{
    // Starts as NoValida with an empty user, which is what the early return below hands back
    // without asking the database.
    Comprobacion c;
    // a name or a password no table can hold is no account's (a 4-byte character, a NUL, a login longer
    // than any the users table holds)
    if (!CabeEnTablas(quien) || quien.contains(QChar(0)) || quien.size() > kLargoMaximo)
        return c;
    const QString tipo = nombreClase(clase);
    // one derivation for each account the text names (two rows may share a login), in the database's order
    QStringList derivadas;
    for (Recordset sal =
             ConsultarEn(QString::fromLatin1(conexiones::cnLocal), QStringLiteral("CALL tq_sal(?, ?)"), {tipo, quien});
         !sal.eof(); sal.MoveNext())
        derivadas << derivarConSal(clave, sal.texto(QStringLiteral("sal")));
    // Two rows give two derivations separated by a comma. No rows give an empty text, which is
    // still sent, so the verdict comes from the database.
    const QString derivada = derivadas.join(u',');
    // sent once: the check counts a failure, and a try sent again would count twice
    const Recordset r = EjecutarEn(QString::fromLatin1(conexiones::cnLocal), QStringLiteral("CALL tq_comprobar(?, ?, ?, ?)"),
                                   {tipo, quien, derivada, para});
    c.resultado = leerResultado(r.texto(QStringLiteral("resultado")));
    c.espera = int(r.entero(QStringLiteral("espera")));
    // A check that names no user leaves the defaults. The token is read outside this block, so an
    // answer without a user can still carry one.
    if (!r.valor(QStringLiteral("id_usuario")).isNull()) {
        c.usuario.IdUsuario = r.texto(QStringLiteral("id_usuario"));
        c.usuario.NombreUsuario = r.texto(QStringLiteral("nombre_usuario"));
        c.usuario.NivelUsuario = r.texto(QStringLiteral("nivel"));
        c.usuario.TipoDocumentoUsuario = int(r.entero(QStringLiteral("id_tipo")));
        c.usuario.PuedeCobrar = int(r.entero(QStringLiteral("pcobrar")));
        c.usuario.ModoFiscalUsuario = int(r.entero(QStringLiteral("fiscal")));
    }
    c.usuario.Token = r.texto(QStringLiteral("token"));
    return c;
}
} // namespace

Comprobacion comprobarClave(Clase clase, const QString &quien, const QString &clave)
{
    // The discount, reset and upload classes keep this default; the other three replace it.
    QString para = QStringLiteral("secreto");
    if (clase == Clase::Login)
        para = QStringLiteral("ingreso");
    else if (clase == Clase::Nombre)
        para = QStringLiteral("vendedor");
    else if (clase == Clase::Mantenimiento)
        para = QStringLiteral("mantenimiento");
    return comprobarPara(clase, quien, clave, para);
}

Resultado comprobar(const QString &login, const QString &clave, Usuario *usuario, int *espera)
{
    AbrirConfiguracion();
    const Comprobacion c = comprobarClave(Clase::Login, login, clave);
    // Written whatever the result: after a refusal the caller's previous user is overwritten too.
    if (usuario)
        *usuario = c.usuario;
    if (espera)
        *espera = c.espera;
    return c.resultado;
}

bool fijarClavePropia(const QString &token, const QString &nueva)
{
    // The new password is hashed here, and any answer other than "hecho" counts as a refusal.
    return EjecutarEn(QString::fromLatin1(conexiones::cnLocal), QStringLiteral("CALL tq_clave_propia(?, ?)"),
                      {token, hashClave(nueva)})
               .texto(QStringLiteral("resultado"))
        == u"hecho";
}

bool EsAdministrador(const QString &login, const QString &clave, int *espera)
{
    // Calls comprobarPara directly because comprobarClave would ask for "ingreso" with this class,
    // and the purpose is what sets an authorisation apart from a login.
    const Comprobacion c = comprobarPara(Clase::Login, login, clave, QStringLiteral("autorizar"));
    if (espera)
        *espera = c.resultado == Resultado::Espera ? c.espera : 0;
    return c.resultado == Resultado::Valida;
}

Resultado ClaveDescuento(const QString &tecleada, int *espera)
{
    const Comprobacion c = comprobarClave(Clase::Descuento, QString(), tecleada);
    if (espera)
        *espera = c.espera;
    return c.resultado;
}
}
