#pragma once

#include <QString>
#include <functional>

class MDI_ppal;
class QWidget;

// The main window while it is open, or nullptr, for core/inicio/ and the tests of the start-up. Every
// other window reaches it through the window registry (core/ventanas.h): a window that hid its toolbar
// or status bar shows them again with ventanas::mostrarBarras(true, false) when it closes.
MDI_ppal *ventanaPrincipal();

namespace inicio {

// The version line of the start-up windows.
QString textoVersion();

// Ends the program (QApplication::quit()). Tests put a recorder in its place, so they can see the
// program end without ending.
void terminarPrograma();
void fijarTerminacion(std::function<void()> terminar); // an empty function restores quit()

// Main-window items whose work belongs to a later area (the fiscal X and Z reports, the promotions
// check) register that work here by the item's name, before the main window loads. The item is
// enabled when its work is registered, as a window item is when its window is.
void registrarAccion(const QString &item, std::function<void()> accion);
std::function<void()> accion(const QString &item);

// Opens one more shop sales window, through the name the sales area registers for it; nullptr while
// that area has none.
QWidget *nuevaVentanaVenta();
}
