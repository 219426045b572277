#pragma once

#include "core/editor/editor_registros.h"

class QDateEdit;
class QPushButton;

// What the expense and employee windows share: their messages, the steps of their toolbars, the
// access check at opening and a few controls.
namespace backoffice {

inline const QString kError = QStringLiteral("Error ");
inline const QString kTituloGuardado = QStringLiteral("Guardado Exitosamente");
inline const QString kModificado = QStringLiteral("Registro modificado con exíto ");
inline const QString kTituloModificado = QStringLiteral("Operación Exitosa");
inline const QString kPreguntaEliminar = QStringLiteral("¿Esta usted seguro de querer borrar este registro? ");

// A maximised seven-button editor that locks its fields after every write and reports every failure
// with "Error "; "Eliminar un Registro" is open on a new record, and a change saved leaves the window
// browsable as a save does.
EditorRegistros::Configuracion configuracion(const QString &titulo, const QString &guardado);

QDateEdit *fecha(QWidget *padre, const char *nombre);
QPushButton *pulsador(const QString &texto, QWidget *padre, const char *nombre);
}
