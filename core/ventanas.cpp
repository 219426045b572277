/*
 * Opens windows by name and keeps track of the open ones. Areas first register a factory under a
 * name; mostrar() then brings forward the instance held under that name, or calls the factory and
 * places the new widget in the MDI area or as a top-level window. Three function-local statics
 * hold the shared state: the factories, the open widgets and the area. Closing a placed widget
 * deletes it, and its destruction removes its name, so the next mostrar() builds a new one.
 */
#include "core/ventanas.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>

namespace ventanas {
namespace {
struct Registro {
    Tipo tipo;
    Fabrica fabrica;
    bool varias = false;
};
QHash<QString, Registro> &registro()
{
    static QHash<QString, Registro> r;
    return r;
}
// The pointers are weak: one reads as null once its widget is destroyed, and this table owns no
// window.
QHash<QString, QPointer<QWidget>> &abiertas()
{
    static QHash<QString, QPointer<QWidget>> a;
    return a;
}
QPointer<QMdiArea> &area()
{
    static QPointer<QMdiArea> a;
    return a;
}

// A window's own close button or "Salir" closes the widget alone: its frame in the main window's area
// goes with it, instead of staying behind empty. Queued, so a frame that is itself closing (and
// deleting the widget) is not closed again from its own destructor.
void cerrarConSuMarco(QWidget *w, QMdiSubWindow *sub)
{
    sub->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(w, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
}

void colocar(const QString &nombre, QWidget *w, Tipo tipo)
{
    // Without this attribute close() would only hide the widget, its name would stay taken, and
    // mostrar() would bring the old instance back.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->objectName().isEmpty())
        w->setObjectName(nombre);
    abiertas().insert(nombre, w);
    QObject::connect(w, &QObject::destroyed, [nombre] { abiertas().remove(nombre); });
    // With no area set, a Hija window gets no frame and stays top-level.
    if (tipo == Tipo::Hija && area()) {
        QMdiSubWindow *sub = area()->addSubWindow(w);
        cerrarConSuMarco(w, sub);
        // a window made to open maximised fills the main window's area: its frame, not the widget
        // inside it, is what the area maximises
        if (w->windowState() & Qt::WindowMaximized)
            sub->showMaximized();
    }
}

void traerAlFrente(QWidget *w)
{
    // A widget added to the area has its frame as parent, so the frame must be shown and activated
    // as well as the widget.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        sub->show();
        sub->raise();
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    }
    w->show();
    w->raise();
    w->activateWindow();
}
}

// Registering a name again replaces its factory; windows already open are untouched.
void registrar(const QString &nombre, Tipo tipo, Fabrica fabrica) { registro().insert(nombre, {tipo, std::move(fabrica)}); }
void registrarVarias(const QString &nombre, Tipo tipo, Fabrica fabrica)
{
    registro().insert(nombre, {tipo, std::move(fabrica), true});
}
bool existe(const QString &nombre) { return registro().contains(nombre); }
QStringList nombres()
{
    // QHash gives its keys in no particular order, hence the sort.
    QStringList n = registro().keys();
    n.sort();
    return n;
}
void desregistrar(const QString &nombre) { registro().remove(nombre); }
QWidget *abierta(const QString &nombre) { return abiertas().value(nombre).data(); }

void mostrarBarras(bool toolbar, bool statusbar)
{
    if (QWidget *principal = abierta(QStringLiteral("MDI_ppal")))
        QMetaObject::invokeMethod(principal, "mostrarBarras", Q_ARG(bool, toolbar), Q_ARG(bool, statusbar));
}

QWidget *mostrar(const QString &nombre)
{
    if (QWidget *w = abierta(nombre)) {
        // Looked up first because the slot is optional, and invokeMethod warns when a method does
        // not exist.
        if (w->metaObject()->indexOfMethod("mostrarDeNuevo()") >= 0)
            QMetaObject::invokeMethod(w, "mostrarDeNuevo", Qt::DirectConnection);
        traerAlFrente(w);
        return w;
    }
    const auto it = registro().constFind(nombre);
    if (it == registro().constEnd())
        return nullptr;
    QWidget *w = it->fabrica();
    if (!w)
        return nullptr;
    // These windows bypass colocar(), so their name never enters abiertas() through here and the
    // next call reaches the factory again.
    if (it->varias) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (it->tipo == Tipo::Hija && area())
            cerrarConSuMarco(w, area()->addSubWindow(w));
        traerAlFrente(w);
        return w;
    }
    colocar(nombre, w, it->tipo);
    traerAlFrente(w);
    return w;
}

void adoptar(const QString &nombre, QWidget *w, Tipo tipo) { colocar(nombre, w, tipo); }

void fijarAreaMdi(QMdiArea *a) { area() = a; }
QMdiArea *areaMdi() { return area(); }

void cerrarTodas()
{
    // Loops over a copy, since closing a window can change abiertas(); a widget destroyed
    // meanwhile reads as null and is skipped.
    const auto lista = abiertas().values();
    for (const QPointer<QWidget> &w : lista) {
        if (!w)
            continue;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            sub->close();
        else
            w->close();
    }
}
}
