/*
 * Asks for a user and two dates, stages that user's cancelled orders in rpt_pedidos_anulados and
 * opens the report viewer on them. The button leads to vistaPrevia, which locks the table, stages,
 * and either reports that nothing was found or sets the report number and shows the viewer. The
 * window places itself once, on its first show.
 */
#include "reports/Form_PedidosAnulados.h"
#include "core/selector_fecha.h"
#include "core/al_evento.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"
#include "reports/controles.h"
#include "reports/pedidos_anulados.h"
#include "reports/resumen_caja.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel *leyenda(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
}

Form_PedidosAnulados::Form_PedidosAnulados(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Form_PedidosAnulados"));
    setWindowTitle(QStringLiteral("Pedidos Anulados"));
    Combo1 = controles::listaInforme(this, "Combo1", 220);
    DTPicker1 = controles::selectorFecha(this, "DTPicker1");
    DTPicker2 = controles::selectorFecha(this, "DTPicker2");
    DTPicker1->setDate(reloj::hoy());
    DTPicker2->setDate(reloj::hoy());
    boton_vista_previa = new QPushButton(this);
    boton_vista_previa->setObjectName(QStringLiteral("boton_vista_previa"));
    boton_vista_previa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    boton_vista_previa->setIconSize(QSize(32, 32));
    boton_vista_previa->setToolTip(QStringLiteral("Buscar un Producto"));

    auto *v = new QVBoxLayout(this);
    // Holds the window at the size its contents ask for, so the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->addWidget(Combo1);
    v->addWidget(leyenda(QStringLiteral("USUARIO"), this));
    v->addWidget(DTPicker1);
    v->addWidget(leyenda(QStringLiteral("DESDE"), this));
    v->addWidget(DTPicker2);
    v->addWidget(leyenda(QStringLiteral("HASTA"), this));
    v->addWidget(boton_vista_previa, 0, Qt::AlignHCenter);

    controles::llenarAlEnfocar(Combo1, [](const QString &) { return resumen_caja::nombresUsuarios(); });
    connect(boton_vista_previa, &QPushButton::clicked, this, seguro([this] { vistaPrevia(); }));
}

void Form_PedidosAnulados::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_colocada)
        return;
    // Set before colocarFija, which can hide and show the sub-window and so bring another show
    // event; set afterwards, the placing could call itself again.
    m_colocada = true;
    controles::colocarFija(this);
}

void Form_PedidosAnulados::vistaPrevia()
{
    // Held until the method returns, so the rows stay as staged while the viewer is being opened.
    BloqueoServidor bloqueo(QStringLiteral("rpt_pedidos_anulados"));
    if (escenificarPedidosAnulados(
            Combo1->currentText(),
            {fechaExigida(DTPicker1, QStringLiteral("Desde")), fechaExigida(DTPicker2, QStringLiteral("Hasta"))})
        == 0) {
        dialogos::mensaje(QStringLiteral("Pedidos anulados no encontrados"), QStringLiteral("No se encontro información"),
                          dialogos::Icono::Error);
        return;
    }
    // Chosen only after rows were staged, and before the window is shown; an empty result leaves
    // the session's number as it was.
    sesion().NumeroReporte = 11;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}
