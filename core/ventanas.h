#pragma once

#ifdef TARVQUEN_REGLAS
#error "core/ventanas.h opens windows: a rule library reaches no window."
#endif

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QMdiArea;

// Windows exist once: ventanas::mostrar() creates a window on first show, brings it forward
// afterwards, and forgets it when it closes. Areas register their windows by name (registro_<area>.cpp)
// so the main window can open a later area's window without depending on it.
namespace ventanas {

enum class Tipo { Hija, Superior }; // child of the main window's MDI area, or a top-level window

using Fabrica = std::function<QWidget *()>;
void registrar(const QString &nombre, Tipo tipo, Fabrica fabrica);
// A name whose every show makes another window (the shop sales window's further instances): the
// windows it makes are shown but not kept by name, so mostrar() never brings one forward instead.
void registrarVarias(const QString &nombre, Tipo tipo, Fabrica fabrica);
bool existe(const QString &nombre); // a factory is registered
QStringList nombres(); // every registered name, sorted
void desregistrar(const QString &nombre); // tests: as if no area had the window
QWidget *abierta(const QString &nombre); // the open instance, or nullptr
template <class T> T *abierta(const QString &nombre) { return qobject_cast<T *>(abierta(nombre)); }

// Shows the window (creating it the first time) and brings it forward; returns it. A window that must
// take up a new request when it is asked for again while open declares the slot mostrarDeNuevo(),
// which is called before it comes forward.
QWidget *mostrar(const QString &nombre);
template <class T> T *mostrar(const QString &nombre) { return qobject_cast<T *>(mostrar(nombre)); }

// Registers an instance made elsewhere (a window that can have several instances is not kept here).
void adoptar(const QString &nombre, QWidget *w, Tipo tipo);

// The main window's MDI area that child windows go into; nullptr shows them as top-level windows.
void fijarAreaMdi(QMdiArea *area);
QMdiArea *areaMdi();

// Windows that hid the main window's toolbar or status bar show them again when they close, through
// here: no window needs the main window's class for it. Nothing happens while the main window is not
// open; false leaves that bar as it is.
void mostrarBarras(bool toolbar, bool statusbar);

// Closes every registered window (tests, and the main window's exit).
void cerrarTodas();
}

// core's own windows; app/registro_ventanas.h registers every window of the program.
void registrarVentanas_core();
