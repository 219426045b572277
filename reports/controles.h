#pragma once

#include "core/modelo_recordset.h"
#include "core/selector_fecha.h"

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QDateEdit;
class QWidget;

// The controls the report windows share, built one way.
namespace controles {

template <class W> W *nombrar(W *w, const QString &nombre)
{
    w->setObjectName(nombre);
    return w;
}
using ::selectorFecha; // the program's date box
// The kit's list, at least `ancho` pixels wide as the report windows lay them out.
QComboBox *listaInforme(QWidget *padre, const char *nombre, int ancho = 160);
// The box's list is read again from the database each time it takes the focus (what was typed stays);
// `amarillo` gives it the focus colour for good. The function gets the box's text.
void llenarAlEnfocar(QComboBox *c, std::function<QStringList(const QString &)> nombres, bool amarillo = false);
// A grid column centred, with the grid's amount format when `monto`.
ModeloRecordset::Columna centrada(const char *campo, const char *titulo, bool monto = false);
// "No se encontro Ningun registro".
void noEncontrado();
// Closes the window, or the sub-window of the main window that holds it.
void cerrar(QWidget *w);
// A child window of fixed size, centred once it shows.
void colocarFija(QWidget *w);

}
