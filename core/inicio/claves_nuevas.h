#pragma once

#include "core/claves_sistema.h"

#include <QString>
#include <optional>

// The prompts that ask a person for a new password or secret: typed twice, hidden, refused when empty or
// one the system ships. Nothing when the person cancels.
namespace claves_nuevas {
// A user's own password; `aviso` says why it is asked.
std::optional<QString> propia(const QString &titulo, const QString &aviso);
// The new value of one of the owner's secrets (claves_sistema::motivoRechazo says what it may not be).
std::optional<QString> secreto(claves_sistema::Clave c, const QString &titulo);
}
