/*
 * Asks the user for a printer in a modal dialog, or hands the question to a function set
 * beforehand with fijarSelector(). That function is shared by all callers and, while set, answers
 * before any widget is built.
 */
#include "platform/impresion/selector_impresora.h"
#include "platform/impresion/impresora_predeterminada.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace impresion {
namespace {
Selector &selector()
{
    static Selector s;
    return s;
}
}

void fijarSelector(Selector s) { selector() = std::move(s); }

std::optional<QString> elegirImpresora(QWidget *padre, const QString &actual)
{
    if (selector())
        return selector()(actual);

    QDialog dialogo(padre);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    auto *lista = new QListWidget(&dialogo);
    lista->addItems(impresorasConocidas());
    // Matches the whole name, ignoring case; an empty actual stands for the default printer.
    const auto coincidencias = lista->findItems(actual.isEmpty() ? predeterminada() : actual, Qt::MatchFixedString);
    // An unknown name falls back to the first row.
    lista->setCurrentRow(coincidencias.isEmpty() ? 0 : lista->row(coincidencias.first()));
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &dialogo, &QDialog::accept);
    auto *capa = new QVBoxLayout(&dialogo);
    capa->addWidget(lista);
    capa->addWidget(botones);
    // Accepting without a current row, as with an empty list, counts as cancelling.
    if (dialogo.exec() != QDialog::Accepted || !lista->currentItem())
        return std::nullopt;
    return lista->currentItem()->text();
}
}
