#pragma once

class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;

// The credit-note switch of the sales windows: while it is on, the completion button issues a fiscal
// credit note dated by the window's credit-note date.
namespace nota_credito {
// Asks (No the default); on Yes the button says "Nota de Crédito" and may be pressed, and the date,
// today, shows with its caption in its frame. False on No, with nothing changed.
bool Activar(QPushButton *aceptar, QDateEdit *fecha, QLabel *rotulo, QWidget *marco);
// Asks before switching it off (No the default); true on Yes. The caller puts its button back.
bool PreguntarDesactivar();
}
