/*
 * Translates between the stored configuration row and the values the maintenance window edits, and
 * handles what follows when the fiscal printer is switched on. leer turns a row into box states
 * and texts, and guardar puts edited values back over a copy of the row that was shown, so the
 * layer below receives both the old and the new state. Both go through casillasDe, which ties a
 * box position to its field. pendienteFiscal gathers the users and port still unfit for fiscal
 * printing, textoPendiente words that for the operator, and pasarAFiscal updates the users
 * gathered.
 */
#include "maintenance/parametros.h"
#include "core/claves_sistema.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/sesion.h"

#include <QRegularExpression>

namespace parametros {

// The position here is the number stored in tiposistema: leer indexes by it and guardar writes
// indexOf, so "Ambas" is saved as 2. Reordering the list would change the meaning of stored rows.
const QStringList kTiposSistema = {QStringLiteral("Retail"), QStringLiteral("Restaurant"), QStringLiteral("Ambas")};

namespace {
// The switches in the order of kCasillas.
std::array<int *, 10> casillasDe(DatosConfiguracion &c)
{
    // These point into c, so they are valid only while c lives. Position 3 is igtf here and in
    // kCasillas; if the two orders drifted apart, one switch would be saved as another.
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
    // A stored 3 gives an empty text, which validar refuses, so a type must be chosen before
    // saving.
    p.tipoSistema = tipo >= 0 && tipo < kTiposSistema.size() ? kTiposSistema.at(tipo) : QString();
    p.variasImpresoras = c.variasImpresoras == 1;
    return p;
}

std::optional<QString> validar(const Cambios &c)
{
    if (!kTiposSistema.contains(c.tipoSistema))
        return QStringLiteral("Elija el Tipo de Sistema de la lista: Retail, Restaurant o Ambas.");
    // Nine digits at most, so the largest value, 999999999, still fits the int that guardar
    // converts to. An empty text, a sign or a decimal point fails.
    static const QRegularExpression entero(QStringLiteral("^[0-9]{1,9}$"));
    if (!entero.match(c.tramaIgtf.trimmed()).hasMatch())
        return QStringLiteral("La Trama IGTF debe ser un número entero.");
    return std::nullopt;
}

bool guardar(const DatosConfiguracion &mostrada, const Cambios &c)
{
    // Passing this check means indexOf below cannot give -1 and toInt cannot fail.
    if (const auto error = validar(c))
        throw ErrorBD(*error, QStringLiteral("TQ"));
    DatosConfiguracion d = mostrada;
    const std::array<int *, 10> casillas = casillasDe(d);
    for (size_t i = 0; i < kCasillas.size(); ++i)
        *casillas[i] = c.casillas[i];
    d.tipoSistema = int(kTiposSistema.indexOf(c.tipoSistema));
    d.serialImpresora = c.refImpresora.trimmed();
    d.tramaIgtf = c.tramaIgtf.trimmed().toInt();
    // a new discount password goes first, through the database's own write, which asks the maintenance
    // login's session: refused, nothing else is written
    const QString clave = c.claveDescuento.trimmed();
    if (!clave.isEmpty()) {
        QString error;
        if (!claves_sistema::fijar(sesion().TokenMantenimiento, claves_sistema::Clave::Descuento, clave, &error))
            throw ErrorBD(error, QStringLiteral("TQ"));
    }
    return GuardarParametros(mostrada, d);
}

bool guardarVariasImpresoras(const DatosConfiguracion &mostrada, const QString &texto)
{
    return GuardarVariasImpresoras(mostrada, texto == QLatin1String("SI"));
}

PendienteFiscal pendienteFiscal()
{
    PendienteFiscal p;
    Recordset r =
        Consultar(QStringLiteral("SELECT id_usuario, login FROM usuarios WHERE fiscal <> ? AND id_tipo = ? "
                                 "AND estatus = ? ORDER BY login"),
                  {codigos::modoImpresion::Fiscal, codigos::tipoDocumentoUsuario::Facturar, codigos::estatusUsuario::Activo});
    for (; !r.eof(); r.MoveNext()) {
        p.usuarios.append(r.texto(QStringLiteral("login")));
        p.ids.append(r.texto(QStringLiteral("id_usuario")));
    }
    // Accepts COM1: to COM10: in either case; COM0:, COM11: and COM1 without its colon are
    // reported as pending.
    static const QRegularExpression com(QStringLiteral("^COM([1-9]|10):$"), QRegularExpression::CaseInsensitiveOption);
    const QString puerto = ConfiguracionVigente().puerto.trimmed();
    if (!com.match(puerto).hasMatch())
        p.puerto = puerto.isEmpty() ? QStringLiteral("(ninguno)") : puerto;
    return p;
}

QString textoPendiente(const PendienteFiscal &p)
{
    QStringList partes{QStringLiteral("La impresora fiscal quedó activada.")};
    if (!p.puerto.isEmpty())
        partes << QStringLiteral("El puerto fiscal es %1: elija uno de COM1: a COM10: en \"Configuración Impresoras\"; "
                                 "mientras tanto no se imprime ninguna factura fiscal.")
                      .arg(p.puerto);
    // Added last so that the text ends in its question; with only the port pending, nothing is
    // asked.
    if (!p.usuarios.isEmpty())
        partes << QStringLiteral("Estos usuarios imprimen sus facturas de otro modo, y no serían fiscales: %1.\n\n"
                                 "¿Imprimen desde ahora por la impresora fiscal?")
                      .arg(p.usuarios.join(QStringLiteral(", ")));
    return partes.join(QStringLiteral("\n\n"));
}

void pasarAFiscal(const PendienteFiscal &p)
{
    for (const QString &id : p.ids)
        Ejecutar(QStringLiteral("UPDATE usuarios SET fiscal = ? WHERE id_usuario = ?"), {codigos::modoImpresion::Fiscal, id});
    if (p.ids.contains(sesion().IdUsuario))
        FijarModoImpresion(codigos::modoImpresion::Fiscal);
}
}
