/*
 * Asks the user before the credit-note mode goes on or off and, when it goes on, readies the
 * widgets the caller passes in. No state is kept here: the window itself has to remember whether
 * the mode is on.
 */
#include "core/nota_credito.h"
#include "core/dialogos.h"
#include "core/reloj.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace nota_credito {
namespace {
const QString kTitulo = QStringLiteral("VERIFIQUE EL PROCESO");
}

bool Activar(QPushButton *aceptar, QDateEdit *fecha, QLabel *rotulo, QWidget *marco)
{
    if (!dialogos::pregunta(QStringLiteral("Esta seguro de activar el modulo de Nota de Crédito"), kTitulo,
                            dialogos::Icono::Error, true))
        return false;
    aceptar->setText(QStringLiteral("Nota de Crédito"));
    aceptar->setEnabled(true);
    fecha->setDate(reloj::hoy());
    fecha->show();
    rotulo->show();
    marco->show();
    // Brings the frame above any sibling widgets that overlap it.
    marco->raise();
    return true;
}

bool PreguntarDesactivar()
{
    return dialogos::pregunta(QStringLiteral("Esta seguro de desactivar el modulo de Nota de Crédito"), kTitulo,
                              dialogos::Icono::Error, true);
}
}
