/*
 * Asks for a new password or system value in dialogs and hands it back without storing it, so
 * saving is left to the caller. Both public functions loop through the same steps: first typing,
 * check, second typing through repetida. The loop ends with an accepted value, or with nullopt
 * when either typing is cancelled.
 */
#include "core/inicio/claves_nuevas.h"
#include "core/ajustes.h"
#include "core/dialogos.h"
#include "core/textos.h"

namespace claves_nuevas {
namespace {
// The second typing; false when it differs (the person was told) or was cancelled.
bool repetida(const QString &nueva, const QString &texto, const QString &distinta, const QString &titulo, bool *cancelado)
{
    const QString otra = dialogos::entrada(texto, titulo, {}, cancelado, true);
    if (*cancelado)
        return false;
    if (otra == nueva)
        return true;
    dialogos::mensaje(distinta, titulo, dialogos::Icono::Error);
    return false;
}
} // namespace

std::optional<QString> propia(const QString &titulo, const QString &aviso)
{
    dialogos::mensaje(aviso, titulo, dialogos::Icono::Advertencia);
    for (;;) {
        bool cancelado = false;
        const QString nueva = dialogos::entrada(QStringLiteral("Nueva contraseña:"), titulo, {}, &cancelado, true);
        if (cancelado)
            return std::nullopt;
        // A refused password starts again from the first typing, without repeating the opening
        // notice, which stands outside the loop.
        if (nueva.isEmpty() || ajustes::clavesDeFabrica().contains(nueva) || !CabeEnTablas(nueva)) {
            dialogos::mensaje(
                QStringLiteral("Elija otra contraseña: no puede estar vacía ni ser una de las que trae el sistema."), titulo,
                dialogos::Icono::Error);
            continue;
        }
        if (repetida(nueva, QStringLiteral("Repita la nueva contraseña:"),
                     QStringLiteral("Las dos contraseñas no coinciden. Escríbalas de nuevo."), titulo, &cancelado))
            return nueva;
        // repetida returns false both for a mismatch and for a cancel, and only cancelado tells
        // them apart. Typing "abc1" and then "abc2" leaves it false, so the loop asks for both
        // again.
        if (cancelado)
            return std::nullopt;
    }
}

std::optional<QString> secreto(claves_sistema::Clave c, const QString &titulo)
{
    const QString que = claves_sistema::descripcion(c);
    for (;;) {
        bool cancelado = false;
        const QString nueva = dialogos::entrada(QStringLiteral("Nuevo valor para %1:").arg(que), titulo, {}, &cancelado, true);
        if (cancelado)
            return std::nullopt;
        // An empty reason means the value is accepted; otherwise the text is shown as it comes and
        // the first typing is repeated.
        const QString motivo = claves_sistema::motivoRechazo(c, nueva);
        if (!motivo.isEmpty()) {
            dialogos::mensaje(motivo, titulo, dialogos::Icono::Error);
            continue;
        }
        if (repetida(nueva, QStringLiteral("Repita el nuevo valor para %1:").arg(que),
                     QStringLiteral("Los dos valores no coinciden. Escríbalos de nuevo."), titulo, &cancelado))
            return nueva;
        if (cancelado)
            return std::nullopt;
    }
}
}
