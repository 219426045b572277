/*
 * Gives the report windows their shared lists, grid columns, empty-result message, and ways of
 * closing and placing themselves, whether or not they sit in an MDI sub-window.
 */
#include "reports/controles.h"
#include "core/controles.h"
#include "core/al_evento.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/utilidades.h"

#include <QComboBox>
#include <QDateEdit>
#include <QMdiSubWindow>

namespace controles {

QComboBox *listaInforme(QWidget *padre, const char *nombre, int ancho)
{
    auto *c = lista(padre, nombre);
    c->setMinimumWidth(ancho);
    return c;
}

void llenarAlEnfocar(QComboBox *c, std::function<QStringList(const QString &)> nombres, bool amarillo)
{
    if (amarillo)
        new AlEvento(c, QEvent::FocusIn, [c] { colorearFondo(c, kColorFoco); });
    RellenarAlEntrar(c, [c, nombres] { return nombres(c->currentText()); });
}

ModeloRecordset::Columna centrada(const char *campo, const char *titulo, bool monto)
{
    // The caption is read as UTF-8 because captions carry characters such as º and Ó; field names
    // are plain ASCII.
    ModeloRecordset::Columna c{QString::fromLatin1(campo), QString::fromUtf8(titulo), {}, Qt::AlignCenter};
    if (monto)
        c.formato = [](const QVariant &v) { return formatoMontoGrid(v); };
    return c;
}

void noEncontrado()
{
    dialogos::mensaje(QStringLiteral("No se encontro Ningun registro"), QStringLiteral(" Busqueda "),
                      dialogos::Icono::Informacion);
}

void cerrar(QWidget *w)
{
    // Closing only the inner widget would leave its empty frame in the main window.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

void colocarFija(QWidget *w)
{
    QWidget *marco = w;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        sub->adjustSize();
        // setWindowFlags hides a widget, so the sub-window has to be shown again.
        sub->show();
        // The frame is what gets centred; a window without one is centred itself.
        marco = sub;
    }
    CentrarFormulario(marco);
}

}
