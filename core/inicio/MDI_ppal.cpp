#include "core/inicio/MDI_ppal.h"
#include "core/caja/caja.h"
#include "core/ajustes.h"
#include "core/caja/promociones.h"
#include "core/datos/errorbd.h"
#include "core/cifrado.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/inicio/dibujos.h"
#include "core/inicio/principal.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"
#include "core/regional.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

void AreaTrabajo::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    dibujos::pintarFondo(p, viewport()->rect());
}

MDI_ppal::MDI_ppal(QWidget *padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("MDI_ppal"));
    setWindowIcon(dibujos::iconoPrograma());
    setWindowTitle(dialogos::tituloAplicacion());
    resize(1024, 720);

    areaMdi = new AreaTrabajo(this);
    areaMdi->setObjectName(QStringLiteral("areaMdi"));
    setCentralWidget(areaMdi);
    // a window opened over a maximised one (the printers over the restaurant) takes its own shape and
    // leaves the one behind as it was
    areaMdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    ventanas::fijarAreaMdi(areaMdi);

    construirMenus();
    construirToolbar();
    construirStatusBar();
    habilitarSegunVentanas();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, seguro([this] { refrescarConfiguracion(); }));
    Timer1->start();

    cargar();
    // a setting saved in this program shows here at once; another terminal's at the minute's re-read
    AlCambiarConfiguracion(this, [this](const DatosConfiguracion &) { aplicarConfiguracion(); });
}

void MDI_ppal::construirStatusBar()
{
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const char *tips[7] = {"HORA", "FECHA", "TASA", nullptr, "EMPRESA", "NIVEL", "TURNO"};
    for (int i = 0; i < 7; ++i) {
        auto *l = new QLabel(StatusBar1);
        l->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setContentsMargins(6, 0, 6, 0);
        if (tips[i])
            l->setToolTip(QString::fromLatin1(tips[i]));
        // panel 5, the company, takes whatever room the others leave
        StatusBar1->addPermanentWidget(l, i == 4 ? 1 : 0);
        m_paneles[i] = l;
    }
    m_paneles[3]->setText(QStringLiteral("Hay Productos por agotarse"));
    m_paneles[3]->setVisible(false);

    m_reloj = new QTimer(this);
    m_reloj->setInterval(1000);
    connect(m_reloj, &QTimer::timeout, this, [this] { actualizarReloj(); });
    m_reloj->start();
    actualizarReloj();
}

void MDI_ppal::actualizarReloj()
{
    const QDateTime ahora = reloj::ahora();
    const QLocale l;
    m_paneles[0]->setText(l.toString(ahora.time(), QLocale::ShortFormat));
    m_paneles[1]->setText(regional::fechaCorta(ahora.date()));
}

void MDI_ppal::abrirpuerto() {}

void MDI_ppal::cargar()
{
    abrirpuerto();
    // the background picture is the work area's own (AreaTrabajo::paintEvent)
    // The level is known since the login: its menus are hidden before anything can fail, so an
    // unreadable configuration row never shows a seller the administration menus.
    ocultarPorNivel();
    try {
        const DatosConfiguracion &c = AbrirFilaConfiguracion();
        habilitarSegunVentanas();
        Sesion &s = sesion();
        s.NombreEmpresa = Desencriptar(c.empresa);
        s.RifEmpresa = Desencriptar(c.rif);
        s.DireccionEmpresa = Desencriptar(c.direccion);
        s.TelefonosEmpresa = Desencriptar(c.telefonos);

        s.PuertoFiscal = c.puerto;
        s.PuertoTicket = c.puertoWindows;
        s.ImprimirTicket = c.impresion;
        s.TamanoLetra = c.tamLetra;
        s.ImpresoraPrincipal = c.impresoraPrincipal;
        s.ImpresoraCocina = c.impresoraCocina;
        s.ImpresoraBarra = c.impresoraBarra;

        setWindowTitle(QStringLiteral("....:::: TARV QUEN  ::::.... ") + QStringLiteral("  ") + s.NombreEmpresa);

        const int busquedaPromociones = c.activarBusProm;
        bpm->setText(busquedaPromociones == 0 ? QStringLiteral("Activar buscar promociones al iniciar")
                                              : QStringLiteral("Desactivar buscar promociones al iniciar"));

        comprobarCaja();
        // a document the till stored and the fiscal printer did not issue is told before any other sale
        if (const auto pendientes = inicio::accion(QStringLiteral("fiscal_pendientes")))
            pendientes();

        m_paneles[2]->setText(QStringLiteral("User: ") + s.NombreUsuario);
        m_paneles[4]->setText(s.NombreEmpresa);
        m_paneles[5]->setText(QStringLiteral("N: ") + s.NivelUsuario);
        m_paneles[6]->setText(QStringLiteral("Turno: ") + QString::number(s.TurnoActual));

        if (!s.ImpresoraPrincipal.isEmpty())
            EstablecerImpresora(s.ImpresoraPrincipal);

        if (busquedaPromociones == 1)
            buscarPromocionesAlIniciar();
    } catch (const std::exception &e) {
        // the load stops at its first failure and the window opens all the same
        qWarning().noquote() << "MDI_ppal: carga interrumpida:" << QString::fromLocal8Bit(e.what());
    }
}

