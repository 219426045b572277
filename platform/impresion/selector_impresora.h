#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The printer dialog of the printer pickers: lists the printers the program knows (its file printers
// and the system's) with the current one chosen. nullopt when the user cancels.
namespace impresion {
[[nodiscard]] std::optional<QString> elegirImpresora(QWidget *padre, const QString &actual);

// Tests answer the dialog in place of a person; an empty function restores the dialog.
using Selector = std::function<std::optional<QString>(const QString &actual)>;
void fijarSelector(Selector selector);
}
