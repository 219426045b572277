/*
 * Holds the start-up's shared hooks: how the program ends and which work each main-window item
 * runs.
 */
#include "core/inicio/principal.h"
#include "core/inicio/MDI_ppal.h"
#include "core/ventanas.h"

#include <QApplication>
#include <QHash>

namespace {
// Built on first use, so it can be set even during static initialisation.
std::function<void()> &terminacion()
{
    static std::function<void()> f;
    return f;
}

QHash<QString, std::function<void()>> &acciones()
{
    static QHash<QString, std::function<void()>> a;
    return a;
}
}

MDI_ppal *ventanaPrincipal() { return ventanas::abierta<MDI_ppal>(QStringLiteral("MDI_ppal")); }

namespace inicio {

QString textoVersion() { return QStringLiteral("...:: TARV QUEN 2.16.02 ::..."); }

void terminarPrograma()
{
    if (terminacion())
        terminacion()();
    else
        QCoreApplication::quit();
}

void fijarTerminacion(std::function<void()> terminar) { terminacion() = std::move(terminar); }

void registrarAccion(const QString &item, std::function<void()> a) { acciones().insert(item, std::move(a)); }

// An item with nothing registered gives an empty function; test it before calling, since calling
// it throws std::bad_function_call.
std::function<void()> accion(const QString &item) { return acciones().value(item); }

QWidget *nuevaVentanaVenta()
{
    const QString nombre = QStringLiteral("Form_venta#nueva");
    return ventanas::existe(nombre) ? ventanas::mostrar(nombre) : nullptr;
}
}