void MDI_ppal::ocultarPorNivel()
{
    if (sesion().NivelUsuario != codigos::nivel::Vendedor)
        return;
    for (QMenu *m : {admin_menu, ppp_menu, pmmenu})
        m->menuAction()->setVisible(false);
    for (QAction *a : {proveedores_menu, categorias_menu, usuarios_menu, Clientes_menu, resumen_menu})
        a->setVisible(false);
    Botones[2]->setVisible(false);
    Botones[3]->setVisible(false);
}

void MDI_ppal::comprobarCaja() { VerificarApertura(); }

void MDI_ppal::buscarPromocionesAlIniciar()
{
    try {
        BuscarPromos();
    } catch (const ErrorBD &e) {
        // Nobody asked for it at this moment, so no box stops the start; the status bar says it once.
        const QString servidor =
            ajustes::valor(QStringLiteral("servidor_remoto")) + u':' + ajustes::valor(QStringLiteral("puerto_remoto"));
        // the server's words go to the log; the bar says what it means for the user
        AnotarError(e, QStringLiteral("servidor remoto ") + servidor);
        auto *aviso =
            new QLabel(QStringLiteral("Servidor remoto %1 no disponible: promociones sin descargar").arg(servidor), StatusBar1);
        aviso->setObjectName(QStringLiteral("AvisoRemoto"));
        aviso->setStyleSheet(QStringLiteral("color: #A00000;"));
        StatusBar1->addWidget(aviso, 1);
    }
}

void MDI_ppal::aplicarConfiguracion() { habilitarSegunVentanas(); }

void MDI_ppal::refrescarConfiguracion()
{
    // A failed refresh (a lost connection) keeps the row of the last good read for every window,
    // instead of leaving them nothing to read; it is tried again a minute later.
    try {
        AbrirConfiguracion();
    } catch (const std::exception &e) {
        qWarning().noquote() << "MDI_ppal: no se pudo releer la configuración:" << QString::fromLocal8Bit(e.what());
    }
    habilitarSegunVentanas();
}

namespace {
// True while one of the windows that hid a bar is still on screen.
bool algunaVisible(QList<QPointer<QWidget>> &ventanas)
{
    ventanas.removeAll(nullptr);
    for (const QPointer<QWidget> &w : std::as_const(ventanas))
        if (w->isVisible())
            return true;
    return false;
}
}

bool MDI_ppal::mostrarBarrasLibres(bool toolbar, bool statusbar)
{
    bool retenida = false;
    if (toolbar) {
        const bool oculta = algunaVisible(m_ocultanToolbar);
        if (!oculta)
            Toolbar1->setVisible(true);
        retenida = oculta;
    }
    if (statusbar) {
        const bool oculta = algunaVisible(m_ocultanEstado);
        if (!oculta)
            StatusBar1->setVisible(true);
        retenida = retenida || oculta;
    }
    return retenida;
}

void MDI_ppal::mostrarBarras(bool toolbar, bool statusbar)
{
    // The window asking is usually still on screen, inside its own closing: once it has gone the bars
    // are looked at again, and one that only it kept hidden comes back.
    if (mostrarBarrasLibres(toolbar, statusbar))
        QTimer::singleShot(0, this, [this, toolbar, statusbar] { mostrarBarrasLibres(toolbar, statusbar); });
}

void MDI_ppal::Agrego_Texto(const QString &, const QString &texto)
{
    QWidget *w = ventanas::mostrar(QStringLiteral("Mensajeria"));
    if (!w)
        return;
    const QString linea = texto + QStringLiteral("\r\n");
    if (auto *m = w->findChild<QPlainTextEdit *>(QStringLiteral("Mensaje"))) {
        m->moveCursor(QTextCursor::End);
        m->insertPlainText(linea);
    } else if (auto *t = w->findChild<QTextEdit *>(QStringLiteral("Mensaje"))) {
        t->moveCursor(QTextCursor::End);
        t->insertPlainText(linea);
    }
}

void MDI_ppal::closeEvent(QCloseEvent *e)
{
    // the child windows go first, each with its own closing steps; one that refuses keeps us open
    areaMdi->closeAllSubWindows();
    for (QMdiSubWindow *sub : areaMdi->subWindowList())
        if (!sub->isHidden()) {
            e->ignore();
            return;
        }
    if (!dialogos::pregunta(QStringLiteral("Desea Salir del programa"), QStringLiteral("Salir"), dialogos::Icono::Pregunta)) {
        e->ignore();
        return;
    }
    dialogos::mensaje(QStringLiteral("¡Hasta Luego!"), QStringLiteral("Finalizando Sistema"), dialogos::Icono::Informacion);
    e->accept();
    inicio::terminarPrograma();
}
