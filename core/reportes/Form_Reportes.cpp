/*
 * Loads the report numbered in sesion().NumeroReporte into an embedded viewer, with inputs from
 * two process-wide slots that callers fill through the static Pasar methods, since the window may
 * not exist yet. The constructor and mostrarDeNuevo() both copy the parameters and then run
 * cargar(), so the slots and the session number must be set beforehand. cargar() picks one of
 * three row sources: the passed origin, a paged copy of a long staging table, or the tables read
 * whole.
 */
#include "core/reportes/Form_Reportes.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/reportes/datos_reporte.h"
#include "core/sesion.h"
#include "platform/informes/composicion_informe.h"
#include "platform/informes/visor_informe.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QTextDocument>
#include <QVBoxLayout>
#include <utility>

namespace {

struct Parametros {
    QString texto;
    qint32 numero = 0;
};

Parametros &parametrosPendientes()
{
    static Parametros p;
    return p;
}

struct OrigenPendiente {
    int numero = 0;
    std::shared_ptr<informes::Origen> origen;
};

OrigenPendiente &origenPendiente()
{
    static OrigenPendiente o;
    return o;
}

// The hourglass for as long as the load runs, whichever way it ends.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

}

void Form_Reportes::PasarParametros(const QString &texto, qint32 numero) { parametrosPendientes() = {texto, numero}; }

void Form_Reportes::PasarOrigen(int numero, std::shared_ptr<informes::Origen> origen)
{
    origenPendiente() = {numero, std::move(origen)};
}

Form_Reportes::Form_Reportes(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Form_Reportes"));
    setWindowTitle(QStringLiteral("Reporte"));
    resize(443, 395); // 6645 x 5925 twips, before it is maximised

    crViewer = new informes::Visor(this);
    crViewer->setObjectName(QStringLiteral("crViewer"));
    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->addWidget(crViewer);
    // Connected before cargar() runs below, so a failure the viewer signals during the first load
    // already reaches the user.
    connect(crViewer, &informes::Visor::fallo, this,
            [](const QString &mensaje) { dialogos::mensaje(mensaje, {}, dialogos::Icono::Error); });

    // Copied, not taken: unlike the pending origin, the parameters stay in their slot and serve
    // later loads until PasarParametros() overwrites both.
    m_parametro1 = parametrosPendientes().texto;
    m_parametro2 = parametrosPendientes().numero;
    cargar();
}

void Form_Reportes::mostrarDeNuevo()
{
    m_parametro1 = parametrosPendientes().texto;
    m_parametro2 = parametrosPendientes().numero;
    // Zeroed before loading, so a load that fails leaves reporteMostrado() at 0 instead of the
    // previous report's number.
    m_reporte = 0;
    crViewer->vaciar();
    cargar();
}

void Form_Reportes::cargar()
{
    CursorEspera espera;
    // taken whatever happens next: it belongs to this request only
    const OrigenPendiente pendiente = std::exchange(origenPendiente(), {});
    const int numero = sesion().NumeroReporte;
    // Rows passed for report 12 are dropped when the session asks for 15, which then reads its own
    // staging table.
    std::shared_ptr<informes::Origen> pasado = pendiente.numero == numero ? pendiente.origen : nullptr;
    const informes::Reporte *reporte = informes::reporte(numero);
    if (reporte)
        setWindowTitle(reporte->titulo);
    const informes::Definicion *definicion = reporte ? informes::definicion(reporte->definicion) : nullptr;
    if (!definicion) {
        dialogos::mensaje(kReporteNoEncontrado, {}, dialogos::Icono::Error);
        return;
    }
    try {
        const QVariantMap parametros{{QStringLiteral("Parametro1"), m_parametro1}, {QStringLiteral("Parametro2"), m_parametro2}};
        if (pasado) {
            // read as it goes, whatever its length: its first page costs that page's rows alone
            pasado->datos.parametros = parametros;
            crViewer->mostrar(*definicion, std::move(pasado), reporte->titulo);
        } else if (auto origen = OrigenDeReporte(*definicion, parametros))
            crViewer->mostrar(*definicion, std::move(origen), reporte->titulo);
        else
            crViewer->mostrar(*definicion, LeerDatosReporte(*definicion, parametros), reporte->titulo);
        m_reporte = numero;
    } catch (const std::exception &) {
        dialogos::mensaje(ExplicarExcepcion(std::current_exception(), QStringLiteral("reporte")), {}, dialogos::Icono::Error);
    }
}

void Form_Reportes::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Maximises on the first show only, so a size the user chose later survives hiding and showing
    // again.
    if (m_maximizada)
        return;
    m_maximizada = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMaximized();
    else
        setWindowState(windowState() | Qt::WindowMaximized);
}
